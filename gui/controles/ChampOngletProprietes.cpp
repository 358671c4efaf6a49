// The tab control's language properties of its buttons: image states,
// option, pane offset, the style's button image, the automatic text colour,
// the font and its alphabet, and the button height.
#include "gui/controles/ChampOnglet.h"

#include <algorithm>

#include "base/gdi/Couleur.h"
#include "base/gdi/StyleImage.h"
#include "gui/champ/VoletOnglet.h"
#include "gui/style/StyleOnglet.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {
// Bit 0x40 of the option value lives apart in m_bLargeurPropre. The getter ORs it back in and the
// setter extracts it, so both sides depend on this one mask.
constexpr int nOPTION_LARGEUR_PROPRE = 0x40;
// The model property the automatic text colour changes.
constexpr int nPROP_MODELE_COULEUR_TEXTE_AUTO_ONGLET = 323;
constexpr int nCODE_PAGE_UTF8_ONGLET = 65001;
}

void CChampOnglet::xGet_PropImageEtat(CAny* pclResultat, const STProp*) {
    SetCAnyEntier(pclResultat, _nGetImageEtat());
}

void CChampOnglet::xSet_PropImageEtat(const CAny& clValeur, const STProp*) {
    int nOk = 0;
    // The horizontal state count is forced into 1 to 5: a value of 0 gives 1 and a value of 9
    // gives 5.
    const int n = std::clamp(nGetINTFromCAnyRC(clValeur, &nOk), 1, 5);
    CStyleOnglet* pclStyle = pclGetStyleOnglet();
    if (!pclStyle) return;
    // The inactive and active labels take the same count. The vertical count of each image is read
    // back and passed unchanged, since both are set by one call.
    for (CImageEtLibelle* pcl : {&pclStyle->clGetLibelleInactif(), &pclStyle->clGetLibelleActif()})
        pcl->clGetStyleImage().SetNbImageEtat(n, pcl->clGetStyleImage().nGetNbEtatY());
    if (bVivant()) {
        vUpdateLargeurBouton();
        Invalidate(nullptr, 0);
    }
}

void CChampOnglet::xGet_PropOption(CAny* pclResultat, const STProp* pstProp) {
    CChamp::xGet_PropOption(pclResultat, pstProp);
    if (!m_bLargeurPropre) return;
    int nOk = 0;
    // The bit is merged into the value the base class has just written, so the base call must come
    // first; the other option bits are kept.
    SetCAnyEntier(pclResultat, nGetINTFromCAnyRC(*pclResultat, &nOk) | nOPTION_LARGEUR_PROPRE);
}

void CChampOnglet::xSet_PropOption(const CAny& clValeur, const STProp* pstProp) {
    CChamp::xSet_PropOption(clValeur, pstProp);
    int nOk = 0;
    m_bLargeurPropre = (nGetINTFromCAnyRC(clValeur, &nOk) & nOPTION_LARGEUR_PROPRE) ? 1 : 0;
    UpdateRectVolet();
}

void CChampOnglet::xGet_PropDecalageVolet(CAny* pclResultat, const STProp*) {
    RenvoieXYLHPourPourPropKV(m_nDecalageVolet, pclResultat, 0);
}

void CChampOnglet::xSet_PropDecalageVolet(const CAny& clValeur, const STProp*) {
    // A negative offset becomes 0. The field is stored even before the control is live; the
    // geometry is then left for later.
    m_nDecalageVolet = std::max(0, nGetXYLHPourPourPropKV(clValeur, 0));
    if (!bVivant()) return;
    UpdateGeometry(0, 0);
    Invalidate(nullptr, 0);
    // The active pane draws its own frame, so invalidating the tab control alone is not relied on
    // to refresh it.
    if (CVoletOnglet* pclVolet = pclGetVoletOnglet(m_nNumVoletActif)) pclVolet->InvalidateCadre();
}

uint32_t CChampOnglet::vclGetPropCouleur() {
    const CStyleOnglet* pclStyle = pclGetStyleOnglet();
    // The colour reported is the background of the lower frame, the one vSetPropCouleur fills with
    // the colour exactly as given. Without a tab style the base class answers.
    return pclStyle ? pclStyle->clGetCadreBas().clGetCouleurFond().nGetValeur() : CChamp::vclGetPropCouleur();
}

