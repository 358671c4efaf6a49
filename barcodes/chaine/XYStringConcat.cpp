/*
 * Builds a zero-terminated text of char or wchar_t in one heap buffer. Appends follow one path:
 * _bReserve makes room, the characters are written at m_nLongueur, the length advances and the
 * terminator is put back behind it. Numbers are first formatted as ASCII in a local array and then
 * widened by _bAddAscii, while the conversions write straight into the reserved space. A refused
 * growth sets m_bEchec, which stays set until Vide, so one check after a series of appends is
 * enough.
 */
#include "barcodes/chaine/XYStringConcat.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <limits>

#include "base/text/CodePage.h"
#include "base/text/STRLocale.h"
#include "base/text/xEmulUnicode.h"

template <typename T>
CXYStringConcat<T>::~CXYStringConcat() {
    free(m_pBuffer);
}

template <typename T>
void CXYStringConcat<T>::Vide() {
    // The buffer is released with free, so a function put in ms_pfnRealloc must return memory that
    // free accepts. The growth step is kept for the next use.
    free(m_pBuffer);
    m_pBuffer = nullptr;
    m_nLongueur = m_nCapacite = 0;
    m_bEchec = false;
}

template <typename T>
bool CXYStringConcat<T>::_bReserve(uint64_t n) {
    // Halving the limit keeps m_nLongueur + n and the byte count of the allocation from wrapping
    // around.
    const uint64_t nMax = std::numeric_limits<size_t>::max() / sizeof(T) / 2;
    if (n > nMax || m_nLongueur + n > nMax) {
        m_bEchec = true;
        return false;
    }
    if (m_pBuffer && m_nLongueur + n <= m_nCapacite) return true;
    // Rounds up to whole steps and takes one more when the sum is an exact multiple: with a step
    // of 4, 3 characters give 4 * (3 / 4 + 1) = 4, but 4 characters give 8. The terminator is not
    // counted here; the allocation adds it.
    const uint64_t nCapacite = m_nPas * ((m_nLongueur + n) / m_nPas + 1);
    if (nCapacite > nMax) {
        m_bEchec = true;
        return false;
    }
    auto pfn = ms_pfnRealloc ? ms_pfnRealloc : realloc;
    // A failed reallocation leaves the old buffer as it was.
    T* p = static_cast<T*>(pfn(m_pBuffer, (nCapacite + 1) * sizeof(T)));
    if (!p) {
        m_bEchec = true;
        return false;
    }
    if (!m_pBuffer) p[0] = 0;
    m_pBuffer = p;
    m_nCapacite = nCapacite;
    return true;
}

template <typename T>
bool CXYStringConcat<T>::Add(const T* s, long n) {
    if (!s || n <= 0) return true;
    if (!_bReserve(static_cast<uint64_t>(n))) return false;
    memcpy(m_pBuffer + m_nLongueur, s, static_cast<size_t>(n) * sizeof(T));
    m_nLongueur += static_cast<uint64_t>(n);
    m_pBuffer[m_nLongueur] = 0;
    return true;
}

template <typename T>
bool CXYStringConcat<T>::_bAddAscii(const char* s, size_t n) {
    if (n == 0) return true;
    if (!_bReserve(n)) return false;
    // The cast through unsigned char keeps a byte above 127 from becoming a negative wide
    // character.
    for (size_t i = 0; i < n; i++) m_pBuffer[m_nLongueur + i] = static_cast<T>(static_cast<unsigned char>(s[i]));
    m_nLongueur += n;
    m_pBuffer[m_nLongueur] = 0;
    return true;
}

// ---- Conversions ----

template <>
bool CXYStringConcat<char>::AddAnsi(const char* s, long n, unsigned int) {
    return Add(s, n);
}

template <>
bool CXYStringConcat<wchar_t>::AddAnsi(const char* s, long n, unsigned int nCodePage) {
    if (!s || n <= 0) return true;
    if (n > std::numeric_limits<int>::max() / 4) {
        m_bEchec = true;
        return false;
    }
    if (!_bReserve(4 * static_cast<uint64_t>(n))) return false;
    const int nEcrit = MultiByteToWideChar(nCodePage, 0, s, static_cast<int>(n), m_pBuffer + m_nLongueur,
                                           static_cast<int>(4 * n));
    m_nLongueur += static_cast<uint64_t>(nEcrit > 0 ? nEcrit : 0);
    m_pBuffer[m_nLongueur] = 0;
    return true;
}

