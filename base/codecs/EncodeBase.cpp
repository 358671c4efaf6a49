#include "base/codecs/EncodeBase.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <new>
#include <memory>
#include <typeinfo>
#include <vector>

#include "base/text/STRCP1252.h"

namespace {
// Appends characters to an output that may be null (counting mode).
struct SSortieTexte {
    char* psz;
    int n = 0;
    void Put(char c) {
        if (psz) psz[n] = c;
        ++n;
    }
    void Put(const char* s) {
        while (*s) Put(*s++);
    }
    int nFin() {
        if (psz) psz[n] = 0;
        return n;
    }
};

struct SSortieOctets {
    uint8_t* p;
    int n = 0;
    void Put(uint8_t b) {
        if (p) p[n] = b;
        ++n;
    }
};

const char g_szBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Base64 letters, digits and "+"; 0xFF for every other character.
int nValeurBase64(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    return -1;
}

// The four six-bit values of up to three bytes (missing bytes are 0).
void Decoupe3(const uint8_t* p, int n, uint8_t v[4]) {
    const uint8_t b0 = p[0], b1 = n > 1 ? p[1] : 0, b2 = n > 2 ? p[2] : 0;
    v[0] = uint8_t(b0 >> 2);
    v[1] = uint8_t(((b0 & 3) << 4) | (b1 >> 4));
    v[2] = uint8_t(((b1 & 15) << 2) | (b2 >> 6));
    v[3] = uint8_t(b2 & 63);
}

uint8_t byAssemble(int i, const uint8_t v[4]) {
    switch (i) {
    case 0: return uint8_t((v[0] << 2) | ((v[1] & 0x30) >> 4));
    case 1: return uint8_t((v[1] << 4) | ((v[2] & 0x3C) >> 2));
    default: return uint8_t((v[2] << 6) | (v[3] & 0x3F));
    }
}

bool bFinLigne(char c) { return c == '\r' || c == '\n'; }

// The 64 characters of an encoder and the values of all 256 characters, read
// once per call through its virtual operations so that the loops below make
// no call per character.
// aPaires gives the two characters of every 12-bit value (first character in
// the low byte), so that a group of three bytes takes two look-ups.
struct SAlphabet {
    char ac[64];
    uint16_t aPaires[4096];
    explicit SAlphabet(CEncodeBase& e) {
        for (int i = 0; i < 64; ++i) ac[i] = e.__cEncodeByte(uint8_t(i));
        for (int i = 0; i < 4096; ++i)
            aPaires[i] = uint16_t(uint8_t(ac[i >> 6]) | uint16_t(uint8_t(ac[i & 63])) << 8);
    }
};
// aGroupe[k][c] is the value of character c at place k of a group, already
// shifted into its place in the 24 bits of the group; kArret marks the
// characters that end the straight run of whole groups ("=" anywhere, CR and
// LF at the first place).
struct SValeurs {
    static constexpr uint32_t kArret = 0x80000000u;
    uint8_t av[256];
    uint32_t aGroupe[4][256];
    explicit SValeurs(CEncodeBase& e) {
        for (int c = 0; c < 256; ++c) av[c] = uint8_t(e.__byDecodeChar(char(c)) & 63);
        for (int k = 0; k < 4; ++k)
            for (int c = 0; c < 256; ++c) {
                aGroupe[k][c] = uint32_t(av[c]) << (18 - 6 * k);
                if (c == '=' || (k == 0 && (c == '\r' || c == '\n'))) aGroupe[k][c] |= kArret;
            }
    }
    uint8_t operator[](char c) const { return av[static_cast<unsigned char>(c)]; }
};

// The tables of the library's own Base64 classes are built once; any other
// class (one deriving from them) gets tables built for the call.
template <class T>
const SAlphabet& AlphabetDe() {
    static T e;
    static const SAlphabet a(e);
    return a;
}
template <class T>
const SValeurs& ValeursDe() {
    static T e;
    static const SValeurs v(e);
    return v;
}

// Which of the library's own Base64 classes e is (0 to 3), or -1. The
// addresses of the type descriptions are compared first (one copy each in a
// module: no string comparison on the common path), then their names.
int nClasseConnue(const CEncodeBase& e) {
    static const std::type_info* const kTypes[] = {&typeid(CEncodeBase64ZTA), &typeid(CEncodeBase64),
                                                   &typeid(CEncodeBase64SansRC), &typeid(CEncodeBase64URL)};
    const std::type_info& ti = typeid(e);
    for (int i = 0; i < 4; ++i)
        if (&ti == kTypes[i]) return i;
    for (int i = 0; i < 4; ++i)
        if (ti == *kTypes[i]) return i;
    return -1;
}

const SAlphabet* pAlphabetConnu(const CEncodeBase& e) {
    switch (nClasseConnue(e)) {
        case 0: return &AlphabetDe<CEncodeBase64ZTA>();
        case 1: return &AlphabetDe<CEncodeBase64>();
        case 2: return &AlphabetDe<CEncodeBase64SansRC>();
        case 3: return &AlphabetDe<CEncodeBase64URL>();
        default: return nullptr;
    }
}

const SValeurs* pValeursConnues(const CEncodeBase& e) {
    switch (nClasseConnue(e)) {
        case 0: return &ValeursDe<CEncodeBase64ZTA>();
        case 1: return &ValeursDe<CEncodeBase64>();
        case 2: return &ValeursDe<CEncodeBase64SansRC>();
        case 3: return &ValeursDe<CEncodeBase64URL>();
        default: return nullptr;
    }
}

// Base64 text of nLength bytes: with or without "=" padding, CR LF after
// every nGroupes-th full group when bLignes.
int nEncodeGroupes64(CEncodeBase& e, const uint8_t* p, int nLength, int nGroupes, bool bLignes, bool bPad,
                     char* pszText) {
    if (nGroupes < 1) nGroupes = 1;
    const int nPleins = nLength / 3, nReste = nLength % 3;
    const int nSauts = bLignes ? nPleins / nGroupes : 0;
    const int nTotal = nPleins * 4 + (nReste ? (bPad ? 4 : nReste + 1) : 0) + 2 * nSauts;
    if (!pszText) return nTotal;
    std::unique_ptr<SAlphabet> propre;  // tables of a class of the caller's own
    const SAlphabet* pa = pAlphabetConnu(e);
    if (!pa) pa = (propre = std::make_unique<SAlphabet>(e)).get();
    const SAlphabet& a = *pa;
    char* o = pszText;
    int nAvantSaut = nGroupes;
    for (int i = 0; i < nPleins; ++i, p += 3) {
        const uint32_t x = uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
        const uint32_t q = uint32_t(a.aPaires[x >> 12]) | uint32_t(a.aPaires[x & 0xFFF]) << 16;
        std::memcpy(o, &q, 4);  // little-endian: the first pair's first character first
        o += 4;
        if (bLignes && --nAvantSaut == 0) {
            nAvantSaut = nGroupes;
            *o++ = '\r';
            *o++ = '\n';
        }
    }
    if (nReste) {
        uint8_t v[4];
        Decoupe3(p, nReste, v);
        for (int c = 0; c <= nReste; ++c) *o++ = a.ac[v[c]];
        if (bPad)
            for (int c = nReste; c < 3; ++c) *o++ = '=';
    }
    *o = 0;
    return int(o - pszText);
}
}  // namespace

