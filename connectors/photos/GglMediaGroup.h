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

    CXYString<wchar_t> GetURL(CCtxInfo*, CXError*) { return this->_sGetTexte("url"); }
    void ForceSetURL(CCtxInfo*, CXError*, CXYString<wchar_t> s) { this->_SetTexte("url", s); }
    int GetHauteur(CCtxInfo*, CXError*) { return this->template _nGetEntier<XmlObject::Entier>("height"); }
    void ForceSetHauteur(CCtxInfo*, CXError*, int n) { this->template _SetEntier<XmlObject::Entier>("height", n); }
    int GetLargeur(CCtxInfo*, CXError*) { return this->template _nGetEntier<XmlObject::Entier>("width"); }
    void ForceSetLargeur(CCtxInfo*, CXError*, int n) { this->template _SetEntier<XmlObject::Entier>("width", n); }

protected:
    ~CMediaAvecImage() override;
    CKLMemoImage* m_pclImage;
};

class CGglMediaContent final : public CMediaAvecImage<CGglMediaContent> {
public:
    enum : int { eSLOT_VISITEUR = CVisiteur::eSLOT_PREMIERE_CLASSE + 40 };
    static const stXmlPropriete s_m_stTabXmlDescription__[];
    static const unsigned int s_stTabXmlDescriptionNbElt__;

    CGglMediaContent(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent, const char* pszNom)
        : CXmlObject(piNoeud, eType, pclParent, pszNom), CMediaAvecImage(piNoeud, eType, pclParent, pszNom) {}
    CGglMediaContent& operator=(const CGglMediaContent& cl) {
        Assigne(&cl);
        return *this;
    }

    CXYString<wchar_t> GetTypeMIME(CCtxInfo*, CXError*) { return _sGetTexte("type"); }
    void ForceSetTypeMIME(CCtxInfo*, CXError*, CXYString<wchar_t> s) { _SetTexte("type", s); }
    CXYString<wchar_t> GetMedium(CCtxInfo*, CXError*) { return _sGetTexte("medium"); }
    void ForceSetMedium(CCtxInfo*, CXError*, CXYString<wchar_t> s) { _SetTexte("medium", s); }

private:
    friend class CPartieGData<CGglMediaContent, CXmlObjectMulti>;
    ~CGglMediaContent() override = default;
};

class CGglMediaThumbnail final : public CMediaAvecImage<CGglMediaThumbnail> {
public:
    enum : int { eSLOT_VISITEUR = CVisiteur::eSLOT_PREMIERE_CLASSE + 41 };
    static const stXmlPropriete s_m_stTabXmlDescription__[];
    static const unsigned int s_stTabXmlDescriptionNbElt__;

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
public:
    enum : int { eSLOT_VISITEUR = CVisiteur::eSLOT_PREMIERE_CLASSE + 42 };
    static const stXmlPropriete s_m_stTabXmlDescription__[];
    static const unsigned int s_stTabXmlDescriptionNbElt__;

    CGglMediaGroup(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent, const char* pszNom)
        : CXmlObject(piNoeud, eType, pclParent, pszNom), CPartieGData(piNoeud, eType, pclParent, pszNom) {}
    CGglMediaGroup& operator=(const CGglMediaGroup& cl) {
        Assigne(&cl);
        return *this;
    }

    CXYString<wchar_t> GetMotCles(CCtxInfo*, CXError*) { return _sGetTexte("media:keywords"); }
    void SetMotCles(CCtxInfo*, CXError*, CXYString<wchar_t> s) { _SetTexte("media:keywords", s); }
    CXYString<wchar_t> GetCredit(CCtxInfo*, CXError*) { return _sGetTexte("media:credit"); }
    void SetCredit(CCtxInfo*, CXError*, CXYString<wchar_t> s) { _SetTexte("media:credit", s); }
    // Created empty when absent; a reference for the caller.
    CGglMediaContent* GetObjetContenuMedia(CCtxInfo*, CXError*);

private:
    friend class CPartieGData<CGglMediaGroup, CXmlObjectMulti>;
    ~CGglMediaGroup() override = default;
};
