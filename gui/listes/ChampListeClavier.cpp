// What a list box does for the user: its keys, clicks (with Shift and
// Ctrl), drags, right click, hover and lasso; the focus line's moves (next,
// previous, pages, ends, columns) with the selection following them; the
// drop-down mode, where the owning combo box or edit control is told of
// the user's changes; and the remembered line indices kept right when
// lines move or are swapped.
#include <algorithm>
#include <cstdlib>
#include <cwchar>

#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include "base/errors/XError.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/strings/Tstring.h"
#include "gui/application/TelemetrieObj.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/champ/TientChamp.h"
#include "gui/fenetre/InfoEvenement.h"
#include "gui/listes/ChampCombo.h"
#include "gui/listes/ChampListe.h"
#include "gui/saisie/ChampSaisie.h"

namespace {
namespace clavier_liste {

// Windows key codes the list handles.
constexpr int TOUCHE_ECHAP = 27;
constexpr int TOUCHE_ESPACE = 32;
constexpr int TOUCHE_PAGE_HAUT = 33;
constexpr int TOUCHE_PAGE_BAS = 34;
constexpr int TOUCHE_FIN = 35;
constexpr int TOUCHE_DEBUT = 36;
constexpr int TOUCHE_GAUCHE = 37;
constexpr int TOUCHE_HAUT = 38;
constexpr int TOUCHE_DROITE = 39;
constexpr int TOUCHE_BAS = 40;
constexpr int TOUCHE_A = 65;
// Focus-move flags.
constexpr unsigned FOCUS_A_DEFILE = 0x1;
// Only FocusVaSuivant looks at this bit: with it the selection is moved by FocusVaSuivant itself.
// The other moves ignore it and leave the selection to their caller.
constexpr unsigned FOCUS_SELECTION_SUIT = 0x200;
// 208 is 0x80 + 0x40 + 0x10, so nFlagsRecherche turns it into 6. It lacks 0x200, so a move made
// with it changes the focus alone.
constexpr unsigned FOCUS_UTILISATEUR = 208;
// 720 is 208 + 0x200: the same search as FOCUS_UTILISATEUR (720 >> 5 = 22, and 22 & 7 = 6), with
// the selection following inside the move.
constexpr unsigned FOCUS_SUIVANT_UTILISATEUR = 720;
// 240 adds 0x20 to 208, so the search flags become 7 instead of 6.
constexpr unsigned FOCUS_ZR_MULTICOLONNE = 240;
// A move by one line never scrolls more than this many further lines.
constexpr int MAX_DEFILEMENT_SUPPLEMENTAIRE = 100;
// The user modification flags of a click's selection.
constexpr unsigned MODIF_CLIC = 65;
// MODIF_CLIC plus bit 4, for a click that brings the keyboard focus into the list on the line that
// already was the focus line.
constexpr unsigned MODIF_CLIC_ENTREE = 69;
// "A range of %d lines: go on?" asked before a long range of a data file.
constexpr unsigned MSG_PLAGE_LONGUE = 4319;
// The comparison is strict: a distance of 500 lines passes without a question, 501 asks.
constexpr long SEUIL_QUESTION_PLAGE = 500;
// Repaint flag of a hovered line.
constexpr unsigned REPEINT_SURVOL = 16;
// Closing causes of a drop-down list.
constexpr int FERME_CLIC_DEHORS = 1;
constexpr int FERME_CLIC_DEDANS = 2;
constexpr int FERME_ECHAP = 3;
// Causes told to a drop-down list's owner.
constexpr int MODIF_DD_CLAVIER = 1;
constexpr int MODIF_DD_CLIC = 2;

// A modifier counts as held when either of the event's two fields carries its bit.
bool bModifieur(const CInfoEveEntreeUtilisateur& cl, int32_t nBit) {
    return (cl.m_nModifieur & nBit) != 0 || (cl.m_nModifieursCombines & nBit) != 0;
}

// The search flags of a move: bits 0x20, 0x40, 0x80 become 1, 2, 4.
unsigned nFlagsRecherche(unsigned nFlags) { return (nFlags >> 5) & 0x7; }

// The last line whose rectangle ends inside the client area.
class CVisiteurDernierEntier : public IVisiteurLayoutListe {
public:
    explicit CVisiteurDernierEntier(int nBas) : m_nBas(nBas) {}
    // Each line that fits overwrites the one before, so the result is the last fitting line in the
    // order of the walk. A line ending exactly on the bottom edge still fits.
    void vVisiteLigne(long nLigne, const tagRECT& rc) override {
        if (rc.bottom <= m_nBas) m_nDernier = nLigne;
    }
    // Stays -1 when no visited line fits, which the caller takes as the sign to fall back on the
    // first visible line.
    long m_nDernier = -1;

private:
    int m_nBas;
};

}  // namespace clavier_liste
}  // namespace

// ---------------------------------------------------------------------------
// Visible lines

long CChampListe::nGetDernierEntierementVisible() {
    if (nListeOccurrence() <= 0) return -1;
    clavier_liste::CVisiteurDernierEntier clVisiteur(nGetHauteurZoneClient());
    ParcourtLayout(stGetPlagePoutTouteLigne(), clVisiteur);
    // A line taller than the client area still counts as shown.
    return clVisiteur.m_nDernier >= 0 ? clVisiteur.m_nDernier : nGetPosPremierVisible();
}

// A line above the view is reached in one jump and becomes the first visible one. A line below is
// reached step by step, because the number of lines that fit depends on their heights. An index
// outside the list is ignored.
void CChampListe::_MontreLigneEnEntier(long nLigne) {
    if (nLigne < 0 || nLigne >= nListeOccurrence()) return;
    if (nLigne < nGetPosPremierVisible()) {
        SetPosPremierVisible(nLigne);
        return;
    }
    // One line at a time down until it shows whole (or the list stops).
    while (nLigne > nGetDernierEntierementVisible()) {
        // The position is compared before and after the scroll: a list already at its end no
        // longer moves, and without this test the loop would not stop. For a line taller than the
        // client area the loop ends when that line becomes the first visible one, since
        // nGetDernierEntierementVisible then returns it.
        const long nAvant = nGetPosPremierVisible();
        AscenceurVaSuivant(0);
        if (nGetPosPremierVisible() == nAvant) break;
    }
}

// ---------------------------------------------------------------------------
// Keys

