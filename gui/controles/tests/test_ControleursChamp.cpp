// The controllers of the scroll bar, the button and the splitter, driven
// through Qt's events offscreen: the scroll bar's repeat on its timers
// (once at once, again after the first delay, then at the repeat delay,
// stopping at the highest value and at the release), the page step that
// stops at the mouse, the highest value of a bar owned by another control,
// a button released outside its zone, its keyboard click, and a splitter
// dragged beyond its bounds.
#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtGui/QMouseEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QWidget>
#include <utility>
#include <vector>

#include "gui/champ/tests/ChampEssai.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/controles/Ascenseur.h"
#include "gui/controles/Bouton.h"
#include "gui/controles/ChampSplitter.h"
#include "gui/controles/ControleurChampAscenseur_QT.h"
#include "gui/controles/ControleurChampBouton_QT.h"
#include "gui/controles/ControleurChampSplitter.h"
#include "gui/fenetre/ControleurBase_QT.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/objet/EnvironnementObjet.h"
#include "host/testsupport/ServicesModuleTest.h"

namespace test_controleurs_champ {

const auto* gpServices = ::testing::AddGlobalTestEnvironment(new kvhost::CServicesModuleTest(true));

// The window is alive and at run time; every event code is recorded (its
// number, the object and the time since the clock's start) and not run.
class CEnvCodes : public IEnvironnementObjet {
public:
    struct CCode {
        int nEvenement;
        CObjetAPCodeOBJ* pcl;
        qint64 nMs;
    };
    std::vector<CCode> vCodes;
    QElapsedTimer clHorloge;
    CEnvCodes() {
        clHorloge.start();
        CObjetAPCodeOBJ::s_SetEnvironnement(this);
    }
    ~CEnvCodes() override { CObjetAPCodeOBJ::s_SetEnvironnement(nullptr); }
    bool bFenVivante(CFenPrincipale*) override { return true; }
    bool bFenModeEdition(CFenPrincipale*) override { return false; }
    bool bFenPreExecutePcode(CFenPrincipale*, CObjetAPCodeOBJ* pcl, int nEvenement, int) override {
        vCodes.push_back({nEvenement, pcl, clHorloge.elapsed()});
        return false;
    }
    int nCompte(int nEvenement) const {
        int n = 0;
        for (const CCode& c : vCodes) n += c.nEvenement == nEvenement;
        return n;
    }
    std::vector<qint64> vTemps(int nEvenement) const {
        std::vector<qint64> v;
        for (const CCode& c : vCodes)
            if (c.nEvenement == nEvenement) v.push_back(c.nMs);
        return v;
    }
};

// The module's Qt application, made before any widget.
struct CApplication {
    CApplication() { EXPECT_NE(CComposanteOBJ::s_pclGetApplicationQT(), nullptr); }
};

void Attends(int nMs) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < nMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// A mouse move with the left button held, sent as Qt sends it.
void Deplace(QWidget* p, QPoint pt, Qt::MouseButtons eBoutons = Qt::LeftButton) {
    QMouseEvent e(QEvent::MouseMove, pt, p->mapToGlobal(pt), Qt::NoButton, eBoutons, Qt::NoModifier);
    QApplication::sendEvent(p, &e);
}

// ---------------------------------------------------------------------------
// Scroll bar

// The owning control of a bar: its controller records the scroll codes.
class CControleurPas : public CControleurBase_QT {
public:
    std::vector<int> vCodes;
    int veQuandScrollVertical(int nCode) override {
        vCodes.push_back(nCode);
        return 1;
    }
};
class CChampProprietaire : public kvchampessai::CChampEssai {
public:
    CControleurPas* pclPas = nullptr;
    ~CChampProprietaire() override { _LibereVueEtControleur(); }
    CControleurBase* vpclCreateControleur(int nType) override {
        if (nType != 3) return nullptr;
        pclPas = new CControleurPas;
        return pclPas;
    }
};

// A vertical bar of 20 x 200 on screen in a window, range 0..100, page 10,
// at 0, with arrows of 20 pixels or none; standalone or owned.
struct CBanc {
    CApplication clApplication;
    CEnvCodes env;
    kvchampessai::CFenPrincipaleEssai clFen;
    QWidget clParent;
    CChampProprietaire* pclProprietaire = nullptr;
    CAscenseur* pcl = new CAscenseur(1);
    explicit CBanc(int nFleche, bool bPossede = false) {
        clParent.resize(300, 300);
        clParent.show();
        EXPECT_EQ(pcl->hResInit(), 0);
        pcl->SetFenetrePrincipale(&clFen);
        if (bPossede) {
            pclProprietaire = new CChampProprietaire;
            EXPECT_TRUE(pclProprietaire->vbCreeALEcranGenerique(CInfoCreationFen(&clParent), 1, nullptr, nullptr));
            pcl->SetChampProprietaire(pclProprietaire);
        }
        pcl->SetAvecFleche(nFleche > 0);
        pcl->SetHauteurBouton(nFleche);
        pcl->SetSize(20, 200);
        pcl->SetRange(0, 100, 10);
        pcl->SetPos(0);
        EXPECT_TRUE(pcl->vbCreeALEcranGenerique(CInfoCreationFen(&clParent), 1, nullptr, nullptr));
        pcl->SetSize(20, 200);
        pcl->UpdateGeometry(0, 0);
    }
    ~CBanc() {
        pcl->nRelease();
        if (pclProprietaire) pclProprietaire->nRelease();
    }
    QWidget* w() const { return pcl->pGetWidget(); }
    CControleurChampAscenseur_QT* ctl() const {
        return dynamic_cast<CControleurChampAscenseur_QT*>(pcl->pclGetControleur());
    }
};

TEST(ControleurAscenseur, CreeAvecLaBarreEtInitialise) {
    CBanc b(20);
    ASSERT_NE(b.ctl(), nullptr);
    EXPECT_EQ(b.ctl()->pclGetAscenseur(), b.pcl);
    EXPECT_EQ(b.pcl->vpclCreateControleur(1), nullptr);
}

// Held on the last arrow: one step at once, the next after the first delay
// (300 ms), then one every 50 ms; the release stops everything.
TEST(ControleurAscenseur, RepetitionSurLaFleche) {
    CBanc b(20);
    const qint64 nDebut = b.env.clHorloge.elapsed();
    QTest::mousePress(b.w(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 190));
    EXPECT_EQ(b.pcl->nGetPos(), 1);
    EXPECT_TRUE(b.pcl->bTimerArme());
    Attends(200);
    EXPECT_EQ(b.pcl->nGetPos(), 1) << "no repeat before the first delay";
    Attends(500);
    QTest::mouseRelease(b.w(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 190));
    EXPECT_FALSE(b.pcl->bTimerArme());
    const std::vector<qint64> v = b.env.vTemps(CAscenseur::EVE_MODIF_DEFILEMENT);
    // Timers may fire late on a loaded machine, never early.
    ASSERT_GE(v.size(), 3u);
    EXPECT_LT(v[0] - nDebut, 100);
    EXPECT_GE(v[1] - v[0], 290);
    for (size_t i = 2; i < v.size(); ++i) EXPECT_GE(v[i] - v[i - 1], 45) << i;
    EXPECT_EQ(b.pcl->nGetPos(), static_cast<int>(v.size()));
    // The release runs code 29 once; nothing moves afterwards.
    EXPECT_EQ(b.env.nCompte(CAscenseur::EVE_FIN_ACTION_SOURIS), 1);
    const int nApres = b.pcl->nGetPos();
    Attends(150);
    EXPECT_EQ(b.pcl->nGetPos(), nApres);
}

// The steps stop at the highest value and so does the timer, the button
// still held; the modification code ran once per step.
TEST(ControleurAscenseur, RepetitionArreteeAuMaximum) {
    CBanc b(20);
    b.pcl->SetRepetitionTime(5, 5);
    b.pcl->SetRange(0, 4, 1);
    QTest::mousePress(b.w(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 190));
    QElapsedTimer t;
    t.start();
    while (b.pcl->bTimerArme() && t.elapsed() < 3000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_FALSE(b.pcl->bTimerArme());
    EXPECT_EQ(b.pcl->nGetPos(), 4);
    EXPECT_EQ(b.env.nCompte(CAscenseur::EVE_MODIF_DEFILEMENT), 4);
    // The first arrow repeats down to the minimum the same way.
    QTest::mouseRelease(b.w(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 190));
    QTest::mousePress(b.w(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 5));
    t.restart();
    while (b.pcl->bTimerArme() && t.elapsed() < 3000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_EQ(b.pcl->nGetPos(), 0);
    QTest::mouseRelease(b.w(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 5));
}

// A page step toward the mouse stops when the thumb reaches the value under
// the mouse, waits while the mouse stays, and goes on when it moves further
// down; at the end the value is the highest and the timer stops.
TEST(ControleurAscenseur, PageArreteeALaSouris) {
    CBanc b(0);
    b.pcl->SetRepetitionTime(5, 5);
    const int nCible = b.pcl->nGetValueFromPos(10, 100);
    ASSERT_GT(nCible, 20);
    ASSERT_LT(nCible, 80);
    QTest::mousePress(b.w(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 100));
    EXPECT_EQ(b.pcl->nGetPos(), 10);
    Attends(300);
    EXPECT_EQ(b.pcl->nGetPos(), nCible);
    EXPECT_TRUE(b.pcl->bTimerArme()) << "waiting for the mouse";
    const int nCodes = b.env.nCompte(CAscenseur::EVE_MODIF_DEFILEMENT);
    Attends(100);
    EXPECT_EQ(b.env.nCompte(CAscenseur::EVE_MODIF_DEFILEMENT), nCodes) << "no modification while waiting";
    Deplace(b.w(), QPoint(10, 199));
    QElapsedTimer t;
    t.start();
    while (b.pcl->bTimerArme() && t.elapsed() < 3000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_EQ(b.pcl->nGetPos(), 100);
    QTest::mouseRelease(b.w(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 199));
}

// Dragging the thumb to the end: the highest value is the maximum for a
// standalone bar, maximum - page + 1 for a bar owned by a list; the owner
// hears the drag (5), the position at the release (4) and the end (8).
TEST(ControleurAscenseur, GlisserJusquAuBout) {
    const struct {
        bool bPossede;
        int nAttendu;
    } tab[] = {{false, 100}, {true, 91}};
    for (const auto& c : tab) {
        CBanc b(0, c.bPossede);
        const QPoint ptPouce(10, b.pcl->nGetPosPouce() + 1);
        ASSERT_EQ(b.pcl->eGetHitPoint(ptPouce.x(), ptPouce.y()), CAscenseur::ZONE_POUCE);
        QTest::mousePress(b.w(), Qt::LeftButton, Qt::NoModifier, ptPouce);
        EXPECT_FALSE(b.pcl->bTimerArme());
        Deplace(b.w(), QPoint(10, 100));
        Deplace(b.w(), QPoint(10, 400));
        EXPECT_EQ(b.pcl->nGetPos(), c.nAttendu) << c.bPossede;
        QTest::mouseRelease(b.w(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 400));
        if (!c.bPossede) continue;
        const std::vector<int>& v = b.pclProprietaire->pclPas->vCodes;
        ASSERT_GE(v.size(), 4u);
        EXPECT_EQ(v.front(), CAscenseur::SB_SUIVI_POUCE);
        EXPECT_EQ(v[v.size() - 2], CAscenseur::SB_POS_POUCE);
        EXPECT_EQ(v.back(), CAscenseur::SB_FIN_DEFILEMENT);
    }
}

// A disabled bar takes the press without effect.
TEST(ControleurAscenseur, DesactiveIgnoreLaPression) {
    CBanc b(20);
    b.pcl->SetState(CFenCommun::FEN_GRISE);
    QTest::mousePress(b.w(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 190));
    EXPECT_EQ(b.pcl->nGetPos(), 0);
    EXPECT_FALSE(b.pcl->bTimerArme());
    QTest::mouseRelease(b.w(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 190));
    EXPECT_EQ(b.env.vCodes.size(), 0u);
}

// ---------------------------------------------------------------------------
// Button

struct CBancBouton {
    CApplication clApplication;
    CEnvCodes env;
    kvchampessai::CFenPrincipaleEssai clFen;
    QWidget clParent;
    CBouton* pcl = nullptr;
    CBancBouton() {
        clParent.resize(300, 300);
        clParent.show();
        void* p = nullptr;
        EXPECT_EQ(CBouton::hResCreateInstance(&p), 0);
        pcl = dynamic_cast<CBouton*>(static_cast<CObjet*>(p));
        pcl->SetFenetrePrincipale(&clFen);
        pcl->SetLibelle(L"OK");
        pcl->SetSize(100, 30);
        EXPECT_TRUE(pcl->vbCreeALEcranGenerique(CInfoCreationFen(&clParent), 1, nullptr, nullptr));
        pcl->SetSize(100, 30);
        pcl->UpdateGeometry(0, 0);
    }
    ~CBancBouton() { pcl->nRelease(); }
    QWidget* w() const { return pcl->pGetWidget(); }
    int nClics() const { return env.nCompte(CBouton::EVE_CLIC); }
};

TEST(ControleurBouton, Initialisation) {
    CBancBouton b;
    auto* pctl = dynamic_cast<CControleurChampBouton_QT*>(b.pcl->pclGetControleur());
    ASSERT_NE(pctl, nullptr);
    auto* pBouton = qobject_cast<QAbstractButton*>(b.w());
    ASSERT_NE(pBouton, nullptr);
    EXPECT_EQ(pBouton->text(), QString("OK"));
    const CRectangle rc = pctl->rcGetZoneCourante();
    EXPECT_TRUE(rc.PtInRect(50, 15));
    EXPECT_FALSE(rc.PtInRect(150, 15));
}

// A press inside, then the release: inside runs the click code once (not a
// second time through Qt's own button), outside runs nothing; the look
// follows the mouse (pressed, left, hovered back).
TEST(ControleurBouton, RelacheDansOuHorsDeLaZone) {
    const struct {
        std::vector<QPoint> vDeplacements;
        QPoint ptRelache;
        int nClics;
        BOUTON_ETAT eEtatFinal;
    } tab[] = {
        {{}, QPoint(50, 15), 1, BOUTON_SURVOL},
        {{QPoint(200, 15)}, QPoint(200, 15), 0, BOUTON_NORMAL},
        {{QPoint(200, 15), QPoint(50, 15)}, QPoint(50, 15), 1, BOUTON_SURVOL},
    };
    for (const auto& c : tab) {
        CBancBouton b;
        QTest::mousePress(b.w(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 15));
        EXPECT_EQ(b.pcl->eGetEtatEnfoncement(), BOUTON_ENFONCE);
        EXPECT_TRUE(b.pcl->bSourisEnfoncee());
        for (const QPoint& pt : c.vDeplacements) Deplace(b.w(), pt);
        if (!c.vDeplacements.empty() && c.vDeplacements.size() == 1)
            EXPECT_EQ(b.pcl->eGetEtatEnfoncement(), BOUTON_NORMAL);
        QTest::mouseRelease(b.w(), Qt::LeftButton, Qt::NoModifier, c.ptRelache);
        EXPECT_EQ(b.nClics(), c.nClics) << c.ptRelache.x();
        EXPECT_EQ(b.pcl->eGetEtatEnfoncement(), c.eEtatFinal);
        EXPECT_FALSE(b.pcl->bSourisEnfoncee());
    }
}

// A disabled button consumes the click without running anything; the
// leave puts the look back at rest.
TEST(ControleurBouton, DesactiveEtSortie) {
    CBancBouton b;
    b.pcl->SetState(CFenCommun::FEN_GRISE);
    QTest::mouseClick(b.w(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 15));
    EXPECT_EQ(b.nClics(), 0);
    EXPECT_EQ(b.pcl->eGetEtatEnfoncement(), BOUTON_NORMAL);
    b.pcl->SetState(CFenCommun::FEN_ACTIF);
    Deplace(b.w(), QPoint(50, 15), Qt::NoButton);
    EXPECT_EQ(b.pcl->eGetEtatEnfoncement(), BOUTON_SURVOL);
    EXPECT_TRUE(b.pcl->bMouseOverDirect());
    QEvent e(QEvent::Leave);
    QApplication::sendEvent(b.w(), &e);
    EXPECT_EQ(b.pcl->eGetEtatEnfoncement(), BOUTON_NORMAL);
    EXPECT_FALSE(b.pcl->bMouseOverDirect());
}

// Enter in the dialog clicks the validation button, which is Qt's default
// button from its initialisation, once. (The access letter and Escape are
// tested on a real window: test_BoutonBoutEnBout.cpp.)
TEST(ControleurBouton, EntreeCliqueLeBoutonDeValidation) {
    CApplication clApplication;
    CEnvCodes env;
    kvchampessai::CFenPrincipaleEssai clFen;
    QDialog clDialogue;
    clDialogue.resize(300, 200);
    void* p = nullptr;
    ASSERT_EQ(CBouton::hResCreateInstance(&p), 0);
    auto* pcl = dynamic_cast<CBouton*>(static_cast<CObjet*>(p));
    pcl->SetFenetrePrincipale(&clFen);
    pcl->SetLibelle(L"Valider");
    pcl->SetTypeBouton(CBouton::TYPE_VALIDATION);
    pcl->SetSize(100, 30);
    ASSERT_TRUE(pcl->vbCreeALEcranGenerique(CInfoCreationFen(&clDialogue), 1, nullptr, nullptr));
    EXPECT_TRUE(pcl->bIsDefPushButton());
    clDialogue.show();
    QTest::keyClick(&clDialogue, Qt::Key_Return);
    EXPECT_EQ(env.nCompte(CBouton::EVE_CLIC), 1);
    pcl->nRelease();
}

// ---------------------------------------------------------------------------
// Splitter

// A vertical splitter at x = 50 on screen, with fixed bounds in pixels.
struct CBancSplitter {
    CApplication clApplication;
    CEnvCodes env;
    kvchampessai::CFenPrincipaleEssai clFen;
    QWidget clParent;
    CChampSplitter* pcl = new CChampSplitter;
    CBancSplitter(int nMin, int nMax) {
        clParent.resize(400, 200);
        clParent.show();
        EXPECT_EQ(pcl->hResInit(), 0);
        pcl->SetFenetrePrincipale(&clFen);
        pcl->SetBornes(nMin, nMax);
        pcl->SetSize(4, 200);
        pcl->SetPosition(50, 0);
        EXPECT_TRUE(pcl->vbCreeALEcranGenerique(CInfoCreationFen(&clParent), 1, nullptr, nullptr));
    }
    ~CBancSplitter() { pcl->nRelease(); }
    CControleurChampSplitter* ctl() const { return dynamic_cast<CControleurChampSplitter*>(pcl->pclGetControleur()); }
    // One mouse event of the splitter's widget through the controller.
    int Envoie(QEvent::Type e, QPoint pt, Qt::MouseButtons eBoutons) {
        QWidget* p = pcl->pGetWidget();
        QMouseEvent q(e, pt, p->mapToGlobal(pt), e == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, eBoutons,
                      Qt::NoModifier);
        CInfoEveSouris cl;
        cl.m_nX = pt.x();
        cl.m_nY = pt.y();
        cl.m_pclEvenementNatif = &q;
        if (e == QEvent::MouseButtonPress) return ctl()->veQuandPresseBoutonGaucheSouris(cl);
        if (e == QEvent::MouseMove) return ctl()->veQuandDeplacementSouris(cl);
        return ctl()->veQuandRelacheBoutonGaucheSouris(cl);
    }
};

// Dragged by dx: the new X is 50 + dx kept within the bounds, the maximum
// first and then the minimum (which wins when they cross); Y stays; each
// move runs the modification code.
TEST(ControleurSplitter, DeplacementBorne) {
    const struct {
        int nMin, nMax, dx, nAttendu;
    } tab[] = {
        {20, 100, 30, 80},    // within the bounds
        {20, 100, 200, 100},  // beyond the maximum
        {20, 100, -45, 20},   // below the minimum
        {150, 100, 10, 150},  // minimum above maximum: the minimum wins
    };
    for (const auto& c : tab) {
        CBancSplitter b(c.nMin, c.nMax);
        ASSERT_NE(b.ctl(), nullptr);
        EXPECT_EQ(b.Envoie(QEvent::MouseButtonPress, QPoint(1, 10), Qt::LeftButton), 0);
        EXPECT_TRUE(b.ctl()->bDeplacementEnCours());
        b.Envoie(QEvent::MouseMove, QPoint(1 + c.dx, 10), Qt::LeftButton);
        EXPECT_EQ(b.pcl->nGetPosX(), c.nAttendu) << c.nMin << " " << c.nMax << " " << c.dx;
        EXPECT_EQ(b.pcl->nGetPosY(), 0);
        EXPECT_EQ(b.env.nCompte(17), 1);
        b.Envoie(QEvent::MouseButtonRelease, QPoint(1 + c.dx, 10), Qt::NoButton);
        EXPECT_FALSE(b.ctl()->bDeplacementEnCours());
    }
}

// Through the splitter's widget: Qt's press, move and release drag it.
TEST(ControleurSplitter, ParLesEvenementsQt) {
    CBancSplitter b(0, 300);
    QWidget* p = b.pcl->pGetWidget();
    QTest::mousePress(p, Qt::LeftButton, Qt::NoModifier, QPoint(1, 10));
    Deplace(p, QPoint(31, 10));
    EXPECT_EQ(b.pcl->nGetPosX(), 80);
    EXPECT_EQ(p->geometry().x(), 80);
    QTest::mouseRelease(p, Qt::LeftButton, Qt::NoModifier, QPoint(1, 10));
    EXPECT_FALSE(b.ctl()->bDeplacementEnCours());
    EXPECT_EQ(b.env.nCompte(17), 1);
}

// A move without the left button held (the release went to another
// widget) ends the drag without moving; a greyed splitter is not taken.
TEST(ControleurSplitter, BoutonRelacheAilleursEtGrise) {
    CBancSplitter b(0, 300);
    b.Envoie(QEvent::MouseButtonPress, QPoint(1, 10), Qt::LeftButton);
    b.Envoie(QEvent::MouseMove, QPoint(40, 10), Qt::NoButton);
    EXPECT_FALSE(b.ctl()->bDeplacementEnCours());
    EXPECT_EQ(b.pcl->nGetPosX(), 50);
    EXPECT_EQ(b.env.nCompte(17), 0);
    b.pcl->SetState(CFenCommun::FEN_GRISE);
    b.Envoie(QEvent::MouseButtonPress, QPoint(1, 10), Qt::LeftButton);
    EXPECT_FALSE(b.ctl()->bDeplacementEnCours());
}

}  // namespace test_controleurs_champ
