// The generic pane: naming, the parent's answers for the container part,
// showing and hiding, state, visibility and activation, the anchoring
// reference rectangle, focus moves and plane changes.
#include "gui/champ/VoletBase.h"

#include <QWidget>
#include <algorithm>

#include "gui/champ/Champ.h"
#include "gui/champ/ChampAVoletBase.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/objet/VisiteurTraduction.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace volet_base {

// The cause of an activation made by the visible property.
constexpr int CAUSE_VISIBLE = 6;
// The caption, handed to the translation visitor.
constexpr int PROP_LIBELLE = 4;

}  // namespace volet_base

using namespace volet_base;

// The index counts from 0, as the parent's active pane number does; the names shown to the program
// add 1. The parent may be null, and the methods below test for it.
CVoletBase::CVoletBase(CChampAVoletBase* pclParent, int nIndice) : m_pclParent(pclParent), m_nIndice(nIndice) {}

CVoletBase::~CVoletBase() = default;

// ---------------------------------------------------------------------------
// Object with code

IVM* CVoletBase::piGetVM() { return m_pclParent ? m_pclParent->piGetVM() : nullptr; }

CObjetAPCodeOBJ* CVoletBase::vpclGetObjetAPCodeObjParNomStandard(const CNomStandard& clNom, int nGenre) {
    // Modes 0 and 4 never match the pane's own name; they go straight to the search among its
    // contents.
    if (nGenre != 0 && nGenre != 4 && vbIsNamedStandard(clNom)) return this;
    if (CObjetAPCodeOBJ* pcl = CConteneurChamp::vpclGetObjetAPCodeObjParNomStandard(clNom, nGenre)) return pcl;
    // The parent searches its panes with mode 1 only, so this does not
    // come back here with mode 2.
    if (nGenre == 2 && m_pclParent) return m_pclParent->vpclGetObjetAPCodeObjParNomStandard(clNom, 2);
    return nullptr;
}

CConteneurChamp* CVoletBase::pclGetConteneur() { return m_pclParent ? m_pclParent->pclGetConteneur() : nullptr; }

void CVoletBase::GetNomComplet(CTString& sNom) {
    // Without a parent there is no name to index, so the base class's answer is used. Otherwise
    // the pane at index 1 of a parent whose full name is "A.B" is called "A.B[2]".
    if (!m_pclParent) return CObjetAPCodeOBJ::GetNomComplet(sNom);
    CTString sParent;
    m_pclParent->GetNomComplet(sParent);
    sNom.Set(L"");
    sNom.AddPrintf(L"%ls[%d]", sParent.pszGet(), m_nIndice + 1);
}

void CVoletBase::xGet_PropNom(CAny* pclResultat, const STProp*) {
    CTString sNom;
    // Uses the parent's short name, where GetNomComplet uses its full one; without a parent the
    // property is an empty text.
    if (m_pclParent) sNom.AddPrintf(L"%ls[%d]", m_pclParent->pszGetName(), m_nIndice + 1);
    SetCAnyTexte(pclResultat, sNom.pszGet());
}

void CVoletBase::vVisiteChaineATraduire(IVisiteurTraduction* piVisiteur) {
    if (piVisiteur) piVisiteur->vVisite(this, PROP_LIBELLE);
}

// The generic pane: the flag changes even when equal; hiding goes through
// the deactivating path; the parent counts its visible panes again before
// repainting.
void CVoletBase::xSet_PropVisible(const CAny& clValeur, const STProp*) {
    const bool bVisible = bGetBOOLFromCAny(clValeur);
    // Stored before the parent is called, so bIsVisible already follows the new value during the
    // calls below.
    m_bVisible = bVisible ? 1 : 0;
    if (m_pclParent) {
        if (bVisible) {
            CVoletBase* pclActif = m_pclParent->pclGetVoletBaseActif();
            // Showing a pane does not take the place of another active pane that is visible. This
            // one takes over only when no pane is active, when the active one is hidden, or when
            // it is itself the active one.
            if (!(pclActif && pclActif != this && pclActif->bGetVisible())) {
                if (!bEstVoletActif()) m_pclParent->vSetVoletActif(m_nIndice, CAUSE_VISIBLE);
                // Asked again because the parent may not have made the pane active. If its widget
                // is already shown, _Active is skipped and the controls are not notified a second
                // time.
                if (bEstVoletActif()) {
                    QWidget* p = vhGetParentPourClonage();
                    if (!p || p->isHidden()) _Active(1, 1);
                }
            }
        } else if (bEstVoletActif()) {
            // The active pane is being hidden, so the parent is asked for a replacement, searching
            // from index 0. A negative answer means there is none, and the pane is just
            // deactivated while the parent's active number stays as it was.
            const int nAutre = m_pclParent->nGet1erActivable(0);
            if (nAutre >= 0) m_pclParent->vSetVoletActif(nAutre, CAUSE_VISIBLE);
            else Desactive();
        }
        m_pclParent->vUpdateNbVoletVisible();
        if (m_pclParent->bVivant()) {
            m_pclParent->UpdateGeometry(0, 0);
            m_pclParent->Invalidate(nullptr, 1);
        }
    }
}