void CChampListe::vOnKeyDownMVC(const CInfoEveClavier& clInfo) {
    // A copy, since the rotated mode below replaces the key. The Alt test comes before that
    // replacement and so looks at the key really pressed.
    int nTouche = clInfo.m_nCharCode;
    const bool bAlt = clavier_liste::bModifieur(clInfo, MODIFIEUR_ALT);
    const bool bCtrl = clavier_liste::bModifieur(clInfo, MODIFIEUR_CONTROL);
    if (bAlt && (nTouche == clavier_liste::TOUCHE_GAUCHE || nTouche == clavier_liste::TOUCHE_DROITE)) return;
    if (nListeOccurrence() <= 0) return;
    UpdateWindow();
    // In a list turned by 90 degrees left and right walk along the lines, so they become up and
    // down before the switch. The column moves are therefore not reached in this mode.
    if (vbModeRotation90()) {
        if (nTouche == clavier_liste::TOUCHE_GAUCHE)
            nTouche = clavier_liste::TOUCHE_HAUT;
        else if (nTouche == clavier_liste::TOUCHE_DROITE)
            nTouche = clavier_liste::TOUCHE_BAS;
    }
    // When the user may not select, the paging, end and arrow up/down keys still scroll the view:
    // they return straight from the switch, with no user modification and nothing told to a
    // drop-down list's owner.
    const bool bUser = bSelectionUserAutorisee();
    // The switch only picks an action and its argument. The action runs once, after the switch,
    // through _vbUserModification.
    PFNActionSelection pfn = nullptr;
    long nArgument = 0;
    switch (nTouche) {
        case clavier_liste::TOUCHE_ECHAP:
            if (bEstDDCombo() || bEstDDSaisie()) _FermeDropDown(clavier_liste::FERME_ECHAP);
            return;
        case clavier_liste::TOUCHE_ESPACE:
            if (!bMultiSelection() || m_llLigneFocus < 0) return;
            pfn = &CChampListe::ToggleSelectState;
            nArgument = static_cast<long>(m_llLigneFocus);
            break;
        case clavier_liste::TOUCHE_PAGE_HAUT:
            if (!bUser) return AscenceurVaPageUp(1);
            pfn = &CChampListe::_FocusVaPageUpUser;
            nArgument = 1;
            break;
        case clavier_liste::TOUCHE_PAGE_BAS:
            if (!bUser) return AscenceurVaPageDown(3);
            pfn = &CChampListe::_FocusVaPageDownUser;
            nArgument = 1;
            break;
        case clavier_liste::TOUCHE_FIN:
            if (!bUser) return AscenceurVaDernier(1, true, false);
            pfn = &CChampListe::_FocusVaDernierUser;
            break;
        case clavier_liste::TOUCHE_DEBUT:
            if (!bUser) return AscenceurVaPremier();
            pfn = &CChampListe::_FocusVaPremierUser;
            break;
        case clavier_liste::TOUCHE_HAUT:
            if (!bUser) return AscenceurVaPrecedent(1);
            pfn = &CChampListe::_FocusVaPrecedentUser;
            nArgument = 1;
            break;
        case clavier_liste::TOUCHE_BAS:
            if (!bUser) return AscenceurVaSuivant(0);
            pfn = &CChampListe::_FocusVaSuivantUser;
            nArgument = 1;
            break;
        case clavier_liste::TOUCHE_GAUCHE:
        case clavier_liste::TOUCHE_DROITE:
            // With a single column there is nowhere to go sideways, and the key does nothing.
            if (nGetNbColonneListe() <= 1) return;
            pfn = &CChampListe::_FocusVaColonneXUser;
            nArgument = nTouche == clavier_liste::TOUCHE_DROITE ? 1 : -1;
            break;
        case clavier_liste::TOUCHE_A:
            if (!bCtrl || !bMultiSelection()) return;
            pfn = &CChampListe::_ListeSelectionneToutUser;
            break;
        default: return;
    }
    // The modification can end the life of this field. The guard has to exist before the call, and
    // bVivant has to be asked before any member is used again.
    CTientChamp clGarde(this);
    if (!_vbUserModification(pfn, nArgument, 0) || !clGarde.bVivant()) return;
    // Only the moves accepted by _bActionClavier are told to the owner. Space, Ctrl+A and the
    // column moves run their action without this signal.
    if (_bActionClavier(pfn) && (bEstDDCombo() || bEstDDSaisie()))
        _vSignaleModifProprietaireDD(clavier_liste::MODIF_DD_CLAVIER);
}

// ---------------------------------------------------------------------------
// Clicks

void CChampListe::onClicGauche(const CInfoEveSouris& clInfo) {
    if (bSelectionUserAutorisee()) _vbGestionSelectionSurClic(clInfo, 0);
}

// Returns false when the focus was refused, when the single selection's modification failed or
// when the field did not survive. A click that selects nothing, such as one beyond the lines,
// returns true. A non-zero bSansMulti treats a multiple selection list as a single selection one.
bool CChampListe::_vbGestionSelectionSurClic(const CInfoEveSouris& clInfo, int bSansMulti) {
    CFenPrincipale* pclFen = pclGetFenPrincipale();
    // Read before bSetFocus, which would make the answer true for every click. It decides below
    // whether a click on the focus line can be skipped and which flags the modification gets.
    const bool bAvaitFocus = pclFen && pclFen->pclGetChampFocusDirect() == this;
    if (bPrendFocus() && !bEstDDCombo() && !bAvaitFocus && pclFen) {
        if (!bSetFocus(2, nullptr)) return false;
    }
    // The lasso starts as an empty rectangle at the pressed point, even when no line lies there.
    m_rcLasso = tagRECT{clInfo.m_nX, clInfo.m_nY, clInfo.m_nX, clInfo.m_nY};
    const long nLigne = nElemFromPos(clInfo.m_nX, clInfo.m_nY);
    m_llLigneCliquee = nLigne;
    if (nLigne < 0 || nLigne >= nListeOccurrence() || (_dwGetLigneFlags(nLigne) & STElemListe::NON_AFFICHABLE))
        return true;
    const bool bMobile = vbSelectionEnModeAndroidIos();
    // Clicking again on the one selected line of a list that already had the focus changes
    // nothing, so no user modification runs. The mobile mode lets the click through.
    if (bIsSelected(nLigne) && !bMultiSelection() && nLigne == m_llLigneFocus && bAvaitFocus && !bMobile) return true;
    CTientChamp clGarde(this);
    if (bMultiSelection() && !bSansMulti) {
        _MLGestionSelectionSurClic(nLigne, clInfo);
        // The result of the multiple selection is dropped here: the caller only learns whether the
        // field is still alive.
        return clGarde.bVivant();
    }
    if (bMobile) SetSelectionEnCoursVrai(nLigne);
    // With the focus line at 4 and the list not yet focused, a click on 4 gives 69 and a click on
    // 5 gives 65. Once the list has the focus, both give 65.
    const unsigned nFlags =
        (!bAvaitFocus && nLigne == m_llLigneFocus) ? clavier_liste::MODIF_CLIC_ENTREE : clavier_liste::MODIF_CLIC;
    // The click's selection is this telemetry choice (the modification
    // itself does not count it again).
    CTelemetrieObj clTelemetrie;
    _TlmOnbUserModification(clTelemetrie, nLigne, 0);
    const bool bSurvit = _vbUserModification(&CChampListe::ListeSelectAndSetFocus_User, nLigne, nFlags);
    clTelemetrie.Fin();
    return bSurvit && clGarde.bVivant();
}

