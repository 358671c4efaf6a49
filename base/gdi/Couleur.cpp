/*
 * Resolves stored colour values to RGB and derives shades, contrast choices, HTML text and HSL or
 * HSV forms from them. A theme tag is matched to a palette role, and the role is then read from
 * the installed provider or, when none is set, from the built-in palette. Shading first tries to
 * step between theme colours and falls back to arithmetic on the RGB components. The functions
 * that adjust lightness or saturation go through packed HSL, change one or two bytes and convert
 * back. The provider pointer and the painter resolver are state shared by the whole process, so
 * they must be installed before colours that depend on them are converted.
 */
#include "base/gdi/Couleur.h"

#include "base/platform/PolitiqueModule.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <iterator>

#include "base/serial/KVBuffer.h"
#include "base/strings/Tstring.h"

namespace {

constexpr unsigned int kBlancPur = 0xFFFFFFFFu;  // unresolvable colours in RGB

// The built-in palette: the toolkit's default light look (grey window and
// buttons, white base, black text, blue selection).
class CPaletteParDefaut final : public IPaletteProvider {
public:
    unsigned int vcrGetRGB(EPaletteRole eRole) const override {
        // Indexed by the numeric value of EPaletteRole, so the rows must stay in the order of that
        // enum. Values are 0x00BBGGRR, blue in the high position.
        static constexpr unsigned int kRoles[] = {
            0x000000u,  // WindowText
            0xEFEFEFu,  // Button
            0xFFFFFFu,  // Light
            0xF7F7F7u,  // Midlight
            0x9F9F9Fu,  // Dark
            0xB8B8B8u,  // Mid
            0x000000u,  // Text
            0xFFFFFFu,  // BrightText
            0x000000u,  // ButtonText
            0xFFFFFFu,  // Base
            0xEFEFEFu,  // Window
            0x767676u,  // Shadow
            0xC68C30u,  // Highlight (48, 140, 198)
            0xFFFFFFu,  // HighlightedText
            0xFF0000u,  // Link
            0xFF00FFu,  // LinkVisited
            0xF7F7F7u,  // AlternateBase
            0x000000u,  // NoRole
            0xDCFFFFu,  // ToolTipBase (255, 255, 220)
            0x000000u,  // ToolTipText
        };
        const int n = static_cast<int>(eRole);
        // A role outside the table, negative ones included, answers black instead of reading past
        // its ends.
        if (n < 0 || n >= static_cast<int>(sizeof(kRoles) / sizeof(kRoles[0]))) return 0;
        return kRoles[n];
    }
};

const CPaletteParDefaut g_PaletteParDefaut;
// Borrowed pointer, not deleted here; null selects the built-in palette.
const IPaletteProvider* g_piPalette = nullptr;

// One row of the table below. Tags are matched on all 32 bits, and several tags may share a role,
// as SysTexte and SysTexteFenetre do.
struct STRoleTheme {
    unsigned int nCouleur;
    EPaletteRole eRole;
};

// Theme tags and the palette role each one is resolved through.
constexpr STRoleTheme kRolesTheme[] = {
    {0xF1000000u, PALETTE_MIDLIGHT},         // Sys3DClair
    {0xF1800000u, PALETTE_LIGHT},            // Sys3DTresClair
    {0xF2000000u, PALETTE_BUTTON},           // Sys3DBouton
    {0xF3000000u, PALETTE_DARK},             // Sys3DFonce
    {0xF3800000u, PALETTE_SHADOW},           // Sys3DTresFonce
    {0xF4000000u, PALETTE_WINDOWTEXT},       // SysTexte
    {0xF4800000u, PALETTE_BASE},             // SysFondFenetre
    {0xF5000000u, PALETTE_HIGHLIGHT},        // SysSelected
    {0xF5800000u, PALETTE_HIGHLIGHTEDTEXT},  // SysSelectedText
    {0xF6000000u, PALETTE_WINDOWTEXT},       // SysTexteFenetre
    {0xF6800000u, PALETTE_MID},              // SysScrollBar
    {0xF7000000u, PALETTE_TEXT},             // SysMenuText
    {0xF7000001u, PALETTE_WINDOW},           // SysMenuFond
    {0xF7800000u, PALETTE_WINDOW},           // SysFondMDI
    {0xF7900001u, PALETTE_TOOLTIPBASE},      // SysFondBulle
    {0xF7900002u, PALETTE_TOOLTIPTEXT},      // SysTexteBulle
};

unsigned int nComposante(unsigned int nRGB, int nRang) { return (nRGB >> (8 * nRang)) & 0xFFu; }

// Nothing is masked here: each component must already be 0 to 255, or it spills into its
// neighbour.
unsigned int nRVB(unsigned int r, unsigned int g, unsigned int b) { return r | (g << 8) | (b << 16); }

// x truncated into 0-255 (NaN gives 0).
int nBorne255(double x) {
    // Written as a negated test so that NaN, which fails every ordered comparison, also leaves
    // here before the cast to int.
    if (!(x > 0)) return 0;
    if (x >= 255) return 255;
    return static_cast<int>(x);
}

// One channel of an HSL colour, with h in turns: it rises from v1 to v2 over the first sixth,
// stays at v2 up to a half, falls back by two thirds and then stays at v1. With v1 0, v2 1 and h
// 1/12 the result is 0.5. The single wrap covers a hue of 0 to 1 shifted by a third.
double _Hue_2_RGB(double v1, double v2, double h) {
    if (h < 0) h += 1;
    if (h > 1) h -= 1;
    if (6 * h < 1) return v1 + (v2 - v1) * 6 * h;
    if (2 * h < 1) return v2;
    if (3 * h < 2) return v1 + (v2 - v1) * (2.0 / 3.0 - h) * 6;
    return v1;
}

}  // namespace

