// Fuzzes the bar-code object of the module (ICodeBarre, as the GUI's control
// and the flat exports drive it): a type, options, a destination rectangle,
// requested rows and columns and the settings of one symbol, then its text;
// the object makes the symbology of the type, encodes, lays out and draws on
// a recording painter when the painter module can be reached, and the text
// is set again as a value through the parameter conversion (the encoding
// sub-type). Input: the type (one byte, 1 to 25), the options (32 bits,
// little-endian), the rectangle's width and height (one byte each, 0: no
// rectangle), rows and columns (one byte each), the correction level (one
// signed byte), the ratio in tenths (one byte), then the text as UTF-16LE.
// Every operation answers a result within the module's codes, and a symbol
// made has a minimal rectangle of no negative size.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "barcodes/objet/CodeBarre.h"
#include "base/abi/IPeintre.h"
#include "base/gdi/ParamCodeBarre.h"
#include "base/values/Any.h"
#include "fuzz/FuzzTexte.h"
#include "fuzz/barcodes/FuzzPeintreBarc.h"
#include "fuzz/barcodes/FuzzSymbologie.h"

using fuzzbarc::bResultat;
using fuzzbarc::Verifie;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pby, size_t n) {
    if (n < 11) return 0;
    const auto eType = static_cast<eTYPECODEBARRE>(1 + pby[0] % 25);
    const unsigned int dwOptions = pby[1] | (pby[2] << 8) | (pby[3] << 16) | (static_cast<unsigned int>(pby[4]) << 24);
    const tagRECT rc = pby[5] && pby[6] ? tagRECT{2, 3, 2 + 4 * pby[5], 3 + 4 * pby[6]} : tagRECT{0, 0, 0, 0};
    const int nLignes = pby[7], nColonnes = pby[8];
    std::wstring sTexte = sFuzzLarge(pby + 11, n - 11);
    if (sTexte.size() > 1200) sTexte.resize(1200);
    auto* pcl = new CCodeBarre(0);
    Verifie(bResultat(pcl->nSetErrorCorrectionLevel(static_cast<int8_t>(pby[9]))));
    if (pby[10]) Verifie(bResultat(pcl->nSetRatio(pby[10] / 10.0)));
    const int r = pcl->nInit(eType, sTexte.c_str(), rc, dwOptions, nLignes, nColonnes);
    Verifie(bResultat(r));
    if (r == 0) {
        int w = -1, h = -1;
        if (pcl->nGetRectangleMin(w, h) == 0) Verifie(w >= 0 && h >= 0);
        int nL = -1, nC = -1;
        pcl->GetMatrixDimensions(&nL, &nC);
        tagRECT rcDessin{};
        Verifie(bResultat(pcl->nGetRectDessinCodeBarre(rcDessin)));
        if (IMainPnt* pi = fuzzbarc::piMainPeintre()) {
            if (IPeintre* piP = pi->piCreePeintreHorsEcran(32, 32, 4, 0)) {
                Verifie(bResultat(pcl->nPaintPeintre(piP, (dwOptions & 2) ? 1.5f : 1.0f)));
                piP->Release();
            }
        }
    }
    // The same text as a value through the parameter conversion.
    CParamCodeBarre clParam;
    clParam.vSetTypeCodeBarre(eType);
    CAny a;
    a.SetPSTRX(sTexte.c_str());
    Verifie(pcl->vnConvertParamFromAny(&clParam, a, nullptr) >= 0);
    pcl->Release();
    return 0;
}
