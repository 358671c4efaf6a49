// Anchoring (gui/champ): a window of 1,000 anchored controls with their
// widgets resized (each control moves and grows by its rates, the
// positioner applies each rectangle), against a plain loop of
// QWidget::setGeometry on 1,000 widgets with the same rectangles. Each
// iteration alternates between two window sizes, so every control moves.
// The Qt row carries "ratio", the module's time over Qt's (above 1: the
// module is slower).
#include <benchmark/benchmark.h>

#include <QtWidgets/QWidget>
#include <chrono>
#include <memory>
#include <vector>

#include "gui/bench/ChampsBanc.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/fenetre/WidgetLieQT.h"

namespace {

constexpr int kCHAMPS = 1000;
double gdModule = 0;

using CChampBanc = kvbancchamps::CChampWidgetBanc;

class CFenBanc : public CFenPrincipale {
public:
    bool bIsVisible() override { return true; }
};

// The rectangle of control i for a growth (dx, dy): the same rule as the
// controls' rates (500 for every axis).
QRect rcAttendu(int i, int dx, int dy) {
    const int x = (i % 40) * 20, y = (i / 40) * 20;
    return QRect(x + 500 * dx / 1000, y + 500 * dy / 1000, 16 + 500 * dx / 1000, 16 + 500 * dy / 1000);
}

void BM_AncrageFenetre(benchmark::State& state) {
    QWidget clParent;
    CFenBanc clFen;
    clFen.SetDimention_NoWindowCall(800, 500);
    clFen.SetTailleRefAncrage(800, 500, 0);
    for (int i = 0; i < kCHAMPS; ++i) {
        auto* p = new CChampBanc();
        clFen.vAddChampEx(p, 0);
        p->nRelease();
        const QRect rc = rcAttendu(i, 0, 0);
        p->SetPositionInitiale(rc.x(), rc.y());
        p->SetSizeInitialeDirectAPI(rc.width(), rc.height());
        p->SetPositionRefAncrage(rc.x(), rc.y(), 0);
        p->SetTailleRefAncrage(rc.width(), rc.height(), 0);
        p->SetPosition_NoWindowCall(rc.x(), rc.y());
        p->SetDimention_NoWindowCall(rc.width(), rc.height());
        p->SetFlagAutoResize(0x000F);
        p->SetTauxAncrage(500, 500, 500, 500);
        if (!p->vbCreeALEcranGenerique(CInfoCreationFen(&clParent), 1, nullptr, nullptr)) {
            state.SkipWithError("no widget");
            return;
        }
    }
    double dTotal = 0;
    int n = 0;
    for (auto _ : state) {
        const int d = (n++ & 1) ? 0 : 101;
        clFen.SetDimentionInt_NoWindowCall(800 + d, 500 + d);
        const auto t0 = std::chrono::steady_clock::now();
        clFen.GestionChampsAutoRedim();
        dTotal += kvbancchamps::dSecondes(t0);
    }
    // The last control followed the last size.
    CChamp* pDernier = clFen.pclGetChamp(kCHAMPS - 1);
    const int d = ((n - 1) & 1) ? 0 : 101;
    if (pDernier->pGetFenetre()->geometry() != rcAttendu(kCHAMPS - 1, d, d)) state.SkipWithError("not anchored");
    gdModule = dTotal / double(state.iterations());
}

void BM_SetGeometryQt(benchmark::State& state) {
    QWidget clParent;
    std::vector<QWidget*> vWidgets;
    for (int i = 0; i < kCHAMPS; ++i) {
        auto* p = new QWidget(&clParent);
        p->setGeometry(rcAttendu(i, 0, 0));
        vWidgets.push_back(p);
    }
    double dTotal = 0;
    int n = 0;
    for (auto _ : state) {
        const int d = (n++ & 1) ? 0 : 101;
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kCHAMPS; ++i) vWidgets[i]->setGeometry(rcAttendu(i, d, d));
        dTotal += kvbancchamps::dSecondes(t0);
    }
    const double dQt = dTotal / double(state.iterations());
    if (gdModule > 0) state.counters["ratio"] = gdModule / dQt;
}

}  // namespace

BENCHMARK(BM_AncrageFenetre)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SetGeometryQt)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) { return kvbancchamps::MainBancChamps(argc, argv, nullptr); }
