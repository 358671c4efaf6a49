// The dispatcher widget: Qt events sent through the application to a
// dispatcher with a recording controller, the answer convention seen from
// a parent widget, the translation of positions, modifiers, wheel and keys,
// the key tables, the string conversions and the dispatcher's slot order.
#include <gtest/gtest.h>

#include <QtCore/QPointer>
#include <QtCore/QTimerEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <string>
#include <vector>

#include "base/abi/tests/AppelSlot.h"
#include "gui/fenetre/QTDispatcher.h"
#include "gui/fenetre/QtHelper.h"
#include "gui/fenetre/tests/FenetreEssai.h"

namespace kvdispatcheressai {

// Writes each call into a journal, keeps the last records and answers
// nReponse (the context menu answers nReponseMenu).
class CControleurJournal : public CControleurBase_QT {
public:
    using CControleurBase_QT::CControleurBase_QT;
    std::vector<std::string> journal;
    int nReponse = 1;
    int nReponseMenu = 1;
    CInfoEveSouris souris;
    CInfoEveClavier clavier;
    CInfoEveMolette molette;
    CInfoEveTimer timer;
    CInfoEveContextMenu menu;
    int nDestructions = 0;

    int veQuandPresseBoutonGaucheSouris(const CInfoEveSouris& c) override { return Souris("PresseGauche", c); }
    int veQuandPresseBoutonDroitSouris(const CInfoEveSouris& c) override { return Souris("PresseDroit", c); }
    int veQuandPresseBoutonMilieuSouris(const CInfoEveSouris& c) override { return Souris("PresseMilieu", c); }
    int veQuandRelacheBoutonGaucheSouris(const CInfoEveSouris& c) override { return Souris("RelacheGauche", c); }
    int veQuandDoubleClicBoutonGauche(const CInfoEveSouris& c) override { return Souris("DoubleGauche", c); }
    int veQuandDeplacementSouris(const CInfoEveSouris& c) override { return Souris("Deplacement", c); }
    int veQuandMouvementMolette(const CInfoEveMolette& c) override {
        molette = c;
        return Note("Molette");
    }
    int veQuandPresseBoutonClavier(const CInfoEveClavier& c) override {
        clavier = c;
        return Note("PresseClavier");
    }
    int veQuandRelacheBoutonClavier(const CInfoEveClavier& c) override {
        clavier = c;
        return Note("RelacheClavier");
    }
    int veQuandEvenementTimer(const CInfoEveTimer& c) override {
        timer = c;
        return Note("Timer");
    }
    int veQuandSortieSouris() override { return Note("Sortie"); }
    int veQuandRecoitFocus(const CInfoEveFocus& c) override { return Note(c.m_bGagne ? "Focus1" : "FocusX"); }
    int veQuandPerdFocus(const CInfoEveFocus& c) override { return Note(c.m_bGagne ? "PerdX" : "Perd0"); }
    int veQuandRedimensionne(const CInfoEveDimension& c) override {
        return Note("Taille " + std::to_string(c.m_nLargeur) + "x" + std::to_string(c.m_nHauteur));
    }
    int veQuandRepositionne(const CInfoEvePosition& c) override {
        return Note("Position " + std::to_string(c.m_nX) + "," + std::to_string(c.m_nY));
    }
    int veQuandFermeture(const CInfoEvenement&) override { return Note("Fermeture"); }
    int veAfficheMenuContextuel(const CInfoEveContextMenu& c) override {
        menu = c;
        journal.push_back("MenuContextuel");
        return nReponseMenu;
    }
    void vTraiteDestruction() override { ++nDestructions; }

private:
    int Note(const std::string& s) {
        journal.push_back(s);
        return nReponse;
    }
    int Souris(const char* s, const CInfoEveSouris& c) {
        souris = c;
        return Note(s);
    }
};

// A parent that records the input events passed on to it.
class CParent : public QWidget {
public:
    std::vector<QEvent::Type> recus;

protected:
    bool event(QEvent* e) override {
        switch (e->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::KeyPress:
            case QEvent::Wheel:
            case QEvent::ContextMenu: recus.push_back(e->type()); break;
            default: break;
        }
        return QWidget::event(e);
    }
};

// A control of 100 x 50 (not on screen: its initial size counts) whose
// frame takes nCadre pixels on each side.
class CModeleCadre : public kvessai::CChampQTEssai {
public:
    int nCadre = 0;
    CModeleCadre() { SetInitial(0, 0, 100, 50); }
    void vReduitDesDimentionsDuCadreEx(const CInfoDessin&, tagRECT* prc, int) override {
        prc->left += nCadre;
        prc->top += nCadre;
        prc->right -= nCadre;
        prc->bottom -= nCadre;
    }
};

class Dispatcher : public kvessai::CQtEssai {
protected:
    // The application exists before the parent widget.
    const bool bApplication = CComposanteOBJ::s_pclGetApplicationQT() != nullptr;
    CModeleCadre modele;
    CControleurJournal controleur{&modele};
    CParent parent;

