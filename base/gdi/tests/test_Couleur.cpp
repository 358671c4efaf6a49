// Colours: named values, theme resolution through the palette, shades,
// contrast, HTML text, and the HSL / HSV conversions against python's colorsys.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

#include "base/errors/XError.h"
#include "base/gdi/Couleur.h"
#include "base/serial/KVBuffer.h"
#include "base/strings/Tstring.h"
#include "base/testing/PeerTool.h"

namespace {

// Each role answers a value of its own, so a lookup shows which role it used.
class CPaletteTemoin final : public IPaletteProvider {
public:
    // Multiplying 0x010203 by role + 1 gives a separate RGB per role: role 0 gives 0x010203, role
    // 1 gives 0x020406. The 0xAB on top is noise that the colour conversion has to strip.
    unsigned int vcrGetRGB(EPaletteRole eRole) const override { return 0xAB000000u | (0x010203u * (eRole + 1)); }
    // The same value without the high byte, which is what a resolved theme colour must equal.
    static unsigned int s_nPour(EPaletteRole eRole) { return 0x010203u * (eRole + 1); }
};

// Installs a palette for one test and puts the default back.
class CPaletteInstallee {
public:
    // The provider is process-wide state and is passed as a plain pointer. Declare the palette
    // before this object, so that the destructor resets the provider while the palette still
    // exists, also when an ASSERT leaves the test early.
    explicit CPaletteInstallee(const IPaletteProvider* pi) { CCouleur::s_SetPaletteProvider(pi); }
    ~CPaletteInstallee() { CCouleur::s_SetPaletteProvider(nullptr); }
};

}  // namespace

TEST(Couleur, NamedColoursAndThemeRoles) {
    struct {
        // A reference, so the row reads the library's own named constant and not a copy of it.
        const CCouleur& cl;
        unsigned int nValeur;
        int nRole;  // -1: not a theme colour
    } const kCas[] = {
        {CCouleur::Noir, 0x000000, -1},
        {CCouleur::Rouge, 0x0000FF, -1},
        {CCouleur::Vert, 0x00FF00, -1},
        {CCouleur::Bleu, 0xFF0000, -1},
        {CCouleur::Magenta, 0xFF00FF, -1},
        {CCouleur::Jaune, 0x00FFFF, -1},
        {CCouleur::Cyan, 0xFFFF00, -1},
        {CCouleur::RougeFonce, 0x000080, -1},
        {CCouleur::VertFonce, 0x008000, -1},
        {CCouleur::BleuFonce, 0x800000, -1},
        {CCouleur::MagentaFonce, 0x800080, -1},
        {CCouleur::JauneFonce, 0x008080, -1},
        {CCouleur::CyanFonce, 0x808000, -1},
        {CCouleur::Blanc, 0xFFFFFF, -1},
        {CCouleur::Gris, 0xC0C0C0, -1},
        {CCouleur::GrisFonce, 0x808080, -1},
        {CCouleur::JauneBulle, 0xE8FFFF, -1},
        {CCouleur::OrangeFonce, 0x0080FF, -1},
        {CCouleur::Sys3DClair, 0xF1000000, PALETTE_MIDLIGHT},
        {CCouleur::Sys3DTresClair, 0xF1800000, PALETTE_LIGHT},
        {CCouleur::Sys3DBouton, 0xF2000000, PALETTE_BUTTON},
        {CCouleur::Sys3DFonce, 0xF3000000, PALETTE_DARK},
        {CCouleur::Sys3DTresFonce, 0xF3800000, PALETTE_SHADOW},
        {CCouleur::SysTexte, 0xF4000000, PALETTE_WINDOWTEXT},
        {CCouleur::SysFondFenetre, 0xF4800000, PALETTE_BASE},
        {CCouleur::SysSelected, 0xF5000000, PALETTE_HIGHLIGHT},
        {CCouleur::SysSelectedText, 0xF5800000, PALETTE_HIGHLIGHTEDTEXT},
        {CCouleur::SysTexteFenetre, 0xF6000000, PALETTE_WINDOWTEXT},
        {CCouleur::SysScrollBar, 0xF6800000, PALETTE_MID},
        {CCouleur::SysMenuText, 0xF7000000, PALETTE_TEXT},
        {CCouleur::SysMenuFond, 0xF7000001, PALETTE_WINDOW},
        {CCouleur::SysFondMDI, 0xF7800000, PALETTE_WINDOW},
        {CCouleur::SysFondBulle, 0xF7900001, PALETTE_TOOLTIPBASE},
        {CCouleur::SysTexteBulle, 0xF7900002, PALETTE_TOOLTIPTEXT},
        {CCouleur::Transparent, 0xFF000000, -1},
        {CCouleur::Automatique, 0xFF000001, -1},
    };
    // Keeps the table at 36 rows; adding or dropping a named colour here means changing this count
    // as well.
    static_assert(sizeof(kCas) / sizeof(kCas[0]) == 36);
    CPaletteTemoin palette;
    CPaletteInstallee installee(&palette);
    for (const auto& c : kCas) {
        SCOPED_TRACE(testing::Message() << std::hex << c.nValeur);
        EXPECT_EQ(c.cl.nGetValeur(), c.nValeur);
        // The implicit conversion does the palette lookup, whereas nGetValeur() above returns the
        // stored tag untouched.
        const unsigned int nRGB = c.cl;
        // Three kinds of row pass here: theme tags, plain RGB, and the two 0xFF...... values. The
        // last kind matches neither branch, and its conversion is checked in the next test.
        if (c.nRole >= 0) {
            // Resolved through its role; the provider's stray high byte is dropped.
            EXPECT_EQ(nRGB, CPaletteTemoin::s_nPour(static_cast<EPaletteRole>(c.nRole)));
            EXPECT_FALSE(c.cl.bEstRVB());
        } else if (c.nValeur < 0x01000000) {
            EXPECT_EQ(nRGB, c.nValeur);
            EXPECT_TRUE(c.cl.bEstRVB());
        }
    }
    // The ten theme colours from Sys3DFonce to SysFondMDI step by 0x800000.
    for (unsigned int k = 0; k < 10; ++k)
        EXPECT_TRUE(CCouleur::s_bGetRolePalette(0xF3000000u + k * 0x800000u, nullptr)) << k;
}

