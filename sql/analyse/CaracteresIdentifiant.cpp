/*
 * Classifies characters for identifiers and finds where names, quoted texts, numbers and durations
 * end in a null-terminated wide string. The character tests share one constant class table,
 * completed by fixed ranges for the other blocks. On top of them, one function widens from a
 * position to the name around it, and another reads forward from the start of a token and gives
 * its kind. The digit and number helpers answer the first position they did not consume, so their
 * calls chain. Nothing is kept between calls.
 */
#include "sql/analyse/CaracteresIdentifiant.h"

#include <cwchar>

#include "base/dates/DureeBase.h"

namespace {

constexpr unsigned char PREMIER = 1;
constexpr unsigned char SUIVANT = 2;

// Class bits of U+0000 to U+00FF; U+FF00 to U+FFFF reuse them shifted.
struct STClasses {
    unsigned char abyLatin[256];
    unsigned char abyPleineChasse[256];
    constexpr STClasses() : abyLatin(), abyPleineChasse() {
        auto both = [&](int a, int b) {
            for (int c = a; c <= b; ++c) abyLatin[c] = PREMIER | SUIVANT;
        };
        both(0x21, 0x21);
        both(0x23, 0x24);
        both(0x40, 0x5A);
        both(0x5F, 0x5F);
        both(0x61, 0x7A);
        both(0xB0, 0xB0);
        // The gaps at 0xD7 and 0xF7 keep the multiplication and division signs out of names.
        both(0xC0, 0xD6);
        both(0xD8, 0xF6);
        both(0xF8, 0xFF);
        // A digit may continue a name but not open it: "a1" is valid, "1a" is not.
        for (int c = 0x30; c <= 0x39; ++c) abyLatin[c] = SUIVANT;
        // Full-width forms sit 0x20 lower in their block than in ASCII: U+FF21 (full-width A) is
        // index 0x21 and takes the class of 0x41.
        for (int c = 0x01; c <= 0x5F; ++c) abyPleineChasse[c] = abyLatin[c + 0x20];
        // U+FF65 to U+FF9D, the half-width katakana, have no ASCII counterpart to copy from.
        for (int c = 0x65; c <= 0x9D; ++c) abyPleineChasse[c] = PREMIER | SUIVANT;
    }
};
constexpr STClasses gstClasses;

bool bHorsIdentifiant(wchar_t c) {
    return (c >= 0x2000 && c <= 0x209F) || (c >= 0x3000 && c <= 0x303F);
}

// The class bits of c; all bits for characters of the other blocks.
unsigned char byClasse(wchar_t c) {
    // The test against 0 matters where wchar_t is signed: a negative value would index before the
    // table.
    if (c >= 0 && c <= 0xFF) return gstClasses.abyLatin[c];
    if (c >= 0xFF00 && c <= 0xFFFF) return gstClasses.abyPleineChasse[c - 0xFF00];
    if (bHorsIdentifiant(c)) return 0;
    return PREMIER | SUIVANT;
}

bool bDans(wchar_t c, const wchar_t* pszListe) {
    // wcschr also finds the terminating null, so without the test on c the end of the text would
    // count as a member of the list.
    return pszListe && c && std::wcschr(pszListe, c) != nullptr;
}

bool bChiffre(wchar_t c) { return (c >= L'0' && c <= L'9') || (c >= 0xFF10 && c <= 0xFF19); }
bool bHexa(wchar_t c) {
    return bChiffre(c) || (c >= L'a' && c <= L'f') || (c >= L'A' && c <= L'F') || (c >= 0xFF21 && c <= 0xFF26) ||
           (c >= 0xFF41 && c <= 0xFF46);
}
// c is the ASCII letter l (lower case) in either case, or its full-width form.
bool bLettre(wchar_t c, wchar_t l) {
    // For l = 'x' (0x78) the four values are 0x78, 0x58, 0xFF58 and 0xFF38; l must be lower case
    // for the offsets to hold.
    return c == l || c == l - 0x20 || c == l + 0xFF00 - 0x20 || c == l + 0xFF00 - 0x40;
}
bool bSeparateurChiffres(wchar_t c) { return c == L' ' || c == 0xA0 || c == L'\t' || c == L'_' || c == 0xFF3F; }
bool bPointDecimal(wchar_t c) { return c == L'.' || c == 0xFF0E || c == 0x3002; }

// Digits with their separators; a separator must be followed by a digit.
const wchar_t* pszChiffres(const wchar_t* p, bool (*pfnChiffre)(wchar_t)) {
    while (true) {
        if (pfnChiffre(*p)) {
            ++p;
        } else if (bSeparateurChiffres(*p)) {
            const wchar_t* q = p;
            while (bSeparateurChiffres(*q)) ++q;
            // Answers the position before the separators, so they stay outside the number: "1 000"
            // is read whole, but "12 a" ends right after the 2.
            if (!pfnChiffre(*q)) return p;
            p = q;
        } else {
            return p;
        }
    }
}

const wchar_t* pszNombre(const wchar_t* p, bool bDecimales, bool bExposant) {
    p = pszChiffres(p, bChiffre);
    // The point belongs to the number only when a digit follows, so "1..5" ends after the 1.
    if (bDecimales && bPointDecimal(*p) && bChiffre(p[1])) p = pszChiffres(p + 1, bChiffre);
    if (bExposant && bLettre(*p, L'e')) {
        const wchar_t* q = p + 1;
        if (*q == L'+' || *q == L'-' || *q == 0xFF0B || *q == 0xFF0D) ++q;
        // The exponent is taken only once a digit is seen: "2e-3" is read whole, while "2e" and
        // "2e+" end before the e.
        if (bChiffre(*q)) {
            while (bChiffre(*q)) ++q;
            p = q;
        }
    }
    return p;
}

// A quoted text closing with cFin; two closing characters in a row stand for
// one. Null when it is not terminated.
const wchar_t* pszTexte(const wchar_t* p, wchar_t cFin) {
    ++p;
    while (*p) {
        if (*p == cFin) {
            // For 'it''s' the pair in the middle is skipped and the last quote ends the text.
            if (p[1] == cFin) {
                p += 2;
                continue;
            }
            return p + 1;
        }
        ++p;
    }
    return nullptr;
}

}  // namespace

