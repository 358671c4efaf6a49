// XML-bound objects: a tree of objects mapped onto an XML element tree. Each
// object stands for one element or one attribute, keeps a reference on the
// node it was read from or written to, and writes itself back into that node
// or into a new one. A class with properties declares them once in a static
// description table (name, creation function, kind); reading an element
// creates one property object per described attribute and child element.
//
// Nodes are reached only through INoeudXML, IAttributXML and INamespaceXML,
// so that this library links into any module without the XML module.
//
// Ownership: an object holds one reference on its node; a list holds one
// reference on each of its objects; the property map holds one reference on
// each of its lists; parent pointers are not counted.
#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/abi/IObjetBase.h"
#include "base/platform/KVUnknown.h"
#include "base/strings/kldstr.h"
#include "xml/lie/AreneLie.h"
#include "xml/lie/UpdatesManager.h"

class INoeudXML;
class CXError;
class CCtxInfo;
class IVM;
class CXmlObject;
class CXmlObjectMulti;
class CXmlObjectListe;
class CVisiteur;
class CHTTPResponse;
class CGoogleConnexion;

namespace XmlObjectDetail {
// Gives back one reference of a counted object: the last one deletes it
// without a locked subtract (no other holder is left to add one). A long
// answer's release gave back one reference per bound object and list,
// most of them the last.
template <class T>
uint32_t dwRelache(T* p) {
    if (p->dwGetRefCount() == 1) {
        delete p;
        return 0;
    }
    return p->dwRelease();
}
}  // namespace XmlObjectDetail

// 0: a child element of the owner (the node is that element); 1: an
// attribute of the owner (the node is the owner's element, the name the
// attribute's). Any other kind reads an empty text and is never written.
enum eTypePropXML : int32_t { eTYPEPROP_ELEMENT = 0, eTYPEPROP_ATTRIBUT = 1 };

// Creation function of a described property: (node or null, kind, parent,
// name) to a new object holding one reference.
using PFN_CREATION_XML = CXmlObject* (*)(INoeudXML*, eTypePropXML, CXmlObjectMulti*, const char*);
// The same for a leaf of a child element read without the child's object:
// (parent's node, the child's handle, the child's text (UTF-8, null: none),
// kind, parent, name, an error object for the reading, whose errors nobody
// reads). See XmlObjectDetail::pfnCreationDifferee.
using PFN_CREATION_DIFFEREE_XML = CXmlObject* (*)(INoeudXML*, const void*, const char*, eTypePropXML,
                                                  CXmlObjectMulti*, const char*, CXError&);

// One row of a class's description table. Tables are static: the rows
// found in them by name are kept per thread (_pclFindInDescription).
struct stXmlPropriete {
    const char* pszNom;  // local name, or prefix ":" local name
    PFN_CREATION_XML pfnCreation;
    eTypePropXML eType;
};

// One pointer per kind of bound object, all null when made; vAccepte stores
// an object into the slot of its own kind (text-like kinds and classes that
// carry a text also fill the text slot). The first twelve slots are the
// value kinds; the module's bound classes follow, each naming its slot with
// a static eSLOT_VISITEUR (room for 64 classes a module).
class CVisiteur {
public:
    enum : int {
        eSLOT_TEXTE = 0,
        eSLOT_DATEHEURE,
        eSLOT_ENTIER,
        eSLOT_BOOLEEN,
        eSLOT_DOUBLE,
        eSLOT_ENTIER64,
        eSLOT_INUTILISE,
        eSLOT_DUREEMINUTES,
        eSLOT_DATEHEURERFC822,
        eSLOT_URL,
        eSLOT_EMAIL,
        eSLOT_BOOLEENLITERAL,
        eSLOT_PREMIERE_CLASSE,
        eNB_SLOTS = eSLOT_PREMIERE_CLASSE + 64,
    };
    template <class T>
    T* pGet() const {
        return static_cast<T*>(m_tabSlots[T::eSLOT_VISITEUR]);
    }
    template <class T>
    void Pose(T* p) {
        m_tabSlots[T::eSLOT_VISITEUR] = p;
    }
    void* m_tabSlots[eNB_SLOTS] = {};
};

