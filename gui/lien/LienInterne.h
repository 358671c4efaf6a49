// Type-code helpers shared by the data link and the controls.
#pragma once

namespace kvlien {
// Language type codes of texts, and of wide texts.
inline bool bEstTypeChaine(int n) { return (n >= 16 && n <= 23) || n == 81 || n == 110 || n == 134; }
inline bool bEstTypeChaineUnicode(int n) { return n == 110 || n == 81 || n == 16 || n == 20; }
// Language type codes of integers (signed and unsigned, every size).
inline bool bEstTypeEntier(int n) { return (n >= 2 && n <= 9) || n == 14; }
}  // namespace kvlien
