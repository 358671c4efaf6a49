#include "base/dates/Euro.h"

#include <dlfcn.h>

#include <cstdlib>

namespace {

// The rate as the currency amount rate / 10^6 (R is the rate itself).
CMoney stTauxVersMonetaire(uint32_t dwTaux) {
    return CMoney{{static_cast<uint16_t>(dwTaux & 0xFFFFu), static_cast<uint16_t>(dwTaux >> 16), 0, 0, 0}};
}

}  // namespace

bool bVersEuro_MONETAIRE(const CMoney& stMontant, CMoney* pstResultat, uint32_t dwTaux) {
    CMoney stRes = stMontant;
    if (dwTaux != TAUX_EURO) {
        const CMoney stTaux = stTauxVersMonetaire(dwTaux);
        if (!pstDivMonetaire(&stRes, &stTaux)) return false;
    }
    *pstResultat = stRes;
    return true;
}

bool bVersDevise_MONETAIRE(const CMoney& stMontant, CMoney* pstResultat, uint32_t dwTaux) {
    CMoney stRes = stMontant;
    if (dwTaux != TAUX_EURO) {
        const CMoney stTaux = stTauxVersMonetaire(dwTaux);
        if (!pstMulMonetaire(&stRes, &stTaux)) return false;
    }
    *pstResultat = stRes;
    return true;
}

bool bChangeDevise_MONETAIRE(const CMoney& stMontant, CMoney* pstResultat, uint32_t dwTauxSource,
                             uint32_t dwTauxCible) {
    if (dwTauxSource == dwTauxCible) {
        *pstResultat = stMontant;
        return true;
    }
    CMoney stEuro;
    return bVersEuro_MONETAIRE(stMontant, &stEuro, dwTauxSource) &&
           bVersDevise_MONETAIRE(stEuro, pstResultat, dwTauxCible);
}

// --- CMonetaireConvertible ---------------------------------------------

bool CMonetaireConvertible::bEstInvalide() const {
    CMoney stMin;
    SetMonetaireToMin(&stMin);
    return nCmpMonetaire(this, &stMin) == 0;
}

bool CMonetaireConvertible::bDepuisChaine(const wchar_t* pszTexte) {
    if (pstChaineVersMonetaire(this, pszTexte)) return true;
    SetMonetaireToMin(this);
    return false;
}

bool CMonetaireConvertible::bVersChaine(wchar_t* pszBuffer) const {
    if (bEstInvalide()) return false;
    pszMonetaireVersChaineC(pszBuffer, this);
    return true;
}

CMonetaireConvertible CMonetaireConvertible::Converti(uint32_t dwTauxSource, uint32_t dwTauxCible) const {
    CMonetaireConvertible clRes;
    if (!bEstInvalide() && !bChangeDevise_MONETAIRE(*this, &clRes, dwTauxSource, dwTauxCible))
        SetMonetaireToMin(&clRes);
    return clRes;
}

CMonetaireConvertible* CMonetaireConvertible::Soustrait(const CMonetaireConvertible* pclAutre) {
    // An invalid operand is the smallest value: subtracting it would give a
    // plausible-looking amount.
    if (bEstInvalide() || pclAutre->bEstInvalide() || !pstSubMonetaire(this, pclAutre)) {
        SetMonetaireToMin(this);
        return nullptr;
    }
    return this;
}

// --- CTauxDeChange -----------------------------------------------------------

int CTauxDeChange::nInit() { return -1; }

void CTauxDeChange::Term() {
    if (m_wNbDevise == 0) return;
    std::free(m_pdwTaux);
    std::free(m_aszNom);
    m_pdwTaux = nullptr;
    m_aszNom = nullptr;
    m_wNbDevise = 0;
}

bool CTauxDeChange::bChange(uint16_t wIndex, uint32_t dwTaux, const wchar_t* pszNom) {
    if (wIndex >= m_wNbDevise) return false;
    m_pdwTaux[wIndex] = dwTaux;
    int i = 0;
    for (; pszNom && pszNom[i] && i < DEVISE_TAILLE_NOM - 1; ++i) m_aszNom[wIndex][i] = pszNom[i];
    m_aszNom[wIndex][i] = 0;
    return true;
}

bool CTauxDeChange::bDeviseEstValide(uint16_t wIndex) const {
    return wIndex == DEVISE_COURANTE || wIndex < m_wNbDevise;
}

uint16_t CTauxDeChange::_wIndexReel(uint16_t wIndex, int nPremiere) const {
    if (wIndex == DEVISE_COURANTE) return nPremiere ? m_wDevise1 : m_wDevise2;
    return wIndex;
}

uint32_t CTauxDeChange::dwGetTaux(uint16_t wIndex, int nPremiere) const {
    if (wIndex == DEVISE_INVALIDE || m_wNbDevise == 0) return TAUX_INVALIDE;
    wIndex = _wIndexReel(wIndex, nPremiere);
    return wIndex < m_wNbDevise ? m_pdwTaux[wIndex] : TAUX_INVALIDE;
}

uint16_t CTauxDeChange::wNomVersNumero(const wchar_t* pszNom) const {
    if (!pszNom) return DEVISE_INVALIDE;
    auto minuscule = [](wchar_t c) { return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c - L'A' + L'a') : c; };
    for (uint16_t w = 0; w < m_wNbDevise; ++w) {
        const wchar_t* a = m_aszNom[w];
        const wchar_t* b = pszNom;
        while (*a && minuscule(*a) == minuscule(*b)) ++a, ++b;
        if (*a == 0 && *b == 0) return w;
    }
    return DEVISE_INVALIDE;
}

const wchar_t* CTauxDeChange::pszGetNom(uint16_t wIndex, int nPremiere) const {
    if (m_wNbDevise == 0) return nullptr;
    wIndex = _wIndexReel(wIndex, nPremiere);
    return wIndex < m_wNbDevise ? m_aszNom[wIndex] : L"";
}

bool CTauxDeChange::bIsValid() const { return m_wNbDevise == 0 || m_pdwTaux[0] == TAUX_EURO; }

CTauxDeChange* CTauxDeChange::pRecupTaux(void* hModule) {
    if (!hModule) return nullptr;
    auto pf = reinterpret_cast<PFGETTAUXDECHANGE>(dlsym(hModule, TAUX_NOM_EXPORT));
    return pf ? pf() : nullptr;
}

void EURO_Term() {}
