// A click into a looper row against QTableView::edit (gui/table).
//
// An open window (offscreen) holds a looper of 40 rows whose template holds
// 5 live edit controls (gui/saisie), in user action mode 4 (input, where
// the first click on a row's edit selects the row and enters it; in mode 3
// the first click only selects). One round trip: a left click,
// typed with QTest::mouseClick on the looper's widget, on the third edit of
// row 1 (the looper's controller hands it to the looper: the edit under the
// point, the row selected and made current, the row's exit and entry codes,
// input started, the support window moved over the row with the template
// dressed for it, the edit's widget given the focus and the click replayed
// to it), then a click on the empty part of row 3 (right of the template's
// edits), which leaves the input and makes row 3 current, so that every
// round trip starts from the same state. The looper's row and column event
// codes are registered with the host's virtual machine and do nothing.
// Before the timing, and after each entry, the run checks that input
// really started: row 1 current, the edit the focused row control, its
// widget the window's focus widget, the support window over row 1; and
// that the second click left input. The run stops with an error otherwise.
//
// Against a QTableView over a QStandardItemModel of 40 rows of 5 columns
// of the same size: the same cell made current (setCurrentIndex) and an
// editor opened on it with edit(), checked to have the focus, then closed
// with Escape typed into it (QTest::keyClick) and deleted.
//
// Both round trips run in each iteration, one after the other, so that they
// see the same load; the row's time is the looper's, "enter_us" and
// "leave_us" its two halves, "qt_us", "qt_enter_us" and "qt_leave_us" Qt's,
// and "ratio" the looper's time over Qt's (above 1: the looper is slower).
#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtGui/QStandardItemModel>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QTableView>
#include <QtWidgets/QWidget>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "gui/application/Exe.h"
#include "gui/bench/ChampsBanc.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/table/ChampZoneRepeteeObj.h"
#include "gui/table/FenSupportChampZR.h"
#include "host/services/HostVM.h"

namespace {

constexpr int kCHAMPS = 5;
constexpr int kLIGNES = 40;
constexpr int kLARGEUR_CHAMP = 80, kHAUTEUR_CHAMP = 20;
constexpr int kHAUTEUR_LIGNE = 30;
constexpr int kLARGEUR = 5 * (kLARGEUR_CHAMP + 4) + 60, kHAUTEUR = 400;
constexpr int kCHAMP_CLIQUE = 2;       // the template edit clicked
constexpr int kLIGNE_SAISIE = 1;       // the row clicked into
constexpr int kLIGNE_SORTIE = 3;       // the row whose empty part leaves input

using Horloge = std::chrono::steady_clock;
using kvbancchamps::dSecondes;

template <class T>
void Lache(T* p) {
    if (p) static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(p))->nRelease();
}

using kvbancchamps::CEnvBanc;
using kvbancchamps::CFenBanc;
using kvbancchamps::Place;

int nXChamp(int i) { return 4 + i * (kLARGEUR_CHAMP + 4); }
constexpr int kY_CHAMP = 5;

