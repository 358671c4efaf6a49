// The edit control's look: text and background colours with the greyed and
// read-only states, the frame as part of the client background, the
// calendar and delete buttons at its right side, the cue text of an empty
// control (the application's, built from the bounds or the mandatory
// setting, or the caption), the password display, and the settings this
// back end keeps without effect.
#include <cstdarg>
#include <cwchar>

#include "base/resources/accesdllres.h"
#include "base/gdi/Couleur.h"
#include "base/masks/MasqueNumerique.h"
#include "base/runtime/MyModuleInfo.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/draw/InfoDessin.h"
#include "gui/draw/Police.h"
#include "gui/habillage/Decor9Images.h"
#include "gui/habillage/Libelle.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/saisie/IVueChampSaisie.h"
#include "gui/style/StyleSaisie.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace saisie_apparence {

// Module texts of the automatic cue text.
enum : unsigned {
    TEXTE_SAISIE_OBLIGATOIRE = 1938,
    MSG_CONSEIL_MIN_MAX = 5944,
    MSG_CONSEIL_MIN = 5946,
    MSG_CONSEIL_MAX = 5947,
};
// Frame kinds.
constexpr int CADRE_9IMAGES = 24;
constexpr int CADRE_27 = 27;
constexpr int CADRE_29 = 29;
// The nine-image part that stands for "any part".
constexpr int PARTIE_CENTRE_REFERENCE = 10;
// The maximum a description stores for "no maximum".
constexpr const wchar_t* BORNE_MAX_SANS_LIMITE = L"4294967295";
// The side button's own width before its margin, in product units.
constexpr int LARGEUR_BOUTON = 16;

bool bSansCouleur(uint32_t n) { return n == 0xFFFFFFFFu || n == 0xFF000000u; }

// The module's text nMessage with its arguments.
void FormateMessage(CTString* ps, unsigned nMessage, ...) {
    va_list args;
    va_start(args, nMessage);
    if (!DLLRES_bFormatMessageList(KLL_pstGetMyModuleInfo(), nMessage, ps, &args)) ps->Vide();
    va_end(args);
}

// A nine-image frame with an image.
CDecor9Images* pclDecorAvecImage(const CCadre& cl) {
    if (cl.eGetStyle() != CADRE_9IMAGES || !*cl.pszGetImage()) return nullptr;
    return cl.pclGet9Images();
}

}  // namespace saisie_apparence

namespace sa = saisie_apparence;

// ---------------------------------------------------------------------------
// Colours

uint32_t CSaisie::vclGetPropCouleur() {
    CStyleSaisie* pclStyle = _pclGetStyleSaisie();
    return pclStyle ? pclStyle->clGetPoliceSaisie().clGetCouleur().nGetValeur() : CChamp::vclGetPropCouleur();
}

void CSaisie::vSetPropCouleur(uint32_t nCouleur) {
    CStyleSaisie* pclStyle = _pclGetStyleSaisieModif();
    if (!pclStyle) return CChamp::vSetPropCouleur(nCouleur);
    pclStyle->clGetPoliceSaisie().SetCouleur(CCouleur(nCouleur));
    if (bVivant()) Invalidate(nullptr, 1);
}

uint32_t CSaisie::vclGetPropCouleurFond() {
    CStyleSaisie* pclStyle = _pclGetStyleSaisie();
    return pclStyle ? pclStyle->clGetCouleurFondSaisie().nGetValeur() : CChamp::vclGetPropCouleurFond();
}

void CSaisie::vSetPropCouleurFond(uint32_t nCouleur) {
    CStyleSaisie* pclStyle = _pclGetStyleSaisie();
    if (!pclStyle) return CChamp::vSetPropCouleurFond(nCouleur);
    if (pclStyle->clGetCouleurFondSaisie().nGetValeur() == nCouleur) return;
    pclStyle = _pclGetStyleSaisieModif();
    pclStyle->SetCouleurFondSaisie(CCouleur(nCouleur));
    UpdateBackgroundColor();
}

void CSaisie::UpdateBackgroundColor() {
    if (IVueChampSaisie* pi = _piGetVueTexte()) pi->vUpdateBackgroundColor(CCouleur(_vclGetBackGroundColor()));
}

