// The table's copy-all text (gui/table): 10,000 rows of four text columns
// written as the clipboard text (displayed values, tab between cells, CR LF
// between rows), against the same cell strings joined with
// QStringList::join (cells of a row by tab, rows by CR LF). Both texts are
// compared once. The row "ratio" gives the table's time over the join's
// (above 1: the table is slower).
#include <benchmark/benchmark.h>

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "base/strings/Tstring.h"
#include "gui/bench/ChampsBanc.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/table/ChampTable.h"

namespace {

constexpr int kLIGNES = 10000;
constexpr int kCOLONNES = 4;
double gdTable = 0;
std::wstring gsTable;

// The cells of each row, as their texts.
const std::vector<std::vector<std::wstring>>& tabCellules() {
    static const std::vector<std::vector<std::wstring>> tab = [] {
        std::mt19937 clAlea(11);
        std::uniform_int_distribution<int> clNombre(0, 99999);
        std::vector<std::vector<std::wstring>> t(kLIGNES);
        for (auto& ligne : t)
            for (int c = 0; c < kCOLONNES; ++c) ligne.push_back(L"cellule " + std::to_wstring(clNombre(clAlea)));
        return t;
    }();
    return tab;
}

struct Lache {
    void operator()(CChampTable* p) const { static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(p))->nRelease(); }
};

void BM_TableTexteCopieTout(benchmark::State& state) {
    CComposanteOBJ::s_pclGetApplicationQT();
    std::unique_ptr<CChampTable, Lache> p(new CChampTable());
    p->hResInit();
    p->SetSaisieAuto(false);
    for (int c = 0; c < kCOLONNES; ++c) p->ColonneAjoute((L"C" + std::to_wstring(c)).c_str(), 2);
    for (const auto& ligne : tabCellules()) {
        std::wstring s;
        for (size_t c = 0; c < ligne.size(); ++c) s += (c ? L"\t" : L"") + ligne[c];
        p->xnTableAjoute_55(s.c_str(), 0x82);
    }
    p->UpdateListeOccurrence(0);
    double dTotal = 0;
    CTString sTexte;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        p->_PutAllLinesInString(&sTexte, 199);
        benchmark::DoNotOptimize(sTexte.pszGet());
        dTotal += kvbancchamps::dSecondes(t0);
    }
    gsTable = sTexte.pszGet() ? sTexte.pszGet() : L"";
    gdTable = dTotal / double(state.iterations());
    state.counters["ms"] = gdTable * 1000;
}

void BM_QStringListJoin(benchmark::State& state) {
    // The cells as Qt strings beforehand: the join alone is measured.
    std::vector<QStringList> tabLignes;
    for (const auto& ligne : tabCellules()) {
        QStringList l;
        for (const std::wstring& s : ligne) l << QString::fromStdWString(s);
        tabLignes.push_back(l);
    }
    double dTotal = 0;
    QString sTexte;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        QStringList tabTextes;
        tabTextes.reserve(kLIGNES);
        for (const QStringList& l : tabLignes) tabTextes << l.join(QLatin1Char('\t'));
        sTexte = tabTextes.join(QStringLiteral("\r\n"));
        benchmark::DoNotOptimize(sTexte.constData());
        dTotal += kvbancchamps::dSecondes(t0);
    }
    const double d = dTotal / double(state.iterations());
    state.counters["ms"] = d * 1000;
    if (!gsTable.empty() && sTexte.toStdWString() != gsTable) state.SkipWithError("the two texts differ");
    if (gdTable > 0) state.counters["ratio"] = gdTable / d;
}

}  // namespace

BENCHMARK(BM_TableTexteCopieTout)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_QStringListJoin)->Unit(benchmark::kMillisecond)->Iterations(20);

int main(int argc, char** argv) {
    kvbancchamps::LieRoutinesValeursVM();
    return kvbancchamps::MainBancChamps(argc, argv, nullptr);
}