// The open window with its looper, the machine and its empty event codes.
class CZROuverte {
public:
    CZROuverte() {
        if (!kvbancchamps::bOuvreFenBanc(m_clEnv, m_vm, m_pclFen, kLARGEUR + 40, kHAUTEUR + 40) ||
            !QTest::qWaitForWindowExposed(m_pclFen->pGetFenetre()))
            return;

        auto* p = new CChampZoneRepeteeObj();
        if (p->hResInit() < 0) return;
        p->SetName(L"ZR_Banc");
        p->SetQWID(0x7D00);
        p->SetSizeInitiale(kLARGEUR, kHAUTEUR);
        p->SetHauteurLigneZR(kHAUTEUR_LIGNE);
        Place(p, 10, 10, kLARGEUR, kHAUTEUR);
        for (int i = 0; i < kCHAMPS; ++i) {
            auto* pcl = new CSaisie();
            if (pcl->hResInit() < 0) return;
            pcl->SetName((L"SAI_Modele" + std::to_wstring(i)).c_str());
            pcl->SetQWID(0x7D10 + static_cast<uint64_t>(i));
            pcl->SetTabOrderDirect(i + 1);
            Place(pcl, nXChamp(i), kY_CHAMP, kLARGEUR_CHAMP, kHAUTEUR_CHAMP);
            p->vAddChampEx(pcl, 4);
            Lache(pcl);
            m_tabSaisie.push_back(pcl);
        }
        p->SetTabOrderDirect(1);
        m_pclFen->vAddChampEx(p, 0);
        p->nRelease();
        if (!p->vbCreeALEcranGenerique(CInfoCreationFen(m_pclFen->pGetFenetre()), 1, nullptr, nullptr)) return;
        p->SetActionPossible(2);  // the language's 2: input (user action mode 4)
        for (int r = 0; r < kLIGNES; ++r) {
            std::wstring s;
            for (int c = 0; c < kCHAMPS; ++c)
                s += (c ? L"\t" : L"") + (L"r" + std::to_wstring(r) + L"c" + std::to_wstring(c));
            p->xnTableAjoute_55(s.c_str(), 0x80);
        }
        // The template edits placed after creation keep their place.
        for (int i = 0; i < kCHAMPS; ++i)
            Place(m_tabSaisie[size_t(i)], nXChamp(i), kY_CHAMP, kLARGEUR_CHAMP, kHAUTEUR_CHAMP);
        // Row entry, exit and display, the edits' entry, exit and
        // modification: code that does nothing (counted, to check it ran).
        for (int nEve : {19, 20, 21}) Code(p->qwGetID(), nEve);
        for (CSaisie* pcl : m_tabSaisie)
            for (int nEve : {15, 16, 17}) Code(pcl->qwGetID(), nEve);
        m_pclZR = p;
    }
    ~CZROuverte() {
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
    CChampZoneRepeteeObj* pclZR() const { return m_pclZR; }
    CSaisie* pclClique() const { return m_tabSaisie[size_t(kCHAMP_CLIQUE)]; }
    QWidget* pWidgetClique() const { return pclClique()->vpclGetWidgetPourTabulation(); }

    // A point of a row in the looper's widget, at (dx, dy) from the row's
    // top left corner.
    QPoint ptLigne(int64_t nLigne, int dx, int dy) const {
        tagRECT rc{};
        m_pclZR->GetRectAffichageSansRupture(nLigne, &rc);
        const tagRECT rcW = m_pclZR->_rcClientVersWidget(rc);
        return QPoint(rcW.left + dx, rcW.top + dy);
    }
    // The click on the clicked edit of a row, and on the empty part of a row.
    QPoint ptEdit(int64_t nLigne) const { return ptLigne(nLigne, nXChamp(kCHAMP_CLIQUE) + 10, kY_CHAMP + 8); }
    QPoint ptVide(int64_t nLigne) const { return ptLigne(nLigne, nXChamp(kCHAMPS) + 20, kY_CHAMP + 8); }

    // Empty when input stands on the row as a click into it should leave
    // it, else what is wrong.
    std::string sEnSaisie(int64_t nLigne) const {
        CChampZoneRepeteeObj* p = m_pclZR;
        if (!p->vbEnSaisie()) return "the looper is not in input";
        if (p->nGetLigneFocus() != nLigne) return "the clicked row is not current (" + std::to_string(p->nGetLigneFocus()) + ")";
        if (p->vpclGetChampFocusZR() != pclClique()) return "the clicked edit is not the focused row control";
        QWidget* pW = pWidgetClique();
        if (!pW) return "the clicked edit has no widget";
        if (QApplication::focusWidget() != pW || pW->window()->focusWidget() != pW)
            return "the clicked edit's widget does not have the focus";
        CFenSupportChampZR* pclSupport = p->pclGetFenSupportAt(nLigne);
        if (!pclSupport || !pclSupport->pGetFenetre()) return "no support window";
        if (p->nGetLigneSupport() != nLigne) return "the support window is not over the clicked row";
        if (pclSupport->pGetFenetre()->pos() != ptLigne(nLigne, 0, 0))
            return "the support window is not placed over the clicked row";
        if (!pclSupport->pGetFenetre()->isAncestorOf(pW)) return "the clicked edit's widget is not in the support window";
        return {};
    }
    std::string sHorsSaisie(int64_t nLigne) const {
        if (m_pclZR->vbEnSaisie()) return "the click on the empty part of a row did not leave input";
        if (m_pclZR->nGetLigneFocus() != nLigne) return "the row left on is not current";
        return {};
    }

    // One click, as the window system gives it.
    void Clic(QPoint pt) const { QTest::mouseClick(m_pclZR->pGetFenetre(), Qt::LeftButton, Qt::NoModifier, pt); }

    long nEntreesLigne = 0;

private:
    void Code(uint64_t nId, int nEve) {
        m_vm.EnregistreCodeIdentite(nId, nEve, [this, nEve](kvhost::CHostExecutionCode&) {
            if (nEve == 19) ++nEntreesLigne;
            return 1;
        });
    }
    kvhost::CHostVM m_vm{"banc"};
    CEnvBanc m_clEnv;
    CFenBanc* m_pclFen = nullptr;
    CChampZoneRepeteeObj* m_pclZR = nullptr;
    std::vector<CSaisie*> m_tabSaisie;
};

// The delegate of the view, which remembers the editor it opened last.
class CDelegueBanc : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* pParent, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
        QWidget* pEditeur = QStyledItemDelegate::createEditor(pParent, o, i);
        m_pDernier = pEditeur;
        return pEditeur;
    }
    mutable QPointer<QWidget> m_pDernier;
};

