#include "gui/champ/PlanDeLaFenetre.h"

#include <algorithm>
#include <climits>
#include <cwchar>
#include <memory>

#include "base/abi/INiveauPile.h"
#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "base/text/STR.h"
#include "gui/composante/ErreursOBJ.h"

namespace {

// The standard form of names: case and accents folded, the form the
// buffer's reader gives a stored name (CKVBuffer::bReadString).
constexpr unsigned kSansCasseNiAccents = 3;

// Buckets of the name cache.
constexpr int kNbBucketCache = 43;

// The module's error for a parameter outside what an operation accepts
// (the value given).
constexpr unsigned kErreurParametre = 10042;

// The standard form of pszNom into an owned array (null for an empty name).
std::unique_ptr<wchar_t[]> pszFormeStandard(const wchar_t* pszNom) {
    const int n = pszNom ? static_cast<int>(std::wcslen(pszNom)) : 0;
    if (n == 0) return nullptr;
    int m = STR_nMapStringEx(kSansCasseNiAccents, static_cast<wchar_t*>(nullptr), 0, pszNom, n);
    if (m < 0) m = 0;
    std::unique_ptr<wchar_t[]> p(new wchar_t[static_cast<size_t>(m) + 1]);
    const int k = m ? std::clamp(STR_nMapStringEx(kSansCasseNiAccents, p.get(), m, pszNom, n), 0, m) : 0;
    p[static_cast<size_t>(k)] = 0;
    return p;
}

}  // namespace

// ---------------------------------------------------------------------------
// A plane's name

void CStringStandardPlan::Set(const wchar_t* pszNom) {
    wchar_t*& pszTableau = __rpszGetTableau();
    const int n = pszNom ? static_cast<int>(std::wcslen(pszNom)) : 0;
    if (n == 0) {
        STR_Delete(pszTableau);
        pszTableau = nullptr;
        __SetPointeurs(nullptr, nullptr);
        return;
    }
    std::unique_ptr<wchar_t[]> pStandard = pszFormeStandard(pszNom);
    const int m = static_cast<int>(std::wcslen(pStandard.get()));
    // One array: the standard form, its terminator, then the name (the
    // layout the buffer's reader builds).
    wchar_t* p = pszTableau;
    STR_xResize(&p, m + n + 2);
    std::wmemcpy(p, pStandard.get(), static_cast<size_t>(m) + 1);
    std::wmemcpy(p + m + 1, pszNom, static_cast<size_t>(n) + 1);
    __SetPointeurs(p, p + m + 1);
}

// ---------------------------------------------------------------------------
// The table of names

CPlanDeLaFenetre::CPlanDeLaFenetre() : m_tabNom(20), m_clCache(kNbBucketCache) {}

CPlanDeLaFenetre::~CPlanDeLaFenetre() {
    for (CPlan* pcl : m_tabPlanObjets) pcl->vRelease();
}

const wchar_t* CPlanDeLaFenetre::vpszgetNomPlan(int n) {
    if (n < 1 || n - 1 >= m_tabNom.nGetNbElement()) return L"";
    const CStringStandardPlan* p = m_tabNom[n - 1];
    return p ? p->pszGet() : L"";
}

void CPlanDeLaFenetre::vsetNomPlan(int n, const wchar_t* pszNom) {
    if (n < 1) return;
    if (n > NUM_PLAN_MAX) throw _CXErrorModule<1>(kErreurParametre, n);
    _VideCache();
    while (m_tabNom.nGetNbElement() < n) m_tabNom.xAjoute(nullptr);
    m_tabNom.Remplace(n - 1, new CStringStandardPlan(pszNom));
}

void CPlanDeLaFenetre::vSupprimeTout() {
    m_tabNom.SupprimeTout();
    _VideCache();
}

void CPlanDeLaFenetre::_VideCache() { m_clCache.SupprimeTout(); }

void CPlanDeLaFenetre::_ConstruitCache() {
    for (int i = 0; i < m_tabNom.nGetNbElement(); ++i) {
        const CStringStandardPlan* p = m_tabNom[i];
        if (!p || p->bEstVide()) continue;
        // The first plane of a name wins when two planes share it.
        const wchar_t* pszStandard = p->pszGetNomStandard();
        if (!m_clCache.bRechercheConst(pszStandard, nullptr, nullptr))
            m_clCache.Ajoute(pszStandard, reinterpret_cast<void*>(static_cast<intptr_t>(i + 1)));
    }
}

int CPlanDeLaFenetre::ngetNumPlanFromName(const wchar_t* pszNom) {
    if (m_tabNom.nGetNbElement() == 0) return -1;
    if (m_clCache.nGetNbElement() == 0) _ConstruitCache();
    std::unique_ptr<wchar_t[]> pStandard = pszFormeStandard(pszNom);
    if (!pStandard || !*pStandard.get()) return -1;
    void* pPlan = nullptr;
    if (!m_clCache.bRechercheConst(pStandard.get(), nullptr, &pPlan)) return -1;
    return static_cast<int>(reinterpret_cast<intptr_t>(pPlan));
}

CPlan* CPlanDeLaFenetre::pclGetObjetPlanFromName(const wchar_t* pszNom) {
    const int n = ngetNumPlanFromName(pszNom);
    return n < 0 ? nullptr : new CPlan(n);
}

CPlan* CPlanDeLaFenetre::pclGetPlanDuNom(const wchar_t* pszNom) {
    const int n = ngetNumPlanFromName(pszNom);
    if (n < 0) return nullptr;
    for (CPlan* pcl : m_tabPlanObjets)
        if (pcl->nGetPlan() == n) return pcl;
    auto* pcl = new CPlan(n);
    m_tabPlanObjets.push_back(pcl);
    return pcl;
}

void CPlanDeLaFenetre::serialise(CKVBuffer& clBuffer) const {
    clBuffer << static_cast<int32_t>(m_tabNom.nGetNbElement());
    for (int i = 0; i < m_tabNom.nGetNbElement(); ++i) {
        const CStringStandardPlan* p = m_tabNom[i];
        clBuffer.SetString(p ? p->pszGet() : L"");
    }
}

void CPlanDeLaFenetre::deserialise(CKVBuffer& clBuffer) {
    vSupprimeTout();
    int32_t n = 0;
    clBuffer >> n;
    if (n <= 0) return;
    // Every stored string takes at least one byte: a count the bytes left
    // cannot hold is a damaged record, not an array to allocate.
    const size_t nReste = clBuffer.nGetRemaining();
    if (static_cast<size_t>(n) > nReste) {
        clBuffer.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_FIN);
        throw _CXErrorModule<1>(OBJERR_TAILLE_BLOC, static_cast<int>(std::min<size_t>(nReste, INT_MAX)),
                                static_cast<unsigned>(n));
    }
    m_tabNom.SetPas(n < INT32_MAX ? n + 1 : n);
    for (int32_t i = 0; i < n; ++i) {
        std::unique_ptr<CStringStandardPlan> p(new CStringStandardPlan());
        clBuffer >> *p;
        m_tabNom.xAjoute(p.get());
        p.release();
    }
}

// ---------------------------------------------------------------------------
// The plane object

CPlan::~CPlan() = default;

void CPlan::vxGetPropIPile_Valeur(INiveauPile* piNiveau) {
    if (piNiveau) piNiveau->vEmpileEntier(m_nPlan);
}
