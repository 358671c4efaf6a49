// The dispatcher of the query manager: every statement that runs (a
// top-level statement, a UNION part, a FROM sub-query ...) is checked here,
// placed (on the database server, through a pass-through connection, or
// locally over the engine's files) and handed to its own execution by kind.
#include <cwchar>
#include <vector>

#include "base/abi/INQUtil.h"
#include "base/abi/ITableManager.h"
#include "base/abi/IVM.h"
#include "base/strings/kldstr.h"
#include "sql/ecriture/ExecutionEcriture.h"
#include "sql/definition/ExecutionDefinition.h"
#include "sql/erreurs/GestionErreur.h"
#include "sql/module/ErreurSQL.h"
#include "sql/module/RequeteManager.h"
#include "sql/module/SQLManager.h"
#include "sql/requetes/CommandeSql.h"
#include "sql/requetes/CorrecteurSql.h"
#include "sql/requetes/RequetesEcriture.h"
#include "sql/sousrequetes/OpSousRequete.h"
#include "sql/vues/RequeteCreateView.h"
#include "sql/vues/RequeteGrant.h"

namespace {
IVM* piGetVM() {
    if (!CSQLManager::ms_piNQUtil) return nullptr;
    CXError clErreur(&gstMyModuleInfo28);
    return CSQLManager::ms_piNQUtil->vpiGetVM(&clErreur);
}

// A step whose statement execution this version does not carry; the
// internal location 2.kind tells which statement kind asked for it.
[[noreturn]] void xNonDisponible(int eType) { xThrowErrorSQL(2, static_cast<unsigned>(eType), SQLERR_NON_DISPONIBLE); }

bool bServeur(CCommandeSql* pcl) {
    return pcl->clGetQuiExecute().bExecuteOnNexquilServer(pcl->pclGetSearchOptimContext());
}
bool bPassThrough(CCommandeSql* pcl) {
    return pcl->clGetQuiExecute().bExecuteADO(pcl->pclGetSearchOptimContext());
}

// A write through a view, written again on the view's table by the write
// area, runs as a statement of its own: views replaced, checked, placed.
void ExecuteEcritureParTexte(CRequeteManager* pclManager, CCommandeSql* pclRequete, const wchar_t* pszNom,
                             const CXYString<wchar_t>& sTexte, int nFlags, ITableManager* piTableManager) {
    IDataAccess* pi = pclManager->xpclGetTableAccesQuery(pszNom, sTexte, nFlags, piTableManager, pclRequete,
                                                         CRequeteManager::OPTION_RACINE, nullptr, nullptr);
    if (pi) pi->dwRelease();
}
// The sub-queries of an INSERT's source query, built as a SELECT's own are.
void CreeSousRequetesSource(CRequeteManager* pclManager, CCommandeSql* pclRequete, int nFlags,
                            ITableManager* piTableManager) {
    auto* pclRub = dynamic_cast<CCommandeSqlRub*>(pclRequete);
    if (!pclRub) return;
    // A copy: a sub-query's run may add operators to the statement.
    const std::vector<COpSousRequete*> tab = pclRub->tabGetOpSousRequetes();
    for (COpSousRequete* pcl : tab)
        if (pcl) pcl->xCreeDataAccessSousRequete(pclManager, nFlags, piTableManager);
}
// An INSERT's source query with FROM sub-queries, run with the options of
// a FROM sub-query of a write.
IDataAccess* piAccesSource(CRequeteManager* pclManager, CCommandeSql* pclRequete, const wchar_t* pszNom,
                           const CXYString<wchar_t>& sTexte, int nFlags, ITableManager* piTableManager) {
    return pclManager->xpclGetTableAccesQuery(pszNom, sTexte, nFlags, piTableManager, pclRequete, 0x4E, nullptr,
                                              nullptr);
}
const bool s_bEcritureParTexte = (SEcritureParTexte::ms_pfnExecute = ExecuteEcritureParTexte,
                                  SEcritureParTexte::ms_pfnSousRequetes = CreeSousRequetesSource,
                                  SEcritureParTexte::ms_pfnAccesSource = piAccesSource, true);
}  // namespace

void CRequeteManager::__WarningWriteWithoutIntegrity(int nFlags, ITableManager*, CCommandeSql* pclRequete) {
    const int eType = pclRequete->eGetType();
    if (eType != eREQUETE_UPDATE && eType != eREQUETE_INSERT && eType != eREQUETE_DELETE) return;
    IVM* piVM = piGetVM();
    if (!piVM || !piVM->bAvertissementsIntegrite()) return;
    // A FROM item held as a query or snapshot keeps the write off the
    // server: no warning then.
    const CQuiExecute& clPlace = pclRequete->clGetQuiExecute();
    if (clPlace.m_bServeurRequete || clPlace.m_bPassThroughRequete) return;
    unsigned nCode = 0;
    if (eType == eREQUETE_DELETE) {
        if (!(nFlags & 0x40000)) nCode = SQLWRN_SANS_INTEGRITE_SUPPRESSION;
    } else if ((nFlags & 0x60000) != 0x60000) {
        nCode = SQLWRN_SANS_INTEGRITE;
    }
    if (!nCode) return;
    CXError clAvertissement(&gstMyModuleInfo28);
    clAvertissement.SetUserError(&gstMyModuleInfo28, nCode);
    clAvertissement.SetErrorLevel(ERRORLEVEL_NONFATALE);
    piVM->PosteAvertissement(&clAvertissement);
}

