#include "sql/filter/Filter.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "base/abi/IDataAccess.h"
#include "base/abi/INQUtil.h"
#include "base/containers/HashTableBounce.h"
#include "base/strings/kldstr.h"
#include "base/text/STRLocale.h"
#include "base/values/Any.h"
#include "base/values/AnyCalc.h"
#include "sql/expressions/GetSqlFlags.h"
#include "sql/expressions/OpExpression.h"
#include "sql/erreurs/GestionErreur.h"
#include "sql/filter/Borne.h"
#include "sql/module/ErreurSQL.h"
#include "sql/filter/Condition.h"
#include "sql/filter/EvaluationDirecte.h"
#include "sql/filter/Interval.h"
#include "sql/filter/NQFilter.h"
#include "sql/filter/PreFilter.h"
#include "sql/filter/detail/NomsFiltre.h"
#include "sql/module/SQLFilterManager.h"
#include "sql/module/SQLManager.h"
#include "sql/requetes/CommandeSql.h"
#include "sql/requetes/TableHints.h"
#include "sql/types/ConversionTypes.h"
#include "base/abi/ITableDesc.h"
#include "sql/noeuds/OutilsNoeuds.h"
#include "sql/operandes/OpColonne.h"
#include "sql/operandes/OpLitteral.h"
#include "sql/expressions/CopieContexte.h"

using filter_detail::bMemeNom;

namespace {

// Whether a noted key name is the text psz (null: empty), character by
// character: a join's reset compares the same short name for each outer row.
bool bMemeTexte(const std::wstring& s, const wchar_t* psz) {
    if (!psz) return s.empty();
    size_t i = 0;
    for (; i < s.size(); ++i)
        if (s[i] != psz[i]) return false;
    return psz[i] == 0;
}

bool bVide(const wchar_t* psz) { return !psz || !*psz; }

// The prefilter's statement is a SELECT (or UNION) run with the execution
// flag under which a join on a NULL value is still read.
bool bJointureNullLue(const CPreFilter* pclPre) {
    ICommandeForOp* pi = pclPre ? pclPre->piGetRequete() : nullptr;
    if (!pi) return false;
    const int eType = pi->eGetType();
    if (eType != eREQUETE_SELECT && eType != eREQUETE_UNION) return false;
    auto* pclSelect = dynamic_cast<CRequeteSelect*>(pi);
    return pclSelect && (pclSelect->dwGetFlagsExecution() & CRequeteSelect::FLAGEXEC_SANS_REMPLISSAGE) != 0;
}

CInterval* pclInterval(ISQLInterval* pi) { return static_cast<CInterval*>(pi); }

// Language types read as truth values: boolean, unsigned and signed 32-bit
// integers.
bool bTypeEntierLogique(const CAny& cl) {
    const int n = cl.nGetTypeCode();
    return n == 1 || n == 4 || n == 8;
}

bool bValeurNonNulle(const CAny& cl) {
    int64_t ll = 0;
    cl.nGetINT_64(&ll);
    return ll != 0;
}

// Whether the value of a condition's expression lets the record through:
// a truth value not 0, NULL never. A full-text match answers a relevance
// (a real, any value in (0, 1] for a record that matches): it is read as a
// boolean first, not cut to an integer.
bool bConditionTenue(const COpExpression* pclExp, CAny& clValeur) {
    if (clValeur.bIsNull()) return false;
    if (pclExp->eGetOp() == OPRECHERCHETEXTE) {
        clValeur.__nCastTo(ANYTYPE_KLBOOL, nullptr, 1);
        return !clValeur.bIsNull() && bValeurNonNulle(clValeur);
    }
    return bTypeEntierLogique(clValeur) && bValeurNonNulle(clValeur);
}

// Both missing, or both present with the same inclusive flag and equal
// values.
bool bMemeBorne(const CAny* a, bool bInA, const CAny* b, bool bInB) {
    if (!a || !b) return !a && !b;
    if (bInA != bInB) return false;
    int n = 0;
    return nEgalite(*a, *b, &n, 0) == 0 && n != 0;
}

using PFNPREDICAT = int (*)(const CAny&, const CAny&, int*, uint32_t);
bool bPredicat(PFNPREDICAT pfn, const CAny& a, const CAny& b) {
    int n = 0;
    return pfn(a, b, &n, 0) == 0 && n != 0;
}

}  // namespace

// ---- The snapshot of a position ----

void CContextFilter::xSauveContexte(const CFilter* pclFiltre) {
    m_nPlage = const_cast<CFilter*>(pclFiltre)->nGetPlageEnCours();
    m_pclNQFilter = pclFiltre->m_pclNQFilter;
    if (m_pclNQFilter) m_pclNQFilter->AddRef();
    try {
        for (int i = 0; i < pclFiltre->m_tabInterval.nGetNbElement(); ++i) {
            CInterval* pcl = pclInterval(pclFiltre->m_tabInterval[i]);
            m_tabInterval.push_back(pcl);
            pcl->AddRef();
        }
    } catch (...) {
        __LibereTout();
        throw;
    }
}

void CContextFilter::xRestaureContexte(CFilter* pclFiltre) {
    pclFiltre->m_stSurPlace = {};
    pclFiltre->m_pclNQFilter = m_pclNQFilter;
    if (m_pclNQFilter) m_pclNQFilter->AddRef();
    try {
        for (CInterval* pcl : m_tabInterval) {
            pclFiltre->m_tabInterval.xAjoute(pcl);
            pcl->AddRef();
        }
    } catch (...) {
        __LibereTout();
        throw;
    }
}

void CContextFilter::vxCopyContext(CContext* pclContexte, CContextFilter* pclSource, CHashTableBounce* pclTable,
                                   ICopyContextInfo* piInfo, unsigned nOptions) {
    void* pCopie = nullptr;
    if (!pclTable->bGetElement(pclSource, &pCopie, nullptr)) pclTable->xAddElement(pclSource, this);
    m_nPlage = pclSource->m_nPlage;
    m_pclNQFilter = pclSource->m_pclNQFilter;
    if (m_pclNQFilter) m_pclNQFilter->AddRef();
    for (CInterval* pcl : pclSource->m_tabInterval) {
        ISQLInterval* piCopie = nullptr;
        if (!pcl->bGetInterfaceHashReference(&piCopie, pclTable, nOptions))
            piCopie = pcl->vxpclCopyContext(pclContexte, pclTable, piInfo, nOptions);
        if (!piCopie) continue;
        pclInterval(piCopie)->AddRef();
        m_tabInterval.push_back(pclInterval(piCopie));
    }
}

CContextFilter* CContextFilter::vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable,
                                                 ICopyContextInfo* piInfo, unsigned nOptions) {
    return pclRemplitCopie(new CContextFilter, pclContexte, this, pclTable, piInfo, nOptions);
}

void CContextFilter::__LibereTout() {
    if (m_pclNQFilter) m_pclNQFilter->dwRelease();
    m_pclNQFilter = nullptr;
    for (CInterval* pcl : m_tabInterval) pcl->dwRelease();
    m_tabInterval.clear();
}

// ---- Construction ----

CFilter::CFilter() = default;

CFilter::CFilter(ITableManager* piTableManager, CTableHints* pclHints)
    : m_pclTableHints(pclHints), m_piTableManager(piTableManager) {
    if (m_pclTableHints) m_pclTableHints->AddRef();
}

CFilter::CFilter(ITableManager* piTableManager, IDataAccess* piDataAccess)
    : m_piDataAccess(piDataAccess), m_piTableManager(piTableManager) {}

// The module's filter manager hands out record filters made here; the empty
// filter is the one over no table manager and no data access.
[[maybe_unused]] static const bool s_bFabriqueFiltre =
    (CSQLFilterManager::ms_pfnNouveauFiltre =
         [](ITableManager* piTableManager, IDataAccess* piDataAccess) {
             return static_cast<ISQLFilter*>(new CFilter(piTableManager, piDataAccess));
         },
     true);

CFilter::~CFilter() {
    __VideResteExact();
    if (m_dwId && CSQLManager::ms_piNQUtil) CSQLManager::ms_piNQUtil->vRendId(m_dwId);
    vnIgnoreCondition(nullptr);
    if (m_ptabCondition) {
        for (int i = 0; i < m_ptabCondition->nGetNbElement(); ++i) (*m_ptabCondition)[i]->dwRelease();
        delete m_ptabCondition;
    }
    if (m_pclNQFilter) m_pclNQFilter->dwRelease();
    __VideTabInterval();
    for (int n = 0; n < m_bagPosition.nGetTaille(); ++n)
        if (m_bagPosition.bUtilise(n)) m_bagPosition.Get(n)->dwRelease();
    __OublieInfoPlage();
    if (m_pclTableHints) m_pclTableHints->dwRelease();
}

// ---- Set-up ----

void CFilter::xInit(CTTableau<CConditionSimple*>* ptabCondition, IDataAccess* piDataAccess, int bEvaluationSeule,
                    CTString* pclClePreferee, CSearchOptimContext* pclContexte) {
    __ChangeParcours();
    m_ptabCondition = ptabCondition;
    m_pclSearchOptimContext = pclContexte;
    m_bEvaluationSeule = bEvaluationSeule;
    m_piDataAccess = piDataAccess;
    if (!m_ptabCondition) {
        if (m_pclTableHints) m_sCleParcours = m_pclTableHints->pszGetBestIndex();
        return;
    }
    if (m_bEvaluationSeule || m_ptabCondition->nGetNbElement() == 0) return;

    CConditionSimple* pclPremiere = (*m_ptabCondition)[0];
    if (!pclPremiere->pclGetPreFilter()) {
        if (auto* pclCond = dynamic_cast<CCondition*>(pclPremiere)) pclCond->xSetDataAccess(piDataAccess, 1, 1);
        pclPremiere->xCreationPreFilter(0, pclContexte, nullptr, m_pclTableHints);
    }
    CPreFilter* pclPre = pclPremiere->pclGetPreFilter();
    m_sCleParcours = L"";
    if (pclPre && pclPre->nGetNbPlage() <= 1) {
        if (pclPre->bCleCompTri())
            m_sCleParcours = pclPre->pszGetCleParcours();
        else if (pclClePreferee && !bVide(pclClePreferee->pszGet()) && pclPre->bIsGoodKey(pclClePreferee->pszGet()))
            m_sCleParcours = pclClePreferee->pszGet();
    }
    if (bVide(m_sCleParcours.pszGet())) {
        const wchar_t* psz = pclPre ? pclPre->pszGetCleParcours() : nullptr;
        if (bVide(psz) && m_piDataAccess) psz = m_piDataAccess->pszGetQueryParseKey();
        m_sCleParcours = psz;
    }
    m_nConditionParcours = 0;
    __xBuildTabInterval();
}

INQFilter* CFilter::piGetNQFilter() { return m_pclNQFilter; }

CNQFilter* CFilter::__pclNQActif() const {
    return m_pclNQFilter && m_pclNQFilter->bIsActif() ? m_pclNQFilter : nullptr;
}

