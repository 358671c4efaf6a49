/*
 * Starts and stops the database engine inside this process: it loads the engine library and two
 * optional companions, checks their entry points, and publishes what they offer in the library
 * shop. One mutex-guarded state holds the handles, so a repeated start or stop changes nothing.
 * The engine receives the text and error tables before a context can be asked of it. Companions
 * are loaded after the engine is published and leave before it, because the shop's entries and the
 * companions' hooks point into loaded code.
 */
#include "host/services/HostMoteurVM.h"

#include <dlfcn.h>

#include <mutex>

#include "base/abi/INQContext.h"
#include "base/abi/IPasserellesExe.h"
#include "base/errors/XError.h"
#include "base/strings/kldstr.h"
#include "base/values/Any.h"
#include "host/db/ContexteDB.h"
#include "host/driver/ModuleHost.h"
#include "host/services/HostBoutique.h"
#include "host/services/HostPasserellesExe.h"
#include "host/services/HostServices.h"
#include "host/services/detail/AllocateurHote.h"

namespace kvhost {
namespace {

using PFN_Installe = void (*)(const kvdb::CContexteDB::SConvertisseur*, const kvdb::CContexteDB::SFabriqueErreur*);
using PFN_NouveauContexte = INQContextExtended* (*)(ILibShop*);
using PFN_CheckVersion = int (*)();
using PFN_Init = int (*)(void*);
using PFN_Term = void (*)();
using PFN_Execution = int (*)(int, void*, ...);
using PFN_QueryProxy = void* (*)(int);

// A non-null hMoteur is the mark of a started engine. hTransactions and hTables may stay null
// after a successful start, since both libraries are optional.
struct SEtatMoteur {
    std::mutex mutex;
    void* hMoteur = nullptr;
    PFN_NouveauContexte pfnNouveauContexte = nullptr;
    void* hTransactions = nullptr;
    void* hTables = nullptr;
    std::wstring sCheminDLL;
};
SEtatMoteur& EtatMoteurVM() {
    static SEtatMoteur s;
    return s;
}

// The engine's values as texts and its errors as error objects, made with
// this library's private base library (their layout is every module's).
const kvdb::CContexteDB::SConvertisseur gstConvertisseurVM = {
    [](CAny* p, const wchar_t* psz) {
        p->__SetType(ANYTYPE_KLDSTRW);
        p->SetValueFromUNICODE(psz);
    },
    [](const CAny* p, std::wstring* ps) {
        // A failed read leaves *ps as it was. A successful read with a null text gives an empty
        // string, because a std::wstring cannot be built from a null pointer.
        CXYString<wchar_t> s;
        if (p->__nFillString(s, nullptr) != 0) return false;
        *ps = s.pszGet() ? s.pszGet() : L"";
        return true;
    },
};
// Creation and deletion both sit in this table, so an error object the engine asks for is
// allocated and freed by the same library.
const kvdb::CContexteDB::SFabriqueErreur gstFabriqueErreurVM = {
    [] { return new CXError(static_cast<const _stMyModuleInfo*>(nullptr)); },
    [](CXError* p, int nCode, const wchar_t* pszMessage) {
        p->RAZ();
        p->SetUserErrorCode(static_cast<unsigned>(nCode));
        p->AddUserMessageNoFormat(pszMessage);
    },
    [](CXError* p) { delete p; },
    // The engine's severity is the error's level (a caller tells an error
    // from none by it).
    [](CXError* p, int nGravite) {
        // Severity 3 and above is fatal; 2, 1 and 0 all become non-fatal.
        p->SetErrorLevel(nGravite >= 3 ? ERRORLEVEL_FATALE : ERRORLEVEL_NONFATALE);
    },
    [](CXError* p, const CXError* pSource) {
        // The clearing comes before the test, so a null source leaves an emptied error and the
        // code read from it.
        p->RAZ();
        if (pSource && pSource != p) p->Copy(pSource);
        return static_cast<int>(p->nGetUserErrorCode());
    }};

// The transactions module, loaded as the machine loads a module and put in
// the shop as component 14; nothing when it is not beside the machine.
void* hChargeTransactions(const std::string& sRepertoire) {
    // RTLD_NOW makes an unresolved symbol fail here instead of at a later call; RTLD_LOCAL keeps
    // the module's symbols from being used to resolve other libraries.
    void* h = dlopen((sRepertoire + "/kv250trs64.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!h) return nullptr;
    auto pfnVersion = reinterpret_cast<PFN_CheckVersion>(dlsym(h, "CheckVersion"));
    auto pfnInit = reinterpret_cast<PFN_Init>(dlsym(h, "bExternalInitLibrary"));
    auto pfnExecution = reinterpret_cast<PFN_Execution>(dlsym(h, "Execution"));
    auto pfnQuery = reinterpret_cast<PFN_QueryProxy>(dlsym(h, "pQueryProxy"));
    // The order of the tests matters: a module answering version 24 is closed before its
    // bExternalInitLibrary is run.
    if (!pfnVersion || pfnVersion() != 25 || !pfnInit || !pfnInit(h) || !pfnExecution || !pfnQuery) {
        dlclose(h);
        return nullptr;
    }
    STInfoExecution st{sizeof(STInfoExecution), hGetVM(), 0, 0, LibShop()};
    pfnExecution(EXEC_INITIALISE, &st);
    // The shop now holds a pointer into the module's code, so this entry has to be withdrawn
    // before the library is closed.
    AjouteModuleBoutique(14, [pfnQuery](int n) { return pfnQuery(n); });
    return h;
}

// The engine's table manager (libkvdbtables.so), which gives the engine's
// contexts their table managers (slot 395): nothing when it is not beside
// the machine or cannot bind the machine (the contexts then have none).
void* hChargeTables(const std::string& sRepertoire) {
    void* h = dlopen((sRepertoire + "/libkvdbtables.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!h) return nullptr;
    auto pfnInstalle = reinterpret_cast<int (*)(void*)>(dlsym(h, "KVDB_bInstalleGestionnaires"));
    // KVDB_RetireGestionnaires is required at load time because DechargeTables calls it without
    // testing it.
    if (!pfnInstalle || !dlsym(h, "KVDB_RetireGestionnaires") || !pfnInstalle(hGetVM())) {
        dlclose(h);
        return nullptr;
    }
    return h;
}

// Takes a handle that hChargeTables accepted, never null. The managers are withdrawn while their
// code is still mapped.
void DechargeTables(void* h) {
    reinterpret_cast<void (*)()>(dlsym(h, "KVDB_RetireGestionnaires"))();
    dlclose(h);
}

// Undoes the load from the outside in: the shop stops answering for component 14, the module ends
// its work, then its library is closed. ExternalTermLibrary was not checked at load, hence the
// test here.
void DechargeTransactions(void* h) {
    AjouteModuleBoutique(14, nullptr);
    if (auto pfnExecution = reinterpret_cast<PFN_Execution>(dlsym(h, "Execution"))) pfnExecution(EXEC_TERMINE, nullptr);
    if (auto pfnTerm = reinterpret_cast<PFN_Term>(dlsym(h, "ExternalTermLibrary"))) pfnTerm();
    dlclose(h);
}

}  // namespace

// Asks the loader which file contains this very function, so the result does not depend on the
// current directory. "/opt/vm/x.so" gives "/opt/vm", a bare "x.so" gives ".", and "/x.so" gives
// "", which still joins correctly with "/libkvdb.so".
std::string sRepertoireVM() {
    Dl_info info;
    if (!dladdr(reinterpret_cast<void*>(&sRepertoireVM), &info) || !info.dli_fname) return ".";
    std::string s = info.dli_fname;
    const size_t n = s.rfind('/');
    return n == std::string::npos ? std::string(".") : s.substr(0, n);
}

// Shares the engine's mutex, so it waits while a start or a stop is running.
void SetCheminDLLVM(const std::wstring& s) {
    std::lock_guard<std::mutex> lock(EtatMoteurVM().mutex);
    EtatMoteurVM().sCheminDLL = s;
}
// The returned copy is made before the lock is released.
std::wstring sCheminDLLVM() {
    std::lock_guard<std::mutex> lock(EtatMoteurVM().mutex);
    return EtatMoteurVM().sCheminDLL;
}

bool bMoteurVMDemarre() {
    std::lock_guard<std::mutex> lock(EtatMoteurVM().mutex);
    return EtatMoteurVM().hMoteur != nullptr;
}

// Holds the mutex for the whole start, so two threads cannot both load the engine. The mutex is
// not recursive: code run from here must not call this file's locking functions on the same
// thread.
bool bDemarreMoteurVM(std::string* psErreur) {
    SEtatMoteur& e = EtatMoteurVM();
    std::lock_guard<std::mutex> lock(e.mutex);
    if (e.hMoteur) return true;
    const std::string sRepertoire = sRepertoireVM();
    const std::string sChemin = sRepertoire + "/libkvdb.so";
    void* h = dlopen(sChemin.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!h) {
        // dlerror has to be read before another dl call replaces its text.
        if (psErreur) *psErreur = sChemin + ": " + dlerror();
        return false;
    }
    auto pfnInstalle = reinterpret_cast<PFN_Installe>(dlsym(h, "KVDB_InstalleProprietaire"));
    auto pfnNouveau = reinterpret_cast<PFN_NouveauContexte>(dlsym(h, "KVDB_piNouveauContexte"));
    // bDLLCompatible is looked up only to prove it exists; nothing here calls it.
    if (!pfnInstalle || !pfnNouveau || !dlsym(h, "bDLLCompatible")) {
        if (psErreur) *psErreur = sChemin + ": not the database engine (its entry points are missing)";
        dlclose(h);
        return false;
    }
    // The engine's texts and errors are made by this library's base library:
    // its strings allocate where the modules' do.
    InitialiseAllocateur();
    // Both tables are passed by address; they have static storage, so they last as long as this
    // library is loaded.
    pfnInstalle(&gstConvertisseurVM, &gstFabriqueErreurVM);
    e.hMoteur = h;
    e.pfnNouveauContexte = pfnNouveau;
    SetLibrairieBoutique(NQMANAGER_COMPOSANTE, h);
    AjouteService(EFormeService::Proxy, NQCONTEXTE_PROXY, NQMANAGER_COMPOSANTE, L"NQContextExtended", 0, [pfnNouveau] {
        return static_cast<void*>(pfnNouveau(LibShop()));
    });
    // The inner cast selects the INQManager base before the type is lost in void*; a direct cast
    // to void* could give another address.
    AjouteService(EFormeService::Proxy, NQMANAGER_PROXY, NQMANAGER_COMPOSANTE, L"NQManager", 0,
                  [] { return static_cast<void*>(static_cast<INQManager*>(&NQManagerHote())); });
    // By now component 7 is in the shop, which the transactions module receives in its start
    // record. A null result from either load does not undo the start.
    e.hTransactions = hChargeTransactions(sRepertoire);
    e.hTables = hChargeTables(sRepertoire);
    return true;
}

void TermineMoteurVM() {
    SEtatMoteur& e = EtatMoteurVM();
    std::lock_guard<std::mutex> lock(e.mutex);
    if (!e.hMoteur) return;
    if (e.hTransactions) DechargeTransactions(e.hTransactions);
    e.hTransactions = nullptr;
    if (e.hTables) DechargeTables(e.hTables);
    e.hTables = nullptr;
    // The context factory calls straight into the engine, so it leaves the shop before dlclose
    // unmaps that code.
    SupprimeService(EFormeService::Proxy, NQCONTEXTE_PROXY, NQMANAGER_COMPOSANTE);
    SupprimeService(EFormeService::Proxy, NQMANAGER_PROXY, NQMANAGER_COMPOSANTE);
    SetLibrairieBoutique(NQMANAGER_COMPOSANTE, nullptr);
    dlclose(e.hMoteur);
    // Null again, so a later bDemarreMoteurVM loads everything afresh. The directory kept in
    // sCheminDLL survives.
    e.hMoteur = nullptr;
    e.pfnNouveauContexte = nullptr;
}

}  // namespace kvhost
