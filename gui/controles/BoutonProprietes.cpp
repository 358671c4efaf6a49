// The push button's language properties (those about loading images are in
// BoutonImages.cpp).
#include <algorithm>

#include "base/gdi/StyleImage.h"
#include "gui/controles/Bouton.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {

// Converts between language values (CAny) and the push button's members and style. A setter turns
// the value into an integer or a boolean, bounds it or ignores it when it is out of range, then
// stores it in the control, in the style from pclGetStyleBoutonModif, or in both. Getters answer
// from the control or from the style, and a missing style reads as 0 or false. A number that does
// not convert counts as 0 through nEntierBouton, so the range check that follows decides what
// becomes of it.
int nEntierBouton(const CAny& clValeur) {
    int nOk = 0;
    const int n = nGetINTFromCAnyRC(clValeur, &nOk);
    return nOk ? n : 0;
}

// An unconvertible value arrives as 0 and is raised to 1, as -3 would be, so both state counts
// stored from here lie between 1 and NB_ETAT_IMAGE_MAX.
int nNbEtatBorne(const CAny& clValeur) { return std::clamp(nEntierBouton(clValeur), 1, CBouton::NB_ETAT_IMAGE_MAX); }

}  // namespace

void CBouton::xGet_PropValeur(CAny* pclResultat, const STProp*) { SetCAnyTexte(pclResultat, pszGetLibelle()); }

void CBouton::vxGetPropIPile_Valeur(INiveauPile* piNiveau) { SetRetValAouWSelonCompat(piNiveau, pszGetLibelle()); }

void CBouton::xGet_PropImage(CAny* pclResultat, const STProp*) {
    AffecteAouWSerlonCompat(pszGetNomImage(), pclResultat, 1252);
}

void CBouton::xGet_PropImageFond(CAny* pclResultat, const STProp*) { SetCAnyTexte(pclResultat, pszGetNomImageFond()); }

// The count is held twice: in the member, which the getter reads, and in the style's image, which
// exists only when the style and its image do. The member is written first, so the count is kept
// even without a style.
void CBouton::xSet_PropImageEtat(const CAny& clValeur, const STProp*) {
    m_nNbEtatImage = nNbEtatBorne(clValeur);
    if (CStyleBouton* pclStyle = pclGetStyleBoutonModif())
        if (CStyleImage* p = pclStyle->pclGetStyleImage()) p->SetNbImageEtat(m_nNbEtatImage, 0);
    // The count is stored whatever the state of the control; only the new layout and the repaint
    // wait for a live one.
    if (!bVivant()) return;
    UpdateGeometry(0, 0);
    Invalidate(nullptr, 0);
}

void CBouton::xGet_PropImageEtat(CAny* pclResultat, const STProp*) { SetCAnyEntier(pclResultat, m_nNbEtatImage); }

void CBouton::xSet_PropImageFondEtat(const CAny& clValeur, const STProp*) {
    m_nNbEtatImageFond = nNbEtatBorne(clValeur);
    if (CStyleBouton* pclStyle = pclGetStyleBoutonModif())
        if (CStyleImage* p = pclStyle->pclGetStyleImageFond()) p->SetNbImageEtat(m_nNbEtatImageFond, 0);
}

void CBouton::xGet_PropImageFondEtat(CAny* pclResultat, const STProp*) {
    SetCAnyEntier(pclResultat, m_nNbEtatImageFond);
}

void CBouton::xSet_PropAnimation(const CAny& clValeur, const STProp*) {
    const int32_t b = bGetBOOLFromCAny(clValeur) ? 1 : 0;
    // Only the passage from on to off stops the animation, and the test needs the old flag, so it
    // comes before the assignment. Switching on just stores the flag.
    if (m_bAnimation && !b) ArreteAnimation();
    m_bAnimation = b;
}

void CBouton::xGet_PropAnimation(CAny* pclResultat, const STProp*) { SetCAnyBooleen(pclResultat, m_bAnimation != 0); }

// This flag has its own member: setting it neither starts nor stops an animation and leaves
// m_bAnimation alone.
void CBouton::xSet_PropAnimationInitial(const CAny& clValeur, const STProp*) {
    m_bAnimationInitiale = bGetBOOLFromCAny(clValeur) ? 1 : 0;
}

void CBouton::xGet_PropAnimationInitial(CAny* pclResultat, const STProp*) {
    SetCAnyBooleen(pclResultat, m_bAnimationInitiale != 0);
}

