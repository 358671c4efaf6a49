// Helpers shared by the data link's sources (not for other areas).
#pragma once

namespace kvlien {
// Language type codes of texts, and of wide texts.
inline bool bEstTypeChaine(int n) { return (n >= 16 && n <= 23) || n == 81 || n == 110 || n == 134; }
inline bool bEstTypeChaineUnicode(int n) { return n == 110 || n == 81 || n == 16 || n == 20; }
}  // namespace kvlien