bool CChampListe::_MLGestionSelectionSurClic(long nLigne, const CInfoEveSouris& clInfo) {
    const bool bShift = clavier_liste::bModifieur(clInfo, MODIFIEUR_SHIFT);
    const bool bCtrl = clavier_liste::bModifieur(clInfo, MODIFIEUR_CONTROL);
    if (!bShift) {
        // The clicked line alone is toggled and the other selected lines stay, unlike the plain
        // click further down, which goes through ListeSelectAndSetFocus_User.
        if (bCtrl || bMultiSelectionSansCtrl()) {
            // Without Ctrl, a drag from here selects or deselects the lines
            // it passes over, as this line turns.
            if (!bCtrl) {
                // Must be read before the toggle. If the line is selected now, the click deselects
                // it, and vOnDeplacementSouris will then deselect the lines the drag crosses.
                m_bDragSelectionne = !bIsSelected(nLigne);
                SetSelectionEnCoursVrai(nLigne);
            }
            // The focus line follows the click even when the toggle deselects the line.
            DonneFocusElement(nLigne, 0);
            return _vbUserModification(&CChampListe::ToggleSelectState, nLigne, 0);
        }
        SetSelectionEnCoursVrai(nLigne);
        return _vbUserModification(&CChampListe::ListeSelectAndSetFocus_User, nLigne, 0);
    }
    // The anchor serves only to measure the range for the question below; the actions called at
    // the end find their own starting line. It is the focus line with Ctrl+Shift, if something is
    // selected, and the first selected line by position with Shift alone.
    long nAncre = -1;
    bool bSablier = false;
    if (bCtrl)
        nAncre = nGetNbSelection() > 0 ? static_cast<long>(m_llLigneFocus) : -1;
    else
        nAncre = nListeSelectParOrdreDePosition(0);
    // Without an anchor (-1) there is no range to measure and no question. With the anchor at 100,
    // a click on 600 goes on directly and a click on 601 asks, showing 501.
    if (bAccesDirect() && nAncre >= 0 && std::abs(nLigne - nAncre) > clavier_liste::SEUIL_QUESTION_PLAGE) {
        CXErrorModule clMessage;
        clMessage.SetUserError(KLL_pstGetMyModuleInfo(), clavier_liste::MSG_PLAGE_LONGUE,
                               static_cast<int>(std::abs(nLigne - nAncre)));
        const wchar_t* pszTexte = clMessage.pszGetUserMessage();
        // On a refusal the click counts as handled: neither the focus line nor the selection has
        // changed yet.
        if (!bMessageBoxOBJ_OuiNon(piGetVM(), pszTexte ? pszTexte : L"")) return true;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        bSablier = true;
    }
    // Puts the cursor back on every way out, after the modification in the return statement has
    // run. It refers to a local flag and not to the field, so it still works if the field has gone
    // by then.
    struct CFinSablier {
        bool& b;
        ~CFinSablier() {
            if (b) QApplication::restoreOverrideCursor();
        }
    } clFinSablier{bSablier};
    // This changes m_llLigneFocus, which is why the Ctrl+Shift anchor was read earlier.
    DonneFocusElement(nLigne, 0);
    SetSelectionEnCoursVrai(nLigne);
    if (bCtrl) return _vbUserModification(&CChampListe::SelectPlusFromLastToUser, nLigne, 0);
    // Nothing selected: the range starts at the clicked line alone.
    if (nGetNbSelection() == 0) return _vbUserModification(&CChampListe::ListeSelectPlusAndSetFocus, nLigne, 0);
    return _vbUserModification(&CChampListe::_SelectRangeToUser, nLigne, 0);
}

// Returns false only if the focus was refused or the modification failed. Every case where the
// right click has nothing to select returns true.
bool CChampListe::bSelectionneElementSurClicDroit(const CInfoEveSouris& clInfo) {
    const wchar_t* pszMenu = sGetMenuContextuel().pszGet();
    // The comparison ignores case. A null menu name does not count as the "no menu" marker, so the
    // line is still selected.
    const bool bSansMenu = pszMenu && wcscasecmp(pszMenu, L"<NO CONTEXT MENU>") == 0;
    if (bSansMenu || !bSelectionUserAutorisee() || !bPrendFocus() || bEstDDCombo()) return true;
    CFenPrincipale* pclFen = pclGetFenPrincipale();
    if (pclFen && pclFen->pclGetChampFocusDirect() != this && !bSetFocus(2, nullptr)) return false;
    const long nLigne = nElemFromPos(clInfo.m_nX, clInfo.m_nY);
    // A right click inside the selection keeps it whole, so that a menu command such as copying
    // the selection still applies to all its lines.
    if (nLigne < 0 || bIsSelected(nLigne)) return true;
    return _vbUserModification(&CChampListe::ListeSelectAndSetFocus_User, nLigne, 0);
}

void CChampListe::_ExecCodeBoutonDoubleClic() {
    if (bSelectionUserAutorisee()) CChamp::_ExecCodeBoutonDoubleClic();
}

// ---------------------------------------------------------------------------
// Pointer moves, hover and lasso

