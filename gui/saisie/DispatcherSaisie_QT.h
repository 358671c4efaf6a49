// The inner widget of an edit control: the dispatcher of its Qt editor
// (QLineEdit or QTextEdit). Every handler asks the controller first, as
// the base dispatcher does, but its native handling is the editor's own
// (not QWidget's), so that an answer of 1 lets the editor type, place the
// caret, select, scroll and paint itself. Timer, leave and context-menu
// events keep the base's handling: the editor's own context menu never
// shows.
#pragma once
#include <QtCore/QPointer>

#include "gui/fenetre/QTDispatcher.h"
#include "gui/saisie/ControleurChampSaisie_QT.h"

template <class T>
class CQTDispatcherSaisie : public CQTDispatcher<T> {
public:
    using CQTDispatcher<T>::CQTDispatcher;

    // The editor's own handlers, for the view to call directly.
    void FocusInSysteme(QFocusEvent* e) { T::focusInEvent(e); }
    void MousePressSysteme(QMouseEvent* e) { T::mousePressEvent(e); }
    void KeyPressSysteme(QKeyEvent* e) { T::keyPressEvent(e); }

protected:
    using CQTDispatcher<T>::_Source;
    using CQTDispatcher<T>::_Decide;
    template <class R>
    using PFN = int (CControleurBase_OBJ::*)(const R&);

