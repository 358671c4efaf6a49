/*
 * Drives a group of options by mouse and keyboard through the state kept in CInterrupteur:
 * current, hovered, pressed and focused option. A mouse press or Space only marks an option
 * pressed; the value changes at the release, if the option is still pressed then. Arrows, and Tab
 * where the control allows it, move between active options. Losing the focus clears the pressed
 * marks, which cancels a press under way. Handlers that may run the control's code hold a
 * reference on it meanwhile.
 */
#include "gui/controles/ControleurChampInterrupteur_QT.h"

#include <Qt>

#include "gui/champ/FenPrincipale.h"
#include "gui/controles/Interrupteur.h"

namespace {
// Named, so that the unity build's other files keep their own helpers.
namespace touches_interrupteur {

// Both fields are looked at, so Shift is also seen when it is held together with another modifier.
bool bShift(const CInfoEveEntreeUtilisateur& cl) {
    return cl.m_nModifieur == MODIFIEUR_SHIFT || (cl.m_nModifieursCombines & MODIFIEUR_SHIFT) != 0;
}
bool bControl(const CInfoEveEntreeUtilisateur& cl) {
    return cl.m_nModifieur == MODIFIEUR_CONTROL || (cl.m_nModifieursCombines & MODIFIEUR_CONTROL) != 0;
}
// The native event is there and holds the left button (records made
// without a Qt event hold none).
bool bGaucheEnfonce(const CInfoEveSouris& cl) { return cl.m_pclEvenementNatif && cl.bBoutonGaucheEnfonce(); }

}  // namespace touches_interrupteur
}  // namespace

// The pointer must not be null. The reference keeps the object readable after its codes have run;
// bVivant then tells whether the control may still be used.
CControleurChampInterrupteur_QT::CTient::CTient(CChamp* pcl) : m_pcl(pcl) { m_pcl->AddRef(); }
CControleurChampInterrupteur_QT::CTient::~CTient() { m_pcl->nRelease(); }

CControleurChampInterrupteur_QT::CControleurChampInterrupteur_QT(CInterrupteur* pclInterrupteur)
    : CControleurChamp_QT(pclInterrupteur), m_pclInterrupteur(pclInterrupteur) {}

// True when the window took the key; without a main window the answer is false and the caller goes
// on with its own handling.
bool CControleurChampInterrupteur_QT::_bFiltreFenetre(int nTouche, unsigned nOptions) {
    CFenPrincipale* pclFen = m_pclInterrupteur->pclGetFenPrincipale();
    return pclFen && pclFen->bFiltrageKeyDown(nTouche, 0, nOptions);
}

int CControleurChampInterrupteur_QT::veQuandPresseBoutonGaucheSouris(const CInfoEveSouris& clInfo) {
    CInterrupteur* p = m_pclInterrupteur;
    if (!p || !p->bIsEnabled()) return 0;
    CTient clTient(p);
    if (p->bPrendFocus() && !p->bSetFocus(2, nullptr)) return 0;
    // The focus change runs the exit and entry codes.
    if (!p->bVivant()) return 0;
    // Kept to compare after the click: a container is told of an edit only when the current option
    // really changed, not for a press on the option already current.
    const int nAvant = p->nGetOptionCourante();
    p->CliqueSurOption(p->nGetOptionFromPos(clInfo.m_nX, clInfo.m_nY), 1, 1);
    if (p->nGetOptionCourante() != nAvant && p->bDansZROuColonne()) p->SignaleModifSaisieAuConteneur();
    return 0;
}

int CControleurChampInterrupteur_QT::veQuandRelacheBoutonGaucheSouris(const CInfoEveSouris& clInfo) {
    CInterrupteur* p = m_pclInterrupteur;
    if (!p || !p->bIsEnabled()) return 0;
    CTient clTient(p);
    const int nCourante = p->nGetOptionCourante();
    const int nSous = p->nGetOptionFromPos(clInfo.m_nX, clInfo.m_nY);
    // The value changes only if the option under the pointer is marked pressed. Letting go
    // elsewhere skips this block and merely takes the pressed look away below.
    if (p->bOptionEnfoncee(nSous)) {
        p->_ChangeValeurOption(nCourante);
        p->RedessineOption(nCourante, CInterrupteur::OPTION_ENFONCEE);
        // When this answers false the control is not touched again, not even to clear the pressed
        // mark.
        if (!p->_onModifByUser()) return 0;
    }
    p->SetOptionEnfoncee(nCourante, false);
    p->RedessineOption(nCourante, nCourante == p->nGetOptionSurvolee() ? CInterrupteur::OPTION_SURVOLEE
                                                                       : CInterrupteur::OPTION_NORMALE);
    return 0;
}

