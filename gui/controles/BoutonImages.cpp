// What a language value designates as an image and the loading of that
// image for a control; the main window's search for a background another
// of its buttons already loaded.
#include "gui/controles/BoutonImages.h"

#include <algorithm>

#include <cstring>
#include <cwchar>
#include <cwctype>
#include <string>

#include "base/abi/IImageKL.h"
#include "base/abi/IImagePNT.h"
#include "base/strings/KLBIN.h"
#include "base/values/Any.h"
#include "base/values/KLMemoImage.h"
#include "base/errors/XError.h"
#include "base/gdi/StyleImage.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/composante/ErreursOBJ.h"
#include "gui/controles/Bouton.h"
#include "gui/controles/ChampImage.h"
#include "gui/draw/InfoDessin.h"
#include "gui/habillage/ChaineGraphique.h"
#include "gui/fenetre/FenCommun.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {

constexpr int kLongueurMaxNom_BI = 260;        // characters of a file name
constexpr int64_t kTailleMaxNom_BI = 520;      // bytes of a value that may be a name
constexpr int64_t kTailleMinOctets_BI = 260;   // bytes above which a value is a picture

bool bEstTexteLarge_BI(const CAny& clValeur) {
    switch (clValeur.nGetTypeCode()) {
        case ANYTYPE_KLDSTRW:
        case ANYTYPE_KLPSTRW:
        case ANYTYPE_KLDSTRW_148:
        case ANYTYPE_KLDSTRW_149:
            return true;
        default:
            return false;
    }
}

bool bEstBinaire_BI(const CAny& clValeur) {
    return clValeur.nGetTypeCode() == ANYTYPE_KLBIN || clValeur.nGetTypeCode() == ANYTYPE_KLBUFFER;
}

// The value's data and its real length in bytes; false when it has none.
bool bGetDonnees_BI(const CAny& clValeur, const uint8_t** ppby, int64_t* pnTaille) {
    *ppby = nullptr;
    *pnTaille = 0;
    if (clValeur.bIsNull()) return false;
    const void* p = nullptr;
    TAILLEANY n = 0;
    if (clValeur.nGetDataAdr(&p) != 0 || clValeur.nGetUtilDataSize(&n) != 0 || !p || n <= 0) return false;
    *ppby = static_cast<const uint8_t*>(p);
    *pnTaille = n;
    return true;
}

bool bMemoEnMemoire_BI(const CKLMemoImage& clMemo) {
    return (clMemo.dwGetFlags() & CKLMemoImage::FLAG_DONNEES) && clMemo.clGetBinData().pGetData() &&
           clMemo.clGetBinData().nGetSize() > 0;
}

bool bMemoLieARubrique_BI(const CKLMemoImage& clMemo) {
    return clMemo.pszGetNomRubrique() && clMemo.pszGetNomRubrique()[0];
}

// The value as text. A binary value is read byte by byte (its bytes are
// those of a name written in a single-byte code page) up to its first zero.
std::wstring sGetTexte_BI(const CAny& clValeur) {
    if (bEstBinaire_BI(clValeur)) {
        const uint8_t* pby = nullptr;
        int64_t n = 0;
        std::wstring s;
        if (!bGetDonnees_BI(clValeur, &pby, &n)) return s;
        for (int64_t i = 0; i < n && pby[i]; i++) s.push_back(static_cast<wchar_t>(pby[i]));
        return s;
    }
    CAny clTravail;
    int nOk = 0;
    const wchar_t* psz = pszGetCSTRFromCAnyRC(clValeur, &clTravail, &nOk);
    return std::wstring(nOk && psz ? psz : L"");
}

void EcritTaille_BI(tagSIZE* pstTaille, IImagePNT* piImage) {
    if (pstTaille && piImage) *pstTaille = tagSIZE{piImage->nGetLargeurImage(), piImage->nGetHauteurImage()};
}

}  // namespace

