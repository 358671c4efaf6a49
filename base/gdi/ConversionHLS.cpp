/*
 * Converts colours between byte RGB and hue, lightness and saturation, keeping no state between
 * calls. One direction derives everything from the largest and smallest channel. The other turns
 * lightness and saturation into two bounds, m1 and m2, and samples one hue curve three times, 120
 * degrees apart, for the channels.
 */
#include "base/gdi/ConversionHLS.h"

#include <algorithm>

namespace {

uint8_t byCalcRGBComponent(double m1, double m2, double h) {
    // One correction is enough for a hue of 0 to 360 shifted by 120 either way: 480 becomes 120
    // and -120 becomes 240.
    if (h > 360) h -= 360;
    if (h < 0) h += 360;
    double v;
    if (h < 60) v = m1 + (m2 - m1) * h / 60;
    else if (h < 180) v = m2;
    else if (h < 240) v = m1 + (m2 - m1) * (240 - h) / 60;
    else v = m1;
    // Held to a byte: rounding in the lines above cannot wrap a channel.
    return static_cast<uint8_t>(std::clamp(v * 255, 0.0, 255.0));
}

}  // namespace

void RGBToHLS_DOUBLE(stHLSCOLOR_DOUBLE* pstHLS, stRGBCOLOR stRGB) {
    const double r = stRGB.byRouge / 255.0;
    const double g = stRGB.byVert / 255.0;
    const double b = stRGB.byBleu / 255.0;
    const double dMax = std::max({r, g, b});
    const double dMin = std::min({r, g, b});
    const double l = (dMax + dMin) / 2;
    double h = 0, s = 0;
    // A grey keeps hue and saturation 0 and must skip the divisions by d.
    if (dMax != dMin) {
        const double d = dMax - dMin;
        s = l <= 0.5 ? d / (dMax + dMin) : d / (2 - dMax - dMin);
        const double rc = (dMax - r) / d;
        const double gc = (dMax - g) / d;
        const double bc = (dMax - b) / d;
        if (r == dMax) h = (6 + bc - gc) * 60;
        else if (g == dMax) h = (2 + rc - bc) * 60;
        else h = (4 + gc - rc) * 60;
        if (h < 0) h += 360;
        // Yellow takes the red branch with bc 1 and gc 0, so 420 comes back to 60 here.
        if (h > 360) h -= 360;
    }
    pstHLS->dTeinte = h;
    pstHLS->dLuminosite = std::clamp(l * 100, 0.0, 100.0);
    pstHLS->dSaturation = std::clamp(s * 100, 0.0, 100.0);
}

void HLSToRGB_DOUBLE(stRGBCOLOR* pstRGB, double dTeinte, double dLuminosite, double dSaturation) {
    *pstRGB = stRGBCOLOR{0, 0, 0, 0};
    if (dSaturation == 0) {
        // Truncated, not rounded: a lightness of 50 gives 127.
        const uint8_t by = static_cast<uint8_t>(std::clamp(dLuminosite * 255 / 100, 0.0, 255.0));
        *pstRGB = stRGBCOLOR{by, by, by, 0};
        return;
    }
    const double l = dLuminosite / 100;
    const double s = dSaturation / 100;
    const double m2 = l <= 0.5 ? l * (1 + s) : l + s - l * s;
    const double m1 = 2 * l - m2;
    pstRGB->byRouge = byCalcRGBComponent(m1, m2, dTeinte + 120);
    pstRGB->byVert = byCalcRGBComponent(m1, m2, dTeinte);
    pstRGB->byBleu = byCalcRGBComponent(m1, m2, dTeinte - 120);
}
