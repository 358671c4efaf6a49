// 1,000 base style records (version 7008, each with its own name, the
// same caption frame, no focus frame) read one after the other from one
// buffer through CStyle's reader (gui/style: version checks, name, caption
// frame through its own readers with the font-unit mode, flags, tail size
// check) against QDataStream reading the same fields, in the same order,
// from the same bytes into plain variables (names and the font's face
// decoded from UTF-8). The style row runs first; the QDataStream row carries
// "ratio", the style reader's time over QDataStream's (above 1: the style
// reader costs more).
#include <benchmark/benchmark.h>

#include <QtCore/QByteArray>
#include <QtCore/QDataStream>
#include <QtCore/QString>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/serial/KVBuffer.h"
#include "gui/style/Style.h"

namespace {

constexpr int kSTYLES = 1000;
constexpr uint32_t kMARQUE_DEBUT = 0xF188CEFF;
double gdStyle = 0;

// The records, and where in the caption frame the font's face name lies
// (the words before it, the eight bytes of the logical font, the words after).
struct STDonnees {
    QByteArray octets;
    int nMotsAvantPolice = 0;
    int nMotsApresPolice = 0;
    STDonnees() {
        CKVBuffer cl;
        for (int i = 0; i < kSTYLES; ++i) {
            CStyle st;
            const std::wstring s = L"STY_Style" + std::to_wstring(i);
            st.SetName(s.c_str());
            st.SetUseXPTheme(i & 1);
            st.clGetCadreLibelle().SetStyle(CADRE_3D_RELIEF);
            st.clGetCadreLibelle().clGetLibelle().SetCouleur(CCouleur(0x0000FF));
            cl << st;
        }
        octets = QByteArray(reinterpret_cast<const char*>(cl.pbyGetData()), static_cast<int>(cl.nGetSize()));
        // The caption frame alone: its words up to the face name's mark.
        CCadreLibelle cf;
        cf.SetStyle(CADRE_3D_RELIEF);
        CKVBuffer clCadre;
        clCadre << cf;
        const uint8_t* p = clCadre.pbyGetData();
        const size_t n = clCadre.nGetSize();
        auto mot = [&](size_t k) {
            return uint32_t(p[k]) | uint32_t(p[k + 1]) << 8 | uint32_t(p[k + 2]) << 16 | uint32_t(p[k + 3]) << 24;
        };
        // The face name is the record's only stored string; the logical
        // font's eight bytes come right before it.
        size_t nFace = 0;
        while (nFace + 8 <= n && mot(nFace) != kMARQUE_DEBUT) ++nFace;
        const size_t nApres = nFace + 8 <= n ? nFace + mot(nFace + 4) : n + 1;
        if (nFace < 8 || (nFace - 8) % 4 != 0 || nApres > n || (n - nApres) % 4 != 0) {
            std::fprintf(stderr, "bench_Style: unexpected caption-frame layout\n");
            std::abort();
        }
        nMotsAvantPolice = static_cast<int>((nFace - 8) / 4);
        nMotsApresPolice = static_cast<int>((n - nApres) / 4);
    }
};
const STDonnees& Donnees() {
    static const STDonnees s;
    return s;
}

double dSecondes(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_Style(benchmark::State& state) {
    const STDonnees& d = Donnees();
    CKVBuffer cl;
    CStyle st;
    double dTotal = 0;
    for (auto _ : state) {
        cl.SetAll(d.octets.constData(), static_cast<size_t>(d.octets.size()));
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kSTYLES; ++i) cl >> st;
        dTotal += dSecondes(t0);
        benchmark::DoNotOptimize(st.bGetUseXPTheme());
    }
    if (cl.nGetOffset() != cl.nGetSize()) state.SkipWithError("records not read to the end");
    gdStyle = dTotal / double(state.iterations());
    state.SetLabel("CStyle reader");
}

// A marked UTF-8 string: mark, size (bytes from the mark to the end mark's
// end), the bytes and a zero, end mark; one zero byte when empty.
QString sLitTexte(QDataStream& ds) {
    quint8 c = 0;
    ds >> c;
    if (c == 0) return QString();
    quint8 a[3];
    ds.readRawData(reinterpret_cast<char*>(a), 3);
    quint32 nTaille = 0, nFin = 0;
    ds >> nTaille;
    QByteArray ab(static_cast<int>(nTaille - 13), Qt::Uninitialized);
    ds.readRawData(ab.data(), ab.size());
    ds.skipRawData(1);
    ds >> nFin;
    return QString::fromUtf8(ab);
}

void BM_QDataStream(benchmark::State& state) {
    const STDonnees& d = Donnees();
    std::vector<quint32> mots(64);
    QString sNom, sFace;
    quint8 abyPolice[8];
    double dTotal = 0;
    for (auto _ : state) {
        QDataStream ds(d.octets);
        ds.setByteOrder(QDataStream::LittleEndian);
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kSTYLES; ++i) {
            ds >> mots[0];  // version
            sNom = sLitTexte(ds);
            for (int k = 0; k < d.nMotsAvantPolice; ++k) ds >> mots[1 + k % 30];
            ds.readRawData(reinterpret_cast<char*>(abyPolice), 8);
            sFace = sLitTexte(ds);
            for (int k = 0; k < d.nMotsApresPolice; ++k) ds >> mots[32 + k % 16];
            // XP flag, tail size, reserved, event-table flag, focus flag.
            for (int k = 0; k < 5; ++k) ds >> mots[48 + k];
        }
        dTotal += dSecondes(t0);
        benchmark::DoNotOptimize(sNom.size() + sFace.size());
        if (ds.status() != QDataStream::Ok || !ds.atEnd()) {
            state.SkipWithError("fields not read to the end");
            return;
        }
    }
    const double dParIteration = dTotal / double(state.iterations());
    if (gdStyle > 0) state.counters["ratio"] = gdStyle / dParIteration;
    state.SetLabel("QDataStream, same fields");
}

BENCHMARK(BM_Style)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QDataStream)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
