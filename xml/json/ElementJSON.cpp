#include "xml/json/ElementJSON.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <mutex>
#include <new>
#include <utility>

#include "base/text/STRLocale.h"

#ifdef KV_JSON_ASAN
#include <sanitizer/asan_interface.h>
#endif

// ---------------------------------------------------------------------------
// Node memory
//
// Every node block starts 8 bytes before the node with the store it came
// from (null for the heap). Heap blocks keep the node on 16 bytes.

namespace {
constexpr size_t kENTETE_TAS = 16;
constexpr size_t kENTETE = sizeof(void*);

}  // namespace

CReserveJSON* CReserveJSON::s_pclCree() { return new CReserveJSON; }

// Blocks of the common size given back by released stores, kept for the
// next ones (up to kBLOCS_GARDES of them, process-wide): a store's blocks
// would otherwise go back to the system and be faulted in again page by
// page by the next parse.
namespace {
constexpr size_t kTAILLE_BLOC = size_t(64) << 10;
constexpr size_t kBLOCS_GARDES = 128;
std::mutex g_mutexBlocs;
std::vector<void*>* g_pBlocsLibres = nullptr;

void* pPrendBloc() {
    {
        std::lock_guard<std::mutex> verrou(g_mutexBlocs);
        if (g_pBlocsLibres && !g_pBlocsLibres->empty()) {
            void* p = g_pBlocsLibres->back();
            g_pBlocsLibres->pop_back();
            return p;
        }
    }
    void* p = std::malloc(kTAILLE_BLOC);
    if (!p) throw std::bad_alloc();
    return p;
}

// Keeps a block of the common size or frees it.
void RendBloc(void* p) {
    {
        std::lock_guard<std::mutex> verrou(g_mutexBlocs);
        if (!g_pBlocsLibres) g_pBlocsLibres = new std::vector<void*>;
        if (g_pBlocsLibres->size() < kBLOCS_GARDES) {
            try {
                g_pBlocsLibres->push_back(p);
                return;
            } catch (...) {
            }
        }
    }
    std::free(p);
}
}  // namespace

CReserveJSON::~CReserveJSON() {
    while (m_pBlocs) {
        void* pSuivant;
        std::memcpy(&pSuivant, m_pBlocs, sizeof pSuivant);
        size_t nTaille;
        std::memcpy(&nTaille, static_cast<char*>(m_pBlocs) + sizeof pSuivant, sizeof nTaille);
#ifdef KV_JSON_ASAN
        ASAN_UNPOISON_MEMORY_REGION(m_pBlocs, nTaille);
#endif
        if (nTaille == kTAILLE_BLOC) {
            RendBloc(m_pBlocs);
        } else {
            std::free(m_pBlocs);
        }
        m_pBlocs = pSuivant;
    }
}

void CReserveJSON::_Rend(int64_t n) {
    if (m_nTenues.fetch_sub(n, std::memory_order_acq_rel) == n) delete this;
}

// A new block with room for nTaille bytes at least (the common size unless
// more is asked for); the rest of the current block is left unused.
void* CReserveJSON::_pNouveauBloc(size_t nTaille) {
    const size_t nBloc = nTaille + 16 <= kTAILLE_BLOC ? kTAILLE_BLOC : nTaille + 16;
    char* p;
    if (nBloc == kTAILLE_BLOC) {
        p = static_cast<char*>(pPrendBloc());
    } else {
        p = static_cast<char*>(std::malloc(nBloc));
        if (!p) throw std::bad_alloc();
    }
    // The block starts with the chaining word and its size; nodes (after
    // their 8-byte heading) are on 16 bytes like heap ones.
    std::memcpy(p, &m_pBlocs, sizeof m_pBlocs);
    std::memcpy(p + sizeof m_pBlocs, &nBloc, sizeof nBloc);
    m_pBlocs = p;
    m_pCourant = p + 16;
    m_pFin = p + nBloc;
#ifdef KV_JSON_ASAN
    ASAN_POISON_MEMORY_REGION(m_pCourant, static_cast<size_t>(m_pFin - m_pCourant));
#endif
    return m_pCourant;
}