bool _bRessembleAUnNomDeFichierImage(const wchar_t* pszNom) {
    if (!pszNom) return false;
    const size_t nLongueur = std::wcslen(pszNom);
    if (nLongueur > kLongueurMaxNom_BI) return false;
    int nDeuxPoints = 0;
    size_t nDebutFichier = 0;
    for (size_t i = 0; i < nLongueur; i++) {
        if (pszNom[i] == L':') nDeuxPoints++;
        if (pszNom[i] == L'/' || pszNom[i] == L'\\') nDebutFichier = i + 1;
    }
    if (nDeuxPoints > 1) return false;
    const wchar_t* pszFichier = pszNom + nDebutFichier;
    const wchar_t* pszPoint = std::wcsrchr(pszFichier, L'.');
    if (!pszPoint) return false;
    static const wchar_t* const s_apszProjet[] = {L".kvp", L".tkp", L".kmp"};
    for (const wchar_t* pszProjet : s_apszProjet) {
        if (std::wcslen(pszPoint) != 4) break;
        bool bEgal = true;
        for (int i = 0; i < 4 && bEgal; i++)
            bEgal = std::towlower(static_cast<wint_t>(pszPoint[i])) == static_cast<wint_t>(pszProjet[i]);
        if (bEgal) return false;
    }
    return true;
}

int64_t nGetTailleDonneesImage(const CAny& clValeur) {
    const uint8_t* pby = nullptr;
    int64_t n = 0;
    if (!bGetDonnees_BI(clValeur, &pby, &n)) return 0;
    return bEstTexteLarge_BI(clValeur) ? n / static_cast<int64_t>(sizeof(wchar_t)) * 2 : n;
}

bool _bCanyEstEntetePng(const CAny& clValeur) {
    const uint8_t* pby = nullptr;
    int64_t n = 0;
    if (!bGetDonnees_BI(clValeur, &pby, &n) || n < 5) return false;
    return pby[0] == 0x89 && pby[1] == 'P' && pby[2] == 'N' && pby[3] == 'G';
}

bool _bCanyPeutEtreNomImage(const CAny& clValeur) {
    if (_bCanyEstEntetePng(clValeur) || nGetTailleDonneesImage(clValeur) > kTailleMaxNom_BI) return false;
    return _bRessembleAUnNomDeFichierImage(sGetTexte_BI(clValeur).c_str());
}

bool bCanyEstMemoImageBin(const CAny& clValeur) {
    const CKLMemoImage* pclMemo = pclGetMemoImageDeCAny(clValeur);
    return pclMemo && (bMemoEnMemoire_BI(*pclMemo) || bMemoLieARubrique_BI(*pclMemo));
}

unsigned dwGetDesignationsImage(const CAny& clValeur) {
    unsigned dw = 0;
    if (_bCanyPeutEtreNomImage(clValeur)) dw |= DESIGNATION_NOM;
    if (clValeur.nGetTypeCode() == ANYTYPE_KLMOSA) dw |= DESIGNATION_OBJET;
    if (bCanyEstMemoImageBin(clValeur)) dw |= DESIGNATION_MEMO;
    if (pclGetMemoImageDeCAny(clValeur)) dw |= DESIGNATION_MEMO30;
    if (!pclGetMemoImageDeCAny(clValeur) && clValeur.nGetTypeCode() != ANYTYPE_KLMOSA &&
        (nGetTailleDonneesImage(clValeur) > kTailleMinOctets_BI || _bCanyEstEntetePng(clValeur)))
        dw |= DESIGNATION_OCTETS;
    return dw;
}

