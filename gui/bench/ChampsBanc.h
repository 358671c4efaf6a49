// What the benchmarks of controls share: an edit control's widget (a
// QLineEdit that tells its control when it goes), the timing of a window
// opened from a container stream (read into a main window, then the
// widgets created) against a plain Qt program creating as many QLineEdit
// under one parent, and the program's set-up (offscreen Qt, the host's
// locale and allocator, the painter service the widgets' creation checks
// once, the container's creation hook).
#pragma once
#include <benchmark/benchmark.h>

#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QWidget>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>

#include "base/errors/XError.h"
#include "base/runtime/DLLExecution.h"
#include "base/serial/KVBuffer.h"
#include "gui/champ/Champ.h"
#include "gui/champ/ConteneurChamp.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/fenetre/FenQT.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/fenetre/WidgetLieQT.h"
#include "host/services/HostInfoLocale.h"
#include "host/services/HostServices.h"
#include "host/services/HostStrMemAlloc.h"

namespace kvbancchamps {

inline double dSecondes(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The widget of an edit control of the benchmarks.
using CLigneBanc = CWidgetLieQT<QLineEdit>;

// Opens a window from the stream at each iteration (tolerant or strict
// read, then the widgets), timed without the window's destruction; bOK
// checks the window once opened. Answers the mean time of an opening in
// seconds, 0 after an error.
inline double dOuvreFenetre(benchmark::State& state, const CKVBuffer& clFlux, int bTolerant,
                            const std::function<bool(CFenPrincipale&)>& bOK) {
    CKVBuffer b;
    double dTotal = 0;
    for (auto _ : state) {
        b.SetAll(clFlux.pbyGetData(), clFlux.nGetSize());
        auto parent = std::make_unique<QWidget>();
        auto pclFen = std::make_unique<CFenPrincipale>();
        const auto t0 = std::chrono::steady_clock::now();
        try {
            pclFen->xDeserialiseConteneur(b, bTolerant, COptionsDeserializeConteneur{});
            pclFen->xCreateChamps(CInfoCreationFen(parent.get()), 1);
        } catch (const CXError& e) {
            std::fprintf(stderr, "error %u: %ls\n", e.nGetUserErrorCode(), e.pszGetUserMessage());
            state.SkipWithError("the window raised an error");
            return 0;
        }
        dTotal += dSecondes(t0);
        if (!bOK(*pclFen)) {
            state.SkipWithError("controls not read or not created");
            return 0;
        }
        // The widgets go with their parent, the controls with the window.
        parent.reset();
        pclFen.reset();
    }
    return dTotal / double(state.iterations());
}

// nChamps QLineEdit under one parent at each iteration; "ratio" is
// dModule over the mean time of that (above 1: the module is slower).
inline void CreeLignesQt(benchmark::State& state, int nChamps, double dModule) {
    double dTotal = 0;
    for (auto _ : state) {
        auto parent = std::make_unique<QWidget>();
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < nChamps; ++i) {
            auto* p = new QLineEdit(parent.get());
            benchmark::DoNotOptimize(p);
        }
        dTotal += dSecondes(t0);
    }
    const double d = dTotal / double(state.iterations());
    if (dModule > 0) state.counters["ratio"] = dModule / d;
}

// The program: runs the registered benchmarks with controls made by
// pfnCree.
inline int MainBancChamps(int argc, char** argv, CChamp* (*pfnCree)(int)) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    static CHostInfoLocale s_clLocale;
    CInformationModule::ms_piStrMemAlloc = &CHostStrMemAlloc::s_Instance();
    CInformationDLL::ms_piInfoLocale = &s_clLocale;
    CInformationDLL::ms_piLibShop = kvhost::LibShop();
    CFenQT::InitializeAll(nullptr);
    CConteneurChamp::s_SetCrochetCreeChamp(pfnCree);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    CConteneurChamp::s_SetCrochetCreeChamp(nullptr);
    CFenQT::ClearAll();
    return 0;
}

}  // namespace kvbancchamps
