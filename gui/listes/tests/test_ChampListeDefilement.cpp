// How a list box scrolls over its scroll view, in an open window
// (offscreen): the wheel over tall lines, scrolling to a line and to the
// ends (a long list's end growing the scroll view), the scroll bars' need,
// range and thumb, the repaint by moving pixels, the finger, the empty
// space under the last line taken back, the automatic scrolling of a drag
// past the bottom, the columns of a multi-column list, a drop-down's grip.
#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtGui/QMouseEvent>
#include <QtGui/QPaintEvent>
#include <QtGui/QRegion>
#include <QtGui/QWheelEvent>
#include <QtTest/QTest>
#include <QtWidgets/QWidget>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "gui/champ/tests/ChampEssai.h"
#include "gui/champ/tests/FenetreOuverteEssai.h"
#include "gui/controles/Ascenseur.h"
#include "gui/draw/InfoDessin.h"
#include "gui/fenetre/ControleurBase_OBJ.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/fenetre/InfoEvenement.h"
#include "gui/fenetre/VueBase_QT.h"
#include "gui/habillage/CadreLibelle.h"
#include "gui/listes/ChampListe.h"
#include "gui/listes/tests/ListeFenetreOuverteEssai.h"
#include "gui/listes/tests/ListeOuverteEssai.h"
#include "gui/listes/tests/RepeintsListeEssai.h"
#include "gui/listes/ControleurChampListe_QT.h"
#include "gui/style/StyleListe.h"
#include "gui/valeurs/ValeursOBJ.h"
#include "host/testsupport/ServicesModuleTest.h"

