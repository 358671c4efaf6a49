// The table's sizes (gui/table): automatic row heights of 10,000 rows whose
// 3 multi-line columns hold texts of 1 to 4 lines, against
// QTableView::resizeRowsToContents on the same texts and font; automatic
// column widths of 10 columns over 10,000 rows against
// QHeaderView::resizeSections(QHeaderView::ResizeToContents) over every row
// (resize-contents precision -1). Both sides measure in DejaVu Sans 12
// pixels, without word wrapping. The second row of each pair carries
// "ratio", the table's time over Qt's (above 1: the table is slower).
// Filling is not timed.
#include <benchmark/benchmark.h>

#include <QtGui/QFont>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTableView>
#include <cwchar>
#include <memory>
#include <string>

#include "gui/bench/ChampsBanc.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/habillage/Libelle.h"
#include "gui/style/StyleListe.h"
#include "gui/style/StyleTable.h"
#include "gui/table/ChampTable.h"
#include "gui/tablelogic/ColonneDeTable.h"

namespace {

constexpr int kLIGNES = 10000;
constexpr int kCOLS_HAUTEUR = 3;
constexpr int kCOLS_LARGEUR = 10;
constexpr int kPIXELS = 12;
double gdHauteurs = 0, gdLargeurs = 0;

using kvbancchamps::dMesure;

// Cell texts: 1 to 4 lines (row + column decide) for the heights, words of
// several lengths for the widths.
std::wstring sTexteHauteur(int l, int c) {
    std::wstring s = L"ligne " + std::to_wstring(l);
    for (int i = 0; i < (l + c) % 4; ++i) s += L"\nsuite " + std::to_wstring(i);
    return s;
}
std::wstring sTexteLargeur(int l, int c) { return std::wstring(static_cast<size_t>(1 + (l * 7 + c * 3) % 23), L'W'); }

QFont clPoliceQt() {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(kPIXELS);
    f.setStyleStrategy(QFont::NoAntialias);
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

struct Lache {
    void operator()(CChampTable* p) const { static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(p))->nRelease(); }
};
using PTable = std::unique_ptr<CChampTable, Lache>;

PTable pTable(int nColonnes, std::wstring (*pfnTexte)(int, int), bool bMultiligne) {
    CComposanteOBJ::s_pclGetApplicationQT();
    PTable p(new CChampTable());
    p->hResInit();
    p->SetSaisieAuto(false);
    for (int c = 0; c < nColonnes; ++c) {
        CColonneDeTable* pcl = p->ColonneAjoute((L"C" + std::to_wstring(c)).c_str(), 2);
        pcl->SetMultiligne(bMultiligne);
        pcl->SetRetourALaLigneAuto(false);
        pcl->SetEstTriable(false);
        pcl->SetTitre(L"");
    }
    tagLOGFONTW st{};
    st.lfHeight = -kPIXELS;
    st.lfWeight = 400;
    std::wcscpy(st.lfFaceName, L"DejaVu Sans");
    auto* pclStyle = dynamic_cast<CStyleTable*>(p->pclGetStyleListe());
    for (CLibelle* pcl : {&pclStyle->clGetLibellePair(), &pclStyle->clGetLibelleImpair(),
                          &pclStyle->clGetCadreTitreColonne().clGetLibelle()})
        pcl->SetPoliceLibelle(st);
    for (int l = 0; l < kLIGNES; ++l) {
        std::wstring s;
        for (int c = 0; c < nColonnes; ++c) {
            if (c) s += L'\t';
            s += pfnTexte(l, c);
        }
        p->xnTableAjoute_55(s.c_str(), 0x82);
    }
    p->UpdateListeOccurrence(0);
    // Room for every height; columns bounded by their initial width only.
    p->SetDimentionInt_NoWindowCall(0, 1000000);
    return p;
}

std::unique_ptr<QStandardItemModel> pModele(int nColonnes, std::wstring (*pfnTexte)(int, int)) {
    auto p = std::make_unique<QStandardItemModel>(kLIGNES, nColonnes);
    for (int l = 0; l < kLIGNES; ++l)
        for (int c = 0; c < nColonnes; ++c) p->setItem(l, c, new QStandardItem(QString::fromStdWString(pfnTexte(l, c))));
    return p;
}

void BM_TableHauteursAuto(benchmark::State& state) {
    PTable p = pTable(kCOLS_HAUTEUR, sTexteHauteur, true);
    // Rows grow at run time, in a window.
    auto pclFen = std::make_unique<CFenPrincipale>();
    p->SetFenetrePrincipale(pclFen.get());
    int64_t nSomme = 0;
    gdHauteurs = dMesure(state, [&] {
        p->_RAZHauteurPropreLigne();
        for (int64_t l = 0; l < kLIGNES; ++l) p->_GestionHauteurLigneAuto(l, 0, -1);
        nSomme += p->nHauteurLigneSansRupture(kLIGNES - 1, 0);
    });
    benchmark::DoNotOptimize(nSomme);
    state.counters["hauteur"] = static_cast<double>(p->nHauteurLigneSansRupture(3, 0));
    p->SetFenetrePrincipale(nullptr);
}

void BM_QTableViewResizeRowsToContents(benchmark::State& state) {
    auto pclModele = pModele(kCOLS_HAUTEUR, sTexteHauteur);
    QTableView clVue;
    clVue.setFont(clPoliceQt());
    clVue.setWordWrap(false);
    clVue.resize(1000, 600);
    clVue.setModel(pclModele.get());
    clVue.verticalHeader()->setResizeContentsPrecision(-1);
    const double d = dMesure(state, [&] {
        clVue.verticalHeader()->setDefaultSectionSize(20);
        clVue.resizeRowsToContents();
    });
    state.counters["hauteur"] = clVue.rowHeight(3);
    if (gdHauteurs > 0) state.counters["ratio"] = gdHauteurs / d;
}

void BM_TableLargeursAuto(benchmark::State& state) {
    PTable p = pTable(kCOLS_LARGEUR, sTexteLargeur, false);
    for (int c = 0; c < kCOLS_LARGEUR; ++c) p->pclGetColonneByCreateOrder(c)->SetLargeurInitialeColAPI(100000);
    gdLargeurs = dMesure(state, [&] { p->AjusteLargeurColonnes(false); });
}

void BM_QHeaderViewResizeToContents(benchmark::State& state) {
    auto pclModele = pModele(kCOLS_LARGEUR, sTexteLargeur);
    QTableView clVue;
    clVue.setFont(clPoliceQt());
    clVue.setWordWrap(false);
    clVue.resize(1000, 600);
    clVue.setModel(pclModele.get());
    clVue.horizontalHeader()->setResizeContentsPrecision(-1);
    const double d = dMesure(state, [&] { clVue.horizontalHeader()->resizeSections(QHeaderView::ResizeToContents); });
    if (gdLargeurs > 0) state.counters["ratio"] = gdLargeurs / d;
}

}  // namespace

BENCHMARK(BM_TableHauteursAuto)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_QTableViewResizeRowsToContents)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TableLargeursAuto)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_QHeaderViewResizeToContents)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) { return kvbancchamps::MainBancChamps(argc, argv, nullptr); }
