// The window's keyboard rules on top of its container: which control gets
// the focus when the window does, the next and previous control, which
// control answers an access key (the controls of the panes shown first),
// the default, cancel and validation buttons, the control the page keys
// scroll, and the combo boxes whose list is open. The walk of the tab
// order inside one container belongs to the container
// (ConteneurChampOrdres.cpp).
#include <QtWidgets/QWidget>

#include "gui/application/Exe.h"
#include "gui/champ/Champ.h"
#include "gui/champ/ChampAVoletBase.h"
#include "gui/champ/ConteneurChamp.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/champ/VoletBase.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/fenetre/WidgetOBJ.h"

namespace fen_focus {

// Bound on the walk up the panes (the tree is finite; the bound only keeps
// a broken tree from looping).
constexpr int PROFONDEUR_VOLETS_MAX = 64;

// The main window of an object with code, null when none.
CFenPrincipale* _pclFenDeObjet(CObjetAPCodeOBJ* pclObjet) {
    CFenCommun* pclCommun = pclObjet ? pclObjet->pclGetFenCommunBase() : nullptr;
    return pclCommun ? pclCommun->pclGetFenPrincipale() : nullptr;
}

// A tab control or a control that holds controls: not where the focus of
// a window starts.
bool _bConteneurDeFocus(CChamp* pclChamp) {
    return pclChamp->vpclCastToChampAVoletBase() != nullptr || pclChamp->pclCastToChampConteneurChamp() != nullptr;
}

// The control lies, at any depth, on the active pane of pclOnglet.
bool _bSurVoletActifDe(CChamp* pclChamp, CChampAVoletBase* pclOnglet) {
    CChamp* pcl = pclChamp;
    for (int n = 0; pcl && n < PROFONDEUR_VOLETS_MAX; ++n) {
        CVoletBase* pclVolet = nullptr;
        if (!pcl->bEstDansVoletBase(1, &pclVolet) || !pclVolet) return false;
        CChampAVoletBase* pclParent = pclVolet->pclGetChampAVoletParent();
        if (!pclParent) return false;
        if (pclParent == pclOnglet) return pclVolet->nGetIndice() == pclOnglet->nGetNumVoletActif();
        pcl = pclParent;
    }
    return false;
}

// A button of the window that is enabled and visible and of that kind.
bool _bBoutonActifDeGenre(CChamp* pclChamp, int nGenre) {
    auto pfnGenre = CFenPrincipale::s_ReponsesChampsFocus().pfnGenreBouton;
    return pclChamp->dwGetId() == CFenPrincipale::ID_BOUTON && pclChamp->bIsEnabled() && pclChamp->bIsVisible() &&
           pfnGenre && pfnGenre(pclChamp) == nGenre;
}

}  // namespace fen_focus

using namespace fen_focus;

CFenPrincipale::STReponsesChampsFocus& CFenPrincipale::s_ReponsesChampsFocus() {
    static STReponsesChampsFocus s_st;
    return s_st;
}

// ---------------------------------------------------------------------------
// The focus records

CChamp* CFenPrincipale::pclGetChampFocus() const {
    return m_pclChampFocus && m_pclChampFocus->bVivant() ? m_pclChampFocus : nullptr;
}

void CFenPrincipale::SetChampFocusEnCours(CChamp* pclChamp) {
    if (pclChamp == m_pclChampFocus) return;
    m_pclChampFocusPrecedent = m_pclChampFocus;
    m_pclChampFocus = pclChamp;
}

CChamp* CFenPrincipale::pclGetChampSuivant() const {
    CFenCommun* pclCommun = m_pclObjetSuivant ? m_pclObjetSuivant->pclGetFenCommunBase() : nullptr;
    return pclCommun ? pclCommun->vpclGetChamp() : nullptr;
}

const wchar_t* CFenPrincipale::pszGetChampSuivant() const {
    const wchar_t* psz = m_pclObjetSuivant ? m_pclObjetSuivant->pszGetName() : nullptr;
    return psz ? psz : L"";
}

void CFenPrincipale::_GetTousLesChamps(CTTableauPtr<CChamp>& tabChamps) const {
    const int n = nGetNbChampTotal();
    for (int i = 0; i < n; ++i)
        if (CChamp* pcl = pclGetChampProfondeur(i)) tabChamps.xAjoute(pcl);
}

// ---------------------------------------------------------------------------
// Focus moves

