// A logical font at screen resolution: the layout of CLogFont96 (a
// tagLOGFONTW), with sizes in pixels of the screen instead of 96 dpi.
#pragma once
#include "gui/valeurs/LogFont96.h"

struct CLogFontEcran : tagLOGFONTW {
    CLogFontEcran() : tagLOGFONTW{} {}
    // The 96-dpi font with height and width multiplied by dpi / 96
    // (rounded half away from zero).
    void CopieFromCLogFont96(const CLogFont96& st, int nDPI);
};
static_assert(sizeof(CLogFontEcran) == sizeof(CLogFont96));
