// The stand-in virtual machine's decimal numbers (type 13): a signed integer
// of at most 38 digits with a scale of 0 to 38 decimals, value = integer /
// 10^scale. Results are kept normalised (no trailing zero among the
// decimals) and rounded half away from zero to 38 significant digits; a
// result whose integer part needs more than 38 digits is out of range.
// Quotients are rounded to 18 decimals.
//
// The object the value factory hands out holds the 18-byte data form
// declared in base/abi/VMValueServices.h.
#pragma once
#include <cstdint>
#include <string>

#include "host/vm/HostValeurs.h"

class IDecimalVM;
class IVMFactory;

namespace kvhost {

__extension__ typedef __int128 EntierDecimal;

struct STDecimalHote {
    EntierDecimal m = 0;   // |m| < 10^38
    uint8_t nEchelle = 0;  // decimals, 0 to 38
};

constexpr int DECIMAL_CHIFFRES_MAX = 38;
constexpr int DECIMAL_ECHELLE_QUOTIENT = 18;

// A number text: blanks (space, tab) around, a sign, digits with at most one
// '.', and, with bExposant, an exponent ("e" or "E", a sign, digits). A blank
// text is 0. 104 for another text, 106 when out of range.
int nDecimalDepuisTexte(const std::wstring& s, bool bExposant, STDecimalHote& d);
// value = nEntier / 10^nEchelle, rounded to fit; 106 when out of range.
int nDecimalDepuisEntier(EntierDecimal nEntier, int nEchelle, STDecimalHote& d);

// '-' for a negative value, the integer digits ("0" when none), then '.' and
// the decimals without trailing zeros.
std::wstring sDecimalVersTexte(const STDecimalHote& d);
// The nearest real (correctly rounded).
double dDecimalVersReel(const STDecimalHote& d);
// value rounded half away from zero to nEchelle decimals, as an integer of
// that scale; false when it does not fit 128 bits.
bool bDecimalArrondi(const STDecimalHote& d, int nEchelle, EntierDecimal& n);
// value truncated toward zero; bFraction tells whether decimals were dropped.
EntierDecimal nDecimalTronque(const STDecimalHote& d, bool& bFraction);

// -1, 0 or 1, exactly.
int nCompareDecimaux(const STDecimalHote& a, const STDecimalHote& b);
// + - * /: 0, 106 (out of range), 107 (division by zero), 105 (modulo).
int nCalculDecimal(EOperationHote e, const STDecimalHote& a, const STDecimalHote& b, STDecimalHote& r);

// The 18-byte data form and back; false when the bytes are not one (a scale
// above 38, 38 digits exceeded, or unused bits set).
void DecimalVersDonnees(const STDecimalHote& d, uint8_t (&aby)[18]);
bool bDecimalDepuisDonnees(const uint8_t (&aby)[18], STDecimalHote& d);

// The value factory behind pQueryProxy(102), and a new object of its own
// holding d (null when memory runs out).
IVMFactory& FabriqueDecimaux();
IDecimalVM* piCreeDecimal(const STDecimalHote& d);

}  // namespace kvhost
