#include "host/vm/HostSourcesMosa.h"

#include <shared_mutex>
#include <unordered_set>

#include "host/services/HostErreur.h"
#include "host/services/HostVM.h"

namespace kvhost {
namespace {

std::atomic<int> gnElementsVivants{0};
// The live elements: a binding is handed any pointer (tests pass numbers
// that point nowhere); only these are read as elements. Look-ups share the
// lock (only creating and destroying an element take it alone).
std::shared_mutex gmutexElements;
// The set is built on first use, so it exists whatever the order of static initialisation. Callers
// hold gmutexElements around the access.
std::unordered_set<const IObjetBase*>& ElementsVivants() {
    static std::unordered_set<const IObjetBase*> s_set;
    return s_set;
}
// Looks the address up without reading through it. The element comes back without a new reference,
// so the caller's own reference must keep it alive once the lock is released.
CHostElementMosa* pElementVivant(IObjetBase* pi) {
    if (!pi) return nullptr;
    std::shared_lock<std::shared_mutex> verrou(gmutexElements);
    return ElementsVivants().count(pi) ? static_cast<CHostElementMosa*>(pi) : nullptr;
}
std::atomic<int> gnSourcesVivantes{0};

std::mutex gmutexSources;
std::map<std::wstring, IObjetBase*>& Sources() {
    static std::map<std::wstring, IObjetBase*> s_map;
    return s_map;
}

std::atomic<PFNTexteVersValeur> gpfnVersValeur{nullptr};
std::atomic<PFNValeurVersTexte> gpfnVersTexte{nullptr};

// Error kind of the sources: the name is unknown (slot 405), the
// collection refused (knobs).
constexpr int VMERR_SOURCE_INCONNUE = 1010;
constexpr int VMERR_SOURCE_REFUS = 1011;

}  // namespace

// ---------------------------------------------------------------------------
// Elements

CHostElementMosa* CHostElementMosa::pCree(std::map<std::wstring, std::wstring> membres) {
    ++gnElementsVivants;
    auto* p = new CHostElementMosa(std::move(membres));
    std::unique_lock<std::shared_mutex> verrou(gmutexElements);
    ElementsVivants().insert(p);
    return p;
}

int CHostElementMosa::vAddRef() { return ++m_nRef; }

int CHostElementMosa::vRelease() {
    const int n = --m_nRef;
    if (n == 0) {
        --gnElementsVivants;
        {
            // The element leaves the set before its memory goes, so pElementVivant cannot find an
            // address that is already freed. The inner block ends the lock before the delete.
            std::unique_lock<std::shared_mutex> verrou(gmutexElements);
            ElementsVivants().erase(this);
        }
        delete this;
    }
    return n;
}

std::wstring CHostElementMosa::sMembre(const std::wstring& sNom) const {
    std::shared_lock<std::shared_mutex> verrou(m_mutex);
    auto it = m_membres.find(sNom);
    return it == m_membres.end() ? std::wstring() : it->second;
}

void CHostElementMosa::SetMembre(const std::wstring& sNom, const std::wstring& sValeur) {
    std::unique_lock<std::shared_mutex> verrou(m_mutex);
    m_membres[sNom] = sValeur;
}

int CHostElementMosa::s_nVivants() { return gnElementsVivants.load(); }

// ---------------------------------------------------------------------------
// Sources

CHostSourceMosa* CHostSourceMosa::pCree(EGenre eGenre) {
    ++gnSourcesVivantes;
    return new CHostSourceMosa(eGenre);
}

// Drops the source's one reference per element; an element still held elsewhere outlives its
// source.
CHostSourceMosa::~CHostSourceMosa() {
    for (CHostElementMosa* p : m_elements)
        if (p) p->vRelease();
    --gnSourcesVivantes;
}

int CHostSourceMosa::vAddRef() { return ++m_nRef; }

int CHostSourceMosa::vRelease() {
    const int n = --m_nRef;
    if (n == 0) delete this;
    return n;
}

int CHostSourceMosa::s_nVivants() { return gnSourcesVivantes.load(); }

void CHostSourceMosa::Ajoute(std::map<std::wstring, std::wstring> membres) {
    CHostElementMosa* p = CHostElementMosa::pCree(std::move(membres));
    std::lock_guard<std::mutex> verrou(m_mutex);
    m_elements.push_back(p);
}

void CHostSourceMosa::AjouteNul() {
    std::lock_guard<std::mutex> verrou(m_mutex);
    m_elements.push_back(nullptr);
}

CHostElementMosa* CHostSourceMosa::pElement(size_t i) const {
    std::lock_guard<std::mutex> verrou(m_mutex);
    return i < m_elements.size() ? m_elements[i] : nullptr;
}

size_t CHostSourceMosa::nNb() const {
    std::lock_guard<std::mutex> verrou(m_mutex);
    return m_elements.size();
}

std::vector<std::wstring> CHostSourceMosa::Journal() const {
    std::lock_guard<std::mutex> verrou(m_mutex);
    return m_journal;
}

IObjetEnumerateurSimple* CHostSourceMosa::vpiGetIObjetEnumerateurSimple() {
    return m_eGenre == ENUMERATEUR ? this : nullptr;
}
IObjetEnumerateurDoubleID* CHostSourceMosa::vpiGetIObjetEnumerateurDoubleID() {
    return m_eGenre == ENUMERATEUR_DOUBLEID ? this : nullptr;
}
IObjetCollection* CHostSourceMosa::vpiGetIObjetCollection() { return m_eGenre == COLLECTION ? this : nullptr; }
IObjetCollectionCle* CHostSourceMosa::vpiGetIObjetCollectionCle() {
    return m_eGenre == COLLECTION_CLE ? this : nullptr;
}
IObjetCollectionPourTableAvecModification* CHostSourceMosa::vpiGetIObjetCollectionPourTableAvecModification() {
    return bModifiable ? this : nullptr;
}

int CHostSourceMosa::vnGetNbElementCollection(CCtxInfo*, CXError*) {
    // With nNbAnnonce at 5 and three elements, the caller is told 5 and gets null for positions 3
    // and 4.
    return nNbAnnonce != -1 ? nNbAnnonce : static_cast<int>(nNb());
}

IObjetBase* CHostSourceMosa::vpiGetElementCollection(int nPosition, CCtxInfo*, CXError*) {
    std::lock_guard<std::mutex> verrou(m_mutex);
    if (nPosition < 0 || static_cast<size_t>(nPosition) >= m_elements.size()) return nullptr;
    CHostElementMosa* p = m_elements[static_cast<size_t>(nPosition)];
    // The reference is taken under the lock, before another thread can remove the element and drop
    // the source's own.
    if (p) p->vAddRef();
    return p;
}

// Answers 0 with a counted element, 1 outside the list, 2 for a null entry (0 with no object when
// bNulSansErreur is set). Leaving the list resets the index to -1: with two elements, the third
// step answers 1, and so does a further veGetSuivant, which does not start over.
int CHostSourceMosa::_eCourantVerrouille(IObjetBase** ppi) {
    if (ppi) *ppi = nullptr;
    if (m_nCourant < 0 || static_cast<size_t>(m_nCourant) >= m_elements.size()) {
        m_nCourant = -1;
        return 1;
    }
    CHostElementMosa* p = m_elements[static_cast<size_t>(m_nCourant)];
    // The index stays on the null entry, so the walk can go on past it.
    if (!p) return bNulSansErreur ? 0 : 2;
    p->vAddRef();
    if (ppi) *ppi = p;
    else p->vRelease();
    return 0;
}

// The walk's index changes under the lock, with the read of its element.
int CHostSourceMosa::veGetPremier(IObjetBase** ppi, CCtxInfo*, CXError*) {
    std::lock_guard<std::mutex> verrou(m_mutex);
    m_nCourant = 0;
    return _eCourantVerrouille(ppi);
}
int CHostSourceMosa::veGetSuivant(IObjetBase** ppi, CCtxInfo*, CXError*) {
    std::lock_guard<std::mutex> verrou(m_mutex);
    if (m_nCourant == -1) {
        if (ppi) *ppi = nullptr;
        return 1;
    }
    ++m_nCourant;
    return _eCourantVerrouille(ppi);
}
int CHostSourceMosa::veGetCourant(IObjetBase** ppi, CCtxInfo*, CXError*) {
    std::lock_guard<std::mutex> verrou(m_mutex);
    return _eCourantVerrouille(ppi);
}
int CHostSourceMosa::veGetDernier(IObjetBase** ppi, CCtxInfo*, CXError*) {
    std::lock_guard<std::mutex> verrou(m_mutex);
    // An empty list gives 0 - 1 = -1, which _eCourantVerrouille answers with 1.
    m_nCourant = static_cast<intptr_t>(m_elements.size()) - 1;
    return _eCourantVerrouille(ppi);
}
int CHostSourceMosa::veGetPrecedent(IObjetBase** ppi, CCtxInfo*, CXError*) {
    std::lock_guard<std::mutex> verrou(m_mutex);
    if (m_nCourant == -1) {
        if (ppi) *ppi = nullptr;
        return 1;
    }
    --m_nCourant;
    return _eCourantVerrouille(ppi);
}
intptr_t CHostSourceMosa::vnSauvePosition(CCtxInfo*, CXError*) {
    std::lock_guard<std::mutex> verrou(m_mutex);
    return m_nCourant;
}
int CHostSourceMosa::veRetourPosition(intptr_t n, IObjetBase** ppi, CCtxInfo*, CXError*) {
    std::lock_guard<std::mutex> verrou(m_mutex);
    m_nCourant = n;
    // A restored position that falls on a null entry answers 1 here, where the other moves answer
    // 2.
    return _eCourantVerrouille(ppi) == 0 ? 0 : 1;
}

int CHostSourceMosa::veCreeNouvelElement(IObjetBase** ppiObjet, IVM*, CXError* pclErreur) {
    if (ppiObjet) *ppiObjet = nullptr;
    {
        std::lock_guard<std::mutex> verrou(m_mutex);
        // Written before the checks, so the journal also shows requests that are then refused.
        m_journal.push_back(L"cree");
    }
    if (bEchecCreation || !ppiObjet) {
        RemplitErreurVM(pclErreur, VMERR_SOURCE_REFUS, 1, 0);
        return KV_E_ECHEC;
    }
    *ppiObjet = CHostElementMosa::pCree();
    return 0;
}

int CHostSourceMosa::veAjouteElement(IObjetBase* piObjet, IVM*, CXError* pclErreur) {
    // Checked before m_mutex is taken, so this method does not hold the element set's lock and the
    // source's lock together.
    CHostElementMosa* p = pElementVivant(piObjet);
    std::lock_guard<std::mutex> verrou(m_mutex);
    m_journal.push_back(L"ajoute");
    if (bEchecAjout || !p) {
        RemplitErreurVM(pclErreur, VMERR_SOURCE_REFUS, 2, 0);
        return KV_E_ECHEC;
    }
    // This reference belongs to the source; the caller keeps its own and must still release it.
    p->vAddRef();
    m_elements.push_back(p);
    return 0;
}

int CHostSourceMosa::veSupprimeElement(IObjetBase* piObjet, IVM*, CXError* pclErreur) {
    CHostElementMosa* pOte = nullptr;
    {
        std::lock_guard<std::mutex> verrou(m_mutex);
        for (size_t i = 0; i < m_elements.size(); ++i) {
            // Compares addresses, so piObjet is not read. The first match alone is removed, and
            // the journal gets its index from before the removal.
            if (m_elements[i] && m_elements[i] == piObjet) {
                m_journal.push_back(L"supprime " + std::to_wstring(i));
                pOte = m_elements[i];
                m_elements.erase(m_elements.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
        }
        if (!pOte) m_journal.push_back(L"supprime -1");
    }
    if (!pOte) {
        RemplitErreurVM(pclErreur, VMERR_SOURCE_REFUS, 3, 0);
        return KV_E_ECHEC;
    }
    // Released after the lock has ended, since this may destroy the element.
    pOte->vRelease();
    return 0;
}

// ---------------------------------------------------------------------------
// The sources by name

void DeclareSourceMosa(const std::wstring& sNom, IObjetBase* piSource) {
    // Counted before the old entry is released: declaring the same object again under its name
    // goes from 1 to 2 and back to 1, not through 0.
    if (piSource) piSource->vAddRef();
    IObjetBase* piAncien = nullptr;
    {
        std::lock_guard<std::mutex> verrou(gmutexSources);
        // A new name gets a null entry here. Declaring a null source leaves that null in the map,
        // and piTrouveSourceMosa then treats the name as unknown.
        IObjetBase*& pi = Sources()[sNom];
        piAncien = pi;
        pi = piSource;
    }
    if (piAncien) piAncien->vRelease();
}

void RetireSourcesMosa() {
    std::map<std::wstring, IObjetBase*> map;
    {
        std::lock_guard<std::mutex> verrou(gmutexSources);
        // The map is emptied in one step under the lock; the releases follow outside it, because a
        // source's destructor goes on to release its elements.
        map.swap(Sources());
    }
    for (auto& [s, pi] : map)
        if (pi) pi->vRelease();
}

IObjetBase* piTrouveSourceMosa(const std::wstring& sNom) {
    std::lock_guard<std::mutex> verrou(gmutexSources);
    auto it = Sources().find(sNom);
    if (it == Sources().end() || !it->second) return nullptr;
    // Counted under the lock, so a concurrent DeclareSourceMosa or RetireSourcesMosa cannot
    // release the last reference first.
    it->second->vAddRef();
    return it->second;
}

void SetConvertisseursMosa(PFNTexteVersValeur pfnVersValeur, PFNValeurVersTexte pfnVersTexte) {
    gpfnVersValeur.store(pfnVersValeur);
    gpfnVersTexte.store(pfnVersTexte);
}

int nLitMembreMosa(IObjetBase* piObjet, const std::wstring& sMembre, CAny* pclValeur) {
    CHostElementMosa* p = pElementVivant(piObjet);
    if (!p) return 0;
    const PFNTexteVersValeur pfn = gpfnVersValeur.load(std::memory_order_relaxed);
    // The converter runs under the element's shared lock and must not write a member of that same
    // element. Without a converter the value is left alone and the answer is still 1.
    if (pfn && pclValeur) p->LitMembre(sMembre, [&](const std::wstring& s) { pfn(pclValeur, s); });
    return 1;
}

int nEcritMembreMosa(IObjetBase* piObjet, const std::wstring& sMembre, const CAny* pclValeur) {
    CHostElementMosa* p = pElementVivant(piObjet);
    if (!p) return 0;
    const PFNValeurVersTexte pfn = gpfnVersTexte.load(std::memory_order_relaxed);
    // The text is made before SetMembre is entered, so this converter runs without the element's
    // lock.
    if (pfn && pclValeur) p->SetMembre(sMembre, pfn(pclValeur));
    return 1;
}

// ---------------------------------------------------------------------------
// Slot 405 of the stand-in machine

IObjetBase* CHostVM::piGetObjetSourceParNom(const wchar_t* pszNom, CXError* pclErreur) {
    // A null name is looked up as the empty name. The narrowed copy below serves the journal
    // alone; the look-up uses the wide text.
    const std::wstring sNom = pszNom ? pszNom : L"";
    _Journal(405, "piGetObjetSourceParNom", std::string(sNom.begin(), sNom.end()));
    IObjetBase* pi = piTrouveSourceMosa(sNom);
    if (!pi) RemplitErreurVM(pclErreur, VMERR_SOURCE_INCONNUE, 0, 0);
    return pi;
}

}  // namespace kvhost
