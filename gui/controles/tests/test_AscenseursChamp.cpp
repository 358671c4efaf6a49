// The scroll bars a control owns: made through the factory and bound to the
// control, the steps reported to the control's controller, shown, hidden and
// placed with the corner widget; the scroll bar's cached colours and colour
// properties; the scroll-bar aggregate's own slots called by raw index.
#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtWidgets/QWidget>
#include <utility>
#include <vector>

#include "base/abi/tests/AppelSlot.h"
#include "base/gdi/Couleur.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/controles/Ascenseur.h"
#include "gui/controles/CIAscenseur.h"
#include "gui/fenetre/ControleurBase_QT.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/style/StyleAscenseur.h"
#include "gui/valeurs/ValeursOBJ.h"
#include "host/testsupport/ServicesModuleTest.h"

namespace test_ascenseurs_champ {

const auto* gpServices = ::testing::AddGlobalTestEnvironment(new kvhost::CServicesModuleTest(true));

using kvabitest::AppelSlot;

// Records the steps its control's scroll bars report.
class CControleurEssai : public CControleurBase_QT {
public:
    std::vector<std::pair<char, int>> vPas;
    int veQuandScrollVertical(int nCode) override {
        vPas.emplace_back('V', nCode);
        return 0;
    }
    int veQuandScrollHorizontal(int nCode) override {
        vPas.emplace_back('H', nCode);
        return 0;
    }
};

// A control that scrolls: it says which bars it needs, gives them its own
// scroll-bar style and has a recording controller.
class CChampDefile : public kvchampessai::CChampEssai {
public:
    bool bV = true, bH = true, bVActif = true, bModeTreeView = false;
    int nCopiesStyle = 0;
    CStyleAscenseur* pclStyleAsc = new CStyleAscenseur;
    CControleurEssai* pclControleur = nullptr;
    // The repaint requests it receives: rectangle and flags.
    std::vector<std::pair<tagRECT, unsigned>> vInvalidations;