namespace test_defilement_liste {

using namespace kvchampessai;

const auto* gpServices = ::testing::AddGlobalTestEnvironment(new kvhost::CServicesModuleTest(true));

// A list whose test settings stand in for what the window gives, journalling
// its repaints (a null rectangle for the whole control).
class CListeDefilementEssai : public TRepeintsListeEssai<CChampListe> {
public:
    bool vbSelectionAutorisee() override { return bSelectionPermise; }
    bool bEstDDSaisie(CSaisie** pp) override {
        if (pp) *pp = nullptr;
        return bDropDown;
    }
    void SetNbColonne(int n) { m_nNbColonne = n; }
    bool bSelectionPermise = true;
    bool bDropDown = false;
};

class DefilementListe : public kvlistesessai::CFenetreAfficheeEssai {
protected:
    // A list at (10, 10) of w x h without frames, n lines "ligne i" of 20
    // pixels (h each when given), laid out over its scroll view.
    CListeDefilementEssai* Liste(long nLignes, int w = 100, int h = 100, std::vector<int> tabH = {},
                                 int nColonnes = 1) {
        auto* pcl = kvlistesessai::pclListeOuverte<CListeDefilementEssai>(
            *m_pclFen, 0x200 + ++m_nChamps, nLignes, w, h, [&](CListeDefilementEssai& cl) {
                cl.SetNbColonne(nColonnes);
                if (tabH.empty()) return;
                cl.SetHauteurLigneDiverse(true);
                for (size_t i = 0; i < tabH.size(); ++i) {
                    auto* pclStyleLigne = new CStyleLigne(nullptr);
                    pclStyleLigne->SetHauteurLigne(cl.nConvertAPIVersKVKM(tabH[i]));
                    cl.pstGetValLigne(static_cast<long>(i))->pclStyleLigne = pclStyleLigne;
                }
            });
        // An opened list selects its first row; these start from none.
        pcl->ListeDeselectionneTout();
        pcl->DonneFocusElement(-1, 0);
        pcl->_InitLayout();
        pcl->_InitScrollView();
        pcl->_UpdateSCrollView(STModifChamp{});
        return pcl;
    }
    static double Y(CChampListe& cl) { return cl.pclGetScrollView()->vclGetPosZoneVisible().y; }
    static double X(CChampListe& cl) { return cl.pclGetScrollView()->vclGetPosZoneVisible().x; }
    static int64_t Premier(CChampListe& cl) { return cl.clGetCalcLigneVisible().nGetPosPremierVisible(); }
    static int64_t DernierEntier(CChampListe& cl) { return cl.clGetCalcLigneVisible().nGetPosDernierVisibleEntierment(); }
    static CControleurChampListe_QT* Controleur(CChamp* pcl) {
        return dynamic_cast<CControleurChampListe_QT*>(pclGetControleur_OBJ(pcl->pclGetControleur()));
    }
    static void Molette(CChamp* pcl, int nLignes) {
        CInfoEveMolette cl;
        cl.m_nLignes = nLignes;
        Controleur(pcl)->veQuandMouvementMolette(cl);
    }
    static QPoint Point(CChampListe* pcl, int x, int y) { return kvlistesessai::ptWidget(pcl, x, y); }
    static void Deplace(QWidget* p, QPoint pt, Qt::MouseButtons nBoutons) {
        QMouseEvent e(QEvent::MouseMove, QPointF(pt), QPointF(p->mapToGlobal(pt)), Qt::NoButton, nBoutons,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(p, &e);
    }
    static std::vector<long> Selection(CChampListe& cl) { return kvlistesessai::tabSelection(cl); }

    int m_nChamps = 0;
};

}  // namespace test_defilement_liste

using namespace test_defilement_liste;

// A wheel step over a first line taller than twice the default height and
// than half the client moves by the default height, not by the line; lines
// too tall for the wheel (3 default heights fill the client) are shown
// whole at the bottom going down, and lined up on their top going up.
TEST_F(DefilementListe, MoletteSurLignesTresHautes) {
    CListeDefilementEssai* pcl = Liste(20, 100, 200, {120});
    ASSERT_FALSE(pcl->vbElementsTresHautWheel());
    Molette(pcl, -3);  // one notch toward the user: three steps down
    EXPECT_EQ(Y(*pcl), 60);
    EXPECT_EQ(Premier(*pcl), 0);
    Molette(pcl, 3);
    EXPECT_EQ(Y(*pcl), 0);

    CListeDefilementEssai* pclHaut = Liste(20);
    pclHaut->vSetHauteurDefautLigne(pclHaut->nConvertAPIVersKVKM(40));
    pclHaut->_UpdateSCrollView(STModifChamp{3, -1, 20, 0, 0});
    ASSERT_TRUE(pclHaut->vbElementsTresHautWheel());
    Molette(pclHaut, -1);
    // Line 2 (80 to 120) now ends on the bottom edge.
    EXPECT_EQ(Y(*pclHaut), 20);
    EXPECT_EQ(DernierEntier(*pclHaut), 2);
    Molette(pclHaut, 1);
    EXPECT_EQ(Y(*pclHaut), 0);
}

// Going to the end of a list whose scroll view is smaller than its lines:
// from 1000 lines the scroll view grows to reach the last line, below that
// the end stops at the scroll view's maximum.
TEST_F(DefilementListe, FinDeListeLongueAgranditLaVue) {
    struct Cas {
        long nLignes;
        double yAttendu;
        int64_t nDernierEntier;
    };
    for (const Cas& c : {Cas{1200, 1200 * 20 - 100, 1199}, Cas{999, 999 * 20 - 100 - 2000, 898}}) {
        SCOPED_TRACE(c.nLignes);
        CListeDefilementEssai* pcl = Liste(c.nLignes);
        CSCrollViewListe* pclVue = pcl->pclGetScrollView();
        // An estimate 2000 pixels short, as a data file's would be.
        const STTailleD stVue = pclVue->stGetTailleVue();
        pclVue->vbSetTaille(stVue, {stVue.cx, c.nLignes * 20.0 - 2000}, STModifChamp{});
        pcl->AscenceurVaDernier(1, true, false);
        EXPECT_EQ(Y(*pcl), c.yAttendu);
        EXPECT_EQ(DernierEntier(*pcl), c.nDernierEntier);
    }
}

// SetValeurPosition outside the lines deselects everything and leaves no
// focus line; on a line out of sight it selects it, brings it into view and
// gives it the focus.
TEST_F(DefilementListe, SetValeurPosition) {
    CListeDefilementEssai* pcl = Liste(50);
    pcl->SetMultiSelection(true);
    pcl->ListeSelectPlusNL(3);
    pcl->ListeSelectPlusNL(8);
    pcl->DonneFocusElement(8, 0);
    pcl->SetValeurPosition(-1);
    EXPECT_TRUE(Selection(*pcl).empty());
    EXPECT_EQ(pcl->nGetLigneFocus(), -1);
    pcl->SetValeurPosition(30);
    EXPECT_EQ(Selection(*pcl), (std::vector<long>{30}));
    EXPECT_EQ(pcl->nGetLigneFocus(), 30);
    // Below the zone: the line comes in at the bottom.
    EXPECT_EQ(DernierEntier(*pcl), 30);
    EXPECT_EQ(Y(*pcl), 520);
    pcl->SetValeurPosition(10);
    EXPECT_EQ(Premier(*pcl), 10);
    pcl->SetValeurPosition(50);
    EXPECT_TRUE(Selection(*pcl).empty());
    EXPECT_EQ(pcl->nGetLigneFocus(), -1);
}

// The vertical bar by its creation condition and the lines; a needed bar
// shows the lines' pixels as its range and follows the zone with its thumb.
TEST_F(DefilementListe, AscenseurVerticalBesoinEtPlage) {
    struct Cas {
        long nLignes;
        int eCondition;
        bool bBesoin;
    };
    for (const Cas& c : {Cas{50, 1, true}, Cas{3, 1, false}, Cas{5, 1, false}, Cas{6, 1, true}, Cas{3, 0, true},
                         Cas{50, 2, false}}) {
        SCOPED_TRACE(std::to_string(c.nLignes) + "/" + std::to_string(c.eCondition));
        CListeDefilementEssai* pcl = Liste(c.nLignes);
        pcl->SetConditionCreationAscenceur(c.eCondition, true);
        EXPECT_EQ(pcl->GetConditionCreationAscenceur(true), c.eCondition);
        EXPECT_EQ(pcl->bAscenceurVNeeded(), c.bBesoin);
    }
    CListeDefilementEssai* pcl = Liste(50);
    pcl->UpdateGeometryAscenceurV();
    CAscenseur* pclBarre = pcl->pclGetAscenseurV();
    ASSERT_NE(pclBarre, nullptr);
    int nMin = -1, nMax = -1, nPage = -1;
    pclBarre->GetRange(&nMin, &nMax, &nPage);
    EXPECT_EQ(nMin, 0);
    EXPECT_EQ(nMax, 999);
    EXPECT_EQ(nPage, 100);
    pcl->AscenceurVaposAbsolue(10);
    EXPECT_EQ(pclBarre->nGetPos(), 200);
    EXPECT_EQ(pcl->_nGetPosTrackerV(0), 200);
    // The bar's codes through the controller: its thumb, the ends, pages.
    struct CasCode {
        int nCode;
        int nPouce;
        double y;
    };
    for (const CasCode& c : {CasCode{5, 340, 340}, CasCode{7, 0, 900}, CasCode{2, 0, 820}, CasCode{6, 0, 0},
                             CasCode{3, 0, 80}, CasCode{1, 0, 100}, CasCode{0, 0, 80}}) {
        SCOPED_TRACE(c.nCode);
        if (c.nCode == 5) pclBarre->SetPos(c.nPouce);
        Controleur(pcl)->veQuandScrollVertical(c.nCode);
        EXPECT_EQ(Y(*pcl), c.y);
        EXPECT_EQ(pclBarre->nGetPos(), static_cast<int>(c.y));
    }
    // A bar shown as hidden by the language: never.
    pcl->veSetVisibleAscenceurXXX(1, 0);
    EXPECT_FALSE(pcl->bAscenceurVNeeded());
}

// A step smaller than the client moves the window's pixels and repaints
// the uncovered band only, the wheel and the bar's arrows too; a jump
// repaints everything. The widget repaints a client band where the client
// area sits.
TEST_F(DefilementListe, RepeintParDefilement) {
    CListeDefilementEssai* pcl = Liste(50);
    QWidget* p = pcl->pGetWidget();
    pcl->UpdateGeometryAscenceurV();
    QCoreApplication::processEvents();
    // The regions Qt paints in the list's widget.
    struct CPeintures : QObject {
        QRegion rgn;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) rgn += static_cast<QPaintEvent*>(e)->region();
            return false;
        }
    } clPeintures;
    p->installEventFilter(&clPeintures);
    const QPoint pt = Point(pcl, 0, 0);
    auto Bande = [&](int nHaut, int nBas) { return std::vector<int>{0, nHaut, 100, nBas}; };
    auto Rect = [](const tagRECT& rc) { return std::vector<int>{rc.left, rc.top, rc.right, rc.bottom}; };
    pcl->vRepeints.clear();
    pcl->AscenceurVaSuivant(0);
    EXPECT_FALSE(pcl->bToutRepeint());
    ASSERT_FALSE(pcl->vRepeints.empty());
    EXPECT_EQ(Rect(pcl->vRepeints.back().rc), Bande(80, 100));
    EXPECT_TRUE(pcl->vRepeints.back().nFlags & 128);
    pcl->AscenceurVaPrecedent(0);
    EXPECT_EQ(Rect(pcl->vRepeints.back().rc), Bande(0, 20));
    for (auto fn : {std::function<void()>([&] { Molette(pcl, -1); }),
                    std::function<void()>([&] { Controleur(pcl)->veQuandScrollVertical(1); })}) {
        pcl->vRepeints.clear();
        fn();
        EXPECT_FALSE(pcl->bToutRepeint());
    }
    // A line's repaint paints its band of the widget only.
    QCoreApplication::processEvents();
    clPeintures.rgn = QRegion();
    pcl->InvalidateElement(pcl->nGetPosPremierVisible() + 2, 0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(clPeintures.rgn.contains(QRect(pt + QPoint(10, 50), QSize(1, 1))));
    EXPECT_FALSE(clPeintures.rgn.contains(QRect(pt + QPoint(10, 10), QSize(1, 1))));
    EXPECT_FALSE(clPeintures.rgn.contains(QRect(pt + QPoint(10, 70), QSize(1, 1))));
    pcl->vRepeints.clear();
    pcl->AscenceurVaposAbsolue(30);
    EXPECT_TRUE(pcl->bToutRepeint());
    p->removeEventFilter(&clPeintures);
}

