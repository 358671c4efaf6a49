// The JSON document tree of the module: counted elements, objects, members
// and arrays behind the interfaces of base/abi/IJSON.h, and the module's own
// visitor over the classes. A node starts with one count and goes with its
// last release: an element holds its object or array, an object its members,
// a member its value element, an array its elements.
//
// Trees may be thousands of levels deep (nested arrays of a JSON text), so
// neither the release of a tree nor a walk recurses: releases of children
// are queued and run one after the other by the outermost release of the
// thread, and walks keep their own stack of open containers.
#pragma once
#include <string>
#include <vector>

#include "base/abi/IJSON.h"
#include "base/objects/AddRefRelease.h"
#include "base/strings/NomStandard.h"
#include "base/values/Any.h"

class CElementJSON;
class CObjetJSON;
class CMembreJSON;
class CTableauJSON;

// Drops one count of a node; a node whose count falls to zero is destroyed,
// and the children it drops in turn are destroyed by the same loop rather
// than by nested calls.
void JSON_LibereNoeud(CAddRefRelease* pclNoeud);

// The module's visitor over the tree classes; same codes as IVisiteurJSON.
class CVisiteurJSON {
public:
    virtual ~CVisiteurJSON() = default;
    // pclValeur is null for a value element without value object.
    virtual int veVisiteValeur(CAny* pclValeur) = 0;
    virtual int veVisiteObjet(CObjetJSON& clObjet) = 0;
    virtual int veVisiteMembre(CMembreJSON& clMembre) = 0;
    virtual int veVisiteTableau(CTableauJSON& clTableau) = 0;
    virtual int veVisiteElement(CElementJSON& clElement) = 0;
};

// Forwards each visit to an interface visitor with the interface views of
// the node; adds no counts and answers the visitor's code unchanged.
class CIVisiteurJSON final : public CVisiteurJSON {
public:
    explicit CIVisiteurJSON(IVisiteurJSON* piVisiteur) : m_piVisiteur(piVisiteur) {}
    int veVisiteValeur(CAny* pclValeur) override;
    int veVisiteObjet(CObjetJSON& clObjet) override;
    int veVisiteMembre(CMembreJSON& clMembre) override;
    int veVisiteTableau(CTableauJSON& clTableau) override;
    int veVisiteElement(CElementJSON& clElement) override;

private:
    IVisiteurJSON* m_piVisiteur;
};

// One JSON value: kind 0 (a value object, or none for null), 1 (an object)
// or 2 (an array).
class CElementJSON final : public CAddRefRelease, public IElementJSON {
public:
    // A value element without value object (the literal null).
    CElementJSON() = default;
    // A value element owning pclValeur (may be null).
    explicit CElementJSON(CAny* pclValeur) : m_pclValeur(pclValeur) {}
    // A value element whose value object is held inside the element (one
    // allocation less per value; the parser fills it through clValeurLocale).
    struct STValeurLocale {};
    explicit CElementJSON(STValeurLocale) : m_pclValeur(&m_clValeurLocale) {}
    // An element holding the object or array (takes the caller's count).
    explicit CElementJSON(CObjetJSON* pclObjet);
    explicit CElementJSON(CTableauJSON* pclTableau);
    ~CElementJSON() override;

    // ---- IElementJSON ----
    int vnGetVersionIElementJSON() override { return 1; }
    void vAddRef() override { AddRef(); }
    void vRelease() override { JSON_LibereNoeud(this); }
    int veGetType() override { return m_eType; }
    const CAny* vpclGetValeur() override { return m_eType == JSONTYPE_VALEUR ? m_pclValeur : nullptr; }
    void vConstruitValeur(const CAny& clValeur) override;
    IObjetJSON* vpiGetObjet() override;
    IObjetJSON* vpiConstruitObjet() override;
    ITableauJSON* vpiGetTableau() override;
    ITableauJSON* vpiConstruitTableau() override;
    int veParcourt(IVisiteurJSON& clVisiteur) override;
    // Writes the element as compact JSON text (the module's JSON writer).
    bool vbGetJSON(CXYString<char>& sTexte, CXError* pclErreur) override;
    bool vbNull() override;

    // ---- Inside the module ----
    int eGetType() const { return m_eType; }
    CAny* pclGetValeur() const { return m_eType == JSONTYPE_VALEUR ? m_pclValeur : nullptr; }
    // Borrowed (no count); null for another kind.
    CObjetJSON* pclGetObjet() const { return m_eType == JSONTYPE_OBJET ? m_pclObjet : nullptr; }
    CTableauJSON* pclGetTableau() const { return m_eType == JSONTYPE_TABLEAU ? m_pclTableau : nullptr; }
    // Walks this element with a module visitor.
    int eParcourt(CVisiteurJSON& clVisiteur);
    // The value object held inside the element.
    CAny& clValeurLocale() { return m_clValeurLocale; }

private:
    // Drops the content and leaves a value element without value object.
    void _LibereContenu();

