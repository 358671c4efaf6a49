/*
 * Draws the symbol of a CodeBarres object into an image, reads a QR code from an image memo and
 * computes check characters. Drawing and check characters go through a CCodeBarre made for one
 * call: it is initialised, used, then released on whichever path ends the call, often by the
 * helpers EchecCodeBarre and Calcule. s_piCBVersImage wraps the surface drawn by
 * s_piCBVersImageSurface in a language Image object. The error pointer may be null, so it is
 * tested before each direct use, and the result alone then shows the failure.
 */
#include "barcodes/fonctions/FonctionsBARC.h"

#include "barcodes/contenu/MosaCodeBarres.h"
#include "barcodes/contenu/SousTypeContenu.h"
#include "barcodes/entree/InfoDessin.h"
#include "barcodes/entree/ModuleBARC.h"
#include "barcodes/objet/CodeBarre.h"
#include "barcodes/qr/QRCodeEngine.h"
#include "barcodes/qrlecture/QRCodeDecoder.h"
#include "barcodes/qrlecture/QRDecoderResult.h"
#include "barcodes/qrlecture/QRLuminanceSource.h"
#include "base/abi/IImageKL.h"
#include "base/abi/IImagePNT.h"
#include "base/abi/IObjetBase.h"
#include "base/abi/IPeintre.h"
#include "base/abi/IVM.h"
#include "base/errors/XError.h"
#include "base/gdi/ParamCodeBarre.h"
#include "base/runtime/MyModuleInfo.h"

namespace {
constexpr unsigned ERR_NON_DISPONIBLE = 32;
constexpr unsigned ERR_CONTENU = 33;
constexpr unsigned OPTION_TEXTE = 0x10000000;
constexpr const wchar_t* TYPE_IMAGE = L"+:061:0:PNT:Image";

// Ends a failed drawing and takes over the caller's reference: pcl must not be used afterwards.
// The message is read before the release because it comes from the object.
void EchecCodeBarre(CCodeBarre* pcl, CXError* pclErreur) {
    if (pclErreur) {
        pclErreur->SetErrorLevel(static_cast<eERRORLEVEL>(2));
        pclErreur->AddUserMessageNoFormat(pcl->pszGetLastErrorMessage());
    }
    pcl->Release();
}
constexpr unsigned ERR_CLE = 50;           // check characters cannot be computed
constexpr unsigned ERR_CLE_MATRICE = 51;   // two-dimensional types have none

// Consumes pcl on success and on failure. The digits or the message are copied out before the
// release, and an error yields an empty string.
std::wstring Calcule(CCodeBarre* pcl, int nResultat, CXError* pclErreur) {
    std::wstring s;
    if (nResultat != 0) {
        if (pclErreur) {
            pclErreur->SetUserError(&gstMyModuleInfo40, ERR_CLE);
            pclErreur->AddUserMessageNoFormat(pcl->pszGetLastErrorMessage());
        }
    } else {
        s = pcl->pszGetCheckDigits();
    }
    pcl->Release();
    return s;
}

bool bMatrice(int nType) { return nType == CB_DATAMATRIX || nType == CB_PDF417 || nType == CB_QRCODE; }

void RefuseMatrice(CXError* pclErreur) {
    if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo40, ERR_CLE_MATRICE);
}
}  // namespace

IImagePNT* CFonctionsBARC::s_piCBVersImageSurface(CMosaCodeBarres* pclObjet, int nLargeur, int nHauteur,
                                                  unsigned nFond, unsigned nBarres, IVM* piVM, CXError* pclErreur) {
    if (!pclObjet) {
        if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo40, ERR_CONTENU);
        return nullptr;
    }
    CParamCodeBarre p;
    if (!pclObjet->bInitParamCodeBarreFromMosa(&p, pclErreur, piVM)) return nullptr;
    // The options are read back from p, so this must follow the filling above. The flag is added
    // to the object's own options: 0x3 becomes 0x10000003.
    p.vSetOption(p.vdwGetOption() | OPTION_TEXTE);
    p.vSetCouleurBarre(nBarres);
    p.vSetCouleurFond(nFond);
    p.vSetRect(tagRECT{0, 0, nLargeur, nHauteur});
    auto* pcl = new CCodeBarre(0);
    // Set before nInitComplet, together with a rectangle that may be {0, 0, -1, -1} when both
    // sizes are automatic.
    pcl->m_bCalculRectAuto = 1;
    if (pcl->nInitComplet(&p) != 0) {
        EchecCodeBarre(pcl, pclErreur);
        return nullptr;
    }
    tagRECT rc = {0, 0, 0, 0};
    IMainPnt* piMain = CInfoDessin::__s_piGetMainPnt(nullptr);
    IPeintre* piPeintre = nullptr;
    // The painter takes the size of the rectangle the bar-code object reports, not the requested
    // one: left 10 and right 130 give a width of 130 - 10 = 120. An empty rectangle creates no
    // painter, and the result is null.
    if (pcl->nGetRectDessinCodeBarre(rc) == 0 && piMain && rc.right - rc.left > 0 && rc.bottom - rc.top > 0)
        piPeintre = piMain->piCreePeintreHorsEcran(rc.right - rc.left, rc.bottom - rc.top, 4, 0);
    if (!piPeintre) {
        pcl->Release();
        return nullptr;
    }
    if (pcl->nPaintPeintre(piPeintre, 0) != 0) {
        piPeintre->Release();
        EchecCodeBarre(pcl, pclErreur);
        return nullptr;
    }
    // The image is fetched while the painter still exists; it is the one thing that outlives this
    // call.
    IImagePNT* piImage = piPeintre->piGetImageSurface();
    piPeintre->Release();
    pcl->Release();
    return piImage;
}