uint32_t CSaisie::_vclGetBackGroundColor() {
    if (bForceFondTransparent()) return CCouleur::Transparent.nGetValeur();
    CStyleSaisie* pclStyle = _pclGetStyleSaisie();
    if (!pclStyle) return CChamp::_vclGetBackGroundColor();
    const uint32_t nFond = pclStyle->clGetCouleurFondSaisie().nGetValeur();
    if (m_bChangeCouleurInactif && (bIsGrayed() || bIsReadOnly()) && nFond == CCouleur::SysFondFenetre.nGetValeur())
        return CCouleur::Sys3DBouton.nGetValeur();
    if (_bCouleurFondForceParEtat()) {
        const CCadre& clCadre = pclStyle->clGetCadreSaisie();
        if (clCadre.eGetStyle() != sa::CADRE_9IMAGES) return nFond;
        if (CDecor9Images* pclDecor = sa::pclDecorAvecImage(clCadre)) {
            CCouleur clFond(nFond);
            if (const uint32_t n = pclDecor->nGetCouleurPixelCentral(2, &clFond)) return n;
        }
    }
    // An automatic background is the parent's (the control base resolves it).
    return CChamp::_vclGetBackGroundColor();
}

bool CSaisie::_bCouleurFondForceParEtat() {
    CStyleSaisie* pclStyle = _pclGetStyleSaisie();
    if (!pclStyle || !m_bChangeCouleurInactif || !(bIsGrayed() || bIsReadOnly())) return false;
    const uint32_t nFond = pclStyle->clGetCouleurFondSaisie().nGetValeur();
    if (nFond != CCouleur::SysFondFenetre.nGetValeur() && nFond != CCouleur::Blanc.nGetValeur()) return false;
    const CCadre& clCadre = pclStyle->clGetCadreSaisie();
    CDecor9Images* pclDecor = sa::pclDecorAvecImage(clCadre);
    if (!pclDecor) return false;
    return !pclDecor->bZoneCentralAffichee(sa::PARTIE_CENTRE_REFERENCE) && pclDecor->bZoneCentralAffichee(0) &&
           clCadre.nGetNbEtat9Images() > 1;
}

bool CSaisie::vbCadreNCEstFondZoneClient() {
    if (m_byNCEstFondClient) return true;
    CStyleSaisie* pclStyle = _pclGetStyleSaisie();
    if (!pclStyle) return false;
    const CCadre& clCadreLibelle = pclStyle->clGetCadreLibelle();
    if (CDecor9Images* p = sa::pclDecorAvecImage(clCadreLibelle); p && p->bZoneCentralAffichee(0)) return true;
    const CCadre& clCadre = pclStyle->clGetCadreSaisie();
    if (sa::pclDecorAvecImage(clCadre)) return !_bCouleurFondForceParEtat();
    const auto bArrondi = [](const CCadre& c) {
        return c.bArrondi() && (c.nGetLargeurDiametreArrondi() > 7 || c.nGetHauteurDiametreArrondi() > 7);
    };
    return bArrondi(clCadreLibelle) || bArrondi(clCadre);
}

bool CSaisie::vbClientTransparent() {
    CStyleSaisie* pclStyle = _pclGetStyleSaisie();
    if (pclStyle && vbCadreNCEstFondZoneClient() &&
        sa::bSansCouleur(pclStyle->clGetCadreLibelle().clGetCouleurFond().nGetValeur()) &&
        pclStyle->clGetCadreSaisie().eGetStyle() == sa::CADRE_27)
        return true;
    return CChamp::vbClientTransparent();
}

bool CSaisie::vbNCTransparent() {
    CStyleSaisie* pclStyle = _pclGetStyleSaisie();
    if (pclStyle) {
        if (!bMultiligne() && sa::bSansCouleur(pclStyle->clGetCouleurFondSaisie().nGetValeur()) && m_nEtatNC > 1)
            return true;
        if (vbEstSaisieDeCombo() && sa::bSansCouleur(pclStyle->clGetCadreLibelle().clGetCouleurFond().nGetValeur()))
            return true;
    }
    return CChamp::vbNCTransparent();
}

void CSaisie::InitCadreSaisie(CCadre* pclCadre) {
    CStyleSaisie* pclStyle = _pclGetStyleSaisie();
    if (!pclCadre || !pclStyle) return;
    pclCadre->CopieFrom(&pclStyle->clGetCadreSaisie());
    pclCadre->SetChampUserPNT(this, nullptr, 1);
    const int eStyle = pclCadre->eGetStyle();
    const uint32_t nFond = _vclGetBackGroundColor();
    if ((eStyle != sa::CADRE_9IMAGES && eStyle != sa::CADRE_27 && eStyle != sa::CADRE_29) || sa::bSansCouleur(nFond))
        return;
    if (eStyle == sa::CADRE_9IMAGES) pclCadre->SetCouleurFondCentre9Image(CCouleur(nFond));
    else pclCadre->SetCouleurFond(CCouleur(nFond));
}