// ---------------------------------------------------------------------------
// Container part

bool CVoletBase::vbCreate(QWidget*, const tagRECT&) { return false; }

void CVoletBase::vAddChampEx(CChamp* pclChamp, unsigned nFlags) {
    if (!pclChamp) return;
    // Flag 2 leaves the control's main window untouched. Otherwise it is set before the base class
    // adds the control to the pane.
    if (!(nFlags & 2) && m_pclParent) pclChamp->SetFenetrePrincipale(m_pclParent->pclGetFenPrincipale());
    CConteneurChamp::vAddChampEx(pclChamp, nFlags);
}

void CVoletBase::vDelChampEx(CChamp* pclChamp, unsigned nFlags) {
    if (!pclChamp) return;
    // The external list holds plain pointers that _Active follows later, so the control must leave
    // it when it leaves the pane.
    _RetireChampExterneListe(pclChamp);
    CConteneurChamp::vDelChampEx(pclChamp, nFlags);
}

void CVoletBase::DonneFocusAvantLePremier() {
    // The focus goes to the pane's last control in tab order; when there is none, the parent
    // control takes it.
    if (CChamp* pclDernier = _pclGetLastInTabOrder()) {
        pclDernier->bSetFocus(1, nullptr);
        return;
    }
    if (m_pclParent) m_pclParent->bSetFocus(1, nullptr);
}

void CVoletBase::DonneFocusApresLeDernier(int nCause) {
    if (!m_pclParent) return;
    // The focus leaves the pane: the search for the next control starts from the parent control,
    // in its container or, failing that, in its main window.
    CConteneurChamp* pclConteneur = m_pclParent->pclGetConteneur();
    if (!pclConteneur) pclConteneur = m_pclParent->pclGetFenPrincipale();
    if (pclConteneur) pclConteneur->DonneFocusSuivantCause(m_pclParent, nCause);
}

bool CVoletBase::vbConteneurEstDansFenetreInterne() {
    CConteneurChamp* pcl = m_pclParent ? m_pclParent->pclGetConteneur() : nullptr;
    // The container may itself be a pane, in which case the question climbs from parent to parent;
    // without a container the answer is no.
    return pcl && pcl->vbConteneurEstDansFenetreInterne();
}

uint32_t CVoletBase::vclGetcouleurTexteAuto() {
    return m_pclParent ? m_pclParent->vclGetcouleurTexteAutoChamp() : 0xFF000001u;
}

// These states are inherited from the parent. Without one, the pane is neither grayed nor
// read-only, is enabled, and is visible according to its own flag alone.
bool CVoletBase::bIsGrayed() { return m_pclParent && m_pclParent->bIsGrayed(); }
bool CVoletBase::bIsEnabled() { return !m_pclParent || m_pclParent->bIsEnabled(); }
bool CVoletBase::bIsReadOnly() { return m_pclParent && m_pclParent->bIsReadOnly(); }
bool CVoletBase::bIsVisible() { return m_bVisible != 0 && (!m_pclParent || m_pclParent->bIsVisible()); }

// While Desactive runs, the parent may still give this pane as the active one; m_bDesactivation
// makes it answer inactive all the same.
bool CVoletBase::vbVoletInactif(int) { return m_bDesactivation != 0 || !bEstVoletActif(); }

// ---------------------------------------------------------------------------
// Showing and hiding

void CVoletBase::_Active(int bAffiche, int) {
    // The widget is shown or hidden before the controls are told, so their vOnChangeVoletActif
    // runs with the pane's widget already in its new state.
    if (QWidget* p = vhGetParentPourClonage()) p->setVisible(bAffiche != 0);
    {
        CChampsTenus clTous(*this);
        for (CChamp* pcl : clTous) pcl->vOnChangeVoletActif(bAffiche);
    }
    // Walks a copy because showing or hiding a control may change the list, which would invalidate
    // the iterators. Each pointer is looked up in the live list before it is used.
    const std::vector<CChamp*> tabExternes = m_tabChampsExternes;
    for (CChamp* pcl : tabExternes) {
        if (!bEstChampExterneListe(pcl)) continue;  // left meanwhile
        // Only the widget is shown or hidden: the control's own visible
        // flag stays, or a control hidden with its pane would never
        // report itself visible again.
        if (!bAffiche) pcl->ShowWindow(0);
        else if (pcl->bIsVisible()) pcl->ShowWindow(5);
    }
}

