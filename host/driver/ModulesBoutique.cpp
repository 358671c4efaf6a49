#include "host/driver/ModulesBoutique.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

#include "host/driver/ModuleHost.h"
#include "host/services/HostBoutique.h"
#include "host/services/HostServices.h"
#include "host/services/HostVM.h"

namespace kvhost {
namespace {

using PFN_Query = void* (*)(int);

// Services of real modules that the shop knows by name: loading the module
// registers them, unloading it withdraws them.
struct STServiceModule {
    int nComposante;
    int nProxy;
    const wchar_t* pszNom;
};
constexpr STServiceModule kastServicesModules[] = {
    {40, 1, L"CodeBarre"},  // the bar-code object the GUI's bar-code control uses
};

std::mutex gMutexModules;
std::map<int, std::unique_ptr<CModule>>& Modules() {
    static std::map<int, std::unique_ptr<CModule>> m;
    return m;
}

}  // namespace

extern "C" int __cxa_atexit(void (*pfn)(void*), void* p, void* hDSO);
extern "C" void* __dso_handle;

namespace {

// A module the shop loaded ends before its own statics go. Exit handlers
// run in the reverse order of their registration, and a module's statics
// are registered while it loads: this handler, registered once the module
// is loaded, runs before them, at the process's exit or when this library
// is unloaded, whichever comes first (a module still held when the statics
// of this library went would end after its own, using them once they are
// gone). A module unloaded before does nothing here.
void DechargeAvantSesStatiques(void* p) { DechargeModuleBoutique(static_cast<int>(reinterpret_cast<intptr_t>(p))); }

}  // namespace

bool bChargeModuleBoutique(int nComposante, const std::string& sChemin, std::string& sErreur) {
    DechargeModuleBoutique(nComposante);
    std::unique_ptr<CModule> m = CModule::Charge(sChemin, sErreur);
    if (!m) return false;
    PFN_Query query = m->Symbole<PFN_Query>("pQueryProxy");
    if (!query) {
        sErreur = "the module has no pQueryProxy export";
        return false;
    }
    SetLibrairieBoutique(nComposante, m->hModule());
    // The virtual machine answers a loaded module's object by its number
    // (IVM::pGetObjetComposante): the charts module finds its own there for
    // the chart control.
    if (m->Objet()) VM().SetObjetComposante(nComposante, m->Objet());
    AjouteModuleBoutique(nComposante, [query](int nProxy) { return query(nProxy); });
    for (const auto& st : kastServicesModules) {
        if (st.nComposante != nComposante) continue;
        const int nProxy = st.nProxy;
        AjouteService(EFormeService::Proxy, nProxy, nComposante, st.pszNom, 1,
                      [query, nProxy] { return query(nProxy); });
    }
    {
        std::lock_guard<std::mutex> lock(gMutexModules);
        Modules()[nComposante] = std::move(m);
    }
    __cxa_atexit(&DechargeAvantSesStatiques, reinterpret_cast<void*>(static_cast<intptr_t>(nComposante)),
                 &__dso_handle);
    return true;
}

CModule* ModuleBoutique(int nComposante) {
    std::lock_guard<std::mutex> lock(gMutexModules);
    auto it = Modules().find(nComposante);
    return it == Modules().end() ? nullptr : it->second.get();
}

void DechargeModuleBoutique(int nComposante) {
    std::unique_ptr<CModule> m;
    {
        std::lock_guard<std::mutex> lock(gMutexModules);
        auto it = Modules().find(nComposante);
        if (it == Modules().end()) return;
        m = std::move(it->second);
        Modules().erase(it);
    }
    for (const auto& st : kastServicesModules)
        if (st.nComposante == nComposante) SupprimeService(EFormeService::Proxy, st.nProxy, nComposante);
    AjouteModuleBoutique(nComposante, nullptr);
    SetLibrairieBoutique(nComposante, nullptr);
    if (m->Objet()) VM().SetObjetComposante(nComposante, nullptr);
}

}  // namespace kvhost