CEncodeBase::~CEncodeBase() = default;

// The own Base64 form: no padding, CR LF after every nGroupes-th group of four.
int CEncodeBase::nEncodeA(const void* pBytes, int nLength, int nGroupes, char* pszText) {
    return nEncodeGroupes64(*this, static_cast<const uint8_t*>(pBytes), nLength, nGroupes,
                            __bDecoupeTexteEncodeEnLignedeTailleFixe(), false, pszText);
}

int CEncodeBase::nDecodeA(const char* pszText, void* pBytes) {
    SSortieOctets out{static_cast<uint8_t*>(pBytes)};
    if (!pszText) return 0;
    std::unique_ptr<SValeurs> propres;
    const SValeurs* pt = pValeursConnues(*this);
    if (!pt) pt = (propres = std::make_unique<SValeurs>(*this)).get();
    const SValeurs& t = *pt;
    const char* s = pszText;
    for (;;) {
        while (bFinLigne(*s)) ++s;
        int k = 0;
        uint8_t v[4] = {};
        while (k < 4 && s[k]) {
            v[k] = t[s[k]];
            ++k;
        }
        if (k < 2) break;
        for (int b = 0; b < k - 1; ++b) out.Put(byAssemble(b, v));
        if (k < 4) break;
        s += 4;
    }
    return out.n;
}

