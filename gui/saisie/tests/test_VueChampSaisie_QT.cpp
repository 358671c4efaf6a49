// The edit control's Qt view in an open window (offscreen): the two nested
// widgets, the editor's events handed to the controller (QTest and sent
// events), the text, caret and selection answers on a line edit against a
// text edit, the maximum length, the password echo, the frame thickness and
// background in the line edit's style sheet, the minimum height, and the
// view's interface called by raw slot.
#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QImage>
#include <QtGui/QTextCursor>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTextEdit>
#include <functional>
#include <string>
#include <vector>

#include "base/abi/tests/AppelSlot.h"
#include "base/gdi/Couleur.h"
#include "base/strings/Tstring.h"
#include "gui/champ/tests/FenetreOuverteEssai.h"
#include "gui/draw/InfoDessin.h"
#include "gui/draw/Police.h"
#include "gui/draw/tests/ApiPeintreEssai.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/fenetre/InfoEvenement.h"
#include "gui/habillage/Libelle.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/saisie/ControleurChampSaisie_QT.h"
#include "gui/saisie/DispatcherSaisie_QT.h"
#include "gui/saisie/IVueChampSaisie.h"
#include "gui/saisie/VueChampSaisie_QT.h"
#include "gui/style/StyleSaisie.h"
#include "host/testsupport/ServicesModuleTest.h"

namespace test_vue_champ_saisie {

using namespace kvchampessai;

const auto* gpServices = ::testing::AddGlobalTestEnvironment(new kvhost::CServicesModuleTest(true));

using Journal = std::vector<std::string>;

// The controller journals what the editor's events reach and answers as it
// is told (the press and key answers); the rest is the edit controller's.
class CControleurJournal : public CControleurChampSaisie_QT {
public:
    CControleurJournal(CSaisie* pcl, Journal& j) : CControleurChampSaisie_QT(pcl), m_j(j) {}
    int veQuandPresseBoutonDroitSouris(const CInfoEveSouris&) override { return Note("droit"); }
    int veQuandPresseBoutonMilieuSouris(const CInfoEveSouris&) override { return Note("milieu"); }
    int veQuandRelacheBoutonDroitSouris(const CInfoEveSouris&) override { return Note("relache droit"); }
    int veQuandDoubleClicBoutonGauche(const CInfoEveSouris& cl) override {
        Note("double gauche");
        return CControleurChampSaisie_QT::veQuandDoubleClicBoutonGauche(cl);
    }
    int veQuandRelacheBoutonClavier(const CInfoEveClavier&) override { return Note("relache touche"); }
    int veAfficheMenuContextuel(const CInfoEveContextMenu&) override { return Note("menu"); }

    int nReponse = 1;

private:
    int Note(const char* psz) {
        m_j.push_back(psz);
        return nReponse;
    }
    Journal& m_j;
};

// An edit with the edit style and the journaling controller; its character
// handling consumes every character unless told to hand it on to the
// native editor itself.
class CSaisieVue : public CSaisie {
public:
    explicit CSaisieVue(Journal& j) : m_j(j) {}
    int hResCreateStyle() override {
        DeleteStyle();
        m_pclStyle = bStyleSaisie ? static_cast<CStyle*>(new CStyleSaisie(piGetContextePolice()))
                                  : new CStyle(nullptr);
        return 0;
    }
    CControleurBase* vpclCreateControleur(int) override { return new CControleurJournal(this, m_j); }
    int nGereChar(CInfoEveClavierSaisie& cl) override {
        m_j.push_back("char " + std::to_string(cl.nGetCharCode()));
        if (bEnvoieAuNatif) nReponseNatif = pclGetVueSaisie()->vnEnvoieEveClavierAuControleSysteme(cl);
        return 0;
    }
    void vGestionCodeDoublelClik() override { m_j.push_back("code double clic"); }
    CStyleSaisie* pclStyleSaisie() const { return dynamic_cast<CStyleSaisie*>(pclGetStyle()); }

    bool bStyleSaisie = true;
    bool bEnvoieAuNatif = false;
    int nReponseNatif = -1;

private:
    Journal& m_j;
};

// Counts the style changes of a widget (each style sheet set).
class CCompteStyle : public QObject {
public:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::StyleChange) ++n;
        return false;
    }
    int n = 0;
};

