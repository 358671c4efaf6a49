// The place of a control in the container tree: the queries that walk up
// from a control through its container, the control that owns that
// container, tab panes and loopers. A container names its owner through
// its window-common part (pclGetFenCommunForThis); a pane names its
// control with panes. Kinds of places are told by their type ids.
#include "gui/champ/Champ.h"

#include "gui/champ/ChampAVoletBase.h"
#include "gui/champ/ConteneurChamp.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/champ/VoletBase.h"

namespace champ_arbre {

// Type ids the queries tell places by.
constexpr uint32_t ARBRE_ID_FENETRE = 1;
constexpr uint32_t ARBRE_ID_ONGLET = 16;
constexpr uint32_t ARBRE_ID_ZONE_REPETEE = 30;
constexpr uint32_t ARBRE_ID_FENETRE_INTERNE_DEST = 31;
constexpr uint32_t ARBRE_ID_FENETRE_INTERNE_SRC = 32;
constexpr uint32_t ARBRE_ID_SUPER_CHAMP = 40;
constexpr uint32_t ARBRE_ID_MODELE_SRC = 42;
constexpr uint32_t ARBRE_ID_MODELE_DEST = 43;

// The walks stop after this many steps: a tree made wrong by a program
// (a container owned by one of its own children) cannot loop for ever.
constexpr int ARBRE_PROFONDEUR_MAX = 4096;

bool bArbreEstZoneRepetee(CChamp* p) { return p && p->dwGetId() == ARBRE_ID_ZONE_REPETEE; }

// The control that owns a container; null for a window or a pane.
CChamp* pclArbreProprietaire(CConteneurChamp* pclConteneur) {
    if (!pclConteneur) return nullptr;
    CFenCommun* pcl = pclConteneur->pclGetFenCommunForThis();
    return pcl ? pcl->vpclGetChamp() : nullptr;
}

// The container is the inside of a super control (or of a template
// instance, which is one).
bool bArbreEstSuperChamp(CConteneurChamp* pclConteneur) {
    if (!pclConteneur) return false;
    if (pclConteneur->vpclCastToSuperChamp()) return true;
    CChamp* p = pclArbreProprietaire(pclConteneur);
    return p && (p->dwGetId() == ARBRE_ID_SUPER_CHAMP || p->dwGetId() == ARBRE_ID_MODELE_DEST);
}

// The control with panes of a pane container, or null.
CChamp* pclArbreOngletDuVolet(CConteneurChamp* pclConteneur) {
    CVoletBase* pclVolet = pclConteneur ? pclConteneur->vpclGetVoletBase() : nullptr;
    return pclVolet ? pclVolet->pclGetChampAVoletParent() : nullptr;
}

// The container is a looper break.
bool bArbreEstRupture(CConteneurChamp* pclConteneur) { return pclConteneur && pclConteneur->vpclCastTSRuptureZR(); }

}  // namespace champ_arbre

using namespace champ_arbre;

bool CChamp::vbEstChampColTable(CColonneDeTable** ppclColonne) {
    // A control whose parent is a table (types 9, 35, 19) is a column's
    // control when the table has a column for it; tables answer that once
    // they exist, and until then no table has a column for a control.
    if (ppclColonne) *ppclColonne = nullptr;
    return false;
}

CObjetAPCodeOBJ* CChamp::piGetZROuColConteneurParentNoRef() {
    CChamp* pcl = this;
    for (int n = 0; pcl && n < ARBRE_PROFONDEUR_MAX; ++n) {
        if (bArbreEstZoneRepetee(pcl->m_pclChampParent)) return pcl->m_pclChampParent;
        CConteneurChamp* pclConteneur = pcl->m_pclConteneur;
        if (!pclConteneur) return nullptr;
        CChamp* pclProp = pclArbreProprietaire(pclConteneur);
        if (bArbreEstRupture(pclConteneur)) return bArbreEstZoneRepetee(pclProp) ? pclProp : nullptr;
        if (bArbreEstZoneRepetee(pclProp)) return pclProp;
        if (CChamp* pclOnglet = pclArbreOngletDuVolet(pclConteneur)) {
            pcl = pclOnglet;
            continue;
        }
        if (bArbreEstSuperChamp(pclConteneur) && pclProp && pclProp != pcl) {
            pcl = pclProp;
            continue;
        }
        return nullptr;
    }
    return nullptr;
}

