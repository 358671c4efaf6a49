// The controllers of the check box, the radio buttons, the slider and the
// rotary knob, driven through their widgets in an open window (offscreen):
// clicks and keys with QTest, drags and the wheel with Qt events sent to the
// widget; the event codes run through the host's virtual machine. The
// check box's key table is driven with key records, since Qt moves the
// focus on Tab before the widget sees the key.
#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtGui/QMouseEvent>
#include <QtGui/QWheelEvent>
#include <QtTest/QTest>
#include <QtWidgets/QWidget>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "gui/application/Exe.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/champ/tests/FenetreOuverteEssai.h"
#include "gui/controles/ControleurChampInterrupteurTable_QT.h"
#include "gui/controles/ControleurChampInterrupteur_QT.h"
#include "gui/controles/ControleurChampPotentiometre_OBJ.h"
#include "gui/controles/Interrupteur.h"
#include "gui/controles/Potar.h"
#include "gui/controles/PotarRotatif.h"
#include "gui/controles/Selecteur.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/fenetre/InfoEvenement.h"
#include "gui/fenetre/VueBase_QT.h"
#include "gui/fenetre/tests/FenetreEssai.h"
#include "host/services/HostVM.h"
#include "host/testsupport/ServicesModuleTest.h"

namespace test_controleurs_choix {

using namespace kvchampessai;

const auto* gpServices = ::testing::AddGlobalTestEnvironment(new kvhost::CServicesModuleTest(true));

// An open window of the test environment (its opening codes run, so that
// the controls' codes run through the host's machine), and its controls.
class ControleursChoix : public CFenetreOuverteEssai {
protected:
    void SetUp() override {
        CFenetreOuverteEssai::SetUp();
        QWidget* pFenetre = OuvreFenetre(400, 300).pGetFenetre();
        pFenetre->resize(400, 300);
        pFenetre->show();
        pFenetre->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(pFenetre));
    }
    // A left-button event; the left button held after it unless it is a
    // release or bTenu is false.
    static void Souris(QWidget* pWidget, QEvent::Type eType, QPoint pt, bool bTenu = true) {
        CFenetreOuverteEssai::Souris(pWidget, eType, pt,
                                     bTenu && eType != QEvent::MouseButtonRelease ? Qt::LeftButton : Qt::NoButton);
    }