class VueSaisie : public CFenetreOuverteEssai {
protected:
    void SetUp() override {
        CFenetreOuverteEssai::SetUp();
        QWidget* pFenetre = OuvreFenetre(400, 400).pGetFenetre();
        pFenetre->show();
        pFenetre->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(pFenetre));
    }
    // An edit of 200 x 60 in the window, its widgets made.
    CSaisieVue* Ajoute(bool bMultiligne = false, bool bPassword = false, bool bStyleSaisie = true) {
        auto* pcl = new CSaisieVue(m_j);
        pcl->SetMultiligne(bMultiligne);
        pcl->SetPassword(bPassword);
        pcl->bStyleSaisie = bStyleSaisie;
        EXPECT_EQ(pcl->hResInit(), 0);
        PlaceChamp(pcl, 10, 10 + 70 * m_nChamps, 200, 60);
        pcl->SetQWID(0x200 + ++m_nChamps);
        m_pclFen->vAddChampEx(pcl, 0);
        pcl->nRelease();
        EXPECT_TRUE(pcl->vbCreeALEcranGenerique(CInfoCreationFen(m_pclFen->pGetFenetre()), 1, nullptr, nullptr));
        return pcl;
    }
    static IVueChampSaisie* Vue(CSaisie* pcl) { return pcl->pclGetVueSaisie()->vpiGetVueChampSaisie(); }
    static std::wstring Texte(CSaisie* pcl) {
        CTString s;
        Vue(pcl)->vGetTexteAffiche(&s);
        return s.pszGet();
    }

    Journal m_j;
    int m_nChamps = 0;
};

// The control's widget holds the controller and the view; inside it the
// editor (a line edit, or a text edit for a multi-line edit) holds the
// controller only and takes the client area. The view answers its cast.
TEST_F(VueSaisie, DeuxWidgetsImbriques) {
    for (const bool bMulti : {false, true}) {
        SCOPED_TRACE(bMulti ? "multi" : "mono");
        CSaisieVue* pcl = Ajoute(bMulti);
        CVueChampSaisie_QT* pclVue = pcl->pclGetVueSaisie();
        ASSERT_NE(pclVue, nullptr);
        auto* pExterne = dynamic_cast<CQTDispatcher<QWidget>*>(pcl->pGetWidget());
        ASSERT_NE(pExterne, nullptr);
        EXPECT_EQ(pExterne->pclGetControleur(), pcl->pclGetControleur());
        EXPECT_EQ(pExterne->pclGetVue(), pclVue);
        EXPECT_EQ(pclVue->pclGetLineEdit() != nullptr, !bMulti);
        EXPECT_EQ(pclVue->pclGetTextEdit() != nullptr, bMulti);
        QWidget* pEditeur = bMulti ? static_cast<QWidget*>(pclVue->pclGetTextEdit()) : pclVue->pclGetLineEdit();
        EXPECT_EQ(pEditeur->parentWidget(), pExterne);
        auto* piEditeur = dynamic_cast<IQTDispatcher*>(pEditeur);
        ASSERT_NE(piEditeur, nullptr);
        if (bMulti) {
            EXPECT_EQ(static_cast<CVueChampSaisie_QT::CTexte*>(pEditeur)->pclGetControleur(), pcl->pclGetControleur());
            EXPECT_EQ(static_cast<CVueChampSaisie_QT::CTexte*>(pEditeur)->pclGetVue(), nullptr);
        } else {
            EXPECT_EQ(static_cast<CVueChampSaisie_QT::CLigne*>(pEditeur)->pclGetControleur(), pcl->pclGetControleur());
            EXPECT_EQ(static_cast<CVueChampSaisie_QT::CLigne*>(pEditeur)->pclGetVue(), nullptr);
        }
        // The client area: inside the edit style's input frame (style 5, 2 pixels).
        EXPECT_EQ(pEditeur->geometry(), QRect(2, 2, 196, 56));
        EXPECT_EQ(pclVue->vnGetNbLigne(), bMulti ? 0 : 1);
        EXPECT_EQ(static_cast<CVueChamp_QT*>(pclVue)->vpiGetVueChampSaisie(), Vue(pcl));
        EXPECT_EQ(static_cast<CVueChamp_QT*>(pclVue)->vpiGetVueChampListe(), nullptr);

        // The control's widget going takes the editor with it: the view
        // forgets both.
        delete pcl->pGetWidget();
        EXPECT_EQ(pclVue->pclGetLineEdit(), nullptr);
        EXPECT_EQ(pclVue->pclGetTextEdit(), nullptr);
        EXPECT_EQ(pclVue->vnGetNbLigne(), 0);
        EXPECT_EQ(Texte(pcl), L"");
    }
}

// A view that goes before its editor leaves it calling no controller, and
// the controller keeps no pointer to it.
TEST_F(VueSaisie, VueDetruiteAvantLEditeur) {
    CControleurChampSaisie_QT clControleur(nullptr);
    auto* pLigne = new CVueChampSaisie_QT::CLigne(CInfoCreationFen(), &clControleur, nullptr);
    ASSERT_EQ(clControleur.nGetNbDispatcher(), 1);
    auto* pclVue = new CVueChampSaisie_QT(nullptr);
    pclVue->SetLineEdit(pLigne);
    delete pclVue;
    EXPECT_EQ(pLigne->pclGetControleur(), nullptr);
    EXPECT_EQ(clControleur.nGetNbDispatcher(), 0);
    QTest::keyClick(pLigne, Qt::Key_A);
    EXPECT_EQ(pLigne->text(), QString());
    delete pLigne;
}