void CChampListe::vOnDeplacementSouris(int bBoutonEnfonce, const CInfoEveSouris& clInfo, ESystemeCoordonneesListe) {
    const unsigned nFinSelection = (dwGetId() == 30 || bEstDDCombo()) ? 1 : 0;
    if (vbEffetSurvolElem()) {
        // While a button is down or a selection is being dragged, the hovered line is cleared
        // instead of following the pointer.
        if (bBoutonEnfonce || bSelectionEnCours()) {
            _SetElementSurvolEnDehors();
        } else {
            _vSetElementSurvolFromXY(clInfo.m_nX, clInfo.m_nY);
            SetSelectionEnCoursFaux(nFinSelection);
        }
    } else if (!bBoutonEnfonce) {
        // A move without the button means that the drag is over, even if the release was not seen.
        // This has to happen before bSelectionEnCours is tested below.
        SetSelectionEnCoursFaux(nFinSelection);
    }
    const long nLigne = nElemFromPos(clInfo.m_nX, clInfo.m_nY);
    const bool bDD = bEstDDCombo() || bEstDDSaisie();
    // In a drop-down list a simple move selects the line under the pointer; elsewhere a selection
    // must be in progress.
    if (!bSelectionUserAutorisee() || !(bSelectionEnCours() || bDD) || clInfo.m_bHorsZoneClient || nLigne < 0) return;
    // Avoids a new modification for every pixel moved within one line. If that line is not
    // selected, the action does run again.
    if (nLigne == m_llLigneSelectionEnCours && bIsSelected(nLigne)) return;
    m_llLigneSelectionEnCours = nLigne;
    // The drag's action depends on the mode: a range up to the line by default, the single line
    // without multiple selection, or the line added or removed as m_bDragSelectionne was set by
    // the press.
    PFNActionSelection pfn = &CChampListe::_SelectRangeToUser;
    if (!bMultiSelection())
        pfn = &CChampListe::ListeSelectAndSetFocus_User;
    else if (bMultiSelectionSansCtrl())
        pfn = m_bDragSelectionne ? &CChampListe::_ListeSelectNLUser : &CChampListe::ListeSelectMoinsNL;
    // Nothing follows this call, so no guard is needed should the modification end the field.
    _vbUserModification(pfn, nLigne, 0);
}

void CChampListe::__SetPosSurvol(long nLigne) {
    // A line past the end or one that cannot be shown counts as no hovered line. The index is
    // checked before its flags are read.
    if (nLigne >= 0 && (nLigne >= nListeOccurrence() || (_dwGetLigneFlags(nLigne) & STElemListe::NON_AFFICHABLE)))
        nLigne = -1;
    if (nLigne == m_llLigneSurvol) return;
    const long nAvant = static_cast<long>(m_llLigneSurvol);
    m_llLigneSurvol = nLigne;
    // The old line is checked against the current count, since the list may have shrunk since it
    // was hovered. Selected lines are not repainted for a hover change.
    if (nAvant >= 0 && nAvant < nListeOccurrence() && !bIsSelected(nAvant))
        InvalidateElement(nAvant, clavier_liste::REPEINT_SURVOL);
    if (nLigne >= 0 && !bIsSelected(nLigne)) InvalidateElement(nLigne, clavier_liste::REPEINT_SURVOL);
}

// Paints nothing itself: type 1 marks the lasso as erased, while other types copy the current
// rectangle and mark it as drawn. Without multiple selection there is no lasso.
void CChampListe::DrawLasso(unsigned nType) {
    if (!bMultiSelection()) return;
    if (nType == 1) {
        m_bLassoDessine = 0;
        return;
    }
    m_rcLassoDessine = m_rcLasso;
    m_bLassoDessine = 1;
}

long CChampListe::_nElemFromPosVirtual(int nX, int nY, int nOption) {
    const long n = nElemFromPos(nX, nY);
    // Only option 1 replaces a miss by the nearest line. An empty list returns the miss in every
    // case, as it has no nearest line.
    if (n >= 0 || nOption != 1 || nListeOccurrence() <= 0) return n;
    // Past the lines: the nearest one, the first above, the last below.
    if (nY < 0) return nGetPosPremierVisible();
    // One past the last whole line, to take in a partly shown line. With 9 as the last whole line,
    // a list of 30 gives 10, and a list of 10 is held at 9.
    return std::min(nGetDernierEntierementVisible() + 1, nListeOccurrence() - 1);
}

void CChampListe::_CalculeFirstLastElemFromRect(long* pnPremier, long* pnDernier) {
    const tagRECT& rc = m_rcLasso;
    // A drag can go up or to the left, so the corners are put in order first: from (80,120) to
    // (10,20) the first line is searched at (10,20) and the last at (80,120).
    const int xMin = std::min(rc.left, rc.right), xMax = std::max(rc.left, rc.right);
    const int yMin = std::min(rc.top, rc.bottom), yMax = std::max(rc.top, rc.bottom);
    long nDernier = _nElemFromPosVirtual(xMax, yMax, 0);
    long nPremier = _nElemFromPosVirtual(xMin, yMin, 0);
    const long nNb = nListeOccurrence();
    if (nPremier < 0 || nPremier >= nNb) {
        // Both corners miss the lines: the result is -1 for both. If only one corner misses, it is
        // searched again with option 1, which gives the nearest line.
        if (nDernier < 0) {
            *pnPremier = *pnDernier = -1;
            return;
        }
        nPremier = _nElemFromPosVirtual(xMin, yMin, 1);
    }
    if (nDernier < 0) nDernier = _nElemFromPosVirtual(xMax, yMax, 1);
    *pnPremier = nPremier;
    *pnDernier = nDernier;
}

// ---------------------------------------------------------------------------
// Focus moves

void CChampListe::__SelectionApresDeplacementFocusUser() {
    // Without a focus line the selection is left as it was.
    if (nListeOccurrence() <= 0 || m_llLigneFocus < 0) return;
    const long nFocus = static_cast<long>(m_llLigneFocus);
    if (!bMultiSelection()) {
        ListeSelectNL(nFocus);
        return;
    }
    // In a multiple selection list a focus move also leaves one selected line: the earlier
    // selection is dropped, not extended.
    ListeDeselectionneTout();
    ListeSelectPlusNL(nFocus);
}

void CChampListe::SetFocusSansSelect_User(long nLigne) {
    if (_dwGetLigneFlags(nLigne) & STElemListe::NON_AFFICHABLE) return;
    DonneFocusElement(nLigne, 18);
}

void CChampListe::FocusVaPremier(unsigned nFlags) {
    if (nListeOccurrence() <= 0) return;
    AscenceurVaPremier();
    const long n = _vnGetNumLigneVisibleSuivante(-1, clavier_liste::nFlagsRecherche(nFlags));
    if (n >= 0) DonneFocusElement(n, nFlags | clavier_liste::FOCUS_A_DEFILE);
}

void CChampListe::FocusVaDernier(unsigned nFlags) {
    if (nListeOccurrence() <= 0) return;
    AscenceurVaDernier(1, true, false);
    // The search starts one past the last line, so that the last line itself can be found.
    const long n = _vnGetNumLigneVisiblePrecedente(nListeOccurrence(), clavier_liste::nFlagsRecherche(nFlags));
    if (n >= 0) DonneFocusElement(n, nFlags | clavier_liste::FOCUS_A_DEFILE);
}

