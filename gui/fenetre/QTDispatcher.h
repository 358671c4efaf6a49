// The Qt widget of every window and control: CQTDispatcher<T> derives from
// the Qt widget class T (QWidget, QDialog, and for controls QPushButton,
// QLabel, QLineEdit, QTextEdit ...) and overrides sixteen Qt handlers. Each
// turns its Qt event into an event record (InfoEvenement.h) and calls the
// controller; an answer of exactly 1 runs the base handler and accepts the
// event, anything else skips it and ignores the event so that Qt passes it
// to the parent widget. Timer and leave events drop the answer; the
// context-menu answer only decides acceptance. Paint events go to the view.
// With no controller a handler does nothing. The dispatcher holds plain
// pointers to controller and view: the controller resets them
// (ResetVueEtControleur) when it goes first.
#pragma once
#include <QtGui/QCloseEvent>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QFocusEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QMoveEvent>
#include <QtGui/QPaintEvent>
#include <QtGui/QResizeEvent>
#include <QtGui/QWheelEvent>
#include <QtCore/QPointer>
#include <QtWidgets/QDialog>
#include <QtWidgets/QWidget>
#include <type_traits>

#include "base/abi/IPeintre.h"
#include "gui/draw/InfoDessin.h"
#include "gui/fenetre/ControleurBase_QT.h"
#include "gui/fenetre/FenQT.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/fenetre/InfoEvenement.h"
#include "gui/fenetre/VueBase_QT.h"

// What a controller keeps of its dispatchers. Slot order: the reset, then
// the destructor.
class IQTDispatcher {
public:
    // Forgets the controller and the view: no event passes any more and
    // nothing is drawn.
    virtual void ResetVueEtControleur() = 0;
    virtual ~IQTDispatcher() = default;
};

// ---- Translation of Qt events into records ----
// The modifier by priority Alt, Shift, Control (0 without modifiers; left
// as it is for Meta or keypad alone), and the combined 0x06000000 for Shift
// with Control.
void __RemplitModifieurs(QInputEvent* pEvenement, CInfoEveEntreeUtilisateur& clInfo);
// The position in client coordinates of the controller's model, or in
// widget coordinates with the outside flag when it lies outside the client
// area.
void __RemplitEvenementSouris(CControleurBase_QT* pclControleur, QMouseEvent* pEvenement, CInfoEveSouris& clInfo);
void __RemplitEvenementClavier(QKeyEvent* pEvenement, CInfoEveClavier& clInfo);
// Notches = delta / 120 truncated toward zero, lines = notches x 3.
void __RemplitEvenementMolette(QWheelEvent* pEvenement, CInfoEveMolette& clInfo);
// The global position; outside only when the client rectangle is not empty
// and the widget position lies outside it.
void __RemplitEvenementMenuContextuel(CControleurBase_QT* pclControleur, QContextMenuEvent* pEvenement,
                                      CInfoEveContextMenu& clInfo);
// Qt key to Windows-style code; *pnFlag (may be null) 1 for a virtual-key
// code of the table, else 0 (keys outside the table come back unchanged).
int __nConvertitKeyQTVersCharCodeWindows(int nKey, int* pnFlag);
// Windows-style code to Qt key; codes outside the table come back unchanged.
int __nConvertitCharCodeWindowsVersKeyQT(int nCode);

template <class T>
class CQTDispatcher : public T, public IQTDispatcher {
    static_assert(std::is_base_of_v<QWidget, T>, "a dispatcher is a Qt widget");
    // The base of the handlers QDialog overrides (close, resize, key press).
    using TBaseDialogue = std::conditional_t<std::is_base_of_v<QDialog, T>, QDialog, QWidget>;

public:
    // Built on the record's parent with no window flags; with a controller,
    // the flags become Qt::Popup when the record asks for a popup (else 0)
    // and the dispatcher registers with the controller.
    CQTDispatcher(const CInfoCreationFen& clInfo, CControleurBase_QT* pclControleur, CVueBase_QT* pclVue)
        : T(clInfo.m_pclParent), m_pclControleur(pclControleur), m_pclVue(pclVue) {
        if (!m_pclControleur) return;
        this->setWindowFlags(clInfo.m_nFlag ? Qt::Popup : Qt::WindowFlags());
        m_pclControleur->AddDispatcher(this);
    }
    CQTDispatcher(const CQTDispatcher&) = delete;
    CQTDispatcher& operator=(const CQTDispatcher&) = delete;

