// The main window's title (with the project name in place of its markers),
// its background image from a name or from bytes, with or without the
// nine-image decoration, whether the background must be erased before the
// image is drawn, its background and automatic text colours; and the
// window's part in the automatic closing of message boxes and in the
// disabled automatic features of its controls.
#include <cwchar>
#include <cwctype>
#include <string>

#include <QtWidgets/QWidget>

#include "base/abi/IImagePNT.h"
#include "base/gdi/Couleur.h"
#include "base/gdi/StyleImage.h"
#include "base/values/Any.h"
#include "gui/application/Exe.h"
#include "gui/application/FermetureAutoMsgBox.h"
#include "gui/champ/BarreMessage.h"
#include "gui/draw/FondDegrade.h"
#include "gui/style/Style.h"
#include "gui/champ/Champ.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/habillage/Decor9Images.h"
#include "gui/style/StyleFenPrincipale.h"

namespace {

const wchar_t* const kMARQUEURS[] = {L"[%Nom du Projet%]", L"[%Project Name%]"};

// Every occurrence of the marker in the text replaced by the name.
std::wstring sRemplace(std::wstring s, const std::wstring& sMarqueur, const std::wstring& sNom) {
    for (size_t n = s.find(sMarqueur); n != std::wstring::npos; n = s.find(sMarqueur, n + sNom.size()))
        s.replace(n, sMarqueur.size(), sNom);
    return s;
}

// Bytes below this size are never taken for an image.
constexpr TAILLEANY kTAILLE_MIN_IMAGE_BINAIRE = 1040;

}  // namespace

// ---- Title ----

bool CFenPrincipale::_SetTitre_GestSubsitutionNomAppli(const wchar_t*& pszTitre, CTString* psTemp) {
    if (!pszTitre || !psTemp || !gpclExe) return false;
    if (!std::wcsstr(pszTitre, kMARQUEURS[0]) && !std::wcsstr(pszTitre, kMARQUEURS[1])) return false;
    const wchar_t* pszNom = gpclExe->pszGetNomProjet();
    const std::wstring sNom = pszNom ? pszNom : L"";
    std::wstring s = pszTitre;
    for (const wchar_t* pszMarqueur : kMARQUEURS) s = sRemplace(std::move(s), pszMarqueur, sNom);
    *psTemp = s.c_str();
    pszTitre = psTemp->pszGet();
    return true;
}

void CFenPrincipale::SetTitre(const wchar_t* pszTitre) {
    m_sTitreDonne = pszTitre ? pszTitre : L"";
    const wchar_t* psz = m_sTitreDonne.pszGet() ? m_sTitreDonne.pszGet() : L"";
    CTString sTemp;
    _SetTitre_GestSubsitutionNomAppli(psz, &sTemp);
    m_sTitre = psz;
    if (QWidget* pWidget = pGetFenetre()) pWidget->setWindowTitle(QString::fromWCharArray(m_sTitre.pszGet()));
}

void CFenPrincipale::GetTitreAffiche(CTString* psTitre) const {
    if (psTitre) *psTitre = m_sTitre.pszGet() ? m_sTitre.pszGet() : L"";
}

bool CFenPrincipale::bBarreDeTitreEstVisible() {
    return m_bBarreDeTitre && m_eTypeCadre != 1 && m_eTypeCadre != 2 && !bEstSupportFISource(nullptr);
}

// ---- Background image ----

void CFenPrincipale::_SetImageFondFromIImagePnt(IImagePNT* piImage, int /*eOption*/) {
    STImageFondVue& st = m_stImageFondVue;
    // The caller's reference becomes the window's.
    if (st.piImage) st.piImage->Release();
    st.piImage = piImage;
    st.sNom = pszGetImageFond() ? pszGetImageFond() : L"";
    st.bEssaye = true;
    if (!bGetUseDecorFond9image() || !m_pclDecorFond) return;
    const wchar_t* pszNom = st.sNom.pszGet();
    m_pclDecorFond->SetImageBase(piImage, piImage && pszNom && *pszNom ? pszNom : nullptr);
}

