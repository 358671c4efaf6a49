// Searching in a table (gui/table): 10,000 searches for equal texts on one
// column of a table of 10,000 rows, against QAbstractItemModel::match on a
// QStandardItemModel of the same texts (Qt::MatchFixedString: equal, case
// ignored, the first hit). The table searches as the language's table
// search does by default (equal, search cache allowed: the cache is built by
// the second search); a second run searches without the cache (the linear
// search, as match does). One searched text in ten is in no row; the same
// sequence on every side. The "ratio" counters are the table's time over
// the model's (above 1: the table is slower). Filling is not timed.
#include <benchmark/benchmark.h>

#include <QtGui/QStandardItemModel>
#include <random>
#include <string>
#include <vector>

#include "base/values/Any.h"
#include "gui/bench/ChampsBanc.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/table/ChampTable.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {

constexpr int kLIGNES = 10000;
constexpr int kRECHERCHES = 10000;
double gdCache = 0, gdLineaire = 0;

using kvbancchamps::dMesure;

std::wstring sTexte(int n) { return L"Client " + std::to_wstring(n); }

// The searched texts: a row's text in another case, or (one in ten) a text
// of no row.
const std::vector<std::wstring>& tabCherches() {
    static const std::vector<std::wstring> tab = [] {
        std::mt19937 clAlea(11);
        std::uniform_int_distribution<int> clLigne(0, kLIGNES - 1), clDix(0, 9);
        std::vector<std::wstring> t;
        t.reserve(kRECHERCHES);
        for (int i = 0; i < kRECHERCHES; ++i) {
            const int n = clLigne(clAlea);
            t.push_back(clDix(clAlea) == 0 ? L"absent " + std::to_wstring(n) : L"CLIENT " + std::to_wstring(n));
        }
        return t;
    }();
    return tab;
}

struct Lache {
    void operator()(CChampTable* p) const { static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(p))->nRelease(); }
};

void Recherches(benchmark::State& state, unsigned nFlags, double* pdTemps) {
    CComposanteOBJ::s_pclGetApplicationQT();
    std::unique_ptr<CChampTable, Lache> p(new CChampTable());
    p->hResInit();
    p->SetSaisieAuto(false);
    p->ColonneAjoute(L"NOM", 2);
    for (int l = 0; l < kLIGNES; ++l) p->xnTableAjoute_55(sTexte(l).c_str(), 0x82);
    p->UpdateListeOccurrence(0);
    std::vector<CAny> tabValeurs(tabCherches().size());
    for (size_t i = 0; i < tabValeurs.size(); ++i) SetCAnyTexte(&tabValeurs[i], tabCherches()[i].c_str());
    *pdTemps = dMesure(state, [&] {
        int64_t nSomme = 0;
        for (const CAny& cl : tabValeurs) nSomme += p->vnRechercheLigne(cl, 0, nFlags, 0);
        benchmark::DoNotOptimize(nSomme);
    });
}

// Equal, the cache allowed (the language's default search).
void BM_TableRechercheAvecCache(benchmark::State& state) { Recherches(state, 0x2001, &gdCache); }
// Equal, linear.
void BM_TableRechercheLineaire(benchmark::State& state) { Recherches(state, 0x1, &gdLineaire); }

void BM_QAbstractItemModelMatch(benchmark::State& state) {
    QStandardItemModel clModele(kLIGNES, 1);
    for (int l = 0; l < kLIGNES; ++l) clModele.setItem(l, 0, new QStandardItem(QString::fromStdWString(sTexte(l))));
    std::vector<QVariant> tabValeurs;
    for (const std::wstring& s : tabCherches()) tabValeurs.emplace_back(QString::fromStdWString(s));
    const QModelIndex clDebut = clModele.index(0, 0);
    const double d = dMesure(state, [&] {
        int64_t nSomme = 0;
        for (const QVariant& v : tabValeurs) {
            const QModelIndexList tab = clModele.match(clDebut, Qt::DisplayRole, v, 1, Qt::MatchFixedString);
            nSomme += tab.isEmpty() ? -1 : tab.first().row();
        }
        benchmark::DoNotOptimize(nSomme);
    });
    if (gdCache > 0) state.counters["ratio_cache"] = gdCache / d;
    if (gdLineaire > 0) state.counters["ratio_lineaire"] = gdLineaire / d;
}

}  // namespace

BENCHMARK(BM_TableRechercheAvecCache)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TableRechercheLineaire)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_QAbstractItemModelMatch)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) { return kvbancchamps::MainBancChamps(argc, argv, nullptr); }