    // Unregisters from the controller, tells the view, then the controller.
    // A widget still bound to its object in the widget table is unbound,
    // and an object that still holds it forgets it, so that no object keeps
    // a pointer to a freed widget (also without a view).
    ~CQTDispatcher() override {
        if (m_pclControleur) {
            CControleurBase_QT* pclControleur = m_pclControleur;
            pclControleur->RemoveDispatcher(this);
            if (m_pclVue) m_pclVue->vNotifieDestructionDispatcher(this);
            pclControleur->vTraiteDestruction();
        }
        if (CFenQT* pclFen = CFenQT::pclGetWindowFromWidget(this)) {
            if (pclFen->pGetWidget() == this)
                pclFen->vNotifieDetruit();
            else
                CFenQT::SaveWindowInWidget(nullptr, this);
        }
    }

    void ResetVueEtControleur() override {
        m_pclControleur = nullptr;
        m_pclVue = nullptr;
    }

    CControleurBase_QT* pclGetControleur() const { return m_pclControleur; }
    CVueBase_QT* pclGetVue() const { return m_pclVue; }
    // Another view of the same model, which replaces its view while the
    // widget lives (a progress bar changing its kind); the caller frees the
    // old view after this call.
    void SetVue(CVueBase_QT* pclVue) { m_pclVue = pclVue; }

protected:
    // ---- The Qt handlers, in the order of Qt's table ----
    void timerEvent(QTimerEvent* e) override {
        if (!m_pclControleur) return;
        CInfoEveTimer cl;
        _Source(cl, e);
        cl.m_nIdTimer = e->timerId();
        m_pclControleur->veQuandEvenementTimer(cl);
    }
    void mousePressEvent(QMouseEvent* e) override {
        if (!m_pclControleur) return;
        using PFN = int (CControleurBase_OBJ::*)(const CInfoEveSouris&);
        PFN pfn = nullptr;
        switch (e->button()) {
            case Qt::LeftButton: pfn = &CControleurBase_OBJ::veQuandPresseBoutonGaucheSouris; break;
            case Qt::RightButton: pfn = &CControleurBase_OBJ::veQuandPresseBoutonDroitSouris; break;
            case Qt::MiddleButton: pfn = &CControleurBase_OBJ::veQuandPresseBoutonMilieuSouris; break;
            default: e->ignore(); return;
        }
        CInfoEveSouris cl;
        _Souris(cl, e);
        _Decide([&] { return (m_pclControleur->*pfn)(cl); }, e, [&] { QWidget::mousePressEvent(e); });
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (!m_pclControleur) return;
        using PFN = int (CControleurBase_OBJ::*)(const CInfoEveSouris&);
        PFN pfn = nullptr;
        switch (e->button()) {
            case Qt::LeftButton: pfn = &CControleurBase_OBJ::veQuandRelacheBoutonGaucheSouris; break;
            case Qt::RightButton: pfn = &CControleurBase_OBJ::veQuandRelacheBoutonDroitSouris; break;
            case Qt::MiddleButton: pfn = &CControleurBase_OBJ::veQuandRelacheBoutonMilieuSouris; break;
            default: e->ignore(); return;
        }
        CInfoEveSouris cl;
        _Souris(cl, e);
        _Decide([&] { return (m_pclControleur->*pfn)(cl); }, e, [&] { QWidget::mouseReleaseEvent(e); });
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        if (!m_pclControleur) return;
        using PFN = int (CControleurBase_OBJ::*)(const CInfoEveSouris&);
        PFN pfn = nullptr;
        switch (e->button()) {
            case Qt::LeftButton: pfn = &CControleurBase_OBJ::veQuandDoubleClicBoutonGauche; break;
            case Qt::RightButton: pfn = &CControleurBase_OBJ::veQuandDoubleClicBoutonDroit; break;
            case Qt::MiddleButton: pfn = &CControleurBase_OBJ::veQuandDoubleClicBoutonMilieu; break;
            default: e->ignore(); return;
        }
        CInfoEveSouris cl;
        _Souris(cl, e);
        _Decide([&] { return (m_pclControleur->*pfn)(cl); }, e, [&] { QWidget::mouseDoubleClickEvent(e); });
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (!m_pclControleur) return;
        CInfoEveSouris cl;
        _Souris(cl, e);
        _Decide([&] { return m_pclControleur->veQuandDeplacementSouris(cl); }, e, [&] { QWidget::mouseMoveEvent(e); });
    }
    void wheelEvent(QWheelEvent* e) override {
        if (!m_pclControleur) return;
        CInfoEveMolette cl;
        _Source(cl, e);
        __RemplitEvenementMolette(e, cl);
        _Decide([&] { return m_pclControleur->veQuandMouvementMolette(cl); }, e, [&] { QWidget::wheelEvent(e); });
    }
    void keyPressEvent(QKeyEvent* e) override {
        if (!m_pclControleur) return;
        CInfoEveClavier cl;
        _Source(cl, e);
        __RemplitEvenementClavier(e, cl);
        _Decide([&] { return m_pclControleur->veQuandPresseBoutonClavier(cl); }, e,
                [&] { TBaseDialogue::keyPressEvent(e); });
    }
    void keyReleaseEvent(QKeyEvent* e) override {
        if (!m_pclControleur) return;
        CInfoEveClavier cl;
        _Source(cl, e);
        __RemplitEvenementClavier(e, cl);
        _Decide([&] { return m_pclControleur->veQuandRelacheBoutonClavier(cl); }, e,
                [&] { QWidget::keyReleaseEvent(e); });
    }
    void focusInEvent(QFocusEvent* e) override {
        if (!m_pclControleur) return;
        CInfoEveFocus cl;
        _Source(cl, e);
        cl.m_bGagne = 1;
        _Decide([&] { return m_pclControleur->veQuandRecoitFocus(cl); }, e, [&] { QWidget::focusInEvent(e); });
    }
    void focusOutEvent(QFocusEvent* e) override {
        if (!m_pclControleur) return;
        CInfoEveFocus cl;
        _Source(cl, e);
        cl.m_bGagne = 0;
        _Decide([&] { return m_pclControleur->veQuandPerdFocus(cl); }, e, [&] { QWidget::focusOutEvent(e); });
    }
    void leaveEvent(QEvent*) override {
        if (m_pclControleur) m_pclControleur->veQuandSortieSouris();
    }
    void paintEvent(QPaintEvent* e) override {
        if (!m_pclVue || m_pclVue->vbAffichageQT()) QWidget::paintEvent(e);
        if (!m_pclVue) return;
        CInfoDessin clDessin(static_cast<QPaintDevice*>(this), &e->region());
        IPeintre* piPeintre = clDessin.piGetPeintreNoRef(nullptr);
        m_pclVue->vDessinNonClient(clDessin);
        if (piPeintre) piPeintre->SauveEtat();
        m_pclVue->vPrepareInfoDessinZoneClient(&clDessin);
        m_pclVue->vDessinClientAt(clDessin);
        if (piPeintre) piPeintre->RestaureEtat();
    }
    void moveEvent(QMoveEvent* e) override {
        if (!m_pclControleur) return;
        CInfoEvePosition cl;
        _Source(cl, e);
        cl.m_nX = e->pos().x();
        cl.m_nY = e->pos().y();
        _Decide([&] { return m_pclControleur->veQuandRepositionne(cl); }, e, [&] { QWidget::moveEvent(e); });
    }
    void resizeEvent(QResizeEvent* e) override {
        if (!m_pclControleur) return;
        CInfoEveDimension cl;
        _Source(cl, e);
        cl.m_nLargeur = e->size().width();
        cl.m_nHauteur = e->size().height();
        _Decide([&] { return m_pclControleur->veQuandRedimensionne(cl); }, e, [&] { TBaseDialogue::resizeEvent(e); });
    }
    void closeEvent(QCloseEvent* e) override {
        if (!m_pclControleur) return;
        CInfoEvenement cl;
        _Source(cl, e);
        _Decide([&] { return m_pclControleur->veQuandFermeture(cl); }, e, [&] { TBaseDialogue::closeEvent(e); });
    }
    void contextMenuEvent(QContextMenuEvent* e) override {
        if (!m_pclControleur) return;
        CInfoEveContextMenu cl;
        cl.m_pclSource = this;
        __RemplitEvenementMenuContextuel(m_pclControleur, e, cl);
        if (m_pclControleur->veAfficheMenuContextuel(cl) == 1)
            e->accept();
        else
            e->ignore();
    }

    // The record's source and native event (also for the dispatchers made
    // on this one).
    void _Source(CInfoEvenement& cl, QEvent* e) {
        cl.m_pclSource = this;
        cl.m_pclEvenementNatif = e;
    }
    // The controller's answer: 1, the base handler, then accepted; anything
    // else: ignored. The controller may run code that destroys this widget
    // (event code closing its window): then nothing of the widget is
    // touched any more and the event is taken as handled, so that Qt does
    // not pass it on.
    template <class FC, class F>
    void _Decide(FC&& fnControleur, QEvent* e, F&& fnBase) {
        QPointer<QWidget> pVivant(this);
        const int nReponse = fnControleur();
        if (!pVivant) {
            e->accept();
            return;
        }
        if (nReponse == 1) {
            fnBase();
            e->accept();
        } else {
            e->ignore();
        }
    }

private:
    void _Souris(CInfoEveSouris& cl, QMouseEvent* e) {
        cl.m_pclSource = this;
        __RemplitEvenementSouris(m_pclControleur, e, cl);
    }

    CControleurBase_QT* m_pclControleur;  // not owned; may be null
    CVueBase_QT* m_pclVue;                // not owned; may be null
};
