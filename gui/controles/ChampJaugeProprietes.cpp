// The progress bar's language properties.
#include <string>

#include "base/values/Any.h"
#include "gui/controles/ChampJauge.h"
#include "gui/habillage/CadreLibelle.h"
#include "base/abi/INiveauPile.h"
#include "gui/style/StyleJauge.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {

// Converts values coming from the language into the gauge's state and back, one set and get pair
// per property. Writers turn the CAny into a number, text or boolean, hand it to the control's own
// setter or store it in the member or style, and several of them then call _NotifieVue with the
// property's number so that the view follows. Readers build their result from the members, or from
// the style for alignment and colour, and answer 0 for an alignment when there is no style.
std::wstring sTexte(const CAny& clValeur) {
    CAny clTravail;
    int nOk = 0;
    // The text may live in clTravail, which ends with this function, so callers get a copy; a null
    // conversion becomes the empty text.
    const wchar_t* psz = pszGetCSTRFromCAnyRC(clValeur, &clTravail, &nOk);
    return psz ? psz : L"";
}

// The type is set before the value, because SetValue only receives an untyped pointer to the
// double.
void SetCAnyReel(CAny* pclResultat, double d) {
    pclResultat->__SetType(ANYTYPE_KLR8);
    pclResultat->SetValue(&d);
}

}  // namespace

// ---- Value and bounds ----

void CChampJauge::xSet_PropValeur(const CAny& clValeur, const STProp*) {
    SetValeurJauge(dGetDOUBLEFromCAny(clValeur));
}

void CChampJauge::xGet_PropValeur(CAny* pclResultat, const STProp*) { SetCAnyReel(pclResultat, m_dValeur); }

void CChampJauge::vxGetPropIPile_Valeur(INiveauPile* piNiveau) {
    CAny clValeur;
    SetCAnyReel(&clValeur, m_dValeur);
    piNiveau->vEmpileAny(clValeur);
}

// SetOrigine takes a minimum only below the current maximum, so the order of writes matters: to go
// from 0..100 to 200..300, the maximum must be written first, then the minimum.
void CChampJauge::xSet_PropBorneMin(const CAny& clValeur, const STProp*) {
    SetOrigine(dGetDOUBLEFromCAny(clValeur));
    _NotifieVue(56);
}

void CChampJauge::xGet_PropBorneMin(CAny* pclResultat, const STProp*) { SetCAnyReel(pclResultat, m_dMin); }

void CChampJauge::xSet_PropBorneMax(const CAny& clValeur, const STProp*) {
    const double d = dGetDOUBLEFromCAny(clValeur);
    // Writing the same maximum again neither clamps nor notifies the view.
    if (d == m_dMax) return;
    SetBorneMax(d);
    _NotifieVue(57);
}

void CChampJauge::xGet_PropBorneMax(CAny* pclResultat, const STProp*) { SetCAnyReel(pclResultat, m_dMax); }

// ---- Images, mask and text ----

void CChampJauge::xSet_PropImage(const CAny& clValeur, const STProp*) {
    // The name is stored first because the loading step reads it from the member, and the Image
    // property reads it back from there.
    m_sNomImage.Set(sTexte(clValeur).c_str());
    _ChargeImage(m_sNomImage, &m_piImage, &m_stTailleImage);
    _NotifieVue(52);
}

void CChampJauge::xGet_PropImage(CAny* pclResultat, const STProp*) {
    AffecteAouWSerlonCompat(m_sNomImage.pszGet(), pclResultat, 1252);
}

void CChampJauge::xSet_PropImageFond(const CAny& clValeur, const STProp*) {
    m_sNomImageFond.Set(sTexte(clValeur).c_str());
    _ChargeImage(m_sNomImageFond, &m_piImageFond, &m_stTailleImageFond);
    _NotifieVue(54);
}

void CChampJauge::xGet_PropImageFond(CAny* pclResultat, const STProp*) {
    SetCAnyTexte(pclResultat, m_sNomImageFond.pszGet());
}

void CChampJauge::xSet_PropMasqueSaisie(const CAny& clValeur, const STProp*) {
    m_sMasque.Set(sTexte(clValeur).c_str());
    _NotifieVue(16);
}

void CChampJauge::xGet_PropMasqueSaisie(CAny* pclResultat, const STProp*) {
    SetCAnyTexte(pclResultat, m_sMasque.pszGet());
}

// The text also switches its own display: a non-empty text shows it, an empty one hides it.
void CChampJauge::xSet_PropTexteJauge(const CAny& clValeur, const STProp*) {
    m_sTexteJauge.Set(sTexte(clValeur).c_str());
    // A gauge drawn as a looper row keeps its own show-text flag.
    if (!bInDessinZR()) m_bAfficheTexte = m_sTexteJauge.nTaille() != 0 ? 1 : 0;
    _NotifieVue(165);
}

