/*
 * Builds JSON text in one growing byte buffer, from value objects, strings and the brackets and
 * separators that callers ask for. A caller announces an item with _AjouteElement or
 * _AjouteMembre, then writes a value with _bAjouteValeur or opens a container with _nOuvre, which
 * it later closes with _Ferme and the flag _nOuvre gave it. The calls share m_bPremier (no item
 * yet in the current container), m_bLigneEnAttente (a member name has just been written) and the
 * indentation level, so their order matters. The layout is indented, minified or, by default, on
 * one line with spaces. _sGetTexte hands out the result as a string.
 */
#include "xml/json/GenerateurJSON.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "base/codecs/TransferEncoding.h"
#include "base/dates/DateTimeBase.h"
#include "base/dates/Money.h"
#include "base/errors/XError.h"
#include "base/ids/UUID128.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/values/Any.h"

namespace {

constexpr char kHexa[] = "0123456789abcdef";

// Appends "\uXXXX" (lower-case digits) at p; returns the new end.
char* EcritEchappementU(char* p, unsigned n) {
    *p++ = '\\';
    *p++ = 'u';
    *p++ = kHexa[(n >> 12) & 0xF];
    *p++ = kHexa[(n >> 8) & 0xF];
    *p++ = kHexa[(n >> 4) & 0xF];
    *p++ = kHexa[n & 0xF];
    // Exactly six bytes are written, with no terminating zero; the caller must have kept room for
    // them.
    return p;
}

// The named escape of a character, or 0.
char cEchappementNomme(unsigned c) {
    switch (c) {
        case 0x08: return 'b';
        case 0x09: return 't';
        case 0x0A: return 'n';
        case 0x0C: return 'f';
        case 0x0D: return 'r';
        case '"': return '"';
        // JSON readers take "\/" and a bare "/" as the same character.
        case '/': return '/';
        case '\\': return '\\';
        default: return 0;
    }
}

// The text of a decimal from its 18-byte data form: the magnitude (128-bit
// little-endian), the scale, the sign byte. Written with '.', no exponent.
int nTexteDecimal(const uint8_t* pby, char* pszOut) {
    __extension__ typedef unsigned __int128 U128;
    U128 m = 0;
    // The bytes are little-endian, so the loop starts with the highest one and shifts it up.
    for (int i = 15; i >= 0; --i) m = (m << 8) | pby[i];
    // The scale is held to 38, so the padding below stops at 39 digits, which is also the most a
    // 128-bit magnitude can have; both fit aChiffres.
    int nEchelle = pby[16] > 38 ? 38 : pby[16];
    char aChiffres[48];
    // Digits are collected lowest first, so the index of a digit is its power of ten before
    // scaling. Magnitude 5 with scale 2 gives "5", is padded to three digits and comes out as
    // "0.05". The do loop gives a zero magnitude its one digit.
    int n = 0;
    do {
        aChiffres[n++] = static_cast<char>('0' + static_cast<int>(m % 10));
        m /= 10;
    } while (m != 0);
    while (n <= nEchelle) aChiffres[n++] = '0';  // at least one digit before the point
    char* p = pszOut;
    if (pby[17] & 0x80) *p++ = '-';
    for (int i = n - 1; i >= 0; --i) {
        *p++ = aChiffres[i];
        // The point follows the digit of index nEchelle, the units digit; with scale 0 there is
        // none. Sign, 39 digits and point make 41 characters at most, and no terminating zero is
        // written.
        if (i == nEchelle && i != 0) *p++ = '.';
    }
    return static_cast<int>(p - pszOut);
}

// Date text "YYYYMMDD" and time text "HHMMSSmmm" (shorter forms read as far
// as they go) as a date-time; all fields 0 when the text is not one.
template <typename C>
int nChiffres(const C* psz, int nPos, int nLongueur, int nTaille, bool* pbOk) {
    int n = 0;
    for (int i = nPos; i < nPos + nLongueur; ++i) {
        // Text that ends early is no error: the digits read so far count, and a field wholly past
        // the end is 0. A character other than a digit clears *pbOk, which is never set back to
        // true here, so one flag can serve several fields.
        if (i >= nTaille) return n;
        if (psz[i] < '0' || psz[i] > '9') {
            *pbOk = false;
            return 0;
        }
        n = n * 10 + (psz[i] - '0');
    }
    return n;
}

template <typename C>
CDateTimeBase clDate(const C* psz, int nTaille) {
    CDateTimeBase dt;
    dt.m_dwDate = 0;
    dt.m_dwHeure = 0;
    // A date needs exactly eight characters, so the early end accepted by nChiffres cannot occur
    // in a valid one.
    bool bOk = nTaille == 8;
    const int a = nChiffres(psz, 0, 4, nTaille, &bOk), m = nChiffres(psz, 4, 2, nTaille, &bOk),
              j = nChiffres(psz, 6, 2, nTaille, &bOk);
    // bOk is tested first, so the date is set only from fields that were all digits. The date part
    // is put back to 0 on refusal, whatever the attempt left in it.
    if (!bOk || !dt.bSetPartieDateValide(static_cast<unsigned>(a), static_cast<unsigned>(m),
                                         static_cast<unsigned>(j))) {
        dt.m_dwDate = 0;
    }
    return dt;
}

template <typename C>
uint32_t nHeure(const C* psz, int nTaille) {
    // Hours and minutes are required; seconds and milliseconds may be absent and then count as 0.
    bool bOk = nTaille >= 4 && nTaille <= 9;
    const int h = nChiffres(psz, 0, 2, nTaille, &bOk), mi = nChiffres(psz, 2, 2, nTaille, &bOk),
              s = nChiffres(psz, 4, 2, nTaille, &bOk), ms = nChiffres(psz, 6, 3, nTaille, &bOk);
    if (!bOk || h > 23 || mi > 59 || s > 59 || ms > 999) return 0;
    // Milliseconds since midnight: "1230" gives (12 * 60 + 30) * 60 * 1000 = 45000000. Midnight
    // and a refused text both give 0.
    return static_cast<uint32_t>(((h * 60 + mi) * 60 + s) * 1000 + ms);
}

}  // namespace

