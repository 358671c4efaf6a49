// The list box's model (gui/listes), each row against the same work done
// with the standard or Qt tools; the second row of each pair carries
// "ratio", the module's time over the other's (above 1: the module is
// slower):
// - 10,000 lines added one by one (ListeAjoute) against QListWidget::addItem;
// - 100,000 random lines sorted (ListeTrieEx through the shared quicksort)
//   against std::sort of the same texts with the same comparison;
// - 10,000 exact searches in a sorted list of 10,000 lines (the binary
//   search) against std::lower_bound with the same comparison.
#include <benchmark/benchmark.h>

#include <QtWidgets/QListWidget>
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "base/text/STRLocale.h"
#include "gui/bench/ChampsBanc.h"
#include "gui/listes/ChampListe.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {

constexpr int kAJOUTS = 10000;
constexpr int kTRI = 100000;
constexpr int kRECHERCHES = 10000;
double gdAjout = 0, gdTri = 0, gdRecherche = 0;

using kvbancchamps::dMesure;

std::vector<std::wstring> tabAleatoire(int n, unsigned nGraine) {
    std::mt19937 clAlea(nGraine);
    std::uniform_int_distribution<int> clLettre(0, 25), clLongueur(4, 14);
    std::vector<std::wstring> tab(static_cast<size_t>(n));
    for (std::wstring& s : tab) {
        s.resize(static_cast<size_t>(clLongueur(clAlea)));
        for (wchar_t& c : s) c = static_cast<wchar_t>(L'a' + clLettre(clAlea));
    }
    return tab;
}

// The list's comparison without a sort option.
int nCompare(const wchar_t* a, const wchar_t* b) {
    const int n = STR_nCompareW(a, b, 3);
    return n == -2 ? std::wcscmp(a, b) : n;
}

struct Lache {
    void operator()(CChampListe* p) const { static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(p))->nRelease(); }
};
using PListe = std::unique_ptr<CChampListe, Lache>;

PListe pListe() {
    PListe p(new CChampListe());
    p->hResInit();
    return p;
}

const std::vector<std::wstring>& tabLignesAjout() {
    static const std::vector<std::wstring> tab = tabAleatoire(kAJOUTS, 1);
    return tab;
}

void BM_ListeAjoute(benchmark::State& state) {
    const auto& tab = tabLignesAjout();
    gdAjout = dMesure(state, [&] {
        PListe p = pListe();
        for (const std::wstring& s : tab) p->ListeAjoute(s.c_str());
        benchmark::DoNotOptimize(p->nListeOccurrence());
    });
}

void BM_QListWidgetAddItem(benchmark::State& state) {
    const auto& tab = tabLignesAjout();
    const double d = dMesure(state, [&] {
        QListWidget clListe;
        for (const std::wstring& s : tab) clListe.addItem(QString::fromWCharArray(s.c_str()));
        benchmark::DoNotOptimize(clListe.count());
    });
    if (gdAjout > 0) state.counters["ratio"] = gdAjout / d;
}

const std::vector<std::wstring>& tabLignesTri() {
    static const std::vector<std::wstring> tab = tabAleatoire(kTRI, 2);
    return tab;
}

void BM_ListeTrieEx(benchmark::State& state) {
    const auto& tab = tabLignesTri();
    PListe p = pListe();
    double dTotal = 0;
    for (auto _ : state) {
        state.PauseTiming();
        p->ListeSupprimeTout();
        for (const std::wstring& s : tab) p->xnListeAjoute(s.c_str(), 0x2);
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        p->ListeTrieEx(1, -1);
        dTotal += kvbancchamps::dSecondes(t0);
    }
    gdTri = dTotal / double(state.iterations());
}

void BM_StdSort(benchmark::State& state) {
    const auto& tab = tabLignesTri();
    double dTotal = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<std::wstring> tabCopie = tab;
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        std::sort(tabCopie.begin(), tabCopie.end(),
                  [](const std::wstring& a, const std::wstring& b) { return nCompare(a.c_str(), b.c_str()) < 0; });
        dTotal += kvbancchamps::dSecondes(t0);
        benchmark::DoNotOptimize(tabCopie.data());
    }
    if (gdTri > 0) state.counters["ratio"] = gdTri / (dTotal / double(state.iterations()));
}

// A sorted list of kRECHERCHES lines and the texts sought (every line once).
struct STRecherche {
    std::vector<std::wstring> tabTriees, tabCherchees;
};

const STRecherche& stRecherche() {
    static const STRecherche st = [] {
        STRecherche s;
        s.tabCherchees = tabAleatoire(kRECHERCHES, 3);
        s.tabTriees = s.tabCherchees;
        std::sort(s.tabTriees.begin(), s.tabTriees.end(), [](const std::wstring& a, const std::wstring& b) {
            return STR_nCompareW(a.c_str(), b.c_str(), 0x10010003) < 0;
        });
        return s;
    }();
    return st;
}

void BM_ListeChercheTriee(benchmark::State& state) {
    const STRecherche& st = stRecherche();
    PListe p = pListe();
    CAny v;
    SetCAnyBooleen(&v, true);
    p->xSet_PropTriee(v, nullptr);
    p->SetActivegLien(false);
    for (const std::wstring& s : st.tabTriees) p->xnListeAjoute(s.c_str(), 0x2);
    gdRecherche = dMesure(state, [&] {
        long nSomme = 0;
        for (const std::wstring& s : st.tabCherchees) nSomme += p->nListeCherche(s.c_str(), 1, 0);
        benchmark::DoNotOptimize(nSomme);
    });
}

void BM_StdLowerBound(benchmark::State& state) {
    const STRecherche& st = stRecherche();
    const double d = dMesure(state, [&] {
        long nSomme = 0;
        for (const std::wstring& s : st.tabCherchees) {
            const auto it = std::lower_bound(
                st.tabTriees.begin(), st.tabTriees.end(), s, [](const std::wstring& a, const std::wstring& b) {
                    return STR_nCompareW(a.c_str(), b.c_str(), 0x10010003) < 0;
                });
            nSomme += static_cast<long>(it - st.tabTriees.begin());
        }
        benchmark::DoNotOptimize(nSomme);
    });
    if (gdRecherche > 0) state.counters["ratio"] = gdRecherche / d;
}

}  // namespace

BENCHMARK(BM_ListeAjoute)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QListWidgetAddItem)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListeTrieEx)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StdSort)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListeChercheTriee)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StdLowerBound)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return kvbancchamps::MainBancChamps(argc, argv, nullptr); }
