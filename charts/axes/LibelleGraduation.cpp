/*
 * Keeps the labels in one vector per axis group. An operation on an axis first picks its vector by
 * axis number, then searches it by value or reads it by position.
 */
#include "charts/axes/LibelleGraduation.h"

#include <cmath>

// Linear scan with a strict bound; a NaN value matches nothing because its comparisons are false.
int CLibelleGraduation::__nGetIndiceLibelleGraduation(const TabLibelle& tab, double dValeur) {
    for (size_t i = 0; i < tab.size(); ++i)
        if (std::fabs(tab[i].dValeur - dValeur) < EPSILON) return static_cast<int>(i);
    return -1;
}

CLibelleGraduation::TabLibelle& CLibelleGraduation::__GetTabLibellePourAxe(int eAxe) {
    // The cast is valid since this method runs only on a non-const object; the choice of list
    // stays in one place.
    return const_cast<TabLibelle&>(__GetTabLibellePourAxeConst(eAxe));
}

const CLibelleGraduation::TabLibelle& CLibelleGraduation::__GetTabLibellePourAxeConst(int eAxe) const {
    if (eAxe == GRF_AXE_VALEURS) return m_tabValeurs;
    if (eAxe == GRF_AXE_PROFONDEUR) return m_tabProfondeur;
    return m_tabCategories;
}

// A second label for the same value goes behind the first and stays hidden from searches until
// that one is removed.
void CLibelleGraduation::AjouteLibelleGraduation(int eAxe, double dValeur, const wchar_t* pszTexte) {
    if (!pszTexte || !*pszTexte) return;
    STInfoLibelleGraduation st;
    st.sLibelle = CXYString<wchar_t>(pszTexte);
    st.dValeur = dValeur;
    __GetTabLibellePourAxe(eAxe).push_back(st);
}

bool CLibelleGraduation::bGetLibelleGraduation(int eAxe, double dValeur, CXYString<wchar_t>& sLibelle) const {
    const TabLibelle& tab = __GetTabLibellePourAxeConst(eAxe);
    int i = __nGetIndiceLibelleGraduation(tab, dValeur);
    // Without a match sLibelle keeps its former content.
    if (i < 0) return false;
    sLibelle = tab[static_cast<size_t>(i)].sLibelle;
    return true;
}

void CLibelleGraduation::SupprimeLibelleGraduation(int eAxe, double dValeur) {
    TabLibelle& tab = __GetTabLibellePourAxe(eAxe);
    int i = __nGetIndiceLibelleGraduation(tab, dValeur);
    // Later entries move down one position, so indices obtained earlier no longer fit.
    if (i >= 0) tab.erase(tab.begin() + i);
}

void CLibelleGraduation::SupprimeLibelleGraduation(int eAxe) { __GetTabLibellePourAxe(eAxe).clear(); }

void CLibelleGraduation::SupprimeLibelleGraduation() {
    m_tabCategories.clear();
    m_tabValeurs.clear();
    m_tabProfondeur.clear();
}

void CLibelleGraduation::vGetLibelleGraduationAt(int eAxe, long nIndice, STInfoLibelleGraduation& stInfo) const {
    const TabLibelle& tab = __GetTabLibellePourAxeConst(eAxe);
    if (nIndice < 0 || static_cast<size_t>(nIndice) >= tab.size()) return;
    stInfo = tab[static_cast<size_t>(nIndice)];
}
