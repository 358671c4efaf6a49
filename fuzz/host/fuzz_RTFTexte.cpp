// Fuzzes the plain text that the library shop's rich-text converter gives
// of an RTF text (the bytes read as Latin-1 characters): any text converts,
// and the plain text is never longer than the RTF it comes from (every
// construct of the format gives at most one character per character read).
#include <cstdint>
#include <cstdlib>
#include <string>

#include "host/services/HostRTFTexte.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (nTaille > 65536) return 0;
    std::wstring s;
    s.reserve(nTaille);
    for (size_t i = 0; i < nTaille; ++i)
        if (pbyDonnees[i]) s += static_cast<wchar_t>(pbyDonnees[i]);
    const std::wstring sTexte = kvhost::sRTFVersTexte(s.c_str());
    if (sTexte.size() > s.size()) std::abort();
    return 0;
}