void CFenPrincipale::DonneFocusChampSurPriseDeFocusFenetre() {
    if (CChamp* pclFocus = m_pclChampFocus; pclFocus && pclFocus->bVivant()) {
        if (pclFocus->bIHaveFocus()) return;
        if (pclFocus->bVivant()) {
            pclFocus->SetFocus();
            return;
        }
        // Gone between the two tests: the focus goes on as if there was none.
        m_pclChampFocusPrecedent = pclFocus;
        m_pclChampFocus = nullptr;
    }
    CObjetAPCodeOBJ* pclParCode = gpclExe ? gpclExe->pclGetObjetFocusParCode() : nullptr;
    if (pclParCode && _pclFenDeObjet(pclParCode) == this && piGetVMFenetre()) {
        if (CComposanteOBJ* pclModule = pclGetComposanteOBJ()) {
            void* piFenetre = PIGetInterface();
            pclModule->_DonneFocusObjetEnProgrammation(pclParCode, static_cast<IObjetAPCode*>(piFenetre), nullptr);
            if (piFenetre) nRelease();
        }
        return;
    }
    if (bCodeOuvertureFait()) DonneFocusSuivant(nullptr, 1);
}

void CFenPrincipale::DonneFocusSuivant(CChamp* pclChamp, int bParProgramme) {
    if (nGetNbChamp() == 0) {
        OBJ_pDonneFocus(hGetHwnd());
        return;
    }
    if (pclChamp) {
        CConteneurChamp::DonneFocusSuivant(pclChamp, bParProgramme);
        return;
    }
    CChamp* pclPremier = pclGetFirstInTabOrder();
    if (!pclPremier || _bConteneurDeFocus(pclPremier)) {
        // The focus starts on a control that takes it itself, wherever it
        // lies: tab controls and control containers only hold such controls.
        CTTableauPtr<CChamp> tabTous(64), tabCandidats(64);
        _GetTousLesChamps(tabTous);
        tabCandidats.xAgranditMemoire(tabTous.nGetNbElement());
        for (int i = 0; i < tabTous.nGetNbElement(); ++i)
            if (!_bConteneurDeFocus(tabTous[i])) tabCandidats.xAjoute(tabTous[i]);
        pclPremier = _pclGetFirstInTabOrderList(tabCandidats);
    }
    if (!pclPremier) {
        OBJ_pDonneFocus(hGetHwnd());
        return;
    }
    pclPremier->bSetFocus(bParProgramme ? 5 : 1, nullptr);
}

void CFenPrincipale::DonneFocusPrecedent(CChamp* pclChamp) {
    if (nGetNbChamp() == 0) {
        OBJ_pDonneFocus(hGetHwnd());
        return;
    }
    CConteneurChamp::DonneFocusPrecedent(pclChamp);
}

bool CFenPrincipale::_bIsAloneInTabOrder(CChamp* pclChamp) {
    CTTableauPtr<CChamp> tab(64);
    _GetTousLesChamps(tab);
    for (int i = 0; i < tab.nGetNbElement(); ++i)
        if (tab[i] != pclChamp && _bInTabOrder(tab[i])) return false;
    return true;
}

// ---------------------------------------------------------------------------
// Access keys

bool CFenPrincipale::_sbOkExecLettreAppel(CChamp* pclChamp, unsigned /*nTouche*/, unsigned nOptions) {
    if (!pclChamp || !pclChamp->bIsEnabled()) return false;
    // A control on an inactive tab pane counts as hidden: with the option
    // that lets such controls answer, its visibility is asked apart from
    // the panes.
    if (nOptions & LETTRE_APPEL_VOLETS_INACTIFS) return pclChamp->bIsVisible_IgnoreOnglet();
    return pclChamp->bIsVisible() && !pclChamp->bDansVoletInactif(5);
}

CChamp* CFenPrincipale::_spclChercheChampLettreAppel(const CTTableauPtr<CChamp>& tabChamps, unsigned nTouche,
                                                     unsigned nOptions) {
    for (int i = 0; i < tabChamps.nGetNbElement(); ++i) {
        CChamp* pcl = tabChamps[i];
        if (_sbOkExecLettreAppel(pcl, nTouche, nOptions) && pcl->vbEstLettreAppel(nTouche)) return pcl;
    }
    return nullptr;
}

CChamp* CFenPrincipale::_pclPreChercheChampLettreAppel(unsigned nTouche, unsigned nOptions) {
    CTTableauPtr<CChamp> tabTous(64);
    _GetTousLesChamps(tabTous);
    for (int i = 0; i < tabTous.nGetNbElement(); ++i) {
        CChamp* pcl = tabTous[i];
        CChampAVoletBase* pclOnglet = pcl->vpclCastToChampAVoletBase();
        if (!pclOnglet || pcl->vpclCastToChampRuban() || pclOnglet->nGetNumVoletActif() < 0) continue;
        if (!_sbOkExecLettreAppel(pcl, nTouche, 0)) continue;
        CTTableauPtr<CChamp> tabVolet(32);
        for (int j = 0; j < tabTous.nGetNbElement(); ++j)
            if (_bSurVoletActifDe(tabTous[j], pclOnglet)) tabVolet.xAjoute(tabTous[j]);
        if (CChamp* pclTrouve = _spclChercheChampLettreAppel(tabVolet, nTouche, nOptions)) return pclTrouve;
    }
    return nullptr;
}

