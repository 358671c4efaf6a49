// EXPLAIN: the explained statement runs in explain mode, a SELECT under the
// name "__EXPLAIN__", a write under its own name; its data access chain
// describes itself as XML under the root element "explain" of a document of
// the XML manager ("GestionnaireXML", proxy 10 of module 4, asked of the
// library shop); the document's text is the one record of the result, in
// its item "EXPLAIN". A write in explain mode is planned, never written: the
// dispatcher hands it to xpiPlanEcriture instead of its execution.
#include <cstdio>
#include <cwchar>
#include <initializer_list>
#include <vector>

#include "base/abi/IDataAccess.h"
#include "base/abi/IDocumentXML.h"
#include "base/abi/IGestionnaireXML.h"
#include "base/abi/INQUtil.h"
#include "base/abi/INoeudXML.h"
#include "base/abi/ITableDesc.h"
#include "base/abi/ITableManager.h"
#include "base/abi/VMServices.h"
#include "base/errors/XError.h"
#include "base/platform/GardeReference.h"
#include "base/runtime/DLLExecution.h"
#include "base/strings/kldstr.h"
#include "base/values/Any.h"
#include "sql/erreurs/GestionErreur.h"
#include "base/strings/ContenuXMLSortie.h"
#include "sql/analyse/ParserSql.h"
#include "sql/ecriture/ExecutionEcriture.h"
#include "sql/execution/detail/PlanEcriture.h"
#include "sql/module/ErreurSQL.h"
#include "sql/module/RequeteManager.h"
#include "sql/module/SQLManager.h"
#include "sql/planner/JoinPlanifier.h"
#include "sql/requetes/CommandeSql.h"
#include "sql/requetes/CorrecteurSql.h"
#include "sql/requetes/RequetesEcriture.h"
#include "sql/select/TableauTriVue.h"

