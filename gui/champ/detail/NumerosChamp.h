// What the plane and pane memberships of a control share: the test that
// tells a number from a list given as text, the reading of one number of
// such a list, and the reading of a record's count, checked against the
// bytes left before anything is sized by it. Not for use outside gui/champ.
#pragma once
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cwchar>

#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "base/values/Any.h"

namespace kvchamp {

// The module's record error (gui/composante/ErreursOBJ.h): bytes there, bytes announced.
constexpr unsigned nERREUR_TAILLE_BLOC = 10011;

// The language's numeric types (2 to 9 and 14): such a value is one number,
// never a list, whatever its text.
inline bool bEstTypeNumerique(const CAny& clValeur) {
    const uint8_t n = clValeur.nGetTypeCode();
    return (n >= ANYTYPE_KLUI1 && n <= ANYTYPE_KLI8) || n == ANYTYPE_KLUIX;
}

// The decimal integer at the start of a piece of a list (after white space,
// up to the first character that is not a digit; 0 when none). Values past
// the 32-bit range stay at its bounds instead of wrapping into another
// number.
inline int nLitNombre(const wchar_t* psz) {
    const long n = std::wcstol(psz, nullptr, 10);
    if (n > INT_MAX) return INT_MAX;
    if (n < INT_MIN) return INT_MIN;
    return static_cast<int>(n);
}

// Reads a 32-bit count of 32-bit entries. A count of 1 or more that the
// bytes left cannot hold throws 10011 (bytes left, bytes announced) with the
// reader at the end of the buffer; a count below 1 is answered as it is.
inline int32_t nLitNombreEntrees(CKVBuffer& clBuffer) {
    int32_t n = 0;
    clBuffer >> n;
    if (n <= 0) return n;
    const size_t nReste = clBuffer.nGetRemaining();
    if (static_cast<size_t>(n) <= nReste / 4) return n;
    clBuffer.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_FIN);
    const uint64_t nAnnonce = uint64_t(4) * static_cast<uint64_t>(n);
    throw _CXErrorModule<1>(nERREUR_TAILLE_BLOC, static_cast<int>(nReste > INT_MAX ? INT_MAX : nReste),
                            static_cast<unsigned>(nAnnonce > UINT32_MAX ? UINT32_MAX : nAnnonce));
}

}  // namespace kvchamp