template <>
bool CXYStringConcat<char>::AddAnsiToUTF8(const char* s, long n, unsigned int nCodePage) {
    if (!s || n <= 0) return true;
    if (!_bReserve(4 * static_cast<uint64_t>(n))) return false;
    const int nEcrit = MultiByteToUTF8(nCodePage, s, static_cast<unsigned long>(n), m_pBuffer + m_nLongueur,
                                       static_cast<unsigned long>(4 * n + 1), 0);
    // strnlen cuts the returned count at the first zero, so a terminator counted by the conversion
    // does not become part of the text.
    m_nLongueur += static_cast<uint64_t>(nEcrit > 0 ? strnlen(m_pBuffer + m_nLongueur, static_cast<size_t>(nEcrit)) : 0);
    m_pBuffer[m_nLongueur] = 0;
    return true;
}

template <>
bool CXYStringConcat<wchar_t>::AddAnsiToUTF8(const char* s, long n, unsigned int nCodePage) {
    // Wide text has no UTF-8 form here, so the bytes are just widened from their code page. The
    // specialization of AddAnsi must stay above this call.
    return AddAnsi(s, n, nCodePage);
}

template <>
bool CXYStringConcat<char>::AddWide(const wchar_t* s, long n, unsigned int nCodePage) {
    if (!s || n <= 0) return true;
    if (n > std::numeric_limits<int>::max() / 4) {
        m_bEchec = true;
        return false;
    }
    if (!_bReserve(4 * static_cast<uint64_t>(n))) return false;
    const int nEcrit = WideCharToMultiByte(nCodePage, 0, s, static_cast<int>(n), m_pBuffer + m_nLongueur,
                                           static_cast<int>(4 * n), nullptr, nullptr);
    m_nLongueur += static_cast<uint64_t>(nEcrit > 0 ? nEcrit : 0);
    m_pBuffer[m_nLongueur] = 0;
    return true;
}

template <>
bool CXYStringConcat<wchar_t>::AddWide(const wchar_t* s, long n, unsigned int) {
    return Add(s, n);
}

template <>
long CXYStringConcat<char>::_nUTF8ToX(const char* s, long n, char* out, int nCodePage) {
    if (!s || n <= 0 || !out) return 0;
    return UTF8ToMultiByte(static_cast<unsigned>(nCodePage), s, static_cast<unsigned long>(n), out,
                           static_cast<unsigned long>(n + 1), 0, nullptr, nullptr);
}

template <>
long CXYStringConcat<wchar_t>::_nUTF8ToX(const char* s, long n, wchar_t* out, int) {
    // Refused input returns 0 and leaves out untouched, without even a terminator. The upper limit
    // keeps n + 1 within an int.
    if (!s || n <= 0 || !out || n > std::numeric_limits<int>::max() - 1) return 0;
    const int nEcrit = MultiByteToWideChar(65001, 0, s, static_cast<int>(n), out, static_cast<int>(n + 1));
    out[nEcrit > 0 ? nEcrit : 0] = 0;
    return nEcrit;
}

// ---- Numbers ----

template <typename T>
void CXYStringConcat<T>::_AddPrefix0(T* psz, int nWidth) {
    if (!psz) return;
    size_t n = 0;
    while (psz[n]) n++;
    if (nWidth <= 0 || n >= static_cast<size_t>(nWidth)) return;
    const size_t nAjout = static_cast<size_t>(nWidth) - n;
    // memmove, as the ranges may overlap; n + 1 takes the terminator along. For "7" and width 3,
    // two places are opened and filled: "007".
    memmove(psz + nAjout, psz, (n + 1) * sizeof(T));
    for (size_t i = 0; i < nAjout; i++) psz[i] = static_cast<T>('0');
}

