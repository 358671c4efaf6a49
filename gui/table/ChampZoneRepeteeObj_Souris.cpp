// The looper and the mouse. Rows are painted, not made of live widgets, so
// the looper finds the template control under the mouse in a row, emulates
// that control's hover enter and leave (the control reads its values from
// the hovered row meanwhile), routes clicks to it (giving it focus and,
// when input starts, replaying the press to its real widget), resizes a
// row's height or an element's width by dragging, and draws a lasso over
// the elements of a multi-column looper.
//
// Event code run from any step may close the window and destroy the
// looper: every handler holds the looper and its window until it returns,
// and tests that the looper survived after each step that runs code.
#include <algorithm>

#include <QtCore/QCoreApplication>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QWidget>

#include "gui/champ/FenPrincipale.h"
#include "gui/champ/TientChamp.h"
#include "gui/fenetre/InfoEvenement.h"
#include "gui/objet/EnvironnementObjet.h"
#include "gui/table/ChampZoneRepeteeObj.h"
#include "gui/table/FenSupportChampZR.h"

namespace zr_souris {
// Causes of focus and entry: a click.
constexpr int zrs_CAUSE_CLIC = 2;
// Where the click came from, for the window: a looper row.
constexpr int zrs_SOURCE_CLIC_LIGNE_ZR = 2;
// Row flags that refuse input (greyed, not selectable); 0x400 also ends
// input when a click selects such a row.
constexpr uint32_t zrs_MASQUE_LIGNE_SANS_SAISIE = 0x780;
// One of the four bits of the mask above (0x80, 0x100, 0x200 and 0x400), so a row that carries it
// also refuses input.
constexpr uint32_t zrs_LIGNE_SORT_DE_SAISIE = 0x400;
// Repaint of a row for hover.
constexpr unsigned zrs_REPEINT_SURVOL = 16;
// A control's click code.
constexpr int zrs_EVE_CLIC = 18;
// The properties a hit test applies: state, visibility, row, column, plane.
constexpr int zrs_PROPRIETES_HIT_TEST[] = {22, 73, 9, 8, 36};
// Controls outside the breaks only.
constexpr int zrs_FILTRE_HORS_RUPTURE = 2;
// Type ids of the controls a click reaches directly.
constexpr uint32_t zrs_ID_BOUTON = 4, zrs_ID_IMAGE = 8, zrs_ID_SAISIE = 2, zrs_ID_TOUJOURS_CLIC = 9, zrs_ID_CLIC_85 = 85;
constexpr int zrs_TOUCHE_ECHAP = 27;
// The automatic feature that allows resizing by the user.
constexpr int zrs_FAA_REDIM_ZR = 0x8000;

// The first field is compared whole and the second is tested as a bit set, so Shift held along
// with another modifier can still be seen through the second.
bool zrs_bShift(const CInfoEveSouris& cl) {
    return cl.m_nModifieur == MODIFIEUR_SHIFT || (cl.m_nModifieursCombines & MODIFIEUR_SHIFT) != 0;
}
bool zrs_bCtrl(const CInfoEveSouris& cl) {
    return cl.m_nModifieur == MODIFIEUR_CONTROL || (cl.m_nModifieursCombines & MODIFIEUR_CONTROL) != 0;
}
// Half-open on both axes: a rectangle from 0 to 10 holds 9 but not 10, so two cells that share an
// edge do not both claim a point on it.
bool zrs_bContient(const tagRECT& rc, tagPOINT pt) {
    return pt.x >= rc.left && pt.x < rc.right && pt.y >= rc.top && pt.y < rc.bottom;
}
// A rectangle left at zeros counts as empty, which is how zrs_GetRectElementSouris knows that a
// getter gave it nothing.
bool zrs_bVide(const tagRECT& rc) { return rc.right <= rc.left || rc.bottom <= rc.top; }

// The user's entry into input with a control, when the looper's own entry
// is there; else the table's entry with its first focusable control.
template <class T>
bool zrs_bEntreeSaisieUser(T* p, CChamp* pclChamp, int nCause) {
    // Settled at compile time from the type T: the branch not taken is not instantiated, so the
    // looper's own method need not exist. In the fallback pclChamp plays no part.
    if constexpr (requires { p->bPassageEnSaisieByUserZR(pclChamp, nCause); })
        return p->bPassageEnSaisieByUserZR(pclChamp, nCause);
    else
        return p->vbPassageEnSaisieByUser(nCause);
}
// Whether focus may go to a control of the row: the looper's own test when
// it is there; else input allowed and the row not refusing it.
template <class T>
bool zrs_bFocusChampAutorise(T* p, int64_t nLigne) {
    // Same compile-time choice as above. The fallback reads the row's flags, so callers make sure
    // the row exists before they ask.
    if constexpr (requires { p->bDonneFocusChampAutorisee(nLigne); })
        return p->bDonneFocusChampAutorisee(nLigne);
    else
        return p->vbSaisieAutorisee(zrs_CAUSE_CLIC) &&
               !(p->_dwGetLigneFlags(static_cast<long>(nLigne)) & zrs_MASQUE_LIGNE_SANS_SAISIE);
}

// Holds the looper and its window for the length of a handler: the
// looper's hold is given back first, then the window's.
struct zrs_CTientFenZR {
    // A null window is accepted, in which case nothing is held or released.
    explicit zrs_CTientFenZR(CFenPrincipale* p) : m_p(p) {
        if (m_p) m_p->AddRef();
    }
    ~zrs_CTientFenZR() {
        if (m_p) m_p->nRelease();
    }
    // A copy would release a hold it had not taken, so copying is ruled out.
    zrs_CTientFenZR(const zrs_CTientFenZR&) = delete;
    zrs_CTientFenZR& operator=(const zrs_CTientFenZR&) = delete;
    CFenPrincipale* m_p;
};
class zrs_CTientZR {
public:
    explicit zrs_CTientZR(CChampZoneRepeteeObj* p) : m_clFen(p->pclGetFenPrincipale()), m_clZR(p) {}
    // Can be asked after the looper has gone, since the guard lives on the handler's stack. Once
    // it answers true, the handler must return without touching a member of the looper.
    bool bMort() const { return m_clZR.bMort(); }

private:
    // Members are destroyed in the reverse order of their declaration, so the window has to be
    // declared before the looper for its hold to outlast the looper's.
    zrs_CTientFenZR m_clFen;
    CTientChamp m_clZR;
};
}  // namespace zr_souris

using namespace zr_souris;