IImagePNT* piChargeImagePourProp(CFenCommun& clObjet, const CAny& clValeur, tagSIZE* pstTaille, int nOption) {
    const unsigned dw = dwGetDesignationsImage(clValeur);
    IImagePNT* piImage = nullptr;
    // 1. A file name.
    if (dw & DESIGNATION_NOM) {
        tagSIZE st{0, 0};
        clObjet.ChargeImagePNT(sGetTexte_BI(clValeur).c_str(), &piImage, &st, nOption, -1);
        if (piImage) {
            if (pstTaille) *pstTaille = st;
            return piImage;
        }
    }
    // 2. A dynamic image object: its picture as it saves it.
    IImageKL* piObjet = nullptr;
    if (clValeur.nGetTypeCode() == ANYTYPE_KLMOSA && _bCanyEstMosaImage(clValeur, &piObjet) && piObjet) {
        CKLBIN clOctets;
        if (piObjet->vbSauveDansBuffer(&clOctets) && clOctets.pGetData())
            piImage = clObjet._piChargeImagePNTFromBuffer(clOctets.pGetData(), clOctets.nGetSize(), nullptr, nullptr);
        piObjet->Release();
        if (piImage) {
            EcritTaille_BI(pstTaille, piImage);
            return piImage;
        }
    }
    // 3. An image memo with its bytes in memory or bound to a data item.
    CKLMemoImage* pclMemo = pclGetMemoImageDeCAny(clValeur);
    if (pclMemo && (dw & DESIGNATION_MEMO)) {
        tagSIZE st{0, 0};
        if (bMemoEnMemoire_BI(*pclMemo)) {
            piImage = clObjet._piChargeImagePNTFromBuffer(pclMemo->clGetBinData().pGetData(),
                                                          pclMemo->clGetBinData().nGetSize(), nullptr, &st);
        } else {
            clObjet.ChargeImageMemoPNT(pclMemo, nullptr, &piImage, &st, 0, nullptr, nullptr);
        }
        if (piImage) {
            if (pstTaille) *pstTaille = st;
            return piImage;
        }
    }
    // 4. Any other image memo: the painter image it caches, else its native image.
    if (pclMemo) {
        if (IImagePNT* pi = pclMemo->piGetImagePnt()) {
            pi->AddRef();
            EcritTaille_BI(pstTaille, pi);
            return pi;
        }
        if (IImage* piNatif = pclMemo->piGetSourceImage()) {
            piImage = CInfoDessin::piCreeImagePNTFromIImage(piNatif, nullptr);
            if (piImage) {
                EcritTaille_BI(pstTaille, piImage);
                return piImage;
            }
        }
    }
    // 5. The bytes of a picture; the loader refuses what does not decode.
    if (dw & DESIGNATION_OCTETS) {
        const uint8_t* pby = nullptr;
        int64_t n = 0;
        if (bGetDonnees_BI(clValeur, &pby, &n) && n <= INT32_MAX) {
            tagSIZE st{0, 0};
            piImage = clObjet._piChargeImagePNTFromBuffer(pby, static_cast<int>(n), nullptr, &st);
            if (piImage && pstTaille) *pstTaille = st;
        }
    }
    return piImage;
}

// ---------------------------------------------------------------------------
// The button's images

