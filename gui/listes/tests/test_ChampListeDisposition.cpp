// The list's layout: which lines the visible zone shows (whole, in part,
// displayable), the first line that ends the zone on a given line, line
// heights and their sums, the line at a pixel, the scroll view's position
// rules, and the line-look properties.
#include <gtest/gtest.h>
#include <QtTest/QTest>
#include <QtWidgets/QWidget>

#include <memory>
#include <vector>

#include "gui/champ/tests/ChampEssai.h"
#include "gui/champ/tests/FenetreOuverteEssai.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/draw/InfoDessin.h"
#include "gui/draw/tests/FixturePeintreEssai.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/fenetre/VueBase_QT.h"
#include "gui/habillage/Cadre.h"
#include "gui/listes/ChampListe.h"
#include "gui/listes/tests/ListeEssai.h"
#include "gui/objet/EnvironnementObjet.h"
#include "gui/style/StyleListe.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace essai_disposition {

using Lache = kvlistesessai::LacheListe;
using PListe = kvlistesessai::PListe;

// A list of w × h without frames, lines of 20 pixels, n lines, laid out
// with its scroll view.
template <class T>
std::unique_ptr<T, Lache> pListeDe(int w, int h, int n) {
    CComposanteOBJ::s_pclGetApplicationQT();
    std::unique_ptr<T, Lache> p(new T());
    EXPECT_GE(p->hResInit(), 0);
    p->SetDimention_NoWindowCall(w, h);
    p->SetDimentionInt_NoWindowCall(w, h);
    CStyleListe* pclStyle = p->pclGetStyleListe();
    pclStyle->clGetCadreLibelle().SetStyle(CADRE_AUCUN);
    pclStyle->clGetCadreInterne().SetStyle(CADRE_AUCUN);
    p->vSetHauteurDefautLigne(p->nConvertAPIVersKVKM(20));
    p->TraiteOnSize(p->nGetLargeur(), p->nGetHauteur());
    for (int i = 0; i < n; ++i) p->xnListeAjoute(L"ligne");
    p->_InitLayout();
    p->_InitScrollView();
    p->_UpdateSCrollView(STModifChamp{});
    return p;
}
PListe pListe(int w, int h, int n) { return pListeDe<CChampListe>(w, h, n); }

// Gives each line its own height (pixels).
void HauteursPropres(CChampListe& cl, std::initializer_list<int> tabH) {
    cl.SetHauteurLigneDiverse(true);
    long i = 0;
    for (int h : tabH) {
        auto* pclStyle = new CStyleLigne(nullptr);
        pclStyle->SetHauteurLigne(cl.nConvertAPIVersKVKM(h));
        cl.pstGetValLigne(i++)->pclStyleLigne = pclStyle;
    }
}