IDataAccess* CRequeteManager::__xpclGetTableAccesQueryFromNQServer(const wchar_t* pszNom,
                                                                   const CXYString<wchar_t>& sTexte, int nFlags,
                                                                   ITableManager* piTableManager,
                                                                   CCommandeSql* pclRequete, COptionExecution nOption,
                                                                   const wchar_t* pszPassThrough) {
    if ((nFlags & 0x8000000) || !(nOption & 0x04)) return nullptr;
    CXYString<wchar_t> sCode = sTexte;
    if (pszPassThrough) {
        if (nOption & 0x10) return nullptr;
        CXYString<wchar_t> s;
        if (pclRequete->vbGetSQL(&s, 0)) sCode = s;
    }
    const int eType = pclRequete->eGetType();
    ICommandeSql* piServeur = pclRequete;
    if (eType == eREQUETE_EXPLAIN && pclRequete->piGetExplainSource()) piServeur = pclRequete->piGetExplainSource();
    CXError clErreur(&gstMyModuleInfo28);
    IDataAccess* pi = nullptr;
    if (!piTableManager ||
        !piTableManager->vbExecuteServeur(&pi, pszPassThrough ? pszPassThrough : pszNom, static_cast<unsigned>(nFlags),
                                          sCode.pszGet() ? sCode.pszGet() : L"", piServeur, &clErreur)) {
        if (pi) pi->dwRelease();
        xThrowErrorSQL(&clErreur, 0);
    }
    // The statement remembering its server access comes with the SELECT
    // results (UNION and FROM holders).
    return pi;
}

