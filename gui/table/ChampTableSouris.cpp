// The table and the mouse: the mouse state and its cursor, clicks in the
// data area and on the titles, cell and column selection (Ctrl, Shift and
// the lasso), the columns whose cells react to a click (check box, combo
// box, image, edit), resizing columns and rows, moving columns, hover,
// double and right clicks. Rows are selected by the list; starting and
// leaving input after a click goes through the cell editing operations.
#include <algorithm>
#include <cwchar>
#include <vector>

#include <QtCore/QCoreApplication>
#include <QtGui/QCursor>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QWidget>

#include "gui/champ/FenPrincipale.h"
#include "gui/champ/TientChamp.h"
#include "gui/controles/InterrupteurTable.h"
#include "gui/fenetre/InfoEvenement.h"
#include "gui/listes/ChampCombo.h"
#include "gui/table/ChampTable.h"
#include "gui/objet/EnvironnementObjet.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/tablelogic/ColonneDeTable.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace table_souris {
// Event codes handed to a column's own code. The image and title click codes can refuse the action
// through souris_bCodeAccepte; the modification and resize codes run after the fact and their
// answer is not read.
constexpr int SOURIS_EVE_MODIFICATION = 17;
constexpr int SOURIS_EVE_CLIC_IMAGE = 18;
constexpr int SOURIS_EVE_REDIM_COLONNE = 228;
constexpr int SOURIS_EVE_CLIC_TITRE = 280;
// Causes of focus: a click.
constexpr int SOURIS_CAUSE_CLIC = 2;
// Row flags a user click never selects (greyed, not selectable).
constexpr uint32_t SOURIS_MASQUE_LIGNE_NON_CLIQUABLE = 0x780;
// Non-client zones.
enum : int {
    SOURIS_ZONE_LISTE_1 = 1, SOURIS_ZONE_LISTE_2 = 2, SOURIS_ZONE_TITRE = 3, SOURIS_ZONE_BORD_TITRE = 4, SOURIS_ZONE_PICTO_RECHERCHE = 5,
    SOURIS_ZONE_POIGNEE = 7, SOURIS_ZONE_PICTO_MENU = 8, SOURIS_ZONE_TOTAUX = 9, SOURIS_ZONE_AJUSTE_LARGEURS = 19
};

// True for Ctrl alone and for Ctrl with Shift. With both keys down souris_bShift is true as well,
// so the order of the tests in the callers decides: the data area looks at Ctrl first.
bool souris_bCtrl(const CInfoEveSouris& clInfo) {
    return clInfo.m_nModifieur == MODIFIEUR_CONTROL || clInfo.m_nModifieursCombines == MODIFIEURS_SHIFT_CONTROL;
}
bool souris_bShift(const CInfoEveSouris& clInfo) {
    return clInfo.m_nModifieur == MODIFIEUR_SHIFT || clInfo.m_nModifieursCombines == MODIFIEURS_SHIFT_CONTROL;
}

// Whether the event code of an object accepts (no code for the event
// accepts at once: an object without a window could not run it anyway).
bool souris_bCodeAccepte(CObjetAPCodeOBJ* pclObjet, int nEvenement) {
    if (!pclObjet->bPCodeEstUtilise(static_cast<eID_FEN_TRAITEMENT>(nEvenement), 0)) return true;
    return pclObjet->bExecutePCodeAvecTest(static_cast<eID_FEN_TRAITEMENT>(nEvenement),
                                           CObjetAPCodeOBJ::PCODE_AVEC_RETOUR | CObjetAPCodeOBJ::PCODE_GARDE_REPRISE_SAISIE,
                                           0, nullptr);
}
// Same type and same text form.
bool souris_bMemeValeur(const CAny& a, const CAny& b) {
    // The types are compared before the texts, so an integer 1 and a text "1" count as different.
    // A failed conversion also counts as different, which makes the check-box code treat the cell
    // as changed.
    if (a.nGetTypeCode() != b.nGetTypeCode()) return false;
    CAny clTa, clTb;
    int nOka = 0, nOkb = 0;
    const wchar_t* pa = pszGetCSTRFromCAnyRC(a, &clTa, &nOka);
    const wchar_t* pb = pszGetCSTRFromCAnyRC(b, &clTb, &nOkb);
    return nOka && nOkb && std::wcscmp(pa ? pa : L"", pb ? pb : L"") == 0;
}
}  // namespace table_souris

using namespace table_souris;

// ---------------------------------------------------------------------------
// Mouse state and cursor

int CChampTable::s_nCurseurEtatAction(int eEtat, bool bRotation90) {
    // Returns a Qt cursor shape, or -1 for a state that has no shape of its own; _AppliqueCurseur
    // then leaves the current cursor in place.
    switch (eEtat) {
        case ETAT_SOURIS_AUCUN:
        case ETAT_CLIC_TITRE:
        case ETAT_CLIC_PICTO_MENU:
        case ETAT_SURVOL_TITRE:
        case 18:
            return Qt::ArrowCursor;
        case ETAT_SURVOL_BORD_COL:
        case ETAT_REDIM_COL:
            // In 90 degree rotation the columns follow one another vertically, so a column edge
            // moves up and down; the row edges below get the opposite swap.
            return bRotation90 ? Qt::SizeVerCursor : Qt::SizeHorCursor;
        case ETAT_DEPLACE_COL:
            return Qt::CrossCursor;
        case ETAT_SURVOL_POIGNEE:
        case ETAT_REDIM_POIGNEE:
            return Qt::SizeFDiagCursor;
        case ETAT_SURVOL_BORD_LIGNE:
        case ETAT_REDIM_LIGNE_SOURIS:
            return bRotation90 ? Qt::SizeHorCursor : Qt::SizeVerCursor;
        case 13:
        case 14:
            return Qt::SizeHorCursor;
        default:
            return -1;
    }
}

void CChampTable::_AppliqueCurseur(int eEtat) {
    const int nForme = s_nCurseurEtatAction(eEtat, vbModeRotation90());
    if (nForme < 0) return;
    if (QWidget* p = pGetFenetre()) p->setCursor(QCursor(static_cast<Qt::CursorShape>(nForme)));
}

// An anchor of -1 makes bCelluleSelectMultiCarreFromUser refuse, so no rectangle can be drawn
// until _EntreLasso sets a new one. The selected cells themselves are not touched.
void CChampTable::_OublieLasso() {
    m_nLigneAncre = -1;
    m_nColAncre = -1;
    m_nLigneCoin = -1;
    m_nColCoin = -1;
    m_tabCelluleSelectionSauve.clear();
}

void CChampTable::ChangeEtatAction(int eEtat) {
    const int eAvant = m_nEtatAction;
    // Mouse moves ask for the same state again and again; leaving here avoids a cursor change and
    // a repaint for each of them.
    if (eAvant == eEtat) return;
    // The clean-up depends on the state being left, not on the new one. Values that belong to the
    // new state must therefore be set after this call, as _EntreLasso does with its anchor.
    if (eAvant == ETAT_LASSO || eAvant == 18) _OublieLasso();
    m_nEtatAction = eEtat;
    _AppliqueCurseur(eEtat);
    if (eAvant == ETAT_CLIC_TITRE) InvalidateTitreColonne(-1);
    if (eAvant == ETAT_CLIC_PICTO_MENU && bVivant()) InvalidateNC();
    if (eAvant == ETAT_SURVOL_TITRE) {
        m_nColonneTitreSurvol = -1;
        InvalidateTitreColonne(-1);
    }
}

// ---------------------------------------------------------------------------
// Cell selection storage

bool CChampTable::bSelectionParCelluleEffective() {
    // The cell selection option alone is not enough: a greyed table or one in direct access
    // behaves as if it were off. Clicks test this method, while the storage methods below do not.
    return eGetSelectionParCellule() != 0 && !bIsGrayed() && !bGetAccesDirect();
}

void CChampTable::vCelluleSelectPlus(int64_t nLigne, int nCol) {
    // Only the column is checked here; the row is passed on as it is, so callers check it against
    // the number of rows.
    if (nCol < 0 || nCol >= nGetNbColonneEtAttribut()) return;
    _CelluleAjouteSelection(nLigne, nCol);
}

void CChampTable::vCelluleSelectMoins(int64_t nLigne, int nCol) {
    // A selected cell is recorded twice, as a flag in the row's data and as an entry in
    // m_tabCelluleSelection, and both must go. A row without data has no flag to clear but can
    // still have its entry.
    if (STCellData* p = pGetDataLigne(nLigne); p && nCol >= 0 && nCol < s_nGetNbCellules(p))
        p[nCol].nInfo1 &= ~CELLULE_SELECTIONNEE;
    auto it = std::find_if(m_tabCelluleSelection.begin(), m_tabCelluleSelection.end(),
                           [&](const STCelluleSelection& st) { return st.nLigne == nLigne && st.nCol == nCol; });
    if (it != m_tabCelluleSelection.end()) m_tabCelluleSelection.erase(it);
}

bool CChampTable::bCelluleEstSelectionnee(int64_t nLigne, int nCol, unsigned nFlags) {
    // Bit 1 of nFlags also accepts a selected column and bit 2 a selected row. With 3, a cell that
    // was never picked itself counts as selected as soon as its row or its column is.
    if (bCelluleSelectionnee(nLigne, nCol)) return true;
    if ((nFlags & 1) && bColonneIsSelected(nCol)) return true;
    return (nFlags & 2) && nLigne >= 0 && bIsSelected(static_cast<long>(nLigne));
}

