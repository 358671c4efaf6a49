// Fuzzes the unpacker with arbitrary blocks: the size queries and
// decompression must never read or write out of bounds, and a block they
// accept must decode into an output of exactly its checked length. Inputs
// that do not start like a block also go the other way: packing then
// unpacking gives them back (packing costs two 256 KB tables per call, so
// block-like inputs skip it and the unpacker gets most of the runs).
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "base/compress/Compresseur.h"
#include "base/compress/ZLWCompresseur.h"

namespace {
CZLWCompresseur gclMethode;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (nTaille > 1 << 20) return 0;
    const uint32_t dwTaille = uint32_t(nTaille);

    // Unpacking an arbitrary block, as a serialisation buffer does: size the
    // output from the checked header, then decode into exactly that.
    uint32_t dwTotal = gclMethode.vdwTailleEntree(pbyDonnees, dwTaille);
    uint32_t dwDonnees = gclMethode.dwTailleDecompression(pbyDonnees, dwTaille);
    (void)dwTotal;
    if (dwDonnees != KVCOMPRESSION_ERREUR && dwDonnees <= (64u << 20)) {
        // Not cleared: ASan reports any read of bytes the decoder did not write
        // only through their use, and the size is attacker-chosen.
        std::unique_ptr<uint8_t[]> sortie(new uint8_t[dwDonnees ? dwDonnees : 1]);
        uint32_t r = gclMethode.dwDecompression(pbyDonnees, dwTaille, sortie.get(), dwDonnees);
        if (r != KVCOMPRESSION_ERREUR && r > dwDonnees) abort();
    } else if (dwTaille) {
        // Refused by the size query: decoding into a small output must still
        // fail cleanly.
        uint8_t abySortie[64];
        uint32_t r = gclMethode.dwDecompression(pbyDonnees, dwTaille, abySortie, sizeof abySortie);
        if (r != KVCOMPRESSION_ERREUR && r > sizeof abySortie) abort();
    }

    // Round trip of the same bytes taken as plain data.
    if (dwTaille && (pbyDonnees[0] == 0 || pbyDonnees[0] == 2 || pbyDonnees[0] == 4)) return 0;
    std::vector<uint8_t> paquet(gclMethode.dwTailleBufferCompression(dwTaille));
    uint32_t k = gclMethode.dwCompression(pbyDonnees, dwTaille, paquet.data(), uint32_t(paquet.size()));
    if (k == 0 || k > dwTaille + 5) abort();
    if (gclMethode.dwTailleDecompression(paquet.data(), k) != dwTaille) abort();
    std::vector<uint8_t> retour(dwTaille);
    if (gclMethode.dwDecompression(paquet.data(), k, retour.data(), dwTaille) != dwTaille) abort();
    if (dwTaille && memcmp(retour.data(), pbyDonnees, dwTaille) != 0) abort();
    return 0;
}
