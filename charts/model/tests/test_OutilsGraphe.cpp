// Palettes, shades, angles, the LOGFONTW of a language font, and the
// graduation step rule against a python3 reference of the rule.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "base/abi/tests/AppelSlot.h"
#include "base/gdi/DescPolice.h"
#include "base/platform/WinGDI.h"
#include "base/testing/PeerTool.h"
#include "charts/model/GrapheTypes.h"
#include "charts/model/OutilsGraphe.h"
#include "charts/model/Palette.h"
#include "charts/testing/ServicesEssai.h"

TEST(Palette, CouleursParIndice) {
    CPaletteCouleurGrapheLegacy p12(0), p11(1), pAutre(7);
    EXPECT_EQ(p12.nGetTaille(), 12);
    EXPECT_EQ(p11.nGetTaille(), 11);
    EXPECT_EQ(pAutre.nGetTaille(), 12);
    struct {
        CPaletteCouleurGrapheLegacy* p;
        int nIndice;
        unsigned int nCouleur;
    } cas[] = {
        {&p12, 11, 0x808000}, {&p12, 0, 0xFF9999}, {&p12, 10, 0xFF0000},  {&p12, 23, 0x808000},
        {&p12, -1, 0x808000}, {&p12, -2, 0xFF0000}, {&p12, INT_MAX, 0x808000}, {&p12, INT_MIN, 0xFF0000},
        {&p11, 0, 0xF89DD7},  {&p11, 10, 0x40D4FF}, {&p11, 9, 0x71E388},
    };
    // INT_MAX + 1 = 2^31 = 12 * 178956970 + 8: entry 8; INT_MIN + 1 is -(2^31 - 1): entry 12 - 7 = 5.
    cas[6].nCouleur = CPaletteCouleurGrapheLegacy::ms_tabCouleurs12[8];
    cas[7].nCouleur = CPaletteCouleurGrapheLegacy::ms_tabCouleurs12[5];
    for (auto& c : cas) EXPECT_EQ(c.p->vcrGetCouleur(c.nIndice), c.nCouleur) << c.nIndice;
    // Counted: created at 1, the last release deletes.
    auto* pi = new CPaletteCouleurGrapheLegacy(1);
    EXPECT_EQ(pi->vAddRef(), 2);
    EXPECT_EQ(pi->vRelease(), 1);
    EXPECT_EQ(pi->vRelease(), 0);
}

TEST(OutilsGraphe, TeintesEtAngles) {
    const unsigned int teintes[][3] = {
        {0x00C08040, 0x00FFC080, 0x00804000},
        {0xFF000000, 0x00404040, 0x00000000},  // the high byte is cleared
        {0x00FFFFFF, 0x00FFFFFF, 0x00BFBFBF},
        {0x00BF4041, 0x00FF8081, 0x007F0001},
    };
    for (auto& t : teintes) {
        EXPECT_EQ(crPlusClair(t[0]), t[1]) << std::hex << t[0];
        EXPECT_EQ(crPlusFonce(t[0]), t[2]) << std::hex << t[0];
    }
    const double DEUX_PI = 6.28318530718;
    const std::pair<double, double> modulo[] = {
        {-0.5, 5.78318530718}, {0, 0}, {DEUX_PI, 0}, {7, 7 - DEUX_PI}, {-DEUX_PI * 3 - 1, DEUX_PI - 1}, {1e9, -1}, {1e300, -1}, {-1e300, -1}, {-DBL_MAX, -1},
    };
    for (auto& m : modulo) {
        double r = dModulo2PI(m.first);
        EXPECT_TRUE(r >= 0 && r < DEUX_PI) << m.first;
        if (m.second >= 0) EXPECT_NEAR(r, m.second, 1e-9) << m.first;
    }
    EXPECT_TRUE(std::isnan(dModulo2PI(std::nan(""))));
    EXPECT_EQ(dModulo2PI(INFINITY), INFINITY);
    struct {
        double dDebut, a, b;
        bool bAttendu;
    } entre[] = {{0, 1, 2, false}, {0, 6, 6.5, true}, {1, 0.5, 1.5, true}, {1, 2, 7, false}, {0, -0.1, 0.1, true}};
    for (auto& e : entre) EXPECT_EQ(bAngleEntre(e.dDebut, e.a, e.b), e.bAttendu) << e.a << " " << e.b;
}