// A drag by finger scrolls the zone by the pixels dragged; the property
// turns it on and off.
TEST_F(DefilementListe, DefilementAuDoigt) {
    CListeDefilementEssai* pcl = Liste(50);
    CAny clVrai;
    SetCAnyBooleen(&clVrai, true);
    pcl->xSet_PropScrollAuDoigt(clVrai, nullptr);
    CAny cl;
    pcl->xGet_PropScrollAuDoigt(&cl, nullptr);
    EXPECT_TRUE(nGetINTFromCAnyValDefaut(cl, 0) != 0);
    EXPECT_TRUE(pcl->vbScrollAuDoigtActif());
    QWidget* p = pcl->pGetWidget();
    QTest::mousePress(p, Qt::LeftButton, Qt::NoModifier, Point(pcl, 30, 80));
    Deplace(p, Point(pcl, 30, 40), Qt::LeftButton);
    QTest::mouseRelease(p, Qt::LeftButton, Qt::NoModifier, Point(pcl, 30, 40));
    Controleur(pcl)->rclGetTouchScroller().Annule_onBoutonRelache(0, 0);
    EXPECT_EQ(Y(*pcl), 40);
    EXPECT_TRUE(Selection(*pcl).empty());
    // A sideways gesture moves the horizontal offset.
    pcl->SetLargeurContenu(300);
    IScrollable* pi = pcl->piGetScrollableListe();
    EXPECT_TRUE(pi->vbScrollHV(IScrollable::STInfoScroll{25, 2, 2, 25, 1}));
    EXPECT_EQ(pcl->nGetDecalageHorizontal(), 25);
    EXPECT_EQ(Y(*pcl), 40);
    EXPECT_TRUE(pi->vbScrollHV(IScrollable::STInfoScroll{0, 20, 20, 0, 1}));
    EXPECT_EQ(Y(*pcl), 60);
}

