// The application object's image loading for drawing, through the painter's
// images (IImagePNT), and the text description of a bitmap.
#include <cwchar>
#include <cwctype>

#include "base/abi/IImageKL.h"
#include "base/abi/IImagePNT.h"
#include "base/abi/INQContext.h"
#include "base/abi/IVM.h"
#include "base/abi/VMServices.h"
#include "base/errors/XError.h"
#include "base/platform/WinGDI.h"
#include "base/resources/accesdllres.h"
#include "base/runtime/DLLExecution.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/strings/KLBIN.h"
#include "base/values/KLMemoImage.h"
#include "gui/application/Exe.h"
#include "gui/composante/ModuleOBJ.h"

namespace {

// The message that describes a bitmap that cannot be read.
constexpr unsigned MSG_BITMAP_ILLISIBLE = 1093;
// Loading modes of the painter's images: the format read from the content.
constexpr int MODE_FICHIER_CONTENU = 2;
constexpr int FORMAT_BUFFER_CONTENU = 2;
// Flags of an image made for an icon file.
constexpr int FLAGS_IMAGE_ICONE = 1;

// Whether the name ends with the ".ico" extension (any case).
bool bEstNomIcone(const wchar_t* pszNom) {
    const size_t n = std::wcslen(pszNom);
    if (n < 4) return false;
    const wchar_t* p = pszNom + n - 4;
    return p[0] == L'.' && std::towlower(p[1]) == L'i' && std::towlower(p[2]) == L'c' && std::towlower(p[3]) == L'o';
}

void LibereImage(IImagePNT** ppiImage) {
    if (ppiImage && *ppiImage) {
        (*ppiImage)->Release();
        *ppiImage = nullptr;
    }
}

// The size of a loaded image: its system image's when it has one.
void TailleImage(IImagePNT* piImage, tagSIZE* pstTaille) {
    if (!pstTaille) return;
    int nLargeur = piImage->nGetLargeurImage();
    int nHauteur = piImage->nGetHauteurImage();
    if (IImage* piSysteme = piImage->piGetIImage()) piSysteme->GetTaille(&nLargeur, &nHauteur);
    pstTaille->cx = nLargeur;
    pstTaille->cy = nHauteur;
}

bool bChargeOctets(IImagePNT* piImage, const CKLBIN& clOctets) {
    return clOctets.nGetSize() > 0 &&
           piImage->bChargeDepuisBuffer(clOctets.pGetData(), clOctets.nGetSize(), FORMAT_BUFFER_CONTENU, 0);
}

}  // namespace

IImagePNT* CExe::_piCreeImagePNT(CXError* pclErreur) {
    ILibShop* piShop = m_piLibShop ? m_piLibShop : CInformationDLL::ms_piLibShop;
    if (!piShop) return nullptr;
    auto* piMain = static_cast<IMainPnt*>(piShop->pQueryProxy(PROXY_MAINPNT, MODULE_PEINTRE, NOM_MAINPNT, pclErreur));
    if (!piMain) return nullptr;
    IImagePNT* pi = piMain->piCreeImageVide();
    piMain->ReleaseMainPnt();
    return pi;
}

void CExe::ChargeImagePNT(IImageLoader* piLoader, const wchar_t* pszNom, IPeintre*, IImagePNT** ppiImage,
                          tagSIZE* pstTaille, int /*nFacteurDPI*/, int nFlags, CXError* pclErreur) {
    if (!ppiImage) return;
    LibereImage(ppiImage);
    if (!pszNom || !*pszNom) return;
    if (nFlags == 0 && bEstNomIcone(pszNom)) nFlags = FLAGS_IMAGE_ICONE;
    // The painter's images take no creation flags: an icon's first image is
    // the one its loading keeps.
    IImagePNT* pi = _piCreeImagePNT(pclErreur);
    if (!pi) return;
    bool bCharge = false;
    if (!piLoader) {
        bCharge = pi->bChargeFichier(pszNom, MODE_FICHIER_CONTENU, pclErreur);
    } else {
        // While an image control sets its value, a failed load is no error
        // of the caller's.
        CXErrorModule clErreurLocale;
        CXError* pclErreurChargement = m_bImageChargeValeur ? &clErreurLocale : pclErreur;
        CKLBIN clOctets;
        bCharge = piLoader->bChargeFichier(pszNom, &clOctets, pclErreurChargement) && bChargeOctets(pi, clOctets);
    }
    if (!bCharge) {
        pi->Release();
        return;
    }
    TailleImage(pi, pstTaille);
    *ppiImage = pi;
}

