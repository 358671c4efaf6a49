// Rectangle helpers of the Windows emulation layer, as the charts module
// carries them (each answers true), and the right-to-left reversal of mask
// texts.
#pragma once

#include "base/platform/WinGDI.h"

class CTString;

// left, top, right and bottom become 0.
bool bEmule_SetRectEmpty(tagRECT* pRect);
// The smallest rectangle holding both (an empty rectangle takes part like
// any other): min of left and top, max of right and bottom.
bool bEmule_UnionRect(tagRECT* pResultat, const tagRECT* pA, const tagRECT* pB);
// left -= dx, right += dx, top -= dy, bottom += dy (saturated at the 32-bit
// limits instead of wrapping).
bool bEmule_InflateRect(tagRECT* pRect, int dx, int dy);

// The characters of the text in reverse order (masks of languages written
// right to left).
void _InverseMasqueR2L(CTString* psTexte);
