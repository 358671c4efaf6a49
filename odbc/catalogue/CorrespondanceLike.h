// The LIKE matcher of the catalogue functions: an ODBC search pattern ("%"
// any run of characters, "_" any one character, "\" before "%", "_" or "\"
// the character itself) against a name, both wide texts with explicit ends.
// Names are compared with case, character by character.
//
// The pattern comes from the application: the work is bounded by the
// product of the two lengths whatever the pattern holds (a greedy walk that
// goes back only to the last "%"), so thirty "%a" against a long name
// answers at once instead of trying every split of the name.
#pragma once
#include <cstdint>

// Result of NQO_eMatchTextLike.
enum eNQOLIKE : int {
    NQOLIKE_OUI = 0,      // the name matches
    NQOLIKE_NON = 1,      // it does not
    NQOLIKE_EPUISE = 2,   // it does not: the name ran out before the pattern
};

// Matches [pszTexte, pszTexteFin) against [pszMotif, pszMotifFin). A null
// text or pattern counts as empty. When pnEtapes is given it receives the
// number of steps the walk took: at most (text length + 1) x (pattern
// length + 2), since the walk goes back at most once per character of the
// name in all.
eNQOLIKE NQO_eMatchTextLike(const wchar_t* pszTexte, const wchar_t* pszTexteFin, const wchar_t* pszMotif,
                            const wchar_t* pszMotifFin, uint64_t* pnEtapes = nullptr);

// The same over zero-terminated texts.
bool NQO_bLike(const wchar_t* pszTexte, const wchar_t* pszMotif);
