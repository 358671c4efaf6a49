// The query manager's supplier of table data accesses, shared by the join
// planner and the older optimizer: an access the table manager already
// holds under the name (a FROM sub-query's result), the one-row DUAL
// pseudo-table, else the table opened through the table manager. Every
// refusal of the engine is thrown as its error.
#include <cstring>
#include <cwchar>

#include "base/abi/IDataAccess.h"
#include "base/abi/INQUtil.h"
#include "base/abi/ITableManager.h"
#include "base/errors/XError.h"
#include "base/values/Any.h"
#include "sql/erreurs/GestionErreur.h"
#include "sql/module/ErreurSQL.h"
#include "sql/module/RequeteManager.h"
#include "sql/module/SQLManager.h"
#include "sql/requetes/CommandeSql.h"

namespace {
// The engine set an error: a level, a message or a code of its own.
bool bErreurPosee(const CXError& cl) {
    return cl.bEstErreur() || cl.pszGetSystemErrorMessage() || cl.nGetUserErrorCode() != 0;
}
}  // namespace

IDataAccess* CRequeteManager::xpiGetNewDataAccess(ITableManager* piManager, const CCommandeSqlRub* pclRequete,
                                                  const wchar_t* pszTable, const CTableauView* pclVues,
                                                  CCorrecteurSqlNQExec*, int n1, int n2, int n3) {
    if (!piManager || !pszTable) return nullptr;
    if (IDataAccess* pi = piManager->vpiGetAccesOuvert(pszTable, n1, n2, n3)) return pi;
    if (std::wcscmp(pszTable, L"###DUAL0###") == 0 || (wcscasecmp(pszTable, L"DUAL") == 0 &&
                                                       !piManager->vbTableExiste(pszTable)))
        return __piGetDualDataAccess(piManager);
    const int bServeur = pclRequete && const_cast<CCommandeSqlRub*>(pclRequete)->vbIsModeSearchOptimServer() ? 1 : 0;
    CXError clErreur(&gstMyModuleInfo28);
    IDataAccess* pi = piManager->vpiOuvreTable(pszTable, pclVues, 0, 0, 0, n3, bServeur, &clErreur);
    if (!pi && bErreurPosee(clErreur)) xThrowErrorSQL(&clErreur, 0);
    return pi;
}

namespace {
// The engine's error of a refused call, else the module's internal error
// naming the step.
[[noreturn]] void ErreurDual(CXError& clErreur, const wchar_t* pszEtape) {
    if (bErreurPosee(clErreur)) xThrowErrorSQL(&clErreur, 0);
    xThrowErrorSQL(3, 1, SQLERR_INTERNE, pszEtape);
}
}  // namespace

IDataAccess* CRequeteManager::__piGetDualDataAccess(ITableManager* piManager) {
    INQUtil* piUtil = CSQLManager::ms_piNQUtil;
    CXError clErreur(&gstMyModuleInfo28);
    if (!piUtil || !piManager) ErreurDual(clErreur, L"DUAL");
    // Both descriptions are the module's until the access is made.
    struct SDescriptions {
        INQTableDescription* piTable = nullptr;
        INQItemDescription* piRubrique = nullptr;
        ~SDescriptions() {
            if (piRubrique) piRubrique->vRelease();
            if (piTable) piTable->vRelease();
        }
    } d;
    d.piTable = piUtil->vpiCreeTableDescription();
    if (!d.piTable) ErreurDual(clErreur, L"DUAL description");
    CXYString<wchar_t> sNom;
    sNom.nPrintf(L"DUAL_%x", static_cast<unsigned>(reinterpret_cast<uintptr_t>(d.piTable)));
    d.piTable->vSetNom(sNom.pszGet());
    d.piTable->vSetGenre(55);
    d.piRubrique = piUtil->vpiCreeItemDescription();
    if (!d.piRubrique) ErreurDual(clErreur, L"DUAL item");
    d.piRubrique->vSetNom(L"dummy");
    d.piRubrique->vSetType(2);
    d.piRubrique->vSetTaille(2);
    CAny clDefaut;
    clDefaut.__SetType(ANYTYPE_KLDSTRA, 0);
    clDefaut.SetValueFromANSI("X");
    d.piRubrique->vSetValeurDefaut(&clDefaut);
    if (!d.piTable->vbAjouteRubrique(d.piRubrique, &clErreur)) ErreurDual(clErreur, L"DUAL item");
    if (!d.piTable->vbTermine(0)) ErreurDual(clErreur, L"DUAL description");
    IDataAccess* pi = piManager->vpiCreeAccesMemoire(d.piTable, 0);
    if (!pi) ErreurDual(clErreur, L"DUAL access");
    try {
        pi->xHOuvre(static_cast<eACCESSNQ>(2), 0x20000000, nullptr);
        pi->xHAjoute(0, nullptr, nullptr);
    } catch (CXError& e) {
        pi->dwRelease();
        xThrowErrorSQL(&e, 0);
    }
    return pi;
}
