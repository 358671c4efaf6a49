// Fuzzes the linear symbologies: a type, an option word and a value are
// encoded, laid out, drawn on a recording painter when the painter module
// can be reached, and the flattened bars are read back from an upright
// picture. Input: the type (one byte, taken among the twelve linear
// types), the options (32 bits, little-endian), then the value as UTF-16LE.
// Every step answers 0 or an error number; the read-back of a generated
// symbol must succeed.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "barcodes/lineaire/CodeBarreBase1D.h"
#include "barcodes/lineaire/FabriqueLineaire.h"
#include "base/abi/IPeintre.h"
#include "fuzz/barcodes/FuzzPeintreBarc.h"
#include "fuzz/barcodes/FuzzSymbologie.h"

using fuzzbarc::bResultat;
using fuzzbarc::Verifie;

namespace {

constexpr int gaTypes[] = {1, 2, 3, 4, 5, 6, 10, 14, 15, 17, 19, 20};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pby, size_t n) {
    if (n < 5) return 0;
    const int eType = gaTypes[pby[0] % 12];
    const unsigned int dwOptions = pby[1] | (pby[2] << 8) | (pby[3] << 16) | (static_cast<unsigned int>(pby[4]) << 24);
    std::wstring sValeur;
    for (size_t i = 5; i + 1 < n && sValeur.size() < 200; i += 2) {
        const wchar_t c = static_cast<wchar_t>(pby[i] | (pby[i + 1] << 8));
        if (c == 0) break;
        sValeur += c;
    }
    fuzzbarc::CReglagesFuzz clReglages;
    std::unique_ptr<CCodeBarreBase> pcl(pclCreeSymbologieLineaire(eType, &clReglages));
    Verifie(pcl != nullptr);
    auto* p1D = dynamic_cast<CCodeBarreBase1D*>(pcl.get());
    Verifie(p1D != nullptr);
    pcl->SetOptions(dwOptions & pcl->vnGetOptionsMask());
    int r = pcl->nSetChaine(sValeur.c_str());
    Verifie(bResultat(r));
    if (r) return 0;
    r = pcl->vnGenereSequence();
    Verifie(bResultat(r));
    if (r) return 0;
    // Automatic extents, then a fixed rectangle.
    pcl->vSetCalculRectAuto((dwOptions & 1) != 0);
    r = pcl->nCalculateDimensions((dwOptions & 1) ? tagRECT{0, 0, -1, -1} : tagRECT{3, 4, 1500, 300}, dwOptions);
    Verifie(bResultat(r));
    if (r == 0) {
        if (IMainPnt* pi = fuzzbarc::piMainPeintre()) {
            if (IPeintre* piP = pi->piCreePeintreHorsEcran(16, 16, 4, 0)) {
                Verifie(bResultat(pcl->vnDessine(piP, (dwOptions & 2) ? 6.92 : 0)));
                piP->Release();
            }
        }
    }
    // The bars as an upright picture, read back module by module.
    std::vector<int> vModules;
    for (int i = 0; i < p1D->m_clSequence.nGetNbBarre(); ++i) {
        const CBarre* b = p1D->m_clSequence.pclGetBarre(i);
        for (int k = 0; k < b->nGetLargeur() && vModules.size() < 8192; ++k)
            vModules.push_back(b->eGetCouleur() == CBarre::COULEUR_BARRE);
    }
    const int w = static_cast<int>(vModules.size()) + 4, h = 5;
    std::vector<int> vPixels(static_cast<size_t>(w * h), 0xFFFFFF);
    for (int y = 1; y < 4; ++y)
        for (size_t m = 0; m < vModules.size(); ++m)
            if (vModules[m]) vPixels[static_cast<size_t>(y * w + 2) + m] = 0;
    CTString s;
    r = pcl->vnLire(&s, vPixels.data(), h, w, 1);
    Verifie(bResultat(r));
    return 0;
}
