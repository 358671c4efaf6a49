/*
 * Classifies the start of a scalar by trying each rule at its first byte and keeping the best
 * length. yylex does not move the start, so calling it again gives the same token, and YYText with
 * YYLeng describe the latest call. A match may cover only a prefix: "12abc" gives an integer of
 * length 2, so the length must be compared with the scalar's to know whether all of it matched.
 */
#include "xml/yaml/yamlFlexLexer.h"

#include <cstring>
#include <initializer_list>

namespace {

inline bool bChiffreYAML(char c) { return c >= '0' && c <= '9'; }

// The length of the integer at p (sign included), 0 when none.
size_t nEntierYAML(const char* p, const char* pFin) {
    const char* q = p;
    if (q < pFin && *q == '-') ++q;
    if (q == pFin || !bChiffreYAML(*q)) return 0;
    // A leading zero ends the integer: "007" has length 1, while "-12a" has 3 and "-" alone 0.
    if (*q == '0') {
        ++q;
    } else {
        while (q < pFin && bChiffreYAML(*q)) ++q;
    }
    return static_cast<size_t>(q - p);
}

// n digits at p.
inline bool bChiffresYAML(const char* p, const char* pFin, size_t n) {
    if (static_cast<size_t>(pFin - p) < n) return false;
    for (size_t i = 0; i < n; ++i) {
        if (!bChiffreYAML(p[i])) return false;
    }
    return true;
}

// nMot must be the length of all three spellings, as memcmp reads that many bytes from each.
bool bMotYAML(const char* p, size_t n, const char* const (&mots)[3], size_t nMot) {
    if (n < nMot) return false;
    for (const char* m : mots) {
        if (std::memcmp(p, m, nMot) == 0) return true;
    }
    return false;
}

}  // namespace

int yamlFlexLexer::yylex() {
    const char* p = m_pDebut;
    const size_t n = static_cast<size_t>(m_pFin - p);
    m_nLongueur = 0;
    if (n == 0) return TOKEN_NULL;

    int nCode = TOKEN_AUTRE;
    size_t nMeilleur = 1;
    // Each rule in order: a longer match replaces the best one so far.
    auto Propose = [&](int nCodeRegle, size_t nLongueur) {
        // The tie clause lets a one-byte match such as "7" replace the default; otherwise an equal
        // length keeps the earlier rule.
        if (nLongueur > nMeilleur || (nLongueur == nMeilleur && nCode == TOKEN_AUTRE && nLongueur > 0)) {
            nCode = nCodeRegle;
            nMeilleur = nLongueur;
        }
    };
    static const char* const nulls[3] = {"null", "Null", "NULL"};
    static const char* const vrais[3] = {"true", "True", "TRUE"};
    static const char* const faux[3] = {"false", "False", "FALSE"};
    if (bMotYAML(p, n, nulls, 4)) Propose(TOKEN_NULL, 4);
    if (bMotYAML(p, n, vrais, 4)) Propose(TOKEN_VRAI, 4);
    if (bMotYAML(p, n, faux, 5)) Propose(TOKEN_FAUX, 5);

    const size_t nEntier = nEntierYAML(p, m_pFin);
    if (nEntier) {
        Propose(TOKEN_ENTIER, nEntier);
        size_t q = nEntier;
        bool bFraction = false;
        // A digit must follow the point, so "1." remains the integer "1".
        if (q + 1 < n && p[q] == '.' && bChiffreYAML(p[q + 1])) {
            q += 2;
            while (q < n && bChiffreYAML(p[q])) ++q;
            Propose(TOKEN_REEL, q);
            bFraction = true;
        }
        // The exponent after the fraction, or right after the integer.
        for (size_t nBase : {bFraction ? q : nEntier, nEntier}) {
            size_t e = nBase;
            if (e < n && (p[e] == 'e' || p[e] == 'E')) {
                ++e;
                if (e < n && (p[e] == '+' || p[e] == '-')) ++e;
                if (e < n && bChiffreYAML(p[e])) {
                    while (e < n && bChiffreYAML(p[e])) ++e;
                    Propose(TOKEN_REEL_EXPOSANT, e);
                }
            }
        }
    }
    if (bChiffresYAML(p, m_pFin, 4) && n >= 10 && p[4] == '-' && bChiffresYAML(p + 5, m_pFin, 2) && p[7] == '-' &&
        bChiffresYAML(p + 8, m_pFin, 2)) {
        Propose(TOKEN_DATE, 10);
    }
    if (n >= 8 && bChiffresYAML(p, m_pFin, 2) && p[2] == ':' && bChiffresYAML(p + 3, m_pFin, 2) && p[5] == ':' &&
        bChiffresYAML(p + 6, m_pFin, 2)) {
        // "10:20:30.500" gives 12; with fewer than three digits after the separator, only the
        // first 8 bytes count.
        Propose(TOKEN_HEURE, n >= 12 && p[8] != '\n' && bChiffresYAML(p + 9, m_pFin, 3) ? 12 : 8);
    }
    if (nCode == TOKEN_DATE && n >= 11 && p[10] == 'T') Propose(TOKEN_DATEHEURE, 11);
    m_nLongueur = nMeilleur;
    return nCode;
}