TEST(Couleur, ConversionToRGBOfSpecialAndUnknownValues) {
    CPaletteTemoin palette;
    CPaletteInstallee installee(&palette);
    // Unset, transparent and automatic have no RGB.
    for (unsigned int n : {COULEUR_INDEFINIE, 0xFF000000u, 0xFF000001u})
        EXPECT_EQ(static_cast<unsigned int>(CCouleur(n)), 0xFFFFFFFFu) << std::hex << n;
    // A default-built colour holds the unset value, not black.
    EXPECT_EQ(CCouleur().nGetValeur(), COULEUR_INDEFINIE);
    // Tags outside the table come back unchanged, as do plain colours.
    for (unsigned int n : {0xF1000001u, 0xF7900000u, 0xF7900003u, 0xF8000000u, 0x01000000u, 0x123456u, 0u})
        EXPECT_EQ(static_cast<unsigned int>(CCouleur(n)), n) << std::hex << n;
}

TEST(Couleur, DefaultPaletteWhenNoneInstalled) {
    // Null selects the built-in palette, so this test does not depend on what ran before it.
    CCouleur::s_SetPaletteProvider(nullptr);
    EXPECT_EQ(CCouleur::s_piGetPaletteProvider(), &CCouleur::s_riPaletteParDefaut());
    // A light look: white base and light, black text, darker 3D shades.
    EXPECT_EQ(static_cast<unsigned int>(CCouleur::SysFondFenetre), 0xFFFFFFu);
    EXPECT_EQ(static_cast<unsigned int>(CCouleur::Sys3DTresClair), 0xFFFFFFu);
    EXPECT_EQ(static_cast<unsigned int>(CCouleur::SysTexte), 0x000000u);
    // Each theme colour is converted to RGB as the array is filled, so the default palette must
    // already be in force at this point.
    const unsigned int anEchelle[] = {CCouleur::Sys3DTresClair, CCouleur::Sys3DClair, CCouleur::Sys3DBouton,
                                      CCouleur::Sys3DFonce, CCouleur::Sys3DTresFonce};
    // The measure grows with darkness (white 0, black 1), so a strictly rising sequence means that
    // each step of the 3D ladder is darker than the one before.
    for (int i = 1; i < 5; ++i)
        EXPECT_LT(CCouleur::s_dPerceptiveLuminance(anEchelle[i - 1]), CCouleur::s_dPerceptiveLuminance(anEchelle[i]))
            << i;
    // A role number that the default palette does not know must give 0.
    EXPECT_EQ(CCouleur::s_riPaletteParDefaut().vcrGetRGB(static_cast<EPaletteRole>(99)), 0u);
}