// nTaille is rounded already.
void* CReserveJSON::_pAlloueLent(size_t nTaille) {
    if (static_cast<size_t>(m_pFin - m_pCourant) < nTaille) _pNouveauBloc(nTaille);
    void* p = m_pCourant;
    m_pCourant += nTaille;
#ifdef KV_JSON_ASAN
    ASAN_UNPOISON_MEMORY_REGION(p, nTaille);
#endif
    return p;
}

void CReserveJSON::_PrendCredit() {
    m_nTenues.fetch_add(kCREDIT, std::memory_order_relaxed);
    m_nCredit = kCREDIT;
}

void* CReserveJSON::s_pAlloueNoeudTas(size_t nTaille) {
    char* p = static_cast<char*>(::operator new(kENTETE_TAS + nTaille));
    CReserveJSON* pclAucune = nullptr;
    std::memcpy(p + kENTETE_TAS - kENTETE, &pclAucune, sizeof pclAucune);
    return p + kENTETE_TAS;
}

namespace {
// The nodes waiting for their count to be dropped while a release is under
// way on this thread; null when none is.
thread_local std::vector<CAddRefRelease*>* tl_pEnAttente = nullptr;
}  // namespace

void CReserveJSON::s_RendDifferes() {
    CReserveJSON* pclReserve = s_tlpclReserveDue;
    if (!pclReserve) return;
    const int64_t n = s_tlnDus;
    s_tlpclReserveDue = nullptr;
    s_tlnDus = 0;
    pclReserve->_Rend(n);
}

void CReserveJSON::s_LibereNoeudLent(void* p, size_t nTaille) {
    if (!p) return;
    char* pNoeud = static_cast<char*>(p);
    CReserveJSON* pclReserve;
    std::memcpy(&pclReserve, pNoeud - kENTETE, sizeof pclReserve);
    if (!pclReserve) {
        ::operator delete(pNoeud - kENTETE_TAS);
        return;
    }
#ifdef KV_JSON_ASAN
    // A node used after its destruction is reported as on the heap.
    ASAN_POISON_MEMORY_REGION(pNoeud - kENTETE, kENTETE + nTaille);
#else
    (void)nTaille;
#endif
    if (tl_pEnAttente) {
        if (pclReserve != s_tlpclReserveDue) {
            s_RendDifferes();
            s_tlpclReserveDue = pclReserve;
        }
        ++s_tlnDus;
        return;
    }
    pclReserve->_Rend(1);
}

// ---------------------------------------------------------------------------
// Releases without recursion

namespace {
// The room of the list of tl_pEnAttente, kept from one release to the next
// on the thread (given back when it grew large).
thread_local std::vector<CAddRefRelease*> tl_tabEnAttente;
constexpr size_t kEN_ATTENTE_GARDEE = 4096;
}  // namespace

namespace {
// Drops one count. The holder of the only count is the only one that may
// touch the node: it is destroyed without the atomic decrement.
// With the node's own (final) class, its destruction is a direct call.
template <typename T>
inline void LacheCompte(T* p) {
    if (p->nGetRefCount() == 1) {
        delete p;
    } else {
        p->Release();
    }
}
}  // namespace

void JSON_LibereNoeud(CAddRefRelease* pclNoeud) {
    if (!pclNoeud) return;
    if (tl_pEnAttente) {
        // A destructor further up this thread's stack: leave it to its loop.
        tl_pEnAttente->push_back(pclNoeud);
        return;
    }
    std::vector<CAddRefRelease*>& tabEnAttente = tl_tabEnAttente;
    tl_pEnAttente = &tabEnAttente;
    LacheCompte(pclNoeud);
    while (!tabEnAttente.empty()) {
        CAddRefRelease* p = tabEnAttente.back();
        tabEnAttente.pop_back();
        LacheCompte(p);
    }
    CReserveJSON::s_RendDifferes();
    tl_pEnAttente = nullptr;
    if (tabEnAttente.capacity() > kEN_ATTENTE_GARDEE) std::vector<CAddRefRelease*>().swap(tabEnAttente);
}

// A value element holds no node: dropping it directly recurses no further.
void JSON_LibereElement(CElementJSON* pclElement) {
    if (pclElement && pclElement->eGetType() == JSONTYPE_VALEUR && tl_pEnAttente) {
        LacheCompte(pclElement);
        return;
    }
    JSON_LibereNoeud(pclElement);
}