struct Visibles {
    int64_t premier, entier, partiel, affichable;
    bool operator==(const Visibles&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Visibles& v) {
    return o << v.premier << "/" << v.entier << "/" << v.partiel << "/" << v.affichable;
}
Visibles visibles(CChampListe& cl) {
    const CCalcLigneVisibleDansScrollView& c = cl.clGetCalcLigneVisible();
    return {c.nGetPosPremierVisible(), c.nGetPosDernierVisibleEntierment(), c.nGetPosDernierVisibleMemePartiel(),
            c.nGetPosDernierAffichable()};
}

// A line ending exactly on the zone's edge is whole; one pixel more or
// less makes a partial line; past the end the zone still counts the
// places it could show.
TEST(ChampListeDisposition, LignesVisiblesSelonLaHauteur) {
    struct Cas {
        int h, n;
        double y;
        Visibles v;
    };
    const Cas tab[] = {
        {100, 50, 0, {0, 4, 4, 4}},   {101, 50, 0, {0, 4, 5, 5}}, {99, 50, 0, {0, 3, 4, 4}},
        {100, 50, 30, {1, 5, 6, 6}},  {100, 3, 0, {0, 2, 2, 4}},  {100, 0, 0, {0, 0, 0, 4}},
        {10, 50, 0, {0, 0, 0, 0}},    {100, 50, 1e9, {45, 49, 49, 49}},
    };
    for (const Cas& c : tab) {
        PListe p = pListe(100, c.h, c.n);
        p->pclGetScrollView()->vbSetPosZoneVisible({0, c.y}, 0);
        p->clGetCalcLigneVisible().onScrollChangePos();
        EXPECT_EQ(visibles(*p), c.v) << c.h << " " << c.n << " " << c.y;
        EXPECT_EQ(p->nGetNbVisibleMemePartiel(), c.n == 0 ? 0 : c.v.partiel - c.v.premier + 1) << c.h;
    }
}

// While the display is inactive events are only recorded; activation runs
// the recalculation once.
TEST(ChampListeDisposition, AffichageInactifDiffere) {
    PListe p = pListe(100, 100, 50);
    CCalcLigneVisibleDansScrollView& c = p->clGetCalcLigneVisible();
    c.SetAffichageActif(false);
    p->pclGetScrollView()->vbSetPosZoneVisible({0, 200}, 7);
    c.onScrollChangePos();
    EXPECT_EQ(c.nGetPosPremierVisible(), 0);
    c.SetAffichageActif(true);
    EXPECT_EQ(visibles(*p), (Visibles{10, 14, 14, 14}));
}

// A hypothetical zone answers without leaving its provider behind.
TEST(ChampListeDisposition, ZoneHypothetique) {
    PListe p = pListe(100, 100, 50);
    CCalcLigneVisibleDansScrollView c;
    c.InitPourCalcAtPos(p->pclGetLayout(), {0, 40}, {100, 50}, 50);
    EXPECT_EQ((Visibles{c.nGetPosPremierVisible(), c.nGetPosDernierVisibleEntierment(),
                        c.nGetPosDernierVisibleMemePartiel(), c.nGetPosDernierAffichable()}),
              (Visibles{2, 3, 4, 4}));
    c._CalculPosition();
    EXPECT_EQ(c.nGetPosPremierVisible(), -1);  // no provider any more
}

// Counts the reader's steps back and refuses past a limit.
class CLecteurEssai final : public CCalcLigneVisibleDansScrollView::ILecteur {
public:
    explicit CLecteurEssai(int64_t nPermis) : m_nPermis(nPermis) {}
    void vInitSurPos(int64_t ll) override { llInit = ll; }
    bool bVaPrecedent(int64_t ll) override {
        m_nPermis -= ll;
        return m_nPermis >= 0;
    }
    int64_t llInit = -2;

private:
    int64_t m_nPermis;
};

TEST(ChampListeDisposition, PremiereLignePourUneFin) {
    struct Cas {
        int h;
        int64_t llDernier;
        double dDecalage;
        int64_t nPermis;
        int64_t llAttendu;
        double dReste;
        int64_t llDelta;
    };
    const Cas tab[] = {
        {50, 9, 0, 100, 7, 10, 1},   // 20 + 20 + 20 > 50: line 7, 10 pixels hidden
        {60, 9, 0, 100, 7, 0, 0},    // exactly three lines
        {10, 9, 0, 100, 9, 0, 0},    // one line taller than the zone
        {100, 2, 0, 100, 0, 0, 0},   // the start is reached
        {100, 9, 40, 100, 7, 0, 0},  // 40 pixels kept free
        {100, 9, 0, 2, 7, 0, 0},     // the reader cannot go further back
    };
    for (const Cas& c : tab) {
        PListe p = pListe(100, c.h, 10);
        CLecteurEssai clLecteur(c.nPermis);
        double dReste = -1;
        int64_t llDelta = -1;
        EXPECT_EQ(p->clGetCalcLigneVisible().nCalculPositionPourFin(c.llDernier, c.dDecalage, &clLecteur, true,
                                                                     &dReste, &llDelta),
                  c.llAttendu)
            << c.h << " " << c.dDecalage;
        EXPECT_EQ(dReste, c.dReste) << c.h;
        EXPECT_EQ(llDelta, c.llDelta) << c.h;
        EXPECT_EQ(clLecteur.llInit, c.llDernier - 1) << c.h;
    }
}

TEST(ChampListeDisposition, MaxAffichable) {
    PListe p = pListe(100, 100, 10);
    struct Cas {
        int h;
        long n;
        bool bPartiel;
    };
    for (const Cas& c : {Cas{59, 3, false}, Cas{50, 3, true}, Cas{60, 3, false}, Cas{41, 3, true},
                         Cas{0, 0, false}, Cas{-5, 0, true}, Cas{39, 2, false}}) {
        bool bPartiel = !c.bPartiel;
        EXPECT_EQ(p->_vnCalculMaxAffichable(c.h, 0, &bPartiel), c.n) << c.h;
        EXPECT_EQ(bPartiel, c.bPartiel) << c.h;
    }
}

// Lines of their own height: sums, the line at a pixel, the displayable
// count with a hidden line.
TEST(ChampListeDisposition, HauteursDiverses) {
    PListe p = pListe(100, 100, 5);
    HauteursPropres(*p, {10, 30, 20, 40, 20});
    EXPECT_EQ(p->nHauteurLigne(1), 30);
    EXPECT_EQ(p->nHauteurLigne(-1), 20);
    EXPECT_EQ(p->_nGetSigmaHauteurLignes(-1), 120);
    EXPECT_EQ(p->_nGetSigmaHauteurLignesFromTo(1, 3, 0), 50);
    EXPECT_EQ(p->_nGetSigmaHauteurLignesAvecMax(45), 45);
    EXPECT_EQ(p->nGetCumulHauteurLigne(3, 2, 1000), 80);
    EXPECT_EQ(p->nGetCumulHauteurLigne(3, 2, 50), 50);
    EXPECT_EQ(p->_nvGetLimitMaxScrollAuPixelPrecis(), 262140 / 20);
    struct Cas {
        int64_t px, ligne, decalage;
    };
    for (const Cas& c : {Cas{0, 0, 0}, Cas{9, 0, 9}, Cas{10, 1, 0}, Cas{39, 1, 29}, Cas{40, 2, 0},
                         Cas{119, 4, 19}, Cas{500, 5, 380}}) {
        int64_t d = -1;
        EXPECT_EQ(p->_nGetNumLigneFromPosPixel(c.px, &d), c.ligne) << c.px;
        EXPECT_EQ(d, c.decalage) << c.px;
    }
    bool bPartiel = false;
    EXPECT_EQ(p->_vnCalculMaxAffichable(60, 0, &bPartiel), 3);
    EXPECT_FALSE(bPartiel);
    EXPECT_EQ(p->_vnCalculMaxAffichable(50, 0, &bPartiel), 3);
    EXPECT_TRUE(bPartiel);
    // The layout places them one under the other.
    p->_UpdateSCrollView(STModifChamp{});
    EXPECT_EQ(p->pclGetLayout()->dGetPosFromNumLigne(3), 60);
    EXPECT_EQ(p->pclGetScrollView()->stGetTailleContenu().cy, 120);
    p->pclGetScrollView()->vbSetPosZoneVisible({0, 15}, 0);
    p->clGetCalcLigneVisible().onScrollChangePos();
    EXPECT_EQ(visibles(*p), (Visibles{1, 3, 4, 4}));
    p->pclGetScrollView()->vbSetPosZoneVisible({0, 20}, 0);  // the last line ends on the edge
    p->clGetCalcLigneVisible().onScrollChangePos();
    EXPECT_EQ(visibles(*p), (Visibles{1, 4, 4, 4}));
}

// Equal heights multiply; the pixel answers use the default height.
TEST(ChampListeDisposition, HauteursEgales) {
    PListe p = pListe(100, 100, 1000);
    EXPECT_EQ(p->_nGetSigmaHauteurLignes(-1), 20000);
    EXPECT_TRUE(p->clGetCacheHauteur().bEstValide());
    EXPECT_EQ(p->_nGetSigmaHauteurLignes(10), 200);
    int64_t d = -1;
    EXPECT_EQ(p->_nGetNumLigneFromPosPixel(4321, &d), 216);
    EXPECT_EQ(d, 1);
    EXPECT_EQ(p->_nvGetLimitMaxScrollAuPixelPrecis(), 1000);
    p->vSetHauteurDefautLigne(p->nConvertAPIVersKVKM(30));
    EXPECT_FALSE(p->clGetCacheHauteur().bEstValide());
    EXPECT_EQ(p->nHauteurLigne(5), 30);
}

TEST(ChampListeDisposition, CacheHauteur) {
    CCacheHauteurListe c;
    EXPECT_FALSE(c.bEstValide());
    c.SetHauteur(100, 1);
    c.AjouteHauteur(20);
    EXPECT_TRUE(c.bEstValide());
    EXPECT_EQ(c.nGetHauteur(), 120);
    EXPECT_EQ(c.nGetCle(), 1);
    c.SetInvalide();
    EXPECT_FALSE(c.bEstValide());
    EXPECT_EQ(c.nGetHauteur(), 120);
}

// A total that would wrap past 32 bits (or fall below 0) is no total: the
// cache goes invalid instead of holding a wrapped height.
TEST(ChampListeDisposition, CacheHauteurHorsDesBornes) {
    struct {
        int32_t nTotal, nDelta;
        bool bValide;
        int32_t nApres;
    } tab[] = {
        {INT32_MAX - 10, 10, true, INT32_MAX},
        {INT32_MAX - 10, 11, false, INT32_MAX - 10},
        {INT32_MAX, INT32_MAX, false, INT32_MAX},
        {5, -5, true, 0},
        {5, -6, false, 5},
    };
    for (const auto& t : tab) {
        SCOPED_TRACE(testing::Message() << t.nTotal << " + " << t.nDelta);
        CCacheHauteurListe c;
        c.SetHauteur(t.nTotal, 0);
        c.AjouteHauteur(t.nDelta);
        EXPECT_EQ(c.bEstValide(), t.bValide);
        EXPECT_EQ(c.nGetHauteur(), t.nApres);
    }
    // Once invalid it stays so until measured again.
    CCacheHauteurListe c;
    c.SetHauteur(INT32_MAX, 0);
    c.AjouteHauteur(1);
    c.AjouteHauteur(-100);
    EXPECT_FALSE(c.bEstValide());
}

// Records what the scroll view tells its delegate; may refuse, adjust,
// or start another move from inside.
class CDelegueEssai final : public IDelegueScroll {
public:
    CSCrollViewListe* pclVue = nullptr;
    bool bAccepte = true, bRentre = false, bRentreAccepte = true;
    double dAjusteY = -1;
    std::vector<int> tabAppels;  // 1 before, 2 after, 3 done, 4 stop, 5 size
    std::vector<int> tabActions;  // the action of each request asked about
    uint32_t dwButee = 0;         // the last stop notice
    int nActionButee = -1;
    bool vbOnScrollChangePos_Avant(STInfoPosSCroll& st, STDataPourDelegue&) override {
        tabAppels.push_back(1);
        tabActions.push_back(st.nAction);
        if (dAjusteY >= 0) st.dNouveauY = dAjusteY;
        return bAccepte;
    }
    void vOnScrollChangePos_Apres(const STInfoPosSCroll&, const STDataPourDelegue&) override {
        tabAppels.push_back(2);
        if (bRentre) bRentreAccepte = pclVue->vbSetPosZoneVisible({0, 5}, 0);
    }
    void vOnScrollChangePos_Termine() override { tabAppels.push_back(3); }
    void vOnScrollEnButee(uint32_t dw, int32_t nAction) override {
        tabAppels.push_back(4);
        dwButee = dw;
        nActionButee = nAction;
    }
    void vOnScrollChangeTailleZone(const STModifChamp&) override { tabAppels.push_back(5); }
};

TEST(ChampListeDisposition, ScrollViewPosition) {
    CSCrollViewListe v;
    CDelegueEssai d;
    d.pclVue = &v;
    v.vSetDelegue(&d);
    EXPECT_TRUE(v.vbSetTaille({100, 100}, {100, 1000}, STModifChamp{}));
    EXPECT_FALSE(v.vbSetTaille({100, 100}, {100, 1000}, STModifChamp{}));
    EXPECT_EQ(d.tabAppels, std::vector<int>{5});
    EXPECT_EQ(v.clGetPosMax().y, 900);

    d.tabAppels.clear();
    EXPECT_TRUE(v.vbSetPosZoneVisible({0, 2000}, 0));  // clamped
    EXPECT_EQ(v.vclGetPosZoneVisible().y, 900);
    EXPECT_EQ(d.tabAppels, (std::vector<int>{1, 2, 3}));
    d.tabAppels.clear();
    EXPECT_FALSE(v.vbSetPosZoneVisible({0, 5000}, 0));  // clamped onto the same place
    EXPECT_EQ(d.tabAppels, std::vector<int>{4});
    d.tabAppels.clear();
    EXPECT_TRUE(v.vbSetPosZoneVisible({0, 1500}, 11));  // not clamped
    EXPECT_EQ(v.vclGetPosZoneVisible().y, 1500);
    d.tabAppels.clear();
    EXPECT_TRUE(v.vbSetPosZoneVisible({0, 10}, 7));  // no notification
    EXPECT_TRUE(d.tabAppels.empty());

    d.bAccepte = false;  // refused
    EXPECT_FALSE(v.vbSetPosZoneVisible({0, 50}, 0));
    EXPECT_EQ(v.vclGetPosZoneVisible().y, 10);
    d.bAccepte = true;
    d.dAjusteY = 80;  // adjusted by the delegate
    EXPECT_TRUE(v.vbSetPosZoneVisible({0, 50}, 0));
    EXPECT_EQ(v.vclGetPosZoneVisible().y, 80);
    d.dAjusteY = -1;
    d.bRentre = true;  // a change from inside a change is refused
    EXPECT_TRUE(v.vbSetPosZoneVisible({0, 200}, 0));
    EXPECT_FALSE(d.bRentreAccepte);
    EXPECT_EQ(v.vclGetPosZoneVisible().y, 200);
    EXPECT_FALSE(v.bChangementEnCours());
}

// A size change keeps the zone inside the content: growing the content of a
// list scrolled to its end keeps the position; shrinking it below the
// position moves the zone to the new end as an action-4 move, unless the
// change record asks to keep the position (flag 0x10).
TEST(ChampListeDisposition, ScrollViewChangeTaille) {
    CSCrollViewListe v;
    CDelegueEssai d;
    d.pclVue = &v;
    v.vSetDelegue(&d);
    ASSERT_TRUE(v.vbSetTaille({100, 100}, {300, 1000}, STModifChamp{}));
    ASSERT_TRUE(v.vbSetPosZoneVisible({200, 900}, 10));
    EXPECT_TRUE(v.bEstALaFin());

    d.tabAppels.clear();
    d.tabActions.clear();
    EXPECT_TRUE(v.vbSetTaille({100, 100}, {300, 1500}, STModifChamp{}));  // grown
    EXPECT_EQ(v.vclGetPosZoneVisible().y, 900);
    EXPECT_FALSE(v.bEstALaFin());
    EXPECT_EQ(d.tabAppels, std::vector<int>{5});

    d.tabAppels.clear();
    EXPECT_TRUE(v.vbSetTaille({100, 100}, {150, 600}, STModifChamp{}));  // shrunk under the zone
    EXPECT_EQ(v.vclGetPosZoneVisible().x, 50);
    EXPECT_EQ(v.vclGetPosZoneVisible().y, 500);
    EXPECT_TRUE(v.bEstALaFin());
    EXPECT_EQ(d.tabAppels, (std::vector<int>{5, 1, 2, 3}));
    EXPECT_EQ(d.tabActions, std::vector<int>{4});

    d.tabAppels.clear();
    STModifChamp stGarde;
    stGarde.dwFlags = 0x10;
    EXPECT_TRUE(v.vbSetTaille({100, 100}, {150, 300}, stGarde));
    EXPECT_EQ(v.vclGetPosZoneVisible().y, 500);  // left past the end
    EXPECT_EQ(d.tabAppels, std::vector<int>{5});

    // A change within the tolerance is no change; negative sizes count as 0.
    EXPECT_FALSE(v.vbSetTaille({100, 100 + 1e-9}, {150, 300}, STModifChamp{}));
    v.ResetPos();
    EXPECT_TRUE(v.vbSetTaille({-5, -5}, {-1, 40}, STModifChamp{}));
    EXPECT_EQ(v.stGetTailleVue().cx, 0);
    EXPECT_EQ(v.stGetTailleContenu().cx, 0);
    EXPECT_EQ(v.clGetPosMax().y, 40);
    EXPECT_FALSE(v.vbSetTaille({0, 0}, {0, 40}, STModifChamp{}));
}

// Requests that stay in place answer false; the delegate hears of a stop
// only when the request was out of range, with the ends hit and the action.
TEST(ChampListeDisposition, ScrollViewButee) {
    CSCrollViewListe v;
    CDelegueEssai d;
    d.pclVue = &v;
    v.vSetDelegue(&d);
    v.vbSetTaille({100, 100}, {100, 1000}, STModifChamp{});
    struct Cas {
        STPointD stDemande;
        int nAction;
        bool bBouge;
        uint32_t dwButee;  // 0: no stop notice
        double yApres;
    };
    const Cas tabCas[] = {
        {{0, 0}, 0, false, 0, 0},                                          // already there
        {{-3, 0}, 0, false, butee_scroll::GAUCHE, 0},                      // below 0
        {{-1, -1}, 11, false, butee_scroll::GAUCHE | butee_scroll::HAUT, 0},  // below 0 even for 11
        {{0, 2000}, 0, true, 0, 900},
        {{5, 2000}, 2, false, butee_scroll::DROITE | butee_scroll::BAS, 900},
        {{0, 900.0000001}, 14, false, 0, 900},  // within the tolerance
        {{0, 2000}, 14, true, 0, 2000},        // past the end allowed
        {{0, -2}, 19, true, 0, 0},
    };
    for (const Cas& c : tabCas) {
        SCOPED_TRACE(testing::Message() << c.stDemande.x << "," << c.stDemande.y << " action " << c.nAction);
        d.tabAppels.clear();
        d.dwButee = 0;
        d.nActionButee = -1;
        EXPECT_EQ(v.vbSetPosZoneVisible(c.stDemande, c.nAction), c.bBouge);
        EXPECT_EQ(v.vclGetPosZoneVisible().y, c.yApres);
        EXPECT_EQ(v.vclGetPosZoneVisible().x, 0);
        EXPECT_EQ(d.dwButee, c.dwButee);
        EXPECT_EQ(d.nActionButee, c.dwButee ? c.nAction : -1);
        const std::vector<int> tabAttendus =
            c.bBouge ? std::vector<int>{1, 2, 3} : c.dwButee ? std::vector<int>{4} : std::vector<int>{};
        EXPECT_EQ(d.tabAppels, tabAttendus);
    }
}

// A delegate that refuses leaves the position unchanged, also for the move
// that follows a shrinking content; the view is free for the next change.
TEST(ChampListeDisposition, ScrollViewDelegueRefuse) {
    CSCrollViewListe v;
    CDelegueEssai d;
    d.pclVue = &v;
    v.vSetDelegue(&d);
    v.vbSetTaille({100, 100}, {100, 1000}, STModifChamp{});
    ASSERT_TRUE(v.vbSetPosZoneVisible({0, 600}, 0));
    d.bAccepte = false;
    d.tabAppels.clear();
    EXPECT_FALSE(v.vbSetPosZoneVisible({0, 100}, 0));
    EXPECT_TRUE(v.vbSetTaille({100, 100}, {100, 300}, STModifChamp{}));
    EXPECT_EQ(v.vclGetPosZoneVisible().y, 600);
    EXPECT_EQ(d.tabAppels, (std::vector<int>{1, 5, 1}));
    EXPECT_FALSE(v.bChangementEnCours());
    // Action 7 does not ask.
    EXPECT_TRUE(v.vbSetPosZoneVisible({0, 100}, CSCrollViewListe::ACTION_SANS_NOTIFICATION));
    EXPECT_EQ(v.vclGetPosZoneVisible().y, 100);
    d.bAccepte = true;
    EXPECT_TRUE(v.vbSetPosZoneVisible({0, 150}, 0));
    EXPECT_EQ(v.vclGetPosZoneVisible().y, 150);
}

// Columns filled downward, side by side: the data axis is horizontal.
TEST(ChampListeDisposition, LayoutMultiColonne) {
    class CFournisseur final : public ILayoutDataProviderListe {
    public:
        int64_t vllGetNbLigneLayout() override { return 10; }
        int vnGetHauteurLigneLayout(int64_t) override { return 20; }
        bool vbToutLigneMemeTailleLayout(STTailleD* pst) override {
            *pst = {50, 20};
            return true;
        }
        int vnGetNbLigneFixeLayout() override { return 4; }
        int vnGetLargeurLigneLayout() override { return 100; }
    } f;
    CLayoutManager_MultiColHorizontal l(&f);
    EXPECT_FALSE(l.vbAxeDataY());
    EXPECT_EQ(l.vnModuloAxeData(6), 4);
    EXPECT_EQ(l.vnModuloAxeData(-3), -1);
    EXPECT_EQ(l.vnGetSuivantAxeData(6), 8);
    EXPECT_EQ(l.vnGetPrecedentAxeData(6), 0);
    EXPECT_EQ(l.vnGetPrecedentAxeData(2), -1);
    const STRectD rc = l.vclGetRectFromLigne(6, 0);
    EXPECT_EQ(rc.x, 50);
    EXPECT_EQ(rc.y, 40);
    EXPECT_EQ(l.vnGetLigneFromPos({120, 10}, 0), 8);
    EXPECT_EQ(l.vnGetLigneFromPos({500, 10}, 0), -1);
    EXPECT_EQ(l.vnGetLigneFromPos({500, 10}, 8), 8);
    const STTailleD st = l.vclGetTailleTouteLigne(nullptr);
    EXPECT_EQ(st.cx, 150);
    EXPECT_EQ(st.cy, 80);
}

class CEnvWarnings final : public IEnvironnementObjet {
public:
    std::vector<int> tabWarnings;
    void LeveWarningExec(CObjetAPCodeOBJ*, ePORTEE_WARNING_EXEC, int nWarning, CXError&) override {
        tabWarnings.push_back(nWarning);
    }
};

TEST(ChampListeDisposition, ProprietesDesLignes) {
    CEnvWarnings env;
    struct Pose {
        explicit Pose(IEnvironnementObjet* pi) { CObjetAPCodeOBJ::s_SetEnvironnement(pi); }
        ~Pose() { CObjetAPCodeOBJ::s_SetEnvironnement(nullptr); }
    } pose(&env);
    PListe p = pListe(100, 100, 3);
    auto entier = [](int n) {
        CAny v;
        SetCAnyEntier(&v, n);
        return v;
    };
    auto lit = [&](void (CChampListe::*pfn)(CAny*, const STProp*)) {
        CAny v;
        (p.get()->*pfn)(&v, nullptr);
        int nOk = 0;
        return nGetINTFromCAnyRC(v, &nOk);
    };
    const int nAvant = lit(&CChampListe::xGet_PropHauteurLigne);
    for (int n : {0, -4}) {
        p->xSet_PropHauteurLigne(entier(n), nullptr);
        EXPECT_EQ(lit(&CChampListe::xGet_PropHauteurLigne), nAvant) << n;
    }
    EXPECT_EQ(env.tabWarnings, (std::vector<int>{10620, 10620}));
    p->xSet_PropHauteurLigne(entier(33), nullptr);
    EXPECT_EQ(lit(&CChampListe::xGet_PropHauteurLigne), 33);

    p->xSet_PropEllipse(entier(16384), nullptr);
    p->xSet_PropEllipse(entier(1), nullptr);  // ignored
    EXPECT_EQ(lit(&CChampListe::xGet_PropEllipse), 16384);
    EXPECT_EQ(p->pclGetStyleListe()->clGetLibelleLigneSelect().dwGetModeEllipse(), 16384u);

    p->_SetLargeurTabulation(3, 40);
    EXPECT_EQ(p->_nGetLargeurTabulation(3), 40);
    EXPECT_EQ(p->_nGetLargeurTabulation(80), 0);
    p->ListeSupprimeTout();
    EXPECT_EQ(p->_nGetLargeurTabulation(3), 0);
}

// Line and page steps over the scroll view; the rows the view draws follow.
TEST(ChampListeDisposition, DefilementParLignesEtPages) {
    PListe p = pListe(100, 100, 50);
    auto premier = [&] { return p->clGetCalcLigneVisible().nGetPosPremierVisible(); };
    EXPECT_FALSE(p->_bAscenceurVaPrecedentI(0));  // already at the start
    EXPECT_TRUE(p->_bAscenceurVaSuivantI(0, 0));
    EXPECT_EQ(premier(), 1);
    EXPECT_EQ(p->nGetPosPremierVisible(), 1);
    EXPECT_TRUE(p->_bAscenceurVaPrecedentI(0));
    EXPECT_EQ(premier(), 0);
    // Page down from the top: the last fully visible line becomes the first.
    EXPECT_EQ(p->clGetCalcLigneVisible().nGetPosDernierVisibleEntierment(), 4);
    EXPECT_TRUE(p->_bAscenceurVaPageDownI(0));
    EXPECT_EQ(premier(), 4);
    EXPECT_TRUE(p->_bAscenceurVaPageUpI(0));
    EXPECT_EQ(premier(), 0);
    // Past the end the position stops at the content end.
    EXPECT_TRUE(p->_bSetPosScrollData(5000, 0));
    EXPECT_EQ(visibles(*p), (Visibles{45, 49, 49, 49}));
    EXPECT_FALSE(p->_bAscenceurVaSuivantI(0, 0));
    // Half a line scrolled: the hidden part of the first line.
    EXPECT_TRUE(p->_bSetPosScrollData(130, 0));
    EXPECT_EQ(premier(), 6);
    EXPECT_EQ(p->_nGetDecalagePremierVisible(), 10);
    EXPECT_FALSE(p->_bLigneVisibleEnEntier(6));
    EXPECT_TRUE(p->_bLigneVisibleEnEntier(7));
    EXPECT_TRUE(p->_bLigneVisibleEnEntier(10));
    EXPECT_FALSE(p->_bLigneVisibleEnEntier(11));  // partly hidden at the bottom
    EXPECT_EQ(p->nGetNumLigneDernierVisible(2), 10);
    EXPECT_EQ(p->nGetNumLigneDernierVisible(0), 11);
    EXPECT_FALSE(p->bDernierVisibleEnEntier());
    EXPECT_TRUE(p->_bLigneEstApresLeDernierVisible(12));
}

// The lines a move would scroll by; action 16 only by its sign.
TEST(ChampListeDisposition, DeplacementDUnDefilement) {
    PListe p = pListe(100, 100, 50);
    EXPECT_EQ(p->_nCalculDeplacementFromScroll({0, 0, 0, 65, 0}), 3);
    EXPECT_EQ(p->_nCalculDeplacementFromScroll({0, 0, 0, 65, 16}), 1);
    EXPECT_EQ(p->_nCalculDeplacementFromScroll({0, 0, 0, 0, 16}), 0);
    EXPECT_TRUE(p->_bAscenceurVNeeded(4, false));
    EXPECT_FALSE(p->_bAscenceurVNeeded(50, false));
    EXPECT_TRUE(p->_bAscenceurVNeeded(50, true));
    tagRECT rcDeplace, rcDecouvert;
    p->_vGetRectScrollVertical(30, &rcDeplace, &rcDecouvert);
    EXPECT_EQ(rcDeplace.top, 30);
    EXPECT_EQ(rcDecouvert.top, 70);
    EXPECT_EQ(rcDecouvert.bottom, 100);
    p->_vGetRectScrollVertical(-30, &rcDeplace, &rcDecouvert);
    EXPECT_EQ(rcDeplace.bottom, 70);
    EXPECT_EQ(rcDecouvert.top, 0);
    EXPECT_EQ(rcDecouvert.bottom, 30);
}

// A wheel step over a tall first line moves by the default height; over a
// line not that tall, by the line.
TEST(ChampListeDisposition, PasDeMoletteLignesHautes) {
    PListe p = pListe(100, 100, 7);
    HauteursPropres(*p, {100, 0, 30, 20, 20, 20, 20});
    p->_UpdateSCrollView(STModifChamp{});
    EXPECT_EQ(p->_nGetNbPixelPourAscenceurVaSuivantPrecedent(1, 2), 20);
    EXPECT_EQ(p->_nGetNbPixelPourAscenceurVaSuivantPrecedent(1, 0), 100);
    EXPECT_TRUE(p->_bAscenceurVaSuivantI(0, 0));
    EXPECT_EQ(p->clGetCalcLigneVisible().nGetPosPremierVisible(), 2);  // line 1 has no height
    EXPECT_EQ(p->_nGetNbPixelPourAscenceurVaSuivantPrecedent(1, 2), 30);
}

// Rectangles in client coordinates, the line under a layout point, the end
// of content on a line boundary, a new layout kind.
TEST(ChampListeDisposition, RectanglesEtFinDeContenu) {
    PListe p = pListe(100, 90, 10);
    p->_bSetPosScrollData(30, 0);
    tagRECT rc;
    p->GetRectAffichage(2, &rc, 0);
    EXPECT_EQ(rc.top, 10);
    EXPECT_EQ(rc.bottom, 30);
    EXPECT_EQ(rc.right, 100);
    p->GetRectAffichage(0, &rc, 0);  // above the zone
    EXPECT_EQ(rc.bottom, 0);
    p->GetRectAffichage(0, &rc, 0x40 | 0x200);
    EXPECT_EQ(rc.bottom, 20);
    EXPECT_EQ(p->nElemFromPosLayout({5, 45}), 2);
    EXPECT_EQ(p->nElemFromPosLayout({5, 500}), -1);
    EXPECT_EQ(p->nElemFromPosLayout({150, 45}), -1);
    // Content 200, view 90: 110 ends inside line 5, whose end is 120; with
    // pixel scrolling the end stays at 110.
    EXPECT_DOUBLE_EQ(p->_dGetPosFinDansLayout(), 110);
    p->SetDeplacementAuPixel(false);
    EXPECT_DOUBLE_EQ(p->_dGetPosFinDansLayout(), 120);
    p->_UpdateLayout(6, -1, 0);
    EXPECT_NE(p->pclGetLayout(), nullptr);
    EXPECT_TRUE(p->pclGetLayout()->vbAxeDataY());
    EXPECT_EQ(p->_nGetNbElemParColonne(), 4);
}

// Out of the lines the value position deselects and leaves no focus line.
TEST(ChampListeDisposition, ValeurPositionHorsDesLignes) {
    PListe p = pListe(100, 90, 10);
    p->SetValeurPosition(3);
    EXPECT_EQ(p->nGetNbSelection(), 1);
    p->SetValeurPosition(-1);
    EXPECT_EQ(p->nGetNbSelection(), 0);
    EXPECT_EQ(p->nGetLigneFocus(), -1);
}

CAny aEntier(int n) {
    CAny v;
    SetCAnyEntier(&v, n);
    return v;
}
int nLit(CChampListe& cl, void (CChampListe::*pfn)(CAny*, const STProp*)) {
    CAny v;
    (cl.*pfn)(&v, nullptr);
    int nOk = 0;
    return nGetINTFromCAnyRC(v, &nOk);
}

// A size change: the line captions take the client width and the default
// height, the element width follows the client width, and the visible
// lines the new height; a list never laid out gets its layout there.
TEST(ChampListeDisposition, GeometrieSurTaille) {
    PListe p = pListe(100, 100, 50);
    EXPECT_EQ(visibles(*p), (Visibles{0, 4, 4, 4}));
    p->TraiteOnSize(120, 150);
    const tagRECT rc = p->pclGetStyleListe()->clGetLibelleLigneSelect().rGetZone();
    EXPECT_EQ(rc.right - rc.left, 120);
    EXPECT_EQ(rc.bottom - rc.top, 20);
    EXPECT_EQ(p->nGetLargeurElementAPI(), 120);
    EXPECT_EQ(visibles(*p), (Visibles{0, 6, 7, 7}));
    // Narrower and as high: only the width changed, the lines stay.
    p->TraiteOnSize(80, 150);
    EXPECT_EQ(p->nGetLargeurElementAPI(), 80);
    EXPECT_EQ(visibles(*p), (Visibles{0, 6, 7, 7}));

    PListe pNeuve(new CChampListe());
    ASSERT_GE(pNeuve->hResInit(), 0);
    EXPECT_EQ(pNeuve->pclGetLayout(), nullptr);
    pNeuve->UpdateGeometry(0, 0);
    EXPECT_NE(pNeuve->pclGetLayout(), nullptr);
    EXPECT_NE(pNeuve->pclGetScrollView(), nullptr);
}

// The visible-line refresh tells whether anything a scroll bar shows
// changed; lines added behind the layout's back are caught up before a
// drawing, and a first row set on the stacked rows moves the zone.
TEST(ChampListeDisposition, MiseAJourDesLignesVisibles) {
    PListe p = pListe(100, 100, 3);
    bool bStop = true;
    EXPECT_FALSE(p->_UdpateElementVisible(0, &bStop, 3, -1));
    EXPECT_FALSE(bStop);
    for (int i = 0; i < 10; ++i) p->xnListeAjoute(L"ligne", 0x2);
    EXPECT_TRUE(p->_UdpateElementVisible(0, &bStop, 3, -1));
    EXPECT_EQ(visibles(*p), (Visibles{0, 4, 4, 4}));
    for (int i = 0; i < 10; ++i) p->xnListeAjoute(L"ligne", 0x2);
    EXPECT_TRUE(p->bSynchroniseLayout());
    EXPECT_EQ(p->clGetCalcLigneVisible().nGetListeOccurrence(), 23);
    EXPECT_EQ(p->pclGetScrollView()->stGetTailleContenu().cy, 460);
    p->SetPosPremierVisible(7);
    EXPECT_TRUE(p->bSynchroniseLayout());
    EXPECT_EQ(visibles(*p), (Visibles{7, 11, 11, 11}));
    EXPECT_DOUBLE_EQ(p->dGetPosPremierVisiblePixel(), 140);
    // Scrolled by half a line, a point goes to the line the layout shows there.
    ASSERT_TRUE(p->_bSetPosScrollData(150, 0));
    EXPECT_EQ(p->nElemFromPos(5, 5), 7);
    EXPECT_EQ(p->nElemFromPos(5, 12), 8);
    EXPECT_EQ(p->rcGetRectLigne(8).top, 10);
    // Past the scroll end the zone stops there and the stacked rows follow.
    p->SetPosPremierVisible(22);
    p->bSynchroniseLayout();
    EXPECT_EQ(p->nGetPosPremierVisible(), 18);
    EXPECT_EQ(p->clGetCalcLigneVisible().nGetPosPremierVisible(), 18);
    PListe pSans(new CChampListe());
    ASSERT_GE(pSans->hResInit(), 0);
    EXPECT_FALSE(pSans->bSynchroniseLayout());
}

// Adding, inserting and removing lines bring the scroll view, the
// calculator and the first visible row up to date at once: nothing waits
// for a drawing, and the row the view draws from is the calculator's.
TEST(ChampListeDisposition, NombreDeLignesSuiviSansDessin) {
    PListe p = pListe(100, 100, 20);
    const auto suivi = [&](int64_t n, int64_t premier) {
        EXPECT_EQ(p->clGetCalcLigneVisible().nGetListeOccurrence(), n);
        EXPECT_EQ(p->pclGetScrollView()->stGetTailleContenu().cy, 20.0 * static_cast<double>(n));
        EXPECT_EQ(p->nGetPosPremierVisible(), premier);
        EXPECT_EQ(p->clGetCalcLigneVisible().nGetPosPremierVisible(), premier);
    };
    p->SetPosPremierVisible(15);
    suivi(20, 15);
    p->xnListeAjoute(L"fin");
    suivi(21, 15);
    ASSERT_GE(p->xListeInsere(L"debut", 0), 0);
    suivi(22, 15);
    // Fewer lines than the zone's end: the zone and the first row go back
    // together to the last place that fills the zone.
    for (long i = 21; i >= 10; --i) ASSERT_TRUE(p->ListeSupprime(i));
    suivi(10, 5);
    p->ListeSupprimeTout();
    suivi(0, 0);
    // Bulk adds tell no one until the filling ends; the drawing catches up.
    for (int i = 0; i < 8; ++i) p->xnListeAjoute(L"ligne", 0x2);
    EXPECT_EQ(p->clGetCalcLigneVisible().nGetListeOccurrence(), 0);
    EXPECT_TRUE(p->bRattrapeNombreLignes());
    suivi(8, 0);
}

// A multi-column list: its layout fills columns downward, the element
// width is the client width over the columns, a count of 1 or a single
// column list refuses a new count, and the property reads the count.
TEST(ChampListeDisposition, ListeMultiColonne) {
    PListe p = pListe(300, 100, 20);
    p->SetNbColonneListe(3);
    EXPECT_TRUE(p->bMultiColonne());
    p->_UpdateLayout(6, -1, 0);
    p->UpdateGeometry(0, 0);
    EXPECT_FALSE(p->pclGetLayout()->vbAxeDataY());
    EXPECT_EQ(p->nGetLargeurElementAPI(), 100);
    EXPECT_EQ(p->_nGetNbElemParColonne(), 5);
    bool bPartiel = true;
    EXPECT_EQ(p->_vnCalculMaxAffichable(100, 0, &bPartiel), 15);
    EXPECT_FALSE(bPartiel);
    tagRECT rc;
    p->GetRectAffichage(7, &rc, 0);
    EXPECT_EQ(rc.left, 100);
    EXPECT_EQ(rc.top, 40);
    EXPECT_EQ(rc.right, 200);
    EXPECT_EQ(visibles(*p).partiel, 14);
    // Pointing and repainting go by the columns too.
    EXPECT_EQ(p->nElemFromPos(150, 30), 6);
    EXPECT_EQ(p->nElemFromPos(250, 90), 14);
    EXPECT_EQ(p->nElemFromPos(250, 100), -1);
    EXPECT_EQ(p->rcGetRectLigne(7).left, 100);
    p->vSetNombreColonne(1);  // refused
    EXPECT_EQ(nLit(*p, &CChampListe::xGet_PropNombreColonne), 3);
    p->xSet_PropNombreColonne(aEntier(4), nullptr);
    EXPECT_EQ(nLit(*p, &CChampListe::xGet_PropNombreColonne), 4);
    p->UpdateGeometry(0, 0);
    EXPECT_EQ(p->nGetLargeurElementAPI(), 75);

    PListe pSimple = pListe(300, 100, 20);
    pSimple->xSet_PropNombreColonne(aEntier(3), nullptr);
    EXPECT_EQ(nLit(*pSimple, &CChampListe::xGet_PropNombreColonne), 1);
    EXPECT_FALSE(pSimple->bMultiColonne());
}

// Tab stops from line 0: characters of each field followed by another
// one, times the width of "E"; an empty field gives 1; none past 79.
// The other answers on visible lines, for the zone and for a zone that
// would start on a line (counting places past the end when unbounded).
TEST(ChampListeDisposition, ReponsesSurLesLignesVisibles) {
    PListe p = pListe(100, 100, 23);
    EXPECT_EQ(p->vnGetNumLigneDernierVisibleSansTotaux(), 4);
    EXPECT_EQ(p->nGetNbMaxLigneAffichable(), 5);
    ASSERT_TRUE(p->_bSetPosScrollData(130, 0));
    EXPECT_EQ(p->nGetPosCourantePixel(), 130);
    EXPECT_TRUE(p->bEstDernierVisiblePartiel(11));
    EXPECT_FALSE(p->bEstDernierVisiblePartiel(10));
    EXPECT_EQ(p->_nGetNumLigneDernierVisible(20, false), 22);
    EXPECT_EQ(p->_nGetNumLigneDernierVisible(20, true), 24);
    EXPECT_EQ(p->_nGetNbMaxAffichableAt(20), 5);
    EXPECT_EQ(p->clGetCalcLigneVisible().nGetPosPremierVisible(), 6);  // the list's own zone untouched
    tagRECT rc;
    p->GetRectAffichageLigneAvant1erVisible(2, &rc);
    EXPECT_EQ(rc.top, -90);
    const STPointD pt = p->ConvertPointClientToLayout(tagPOINT{5, 5});
    EXPECT_EQ(pt.y, 135);
}

// What a width change repaints: nothing when the list had no width, the
// focus line's band by the right edge (the width gained and one pixel, or
// two pixels when narrower), everything with an ellipsis; an empty list
// the place of line 0.
TEST(ChampListeDisposition, RepeintApresChangementDeLargeur) {
    class CListeRepeinte final : public CChampListe {
    public:
        std::vector<tagRECT> tabRect;
        int nTout = 0;
        void Invalidate(const tagRECT* prc, unsigned) override { prc ? tabRect.push_back(*prc) : void(++nTout); }
    };
    auto p = pListeDe<CListeRepeinte>(100, 100, 10);
    p->DonneFocusElement(3, 0);
    p->tabRect.clear();
    p->_vInvalidateElemOnResizeH(100);
    EXPECT_TRUE(p->tabRect.empty());
    p->_vInvalidateElemOnResizeH(10);
    p->_vInvalidateElemOnResizeH(-10);
    ASSERT_EQ(p->tabRect.size(), 2u);
    EXPECT_EQ(p->tabRect[0].left, 89);
    EXPECT_EQ(p->tabRect[0].top, 60);
    EXPECT_EQ(p->tabRect[0].right, 100);
    EXPECT_EQ(p->tabRect[1].left, 98);
    p->xSet_PropEllipse(aEntier(0x4000), nullptr);
    p->nTout = 0;
    p->_vInvalidateElemOnResizeH(10);
    EXPECT_EQ(p->nTout, 1);

    auto pVide = pListeDe<CListeRepeinte>(100, 100, 0);
    pVide->tabRect.clear();
    pVide->_vInvalidateElemOnResizeH(10);
    ASSERT_EQ(pVide->tabRect.size(), 1u);
    EXPECT_EQ(pVide->tabRect[0].top, 0);
    EXPECT_EQ(pVide->tabRect[0].bottom, 20);
}

// Widths are measured on the painter stand-in.
class LargeursListe : public kvessai::CFixturePeintre {};

TEST_F(LargeursListe, Tabulations) {
    PListe p = pListe(200, 100, 0);
    p->xnListeAjoute(L"ab\tcdef\t\tz");
    p->xnListeAjoute(L"un\tdeux");
    p->_InitLargeurTabulation();
    const int nE = p->_nGetLargeurTabulation(0) / 2;
    EXPECT_GT(nE, 0);
    EXPECT_EQ(p->_nGetLargeurTabulation(1), 4 * nE);
    EXPECT_EQ(p->_nGetLargeurTabulation(2), 1);
    EXPECT_EQ(p->_nGetLargeurTabulation(3), 0);
    EXPECT_EQ(p->_nGetLargeurTabulation(80), 0);
}

// Text widths: the indent is added, centred graphic strings are not
// measured, the widest line is kept (a narrower one leaves it).
TEST_F(LargeursListe, Lignes) {
    PListe p = pListe(100, 100, 0);
    p->xnListeAjoute(L"court");
    p->xnListeAjoute(L"une ligne bien plus longue");
    p->xnListeAjoute(L"moyenne");
    const int nCourt = p->nCalculeLargeurTexte(L"court");
    EXPECT_GT(p->nCalculeLargeurTexte(L"une ligne bien plus longue"), nCourt);
    EXPECT_EQ(p->nCalculeLargeurTexte(L"\x1B" L"CC" L"texte"), -1);
    p->SetLargeurContenu(0);
    p->_MAJLargeurMaxLigne(0);
    EXPECT_EQ(p->nGetLargeurContenu(), nCourt);
    p->MAJCompleteLargeurMaxLigne();
    const int nMax = p->nGetLargeurContenu();
    EXPECT_EQ(nMax, p->nCalculeLargeurTexte(L"une ligne bien plus longue"));
    p->_MAJLargeurMaxLigne(2);
    EXPECT_EQ(p->nGetLargeurContenu(), nMax);
    p->xSet_PropRetraitGauche(aEntier(10), nullptr);
    EXPECT_GT(p->nCalculeLargeurTexte(L"court"), nCourt);
    EXPECT_GT(p->_nGetRetraitGauche(), 0);
}

// The indent and the alignments: a negative indent becomes 0; each
// alignment goes to both line captions, the other axis kept.
TEST(ChampListeDisposition, RetraitEtCadrages) {
    PListe p = pListe(100, 100, 1);
    p->xSet_PropRetraitGauche(aEntier(12), nullptr);
    EXPECT_EQ(nLit(*p, &CChampListe::xGet_PropRetraitGauche), 12);
    p->xSet_PropRetraitGauche(aEntier(-5), nullptr);
    EXPECT_EQ(nLit(*p, &CChampListe::xGet_PropRetraitGauche), 0);
    CLibelle& clLigne = p->pclGetStyleListe()->clGetLibelleLigne();
    CLibelle& clSelect = p->pclGetStyleListe()->clGetLibelleLigneSelect();
    p->xSet_PropCadrageV(aEntier(VALIGN_BAS), nullptr);
    p->xSet_PropCadrageH(aEntier(HALIGN_DROITE), nullptr);
    for (CLibelle* pcl : {&clLigne, &clSelect}) {
        EXPECT_EQ(pcl->eGetHAlign(), HALIGN_DROITE);
        EXPECT_EQ(pcl->eGetVAlign(), VALIGN_BAS);
    }
    EXPECT_EQ(nLit(*p, &CChampListe::xGet_PropCadrageH), HALIGN_DROITE);
    EXPECT_EQ(nLit(*p, &CChampListe::xGet_PropCadrageV), VALIGN_BAS);
    EXPECT_EQ(p->nGetAlignementHLignes(), HALIGN_DROITE);
}

// A live list in an open window (laid out when its window is made).
class DefilementListeVivante : public kvchampessai::CFenetreOuverteEssai {
protected:
    // w × h without frames, n lines of 20 pixels, in that many columns.
    CChampListe* pclListe(int w, int h, int n, int nColonnes = 1) {
        QWidget* pFenetre = OuvreFenetre(400, 400).pGetFenetre();
        pFenetre->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(pFenetre));
        auto* pcl = new CChampListe;
        EXPECT_GE(pcl->hResInit(), 0);
        CStyleListe* pclStyle = pcl->pclGetStyleListe();
        pclStyle->clGetCadreLibelle().SetStyle(CADRE_AUCUN);
        pclStyle->clGetCadreInterne().SetStyle(CADRE_AUCUN);
        pcl->vSetHauteurDefautLigne(pcl->nConvertAPIVersKVKM(20));
        for (int i = 0; i < n; ++i) pcl->xnListeAjoute(L"ligne");
        pcl->SetNbColonneListe(nColonnes);
        PlaceChamp(pcl, 10, 10, w, h);
        pcl->SetQWID(0x201);
        m_pclFen->vAddChampEx(pcl, 0);
        pcl->nRelease();
        EXPECT_TRUE(pcl->vbCreeALEcranGenerique(CInfoCreationFen(m_pclFen->pGetFenetre()), 1, nullptr, nullptr));
        EXPECT_TRUE(pcl->bVivant());
        return pcl;
    }
};

