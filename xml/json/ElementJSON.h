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
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "base/abi/IJSON.h"
#include "base/objects/AddRefRelease.h"
#include "base/strings/NomStandard.h"
#include "base/values/Any.h"

#if defined(__SANITIZE_ADDRESS__)
#define KV_JSON_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KV_JSON_ASAN 1
#endif
#endif

class CElementJSON;
class CObjetJSON;
class CMembreJSON;
class CTableauJSON;

// The block store of the nodes of one parsed tree. The parser takes its
// nodes, their item lists and their member names from it rather than one
// heap block each; the store counts the nodes it holds (and its maker's
// hold) and gives its blocks back when the last of them is destroyed, so
// a node kept after its tree is released stays valid.
class CReserveJSON {
public:
    // A new store, held once by its maker.
    static CReserveJSON* s_pclCree();
    CReserveJSON(const CReserveJSON&) = delete;
    CReserveJSON& operator=(const CReserveJSON&) = delete;

    // nTaille bytes for a node (counted: the node's destruction gives it
    // back when the node is freed). The block starts with the store.
    void* pAlloueNoeud(size_t nTaille) {
        char* p = static_cast<char*>(pAlloue(sizeof(CReserveJSON*) + nTaille));
        CReserveJSON* pclMoi = this;
        std::memcpy(p, &pclMoi, sizeof pclMoi);
        if (m_nCredit == 0) _PrendCredit();
        --m_nCredit;
        return p + sizeof(CReserveJSON*);
    }
    // nTaille bytes (aligned on 8) that live as long as the store: item
    // lists and names of its nodes. Taken here from the current block while
    // it has room (always through _pAlloueLent under AddressSanitizer,
    // which marks the store's unused room).
    void* pAlloue(size_t nTaille) {
        nTaille = (nTaille + 7) & ~size_t(7);
#ifndef KV_JSON_ASAN
        if (static_cast<size_t>(m_pFin - m_pCourant) >= nTaille) {
            void* p = m_pCourant;
            m_pCourant += nTaille;
            return p;
        }
#endif
        return _pAlloueLent(nTaille);
    }
    // Drops the maker's hold (and the counts taken ahead for nodes not made).
    void Lache() { _Rend(1 + m_nCredit); }

    // Node memory: the store a node block came from (null: the heap).
    // Blocks of either kind are freed by s_LibereNoeud.
    static void* s_pAlloueNoeudTas(size_t nTaille);
    static void s_LibereNoeud(void* p, size_t nTaille) {
#ifndef KV_JSON_ASAN
        // The common case, here: inside a release loop, a node of the store
        // whose counts the loop is keeping.
        if (p) {
            CReserveJSON* pclReserve;
            std::memcpy(&pclReserve, static_cast<char*>(p) - sizeof pclReserve, sizeof pclReserve);
            if (pclReserve && pclReserve == s_tlpclReserveDue) {
                ++s_tlnDus;
                return;
            }
        }
#endif
        s_LibereNoeudLent(p, nTaille);
    }
    // Inside a release loop (JSON_LibereNoeud) the counts of the store
    // nodes it frees are kept on the thread and given back to their store
    // in one step, when a node of another store comes or when the loop
    // ends (here): one atomic operation per run of nodes, not per node.
    static void s_RendDifferes();

private:
    CReserveJSON() = default;
    ~CReserveJSON();
    void _Rend(int64_t n);
    void* _pNouveauBloc(size_t nTaille);
    void* _pAlloueLent(size_t nTaille);
    void _PrendCredit();
    static void s_LibereNoeudLent(void* p, size_t nTaille);

    // The store whose freed nodes' counts are still to be given back by
    // this thread's release loop (null outside one), and how many.
    static constinit inline thread_local CReserveJSON* s_tlpclReserveDue = nullptr;
    static constinit inline thread_local int64_t s_tlnDus = 0;

    // The maker's hold and one count per node made, taken kCREDIT at a
    // time by the maker (m_nCredit of them not yet used).
    static constexpr int64_t kCREDIT = 1024;
    std::atomic<int64_t> m_nTenues{1};
    int64_t m_nCredit = 0;
    char* m_pCourant = nullptr;
    char* m_pFin = nullptr;
    // The blocks, chained by their first word.
    void* m_pBlocs = nullptr;
};

