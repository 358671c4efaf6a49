// The table's automatic totals (gui/table): the sum, count, average,
// minimum and maximum of one numeric column (8-byte reals) over 100,000
// rows, computed by the table's totals as a totals row is read after a
// change, against one std::accumulate pass per kind over a std::vector of
// the same doubles. The second row carries "ratio", the totals' time over
// the five passes' (above 1: the totals are slower). Filling is not timed.
// The full totals of five columns (a currency, a real, an integer, a check
// box and a text column: the five kinds on the numeric ones, the count on
// the others) over 100,000 rows are timed against one plain loop over the
// same values (the amounts as integer ten-thousandths); "ratio" again.
#include <benchmark/benchmark.h>

#include <dlfcn.h>

#include <algorithm>
#include <climits>
#include <cwchar>
#include <limits>
#include <numeric>
#include <random>
#include <string>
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
// Time of the table's totals, set by BM_TotauxTable and divided by BM_StdAccumulate5Passes. It
// stays 0 when the table's row has not run, for instance when a filter leaves it out, and the
// ratio is then not written.
double gdTotaux = 0;

using kvbancchamps::dMesure;

// The values are drawn once, on the first call, from a fixed seed, so the table and the passes
// work on the same doubles and a new run draws them again. Both callers make that first call
// before their timed part.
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

// Lets unique_ptr give the table up through nRelease in place of its default delete. The two casts
// name the path to the CObjet base, by way of CObjetAPCodeOBJ.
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
    // All five kinds are switched on for the column, then the automatic totals for the table
    // itself; the timed part reads one totals cell per kind.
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
            // The cast to a real is done on a copy, because pclTotal points to a const value that
            // belongs to the table.
            CAny clReel = *pclTotal;
            double d = 0;
            clReel.__nCastTo(ANYTYPE_KLR8, nullptr, 0);
            clReel.nGetREAL(&d);
            dSomme += d;
        }
        benchmark::DoNotOptimize(dSomme);
    });
}

// The average makes its own pass for the sum and divides it by the count already found, which
// gives five passes in all. The count is kLIGNES, so the division never meets zero.
void BM_StdAccumulate5Passes(benchmark::State& state) {
    const std::vector<double>& tab = tabValeurs();
    const double d = dMesure(state, [&] {
        const double dSomme = std::accumulate(tab.begin(), tab.end(), 0.0);
        const int nCompte = std::accumulate(tab.begin(), tab.end(), 0, [](int n, double) { return n + 1; });
        const double dMoyenne = std::accumulate(tab.begin(), tab.end(), 0.0) / nCompte;
        // Starting from plus infinity (minus infinity for the maximum), the first value read
        // replaces the start value.
        const double dMin = std::accumulate(tab.begin(), tab.end(), std::numeric_limits<double>::infinity(),
                                            [](double a, double b) { return std::min(a, b); });
        const double dMax = std::accumulate(tab.begin(), tab.end(), -std::numeric_limits<double>::infinity(),
                                            [](double a, double b) { return std::max(a, b); });
        // All five results go into the value kept, so that no pass can be dropped as unused.
        benchmark::DoNotOptimize(dSomme + nCompte + dMoyenne + dMin + dMax);
    });
    if (gdTotaux > 0) state.counters["ratio"] = gdTotaux / d;
}

// One row of the five-column table, its fields in column order. An amount of 12.3456 is held as
// the integer 123456, which keeps the plain loop's sums exact.
struct STLigneCinq {
    long long nMontant;  // ten-thousandths
    double dReel;
    int nEntier;
    bool bCoche;
    bool bTexte;
};
double gdCinq = 0;

const std::vector<STLigneCinq>& tabCinq() {
    static const std::vector<STLigneCinq> tab = [] {
        std::mt19937 clAlea(17);
        std::uniform_int_distribution<long long> clMontant(-9999999, 9999999);
        std::uniform_real_distribution<double> clReel(-1000.0, 1000.0);
        std::uniform_int_distribution<int> clEntier(-5000, 5000);
        std::vector<STLigneCinq> t(kLIGNES);
        // A braced list is evaluated from left to right, so the draws follow the field order and
        // the fixed seed gives the same rows again. The text is non-empty in about two rows out of
        // three.
        for (STLigneCinq& l : t)
            l = {clMontant(clAlea), clReel(clAlea), clEntier(clAlea), (clAlea() & 1) != 0, (clAlea() % 3) != 0};
        return t;
    }();
    return tab;
}

