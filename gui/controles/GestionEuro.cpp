#include "gui/controles/GestionEuro.h"

#include <cstring>

#include "base/dates/Euro.h"
#include "base/dates/Money.h"
#include "base/masks/MasqueNumerique.h"
#include "base/values/Any.h"

namespace {
// The amount of a plain currency value (type 10 without flags).
bool bMontantDe(const CAny& clValeur, CMoney* pst) {
    return clValeur.wGetType() == ANYTYPE_KLCY && clValeur.nFillBuffer(pst) == 0;
}

void AffecteMontant(CAny* pclSortie, const CMoney& st) {
    pclSortie->__SetType(ANYTYPE_KLCY);
    pclSortie->SetValue(&st);
}
}  // namespace

CGestionEuro::CGestionEuro(CTauxDeChange* pclTaux, CChamp*) : m_pclTaux(pclTaux) {}

void CGestionEuro::sMontantEchec(CMoney* pst) {
    std::memset(pst, 0, sizeof(*pst));
    pst->m_awMot[4] = 0x8000;
}

void CGestionEuro::_ConvertionValeur(const CAny& clValeur, uint16_t wSource, CAny* pclSortie, uint16_t wCible,
                                     int bSens) const {
    CMoney stMontant{};
    CMoney stResultat{};
    sMontantEchec(&stResultat);
    if (m_pclTaux && bMontantDe(clValeur, &stMontant)) {
        const uint32_t dwCible = m_pclTaux->dwGetTaux(wCible, !bSens);
        const uint32_t dwSource = m_pclTaux->dwGetTaux(wSource, bSens);
        // A rate of 0 or one the table does not know gives the failure amount.
        const bool bTauxValides =
            dwCible != 0 && dwSource != 0 && dwCible != TAUX_INVALIDE && dwSource != TAUX_INVALIDE;
        if (!bTauxValides || !bChangeDevise_MONETAIRE(stMontant, &stResultat, dwSource, dwCible))
            sMontantEchec(&stResultat);
    }
    AffecteMontant(pclSortie, stResultat);
}

void CGestionEuro::ValeurMemVersValeurAff(const CAny& clMemoire, CAny* pclSortie) const {
    _ConvertionValeur(clMemoire, m_wDeviseMem, pclSortie, m_wDeviseAff, 0);
}

void CGestionEuro::ValeurAffVersValeurMem(const CAny& clAffichee, CAny* pclSortie) const {
    _ConvertionValeur(clAffichee, m_wDeviseAff, pclSortie, m_wDeviseMem, 1);
    ArrondiValeur(pclSortie);
}

void CGestionEuro::ArrondiValeur(CAny* pclValeur) const {
    CMoney st{};
    if (m_nDecimales == DECIMALES_SANS_ARRONDI || !bMontantDe(*pclValeur, &st)) return;
    pstArrMonetaire(&st, m_nDecimales);
    AffecteMontant(pclValeur, st);
}

void CGestionEuro::ValeurRelieeVersValeurMem(const CMoney& stMontant, uint16_t wDevise, CAny* pclSortie) const {
    CAny clMontant;
    AffecteMontant(&clMontant, stMontant);
    _ConvertionValeur(clMontant, wDevise, pclSortie, m_wDeviseMem, 1);
    ArrondiValeur(pclSortie);
}

void CGestionEuro::CalculeEcardArrondi(CSaisie*, CMoney* pstEcart, uint16_t* pwDevise) const {
    // The linked control is looked up with the linked-control support;
    // without one the difference is 0 in the display currency.
    if (pstEcart) pstInt32VersMonetaire(pstEcart, 0);
    if (pwDevise) *pwDevise = m_wDeviseAff;
}

void CGestionEuro::GestionTildeSiErrArrondi(CSaisie* pclSaisie, const CAny& clValeur, CTString* psTexte) const {
    if (!m_bTilde || !pclSaisie || !psTexte) return;
    // The displayed amount brought back into the memory currency and rounded.
    CAny clAff;
    CAny clRetour;
    ValeurMemVersValeurAff(clValeur, &clAff);
    ValeurAffVersValeurMem(clAff, &clRetour);
    CMoney a{}, b{};
    if (!bMontantDe(clValeur, &a) || !bMontantDe(clRetour, &b)) return;
    if (nCmpMonetaire(&a, &b) == 0) return;
    psTexte->Insert(L"~", -1, 0);
}

void CGestionEuro::UpdateDeviseMasque(CMasqueNumerique* pclMasque, unsigned) const {
    if (!pclMasque || !m_pclTaux) return;
    const wchar_t* pszNom = m_pclTaux->pszGetNom(m_wDeviseAff, 1);
    pclMasque->SetNomDeviseEffectif(pszNom ? pszNom : L"");
}

void CGestionEuro::OnValueChange(const CAny&, CSaisie*, CTString*) {}
