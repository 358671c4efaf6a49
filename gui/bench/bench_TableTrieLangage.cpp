// The language's TableTrie (gui/fonctions): 10,000 and 100,000 rows of five
// text columns
// sorted on the first through the module object (the designation parsed,
// the sort kept for a later TableTrie(table)), against std::stable_sort of
// the same rows (five strings each) on the same first string (one text
// among 2,000, so that keys repeat). Each run starts from the same shuffled
// order (put back untimed: the table sorted on its fifth column of row tags,
// the vector copied). The rows "ratio" give TableTrie's time over
// std::stable_sort's and over std::sort's of the same rows (above 1: the
// table is slower); "tri_ms" is the sort alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cwchar>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "base/values/Any.h"
#include "gui/bench/ChampsBanc.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/table/ChampTable.h"

namespace {

constexpr int kLIGNES_MAX = 100000;
constexpr int kCOLONNES = 5;
constexpr int kTEXTES = 2000;
// TableTrie's time by number of rows.
std::map<int64_t, double> gmTable;

using Ligne = std::array<std::wstring, kCOLONNES>;

// The rows in their shuffled order; the fifth column is the row's tag,
// zero-padded so that its text order is the original order. The first n
// rows are the benchmark's of n rows.
const std::vector<Ligne>& tabLignesMax() {
    static const std::vector<Ligne> tab = [] {
        std::mt19937 clAlea(11);
        std::uniform_int_distribution<int> clTexte(0, kTEXTES - 1), clAutre(0, 999999);
        std::vector<Ligne> t(kLIGNES_MAX);
        for (int i = 0; i < kLIGNES_MAX; ++i) {
            wchar_t sz[16];
            std::swprintf(sz, 16, L"%06d", i);
            t[static_cast<size_t>(i)] = {L"client " + std::to_wstring(clTexte(clAlea)),
                                         L"ville " + std::to_wstring(clAutre(clAlea)),
                                         L"rue " + std::to_wstring(clAutre(clAlea)),
                                         L"code " + std::to_wstring(clAutre(clAlea)), sz};
        }
        return t;
    }();
    return tab;
}

std::vector<Ligne> tabLignes(int64_t n) {
    const auto& t = tabLignesMax();
    return std::vector<Ligne>(t.begin(), t.begin() + n);
}

bool bAvant(const Ligne& a, const Ligne& b) { return a[0].compare(b[0]) < 0; }

struct Lache {
    void operator()(CChampTable* p) const { static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(p))->nRelease(); }
};

void BM_TableTrieLangage(benchmark::State& state) {
    const int kLIGNES = static_cast<int>(state.range(0));
    CComposanteOBJ::s_pclGetApplicationQT();
    CComposanteOBJ clModule;
    std::unique_ptr<CChampTable, Lache> p(new CChampTable());
    p->hResInit();
    p->SetName(L"TABLE");
    p->SetSaisieAuto(false);
    p->SetModeCompat55(true);
    for (const wchar_t* psz : {L"C0", L"C1", L"C2", L"C3", L"ORDRE"}) p->ColonneAjoute(psz, 2);
    const std::vector<Ligne> tab = tabLignes(kLIGNES);
    for (const Ligne& l : tab) p->xnTableAjoute_55((l[0] + L'\t' + l[1] + L'\t' + l[2] + L'\t' + l[3] + L'\t' + l[4]).c_str(), 0x82);
    p->UpdateListeOccurrence(0);
    const int32_t nColOrdre = 4, nSensOrdre = 1;
    const double dTable = kvbancchamps::dMesureApres(
        state, [&] { p->vTableTri(&nColOrdre, &nSensOrdre, 1, 0, -1); }, [&] { clModule.TableTrie(p.get(), L"C0"); });
    gmTable[state.range(0)] = dTable;
    state.counters["tri_ms"] = dTable * 1000;
    // The result checked against the vector's order on the sort key (the
    // table keeps no promise on the order of rows with equal keys), every
    // row; the other cells of a row stay with it (its tag names its row).
    std::vector<Ligne> tabAttendu = tab;
    std::stable_sort(tabAttendu.begin(), tabAttendu.end(), bAvant);
    auto sCellule = [&](int c, int i) {
        const CAny* pcl = p->pclGetCellValueConst(c, i, true);
        const wchar_t* psz = nullptr;
        if (pcl) pcl->nGetPCWSTR(&psz);
        return std::wstring(psz ? psz : L"?");
    };
    for (int i = 0; i < kLIGNES; ++i) {
        const Ligne& lOrigine = tab[static_cast<size_t>(std::stoi(sCellule(4, i)))];
        bool bOk = sCellule(0, i) == tabAttendu[static_cast<size_t>(i)][0];
        for (int c = 0; c < kCOLONNES && bOk; ++c) bOk = sCellule(c, i) == lOrigine[static_cast<size_t>(c)];
        if (!bOk) {
            state.SkipWithError("the table's order differs");
            return;
        }
    }
}

// The same rows sorted by the standard library, stable or not.
template <bool bStable>
void BM_StdSort(benchmark::State& state) {
    const std::vector<Ligne> tab = tabLignes(state.range(0));
    std::vector<Ligne> t;
    const double d = kvbancchamps::dMesureApres(
        state, [&] { t = tab; },
        [&] {
            if constexpr (bStable) std::stable_sort(t.begin(), t.end(), bAvant);
            else std::sort(t.begin(), t.end(), bAvant);
        });
    benchmark::DoNotOptimize(t.data());
    state.counters["tri_ms"] = d * 1000;
    if (gmTable[state.range(0)] > 0) state.counters["ratio"] = gmTable[state.range(0)] / d;
}
void BM_StdStableSort(benchmark::State& state) { BM_StdSort<true>(state); }
void BM_StdSortNonStable(benchmark::State& state) { BM_StdSort<false>(state); }

}  // namespace

BENCHMARK(BM_TableTrieLangage)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_StdStableSort)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_StdSortNonStable)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char** argv) {
    // The value operators and conversions are the virtual machine's, as a
    // module receives them.
    kvbancchamps::LieRoutinesValeursVM();
    return kvbancchamps::MainBancChamps(argc, argv, nullptr);
}
