// Fuzzes the bar-code module's unpacking of packed texts (its flat export
// nStringDeCompress): the first byte is the output's capacity (0 included,
// which the export refuses), the rest the packed text. The unpacker must
// never write past the capacity nor read past the input, and must answer
// one of its three results.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "barcodes/exports/DecompresseBARC.h"
#include "fuzz/FuzzServices.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (nTaille < 1 || nTaille > (1 << 16)) return 0;
    const int nCapacite = pbyDonnees[0];
    // Exactly the capacity, so that ASan sees a write one byte too far.
    std::vector<char> vSortie(static_cast<size_t>(nCapacite ? nCapacite : 1));
    const std::vector<uint8_t> vEntree(pbyDonnees + 1, pbyDonnees + nTaille);
    int n = nCapacite;
    const int r = BARC_nStringDeCompress(vSortie.data(), &n, vEntree.data(), static_cast<int>(vEntree.size()));
    if (r != 0 && r != 2 && r != 4) abort();
    if (r == 0) {
        // Done: the text and its terminator fit, and its length is told.
        if (n < 0 || n >= nCapacite || vSortie[static_cast<size_t>(n)] != 0) abort();
    } else if (r == 2) {
        // Cut: terminated at capacity - 1, the whole length beyond it.
        if (vSortie[static_cast<size_t>(nCapacite - 1)] != 0 || n < nCapacite - 1) abort();
    }
    return 0;
}
