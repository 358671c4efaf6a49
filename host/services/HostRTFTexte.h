// The plain text of an RTF text, as the library shop's rich-text converter
// gives it: the text of the body with paragraph and line breaks as line
// feeds, tabs as tabs, 8-bit escapes read in code page 1252 and Unicode
// escapes with their fallback characters skipped; font, colour and style
// tables, document information, pictures, objects and the optional
// destinations (\*) leave nothing.
#pragma once
#include <string>

namespace kvhost {

std::wstring sRTFVersTexte(const wchar_t* pszRTF);

}  // namespace kvhost
