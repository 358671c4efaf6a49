// The program of a GUI benchmark that needs only Qt (offscreen unless
// QT_QPA_PLATFORM says otherwise) and the window machinery's widget table:
// runs the registered benchmarks between the two.
#pragma once
#include <benchmark/benchmark.h>

#include <QtWidgets/QApplication>

#include "gui/fenetre/FenQT.h"

namespace kvgui_bench {

inline int MainBancQt(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    CFenQT::InitializeAll(nullptr);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    CFenQT::ClearAll();
    return 0;
}

}  // namespace kvgui_bench
