// The Qt side of menus: a popup menu of 1000 options built with its Qt
// entries (CMenu::AjouteOption for each option, then bCreate: one QMenu,
// one QAction per option with its text, state and check mark, connected to
// the option's dispatcher) against 1000 QMenu::addAction on a new QMenu.
// The module's row runs first; the yardstick row carries "ratio", the
// module's time over the yardstick's.
#include <benchmark/benchmark.h>

#include <QtWidgets/QAction>
#include <QtWidgets/QMenu>
#include <chrono>
#include <string>
#include <vector>

#include "gui/bench/QtBanc.h"
#include "gui/menu/Menu.h"

namespace {

constexpr int kOPTIONS = 1000;
double gdModule = 0;

double dSecondes(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

std::vector<std::wstring> Libelles() {
    std::vector<std::wstring> v;
    for (int i = 0; i < kOPTIONS; ++i) v.push_back(L"Option " + std::to_wstring(i));
    return v;
}

void BM_MenuQT(benchmark::State& state) {
    const std::vector<std::wstring> libelles = Libelles();
    double d = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        CMenu* m = new CMenu(nullptr, L"ctx", 1);
        for (int i = 0; i < kOPTIONS; ++i) m->AjouteOption(libelles[size_t(i)].c_str(), uint16_t(i + 1), kOPTIONS, 0);
        m->bCreate();
        benchmark::DoNotOptimize(m->pclGetMenuQT()->pGetQMenu());
        d += dSecondes(t0);
        state.PauseTiming();
        m->Destroy();
        m->vRelease();
        state.ResumeTiming();
    }
    gdModule = d / double(state.iterations());
}
BENCHMARK(BM_MenuQT)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_QMenuAddAction(benchmark::State& state) {
    std::vector<QString> libelles;
    for (const std::wstring& s : Libelles()) libelles.push_back(QString::fromStdWString(s));
    double d = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        auto* pMenu = new QMenu();
        for (const QString& s : libelles) pMenu->addAction(s);
        benchmark::DoNotOptimize(pMenu);
        d += dSecondes(t0);
        state.PauseTiming();
        delete pMenu;
        state.ResumeTiming();
    }
    const double dQt = d / double(state.iterations());
    if (gdModule > 0) state.counters["ratio"] = gdModule / dQt;
}
BENCHMARK(BM_QMenuAddAction)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return kvgui_bench::MainBancQt(argc, argv); }
