// Helpers for arrays of 32-bit words whose bits are flags: comparisons and
// the tolerant reading of a stored array whose length may differ from the
// reader's.
#pragma once
#include <cstdint>

class CKVBuffer;

class CTemplateTableauBitsManip {
public:
    // Every word equals dwValeur (true for n <= 0).
    static bool s_bEstRAZ(const uint32_t* pdw, int n, uint32_t dwValeur);
    // The arrays are equal word by word (true for n <= 0).
    static bool s_bSontEgaux(const uint32_t* pdwA, const uint32_t* pdwB, int n);
    // Reads a 32-bit stored count s, ORs the first min(s, n) stored words
    // into pdw, skips the stored words beyond n and ORs dwRemplissage into
    // the words from s to n - 1. Throws what the buffer's readers throw on
    // short data.
    static void s_xDeserialiseOr(CKVBuffer& clBuffer, uint32_t* pdw, int n, uint32_t dwRemplissage);
};