void CVoletBase::Active() { _Active(1, 1); }

void CVoletBase::Desactive() {
    // Must be raised before _Active, so that controls asking vbVoletInactif during the
    // notification get true, and lowered only after it.
    m_bDesactivation = 1;
    _Active(0, 0);
    m_bDesactivation = 0;
}

bool CVoletBase::bEstVoletActif() const { return m_pclParent && m_pclParent->nGetNumVoletActif() == m_nIndice; }

void CVoletBase::SetAsVoletActif(int nCause) {
    // A pane the parent does not find activable is left as it is, with no error.
    if (m_pclParent && m_pclParent->bEstActivable(m_nIndice)) m_pclParent->vSetVoletActif(m_nIndice, nCause);
}

void CVoletBase::SetState(int nEtat) {
    // ETAT_INTERDIT is refused and the former state kept; an equal state causes no repaint.
    if (nEtat == m_nEtat || nEtat == ETAT_INTERDIT) return;
    m_nEtat = nEtat;
    // The state is already stored at this point; a parent that is not live only skips the refresh.
    if (m_pclParent && m_pclParent->bVivant()) {
        m_pclParent->UpdateGeometry(0, 0);
        m_pclParent->Invalidate(nullptr, 1);
        UpdateEtatChamp();
    }
}

// ---------------------------------------------------------------------------
// Geometry, external controls, planes

void CVoletBase::SetRectRefAncrage(const tagRECT& rc, unsigned nFlags) {
    // Flag 4 replaces the vertical edges and flag 2 the horizontal ones; 4 wins if both are set.
    // With a reference of left 0, top 0, right 100, bottom 50, passing 10, 10, 200, 80 and flag 4
    // gives 0, 10, 100, 80.
    if (nFlags & 4) {
        m_rcRefAncrage.top = rc.top;
        m_rcRefAncrage.bottom = rc.bottom;
    } else if (nFlags & 2) {
        m_rcRefAncrage.left = rc.left;
        m_rcRefAncrage.right = rc.right;
    } else {
        m_rcRefAncrage = rc;
    }
}

bool CVoletBase::bEstChampExterneListe(const CChamp* pclChamp) const {
    // Compares addresses without following them, so _Active can ask about a control that may have
    // gone.
    return std::find(m_tabChampsExternes.begin(), m_tabChampsExternes.end(), pclChamp) != m_tabChampsExternes.end();
}

void CVoletBase::_AjouteChampExterneListe(CChamp* pclChamp) {
    // Null and repeated controls are dropped, so _Active handles each external control once per
    // pass.
    if (pclChamp && !bEstChampExterneListe(pclChamp)) m_tabChampsExternes.push_back(pclChamp);
}

void CVoletBase::_RetireChampExterneListe(const CChamp* pclChamp) {
    // Keeps the order of the remaining controls; a control that is not in the list changes
    // nothing.
    m_tabChampsExternes.erase(std::remove(m_tabChampsExternes.begin(), m_tabChampsExternes.end(), pclChamp),
                              m_tabChampsExternes.end());
}

void CVoletBase::OnVoletChangePlanFenetre(int nAncien, int nNouveau, unsigned nFlags) {
    if (!m_pclParent) return;
    CSuperChamp* pclInterneOnglet = nullptr;
    // Finds the internal window the parent control lies in; the pointer stays null if none is
    // reported.
    m_pclParent->bEstDansFenetreInterne(&pclInterneOnglet);
    CChampsTenus clTous(*this);
    for (CChamp* pcl : clTous) {
        if (!pcl->bDansUnPlan(CChamp::PLAN_PROPRE)) continue;
        CSuperChamp* pclInterne = nullptr;
        pcl->bEstDansFenetreInterne(&pclInterne);
        // A control whose internal window differs from the parent's is skipped: the plane change
        // concerns the window that holds the pane, not one nested inside it.
        if (pclInterne != pclInterneOnglet) continue;
        pcl->onChangePlanFenetre(nAncien, nNouveau, nFlags, nullptr);
    }
}
