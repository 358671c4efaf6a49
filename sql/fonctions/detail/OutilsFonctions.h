// Internal to the function nodes: what several of their files share (the
// text kinds, NULL results and decimal magnitudes).
#pragma once
#include <cstdint>

#include "base/values/Any.h"
#include "sql/types/TypesNQ.h"

namespace fonctions_detail {

// Whether an item type is a Unicode text or memo.
inline bool bLarge(eNQTYPES e) { return e == NQTYPE_TEXTE_UNICODE || e == NQTYPE_MEMO_UNICODE; }

// Whether a language type is a wide string (dynamic or fixed).
inline bool bTexteW(unsigned u) { return u == ANYTYPE_KLDSTRW || u == ANYTYPE_KLPSTRW; }

// A NULL of language type w.
inline void EcritNull(CAny* pcl, uint16_t w) {
    pcl->__SetType(w);
    pcl->SetNull();
}

// The 16-byte magnitude of a decimal value.
using u128 = unsigned __int128;

// 10 to the power n; 1 for n at or below 0.
inline u128 Puissance10(int n) {
    u128 r = 1;
    while (n-- > 0) r *= 10;
    return r;
}

}  // namespace fonctions_detail