bool bCaractereIdentifiantPremier(wchar_t c) { return (byClasse(c) & PREMIER) != 0; }
bool bCaractereIdentifiantSuivant(wchar_t c) { return (byClasse(c) & SUIVANT) != 0; }
bool bCaractereIdentifiantInterdit(wchar_t c) { return byClasse(c) == 0; }

bool bIdentifiantValide(const wchar_t* psz) {
    if (!psz || !*psz || !bCaractereIdentifiantPremier(psz[0])) return false;
    for (const wchar_t* p = psz + 1; *p; ++p)
        if (!bCaractereIdentifiantSuivant(*p)) return false;
    return true;
}

// Finds the name touching nPos, which may equal the length of the text. In "x = total" with nPos
// 6, the backward scan stops on the space at 3 and the forward scan at 9, giving start 4 and
// length 5. On failure nDebut is -1 and nLongueur 0.
bool bDelimiteIdentifiant(const wchar_t* psz, int nPos, int& nDebut, int& nLongueur, const wchar_t* pszExtra) {
    nDebut = -1;
    nLongueur = 0;
    if (!psz || nPos < 0) return false;
    const int nTaille = static_cast<int>(std::wcslen(psz));
    if (nPos > nTaille) return false;
    // Backwards from nPos - 1: index 0 is not tested here.
    int nArret = nPos - 1;
    while (nArret > 0 && (bCaractereIdentifiantSuivant(psz[nArret]) || bDans(psz[nArret], pszExtra))) --nArret;
    // pszExtra counts only to the left: with "." in it, "client.nom" gives the whole text from
    // position 8 but only "client" from position 3.
    int nFin = nPos;
    while (nFin < nTaille && bCaractereIdentifiantSuivant(psz[nFin])) ++nFin;
    int nPremier;
    // Since the backward scan never tests index 0, it is settled here: the name starts there if
    // that character can open one, otherwise just after the stop.
    if (nArret <= 0 && bCaractereIdentifiantPremier(psz[0]))
        nPremier = 0;
    else
        nPremier = nArret + 1;
    if (nPremier >= nFin || !bCaractereIdentifiantPremier(psz[nPremier])) return false;
    nDebut = nPremier;
    nLongueur = nFin - nPremier;
    return true;
}