CCouleur::PFNRESOUTCOULEURPEINTRE CCouleur::ms_pfnResoutCouleurPeintre = nullptr;

// Ownership stays with the caller, and the provider must outlive its installation. Its address is
// kept and used at each later conversion.
void CCouleur::s_SetPaletteProvider(const IPaletteProvider* piProvider) { g_piPalette = piProvider; }

const IPaletteProvider* CCouleur::s_piGetPaletteProvider() {
    return g_piPalette ? g_piPalette : &g_PaletteParDefaut;
}

const IPaletteProvider& CCouleur::s_riPaletteParDefaut() { return g_PaletteParDefaut; }

bool CCouleur::s_bGetRolePalette(unsigned int nCouleur, EPaletteRole* peRole) {
    for (const STRoleTheme& st : kRolesTheme) {
        if (st.nCouleur == nCouleur) {
            // peRole may be null when only the test matters; it is left untouched when no tag
            // matches.
            if (peRole) *peRole = st.eRole;
            return true;
        }
    }
    return false;
}

CCouleur::operator unsigned int() const {
    // These three have no row in the role table, so without this test their raw tags would be
    // returned as colours.
    if (m_nCouleur == COULEUR_INDEFINIE || m_nCouleur == Transparent.m_nCouleur ||
        m_nCouleur == Automatique.m_nCouleur)
        return kBlancPur;
    EPaletteRole eRole;
    // The mask drops whatever the provider puts in the high byte, such as an alpha value, so a
    // resolved theme colour is a plain RGB value.
    if (s_bGetRolePalette(m_nCouleur, &eRole)) return s_piGetPaletteProvider()->vcrGetRGB(eRole) & 0x00FFFFFFu;
    return m_nCouleur;
}

unsigned int CCouleur::coSafeCast2COLORREF(unsigned int nDefaut, bool* pbOk) const {
    const bool bOk = bEstRVB();
    if (pbOk) *pbOk = bOk;
    return bOk ? m_nCouleur : nDefaut;
}

