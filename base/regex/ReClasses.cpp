// Fixed byte classes of code page 1252 (see detail/ReClasses.h).
#include "base/regex/detail/ReClasses.h"

#include <cstring>

#include "base/platform/WinApi.h"
#include "base/regex/ReEngine.h"

namespace kvregex::detail {
namespace {

bool s_bAlnum(uint8_t c) { return LinuxIsCharAlphaNumericA(static_cast<char>(c)); }
bool s_bDigit(uint8_t c) { return c >= '0' && c <= '9'; }
// The superscript digits count as alphanumeric, not as letters.
bool s_bAlpha(uint8_t c) { return s_bAlnum(c) && !s_bDigit(c) && c != 0xB2 && c != 0xB3 && c != 0xB9; }
// 0xD7 is cut out of the range because it is the multiplication sign. The four single bytes are
// capitals that code page 1252 keeps outside that range.
bool s_bUpper(uint8_t c) {
    return (c >= 'A' && c <= 'Z') || c == 0x8A || c == 0x8C || c == 0x8E || c == 0x9F ||
           (c >= 0xC0 && c <= 0xDE && c != 0xD7);
}
// Defined by what is left: a letter that s_bUpper refuses is lower case, even one with no capital
// in the code page.
bool s_bLower(uint8_t c) { return s_bAlpha(c) && !s_bUpper(c); }
// The five bytes without a character in code page 1252.
bool s_bIndefini(uint8_t c) { return c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D; }
bool s_bCntrl(uint8_t c) { return c < 0x20 || c == 0x7F || s_bIndefini(c); }
bool s_bSpace(uint8_t c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
// Exact complement of s_bCntrl, so the five undefined bytes never print.
bool s_bPrint(uint8_t c) { return !s_bCntrl(c); }
// The no-break space prints as a space.
bool s_bGraph(uint8_t c) { return s_bPrint(c) && c != ' ' && c != 0xA0; }

}  // namespace

// pszNom need not end with a zero: lengths are compared first, so memcmp stays inside both
// strings. The index found is used as a CL_ value by s_bDansClasse, so the names must keep the
// order of those constants.
int s_nClasse(const char* pszNom, int nLongueur) {
    static const char* const s_apszNoms[CL_NOMBRE] = {"alnum", "alpha", "lower", "upper", "print", "blank",
                                                       "digit", "cntrl", "graph", "punct", "space", "xdigit"};
    for (int i = 0; i < CL_NOMBRE; ++i)
        if (static_cast<int>(std::strlen(s_apszNoms[i])) == nLongueur &&
            std::memcmp(s_apszNoms[i], pszNom, nLongueur) == 0)
            return i;
    return -1;
}

bool s_bDansClasse(int nClasse, uint8_t c) {
    switch (nClasse) {
    case CL_ALNUM: return s_bAlnum(c);
    case CL_ALPHA: return s_bAlpha(c);
    case CL_LOWER: return s_bLower(c);
    case CL_UPPER: return s_bUpper(c);
    case CL_PRINT: return s_bPrint(c);
    case CL_BLANK: return c == ' ' || c == '\t';
    case CL_DIGIT: return s_bDigit(c);
    case CL_CNTRL: return s_bCntrl(c);
    case CL_GRAPH: return s_bGraph(c);
    // 0xA0 is not punctuation, since s_bGraph has already dropped it.
    case CL_PUNCT: return s_bGraph(c) && !s_bAlnum(c);
    case CL_SPACE: return s_bSpace(c);
    case CL_XDIGIT: return s_bDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    default: return false;
    }
}

}  // namespace kvregex::detail

namespace kvregex {

// Adding 32 takes 'A' (0x41) to 0x61 and 0xC0 to 0xE0. 0xD7 must stay as it is, since 0xF7 is the
// division sign. The other four capitals lie at a different distance from their small letters,
// hence the switch.
unsigned char re_byMinuscule(unsigned char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return static_cast<unsigned char>(c + 32);
    switch (c) {
    case 0x8A: return 0x9A;
    case 0x8C: return 0x9C;
    case 0x8E: return 0x9E;
    case 0x9F: return 0xFF;
    default: return c;
    }
}

}  // namespace kvregex