    // A dispatcher child of the recording parent; moves without a button
    // reach it (mouse tracking).
    CQTDispatcher<QWidget>* pclNouveau() {
        auto* w = new CQTDispatcher<QWidget>(CInfoCreationFen(&parent), &controleur, nullptr);
        w->setMouseTracking(true);
        return w;
    }
    static void Souris(QWidget* w, QEvent::Type t, Qt::MouseButton b, QPoint pt,
                       Qt::KeyboardModifiers m = Qt::NoModifier) {
        QMouseEvent e(t, pt, b, b, m);
        QApplication::sendEvent(w, &e);
    }
    static void Touche(QWidget* w, int nKey, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QKeyEvent e(QEvent::KeyPress, nKey, m);
        QApplication::sendEvent(w, &e);
    }
    static void Molette(QWidget* w, int nDelta, QPoint pt = QPoint(7, 8)) {
        QWheelEvent e(pt, pt, QPoint(), QPoint(0, nDelta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &e);
    }
};

// Answer 1 accepts (the parent sees nothing), 0 leaves the event to the
// parent; a fourth button reaches no handler and goes to the parent too.
TEST_F(Dispatcher, TheAnswerDecidesWhetherTheParentGetsTheEvent) {
    CQTDispatcher<QWidget>* w = pclNouveau();
    struct Cas {
        const char* nom;
        Qt::MouseButton bouton;
        int nReponse;
        std::vector<std::string> journal;
        bool bParent;
    };
    const Cas cas[] = {
        {"right, answer 1", Qt::RightButton, 1, {"PresseDroit"}, false},
        {"right, answer 0", Qt::RightButton, 0, {"PresseDroit"}, true},
        {"right, answer 2", Qt::RightButton, 2, {"PresseDroit"}, true},
        {"left, answer 1", Qt::LeftButton, 1, {"PresseGauche"}, false},
        {"middle, answer 0", Qt::MiddleButton, 0, {"PresseMilieu"}, true},
        {"fourth button", Qt::XButton1, 1, {}, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        controleur.journal.clear();
        parent.recus.clear();
        controleur.nReponse = c.nReponse;
        Souris(w, QEvent::MouseButtonPress, c.bouton, QPoint(5, 5));
        EXPECT_EQ(controleur.journal, c.journal);
        EXPECT_EQ(parent.recus.size(), c.bParent ? 1u : 0u);
    }
    // Keys and the wheel follow the same rule (Qt passes on no wheel event
    // it did not make itself: its acceptance tells).
    for (const int n : {1, 0}) {
        controleur.nReponse = n;
        parent.recus.clear();
        Touche(w, Qt::Key_A);
        EXPECT_EQ(parent.recus.size(), n == 1 ? 0u : 1u) << n;
        QWheelEvent e(QPointF(1, 1), QPointF(1, 1), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &e);
        EXPECT_EQ(e.isAccepted(), n == 1);
    }
}

// Answer 1 runs the base handler: the dialog's own Escape handling rejects
// it; with 0 the dialog stays.
TEST_F(Dispatcher, AnswerOneRunsTheDialogsOwnHandler) {
    for (const int n : {1, 0}) {
        SCOPED_TRACE(n);
        controleur.nReponse = n;
        CQTDispatcher<QDialog> d(CInfoCreationFen(nullptr), &controleur, nullptr);
        int nFinis = 0;
        QObject::connect(&d, &QDialog::finished, [&](int) { ++nFinis; });
        QKeyEvent e(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&d, &e);
        EXPECT_EQ(nFinis, n == 1 ? 1 : 0);
        EXPECT_EQ(e.isAccepted(), n == 1);
    }
}

// Positions inside the client area come in client coordinates; outside
// they stay in widget coordinates with the flag.
TEST_F(Dispatcher, MousePositionsInClientCoordinates) {
    modele.nCadre = 2;
    CQTDispatcher<QWidget>* w = pclNouveau();
    struct Cas {
        QPoint pt;
        int x, y, bHors;
    };
    const Cas cas[] = {{{5, 6}, 3, 4, 0}, {{2, 2}, 0, 0, 0}, {{1, 6}, 1, 6, 1}, {{98, 6}, 98, 6, 1}, {{97, 47}, 95, 45, 0}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::to_string(c.pt.x()) + "," + std::to_string(c.pt.y()));
        Souris(w, QEvent::MouseMove, Qt::NoButton, c.pt);
        EXPECT_EQ(controleur.souris.m_nX, c.x);
        EXPECT_EQ(controleur.souris.m_nY, c.y);
        EXPECT_EQ(controleur.souris.m_bHorsZoneClient, c.bHors);
        EXPECT_EQ(controleur.souris.m_pclSource, w);
    }
    // The left-button query reads the native event.
    QMouseEvent e(QEvent::MouseButtonPress, QPointF(5, 5), Qt::LeftButton, Qt::LeftButton | Qt::RightButton,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
    EXPECT_EQ(controleur.souris.m_pclEvenementNatif, &e);
    EXPECT_TRUE(controleur.souris.bBoutonGaucheEnfonce());
}

TEST_F(Dispatcher, ModifiersByPriorityAndCombined) {
    CQTDispatcher<QWidget>* w = pclNouveau();
    struct Cas {
        const char* nom;
        Qt::KeyboardModifiers m;
        int32_t nModifieur, nCombines;
    };
    const Cas cas[] = {
        {"none", Qt::NoModifier, 0, 0},
        {"shift+ctrl+alt", Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier, 0x08000000, 0x06000000},
        {"shift+ctrl", Qt::ShiftModifier | Qt::ControlModifier, 0x02000000, 0x06000000},
        {"ctrl", Qt::ControlModifier, 0x04000000, 0},
        {"alt+ctrl", Qt::AltModifier | Qt::ControlModifier, 0x08000000, 0},
        {"meta alone", Qt::MetaModifier, 0, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Touche(w, Qt::Key_V, c.m);
        EXPECT_EQ(controleur.clavier.m_nModifieur, c.nModifieur);
        EXPECT_EQ(controleur.clavier.m_nModifieursCombines, c.nCombines);
        Souris(w, QEvent::MouseMove, Qt::NoButton, QPoint(1, 1), c.m);
        EXPECT_EQ(controleur.souris.m_nModifieur, c.nModifieur);
    }
}

TEST_F(Dispatcher, WheelNotchesTruncateTowardZero) {
    CQTDispatcher<QWidget>* w = pclNouveau();
    struct Cas {
        int nDelta, nCrans, nLignes;
    };
    for (const Cas& c : {Cas{-119, 0, 0}, Cas{-240, -2, -6}, Cas{360, 3, 9}, Cas{119, 0, 0}}) {
        SCOPED_TRACE(c.nDelta);
        Molette(w, c.nDelta);
        EXPECT_EQ(controleur.molette.m_nCrans, c.nCrans);
        EXPECT_EQ(controleur.molette.m_nLignes, c.nLignes);
        EXPECT_EQ(controleur.molette.m_bParPage, 0);
        // Widget coordinates, not converted.
        EXPECT_EQ(controleur.molette.m_nX, 7);
        EXPECT_EQ(controleur.molette.m_nY, 8);
    }
}

// Keys reach the controller converted; the keypad's Enter has no entry.
TEST_F(Dispatcher, KeysReachTheControllerConverted) {
    CQTDispatcher<QWidget>* w = pclNouveau();
    struct Cas {
        int nKey, nCode, bVirtuel;
    };
    for (const Cas& c : {Cas{Qt::Key_Enter, 0x01000005, 0}, Cas{Qt::Key_Return, 13, 1}, Cas{Qt::Key_A, 65, 0},
                         Cas{Qt::Key_F5, 116, 1}}) {
        SCOPED_TRACE(c.nKey);
        Touche(w, c.nKey);
        EXPECT_EQ(controleur.clavier.m_nCharCode, c.nCode);
        EXPECT_EQ(controleur.clavier.m_bVirtualKey, c.bVirtuel);
        EXPECT_EQ(controleur.clavier.m_nCompte, 1);
    }
}

// Timer and leave events drop the answer; the other events reach their
// handlers with their records.
TEST_F(Dispatcher, TimerLeaveFocusSizeMoveAndClose) {
    CQTDispatcher<QWidget>* w = pclNouveau();
    controleur.nReponse = 0;
    QTimerEvent t(42);
    t.setAccepted(true);
    QApplication::sendEvent(w, &t);
    EXPECT_EQ(controleur.timer.m_nIdTimer, 42);
    EXPECT_TRUE(t.isAccepted());  // untouched
    QEvent sortie(QEvent::Leave);
    QApplication::sendEvent(w, &sortie);
    QFocusEvent entree(QEvent::FocusIn), sortieFocus(QEvent::FocusOut);
    QApplication::sendEvent(w, &entree);
    QApplication::sendEvent(w, &sortieFocus);
    QResizeEvent taille(QSize(30, 20), QSize(10, 10));
    QApplication::sendEvent(w, &taille);
    QMoveEvent position(QPoint(4, 9), QPoint(0, 0));
    QApplication::sendEvent(w, &position);
    QCloseEvent fermeture;
    QApplication::sendEvent(w, &fermeture);
    EXPECT_FALSE(fermeture.isAccepted());
    EXPECT_EQ(controleur.journal, (std::vector<std::string>{"Timer", "Sortie", "Focus1", "Perd0", "Taille 30x20",
                                                            "Position 4,9", "Fermeture"}));
}

// The context-menu answer only decides acceptance; a request outside the
// client area is flagged unless that area is empty.
TEST_F(Dispatcher, ContextMenuRequests) {
    modele.nCadre = 2;
    CQTDispatcher<QWidget>* w = pclNouveau();
    struct Cas {
        const char* nom;
        int nLargeur;
        QPoint pt;
        int nReponse, bHors;
        bool bParent;
    };
    const Cas cas[] = {
        {"inside, answer 1", 100, {10, 10}, 1, 0, false},
        {"outside, answer 0", 100, {1, 1}, 0, 1, true},
        // A width of 4 leaves an empty client rectangle (2 to 2).
        {"outside an empty client rectangle", 4, {1, 1}, 1, 0, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        modele.SetInitial(0, 0, c.nLargeur, 50);
        controleur.nReponseMenu = c.nReponse;
        parent.recus.clear();
        QContextMenuEvent e(QContextMenuEvent::Mouse, c.pt, QPoint(300, 400));
        QApplication::sendEvent(w, &e);
        EXPECT_EQ(controleur.menu.m_bHorsZoneClient, c.bHors);
        EXPECT_EQ(controleur.menu.m_nX, 300);
        EXPECT_EQ(controleur.menu.m_nY, 400);
        EXPECT_EQ(controleur.menu.m_pclSource, w);
        EXPECT_EQ(parent.recus.size(), c.bParent ? 1u : 0u);
    }
}

// Construction registers with the controller (with the popup flag asked);
// destruction unregisters and tells the controller; a controller gone
// first leaves the widget silent.
TEST_F(Dispatcher, LifetimeWithTheController) {
    CInfoCreationFen clPopup(nullptr);
    clPopup.m_nFlag = 1;
    auto* w = new CQTDispatcher<QWidget>(clPopup, &controleur, nullptr);
    EXPECT_EQ(w->windowType(), Qt::Popup);
    EXPECT_EQ(controleur.nGetNbDispatcher(), 1);
    delete w;
    EXPECT_EQ(controleur.nGetNbDispatcher(), 0);
    EXPECT_EQ(controleur.nDestructions, 1);

    auto* pcl = new CControleurJournal(&modele);
    QPointer<CQTDispatcher<QWidget>> p = new CQTDispatcher<QWidget>(CInfoCreationFen(&parent), pcl, nullptr);
    delete pcl;
    EXPECT_EQ(p->pclGetControleur(), nullptr);
    // Every handler is silent now (ASan reports any call into the freed
    // controller); the mouse press goes to nobody.
    parent.recus.clear();
    Souris(p, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(5, 5));
    Touche(p, Qt::Key_A);
    Molette(p, 120);
    QTimerEvent t(3);
    QApplication::sendEvent(p, &t);
    QContextMenuEvent m(QContextMenuEvent::Mouse, QPoint(1, 1), QPoint(1, 1));
    QApplication::sendEvent(p, &m);
    delete p;
}

// The slot order of the dispatcher interface: the reset, then the
// destructor (complete, deleting).
TEST_F(Dispatcher, InterfaceSlotOrder) {
    QPointer<CQTDispatcher<QWidget>> w = pclNouveau();
    IQTDispatcher* pi = w.data();
    kvabitest::AppelSlot<void>(pi, 0);
    EXPECT_EQ(w->pclGetControleur(), nullptr);
    EXPECT_EQ(w->pclGetVue(), nullptr);
    kvabitest::AppelSlot<void>(pi, 2);
    EXPECT_TRUE(w.isNull());
    // The reset dispatcher did not unregister: the controller still lists it.
    EXPECT_EQ(controleur.nGetNbDispatcher(), 1);
    controleur.RemoveAllDispatchers();
}

// Both key tables as one table: Qt key, its code and flag, and where the
// code leads back. The rows marked "mended" send Backspace and Alt to
// Backspace and Alt (not to the browser's Back and the context-menu key).
TEST(DispatcherTables, KeyCodesBothWays) {
    struct Cas {
        int nKey, nCode, bVirtuel, nRetour;
    };
    const Cas cas[] = {
        {Qt::Key_Space, 32, 1, 32},
        {'+', 107, 0, '+'},
        {',', 44, 0, ','},
        {'-', 109, 0, '-'},
        {'.', 46, 0, Qt::Key_Delete},  // 46 is Delete's code too
        {'/', 111, 0, '/'},
        {'0', '0', 0, '0'},
        {'9', '9', 0, '9'},
        {Qt::Key_multiply, 106, 0, Qt::Key_multiply},
        {Qt::Key_Escape, 27, 1, Qt::Key_Escape},
        {Qt::Key_Tab, 9, 1, Qt::Key_Tab},
        {Qt::Key_Backspace, 8, 1, Qt::Key_Backspace},  // mended
        {Qt::Key_Back, 8, 1, Qt::Key_Backspace},       // mended
        {Qt::Key_Return, 13, 1, Qt::Key_Return},
        {Qt::Key_Insert, 45, 1, Qt::Key_Insert},
        {Qt::Key_Delete, 46, 1, Qt::Key_Delete},
        {Qt::Key_Pause, 19, 1, Qt::Key_Pause},
        {Qt::Key_Print, 42, 1, Qt::Key_Print},
        {Qt::Key_Clear, 12, 1, Qt::Key_Clear},
        {Qt::Key_Home, 36, 1, Qt::Key_Home},
        {Qt::Key_End, 35, 1, Qt::Key_End},
        {Qt::Key_Left, 37, 1, Qt::Key_Left},
        {Qt::Key_Up, 38, 1, Qt::Key_Up},
        {Qt::Key_Right, 39, 1, Qt::Key_Right},
        {Qt::Key_Down, 40, 1, Qt::Key_Down},
        {Qt::Key_PageUp, 33, 1, Qt::Key_PageUp},
        {Qt::Key_PageDown, 34, 1, Qt::Key_PageDown},
        {Qt::Key_Shift, 16, 1, Qt::Key_Shift},
        {Qt::Key_Control, 17, 1, Qt::Key_Control},
        {Qt::Key_Meta, 91, 1, Qt::Key_Meta},
        {Qt::Key_NumLock, 144, 1, Qt::Key_NumLock},
        {Qt::Key_ScrollLock, 145, 1, Qt::Key_ScrollLock},
        {Qt::Key_F1, 112, 1, Qt::Key_F1},
        {Qt::Key_F24, 135, 1, Qt::Key_F24},
        {Qt::Key_Menu, 18, 1, Qt::Key_Alt},  // mended
        {Qt::Key_Help, 47, 1, Qt::Key_Help},
        {Qt::Key_Kanji, 25, 1, Qt::Key_Kanji},
        {Qt::Key_Hangul, 21, 1, Qt::Key_Hangul},
        {Qt::Key_Select, 41, 1, Qt::Key_Select},
        {Qt::Key_Cancel, 3, 1, Qt::Key_Cancel},
        {Qt::Key_Execute, 43, 1, Qt::Key_Execute},
        {Qt::Key_Sleep, 95, 1, Qt::Key_Sleep},
        // No entry: unchanged with the flag 0.
        {Qt::Key_Alt, Qt::Key_Alt, 0, Qt::Key_Alt},
        {Qt::Key_Enter, Qt::Key_Enter, 0, Qt::Key_Enter},
        {Qt::Key_CapsLock, Qt::Key_CapsLock, 0, Qt::Key_CapsLock},
        {Qt::Key_F25, Qt::Key_F25, 0, Qt::Key_F25},
        {Qt::Key_A, 65, 0, 65},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nKey);
        int nFlag = -1;
        EXPECT_EQ(__nConvertitKeyQTVersCharCodeWindows(c.nKey, &nFlag), c.nCode);
        EXPECT_EQ(nFlag, c.bVirtuel);
        EXPECT_EQ(__nConvertitCharCodeWindowsVersKeyQT(c.nCode), c.nRetour);
    }
    // Codes only the second table knows.
    struct Code {
        int nCode, nKey;
    };
    for (const Code& c : {Code{160, Qt::Key_Shift}, Code{162, Qt::Key_Control}, Code{164, Qt::Key_Alt}, Code{96, '0'},
                          Code{105, '9'}, Code{108, ','}, Code{110, '.'}, Code{200, 200}}) {
        SCOPED_TRACE(c.nCode);
        EXPECT_EQ(__nConvertitCharCodeWindowsVersKeyQT(c.nCode), c.nKey);
    }
}

TEST(DispatcherTables, StringConversions) {
    QString s = QStringLiteral("old");
    // Windows-1252: 0x80 is the euro sign, 0xE9 e acute.
    CQtHelper::ConvertToQString("a\x80\xe9", s);
    EXPECT_EQ(s, QString::fromUtf8("a\u20ac\u00e9"));
    CQtHelper::ConvertToQString(L"x\U0001F600", s);
    EXPECT_EQ(s, QString::fromUtf8("x\U0001F600"));
    EXPECT_EQ(s.size(), 3);  // a surrogate pair
    CQtHelper::ConvertToQString(static_cast<const char*>(nullptr), s);
    EXPECT_TRUE(s.isEmpty());
}

// The typing queries on keyboard records, the initial values, and the
// gesture record's copy.
TEST(EventRecords, TypingQueriesAndInitialValues) {
    struct Cas {
        const char* nom;
        int32_t nModifieur, nCombines, nCode;
        bool bCtrlV, bCtrlShiftV, bRelacheCtrlShift, bTab, bDel, bEnter;
    };
    const Cas cas[] = {
        {"shift+ctrl+V", MODIFIEUR_SHIFT, MODIFIEURS_SHIFT_CONTROL, 86, false, true, false, false, false, false},
        {"ctrl+V", MODIFIEUR_CONTROL, 0, 86, true, false, true, false, false, false},
        {"alt+shift+ctrl+V", MODIFIEUR_ALT, MODIFIEURS_SHIFT_CONTROL, 86, false, true, false, false, false, false},
        {"V", 0, 0, 86, false, false, false, false, false, false},
        {"tab", 0, 0, 9, false, false, false, true, false, false},
        {"delete", 0, 0, 46, false, false, false, false, true, false},
        {"ctrl+return", MODIFIEUR_CONTROL, 0, 13, false, false, true, false, false, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        CInfoEveClavier clClavier;
        clClavier.m_nModifieur = c.nModifieur;
        clClavier.m_nModifieursCombines = c.nCombines;
        clClavier.m_nCharCode = c.nCode;
        const CInfoEveClavierSaisie cl(nullptr, clClavier);
        EXPECT_EQ(cl.bFrapeSur_CTRL_V(), c.bCtrlV);
        EXPECT_EQ(cl.bFrappeSur_CTRL_SHIFT_V(), c.bCtrlShiftV);
        EXPECT_EQ(cl.bRelache_CTRL_SHIFT(), c.bRelacheCtrlShift);
        EXPECT_EQ(cl.bFrapeSur_TAB(), c.bTab);
        EXPECT_EQ(cl.bFrapeSur_DEL(), c.bDel);
        EXPECT_EQ(cl.bFrapeSur_ENTER(), c.bEnter);
    }
    CInfoEveClavier clTab;
    clTab.m_nCharCode = 9;
    CInfoEveClavierSaisie clSaisie(nullptr, clTab);
    // Codes below 32 never match a character.
    EXPECT_FALSE(clSaisie.bFrappeSurChar(L'\t'));
    clSaisie.ModifieCharCode(L'a');
    EXPECT_TRUE(clSaisie.bFrappeSurChar(L'a'));
    EXPECT_EQ(clSaisie.m_clClavier.m_nCharCode, 9);

    EXPECT_EQ(CInfoEveTimer().m_nIdTimer, -1);
    EXPECT_EQ(CInfoEveFocus().m_bGagne, 1);
    EXPECT_EQ(CInfoEveClavier().m_nCompte, 1);
    EXPECT_EQ(CInfoEvenement().m_pclEvenementNatif, nullptr);
    EXPECT_FALSE(CInfoEveSouris().bBoutonGaucheEnfonce());  // no native event
    EXPECT_FALSE(CInfoEveSouris().bEstEveRelache());

    CInfoEveGeste a, b;
    a.AddTouch({1, 2, 3, 4});
    a.AddTouch({5, 6, 7, 8});
    a.m_nValeur = 9;
    b.AddTouch({0, 0, 0, 0});
    b = a;
    ASSERT_EQ(b.nGetNbTouch(), 2);
    EXPECT_EQ(b.GetTouch(1).nX, 6);
    EXPECT_EQ(b.m_nValeur, 9);
    const CInfoEveGeste c(a);
    EXPECT_EQ(c.nGetNbTouch(), 2);
}

// Event code that destroys the widget inside a handler (a click closing
// its window): the answer 1 no longer runs the base handler on the freed
// widget, and the event stops there (ASan clean).
TEST_F(Dispatcher, AWidgetDestroyedByItsHandlerIsNotTouchedAgain) {
    struct CControleurDestructeur : CControleurJournal {
        using CControleurJournal::CControleurJournal;
        QWidget* pVictime = nullptr;
        int veQuandPresseBoutonGaucheSouris(const CInfoEveSouris& c) override {
            CControleurJournal::veQuandPresseBoutonGaucheSouris(c);
            delete pVictime;
            pVictime = nullptr;
            return 1;
        }
    } destructeur{&modele};
    auto* w = new CQTDispatcher<QWidget>(CInfoCreationFen(&parent), &destructeur, nullptr);
    destructeur.pVictime = w;
    Souris(w, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(5, 5));
    EXPECT_EQ(destructeur.journal, std::vector<std::string>({"PresseGauche"}));
    EXPECT_EQ(destructeur.pVictime, nullptr);
    EXPECT_TRUE(parent.recus.empty());
}

}  // namespace kvdispatcheressai
