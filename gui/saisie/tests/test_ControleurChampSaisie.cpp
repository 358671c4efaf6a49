// The edit control's controller in an open window (offscreen): clicks with
// QTest through the editor widget; the navigation keys of a table column's
// edit and the keys of a combo's edit as key records whose source is the
// editor (Qt moves the focus on Tab before a widget sees the key). The
// table and the combo box are small stand-ins that journal what reaches
// them.
#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtGui/QImage>
#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QWheelEvent>
#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTextEdit>
#include <string>
#include <vector>

#include "gui/champ/tests/ChampEssai.h"
#include "gui/champ/tests/FenetreOuverteEssai.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/fenetre/InfoEvenement.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/saisie/ControleurChampSaisie_QT.h"
#include "gui/saisie/TableSaisie.h"
#include "gui/saisie/VueChampSaisie_QT.h"
#include "gui/style/StyleSaisie.h"
#include "gui/valeurs/ValeursOBJ.h"
#include "host/testsupport/ServicesModuleTest.h"

namespace test_controleur_saisie {

using namespace kvchampessai;

const auto* gpServices = ::testing::AddGlobalTestEnvironment(new kvhost::CServicesModuleTest(true));

// What reached the stand-ins, in order.
using Journal = std::vector<std::string>;

// An edit whose input logic journals the keys; its entry handling selects
// the whole text, as an edit with automatic selection does.
class CSaisieEssai : public CSaisie {
public:
    explicit CSaisieEssai(Journal& j) : m_j(j) {}
    int eGetFamille() override { return 1; }
    int nGereKeyDown(const CInfoEveClavierSaisie& cl) override {
        m_j.push_back("keydown " + std::to_string(cl.nGetCharCode()));
        return nReponseKeyDown;
    }
    int nGereChar(CInfoEveClavierSaisie& cl) override {
        m_j.push_back("char " + std::to_string(cl.nGetCharCode()));
        return 1;
    }
    void onPriseFocusMvc() override {
        if (QLineEdit* p = pclGetVueSaisie()->pclGetLineEdit()) p->selectAll();
    }
    void onClicGauche(const CInfoEveSouris&) override { m_j.push_back("clic"); }

    int nReponseKeyDown = 1;

private:
    Journal& m_j;
};

// A table that is editing a cell, of nLignes rows, on row nCourante.
class CTableEssai : public ITableSaisie {
public:
    explicit CTableEssai(Journal& j) : m_j(j) {}
    bool vbEnSaisie() override { return bEnSaisie; }
    bool bModeCompat55() override { return false; }
    int eActionUser() override { return 0; }
    bool _vbAscenceurHReallyNeeded() override { return false; }
    void _SimuleOperationHScroll(int) override { m_j.push_back("hscroll"); }
    bool bDerniereLigne(long n) override { return n == nLignes - 1; }
    long nGetElementCourant() override { return nCourante; }
    bool SaisieVaGauche() override { return Va("gauche"); }
    bool SaisieVaDroite(int n) override { return Va("droite " + std::to_string(n)); }
    bool SaisieVaLignePrec() override { return Va("ligne prec"); }
    bool SaisieVaLigneSuiv() override { return Va("ligne suiv"); }
    bool SaisieVaPremier() override { return Va("premier"); }
    bool SaisieVaDernier() override { return Va("dernier"); }
    bool SaisieVaPageUp(int) override { return Va("page haut"); }
    bool SaisieVaPageDown(int) override { return Va("page bas"); }
    bool __ValideSaisieEtVaDroite(int, int) override { return Va("valide droite"); }
    bool __ValideSaisieEtSort(CChamp*, int) override { return Va("valide sort"); }
    void _vOnAnnuleSaisie() override { m_j.push_back("annule"); }
    int nGetNumColFromChamp(CChamp*) override { return 0; }