namespace {
// A non-null marker address that is compared and never dereferenced; it stands for a painter
// without needing one.
IPeintre* const kPeintre = reinterpret_cast<IPeintre*>(static_cast<uintptr_t>(0x1000));
// Returns the tag's top byte, so 0xF4000000 gives 0xF4 and proves that the resolver received the
// stored value. 0xBAD shows up if another painter pointer is passed.
unsigned int nResolveurTemoin(IPeintre* pi, unsigned int n) { return pi == kPeintre ? (n >> 24) : 0xBAD; }
}  // namespace

TEST(Couleur, SafeCastAndPainterResolution) {
    bool bOk = false;
    // A plain RGB value ignores the fallback 7 and sets the flag.
    EXPECT_EQ(CCouleur(0x123456).coSafeCast2COLORREF(7, &bOk), 0x123456u);
    EXPECT_TRUE(bOk);
    for (unsigned int n : {0xF4000000u, 0xFF000000u, 0xFF000001u, COULEUR_INDEFINIE, 0x01000000u}) {
        // Set to true before each call, so that the check below proves the call wrote false and
        // did not just leave the flag alone.
        bOk = true;
        EXPECT_EQ(CCouleur(n).coSafeCast2COLORREF(7, &bOk), 7u);
        EXPECT_FALSE(bOk);
    }
    // The success flag is optional: null is accepted and the fallback is still returned.
    EXPECT_EQ(CCouleur::SysTexte.coSafeCast2COLORREF(9, nullptr), 9u);

    // Without a painter (or without a resolver) a tag gives white; plain RGB passes.
    EXPECT_EQ(CCouleur(0x102030).crRecupereCouleur(nullptr), 0x102030u);
    EXPECT_EQ(CCouleur::SysTexte.crRecupereCouleur(nullptr), 0xFFFFFFu);
    // This line needs the resolver to be null still, which is why the end of the test clears it
    // again.
    EXPECT_EQ(CCouleur::SysTexte.crRecupereCouleur(kPeintre), 0xFFFFFFu);
    // A static shared by every colour in the process; from here on, tagged values go to the fake
    // resolver.
    CCouleur::ms_pfnResoutCouleurPeintre = nResolveurTemoin;
    EXPECT_EQ(CCouleur::SysTexte.crRecupereCouleur(kPeintre), 0xF4u);
    EXPECT_EQ(CCouleur::Transparent.crRecupereCouleur(kPeintre), 0xFFu);
    // Plain RGB must bypass the resolver, which would have answered 0 for a zero top byte.
    EXPECT_EQ(CCouleur(0x102030).crRecupereCouleur(kPeintre), 0x102030u);
    // With a null painter the resolver must not decide the result: it would have returned 0xBAD
    // instead of white.
    EXPECT_EQ(CCouleur::SysTexte.crRecupereCouleur(nullptr), 0xFFFFFFu);
    CCouleur::ms_pfnResoutCouleurPeintre = nullptr;
}

