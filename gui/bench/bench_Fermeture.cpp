// Closing 100 open windows: fixture windows (bench/fenetre_banc.yaml, read
// into a CFenPrincipale each, their dialogs made and shown outside the
// timing) closed through CFenPrincipale::Ferme (the dialog's closing event,
// the window controller, the closing codes and the teardown, the dialogs
// deleted once the closings are over), against 100 shown QDialog closed by
// close() and deleted the same way. "ratio" on the QDialog row is the
// window's time over QDialog's (above 1: closing a window costs more).
#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QVBoxLayout>

#include <chrono>
#include <fstream>
#include <iterator>
#include <vector>

#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "gui/bench/ChampsBanc.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/fenetre/InfoCreationFen.h"

namespace {

constexpr int kFENETRES = 100;
double gdFenetres = 0;

const std::vector<uint8_t>& Record() {
    static const std::vector<uint8_t> v = [] {
        std::ifstream f(std::string(KV_FENETRE_BANC_PATH) + "/FEN_Banc.kvw", std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), {});
    }();
    return v;
}

class CFenBanc : public CFenPrincipale {
public:
    bool bIsVisible() override { return true; }
};

// A fixture window with its shown dialog; null when the record does not read.
CFenBanc* pclOuvre(const std::vector<uint8_t>& v) {
    auto* pcl = new CFenBanc;
    try {
        CKVBuffer b;
        b.SetAll(v.data(), v.size());
        b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
        pcl->_vDeserializeFen(b, COptionsDeserializeObj{});
    } catch (const CXError&) {
        pcl->nRelease();
        return nullptr;
    }
    if (!pcl->vbCreeALEcranGenerique(CInfoCreationFen(nullptr), 0, nullptr, nullptr) || !pcl->pGetFenetre()) {
        pcl->nRelease();
        return nullptr;
    }
    pcl->pGetFenetre()->show();
    return pcl;
}

void BM_FermeFenetres(benchmark::State& state) {
    const std::vector<uint8_t>& v = Record();
    if (v.empty()) {
        state.SkipWithError("the window fixture is missing");
        return;
    }
    double d = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<CFenBanc*> tab;
        for (int i = 0; i < kFENETRES; ++i)
            if (CFenBanc* pcl = pclOuvre(v)) tab.push_back(pcl);
        QCoreApplication::sendPostedEvents();
        state.ResumeTiming();
        if (tab.size() != size_t(kFENETRES)) {
            state.SkipWithError("a fixture window did not open");
            break;
        }
        const auto t0 = std::chrono::steady_clock::now();
        for (CFenBanc* pcl : tab) pcl->Ferme(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        d += kvbancchamps::dSecondes(t0);
        state.PauseTiming();
        for (CFenBanc* pcl : tab) pcl->nRelease();
        state.ResumeTiming();
    }
    if (state.iterations() > 0) gdFenetres = d / double(state.iterations());
    state.SetLabel("100 x CFenPrincipale::Ferme");
}

void BM_FermeQDialog(benchmark::State& state) {
    double d = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<QDialog*> tab;
        for (int i = 0; i < kFENETRES; ++i) {
            auto* p = new QDialog;
            auto* pLayout = new QVBoxLayout;
            pLayout->setContentsMargins(0, 0, 0, 0);
            p->setLayout(pLayout);
            p->resize(400, 300);
            p->show();
            tab.push_back(p);
        }
        QCoreApplication::sendPostedEvents();
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        for (QDialog* p : tab) {
            p->close();
            p->deleteLater();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        d += kvbancchamps::dSecondes(t0);
    }
    const double dParIteration = state.iterations() > 0 ? d / double(state.iterations()) : 0;
    if (gdFenetres > 0 && dParIteration > 0) state.counters["ratio"] = gdFenetres / dParIteration;
    state.SetLabel("100 x QDialog::close");
}

BENCHMARK(BM_FermeFenetres)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FermeQDialog)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return kvbancchamps::MainBancChamps(argc, argv, nullptr, true); }