    void mousePressEvent(QMouseEvent* e) override {
        _Souris(e, _pfnBouton(e, &CControleurBase_OBJ::veQuandPresseBoutonGaucheSouris,
                              &CControleurBase_OBJ::veQuandPresseBoutonDroitSouris,
                              &CControleurBase_OBJ::veQuandPresseBoutonMilieuSouris),
                [&] { T::mousePressEvent(e); });
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        _Souris(e, _pfnBouton(e, &CControleurBase_OBJ::veQuandRelacheBoutonGaucheSouris,
                              &CControleurBase_OBJ::veQuandRelacheBoutonDroitSouris,
                              &CControleurBase_OBJ::veQuandRelacheBoutonMilieuSouris),
                [&] { T::mouseReleaseEvent(e); });
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        _Souris(e, _pfnBouton(e, &CControleurBase_OBJ::veQuandDoubleClicBoutonGauche,
                              &CControleurBase_OBJ::veQuandDoubleClicBoutonDroit,
                              &CControleurBase_OBJ::veQuandDoubleClicBoutonMilieu),
                [&] { T::mouseDoubleClickEvent(e); });
    }
    // A move (drag selection when the controller lets Qt handle it).
    void mouseMoveEvent(QMouseEvent* e) override {
        _Souris(e, &CControleurBase_OBJ::veQuandDeplacementSouris, [&] { T::mouseMoveEvent(e); });
    }
    void wheelEvent(QWheelEvent* e) override {
        _Passe<CInfoEveMolette>(
            e, &CControleurBase_OBJ::veQuandMouvementMolette,
            [&](CInfoEveMolette& cl) { __RemplitEvenementMolette(e, cl); }, [&] { T::wheelEvent(e); });
    }
    void keyPressEvent(QKeyEvent* e) override {
        // The table moved the input (or left the table itself): the key
        // must not go on to the parent widgets, whose Tab would move the
        // focus once more.
        const bool bTabTable =
            (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab) && _bTabulationAuControleur();
        QPointer<QObject> pVivant(this);
        _Passe<CInfoEveClavier>(
            e, &CControleurBase_OBJ::veQuandPresseBoutonClavier,
            [&](CInfoEveClavier& cl) { __RemplitEvenementClavier(e, cl); }, [&] { T::keyPressEvent(e); });
        if (bTabTable && pVivant) e->accept();
    }
    void keyReleaseEvent(QKeyEvent* e) override {
        _Passe<CInfoEveClavier>(
            e, &CControleurBase_OBJ::veQuandRelacheBoutonClavier,
            [&](CInfoEveClavier& cl) { __RemplitEvenementClavier(e, cl); }, [&] { T::keyReleaseEvent(e); });
    }
    // The edit's controller hands the event to the editor itself (before
    // the entry handling): the answer only decides acceptance.
    void focusInEvent(QFocusEvent* e) override {
        _Passe<CInfoEveFocus>(e, &CControleurBase_OBJ::veQuandRecoitFocus, [](CInfoEveFocus& cl) { cl.m_bGagne = 1; },
                              [] {});
    }
    void focusOutEvent(QFocusEvent* e) override {
        _Passe<CInfoEveFocus>(e, &CControleurBase_OBJ::veQuandPerdFocus, [](CInfoEveFocus& cl) { cl.m_bGagne = 0; },
                              [&] { T::focusOutEvent(e); });
    }
    // The editor paints itself; a view, when one is given, draws over it as
    // on any dispatcher.
    void paintEvent(QPaintEvent* e) override {
        CVueBase_QT* pclVue = this->pclGetVue();
        if (!pclVue || pclVue->vbAffichageQT()) T::paintEvent(e);
        if (pclVue) CQTDispatcher<T>::paintEvent(e);
    }
    void moveEvent(QMoveEvent* e) override {
        _Passe<CInfoEvePosition>(
            e, &CControleurBase_OBJ::veQuandRepositionne,
            [&](CInfoEvePosition& cl) {
                cl.m_nX = e->pos().x();
                cl.m_nY = e->pos().y();
            },
            [&] { T::moveEvent(e); });
    }
    // The text edit lays its scroll area out on resize.
    void resizeEvent(QResizeEvent* e) override {
        _Passe<CInfoEveDimension>(
            e, &CControleurBase_OBJ::veQuandRedimensionne,
            [&](CInfoEveDimension& cl) {
                cl.m_nLargeur = e->size().width();
                cl.m_nHauteur = e->size().height();
            },
            [&] { T::resizeEvent(e); });
    }
    bool focusNextPrevChild(bool bSuivant) override {
        if (_bTabulationAuControleur()) return false;
        return T::focusNextPrevChild(bSuivant);
    }
    void closeEvent(QCloseEvent* e) override {
        _Passe<CInfoEvenement>(e, &CControleurBase_OBJ::veQuandFermeture, [](CInfoEvenement&) {},
                               [&] { T::closeEvent(e); });
    }

private:
    bool _bTabulationAuControleur() {
        auto* pcl = dynamic_cast<CControleurChampSaisie_QT*>(this->pclGetControleur());
        return pcl && pcl->bGardeTabulation();
    }
    // The event's record (its source and native event, then what fnRemplit
    // adds) to the controller operation, then the editor's handler when
    // the answer is 1; nothing at all without a controller.
    template <class R, class FR, class FN>
    void _Passe(QEvent* e, PFN<R> pfn, FR&& fnRemplit, FN&& fnNatif) {
        CControleurBase_QT* pcl = this->pclGetControleur();
        if (!pcl) return;
        R cl;
        _Source(cl, e);
        fnRemplit(cl);
        _Decide([&] { return (pcl->*pfn)(cl); }, e, fnNatif);
    }
    // The controller operation of the event's button; null for a button
    // other than left, right and middle.
    static PFN<CInfoEveSouris> _pfnBouton(QMouseEvent* e, PFN<CInfoEveSouris> pfnGauche, PFN<CInfoEveSouris> pfnDroit,
                                          PFN<CInfoEveSouris> pfnMilieu) {
        switch (e->button()) {
            case Qt::LeftButton: return pfnGauche;
            case Qt::RightButton: return pfnDroit;
            case Qt::MiddleButton: return pfnMilieu;
            default: return nullptr;
        }
    }
    // A mouse event to the operation (none: ignored, nothing called).
    template <class F>
    void _Souris(QMouseEvent* e, PFN<CInfoEveSouris> pfn, F&& fnNatif) {
        if (!this->pclGetControleur()) return;
        if (!pfn) {
            e->ignore();
            return;
        }
        _Passe<CInfoEveSouris>(
            e, pfn, [&](CInfoEveSouris& cl) { __RemplitEvenementSouris(this->pclGetControleur(), e, cl); }, fnNatif);
    }
};
