// The tab control end to end: the fixture window FEN_Onglets
// (fenetres_onglets.yaml) read from its compiled record and opened
// offscreen, its tab control of three panes driven by Qt's events. A click
// on the second button shows pane 2, hides pane 1's controls and runs the
// modification code once; the access letter of a pane activates it; a
// greyed pane is never activated (click, letter or value).
#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtCore/QElapsedTimer>
#include <QtWidgets/QApplication>
#include <vector>

#include "base/values/Any.h"
#include "gui/champ/ConteneurChamp.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/champ/VoletOnglet.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/controles/ChampOnglet.h"
#include "host/services/HostElementsCompiles.h"
#include "host/services/HostVM.h"

// The shared fixture reads the folder named here when this file is the
// first of its build unit to include it; SetUp reads this test's own
// folder in any case.
#ifndef KV_FONCTIONS_OUVERTURES
#define KV_FONCTIONS_OUVERTURES KV_FENETRES_ONGLETS_PATH
#endif
#include "gui/fonctions/tests/FonctionsEssai.h"

namespace test_onglet_bout_en_bout {

// A test control placed inside its pane's area once read (its record has
// no position), so that it lives in the pane's support window.
class CChampDansVolet : public kvchampessai::CChampEssai {
public:
    CChampDansVolet() : CChampEssai(2) {}
    void _vDeserialize(CKVBuffer& b, const COptionsDeserializeObj& o) override {
        CChampEssai::_vDeserialize(b, o);
        kvchampessai::PlaceChamp(this, 10, 10, 100, 20);
    }
};

// The factory while FEN_Onglets is read: the real tab control, test
// controls in its panes.
CChamp* pclCreeChamp(int nId) {
    if (nId == 2) return new CChampDansVolet;
    void* p = nullptr;
    if (nId != 16 || CChampOnglet::hResCreateInstance(&p) != 0) return nullptr;
    return dynamic_cast<CChampOnglet*>(static_cast<CObjet*>(p));
}

class OngletBoutEnBout : public kvfonctionsessai::CFonctionsEssai {
protected:
    static constexpr int EVE_MODIFICATION = 17;

    void SetUp() override {
        CFonctionsEssai::SetUp();
        std::string sErreur;
        ASSERT_TRUE(kvhost::bChargeElementsCompiles(KV_FENETRES_ONGLETS_PATH, sErreur)) << sErreur;
        ASSERT_TRUE(m_vm.EnregistreCode(L"FEN_Onglets.ONG_Test", EVE_MODIFICATION,
                                        [this](kvhost::CHostExecutionCode&) {
                                            ++m_nModifs;
                                            return 1;
                                        }));
        CConteneurChamp::s_SetCrochetCreeChamp(&pclCreeChamp);
        m_pclFen = ChargeEtOuvre(L"FEN_Onglets", nullptr, CFenPrincipale::eOuvreDefaut);
        CConteneurChamp::s_SetCrochetCreeChamp(nullptr);
        ASSERT_NE(m_pclFen, nullptr);
        ASSERT_TRUE(m_pclFen->bVivant());
        m_pDialogue = m_pclFen->pGetFenetre();
        ASSERT_NE(m_pDialogue, nullptr);
        m_pDialogue->show();
        m_pDialogue->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_pDialogue));
        m_pclOnglet = dynamic_cast<CChampOnglet*>(m_pclFen->pclGetChampFromName(L"ONG_Test"));
        ASSERT_NE(m_pclOnglet, nullptr);
        ASSERT_EQ(m_pclOnglet->vnGetNbVoletEx(0), 3);
        ASSERT_NE(m_pclOnglet->pGetFenetre(), nullptr);
        ASSERT_EQ(m_pclOnglet->nGetNumVoletActif(), 0);
    }
    void AvantSuppressions() override {
        if (m_pclFen && m_pclFen->bVivant()) m_pclFen->Ferme(&m_clModule);
    }
    void ApresSuppressions() override {
        if (m_pclFen) m_pclFen->nRelease();
        m_vm.EffaceCodes();
        CConteneurChamp::s_SetCrochetCreeChamp(nullptr);
    }

    CVoletOnglet* Volet(int i) { return m_pclOnglet->pclGetVoletOnglet(i); }
    // Which panes' support windows and which panes' controls are shown.
    std::vector<bool> Supports() {
        std::vector<bool> v;
        for (int i = 0; i < 3; ++i) v.push_back(Volet(i)->pGetFenetre() && Volet(i)->pGetFenetre()->isVisible());
        return v;
    }
    std::vector<bool> Champs() {
        std::vector<bool> v;
        for (int i = 0; i < 3; ++i) {
            CChamp* pcl = Volet(i)->pclGetChamp(0);
            v.push_back(pcl && pcl->pGetFenetre() && pcl->pGetFenetre()->isVisible());
        }
        return v;
    }
    // A point of the tab button of pane nVolet in the tab control's
    // widget, found through the control's own hit test.
    bool bPointDuBouton(int nVolet, QPoint* pPoint) {
        const QWidget* p = m_pclOnglet->pGetFenetre();
        for (int y = 2; y < p->height(); y += 3)
            for (int x = 2; x < p->width(); x += 3)
                if (m_pclOnglet->vnGetNumvoletFromPos(x, y) == nVolet) {
                    *pPoint = QPoint(x, y);
                    return true;
                }
        return false;
    }
    void Clic(int nVolet) {
        QPoint pt;
        ASSERT_TRUE(bPointDuBouton(nVolet, &pt)) << "no button for pane " << nVolet;
        QTest::mouseClick(m_pclOnglet->pGetFenetre(), Qt::LeftButton, Qt::NoModifier, pt);
    }
    // A key to the focus widget; the window may hand the access letter on
    // through its event queue: the events run until nVolet is active or
    // half a second passed.
    void Touche(Qt::Key eTouche, Qt::KeyboardModifiers eModifs, int nVolet) {
        QWidget* p = QApplication::focusWidget() ? QApplication::focusWidget() : m_pDialogue;
        QTest::keyClick(p, eTouche, eModifs);
        QElapsedTimer t;
        t.start();
        do {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        } while (m_pclOnglet->nGetNumVoletActif() != nVolet && t.elapsed() < 500);
    }

    CFenPrincipale* m_pclFen = nullptr;  // one reference
    QWidget* m_pDialogue = nullptr;
    CChampOnglet* m_pclOnglet = nullptr;
    int m_nModifs = 0;
};

