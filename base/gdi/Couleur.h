// The colour value of the whole system: one 32-bit value that is either a
// plain RGB colour laid out 0x00BBGGRR (red in the low byte) or a tag for a
// colour of the desktop theme, transparent or automatic. Theme colours are
// resolved through the application palette, which the GUI module supplies
// through IPaletteProvider; without it a fixed default palette answers.
// Also: lighter and darker shades, contrast choice, HTML notation and the
// RGB / HSL / HSV conversions used to derive shades.
#pragma once
#include <cstdint>

class IPeintre;
class CTString;
class CKVBuffer;

// Roles of the application palette, numbered like the toolkit's own colour
// roles so that a provider over the toolkit can cast them through.
enum EPaletteRole : int {
    PALETTE_WINDOWTEXT = 0,
    PALETTE_BUTTON = 1,
    PALETTE_LIGHT = 2,
    PALETTE_MIDLIGHT = 3,
    PALETTE_DARK = 4,
    PALETTE_MID = 5,
    PALETTE_TEXT = 6,
    PALETTE_BRIGHTTEXT = 7,
    PALETTE_BUTTONTEXT = 8,
    PALETTE_BASE = 9,
    PALETTE_WINDOW = 10,
    PALETTE_SHADOW = 11,
    PALETTE_HIGHLIGHT = 12,
    PALETTE_HIGHLIGHTEDTEXT = 13,
    PALETTE_LINK = 14,
    PALETTE_LINKVISITED = 15,
    PALETTE_ALTERNATEBASE = 16,
    PALETTE_NOROLE = 17,
    PALETTE_TOOLTIPBASE = 18,
    PALETTE_TOOLTIPTEXT = 19,
};

// The application palette as the colour code sees it: the RGB of a role in
// the current colour group.
class IPaletteProvider {
public:
    // 0x00BBGGRR colour of the role.
    virtual unsigned int vcrGetRGB(EPaletteRole eRole) const = 0;

protected:
    ~IPaletteProvider() = default;
};

// The value of a colour property that was never given one.
constexpr unsigned int COULEUR_INDEFINIE = 0xFBADC0DEu;

class CCouleur {
public:
    // A new colour is unset.
    constexpr CCouleur() : m_nCouleur(COULEUR_INDEFINIE) {}
    constexpr CCouleur(unsigned int nCouleur) : m_nCouleur(nCouleur) {}

    // The stored value as it is, tags included.
    constexpr unsigned int nGetValeur() const { return m_nCouleur; }
    void SetValeur(unsigned int nCouleur) { m_nCouleur = nCouleur; }

    // Conversion to RGB: a theme colour is looked up in the application
    // palette; the unset colour, transparent and automatic give 0xFFFFFFFF;
    // any other value (plain RGB, unknown tags) is returned as it is.
    operator unsigned int() const;

    // A plain RGB value (below 0x01000000).
    constexpr bool bEstRVB() const { return m_nCouleur < 0x01000000u; }
    // A plain RGB value sets *pbOk (may be null) and is returned; any other
    // value clears *pbOk and returns nDefaut.
    unsigned int coSafeCast2COLORREF(unsigned int nDefaut, bool* pbOk) const;
    // A plain RGB value as it is; otherwise the painter's resolution of this
    // colour, or white when there is no painter (or no resolver installed,
    // see ms_pfnResoutCouleurPeintre).
    unsigned int crRecupereCouleur(IPeintre* piPeintre) const;

    // Darker and lighter shades: the 3D theme colours step along their
    // ladder (Sys3DTresClair, Sys3DClair, Sys3DBouton, Sys3DFonce,
    // Sys3DTresFonce, with white and black at the ends); transparent stays;
    // any other colour moves each RGB component by 64, clamped.
    CCouleur clPlusFonce() const;
    CCouleur clPlusClair() const;

    // This colour in RGB equals nRGB, or no component differs by more than
    // nTolerance.
    bool bCouleurProche(unsigned int nRGB, int nTolerance) const;