void CChampJauge::xGet_PropTexteJauge(CAny* pclResultat, const STProp*) {
    SetCAnyTexte(pclResultat, m_sTexteJauge.pszGet());
}

// ---- Alignment of the text caption ----

void CChampJauge::xSet_PropCadrageH(const CAny& clValeur, const STProp*) {
    if (CStyleJauge* p = pclGetStyleJauge()) {
        CLibelle& clLib = p->clGetLibelleTexte();
        // SetAlign takes both directions at once, so the vertical alignment is read back and
        // passed unchanged.
        clLib.SetAlign(clLib.eGetVAlign(), static_cast<EHAlign>(nGetINTFromCAny(clValeur)));
    }
    _NotifieVue(40);
}

void CChampJauge::xGet_PropCadrageH(CAny* pclResultat, const STProp*) {
    const CStyleJauge* p = pclGetStyleJauge();
    SetCAnyEntier(pclResultat, p ? p->clGetLibelleTexte().eGetHAlign() : 0);
}

void CChampJauge::xSet_PropCadrageV(const CAny& clValeur, const STProp*) {
    if (CStyleJauge* p = pclGetStyleJauge()) {
        CLibelle& clLib = p->clGetLibelleTexte();
        clLib.SetAlign(static_cast<EVAlign>(nGetINTFromCAny(clValeur)), clLib.eGetHAlign());
    }
    _NotifieVue(41);
}

void CChampJauge::xGet_PropCadrageV(CAny* pclResultat, const STProp*) {
    const CStyleJauge* p = pclGetStyleJauge();
    SetCAnyEntier(pclResultat, p ? p->clGetLibelleTexte().eGetVAlign() : 0);
}

// ---- Kind and orientation ----

void CChampJauge::xSet_PropVertical(const CAny& clValeur, const STProp*) {
    SetVertical(bGetBOOLFromCAny(clValeur) ? 1 : 0);
}

void CChampJauge::xGet_PropVertical(CAny* pclResultat, const STProp*) { SetCAnyBooleen(pclResultat, m_bVertical != 0); }

void CChampJauge::xSet_PropTypeJauge(const CAny& clValeur, const STProp*) {
    // A negative number becomes a very large unsigned one (-1 gives 4294967295), which
    // SetTypeJauge ignores like other values beyond 0 and 1.
    SetTypeJauge(static_cast<uint32_t>(nGetINTFromCAny(clValeur)));
}

void CChampJauge::xGet_PropTypeJauge(CAny* pclResultat, const STProp*) {
    SetCAnyEntier(pclResultat, static_cast<int32_t>(m_nTypeJauge));
}

// ---- The gauge's colour ----

void CChampJauge::xSet_PropCouleurJauge(const CAny& clValeur, const STProp*) {
    uint32_t nCouleur = static_cast<uint32_t>(nGetINTFromCAny(clValeur));
    // The special value is replaced before the style is touched, so both branches below receive a
    // real colour choice rather than the marker.
    if (nCouleur == COULEUR_A_LA_CREATION) nCouleur = m_nCouleurCreation;
    if (CStyleJauge* p = pclGetStyleJauge()) {
        // With a gradient the new colour is applied through the gradient's base; without one, the
        // positive and the negative bar both take it, so the sign of the percentage no longer
        // changes the colour.
        if (p->bGetDegrade()) {
            p->clGetFondDegrade().SetTouteCouleurSurBase(CCouleur(nCouleur));
        } else {
            SetCouleurJauge(nCouleur);
            SetCouleurJaugeNeg(nCouleur);
        }
    }
    _NotifieVue(175);
}

void CChampJauge::xGet_PropCouleurJauge(CAny* pclResultat, const STProp*) {
    SetCAnyEntier(pclResultat, static_cast<int32_t>(_clGetCouleurJauge()));
}

// ---- Animation ----

void CChampJauge::xSet_PropAnimation(const CAny& clValeur, const STProp*) {
    m_bAnimation = bGetBOOLFromCAny(clValeur) ? 1 : 0;
}

void CChampJauge::xGet_PropAnimation(CAny* pclResultat, const STProp*) { SetCAnyBooleen(pclResultat, m_bAnimation != 0); }

void CChampJauge::xSet_PropAnimationInitial(const CAny& clValeur, const STProp*) {
    m_bAnimationInitial = bGetBOOLFromCAny(clValeur) ? 1 : 0;
}

void CChampJauge::xGet_PropAnimationInitial(CAny* pclResultat, const STProp*) {
    SetCAnyBooleen(pclResultat, m_bAnimationInitial != 0);
}

// The property exists in the common control interface, but reading or writing it on a gauge raises
// an error.
void CChampJauge::xSet_PropMenuContextuel(const CAny&, const STProp*) { throw CXPropNomImplemente(); }

void CChampJauge::xGet_PropMenuContextuel(CAny*, const STProp*) { throw CXPropNomImplemente(); }
