// Images of windows and controls loaded by name through the application
// object, from an image memo, from memory, or from the module's own image
// library; the conversions of image sizes between the image's pixels and
// the product's units.
#include "gui/fenetre/FenCommun.h"

#include "base/abi/IImagePNT.h"
#include "base/abi/IPeintre.h"
#include "base/abi/IVM.h"
#include "base/errors/XError.h"
#include "base/gdi/FacteurDPI.h"
#include "gui/application/Exe.h"
#include "gui/composante/ErreursOBJ.h"
#include "gui/draw/InfoDessin.h"
#include "gui/objet/EnvironnementObjet.h"
#include "gui/objet/ObjetAPCodeOBJ.h"

namespace {

// The common part of the object's main window, or null (no main window, or
// windows not reachable yet).
CFenCommun* pclFenCommunPrincipaleImages(CFenCommun* pclObjet) {
    CFenPrincipale* pclFen = pclObjet->pclGetFenPrincipale();
    if (!pclFen) return nullptr;
    CObjetAPCodeOBJ* pcl = CObjetAPCodeOBJ::s_Environnement().pclGetObjetFenetre(pclFen);
    return pcl ? pcl->pclGetFenCommunBase() : nullptr;
}

// The image's DPI scale turned into the divisor of a conversion: 96 scaled
// by the factor (or by its inverse), 96 without an image or with a scale
// that gives no usable divisor.
int nDiviseurTailleImage(IImagePNT* piImage, bool bVersKV) {
    if (!piImage) return 96;
    const double dFacteur = piImage->dGetEchellePixel();
    // Written as a negated comparison so that a NaN scale, for which every comparison is false,
    // also falls back to 96 along with zero and negative scales.
    if (!(dFacteur > 0)) return 96;
    // With a scale of 2 the divisor is 192 towards the product's units and 48 towards the image,
    // so 200 pixels give 200 * 96 / 192 = 100 units, and 100 units give 100 * 96 / 48 = 200
    // pixels.
    const double d = bVersKV ? dFacteur * 96 : 96 / dFacteur;
    // The range test comes before the cast: below 1 the divisor would truncate to zero, and above
    // the int maximum the cast would be undefined. The fraction is dropped, so the two directions
    // are not exact inverses: at 1.25, 200 pixels become 160 units (divisor 120), but 160 units
    // become 202 pixels (76.8 cut to 76).
    return d >= 1 && d <= 2147483647.0 ? static_cast<int>(d) : 96;
}

int nConvertitTailleImage(IImagePNT* piImage, int nValeur, bool bVersKV) {
    // The product is computed in 64 bits because nValeur * 96 exceeds an int from 22,369,622
    // upwards. Multiplying before dividing keeps the precision; the division truncates towards
    // zero.
    return static_cast<int>(static_cast<int64_t>(nValeur) * 96 / nDiviseurTailleImage(piImage, bVersKV));
}

// Each edge is converted and truncated separately, so the resulting width may differ from the
// converted width: at scale 2, edges 1 and 4 become 0 and 2, while a width of 3 converts to 1.
void ConvertitRectImage(IImagePNT* piImage, tagRECT* prc, bool bVersKV) {
    if (!prc) return;
    prc->left = nConvertitTailleImage(piImage, prc->left, bVersKV);
    prc->top = nConvertitTailleImage(piImage, prc->top, bVersKV);
    prc->right = nConvertitTailleImage(piImage, prc->right, bVersKV);
    prc->bottom = nConvertitTailleImage(piImage, prc->bottom, bVersKV);
}

// The slot must hold null or a reference that the caller owns. Resetting it to null prevents a
// second release and lets the loaders use it as their failure result.
void LibereImageChargee(IImagePNT** ppiImage) {
    if (*ppiImage) {
        (*ppiImage)->Release();
        *ppiImage = nullptr;
    }
}

}  // namespace

