// Controls created at run time: 1,000 and 10,000 buttons made by ChampCree
// in an open window (the container found from the running window, the name
// checked, the factory's button, its widget built and placed) against as
// many QPushButton made under one parent; then as many edit controls made
// the same way against QLineEdit. The module rows also carry
// "destruction_ms", the window freed with its controls (untimed otherwise).
// Both sides send the events their creations posted (the module's keyboard
// order, Qt's own) inside the timing. Each row carries "creations_ms", the
// creations' own time (the window or parent widget made and destroyed
// outside it); each module row runs first and the Qt row after it carries
// "ratio", the module's creations over Qt's (above 1: the module is slower).
#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QWidget>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gui/bench/ChampsBanc.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/fenetre/ExecutionPCodeThreadCourant.h"
#include "gui/fenetre/InfoCreationFen.h"

namespace {

constexpr int kID_SAISIE = 2;
constexpr int kID_BOUTON = 4;
// The module's mean time of the last module rows, by count, for the Qt rows
// after them.
std::map<int64_t, double> gmModule;

using kvbancchamps::dSecondes;

// 1,000 controls of a type made by ChampCree in a fresh window whose code
// is running; the names carry the prefix.
void ChampsCrees(benchmark::State& state, int nType, const wchar_t* pszPrefixe) {
    const int kCHAMPS = static_cast<int>(state.range(0));
    CComposanteOBJ clModule;
    std::vector<std::wstring> noms;
    for (int i = 0; i < kCHAMPS; ++i) noms.push_back(pszPrefixe + std::to_wstring(i));
    double dTotal = 0, dFermeture = 0;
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
            if (clModule.ChampCree(noms[static_cast<size_t>(i)].c_str(), nType, (i % 40) * 20, (i / 40) * 20, 18,
                                   18, 1))
                ++nCrees;
        // What the creations left to the event loop (the keyboard order) is
        // theirs: run inside the timing.
        QCoreApplication::sendPostedEvents();
        dTotal += dSecondes(t0);
        OBJ_SetObjetCodeEnCours(nullptr);
        if (nCrees != kCHAMPS || pclFen->nGetNbChamp() != kCHAMPS) {
            state.SkipWithError("controls not created");
            return;
        }
        const auto t1 = std::chrono::steady_clock::now();
        delete pclFen->pGetFenetre();
        pclFen->nRelease();
        dFermeture += dSecondes(t1);
    }
    const double dModule = dTotal / double(state.iterations());
    gmModule[state.range(0)] = dModule;
    state.counters["creations_ms"] = dModule * 1e3;
    // The window's widget and then the window itself freed with its controls.
    state.counters["destruction_ms"] = dFermeture / double(state.iterations()) * 1e3;
}

void BM_ChampCreeBoutons(benchmark::State& state) { ChampsCrees(state, kID_BOUTON, L"BTN_"); }
void BM_ChampCreeSaisies(benchmark::State& state) { ChampsCrees(state, kID_SAISIE, L"SAI_"); }

// 1,000 Qt widgets of a class made, named, placed and shown under one parent.
template <class TWidget>
void WidgetsQt(benchmark::State& state, const wchar_t* pszPrefixe) {
    const int kCHAMPS = static_cast<int>(state.range(0));
    double dTotal = 0;
    for (auto _ : state) {
        auto parent = std::make_unique<QWidget>();
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kCHAMPS; ++i) {
            auto* p = new TWidget(parent.get());
            p->setObjectName(QString::fromStdWString(pszPrefixe + std::to_wstring(i)));
            p->setGeometry((i % 40) * 20, (i / 40) * 20, 18, 18);
            p->show();
            benchmark::DoNotOptimize(p);
        }
        QCoreApplication::sendPostedEvents();
        dTotal += dSecondes(t0);
    }
    const double d = dTotal / double(state.iterations());
    state.counters["creations_ms"] = d * 1e3;
    if (gmModule[state.range(0)] > 0) state.counters["ratio"] = gmModule[state.range(0)] / d;
}

void BM_QPushButtonDirect(benchmark::State& state) { WidgetsQt<QPushButton>(state, L"BTN_"); }
void BM_QLineEditDirect(benchmark::State& state) { WidgetsQt<QLineEdit>(state, L"SAI_"); }

}  // namespace

BENCHMARK(BM_ChampCreeBoutons)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QPushButtonDirect)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChampCreeSaisies)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QLineEditDirect)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return kvbancchamps::MainBancChamps(argc, argv, nullptr, true); }