namespace {
// The decimal text of v, padded with "0" to nWidth when v is above 0 and
// nWidth is not -1.
size_t nTexteNombre(char* psz, size_t nTaille, long long v, int nWidth) {
    int n = snprintf(psz, nTaille, "%lld", v);
    if (n < 0) return 0;
    // Zero and negative values keep their plain text; zeros in front of a minus sign would spoil
    // it. The width must stay below nTaille to leave room for the terminator.
    if (v > 0 && nWidth != -1 && nWidth > n && static_cast<size_t>(nWidth) < nTaille) {
        CXYStringConcat<char>::_AddPrefix0(psz, nWidth);
        n = nWidth;
    }
    return static_cast<size_t>(n);
}
}  // namespace

template <typename T>
bool CXYStringConcat<T>::AddNumber(int v, int nWidth) {
    // The whole text is appended, as the 64-bit form does: cutting it to the
    // width would silently change the number.
    char sz[48];
    // A width of 40 or more turns into -1, which means no padding at all, not padding to 40.
    return _bAddAscii(sz, nTexteNombre(sz, sizeof(sz), v, nWidth < 40 ? nWidth : -1));
}

template <typename T>
bool CXYStringConcat<T>::AddNumber(long v, int nWidth) {
    char sz[48];
    return _bAddAscii(sz, nTexteNombre(sz, sizeof(sz), v, nWidth < 40 ? nWidth : -1));
}

template <typename T>
bool CXYStringConcat<T>::AddNumberBinary(unsigned char v, int bPoidsFort) {
    char sz[8];
    for (int i = 0; i < 8; i++) {
        const int nBit = bPoidsFort ? 7 - i : i;
        sz[i] = (v >> nBit) & 1 ? '1' : '0';
    }
    return _bAddAscii(sz, 8);
}

template <typename T>
bool CXYStringConcat<T>::_bAddHexa(unsigned long long v, int nChiffres) {
    char sz[24];
    // nChiffres is a minimum for snprintf but the exact count appended, so callers pass a width
    // that holds the largest value of their type.
    snprintf(sz, sizeof(sz), "%0*llX", nChiffres, v);
    return _bAddAscii(sz, static_cast<size_t>(nChiffres));
}

template <typename T>
bool CXYStringConcat<T>::AddNumberHexa(unsigned char v) { return _bAddHexa(v, 2); }
template <typename T>
bool CXYStringConcat<T>::AddNumberHexa(unsigned short v) { return _bAddHexa(v, 4); }
template <typename T>
bool CXYStringConcat<T>::AddNumberHexa(unsigned int v) { return _bAddHexa(v, 8); }
template <typename T>
bool CXYStringConcat<T>::AddNumberHexa(unsigned long v) { return _bAddHexa(v, 16); }

// ---- Reading ----

template <typename T>
long CXYStringConcat<T>::nPos(T c, long nFrom) const {
    if (!m_pBuffer || m_nLongueur == 0 || nFrom < 0) return -1;
    for (uint64_t i = static_cast<uint64_t>(nFrom); i < m_nLongueur; i++)
        if (m_pBuffer[i] == c) return static_cast<long>(i);
    return -1;
}

template <typename T>
long CXYStringConcat<T>::nPos(const T* s, long nFrom) const {
    if (!m_pBuffer || m_nLongueur == 0 || !s || !s[0] || nFrom < 0) return -1;
    size_t n = 0;
    while (s[n]) n++;
    // The sum is tested so that a search text longer than the rest ends the loop before memcmp
    // could read past the text.
    for (uint64_t i = static_cast<uint64_t>(nFrom); i + n <= m_nLongueur; i++)
        if (memcmp(m_pBuffer + i, s, n * sizeof(T)) == 0) return static_cast<long>(i);
    return -1;
}

template <typename T>
void CXYStringConcat<T>::Majuscule() {
    // The call gets no length and relies on the terminator; m_nLongueur is not computed again, so
    // the conversion has to keep the length.
    if (m_pBuffer && m_nLongueur) STR_ToUpper(m_pBuffer);
}

template <typename T>
bool CXYStringConcat<T>::bEstEgal(const T* s) const {
    if (!s) s = ChaineVide;
    size_t n = 0;
    while (s[n]) n++;
    return n == m_nLongueur && (n == 0 || memcmp(pszGet(), s, n * sizeof(T)) == 0);
}

// The member bodies are visible only here, so another character type would need its own line, plus
// its own versions of the four conversions, which have no generic body.
template class CXYStringConcat<char>;
template class CXYStringConcat<wchar_t>;
