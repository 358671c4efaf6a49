// The ODBC driver's small text routines: the word reader of the "OPEN FILE"
// command, the table-name clean-up of the catalogue functions, and a toolbox
// that no entry point calls (date literals by engine item type, in-place
// tokens, bounded copies, names of return codes and information types).
// The LIKE-pattern escape converters are the SQL module's own, shared
// through base/text/Echappement.h (pszEscape, pszChangeEscape).
#pragma once
#include <cstddef>

class CAny;
class CTString;

// Longest word ExtractWord keeps, in characters.
constexpr size_t TAILLE_MOT_MAX = 255;

// Reads the next word of pszTexte from nPosition into pszMot (room for
// TAILLE_MOT_MAX + 1 characters): blanks (space, tab, carriage return, line
// feed) are skipped; a word that begins with a double quote runs to the
// next double quote or the end, without the quotes; otherwise to the next
// blank. A longer word is cut to TAILLE_MOT_MAX characters. nPosition moves
// past the word (and its closing quote). False, pszMot empty, when no word
// is left.
bool ExtractWord(wchar_t* pszMot, const wchar_t* pszTexte, size_t& nPosition);

// sOut becomes the first nLongueur characters of pszNom (the whole name for
// a negative length, empty for 0 or a missing name), each "\_" then made a
// plain "_" (nPurgeEscapeUnderscore of base/text/Echappement.h, the rule
// the catalogue's table names follow too).
void GetTableName(CTString& sOut, const wchar_t* pszNom, long nLongueur);

// The value as an ODBC literal text by engine item type: 10 a six-digit
// date, 14 a date, 11 a time, 24 a timestamp; "NULL" for an empty text;
// nothing for other item types.
void DateToString(CTString& sOut, const CAny& clValeur, int nTypeRubrique);

// Splits pszTexte in place at each occurrence of pszSeparateur: the first
// token is returned and ended at the first separator; pszReste is left
// after it (null when there is none). STRTOKNEXT returns the token at
// pszReste (null when it is null) and moves on in the same way.
wchar_t* STRTOKFIRST(wchar_t* pszTexte, wchar_t*& pszReste, const wchar_t* pszSeparateur);
wchar_t* STRTOKNEXT(wchar_t*& pszReste, const wchar_t* pszSeparateur);

// Copies at most nMaximum characters of pszSource and a terminator
// (pszCible holds nMaximum + 1 characters).
void STRCPYMAX(wchar_t* pszCible, const wchar_t* pszSource, size_t nMaximum);

// "SQL_SUCCESS" ... "Unknown RetCode".
const char* pszGetSQLResName(int nCode);
// The standard name of an information type from 0 to 114 (16 excepted),
// else "Unknown info type".
const char* pszGetInfoTypeName(int nType);

// True when the text is exactly "OPEN FILE", without regard to case.
bool bNQDriverSpecificQuery(const wchar_t* pszTexte);

// Always true: the driver lets the user type a password.
bool bSaisieMotPasse();
// Tracing and the setup dialogs' fillers: nothing on this system.
void Trace(const char* pszFormat, ...);
void FillCtrl();
void FillCombo();
void FillList();
// Removes the trace file "c:\ODBC.TRC" (a name of the current directory
// here).
void FreeTrace();