IDataAccess* CRequeteManager::xpclGetTableAccesQuery(const wchar_t* pszNom, const CXYString<wchar_t>& sTexte,
                                                     int nFlags, ITableManager* piTableManager,
                                                     CCommandeSql* pclRequete, COptionExecution nOption,
                                                     const wchar_t* pszPassThrough,
                                                     const IQueryExecution* piExecution) {
    if (!pszNom) pszNom = L"";
    if (!pclRequete) xThrowErrorSQL(1, 2, SQLERR_REQUETE, pszNom, L"");
    CXYString<wchar_t> sNom(pszNom);
    CSqlErreur clErreurs(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, piGetVM());
    CCorrecteurSqlNQExec clCorrecteur(&clErreurs, piTableManager);
    const int eType = pclRequete->eGetType();
    auto* pclRub = dynamic_cast<CCommandeSqlRub*>(pclRequete);

    if ((nOption & 0x01) && pclRub) {
        CXError clErreur(&gstMyModuleInfo28);
        if (!pclRub->vbReplaceView(piTableManager, nullptr, &clErreur)) xThrowErrorSQL(&clErreur, 0);
    }
    switch (eType) {
        case eREQUETE_SELECT:
        case eREQUETE_UNION:
        case eREQUETE_UPDATE:
        case eREQUETE_INSERT:
        case eREQUETE_DELETE:
        case eREQUETE_CREATE_TABLE:
        case eREQUETE_EXPLAIN:
        case eREQUETE_CREATE_VIEW:
            if (!pclRequete->bVerifieADO(&clCorrecteur, &pclRequete->clGetQuiExecute()))
                xThrowErrorSQL(&clErreurs, 1, 3, SQLERR_REQUETE, pszPassThrough ? pszPassThrough : L"",
                               clErreurs.pszGetMessage());
            break;
        default: break;
    }
    __WarningWriteWithoutIntegrity(nFlags, piTableManager, pclRequete);
    auto* pclSelect = dynamic_cast<CRequeteSelect*>(pclRequete);
    if (pclSelect) pclSelect->vOptimiseUnion(piTableManager);
    if (nOption & 0x20) {
        if (!pclRequete->bVerification(&clCorrecteur))
            xThrowErrorSQL(sTexte.pszGet(), 1, &clErreurs, 1, 12, SQLERR_REQUETE, sNom.pszGet(),
                           clErreurs.pszGetMessage());
    }
    // A SELECT gives way to its merged form; the statement the caller gave
    // keeps its reference on the one that runs.
    if (pclSelect) {
        CRequeteSelect* pclFusion = pclSelect->vpclMergeSubQuery();
        if (pclFusion && pclFusion != pclSelect) {
            pclRequete = pclFusion;
            pclSelect = pclFusion;
            pclRub = pclFusion;
        }
    }

    // Placement.
    const bool bSurServeur = bServeur(pclRequete);
    const int nF1 = nFlags & ~(0x08000000 | 0x00080000 | 0x00004000);
    const int nF2 = nFlags & ~0x08000000;
    switch (eType) {
        case eREQUETE_SELECT:
        case eREQUETE_UNION: {
            const int nFlagsUnion = bSurServeur ? (nFlags & ~(0x80000 | 0x4000)) : nF1;
            if (!bSurServeur) nFlags = nF2;
            if (__xbExecuteUnion(sTexte, nFlagsUnion, piTableManager, pclRequete,
                                 pszPassThrough ? pszPassThrough : sNom.pszGet())) {
                wchar_t sz[64];
                std::swprintf(sz, 64, L"UNION_SRC0_%p", static_cast<void*>(pclRequete));
                sNom = CXYString<wchar_t>(sz);
            }
            if (bSurServeur)
                return __xpclGetTableAccesQueryFromNQServer(sNom.pszGet(), sTexte, nFlags, piTableManager, pclRequete,
                                                            nOption, pszPassThrough);
            __xbExecuteRequeteFrom(sTexte, nF1, piTableManager, pclRequete, nOption);
            __xCreeDataAccessSousRequetes(pclRequete, nF1, piTableManager);
            break;
        }
        case eREQUETE_UPDATE:
        case eREQUETE_INSERT:
        case eREQUETE_DELETE:
        case eREQUETE_EXPLAIN:
            if (bSurServeur)
                return __xpclGetTableAccesQueryFromNQServer(sNom.pszGet(), sTexte, nFlags, piTableManager, pclRequete,
                                                            nOption, pszPassThrough);
            nFlags = nF2;
            // An INSERT's source query is a FROM sub-query that it runs itself;
            // INSERT, UPDATE and DELETE check the views they write through.
            // The sub-queries of its expressions are built before it runs.
            if (eType != eREQUETE_EXPLAIN) __xCreeDataAccessSousRequetes(pclRequete, nF1 | 0x2000, piTableManager);
            break;
        case eREQUETE_CREATE_TABLE:
        case eREQUETE_CREATE_VIEW:
            if (bSurServeur)
                return __xpclGetTableAccesQueryFromNQServer(sNom.pszGet(), sTexte, nFlags, piTableManager, pclRequete,
                                                            nOption, pszPassThrough);
            break;
        default: break;
    }
    (void)nF1;

    // The kind switch.
    switch (eType) {
        case eREQUETE_SELECT: {
            if (!(nOption & 0x02)) nFlags = (nFlags | 0x08) & ~0x4000;
            if (bPassThrough(pclRequete)) xNonDisponible(eType);
            IDataAccess* pi = __xpclGetTableAccessQueryNQSelect(sNom.pszGet(), sTexte, nFlags, piTableManager,
                                                                pclRequete, nOption, piExecution);
            if (!pi) xThrowErrorSQL(1, 15, SQLERR_REQUETE, sNom.pszGet(), L"");
            return pi;
        }
        case eREQUETE_GRANT: {
            auto* pcl = dynamic_cast<CRequeteGrant*>(pclRequete);
            if (!pcl) xNonDisponible(eType);
            pcl->vSetTableManager(piTableManager);
            pcl->xExecute();
            return nullptr;
        }
        case eREQUETE_CREATE_VIEW: {
            auto* pcl = dynamic_cast<CRequeteCreateView*>(pclRequete);
            if (!pcl) xNonDisponible(eType);
            pcl->vSetTableManager(piTableManager);
            pcl->xExecute();
            return nullptr;
        }
        case eREQUETE_EXPLAIN:
            return static_cast<CRequeteExplain*>(pclRequete)->xpclCreeDataAccess(this, piTableManager, sNom.pszGet(),
                                                                                 nFlags);
        case eREQUETE_UPDATE:
        case eREQUETE_INSERT:
        case eREQUETE_DELETE:
        case eREQUETE_TRANSACTION:
            xExecuteEcriture(this, pclRequete, sNom.pszGet(), sTexte, nFlags, piTableManager, &clCorrecteur);
            return nullptr;
        case eREQUETE_CREATE_TABLE:
        case eREQUETE_DROP:
        case eREQUETE_ALTER_TABLE:
        case eREQUETE_DROP_INDEX:
            xExecuteDefinition(this, pclRequete, piTableManager, &clCorrecteur, sTexte, sNom.pszGet());
            return nullptr;
        default: xThrowErrorSQL(1, 2, SQLERR_REQUETE, sNom.pszGet(), L"");
    }
}