void CChampListe::FocusVaSuivant(unsigned nFlags, int nCode) {
    (void)nCode;
    const long nNb = nListeOccurrence();
    if (nNb <= 0) return;
    if (m_llLigneFocus < 0) {
        FocusVaPremier(nFlags);
        // FocusVaPremier does not act on FOCUS_SELECTION_SUIT, so the selection has to be moved
        // here.
        if (nFlags & clavier_liste::FOCUS_SELECTION_SUIT) __SelectionApresDeplacementFocusUser();
        return;
    }
    _MontreLigneFocus();
    const long nFocus = static_cast<long>(m_llLigneFocus);
    if (bDerniereLigne(nFocus)) return;
    // Taken before the focus moves, to know whether the next line was already whole on screen.
    const long nDernier = nGetDernierEntierementVisible();
    const long nSuivant = _vnGetNumLigneVisibleSuivante(nFocus, clavier_liste::nFlagsRecherche(nFlags) | 0x10);
    if (nSuivant < 0 || nSuivant >= nNb) return;
    DonneFocusElement(nSuivant, nFlags);
    // Done before the extra scrolling below, so that the repaints forced by UpdateWindow in the
    // loop already show the new selection.
    if (nFlags & clavier_liste::FOCUS_SELECTION_SUIT) __SelectionApresDeplacementFocusUser();
    if (nSuivant <= nDernier || bMultiColonne()) return;
    // Scroll on until the new focus line shows whole.
    for (int i = 0; i <= clavier_liste::MAX_DEFILEMENT_SUPPLEMENTAIRE; ++i) {
        // With the focus moved to 10 and 9 as the last whole line, the view goes down until 10
        // fits. A tall line can need several steps, and a scroll that no longer moves anything
        // ends the loop.
        if (m_llLigneFocus <= nGetDernierEntierementVisible()) break;
        const long nAvant = nGetPosPremierVisible();
        UpdateWindow();
        AscenceurVaSuivant(0);
        if (nGetPosPremierVisible() == nAvant) break;
    }
}

void CChampListe::FocusVaPrecedent(unsigned nFlags) {
    if (nListeOccurrence() <= 0) return;
    if (m_llLigneFocus < 0) return FocusVaDernier(nFlags);
    _MontreLigneFocus();
    const long nFocus = static_cast<long>(m_llLigneFocus);
    if (nFocus == 0) return;
    // The focus is on the top line, so the view first goes up by one. The flag then tells
    // DonneFocusElement that the scroll has been done.
    if (nFocus == nGetPosPremierVisible()) {
        AscenceurVaPrecedent(0);
        _vRedrawScrollbarData();
        nFlags |= clavier_liste::FOCUS_A_DEFILE;
    }
    const long nPrecedent = _vnGetNumLigneVisiblePrecedente(nFocus, clavier_liste::nFlagsRecherche(nFlags) | 0x10);
    if (nPrecedent < 0) return;
    // The line found can lie more than one line up, when lines in between are skipped by the
    // search. It is then above the view and is jumped to.
    _MontreLigneEnEntier(nPrecedent);
    DonneFocusElement(nPrecedent, nFlags);
}

void CChampListe::FocusVaPageDown(unsigned nFlags) {
    if (nListeOccurrence() <= 0) return;
    _MontreLigneFocus();
    const unsigned nRecherche = clavier_liste::nFlagsRecherche(nFlags) | 0x10;
    // Searching from the line before the last whole one lets that line itself be found: with 9
    // last, the search starts at 8 and gives 9 if it can be shown.
    long nCible = _vnGetNumLigneVisibleSuivante(nGetDernierEntierementVisible() - 1, nRecherche);
    if (nCible < 0) return;
    // The first press goes to the bottom of the current page without scrolling: from 3 to 9. Only
    // when the focus is already there does the view move a page, and the target is then worked out
    // again.
    if (m_llLigneFocus >= nCible) {
        AscenceurVaPageDown(0);
        nCible = _vnGetNumLigneVisibleSuivante(nGetDernierEntierementVisible() - 1, nRecherche);
        if (nCible < 0) return;
        nFlags |= clavier_liste::FOCUS_A_DEFILE;
    }
    _MontreLigneEnEntier(nCible);
    DonneFocusElement(nCible, nFlags);
}

void CChampListe::FocusVaPageUp(unsigned nFlags) {
    if (nListeOccurrence() <= 0) return;
    _MontreLigneFocus();
    const unsigned nRecherche = clavier_liste::nFlagsRecherche(nFlags);
    // Gives the first visible line itself if the search accepts it, otherwise the next one
    // accepted below. It is called again after a page scroll, because the first visible line has
    // changed.
    auto Cible = [&]() {
        const long nPremier = nGetPosPremierVisible();
        const long n = _vnGetNumLigneVisiblePrecedente(nPremier + 1, nRecherche | 0x10);
        return n >= 0 ? n : _vnGetNumLigneVisibleSuivante(nPremier, nRecherche);
    };
    long nCible = Cible();
    if (nCible < 0) return;
    // With 20 at the top, the focus goes from 25 to 20 without scrolling, and from 20 the view
    // moves up a page first. With no focus line, the top line is taken as it is.
    if (nCible >= m_llLigneFocus && m_llLigneFocus >= 0) {
        AscenceurVaPageUp(0);
        nCible = Cible();
        if (nCible < 0) return;
        nFlags |= clavier_liste::FOCUS_A_DEFILE;
    }
    _MontreLigneEnEntier(nCible);
    DonneFocusElement(nCible, nFlags);
}

void CChampListe::FocusVaColonneX(bool bAvant) {
    const long nNb = nListeOccurrence();
    if (nNb <= 0) return;
    // The move may find no line to show, so the focus is tested again before it is used.
    if (m_llLigneFocus < 0) FocusVaPremier(0);
    if (m_llLigneFocus < 0) return;
    _MontreLigneFocus();
    const tagRECT rc0 = rcGetRectLigne(nGetPosPremierVisible());
    // The height of the first visible line stands for all the lines. The minimum of 1 prevents a
    // division by zero, and the minimum on nRangs keeps a move of at least one line when a line is
    // taller than the client area.
    const int nHauteur = std::max(1, static_cast<int>(rc0.bottom - rc0.top));
    const long nRangs = std::max(1L, static_cast<long>(nGetHauteurZoneClient() / nHauteur));
    const long nFocus = static_cast<long>(m_llLigneFocus);
    // The neighbouring column is nRangs lines away. For a height of 200 and lines of 20 there are
    // 10 rows: from 12, right searches after 21 and finds 22, left searches before 3 and finds 2.
    // The 6 is what nFlagsRecherche gives for FOCUS_UTILISATEUR.
    const long nCible = bAvant ? _vnGetNumLigneVisibleSuivante(nFocus + nRangs - 1, 6)
                               : _vnGetNumLigneVisiblePrecedente(nFocus - nRangs + 1, 6);
    // With no line on that side, the focus stays where it is.
    if (nCible < 0 || nCible >= nNb) return;
    // Over the scroll view a line out of sight brings one column in.
    const CCalcLigneVisibleDansScrollView& c = m_clCalcLigneVisible;
    if (!pclGetScrollView() || !pclGetLayout())
        _MontreLigneEnEntier(nCible);
    else if (nCible < c.nGetPosPremierVisible() || nCible > c.nGetPosDernierVisibleEntierment())
        __AscenceurHVaColonne(bAvant);
    DonneFocusElement(nCible, 0);
}