// Reloads the background image from its name through the common loader
// (warning 10600 when a named image does not load); the view keeps it.
void CFenPrincipale::_ChargeImageFond(int nOption) {
    const wchar_t* pszNom = pszGetImageFond() ? pszGetImageFond() : L"";
    IImagePNT* piImage = nullptr;
    if (*pszNom) ChargeImagePNT(pszNom, &piImage, nullptr, bGetUseDecorFond9image() ? 2 : 0, -1);
    _SetImageFondFromIImagePnt(piImage, nOption ? 1 : 0);
}

void CFenPrincipale::SetUseDecorFond9image(int bUtilise) {
    m_bUseDecorFond9image = bUtilise ? 1 : 0;
    if (m_bUseDecorFond9image) {
        if (!m_pclDecorFond) m_pclDecorFond = new CDecor9Images();
        IImagePNT* piImage = _piGetImageFondVue();
        const wchar_t* pszNom = pszGetImageFond();
        m_pclDecorFond->SetImageBase(piImage, piImage && pszNom && *pszNom ? pszNom : nullptr);
        return;
    }
    if (m_pclDecorFond) m_pclDecorFond->SetImageBase(nullptr, nullptr);
    _ChargeImageFond(1);
}

bool CFenPrincipale::bChangeImageFond(const wchar_t* pszNom, int eMode) {
    SetImageFond(pszNom);
    _ChargeImageFond(1);
    IImagePNT* piImage = _piGetImageFondVue();
    if (!piImage) return false;
    if (CStyleImage* pclStyle = _pclGetStyleImageFond()) pclStyle->SetMode(static_cast<eIMG_MODE>(eMode));
    Invalidate(nullptr, 0);
    for (int i = 0; i < nGetNbChampTotal(); ++i)
        if (CChamp* pcl = pclGetChampProfondeur(i)) pcl->vOnChangeImageFond();
    return true;
}

bool CFenPrincipale::_bChargeImageFondFromBin(const CAny& clValeur, int /*nOption*/) {
    if ((clValeur.wGetType() & 0xFF) != ANYTYPE_KLBIN || clValeur.bIsNull()) return false;
    const void* p = nullptr;
    TAILLEANY n = 0;
    if (clValeur.nGetDataAdr(&p) != 0 || clValeur.nGetDataSize(&n) != 0 || !p) return false;
    if (n <= kTAILLE_MIN_IMAGE_BINAIRE) return false;
    STImageFondVue& st = m_stImageFondVue;
    if (st.piImage) {
        st.piImage->Release();
        st.piImage = nullptr;
    }
    // The image no longer comes from a name: the view keeps it as it is.
    st.sNom = L"";
    st.bEssaye = true;
    st.piImage = _piChargeImagePNTFromBuffer(p, static_cast<int>(n), nullptr, nullptr);
    if (bGetUseDecorFond9image() && m_pclDecorFond) m_pclDecorFond->SetImageBase(st.piImage, nullptr);
    return st.piImage != nullptr;
}

void CFenPrincipale::xSet_PropImageFond(const CAny& clValeur) {
    if ((clValeur.wGetType() & 0xFF) == ANYTYPE_KLBIN && !bModeEdition() && _bChargeImageFondFromBin(clValeur, 1)) {
        SetImageFond(L"");
        Invalidate(nullptr, 0);
        return;
    }
    CAny clTemp;
    const wchar_t* psz = pszGetCSTRFromCAny(clValeur, &clTemp, -1, true);
    SetImageFond(psz ? psz : L"");
    if (pGetFenetre()) {
        _ChargeImageFond(1);
        Invalidate(nullptr, 0);
    }
}

void CFenPrincipale::SetFondeDegrade(int bDegrade) {
    m_bFondDegrade = bDegrade ? 1 : 0;
    if (pGetFenetre()) Invalidate(nullptr, 0);
}