void CChampTable::RestaureSelectionCellule() {
    // Works on a copy, so that the calls below cannot disturb the loop. The saved list stays
    // filled, since the lasso restores from it at each new corner.
    const std::vector<STCelluleSelection> tab = m_tabCelluleSelectionSauve;
    vCelluleDeselectionneTout();
    for (const STCelluleSelection& st : tab) vCelluleSelectPlus(st.nLigne, st.nCol);
}

bool CChampTable::bCelluleSelectedExisteSurLigne(int64_t nLigne) {
    if (eGetSelectionParCellule() == 0 && eGetSelectionParColonne() == 0) return false;
    // Flag 1 lets selected columns count, so one selected column gives true whatever the row.
    // Selection of the row itself is not looked at.
    for (int c = 0; c < nGetNbColonneEtAttribut(); ++c)
        if (bCelluleEstSelectionnee(nLigne, c, 1)) return true;
    return false;
}

// ---------------------------------------------------------------------------
// Cell selection by the user

bool CChampTable::bCelluleSelectFromUser(int64_t nLigne, int nCol) {
    // Plain click on a cell: makes it the only selected one, moving focus and current row if
    // needed. True means that the selection code accepted and the table still exists; callers
    // start a lasso only then.
    if (bCelluleEstGriseOuNonSel(nLigne, nCol)) return false;
    CFenPrincipale* pclFen = pclGetFenPrincipale();
    // Read before the focus moves, because the flags of the row change below depend on whether the
    // table had it at the time of the click.
    const bool bAvaitFocus = vbIHaveFocusPourDessinBandeau();
    // Held before the focus moves: the table's entry code may close the window.
    CTientChamp clGarde(this);
    if (!bAvaitFocus && pclFen && (!bPrendFocus() || !bSetFocus(SOURIS_CAUSE_CLIC, nullptr) || clGarde.bMort()))
        return false;
    ListeDeselectionneTout();
    vColonneDeselectionneTout();
    vCelluleDeselectionneTout();
    if (nLigne != nGetLigneFocus()) {
        // The base flags are 10, and 1 is added when the table has just received the focus: 10 for
        // a click in a focused table, 11 for the click that brings the focus.
        const unsigned nFlags = 10 | (bAvaitFocus ? 0 : 1);
        if (vbSelectionAutorisee() && eActionUser() != 0) {
            if (!_vbUserModification(static_cast<PFNActionSelection>(&CChampTable::ListeSelectAndSetFocus_User),
                                     static_cast<long>(nLigne), nFlags))
                return false;
        } else {
            DonneFocusElement(static_cast<long>(nLigne), 0);
        }
        if (clGarde.bMort()) return false;
        // The cell's entry code runs only if the current row really is the clicked one; the user
        // code run by the row change may have gone elsewhere.
        if (vbEnSaisie() && nLigne == nGetLigneFocus() && !_bEntreeDeCellule(nLigne, nCol, SOURIS_CAUSE_CLIC, 0)) return false;
        if (clGarde.bMort()) return false;
    }
    if (vbEnSaisie()) SetFocusCol(nCol, true);
    if (clGarde.bMort()) return false;
    // The row change above can select the whole row; it is cleared a second time so that the cell
    // alone stays selected.
    ListeDeselectionneTout();
    vCelluleSelectPlus(nLigne, nCol);
    if (bVivant()) Invalidate(nullptr, 0);
    return _vbExecuteCodeSelection() && !clGarde.bMort();
}

bool CChampTable::bCelluleInverseSelectFromUser(int64_t nLigne, int nCol) {
    // Ctrl click: inverts one cell and leaves the other selected cells, the focus and the current
    // row as they are. An invalid, greyed or non-selectable cell gives false and changes nothing.
    if (!pclGetColonneSure(nCol) || nLigne < 0 || nLigne >= nGetNbElement() || bCelluleEstGriseOuNonSel(nLigne, nCol))
        return false;
    if (bCelluleSelectionnee(nLigne, nCol))
        vCelluleSelectMoins(nLigne, nCol);
    else
        vCelluleSelectPlus(nLigne, nCol);
    if (bVivant()) Invalidate(nullptr, 0);
    // The guard is needed from here on, because the selection code that follows is the one call
    // that can run application code.
    CTientChamp clGarde(this);
    return _vbExecuteCodeSelection() && !clGarde.bMort();
}

void CChampTable::_EntreLasso(int64_t nLigne, int nCol) {
    // The state comes first, since leaving a former lasso wipes the anchor. Both callers have
    // already selected the clicked cell, so the selection saved at the end includes it and each
    // later rectangle starts from it.
    ChangeEtatAction(ETAT_LASSO);
    m_nLigneAncre = nLigne;
    m_nColAncre = nCol;
    m_nLigneCoin = -1;
    m_nColCoin = -1;
    SauveSelectionCellule();
}

bool CChampTable::bCelluleSelectMultiCarreFromUser(int64_t nLigne, int nCol) {
    // Selects the rectangle between the anchor and this cell. Without an anchor there is no
    // rectangle, and the call gives false without touching the selection.
    if (!pclGetColonneSure(nCol) || nLigne < 0 || m_nLigneAncre < 0 || m_nColAncre < 0) return false;
    // The mouse sends many moves inside one cell; the selection and its code are run again only
    // when the corner reaches another cell.
    if (nLigne == m_nLigneCoin && nCol == m_nColCoin) return true;
    CTientChamp clGarde(this);
    ListeDeselectionneTout();
    vColonneDeselectionneTout();
    // Going back to the selection saved at the start lets the rectangle shrink: cells it no longer
    // covers are released, while cells selected before the lasso stay selected.
    RestaureSelectionCellule();
    DonneFocusElement(static_cast<long>(nLigne), 2);
    if (vbEnSaisie()) SetFocusCol(nCol, true);
    if (clGarde.bMort()) return false;
    // The rectangle is what the user sees, so it is computed on displayed positions. With the
    // columns shown in the order 0, 3, 1, 2, going from column 3 to column 2 covers positions 1 to
    // 3, hence columns 3, 1 and 2; creation numbers 2 to 3 would miss column 1.
    const int nPosA = nGetNumAffColFromNumCreation(m_nColAncre);
    const int nPosB = nGetNumAffColFromNumCreation(nCol);
    const int nPos1 = std::min(nPosA, nPosB), nPos2 = std::max(nPosA, nPosB);
    const int64_t nL1 = std::min(m_nLigneAncre, nLigne), nL2 = std::max(m_nLigneAncre, nLigne);
    for (int64_t l = nL1; l <= nL2 && l < nGetNbElement(); ++l)
        for (int p = nPos1; p <= nPos2; ++p) {
            const int c = nGetNumColCreationFromNumAff(p);
            // Greyed or non-selectable cells are skipped without ending the rectangle, which can
            // continue beyond them.
            if (c >= 0 && !bCelluleEstGriseOuNonSel(l, c)) vCelluleSelectPlus(l, c);
        }
    // The corner is stored before the selection code runs, so a move to the same cell received
    // during that code does not run it again.
    m_nLigneCoin = nLigne;
    m_nColCoin = nCol;
    if (bVivant()) Invalidate(nullptr, 0);
    return _vbExecuteCodeSelection() && !clGarde.bMort();
}

// ---------------------------------------------------------------------------
// Column selection

void CChampTable::ColonneBasculeSelectFromUser(int nCol) {
    if (bColonneIsSelected(nCol))
        ColonneSelectMoins(nCol);
    else
        ColonneSelectPlus(nCol);
}

void CChampTable::ColonneSelectPlusFromUser(int nCol) {
    // Rows, columns and cells are all cleared first, so the clicked column becomes the only
    // selection of the table.
    ListeDeselectionneTout();
    vColonneDeselectionneTout();
    vCelluleDeselectionneTout();
    ColonneSelectPlus(nCol);
}

int CChampTable::nGetColonneSelectOccurrence() const {
    int n = 0;
    // A null entry in the column list is skipped and counts as not selected.
    for (CColonneDeTable* pcl : m_tabColonnes) n += pcl && pcl->bGetSelectionnee() ? 1 : 0;
    return n;
}

int CChampTable::nGet1erColonneSelectionnee() const { return nGetColonneSelectFromIndice(0); }

int CChampTable::nGetColonneSelectFromIndice(int i) const {
    for (int c = 0; c < nGetNbColonneEtAttribut(); ++c)
        if (bColonneIsSelected(c) && i-- == 0) return c;
    return -1;
}

void CChampTable::ListeSelectAndSetFocus_User(long nLigne) {
    // Given by pointer to _vbUserModification for row clicks. Clearing columns and cells first
    // keeps a row chosen by the user from adding to a column or cell selection.
    vColonneDeselectionneTout();
    vCelluleDeselectionneTout();
    CChampListe::ListeSelectAndSetFocus_User(nLigne);
}

long CChampTable::nListeSelect(long n) {
    const long nLigne = nListeSelectNL(n);
    if (nLigne < 0 || bGetAccesDirect()) return nLigne;
    // A selected row whose display code is still pending gets it run now, so that its content is
    // up to date for whoever asked for the selection. If that code fails the answer is -1,
    // although the list has already been asked to select the row.
    if (_dwGetLigneFlags(nLigne) & STElemListe::AFFICHAGE_A_EXECUTER) {
        if (!_vbExecutePCodeAffichage(nLigne, 0)) return -1;
    }
    return nLigne;
}