// The editor follows the control's size; the editor's own resize (the
// control placing it) is neither taken for the control's nor undone.
TEST_F(VueSaisie, EditeurSuitLaTaille) {
    CSaisieVue* pcl = Ajoute();
    QLineEdit* pLigne = pcl->pclGetVueSaisie()->pclGetLineEdit();
    pcl->SetSize(300, 80);
    EXPECT_EQ(pLigne->geometry(), QRect(2, 2, 296, 76));
    pLigne->resize(50, 20);
    EXPECT_EQ(pLigne->size(), QSize(50, 20));
    EXPECT_EQ(pcl->nGetLargeur(), 300);
    EXPECT_EQ(pcl->nGetHauteur(), 80);
    EXPECT_EQ(pcl->nGetLargeurInt(), 300);
    EXPECT_EQ(pcl->pGetWidget()->size(), QSize(300, 80));
}

// The editor's mouse events by button: right and middle presses reach
// their operations; a fourth button reaches none and is ignored. A key the
// controller refuses never reaches the line edit, unless the edit's logic
// hands it on; the key release and Qt's context menu go to the controller
// only.
TEST_F(VueSaisie, EvenementsDeLEditeur) {
    CSaisieVue* pcl = Ajoute();
    QLineEdit* pLigne = pcl->pclGetVueSaisie()->pclGetLineEdit();
    const QPoint pt(5, 10);
    struct Cas {
        Qt::MouseButton eBouton;
        QEvent::Type eType;
        Journal jAttendu;
        bool bAccepte;
    };
    const Cas tabCas[] = {
        {Qt::RightButton, QEvent::MouseButtonPress, {"droit"}, true},
        {Qt::MiddleButton, QEvent::MouseButtonPress, {"milieu"}, true},
        {Qt::RightButton, QEvent::MouseButtonRelease, {"relache droit"}, true},
        // The edit's double-click code consumes it: Qt passes it up to the
        // control's widget, which does not run the code again.
        {Qt::LeftButton, QEvent::MouseButtonDblClick, {"double gauche", "code double clic", "double gauche"}, true},
        {Qt::ExtraButton1, QEvent::MouseButtonPress, {}, false},
        {Qt::ExtraButton1, QEvent::MouseButtonRelease, {}, false},
    };
    for (const Cas& c : tabCas) {
        m_j.clear();
        QMouseEvent e(c.eType, pt, pLigne->mapToGlobal(pt), c.eBouton, c.eBouton, Qt::NoModifier);
        QCoreApplication::sendEvent(pLigne, &e);
        EXPECT_EQ(m_j, c.jAttendu) << c.eBouton << " " << c.eType;
        EXPECT_EQ(e.isAccepted(), c.bAccepte) << c.eBouton << " " << c.eType;
    }

    m_j.clear();
    QTest::keyClick(pLigne, Qt::Key_A);
    EXPECT_EQ(pLigne->text(), QString());
    EXPECT_EQ(m_j, (Journal{"char 65", "relache touche"}));
    pcl->bEnvoieAuNatif = true;
    QTest::keyClick(pLigne, Qt::Key_B, Qt::NoModifier);
    EXPECT_EQ(pLigne->text(), QString("b"));
    EXPECT_EQ(pcl->nReponseNatif, 0);
    // A key the line edit does not handle comes back as not taken.
    QTest::keyClick(pLigne, Qt::Key_F5);
    EXPECT_EQ(pcl->nReponseNatif, 1);

    m_j.clear();
    QContextMenuEvent e(QContextMenuEvent::Mouse, pt, pLigne->mapToGlobal(pt));
    QCoreApplication::sendEvent(pLigne, &e);
    EXPECT_EQ(m_j, Journal{"menu"});
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);

    // Once the controller is gone from the editor nothing passes and the
    // editor handles nothing itself.
    auto* pclLigne = static_cast<CVueChampSaisie_QT::CLigne*>(pLigne);
    pclGetControleur_QT(pcl->pclGetControleur())->RemoveDispatcher(pclLigne);
    pclLigne->ResetVueEtControleur();
    m_j.clear();
    QTest::keyClick(pLigne, Qt::Key_C);
    EXPECT_EQ(pLigne->text(), QString("b"));
    EXPECT_TRUE(m_j.empty());
}