namespace {

// An engine answer missing: the engine's error when it gave one, else the
// module's internal error naming the step.
[[noreturn]] void xErreurMoteur(CXError& clErreur, const wchar_t* pszEtape) {
    if (clErreur.bEstErreur() || clErreur.pszGetSystemErrorMessage()) xThrowErrorSQL(&clErreur, 0);
    xThrowErrorSQL(3, 2, SQLERR_INTERNE, pszEtape);
}

// The module's error carrying what the library shop or the XML manager said;
// when they said nothing (a shop that has no XML module answers null and
// leaves the error empty), an execution error that names what is missing.
[[noreturn]] void xErreurXML(const CXError& clErreur) {
    const wchar_t* pszSysteme = clErreur.pszGetSystemErrorMessage();
    if (!clErreur.bEstErreur() && clErreur.nGetUserErrorCode() == 0 && (!pszSysteme || !*pszSysteme)) {
        _CXErrorModule28 cl(SQLERR_EXECUTION);
        cl.SetSystemErrorMessage(L"EXPLAIN: the XML manager \"GestionnaireXML\" (module 4) is not available");
        throw cl;
    }
    _CXErrorModule28 clModule;
    clModule.vCopy(&clErreur);
    if (clModule.eGetErrorLevel() == ERRORLEVEL_AUCUNE) clModule.SetErrorLevel(ERRORLEVEL_FATALE);
    throw clModule;
}

// The plan of the access chains as XML text, one after the other under the
// root.
CXYString<char> xsGetExplain(std::initializer_list<IDataAccess*> tabAcces) {
    CXError clErreur(&gstMyModuleInfo28);
    ILibShop* piShop = CInformationDLL::ms_piLibShop;
    void* p = piShop ? piShop->pQueryInterface(10, 4, 10, 1, L"GestionnaireXML", 28, &clErreur) : nullptr;
    if (!p) xErreurXML(clErreur);
    struct SGestionnaire {
        IGestionnaireXML* pi;
        IDocumentXML* piDocument = nullptr;
        ~SGestionnaire() {
            if (piDocument) piDocument->ReleaseRef();
            pi->Release();
        }
    } g{static_cast<IGestionnaireXML*>(p)};
    g.piDocument = g.pi->piCreeDocumentXML();
    if (!g.piDocument) xErreurXML(clErreur);
    INoeudXML* piRacine = nullptr;
    if (g.piDocument->bAjouteRacine("explain", &piRacine) && piRacine) {
        try {
            for (IDataAccess* piAcces : tabAcces)
                if (piAcces) piAcces->vExplain(piRacine);
        } catch (...) {
            piRacine->ReleaseRef();
            throw;
        }
        piRacine->ReleaseRef();
    }
    CXYString<char> sTexte;
    CContenuXMLSortie<CXYString<char>> clSortie(&sTexte);
    if (!g.piDocument->vbGetContenuXML_ISortie(&clSortie, 1, &clErreur)) xErreurXML(clErreur);
    return sTexte;
}

// The one-record output: a memory access over a data file "EXPLAIN" of one
// item "EXPLAIN" holding the text.
IDataAccess* xpiCreeSortie(ITableManager* piGestionnaire, const CXYString<char>& sTexte) {
    INQUtil* piUtil = CSQLManager::ms_piNQUtil;
    CXError clErreur(&gstMyModuleInfo28);
    if (!piUtil || !piGestionnaire) xErreurMoteur(clErreur, L"EXPLAIN");
    struct SDescriptions {
        INQTableDescription* piTable = nullptr;
        INQItemDescription* piRubrique = nullptr;
        ~SDescriptions() {
            if (piRubrique) piRubrique->vRelease();
            if (piTable) piTable->vRelease();
        }
    } d;
    d.piRubrique = piUtil->vpiCreeItemDescription();
    if (!d.piRubrique) xErreurMoteur(clErreur, L"EXPLAIN item");
    d.piRubrique->vSetNom(L"EXPLAIN");
    d.piRubrique->vSetType(15);
    d.piRubrique->vSetTaille(8);
    d.piTable = piUtil->vpiCreeTableDescription();
    if (!d.piTable) xErreurMoteur(clErreur, L"EXPLAIN description");
    d.piTable->vSetNom(L"EXPLAIN");
    d.piTable->vSetGenre(55);
    if (!d.piTable->vbAjouteRubrique(d.piRubrique, &clErreur)) xErreurMoteur(clErreur, L"EXPLAIN item");
    if (!d.piTable->vbTermine(0)) xErreurMoteur(clErreur, L"EXPLAIN description");
    SGardeReference<IDataAccess> sortie;
    sortie.pi = piGestionnaire->vpiCreeAccesMemoire(d.piTable, 0);
    if (!sortie.pi) xErreurMoteur(clErreur, L"EXPLAIN access");
    sortie.pi->xHOuvre(static_cast<eACCESSNQ>(2), 0x20000000, nullptr);
    IItemData* piItem = sortie.pi->piGetItemData(L"EXPLAIN");
    if (!piItem) xErreurMoteur(clErreur, L"EXPLAIN item");
    CAny clValeur;
    clValeur.__SetType(ANYTYPE_KLDSTRA, 0);
    clValeur.SetValueFromANSI(sTexte.pszGet());
    if (!piItem->bSetValeur(-1, &clValeur)) xErreurMoteur(clErreur, L"EXPLAIN value");
    sortie.pi->xHAjoute(0, nullptr, nullptr);
    return sortie.piRend();
}

}  // namespace

namespace {
// A form of write that is not planned on its own: it runs as another
// statement.
[[noreturn]] void xPlanEcritureNonDisponible(int eType) {
    xThrowErrorSQL(2, static_cast<unsigned>(eType), SQLERR_NON_DISPONIBLE);
}
}  // namespace