bool CChampTable::_bClicContextuelSurTitreCol(int* pnCol) const {
    // A title is recognised by a valid column with a negative row, the pair that
    // vbOnFinClicDroitZoneNC stores for a right click on a title. The output pointer may be null.
    const bool b = bIsValidNumCol(m_nColMenuCtx) && m_nLigneMenuCtx < 0;
    if (pnCol) *pnCol = b ? m_nColMenuCtx : -1;
    return b;
}

// ---------------------------------------------------------------------------
// Left button down in the data area

void CChampTable::OnDebutClicTable(const CInfoEveSouris& clInfo, ESystemeCoordonneesListe) {
    // The order of what follows matters: resizing first, then the fields of break rows, cell
    // selection, the drop-down list, and last the chain shared by ordinary rows. Each stage that
    // takes the click returns.
    if (bModeRecherche()) _DesactiveModeRecherche();
    const int x = clInfo.m_nX, y = clInfo.m_nY;
    // The hover state and m_nColRedim were set by the last mouse move, so the press only has to
    // turn them into a drag.
    if (m_nEtatAction == ETAT_SURVOL_BORD_COL) {
        _EntreEtatResizeCol(tagPOINT{x, y}, m_nColRedim);
        return;
    }
    if (m_nEtatAction == ETAT_SURVOL_BORD_LIGNE) {
        int64_t nLigneBord = -1;
        // The edge is searched again, as the row must be known for the drag. If the pointer is no
        // longer on an edge, the press goes on as an ordinary click.
        if (_bZoneResizeLigne(x, y, &nLigneBord)) {
            ChangeEtatAction(ETAT_REDIM_LIGNE_SOURIS);
            m_nLigneRedim = nLigneBord;
            m_ptRedimLigne = tagPOINT{x, y};
            // The height at the press is kept as the base; the moves add the total distance to it.
            m_nHauteurDebutRedim = nHauteurLigneSansRupture(nLigneBord, 1);
            return;
        }
    }
    int64_t nLigne = -1;
    const int nCol = nNumColFromPos(x, y);
    // Beyond the client height the point is in no row. When that height is zero or negative the
    // limit means nothing and the test is skipped.
    if ((vbModeRotation90() ? x : y) < nGetHauteurClientTable() || nGetHauteurClientTable() <= 0) nLigne = nElemFromPos(x, y);
    if (nLigne >= nGetNbElement()) nLigne = -1;
    m_llLigneCliquee = nLigne;
    if (_bGestionClicChampRupture(nLigne, x, y, static_cast<unsigned>(clInfo.m_nModifieur))) return;

    CTientChamp clGarde(this);
    // Cell selection.
    if (bSelectionParCelluleEffective() && nLigne >= 0 && pclGetColonneSure(nCol)) {
        const int eMode = eGetSelectionParCellule();
        const bool bCtrlEnfonce = souris_bCtrl(clInfo);
        bool bSuite = false;
        // A click without Ctrl on a cell already selected, or on a selected row where input is
        // allowed, leaves this block and goes on below, where input may start. With Ctrl the click
        // always stays a matter of cell selection.
        if ((bCelluleSelectionnee(nLigne, nCol) || (bIsSelected(static_cast<long>(nLigne)) && vbSaisieAutorisee(SOURIS_CAUSE_CLIC))) &&
            vbSelectionAutorisee())
            bSuite = !bCtrlEnfonce;
        if (!bSuite) {
            bool bEtapeC = false;
            if (!bCtrlEnfonce) {
                if (souris_bShift(clInfo) && eMode == 2)
                    bCelluleSelectMultiCarreFromUser(nLigne, nCol);
                else
                    bEtapeC = true;
            } else if (eMode == 2) {
                // A lasso starts only if the inversion left the cell selected; a Ctrl click that
                // releases a cell starts none.
                if (bCelluleInverseSelectFromUser(nLigne, nCol) && !clGarde.bMort() && bCelluleSelectionnee(nLigne, nCol))
                    _EntreLasso(nLigne, nCol);
            } else {
                bEtapeC = true;
            }
            // The check box gets the click before the cell selection, so a click inside the box
            // inverts it instead of reducing the selection to its cell.
            if (bEtapeC && !_bGestionColonneInterrupteurOnClic(nLigne, nCol, clInfo) && !clGarde.bMort()) {
                if (bCelluleSelectFromUser(nLigne, nCol) && !clGarde.bMort() && eMode == 2) _EntreLasso(nLigne, nCol);
            }
            return;
        }
    }
    // The list of a drop-down combo box.
    if (bEstDDCombo()) {
        // In a drop-down list the check boxes still react; any other click is left to the list's
        // own handling.
        if (!_bGestionColonneInterrupteurOnClic(nLigne, nCol, clInfo) && !clGarde.bMort()) onClicGauche(clInfo);
        return;
    }
    if (!vbSelectionAutorisee()) return;
    // A click below the last row is useful only in a table already in input that can add rows. The
    // row becomes the number of elements, one past the last: with 5 rows, numbered 0 to 4, it is
    // 5.
    if (nLigne < 0) {
        if (x < 1 || !vbEnSaisie()) return;
        if (!vbSaisieAuto() || m_llLigneVirtuelle < 0) return;
        nLigne = nGetNbElement();
    }
    if (nLigne < nGetNbElement() && pclGetColonneSure(nCol) && bCelluleEstGriseOuNonSel(nLigne, nCol)) {
        // A greyed or non-selectable cell still lets its row be selected, provided the row carries
        // none of the masked flags and is not selected yet. The check box, image and hierarchy
        // handling is not reached.
        if (!(_dwGetLigneFlags(static_cast<long>(nLigne)) & SOURIS_MASQUE_LIGNE_NON_CLIQUABLE) && !bIsSelected(static_cast<long>(nLigne)))
            _bGestionClicSurTable(nLigne, nCol, clInfo);
        return;
    }
    if (CFenPrincipale* pclFen = pclGetFenPrincipale()) {
        // Cause and target are recorded before the handlers below, as these can move the focus and
        // run code that asks why it moved.
        CObjetAPCodeOBJ::s_Environnement().SetFenCauseFocus(pclFen, SOURIS_CAUSE_CLIC);
        CObjetAPCodeOBJ::s_Environnement().SetFenCibleFocus(pclFen, pclGetColonneSure(nCol));
    }
    // The first handler that takes the click ends the chain. The guard is tested between them
    // because each may run application code that destroys the table, after which no member may be
    // touched.
    bool bTraite = _vbGestionColonneHierarchiqueOnClic(nLigne, nCol);
    if (!bTraite && !clGarde.bMort()) bTraite = _bGestionColonneInterrupteurOnClic(nLigne, nCol, clInfo);
    if (!bTraite && !clGarde.bMort()) bTraite = _bGestionColonneImageOnClic(nLigne, nCol);
    if (!bTraite && !clGarde.bMort()) bTraite = _bGestionClicSurTable(nLigne, nCol, clInfo);
    if (bTraite && !clGarde.bMort() && vbEnSaisie()) {
        const long nCourante = nGetLigneFocus();
        // Input on the last visible row would be cut off when that row is only partly shown, so it
        // is scrolled into full view.
        if (nCourante >= 0 && nCourante == nGetNumLigneDernierVisible(0) && !_bLigneVisibleEnEntier(nCourante))
            vMontreElement(nCourante, 0);
    }
}

// ---------------------------------------------------------------------------
// The selection and input part of a click

