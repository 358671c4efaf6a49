// Fuzzes pictures shown by the image control, on arbitrary bytes: the first
// byte chooses the control's size (bits 0-1: 10, 24, 40 or 64 px a side),
// its display mode (bits 2-5: 1 to 16, modes past 10 drawn as the painter's
// default) and whether it zooms with automatic scroll bars (bit 6); the
// rest is a picture the painter stand-in decodes (recording back end). The
// control shows it, takes the best icon frame for its size, goes through
// its pages, zooms and pans, switches its animation on and off and draws
// it. The displayed portion always lies within the picture, the page read
// back stays within 1 .. page count, the zoom stays finite and above 0,
// and the control leaves no animation running.
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "base/abi/IImagePNT.h"
#include "base/abi/IPeintre.h"
#include "fuzz/FuzzTampon.h"
#include "fuzz/gui/FuzzImage.h"
#include "base/gdi/Rectangle2D.h"
#include "base/testing/AnyEssai.h"
#include "base/values/Any.h"
#include "gui/draw/InfoDessin.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {

using kvfuzzimage::bPeintreDisponible;
using kvfuzzimage::CImageFuzz;

void VerifiePortion(CChampImage& cl) {
    tagRECT rc{};
    cl.GetPortionAffiche(&rc);
    const tagSIZE st = cl.stGetTailleImageAPI();
    VerifieFuzz(rc.left >= 0 && rc.top >= 0 && rc.left <= rc.right && rc.top <= rc.bottom);
    VerifieFuzz(rc.right <= st.cx && rc.bottom <= st.cy);
    VerifieFuzz(std::isfinite(cl.dGetZoom()) && cl.dGetZoom() > 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (nTaille < 1 || nTaille > (1 << 16) || !bPeintreDisponible()) return 0;
    const uint8_t nChoix = pbyDonnees[0];
    static const int anCotes[] = {10, 24, 40, 64};
    IImagePNT* piImage = CInfoDessin::piCreeImagePNT(nullptr, nullptr, 0);
    if (!piImage) return 0;
    const bool bCharge = piImage->bChargeDepuisBuffer(pbyDonnees + 1, static_cast<int>(nTaille - 1), 2, 0);

    auto* pcl = new CImageFuzz();
    if (pcl->hResInit() >= 0) {
        pcl->Taille(anCotes[nChoix & 3]);
        pcl->SetModeAffichage(1u + ((nChoix >> 2) & 15u));
        pcl->SetImageFromInterfacePnt(bCharge ? piImage : nullptr);
        pcl->_ChoisitMeilleurFrame();
        VerifiePortion(*pcl);
        CAny a;
        pcl->xGet_PropNbPage(&a);
        const int nPages = nGetINTFromCAny(a);
        VerifieFuzz(nPages >= 0);
        for (int n : {0, 1, 2, nPages, nPages + 1}) {
            pcl->xSet_PropNumPage(AnyI4(n));
            pcl->xGet_PropNumPage(&a);
            const int nPage = nGetINTFromCAny(a);
            VerifieFuzz(bCharge ? nPage >= (nPages > 0 ? 1 : 0) && nPage <= nPages : nPage == 0);
            VerifiePortion(*pcl);
        }
        if (nChoix & 0x40) {
            pcl->SetGestionAutomatiqueAscenseur(true);
            for (double d : {-1.0, -2.0, -3.0, 250.0}) {
                CAny z;
                z.__SetType(ANYTYPE_KLR8);
                z.SetValue(&d);
                pcl->xSet_PropZoom(z, nullptr);
                VerifiePortion(*pcl);
            }
            pcl->SetPortionAffiche(tagRECT{3, 2, 1 << 20, 1 << 20});
            VerifiePortion(*pcl);
        }
        pcl->xSet_PropAnimation(AnyBool(true));
        if (IPeintre* pi = CInfoDessin::piCreePeintreMemoire(CSize2D(64, 64), 0, 0, nullptr)) {
            CInfoDessin clInfo(pi);
            pcl->DrawRect(clInfo, tagRECT{0, 0, 64, 64});
            pi->Release();
        }
        pcl->xSet_PropAnimation(AnyBool(false));
        VerifieFuzz(!pcl->bAnimationImageEnCours() && pcl->nGetTimerAnimation() == 0);
        pcl->SetImageFromInterfacePnt(nullptr);
    }
    static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(pcl))->nRelease();
    piImage->Release();
    CInfoDessin::s_DetruitPeintreTemp();
    return 0;
}
