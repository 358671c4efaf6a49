// Super-controls (gui/controles): a window holding 100 super-controls of 10
// edit controls each, opened from its container stream (each super-control
// made by the container's creation hook, its control record, its own
// container stream of 10 edits and its super-control block read, then the
// widgets created: each super-control's widget makes its children's inside
// it, computes its scroll bars and restacks them), against a plain Qt
// program building the same nested widgets: 100 QWidget under one parent,
// each with 10 QLineEdit. The module's row runs first; the Qt row carries
// "ratio", the module's time over Qt's (above 1: the module is slower).
#include <benchmark/benchmark.h>

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QWidget>
#include <chrono>
#include <memory>
#include <string>

#include "base/serial/KVBuffer.h"
#include "gui/bench/ChampsBanc.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/controles/SuperChamp.h"

namespace {

using namespace kvbancchamps;

constexpr int kSUPER_CHAMPS = 100;
constexpr int kFILS = 10;
double gdOuverture = 0;

CChamp* pclCreeBancSuperChamp(int nId) {
    if (nId == 40) return new CSuperChamp();
    return new CChampBancT<true>();
}

void Place(CChamp* pcl, int x, int y, int l, int h) {
    pcl->SetPositionInitiale(x, y);
    pcl->SetSizeInitiale(l, h);
    pcl->SetPosition_NoWindowCall(x, y);
    pcl->SetDimention_NoWindowCall(l, h);
}

// The window's stream: 100 super-controls of 120 x 220 side by side, each
// holding 10 edits of 100 x 20 one under the other, written by the
// container's and the controls' own writers.
const CKVBuffer& Flux() {
    static const std::unique_ptr<CKVBuffer> s = [] {
        CFenPrincipale clFen;
        for (int i = 0; i < kSUPER_CHAMPS; ++i) {
            auto* pclSC = new CSuperChamp();
            pclSC->hResCreateStyle();  // its record carries its own style
            pclSC->SetName((L"SC_" + std::to_wstring(i)).c_str());
            pclSC->SetTabOrderDirect(i);
            pclSC->SetZOrderDirect(i);
            Place(pclSC, (i % 10) * 120, (i / 10) * 220, 120, 220);
            for (int j = 0; j < kFILS; ++j) {
                CChamp* pcl = pclCreeBancSuperChamp(2);
                pcl->SetName(sNomBanc(j).c_str());
                pcl->SetTabOrderDirect(j);
                pcl->SetZOrderDirect(j);
                Place(pcl, 10, 10 + j * 20, 100, 20);
                pclSC->vAddChampEx(pcl, 0);
                pcl->nRelease();
            }
            clFen.vAddChampEx(pclSC, 0);
            pclSC->nRelease();
        }
        auto b = std::make_unique<CKVBuffer>();
        clFen.SerializeConteneur(*b, COptionsSerializeConteneur{});
        return b;
    }();
    return *s;
}

// Every super-control read with its 10 children, each child's widget inside
// its super-control's.
bool bFenetreOK(CFenPrincipale& clFen) {
    if (clFen.nGetNbChamp() != kSUPER_CHAMPS) return false;
    for (int i = 0; i < kSUPER_CHAMPS; ++i) {
        auto* pclSC = dynamic_cast<CSuperChamp*>(clFen.pclGetChamp(i));
        if (!pclSC || !pclSC->bVivant() || pclSC->nGetNbChamp() != kFILS) return false;
        for (int j = 0; j < kFILS; ++j) {
            CChamp* pcl = pclSC->pclGetChamp(j);
            if (!pcl->bVivant() || pcl->pGetFenetre()->parentWidget() != pclSC->pGetFenetre()) return false;
        }
    }
    return true;
}

void BM_OuvertureSuperChamps(benchmark::State& state) {
    const CKVBuffer& f = Flux();
    gdOuverture = dOuvreFenetre(state, f, 0, bFenetreOK);
    state.counters["bytes"] = double(f.nGetSize());
    state.SetLabel("100 super-controls x 10 edits: stream read + widgets");
}

void BM_OuvertureQt(benchmark::State& state) {
    double dTotal = 0;
    for (auto _ : state) {
        auto parent = std::make_unique<QWidget>();
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kSUPER_CHAMPS; ++i) {
            auto* pGroupe = new QWidget(parent.get());
            pGroupe->setGeometry((i % 10) * 120, (i / 10) * 220, 120, 220);
            for (int j = 0; j < kFILS; ++j) {
                auto* p = new QLineEdit(pGroupe);
                p->setGeometry(10, 10 + j * 20, 100, 20);
                benchmark::DoNotOptimize(p);
            }
        }
        dTotal += dSecondes(t0);
    }
    const double d = dTotal / double(state.iterations());
    if (gdOuverture > 0) state.counters["ratio"] = gdOuverture / d;
    state.SetLabel("100 QWidget x 10 QLineEdit");
}
BENCHMARK(BM_OuvertureSuperChamps)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OuvertureQt)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return kvbancchamps::MainBancChamps(argc, argv, &pclCreeBancSuperChamp); }
