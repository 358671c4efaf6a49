// Fuzzes the wide front of the unpadded Base64 form (CUUEncode), which the
// replication module reads its synchronisation texts with. The first byte
// chooses the text's form (sFuzzTexteSelonPremierOctet: bit 0, 16-bit wide
// characters, else one byte a character) and, in its upper bits, the line
// length of the round trip. Decoding must answer the count its counting call
// gave and write no more; the text the encoder writes for the decoded bytes
// must decode back to them.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/codecs/UUEncode.h"
#include "fuzz/FuzzTexte.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (nTaille < 1 || nTaille > 1 << 16) return 0;
    const std::wstring sTexte = sFuzzTexteSelonPremierOctet(pbyDonnees, nTaille);
    const int nCompte = CUUEncode::nDecode(sTexte.c_str(), nullptr);
    if (nCompte < 0 || size_t(nCompte) > sTexte.size()) std::abort();
    // One guard byte past the count: the decoder must leave it.
    std::vector<uint8_t> octets(size_t(nCompte) + 1, 0xA5);
    if (CUUEncode::nDecode(sTexte.c_str(), octets.data()) != nCompte || octets[size_t(nCompte)] != 0xA5) std::abort();

    const int nGroupes = pbyDonnees[0] >> 1;
    const int nLong = CUUEncode::nEncode(octets.data(), nCompte, nGroupes, nullptr);
    if (nLong < 0) std::abort();
    std::wstring sEcrit(size_t(nLong) + 1, L'\x7F');
    if (CUUEncode::nEncode(octets.data(), nCompte, nGroupes, sEcrit.data()) != nLong || sEcrit[size_t(nLong)] != 0)
        std::abort();
    std::vector<uint8_t> retour(size_t(nCompte) + 1, 0);
    if (CUUEncode::nDecode(sEcrit.c_str(), retour.data()) != nCompte ||
        (nCompte && std::memcmp(retour.data(), octets.data(), size_t(nCompte)) != 0))
        std::abort();
    return 0;
}
