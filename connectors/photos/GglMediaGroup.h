// The Media RSS elements of album and photo entries: the group
// ("media:group", gglGroupeMédia) with its titles, keywords, credit, one
// content ("media:content", gglContenuMédia: the full picture) and its
// thumbnails ("media:thumbnail", gglVignette). The content and the
// thumbnail also hold the picture itself, downloaded from their "url" or
// given by the application; it is never absent. Nested elements: every
// change reaches the owning entry as a change of that entry.
#pragma once
#include "connectors/google/PartieGData.h"

class CKLMemoImage;

// What the content and the thumbnail share: the image member, shared by
// copies and clones (a copy of a photo keeps the pictures it downloaded).
template <class D>
class CMediaAvecImage : public CPartieGData<D, CXmlObjectMulti> {
public:
    CMediaAvecImage(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent, const char* pszNom);

    // The image with a reference for the caller.
    CKLMemoImage* pclGetImage();
    // Replaces the image (a null image is taken as a new empty one).
    void SetImage(CKLMemoImage* pclImage);

    void Assigne(const D* pclSource);
    void vCopie(CCtxInfo*, CXError*, IObjetComposante* piSource) override {
        if (piSource) Assigne(static_cast<const D*>(piSource->vpGetObjetC()));
    }
    D* CopieObjet(CCtxInfo*, CXError*, const D* pclSource) {
        Assigne(pclSource);
        return static_cast<D*>(this);
    }

protected:
    ~CMediaAvecImage() override;
    CKLMemoImage* m_pclImage;
};

class CGglMediaContent final : public CMediaAvecImage<CGglMediaContent> {
#include "connectors/photos/GglMediaContent.acces.h"

public:
    CGglMediaContent(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent, const char* pszNom)
        : CXmlObject(piNoeud, eType, pclParent, pszNom), CMediaAvecImage(piNoeud, eType, pclParent, pszNom) {}
    CGglMediaContent& operator=(const CGglMediaContent& cl) {
        Assigne(&cl);
        return *this;
    }

private:
    friend class CPartieGData<CGglMediaContent, CXmlObjectMulti>;
    ~CGglMediaContent() override = default;
};

class CGglMediaThumbnail final : public CMediaAvecImage<CGglMediaThumbnail> {
#include "connectors/photos/GglMediaThumbnail.acces.h"

public:
    CGglMediaThumbnail(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent, const char* pszNom)
        : CXmlObject(piNoeud, eType, pclParent, pszNom), CMediaAvecImage(piNoeud, eType, pclParent, pszNom) {}
    CGglMediaThumbnail& operator=(const CGglMediaThumbnail& cl) {
        Assigne(&cl);
        return *this;
    }
    CKLMemoImage* GetImage(CCtxInfo*, CXError*) { return pclGetImage(); }
    void ForceSetImage(CCtxInfo*, CXError*, CKLMemoImage* pclImage) { SetImage(pclImage); }

private:
    friend class CPartieGData<CGglMediaThumbnail, CXmlObjectMulti>;
    ~CGglMediaThumbnail() override = default;
};

class CGglMediaGroup final : public CPartieGData<CGglMediaGroup, CXmlObjectMulti> {
#include "connectors/photos/GglMediaGroup.acces.h"

public:
    CGglMediaGroup(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent, const char* pszNom)
        : CXmlObject(piNoeud, eType, pclParent, pszNom), CPartieGData(piNoeud, eType, pclParent, pszNom) {}
    CGglMediaGroup& operator=(const CGglMediaGroup& cl) {
        Assigne(&cl);
        return *this;
    }

private:
    friend class CPartieGData<CGglMediaGroup, CXmlObjectMulti>;
    ~CGglMediaGroup() override = default;
};
