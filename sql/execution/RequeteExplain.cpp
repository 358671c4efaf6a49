// EXPLAIN: the explained statement runs in explain mode under the name
// "__EXPLAIN__"; its data access chain describes itself as XML under the
// root element "explain" of a document of the XML manager ("GestionnaireXML",
// proxy 10 of module 4, asked of the library shop); the document's text is
// the one record of the result, in its item "EXPLAIN".
#include <cwchar>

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
#include "sql/execution/ContenuXMLSortie.h"
#include "sql/module/ErreurSQL.h"
#include "sql/module/RequeteManager.h"
#include "sql/module/SQLManager.h"
#include "sql/requetes/CommandeSql.h"
#include "sql/select/TableauTriVue.h"

namespace {

// An engine answer missing: the engine's error when it gave one, else the
// module's internal error naming the step.
[[noreturn]] void xErreurMoteur(CXError& clErreur, const wchar_t* pszEtape) {
    if (clErreur.bEstErreur() || clErreur.pszGetSystemErrorMessage()) xThrowErrorSQL(&clErreur, 0);
    xThrowErrorSQL(3, 2, SQLERR_INTERNE, pszEtape);
}

// The module's error carrying what the library shop or the XML manager said.
[[noreturn]] void xErreurXML(const CXError& clErreur) {
    _CXErrorModule28 clModule;
    clModule.vCopy(&clErreur);
    if (clModule.eGetErrorLevel() == ERRORLEVEL_AUCUNE) clModule.SetErrorLevel(ERRORLEVEL_FATALE);
    throw clModule;
}

// The plan of the access chain as XML text.
CXYString<char> xsGetExplain(IDataAccess* piAcces) {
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
            piAcces->vExplain(piRacine);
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

IDataAccess* CRequeteExplain::xpclCreeDataAccess(CRequeteManager* pclManager, ITableManager* piTableManager,
                                                 const wchar_t* pszNom, int nFlags) {
    CRequeteSelect* pclSource = m_pclSource;
    if (!pclSource) xThrowErrorSQL(1, 2, SQLERR_REQUETE, pszNom ? pszNom : L"", L"");
    if (pclSource->eGetType() == eREQUETE_SELECT) pclSource->SetNomRequete(L"__EXPLAIN__");
    pclSource->SetModeExplain();
    pclSource->vSetTableManager(piTableManager);
    SGardeReference<IDataAccess> acces;
    acces.pi = pclManager->xpclGetTableAccesQuery(L"__EXPLAIN__", CXYString<wchar_t>(), 0x1000000, piTableManager,
                                                  pclSource, CRequeteManager::OPTION_RACINE, nullptr, nullptr);
    if (!acces.pi) xThrowErrorSQL(1, 15, SQLERR_REQUETE, L"__EXPLAIN__", L"");
    const CXYString<char> sTexte = xsGetExplain(acces.pi);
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