namespace {
// Drops a node whose destruction goes at most one level further by itself
// (an object or an array, whose items are queued or are members and value
// elements; a member, whose value is dropped by JSON_LibereElement):
// directly inside a release loop, queued otherwise.
template <typename T>
void LibereBorne(T* p) {
    if (p && tl_pEnAttente) {
        LacheCompte(p);
        return;
    }
    JSON_LibereNoeud(p);
}
}  // namespace

// ---------------------------------------------------------------------------
// Walks without recursion

namespace {

// One open container of a walk: an object whose members or an array whose
// elements are being visited.
struct STCadreParcours {
    CObjetJSON* pclObjet;
    CTableauJSON* pclTableau;
    int nSuivant;
};

// The walk of a container whose visit answered 2, or of an element: runs
// the steps of the recursive definition with an explicit stack. bDepuisElement
// starts by visiting the element itself; otherwise the walk starts inside the
// given object or array.
class CParcoursJSON {
public:
    explicit CParcoursJSON(CVisiteurJSON& clVisiteur) : m_clVisiteur(clVisiteur) {}

    int eElement(CElementJSON& clElement) {
        int e = 0;
        if (!_bEntre(clElement, e)) return e;
        return _eBoucle();
    }
    int eMembres(CObjetJSON& clObjet) {
        m_tabCadres.push_back({&clObjet, nullptr, 0});
        return _eBoucle();
    }
    int eElements(CTableauJSON& clTableau) {
        m_tabCadres.push_back({nullptr, &clTableau, 0});
        return _eBoucle();
    }

private:
    // Visits an element: true when it is a container to enter (its frame
    // pushed), false with its walk's code otherwise.
    bool _bEntre(CElementJSON& clElement, int& eResultat) {
        if (CObjetJSON* pclObjet = clElement.pclGetObjet()) {
            eResultat = m_clVisiteur.veVisiteObjet(*pclObjet);
            if (eResultat != JSONPARCOURS_ENTRE) return false;
            m_tabCadres.push_back({pclObjet, nullptr, 0});
            return true;
        }
        if (CTableauJSON* pclTableau = clElement.pclGetTableau()) {
            eResultat = m_clVisiteur.veVisiteTableau(*pclTableau);
            if (eResultat != JSONPARCOURS_ENTRE) return false;
            m_tabCadres.push_back({nullptr, pclTableau, 0});
            return true;
        }
        eResultat = m_clVisiteur.veVisiteValeur(clElement.pclGetValeur());
        return false;
    }

    int _eBoucle() {
        while (!m_tabCadres.empty()) {
            STCadreParcours& c = m_tabCadres.back();
            CElementJSON* pclValeur = nullptr;
            int eVisite;
            if (c.pclObjet) {
                CMembreJSON* pclMembre = c.pclObjet->pclGetMembre(c.nSuivant);
                if (!pclMembre) {
                    // All members done: the container's walk gives 1.
                    m_tabCadres.pop_back();
                    if (!_bRemonte(JSONPARCOURS_SUIVANT)) return m_eFin;
                    continue;
                }
                ++c.nSuivant;
                eVisite = m_clVisiteur.veVisiteMembre(*pclMembre);
                pclValeur = pclMembre->pclGetValeur();
            } else {
                CElementJSON* pclElement = c.pclTableau->pclGetElement(c.nSuivant);
                if (!pclElement) {
                    m_tabCadres.pop_back();
                    if (!_bRemonte(JSONPARCOURS_SUIVANT)) return m_eFin;
                    continue;
                }
                ++c.nSuivant;
                eVisite = m_clVisiteur.veVisiteElement(*pclElement);
                pclValeur = pclElement;
            }
            if (eVisite == JSONPARCOURS_SUIVANT) continue;
            if (eVisite != JSONPARCOURS_ENTRE) {
                // 0 abandons; any other code stops.
                return eVisite == JSONPARCOURS_ABANDON ? JSONPARCOURS_ABANDON : JSONPARCOURS_STOP;
            }
            int e = 0;
            if (_bEntre(*pclValeur, e)) continue;
            if (!_bAppliqueAuParent(e)) return m_eFin;
        }
        return m_eFin;
    }

    // A container's walk ended with eResultat: it is the result of the walk
    // of the element that held it, handed to the enclosing container (or the
    // final result). False when the whole walk is over (m_eFin set).
    bool _bRemonte(int eResultat) {
        if (m_tabCadres.empty()) {
            m_eFin = eResultat;
            return false;
        }
        return _bAppliqueAuParent(eResultat);
    }