// ---- Text builder ----

CGenerateurBaseJSON::~CGenerateurBaseJSON() { std::free(m_pTampon); }

// An append that does not fit: the buffer doubles (false, the text as
// before, when it cannot or when the text would pass the longest string).
bool CGenerateurBaseJSON::_bAjouteLent(const char* psz, int nLongueur) {
    if (!psz || nLongueur < 1) return true;
    const auto n = static_cast<size_t>(nLongueur);
    // Tested before any growth, so that the capacity can be capped at the longest string below and
    // still hold the new text.
    if (m_nTaille + n > static_cast<size_t>(CXYString<char>::nLONGUEUR_MAX)) return false;
    if (m_nTaille + n > m_nCapacite) {
        // Doubling keeps the number of reallocations low over many small appends. With 250 bytes
        // used of 256 and 1000 to add, the capacity goes through 512 and 1024 to 2048.
        size_t nCapacite = m_nCapacite ? m_nCapacite * 2 : 256;
        while (nCapacite < m_nTaille + n) nCapacite *= 2;
        if (nCapacite > static_cast<size_t>(CXYString<char>::nLONGUEUR_MAX))
            nCapacite = static_cast<size_t>(CXYString<char>::nLONGUEUR_MAX);
        // The result goes to a separate pointer because a failed realloc leaves the old block
        // allocated; m_pTampon must still own it. A successful one may move the block, so psz must
        // not point into the buffer.
        auto* p = static_cast<char*>(std::realloc(m_pTampon, nCapacite));
        if (!p) return false;
        m_pTampon = p;
        m_nCapacite = nCapacite;
    }
    std::memcpy(m_pTampon + m_nTaille, psz, n);
    m_nTaille += n;
    // The string kept by _sGetTexte no longer matches the buffer.
    m_bTexteAJour = false;
    return true;
}

