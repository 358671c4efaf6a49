// The style records of a window of 1,000 controls of mixed kinds (buttons,
// edits, lists, combos, tables, gauges, check boxes, scroll bars, images,
// static texts, internal windows, super-controls, loopers), each record
// written by its style's own writer, read one after the other from one
// buffer through the styles' readers (gui/style: versions, sized parts,
// nested records, captions and fonts with the font-unit mode) against
// QDataStream reading the same bytes field by field into plain variables:
// every 32-bit word as a word, every stored string decoded from UTF-8, the
// odd bytes between them as bytes. The field list is found once, before
// timing, by walking the bytes. The styles row runs first; the QDataStream
// row carries "ratio", the styles' time over QDataStream's (above 1: the
// styles cost more).
#include <benchmark/benchmark.h>

#include <QtCore/QByteArray>
#include <QtCore/QDataStream>
#include <QtCore/QString>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/serial/KVBuffer.h"
#include "gui/style/Style.h"
#include "gui/style/StyleAscenseur.h"
#include "gui/style/StyleBouton.h"
#include "gui/style/StyleCombo.h"
#include "gui/style/StyleFenPrincipale.h"
#include "gui/style/StyleInterrupteur.h"
#include "gui/style/StyleJauge.h"
#include "gui/style/StyleListe.h"
#include "gui/style/StyleSaisie.h"
#include "gui/style/StyleTable.h"
#include "gui/style/StyleZoneRepetee.h"

namespace {

constexpr int kCHAMPS = 1000;
double gdStyles = 0;

// One style object per kind, in the order the window's controls cycle
// through them (buttons and edits most often, as in a form).
std::vector<std::unique_ptr<CStyle>> Styles() {
    std::vector<std::unique_ptr<CStyle>> v;
    v.emplace_back(new CStyleBouton());
    v.emplace_back(new CStyleSaisie());
    v.emplace_back(new CStyleBouton());
    v.emplace_back(new CStyleSaisie());
    v.emplace_back(new CStyleChampLibelle());
    v.emplace_back(new CStyleChampLibelle());
    v.emplace_back(new CStyleListe());
    v.emplace_back(new CStyleCombo());
    v.emplace_back(new CStyleInterrupteur());
    v.emplace_back(new CStyleTable());
    v.emplace_back(new CStyleJauge());
    v.emplace_back(new CStyleAscenseur());
    v.emplace_back(new CStyleChampImage());
    v.emplace_back(new CStyleIFrame());
    v.emplace_back(new CStyleSuperChamp());
    v.emplace_back(new CStyleZoneRepetee());
    return v;
}

// The fields of the bytes as QDataStream reads them: a word, a stored
// string of the given whole size, or one byte.
struct STChamp {
    enum EType : uint8_t { MOT, TEXTE, OCTET } eType;
    uint32_t nTaille;
};

uint32_t nMot(const uint8_t* p) { uint32_t n; std::memcpy(&n, p, 4); return n; }

bool bTexteA(const uint8_t* p, size_t nReste) {
    if (nReste < 13 || nMot(p) != nMARK_START_TSTRINGUTF8) return false;
    const uint32_t L = nMot(p + 4);
    return L >= 13 && L <= nReste && nMot(p + L - 4) == nMARK_END_TSTRINGUTF8;
}

struct STDonnees {
    QByteArray octets;
    std::vector<STChamp> champs;
    STDonnees() {
        std::vector<std::unique_ptr<CStyle>> v = Styles();
        CKVBuffer cl;
        for (int i = 0; i < kCHAMPS; ++i) {
            CStyle& st = *v[size_t(i) % v.size()];
            const std::wstring s = L"CHAMP_" + std::to_wstring(i);
            st.SetName(s.c_str());
            st.SetUseXPTheme(i & 1);
            st.Serialize(cl);
        }
        octets = QByteArray(reinterpret_cast<const char*>(cl.pbyGetData()), static_cast<int>(cl.nGetSize()));
        const uint8_t* p = cl.pbyGetData();
        const size_t n = cl.nGetSize();
        for (size_t k = 0; k < n;) {
            if (bTexteA(p + k, n - k)) {
                const uint32_t L = nMot(p + k + 4);
                champs.push_back({STChamp::TEXTE, L});
                k += L;
                continue;
            }
            // A string starting inside the next word: the bytes before it.
            size_t d = 1;
            while (d < 4 && k + d < n && !bTexteA(p + k + d, n - k - d)) ++d;
            if (d < 4 && k + d < n) {
                for (size_t j = 0; j < d; ++j) champs.push_back({STChamp::OCTET, 1});
                k += d;
            } else if (k + 4 <= n) {
                champs.push_back({STChamp::MOT, 4});
                k += 4;
            } else {
                champs.push_back({STChamp::OCTET, 1});
                k += 1;
            }
        }
    }
};
const STDonnees& Donnees() {
    static const STDonnees s;
    return s;
}

double dSecondes(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_Styles(benchmark::State& state) {
    const STDonnees& d = Donnees();
    std::vector<std::unique_ptr<CStyle>> v = Styles();
    CKVBuffer cl;
    double dTotal = 0;
    for (auto _ : state) {
        cl.SetAll(d.octets.constData(), static_cast<size_t>(d.octets.size()));
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kCHAMPS; ++i) v[size_t(i) % v.size()]->DeSerialize(cl);
        dTotal += dSecondes(t0);
        benchmark::DoNotOptimize(v[0]->bGetUseXPTheme());
    }
    if (cl.nGetOffset() != cl.nGetSize()) state.SkipWithError("records not read to the end");
    gdStyles = dTotal / double(state.iterations());
    state.SetLabel("style readers, 1,000 controls");
}

void BM_QDataStream(benchmark::State& state) {
    const STDonnees& d = Donnees();
    quint32 nMots = 0;
    quint8 c = 0;
    QString s;
    qsizetype nTextes = 0;
    QByteArray ab;
    double dTotal = 0;
    for (auto _ : state) {
        QDataStream ds(d.octets);
        ds.setByteOrder(QDataStream::LittleEndian);
        const auto t0 = std::chrono::steady_clock::now();
        for (const STChamp& f : d.champs) {
            switch (f.eType) {
                case STChamp::MOT: {
                    quint32 w = 0;
                    ds >> w;
                    nMots += w;
                    break;
                }
                case STChamp::OCTET:
                    ds >> c;
                    break;
                case STChamp::TEXTE: {
                    quint32 nMarque = 0, nTaille = 0, nFin = 0;
                    ds >> nMarque >> nTaille;
                    ab.resize(static_cast<int>(nTaille - 13));
                    ds.readRawData(ab.data(), ab.size());
                    ds.skipRawData(1);
                    ds >> nFin;
                    s = QString::fromUtf8(ab);
                    nTextes += s.size();
                    break;
                }
            }
        }
        dTotal += dSecondes(t0);
        benchmark::DoNotOptimize(nMots + c + nTextes);
        if (ds.status() != QDataStream::Ok || !ds.atEnd()) {
            state.SkipWithError("fields not read to the end");
            return;
        }
    }
    const double dParIteration = dTotal / double(state.iterations());
    if (gdStyles > 0) state.counters["ratio"] = gdStyles / dParIteration;
    state.SetLabel("QDataStream, same bytes field by field");
}

BENCHMARK(BM_Styles)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QDataStream)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