void CChampListe::_DeplaceFocusUser(void (CChampListe::*pfnDeplace)(unsigned)) {
    (this->*pfnDeplace)(clavier_liste::FOCUS_UTILISATEUR);
    __SelectionApresDeplacementFocusUser();
}

void CChampListe::_FocusVaSuivantUser(long) { FocusVaSuivant(clavier_liste::FOCUS_SUIVANT_UTILISATEUR, 0); }

// An upward move that leaves the focus on a partly hidden first line shows
// that line whole.
void CChampListe::_AligneSurFocusApresMonteeUser() {
    if (m_llLigneFocus >= 0 && m_llLigneFocus == m_clCalcLigneVisible.nGetPosPremierVisible() &&
        _nGetDecalagePremierVisible() != 0)
        _RAZDecalageData(1);
}

void CChampListe::_FocusVaPrecedentUser(long) {
    // The alignment comes after the move because it compares the new focus line with the first
    // visible one.
    _DeplaceFocusUser(&CChampListe::FocusVaPrecedent);
    _AligneSurFocusApresMonteeUser();
}

void CChampListe::_FocusVaPageUpUser(long) {
    _DeplaceFocusUser(&CChampListe::FocusVaPageUp);
    _AligneSurFocusApresMonteeUser();
}

void CChampListe::_FocusVaPageDownUser(long) { _DeplaceFocusUser(&CChampListe::FocusVaPageDown); }

void CChampListe::_FocusVaPremierUser(long) {
    _DeplaceFocusUser(&CChampListe::FocusVaPremier);
    _AligneSurFocusApresMonteeUser();
}

void CChampListe::_FocusVaDernierUser(long) { _DeplaceFocusUser(&CChampListe::FocusVaDernier); }

void CChampListe::_FocusVaColonneXUser(long nDirection) {
    // Only 1 means forward; any other value goes back.
    FocusVaColonneX(nDirection == 1);
    __SelectionApresDeplacementFocusUser();
}

// Here 1 means up and any other value down, the opposite of _FocusVaColonneXUser.
void CChampListe::_ZRMCFocusVaLigne(long nDirection) {
    if (nListeOccurrence() <= 0) return;
    if (m_llLigneFocus < 0) {
        DonneFocusElement(0, 0);
    } else if (nDirection == 1) {
        FocusVaPrecedent(clavier_liste::FOCUS_ZR_MULTICOLONNE);
    } else {
        FocusVaSuivant(clavier_liste::FOCUS_ZR_MULTICOLONNE, 0);
    }
    __SelectionApresDeplacementFocusUser();
}

// The sign gives the direction and the size the number of steps: -3 goes up three times. At an end
// of the list the remaining steps do nothing.
void CChampListe::_ZRMCFocusDeplaceMultiUser(long nNombre) {
    if (nListeOccurrence() <= 0) return;
    if (m_llLigneFocus < 0) {
        DonneFocusElement(0, 0);
    } else {
        for (long i = 0; i < std::abs(nNombre); ++i) {
            if (nNombre < 0)
                FocusVaPrecedent(clavier_liste::FOCUS_UTILISATEUR);
            else
                FocusVaSuivant(clavier_liste::FOCUS_UTILISATEUR, 0);
        }
    }
    // The selection is moved once, after the last step, since FOCUS_UTILISATEUR does not carry
    // FOCUS_SELECTION_SUIT. The lines passed over are not selected on the way.
    __SelectionApresDeplacementFocusUser();
}

// The list of actions that vOnKeyDownMVC reports to a drop-down list's owner. A new key action has
// to be added here for the owner to hear of it.
bool CChampListe::_bActionClavier(PFNActionSelection pfn) {
    return pfn == &CChampListe::_FocusVaSuivantUser || pfn == &CChampListe::_FocusVaPrecedentUser ||
           pfn == &CChampListe::_FocusVaPageUpUser || pfn == &CChampListe::_FocusVaPageDownUser ||
           pfn == &CChampListe::_FocusVaPremierUser || pfn == &CChampListe::_FocusVaDernierUser ||
           pfn == &CChampListe::_ZRMCFocusVaLigne || pfn == &CChampListe::_ZRMCFocusDeplaceMultiUser;
}

// ---------------------------------------------------------------------------
// Drop-down mode

void CChampListe::_vSignaleModifProprietaireDD(int) {
    // The combo box comes first; the edit control is looked for only when there is none. A list
    // with neither tells nobody.
    CSaisie* pclSaisie = nullptr;
    if (m_pclComboParent)
        static_cast<CChamp*>(m_pclComboParent)->onModifListeByUser();
    else if (bEstDDSaisie(&pclSaisie) && pclSaisie)
        static_cast<CChamp*>(pclSaisie)->onModifListeByUser();
}

void CChampListe::_FermeDropDown(int nRaison) {
    CTientChamp clGarde(this);
    // Cleared before the close, so that the next opening of the list needs a press of its own
    // before a release can choose.
    m_bFermetureParClic = 0;
    if (bEstDDCombo() || bEstDDSaisie()) _vFermeProprietaireDD(nRaison);
}

void CChampListe::_vFermeProprietaireDD(int) {
    // The popup's widget hides: its controller tells the combo box that
    // its list closed.
    if (QWidget* pWidget = pGetWidget()) pWidget->hide();
}

void CChampListe::onDebutClicGaucheDropDownCb(const CInfoEveSouris& clInfo) {
    // The right and bottom limits are exclusive: in an area 100 wide, x = 99 is inside and x = 100
    // outside.
    const bool bDehors = clInfo.m_bHorsZoneClient || clInfo.m_nX < 0 || clInfo.m_nY < 0 ||
                         clInfo.m_nX >= nGetLargeurZoneClient() || clInfo.m_nY >= nGetHauteurZoneClient();
    if (bDehors) {
        _FermeDropDown(clavier_liste::FERME_CLIC_DEHORS);
        return;
    }
    // The release on a line closes the list with that line chosen: the
    // press takes the line under it as a move over it would.
    m_bFermetureParClic = 1;
    // The 1 says that the button is down, so the move does not end a selection in progress. In a
    // drop-down list no selection has to be in progress for the line to be taken.
    vOnDeplacementSouris(1, clInfo, SCL_CLIENT);
}