const CXYString<char>& CGenerateurBaseJSON::_sGetTexte() const {
    // The string is built from the buffer on demand and reused until an append marks it out of
    // date. The reference answered is to this kept string, so its content changes when a later
    // call rebuilds it.
    if (!m_bTexteAJour) {
        m_sTexte = CXYString<char>();
        m_sTexte.nConcat(m_pTampon, static_cast<int>(m_nTaille));
        m_bTexteAJour = true;
    }
    return m_sTexte;
}

// The indentation follows the level one tab at a time (level tabs, empty
// at 0 or below).
void CGenerateurBaseJSON::_ReconstruitIndentation() {
    if (m_nNiveau <= 0) {
        m_sIndentation = CXYString<char>();
        return;
    }
    // Only the difference from the present length is added or cut, normally a single tab for one
    // bracket opened or closed.
    const int n = m_sIndentation.nGetLength();
    if (n > m_nNiveau) {
        m_sIndentation.Tronque(m_nNiveau);
    } else {
        for (int i = n; i < m_nNiveau; ++i) m_sIndentation.nConcat("\t", 1);
    }
}

// Separators go out in one append each: a run of small appends is most of
// a writer's work.
void CGenerateurBaseJSON::_AjouteElement() {
    // A new item starts with its own separator, so a line break still owed to an earlier member
    // name is dropped.
    m_bLigneEnAttente = 0;
    // The first item has no comma; when indenting, _nOuvre has already ended the line of the
    // bracket. Items 1 and 2 of an array come out as "[ 1, 2 ]" by default and as "[1,2]" when
    // minified.
    if (!m_bPremier) {
        if (m_bMiseEnForme) {
            _bAjoute(",\r\n", 3);
        } else if (m_bMinification) {
            _bAjoute(",", 1);
            // Nothing is left to do here: m_bPremier is already 0 and minified text has no
            // indentation.
            return;
        } else {
            _bAjoute(", ", 2);
        }
    }
    m_bPremier = 0;
    if (m_bMiseEnForme) _bAjoute(m_sIndentation);
}

void CGenerateurBaseJSON::_AjouteMembre(const wchar_t* pszNom, int nLongueur) {
    _AjouteElement();
    _bAjouteChaine(pszNom, nLongueur, true);
    // Tells _nOuvre that the value comes right after a name: a container then opens on a line of
    // its own, while a plain value stays on the line of the name.
    if (m_bMiseEnForme) m_bLigneEnAttente = 1;
}

uint32_t CGenerateurBaseJSON::_nOuvre(char cOuvre) {
    if (m_bMiseEnForme) {
        if (m_bLigneEnAttente) {
            m_bLigneEnAttente = 0;
            _bAjoute("\r\n", 2);
            _bAjoute(m_sIndentation);
        }
        const char a[3] = {cOuvre, '\r', '\n'};
        _bAjoute(a, 3);
        // Raised after the bracket is written, so the bracket has the outer indentation and the
        // items have one tab more.
        ++m_nNiveau;
        _ReconstruitIndentation();
    } else {
        const char a[2] = {cOuvre, ' '};
        _bAjoute(a, m_bMinification ? 1 : 2);
    }
    // The old flag is handed to the caller, who must give it back to _Ferme. In [[1],2] the inner
    // array saves 0, starts with 1 for its own items, and the restored 0 is what puts the comma
    // before 2.
    const uint32_t nAncien = m_bPremier;
    m_bPremier = 1;
    return nAncien;
}

void CGenerateurBaseJSON::_Ferme(char cFerme, uint32_t nPremier) {
    if (m_bMiseEnForme) {
        // Lowered before the closing line is written, so the bracket lines up with the one that
        // opened the container.
        --m_nNiveau;
        _ReconstruitIndentation();
        _bAjoute("\r\n", 2);
        _bAjoute(m_sIndentation);
        _bAjoute(&cFerme, 1);
    } else if (!m_bMinification) {
        // The space is written for an empty container too: with the one from _nOuvre, an empty
        // object is "{  }", against "{}" when minified.
        const char a[2] = {' ', cFerme};
        _bAjoute(a, 2);
    } else {
        _bAjoute(&cFerme, 1);
    }
    m_bPremier = nPremier;
}