TEST(OutilsGraphe, GetLogFont) {
    CDescPolice f;
    f.SetNom(L"Verdana");
    struct {
        int nTaille;
        uint32_t dwStyle;
        int nHauteur, nPoids, bItalique, bSouligne, bBarre;
    } cas[] = {
        {12, 0, 16, 400, 0, 0, 0},
        {-12, CDescPolice::POLICE_GRAS, 16, 700, 0, 0, 0},
        {10, CDescPolice::POLICE_ITALIQUE | CDescPolice::POLICE_SOULIGNE, 13, 400, 1, 1, 0},  // 13.33
        {11, CDescPolice::POLICE_BARRE, 15, 400, 0, 0, 1},                                   // 14.67
        {9, CDescPolice::POLICE_DEFAUT, 12, 400, 0, 0, 0},
        {INT_MIN, 0, INT_MAX, 400, 0, 0, 0},
    };
    for (auto& c : cas) {
        f.m_nTaille = c.nTaille;
        f.m_dwStyle = c.dwStyle;
        tagLOGFONTW lf;
        std::memset(&lf, 0x5A, sizeof(lf));
        GetLogFont(&f, &lf);
        EXPECT_EQ(lf.lfHeight, c.nHauteur) << c.nTaille;
        EXPECT_EQ(lf.lfWeight, c.nPoids);
        EXPECT_EQ(lf.lfItalic, c.bItalique);
        EXPECT_EQ(lf.lfUnderline, c.bSouligne);
        EXPECT_EQ(lf.lfStrikeOut, c.bBarre);
        EXPECT_EQ(lf.lfWidth, 0);
        EXPECT_EQ(lf.lfCharSet, 0);
        EXPECT_STREQ(lf.lfFaceName, L"Verdana");
    }
    // A 31-character name fills the record; a null font leaves it zeroed.
    f.SetNom(L"ABCDEFGHIJKLMNOPQRSTUVWXYZ01234567");
    tagLOGFONTW lf;
    GetLogFont(&f, &lf);
    EXPECT_EQ(std::wstring(lf.lfFaceName), L"ABCDEFGHIJKLMNOPQRSTUVWXYZ01234");
    GetLogFont(nullptr, &lf);
    EXPECT_EQ(lf.lfFaceName[0], 0);
    EXPECT_EQ(lf.lfHeight, 0);
    GetLogFont(&f, nullptr);
}

// The step rule, written in python3 from its statement, over a table of
// (range, minimum pixels, length, whole steps, tenfold) cases.
TEST(CalculPas, RegleUnDeuxCinqContrePython) {
    struct STCas {
        double dPlage;
        int nMin, nLongueur, bEntier, bDix;
    };
    std::vector<STCas> cas = {
        {0, 25, 400, 0, 0},      {100, 25, 400, 0, 0},    {100, 25, 50, 0, 0},   {1, 25, 500, 0, 0},
        {1, 25, 500, 1, 0},      {7.3, 30, 351, 0, 1},    {1e6, 25, 300, 0, 1},  {1e-4, 25, 800, 0, 0},
        {12.5, 25, 100, 0, 1},   {12.5, 25, 100, 0, 0},   {3, 40, 120, 1, 1},    {250, 25, 1000, 0, 1},
        {-50, 25, 400, 0, 0},    {0.37, 18, 333, 0, 1},   {50, 25, 200, 0, 1},   {50, 25, 200, 0, 0},
        {999, 7, 1920, 1, 1},    {2.5, 100, 25, 0, 0},    {1e300, 25, 400, 0, 0}, {40, 25, 1, 0, 1},
        // A spacing that falls exactly on 5 times a power of ten: 5p does
        // not pass it, so the tenfold step is taken when allowed.
        {100, 25, 500, 0, 1},    {100, 25, 500, 0, 0},    {1000, 50, 1000, 0, 1}, {2, 25, 10, 1, 1},
    };
    // More cases spread over the decades.
    for (int e = -6; e <= 8; e += 2)
        for (int m : {1, 3, 7}) cas.push_back({m * std::pow(10.0, e), 25, 173 * m, e & 2 ? 1 : 0, m == 3});
    std::ostringstream entree;
    entree.precision(17);
    for (auto& c : cas) entree << c.dPlage << ' ' << c.nMin << ' ' << c.nLongueur << ' ' << c.bEntier << ' ' << c.bDix << '\n';
    std::string sSortie;
    ASSERT_TRUE(bPeerPythonEntree(
        "import sys, math\n"
        "def pas2(echelle, mini, entier, dix):\n"
        "    p = 10.0 ** math.ceil(math.log10(mini / (5 * echelle)))\n"
        "    if echelle * p > mini: r = p\n"
        "    elif echelle * 2 * p > mini: r = 2 * p\n"
        "    elif dix and not echelle * 5 * p > mini: r = 10 * p\n"
        "    else: r = 5 * p\n"
        "    return math.ceil(r) if entier else r\n"
        "def pas(plage, mini, longueur, entier, dix):\n"
        "    if plage == 0: return 1.0\n"
        "    return pas2(abs(longueur / plage), mini, entier, dix)\n"
        "for l in sys.stdin.read().split('\\n')[:-1]:\n"
        "    a = l.split()\n"
        "    print(repr(float(pas(float(a[0]), int(a[1]), int(a[2]), int(a[3]), int(a[4])))))\n",
        entree.str(), sSortie));
    std::istringstream sortie(sSortie);
    for (auto& c : cas) {
        double dPython = 0;
        ASSERT_TRUE(sortie >> dPython);
        double d = CGraphe2DAvecAxe::s_dCalcPas(c.dPlage, c.nMin, c.nLongueur, c.bEntier, c.bDix, nullptr);
        EXPECT_DOUBLE_EQ(d, dPython) << "range " << c.dPlage << " min " << c.nMin << " length " << c.nLongueur;
    }
}

