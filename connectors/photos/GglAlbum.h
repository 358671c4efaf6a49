// The language type gglAlbum: one album of the account's photo service, an
// Atom "entry" of the user feed with its "gphoto:" fields, author and Media
// RSS group, and two lists the connection fills: its photos and its tags.
// The root of its own document: new until it has an Atom "id", when a
// change queues its own add to the user feed; a photo added to its Photo
// array is uploaded into it, a tag added to its Tag array is posted first.
#pragma once
#include <string>

#include "base/dates/DateTimeBase.h"
#include "connectors/google/PartieGData.h"
#include "connectors/google/XmlObjectAutonome.h"

class CAuthor;
class CKLMemoImage;
class CGglMediaGroup;
class CGglListePhoto;
class CGglListeTag;

class CGglAlbum final : public CPartieGData<CGglAlbum, CXmlObjectAutonomeRacine> {
#include "connectors/photos/GglAlbum.acces.h"

public:
    CGglAlbum(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent, const char* pszNom);
    CGglAlbum& operator=(const CGglAlbum& cl);
    CGglAlbum* CopieObjet(CCtxInfo*, CXError*, const CGglAlbum* pclSource);
    void vCopie(CCtxInfo*, CXError*, IObjetComposante* piSource) override;
    CXmlObject* vpclClone(CXmlObjectMulti* pclParent) override;
    // The bound values and pending operations, then the photo and tag lists.
    void _vRAZ(CCtxInfo* pclCtx, CXError* pclErreur) override;

    // ---- language properties (the others are generated) ----
    // The media content's image, else a new empty one; a reference for the caller.
    CKLMemoImage* GetImage(CCtxInfo*, CXError*);

    CGglListePhoto* pclGetListePhotos() const { return m_pclPhotos; }
    CGglListeTag* pclGetListeTags() const { return m_pclTags; }
    // The lists replaced by the ones read from the album feed's root.
    void RemplitPhotos(INoeudXML* piRacine);
    void RemplitTags(INoeudXML* piRacine);

    // ---- entry ----
    bool vbIsNouvelObjet() override { return pclGetPropriete("id", 0) == nullptr; }
    int veGetService() override { return 5; }
    const wchar_t* vpszGetURLAjoutMoiMeme() override;
    void vNotifieAjout(CXmlObjectMulti* pclFils) override;
    bool vbPreAjout(CXError&) override;

private:
    friend class CPartieGData<CGglAlbum, CXmlObjectAutonomeRacine>;
    ~CGglAlbum() override;

    CGglListePhoto* m_pclPhotos = nullptr;
    CGglListeTag* m_pclTags = nullptr;
    std::wstring m_sURLAjout;
};