    // 1 - (0.299 R + 0.587 G + 0.114 B) / 255: 0 for white, 1 for black.
    static double s_dPerceptiveLuminance(unsigned int nRGB);
    static bool s_bEstPerceptiveLuminanceClaire(unsigned int nRGB);  // below 0.5
    static bool s_bEstPerceptiveLuminanceFonce(unsigned int nRGB);   // 0.5 or more
    // The text colour to use on a background: black on a light background
    // and white on a dark one, unless a preferred colour is given (not the
    // unset colour) that contrasts with the background (exactly one of the
    // two is light).
    static unsigned int s_crGetBestForegroundColor(unsigned int nFond, unsigned int nPrefere);

    // "#RRGGBB" (upper-case hexadecimal, red first) of an RGB value; only
    // its 24 colour bits are written.
    static void sGetcouleurHtml(unsigned int nRGB, CTString& clTexte);
    // The same for this colour converted to RGB.
    void GetcouleurHtml(CTString& clTexte) const;

    // How a painter resolves a tagged colour into RGB. The painter's
    // interface belongs to the GUI layer, which installs this resolver at
    // start; null (the default) means no painter can be asked.
    using PFNRESOUTCOULEURPEINTRE = unsigned int (*)(IPeintre* piPeintre, unsigned int nCouleur);
    static PFNRESOUTCOULEURPEINTRE ms_pfnResoutCouleurPeintre;

    // The palette that resolves theme colours. Null restores the built-in
    // default palette. Installed once at module start, before colours are
    // converted from other threads.
    static void s_SetPaletteProvider(const IPaletteProvider* piProvider);
    static const IPaletteProvider* s_piGetPaletteProvider();
    // The built-in palette: fixed values close to the toolkit's default look.
    static const IPaletteProvider& s_riPaletteParDefaut();
    // The palette role a theme tag is resolved through; false for any value
    // that is not one of the theme colours.
    static bool s_bGetRolePalette(unsigned int nCouleur, EPaletteRole* peRole);

    // Named colours.
    static const CCouleur Noir;
    static const CCouleur Rouge;
    static const CCouleur Vert;
    static const CCouleur Bleu;
    static const CCouleur Magenta;
    static const CCouleur Jaune;
    static const CCouleur Cyan;
    static const CCouleur RougeFonce;
    static const CCouleur VertFonce;
    static const CCouleur BleuFonce;
    static const CCouleur MagentaFonce;
    static const CCouleur JauneFonce;
    static const CCouleur CyanFonce;
    static const CCouleur Blanc;
    static const CCouleur Gris;
    static const CCouleur GrisFonce;
    static const CCouleur JauneBulle;
    static const CCouleur OrangeFonce;
    // Theme colours, resolved through the palette.
    static const CCouleur Sys3DClair;
    static const CCouleur Sys3DTresClair;
    static const CCouleur Sys3DBouton;
    static const CCouleur Sys3DFonce;
    static const CCouleur Sys3DTresFonce;
    static const CCouleur SysTexte;
    static const CCouleur SysFondFenetre;
    static const CCouleur SysSelected;
    static const CCouleur SysSelectedText;
    static const CCouleur SysTexteFenetre;
    static const CCouleur SysScrollBar;
    static const CCouleur SysMenuText;
    static const CCouleur SysMenuFond;
    static const CCouleur SysFondMDI;
    static const CCouleur SysFondBulle;
    static const CCouleur SysTexteBulle;
    // Special states.
    static const CCouleur Transparent;
    static const CCouleur Automatique;

private:
    unsigned int m_nCouleur;
};
static_assert(sizeof(CCouleur) == 4);

