// Fuzzes the text decoders with arbitrary texts: the first byte picks the
// encoder, the rest is the text. The counting mode must bound what decoding
// writes (the output is exactly that size), and the input bytes encoded by
// the same encoder must decode back to themselves.
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/codecs/EncodeBase.h"

namespace {
CEncodeBase64ZTA gclZTA;
CEncodeBase64 gclBase64;
CEncodeBase64SansRC gclSansRC;
CEncodeBase64URL gclURL;
CEncodeBase85 gclBase85;
CEncodeUUEncode gclUU;
CEncodeUUEncodeStandard gclUUStandard;
CEncodeBase* const gapEncodeurs[] = {&gclZTA, &gclBase64, &gclSansRC, &gclURL, &gclBase85, &gclUU, &gclUUStandard};
constexpr size_t kNbEncodeurs = sizeof gapEncodeurs / sizeof gapEncodeurs[0];
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (nTaille < 1 || nTaille > 1 << 16) return 0;
    CEncodeBase& e = *gapEncodeurs[pbyDonnees[0] % kNbEncodeurs];
    const int nGroupes = pbyDonnees[0] / kNbEncodeurs;  // 0 to 36
    const uint8_t* p = pbyDonnees + 1;
    const size_t n = nTaille - 1;

    // Decoding the rest as a text (cut at its first 0).
    const std::string sTexte(reinterpret_cast<const char*>(p), n);
    const int nMax = e.nDecodeA(sTexte.c_str(), nullptr);
    if (nMax < 0) abort();
    std::unique_ptr<uint8_t[]> sortie(new uint8_t[size_t(nMax) ? size_t(nMax) : 1]);
    const int nLu = e.nDecodeA(sTexte.c_str(), sortie.get());
    if (nLu < 0 || nLu > nMax) abort();

    // Encoding the rest as bytes, then reading the text back.
    const int nTexte = e.nEncodeA(p, int(n), nGroupes, nullptr);
    std::unique_ptr<char[]> texte(new char[size_t(nTexte) + 1]);
    if (e.nEncodeA(p, int(n), nGroupes, texte.get()) != nTexte || texte[size_t(nTexte)] != 0) abort();
    if (std::strlen(texte.get()) != size_t(nTexte)) abort();
    const int nMax2 = e.nDecodeA(texte.get(), nullptr);
    std::unique_ptr<uint8_t[]> retour(new uint8_t[size_t(nMax2) ? size_t(nMax2) : 1]);
    const int nRetour = e.nDecodeA(texte.get(), retour.get());
    if (nRetour > nMax2 || size_t(nRetour) != n || (n && std::memcmp(retour.get(), p, n) != 0)) abort();
    return 0;
}