    // A control of class T at (10, 10) with the size given, held by the
    // window, its widget made and shown; its code counted by event number.
    template <class T>
    T* Ajoute(int nLargeur, int nHauteur) {
        void* pv = nullptr;
        EXPECT_EQ(T::hResCreateInstance(&pv), 0);
        T* pcl = dynamic_cast<T*>(static_cast<CObjet*>(pv));
        PlaceChamp(pcl, 10, 10, nLargeur, nHauteur);
        pcl->SetQWID(0x200 + ++m_nChamps);
        m_pclFen->vAddChampEx(pcl, 0);
        pcl->nRelease();
        EXPECT_TRUE(pcl->vbCreeALEcranGenerique(CInfoCreationFen(m_pclFen->pGetFenetre()), 1, nullptr, nullptr));
        for (int nEve : {CInterrupteur::EVE_MODIFICATION, CPotar::EVE_MODIFICATION})
            m_vm.EnregistreCodeIdentite(pcl->qwGetID(), nEve, [this, nEve](kvhost::CHostExecutionCode&) {
                m_vCodes.push_back(nEve);
                return 1;
            });
        return pcl;
    }
    // A check box (or radio buttons) of n options in one column, 20 pixels
    // an option.
    template <class T>
    T* AjouteOptions(int n, int nColonnes = 1) {
        T* pcl = Ajoute<T>(100 * nColonnes, 20 * ((n + nColonnes - 1) / nColonnes));
        pcl->SetNbColonne(nColonnes);
        for (int i = 0; i < n; ++i) pcl->AjouteOptionEtendue((L"Option " + std::to_wstring(i + 1)).c_str());
        return pcl;
    }
    // A point of the client area (where the records' coordinates start:
    // below the caption) in the widget's coordinates.
    static QPoint Widget(CChamp* pcl, int nX, int nY) {
        tagRECT rc{0, 0, 0, 0};
        CVueBase_QT::s_bCalculeOffsetZoneClient(pcl, nullptr, &rc);
        return QPoint(rc.left + nX, rc.top + nY);
    }
    static QPoint Centre(CInterrupteur* pcl, int nOption) {
        tagRECT rc;
        pcl->GetRectOption(nOption, &rc);
        return Widget(pcl, (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    }
    // A mouse event sent to the widget (left button; a move holds it when
    // bTenu).
    static CInfoEveClavier Touche(int nCode, int nModifieur = 0, int nCombines = 0) {
        CInfoEveClavier cl;
        cl.m_nCharCode = nCode;
        cl.m_bVirtualKey = 1;
        cl.m_nModifieur = nModifieur;
        cl.m_nModifieursCombines = nCombines;
        return cl;
    }
    static CControleurBase_OBJ* Controleur(CChamp* pcl) { return pclGetControleur_OBJ(pcl->pclGetControleur()); }

    std::vector<int> m_vCodes;
    int m_nChamps = 0;
};

// ---------------------------------------------------------------------------
// Check box

// A click toggles the option under the mouse and runs the modification code
// once; a second click unchecks it. The press gives the control the focus.
// A greyed check box consumes the click without effect.
TEST_F(ControleursChoix, CaseACocherCliqueBasculeEtCodeUneFois) {
    CInterrupteur* pcl = AjouteOptions<CInterrupteur>(3);
    QWidget* pWidget = pcl->pGetWidget();
    ASSERT_NE(pWidget, nullptr);
    ASSERT_NE(dynamic_cast<CControleurChampInterrupteur_QT*>(pcl->pclGetControleur()), nullptr);

    QTest::mouseClick(pWidget, Qt::LeftButton, Qt::NoModifier, Centre(pcl, 1));
    EXPECT_EQ(pcl->nGetValeurOption(1), 1);
    EXPECT_EQ(pcl->nGetValeurOption(0), 0);
    EXPECT_EQ(m_vCodes, std::vector<int>{17});
    EXPECT_EQ(pcl->nGetOptionCourante(), 1);
    EXPECT_TRUE(pcl->bOptionFocus(1));
    EXPECT_FALSE(pcl->bOptionEnfoncee(1));
    EXPECT_TRUE(pWidget->hasFocus());

    QTest::mouseClick(pWidget, Qt::LeftButton, Qt::NoModifier, Centre(pcl, 1));
    EXPECT_EQ(pcl->nGetValeurOption(1), 0);
    EXPECT_EQ(m_vCodes, (std::vector<int>{17, 17}));

    // Pressed on one option and released on another: nothing toggles.
    QTest::mousePress(pWidget, Qt::LeftButton, Qt::NoModifier, Centre(pcl, 0));
    QTest::mouseRelease(pWidget, Qt::LeftButton, Qt::NoModifier, Centre(pcl, 2));
    EXPECT_EQ(pcl->nGetValeurOption(0) + pcl->nGetValeurOption(2), 0);
    EXPECT_FALSE(pcl->bOptionEnfoncee(0));
    EXPECT_EQ(m_vCodes.size(), 2u);

    pcl->SetState(CFenCommun::FEN_GRISE);
    QTest::mouseClick(pWidget, Qt::LeftButton, Qt::NoModifier, Centre(pcl, 2));
    EXPECT_EQ(pcl->nGetValeurOption(2), 0);
    EXPECT_EQ(m_vCodes.size(), 2u);
}

// Space pressed marks the current option, released toggles it and runs the
// code; the mouse hovering an option and leaving the control.
TEST_F(ControleursChoix, CaseACocherEspaceEtSurvol) {
    CInterrupteur* pcl = AjouteOptions<CInterrupteur>(2);
    QWidget* pWidget = pcl->pGetWidget();
    pWidget->setFocus();
    // Gaining the focus puts it on the first active option.
    EXPECT_EQ(pcl->nGetOptionCourante(), 0);
    QTest::keyPress(pWidget, Qt::Key_Space);
    EXPECT_TRUE(pcl->bOptionEnfoncee(0));
    EXPECT_EQ(pcl->nGetValeurOption(0), 0);
    QTest::keyRelease(pWidget, Qt::Key_Space);
    EXPECT_FALSE(pcl->bOptionEnfoncee(0));
    EXPECT_EQ(pcl->nGetValeurOption(0), 1);
    EXPECT_EQ(m_vCodes, std::vector<int>{17});
    // A release without the press toggles nothing.
    QTest::keyRelease(pWidget, Qt::Key_Space);
    EXPECT_EQ(pcl->nGetValeurOption(0), 1);
    EXPECT_EQ(m_vCodes.size(), 1u);

    Souris(pWidget, QEvent::MouseMove, Centre(pcl, 1), false);
    EXPECT_EQ(pcl->nGetOptionSurvolee(), 1);
    EXPECT_EQ(pcl->eGetDessinOption(1), CInterrupteur::OPTION_SURVOLEE);
    Controleur(pcl)->veQuandSortieSouris();
    EXPECT_EQ(pcl->nGetOptionSurvolee(), -1);
    EXPECT_EQ(pcl->eGetDessinOption(1), CInterrupteur::OPTION_NORMALE);

    // Losing the focus clears the focus mark and every pressed mark.
    QTest::keyPress(pWidget, Qt::Key_Space);
    ASSERT_TRUE(pcl->bOptionEnfoncee(0));
    CInfoEveFocus clPerte;
    clPerte.m_bGagne = 0;
    Controleur(pcl)->veQuandPerdFocus(clPerte);
    EXPECT_FALSE(pcl->bOptionEnfoncee(0));
    EXPECT_FALSE(pcl->bOptionFocus(0));
}

// In a looper row, a press that changes the current option tells the
// looper once; a press on the current option tells nothing.
TEST_F(ControleursChoix, CaseACocherDansUnLooperPrevientLeLooper) {
    class CLooperEssai : public CChampEssai, public IAvisModifSaisie {
    public:
        CLooperEssai() : CChampEssai(30) {}
        std::vector<CChamp*> vAvis;
        void vonModifSaisieByUser(CChamp* pclChamp) override { vAvis.push_back(pclChamp); }
    };
    auto* pclLooper = new CLooperEssai;
    m_pclFen->vAddChampEx(pclLooper, 0);
    pclLooper->nRelease();
    CInterrupteur* pcl = AjouteOptions<CInterrupteur>(3);
    pcl->vSetChampParent(pclLooper);
    ASSERT_TRUE(pcl->bDansZROuColonne());
    pcl->CliqueSurOption(0, 0, 0);
    QTest::mousePress(pcl->pGetWidget(), Qt::LeftButton, Qt::NoModifier, Centre(pcl, 2));
    EXPECT_EQ(pclLooper->vAvis, std::vector<CChamp*>{pcl});
    // The release's change of value tells it too; a press on the same
    // option does not.
    QTest::mouseRelease(pcl->pGetWidget(), Qt::LeftButton, Qt::NoModifier, Centre(pcl, 2));
    EXPECT_EQ(pclLooper->vAvis.size(), 2u);
    QTest::mousePress(pcl->pGetWidget(), Qt::LeftButton, Qt::NoModifier, Centre(pcl, 2));
    EXPECT_EQ(pclLooper->vAvis.size(), 2u);
    QTest::mouseRelease(pcl->pGetWidget(), Qt::LeftButton, Qt::NoModifier, Centre(pcl, 2));
    pcl->vSetChampParent(nullptr);
}

// The table column's controller: a press anywhere presses the single
// option at once (no focus asked); the release on it toggles it.
TEST_F(ControleursChoix, CaseACocherDeColonneDeTable) {
    CInterrupteur* pcl = AjouteOptions<CInterrupteur>(1);
    CControleurChampInterrupteurTable_QT clControleur(pcl);
    CInfoEveSouris clSouris;
    EXPECT_EQ(clControleur.veQuandPresseBoutonGaucheSouris(clSouris), 0);
    EXPECT_EQ(pcl->nGetOptionCourante(), 0);
    EXPECT_TRUE(pcl->bOptionEnfoncee(0));
    EXPECT_FALSE(pcl->pGetWidget()->hasFocus());
    clSouris.m_nX = clSouris.m_nY = 5;
    EXPECT_EQ(clControleur.veQuandRelacheBoutonGaucheSouris(clSouris), 0);
    EXPECT_EQ(pcl->nGetValeurOption(0), 1);
    EXPECT_EQ(m_vCodes, std::vector<int>{17});
    pcl->SetState(CFenCommun::FEN_GRISE);
    clControleur.veQuandPresseBoutonGaucheSouris(clSouris);
    EXPECT_FALSE(pcl->bOptionEnfoncee(0));
}

// A modification code that removes the control from its window: the
// handlers stop at once (nothing of the control is touched afterwards).
TEST_F(ControleursChoix, CodeQuiSupprimeLeChamp) {
    CInterrupteur* pclCase = AjouteOptions<CInterrupteur>(2);
    m_vm.EnregistreCodeIdentite(pclCase->qwGetID(), 17, [&](kvhost::CHostExecutionCode&) {
        m_pclFen->DelChamp(pclCase);
        return 1;
    });
    QTest::mouseClick(pclCase->pGetWidget(), Qt::LeftButton, Qt::NoModifier, Centre(pclCase, 0));
    EXPECT_EQ(m_pclFen->nGetNbChamp(), 0);

    CPotar* pclPotar = Ajoute<CPotar>(210, 40);
    m_vm.EnregistreCodeIdentite(pclPotar->qwGetID(), 28, [&](kvhost::CHostExecutionCode&) {
        m_pclFen->DelChamp(pclPotar);
        return 1;
    });
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTest::keyClick(pclPotar->pGetWidget(), Qt::Key_End);
    EXPECT_EQ(m_pclFen->nGetNbChamp(), 0);
}

// The key table: the answer and the current option after one key press,
// from a given current option, over three options (the middle one inactive
// where said) or four in two columns.
TEST_F(ControleursChoix, CaseACocherTableDesTouches) {
    struct Cas {
        const char* pszNom;
        int nCode, nModifieur, nCombines;
        int nCourante;
        bool bMilieuInactif, bDeuxColonnes, bTabEntreOptions;
        int nReponse, nCouranteApres;
    };
    constexpr int S = MODIFIEUR_SHIFT, C = MODIFIEUR_CONTROL, A = MODIFIEUR_ALT, SC = MODIFIEURS_SHIFT_CONTROL;
    const Cas cas[] = {
        {"Tab: next option", 9, 0, 0, 0, false, false, true, 0, 1},
        {"Tab on the last option: to the window", 9, 0, 0, 2, false, false, true, 0, 2},
        {"Tab without moving between options", 9, 0, 0, 0, false, false, false, 0, 0},
        {"Tab skips an inactive option", 9, 0, 0, 0, true, false, true, 0, 2},
        {"Alt+Tab as Tab", 9, A, 0, 0, false, false, true, 0, 1},
        {"Shift+Tab: previous option", 9, S, 0, 2, false, false, true, 0, 1},
        {"Shift+Tab on the first option: to the window", 9, S, 0, 0, false, false, true, 0, 0},
        {"Backtab (Qt's Shift+Tab) on the first option", Qt::Key_Backtab, S, 0, 0, false, false, true, 0, 0},
        {"Backtab: previous option", Qt::Key_Backtab, S, 0, 1, false, false, true, 0, 0},
        {"Control+Tab left to Qt", 9, C, 0, 0, false, false, true, 1, 0},
        {"Shift+Control+Tab left to Qt", 9, C, SC, 0, false, false, true, 1, 0},
        {"Enter not taken by the window: as Tab", 13, 0, 0, 0, false, false, true, 0, 1},
        {"Shift+Enter as Shift+Tab", 13, S, 0, 2, false, false, true, 0, 1},
        {"Control+Enter left to Qt", 13, C, 0, 0, false, false, true, 1, 0},
        {"Down: next active", 40, 0, 0, 0, true, false, true, 0, 2},
        {"Right with Control: next", 39, C, 0, 0, false, false, true, 0, 1},
        {"Up: previous active", 38, 0, 0, 2, true, false, true, 0, 0},
        {"Up on the first: nothing", 38, 0, 0, 0, false, false, true, 0, 0},
        {"Down on the last: nothing", 40, 0, 0, 2, false, false, true, 0, 2},
        {"Left in one column: previous", 37, 0, 0, 2, false, false, true, 0, 1},
        {"Left in two columns: previous column", 37, 0, 0, 3, false, true, true, 0, 1},
        {"Left in the first column: nothing", 37, 0, 0, 1, false, true, true, 0, 1},
        {"another key left to Qt", 'A', 0, 0, 0, false, false, true, 1, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.pszNom);
        CInterrupteur* pcl = AjouteOptions<CInterrupteur>(c.bDeuxColonnes ? 4 : 3, c.bDeuxColonnes ? 2 : 1);
        pcl->SetTabEntreOptions(c.bTabEntreOptions);
        if (c.bMilieuInactif) pcl->SetOptionActive(1, false);
        pcl->CliqueSurOption(c.nCourante, 0, 0);
        EXPECT_EQ(Controleur(pcl)->veQuandPresseBoutonClavier(Touche(c.nCode, c.nModifieur, c.nCombines)), c.nReponse);
        EXPECT_EQ(pcl->nGetOptionCourante(), c.nCouranteApres);
        EXPECT_TRUE(pcl->bOptionFocus(c.nCouranteApres));
        // Moving between options changes no value and runs no code.
        for (int i = 0; i < pcl->nGetNbOption(); ++i) EXPECT_EQ(pcl->nGetValeurOption(i), 0);
        EXPECT_TRUE(m_vCodes.empty());
        m_pclFen->DelChamp(pcl);
    }
    // A greyed check box takes no key.
    CInterrupteur* pcl = AjouteOptions<CInterrupteur>(3);
    pcl->CliqueSurOption(0, 0, 0);
    pcl->SetState(CFenCommun::FEN_GRISE);
    EXPECT_EQ(Controleur(pcl)->veQuandPresseBoutonClavier(Touche(9)), 0);
    EXPECT_EQ(pcl->nGetOptionCourante(), 0);
}

// ---------------------------------------------------------------------------
// Radio buttons

// Gaining the focus puts it on the selected option (the next active one
// when that is inactive, the first active one when none is selected) and
// selects it without running the code.
TEST_F(ControleursChoix, BoutonsRadioFocusSurLOptionSelectionnee) {
    struct Cas {
        const char* pszNom;
        int nSelection;
        int nInactive;
        int nAttendue;
    };
    const Cas cas[] = {
        {"selected option", 2, -1, 2},
        {"selected option inactive: the next active one", 1, 1, 2},
        {"none selected: the first active one", -1, 0, 1},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.pszNom);
        CSelecteur* pcl = AjouteOptions<CSelecteur>(3);
        if (c.nInactive >= 0) pcl->SetOptionActive(c.nInactive, false);
        pcl->SelectionneOption(c.nSelection, 0);
        pcl->pGetWidget()->setFocus();
        ASSERT_TRUE(pcl->pGetWidget()->hasFocus());
        EXPECT_EQ(pcl->nGetOptionCourante(), c.nAttendue);
        EXPECT_TRUE(pcl->bOptionFocus(c.nAttendue));
        EXPECT_EQ(pcl->nGetOptionSelectionnee(), c.nAttendue);
        EXPECT_TRUE(m_vCodes.empty());
        m_pclFen->DelChamp(pcl);
    }
}

// A click selects the option under the mouse and runs the code once; a
// click on the selected option runs nothing. The arrows move the selection;
// other keys go to Qt.
TEST_F(ControleursChoix, BoutonsRadioClicEtFleches) {
    CSelecteur* pcl = AjouteOptions<CSelecteur>(3);
    QWidget* pWidget = pcl->pGetWidget();
    QTest::mouseClick(pWidget, Qt::LeftButton, Qt::NoModifier, Centre(pcl, 1));
    EXPECT_EQ(pcl->nGetOptionSelectionnee(), 1);
    EXPECT_EQ(pcl->nGetValeurOption(1), 1);
    EXPECT_EQ(m_vCodes, std::vector<int>{17});
    QTest::mouseClick(pWidget, Qt::LeftButton, Qt::NoModifier, Centre(pcl, 1));
    EXPECT_EQ(m_vCodes.size(), 1u);
    QTest::keyClick(pWidget, Qt::Key_Down);
    EXPECT_EQ(pcl->nGetOptionSelectionnee(), 2);
    EXPECT_EQ(pcl->nGetValeurOption(1), 0);
    EXPECT_EQ(m_vCodes.size(), 2u);
    EXPECT_EQ(Controleur(pcl)->veQuandPresseBoutonClavier(Touche('A')), 1);
    EXPECT_EQ(Controleur(pcl)->veQuandPresseBoutonClavier(Touche(38)), 0);
    EXPECT_EQ(pcl->nGetOptionSelectionnee(), 1);
}

// ---------------------------------------------------------------------------
// Slider and rotary knob

// A wheel event: delta 60 is no notch (0 lines) and raises the value by the
// ruler step, like a turn toward the user; a turn away lowers it.
TEST_F(ControleursChoix, PotentiometreMolette) {
    struct Cas {
        int nDelta;
        int nAttendue;
    };
    const Cas cas[] = {{60, 55}, {-120, 55}, {120, 45}, {-60, 55}};
    CPotar* pcl = Ajoute<CPotar>(200, 40);
    pcl->SetPasDessinRegle(5);
    EXPECT_TRUE(Controleur(pcl)->vbWantMouseWheel());
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nDelta);
        pcl->SetValeur(50);
        const QPoint pt = Widget(pcl, 50, 10);
        QWheelEvent e(pt, pcl->pGetWidget()->mapToGlobal(pt), QPoint(), QPoint(0, c.nDelta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(pcl->pGetWidget(), &e);
        EXPECT_EQ(pcl->nGetValeur(), c.nAttendue);
    }
    EXPECT_EQ(m_vCodes, (std::vector<int>(4, 28)));
}

// Keys: arrows by one along the slider's axis, Home and End to the bounds,
// Page Up and Page Down by the ruler step, clamped; a change runs code 28.
TEST_F(ControleursChoix, PotentiometreTouches) {
    struct Cas {
        bool bVertical;
        Qt::Key eTouche;
        int nDepart;
        int nAttendue;
    };
    const Cas cas[] = {
        {false, Qt::Key_Home, 50, 0},     {false, Qt::Key_End, 50, 100},    {false, Qt::Key_PageUp, 50, 40},
        {false, Qt::Key_PageDown, 50, 60}, {false, Qt::Key_PageDown, 95, 100}, {false, Qt::Key_PageUp, 3, 0},
        {false, Qt::Key_Right, 50, 51},   {false, Qt::Key_Left, 50, 49},    {false, Qt::Key_Up, 50, 50},
        {true, Qt::Key_Up, 50, 49},       {true, Qt::Key_Down, 50, 51},     {true, Qt::Key_Right, 50, 50},
        {false, Qt::Key_End, 100, 100},
    };
    CPotar* pcl = Ajoute<CPotar>(200, 200);
    pcl->pGetWidget()->setFocus();
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::to_string(c.eTouche) + " from " + std::to_string(c.nDepart));
        pcl->SetVertical(c.bVertical);
        pcl->SetValeur(c.nDepart);
        m_vCodes.clear();
        QTest::keyClick(pcl->pGetWidget(), c.eTouche);
        EXPECT_EQ(pcl->nGetValeur(), c.nAttendue);
        EXPECT_EQ(m_vCodes.size(), c.nAttendue == c.nDepart ? 0u : 1u);
    }
    // A greyed slider keeps its value.
    pcl->SetState(CFenCommun::FEN_GRISE);
    pcl->SetValeur(50);
    EXPECT_EQ(Controleur(pcl)->veQuandPresseBoutonClavier(Touche(36)), 1);
    EXPECT_EQ(pcl->nGetValeur(), 50);
}