void CChampOnglet::vSetPropCouleur(uint32_t nCouleur) {
    CStyleOnglet* pclStyle = pclGetStyleOnglet();
    if (!pclStyle) return;
    const CCouleur cl(nCouleur);
    CCadreBtnOnglet& clBoutons = pclStyle->clGetCadreBtnOnglet();
    CCadre& clVolet = pclStyle->clGetCadreBas();
    // The system button colour is applied flat to the buttons, with the system dark shade as
    // second colour of the pane frame. Any other colour takes the branch below, where the shades
    // are derived from it.
    if (nCouleur == CCouleur::Sys3DBouton.nGetValeur()) {
        clBoutons.SetCouleurActif(cl);
        clBoutons.SetCouleurFond(cl);
        clBoutons.SetCouleur(cl);
        clVolet.SetCouleurs(cl, CCouleur::Sys3DFonce);
        clVolet.SetCouleurFond(cl);
    } else {
        // The darker shade outlines buttons and pane, the active button shares the pane's exact
        // colour so that the two join visually, and the inactive buttons get the lighter shade.
        const CCouleur clFonce = cl.clPlusFonce();
        clBoutons.SetCouleur(clFonce);
        clVolet.SetCouleur(clFonce);
        clVolet.SetCouleurFond(cl);
        clBoutons.SetCouleurActif(cl);
        clBoutons.SetCouleurFond(cl.clPlusClair());
    }
    if (!bVivant()) return;
    Invalidate(nullptr, 0);
    if (CVoletOnglet* pclVolet = pclGetVoletOnglet(m_nNumVoletActif)) pclVolet->InvalidateAll();
}

void CChampOnglet::SetState(FEN_ETAT eEtat) {
    if (eEtat == eGetState()) return;
    CChamp::SetState(eEtat);
    // The base class has taken the new state before the panes are told. The active pane is
    // repainted, while the loop below updates the controls of every pane, hidden ones included.
    if (CVoletOnglet* pclVolet = pclGetVoletOnglet(m_nNumVoletActif)) pclVolet->InvalidateAll();
    for (int i = 0; i < _nGetNbVoletListe(); ++i) m_tabVolet[i]->UpdateEtatChamp();
}

// ---------------------------------------------------------------------------
// The style's button image

void CChampOnglet::xGet_PropImage(CAny* pclResultat, const STProp*) {
    AffecteAouWSerlonCompat(vpclGetNomImageBoutonStyle(), pclResultat, 1252);
}

void CChampOnglet::xSet_PropImage(const CAny& clValeur, const STProp*) {
    CStyleOnglet* pclStyle = pclGetStyleOnglet();
    if (!pclStyle) return;
    CAny clTravail;
    int nOk = 0;
    const wchar_t* psz = pszGetCSTRFromCAnyRC(clValeur, &clTravail, &nOk);
    // A value that gives no text clears the name. The image is loaded again before the geometry is
    // computed, so that the layout works from the new image.
    pclStyle->SetImageBouton(_nGetIndiceImageBoutonStyle(), psz ? psz : L"");
    ChargeImageBoutonStyle();
    if (!bVivant()) return;
    UpdateGeometry(0, 0);
    Invalidate(nullptr, 0);
}

// ---------------------------------------------------------------------------
// Automatic text colour

void CChampOnglet::xGet_PropCouleurTexteAutomatique(CAny* pclResultat, const STProp*) {
    const CStyleOnglet* pclStyle = pclGetStyleOnglet();
    const uint32_t n = pclStyle ? pclStyle->clGetCouleurSup().nGetValeur() : CCouleur::Automatique.nGetValeur();
    // The unsigned colour is returned as a signed 32-bit integer: 0xFF000000 reads as -16777216.
    // The setter casts back, so the bits survive a round trip.
    SetCAnyEntier(pclResultat, static_cast<int32_t>(n));
}

void CChampOnglet::xSet_PropCouleurTexteAutomatique(const CAny& clValeur, const STProp*) {
    CStyleOnglet* pclStyle = pclGetStyleOnglet();
    if (!pclStyle) return;
    pclStyle->SetCouleurSup(CCouleur(static_cast<uint32_t>(nGetINTFromCAnyValDefaut(clValeur, 0))));
    OnModifPropModele(nPROP_MODELE_COULEUR_TEXTE_AUTO_ONGLET, 0);
}

