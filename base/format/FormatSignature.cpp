#include "base/format/FormatSignature.h"

#include <climits>
#include <cstdio>
#include <cstring>

namespace {

enum ETaille { TAILLE_AUCUNE, TAILLE_COURTE, TAILLE_LONGUE, TAILLE_64, TAILLE_REEL_LONG };

template <typename T>
bool bChiffre(T c) {
    return c >= T('0') && c <= T('9');
}

// Reads decimal digits (at least one); false when none or too large.
template <typename T>
bool bLitNombre(const T*& p, const T* pFin, int& n) {
    if (p >= pFin || !bChiffre(*p)) return false;
    long long v = 0;
    while (p < pFin && bChiffre(*p)) {
        v = v * 10 + (*p++ - T('0'));
        if (v > INT_MAX) return false;
    }
    n = static_cast<int>(v);
    return true;
}

// "m$" with m >= 1: the position, p moved past it; 0 when absent (p unchanged).
template <typename T>
int nLitPosition(const T*& p, const T* pFin) {
    const T* q = p;
    int n;
    if (q >= pFin || *q == T('0') || !bLitNombre(q, pFin, n) || q >= pFin || *q != T('$')) return 0;
    p = q + 1;
    return n;
}

// The Windows size prefixes "I64" and "I32".
template <typename T>
bool bTailleWindows(const T* p, const T* pFin) {
    return pFin - p >= 3 && p[0] == T('I') &&
           ((p[1] == T('6') && p[2] == T('4')) || (p[1] == T('3') && p[2] == T('2')));
}

}  // namespace