// Text and caret: a multi-line edit keeps its caret when its text is set;
// a line edit leaves it where setText puts it (the end). Selection: the
// end -1 selects to the end of a line edit and does nothing on a text edit;
// without a selection both ends are the caret.
TEST_F(VueSaisie, TexteCurseurEtSelection) {
    for (const bool bMulti : {false, true}) {
        SCOPED_TRACE(bMulti ? "multi" : "mono");
        CSaisieVue* pcl = Ajoute(bMulti);
        IVueChampSaisie* pi = Vue(pcl);
        pi->vSetTexteAffiche(L"abcdef", -1);
        pi->vSetPosCurseur(2);
        pi->vSetTexteAffiche(L"ghijkl\U0001F600", -1);
        EXPECT_EQ(Texte(pcl), L"ghijkl\U0001F600");
        EXPECT_EQ(pi->vnGetTextLength(), 7);
        EXPECT_EQ(pi->vnPosCurseur(), bMulti ? 2 : 8);

        pi->vSetTexteAffiche(L"abcdef", -1);
        pi->vSetPosCurseur(3);
        unsigned nDebut = 99, nFin = 99;
        pi->vGetSelection(&nDebut, &nFin);
        EXPECT_EQ(nDebut, 3u);
        EXPECT_EQ(nFin, 3u);
        pi->vSetSelection(2, static_cast<unsigned>(-1), 0);
        pi->vGetSelection(&nDebut, &nFin);
        EXPECT_EQ(nDebut, bMulti ? 3u : 2u);
        EXPECT_EQ(nFin, bMulti ? 3u : 6u);
        if (!bMulti) EXPECT_EQ(pcl->pclGetVueSaisie()->pclGetLineEdit()->selectedText(), QString("cdef"));
        pi->vSetSelection(1, 3, 0);
        pi->vGetSelection(&nDebut, &nFin);
        EXPECT_EQ(nFin - nDebut, bMulti ? 0u : 2u);
        // A null output leaves the other untouched.
        nDebut = 99;
        pi->vGetSelection(&nDebut, nullptr);
        EXPECT_EQ(nDebut, 99u);
        // A caret past the end stays in the text.
        pi->vSetPosCurseur(100);
        EXPECT_EQ(pi->vnPosCurseur(), 6);

        pi->vSetTexteAffiche(L"un\ndeux\ntrois", -1);
        pi->vSetCurseurSurLigne(2);
        EXPECT_EQ(pi->vnPosCurseur(), bMulti ? 8 : 0);
    }
    // The text edit's selection is read from its cursor.
    CSaisieVue* pcl = Ajoute(true);
    QTextEdit* pTexte = pcl->pclGetVueSaisie()->pclGetTextEdit();
    pTexte->setPlainText("abcdef");
    QTextCursor cur = pTexte->textCursor();
    cur.setPosition(1);
    cur.setPosition(4, QTextCursor::KeepAnchor);
    pTexte->setTextCursor(cur);
    unsigned nDebut = 0, nFin = 0;
    Vue(pcl)->vGetSelection(&nDebut, &nFin);
    EXPECT_EQ(nDebut, 1u);
    EXPECT_EQ(nFin, 4u);
}

// The maximum length cuts typing; 0 (or a negative size) gives Qt's own
// maximum back, so that a control whose limit went back to none takes
// long input again. A text edit has no limit.
TEST_F(VueSaisie, TailleMaxSaisie) {
    CSaisieVue* pcl = Ajoute();
    pcl->bEnvoieAuNatif = true;
    QLineEdit* pLigne = pcl->pclGetVueSaisie()->pclGetLineEdit();
    IVueChampSaisie* pi = Vue(pcl);
    struct Cas {
        int nTaille;
        int nMaxAttendu;
    };
    for (const Cas& c : {Cas{5, 5}, Cas{0, 32767}, Cas{3, 3}, Cas{-1, 32767}}) {
        pi->vChangeTailleMaxSaisie(c.nTaille);
        EXPECT_EQ(pLigne->maxLength(), c.nMaxAttendu) << c.nTaille;
    }
    pi->vChangeTailleMaxSaisie(4);
    pLigne->clear();
    QTest::keyClicks(pLigne, "abcdefgh");
    EXPECT_EQ(pLigne->text(), QString("abcd"));
    pi->vChangeTailleMaxSaisie(0);
    QTest::keyClicks(pLigne, "efgh");
    EXPECT_EQ(pLigne->text(), QString("abcdefgh"));

    CSaisieVue* pclMulti = Ajoute(true);
    Vue(pclMulti)->vChangeTailleMaxSaisie(2);
    Vue(pclMulti)->vSetTexteAffiche(L"abcdef", -1);
    EXPECT_EQ(Texte(pclMulti), L"abcdef");
}

// A password edit shows Qt's password echo from its initialisation on.
TEST_F(VueSaisie, EchoMotDePasse) {
    CSaisieVue* pcl = Ajoute(false, true);
    QLineEdit* pLigne = pcl->pclGetVueSaisie()->pclGetLineEdit();
    EXPECT_EQ(pLigne->echoMode(), QLineEdit::Password);
    Vue(pcl)->vSetTexteAffiche(L"secret", -1);
    EXPECT_FALSE(pLigne->displayText().contains('s'));
    EXPECT_EQ(Texte(pcl), L"secret");
    EXPECT_EQ(Ajoute()->pclGetVueSaisie()->pclGetLineEdit()->echoMode(), QLineEdit::Normal);
}

