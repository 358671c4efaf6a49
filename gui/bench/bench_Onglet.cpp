// Switching the active pane of a tab control 1,000 times through the
// language (the tab control's Valeur property setter: the activable test,
// the old pane hidden, the moves of multi-pane controls, the new pane
// placed and shown with its support window and controls, the buttons
// repainted), against QTabWidget::setCurrentIndex on a tab widget holding
// the same controls: three pages of 20 QLineEdit. The module's row runs
// first; the Qt row carries "ratio", the module's time over Qt's (above 1:
// the module is slower).
#include <benchmark/benchmark.h>

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QWidget>
#include <chrono>

#include "base/values/Any.h"
#include "gui/bench/ChampsBanc.h"
#include "gui/champ/VoletOnglet.h"
#include "gui/controles/ChampOnglet.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {

using namespace kvbancchamps;

constexpr int kVOLETS = 3;
constexpr int kCHAMPS = 20;
constexpr int kCHANGEMENTS = 1000;
double gdModule = 0;

// A live tab control of three panes of 20 edit controls in parent; null
// when it could not be made.
CChampOnglet* pclCreeOnglet(QWidget* pParent) {
    void* pv = nullptr;
    if (CChampOnglet::hResCreateInstance(&pv) != 0 || !pv) return nullptr;
    auto* pclOnglet = dynamic_cast<CChampOnglet*>(static_cast<CObjet*>(pv));
    if (!pclOnglet) return nullptr;
    pclOnglet->SetName(L"ONG_Banc");
    Place(pclOnglet, 0, 0, 400, 300);
    for (int v = 0; v < kVOLETS; ++v) {
        pclOnglet->_AjouteVolet(pclOnglet->vpclCreeVolet(CChampAVoletBase::CREE_DEFAUT), 1);
        CVoletOnglet* pclVolet = pclOnglet->pclGetVoletOnglet(v);
        for (int i = 0; i < kCHAMPS; ++i) {
            auto* p = new CChampBancT<true>();
            p->SetName(sNomBanc(v * kCHAMPS + i).c_str());
            Place(p, 10 + (i % 2) * 180, 10 + (i / 2) * 22, 170, 20);
            pclVolet->vAddChampEx(p, 2);
            p->nRelease();
        }
    }
    CTString s;
    if (!pclOnglet->vbCreeALEcranGenerique(CInfoCreationFen(pParent), 1, &s, nullptr)) {
        pclOnglet->nRelease();
        return nullptr;
    }
    return pclOnglet;
}

bool bPaneMontre(CChampOnglet* pclOnglet, int v) {
    QWidget* p = pclOnglet->pclGetVoletOnglet(v)->pGetFenetre();
    return p && p->isVisible();
}

void BM_OngletValeur(benchmark::State& state) {
    QWidget parent;
    parent.resize(400, 300);
    CChampOnglet* pclOnglet = pclCreeOnglet(&parent);
    if (!pclOnglet) {
        state.SkipWithError("tab control not created");
        return;
    }
    parent.show();
    CAny tabValeurs[kVOLETS];
    for (int v = 0; v < kVOLETS; ++v) SetCAnyEntier(&tabValeurs[v], v + 1);
    double dTotal = 0;
    bool bSuit = true;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        for (int k = 1; k <= kCHANGEMENTS; ++k) pclOnglet->xSet_PropValeur(tabValeurs[k % kVOLETS], nullptr);
        dTotal += dSecondes(t0);
        bSuit = bSuit && pclOnglet->nGetNumVoletActif() == kCHANGEMENTS % kVOLETS;
    }
    // The switches really happened: the last pane set is active and the
    // only one shown.
    int nMontres = 0;
    for (int v = 0; v < kVOLETS; ++v) nMontres += bPaneMontre(pclOnglet, v) ? 1 : 0;
    if (!bSuit || nMontres != 1 || !bPaneMontre(pclOnglet, kCHANGEMENTS % kVOLETS))
        state.SkipWithError("the value did not switch the panes");
    gdModule = dTotal / double(state.iterations());
    state.SetLabel("1,000 switches through Valeur, 3 panes of 20 controls");
    pclOnglet->nRelease();
}

void BM_OngletQTabWidget(benchmark::State& state) {
    QWidget parent;
    parent.resize(400, 300);
    auto* pOnglets = new QTabWidget(&parent);
    pOnglets->resize(400, 300);
    for (int v = 0; v < kVOLETS; ++v) {
        auto* pPage = new QWidget();
        for (int i = 0; i < kCHAMPS; ++i) {
            auto* p = new QLineEdit(pPage);
            p->setGeometry(10 + (i % 2) * 180, 10 + (i / 2) * 22, 170, 20);
        }
        pOnglets->addTab(pPage, QString("Volet %1").arg(v + 1));
    }
    parent.show();
    double dTotal = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        for (int k = 1; k <= kCHANGEMENTS; ++k) pOnglets->setCurrentIndex(k % kVOLETS);
        dTotal += dSecondes(t0);
    }
    if (pOnglets->currentIndex() != kCHANGEMENTS % kVOLETS) state.SkipWithError("the index did not switch");
    const double d = dTotal / double(state.iterations());
    if (gdModule > 0) state.counters["ratio"] = gdModule / d;
    state.SetLabel("QTabWidget::setCurrentIndex, 3 pages of 20 QLineEdit");
}

BENCHMARK(BM_OngletValeur)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OngletQTabWidget)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return MainBancChamps(argc, argv, nullptr); }