// The rules are those of the library's wide printf (WinPrintf.cpp), which
// formats these texts, except that what it would print as it stands (an
// unknown conversion) or what writes through an argument (%n) is refused.
template <typename T>
bool CSignatureFormat::_bAnalyse(const T* p, int nLen) {
    m_bValide = false;
    m_nNbArgument = 0;
    for (auto& e : m_aeArgument) e = ARG_AUCUN;
    if (!p) return false;
    if (nLen < 0) {
        nLen = 0;
        while (p[nLen]) ++nLen;
    }
    const T* const pFin = p + nLen;
    int nMode = 0;      // 0 not yet known, 1 plain, 2 positional
    int nSuivant = 0;   // next argument of the plain form

    // Records that argument nPosition (1-based, 0: the next plain one) is read as e.
    auto bNote = [&](int nPosition, EArgument e) {
        const int nModeIci = nPosition > 0 ? 2 : 1;
        if (nMode != 0 && nMode != nModeIci) return false;
        nMode = nModeIci;
        const int i = nPosition > 0 ? nPosition - 1 : nSuivant++;
        if (i >= NB_ARGUMENT_MAX) return false;
        if (m_aeArgument[i] != ARG_AUCUN && m_aeArgument[i] != e) return false;
        m_aeArgument[i] = e;
        if (i + 1 > m_nNbArgument) m_nNbArgument = i + 1;
        return true;
    };

    while (p < pFin) {
        if (*p++ != T('%')) continue;
        if (p >= pFin) return false;
        if (*p == T('%')) {
            ++p;
            continue;
        }
        const int nPosition = nLitPosition(p, pFin);
        // Flags; 'I' is one too, unless it begins the sizes "I64" or "I32".
        while (p < pFin && (*p == T('-') || *p == T('+') || *p == T(' ') || *p == T('#') || *p == T('0') ||
                            *p == T('\'') || (*p == T('I') && !bTailleWindows(p, pFin))))
            ++p;
        int n;
        if (p < pFin && *p == T('*')) {
            ++p;
            if (!bNote(nLitPosition(p, pFin), ARG_ENTIER)) return false;
        } else if (p < pFin && bChiffre(*p)) {
            if (!bLitNombre(p, pFin, n)) return false;
        }
        if (p < pFin && *p == T('.')) {
            ++p;
            if (p < pFin && *p == T('*')) {
                ++p;
                if (!bNote(nLitPosition(p, pFin), ARG_ENTIER)) return false;
            } else if (p < pFin && bChiffre(*p)) {
                if (!bLitNombre(p, pFin, n)) return false;
            }
        }
        ETaille eTaille = TAILLE_AUCUNE;
        if (p < pFin) {
            switch (*p) {
            case T('h'):
                ++p;
                if (p < pFin && *p == T('h')) ++p;
                eTaille = TAILLE_COURTE;
                break;
            case T('l'):
                ++p;
                eTaille = TAILLE_LONGUE;
                if (p < pFin && *p == T('l')) ++p, eTaille = TAILLE_64;
                break;
            case T('q'): case T('j'): case T('z'): case T('Z'): case T('t'):
                ++p;
                eTaille = TAILLE_64;
                break;
            case T('L'):
                ++p;
                eTaille = TAILLE_REEL_LONG;
                break;
            case T('I'):
                if (bTailleWindows(p, pFin)) {
                    eTaille = p[1] == T('6') ? TAILLE_64 : TAILLE_AUCUNE;
                    p += 3;
                }
                break;
            default:
                break;
            }
        }
        if (p >= pFin) return false;
        const T c = *p++;
        EArgument e = ARG_AUCUN;
        switch (c) {
        case T('d'): case T('i'): case T('o'): case T('u'): case T('x'): case T('X'):
            e = (eTaille == TAILLE_LONGUE || eTaille == TAILLE_64) ? ARG_ENTIER64 : ARG_ENTIER;
            if (eTaille == TAILLE_REEL_LONG) return false;
            break;
        case T('e'): case T('E'): case T('f'): case T('F'): case T('g'): case T('G'): case T('a'): case T('A'):
            e = eTaille == TAILLE_REEL_LONG ? ARG_REEL_LONG : ARG_REEL;
            break;
        case T('c'): case T('C'):
            e = ARG_ENTIER;
            break;
        case T('s'):
            e = eTaille == TAILLE_COURTE ? ARG_TEXTE_8BITS : ARG_TEXTE;
            break;
        case T('S'):
            e = eTaille == TAILLE_LONGUE ? ARG_TEXTE : ARG_TEXTE_8BITS;
            break;
        case T('p'):
            e = ARG_POINTEUR;
            break;
        case T('%'):
        case T('m'):
            // Take nothing; a position there still fixes the form.
            if (nPosition > 0) {
                if (nMode == 1) return false;
                nMode = 2;
            }
            continue;
        default:
            return false;  // unknown conversions, and %n, which writes through its argument
        }
        if (!bNote(nPosition, e)) return false;
    }
    // The list is read in order: an argument that nothing reads cannot be stepped over.
    for (int i = 0; i < m_nNbArgument; ++i)
        if (m_aeArgument[i] == ARG_AUCUN) return false;
    m_bValide = true;
    return true;
}

bool CSignatureFormat::bAnalyse(const wchar_t* pszFormat, int nLen) { return _bAnalyse(pszFormat, nLen); }
bool CSignatureFormat::bAnalyse(const char* pszFormat, int nLen) { return _bAnalyse(pszFormat, nLen); }

bool CSignatureFormat::operator==(const CSignatureFormat& o) const {
    if (!m_bValide || !o.m_bValide || m_nNbArgument != o.m_nNbArgument) return false;
    return std::memcmp(m_aeArgument, o.m_aeArgument, static_cast<size_t>(m_nNbArgument)) == 0;
}

void CSignatureFormat::Decrit(char* pszOut, int nCapacite) const {
    if (!pszOut || nCapacite <= 0) return;
    pszOut[0] = 0;
    if (!m_bValide) {
        std::snprintf(pszOut, static_cast<size_t>(nCapacite), "invalid");
        return;
    }
    static const char* const kapszNom[] = {"?", "d", "I64d", "f", "Lf", "s", "S", "p"};
    int nPos = 0;
    for (int i = 0; i < m_nNbArgument && nPos < nCapacite; ++i) {
        int n = std::snprintf(pszOut + nPos, static_cast<size_t>(nCapacite - nPos), "%s%s", i ? "," : "",
                              kapszNom[m_aeArgument[i]]);
        if (n < 0) break;
        nPos += n;
    }
    if (m_nNbArgument == 0) std::snprintf(pszOut, static_cast<size_t>(nCapacite), "none");
}
