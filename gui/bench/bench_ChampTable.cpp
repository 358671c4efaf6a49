// The table's cells (gui/table): 1,000,000 random cell reads and writes by
// (row, column) on a table of 100,000 rows of 5 text columns, against
// QStandardItemModel::data and setData on a model of the same size and
// texts. One operation in two is a write (a text among 16, so most writes
// change the cell); the same sequence of operations on both sides. The
// second row carries "ratio", the table's time over the model's (above 1:
// the table is slower). Filling is not timed.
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

constexpr int kLIGNES = 100000;
constexpr int kCOLONNES = 5;
constexpr int kOPERATIONS = 1000000;
constexpr int kTEXTES = 16;
double gdTable = 0;

using kvbancchamps::dMesure;

struct STOperation {
    int32_t nLigne;
    int16_t nCol;
    int8_t bEcriture;
    int8_t nTexte;
};

const std::vector<STOperation>& tabOperations() {
    static const std::vector<STOperation> tab = [] {
        std::mt19937 clAlea(7);
        std::uniform_int_distribution<int> clLigne(0, kLIGNES - 1), clCol(0, kCOLONNES - 1), clBit(0, 1),
            clTexte(0, kTEXTES - 1);
        std::vector<STOperation> t(kOPERATIONS);
        for (STOperation& o : t)
            o = {clLigne(clAlea), static_cast<int16_t>(clCol(clAlea)), static_cast<int8_t>(clBit(clAlea)),
                 static_cast<int8_t>(clTexte(clAlea))};
        return t;
    }();
    return tab;
}

std::wstring sTexte(int n) { return L"valeur " + std::to_wstring(n); }

struct Lache {
    void operator()(CChampTable* p) const { static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(p))->nRelease(); }
};

void BM_TableCellules(benchmark::State& state) {
    CComposanteOBJ::s_pclGetApplicationQT();
    std::unique_ptr<CChampTable, Lache> p(new CChampTable());
    p->hResInit();
    p->SetSaisieAuto(false);
    for (int c = 0; c < kCOLONNES; ++c) p->ColonneAjoute((L"C" + std::to_wstring(c)).c_str(), 2);
    for (int l = 0; l < kLIGNES; ++l) {
        std::wstring s;
        for (int c = 0; c < kCOLONNES; ++c) {
            if (c) s += L'\t';
            s += sTexte((l + c) % kTEXTES);
        }
        p->xnTableAjoute_55(s.c_str(), 0x82);
    }
    p->UpdateListeOccurrence(0);
    std::vector<CAny> tabValeurs(kTEXTES);
    for (int i = 0; i < kTEXTES; ++i) SetCAnyTexte(&tabValeurs[static_cast<size_t>(i)], sTexte(i).c_str());
    const auto& tab = tabOperations();
    gdTable = dMesure(state, [&] {
        size_t nSomme = 0;
        for (const STOperation& o : tab) {
            if (o.bEcriture) {
                p->SetPropValeurCellule(o.nCol, o.nLigne, tabValeurs[static_cast<size_t>(o.nTexte)]);
            } else if (const CAny* pcl = p->pclGetCellValueConst(o.nCol, o.nLigne, true)) {
                const wchar_t* psz = nullptr;
                pcl->nGetPCWSTR(&psz);
                nSomme += psz ? static_cast<size_t>(psz[0]) : 0;
            }
        }
        benchmark::DoNotOptimize(nSomme);
    });
}

void BM_QStandardItemModelDataSetData(benchmark::State& state) {
    QStandardItemModel clModele(kLIGNES, kCOLONNES);
    for (int l = 0; l < kLIGNES; ++l)
        for (int c = 0; c < kCOLONNES; ++c)
            clModele.setItem(l, c, new QStandardItem(QString::fromStdWString(sTexte((l + c) % kTEXTES))));
    std::vector<QVariant> tabValeurs;
    for (int i = 0; i < kTEXTES; ++i) tabValeurs.emplace_back(QString::fromStdWString(sTexte(i)));
    const auto& tab = tabOperations();
    const double d = dMesure(state, [&] {
        size_t nSomme = 0;
        for (const STOperation& o : tab) {
            const QModelIndex clIndex = clModele.index(o.nLigne, o.nCol);
            if (o.bEcriture) {
                clModele.setData(clIndex, tabValeurs[static_cast<size_t>(o.nTexte)]);
            } else {
                const QString s = clModele.data(clIndex).toString();
                nSomme += s.isEmpty() ? 0 : static_cast<size_t>(s.at(0).unicode());
            }
        }
        benchmark::DoNotOptimize(nSomme);
    });
    if (gdTable > 0) state.counters["ratio"] = gdTable / d;
}

}  // namespace

BENCHMARK(BM_TableCellules)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_QStandardItemModelDataSetData)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) { return kvbancchamps::MainBancChamps(argc, argv, nullptr); }
