/*
 * Turns values and strings into JSON text, and turns raw JSON string bodies back into characters.
 * On the way out, JSONWriteValue settles null, numbers and booleans itself and hands the rest to
 * JSONWriteString, which picks a writer by type code. The writers share bEchappe for the escapes,
 * and those that start from another encoding use AjouteUTF8 for the other characters. On the way
 * in, csDecodeStringJsonW and bJsonStringEqual walk a body with the same two readers,
 * nLitEchappement and nLitUTF8, so both understand escapes alike. The functions keep no state
 * between calls; the writers append to the caller's string.
 */
#include "sql/json/JSONTexte.h"

#include <cstdio>
#include <cstring>

#include "base/errors/XError.h"
#include "base/strings/kldstr.h"
#include "base/text/STOCAW.h"
#include "base/values/Any.h"
#include "sql/module/ErreurSQL.h"

namespace {

// Windows-1252 bytes 0x80 to 0x9F (0: no character).
const uint16_t tab1252[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                              0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                              0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Each branch puts the high bits in the lead byte and six bits in each byte after it. 0xE9 takes
// the second branch: 0xC0 | 3 gives C3 and 0x80 | 0x29 gives A9.
void AjouteUTF8(CXYString<char>& s, uint32_t c) {
    char tab[4];
    int n;
    if (c < 0x80) {
        tab[0] = static_cast<char>(c);
        n = 1;
    } else if (c < 0x800) {
        tab[0] = static_cast<char>(0xC0 | (c >> 6));
        tab[1] = static_cast<char>(0x80 | (c & 0x3F));
        n = 2;
    } else if (c < 0x10000) {
        tab[0] = static_cast<char>(0xE0 | (c >> 12));
        tab[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        tab[2] = static_cast<char>(0x80 | (c & 0x3F));
        n = 3;
    } else if (c <= 0x10FFFF) {
        tab[0] = static_cast<char>(0xF0 | (c >> 18));
        tab[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        tab[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        tab[3] = static_cast<char>(0x80 | (c & 0x3F));
        n = 4;
    } else {
        return;  // beyond Unicode: left out
    }
    // tab has no terminating zero, so the length has to be passed.
    s.nConcat(tab, n);
}

// Appends the escape of a character below 0x20, a quote, a slash or a
// backslash; false for any other character.
bool bEchappe(CXYString<char>& s, uint32_t c) {
    switch (c) {
        case 8: s.nConcat("\\b"); return true;
        case 9: s.nConcat("\\t"); return true;
        case 10: s.nConcat("\\n"); return true;
        case 12: s.nConcat("\\f"); return true;
        case 13: s.nConcat("\\r"); return true;
        case '"': s.nConcat("\\\""); return true;
        case '/': s.nConcat("\\/"); return true;
        case '\\': s.nConcat("\\\\"); return true;
        default: break;
    }
    if (c < 0x20) {
        char sz[8];
        std::snprintf(sz, sizeof sz, "\\u%04x", c);
        s.nConcat(sz);
        return true;
    }
    return false;
}

// One UTF-8 character at p (at most n bytes): its code point and length;
// length 0 for a byte that cannot start one.
int nLitUTF8(const char* p, size_t n, uint32_t* pc) {
    const uint8_t c = static_cast<uint8_t>(p[0]);
    // The tests run upwards, so each one only needs its upper bound; 0x80 to 0xBF are continuation
    // bytes and give 0.
    int nLong = c < 0x80 ? 1 : c < 0xC0 ? 0 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : c < 0xF8 ? 4 : c < 0xFC ? 5 : 6;
    // A character cut short by the end of the text is refused here, before the loop could read
    // past n.
    if (nLong == 0 || static_cast<size_t>(nLong) > n) return 0;
    // The shift leaves the payload bits of the lead byte: for three bytes, 0x7F >> 3 is 0x0F. E2
    // 82 AC thus starts at 2 and ends as 0x20AC.
    uint32_t v = nLong == 1 ? c : (c & (0x7F >> nLong));
    for (int i = 1; i < nLong; ++i) {
        const uint8_t b = static_cast<uint8_t>(p[i]);
        if ((b & 0xC0) != 0x80) return 0;
        v = v << 6 | (b & 0x3F);
    }
    *pc = v;
    return nLong;
}

// One escape of a body at p (p[0] is the backslash, n bytes left): the
// character and the bytes used; 0 bytes for a malformed escape.
size_t nLitEchappement(const char* p, size_t n, uint32_t* pc, bool* pbSaute) {
    *pbSaute = false;
    // Callers must look at both results: 0 means that nothing could be read, while *pbSaute set
    // means that the returned bytes are to be stepped over and *pc was not written.
    if (n < 2) return 0;
    switch (p[1]) {
        case '"': *pc = '"'; return 2;
        case '/': *pc = '/'; return 2;
        case '\\': *pc = '\\'; return 2;
        case 'b': *pc = 8; return 2;
        case 'f': *pc = 12; return 2;
        case 'n': *pc = 10; return 2;
        case 'r': *pc = 13; return 2;
        case 't': *pc = 9; return 2;
        case 'u': break;
        default: *pbSaute = true; return 2;
    }
    if (n < 6) {
        *pbSaute = true;
        return 2;
    }
    const uint32_t h = __parseHex4(p + 2);
    // Outside the high surrogates, the four digits are the character by themselves.
    if (h < 0xD800 || h > 0xDBFF) {
        *pc = h;
        return 6;
    }
    if (n < 12 || p[6] != '\\' || p[7] != 'u') {
        *pbSaute = true;
        return n < 12 ? n : 6;
    }
    // Each half brings ten bits: D83D and DE00 give 0x3D << 10 | 0x200, which is 0xF600, and
    // adding 0x10000 gives U+1F600.
    const uint32_t b = __parseHex4(p + 8);
    *pc = ((h - 0xD800) << 10 | (b - 0xDC00)) + 0x10000;
    return 12;
}

}  // namespace

// Reads exactly four characters without looking for an end, so the caller must have checked that
// they are there. "00zF" gives 0x000F.
unsigned __parseHex4(const char* p) {
    unsigned n = 0;
    for (int i = 0; i < 4; ++i) {
        const char c = p[i];
        const unsigned d = (c >= '0' && c <= '9')   ? static_cast<unsigned>(c - '0')
                           : (c >= 'A' && c <= 'F') ? static_cast<unsigned>(c - 'A' + 10)
                           : (c >= 'a' && c <= 'f') ? static_cast<unsigned>(c - 'a' + 10)
                                                    : 0u;
        n = n << 4 | d;
    }
    return n;
}

void JSONWriteStringWide(CXYString<char>& s, const wchar_t* psz) {
    s.nConcat("\"");
    // A null pointer is written as the empty literal "", not as null.
    for (const wchar_t* p = psz ? psz : L""; *p; ++p) {
        const uint32_t c = static_cast<uint32_t>(*p);
        if (!bEchappe(s, c)) AjouteUTF8(s, c);
    }
    s.nConcat("\"");
}

void JSONWriteStringUTF8(CXYString<char>& s, const char* psz) {
    s.nConcat("\"");
    // Going byte by byte does not split characters: bEchappe only takes values below 0x80, so lead
    // and continuation bytes are copied unchanged and in order.
    for (const char* p = psz ? psz : ""; *p; ++p)
        if (!bEchappe(s, static_cast<uint8_t>(*p))) s.nConcat(p, 1);
    s.nConcat("\"");
}

void JSONWriteStringLatin1(CXYString<char>& s, const char* psz) {
    s.nConcat("\"");
    for (const char* p = psz ? psz : ""; *p; ++p) {
        const uint8_t c = static_cast<uint8_t>(*p);
        if (bEchappe(s, c)) continue;
        if (c < 0x80) {
            s.nConcat(p, 1);
        } else {
            // Only 0x80 to 0x9F differ from Unicode; from 0xA0 up the byte is its own code point.
            // 0x80 becomes U+20AC, written E2 82 AC, and a byte with a 0 in the table is left out.
            const uint32_t u = (c >= 0x80 && c <= 0x9F) ? tab1252[c - 0x80] : c;
            if (u) AjouteUTF8(s, u);
        }
    }
    s.nConcat("\"");
}

void JSONWriteStringNarrow(CXYString<char>& s, const char* psz, unsigned int nCodePage) {
    if (nCodePage == 1252) return JSONWriteStringLatin1(s, psz);
    if (nCodePage == 65001) return JSONWriteStringUTF8(s, psz);
    // Other code pages go through wide text, since the escapes and the UTF-8 output need code
    // points, not bytes.
    CXYString<char> sSource(psz);
    CXYString<wchar_t> w;
    w.nAffecteConversionExplicite(sSource, static_cast<int>(nCodePage));
    JSONWriteStringWide(s, w.pszGet());
}

void JSONWriteString(CXYString<char>& s, CAny& clValeur, unsigned int nCodePage) {
    const uint8_t t = clValeur.nGetTypeCode();
    // Clearing bit 4 folds pairs of codes together: 17 and 21 both give 17, 18 and 22 give 18, 19
    // and 23 give 19. Code 20 would give 16, but the first test has already taken it.
    const uint8_t tSans4 = static_cast<uint8_t>(t & ~0x04);
    if (t == 16 || t == 20 || t == 81 || t == 110 || t == 24 || t == 25) {
        CXYString<wchar_t> w;
        clValeur.__nFillString(w, nullptr);
        JSONWriteStringWide(s, w.pszGet());
    } else if (tSans4 == 17 || tSans4 == 18 || tSans4 == 19 || t == 134) {
        CXYString<char> a;
        clValeur.__nFillString(a, nullptr);
        JSONWriteStringNarrow(s, a.pszGet(), nCodePage);
    } else {
        STOCAW st;
        // The code page requested here must stay the one that JSONWriteStringLatin1 decodes, or
        // characters above 0x7F would come out wrong.
        st.nCodePage = 1252;
        CXYString<char> a;
        clValeur.__nFillString(a, &st);
        JSONWriteStringLatin1(s, a.pszGet());
    }
}

void JSONWriteValue(CXYString<char>& s, CAny& clValeur, unsigned int nCodePage) {
    if (clValeur.bIsNull()) {
        s.nConcat("null");
        return;
    }
    const uint8_t t = clValeur.nGetTypeCode();
    // These codes are written without quotes or escaping, so a type whose text is not a JSON
    // number must not be let into this range.
    if (t >= 2 && t <= 15) {
        STOCAW st;
        st.nCodePage = 65001;
        CXYString<char> a;
        clValeur.__nFillString(a, &st);
        s.nConcat(a.pszGet());
        return;
    }
    if (t == ANYTYPE_KLBOOL) {
        int n = 0;
        clValeur.nGetI4(&n);
        s.nConcat(n ? "true" : "false");
        return;
    }
    JSONWriteString(s, clValeur, nCodePage);
}

CXYString<wchar_t> csDecodeStringJsonW(const char* pszCorps, unsigned long nLongueur) {
    CXYString<wchar_t> s;
    size_t i = 0;
    const size_t n = nLongueur;
    while (i < n) {
        const char* p = pszCorps + i;
        if (*p != '\\') {
            uint32_t c = 0;
            const int nLong = nLitUTF8(p, n - i, &c);
            if (nLong == 0) {
                ++i;  // a byte that starts no character is left out
                continue;
            }
            const wchar_t w = static_cast<wchar_t>(c);
            s.nConcat(&w, 1);
            i += static_cast<size_t>(nLong);
            continue;
        }
        // nLitEchappement answers 0 bytes when fewer than two are left; without this exit i would
        // stop advancing and the loop would not end.
        if (n - i < 2) break;  // a backslash as the last byte
        uint32_t c = 0;
        bool bSaute = false;
        const size_t nUtilise = nLitEchappement(p, n - i, &c, &bSaute);
        // A skipped escape adds nothing but is still stepped over: the body a\qb decodes to "ab".
        if (!bSaute) {
            const wchar_t w = static_cast<wchar_t>(c);
            s.nConcat(&w, 1);
        }
        i += nUtilise;
    }
    return s;
}

bool bJsonStringEqual(const char* pszCorps, unsigned long nLongueur, const char* pszTexte) {
    size_t i = 0;
    const size_t n = nLongueur;
    const char* t = pszTexte;
    while (i < n) {
        const char* p = pszCorps + i;
        if (*p != '\\') {
            // Unescaped parts are compared byte for byte, with no Unicode normalisation; a text
            // that ends before the body is a mismatch.
            if (!*t || *t != *p) return false;
            ++t;
            ++i;
            continue;
        }
        uint32_t c = 0;
        bool bSaute = false;
        const size_t nUtilise = nLitEchappement(p, n - i, &c, &bSaute);
        if (nUtilise == 0 || bSaute) return false;
        uint32_t cTexte = 0;
        const int nLong = *t ? nLitUTF8(t, std::strlen(t), &cTexte) : 0;
        if (nLong == 0 || cTexte != c) return false;
        t += nLong;
        i += nUtilise;
    }
    // The body is used up, so the text must be too: body "ab" does not equal "abc".
    return *t == 0;
}

void JSONReaderErrorHandler::Error(EJSONReaderError eCode, int nLigne, int nColonne) {
    // Indexed by EJSONReaderError, so the order must follow that enumeration and not the message
    // numbers: code 7 gives 9823 and code 8 gives 9809.
    static const unsigned tabMessages[] = {9802, 9803, 9804, 9805, 9806, 9807, 9808, 9823, 9809, 9810,
                                           9811, 9812, 9813, 9814, 9815, 9816, 9820, 9821, 9822};
    if (!m_pclErreur) return;
    m_pclErreur->SetErrorLevel(ERRORLEVEL_NONFATALE);
    // A code outside the table adds no message of its own; the position message below is still
    // added.
    if (eCode >= 0 && static_cast<size_t>(eCode) < sizeof tabMessages / sizeof tabMessages[0])
        m_pclErreur->AddUserMessage(&gstMyModuleInfo28, tabMessages[eCode]);
    m_pclErreur->AddUserMessage(&gstMyModuleInfo28, 9817u, nLigne, nColonne);
}