// Dragging the thumb past the track's ends gives the bounds; after the
// release a move changes nothing.
TEST_F(ControleursChoix, PotentiometreGlisseAuDelaDesBouts) {
    CPotar* pcl = Ajoute<CPotar>(210, 40);
    QWidget* pWidget = pcl->pGetWidget();
    pcl->SetValeur(50);
    // The track runs from pixel 5 to 204: value 50 at pixel 105.
    ASSERT_EQ(pcl->_nGetPointActif(), 105);
    auto* pclControleur = dynamic_cast<CControleurChampPotentiometre_OBJ*>(pcl->pclGetControleur());
    ASSERT_NE(pclControleur, nullptr);
    // Taken 3 pixels right of its centre, the thumb keeps that offset.
    Souris(pWidget, QEvent::MouseButtonPress, Widget(pcl, 108, 10));
    EXPECT_TRUE(pclControleur->bEnDeplacement());
    Souris(pWidget, QEvent::MouseMove, Widget(pcl, 128, 10));
    EXPECT_EQ(pcl->nGetValeur(), 60);
    Souris(pWidget, QEvent::MouseMove, Widget(pcl, 500, 10));
    EXPECT_EQ(pcl->nGetValeur(), 100);
    Souris(pWidget, QEvent::MouseMove, Widget(pcl, -40, 10));
    EXPECT_EQ(pcl->nGetValeur(), 0);
    Souris(pWidget, QEvent::MouseButtonRelease, Widget(pcl, -40, 10));
    EXPECT_FALSE(pclControleur->bEnDeplacement());
    Souris(pWidget, QEvent::MouseMove, Widget(pcl, 105, 10), false);
    EXPECT_EQ(pcl->nGetValeur(), 0);
    EXPECT_EQ(m_vCodes, (std::vector<int>{28, 28, 28}));
}