int CEncodeBase::nEncodeEtAlloue(const void* pBytes, int nLength, int nGroupes, wchar_t** ppszText) {
    *ppszText = nullptr;
    const int n = nEncodeA(pBytes, nLength, nGroupes, nullptr);
    char* psz = static_cast<char*>(std::malloc(size_t(n) + 1));
    wchar_t* pwsz = static_cast<wchar_t*>(std::malloc((size_t(n) + 1) * sizeof(wchar_t)));
    if (!psz || !pwsz) {
        std::free(psz);
        std::free(pwsz);
        throw std::bad_alloc();
    }
    nEncodeA(pBytes, nLength, nGroupes, psz);
    for (int i = 0; i <= n; ++i) pwsz[i] = wchar_t(static_cast<unsigned char>(psz[i]));
    std::free(psz);
    *ppszText = pwsz;
    return n;
}

int CEncodeBase::nDecodeW(const wchar_t* pszText, void* pBytes) {
    if (!pszText) pszText = L"";
    const size_t n = std::wcslen(pszText);
    std::vector<char> ansi(n + 1);
    STR_WideCharToCP1252(pszText, int(n), ansi.data(), int(n + 1), nullptr, nullptr);
    ansi[n] = 0;
    return nDecodeA(ansi.data(), pBytes);
}

int CEncodeBase::nDecodeEtAlloue(const wchar_t* pszText, uint8_t** ppBytes) {
    *ppBytes = nullptr;
    const int nMax = nDecodeW(pszText, nullptr);
    uint8_t* p = static_cast<uint8_t*>(std::malloc(size_t(nMax) + 1));
    if (!p) throw std::bad_alloc();
    const int n = nDecodeW(pszText, p);
    *ppBytes = p;
    return n;
}

char CEncodeBase64ZTA::__cEncodeByte(uint8_t byValue) { return g_szBase64[byValue & 63]; }
uint8_t CEncodeBase64ZTA::__byDecodeChar(char c) {
    const int v = nValeurBase64(c);
    return uint8_t(v < 0 ? 63 : v);
}

char CEncodeBase64::__cEncodeByte(uint8_t byValue) { return g_szBase64[byValue & 63]; }
uint8_t CEncodeBase64::__byDecodeChar(char c) {
    if (c == '=') return 0;
    const int v = nValeurBase64(c);
    return uint8_t(v < 0 ? 63 : v);
}

char CEncodeBase64URL::__cEncodeByte(uint8_t byValue) {
    byValue &= 63;
    return byValue == 62 ? '-' : byValue == 63 ? '_' : g_szBase64[byValue];
}
uint8_t CEncodeBase64URL::__byDecodeChar(char c) {
    if (c == '-') return 62;
    if (c == '_') return 63;
    return CEncodeBase64::__byDecodeChar(c);
}

int CEncodeBase64::nEncodeA(const void* pBytes, int nLength, int nGroupes, char* pszText) {
    return nEncodeGroupes64(*this, static_cast<const uint8_t*>(pBytes), nLength, nGroupes,
                            __bDecoupeTexteEncodeEnLignedeTailleFixe(), true, pszText);
}