// The engine filter's condition is the first plain condition of the array.
void CFilter::__SupprimeConditionSimple() {
    m_pclConditionExacte = nullptr;
    m_pclConditionPlage = nullptr;
    for (int i = 0; i < nGetNbCondition(); ++i) {
        CConditionSimple* pcl = pclGetCondition(i);
        if (pcl->bIsConditionSimple()) {
            m_ptabCondition->xSupprimeCompacte(i);
            pcl->dwRelease();
            return;
        }
    }
}

template <typename F>
void CFilter::__xInitNQ(F fnInit) {
    __SupprimeConditionSimple();
    if (m_pclNQFilter) m_pclNQFilter->dwRelease();
    m_pclNQFilter = new CNQFilter(m_piTableManager, m_piDataAccess);
    m_pclNQFilter->AddRef();
    // A failure leaves the new engine filter switched off, without
    // condition, and the intervals as they were.
    fnInit(m_pclNQFilter);
    if (CConditionSimple* pcl = m_pclNQFilter->pclGetConditionSimple()) {
        if (!m_ptabCondition) m_ptabCondition = new CTTableau<CConditionSimple*>;
        m_ptabCondition->xAjoute(pcl);
        pcl->AddRef();
    }
    __xModifParamFilter();
}

void CFilter::xInit(const CXYString<wchar_t>& sCondition, int nOption, const wchar_t* pszCle) {
    __xInitNQ([&](CNQFilter* pcl) { pcl->xInit(sCondition, nOption, pszCle); });
}

void CFilter::xInit(const wchar_t* pszCle, const CAny* pclMin, int bMinIn, const CAny* pclMax, int bMaxIn,
                    const CXYString<wchar_t>& sCondition, int nOption) {
    __xInitNQ([&](CNQFilter* pcl) { pcl->xInit(pszCle, pclMin, bMinIn, pclMax, bMaxIn, sCondition, nOption); });
}

void CFilter::xSetParseKey(const wchar_t* pszCle) {
    __ChangeParcours();
    m_sCleParcours = pszCle;
    m_bCleForcee = 1;
    xReset(0);
}

void CFilter::SwitchFilter(const wchar_t* pszCle, int bActif) {
    if (!m_pclNQFilter || !bMemeNom(pszCle, m_pclNQFilter->pszGetNomCle())) return;
    if (m_pclNQFilter->bIsActif() == (bActif != 0)) return;
    // Switching on again does not bring the condition back.
    __SupprimeConditionSimple();
    m_pclNQFilter->SetFiltreActif(bActif);
    __xModifParamFilter();
}

int CFilter::vnIgnoreCondition(IDataAccess* piDataAccess) {
    if (m_ptabCondition) {
        for (CConditionSimple* pcl : m_tabConditionIgnoree) m_ptabCondition->xAjoute(pcl);
        m_tabConditionIgnoree.clear();
    }
    if (!m_ptabCondition) return 0;
    if (piDataAccess) {
        for (int i = m_ptabCondition->nGetNbElement() - 1; i >= 0; --i) {
            CConditionSimple* pcl = (*m_ptabCondition)[i];
            if (pcl->piGetDataAccess() != piDataAccess) {
                m_tabConditionIgnoree.push_back(pcl);
                m_ptabCondition->xSupprimeCompacte(i);
            }
        }
    }
    return m_ptabCondition->nGetNbElement();
}

void CFilter::vRemplitTabItemDataRestant() {
    for (int i = 0; i < nGetNbCondition(); ++i) pclGetCondition(i)->xRemplitTabItemDataRestant();
}

bool CFilter::vbSequentialScan() {
    if (m_pclNQFilter) return false;
    for (int i = 0; i < nGetNbCondition(); ++i) {
        CPreFilter* pcl = pclGetCondition(i)->pclGetPreFilter();
        if (pcl && pcl->bParcoursSequentiel()) return true;
    }
    return false;
}

void CFilter::GetSQLCode(CXYString<wchar_t>* psSQL, IDataAccess* piDataAccess) {
    for (int i = 0; i < nGetNbCondition(); ++i) {
        CConditionSimple* pcl = pclGetCondition(i);
        COpExpression* pclExp = pcl->pclGetExpressionOrigine() ? pcl->pclGetExpressionOrigine() : pcl->pclGetExpression();
        if (!pclExp) continue;
        if (i) psSQL->nConcat(L" AND ");
        pclExp->vbGetSQL(psSQL, piDataAccess, CGetSqlFlags(0));
    }
}

bool CFilter::bConditionDansFiltre() { return !m_ptabCondition && !__pclNQActif(); }

uint32_t CFilter::dwGetIdFromObject() {
    if (!m_dwId && CSQLManager::ms_piNQUtil) m_dwId = CSQLManager::ms_piNQUtil->vdwGetIdFromObject(this, 6);
    return m_dwId;
}

// ---- Copies into another statement context ----

void CFilter::vxCopyContext(CContext* pclContexte, CFilter* pclSource, CHashTableBounce* pclTable,
                            ICopyContextInfo* piInfo, unsigned nOptions) {
    __ChangeParcours();
    void* pCopie = nullptr;
    if (!pclTable->bGetElement(static_cast<ISQLFilter*>(pclSource), &pCopie, nullptr))
        pclTable->xAddElement(static_cast<ISQLFilter*>(pclSource), static_cast<ISQLFilter*>(this));
    m_nConditionParcours = pclSource->m_nConditionParcours;
    m_sCleParcours = pclSource->m_sCleParcours;
    m_bEvaluationSeule = pclSource->m_bEvaluationSeule;
    m_bAucunEnreg = pclSource->m_bAucunEnreg;
    m_bCleForcee = pclSource->m_bCleForcee;
    m_piTableManager = pclSource->m_piTableManager;
    m_piDataAccess = nullptr;  // null should the copy throw
    m_piDataAccess = piCopieAccesNonCompte(pclSource->m_piDataAccess, pclTable, piInfo, nOptions);
    if (pclSource->m_ptabCondition) {
        if (!m_ptabCondition) m_ptabCondition = new CTTableau<CConditionSimple*>;
        CConditionSimple::xCopyArrayCConditionSimple(m_ptabCondition, *pclSource->m_ptabCondition, pclContexte,
                                                     pclTable, piInfo, nOptions, 1);
    }
    for (int i = 0; i < pclSource->m_tabInterval.nGetNbElement(); ++i) {
        CInterval* pclI = pclInterval(pclSource->m_tabInterval[i]);
        ISQLInterval* piCopie = nullptr;
        if (!pclI->bGetInterfaceHashReference(&piCopie, pclTable, nOptions))
            piCopie = pclI->vxpclCopyContext(pclContexte, pclTable, piInfo, nOptions);
        if (!piCopie) continue;
        pclInterval(piCopie)->AddRef();
        try {
            m_tabInterval.xAjoute(piCopie);
        } catch (...) {
            pclInterval(piCopie)->dwRelease();
            throw;
        }
    }
    if (pclSource->m_pclNQFilter) {
        m_pclNQFilter = pclSource->m_pclNQFilter;
        m_pclNQFilter->AddRef();
    }
}

CFilter* CFilter::vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                   unsigned nOptions) {
    return pclRemplitCopie(new CFilter, pclContexte, this, pclTable, piInfo, nOptions);
}

ISQLFilter* CFilter::vxpiCopyContext(CHashTableBounce* pclTable, ICopyContextInfo* piInfo, unsigned nOptions) {
    return vxpclCopyContext(nullptr, pclTable, piInfo, nOptions);
}

bool CFilter::bGetInterfaceHashReference(ISQLFilter** ppiCopie, CHashTableBounce* pclTable, unsigned) {
    return bCopieEnregistree(static_cast<ISQLFilter*>(this), ppiCopie, pclTable);
}
void CFilter::AddRefPositionCopyOfContext(CContext* pclContexte, CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                          ISQLFilter* piAutre, int nPosition) {
    if (nPosition < 0) return;
    if (m_bagPosition.bUtilise(nPosition)) {
        m_bagPosition.Get(nPosition)->AddRef();
        return;
    }
    auto* pclAutre = static_cast<CFilter*>(piAutre);
    if (!pclAutre || !pclAutre->m_bagPosition.bUtilise(nPosition)) return;
    CContextFilter* pclCopie =
        pclAutre->m_bagPosition.Get(nPosition)->vxpclCopyContext(pclContexte, pclTable, piInfo, 31);
    if (!pclCopie) return;
    pclCopie->AddRef();
    if (!m_bagPosition.bAjouteA(nPosition, pclCopie)) {
        pclCopie->dwRelease();
        throw std::bad_alloc();
    }
}

// ---- Building the intervals ----

CPreFilter* CFilter::__pclPreFilterParcours() const {
    if (m_nConditionParcours < 0 || m_nConditionParcours >= nGetNbCondition()) return nullptr;
    return pclGetCondition(m_nConditionParcours)->pclGetPreFilter();
}

CPreFilter* CFilter::__pclPreFilterMultiPlage() const {
    for (int i = 0; i < nGetNbCondition(); ++i) {
        CPreFilter* pcl = pclGetCondition(i)->pclGetPreFilter();
        if (pcl && pcl->nGetNbPlage() > 1) return pcl;
    }
    return nullptr;
}

void CFilter::__VideTabInterval() {
    __ChangeParcours();
    m_bIntervallesLus = 0;
    m_bValeurExacteSure = 0;
    m_stSurPlace = {};
    for (int i = 0; i < m_tabInterval.nGetNbElement(); ++i) pclInterval(m_tabInterval[i])->dwRelease();
    m_tabInterval.Supprime(0, m_tabInterval.nGetNbElement());
}

void CFilter::__VerifConditionInverseDansFiltre() {
    for (int i = 0; i < nGetNbCondition(); ++i) {
        CConditionSimple* pcl = pclGetCondition(i);
        CPreFilter* pclPre = pcl->pclGetPreFilter();
        m_bAucunEnreg = pclPre && pclPre->bHasConditionInverse();
        if (m_bAucunEnreg) return;
        // A constant false condition (the literal 0) selects nothing.
        COpExpression* pclExp = pcl->pclGetExpression();
        if (pclExp && pclExp->eGetOp() == OPLIT) {
            CAny* pclVal = pclExp->pclGetValeur();
            if (pclVal && !pclVal->bIsNull() && bTypeEntierLogique(*pclVal) && !bValeurNonNulle(*pclVal)) {
                m_bAucunEnreg = 1;
                return;
            }
        }
    }
}

void CFilter::__VerifConditionJointureInverse() {
    if (!m_bEvaluationSeule) m_bAucunEnreg = 0;
    for (int j = 0; j < nGetNbCondition(); ++j) {
        CConditionSimple* pclJointure = pclGetCondition(j);
        if (!pclJointure->vbIsJointure()) continue;
        for (int i = 0; i < nGetNbCondition(); ++i) {
            CConditionSimple* pcl = pclGetCondition(i);
            if (i == j || pcl->bIsConditionSimple()) continue;
            m_bAucunEnreg = pcl->bConditionJointureInverse(pclJointure);
            if (m_bAucunEnreg) return;
        }
    }
}