TEST(Couleur, DarkerAndLighterShades) {
    CPaletteTemoin palette;
    CPaletteInstallee installee(&palette);
    // A shade moves each component by 0x40 and clamps it to 0..0xFF. For 0x0080FF, darker takes
    // red FF to BF and green 80 to 40 while blue stays 0, giving 0x0040BF; lighter keeps red at
    // FF, takes green to C0 and blue to 40, giving 0x40C0FF.
    struct {
        unsigned int nDe, nFonce, nClair;
    } const kCas[] = {
        {0x404040, 0x000000, 0x808080},
        {0x414141, 0x010101, 0x818181},
        {0xC0C0C0, 0x808080, 0xFFFFFF},
        {0xBFBFBF, 0x7F7F7F, 0xFFFFFF},
        {0x808080, 0x404040, 0xC0C0C0},
        {0x0080FF, 0x0040BF, 0x40C0FF},  // per component
        {0x000000, 0x000000, 0x404040},
        {0xFFFFFF, 0xBFBFBF, 0xFFFFFF},
        // Special values go through their RGB form 0xFFFFFFFF (the tag byte is dropped).
        {0xFF000001, 0xBFBFBF, 0xFFFFFF},
        {COULEUR_INDEFINIE, 0xBFBFBF, 0xFFFFFF},
    };
    for (const auto& c : kCas) {
        EXPECT_EQ(CCouleur(c.nDe).clPlusFonce().nGetValeur(), c.nFonce) << std::hex << c.nDe;
        EXPECT_EQ(CCouleur(c.nDe).clPlusClair().nGetValeur(), c.nClair) << std::hex << c.nDe;
    }
    // The 3D ladder, with black and white at its ends; transparent stays.
    const CCouleur anEchelle[] = {CCouleur::Blanc, CCouleur::Sys3DTresClair, CCouleur::Sys3DClair,
                                  CCouleur::Sys3DBouton, CCouleur::Sys3DFonce, CCouleur::Sys3DTresFonce,
                                  CCouleur::Noir};
    // The two ends are skipped because they lack a neighbour on one side. Stored values are
    // compared, so a step along the ladder must yield the next theme tag and not its RGB.
    for (int i = 1; i + 1 < 7; ++i) {
        EXPECT_EQ(anEchelle[i].clPlusFonce().nGetValeur(), anEchelle[i + 1].nGetValeur()) << i;
        EXPECT_EQ(anEchelle[i].clPlusClair().nGetValeur(), anEchelle[i - 1].nGetValeur()) << i;
    }
    // Transparent is a special case in both directions, unlike 0xFF000001 in the table above,
    // which is shaded as white.
    EXPECT_EQ(CCouleur::Transparent.clPlusFonce().nGetValeur(), 0xFF000000u);
    EXPECT_EQ(CCouleur::Transparent.clPlusClair().nGetValeur(), 0xFF000000u);
    // Other theme colours are shaded from their palette RGB.
    const unsigned int nTexte = CPaletteTemoin::s_nPour(PALETTE_WINDOWTEXT);  // 0x010203
    // 0x010203 + 0x404040 = 0x414243; no component overflows, so the plain sum equals the sum per
    // component.
    EXPECT_EQ(CCouleur::SysTexte.clPlusClair().nGetValeur(), nTexte + 0x404040u);
}

TEST(Couleur, CloseColours) {
    const CCouleur cl(0x102030);
    EXPECT_TRUE(cl.bCouleurProche(0x102030, 0));
    EXPECT_FALSE(cl.bCouleurProche(0x102031, 0));
    // One step in the blue byte must count as 1. A comparison of whole words would see a
    // difference of 0x10000.
    EXPECT_FALSE(cl.bCouleurProche(0x112030, 0));
    EXPECT_TRUE(cl.bCouleurProche(0x0D2333, 3));  // each component within 3, both directions
    // Blue is 0x10 against 0x0C, a distance of 4, so one component out of tolerance is enough to
    // refuse.
    EXPECT_FALSE(cl.bCouleurProche(0x0C2030, 3));
    // No distance can be -1 or less, so this holds only if equality is accepted apart from the
    // tolerance.
    EXPECT_TRUE(cl.bCouleurProche(0x102030, -1));  // equal is always close
    EXPECT_FALSE(cl.bCouleurProche(0x102031, -1));
    // Converted first: a theme colour compares by its palette value.
    CPaletteTemoin palette;
    CPaletteInstallee installee(&palette);
    EXPECT_TRUE(CCouleur::SysTexte.bCouleurProche(0x010203, 0));
}

