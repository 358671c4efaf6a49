// The dispatcher of the query manager: every statement that runs (a
// top-level statement, a UNION part, a FROM sub-query ...) is checked here,
// placed (on the database server, through a pass-through connection, or
// locally over the engine's files) and handed to its own execution by kind.
#include <cwchar>
#include <string>
#include <vector>

#include "base/abi/INQUtil.h"
#include "base/abi/ISQLFilter.h"
#include "base/abi/ITableManager.h"
#include "base/abi/IVM.h"
#include "base/platform/GardeReference.h"
#include "base/strings/kldstr.h"
#include "sql/ecriture/ExecutionEcriture.h"
#include "sql/filter/RequeteADO.h"
#include "sql/definition/ExecutionDefinition.h"
#include "sql/erreurs/GestionErreur.h"
#include "sql/execution/detail/MachineAppelante.h"
#include "sql/execution/detail/PlanEcriture.h"
#include "sql/module/ErreurSQL.h"
#include "sql/module/RequeteManager.h"
#include "sql/module/SQLManager.h"
#include "sql/operandes/InfoSelectPartiel.h"
#include "sql/requetes/CommandeSql.h"
#include "sql/requetes/CorrecteurSql.h"
#include "sql/requetes/RequetesEcriture.h"
#include "sql/select/TableauTriVue.h"
#include "sql/sousrequetes/OpSousRequete.h"
#include "sql/vues/RequeteCreateView.h"
#include "sql/vues/RequeteGrant.h"

using execution_detail::piGetVM;