namespace zr_souris {
// The rectangle a hit test measures the point in: the input zone for the
// current row in input, else the row without its breaks (its display
// rectangle when that is not known).
void zrs_GetRectElementSouris(CChampZoneRepeteeObj& cl, int64_t nLigne, tagRECT* prc) {
    *prc = tagRECT{0, 0, 0, 0};
    // The three sources are tried in turn, and a later one is asked when the rectangle is still
    // empty. The zeros set above make a getter that writes nothing count as empty.
    if (cl.vbEnSaisie() && nLigne == cl.nGetLigneFocus()) cl._GetRectZonDeSaisie(prc);
    if (zrs_bVide(*prc)) cl.GetRectAffichageSansRupture(nLigne, prc);
    if (zrs_bVide(*prc)) cl.GetRectAffichage(static_cast<long>(nLigne), prc, 0);
}
}  // namespace zr_souris

// The new control is held before the old one is released, and the member is already changed by
// then: a release may destroy the old control, and code run from there must find the new value.
// Setting the same control again leaves its count alone; null just lets go. Both casts go through
// CObjetAPCodeOBJ, so the same base takes and gives back the hold.
void CChampZoneRepeteeObj::CChampTenuZR::Set(CChamp* pcl) {
    if (pcl == p) return;
    if (pcl) static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(pcl))->AddRef();
    CChamp* pclAvant = p;
    p = pcl;
    if (pclAvant) static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(pclAvant))->nRelease();
}

// ---------------------------------------------------------------------------
// Elements and controls under a point

long CChampZoneRepeteeObj::nElemFromPos(int x, int y) {
    // Points outside the client area are refused before the table's own search; x equal to the
    // width is already outside.
    if (x < 0 || y < 0 || x >= nGetLargeurZoneClient() || y >= nGetHauteurZoneClient()) return -1;
    return CChampTable::nElemFromPos(x, y);
}

long CChampZoneRepeteeObj::_nElemFromPosVirtual(int x, int y, int nEtendre) {
    if (x < 0 || y < 0) return -1;
    const long nElem = nElemFromPos(x, y);
    const int nLargeur = nGetLargeurElementAPI();
    // A real element is returned as it is. The test on the width also protects the division by
    // nLargeur further down.
    if (nElem >= 0 || !nEtendre || nLargeur <= 0) return nElem;
    const long nColonnes = std::max(1, nGetNbColonneListe());
    if (x >= nColonnes * nLargeur) {
        // Right of every column: the last element of the line under y.
        const long nDebut = nElemFromPos(0, y);
        // With 3 columns and nDebut at 6, this gives 6 - 0 + 3 - 1 = 8. The index may lie past the
        // last element when the line is not full, so a caller must check that it exists.
        if (nDebut >= 0) return nDebut - nDebut % nColonnes + nColonnes - 1;
    }
    // Below the elements, the index is a virtual one past the end. With 7 elements in 3 columns of
    // width 100 and x at 250, it is 3 * (7 / 3 + 1) + 2 = 11. The column is capped at the last one
    // for a point further right.
    const long nLignes = static_cast<long>(llListeOccurrence());
    return nColonnes * (nLignes / nColonnes + 1) + std::min<long>(x / nLargeur, nColonnes - 1);
}

// Takes a point relative to the cell's corner and relies on the template already wearing the row's
// properties, which pclGetChampZRFromPos sees to. With no control found it returns null and leaves
// *pptChamp at (-1, -1).
CChamp* CChampZoneRepeteeObj::_spclGetChampFromPos(tagPOINT pt, unsigned nOptions, int* pnGenre, tagPOINT* pptChamp) {
    if (pnGenre) *pnGenre = 0;
    if (pptChamp) *pptChamp = tagPOINT{-1, -1};
    CTTableauPtr<CChamp> tab;
    vGetListeTousLesChampsFils(tab);
    CChamp* pclTrouve = nullptr;
    // The whole list is walked, since a later control may replace the kept one. When two controls
    // overlap and neither the nesting nor the order within one container decides, the first in the
    // list stays.
    for (int i = 0, n = tab.nGetNbElement(); i < n; ++i) {
        CChamp* pcl = tab[i];
        if (!pcl || !pcl->bIsVisible() || !pcl->_bEstDansUnPlanVisible()) continue;
        if ((nOptions & zrs_FILTRE_HORS_RUPTURE) && pcl->bDansRupture(CChamp::RUP_TOUS, nullptr)) continue;
        tagRECT rc{};
        pcl->GetRectNcOrigClientParent(&rc);
        vConvertRectClientParentChampToCell(pcl, &rc);
        if (!zrs_bContient(rc, pt)) continue;
        // A control inside the kept one, or above it in the same container,
        // is the one the user points at.
        if (!pclTrouve || pclTrouve->bPossedeChampProfondeur(pcl) ||
            (pcl->nGetZOrder() > pclTrouve->nGetZOrder() && pcl->pclGetConteneur() == pclTrouve->pclGetConteneur()))
            pclTrouve = pcl;
    }
    if (!pclTrouve) return nullptr;
    tagRECT rcClient{};
    pclTrouve->GetRectClientOrigClientParent(&rcClient);
    vConvertRectClientParentChampToCell(pclTrouve, &rcClient);
    // The hit was tested on the outer rectangle but the point is given from the client area, so a
    // point on the control's border can have negative coordinates.
    if (pptChamp) *pptChamp = tagPOINT{pt.x - rcClient.left, pt.y - rcClient.top};
    return pclTrouve;
}

// Borrows the template for the test: dresses it as the row under the mouse, looks for the control
// there, then dresses it again as the current row. The control returned is the shared template
// one, so the caller must keep the row number with it.
CChamp* CChampZoneRepeteeObj::pclGetChampZRFromPos(int x, int y, int* pnGenre, tagPOINT* pptChamp, unsigned nOptions) {
    if (pnGenre) *pnGenre = 0;
    if (pptChamp) *pptChamp = tagPOINT{-1, -1};
    const long nLigne = nElemFromPos(x, y);
    // While row values are already being applied to the template, the test gives up with null
    // rather than start a second application inside the first.
    if (!_bLigneExiste(nLigne) || vbInAttributVersPropChampZR()) return nullptr;
    // The template dressed as the element shows it: its state, visibility,
    // position and plane, and the cell's size.
    _MarqueDessinZR(1);
    _AttributVersPropChampSelon(nLigne, zrs_PROPRIETES_HIT_TEST, 5, zrs_FILTRE_HORS_RUPTURE, nullptr);
    _TailleCelluleVersAncrangeChamps(nLigne, 0, 0);
    // The mark set to 1 before the properties are applied must be set back to 0 on every path, so
    // no return may be placed between the two.
    _MarqueDessinZR(0);
    tagRECT rc{};
    zrs_GetRectElementSouris(*this, nLigne, &rc);
    // The mouse is moved into the cell's own coordinates: with the cell at (200, 40), a mouse at
    // (230, 55) is tested at (30, 15).
    CChamp* pcl = _spclGetChampFromPos(tagPOINT{x - rc.left, y - rc.top}, nOptions, pnGenre, pptChamp);
    // The template goes back to the current row.
    const long nCourante = nGetLigneFocus();
    // With no current row there is nothing to go back to, and the template keeps the tested row's
    // properties.
    if (_bLigneExiste(nCourante)) {
        _MarqueDessinZR(1);
        _AttributVersPropChampSelon(nCourante, zrs_PROPRIETES_HIT_TEST, 5, zrs_FILTRE_HORS_RUPTURE, nullptr);
        _TailleCelluleVersAncrangeChamps(nCourante, 0, 0);
        _MarqueDessinZR(0);
    }
    return pcl;
}