TEST(CalculPas, CasDuTexte) {
    // Scale 2 pixels per unit, 25 pixels: p = 10, 20 not above 25, 40 is: 20.
    EXPECT_EQ(CGraphe2DAvecAxe::s_dCalcPas2(2, 25, 0, 0, nullptr), 20);
    EXPECT_EQ(CGraphe2DAvecAxe::s_dCalcPas(0, 25, 400, 0, 0, nullptr), 1);
    // A whole-number mask forces whole steps: 0.2 becomes 1; a mask with
    // decimals (the mask's decimal mark is the comma) keeps 0.2; an empty
    // mask is no mask.
    EXPECT_NEAR(CGraphe2DAvecAxe::s_dCalcPas2(200, 25, 0, 0, nullptr), 0.2, 1e-15);
    EXPECT_EQ(CGraphe2DAvecAxe::s_dCalcPas2(200, 25, 0, 0, L"999 999"), 1);
    EXPECT_NEAR(CGraphe2DAvecAxe::s_dCalcPas2(200, 25, 0, 0, L"999,99"), 0.2, 1e-15);
    EXPECT_NEAR(CGraphe2DAvecAxe::s_dCalcPas2(200, 25, 0, 0, L""), 0.2, 1e-15);
    // Nothing to compute from: a zero or non-finite scale or spacing gives 1.
    const double rien[][2] = {{0, 25}, {NAN, 25}, {INFINITY, 25}, {2, 0}, {2, -5}, {2, NAN}};
    for (auto& r : rien) EXPECT_EQ(CGraphe2DAvecAxe::s_dCalcPas2(r[0], r[1], 0, 1, nullptr), 1) << r[0] << " " << r[1];
    EXPECT_EQ(CGraphe2DAvecAxe::s_dCalcPas(10, 25, 0, 0, 0, nullptr), 1);
    EXPECT_EQ(CGraphe2DAvecAxe::s_dCalcPas(DBL_MAX, 25, 1, 0, 1, nullptr), DBL_MAX);
    EXPECT_EQ(CGraphe2DAvecAxe::s_dCalcPas2(1e-310, 25, 0, 0, nullptr), DBL_MAX);
}

// A custom palette may come from the chart control: the module calls its
// operations by slot.
TEST(Palette, OperationsAuxSlots) {
    using kvabitest::AppelSlot;
    auto* pi = new CPaletteCouleurGrapheLegacy(0);
    void* p = static_cast<IPaletteCouleurGraphe*>(pi);
    EXPECT_EQ(AppelSlot<int>(p, 0), 2);                   // vAddRef
    EXPECT_EQ(AppelSlot<int>(p, 1), 1);                   // vRelease
    EXPECT_EQ(AppelSlot<int>(p, 4), 1);                   // vnGetVersion
    EXPECT_EQ(AppelSlot<unsigned int>(p, 5, 11), 0x808000u);  // vcrGetCouleur
    pi->vRelease();
}
