// A series of a chart filled with the 100,000 values of an item of a data
// file through the data-file source (the series set's parallel walk over
// the whole file, in its default key order), beside the engine stand-in's
// own record loop over the same file: first record, each item value read
// as a language value and converted to a real, next record, until out of
// the file. The data file is
// loaded from a CSV written at start-up into a temporary folder, removed at
// exit. The loop row runs first; the series row carries "ratio", its time
// over the loop's (above 1: the series costs more).
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>

#include "base/abi/INQContext.h"
#include "base/abi/INQValeurRubrique.h"
#include "base/values/Any.h"
#include "charts/bench/BancMesure.h"
#include "charts/model/Graphe.h"
#include "charts/series/Data.h"
#include "charts/series/Serie.h"
#include "host/db/ContexteDB.h"

namespace {

using kvgrf_banc::kNB_ENREGS;
using Horloge = kvgrf_banc::HorlogeMesure;
double dSecondes(Horloge::duration d) { return kvgrf_banc::dSecondesMesure(d); }
double dSommeAttendue() { return kvgrf_banc::dSommeMesures(); }

kvgrf_banc::CMesures& Donnees() {
    static kvgrf_banc::CMesures s;
    return s;
}

double gdBoucle = 0;

// The stand-in's record loop: the file read first to last in its default
// key order, the item's value read at each record.
void BM_BoucleMoteur(benchmark::State& st) {
    kvgrf_banc::CMesures& d = Donnees();
    if (!kvgrf_banc::bFixturePrete(st, d)) return;
    kvdb::CContexteDB* pc = d.pContexte.get();
    const double dAttendue = dSommeAttendue();
    Horloge::duration dTotal{};
    bool bFaux = false;
    for (auto _ : st) {
        auto t0 = Horloge::now();
        INQValeurRubrique* pi = pc->vpiGetValeurRubrique(L"MESURE", L"VALEUR");
        if (!pi) {
            st.SkipWithError("no item value");
            return;
        }
        double s = 0;
        int n = 0, bDehors = 0;
        bool bOk = pc->vbHLitPremier(L"MESURE", L"ID", 0);
        while (bOk && pc->vbHEnDehors(&bDehors, L"MESURE") && !bDehors) {
            CAny v;
            if (pi->vbGetValeur(&v)) {
                double x = 0;
                // The stand-in gives item values as texts: converted to a
                // real as the series converts them.
                if (v.__nCastTo(ANYTYPE_KLR8, nullptr, 0) == 0) v.nGetREAL(&x);
                s += x;
            }
            ++n;
            bOk = pc->vbHLitSuivant(L"MESURE", L"ID", 0);
        }
        pi->vRelease();
        benchmark::DoNotOptimize(s);
        dTotal += Horloge::now() - t0;
        if (n != kNB_ENREGS || s != dAttendue) bFaux = true;
    }
    gdBoucle = dSecondes(dTotal) / static_cast<double>(st.iterations());
    st.SetItemsProcessed(st.iterations() * kNB_ENREGS);
    if (bFaux) st.SkipWithError("the loop did not read every value");
}

// A chart whose series 1 reads VALEUR of MESURE: the refresh fills it by
// the parallel walk over the file (a fresh chart per iteration, only the
// refresh timed).
void BM_SerieFichier(benchmark::State& st) {
    kvgrf_banc::CMesures& d = Donnees();
    if (!kvgrf_banc::bFixturePrete(st, d)) return;
    Horloge::duration dTotal{};
    bool bFaux = false;
    for (auto _ : st) {
        std::unique_ptr<Graphe> g = kvgrf_banc::pGrapheMesure(d.pContexte.get());
        if (!kvgrf_banc::bSourceMesure(*g, L"MESURE", L"VALEUR")) {
            st.SkipWithError("the series refused the data-file source");
            return;
        }
        auto t0 = Horloge::now();
        const bool b = g->clGetData().bMAJDessin(g.get());
        dTotal += Horloge::now() - t0;
        if (!b || !kvgrf_banc::bSerieComplete(*g)) bFaux = true;
    }
    kvgrf_banc::FinMesureSerie(st, dTotal, gdBoucle, bFaux);
}

}  // namespace

BENCHMARK(BM_BoucleMoteur)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SerieFichier)->Unit(benchmark::kMillisecond);