    ~CChampDefile() override {
        _LibereVueEtControleur();
        pclStyleAsc->nRelease();
    }
    bool _vbAscenceurVNeeded(int) override { return bV; }
    bool _vbAscenceurHNeeded(int) override { return bH; }
    bool _vbAscenceurVReallyNeeded(int) override { return bVActif; }
    bool _vbScrollBarModeTreeView() override { return bModeTreeView; }
    void _vCopieStyleAscenceur(CAscenseur* pcl) override {
        ++nCopiesStyle;
        pcl->CopieStyle(*pclStyleAsc);
    }
    void Invalidate(const tagRECT* prc, unsigned nFlags) override {
        vInvalidations.emplace_back(prc ? *prc : tagRECT{-1, -1, -1, -1}, nFlags);
        CChampEssai::Invalidate(prc, nFlags);
    }
    CControleurBase* vpclCreateControleur(int nType) override {
        if (nType != 3) return nullptr;
        pclControleur = new CControleurEssai;
        return pclControleur;
    }
};

// The control of 200 by 100 pixels on screen in a parent widget.
struct CApplication {
    CApplication() { EXPECT_NE(CComposanteOBJ::s_pclGetApplicationQT(), nullptr); }
};
struct CEnvChamp {
    CApplication clApplication;
    QWidget clParent;
    CChampDefile* pcl = new CChampDefile;
    CEnvChamp() {
        EXPECT_TRUE(pcl->vbCreeALEcranGenerique(CInfoCreationFen(&clParent), 1, nullptr, nullptr));
        pcl->SetSize(200, 100);
    }
    ~CEnvChamp() { pcl->nRelease(); }
};

tagRECT Cadre(CAscenseur* pcl) {
    tagRECT rc{};
    pcl->GetCadreExterne(&rc);
    return rc;
}

bool operator==(const tagRECT& a, const tagRECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(AscenseursChamp, SansBesoinAucuneBarre) {
    CEnvChamp e;
    e.pcl->bV = e.pcl->bH = false;
    e.pcl->_UpdateGeometryAscenceurV(1);
    e.pcl->_UpdateGeometryAscenceurH(1);
    e.pcl->_RedrawHorzScrollbar();
    EXPECT_EQ(e.pcl->pclGetAscenseurV(), nullptr);
    EXPECT_EQ(e.pcl->pclGetAscenseurH(), nullptr);
    EXPECT_EQ(e.pcl->pGetWidgetCoin(), nullptr);
    EXPECT_EQ(e.pcl->eGetZoneFromPosNC(190, 90), 0);
    // Without bars the system thickness is reserved.
    EXPECT_EQ(e.pcl->vnGetLargeurAscenceurV(), 20);
    EXPECT_EQ(e.pcl->vnGetHauteurAscenceurH(), 20);
}

TEST(AscenseursChamp, BarresFaitesEtLiees) {
    CEnvChamp e;
    e.pcl->bModeTreeView = true;
    e.pcl->_UpdateGeometryAscenceurV(1);
    e.pcl->_UpdateGeometryAscenceurH(1);
    for (CAscenseur* pcl : {e.pcl->pclGetAscenseurV(), e.pcl->pclGetAscenseurH()}) {
        ASSERT_NE(pcl, nullptr);
        EXPECT_EQ(pcl->dwGetId(), 18u);
        EXPECT_EQ(pcl->pclGetChampProprietaire(), e.pcl);
        EXPECT_EQ(pcl->pclGetChampParent(), e.pcl);
        EXPECT_FALSE(pcl->bEstAutonome());
        EXPECT_TRUE(pcl->vbEstAscenceurChamp());
        EXPECT_TRUE(pcl->bNotifie());
        EXPECT_TRUE(pcl->bModeTreeView());
        EXPECT_EQ(pcl->pclGetStyleAscenseur(), e.pcl->pclStyleAsc);
        ASSERT_NE(pcl->pGetWidget(), nullptr);
        EXPECT_EQ(pcl->pGetWidget()->parentWidget(), e.pcl->pGetWidget());
        EXPECT_TRUE(e.pcl->vbOwnHwnd(pcl->pGetWidget()));
    }
    EXPECT_EQ(e.pcl->nCopiesStyle, 2);
    EXPECT_TRUE(e.pcl->pclGetAscenseurV()->bIsVertical());
    EXPECT_FALSE(e.pcl->pclGetAscenseurH()->bIsVertical());
    EXPECT_FALSE(e.pcl->vbOwnHwnd(&e.clParent));
    // The bar of a control: the last page ends the range (thumb range 91).
    CAscenseur* pclV = e.pcl->pclGetAscenseurV();
    pclV->SetRange(0, 100, 10);
    pclV->SetPos(91);
    EXPECT_EQ(pclV->nGetRangePouce(), 91);
    // The track starts after the minus button (the view's layout).
    EXPECT_EQ(pclV->nGetPosPouce() + pclV->nGetTaillePouce(), pclV->nGetHauteurBouton() + pclV->nGetHauteurDispo());
    EXPECT_EQ(pclV->nGetValueFromPos(0, 10000), 91);
    // The style read again is copied to each existing bar.
    e.pcl->_CopieStyleScrollbar();
    EXPECT_EQ(e.pcl->nCopiesStyle, 4);
    // A bar repainted with 0x10 or 0x200 has its owner repaint its frame
    // over the bar (flags 0x100 and 1 added); other requests stay its own.
    e.pcl->vInvalidations.clear();
    pclV->Invalidate(nullptr, 0);
    EXPECT_TRUE(e.pcl->vInvalidations.empty());
    pclV->Invalidate(nullptr, 0x10);
    ASSERT_EQ(e.pcl->vInvalidations.size(), 1u);
    EXPECT_TRUE(e.pcl->vInvalidations[0].first == Cadre(pclV));
    EXPECT_EQ(e.pcl->vInvalidations[0].second, 0x111u);
    e.pcl->vInvalidations.clear();
    e.pcl->InvalidateAscenceurH();
    ASSERT_EQ(e.pcl->vInvalidations.size(), 1u);
    EXPECT_TRUE(e.pcl->vInvalidations[0].first == Cadre(e.pcl->pclGetAscenseurH()));
    // The bars follow the control's drawing as a looper row.
    e.pcl->SetInDessinZR(1);
    EXPECT_TRUE(pclV->bInDessinZR());
    e.pcl->SetInDessinZR(0);
    EXPECT_FALSE(pclV->bInDessinZR());
}

// The bars go with their control; one still held elsewhere is left without
// owner, parent or widget.
TEST(AscenseursChamp, BarreQuiSurvitASonChamp) {
    CAscenseur* pclV = nullptr;
    {
        CEnvChamp e;
        e.pcl->_UpdateGeometryAscenceurV(1);
        pclV = e.pcl->pclGetAscenseurV();
        ASSERT_NE(pclV, nullptr);
        pclV->AddRef();
    }
    EXPECT_EQ(pclV->pclGetChampProprietaire(), nullptr);
    EXPECT_EQ(pclV->pclGetChampParent(), nullptr);
    EXPECT_EQ(pclV->pGetWidget(), nullptr);
    EXPECT_EQ(pclV->nRelease(), 0);
}

TEST(AscenseursChamp, PasTransmisAuControleur) {
    CEnvChamp e;
    ASSERT_NE(e.pcl->pclControleur, nullptr);
    e.pcl->_UpdateGeometryAscenceurV(1);
    e.pcl->_UpdateGeometryAscenceurH(1);
    CAscenseur* pclV = e.pcl->pclGetAscenseurV();
    CAscenseur* pclH = e.pcl->pclGetAscenseurH();
    pclV->_Notify(CAscenseur::SB_LIGNE_BAS, 2);
    pclH->_Notify(CAscenseur::SB_FIN_DEFILEMENT, 0);
    using V = std::vector<std::pair<char, int>>;
    EXPECT_EQ(e.pcl->pclControleur->vPas, (V{{'V', 1}, {'H', 8}}));
    // A repeat step reaches the controller only while the bar notifies.
    pclV->SetAvecFleche(0);
    pclV->SetRange(0, 100, 10);
    pclV->SetPos(0);
    pclV->SetPositionSouris(5, pclV->nGetHauteur() - 2);
    pclV->SetModeClic(CAscenseur::CLIC_PAGE_APRES);
    for (int bNotifie : {0, 1}) {
        e.pcl->pclControleur->vPas.clear();
        pclV->Notify(bNotifie);
        const int nAvant = pclV->nGetPos();
        pclV->ArmeTimer(1);
        ASSERT_TRUE(pclV->bTimerArme());
        QElapsedTimer t;
        t.start();
        while (pclV->nGetPos() == nAvant && t.elapsed() < 3000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        pclV->DesarmeTimer();
        EXPECT_GT(pclV->nGetPos(), nAvant) << bNotifie;
        if (bNotifie)
            EXPECT_EQ(e.pcl->pclControleur->vPas.front(), (std::pair<char, int>('V', CAscenseur::SB_PAGE_BAS)));
        else
            EXPECT_TRUE(e.pcl->pclControleur->vPas.empty());
    }
}

TEST(AscenseursChamp, PlacementEtCoin) {
    CEnvChamp e;
    e.pcl->_UpdateGeometryAscenceurV(1);
    e.pcl->_UpdateGeometryAscenceurH(1);
    CAscenseur* pclV = e.pcl->pclGetAscenseurV();
    CAscenseur* pclH = e.pcl->pclGetAscenseurH();
    // Along the right and the bottom edges, each stopping at the other.
    EXPECT_TRUE(Cadre(pclV) == (tagRECT{180, 0, 200, 80}));
    EXPECT_TRUE(Cadre(pclH) == (tagRECT{0, 80, 180, 100}));
    EXPECT_EQ(pclV->pGetWidget()->geometry(), QRect(180, 0, 20, 80));
    EXPECT_EQ(pclH->pGetWidget()->geometry(), QRect(0, 80, 180, 20));
    EXPECT_EQ(e.pcl->eGetZoneFromPosNC(190, 10), 1);
    EXPECT_EQ(e.pcl->eGetZoneFromPosNC(10, 90), 2);
    EXPECT_EQ(e.pcl->eGetZoneFromPosNC(190, 90), 0);
    EXPECT_EQ(e.pcl->eGetZoneFromPosNC(10, 10), 0);
    // The corner square between both bars, in the scroll-bar background.
    e.pcl->_RedrawHorzScrollbar();
    QWidget* pCoin = e.pcl->pGetWidgetCoin();
    ASSERT_NE(pCoin, nullptr);
    EXPECT_EQ(pCoin->parentWidget(), e.pcl->pGetWidget());
    EXPECT_EQ(pCoin->geometry(), QRect(180, 80, 20, 20));
    EXPECT_FALSE(pCoin->isHidden());
    const unsigned nFond = static_cast<unsigned>(CCouleur(e.pcl->_vclGetCouleurFondScrollbar()));
    EXPECT_EQ(pCoin->palette().color(QPalette::Window),
              QColor(nFond & 0xFF, (nFond >> 8) & 0xFF, (nFond >> 16) & 0xFF));
    // A needed bar that is not really needed is greyed.
    e.pcl->bVActif = false;
    e.pcl->_UpdateGeometryAscenceurV(0);
    EXPECT_EQ(pclV->eGetState(), CFenCommun::FEN_GRISE_4);
    e.pcl->bVActif = true;
    e.pcl->_UpdateGeometryAscenceurV(0);
    EXPECT_EQ(pclV->eGetState(), CFenCommun::FEN_ACTIF);
    // Without a horizontal bar the vertical one takes the full height and
    // the corner goes.
    e.pcl->bH = false;
    e.pcl->_UpdateGeometryAscenceurH(0);
    e.pcl->_UpdateGeometryAscenceurV(0);
    e.pcl->_RedrawHorzScrollbar();
    EXPECT_TRUE(Cadre(pclV) == (tagRECT{180, 0, 200, 100}));
    EXPECT_FALSE(pclH->bIsVisible());
    EXPECT_TRUE(pCoin->isHidden());
    // A bar reports its own thickness while active, the system's once hidden.
    pclV->SetSize(15, 100);
    EXPECT_EQ(e.pcl->vnGetLargeurAscenceurV(), 15);
    int bReduit = -1;
    tagRECT rc{0, 0, 100, 50};
    e.pcl->_ReduitLargeurPourAscenceurV(&rc, &bReduit);
    EXPECT_EQ(bReduit, 1);
    EXPECT_EQ(rc.right, 85);
    // Removing the bar destroys its widget but keeps the object, which
    // showing it again reuses.
    e.pcl->bV = false;
    e.pcl->_UpdateGeometryAscenceurV(0);
    EXPECT_EQ(e.pcl->pclGetAscenseurV(), pclV);
    EXPECT_EQ(pclV->pGetWidget(), nullptr);
    EXPECT_FALSE(pclV->bIsVisible());
    EXPECT_EQ(e.pcl->vnGetLargeurAscenceurV(), 20);
    e.pcl->bV = true;
    e.pcl->_UpdateGeometryAscenceurV(1);
    EXPECT_EQ(e.pcl->pclGetAscenseurV(), pclV);
    ASSERT_NE(pclV->pGetWidget(), nullptr);
    EXPECT_TRUE(pclV->bIsVisible());
    // Drawn as a looper row, removing only hides: the widget stays.
    e.pcl->SetInDessinZR(1);
    e.pcl->_RemoveAscenceurV();
    EXPECT_NE(pclV->pGetWidget(), nullptr);
    EXPECT_FALSE(pclV->bIsVisible());
    e.pcl->SetInDessinZR(0);
}

// ---------------------------------------------------------------------------
// The scroll bar's look

struct CRelache {
    CAscenseur* p;
    ~CRelache() { p->nRelease(); }
};

CAscenseur* Nouveau() {
    auto* pcl = new CAscenseur(1);
    EXPECT_EQ(pcl->hResInit(), 0);
    return pcl;
}

TEST(AscenseurCouleurs, CacheDepuisLeStyle) {
    const unsigned nFenetre = static_cast<unsigned>(CCouleur::SysFondFenetre);
    const unsigned nClair3D = static_cast<unsigned>(CCouleur::Sys3DClair);
    struct Cas {
        const char* pszNom;
        unsigned nFondPiste, nClairPiste, nFondPouce, nFoncePouce;
        std::vector<unsigned> vAttendu;  // the seven cached colours
        unsigned nFondPouceApres;        // the thumb's background left in the style
    };
    const unsigned a = static_cast<unsigned>(CCouleur::Sys3DTresClair), t = static_cast<unsigned>(CCouleur::SysTexte);
    const Cas tab[] = {
        // A plain track background is also the fourth colour; a thumb
        // without background takes the window colour.
        {"rgb", 0x102030, 0x405060, 0xFFFFFFFFu, 0x708090,
         {0x102030, 0x708090, 0x102030, 0x102030, nFenetre, a, t}, CCouleur::SysFondFenetre.nGetValeur()},
        // A system track background: the fourth is the track's light colour.
        {"systeme", CCouleur::Sys3DClair.nGetValeur(), 0x405060, 0xFF000000u, 0x708090,
         {nClair3D, 0x708090, nClair3D, 0x405060, nFenetre, a, t}, CCouleur::SysFondFenetre.nGetValeur()},
        {"pouce colore", 0x102030, 0x405060, 0x0000FF, 0x708090,
         {0x102030, 0x708090, 0x102030, 0x102030, 0x0000FF, a, t}, 0x0000FF},
    };
    for (const Cas& c : tab) {
        CAscenseur* pcl = Nouveau();
        CRelache r{pcl};
        CStyleAscenseur* pclStyle = pcl->pclGetStyleAscenseur();
        ASSERT_NE(pclStyle, nullptr);
        pclStyle->clGetCadreFond().SetCouleurFond(CCouleur(c.nFondPiste));
        pclStyle->clGetCadreFond().SetCouleurs(CCouleur(c.nClairPiste), CCouleur(0x111111));
        pclStyle->clGetCadrePouce().SetCouleurFond(CCouleur(c.nFondPouce));
        pclStyle->clGetCadrePouce().SetCouleurs(CCouleur(0x222222), CCouleur(c.nFoncePouce));
        pcl->_InitCouleurBitmapFromStyle();
        std::vector<unsigned> v;
        for (int i = 0; i < CAscenseur::NB_COULEURS_CACHE; ++i) v.push_back(pcl->nGetCouleurCache(i));
        EXPECT_EQ(v, c.vAttendu) << c.pszNom;
        EXPECT_EQ(pclStyle->clGetCadrePouce().clGetCouleurFond().nGetValeur(), c.nFondPouceApres) << c.pszNom;
        EXPECT_FALSE(pcl->bCouleurHasChanged()) << c.pszNom;
        // A colour of the style that the cache took changes: seen.
        pclStyle->clGetCadrePouce().SetCouleurs(CCouleur(0x222222), CCouleur(0x010101));
        EXPECT_TRUE(pcl->bCouleurHasChanged()) << c.pszNom;
    }
    // In seven-part image mode the cache keeps the system colours.
    CAscenseur* pcl = Nouveau();
    CRelache r{pcl};
    pcl->pclGetStyleAscenseur()->SetNomImage7PartiesV(L"barre.png");
    pcl->pclGetStyleAscenseur()->clGetCadreFond().SetCouleurFond(CCouleur(0x102030));
    pcl->_InitCouleurBitmapFromStyle();
    EXPECT_EQ(pcl->nGetCouleurCache(0), nClair3D);
    EXPECT_EQ(pcl->nGetCouleurCache(3), nFenetre);
}

TEST(AscenseurCouleurs, ProprietesCouleur) {
    CAscenseur* pcl = Nouveau();
    CRelache r{pcl};
    CStyleAscenseur* pclStyle = pcl->pclGetStyleAscenseur();
    auto Entier = [](int n) {
        CAny a;
        SetCAnyEntier(&a, n);
        return a;
    };
    // Couleur: the thumb (and arrows) through the style's SetCouleur.
    pcl->xSet_PropCouleur(Entier(0x0000C0), nullptr);
    EXPECT_EQ(pcl->vclGetPropCouleur(), 0x0000C0u);
    CAny clLu;
    pcl->xGet_PropCouleur(&clLu, nullptr);
    EXPECT_EQ(nGetINTFromCAny(clLu), 0x0000C0);
    CCouleur clClair, clFonce, clFond;
    pclStyle->clGetCadrePouce().GetCouleurs(&clClair, &clFonce, &clFond);
    EXPECT_EQ(clFond.nGetValeur(), 0x0000C0u);
    EXPECT_EQ(clClair.nGetValeur(), CCouleur(0x0000C0).clPlusClair().nGetValeur());
    pclStyle->clGetCadreFleche1().GetCouleurs(nullptr, nullptr, &clFond);
    EXPECT_EQ(clFond.nGetValeur(), 0x0000C0u);
    // CouleurFond: the track's background, stored as it is.
    pcl->vSetPropCouleurFond(0x00A000);
    EXPECT_EQ(pcl->vclGetPropCouleurFond(), 0x00A000u);
    EXPECT_EQ(pclStyle->clGetCadreFond().clGetCouleurFond().nGetValeur(), 0x00A000u);
    EXPECT_EQ(pcl->vclGetPropCouleur(), 0x0000C0u);
    // The scroll-bar style shows no caption: no drawing context is needed.
    pcl->SetLibelle(L"texte");
    EXPECT_FALSE(pcl->vbDCNeededForNCCalcSize());
}

TEST(AscenseurCouleurs, ReductionDuCadre) {
    CAscenseur* pcl = Nouveau();
    CRelache r{pcl};
    CStyleAscenseur* pclStyle = pcl->pclGetStyleAscenseur();
    pclStyle->SetMargeFond(3, 5);
    pclStyle->clGetCadreFond().SetStyle(CADRE_AUCUN);
    tagRECT rc{0, 0, 20, 200};
    pcl->vReduitDesDimentionsDuCadre(&rc);
    EXPECT_TRUE(rc == (tagRECT{3, 5, 17, 195}));
    // The bar of another control keeps its rectangle.
    kvchampessai::CChampEssai clProprietaire;
    pcl->SetChampProprietaire(&clProprietaire);
    rc = tagRECT{0, 0, 20, 200};
    pcl->vReduitDesDimentionsDuCadre(&rc);
    EXPECT_TRUE(rc == (tagRECT{0, 0, 20, 200}));
    pcl->SetChampProprietaire(nullptr);
}

// ---------------------------------------------------------------------------
// The aggregate's own slots, by raw index on the first interface pointer.
// Its own slots follow the 135 IChamp slots directly.

TEST(AscenseurAgregat, SlotsPropresParIndice) {
    CAscenseur* pcl = Nouveau();
    CRelache r{pcl};
    pcl->SetSize(20, 200);
    IChamp* pi = pcl->PIGetIChamp();
    ASSERT_NE(pi, nullptr);
    void* p = pi;
    constexpr int n0 = 135;
    AppelSlot<void, int>(p, n0 + 0, 0);  // SetVertical
    EXPECT_FALSE(pcl->bIsVertical());
    EXPECT_EQ(AppelSlot<int>(p, n0 + 1), 0);  // bIsVertical
    AppelSlot<void, int>(p, n0 + 0, 1);
    EXPECT_EQ(AppelSlot<int>(p, n0 + 1), 1);
    AppelSlot<void, int, int, int>(p, n0 + 2, 1, 100, 10);  // SetRange
    AppelSlot<void, int, int>(p, n0 + 4, 500, 0);           // SetPos
    EXPECT_EQ(AppelSlot<int>(p, n0 + 3), 100);              // nGetPos
    AppelSlot<void, long, long>(p, n0 + 5, 0L, 0L);         // SetRepetitionTime
    long nPremier = 0, nIntervalle = 0;
    AppelSlot<void, long*, long*>(p, n0 + 6, &nPremier, &nIntervalle);  // GetRepetitionTime
    EXPECT_EQ(nPremier, -1);
    EXPECT_EQ(nIntervalle, -1);
    int nMin = 0, nMax = 0, nPage = 0;
    AppelSlot<void, int*, int*, int*>(p, n0 + 7, &nMin, &nMax, &nPage);  // GetRange
    EXPECT_EQ(nMin, 1);
    EXPECT_EQ(nMax, 100);
    EXPECT_EQ(nPage, 10);
    EXPECT_EQ((AppelSlot<int, int, int>(p, n0 + 8, 5, 500)), CAscenseur::ZONE_AUCUNE);  // eGetHitPoint
    EXPECT_EQ((AppelSlot<int, int, int>(p, n0 + 9, 5, 10000)), 100);                   // nGetValueFromPos
    AppelSlot<void, int>(p, n0 + 10, 1);  // SetSystemControl: nothing
    EXPECT_FALSE(pcl->bIsSystemControl());
    EXPECT_EQ(pcl->nGetPos(), 100);
    pi->Release();
}

}  // namespace test_ascenseurs_champ
