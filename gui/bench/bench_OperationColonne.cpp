// The table's automatic totals (gui/table): the sum, count, average,
// minimum and maximum of one numeric column (8-byte reals) over 100,000
// rows, computed by the table's totals as a totals row is read after a
// change, against one std::accumulate pass per kind over a std::vector of
// the same doubles. The second row carries "ratio", the totals' time over
// the five passes' (above 1: the totals are slower). Filling is not timed.
#include <benchmark/benchmark.h>

#include <dlfcn.h>

#include <algorithm>
#include <limits>
#include <numeric>
#include <random>
#include <vector>

#include "base/component/KLLComposante.h"
#include "base/values/Any.h"
#include "gui/bench/ChampsBanc.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/table/AllOperationColonne.h"
#include "gui/table/ChampTable.h"
#include "gui/tablelogic/ColonneDeTable.h"

namespace {

constexpr int kLIGNES = 100000;
double gdTotaux = 0;

using kvbancchamps::dMesure;

const std::vector<double>& tabValeurs() {
    static const std::vector<double> tab = [] {
        std::mt19937 clAlea(11);
        std::uniform_real_distribution<double> clLoi(-1000.0, 1000.0);
        std::vector<double> t(kLIGNES);
        for (double& d : t) d = clLoi(clAlea);
        return t;
    }();
    return tab;
}

struct Lache {
    void operator()(CChampTable* p) const { static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(p))->nRelease(); }
};

void BM_TotauxTable(benchmark::State& state) {
    CComposanteOBJ::s_pclGetApplicationQT();
    std::unique_ptr<CChampTable, Lache> p(new CChampTable());
    p->hResInit();
    p->SetSaisieAuto(false);
    CColonneDeTable* pcl = p->ColonneAjoute(L"V", CColonneDeTable::TYPE_SAISIE);
    if (auto* pclSaisie = dynamic_cast<CSaisie*>(pcl->pclGetChamp())) {
        pclSaisie->SetTypeSaisieDirect(TYPESAISIE_NUMERIQUE);
        pclSaisie->vSetklType(ANYTYPE_KLR8);
    }
    for (int k = 0; k <= 4; ++k) pcl->SetOperationAutomatique(k, true);
    p->SetOperationAutomatique(true);
    for (double d : tabValeurs()) {
        CAny cl;
        cl.__SetType(ANYTYPE_KLR8);
        cl.SetValue(&d);
        p->TableAjoute(&cl, 0x82);
    }
    p->UpdateListeOccurrence(0);
    gdTotaux = dMesure(state, [&] {
        // The rows changed: the next totals row read computes all five.
        p->clGetTotaux().InvalideCalcul();
        double dSomme = 0;
        for (int k = 0; k <= 4; ++k) {
            const CAny* pclTotal = p->pclGetCellValueConst(0, CChampTable::snGetNumLigneFromETypeOperation(k), true);
            CAny clReel = *pclTotal;
            double d = 0;
            clReel.__nCastTo(ANYTYPE_KLR8, nullptr, 0);
            clReel.nGetREAL(&d);
            dSomme += d;
        }
        benchmark::DoNotOptimize(dSomme);
    });
}

void BM_StdAccumulate5Passes(benchmark::State& state) {
    const std::vector<double>& tab = tabValeurs();
    const double d = dMesure(state, [&] {
        const double dSomme = std::accumulate(tab.begin(), tab.end(), 0.0);
        const int nCompte = std::accumulate(tab.begin(), tab.end(), 0, [](int n, double) { return n + 1; });
        const double dMoyenne = std::accumulate(tab.begin(), tab.end(), 0.0) / nCompte;
        const double dMin = std::accumulate(tab.begin(), tab.end(), std::numeric_limits<double>::infinity(),
                                            [](double a, double b) { return std::min(a, b); });
        const double dMax = std::accumulate(tab.begin(), tab.end(), -std::numeric_limits<double>::infinity(),
                                            [](double a, double b) { return std::max(a, b); });
        benchmark::DoNotOptimize(dSomme + nCompte + dMoyenne + dMin + dMax);
    });
    if (gdTotaux > 0) state.counters["ratio"] = gdTotaux / d;
}

}  // namespace

BENCHMARK(BM_TotauxTable)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_StdAccumulate5Passes)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv) {
    // The additions and comparisons are the virtual machine's operator
    // routines, as a module receives them.
    if (void* h = dlopen("kv250vm64.so", RTLD_NOW | RTLD_NOLOAD)) {
        KLL_bInitKLConvFromVM(h, 2, 2);
        KLL_bInitKLCalcFromVM(h, 2, 2);
        dlclose(h);
    }
    return kvbancchamps::MainBancChamps(argc, argv, nullptr);
}
