#include "base/codecs/TransferEncoding.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>

#include <sys/mman.h>

#include "base/strings/KLBIN.h"
#include "base/strings/kldstr.h"

const char AlphabetBase64[65] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
const char hexa[17] = "0123456789ABCDEF";

namespace {
// Longest text a transfer function hands out: its length and the
// terminating zero must fit in an int.
constexpr int64_t kLONGUEUR_MAX = INT_MAX - 1;

char* pAlloue(int64_t n) {
    char* p = static_cast<char*>(std::malloc(size_t(n)));
    if (!p) throw std::bad_alloc();
    // A large result is written once from start to end: huge pages spare
    // the kernel one fault per 4 KB page, which costs more than the
    // encoding itself. Only a hint; the block stays the allocator's.
    constexpr uintptr_t kPAGE = uintptr_t(2) << 20;
    if (n >= int64_t(4 * kPAGE)) {
        const uintptr_t nDebut = (reinterpret_cast<uintptr_t>(p) + kPAGE - 1) & ~(kPAGE - 1);
        const uintptr_t nFin = (reinterpret_cast<uintptr_t>(p) + uintptr_t(n)) & ~(kPAGE - 1);
        if (nFin > nDebut) madvise(reinterpret_cast<void*>(nDebut), nFin - nDebut, MADV_HUGEPAGE);
    }
    return p;
}

bool bRefuse(char** ppOut, int* pnOut) {
    *ppOut = nullptr;
    *pnOut = 0;
    return false;
}

// A buffer sized by an estimate, terminated and shrunk to what was written.
bool bRemetAuPlusJuste(char* pDebut, char* pFin, int64_t nEstime, char** ppOut, int* pnOut) {
    const int64_t n = pFin - pDebut;
    *pFin = 0;
    if (n < nEstime) {
        if (char* p = static_cast<char*>(std::realloc(pDebut, size_t(n) + 1))) pDebut = p;
    }
    *ppOut = pDebut;
    *pnOut = int(n);
    return true;
}

// The tables of the Base64 loops, built once.
// aPaires: the two characters of every 12-bit value, the first in the low
// byte, so that a group of three bytes takes two look-ups.
// aGroupe[k][c]: the value of character c at place k of a group, shifted to
// its place in the group's 24 bits; kHORS marks every character that is not
// in the alphabet ("=", CR, LF, blank, anything else).
struct STables64 {
    static constexpr uint32_t kHORS = 0x80000000u;
    uint16_t aPaires[4096];
    uint32_t aGroupe[4][256];
    STables64() {
        for (int i = 0; i < 4096; ++i)
            aPaires[i] = uint16_t(uint8_t(AlphabetBase64[i >> 6]) | uint16_t(uint8_t(AlphabetBase64[i & 63])) << 8);
        for (int k = 0; k < 4; ++k)
            for (int c = 0; c < 256; ++c) aGroupe[k][c] = kHORS;
        for (int v = 0; v < 64; ++v)
            for (int k = 0; k < 4; ++k) aGroupe[k][uint8_t(AlphabetBase64[v])] = uint32_t(v) << (18 - 6 * k);
    }
};
const STables64 gstTables64;

inline void EcritGroupe64(const uint8_t* p, char* o) {
    const uint32_t x = uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    const uint32_t q = uint32_t(gstTables64.aPaires[x >> 12]) | uint32_t(gstTables64.aPaires[x & 0xFFF]) << 16;
    o[0] = char(q);
    o[1] = char(q >> 8);
    o[2] = char(q >> 16);
    o[3] = char(q >> 24);
}

// Decodes s..fin into out. Groups of four alphabet characters; CR, LF and
// blanks are skipped anywhere; "=" pads a group of two or three characters
// (a line of its own may follow); a final group of two or three characters
// without padding gives one or two bytes. Anything else refuses the text.
bool bDecode64(const uint8_t* s, const uint8_t* fin, uint8_t* out, int64_t* pn) {
    const STables64& t = gstTables64;
    uint8_t* o = out;
    uint32_t nAcc = 0;
    int nNb = 0, nPad = 0;
    auto Vide = [&] {  // the one or two bytes of a short group
        nAcc <<= 6 * (4 - nNb);
        *o++ = uint8_t(nAcc >> 16);
        if (nNb == 3) *o++ = uint8_t(nAcc >> 8);
        nAcc = 0;
        nNb = nPad = 0;
    };
    while (s < fin) {
        if (nNb == 0) {
            // Whole groups of alphabet characters: the common case, two
            // groups per step while the output has room for an 8-byte
            // store (twelve characters left promise at least nine bytes).
            while (fin - s >= 12) {
                const uint32_t x = t.aGroupe[0][s[0]] | t.aGroupe[1][s[1]] | t.aGroupe[2][s[2]] | t.aGroupe[3][s[3]];
                const uint32_t y = t.aGroupe[0][s[4]] | t.aGroupe[1][s[5]] | t.aGroupe[2][s[6]] | t.aGroupe[3][s[7]];
                if ((x | y) & STables64::kHORS) break;
                const uint64_t v = __builtin_bswap64(uint64_t(x) << 40 | uint64_t(y) << 16);
                std::memcpy(o, &v, 8);
                o += 6;
                s += 8;
            }
            while (fin - s >= 4) {
                const uint32_t x = t.aGroupe[0][s[0]] | t.aGroupe[1][s[1]] | t.aGroupe[2][s[2]] | t.aGroupe[3][s[3]];
                if (x & STables64::kHORS) break;
                o[0] = uint8_t(x >> 16);
                o[1] = uint8_t(x >> 8);
                o[2] = uint8_t(x);
                o += 3;
                s += 4;
            }
            if (s >= fin) break;
        }
        const uint8_t c = *s++;
        const uint32_t v = t.aGroupe[3][c];
        if (!(v & STables64::kHORS)) {
            if (nPad) return false;  // data after a pad in the same group
            nAcc = nAcc << 6 | v;
            if (++nNb == 4) {
                *o++ = uint8_t(nAcc >> 16);
                *o++ = uint8_t(nAcc >> 8);
                *o++ = uint8_t(nAcc);
                nAcc = 0;
                nNb = 0;
            }
        } else if (c == '\r' || c == '\n' || c == ' ') {
            continue;
        } else if (c == '=') {
            if (nNb < 2) return false;
            if (++nPad + nNb == 4) Vide();
        } else {
            return false;
        }
    }
    if (nNb == 1) return false;  // six bits make no byte
    if (nNb) Vide();
    *pn = o - out;
    return true;
}

// The two hexadecimal digits (or fewer at the end of the text) read as
// strtol reads them in base 16: a leading blank or sign is accepted, no
// digit gives 0.
char cLitEchappement(const char* p, const char* pFin) {
    char sz[3] = {};
    for (int i = 0; i < 2 && p + i < pFin; ++i) sz[i] = p[i];
    return char(std::strtol(sz, nullptr, 16));
}

inline void EcritEchappement(char cIntro, uint8_t by, char*& o) {
    o[0] = cIntro;
    o[1] = hexa[by >> 4];
    o[2] = hexa[by & 15];
    o += 3;
}

// Cursor moved by n but never beyond the end.
inline const char* pAvance(const char* p, int n, const char* pFin) { return pFin - p < n ? pFin : p + n; }

typedef void (*PFNENCODE)(const char**, char**);

// Quoted-printable and URL encoders: estimate, encode, then the line break
// after a byte when the line length reaches nSaut modulo 76.
bool bTransferEncodeOctets(const char* pIn, int nLength, char** ppOut, int* pnOut, PFNENCODE pfn, int64_t nEstime,
                           int nSaut, const char* pszSaut) {
    if (nLength <= 0) {
        nEstime = 0;
        nLength = 0;
    }
    if (nEstime > kLONGUEUR_MAX) return bRefuse(ppOut, pnOut);
    char* const pDebut = pAlloue(nEstime + 1);
    const size_t nSautLong = pszSaut ? std::strlen(pszSaut) : 0;
    const char* s = pIn;
    const char* const fin = pIn + nLength;
    char* o = pDebut;
    while (s < fin) {
        pfn(&s, &o);
        if (pszSaut && (o - pDebut) % 76 == nSaut) {
            std::memcpy(o, pszSaut, nSautLong);
            o += nSautLong;
        }
    }
    return bRemetAuPlusJuste(pDebut, o, nEstime, ppOut, pnOut);
}

// Decoders of the line scheme: lines end at each CR; when decoding stops
// exactly on the CR, the hard line break (CR, or CR LF) is copied.
bool bTransferDecodeLignes(const char* pszIn, int nLength, char** ppOut, int* pnOut,
                           void (*pfn)(const char**, char**, const char*)) {
    if (nLength < 0 || !pszIn) nLength = 0;
    char* const pDebut = pAlloue(int64_t(nLength) + 1);
    const char* s = pszIn;
    const char* const fin = pszIn + nLength;
    char* o = pDebut;
    while (s < fin) {
        const char* pCR = pcLookForCRLF(s, int(fin - s));
        const char* const pFinLigne = pCR ? pCR : fin;
        while (s < pFinLigne) pfn(&s, &o, fin);
        if (pCR && s == pCR) {
            *o++ = *s++;
            if (s < fin && *s == '\n') *o++ = *s++;
        }
    }
    *o = 0;
    *ppOut = pDebut;
    *pnOut = int(o - pDebut);
    return true;
}
}  // namespace