uint32_t CSaisie::dwGetCouleurPourValeur(const CAny* pclValeur) {
    if (!pclValeur) return COULEUR_NON_CAPTUREE;
    CMasqueNumerique* pclMasque = m_eTypeSaisie == TYPESAISIE_NUMERIQUE ? _pclMasqueNumerique() : nullptr;
    if (!pclMasque || !pclMasque->bCouleurDependDeLaValeur()) return COULEUR_NON_CAPTUREE;
    CChamp* pclParent = dynamic_cast<CChamp*>(vpclGetParentKL());
    const bool bSaisie = bIHaveFocus() && !(pclParent && pclParent->nGetIDObjet() == 102);
    if (pclValeur->bIsNullBD()) return pclMasque->dwGetCouleurPourPourNull();
    CTString sTexte;
    _ValeurKLVersChaine(*pclValeur, &sTexte, bSaisie ? 1 : 0);
    return pclMasque->dwGetCouleurPourValeur(sTexte.pszGet(), bSaisie);
}

void CSaisie::vSetFont(const CLogFont96& stPolice, uint32_t nCouleur) {
    CStyleSaisie* pclStyle = _pclGetStyleSaisieModif();
    if (!pclStyle) return;
    const bool bAnsiAvant = _vbForceAnsi();
    pclStyle->clGetPoliceSaisie().SetLogFont(&stPolice);
    if (nCouleur != COULEUR_NON_CAPTUREE) pclStyle->clGetPoliceSaisie().SetCouleur(CCouleur(nCouleur));
    if (!bVivant()) return;
    if (_vbForceAnsi() != bAnsiAvant) {
        _DestroyAndRecreate();
        return;
    }
    if (IVueChampSaisie* pi = _piGetVueTexte()) pi->vSetPolice(pclStyle->clGetPoliceSaisie(), 6);
    _UpdateRectSaisieSysteme();
    // While the widget is updated the caller repaints.
    if (m_byFlags2 & FLAG2_MAJ_WIDGET) return;
    Invalidate(nullptr, 1);
    MAJZoneNC();
}

CPolice* CSaisie::vpclGetGetPolice() {
    CStyleSaisie* pclStyle = _pclGetStyleSaisie();
    return pclStyle ? &pclStyle->clGetPoliceSaisie() : nullptr;
}

// ---------------------------------------------------------------------------
// Side buttons

bool CSaisie::bAvecBtnCalendrier() {
    if (m_eTypeSaisie != TYPESAISIE_DATE || bEstTypeSaisieDateHeure()) return false;
    if (CFenPrincipale* pclFen = pclGetFenPrincipale(); pclFen && pclFen->bEstPopup()) return false;
    if (m_piTable && bIsGrayed()) return false;
    return m_bBoutonCalendrier != 0;
}

int CSaisie::nGetLargeurBoutonCalendrier() {
    CStyleSaisie* pclStyle = _pclGetStyleSaisie();
    const int n = sa::LARGEUR_BOUTON + (pclStyle ? static_cast<int>(pclStyle->clGetCadrePicto().stGetTailleMarge().cx) : 0);
    return nConvertKVVersAPI(n);
}

void CSaisie::_GetRectNcBoutonCalendrierOuCalc(tagRECT* prc) {
    if (!prc) return;
    // Right of the client area, over its height, in the control's widget:
    // the client area is what the frames, the indents and the button leave
    // of the control (the room the editor is given), not the client size
    // kept for the language.
    const bool bVivantChamp = bVivant();
    tagRECT rcClient{0, 0, bVivantChamp ? nGetLargeur() : nGetLargeurInitiale(),
                     bVivantChamp ? nGetHauteur() : nGetHauteurInitiale()};
    vReduitDesDimentionsDuCadreEx(CInfoDessin(), &rcClient, 0);
    prc->left = rcClient.right;
    prc->right = prc->left + nGetLargeurBoutonCalendrier();
    prc->top = rcClient.top;
    prc->bottom = rcClient.bottom;
}

bool CSaisie::bAssezLargePourAjoutCalendrier() {
    IVueChampSaisie* pi = _piGetVueTexte();
    if (!pi) return false;
    CAny clDate;
    SetCAnyTexte(&clDate, L"20130101");
    CTString sTexte;
    FormateValeur(clDate, &sTexte, 1);
    return !pi->vbTexteTropLarge(sTexte.pszGet(), nGetLargeurInt() - nGetLargeurBoutonCalendrier(), nullptr);
}