namespace {

constexpr unsigned kErreurModeImage_BI = 10080;   // an invalid ImageMode (control, property)
constexpr uint32_t kModeTailleKV_BI = 0x2000000;  // image mode bit: sizes kept in product units
constexpr uint32_t kModeFondOption_BI = 0x200000; // image mode bit handed to the background load

// The file name's extension equals the given one, ignoring case.
bool bExtensionEgale_BI(const wchar_t* pszNom, const wchar_t* pszExtension) {
    if (!pszNom) return false;
    const size_t nNom = std::wcslen(pszNom), nExt = std::wcslen(pszExtension);
    if (nNom < nExt) return false;
    for (size_t i = 0; i < nExt; i++)
        if (std::towlower(static_cast<wint_t>(pszNom[nNom - nExt + i])) !=
            std::towlower(static_cast<wint_t>(pszExtension[i])))
            return false;
    return true;
}

bool bEstTexteLangage_BI(const CAny& clValeur) {
    const uint8_t t = clValeur.nGetTypeCode();
    return t == ANYTYPE_KLPSTRW || t == ANYTYPE_KLDSTRW || t == ANYTYPE_KLPSTRA || t == ANYTYPE_KLDSTRA;
}

void Libere_BI(IImagePNT*& pi) {
    if (pi) pi->Release();
    pi = nullptr;
}

// The language's image mode and the image style's, both ways. The language
// gives an integer whose low 16 bits are a mode number or one of its
// letters (N, C, E, M, H), its upper bits options.
bool bConvertImageModeKLVersImg_BI(const CAny& clValeur, eIMG_MODE* peMode) {
    const uint8_t t = clValeur.nGetTypeCode();
    if (t != ANYTYPE_KLBOOL && t != ANYTYPE_KLUI4 && t != ANYTYPE_KLI4) return false;
    int n = 0;
    if (clValeur.nGetINT(&n) != 0) return false;
    uint32_t dw = 0;
    if (!CChampImage::sbConvertImageModeKLVersImg(static_cast<uint32_t>(n), &dw)) return false;
    *peMode = static_cast<eIMG_MODE>(dw);
    return true;
}

int nConvertImageModeImgVersKL_BI(eIMG_MODE eMode) {
    return static_cast<int>(CChampImage::snConvertImageModeImgVersKL(static_cast<uint32_t>(eMode)));
}

// The first button of the window whose background is loaded, not pending,
// of the same name (character for character) and load option.
IImagePNT* piImageBtnDejaCharge_BI(CFenPrincipale* pclFenetre, const wchar_t* pszNom, int nOption) {
    if (!pclFenetre || !pszNom || !*pszNom) return nullptr;
    CTTableauPtr<CChamp> tab;
    pclFenetre->ChampGetListeTousLesChampsFils(tab);
    for (int i = 0; i < tab.nGetNbElement(); ++i) {
        auto* pclBouton = dynamic_cast<CBouton*>(tab[i]);
        if (!pclBouton || pclBouton->bImageFondEnAttente() || !pclBouton->pclGetImageFondDirect()) continue;
        if (std::wcscmp(pclBouton->pszGetNomImageFond(), pszNom) != 0) continue;
        if (pclBouton->nGetFlagChargeImageFondPNT() != nOption) continue;
        return pclBouton->pclGetImageFondDirect();
    }
    return nullptr;
}

const bool s_bCrochetImageBtn_BI = (FenPrincipale_SetCrochetImageBtnDejaCharge(piImageBtnDejaCharge_BI), true);

}  // namespace

void CBouton::RechargeImage() { ChargeImage(0); }

void CBouton::ChargeImage(int nMode) {
    ArreteAnimation();
    // At creation, only a button that shows: a visible one in a visible plane
    // whose initial rectangle does not lie off to the left or the top.
    auto bFondALaCreation = [this] {
        if (!*pszGetNomImageFond()) return false;
        if (nGetPosXInitial() + nGetLargeurInitiale() < 0 || nGetPosYInitial() + nGetHauteurInitiale() < 0)
            return false;
        return bIsVisible() && _bEstDansUnPlanVisible();
    };
    if ((nMode == 1 && bFondALaCreation()) || (nMode == 2 && m_piImageFond))
        _ChargeImageFond();
    else
        m_bImageFondEnAttente = 1;
    if (m_piImage || *pszGetNomImage()) {
        tagSIZE st{0, 0};
        ChargeImagePNT_SizeAPI(pszGetNomImage(), &m_piImage, &st, _nGetFlagChargeImagePNT());
        m_nLargeurImage = st.cx;
        m_nHauteurImage = st.cy;
    }
}

IImagePNT* CBouton::pclGetImageFond() {
    if (m_bImageFondEnAttente) {
        m_bImageFondEnAttente = 0;
        _ChargeImageFond();
    }
    return m_piImageFond;
}

