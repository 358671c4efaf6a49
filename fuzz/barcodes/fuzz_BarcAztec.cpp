// Fuzzes the Aztec Code symbology (type 25): a level, an option word and a
// value are encoded, laid out and drawn on a recording painter when the
// painter module can be reached. Input: the level (one signed byte), the
// options (32 bits, little-endian), requested rows and columns (one byte
// each, which Aztec Code does not use), then the value as UTF-16LE. Every
// step answers 0 or an error number; a generation error is one of 62 to 66
// with a message.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "barcodes/aztec/CodeAztecCode.h"
#include "base/abi/IPeintre.h"
#include "fuzz/barcodes/FuzzPeintreBarc.h"
#include "fuzz/barcodes/FuzzSymbologie.h"

using fuzzbarc::bResultat;
using fuzzbarc::Verifie;

namespace {

class CReglagesAztecFuzz final : public CReglagesCodeBarre {
public:
    const wchar_t* pszErreur() const { return m_sLastErrorMessage.pszGet(); }
    void SetNiveau(int n) { m_nErrorCorrectionLevel = n; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pby, size_t n) {
    if (n < 7) return 0;
    const int nNiveau = static_cast<int8_t>(pby[0]);
    const unsigned int dwOptions = pby[1] | (pby[2] << 8) | (pby[3] << 16) | (static_cast<unsigned int>(pby[4]) << 24);
    const int nLignes = pby[5], nColonnes = pby[6];
    std::wstring sValeur;
    for (size_t i = 7; i + 1 < n && sValeur.size() < 2500; i += 2) {
        const wchar_t c = static_cast<wchar_t>(pby[i] | (pby[i + 1] << 8));
        if (c == 0) break;
        sValeur += c;
    }
    CReglagesAztecFuzz clReglages;
    clReglages.SetNiveau(nNiveau);
    clReglages.SetMatrixDimensions(nLignes, nColonnes);
    CCodeAztecCode cl(&clReglages);
    cl.SetOptions(dwOptions & cl.vnGetOptionsMask());
    int r = cl.nSetChaine(sValeur.c_str());
    Verifie(bResultat(r));
    if (r) return 0;
    r = cl.vnGenereSequence();
    if (r) {
        Verifie(r >= 62 && r <= 66 && !cl.bSequenceGeneree() && *clReglages.pszErreur() != 0);
        return 0;
    }
    Verifie(cl.bSequenceGeneree() && cl.nGetTaille() >= 15);
    int w = 0, h = 0;
    // The smallest rectangle holds the symbol and its quiet zone.
    Verifie(cl.vnGetRectangleMin(w, h) == 0 && w > cl.nGetTaille() && h == w);
    cl.vSetCalculRectAuto((dwOptions & 1) != 0);
    r = cl.nCalculateDimensions((dwOptions & 1) ? tagRECT{0, 0, -1, -1} : tagRECT{3, 4, 3 + 2 * w + 9, 4 + 2 * w + 5},
                                dwOptions);
    Verifie(bResultat(r));
    if (r == 0) {
        if (IMainPnt* pi = fuzzbarc::piMainPeintre()) {
            if (IPeintre* piP = pi->piCreePeintreHorsEcran(16, 16, 4, 0)) {
                Verifie(bResultat(cl.vnDessine(piP, (dwOptions & 2) ? 6.92 : 0)));
                piP->Release();
            }
        }
    }
    return 0;
}