TEST(Couleur, LuminanceAndBestForeground) {
    EXPECT_DOUBLE_EQ(CCouleur::s_dPerceptiveLuminance(0xFFFFFF), 0.0);
    EXPECT_DOUBLE_EQ(CCouleur::s_dPerceptiveLuminance(0x000000), 1.0);
    // Red is the low byte: weights 0.299 for red, 0.114 for blue.
    EXPECT_NEAR(CCouleur::s_dPerceptiveLuminance(0x0000FF), 1 - 0.299, 1e-12);
    EXPECT_NEAR(CCouleur::s_dPerceptiveLuminance(0xFF0000), 1 - 0.114, 1e-12);
    EXPECT_NEAR(CCouleur::s_dPerceptiveLuminance(0x00FF00), 1 - 0.587, 1e-12);
    // Pure green scores 1 - 0.587 = 0.413, under the middle, and pure red 0.701, above it. Full
    // intensity alone does not make a colour light.
    EXPECT_TRUE(CCouleur::s_bEstPerceptiveLuminanceClaire(0x00FF00));
    EXPECT_TRUE(CCouleur::s_bEstPerceptiveLuminanceFonce(0x0000FF));
    // Grey 128 gives 1 - 128/255 = 0.498: light; 127 gives 0.502: dark.
    EXPECT_TRUE(CCouleur::s_bEstPerceptiveLuminanceClaire(0x808080));
    EXPECT_TRUE(CCouleur::s_bEstPerceptiveLuminanceFonce(0x7F7F7F));
    // The two predicates must split the range with no overlap and no gap, including at the 0x7F /
    // 0x80 boundary.
    for (unsigned int n : {0u, 0x7F7F7Fu, 0x808080u, 0xFFu, 0xFFFFFFu})
        EXPECT_NE(CCouleur::s_bEstPerceptiveLuminanceClaire(n), CCouleur::s_bEstPerceptiveLuminanceFonce(n));

    // The preferred colour is kept when it stands on the other side of the light/dark split from
    // the background; otherwise the answer is black on light or white on dark. Yellow scores 0.114
    // (light) and 0x800000 about 0.943 (dark). COULEUR_INDEFINIE means no preference.
    struct {
        unsigned int nFond, nPrefere, nAttendu;
    } const kCas[] = {
        {0xFFFFFF, COULEUR_INDEFINIE, 0x000000},
        {0x000000, COULEUR_INDEFINIE, 0xFFFFFF},
        {0x000000, 0x00FFFF, 0x00FFFF},  // yellow on black contrasts
        {0xFFFFFF, 0x00FFFF, 0x000000},  // yellow on white does not
        {0xFFFFFF, 0x800000, 0x800000},
        {0x000000, 0x800000, 0xFFFFFF},
    };
    for (const auto& c : kCas)
        EXPECT_EQ(CCouleur::s_crGetBestForegroundColor(c.nFond, c.nPrefere), c.nAttendu)
            << std::hex << c.nFond << " " << c.nPrefere;
}

TEST(Couleur, HtmlTextRedFirst) {
    struct {
        unsigned int n;
        const wchar_t* psz;
    } const kCas[] = {
        {0x0080FF, L"#FF8000"}, {0x000000, L"#000000"}, {0xFFFFFF, L"#FFFFFF"},
        {0xABCDEF, L"#EFCDAB"}, {0x0A0B0C, L"#0C0B0A"}, {0xF4123456, L"#563412"},  // tag byte dropped
    };
    for (const auto& c : kCas) {
        // Starts with text in it to show that the function replaces the string and does not
        // append.
        CTString s(L"old text");
        // The static form works on the raw number and does no palette lookup, hence #563412 for
        // 0xF4123456. The member form used below converts through the palette first.
        CCouleur::sGetcouleurHtml(c.n, s);
        EXPECT_STREQ(s.pszGet(), c.psz);
    }
    CPaletteTemoin palette;
    CPaletteInstallee installee(&palette);
    CTString s;
    CCouleur::OrangeFonce.GetcouleurHtml(s);
    EXPECT_STREQ(s.pszGet(), L"#FF8000");
    CCouleur::SysTexte.GetcouleurHtml(s);  // its palette value 0x010203
    EXPECT_STREQ(s.pszGet(), L"#030201");
    // Transparent converts to 0xFFFFFFFF, and dropping the top byte leaves white.
    CCouleur::Transparent.GetcouleurHtml(s);
    EXPECT_STREQ(s.pszGet(), L"#FFFFFF");
}