// ---------------------------------------------------------------------------
// Base64

void Encode64(const char** ppIn, char** ppOut) {
    EcritGroupe64(reinterpret_cast<const uint8_t*>(*ppIn), *ppOut);
    *ppIn += 3;
    *ppOut += 4;
}

void Decode64(const char** ppIn, char** ppOut) {
    const char* s = *ppIn;
    const uint8_t a = uint8_t(cGetFromAlphabetBase64(s[0])), b = uint8_t(cGetFromAlphabetBase64(s[1])),
                  c = uint8_t(cGetFromAlphabetBase64(s[2])), d = uint8_t(cGetFromAlphabetBase64(s[3]));
    char* o = *ppOut;
    o[0] = char(a << 2 | (b & 0x30) >> 4);
    o[1] = char(b << 4 | (c & 0x3C) >> 2);
    o[2] = char(c << 6 | (d & 0x3F));
    *ppIn += 4;
    *ppOut += 3;
}

char cGetFromAlphabetBase64(char c) {
    if (c >= 'A' && c <= 'Z') return char(c - 'A');
    if (c >= 'a' && c <= 'z') return char(c - 'a' + 26);
    if (c >= '0' && c <= '9') return char(c - '0' + 52);
    if (c == '+') return 62;
    if (c == '/') return 63;
    return c;
}