// ---------------------------------------------------------------------------
// Hover

void CChampZoneRepeteeObj::__EmulationSurvolDesChampsDeLaLigne(int x, int y) {
    zrs_CTientZR clGarde(this);
    long nLigne = nElemFromPos(x, y);
    if (!_bLigneExiste(nLigne)) nLigne = -1;
    CChamp* pclChamp = nLigne >= 0 ? pclGetChampZRFromPos(x, y) : nullptr;
    // The pair of row and control identifies the hover. The same template control under the mouse
    // in another row is therefore a leave followed by an enter, while a move inside one control
    // does nothing here.
    if (nLigne != m_nLigneSurvolZR || pclChamp != m_clChampSurvol.p) {
        const int64_t nAncienne = m_nLigneSurvolZR;
        if (CChamp* pclAncien = m_clChampSurvol.p) {
            // Held: its leave code may take it out of the template.
            CTientChamp clGardeChamp(pclAncien);
            // Until this is set back to -1, the control's code reads the row being left. It must
            // come before the call, as the mouse is already over another row.
            vSetForceValeurPosition(nAncienne);
            pclAncien->vOnMouseLeave();
            // The forced position is not reset on this path: it belongs to the looper, which is
            // gone.
            if (clGarde.bMort()) return;
            vSetForceValeurPosition(-1);
        }
        // Tested again, because the leave code may have deleted the row.
        if (_bLigneExiste(nAncienne)) InvalidateElement(static_cast<long>(nAncienne), zrs_REPEINT_SURVOL);
        // Recorded before the enter code runs, so a selection asked for from that code finds the
        // new row through m_nLigneSurvolZR.
        m_nLigneSurvolZR = nLigne;
        if (pclChamp) {
            if (_bLigneExiste(nLigne)) InvalidateElement(nLigne, zrs_REPEINT_SURVOL);
            m_clChampSurvol.Set(pclChamp);
            CTientChamp clGardeChamp(pclChamp);
            vSetForceValeurPosition(nLigne);
            pclChamp->vOnMouseOver();
            if (clGarde.bMort()) return;
            vSetForceValeurPosition(-1);
        } else {
            m_clChampSurvol.Set(nullptr);
        }
    }
    // Separate from the control hover and done on each call, even when row and control have not
    // changed. During a lasso the hovered element is put outside.
    if (vbEffetSurvolElem()) {
        if (m_bLassoActifZR)
            _SetElementSurvolEnDehors();
        else
            CChampTable::_vSetElementSurvolFromXY(x, y);
    }
}

// Plays the same leave sequence as a move off the control, then clears the control and the row so
// that the next move starts with a fresh enter. The table's own leave comes last, once the looper
// is known to have survived.
void CChampZoneRepeteeObj::vOnMouseLeave() {
    zrs_CTientZR clGarde(this);
    if (CChamp* pclAncien = m_clChampSurvol.p) {
        CTientChamp clGardeChamp(pclAncien);
        vSetForceValeurPosition(m_nLigneSurvolZR);
        pclAncien->vOnMouseLeave();
        if (clGarde.bMort()) return;
        vSetForceValeurPosition(-1);
    }
    m_clChampSurvol.Set(nullptr);
    if (_bLigneExiste(m_nLigneSurvolZR)) InvalidateElement(static_cast<long>(m_nLigneSurvolZR), zrs_REPEINT_SURVOL);
    m_nLigneSurvolZR = -1;
    CChampTable::vOnMouseLeave();
}

// ---------------------------------------------------------------------------
// Mouse moves

void CChampZoneRepeteeObj::vOnDeplacementSouris(int bBoutonEnfonce, const CInfoEveSouris& clInfo,
                                                ESystemeCoordonneesListe eSysteme) {
    zrs_CTientZR clGarde(this);
    const int x = clInfo.m_nX, y = clInfo.m_nY;
    // No control hover is emulated while the button is down, so a drag does not trigger the enter
    // and leave code of the controls it crosses.
    if (!bBoutonEnfonce && !b1FIParLigne()) {
        __EmulationSurvolDesChampsDeLaLigne(x, y);
        if (clGarde.bMort()) return;
    }
    int64_t nLigneZone = -1;
    const int eEtat = nGetEtatAction();
    // A width drag under way comes before the tests of the edge zones, so it goes on when the
    // mouse strays from the edge it started on.
    if (eEtat == ETAT_REDIM_ELEM_ZR) {
        _onMouseMove_ResizLargeurElemZR(x, y);
        return;
    }
    if (bFAARedimLargeurElemZR() && _bZoneResizLargeurElemZR(x, y, &nLigneZone)) {
        m_nLigneRedimLargeur = nLigneZone;
        ChangeEtatAction(ETAT_SURVOL_BORD_ELEM_ZR);
        return;
    }
    if (eEtat == ETAT_REDIM_LIGNE_SOURIS) {
        _vonMouseMove_ResizeLine(x, y);
        return;
    }
    if (eEtat == ETAT_DRAG_TABLE_ZR) return;
    if (vbFAARedimHauteur() && _bZoneResizeLigne(x, y, &nLigneZone)) {
        ChangeEtatAction(ETAT_SURVOL_BORD_LIGNE);
        return;
    }
    if (eEtat == ETAT_SURVOL_BORD_LIGNE || eEtat == ETAT_SURVOL_BORD_ELEM_ZR) m_nLigneRedimLargeur = -1;
    ChangeEtatAction(ETAT_SOURIS_AUCUN);
    // The lasso needs both several columns and multiple selection; other loopers leave the move to
    // the list.
    if (!(bMultiColonneZR() && bMultiSelection())) {
        CChampListe::vOnDeplacementSouris(bBoutonEnfonce, clInfo, eSysteme);
        return;
    }
    if (bBoutonEnfonce || !m_bLassoActifZR) {
        _SetElementSurvolEnDehors();
    } else {
        CChampTable::_vSetElementSurvolFromXY(x, y);
    }
    if (!bBoutonEnfonce) SetSelectionEnCoursFaux(1);
    if (!bSelectionUserAutorisee() || !m_bLassoActifZR) return;
    // The lasso's end follows the mouse; the selection grows to it.
    tagRECT rc = rcGetRectLasso();
    // Left and top keep the point of the press, so right and bottom may be smaller than they are
    // when the drag goes up or to the left.
    rc.right = x;
    rc.bottom = y;
    SetRectLasso(rc);
    long nPremier = -1, nDernier = -1;
    _CalculeFirstLastElemFromRect(&nPremier, &nDernier);
    const long nSous = nElemFromPos(x, y);
    m_nLigneSurvolZR = _bLigneExiste(nSous) ? nSous : -1;
    // The selection is run by _vbUserModification through a method that takes a single long. The
    // two bounds and the shape therefore travel in members, which must be set before the call.
    m_nPremierLassoZR = nPremier;
    m_nDernierLassoZR = nDernier;
    m_bLassoLineaireZR = zrs_bShift(clInfo);
    _vbUserModification(static_cast<PFNActionSelection>(&CChampZoneRepeteeObj::_LassoSelectionneZR), 0, 0);
}