// Abstract base of every bound object.
class CXmlObject : public CKVUnknown, public IObjetBase {
public:
    // Bound objects are taken from the blocks of their thread (AreneLie.h).
    static void* operator new(size_t nTaille) { return XmlObjectDetail::pAlloueLie(nTaille); }
    static void operator delete(void* p) noexcept { XmlObjectDetail::LibereLie(p); }

    CXmlObject(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent, const char* pszNom);
    ~CXmlObject() override;
    CXmlObject(const CXmlObject&) = delete;
    CXmlObject& operator=(const CXmlObject&) = delete;

    // Reads the value or the properties from the node.
    virtual void vInit(CXError& clErreur) = 0;
    virtual void vSetParent(CXmlObjectMulti* pclParent) { m_pclParent = pclParent; }
    int vAddRef() override { return static_cast<int>(AddRef()); }
    int vRelease() override { return static_cast<int>(XmlObjectDetail::dwRelache(this)); }
    int veGetFamille() override { return 0; }
    virtual CXmlObject* vpclGetXmlObject() = 0;
    virtual CXmlObjectMulti* vpclGetXmlObjectMulti() { return nullptr; }
    virtual int veGetService() { return 0; }
    virtual void vAccepte(CVisiteur* pclVisiteur) = 0;
    virtual CXmlObject* pclGetPropriete(const char*, int) { return nullptr; }
    virtual bool vbSet(const wchar_t*, CXError&) { return false; }
    virtual bool vbGet(CXYString<wchar_t>&, CXError&) const { return false; }
    // Writes changes back into the existing nodes; true when something changed.
    virtual bool vbApplyToXml(CXError& clErreur) = 0;
    // Writes the object into a given new node; bAttache binds the node.
    virtual bool vbCreateXml(INoeudXML* piNoeud, int bAttache, CXError& clErreur) = 0;
    virtual bool vbIsNouvelObjet() { return m_piNoeud == nullptr && m_pJeton == nullptr; }
    // Whether the object, once read, may let go of its node's object and
    // find its node again from its parent's (DiffereNoeud): the leaves of
    // child elements, which only need it again to be written.
    virtual bool vbNoeudDifferable() const { return false; }
    virtual CXmlObject* vpclClone(CXmlObjectMulti* pclParent) = 0;
    // True when the object holds nothing worth writing.
    virtual bool vbEstObjetTemporaire() = 0;
    virtual void _vRAZ(CCtxInfo* pclCtx, CXError* pclErreur) = 0;

    // The node; a node let go of by DiffereNoeud gets its object again here
    // (an object standing for no node when the element left its parent).
    INoeudXML* piGetNoeud() const {
        if (!m_piNoeud && m_pJeton) _RetrouveNoeud();
        return m_piNoeud;
    }
    // Keeps piNoeud (one reference taken) in place of the current node.
    void SetNoeud(INoeudXML* piNoeud);
    // Lets go of the node's object, keeping its handle and a reference on
    // piParent, the object of the node's parent; nothing changes when the
    // node gives no handle. A long answer's leaves would otherwise keep one
    // node object each, made and freed with them.
    void DiffereNoeud(INoeudXML* piParent);
    // The same for an object made without a node: its node is the child
    // element of piParent's node whose handle is pJeton.
    void LieNoeudDiffere(INoeudXML* piParent, const void* pJeton);
    // Whether the object is bound to piNoeud in a way that its parent's
    // handle can stand for: an attribute leaf whose node is piNoeud, or an
    // object that let go of a child element of piNoeud (DiffereNoeud).
    bool bNoeudReportable(const INoeudXML* piNoeud) const;
    // Moves such an object onto piParent, the parent of its node piNoeud,
    // and pJeton, piNoeud's handle there: it no longer holds piNoeud's
    // object, and finds its node again through both handles.
    void ReporteNoeud(INoeudXML* piParent, const void* pJeton);
    CXmlObjectMulti* pclGetParent() const { return m_pclParent; }
    eTypePropXML eGetType() const { return m_eType; }
    void SetType(eTypePropXML eType) { m_eType = eType; }
    const char* pszGetNom() const { return m_pszNom; }

protected:
    // The node's object the object holds itself (null when let go of).
    INoeudXML* _piNoeudTenu() const { return m_piNoeudParent ? nullptr : m_piNoeud; }

private:
    void _RetrouveNoeud() const;

