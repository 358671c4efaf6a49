// Windows-style system calls emulated on Linux, under their Windows names and
// signatures, and the Windows structures they use (same field order and
// widths; wide characters are 4-byte wchar_t here).
#pragma once
#include <cstddef>
#include <cstdint>

// Length of a LOGFONT face name, terminator included.
constexpr int LF_FACESIZE = 32;

// A logical font: heights are pixels (negative: character height).
struct tagLOGFONTW {
    int32_t lfHeight;
    int32_t lfWidth;
    int32_t lfEscapement;   // tenths of a degree
    int32_t lfOrientation;  // tenths of a degree
    int32_t lfWeight;       // 400 normal, 700 bold
    uint8_t lfItalic;
    uint8_t lfUnderline;
    uint8_t lfStrikeOut;
    uint8_t lfCharSet;
    uint8_t lfOutPrecision;
    uint8_t lfClipPrecision;
    uint8_t lfQuality;
    uint8_t lfPitchAndFamily;
    wchar_t lfFaceName[LF_FACESIZE];
};
static_assert(sizeof(tagLOGFONTW) == 156);
static_assert(offsetof(tagLOGFONTW, lfWeight) == 16);
static_assert(offsetof(tagLOGFONTW, lfItalic) == 20);
static_assert(offsetof(tagLOGFONTW, lfPitchAndFamily) == 27);
static_assert(offsetof(tagLOGFONTW, lfFaceName) == 28);
typedef tagLOGFONTW LOGFONTW;
typedef tagLOGFONTW LOGFONT;

// a x b / c with a 64-bit product, rounded to the nearest integer (halves
// away from zero). -1 when c is 0 or when the result does not fit in 32 bits,
// as the Windows call answers.
int MulDiv(int nNumber, int nNumerator, int nDenominator);