    // The walk of a member's value or an array's element gave eResultat:
    // 1 and 2 go on; 3 stops everything with 3; anything else with 0.
    bool _bAppliqueAuParent(int eResultat) {
        if (eResultat == JSONPARCOURS_SUIVANT || eResultat == JSONPARCOURS_ENTRE) return true;
        m_eFin = eResultat == JSONPARCOURS_STOP ? JSONPARCOURS_STOP : JSONPARCOURS_ABANDON;
        return false;
    }

    CVisiteurJSON& m_clVisiteur;
    std::vector<STCadreParcours> m_tabCadres;
    int m_eFin = JSONPARCOURS_SUIVANT;
};

}  // namespace

// ---------------------------------------------------------------------------
// CIVisiteurJSON

int CIVisiteurJSON::veVisiteValeur(CAny* pclValeur) {
    if (pclValeur) return m_piVisiteur->veVisiteValeur(*pclValeur);
    CAny clVide;
    return m_piVisiteur->veVisiteValeur(clVide);
}
int CIVisiteurJSON::veVisiteObjet(CObjetJSON& clObjet) { return m_piVisiteur->veVisiteObjet(clObjet); }
int CIVisiteurJSON::veVisiteMembre(CMembreJSON& clMembre) {
    return m_piVisiteur->veVisiteMembre(clMembre.clGetNom(), *clMembre.pclGetValeur());
}
int CIVisiteurJSON::veVisiteTableau(CTableauJSON& clTableau) { return m_piVisiteur->veVisiteTableau(clTableau); }
int CIVisiteurJSON::veVisiteElement(CElementJSON& clElement) { return m_piVisiteur->veVisiteElement(clElement); }

// ---------------------------------------------------------------------------
// CElementJSON

CElementJSON::CElementJSON(CObjetJSON* pclObjet) : m_eType(JSONTYPE_OBJET), m_clValeurLocale() {
    m_pclObjet = pclObjet;
}
CElementJSON::CElementJSON(CTableauJSON* pclTableau) : m_eType(JSONTYPE_TABLEAU), m_clValeurLocale() {
    m_pclTableau = pclTableau;
}

CElementJSON::~CElementJSON() {
    switch (m_eType) {
    case JSONTYPE_OBJET:
        LibereBorne(m_pclObjet);
        break;
    case JSONTYPE_TABLEAU:
        LibereBorne(m_pclTableau);
        break;
    default:
        if (m_pclValeur != &m_clValeurLocale) delete m_pclValeur;
        break;
    }
    // The value held inside goes with the element. The holders of the empty
    // value, booleans, 4- and 8-byte integers, currency and 8-byte reals own
    // nothing: their destruction does nothing and is not called.
    switch (m_clValeurLocale.nGetTypeCode()) {
    case ANYTYPE_VIDE:
    case ANYTYPE_KLBOOL:
    case ANYTYPE_KLI4:
    case ANYTYPE_KLI8:
    case ANYTYPE_KLCY:
    case ANYTYPE_KLR8:
        break;
    case ANYTYPE_KLDSTRW: {
        // The parsed strings: the holder keeps one count of a buffer's
        // handle (AnyHolder.h), which is all its destruction drops.
        unsigned char* pData;
        std::memcpy(&pData, m_clValeurLocale.pbyGetValeur(), sizeof pData);
        CBaseStrMem::s_ReleaseStrMem(pData);
        break;
    }
    default:
        m_clValeurLocale.~CAny();
        break;
    }
}

void CElementJSON::_LibereContenu() {
    switch (m_eType) {
    case JSONTYPE_OBJET:
        JSON_LibereNoeud(m_pclObjet);
        break;
    case JSONTYPE_TABLEAU:
        JSON_LibereNoeud(m_pclTableau);
        break;
    default:
        if (m_pclValeur == &m_clValeurLocale) {
            // Emptied in place.
            m_clValeurLocale.~CAny();
            new (&m_clValeurLocale) CAny;
        } else {
            delete m_pclValeur;
        }
        break;
    }
    m_eType = JSONTYPE_VALEUR;
    m_pclValeur = nullptr;
}

