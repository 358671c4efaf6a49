// Unpadded Base64 text with wide characters: the static front that the
// connectors, the replication module and the ODBC driver use over the base
// library's own unpadded form (CEncodeBase64ZTA): standard alphabet, no "=",
// CR LF after every nGroupesParLigne-th group of four characters, and, when
// decoding, every character outside "A-Z a-z 0-9 +" read as 63 (so "/" and
// "=" alike) and a CR or LF skipped only where a group would start.
//
// Both operations run in one pass without allocating: the caller sizes the
// output by a first call with a null buffer, which answers the same count.
#pragma once
#include <cstdint>

class CUUEncode {
public:
    CUUEncode() = delete;

    // Writes the text of nOctets bytes and a terminating zero into pszTexte
    // (room for the returned count + 1 wide characters) and answers the
    // number of characters written, terminator excluded; a null pszTexte
    // writes nothing and answers the same number. nGroupesParLigne below 1
    // counts as 1. A null or negative input is the empty input (0, "").
    // An input whose text would not fit an int answers -1 and writes
    // nothing (not even the terminator).
    static int nEncode(const void* pOctets, int nOctets, int nGroupesParLigne, wchar_t* pszTexte);

    // Writes the bytes of the zero-terminated text into pOctets and answers
    // their count; a null pOctets answers the count only. Four characters
    // give three bytes, three remaining give two, two give one, a single
    // one is ignored. A null text gives 0.
    static int nDecode(const wchar_t* pszTexte, void* pOctets);
};
