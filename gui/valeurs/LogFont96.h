// The logical font record of the GUI module: a LOGFONT at 96 dots per inch,
// in which every window and control hands its font to the painter and reads
// it back. A negative height is the character height in pixels at 96 dpi.
#pragma once
#include <cstddef>

#include "base/platform/WinGDI.h"

// Fields in order: height, width, escapement, orientation, weight (32-bit),
// italic, underline, strike-out, character set, output precision, clip
// precision, quality, pitch and family (8-bit), face name (32 wide
// characters, terminated). The painter takes it as the tagLOGFONTW it is.
struct CLogFont96 : tagLOGFONTW {
    // A zero record: every field 0, empty face name.
    CLogFont96() : tagLOGFONTW{} {}
    // The face name's capacity without its terminator.
    static constexpr int nLONGUEUR_NOM_MAX = LF_FACESIZE - 1;
};
static_assert(sizeof(CLogFont96) == 156);
static_assert(offsetof(CLogFont96, lfWeight) == 16);
static_assert(offsetof(CLogFont96, lfCharSet) == 23);
static_assert(offsetof(CLogFont96, lfFaceName) == 28);