void CBouton::xSet_PropEnfonce(const CAny& clValeur, const STProp*) {
    // A button that is not of the on/off kind ignores the value without an error.
    if (!m_bOnOff) return;
    const int32_t b = bGetBOOLFromCAny(clValeur) ? 1 : 0;
    // Asking for the state already held does nothing, except while bInDessinZR answers true, when
    // the state is applied again.
    if (b == m_bEnfonce && !bInDessinZR()) return;
    if (b) {
        // The result is dropped: the call is made for its effect on a background that is still
        // pending and has a name, and it comes before the pushed state is set.
        if (m_bImageFondEnAttente && m_sNomImageFond.nTaille() > 0) pclGetImageFond();
        m_bEnfonce = 1;
        SetEtatEnfoncement(BOUTON_ENFONCE);
    } else {
        m_bEnfonce = 0;
        SetEtatEnfoncement(BOUTON_NORMAL);
    }
    if (bVivant()) Invalidate(nullptr, 0);
}

void CBouton::xGet_PropEnfonce(CAny* pclResultat, const STProp*) { SetCAnyBooleen(pclResultat, bEstEnfonce()); }

void CBouton::xSet_PropEllipse(const CAny& clValeur, const STProp*) {
    const uint32_t dw = static_cast<uint32_t>(nEntierBouton(clValeur));
    // A value other than the four modes is ignored and the current mode stays.
    if (dw != ELLIPSE_AUCUNE && dw != ELLIPSE_CHEMIN && dw != ELLIPSE_FIN && dw != ELLIPSE_MOT) return;
    CStyleBouton* pclStyle = pclGetStyleBoutonModif();
    if (!pclStyle) return;
    pclStyle->clGetCadreBouton().SetEllipse(dw);
    Invalidate(nullptr, 0);
}

void CBouton::xGet_PropEllipse(CAny* pclResultat, const STProp*) {
    CStyleBouton* pclStyle = pclGetStyleBouton();
    // The caption of the normal state stands for the whole frame when the mode is read; without a
    // style or that caption the answer is 0.
    const CLibelle* pcl = pclStyle ? pclStyle->clGetCadreBouton().pclGetLibelleConst(BOUTON_NORMAL) : nullptr;
    SetCAnyEntier(pclResultat, pcl ? static_cast<int32_t>(pcl->dwGetModeEllipse()) : 0);
}

void CBouton::xSet_PropRetraitGauche(const CAny& clValeur, const STProp*) {
    // A negative indent is raised to 0: -5 is stored as 0.
    const int n = std::max(0, nGetXYLHPourPourPropKV(clValeur, 0));
    if (CStyleBouton* pclStyle = pclGetStyleBoutonModif()) pclStyle->SetRetraitGauche(n);
    UpdateGeometry(0, 0);
    Invalidate(nullptr, 0);
}

void CBouton::xGet_PropRetraitGauche(CAny* pclResultat, const STProp*) {
    CStyleBouton* pclStyle = pclGetStyleBouton();
    RenvoieXYLHPourPourPropKV(pclStyle ? pclStyle->nGetRetraitGauche() : 0, pclResultat, 0);
}

void CBouton::xSet_PropTypeBouton(const CAny& clValeur, const STProp*) {
    const int n = nEntierBouton(clValeur);
    if (n < TYPE_NORMAL || n > TYPE_SANS_FOCUS_4) return;
    // Read before SetTypeBouton, which can change the answer; the comparison afterwards needs both
    // values.
    const bool bAvant = bIsDefaultButton();
    SetTypeBouton(n);
    // Outside edit mode, a button that has just become the default one is declared as such; one
    // that already was is not declared again.
    if (!vbModeEdition() && !bAvant && bIsDefaultButton()) SetDefPushButton();
}

void CBouton::xGet_PropTypeBouton(CAny* pclResultat, const STProp*) { SetCAnyEntier(pclResultat, m_eTypeBouton); }

void CBouton::xSet_PropGereEtCommercial(const CAny& clValeur, const STProp*) {
    if (CStyleBouton* pclStyle = pclGetStyleBoutonModif()) pclStyle->SetGereEtcommercial(bGetBOOLFromCAny(clValeur) ? 1 : 0);
}

void CBouton::xGet_PropGereEtCommercial(CAny* pclResultat, const STProp*) {
    CStyleBouton* pclStyle = pclGetStyleBouton();
    const CLibelle* pcl = pclStyle ? pclStyle->clGetCadreBouton().pclGetLibelleConst(BOUTON_NORMAL) : nullptr;
    SetCAnyBooleen(pclResultat, pcl && pcl->bGetGereEtCommercial());
}

// Writing and reading this property both raise the same exception, so a caller has to expect it
// from either accessor.
void CBouton::xSet_PropValeurInitiale(const CAny&, const STProp*) { throw CXPropNomImplemente(); }

void CBouton::xGet_PropValeurInitiale(CAny*, const STProp*) { throw CXPropNomImplemente(); }
