// Images of windows and controls loaded by name through the application
// object, from memory, or from the module's own image library.
#include "gui/fenetre/FenCommun.h"

#include "base/abi/IImagePNT.h"
#include "base/abi/IVM.h"
#include "base/errors/XError.h"
#include "gui/application/Exe.h"
#include "gui/composante/ErreursOBJ.h"
#include "gui/draw/InfoDessin.h"

namespace {

// The factor the application's loader takes for the screen's own.
constexpr int kFACTEUR_ECRAN = 100;

}  // namespace

void CFenCommun::ChargeImagePNT(const wchar_t* pszNom, IImagePNT** ppiImage, tagSIZE* pstTaille, int nOption,
                                int eFacteur) {
    if (!ppiImage) return;
    if (*ppiImage) {
        (*ppiImage)->Release();
        *ppiImage = nullptr;
    }
    const bool bNom = pszNom && *pszNom;
    if (bNom && gpclExe) {
        IVM* piVM = _vpiGetVMChargeImage();
        IImageLoader* piLoader = piVM ? piVM->piGetImageLoader() : nullptr;
        CXErrorModule clErreur;
        tagSIZE stTaille{0, 0};
        gpclExe->ChargeImagePNT(piLoader, pszNom, nullptr, ppiImage, &stTaille,
                                eFacteur == -1 ? kFACTEUR_ECRAN : eFacteur, nOption, &clErreur);
        if (*ppiImage && pstTaille) *pstTaille = stTaille;
    }
    if (!*ppiImage && bNom)
        LeveWarningExecChamp(vbInSetProValeurrImageParCode() ? PORTEE_WARNING_FENETRE : PORTEE_WARNING_OBJET,
                             OBJWRN_IMAGE_ABSENTE, pszNom);
}

bool CFenCommun::bImageExiste(const wchar_t* pszNom) {
    if (!pszNom || !*pszNom) return false;
    IImagePNT* piImage = nullptr;
    ChargeImagePNT(pszNom, &piImage, nullptr, 0, -1);
    if (!piImage) return false;
    piImage->Release();
    return true;
}

IImagePNT* CFenCommun::_piChargeImagePNTFromBuffer(const void* pData, int nTaille, IPeintre* piPeintre,
                                                    tagSIZE* pstTaille) {
    if (!pData || nTaille <= 0) return nullptr;
    IImagePNT* piImage =
        CInfoDessin::piCreeImagePNT(piPeintre ? piPeintre : CInfoDessin::s_piGetPeintreTemp(), nullptr, 0);
    if (!piImage) return nullptr;
    if (!piImage->bChargeDepuisBuffer(pData, nTaille, 0, 0)) {
        piImage->Release();
        return nullptr;
    }
    if (pstTaille) {
        if (IImage* piRaster = piImage->piGetIImage()) {
            int l = 0, h = 0;
            piRaster->GetTaille(&l, &h);
            *pstTaille = tagSIZE{l, h};
        } else {
            *pstTaille = tagSIZE{piImage->nGetLargeurImage(), piImage->nGetHauteurImage()};
        }
    }
    return piImage;
}

void CFenCommun::ChargeImageKvlObj(const wchar_t*, IImagePNT** ppiImage, tagSIZE*) {
    if (!ppiImage) return;
    if (*ppiImage) (*ppiImage)->Release();
    *ppiImage = nullptr;
}
