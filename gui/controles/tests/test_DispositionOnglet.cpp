// The tab control's button layout, measured with the recording painter's
// fixed text model: button widths, truncation, one or several lines, the
// four orientations, the button zone and the pane frame. The controls are
// not live, so they lay out at their initial size.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "gui/champ/VoletOnglet.h"
#include "gui/controles/ChampOnglet.h"
#include "gui/draw/InfoDessin.h"
#include "gui/draw/tests/FixturePeintreEssai.h"
#include "gui/habillage/Cadre.h"
#include "gui/style/StyleOnglet.h"

namespace essai_dispositiononglet {

// A tab control whose stored settings the tests set directly.
class COngletEssai : public CChampOnglet {
public:
    void Regle(int nPos, int nMode, int nMaxLigne, int nLargeurMax, int bPropre, int nDecalage) {
        m_ePosBouton = nPos;
        m_eModeBoutonOglet = nMode;
        m_nMaxBoutonLigne = nMaxLigne;
        m_nLargeurMaxBouton = nLargeurMax;
        m_bLargeurPropre = bPropre;
        m_nDecalageVolet = nDecalage;
    }
    int nZone() const { return m_nExtentZoneBouton; }
    void SetPremierVisible(int n) { m_nPremierBoutonVisible = n; }
    // Live without a widget, recording what is repainted.
    bool bVivantEssai = false;
    std::vector<std::string> vRepeints;
    bool bVivant() override { return bVivantEssai; }
    void Invalidate(const tagRECT* prc, unsigned) override {
        vRepeints.push_back(prc ? std::to_string(prc->left) + "," + std::to_string(prc->top) + "," +
                                      std::to_string(prc->right) + "," + std::to_string(prc->bottom)
                                : "tout");
    }
};

struct Lache {
    void operator()(COngletEssai* p) const { static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(p))->nRelease(); }
};
using POnglet = std::unique_ptr<COngletEssai, Lache>;

POnglet pNouveau(int W, int H, const std::vector<const wchar_t*>& vLibelles) {
    POnglet p(new COngletEssai());
    EXPECT_GE(p->hResCreateStyle(), 0);
    EXPECT_NE(p->pclGetStyleOnglet(), nullptr);
    p->SetSizeInitialeAPI(W, H);
    for (const wchar_t* psz : vLibelles) EXPECT_NE(p->AjouteVolet(psz), nullptr);
    return p;
}

std::vector<int> vLargeurs(COngletEssai& cl) {
    std::vector<int> v;
    for (int i = 0; i < cl.vnGetNbVoletEx(0); ++i) v.push_back(cl.pclGetVoletOnglet(i)->nGetLargeurBouton());
    return v;
}
std::vector<int> vLignes(COngletEssai& cl) {
    std::vector<int> v;
    for (int i = 0; i < cl.vnGetNbVoletEx(0); ++i) v.push_back(cl.pclGetVoletOnglet(i)->nGetLigne());
    return v;
}

// The caption's own extent in the style (the larger of the two caption
// styles), as the painter measures it.
int nTexte(COngletEssai& cl, const wchar_t* psz, bool bLargeur = true) {
    CInfoDessinPourCalcTaille clInfo;
    tagSIZE a{0, 0}, b{0, 0};
    cl.pclGetStyleOnglet()->clGetLibelleInactif().GetNeededSizeExPeintre(clInfo, psz, 1, 100000, &a);
    cl.pclGetStyleOnglet()->clGetLibelleActif().GetNeededSizeExPeintre(clInfo, psz, 1, 100000, &b);
    return bLargeur ? std::max(a.cx, b.cx) : std::max(a.cy, b.cy);
}

class DispositionOnglet : public kvessai::CFixturePeintre {
protected:
    void SetUp() override {
        kvessai::CFixturePeintre::SetUp();
        m_api.pfnSetRendu(1);
        CInfoDessin::s_DetruitPeintreTemp();
    }
};

