// The portion texts of the multi-level pie: orientation and half-turn
// tables, overflow and colour rules, the collision refusal of horizontal
// blocks, the line breaking of radial labels and the font shrinking (with
// its bound), the centre block of a zoomed chart, horizontal blocks only
// with one displayed level. Measures come from the painter stand-in.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "base/abi/IImagePNT.h"
#include "base/abi/IPeintre.h"
#include "base/values/Any.h"
#include "charts/entree/ErreurModule6.h"
#include "charts/model/Graphe.h"
#include "charts/model/GrapheTypes.h"
#include "charts/pie/SecteurMultiniveau.h"
#include "charts/testing/ServicesEssai.h"
#include "host/charts/PeintreEssai.h"
#include "host/charts/SupportDessinEssai.h"

namespace kvsmn_essai_texte {

using kvgrfessai::CApiPeintre;
using P = CPortionSecteurMultiniveau;
using S = CSecteurMultiniveau;

size_t nCompte(const std::vector<std::string>& v, const std::string& sDebut) {
    size_t n = 0;
    for (const auto& s : v) n += s.rfind(sDebut, 0) == 0;
    return n;
}

// A chart of kind 36 drawing on a recording painter of 320 x 240 (no
// drawing support: the rectangle of the parameters).
class TexteMultiniveau : public ::testing::Test {
protected:
    void SetUp() override {
        CApiPeintre& api = CApiPeintre::Instance();
        ASSERT_TRUE(api.bPret()) << dlerror();
        api.pfnSetRendu(1);
        m_piPeintre = api.pfnMainPnt()->piCreePeintreHorsEcran(320, 240, 0, 0);
        ASSERT_NE(m_piPeintre, nullptr);
        Cree({{L"A\t1", 2}, {L"A\t2", 2}, {L"B", 4}});
    }
    void TearDown() override {
        m_p.reset();
        if (m_piPeintre) m_piPeintre->Release();
        CApiPeintre::Instance().pfnSetRendu(-1);
    }
    void Cree(const std::vector<std::pair<const wchar_t*, double>>& v) {
        m_p.reset(static_cast<S*>(Graphe::s_pclNewGraphe(36)));
        m_p->SetNom(L"T");
        m_p->SetMainPnt(CApiPeintre::Instance().pfnMainPnt());
        m_p->SetDestinationPeintre(m_piPeintre);
        for (const auto& [psz, d] : v) m_p->SetValeurPourLibelleCategorie(psz, 1, d);
        m_p->clGetParamDemande().stRectDestination = tagRECT{0, 0, 320, 240};
        m_p->clGetParamDemande().anComplements[2] = 1;
    }
    std::vector<std::string> Dessine() {
        m_p->CopieParamPourDessin();
        const size_t n = Journal().size();
        m_p->Draw();
        std::vector<std::string> v = Journal();
        v.erase(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(std::min(n, v.size())));
        return v;
    }
    std::vector<std::string> Journal() { return kvgrfessai::vLignes(CApiPeintre::Instance().pfnJournal(m_piPeintre)); }
    IPolice* Police(int nHauteur) {
        tagLOGFONTW lf = m_p->clGetParamDessin().astPolices[GRF_POLICE_LIBELLES].stLogFont;
        lf.lfHeight = nHauteur;
        return m_p->piCreePoliceGraphe(&lf, 1.0);
    }
    tagSIZE Taille(IPolice* pi, const wchar_t* psz) {
        tagSIZE sz{0, 0};
        Graphe::GetTextSize(m_piPeintre, pi, psz, &sz);
        return sz;
    }
    IPeintre* m_piPeintre = nullptr;
    std::unique_ptr<S> m_p;
};

// The orientation of a drawing: horizontal with one displayed level
// whatever the setting; otherwise automatic for setting 0, radial for any
// other. The half turn: tangential blocks whose middle lies between 3 and
// 9 o'clock through 6 o'clock, radial blocks in the left half, never a
// horizontal block (nor an automatic one before its choice).
TEST_F(TexteMultiniveau, OrientationAndHalfTurnTables) {
    struct {
        int nMax, eReglage;
        S::EOrientationTextePortion e;
    } orientations[] = {{1, 0, S::SMN_TEXTE_HORIZONTAL}, {1, 3, S::SMN_TEXTE_HORIZONTAL},
                        {0, 0, S::SMN_TEXTE_AUTOMATIQUE}, {2, 0, S::SMN_TEXTE_AUTOMATIQUE},
                        {0, 1, S::SMN_TEXTE_RADIAL},      {0, 2, S::SMN_TEXTE_RADIAL}};
    for (const auto& c : orientations) {
        m_p->clGetParamDessin().nSunburstNiveauMax = c.nMax;
        m_p->clGetParamDessin().eSunburstOrientationTexte = c.eReglage;
        EXPECT_EQ(m_p->__eCalculeOrientationTexteDefaut(), c.e) << c.nMax << " " << c.eReglage;
    }
    struct {
        S::EOrientationTextePortion e;
        double dDebut, dBalayage;
        int nInversion;
    } inversions[] = {
        {S::SMN_TEXTE_TANGENTIEL, -90, 60, 0},  {S::SMN_TEXTE_TANGENTIEL, 0, 60, 1},
        {S::SMN_TEXTE_TANGENTIEL, 150, 20, 1},  {S::SMN_TEXTE_TANGENTIEL, 200, 20, 0},
        {S::SMN_TEXTE_TANGENTIEL, -30, 20, 0},  {S::SMN_TEXTE_TANGENTIEL, 350, 40, 1},
        {S::SMN_TEXTE_RADIAL, 80, 40, 1},       {S::SMN_TEXTE_RADIAL, 200, 40, 1},
        {S::SMN_TEXTE_RADIAL, 260, 30, 0},      {S::SMN_TEXTE_RADIAL, -60, 40, 0},
        {S::SMN_TEXTE_HORIZONTAL, 150, 20, 0},  {S::SMN_TEXTE_AUTOMATIQUE, 150, 20, 0},
    };
    P p;
    for (const auto& c : inversions) {
        p.dDebut = c.dDebut;
        p.dBalayage = c.dBalayage;
        EXPECT_EQ(m_p->__eCalculeInversionTexte(&p, c.e), c.nInversion) << c.e << " " << c.dDebut;
    }
    EXPECT_FALSE(S::__s_bRotationTexte(S::SMN_TEXTE_HORIZONTAL));
    EXPECT_TRUE(S::__s_bRotationTexte(S::SMN_TEXTE_AUTOMATIQUE));
}

// Overflow (room width along the ring, height across it) and the text
// colour: the label colour for horizontal blocks; for turned ones the best
// foreground against the portion, the label colour preferred when it
// contrasts.
TEST_F(TexteMultiniveau, OverflowAndColourRules) {
    struct {
        S::EOrientationTextePortion e;
        tagSIZE t, r;
        bool bDeborde;
    } cas[] = {
        {S::SMN_TEXTE_TANGENTIEL, {30, 10}, {30, 10}, false}, {S::SMN_TEXTE_TANGENTIEL, {31, 10}, {30, 10}, true},
        {S::SMN_TEXTE_TANGENTIEL, {30, 11}, {30, 10}, true},  {S::SMN_TEXTE_RADIAL, {16, 26}, {30, 20}, false},
        {S::SMN_TEXTE_RADIAL, {17, 26}, {30, 20}, true},      {S::SMN_TEXTE_RADIAL, {16, 27}, {30, 20}, true},
        {S::SMN_TEXTE_HORIZONTAL, {999, 999}, {1, 1}, false},
    };
    for (const auto& c : cas) EXPECT_EQ(S::__bDepassePortion(c.e, c.t, c.r), c.bDeborde) << c.t.cx << "x" << c.t.cy;
    const uint32_t FONCE = 0x400000, CLAIR = 0xE0F0F0, UNSET = 0xFBADC0DE;
    struct {
        S::EOrientationTextePortion e;
        uint32_t crLabel, crPortion, crAttendu;
    } couleurs[] = {
        {S::SMN_TEXTE_HORIZONTAL, FONCE, FONCE, FONCE}, {S::SMN_TEXTE_RADIAL, FONCE, FONCE, 0xFFFFFF},
        {S::SMN_TEXTE_RADIAL, UNSET, FONCE, 0xFFFFFF},  {S::SMN_TEXTE_TANGENTIEL, CLAIR, CLAIR, 0},
        {S::SMN_TEXTE_TANGENTIEL, CLAIR, FONCE, CLAIR}, {S::SMN_TEXTE_RADIAL, FONCE, CLAIR, FONCE},
    };
    for (const auto& c : couleurs)
        EXPECT_EQ(S::__crCalculeCouleurTexte(c.e, c.crLabel, c.crPortion), c.crAttendu) << std::hex << c.crPortion;
}

// Horizontal blocks whose rectangles intersect: the later one is refused;
// with the option that draws labels even when they overlap, both are drawn
// and none recorded. Turned blocks are never refused here.
TEST_F(TexteMultiniveau, CollisionOfHorizontalBlocks) {
    Dessine();
    P p;
    p.dDebut = 0;
    p.dBalayage = 200;  // wider than a half turn: no neighbour rule
    const size_t n0 = m_p->aclGetRectanglesTexte().size();
    EXPECT_TRUE(m_p->__bAutoriseDessinTexte(&p, CPoint2D(100, 100), tagSIZE{20, 10}, S::SMN_TEXTE_HORIZONTAL));
    EXPECT_FALSE(m_p->__bAutoriseDessinTexte(&p, CPoint2D(110, 104), tagSIZE{20, 10}, S::SMN_TEXTE_HORIZONTAL));
    EXPECT_TRUE(m_p->__bAutoriseDessinTexte(&p, CPoint2D(150, 100), tagSIZE{20, 10}, S::SMN_TEXTE_HORIZONTAL));
    EXPECT_TRUE(m_p->__bAutoriseDessinTexte(&p, CPoint2D(110, 104), tagSIZE{20, 10}, S::SMN_TEXTE_RADIAL));
    EXPECT_EQ(m_p->aclGetRectanglesTexte().size(), n0 + 2);
    m_p->clGetParamDessin().stDivers.n212 = 1;
    EXPECT_TRUE(m_p->__bAutoriseDessinTexte(&p, CPoint2D(110, 104), tagSIZE{20, 10}, S::SMN_TEXTE_HORIZONTAL));
    EXPECT_TRUE(m_p->__bAutoriseDessinTexte(&p, CPoint2D(110, 104), tagSIZE{20, 10}, S::SMN_TEXTE_HORIZONTAL));
    EXPECT_EQ(m_p->aclGetRectanglesTexte().size(), n0 + 2);
    // The crossing of a ray with a horizontal line: none for a horizontal ray.
    int x = 0;
    EXPECT_FALSE(S::__bCalculePositionXSurRayon(CPoint2D(160, 120), 0, -30, x));
    EXPECT_TRUE(S::__bCalculePositionXSurRayon(CPoint2D(160, 120), -45, -30, x));
    EXPECT_EQ(x, 190);
}

// A radial label "North-East region" that does not fit is tried as three
// lines (the space becomes a break, the hyphen stays at the end of its
// line); when that fits it is kept with the given fonts. When only the
// one-line label fits after shrinking, the one-line label and the smaller
// private fonts are used.
TEST_F(TexteMultiniveau, BreakingAndShrinkingRadialLabels) {
    Dessine();
    IPolice* piL = Police(11);
    IPolice* piV = Police(11);
    ASSERT_TRUE(piL && piV);
    P p;
    const wchar_t* pszUne = L"North-East region";
    const tagSIZE s1 = Taille(piL, pszUne);
    const tagSIZE s3 = Taille(piL, L"North-\r\nEast\r\nregion");
    const int w3 = s3.cx;
    ASSERT_LT(w3, s1.cx);
    ASSERT_GT(s3.cy, s1.cy);
    // Room across the ring just above the three lines' width, along it just
    // above their height.
    tagSIZE st = s1;
    CTString sLabel(pszUne);
    IPolice *piLU = nullptr, *piVU = nullptr;
    EXPECT_TRUE(m_p->__bAjusteTailleTexte(&p, piL, piV, S::SMN_TEXTE_RADIAL, tagSIZE{s3.cy + 4, w3 + 4}, st,
                                          sLabel, piLU, piVU));
    EXPECT_EQ(std::wstring(sLabel.pszGet()), L"North-\r\nEast\r\nregion");
    EXPECT_EQ(piLU, piL);
    EXPECT_EQ(piVU, piV);
    EXPECT_EQ(st.cx, w3);

    // Too short along the ring for three lines; after one shrink the
    // one-line label fits across.
    st = s1;
    sLabel.Set(pszUne);
    const int nTravers = static_cast<int>(s1.cx * 0.9) + 3;
    EXPECT_TRUE(m_p->__bAjusteTailleTexte(&p, piL, piV, S::SMN_TEXTE_RADIAL, tagSIZE{s1.cy + 4, nTravers}, st,
                                          sLabel, piLU, piVU));
    EXPECT_EQ(std::wstring(sLabel.pszGet()), pszUne);
    ASSERT_NE(piLU, piL);
    tagLOGFONTW lf{};
    piLU->GetLogFontIPolice(&lf);
    EXPECT_LT(lf.lfHeight, 11);
    EXPECT_LT(st.cx, nTravers - 3);
    piLU->Release();
    piVU->Release();

    // No room at all: shrinking stops before 0.9 x the height falls below 5
    // (11, 9, 8, 7, 6, 5: five steps), refused, the given fonts handed back.
    st = s1;
    sLabel.Set(L"x");
    const size_t n = Journal().size();
    EXPECT_FALSE(m_p->__bAjusteTailleTexte(&p, piL, piV, S::SMN_TEXTE_TANGENTIEL, tagSIZE{1, 1}, st, sLabel, piLU,
                                           piVU));
    EXPECT_EQ(piLU, piL);
    EXPECT_EQ(piVU, piV);
    const auto v = Journal();
    EXPECT_EQ(nCompte(std::vector<std::string>(v.begin() + static_cast<std::ptrdiff_t>(n), v.end()), "MesureTexte"),
              5u);
    piL->Release();
    piV->Release();
}

// A font far too tall for any room: the shrinking loop ends after its
// bounded number of steps (0.9 to the 100th of ten million is still 266),
// refused.
TEST_F(TexteMultiniveau, ShrinkingLoopIsBounded) {
    Dessine();
    IPolice* piL = Police(10000000);
    IPolice* piV = Police(10);
    ASSERT_TRUE(piL && piV);
    P p;
    tagSIZE st{100, 100};
    CTString sLabel(L"x");
    IPolice *piLU = nullptr, *piVU = nullptr;
    const size_t n = Journal().size();
    EXPECT_FALSE(m_p->__bAjusteTailleTexte(&p, piL, piV, S::SMN_TEXTE_TANGENTIEL, tagSIZE{1, 1}, st, sLabel, piLU,
                                           piVU));
    const auto v = Journal();
    EXPECT_EQ(nCompte(std::vector<std::string>(v.begin() + static_cast<std::ptrdiff_t>(n), v.end()), "MesureTexte"),
              static_cast<size_t>(S::NB_MAX_REDUCTIONS_POLICE));
    piL->Release();
    piV->Release();
}

// A line of a horizontal block near 9 o'clock that would start outside the
// outer edge moves just inside it when it fits between the edges.
TEST_F(TexteMultiniveau, HorizontalLineNearNineOClock) {
    Dessine();
    const int cx = m_p->clGetCentre().x;
    const int m = 2;  // the label margin of the drawing metrics
    struct {
        int x, w;
        double mid;
        S::EOrientationTextePortion e;
        int nAttendu;
    } cas[] = {
        {cx - 120, 30, 3.141592653589793, S::SMN_TEXTE_HORIZONTAL, cx - 100 + m},
        {cx - 120, 60, 3.141592653589793, S::SMN_TEXTE_HORIZONTAL, cx - 120},
        {cx - 120, 30, 3.141592653589793 + 0.2, S::SMN_TEXTE_HORIZONTAL, cx - 120},
        {cx - 90, 30, 3.141592653589793, S::SMN_TEXTE_HORIZONTAL, cx - 90},
        {cx - 120, 30, 3.141592653589793, S::SMN_TEXTE_RADIAL, cx - 120},
    };
    for (const auto& c : cas)
        EXPECT_EQ(m_p->__nAjusteXDessinTexte(c.x, 100, 50, c.mid, c.e, tagSIZE{c.w, 10}), c.nAttendu) << c.x << " " << c.w;
}

// Texts are only for portions of a value with something to show; with one
// displayed level every block is horizontal (drawn straight on the chart);
// zoomed into A, A's block is drawn once, horizontal, at the centre.
TEST_F(TexteMultiniveau, WhichTextsAreDrawn) {
    Cree({{L"A\t1", 2}, {L"A\t2", 2}, {L"B", 4}, {L"Z", 0}});
    m_p->clGetParamDemande().nSunburstNiveauMax = 1;
    auto v = Dessine();
    EXPECT_EQ(nCompte(v, "MultiplieTransformation"), 0u);
    EXPECT_EQ(nCompte(v, "DessineTexte"), 2u);  // A and B
    for (const auto& s : v) EXPECT_EQ(s.find("\"Z\""), std::string::npos) << s;

    m_p->clGetParamDemande().nSunburstNiveauMax = 0;
    m_p->clGetParamDemande().sRacineSunburst.Set(L"A");
    v = Dessine();
    const CPoint2D c = m_p->clGetCentre();
    size_t nA = 0;
    for (const auto& s : v)
        if (s.rfind("DessineTexte", 0) == 0 && s.find("\"A\"") != std::string::npos) {
            ++nA;
            int x = 0, y = 0, w = 0, h = 0;
            const size_t i = s.rfind("\" ");
            ASSERT_EQ(std::sscanf(s.c_str() + i + 2, "%d,%d,%d,%d", &x, &y, &w, &h), 4) << s;
            EXPECT_EQ(x + w / 2, c.x) << s;
            EXPECT_NEAR(y + h / 2.0, c.y, 1) << s;
        }
    EXPECT_EQ(nA, 1u);
    // Nothing to show: no text at all.
    m_p->clGetParamDemande().anComplements[2] = 0;
    v = Dessine();
    EXPECT_EQ(nCompte(v, "DessineTexte") + nCompte(v, "DessineImage"), 0u);
}

// The font factor: texts grow with the chart against its reference size,
// never shrink below their designed size, and keep it with one displayed
// level or without a reference size.
TEST_F(TexteMultiniveau, FontFactor) {
    STGrapheInfoDivers& d = m_p->clGetParamDessin().stDivers;
    m_p->clGetParamDessin().stRectDestination = tagRECT{0, 0, 320, 240};
    struct {
        int nL, nH, nMax;
        double dFacteur;
    } cas[] = {{160, 120, 0, 2}, {160, 60, 0, 2}, {100, 120, 2, 2}, {640, 480, 0, 1}, {0, 120, 0, 1}, {160, 120, 1, 1}};
    for (const auto& c : cas) {
        d.nLargeurRef = c.nL;
        d.nHauteurRef = c.nH;
        m_p->clGetParamDessin().nSunburstNiveauMax = c.nMax;
        EXPECT_DOUBLE_EQ(m_p->__dCalculeFacteurMultiplicatifPolice(), c.dFacteur) << c.nL << "x" << c.nH;
    }
    // Drawn: the label font at twice its height.
    m_p->clGetParamDemande().stDivers.nLargeurRef = 160;
    m_p->clGetParamDemande().stDivers.nHauteurRef = 120;
    const int h = m_p->clGetParamDemande().astPolices[GRF_POLICE_LIBELLES].stLogFont.lfHeight;
    const auto v = Dessine();
    const std::string sPolice = "F:\"Arial\"," + std::to_string(std::abs(2 * h)) + ",";
    EXPECT_TRUE(std::any_of(v.begin(), v.end(), [&](const std::string& l) { return l.find(sPolice) != std::string::npos; }))
        << sPolice;
}

// Colours by path: the chart's own category colour when the label is a
// category, else the portion's colour of the last drawing; the legend items;
// the per-point queries refused.
TEST_F(TexteMultiniveau, ColourByPath) {
    Dessine();
    uint32_t cr = 0;
    EXPECT_TRUE(m_p->vbGetCouleurPourLibelleCategorie(L"a", 1, &cr));
    EXPECT_EQ(cr, m_p->pclGetArbre()->pclFindPortion(L"A")->crCouleur);
    EXPECT_TRUE(m_p->vbGetCouleurPourLibelleCategorie(L"B", 1, &cr));
    EXPECT_EQ(cr, m_p->crGetCouleurPoint(1, m_p->clGetData().nGetIndiceCategorie(L"B"), false));
    EXPECT_FALSE(m_p->vbGetCouleurPourLibelleCategorie(L"Q", 1, &cr));
    EXPECT_EQ(cr, 0xFBADC0DEu);
    // The legend items are the categories.
    EXPECT_EQ(m_p->_vnGetNbItemLegende(), 3);
    EXPECT_EQ(std::wstring(m_p->_vpzGetItemLegende(3)), L"B");
    EXPECT_EQ(std::wstring(m_p->_vpzGetItemLegende(99)), L"");
    // Per-point queries are refused with 60029.
    for (const int eInfo : {0, 1}) {
        CAny cl;
        _CXErrorModule6 err;
        EXPECT_FALSE(m_p->bGetInfoPointSerie(eInfo, 1, 1, 2, &cl, &err));
        EXPECT_EQ(err.nGetUserErrorCode(), 60029u);
    }
}

// A horizontal block more than twice as wide as its narrow portion (10
// degrees at 12 o'clock) may spill over its neighbours but not past their
// far rays, taken on the block's top line (55 pixels above the centre: the
// previous neighbour's start ray at -130 degrees crosses it 46 pixels left
// of the centre, the next one's end ray at -50 degrees 46 pixels right).
TEST_F(TexteMultiniveau, NeighbourRuleOfNarrowPortions) {
    Dessine();
    const CPoint2D c = m_p->clGetCentre();
    CPortionSecteurMultiniveau parent;
    auto* prec = new P;
    auto* p = new P;
    auto* suiv = new P;
    prec->sNom.Set(L"a"), p->sNom.Set(L"b"), suiv->sNom.Set(L"c");
    parent.AddFils(prec), parent.AddFils(p), parent.AddFils(suiv);
    prec->dDebut = -130, prec->dBalayage = 35;
    p->dDebut = -95, p->dBalayage = 10;
    suiv->dDebut = -85, suiv->dBalayage = 35;
    int x = 0;
    ASSERT_TRUE(S::__bCalculePositionXSurRayon(c, -130, -55, x));
    ASSERT_EQ(x, c.x - 46);
    struct {
        int dx, W;
        bool bAccepte;
    } cas[] = {{0, 40, true}, {0, 100, false}, {30, 40, false}, {20, 40, true}, {-30, 40, false}};
    for (const auto& k : cas) {
        m_p->clGetParamDessin().stDivers.n212 = 0;
        const size_t n = m_p->aclGetRectanglesTexte().size();
        EXPECT_EQ(m_p->__bAutoriseDessinTexte(p, CPoint2D(c.x + k.dx, c.y - 50), tagSIZE{k.W, 10},
                                              S::SMN_TEXTE_HORIZONTAL),
                  k.bAccepte)
            << k.dx << " " << k.W;
        // Accepted blocks are recorded: clear them for the next case.
        EXPECT_EQ(m_p->aclGetRectanglesTexte().size(), n + (k.bAccepte ? 1 : 0));
        Dessine();
    }
}

}  // namespace kvsmn_essai_texte