bool CGenerateurBaseJSON::_bAjouteChaine(const wchar_t* psz, int nLongueur, bool bDeuxPoints) {
    if (!psz) psz = L"";
    const wchar_t* const pFin = psz + (nLongueur < 0 ? std::wcslen(psz) : static_cast<size_t>(nLongueur));
    // Remembered so that a failure partway can take back the blocks already appended.
    const int nAvant = _nGetLongueur();
    // Escaped in blocks through a buffer on the stack; a block is flushed
    // when a character's longest form (two \u escapes) might not fit.
    char aBloc[1024];
    char* p = aBloc;
    *p++ = '"';
    for (const wchar_t* s = psz; s < pFin; ++s) {
        if (p > aBloc + sizeof aBloc - 16) {
            if (!_bAjoute(aBloc, static_cast<int>(p - aBloc))) goto Echec;
            p = aBloc;
        }
        const auto c = static_cast<uint32_t>(*s);
        if (c >= 32 && c <= 127 && c != '"' && c != '/' && c != '\\') {
            *p++ = static_cast<char>(c);
        } else if (const char cNomme = cEchappementNomme(c)) {
            *p++ = '\\';
            *p++ = cNomme;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            // A lone surrogate code (a wide string holds characters, not
            // UTF-16 units) or a code beyond Unicode is no character: its
            // escape would be refused by JSON readers, ours included.
            p = EcritEchappementU(p, 0xFFFD);
        } else if (c <= 0xFFFF) {
            p = EcritEchappementU(p, c);
        } else if (c <= 0x10FFFF) {
            // A character above U+FFFF needs a UTF-16 surrogate pair in JSON escapes. For U+1F600,
            // v is 0xF600, the upper ten bits give 0xD83D and the lower ten 0xDE00.
            const uint32_t v = c - 0x10000;
            p = EcritEchappementU(p, 0xD800 + (v >> 10));
            p = EcritEchappementU(p, 0xDC00 + (v & 0x3FF));
        } else {
            p = EcritEchappementU(p, 0xFFFD);
        }
    }
    *p++ = '"';
    if (bDeuxPoints) *p++ = ':';
    if (_bAjoute(aBloc, static_cast<int>(p - aBloc))) return true;
Echec:
    // The text returns to its length before the opening quote, so a failed string leaves no
    // unfinished piece behind.
    _Tronque(nAvant);
    return false;
}

bool CGenerateurBaseJSON::_bAjouteChaine8(const char* psz, int nLongueur) {
    if (!psz) psz = "";
    // A negative length means zero-terminated, as in _bAjouteChaine.
    const char* const pFin = psz + (nLongueur < 0 ? std::strlen(psz) : static_cast<size_t>(nLongueur));
    const int nAvant = _nGetLongueur();
    char aBloc[1024];
    char* p = aBloc;
    *p++ = '"';
    for (const char* s = psz; s < pFin; ++s) {
        // Eight bytes are enough here: one byte gives at most a six-byte escape, and only the
        // closing quote follows the loop.
        if (p > aBloc + sizeof aBloc - 8) {
            if (!_bAjoute(aBloc, static_cast<int>(p - aBloc))) goto Echec;
            p = aBloc;
        }
        // Taken as unsigned so that bytes from 0x80 up are not negative and do not pass for
        // control characters. They are copied unchanged, without any conversion, so psz must
        // already be in the encoding of the output.
        const auto c = static_cast<unsigned char>(*s);
        if (const char cNomme = cEchappementNomme(c)) {
            *p++ = '\\';
            *p++ = cNomme;
        } else if (c < 32) {
            p = EcritEchappementU(p, c);
        } else {
            *p++ = static_cast<char>(c);
        }
    }
    *p++ = '"';
    if (_bAjoute(aBloc, static_cast<int>(p - aBloc))) return true;
Echec:
    _Tronque(nAvant);
    return false;
}