// Ignores its parameter and works from the bounds and shape that the mouse move has just stored.
// Shift, read at that move, picks the linear range instead of the square one, so the shape can
// change in the middle of a drag.
void CChampZoneRepeteeObj::_LassoSelectionneZR(long) {
    if (m_bLassoLineaireZR)
        LVSelectRangeTo(m_nPremierLassoZR, m_nDernierLassoZR);
    else
        LVSelectRangeToCarre(m_nPremierLassoZR, m_nDernierLassoZR);
}

// ---------------------------------------------------------------------------
// Resize zones and drags

bool CChampZoneRepeteeObj::bFAARedimLargeurElemZR() {
    if (!bMultiColonneZR() || _bModeGalerie()) return false;
    // Rotated by 90 degrees, the looper swaps the two permissions. The table's version is named
    // explicitly: the looper's own vbFAARedimHauteur swaps them too, and would hand back the width
    // permission here.
    const bool bUser = vbModeRotation90() ? CChampTable::vbFAARedimHauteur() : bGetUserRedimLargeurElement();
    return bUser && bFaaEstActive(zrs_FAA_REDIM_ZR);
}

bool CChampZoneRepeteeObj::vbFAARedimHauteur() {
    if (_bModeGalerie()) return false;
    // The mirror of the choice made for the width. Several columns are not required here, as a
    // single-column looper also has row heights.
    const bool bUser = vbModeRotation90() ? bGetUserRedimLargeurElement() : CChampTable::vbFAARedimHauteur();
    return bUser && bFaaEstActive(zrs_FAA_REDIM_ZR);
}

// Looks for a visible row whose far edge lies near the mouse and gives its number, or -1 when it
// returns false. The first match in display order wins, so the outer half of the zone, which
// overlaps the next element, belongs to the element before the edge.
bool CChampZoneRepeteeObj::_bZoneResizLargeurElemZR(int x, int y, int64_t* pnLigne) {
    *pnLigne = -1;
    const long nDebut = nGetPosPremierVisible();
    if (nDebut < 0) return false;
    const bool bRotation = vbModeRotation90();
    const long nFin = nGetNumLigneDernierVisible(0);
    // A negative nFin sets no upper limit, and the walk then runs to the last element.
    for (long n = nDebut; n >= 0 && n < nGetNbElement() && (nFin < 0 || n <= nFin);
         n = _vnGetNumLigneVisibleSuivante(n, 48)) {
        tagRECT rc{};
        GetRectAffichage(n, &rc, 0);
        if (zrs_bVide(rc)) continue;
        // The test is written once for both orientations: nAxe runs across the edge and nTravers
        // along it. Rotated, the edge is the bottom and the mouse is measured by y.
        const int nBord = bRotation ? rc.bottom : rc.right;
        const int nAxe = bRotation ? y : x;
        const int nTravers = bRotation ? x : y;
        const int nDe = bRotation ? rc.left : rc.top, nA = bRotation ? rc.right : rc.bottom;
        if (nTravers < nDe || nTravers >= nA) continue;
        // Both ends are included: for an edge at 200, the zone runs from 200 - DEMI_ZONE_REDIM_ZR
        // to 200 + DEMI_ZONE_REDIM_ZR.
        if (nAxe >= nBord - DEMI_ZONE_REDIM_ZR && nAxe <= nBord + DEMI_ZONE_REDIM_ZR) {
            *pnLigne = n;
            return true;
        }
        // When no further row is visible, the search may hand back the same one; without this test
        // the loop would not end.
        if (_vnGetNumLigneVisibleSuivante(n, 48) == n) break;
    }
    return false;
}

void CChampZoneRepeteeObj::_onMouseMove_ResizLargeurElemZR(int x, int y) {
    // A looper emptied during the drag ends it quietly.
    if (!_bLigneExiste(m_nLigneRedimLargeur)) {
        ChangeEtatAction(ETAT_SOURIS_AUCUN);
        m_nLigneRedimLargeur = -1;
        return;
    }
    // Measured from the point of the press and not from the previous move, so rounding and
    // clamping do not add up during the drag.
    const int nDelta = vbModeRotation90() ? y - m_ptDebutRedimLargeur.y : x - m_ptDebutRedimLargeur.x;
    // An element 120 wide, pressed at x 300 and dragged to 340, becomes 160. Dragged back to 100
    // it would be -80, so it is held at the minimum width.
    const int nLargeur = std::max(LARGEUR_MIN_ELEM_ZR, m_nLargeurDebutRedim + nDelta);
    // Moves that leave the width as it is, along the edge or below the minimum, stop here and
    // cause no new layout.
    if (nLargeur == _nGetLargeurCelluleRZ(m_nLigneRedimLargeur, 0)) return;
    SetLargeurCelluleRZ(m_nLigneRedimLargeur, nLargeur);
}