void CFilter::__xAjouteIntervalleBorne(CBorne* pclBorne) {
    auto* pcl = new CInterval;
    pcl->AddRef();
    try {
        __xRemplitIntervalleBorne(pclBorne, pcl);
        m_tabInterval.xAjoute(pcl);
    } catch (...) {
        pcl->dwRelease();
        throw;
    }
}

namespace {

// Hands an interval the key forms of its two ends (null: an open end), in
// the browse key's order, and marks the bound's forms as used.
void PoseFormes(CBorne* pclBorne, CInterval* pcl, bool bDesc, CAny* pclInf, bool bInfIn, CAny* pclSup, bool bSupIn) {
    if (bDesc) {
        pcl->EchangeValMin(pclSup, bSupIn);
        pcl->EchangeValMax(pclInf, bInfIn);
    } else {
        pcl->EchangeValMin(pclInf, bInfIn);
        pcl->EchangeValMax(pclSup, bSupIn);
    }
    pcl->SetActif(1);
    pclBorne->SetFlag(CBorne::FLAG_VALINF_PREPAREE, false);
    pclBorne->SetFlag(CBorne::FLAG_VALSUP_PREPAREE, false);
}

}  // namespace

void CFilter::__xRemplitIntervalleBorne(CBorne* pclBorne, CInterval* pcl, CAny* pclValInfLue, bool bSurPlace,
                                        bool bSensConnu) {
    const bool bInfIn = pclBorne->eGetOpInf() != OPSUPERIEUR, bSupIn = pclBorne->eGetOpSup() != OPINFERIEUR;
    // Intervals run in the browse key's order: along a descending key the
    // bound's high value comes first (its key forms run against the values).
    const wchar_t* pszCle = m_sCleParcours.pszGet();
    if (!bSensConnu && (m_piAccesSensCle != m_piDataAccess || !m_piDataAccess || !bMemeTexte(m_sCleSens, pszCle))) {
        m_bCleSensDescendante = CNQFilter::s_bCleDescendante(m_piDataAccess, pszCle);
        m_piAccesSensCle = m_piDataAccess;
        m_sCleSens = pszCle ? pszCle : L"";
    }
    const bool bDesc = m_bCleSensDescendante;
    // A join's interval rebuilt for the next outer row: the forms are
    // written over the ones it holds, in their storage (no value made and
    // freed for each row). An end that lost its value goes.
    CAny* pclCibleInf = bDesc ? pcl->pclGetValMax() : pcl->pclGetValMin();
    CAny* pclCibleSup = bDesc ? pcl->pclGetValMin() : pcl->pclGetValMax();
    if (bSurPlace && pclCibleInf && pclCibleSup && pclCibleInf != pclCibleSup &&
        pclCibleInf->nGetTypeCode() == ANYTYPE_KLBIN && pclCibleSup->nGetTypeCode() == ANYTYPE_KLBIN) {
        bool bInf = false, bSup = false;
        pclBorne->ConvertBorne(m_piDataAccess, pclCibleInf, pclCibleSup, 0, &bInf, &bSup, pclValInfLue);
        if (bInf && bSup) {
            if (bDesc) pcl->SetInclus(bSupIn, bInfIn);
            else pcl->SetInclus(bInfIn, bSupIn);
            pcl->SetActif(1);
            pclBorne->SetFlag(CBorne::FLAG_VALINF_PREPAREE, false);
            pclBorne->SetFlag(CBorne::FLAG_VALSUP_PREPAREE, false);
            return;
        }
        CAny clInf, clSup;
        if (bInf) clInf.swap(*pclCibleInf);
        if (bSup) clSup.swap(*pclCibleSup);
        PoseFormes(pclBorne, pcl, bDesc, bInf ? &clInf : nullptr, bInfIn, bSup ? &clSup : nullptr, bSupIn);
        return;
    }
    CAny clInf, clSup;
    // Whether each end has a value, as the conversion read it (a join's
    // outer value is read from its record once).
    bool bInf = false, bSup = false;
    pclBorne->ConvertBorne(m_piDataAccess, &clInf, &clSup, 0, &bInf, &bSup, pclValInfLue);
    // The forms are this call's own: the interval takes them as they are.
    PoseFormes(pclBorne, pcl, bDesc, bInf ? &clInf : nullptr, bInfIn, bSup ? &clSup : nullptr, bSupIn);
}

namespace {

bool bEntierExactFiltre(const CAny* pcl, int64_t* pll);

// The interval holds the one integer pclValeur, both ends included.
bool bIntervalleValeurFiltre(CInterval* pclI, const CAny* pclValeur) {
    int64_t llMin = 0, llMax = 0, ll = 0;
    return pclI->bIsMinIn() && pclI->bIsMaxIn() && bEntierExactFiltre(pclI->pclGetValMin(), &llMin) &&
           bEntierExactFiltre(pclI->pclGetValMax(), &llMax) && bEntierExactFiltre(pclValeur, &ll) && llMin == ll &&
           llMax == ll;
}

}  // namespace

void CFilter::__xBuildTabInterval() {
    __ChangeParcours();
    m_pclConditionExacte = nullptr;
    m_pclConditionPlage = nullptr;
    CNQFilter* pclNQ = __pclNQActif();
    if (nGetNbCondition() > 0) {
        __VerifConditionInverseDansFiltre();
        if (m_bAucunEnreg) return;
    }
    if (pclNQ && !m_bCleForcee) m_sCleParcours = pclNQ->pszGetNomCle();
    CPreFilter* pclPre = __pclPreFilterParcours();
    if (!pclPre) {
        if (bVide(m_sCleParcours.pszGet()) && m_piDataAccess) m_sCleParcours = m_piDataAccess->pszGetQueryParseKey();
        __xAjouteNQFiltreDansTabInterval();
        return;
    }
    const wchar_t* pszCle = m_sCleParcours.pszGet();
    if (CInterval* pclComp = pclPre->xpclGetIntervalCleComp(m_piDataAccess, pszCle)) {
        try {
            m_tabInterval.xAjoute(pclComp);
        } catch (...) {
            pclComp->dwRelease();
            throw;
        }
        if (!bVide(pszCle)) pclPre->TriePlage(pszCle);
        // A join on a key of one item read as a fixed key: exact when the
        // interval is that one value.
        if (pclPre->nGetNbBorne() == 1) {
            CBorne* pclBorne = pclPre->pclGetBorne(0);
            if (pclBorne->bFlag(CBorne::FLAG_JOINTURE) && bMemeNom(pclBorne->pszGetNomColonne(), pszCle) &&
                bIntervalleValeurFiltre(pclComp, pclBorne->pclGetValInf()))
                __NoteConditionExacte(pclPre, pclBorne);
        }
    } else {
        pclPre->TriePlage(pszCle);
        int nDebut = 0, nFin = pclPre->nGetNbBorne();
        const int r = pclPre->nGetPlageCourante();
        if (pclPre->nGetNbPlage() > 0 && r >= 0 && r < pclPre->nGetNbPlage()) {
            nDebut = pclPre->nGetDebutPlage(r);
            nFin = pclPre->nGetFinPlage(r);
        }
        for (int i = nDebut; i < nFin; ++i) {
            CBorne* pclBorne = pclPre->pclGetBorne(i);
            if (!bMemeNom(pclBorne->pszGetNomColonne(), pszCle)) continue;
            const bool bJointure = pclBorne->bFlag(CBorne::FLAG_JOINTURE);
            if (bJointure) {
                __VideTabInterval();
                // Joining on a NULL value matches nothing, unless the SELECT
                // is run with the flag that reads such joins.
                if (pclBorne->pclGetColonne() && pclBorne->eGetOpInf() == OPEGAL && !bJointureNullLue(pclPre)) {
                    CAny* pclVal = pclBorne->pclGetExpInf() ? pclBorne->pclGetExpInf()->pclGetValeur() : nullptr;
                    if (pclVal && pclVal->bIsNull()) {
                        m_bAucunEnreg = 1;
                        return;
                    }
                }
                CBorne::PrepareBorneAvecEspace(pclBorne);
            }
            __xAjouteIntervalleBorne(pclBorne);
            if (bJointure) {
                __NoteConditionExacte(pclPre, pclBorne);
                if (!pclNQ && m_tabInterval.nGetNbElement() == 1) {
                    STJointureSurPlace& s = m_stSurPlace;
                    s.pclPre = pclPre;
                    s.pclBorne = pclBorne;
                    s.pclColonneBorne = nullptr;
                    s.pclInterval = pclInterval(m_tabInterval[0]);
                    s.nBorne = i;
                    s.nConditionParcours = m_nConditionParcours;
                    s.sCle = pszCle ? pszCle : L"";
                    s.bExacte = m_pclConditionExacte != nullptr;
                    s.bNullLue = bJointureNullLue(pclPre);
                    s.dwVersion = 0;
                }
                break;
            }
        }
        // One constant integer on the key, the range's only bound: the
        // interval read is exactly the records that meet it, as for a join
        // bound (a record read by its unique key is not compared again).
        if (!m_pclConditionExacte && !pclNQ && pclPre->nGetNbBorne() == 1 && m_tabInterval.nGetNbElement() == 1) {
            CBorne* pclBorne = pclPre->pclGetBorne(0);
            if (pclBorne->bFlag(CBorne::FLAG_CONSTANTE) && pclBorne->eGetOpInf() == OPEGAL &&
                pclBorne->eGetOpSup() == OPEGAL && bMemeNom(pclBorne->pszGetNomColonne(), pszCle))
                __NoteConditionExacte(pclPre, pclBorne);
            else if (pclBorne->bFlag(CBorne::FLAG_CONSTANTE) && !pclBorne->bFlag(CBorne::FLAG_JOINTURE) &&
                     bMemeNom(pclBorne->pszGetNomColonne(), pszCle)) {
                __NoteIntervalleExact(pclPre, pclBorne, pclInterval(m_tabInterval[0]));
                if (!m_pclConditionExacte) __NotePlageTexte(pclPre, pclBorne, pclInterval(m_tabInterval[0]));
            }
        }
    }
    __VerifConditionJointureInverse();
    if (m_bAucunEnreg) {
        m_stSurPlace = {};
        return;
    }
    __xAjouteNQFiltreDansTabInterval();
}

bool CFilter::__xbRebatJointureRapide() {
    const STJointureSurPlace& s = m_stSurPlace;
    // What xReset does before the in-place update, known to change nothing:
    // no range noted, the one condition's selector left as it is by a
    // join's reset, and the same key chosen (the selector's counts are not
    // taken again, so its key name is the one noted).
    if (!s.bRapide || !m_tabInfoPlage.empty() || nGetNbCondition() != 1) return false;
    CConditionSimple* pclCondition = pclGetCondition(0);
    CPreFilter* pclPre = s.pclPre;
    if (pclCondition->pclGetPreFilter() != pclPre || pclCondition->pclGetExpression() != s.pclExpression) return false;
    // Nothing moved since the last update in place (the same version):
    // the selector's checks below still hold.
    const bool bTenu = s.dwVersion != 0 && s.dwVersion == m_dwVersionParcours;
    if (!bTenu) {
        if (!pclPre->bResetJointureNeutre() || pclPre->bHasConditionInverse()) return false;
        if (!m_bCleForcee && pclPre->llGetNbEnr() >= 0 && pclPre->pszGetCleParcours() != s.pszCandidat) return false;
    }
    return __xbRebatJointureSurPlace(true, bTenu);
}

