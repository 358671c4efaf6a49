// The list's housekeeping: its event codes, how it shows its errors, its
// colours and value type, the style and main window handed to its scroll
// bars, its optimal size, the state kept around a looper's redraw, and the
// value its owning combo box sets.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cwchar>

#include "base/errors/XError.h"
#include "gui/controles/Ascenseur.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/habillage/Libelle.h"
#include "gui/listes/ChampCombo.h"
#include "gui/listes/ChampListe.h"
#include "gui/style/StyleListe.h"

namespace {

// Errors shown to the user as a plain information box.
constexpr unsigned ERR_INFO_LISTE_1 = 10463;
constexpr unsigned ERR_INFO_LISTE_2 = 10164;
constexpr unsigned ERR_INFO_LISTE_3 = 75041;
// An information box: the icon, OK only.
constexpr unsigned BOITE_INFORMATION = 64;
// Backgrounds that paint nothing.
constexpr uint32_t COULEUR_AUCUNE = 0xFFFFFFFFu;
constexpr uint32_t COULEUR_TRANSPARENTE = 0xFF000000u;
// The move of the visible zone that puts a saved position back.
constexpr int32_t ACTION_RESTAURE_POSITION = 9;

}  // namespace

const int32_t* CChampListe::pclGetTablePcodeUtilise() {
    static const int32_t s_tab[] = {14, 35, 33, 15, 16, 22, 23, 24, 25, -1};
    return s_tab;
}

// ---------------------------------------------------------------------------
// Errors

void CChampListe::vShowRuntimeErrorUser(CXError* pclErreur) {
    if (!pclErreur || !piGetVM() || bModeEdition()) return;
    // The binding error the control base builds comes back here: it is shown
    // as it stands.
    if (m_bErreurLiaisonEnCours) {
        CChamp::vShowRuntimeErrorUser(pclErreur);
        return;
    }
    const unsigned nCode = pclErreur->nGetUserErrorCode();
    if (nCode == ERR_INFO_LISTE_1 || nCode == ERR_INFO_LISTE_2 || nCode == ERR_INFO_LISTE_3) {
        const wchar_t* pszMessage = pclErreur->pszGetUserMessage();
        nMessageBoxObj(pszMessage ? pszMessage : L"", BOITE_INFORMATION);
        return;
    }
    m_bErreurLiaisonEnCours = 1;
    TraiteRuntimeErrorUserPourLiaison(0, bAccesMosa() ? 1 : 0, pszGetNomKL(), nullptr, pclErreur);
    m_bErreurLiaisonEnCours = 0;
}

void CChampListe::__AfficheErreurKLExport(const wchar_t* pszTexte) {
    if (!pszTexte || !*pszTexte || !piGetVM()) return;
    CFenPrincipale* pclFen = pclGetFenPrincipale();
    CFenCommun* pclSur = pclFen ? static_cast<CFenCommun*>(pclFen) : static_cast<CFenCommun*>(this);
    pclSur->nMessageBoxObj(pszTexte, BOITE_INFORMATION);
}

void CChampListe::_vAfficheMessageAide() {
    if (bEstDDCombo() || bEstDDSaisie()) return;
    CChamp::_vAfficheMessageAide();
}

// ---------------------------------------------------------------------------
// Colours and value type

uint32_t CChampListe::_vclGetBackGroundColor() {
    const uint32_t nFond = vclGetPropCouleurFond();
    if ((nFond == COULEUR_AUCUNE || nFond == COULEUR_TRANSPARENTE) && (bEstDDCombo() || bEstDDSaisie()))
        if (CFenPrincipale* pclFen = pclGetFenPrincipale()) return pclFen->_vclGetBackGroundColor();
    return CChamp::_vclGetBackGroundColor();
}

uint32_t CChampListe::clGetGouleurTexteSelection() {
    CStyleListe* pclStyle = pclGetStyleListe();
    if (!pclStyle) return CCouleur::SysSelectedText.nGetValeur();
    return pclStyle->clGetLibelleLigneSelect().clGetCouleur().nGetValeur();
}

uint16_t CChampListe::klGetTypeKL() {
    if (m_eModeAcces == TAD_MEMOIRE || bLaValeurEstLIndice()) return ANYTYPE_KLI4;
    CAny clValeur;
    GetValeurListe(&clValeur);
    return clValeur.nGetTypeCode();
}