CChamp* CChamp::pclGetZoneRepeteeParent() {
    CObjetAPCodeOBJ* p = piGetZROuColConteneurParentNoRef();
    CChamp* pcl = p ? p->pclCastToChamp() : nullptr;
    return bArbreEstZoneRepetee(pcl) ? pcl : nullptr;
}

bool CChamp::bDansRupture(EOptionTestRup eOption, CRuptureZR** ppclRupture) {
    if (ppclRupture) *ppclRupture = nullptr;
    if (!bArbreEstRupture(m_pclConteneur)) return false;
    if (eOption == RUP_SANS_INSTANCE_PAR_LIGNE && vbEstInstanceParLigne()) return false;
    if (ppclRupture) *ppclRupture = m_pclConteneur->vpclCastTSRuptureZR();
    return true;
}

bool CChamp::vbValidePourDessinFilsParEnumChild() { return !bDansRupture(RUP_SANS_INSTANCE_PAR_LIGNE, nullptr); }

bool CChamp::bDansSuperChamp(int bDirect, CSuperChamp** ppclSuperChamp) {
    if (ppclSuperChamp) *ppclSuperChamp = nullptr;
    CChamp* pcl = this;
    for (int n = 0; pcl && n < ARBRE_PROFONDEUR_MAX; ++n) {
        CConteneurChamp* pclConteneur = pcl->m_pclConteneur;
        if (!pclConteneur) return false;
        if (bArbreEstSuperChamp(pclConteneur)) {
            if (ppclSuperChamp) *ppclSuperChamp = pclConteneur->vpclCastToSuperChamp();
            return true;
        }
        if (bDirect) return false;
        if (pclConteneur->pclCastToChampConteneurChamp())
            pcl = pclArbreProprietaire(pclConteneur);
        else
            pcl = pclArbreOngletDuVolet(pclConteneur);
    }
    return false;
}

bool CChamp::bEstDansFenetreInterne(CSuperChamp** ppclSuperChamp) {
    if (ppclSuperChamp) *ppclSuperChamp = nullptr;
    if (!m_pclConteneur) return false;
    if (bArbreEstSuperChamp(m_pclConteneur)) {
        if (ppclSuperChamp) *ppclSuperChamp = m_pclConteneur->vpclCastToSuperChamp();
        return true;
    }
    return m_pclConteneur->vbConteneurEstDansFenetreInterne();
}

namespace champ_arbre {

// The next object up from a control: its parent object, or, when that is
// its window and the walk may take the tree instead, the control that owns
// its container (when it is not that parent) or its looper.
CObjetAPCodeOBJ* pclArbreObjetAuDessus(CChamp* pcl, bool bParArbre) {
    CObjetAPCodeOBJ* p = pcl->vpclGetParentKL();
    if (!bParArbre || !p || p != pcl->pclGetFenPrincipale()) return p;
    CChamp* pclProp = pclArbreProprietaire(pcl->pclGetConteneur());
    if (pclProp && pclProp != static_cast<CObjetAPCodeOBJ*>(p)) return pclProp;
    if (bArbreEstZoneRepetee(pcl->pclGetChampParent())) return pcl->pclGetChampParent();
    return p;
}

// Walks up the parent objects for one of two type ids (flags 1: the
// direct parent only); the walk stops at a window or at the control.
CObjetAPCodeOBJ* pclArbreChercheAuDessus(CChamp* pclDepart, int nFlags, uint32_t nId1, uint32_t nId2, bool bParArbre) {
    CObjetAPCodeOBJ* p = pclArbreObjetAuDessus(pclDepart, bParArbre && nFlags == 0);
    for (int n = 0; p && n < ARBRE_PROFONDEUR_MAX; ++n) {
        if (p == static_cast<CObjetAPCodeOBJ*>(pclDepart)) return nullptr;
        const uint32_t nId = static_cast<uint32_t>(p->nGetIDObjet());
        if (nId == nId1 || nId == nId2) return p;
        if (nId == ARBRE_ID_FENETRE || nFlags == 1) return nullptr;
        CChamp* pcl = p->pclCastToChamp();
        p = pcl ? pclArbreObjetAuDessus(pcl, bParArbre) : p->vpclGetParentKL();
    }
    return nullptr;
}

}  // namespace champ_arbre

