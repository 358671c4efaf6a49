// Windows GDI records that stored formats and drawing code share, laid out
// as on Windows with 32-bit LONG fields. Wide characters are this
// platform's 4-byte wchar_t, so a LOGFONT's face name holds 32 of them.
#pragma once
#include <cstddef>
#include <cstdint>

struct tagPOINT {
    int32_t x;
    int32_t y;
};
static_assert(sizeof(tagPOINT) == 8);
static_assert(offsetof(tagPOINT, y) == 4);

struct tagSIZE {
    int32_t cx;
    int32_t cy;
};
static_assert(sizeof(tagSIZE) == 8);
static_assert(offsetof(tagSIZE, cy) == 4);

// Right and bottom are outside the rectangle.
struct tagRECT {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};
static_assert(sizeof(tagRECT) == 16);
static_assert(offsetof(tagRECT, bottom) == 12);

using POINT = tagPOINT;
using RECT = tagRECT;

constexpr int LF_FACESIZE = 32;

struct tagLOGFONTW {
    int32_t lfHeight;
    int32_t lfWidth;
    int32_t lfEscapement;
    int32_t lfOrientation;
    int32_t lfWeight;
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
static_assert(offsetof(tagLOGFONTW, lfItalic) == 20);
static_assert(offsetof(tagLOGFONTW, lfPitchAndFamily) == 27);
static_assert(offsetof(tagLOGFONTW, lfFaceName) == 28);
static_assert(sizeof(tagLOGFONTW) == 28 + 4 * LF_FACESIZE);

using LOGFONTW = tagLOGFONTW;
using LOGFONT = tagLOGFONTW;