bool CChampTable::_bGestionClicSurTable(int64_t nLigne, int nCol, const CInfoEveSouris& clInfo) {
    if (bIsGrayed()) return false;
    // All of this is read before anything changes: the selection call below may select the clicked
    // row, and the test for a second click must know how things stood before.
    const bool bEtaitSelectionnee = nLigne >= 0 && nLigne < nGetNbElement() && bIsSelected(static_cast<long>(nLigne));
    const bool bAvaitFocus = vbIHaveFocusPourDessinBandeau();
    const bool bAuPlusUne = nGetNbSelection() <= 1;
    const bool bEnSaisieAvant = vbEnSaisie();
    CColonneDeTable* pclCol = pclGetColonneSure(nCol);
    CTientChamp clGarde(this);
    const int eMode = eActionUser();
    // The list's click selection answers whether the control survived; a
    // table without its widget (never shown) survives whatever it answers.
    auto souris_bSelectionSurClic = [this](CChampTable&, const CInfoEveSouris& cl, CTientChamp& clG) {
        const bool b = _vbGestionSelectionSurClic(cl, 0);
        if (clG.bMort()) return false;
        return b || !bVivant();
    };

    if (!bEnSaisieAvant) {
        if (bSelectionUserAutorisee()) {
            if (!souris_bSelectionSurClic(*this, clInfo, clGarde)) return false;
        }
    } else {
        const int nColFocus = nGetNumColFocus();
        // The focused cell is no longer selectable and the clicked column takes no input: the
        // click is swallowed and input stays where it is.
        if (pclCol && !pclCol->vbEstSaisissable(SOURIS_CAUSE_CLIC) && nColFocus >= 0 && bCelluleEstNonSel(nGetLigneFocus(), nColFocus))
            return true;
        if (nLigne >= 0 && pclCol && bCelluleEstNonSel(nLigne, nCol)) return false;
        // A table can be in input without having the focus. It has to get it back before the row
        // changes, and a refusal stops the click.
        if (!bAvaitFocus && pclGetFenPrincipale()) {
            if (!bPrendFocus() || !bSetFocus(SOURIS_CAUSE_CLIC, nullptr) || clGarde.bMort()) return false;
        }
        // With action 5 the table stays in input and goes from cell to cell. The other actions
        // leave input first and then select as a table out of input would.
        if (eMode == 5) {
            if (nLigne < 0) {
                // No row was clicked, so the current one stays. If the click brought the focus
                // back, the entry code of the current row and then of the current cell is run
                // again.
                if (!bAvaitFocus && nGetLigneFocus() >= 0 && nColFocus >= 0 && _bExecuteCodeEntreeLigne() && !clGarde.bMort())
                    _bEntreeDeCellule(nGetLigneFocus(), nColFocus, SOURIS_CAUSE_CLIC, 0);
                return false;
            }
            if (!_vbUserModification(static_cast<PFNActionSelection>(&CChampTable::ListeSelectAndSetFocus_User),
                                     static_cast<long>(nLigne), bAvaitFocus ? 2u : 3u) ||
                clGarde.bMort())
                return false;
            // The clicked column takes no input, so the input goes to the current column of the
            // clicked row, or to the next one that accepts it. Clicking read-only column 4 while
            // column 2 is being edited continues in column 2 of the new row.
            if (!pclCol || !pclCol->vbEstSaisissable(1)) {
                int nCible = nGetNumColFocus();
                CColonneDeTable* pclFocus = pclGetColonneSure(nCible);
                if (!pclFocus || !pclFocus->vbEstSaisissable(1)) nCible = nGetNextColSaisissable(nLigne, nCible);
                if (nCible >= 0 && _bEntreeDeCellule(nLigne, nCible, SOURIS_CAUSE_CLIC, 0) && !clGarde.bMort()) SetFocusCol(nCible, false);
            } else if (_bEntreeDeCellule(nLigne, nCol, SOURIS_CAUSE_CLIC, 0) && !clGarde.bMort()) {
                MAjColonneEnSaisie();
                SetFocusCol(nCol, false);
            }
            if (clGarde.bMort()) return false;
        } else {
            // Leaving is asked before it is done, because the current cell can refuse; the
            // selection must not move in that case.
            if (!bAccepteSortieDeSaisie() || clGarde.bMort()) return false;
            SortieDeSaisie(true);
            if (bSelectionUserAutorisee()) {
                if (!souris_bSelectionSurClic(*this, clInfo, clGarde)) return false;
            }
        }
    }
    // Action 5 starts input on the first click, with no need for the row to be selected. Outside a
    // valid column the table chooses the cell itself.
    if (eMode == 5) {
        if (vbEnSaisie()) return true;
        if (nLigne < 0 || !vbSaisieAutorisee(SOURIS_CAUSE_CLIC)) return false;
        if (!pclCol) return vbPassageEnSaisieByUser(SOURIS_CAUSE_CLIC);
        if (bCelluleEstGriseOuNonSel(nLigne, nCol)) return false;
        return bPassageEnSaisieByUserCol(nCol, SOURIS_CAUSE_CLIC);
    }
    // A second click on a row that was already selected starts input in the
    // clicked cell.
    if (pclCol && pclCol->vbEstSaisissable(1) && bAvaitFocus && vbSaisieAutorisee(1) && !bEnSaisieAvant) {
        // Action 4 also wants at most one row selected before the click, so clicking inside a
        // multiple selection does not start input. The outer test excludes the click that brings
        // the focus and the one that has just ended an input.
        if (eMode == 4 && bAuPlusUne && bEtaitSelectionnee) {
            ListeSelectNL(static_cast<long>(nLigne));
            if (!bPassageEnSaisieByUserCol(nCol, SOURIS_CAUSE_CLIC) || clGarde.bMort()) return false;
            _GestionColonneComboOnClic(nLigne, nCol, clInfo.m_nX, clInfo.m_nY);
        } else if (eMode == 3 && bEtaitSelectionnee) {
            if (!bPassageEnSaisieByUserCol(nCol, SOURIS_CAUSE_CLIC) || clGarde.bMort()) return false;
            _GestionColonneComboOnClic(nLigne, nCol, clInfo.m_nX, clInfo.m_nY);
            // Only action 3 passes the click on to the edit field, so the caret lands under the
            // pointer on entry.
            if (!clGarde.bMort()) _GestionColonneSaisieOnClicEntreeSaisie(nCol, clInfo.m_nX, clInfo.m_nY);
        }
    }
    return true;
}

// ---------------------------------------------------------------------------
// Combo box, image and edit columns on click

void CChampTable::_GestionColonneComboOnClic(int64_t nLigne, int nCol, int x, int y) {
    // Opens the list of a combo box right after input has started, but only for a click on its
    // button, so that one click is enough for both.
    CColonneDeTable* pclCol = pclGetColonneSure(nCol);
    if (!pclCol || pclCol->nGetType() != CColonneDeTable::TYPE_COMBO) return;
    auto* pclCombo = dynamic_cast<CChampCombo*>(pclCol->pclGetChamp());
    if (!pclCombo) return;
    tagRECT rc{};
    GetRectAffichageCell(nLigne, nGetNumAffColFromNumCreation(nCol), &rc);
    // The drop-down button stands at the right of the cell.
    const int nBouton = pclCombo->nGetLargeurBoutonDD();
    if (nBouton <= 0) return;
    // The right and bottom edges are excluded. With a cell ending at 200 and a button 16 wide, x
    // from 184 to 199 opens the list.
    if (x >= rc.right - nBouton && x < rc.right && y >= rc.top && y < rc.bottom) pclCombo->DerouleCombo(CChampCombo::OUVRE_CLIC);
}

bool CChampTable::_bGestionColonneImageOnClic(int64_t nLigne, int nCol) {
    CColonneDeTable* pclCol = pclGetColonneSure(nCol);
    if (!pclCol || pclCol->nGetType() != CColonneDeTable::TYPE_IMAGE || nLigne < 0 || nLigne >= nGetNbElement()) return false;
    // The flag stops a click that the image's own code would cause in turn. An inactive column
    // lets the click pass on to the row selection.
    if (m_bDansClicImage || pclCol->eGetEtatCol() != CFenCommun::FEN_ACTIF) return false;
    m_bDansClicImage = 1;
    CTientChamp clGarde(this);
    // The clicked row is forced as the value position while the code runs, since it may differ
    // from the current row; -1 lifts this afterwards.
    vSetForceValeurPosition(nLigne);
    const bool bAccepte = souris_bCodeAccepte(pclCol, SOURIS_EVE_CLIC_IMAGE);
    // Once the table is gone neither the flag nor the position may be written. True keeps the
    // caller from trying another handler.
    if (clGarde.bMort()) return true;
    m_bDansClicImage = 0;
    vSetForceValeurPosition(-1);
    // Here "handled" means that the code refused. When it accepts, the answer is false and the
    // click goes on to select the row.
    return !bAccepte;
}

