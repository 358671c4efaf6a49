// A series of a chart filled with the 100,000 rows of a query (a SELECT the
// engine stand-in has the SQL module run, its result kept as the source's
// records), beside the host's SQL session running the same text and reading
// every row, as kvsql does. The data file is loaded from a CSV written at
// start-up into a temporary folder, removed at exit. The session row runs
// first; the series row carries "ratio", its time over the session's (above
// 1: the series costs more).
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <string>

#include "base/abi/INQContext.h"
#include "charts/bench/BancMesure.h"
#include "charts/model/Graphe.h"
#include "charts/series/Data.h"
#include "charts/series/Serie.h"
#include "host/db/ContexteDB.h"
#include "host/kvsql/ExecuteurRequetesSQL.h"
#include "host/kvsql/SessionSQL.h"

namespace {

using kvgrf_banc::kNB_ENREGS;
const wchar_t* const kREQUETE = L"SELECT ID, VALEUR FROM MESURE ORDER BY ID";

using Horloge = kvgrf_banc::HorlogeMesure;
double dSecondes(Horloge::duration d) { return kvgrf_banc::dSecondesMesure(d); }

// The shared data file, the SQL session over the same database and the
// query saved in the engine context.
struct STDonnees : kvgrf_banc::CMesures {
    std::unique_ptr<kvhost::CSessionSQL> pSession;
    std::unique_ptr<kvhost::CExecuteurRequetesSQL> pExecuteur;

    STDonnees() {
        if (!pContexte) return;
        pSession = kvhost::CSessionSQL::Ouvre(KV_SQLMOD_PATH, sDossierBase(), sErreur);
        if (!pSession) {
            pContexte.reset();
            return;
        }
        pExecuteur = std::make_unique<kvhost::CExecuteurRequetesSQL>(*pSession);
        pContexte->SetExecuteurRequetes(pExecuteur.get());
        if (!pContexte->bSauveRequete(L"REQ_MESURE", kREQUETE)) {
            sErreur = "cannot save the query";
            pContexte.reset();
        }
    }
    ~STDonnees() {
        pContexte.reset();
        pExecuteur.reset();
        pSession.reset();
    }
};
STDonnees& Donnees() {
    static STDonnees s;
    return s;
}

double gdSession = 0;

// The SQL session: the text run, every row read (as kvsql reads them).
void BM_SessionSQL(benchmark::State& st) {
    STDonnees& d = Donnees();
    if (!kvgrf_banc::bFixturePrete(st, d)) return;
    Horloge::duration dTotal{};
    bool bFaux = false;
    for (auto _ : st) {
        auto t0 = Horloge::now();
        const kvhost::SResultatSQL r = d.pSession->Execute(kREQUETE);
        dTotal += Horloge::now() - t0;
        if (!r.bOk || r.tabLignes.size() != static_cast<size_t>(kNB_ENREGS)) bFaux = true;
    }
    gdSession = dSecondes(dTotal) / static_cast<double>(st.iterations());
    st.SetItemsProcessed(st.iterations() * kNB_ENREGS);
    if (bFaux) st.SkipWithError("the session did not read every row");
}

// A chart whose series 1 reads VALEUR of the saved query: its source taken
// (the engine prepares the query: the SQL module runs it) and the series
// refreshed, on a fresh chart per iteration; the prepared query is freed
// after each, untimed, so that every iteration runs the text again.
void BM_SerieRequete(benchmark::State& st) {
    STDonnees& d = Donnees();
    if (!kvgrf_banc::bFixturePrete(st, d)) return;
    Horloge::duration dTotal{};
    bool bFaux = false;
    for (auto _ : st) {
        std::unique_ptr<Graphe> g = kvgrf_banc::pGrapheMesure(d.pContexte.get());
        auto t0 = Horloge::now();
        const bool bSource = kvgrf_banc::bSourceMesure(*g, L"REQ_MESURE", L"VALEUR");
        const bool b = bSource && g->clGetData().bMAJDessin(g.get());
        dTotal += Horloge::now() - t0;
        if (!bSource) {
            st.SkipWithError("the series refused the query source");
            return;
        }
        if (!b || !kvgrf_banc::bSerieComplete(*g)) bFaux = true;
        g.reset();
        d.pContexte->vbHLibereRequete(nullptr, L"REQ_MESURE");
    }
    kvgrf_banc::FinMesureSerie(st, dTotal, gdSession, bFaux);
}

}  // namespace

BENCHMARK(BM_SessionSQL)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SerieRequete)->Unit(benchmark::kMillisecond);