void CElementJSON::vConstruitValeur(const CAny& clValeur) {
    CAny* pclCopie = nullptr;
    if (!clValeur.bIsNull()) {
        // Copied before the old content goes: the value may live in it.
        pclCopie = new CAny;
        clValeur.Duplique(pclCopie);
    }
    _LibereContenu();
    m_pclValeur = pclCopie;
}

IObjetJSON* CElementJSON::vpiGetObjet() {
    if (m_eType != JSONTYPE_OBJET) return nullptr;
    m_pclObjet->AddRef();
    return m_pclObjet;
}

IObjetJSON* CElementJSON::vpiConstruitObjet() {
    auto* pclObjet = new CObjetJSON;
    _LibereContenu();
    m_eType = JSONTYPE_OBJET;
    m_pclObjet = pclObjet;
    pclObjet->AddRef();
    return pclObjet;
}

ITableauJSON* CElementJSON::vpiGetTableau() {
    if (m_eType != JSONTYPE_TABLEAU) return nullptr;
    m_pclTableau->AddRef();
    return m_pclTableau;
}

ITableauJSON* CElementJSON::vpiConstruitTableau() {
    auto* pclTableau = new CTableauJSON;
    _LibereContenu();
    m_eType = JSONTYPE_TABLEAU;
    m_pclTableau = pclTableau;
    pclTableau->AddRef();
    return pclTableau;
}

bool CElementJSON::vbNull() {
    if (m_eType != JSONTYPE_VALEUR) return false;
    return !m_pclValeur || m_pclValeur->bIsNull();
}

int CElementJSON::eParcourt(CVisiteurJSON& clVisiteur) { return CParcoursJSON(clVisiteur).eElement(*this); }

int CElementJSON::veParcourt(IVisiteurJSON& clVisiteur) {
    CIVisiteurJSON clAdaptateur(&clVisiteur);
    return eParcourt(clAdaptateur);
}

// ---------------------------------------------------------------------------
// Names and members

CNomMembreJSON::CNomMembreJSON(const wchar_t* pszNom, CReserveJSON* pclReserve) {
    if (!pszNom) pszNom = L"";
    _Copie(pszNom, std::wcslen(pszNom), pclReserve);
}

CNomMembreJSON::STEnReserve CNomMembreJSON::s_stCopieEnReserve(const wchar_t* pszNom, size_t nTaille,
                                                              CReserveJSON* pclReserve) {
    // Room for the whole text; the copy stops at its first zero. Names are
    // short: a plain loop.
    auto* psz = static_cast<wchar_t*>(pclReserve->pAlloue((nTaille + 1) * sizeof(wchar_t)));
    size_t n = 0;
    for (; n < nTaille && pszNom[n] != 0; ++n) psz[n] = pszNom[n];
    psz[n] = 0;
    return {psz, static_cast<int>(n)};
}

void CNomMembreJSON::_Copie(const wchar_t* pszNom, size_t n, CReserveJSON* pclReserve) {
    wchar_t* psz;
    if (pclReserve) {
        psz = static_cast<wchar_t*>(pclReserve->pAlloue((n + 1) * sizeof(wchar_t)));
    } else {
        psz = new wchar_t[n + 1];
        m_bSurTas = true;
    }
    std::memcpy(psz, pszNom, n * sizeof(wchar_t));
    psz[n] = 0;
    m_pszNom = psz;
    m_nLongueur = static_cast<int>(n);
}

CNomMembreJSON::~CNomMembreJSON() {
    if (m_bSurTas) delete[] m_pszNom;
    delete[] m_pszNomStandard;
}

void CNomMembreJSON::__vConstruitNomStandard() const {
    const int n = m_nLongueur;
    std::wstring sStandard;
    if (n > 0) {
        const int nTaille = STR_nMapStringEx(3, nullptr, 0, m_pszNom, n);
        if (nTaille > 0) {
            sStandard.resize(static_cast<size_t>(nTaille));
            const int k = STR_nMapStringEx(3, sStandard.data(), nTaille, m_pszNom, n);
            sStandard.resize(k > 0 && k <= nTaille ? static_cast<size_t>(k) : 0);
        }
        // Without the locale service the name stands for itself.
        if (sStandard.empty()) sStandard.assign(m_pszNom, static_cast<size_t>(n));
    }
    auto* psz = new wchar_t[sStandard.size() + 1];
    std::memcpy(psz, sStandard.c_str(), (sStandard.size() + 1) * sizeof(wchar_t));
    delete[] m_pszNomStandard;
    m_pszNomStandard = psz;
}

