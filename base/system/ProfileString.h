// Win32-style profile strings on INI files (sections in brackets, "key =
// value" lines) and on the per-user configuration file "/.ZTA.conf" in the
// home directory. A file is 8-bit (code page 1252 texts) or UTF-16 little
// endian after an FF FE mark, and keeps its encoding when it is updated; an
// update writes a new file beside the old one and renames it over it.
//
// File names: a name without "/" or "\" is taken in the home directory; "\"
// becomes "/"; names longer than 260 characters are refused (reads give the
// default, writes false). The home directory is HOME, else the user
// database's entry.
#pragma once
#include <cstdio>

// The value of key in section, cut to size - 1 characters; returns the
// characters written. An entry with an empty value gives "" and 0. A missing
// entry, section or file gives the default (cut), or 0 without a default
// (out is then emptied only when the file exists). A null key lists the
// section's keys, a null section the names of all sections, each followed by
// CR LF, as far as they fit.
unsigned int GetPrivateProfileStringW(const wchar_t* pszSection, const wchar_t* pszCle, const wchar_t* pszDefaut,
                                      wchar_t* pszSortie, unsigned int nTaille, const wchar_t* pszFichier);
unsigned int GetPrivateProfileString(const wchar_t* pszSection, const wchar_t* pszCle, const wchar_t* pszDefaut,
                                     wchar_t* pszSortie, unsigned int nTaille, const wchar_t* pszFichier);
// The same for 8-bit texts (code page 1252); an 8-bit file is read byte for
// byte, a UTF-16 file through the wide form.
unsigned int GetPrivateProfileStringA(const char* pszSection, const char* pszCle, const char* pszDefaut,
                                      char* pszSortie, unsigned int nTaille, const char* pszFichier);
// On the per-user configuration file.
unsigned int GetProfileString(const wchar_t* pszSection, const wchar_t* pszCle, const wchar_t* pszDefaut,
                              wchar_t* pszSortie, unsigned int nTaille);

// The value read as a text of at most 19 characters (the default written in
// decimal as the default text), then as a decimal number: leading white space
// and a sign allowed, 0 when it starts with no digit.
int GetPrivateProfileInt(const wchar_t* pszSection, const wchar_t* pszCle, int nDefaut, const wchar_t* pszFichier);
int GetProfileInt(const wchar_t* pszSection, const wchar_t* pszCle, int nDefaut);

// Key and value: sets the entry; key and null value: removes the entry; null
// key: removes the section. The file is created (8-bit) when absent. True
// when the new file was written (or nothing had to change). A CR or LF in the
// section, key or value is refused (false, errno EINVAL, the file untouched):
// the format has no escape, and the break would add lines to the file.
bool WritePrivateProfileStringW(const wchar_t* pszSection, const wchar_t* pszCle, const wchar_t* pszValeur,
                                const wchar_t* pszFichier);
bool WritePrivateProfileString(const wchar_t* pszSection, const wchar_t* pszCle, const wchar_t* pszValeur,
                               const wchar_t* pszFichier);
bool WritePrivateProfileStringA(const char* pszSection, const char* pszCle, const char* pszValeur,
                                const char* pszFichier);
bool WriteProfileString(const wchar_t* pszSection, const wchar_t* pszCle, const wchar_t* pszValeur);

// The per-user configuration file's path into pszSortie (261 characters);
// false when no home directory is known or the path is too long.
bool bGetZTACONFPath(wchar_t* pszSortie);

// True when the file starts with FF FE. A file read from its start is left
// after those two bytes when they are there, else at its start; a file at any
// other position is left there.
bool bFichierUnicode(FILE* pFichier);

// Line readers: one line, line feed included, into *ppLigne, allocated with
// malloc on first use and grown by 64 bytes (8-bit) or 256 bytes (wide) as
// needed, *pnTaille its size in characters. The wide form reads through the
// C library's wide reader, or with bUTF16 16-bit little-endian units, each
// unit one character. Returns the bytes consumed, -1 at the end of the file
// with nothing read, or STRG_MEMOIRE_EPUISEE when the buffer cannot grow
// (the buffer then holds what was read, terminated).
constexpr int STRG_MEMOIRE_EPUISEE = -12;
int STRG_nGetLine(FILE* pFichier, char** ppLigne, int* pnTaille);
int STRG_nGetLine(FILE* pFichier, wchar_t** ppLigne, int* pnTaille, bool bUTF16 = false);

// Writers of an 8-bit or a UTF-16 file (the wide forms write one 16-bit unit
// per character): a text, or an entry line "key = value" and a line feed. An
// entry with a null value writes nothing and succeeds.
bool __bWriteText(FILE* pFichier, const char* pszTexte);
bool __bWriteText(FILE* pFichier, const wchar_t* pszTexte);
bool __bWriteKey(FILE* pFichier, const char* pszCle, const char* pszValeur);
bool __bWriteKey(FILE* pFichier, const wchar_t* pszCle, const wchar_t* pszValeur);
