// The table's user filter (gui/table): a "contains" filter set then removed
// on 100,000 rows of one text column, against
// QSortFilterProxyModel::setFilterFixedString then an empty filter over a
// QStandardItemModel of the same texts (case-insensitive, as the table's
// filter folds case). Each iteration is one set and one removal; the table
// refills its rows from the saved rows each time. The row "ratio" gives
// the table's time over the proxy's (above 1: the table is slower).
#include <benchmark/benchmark.h>

#include <QtCore/QSortFilterProxyModel>
#include <QtGui/QStandardItemModel>
#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "base/values/Any.h"
#include "gui/bench/ChampsBanc.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/table/ChampTable.h"
#include "gui/table/FiltreTable.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {

constexpr int kLIGNES = 100000;
constexpr int kTEXTES = 5000;
double gdTable = 0;
int64_t gnPassentTable = -1;

const std::vector<std::wstring>& tabTextes() {
    static const std::vector<std::wstring> tab = [] {
        std::mt19937 clAlea(7);
        std::uniform_int_distribution<int> clTexte(0, kTEXTES - 1);
        std::vector<std::wstring> t(kLIGNES);
        for (auto& s : t) s = L"client " + std::to_wstring(clTexte(clAlea));
        return t;
    }();
    return tab;
}

// The filtered text: "12" is in about one text in ten.
constexpr const wchar_t* kCHERCHE = L"12";

struct Lache {
    void operator()(CChampTable* p) const { static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(p))->nRelease(); }
};

void BM_TableFiltreContient(benchmark::State& state) {
    CComposanteOBJ::s_pclGetApplicationQT();
    std::unique_ptr<CChampTable, Lache> p(new CChampTable());
    p->hResInit();
    p->SetSaisieAuto(false);
    p->ColonneAjoute(L"TEXTE", 2);
    for (const std::wstring& s : tabTextes()) p->xnTableAjoute_55(s.c_str(), 0x82);
    p->UpdateListeOccurrence(0);
    CAny clValeur;
    SetCAnyTexte(&clValeur, kCHERCHE);
    double dTotal = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        p->ActiveFiltreUtilisateur(0, CFiltreTable::FILTRE_CONTIENT, clValeur);
        gnPassentTable = p->nGetNbElement();
        p->DesactiveFiltreUtilisateur(0);
        dTotal += kvbancchamps::dSecondes(t0);
    }
    gdTable = dTotal / double(state.iterations());
    state.counters["ms"] = gdTable * 1000;
    state.counters["lignes"] = static_cast<double>(gnPassentTable);
    if (p->nGetNbElement() != kLIGNES) state.SkipWithError("the rows did not all come back");
}

void BM_QSortFilterProxyModelFiltre(benchmark::State& state) {
    const auto& tab = tabTextes();
    QStandardItemModel clModele(kLIGNES, 1);
    for (int i = 0; i < kLIGNES; ++i)
        clModele.setItem(i, 0, new QStandardItem(QString::fromStdWString(tab[static_cast<size_t>(i)])));
    QSortFilterProxyModel clProxy;
    clProxy.setSourceModel(&clModele);
    clProxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
    const QString sCherche = QString::fromWCharArray(kCHERCHE);
    double dTotal = 0;
    int nPassent = -1;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        clProxy.setFilterFixedString(sCherche);
        nPassent = clProxy.rowCount();
        clProxy.setFilterFixedString(QString());
        benchmark::DoNotOptimize(clProxy.rowCount());
        dTotal += kvbancchamps::dSecondes(t0);
    }
    const double d = dTotal / double(state.iterations());
    state.counters["ms"] = d * 1000;
    state.counters["lignes"] = nPassent;
    if (gnPassentTable >= 0 && gnPassentTable != nPassent) state.SkipWithError("the two filters keep different rows");
    if (gdTable > 0) state.counters["ratio"] = gdTable / d;
}

}  // namespace

BENCHMARK(BM_TableFiltreContient)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_QSortFilterProxyModelFiltre)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv) {
    kvbancchamps::LieRoutinesValeursVM();
    return kvbancchamps::MainBancChamps(argc, argv, nullptr);
}
