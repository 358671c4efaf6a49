/*
 * Gives 8-bit callers environment variables, the module path and the working directory on a
 * platform whose strings are UTF-8. Names and paths go from the current code page to UTF-8 before
 * the system call, and results come back through the opposite converter. No state is kept between
 * calls, so the code page in force at each call decides the bytes.
 */
#include "base/text/WinApiAnsi.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/platform/WinApi.h"
#include "base/text/xEmulUnicode.h"

namespace {

// 8-bit text of the current code page to UTF-8.
std::string sVersUTF8(const char* psz) {
    const size_t n = strlen(psz);
    // At most 3 UTF-8 bytes per byte of any single- or double-byte page.
    std::vector<char> aby(n * 4 + 1);
    MultiByteToUTF8_CurrentCharset(psz, n, aby.data(), aby.size(), 0);
    return std::string(aby.data());
}

// UTF-8 to the current code page.
std::string sDepuisUTF8(const char* psz) {
    const size_t n = strlen(psz);
    std::vector<char> aby(n * 2 + 1);
    UTF8ToMultiByte_CurrentCharset(psz, n, aby.data(), aby.size(), 0);
    return std::string(aby.data());
}

}  // namespace

unsigned int GetEnvironmentVariableA(const char* pszName, char* pszOut, unsigned int nSize) {
    if (pszName == nullptr) return 0;
    const char* pszValeur = getenv(sVersUTF8(pszName).c_str());
    if (pszValeur == nullptr) return 0;
    const std::string sValeur = sDepuisUTF8(pszValeur);
    const auto nLongueur = static_cast<unsigned int>(sValeur.size());
    if (nLongueur < nSize) {
        memcpy(pszOut, sValeur.c_str(), nLongueur + 1);
        return nLongueur;
    }
    // A short buffer gets a cut, terminated copy, and the result is the size needed with the zero:
    // "abcd" with nSize 3 stores "ab" and returns 5, while nSize 5 stores it all and returns 4.
    if (nSize != 0 && pszOut != nullptr) {
        memcpy(pszOut, sValeur.c_str(), nSize - 1);
        pszOut[nSize - 1] = 0;
    }
    return nLongueur + 1;
}

unsigned int GetModuleFileNameA(void* hModule, char* pszOut, unsigned int nSize) {
    if (pszOut == nullptr || nSize == 0) return 0;
    pszOut[0] = 0;
    std::vector<wchar_t> aw(nSize);
    if (GetModuleFileNameW(hModule, aw.data(), nSize) == 0) return 0;
    std::string sUTF8;
    {
        // One code point takes at most four UTF-8 bytes, so nSize wide units fit with their zero.
        std::vector<char> aby(static_cast<size_t>(nSize) * 4 + 1);
        WideToUTF8(aby.data(), aby.size(), aw.data());
        sUTF8 = aby.data();
    }
    const std::string s = sDepuisUTF8(sUTF8.c_str());
    const size_t n = s.size() < nSize ? s.size() : nSize - 1;
    memcpy(pszOut, s.data(), n);
    pszOut[n] = 0;
    return 1;
}

bool SetCurrentDirectoryA(const char* pszPath) {
    if (pszPath == nullptr) return false;
    return chdir(sVersUTF8(pszPath).c_str()) == 0;
}
