/*
 * Holds the version stamp, one writable wide array, and hands out views of it either with its
 * marker or from just past it. The stamp also gives the framework language its first value during
 * static initialisation. The rest are stateless helpers that compare version texts, turn numbers
 * into text and convert between wide and 8-bit strings, the string converters returning new
 * blocks.
 */
#include "base/format/VersionVI.h"

#include <charconv>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "base/platform/XMalloc.h"
#include "base/platform/XMath.h"
#include "base/runtime/DLLExecution.h"
#include "base/text/CodePage.h"
#include "base/text/STR.h"

namespace {
constexpr int kLongueurMarque = 11;  // "VersionVI: "
// glibc's gcvt never uses more significant digits than a double holds.
constexpr int kMaxChiffresGcvt = 17;
}  // namespace

// The marker fills indexes 0 to 10 and the version text 11 to 20. The zero at 21 ends it for
// string functions, so the characters after it are reached only by index.
wchar_t gszVersionVI[26] = {L'V', L'e', L'r', L's', L'i', L'o', L'n', L'V', L'I', L':', L' ',
                            L'0', L'1', L'F', L'2', L'5', L'0', L'0', L'8', L'9', L'f', 0,
                            L'x', L' ', L' ', 0};

// The framework language until the virtual machine gives its own: the
// stamp's product letter. Defined here, after the stamp, so that the stamp
// is set when it is read.
int CInformationModule::ms_nLangueFramework = KLL_nLangueDepuisVersion(gszVersionVI);

const wchar_t* pszGetVersionVI() { return gszVersionVI + kLongueurMarque; }
wchar_t* pszGetVersionVIModifiable() { return gszVersionVI + kLongueurMarque; }
// nIndex counts from the version text and is not checked: 10 reads the first terminator, 14 the
// last element.
wchar_t cGetDansVersionVI(long nIndex) { return gszVersionVI[kLongueurMarque + nIndex]; }
const wchar_t* pszGetMarqueEtVersionVI() { return gszVersionVI; }

// A null version compares as an empty text.
int nCompareVersionModule(const wchar_t* a, const wchar_t* b) {
    return STRG_nCompareRespecteNumerique(STRG_riPrepareInfoLocalePourAppelsMultiples(), a ? a : L"", -1,
                                          b ? b : L"", -1, STR_FLAG_LEXICO);
}

int nCompareVersionModuleA(const char* a, const char* b) {
    return STRG_nCompareRespecteNumerique(STRG_riPrepareInfoLocalePourAppelsMultiples(), a ? a : "", -1,
                                          b ? b : "", -1, STR_FLAG_LEXICO);
}

wchar_t* _wgcvt(double x, int nDigits, wchar_t* pszOut) {
    if (!pszOut) return pszOut;
    // The text of gcvt ("%.*g") in the C locale, whatever locale the process
    // has set: std::to_chars formats as printf does in the C locale (a
    // negative count of digits stands for 6, 0 for 1).
    char sz[520];
    // A request for 30 digits is cut to 17. to_chars writes no terminator, so one byte is held
    // back for it; an error leaves an empty text.
    auto res = std::to_chars(sz, sz + sizeof(sz) - 1, x, std::chars_format::general,
                             nDigits < kMaxChiffresGcvt ? nDigits : kMaxChiffresGcvt);
    *(res.ec == std::errc() ? res.ptr : sz) = 0;
    // pszOut must have room for the text and its terminator, up to 25 characters for a value such
    // as -1.2345678901234567e-308.
    STR_CP1252ToWideChar(sz, -1, pszOut, static_cast<int>(std::strlen(sz)) + 1);
    return pszOut;
}

wchar_t* _ui64towZta(unsigned long n, wchar_t* pszOut, int nBase) { return ui64tow(n, pszOut, nBase); }
char* _ui64toaZta(unsigned long n, char* pszOut, int nBase) {
    ui64toa(n, pszOut, nBase);
    return pszOut;
}
wchar_t* _i64towZta(long n, wchar_t* pszOut, int nBase) { return i64tow(n, pszOut, nBase); }
char* _i64toaZta(long n, char* pszOut, int nBase) { return i64toa(n, pszOut, nBase); }

// With n >= 0 the block has n + 1 bytes whatever the text's length: "abc" with n = 5 gives three
// letters and three zeros. The caller releases it with free.
char* pszXSTR2CSTR(const wchar_t* s, int n) {
    size_t nLu = 0;
    if (s) nLu = n < 0 ? std::wcslen(s) : wcsnlen(s, static_cast<size_t>(n));
    if (nLu > INT_MAX - 1) return nullptr;
    size_t nTaille = n < 0 ? nLu : static_cast<size_t>(n);
    char* p = static_cast<char*>(std::calloc(nTaille + 1, 1));
    if (!p) return nullptr;
    if (nLu) STR_WideCharToCP1252(s, static_cast<int>(nLu), p, static_cast<int>(nLu), nullptr, nullptr);
    return p;
}

// Unusable input or a failed conversion gives an empty string; null means that the allocation
// failed.
wchar_t* pszCSTR2XSTR(const char* s, int n, int nCodePage) {
    if (!s || n == 0 || n < -1 || (n == -1 && !*s)) return STR_pszCreate(L"");
    if (n == -1) {
        size_t l = std::strlen(s);
        if (l > INT_MAX) return STR_pszCreate(L"");
        n = static_cast<int>(l);
    }
    if (nCodePage == -1) nCodePage = STR_nGetCurrentCodePage();
    unsigned int page = static_cast<unsigned int>(nCodePage);
    int nBesoin = MultiByteToWideChar(page, 0, s, n, nullptr, 0);
    if (nBesoin <= 0) return STR_pszCreate(L"");
    wchar_t* p = STR_pszCreate(nBesoin);
    if (!p) return nullptr;
    int k = MultiByteToWideChar(page, 0, s, n, p, nBesoin);
    // k can equal nBesoin, so the block needs nBesoin + 1 characters.
    p[k > 0 ? k : 0] = 0;
    return p;
}

// Here n = 0 copies the whole text, while in pszCSTR2XSTR it gives an empty one; null stays null.
wchar_t* pszXSTR2WSTR(const wchar_t* s, long n) {
    if (!s) return nullptr;
    if (n <= 0) return STR_pszCreate(s);
    return STR_pszCreate(n > INT_MAX ? INT_MAX : static_cast<int>(n), s);
}

wchar_t* pszWSTR2XSTR(const wchar_t* s, long n, int) { return pszXSTR2WSTR(s, n); }