// Short captions on a wide control: one line, each button its own width
// (caption + 2 + both margins + the text margin, 4 at most); with the
// own-width option off all take the widest.
TEST_F(DispositionOnglet, UneLigne) {
    POnglet p = pNouveau(400, 200, {L"Un", L"Deux", L"Trois"});
    ASSERT_GT(nTexte(*p, L"Un"), 0) << "the painter measures nothing";
    p->Regle(0, 0, 0, 0, 1, 0);
    p->vUpdateLargeurBouton();
    EXPECT_EQ(p->nGetMargeTexte(), 4);
    const std::vector<int> v = vLargeurs(*p);
    const wchar_t* apsz[] = {L"Un", L"Deux", L"Trois"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(v[i], nTexte(*p, apsz[i]) + 2 + 2 * 2 + 4) << i;
        EXPECT_FALSE(p->pclGetVoletOnglet(i)->bLargeurTronquee());
    }
    EXPECT_EQ(vLignes(*p), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(p->nGetNbLigneBouton(), 1);
    EXPECT_EQ(p->nZone(), p->nGetHauteurBoutonAPI());

    p->Regle(0, 0, 0, 0, 0, 0);
    p->vUpdateLargeurBouton();
    EXPECT_EQ(vLargeurs(*p), (std::vector<int>(3, v[2])));

    // Buttons on the left measure the caption's height, and the line runs
    // down the control.
    p->Regle(2, 0, 0, 0, 1, 0);
    p->vUpdateLargeurBouton();
    EXPECT_EQ(vLargeurs(*p)[0], nTexte(*p, L"Un", false) + 2 + 4 + 4);
    EXPECT_EQ(p->nGetLongeurLigneBouton(), 200 - p->vnGetGrowActiveOnglet());
}

// Four equal buttons on a line that holds two and a half: two lines, each
// stretched to the line length (the odd pixel to its first button); the
// active pane's line goes next to the panes (last line for buttons on top,
// line 0 at the bottom).
TEST_F(DispositionOnglet, PlusieursLignes) {
    struct Cas {
        int nPos;
        std::vector<int> vLignesAttendues;
    };
    const Cas tab[] = {{0, {1, 1, 0, 0}}, {1, {0, 0, 1, 1}}, {2, {1, 1, 0, 0}}};
    for (const Cas& c : tab) {
        SCOPED_TRACE(c.nPos);
        POnglet p = pNouveau(100, 100, {L"Onglet", L"Onglet", L"Onglet", L"Onglet"});
        p->Regle(c.nPos, 0, 0, 0, 1, 0);
        p->vSetVoletActif(0, 6);
        const int G = p->vnGetGrowActiveOnglet();
        const int b = nTexte(*p, L"Onglet", c.nPos < 2) + 6;
        const int L = b * 5 / 2 + 1;
        if (c.nPos < 2)
            p->SetSizeInitialeAPI(L + G, 300);
        else
            p->SetSizeInitialeAPI(300, L + G);
        p->vUpdateLargeurBouton();
        ASSERT_EQ(p->nGetLongeurLigneBouton(), L);
        EXPECT_EQ(p->nGetNbLigneBouton(), 2);
        EXPECT_EQ(vLignes(*p), c.vLignesAttendues);
        const int S = L - 2 * b;
        const int a = b + S / 2 + S % 2;
        EXPECT_EQ(vLargeurs(*p), (std::vector<int>{a, b + S / 2, a, b + S / 2}));
        EXPECT_EQ(p->nZone(), 2 * p->nGetHauteurBoutonAPI());
    }
}

// Where a line ends: hidden, greyed-out (state 2) panes do not count; a
// pane too wide for the line stays alone on its line, cut to the line.
TEST_F(DispositionOnglet, FinDeLigne) {
    POnglet p = pNouveau(120, 100, {L"Un texte bien trop long pour la ligne", L"A", L"B"});
    p->Regle(1, 0, 0, 0, 1, 0);
    p->vUpdateLargeurBouton();
    const int L = p->nGetLongeurLigneBouton();
    EXPECT_EQ(vLargeurs(*p)[0], L);
    EXPECT_EQ(p->nGetNbLigneBouton(), 2);
    EXPECT_EQ(vLignes(*p), (std::vector<int>{0, 1, 1}));

    // Three panes of 50 on a 120 line: the third overflows, unless the
    // second is hidden or in state 2.
    for (int i = 0; i < 3; ++i) p->pclGetVoletOnglet(i)->SetLargeurBouton(50, false);
    bool bDepasse = false;
    EXPECT_EQ(p->nCalculeDenierVoletAvantDepassement(0, 120, &bDepasse), 2);
    EXPECT_TRUE(bDepasse);
    p->pclGetVoletOnglet(1)->SetVisibleDirect(false);
    EXPECT_EQ(p->nCalculeDenierVoletAvantDepassement(0, 120, &bDepasse), 3);
    EXPECT_FALSE(bDepasse);
    p->pclGetVoletOnglet(1)->SetVisibleDirect(true);
    p->pclGetVoletOnglet(1)->SetState(2);
    EXPECT_EQ(p->nCalculeDenierVoletAvantDepassement(0, 120, &bDepasse), 3);
    // A pane alone too wide still ends its own line only.
    EXPECT_EQ(p->nCalculeDenierVoletAvantDepassement(2, 10, &bDepasse), 3);
    EXPECT_FALSE(bDepasse);
}

// The maximum button width cuts and marks; 0 never cuts. Mode 1 gives
// every button half the line on one line; a maximum of buttons per line
// shares the line among them.
TEST_F(DispositionOnglet, LargeursImposees) {
    POnglet p = pNouveau(600, 200, {L"Un libelle assez long", L"Court"});
    p->Regle(0, 0, 0, 60, 1, 0);
    p->vUpdateLargeurBouton();
    EXPECT_EQ(vLargeurs(*p)[0], 60);
    EXPECT_TRUE(p->pclGetVoletOnglet(0)->bLargeurTronquee());
    EXPECT_LT(vLargeurs(*p)[1], 60);
    EXPECT_FALSE(p->pclGetVoletOnglet(1)->bLargeurTronquee());
    p->Regle(0, 0, 0, 0, 1, 0);
    p->vUpdateLargeurBouton();
    EXPECT_GT(vLargeurs(*p)[0], 60);
    EXPECT_FALSE(p->pclGetVoletOnglet(0)->bLargeurTronquee());

    const int L = p->nGetLongeurLigneBouton();
    p->Regle(0, 1, 0, 0, 1, 0);
    p->vUpdateLargeurBouton();
    EXPECT_EQ(vLargeurs(*p), (std::vector<int>{L / 2, L / 2}));
    EXPECT_EQ(p->nGetNbLigneBouton(), 1);
    EXPECT_EQ(p->nZone(), p->nGetHauteurBoutonAPI());

    POnglet q = pNouveau(301, 200, {L"A", L"B", L"C", L"D", L"E"});
    q->Regle(0, 0, 2, 0, 1, 0);
    q->vUpdateLargeurBouton();
    const int G = q->vnGetGrowActiveOnglet();
    const int L5 = 301 - G, nPart = (L5 - G) / 2;
    EXPECT_EQ(q->nGetNbLigneBouton(), 3);
    // Each gets (L - G) / 2, then each line is stretched to L.
    const int S = L5 - 2 * nPart;
    EXPECT_EQ(vLargeurs(*q), (std::vector<int>{nPart + S / 2 + S % 2, nPart + S / 2, nPart + S / 2 + S % 2,
                                               nPart + S / 2, L5}));
    // Mode 3 keeps one line whatever the widths.
    q->Regle(0, 3, 2, 0, 1, 0);
    q->vUpdateLargeurBouton();
    EXPECT_EQ(q->nGetNbLigneBouton(), 1);
}

// The button zone and the pane frame for the four orientations, with
// distinct margins (MX 3, MY 5) and a pane offset of 7.
TEST_F(DispositionOnglet, ZoneEtCadre) {
    const int W = 300, H = 200;
    struct Cas {
        int nPos;
        bool bCadreLigne;  // pane frame of kind 2: flat look
        tagRECT rZone, rZoneMarge, rCadre, rCadreMarge;
    };
    // D = 20, one line; G = 2, or 0 in the flat look (margins count 1).
    const Cas tab[] = {
        {0, false, {7, 0, W, 22}, {7, 0, W, 27}, {0, 22, W, H}, {0, 27, W, H}},
        {1, false, {7, H - 22, W, H}, {7, H - 27, W, H}, {0, 0, W, H - 22}, {0, 0, W, H - 27}},
        {2, false, {0, 7, 22, H}, {0, 7, 25, H}, {22, 0, W, H}, {27, 0, W, H}},
        {3, false, {W - 22, 7, W, H}, {W - 25, 7, W, H}, {0, 0, W - 22, H}, {0, 0, W - 27, H}},
        {0, true, {7, 0, W, 20}, {7, 0, W, 21}, {0, 20, W, H}, {0, 21, W, H}},
        {2, true, {0, 7, 20, H}, {0, 7, 21, H}, {20, 0, W, H}, {21, 0, W, H}},
    };
    auto sRect = [](const tagRECT& r) {
        return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
               std::to_string(r.bottom);
    };
    for (const Cas& c : tab) {
        SCOPED_TRACE(c.nPos * 10 + c.bCadreLigne);
        POnglet p = pNouveau(W, H, {L"Un", L"Deux"});
        p->pclGetStyleOnglet()->SetMarges(3, 5);
        if (c.bCadreLigne) p->pclGetStyleOnglet()->clGetCadreBas().SetStyle(CADRE_LIGNE);
        p->Regle(c.nPos, 0, 0, 0, 1, 7);
        p->UpdateGeometry(0, 0);
        ASSERT_EQ(p->nGetHauteurBoutonAPI(), 20);
        ASSERT_EQ(p->nGetNbLigneBouton(), 1);
        tagRECT r;
        p->vGetRectZoneBouton(&r, 0, 0, 0);
        EXPECT_EQ(sRect(r), sRect(c.rZone));
        p->vGetRectZoneBouton(&r, 1, 0, 0);
        EXPECT_EQ(sRect(r), sRect(c.rZoneMarge));
        p->GetRectCadreVolet(&r);
        EXPECT_EQ(sRect(r), sRect(c.rCadre));
        p->vGetRectCadreVolet(&r, CChampAVoletBase::GRCV_MARGE_VERTICALE);
        EXPECT_EQ(sRect(r), sRect(c.rCadreMarge));
    }
    // The zone is relative to the point given; a frame that would cross is
    // brought to an empty one unless option 4 asks otherwise.
    POnglet p = pNouveau(50, 10, {L"Un"});
    p->Regle(0, 0, 0, 0, 1, 0);
    p->UpdateGeometry(0, 0);
    tagRECT r;
    // The zone's extent is bounded by the control's height.
    p->vGetRectZoneBouton(&r, 0, 100, 50);
    EXPECT_EQ(sRect(r), "100,50,150,62");
    p->GetRectCadreVolet(&r);
    EXPECT_EQ(sRect(r), "0,10,50,10");
    p->vGetRectCadreVolet(&r, CChampAVoletBase::GRCV_SANS_LIMITE);
    EXPECT_EQ(sRect(r), "0,22,50,10");

    // Option 2 takes the pane frame's own border off, as the frame says.
    POnglet q = pNouveau(W, H, {L"Un"});
    q->pclGetStyleOnglet()->clGetCadreBas().SetStyle(CADRE_3D_RELIEF);
    q->pclGetStyleOnglet()->clGetCadreBas().SetEpaisseur(3);
    q->UpdateGeometry(0, 0);
    tagRECT rSans, rAttendu;
    q->GetRectCadreVolet(&rSans);
    q->pclGetStyleOnglet()->clGetCadreBas().GetReductionCadre(rSans, &rAttendu);
    ASSERT_NE(sRect(rSans), sRect(rAttendu));
    q->vGetRectCadreVolet(&r, CChampAVoletBase::GRCV_MOINS_BORDURE);
    EXPECT_EQ(sRect(r), sRect(rAttendu));
}

// A style button image named for the orientation makes image buttons: one
// line whatever the widths, unless the style draws in three-image mode.
// The name is taken per orientation and, in mode 1, from the mode's own.
TEST_F(DispositionOnglet, BoutonsImage) {
    POnglet p = pNouveau(100, 100, {L"Onglet un", L"Onglet deux", L"Onglet trois"});
    CStyleOnglet& clStyle = *p->pclGetStyleOnglet();
    clStyle.SetImageBouton(1, L"bas.png");
    clStyle.SetImageBouton(5, L"mode3.png");
    struct Cas {
        int nPos, nMode;
        bool b3Images;
        bool bImage;
        int nLignes;
    };
    const Cas tab[] = {
        {0, 0, false, false, 3},  // no name for the top
        {1, 0, false, true, 1},   // image buttons: one line
        {1, 0, true, true, 3},    // three-image mode lays out by the captions
        {1, 2, false, false, 1},  // mode 2: no buttons at all
        {2, 1, false, true, 1},   // mode 1, not on top: the mode's other image
    };
    for (const Cas& c : tab) {
        SCOPED_TRACE(c.nPos * 10 + c.nMode);
        clStyle.SetMode3Image(c.b3Images);
        p->Regle(c.nPos, c.nMode, 0, 0, 1, 0);
        p->vUpdateLargeurBouton();
        EXPECT_EQ(p->bDessinBoutonImage(), c.bImage);
        EXPECT_EQ(p->nGetNbLigneBouton(), c.nLignes);
    }
    EXPECT_EQ(p->_nvGetDimentionBouton(), 20);
    p->Regle(0, 2, 0, 0, 1, 0);
    EXPECT_EQ(p->_nvGetDimentionBouton(), 0);
}

// Mode 1 shows at most three buttons from the first visible one, the
// hidden and state-2 panes not counted.
TEST_F(DispositionOnglet, Mode1BoutonsVisibles) {
    POnglet p = pNouveau(300, 100, {L"A", L"B", L"C", L"D", L"E", L"F"});
    p->Regle(0, 1, 0, 0, 1, 0);
    p->SetPremierVisible(1);
    EXPECT_EQ(p->nGetMaxBoutonVisible(), 4);  // B, C, D
    p->pclGetVoletOnglet(2)->SetVisibleDirect(false);
    EXPECT_EQ(p->nGetMaxBoutonVisible(), 5);  // B, D, E
    EXPECT_EQ(p->_nGetNbBoutonVisibleAvant(4), 2);
    EXPECT_EQ(p->_nGetNbBoutonVisible(), 3);
    p->Regle(0, 0, 0, 0, 1, 0);
    EXPECT_EQ(p->nGetMaxBoutonVisible(), 6);
}

// A live control whose lines drop from two to one repaints the strips at
// both ends between the new and the old zone extent.
TEST_F(DispositionOnglet, ZoneQuiRetrecit) {
    POnglet p = pNouveau(100, 100, {L"Onglet un", L"Onglet deux"});
    p->Regle(0, 0, 0, 0, 1, 0);
    p->bVivantEssai = true;
    p->SetDimentionInt_NoWindowCall(100, 100);
    p->UpdateGeometry(0, 0);
    ASSERT_EQ(p->nGetNbLigneBouton(), 2);
    ASSERT_EQ(p->nZone(), 40);
    p->vRepeints.clear();
    p->SetDimentionInt_NoWindowCall(400, 100);
    p->UpdateGeometry(0, 0);
    EXPECT_EQ(p->nGetNbLigneBouton(), 1);
    EXPECT_EQ(p->nZone(), 20);
    const auto& v = p->vRepeints;
    EXPECT_NE(std::find(v.begin(), v.end(), "0,20,2,40"), v.end());
    EXPECT_NE(std::find(v.begin(), v.end(), "398,20,400,40"), v.end());
    EXPECT_NE(std::find(v.begin(), v.end(), "tout"), v.end());  // there were several lines
}

}  // namespace essai_dispositiononglet
