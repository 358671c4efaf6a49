// UTF-8 forms of the wide texts the system layer hands to the platform (paths,
// environment names and values). The platform area sits below the text area,
// so it keeps this small codec of its own: wchar_t is a UTF-32 code point.
#pragma once
#include <string>

namespace kvsys {

// Wide text to UTF-8 (null gives an empty text). Code points beyond U+10FFFF
// and surrogates become U+FFFD.
std::string sVersUTF8(const wchar_t* psz);
// UTF-8 to wide text. A byte that does not start a valid sequence stands for
// itself (as Latin-1), so nothing is lost silently.
std::wstring sDepuisUTF8(const char* psz, size_t n);
inline std::wstring sDepuisUTF8(const std::string& s) { return sDepuisUTF8(s.data(), s.size()); }

}  // namespace kvsys