TEST(Couleur, Double2IntRoundsHalvesDown) {
    struct {
        double x;
        int n;
    } const kCas[] = {{2.5, 2},    {2.51, 3},  {2.49, 2},   {3.0, 3},     {0.0, 0},      {127.5, 127},
                      {-2.5, -3},  {-2.4, -2}, {-2.6, -3},  {1e300, INT_MAX}, {-1e300, INT_MIN}};
    // Halves go to the lower integer, not towards zero: -2.5 has floor -3 and a fraction of
    // exactly 0.5, which is not above 0.5, so it stays -3. Values beyond the int range saturate at
    // INT_MAX or INT_MIN.
    for (const auto& c : kCas) EXPECT_EQ(nDouble2Int(c.x), c.n) << c.x;
}

TEST(Couleur, PartsEdgeCasesOfHSL) {
    // Pure red: lightness 127.5 rounds down to 127.
    EXPECT_EQ(nRGB_To_HSL(0x0000FF), 0x7FFF00u);
    // Magenta's HSV hue is 300 degrees: 300 x 255 / 360 = 212.5 gives 212.
    EXPECT_EQ(nRGB_To_HSV(0xFF00FF) & 0xFF, 212u);
    // Black and greys have no hue and no saturation; both bytes must be 0, with no division by a
    // zero range.
    EXPECT_EQ(nRGB_To_HSV(0x000000), 0u);
    EXPECT_EQ(nRGB_To_HSV(0x808080), 0x800000u);
    EXPECT_EQ(nRGB_To_HSL(0x808080), 0x800000u);
    // Grey HSL goes back as (int)(L x 255).
    EXPECT_EQ(nHSL_To_RGB(0x800000), 0x808080u);
    // The packed word holds hue in bits 0-7, saturation in 8-15 and lightness in 16-23, so this is
    // lightness 255 with the rest 0.
    EXPECT_EQ(nHSL_To_RGB(0xFF0000), 0xFFFFFFu);
}

TEST(Couleur, LightAndSaturationChanges) {
    EXPECT_EQ(nRGB_SetLight(0x0000FF, 255), 0xFFFFFFu);
    EXPECT_EQ(nRGB_SetLight(0x0000FF, 0), 0x000000u);
    EXPECT_EQ(nRGB_SetLight(0x0000FF, 300), 0xFFFFFFu);  // clamped
    // Without saturation only the lightness is left: red's is 127, hence grey 0x7F7F7F.
    EXPECT_EQ(nRGB_SetSaturation(0x0000FF, 0), 0x7F7F7Fu);
    // Both parts are replaced at once: lightness 153 is 0x99, and saturation 0 makes all three
    // components equal to it.
    EXPECT_EQ(nRGB_SetLightSaturation(0x0000FF, 153, 0), 0x999999u);
    // The change is a fraction of the full range added to the current value, 127 + 255 here, and
    // then clamped to 255.
    EXPECT_EQ(nRGB_ChangeLight(0x0000FF, 1.0), 0xFFFFFFu);
    EXPECT_EQ(nRGB_ChangeLight(0x0000FF, -1.0), 0x000000u);
    EXPECT_EQ(nRGB_ChangeSaturation(0x0000FF, -1.0), 0x7F7F7Fu);
    EXPECT_EQ(nRGB_ChangeSaturation(0x808080, 0.0), 0x808080u);
    // Lightness 127 + 0.2 x 255 = 178; green and blue (2 x 178/255 - 1) x 255
    // = 100.99999999999999, truncated to 100.
    EXPECT_EQ(nRGB_ChangeLight(0x0000FF, 0.2), 0x6464FFu);
    // A NaN change must end as lightness 0; it may not reach an integer conversion, whose result
    // would be undefined.
    EXPECT_EQ(nRGB_ChangeLight(0x0000FF, std::nan("")), nRGB_SetLight(0x0000FF, 0));
}