TEST_F(OngletBoutEnBout, ClicSurLeDeuxiemeBouton) {
    EXPECT_EQ(Supports(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(Champs(), (std::vector<bool>{true, false, false}));
    Clic(1);
    EXPECT_EQ(m_pclOnglet->nGetNumVoletActif(), 1);
    EXPECT_EQ(Supports(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(Champs(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(m_nModifs, 1);
    // The pane's controls live in its support window.
    EXPECT_EQ(Volet(1)->pclGetChamp(0)->pGetFenetre()->parentWidget(), Volet(1)->pGetFenetre());
    // A click on the active button changes nothing and runs nothing.
    Clic(1);
    EXPECT_EQ(m_pclOnglet->nGetNumVoletActif(), 1);
    EXPECT_EQ(m_nModifs, 1);
}

TEST_F(OngletBoutEnBout, LettreDAppel) {
    Touche(Qt::Key_T, Qt::AltModifier, 2);
    EXPECT_EQ(m_pclOnglet->nGetNumVoletActif(), 2);
    EXPECT_EQ(Supports(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(Champs(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(m_nModifs, 1);
}

// A greyed pane: its button and its access letter activate nothing, and
// the value set to its number keeps the active pane.
TEST_F(OngletBoutEnBout, VoletGriseSaute) {
    Volet(1)->SetState(4);
    Clic(1);
    Touche(Qt::Key_D, Qt::AltModifier, 1);
    EXPECT_EQ(m_pclOnglet->nGetNumVoletActif(), 0);
    EXPECT_EQ(Supports(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(m_nModifs, 0);
    CAny cl;
    SetCAnyEntier(&cl, 2);
    try {
        m_pclOnglet->xSet_PropValeur(cl, nullptr);
    } catch (...) {
    }
    EXPECT_EQ(m_pclOnglet->nGetNumVoletActif(), 0);
    // The others still activate.
    Clic(2);
    EXPECT_EQ(m_pclOnglet->nGetNumVoletActif(), 2);
    EXPECT_EQ(m_nModifs, 1);
}

// Ctrl+Tab with the focus in a pane moves to the next pane, Ctrl+Shift+Tab
// back; each change runs the modification code once.
TEST_F(OngletBoutEnBout, CtrlTab) {
    QWidget* pChamp = Volet(0)->pclGetChamp(0)->pGetFenetre();
    ASSERT_NE(pChamp, nullptr);
    pChamp->setFocus();
    QCoreApplication::processEvents();
    Touche(Qt::Key_Tab, Qt::ControlModifier, 1);
    EXPECT_EQ(m_pclOnglet->nGetNumVoletActif(), 1);
    EXPECT_EQ(Supports(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(m_nModifs, 1);
    Touche(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 0);
    EXPECT_EQ(m_pclOnglet->nGetNumVoletActif(), 0);
    EXPECT_EQ(m_nModifs, 2);
}

}  // namespace test_onglet_bout_en_bout