bool CGenerateurBaseJSON::_bAjouteEntier(int64_t n) {
    // The longest values, signed or not, take 20 characters, so to_chars cannot run out of room.
    char a[24];
    const auto r = std::to_chars(a, a + sizeof a, n);
    return _bAjoute(a, static_cast<int>(r.ptr - a));
}

bool CGenerateurBaseJSON::_bAjouteEntierNonSigne(uint64_t n) {
    char a[24];
    const auto r = std::to_chars(a, a + sizeof a, n);
    return _bAjoute(a, static_cast<int>(r.ptr - a));
}

// std::to_chars writes the C locale's form whatever the process locale, and
// its shortest form reads back to the same value. A whole number gets ".0"
// so that it is read back as a real, not as an integer.
namespace {
template <typename T>
int nTexteReel(char* a, size_t nTaille, T x) {
    // Two bytes are held back for the ".0" that may follow. 3 is written "3" and becomes "3.0";
    // 1e30 is written "1e+30", already reads as a real and is left alone.
    char* p = std::to_chars(a, a + nTaille - 2, x).ptr;
    if (std::find_if(a, p, [](char c) { return c == '.' || c == 'e'; }) == p) {
        *p++ = '.';
        *p++ = '0';
    }
    return static_cast<int>(p - a);
}
}  // namespace

bool CGenerateurBaseJSON::_bAjouteReel(double d) {
    // JSON has no form for infinities or NaN, so they are written as null and the call still
    // succeeds.
    if (!std::isfinite(d)) return _bAjoute("null", 4);
    char a[40];
    return _bAjoute(a, nTexteReel(a, sizeof a, d));
}

bool CGenerateurBaseJSON::_bAjouteReel4(float f) {
    if (!std::isfinite(f)) return _bAjoute("null", 4);
    char a[40];
    // Formatted as a float, not widened to double: 0.1f gives "0.1", where the widened value would
    // give 0.10000000149011612.
    return _bAjoute(a, nTexteReel(a, sizeof a, f));
}