namespace {

// For every colour of a grid, python's colorsys values with this library's
// rounding applied, and a mask of the bytes whose scaled value lies within
// 1e-9 of a rounding edge. Hues of k/6 land exactly on x.5 edges often
// (255 is odd); there the last bit of two algebraically equal double
// formulas tips the result either way, so those bytes may differ by one.
const char* const kProgrammeRGB = R"PY(
import colorsys, math
V = [0, 1, 17, 50, 64, 85, 127, 128, 129, 170, 191, 192, 200, 254, 255]
def d2i(x):
    f = math.floor(x)
    return int(f) + (1 if x - f > 0.5 else 0), abs((x - f) - 0.5) < 1e-9
def trunc(x):
    return int(x), abs(x - round(x)) < 1e-9 and round(x) > 0
for r in V:
    for g in V:
        for b in V:
            h, l, s = colorsys.rgb_to_hls(r / 255, g / 255, b / 255)
            (hh, ah), (ss, as_), (ll, al) = d2i(h * 255), trunc(s * 255), d2i(l * 255)
            hsl = hh | ss << 8 | ll << 16
            mhsl = (0xFF if ah else 0) | (0xFF00 if as_ else 0) | (0xFF0000 if al else 0)
            hv, sv, vv = colorsys.rgb_to_hsv(r / 255, g / 255, b / 255)
            (hh, ah), (ss, as_), (ll, al) = d2i(hv * 360 * 255 / 360), trunc(sv * 255), d2i(vv * 255)
            hsv = hh | ss << 8 | ll << 16
            mhsv = (0xFF if ah else 0) | (0xFF00 if as_ else 0) | (0xFF0000 if al else 0)
            print(r | g << 8 | b << 16, hsl, mhsl, hsv, mhsv, repr(h), repr(s), repr(l))
)PY";

// Components are truncated here, so the edges lie at whole numbers and not at halves. An x near 0
// is not marked, because truncation gives 0 on either side of it. The list includes pairs around
// hue sector limits, such as 42 and 43 around 255 / 6 = 42.5. Note that colorsys takes lightness
// before saturation.
const char* const kProgrammeHSL = R"PY(
import colorsys
V = [0, 1, 20, 42, 43, 64, 85, 100, 127, 128, 170, 200, 212, 213, 254, 255]
for h in V:
    for s in V:
        for l in V:
            rgb = colorsys.hls_to_rgb(h / 255, l / 255, s / 255)
            n = m = 0
            for i, c in enumerate(rgb):
                x = c * 255
                n |= int(x) << (8 * i)
                if abs(x - round(x)) < 1e-9 and round(x) > 0: m |= 0xFF << (8 * i)
            print(h | s << 8 | l << 16, n, m)
)PY";

// Equal, or off by one in the bytes the mask marks as on an edge.
bool bEgalAuxBords(unsigned int nObtenu, unsigned int nAttendu, unsigned int nMasque) {
    // Compares the three low bytes one by one, so a difference of 1 in one byte cannot be hidden
    // by a carry into another. The top byte is not looked at.
    for (int i = 0; i < 3; ++i) {
        const int a = (nObtenu >> (8 * i)) & 0xFF, b = (nAttendu >> (8 * i)) & 0xFF;
        // Any set bit in the mask byte allows a difference of 1; an unmarked byte must match
        // exactly.
        const int nTolere = ((nMasque >> (8 * i)) & 0xFF) ? 1 : 0;
        if (std::abs(a - b) > nTolere) return false;
    }
    return true;
}

}  // namespace

