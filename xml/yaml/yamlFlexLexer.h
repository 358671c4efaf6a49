// The scanner that decides which language value a YAML scalar becomes: one
// pass over the scalar's bytes gives the code of its first token (the longest
// match, the earlier rule winning ties) and the matched text.
//
//   0  null, Null, NULL, or the empty text
//   1  true, True, TRUE
//   2  false, False, FALSE
//   3  integer: -? (0 | [1-9][0-9]*)
//   4  integer "." [0-9]+
//   5  integer ("." [0-9]+)? [eE] [+-]? [0-9]+
//   6  anything else (one byte)
//   7  date: dddd-dd-dd
//   8  time: dd:dd:dd, optionally one byte other than a line feed and ddd
//   9  date-time: a date followed by "T" (the rest is not examined)
#pragma once
#include <cstddef>

class yamlFlexLexer {
public:
    enum : int {
        TOKEN_NULL = 0,
        TOKEN_VRAI = 1,
        TOKEN_FAUX = 2,
        TOKEN_ENTIER = 3,
        TOKEN_REEL = 4,
        TOKEN_REEL_EXPOSANT = 5,
        TOKEN_AUTRE = 6,
        TOKEN_DATE = 7,
        TOKEN_HEURE = 8,
        TOKEN_DATEHEURE = 9,
    };

    // Over the bytes [pDebut, pFin) (the terminator excluded).
    yamlFlexLexer(const char* pDebut, const char* pFin) : m_pDebut(pDebut), m_pFin(pFin) {}
    yamlFlexLexer(const yamlFlexLexer&) = delete;
    yamlFlexLexer& operator=(const yamlFlexLexer&) = delete;

    // The first token's code; its text is then YYText() / YYLeng().
    int yylex();
    const char* YYText() const { return m_pDebut; }
    int YYLeng() const { return static_cast<int>(m_nLongueur); }

private:
    const char* m_pDebut;
    const char* m_pFin;
    size_t m_nLongueur = 0;
};
