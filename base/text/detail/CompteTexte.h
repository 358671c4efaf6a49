// Internal to the code-page and Unicode conversions (CodePage.cpp,
// xEmulUnicode.cpp): the count of units a conversion reads.
#pragma once
#include <cstddef>

namespace conversion_detail {

// Resolves a count of -1 to the length of s with its terminator, longueur(s)
// giving the length without it; a length of nMax or more is refused. False
// when there is nothing to convert: null s, a count of 0 or below -1.
template <typename T, typename F>
bool bCompteAvecTerminateur(const T* s, int& n, F longueur, size_t nMax) {
    if (!s || n == 0 || n < -1) return false;
    if (n == -1) {
        size_t len = longueur(s);
        if (len >= nMax) return false;
        n = static_cast<int>(len) + 1;
    }
    return true;
}

}  // namespace conversion_detail