    bool bEnSaisie = true;
    long nLignes = 5;
    long nCourante = 2;

private:
    bool Va(const std::string& s) {
        m_j.push_back(s);
        return true;
    }
    Journal& m_j;
};

// The combo box stand-in's controller: journals keys and wheel turns; its
// key handling may take the edit out of its window (its event code
// closing the window, say).
class CControleurComboEssai : public CControleurChamp_QT {
public:
    CControleurComboEssai(CChamp* pcl, Journal& j) : CControleurChamp_QT(pcl), m_j(j) {}
    int veQuandPresseBoutonClavier(const CInfoEveClavier& cl) override {
        m_j.push_back("combo key " + std::to_string(cl.m_nCharCode));
        if (pclDetruitALaTouche) delete pclDetruitALaTouche->pGetWidget();
        return 0;
    }
    int veQuandMouvementMolette(const CInfoEveMolette& cl) override {
        m_j.push_back("combo molette " + std::to_string(cl.m_nLignes));
        return 0;
    }
    CChamp* pclDetruitALaTouche = nullptr;

private:
    Journal& m_j;
};

class CComboEssai : public CChampEssai {
public:
    explicit CComboEssai(Journal& j) : CChampEssai(16), m_j(j) {}
    ~CComboEssai() override { _LibereVueEtControleur(); }
    CControleurBase* vpclCreateControleur(int) override { return new CControleurComboEssai(this, m_j); }

private:
    Journal& m_j;
};

class ControleurSaisie : public CFenetreOuverteEssai {
protected:
    void SetUp() override {
        CFenetreOuverteEssai::SetUp();
        QWidget* pFenetre = OuvreFenetre(400, 300).pGetFenetre();
        pFenetre->show();
        pFenetre->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(pFenetre));
    }
    // An edit at (10, 10) of 200 x 60, in the window, its widget made.
    CSaisieEssai* Ajoute(bool bMultiligne = false, bool bPassword = false) {
        auto* pcl = new CSaisieEssai(m_j);
        pcl->SetMultiligne(bMultiligne);
        pcl->SetPassword(bPassword);
        Place(pcl);
        EXPECT_TRUE(pcl->vbCreeALEcranGenerique(CInfoCreationFen(m_pclFen->pGetFenetre()), 1, nullptr, nullptr));
        return pcl;
    }
    void Place(CChamp* pcl) {
        PlaceChamp(pcl, 10, 10 + 70 * m_nChamps, 200, 60);
        pcl->SetQWID(0x200 + ++m_nChamps);
        m_pclFen->vAddChampEx(pcl, 0);
        pcl->nRelease();
    }
    static QWidget* Editeur(CSaisie* pcl) {
        CVueChampSaisie_QT* pclVue = pcl->pclGetVueSaisie();
        return pclVue->pclGetLineEdit() ? static_cast<QWidget*>(pclVue->pclGetLineEdit()) : pclVue->pclGetTextEdit();
    }
    static CInfoEveClavier Touche(CSaisie* pcl, int nCode, int nModifieur = 0, bool bVirtuelle = true) {
        CInfoEveClavier cl;
        cl.m_pclSource = Editeur(pcl);
        cl.m_nCharCode = nCode;
        cl.m_bVirtualKey = bVirtuelle;
        cl.m_nModifieur = nModifieur;
        return cl;
    }
    static CControleurBase_OBJ* Controleur(CChamp* pcl) { return pclGetControleur_OBJ(pcl->pclGetControleur()); }

    Journal m_j;
    int m_nChamps = 0;
};

