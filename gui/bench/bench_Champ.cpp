// The control base (gui/champ) on 1,000 small test controls. Creation: a
// window's container stream of 1,000 controls, each record the
// control-common record written by the control's own writer, read into a
// main window (each control made by the container's creation hook, its
// record read, the control added and registered), then their widgets
// created (one QLineEdit each), against a plain Qt program creating 1,000
// QLineEdit under one parent. Property: the caption (Libelle, number 5)
// read and written through the module's gate on a control with its widget
// against QLineEdit::text() and setText() on a QLineEdit. The module's rows
// run first; each Qt row carries "ratio", the module's time over Qt's
// (above 1: the module is slower).
#include <benchmark/benchmark.h>

#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QWidget>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "base/errors/XError.h"
#include "gui/bench/ChampsBanc.h"
#include "base/runtime/DLLExecution.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/serial/KVBuffer.h"
#include "base/strings/Tstring.h"
#include "base/values/Any.h"
#include "gui/champ/Champ.h"
#include "gui/champ/ConteneurChamp.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/gate/ObjGate.h"
#include "host/services/HostInfoLocale.h"
#include "host/services/HostServices.h"
#include "host/services/HostStrMemAlloc.h"

namespace {

using namespace kvbancchamps;

constexpr int kCHAMPS = 1000;
constexpr int kLIBELLE = 5;
double gdCreation = 0;
double gadPropriete[2] = {};

// An edit control: its record is the control-common record alone, its
// widget a QLineEdit.
class CChampBanc final : public CChamp {
public:
    int eGetFamille() override { return 1; }
    int nGetIDObjet() override { return 2; }
    uint32_t dwGetId() override { return 2; }
    QWidget* vpclCreeDispatcherQT(const CInfoCreationFen& clInfo, CControleurBase_QT*, CVueBase_QT*) override {
        return new CLigneBanc(this, clInfo.m_pclParent);
    }

};

CChamp* pclCreeBanc(int) { return new CChampBanc(); }

// The stream of a window of 1,000 edits written by the container and the
// controls' own writers: names, tab orders, z-orders stacked in reverse.
const CKVBuffer& Flux() {
    static const std::unique_ptr<CKVBuffer> s = [] {
        CFenPrincipale clFen;
        for (int i = 0; i < kCHAMPS; ++i) {
            CChamp* pcl = pclCreeBanc(2);
            pcl->SetName((L"SAI_Champ" + std::to_wstring(i)).c_str());
            pcl->SetTabOrderDirect(i);
            pcl->SetZOrderDirect(kCHAMPS - i);
            clFen.vAddChampEx(pcl, 0);
            pcl->nRelease();
        }
        auto b = std::make_unique<CKVBuffer>();
        clFen.SerializeConteneur(*b, COptionsSerializeConteneur{});
        return b;
    }();
    return *s;
}

void BM_CreationChamps(benchmark::State& state) {
    const CKVBuffer& f = Flux();
    gdCreation = dOuvreFenetre(state, f, 0, [](CFenPrincipale& clFen) {
        CChamp* pclDernier = clFen.nGetNbChamp() == kCHAMPS ? clFen.pclGetChamp(kCHAMPS - 1) : nullptr;
        return pclDernier && pclDernier->bVivant() && pclDernier->bIsNamed(L"SAI_Champ999");
    });
    state.counters["bytes/record"] = double(f.nGetSize()) / kCHAMPS;
    state.SetLabel("hook + control-common record + widget, 1,000 controls");
}

void BM_CreationQt(benchmark::State& state) {
    CreeLignesQt(state, kCHAMPS, gdCreation);
    state.SetLabel("1,000 new QLineEdit(parent)");
}

// Arg 0 reads, 1 writes.
void BM_ProprieteGate(benchmark::State& state) {
    QWidget parent;
    CFenPrincipale clFen;
    CChamp* pclChamp = pclCreeBanc(2);
    pclChamp->SetName(L"SAI_Champ");
    clFen.vAddChampEx(pclChamp, 0);
    pclChamp->nRelease();
    try {
        clFen.xCreateChamps(CInfoCreationFen(&parent), 1);
    } catch (const CXError&) {
        state.SkipWithError("the control's widget was not created");
        return;
    }
    IObjGate* piGate = OBJ_piCreeObjGate();
    CXError clErreur(KLL_pstGetMyModuleInfo());
    CAny clValeur;
    clValeur.SetPSTRX(L"Libellé du champ");
    // The gate takes the object with code part of the control.
    void* pObjet = static_cast<CObjetAPCodeOBJ*>(pclChamp);
    const bool bEcrit = state.range(0) == 1;
    int nOK = 0;
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        if (bEcrit) nOK += piGate->bSetPropriete(pObjet, kLIBELLE, clValeur, &clErreur);
        else nOK += piGate->bGetPropriete(pObjet, kLIBELLE, &clValeur, &clErreur);
        benchmark::ClobberMemory();
    }
    gadPropriete[state.range(0)] = dSecondes(t0) / double(state.iterations());
    piGate->Release();
    if (nOK != int(state.iterations())) state.SkipWithError("the gate refused the property");
    state.SetLabel(bEcrit ? "Libelle written through the gate" : "Libelle read through the gate");
}
BENCHMARK(BM_CreationChamps)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CreationQt)->Unit(benchmark::kMillisecond);

void BM_ProprieteQt(benchmark::State& state) {
    QWidget parent;
    auto* pLigne = new QLineEdit(&parent);
    QLineEdit* volatile p = pLigne;
    const QString sTexte = QString::fromWCharArray(L"Libellé du champ");
    const bool bEcrit = state.range(0) == 1;
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        if (bEcrit) p->setText(sTexte);
        else benchmark::DoNotOptimize(p->text());
        benchmark::ClobberMemory();
    }
    const double d = dSecondes(t0) / double(state.iterations());
    if (gadPropriete[state.range(0)] > 0) state.counters["ratio"] = gadPropriete[state.range(0)] / d;
    state.SetLabel(bEcrit ? "QLineEdit::setText" : "QLineEdit::text");
}
BENCHMARK(BM_ProprieteGate)->Arg(0)->Arg(1);
BENCHMARK(BM_ProprieteQt)->Arg(0)->Arg(1);

}  // namespace

int main(int argc, char** argv) { return kvbancchamps::MainBancChamps(argc, argv, &pclCreeBanc); }
