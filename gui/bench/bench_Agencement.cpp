// Window layouts (gui/champ and gui/agencement): a window of 1,000 (and of
// 10,000) controls
// with their widgets, whose two layouts place every control differently,
// switched from one layout to the other by the window (the layout writes
// each control's position, then the window anchors its controls), against
// a plain loop of QWidget::setGeometry on 1,000 widgets with the same
// rectangles. The Qt row carries "ratio", the module's time over Qt's
// (above 1: the module is slower). The module's rows also carry the set up's
// time, once: "miseenplace_ms" (the controls added, placed, written in both
// layouts and given their widgets) and "tables_ms" (the layouts' writes);
// and "lu_us", a layout followed by the first read of the overlap lists,
// which makes them.
#include <benchmark/benchmark.h>

#include <QtWidgets/QWidget>
#include <chrono>
#include <map>
#include <vector>

#include "base/values/Any.h"
#include "gui/agencement/Agencement.h"
#include "gui/agencement/TableAgencement.h"
#include "gui/bench/ChampsBanc.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/fenetre/WidgetLieQT.h"

namespace {

// The positions the layouts give (XInitial, YInitial).
constexpr int kPROP_X_INITIAL = 30, kPROP_Y_INITIAL = 31;
// The module's time per application, by number of controls.
std::map<int64_t, double> gmModule;

using CChampBanc = kvbancchamps::CChampWidgetBanc;

// A window whose client size is its size (no frame, no widget of its own).
class CFenBanc : public CFenPrincipale {
public:
    bool bIsVisible() override { return true; }
    void SetSize(int l, int h) override {
        CFenPrincipale::SetSize(l, h);
        SetDimentionInt_NoWindowCall(l, h);
    }
};

CAny Entier(int32_t n) {
    CAny cl;
    cl.__SetType(ANYTYPE_KLI4);
    cl.SetValue(&n);
    return cl;
}

// Control i in layout a (0 or 1): rows of 40 controls, each overlapping
// the next one in its row by 2 pixels, so that the overlap lists are not
// empty.
QRect rcChamp(int i, int a) {
    const int x = (i % 40) * 14 + a * 3, y = (i / 40) * 20 + a * 2;
    return QRect(x, y, 16, 16);
}

void BM_AppliqueAgencement(benchmark::State& state) {
    const int kCHAMPS = static_cast<int>(state.range(0));
    QWidget clParent;
    CFenBanc clFen;
    clFen.SetSizeInitialeDirectKV(800, 500);
    clFen.SetTailleClientInitiale(800, 500);
    clFen.SetSize(800, 500);
    CTableAgencement* pclTable = clFen.piGetTableAgencementFen();
    CAgencement* apclAgc[2] = {pclTable->_pclAjouteAgencement(), pclTable->_pclAjouteAgencement()};
    for (CAgencement* p : apclAgc) p->SetTailleClient(800, 500);
    // The set up is timed apart (once, outside the iterations): the whole
    // of it, and the layouts' tables alone.
    double dTables = 0;
    const auto tMiseEnPlace = std::chrono::steady_clock::now();
    for (int i = 0; i < kCHAMPS; ++i) {
        auto* p = new CChampBanc();
        clFen.vAddChampEx(p, 0);
        p->nRelease();
        const QRect rc = rcChamp(i, 0);
        p->SetPositionInitiale(rc.x(), rc.y());
        p->SetSizeInitialeDirectAPI(rc.width(), rc.height());
        p->SetPositionRefAncrage(rc.x(), rc.y(), 0);
        p->SetTailleRefAncrage(rc.width(), rc.height(), 0);
        p->SetPosition_NoWindowCall(rc.x(), rc.y());
        p->SetDimention_NoWindowCall(rc.width(), rc.height());
        const auto tTables = std::chrono::steady_clock::now();
        for (int a = 0; a < 2; ++a) {
            apclAgc[a]->vSetChampEtPropVal(p, kPROP_X_INITIAL, Entier(rcChamp(i, a).x()));
            apclAgc[a]->vSetChampEtPropVal(p, kPROP_Y_INITIAL, Entier(rcChamp(i, a).y()));
        }
        dTables += kvbancchamps::dSecondes(tTables);
        if (!p->vbCreeALEcranGenerique(CInfoCreationFen(&clParent), 1, nullptr, nullptr)) {
            state.SkipWithError("no widget");
            return;
        }
    }
    const double dMiseEnPlace = kvbancchamps::dSecondes(tMiseEnPlace);
    double dTotal = 0;
    int n = 0;
    for (auto _ : state) {
        const int a = n++ & 1;
        int bChange = 0;
        const auto t0 = std::chrono::steady_clock::now();
        clFen.AppliqueAgencement(a, 2, &bChange);
        dTotal += kvbancchamps::dSecondes(t0);
        if (!bChange) {
            state.SkipWithError("layout not applied");
            return;
        }
    }
    // The last control stands where the last layout put it.
    CChamp* pDernier = clFen.pclGetChamp(kCHAMPS - 1);
    if (pDernier->pGetFenetre()->geometry() != rcChamp(kCHAMPS - 1, (n - 1) & 1))
        state.SkipWithError("controls not placed");
    // Each control overlaps its neighbours in its row, and no other.
    CChamp* pMilieu = clFen.pclGetChamp(41);
    if (pMilieu->nGetNbChampDessous() + pMilieu->nGetNbChampDessus() != 2)
        state.SkipWithError("overlap lists wrong");
    // The overlap lists are made when first read after a layout: a layout
    // followed by that read, as a reader after every layout would have it
    // ("lu_us": the mean of 20 rounds, after one not counted).
    double dLu = 0;
    for (int k = 0; k <= 20; ++k) {
        int bChange = 0;
        const auto t = std::chrono::steady_clock::now();
        clFen.AppliqueAgencement(n++ & 1, 2, &bChange);
        const int nPartenaires = pMilieu->nGetNbChampDessous();
        if (k > 0) dLu += kvbancchamps::dSecondes(t);
        if (!bChange || nPartenaires != 1) state.SkipWithError("overlap lists wrong after a layout");
    }
    gmModule[state.range(0)] = dTotal / double(state.iterations());
    state.counters["miseenplace_ms"] = dMiseEnPlace * 1e3;
    state.counters["tables_ms"] = dTables * 1e3;
    state.counters["lu_us"] = dLu / 20 * 1e6;
}

void BM_SetGeometryQt(benchmark::State& state) {
    const int kCHAMPS = static_cast<int>(state.range(0));
    QWidget clParent;
    std::vector<QWidget*> vWidgets;
    for (int i = 0; i < kCHAMPS; ++i) {
        auto* p = new QWidget(&clParent);
        p->setGeometry(rcChamp(i, 0));
        vWidgets.push_back(p);
    }
    double dTotal = 0;
    int n = 0;
    for (auto _ : state) {
        const int a = n++ & 1;
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kCHAMPS; ++i) vWidgets[i]->setGeometry(rcChamp(i, a));
        dTotal += kvbancchamps::dSecondes(t0);
    }
    const double dQt = dTotal / double(state.iterations());
    if (gmModule[state.range(0)] > 0) state.counters["ratio"] = gmModule[state.range(0)] / dQt;
}

}  // namespace

BENCHMARK(BM_AppliqueAgencement)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SetGeometryQt)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) { return kvbancchamps::MainBancChamps(argc, argv, nullptr); }