// Scrolling to a line.
TEST_F(DefilementListeVivante, AllerAUneLigne) {
    CChampListe* pcl = pclListe(100, 100, 50);
    auto premier = [&] { return pcl->clGetCalcLigneVisible().nGetPosPremierVisible(); };
    struct Cas {
        long nLigne;
        int64_t llPremier;
        double dPos;
    };
    // The next line scrolls exactly one line, the previous one back, a far
    // one goes there, past the end stops at the end, 0 and below the start.
    for (const Cas& c : {Cas{1, 1, 20}, Cas{0, 0, 0}, Cas{20, 20, 400}, Cas{19, 19, 380}, Cas{49, 45, 900},
                         Cas{-3, 0, 0}}) {
        pcl->AscenceurVaposAbsolue(c.nLigne);
        EXPECT_EQ(premier(), c.llPremier) << c.nLigne;
        EXPECT_DOUBLE_EQ(pcl->dGetPosPremierVisiblePixel(), c.dPos) << c.nLigne;
        EXPECT_EQ(pcl->nGetPosPremierVisible(), c.llPremier) << c.nLigne;
    }
    EXPECT_TRUE(pcl->bAscenceurDataToutAuDebut());
    // A line and a pixel offset into it.
    pcl->AscenceurVaposAbsolueAvecDecalagePixel(3, 7);
    EXPECT_DOUBLE_EQ(pcl->dGetPosPremierVisiblePixel(), 67);
}