int64_t nMaxDecoded64(int64_t n) { return n <= 0 ? 0 : 3 * ((n + 3) / 4); }

bool TransferEncode(const char* pIn, int nLength, char** ppOut, int* pnOut, bool bRC) {
    if (nLength < 0 || !pIn) nLength = 0;
    const int64_t g = nLength / 3, r = nLength % 3;
    const int64_t n = 4 * g + (r ? 4 : 0) + (bRC ? 2 * (g / 18) : 0);
    if (n > kLONGUEUR_MAX) return bRefuse(ppOut, pnOut);
    char* const pDebut = pAlloue(n + 1);
    const uint8_t* p = reinterpret_cast<const uint8_t*>(pIn);
    char* o = pDebut;
    if (!bRC) {
        int64_t i = 0;
        // Two groups per step: eight bytes loaded (six used), eight
        // characters stored at once.
        const STables64& t = gstTables64;
        for (; i + 3 <= g; i += 2, p += 6, o += 8) {
            uint64_t v;
            std::memcpy(&v, p, 8);
            v = __builtin_bswap64(v);
            const uint64_t q = uint64_t(t.aPaires[(v >> 52) & 0xFFF]) | uint64_t(t.aPaires[(v >> 40) & 0xFFF]) << 16 |
                               uint64_t(t.aPaires[(v >> 28) & 0xFFF]) << 32 |
                               uint64_t(t.aPaires[(v >> 16) & 0xFFF]) << 48;
            std::memcpy(o, &q, 8);
        }
        for (; i < g; ++i, p += 3, o += 4) EcritGroupe64(p, o);
    } else {
        for (int64_t i = 1; i <= g; ++i, p += 3) {
            EcritGroupe64(p, o);
            o += 4;
            if (i % 18 == 0) {
                *o++ = '\r';
                *o++ = '\n';
            }
        }
    }
    if (r) {
        const uint8_t ab[3] = {p[0], uint8_t(r == 2 ? p[1] : 0), 0};
        EcritGroupe64(ab, o);
        o[3] = '=';
        if (r == 1) o[2] = '=';
        o += 4;
    }
    *o = 0;
    *ppOut = pDebut;
    *pnOut = int(n);
    return true;
}

