// The image control's value: what the language may assign (an image name,
// a URL, a drawing token, bytes, a binary memo value, a memo of a data file,
// a painter picture, a language image), how each one becomes a picture, the
// load flag chosen from the name or from the first bytes, the value read back
// as a binary memo value, and the conversions the table control uses to turn
// a value into a ready picture without a control on screen.
//
// The background loader's entry points (a second loading thread) are not
// built: nothing in this module would call them, so a URL is only ever
// downloaded on the calling thread.
#include <cstring>
#include <string>
#include <wchar.h>
#include <wctype.h>

#include "base/abi/IImageKL.h"
#include "base/abi/IImagePNT.h"
#include "base/abi/INiveauPile.h"
#include "base/abi/IVM.h"
#include "base/errors/XError.h"
#include "base/gdi/DescPolice.h"
#include "base/strings/KLBIN.h"
#include "base/text/STOCAW.h"
#include "base/values/Any.h"
#include "base/values/KLMemoImage.h"
#include "gui/controles/ChampImage.h"
#include "gui/controles/DessinChampImage.h"
#include "gui/draw/InfoDessin.h"
#include "gui/style/Style.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {

bool bSessionTSE() { return CDescPolice::bSessionTSE(); }

constexpr wchar_t kECHAP = 27;
// Module and functions of the virtual machine's HTTP client: download a URL
// into a buffer value, then finish.
constexpr int kMODULE_HTTP = 10, kFCT_TELECHARGE = 61, kFCT_FIN_TELECHARGEMENT = 62;
// Text data sizes (terminator included) past which a text is picture bytes.
constexpr size_t kTAILLE_MAX_NOM_8BITS = 4096, kTAILLE_MAX_NOM_LARGE = 16387;
// Pictures above this many pixels are replaced by a reduced copy in the
// table control's conversion.
constexpr int64_t kPIXELS_MAX_SANS_REDUCTION = 1048576;

bool bTexte8Bits(int nType) {
    return nType == 17 || nType == 18 || nType == 19 || nType == 21 || nType == 22 || nType == 23 || nType == 134;
}
bool bTexteLarge(int nType) { return nType == ANYTYPE_KLPSTRW || nType == ANYTYPE_KLCARW || nType == 16 || nType == 20; }
bool bTexte(int nType) { return bTexte8Bits(nType) || bTexteLarge(nType) || (nType >= 16 && nType <= 23); }

// The value's text as a wide string (an empty one when it has none); an
// 8-bit text is widened with the code page given (0: the current one).
std::wstring sTexteDe(const CAny& clValeur, unsigned nCodePage = 0) {
    CAny cl(clValeur);
    STOCAW stOptions;
    stOptions.nCodePage = nCodePage;
    if (cl.nGetTypeCode() != ANYTYPE_KLPSTRW && cl.__nCastTo(ANYTYPE_KLPSTRW, nCodePage ? &stOptions : nullptr, 0) != 0)
        return {};
    const wchar_t* psz = nullptr;
    if (cl.nGetPCWSTR(&psz) != 0 || !psz) return {};
    return psz;
}

bool bContientEchap(const std::wstring& s) { return s.find(kECHAP) != std::wstring::npos; }

// Where the bytes of a buffer value (type 28) lie, read in place; false
// (nothing) for an empty buffer and for anything else.
bool bOctetsDe(const CAny& clValeur, const void** pp, size_t* pn) {
    *pp = nullptr;
    *pn = 0;
    if (clValeur.nGetTypeCode() != ANYTYPE_KLBIN || clValeur.bIsNull()) return false;
    const void* p = nullptr;
    TAILLEANY n = 0;
    if (clValeur.nGetDataAdr(&p) != 0 || clValeur.nGetDataSize(&n) != 0 || !p || n <= 0 || n > INT32_MAX) return false;
    *pp = p;
    *pn = static_cast<size_t>(n);
    return true;
}

// The bytes of a buffer value, shared with it; empty for anything else.
CKLBIN clOctetsDe(const CAny& clValeur) {
    CKLBIN cl;
    const void* p = nullptr;
    size_t n = 0;
    if (bOctetsDe(clValeur, &p, &n)) clValeur.nFillBuffer(&cl);
    return cl;
}

CKLMemoImage* pclMemoDe(const CAny& clValeur) { return pclGetMemoImageDeCAny(clValeur); }