int CControleurChampInterrupteur_QT::veQuandDeplacementSouris(const CInfoEveSouris& clInfo) {
    CInterrupteur* p = m_pclInterrupteur;
    if (!p) return 0;
    const bool bActif = p->bIsEnabled();
    const int nAncienne = p->nGetOptionSurvolee();
    // A disabled control counts as having nothing under the pointer (-1), so a highlight left from
    // before is erased by the next move.
    const int nSous = bActif ? p->nGetOptionFromPos(clInfo.m_nX, clInfo.m_nY) : -1;
    if (nSous != nAncienne) {
        if (p->bOptionValide(nAncienne) && !p->bOptionEnfoncee(nAncienne))
            p->RedessineOption(nAncienne, CInterrupteur::OPTION_NORMALE);
        p->SetOptionSurvolee(nSous);
        if (p->bOptionValide(nSous) && !p->bOptionEnfoncee(nSous))
            p->RedessineOption(nSous, CInterrupteur::OPTION_SURVOLEE);
    }
    // While the left button is held, leaving the pressed option changes only its drawing. The mark
    // stays, so coming back shows it pressed again and a release there still counts.
    const int nCourante = p->nGetOptionCourante();
    if (bActif && touches_interrupteur::bGaucheEnfonce(clInfo) && p->bOptionEnfoncee(nCourante))
        p->RedessineOption(nCourante, nSous == nCourante ? CInterrupteur::OPTION_ENFONCEE : CInterrupteur::OPTION_NORMALE);
    return 0;
}

int CControleurChampInterrupteur_QT::veQuandSortieSouris() {
    CInterrupteur* p = m_pclInterrupteur;
    if (!p) return 1;
    const int nSurvolee = p->nGetOptionSurvolee();
    if (p->bOptionValide(nSurvolee)) p->RedessineOption(nSurvolee, CInterrupteur::OPTION_NORMALE);
    p->SetOptionSurvolee(-1);
    return 1;
}

int CControleurChampInterrupteur_QT::veQuandDoubleClicBoutonGauche(const CInfoEveSouris& clInfo) {
    CInterrupteur* p = m_pclInterrupteur;
    if (!p) return 0;
    CTient clTient(p);
    int nReponse = 0;
    if (p->bIsEnabled()) {
        // The double click stands for the second press, so it presses the option first. That press
        // may end the control, hence the test before the double-click code, which a read-only
        // control runs too.
        nReponse = veQuandPresseBoutonGaucheSouris(clInfo);
        if (!p->bVivant()) return nReponse;
    }
    if (p->bIsEnabled() || p->bIsReadOnly()) p->_ExecCodeBoutonDoubleClic();
    return nReponse;
}