bool CChamp::bDansFenetreInterne(int nOptions, CChampFenetreInterne** ppclFI) {
    if (ppclFI) *ppclFI = nullptr;
    CObjetAPCodeOBJ* p = pclArbreChercheAuDessus(this, nOptions, ARBRE_ID_FENETRE_INTERNE_DEST, ARBRE_ID_FENETRE_INTERNE_SRC, true);
    if (!p) return false;
    if (ppclFI) *ppclFI = p->vpclCastToFenetreInterne();
    return true;
}

bool CChamp::bDansModeleDeChamp(int nFlags, CModeleDeChamp** ppclModele) {
    if (ppclModele) *ppclModele = nullptr;
    CObjetAPCodeOBJ* p = pclArbreChercheAuDessus(this, nFlags, ARBRE_ID_MODELE_SRC, ARBRE_ID_MODELE_DEST, false);
    if (!p) return false;
    if (ppclModele) *ppclModele = p->vpclCastToModeleDeChamp();
    return true;
}

bool CChamp::vbEstDansModeleDeChamp() {
    if (!bArbreEstSuperChamp(m_pclConteneur)) return false;
    CChamp* pclProp = pclArbreProprietaire(m_pclConteneur);
    if (!pclProp || pclProp == this) return false;
    return pclProp->dwGetId() == ARBRE_ID_MODELE_DEST || pclProp->vbEstDansModeleDeChamp();
}

bool CChamp::bEstDansOnglet(CChamp** ppclOnglet) {
    if (ppclOnglet) *ppclOnglet = nullptr;
    CChamp* pclOnglet = pclArbreOngletDuVolet(m_pclConteneur);
    if (!pclOnglet || pclOnglet->dwGetId() != ARBRE_ID_ONGLET) return false;
    if (ppclOnglet) *ppclOnglet = pclOnglet;
    return true;
}

bool CChamp::bEstDansCetOnglet(CChamp* pclOnglet) {
    CChamp* pcl = nullptr;
    return pclOnglet && bEstDansOnglet(&pcl) && pcl == pclOnglet;
}

bool CChamp::bEstDansVoletBase(unsigned bRecursif, CVoletBase** ppclVolet) {
    if (ppclVolet) *ppclVolet = nullptr;
    CChamp* pcl = this;
    for (int n = 0; pcl && n < ARBRE_PROFONDEUR_MAX; ++n) {
        CConteneurChamp* pclConteneur = pcl->m_pclConteneur;
        if (!pclConteneur) return false;
        if (CVoletBase* pclVolet = pclConteneur->vpclGetVoletBase()) {
            if (ppclVolet) *ppclVolet = pclVolet;
            return true;
        }
        if (!bRecursif || !pclConteneur->pclCastToChampConteneurChamp()) return false;
        pcl = pclArbreProprietaire(pclConteneur);
    }
    return false;
}

bool CChamp::bDansVoletInactif(unsigned nFlags) {
    if (nFlags & 2) return m_pclConteneur && m_pclConteneur->vbVoletInactif();
    CChamp* pcl = this;
    for (int n = 0; pcl && n < ARBRE_PROFONDEUR_MAX; ++n) {
        CVoletBase* pclVolet = nullptr;
        if (!pcl->bEstDansVoletBase(1, &pclVolet) || !pclVolet) return false;
        CChampAVoletBase* pclOnglet = pclVolet->pclGetChampAVoletParent();
        if (!pclOnglet) return false;
        if (pclOnglet->nGetNumVoletActif() != pclVolet->nGetIndice()) return true;
        pcl = pclOnglet;
    }
    return false;
}

CSuperChamp* CChamp::pclGetSuperChampOwner() { return m_pclConteneur ? m_pclConteneur->vpclCastToSuperChamp() : nullptr; }

bool CChamp::bDansFenSupportZR() { return m_pclConteneur && m_pclConteneur->vpclCastToFenSupportChampZR(); }

bool CChamp::vbDansFIPourDessinVue() { return m_pclConteneur && m_pclConteneur->vbEstPourDessinVue(); }

bool CChamp::bPossedeChampProfondeur(CChamp* pclAutre) {
    if (!pclAutre) return false;
    CTTableauPtr<CChamp> tab(16);
    vGetListeTousLesChampsFils(tab);
    for (int i = 0; i < tab.nGetNbElement(); ++i)
        if (tab[i] == pclAutre) return true;
    return false;
}
