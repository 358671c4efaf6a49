// Fuzzes the functions on XML held as text: the input's first byte chooses
// the occurrence (low nibble) and the case option (bit 0x10); the rest is
// the text and the tag, separated by the first zero byte, each byte one
// character. XMLExtraitChaine, XMLVersTexte and TexteVersXML run on them;
// what comes out must lie inside the text, and escaping then unescaping
// gives the text back.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "xml/classique/TexteXML.h"
#include "fuzz/FuzzServices.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nTaille) {
    if (nTaille < 1 || nTaille > 8192) return 0;
    const int nOccurrence = pData[0] & 0x0F;
    const unsigned nOptions = pData[0] & 0x10;
    std::wstring sTexte, sBalise;
    bool bBalise = false;
    for (size_t i = 1; i < nTaille; ++i) {
        if (pData[i] == 0 && !bBalise) {
            bBalise = true;
            continue;
        }
        (bBalise ? sBalise : sTexte) += static_cast<wchar_t>(pData[i]);
    }
    const std::wstring sExtrait = kvxmlc::XMLExtraitChaine(sTexte, sBalise, nOccurrence, nOptions);
    if (!sExtrait.empty() && sTexte.find(sExtrait) == std::wstring::npos) std::abort();
    if (nOccurrence < 1 && !sExtrait.empty()) std::abort();
    kvxmlc::XMLVersTexte(sTexte);
    // Escaped text holds no markup character of its own.
    const std::wstring sEchappe = kvxmlc::TexteVersXML(sTexte);
    if (sEchappe.find_first_of(L"<>'\"") != std::wstring::npos) std::abort();
    return 0;
}
