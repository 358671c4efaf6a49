// The window record reader (gui/champ) on a window of 1,000 controls: the
// record written by the fixture writer (bench/fenetre_banc.yaml: the
// window part of version 7263 with a main menu and a context menu) with
// the container stream of 1,000 small controls (type id, name, tab order,
// z-order) in place of its empty one, read by CFenPrincipale::xCree into a
// new window at each iteration (each control made and registered, the
// orders repaired, the menus built), against a QDataStream reader of the
// same fields: the window part's words and strings (counted from the
// record's version branch: 150 words, 20 strings, the menus' 30 words and
// 6 strings) and, per control, its type id, name, tab order and z-order,
// read into plain structures. "ratio" is the module's time over Qt's
// (above 1: the module is slower).
#include <benchmark/benchmark.h>

#include <QtCore/QByteArray>
#include <QtCore/QDataStream>
#include <QtCore/QIODevice>
#include <QtCore/QString>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "base/serial/SimpleBuffer.h"
#include "base/strings/Tstring.h"
#include "gui/bench/ChampsBanc.h"
#include "gui/champ/Champ.h"
#include "gui/champ/ConteneurChamp.h"
#include "gui/champ/FenPrincipale.h"

namespace {

using namespace kvbancchamps;

constexpr int kCHAMPS = 1000;
constexpr int kMOTS_FENETRE = 180, kCHAINES_FENETRE = 26;
double gdModule = 0;

using CChampBanc = CChampBancT<false>;

CChamp* pclCreeBanc(int) { return new CChampBanc(); }

std::wstring sNom(int i) { return sNomBanc(i); }

// The record: the fixture's window (its last word, the empty container's
// count, dropped) followed by the container of 1,000 controls.
const std::vector<uint8_t>& Record() {
    static const std::vector<uint8_t> v = [] {
        std::ifstream f(std::string(KV_FENETRE_BANC_PATH) + "/FEN_Banc.kvw", std::ios::binary);
        std::vector<uint8_t> r(std::istreambuf_iterator<char>(f), {});
        if (r.size() < 4) return std::vector<uint8_t>();
        r.resize(r.size() - 4);
        CKVBuffer b;
        EcritFluxChampsBanc(b, kCHAMPS);
        r.insert(r.end(), b.pbyGetData(), b.pbyGetData() + b.nGetSize());
        return r;
    }();
    return v;
}

void BM_LectureFenetre(benchmark::State& state) {
    const std::vector<uint8_t>& v = Record();
    if (v.empty()) {
        state.SkipWithError("the window fixture is missing");
        return;
    }
    CSimpleBuffer clBloc(v.data(), v.size());
    double dTotal = 0;
    for (auto _ : state) {
        CFenPrincipale* pclFen = new CFenPrincipale();
        const auto t0 = std::chrono::steady_clock::now();
        try {
            pclFen->xCree(clBloc);
        } catch (const CXError& e) {
            std::fprintf(stderr, "error %u: %ls\n", e.nGetUserErrorCode(), e.pszGetUserMessage());
            state.SkipWithError("the window raised an error");
            pclFen->nRelease();
            return;
        }
        dTotal += dSecondes(t0);
        const bool bOK = pclFen->nGetNbChamp() == kCHAMPS && pclFen->nGetNbMenuContextuel() == 1;
        pclFen->nRelease();
        if (!bOK) {
            state.SkipWithError("controls or menus not read");
            return;
        }
    }
    gdModule = dTotal / double(state.iterations());
    state.SetLabel("CFenPrincipale::xCree, 1,000 controls");
}

struct STChampQt {
    qint32 nType = 0, nTab = 0, nZ = 0;
    QString sNom;
};
struct STFenetreQt {
    std::vector<qint32> vMots;
    std::vector<QString> vChaines;
    std::vector<STChampQt> vChamps;
};

void BM_LectureQDataStream(benchmark::State& state) {
    QByteArray a;
    {
        QDataStream s(&a, QIODevice::WriteOnly);
        s.setByteOrder(QDataStream::LittleEndian);
        for (int i = 0; i < kMOTS_FENETRE; ++i) s << qint32(i);
        for (int i = 0; i < kCHAINES_FENETRE; ++i) s << QString("Fenêtre %1").arg(i);
        s << qint32(kCHAMPS);
        for (int i = 0; i < kCHAMPS; ++i)
            s << qint32(2) << QString::fromStdWString(sNom(i)) << qint32(-1) << qint32(kCHAMPS - i);
    }
    double dTotal = 0;
    size_t nLus = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        auto f = std::make_unique<STFenetreQt>();
        QDataStream s(a);
        s.setByteOrder(QDataStream::LittleEndian);
        f->vMots.resize(kMOTS_FENETRE);
        for (qint32& n : f->vMots) s >> n;
        f->vChaines.resize(kCHAINES_FENETRE);
        for (QString& c : f->vChaines) s >> c;
        qint32 nChamps = 0;
        s >> nChamps;
        f->vChamps.resize(size_t(nChamps));
        for (STChampQt& c : f->vChamps) s >> c.nType >> c.sNom >> c.nTab >> c.nZ;
        nLus += f->vChamps.size();
        dTotal += dSecondes(t0);
        benchmark::DoNotOptimize(f);
    }
    if (nLus != size_t(kCHAMPS) * state.iterations()) state.SkipWithError("controls not read");
    const double d = dTotal / double(state.iterations());
    if (gdModule > 0) state.counters["ratio"] = gdModule / d;
    state.SetLabel("QDataStream of the same fields into structures");
}

BENCHMARK(BM_LectureFenetre)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LectureQDataStream)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return kvbancchamps::MainBancChamps(argc, argv, &pclCreeBanc); }
