// Walk contexts over the elements of a page of the web-site product. A
// context stands for one element (the page, a container, a tab control, a
// group of controls, a table, a looper, a menu): it hands out the names of
// the element's sub-elements one per call and opens a child context for a
// sub-element given by name. Contexts form a tree addressed by dotted paths
// (page "." element "." ...); the module object keeps the top-level ones in
// a list (CCompoGPU, groupware/entry/CompoGPU.h) and reuses them as a cache.
#pragma once
#include <cstddef>

#include "base/abi/IObjetAPCodePage.h"
#include "base/containers/ZList.h"

class CXError;
template <typename T>
class CXYString;

// The plain context: no element, no sub-element, no child. The root of the
// family; a context is linked into its parent's child list (or the module's
// list of top-level contexts) and destroying it destroys its subtree.
class CCtxParcours : public CZList {
public:
    // A context of that name (copied; null reads as empty).
    explicit CCtxParcours(const wchar_t* pszNom);
    ~CCtxParcours() override;

    // The element with a reference added; null for a context over nothing.
    virtual IObjetAPCodePage* vpiGetObjet() const;
    // The element's sub-object of that name (with its reference); null here.
    virtual IObjetAPCodePage* vpiGetObjet(const wchar_t* pszNom) const;
    // Restarts the listing with the walk flags (2 panes of tab controls, 4
    // groups of a page); true.
    virtual bool vbInit(int nDrapeaux, CXError* pclErreur);
    // Writes the next sub-element's name and answers true; false at the end,
    // the string left as it was.
    virtual bool vbGetSousElement(CXYString<wchar_t>* psNom, CXError* pclErreur);
    // Builds, names pszNomContexte and links under this context the child
    // context of the sub-element pszFils (names compared without regard to
    // case and accents); null when there is none, with error 20004 where
    // the element kind says so.
    virtual CCtxParcours* vpclCreeContexteFils(const wchar_t* pszFils, const wchar_t* pszNomContexte,
                                               CXError* pclErreur);

    const wchar_t* pszGetNom() const;
    // The child context named by a path below this one ("A.B": child A asked
    // for B); null when one is missing or a component before a "." is over
    // 255 characters.
    CCtxParcours* pclGetContexteFils(const wchar_t* pszChemin) const;
    // Destroys every child context, newest first.
    void LibereSousElement();

    // The context of a list whose name equals the first n characters of
    // pszNom (flags 3 comparison), searched newest first; null when none.
    static CCtxParcours* s_pclCherche(const CZList& lst, const wchar_t* pszNom, size_t n);
    // Every component of a dotted path before a "." is at most 255 characters.
    static bool s_bCheminValide(const wchar_t* pszChemin);
    static constexpr size_t TAILLE_MAX_COMPOSANT = 255;

    // An owner outside the tree (an enumeration) that keeps a pointer to
    // this context: the pointer is cleared when the context is destroyed
    // with its parent, so that the owner never deletes it twice. A context
    // has one such owner: a new one takes it from the previous one, whose
    // pointer is cleared.
    void SetReference(CCtxParcours** ppclReference) {
        if (m_ppclReference && m_ppclReference != ppclReference) *m_ppclReference = nullptr;
        m_ppclReference = ppclReference;
    }

    CZList& lstGetFils() { return m_lstFils; }

protected:
    // Names pcl and links it as the newest child; returns it (null passes).
    CCtxParcours* _pclLieFils(CCtxParcours* pcl);

private:
    wchar_t* m_pszNom;
    CZList m_lstFils;
    CCtxParcours** m_ppclReference = nullptr;
};

// A context over an element of the page, holding one reference on it.
class CCtxParcoursPage : public CCtxParcours {
public:
    // Adopts the caller's reference on the element.
    CCtxParcoursPage(const wchar_t* pszNom, IObjetAPCodePage* piElement);
    ~CCtxParcoursPage() override;
    IObjetAPCodePage* vpiGetObjet() const override;
    IObjetAPCodePage* vpiGetObjet(const wchar_t* pszNom) const override;

    // The context that fits the object's type code, named pszNom, not
    // linked; adopts the object's reference (dropped when the context is a
    // plain one). Null only for a null object.
    static CCtxParcours* _pclCreateCtxChamp(IObjetAPCodePage* pi, const wchar_t* pszNom);

protected:
    IObjetAPCodePage* m_piElement;
};

// A container: its children in order.
class CCtxParcoursPageConteneur : public CCtxParcoursPage {
public:
    CCtxParcoursPageConteneur(const wchar_t* pszNom, IObjetAPCodePageConteneur* piConteneur);
    bool vbInit(int nDrapeaux, CXError* pclErreur) override;
    bool vbGetSousElement(CXYString<wchar_t>* psNom, CXError* pclErreur) override;
    CCtxParcours* vpclCreeContexteFils(const wchar_t* pszFils, const wchar_t* pszNomContexte,
                                       CXError* pclErreur) override;

    // The child of that name of a container, with its reference; null when none.
    static IObjetAPCodePage* s_piGetFils(IObjetAPCodePageConteneur* pi, const wchar_t* pszNom);
    // The next child's name of a container from index n (moved on); false
    // past the last child or at a child that cannot be obtained.
    static bool s_bFilsSuivant(IObjetAPCodePageConteneur* pi, int& n, CXYString<wchar_t>* psNom);

protected:
    // The child context of a child of that name, linked; null without error.
    CCtxParcours* _pclCreeFils(const wchar_t* pszFils, const wchar_t* pszNomContexte);
    int m_nIndex = 0;
    IObjetAPCodePageConteneur* m_piConteneur;
};