// A live multi-column list: laid out when its window is made, a click
// selects the line of the column and row under it, a new count re-lays
// the columns at once.
TEST_F(DefilementListeVivante, MultiColonneVivante) {
    CChampListe* pcl = pclListe(300, 100, 20, 3);
    ASSERT_NE(pcl->pclGetLayout(), nullptr);
    EXPECT_FALSE(pcl->pclGetLayout()->vbAxeDataY());
    const int nLargeur = pcl->nGetLargeurZoneClient();
    EXPECT_EQ(pcl->nGetLargeurElementAPI(), nLargeur / 3);
    // The client area's place in the widget.
    CInfoDessin clDessin;
    tagRECT rcClient{0, 0, 0, 0};
    CVueBase_QT::s_bCalculeOffsetZoneClient(pcl, &clDessin, &rcClient);
    const QPoint ptDecalage(clDessin.nGetOffsetX(), clDessin.nGetOffsetY());
    QTest::mouseClick(pcl->pGetWidget(), Qt::LeftButton, Qt::NoModifier, ptDecalage + QPoint(nLargeur / 3 + 5, 30));
    // Column 1 (lines 5 to 9), row 1.
    EXPECT_TRUE(pcl->bIsSelected(6)) << pcl->nGetLigneCliquee();
    pcl->xSet_PropNombreColonne(aEntier(4), nullptr);
    EXPECT_EQ(pcl->nGetLargeurElementAPI(), nLargeur / 4);
    tagRECT rc;
    pcl->GetRectAffichage(6, &rc, 0);
    EXPECT_EQ(rc.left, nLargeur / 4);
}

}  // namespace essai_disposition
