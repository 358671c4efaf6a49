// The engine's table manager as a library of its own (libkvdbtables.so),
// loaded by a virtual machine beside the engine library (the machine the
// ODBC driver starts, host/services/HostMoteurVM.cpp): the engine library
// holds no base library, so its contexts get their table managers (slot
// 395) from here. This library's copy of the base library is bound to the
// machine's services (strings, locale, the library shop, which slot 43 of
// the manager asks for the SQL module).
#include "base/runtime/DLLExecution.h"
#include "host/db/moteur/GestionnaireTablesDB.h"
#include "host/services/HostProgrammeModule.h"

#define KVDB_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

constinit const _stMyModuleInfo gstMyModuleInfoTables = stInformationProgramme(L"kvdbtables");

class CExecutionTablesDB final : public CBaseExecutionDLL {};

const kvdb::CContexteDB::SFabriqueGestionnaire gstFabrique = {
    [](const std::shared_ptr<kvdb::CBase>& pBase) -> ITableManager* { return new kvdb::CGestionnaireTablesDB(pBase); },
    [](ITableManager* pi, const std::wstring& sLogique, const std::wstring& sTable,
       const std::shared_ptr<kvdb::CBase>& pBase) {
        static_cast<kvdb::CGestionnaireTablesDB*>(pi)->DeclareNomLogique(sLogique, sTable, pBase);
    },
    [](ITableManager* pi) { delete static_cast<kvdb::CGestionnaireTablesDB*>(pi); },
    [](ITableManager* pi, const kvdb::CContexteDB* pContexte) {
        static_cast<kvdb::CGestionnaireTablesDB*>(pi)->DeclareSourceMemoire(pContexte);
    },
};

}  // namespace

const _stMyModuleInfo* KLL_pstGetMyModuleInfo() { return &gstMyModuleInfoTables; }
KLL_DECLARE_EXECUTION(CExecutionTablesDB)

// Binds this library's base library to the machine (its handle, which
// exports "Execution") and gives the engine's contexts their table
// managers; false when the machine cannot be bound.
KVDB_EXPORT int KVDB_bInstalleGestionnaires(void* hVM) {
    if (!CBaseExecutionDLL::s_bInitialiseMoiMeme(hVM)) return 0;
    CBaseExecutionDLL::s_InitLibShopMoiMeme();
    if (!CInformationDLL::ms_piLibShop) return 0;
    kvdb::CContexteDB::SetFabriqueGestionnaire(&gstFabrique);
    return 1;
}

// Before the library goes: contexts made from now on get no manager.
KVDB_EXPORT void KVDB_RetireGestionnaires() {
    kvdb::CContexteDB::SetFabriqueGestionnaire(nullptr);
    CBaseExecutionDLL::s_TermineMoiMeme();
}