TEST(Couleur, RGBToHSLAndHSVAgreeWithColorsys) {
    std::string sSortie;
    // ASSERT and not EXPECT: without the program's output there is nothing to compare.
    ASSERT_TRUE(bPeerPython(kProgrammeRGB, "", sSortie));
    std::istringstream in(sSortie);
    int nLignes = 0;
    unsigned int nRGB, nHSL, nMasqueHSL, nHSV, nMasqueHSV;
    double dH, dS, dL;
    // The order of extraction must follow the print statement of kProgrammeRGB. The integers are
    // decimal, and the doubles are written with repr, so they keep full precision.
    while (in >> nRGB >> nHSL >> nMasqueHSL >> nHSV >> nMasqueHSV >> dH >> dS >> dL) {
        ++nLignes;
        SCOPED_TRACE(testing::Message() << "rgb 0x" << std::hex << nRGB);
        // The unrounded values are checked first, which separates an error in the formula from one
        // in the rounding of the packed words below.
        const STHSLDouble st = stRGB_To_HSLDouble(nRGB);
        // colorsys reports a hue of 1 as 0.
        EXPECT_NEAR(st.dH == 1.0 ? 0.0 : st.dH, dH, 1e-12);
        EXPECT_NEAR(st.dS, dS, 1e-12);
        EXPECT_NEAR(st.dL, dL, 1e-12);
        const unsigned int nObtenuHSL = nRGB_To_HSL(nRGB), nObtenuHSV = nRGB_To_HSV(nRGB);
        EXPECT_TRUE(bEgalAuxBords(nObtenuHSL, nHSL, nMasqueHSL)) << std::hex << nObtenuHSL << " vs " << nHSL;
        EXPECT_TRUE(bEgalAuxBords(nObtenuHSV, nHSV, nMasqueHSV)) << std::hex << nObtenuHSV << " vs " << nHSV;
    }
    // The read loop stops silently at a line it cannot parse, and also on empty output; the count
    // of 3375 rows turns that into a failure.
    EXPECT_EQ(nLignes, 15 * 15 * 15);
}

TEST(Couleur, HSLToRGBAgreesWithColorsys) {
    std::string sSortie;
    ASSERT_TRUE(bPeerPython(kProgrammeHSL, "", sSortie));
    std::istringstream in(sSortie);
    int nLignes = 0;
    unsigned int nHSL, nRGB, nMasque;
    while (in >> nHSL >> nRGB >> nMasque) {
        ++nLignes;
        const unsigned int nObtenu = nHSL_To_RGB(nHSL);
        EXPECT_TRUE(bEgalAuxBords(nObtenu, nRGB, nMasque))
            << "hsl 0x" << std::hex << nHSL << ": " << nObtenu << " vs " << nRGB;
    }
    // 16 values for each of the three parts, 4096 rows; fewer means that the output was cut short
    // or misread.
    EXPECT_EQ(nLignes, 16 * 16 * 16);
}

TEST(Couleur, StoredAsItsValue) {
    CKVBuffer b;
    b << CCouleur::SysTexte << CCouleur(0x123456) << CCouleur::Automatique;
    ASSERT_EQ(b.nGetSize(), 12u);
    // Each colour is its 32-bit value, low byte first: 0x123456 becomes 56 34 12 00. The length is
    // explicit because the expected bytes contain zeros. Theme tags are stored as tags, not as
    // resolved RGB.
    EXPECT_EQ(std::memcmp(b.pbyGetData(), "\x00\x00\x00\xf4\x56\x34\x12\x00\x01\x00\x00\xff", 12), 0);
    // Reading and writing share one position, so it has to go back to the start first.
    b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    CCouleur a, c, d, e;
    b >> a >> c >> d;
    EXPECT_EQ(a.nGetValeur(), 0xF4000000u);
    EXPECT_EQ(c.nGetValeur(), 0x123456u);
    EXPECT_EQ(d.nGetValeur(), 0xFF000001u);
    // The twelve bytes are used up, so a fourth read must throw and leave its target at the unset
    // value it was built with.
    EXPECT_THROW(b >> e, CXError);
    EXPECT_EQ(e.nGetValeur(), COULEUR_INDEFINIE);
}
