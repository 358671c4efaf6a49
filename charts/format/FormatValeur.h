// How the charts module turns numbers into text: a plain fixed-point
// rendering without useless zeros, or the rendering of a numeric mask of
// the language. Neither ever fails.
#pragma once

class CMasqueNumerique;
class CTString;

// The largest decimal count a double carries; more is bounded to it.
constexpr int GRF_DECIMALES_MAX = 15;

// x in fixed point: "%f" when nDecimales is -1, else nDecimales decimals
// (bounded to 0..15; another negative count counts as 0). With decimals,
// trailing zeros go (never the first character) and then a separator left
// last: 12.500 gives "12.5", 12.000 "12", 0.000 "0". Locale-independent
// ('.' separator), whatever the size of the number (1e308 included).
void FormateDouble(double dValeur, CTString* psSortie, int nDecimales);
// x through the mask: a percentage mask is handed x / 100 with two more
// decimals than the mask shows, any other mask x with the mask's decimals.
// A null mask formats plainly with all decimals ("%f" rendering).
void MasqueValeur(double dValeur, CTString* psSortie, const CMasqueNumerique* pclMasque);
