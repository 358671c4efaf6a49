// JSON text helpers that every JSON feature of the SQL engine shares:
// writing a language value as JSON text (always UTF-8, appended to the
// caller's string), escaping strings of each encoding into JSON string
// literals, decoding the body of a JSON string literal, comparing a raw
// string body with a UTF-8 text, and turning the reader's error codes into
// messages.
#pragma once
#include <cstdint>

#include "sql/json/JSONReader.h"

class CAny;
class CXError;
template <typename T>
class CXYString;

// Appends the value: null, a number unquoted, true or false, else a string.
void JSONWriteValue(CXYString<char>& s, CAny& clValeur, unsigned int nCodePage);
// Appends the value's text as a JSON string literal.
void JSONWriteString(CXYString<char>& s, CAny& clValeur, unsigned int nCodePage);
// The same for a wide (UTF-32) text, UTF-8 text, Windows-1252 text and
// 8-bit text in any code page.
void JSONWriteStringWide(CXYString<char>& s, const wchar_t* psz);
void JSONWriteStringUTF8(CXYString<char>& s, const char* psz);
void JSONWriteStringLatin1(CXYString<char>& s, const char* psz);
void JSONWriteStringNarrow(CXYString<char>& s, const char* psz, unsigned int nCodePage);
// The wide text of a JSON string body (after the opening quote, nLongueur
// bytes before the closing one).
CXYString<wchar_t> csDecodeStringJsonW(const char* pszCorps, unsigned long nLongueur);
// Whether the body denotes exactly the UTF-8 text.
bool bJsonStringEqual(const char* pszCorps, unsigned long nLongueur, const char* pszTexte);
// Four hexadecimal digits (any other character counts 0).
unsigned __parseHex4(const char* p);

// Reports the reader's errors into an error object.
class JSONReaderErrorHandler {
public:
    explicit JSONReaderErrorHandler(CXError* pclErreur) : m_pclErreur(pclErreur) {}
    // Level 2, the code's message, then message 9817 with the line and the
    // column.
    void Error(EJSONReaderError eCode, int nLigne, int nColonne);

private:
    CXError* m_pclErreur;
};