namespace {

// The statements planned in place of writes through views: their plans'
// accesses read them until the EXPLAIN text is written.
thread_local std::vector<CCommandeSql*> t_tabEcrituresPlanifiees;

// An UPDATE or DELETE through a view: the statement it runs as on the view's
// table, parsed and dispatched in explain mode; its plan.
IDataAccess* xpiPlanParVue(CRequeteManager* pclManager, CCommandeSql* pclRequete, const wchar_t* pszNom,
                           ITableManager* piGestionnaire, CCorrecteurSqlNQExec* pclCorrecteur) {
    CXYString<wchar_t> sTexte;
    if (!pclManager || !bTexteEcritureParVue(pclRequete, 0, piGestionnaire, pclCorrecteur, &sTexte))
        xPlanEcritureNonDisponible(pclRequete->eGetType());
    CSqlErreur clErreurs(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, nullptr);
    CCommandeSql* pclSurTable = nullptr;
    {
        CParserSql clParser(sTexte, &clErreurs, 1);
        clParser.SetParametresRequete(0, 0, eOPTIMIZER_NOUVEAU, 0, 0);
        if (!SectionCritique_bParse(&clParser) || clParser.nGetNbRequete() != 1)
            xThrowErrorSQL(sTexte.pszGet(), 1, &clErreurs, 1, 3, SQLERR_REQUETE, pszNom, clErreurs.pszGetMessage());
        pclSurTable = clParser.pclGetRequete(0);
        pclSurTable->AddRef();
    }
    t_tabEcrituresPlanifiees.push_back(pclSurTable);
    pclSurTable->SetFlag(CCommandeSql::FLAG_EXPLAIN, true);
    if (auto* pclRub = dynamic_cast<CCommandeSqlRub*>(pclSurTable)) pclRub->vSetTableManager(piGestionnaire);
    IDataAccess* pi = pclManager->xpclGetTableAccesQuery(pszNom, sTexte, 0x1000000, piGestionnaire, pclSurTable,
                                                         CRequeteManager::OPTION_RACINE, nullptr, nullptr);
    if (!pi) xThrowErrorSQL(1, 2, SQLERR_REQUETE, pszNom, L"");
    return pi;
}

}  // namespace

void LacheEcrituresPlanifiees() {
    std::vector<CCommandeSql*> tab;
    tab.swap(t_tabEcrituresPlanifiees);
    for (CCommandeSql* pcl : tab) {
        pcl->vTerm(1);
        pcl->dwRelease();
    }
}

IDataAccess* xpiPlanEcriture(CRequeteManager* pclManager, CCommandeSql* pclRequete, const wchar_t* pszNom,
                             ITableManager* piGestionnaire, CCorrecteurSqlNQExec* pclCorrecteur) {
    if (!pszNom) pszNom = L"";
    const int eType = pclRequete->eGetType();
    if (auto* pclInsert = dynamic_cast<CRequeteInsert*>(pclRequete)) {
        // The target as the write opens it. An INSERT through a view runs
        // as another statement, written again on the view's table.
        CInfoFrom* pclCible = pclInsert->clGetTableauFrom().pclGet(0);
        CCommandeSqlRub* pclVue = nullptr;
        CTableauSousRequete& clSous = pclInsert->clGetSousRequetesFrom();
        for (int i = 0; i < clSous.nGetNbElement() && !pclVue; ++i)
            if (clSous.pclGet(i)->nGetFlagsRub() & CCommandeSqlRub::RUB_VUE) pclVue = clSous.pclGet(i);
        // Through a view over one table, that table.
        if (pclVue) {
            CInfoFrom* pclTable =
                pclVue->clGetTableauFrom().nGetNbElement() == 1 ? pclVue->clGetTableauFrom().pclGet(0) : nullptr;
            pclCible = pclTable && !pclTable->bEstSousRequete() && pclVue->clGetSousRequetesFrom().nGetNbElement() == 0
                           ? pclTable
                           : nullptr;
        }
        if (!pclCible || pclCible->bEstSousRequete()) xPlanEcritureNonDisponible(eType);
        IDataAccess* pi = CRequeteManager::xpiGetNewDataAccess(piGestionnaire, pclInsert, pclCible->pszGetNom(),
                                                               pclCible->pclGetVues(), pclCorrecteur, 0, 1, 0);
        if (!pi) xThrowErrorSQL(1, 2, SQLERR_REQUETE, pszNom, L"");
        return pi;
    }
    // UPDATE and DELETE: the planner's access over their one table, which
    // the write would read its records from. Through a view they run as
    // another statement.
    auto* pclWhere = dynamic_cast<CCommandeSqlWhere*>(pclRequete);
    if (!pclWhere || (eType != eREQUETE_UPDATE && eType != eREQUETE_DELETE) || pclWhere->vnGetNbTable() != 1)
        xPlanEcritureNonDisponible(eType);
    if (pclWhere->clGetSousRequetesFrom().nGetNbElement() > 0)
        return xpiPlanParVue(pclManager, pclRequete, pszNom, piGestionnaire, pclCorrecteur);
    CJoinPlanifier clPlan(pclWhere, piGestionnaire);
    CTString sCle(L"");
    int bCleNonGardee = 0;
    clPlan.xRun(&sCle, &bCleNonGardee, 0, pclCorrecteur);
    IDataAccess* pi = clPlan.piGetDataAccess();
    if (!pi) xThrowErrorSQL(1, 2, SQLERR_REQUETE, pszNom, L"");
    pi->AddRef();
    return pi;
}