// The click that gives the edit its focus is kept from Qt: the whole text
// the entry handling selected stays selected. The next click reaches the
// edit's click handling and Qt, which places the caret.
TEST_F(ControleurSaisie, PremierClicGardeLaSelectionSecondPlaceLeCurseur) {
    CSaisieEssai* pcl = Ajoute();
    auto* pLigne = pcl->pclGetVueSaisie()->pclGetLineEdit();
    ASSERT_NE(pLigne, nullptr);
    pLigne->setText("abcdef");
    ASSERT_NE(dynamic_cast<CControleurChampSaisie_QT*>(pcl->pclGetControleur()), nullptr);

    QTest::mouseClick(pLigne, Qt::LeftButton, Qt::NoModifier, QPoint(5, 10));
    ASSERT_TRUE(pLigne->hasFocus());
    EXPECT_EQ(pLigne->selectedText(), QString("abcdef"));
    EXPECT_TRUE(m_j.empty());

    QTest::mouseClick(pLigne, Qt::LeftButton, Qt::NoModifier, QPoint(5, 10));
    EXPECT_FALSE(pLigne->hasSelectedText());
    EXPECT_EQ(pLigne->cursorPosition(), 0);
    EXPECT_EQ(m_j, Journal{"clic"});
}

// The delete button beside the editor (always shown while the control
// holds a text): the view draws it, a cross of the input colour on the
// picture frame; a click on it in the control's widget empties the control
// and the button goes with the text (the editor takes the room again),
// to come back with the next letter typed.
TEST_F(ControleurSaisie, LeBoutonSupprimerVideLeChamp) {
    // A plain edit (its own input logic) with its style (the picture frame
    // and the input font).
    auto* pcl = new CSaisie;
    ASSERT_GE(pcl->hResInit(), 0);
    ASSERT_NE(pcl->_pclGetStyleSaisie(), nullptr);
    pcl->SetBoutonSuppression(3);
    Place(pcl);
    ASSERT_TRUE(pcl->vbCreeALEcranGenerique(CInfoCreationFen(m_pclFen->pGetFenetre()), 1, nullptr, nullptr));
    CAny clTexte;
    SetCAnyTexte(&clTexte, L"abcdef");
    // The text given shows the button: the editor makes room for it.
    pcl->SetValeur(clTexte);
    ASSERT_TRUE(pcl->bAvecBoutonFaaADroite());
    tagRECT rc{};
    pcl->_GetRectNcBoutonCalendrierOuCalc(&rc);
    ASSERT_GT(rc.right - rc.left, 4);
    QWidget* pWidget = pcl->pGetFenetre();
    ASSERT_NE(pWidget, nullptr);
    const QPoint ptBouton((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    // The editor leaves the button's room free.
    EXPECT_LE(Editeur(pcl)->geometry().right(), rc.left);
    const QImage img = pWidget->grab().toImage();
    const QColor clCroix = img.pixelColor(ptBouton);
    const CCouleur clEncre = pcl->_pclGetStyleSaisie()->clGetPoliceSaisie().clGetCouleur();
    const unsigned n = static_cast<unsigned>(clEncre);
    EXPECT_EQ(clCroix, QColor(static_cast<int>(n & 0xFF), static_cast<int>((n >> 8) & 0xFF), static_cast<int>((n >> 16) & 0xFF)));

    QTest::mouseClick(pWidget, Qt::LeftButton, Qt::NoModifier, ptBouton);
    CTString sTexte;
    pcl->GetPlainTextAffiche(&sTexte, 0);
    EXPECT_EQ(sTexte.nTaille(), 0);
    EXPECT_FALSE(pcl->bAvecBoutonFaaADroite());
    // With the text gone the editor takes the room again; a letter typed
    // brings the button back.
    EXPECT_GT(Editeur(pcl)->geometry().right(), rc.left);
    QTest::keyClick(Editeur(pcl), Qt::Key_X);
    EXPECT_TRUE(pcl->bAvecBoutonFaaADroite());
    EXPECT_LE(Editeur(pcl)->geometry().right(), rc.left);
}

// A password edit shows Qt's password echo: every character displayed as
// the same bullet, none of the text.
TEST_F(ControleurSaisie, MotDePasseAfficheDesPuces) {
    CSaisieEssai* pcl = Ajoute(false, true);
    auto* pLigne = pcl->pclGetVueSaisie()->pclGetLineEdit();
    pLigne->setText("secret");
    EXPECT_EQ(pLigne->echoMode(), QLineEdit::Password);
    const QString s = pLigne->displayText();
    ASSERT_EQ(s.size(), 6);
    EXPECT_EQ(s.count(s[0]), 6);
    EXPECT_FALSE(s.contains('s'));

    CSaisieEssai* pclClair = Ajoute();
    EXPECT_EQ(pclClair->pclGetVueSaisie()->pclGetLineEdit()->echoMode(), QLineEdit::Normal);
}

// Typing: a virtual key goes to the input logic first, then to the
// character handling; a key the logic consumes stops there; a character
// goes straight to the character handling. A greyed or read-only edit
// consumes every key; a record from another widget is left to Qt.
TEST_F(ControleurSaisie, ToucheVaALaLogiqueDeSaisieAvantQt) {
    CSaisieEssai* pcl = Ajoute();
    CControleurBase_OBJ* pclCtrl = Controleur(pcl);
    EXPECT_EQ(pclCtrl->veQuandPresseBoutonClavier(Touche(pcl, 37)), 1);
    EXPECT_EQ(pclCtrl->veQuandPresseBoutonClavier(Touche(pcl, 'a', 0, false)), 1);
    EXPECT_EQ(m_j, (Journal{"keydown 37", "char 37", "char 97"}));

    m_j.clear();
    pcl->nReponseKeyDown = 0;
    EXPECT_EQ(pclCtrl->veQuandPresseBoutonClavier(Touche(pcl, 46)), 0);
    EXPECT_EQ(m_j, Journal{"keydown 46"});

    m_j.clear();
    CInfoEveClavier clAutre = Touche(pcl, 46);
    clAutre.m_pclSource = m_pclFen->pGetFenetre();
    EXPECT_EQ(pclCtrl->veQuandPresseBoutonClavier(clAutre), 1);
    pcl->SetState(CFenCommun::FEN_GRISE);
    EXPECT_EQ(pclCtrl->veQuandPresseBoutonClavier(Touche(pcl, 'a', 0, false)), 0);
    EXPECT_TRUE(m_j.empty());
}

// The navigation keys of a table column's edit, by edit kind and caret.
TEST_F(ControleurSaisie, TouchesDeNavigationDansUneTable) {
    struct Cas {
        const char* pszNom;
        bool bMultiligne;
        int nLigneCaret;  // multi-line: the caret's line among three
        int nCode;
        int nModifieur;
        bool bGardeTab;
        long nCourante;
        int nReponse;
        Journal jAttendu;
    };
    const Cas tabCas[] = {
        {"haut une ligne", false, 0, 38, 0, false, 2, 0, {"ligne prec"}},
        {"haut multiligne au milieu", true, 1, 38, 0, false, 2, 1, {"keydown 38", "char 38"}},
        {"haut multiligne en tete", true, 0, 38, 0, false, 2, 0, {"ligne prec"}},
        {"bas une ligne", false, 0, 40, 0, false, 2, 0, {"ligne suiv"}},
        {"bas multiligne au milieu", true, 1, 40, 0, false, 2, 1, {"keydown 40", "char 40"}},
        {"bas multiligne en bas", true, 2, 40, 0, false, 2, 0, {"ligne suiv"}},
        {"bas sur la derniere ligne", false, 0, 40, 0, false, 4, 1, {"keydown 40", "char 40"}},
        {"tab", false, 0, 9, 0, false, 2, 0, {"droite 0"}},
        {"tab garde", false, 0, 9, 0, true, 2, 0, {"keydown 9"}},
        {"shift tab garde", false, 0, 9, MODIFIEUR_SHIFT, true, 2, 0, {"gauche"}},
        {"ctrl fin", false, 0, 35, MODIFIEUR_CONTROL, false, 2, 0, {"dernier"}},
        {"fin sans ctrl", false, 0, 35, 0, false, 2, 1, {"keydown 35", "char 35"}},
        {"echap", false, 0, 27, 0, false, 2, 0, {"valide sort", "annule"}},
    };
    for (const Cas& c : tabCas) {
        SCOPED_TRACE(c.pszNom);
        CSaisieEssai* pcl = Ajoute(c.bMultiligne);
        CTableEssai clTable(m_j);
        clTable.nCourante = c.nCourante;
        pcl->SetTableColonne(&clTable);
        pcl->SetGardeToucheTab(c.bGardeTab);
        if (QTextEdit* pTexte = pcl->pclGetVueSaisie()->pclGetTextEdit()) {
            pTexte->setPlainText("un\ndeux\ntrois");
            QTextCursor cur(pTexte->document()->findBlockByNumber(c.nLigneCaret));
            pTexte->setTextCursor(cur);
        }
        m_j.clear();
        EXPECT_EQ(Controleur(pcl)->veQuandPresseBoutonClavier(Touche(pcl, c.nCode, c.nModifieur)), c.nReponse);
        EXPECT_EQ(m_j, c.jAttendu);
        pcl->SetTableColonne(nullptr);
    }
}

// While the table edits no cell the keys go to the edit as in any edit.
TEST_F(ControleurSaisie, TableHorsSaisieLaisseLesTouches) {
    CSaisieEssai* pcl = Ajoute();
    CTableEssai clTable(m_j);
    clTable.bEnSaisie = false;
    pcl->SetTableColonne(&clTable);
    EXPECT_EQ(Controleur(pcl)->veQuandPresseBoutonClavier(Touche(pcl, 38)), 1);
    EXPECT_EQ(m_j, (Journal{"keydown 38", "char 38"}));
}

// In a combo box's edit the key reaches the combo's controller first, then
// the edit; the wheel goes to the combo only.
TEST_F(ControleurSaisie, ComboVoitLaToucheEnPremier) {
    auto* pclCombo = new CComboEssai(m_j);
    Place(pclCombo);
    ASSERT_TRUE(pclCombo->vbCreeALEcranGenerique(CInfoCreationFen(m_pclFen->pGetFenetre()), 1, nullptr, nullptr));
    CSaisieEssai* pcl = Ajoute();
    pcl->SetComboParent(pclCombo);

    EXPECT_EQ(Controleur(pcl)->veQuandPresseBoutonClavier(Touche(pcl, 40)), 1);
    EXPECT_EQ(m_j, (Journal{"combo key 40", "keydown 40", "char 40"}));

    m_j.clear();
    QWidget* pEditeur = Editeur(pcl);
    QWheelEvent e(QPointF(5, 5), QPointF(pEditeur->mapToGlobal(QPoint(5, 5))), QPoint(), QPoint(0, -120), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(pEditeur, &e);
    EXPECT_EQ(m_j, Journal{"combo molette -3"});

    // Not the edit of a combo: the wheel is Qt's.
    pcl->SetComboParent(nullptr);
    CInfoEveMolette clMolette;
    clMolette.m_pclSource = pEditeur;
    EXPECT_EQ(Controleur(pcl)->veQuandMouvementMolette(clMolette), 1);
}

// The combo's key handling takes the edit out of its window: the edit
// stops at once and consumes the key (no handling on a dead editor).
TEST_F(ControleurSaisie, ComboQuiDetruitLaSaisieArreteLaTouche) {
    auto* pclCombo = new CComboEssai(m_j);
    Place(pclCombo);
    ASSERT_TRUE(pclCombo->vbCreeALEcranGenerique(CInfoCreationFen(m_pclFen->pGetFenetre()), 1, nullptr, nullptr));
    CSaisieEssai* pcl = Ajoute();
    pcl->SetComboParent(pclCombo);
    static_cast<CControleurComboEssai*>(pclCombo->pclGetControleur())->pclDetruitALaTouche = pcl;

    EXPECT_EQ(Controleur(pcl)->veQuandPresseBoutonClavier(Touche(pcl, 'x', 0, false)), 0);
    EXPECT_EQ(m_j, Journal{"combo key 120"});
    EXPECT_FALSE(pcl->bVivant());
}

}  // namespace test_controleur_saisie