unsigned int CCouleur::crRecupereCouleur(IPeintre* piPeintre) const {
    if (bEstRVB()) return m_nCouleur;
    // The palette is not consulted on this path: with no painter, Sys3DBouton gives white and not
    // its palette grey.
    if (piPeintre && ms_pfnResoutCouleurPeintre) return ms_pfnResoutCouleurPeintre(piPeintre, m_nCouleur);
    return 0xFFFFFFu;
}

namespace {
// The step from c along the ladder of 3D theme colours (nPas -1 darker, +1
// lighter), black and white at its ends; false when c is not on it.
bool bPas3D(const CCouleur& c, int nPas, CCouleur& clSuivante) {
    // Ordered from darkest to lightest; the step arithmetic below relies on it.
    const CCouleur aclEchelle[] = {CCouleur::Noir,        CCouleur::Sys3DTresFonce, CCouleur::Sys3DFonce,
                                   CCouleur::Sys3DBouton, CCouleur::Sys3DClair,     CCouleur::Sys3DTresClair,
                                   CCouleur::Blanc};
    // The two ends are not matched, which keeps i + nPas inside the array for a step of 1 either
    // way. Plain black and white are therefore shaded by component. Sys3DTresFonce, at index 1,
    // steps down to Noir.
    for (int i = 1; i + 1 < static_cast<int>(std::size(aclEchelle)); ++i) {
        if (c.nGetValeur() == aclEchelle[i].nGetValeur()) {
            clSuivante = aclEchelle[i + nPas];
            return true;
        }
    }
    return false;
}

// The RGB colour nRGB with f applied to each of its components.
template <typename F>
CCouleur clParComposante(unsigned int nRGB, F f) {
    // f receives 0 to 255 and must return the same range, because nRVB does not mask. The high
    // byte of nRGB is dropped.
    unsigned int anC[3];
    for (int i = 0; i < 3; ++i) anC[i] = f(nComposante(nRGB, i));
    return CCouleur(nRVB(anC[0], anC[1], anC[2]));
}
}  // namespace

namespace {
// The value the shading operations work on: the colour resolved to RGB, or
// the stored value itself in a module whose policy says so.
unsigned int nValeurNuance(const CCouleur& c) {
    // With the policy set, a theme tag is read through its low 24 bits: SysFondFenetre counts as
    // red 0, green 0, blue 128, whatever the palette holds for it.
    return KV_stGetPolitiqueModule().bCouleursSurValeur ? c.nGetValeur() : static_cast<unsigned int>(c);
}
}  // namespace

CCouleur CCouleur::clPlusFonce() const {
    CCouleur cl;
    // Tried before any conversion to RGB, so the shade of a 3D theme colour is itself a theme
    // colour and still follows the palette.
    if (bPas3D(*this, -1, cl)) return cl;
    if (m_nCouleur == Transparent.m_nCouleur) return Transparent;
    // The test comes before the subtraction because c is unsigned and would wrap below 64. An
    // unset colour resolved to RGB counts as white and gives 0xBFBFBF.
    return clParComposante(nValeurNuance(*this), [](unsigned int c) { return c <= 64 ? 0u : c - 64; });
}

CCouleur CCouleur::clPlusClair() const {
    CCouleur cl;
    if (bPas3D(*this, 1, cl)) return cl;
    if (m_nCouleur == Transparent.m_nCouleur) return Transparent;
    // From 192 up the sum would pass 255, so it saturates. Shades are not reversible: 230 lightens
    // to 255, which darkens to 191.
    return clParComposante(nValeurNuance(*this), [](unsigned int c) { return c >= 192 ? 255u : c + 64; });
}

