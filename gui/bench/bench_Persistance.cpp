// Persistent user values through the application object (CExe: the cached
// service, the null-marker default of the read, the copy into the caller's
// text and the free of the service's answer, the decimal text of an integer)
// against the host's persistence stand-in called directly with the same
// texts. Each iteration writes then reads back 10,000 values (half texts,
// half integers). The application object's rows run first; the direct rows
// carry "ratio", the application object's time over the direct one's (above
// 1: the module's own overhead).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cwchar>
#include <string>
#include <vector>

#include "base/abi/IPersistance.h"
#include "base/runtime/DLLExecution.h"
#include "gui/application/Exe.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/composante/ModuleOBJ.h"
#include "host/services/HostBoutique.h"
#include "host/services/HostPersistance.h"
#include "host/services/HostServices.h"
#include "host/services/HostVM.h"

namespace {

constexpr int kVALEURS = 10000;

struct CJeu {
    std::vector<std::wstring> tabNom, tabCle, tabValeur;
    CJeu() {
        for (int i = 0; i < kVALEURS; ++i) {
            tabNom.push_back(L"FEN_Saisie.CHAMP" + std::to_wstring(i % 100));
            tabCle.push_back(i % 2 ? L"Val" : L"Position" + std::to_wstring(i));
            tabValeur.push_back(L"valeur " + std::to_wstring(i));
        }
    }
};

const CJeu& Jeu() {
    static const CJeu s;
    return s;
}

kvhost::CHostVM* gpclVM = nullptr;
double gdExe = 0;

bool bPrepare() {
    if (gpclExe) return true;
    CInformationModule::ms_piStrMemAlloc = &kvhost::StrMemAlloc();
    if (!CComposanteOBJ::s_pclGetApplicationQT() || !OBJ_bCreeExe()) return false;
    gpclVM = new kvhost::CHostVM();
    kvhost::SetLibrairieBoutique(1, ghGetModuleOBJ());
    gpclExe->GivLibShop(kvhost::Boutique());
    gpclExe->LoadVM(gpclVM);
    kvhost::SetJournalPersistance(false);
    return gpclExe->piGetPersistance(nullptr) != nullptr;
}

double dParIteration(const benchmark::State& st, std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() /
           static_cast<double>(st.iterations());
}

void BM_Exe(benchmark::State& state) {
    if (!bPrepare()) {
        state.SkipWithError("no persistence service");
        return;
    }
    const CJeu& j = Jeu();
    CTString s;
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        int nTrouve = 0;
        for (int i = 0; i < kVALEURS; ++i) {
            if (i % 2) {
                gpclExe->SavePersistantUserValue(gpclVM, j.tabNom[i].c_str(), j.tabCle[i].c_str(), j.tabValeur[i].c_str());
                nTrouve += gpclExe->bReadPersistantUserValue(gpclVM, j.tabNom[i].c_str(), j.tabCle[i].c_str(), s);
            } else {
                gpclExe->SavePersistantUserValue_Int(gpclVM, j.tabNom[i].c_str(), j.tabCle[i].c_str(), i);
                nTrouve += gpclExe->nReadPersistantUserValue_Int(gpclVM, j.tabNom[i].c_str(), j.tabCle[i].c_str(), -1) == i;
            }
        }
        benchmark::DoNotOptimize(nTrouve);
    }
    gdExe = dParIteration(state, t0);
}

void BM_Direct(benchmark::State& state) {
    if (!bPrepare()) {
        state.SkipWithError("no persistence service");
        return;
    }
    IPersistance* pi = kvhost::piPersistanceHote();
    const CJeu& j = Jeu();
    CTString s;
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        int nTrouve = 0;
        for (int i = 0; i < kVALEURS; ++i) {
            wchar_t* psz = nullptr;
            if (i % 2) {
                pi->EcritValeur(j.tabNom[i].c_str(), j.tabCle[i].c_str(), j.tabValeur[i].c_str(), 0, gpclVM);
                pi->bLitValeur(j.tabNom[i].c_str(), j.tabCle[i].c_str(), L"***<NULL>***", &psz);
                s = psz;
                nTrouve += !s.bEstEgal(L"***<NULL>***");
            } else {
                wchar_t sz[16];
                std::swprintf(sz, 16, L"%d", i);
                pi->EcritValeur(j.tabNom[i].c_str(), j.tabCle[i].c_str(), sz, 0, gpclVM);
                pi->bLitValeur(j.tabNom[i].c_str(), j.tabCle[i].c_str(), L"", &psz);
                nTrouve += std::wcstol(psz, nullptr, 10) == i;
            }
            pi->LibereValeur(psz);
        }
        benchmark::DoNotOptimize(nTrouve);
    }
    if (gdExe > 0) state.counters["ratio"] = gdExe / dParIteration(state, t0);
}

BENCHMARK(BM_Exe)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Direct)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