bool CFilter::__xbRebatJointureSurPlace(bool bRapide, bool bTenu) {
    const STJointureSurPlace& s = m_stSurPlace;
    if (!s.pclInterval || m_bAucunEnreg || __pclNQActif() || m_nConditionParcours != s.nConditionParcours) return false;
    // The interval is the filter's alone: no saved position holds it.
    if (m_tabInterval.nGetNbElement() != 1 || m_tabInterval[0] != static_cast<ISQLInterval*>(s.pclInterval) ||
        s.pclInterval->dwGetRefCount() != 1)
        return false;
    const wchar_t* pszCle = m_sCleParcours.pszGet();
    CPreFilter* pclPre = s.pclPre;
    // The same bound of the one range the last build read, which the
    // build would take again: no composite-key interval for the key (the
    // same key and selector as at the last update while the version holds).
    if (!bTenu) {
        if (!bMemeTexte(s.sCle, pszCle)) return false;
        pclPre = __pclPreFilterParcours();
        if (pclPre != s.pclPre || pclPre->nGetNbPlage() > 1 || s.nBorne >= pclPre->nGetNbBorne() ||
            pclPre->pclGetBorne(s.nBorne) != s.pclBorne || pclPre->pclConditionCleComp(pszCle))
            return false;
    }
    // The fast path checked the one condition's selector (its expression
    // is no literal: the update that armed it saw it).
    if (!bRapide && nGetNbCondition() > 0) {
        __VerifConditionInverseDansFiltre();
        if (m_bAucunEnreg) return false;
    }
    CBorne* pclBorne = s.pclBorne;
    // The outer value, read once for this row (or as the engine handed it
    // over with the reset, when the bound reads that item): the NULL test,
    // the key form and the exact condition's value.
    COpExpression* pclExpInf = pclBorne->pclGetExpInf();
    if (!s.pclColonneBorne && pclExpInf && pclExpInf->eGetOp() == OPCOL)
        m_stSurPlace.pclColonneBorne = dynamic_cast<COpColonne*>(pclExpInf);
    // The handed value is the column's when the column reads that item
    // bound in this run, whole (no array element).
    CAny* pclLue = nullptr;
    if (m_pclValeurDonnee && pclExpInf && pclExpInf == s.pclColonneBorne &&
        s.pclColonneBorne->piGetItemData() == m_piRubriqueDonnee && s.pclColonneBorne->nGetIndiceLecture() == -1)
        pclLue = const_cast<CAny*>(m_pclValeurDonnee);  // read only: conversions take it as const
    else if (pclExpInf)
        pclLue = pclExpInf->pclGetValeur();
    // A NULL outer value: the whole build decides.
    if (pclBorne->pclGetColonne() && pclBorne->eGetOpInf() == OPEGAL && !s.bNullLue && pclLue && pclLue->bIsNull())
        return false;
    // From here on as the build does for this bound, on the same interval.
    m_pclConditionExacte = nullptr;
    m_pclConditionPlage = nullptr;
    m_bIntervallesLus = 0;
    m_bValeurExacteSure = 0;
    // The spaces a value takes follow the two columns' types: a bound
    // they gave none keeps giving none.
    if (bRapide) {
        pclBorne->SetFlag(CBorne::FLAG_VALINF_PREPAREE | CBorne::FLAG_VALSUP_PREPAREE, false);
    } else {
        CBorne::PrepareBorneAvecEspace(pclBorne);
    }
    const bool bPreparee =
        pclBorne->bFlag(CBorne::FLAG_VALINF_PREPAREE) || pclBorne->bFlag(CBorne::FLAG_VALSUP_PREPAREE);
    // A prepared value (a text given its spaces) is the node's new one.
    if (pclBorne->bFlag(CBorne::FLAG_VALINF_PREPAREE)) pclLue = nullptr;
    try {
        __xRemplitIntervalleBorne(pclBorne, s.pclInterval, pclLue, true, bTenu);
    } catch (...) {
        // As the build leaves it when the bound has no key form: no interval.
        __VideTabInterval();
        throw;
    }
    int64_t ll = 0;
    if (s.bExacte && bEntierExactFiltre(pclLue ? pclLue : pclBorne->pclGetValInf(), &ll)) {
        // Only the other table's value changed: the rest of what was noted
        // (the condition, its operand, its other conjuncts) still holds.
        m_pclConditionExacte = pclGetCondition(m_nConditionParcours);
        m_llValeurExacte = ll;
        m_bValeurExacteSure = pclLue && pclLue == m_pclValeurDonnee && m_pclValeurExacte == pclExpInf;
    } else {
        __NoteConditionExacte(pclPre, pclBorne);
        m_stSurPlace.bExacte = m_pclConditionExacte != nullptr;
    }
    // One condition: no other condition to contradict the join's, and
    // nothing selected none (checked above).
    if (!bRapide) __VerifConditionJointureInverse();
    if (m_bAucunEnreg) {
        m_stSurPlace = {};
        return true;
    }
    if (!bRapide) {
        // The next resets may take the fast path when what this one did
        // before the update changes nothing: one condition, whose selector
        // a join's reset leaves as it is, whose expression is no literal,
        // the browse condition being that one; a bound on a column's value
        // that took no spaces.
        STJointureSurPlace& r = m_stSurPlace;
        CConditionSimple* pclCondition = nGetNbCondition() == 1 ? pclGetCondition(0) : nullptr;
        COpExpression* pclExp = pclCondition ? pclCondition->pclGetExpression() : nullptr;
        COpExpression* pclValeur = pclBorne->pclGetExpInf();
        r.bRapide = pclCondition && pclCondition->pclGetPreFilter() == pclPre && m_nConditionParcours == 0 &&
                    pclExp && pclExp->eGetOp() != OPLIT && pclPre->bResetJointureNeutre() && !bPreparee &&
                    pclValeur && pclValeur->eGetOp() == OPCOL && pclBorne->pclGetExpSup() == pclValeur;
        r.pszCandidat = pclPre->llGetNbEnr() >= 0 ? pclPre->pszGetCleParcours() : nullptr;
        r.pclExpression = pclExp;
    }
    m_stSurPlace.dwVersion = m_dwVersionParcours;
    return true;
}

void CFilter::__xAjouteNQFiltreDansTabInterval() {
    CNQFilter* pclNQ = __pclNQActif();
    if (!pclNQ) return;
    if (m_bCleForcee && !bMemeNom(pclNQ->pszGetNomCle(), m_sCleParcours.pszGet())) return;
    const bool bDesc = pclNQ->bDescendantKey();
    const CAny* pclMin = bDesc ? pclNQ->pclGetValMax() : pclNQ->pclGetValMin();
    const bool bMinIn = bDesc ? pclNQ->bIsMaxIn() : pclNQ->bIsMinIn();
    const CAny* pclMax = bDesc ? pclNQ->pclGetValMin() : pclNQ->pclGetValMax();
    const bool bMaxIn = bDesc ? pclNQ->bIsMinIn() : pclNQ->bIsMaxIn();
    if (m_tabInterval.nGetNbElement() == 0) {
        auto* pcl = new CInterval;
        pcl->AddRef();
        try {
            pcl->SetValMin(pclMin, bMinIn);
            pcl->SetValMax(pclMax, bMaxIn);
            pcl->SetActif(1);
            m_tabInterval.xAjoute(pcl);
        } catch (...) {
            pcl->dwRelease();
            throw;
        }
        return;
    }
    for (int i = 0; i < m_tabInterval.nGetNbElement();) {
        CInterval* pcl = pclInterval(m_tabInterval[i]);
        if (__bFusionInterval(pcl, pclMin, bMinIn, pclMax, bMaxIn, bDesc)) {
            m_tabInterval.xSupprimeCompacte(i);
            pcl->dwRelease();
        } else {
            ++i;
        }
    }
    m_bAucunEnreg = m_tabInterval.nGetNbElement() == 0;
}

namespace {

// a < b, for a composite key on the binary forms cut to the shorter useful
// length.
int nCompareBorne(const CAny& a, const CAny& b, bool bComposee) {
    int nSigne = 0;
    if (!bComposee) {
        nCompare(a, b, &nSigne, 0);
        return nSigne;
    }
    TAILLEANY na = 0, nb = 0;
    a.nGetUtilDataSize(&na);
    b.nGetUtilDataSize(&nb);
    const TAILLEANY n = std::min(na, nb);
    const void* pa = nullptr;
    const void* pb = nullptr;
    a.nGetDataAdr(&pa);
    b.nGetDataAdr(&pb);
    const int nCmp = n > 0 && pa && pb ? std::memcmp(pa, pb, static_cast<size_t>(n)) : 0;
    return nCmp < 0 ? -1 : nCmp > 0 ? 1 : 0;
}

}  // namespace

// I becomes the intersection of I and E; true when it is empty. Both run in
// the browse key's order: key forms (binary values) compare as they are,
// other values along a descending key compare the other way round.
bool CFilter::__bFusionInterval(CInterval* pclI, const CAny* pclMinE, bool bMinInE, const CAny* pclMaxE,
                                bool bMaxInE, bool bDescendant) {
    bool bComposee = false;
    if (m_piDataAccess) {
        if (ITableDesc* piDesc = m_piDataAccess->piGetTableDesc()) {
            if (IItem* piCle = piDesc->piGetItem(m_sCleParcours.pszGet())) bComposee = piCle->bComposee();
            piDesc->vRelease();
        }
    }
    const auto nCompareCle = [bComposee, bDescendant](const CAny& a, const CAny& b) {
        const int n = nCompareBorne(a, b, bComposee);
        const bool bFormes = bComposee || (a.nGetTypeCode() == 28 && b.nGetTypeCode() == 28);
        return bDescendant && !bFormes ? -n : n;
    };
    // Lower side: the larger value; on equal values an exclusive bound wins.
    const CAny* pclMinI = pclI->pclGetValMin();
    if (pclMinI && (!pclMinE || nCompareCle(*pclMinI, *pclMinE) >= 0)) {
        if (pclMinE && nCompareCle(*pclMinI, *pclMinE) == 0 && pclI->bIsMinIn()) {
            CAny cl(*pclMinI);
            pclI->SetValMin(&cl, bMinInE);
        }
    } else if (!pclMinI && !pclMinE) {
        if (pclI->bIsMinIn()) pclI->SetValMin(nullptr, bMinInE);
    } else {
        pclI->SetValMin(pclMinE, bMinInE);
    }
    // Upper side: the smaller value, likewise.
    const CAny* pclMaxI = pclI->pclGetValMax();
    if (pclMaxI && (!pclMaxE || nCompareCle(*pclMaxI, *pclMaxE) <= 0)) {
        if (pclMaxE && nCompareCle(*pclMaxI, *pclMaxE) == 0 && pclI->bIsMaxIn()) {
            CAny cl(*pclMaxI);
            pclI->SetValMax(&cl, bMaxInE);
        }
    } else if (!pclMaxI && !pclMaxE) {
        if (pclI->bIsMaxIn()) pclI->SetValMax(nullptr, bMaxInE);
    } else {
        pclI->SetValMax(pclMaxE, bMaxInE);
    }
    pclMinI = pclI->pclGetValMin();
    pclMaxI = pclI->pclGetValMax();
    if (!pclMinI || !pclMaxI) return false;
    const int n = nCompareCle(*pclMinI, *pclMaxI);
    if (n == 0) return !(pclI->bIsMinIn() && pclI->bIsMaxIn());
    return n > 0;
}