// Puts back the width noted at the press. True means a drag was really ended, which tells the key
// handler to swallow Escape; otherwise the key goes on its way. If the row has gone, just the
// state is cleared.
bool CChampZoneRepeteeObj::_bAnnuleRedimLargeurElemZR() {
    if (nGetEtatAction() != ETAT_REDIM_ELEM_ZR) return false;
    if (_bLigneExiste(m_nLigneRedimLargeur)) SetLargeurCelluleRZ(m_nLigneRedimLargeur, m_nLargeurDebutRedim);
    m_nLigneRedimLargeur = -1;
    ChangeEtatAction(ETAT_SOURIS_AUCUN);
    return true;
}

bool CChampZoneRepeteeObj::GereKeyDownAvantAncetre(const CInfoEveClavier& clInfo) {
    // Escape ends a width drag and the key stops here (the window's Escape
    // would close it).
    if (clInfo.m_nCharCode == zrs_TOUCHE_ECHAP && _bAnnuleRedimLargeurElemZR()) return true;
    return CChampTable::GereKeyDownAvantAncetre(clInfo);
}

// ---------------------------------------------------------------------------
// Left button down

bool CChampZoneRepeteeObj::_bPreGestionClicSurZR(const CInfoEveSouris& clInfo, ESystemeCoordonneesListe) {
    const int x = clInfo.m_nX, y = clInfo.m_nY;
    int64_t nLigne = -1;
    // The state comes from the last mouse move, and the rows may have changed since, so the zone
    // is tested again at the press; this also supplies the row to resize. True tells the caller
    // that the click is used up.
    if (nGetEtatAction() == ETAT_SURVOL_BORD_LIGNE && _bZoneResizeLigne(x, y, &nLigne) && _bLigneExiste(nLigne)) {
        _EntreEtatRedimLigne(nLigne, tagPOINT{x, y});
        return true;
    }
    if (nGetEtatAction() == ETAT_SURVOL_BORD_ELEM_ZR && _bZoneResizLargeurElemZR(x, y, &nLigne) && _bLigneExiste(nLigne)) {
        ChangeEtatAction(ETAT_REDIM_ELEM_ZR);
        m_nLigneRedimLargeur = nLigne;
        m_ptDebutRedimLargeur = tagPOINT{x, y};
        // Serves twice: as the base to which the drag adds its offset, and as the width restored
        // on Escape.
        m_nLargeurDebutRedim = _nGetLargeurCelluleRZ(nLigne, 0);
        return true;
    }
    if (bEstDDCombo()) {
        onClicGauche(clInfo);
        return true;
    }
    // What remains is a click on a control of a break, offered with row -1 when the point is on no
    // element. The answer decides whether ordinary row handling follows.
    long nElem = nElemFromPos(x, y);
    if (!_bLigneExiste(nElem)) nElem = -1;
    return _bGestionClicChampRupture(nElem, x, y, static_cast<unsigned>(clInfo.m_nModifieur));
}

void CChampZoneRepeteeObj::onDebutClicGaucheZR(const CInfoEveSouris& clInfo, ESystemeCoordonneesListe eSysteme) {
    zrs_CTientZR clGarde(this);
    const int x = clInfo.m_nX, y = clInfo.m_nY;
    // Kept for the double click, whose version without parameters has no position of its own.
    m_ptDernierClicZR = tagPOINT{x, y};
    if (_bPreGestionClicSurZR(clInfo, eSysteme) || clGarde.bMort()) return;
    if (!vbSelectionAutorisee()) return;
    long nLigne = nElemFromPos(x, y);
    if (!_bLigneExiste(nLigne)) nLigne = -1;
    // Outside the elements, a press may start a lasso. In input it does so just at the left edge
    // (x below 1), and a multi-column looper with breaks has none.
    if (nLigne < 0) {
        if ((x < 1 || !vbEnSaisie()) && !m_bLassoActifZR && !bMultiColonneZRAvecRuputure()) {
            // Starts as an empty rectangle at the press; the mouse moves then pull its right and
            // bottom.
            SetRectLasso(tagRECT{x, y, x, y});
            m_bLassoActifZR = 1;
            m_nLigneSurvolZR = -1;
            DrawLasso(0);
        }
        // The automatic empty row takes the index after the last: with rows 0 to 4, the click is
        // treated as being on row 5. No control is looked up for it below.
        if (vbEnSaisie() && vbSaisieAuto()) nLigne = nGetNbElement();
    }
    CChamp* pclChamp = nLigne >= 0 && nLigne < nGetNbElement() ? pclGetChampZRFromPos(x, y) : nullptr;
    if (CFenPrincipale* pclFen = pclGetFenPrincipale()) {
        // The cause and target of the focus are recorded before the click is handled, because that
        // is where focus changes and event code run.
        CObjetAPCodeOBJ::s_Environnement().SetFenCauseFocus(pclFen, zrs_SOURCE_CLIC_LIGNE_ZR);
        if (!b1FIParLigne()) CObjetAPCodeOBJ::s_Environnement().SetFenCibleFocus(pclFen, pclChamp);
    }
    if (!_bGestionClicSurZR(nLigne, pclChamp, clInfo) || clGarde.bMort()) return;
    if (!vbEnSaisie()) return;
    // The current row only partly shown at the bottom comes into view,
    // unless the click went to a button or an image that takes it.
    if (_sbBoutonActif(pclChamp) || _sbImageAvecClic(pclChamp)) return;
    const long nCourante = nGetLigneFocus();
    if (_bLigneExiste(nCourante) && nCourante == nGetNumLigneDernierVisible(0) && !_bLigneVisibleEnEntier(nCourante))
        vMontreElement(nCourante, 0);
}

// ---------------------------------------------------------------------------
// Left and right button up

void CChampZoneRepeteeObj::onFinClicGaucheZR(const CInfoEveSouris&) {
    // Cleared for every release, whichever action was under way, and before the state is examined.
    m_bLassoActifZR = 0;
    switch (nGetEtatAction()) {
        case ETAT_REDIM_LIGNE_SOURIS: {
            zrs_CTientZR clGarde(this);
            _FinEtatRedimLigne();
            _vbScrollSiLignesVidesEnBasParam(0);
            return;
        }
        // The width was already applied during the moves, so the release has nothing left to set.
        case ETAT_REDIM_ELEM_ZR:
            m_nLigneRedimLargeur = -1;
            ChangeEtatAction(ETAT_SOURIS_AUCUN);
            return;
        case ETAT_DRAG_TABLE_ZR:
            ChangeEtatAction(ETAT_SOURIS_AUCUN);
            return;
        default:
            return;
    }
}