// Lines removed under a list scrolled to its end: the list is at its new
// end at once. A zone left past the lines (a content that still counts
// them) is taken back to the end.
TEST_F(DefilementListe, EspaceVideSousLaDerniereLigneRepris) {
    CListeDefilementEssai* pcl = Liste(50);
    pcl->AscenceurVaDernier(1, true, false);
    ASSERT_EQ(Y(*pcl), 900);
    EXPECT_FALSE(pcl->_vbScrollSiLignesVidesEnBasParam(-1));
    for (int i = 0; i < 10; ++i) pcl->ListeSupprime(0);
    pcl->clGetCacheHauteur().SetInvalide();
    EXPECT_EQ(Y(*pcl), 700);
    CSCrollViewListe* pclVue = pcl->pclGetScrollView();
    pclVue->vbSetTaille(pclVue->stGetTailleVue(), {pclVue->stGetTailleContenu().cx, 1000}, STModifChamp{});
    pcl->AscenceurVaposAbsoluePixel(900, 0);
    ASSERT_EQ(Y(*pcl), 900);
    EXPECT_TRUE(pcl->_vbScrollSiLignesVidesEnBasParam(-1));
    EXPECT_TRUE(pcl->_bScrollSiLignesVidesEnBas(0));
    EXPECT_EQ(Y(*pcl), 700);
    EXPECT_FALSE(pcl->_bScrollSiLignesVidesEnBas(0));
}

