// The widget of an edit control: the dispatcher of its Qt editor (QLineEdit
// or QTextEdit) whose key, left-button and focus handlers fall back on the
// editor's own handling (not QWidget's), so that an answer of 1 from the
// controller lets the editor type, place the caret and show the focus.
#pragma once
#include <QtCore/QPointer>

#include "gui/fenetre/QTDispatcher.h"

template <class T>
class CQTDispatcherSaisie : public CQTDispatcher<T> {
public:
    using CQTDispatcher<T>::CQTDispatcher;

    // The editor's own handlers, for the view to call directly.
    void FocusInSysteme(QFocusEvent* e) { T::focusInEvent(e); }
    void MousePressSysteme(QMouseEvent* e) { T::mousePressEvent(e); }

protected:
    // The base dispatcher's record source and decision (the answer 1 runs
    // the editor's handler; nothing is touched once the code destroyed it).
    using CQTDispatcher<T>::_Source;
    using CQTDispatcher<T>::_Decide;
    void keyPressEvent(QKeyEvent* e) override {
        CControleurBase_QT* pcl = this->pclGetControleur();
        if (!pcl) return;
        CInfoEveClavier cl;
        _Source(cl, e);
        __RemplitEvenementClavier(e, cl);
        _Decide([&] { return pcl->veQuandPresseBoutonClavier(cl); }, e, [&] { T::keyPressEvent(e); });
    }
    void mousePressEvent(QMouseEvent* e) override {
        CControleurBase_QT* pcl = this->pclGetControleur();
        if (!pcl || e->button() != Qt::LeftButton) {
            CQTDispatcher<T>::mousePressEvent(e);
            return;
        }
        CInfoEveSouris cl;
        cl.m_pclSource = this;
        __RemplitEvenementSouris(pcl, e, cl);
        _Decide([&] { return pcl->veQuandPresseBoutonGaucheSouris(cl); }, e, [&] { T::mousePressEvent(e); });
    }
    // A move or a release of the left button: the editor's own handling
    // (drag selection) when the controller lets Qt handle it.
    void mouseMoveEvent(QMouseEvent* e) override {
        CControleurBase_QT* pcl = this->pclGetControleur();
        if (!pcl) return;
        CInfoEveSouris cl;
        cl.m_pclSource = this;
        __RemplitEvenementSouris(pcl, e, cl);
        _Decide([&] { return pcl->veQuandDeplacementSouris(cl); }, e, [&] { T::mouseMoveEvent(e); });
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        CControleurBase_QT* pcl = this->pclGetControleur();
        if (!pcl || e->button() != Qt::LeftButton) {
            CQTDispatcher<T>::mouseReleaseEvent(e);
            return;
        }
        CInfoEveSouris cl;
        cl.m_pclSource = this;
        __RemplitEvenementSouris(pcl, e, cl);
        _Decide([&] { return pcl->veQuandRelacheBoutonGaucheSouris(cl); }, e, [&] { T::mouseReleaseEvent(e); });
    }
    void focusInEvent(QFocusEvent* e) override {
        CControleurBase_QT* pcl = this->pclGetControleur();
        if (!pcl) return;
        CInfoEveFocus cl;
        _Source(cl, e);
        cl.m_bGagne = 1;
        // The view already handed the event to the editor (the controller's
        // system focus handling): the answer only decides acceptance.
        _Decide([&] { return pcl->veQuandRecoitFocus(cl); }, e, [] {});
    }
    void focusOutEvent(QFocusEvent* e) override {
        CControleurBase_QT* pcl = this->pclGetControleur();
        if (!pcl) return;
        CInfoEveFocus cl;
        _Source(cl, e);
        cl.m_bGagne = 0;
        _Decide([&] { return pcl->veQuandPerdFocus(cl); }, e, [&] { T::focusOutEvent(e); });
    }
};