IVM* CFenCommun::_vpiGetVMChargeImage() {
    if (IVM* piVM = piGetVM()) return piVM;
    CFenCommun* pclFen = pclFenCommunPrincipaleImages(this);
    // The test against this ends the recursion when the main window itself has no VM.
    return pclFen && pclFen != this ? pclFen->_vpiGetVMChargeImage() : nullptr;
}

// The result travels as void* and ChargeImagePNT casts it straight back to IImageLoader*, so an
// implementation must return a pointer of exactly that type.
void* CFenCommun::vpiGetImageLoader() {
    IVM* piVM = _vpiGetVMChargeImage();
    return piVM ? piVM->piGetImageLoader() : nullptr;
}

int CFenCommun::eGetFacteurImageDpi() {
    IPeintre* piPeintre = CInfoDessin::s_piGetPeintreTemp();
    ISurfacePNT* piSurface = piPeintre ? piPeintre->piGetSurface() : nullptr;
    if (!piSurface) return DPI_IMAGE_AUCUN;
    const double dEchelle = piSurface->dGetEchelleDessin();
    // The surface reference is given back once the scale has been read; the painter is not
    // released here.
    piSurface->Release();
    return DPI_eGetDPIFromFacteur(dEchelle);
}

void CFenCommun::ChargeImagePNT(const wchar_t* pszNom, IPeintre* piPeintre, IImagePNT** ppiImage,
                                tagSIZE* pstTaille, int nOption, int eFacteur) {
    if (!ppiImage) return;
    auto* piLoader = static_cast<IImageLoader*>(vpiGetImageLoader());
    // The old image is released before the early exits, so on return the slot never still holds
    // the previous image.
    LibereImageChargee(ppiImage);
    // The main window (or this window) shows no image in this mode.
    if (vbModeAucuneImagePourRAD()) return;
    if (CFenCommun* pclFen = pclFenCommunPrincipaleImages(this); pclFen && pclFen != this &&
                                                                   pclFen->vbModeAucuneImagePourRAD())
        return;
    const bool bNom = pszNom && *pszNom;
    if (bNom && gpclExe) {
        // -1 asks for the factor of the current drawing scale; any other value is passed on
        // unchanged.
        if (eFacteur == -1) eFacteur = eGetFacteurImageDpi();
        CXErrorModule clErreur;
        tagSIZE stTaille{0, 0};
        gpclExe->ChargeImagePNT(piLoader, pszNom, piPeintre, ppiImage, &stTaille, eFacteur, nOption, &clErreur);
        // The size is written only on success; after a failure the caller's value is untouched.
        if (*ppiImage && pstTaille) *pstTaille = stTaille;
    }
    // An empty name is a normal "no image" request and stays silent. A name that gives no image
    // raises the warning, even when there is no application object.
    if (!*ppiImage && bNom)
        LeveWarningExecChamp(vbInSetProValeurrImageParCode() ? PORTEE_WARNING_FENETRE : PORTEE_WARNING_OBJET,
                             OBJWRN_IMAGE_ABSENTE, pszNom);
}

void CFenCommun::ChargeImagePNT(const wchar_t* pszNom, IImagePNT** ppiImage, tagSIZE* pstTaille, int nOption,
                                int eFacteur) {
    ChargeImagePNT(pszNom, nullptr, ppiImage, pstTaille, nOption, eFacteur);
}

IImagePNT* CFenCommun::piChargeImagePNT(const wchar_t* pszNom, IPeintre* piPeintre, tagSIZE* pstTaille, int nOption,
                                        int eFacteur) {
    // The slot starts null because the loader releases whatever it finds there. The caller owns
    // the returned reference.
    IImagePNT* piImage = nullptr;
    ChargeImagePNT(pszNom, piPeintre, &piImage, pstTaille, nOption, eFacteur);
    return piImage;
}