bool CCouleur::bCouleurProche(unsigned int nRGB, int nTolerance) const {
    const unsigned int nMoi = nValeurNuance(*this);
    // Whole values are compared first, so an exact match succeeds even with a negative tolerance.
    // The loop after it ignores the high byte.
    if (nMoi == nRGB) return true;
    for (int i = 0; i < 3; ++i) {
        // Cast to int before subtracting, since an unsigned difference would wrap when nMoi has
        // the smaller component.
        const int nEcart = static_cast<int>(nComposante(nMoi, i)) - static_cast<int>(nComposante(nRGB, i));
        if (std::abs(nEcart) > nTolerance) return false;
    }
    return true;
}

// The scale runs towards dark, so a higher result means a darker colour. Grey 128 gives about
// 0.498 and counts as light; grey 127 gives about 0.502 and counts as dark.
double CCouleur::s_dPerceptiveLuminance(unsigned int nRGB) {
    return 1 - (0.299 * nComposante(nRGB, 0) + 0.587 * nComposante(nRGB, 1) + 0.114 * nComposante(nRGB, 2)) / 255;
}

bool CCouleur::s_bEstPerceptiveLuminanceClaire(unsigned int nRGB) { return s_dPerceptiveLuminance(nRGB) < 0.5; }

bool CCouleur::s_bEstPerceptiveLuminanceFonce(unsigned int nRGB) { return s_dPerceptiveLuminance(nRGB) >= 0.5; }

unsigned int CCouleur::s_crGetBestForegroundColor(unsigned int nFond, unsigned int nPrefere) {
    const bool bFondClair = s_bEstPerceptiveLuminanceClaire(nFond);
    // The unset value must be ruled out first: its low 24 bits would count as a light colour,
    // about 0.22, and be returned on a dark background. Both arguments are read as RGB, with no
    // theme lookup.
    if (nPrefere != COULEUR_INDEFINIE && bFondClair != s_bEstPerceptiveLuminanceClaire(nPrefere)) return nPrefere;
    return bFondClair ? Noir.m_nCouleur : Blanc.m_nCouleur;
}

void CCouleur::sGetcouleurHtml(unsigned int nRGB, CTString& clTexte) {
    static constexpr char kHexa[] = "0123456789ABCDEF";
    // Red first: 0xRRGGBB.
    const unsigned int n = (nComposante(nRGB, 0) << 16) | (nComposante(nRGB, 1) << 8) | nComposante(nRGB, 2);
    wchar_t szTexte[8];
    szTexte[0] = L'#';
    // Takes the highest hexadecimal digit first, with shifts of 20 down to 0: OrangeFonce,
    // 0x0080FF, becomes #FF8000.
    for (int i = 0; i < 6; ++i) szTexte[1 + i] = static_cast<wchar_t>(kHexa[(n >> (20 - 4 * i)) & 0xF]);
    szTexte[7] = 0;
    clTexte = szTexte;
}

// The implicit conversion resolves theme colours through the palette; an unset, transparent or
// automatic colour is written as #FFFFFF.
void CCouleur::GetcouleurHtml(CTString& clTexte) const { sGetcouleurHtml(*this, clTexte); }

CKVBuffer& operator<<(CKVBuffer& clBuffer, const CCouleur& clCouleur) {
    // nGetValeur avoids the implicit conversion to RGB, which would replace a theme tag by its
    // present palette colour.
    clBuffer.SetValeur(static_cast<uint32_t>(clCouleur.nGetValeur()));
    return clBuffer;
}

CKVBuffer& operator>>(CKVBuffer& clBuffer, CCouleur& clCouleur) {
    uint32_t n;
    // Read into a local first, so a read that throws leaves clCouleur unchanged.
    clBuffer.xGetValeur(n);
    clCouleur.SetValeur(n);
    return clBuffer;
}

// ---- Colour spaces ----