CChamp* CFenPrincipale::_pclChercheChampLettreAppel(unsigned nTouche, unsigned nOptions) {
    if (CChamp* pcl = _pclPreChercheChampLettreAppel(nTouche, nOptions)) return pcl;
    CTTableauPtr<CChamp> tabTous(64);
    _GetTousLesChamps(tabTous);
    return _spclChercheChampLettreAppel(tabTous, nTouche, nOptions);
}

// ---------------------------------------------------------------------------
// Buttons, page keys, combo boxes

CChamp* CFenPrincipale::pclFindDefaultButton() {
    CTTableauPtr<CChamp> tabTous(64);
    _GetTousLesChamps(tabTous);
    if (auto pfnDefaut = s_ReponsesChampsFocus().pfnBoutonDefaut) {
        for (int i = 0; i < tabTous.nGetNbElement(); ++i)
            if (tabTous[i]->dwGetId() == ID_BOUTON && pfnDefaut(tabTous[i])) return tabTous[i];
    }
    if (pclGetChampFocus()) return nullptr;
    CChamp* pclPremier = _pclGetFirstInTabOrderList(tabTous);
    return pclPremier && pclPremier->dwGetId() == ID_BOUTON ? pclPremier : nullptr;
}

CChamp* CFenPrincipale::_pclFindBtnAnnulation() {
    CTTableauPtr<CChamp> tabTous(64);
    _GetTousLesChamps(tabTous);
    for (int i = 0; i < tabTous.nGetNbElement(); ++i)
        if (_bBoutonActifDeGenre(tabTous[i], GENRE_BOUTON_ANNULATION)) return tabTous[i];
    return nullptr;
}

CChamp* CFenPrincipale::_pclFindBoutonValidation() {
    CTTableauPtr<CChamp> tabTous(64);
    _GetTousLesChamps(tabTous);
    for (int i = 0; i < tabTous.nGetNbElement(); ++i)
        if (_bBoutonActifDeGenre(tabTous[i], GENRE_BOUTON_VALIDATION)) return tabTous[i];
    return nullptr;
}

CChamp* CFenPrincipale::pclGetMeilleurChampPourPageUpDown() {
    const STReponsesChampsFocus& st = s_ReponsesChampsFocus();
    CTTableauPtr<CChamp> tabTous(64);
    _GetTousLesChamps(tabTous);
    for (int i = 0; i < tabTous.nGetNbElement(); ++i) {
        CChamp* pcl = tabTous[i];
        if (!pcl->bIsVisible()) continue;
        if (pcl->vpclCastToAscenceur() && st.pfnAscenseurVertical && st.pfnAscenseurVertical(pcl)) return pcl;
        if (pcl->vpclCastToChampImage() && st.pfnImageAscenseurAuto && st.pfnImageAscenseurAuto(pcl)) return pcl;
    }
    return nullptr;
}

CChamp* CFenPrincipale::pclGetComboOuverte() {
    auto pfnOuverte = s_ReponsesChampsFocus().pfnComboOuverte;
    if (!pfnOuverte) return nullptr;
    CTTableauPtr<CChamp> tabTous(64);
    _GetTousLesChamps(tabTous);
    for (int i = 0; i < tabTous.nGetNbElement(); ++i)
        if (tabTous[i]->dwGetId() == ID_COMBO && pfnOuverte(tabTous[i])) return tabTous[i];
    return nullptr;
}

bool CFenPrincipale::bFermeComboOuvertes(int nRaison) {
    // Closing a list may run code that changes the window: the walk keeps
    // its own list, each control held by a reference while it answers.
    CTTableauPtr<CChamp> tabTous(64);
    _GetTousLesChamps(tabTous);
    for (int i = 0; i < tabTous.nGetNbElement(); ++i) tabTous[i]->AddRef();
    bool bFerme = false;
    for (int i = 0; i < tabTous.nGetNbElement() && !bFerme; ++i) bFerme = tabTous[i]->vbFermeSiComboOuverte(nRaison);
    for (int i = 0; i < tabTous.nGetNbElement(); ++i) tabTous[i]->nRelease();
    return bFerme;
}
