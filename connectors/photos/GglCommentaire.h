// The language types gglCommentaire and gglTag: a comment on a photo (its
// text is the Atom "content") and a tag of a photo or an album (its text is
// the Atom "title"), each an "entry" of the comment or tag feed of its
// photo or album. Added through the owner's array, it is posted to the
// owner's feed with the category of its kind; after the service added or
// deleted it, the owner's links are renewed (they carry its new version).
#pragma once
#include "connectors/google/PartieGData.h"
#include "connectors/google/XmlObjectAutonome.h"

class CAuthor;
class CGglPhoto;

template <class D>
class CTEntreePhoto : public CPartieGData<D, CXmlObjectAutonome> {
public:
    CTEntreePhoto(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent, const char* pszNom)
        : CXmlObject(piNoeud, eType, pclParent, pszNom),
          CPartieGData<D, CXmlObjectAutonome>(piNoeud, eType, pclParent, pszNom) {}

    int veGetService() override { return 5; }
    bool vbPreAjout(CXError&) override;
    void vPostAjout(CHTTPResponse& clReponse, CXError* pclErreur, CGoogleConnexion* pclConnexion, IVM* piVM) override;
    void vPostSuppr(CHTTPResponse& clReponse, CXError* pclErreur, CGoogleConnexion* pclConnexion, IVM* piVM) override;

protected:
    ~CTEntreePhoto() override = default;
    // The owner of the entry's list (the photo or album holding it), or null.
    CXmlObjectMulti* _pclProprietaireListe() const;
};

class CGglCommentaire final : public CTEntreePhoto<CGglCommentaire> {
#include "connectors/photos/GglCommentaire.acces.h"

public:
    static constexpr const wchar_t* kszGENRE = L"comment";

    CGglCommentaire(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent, const char* pszNom)
        : CXmlObject(piNoeud, eType, pclParent, pszNom), CTEntreePhoto(piNoeud, eType, pclParent, pszNom) {}
    CGglCommentaire& operator=(const CGglCommentaire& cl) {
        Assigne(&cl);
        return *this;
    }

    // The photo whose comment list holds this comment, or null.
    CGglPhoto* pclGetPhoto() const;
    CXmlObjectMulti* vpclGetParentLogique() override;

private:
    friend class CPartieGData<CGglCommentaire, CXmlObjectAutonome>;
    ~CGglCommentaire() override = default;
};

class CGglTag final : public CTEntreePhoto<CGglTag> {
#include "connectors/photos/GglTag.acces.h"

public:
    static constexpr const wchar_t* kszGENRE = L"tag";

    CGglTag(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent, const char* pszNom)
        : CXmlObject(piNoeud, eType, pclParent, pszNom), CTEntreePhoto(piNoeud, eType, pclParent, pszNom) {}
    CGglTag& operator=(const CGglTag& cl) {
        Assigne(&cl);
        return *this;
    }

    // The album, else the photo, whose tag list holds this tag, or null.
    CXmlObjectMulti* pclGetAlbumOuPhoto() const;
    CXmlObjectMulti* vpclGetParentLogique() override { return pclGetAlbumOuPhoto(); }

private:
    friend class CPartieGData<CGglTag, CXmlObjectAutonome>;
    ~CGglTag() override = default;
};
