// The language's ListeAjoute through the module object (the accepted-object
// check, the data-file check, the add of one element with display) for
// 10,000 elements added one by one to a list box, against
// QListWidget::addItem of the same texts. The second row carries "ratio",
// the module's time over Qt's (above 1: the module is slower).
#include <benchmark/benchmark.h>

#include <QtWidgets/QListWidget>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "gui/bench/ChampsBanc.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/listes/ChampListe.h"

namespace {

constexpr int kAJOUTS = 10000;
double gdAjoute = 0;

using kvbancchamps::dMesure;

const std::vector<std::wstring>& tabLignes() {
    static const std::vector<std::wstring> tab = [] {
        std::mt19937 clAlea(7);
        std::uniform_int_distribution<int> clLettre(0, 25), clLongueur(4, 14);
        std::vector<std::wstring> t(kAJOUTS);
        for (std::wstring& s : t) {
            s.resize(static_cast<size_t>(clLongueur(clAlea)));
            for (wchar_t& c : s) c = static_cast<wchar_t>(L'a' + clLettre(clAlea));
        }
        return t;
    }();
    return tab;
}

struct Lache {
    void operator()(CChampListe* p) const { static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(p))->nRelease(); }
};

void BM_ListeAjouteLangage(benchmark::State& state) {
    const auto& tab = tabLignes();
    CComposanteOBJ clModule;
    gdAjoute = dMesure(state, [&] {
        std::unique_ptr<CChampListe, Lache> p(new CChampListe());
        p->hResInit();
        // The interface the language passes (its reference given back: the list holds it).
        void* pi = p->PIGetInterface();
        if (pi) p->nRelease();
        auto* piObjet = static_cast<IObjetAPCode*>(pi);
        for (const std::wstring& s : tab) clModule.ListeAjoute(piObjet, s.c_str());
        benchmark::DoNotOptimize(p->nListeOccurrence());
    });
}

void BM_QListWidgetAddItem(benchmark::State& state) {
    const auto& tab = tabLignes();
    const double d = dMesure(state, [&] {
        QListWidget clListe;
        for (const std::wstring& s : tab) clListe.addItem(QString::fromWCharArray(s.c_str()));
        benchmark::DoNotOptimize(clListe.count());
    });
    if (gdAjoute > 0) state.counters["ratio"] = gdAjoute / d;
}

}  // namespace

BENCHMARK(BM_ListeAjouteLangage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QListWidgetAddItem)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return kvbancchamps::MainBancChamps(argc, argv, nullptr); }