uint32_t CChampOnglet::vclGetcouleurTexteAutoChamp() {
    const CStyleOnglet* pclStyle = pclGetStyleOnglet();
    // The automatic value in the style means that no colour was chosen here, so the base class
    // decides; any other value replaces its answer.
    if (!pclStyle || pclStyle->clGetCouleurSup() == CCouleur::Automatique) return CChamp::vclGetcouleurTexteAutoChamp();
    return pclStyle->clGetCouleurSup().nGetValeur();
}

// ---------------------------------------------------------------------------
// Font

void CChampOnglet::xSet_PropPoliceAlphabet(const CAny& clValeur, const STProp* pstProp) {
    if (CStyleOnglet* pclStyle = pclGetStyleOnglet()) {
        // The labels receive 65001 or 0 and nothing else: a value such as 1252 reaches them as 0,
        // while the base class below still receives the original value.
        const int nCodePage = nGetINTFromCAnyValDefaut(clValeur, 0) == nCODE_PAGE_UTF8_ONGLET ? nCODE_PAGE_UTF8_ONGLET : 0;
        pclStyle->clGetLibelleInactif().SetCodePage(nCodePage);
        pclStyle->clGetLibelleActif().SetCodePage(nCodePage);
    }
    CChamp::xSet_PropPoliceAlphabet(clValeur, pstProp);
}

CPolice* CChampOnglet::vpclGetGetPolice() {
    CStyleOnglet* pclStyle = pclGetStyleOnglet();
    // The inactive label's font stands for both, which holds as long as fonts are set through
    // vSetFont, where the two labels change together.
    return pclStyle ? pclStyle->clGetLibelleInactif().pclGetPolice() : nullptr;
}

void CChampOnglet::vSetFont(const CLogFont96& stLogFont, uint32_t clCouleur) {
    CStyleOnglet* pclStyle = pclGetStyleOnglet();
    if (!pclStyle) return;
    for (CImageEtLibelle* pcl : {&pclStyle->clGetLibelleInactif(), &pclStyle->clGetLibelleActif()}) {
        pcl->SetPoliceLibelle(stLogFont);
        // COULEUR_NON_DONNEE changes the font and leaves the two label colours as they are.
        if (clCouleur != COULEUR_NON_DONNEE) pcl->SetCouleur(CCouleur(clCouleur));
    }
    if (bVivant()) Invalidate(nullptr, 0);
}

// ---------------------------------------------------------------------------
// Button height

void CChampOnglet::SetHauteurBouton(int32_t nHauteur) {
    m_nHauteurBouton = std::max(1, nConvertKVVersKVKM(nHauteur));
    // The pane rectangles depend on the button height, so they are brought up to date even before
    // the control is live. Geometry and repainting wait until it is.
    _UpdateRectAllVolet(0);
    if (!bVivant()) return;
    UpdateGeometry(0, 0);
    Invalidate(nullptr, 0);
}

void CChampOnglet::SetModeBoutonOglet(int32_t eMode) {
    m_eModeBoutonOglet = eMode;
    if (!bVivant()) return;
    // Pane rectangles are updated first, then the button widths, then the repaint. Before the
    // control is live the mode is merely stored.
    _UpdateRectAllVolet(0);
    vUpdateLargeurBouton();
    Invalidate(nullptr, 0);
}

void CChampOnglet::SetMaxBoutonLigne(int32_t n) {
    m_nMaxBoutonLigne = n;
    if (!bVivant()) return;
    vUpdateLargeurBouton();
    Invalidate(nullptr, 0);
}

void CChampOnglet::SetPPos1erBoutonVisible(int32_t n) {
    m_nPremierBoutonVisible = n;
    if (!bVivant()) return;
    vUpdateLargeurBouton();
    Invalidate(nullptr, 0);
}

void CChampOnglet::SetPosDebutXBouton(int32_t nDecalage) {
    // This writes the same field as the pane offset property, but takes the number without the
    // property's unit conversion. Negative offsets become 0 here too.
    m_nDecalageVolet = std::max(0, nDecalage);
    if (!bVivant()) return;
    UpdateGeometry(0, 0);
    Invalidate(nullptr, 0);
}
