// The background count of a list box bound in direct access to a data file
// of 1,000,000 records of the engine stand-in, browsed along Nom with a
// filter value (gui/listes/AccesDirectArrierePlan.cpp): binding counts the
// first screen, then the list's timer is ticked until the count reaches the
// end (the steps adapting to the real clock). Measured: the whole count
// (binding included) and the longest tick. Against SQLite counting the same
// records with the same filter ("SELECT count(*) FROM CLIENT WHERE Nom >=
// value AND Nom < next value", an index on Nom) over the loader's copy.
// Two filters: "N" keeps every record (1,000,000 counted), "N1" one in ten.
// The reference rows carry "ratio", the module's time over SQLite's.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <string>

#include <dlfcn.h>

#include "base/component/KLLComposante.h"
#include "base/runtime/DLLExecution.h"

#include "gui/application/SystemTimer.h"
#include "gui/bench/ChampsBanc.h"
#include "gui/listes/tests/AccesDirectEssai.h"

namespace {

constexpr int64_t kENREGS = 1000000;
constexpr int kLARGEUR = 200, kHAUTEUR = 300, kHAUTEUR_LIGNE = 20;
double gdComptage[2] = {0, 0};
const wchar_t* const gaszFiltre[2] = {L"N", L"N1"};
const char* const gaszBornes[2][2] = {{"N", "O"}, {"N1", "N2"}};

using kvbancchamps::dMesure;

kvaccesdirectessai::CFichierClients& Fichier() {
    static kvaccesdirectessai::CFichierClients s_cl(kENREGS);
    return s_cl;
}

// The list's timer, ticked by the benchmark.
class CTimerBanc final : public CSystemTimerBase {
public:
    void vLanceTimer(unsigned int) override { m_bActif = 1; }
    void vStopTimer() override { m_bActif = 0; }
    int vbTimerActif() override { return m_bActif; }
    void Tic() { _Tic(); }

private:
    int m_bActif = 0;
};
ISystemTimer* piTimerBanc() { return new CTimerBanc; }

CAny aTexte(const wchar_t* psz) {
    CAny cl;
    cl.__SetType(ANYTYPE_KLDSTRW);
    cl.SetValueFromUNICODE(psz);
    return cl;
}

void BM_ComptageArrierePlan(benchmark::State& state) {
    if (!Fichier().bOk()) return state.SkipWithError(Fichier().sErreur().c_str());
    const int nFiltre = static_cast<int>(state.range(0));
    CAccesDirect::PFNCreeTimerArrierePlan pfnAvant = CAccesDirect::s_SetCreeTimerArrierePlan(&piTimerBanc);
    int64_t nCompte = 0, nTics = 0;
    double dTicMax = 0;
    bool bOk = true;
    gdComptage[nFiltre] = dMesure(state, [&] {
        kvaccesdirectessai::PListe p = kvaccesdirectessai::pListeClients(L"Nom");
        kvaccesdirectessai::Dimensionne(*p, kLARGEUR, kHAUTEUR, kHAUTEUR_LIGNE);
        CAccesDirect& cl = p->rclGetAccesDirect();
        cl.SetFiltre(aTexte(gaszFiltre[nFiltre]));
        if (!kvaccesdirectessai::bLieEtDispose(*p, Fichier().pContexte())) {
            bOk = false;
            return;
        }
        nTics = 0;
        for (;;) {
            auto* pTimer = static_cast<CTimerBanc*>(cl.piGetTimerArrierePlan());
            if (!pTimer || !pTimer->vbTimerActif()) break;
            const auto t0 = std::chrono::steady_clock::now();
            pTimer->Tic();
            dTicMax = std::max(dTicMax, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
            ++nTics;
        }
        nCompte = p->nListeOccurrence();
    });
    CAccesDirect::s_SetCreeTimerArrierePlan(pfnAvant);
    if (!bOk) return state.SkipWithError("binding failed");
    state.counters["rows"] = static_cast<double>(nCompte);
    state.counters["ticks"] = static_cast<double>(nTics);
    state.counters["longest_tick_ms"] = dTicMax;
}

void BM_ComptageSQLite(benchmark::State& state) {
    const int nFiltre = static_cast<int>(state.range(0));
    sqlite3* pdb = nullptr;
    sqlite3_open(Fichier().sSQLite().c_str(), &pdb);
    sqlite3_exec(pdb, "CREATE INDEX IF NOT EXISTS ix_nom ON CLIENT(Nom)", nullptr, nullptr, nullptr);
    sqlite3_stmt* pst = nullptr;
    sqlite3_prepare_v2(pdb, "SELECT count(*) FROM CLIENT WHERE Nom >= ? AND Nom < ?", -1, &pst, nullptr);
    int64_t nCompte = 0;
    const double d = dMesure(state, [&] {
        sqlite3_reset(pst);
        sqlite3_bind_text(pst, 1, gaszBornes[nFiltre][0], -1, SQLITE_STATIC);
        sqlite3_bind_text(pst, 2, gaszBornes[nFiltre][1], -1, SQLITE_STATIC);
        if (sqlite3_step(pst) == SQLITE_ROW) nCompte = sqlite3_column_int64(pst, 0);
    });
    sqlite3_finalize(pst);
    sqlite3_close(pdb);
    state.counters["rows"] = static_cast<double>(nCompte);
    if (gdComptage[nFiltre] > 0) state.counters["ratio"] = gdComptage[nFiltre] / d;
}

}  // namespace

BENCHMARK(BM_ComptageArrierePlan)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ComptageSQLite)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ComptageArrierePlan)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ComptageSQLite)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv) {
    // The filter value is compared and searched through the virtual
    // machine's value conversions, as a module receives them.
    kvbancchamps::LieRoutinesValeursVM();
    return kvbancchamps::MainBancChamps(argc, argv, nullptr);
}