void CChampListe::onFinClicGaucheDropDownCb(const CInfoEveSouris& clInfo) {
    // A release off the lines leaves the list open with its current choice.
    if (clInfo.m_bHorsZoneClient || nElemFromPos(clInfo.m_nX, clInfo.m_nY) < 0) return;
    CTientChamp clGarde(this);
    // For a combo box, a release counts only after a press seen inside this list. The flag has to
    // be read before _FermeDropDown, which clears it.
    if (m_pclComboParent && !m_bFermetureParClic) return;
    _FermeDropDown(clavier_liste::FERME_CLIC_DEDANS);
    // The owner is told once the list is closed, and only if the field survived the closing.
    if (clGarde.bVivant()) _vSignaleModifProprietaireDD(clavier_liste::MODIF_DD_CLIC);
}

bool CChampListe::_bEstDDComboAvecResize() {
    CChampCombo* pclCombo = nullptr;
    return bEstDDCombo(&pclCombo) && pclCombo && pclCombo->vbListeRedimensionnableParUser();
}

// pstTaille must not be null: it is written in every case, with a zero size when the function
// returns false. A size counts only if the user can resize the list and both dimensions are above
// zero.
bool CChampListe::bGetSizeDDPrefUser(tagSIZE* pstTaille) {
    *pstTaille = tagSIZE{0, 0};
    if (!(_bEstDDComboAvecResize() || _bEstDDSaisieAvecResize())) return false;
    if (m_nLargeurUserDD <= 0 || m_nHauteurUserDD <= 0) return false;
    *pstTaille = tagSIZE{m_nLargeurUserDD, m_nHauteurUserDD};
    return true;
}

// ---------------------------------------------------------------------------
// Line moves

long CChampListe::sIncrementApresDeplacement(long nDe, long nVers, long nIndice) {
    // A negative index means "no line" and has to stay so.
    if (nIndice < 0) return nIndice;
    if (nIndice == nDe) return nVers;
    if (nIndice > nDe && nIndice <= nVers) return nIndice - 1;
    if (nIndice >= nVers && nIndice < nDe) return nIndice + 1;
    return nIndice;
}

long CChampListe::sMAJIntApresEchange(long nA, long nB, long nIndice) {
    if (nIndice == nA) return nB;
    if (nIndice == nB) return nA;
    return nIndice;
}

// Passes every remembered index through the same function. Selection entries keep their place in
// the table: a move from 2 to 5 turns {2, 3} into {5, 2}, so the table cannot be taken as sorted.
// A new remembered index that must follow its line belongs here.
void CChampListe::_MAJLignesRetenues(long (*pfnSuit)(long, long, long), long nA, long nB) {
    auto Suit = [&](int64_t& n) { n = pfnSuit(nA, nB, static_cast<long>(n)); };
    for (int64_t& n : m_tabSelection) Suit(n);
    Suit(m_llLigneFocus);
    Suit(m_llLigneSelectionEnCours);
    Suit(m_llLigneMemo1);
    Suit(m_llLigneMemo2);
}

void CChampListe::__MAJMembresNumLigneApresDeplacement(long nDe, long nVers) {
    _MAJLignesRetenues(&CChampListe::sIncrementApresDeplacement, nDe, nVers);
}

void CChampListe::__MAJMembresNumLigneApresEchange(long nA, long nB) {
    _MAJLignesRetenues(&CChampListe::sMAJIntApresEchange, nA, nB);
}

// nLigne is the line to keep in view after the change. The scrollbar is redrawn only if the view
// had to move.
void CChampListe::__MAJAscenceurApresDeplacementOuEchange(long nLigne, int) {
    if (!bAscenceurVPresentEtVisible()) return;
    if (nLigne > nGetDernierEntierementVisible()) {
        _MontreLigneEnEntier(nLigne);
    } else if (nLigne < nGetPosPremierVisible()) {
        SetPosPremierVisible(nLigne);
    } else {
        return;
    }
    _vRedrawScrollbarData();
}

// ---------------------------------------------------------------------------
// Horizontal scrolling

void CChampListe::SetDecalageHorizontal(int nDecalage) {
    // With content of 500 and a width of 300 the largest offset is 200: a request of 250 gives
    // 200, and -10 gives 0. The floor of 0 for narrow content also keeps the bounds of std::clamp
    // in order.
    const int nMax = std::max(0, m_nLargeurContenu - nGetLargeurElementAPI());
    const int nAncien = m_nDecalageH;
    m_nDecalageH = std::clamp(nDecalage, 0, nMax);
    // The new offset is already stored here, so a list without a widget or one being drawn in a
    // looper keeps it without moving pixels.
    if (bInDessinZR() || nAncien == m_nDecalageH || !pGetWidget()) return;
    // The pixels go against the offset: from 0 to 30 the shift is -30, to the left.
    ScrollHorizontal(nAncien - m_nDecalageH, 0);
    if (!vbAscenceurHNeeded())
        InvalidateNC();
    else if (vbModeRotation90())
        _RepositionneAscenceurV();
    else
        _RepositionneAscenceurH();
}

void CChampListe::ScrollHorizontal(int nDelta, int nOrigine) {
    // A shift wider than the client area leaves no pixel worth keeping, so everything is
    // repainted.
    if (std::abs(nDelta) > nGetLargeurZoneClient()) {
        Invalidate(nullptr, 0);
        return;
    }
    ScrollHorizontal(nDelta, nOrigine, 0, nGetHauteurZoneClient());
    _InvalidateElemFocusScrollH();
}

void CChampListe::ScrollHorizontal(int nDelta, int nOrigine, int nHaut, int nBas) {
    const int nLargeur = nGetLargeurZoneClient();
    // Tested before the zero shift, so a change of layout repaints the area even when nothing
    // moved.
    if (m_bEnChangeAgencement) {
        const tagRECT rc{nOrigine, nHaut, nLargeur, nBas};
        Invalidate(&rc, 257);
        return;
    }
    if (nDelta == 0) return;
    const int nGauche = std::max(nOrigine, 0);
    // The strip left bare by the shift, which must be repainted. In a width of 300, a shift of -30
    // bares 270 to 300 and a shift of 30 bares 0 to 30.
    const tagRECT rcDecouvert = nDelta > 0 ? tagRECT{nGauche, nHaut, nGauche + nDelta, nBas}
                                           : tagRECT{nLargeur + nDelta, nHaut, nLargeur, nBas};
    if (!pGetWidget() || !_bScrollHorizontalOkParScrollWindow()) {
        Invalidate(nullptr, 0);
        return;
    }
    _DeplacePixelsClient(nDelta, 0, tagRECT{nGauche, nHaut, nLargeur, nBas}, rcDecouvert, 256);
    if (pclGetFenPrincipale() && pclGetFenPrincipale()->pclGetChampFocusDirect() == this && nGetNbSelection() == 0 &&
        nListeOccurrence() > 0)
        InvalidateElement(0, 0);
    UpdateWindow();
}