const wchar_t* pszGetPointSuspension(const wchar_t* psz) {
    if (!psz) return nullptr;
    for (const wchar_t* p = psz; *p; ++p) {
        if (*p == 0x2026) return p;
        // The tests run left to right and a null is not a point, so nothing past the terminator is
        // read.
        if (bPointDecimal(p[0]) && bPointDecimal(p[1]) && bPointDecimal(p[2])) return p;
    }
    return nullptr;
}

// Answers the end of the token starting at pszDebut and sets its kind. When nothing is recognized
// it answers pszDebut itself with eAUCUN, so a caller looping over a text must advance by its own
// means.
const wchar_t* pszGetFinCorrespondant(const wchar_t* pszDebut, KLangage::Token::EType& eType,
                                      TypeContenuChaine::Type eContexte, unsigned nFlags) {
    using namespace KLangage::Token;
    eType = eAUCUN;
    if (!pszDebut) return pszDebut;
    const wchar_t c = *pszDebut;
    if (eContexte == TypeContenuChaine::eCODE) {
        if (c == 0x08) {
            const wchar_t* p = std::wcschr(pszDebut + 1, 0x08);
            // An unpaired 0x08 consumes nothing, unlike an unclosed quote below.
            if (!p) return pszDebut;
            eType = eNOM_OU_TEXTE;
            return p + 1;
        }
        struct STPaire {
            wchar_t cOuvre, cFerme;
            EType e;
        };
        static constexpr STPaire aPaires[] = {
            {0x22, 0x22, eTEXTE_GUILLEMETS},     {0xFF02, 0xFF02, eTEXTE_GUILLEMETS}, {0x27, 0x27, eNOM_OU_TEXTE},
            {0xFF07, 0xFF07, eNOM_OU_TEXTE},     {0x2018, 0x2019, eNOM_OU_TEXTE},     {0x201C, 0x201D, eTEXTE_GUILLEMETS},
            {0x300C, 0x300D, eNOM_OU_TEXTE},     {0x300E, 0x300F, eTEXTE_GUILLEMETS},
        };
        for (const auto& st : aPaires) {
            if (c != st.cOuvre) continue;
            const wchar_t* p = pszTexte(pszDebut, st.cFerme);
            // An unclosed text runs to the end of the string and eType stays eAUCUN, which tells
            // it from a closed one.
            if (!p) return pszDebut + std::wcslen(pszDebut);
            eType = st.e;
            return p;
        }
        if (bChiffre(c)) {
            if (nFlags & 2) {
                CDureeBase clDuree;
                const wchar_t* pszFin = nullptr;
                // Tried before the plain number, which would otherwise take the leading digits; it
                // counts only if the reading succeeds and moves forward.
                if (clDuree.nDepuisChaineNaturelle(pszDebut, &pszFin) == 0 && pszFin && pszFin > pszDebut) {
                    eType = eDUREE;
                    return pszFin;
                }
            }
            eType = eNOMBRE;
            if (c == L'0' || c == 0xFF10) {
                const wchar_t n = pszDebut[1];
                if (bLettre(n, L'x')) return pszChiffres(pszDebut + 2, bHexa);
                // Unlike 0x, the 0c prefix needs a digit right after it; without one, only the 0
                // is taken as the number.
                if (bLettre(n, L'c') && bChiffre(pszDebut[2])) return pszChiffres(pszDebut + 2, bChiffre);
                if (bLettre(n, L'm') || bLettre(n, L'n') || bLettre(n, L'r')) return pszNombre(pszDebut + 2, true, false);
            }
            return pszNombre(pszDebut, true, true);
        }
    }
    // In the eIDENTIFIANT context a digit may also start the stretch, so "1a" is read whole there.
    const bool bDebut = bCaractereIdentifiantPremier(c) ||
                        (eContexte == TypeContenuChaine::eIDENTIFIANT && bCaractereIdentifiantSuivant(c));
    if (!c || !bDebut) return pszDebut;
    eType = eNOM_OU_TEXTE;
    // The apostrophe cannot continue a name, so the loop below would stop before it; here the
    // token is the two characters d and apostrophe.
    if ((c == L'd') && (pszDebut[1] == 0x27 || pszDebut[1] == 0xFF07 || pszDebut[1] == 0x2019)) return pszDebut + 2;
    // With bit 1 of nFlags, points join the name: "a.b" is one token instead of ending after the
    // a.
    const wchar_t* p = pszDebut + 1;
    while (*p && (bCaractereIdentifiantSuivant(*p) || ((nFlags & 1) && bPointDecimal(*p)))) ++p;
    return p;
}
