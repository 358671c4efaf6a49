// The container of controls (gui/champ) on a window of 1,000 controls.
// Opening: the container stream of 1,000 small controls (type id, name, tab
// order, z-order) read into a main window (each control made, added,
// numbered, stacked, registered by name; then the tab order repaired and the
// z-order table and overlap lists rebuilt), then their widgets created
// (one QLineEdit each, in the native stacking order) against a plain Qt
// program creating 1,000 QLineEdit under one parent. Look-up: 1,000 names
// found through the container's table of direct controls against
// QObject::findChild on 1,000 named children. The module's rows run first;
// each Qt row carries "ratio", the module's time over Qt's (above 1: the
// module is slower).
#include <benchmark/benchmark.h>

#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QWidget>
#include <chrono>
#include <cstdio>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "gui/bench/ChampsBanc.h"
#include "base/runtime/DLLExecution.h"
#include "base/serial/KVBuffer.h"
#include "base/strings/Tstring.h"
#include "gui/champ/Champ.h"
#include "gui/champ/ConteneurChamp.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "host/services/HostInfoLocale.h"
#include "host/services/HostServices.h"
#include "host/services/HostStrMemAlloc.h"

namespace {

using namespace kvbancchamps;

constexpr int kCHAMPS = 1000;
double gdOuverture = 0, gdRecherche = 0;

using CChampBanc = CChampBancT<true>;

CChamp* pclCreeBanc(int) { return new CChampBanc(); }

std::wstring sNom(int i) { return sNomBanc(i); }

// The stream of a window of 1,000 edits, in creation order, stacked in
// reverse (the last one lowest).
const CKVBuffer& Flux() {
    static const std::unique_ptr<CKVBuffer> s = [] {
        auto b = std::make_unique<CKVBuffer>();
        EcritFluxChampsBanc(*b, kCHAMPS);
        return b;
    }();
    return *s;
}

void BM_OuvertureConteneur(benchmark::State& state) {
    gdOuverture = dOuvreFenetre(state, Flux(), 1, [](CFenPrincipale& clFen) {
        return clFen.nGetNbChamp() == kCHAMPS && clFen.pclGetChamp(kCHAMPS - 1)->bVivant();
    });
    state.SetLabel("container stream read + widgets, 1,000 controls");
}

void BM_OuvertureQt(benchmark::State& state) {
    CreeLignesQt(state, kCHAMPS, gdOuverture);
    state.SetLabel("1,000 QLineEdit under one parent");
}

void BM_RechercheConteneur(benchmark::State& state) {
    CKVBuffer b;
    b.SetAll(Flux().pbyGetData(), Flux().nGetSize());
    CFenPrincipale clFen;
    clFen.xDeserialiseConteneur(b, 1, COptionsDeserializeConteneur{});
    std::vector<std::wstring> vNoms;
    for (int i = 0; i < kCHAMPS; ++i) vNoms.push_back(sNom((i * 7919) % kCHAMPS));
    double dTotal = 0;
    int nTrouves = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        for (const std::wstring& s : vNoms) nTrouves += clFen.pclGetChampFromName(s.c_str()) != nullptr;
        dTotal += dSecondes(t0);
    }
    if (nTrouves != kCHAMPS * int(state.iterations())) state.SkipWithError("a name was not found");
    gdRecherche = dTotal / double(state.iterations());
    state.SetLabel("pclGetChampFromName, 1,000 names");
}

void BM_RechercheQt(benchmark::State& state) {
    QWidget parent;
    for (int i = 0; i < kCHAMPS; ++i) (new QLineEdit(&parent))->setObjectName(QString::fromStdWString(sNom(i)));
    std::vector<QString> vNoms;
    for (int i = 0; i < kCHAMPS; ++i) vNoms.push_back(QString::fromStdWString(sNom((i * 7919) % kCHAMPS)));
    double dTotal = 0;
    int nTrouves = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        for (const QString& s : vNoms) nTrouves += parent.findChild<QLineEdit*>(s, Qt::FindDirectChildrenOnly) != nullptr;
        dTotal += dSecondes(t0);
    }
    if (nTrouves != kCHAMPS * int(state.iterations())) state.SkipWithError("a name was not found");
    const double d = dTotal / double(state.iterations());
    if (gdRecherche > 0) state.counters["ratio"] = gdRecherche / d;
    state.SetLabel("QObject::findChild, 1,000 children");
}

BENCHMARK(BM_OuvertureConteneur)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OuvertureQt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RechercheConteneur)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RechercheQt)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return kvbancchamps::MainBancChamps(argc, argv, &pclCreeBanc); }
