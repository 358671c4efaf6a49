// The calendar's controller (gui/controles): a drag selection over the 30
// first days of a month in period mode, a Qt press on the 1st, a move over
// each following day and the release on the 30th, sent to the calendar's
// widget, against the same press, moves and release sent to the day table
// of a QCalendarWidget (which follows the mouse with its one selected day).
// The module's row runs first; the Qt row carries "ratio", the module's
// time over Qt's (above 1: the module is slower).
#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDate>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QWidget>
#include <map>
#include <string>
#include <vector>

#include "base/values/Any.h"
#include "gui/bench/ChampsBanc.h"
#include "gui/controles/ChampCalendrier.h"
#include "gui/controles/VueChampCalendrier_OBJ.h"
#include "gui/draw/InfoDessin.h"
#include "gui/fenetre/VueBase_QT.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {

constexpr int kJOURS = 30;
double gdModule = 0;

void Souris(QWidget* p, QEvent::Type eType, QPoint pt) {
    QMouseEvent e(eType, pt, p->mapToGlobal(pt), eType == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                  eType == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(p, &e);
}

// The press on the first point, a move over each other one, the release
// on the last.
void Glisse(QWidget* p, const std::vector<QPoint>& vPoints) {
    Souris(p, QEvent::MouseButtonPress, vPoints.front());
    for (size_t i = 1; i < vPoints.size(); ++i) Souris(p, QEvent::MouseMove, vPoints[i]);
    Souris(p, QEvent::MouseButtonRelease, vPoints.back());
}

void BM_GlisserCalendrier(benchmark::State& state) {
    QWidget clParent;
    clParent.resize(300, 300);
    auto* pcl = new CChampCalendrier;
    pcl->hResInit();
    pcl->SetOptionsCalendrier(0xFF, false);
    pcl->SetOptionsCalendrier(CChampCalendrier::OPT_BOUTON_AUJOURDHUI | CChampCalendrier::OPT_AUTRE_MOIS_DATE |
                                  CChampCalendrier::OPT_PERIODE,
                              true);
    pcl->SetSize(210, 180);
    // No window holds the calendar here: it takes no focus at the press.
    pcl->SetPrendFocus(false);
    if (!pcl->vbCreeALEcranGenerique(CInfoCreationFen(&clParent), 1, nullptr, nullptr)) {
        state.SkipWithError("no calendar widget");
        return;
    }
    clParent.show();
    CInfoDessin clDessin;
    tagRECT rc{0, 0, 0, 0};
    CVueBase_QT::s_bCalculeOffsetZoneClient(pcl, &clDessin, &rc);
    pcl->SetDimentionInt_NoWindowCall(rc.right - rc.left, rc.bottom - rc.top);
    pcl->SetMoisCourant(L"20240301");
    auto* pclVue = dynamic_cast<CVueChampCalendrier_OBJ*>(pcl->pclGetVue());
    std::vector<QPoint> vPoints;
    for (int j = 1; pclVue && j <= kJOURS; ++j) {
        wchar_t sz[9];
        swprintf(sz, 9, L"202403%02d", j);
        tagRECT rcJour{0, 0, 0, 0};
        if (!pclVue->bGetRectJour(nullptr, CDateCalendrier(sz), &rcJour, 1)) break;
        vPoints.emplace_back((rcJour.left + rcJour.right) / 2 + clDessin.nGetOffsetX(),
                             (rcJour.top + rcJour.bottom) / 2 + clDessin.nGetOffsetY());
    }
    if (static_cast<int>(vPoints.size()) != kJOURS) {
        state.SkipWithError("the days of March 2024 have no cells");
        return;
    }
    QWidget* pWidget = pcl->pGetWidget();
    CAny clVide;
    SetCAnyTexte(&clVide, L"");
    gdModule = kvbancchamps::dMesure(state, [&] {
        pcl->xSet_PropValeur(clVide, nullptr);
        Glisse(pWidget, vPoints);
        benchmark::DoNotOptimize(pcl->nGetNbSelectionSupplementaire());
    });
    if (pcl->nGetNbSelectionSupplementaire() != kJOURS - 1) {
        state.SkipWithError("the drag did not select 30 days");
    }
    pcl->vDestruitChampSystemeGenerique();
    pcl->nRelease();
}

void BM_GlisserQCalendarWidget(benchmark::State& state) {
    QCalendarWidget clCalendrier;
    // At its own size hint: every row in view, so that the table never
    // scrolls under the mouse.
    clCalendrier.resize(clCalendrier.sizeHint().expandedTo(QSize(210, 180)));
    clCalendrier.setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    clCalendrier.setCurrentPage(2024, 3);
    clCalendrier.show();
    QCoreApplication::processEvents();
    auto* pTable = clCalendrier.findChild<QTableView*>();
    if (!pTable) {
        state.SkipWithError("no day table in QCalendarWidget");
        return;
    }
    QWidget* pVue = pTable->viewport();
    // Each cell clicked once: the date it selects gives the cell of a day.
    std::map<QDate, QPoint> mCellules;
    QAbstractItemModel* pModele = pTable->model();
    std::vector<QPoint> vCentres;
    for (int r = 0; r < pModele->rowCount(); ++r)
        for (int c = 0; c < pModele->columnCount(); ++c)
            vCentres.push_back(pTable->visualRect(pModele->index(r, c)).center());
    for (const QPoint& pt : vCentres) {
        Souris(pVue, QEvent::MouseButtonPress, pt);
        Souris(pVue, QEvent::MouseButtonRelease, pt);
        if (clCalendrier.selectedDate().month() == 3) mCellules[clCalendrier.selectedDate()] = pt;
        clCalendrier.setCurrentPage(2024, 3);
    }
    std::vector<QPoint> vPoints;
    for (int j = 1; j <= kJOURS; ++j) {
        auto it = mCellules.find(QDate(2024, 3, j));
        if (it == mCellules.end()) break;
        vPoints.push_back(it->second);
    }
    if (static_cast<int>(vPoints.size()) != kJOURS) {
        state.SkipWithError("the days of March 2024 have no cells");
        return;
    }
    const double d = kvbancchamps::dMesure(state, [&] {
        clCalendrier.setSelectedDate(QDate(2024, 3, 15));
        Glisse(pVue, vPoints);
        benchmark::DoNotOptimize(clCalendrier.selectedDate());
    });
    if (clCalendrier.selectedDate() != QDate(2024, 3, kJOURS)) state.SkipWithError("the drag did not end on the 30th");
    if (gdModule > 0) state.counters["ratio"] = gdModule / d;
}

}  // namespace

BENCHMARK(BM_GlisserCalendrier)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GlisserQCalendarWidget)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) { return kvbancchamps::MainBancChamps(argc, argv, nullptr); }