// The allocation of the tree's node classes: a node is made on the heap by
// a plain new, in a store by new (pclReserve); its delete frees either.
class CNoeudAlloueJSON {
public:
    static void* operator new(size_t nTaille) { return CReserveJSON::s_pAlloueNoeudTas(nTaille); }
    static void* operator new(size_t nTaille, CReserveJSON* pclReserve) {
        return pclReserve ? pclReserve->pAlloueNoeud(nTaille) : CReserveJSON::s_pAlloueNoeudTas(nTaille);
    }
    static void operator delete(void* p, size_t nTaille) { CReserveJSON::s_LibereNoeud(p, nTaille); }
    // Called when a constructor throws after new (pclReserve).
    static void operator delete(void* p, CReserveJSON*) { CReserveJSON::s_LibereNoeud(p, 0); }
};

// The item list of an object or an array: borrowed pointers with one count
// each held by the container. Its room is on the heap or, when a parser
// fills it in one step, in the tree's store (moved to the heap if it grows
// afterwards).
template <typename T>
class TListeJSON {
public:
    TListeJSON() = default;
    TListeJSON(const TListeJSON&) = delete;
    TListeJSON& operator=(const TListeJSON&) = delete;
    ~TListeJSON() {
        if (!m_bDansReserve) delete[] m_pp;
    }
    size_t size() const { return m_nNb; }
    bool empty() const { return m_nNb == 0; }
    T* operator[](size_t i) const { return m_pp[i]; }
    T* const* begin() const { return m_pp; }
    T* const* end() const { return m_pp + m_nNb; }
    void push_back(T* p) {
        if (m_nNb == m_nCapacite) _Agrandit(m_nCapacite ? size_t(m_nCapacite) * 2 : 4);
        m_pp[m_nNb++] = p;
    }
    void reserve(size_t n) {
        if (n > m_nCapacite) _Agrandit(n);
    }
    // Appends nNb items; the room is taken from pclReserve when the list is
    // empty and a store is given.
    void Reprend(CAddRefRelease* const* pp, size_t nNb, CReserveJSON* pclReserve) {
        if (nNb == 0) return;
        if (m_nCapacite == 0 && pclReserve) {
            m_pp = static_cast<T**>(pclReserve->pAlloue(nNb * sizeof(T*)));
            m_nCapacite = static_cast<uint32_t>(nNb);
            m_bDansReserve = true;
        } else {
            reserve(m_nNb + nNb);
        }
        for (size_t i = 0; i < nNb; ++i) m_pp[m_nNb + i] = static_cast<T*>(pp[i]);
        m_nNb += static_cast<uint32_t>(nNb);
    }

private:
    void _Agrandit(size_t n) {
        T** pp = new T*[n];
        for (size_t i = 0; i < m_nNb; ++i) pp[i] = m_pp[i];
        if (!m_bDansReserve) delete[] m_pp;
        m_pp = pp;
        m_nCapacite = static_cast<uint32_t>(n);
        m_bDansReserve = false;
    }

    // Counts fit 32 bits: items are counted in an int by the interfaces.
    T** m_pp = nullptr;
    uint32_t m_nNb = 0;
    uint32_t m_nCapacite = 0;
    bool m_bDansReserve = false;
};

// Drops one count of a node; a node whose count falls to zero is destroyed,
// and the children it drops in turn are destroyed by the same loop rather
// than by nested calls.
void JSON_LibereNoeud(CAddRefRelease* pclNoeud);
// The same for an element.
void JSON_LibereElement(CElementJSON* pclElement);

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
class CElementJSON final : public CAddRefRelease, public IElementJSON, public CNoeudAlloueJSON {
public:
    // A value element without value object (the literal null).
    CElementJSON() : m_clValeurLocale() {}
    // A value element owning pclValeur (may be null).
    explicit CElementJSON(CAny* pclValeur) : m_pclValeur(pclValeur), m_clValeurLocale() {}
    // A value element whose value object is held inside the element (one
    // allocation less per value; the parser fills it through clValeurLocale).
    struct STValeurLocale {};
    explicit CElementJSON(STValeurLocale) : m_clValeurLocale() { m_pclValeur = &m_clValeurLocale; }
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
    // Destroyed by the element's destructor, which skips the holders that
    // own nothing (the types most parsed values have).
    union {
        CAny m_clValeurLocale;
    };
};

