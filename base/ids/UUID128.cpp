#include "base/ids/UUID128.h"

#include <cstring>
#include <cwchar>

#include "base/strings/kldstr.h"
#include "base/text/CharHexa.h"

namespace {
const char kChiffres[] = "0123456789abcdef";

// Two lower-case digits per byte, "-" after the bytes whose bit is set in
// nTirets (bit i: after byte i + 1), then the terminator.
template <typename T>
int __InternalToStringHexa(const uint8_t* pby, int n, unsigned nTirets, T* psz) {
    T* o = psz;
    for (int i = 0; i < n; ++i) {
        *o++ = T(kChiffres[pby[i] >> 4]);
        *o++ = T(kChiffres[pby[i] & 15]);
        if (nTirets >> i & 1) *o++ = T('-');
    }
    *o = 0;
    return int(o - psz);
}
constexpr unsigned kTIRETS_UUID = 1u << 3 | 1u << 5 | 1u << 7 | 1u << 9;

template <typename T>
int nVersChaine(const uint8_t* pby, int n, unsigned nTirets, bool bAccolades, CXYString<T>& s) {
    T sz[72];
    T* p = sz;
    if (bAccolades) *p++ = T('{');
    p += __InternalToStringHexa(pby, n, nTirets, p);
    if (bAccolades) *p++ = T('}');
    CXYString<T> clNouveau;
    const int nCode = clNouveau.nAffecteConversion(sz, int(p - sz));
    if (nCode == 0) s = static_cast<CXYString<T>&&>(clNouveau);
    return nCode;
}

int nChiffre(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}
int nChiffre(wchar_t c) { return CharHexaToInt(c); }
bool bTiret(char c) { return c == '-'; }
bool bTiret(wchar_t c) { return c == L'-' || c == wchar_t(0xFF0D); }

// n bytes from pairs of digits, with a hyphen expected after the bytes of
// nTirets; false at the first fault (the bytes before it are written).
template <typename T>
bool __bStringHexaToInternal(const T* p, int n, unsigned nTirets, uint8_t* pby) {
    for (int i = 0; i < n; ++i) {
        const int h = nChiffre(p[0]), l = nChiffre(p[1]);
        if (h < 0 || l < 0) return false;
        pby[i] = uint8_t(h << 4 | l);
        p += 2;
        if (nTirets >> i & 1) {
            if (!bTiret(*p)) return false;
            ++p;
        }
    }
    return true;
}

template <typename T>
int nLongueur(const T* psz) {
    if (!psz) return 0;
    size_t n = 0;
    while (psz[n]) ++n;
    return int(n);
}

template <typename T>
bool bLitUUID128(const T* p, int n, uint8_t* pby) {
    switch (n) {
        case 36: return __bStringHexaToInternal(p, 16, kTIRETS_UUID, pby);
        case 38:
            return p[0] == T('{') && p[37] == T('}') && __bStringHexaToInternal(p + 1, 16, kTIRETS_UUID, pby);
        case 32: return __bStringHexaToInternal(p, 16, 0, pby);
        default: return false;
    }
}
}  // namespace

// ---- CUUID128

void CUUID128::ToStringFormat(char* psz) const { __InternalToStringHexa(m_aby, 16, kTIRETS_UUID, psz); }
void CUUID128::ToStringFormat(wchar_t* psz) const { __InternalToStringHexa(m_aby, 16, kTIRETS_UUID, psz); }
int CUUID128::ToStringFormat(CXYString<char>& s) const { return nVersChaine(m_aby, 16, kTIRETS_UUID, false, s); }
int CUUID128::ToStringFormat(CXYString<wchar_t>& s) const { return nVersChaine(m_aby, 16, kTIRETS_UUID, false, s); }
int CUUID128::ToStringFormatCur(CXYString<wchar_t>& s) const { return nVersChaine(m_aby, 16, kTIRETS_UUID, true, s); }
void CUUID128::ToStringRaw(char* psz) const { __InternalToStringHexa(m_aby, 16, 0, psz); }
void CUUID128::ToStringRaw(wchar_t* psz) const { __InternalToStringHexa(m_aby, 16, 0, psz); }
int CUUID128::ToStringRaw(CXYString<char>& s) const { return nVersChaine(m_aby, 16, 0, false, s); }
int CUUID128::ToStringRaw(CXYString<wchar_t>& s) const { return nVersChaine(m_aby, 16, 0, false, s); }

int CUUID128::nFromString(const char* psz) {
    return bLitUUID128(psz, nLongueur(psz), m_aby) ? 0 : UUID128_ERREUR_FORMAT;
}
int CUUID128::nFromString(const wchar_t* psz) {
    return bLitUUID128(psz, nLongueur(psz), m_aby) ? 0 : UUID128_ERREUR_FORMAT;
}
int CUUID128::nFromString(const CXYString<char>& s) {
    return bLitUUID128(s.pszGet(), s.nGetLength(), m_aby) ? 0 : UUID128_ERREUR_FORMAT;
}
int CUUID128::nFromString(const CXYString<wchar_t>& s) {
    return bLitUUID128(s.pszGet(), s.nGetLength(), m_aby) ? 0 : UUID128_ERREUR_FORMAT;
}

void CUUID128::ToMemoryMixedEndian(uint8_t* o) const {
    const uint8_t* b = m_aby;
    const uint8_t ab[16] = {b[3], b[2], b[1], b[0], b[5], b[4], b[7], b[6],
                            b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]};
    std::memcpy(o, ab, 16);
}

void CUUID128::FromMemoryMixedEndian(const uint8_t* b) {
    // The exchange is its own inverse.
    const uint8_t ab[16] = {b[3], b[2], b[1], b[0], b[5], b[4], b[7], b[6],
                            b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]};
    std::memcpy(m_aby, ab, 16);
}

// ---- CUUID256

void CUUID256::ToStringRaw(char* psz) const { __InternalToStringHexa(m_aby, 32, 0, psz); }
void CUUID256::ToStringRaw(wchar_t* psz) const { __InternalToStringHexa(m_aby, 32, 0, psz); }
int CUUID256::ToStringRaw(CXYString<char>& s) const { return nVersChaine(m_aby, 32, 0, false, s); }
int CUUID256::ToStringRaw(CXYString<wchar_t>& s) const { return nVersChaine(m_aby, 32, 0, false, s); }

int CUUID256::nFromString(const char* psz) {
    const int n = nLongueur(psz);
    return n == 64 && __bStringHexaToInternal(psz, 32, 0, m_aby) ? 0 : UUID256_ERREUR_FORMAT;
}
int CUUID256::nFromString(const wchar_t* psz) {
    const int n = nLongueur(psz);
    return n == 64 && __bStringHexaToInternal(psz, 32, 0, m_aby) ? 0 : UUID256_ERREUR_FORMAT;
}
int CUUID256::nFromString(const CXYString<char>& s) {
    return s.nGetLength() == 64 && __bStringHexaToInternal(s.pszGet(), 32, 0, m_aby) ? 0 : UUID256_ERREUR_FORMAT;
}
int CUUID256::nFromString(const CXYString<wchar_t>& s) {
    return s.nGetLength() == 64 && __bStringHexaToInternal(s.pszGet(), 32, 0, m_aby) ? 0 : UUID256_ERREUR_FORMAT;
}