namespace {
// A step whose statement execution this version does not carry; the
// internal location 2.kind tells which statement kind asked for it.
[[noreturn]] void xNonDisponible(int eType) { xThrowErrorSQL(2, static_cast<unsigned>(eType), SQLERR_NON_DISPONIBLE); }

bool bServeur(CCommandeSql* pcl) {
    return pcl->clGetQuiExecute().bExecuteOnNexquilServer(pcl->pclGetSearchOptimContext());
}
bool bPassThrough(CCommandeSql* pcl) {
    return pcl->clGetQuiExecute().bExecuteADO(pcl->pclGetSearchOptimContext());
}

// The connection of the statement's first FROM item: the pass-through
// database the place rule recorded for the statement, else the item's own
// name, which the table manager answers for with the connection the table
// is tied to. A sub-query item, named by its alias only, is passed through
// on the connection of its own first FROM item.
CXYString<wchar_t> sConnexionPremierFrom(CCommandeSql* pcl) {
    const CXYString<wchar_t>& sBase = pcl->clGetQuiExecute().sGetNomBase();
    if (!sBase.bEstVide()) return sBase;
    auto* pclRub = pclComme<CCommandeSqlRub>(pcl);
    if (!pclRub || pclRub->vnGetNbTable() <= 0) return CXYString<wchar_t>(L"");
    CInfoFrom* pclFrom = pclRub->clGetTableauFrom().pclGet(0);
    if (pclFrom && pclFrom->bEstSousRequete() && pclFrom->pclGetSousRequete() != pcl)
        return sConnexionPremierFrom(pclFrom->pclGetSousRequete());
    const wchar_t* psz = pclRub->vpszGetNomFrom(0);
    return CXYString<wchar_t>(psz ? psz : L"");
}

// The text of a SELECT's first member alone: the statement's text up to its
// UNION parts, which it writes last but for ORDER BY and LIMIT (those of the
// whole union, left to the view over it). A text that cannot be written
// is an error of the statement.
CXYString<wchar_t> sTextePremierMembre(CRequeteSelect* pclSelect) {
    CXYString<wchar_t> s;
    if (!pclSelect->vbGetSQL(&s, 0) || !s.pszGet()) xThrowErrorSQL(1, 15, SQLERR_REQUETE, L"", L"");
    std::wstring sTout(s.pszGet());
    std::wstring sParties;
    for (int i = 0; i < pclSelect->nGetNbUnion(); ++i) {
        CXYString<wchar_t> sPartie;
        if (!pclSelect->pclGetUnion(i)->vbGetSQL(&sPartie, 0) || !sPartie.pszGet())
            xThrowErrorSQL(1, 15, SQLERR_REQUETE, L"", L"");
        sParties += pclSelect->pszSeparateurUnion(i);
        sParties += sPartie.pszGet();
    }
    const size_t n = sTout.rfind(sParties);
    if (n == std::wstring::npos) xThrowErrorSQL(1, 15, SQLERR_REQUETE, L"", L"");
    return CXYString<wchar_t>(sTout.substr(0, n).c_str());
}

// The engine gave no access for the statement (the other database refused
// its text): the statement yields no access.
[[noreturn]] void xRefusPassThrough(const wchar_t* pszNom) { xThrowErrorSQL(1, 15, SQLERR_REQUETE, pszNom, L""); }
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
    auto* pclRub = pclComme<CCommandeSqlRub>(pclRequete);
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

bool CRequeteManager::__xbUtiliseNouvelleMethode(ITableManager* piTableManager, const wchar_t* pszConnexion) {
    int nType = 0, nVersion = 0;
    if (piTableManager) piTableManager->vGetProviderConnexion(&nType, &nVersion, pszConnexion ? pszConnexion : L"");
    switch (nType) {
        case 15: return nVersion > 2;
        case 17:
        case 32: return nVersion > 4;
        case 101: return false;
        default: return true;
    }
}

IDataAccess* CRequeteManager::__xpclGetTableAccessQueryADO(const wchar_t* pszNom, const CXYString<wchar_t>& sTexte,
                                                           int nFlags, ITableManager* piTableManager,
                                                           CCorrecteurSqlNQExec* pclCorrecteur,
                                                           CCommandeSql* pclRequete, COptionExecution nOption,
                                                           const IQueryExecution* piExecution) {
    if (!piTableManager) xThrowErrorSQL(1, 15, SQLERR_REQUETE, pszNom, L"");
    // An EXPLAIN is described by the statement it explains, but its text,
    // written again with parameter values, keeps the EXPLAIN: the other
    // database explains the statement and does not run it.
    const CCommandeSql* pclTexte = pclRequete;
    if (pclRequete->eGetType() == eREQUETE_EXPLAIN) {
        auto* pclSource = dynamic_cast<CCommandeSql*>(pclRequete->piGetExplainSource());
        if (!pclSource) xRefusPassThrough(pszNom);
        pclRequete = pclSource;
    }
    const CXYString<wchar_t> sConnexion = sConnexionPremierFrom(pclRequete);
    auto* pclSelect = pclTexte == pclRequete ? pclComme<CRequeteSelect>(pclRequete) : nullptr;
    CXError clErreur(&gstMyModuleInfo28);
    SGardeReference<IDataAccess> acces;

    // Parameter values are in the statement's tree, not in the text: a
    // statement that holds parameters sends its own text written again with
    // its values.
    CXYString<wchar_t> sEnvoi = sTexte;
    auto* pclRub = pclComme<CCommandeSqlRub>(pclRequete);
    const bool bValeurs = pclRub && pclRub->nGetNbParam() > 0;
    if (bValeurs) {
        CXYString<wchar_t> s;
        if (!pclRequete->vbGetSQL(&s, 0) || !s.pszGet()) xRefusPassThrough(pszNom);
        sEnvoi = s;
        if (pclTexte != pclRequete) {
            sEnvoi = CXYString<wchar_t>(L"EXPLAIN ");
            sEnvoi.nConcat(s.pszGet());
        }
    }

    if (!__xbUtiliseNouvelleMethode(piTableManager, sConnexion.pszGet())) {
        // The statement's own description, as parsed (the text written again
        // parsed anew, so that the description's positions are its own). A
        // FROM sub-query written in a statement sends its own text, but its
        // positions are those of the statement's text: it is parsed anew too.
        const bool bSousRequeteEcrite = pclRub && !(pclRub->nGetFlagsRub() & CCommandeSqlRub::RUB_VUE) &&
                                        pclRub->pszGetCodeSQLSousRequete() && *pclRub->pszGetCodeSQLSousRequete();
        SGardeReference<CCommandeSql> relue;
        if (bValeurs || bSousRequeteEcrite) relue.pi = __xpclGetCommandeSql(pszNom, piTableManager, sEnvoi, nFlags);
        SGardeReference<CRequeteADO> description;
        description.pi = new CRequeteADO();
        description.pi->AddRef();
        description.pi->xInit(sEnvoi, relue.pi ? relue.pi : pclRequete, 1, piTableManager);
        acces.pi = piTableManager->vpiCreePassThrough(pszNom, sConnexion.pszGet(), static_cast<unsigned>(nFlags),
                                                      description.pi, piExecution);
        if (!acces.pi) xRefusPassThrough(pszNom);
        if (pclSelect) pclSelect->SetAccesPassThrough(acces.pi);
        return acces.piRend();
    }

    // The new method: the parser information of the text. A SELECT with
    // UNION parts sends its first member's own text: its parts have run on
    // their own, and the union of their results is made below.
    const bool bUnion = pclSelect && !pclSelect->pclGetSearchOptimContext() && pclSelect->nGetNbUnion() > 0;
    CXYString<wchar_t> sCode = sEnvoi;
    if (bUnion) sCode = sTextePremierMembre(pclSelect);
    {
        SGardeReference<ISQLParserInformation> information;
        information.pi = __xpiGetNewSQLParserInformation(pszNom, piTableManager, sCode, nFlags, nullptr);
        acces.pi = piTableManager->vpiCreePassThrough(pszNom, sConnexion.pszGet(), static_cast<unsigned>(nFlags),
                                                      information.pi, piExecution);
    }
    if (!acces.pi) xRefusPassThrough(pszNom);
    if (pclSelect) pclSelect->SetAccesPassThrough(acces.pi);
    if (!bUnion) return acces.piRend();

    // The union of the parts' results, executed into the union access.
    SGardeReference<IDataAccess> unionAcces;
    unionAcces.pi = pclSelect->piCreeAccesUnion(piTableManager);
    if (!unionAcces.pi) xRefusPassThrough(pszNom);
    {
        IDataAccess* piSortie = nullptr;
        if (!piTableManager->vbExecuteRequete(&piSortie, pclSelect, pclSelect->pszGetNomUnion(), sCode.pszGet(),
                                              static_cast<unsigned>(nFlags), unionAcces.pi, 0, &clErreur)) {
            if (piSortie) piSortie->dwRelease();
            xThrowErrorSQL(&clErreur, 0);
        }
        if (piSortie && piSortie != unionAcces.pi) {
            unionAcces.pi->dwRelease();
            unionAcces.pi = piSortie;
        } else if (piSortie) {
            piSortie->dwRelease();
        }
    }
    if (!(nOption & 0x02)) return unionAcces.piRend();

    // The view over the union result, with the settings of a local result,
    // sorted by ORDER BY.
    SGardeReference<IDataAccess> vue;
    vue.pi = piTableManager->vpiCreeVue(pclSelect->pszGetNomRequete(), unionAcces.pi, L"*", 0);
    if (!vue.pi) xRefusPassThrough(pszNom);
    const CInfoSelectPartiel* pclPartiel = pclSelect->pclGetSelectPartiel();
    const int nOffset = pclPartiel ? pclPartiel->nGetOffset() : 0;
    vue.pi->SetBreakable((nFlags & 0x2) ? 1 : 0);
    vue.pi->SetQueryMode();
    vue.pi->SetDistinctRecord(pclSelect->bDistinct() || (!pclSelect->vbIsUnionAll() && !pclSelect->bUnionImplicite()));
    vue.pi->SetPartOption(pclSelect->ePartiel());
    vue.pi->SetPartNumber(static_cast<unsigned>(nOffset + (pclPartiel ? pclPartiel->nGetNbEnreg() : 0)));
    vue.pi->SetPartOffset(static_cast<unsigned>(nOffset));
    vue.pi->SetPartPercent(pclSelect->bPourCent() ? 1 : 0);
    CXYString<wchar_t> sCle;
    const int bTri = pclSelect->xbRecupCleTri(pclCorrecteur, &sCle);
    const bool bCleTexte = sCle.pszGet() && *sCle.pszGet();
    CTableauTriVue clTri;
    if ((!(nFlags & 0x1) && (bCleTexte || bTri)) || !(nFlags & 0x8)) pclSelect->xFillTabSortItem(clTri.ptab());
    const bool bCorrele = pclSelect->nGetCorrelation() != 0;
    int nMode = s_xnConvertQueryModeToViewMode(nFlags);
    if (bCorrele) nMode |= 0x1000;
    vue.pi->xHCreeVue(clTri.clFacade(), nullptr, nMode | 2, 0);
    if (!bCorrele) vue.pi->xHExecuteVue(nullptr);
    return vue.piRend();
}

void CRequeteManager::__WarningWriteWithoutIntegrity(int nFlags, ITableManager*, CCommandeSql* pclRequete) {
    const int eType = pclRequete->eGetType();
    if (eType != eREQUETE_UPDATE && eType != eREQUETE_INSERT && eType != eREQUETE_DELETE) return;
    // A write under EXPLAIN writes nothing.
    if (pclRequete->nGetFlags() & CCommandeSql::FLAG_EXPLAIN) return;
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
    // The statement written is refused on any name diagnostic; the parts the
    // module splits it into (OR as a union) were checked with it.
    const bool bPartie = std::wcsncmp(pszNom, L"UNION_SRC", 9) == 0;
    CSqlErreur clErreurs(TabErreurSql, NB_ERREUR_SQL, bPartie ? 0 : CGestionErreur::OPTION_WARNING_ERREUR, nullptr,
                         piGetVM());
    CCorrecteurSqlNQExec clCorrecteur(&clErreurs, piTableManager);
    const int eType = pclRequete->eGetType();
    auto* pclRub = pclComme<CCommandeSqlRub>(pclRequete);
    // A run from the top: the statement tree's column nodes bound in a
    // former run (a prepared statement run again) are bound afresh over
    // this run's data accesses.
    const uint32_t nExecution =
        (nOption & OPTION_RACINE) == OPTION_RACINE ? CCommandeSqlRub::s_nNouvelleExecution() : 0;
    if (nExecution && pclRub) pclRub->MarqueExecution(nExecution);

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
                xThrowErrorSQL(sTexte.pszGet(), 1, &clErreurs, 1, 3, SQLERR_REQUETE,
                               pszPassThrough ? pszPassThrough : sNom.pszGet(), clErreurs.pszGetMessage());
            break;
        default: break;
    }
    __WarningWriteWithoutIntegrity(nFlags, piTableManager, pclRequete);
    auto* pclSelect = pclComme<CRequeteSelect>(pclRequete);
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
            if (nExecution) pclFusion->MarqueExecution(nExecution);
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
            // A sub-query of an expression over FROM sub-queries of its own
            // ran its FROM step, which starts with the manager's end of
            // query: the statement's own FROM results are handed again, for
            // the older optimizer finds them there by name.
            if (auto* pclRub = pclComme<CCommandeSqlRub>(pclRequete))
                for (CCommandeSqlRub* pclSous : pclRub->clGetSousRequetesFrom().m_v)
                    if (auto* pclSelect = pclComme<CRequeteSelect>(pclSous))
                        if (IDataAccess* pi = pclSelect->piGetDataAccessFrom()) piTableManager->vRendAccesSousRequete(pi);
            break;
        }
        case eREQUETE_UPDATE:
        case eREQUETE_INSERT:
        case eREQUETE_DELETE:
        case eREQUETE_EXPLAIN:
            // A write under EXPLAIN is planned here, never sent to be run.
            if (bSurServeur && !(pclRequete->nGetFlags() & CCommandeSql::FLAG_EXPLAIN))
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
            IDataAccess* pi = nullptr;
            if (bPassThrough(pclRequete)) {
                // A UNION part or a sub-query passed through sends its own text.
                CXYString<wchar_t> sCode = sTexte;
                if (pszPassThrough) {
                    CXYString<wchar_t> s;
                    if (pclRequete->vbGetSQL(&s, 0)) sCode = s;
                }
                pi = __xpclGetTableAccessQueryADO(sNom.pszGet(), sCode, nFlags, piTableManager, &clCorrecteur,
                                                  pclRequete, nOption, piExecution);
            } else {
                pi = __xpclGetTableAccessQueryNQSelect(sNom.pszGet(), sTexte, nFlags, piTableManager, pclRequete,
                                                       nOption, piExecution);
            }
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
            // Passed through, the other database explains the statement (the
            // text sent keeps its EXPLAIN), checked first as it would be on
            // its own (its values then take its columns' types).
            if (bPassThrough(pclRequete)) {
                auto* pclSource = dynamic_cast<CCommandeSql*>(pclRequete->piGetExplainSource());
                if ((nOption & 0x20) && pclSource && !pclSource->bVerification(&clCorrecteur))
                    xThrowErrorSQL(sTexte.pszGet(), 1, &clErreurs, 1, 12, SQLERR_REQUETE, sNom.pszGet(),
                                   clErreurs.pszGetMessage());
                return __xpclGetTableAccessQueryADO(sNom.pszGet(), sTexte, nFlags, piTableManager, &clCorrecteur,
                                                    pclRequete, 0x25, nullptr);
            }
            return static_cast<CRequeteExplain*>(pclRequete)->xpclCreeDataAccess(this, piTableManager, sNom.pszGet(),
                                                                                 nFlags);
        case eREQUETE_UPDATE:
        case eREQUETE_INSERT:
        case eREQUETE_DELETE:
            if (pclRequete->nGetFlags() & CCommandeSql::FLAG_EXPLAIN)
                return xpiPlanEcriture(this, pclRequete, sNom.pszGet(), piTableManager, &clCorrecteur);
            if (bPassThrough(pclRequete))
                return __xpclGetTableAccessQueryADO(sNom.pszGet(), sTexte, nFlags, piTableManager, &clCorrecteur,
                                                    pclRequete, 0x25, nullptr);
            xExecuteEcriture(this, pclRequete, sNom.pszGet(), sTexte, nFlags, piTableManager, &clCorrecteur);
            return nullptr;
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