bool CSaisie::bAvecBoutonSuppression(int nOperation) {
    // The setting first: without a delete button the displayed text need
    // not be read.
    if (m_eTypeSaisie != TYPESAISIE_TEXTE || m_nBoutonSuppression == 0) return false;
    if (nOperation == 0 && _bTexteWidgetVide()) return false;
    if (bAvecBtnCalendrier()) return false;
    if (bModeEdition() || nOperation == 1) return true;
    switch (m_nBoutonSuppression) {
        case 1: return bIsEnabled() && bIHaveFocus();
        case 2: return !bIHaveFocus();
        case 3: return true;
        default: return false;
    }
}

void CSaisie::_onClicBoutonSupprimer() {
    if (bGetPrendFocus() && !bIHaveFocus() && !bSetFocus(2, nullptr)) return;
    CTString sAvant;
    GetPlainTextAffiche(&sAvant, 0);
    IVueChampSaisie* pi = _piGetVueTexte();
    const int nPos = pi ? pi->vnPosCurseur() : 0;
    CAny clVide;
    SetCAnyTexte(&clVide, L"");
    _SetValeurInternal(clVide);
    // The button may go: the editor takes the freed room.
    MAJZoneNC();
    if (sAvant.nTaille() > 0) _vOnModifParBoutonSuppression(sAvant, nPos);
}

void CSaisie::_MAJBoutonFaaADroite() {
    if (!bVivant() || (bAvecBoutonFaaADroite() ? 1 : 0) == m_bBoutonADroitePlace) return;
    MAJZoneNC();
    Invalidate(nullptr, 0);
}

void CSaisie::_vOnModifParBoutonSuppression(const CTString& sAvant, int nPosCurseur) {
    onModification(MODIF_PAR_UTILISATEUR, nullptr, sAvant.pszGet(), L"", nPosCurseur);
}

// ---------------------------------------------------------------------------
// Cue text

bool CSaisie::_bTexteConseilOuBulleAutoSurBorne() const {
    return _bTypeAvecBorne() && (_bBorneDefinie(m_clBorneMin) || _bBorneDefinie(m_clBorneMax));
}

bool CSaisie::_bTexteConseilAuto() const {
    return m_bTexteConseilAuto && m_sTexteConseil.nTaille() == 0 &&
           (_bTexteConseilOuBulleAutoSurBorne() || m_bSaisieObligatoire);
}

bool CSaisie::_bBulleAuto() { return m_bBulleAideAuto && (_bTexteConseilOuBulleAutoSurBorne() || m_bSaisieObligatoire); }

void CSaisie::_GetTexteConseilOuBulleAuto(CTString* psTexte) {
    if (!psTexte) return;
    if (m_bSaisieObligatoire && !_bTexteConseilOuBulleAutoSurBorne()) {
        sa::FormateMessage(psTexte, sa::TEXTE_SAISIE_OBLIGATOIRE);
        return;
    }
    const auto Borne = [this](const CAny& clBorne, bool bMax, CTString* ps) {
        if (!_bBorneDefinie(clBorne)) return false;
        CAny clTravail;
        int nOk = 0;
        const wchar_t* pszBrut = pszGetCSTRFromCAnyRC(clBorne, &clTravail, &nOk);
        if (bMax && pszBrut && std::wcscmp(pszBrut, sa::BORNE_MAX_SANS_LIMITE) == 0) return false;
        FormateValeur(clBorne, ps, 0);
        if (ps->nTaille() == 0 && m_eTypeSaisie == TYPESAISIE_NUMERIQUE && m_bVideSiZero) ps->Set(L"0");
        return true;
    };
    CTString sMin, sMax;
    const bool bMin = Borne(m_clBorneMin, false, &sMin);
    const bool bMax = Borne(m_clBorneMax, true, &sMax);
    if (bMin && bMax) sa::FormateMessage(psTexte, sa::MSG_CONSEIL_MIN_MAX, sMin.pszGet(), sMax.pszGet());
    else if (bMin) sa::FormateMessage(psTexte, sa::MSG_CONSEIL_MIN, sMin.pszGet());
    else if (bMax) sa::FormateMessage(psTexte, sa::MSG_CONSEIL_MAX, sMax.pszGet());
    else psTexte->Vide();
}

bool CSaisie::bLibelleDansTexteIndication() {
    CStyleSaisie* pclStyle = _pclGetStyleSaisie();
    const wchar_t* pszLibelle = CChamp::_vpszGetLibelleCadre();
    return pclStyle && pclStyle->bGetLibelleCommeTexteConseil() && pszLibelle && *pszLibelle && bEstVide() &&
           !bIHaveFocus();
}

