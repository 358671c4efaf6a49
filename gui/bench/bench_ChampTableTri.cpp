// The table's sort (gui/table): 100,000 rows sorted on two columns (a text
// among 5,000, ascending by code point, then an integer among 100,
// descending), against QSortFilterProxyModel::sort over a QStandardItemModel
// of the same values whose lessThan compares the same two keys, and against
// std::stable_sort of the same keys in a vector. Each run starts from the
// same shuffled order (put back untimed: the table sorted on a third column
// of row tags, the proxy's sort cleared, the vector copied). The rows
// "ratio" give the table's time over the other side's (above 1: the table
// is slower); "tri_ms" is the sort alone, without putting the order back.
#include <benchmark/benchmark.h>

#include <QtCore/QSortFilterProxyModel>
#include <QtGui/QStandardItemModel>
#include <algorithm>
#include <chrono>
#include <dlfcn.h>
#include <random>
#include <string>
#include <vector>

#include "base/component/KLLComposante.h"
#include "base/values/Any.h"
#include "gui/bench/ChampsBanc.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/table/ChampTable.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {

constexpr int kLIGNES = 100000;
constexpr int kTEXTES = 5000;
constexpr int kNOMBRES = 100;
double gdTable = 0;

struct STLigne {
    std::wstring sTexte;
    int32_t nNombre;
    int32_t nOrdre;
};

// The rows in their shuffled order: the text, the number, the row tag.
const std::vector<STLigne>& tabLignes() {
    static const std::vector<STLigne> tab = [] {
        std::mt19937 clAlea(5);
        std::uniform_int_distribution<int> clTexte(0, kTEXTES - 1), clNombre(0, kNOMBRES - 1);
        std::vector<STLigne> t(kLIGNES);
        for (int i = 0; i < kLIGNES; ++i)
            t[static_cast<size_t>(i)] = {L"client " + std::to_wstring(clTexte(clAlea)), clNombre(clAlea), i};
        return t;
    }();
    return tab;
}

// The order of both comparisons: text ascending (code units), number descending.
bool bAvant(const STLigne& a, const STLigne& b) {
    const int n = a.sTexte.compare(b.sTexte);
    if (n != 0) return n < 0;
    return a.nNombre > b.nNombre;
}

struct Lache {
    void operator()(CChampTable* p) const { static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(p))->nRelease(); }
};

void BM_TableTriDeuxColonnes(benchmark::State& state) {
    CComposanteOBJ::s_pclGetApplicationQT();
    std::unique_ptr<CChampTable, Lache> p(new CChampTable());
    p->hResInit();
    p->SetSaisieAuto(false);
    p->SetModeCompat55(true);
    for (const wchar_t* psz : {L"TEXTE", L"NOMBRE", L"ORDRE"}) p->ColonneAjoute(psz, 2);
    const auto& tab = tabLignes();
    for (const STLigne& st : tab) p->xnTableAjoute_55((st.sTexte + L"\t\t").c_str(), 0x82);
    p->UpdateListeOccurrence(0);
    // The numbers and tags stored as integers (an edit column would keep
    // their text).
    for (int i = 0; i < kLIGNES; ++i) {
        SetCAnyEntier(p->pclGetCellValueWriteOK(1, i), tab[static_cast<size_t>(i)].nNombre);
        SetCAnyEntier(p->pclGetCellValueWriteOK(2, i), tab[static_cast<size_t>(i)].nOrdre);
    }
    const int32_t tabCol[] = {0, 1}, tabSens[] = {1, 0};
    const int32_t nColOrdre = 2, nSensOrdre = 1;
    gdTable = kvbancchamps::dMesureApres(
        state, [&] { p->vTableTri(&nColOrdre, &nSensOrdre, 1, 0, -1); },
        [&] { p->vTableTri(tabCol, tabSens, 2, 0, -1); });
    state.counters["tri_ms"] = gdTable * 1000;
    // The result checked once against the vector's order.
    std::vector<STLigne> tabAttendu = tab;
    std::stable_sort(tabAttendu.begin(), tabAttendu.end(), bAvant);
    for (int i = 0; i < kLIGNES; i += 997) {
        const CAny* pcl = p->pclGetCellValueConst(0, i, true);
        const wchar_t* psz = nullptr;
        if (pcl) pcl->nGetPCWSTR(&psz);
        const CAny* pclNombre = p->pclGetCellValueConst(1, i, true);
        int nNombre = -1;
        if (pclNombre) pclNombre->nGetINT(&nNombre);
        if (!psz || tabAttendu[static_cast<size_t>(i)].sTexte != psz || tabAttendu[static_cast<size_t>(i)].nNombre != nNombre) {
            state.SkipWithError("the table's order differs");
            return;
        }
    }
}

class CProxyDeuxColonnes : public QSortFilterProxyModel {
protected:
    bool lessThan(const QModelIndex& a, const QModelIndex& b) const override {
        const QAbstractItemModel* m = sourceModel();
        const int n = QString::compare(m->data(m->index(a.row(), 0)).toString(), m->data(m->index(b.row(), 0)).toString());
        if (n != 0) return n < 0;
        return m->data(m->index(a.row(), 1)).toInt() > m->data(m->index(b.row(), 1)).toInt();
    }
};

void BM_QSortFilterProxyModelSort(benchmark::State& state) {
    const auto& tab = tabLignes();
    QStandardItemModel clModele(kLIGNES, 2);
    for (int i = 0; i < kLIGNES; ++i) {
        clModele.setItem(i, 0, new QStandardItem(QString::fromStdWString(tab[static_cast<size_t>(i)].sTexte)));
        auto* pclNombre = new QStandardItem();
        pclNombre->setData(tab[static_cast<size_t>(i)].nNombre, Qt::DisplayRole);
        clModele.setItem(i, 1, pclNombre);
    }
    CProxyDeuxColonnes clProxy;
    clProxy.setSourceModel(&clModele);
    clProxy.setDynamicSortFilter(false);
    const double d = kvbancchamps::dMesureApres(
        state, [&] { clProxy.sort(-1); }, [&] { clProxy.sort(0, Qt::AscendingOrder); });
    benchmark::DoNotOptimize(clProxy.index(0, 0));
    state.counters["tri_ms"] = d * 1000;
    if (gdTable > 0) state.counters["ratio"] = gdTable / d;
}

void BM_StdStableSort(benchmark::State& state) {
    const auto& tab = tabLignes();
    std::vector<STLigne> t;
    const double d = kvbancchamps::dMesureApres(
        state, [&] { t = tab; }, [&] { std::stable_sort(t.begin(), t.end(), bAvant); });
    benchmark::DoNotOptimize(t.data());
    state.counters["tri_ms"] = d * 1000;
    if (gdTable > 0) state.counters["ratio"] = gdTable / d;
}

}  // namespace

BENCHMARK(BM_TableTriDeuxColonnes)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_QSortFilterProxyModelSort)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_StdStableSort)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv) {
    // The value operators and conversions (integers compared) are the
    // virtual machine's, as a module receives them.
    kvbancchamps::LieRoutinesValeursVM();
    return kvbancchamps::MainBancChamps(argc, argv, nullptr);
}