void BM_TotauxCinqColonnes(benchmark::State& state) {
    CComposanteOBJ::s_pclGetApplicationQT();
    std::unique_ptr<CChampTable, Lache> p(new CChampTable());
    p->hResInit();
    p->SetSaisieAuto(false);
    // The types follow the first three fields of STLigneCinq: amount, real, integer. The order
    // must match the text built for each row below.
    const int anType[3] = {ANYTYPE_KLCY, ANYTYPE_KLR8, ANYTYPE_KLI4};
    for (int i = 0; i < 3; ++i) {
        CColonneDeTable* pcl = p->ColonneAjoute((L"N" + std::to_wstring(i)).c_str(), CColonneDeTable::TYPE_SAISIE);
        if (auto* pclSaisie = dynamic_cast<CSaisie*>(pcl->pclGetChamp())) {
            pclSaisie->SetTypeSaisieDirect(TYPESAISIE_NUMERIQUE);
            pclSaisie->vSetklType(anType[i]);
        }
        for (int k = 0; k <= 4; ++k) pcl->SetOperationAutomatique(k, true);
    }
    // Kind 1 is the count, the one total asked of the check box and text columns.
    p->ColonneAjoute(L"Case", CColonneDeTable::TYPE_INTERRUPTEUR)->SetOperationAutomatique(1, true);
    p->ColonneAjoute(L"Texte", CColonneDeTable::TYPE_SAISIE)->SetOperationAutomatique(1, true);
    p->SetOperationAutomatique(true);
    for (const STLigneCinq& l : tabCinq()) {
        const long long nAbs = l.nMontant < 0 ? -l.nMontant : l.nMontant;
        wchar_t sz[160];
        // The sign is written apart because the integer division would lose it on small amounts:
        // -5 gives nAbs 5, then 0 and 5, written "-0.0005". The %04 keeps the leading zeros of the
        // decimals. 17 significant digits are enough to read the same double back.
        std::swprintf(sz, 160, L"%ls%lld.%04lld\t%.17g\t%d\t%d\t%ls", l.nMontant < 0 ? L"-" : L"", nAbs / 10000,
                      nAbs % 10000, l.dReel, l.nEntier, l.bCoche ? 1 : 0, l.bTexte ? L"x" : L"");
        p->xnTableAjoute_55(sz, 0x82);
    }
    p->UpdateListeOccurrence(0);
    gdCinq = dMesure(state, [&] {
        p->clGetTotaux().InvalideCalcul();
        double dSomme = 0;
        for (int nCol = 0; nCol < 5; ++nCol)
            for (int k = 0; k <= 4; ++k) {
                const CAny* pclTotal = p->pclGetCellValueConst(nCol, CChampTable::snGetNumLigneFromETypeOperation(k), true);
                // The loop asks for 25 cells, but only 17 totals are switched on: five for each of
                // three columns and one for each of the other two. A null or empty cell adds
                // nothing.
                if (!pclTotal || pclTotal->nGetTypeCode() == ANYTYPE_VIDE) continue;
                CAny clReel = *pclTotal;
                double d = 0;
                clReel.__nCastTo(ANYTYPE_KLR8, nullptr, 0);
                clReel.nGetREAL(&d);
                dSomme += d;
            }
        benchmark::DoNotOptimize(dSomme);
    });
}

void BM_BouclePlainCinqColonnes(benchmark::State& state) {
    const std::vector<STLigneCinq>& tab = tabCinq();
    const double d = dMesure(state, [&] {
        // The sum cannot overflow: 100,000 rows of at most 9,999,999 stay below 10^12.
        long long nSommeM = 0, nMinM = LLONG_MAX, nMaxM = LLONG_MIN;
        // dMaxR can use dMinR because declarators are initialised in order.
        double dSommeR = 0, dMinR = std::numeric_limits<double>::infinity(), dMaxR = -dMinR;
        long long nSommeE = 0;
        int nMinE = INT_MAX, nMaxE = INT_MIN, nCoches = 0, nTextes = 0, nLignes = 0;
        for (const STLigneCinq& l : tab) {
            ++nLignes;
            nSommeM += l.nMontant, nMinM = std::min(nMinM, l.nMontant), nMaxM = std::max(nMaxM, l.nMontant);
            dSommeR += l.dReel, dMinR = std::min(dMinR, l.dReel), dMaxR = std::max(dMaxR, l.dReel);
            nSommeE += l.nEntier, nMinE = std::min(nMinE, l.nEntier), nMaxE = std::max(nMaxE, l.nEntier);
            // A bool adds 0 or 1, so these count the ticked boxes and the non-empty texts.
            nCoches += l.bCoche, nTextes += l.bTexte;
        }
        // Amounts return to units only here, after the exact integer sum. The casts come before
        // the divisions, which would otherwise drop the fraction.
        const double dMoyennes = static_cast<double>(nSommeM) / 10000.0 / nLignes + dSommeR / nLignes +
                                 static_cast<double>(nSommeE) / nLignes;
        benchmark::DoNotOptimize(dMoyennes + nMinM + nMaxM + dMinR + dMaxR + nMinE + nMaxE + nCoches + nTextes);
    });
    if (gdCinq > 0) state.counters["ratio"] = gdCinq / d;
}

}  // namespace

// The order of registration matters: each table row must run before its yardstick, which reads the
// time it left.
BENCHMARK(BM_TotauxTable)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_StdAccumulate5Passes)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_TotauxCinqColonnes)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BouclePlainCinqColonnes)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv) {
    // The additions and comparisons are the virtual machine's operator
    // routines, as a module receives them.
    kvbancchamps::LieRoutinesValeursVM();
    return kvbancchamps::MainBancChamps(argc, argv, nullptr);
}