int CBouton::nGetFlagChargeImageFondPNT() {
    if (!bExtensionEgale_BI(pszGetNomImageFond(), L".png")) return 0;
    CStyleBouton* pclStyle = pclGetStyleBouton();
    CStyleImage* pclImage = pclStyle ? pclStyle->pclGetStyleImageFond() : nullptr;
    if (!pclImage) return 0;
    return static_cast<int>(static_cast<uint32_t>(pclImage->eGetMode()) & kModeFondOption_BI);
}

int CBouton::_nGetFlagChargeImagePNT() {
    if (bExtensionEgale_BI(pszGetNomImage(), L".ico")) return 2;
    return bGrandePoliceOuZoom() ? 1 : 0;
}

void CBouton::_ChargeImageFond() {
    Libere_BI(m_piImageFond);
    m_nLargeurImageFond = m_nHauteurImageFond = 0;
    const wchar_t* pszNom = pszGetNomImageFond();
    if (!*pszNom) return;
    const int nOption = nGetFlagChargeImageFondPNT();
    if (CFenPrincipale* pclFen = pclGetFenPrincipale()) {
        if (IImagePNT* piTrouve = pclFen->pclFindImageBtnDejaCharge(pszNom, nOption)) {
            if (IImage* piNatif = piTrouve->piGetIImage()) {
                m_piImageFond = CInfoDessin::piCreeImagePNTFromIImage(piNatif, nullptr);
                int l = 0, h = 0;
                piNatif->GetTaille(&l, &h);
                m_nLargeurImageFond = l;
                m_nHauteurImageFond = h;
            } else {
                piTrouve->AddRef();
                m_piImageFond = piTrouve;
                m_nLargeurImageFond = piTrouve->nGetLargeurImage();
                m_nHauteurImageFond = piTrouve->nGetHauteurImage();
            }
            if (m_piImageFond) return;
        }
    }
    tagSIZE st{0, 0};
    ChargeImagePNT(pszNom, &m_piImageFond, &st, nOption, -1);
    if (m_piImageFond) {
        m_nLargeurImageFond = st.cx;
        m_nHauteurImageFond = st.cy;
    }
}

CSize2D CBouton::stGetTailleImageLibelleDestApi() {
    int nVertical = 1, nImages = 0;
    if (_bEstGifAnimee(m_piImage, &nImages) && nImages > 0) nVertical = nImages;
    if (bAvecAnimationImageLibParEtat() && m_clGestAnim.bEstLie()) {
        const int nCote = nConvertKVVersAPI(std::min(nGetLargeur(), nGetHauteur()) - 5);
        if (nCote > 0) return CSize2D(nCote, nCote);
    }
    const int nEtats = m_nNbEtatImage > 0 ? m_nNbEtatImage : 1;
    return CSize2D(m_nLargeurImage / nEtats, m_nHauteurImage / nVertical);
}

CSize2D CBouton::stGetTailleImageLib() {
    if (!m_piImage) ChargeImage(0);
    const CSize2D st = stGetTailleImageLibelleDestApi();
    return CSize2D(nConvertAPIVersKV(st.cx), nConvertAPIVersKV(st.cy));
}

CSize2D CBouton::vstGetTailleImageLibelleDestApi() {
    const CSize2D st = stGetTailleImageLibelleDestApi();
    return CSize2D(nConvertAPIVersPX(st.cx), nConvertAPIVersPX(st.cy));
}

// A graphic string used as the image name is measured by the views, which
// draw it; the image strip is measured here.
int CBouton::_nGetLargeurBitmap() {
    if (!m_piImage || bChaineGraphiqueImage(pszGetNomImage())) return 0;
    return m_piImage->nGetLargeurImage() / (m_nNbEtatImage > 0 ? m_nNbEtatImage : 1);
}

int CBouton::_nGetHauteurBitmap() {
    if (!m_piImage || bChaineGraphiqueImage(pszGetNomImage())) return 0;
    return m_piImage->nGetHauteurImage();
}

