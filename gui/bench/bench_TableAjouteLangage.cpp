// The language's TableAjoute through the module object (the table check,
// the text cut at tabs into one value per column, the row appended with
// display) for 10,000 and 100,000 rows of five columns added one by one,
// against QStandardItemModel::appendRow of five items with the same texts
// and a QTableWidget filled row by row with the same texts. Qt's rows carry
// "ratio", the module's time over Qt's (above 1: the module is slower).
#include <benchmark/benchmark.h>

#include <QtCore/QList>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QTableWidget>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "gui/bench/ChampsBanc.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/table/ChampTable.h"

namespace {

constexpr int kLIGNES_MAX = 100000;
constexpr int kCOLONNES = 5;
// TableAjoute's time by number of rows.
std::map<int64_t, double> gmAjoute;

using kvbancchamps::dMesure;

// Each row: five random words; as the language's text (tabs between the
// cells) and as the cells themselves.
struct Donnees {
    std::vector<std::wstring> tabTextes;
    std::vector<std::vector<QString>> tabCellules;
};

const Donnees& stDonnees() {
    static const Donnees st = [] {
        std::mt19937 clAlea(11);
        std::uniform_int_distribution<int> clLettre(0, 25), clLongueur(3, 12);
        Donnees d;
        d.tabTextes.resize(kLIGNES_MAX);
        d.tabCellules.resize(kLIGNES_MAX);
        for (int i = 0; i < kLIGNES_MAX; ++i) {
            for (int c = 0; c < kCOLONNES; ++c) {
                std::wstring s(static_cast<size_t>(clLongueur(clAlea)), L'a');
                for (wchar_t& ch : s) ch = static_cast<wchar_t>(L'a' + clLettre(clAlea));
                if (c) d.tabTextes[i] += L'\t';
                d.tabTextes[i] += s;
                d.tabCellules[i].push_back(QString::fromStdWString(s));
            }
        }
        return d;
    }();
    return st;
}

struct Lache {
    void operator()(CChampTable* p) const { static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(p))->nRelease(); }
};

void BM_TableAjouteLangage(benchmark::State& state) {
    const Donnees& d = stDonnees();
    const size_t n = static_cast<size_t>(state.range(0));
    CComposanteOBJ clModule;
    gmAjoute[state.range(0)] = dMesure(state, [&] {
        std::unique_ptr<CChampTable, Lache> p(new CChampTable());
        p->hResInit();
        p->SetSaisieAuto(false);
        for (int c = 0; c < kCOLONNES; ++c) p->ColonneAjoute((L"C" + std::to_wstring(c)).c_str(), 2);
        for (size_t i = 0; i < n; ++i) clModule.TableAjoute(p.get(), d.tabTextes[i].c_str());
        benchmark::DoNotOptimize(p->nListeOccurrence());
    });
}

void BM_QStandardItemModelAppendRow(benchmark::State& state) {
    const Donnees& d = stDonnees();
    const size_t n = static_cast<size_t>(state.range(0));
    const double dQt = dMesure(state, [&] {
        QStandardItemModel clModele(0, kCOLONNES);
        for (size_t i = 0; i < n; ++i) {
            const std::vector<QString>& tab = d.tabCellules[i];
            QList<QStandardItem*> l;
            l.reserve(kCOLONNES);
            for (const QString& s : tab) l.append(new QStandardItem(s));
            clModele.appendRow(l);
        }
        benchmark::DoNotOptimize(clModele.rowCount());
    });
    if (gmAjoute[state.range(0)] > 0) state.counters["ratio"] = gmAjoute[state.range(0)] / dQt;
}

void BM_QTableWidgetAjoute(benchmark::State& state) {
    const Donnees& d = stDonnees();
    const size_t n = static_cast<size_t>(state.range(0));
    const double dQt = dMesure(state, [&] {
        QTableWidget clTable(0, kCOLONNES);
        for (size_t i = 0; i < n; ++i) {
            const int nLigne = clTable.rowCount();
            clTable.insertRow(nLigne);
            for (int c = 0; c < kCOLONNES; ++c) clTable.setItem(nLigne, c, new QTableWidgetItem(d.tabCellules[i][static_cast<size_t>(c)]));
        }
        benchmark::DoNotOptimize(clTable.rowCount());
    });
    if (gmAjoute[state.range(0)] > 0) state.counters["ratio"] = gmAjoute[state.range(0)] / dQt;
}

}  // namespace

BENCHMARK(BM_TableAjouteLangage)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QStandardItemModelAppendRow)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QTableWidgetAjoute)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return kvbancchamps::MainBancChamps(argc, argv, nullptr); }
