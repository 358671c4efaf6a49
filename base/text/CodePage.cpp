/*
 * Converts text between wide characters and numbered code pages, and answers a few Win32-style
 * questions on locale, platform, language and time. The three conversions settle the count first
 * and treat a zero output size as a request to count. Two of them hand pages 0, 1252 and 65001 to
 * dedicated codecs; what remains goes through llConvertit, which runs iconv with the policy for
 * invalid input carried in SConversion. An iconv descriptor lives for one call: the conversion
 * opens it, passes it to llConvertit and closes it before narrowing the result.
 */
#include "base/text/CodePage.h"

#include <cerrno>
#include <climits>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <cwchar>
#include <iconv.h>

#include "base/platform/UTF8.h"
#include "base/text/detail/CompteTexte.h"
#include "base/text/STRCP1252.h"

namespace {
struct SCodePageNom {
    unsigned int nCodePage;
    const char* pszNom;
};

constexpr SCodePageNom kCodePages[] = {
    {1, "CP437"},          {866, "CP866"},        {874, "CP874"},        {932, "CP932"},
    {936, "CP936"},        {949, "CP949"},        {950, "CP950"},        {1047, "IBM1047"},
    {1250, "CP1250"},      {1251, "CP1251"},      {1253, "CP1253"},      {1254, "CP1254"},
    {1255, "CP1255"},      {1256, "CP1256"},      {1257, "CP1257"},      {1258, "CP1258"},
    {1361, "CP1361"},      {20127, "US-ASCII"},   {20866, "KOI8-R"},     {20932, "EUC-JP"},
    {20936, "GB2312"},     {28591, "ISO-8859-1"}, {28592, "ISO-8859-2"}, {28593, "ISO-8859-3"},
    {28594, "ISO-8859-4"}, {28595, "ISO-8859-5"}, {28596, "ISO-8859-6"}, {28597, "ISO-8859-7"},
    {28598, "ISO-8859-8"}, {28599, "ISO-8859-9"}, {28603, "ISO-8859-13"}, {28605, "ISO-8859-15"},
    {50220, "ISO-2022-JP"}, {51949, "EUC-KR"},    {54936, "GB18030"},    {65001, "UTF-8"},
};

// Names of the wide side (UTF-32 little-endian) as different iconv builds
// know it. Towards wide text the //IGNORE forms come first; a caller that
// wants errors on invalid input starts at the plain forms.
constexpr const char* kNomsVersLarge[] = {
    "UCS4LE//IGNORE", "UTF32LE//IGNORE", "UCS-4LE//IGNORE", "UTF-32LE//IGNORE",
    "UCS4LE",         "UTF32LE",         "UCS-4LE",         "UTF-32LE",
};
// No //IGNORE form here: the suffix belongs to the target encoding, and this side is the source.
// Unconvertible characters must also come back as EILSEQ for the replacement to happen.
constexpr const char* kNomsDepuisLarge[] = {"UCS4LE", "UTF32LE"};

const iconv_t kIconvInvalide = reinterpret_cast<iconv_t>(-1);

// What an invalid (or unconvertible) input sequence turns into.
enum class EInvalide {
    Echec,     // the conversion fails
    Saute,     // the sequence is skipped
    Remplace,  // one wide character is replaced by the default text
};

struct SConversion {
    iconv_t cd;
    EInvalide eInvalide;
    const char* pszDefaut;  // for Remplace
    int* pbUtilise;         // for Remplace, may be null
};

// Runs the conversion of nIn bytes into out (nOut bytes), or only counts the
// output when out is null. Returns the bytes produced (those that fit when
// the output fills up), or -1 on failure.
long long llConvertit(const SConversion& cv, const char* in, size_t nIn, char* out, size_t nOut) {
    char tampon[256];  // counting: the output goes here, chunk after chunk
    const bool bCompte = out == nullptr;
    long long total = 0;
    char* pOut = bCompte ? tampon : out;
    size_t nReste = bCompte ? sizeof(tampon) : nOut;
    // Counting adds the chunks already emptied to what lies in tampon: 600 single-byte characters
    // give 256 + 256 + 88. Writing needs just the distance from out.
    auto produit = [&]() -> long long { return bCompte ? total + (pOut - tampon) : pOut - out; };
    auto vide = [&]() {
        total += pOut - tampon;
        pOut = tampon;
        nReste = sizeof(tampon);
    };

    char* pIn = const_cast<char*>(in);
    while (nIn > 0) {
        char* pAvant = pIn;
        size_t r = iconv(cv.cd, &pIn, &nIn, &pOut, &nReste);
        if (r != static_cast<size_t>(-1)) break;
        int e = errno;
        if (e == E2BIG) {
            if (!bCompte) return produit();
            vide();
            continue;
        }
        if (e == EILSEQ) {
            if (nIn == 0) break;  // //IGNORE converters report what they skipped at the end
            switch (cv.eInvalide) {
            case EInvalide::Echec:
                return -1;
            case EInvalide::Saute:
                // An //IGNORE converter may stop after skipping on its own:
                // skip a byte only when it made no progress at all.
                if (pIn == pAvant) {
                    ++pIn;
                    --nIn;
                }
                continue;
            case EInvalide::Remplace: {
                // A null default text means "?"; an empty one drops the character but still sets
                // the flag.
                const char* d = cv.pszDefaut ? cv.pszDefaut : "?";
                size_t nd = std::strlen(d);
                if (bCompte) {
                    // Bypassing tampon also means that a default text longer than 256 bytes cannot
                    // overrun it.
                    total += static_cast<long long>(nd);  // counted without being copied
                } else {
                    if (nd > nReste) return produit();
                    std::memcpy(pOut, d, nd);
                    pOut += nd;
                    nReste -= nd;
                }
                if (cv.pbUtilise) *cv.pbUtilise = 1;
                // The input is wide text in this mode, so one character is skipped, not one byte,
                // which keeps the reading aligned. The minimum stops nIn from wrapping below zero.
                size_t n = nIn < sizeof(wchar_t) ? nIn : sizeof(wchar_t);
                pIn += n;
                nIn -= n;
                continue;
            }
            }
        }
        if (e == EINVAL) {  // a sequence cut by the end of the input
            if (cv.eInvalide == EInvalide::Echec) return -1;
            break;
        }
        return -1;
    }
    // Return a stateful encoding to its initial state.
    for (;;) {
        // A null input asks iconv for the closing shift sequence. One kanji in ISO-2022-JP thus
        // takes 8 bytes: 3 to enter the two-byte set, 2 for the character, 3 to return to ASCII.
        // The loop repeats when tampon lacks room while counting.
        size_t r = iconv(cv.cd, nullptr, nullptr, &pOut, &nReste);
        if (r != static_cast<size_t>(-1)) break;
        if (errno != E2BIG) return -1;
        if (!bCompte) return produit();
        vide();
    }
    return produit();
}

// Zero is the public failure answer, so both -1 and a length too large for an int become 0.
int nResultat(long long n) {
    return (n < 0 || n > INT_MAX) ? 0 : static_cast<int>(n);
}

// Resolves a count of -1 to the length with the terminator; false when there
// is nothing to convert.
bool bCompteTexte(const char* s, int& n) {
    return conversion_detail::bCompteAvecTerminateur(s, n, [](const char* p) { return std::strlen(p); }, INT_MAX);
}

// The limit is lower than for bytes because the count is later multiplied by the character size:
// with a 4-byte wchar_t it is 536870911 characters.
bool bCompteTexte(const wchar_t* s, int& n) {
    return conversion_detail::bCompteAvecTerminateur(s, n, [](const wchar_t* p) { return std::wcslen(p); },
                                                     INT_MAX / sizeof(wchar_t));
}

// Lower-cases at most 99 characters into a local copy, then looks for either spelling:
// "fr_FR.UTF-8" is searched as "fr_fr.utf-8". Null, the answer of a failed setlocale, gives false.
bool bNomUTF8(const char* psz) {
    if (!psz) return false;
    char bas[100];
    size_t i = 0;
    for (; i < 99 && psz[i]; ++i) {
        char c = psz[i];
        bas[i] = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    bas[i] = 0;
    return std::strstr(bas, "utf8") || std::strstr(bas, "utf-8");
}
}  // namespace

const char* CodePageToIConv(unsigned int nCodePage) {
    for (const SCodePageNom& e : kCodePages) {
        if (e.nCodePage == nCodePage) return e.pszNom;
    }
    return "CP1252";
}

int WideCharToMultiByte(unsigned int nCodePage, unsigned int nFlags, const wchar_t* pszWide, int nCount,
                        char* pOut, int nSize, const char* pszDefault, int* pbUsedDefault) {
    // Cleared before the argument checks, so a caller reads 0 even after a failed call.
    if (pbUsedDefault) *pbUsedDefault = 0;
    if (nSize < 0 || !bCompteTexte(pszWide, nCount)) return 0;
    // A null pOut is what puts llConvertit in counting mode, so size 0 must not go on with a real
    // pointer.
    if (nSize == 0) pOut = nullptr;
    if (nCodePage == 0 || nCodePage == 1252)
        return STR_WideCharToCP1252(pszWide, nCount, pOut, nSize, pszDefault, pbUsedDefault);
    if (nCodePage == 65001) {
        if (pbUsedDefault) {
            // The encoder writes '?' for a value that is no code point.
            for (int i = 0; i < nCount; ++i) {
                if (static_cast<uint32_t>(pszWide[i]) > 0x10FFFF) {
                    *pbUsedDefault = 1;
                    break;
                }
            }
        }
        return UTF8_nEncode(pszWide, nCount, pOut, nSize);
    }
    const char* pszPage = CodePageToIConv(nCodePage);
    iconv_t cd = kIconvInvalide;
    for (const char* pszLarge : kNomsDepuisLarge) {
        cd = iconv_open(pszPage, pszLarge);
        if (cd != kIconvInvalide) break;
    }
    if (cd == kIconvInvalide) return 0;
    SConversion cv{cd, EInvalide::Remplace, pszDefault, pbUsedDefault};
    long long n = llConvertit(cv, reinterpret_cast<const char*>(pszWide), static_cast<size_t>(nCount) * sizeof(wchar_t),
                              pOut, static_cast<size_t>(nSize));
    iconv_close(cd);
    return nResultat(n);
}

int MultiByteToWideChar(unsigned int nCodePage, unsigned int nFlags, const char* pszText, int nCount, wchar_t* pOut,
                        int nSize) {
    if (nSize < 0 || !bCompteTexte(pszText, nCount)) return 0;
    if (nSize == 0) pOut = nullptr;
    if (nCodePage == 0 || nCodePage == 1252) return STR_CP1252ToWideChar(pszText, nCount, pOut, nSize);
    if (nCodePage == 65001) return UTF8_nDecode(pszText, nCount, pOut, nSize);
    // Read after the table and UTF-8 paths have returned, so the flag affects iconv pages alone.
    const bool bStrict = (nFlags & MB_KV_ERR_INVALID_CHARS) != 0;
    const char* pszPage = CodePageToIConv(nCodePage);
    iconv_t cd = kIconvInvalide;
    // Index 4 is the first plain name, "UCS4LE". Strict mode skips the four //IGNORE forms,
    // because such a converter can drop bad input without making llConvertit fail.
    for (size_t i = bStrict ? 4 : 0; i < sizeof(kNomsVersLarge) / sizeof(kNomsVersLarge[0]); ++i) {
        cd = iconv_open(kNomsVersLarge[i], pszPage);
        if (cd != kIconvInvalide) break;
    }
    if (cd == kIconvInvalide) return 0;
    SConversion cv{cd, bStrict ? EInvalide::Echec : EInvalide::Saute, nullptr, nullptr};
    long long n = llConvertit(cv, pszText, static_cast<size_t>(nCount), reinterpret_cast<char*>(pOut),
                              static_cast<size_t>(nSize) * sizeof(wchar_t));
    iconv_close(cd);
    // llConvertit counts bytes: with a 4-byte wchar_t, 20 bytes are 5 characters.
    return n < 0 ? 0 : nResultat(n / static_cast<long long>(sizeof(wchar_t)));
}

int MultiByteToMultiByte(unsigned int nFromPage, const char* pszText, int nCount, unsigned int nToPage, char* pOut,
                         int nSize, unsigned int nFlags) {
    if (nSize < 0 || !bCompteTexte(pszText, nCount)) return 0;
    if (nSize == 0) pOut = nullptr;
    const bool bStrict = (nFlags & MB_KV_ERR_INVALID_CHARS) != 0;
    char szVers[64];
    // At most 11 + 8 characters and the terminator, well within 64. The suffix asks iconv to drop
    // characters the target lacks.
    std::snprintf(szVers, sizeof(szVers), "%s%s", CodePageToIConv(nToPage), bStrict ? "" : "//IGNORE");
    iconv_t cd = iconv_open(szVers, CodePageToIConv(nFromPage));
    if (cd == kIconvInvalide) return 0;
    SConversion cv{cd, bStrict ? EInvalide::Echec : EInvalide::Saute, nullptr, nullptr};
    long long n = llConvertit(cv, pszText, static_cast<size_t>(nCount), pOut, static_cast<size_t>(nSize));
    iconv_close(cd);
    return nResultat(n);
}

int nGetUTF8Len(const wchar_t* pszText) {
    return UTF8_nEncodedLength(pszText, -1);
}

// The environment's locale is kept if its name says UTF-8. A failed setlocale changes nothing, so
// when the fallbacks all fail the result is null while the environment's locale, if it could be
// set, stays active. The returned text belongs to the C library, and a later setlocale may
// overwrite it.
const char* SetLocaleUTF8() {
    const char* psz = std::setlocale(LC_CTYPE, "");
    if (bNomUTF8(psz)) return psz;
    static constexpr const char* kEssais[] = {"fr_FR.UTF-8", "fr_FR.utf8", "en_US.UTF-8", "en_US.utf8", "C.UTF-8"};
    for (const char* pszEssai : kEssais) {
        psz = std::setlocale(LC_CTYPE, pszEssai);
        if (bNomUTF8(psz)) return psz;
    }
    return std::setlocale(LC_CTYPE, "C.utf8");
}

void UnsetLocale(int nCategory) {
    std::setlocale(nCategory, "C");
}

bool bWindowsNT(int, int) { return false; }
bool bWindowsNT() { return false; }
bool bWindows2000() { return false; }
bool bWindowsXP() { return false; }
bool bWindows2003() { return false; }
bool bWindowsVista() { return false; }
bool bWindowsSeven() { return false; }
bool bWindows8() { return false; }
bool bWindows10() { return false; }
bool bWindows10_WithCreatorsUpdate() { return false; }
bool bWindowsSmartphone() {
    static const bool s_b = bWindowsSmartphone_SansCache();
    return s_b;
}
bool bWindowsSmartphone_SansCache() { return false; }
bool bWindowsCE2002() { return false; }
bool bIsWindows64() { return false; }

_ELangueProduit LANG_To_ELangueProduit(int nLang) {
    switch (nLang) {
    case 4: return ELP_CHINOIS;
    case 10: return ELP_ESPAGNOL;
    case 12: return ELP_FRANCAIS;
    default: return ELP_ANGLAIS;
    }
}

// Inverse of LANG_To_ELangueProduit for 4, 9, 10 and 12 only: German, 7, becomes ELP_ANGLAIS there
// and comes back as 9.
int ELangueProduit_To_LANG(int nLangue) {
    switch (nLangue) {
    case ELP_FRANCAIS: return 12;
    case ELP_ANGLAIS: return 9;
    case ELP_CHINOIS: return 4;
    case ELP_ESPAGNOL: return 10;
    default: return 9;
    }
}

int _time32(int* pnOut) {
    time_t t = std::time(nullptr);
    // 2147483647 seconds, reached in January 2038, is the last time that fits; one second later
    // gives -1, as does a failing clock.
    int n = (t >= 0 && t <= INT32_MAX) ? static_cast<int>(t) : -1;
    if (pnOut) *pnOut = n;
    return n;
}

struct tm* _localtime32(const int* pnTime) {
    static thread_local struct tm s_tm;
    if (!pnTime) return nullptr;
    time_t t = *pnTime;
    return localtime_r(&t, &s_tm);
}

char* _ctime32(const int* pnTime) {
    static thread_local char s_sz[64];  // asctime_r needs 26
    // Overwrites this thread's _localtime32 record, so a pointer obtained earlier shows the new
    // time.
    struct tm* ptm = _localtime32(pnTime);
    if (!ptm) return nullptr;
    return asctime_r(ptm, s_sz);
}

int STRG_NCpy0FromUTF8(wchar_t* pszCible, const char* pszSource, int n) {
    if (!pszCible) return 0;
    // Handled apart because a count of -1 would mean the whole text, and a size of 0 would only
    // count and write nothing.
    if (n <= 0 || !pszSource) {
        pszCible[0] = 0;
        return 0;
    }
    // Valid UTF-8 never has more characters than bytes, so n is room enough. "été" has 5 bytes and
    // gives 3 characters; positions 3, 4 and 5 then receive zeros.
    int k = MultiByteToWideChar(65001, 0, pszSource, n, pszCible, n);
    if (k < 0 || k > n) k = 0;
    for (int i = k; i <= n; ++i) pszCible[i] = 0;
    return k;
}
