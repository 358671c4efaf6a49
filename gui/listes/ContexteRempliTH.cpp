#include "gui/listes/ContexteRempliTH.h"

bool CContexteRempliTH::Empile(const STNiveauPileRempliTH& stNiveau) {
    return m_tabPile.Ajoute(&stNiveau) >= 0;
}

bool CContexteRempliTH::Depile(STNiveauPileRempliTH* pstNiveau) {
    const int n = m_tabPile.nGetNbElement();
    if (n == 0) return false;
    if (pstNiveau) *pstNiveau = *m_tabPile.pGet(n - 1);
    m_tabPile.SupprimeDernier(1);
    return true;
}

void CContexteRempliTH::CopieFrom(const CContexteRempliTH& clAutre) {
    if (&clAutre == this) return;
    m_n1 = clAutre.m_n1;
    m_n2 = clAutre.m_n2;
    m_ll1 = clAutre.m_ll1;
    m_ll2 = clAutre.m_ll2;
    m_ll3 = clAutre.m_ll3;
    m_ll4 = clAutre.m_ll4;
    m_n3 = clAutre.m_n3;
    m_n4 = clAutre.m_n4;
    m_s = clAutre.m_s;
    m_tabPile._Duplique(clAutre.m_tabPile);
}