// The flag is raised when the control under the mouse accepts a context menu inside the looper.
// The row then goes through the same click handling as for the left button, and its result does
// not change the flag.
void CChampZoneRepeteeObj::onFinClicDroitZR(const CInfoEveSouris& clInfo, int* pbTraite) {
    if (pbTraite) *pbTraite = 0;
    zrs_CTientZR clGarde(this);
    const long nLigne = nElemFromPos(clInfo.m_nX, clInfo.m_nY);
    if (!_bLigneExiste(nLigne)) return;
    CChamp* pclChamp = pclGetChampZRFromPos(clInfo.m_nX, clInfo.m_nY);
    if (!pclChamp || !pclChamp->vbMenuCtxDansZR()) return;
    _bGestionClicSurZR(nLigne, pclChamp, clInfo);
    if (pbTraite) *pbTraite = 1;
}

// ---------------------------------------------------------------------------
// Clicks on a row and its controls

bool CChampZoneRepeteeObj::_sbImageAvecClic(CChamp* pcl) {
    // An image without click code, or a disabled one, does not count: the click then concerns the
    // row alone.
    return pcl && pcl->dwGetId() == zrs_ID_IMAGE && pcl->bIsEnabled() &&
           pcl->bPCodeEstUtilise(static_cast<eID_FEN_TRAITEMENT>(zrs_EVE_CLIC));
}

bool CChampZoneRepeteeObj::_sbBoutonActif(CChamp* pcl) { return pcl && pcl->dwGetId() == zrs_ID_BOUTON && pcl->bIsEnabled(); }

// The template may be wearing another row's state, so this row's state is applied before the
// control is asked. A control greyed in one row and active in the next thus gets the right answer
// for each.
bool CChampZoneRepeteeObj::_bClicSurChampSaisissable(int64_t nLigne, CChamp* pclChamp) {
    if (!pclChamp || !_bLigneExiste(nLigne)) return false;
    static constexpr int nEtat = 22;
    _AttributVersPropChampSelon(nLigne, &nEtat, 1, 0, nullptr);
    return pclChamp->vbPrendFocusAuClicDansZR();
}

// False can come out just for an input or a button; other types, and a click on no control, give
// true. For those two types it depends on whether selection code runs on control clicks and on
// whether the control has focus, is hidden or takes the click.
bool CChampZoneRepeteeObj::bOkExecuterCodeSelAndroidIos(CChamp* pclChamp) {
    if (!pclChamp) return true;
    const bool bSaisie = pclChamp->dwGetId() == zrs_ID_SAISIE;
    const bool bBouton = pclChamp->dwGetId() == zrs_ID_BOUTON;
    if (bGetCodeSelectionSurClicChamp()) {
        if (pclChamp->bIHaveFocus() || !pclChamp->bIsVisible()) return !bSaisie && !bBouton;
        return true;
    }
    if (pclChamp->vbPrendClicDansZR()) return !bBouton && !bSaisie;
    return true;
}

// Makes a clicked row current. A negative or already current row needs nothing and counts as
// success. False means that the row does not exist, that the change was refused or that the looper
// has gone, and the caller must then end the click.
bool CChampZoneRepeteeObj::bSelectionLigneSurClicChamp(int64_t nLigne, bool bAvaitFocus, CChamp*) {
    if (nLigne < 0 || nLigne == nGetLigneFocus()) return true;
    if (!_bLigneExiste(nLigne)) return false;
    zrs_CTientZR clGarde(this);
    // Gives 2 when the looper had focus and 3 when it did not. The caller passes the earlier focus
    // state, since the looper may have taken focus in the meantime.
    const unsigned nOptions = 2u | (bAvaitFocus ? 0u : 1u);
    if (!_vbUserModification(static_cast<PFNActionSelection>(&CChampTable::ListeSelectAndSetFocus_User),
                             static_cast<long>(nLigne), nOptions) ||
        clGarde.bMort())
        return false;
    // Still not current after an accepted change, and flagged as ending input: such a row is
    // selected without input, which has to be left first.
    if (_bLigneExiste(nLigne) && nLigne != nGetLigneFocus() &&
        (_dwGetLigneFlags(static_cast<long>(nLigne)) & zrs_LIGNE_SORT_DE_SAISIE)) {
        if (vbEnSaisie()) SortieDeSaisie(false);
        if (clGarde.bMort()) return false;
        ListeSelectNL(static_cast<long>(nLigne));
    }
    return !clGarde.bMort();
}

bool CChampZoneRepeteeObj::vbSelectionLigneSurClicChamp(int64_t nLigne, CChamp* pclChamp) {
    return bSelectionLigneSurClicChamp(nLigne, bIHaveFocus(), pclChamp);
}

// While a hover handler runs, the forced position names the row it runs for and comes first.
// Otherwise the hovered row is used; when that is -1, the selection succeeds without changing
// anything.
bool CChampZoneRepeteeObj::vbSelectionLigneSurClicChamp(CChamp* pclChamp) {
    const int64_t nForcee = nGetForceValeurPosition();
    return vbSelectionLigneSurClicChamp(nForcee >= 0 ? nForcee : m_nLigneSurvolZR, pclChamp);
}

void CChampZoneRepeteeObj::_GestionSaisieZROnClicEntreeSaisie(CChamp* pclChamp, int, int x, int y) {
    if (!pclChamp) return;
    if (pclChamp->dwGetId() == zrs_ID_IMAGE && !_sbImageAvecClic(pclChamp)) return;
    QWidget* pCible = pclChamp->pGetFenetre();
    QWidget* pZR = pGetFenetre();
    if (!pCible || !pZR) return;
    // The point goes from the looper to the screen and then into the control's widget. The widget
    // must already be placed over the row, or its local point would be wrong.
    const QPoint ptEcran = pZR->mapToGlobal(QPoint(x, y));
    // Built here, not by the user: the event is not spontaneous.
    QMouseEvent e(QEvent::MouseButtonPress, pCible->mapFromGlobal(ptEcran), ptEcran, Qt::LeftButton, Qt::LeftButton,
                  Qt::NoModifier);
    // Delivered at once: the control's handler and its event code have finished when this returns,
    // so the looper may be gone and callers must test it.
    QCoreApplication::sendEvent(pCible, &e);
}