IImagePNT* CBouton::_piChargeImagePourProp(const CAny& clValeur, CSize2D* pstTaille, int nOptionChargement) {
    tagSIZE st{0, 0};
    IImagePNT* pi = piChargeImagePourProp(*this, clValeur, &st, nOptionChargement);
    if (pi && pstTaille) *pstTaille = CSize2D(st.cx, st.cy);
    return pi;
}

bool CBouton::bAvecAnimationImageLibParEtat(CGestAnimImageLibelleBtn** ppGest) {
    if (!m_pclParamAnim || !m_pclParamAnim->bAvecAnim()) return false;
    if (ppGest) *ppGest = &m_clGestAnim;
    return true;
}

void CBouton::vPreCreate() {
    if (bAvecAnimationImageLibParEtat()) m_clGestAnim.Init(this);
}

bool CBouton::vbClientTransparent() {
    if (m_bImageFondEnAttente) {
        // A PNG background is taken as transparent without loading it.
        if (bExtensionEgale_BI(pszGetNomImageFond(), L".png")) return true;
        m_bImageFondEnAttente = 0;
        _ChargeImageFond();
    }
    CStyleBouton* pclStyle = pclGetStyleBouton();
    if (!m_piImageFond)
        return pclStyle && pclStyle->clGetCadreBouton().clGetCadreEtat(eGetEtatBtn(0)).bPartieTransparente();
    CStyleImage* pclImage = pclStyle ? pclStyle->pclGetStyleImageFond() : nullptr;
    return !(pclImage && pclImage->eGetModeTransparence() == 1 && !m_piImageFond->bAvecTransparence());
}

void CBouton::VisiteTousLesEtat(IVisiteurVignetteAnimBtn* piVisiteur) {
    if (!bAvecAnimationImageLibParEtat()) return;
    m_clGestAnim.Init(this);
    m_clGestAnim.OnInitAnimationService();
    m_clGestAnim.VisiteTousLesEtat(piVisiteur);
}

IImagePNT* CBouton::vpiGetOuChargeImageSource() {
    if (!*pszGetNomImage()) return nullptr;
    IImagePNT* pi = nullptr;
    ChargeImagePNT(pszGetNomImage(), &pi, nullptr, 1, -1);
    return pi;
}

void CBouton::xSet_PropImage(const CAny& clValeur, const STProp*) {
    CAny clTravail;
    int nOk = 0;
    const wchar_t* psz = pszGetCSTRFromCAnyRC(clValeur, &clTravail, &nOk);
    const CTString sTexte(nOk && psz ? psz : L"");
    if (bEstTexteLangage_BI(clValeur) && std::wcscmp(sTexte.pszGet() ? sTexte.pszGet() : L"", pszGetNomImage()) == 0)
        return;
    m_sNomImage = sTexte;
    ArreteAnimation();
    Libere_BI(m_piImage);
    if (!bVivant()) return;
    const int nOption = _nGetFlagChargeImagePNT();
    tagSIZE st{0, 0};
    m_piImage = piChargeImagePourProp(*this, clValeur, &st, nOption);
    m_nLargeurImage = m_piImage ? nConvertTailleImageVersAPI(m_piImage, st.cx) : 0;
    m_nHauteurImage = m_piImage ? nConvertTailleImageVersAPI(m_piImage, st.cy) : 0;
    UpdateGeometry(0, 0);
    Invalidate(nullptr, 0);
}