// A translucent list shows what lies behind it, and moving its pixels would drag that background
// along. Such a list, like a right-aligned one, is repainted whole.
bool CChampListe::_bScrollHorizontalOkParScrollWindow() { return !bEstTranslucide() && !(m_dwVus & VU_CADRAGE_DROITE); }

void CChampListe::_InvalidateElemFocusScrollH() {
    if (m_llLigneFocus < 0) return;
    const long nFocus = static_cast<long>(m_llLigneFocus);
    // The extra line takes in a focus line only partly shown at the bottom.
    if (nFocus >= nGetPosPremierVisible() && nFocus <= nGetDernierEntierementVisible() + 1)
        InvalidateElement(nFocus, 0);
}

// ---------------------------------------------------------------------------
// Automatic context menu

namespace {
namespace menu_liste {

// Texts and images of the entries.
constexpr unsigned TXT_COPIER_LIGNE = 4101;
constexpr unsigned TXT_COPIER_LIGNES = 4166;
constexpr unsigned TXT_COPIER_TOUT = 2639;
constexpr unsigned TXT_MEMORISER_VALEUR = 4637;
constexpr unsigned TXT_TRIER = 6526;
constexpr int IMG_COPIER_SELECTION = 6838;
constexpr int IMG_COPIER_TOUT = 6841;
constexpr uint32_t COPIE_PERMISE = 0x2;
// Every line's displayed value without markup.
constexpr unsigned TEXTE_COPIE = 199;

}  // namespace menu_liste
}  // namespace

namespace {

// A drop-down list, or a list inside a looper or a table column, has no
// menu of its own.
bool bSansMenuPropre(CChampListe& cl) {
    return cl.bEstDDCombo() || cl.bEstDDSaisie() || cl.piGetZROuColConteneurParentNoRef() != nullptr ||
           cl.vbEstChampColTable();
}

bool bMemorisationPossible(CChampListe& cl) { return cl.pclGetFenPrincipale() != nullptr && !bSansMenuPropre(cl); }

}  // namespace

bool CChampListe::_vbMenuCtxParDefautExiste() {
    if (bSansMenuPropre(*this)) return false;
    const bool bMemoriser = bMemorisationPossible(*this), bTrier = bFaaTrierPossible();
    // Copying all the lines is not asked about here, so that command alone does not bring up the
    // menu.
    if (!bMemoriser && !bTrier && !bFaaEstActive(CMD_COPIER_SELECTION)) return false;
    return bFaaEstActive(CMD_MEMORISER_VALEUR) || bFaaEstActive(CMD_TRIER) || bFaaEstActive(CMD_COPIER_SELECTION);
}

void CChampListe::_vAjouteOptionMenuCtxParDefaut(CMenu* pclMenu) {
    // The two copy entries are added whatever the state, with a condition telling whether they can
    // be used. The entries for the remembered value and the sort are added only when their command
    // is available.
    if (!pclMenu || bSansMenuPropre(*this)) return;
    const bool bCopie = (m_nPermissionCopie & menu_liste::COPIE_PERMISE) != 0;
    _pclCreateOptionMenuPopup(
        pclMenu, nGetNbSelection() <= 1 ? menu_liste::TXT_COPIER_LIGNE : menu_liste::TXT_COPIER_LIGNES,
        CMD_COPIER_SELECTION, bCopie && nGetNbSelection() > 0, menu_liste::IMG_COPIER_SELECTION, false);
    _pclCreateOptionMenuPopup(pclMenu, menu_liste::TXT_COPIER_TOUT, CMD_COPIER_TOUT, bCopie && nListeOccurrence() > 0,
                              menu_liste::IMG_COPIER_TOUT, false);
    if (bMemorisationPossible(*this) && bFaaEstActive(CMD_MEMORISER_VALEUR))
        _pclCreateOptionMenuPopup(pclMenu, menu_liste::TXT_MEMORISER_VALEUR, CMD_MEMORISER_VALEUR, true, 0,
                                  bGetValeurPersistantee());
    if (bFaaTrierPossible() && bFaaEstActive(CMD_TRIER))
        _pclCreateOptionMenuPopup(pclMenu, menu_liste::TXT_TRIER, CMD_TRIER,
                                  nListeOccurrence() >= 2 && !bListeEstTriee(), 0, false);
}

// Returns true when the command was handled. In drop-down mode the owner handles it, and its
// answer is returned unchanged.
bool CChampListe::vbGestionMenuCtxAuto(int nIdOption) {
    CChampCombo* pclCombo = nullptr;
    CSaisie* pclSaisie = nullptr;
    if (bEstDDCombo(&pclCombo) && pclCombo) return pclCombo->vbGestionMenuCtxAuto(nIdOption);
    if (bEstDDSaisie(&pclSaisie) && pclSaisie) return pclSaisie->vbGestionMenuCtxAuto(nIdOption);
    switch (nIdOption) {
        case CMD_COPIER_SELECTION: _CopyAllSelected(); return true;
        case CMD_COPIER_TOUT: _CopyAll(); return true;
        case CMD_MEMORISER_VALEUR: _CMD_ChangeFlagMemoriserValeur(); return true;
        case CMD_TRIER: _CMD_TrierListe(); return true;
        default: return false;
    }
}

void CChampListe::_CopyAll() {
    CTString s;
    _PutAllLinesInString(&s, menu_liste::TEXTE_COPIE);
    // A null text becomes an empty one before it goes to the clipboard.
    _bVersPressePapier(s.pszGet() ? s.pszGet() : L"");
}

// Makes room for a line added after nLigne, which itself stays: with nLigne at 2, {2, 5} becomes
// {2, 6}. Only the selection table is changed, not the focus line.
void CChampListe::_ScrollDownSelected(long nLigne) {
    for (int64_t& n : m_tabSelection)
        if (n > nLigne) ++n;
}

void CChampListe::_ScrollUpSelected(long nLigne) {
    // The removed line has to leave the table before the others move up. With 5 removed from {5,
    // 6}, shifting first would give {5, 5} and both would be erased; in this order 6 correctly
    // becomes 5.
    m_tabSelection.erase(std::remove(m_tabSelection.begin(), m_tabSelection.end(), nLigne), m_tabSelection.end());
    for (int64_t& n : m_tabSelection)
        if (n > nLigne) --n;
}

// nDelta may be negative. Nothing is checked against the bounds of the list, so the caller must
// choose a shift that keeps the indices valid.
void CChampListe::_ScrollAllSelected(long nDelta) {
    for (int64_t& n : m_tabSelection) n += nDelta;
}