// The line edit's style sheet holds the frame thickness and the background
// (white while none was given); it is set again only when it changes. A
// transparent background or no colour changes nothing.
TEST_F(VueSaisie, FeuilleDeStyle) {
    CSaisieVue* pcl = Ajoute();
    QWidget* pExterne = pcl->pGetWidget();
    QLineEdit* pLigne = pcl->pclGetVueSaisie()->pclGetLineEdit();
    CCompteStyle clCompte;
    pLigne->installEventFilter(&clCompte);
    pcl->pclStyleSaisie()->clGetCadreSaisie().SetEpaisseur(2);

    pExterne->repaint();
    EXPECT_EQ(pLigne->styleSheet(),
              QString(" QLineEdit { margin : 2px; border: 0px white; background-color : rgb(255, 255, 255); }"));

    IVueChampSaisie* pi = Vue(pcl);
    pi->vUpdateBackgroundColor(CCouleur(0x000000FFu));
    pExterne->repaint();
    const QString sRouge(" QLineEdit { margin : 2px; border: 0px white; background-color : rgb(255, 0, 0); }");
    EXPECT_EQ(pLigne->styleSheet(), sRouge);
    EXPECT_EQ(pLigne->palette().color(QPalette::Inactive, pLigne->backgroundRole()), QColor(255, 0, 0));
    const int nApres = clCompte.n;
    EXPECT_GT(nApres, 0);
    pExterne->repaint();
    EXPECT_EQ(clCompte.n, nApres);

    for (const unsigned n : {0xFF000000u, 0xFFFFFFFFu}) {
        pi->vUpdateBackgroundColor(CCouleur(n));
        EXPECT_EQ(pcl->pclGetVueSaisie()->clGetCouleurFond().nGetValeur(), 0x000000FFu);
        EXPECT_EQ(pLigne->palette().color(QPalette::Active, pLigne->backgroundRole()), QColor(255, 0, 0));
        pExterne->repaint();
        EXPECT_EQ(pLigne->styleSheet(), sRouge);
    }
    pi->vUpdateBackgroundColor(CCouleur(0x00FF8000u));
    pExterne->repaint();
    EXPECT_EQ(pLigne->styleSheet(),
              QString(" QLineEdit { margin : 2px; border: 0px white; background-color : rgb(0, 128, 255); }"));
    pLigne->removeEventFilter(&clCompte);

    // A text edit takes the palette, no style sheet.
    CSaisieVue* pclMulti = Ajoute(true);
    QTextEdit* pTexte = pclMulti->pclGetVueSaisie()->pclGetTextEdit();
    Vue(pclMulti)->vUpdateBackgroundColor(CCouleur(0x0000FF00u));
    pclMulti->pGetWidget()->repaint();
    EXPECT_EQ(pTexte->styleSheet(), QString());
    EXPECT_EQ(pTexte->palette().color(QPalette::Active, pTexte->backgroundRole()), QColor(0, 255, 0));
}

// The edit style's frame is drawn exactly around the line edit, wherever
// the editor stands in the control's widget; a text edit draws none here.
TEST_F(VueSaisie, CadreAutourDeLaLigne) {
    kvessai::CApiPeintre api;
    ASSERT_TRUE(api.pfnSetRendu && api.pfnJournal);
    auto sJournal = [&](const std::function<void(CInfoDessin&)>& fn) {
        api.pfnSetRendu(1);
        QImage image(220, 80, QImage::Format_ARGB32_Premultiplied);
        CInfoDessin clDessin(&image);
        IPeintre* piPeintre = clDessin.piGetPeintreNoRef(nullptr);
        std::string s = "no painter";
        if (piPeintre) {
            fn(clDessin);
            s = api.pfnJournal(piPeintre);
        }
        api.pfnSetRendu(-1);
        return s;
    };
    CSaisieVue* pcl = Ajoute();
    CVueChampSaisie_QT* pclVue = pcl->pclGetVueSaisie();
    CCadre& clCadre = pcl->pclStyleSaisie()->clGetCadreSaisie();
    clCadre.SetStyle(CADRE_LIGNE);
    clCadre.SetEpaisseur(2);
    clCadre.SetCouleur(CCouleur(0x00112233u));
    const std::string sEnPlace = sJournal([&](CInfoDessin& c) { pclVue->vDessinClientAt(c); });
    pclVue->pclGetLineEdit()->setGeometry(3, 4, 150, 40);
    const std::string sDeplace = sJournal([&](CInfoDessin& c) { pclVue->vDessinClientAt(c); });
    const std::string sAttendu = sJournal([&](CInfoDessin& c) {
        clCadre.SetRect(tagRECT{3, 4, 153, 44});
        clCadre.Draw(c);
    });
    EXPECT_FALSE(kvessai::vLignesJournal(sDeplace).empty());
    EXPECT_EQ(sDeplace, sAttendu);
    EXPECT_NE(sDeplace, sEnPlace);

    CSaisieVue* pclMulti = Ajoute(true);
    pclMulti->pclStyleSaisie()->clGetCadreSaisie().SetStyle(CADRE_LIGNE);
    EXPECT_EQ(sJournal([&](CInfoDessin& c) { pclMulti->pclGetVueSaisie()->vDessinClientAt(c); }),
              sJournal([](CInfoDessin&) {}));
}

