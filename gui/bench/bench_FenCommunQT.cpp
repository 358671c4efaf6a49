// The Qt side of controls: 1000 controls created with their widgets
// (CFenCommunQT::vbCreeALEcranGenerique: view and controller asked,
// geometry, visibility, the widget bound in the module's widget table)
// against 1000 `new QWidget(parent)`; and 10,000 lookups of the object of a
// widget in the widget table (1000 widgets bound) against a
// QHash<QWidget*, void*>. The module's rows run first; the yardstick rows
// carry "ratio", the module's time over the yardstick's.
#include <benchmark/benchmark.h>

#include <QtCore/QHash>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>
#include <chrono>
#include <vector>

#include "gui/fenetre/FenCommunQT.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/bench/QtBanc.h"

namespace {

constexpr int kCHAMPS = 1000;
constexpr int kRECHERCHES = 10000;
double gdCreation = 0, gdRecherche = 0;

double dSecondes(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// A control whose widget is a plain QWidget that unbinds itself when Qt
// destroys it.
class CChampBanc final : public CFenCommunQT {
public:
    int eGetFamille() override { return 1; }
    int nGetIDObjet() override { return 2; }
    CFenPrincipale* pclGetFenPrincipale() override { return nullptr; }
    QWidget* vpclCreeDispatcherQT(const CInfoCreationFen& clInfo, CControleurBase_QT*, CVueBase_QT*) override {
        return new CWidget(this, clInfo.m_pclParent);
    }

private:
    class CWidget final : public QWidget {
    public:
        CWidget(CFenQT* pcl, QWidget* pParent) : QWidget(pParent), m_pcl(pcl) {}
        ~CWidget() override {
            if (m_pcl->pGetWidget() == this) m_pcl->vNotifieDetruit();
        }

    private:
        CFenQT* m_pcl;
    };
};

void BM_ChampsFenCommunQT(benchmark::State& state) {
    QWidget parent;
    const CInfoCreationFen clInfo(&parent);
    std::vector<CChampBanc*> aChamps(kCHAMPS);
    double d = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kCHAMPS; ++i) {
            auto* p = new CChampBanc;
            tagRECT rc{i % 50, i / 50, i % 50 + 20, i / 50 + 10};
            p->vbCreeALEcranGenerique(clInfo, 1, nullptr, &rc);
            aChamps[size_t(i)] = p;
        }
        d += dSecondes(t0);
        state.PauseTiming();
        for (CChampBanc* p : aChamps) p->nRelease();
        state.ResumeTiming();
    }
    gdCreation = d / double(state.iterations());
    state.SetLabel("vbCreeALEcranGenerique");
}

void BM_ChampsQWidget(benchmark::State& state) {
    QWidget parent;
    std::vector<QWidget*> aWidgets(kCHAMPS);
    double d = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kCHAMPS; ++i) aWidgets[size_t(i)] = new QWidget(&parent);
        d += dSecondes(t0);
        state.PauseTiming();
        for (QWidget* p : aWidgets) delete p;
        state.ResumeTiming();
    }
    const double dParIteration = d / double(state.iterations());
    if (gdCreation > 0) state.counters["ratio"] = gdCreation / dParIteration;
    state.SetLabel("new QWidget(parent)");
}

// The widgets looked up, in a scattered order.
std::vector<int> Ordre() {
    std::vector<int> a(kRECHERCHES);
    for (int i = 0; i < kRECHERCHES; ++i) a[size_t(i)] = (i * 7919) % kCHAMPS;
    return a;
}

void BM_RechercheTable(benchmark::State& state) {
    std::vector<QWidget> aWidgets(kCHAMPS);
    std::vector<CChampBanc> aChamps(kCHAMPS);
    for (int i = 0; i < kCHAMPS; ++i) CFenQT::SaveWindowInWidget(&aChamps[size_t(i)], &aWidgets[size_t(i)]);
    const std::vector<int> aOrdre = Ordre();
    double d = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        for (int i : aOrdre) benchmark::DoNotOptimize(CFenQT::pclGetWindowFromWidget(&aWidgets[size_t(i)]));
        d += dSecondes(t0);
    }
    for (QWidget& w : aWidgets) CFenQT::SaveWindowInWidget(nullptr, &w);
    gdRecherche = d / double(state.iterations());
    state.SetLabel("pclGetWindowFromWidget");
}

void BM_RechercheQHash(benchmark::State& state) {
    std::vector<QWidget> aWidgets(kCHAMPS);
    std::vector<int> aObjets(kCHAMPS);
    QHash<QWidget*, void*> clHash;
    for (int i = 0; i < kCHAMPS; ++i) clHash.insert(&aWidgets[size_t(i)], &aObjets[size_t(i)]);
    const std::vector<int> aOrdre = Ordre();
    double d = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        for (int i : aOrdre) benchmark::DoNotOptimize(clHash.value(&aWidgets[size_t(i)]));
        d += dSecondes(t0);
    }
    const double dParIteration = d / double(state.iterations());
    if (gdRecherche > 0) state.counters["ratio"] = gdRecherche / dParIteration;
    state.SetLabel("QHash::value");
}

BENCHMARK(BM_ChampsFenCommunQT)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChampsQWidget)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RechercheTable)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RechercheQHash)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return kvgui_bench::MainBancQt(argc, argv); }