bool TransferDecode(const char* pszIn, int nLength, char* pOut, int* pnOut) {
    *pnOut = 0;
    pOut[0] = 0;
    if (nLength <= 0 || !pszIn) return true;
    int64_t n = 0;
    const uint8_t* s = reinterpret_cast<const uint8_t*>(pszIn);
    if (!bDecode64(s, s + nLength, reinterpret_cast<uint8_t*>(pOut), &n)) {
        pOut[0] = 0;
        return false;
    }
    pOut[n] = 0;
    *pnOut = int(n);
    return true;
}

bool TransferDecode(const char* pszIn, int nLength, char** ppOut, int* pnOut) {
    const int64_t nMax = nMaxDecoded64(nLength);
    char* p = pAlloue(nMax + 1);
    p[nMax] = 0;
    if (!TransferDecode(pszIn, nLength, p, pnOut)) {
        std::free(p);
        return bRefuse(ppOut, pnOut);
    }
    *ppOut = p;
    return true;
}

bool EncodeBuffer64(CKLBIN& clBin) {
    const int nL = clBin.nGetSize();
    const int64_t nTexte = 4 * ((int64_t(nL) + 2) / 3);
    if (nTexte + 1 > CKLBIN::nTAILLE_MAX) return false;
    char* psz = nullptr;
    int n = 0;
    if (!TransferEncode(reinterpret_cast<const char*>(clBin.pGetData()), nL, &psz, &n, false)) return false;
    // The terminating zero stays part of the value.
    const int nCode = clBin.nAssign(reinterpret_cast<const unsigned char*>(psz), n + 1);
    std::free(psz);
    return nCode == 0;
}

// ---------------------------------------------------------------------------
// Quoted-printable

void EncodeQP(const char** ppIn, char** ppOut) {
    const uint8_t c = uint8_t(**ppIn);
    ++*ppIn;
    if ((c >= '!' && c <= '~' && c != '=' && c != '.') || c == '\r' || c == '\n')
        *(*ppOut)++ = char(c);
    else
        EcritEchappement('=', c, *ppOut);
}

void EncodeQP_Mail(const char** ppIn, char** ppOut) {
    const uint8_t c = uint8_t(**ppIn);
    ++*ppIn;
    if (c == ' ')
        *(*ppOut)++ = '_';
    else if ((c >= '!' && c <= '~' && c != '=' && c != '.' && c != '_') || c == '\r' || c == '\n')
        *(*ppOut)++ = char(c);
    else
        EcritEchappement('=', c, *ppOut);
}

void DecodeQP(const char** ppIn, char** ppOut, const char* pFin) {
    const char* s = *ppIn;
    if (*s != '=') {
        *(*ppOut)++ = *s;
        *ppIn = s + 1;
        return;
    }
    if (s + 1 < pFin && (s[1] == '\r' || s[1] == '\n')) {
        // Soft line break: nothing written.
        *ppIn = pAvance(s, s[1] == '\r' && s + 2 < pFin && s[2] == '\n' ? 3 : 2, pFin);
        return;
    }
    *(*ppOut)++ = cLitEchappement(s + 1, pFin);
    *ppIn = pAvance(s, 3, pFin);
}

bool TransferQPEncode(const char* pIn, int nLength, char** ppOut, int* pnOut) {
    const int64_t n3 = 3 * int64_t(nLength);
    return bTransferEncodeOctets(pIn, nLength, ppOut, pnOut, EncodeQP, n3 + 2 * (n3 / 74), -1, nullptr);
}

bool TransferQPEncodeAvecSoftRC(const char* pIn, int nLength, char** ppOut, int* pnOut) {
    const int64_t n3 = 3 * int64_t(nLength);
    return bTransferEncodeOctets(pIn, nLength, ppOut, pnOut, EncodeQP, n3 + 3 * (n3 / 73), 73, "=\r\n");
}

bool TransferQPEncodeExtended(const char* pIn, int nLength, char** ppOut, int* pnOut, bool bMail, bool bRC) {
    const int64_t n3 = 3 * int64_t(nLength);
    return bTransferEncodeOctets(pIn, nLength, ppOut, pnOut, bMail ? EncodeQP_Mail : EncodeQP,
                                 n3 + (bRC ? 2 * (n3 / 74) : 0), 74, bRC ? "\r\n" : nullptr);
}

bool TransferQPDecode(const char* pszIn, int nLength, char** ppOut, int* pnOut) {
    return bTransferDecodeLignes(pszIn, nLength, ppOut, pnOut, DecodeQP);
}

