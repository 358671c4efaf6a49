#include "base/platform/WinApi.h"

#include <climits>
#include <cstdint>

int MulDiv(int nNumber, int nNumerator, int nDenominator) {
    if (nDenominator == 0) return -1;
    // |a x b| < 2^62 and |c| <= 2^31: nothing here overflows 64 bits.
    const int64_t nProduit = static_cast<int64_t>(nNumber) * nNumerator;
    const bool bNegatif = (nProduit < 0) != (nDenominator < 0);
    const uint64_t nP = nProduit < 0 ? 0 - static_cast<uint64_t>(nProduit) : static_cast<uint64_t>(nProduit);
    const uint64_t nD = nDenominator < 0 ? 0 - static_cast<uint64_t>(static_cast<int64_t>(nDenominator))
                                         : static_cast<uint64_t>(nDenominator);
    const uint64_t nQ = (nP + nD / 2) / nD;
    if (bNegatif) {
        if (nQ > static_cast<uint64_t>(INT_MAX) + 1) return -1;
        return static_cast<int>(0 - static_cast<int64_t>(nQ));
    }
    if (nQ > static_cast<uint64_t>(INT_MAX)) return -1;
    return static_cast<int>(nQ);
}
