#include "host/db/moteur/TextesTenusDB.h"

#include <atomic>
#include <cstring>
#include <functional>
#include <type_traits>
#include <utility>

#include "base/values/Any.h"
#include "base/values/AnyHolder.h"

namespace kvdb {

namespace {

// Characters of a block: 960 bytes, under the C library's large requests
// (1008 bytes and up, which make it merge its freed small blocks first); a
// text longer than a quarter of it keeps an allocation of its own.
constexpr size_t knCarsBloc = 240;
constexpr size_t knCarsTexteMax = knCarsBloc / 4;

const STAnyVTable* ptStandard() {
    static const STAnyVTable* const s_pt = AnyHolder_stInfo(ANYTYPE_KLPSTRW).pstTable;
    return s_pt;
}

// The value becomes an ordinary value of type 110 holding a copy of its
// text (flags unchanged).
void Detache(void* pHolder) {
    CAny* p = CAny::s_pDepuisHolder(pHolder);
    const wchar_t* psz = nullptr;
    std::memcpy(&psz, p->pbyGetValeur(), sizeof psz);
    std::memset(p->pbyGetValeur(), 0, sizeof psz);
    p->_SetTable(ptStandard());
    ptStandard()->SetValue(pHolder, psz);
}

// A slot that may change the value: the value made ordinary first, then the
// ordinary holder's own operation.
template <typename TPfn>
struct SAppel;
template <typename R, typename... A>
struct SAppel<R (*)(void*, A...)> {
    template <auto M>
    static R Detachant(void* pHolder, A... a) {
        Detache(pHolder);
        return (ptStandard()->*M)(pHolder, a...);
    }
};
template <auto M>
constexpr auto pfnDetachant() {
    using TPfn = std::remove_cv_t<std::remove_reference_t<decltype(std::declval<const STAnyVTable&>().*M)>>;
    return &SAppel<TPfn>::template Detachant<M>;
}

const STAnyVTable* ptTenu() {
    static const STAnyVTable s_t = [] {
        STAnyVTable t = *ptStandard();
        // The text is the blocks': nothing to free.
        t.Destructeur = [](void*) {};
        t.DestructeurSuppression = [](void*) {};
        t.nGetAdr = pfnDetachant<&STAnyVTable::nGetAdr>();
        t.nGetDataAdr = pfnDetachant<&STAnyVTable::nGetDataAdr>();
        t.SetValue = pfnDetachant<&STAnyVTable::SetValue>();
        t.SetValueN = pfnDetachant<&STAnyVTable::SetValueN>();
        t.nIncremente = pfnDetachant<&STAnyVTable::nIncremente>();
        t.nDecremente = pfnDetachant<&STAnyVTable::nDecremente>();
        t.SetValueFromANSI = pfnDetachant<&STAnyVTable::SetValueFromANSI>();
        t.SetValueFromANSIN = pfnDetachant<&STAnyVTable::SetValueFromANSIN>();
        t.SetValueFromUNICODE = pfnDetachant<&STAnyVTable::SetValueFromUNICODE>();
        t.SetValueFromUNICODEN = pfnDetachant<&STAnyVTable::SetValueFromUNICODEN>();
        t.SetValueFromANSI_CP = pfnDetachant<&STAnyVTable::SetValueFromANSI_CP>();
        t.SetValueFromANSI_CPN = pfnDetachant<&STAnyVTable::SetValueFromANSI_CPN>();
        t.SetValueFromUNICODE_CP = pfnDetachant<&STAnyVTable::SetValueFromUNICODE_CP>();
        t.SetValueFromUNICODE_CPN = pfnDetachant<&STAnyVTable::SetValueFromUNICODE_CPN>();
        t.SetValueOption = pfnDetachant<&STAnyVTable::SetValueOption>();
        t.__CreateStr = pfnDetachant<&STAnyVTable::__CreateStr>();
        t.__CreateStrN = pfnDetachant<&STAnyVTable::__CreateStrN>();
        t.__DeleteStr = pfnDetachant<&STAnyVTable::__DeleteStr>();
        return t;
    }();
    return &s_t;
}

struct SEcriture {
    CTextesTenusDB* pTextes = nullptr;
    CAny* pDebut = nullptr;
    CAny* pFin = nullptr;
};
thread_local SEcriture tl_ecriture;
// The scopes open in the process, whatever their thread: while there is
// none (a filter reading its records' values), a value is set without
// reading this thread's scope (a thread variable of a shared library is a
// call away).
std::atomic<int> g_nPortees{0};

}  // namespace

void CTextesTenusDB::clear() {
    m_tabBlocs.clear();
    m_nLibres = 0;
}

CTextesTenusDB::CPortee::CPortee(CTextesTenusDB& textes, CAny* pDebut, size_t n)
    : m_pAvant(tl_ecriture.pTextes), m_pDebutAvant(tl_ecriture.pDebut), m_pFinAvant(tl_ecriture.pFin) {
    tl_ecriture = {&textes, pDebut, pDebut + n};
    g_nPortees.fetch_add(1, std::memory_order_relaxed);
}

CTextesTenusDB::CPortee::~CPortee() {
    g_nPortees.fetch_sub(1, std::memory_order_relaxed);
    tl_ecriture = {m_pAvant, m_pDebutAvant, m_pFinAvant};
}

wchar_t* CTextesTenusDB::pPlace(size_t n) {
    if (m_nLibres < n) {
        m_tabBlocs.push_back(std::make_unique_for_overwrite<wchar_t[]>(knCarsBloc));
        m_nLibres = knCarsBloc;
    }
    wchar_t* p = m_tabBlocs.back().get() + (knCarsBloc - m_nLibres);
    m_nLibres -= n;
    return p;
}

bool CTextesTenusDB::s_bPose(CAny* pAny, const std::wstring& s) {
    if (g_nPortees.load(std::memory_order_relaxed) == 0) return false;
    const SEcriture& e = tl_ecriture;
    // The empty text takes no allocation anyway (a null pointer).
    // (std::less: pAny may lie in no array of the scope's.)
    const std::less<const CAny*> avant;
    if (!e.pTextes || avant(pAny, e.pDebut) || !avant(pAny, e.pFin) || s.empty() || s.size() >= knCarsTexteMax)
        return false;
    wchar_t* psz = e.pTextes->pPlace(s.size() + 1);
    std::memcpy(psz, s.c_str(), (s.size() + 1) * sizeof(wchar_t));
    // What it held goes, its flags with it, as SetPSTRX leaves them (a new
    // row's value is empty: its holder owns nothing).
    if (pAny->wGetType() != ANYTYPE_VIDE) *pAny = CAny();
    pAny->_SetTable(ptTenu());
    pAny->_SetTypeWord(ANYTYPE_KLPSTRW);
    std::memset(pAny->pbyGetValeur(), 0, CAny::TAILLE_VALEUR);
    std::memcpy(pAny->pbyGetValeur(), &psz, sizeof psz);
    return true;
}

bool CTextesTenusDB::s_bTenu(const CAny& a) { return a.pstGetTable() == ptTenu(); }

}  // namespace kvdb
