// The table's cell objects (gui/table): 100,000 operations on random cells
// of a table of 1,000 rows of 100 text columns, each a text colour written
// (Couleur) and the value read (Valeur) through the cell object's property
// path by number, against QStandardItem::setForeground and
// QStandardItem::data on a QStandardItemModel of the same grid and texts.
// The table side runs twice: a cell object made and released for each
// operation (as the language does when it indexes a column by a row), and
// cell objects made before the timing. The rows after the model's carry
// "ratio_*", the table's time over the model's of the same run (above 1:
// the table is slower). Filling is not timed.
#include <benchmark/benchmark.h>

#include <QtGui/QStandardItemModel>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "base/values/Any.h"
#include "gui/bench/ChampsBanc.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/table/CelluleTable.h"
#include "gui/table/ChampTable.h"
#include "gui/tablelogic/ColonneDeTable.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {

constexpr int kLIGNES = 1000;
constexpr int kCOLONNES = 100;
constexpr int kOPERATIONS = 100000;
constexpr int kCOULEURS = 16;
constexpr int kPROP_VALEUR = 1;
constexpr int kPROP_COULEUR = 20;
double gdCelluleParOperation = 0;
double gdCelluleFaite = 0;

using kvbancchamps::dMesure;

struct STOperation {
    int32_t nLigne;
    int32_t nCol;
    int32_t nCouleur;
};

const std::vector<STOperation>& tabOperations() {
    static const std::vector<STOperation> tab = [] {
        std::mt19937 clAlea(11);
        std::uniform_int_distribution<int> clLigne(0, kLIGNES - 1), clCol(0, kCOLONNES - 1),
            clCouleur(0, kCOULEURS - 1);
        std::vector<STOperation> t(kOPERATIONS);
        for (STOperation& o : t) o = {clLigne(clAlea), clCol(clAlea), clCouleur(clAlea)};
        return t;
    }();
    return tab;
}

std::wstring sTexte(int l, int c) { return L"v" + std::to_wstring(l) + L"." + std::to_wstring(c); }
uint32_t dwCouleur(int n) { return static_cast<uint32_t>(0x101010 * n) & 0xFFFFFFu; }

struct Lache {
    void operator()(CObjetAPCodeOBJ* p) const { static_cast<CObjet*>(p)->nRelease(); }
};

std::unique_ptr<CChampTable, Lache> pTableRemplie() {
    CComposanteOBJ::s_pclGetApplicationQT();
    std::unique_ptr<CChampTable, Lache> p(new CChampTable());
    p->hResInit();
    p->SetSaisieAuto(false);
    for (int c = 0; c < kCOLONNES; ++c) p->ColonneAjoute((L"C" + std::to_wstring(c)).c_str(), 2);
    for (int l = 0; l < kLIGNES; ++l) {
        std::wstring s;
        for (int c = 0; c < kCOLONNES; ++c) {
            if (c) s += L'\t';
            s += sTexte(l, c);
        }
        p->xnTableAjoute_55(s.c_str(), 0x82);
    }
    p->UpdateListeOccurrence(0);
    return p;
}

std::vector<CAny> tabCouleurs() {
    std::vector<CAny> tab(kCOULEURS);
    for (int i = 0; i < kCOULEURS; ++i) SetCAnyEntier(&tab[static_cast<size_t>(i)], static_cast<int>(dwCouleur(i)));
    return tab;
}

// One operation through the cell object: the colour written, the value read.
size_t nOperation(CObjetAPCodeOBJ& clCellule, const CAny& clCouleur) {
    clCellule.bSetPropriete(kPROP_COULEUR, clCouleur, nullptr);
    CAny clValeur;
    clCellule.bGetPropriete(kPROP_VALEUR, &clValeur, nullptr);
    const wchar_t* psz = nullptr;
    clValeur.nGetPCWSTR(&psz);
    return psz ? static_cast<size_t>(psz[0]) : 0;
}

void BM_CelluleParOperation(benchmark::State& state) {
    auto p = pTableRemplie();
    const std::vector<CAny> tabC = tabCouleurs();
    const auto& tab = tabOperations();
    gdCelluleParOperation = dMesure(state, [&] {
        size_t nSomme = 0;
        for (const STOperation& o : tab) {
            CObjetAPCodeOBJ* pcl = p->pclGetColonneByCreateOrder(o.nCol)->_vpclCreateCellule(o.nLigne, 0);
            nSomme += nOperation(*pcl, tabC[static_cast<size_t>(o.nCouleur)]);
            static_cast<CObjet*>(pcl)->nRelease();
        }
        benchmark::DoNotOptimize(nSomme);
    });
}

void BM_CelluleFaite(benchmark::State& state) {
    auto p = pTableRemplie();
    const std::vector<CAny> tabC = tabCouleurs();
    const auto& tab = tabOperations();
    std::vector<std::unique_ptr<CObjetAPCodeOBJ, Lache>> tabCellules;
    tabCellules.reserve(tab.size());
    for (const STOperation& o : tab)
        tabCellules.emplace_back(p->pclGetColonneByCreateOrder(o.nCol)->_vpclCreateCellule(o.nLigne, 0));
    gdCelluleFaite = dMesure(state, [&] {
        size_t nSomme = 0;
        for (size_t i = 0; i < tab.size(); ++i)
            nSomme += nOperation(*tabCellules[i], tabC[static_cast<size_t>(tab[i].nCouleur)]);
        benchmark::DoNotOptimize(nSomme);
    });
    // The cells go before their table.
    tabCellules.clear();
}

void BM_QStandardItemForegroundData(benchmark::State& state) {
    QStandardItemModel clModele(kLIGNES, kCOLONNES);
    for (int l = 0; l < kLIGNES; ++l)
        for (int c = 0; c < kCOLONNES; ++c)
            clModele.setItem(l, c, new QStandardItem(QString::fromStdWString(sTexte(l, c))));
    std::vector<QBrush> tabBrosses;
    for (int i = 0; i < kCOULEURS; ++i) {
        const uint32_t dw = dwCouleur(i);
        tabBrosses.emplace_back(QColor(dw & 0xFF, (dw >> 8) & 0xFF, (dw >> 16) & 0xFF));
    }
    const auto& tab = tabOperations();
    const double d = dMesure(state, [&] {
        size_t nSomme = 0;
        for (const STOperation& o : tab) {
            QStandardItem* pItem = clModele.item(o.nLigne, o.nCol);
            pItem->setForeground(tabBrosses[static_cast<size_t>(o.nCouleur)]);
            const QString s = pItem->data(Qt::DisplayRole).toString();
            nSomme += s.isEmpty() ? 0 : static_cast<size_t>(s.at(0).unicode());
        }
        benchmark::DoNotOptimize(nSomme);
    });
    if (gdCelluleParOperation > 0) state.counters["ratio_cellule_par_operation"] = gdCelluleParOperation / d;
    if (gdCelluleFaite > 0) state.counters["ratio_cellule_faite"] = gdCelluleFaite / d;
}

}  // namespace

BENCHMARK(BM_CelluleParOperation)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_CelluleFaite)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_QStandardItemForegroundData)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv) { return kvbancchamps::MainBancChamps(argc, argv, nullptr); }
