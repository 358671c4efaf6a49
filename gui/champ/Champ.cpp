#include "gui/champ/Champ.h"

#include "base/serial/KVBuffer.h"
#include "gui/champ/ConteneurChamp.h"
#include "gui/champ/FenPrincipale.h"

CChamp::~CChamp() {
    _VideListe(m_tabDessous);
    _VideListe(m_tabDessus);
}

void CChamp::_VideListe(CTTableauPtr<CChamp>& tab) {
    // Emptied before the releases: a release may destroy a control whose
    // own destruction looks at this list.
    const int n = tab.nGetNbElement();
    if (n == 0) return;
    CTTableauPtr<CChamp> tabCopie;
    tabCopie._Duplique(tab);
    tab.SupprimeToutEtLibere();
    for (int i = 0; i < n; ++i) tabCopie[i]->nRelease();
}

bool CChamp::_bRetire(CTTableauPtr<CChamp>& tab, CChamp* pcl) {
    for (int i = 0; i < tab.nGetNbElement(); ++i) {
        if (tab[i] != pcl) continue;
        tab.Supprime(i, 1);
        pcl->nRelease();
        return true;
    }
    return false;
}

CChamp* CChamp::pclGetChampDessous(int i) const {
    CChamp** pp = m_tabDessous.pGet(i);
    return pp ? *pp : nullptr;
}

CChamp* CChamp::pclGetChampDessus(int i) const {
    CChamp** pp = m_tabDessus.pGet(i);
    return pp ? *pp : nullptr;
}

void CChamp::AddChampListeSuperposition(CChamp* pclAutre) {
    if (!pclAutre || pclAutre == this) return;
    const int zAutre = pclAutre->nGetZOrder();
    const int zMoi = nGetZOrder();
    if (zAutre == zMoi) return;
    pclAutre->AddRef();
    if (zAutre > zMoi) {
        m_tabDessus.xAjoute(pclAutre);
        return;
    }
    int i = 0;
    while (i < m_tabDessous.nGetNbElement() && m_tabDessous[i]->nGetZOrder() <= zAutre) ++i;
    m_tabDessous.xInsere(pclAutre, i);
}

void CChamp::AjouteChampListeSuperpositionDirect(CChamp* pclAutre, int bDessus) {
    if (!pclAutre || pclAutre == this || bALienSuperposition(pclAutre, bDessus)) return;
    pclAutre->AddRef();
    (bDessus ? m_tabDessus : m_tabDessous).xAjoute(pclAutre);
}

bool CChamp::bSupprimeChampListeSuperposition(CChamp* pclAutre, int bDessus) {
    return _bRetire(bDessus ? m_tabDessus : m_tabDessous, pclAutre);
}

bool CChamp::bALienSuperposition(CChamp* pclAutre, int bDessus) const {
    const CTTableauPtr<CChamp>& tab = bDessus ? m_tabDessus : m_tabDessous;
    for (int i = 0; i < tab.nGetNbElement(); ++i)
        if (tab[i] == pclAutre) return true;
    return false;
}

void CChamp::RAZListeSuperposition() {
    _VideListe(m_tabDessous);
    _VideListe(m_tabDessus);
}

void CChamp::RemoveRefExterneListesSuperposition() {
    for (int i = 0; i < m_tabDessous.nGetNbElement(); ++i) m_tabDessous[i]->bSupprimeChampListeSuperposition(this, 1);
    for (int i = 0; i < m_tabDessus.nGetNbElement(); ++i) m_tabDessus[i]->bSupprimeChampListeSuperposition(this, 0);
}

void CChamp::RemoveRefExterneListesSuperpositionSiConteneurDifferent() {
    for (int i = 0; i < m_tabDessous.nGetNbElement(); ++i) {
        CChamp* p = m_tabDessous[i];
        if (p->pclGetConteneur() != m_pclConteneur) p->bSupprimeChampListeSuperposition(this, 1);
    }
    for (int i = 0; i < m_tabDessus.nGetNbElement(); ++i) {
        CChamp* p = m_tabDessus[i];
        if (p->pclGetConteneur() != m_pclConteneur) p->bSupprimeChampListeSuperposition(this, 0);
    }
}

void CChamp::SetConteneur(CConteneurChamp* pclConteneur) {
    if (!pclConteneur) {
        RemoveRefExterneListesSuperposition();
        RAZListeSuperposition();
    }
    m_pclConteneur = pclConteneur;
    m_clVolets.SetConteneur(pclConteneur);
}

bool CChamp::bChampDansPlanDifferent(CChamp* pclAutre) {
    return pclAutre && m_clPlans.bAucunPlanEnCommun(pclAutre->m_clPlans);
}

bool CChamp::bSetFocus(int /*nCause*/, CChamp** ppclRefus) {
    if (ppclRefus) *ppclRefus = nullptr;
    if (m_pclFenPrincipale) m_pclFenPrincipale->SetChampFocusEnCours(this);
    return true;
}

void CChamp::_vSerialize(CKVBuffer& clBuffer, const COptionsSerializeObj& clOptions) {
    if (clOptions.nMode != 1) clBuffer << static_cast<int32_t>(dwGetIdSerial());
    CFenCommun::_vSerialize(clBuffer, clOptions);
}

bool CChamp::bModeEdition() { return !m_pclFenPrincipale || m_pclFenPrincipale->bModeEdition(); }

CObjetAPCodeOBJ* CChamp::vpclGetParentKL() {
    if (m_pclFenPrincipale) return m_pclFenPrincipale;
    return CFenCommunQT::vpclGetParentKL();
}