// The name of a member: the text given at creation (up to its first zero)
// and its standard form (standard-name mapping 3), built on first use and
// kept. The text is copied on the heap, or into pclReserve when one is given.
class CNomMembreJSON final : public CNomStandard {
public:
    explicit CNomMembreJSON(const wchar_t* pszNom, CReserveJSON* pclReserve = nullptr);
    // A name already copied, zero-terminated, into the store of the member
    // (s_pszCopieEnReserve): taken as it is.
    struct STEnReserve {
        const wchar_t* pszNom;
        int nLongueur;
    };
    explicit CNomMembreJSON(STEnReserve stNom) : CNomStandard(stNom.pszNom), m_nLongueur(stNom.nLongueur) {}
    // nTaille characters of pszNom, up to the first zero, copied into
    // pclReserve.
    static STEnReserve s_stCopieEnReserve(const wchar_t* pszNom, size_t nTaille, CReserveJSON* pclReserve);
    CNomMembreJSON(const CNomMembreJSON&) = delete;
    CNomMembreJSON& operator=(const CNomMembreJSON&) = delete;
    ~CNomMembreJSON();

    // The length of the name as given.
    int nGetLongueur() const { return m_nLongueur; }

protected:
    void __vConstruitNomStandard() const override;

private:
    void _Copie(const wchar_t* pszNom, size_t n, CReserveJSON* pclReserve);

    int m_nLongueur = 0;
    bool m_bSurTas = false;
    // The standard form, once built, is on the heap (m_pszNomStandard).
};

// One member of an object: a name and a value element (one count held).
class CMembreJSON final : public CAddRefRelease, public CNoeudAlloueJSON {
public:
    // Takes the caller's count of pclValeur (a new null element when null).
    // The name goes into pclReserve when one is given.
    CMembreJSON(const wchar_t* pszNom, CElementJSON* pclValeur, CReserveJSON* pclReserve = nullptr);
    // A name already in the store the member is made in.
    CMembreJSON(CNomMembreJSON::STEnReserve stNom, CElementJSON* pclValeur)
        : m_clNom(stNom), m_pclValeur(pclValeur ? pclValeur : new CElementJSON) {}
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
class CObjetJSON final : public CAddRefRelease, public IObjetJSON, public CNoeudAlloueJSON {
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
    // The list's room comes from pclReserve when it is given and the object
    // has no member yet.
    void ReprendMembres(CAddRefRelease* const* ppMembres, size_t nNb, CReserveJSON* pclReserve = nullptr) {
        m_tabMembres.Reprend(ppMembres, nNb, pclReserve);
    }
    int nGetNbMembre() const { return static_cast<int>(m_tabMembres.size()); }
    // Borrowed; null outside the range.
    CMembreJSON* pclGetMembre(int nIndice) const {
        if (nIndice < 0 || nIndice >= static_cast<int>(m_tabMembres.size())) return nullptr;
        return m_tabMembres[static_cast<size_t>(nIndice)];
    }
    int eParcourtMembre(CVisiteurJSON& clVisiteur);

private:
    TListeJSON<CMembreJSON> m_tabMembres;
};

// One JSON array.
class CTableauJSON final : public CAddRefRelease, public ITableauJSON, public CNoeudAlloueJSON {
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
    // The list's room comes from pclReserve when it is given and the array
    // has no element yet.
    void ReprendElements(CAddRefRelease* const* ppElements, size_t nNb, CReserveJSON* pclReserve = nullptr) {
        m_tabElements.Reprend(ppElements, nNb, pclReserve);
    }
    int nGetNbElement() const { return static_cast<int>(m_tabElements.size()); }
    // Borrowed; null outside the range.
    CElementJSON* pclGetElement(int nIndice) const {
        if (nIndice < 0 || nIndice >= static_cast<int>(m_tabElements.size())) return nullptr;
        return m_tabElements[static_cast<size_t>(nIndice)];
    }
    int eParcourtElement(CVisiteurJSON& clVisiteur);

private:
    TListeJSON<CElementJSON> m_tabElements;
};
