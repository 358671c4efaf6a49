// Hue, lightness and saturation of an RGB colour and back, in doubles: the
// conversions the colour series use to lighten and darken a base colour.
// Hue in degrees (0 to 360; a pure red answers 360, not 0), lightness and
// saturation in percent (0 to 100).
#pragma once
#include <cstdint>

// Four bytes: red, green, blue, and a fourth byte the conversions set to 0.
struct stRGBCOLOR {
    uint8_t byRouge;
    uint8_t byVert;
    uint8_t byBleu;
    uint8_t byReserve;
};
static_assert(sizeof(stRGBCOLOR) == 4);

// Three doubles in this order: hue, lightness, saturation.
struct stHLSCOLOR_DOUBLE {
    double dTeinte;
    double dLuminosite;
    double dSaturation;
};

void RGBToHLS_DOUBLE(stHLSCOLOR_DOUBLE* pstHLS, stRGBCOLOR stRGB);
// A saturation of exactly 0 gives the grey of that lightness.
void HLSToRGB_DOUBLE(stRGBCOLOR* pstRGB, double dTeinte, double dLuminosite, double dSaturation);

// The same over 0x00BBGGRR colour values (the high byte is dropped; the
// result's high byte is 0).
inline stRGBCOLOR stRGBFromCouleur(uint32_t nCouleur) {
    return stRGBCOLOR{uint8_t(nCouleur & 0xFF), uint8_t((nCouleur >> 8) & 0xFF), uint8_t((nCouleur >> 16) & 0xFF), 0};
}
inline uint32_t nCouleurFromRGB(const stRGBCOLOR& st) {
    return uint32_t(st.byRouge) | (uint32_t(st.byVert) << 8) | (uint32_t(st.byBleu) << 16);
}