int nDouble2Int(double x) {
    // Out of the int range (and NaN): the nearest bound, 0 for NaN.
    if (!(x >= -2147483648.0)) return x != x ? 0 : INT_MIN;
    if (x >= 2147483647.0) return INT_MAX;
    // Taking the floor also fixes the direction for negatives: -2.4 gives -2 and -2.5 gives -3.
    // The increment cannot overflow, as x is below INT_MAX here.
    const double dPlancher = std::floor(x);
    int n = static_cast<int>(dPlancher);
    if (x - dPlancher > 0.5) ++n;
    return n;
}

namespace {
// The components of an RGB value in 0-1, with the largest and the smallest.
struct SComposantes {
    double r, g, b, mx, mn;
};

SComposantes stComposantes(unsigned int nRGB) {
    const double r = nComposante(nRGB, 0) / 255.0;
    const double g = nComposante(nRGB, 1) / 255.0;
    const double b = nComposante(nRGB, 2) / 255.0;
    // mx and mn are exact copies of a component, which is why callers can compare r or g with mx
    // using ==.
    return {r, g, b, std::fmax(r, std::fmax(g, b)), std::fmin(r, std::fmin(g, b))};
}
}  // namespace

STHSLDouble stRGB_To_HSLDouble(unsigned int nRGB) {
    const auto [r, g, b, mx, mn] = stComposantes(nRGB);
    const double d = mx - mn;
    STHSLDouble st{0, 0, (mx + mn) / 2};
    // A grey returns with hue and saturation 0, before the divisions by d.
    if (d == 0) return st;
    st.dS = st.dL < 0.5 ? d / (mx + mn) : d / (2 - mx - mn);
    // The d / 2 term cancels in the differences below, leaving each hue offset in sixths of a
    // turn. Pure red gives 0 here, whereas RGBToHLS_DOUBLE gives it 360 degrees.
    const double dR = ((mx - r) / 6 + d / 2) / d;
    const double dG = ((mx - g) / 6 + d / 2) / d;
    const double dB = ((mx - b) / 6 + d / 2) / d;
    if (r == mx)
        st.dH = dB - dG;
    else if (g == mx)
        st.dH = 1.0 / 3.0 + dR - dB;
    else
        st.dH = 2.0 / 3.0 + dG - dR;
    // Magenta takes the red branch and gets -1/6, which becomes 5/6.
    if (st.dH < 0) st.dH += 1;
    if (st.dH > 1) st.dH -= 1;
    return st;
}

unsigned int nRGB_To_HSL(unsigned int nRGB) {
    const STHSLDouble st = stRGB_To_HSLDouble(nRGB);
    const unsigned int h = static_cast<unsigned int>(nDouble2Int(st.dH * 255));
    const unsigned int s = static_cast<unsigned int>(nBorne255(st.dS * 255));
    // Pure red has lightness 127.5, stored as 127, so a trip through the packed form does not
    // bring its red back to 255.
    const unsigned int l = static_cast<unsigned int>(nDouble2Int(st.dL * 255));
    return (h & 0xFF) | ((s & 0xFF) << 8) | ((l & 0xFF) << 16);
}

unsigned int nRGB_To_HSV(unsigned int nRGB) {
    const auto [r, g, b, mx, mn] = stComposantes(nRGB);
    const double d = mx - mn;
    double dTeinte = 0, s = 0;
    const double v = mx;
    // Black skips the division by mx and packs to 0; a grey keeps hue and saturation 0.
    if (mx != 0) {
        s = d / mx;
        if (d != 0) {
            if (r == mx)
                dTeinte = 60 * (g - b) / d;
            else if (g == mx)
                dTeinte = 60 * ((b - r) / d + 2);
            else
                dTeinte = 60 * ((r - g) / d + 4);
            if (dTeinte < 0) dTeinte += 360;
        }
    }
    // Magenta, at 300 degrees, scales to 212.5 and is stored as 212.
    const unsigned int nH = static_cast<unsigned int>(nDouble2Int(dTeinte * 255 / 360));
    const unsigned int nS = static_cast<unsigned int>(nBorne255(s * 255));
    const unsigned int nV = static_cast<unsigned int>(nDouble2Int(v * 255));
    return (nH & 0xFF) | ((nS & 0xFF) << 8) | ((nV & 0xFF) << 16);
}