    mutable INoeudXML* m_piNoeud;
    // While the node is let go of: its parent's object (one reference) and
    // the node's handle; once moved onto the grandparent (ReporteNoeud), the
    // handle of the parent under it and the node's under the parent (null
    // for an attribute leaf, whose node is that parent).
    mutable INoeudXML* m_piNoeudParent = nullptr;
    mutable const void* m_pJeton = nullptr;
    mutable const void* m_pJetonFils = nullptr;
    CXmlObjectMulti* m_pclParent;
    // The name: a row's name of the parent's description (a static table's)
    // is kept as it is, any other copied (m_bNomPropre). A long answer's
    // objects are named by their rows.
    const char* m_pszNom;
    // Side by side: one word for the three.
    eTypePropXML m_eType;
    mutable bool m_bReporte = false;
    bool m_bNomPropre = false;
};

namespace FctFind {
class IFinder {
public:
    virtual ~IFinder() = default;
    virtual bool operator()(CXmlObject* pclObjet) = 0;
};
// Accepts an object whose property pszNom (index 0) is a text equal to the
// text sought, ignoring surrounding blanks, case and accents.
class Texte : public IFinder {
public:
    Texte(const char* pszNom, const wchar_t* pszTexte) : m_sNom(pszNom ? pszNom : ""), m_sTexte(pszTexte) {}
    bool operator()(CXmlObject* pclObjet) override;

protected:
    std::string m_sNom;
    CXYString<wchar_t> m_sTexte;
};
}  // namespace FctFind

namespace XmlObjectDetail {
// An error object for one reading whose reports nobody reads (a creation
// function of description rows reads its new object into one and drops
// it): the thread's own for that depth of readings nested in one another,
// emptied after a reading that left anything in it, so that each reading
// starts from an empty object as with one of its own. Building and
// destroying one for each object of a long answer took about a twentieth
// of the time.
class CErreurLecture {
public:
    CErreurLecture();
    ~CErreurLecture();
    CErreurLecture(const CErreurLecture&) = delete;
    CErreurLecture& operator=(const CErreurLecture&) = delete;
    CXError& clGet() { return *m_pcl; }

private:
    CXError* m_pcl;
    // Beyond the thread's depths (or once its objects are gone): one of
    // its own, on the heap.
    bool m_bPropre = false;
};
}  // namespace XmlObjectDetail

namespace XmlObjectDetail {
// The objects of one list: most lists hold one object (one child element or
// attribute of that name), kept in place; more move to an allocated block.
// A bound answer makes one list per property of each object: without this,
// each list would also allocate a block for its one pointer.
class CTabObjets {
public:
    CTabObjets() = default;
    ~CTabObjets() { _Libere(); }
    CTabObjets(const CTabObjets&) = delete;
    CTabObjets& operator=(const CTabObjets&) = delete;

