/*
 * Records a measured total with its key, then adjusts it by differences.
 */
#include "gui/listes/CacheHauteurListe.h"

#include <cstdint>

void CCacheHauteurListe::SetHauteur(int32_t nTotal, int32_t nCle) {
    m_nTotal = nTotal;
    m_nCle = nCle;
    m_bValide = 1;
}

void CCacheHauteurListe::AjouteHauteur(int32_t nDelta) {
    // Summed in 64 bits, so INT32_MAX plus 1 reaches the range test without overflowing.
    const int64_t llTotal = static_cast<int64_t>(m_nTotal) + nDelta;
    if (llTotal < 0 || llTotal > INT32_MAX) {
        m_bValide = 0;
        return;
    }
    m_nTotal = static_cast<int32_t>(llTotal);
}
