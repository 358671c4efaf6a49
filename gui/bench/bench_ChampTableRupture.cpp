// The breaks of a table (gui/table): the header trigger test of every level
// at every row of 100,000 sorted rows with three break levels (texts among
// 50, then 20, then 10 values), against a plain loop comparing the same
// three keys of neighbouring rows in a vector. Both count the headers that
// start; the counts must agree. The rows "ratio" give the table's time
// over the loop's (above 1: the table is slower); "ms" is one pass.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "gui/bench/ChampsBanc.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/table/BlocRuptureZR.h"
#include "gui/table/ChampTable.h"

namespace {

constexpr int kLIGNES = 100000;
constexpr int kNIVEAUX = 3;
constexpr std::array<int, kNIVEAUX> kVALEURS = {50, 20, 10};
double gdTable = 0;
int64_t gnTable = -1;

using TLigne = std::array<std::wstring, kNIVEAUX>;

// The rows sorted on their three keys.
const std::vector<TLigne>& tabLignes() {
    static const std::vector<TLigne> tab = [] {
        std::mt19937 clAlea(7);
        std::vector<TLigne> t(kLIGNES);
        for (TLigne& l : t)
            for (int n = 0; n < kNIVEAUX; ++n)
                l[static_cast<size_t>(n)] =
                    L"valeur " + std::to_wstring(std::uniform_int_distribution<int>(0, kVALEURS[static_cast<size_t>(n)] - 1)(clAlea));
        std::sort(t.begin(), t.end());
        return t;
    }();
    return tab;
}

// A table of a running window (the editor answers fixed rows).
class CTableBanc : public CChampTable {
public:
    bool bModeEdition() override { return false; }
    void AjouteRupture(int nCol) {
        auto* pcl = new CBlocRuptureZR(this, static_cast<int>(m_tabRupture.size()));
        pcl->SetNumColOuAttRuptureEffectif(nCol);
        m_tabRupture.push_back(pcl);
    }
};

struct Lache {
    void operator()(CChampTable* p) const { static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(p))->nRelease(); }
};

template <class F>
double dMesure(benchmark::State& state, F&& f) {
    double dTotal = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        f();
        dTotal += kvbancchamps::dSecondes(t0);
    }
    return dTotal / double(state.iterations());
}

void BM_TableRupturesTroisNiveaux(benchmark::State& state) {
    CComposanteOBJ::s_pclGetApplicationQT();
    std::unique_ptr<CTableBanc, Lache> p(new CTableBanc());
    p->hResInit();
    p->SetSaisieAuto(false);
    for (const wchar_t* psz : {L"A", L"B", L"C"}) p->ColonneAjoute(psz, 2);
    for (const TLigne& l : tabLignes()) p->xnTableAjoute_55((l[0] + L"\t" + l[1] + L"\t" + l[2]).c_str(), 0x82);
    p->UpdateListeOccurrence(0);
    for (int n = 0; n < kNIVEAUX; ++n) p->AjouteRupture(n);
    int64_t nCompte = 0;
    gdTable = dMesure(state, [&] {
        nCompte = 0;
        for (int64_t l = 0; l < kLIGNES; ++l)
            for (int n = 0; n < kNIVEAUX; ++n) nCompte += p->bRuptureDeclanchee(l, n, true) ? 1 : 0;
        benchmark::DoNotOptimize(nCompte);
    });
    gnTable = nCompte;
    state.counters["ms"] = gdTable * 1000;
    state.counters["hauts"] = static_cast<double>(nCompte);
}

void BM_BouclePlaneMemesCles(benchmark::State& state) {
    const auto& tab = tabLignes();
    int64_t nCompte = 0;
    const double d = dMesure(state, [&] {
        nCompte = 0;
        for (size_t l = 0; l < tab.size(); ++l)
            for (int n = 0; n < kNIVEAUX; ++n) {
                bool b = l == 0;
                for (int k = 0; k <= n && !b; ++k) b = tab[l - 1][static_cast<size_t>(k)] != tab[l][static_cast<size_t>(k)];
                nCompte += b ? 1 : 0;
            }
        benchmark::DoNotOptimize(nCompte);
    });
    state.counters["ms"] = d * 1000;
    state.counters["hauts"] = static_cast<double>(nCompte);
    if (gnTable >= 0 && gnTable != nCompte) {
        state.SkipWithError("the table's breaks differ from the loop's");
        return;
    }
    if (gdTable > 0) state.counters["ratio"] = gdTable / d;
}

}  // namespace

BENCHMARK(BM_TableRupturesTroisNiveaux)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BouclePlaneMemesCles)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv) {
    // The value operators (the equality of two values that are not both
    // texts) are the virtual machine's, as a module receives them.
    kvbancchamps::LieRoutinesValeursVM();
    return kvbancchamps::MainBancChamps(argc, argv, nullptr);
}