// The page itself: its controls, or with flag 4 its groups of controls.
class CCtxParcoursPagePage : public CCtxParcoursPageConteneur {
public:
    CCtxParcoursPagePage(const wchar_t* pszNom, IPagePrincipale* piPage);
    bool vbInit(int nDrapeaux, CXError* pclErreur) override;
    bool vbGetSousElement(CXYString<wchar_t>* psNom, CXError* pclErreur) override;
    CCtxParcours* vpclCreeContexteFils(const wchar_t* pszFils, const wchar_t* pszNomContexte,
                                       CXError* pclErreur) override;

private:
    int m_nDrapeaux = 0;
    IPagePrincipale* m_piPage;
};

// A tab control: its panes by number (flag 2) or the controls of its panes.
class CCtxParcoursPageOnglet : public CCtxParcoursPage {
public:
    CCtxParcoursPageOnglet(const wchar_t* pszNom, IChampOngletWeb* piOnglet);
    ~CCtxParcoursPageOnglet() override;
    bool vbInit(int nDrapeaux, CXError* pclErreur) override;
    bool vbGetSousElement(CXYString<wchar_t>* psNom, CXError* pclErreur) override;
    CCtxParcours* vpclCreeContexteFils(const wchar_t* pszFils, const wchar_t* pszNomContexte,
                                       CXError* pclErreur) override;

private:
    void __ChangeVolet(int nVolet);
    int m_nIndex = 0;
    IChampOngletWeb* m_piOnglet;
    int m_nVolet = -1;
    bool m_bModeVolet = false;
    IObjetAPCodePageConteneur* m_piVolet = nullptr;
};

// A group of controls of a page: the page's children whose group list
// names the group.
class CCtxParcoursPageGroupe : public CCtxParcoursPage {
public:
    // Takes a reference of its own on the page.
    CCtxParcoursPageGroupe(const wchar_t* pszNom, IPagePrincipale* piPage, const wchar_t* pszGroupe);
    ~CCtxParcoursPageGroupe() override;
    bool vbInit(int nDrapeaux, CXError* pclErreur) override;
    bool vbGetSousElement(CXYString<wchar_t>* psNom, CXError* pclErreur) override;
    CCtxParcours* vpclCreeContexteFils(const wchar_t* pszFils, const wchar_t* pszNomContexte,
                                       CXError* pclErreur) override;

    // Whether the control's group list (comma-separated, mapped with flag 1)
    // holds the group's name as one of its items.
    bool __bAppartientGroupe(IChampWeb* pi) const;

private:
    int m_nIndex = 0;
    wchar_t* m_pszGroupe;
    size_t m_nLongueurGroupe;
    IPagePrincipale* m_piPage;
};

// A table: its columns.
class CCtxParcoursPageTable : public CCtxParcoursPage {
public:
    CCtxParcoursPageTable(const wchar_t* pszNom, IChampTableWeb* piTable);
    bool vbInit(int nDrapeaux, CXError* pclErreur) override;
    bool vbGetSousElement(CXYString<wchar_t>* psNom, CXError* pclErreur) override;
    CCtxParcours* vpclCreeContexteFils(const wchar_t* pszFils, const wchar_t* pszNomContexte,
                                       CXError* pclErreur) override;

protected:
    // The column of that name as a plain context, linked; null when none.
    CCtxParcours* _pclCreeColonne(const wchar_t* pszFils, const wchar_t* pszNomContexte);
    int m_nIndex = 0;
    IChampTableWeb* m_piTable;
};

// A looper: its columns, its controls, then its attributes.
class CCtxParcoursPageZoneRepetee : public CCtxParcoursPageTable {
public:
    CCtxParcoursPageZoneRepetee(const wchar_t* pszNom, IZoneRepetee* piZone);
    bool vbInit(int nDrapeaux, CXError* pclErreur) override;
    bool vbGetSousElement(CXYString<wchar_t>* psNom, CXError* pclErreur) override;
    CCtxParcours* vpclCreeContexteFils(const wchar_t* pszFils, const wchar_t* pszNomContexte,
                                       CXError* pclErreur) override;

private:
    int m_nIndex2 = 0;
    IZoneRepetee* m_piZone;
};

// A menu: its entries, each a sub-menu or an option.
class CCtxParcoursPageMenu : public CCtxParcoursPage {
public:
    CCtxParcoursPageMenu(const wchar_t* pszNom, IMenuWeb* piMenu);
    bool vbInit(int nDrapeaux, CXError* pclErreur) override;
    bool vbGetSousElement(CXYString<wchar_t>* psNom, CXError* pclErreur) override;
    CCtxParcours* vpclCreeContexteFils(const wchar_t* pszFils, const wchar_t* pszNomContexte,
                                       CXError* pclErreur) override;

private:
    int m_nIndex = 0;
    IMenuWeb* m_piMenu;
};

// A list of walk contexts that destroys them, newest first, with itself:
// the module object's top-level contexts.
class CListeCtxParcours : public CZList {
public:
    CListeCtxParcours() = default;
    ~CListeCtxParcours() override { DeleteAllFromEnd(); }
};