// Takes a click through focus, leaving or staying in input, selection and the control's own press,
// depending on the mode read below. Zero means that the click stops: a step was refused, the row
// vanished or the looper died. One lets the caller carry on with its own steps. Rows are tested
// again after the steps that run event code.
int CChampZoneRepeteeObj::_bGestionClicSurZR(long nLigne, CChamp* pclChamp, int nGenre, const CInfoEveSouris& clInfo) {
    // A row that no longer exists (event code deleted it) ends the click
    // quietly: only the automatic empty row lies past the rows.
    if (nLigne < -1 || (nLigne >= nGetNbElement() && !(nLigne == nGetNbElement() && vbEnSaisie() && vbSaisieAuto())))
        return 0;
    zrs_CTientZR clGarde(this);
    const int x = clInfo.m_nX, y = clInfo.m_nY;
    const bool bLigneReelle = _bLigneExiste(nLigne);
    // The selection, focus and input states are read before anything else, because the steps below
    // change them and the choices depend on how things stood when the button went down.
    const bool bEtaitSelectionnee = bLigneReelle && bIsSelected(nLigne);
    const bool bClicSaisissable = bLigneReelle && _bClicSurChampSaisissable(nLigne, pclChamp);
    const bool bAvaitFocus = bIHaveFocus();
    const bool bEnSaisieAvant = vbEnSaisie();
    const bool bSelDonneSaisie = bAvaitFocus && !bEnSaisieAvant && bLigneReelle && zrs_bFocusChampAutorise(this, nLigne);
    const int eMode = eActionUser();
    // The click replayed to the control; false when the looper went.
    auto Rejoue = [&](CChamp* pcl) {
        // No control is not a failure: there is nothing to replay, and the click goes on as long
        // as the looper is alive.
        if (!pcl) return !clGarde.bMort();
        CTientChamp clGardeChamp(pcl);
        _GestionSaisieZROnClicEntreeSaisie(pcl, nGenre, x, y);
        return !clGarde.bMort();
    };

    // Mode 4: a second click on a control of a selected row gives it the
    // focus directly.
    const bool bFocusDirect = eMode == 4 && bEtaitSelectionnee && bClicSaisissable && nGetNbElement() > 1 &&
                              bEnSaisieAvant;

    if (bPrendFocus() && !bAvaitFocus && pclGetFenPrincipale()) {
        const long nCourante = nGetLigneFocus();
        // The current row refuses input but the clicked one does not: the current row is dropped
        // first, so the looper does not take focus on a row that refuses input.
        if (_bLigneExiste(nCourante) && (_dwGetLigneFlags(nCourante) & zrs_MASQUE_LIGNE_SANS_SAISIE) &&
            !(bLigneReelle && (_dwGetLigneFlags(nLigne) & zrs_MASQUE_LIGNE_SANS_SAISIE)))
            DonneFocusElement(-1, 0);
        if (clGarde.bMort()) return 0;
        if (!bSetFocus(zrs_CAUSE_CLIC, nullptr) || clGarde.bMort()) return 0;
        // Focus code may have deleted rows. The automatic row, one past the end, is still
        // accepted.
        if (nLigne >= nGetNbElement() && !(nLigne == nGetNbElement() && vbSaisieAuto())) return 0;
    }

    if (bFocusDirect) {
        // The row must become current before its control takes focus. That change runs code too,
        // hence the new test on the row.
        if (nLigne != nGetLigneFocus()) {
            DonneFocusElement(nLigne, 0);
            if (clGarde.bMort() || !_bLigneExiste(nLigne)) return 0;
        }
        if (!pclChamp->bSetFocus(zrs_CAUSE_CLIC, nullptr) || clGarde.bMort()) return 0;
        return Rejoue(pclChamp) ? 1 : 0;
    }

    if (vbEnSaisie()) {
        // In mode 5 input carries on from row to row: the clicked row becomes current, then the
        // control gets focus and the press. In the other modes, a click while in input first
        // leaves it.
        if (eMode == 5) {
            if (!bSelectionLigneSurClicChamp(nLigne, bAvaitFocus, pclChamp) || clGarde.bMort()) return 0;
            // The index equal to the count passes: it is the automatic row, which does not exist
            // yet as a row.
            if (!_bLigneExiste(nLigne) && nLigne != nGetNbElement()) return 0;
            if (pclChamp && _bClicSurChampSaisissable(nLigne, pclChamp)) {
                if (!pclChamp->bSetFocus(zrs_CAUSE_CLIC, nullptr) || clGarde.bMort()) return 0;
                return Rejoue(pclChamp) ? 1 : 0;
            }
            // A button or an image with click code receives its press without being given focus
            // here.
            if (_sbBoutonActif(pclChamp) || _sbImageAvecClic(pclChamp)) return Rejoue(pclChamp) ? 1 : 0;
            return 1;
        }
        if (y < 0) return 0;
        // Leaving input can be refused, and the click then ends with the selection untouched. The
        // selection must come after the exit, not before it.
        if (!bAccepteSortieDeSaisie() || clGarde.bMort()) return 0;
        SortieDeSaisie(true);
        if (clGarde.bMort()) return 0;
        if (bSelectionUserAutorisee() && (!_vbGestionSelectionSurClic(clInfo, 0) || clGarde.bMort())) return 0;
    } else if (bSelectionUserAutorisee()) {
        if (!_vbGestionSelectionSurClic(clInfo, 0) || clGarde.bMort()) return 0;
    }
    // Event code may have emptied the looper meanwhile.
    if (nLigne >= 0 && !_bLigneExiste(nLigne)) return 0;

    if (eMode == 5 && !vbEnSaisie()) {
        if (bLigneReelle && zrs_bFocusChampAutorise(this, nLigne)) {
            // A refused entry into input still returns 1 while the looper lives: the row has been
            // selected, so the click counts as handled.
            if (!zrs_bEntreeSaisieUser(this, pclChamp, zrs_CAUSE_CLIC) || clGarde.bMort()) return clGarde.bMort() ? 0 : 1;
        }
        const bool bDirect = pclChamp && ((pclChamp->bIsEnabled() &&
                                           (_sbBoutonActif(pclChamp) || pclChamp->dwGetId() == zrs_ID_CLIC_85 ||
                                            _sbImageAvecClic(pclChamp) || pclChamp->dwGetId() == zrs_ID_SAISIE)) ||
                                          pclChamp->dwGetId() == zrs_ID_TOUJOURS_CLIC);
        // The mode is read again and the row tested again, since the entry into input above may
        // have run code that changed either.
        if (bDirect && eActionUser() == 5 && _bLigneExiste(nLigne)) {
            // The real widget is sized for this row and moved over it before the press is
            // replayed, as the replay works out the click point from the widget's position.
            _TailleCelluleVersAncrangeChamps(nLigne, 1, 0);
            _DeplaceChampZRSurElement(nLigne);
            if (!Rejoue(pclChamp)) return 0;
            // If the press did not start input, the widget is moved away so that it does not stay
            // on top of the painted row.
            if (!vbEnSaisie()) _DeplaceChampZRAuLoin();
        }
        return 1;
    }

    if (eMode == 3 || eMode == 4) {
        const bool bClic = bClicSaisissable || (pclChamp && _sbImageAvecClic(pclChamp));
        // Mode 3 waits for a click on a row that was already selected, while mode 4 goes on at the
        // first one. Without a control to take the click, the looper must have had focus outside
        // input, and the row must accept input.
        const bool bFocusPossible =
            bClic || (bSelDonneSaisie && (!vbSelectionEnModeAndroidIos() || pclChamp != nullptr));
        // Mode 4 gives a control its click on the first one.
        if ((bEtaitSelectionnee || eMode == 4) && bFocusPossible && bLigneReelle) {
            // In mode 4 an unselected row is made current first. A Ctrl click in a
            // multiple-selection looper is left as the selection step above settled it.
            if (eMode == 4 && !bIsSelected(nLigne) && vbSelectionAutorisee() && (!bMultiSelection() || !zrs_bCtrl(clInfo))) {
                if (!_vbUserModification(static_cast<PFNActionSelection>(&CChampTable::ListeSelectAndSetFocus_User), nLigne,
                                         bAvaitFocus ? 2u : 3u) ||
                    clGarde.bMort() || !_bLigneExiste(nLigne))
                    return 0;
            }
            // Asked after the selection, whose code may have changed what the row allows.
            const bool bAutorise = zrs_bFocusChampAutorise(this, nLigne);
            bool bOk = true;
            if (bClic && bAutorise)
                bOk = zrs_bEntreeSaisieUser(this, pclChamp, zrs_CAUSE_CLIC);
            else if (bSelDonneSaisie && bEtaitSelectionnee)
                bOk = zrs_bEntreeSaisieUser(this, nullptr, zrs_CAUSE_CLIC);
            if (clGarde.bMort()) return 0;
            // A refused entry returns 0 here, unlike mode 5, and the caller does nothing more with
            // the click.
            if (!bOk) return 0;
            if (vbEnSaisie() && pclChamp) {
                // A control that took focus on entry gives it back to the looper before the press
                // is replayed to it.
                if (pclChamp->bIHaveFocus()) bSetFocus(zrs_CAUSE_CLIC, nullptr);
                if (clGarde.bMort()) return 0;
                return Rejoue(pclChamp) ? 1 : 0;
            }
        }
    }
    return clGarde.bMort() ? 0 : 1;
}