const char* pcLookForCRLF(const char* p, int nLength) {
    if (!p || nLength < 2) return nullptr;
    return static_cast<const char*>(std::memchr(p, '\r', size_t(nLength - 1)));
}

// ---------------------------------------------------------------------------
// URL form

void EncodeURL(const char** ppIn, char** ppOut) {
    const uint8_t c = uint8_t(**ppIn);
    ++*ppIn;
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
        *(*ppOut)++ = char(c);
    else if (c == ' ')
        *(*ppOut)++ = '+';
    else
        EcritEchappement('%', c, *ppOut);
}

void DecodeURL(const char** ppIn, char** ppOut, const char* pFin) {
    const char* s = *ppIn;
    if (*s == '%') {
        *(*ppOut)++ = cLitEchappement(s + 1, pFin);
        *ppIn = pAvance(s, 3, pFin);
        return;
    }
    *(*ppOut)++ = *s == '+' ? ' ' : *s;
    *ppIn = s + 1;
}

bool TransferURLEncode(const char* pIn, int nLength, char** ppOut, int* pnOut) {
    const int64_t n3 = 3 * int64_t(nLength);
    return bTransferEncodeOctets(pIn, nLength, ppOut, pnOut, EncodeURL, n3 + 2 * (n3 / 74), -1, nullptr);
}

bool TransferURLDecode(const char* pszIn, int nLength, char** ppOut, int* pnOut) {
    if (nLength < 0 || !pszIn) nLength = 0;
    char* const pDebut = pAlloue(int64_t(nLength) + 1);
    const char* s = pszIn;
    const char* const fin = pszIn + nLength;
    char* o = pDebut;
    while (s < fin) DecodeURL(&s, &o, fin);
    *o = 0;
    *ppOut = pDebut;
    *pnOut = int(o - pDebut);
    return true;
}

namespace {
// The string forms: the source's bytes through a transfer function, put in
// place of the source.
bool bRemplaceURL(CXYString<char>& s, bool (*pfn)(const char*, int, char**, int*)) {
    const int n = s.nGetLength();
    if (n == 0) {
        s = CXYString<char>();
        return true;
    }
    char* p = nullptr;
    int nOut = 0;
    if (!pfn(s.pszGet(), n, &p, &nOut)) return false;
    if (nOut > CXYString<char>::nLONGUEUR_MAX) {
        std::free(p);
        return false;
    }
    CXYString<char> clNouveau;
    const int nCode = nOut ? clNouveau.nAffecteConversion(p, nOut) : 0;
    std::free(p);
    if (nCode != 0) return false;
    s = static_cast<CXYString<char>&&>(clNouveau);
    return true;
}
}  // namespace

bool EncodeURL(CXYString<char>& s) { return bRemplaceURL(s, TransferURLEncode); }
bool DecodeURL(CXYString<char>& s) { return bRemplaceURL(s, TransferURLDecode); }

// ---------------------------------------------------------------------------
// Hexadecimal

void EncodeHexa(const char** ppIn, char** ppOut) {
    const uint8_t c = uint8_t(**ppIn);
    ++*ppIn;
    char* o = *ppOut;
    o[0] = hexa[c >> 4];
    o[1] = hexa[c & 15];
    *ppOut += 2;
}

void DecodeHexa(const char** ppIn, char** ppOut, const char* pFin) {
    const char* s = *ppIn;
    if (*s == '\r') {
        *ppIn = pAvance(s, s + 1 < pFin && s[1] == '\n' ? 2 : 1, pFin);
        return;
    }
    if (*s == '\n') {
        *ppIn = s + 1;
        return;
    }
    char sz[3] = {s[0], s + 1 < pFin ? s[1] : char(0), 0};
    *(*ppOut)++ = char(std::strtol(sz, nullptr, 16));
    *ppIn = pAvance(s, 2, pFin);
}

bool TransferHexaEncode(const char* pIn, int nLength, char** ppOut, int* pnOut, bool /*bRC*/) {
    const int64_t n2 = 2 * int64_t(nLength);
    return bTransferEncodeOctets(pIn, nLength, ppOut, pnOut, EncodeHexa, n2 + 2 * (n2 / 74), -1, nullptr);
}

// The line scheme of quoted-printable over the hexadecimal step.
bool TransferHexaDecode(const char* pszIn, int nLength, char** ppOut, int* pnOut) {
    return bTransferDecodeLignes(pszIn, nLength, ppOut, pnOut, DecodeHexa);
}