    size_t size() const { return m_nTaille; }
    bool empty() const { return m_nTaille == 0; }
    CXmlObject* operator[](size_t i) const { return m_pTab[i]; }
    CXmlObject* const* begin() const { return m_pTab; }
    CXmlObject* const* end() const { return m_pTab + m_nTaille; }
    void push_back(CXmlObject* p) { insert(m_nTaille, p); }
    // Inserts at nIndice (at most size()).
    void insert(size_t nIndice, CXmlObject* p);
    void erase(size_t nIndice);
    void reserve(size_t n);
    // Empties the table, keeping its storage.
    void clear() { m_nTaille = 0; }
    // Exchanges contents and storage with another table.
    void swap(CTabObjets& autre);

private:
    static constexpr size_t kEN_PLACE = 1;
    void _Libere() {
        if (m_pTab != m_aEnPlace) delete[] m_pTab;
    }
    CXmlObject* m_aEnPlace[kEN_PLACE] = {};
    CXmlObject** m_pTab = m_aEnPlace;
    size_t m_nTaille = 0;
    size_t m_nCapacite = kEN_PLACE;
};
}  // namespace XmlObjectDetail

// The ordered list of objects bound to one property name.
class CXmlObjectListe : public CKVUnknown {
public:
    // Lists are taken from the same blocks as the objects they hold.
    static void* operator new(size_t nTaille) { return XmlObjectDetail::pAlloueLie(nTaille); }
    static void operator delete(void* p) noexcept { XmlObjectDetail::LibereLie(p); }

    explicit CXmlObjectListe(const char* pszNom);
    // The list of a description row: its name is the row's (a static
    // table's: not copied), and the row finds it again without comparing
    // names.
    explicit CXmlObjectListe(const stXmlPropriete* pstLigne);
    ~CXmlObjectListe() override;
    // A new list of a row holding one reference, the caller's: set when
    // made rather than added (a locked add per list of a long answer).
    static CXmlObjectListe* s_pclNouvelle(const stXmlPropriete* pstLigne) {
        return new CXmlObjectListe(pstLigne, 1u);
    }

    virtual void vSetParent(CXmlObjectMulti* pclParent);
    virtual void vAddRef() { AddRef(); }
    virtual void vRelease() { XmlObjectDetail::dwRelache(this); }
    virtual bool vbApplyToXml(INoeudXML* piNoeud, CXError& clErreur);
    virtual bool vbCreateXml(INoeudXML* piNoeud, int bAttache, CXError& clErreur);
    virtual CXmlObjectListe* vpclClone(CXmlObjectMulti* pclParent);
    virtual bool vbEstObjetTemporaire();

    // Releases the element at an index and removes it.
    void Supprime(int nIndice);
    // Releases every element; the list is empty.
    void SupprimeTout();
    // The n-th object (from 0) that the finder accepts, or null.
    CXmlObject* pclFind(FctFind::IFinder* piFinder, unsigned nIndice);
    bool __bCreateXmlPourFils(CXmlObject* pclElement, INoeudXML* piNoeud, int bAttache, CXError& clErreur);

    int nGetNbElement() const { return static_cast<int>(m_tabElements.size()); }
    CXmlObject* pclGetElement(int nIndice) const;
    // Takes over the caller's reference.
    void Ajoute(CXmlObject* pclObjet) { m_tabElements.push_back(pclObjet); }
    void Insere(int nIndice, CXmlObject* pclObjet);
    // Moves the element at nDe to nVers, those between shifting by one.
    void Deplace(int nDe, int nVers);
    const char* pszGetNom() const { return m_pszNom; }
    // The row the list was made for, or null.
    const stXmlPropriete* pstGetLigne() const { return m_pstLigne; }

private:
    CXmlObjectListe(const stXmlPropriete* pstLigne, uint32_t nReferences);

    XmlObjectDetail::CTabObjets m_tabElements;
    const stXmlPropriete* m_pstLigne = nullptr;
    // A name given apart from a row is kept here; m_pszNom is this one's or
    // the row's.
    std::string m_sNomPropre;
    const char* m_pszNom;
};