bool CFilter::__bChercheCleParcours() {
    int64_t llMin = -1;
    const wchar_t* pszCandidat = nullptr;
    for (int i = 0; i < nGetNbCondition(); ++i) {
        CPreFilter* pcl = pclGetCondition(i)->pclGetPreFilter();
        if (!pcl) continue;
        const int64_t ll = pcl->llGetNbEnr();
        if (ll < 0 || (llMin >= 0 && ll >= llMin)) continue;
        llMin = ll;
        m_nConditionParcours = i;
        pszCandidat = pcl->pszGetCleParcours();
    }
    if (bVide(pszCandidat)) return false;
    // The same name as it is (a join's reset for each outer row keeps its
    // key): no need of the locale's comparison.
    const wchar_t* pszActuelle = m_sCleParcours.pszGet();
    if (pszActuelle && (pszActuelle == pszCandidat || ::wcscmp(pszActuelle, pszCandidat) == 0)) return false;
    if (CXYString<wchar_t>::__s_nCompareSouple(pszCandidat, -1, m_sCleParcours.pszGet(), -1,
                                               CXYString<wchar_t>::COMPARAISON_ENTIERE) == 0)
        return false;
    __ChangeParcours();
    m_sCleParcours = pszCandidat;
    return true;
}

void CFilter::__xModifParamFilter() {
    if (!m_bCleForcee) __bChercheCleParcours();
    __VideTabInterval();
    __xBuildTabInterval();
}

// ---- Ranges ----

int CFilter::nGetNbPlage() {
    CPreFilter* pcl = __pclPreFilterMultiPlage();
    return pcl ? std::max(1, pcl->nGetNbPlage()) : 1;
}

int CFilter::nGetPlageEnCours() {
    CPreFilter* pcl = __pclPreFilterMultiPlage();
    return pcl ? pcl->nGetPlageCourante() : 0;
}

bool CFilter::bPlageVide() {
    CPreFilter* pcl = __pclPreFilterMultiPlage();
    return pcl && pcl->bRequeteUnion();
}

bool CFilter::__bPlageEnCoursEquivalente() const {
    CPreFilter* pclPre = __pclPreFilterMultiPlage();
    const int nPlage = pclPre ? pclPre->nGetPlageCourante() : 0;
    for (const STInfoPlageRef* p : m_tabInfoPlage)
        if (p->nPlage == nPlage) return false;
    for (const STInfoPlageRef* p : m_tabInfoPlage) {
        if (!bMemeNom(p->sCleParcours.pszGet(), m_sCleParcours.pszGet())) continue;
        if (static_cast<int>(p->tabInterval.size()) != m_tabInterval.nGetNbElement()) continue;
        bool bEgal = true;
        for (int i = 0; bEgal && i < m_tabInterval.nGetNbElement(); ++i) {
            CInterval* a = p->tabInterval[static_cast<size_t>(i)];
            CInterval* b = pclInterval(m_tabInterval[i]);
            bEgal = bMemeBorne(a->pclGetValMin(), a->bIsMinIn(), b->pclGetValMin(), b->bIsMinIn()) &&
                    bMemeBorne(a->pclGetValMax(), a->bIsMaxIn(), b->pclGetValMax(), b->bIsMaxIn());
        }
        if (bEgal) return true;
    }
    return false;
}

void CFilter::__AjouteInfoPlageEnCours() {
    CPreFilter* pclPre = __pclPreFilterMultiPlage();
    const int nPlage = pclPre ? pclPre->nGetPlageCourante() : 0;
    for (const STInfoPlageRef* p : m_tabInfoPlage)
        if (p->nPlage == nPlage) return;
    auto* p = new STInfoPlageRef;
    p->nPlage = nPlage;
    p->sCleParcours = m_sCleParcours;
    for (int i = 0; i < m_tabInterval.nGetNbElement(); ++i) {
        CInterval* pcl = pclInterval(m_tabInterval[i]);
        pcl->AddRef();
        p->tabInterval.push_back(pcl);
    }
    m_tabInfoPlage.push_back(p);
}

void CFilter::__OublieInfoPlage() {
    for (STInfoPlageRef* p : m_tabInfoPlage) {
        for (CInterval* pcl : p->tabInterval) pcl->dwRelease();
        delete p;
    }
    m_tabInfoPlage.clear();
}

// Places the pre-filter on its first or last range; a range equivalent to one
// already read is passed over by stepping on with `pfnPasse`.
void CFilter::__xPlageExtreme(void (CPreFilter::*pfnPlace)(IDataAccess*, const wchar_t*),
                              bool (CFilter::*pfnPasse)()) {
    CPreFilter* pcl = __pclPreFilterMultiPlage();
    if (!pcl) return;
    (pcl->*pfnPlace)(m_piDataAccess, m_sCleParcours.pszGet());
    __xModifParamFilter();
    // A range that can hold no record (a join on a NULL outer value) leaves
    // the others to read: an OR's other branches may still match.
    if (m_bAucunEnreg || __bPlageEnCoursEquivalente())
        (this->*pfnPasse)();
    else
        __AjouteInfoPlageEnCours();
}

// Steps the pre-filter until it reaches a range not equivalent to one already read.
bool CFilter::__xbPassePlage(bool (CPreFilter::*pfnPasse)(IDataAccess*, const wchar_t*)) {
    CPreFilter* pcl = __pclPreFilterMultiPlage();
    if (!pcl) return false;
    for (;;) {
        if (!(pcl->*pfnPasse)(m_piDataAccess, m_sCleParcours.pszGet())) return false;
        __xModifParamFilter();
        if (!m_bAucunEnreg && !__bPlageEnCoursEquivalente()) {
            __AjouteInfoPlageEnCours();
            return true;
        }
    }
}

void CFilter::xPremierePlage() { __xPlageExtreme(&CPreFilter::xPremierePlage, &CFilter::xbPlageSuivante); }

void CFilter::xDernierePlage() { __xPlageExtreme(&CPreFilter::xDernierePlage, &CFilter::xbPlagePrecedente); }

bool CFilter::xbPlageSuivante() { return __xbPassePlage(&CPreFilter::xbPlageSuivante); }

bool CFilter::xbPlagePrecedente() { return __xbPassePlage(&CPreFilter::xbPlagePrecedente); }

void CFilter::xChangePlage(int nPlage) {
    CPreFilter* pcl = __pclPreFilterMultiPlage();
    if (!pcl) return;
    pcl->xChangePlage(nPlage, m_piDataAccess);
    __xModifParamFilter();
    if (!m_bAucunEnreg) __AjouteInfoPlageEnCours();
}

void CFilter::__xResetPreFilter(CConditionSimple* pclCondition, int bJointure) {
    CPreFilter* pcl = pclCondition->pclGetPreFilter();
    if (!pcl) {
        pclCondition->xCreationPreFilter(0, m_pclSearchOptimContext, nullptr, m_pclTableHints);
        pcl = pclCondition->pclGetPreFilter();
        // Made at a join's first outer row: its join bounds are counted now,
        // as the next rows' resets count them, so that this row too reads
        // the key they choose rather than the whole table.
        if (pcl && bJointure && (pclCondition->vbIsJointure() || pclCondition->vbUseInitialisedMainQuery()))
            pcl->xReset(m_piDataAccess, 1, bJointure);
        if (pcl && pcl->bCleFixe() && !m_bCleForcee) __bChercheCleParcours();
    } else if (pclCondition->vbIsJointure() || pclCondition->vbUseInitialisedMainQuery()) {
        pcl->xReset(m_piDataAccess, 1, bJointure);
    }
}

int CFilter::bDuplicateRecord() {
    for (int i = 0; i < nGetNbCondition(); ++i) {
        CConditionSimple* pcl = pclGetCondition(i);
        // Only the number of ranges is asked: a selector already made keeps
        // its ranges (its counts are taken again by xReset, not for each
        // read of a joined table).
        if (!pcl->pclGetPreFilter()) {
            __ChangeParcours();
            __xResetPreFilter(pcl, 0);
        }
        if (pcl->pclGetPreFilter() && pcl->pclGetPreFilter()->nGetNbPlage() > 1) return 1;
    }
    return 0;
}

bool CFilter::xbResetJointureValeur(IItemData* piRubrique, const CAny& clValeur) {
    struct COublie {
        CFilter* p;
        ~COublie() {
            p->m_piRubriqueDonnee = nullptr;
            p->m_pclValeurDonnee = nullptr;
        }
    } clOublie{this};
    m_piRubriqueDonnee = piRubrique;
    m_pclValeurDonnee = piRubrique ? &clValeur : nullptr;
    xReset(1);
    return true;
}

void CFilter::xReset(int bJointure) {
    m_bValeurExacteSure = 0;
    // Only the interval's ends rewritten: the walk's version stays.
    if (bJointure && __xbRebatJointureRapide()) return;
    __ChangeParcours();
    __OublieInfoPlage();
    for (int i = 0; i < nGetNbCondition(); ++i) __xResetPreFilter(pclGetCondition(i), bJointure);
    if (bJointure && m_stSurPlace.pclInterval) {
        if (!m_bCleForcee) __bChercheCleParcours();
        if (__xbRebatJointureSurPlace()) return;
        __VideTabInterval();
        __xBuildTabInterval();
    } else {
        __xModifParamFilter();
    }
    // The range built may hold no record (a join on a NULL outer value)
    // while another range of an OR does: the filter selects nothing only
    // when every range is empty, which placing it on its first range finds.
    if (m_bAucunEnreg && __pclPreFilterMultiPlage()) xPremierePlage();
}

bool CFilter::__bChercheInterval(const CAny& clValeur, int* pnInterval) {
    if (pnInterval) *pnInterval = -1;
    for (int i = 0; i < m_tabInterval.nGetNbElement(); ++i) {
        CInterval* pcl = pclInterval(m_tabInterval[i]);
        const CAny* pclMin = pcl->pclGetValMin();
        const CAny* pclMax = pcl->pclGetValMax();
        const bool bApresMin =
            !pclMin || bPredicat(pcl->bIsMinIn() ? PFNPREDICAT(nSupEgal) : PFNPREDICAT(nSuperieur), clValeur, *pclMin);
        const bool bAvantMax =
            !pclMax || bPredicat(pcl->bIsMaxIn() ? PFNPREDICAT(nInfEgal) : PFNPREDICAT(nInferieur), clValeur, *pclMax);
        if (bApresMin && bAvantMax) {
            if (pnInterval) *pnInterval = i;
            return true;
        }
    }
    return false;
}