CMembreJSON::CMembreJSON(const wchar_t* pszNom, CElementJSON* pclValeur, CReserveJSON* pclReserve)
    : m_clNom(pszNom, pclReserve), m_pclValeur(pclValeur ? pclValeur : new CElementJSON) {}


CMembreJSON::~CMembreJSON() { JSON_LibereElement(m_pclValeur); }

// ---------------------------------------------------------------------------
// CObjetJSON

// Items are dropped last first: the containers among them are queued, and
// the release loop takes the last queued first, so that containers are
// released in the order they were made: a parsed tree's store is then
// read from its start to its end, which the processor reads ahead.
CObjetJSON::~CObjetJSON() {
    // The members are asked for ahead, all at once: a large tree is no
    // longer in the cache when it is released.
    for (CMembreJSON* p : m_tabMembres) __builtin_prefetch(p);
    for (size_t i = m_tabMembres.size(); i-- > 0;) LibereBorne(m_tabMembres[i]);
}

void CObjetJSON::AjouteMembre(CMembreJSON* pclMembre) {
    try {
        m_tabMembres.push_back(pclMembre);
    } catch (...) {
        JSON_LibereNoeud(pclMembre);
        throw;
    }
}

const wchar_t* CObjetJSON::vpszGetNomMembre(int nIndice) {
    CMembreJSON* p = pclGetMembre(nIndice);
    return p ? p->pszGetNom() : nullptr;
}

IElementJSON* CObjetJSON::vpiGetValeurMembre(int nIndice) {
    CMembreJSON* p = pclGetMembre(nIndice);
    if (!p) return nullptr;
    p->pclGetValeur()->AddRef();
    return p->pclGetValeur();
}

IElementJSON* CObjetJSON::vpiGetValeurMembre(const CNomStandard& clNom) {
    const std::wstring_view sCherche = clNom.pszGetNomStandard();
    for (CMembreJSON* p : m_tabMembres) {
        if (sCherche == p->clGetNom().pszGetNomStandard()) {
            p->pclGetValeur()->AddRef();
            return p->pclGetValeur();
        }
    }
    return nullptr;
}

IElementJSON* CObjetJSON::vpiAjouteMembre(const wchar_t* pszNom) {
    auto* pclMembre = new CMembreJSON(pszNom, nullptr);
    AjouteMembre(pclMembre);
    pclMembre->pclGetValeur()->AddRef();
    return pclMembre->pclGetValeur();
}

int CObjetJSON::eParcourtMembre(CVisiteurJSON& clVisiteur) { return CParcoursJSON(clVisiteur).eMembres(*this); }

int CObjetJSON::veParcourtMembre(IVisiteurJSON& clVisiteur) {
    CIVisiteurJSON clAdaptateur(&clVisiteur);
    return eParcourtMembre(clAdaptateur);
}

// ---------------------------------------------------------------------------
// CTableauJSON

CTableauJSON::~CTableauJSON() {
    // Asked for ahead and dropped last first, as the members of an object.
    for (CElementJSON* p : m_tabElements) __builtin_prefetch(p);
    for (size_t i = m_tabElements.size(); i-- > 0;) JSON_LibereElement(m_tabElements[i]);
}

void CTableauJSON::AjouteElement(CElementJSON* pclElement) {
    try {
        m_tabElements.push_back(pclElement);
    } catch (...) {
        JSON_LibereNoeud(pclElement);
        throw;
    }
}

IElementJSON* CTableauJSON::vpiGetValeurElement(int nIndice) {
    CElementJSON* p = pclGetElement(nIndice);
    if (!p) return nullptr;
    p->AddRef();
    return p;
}

IElementJSON* CTableauJSON::vpiAjouteElement() {
    auto* pclElement = new CElementJSON;
    AjouteElement(pclElement);
    pclElement->AddRef();
    return pclElement;
}

int CTableauJSON::eParcourtElement(CVisiteurJSON& clVisiteur) { return CParcoursJSON(clVisiteur).eElements(*this); }

int CTableauJSON::veParcourtElement(IVisiteurJSON& clVisiteur) {
    CIVisiteurJSON clAdaptateur(&clVisiteur);
    return eParcourtElement(clAdaptateur);
}
