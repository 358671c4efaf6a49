// Fuzzes UNHEX's decoding of user text: a decoded text gives (n + 1) / 2
// bytes that spell the text again.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cctype>
#include <string>
#include <vector>

#include "sql/fonctions/FonctionUnHex.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (nTaille > 4096) return 0;
    const char* p = reinterpret_cast<const char*>(pbyDonnees);
    const int n = static_cast<int>(nTaille);
    std::vector<uint8_t> tab;
    // A refused text passes unchecked; only a successful decode is held to the round trip.
    if (CFonctionUnHex::s_bDecode(p, n, tab)) {
        if (tab.size() != static_cast<size_t>(n + 1) / 2) abort();
        static const char* pszHexa = "0123456789abcdef";
        std::string s;
        for (uint8_t c : tab) {
            s += pszHexa[c >> 4];
            s += pszHexa[c & 15];
        }
        std::string sEntree(p, nTaille);
        // An odd text counts as having a leading zero: "abc" must give 0A BC, respelled "0abc".
        if (n % 2) sEntree.insert(0, "0");
        // Bytes don't keep the digits' case, and pszHexa respells in lower case, so "aB" is folded
        // before comparing.
        for (char& c : sEntree) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (s != sEntree) abort();
    }
    return 0;
}