// ---------------------------------------------------------------------------
// Style and main window

void CChampListe::onModifStyle() {
    if (CStyleListe* pclStyle = pclGetStyleListe())
        for (CAscenseur* pcl : {pclGetAscenseurV(), pclGetAscenseurH()})
            if (pcl) pcl->CopieStyle(pclStyle->clGetStyleAscenseur());
    m_clCacheHauteur.SetInvalide();
    m_nHauteurDefautCache = -1;
    MAJZoneNC();
}

void CChampListe::SetFenetrePrincipale(CFenPrincipale* pclFen) {
    CChamp::SetFenetrePrincipale(pclFen);
    for (CAscenseur* pcl : {pclGetAscenseurV(), pclGetAscenseurH()})
        if (pcl) pcl->SetFenetrePrincipale(pclFen);
}

// ---------------------------------------------------------------------------
// Optimal size

tagSIZE CChampListe::_stGetTailleTouteLignes() {
    int nLargeurMax = 0;
    const long n = nListeOccurrence();
    for (long l = 0; l < n; ++l)
        if (const wchar_t* psz = pGetLigne(l)) nLargeurMax = std::max(nLargeurMax, nCalculeLargeurTexte(psz));
    tagSIZE st{nLargeurMax, 0};
    if (CLayoutManager_Base* pclLayout = pclGetLayout()) {
        const STTailleD stTout = pclLayout->vclGetTailleTouteLigne(&m_clCacheHauteur);
        st.cx = static_cast<int>(std::ceil(stTout.cx));
        st.cy = static_cast<int>(std::ceil(stTout.cy));
    } else {
        st.cy = static_cast<int>(std::min<int64_t>(_nGetSigmaHauteurLignes(-1), INT32_MAX));
    }
    // A list box is as wide as its widest line, whatever its layout's width.
    if (dwGetId() == 7) st.cx = nLargeurMax;
    return st;
}

bool CChampListe::vbGetTailleOptimale(tagSIZE* pstOptimale, tagSIZE, unsigned) {
    if (!pstOptimale || bEstVide() || bMultiColonne()) return false;
    *pstOptimale = _stGetTailleTouteLignes();
    return true;
}

bool CChampListe::_bTouteLignesEntreDans(const tagSIZE& stTaille) {
    const tagSIZE st = _stGetTailleTouteLignes();
    return st.cx <= stTaille.cx && st.cy <= stTaille.cy;
}

// ---------------------------------------------------------------------------
// Around a looper's redraw

void CChampListe::vSauveParamAvantRedrawZR() {
    CSCrollViewListe* pclVue = pclGetScrollView();
    m_stPosSauveeZR = pclVue ? pclVue->vclGetPosZoneVisible() : STPointD{};
    m_nDecalageSauveZR = m_nDecalageH;
    m_bParamSauveZR = 1;
    m_nDecalageH = 0;
}

void CChampListe::vRestaureParamApresRedrawZR() {
    // Nothing to put back when nothing was kept.
    if (!m_bParamSauveZR) return;
    m_bParamSauveZR = 0;
    if (CSCrollViewListe* pclVue = pclGetScrollView())
        pclVue->vbSetPosZoneVisible(m_stPosSauveeZR, ACTION_RESTAURE_POSITION);
    m_nDecalageH = m_nDecalageSauveZR;
}

// ---------------------------------------------------------------------------
// Value from the owning combo box

void CChampListe::SetValeurListeFromCombo(const CAny& clValeur) {
    CTString sTexte;
    _sTexteDe(clValeur, &sTexte);
    const bool bVide = !sTexte.pszGet() || !*sTexte.pszGet();
    if (bUseValSpecialUser() && !bVide && m_sValMemSpecialUser.pszGet() &&
        std::wcscmp(sTexte.pszGet(), m_sValMemSpecialUser.pszGet()) == 0) {
        if (m_pclComboParent) m_pclComboParent->SetModeComboOptimise(0);
        SetValeurPosition(0);
        return;
    }
    if (bVide && !m_bValeurEstgLien && !(m_dwVus & VU_LIEN_VIDE)) {
        SetValeurPosition(-1);
        return;
    }
    SetValeurListe(clValeur);
    _MontreLigneFocus();
}