void CChampTable::_GestionColonneSaisieOnClicEntreeSaisie(int nCol, int x, int y) {
    CColonneDeTable* pclCol = pclGetColonneSure(nCol);
    auto* pclSaisie = pclCol ? dynamic_cast<CSaisie*>(pclCol->pclGetChamp()) : nullptr;
    if (!pclSaisie) return;
    QWidget* pSaisie = pclSaisie->pGetFenetre();
    if (!pSaisie) return;
    pSaisie->setFocus(Qt::MouseFocusReason);
    // A field that clears itself on entry has no text in which to place the caret, so it gets the
    // focus only.
    if (pclSaisie->bGetEffacementAuto()) return;
    // The caret lands where the user clicked.
    QWidget* pTable = pGetFenetre();
    // Qt maps points between a widget and one of its ancestors, so the point goes up to the window
    // and down again to the field. Without a table widget the coordinates are used unchanged.
    const QPoint pt = pTable ? pSaisie->mapFrom(pTable->window(), pTable->mapTo(pTable->window(), QPoint(x, y))) : QPoint(x, y);
    QMouseEvent e(QEvent::MouseButtonPress, pt, pSaisie->mapToGlobal(pt), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // The press is sent directly, not posted: it is fully processed before the call returns, which
    // allows the event to live on the stack.
    QCoreApplication::sendEvent(pSaisie, &e);
}

// ---------------------------------------------------------------------------
// Check-box columns

bool CChampTable::bModifColonneInterrAutorise(int nCol) {
    CColonneDeTable* pclCol = pclGetColonneSure(nCol);
    if (!pclCol || pclCol->nGetType() != CColonneDeTable::TYPE_INTERRUPTEUR || bIsGrayed()) return false;
    if (!pclCol->vbEstSaisissable(1)) return false;
    // In the m_bModeCompat55 mode, column 0 of a read-only table still accepts clicks, and action
    // 3 replaces the right to enter input in the last test.
    const bool bActive = bIsEnabled() || (m_bModeCompat55 && eGetState() == FEN_LECTURE_SEULE && nCol == 0);
    if (!bActive) return false;
    return vbSaisieAutorisee(SOURIS_CAUSE_CLIC) || (m_bModeCompat55 && eActionUser() == 3);
}

bool CChampTable::bGetInterValueBoolCol(const CAny& clValeur, int* pnForme) {
    bool bCoche = false;
    int nForme = 1;
    // When the value is in none of the recognised check-box forms, it falls back to form 1 and the
    // general boolean conversion; a value that cannot be converted counts as unchecked.
    if (!bGetInterValueBool(clValeur, &bCoche, &nForme)) {
        nForme = 1;
        int nOk = 0;
        bCoche = bGetBOOLFromCAnyRC(clValeur, &nOk) && nOk;
    }
    if (pnForme) *pnForme = nForme;
    return bCoche;
}

int CChampTable::nGetInter3EtatValueInt(const CAny& clValeur) {
    bool bCoche = false;
    if (bGetInterValueBool(clValeur, &bCoche)) return bCoche ? 1 : 0;
    int n = 0;
    // Reached when the value is not a recognised boolean, which is how -1, the undetermined state,
    // comes out. A value that cannot be read as an integer counts as 0.
    return clValeur.nGetI4(&n) == 0 ? n : 0;
}

bool CChampTable::_bGestionColonneInterrupteurOnClic(int64_t nLigne, int nCol, const CInfoEveSouris& clInfo) {
    CColonneDeTable* pclCol = pclGetColonneSure(nCol);
    if (!pclCol || pclCol->nGetType() != CColonneDeTable::TYPE_INTERRUPTEUR) return false;
    // Each refusal here gives false, so the click is not lost: the caller treats it as an ordinary
    // click on the cell. The row offered for automatic adding is refused too.
    if (!_vbAutoriseClicSurColonneInterrupteur(nCol) || !bModifColonneInterrAutorise(nCol)) return false;
    if (nLigne < 0 || nLigne >= nGetNbElement() || vbLigneSaisieAuto(static_cast<long>(nLigne))) return false;
    // Only inside the box itself.
    if (auto* pclCase = dynamic_cast<CInterrupteurTable*>(pclCol->pclGetChamp())) {
        tagRECT rcCell{};
        GetRectAffichageCell(nLigne, nGetNumAffColFromNumCreation(nCol), &rcCell);
        ReduitDesMargeColonne(nCol, &rcCell);
        // The alignment must be set before the box is placed, because one field serves the whole
        // column and GetRectAlign depends on it. The cell is first reduced by the column's
        // margins, as the box stands inside them.
        pclCase->SetAlign(pclCol->eGetVAlign(), pclCol->eGetHAlign());
        tagRECT rcCase{};
        pclCase->GetRectAlign(rcCell, &rcCase);
        if (clInfo.m_nX < rcCase.left || clInfo.m_nX >= rcCase.right || clInfo.m_nY < rcCase.top || clInfo.m_nY >= rcCase.bottom)
            return false;
    }
    CTientChamp clGarde(this);
    // An unselected row is selected first, so that the inversion covers the selection the user
    // sees after the click. If this fails, true still ends the click, so the row selection is not
    // tried twice.
    if (!bIsSelected(static_cast<long>(nLigne))) {
        if (!_bGestionClicSurTable(nLigne, nCol, clInfo) || clGarde.bMort()) return true;
        // The selection code may have removed rows, so the number is checked again before the cell
        // is written.
        if (nLigne >= nGetNbElement()) return true;
    }
    _ToggleInterStateForAllSelectedLine(nLigne, nCol, clInfo);
    return true;
}

void CChampTable::_ToggleInterStateForAllSelectedLine(int64_t nLigne, int nCol, const CInfoEveSouris&) {
    CColonneDeTable* pclCol = pclGetColonneSure(nCol);
    // The new value is computed once from the clicked row and given to all the selected rows; they
    // are not inverted one by one. With row 2 on and row 5 off, both selected, clicking row 2
    // turns both off.
    const CAny* pclValeur = pclGetCellValueConst(nCol, nLigne, true);
    if (!pclCol || !pclValeur) return;
    auto* pclCase = dynamic_cast<CInterrupteur*>(pclCol->pclGetChamp());
    int nForme = 1;
    int nNouvelle = 0;
    if (pclCase && pclCase->bGetTroisEtat()) {
        bGetInterValueBoolCol(*pclValeur, &nForme);
        // The three-state cycle: off, on, undetermined.
        const int n = nGetInter3EtatValueInt(*pclValeur);
        nNouvelle = n == 0 ? 1 : (n == 1 ? -1 : 0);
    } else {
        nNouvelle = bGetInterValueBoolCol(*pclValeur, &nForme) ? 0 : 1;
    }
    // The low bit asks __SetValeurColInterrupteurOnClick to run the modification code. It turns
    // form 2 into 3 and 4 into 5, and the rest of the form still tells how to write the value.
    nForme |= 1;
    // Read before the clicked row is written, because the modification code may change the
    // selection.
    const bool bEtaitSelectionnee = bIsSelected(static_cast<long>(nLigne));
    CTientChamp clGarde(this);
    // The clicked row comes first. A false answer means that the table is gone, not that one cell
    // could not be written.
    if (!__SetValeurColInterrupteurOnClick(nCol, nLigne, nNouvelle, nForme) || clGarde.bMort()) return;
    if (bEtaitSelectionnee && !bGetAccesDirect()) {
        // The selection is taken as a separate list, because the code run for each row may alter
        // it during the loop.
        const std::vector<int64_t> tab = tabGetSelection();
        for (int64_t n : tab) {
            if (n == nLigne) continue;
            if (!__SetValeurColInterrupteurOnClick(nCol, n, nNouvelle, nForme) || clGarde.bMort()) return;
        }
    }
    if (bGetAccesDirect() && _bTotauxAutoActifs()) _vInvalideTotaux();
    // Called once for the whole click, after every row has its value, whereas the modification
    // code has run row by row.
    _vOnModifColInterrupteurParClicUser(nLigne, nCol);
}

bool CChampTable::__SetValeurColInterrupteurOnClick(int nCol, int64_t nLigne, int nValeur, int nForme) {
    CColonneDeTable* pclCol = pclGetColonneSure(nCol);
    CAny* pclCellule = pclGetCellValueWriteOK(nCol, nLigne);
    // A cell that cannot be written gives true, so the loop over the selected rows continues with
    // the next one.
    if (!pclCol || !pclCellule) return true;
    CTientChamp clGarde(this);
    CAny clAncienne;
    // The old value is copied before the cell is overwritten; the comparison below needs both.
    pclCellule->Duplique(&clAncienne);
    if (CChamp* pclChampCol = pclCol->pclGetChamp()) pclChampCol->SetModifie(1);
    SetModifie(1);
    CAny clNouvelle;
    const int nBase = nForme & ~1;
    if (nBase == 2 || nBase == 4) {
        // Form 3 ("O"/"N") or 5 ("1"/"0"): a text of the language's type.
        if (nBase == 4 && nValeur == -1) {
            const int32_t n = -1;
            clNouvelle.__SetType(ANYTYPE_KLI4);
            clNouvelle.SetValue(&n);
        } else {
            const wchar_t* psz = nBase == 2 ? (nValeur ? L"O" : L"N") : (nValeur ? L"1" : L"0");
            SetCAnyTexte(&clNouvelle, psz);
        }
    } else {
        const int32_t n = nValeur;
        clNouvelle.__SetType(ANYTYPE_KLI4);
        clNouvelle.SetValue(&n);
    }
    *pclCellule = clNouvelle;
    const bool bChange = !souris_bMemeValeur(clAncienne, clNouvelle);
    // The modification code runs only for a real change, but the row and the window are told in
    // both cases. A new value of another type than the old one counts as a change.
    if ((nForme & 1) && bChange) {
        vSetForceValeurPosition(nLigne);
        pclCol->ExecutePCode(static_cast<eID_FEN_TRAITEMENT>(SOURIS_EVE_MODIFICATION), 0);
        if (clGarde.bMort()) return false;
        vSetForceValeurPosition(-1);
    }
    vonModifContenuLigne(nLigne, nCol, 3);
    if (clGarde.bMort()) return false;
    // Only a table without a parent field informs the window here.
    if (CFenPrincipale* pclFen = pclGetFenPrincipale(); pclFen && !pclGetChampParent()) pclFen->onModifChampFen(this, 1);
    return !clGarde.bMort();
}

// ---------------------------------------------------------------------------
// Left button up

void CChampTable::OnFinClicTable(const CInfoEveSouris& clInfo, int* pbTraite) {
    *pbTraite = 0;
    switch (m_nEtatAction) {
        case ETAT_REDIM_COL:
            ChangeEtatAction(ETAT_SOURIS_AUCUN);
            m_nColRedim = -1;
            *pbTraite = 1;
            return;
        case ETAT_REDIM_LIGNE_SOURIS:
            ChangeEtatAction(ETAT_SOURIS_AUCUN);
            m_nLigneRedim = -1;
            _vbScrollSiLignesVidesEnBasParam(0);
            *pbTraite = 1;
            return;
        case ETAT_REDIM_POIGNEE:
            // The pointer is still on the handle when the button goes up, so the state returns to
            // hovering and not to none.
            ChangeEtatAction(ETAT_SURVOL_POIGNEE);
            *pbTraite = 1;
            return;
        // Leaving the state forgets the anchor and the saved list while the cells stay selected.
        // The release is not reported as handled, unlike the end of a resize.
        case ETAT_LASSO:
        case 18:
            ChangeEtatAction(ETAT_SOURIS_AUCUN);
            return;
        default:
            break;
    }
    _onLButtonUpTitre(clInfo, pbTraite);
    if (*pbTraite || !bVivant()) return;
    CFenPrincipale* pclFen = pclGetFenPrincipale();
    // A table in which the user may not select rows can still take the focus on release. When
    // another window has become active meanwhile, the focus is left there.
    if (!bPrendFocus() || vbIHaveFocusPourDessinBandeau() || bSelectionUserAutorisee() || !pclFen) return;
    CFenPrincipale* pclActive = CObjetAPCodeOBJ::s_Environnement().pclGetFenActive();
    if (pclActive && pclActive != pclFen) return;
    bSetFocus(SOURIS_CAUSE_CLIC, nullptr);
}

void CChampTable::_onLButtonUpTitre(const CInfoEveSouris& clInfo, int* pbTraite) {
    const int eEtat = m_nEtatAction;
    // In any other state the output is left as the caller set it, so callers start it at 0.
    if (eEtat != ETAT_CLIC_TITRE && eEtat != ETAT_DEPLACE_COL && eEtat != ETAT_CLIC_PICTO_MENU) return;
    STPosLoupe stPos;
    const ENCZone eZone = veGetZoneFromPosNCExt(clInfo.m_nX, clInfo.m_nY, &stPos);
    const bool bSurTitre = eZone == SOURIS_ZONE_TITRE || eZone == SOURIS_ZONE_BORD_TITRE;
    const int nColRelache = bSurTitre ? stPos.nColonne : -1;
    // The pressed column is saved because the reset two lines below sets it to -1. The mouse is
    // back to idle before any code runs, so a window opened by that code does not leave the table
    // in the middle of a click.
    const int nPresse = m_nColonneActionTitre;
    ChangeEtatAction(ETAT_SOURIS_AUCUN);
    _DebuteActionTitre(0, -1);
    *pbTraite = 1;
    if (eEtat == ETAT_CLIC_TITRE) {
        // As with a button, press and release must be on the same title; sliding off it cancels
        // the click.
        if (nColRelache >= 0 && nColRelache == nPresse) _onClicTitreColonne(nPresse, clInfo);
    } else if (eEtat == ETAT_DEPLACE_COL) {
        // Released over its own title: a title click, not a move.
        CColonneDeTable* pclDe = pclGetColonneSure(nPresse);
        CColonneDeTable* pclVers = pclGetColonneSure(nColRelache);
        if (nColRelache == nPresse && nPresse >= 0)
            _onClicTitreColonne(nPresse, clInfo);
        else if (pclDe && pclVers && pclDe->bGetDeplacable() && pclVers->bGetDeplacable())
            bTableDeplaceColonne(nColRelache, nPresse);
    } else {
        tagRECT rc{};
        _GetRectDessinPictoMenuCtx(&rc);
        _OuvreMenuPopupKV(rc.left, rc.bottom);
    }
}

// ---------------------------------------------------------------------------
// Title click

void CChampTable::_onClicTitreColonne(int nCol, const CInfoEveSouris& clInfo) {
    // With column selection on, the first click on a title selects the column, and only a click on
    // a column already selected goes on to the sort. Ctrl inverts the column when several may be
    // selected, and never sorts.
    if (eGetSelectionParColonne() != 0) {
        if (souris_bCtrl(clInfo) && eGetSelectionParColonne() == 2) {
            ColonneBasculeSelectFromUser(nCol);
            return;
        }
        if (!bColonneIsSelected(nCol)) {
            ColonneSelectPlusFromUser(nCol);
            return;
        }
    }
    CColonneDeTable* pclCol = pclGetColonneSure(nCol);
    if (!pclCol) return;
    CTientChamp clGarde(this);
    // The title's code can refuse, and this happens before any sort. It runs even for a column
    // that cannot be sorted.
    if (!souris_bCodeAccepte(pclCol, SOURIS_EVE_CLIC_TITRE) || clGarde.bMort()) return;
    if (!pclCol->bGetEstTriable()) return;
    // 1 is ascending and 0 descending. Repeated clicks on one column give 1, 0, 1; going to
    // another column starts again at 1, unless it is already sorted ascending, which gives 0.
    int nOrdre = 1;
    if (nCol == m_nDerniereColTriee)
        nOrdre = m_nDernierOrdreTri ? 0 : 1;
    else if (vbEstTrieeCroissant(nCol))
        nOrdre = 0;
    // Sorting changes row numbers, so the current input must be accepted and left first; a refusal
    // cancels the sort.
    if (vbEnSaisie()) {
        if (!bAccepteSortieDeSaisie() || clGarde.bMort()) return;
        SortieDeSaisie(false);
        if (clGarde.bMort()) return;
    }
    if (bPrendFocus() && _bExecuteCodeTriColonne(nCol, nOrdre != 0) && !clGarde.bMort())
        OnTrieColTableFromUser(nCol, nOrdre);
    if (clGarde.bMort()) return;
    m_nDerniereColTriee = nCol;
    m_nDernierOrdreTri = nOrdre;
}

// ---------------------------------------------------------------------------
// Mouse moves

bool CChampTable::_bZoneResizeLigne(int x, int y, int64_t* pnLigne) {
    *pnLigne = -1;
    // Looks for the visible row whose lower edge, or right edge in rotation, lies within 3 pixels
    // of the pointer. An edge at 60 answers from 57 to 63.
    const int nAxe = vbModeRotation90() ? x : y;
    const long nDebut = nGetPosPremierVisible();
    if (nDebut < 0) return false;
    for (long n = nDebut; n >= 0 && n < nGetNbElement(); n = _vnGetNumLigneVisibleSuivante(n, 48)) {
        tagRECT rc{};
        GetRectAffichageTable(n, &rc);
        const int nBas = vbModeRotation90() ? rc.right : rc.bottom;
        const int nHaut = vbModeRotation90() ? rc.left : rc.top;
        // Rows are visited in display order, so one that begins more than 3 pixels past the
        // pointer ends the search.
        if (nHaut > nAxe + 3) break;
        if (nAxe < nBas - 3 || nAxe > nBas + 3) continue;
        // The edge has been found but belongs to a row that cannot be resized, so the search stops
        // instead of trying the next one.
        if (vbLigneSaisieAuto(n) || bLigneEstInvisibleOuEntierementRepliee(n)) return false;
        if (m_bAvecFusionY) {
            const int nCol = _vnNumColFromPosInLine(x, y, n);
            // A cell merged with the one below shows no edge at this place, so there is nothing to
            // take hold of.
            if (nCol >= 0 && _bCelluleFusionneBas(n, nCol)) return false;
        }
        *pnLigne = n;
        return true;
    }
    return false;
}

int CChampTable::_nGetNbColonneVisibleRedimentionnable() const {
    int n = 0;
    for (int32_t c : m_tabOrdreAffichage)
        if (CColonneDeTable* pcl = pclGetColonneSure(c); pcl && _bColonneAffichee(c) && pcl->bGetAjustable()) ++n;
    return n;
}

void CChampTable::vOnDeplacementSouris(int bBoutonEnfonce, const CInfoEveSouris& clInfo, ESystemeCoordonneesListe eSysteme) {
    const int x = clInfo.m_nX, y = clInfo.m_nY;
    const int nCol = nNumColFromPos(x, y);
    int64_t nLigne = nElemFromPos(x, y);
    if (nLigne >= nGetNbElement()) nLigne = -1;
    // A drag in progress takes the move for itself; hover and cursor are looked at only when none
    // is running.
    switch (m_nEtatAction) {
        case ETAT_REDIM_COL:
            _vonMouseMove_ResizeCol(x, y);
            return;
        case ETAT_REDIM_POIGNEE:
            return;
        case ETAT_REDIM_LIGNE_SOURIS:
            _vonMouseMove_ResizeLine(x, y);
            return;
        case ETAT_LASSO:
            // Outside the cells the rectangle keeps its last corner; the lasso goes on when the
            // pointer comes back.
            if (nLigne >= 0 && nCol >= 0) bCelluleSelectMultiCarreFromUser(nLigne, nCol);
            return;
        default:
            break;
    }
    STPosLoupe stPos;
    const ENCZone eZone = veGetZoneFromPosNCExt(x, y, &stPos);
    if (eZone == SOURIS_ZONE_POIGNEE) {
        ChangeEtatAction(ETAT_SURVOL_POIGNEE);
        return;
    }
    if (m_nEtatAction == ETAT_CLIC_TITRE || m_nEtatAction == ETAT_DEPLACE_COL) {
        CColonneDeTable* pcl = pclGetColonneSure(m_nColonneActionTitre);
        // A column that cannot be moved, or is fixed on the left, keeps the click state: dragging
        // never becomes a move, and releasing on its title still counts as a click.
        if (!pcl || !pcl->bGetDeplacable() || vbColonneFixeeAGauche(m_nColonneActionTitre)) return;
        const bool bAutreTitre = (eZone == SOURIS_ZONE_TITRE || eZone == SOURIS_ZONE_BORD_TITRE) && stPos.nColonne != m_nColonneActionTitre;
        // Goes back and forth with the pointer: over another title it is a move, anywhere else a
        // click again. A release over the data area therefore moves nothing.
        ChangeEtatAction(bAutreTitre ? ETAT_DEPLACE_COL : ETAT_CLIC_TITRE);
        _DebuteActionTitre(bAutreTitre ? ACTION_TITRE_DEPLACE : ACTION_TITRE_CLIC, m_nColonneActionTitre);
        return;
    }
    int nPos = -1;
    int64_t nLigneBord = -1;
    if (y >= 0 && _bZoneResizeCol(x, y, &nPos) && _pclGetColByAffOrder(nPos) && _pclGetColByAffOrder(nPos)->bGetAjustable()) {
        // The edge is found as a displayed position while m_nColRedim holds a creation number,
        // hence the conversion. The press that follows relies on this value.
        m_nColRedim = nGetNumColCreationFromNumAff(nPos);
        ChangeEtatAction(ETAT_SURVOL_BORD_COL);
    } else if (vbFAARedimHauteur() && _bZoneResizeLigne(x, y, &nLigneBord)) {
        m_nLigneRedim = nLigneBord;
        ChangeEtatAction(ETAT_SURVOL_BORD_LIGNE);
    } else if (m_nEtatAction != ETAT_CLIC_PICTO_MENU && m_nEtatAction != 15 && m_nEtatAction != 23) {
        ChangeEtatAction(ETAT_SOURIS_AUCUN);
    }
    CChampListe::vOnDeplacementSouris(bBoutonEnfonce, clInfo, eSysteme);
    if (vbEffetSurvolElem() && !bBoutonEnfonce) _vSetElementSurvolFromXY(x, y);
    if (!bBoutonEnfonce) _bGestionMsgSourisChampRupture(nLigne, 512, x, y);
}

void CChampTable::_vSetElementSurvolFromXY(int x, int y) {
    CChampListe::_vSetElementSurvolFromXY(x, y);
    const long nLigne = nGetLigneSurvol();
    const int nCol = nLigne >= 0 ? _vnNumColFromPosInLine(x, y, nLigne) : -1;
    // A repaint is asked only when the hovered column changes, and only if cells or columns can be
    // selected; otherwise the column under the pointer has no visible effect here.
    if (nCol == m_nColSurvol) return;
    m_nColSurvol = nCol;
    if ((eGetSelectionParCellule() != 0 || eGetSelectionParColonne() != 0) && bVivant()) Invalidate(nullptr, 0);
}

bool CChampTable::vbEffetSurvolElem() { return eActionUser() != 5; }

// ---------------------------------------------------------------------------
// Frame zones

bool CChampTable::vbOnDebutClicZoneNC(ENCZone eZone, STPosLoupe stPos, tagPOINT pt, const CInfoEveSouris&) {
    if (m_nEtatAction == ETAT_SURVOL_BORD_COL) {
        if (bModeRecherche()) _DesactiveModeRecherche();
        _EntreEtatResizeCol(pt, m_nColRedim);
        return true;
    }
    // Clicking the search icon is taken here without closing the search mode, which the other
    // frame zones do.
    if (eZone == SOURIS_ZONE_PICTO_RECHERCHE) return true;
    if (eZone == SOURIS_ZONE_LISTE_1 || eZone == SOURIS_ZONE_LISTE_2) return false;
    if (bModeRecherche()) _DesactiveModeRecherche();
    if (eZone == SOURIS_ZONE_TITRE && !bIsGrayed() && pclGetColonneSure(stPos.nColonne)) {
        // The press only arms the action. Selection and sorting wait for _onLButtonUpTitre, so the
        // same gesture can still become a column move.
        ChangeEtatAction(ETAT_CLIC_TITRE);
        _DebuteActionTitre(ACTION_TITRE_CLIC, stPos.nColonne);
        InvalidateTitreColonne(-1);
        return true;
    }
    if (eZone == SOURIS_ZONE_PICTO_MENU && !bIsGrayed()) {
        ChangeEtatAction(ETAT_CLIC_PICTO_MENU);
        _DebuteActionTitre(ACTION_TITRE_MENU, -1);
        InvalidateNC();
        return true;
    }
    return false;
}

bool CChampTable::bOnDeplacementSourisZoneNC(ENCZone eZone, STPosLoupe stPos, tagPOINT pt, unsigned long, long) {
    // The pointer has left the rows for the frame, so no row should stay highlighted.
    if (vbEffetSurvolElem() && nGetLigneSurvol() >= 0) _SetElementSurvolEnDehors();
    if (m_nEtatAction == ETAT_REDIM_COL) {
        _vonMouseMove_ResizeCol(pt.x, pt.y);
        return true;
    }
    if (m_nEtatAction == ETAT_CLIC_TITRE || m_nEtatAction == ETAT_DEPLACE_COL) {
        CColonneDeTable* pcl = pclGetColonneSure(m_nColonneActionTitre);
        if (!pcl || !pcl->bGetDeplacable() || vbColonneFixeeAGauche(m_nColonneActionTitre)) return true;
        const bool bAutreTitre = (eZone == SOURIS_ZONE_TITRE || eZone == SOURIS_ZONE_BORD_TITRE) && stPos.nColonne != m_nColonneActionTitre;
        ChangeEtatAction(bAutreTitre ? ETAT_DEPLACE_COL : ETAT_CLIC_TITRE);
        _DebuteActionTitre(bAutreTitre ? ACTION_TITRE_DEPLACE : ACTION_TITRE_CLIC, m_nColonneActionTitre);
        return true;
    }
    switch (eZone) {
        case SOURIS_ZONE_TITRE:
            // Moves inside one title do not repaint it; only going to another title does.
            if (stPos.nColonne != m_nColonneTitreSurvol) {
                ChangeEtatAction(ETAT_SURVOL_TITRE);
                m_nColonneTitreSurvol = stPos.nColonne;
                InvalidateTitreColonne(-1);
            } else {
                ChangeEtatAction(ETAT_SURVOL_TITRE);
            }
            return true;
        case SOURIS_ZONE_BORD_TITRE: {
            CColonneDeTable* pcl = pclGetColonneSure(stPos.nColonne);
            if (pcl && pcl->bGetAjustable()) {
                // Stored before the state changes, ready for a press on the edge, which uses it as
                // it stands.
                m_nColRedim = stPos.nColonne;
                ChangeEtatAction(ETAT_SURVOL_BORD_COL);
            } else {
                ChangeEtatAction(ETAT_SOURIS_AUCUN);
            }
            return true;
        }
        default:
            ChangeEtatAction(ETAT_SOURIS_AUCUN);
            return true;
    }
}

bool CChampTable::bOnDoubleClicZoneNC(ENCZone eZone, STPosLoupe stPos, tagPOINT pt) {
    if (eZone == SOURIS_ZONE_BORD_TITRE || eZone == SOURIS_ZONE_AJUSTE_LARGEURS) {
        _AjusteLargeurColonnes(2);
        // The widths have just changed, so the field being edited must be brought back in line
        // with its cell.
        if (vbEnSaisie()) MAjColonneEnSaisie();
        return true;
    }
    if (eZone == SOURIS_ZONE_PICTO_RECHERCHE && pclGetColonneSure(stPos.nColonne) && !bIsGrayed()) {
        _OuvreMenuPopupKV(pt.x, pt.y);
        return true;
    }
    return false;
}

bool CChampTable::vbOnFinClicDroitZoneNC(ENCZone eZone, STPosLoupe stPos, tagPOINT pt) {
    if (bIsGrayed()) return true;
    if (eZone == SOURIS_ZONE_PICTO_MENU) {
        ChangeEtatAction(ETAT_CLIC_PICTO_MENU);
        InvalidateNC();
        m_nColMenuCtx = stPos.nColonne;
        m_nLigneMenuCtx = stPos.nLigne;
        tagRECT rc{};
        _GetRectDessinPictoMenuCtx(&rc);
        _OuvreMenuPopupKV(rc.left, rc.bottom);
    } else if ((eZone == SOURIS_ZONE_TITRE || eZone == SOURIS_ZONE_PICTO_RECHERCHE) && pclGetColonneSure(stPos.nColonne)) {
        m_nColMenuCtx = stPos.nColonne;
        // The negative row marks the menu as that of a title, which _bClicContextuelSurTitreCol
        // reads back. Both numbers are set before the menu opens.
        m_nLigneMenuCtx = -1;
        _OuvreMenuPopupKV(pt.x, pt.y);
    }
    return true;
}

// ---------------------------------------------------------------------------
// Right button and double click in the data area

void CChampTable::OnDebutClicDroitClient(const CInfoEveSouris& clInfo) {
    if (bIsGrayed()) return;
    const int x = clInfo.m_nX, y = clInfo.m_nY;
    const int nCol = nNumColFromPos(x, y);
    // The column's own right-click code comes first; when it handles the click, neither selection
    // nor focus changes.
    if (CColonneDeTable* pclCol = pclGetColonneSure(nCol); pclCol && pclCol->bExecuteCodeAssocieAuClicDroit()) return;
    const wchar_t* pszMenu = sGetMenuContextuel().pszGet();
    // This menu name stands for no menu at all, in any letter case, and the right click then
    // leaves the selection alone.
    if (pszMenu && wcscasecmp(pszMenu, L"<NO CONTEXT MENU>") == 0) return;
    if (!bSelectionUserAutorisee() || vbEnSaisie() || !bPrendFocus()) return;
    CTientChamp clGarde(this);
    if (pclGetFenPrincipale() && !vbIHaveFocusPourDessinBandeau() && (!bSetFocus(SOURIS_CAUSE_CLIC, nullptr) || clGarde.bMort())) return;
    long nLigne = nElemFromPos(x, y);
    if (nLigne >= nGetNbElement()) nLigne = -1;
    // Flags 3 also count the cell as selected through its row or column. A right click inside the
    // selection keeps it whole, so that the menu applies to all of it; outside, the clicked cell
    // replaces it.
    if (bSelectionParCelluleEffective() && nLigne >= 0 && pclGetColonneSure(nCol) && !bCelluleEstSelectionnee(nLigne, nCol, 3)) {
        bCelluleSelectFromUser(nLigne, nCol);
        return;
    }
    // The same rule for rows: a selected row, cell or column anywhere suitable keeps the
    // selection, and only otherwise does the clicked row become current.
    if (nLigne >= 0 && !bIsSelected(nLigne) && m_tabCelluleSelection.empty() && nGetColonneSelectOccurrence() == 0)
        _vbUserModification(static_cast<PFNActionSelection>(&CChampTable::ListeSelectAndSetFocus_User), nLigne, 0);
}

void CChampTable::vGestionCodeDoublelClik(int x, int y) {
    if (nNumColFromPos(x, y) < 0) return;
    CTientChamp clGarde(this);
    _ExecCodeBoutonDoubleClic();
}

void CChampTable::OnLButtonUpScrollDoigt(const CInfoEveSouris& clInfo) {
    const int x = clInfo.m_nX, y = clInfo.m_nY;
    long nLigne = nElemFromPos(x, y);
    if (nLigne >= nGetNbElement()) nLigne = -1;
    const int nCol = nNumColFromPos(x, y);
    CTientChamp clGarde(this);
    // The release runs the chain that OnDebutClicTable runs on a press: hierarchy, check box,
    // image, then selection and input. The guard is tested between the stages for the same reason.
    bool bTraite = _vbGestionColonneHierarchiqueOnClic(nLigne, nCol);
    if (!bTraite && !clGarde.bMort()) bTraite = _bGestionColonneInterrupteurOnClic(nLigne, nCol, clInfo);
    if (!bTraite && !clGarde.bMort()) bTraite = _bGestionColonneImageOnClic(nLigne, nCol);
    if (!bTraite && !clGarde.bMort()) _bGestionClicSurTable(nLigne, nCol, clInfo);
    if (clGarde.bMort()) return;
    int bFin = 0;
    _onLButtonUpTitre(clInfo, &bFin);
}

// ---------------------------------------------------------------------------
// Resizing columns and rows

void CChampTable::_EntreEtatResizeCol(tagPOINT pt, int nCol) {
    ChangeEtatAction(ETAT_REDIM_COL);
    m_nColRedim = nCol;
    tagRECT rc{};
    GetRectColonneEx(nCol, &rc, 14);
    // Keeps the distance between the pointer and the column's edge, so the edge does not jump when
    // the drag begins. Pressed at 152 for an edge at 150, the offset is 2, and moving to 180 puts
    // the edge at 178.
    m_ptRedimCol = tagPOINT{pt.x - rc.right, pt.y - rc.bottom};
}

void CChampTable::_vonMouseMove_ResizeCol(int x, int y) {
    if (m_nColRedim < 0) return;
    const int nPos = vbModeRotation90() ? y - m_ptRedimCol.y : x - m_ptRedimCol.x;
    OnResizeColTableFromUser(nPos, m_nColRedim);
    if (bVivant()) {
        UpdateGeometryAscenceurH();
        UpdateGeometryAscenceurV();
    }
}

void CChampTable::OnResizeColTableFromUser(int nPos, int nCol) {
    CColonneDeTable* pclCol = pclGetColonneSure(nCol);
    if (!pclCol) return;
    const int nPosAff = nGetNumAffColFromNumCreation(nCol);
    tagRECT rcUtile{};
    GetRectUtile(&rcUtile);
    // Columns fixed on the left do not scroll; for the others the horizontal scroll is added, to
    // get from the screen to a position in the whole table.
    const int nDecalage = vbColonneFixeeAGauche(nCol) ? 0 : nGetDecalageH();
    // The width is the edge minus what stands before the column. With an edge at 300, a scroll of
    // 40, a useful area starting at 10, 200 of columns before it and no arrow button, it is 130.
    // Dragging too far left stops at the minimum width.
    const int nLargeur = std::max(LARGEUR_MIN_REDIM_COL,
                                  nPos + nDecalage - (vbModeRotation90() ? rcUtile.top : rcUtile.left) -
                                      _nSommeLargeurAff(0, nPosAff) - _nLargeurBoutonFleche());
    CTientChamp clGarde(this);
    m_bRedimColParUtilisateur = 1;
    _ChangeLargeurColonne(nCol, nLargeur, 1);
    m_bRedimColParUtilisateur = 0;
    if (clGarde.bMort()) return;
    // Runs at each move of the drag, not once at the end, and last, because it may destroy the
    // table.
    pclCol->ExecutePCode(static_cast<eID_FEN_TRAITEMENT>(SOURIS_EVE_REDIM_COLONNE), 0);
}

void CChampTable::_vonMouseMove_ResizeLine(int x, int y) {
    // The row was chosen when the edge was hovered or pressed; it is checked again in case rows
    // were removed since.
    if (m_nLigneRedim < 0 || m_nLigneRedim >= nGetNbElement()) return;
    const int nDelta = vbModeRotation90() ? x - m_ptRedimLigne.x : y - m_ptRedimLigne.y;
    // Based on the height at the press, so moves do not add up. A row 20 high pressed at 100 is 32
    // high at 112 and 20 again back at 100.
    const int nHauteur = std::max(HAUTEUR_MIN_REDIM_LIGNE, m_nHauteurDebutRedim + nDelta);
    if (nHauteur == nHauteurLigneSansRupture(m_nLigneRedim, 1)) return;
    _vSetHauteurLigne(m_nLigneRedim, nHauteur, 3);
    onChangeHauteurLigneTable(m_nLigneRedim, _vbAscenceurVReallyNeeded(nGetHauteurClientTable()) ? 1 : 0, 0);
}

// ---------------------------------------------------------------------------
// Moving columns

bool CChampTable::bTableDeplaceColonne(int nCible, int nCol) {
    CColonneDeTable* pcl = pclGetColonneSure(nCol);
    if (!pcl || !pcl->bGetDeplacable()) return false;
    // Both arguments are creation numbers. A target equal to the number of columns means the end
    // of the table, and there is then no target column to ask for permission.
    const bool bFin = nCible == nGetNbColonneEtAttribut();
    if (!bFin) {
        CColonneDeTable* pclCible = pclGetColonneSure(nCible);
        if (!pclCible || !pclCible->bGetDeplacable()) return false;
    }
    auto it = std::find(m_tabOrdreAffichage.begin(), m_tabOrdreAffichage.end(), nCol);
    if (it == m_tabOrdreAffichage.end()) return false;
    // Both positions are taken before the removal, which shifts the columns and makes the iterator
    // invalid.
    const int nPosAvant = static_cast<int>(it - m_tabOrdreAffichage.begin());
    const int nPosCible = bFin ? static_cast<int>(m_tabOrdreAffichage.size()) - 1 : nGetNumAffColFromNumCreation(nCible);
    m_tabOrdreAffichage.erase(it);
    // The column takes the target's former position. From 0, 1, 2, 3, moving 0 onto 2 gives 1, 2,
    // 0, 3, after the target, while moving 3 onto 1 gives 0, 3, 1, 2, before it. The bound uses
    // the shortened list, and inserting at its size appends.
    m_tabOrdreAffichage.insert(m_tabOrdreAffichage.begin() + std::clamp<int>(nPosCible, 0, static_cast<int>(m_tabOrdreAffichage.size())), nCol);
    InvalidateTitreColonne(-1);
    if (bVivant()) {
        Invalidate(nullptr, 0);
        if (bTotauxDansZoneNC()) _InvalidateTotauxNC();
    }
    if (vbEnSaisie()) MAjColonneEnSaisie();
    // Columns shown before the lower of the two positions have not moved, so the notice starts
    // there.
    _NotifieColPositionChanged(std::min(nPosAvant, nPosCible));
    return true;
}

// ---------------------------------------------------------------------------
// Deleting every selected row

void CChampTable::TableSupprimeAllSelected() {
    std::vector<int64_t> tab = tabGetSelection();
    // The selection is held as a sorted copy, then set again from it, so the deletions below do
    // not depend on how the list changes its own selection.
    std::sort(tab.begin(), tab.end());
    ListeDeselectionneTout();
    for (int64_t n : tab) ListeSelectPlusNL(static_cast<long>(n));
    // From the last row to the first: deleting a row shifts only those after it. For 2, 5 and 7
    // the order is 7, 5, 2; starting with 2 would turn 5 into 4 and delete the wrong row.
    for (auto it = tab.rbegin(); it != tab.rend(); ++it) {
        // Each row has its own error object and the loop does not look at the result, so a row
        // that cannot be deleted does not stop the others.
        CXErrorModule clErreur;
        vbTableSupprime(*it, 0, &clErreur);
    }
}