unsigned int coHSLDouble_To_RGB(const STHSLDouble& st) {
    if (st.dS == 0) {
        const unsigned int c = static_cast<unsigned int>(nBorne255(st.dL * 255));
        return nRVB(c, c, c);
    }
    // v2 and v1 are the highest and lowest channel levels. Lightness 0.25 with saturation 0.5
    // gives 0.375 and 0.125, so channels lie between 31 and 95.
    const double v2 = st.dL < 0.5 ? st.dL * (1 + st.dS) : st.dL + st.dS - st.dS * st.dL;
    const double v1 = 2 * st.dL - v2;
    // Red is sampled a third of a turn ahead of the hue and blue a third behind.
    const unsigned int r = static_cast<unsigned int>(nBorne255(255 * _Hue_2_RGB(v1, v2, st.dH + 1.0 / 3.0)));
    const unsigned int g = static_cast<unsigned int>(nBorne255(255 * _Hue_2_RGB(v1, v2, st.dH)));
    const unsigned int b = static_cast<unsigned int>(nBorne255(255 * _Hue_2_RGB(v1, v2, st.dH - 1.0 / 3.0)));
    return nRVB(r, g, b);
}

unsigned int nHSL_To_RGB(unsigned int nHSL) {
    const STHSLDouble st{nComposante(nHSL, 0) / 255.0, nComposante(nHSL, 1) / 255.0, nComposante(nHSL, 2) / 255.0};
    return coHSLDouble_To_RGB(st);
}

// A byte of packed HSL given by the caller, clamped to 0-255.
static unsigned int nOctet(int n) { return n < 0 ? 0u : n > 255 ? 255u : static_cast<unsigned int>(n); }

unsigned int nRGB_SetLight(unsigned int nRGB, int nLumiere) {
    const unsigned int nHSL = nRGB_To_HSL(nRGB);
    // The mask keeps hue and saturation, and the clamp keeps the new byte from reaching other
    // bits.
    return nHSL_To_RGB((nHSL & 0x00FFFFu) | (nOctet(nLumiere) << 16));
}

unsigned int nRGB_SetSaturation(unsigned int nRGB, int nSaturation) {
    const unsigned int nHSL = nRGB_To_HSL(nRGB);
    // A grey has hue byte 0, the hue of red, so raising its saturation tints it red.
    return nHSL_To_RGB((nHSL & 0xFF00FFu) | (nOctet(nSaturation) << 8));
}

unsigned int nRGB_SetLightSaturation(unsigned int nRGB, int nLumiere, int nSaturation) {
    const unsigned int nHSL = nRGB_To_HSL(nRGB);
    return nHSL_To_RGB((nHSL & 0x0000FFu) | (nOctet(nSaturation) << 8) |
                       (nOctet(nLumiere) << 16));
}

unsigned int nRGB_ChangeLight(unsigned int nRGB, double dDelta) {
    const unsigned int nHSL = nRGB_To_HSL(nRGB);
    // Clamped before packing, so a large delta stops at black or white. Lightness byte 127 with a
    // delta of 0.1 gives 152.
    const int l = nBorne255(nComposante(nHSL, 2) + dDelta * 255);
    return nHSL_To_RGB((nHSL & 0x00FFFFu) | (static_cast<unsigned int>(l) << 16));
}

unsigned int nRGB_ChangeSaturation(unsigned int nRGB, double dDelta) {
    const unsigned int nHSL = nRGB_To_HSL(nRGB);
    // A delta of 0 still goes through packed HSL, so the colour can come back slightly changed.
    const int s = nBorne255(nComposante(nHSL, 1) + dDelta * 255);
    return nHSL_To_RGB((nHSL & 0xFF00FFu) | (static_cast<unsigned int>(s) << 8));
}