int CEncodeBase64::nDecodeA(const char* pszText, void* pBytes) {
    uint8_t* pOut = static_cast<uint8_t*>(pBytes);
    int n = 0;
    if (!pszText) return 0;
    std::unique_ptr<SValeurs> propres;
    const SValeurs* pt = pOut ? pValeursConnues(*this) : nullptr;
    if (pOut && !pt) pt = (propres = std::make_unique<SValeurs>(*this)).get();
    const char* s = pszText;
    const char* const pszFin = pOut ? s + std::strlen(s) : s;
    for (;;) {
        while (bFinLigne(*s)) ++s;
        if (pOut) {
            // Whole groups without "=": the common case, straight through.
            const SValeurs& t = *pt;
            while (pszFin - s >= 4) {
                const uint32_t x = t.aGroupe[0][uint8_t(s[0])] | t.aGroupe[1][uint8_t(s[1])] |
                                   t.aGroupe[2][uint8_t(s[2])] | t.aGroupe[3][uint8_t(s[3])];
                if (x & SValeurs::kArret) break;
                pOut[n] = uint8_t(x >> 16);
                pOut[n + 1] = uint8_t(x >> 8);
                pOut[n + 2] = uint8_t(x);
                n += 3;
                s += 4;
            }
            while (bFinLigne(*s)) ++s;
        }
        if (*s == '=' || !*s) break;
        int k = 0;
        while (k < 4 && s[k]) ++k;
        if (k < 2) break;
        if (!pOut) {
            // Counting: an upper bound, three bytes per group.
            n += k == 4 ? 3 : k - 1;
            if (k < 4) break;
            s += 4;
            continue;
        }
        uint8_t v[4] = {};
        for (int c = 0; c < k; ++c) v[c] = (*pt)[s[c]];
        pOut[n++] = byAssemble(0, v);
        if (k == 2 || s[1] == '=' || (s[2] == '=' && (v[1] & 15) == 0)) break;
        pOut[n++] = byAssemble(1, v);
        if (k == 3 || s[2] == '=' || (s[3] == '=' && (v[2] & 3) == 0)) break;
        pOut[n++] = byAssemble(2, v);
        s += 4;
    }
    return n;
}

char CEncodeBase85::__cEncodeByte(uint8_t byValue) { return char(byValue + 33); }
uint8_t CEncodeBase85::__byDecodeChar(char c) { return uint8_t(c - 33); }

int CEncodeBase85::nEncodeA(const void* pBytes, int nLength, int, char* pszText) {
    const uint8_t* p = static_cast<const uint8_t*>(pBytes);
    SSortieTexte out{pszText};
    for (int i = 0; i < nLength; i += 4) {
        const int m = nLength - i < 4 ? nLength - i : 4;
        uint32_t x = 0;
        for (int b = 0; b < 4; ++b) x = x << 8 | (b < m ? p[i + b] : 0u);
        char digits[5];
        for (int d = 4; d >= 0; --d) {
            digits[d] = __cEncodeByte(uint8_t(x % 85));
            x /= 85;
        }
        const int nDigits = m == 4 ? 5 : m + 1;
        for (int d = 0; d < nDigits; ++d) out.Put(digits[d]);
    }
    return out.nFin();
}

int CEncodeBase85::nDecodeA(const char* pszText, void* pBytes) {
    SSortieOctets out{static_cast<uint8_t*>(pBytes)};
    if (!pszText) return 0;
    const char* s = pszText;
    size_t nLen = std::strlen(s);
    if (nLen >= 2 && s[0] == '<' && s[1] == '~') {
        s += 2;
        nLen -= 2;
    }
    if (nLen >= 2 && s[nLen - 2] == '~' && s[nLen - 1] == '>') nLen -= 2;
    size_t pos = 0;
    while (pos < nLen) {
        const size_t nReste = nLen - pos;
        uint32_t x = 0;
        for (int d = 0; d < 5; ++d) {
            while (pos < nLen && (s[pos] < '!' || s[pos] > 'u')) ++pos;
            // A truncated group is completed with the highest digit.
            const uint32_t v = pos < nLen ? __byDecodeChar(s[pos++]) : 84u;
            x = x * 85u + v;
        }
        const size_t nOctets = nReste - 1 < 4 ? nReste - 1 : 4;
        for (size_t b = 0; b < nOctets; ++b) out.Put(uint8_t(x >> (24 - 8 * b)));
    }
    return out.n;
}

char CEncodeUUEncode::__cEncodeByte(uint8_t byValue) { return char((byValue & 63) + 32); }
uint8_t CEncodeUUEncode::__byDecodeChar(char c) { return uint8_t((c - 32) & 63); }
char CEncodeUUEncodeStandard::__cEncodeByte(uint8_t byValue) { return char((byValue & 63) + 32); }
uint8_t CEncodeUUEncodeStandard::__byDecodeChar(char c) { return uint8_t((c - 32) & 63); }

namespace {
const char g_szDebutUU[] = "begin 0666 uu";
// Longest text of the own layout whose first line has no "_" marker: the
// header, 45 bytes in 60 characters and the ending.
constexpr size_t kTexteSansMarqueMax = 83;
constexpr size_t kFinUU = 7;  // CR LF "end" CR LF
}  // namespace