// A drag selection held under the lines scrolls one line a tick, the
// selection and the focus following the last whole line; the release
// stops it.
TEST_F(DefilementListe, ScrollingAutomatiqueDuGlisser) {
    CListeDefilementEssai* pcl = Liste(50);
    pcl->SetMultiSelection(true);
    QWidget* p = pcl->pGetWidget();
    QTest::mousePress(p, Qt::LeftButton, Qt::NoModifier, Point(pcl, 30, 30));
    Deplace(p, Point(pcl, 30, 50), Qt::LeftButton);
    ASSERT_TRUE(pcl->bSelectionEnCours());
    Deplace(p, Point(pcl, 30, 130), Qt::LeftButton);
    EXPECT_TRUE(Controleur(pcl)->bScrollingAutoEnCours());
    EXPECT_TRUE(QTest::qWaitFor([&] { return Premier(*pcl) >= 3; }, 3000));
    QTest::mouseRelease(p, Qt::LeftButton, Qt::NoModifier, Point(pcl, 30, 130));
    EXPECT_FALSE(Controleur(pcl)->bScrollingAutoEnCours());
    const int64_t nPremier = Premier(*pcl);
    EXPECT_GE(nPremier, 3);
    const long nDernier = static_cast<long>(DernierEntier(*pcl));
    EXPECT_EQ(pcl->nGetLigneFocus(), nDernier);
    std::vector<long> vAttendu;
    for (long i = 1; i <= nDernier; ++i) vAttendu.push_back(i);
    EXPECT_EQ(Selection(*pcl), vAttendu);
    QTest::qWait(3 * CControleurChampListe_QT::DELAI_SCROLLING_AUTO);
    EXPECT_EQ(Premier(*pcl), nPremier);
    // Without selection the timer's step only scrolls.
    pcl->vOnTimerScrollingAuto(true, true);
    EXPECT_EQ(Premier(*pcl), nPremier - 1);
    EXPECT_EQ(pcl->nGetLigneFocus(), nDernier);
}