void CExe::ChargeImageMemoPNT(CKLMemoImage* pclMemo, const tagSIZE*, IPeintre*, IImagePNT** ppiImage,
                              tagSIZE* pstTaille, int, int* pnSortie) {
    if (pnSortie) *pnSortie = 0;
    if (!ppiImage) return;
    LibereImage(ppiImage);
    if (!pclMemo) return;
    const bool bDonnees = pclMemo->clGetBinData().nGetSize() > 0 || (pclMemo->pszGetNomImage() && *pclMemo->pszGetNomImage()) ||
                          pclMemo->piGetKLImage() || pclMemo->piGetSourceBinaire() || pclMemo->piGetImagePnt();
    if (!bDonnees) {
        // A memo item of a data file: its bytes are read through the
        // memo's engine context, in the file's current record.
        auto* piContexte = static_cast<INQContextExtended*>(pclMemo->pGetContexteNQ());
        const wchar_t* pszFichier = pclMemo->pszGetNomTable();
        const wchar_t* pszRubrique = pclMemo->pszGetNomRubrique();
        const uint8_t* pbyContenu = nullptr;
        uint32_t nTaille = 0;
        if (!piContexte || !pszFichier || !*pszFichier || !pszRubrique || !*pszRubrique ||
            !piContexte->vbLitMemo(pszFichier, pszRubrique, &pbyContenu, &nTaille) || !pbyContenu || nTaille == 0 ||
            nTaille > static_cast<uint32_t>(INT32_MAX))
            return;
        ChargeImagePntFromBuffer(pbyContenu, static_cast<int>(nTaille), nullptr, nullptr, 0, ppiImage);
        if (*ppiImage) TailleImage(*ppiImage, pstTaille);
        return;
    }
    IImagePNT* pi = _piCreeImagePNT(nullptr);
    if (!pi) return;
    IImageLoader* piLoader = m_piVM ? m_piVM->piGetImageLoader() : nullptr;
    if (!pi->bChargePourMemoImage(pclMemo, piLoader, nullptr)) {
        pi->Release();
        return;
    }
    TailleImage(pi, pstTaille);
    *ppiImage = pi;
}

void CExe::ChargeImagePntFromRessourceOBJ(int nRessource, const wchar_t* pszNom, IPeintre*, CXError* pclErreur,
                                          int /*nFlags*/, IImagePNT** ppiImage) {
    if (!ppiImage) return;
    *ppiImage = nullptr;
    IImagePNT* pi = _piCreeImagePNT(pclErreur);
    if (!pi) return;
    if (!pi->bChargeDepuisRessource(const_cast<_stMyModuleInfo*>(KLL_pstGetMyModuleInfo()), ghGetModuleOBJ(),
                                    nRessource, pszNom, nullptr)) {
        pi->Release();
        return;
    }
    *ppiImage = pi;
}

void CExe::ChargeImagePntFromBuffer(const void* pData, int nTaille, IPeintre*, CXError* pclErreur, int /*nFlags*/,
                                    IImagePNT** ppiImage) {
    if (!ppiImage) return;
    *ppiImage = nullptr;
    if (!pData || nTaille <= 0) return;
    IImagePNT* pi = _piCreeImagePNT(pclErreur);
    if (!pi) return;
    // A copy of the bytes, so that the painter never reads the caller's
    // buffer after the call.
    const CKLBIN clOctets(static_cast<const unsigned char*>(pData), nTaille);
    if (!bChargeOctets(pi, clOctets)) {
        pi->Release();
        return;
    }
    *ppiImage = pi;
}

bool CExe::bGetInfoBitmap(CKLMemoImage* pclMemo, IVM* piVM, CTString& sTexte) {
    sTexte = L"";
    DLLRES_bLoadString(KLL_pstGetMyModuleInfo(), MSG_BITMAP_ILLISIBLE, &sTexte, eGetLangueCourante());
    if (!pclMemo) return false;
    IImagePNT* pi = _piCreeImagePNT(nullptr);
    if (!pi) return false;
    bool bCharge = false;
    if (pclMemo->clGetBinData().nGetSize() > 0) {
        bCharge = bChargeOctets(pi, pclMemo->clGetBinData());
    } else if (const wchar_t* pszFichier = pclMemo->pszGetNomImage(); pszFichier && *pszFichier) {
        CXErrorModule clErreur;
        IImageLoader* piLoader = piVM ? piVM->piGetImageLoader() : nullptr;
        if (piLoader) {
            CKLBIN clOctets;
            bCharge = piLoader->bChargeFichier(pszFichier, &clOctets, &clErreur) && bChargeOctets(pi, clOctets);
        } else {
            bCharge = pi->bChargeFichier(pszFichier, MODE_FICHIER_CONTENU, &clErreur);
        }
    }
    if (bCharge) {
        const wchar_t* pszFormat = pi->pszGetFormat();
        // The painter's images give no bit depth of their format: 0.
        wchar_t sz[64];
        std::swprintf(sz, 64, L"\t%d\t%d\t%d", pi->nGetLargeurImage(), pi->nGetHauteurImage(), 0);
        sTexte = CTString(pszFormat ? pszFormat : L"") + sz;
    }
    pi->Release();
    return bCharge;
}
