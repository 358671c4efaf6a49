/*
 * Compares arrays of flag words and merges a stored array into the caller's by OR, so bits already
 * set there survive and the whole stored array is consumed.
 */
#include "base/serial/TableauBitsManip.h"

#include "base/serial/KVBuffer.h"

bool CTemplateTableauBitsManip::s_bEstRAZ(const uint32_t* pdw, int n, uint32_t dwValeur) {
    for (int i = 0; i < n; ++i)
        if (pdw[i] != dwValeur) return false;
    return true;
}

bool CTemplateTableauBitsManip::s_bSontEgaux(const uint32_t* pdwA, const uint32_t* pdwB, int n) {
    for (int i = 0; i < n; ++i)
        if (pdwA[i] != pdwB[i]) return false;
    return true;
}

void CTemplateTableauBitsManip::s_xDeserialiseOr(CKVBuffer& clBuffer, uint32_t* pdw, int n, uint32_t dwRemplissage) {
    uint32_t nStocke = 0;
    clBuffer >> nStocke;
    // A negative n counts as 0: nothing is merged and the stored words are skipped.
    const uint32_t nAttendu = n > 0 ? static_cast<uint32_t>(n) : 0;
    const uint32_t nLus = nStocke < nAttendu ? nStocke : nAttendu;
    for (uint32_t i = 0; i < nLus; ++i) {
        uint32_t dw;
        clBuffer >> dw;
        pdw[i] |= dw;
    }
    // The stored words beyond the reader's: skipped, without resizing.
    for (uint32_t i = nLus; i < nStocke; ++i) {
        uint32_t dw;
        clBuffer >> dw;
    }
    // With 2 stored words and n = 4, words 2 and 3 receive the fill.
    for (uint32_t i = nStocke; i < nAttendu; ++i) pdw[i] |= dwRemplissage;
}
