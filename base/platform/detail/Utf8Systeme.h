// UTF-8 forms of the wide texts the system layer hands to the platform (paths,
// environment names and values), as standard strings, through the library's
// one UTF-8 codec (UTF8.h).
#pragma once
#include <string>

namespace kvsys {

// Wide text to UTF-8 (null gives an empty text).
std::string sVersUTF8(const wchar_t* psz);
// UTF-8 to wide text, by the codec's lenient rules.
std::wstring sDepuisUTF8(const char* psz, size_t n);
inline std::wstring sDepuisUTF8(const std::string& s) { return sDepuisUTF8(s.data(), s.size()); }

}  // namespace kvsys