// Property name to list, iterated in creation order; names are exact
// (case-sensitive). One reference held on each list. A property read from a
// description row with one object holds that object alone, without a list
// (a long answer's objects have one object in most of their properties,
// and each list was one more object to make, touch and release): its list
// is made, holding the object, the first time the property's list is asked
// for or a second object is added, and stays from then on.
class CMapProprietes {
public:
    // A registered list, or an object alone under a row's name, with its
    // name and its row (or null) beside it: look-ups read these in one
    // array, without touching the lists.
    struct SEntree {
        CXmlObjectListe* pclListe;
        // The object alone (one reference, the map's) while pclListe is null.
        CXmlObject* pclSeul;
        const char* pszNom;
        const stXmlPropriete* pstLigne;
    };
    // The entries, in room taken from the bound objects' blocks (AreneLie.h)
    // rather than a heap block of each object with properties, which the
    // allocator merged again at the next large allocation.
    class CTabEntrees {
    public:
        CTabEntrees() = default;
        ~CTabEntrees() { XmlObjectDetail::LibereLie(m_p); }
        CTabEntrees(const CTabEntrees&) = delete;
        CTabEntrees& operator=(const CTabEntrees&) = delete;
        const SEntree* begin() const { return m_p; }
        const SEntree* end() const { return m_p + m_n; }
        const SEntree* data() const { return m_p; }
        SEntree* data() { return m_p; }
        size_t size() const { return m_n; }
        bool empty() const { return m_n == 0; }
        const SEntree& operator[](size_t i) const { return m_p[i]; }
        SEntree& operator[](size_t i) { return m_p[i]; }
        void push_back(const SEntree& e) {
            if (m_n == m_nCapacite) reserve(m_nCapacite ? 2 * m_nCapacite : 4);
            m_p[m_n++] = e;
        }
        void reserve(size_t n);
        // Empties the table; with bLibere its room goes too.
        void clear(bool bLibere);
        void swap(CTabEntrees& autre) noexcept {
            std::swap(m_p, autre.m_p);
            std::swap(m_n, autre.m_n);
            std::swap(m_nCapacite, autre.m_nCapacite);
        }

    private:
        SEntree* m_p = nullptr;
        size_t m_n = 0;
        size_t m_nCapacite = 0;
    };
    // The lists in creation order, as a range of list pointers (copied into
    // a vector where one is wanted).
    class CVueListes {
    public:
        class CIterateur {
        public:
            explicit CIterateur(const SEntree* p) : m_p(p) {}
            CXmlObjectListe* operator*() const { return m_p->pclListe; }
            CIterateur& operator++() {
                ++m_p;
                return *this;
            }
            bool operator!=(const CIterateur& autre) const { return m_p != autre.m_p; }

        private:
            const SEntree* m_p;
        };
        explicit CVueListes(const CTabEntrees& tab) : m_tab(tab) {}
        CIterateur begin() const { return CIterateur(m_tab.data()); }
        CIterateur end() const { return CIterateur(m_tab.data() + m_tab.size()); }
        size_t size() const { return m_tab.size(); }
        bool empty() const { return m_tab.empty(); }
        CXmlObjectListe* operator[](size_t i) const { return m_tab[i].pclListe; }
        operator std::vector<CXmlObjectListe*>() const {
            std::vector<CXmlObjectListe*> v;
            v.reserve(m_tab.size());
            for (const SEntree& e : m_tab) v.push_back(e.pclListe);
            return v;
        }

    private:
        const CTabEntrees& m_tab;
    };

    CMapProprietes() = default;
    ~CMapProprietes() { Vide(1); }
    CMapProprietes(const CMapProprietes&) = delete;
    CMapProprietes& operator=(const CMapProprietes&) = delete;