bool Echec(benchmark::State& state, const std::string& s) {
    std::fprintf(stderr, "bench_ZoneRepeteeSaisie: %s\n", s.c_str());
    state.SkipWithError(s.c_str());
    return false;
}

void BM_ClicSaisieZoneRepetee(benchmark::State& state) {
    CZROuverte cl;
    CChampZoneRepeteeObj* p = cl.pclZR();
    if (!p) {
        Echec(state, "the looper did not open");
        return;
    }
    if (p->eActionUser() != 4) {
        Echec(state, "the looper is not in user action mode 4 (" + std::to_string(p->eActionUser()) + ")");
        return;
    }

    // The Qt side: the same grid in a view of the same size.
    QStandardItemModel clModele(kLIGNES, kCHAMPS);
    for (int r = 0; r < kLIGNES; ++r)
        for (int c = 0; c < kCHAMPS; ++c)
            clModele.setItem(r, c, new QStandardItem(QStringLiteral("r%1c%2").arg(r).arg(c)));
    QWidget clFenetre;
    clFenetre.resize(kLARGEUR + 40, kHAUTEUR + 40);
    QTableView clVue(&clFenetre);
    clVue.setGeometry(10, 10, kLARGEUR, kHAUTEUR);
    clVue.setModel(&clModele);
    CDelegueBanc clDelegue;
    clVue.setItemDelegate(&clDelegue);
    clVue.setSelectionBehavior(QAbstractItemView::SelectRows);
    clVue.setSelectionMode(QAbstractItemView::SingleSelection);
    for (int c = 0; c < kCHAMPS; ++c) clVue.setColumnWidth(c, kLARGEUR_CHAMP + 4);
    for (int r = 0; r < kLIGNES; ++r) clVue.setRowHeight(r, kHAUTEUR_LIGNE);
    clVue.verticalHeader()->hide();
    const QModelIndex iCellule = clModele.index(kLIGNE_SAISIE, kCHAMP_CLIQUE);
    const QModelIndex iSortie = clModele.index(kLIGNE_SORTIE, 0);

    // The looper's start: row 3 current, not in input; then one round trip
    // untimed, checked.
    cl.Clic(cl.ptVide(kLIGNE_SORTIE));
    if (const std::string s = cl.sHorsSaisie(kLIGNE_SORTIE); !s.empty()) {
        Echec(state, "before the first round trip: " + s);
        return;
    }
    cl.Clic(cl.ptEdit(kLIGNE_SAISIE));
    if (const std::string s = cl.sEnSaisie(kLIGNE_SAISIE); !s.empty()) {
        Echec(state, "the click on row " + std::to_string(kLIGNE_SAISIE) + "'s edit: " + s);
        return;
    }
    cl.Clic(cl.ptVide(kLIGNE_SORTIE));
    if (const std::string s = cl.sHorsSaisie(kLIGNE_SORTIE); !s.empty()) {
        Echec(state, s);
        return;
    }

    // Qt's window shown after the looper's window has been used, then the
    // looper's window activated again: each side is active during its own
    // round trip.
    clFenetre.show();
    if (!QTest::qWaitForWindowExposed(&clFenetre)) {
        Echec(state, "the view was not shown");
        return;
    }
    QWidget* pFenZR = p->pGetFenetre()->window();

    double dEntree = 0, dSortie = 0, dQtEntree = 0, dQtSortie = 0;
    for (auto _ : state) {
        // The looper.
        pFenZR->activateWindow();
        QApplication::setActiveWindow(pFenZR);
        const long nEntreesAvant = cl.nEntreesLigne;
        const auto t0 = Horloge::now();
        cl.Clic(cl.ptEdit(kLIGNE_SAISIE));
        const double dE = dSecondes(t0);
        if (const std::string s = cl.sEnSaisie(kLIGNE_SAISIE); !s.empty()) {
            Echec(state, "in the timing: " + s);
            return;
        }
        if (cl.nEntreesLigne == nEntreesAvant) {
            Echec(state, "the row entry code did not run");
            return;
        }
        const auto t1 = Horloge::now();
        cl.Clic(cl.ptVide(kLIGNE_SORTIE));
        const double dS = dSecondes(t1);
        if (const std::string s = cl.sHorsSaisie(kLIGNE_SORTIE); !s.empty()) {
            Echec(state, "in the timing: " + s);
            return;
        }

        // The view: the row left on current, the same cell made current
        // and edited, the editor closed by Escape and deleted.
        clFenetre.activateWindow();
        QApplication::setActiveWindow(&clFenetre);
        clVue.setCurrentIndex(iSortie);
        const auto t2 = Horloge::now();
        clVue.setCurrentIndex(iCellule);
        clVue.edit(iCellule);
        const double dQE = dSecondes(t2);
        QWidget* pEditeur = clDelegue.m_pDernier;
        if (!pEditeur || QApplication::focusWidget() != pEditeur || clVue.currentIndex() != iCellule) {
            Echec(state, "the view's editor is not open with the focus on the cell");
            return;
        }
        const auto t3 = Horloge::now();
        QTest::keyClick(pEditeur, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const double dQS = dSecondes(t3);
        if (clDelegue.m_pDernier || clVue.indexWidget(iCellule)) {
            Echec(state, "the view's editor was not closed");
            return;
        }
        state.SetIterationTime(dE + dS);
        dEntree += dE;
        dSortie += dS;
        dQtEntree += dQE;
        dQtSortie += dQS;
    }
    const double n = double(state.iterations());
    state.counters["enter_us"] = dEntree * 1e6 / n;
    state.counters["leave_us"] = dSortie * 1e6 / n;
    state.counters["qt_us"] = (dQtEntree + dQtSortie) * 1e6 / n;
    state.counters["qt_enter_us"] = dQtEntree * 1e6 / n;
    state.counters["qt_leave_us"] = dQtSortie * 1e6 / n;
    if (dQtEntree + dQtSortie > 0) state.counters["ratio"] = (dEntree + dSortie) / (dQtEntree + dQtSortie);
    state.SetLabel("click into a looper row's edit and out, against QTableView setCurrentIndex+edit and Escape");
}

}  // namespace

BENCHMARK(BM_ClicSaisieZoneRepetee)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(500);

int main(int argc, char** argv) {
    // The value conversions are the virtual machine's, as a module receives them.
    kvbancchamps::LieRoutinesValeursVM();
    return kvbancchamps::MainBancChamps(argc, argv, nullptr, true);
}
