// The wide-character arguments and results of the ODBC entry points: a text
// the caller gives with a length (SQL_NTS: up to its terminator; an
// explicit length is honoured, never read past), and a text the driver
// copies into a caller's buffer (cut to fit, always terminated, the full
// length reported). The manager's wide characters are wchar_t (4 bytes).
#pragma once
#include <cstdint>
#include <string>

namespace odbcchaine {

constexpr int64_t nNTS = -3;  // SQL_NTS

// The text of an argument: null gives the empty text (and *pbNul true when
// given); nLongueur SQL_NTS reads to the terminator, 0 or more at most that
// many characters (stopping at a terminator inside them). False for any
// other negative length.
bool bArgument(const wchar_t* psz, int64_t nLongueur, std::wstring* ps, bool* pbNul = nullptr);

// Copies s into pszBuffer of nCapacite characters (terminator included):
// whole when it fits, else cut to nCapacite - 1 characters; nothing for a
// null buffer or a capacity of 0 or less. *pnLongueur, when given, gets the
// full length in characters. True when the text was cut (or not copied
// into a buffer that was given): the caller reports "01004".
bool bCopieSortie(const std::wstring& s, wchar_t* pszBuffer, int64_t nCapacite, int64_t* pnLongueur);

}  // namespace odbcchaine