bool CFilter::bRepositionneDansPlage(ISQLFilter* piAutre, const CAny& clValeur, int* pnInterval) {
    __OublieInfoPlage();
    if (!m_ptabCondition) return false;
    const int nAutre = piAutre ? piAutre->nGetPlageEnCours() : 0;
    if (nAutre > 0 && nAutre < nGetNbPlage()) {
        xChangePlage(nAutre);
        if (__bChercheInterval(clValeur, pnInterval)) return true;
    }
    xPremierePlage();
    do {
        if (__bChercheInterval(clValeur, pnInterval)) return true;
    } while (xbPlageSuivante());
    return false;
}

// ---- Evaluation ----

bool CFilter::__bEvalueCondition(CConditionSimple* pclCondition) {
    COpExpression* pclExp =
        pclCondition->pclGetExpressionOrigine() ? pclCondition->pclGetExpressionOrigine() : pclCondition->pclGetExpression();
    if (!pclExp) return true;
    CAny clValeur;
    pclExp->Evalue(&clValeur);
    return bConditionTenue(pclExp, clValeur);
}

namespace {

// The text of a value as UTF-16 units.
std::u16string sUTF16(const CAny& cl) {
    std::u16string s;
    const wchar_t* psz = nullptr;
    if (cl.nGetPCWSTR(&psz) != 0 || !psz) return s;
    for (; *psz; ++psz) {
        const auto c = static_cast<uint32_t>(*psz);
        if (c >= 0x10000) {
            s.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
            s.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            s.push_back(static_cast<char16_t>(c));
        }
    }
    return s;
}

// -1, 0 or 1: a value against a bound under the key's collation.
int nCompareUnicode(IItemData* piItem, const CAny& clValeur, const CAny& clBorne) {
    ILocale* piLocale = piItem->piGetCollateur();
    if (!piLocale) xThrowErrorSQL(14, 1, SQLERR_COLLATION);
    const std::u16string a = sUTF16(clValeur), b = sUTF16(clBorne);
    const int n = piLocale->nCompareUTF16(reinterpret_cast<const uint16_t*>(a.data()), static_cast<uint32_t>(a.size()),
                                          reinterpret_cast<const uint16_t*>(b.data()), static_cast<uint32_t>(b.size()));
    return n < 0 ? -1 : n > 0 ? 1 : 0;
}

}  // namespace

bool CFilter::__bEvalueNQFilter() {
    CNQFilter* pclNQ = __pclNQActif();
    if (!pclNQ || pclNQ->bToutesValeurs() || !m_piDataAccess) return true;
    IItemData* piItem = m_piDataAccess->piGetItemData(pclNQ->pszGetNomCle());
    if (!piItem) return true;
    CAny clValeur;
    piItem->bGetValeur(&clValeur, -1, 0);
    piItem->vnApresLecture(-1);
    const CAny* pclMin = pclNQ->pclGetValMin();
    const CAny* pclMax = pclNQ->pclGetValMax();
    IItem* piDesc = piItem->piGetItem();
    const int nType = piDesc ? piDesc->nGetTypeRubrique() : 0;
    if (nType == 39 || nType == 40) {
        if (pclMin) {
            const int n = nCompareUnicode(piItem, clValeur, *pclMin);
            if (pclNQ->bIsMinIn() ? n < 0 : n <= 0) return false;
        }
        if (pclMax) {
            const int n = nCompareUnicode(piItem, clValeur, *pclMax);
            if (pclNQ->bIsMaxIn() ? n > 0 : n >= 0) return false;
        }
        return true;
    }
    // Bounds given in key form are compared with the record's key form.
    const CAny* pclBorne = pclMin ? pclMin : pclMax;
    const bool bFormeCle = pclBorne && pclBorne->nGetTypeCode() == 28;
    if (bFormeCle && clValeur.nGetTypeCode() != 28) {
        CAny clCle;
        piItem->vxConvertitCle(&clCle, &clValeur, 0);
        clValeur = clCle;
    }
    // The key form of a descending key runs against the values' order, in
    // which the application gave its bounds.
    const bool bInverse = bFormeCle && pclNQ->bDescendantKey();
    const PFNPREDICAT pfnMin = bInverse ? (pclNQ->bIsMinIn() ? PFNPREDICAT(nInfEgal) : PFNPREDICAT(nInferieur))
                                        : (pclNQ->bIsMinIn() ? PFNPREDICAT(nSupEgal) : PFNPREDICAT(nSuperieur));
    const PFNPREDICAT pfnMax = bInverse ? (pclNQ->bIsMaxIn() ? PFNPREDICAT(nSupEgal) : PFNPREDICAT(nSuperieur))
                                        : (pclNQ->bIsMaxIn() ? PFNPREDICAT(nInfEgal) : PFNPREDICAT(nInferieur));
    if (pclMin && !bPredicat(pfnMin, clValeur, *pclMin)) return false;
    if (pclMax && !bPredicat(pfnMax, clValeur, *pclMax)) return false;
    return true;
}

namespace {

// An integer of a language type the key's signed integer items compare
// with exactly (no conversion that could widen an equality).
bool bEntierExactFiltre(const CAny* pcl, int64_t* pll) {
    if (!pcl || pcl->bIsNull()) return false;
    switch (pcl->nGetTypeCode()) {
    case ANYTYPE_KLUI1: case ANYTYPE_KLUI2: case ANYTYPE_KLUI4:
    case ANYTYPE_KLI1: case ANYTYPE_KLI2: case ANYTYPE_KLI4: case ANYTYPE_KLI8:
        return pcl->nGetINT_64(pll) < 100;
    default:
        return false;
    }
}

// The column operand of an equality bound to the item piItem.
COpColonne* pclColonneExacteFiltre(COpExpression* pcl, IItemData* piItem) {
    if (!pcl || pcl->eGetOp() != OPCOL) return nullptr;
    auto* pclCol = dynamic_cast<COpColonne*>(pcl);
    return pclCol && pclCol->piGetItemData() == piItem ? pclCol : nullptr;
}

}  // namespace

void CFilter::__NoteConditionExacte(CPreFilter* pclPre, CBorne* pclBorne) {
    m_pclConditionExacte = nullptr;
    m_pclConditionPlage = nullptr;
    __VideResteExact();
    if (m_nConditionParcours < 0 || m_nConditionParcours >= nGetNbCondition()) return;
    CConditionSimple* pclCondition = pclGetCondition(m_nConditionParcours);
    if (pclCondition->pclGetPreFilter() != pclPre || pclPre->nGetNbPlage() != 1 || pclPre->nGetNbBorne() < 1 ||
        pclBorne->eGetOpInf() != OPEGAL)
        return;
    // Beside the join bound, the range may hold bounds of the table's own
    // conditions (an AND): the intervals still come from the join bound
    // alone (__xBuildTabInterval), the other conjuncts are evaluated.
    bool bDansPlage = false;
    for (int i = 0; i < pclPre->nGetNbBorne() && !bDansPlage; ++i) bDansPlage = pclPre->pclGetBorne(i) == pclBorne;
    if (!bDansPlage || !(pclBorne->bFlag(CBorne::FLAG_JOINTURE) || pclBorne->bFlag(CBorne::FLAG_CONSTANTE))) return;
    COpColonne* pclColBorne = pclBorne->pclGetColonne();
    if (!pclColBorne || (pclColBorne->nGetFlagsB() & COpExpression::FLAGB_CAST_COMPARAISON)) return;
    IItemData* piItem = pclColBorne->piGetItemData();
    IItem* piDesc = piItem ? piItem->piGetItem() : nullptr;
    if (!piDesc || !bIsNQTypeSignedInteger(static_cast<eNQTYPES>(piDesc->nGetTypeRubrique()))) return;
    COpExpression* pclExp =
        pclCondition->pclGetExpressionOrigine() ? pclCondition->pclGetExpressionOrigine() : pclCondition->pclGetExpression();
    if (!pclExp) return;
    // The condition evaluated is that equality, or an AND of it with
    // other conjuncts: the first equality of the item with a value whose
    // value is then checked against the bound's (__bConditionExacteTenue).
    std::vector<COpExpression*> tabConjoints;
    std::vector<COpExpression*> tabPile{pclExp};
    while (!tabPile.empty()) {
        COpExpression* pcl = tabPile.back();
        tabPile.pop_back();
        if (pcl && pcl->eGetOp() == OPAND && pcl->pclGetOperande1() && pcl->pclGetOperande2()) {
            tabPile.push_back(pcl->pclGetOperande2());
            tabPile.push_back(pcl->pclGetOperande1());
        } else {
            tabConjoints.push_back(pcl);
        }
    }
    // The bound's own operand first, else any such equality.
    COpExpression* pclValeur = nullptr;
    size_t nEgalite = tabConjoints.size();
    for (int nPasse = 0; nPasse < 2 && !pclValeur; ++nPasse) {
        for (size_t i = 0; i < tabConjoints.size() && !pclValeur; ++i) {
            COpExpression* pcl = tabConjoints[i];
            if (!pcl || pcl->eGetOp() != OPEGAL) continue;
            COpExpression* pclAutre = nullptr;
            if (pclColonneExacteFiltre(pcl->pclGetOperande1(), piItem)) pclAutre = pcl->pclGetOperande2();
            else if (pclColonneExacteFiltre(pcl->pclGetOperande2(), piItem)) pclAutre = pcl->pclGetOperande1();
            if (!pclAutre || (pclAutre->nGetFlagsB() & COpExpression::FLAGB_CAST_COMPARAISON)) continue;
            if (nPasse == 0 && pclAutre != pclBorne->pclGetExpInf()) continue;
            pclValeur = pclAutre;
            nEgalite = i;
        }
    }
    if (!pclValeur) return;
    int64_t llBorne = 0;
    if (!bEntierExactFiltre(pclBorne->pclGetValInf(), &llBorne)) return;
    for (size_t i = 0; i < tabConjoints.size(); ++i) {
        if (i == nEgalite) continue;
        if (!tabConjoints[i]) {  // not an expression the evaluation would know
            __VideResteExact();
            return;
        }
        STResteExact r;
        r.pclConjoint = tabConjoints[i];
        r.pclConjoint->AddRef();
        m_tabResteExact.push_back(std::move(r));
        m_tabResteExact.back().pEvaluation = CEvaluationDirecte::pCompile(tabConjoints[i]);
    }
    m_pclConditionExacte = pclCondition;
    m_pclValeurExacte = pclValeur;
    m_llValeurExacte = llBorne;
    m_bValeurExacteSure = 0;
}