// Unlike ChargeImagePNT, this sets the size to 0 x 0 on failure. On success it is converted to the
// product's units: a 200 x 100 image at scale 2 reports 100 x 50.
void CFenCommun::ChargeImagePNT_SizeAPI(const wchar_t* pszNom, IImagePNT** ppiImage, tagSIZE* pstTaille,
                                        int nOption) {
    if (!ppiImage) return;
    tagSIZE st{0, 0};
    ChargeImagePNT(pszNom, nullptr, ppiImage, &st, nOption, -1);
    if (!pstTaille) return;
    if (!*ppiImage) {
        *pstTaille = tagSIZE{0, 0};
        return;
    }
    *pstTaille = tagSIZE{s_nConvertTailleImageVersKV(*ppiImage, st.cx), s_nConvertTailleImageVersKV(*ppiImage, st.cy)};
}

void CFenCommun::ChargeImageMemoPNT(CKLMemoImage* pclMemo, IPeintre* piPeintre, IImagePNT** ppiImage,
                                    tagSIZE* pstTaille, int nStyle, int* pnResultat, const tagSIZE* pstBoite) {
    // Cleared first so that the early exits report 0.
    if (pnResultat) *pnResultat = 0;
    if (!ppiImage) return;
    if (!gpclExe) {
        LibereImageChargee(ppiImage);
        return;
    }
    tagSIZE stBoite{0, 0};
    if (pstBoite) {
        stBoite = *pstBoite;
    } else {
        // Without a box from the caller, the client area serves as the box.
        const tagRECT rc = clGetRectClient();
        stBoite = tagSIZE{rc.right - rc.left, rc.bottom - rc.top};
    }
    gpclExe->ChargeImageMemoPNT(pclMemo, &stBoite, piPeintre, ppiImage, pstTaille, nStyle, pnResultat);
}

int CFenCommun::s_nConvertTailleImageVersKV(IImagePNT* piImage, int nValeur) {
    return nConvertitTailleImage(piImage, nValeur, true);
}

int CFenCommun::s_nConvertTailleKVVersImage(IImagePNT* piImage, int nValeur) {
    return nConvertitTailleImage(piImage, nValeur, false);
}

void CFenCommun::s_ConvertTailleImageVersKV(IImagePNT* piImage, tagRECT* prc) {
    ConvertitRectImage(piImage, prc, true);
}

void CFenCommun::s_ConvertTailleKVVersImage(IImagePNT* piImage, tagRECT* prc) {
    ConvertitRectImage(piImage, prc, false);
}

// The test is a real load whose image is released at once, so it follows ChargeImagePNT's rules: a
// missing image raises the warning, and the mode without images gives false.
bool CFenCommun::bImageExiste(const wchar_t* pszNom) {
    if (!pszNom || !*pszNom) return false;
    IImagePNT* piImage = nullptr;
    ChargeImagePNT(pszNom, nullptr, &piImage, nullptr, 0, -1);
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
        // The object exists before its data is read, so a failed read must release it.
        piImage->Release();
        return nullptr;
    }
    if (pstTaille) {
        // The raster's size is preferred; an image without a raster gives its own width and
        // height.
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

void CFenCommun::ChargeImageKvlObj(const wchar_t* pszNom, IImagePNT** ppiImage, tagSIZE* pstTaille) {
    if (!ppiImage) return;
    LibereImageChargee(ppiImage);
    if (!gpclExe || !pszNom || !*pszNom) return;
    // The library is requested before the load that looks up the name. The VM comes from the
    // application, not from the window, and a failure shows only as a null image, with no warning
    // raised here.
    gpclExe->bChargeKVLOBJ();
    IVM* piVM = gpclExe->piGetVM();
    IImageLoader* piLoader = piVM ? piVM->piGetImageLoader() : nullptr;
    CXErrorModule clErreur;
    tagSIZE st{0, 0};
    gpclExe->ChargeImagePNT(piLoader, pszNom, nullptr, ppiImage, &st, eGetFacteurImageDpi(), 0, &clErreur);
    if (*ppiImage && pstTaille) *pstTaille = st;
}
