// Tab through a table under input (gui/table): an open window (offscreen)
// holds a table of 5 edit columns and 200 rows in input mode 3; input
// starts on the first cell and Tab, typed with QTest::keyClick into the
// editor of the focus column, walks the next 999 cells (1,000 cells in
// all), row after row: each key goes through the edit control's
// controller to the table, which leaves the cell (column exit code), at a
// row's end leaves the row and enters the next (row exit, row entry), then
// enters the next cell (column entry) and places the column's control over
// it. The event codes are registered with the host's virtual machine and
// do nothing. Against a QTableView over a QStandardItemModel of the same
// size with its QStyledItemDelegate, an editor opened on the first cell
// and Tab typed with QTest::keyClick into the open editor 999 times (the
// delegate commits, closes the editor and the view opens one on the next
// cell; the walk checks that 1,000 editors were made). Both views have
// the same size and column widths; the editors that Qt deletes later are
// deleted at the end of each walk on both sides. The Qt row carries
// "ratio", the table's time over Qt's (above 1: the table is slower).
#include <benchmark/benchmark.h>

#include <dlfcn.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtGui/QStandardItemModel>
#include <QtTest/QTest>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QTableView>
#include <QtWidgets/QWidget>

#include <chrono>
#include <memory>
#include <string>

#include "base/component/KLLComposante.h"
#include "gui/application/Exe.h"
#include "gui/bench/ChampsBanc.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/table/ChampTable.h"
#include "gui/tablelogic/ColonneDeTable.h"
#include "host/services/HostVM.h"