    int m_eType = JSONTYPE_VALEUR;
    union {
        CAny* m_pclValeur = nullptr;
        CObjetJSON* m_pclObjet;
        CTableauJSON* m_pclTableau;
    };
    CAny m_clValeurLocale;
};

// The name of a member: the text given at creation and its standard form
// (standard-name mapping 3), built on first use and kept.
class CNomMembreJSON final : public CNomStandard {
public:
    explicit CNomMembreJSON(const wchar_t* pszNom);
    CNomMembreJSON(const CNomMembreJSON&) = delete;
    CNomMembreJSON& operator=(const CNomMembreJSON&) = delete;
    ~CNomMembreJSON() = default;

    // The length of the name as given.
    int nGetLongueur() const { return static_cast<int>(m_sNom.size()); }

protected:
    void __vConstruitNomStandard() const override;

private:
    std::wstring m_sNom;
    mutable std::wstring m_sNomStandard;
};

// One member of an object: a name and a value element (one count held).
class CMembreJSON final : public CAddRefRelease {
public:
    // Takes the caller's count of pclValeur (a new null element when null).
    CMembreJSON(const wchar_t* pszNom, CElementJSON* pclValeur);
    ~CMembreJSON() override;

    const CNomStandard& clGetNom() const { return m_clNom; }
    // The name as given ("" when none was).
    const wchar_t* pszGetNom() const { return m_clNom.pszGetNom(); }
    int nGetLongueurNom() const { return m_clNom.nGetLongueur(); }
    CElementJSON* pclGetValeur() const { return m_pclValeur; }

private:
    CNomMembreJSON m_clNom;
    CElementJSON* m_pclValeur;
};

// One JSON object.
class CObjetJSON final : public CAddRefRelease, public IObjetJSON {
public:
    CObjetJSON() = default;
    ~CObjetJSON() override;

    // ---- IObjetJSON ----
    int vnGetVersionIObjetJSON() override { return 1; }
    void vAddRef() override { AddRef(); }
    void vRelease() override { JSON_LibereNoeud(this); }
    int vnGetNbMembre() override { return static_cast<int>(m_tabMembres.size()); }
    const wchar_t* vpszGetNomMembre(int nIndice) override;
    IElementJSON* vpiGetValeurMembre(int nIndice) override;
    IElementJSON* vpiGetValeurMembre(const CNomStandard& clNom) override;
    IElementJSON* vpiAjouteMembre(const wchar_t* pszNom) override;
    int veParcourtMembre(IVisiteurJSON& clVisiteur) override;

    // ---- Inside the module ----
    // Appends a member (takes the caller's count).
    void AjouteMembre(CMembreJSON* pclMembre);
    // Appends nNb members (takes their counts); takes none when it throws.
    void ReprendMembres(CAddRefRelease* const* ppMembres, size_t nNb);
    int nGetNbMembre() const { return static_cast<int>(m_tabMembres.size()); }
    // Borrowed; null outside the range.
    CMembreJSON* pclGetMembre(int nIndice) const {
        if (nIndice < 0 || nIndice >= static_cast<int>(m_tabMembres.size())) return nullptr;
        return m_tabMembres[static_cast<size_t>(nIndice)];
    }
    int eParcourtMembre(CVisiteurJSON& clVisiteur);

private:
    std::vector<CMembreJSON*> m_tabMembres;
};

// One JSON array.
class CTableauJSON final : public CAddRefRelease, public ITableauJSON {
public:
    CTableauJSON() = default;
    ~CTableauJSON() override;

    // ---- ITableauJSON ----
    int vnGetVersionITableauJSON() override { return 1; }
    void vAddRef() override { AddRef(); }
    void vRelease() override { JSON_LibereNoeud(this); }
    int vnGetNbElement() override { return static_cast<int>(m_tabElements.size()); }
    IElementJSON* vpiGetValeurElement(int nIndice) override;
    IElementJSON* vpiAjouteElement() override;
    int veParcourtElement(IVisiteurJSON& clVisiteur) override;

    // ---- Inside the module ----
    // Appends an element (takes the caller's count).
    void AjouteElement(CElementJSON* pclElement);
    // Appends nNb elements (takes their counts); takes none when it throws.
    void ReprendElements(CAddRefRelease* const* ppElements, size_t nNb);
    int nGetNbElement() const { return static_cast<int>(m_tabElements.size()); }
    // Borrowed; null outside the range.
    CElementJSON* pclGetElement(int nIndice) const {
        if (nIndice < 0 || nIndice >= static_cast<int>(m_tabElements.size())) return nullptr;
        return m_tabElements[static_cast<size_t>(nIndice)];
    }
    int eParcourtElement(CVisiteurJSON& clVisiteur);

private:
    std::vector<CElementJSON*> m_tabElements;
};
