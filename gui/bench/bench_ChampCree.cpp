// Controls created at run time: 1,000 buttons made by ChampCree in an open
// window (the container found from the running window, the name checked,
// the factory's button, its widget built and placed) against 1,000
// QPushButton made under one parent. The module's row runs first; the Qt
// row carries "ratio", the module's time over Qt's (above 1: the module is
// slower). The window and its widgets are destroyed outside the timing.
#include <benchmark/benchmark.h>

#include <QtWidgets/QPushButton>
#include <QtWidgets/QWidget>
#include <memory>
#include <string>

#include "gui/bench/ChampsBanc.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/fenetre/ExecutionPCodeThreadCourant.h"
#include "gui/fenetre/InfoCreationFen.h"

namespace {

constexpr int kCHAMPS = 1000;
constexpr int kID_BOUTON = 4;
double gdModule = 0;

using kvbancchamps::dSecondes;

void BM_ChampCreeBoutons(benchmark::State& state) {
    CComposanteOBJ clModule;
    std::vector<std::wstring> noms;
    for (int i = 0; i < kCHAMPS; ++i) noms.push_back(L"BTN_" + std::to_wstring(i));
    double dTotal = 0;
    for (auto _ : state) {
        auto* pclFen = new CFenPrincipale();
        pclFen->SetName(L"FEN_Banc");
        if (!pclFen->vbCreeALEcranGenerique(CInfoCreationFen(nullptr), 0, nullptr, nullptr)) {
            state.SkipWithError("the window has no widget");
            return;
        }
        OBJ_SetObjetCodeEnCours(pclFen);
        int nCrees = 0;
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kCHAMPS; ++i)
            if (clModule.ChampCree(noms[static_cast<size_t>(i)].c_str(), kID_BOUTON, (i % 40) * 20, (i / 40) * 20, 18,
                                   18, 1))
                ++nCrees;
        dTotal += dSecondes(t0);
        OBJ_SetObjetCodeEnCours(nullptr);
        if (nCrees != kCHAMPS || pclFen->nGetNbChamp() != kCHAMPS) {
            state.SkipWithError("buttons not created");
            return;
        }
        delete pclFen->pGetFenetre();
        pclFen->nRelease();
    }
    gdModule = dTotal / double(state.iterations());
}

void BM_QPushButtonDirect(benchmark::State& state) {
    double dTotal = 0;
    for (auto _ : state) {
        auto parent = std::make_unique<QWidget>();
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kCHAMPS; ++i) {
            auto* p = new QPushButton(parent.get());
            p->setObjectName(QString::fromStdWString(L"BTN_" + std::to_wstring(i)));
            p->setGeometry((i % 40) * 20, (i / 40) * 20, 18, 18);
            p->show();
            benchmark::DoNotOptimize(p);
        }
        dTotal += dSecondes(t0);
    }
    const double d = dTotal / double(state.iterations());
    if (gdModule > 0) state.counters["ratio"] = gdModule / d;
}

}  // namespace

BENCHMARK(BM_ChampCreeBoutons)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QPushButtonDirect)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return kvbancchamps::MainBancChamps(argc, argv, nullptr, true); }