void CFilter::__NoteIntervalleExact(CPreFilter* pclPre, CBorne* pclBorne, CInterval* pclI) {
    if (m_nConditionParcours < 0 || m_nConditionParcours >= nGetNbCondition()) return;
    CConditionSimple* pclCondition = pclGetCondition(m_nConditionParcours);
    if (pclCondition->pclGetPreFilter() != pclPre || pclPre->nGetNbPlage() != 1 || pclPre->pclGetBorne(0) != pclBorne ||
        pclPre->bHasConditionInverse())
        return;
    // An 8-byte signed integer column compared as it is: every integer
    // literal has its exact key form (a narrower item could not hold it).
    COpColonne* pclColBorne = pclBorne->pclGetColonne();
    if (!pclColBorne || (pclColBorne->nGetFlagsB() & COpExpression::FLAGB_CAST_COMPARAISON) ||
        pclColBorne->eGetTypeNQ() != NQTYPE_I8)
        return;
    // The condition is that one comparison of the column with an integer
    // literal, open on one side.
    COpExpression* pclExp =
        pclCondition->pclGetExpressionOrigine() ? pclCondition->pclGetExpressionOrigine() : pclCondition->pclGetExpression();
    if (!pclExp) return;
    const eOPEXPRESSION eOp = pclExp->eGetOp();
    if (eOp != OPINFERIEUR && eOp != OPINFERIEUREGAL && eOp != OPSUPERIEUR && eOp != OPSUPERIEUREGAL) return;
    // The columns compared through a call: written with "==" the reversed
    // form of the virtual comparison would match as well.
    const auto bColonneBorne = [pclColBorne](COpExpression* pcl) {
        auto* pclCol = pcl && pcl->eGetOp() == OPCOL ? dynamic_cast<COpColonne*>(pcl) : nullptr;
        return pclCol && !(pclCol->nGetFlagsB() & COpExpression::FLAGB_CAST_COMPARAISON) &&
               (pclCol == pclColBorne || pclCol->operator==(*pclColBorne));
    };
    COpExpression* pclLit = nullptr;
    if (bColonneBorne(pclExp->pclGetOperande1())) pclLit = pclExp->pclGetOperande2();
    else if (bColonneBorne(pclExp->pclGetOperande2())) pclLit = pclExp->pclGetOperande1();
    if (!pclLit || pclLit->eGetOp() != OPLIT || (pclLit->nGetFlagsB() & COpExpression::FLAGB_CAST_COMPARAISON)) return;
    CAny clLit;
    pclLit->Evalue(&clLit);
    int64_t llLit = 0;
    if (!bEntierExactFiltre(&clLit, &llLit)) return;
    // The bound has the literal on one end and nothing on the other.
    const bool bBas = pclBorne->pclGetExpInf() != nullptr, bHaut = pclBorne->pclGetExpSup() != nullptr;
    if (bBas == bHaut) return;
    int64_t llBorne = 0;
    if (!bEntierExactFiltre(bBas ? pclBorne->pclGetValInf() : pclBorne->pclGetValSup(), &llBorne) || llBorne != llLit)
        return;
    // Along an ascending key, whose NULLs come first: an interval open
    // below starts at the smallest integer, so that it holds no NULL.
    if (m_bCleSensDescendante || m_piAccesSensCle != m_piDataAccess) return;
    if (!bBas) {
        if (pclI->pclGetValMin()) return;
        // In the form the bound's other end took (CBorne::ConvertBorne):
        // the item's key form, or the value itself without an item.
        CAny clMin, clForme;
        const int64_t llMin = INT64_MIN;
        clMin.__SetType(ANYTYPE_KLI8);
        clMin.SetValue(&llMin);
        if (pclColBorne->piGetItemData()) {
            pclColBorne->GetConvertFormat(&clMin, &clForme);
            if (clForme.nGetTypeCode() != ANYTYPE_KLBIN) return;
        } else {
            clMin.Duplique(&clForme);
        }
        pclI->SetValMin(&clForme, 1);
    } else if (!pclI->pclGetValMin()) {
        return;
    }
    __VideResteExact();
    m_pclConditionExacte = pclCondition;
    m_pclValeurExacte = pclLit;
    m_llValeurExacte = llLit;
    m_bValeurExacteSure = 1;  // a literal: the same value on every record
}

namespace {

// The column and literal of a comparison written column first, neither cast
// for it; false otherwise.
bool bColonneLitteralFiltre(COpExpression* pcl, COpColonne** ppclCol, COpLitteral** ppclLit) {
    COpExpression* a = pcl ? pcl->pclGetOperande1() : nullptr;
    COpExpression* b = pcl ? pcl->pclGetOperande2() : nullptr;
    if (!a || !b || a->eGetOp() != OPCOL || b->eGetOp() != OPLIT || typeid(*a) != typeid(COpColonne) ||
        ((a->nGetFlagsB() | b->nGetFlagsB()) & COpExpression::FLAGB_CAST_COMPARAISON))
        return false;
    *ppclCol = static_cast<COpColonne*>(a);
    *ppclLit = static_cast<COpLitteral*>(b);
    return true;
}

// The bytes of a binary value, as the engine takes an interval's end.
bool bOctetsFiltre(const CAny* pcl, const void** pp, TAILLEANY* pn) {
    return pcl && !pcl->bIsNull() && pcl->nGetTypeCode() == ANYTYPE_KLBIN && pcl->nGetDataAdr(pp) == 0 &&
           pcl->nGetDataSize(pn) == 0 && *pp && *pn > 0;
}

}  // namespace

void CFilter::__NotePlageTexte(CPreFilter* pclPre, CBorne* pclBorne, CInterval* pclI) {
    m_pclConditionPlage = nullptr;
    if (m_nConditionParcours < 0 || m_nConditionParcours >= nGetNbCondition()) return;
    CConditionSimple* pclCondition = pclGetCondition(m_nConditionParcours);
    if (pclCondition->pclGetPreFilter() != pclPre || pclPre->nGetNbPlage() != 1 || pclPre->pclGetBorne(0) != pclBorne ||
        pclPre->bHasConditionInverse() || m_bCleSensDescendante || m_piAccesSensCle != m_piDataAccess)
        return;
    // The bound is the column at or above one value and below another,
    // those two values the range's ends (the end below included, the end
    // above not).
    COpColonne* pclColBorne = pclBorne->pclGetColonne();
    if (!pclColBorne || !pclColBorne->piGetItemData() || pclBorne->eGetOpInf() != OPSUPERIEUREGAL ||
        pclBorne->eGetOpSup() != OPINFERIEUR || !pclI->pclGetValMin() || !pclI->pclGetValMax() || !pclI->bIsMinIn() ||
        pclI->bIsMaxIn())
        return;
    // The condition is the AND of those two comparisons of the column with
    // the literals the bound took.
    COpExpression* pclExp =
        pclCondition->pclGetExpressionOrigine() ? pclCondition->pclGetExpressionOrigine() : pclCondition->pclGetExpression();
    if (!pclExp || pclExp->eGetOp() != OPAND || typeid(*pclExp) != typeid(COpExpression)) return;
    COpExpression* apcl[2] = {nullptr, nullptr};
    for (COpExpression* pcl : {pclExp->pclGetOperande1(), pclExp->pclGetOperande2()}) {
        COpColonne* pclCol = nullptr;
        COpLitteral* pclLit = nullptr;
        if (!pcl || typeid(*pcl) != typeid(COpExpression) || !bColonneLitteralFiltre(pcl, &pclCol, &pclLit) ||
            pclCol->piGetItemData() != pclColBorne->piGetItemData())
            return;
        const int n = pcl->eGetOp() == OPSUPERIEUREGAL ? 0 : pcl->eGetOp() == OPINFERIEUR ? 1 : -1;
        if (n < 0 || apcl[n] || pclLit != (n == 0 ? pclBorne->pclGetExpInf() : pclBorne->pclGetExpSup())) return;
        apcl[n] = pcl;
    }
    m_pclConditionPlage = pclCondition;
    m_apclComparaisonPlage[0] = apcl[0];
    m_apclComparaisonPlage[1] = apcl[1];
    m_pclIntervallePlage = pclI;
    m_nPlageTexteExacte = -1;
}

int CFilter::__nPlageTexteVerifiee() const {
    for (int k = 0; k < 2; ++k) {
        COpExpression* pcl = m_apclComparaisonPlage[k];
        COpColonne* pclCol = nullptr;
        COpLitteral* pclLit = nullptr;
        if (!bColonneLitteralFiltre(pcl, &pclCol, &pclLit)) return 0;
        // Its settings come with its first evaluation.
        const uint8_t nFlagsA = pcl->nGetFlagsA();
        if (!(nFlagsA & COpExpression::FLAGA_TYPES_COMPARAISON) || !(nFlagsA & COpExpression::FLAGA_TEST_DYNAMIQUE))
            return -1;
        // Compared by the key forms of a text type, without a collator or
        // trailing spaces.
        const uint16_t wKL = pcl->wGetTypeKLComparaison();
        if ((nFlagsA & (COpExpression::FLAGA_TYPE_DYNAMIQUE | COpExpression::FLAGA_COMPARE_TEL_QUEL)) ||
            (pcl->nGetFlagsB() & COpExpression::FLAGB_COMPARAISON_UNICODE) ||
            (wKL != ANYTYPE_KLPSTRA && wKL != ANYTYPE_KLDSTRA && wKL != ANYTYPE_KLPSTRW && wKL != ANYTYPE_KLDSTRW))
            return 0;
        int nLongueur = 0;
        if (bRecupTypeRubriqueEspace(pclCol, &nLongueur) || bRecupTypeRubriqueEspace(pclLit, &nLongueur)) return 0;
        // The forms a comparison builds are the key's own: the item's type,
        // the key's foldings, an ascending key of that item.
        IItemData* piItem = pclCol->piGetItemData();
        IItem* piDesc = piItem ? piItem->piGetItem() : nullptr;
        const int wCle = piItem ? piItem->nGetTypeCle() : 0;
        if (!piDesc || wCle == 0 || (wCle & 0x400) || piDesc->nGetTypeRubrique() != pcl->eGetTypeComparaison() ||
            (pcl->wGetTypeCleComparaison() & 7) != (wCle & 7))
            return 0;
        // A wide value compared by an 8-bit form is given as it is only
        // under code page 1252.
        if (wKL == ANYTYPE_KLPSTRA || wKL == ANYTYPE_KLDSTRA) {
            const int nPage = STR_nGetCurrentCodePage();
            if (nPage != 0 && nPage != 1252) return 0;
        }
        // The literal's form, as its comparison reads it, is the interval's
        // end, byte for byte.
        CAny* pclForme = pclLit->pclGetValeurConvert2(pcl, pcl->wGetTypeCleComparaison(), 0, 0, wKL,
                                                      pcl->eGetTypeComparaison());
        const CAny* pclBout = k == 0 ? m_pclIntervallePlage->pclGetValMin() : m_pclIntervallePlage->pclGetValMax();
        const void *p = nullptr, *q = nullptr;
        TAILLEANY n = 0, m = 0;
        if (!bOctetsFiltre(pclForme, &p, &n) || !bOctetsFiltre(pclBout, &q, &m) || n != m ||
            std::memcmp(p, q, static_cast<size_t>(n)) != 0)
            return 0;
    }
    return 1;
}