bool CGenerateurBaseJSON::_bAjouteValeur(const CAny* pclValeur) {
    // Any value written here stays on the line of its member name, so the line break kept for a
    // container is cancelled.
    m_bLigneEnAttente = 0;
    // A missing value object, a null value and an empty one all give the literal null.
    if (!pclValeur || pclValeur->bIsNull() || pclValeur->nGetTypeCode() == ANYTYPE_VIDE) return _bAjoute("null", 4);
    const CAny& v = *pclValeur;
    const uint8_t nType = v.nGetTypeCode();
    const unsigned char* pby = v.pbyGetValeur();
    char a[80];
    switch (nType) {
        case ANYTYPE_KLBOOL: {
            int n = 0;
            v.nGetINT(&n);
            return n ? _bAjoute("true", 4) : _bAjoute("false", 5);
        }
        case ANYTYPE_KLUI1: return _bAjouteEntierNonSigne(pby[0]);
        case ANYTYPE_KLUI2: {
            uint16_t n;
            // The payload is only a byte pointer, so values are copied out with memcpy, which asks
            // for no alignment.
            std::memcpy(&n, pby, 2);
            return _bAjouteEntierNonSigne(n);
        }
        case ANYTYPE_KLUI4: {
            uint32_t n;
            std::memcpy(&n, pby, 4);
            return _bAjouteEntierNonSigne(n);
        }
        case ANYTYPE_KLUI8:
        case ANYTYPE_KLUIX: {
            uint64_t n;
            std::memcpy(&n, pby, 8);
            return _bAjouteEntierNonSigne(n);
        }
        case ANYTYPE_KLI1: return _bAjouteEntier(static_cast<int8_t>(pby[0]));
        case ANYTYPE_KLI2: {
            int16_t n;
            std::memcpy(&n, pby, 2);
            return _bAjouteEntier(n);
        }
        case ANYTYPE_KLI4: {
            int32_t n;
            std::memcpy(&n, pby, 4);
            return _bAjouteEntier(n);
        }
        case ANYTYPE_KLI8: {
            int64_t n;
            std::memcpy(&n, pby, 8);
            return _bAjouteEntier(n);
        }
        case ANYTYPE_KLR4: {
            float f;
            std::memcpy(&f, pby, 4);
            return _bAjouteReel4(f);
        }
        case ANYTYPE_KLR8: {
            double d;
            std::memcpy(&d, pby, 8);
            return _bAjouteReel(d);
        }
        case ANYTYPE_KLCY: {
            CMoney m;
            std::memcpy(&m, pby, sizeof m);
            wchar_t w[64];
            pszMonetaireVersChaineC(w, &m);
            int n = 0;
            // The amount is narrowed character by character and written without quotes; the limit
            // of 63 keeps the index inside w and the text inside a.
            for (; w[n] && n < 63; ++n) a[n] = static_cast<char>(w[n]);
            return _bAjoute(a, n);
        }
        case ANYTYPE_KLDECIMAL: {
            uint8_t ab[18] = {};
            v.nFillDataBuffer(ab);
            // Written without quotes, as a JSON number with all its digits rather than through a
            // double.
            return _bAjoute(a, nTexteDecimal(ab, a));
        }
        case ANYTYPE_KLCARA:
        case ANYTYPE_KLPSTRA:
        case ANYTYPE_KLDSTRA: {
            // 8-bit texts of the language are in the Windows code page 1252.
            CXYString<char> s8;
            if (nType == ANYTYPE_KLCARA) {
                if (pby[0]) s8.nConcat(reinterpret_cast<const char*>(pby), 1);
            } else if (v.__nFillString(s8, nullptr) >= 100) {
                return false;
            }
            CXYString<wchar_t> s;
            if (s.nAffecteConversionExplicite(s8, 1252) != 0) return false;
            return _bAjouteChaine(s.pszGet(), s.nGetLength());
        }
        case ANYTYPE_KLDSTRW: {
            // The counted text read in place.
            const wchar_t* psz = nullptr;
            TAILLEANY n = 0;
            // Both the address and the length are needed to read the text in place; if either call
            // fails, the case below makes a copy instead.
            if (v.nGetPCWSTR(&psz) == 0 && v.nGetSTRLEN(&n) == 0) return _bAjouteChaine(psz, static_cast<int>(n));
            [[fallthrough]];
        }
        case ANYTYPE_KLCARW:
        case ANYTYPE_KLPSTRW: {
            CXYString<wchar_t> s;
            if (v.__nFillString(s, nullptr) >= 100) return false;
            return _bAjouteChaine(s.pszGet(), s.nGetLength());
        }
        case ANYTYPE_KLDATEW:
        case ANYTYPE_KLDATEA:
        case ANYTYPE_KLTIMEW:
        case ANYTYPE_KLTIMEA: {
            CDateTimeBase dt;
            dt.m_dwDate = 0;
            dt.m_dwHeure = 0;
            // The four types differ in two ways, date or time and wide or 8-bit text. The
            // templates read both widths, so the two branches below differ only in the string
            // type.
            const bool bDate = nType == ANYTYPE_KLDATEW || nType == ANYTYPE_KLDATEA;
            if (nType == ANYTYPE_KLDATEW || nType == ANYTYPE_KLTIMEW) {
                CXYString<wchar_t> s;
                v.__nFillString(s, nullptr);
                if (bDate) dt = clDate(s.pszGet(), s.nGetLength());
                else dt.m_dwHeure = nHeure(s.pszGet(), s.nGetLength());
            } else {
                CXYString<char> s;
                v.__nFillString(s, nullptr);
                if (bDate) dt = clDate(s.pszGet(), s.nGetLength());
                else dt.m_dwHeure = nHeure(s.pszGet(), s.nGetLength());
            }
            // Milliseconds since midnight, split by division: the time text "1230" is 45000000 and
            // comes out as "12:30:00.000". The text "20240309" of a date comes out as
            // "2024-03-09". Both are JSON strings, quotes included.
            const uint32_t h = dt.m_dwHeure;
            const int n = bDate ? std::snprintf(a, sizeof a, "\"%04ld-%02u-%02u\"", static_cast<long>(dt.nGetAnnee()),
                                                unsigned(dt.nGetMois()), unsigned(dt.nGetJour()))
                                : std::snprintf(a, sizeof a, "\"%02u:%02u:%02u.%03u\"", h / 3600000,
                                                h % 3600000 / 60000, h % 60000 / 1000, h % 1000);
            return _bAjoute(a, n);
        }
        case ANYTYPE_KLDATETIME: {
            CDateTimeBase dt;
            std::memcpy(&dt, pby, sizeof dt);
            const uint32_t h = dt.m_dwHeure;
            // Date and time joined by 'T', with three digits of milliseconds and no time zone
            // mark.
            const int n = std::snprintf(a, sizeof a, "\"%04ld-%02u-%02uT%02u:%02u:%02u.%03u\"",
                                        static_cast<long>(dt.nGetAnnee()), unsigned(dt.nGetMois()),
                                        unsigned(dt.nGetJour()), h / 3600000, h % 3600000 / 60000,
                                        h % 60000 / 1000, h % 1000);
            return _bAjoute(a, n);
        }
        case ANYTYPE_KLDUREE: {
            int64_t n;
            std::memcpy(&n, pby, 8);
            // The stored 64-bit count goes out as a plain integer, with no unit and no quotes.
            return _bAjouteEntier(n);
        }
        case ANYTYPE_KLBIN: {
            TAILLEANY nTaille = 0;
            void* pOctets = nullptr;
            v.nGetDataSize(&nTaille);
            // nGetDataAdr cannot be called on a const value, hence the cast; the bytes are only
            // read here.
            const_cast<CAny&>(v).nGetDataAdr(&pOctets);
            char* pszBase64 = nullptr;
            int nBase64 = 0;
            if (!TransferEncode(static_cast<const char*>(pOctets), static_cast<int>(nTaille), &pszBase64, &nBase64,
                                false)) {
                return false;
            }
            // The answer is held in b so that the encoded text can be freed whether the append
            // succeeds or not. A '/' of the Base64 alphabet is written "\/", which a JSON reader
            // turns back into '/'.
            const bool b = _bAjouteChaine8(pszBase64, nBase64);
            std::free(pszBase64);
            return b;
        }
        case ANYTYPE_KLUUID_128: {
            CUUID128 u;
            v.nFillDataBuffer(u.m_aby);
            a[0] = '"';
            u.ToStringFormat(a + 1);
            // Set after the call, so the quote stands whatever the formatting wrote at this place.
            // 36 characters and two quotes make the 38 appended.
            a[37] = '"';
            return _bAjoute(a, 38);
        }
        case ANYTYPE_KLUUID_256: {
            CUUID256 u;
            v.nFillDataBuffer(u.m_aby);
            a[0] = '"';
            u.ToStringRaw(a + 1);
            // 64 characters between the quotes, 66 in all, within the 80 of a.
            a[65] = '"';
            return _bAjoute(a, 66);
        }
        default: break;
    }
    // Reached for a type without a case above. Nothing has been appended for it; the error, when
    // the caller gave an error object, carries the type code as decimal text.
    if (m_pclErreur) {
        wchar_t wNom[16];
        std::swprintf(wNom, 16, L"%u", unsigned(nType));
        m_pclErreur->SetUserError(KLL_pstGetMyModuleInfo(), kXML_ERR_JSON_TYPE, wNom);
    }
    return false;
}

// ---- Direct writer ----

bool CGenerateurDirectJSON::vbGenereValeur(const CAny* pclValeur) { return _bAjouteValeur(pclValeur); }

bool CGenerateurDirectJSON::vbGenereValeurChaine(const wchar_t* pszTexte) {
    // Like any plain value, the string stays on the line of its member name. The -1 below has the
    // text read up to its terminating zero.
    m_bLigneEnAttente = 0;
    _bAjouteChaine(pszTexte, -1);
    return true;
}