int CEncodeUUEncode::nEncodeA(const void* pBytes, int nLength, int, char* pszText) {
    const uint8_t* p = static_cast<const uint8_t*>(pBytes);
    SSortieTexte out{pszText};
    out.Put(g_szDebutUU);
    out.Put("\r\n");
    int nGroupe = 0;
    for (int i = 0; i < nLength; i += 3) {
        if (nGroupe % 45 == 0 && nLength - i > 45) out.Put('_');
        const int k = nLength - i < 3 ? nLength - i : 3;
        uint8_t v[4];
        Decoupe3(p + i, k, v);
        for (int c = 0; c <= k; ++c) out.Put(__cEncodeByte(v[c]));
        // Only full groups count: a short group is the last one, and a line
        // break after it would be read back as two characters of it.
        if (k == 3 && ++nGroupe % 45 == 0) out.Put("\r\n");
    }
    out.Put("\r\nend\r\n");
    return out.nFin();
}

int CEncodeUUEncode::nDecodeA(const char* pszText, void* pBytes) {
    SSortieOctets out{static_cast<uint8_t*>(pBytes)};
    if (!pszText) return 0;
    const size_t nLen = std::strlen(pszText);
    size_t pos = nLen > kTexteSansMarqueMax || nLen < 22 ? 16 : 15;
    if (nLen < kFinUU) return 0;
    const size_t nFin = nLen - kFinUU;
    while (pos < nFin) {
        if (bFinLigne(pszText[pos])) {
            while (pos < nFin && bFinLigne(pszText[pos])) ++pos;
            // The marker of a line followed by more than 45 bytes (a text
            // group of the last line may also start with "_": it never has
            // more than 60 characters after it).
            if (pos < nFin && pszText[pos] == '_' && nFin - pos > kTexteSansMarqueMax - 22) ++pos;
            continue;
        }
        // A group ends early at a line break: texts that put one after a
        // short last group of a full line still read back whole.
        size_t k = 0;
        while (k < 4 && pos + k < nFin && !bFinLigne(pszText[pos + k])) ++k;
        if (k < 2) break;
        uint8_t v[4] = {};
        for (size_t c = 0; c < k; ++c) v[c] = __byDecodeChar(pszText[pos + c]);
        for (size_t b = 0; b + 1 < k; ++b) out.Put(byAssemble(int(b), v));
        pos += k;
    }
    return out.n;
}

int CEncodeUUEncodeStandard::nEncodeA(const void* pBytes, int nLength, int, char* pszText) {
    const uint8_t* p = static_cast<const uint8_t*>(pBytes);
    SSortieTexte out{pszText};
    out.Put(g_szDebutUU);
    for (int i = 0; i < nLength; i += 45) {
        const int nLigne = nLength - i < 45 ? nLength - i : 45;
        out.Put("\r\n");
        out.Put(char(nLigne + 32));
        for (int g = 0; g < nLigne; g += 3) {
            const int k = nLigne - g < 3 ? nLigne - g : 3;
            uint8_t v[4];
            Decoupe3(p + i + g, k, v);
            for (int c = 0; c < 4; ++c) out.Put(__cEncodeByte(v[c]));
        }
        if (nLigne == 45 && i + 45 == nLength) out.Put("\r\n");
    }
    out.Put("\r\n`\r\nend\r\n");
    return out.nFin();
}

int CEncodeUUEncodeStandard::nDecodeA(const char* pszText, void* pBytes) {
    SSortieOctets out{static_cast<uint8_t*>(pBytes)};
    if (!pszText) return 0;
    const size_t nLen = std::strlen(pszText);
    if (nLen < 14) return 0;
    size_t pos = 13;
    int nLigne = 0;  // bytes the current line still carries
    while (pos < nLen) {
        if (bFinLigne(pszText[pos])) {
            if (pos + 2 >= nLen) break;
            const unsigned char c = static_cast<unsigned char>(pszText[pos + 2]);
            if (c == '`' || c == '\r' || c < ' ') break;
            nLigne = c - 32;
            if (!out.p) out.n += nLigne;
            pos += 3;
            continue;
        }
        if (nLen - pos < 4) break;
        uint8_t v[4];
        for (int c = 0; c < 4; ++c) v[c] = __byDecodeChar(pszText[pos + c]);
        for (int b = 0; b < 3 && nLigne > 0; ++b, --nLigne)
            if (out.p) out.Put(byAssemble(b, v));
        pos += 4;
    }
    return out.n;
}
