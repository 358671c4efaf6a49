#include "charts/model/Palette.h"

const unsigned int CPaletteCouleurGrapheLegacy::ms_tabCouleurs11[11] = {
    0x40D4FF, 0xF89DD7, 0xE6C365, 0x33E4B0, 0x69BFFF, 0xFFA3B2, 0xCBD75E, 0x2BEBD8, 0xC79DFF, 0xE8AF67, 0x71E388};
const unsigned int CPaletteCouleurGrapheLegacy::ms_tabCouleurs12[12] = {
    0x808000, 0xFF9999, 0x663399, 0x35ABFD, 0x00CC00, 0x8080FF, 0xCC6600, 0xFFCCCC, 0x0000FF, 0x00FFFF, 0x800080, 0xFF0000};

void CPaletteCouleurGrapheLegacy::_Init(int ePalette) {
    if (ePalette == PALETTE_GRF_MODERNE) {
        m_pTable = ms_tabCouleurs11;
        m_nTaille = 11;
    } else {
        m_pTable = ms_tabCouleurs12;
        m_nTaille = 12;
    }
}

unsigned int CPaletteCouleurGrapheLegacy::vcrGetCouleur(long nIndice) {
    // The remainder is taken non-negative so that no index reads outside
    // the table (the largest index does not wrap: it is reduced first).
    int64_t n = (int64_t{nIndice} % m_nTaille + 1) % m_nTaille;
    if (n < 0) n += m_nTaille;
    return m_pTable[n];
}
