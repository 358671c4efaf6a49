// Fuzzes the split of an item name with an element index ("PRICE[2]") on
// arbitrary wide texts (16-bit little-endian units, up to the first zero
// unit), held in a block of exactly their length plus the terminator so that
// a read past the terminator is caught. An accepted name either has no
// bracket at all (the whole text, index -1) or is a non-empty name without
// brackets followed by '[', decimal digits within 32 bits and a final ']',
// the index being the value of those digits.
#include <cstddef>
#include <cstdint>
#include <cwchar>
#include <memory>
#include <string>

#include "fuzz/FuzzTampon.h"
#include "fuzz/FuzzTexte.h"
#include "gui/moteur/MoteurNQ.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (nTaille > (1 << 14)) return 0;
    const std::wstring sEntree = sFuzzLarge(pbyDonnees, nTaille);
    std::unique_ptr<wchar_t[]> psz(new wchar_t[sEntree.size() + 1]);
    if (!sEntree.empty()) std::wmemcpy(psz.get(), sEntree.data(), sEntree.size());
    psz[sEntree.size()] = 0;

    std::wstring sNom = L"avant";
    int nIndice = 12345;
    const bool bOk = CMoteurNQ::sbDecoupeIndice(psz.get(), &sNom, &nIndice);
    // The same answer without the outputs.
    VerifieFuzz(CMoteurNQ::sbDecoupeIndice(psz.get(), nullptr, nullptr) == bOk);
    // A refused name leaves the outputs as they were.
    if (!bOk) {
        VerifieFuzz(sNom == L"avant" && nIndice == 12345);
        return 0;
    }
    const bool bCrochet = sEntree.find(L'[') != std::wstring::npos;
    if (!bCrochet) {
        VerifieFuzz(nIndice == -1 && sNom == sEntree && sEntree.find(L']') == std::wstring::npos);
        return 0;
    }
    VerifieFuzz(!sNom.empty() && sNom.find_first_of(L"[]") == std::wstring::npos);
    VerifieFuzz(sEntree.size() >= sNom.size() + 3 && sEntree.compare(0, sNom.size(), sNom) == 0);
    VerifieFuzz(sEntree[sNom.size()] == L'[' && sEntree.back() == L']');
    int64_t n = 0;
    for (size_t i = sNom.size() + 1; i + 1 < sEntree.size(); ++i) {
        VerifieFuzz(sEntree[i] >= L'0' && sEntree[i] <= L'9');
        n = n * 10 + (sEntree[i] - L'0');
        VerifieFuzz(n <= INT32_MAX);
    }
    VerifieFuzz(nIndice >= 0 && n == nIndice);
    return 0;
}
