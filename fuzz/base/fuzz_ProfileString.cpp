// Fuzzes the INI reader and writer with arbitrary file contents: the first
// byte picks the queries, the rest is the file (8-bit, or UTF-16 after FF FE).
// Reads must stay within the output buffer, and an update must keep the
// file's encoding.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/system/ProfileString.h"

namespace {

const std::string& sDossier() {
    static const std::string s = [] {
        char sz[] = "/tmp/kvfuzziniXXXXXX";
        const char* p = mkdtemp(sz);
        if (p == nullptr) std::abort();
        return std::string(p);
    }();
    return s;
}

void Ecrit(const std::string& sChemin, const uint8_t* p, size_t n) {
    FILE* pf = std::fopen(sChemin.c_str(), "wb");
    if (pf == nullptr) std::abort();
    if (n) std::fwrite(p, 1, n, pf);
    std::fclose(pf);
}

bool bUTF16(const std::string& sChemin) {
    unsigned char aby[2] = {};
    FILE* pf = std::fopen(sChemin.c_str(), "rb");
    if (pf == nullptr) return false;
    const bool b = std::fread(aby, 1, 2, pf) == 2 && aby[0] == 0xFF && aby[1] == 0xFE;
    std::fclose(pf);
    return b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (nTaille < 1 || nTaille > 1 << 16) return 0;
    static const wchar_t* const apszSections[] = {L"S", L"s", L"", L"Section longue", L"\u00e9"};
    static const wchar_t* const apszCles[] = {L"k", L"K", L"", L"key", L"\u20ac"};
    const wchar_t* pszSection = apszSections[pbyDonnees[0] % 5];
    const wchar_t* pszCle = apszCles[(pbyDonnees[0] / 5) % 5];
    const unsigned int nSortie = 1 + pbyDonnees[0] % 37;

    const std::string sChemin = sDossier() + "/f.ini";
    const std::wstring sW(sChemin.begin(), sChemin.end());
    Ecrit(sChemin, pbyDonnees + 1, nTaille - 1);
    const bool bAvant = bUTF16(sChemin);

    // The output buffer is exactly nSortie characters: the sanitizer sees
    // any write past it.
    wchar_t* psz = static_cast<wchar_t*>(std::malloc(nSortie * sizeof(wchar_t)));
    char* pszA = static_cast<char*>(std::malloc(nSortie));
    unsigned int n = GetPrivateProfileStringW(nullptr, nullptr, L"d", psz, nSortie, sW.c_str());
    if (n >= nSortie) std::abort();
    n = GetPrivateProfileStringW(pszSection, nullptr, L"d", psz, nSortie, sW.c_str());
    if (n >= nSortie || std::wcslen(psz) != n) std::abort();
    n = GetPrivateProfileStringW(pszSection, pszCle, nullptr, psz, nSortie, sW.c_str());
    if (n >= nSortie || std::wcslen(psz) != n) std::abort();
    n = GetPrivateProfileStringA("S", "k", "default", pszA, nSortie, sChemin.c_str());
    if (n >= nSortie) std::abort();
    (void)GetPrivateProfileInt(pszSection, pszCle, 3, sW.c_str());
    std::free(pszA);
    std::free(psz);

    if (!WritePrivateProfileStringW(pszSection, pszCle, L"valeur", sW.c_str())) std::abort();
    if (bUTF16(sChemin) != bAvant) std::abort();
    if (!WritePrivateProfileStringW(pszSection, pszCle, nullptr, sW.c_str())) std::abort();
    if (!WritePrivateProfileStringW(pszSection, nullptr, nullptr, sW.c_str())) std::abort();
    if (bUTF16(sChemin) != bAvant) std::abort();
    return 0;
}