inline constexpr CCouleur CCouleur::Noir{0x000000u};
inline constexpr CCouleur CCouleur::Rouge{0x0000FFu};
inline constexpr CCouleur CCouleur::Vert{0x00FF00u};
inline constexpr CCouleur CCouleur::Bleu{0xFF0000u};
inline constexpr CCouleur CCouleur::Magenta{0xFF00FFu};
inline constexpr CCouleur CCouleur::Jaune{0x00FFFFu};
inline constexpr CCouleur CCouleur::Cyan{0xFFFF00u};
inline constexpr CCouleur CCouleur::RougeFonce{0x000080u};
inline constexpr CCouleur CCouleur::VertFonce{0x008000u};
inline constexpr CCouleur CCouleur::BleuFonce{0x800000u};
inline constexpr CCouleur CCouleur::MagentaFonce{0x800080u};
inline constexpr CCouleur CCouleur::JauneFonce{0x008080u};
inline constexpr CCouleur CCouleur::CyanFonce{0x808000u};
inline constexpr CCouleur CCouleur::Blanc{0xFFFFFFu};
inline constexpr CCouleur CCouleur::Gris{0xC0C0C0u};
inline constexpr CCouleur CCouleur::GrisFonce{0x808080u};
inline constexpr CCouleur CCouleur::JauneBulle{0xE8FFFFu};
inline constexpr CCouleur CCouleur::OrangeFonce{0x0080FFu};
inline constexpr CCouleur CCouleur::Sys3DClair{0xF1000000u};
inline constexpr CCouleur CCouleur::Sys3DTresClair{0xF1800000u};
inline constexpr CCouleur CCouleur::Sys3DBouton{0xF2000000u};
// Sys3DFonce to SysFondMDI: 0xF3000000 + k x 0x800000, k = 0 to 9.
inline constexpr CCouleur CCouleur::Sys3DFonce{0xF3000000u};
inline constexpr CCouleur CCouleur::Sys3DTresFonce{0xF3800000u};
inline constexpr CCouleur CCouleur::SysTexte{0xF4000000u};
inline constexpr CCouleur CCouleur::SysFondFenetre{0xF4800000u};
inline constexpr CCouleur CCouleur::SysSelected{0xF5000000u};
inline constexpr CCouleur CCouleur::SysSelectedText{0xF5800000u};
inline constexpr CCouleur CCouleur::SysTexteFenetre{0xF6000000u};
inline constexpr CCouleur CCouleur::SysScrollBar{0xF6800000u};
inline constexpr CCouleur CCouleur::SysMenuText{0xF7000000u};
inline constexpr CCouleur CCouleur::SysMenuFond{0xF7000001u};
inline constexpr CCouleur CCouleur::SysFondMDI{0xF7800000u};
inline constexpr CCouleur CCouleur::SysFondBulle{0xF7900001u};
inline constexpr CCouleur CCouleur::SysTexteBulle{0xF7900002u};
inline constexpr CCouleur CCouleur::Transparent{0xFF000000u};
inline constexpr CCouleur CCouleur::Automatique{0xFF000001u};

// Stored as the 32-bit value as it is, tags included. Reading throws the
// module error (KVERR_ENREGISTREMENT_ENDOMMAGE) when fewer than 4 bytes
// remain.
CKVBuffer& operator<<(CKVBuffer& clBuffer, const CCouleur& clCouleur);
CKVBuffer& operator>>(CKVBuffer& clBuffer, CCouleur& clCouleur);

// ---- Colour spaces ----
// All on 0x00BBGGRR values. Packed HSL and HSV values are laid out the same
// way: hue in the low byte, saturation in the second, lightness or value in
// the third, each 0 to 255.

// Hue, saturation and lightness between 0 and 1.
struct STHSLDouble {
    double dH;
    double dS;
    double dL;
};

// floor(x), plus 1 when the fraction is greater than 0.5: 2.5 gives 2 and
// 2.51 gives 3.
int nDouble2Int(double x);

STHSLDouble stRGB_To_HSLDouble(unsigned int nRGB);
// Hue and lightness rounded with nDouble2Int after scaling by 255,
// saturation scaled and truncated.
unsigned int nRGB_To_HSL(unsigned int nRGB);
// Hue (degrees scaled to 0-255) and value rounded with nDouble2Int,
// saturation truncated.
unsigned int nRGB_To_HSV(unsigned int nRGB);
// Back to RGB; components scaled by 255 and truncated.
unsigned int coHSLDouble_To_RGB(const STHSLDouble& stHSL);
// Packed HSL back to RGB (each byte divided by 255 first).
unsigned int nHSL_To_RGB(unsigned int nHSL);

// Replace the lightness and/or saturation byte (0-255) of the colour's
// packed HSL form.
unsigned int nRGB_SetLight(unsigned int nRGB, int nLumiere);
unsigned int nRGB_SetSaturation(unsigned int nRGB, int nSaturation);
unsigned int nRGB_SetLightSaturation(unsigned int nRGB, int nLumiere, int nSaturation);
// Add dDelta x 255 to the lightness or saturation byte of the colour's packed
// HSL form, clamped to 0-255 and truncated.
unsigned int nRGB_ChangeLight(unsigned int nRGB, double dDelta);
unsigned int nRGB_ChangeSaturation(unsigned int nRGB, double dDelta);