    // The list of a name (an object alone gets its list here), or null.
    CXmlObjectListe* pclGet(const char* pszNom) const;
    // The entry of a name (the first of it), or null.
    const SEntree* pGetEntree(const char* pszNom) const;
    // The object at an index of an entry's property, or null, without making
    // a list for an object alone.
    static CXmlObject* s_pclObjet(const SEntree& e, int nIndice);
    // How many objects an entry's property holds.
    static int s_nNbObjets(const SEntree& e) { return e.pclListe ? e.pclListe->nGetNbElement() : 1; }
    // Registers a list under its own name (the map takes over one reference).
    void Ajoute(CXmlObjectListe* pclListe);
    // Adds an object (the map takes over the caller's reference) to the
    // property of the entry nEntree (an index of tabEntrees), or, with
    // nEntree negative, under the row pst as an object alone.
    void AjouteObjet(long nEntree, const stXmlPropriete* pst, CXmlObject* pclObjet);
    // The list of the entry at an index (made for an object alone).
    CXmlObjectListe* pclListeEntree(size_t i) const;
    // Room for that many lists before the first is registered.
    void Reserve(size_t n) { m_tabEntrees.reserve(n); }
    // Releases every list; with 0 the storage is also freed.
    void Vide(int bDestruction);
    bool bEstVide() const { return m_tabEntrees.empty(); }
    // Every entry with its list (the objects alone get theirs).
    CVueListes tabListes() const {
        _ListesPourTous();
        return CVueListes(m_tabEntrees);
    }
    // The entries as they are: an object alone has no list (pclSeul).
    const CTabEntrees& tabEntrees() const { return m_tabEntrees; }
    // Whether every list was made for a row within [pstDebut, pstFin).
    bool bLignesDans(const stXmlPropriete* pstDebut, const stXmlPropriete* pstFin) const {
        return m_nSansLigne == 0 && (!m_pstLigneMin || (m_pstLigneMin >= pstDebut && m_pstLigneMax < pstFin));
    }
    // False when no list was made for the row pst (true may be either).
    bool bPeutAvoirLigne(const stXmlPropriete* pst) const { return (m_nFiltreLignes & nBitLigne(pst)) != 0; }

private:
    // The rows of a table are consecutive: those of one table of up to 64
    // rows have a bit each.
    static uint64_t nBitLigne(const stXmlPropriete* pst) {
        return uint64_t{1} << (reinterpret_cast<uintptr_t>(pst) / sizeof(stXmlPropriete) % 64);
    }
    void _Enregistre(const SEntree& e);
    void _ListesPourTous() const;
    uint64_t m_nFiltreLignes = 0;
    size_t m_nSansLigne = 0;
    const stXmlPropriete* m_pstLigneMin = nullptr;
    const stXmlPropriete* m_pstLigneMax = nullptr;
    // Up to this many lists a look-up compares the names in order (most
    // objects have a handful of properties); beyond, the names are indexed
    // (an entry's index in the table, made only then: most objects never
    // have one).
    static constexpr size_t kLISTES_SANS_INDEX = 16;
    // Mutable: an object alone gets its list when asked for it.
    mutable CTabEntrees m_tabEntrees;
    std::unordered_map<std::string, size_t>* m_pmapNoms = nullptr;
};

// An object with properties.
class CXmlObjectMulti : public virtual CXmlObject {
public:
    CXmlObjectMulti(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent,
                    const stXmlPropriete* pstTable, unsigned int nNbLignes, const char* pszNom);
    ~CXmlObjectMulti() override;