IDataAccess* CRequeteExplain::xpclCreeDataAccess(CRequeteManager* pclManager, ITableManager* piTableManager,
                                                 const wchar_t* pszNom, int nFlags) {
    CCommandeSql* pclSource = m_pclSource;
    if (!pclSource) xThrowErrorSQL(1, 2, SQLERR_REQUETE, pszNom ? pszNom : L"", L"");
    auto* pclSelect = dynamic_cast<CRequeteSelect*>(pclSource);
    const bool bSelect = pclSource->eGetType() == eREQUETE_SELECT;
    const wchar_t* pszSource = bSelect ? L"__EXPLAIN__" : (pszNom ? pszNom : L"");
    if (bSelect && pclSelect) pclSelect->SetNomRequete(L"__EXPLAIN__");
    pclSource->SetFlag(FLAG_EXPLAIN, true);
    if (auto* pclRub = dynamic_cast<CCommandeSqlRub*>(pclSource)) pclRub->vSetTableManager(piTableManager);
    SGardeReference<IDataAccess> acces;
    acces.pi = pclManager->xpclGetTableAccesQuery(pszSource, CXYString<wchar_t>(), 0x1000000, piTableManager,
                                                  pclSource, CRequeteManager::OPTION_RACINE, nullptr, nullptr);
    if (!acces.pi) xThrowErrorSQL(1, 15, SQLERR_REQUETE, pszSource, L"");
    // An INSERT's source query is planned as a FROM sub-query of a write
    // runs, after its target.
    SGardeReference<IDataAccess> source;
    auto* pclInsert = dynamic_cast<CRequeteInsert*>(pclSource);
    if (auto* pclRequeteSource = pclInsert ? dynamic_cast<CRequeteSelect*>(pclInsert->pclGetSource()) : nullptr) {
        pclRequeteSource->SetModeExplain();
        pclRequeteSource->vSetTableManager(piTableManager);
        wchar_t sz[64];
        std::swprintf(sz, 64, L"INSERT_SRC_%p", static_cast<void*>(pclRequeteSource));
        source.pi = pclManager->xpclGetTableAccesQuery(sz, CXYString<wchar_t>(), 0x1000000, piTableManager,
                                                       pclRequeteSource, 0x4E, nullptr, nullptr);
    }
    // The statements planned in place of writes through views go once
    // their plans are written, whatever happens.
    struct SLacheEcritures {
        ~SLacheEcritures() { LacheEcrituresPlanifiees(); }
    } clLache;
    const CXYString<char> sTexte = xsGetExplain({acces.pi, source.pi});
    SGardeReference<IDataAccess> sortie;
    sortie.pi = xpiCreeSortie(piTableManager, sTexte);
    SGardeReference<IDataAccess> vue;
    vue.pi = piTableManager->vpiCreeVue(L"EXPLAIN", sortie.pi, L"*", 0);
    if (!vue.pi) xThrowErrorSQL(3, 2, SQLERR_INTERNE, L"EXPLAIN view");
    vue.pi->SetQueryMode();
    CTableauTriVue clTri;
    vue.pi->xHCreeVue(clTri.clFacade(), nullptr, CRequeteManager::s_xnConvertQueryModeToViewMode(nFlags) | 2, 0);
    vue.pi->xHExecuteVue(nullptr);
    return vue.piRend();
}
