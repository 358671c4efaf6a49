// Small helpers the chart code shares: lighter and darker shades, the slot
// index of a slice or category number, angles, and the LOGFONTW of a
// language font description.
#pragma once
#include <cstdint>

class CDescPolice;
struct tagLOGFONTW;

// Each of the three components below 192 gains 64, the others become 255;
// the high byte is cleared.
unsigned int crPlusClair(unsigned int nCouleur);
// Each component above 64 loses 64, the others become 0; the high byte is
// cleared.
unsigned int crPlusFonce(unsigned int nCouleur);
// 2i for i >= 0, -2i - 1 for i < 0: maps every 32-bit integer onto 0, 1, 2,
// ... Computed in 64 bits (2i passes the 32-bit range from |i| = 2^30 on);
// callers compare the result with the slot bound before using it.
int64_t nIndice(int i);
// Whether a slot index is usable: 0 <= index < the slot bound.
bool bIndiceDansBorne(int64_t nIndiceSlot);
// Adds 2 pi while negative and subtracts it while 2 pi or more. A value that
// is not finite is returned unchanged (it never reaches the range).
double dModulo2PI(double x);
// True when a and b lie in different turns counted from start.
bool bAngleEntre(double dDebut, double a, double b);
// lf zeroed, face name (at most 31 characters and the terminator), height
// |size| x 96 / 72 rounded half away from zero, weight 700 for bold (8) else
// 400, italic from 4, underline from 2, strike-out from 16. A null font
// leaves lf zeroed; a null lf does nothing.
void GetLogFont(const CDescPolice* pclPolice, tagLOGFONTW* pstLogFont);
