// Fuzzes the graphic-string interpreter on arbitrary wide text: the first
// byte chooses the label (multi-line, alignments) and the drawing flags, the
// rest is the text as 16-bit little-endian units. The text is measured and
// drawn on the painter module's recording back end, then stripped with and
// without flag 0x1000: the plain text never holds an ESC with the flag, and
// without it never begins with one nor holds two in a row. The label's font
// is its own again after the drawing.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/abi/IPeintre.h"
#include "fuzz/gui/FuzzPeintre.h"
#include "fuzz/FuzzTampon.h"
#include "base/runtime/DLLExecution.h"
#include "base/strings/Tstring.h"
#include "gui/draw/InfoDessin.h"
#include "gui/habillage/DessinInterpChaine.h"

namespace {

using kvfuzzpeintre::bPeintreDisponible;

void VerifieTexteBrut(const CTString& s, bool bSansSeparateur) {
    const wchar_t* p = s.pszGet();
    if (bSansSeparateur) {
        for (; *p; ++p) VerifieFuzz(*p != 27);
        return;
    }
    VerifieFuzz(*p != 27);
    for (; *p; ++p) VerifieFuzz(!(p[0] == 27 && p[1] == 27));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (nTaille < 1 || nTaille > 8192) return 0;
    const uint8_t nChoix = pbyDonnees[0];
    std::wstring sTexte;
    for (size_t i = 1; i + 1 < nTaille; i += 2)
        if (const wchar_t c = static_cast<wchar_t>(pbyDonnees[i] | (pbyDonnees[i + 1] << 8))) sTexte += c;

    CLibelle clLibelle;
    clLibelle.SetZone(tagRECT{2, 3, 120, 40});
    clLibelle.SetMultiligne((nChoix & 1) != 0);
    clLibelle.SetAlign(static_cast<EVAlign>((nChoix >> 1) % 3), static_cast<EHAlign>((nChoix >> 3) % 3));
    const unsigned nFlags = (nChoix >> 5) == 7 ? 0x1Fu : (nChoix >> 5);
    const tagLOGFONTW stAvant = clLibelle.clGetPolice().stGetLogFont();

    CDessinInterpChaine cl(&clLibelle, sTexte.c_str());
    if ((nChoix & 0x80) != 0) cl.SetModeRespecteZone(true, nullptr);
    for (unsigned nF : {CDessinInterpChaine::SUPPRIME_SANS_SEPARATEUR, 0u}) {
        CTString s;
        cl.SupprimePartieGraphique(sTexte.c_str(), &s, nullptr, nF);
        VerifieTexteBrut(s, nF != 0);
    }
    CCouleur a, b, c, d;
    cl.GetCoulFond2EtTexte2(&a, &b, &c, &d);
    if (!bPeintreDisponible()) return 0;

    int w = 0, h = 0;
    cl.GetDimentionDessin(nullptr, &w, &h);
    if (IPeintre* pi = CInfoDessin::piCreePeintreMemoire(CSize2D(64, 64), 0, 0, nullptr)) {
        CInfoDessin clInfo(pi);
        cl.DessinPeintre(clInfo, nullptr, nFlags);
        pi->Release();
    }
    const tagLOGFONTW& stApres = cl.clGetLibelle().clGetPolice().stGetLogFont();
    VerifieFuzz(stApres.lfHeight == stAvant.lfHeight && stApres.lfWeight == stAvant.lfWeight &&
                stApres.lfItalic == stAvant.lfItalic);
    // The scratch painter records every measure: renewed now and then so
    // that its journal stays small.
    static unsigned s_nEntrees = 0;
    if (++s_nEntrees % 256 == 0) CInfoDessin::s_DetruitPeintreTemp();
    return 0;
}
