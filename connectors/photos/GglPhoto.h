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
public:
    enum : int { eSLOT_VISITEUR = CVisiteur::eSLOT_PREMIERE_CLASSE + 46 };
    static const stXmlPropriete s_m_stTabXmlDescription__[];
    static const unsigned int s_stTabXmlDescriptionNbElt__;

    CGglPhoto(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent, const char* pszNom);
    CGglPhoto& operator=(const CGglPhoto& cl);
    CGglPhoto* CopieObjet(CCtxInfo*, CXError*, const CGglPhoto* pclSource);
    void vCopie(CCtxInfo*, CXError*, IObjetComposante* piSource) override;
    CXmlObject* vpclClone(CXmlObjectMulti* pclParent) override;

    // ---- language properties ----
    CDateTime GetDateMiseAJour(CCtxInfo*, CXError*);
    void ForceSetDateMiseAJour(CCtxInfo*, CXError*, CDateTime dt);
    CXYString<wchar_t> GetIdentifiantPhoto(CCtxInfo*, CXError*);
    void ForceSetIdentifiantPhoto(CCtxInfo*, CXError*, CXYString<wchar_t> s);
    CXYString<wchar_t> GetTitre(CCtxInfo*, CXError*);
    void SetTitre(CCtxInfo*, CXError*, CXYString<wchar_t> s);
    CXYString<wchar_t> GetResume(CCtxInfo*, CXError*);
    void SetResume(CCtxInfo*, CXError*, CXYString<wchar_t> s);
    // The cached image, else the media content's (then cached), else a new
    // empty one (not cached); a reference for the caller, never null.
    CKLMemoImage* GetImage(CCtxInfo*, CXError*);
    // Cached, and handed to the media content when the photo has a group.
    void SetImage(CCtxInfo*, CXError*, CKLMemoImage* pclImage);
    int GetHauteur(CCtxInfo*, CXError*);
    void ForceSetHauteur(CCtxInfo*, CXError*, int n);
    int GetLargeur(CCtxInfo*, CXError*);
    void ForceSetLargeur(CCtxInfo*, CXError*, int n);
    CXYString<wchar_t> GetAcces(CCtxInfo*, CXError*);
    void SetAcces(CCtxInfo*, CXError*, CXYString<wchar_t> s);
    CXYString<wchar_t> GetChecksum(CCtxInfo*, CXError*);
    void ForceSetChecksum(CCtxInfo*, CXError*, CXYString<wchar_t> s);
    // False when absent (an album's reads true).
    int GetCommentairesActives(CCtxInfo*, CXError*);
    void SetCommentairesActives(CCtxInfo*, CXError*, int b);
    int GetNbCommentaires(CCtxInfo*, CXError*);
    void ForceSetNbCommentaires(CCtxInfo*, CXError*, int n);
    CGglExifTags* GetObjetTagsEXIF(CCtxInfo*, CXError*);
    CGglMediaGroup* GetObjetMedia(CCtxInfo*, CXError*);
    CXYString<wchar_t> GetIdentifiantAlbum(CCtxInfo*, CXError*);
    void ForceSetIdentifiantAlbum(CCtxInfo*, CXError*, CXYString<wchar_t> s);
    int GetTaille(CCtxInfo*, CXError*);
    void ForceSetTaille(CCtxInfo*, CXError*, int n);
    long long GetTimestamp(CCtxInfo*, CXError*);
    void ForceSetTimestamp(CCtxInfo*, CXError*, long long n);

    CGglListeTag* pclGetListeTags() const { return m_pclTags; }
    CGglListeCommentaire* pclGetListeCommentaires() const { return m_pclCommentaires; }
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

    CGglListeTag* m_pclTags = nullptr;
    CGglListeCommentaire* m_pclCommentaires = nullptr;
    CKLMemoImage* m_pclImage = nullptr;
};