// A press beside the thumb steps one unit toward the point (its value the
// aim); the slider never jumps straight to a click.
TEST_F(ControleursChoix, PotentiometreClicACoteDuCurseur) {
    struct Cas {
        int nX;
        int nAttendue, nDirection, nCible;
    };
    const Cas cas[] = {
        {185, 51, 1, 90},
        {25, 49, -1, 10},
        {2000, 51, 1, 100},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nX);
        CPotar* pcl = Ajoute<CPotar>(210, 40);
        pcl->SetValeur(50);
        EXPECT_FALSE(pcl->bDeplacementDirectAuClic());
        auto* pclControleur = dynamic_cast<CControleurChampPotentiometre_OBJ*>(pcl->pclGetControleur());
        QTest::mousePress(pcl->pGetWidget(), Qt::LeftButton, Qt::NoModifier, Widget(pcl, c.nX, 10));
        EXPECT_EQ(pcl->nGetValeur(), c.nAttendue);
        EXPECT_FALSE(pclControleur->bEnDeplacement());
        EXPECT_EQ(pclControleur->nGetDirection(), c.nDirection);
        EXPECT_EQ(pclControleur->nGetValeurCible(), c.nCible);
        QTest::mouseRelease(pcl->pGetWidget(), Qt::LeftButton, Qt::NoModifier, Widget(pcl, c.nX, 10));
        m_pclFen->DelChamp(pcl);
    }
}

