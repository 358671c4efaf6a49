// Fuzzes what a language value designates as an image, on arbitrary bytes:
// the first byte chooses the value's form (bit 0: a wide text read from
// 16-bit units, else a binary value of the bytes). The answer may only be a
// set of designations; a file name is never longer than 260 characters nor
// a value of more than 520 bytes or one with the PNG signature, and the
// bytes are designated exactly when they are over 260 or start with it.
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <string>

#include "fuzz/FuzzServices.h"
#include "fuzz/FuzzTampon.h"
#include "fuzz/FuzzTexte.h"
#include "base/values/Any.h"
#include "gui/controles/BoutonImages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (nTaille < 1 || nTaille > (1 << 14)) return 0;
    const bool bTexte = (pbyDonnees[0] & 1) != 0;
    const uint8_t* p = pbyDonnees + 1;
    const size_t n = nTaille - 1;

    const std::wstring s = sFuzzLarge(p, n);
    const bool bNom = _bRessembleAUnNomDeFichierImage(s.c_str());
    VerifieFuzz(!bNom || s.size() <= 260);

    CAny cl;
    if (bTexte) {
        cl.SetPSTRX(s.c_str());
    } else {
        cl.__SetType(ANYTYPE_KLBIN);
        if (n) cl.SetValue(p, static_cast<TAILLEANY>(n));
    }
    const unsigned dw = dwGetDesignationsImage(cl);
    VerifieFuzz((dw & ~unsigned(DESIGNATION_NOM | DESIGNATION_OCTETS)) == 0);
    const int64_t nOctets = nGetTailleDonneesImage(cl);
    const bool bPng = _bCanyEstEntetePng(cl);
    if (dw & DESIGNATION_NOM) VerifieFuzz(!bPng && nOctets <= 520);
    VerifieFuzz(((dw & DESIGNATION_OCTETS) != 0) == (nOctets > 260 || bPng));
    if (bTexte) VerifieFuzz(((dw & DESIGNATION_NOM) != 0) == (bNom && nOctets <= 520 && !bPng));
    return 0;
}
