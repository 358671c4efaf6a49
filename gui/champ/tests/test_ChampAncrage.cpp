// Anchoring of a control (the window's growth shared by its rates, the
// options of the request, ignored anchoring, limits), size setting, the
// anchoring reach of a container between a splitter and the control it
// manages, parallax with its carried remainders, size to content with its
// guard, point conversions and the density caches.
#include <gtest/gtest.h>

#include <QtWidgets/QWidget>
#include <vector>

#include "base/abi/KLLDescriptor.h"
#include "gui/champ/ParamAncrage.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/gate/ObjGate.h"
#include "gui/valeurs/ValeursOBJ.h"

using namespace kvchampessai;

namespace test_champ_ancrage {

// A window whose client size, reference size and limits a test chooses.
class CFenAncrage : public CFenPrincipaleEssai {
public:
    void SetClient(int l, int h) { SetDimentionInt_NoWindowCall(l, h); }
    void SetReference(int l, int h) { SetTailleRefAncrage(l, h, 0); }
};

// A control whose content asks for a size, counting the fits it runs.
class CChampContenu : public CChampEssai {
public:
    tagSIZE stContenu{0, 0};
    int nAppels = 0;
    bool vbGetTailleOptimale(tagSIZE* pst, tagSIZE, unsigned) override {
        ++nAppels;
        // A fit in progress: setting the size again must not refit.
        SetSize(stContenu.cx + 1, stContenu.cy + 1);
        *pst = stContenu;
        return true;
    }
};

using kvchampessai::PlaceChamp;
constexpr auto Place = PlaceChamp;

template <typename T = CChampEssai>
T* Ajoute(CConteneurChamp& c) {
    auto* p = new T();
    c.vAddChampEx(p, 0);
    p->nRelease();
    return p;
}

// ---------------------------------------------------------------------------
// Anchoring on a window resize

// The window (reference 400 x 300) is given a client size and anchors its
// controls; the control starts at (10, 20) 100 x 50.
TEST(ChampAncrage, AncrageSurRedimensionnement) {
    ASSERT_NE(CComposanteOBJ::s_pclGetApplicationQT(), nullptr);
    struct Cas {
        const char* nom;
        unsigned nFlags;
        int nTaux;  // the rate of every axis
        int dx, dy;
        unsigned nOptions;
        bool bIgnore;
        tagRECT rcAttendu;  // x, y, width, height
    };
    const Cas cas[] = {
        {"width rate 500, grown by 101: +50", 0x0008, 500, 101, 0, 0, false, {10, 20, 150, 50}},
        {"width rate 500, shrunk by 101: -50", 0x0008, 500, -101, 0, 0, false, {10, 20, 50, 50}},
        {"moves right by all the growth", 0x0004, 1000, 30, 0, 0, false, {40, 20, 100, 50}},
        {"moves down by a third (truncated)", 0x0001, 333, 0, 100, 0, false, {10, 53, 100, 50}},
        {"grows in height", 0x0002, 1000, 0, 40, 0, false, {10, 20, 100, 90}},
        {"shrinks in height", 0x1000, 1000, 0, 20, 0, false, {10, 20, 100, 30}},
        {"shrinks in width", 0x2000, 500, 40, 0, 0, false, {10, 20, 80, 50}},
        {"option 0x10 with flags 0x0003: nothing", 0x0003, 1000, 0, 40, 0x10, false, {10, 20, 100, 50}},
        {"option 0x20 keeps the vertical part", 0x000F, 1000, 30, 40, 0x20, false, {10, 60, 100, 90}},
        {"anchoring ignored: nothing", 0x000F, 1000, 30, 40, 0, true, {10, 20, 100, 50}},
        {"no flags: nothing", 0, 1000, 30, 40, 0, false, {10, 20, 100, 50}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        CFenAncrage clFen;
        QWidget clParent;
        CChampEssai* p = Ajoute(clFen);
        ASSERT_TRUE(p->vbCreeALEcranGenerique(CInfoCreationFen(&clParent), 1, nullptr, nullptr));
        Place(p, 10, 20, 100, 50);
        p->SetFlagAutoResize(c.nFlags);
        p->SetTauxAncrage(c.nTaux, c.nTaux, c.nTaux, c.nTaux);
        p->SetIgnoreAncrage(c.bIgnore);
        clFen.SetReference(400, 300);
        clFen.SetClient(400 + c.dx, 300 + c.dy);
        clFen.GestionChampsAutoRedim(c.nOptions);
        const tagRECT rc{p->nGetPosX(), p->nGetPosY(), p->nGetLargeur(), p->nGetHauteur()};
        EXPECT_EQ(rc.left, c.rcAttendu.left);
        EXPECT_EQ(rc.top, c.rcAttendu.top);
        EXPECT_EQ(rc.right, c.rcAttendu.right);
        EXPECT_EQ(rc.bottom, c.rcAttendu.bottom);
        // The positioner applied the same rectangle to the widget when
        // something changed.
        if (c.rcAttendu.left != 10 || c.rcAttendu.top != 20 || c.rcAttendu.right != 100 || c.rcAttendu.bottom != 50) {
            const QRect g = p->pGetFenetre()->geometry();
            EXPECT_EQ(g.x(), rc.left);
            EXPECT_EQ(g.y(), rc.top);
            EXPECT_EQ(g.width(), rc.right);
            EXPECT_EQ(g.height(), rc.bottom);
        }
    }
}

// The limits: a maximum of 0x7FFFFFFF and a minimum of 0 mean none; each
// step starts again from the reference, so a resize back restores the
// rectangle exactly; option 0x01 starts from the current rectangle.
TEST(ChampAncrage, LimitesReferenceEtCourant) {
    class CChampLimites : public CChampEssai {
    public:
        void SetMax(int l, int h) {
            m_nLargeurMax = l;
            m_nHauteurMax = h;
        }
    };
    CFenAncrage clFen;
    QWidget clParent;
    auto* p = Ajoute<CChampLimites>(clFen);
    ASSERT_TRUE(p->vbCreeALEcranGenerique(CInfoCreationFen(&clParent), 1, nullptr, nullptr));
    Place(p, 10, 20, 100, 50);
    p->SetFlagAutoResize(0x000A);
    p->SetTauxAncrage(1000, 500, 1000, 1000);
    clFen.SetReference(400, 300);
    auto anchor = [&](int dx, int dy, unsigned nOptions = 0) {
        clFen.SetClient(400 + dx, 300 + dy);
        clFen.GestionChampsAutoRedim(nOptions);
        return std::vector<int>{p->nGetLargeur(), p->nGetHauteur()};
    };
    EXPECT_EQ(anchor(-100, 500), (std::vector<int>{50, 550}));
    p->vSetLargeurMinKV(80);
    p->SetMax(CFenCommun::TAILLE_MAX_AUCUNE, 60);
    EXPECT_EQ(anchor(-100, 40), (std::vector<int>{80, 60}));
    EXPECT_EQ(anchor(0, 0), (std::vector<int>{100, 50}));
    // From the current rectangle: each step adds to the last one.
    p->SetFlagAutoResize(0x0004);
    anchor(10, 0, STParamAncrage::OPT_DEPUIS_COURANT);
    anchor(10, 0, STParamAncrage::OPT_DEPUIS_COURANT);
    EXPECT_EQ(p->nGetPosX(), 30);
}

// The growth a control hands its own children and the rectangle before a
// growth, with the same truncation.
TEST(ChampAncrage, CroissanceEtAncrageInverse) {
    CChampEssai c;
    c.SetFlagAutoResize(0x000F);
    c.SetTauxAncrage(1000, 500, 250, 333);
    STGrowAncrage st{};
    c.vGetGrowChampFromGrowParent(101, 100, nullptr, &st);
    EXPECT_EQ(st.nLargeur, 50);
    EXPECT_EQ(st.nHauteur, 33);
    c.SetFlagAutoResize(0x0005);  // moves only
    c.vGetGrowChampFromGrowParent(101, 100, nullptr, &st);
    EXPECT_EQ(st.nLargeur, 0);
    EXPECT_EQ(st.nHauteur, 0);
    c.SetFlagAutoResize(0x000F);
    STParamAncrage stParam;
    stParam.nDeltaLargeur = 101;
    stParam.nDeltaHauteur = 100;
    tagRECT rcAvant{};
    c.CalculAncrageInverse(stParam, tagRECT{111, 45, 261, 128}, &rcAvant);
    EXPECT_EQ(rcAvant.left, 10);
    EXPECT_EQ(rcAvant.top, 20);
    EXPECT_EQ(rcAvant.right - rcAvant.left, 100);
    EXPECT_EQ(rcAvant.bottom - rcAvant.top, 50);
}

// ---------------------------------------------------------------------------
// Size

TEST(ChampAncrage, SetSizeNegatif) {
    for (bool bWidget : {false, true}) {
        SCOPED_TRACE(bWidget);
        CFenPrincipaleEssai clFen;
        QWidget clParent;
        CChampEssai* p = Ajoute(clFen);
        if (bWidget) ASSERT_TRUE(p->vbCreeALEcranGenerique(CInfoCreationFen(&clParent), 1, nullptr, nullptr));
        p->SetSize(-3, 10);
        EXPECT_EQ(p->nGetLargeur(), 0);
        EXPECT_EQ(p->nGetHauteur(), 10);
        if (bWidget) EXPECT_EQ(p->pGetFenetre()->size(), QSize(0, 10));
    }
}

// A control that fits its height to its content: SetSize keeps the width
// asked and takes the content's height; the fit running inside the fit
// (the control sets its size while it measures) does nothing; a width
// that does not change does not refit.
TEST(ChampAncrage, AdapteAuContenu) {
    // The access matrix gives property 352 at run time to the types used
    // here (2, 3, 5), as the module's generated one does.
    struct CDescripteurAncrage {
        std::vector<STKLPropriete> vProprietes = std::vector<STKLPropriete>(382);
        std::vector<uint8_t> vAcces = std::vector<uint8_t>(382 * 134);
        STKLComposante d{};
        CDescripteurAncrage() {
            for (int n = 0; n < 382; ++n) vProprietes[n].nElement = 1956 + n;
            for (int t : {2, 3, 5}) vAcces[CChamp::PROP_ANCRAGE_AU_CONTENU * 134 + t] = 0x0C;
            d.nTaille = sizeof(STKLComposante);
            d.pstProprietes = vProprietes.data();
            d.pbyAccesPropriete = vAcces.data();
            d.nModule = 1;
            d.nNbPropriete = 382;
            d.nNbLigneAcces = 134;
            d.nNbChamp = 134;
        }
    } clDescripteur;
    CObjGate::s_SetDescripteur(&clDescripteur.d);
    CFenPrincipaleEssai clFen;
    QWidget clParent;
    auto* p = Ajoute<CChampContenu>(clFen);
    ASSERT_TRUE(p->vbCreeALEcranGenerique(CInfoCreationFen(&clParent), 1, nullptr, nullptr));
    p->SetDimention_NoWindowCall(100, 50);
    p->SetAncrageAuContenuDirect(CChamp::ADAPTE_HAUTEUR);
    p->stContenu = tagSIZE{10, 70};
    p->SetSize(120, 30);
    EXPECT_EQ(p->nAppels, 1);
    EXPECT_EQ(p->nGetLargeur(), 120);
    EXPECT_EQ(p->nGetHauteur(), 70);
    EXPECT_EQ(p->byGetStatut3() & CChamp::STATUT3_EN_ADAPTE_CONTENU, 0);
    p->SetSize(120, 40);  // the width stays: no new fit
    EXPECT_EQ(p->nAppels, 1);
    EXPECT_EQ(p->nGetHauteur(), 40);
    // Fitting the height no longer grows with the window's height.
    p->SetFlagAutoResize(0x000A);
    EXPECT_EQ(p->wGetFlagAutoResize(), 0x0008u);
    // A static text or an edit control fitting its width never refits for
    // a height change; another control does; cause 7 always refits.
    STParmChangeTaille st;
    int l = 100, h = 80;
    st.nLargeurAvant = 100;
    st.nHauteurAvant = 50;
    st.pnLargeur = &l;
    st.pnHauteur = &h;
    for (int nId : {5, 3, 2}) {
        CChampEssai clAutre(nId);
        clAutre.SetAncrageAuContenuDirect(CChamp::ADAPTE_LARGEUR);
        EXPECT_EQ(clAutre._bAdapteAuContenuSelonCause(CChamp::CAUSE_SETSIZE, &st), nId == 5) << nId;
        EXPECT_TRUE(clAutre._bAdapteAuContenuSelonCause(CChamp::CAUSE_7, &st));
        EXPECT_FALSE(clAutre._bAdapteAuContenuSelonCause(CChamp::CAUSE_SETSIZE, nullptr));
    }
    // A type the matrix does not give the property never fits.
    CChampEssai clSans(4);
    clSans.SetAncrageAuContenuDirect(CChamp::ADAPTE_HAUTEUR);
    EXPECT_FALSE(clSans.vbEstAdapteAuContenu(nullptr));
    CObjGate::s_SetDescripteur(nullptr);
}

// ---------------------------------------------------------------------------
// The anchoring reach of a container between a splitter and its control

// Window: initial 400 x 400, minimum 250 x 300, maximum 600 x 600 (grow-right
// and grow-down 200). A control that grows in width (or height) reaches the
// control beside (below) it, unless one of the two is a splitter of the
// other: a splitter and the control it manages move together.
TEST(ChampAncrage, PorteeAncrageAvecSplitter) {
    struct Cas {
        const char* nom;
        unsigned nFlags;
        tagRECT rcAutre;
        int nLien;  // 0 none, 1 the other is the control's splitter, 2 the control is the other's
        bool bAttendu;
    };
    const Cas cas[] = {
        {"grows in width over the next control", 0x0008, {250, 0, 300, 50}, 0, true},
        {"the next control is its splitter on the right", 0x0008, {250, 0, 300, 50}, 1, false},
        {"the control is the other's splitter on the left", 0x0008, {250, 0, 300, 50}, 2, false},
        {"grows in height over the control below", 0x0002, {0, 150, 100, 180}, 0, true},
        {"the control below is its splitter", 0x0002, {0, 150, 100, 180}, 1, false},
        {"the control is the other's splitter above", 0x0002, {0, 150, 100, 180}, 2, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        CFenAncrage clFen;
        clFen.SetTailleEtLimites(400, 400, 250, 300, 600, 600);
        CChampEssai* a = Ajoute(clFen);
        CChampEssai* b = Ajoute(clFen);
        Place(a, 0, 0, 100, 50);
        Place(b, c.rcAutre.left, c.rcAutre.top, c.rcAutre.right - c.rcAutre.left, c.rcAutre.bottom - c.rcAutre.top);
        a->SetFlagAutoResize(c.nFlags);
        const int bHorizontal = c.nFlags == 0x0008 ? 1 : 0;
        if (c.nLien == 1) a->SetSplitter(bHorizontal, 1, b);
        if (c.nLien == 2) b->SetSplitter(bHorizontal, 0, a);
        EXPECT_EQ(clFen._bChampSuperpose(a, b, 1), c.bAttendu);
        EXPECT_EQ(clFen._bChampSuperpose(b, a, 1), c.bAttendu);
    }
}

// A control deleted at run time is forgotten by the controls it was the
// splitter of.
TEST(ChampAncrage, SplitterSupprime) {
    CChampEssai a, b, s;
    a.SetSplitter(0, 1, &s);
    a.SetSplitter(1, 0, &s);
    a.SetSplitter(1, 1, &b);
    a.vOnSupprimeChampExec(&s);
    EXPECT_EQ(a.pclGetSplitter(0, 1), nullptr);
    EXPECT_EQ(a.pclGetSplitter(1, 0), nullptr);
    EXPECT_EQ(a.pclGetSplitter(1, 1), &b);
    // A control that is no splitter gives no shares: the slot counts as empty.
    EXPECT_EQ(a.pclGetSplitterAncrage(1, 1), nullptr);
    // The minimum positions come from the splitters before the control.
    Place(&b, 30, 40, 6, 200);
    a.SetSplitter(1, 0, &b);
    a.SetSplitter(0, 0, &b);
    EXPECT_EQ(a.nGetMinPosX(), 36);
    EXPECT_EQ(a.nGetMinPosY(), 240);
}

// ---------------------------------------------------------------------------
// Parallax

// A Y rate of 500 over three 3-pixel scrolls moves 2, 1 and 2 pixels (the
// half pixels carried); a shrink past the height stops at 0. Without rates
// the control and its reference follow the scroll.
TEST(ChampAncrage, Parallaxe) {
    CChampEssai c;
    Place(&c, 0, 100, 50, 30);
    std::vector<int> vMoves;
    for (int i = 0; i < 3; ++i) {
        const int y = c.nGetPosY();
        c.SetTauxParallaxe(500, 0);
        c.ChangeTPosEtTailleSurScrollFenetre(0, 3);
        vMoves.push_back(y - c.nGetPosY());
    }
    EXPECT_EQ(vMoves, (std::vector<int>{2, 1, 2}));
    EXPECT_EQ(c.nGetPosYRefAncrage(), 95);
    EXPECT_EQ(c.nGetHauteur(), 30);

    CChampEssai d;
    Place(&d, 0, 100, 50, 30);
    d.SetTauxParallaxe(1000, 1000);
    d.ChangeTPosEtTailleSurScrollFenetre(0, 50);
    EXPECT_EQ(d.nGetHauteur(), 0);
    EXPECT_EQ(d.nGetHauteurRefAncrage(), 0);
    EXPECT_EQ(d.nGetPosY(), 100);  // rate 1000: the control stays

    CChampEssai e;
    Place(&e, 10, 100, 50, 30);
    e.ChangeTPosEtTailleSurScrollFenetre(4, 7);
    EXPECT_EQ(e.nGetPosX(), 6);
    EXPECT_EQ(e.nGetPosY(), 93);
    EXPECT_EQ(e.nGetPosXRefAncrage(), 6);
    EXPECT_EQ(e.nGetPosYRefAncrage(), 93);
}

// ---------------------------------------------------------------------------
// Coordinates and density

// A control holding controls whose container adds the control's position
// to a point on its way to the window.
class CConteneurDecale : public CChampEssai {
public:
    class CPartie : public CConteneurChamp {
    public:
        explicit CPartie(CConteneurDecale* p) : m_p(p) {}
        bool bIsVisible() override { return true; }
        void vConvertPointClientConteneurVersClientConteneurParent(tagPOINT* pst) override {
            pst->x += m_p->nGetPosX();
            pst->y += m_p->nGetPosY();
        }
        uint32_t vclGetcouleurTexteAuto() override { return 0; }
        CFenCommun* pclGetFenCommunForThis() override { return m_p; }
        CConteneurChamp* pclGetConteneurParent() override { return m_p->pclGetConteneur(); }

    private:
        CConteneurDecale* m_p;
    };
    CConteneurDecale() : CChampEssai(40), m_clPartie(this) {}
    ~CConteneurDecale() override { m_clPartie._VideTout(1); }
    CConteneurChamp* vpclGetConteneurFils() override { return &m_clPartie; }
    CPartie m_clPartie;
};

// A point of a nested container reaches the window through each
// container's offset, and back; a control outside any window converts
// nothing.
TEST(ChampAncrage, ConversionDePoints) {
    CFenPrincipaleEssai clFen;
    auto* pA = Ajoute<CConteneurDecale>(clFen);
    Place(pA, 100, 50, 300, 300);
    auto* pB = Ajoute<CConteneurDecale>(pA->m_clPartie);
    Place(pB, 10, 5, 100, 100);
    CChampEssai* p = Ajoute(pB->m_clPartie);
    tagPOINT st{5, 6};
    EXPECT_EQ(p->ConvertPointClientParentToClientFen(&st), &clFen);
    EXPECT_EQ(st.x, 115);
    EXPECT_EQ(st.y, 61);
    p->ConvertPointClientFenToClientParent(&st);
    EXPECT_EQ(st.x, 5);
    EXPECT_EQ(st.y, 6);
    int x = 0, y = 0;
    p->GetOrigineFenetreParent(&x, &y);
    EXPECT_EQ(x, 110);
    EXPECT_EQ(y, 55);
    tagRECT rc{110, 55, 120, 65};
    p->ConvertRectClientFenToClientParent(&rc);
    EXPECT_EQ(rc.left, 0);
    EXPECT_EQ(rc.bottom, 10);
    CChampEssai clSeul;
    tagPOINT st2{5, 6};
    EXPECT_EQ(clSeul.ConvertPointClientParentToClientFen(&st2), nullptr);
    rc = tagRECT{1, 2, 3, 4};
    clSeul.ConvertRectClientFenToClientParent(&rc);
    EXPECT_EQ(rc.right, 3);
}

// A control of a window reports 96 DPI and caches it; a control with a
// parent control asks the parent; the caches go when the control is
// attached again.
TEST(ChampAncrage, DensiteEtUnites) {
    class CParentDpi : public CChampEssai {
    public:
        int _nGetDeviceCapsLogPixelsNoCache(int) override { return 144; }
    };
    CFenPrincipaleEssai clFen;
    CChampEssai* p = Ajoute(clFen);
    EXPECT_EQ(p->vnGetDeviceCapsLogPixels(0), 96);
    EXPECT_EQ(p->nGetCacheDpi(), 96);
    CParentDpi clParent;
    p->SetChampParentDirect(&clParent);
    EXPECT_EQ(p->vnGetDeviceCapsLogPixels(0), 96);  // cached
    p->InvalideCacheDpi();
    EXPECT_EQ(p->vnGetDeviceCapsLogPixels(0), 144);
    p->SetChampParentDirect(nullptr);
    EXPECT_EQ(p->nGetCacheUniteMultiplateforme(), -1);
    EXPECT_FALSE(p->vbUniteMultipletforme());
    EXPECT_EQ(p->nGetCacheUniteMultiplateforme(), 0);
    p->vOnUniteMultiplateformeChange();
    EXPECT_EQ(p->nGetCacheUniteMultiplateforme(), -1);
}

}  // namespace test_champ_ancrage