// A knob pressed 9 degrees from its pointer starts dragging it; pressed 11
// degrees away it keeps its value, also when the mouse then moves. Bounds 0
// and 270 over the default sweep (225 to 495): one value a degree, value
// 135 straight up.
TEST_F(ControleursChoix, PotentiometreRotatifPriseA9Et11Degres) {
    struct Cas {
        double fEcart;
        bool bDeplacement;
    };
    const Cas cas[] = {{9, true}, {-9, true}, {11, false}, {-11, false}};
    // A point 90 pixels from the centre of the knob's 200 x 200 client
    // area, at an angle clockwise from straight up.
    auto Point = [](CChamp* pcl, double fDegres) {
        const double f = fDegres * std::numbers::pi / 180.0;
        return Widget(pcl, static_cast<int>(std::lround(100 + 90 * std::sin(f))),
                      static_cast<int>(std::lround(100 - 90 * std::cos(f))));
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.fEcart);
        CPotarRotatif* pcl = Ajoute<CPotarRotatif>(200, 200);
        // The caption takes its height above the client area.
        const QPoint ptOrigine = Widget(pcl, 0, 0);
        pcl->SetSize(200, 200 + ptOrigine.y());
        pcl->SetBorneMax(270);
        pcl->SetValeur(135);
        pcl->UpdateGeometry(0, 0);
        ASSERT_EQ(pcl->nGetAngleForValue(135), 360);
        auto* pclControleur = dynamic_cast<CControleurChampPotentiometre_OBJ*>(pcl->pclGetControleur());
        ASSERT_NE(pclControleur, nullptr);
        m_vCodes.clear();
        QWidget* pWidget = pcl->pGetWidget();
        Souris(pWidget, QEvent::MouseButtonPress, Point(pcl, c.fEcart));
        EXPECT_EQ(pclControleur->bEnDeplacement(), c.bDeplacement);
        EXPECT_EQ(pcl->nGetValeur(), 135);
        if (!c.bDeplacement) {
            EXPECT_EQ(pclControleur->nGetDirection(), c.fEcart < 0 ? -1 : 1);
            EXPECT_NEAR(pclControleur->nGetValeurCible(), 135 + c.fEcart, 1);
        }
        Souris(pWidget, QEvent::MouseMove, Point(pcl, 90));
        EXPECT_EQ(pcl->nGetValeur(), c.bDeplacement ? 225 : 135);
        EXPECT_EQ(m_vCodes.size(), c.bDeplacement ? 1u : 0u);
        Souris(pWidget, QEvent::MouseButtonRelease, Point(pcl, 90));
        EXPECT_FALSE(pclControleur->bEnDeplacement());
        m_pclFen->DelChamp(pcl);
    }
}

}  // namespace test_controleurs_choix