void CSaisie::GetTexteConseil(CTString* psTexte) {
    if (!psTexte) return;
    if (bLibelleDansTexteIndication()) psTexte->Set(CChamp::_vpszGetLibelleCadre());
    else if (m_sTexteConseil.nTaille() > 0) psTexte->Set(m_sTexteConseil.pszGet());
    else if (_bTexteConseilAuto()) _GetTexteConseilOuBulleAuto(psTexte);
}

bool CSaisie::_bTexteConseilExiste() {
    CStyleSaisie* pclStyle = _pclGetStyleSaisie();
    const wchar_t* pszLibelle = CChamp::_vpszGetLibelleCadre();
    if (pclStyle && pclStyle->bGetLibelleCommeTexteConseil() && pszLibelle && *pszLibelle) return true;
    return m_sTexteConseil.nTaille() > 0 || _bTexteConseilAuto();
}

bool CSaisie::bTexteConseilActif() { return bInDessinZR() || m_bTexteConseilAffiche || bLibelleDansTexteIndication(); }

bool CSaisie::vbDrawTexteConseil() {
    if (!(bInDessinZR() || bTexteConseilActif()) || !_bTexteConseilExiste() || !bEstVide()) return false;
    if (m_eTypeSaisie != TYPESAISIE_TEXTE && !m_bVideSiZero) return false;
    return _bTexteWidgetVide();
}

const wchar_t* CSaisie::_vpszGetLibelleCadre() {
    return bLibelleDansTexteIndication() ? L"" : CChamp::_vpszGetLibelleCadre();
}

uint32_t CSaisie::clGetCouleurTexteConseil() {
    if (bInDessinZR()) return CCouleur::GrisFonce.nGetValeur();
    if (m_clCouleurTexteConseil != COULEUR_AUTO) return m_clCouleurTexteConseil;
    return _clGetCoulDefautTexteConseil();
}

uint32_t CSaisie::_clGetCoulDefautTexteConseil() {
    CStyleSaisie* pclStyle = _pclGetStyleSaisie();
    return pclStyle ? pclStyle->clGetCouleurTexteConseil().nGetValeur() : CCouleur::GrisFonce.nGetValeur();
}

uint32_t CSaisie::vclGetCouleurFondTexteConseil() {
    CStyleSaisie* pclStyle = _pclGetStyleSaisie();
    if (pclStyle && bIsEnabled()) return pclStyle->clGetCouleurFondSaisie().nGetValeur();
    return _vclGetBackGroundColor();
}

bool CSaisie::vbPersonnaliseTexteConseil(CLibelle* pclLibelle) {
    CStyleSaisie* pclStyle = _pclGetStyleSaisie();
    CLibelle* pclConseil = pclStyle && pclStyle->bGetPersonnaliseTexteConseil() ? pclStyle->pclGetLibelleTexteConseil()
                                                                                : nullptr;
    if (!pclConseil || !pclLibelle) return false;
    pclLibelle->CopieFrom(*pclConseil);
    if (vbEstSaisieDeCombo()) pclLibelle->SetCouleurFond(CCouleur::Transparent);
    return true;
}

void CSaisie::xGet_PropCouleurTexteIndication(CAny* pclResultat, const STProp*) {
    CStyleSaisie* pclStyle = _pclGetStyleSaisie();
    if (!pclStyle || !pclStyle->bCouleurTexteConseilDefinie()) return SetCAnyEntier(pclResultat, -3);
    SetCAnyEntier(pclResultat, static_cast<int32_t>(pclStyle->clGetCouleurTexteConseil().nGetValeur()));
}

void CSaisie::xSet_PropCouleurTexteIndication(const CAny& clValeur, const STProp*) {
    CStyleSaisie* pclStyle = _pclGetStyleSaisieModif();
    if (!pclStyle) return;
    const int n = nGetINTFromCAnyValDefaut(clValeur, -3);
    if (n == -3) pclStyle->SupprimeCouleurTexteConseil();
    else pclStyle->SetCouleurTexteConseil(CCouleur(static_cast<uint32_t>(n)));
    if (bVivant()) Invalidate(nullptr, 1);
}

// ---------------------------------------------------------------------------
// Password and settings kept without effect

void CSaisie::_InitCharMotDePasse() {
    if (!bPassword()) return;
    if (IVueChampSaisie* pi = _piGetVueTexte()) pi->vInitCharMotDePasse();
}

bool CSaisie::bDessinRtfSansLimiteDroite() {
    if (!m_bDefilAutoH) return false;
    if (!bModeEdition()) return true;
    return bMultiligne();
}
