// Fuzzes the saved position and selection text of a table, which comes back
// from the application or from the saved user values. Input: a first byte
// (bit 0: the text as 16-bit little-endian characters, else one byte a
// character), then the text. A refused text leaves the state read before as
// it was; an accepted one holds no negative row, offset or column and a pixel
// position that writes back as an integer, and its written form reads back
// to the same state and the same text.
#include <cstdint>
#include <string>

#include "fuzz/FuzzTampon.h"
#include "fuzz/FuzzTexte.h"
#include "gui/table/SauvePositionEtSelection.h"

namespace {

std::wstring sEcrit(const CSauvePositionEtSelection& cl) {
    CTString s;
    cl.VersChaine(s);
    return s.pszGet() ? s.pszGet() : L"";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (!bTailleFuzz(nTaille)) return 0;
    const std::wstring sTexte = sFuzzTexteSelonPremierOctet(pbyDonnees, nTaille);

    CSauvePositionEtSelection cl;
    VerifieFuzz(cl.bDepuisChaine(L"<POS & SEL YQ>\r\n3,4,5\r\n6,7\r\n8:9"));
    const std::wstring sAvant = sEcrit(cl);
    if (!cl.bDepuisChaine(sTexte.c_str())) {
        VerifieFuzz(sEcrit(cl) == sAvant);
        return 0;
    }
    VerifieFuzz(cl.nGetPremierVisible() >= 0 && cl.nGetDecalageHorizontal() >= 0);
    VerifieFuzz(cl.dGetPosPixel() >= 0 && cl.dGetPosPixel() < 9223372036854775807.0);
    for (int64_t n : cl.tabGetLignes()) VerifieFuzz(n >= 0);
    for (const auto& st : cl.tabGetCellules()) VerifieFuzz(st.nLigne >= 0 && st.nCol >= 0);

    const std::wstring sEcrit1 = sEcrit(cl);
    CSauvePositionEtSelection clRelu;
    VerifieFuzz(clRelu.bDepuisChaine(sEcrit1.c_str()));
    VerifieFuzz(clRelu.nGetPremierVisible() == cl.nGetPremierVisible());
    VerifieFuzz(clRelu.nGetDecalageHorizontal() == cl.nGetDecalageHorizontal());
    VerifieFuzz(static_cast<int64_t>(clRelu.dGetPosPixel()) == static_cast<int64_t>(cl.dGetPosPixel()));
    VerifieFuzz(clRelu.tabGetLignes() == cl.tabGetLignes());
    VerifieFuzz(clRelu.tabGetCellules() == cl.tabGetCellules());
    VerifieFuzz(sEcrit(clRelu) == sEcrit1);
    return 0;
}