int CControleurChampInterrupteur_QT::veQuandPresseBoutonClavier(const CInfoEveClavier& clInfo) {
    CInterrupteur* p = m_pclInterrupteur;
    if (!p || !p->bIsEnabled()) return 0;
    CTient clTient(p);
    int nTouche = clInfo.m_nCharCode;
    const bool bCtrl = touches_interrupteur::bControl(clInfo);
    bool bMaj = touches_interrupteur::bShift(clInfo);
    // Qt names Shift+Tab a key of its own.
    if (nTouche == Qt::Key_Backtab) {
        // Brought back to Tab with Shift, so that the switch below needs a single case for both
        // directions.
        nTouche = VK_TAB;
        bMaj = true;
    }
    const int nCourante = p->nGetOptionCourante();
    auto Clique = [&](int nOption) {
        // A negative option means there is no neighbour to go to: nothing is clicked, yet the key
        // is consumed.
        if (nOption >= 0) p->CliqueSurOption(nOption, 0, 0);
        return 0;
    };
    switch (nTouche) {
        case VK_ESPACE:
            // The key's automatic repeat finds the option already pressed and does nothing more;
            // the value waits for the key to come up.
            if (p->bOptionValide(nCourante) && !p->bOptionEnfoncee(nCourante)) {
                p->SetOptionEnfoncee(nCourante, true);
                p->RedessineOption(nCourante, CInterrupteur::OPTION_ENFONCEE);
            }
            return 0;
        case VK_GAUCHE:
            // With several columns Left goes to the previous column; with one it acts as Up. Right
            // always acts as Down.
            if (p->nGetNbColonne() > 1) return Clique(p->nGetOptionActiveColonnePrecedente(nCourante));
            return Clique(p->nGetOptionActivePrecedente(nCourante));
        case VK_HAUT:
            return Clique(p->nGetOptionActivePrecedente(nCourante));
        case VK_DROITE:
        case VK_BAS:
            return Clique(p->nGetOptionActiveSuivante(nCourante));
        case VK_ENTREE:
            if (bCtrl) return 1;
            // Enter is first offered to the window and stops here if taken; otherwise it acts as
            // Tab. Shift+Enter skips the offer and goes to the previous option.
            if (!bMaj && _bFiltreFenetre(VK_ENTREE, 1)) return 0;
            [[fallthrough]];
        case VK_TAB: {
            if (bCtrl) return 1;
            const int nVoisine = bMaj ? p->nGetOptionActivePrecedente(nCourante) : p->nGetOptionActiveSuivante(nCourante);
            // At the last option, or when Tab does not travel between options, the key goes to the
            // window. Its answer is ignored: the key is consumed in both cases.
            if (nVoisine >= 0 && p->bTabEntreOptions()) return Clique(nVoisine);
            _bFiltreFenetre(nTouche, 0);
            return 0;
        }
        default:
            return 1;
    }
}

int CControleurChampInterrupteur_QT::veQuandRelacheBoutonClavier(const CInfoEveClavier& clInfo) {
    CInterrupteur* p = m_pclInterrupteur;
    if (!p || clInfo.m_nCharCode != VK_ESPACE) return 0;
    const int nCourante = p->nGetOptionCourante();
    // No pressed mark means that Space did not go down here, or that the focus left in between;
    // the value must not change then.
    if (!p->bOptionEnfoncee(nCourante)) return 0;
    CTient clTient(p);
    p->SetOptionEnfoncee(nCourante, false);
    p->_ChangeValeurOption(nCourante);
    p->RedessineOption(nCourante, CInterrupteur::OPTION_NORMALE);
    p->_onModifByUser();
    return 0;
}

int CControleurChampInterrupteur_QT::veQuandRecoitFocus(const CInfoEveFocus& clInfo) {
    CControleurChamp_QT::veQuandRecoitFocus(clInfo);
    CInterrupteur* p = m_pclInterrupteur;
    if (!p || !p->bFocusSurOptions()) return 1;
    const int nCourante = p->nGetOptionCourante();
    // Makes sure that a valid option holds the focus: if the current one does not, the first
    // active option is clicked. With no active option nothing happens.
    if (!p->bOptionValide(nCourante) || !p->bOptionFocus(nCourante)) {
        const int nPremiere = p->nGetPremiereOptionActive();
        if (nPremiere >= 0) p->CliqueSurOption(nPremiere, 0, 0);
    }
    return 1;
}

int CControleurChampInterrupteur_QT::veQuandPerdFocus(const CInfoEveFocus&) {
    CInterrupteur* p = m_pclInterrupteur;
    if (!p || !p->bFocusSurOptions()) return 1;
    const int nCourante = p->nGetOptionCourante();
    if (p->bOptionValide(nCourante)) {
        p->SetOptionFocus(nCourante, false);
        p->RedessineOption(nCourante, p->eGetDessinOption(nCourante));
    }
    // All the options are scanned, not just the current one, so that a release arriving after the
    // focus has gone finds nothing pressed and changes no value.
    for (int i = 0; i < p->nGetNbOption(); ++i) {
        if (!p->bOptionEnfoncee(i)) continue;
        p->SetOptionEnfoncee(i, false);
        p->RedessineOption(i, CInterrupteur::OPTION_NORMALE);
    }
    return 1;
}

int CControleurChampInterrupteur_QT::veAfficheMenuContextuel(const CInfoEveContextMenu& clInfo) {
    // The option under the pointer is stored before the base class handles the menu, so that it is
    // already known while the menu is being handled.
    if (CInterrupteur* p = m_pclInterrupteur) p->SetOptionMenuCtx(p->nGetOptionSousPointEcran(clInfo.m_nX, clInfo.m_nY));
    return CControleurChamp_QT::veAfficheMenuContextuel(clInfo);
}