void CBouton::xSet_PropImageFond(const CAny& clValeur, const STProp*) {
    CAny clTravail;
    int nOk = 0;
    const wchar_t* psz = pszGetCSTRFromCAnyRC(clValeur, &clTravail, &nOk);
    const CTString sTexte(nOk && psz ? psz : L"");
    if (bEstTexteLangage_BI(clValeur) &&
        std::wcscmp(sTexte.pszGet() ? sTexte.pszGet() : L"", pszGetNomImageFond()) == 0)
        return;
    m_sNomImageFond = sTexte;
    Libere_BI(m_piImageFond);
    m_nLargeurImageFond = m_nHauteurImageFond = 0;
    if (!bVivant()) return;
    // Loaded now: nothing is left pending that would load it again by name.
    m_bImageFondEnAttente = 0;
    tagSIZE st{0, 0};
    m_piImageFond = piChargeImagePourProp(*this, clValeur, &st, nGetFlagChargeImageFondPNT());
    if (m_piImageFond) {
        m_nLargeurImageFond = st.cx;
        m_nHauteurImageFond = st.cy;
    }
    Invalidate(nullptr, 0);
}

void CBouton::xSet_PropValeur(const CAny& clValeur, const STProp*) {
    CAny clTravail;
    int nOk = 0;
    const wchar_t* psz = pszGetCSTRFromCAnyRC(clValeur, &clTravail, &nOk);
    const CTString sTexte(nOk && psz ? psz : L"");
    // The load option as if the text were the image name.
    const CTString sAncien = m_sNomImage;
    m_sNomImage = sTexte;
    const int nOption = _nGetFlagChargeImagePNT();
    m_sNomImage = sAncien;
    tagSIZE st{0, 0};
    if (IImagePNT* pi = piChargeImagePourProp(*this, clValeur, &st, nOption)) {
        ArreteAnimation();
        m_sNomImage = sTexte;
        Libere_BI(m_piImage);
        m_piImage = pi;
        m_nLargeurImage = nConvertTailleImageVersAPI(pi, st.cx);
        m_nHauteurImage = nConvertTailleImageVersAPI(pi, st.cy);
        if (bVivant()) {
            UpdateGeometry(0, 0);
            Invalidate(nullptr, 0);
            UpdateWindow();
        }
        return;
    }
    const wchar_t* pszTexte = sTexte.pszGet() ? sTexte.pszGet() : L"";
    if (std::wcscmp(pszTexte, pszGetLibelle()) != 0) {
        SetLibelle(pszTexte);
        Invalidate(nullptr, 0);
        UpdateWindow();
    }
}

void CBouton::xGet_PropImageMode(CAny* pclResultat, const STProp*) {
    CStyleBouton* pclStyle = pclGetStyleBouton();
    CStyleImage* pclImage = pclStyle ? pclStyle->pclGetStyleImage() : nullptr;
    SetCAnyEntier(pclResultat, pclImage ? nConvertImageModeImgVersKL_BI(pclImage->eGetMode()) : 0);
}

void CBouton::xSet_PropImageMode(const CAny& clValeur, const STProp* pstProp) {
    eIMG_MODE eMode{};
    if (!bConvertImageModeKLVersImg_BI(clValeur, &eMode)) {
        CTString sPropriete;
        s_GetNomPropLangInterne(pstProp ? pstProp->nPropriete : 85, sPropriete);
        throw _CXErrorModule<1>(kErreurModeImage_BI, pszGetName(), sPropriete.pszGet());
    }
    CStyleBouton* pclStyle = pclGetStyleBoutonModif();
    CStyleImage* pclImage = pclStyle ? pclStyle->pclGetStyleImage() : nullptr;
    if (!pclImage) return;
    const uint32_t dwAncien = static_cast<uint32_t>(pclImage->eGetMode());
    pclImage->SetMode(eMode);
    if ((static_cast<uint32_t>(eMode) & kModeTailleKV_BI) && !(dwAncien & kModeTailleKV_BI)) {
        const tagSIZE st = stConvertSizeAPIVersKV(tagSIZE{m_nLargeurImage, m_nHauteurImage});
        m_nLargeurImage = st.cx;
        m_nHauteurImage = st.cy;
    }
    UpdateGeometry(0, 0);
    OnModifPropModele(85);
}
