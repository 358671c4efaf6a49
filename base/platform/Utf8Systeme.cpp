#include "base/platform/detail/Utf8Systeme.h"

#include <cwchar>

#include "base/platform/UTF8.h"

namespace kvsys {

std::string sVersUTF8(const wchar_t* psz) {
    std::string s;
    if (psz == nullptr) return s;
    const int n = static_cast<int>(std::wcslen(psz));
    s.resize(static_cast<size_t>(UTF8_nEncodedLength(psz, n)));
    if (!s.empty()) s.resize(static_cast<size_t>(UTF8_nEncode(psz, n, s.data(), static_cast<int>(s.size()))));
    return s;
}

std::wstring sDepuisUTF8(const char* psz, size_t n) {
    std::wstring s;
    if (psz == nullptr || n == 0) return s;
    s.resize(static_cast<size_t>(UTF8_nDecodedLength(psz, static_cast<int>(n))));
    if (!s.empty()) s.resize(static_cast<size_t>(UTF8_nDecode(psz, static_cast<int>(n), s.data(), static_cast<int>(s.size()))));
    return s;
}

}  // namespace kvsys