// ---------------------------------------------------------------------------
// Double click

void CChampZoneRepeteeObj::vGestionCodeDoublelClik(int x, int y) {
    if (clGetNomDoubleClic().bEstVide()) return;
    const long nLigne = nElemFromPos(x, y);
    // The automatic empty row holds no data yet, so a double click there runs no code.
    if (!_bLigneExiste(nLigne) || vbLigneSaisieAuto(nLigne)) return;
    zrs_CTientZR clGarde(this);
    _ExecCodeBoutonDoubleClic();
}

void CChampZoneRepeteeObj::vGestionCodeDoublelClik() { vGestionCodeDoublelClik(m_ptDernierClicZR.x, m_ptDernierClicZR.y); }

// ---------------------------------------------------------------------------
// Range selection

void CChampZoneRepeteeObj::_vSelectRange(long nPremier, long nDernier, unsigned nOptions) {
    const long nColonnes = std::max(1, nGetNbColonneListe());
    // A block is selected when the last element's column is not left of the first's. With 4
    // columns, 1 to 6 spans columns 1 to 2 and is a block; 3 to 4 goes from column 3 to column 0
    // and is left to the table's range.
    if (bMultiColonneZR() && _bLigneExiste(nPremier) && _bLigneExiste(nDernier) &&
        nDernier % nColonnes >= nPremier % nColonnes) {
        _SelectMultiColRange(nPremier, nDernier, static_cast<int>(nPremier % nColonnes),
                             static_cast<int>(nDernier % nColonnes), nOptions);
        return;
    }
    CChampTable::_vSelectRange(nPremier, nDernier, nOptions);
}

// Adds to the selection without clearing it, so a caller wanting a fresh one must deselect first.
// The two columns may come in either order.
void CChampZoneRepeteeObj::_SelectMultiColRange(long nPremier, long nDernier, int nCol1, int nCol2, unsigned nOptions) {
    if (!_bLigneExiste(nPremier) || !_bLigneExiste(nDernier)) return;
    const long nColonnes = std::max(1, nGetNbColonneListe());
    const int nColMin = std::min(nCol1, nCol2), nColMax = std::max(nCol1, nCol2);
    // Bits 6 and 7 of the options move down to bits 1 and 2, with 16 added: 0 gives 16, 0x40 gives
    // 18, 0x80 gives 20.
    const unsigned nVisibilite = 16u | (2u * ((nOptions >> 6) & 3u));
    const bool bAvant = nDernier >= nPremier;
    // With 4 columns and the range 1 to 6, elements 1 and 2 are selected, 3 and 4 lie outside the
    // columns, 5 is selected, and 6 is added after the loop.
    for (long n = nPremier; _bLigneExiste(n) && n != nDernier;) {
        const long nCol = n % nColonnes;
        if (nCol >= nColMin && nCol <= nColMax) {
            ListeSelectPlusNL(n);
            InvalidateElement(n, 0);
        }
        // Going forward, the visibility options decide the next row; going backward, the walk
        // takes the rows one by one.
        const long nSuivant = bAvant ? _vnGetNumLigneVisibleSuivante(n, nVisibilite) : n - 1;
        // Ends the walk when it stops advancing or steps over the last element, which happens when
        // that element is itself not visible.
        if (nSuivant == n || (bAvant ? nSuivant > nDernier : nSuivant < nDernier)) break;
        n = nSuivant;
    }
    // Done outside the loop so that the last element is selected even if the walk skipped it, and
    // so that a range of one element works.
    ListeSelectPlusNL(nDernier);
    InvalidateElement(nDernier, 0);
}

void CChampZoneRepeteeObj::ListeSelectionneTout(unsigned nOptions) {
    if (!bMultiSelection() || nGetNbElement() <= 0) {
        CChampTable::ListeSelectionneTout(nOptions);
        return;
    }
    ListeDeselectionneTout();
    ListeSelectNL(0);
    // The table's version is named on purpose. The looper's own would make a block of it: with 6
    // elements in 4 columns, 0 to 5 spans columns 0 to 1 and would leave out 2 and 3.
    CChampTable::_vSelectRange(0, nGetNbElement() - 1, nOptions);
}