bool CFenPrincipale::_bBackgroundNeedErasing(void*) {
    IImagePNT* piImage = _piGetImageFondVue();
    if (!piImage || bGetUseDecorFond9image()) return true;
    const CStyleImage* pclStyle = _pclGetStyleImageFond();
    const int nMode = pclStyle ? static_cast<int>(pclStyle->eGetMode()) : 1;
    if (nMode == 3 || nMode == 4) return false;
    if (nMode != 1 && nMode != 2) return true;
    const tagSIZE st = stGetTailleClientUtile();
    return piImage->nGetHauteurImage() < st.cy || piImage->nGetLargeurImage() < st.cx;
}

int CFenPrincipale::nGetFlagChargeImageFctGxxx(const wchar_t* pszNom) {
    if (pszNom) {
        const size_t n = std::wcslen(pszNom);
        if (n >= 4) {
            std::wstring sFin(pszNom + n - 4);
            for (wchar_t& c : sFin) c = static_cast<wchar_t>(std::towlower(c));
            if (sFin == L".png" || sFin == L".ico") return 1;
        }
    }
    return bGrandePoliceOuZoom() ? 1 : 0;
}

int CFenPrincipale::nGetFlagChargeImageFctGxxxBuffer(const unsigned char* pbyData, int nTaille) {
    if (pbyData && nTaille >= 4 && pbyData[0] == 0x89 && pbyData[1] == 'P' && pbyData[2] == 'N' && pbyData[3] == 'G')
        return 1;
    return bGrandePoliceOuZoom() ? 1 : 0;
}

// ---- Colours (raw values, tags kept) ----

uint32_t CFenPrincipale::clGetPropCouleur() {
    const CStyleFenPrincipale* pclStyle = pclGetStyleFen();
    return pclStyle ? pclStyle->clGetCouleurFond().nGetValeur() : 0xFBADC0DEu;
}

uint32_t CFenPrincipale::clGetPropCouleurFond() {
    const uint32_t cl = clGetPropCouleur();
    return cl == 0xFBADC0DEu ? CCouleur::Sys3DClair.nGetValeur() : cl;
}

uint32_t CFenPrincipale::vclGetcouleurTexteAuto() { return m_clCouleurTexteAuto; }

// ---- Title for the system, gradient and style interfaces, status bar ----

void CFenPrincipale::_GetSysTitre(CTString* psTitre, unsigned /*nOptions*/) const { GetTitreAffiche(psTitre); }

IFondDegrade* CFenPrincipale::piGetFondDegrade() {
    // The gradient is the window's member: the reference asked keeps it
    // above its own count of 1, never to 0.
    return static_cast<IFondDegrade*>(m_clFondDegrade.pIQueryInterface());
}

IStyle* CFenPrincipale::pICreateAndGetStyle() {
    if (!m_pclStyle) hResInit();
    return m_pclStyle ? static_cast<IStyle*>(m_pclStyle->pIQueryInterface()) : nullptr;
}

int CFenPrincipale::nGetNbCaseBarreMessage() const { return m_pclBarreMessage ? m_pclBarreMessage->nGetNbCase() : 0; }

// ---- Images through the application's machine for a window of a special load ----

IVM* CFenPrincipale::_vpiGetVMChargeImage() {
    if (IVM* piVM = piGetVM()) return piVM;
    return bChargementSpecial() && gpclExe ? gpclExe->piGetVM() : nullptr;
}

// ---- The message box's automatic closing ----

void CFenPrincipale::_TermFermetureAutoMsgBox() {
    if (gpclFermetureAutoMsgBox) gpclFermetureAutoMsgBox->TermFromFen();
}

// DesactiveFermetureAuto: FenPrincipaleFermetureAuto.cpp, with the countdown.

// ---- Automatic features ----

CBitOptionFaa CFenPrincipale::_dwGetDesactiFAAEffectif() {
    CBitOptionFaa cl = m_clOptionFaa;
    if (gpclExe) cl.SetMultiBit(gpclExe->clGetFlagDesactiveFAA());
    return cl;
}