// The minimum height of a single-line edit follows the input font of its
// style; without an edit style it is 0. The font given to the view goes to
// the editor at its pixel size.
TEST_F(VueSaisie, HauteurMinEtPolice) {
    CSaisieVue* pcl = Ajoute();
    IVueChampSaisie* pi = Vue(pcl);
    CPolice& clPolice = pcl->pclStyleSaisie()->clGetPoliceSaisie();
    CLogFont96 st = clPolice.stGetLogFont();
    st.lfHeight = -10;
    clPolice.SetLogFont(&st);
    const int nPetite = pi->vnGetHauteurMinSaiseMonoligne();
    st.lfHeight = -30;
    clPolice.SetLogFont(&st);
    const int nGrande = pi->vnGetHauteurMinSaiseMonoligne();
    EXPECT_GT(nPetite, 0);
    EXPECT_GT(nGrande, nPetite);

    pi->vSetPolice(clPolice, 0);
    EXPECT_EQ(pcl->pclGetVueSaisie()->pclGetLineEdit()->font().pixelSize(), 30);

    EXPECT_EQ(Vue(Ajoute(false, false, false))->vnGetHauteurMinSaiseMonoligne(), 0);
}

// The alignment maps to Qt's on a line edit; on a text edit only the Tab
// key's role changes (focus out unless the edit keeps the key).
TEST_F(VueSaisie, Alignement) {
    CSaisieVue* pcl = Ajoute();
    QLineEdit* pLigne = pcl->pclGetVueSaisie()->pclGetLineEdit();
    struct Cas {
        int n;
        Qt::Alignment eQt;
    };
    for (const Cas& c : {Cas{1, Qt::AlignHCenter}, Cas{2, Qt::AlignRight}, Cas{3, Qt::AlignJustify},
                         Cas{0, Qt::AlignLeft}, Cas{7, Qt::AlignLeft}}) {
        Vue(pcl)->vSetAlignment(static_cast<EHAlign>(c.n));
        EXPECT_EQ(pLigne->alignment() & Qt::AlignHorizontal_Mask, c.eQt) << c.n;
    }
    CSaisieVue* pclMulti = Ajoute(true);
    QTextEdit* pTexte = pclMulti->pclGetVueSaisie()->pclGetTextEdit();
    Vue(pclMulti)->vSetAlignment(static_cast<EHAlign>(2));
    EXPECT_TRUE(pTexte->tabChangesFocus());
    EXPECT_EQ(pTexte->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    pclMulti->SetGardeToucheTab(1);
    Vue(pclMulti)->vSetAlignment(static_cast<EHAlign>(0));
    EXPECT_FALSE(pTexte->tabChangesFocus());
}

// ---------------------------------------------------------------------------
// The interface by raw slot

// Slot n of an object's table, cast to the operation's exact signature
// (the object first).
template <class F>
F* Slot(void* pi, int n) {
    return reinterpret_cast<F*>((*reinterpret_cast<void***>(pi))[n]);
}

// Every operation notes its slot and answers a neutral value.
class CVueSaisieJournal : public IVueChampSaisie {
public:
    mutable kvabitest::CJournalSlots j;
#define KV_OP(n, sig, ret) \
    sig override {         \
        j.Note(n);         \
        return ret;        \
    }
#define KV_OPC(n, sig, ret) \
    sig const override {    \
        j.Note(n);          \
        return ret;         \
    }
    KV_OP(16, void vSetTexteAffiche(const wchar_t*, int), )
    KV_OPC(17, void vGetTexteAffiche(CTString*), )
    KV_OPC(18, int vnGetTextLength(), 0)
    KV_OPC(19, void vGetPlainTextAffiche(CTString*), )
    KV_OP(20, void vSetPosCurseur(int), )
    KV_OP(21, void vSetCurseurSurLigne(int), )
    KV_OPC(22, int vnPosCurseur(), 0)
    KV_OP(23, void vSetSelection(unsigned, unsigned, unsigned), )
    KV_OPC(24, void vGetSelection(unsigned*, unsigned*), )
    KV_OP(25, void vSetPolice(const CPolice&, int), )
    KV_OP(26, void vUpdateBackgroundColor(CCouleur), )
    KV_OPC(27, bool vbInPaint(), false)
    KV_OP(28, void vGetPosXYCaractere(int, tagPOINT*), )
    KV_OP(29, int vnGetCaractereFromPosXY(int, int), 0)
    KV_OP(30, int vnGetNumLigneCaractere(int), 0)
    KV_OP(31, int vnGetNumCaractereFromLigne(int), 0)
    KV_OPC(32, int vnGetNbLigne(), 0)
    KV_OP(33, bool vbDerniereLigne(), false)
    KV_OP(34, void vChangeTailleMaxSaisie(int), )
    KV_OP(35, bool vbTexteTropLarge(const wchar_t*, int, int*), false)
    KV_OPC(36, int vnGetHauteurMinSaiseMonoligne(), 0)
    KV_OPC(37, int vnGetHauteurLigneAtChar(int), 0)
    KV_OP(38, void vSetModeSaisieSmarthone(), )
    KV_OP(39, void vInitCharMotDePasse(), )
    KV_OP(40, void vUpdateRectSaisieSysteme(), )
    KV_OP(41, bool vbAfficheBalloonTip(const wchar_t*, const wchar_t*), false)
    KV_OP(42, int vnEnvoieEveClavierAuControleSysteme(const CInfoEveClavierSaisie&), 0)
    KV_OP(43, void vRemplaceTexteSelection(const wchar_t*), )
    KV_OPC(44, bool vbCmdUndoPossible(), false)
    KV_OP(45, void vExeCmdAnnuler(), )
    KV_OP(46, void vExeCmdCouper(int*), )
    KV_OP(47, void vExeCmdCopier(), )
    KV_OP(48, void vExeCmdColler(int*), )
    KV_OP(49, void vExeCmdSupprimer(int*), )
    KV_OP(50, void vMajControleSysSelonEtat(), )
    KV_OP(51, void vGetRTFGetNeededSize(tagSIZE*, EOPtionRTFSize), )
    KV_OP(52, void vDrawRTFContent(const CInfoDessin&, const tagRECT&), )
    KV_OP(53, void vDrawRTFContentEx(const STParamDrawRtf&), )
    KV_OP(54, int vnGetRTFHauteur(void*, int, int), 0)
    KV_OP(55, void vRemplaceSelectionRTF(const wchar_t*), )
    KV_OP(56, bool vbGetZoomRTF(int*, int*), false)
    KV_OP(57, bool vbSetZoomRTF(int, int), false)
    KV_OP(58, int vnGetHauteurLigneRTFAtChar(int), 0)
    KV_OP(59, IDocumentRtf* vpiGetIDocumentRtf(), nullptr)
    KV_OP(60, void vSetDefaultRTFTextColor(CCouleur), )
    KV_OP(61, void vSetFormatRTFSelection(_charformat*), )
    KV_OP(62, void vSetFormatRTFParagraphe(PARAFORMAT2*), )
    KV_OP(63, void vRTFInverseSouligne(), )
    KV_OP(64, void vSetAlignment(EHAlign), )
#undef KV_OP
#undef KV_OPC
};

// One call of every slot, each through its exact signature.
std::vector<kvabitest::STAppelSlot> TableAppels() {
    static const CPolice clPolice;
    static const tagRECT rc{};
    static int n = 0;
    static unsigned u = 0;
    static CTString s;
    static tagPOINT pt{};
    static tagSIZE sz{};
    // The records passed by reference are never read by the journal: any
    // bytes stand for them.
    using kvabitest::STAppelSlot;
#define KV_APPEL(nSlot, F, ...) \
    STAppelSlot { nSlot, [](void* pi, int k) { (void)Slot<F>(pi, k)(pi __VA_OPT__(, ) __VA_ARGS__); } }
    return {
        KV_APPEL(16, void(void*, const wchar_t*, int), L"x", -1),
        KV_APPEL(17, void(const void*, CTString*), &s),
        KV_APPEL(18, int(const void*)),
        KV_APPEL(19, void(const void*, CTString*), &s),
        KV_APPEL(20, void(void*, int), 1),
        KV_APPEL(21, void(void*, int), 1),
        KV_APPEL(22, int(const void*)),
        KV_APPEL(23, void(void*, unsigned, unsigned, unsigned), 1u, 2u, 0u),
        KV_APPEL(24, void(const void*, unsigned*, unsigned*), &u, &u),
        KV_APPEL(25, void(void*, const CPolice&, int), clPolice, 0),
        KV_APPEL(26, void(void*, CCouleur), CCouleur(0x0000FFu)),
        KV_APPEL(27, bool(const void*)),
        KV_APPEL(28, void(void*, int, tagPOINT*), 1, &pt),
        KV_APPEL(29, int(void*, int, int), 1, 2),
        KV_APPEL(30, int(void*, int), 1),
        KV_APPEL(31, int(void*, int), 1),
        KV_APPEL(32, int(const void*)),
        KV_APPEL(33, bool(void*)),
        KV_APPEL(34, void(void*, int), 5),
        KV_APPEL(35, bool(void*, const wchar_t*, int, int*), L"x", 10, &n),
        KV_APPEL(36, int(const void*)),
        KV_APPEL(37, int(const void*, int), 1),
        KV_APPEL(38, void(void*)),
        KV_APPEL(39, void(void*)),
        KV_APPEL(40, void(void*)),
        KV_APPEL(41, bool(void*, const wchar_t*, const wchar_t*), L"t", L"x"),
        KV_APPEL(42, int(void*, const CInfoEveClavierSaisie&),
                 *reinterpret_cast<const CInfoEveClavierSaisie*>(&rc)),
        KV_APPEL(43, void(void*, const wchar_t*), L"x"),
        KV_APPEL(44, bool(const void*)),
        KV_APPEL(45, void(void*)),
        KV_APPEL(46, void(void*, int*), &n),
        KV_APPEL(47, void(void*)),
        KV_APPEL(48, void(void*, int*), &n),
        KV_APPEL(49, void(void*, int*), &n),
        KV_APPEL(50, void(void*)),
        KV_APPEL(51, void(void*, tagSIZE*, EOPtionRTFSize), &sz, static_cast<EOPtionRTFSize>(0)),
        KV_APPEL(52, void(void*, const CInfoDessin&, const tagRECT&), *reinterpret_cast<const CInfoDessin*>(&rc),
                 rc),
        KV_APPEL(53, void(void*, const STParamDrawRtf&), *reinterpret_cast<const STParamDrawRtf*>(&rc)),
        KV_APPEL(54, int(void*, void*, int, int), nullptr, 10, 0),
        KV_APPEL(55, void(void*, const wchar_t*), L"x"),
        KV_APPEL(56, bool(void*, int*, int*), &n, &n),
        KV_APPEL(57, bool(void*, int, int), 1, 1),
        KV_APPEL(58, int(void*, int), 1),
        KV_APPEL(59, IDocumentRtf*(void*)),
        KV_APPEL(60, void(void*, CCouleur), CCouleur(0u)),
        KV_APPEL(61, void(void*, _charformat*), nullptr),
        KV_APPEL(62, void(void*, PARAFORMAT2*), nullptr),
        KV_APPEL(63, void(void*)),
        KV_APPEL(64, void(void*, EHAlign), static_cast<EHAlign>(1)),
    };
#undef KV_APPEL
}

// Each of the 49 operations sits at its slot after the sixteen casts.
TEST(VueSaisieSlots, OrdreDesSlots) {
    CVueSaisieJournal o;
    EXPECT_EQ(kvabitest::sVerifieSlots(static_cast<IVueChampSaisie*>(&o), o.j, TableAppels()), "");
    // The cast of the edit view's kind is slot 3.
    EXPECT_EQ(kvabitest::nSlotDe(&IVueChamp::vpiGetVueChampSaisie), 3);
}

// The real view answered through its slots, results read at their types.
TEST_F(VueSaisie, ReponsesParSlot) {
    CSaisieVue* pcl = Ajoute();
    void* pi = Vue(pcl);
    Slot<void(void*, const wchar_t*, int)>(pi, 16)(pi, L"abc", -1);
    EXPECT_EQ(Slot<int(const void*)>(pi, 18)(pi), 3);
    EXPECT_EQ(Slot<int(const void*)>(pi, 32)(pi), 1);
    Slot<void(void*, int)>(pi, 34)(pi, 0);
    EXPECT_EQ(pcl->pclGetVueSaisie()->pclGetLineEdit()->maxLength(), 32767);
    EXPECT_FALSE(Slot<bool(const void*)>(pi, 27)(pi));
    EXPECT_FALSE(Slot<bool(const void*)>(pi, 44)(pi));
    EXPECT_FALSE(Slot<bool(void*)>(pi, 33)(pi));
    int n1 = 7, n2 = 8;
    EXPECT_FALSE(Slot<bool(void*, const wchar_t*, int, int*)>(pi, 35)(pi, L"abc", 1, &n1));
    EXPECT_FALSE(Slot<bool(void*, const wchar_t*, const wchar_t*)>(pi, 41)(pi, L"t", L"x"));
    EXPECT_FALSE(Slot<bool(void*, int*, int*)>(pi, 56)(pi, &n1, &n2));
    EXPECT_FALSE(Slot<bool(void*, int, int)>(pi, 57)(pi, 2, 3));
    EXPECT_EQ(Slot<IDocumentRtf*(void*)>(pi, 59)(pi), nullptr);
    EXPECT_EQ(Slot<int(void*, void*, int, int)>(pi, 54)(pi, nullptr, 100, 0), 0);
    // The formatted-text and command outputs are left as they are.
    Slot<void(void*, int*)>(pi, 46)(pi, &n1);
    EXPECT_EQ(n1, 7);
    tagPOINT pt{4, 5};
    Slot<void(void*, int, tagPOINT*)>(pi, 28)(pi, 1, &pt);
    EXPECT_EQ(pt.x, 4);
    EXPECT_EQ(pt.y, 5);
}

}  // namespace test_vue_champ_saisie