bool CFilter::__bPlageTexteTenue(const CConditionSimple* pclCondition) {
    // The engine walks this filter's one interval, the one noted.
    if (pclCondition != m_pclConditionPlage || !m_bIntervallesLus || m_tabInterval.nGetNbElement() != 1 ||
        m_tabInterval[0] != static_cast<ISQLInterval*>(m_pclIntervallePlage))
        return false;
    if (m_nPlageTexteExacte < 0) m_nPlageTexteExacte = __nPlageTexteVerifiee();
    return m_nPlageTexteExacte == 1;
}

void CFilter::__VideResteExact() {
    for (STResteExact& r : m_tabResteExact) {
        r.pEvaluation.reset();
        if (r.pclConjoint) r.pclConjoint->dwRelease();
    }
    m_tabResteExact.clear();
}

bool CFilter::__bResteExactVrai() {
    for (STResteExact& r : m_tabResteExact) {
        if (r.pEvaluation && r.pEvaluation->pclGetRacine() == r.pclConjoint) {
            if (r.pEvaluation->nEvalue() != 1) return false;
            continue;
        }
        // As __bEvalueCondition reads a condition's value.
        CAny clValeur;
        r.pclConjoint->Evalue(&clValeur);
        if (!bConditionTenue(r.pclConjoint, clValeur)) return false;
    }
    return true;
}

bool CFilter::__bConditionExacteTenue(const CConditionSimple* pclCondition) const {
    if (pclCondition != m_pclConditionExacte || !m_pclValeurExacte) return false;
    if (m_bValeurExacteSure) return true;
    // The other table's value is still the one the range was built from.
    CAny clValeur;
    m_pclValeurExacte->Evalue(&clValeur);
    int64_t ll = 0;
    return bEntierExactFiltre(&clValeur, &ll) && ll == m_llValeurExacte;
}

bool CFilter::xbEvalue(int) {
    if (!__bEvalueNQFilter()) return false;
    for (int i = 0; i < nGetNbCondition(); ++i) {
        CConditionSimple* pcl = pclGetCondition(i);
        if (!pcl->tabGetColonneRestante().empty()) pcl->xRemplitTabItemDataRestant();
        // The range read is exactly the records that meet this condition.
        if (pcl == m_pclConditionExacte && i == m_nConditionParcours && m_bIntervallesLus &&
            __bConditionExacteTenue(pcl)) {
            // Its other conjuncts, if it is an AND, still decide.
            if (!__bResteExactVrai()) return false;
            continue;
        }
        // The range read is exactly the texts between its two ends.
        if (pcl == m_pclConditionPlage && i == m_nConditionParcours && __bPlageTexteTenue(pcl)) continue;
        if (!__bEvalueConditionDirecte(i, pcl)) return false;
    }
    return true;
}

bool CFilter::__bEvalueConditionDirecte(int i, CConditionSimple* pclCondition) {
    COpExpression* pclExp =
        pclCondition->pclGetExpressionOrigine() ? pclCondition->pclGetExpressionOrigine() : pclCondition->pclGetExpression();
    if (!pclExp) return true;
    if (m_tabEvaluationDirecte.size() <= static_cast<size_t>(i)) m_tabEvaluationDirecte.resize(static_cast<size_t>(i) + 1);
    STEvaluationDirecte& d = m_tabEvaluationDirecte[static_cast<size_t>(i)];
    if (d.pclExpression != pclExp || (d.pEvaluation && d.pEvaluation->pclGetRacine() != pclExp)) {
        d.pEvaluation = CEvaluationDirecte::pCompile(pclExp);
        d.pclExpression = pclExp;
    }
    if (!d.pEvaluation) return __bEvalueCondition(pclCondition);
    return d.pEvaluation->nEvalue() == 1;
}

// ---- Saved positions ----

int CFilter::xnSauvePosition() {
    auto* pcl = new CContextFilter;
    pcl->AddRef();  // the bag's reference
    try {
        pcl->xSauveContexte(this);
    } catch (...) {
        pcl->dwRelease();
        throw;
    }
    const int n = m_bagPosition.nAjoute(pcl);
    if (n < 0) {
        pcl->dwRelease();
        throw std::bad_alloc();
    }
    return n;
}

void CFilter::AddRefPosition(int nPosition) {
    if (m_bagPosition.bUtilise(nPosition)) m_bagPosition.Get(nPosition)->AddRef();
}

void CFilter::ReleasePosition(int nPosition) {
    if (!m_bagPosition.bUtilise(nPosition)) return;
    CContextFilter* pcl = m_bagPosition.Get(nPosition);
    try {
        if (pcl->dwRelease() == 0) m_bagPosition.Delete(nPosition);
    } catch (...) {
        m_bagPosition.Delete(nPosition);
    }
}

void CFilter::ReleasePosition(int nPosition, unsigned nNombre) {
    for (unsigned i = 0; i < nNombre && m_bagPosition.bUtilise(nPosition); ++i) ReleasePosition(nPosition);
}

void CFilter::__xRestaureContexte(CContextFilter* pclContexte) {
    if (m_pclNQFilter) m_pclNQFilter->dwRelease();
    m_pclNQFilter = nullptr;
    __VideTabInterval();
    __SupprimeConditionSimple();
    if (!m_ptabCondition) m_ptabCondition = new CTTableau<CConditionSimple*>;
    pclContexte->xRestaureContexte(this);
    if (m_pclNQFilter)
        if (CConditionSimple* pcl = m_pclNQFilter->pclGetConditionSimple()) {
            m_ptabCondition->xAjoute(pcl);
            pcl->AddRef();
        }
    xChangePlage(pclContexte->nGetPlage());
}

void CFilter::xRestaurePosition(int nPosition, int bLibere) {
    if (!m_bagPosition.bUtilise(nPosition)) return;
    __ChangeParcours();
    __xRestaureContexte(m_bagPosition.Get(nPosition));
    if (bLibere) ReleasePosition(nPosition);
}

// ---- Sort order of the browse ----

namespace {

constexpr uint32_t DESCENDANT = 0x400;

// The bounds of a selector, all ranges together.
std::vector<CBorne*> tabBornes(const CPreFilter* pcl) {
    std::vector<CBorne*> tab;
    if (pcl)
        for (int i = 0; i < pcl->nGetNbBorne(); ++i) tab.push_back(pcl->pclGetBorne(i));
    return tab;
}

bool bComponentSameSort(IItem* piCle, IItem* piTri, uint32_t dwFlagsCle, uint32_t dwFlagsTri) {
    if (!bMemeNom(piCle->pszGetNomComposante(), piTri->pszGetNomPourComposante(piCle))) return false;
    if (!bMemeNom(piCle->pszGetNomCompare(), piTri->pszGetNomCompare())) return false;
    if (bIsNQTypeTexte(static_cast<eNQTYPES>(piCle->nGetTypeRubrique()))) {
        if ((dwFlagsCle & 0xE0) != (dwFlagsTri & 0xE0)) return false;
        const uint32_t dwCollation = piCle->dwGetCollation();
        if (dwCollation != piTri->dwGetCollation()) return false;
        if (dwCollation && !bMemeNom(piCle->pszGetNomCollation(), piTri->pszGetNomCollation())) return false;
    }
    return true;
}

// A key component the bounds fix to one literal can be passed over.
bool bCanIgnoreCompForSort(const std::vector<CBorne*>& tab, IItem* piComposante) {
    for (const CBorne* b : tab) {
        // The engine may hand out a new item object per call: the column's
        // name identifies the component as well.
        if (!b->pclGetColonne()) continue;
        if (!b->bUseColonne(piComposante) && !bMemeNom(b->pszGetNomColonne(), piComposante->pszGetNom())) continue;
        if (b->eGetOpInf() != OPEGAL || b->eGetOpSup() != OPEGAL) continue;
        COpExpression* pcl = b->pclGetExpInf();
        if (pcl && pcl == b->pclGetExpSup() && pcl->eGetOp() == OPLIT && !pcl->vbIsBorneSupLike()) return true;
    }
    return false;
}

// Whether reading along the key item yields the order of the sort item.
bool bPlageParseOnOrderBy(const std::vector<CBorne*>& tab, IItem* piCle, IItem* piTri, ECmpSortOrder* peOrdre) {
    const int nCle = piCle->nGetNbComposante();
    const int nTri = piTri->nGetNbComposante();
    if (nCle < nTri || nTri <= 0) return false;
    const bool bMarqueCle = piCle->bComposee() && (piCle->dwGetFlags() & DESCENDANT);
    const bool bMarqueTri = piTri->bComposee() && (piTri->dwGetFlags() & DESCENDANT);
    int j = 0;
    bool bPremier = true, bSensPremier = true;
    for (int i = 0; i < nCle; ++i) {
        IItem* piCompCle = piCle->piGetComposante(i);
        IItem* piCompTri = piTri->piGetComposante(j);
        if (!piCompCle || !piCompTri) return false;
        const uint32_t dwFlagsCle = piCle->dwGetFlagsComposante(i);
        const uint32_t dwFlagsTri = piTri->dwGetFlagsComposante(j);
        const bool bSens = (bMarqueCle != ((dwFlagsCle & DESCENDANT) != 0)) ==
                           (bMarqueTri != ((dwFlagsTri & DESCENDANT) != 0));
        if (bComponentSameSort(piCompCle, piCompTri, dwFlagsCle, dwFlagsTri) && (bPremier || bSens == bSensPremier)) {
            if (bPremier) bSensPremier = bSens;
            bPremier = false;
            if (++j == nTri) {
                if (peOrdre) *peOrdre = static_cast<ECmpSortOrder>(bSensPremier ? 1 : -1);
                return true;
            }
        } else if (!bCanIgnoreCompForSort(tab, piCompCle)) {
            return false;
        }
    }
    return false;
}

}  // namespace

bool CFilter::vbGlobalParseOnOrderBy(IDataAccess* piDataAccess, IItem* piTri, ECmpSortOrder* peOrdre) {
    if (!piDataAccess || !piTri || bVide(m_sCleParcours.pszGet())) return false;
    IItemData* piCle = piDataAccess->piGetItemData(m_sCleParcours.pszGet());
    if (!piCle || !piCle->nGetTypeCle() || !piCle->piGetItem()) return false;
    if (nGetNbPlage() > 1) return false;
    CPreFilter* pclPre = __pclPreFilterParcours();
    if (pclPre && pclPre->bParcoursSequentiel()) return false;
    return bPlageParseOnOrderBy(tabBornes(pclPre), piCle->piGetItem(), piTri, peOrdre);
}

bool CFilter::vbPlageParseOnOrderBy(IDataAccess* piDataAccess, IItem* piTri, ECmpSortOrder* peOrdre) {
    CPreFilter* pclPre = __pclPreFilterMultiPlage();
    if (!pclPre || !piDataAccess || !piTri || bVide(m_sCleParcours.pszGet())) return false;
    IItemData* piCle = piDataAccess->piGetItemData(m_sCleParcours.pszGet());
    if (!piCle || !piCle->piGetItem()) return false;
    return bPlageParseOnOrderBy(tabBornes(pclPre), piCle->piGetItem(), piTri, peOrdre);
}
