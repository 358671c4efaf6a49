// Fuzzes the stand-in virtual machine's decimal numbers: the reader of
// number texts (even selector byte; bit 1 allows an exponent) and of the
// 18-byte data form with the four operations (odd selector: two forms
// follow, bits 1-2 pick the operation). Whatever is read or computed must
// write back to a text that reads to the same value, and its data form
// must read back to it too.
#include <cstdlib>
#include <cstring>
#include <string>

#include "host/vm/HostDecimal.h"

using namespace kvhost;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (nTaille < 1 || nTaille > 4096) return 0;
    const uint8_t bySelecteur = pbyDonnees[0];
    STDecimalHote a;
    if (bySelecteur % 2 == 0) {
        std::wstring s;
        for (size_t i = 1; i < nTaille && pbyDonnees[i]; ++i) s += static_cast<wchar_t>(pbyDonnees[i]);
        if (nDecimalDepuisTexte(s, (bySelecteur & 2) != 0, a) != 0) return 0;
    } else {
        if (nTaille < 1 + 2 * 18) return 0;
        uint8_t abyA[18], abyB[18];
        std::memcpy(abyA, pbyDonnees + 1, 18);
        std::memcpy(abyB, pbyDonnees + 19, 18);
        STDecimalHote x, y;
        if (!bDecimalDepuisDonnees(abyA, x) || !bDecimalDepuisDonnees(abyB, y)) return 0;
        if (nCalculDecimal(static_cast<EOperationHote>((bySelecteur >> 1) & 3), x, y, a) != 0) return 0;
    }
    STDecimalHote relu;
    if (nDecimalDepuisTexte(sDecimalVersTexte(a), false, relu) != 0 || nCompareDecimaux(a, relu) != 0) abort();
    uint8_t aby[18];
    DecimalVersDonnees(a, aby);
    if (!bDecimalDepuisDonnees(aby, relu) || nCompareDecimaux(a, relu) != 0) abort();
    return 0;
}
