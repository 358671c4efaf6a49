// The chart control's record (gui/controles) holding 20 series of 1,000
// points: written by a control and read back by another, against the same
// 20,000 doubles written with QDataStream (with a count per series) and
// read back, per value and as one raw block per series. Without the chart
// module the control keeps each series as its stored record: a 1,000-point
// series is 8,000 bytes of doubles after a small header. The module's row runs
// first; the Qt row carries "ratio", the module's time over Qt's (above 1:
// the module is slower).
#include <benchmark/benchmark.h>

#include <QtCore/QByteArray>
#include <QtCore/QDataStream>
#include <cstring>
#include <vector>

#include "base/serial/KVBuffer.h"
#include "gui/bench/ChampsBanc.h"
#include "gui/controles/ChampGraphe.h"

namespace {

constexpr int kSERIES = 20, kPOINTS = 1000;
double gdGraphe = 0;

using kvbancchamps::dMesure;

double dPoint(int s, int i) { return s * 1000.0 + i * 0.25; }

// A chart control alive without a widget.
class CGrapheBanc : public CChampGraphe {
public:
    bool bVivant() override { return false; }
};

CGrapheBanc* pclGraphe() {
    auto* pcl = new CGrapheBanc();
    if (pcl->hResInit() < 0) {
        static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(pcl))->nRelease();
        return nullptr;
    }
    return pcl;
}

void Libere(CChampGraphe* pcl) { static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(pcl))->nRelease(); }

// The series list the control is given: the count, then per series its
// length and its record (a 16-byte header, then the points).
std::vector<uint8_t> tabSeries() {
    std::vector<uint8_t> t;
    auto Ajoute = [&t](const void* p, size_t n) {
        const auto* pby = static_cast<const uint8_t*>(p);
        t.insert(t.end(), pby, pby + n);
    };
    const uint32_t nNombre = kSERIES;
    Ajoute(&nNombre, 4);
    for (int s = 0; s < kSERIES; ++s) {
        const uint32_t nLongueur = 16 + 8 * kPOINTS;
        Ajoute(&nLongueur, 4);
        const uint32_t tabEntete[4] = {1, 0, uint32_t(kPOINTS), 0};
        Ajoute(tabEntete, sizeof tabEntete);
        for (int i = 0; i < kPOINTS; ++i) {
            const double d = dPoint(s, i);
            Ajoute(&d, 8);
        }
    }
    const uint32_t nEtiquettes = 0;
    Ajoute(&nEtiquettes, 4);
    return t;
}

// The points of the Qt rows, series by series.
std::vector<std::vector<double>> tabPoints() {
    std::vector<std::vector<double>> tab(kSERIES, std::vector<double>(kPOINTS));
    for (int s = 0; s < kSERIES; ++s)
        for (int i = 0; i < kPOINTS; ++i) tab[size_t(s)][size_t(i)] = dPoint(s, i);
    return tab;
}

void BM_RecordGraphe20Series(benchmark::State& state) {
    CGrapheBanc* pcl = pclGraphe();
    CGrapheBanc* pclRelu = pclGraphe();
    const std::vector<uint8_t> t = tabSeries();
    if (!pcl || !pclRelu || !pcl->SetSeries(t.data(), uint32_t(t.size()))) {
        state.SkipWithError("no control or series refused");
        if (pcl) Libere(pcl);
        if (pclRelu) Libere(pclRelu);
        return;
    }
    pcl->SetContenuCharge(true);
    gdGraphe = dMesure(state, [&] {
        CKVBuffer b;
        pcl->SerialiseGraphe(b);
        b.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
        pclRelu->xDeserialiseGraphe(b);
        benchmark::DoNotOptimize(b.nGetOffset());
    });
    if (pclRelu->nGetNbSeriesStockees() != kSERIES) state.SkipWithError("the series did not come back");
    Libere(pcl);
    Libere(pclRelu);
}

void BM_QDataStream20Series(benchmark::State& state) {
    const std::vector<std::vector<double>> tab = tabPoints();
    std::vector<std::vector<double>> tabRelu(kSERIES, std::vector<double>(kPOINTS));
    const double d = dMesure(state, [&] {
        QByteArray ab;
        {
            QDataStream flux(&ab, QIODevice::WriteOnly);
            flux.setByteOrder(QDataStream::LittleEndian);
            flux << qint32(kSERIES);
            for (const auto& serie : tab) {
                flux << qint32(serie.size());
                for (double v : serie) flux << v;
            }
        }
        QDataStream flux(ab);
        flux.setByteOrder(QDataStream::LittleEndian);
        qint32 nNombre = 0;
        flux >> nNombre;
        for (auto& serie : tabRelu) {
            qint32 n = 0;
            flux >> n;
            for (double& v : serie) flux >> v;
        }
        benchmark::DoNotOptimize(tabRelu.back().back());
    });
    if (tabRelu[3][7] != dPoint(3, 7)) state.SkipWithError("the doubles did not come back");
    if (gdGraphe > 0) state.counters["ratio"] = gdGraphe / d;
}

// The same with each series' points as one raw block (writeRawData and
// readRawData), as close as QDataStream comes to copying the bytes.
void BM_QDataStreamBrut20Series(benchmark::State& state) {
    const std::vector<std::vector<double>> tab = tabPoints();
    std::vector<std::vector<double>> tabRelu(kSERIES, std::vector<double>(kPOINTS));
    const int nOctets = int(sizeof(double)) * kPOINTS;
    const double d = dMesure(state, [&] {
        QByteArray ab;
        {
            QDataStream flux(&ab, QIODevice::WriteOnly);
            flux.setByteOrder(QDataStream::LittleEndian);
            flux << qint32(kSERIES);
            for (const auto& serie : tab) {
                flux << qint32(serie.size());
                flux.writeRawData(reinterpret_cast<const char*>(serie.data()), nOctets);
            }
        }
        QDataStream flux(ab);
        flux.setByteOrder(QDataStream::LittleEndian);
        qint32 nNombre = 0;
        flux >> nNombre;
        for (auto& serie : tabRelu) {
            qint32 n = 0;
            flux >> n;
            flux.readRawData(reinterpret_cast<char*>(serie.data()), nOctets);
        }
        benchmark::DoNotOptimize(tabRelu.back().back());
    });
    if (tabRelu[3][7] != dPoint(3, 7)) state.SkipWithError("the doubles did not come back");
    if (gdGraphe > 0) state.counters["ratio"] = gdGraphe / d;
}

BENCHMARK(BM_RecordGraphe20Series)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QDataStream20Series)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QDataStreamBrut20Series)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
