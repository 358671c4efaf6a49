/*
 * Thin wrappers that turn calls on a bare widget into Qt calls, converting between Qt's points and
 * the module's own point and rectangle types. They keep no state between calls. Several operations
 * have no effect here and exist as empty bodies, and the scroll bar sizes are constants rather
 * than values read from the Qt style.
 */
#include "gui/fenetre/WidgetOBJ.h"

#include <QtGui/QClipboard>
#include <QtGui/QCursor>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include "gui/composante/ComposanteOBJ.h"
#include "gui/draw/InfoDessin.h"

namespace {

// A null pointer becomes a null QString, so callers need no test of their own.
QString sQt(const wchar_t* psz) { return psz ? QString::fromWCharArray(psz) : QString(); }

}  // namespace

void OBJ_DeplaceFenetre(QWidget* pWidget, double dX, double dY) {
    // The casts drop the fraction towards zero: 10.9 gives 10 and -0.5 gives 0.
    if (pWidget) pWidget->move(static_cast<int>(dX), static_cast<int>(dY));
}

void OBJ_RedimensionneFenetre(QWidget* pWidget, int nLargeur, int nHauteur) {
    if (pWidget) pWidget->resize(nLargeur, nHauteur);
}

QWidget* OBJ_pDonneFocus(QWidget* pWidget) {
    if (!pWidget) return nullptr;
    pWidget->setFocus(Qt::OtherFocusReason);
    // This may be a child of the widget, or null, so the caller cannot count on getting pWidget
    // back.
    return pWidget->focusWidget();
}

void OBJ_RedessineFenetre(QWidget* pWidget) {
    // Only schedules the paint: it runs later from the event loop, and several requests before
    // then merge into one.
    if (pWidget) pWidget->update();
}

bool OBJ_bFenetreVivante(QWidget* pWidget) { return pWidget != nullptr; }

// Qt answers false while an ancestor is hidden, even after OBJ_SetFenetreVisible was called with a
// non-zero value on this widget.
bool OBJ_bFenetreVisible(QWidget* pWidget) { return pWidget && pWidget->isVisible(); }

bool OBJ_bIsVisibleSystemDirect(QWidget* pWidget) { return OBJ_bFenetreVisible(pWidget); }

void OBJ_SetFenetreVisible(QWidget* pWidget, int bVisible) {
    if (pWidget) pWidget->setVisible(bVisible != 0);
}

CPoint2D OBJ_clGetPosSouris(QWidget* pWidget) {
    if (!pWidget) return CPoint2D();
    // With the cursor outside the widget the result is negative or beyond its size; it is not
    // clamped.
    const QPoint pt = pWidget->mapFromGlobal(QCursor::pos());
    return CPoint2D(pt.x(), pt.y());
}

CPoint2D OBJ_clGetPosFenetre(QWidget* pWidget) {
    if (!pWidget) return CPoint2D();
    const QPoint pt = pWidget->mapFromGlobal(pWidget->pos());
    return CPoint2D(pt.x(), pt.y());
}

void OBJ_GetRectangleFen(QWidget* pWidget, CRectangle2D& r) {
    if (!pWidget) return;
    const CPoint2D pt = OBJ_clGetPosFenetre(pWidget);
    r.x = pt.x;
    r.y = pt.y;
    r.cx = pWidget->width();
    r.cy = pWidget->height();
}

void OBJ_CoordonneesClientVersEcran(QWidget* pWidget, tagPOINT* pPoint) {
    if (!pWidget || !pPoint) return;
    const QPoint pt = pWidget->mapToGlobal(QPoint(pPoint->x, pPoint->y));
    pPoint->x = pt.x();
    pPoint->y = pt.y();
}

QWidget* OBJ_pGetParent(QWidget* pWidget) { return pWidget ? pWidget->parentWidget() : nullptr; }

QWidget* OBJ_pGetTopLevelParent(QWidget*) { return nullptr; }

QWidget* OBJ_pGetFenetreFocus() { return QApplication::focusWidget(); }

void OBJ_BipSysteme() {
    if (CComposanteOBJ::s_pclGetApplicationQT()) QApplication::beep();
}

int OBJ_bVersPressePapier(const wchar_t* pszTexte) {
    if (QClipboard* p = QGuiApplication::clipboard()) p->setText(sQt(pszTexte), QClipboard::Clipboard);
    // The answer is 1 even when there was no clipboard object to write to.
    return 1;
}

CInfoDessin* OBJ_pclCreeInfoDessinFen(QWidget*) { return new CInfoDessin(CInfoDessin::s_piGetPeintreTemp()); }

void OBJ_LibereInfoDessinFen(QWidget*, CInfoDessin* pclInfo) { delete pclInfo; }

int OBJ_nGetLargeurAscenseurV() { return 20; }
int OBJ_nGetHauteurAscenseurH() { return 20; }
int OBJ_nGetHauteurAscenseurV() { return 20; }

// Nothing is queued and no error is reported, so a caller must not wait for the message to arrive.
void OBJ_PostMessage(QWidget*, unsigned, uintptr_t, intptr_t) {}
void OBJ_JoueSon(const wchar_t*) {}
void OBJ_PasseAuPremierPlan(QWidget*) {}
void OBJ_PasseEnArrierePlan(QWidget*) {}
