// Sizing a main window: the automatic size (which controls ask, the rates,
// the limits of the window and of the work area, the options that keep one
// dimension, the moves of a window placed by the screen), the size it would
// take, the VGA factor, parking off screen, centring and the logical
// resolution of its fonts.
#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QWidget>

#include <vector>

#include "gui/application/Exe.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/champ/IFenPrincipale.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/fenetre/tests/FenetreEssai.h"

namespace test_fen_principale_taille {

using namespace kvchampessai;

// A control whose content asks for a size; it records the notices of the
// window's automatic size.
class CChampContenu : public CChampEssai {
public:
    tagSIZE stContenu{0, 0};
    bool bRepond = true;
    struct STNotice {
        int nCause;
        tagSIZE stAvant;
    };
    std::vector<STNotice> vNotices;
    void SetVisibleFlag(bool b) { m_bVisible = b ? 1 : 0; }
    bool vbGetTailleOptimale(tagSIZE* pst, tagSIZE, unsigned) override {
        if (!bRepond) return false;
        *pst = stContenu;
        return true;
    }
    void vOnFenAdapteTaille(int nCause, const tagSIZE& stAvant) override { vNotices.push_back({nCause, stAvant}); }
};

class CFenTaille : public CFenPrincipaleEssai {
public:
    // The window's own visible flag answers, not the test's "always".
    bool bVisibleReel = false;
    bool bIsVisible() override { return bVisibleReel ? CFenPrincipale::bIsVisible() : true; }
    void SetMax(int l, int h) {
        m_nLargeurMax = l;
        m_nHauteurMax = h;
    }
};

class FenPrincipaleTaille : public kvessai::CQtEssai {
protected:
    void SetUp() override {
        CQtEssai::SetUp();
        ASSERT_TRUE(OBJ_bCreeExe());
        const QRect rc = QGuiApplication::primaryScreen()->availableGeometry();
        m_rcTravail = tagRECT{rc.left(), rc.top(), rc.right(), rc.bottom()};
    }
    void TearDown() override {
        for (CFenTaille* p : m_vFenetres) {
            delete p->pGetFenetre();
            p->nRelease();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        OBJ_LibereExe();
        CQtEssai::TearDown();
    }
    // A live window at (x, y), w x h, opened in that mode, without limits.
    CFenTaille& Fenetre(int x, int y, int w, int h, int eMode = 0) {
        auto* p = new CFenTaille();
        m_vFenetres.push_back(p);
        p->SetTailleEtLimites(w, h, 0, 0, 20000, 20000);
        p->SetModeOuvertureVM(eMode);
        EXPECT_TRUE(p->vbCreeALEcranGenerique(CInfoCreationFen(nullptr), 0, nullptr, nullptr));
        p->SetPosition(x, y);
        p->SetSize(w, h);
        return *p;
    }
    // A control of the window following its content (flags), with rates.
    static CChampContenu& Contenu(CFenTaille& f, unsigned nFlags, int nTauxL, int nTauxH, int l, int h,
                                  tagSIZE stContenu) {
        auto* p = new CChampContenu();
        f.vAddChampEx(p, 0);
        p->nRelease();
        PlaceChamp(p, 10, 10, l, h);
        p->SetFlagAutoResize(nFlags);
        p->SetTauxAncrage(0, nTauxL, 0, nTauxH);
        p->stContenu = stContenu;
        return *p;
    }
    static tagRECT Rect(CFenTaille& f) {
        const QRect rc = f.pGetFenetre()->geometry();
        return tagRECT{rc.x(), rc.y(), rc.x() + rc.width(), rc.y() + rc.height()};
    }

    tagRECT m_rcTravail{0, 0, 0, 0};
    std::vector<CFenTaille*> m_vFenetres;
};

constexpr unsigned L = CChamp::ANCRAGE_LARGEUR, H = CChamp::ANCRAGE_HAUTEUR;

// The automatic size, from the language's options (0 both, 1 width only,
// 2 height only): what the controls ask, shared by their rates, within the
// window's maximum and the work area (less its 20-pixel margin).
TEST_F(FenPrincipaleTaille, AdapteTailleTable) {
    ASSERT_GE(m_rcTravail.right - m_rcTravail.left, 700);
    ASSERT_GE(m_rcTravail.bottom - m_rcTravail.top, 500);
    const int xT = m_rcTravail.left, yT = m_rcTravail.top;
    struct Cas {
        const char* pszNom;
        int y;             // window at (xT + 100, yT + y), 300 x 200
        unsigned nFlags;   // the control: 100 x 50, content 130 x 80
        int nTauxL, nTauxH;
        bool bVisible, bRepond;
        int nMaxH;
        unsigned nOptions;
        int nLargeur, nHauteur;  // expected
    };
    const Cas tabCas[] = {
        {"no anchoring to content", 100, 0, 1000, 1000, true, true, 20000, 0, 300, 200},
        {"no rate reaches the control", 100, H | L, 0, 0, true, true, 20000, 0, 300, 200},
        {"hidden control", 100, H | L, 1000, 1000, false, true, 20000, 0, 300, 200},
        {"no optimal size", 100, H | L, 1000, 1000, true, false, 20000, 0, 300, 200},
        {"height at rate 500: twice the need", 100, H, 0, 500, true, true, 20000, 0, 300, 260},
        {"rate 0 counts as 1000", 100, H, 1000, 0, true, true, 20000, 0, 300, 230},
        {"capped by the maximum height", 100, H, 0, 500, true, true, 240, 0, 300, 240},
        {"capped by the work area", 350, H, 0, 500, true, true, 20000, 0, 300,
         m_rcTravail.bottom - 20 - (yT + 350)},
        {"both dimensions", 100, H | L, 1000, 1000, true, true, 20000, 0, 330, 230},
        {"option 1: the height never changes", 100, H | L, 1000, 1000, true, true, 20000, 1, 330, 200},
        {"option 2: the width never changes", 100, H | L, 1000, 1000, true, true, 20000, 2, 300, 230},
    };
    for (const Cas& c : tabCas) {
        SCOPED_TRACE(c.pszNom);
        CFenTaille& f = Fenetre(xT + 100, yT + c.y, 300, 200);
        f.SetMax(20000, c.nMaxH);
        CChampContenu& ch = Contenu(f, c.nFlags, c.nTauxL, c.nTauxH, 100, 50, tagSIZE{130, 80});
        ch.SetVisibleFlag(c.bVisible);
        ch.bRepond = c.bRepond;
        tagSIZE stPrevue{0, 0};
        f.GetTailleAdapteAuto(0, static_cast<int>(c.nOptions), &stPrevue);
        EXPECT_EQ(stPrevue.cx, c.nLargeur);
        EXPECT_EQ(stPrevue.cy, c.nHauteur);
        f.AdapteTailleAuto(0, c.nOptions);
        const tagRECT rc = Rect(f);
        EXPECT_EQ(rc.right - rc.left, c.nLargeur);
        EXPECT_EQ(rc.bottom - rc.top, c.nHauteur);
        // A window opened in mode 0 keeps its place.
        EXPECT_EQ(rc.left, xT + 100);
        EXPECT_EQ(rc.top, yT + c.y);
        const bool bChange = c.nLargeur != 300 || c.nHauteur != 200;
        ASSERT_EQ(ch.vNotices.size(), bChange ? 1u : 0u);
        if (bChange) {
            EXPECT_EQ(ch.vNotices[0].nCause, 0);
            EXPECT_EQ(ch.vNotices[0].stAvant.cx, 100);
            EXPECT_EQ(ch.vNotices[0].stAvant.cy, 50);
        }
    }
}

// The largest need wins; a control that shrinks does not when another
// grows.
TEST_F(FenPrincipaleTaille, AdapteTailleLePlusGrandBesoin) {
    CFenTaille& f = Fenetre(m_rcTravail.left + 50, m_rcTravail.top + 50, 300, 200);
    Contenu(f, H, 0, 1000, 100, 50, tagSIZE{100, 20});
    Contenu(f, H, 0, 1000, 100, 50, tagSIZE{100, 90});
    f.AdapteTailleAuto(0, 0);
    EXPECT_EQ(Rect(f).bottom - Rect(f).top, 240);
}

// A window not shown yet (visible flag off, as at opening) still fits its
// controls, which answer as in a shown window; its flag is left as it was.
TEST_F(FenPrincipaleTaille, FenetreNonAfficheeAdapteQuandMeme) {
    CFenTaille& f = Fenetre(m_rcTravail.left + 50, m_rcTravail.top + 50, 300, 200);
    Contenu(f, H, 0, 1000, 100, 50, tagSIZE{100, 90});
    f.bVisibleReel = true;
    f.SetVisibleDirect(0);
    f.AdapteTailleAuto(1, 0);
    EXPECT_EQ(Rect(f).bottom - Rect(f).top, 240);
    EXPECT_FALSE(f.bIsVisible());
}

// A window as large as the work area has no target: nothing changes.
TEST_F(FenPrincipaleTaille, AussiGrandeQueLaZoneDeTravail) {
    const int w = m_rcTravail.right - m_rcTravail.left, h = m_rcTravail.bottom - m_rcTravail.top;
    CFenTaille& f = Fenetre(m_rcTravail.left, m_rcTravail.top, w, h);
    Contenu(f, H, 0, 1000, 100, 50, tagSIZE{100, 20});
    tagRECT rc{0, 0, 0, 0};
    int bDeplace = -1;
    EXPECT_TRUE(f._bAvecAdaptionTailleAuto());
    EXPECT_FALSE(f._bGetRectAdapteTailleAuto(&rc, &bDeplace, 0));
    f.AdapteTailleAuto(0, 0);
    EXPECT_EQ(Rect(f).bottom - Rect(f).top, h);
}

// At opening (cause 1, placement not fixed yet) a window centred on the
// screen is centred again on the work area when it grows; one opened in
// mode 0 keeps its place; once shown, a centred window keeps its place too.
TEST_F(FenPrincipaleTaille, RecentrageEnMode2) {
    tagRECT rcMarge{m_rcTravail.left + 20, m_rcTravail.top + 20, m_rcTravail.right - 20, m_rcTravail.bottom - 20};
    CFenTaille& f = Fenetre(m_rcTravail.left + 10, m_rcTravail.top + 10, 300, 200, 2);
    CChampContenu& ch = Contenu(f, H | L, 1000, 1000, 100, 50, tagSIZE{200, 150});
    tagRECT rc{0, 0, 0, 0};
    int bDeplace = 0;
    ASSERT_TRUE(f._bGetRectAdapteTailleAuto(&rc, &bDeplace, 0));
    EXPECT_EQ(bDeplace, 1);
    f.AdapteTailleAuto(1, 0);
    const tagRECT rcApres = Rect(f);
    EXPECT_EQ(rcApres.right - rcApres.left, 400);
    EXPECT_EQ(rcApres.bottom - rcApres.top, 300);
    EXPECT_EQ(rcApres.left, rcMarge.left + (rcMarge.right - rcMarge.left - 400) / 2);
    EXPECT_EQ(rcApres.top, rcMarge.top + (rcMarge.bottom - rcMarge.top - 300) / 2);
    ASSERT_EQ(ch.vNotices.size(), 1u);
    EXPECT_EQ(ch.vNotices[0].nCause, 1);

    // Once shown the window keeps its place (it still fits).
    f._FirstShowWindow(0);
    ch.stContenu = tagSIZE{220, 160};
    ASSERT_TRUE(f._bGetRectAdapteTailleAuto(&rc, &bDeplace, 0));
    EXPECT_EQ(bDeplace, 0);
    EXPECT_EQ(rc.left, rcApres.left);
    EXPECT_EQ(rc.top, rcApres.top);
}

// A window that would pass the work area's bottom once grown is moved up
// by the excess when placed by the screen.
TEST_F(FenPrincipaleTaille, DecaleVersLeHaut) {
    CFenTaille& f = Fenetre(m_rcTravail.left + 100, m_rcTravail.bottom - 260, 300, 200, 3);
    Contenu(f, H, 0, 1000, 100, 50, tagSIZE{100, 150});
    f.AdapteTailleAuto(0, 0);
    const tagRECT rc = Rect(f);
    EXPECT_EQ(rc.bottom - rc.top, 300);
    EXPECT_EQ(rc.bottom, m_rcTravail.bottom - 20);
    EXPECT_EQ(rc.left, m_rcTravail.left + 100);
}

TEST_F(FenPrincipaleTaille, FacteurVgaDe100A200) {
    CFenTaille f;
    const struct {
        int nDonne, nAttendu;
    } tabCas[] = {{150, 150}, {99, 150}, {201, 150}, {100, 100}, {200, 200}, {-1, 200}};
    for (const auto& c : tabCas) {
        f.SetFacteurVga(c.nDonne);
        EXPECT_EQ(f.nGetFacteurVga(), c.nAttendu) << c.nDonne;
    }
}

// Parked twice, the window comes back to where it was before the first
// park; not parked, it stays where it is.
TEST_F(FenPrincipaleTaille, HorsEcranEtRetour) {
    CFenTaille& f = Fenetre(120, 80, 300, 200);
    f.RestaureApresHorsEcran();
    EXPECT_EQ(f.pGetFenetre()->pos(), QPoint(120, 80));
    f.VaHorsEcran();
    EXPECT_TRUE(f.bEstHorsEcran());
    EXPECT_EQ(f.pGetFenetre()->pos(), QPoint(-4000, -4000));
    f.VaHorsEcran();
    f.RestaureApresHorsEcran();
    EXPECT_FALSE(f.bEstHorsEcran());
    EXPECT_EQ(f.pGetFenetre()->pos(), QPoint(120, 80));
}

TEST_F(FenPrincipaleTaille, CentreDansEcran) {
    tagRECT rcEcran{0, 0, 0, 0};
    CFenPrincipale::sGetRectEcran_QT(&rcEcran, 0);
    const QRect rcQt = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(rcEcran.right, rcQt.right());
    EXPECT_EQ(rcEcran.bottom, rcQt.bottom());
    CFenTaille& f = Fenetre(0, 0, 301, 201);
    f.CentreDansEcran();
    EXPECT_EQ(f.pGetFenetre()->pos(),
              QPoint((rcEcran.right - rcEcran.left - 301) / 2, (rcEcran.bottom - rcEcran.top - 201) / 2));
}

// The logical resolution: the font resolution given, with large-font
// management on; never a resolution of 0.
TEST_F(FenPrincipaleTaille, ResolutionLogique) {
    CFenTaille f;
    EXPECT_EQ(f.vnGetDeviceCapsLogPixels(2), 96);
    EXPECT_FALSE(f.bGrandePoliceOuZoom());
    f.SetResolutionPolice(120);
    EXPECT_EQ(f.vnGetDeviceCapsLogPixels(2), 120);
    EXPECT_TRUE(f.bGrandePoliceOuZoom());
    f.SetModeEdition(true);
    EXPECT_EQ(f.vnGetDeviceCapsLogPixels(2), 96);
    f.SetModeEdition(false);
    f.SetResolutionPolice(0);
    EXPECT_EQ(f.vnGetDeviceCapsLogPixels(2), 96);
}

// A program size on a window that is not resizable pins the dialog to it.
TEST_F(FenPrincipaleTaille, FenTailleFixe) {
    CFenTaille& f = Fenetre(10, 10, 300, 200);
    IFenPrincipale* pi = f.PIGetIFenPrincipale();
    f.nRelease();
    pi->SetRedimentionnable(0);
    f.SetFenTaille(350, 250);
    EXPECT_TRUE(f.bTailleParProgramme());
    EXPECT_EQ(f.pGetFenetre()->size(), QSize(350, 250));
    EXPECT_EQ(f.pGetFenetre()->minimumSize(), QSize(350, 250));
    EXPECT_EQ(f.pGetFenetre()->maximumSize(), QSize(350, 250));
}

}  // namespace test_fen_principale_taille
