// Transfer encodings of bytes into text and back: standard Base64 (RFC 4648,
// optional CR LF every 72 characters), quoted-printable (RFC 2045 body form
// and the RFC 2047 mail-header form), URL form encoding and hexadecimal.
//
// Two layers: step functions that encode or decode one unit and advance an
// input and an output cursor, and transfer functions that run them over a
// buffer of explicit length, allocate the result with malloc (the caller
// frees it with free), terminate it with a zero byte that is not counted
// and report the length. Every hexadecimal digit written is upper case.
//
// The transfer functions answer false, with a null result and a length of
// 0, when the result would not fit in a 32-bit length; the Base64 decoders
// also answer false for a text that is not Base64 (a character outside the
// alphabet, a misplaced "=", a lone character at the end). CR, LF and
// blanks are skipped by the Base64 decoders. The other decoders accept any
// text. Running out of memory throws std::bad_alloc.
#pragma once
#include <cstdint>

class CKLBIN;
template <typename T>
class CXYString;

// The 64 characters of the standard alphabet; padding is "=".
extern const char AlphabetBase64[65];
// Upper-case hexadecimal digits.
extern const char hexa[17];

// ---- Base64

// Writes the four characters of the three bytes at *ppIn; both cursors move.
void Encode64(const char** ppIn, char** ppOut);
// Writes the three bytes of the four characters at *ppIn, each mapped by
// cGetFromAlphabetBase64 (no check); both cursors move.
void Decode64(const char** ppIn, char** ppOut);
// The 6-bit value of an alphabet character; any other character comes back
// as its own code.
char cGetFromAlphabetBase64(char c);
// 3 x ceil(n / 4): the most bytes a text of n characters decodes to.
int64_t nMaxDecoded64(int64_t n);

// Base64 text of nLength bytes; with bRC, CR LF after every 18th group.
bool TransferEncode(const char* pIn, int nLength, char** ppOut, int* pnOut, bool bRC);
// Decodes into pOut, which holds at least nMaxDecoded64(nLength) + 1 bytes.
// On refusal pOut holds an empty text and *pnOut is 0.
bool TransferDecode(const char* pszIn, int nLength, char* pOut, int* pnOut);
// The same into a new buffer.
bool TransferDecode(const char* pszIn, int nLength, char** ppOut, int* pnOut);
// Replaces a binary value by its Base64 text, which keeps a final zero byte
// as part of its length; a null value becomes the one zero byte. False (the
// value unchanged) when the text would be too long.
bool EncodeBuffer64(CKLBIN& clBin);

// ---- Quoted-printable

// Body form: "!" to "~" but "=" and "." as they are, CR and LF as they are,
// every other byte "=XY".
void EncodeQP(const char** ppIn, char** ppOut);
// Mail-header form: a blank becomes "_", and "_" is escaped as well.
void EncodeQP_Mail(const char** ppIn, char** ppOut);
// Decodes one character, one escape or one soft line break; never reads at
// or beyond pFin (the end of the text).
void DecodeQP(const char** ppIn, char** ppOut, const char* pFin);

bool TransferQPEncode(const char* pIn, int nLength, char** ppOut, int* pnOut);
// With soft line breaks ("=" CR LF) when a line reaches 73 characters.
bool TransferQPEncodeAvecSoftRC(const char* pIn, int nLength, char** ppOut, int* pnOut);
// Body or mail-header form; with bRC a bare CR LF when a line reaches 74.
bool TransferQPEncodeExtended(const char* pIn, int nLength, char** ppOut, int* pnOut, bool bMail, bool bRC);
bool TransferQPDecode(const char* pszIn, int nLength, char** ppOut, int* pnOut);

// The first CR among the first nLength - 1 bytes (the last byte is never
// looked at), or null.
const char* pcLookForCRLF(const char* p, int nLength);

// ---- URL form

// Letters and digits as they are, a blank as "+", every other byte "%XY".
void EncodeURL(const char** ppIn, char** ppOut);
// "%XY" (only the characters before pFin are read), "+" as a blank, any
// other character copied.
void DecodeURL(const char** ppIn, char** ppOut, const char* pFin);
bool TransferURLEncode(const char* pIn, int nLength, char** ppOut, int* pnOut);
bool TransferURLDecode(const char* pszIn, int nLength, char** ppOut, int* pnOut);
// Replace an 8-bit string by its encoded / decoded form; a null or empty
// string gives the null string. False (unchanged) when too long.
bool EncodeURL(CXYString<char>& s);
bool DecodeURL(CXYString<char>& s);

// ---- Hexadecimal

// Two digits, high nibble first.
void EncodeHexa(const char** ppIn, char** ppOut);
// Skips CR, CR LF or LF; otherwise reads two digits (one when the text ends
// after it) and writes their byte.
void DecodeHexa(const char** ppIn, char** ppOut, const char* pFin);
// One unbroken run of 2 x nLength digits, whatever bRC says.
bool TransferHexaEncode(const char* pIn, int nLength, char** ppOut, int* pnOut, bool bRC);
// Lines end at each CR: a line break between two pairs of digits is kept in
// the output (CR, and the LF after it); a lone LF, or a CR taken by an odd
// digit or ending the text, is not.
bool TransferHexaDecode(const char* pszIn, int nLength, char** ppOut, int* pnOut);