    void vInit(CXError& clErreur) override;
    // The object at an index of the named list, or null.
    CXmlObject* pclGetPropriete(const char* pszNom, int nIndice) override;
    virtual CXmlObject* pclGetCreatePropriete(const char* pszNom, int nIndice);
    CXmlObject* vpclGetXmlObject() override { return this; }
    CXmlObjectMulti* vpclGetXmlObjectMulti() override { return this; }
    bool vbApplyToXml(CXError& clErreur) override;
    bool vbCreateXml(INoeudXML* piNoeud, int bAttache, CXError& clErreur) override;
    virtual void vAssign(CXmlObjectMulti* pclSource);
    bool vbEstObjetTemporaire() override;
    virtual PFN_CREATION_XML vpfnGetFctCreation() = 0;
    virtual void vNotifieAjout(CXmlObjectMulti* pclFils);
    virtual void vNotifieModif();
    virtual void vNotifieSuppr();
    virtual bool vbPreAjout(CXError&) { return true; }
    virtual bool vbPreModif(CXError&) { return true; }
    virtual void vPostAjout(CHTTPResponse&, CXError*, CGoogleConnexion*, IVM*) {}
    virtual void vPostModif(CHTTPResponse&, CXError*, IVM*) {}
    virtual void vPostSuppr(CHTTPResponse&, CXError*, CGoogleConnexion*, IVM*) {}
    virtual bool vbEstObjetAutonome() { return false; }
    virtual void _vAjoutePropriete(const char* pszNom, CXmlObject* pclObjet);
    virtual CXmlObject* _vpclAjouteNouveau(const char* pszNom);
    void _vRAZ(CCtxInfo* pclCtx, CXError* pclErreur) override;

    // The list of a name (no reference added), or null: the list of that
    // exact name, or else the list of the description row the name matches
    // without regard to case (the row names the list it makes), so that a
    // described member set as "sf:Type" through the row "sf:type" reads
    // back under the name it was set by. Other names are exact.
    CXmlObjectListe* pclGetListe(const char* pszNom) const;
    // The property's entry pclGetListe reads (or null).
    const CMapProprietes::SEntree* _pGetEntree(const char* pszNom) const;
    // A new empty list registered under its own name (one reference, the map's).
    CXmlObjectListe* pclCreateListe(const char* pszNom);
    void SetPropriete(const char* pszNom, int nIndice, const wchar_t* pszTexte);
    void SetPropriete(const char* pszNom, int nIndice, CXmlObject* pclSource, CXError& clErreur);
    // The kind of the row of that name (no prefix search), 0 when none.
    eTypePropXML eGetXmlType(const char* pszNom) const;
    const stXmlPropriete* _pclFindInDescription(const char* pszPrefixe, const char* pszNom) const;
    // Whether psz is the very text of one of the description's row names
    // (compared by address: the tables are static).
    bool bNomDeLigne(const char* psz) const {
        for (unsigned i = 0; i < m_nNbLignes; ++i)
            if (m_pstTable[i].pszNom == psz) return true;
        return false;
    }
    // The same by a walk of the table (_pclFindInDescription keeps what
    // it finds for the thread's next look-ups of that name).
    const stXmlPropriete* _pclChercheDescription(const char* pszPrefixe, const char* pszNom) const;
    // The text without its leading white space (null stays null).
    static CXYString<wchar_t> _clSupprimeRCDebut(const CXYString<wchar_t>& s);

    CXmlObjectMulti& operator=(const CXmlObjectMulti& clSource);
    const CMapProprietes& mapGetProprietes() const { return m_mapProprietes; }
    CUpdatesManager& clGetUpdates() { return m_clUpdates; }

protected:
    // Once read, lets go of the node's object when every property is bound
    // to the node as a leaf (bNoeudReportable): they and the object find it
    // again from piParent, the node's parent, by its handle. A long
    // answer's parts with only attributes and leaves would otherwise keep
    // one node object each.
    void _DiffereNoeudProprietes(INoeudXML* piParent);
    // Row reading for vInit: one described attribute or child element.
    void _LitNoeud(INoeudXML* piNoeud, const char* pszPrefixe, const char* pszNom, INoeudXML* piCible);
    // The index in the map's entries of the property of a row of the
    // description, or -1: the one made for that row, or one named as the
    // row by name alone.
    long _nGetEntreeLigne(const stXmlPropriete* pst) const;
    // Adds an object read for a row (the caller's reference) to its
    // property, held alone while it is the property's only object.
    void _AjouteLigne(const stXmlPropriete* pst, CXmlObject* pclObjet);

    CMapProprietes m_mapProprietes;
    const stXmlPropriete* m_pstTable;
    unsigned int m_nNbLignes;
    CUpdatesManager m_clUpdates;
};
