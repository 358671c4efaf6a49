// The display formats of the item types over arbitrary text: reading a
// format never fails, a compressed format read back describes the same
// digits, decimals and sign, and no compressed text asks for more than 255.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzTexte.h"
#include "sql/types/MapTypeRubrique.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pby, size_t n) {
    if (n > 1 << 12) return 0;
    const std::wstring s = sFuzzLarge(pby, n);
    int nChiffres, nDecimales, bSigne;
    const bool b = CInfoType::s_bAnalyseFormat(s.c_str(), &nChiffres, &nDecimales, &bSigne);
    if (b != (nChiffres + nDecimales > 0)) std::abort();
    const CTString sCompresse = CInfoType::s_clCompressFormat(s.c_str());
    const CTString sFormat = CInfoType::s_clDecompressFormat(sCompresse.pszGet());
    int n2, d2, s2;
    CInfoType::s_bAnalyseFormat(sFormat.pszGet(), &n2, &d2, &s2);
    if (nChiffres <= 255 && nDecimales <= 255 && (n2 != nChiffres || d2 != nDecimales || s2 != bSigne)) std::abort();
    // A text given as compressed is read as such, or kept as it is.
    (void)CInfoType::s_clDecompressFormat(s.c_str());
    return 0;
}
