// The language type gglPhoto: one photo of the photo service, an Atom
// "entry" of a photo feed with its "gphoto:" fields, its Media RSS group and
// its EXIF block. It owns its tag and comment lists (the arrays Tag and
// Commentaire) and caches its picture. New until the service gave it an
// Atom "id": a new photo's changes wait for its upload, which carries them.
#pragma once
#include "base/dates/DateTimeBase.h"
#include "connectors/google/PartieGData.h"
#include "connectors/google/XmlObjectAutonome.h"

class CKLMemoImage;
class CGglAlbum;
class CGglExifTags;
class CGglMediaGroup;
class CGglListeTag;
class CGglListeCommentaire;

class CGglPhoto final : public CPartieGData<CGglPhoto, CXmlObjectAutonome> {
#include "connectors/photos/GglPhoto.acces.h"

public:
    CGglPhoto(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent, const char* pszNom);
    CGglPhoto& operator=(const CGglPhoto& cl);
    CGglPhoto* CopieObjet(CCtxInfo*, CXError*, const CGglPhoto* pclSource);
    void vCopie(CCtxInfo*, CXError*, IObjetComposante* piSource) override;
    CXmlObject* vpclClone(CXmlObjectMulti* pclParent) override;

    // ---- language properties (the others are generated) ----
    // The cached image, else the media content's (then cached), else a new
    // empty one (not cached); a reference for the caller, never null.
    CKLMemoImage* GetImage(CCtxInfo*, CXError*);
    // Cached, and handed to the media content when the photo has a group.
    void SetImage(CCtxInfo*, CXError*, CKLMemoImage* pclImage);

    // The photo's tags and comments, made empty when first asked for: a
    // photo read from a feed never reads them (a long album's photos made
    // two empty lists each).
    CGglListeTag* pclGetListeTags() const;
    CGglListeCommentaire* pclGetListeCommentaires() const;
    // The photo's entry feed ".../albumid/<gphoto:albumid>/photoid/<gphoto:id>";
    // empty while either is missing.
    void ConstruitURL(CXYString<wchar_t>& s);
    // The album whose photo list holds this photo, or null.
    CGglAlbum* pclGetAlbum() const;
    // The lists replaced by the ones read from a feed's root.
    void RemplitTags(INoeudXML* piRacine);
    void RemplitCommentaires(INoeudXML* piRacine);

    // ---- entry ----
    bool vbIsNouvelObjet() override { return pclGetPropriete("id", 0) == nullptr; }
    int veGetService() override { return 5; }
    void vNotifieAjout(CXmlObjectMulti* pclFils) override;
    void vNotifieModif() override;
    void vNotifieSuppr() override;
    bool vbPreAjout(CXError&) override;
    void vPostAjout(CHTTPResponse& clReponse, CXError* pclErreur, CGoogleConnexion* pclConnexion, IVM* piVM) override;
    void vPostSuppr(CHTTPResponse& clReponse, CXError* pclErreur, CGoogleConnexion* pclConnexion, IVM* piVM) override;
    CXmlObjectMulti* vpclGetParentLogique() override;

private:
    friend class CPartieGData<CGglPhoto, CXmlObjectAutonome>;
    ~CGglPhoto() override;

    // Null until asked for or filled.
    mutable CGglListeTag* m_pclTags = nullptr;
    mutable CGglListeCommentaire* m_pclCommentaires = nullptr;
    CKLMemoImage* m_pclImage = nullptr;
};