namespace {

constexpr int kCOLONNES = 5;
constexpr int kLIGNES = 200;
constexpr int kCELLULES = kCOLONNES * kLIGNES;  // visited: the first and 999 by Tab
constexpr int kLARGEUR_COL = 68;
constexpr int kLARGEUR = 360, kHAUTEUR = 220;
double gdTable = 0;

using Horloge = std::chrono::steady_clock;

using kvbancchamps::CEnvBanc;
using kvbancchamps::CFenBanc;
using kvbancchamps::Place;

// The open window with its table, the machine and its empty event codes.
class CTableOuverte {
public:
    CTableOuverte() {
        if (!kvbancchamps::bOuvreFenBanc(m_clEnv, m_vm, m_pclFen, kLARGEUR + 40, kHAUTEUR + 80) ||
            !QTest::qWaitForWindowExposed(m_pclFen->pGetFenetre()))
            return;

        auto* p = new CChampTable();
        if (p->hResInit() < 0) return;
        p->SetName(L"TABLE_Banc");
        p->SetSaisieAuto(false);
        Place(p, 10, 10, kLARGEUR, kHAUTEUR);
        p->SetQWID(0x7C00);
        for (int i = 0; i < kCOLONNES; ++i) {
            CColonneDeTable* pcl = p->ColonneAjoute((L"C" + std::to_wstring(i)).c_str(), 2);
            if (!pcl) return;
            pcl->SetQWID(0x7C10 + static_cast<uint64_t>(i));
        }
        m_pclFen->vAddChampEx(p, 0);
        p->nRelease();
        if (!p->vbCreeALEcranGenerique(CInfoCreationFen(m_pclFen->pGetFenetre()), 1, nullptr, nullptr)) return;
        for (int i = 0; i < kCOLONNES; ++i) p->ColonneChangeLargeur(i, kLARGEUR_COL);
        for (int r = 0; r < kLIGNES; ++r) {
            std::wstring s;
            for (int c = 0; c < kCOLONNES; ++c) s += (c ? L"\t" : L"") + (L"r" + std::to_wstring(r) + L"c" + std::to_wstring(c));
            p->xnTableAjoute_55(s.c_str(), 0x80);
        }
        p->__SetActionPossible(3);
        // Row entry, exit and display, column entry, exit and modification:
        // code that does nothing (counted, to check that it ran).
        for (int nEve : {19, 20, 21}) Code(p->qwGetID(), nEve);
        for (int i = 0; i < kCOLONNES; ++i)
            for (int nEve : {15, 16, 17}) Code(p->pclGetColonneByCreateOrder(i)->qwGetID(), nEve);
        m_pclTable = p;
    }
    ~CTableOuverte() {
        if (m_pclFen) {
            m_pclFen->_TermVMFenetre();
            delete m_pclFen->pGetFenetre();
            m_pclFen->nRelease();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_vm.EffaceCodes();
        gpclExe->LoadVM(nullptr);
        CObjetAPCodeOBJ::s_SetEnvironnement(nullptr);
    }
    CChampTable* pclTable() const { return m_pclTable; }

    // Input on the first cell; false when it does not start.
    bool bDebut() {
        m_pclTable->SortieDeSaisie(true);
        m_pclTable->ListeSelectNL(0);
        m_pclTable->DonneFocusElement(0, 0);
        return m_pclTable->bPassageEnSaisieByUserCol(0, 1) && m_pclTable->vbEnSaisie() &&
               m_pclTable->nGetNumColFocus() == 0 && m_pclTable->nGetLigneFocus() == 0;
    }
    // The editor of the focus column.
    QLineEdit* pEditeur() const {
        CColonneDeTable* pclCol = m_pclTable->pclGetColonneByCreateOrder(m_pclTable->nGetNumColFocus());
        auto* pcl = pclCol ? dynamic_cast<CSaisie*>(pclCol->pclGetChamp()) : nullptr;
        return pcl ? qobject_cast<QLineEdit*>(pcl->vpclGetWidgetPourTabulation()) : nullptr;
    }
    long nEntreesColonne = 0;

private:
    void Code(uint64_t nId, int nEve) {
        m_vm.EnregistreCodeIdentite(nId, nEve, [this, nEve](kvhost::CHostExecutionCode&) {
            if (nEve == 15) ++nEntreesColonne;
            return 1;
        });
    }
    kvhost::CHostVM m_vm{"banc"};
    CEnvBanc m_clEnv;
    CFenBanc* m_pclFen = nullptr;
    CChampTable* m_pclTable = nullptr;
};

void BM_TableTabulation(benchmark::State& state) {
    CTableOuverte cl;
    CChampTable* p = cl.pclTable();
    if (!p) {
        state.SkipWithError("the table did not open");
        return;
    }
    double dTotal = 0;
    for (auto _ : state) {
        if (!cl.bDebut()) {
            state.SkipWithError("input did not start on the first cell");
            return;
        }
        cl.nEntreesColonne = 0;
        const auto t0 = Horloge::now();
        for (int i = 1; i < kCELLULES; ++i) {
            QLineEdit* pEditeur = cl.pEditeur();
            if (!pEditeur) break;
            QTest::keyClick(pEditeur, Qt::Key_Tab);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const double d = kvbancchamps::dSecondes(t0);
        state.SetIterationTime(d);
        dTotal += d;
        // The window's focus widget followed the input to the last editor.
        if (!p->vbEnSaisie() || p->nGetLigneFocus() != kLIGNES - 1 || p->nGetNumColFocus() != kCOLONNES - 1 ||
            cl.nEntreesColonne != kCELLULES - 1 || p->pGetWidget()->window()->focusWidget() != cl.pEditeur()) {
            state.SkipWithError("the walk did not reach the last cell through every cell");
            return;
        }
    }
    gdTable = dTotal / double(state.iterations());
    p->SortieDeSaisie(true);
}

// The delegate of the view, which remembers the editor it opened last.
class CDelegueBanc : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* pParent, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
        QWidget* pEditeur = QStyledItemDelegate::createEditor(pParent, o, i);
        m_pDernier = pEditeur;
        ++m_nCrees;
        return pEditeur;
    }
    mutable QPointer<QWidget> m_pDernier;
    mutable long m_nCrees = 0;
};

void BM_QTableViewTabulation(benchmark::State& state) {
    QStandardItemModel clModele(kLIGNES, kCOLONNES);
    for (int r = 0; r < kLIGNES; ++r)
        for (int c = 0; c < kCOLONNES; ++c)
            clModele.setItem(r, c, new QStandardItem(QStringLiteral("r%1c%2").arg(r).arg(c)));
    QWidget clFenetre;
    clFenetre.resize(kLARGEUR + 40, kHAUTEUR + 80);
    QTableView clVue(&clFenetre);
    clVue.setGeometry(10, 10, kLARGEUR, kHAUTEUR);
    clVue.setModel(&clModele);
    CDelegueBanc clDelegue;
    clVue.setItemDelegate(&clDelegue);
    clVue.setEditTriggers(QAbstractItemView::AllEditTriggers);
    clVue.setSelectionBehavior(QAbstractItemView::SelectRows);
    clVue.setSelectionMode(QAbstractItemView::SingleSelection);
    for (int c = 0; c < kCOLONNES; ++c) clVue.setColumnWidth(c, kLARGEUR_COL);
    clVue.verticalHeader()->hide();
    clFenetre.show();
    if (!QTest::qWaitForWindowExposed(&clFenetre)) {
        state.SkipWithError("the view was not shown");
        return;
    }
    double dTotal = 0;
    for (auto _ : state) {
        // The view edits on a change of the current cell (AllEditTriggers):
        // making the first cell current opens its editor, unless it was
        // current and edited already (the view's first focus makes it so).
        // The editor closed at the end of the last walk was deleted then:
        // a living editor is an open one.
        clVue.setCurrentIndex(clModele.index(0, 0));
        if (!clDelegue.m_pDernier) clVue.edit(clModele.index(0, 0));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        clDelegue.m_nCrees = 1;
        if (!clDelegue.m_pDernier || clVue.currentIndex() != clModele.index(0, 0)) {
            state.SkipWithError("no editor on the first cell");
            return;
        }
        const auto t0 = Horloge::now();
        for (int i = 1; i < kCELLULES; ++i) {
            QWidget* pEditeur = clDelegue.m_pDernier;
            if (!pEditeur) break;
            QTest::keyClick(pEditeur, Qt::Key_Tab);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const double d = kvbancchamps::dSecondes(t0);
        state.SetIterationTime(d);
        dTotal += d;
        if (clVue.currentIndex() != clModele.index(kLIGNES - 1, kCOLONNES - 1) || !clDelegue.m_pDernier ||
            clDelegue.m_nCrees != kCELLULES) {
            state.SkipWithError("the walk did not reach the last cell through an editor on every cell");
            return;
        }
        // The last editor closed, not timed.
        QTest::keyClick(clDelegue.m_pDernier, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    if (gdTable > 0) state.counters["ratio"] = gdTable / (dTotal / double(state.iterations()));
}

}  // namespace

BENCHMARK(BM_TableTabulation)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QTableViewTabulation)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // The value conversions are the virtual machine's, as a module receives them.
    kvbancchamps::LieRoutinesValeursVM();
    return kvbancchamps::MainBancChamps(argc, argv, nullptr, true);
}
