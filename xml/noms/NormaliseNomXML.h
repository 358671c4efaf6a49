// Tag-name normalisation: turns any text into a valid XML name by replacing
// each character that may not stand where it is by "_". The XML manager
// offers it to other modules; documents, nodes and attributes use it for the
// names applications give them.
#pragma once
#include <string>

template <typename T>
class CXYString;

namespace kvxml {

// Modes: 1 the compatibility rule (Windows-1252 bytes), 2 a qualified name
// (one prefix colon kept), anything else a plain name.
enum : int { eNORMALISE_COMPATIBILITE = 1, eNORMALISE_NOM_QUALIFIE = 2, eNORMALISE_NOM = 3 };

// Mode 1 on Windows-1252 bytes: "_", ASCII letters and 0xC0-0xFF but 0xD7
// and 0xF7 kept; also digits, "-" and "." after the first byte; "/" anywhere
// when bSlash; every other byte becomes "_".
std::string NormaliseCompat1252(const std::string& s1252, bool bSlash);

// Modes 2 and 3 on UTF-8 text: the result for a non-empty name.
std::string NormaliseRespecteNorme(const unsigned char* pszUTF8, char cRemplacement, bool bQualifie);

// The manager's entry: mode 1 replaces psSortie with the UTF-8 result (empty
// when the result is empty); the other modes append the result, and leave
// psSortie as it was for a null or empty name.
void NormaliseNomBaliseXML(const wchar_t* pszNom, CXYString<char>* psSortie, int eMode);

// Mode 1 with "/" kept when bSlash, the result left in Windows-1252.
void NormaliseNomBaliseXML_CompatLatin1(const wchar_t* pszNom, CXYString<char>* psSortie, bool bSlash);

}  // namespace kvxml