// A multi-column list scrolls by columns (client width / columns): line and
// page codes, home, the thumb put on a column's start.
TEST_F(DefilementListe, DefilementHorizontalMultiColonne) {
    CListeDefilementEssai* pcl = Liste(50, 99, 100, {}, 3);
    ASSERT_FALSE(pcl->pclGetLayout()->vbAxeDataY());
    struct Cas {
        int nCode;
        double x;
    };
    for (const Cas& c : {Cas{1, 33}, Cas{3, 66}, Cas{0, 33}, Cas{7, 66}, Cas{6, 0}}) {
        SCOPED_TRACE(c.nCode);
        pcl->_onHScrollMulticolonne(c.nCode, 0);
        EXPECT_EQ(X(*pcl), c.x);
    }
    // The thumb at 40 puts the zone on the second column's start.
    pcl->_AscenceurHVaPositionFromUser(40);
    EXPECT_EQ(X(*pcl), 33);
    EXPECT_FALSE(pcl->bAscenceurVNeeded());
    // Down moves by a column too.
    pcl->AscenceurVaSuivant(0);
    EXPECT_EQ(X(*pcl), 66);
    // Alt+Left and Alt+Right move nothing.
    pcl->DonneFocusElement(0, 0);
    QTest::keyClick(pcl->pGetWidget(), Qt::Key_Right, Qt::AltModifier);
    QTest::keyClick(pcl->pGetWidget(), Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(pcl->nGetLigneFocus(), 0);
    EXPECT_EQ(X(*pcl), 66);
}

// A resizable drop-down without vertical bar keeps the grip's room at the
// right of its horizontal bar; the grip's corner and the bar are its zones.
TEST_F(DefilementListe, PoigneeDuDropDown) {
    CListeDefilementEssai* pclNormale = Liste(50);
    CListeDefilementEssai* pclDD = Liste(50);
    pclDD->bDropDown = true;
    for (CListeDefilementEssai* pcl : {pclNormale, pclDD}) {
        pcl->SetConditionCreationAscenceur(CChampListe::CREE_ASC_JAMAIS, true);
        pcl->SetLargeurContenu(300);
    }
    const int nGrip = pclDD->nGeTailleGipDD_API();
    EXPECT_EQ(nGrip, pclDD->nConvertKVKMVersAPI(12));
    tagRECT rcN{}, rcD{};
    pclNormale->_vGetRectHScrollbar(&rcN);
    pclDD->_vGetRectHScrollbar(&rcD);
    EXPECT_EQ(rcD.left, rcN.left);
    EXPECT_EQ(rcD.right, rcN.right - nGrip);
    EXPECT_EQ(pclDD->eGetZoneFromPointNC(tagPOINT{99, 99}), 7);
    EXPECT_EQ(pclNormale->eGetZoneFromPointNC(tagPOINT{99, 99}), 0);
    EXPECT_EQ(pclDD->eGetZoneFromPointNC(tagPOINT{20, 20}), 0);
    pclDD->UpdateGeometryAscenceurH();
    ASSERT_NE(pclDD->pclGetAscenseurH(), nullptr);
    tagRECT rcBarre{};
    static_cast<CChamp*>(pclDD->pclGetAscenseurH())->GetCadreExterne(&rcBarre);
    const tagPOINT ptBarre{(rcBarre.left + rcBarre.right) / 2, (rcBarre.top + rcBarre.bottom) / 2};
    EXPECT_EQ(pclDD->eGetZoneFromPointNC(ptBarre), 2);
    EXPECT_EQ(rcBarre.right, 100 - nGrip);
    // Lines wider than the drop-down force its vertical bar otherwise.
    pclDD->SetConditionCreationAscenceur(CChampListe::CREE_ASC_SI_BESOIN, true);
    EXPECT_TRUE(pclDD->_bForceAscenceurV());
    EXPECT_FALSE(pclNormale->_bForceAscenceurV());
}

// After lines were added or removed, the vertical bar comes or goes with
// the need, its range following the lines.
TEST_F(DefilementListe, AscenseurApresChangementDuNombreDeLignes) {
    CListeDefilementEssai* pcl = Liste(3);
    pcl->UpdateGeometryAscenceurV();
    auto bActive = [&] { return pcl->_bScrollbarXXXActive(pcl->pclGetAscenseurV()); };
    EXPECT_FALSE(bActive());
    for (int i = 0; i < 10; ++i) pcl->xnListeAjoute(L"encore");
    pcl->__vUpdateParamsOnChangeOccurrence(0, 3, 13, 60);
    ASSERT_TRUE(bActive());
    int nMin = -1, nMax = -1, nPage = -1;
    pcl->pclGetAscenseurV()->GetRange(&nMin, &nMax, &nPage);
    EXPECT_EQ(nMax, 13 * 20 - 1);
    for (int i = 0; i < 10; ++i) pcl->ListeSupprime(0);
    pcl->__vUpdateParamsOnChangeOccurrence(0, 13, 3, 260);
    EXPECT_FALSE(bActive());
}

// Up onto a first line the zone hides in part shows that line whole.
TEST_F(DefilementListe, MonteeSurPremiereLignePartielle) {
    CListeDefilementEssai* pcl = Liste(50);
    pcl->AscenceurVaposAbsoluePixel(30, 0);
    ASSERT_EQ(Premier(*pcl), 1);
    pcl->DonneFocusElement(2, 0);
    QTest::keyClick(pcl->pGetWidget(), Qt::Key_Up);
    EXPECT_EQ(pcl->nGetLigneFocus(), 1);
    EXPECT_EQ(Y(*pcl), 20);
}
