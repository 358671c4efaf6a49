#include "sql/jsonpath/JSONPathLexer.h"

#include <cstring>

#include "sql/jsonpath/ParserJsonPath.h"

CJSONPathLexer::CJSONPathLexer(CParserJsonPath* pclParser, STEntreeScanner* pstEntree)
    : jsonpathFlexLexer(nullptr, nullptr), m_pclParser(pclParser), m_pstEntree(pstEntree) {
    // The input comes from the record, through LexerInput.
}

CJSONPathLexer::~CJSONPathLexer() = default;

int CJSONPathLexer::LexerInput(char* pBuf, int nMax) {
    return nLitEntreeScanner(m_pstEntree, pBuf, nMax);
}

// Expects a value up to 0x10FFFF and no surrogate; the caller ensures both. U+20AC takes the
// three-byte branch and gives E2 82 AC.
void CJSONPathLexer::_AjouteCodePoint(uint32_t c) {
    char sz[4];
    size_t n;
    if (c < 0x80) {
        sz[0] = static_cast<char>(c);
        n = 1;
    } else if (c < 0x800) {
        sz[0] = static_cast<char>(0xC0 | c >> 6);
        sz[1] = static_cast<char>(0x80 | (c & 0x3F));
        n = 2;
    } else if (c < 0x10000) {
        sz[0] = static_cast<char>(0xE0 | c >> 12);
        sz[1] = static_cast<char>(0x80 | (c >> 6 & 0x3F));
        sz[2] = static_cast<char>(0x80 | (c & 0x3F));
        n = 3;
    } else {
        sz[0] = static_cast<char>(0xF0 | c >> 18);
        sz[1] = static_cast<char>(0x80 | (c >> 12 & 0x3F));
        sz[2] = static_cast<char>(0x80 | (c >> 6 & 0x3F));
        sz[3] = static_cast<char>(0x80 | (c & 0x3F));
        n = 4;
    }
    m_sTexte.append(sz, n);
}

namespace {

// Doesn't validate: a character outside 0-9 and a-f is computed as A-F, so the digits must already
// have been matched.
uint32_t nHex4(const char* p) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
        const char c = p[i];
        const uint32_t d = c >= '0' && c <= '9' ? static_cast<uint32_t>(c - '0')
                           : c >= 'a' && c <= 'f' ? static_cast<uint32_t>(c - 'a' + 10)
                                                  : static_cast<uint32_t>(c - 'A' + 10);
        v = v << 4 | d;
    }
    return v;
}

}  // namespace

void CJSONPathLexer::_AjouteUnicode(const char* p, size_t n) {
    // n is a multiple of 6: "\u" and four hexadecimal digits each.
    for (size_t i = 0; i + 6 <= n; i += 6) {
        const uint32_t c = nHex4(p + i + 2);
        if (c >= 0xD800 && c <= 0xDBFF) {
            // The second unit is read only if a whole escape remains.
            if (i + 12 <= n) {
                const uint32_t b = nHex4(p + i + 8);
                if (b >= 0xDC00 && b <= 0xDFFF) {
                    _AjouteCodePoint(0x10000 + ((c - 0xD800) << 10 | (b - 0xDC00)));
                    i += 6;
                }
            }
            // A high half without its low half is dropped.
            continue;
        }
        if (c >= 0xDC00 && c <= 0xDFFF) continue;  // a low half alone
        _AjouteCodePoint(c);
    }
}