// A new binary memo value (type 30) that holds the memo.
void MetMemo(CAny* pclSortie, CKLMemoImage* pclMemo) {
    CAny cl;
    cl.__SetType(ANYTYPE_KLMEMOIMG, 0);
    cl.SetValue(pclMemo);
    pclSortie->swap(cl);
}

void MetOctets(CAny* pclSortie, const void* p, size_t n) {
    CAny cl;
    cl.__SetType(ANYTYPE_KLBIN, 0);
    cl.SetValue(p ? p : "", static_cast<TAILLEANY>(p ? n : 0));
    pclSortie->swap(cl);
}

uint16_t nLit16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// The path's extension (with its dot) equals the one given, case ignored.
bool _bEstImageAuFormatImage_ParExtention(const wchar_t* pszChemin, const wchar_t* pszExtension) {
    if (!pszChemin || !pszExtension) return false;
    const wchar_t* pszPoint = wcsrchr(pszChemin, L'.');
    if (!pszPoint || wcschr(pszPoint, L'/') || wcschr(pszPoint, L'\\')) return false;
    return wcscasecmp(pszPoint, pszExtension) == 0;
}

// The picture put upright from its EXIF orientation (tag 274, 2 to 8) by its
// effect: mirrors in place, turns into a new picture that replaces the held
// one. False when the orientation asks nothing or the picture has no effect.
bool bRedresseSelonEXIF(IImagePNT** ppiImage) {
    constexpr int kTAG_ORIENTATION = 274, kGAUCHE_DROITE = 1, kHAUT_BAS = 2;
    if (!ppiImage || !*ppiImage) return false;
    int n = 1;
    if (!(*ppiImage)->bGetTagEXIF(kTAG_ORIENTATION, &n) || n < 2 || n > 8) return false;
    auto effet = [](IImagePNT* pi) { return pi->piCreeEffet(nullptr, 0, nullptr); };
    auto tourne = [&](double dAngle) {
        IEffetImagePNT* pi = effet(*ppiImage);
        if (!pi) return false;
        IImagePNT* piNouvelle = pi->piRotation(dAngle, 0, 2);
        pi->Release();
        if (!piNouvelle) return false;
        (*ppiImage)->Release();
        *ppiImage = piNouvelle;
        return true;
    };
    auto miroir = [&](int nSens) {
        if (IEffetImagePNT* pi = effet(*ppiImage)) {
            pi->bMiroir(nSens);
            pi->Release();
        }
    };
    switch (n) {
    case 2: miroir(kGAUCHE_DROITE); break;
    case 3: tourne(180); break;
    case 4: miroir(kHAUT_BAS); break;
    case 5:
        if (tourne(-90)) miroir(kGAUCHE_DROITE);
        break;
    case 6: tourne(-90); break;
    case 7:
        miroir(kGAUCHE_DROITE);
        tourne(270);
        break;
    case 8: tourne(-270); break;
    default: break;
    }
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------
// Load flags

int CChampImage::snSondeOctets(const void* pOctets, size_t nTaille) {
    const auto* p = static_cast<const unsigned char*>(pOctets);
    if (!p) return 0;
    if (nTaille >= 6 && nLit16(p) == 0 && nLit16(p + 2) == 1 && nLit16(p + 4) >= 1 && nLit16(p + 4) <= 100) return 1;
    if (nTaille >= 4 && p[0] == 0x89 && std::memcmp(p + 1, "PNG", 3) == 0) return 2;
    if (nTaille >= 4 && std::memcmp(p, "%PDF", 4) == 0) return 3;
    return 0;
}

bool CChampImage::bEstUrl(const wchar_t* psz) {
    if (!psz) return false;
    auto bDebut = [psz](const wchar_t* pszSchema) {
        for (size_t i = 0; pszSchema[i]; ++i)
            if (!psz[i] || towlower(static_cast<wint_t>(psz[i])) != static_cast<wint_t>(pszSchema[i])) return false;
        return true;
    };
    return bDebut(L"http:") || bDebut(L"https:");
}

int CChampImage::_nGetFlagChargeImagePNT(const wchar_t* pszNom) {
    const bool bIco = _bEstImageAuFormatImage_ParExtention(pszNom, L".ico");
    if (bIco && bSessionTSE()) return 2;
    if (gbCompatImageKV15 && int64_t(nGetLargeurInt()) * nGetHauteurInt() > 307200) return 2;
    const bool bMiroir = m_clStyleImage.bGetFlipHorizontal() || m_clStyleImage.bGetFlipVertical();
    if ((bIco || _bEstImageAuFormatImage_ParExtention(pszNom, L".png") || (eGetModeAffichage() & MODE_FLAG_CHARGEMENT) ||
         bMiroir) &&
        !bGetAnimationChamp())
        return 1;
    return 0;
}

int CChampImage::_nGetFlagChargeImagePNT_Buffer(const void* pOctets, size_t nTaille, bool* pbIcone) {
    const int nSorte = snSondeOctets(pOctets, nTaille);
    if (pbIcone) *pbIcone = nSorte == 1;
    if (nSorte == 3) return 1;
    if ((nSorte == 1 || nSorte == 2) && (eGetModeAffichage() & MODE_FLAG_CHARGEMENT) && !bGetAnimationChamp()) return 1;
    if (CStyle* pclStyle = pclGetStyle(); pclStyle && static_cast<int>(pclStyle->clGetCadreLibelle().eGetStyle()) == 31)
        return 1;
    return 0;
}

// ---------------------------------------------------------------------------
// Loading bytes

IImagePNT* CChampImage::spiChargeImageFromBuffer(const void* pOctets, size_t nTaille, int nFlag) {
    if (!pOctets || nTaille == 0 || nTaille > INT32_MAX) return nullptr;
    IImagePNT* pi = CInfoDessin::piCreeImagePNT(nullptr, nullptr, 0);
    if (!pi) return nullptr;
    // The painter is told the flag; it decodes the bytes in place either
    // way (format 2: the format from the bytes).
    pi->SetOptionsChargement(nFlag == 1 ? 1 : 0, 0, 0, -1);
    if (!pi->bChargeDepuisBuffer(pOctets, static_cast<int>(nTaille), 2, 0)) {
        pi->Release();
        return nullptr;
    }
    return pi;
}

IImagePNT* CChampImage::spiChargeImageFromBuffer(const CAny& clValeur, int nFlag) {
    const void* p = nullptr;
    size_t n = 0;
    return bOctetsDe(clValeur, &p, &n) ? spiChargeImageFromBuffer(p, n, nFlag) : nullptr;
}

bool CChampImage::_bChargeImageFromBufferAny(const CAny& clValeur, IImagePNT** ppiImage, bool* pbIcone) {
    if (pbIcone) *pbIcone = false;
    if (!ppiImage) return false;
    *ppiImage = nullptr;
    const void* p = nullptr;
    size_t n = 0;
    bOctetsDe(clValeur, &p, &n);
    const int nFlag = _nGetFlagChargeImagePNT_Buffer(p, n, pbIcone);
    *ppiImage = spiChargeImageFromBuffer(p, n, nFlag);
    return *ppiImage != nullptr;
}

// Takes a new picture (its reference passed to the control) after a load:
// size, best icon frame, decoration, portion and animation.
void CChampImage::_SetImageFromBuffer(const CAny& clValeur) {
    _TermAnimationService();
    SetNomImage(L"");
    _LibereImage();
    IImagePNT* pi = nullptr;
    bool bIcone = false;
    if (_bChargeImageFromBufferAny(clValeur, &pi, &bIcone)) {
        m_piImage = pi;
        if (bIcone) _ChoisitMeilleurFrame();
        __MAJTailleImage();
    }
    if (m_bAvecDecor9Images) m_clDecor9Images.SetImageBase(m_piImage, pszGetNomImage());
    RestaureTailleImage();
    ClipZoneOrigine();
    _InitAnimationService(0);
}

void CChampImage::_SetImageFromKLBIN(const CKLBIN& clOctets) {
    _TermAnimationService();
    SetNomImage(L"");
    _LibereImage();
    if (clOctets.nGetSize() > 0) {
        if (IImagePNT* pi = spiChargeImageFromBuffer(clOctets.pGetData(), static_cast<size_t>(clOctets.nGetSize()), 0)) {
            m_piImage = pi;
            __MAJTailleImage();
        }
    }
    if (m_bAvecDecor9Images) m_clDecor9Images.SetImageBase(m_piImage, pszGetNomImage());
    RestaureTailleImage();
    ClipZoneOrigine();
    _InitAnimationService(0);
}

void CChampImage::SetImageFromInterface(IImage* piImage) {
    SetNomImage(L"");
    _TermAnimationService();
    _LibereImage();
    if (piImage) m_piImage = CInfoDessin::piCreeImagePNTFromIImage(piImage, nullptr);
    if (m_bAvecDecor9Images) m_clDecor9Images.SetImageBase(m_piImage, pszGetNomImage());
    __MAJTailleImage();
}

// ---------------------------------------------------------------------------
// Loading a binary memo value

void CChampImage::_SetImageFromNQMemo(CKLMemoImage* pclMemo) {
    if (!pclMemo) return;
    pclMemo->AddRef();
    _TermAnimationService();
    _LibereImage();
    if (IImagePNT* piSource = pclMemo->piGetImagePnt()) {
        // The picture's own copy; its animation (when it has one) repaints
        // the control once the animation service starts.
        if (IImagePNT* pi = piSource->piDuplique()) {
            m_piImage = pi;
            __MAJTailleImage();
            RestaureTailleImage();
            ClipZoneOrigine();
            if (m_bAvecDecor9Images) m_clDecor9Images.SetImageBase(m_piImage, pszGetNomImage());
            _InitAnimationService(0);
        }
    } else if (IImageKL* piKL = (pclMemo->dwGetFlags() & CKLMemoImage::FLAG_IMAGE_KL) ? pclMemo->piGetKLImage() : nullptr) {
        // The language image gives its picture as encoded bytes.
        SetNomImage(L"");
        CKLBIN clOctets;
        if (piKL->vbSauveDansBuffer(&clOctets) && clOctets.nGetSize() > 0) {
            m_piImage = spiChargeImageFromBuffer(clOctets.pGetData(), static_cast<size_t>(clOctets.nGetSize()), 0);
            __MAJTailleImage();
        }
        RestaureTailleImage();
        if (m_bAvecDecor9Images) m_clDecor9Images.SetImageBase(m_piImage, pszGetNomImage());
        pclMemo->dwRelease();
        return;
    }
    if (pclMemo->dwGetFlags() & CKLMemoImage::FLAG_DONNEES) {
        _SetImageFromKLBIN(pclMemo->clGetBinData());
    } else if (pclMemo->pGetContexteNQ() && !m_piImage) {
        // (A picture the memo already held is kept rather than read again.)
        _TermAnimationService();
        SetNomImage(L"");
        tagSIZE st{0, 0};
        int nResultat = 0;
        ChargeImageMemoPNT(pclMemo, nullptr, &m_piImage, &st, 0, &nResultat, nullptr);
        __MAJTailleImage();
        if (nResultat) {
            // Scaled for the control's size: kept to be read again on resize.
            MetMemo(&m_clValeurMemoGardee, pclMemo);
            m_bValeurMemoGardee = 1;
        }
        m_bChargeDepuisFichierDonnees = 1;
        RestaureTailleImage();
        ClipZoneOrigine();
        if (m_bAvecDecor9Images) m_clDecor9Images.SetImageBase(m_piImage, pszGetNomImage());
        _InitAnimationService(0);
    } else if (void* pChamp = pclMemo->pGetChamp()) {
        const wchar_t* pszNom = pclMemo->pszGetNomImage() ? pclMemo->pszGetNomImage() : L"";
        if (pChamp != static_cast<void*>(this))
            SetImage(pszNom);
        else if (*pszNom && wcscasecmp(pszNom, pszGetNomImage()) != 0)
            SetImage(pszNom);
        else if (pGetWidget())
            Invalidate(nullptr, 1);
    }
    pclMemo->dwRelease();
}

// ---------------------------------------------------------------------------
// Loading a name

void CChampImage::SetImage(const wchar_t* pszNom) {
    if (!pszNom) pszNom = L"";
    if (wcscmp(pszNom, pszGetNomImage()) == 0 && bAnimationImageEnCours() && vbAvecAnimationImagePntPure(nullptr))
        return;
    SetNomImage(pszNom);
    if (!pGetWidget()) return;
    ChargeImage();
    RestaureTailleImage();
    ClipZoneOrigine();
}

void CChampImage::SetImageEtIniale(const wchar_t* pszNom) {
    m_clValeurInitiale.SetPSTRX(pszNom ? pszNom : L"");
    SetImage(pszNom);
}

void CChampImage::ChargeImage() {
    _TermAnimationService();
    const std::wstring sNom = pszGetNomImage();
    if (bContientEchap(sNom)) return;
    const int nFlag = _nGetFlagChargeImagePNT(sNom.c_str());
    tagSIZE st{0, 0};
    ChargeImagePNT(sNom.c_str(), &m_piImage, &st, nFlag, -1);
    __MAJTailleImage();
    if (m_piImage && m_piImage->piGetIImage() && m_piImage->piGetIImage()->nGetFormat() == 9) _ChoisitMeilleurFrame();
    if (m_bAvecDecor9Images) m_clDecor9Images.SetImageBase(m_piImage, pszGetNomImage());
    _InitAnimationService(0);
    if (m_bOrientationEXIF) _AppliqueOrientationEXIF();
}

bool CChampImage::bSetImage(const wchar_t* pszNom, bool bLibereSurEchec) {
    if (!pszNom || !*pszNom) return false;
    const std::wstring sNom = pszNom;
    if (bContientEchap(sNom)) {
        SetImage(sNom.c_str());
        return true;
    }
    if (bEstUrl(sNom.c_str())) {
        CAny clOctets;
        _GetBufferFromUrl(sNom.c_str(), &clOctets, false);
        _SetImageFromBuffer(clOctets);
        return true;
    }
    const int nFlag = _nGetFlagChargeImagePNT(sNom.c_str());
    SetNomImage(sNom.c_str());
    IImagePNT* pi = nullptr;
    tagSIZE st{0, 0};
    ChargeImagePNT(sNom.c_str(), &pi, &st, nFlag, -1);
    if (pi) {
        _TermAnimationService();
        _LibereImage();
        if (m_bAvecDecor9Images) m_clDecor9Images.SetImageBase(nullptr, L"");
        m_piImage = pi;
        SetTailleImageFromImagePNT(pi, st.cx, st.cy);
        if (pi->piGetIImage() && pi->piGetIImage()->nGetFormat() == 9) _ChoisitMeilleurFrame();
        if (m_bAvecDecor9Images) m_clDecor9Images.SetImageBase(m_piImage, pszGetNomImage());
        RestaureTailleImage();
        ClipZoneOrigine();
        if (pGetWidget()) _InitAnimationService(0);
        return true;
    }
    if (bLibereSurEchec) {
        _TermAnimationService();
        _LibereImage();
        if (m_bAvecDecor9Images) m_clDecor9Images.SetImageBase(nullptr, L"");
        __MAJTailleImage();
    }
    _InitAscenseurSurChargementImage(0);
    return false;
}

// ---------------------------------------------------------------------------
// Downloading

void CChampImage::_GetBufferFromUrl(const wchar_t* pszUrl, CAny* pclSortie, bool bFond) {
    if (!pclSortie) return;
    MetOctets(pclSortie, nullptr, 0);
    IVM* piVM = piGetVM();
    // Only the calling thread downloads: the background path would need a
    // virtual machine of its own for its thread, which nothing here asks.
    if (!piVM || !pszUrl || bFond) return;
    CAny clResultat;
    CXErrorModule clErreur;
    // The address, then the most bytes the body may have: a larger body is
    // refused before it is read whole, and so before anything decodes it.
    const std::wstring sBorne = std::to_wstring(ms_nTailleMaxTelechargement);
    piVM->bEmpileArgumentW(pszUrl);
    piVM->bEmpileArgumentW(sBorne.c_str());
    piVM->bRecoitResultat(&clResultat);
    const bool bLance = piVM->bAppelleFonction(kMODULE_HTTP, kFCT_TELECHARGE, 0, 2, &clErreur) != 0;
    piVM->bRecoitResultat(nullptr);
    piVM->bAppelleFonction(kMODULE_HTTP, kFCT_FIN_TELECHARGEMENT, 0, 0, &clErreur);
    if (!bLance) return;
    if (clResultat.nGetTypeCode() != ANYTYPE_KLBIN && clResultat.__nCastTo(ANYTYPE_KLBIN, nullptr, 0) != 0) return;
    TAILLEANY n = 0;
    // Checked again here: a function that ignores the bound still gives no
    // body larger than any picture the painter accepts.
    if (clResultat.nGetDataSize(&n) != 0 || n <= 0 || static_cast<uint64_t>(n) > ms_nTailleMaxTelechargement) return;
    pclSortie->swap(clResultat);
}

// ---------------------------------------------------------------------------
// Reduced copy and EXIF orientation

IImagePNT* CChampImage::_piGetThunbImage(IImagePNT* piImage, tagSIZE stTaille) {
    if (!piImage) return nullptr;
    int64_t w = piImage->nGetLargeurImage(), h = piImage->nGetHauteurImage();
    const int64_t cx = stTaille.cx, cy = stTaille.cy;
    auto bDivisible = [cx, cy](int64_t l, int64_t ht) { return l >= 2 * cx && ht >= 2 * cy && l > 63 && ht > 63; };
    if (bDivisible(w, h)) {
        w /= 2, h /= 2;
        while (bDivisible(w, h)) w /= 2, h /= 2;
    }
    if (w == cx && h == cy) return nullptr;
    IEffetImagePNT* piEffet = piImage->piCreeEffet(nullptr, 9, nullptr);
    if (!piEffet) return nullptr;
    IImagePNT* pi = piEffet->piRedimensionne(static_cast<int>(w), static_cast<int>(h));
    piEffet->Release();
    return pi;
}

void CChampImage::_AppliqueOrientationEXIF() {
    if (!m_piImage) return;
    IImagePNT* piAvant = m_piImage;
    if (!bRedresseSelonEXIF(&m_piImage) || m_piImage == piAvant) return;
    __MAJTailleImage();
    RestaureTailleImage();
    ClipZoneOrigine();
}

void CChampImage::_UpdateDimImage() {
    if (m_bOrientationEXIF) _AppliqueOrientationEXIF();
}

// ---------------------------------------------------------------------------
// Assigning a value

bool CChampImage::bSetValeur(const CAny& clEntree, bool bLibereSurEchec) {
    CAny clValeur(clEntree);
    bool bUrl = false;
    const bool bDessinZR = bInDessinZR();
    if (CKLMemoImage* pclMemo = pclMemoDe(clValeur)) {
        if ((bDessinZR || ((pclMemo->dwGetFlags() & CKLMemoImage::FLAG_CHARGEMENT_4) && piGetZROuColConteneurParentNoRef())) &&
            pclMemo->piGetImagePnt()) {
            IImagePNT* pi = pclMemo->piGetImagePnt();
            pi->AddRef();
            _TermAnimationService();
            _LibereImage();
            m_piImage = pi;
            SetNomImage(pclMemo->pszGetNomImage());
            if (m_bAvecDecor9Images) m_clDecor9Images.SetImageBase(m_piImage, pszGetNomImage());
            __MAJTailleImage();
            RestaureTailleImage();
            ClipZoneOrigine();
            if (m_bOrientationEXIF) _AppliqueOrientationEXIF();
            return true;
        }
        if (bEstUrl(pclMemo->pszGetNomImage())) {
            bUrl = true;
        } else if (!pclMemo->pGetContexteNQ() && !pclMemo->piGetImagePnt() &&
                   !(pclMemo->dwGetFlags() & (CKLMemoImage::FLAG_DONNEES | CKLMemoImage::FLAG_IMAGE_KL))) {
            // A memo with nothing but its name is that name. One that holds
            // a picture, a language image or bytes of its own goes on as a
            // memo, so that what it holds is shown rather than dropped.
            const std::wstring sNom = pclMemo->pszGetNomImage() ? pclMemo->pszGetNomImage() : L"";
            clValeur.__SetType(ANYTYPE_KLPSTRW, 0);
            clValeur.SetValueFromUNICODE(sNom.c_str());
        }
    }
    m_clValeurMemoGardee = CAny();
    m_bValeurMemoGardee = 0;
    m_bChargeDepuisFichierDonnees = 0;
    if (m_pclDessinEnCours) m_pclDessinEnCours->onDCChange();

    int nType = clValeur.nGetTypeCode();
    if (m_piPeintreMemoire && bTexte(nType)) {
        const std::wstring sTexte = sTexteDe(clValeur, bTexte8Bits(nType) ? vdwGetCodePage() : 0);
        if (bContientEchap(sTexte)) {
            SetImage(sTexte.c_str());
            m_bDessinEnCours = 1;
            Invalidate(nullptr, 1);
            m_bDessinEnCours = 0;
            return true;
        }
    }
    DestroyPeintreMemoire();
    DestroyPeintreMemoireExt();
    if (bTexte(nType)) {
        TAILLEANY nLongueur = 0;
        if (clValeur.nGetSTRLEN(&nLongueur) != 0) nLongueur = 0;
        const size_t nOctets = (static_cast<size_t>(nLongueur) + 1) * (bTexteLarge(nType) ? sizeof(wchar_t) : 1);
        if ((bTexte8Bits(nType) && nOctets > kTAILLE_MAX_NOM_8BITS) ||
            (bTexteLarge(nType) && nOctets > kTAILLE_MAX_NOM_LARGE)) {
            if (clValeur.__nCastTo(ANYTYPE_KLBIN, nullptr, 0) != 0) MetOctets(&clValeur, nullptr, 0);
            nType = ANYTYPE_KLBIN;
        }
    }

    // (The application object keeps no loading flag of its own here: the
    // load below runs as it would during any other loading.)
    bool bResultat = false;
    if (nType == ANYTYPE_KLMEMOIMG && !bUrl) {
        _SetImageFromNQMemo(pclMemoDe(clValeur));
        bResultat = true;
    } else if (nType == ANYTYPE_KLBIN) {
        DestroyPeintreMemoire();
        DestroyPeintreMemoireExt();
        _SetImageFromBuffer(clValeur);
        bResultat = true;
    } else {
        const CKLMemoImage* pclMemo = bUrl ? pclMemoDe(clValeur) : nullptr;
        const std::wstring sNom = pclMemo ? std::wstring(pclMemo->pszGetNomImage())
                                          : sTexteDe(clValeur, bTexte8Bits(nType) ? vdwGetCodePage() : 0);
        bResultat = bSetImage(sNom.c_str(), bLibereSurEchec);
    }

    if (!bDessinZR && m_piImage) {
        const wchar_t* pszFormat = m_piImage->pszGetFormat();
        if (pszFormat && wcsncasecmp(pszFormat, L"GIF", 3) == 0) {
            CAny clVrai;
            const int32_t n = 1;
            clVrai.__SetType(ANYTYPE_KLBOOL);
            clVrai.SetValue(&n);
            xSet_PropAnimation(clVrai);
        }
        if (pszFormat && *pszFormat && dwGetId() != 33) vSetInterfaceGraphe(nullptr);
    }
    if (m_bOrientationEXIF) _AppliqueOrientationEXIF();
    return bResultat;
}

void CChampImage::SetPropValeurImageTOK(const CAny& clValeur) {
    m_bAffectationValeur = 1;
    const CAny clCopie(clValeur);
    bSetValeur(clCopie, true);
    if (pGetWidget()) OnModifPropModele(1, 4 | 0x100000);
    m_bAffectationValeur = 0;
}

void CChampImage::xSet_PropValeur(const CAny& clValeur, const STProp*) { SetPropValeurImageTOK(clValeur); }

bool CChampImage::vbInSetProValeurrImageParCode() { return m_bAffectationValeur != 0 && !bInDessinZR(); }

// ---------------------------------------------------------------------------
// Reading the value

void CChampImage::GetValeurMemo(CAny* pclResultat) {
    if (!pclResultat) return;
    auto* pclMemo = new CKLMemoImage();
    pclMemo->AddRef();
    pclMemo->SetCallback(reinterpret_cast<void*>(&CChampImage::gSauveMemo));
    pclMemo->SetCallbackSauveKLBin(reinterpret_cast<void*>(&CChampImage::gSauveImageKLBin));
    pclMemo->SetCallbackGetSourceImage(&CChampImage::gGetSourceImage);
    pclMemo->SetChamp(this);
    const std::wstring sNom = pszGetNomImage();
    if (!m_piPeintreMemoire && !m_piPeintreMemoireExt && !sNom.empty() && !bContientEchap(sNom))
        pclMemo->SetNomImage(sNom.c_str());
    if (m_piImage) pclMemo->SetImagePnt(m_piImage);
    MetMemo(pclResultat, pclMemo);
    pclMemo->dwRelease();
}

void CChampImage::vxGetPropIPile_Valeur(INiveauPile* piNiveau) {
    if (!piNiveau) return;
    CAny cl;
    GetValeurMemo(&cl);
    piNiveau->vEmpileAny(cl);
}

void CChampImage::vCopiePropNonSerialApresClonage(CChamp* pclSource) {
    auto* pclImage = pclSource ? pclSource->vpclCastToChampImage() : nullptr;
    if (!pclImage || pclImage == this) return;
    try {
        CAny cl;
        pclImage->GetValeurMemo(&cl);
        xSet_PropValeur(cl);
    } catch (...) {
        // A copy that fails leaves the clone as it is.
    }
}

void CChampImage::vChangeLangueChamp(CChamp* pclAvant, CChamp* pclApres, eLANGUE eAvant, eLANGUE eApres) {
    if (!pclAvant || !pclApres) return;
    CChamp::vChangeLangueChamp(pclAvant, pclApres, eAvant, eApres);
    const std::wstring sInitiale = sTexteDe(m_clValeurInitiale);
    if (sInitiale != pszGetNomImage() || (m_piImage && sInitiale.empty())) return;
    // Only a picture the program has not changed follows the language.
    CChampImage* pclImageAvant = pclAvant->vpclCastToChampImage();
    CChampImage* pclImageApres = pclApres->vpclCastToChampImage();
    if (!pclImageAvant || !pclImageApres || sTexteDe(pclImageAvant->m_clValeurInitiale) != sInitiale) return;
    const std::wstring sNouvelle = sTexteDe(pclImageApres->m_clValeurInitiale);
    m_clValeurInitiale.SetPSTRX(sNouvelle.c_str());
    SetImage(sNouvelle.c_str());
}

// ---------------------------------------------------------------------------
// Conversions without a control on screen

bool CChampImage::_bConvValeurChargeImage(const CAny& clValeur, CAny* pclSortie, int nMode) {
    if (!pclSortie || nMode < 0 || nMode > 2) return false;
    const std::wstring sTexte = sTexteDe(clValeur);
    const bool bUrl = bEstUrl(sTexte.c_str());
    if (nMode == 0 && (bContientEchap(sTexte) || sTexte.empty() || _bEstImageAuFormatImage_ParExtention(sTexte.c_str(), L".ico") ||
                       bSessionTSE() || bUrl))
        return false;
    if (sTexte.empty() || bContientEchap(sTexte)) return false;
    IImagePNT* pi = nullptr;
    if (bUrl) {
        CAny clOctets;
        _GetBufferFromUrl(sTexte.c_str(), &clOctets, nMode == 1);
        bool bIcone = false;
        _bChargeImageFromBufferAny(clOctets, &pi, &bIcone);
    } else {
        tagSIZE st{0, 0};
        ChargeImagePNT(sTexte.c_str(), &pi, &st, _nGetFlagChargeImagePNT(sTexte.c_str()), -1);
    }
    if (!pi) return false;
    if (nMode == 2 && m_bOrientationEXIF) bRedresseSelonEXIF(&pi);
    if (nMode == 2 && pi && int64_t(pi->nGetLargeurImage()) * pi->nGetHauteurImage() > kPIXELS_MAX_SANS_REDUCTION) {
        if (IImagePNT* piReduite =
                _piGetThunbImage(pi, tagSIZE{nGetLargeurInitialeAPI(), nGetHauteurInitialeAPI()})) {
            pi->Release();
            pi = piReduite;
        }
    }
    if (!pi) return false;
    auto* pclMemo = new CKLMemoImage();
    pclMemo->AddRef();
    pclMemo->SetNomImage(sTexte.c_str());
    pclMemo->SetImagePnt(pi);
    pclMemo->SetLoadType(CKLMemoImage::eLOADTYPE_4);
    pi->Release();
    MetMemo(pclSortie, pclMemo);
    pclMemo->dwRelease();
    return true;
}

bool CChampImage::bConvValeurPourAffectationDansZR(const CAny& clValeur, int nOption, CAny* pclSortie) {
    if (!pclSortie) return false;
    const int nType = clValeur.nGetTypeCode();
    if (nType == ANYTYPE_KLBIN) {
        IImagePNT* pi = nullptr;
        bool bIcone = false;
        if (!_bChargeImageFromBufferAny(clValeur, &pi, &bIcone)) return false;
        auto* pclMemo = new CKLMemoImage();
        pclMemo->AddRef();
        pclMemo->SetBinData(clOctetsDe(clValeur));
        pclMemo->SetImagePnt(pi);
        pclMemo->SetLoadType(CKLMemoImage::eLOADTYPE_4);
        pi->Release();
        MetMemo(pclSortie, pclMemo);
        pclMemo->dwRelease();
        return true;
    }
    if (nType == ANYTYPE_KLPSTRW || nType == 16 || nType == 18 || nType == 19)
        return _bConvValeurChargeImage(clValeur, pclSortie, nOption == 1 ? 2 : 0);
    return false;
}
