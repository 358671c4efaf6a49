// What the compressor tests share: byte strings, the licence texts of the
// system as a sizeable text, and a block packed and unpacked by a method.
#pragma once
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/compress/Compresseur.h"

namespace kvtest {

using Octets = std::vector<uint8_t>;

inline Octets Fichier(const std::string& chemin, size_t nMax = SIZE_MAX) {
    std::ifstream f(chemin, std::ios::binary);
    Octets v((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (v.size() > nMax) v.resize(nMax);
    return v;
}

inline Octets Licences() {
    Octets tout;
    for (const char* nom : {"Apache-2.0", "Artistic", "BSD", "GFDL-1.3", "GPL-2", "GPL-3", "LGPL-2.1", "LGPL-3",
                            "MPL-1.1", "MPL-2.0"}) {
        Octets v = Fichier(std::string("/usr/share/common-licenses/") + nom);
        tout.insert(tout.end(), v.begin(), v.end());
    }
    return tout;
}

inline Octets Compresse(CCompresseurBase& m, const Octets& e) {
    Octets s(m.dwTailleBufferCompression(uint32_t(e.size())));
    uint32_t n = m.dwCompression(e.data(), uint32_t(e.size()), s.data(), uint32_t(s.size()));
    s.resize(n);
    return s;
}

// Unpacks into an output sized by the block's own (checked) header.
inline bool bDecompresse(CCompresseurBase& m, const Octets& paquet, Octets& sortie) {
    uint32_t n = m.dwTailleDecompression(paquet.data(), uint32_t(paquet.size()));
    if (n == KVCOMPRESSION_ERREUR) return false;
    sortie.assign(n, 0xCD);
    uint32_t r = m.dwDecompression(paquet.data(), uint32_t(paquet.size()), sortie.data(), n);
    return r == n;
}

}  // namespace kvtest
