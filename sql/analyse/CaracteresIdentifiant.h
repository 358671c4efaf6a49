// Characters of identifiers of the application language and the ends of its
// literal and name tokens. The SQL scanner's names use the same classes.
// Characters are wide (32-bit); the full-width forms of U+FF01 to U+FF5F
// count like their ASCII counterparts.
#pragma once

namespace KLangage::Token {
enum EType : int {
    eAUCUN = 0,
    eNOMBRE = 3,
    eNOM_OU_TEXTE = 4,       // a name or a single-quoted text
    eTEXTE_GUILLEMETS = 6,   // a double-quoted text
    eDUREE = 8,              // a duration written in words
};
}
namespace TypeContenuChaine {
enum Type : int { eCODE = 1, eIDENTIFIANT = 2 };
}

bool bCaractereIdentifiantPremier(wchar_t c);
bool bCaractereIdentifiantSuivant(wchar_t c);
bool bCaractereIdentifiantInterdit(wchar_t c);
// The first character may begin and every following one continue an
// identifier; the empty text is not valid.
bool bIdentifiantValide(const wchar_t* psz);
// The identifier that holds position nPos (nDebut -1 and nLongueur 0 when
// none); pszExtra lists further characters allowed before nPos.
bool bDelimiteIdentifiant(const wchar_t* psz, int nPos, int& nDebut, int& nLongueur, const wchar_t* pszExtra);
// The first ellipsis (U+2026, or three of ".", U+FF0E, U+3002), or null.
const wchar_t* pszGetPointSuspension(const wchar_t* psz);
// The end of the token that begins at pszDebut and its type. Flag 1: dotted
// names; flag 2: try a duration written in words first for a digit.
const wchar_t* pszGetFinCorrespondant(const wchar_t* pszDebut, KLangage::Token::EType& eType,
                                      TypeContenuChaine::Type eContexte, unsigned nFlags);
