// Fixed byte classes of code page 1252 for the bracket-list classes and the
// case-insensitive map, so that patterns give the same answers whatever the
// process locale. [:alpha:] is [:alnum:] (the system layer's alphanumeric
// test) without the digits, so every letter of one is a letter of the other.
#pragma once
#include <cstdint>

namespace kvregex::detail {

enum EClasse { CL_ALNUM, CL_ALPHA, CL_LOWER, CL_UPPER, CL_PRINT, CL_BLANK, CL_DIGIT, CL_CNTRL, CL_GRAPH,
               CL_PUNCT, CL_SPACE, CL_XDIGIT, CL_NOMBRE };

// Class of a bracket-list name ("alpha" ...), or -1.
int s_nClasse(const char* pszNom, int nLongueur);
// True when the byte belongs to the class.
bool s_bDansClasse(int nClasse, uint8_t c);

}  // namespace kvregex::detail