IObjetBase* CFonctionsBARC::s_piCBVersImage(CMosaCodeBarres* pclObjet, int nLargeur, int nHauteur, unsigned nFond,
                                            unsigned nBarres, IVM* piVM, CXError* pclErreur) {
    IImagePNT* piSurface = s_piCBVersImageSurface(pclObjet, nLargeur, nHauteur, nFond, nBarres, piVM, pclErreur);
    if (!piSurface) return nullptr;
    // Tested after the drawing, so errors in the content are still reported without a virtual
    // machine.
    if (!piVM) {
        piSurface->Release();
        return nullptr;
    }
    IObjetBase* piObjet = CSousTypeContenu::s_piCreeObjetParReference(piVM, TYPE_IMAGE, pclErreur);
    IImageKL* piImage = piObjet ? piObjet->vpiGetIImageKL() : nullptr;
    if (piImage) {
        piImage->vSetImage(piSurface);
        piImage->vNotifieModif();
        piImage->Release();
    } else if (piObjet) {
        // An object without the image interface is dropped, so the caller gets null rather than an
        // Image with no picture.
        piObjet->vRelease();
        piObjet = nullptr;
    }
    // Gives back this function's own reference, whether or not the Image object was made.
    piSurface->Release();
    return piObjet;
}

CMosaCodeBarres* CFonctionsBARC::s_pclCBDecode(CKLMemoImage* pclImage, IVM* piVM, CXError* pclErreur) {
    CMosaCodeBarres* pclObjet = CMosaCodeBarres::s_pclCreeObjet(nullptr, pclErreur);
    auto* pclSource = new CQRKLMemoImageLuminanceSource(pclImage);
    pclSource->AddRef();
    // A null image stops the test before vbLoad and is reported like a picture that fails to load.
    if (!pclImage || !pclSource->vbLoad(piVM, pclErreur)) {
        if (pclErreur) pclErreur->SetErrorLevel(static_cast<eERRORLEVEL>(2));
    } else {
        // A hybrid binariser first, then the global histogram.
        CQRDecoderResult r;
        const EQRCodeEngineError e = CQRCodeReader::s_eDecodeSource(&r, pclSource);
        if (e != QRERR_OK) {
            if (pclErreur)
                pclErreur->SetUserError(&gstMyModuleInfo40,
                                        static_cast<unsigned>(CQRCodeEngine::s_nQRErrToCBError(e)));
        } else {
            // Reached only after a successful decode; otherwise the object goes back as it was
            // created.
            pclObjet->bInitMosaFromQRCode(&r, piVM, CB_QRCODE);
        }
    }
    pclSource->dwRelease();
    return pclObjet;
}

CMosaCodeBarres* CFonctionsBARC::s_pclCBCapture(const wchar_t* pszFonction, CXError* pclErreur) {
    if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo40, ERR_NON_DISPONIBLE, pszFonction ? pszFonction : L"");
    return CMosaCodeBarres::s_pclCreeObjet(nullptr, pclErreur);
}

std::wstring CFonctionsBARC::s_sCBCalculeCaractereDeVerification(CMosaCodeBarres* pclObjet, IVM* piVM,
                                                                 CXError* pclErreur) {
    // A null object gives an empty string and no error, unlike s_piCBVersImageSurface, which sets
    // error 33.
    if (!pclObjet) return std::wstring();
    CParamCodeBarre p;
    if (!pclObjet->bInitParamCodeBarreFromMosa(&p, pclErreur, piVM)) return std::wstring();
    // Refused before the bar-code object is created, so there is nothing to release.
    if (bMatrice(p.veGetTypeCodeBarre())) {
        RefuseMatrice(pclErreur);
        return std::wstring();
    }
    auto* pcl = new CCodeBarre(1);
    // The initialisation is an argument, so it has finished before Calcule starts and releases
    // pcl.
    return Calcule(pcl, pcl->nInitComplet(&p), pclErreur);
}

std::wstring CFonctionsBARC::s_sCBCalculeCaractereDeVerification(int nType, const wchar_t* pszTexte, int nOptions,
                                                                 CXError* pclErreur) {
    if (bMatrice(nType)) {
        RefuseMatrice(pclErreur);
        return std::wstring();
    }
    auto* pcl = new CCodeBarre(1);
    // Nothing is painted here, so the rectangle stays empty.
    const tagRECT rc = {0, 0, 0, 0};
    return Calcule(pcl,
                   pcl->nInit(static_cast<eTYPECODEBARRE>(nType), pszTexte ? pszTexte : L"", rc,
                              static_cast<unsigned>(nOptions), 0, 0),
                   pclErreur);
}
