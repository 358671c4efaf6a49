// Cell editing of the table: when input may start, edit mode, entering and
// leaving cells and rows with their event codes, values going back into the
// row, the row display code and the placing of the column controls.
//
// Every step that runs event code holds the table and its window for the
// run and checks them afterwards: a window closed by the code ends the step
// with a refusal and nothing of the table is touched after that.
#include <mutex>

#include "base/abi/IVM.h"
#include "base/errors/XError.h"
#include "base/values/Any.h"
#include "gui/application/TelemetrieObj.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/champ/TientChamp.h"
#include "gui/objet/EnvironnementObjet.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/table/AllOperationColonne.h"
#include "gui/table/ChampTable.h"
#include "gui/tablelogic/ColonneDeTable.h"
#include "gui/valeurs/ValeursOBJ.h"

#include <QtWidgets/QWidget>

namespace {

// Holds the table and its main window while event code runs, and tells
// whether the code took them away.
class CGardeTable {
public:
    // The window's state is sampled here because a window already closing when the guard is made
    // must not be taken for one closed by the event code. The added reference keeps the window
    // object readable until the guard is destroyed.
    explicit CGardeTable(CChampTable* pclTable) : m_clTient(pclTable), m_pclFen(pclTable->pclGetFenPrincipale()) {
        if (m_pclFen) {
            m_pclFen->AddRef();
            m_bFenVivante = m_pclFen->bVivant();
        }
    }
    ~CGardeTable() {
        if (m_pclFen) m_pclFen->nRelease();
    }
    CGardeTable(const CGardeTable&) = delete;
    CGardeTable& operator=(const CGardeTable&) = delete;
    // The window counts as lost only if it was alive at construction and is not now. With a window
    // already dead at that point, m_bFenVivante stays false and the answer rests on the table
    // alone.
    bool bMorte() const { return m_clTient.bMort() || (m_pclFen && m_bFenVivante && !m_pclFen->bVivant()); }

private:
    CTientChamp m_clTient;
    CFenPrincipale* m_pclFen;
    bool m_bFenVivante = false;
};

// Sets a flag for a scope and puts the old value back, unless the table
// died meanwhile (then nothing of it is touched).
class CDrapeau {
public:
    // m_nAvant takes the old value before the body overwrites it, so nested uses unwind properly:
    // a flag already at 1 is set to 1 again and is still 1 when the inner scope ends.
    CDrapeau(int32_t& n, int32_t nValeur, const CGardeTable& clGarde) : m_n(n), m_nAvant(n), m_clGarde(clGarde) {
        m_n = nValeur;
    }
    ~CDrapeau() {
        if (!m_clGarde.bMorte()) m_n = m_nAvant;
    }
    CDrapeau(const CDrapeau&) = delete;
    CDrapeau& operator=(const CDrapeau&) = delete;

private:
    int32_t& m_n;
    int32_t m_nAvant;
    // Held by reference and read in the destructor, so the guard must be declared before the flag
    // in the same or an outer scope and thus be destroyed after it.
    const CGardeTable& m_clGarde;
};

constexpr int REGLE_ENTREE = 0, REGLE_SORTIE_COLONNE = 1, REGLE_SANS_REPONSE = 2;
// A dead window has its own code because callers react differently: after a refusal they put their
// members back, after CODE_FEN_MORTE they must leave without touching any.
constexpr int CODE_ACCEPTE = 1, CODE_REFUSE = 0, CODE_FEN_MORTE = -1;
// Left equals right and top equals bottom, so this is an empty rectangle parked outside the view.
// Controls that have no cell to cover are sent there.
constexpr tagRECT RECT_AU_LOIN{CChampTable::POSITION_HORS_VUE, CChampTable::POSITION_HORS_VUE,
                               CChampTable::POSITION_HORS_VUE, CChampTable::POSITION_HORS_VUE};

}  // namespace

// ---------------------------------------------------------------------------
// When input may start

bool CChampTable::_bSaisieAutoriseeSimple() {
    if (eGetState() != 0) return false;
    const int e = eActionUser();
    return e >= 3 && e <= 5;
}

bool CChampTable::vbSaisieAutorisee(int nCause) {
    return _bSaisieAutoriseeSimple() && !_vbAucuneColEnSaisie(false, nCause);
}

// Also true for a table without columns, which makes vbSaisieAutorisee refuse input there.
// bSansInterrupteur leaves switch columns out of the count, so a table editable through its
// switches alone then answers true.
bool CChampTable::_vbAucuneColEnSaisie(bool bSansInterrupteur, int nCause) {
    for (CColonneDeTable* pcl : m_tabColonnes) {
        if (!pcl) continue;
        if (bSansInterrupteur && pcl->nGetType() == CColonneDeTable::TYPE_INTERRUPTEUR) continue;
        if (pcl->vbEstSaisissable(nCause)) return false;
    }
    return true;
}

// nCol is a creation number, not a display position. The negative row is rejected before its flags
// are read, and a cell covered by a merge from the left or from above is refused because another
// cell is drawn in its place.
bool CChampTable::bCelluleSaisissable(int64_t nLigne, int nCol, int nCause) {
    CColonneDeTable* pcl = pclGetColonneSure(nCol);
    if (!pcl || !pcl->vbEstSaisissable(nCause)) return false;
    if (nLigne < 0) return false;
    if (_dwGetLigneFlags(static_cast<long>(nLigne)) & LIGNE_SANS_SAISIE) return false;
    if (bCelluleEstGriseOuNonSel(nLigne, nCol)) return false;
    if (_bCelluleFusionneAGauche(nLigne, nCol) || _bCelluleFusionneHaut(nLigne, nCol)) return false;
    return true;
}

// The search runs in display order but takes and returns creation numbers. If the columns are
// shown as 2, 0, 1 and nCol is 2, at position 0, the loop starts at position 1 and tries column 0,
// then column 1. A negative nCol starts at the first position, and -1 means nothing was found.
int CChampTable::nGetNextColSaisissable(int64_t nLigne, int nCol) {
    const int nNb = static_cast<int>(m_tabOrdreAffichage.size());
    const int nDepuis = nCol < 0 ? 0 : nGetNumAffColFromNumCreation(nCol) + 1;
    for (int nPos = nDepuis < 0 ? 0 : nDepuis; nPos < nNb; ++nPos) {
        const int n = nGetNumColCreationFromNumAff(nPos);
        if (bCelluleSaisissable(nLigne, n, 3)) return n;
    }
    return -1;
}

// Mirror of the forward search. An nCol at or beyond the number of columns starts from the last
// displayed position, so a caller can ask for the last editable column without knowing it.
int CChampTable::nGetPrevColSaisissable(int64_t nLigne, int nCol) {
    const int nNb = static_cast<int>(m_tabOrdreAffichage.size());
    const int nDepuis = nCol >= nGetNbColonneEtAttribut() ? nNb - 1 : nGetNumAffColFromNumCreation(nCol) - 1;
    for (int nPos = nDepuis >= nNb ? nNb - 1 : nDepuis; nPos >= 0; --nPos) {
        const int n = nGetNumColCreationFromNumAff(nPos);
        if (bCelluleSaisissable(nLigne, n, 3)) return n;
    }
    return -1;
}

// Reverse lookup by pointer identity, giving the creation index. Modification notices arrive with
// the control alone, and this is how they find their column.
int CChampTable::_nGetColDeChamp(const CChamp* pclChamp) const {
    if (!pclChamp) return -1;
    for (size_t i = 0; i < m_tabColonnes.size(); ++i) {
        CColonneDeTable* pcl = m_tabColonnes[i];
        if (pcl && pcl->pclGetChamp() == pclChamp) return static_cast<int>(i);
    }
    return -1;
}

namespace {
// The column a resume-input request names: the column object or its
// control (-1 for anything else).
int nColDeObjet(CChampTable& clTable, CObjetAPCodeOBJ* pclObjet) {
    // A null object is what an empty resume request holds, so the callers can pass the request on
    // untested and read -1 as no column asked for.
    if (!pclObjet) return -1;
    for (int i = 0; i < clTable.nGetNbColonneEtAttribut(); ++i) {
        CColonneDeTable* pcl = clTable.pclGetColonneByCreateOrder(i);
        if (!pcl) continue;
        if (static_cast<CObjetAPCodeOBJ*>(pcl) == pclObjet) return i;
        if (pcl->pclGetChamp() && static_cast<CObjetAPCodeOBJ*>(pcl->pclGetChamp()) == pclObjet) return i;
    }
    return -1;
}
}  // namespace

// ---------------------------------------------------------------------------
// Event code

bool CChampTable::s_bReponseAccepte(const CAny& clRetour, int nRegle) {
    if (nRegle == REGLE_SANS_REPONSE) return true;
    const uint8_t nType = clRetour.nGetTypeCode();
    // Starts at 1 so that an answer which cannot be read does not look like a refusal.
    int64_t n = 1;
    if (nRegle == REGLE_SORTIE_COLONNE) {
        // Only a 4-byte integer decides by its value; other widths keep
        // the focus whatever their value.
        if (nType < ANYTYPE_KLUI1 || nType > ANYTYPE_KLI8) return true;
        if (nType != ANYTYPE_KLUI4 && nType != ANYTYPE_KLI4) return false;
        // A non-zero result from nGetINT_64 is a failed conversion and lets the user leave.
        // Otherwise a 4-byte 0 keeps the focus in the column and any other value releases it.
        return clRetour.nGetINT_64(&n) != 0 || n != 0;
    }
    // The entry rule is more lenient about types than the column exit rule: a KLI8 answer of 0
    // accepts the entry here, whereas on column exit it would keep the focus. A boolean false or a
    // 4-byte 0 refuses.
    if (nType != ANYTYPE_KLBOOL && nType != ANYTYPE_KLUI4 && nType != ANYTYPE_KLI4) return true;
    if (clRetour.nGetINT_64(&n) != 0) return true;
    return n != 0;
}

// Common path for the row and column codes that can be refused. The outcome combines three things
// in order: whether the window survived, whether the code asked to resume input somewhere, and the
// value it returned under nRegle.
int CChampTable::_nExecuteCodeSaisie(CObjetAPCodeOBJ* pclObjet, int nEvenement, int nRegle) {
    if (!pclObjet) return CODE_ACCEPTE;
    IEnvironnementObjet& env = s_Environnement();
    // Any earlier resume request is set aside first, so that a request found after the run can be
    // attributed to this code.
    const STSauvePRS stSauve = _stRazLastParamRepriseSaisie();
    CGardeTable clGarde(this);
    CAny clRetour;
    IVM* piVM = piGetVM();
    // The machine is given the address of a local, so it has to be detached again before this
    // method returns with the window alive.
    if (piVM) piVM->SetResultatAppel(&clRetour);
    {
        CXErrorModule clErreur;
        pclObjet->ExecutePCodeAvecParamOptionnel(static_cast<eID_FEN_TRAITEMENT>(nEvenement), 0, &clErreur);
    }
    // A dead window's machine context may be gone with it: nothing more.
    if (clGarde.bMorte()) return CODE_FEN_MORTE;
    if (piVM) piVM->SetResultatAppel(nullptr);
    // A resume request overrides the returned value and counts as a refusal. It is left in place,
    // and the request saved above is not put back, because callers such as
    // bPassageEnSaisieByUserCol read it next.
    if (env.stGetRepriseSaisie().pclObjet) return CODE_REFUSE;
    _RestaureLastParamRepriseSaisie(stSauve);
    return s_bReponseAccepte(clRetour, nRegle) ? CODE_ACCEPTE : CODE_REFUSE;
}

// While the code runs, m_bCodeEntreeLigneEnCours keeps _vbAccepteEntree from running it again if
// the code makes the table take the focus. The inner block restores the flag before
// _vOnEntreeSaisie is called.
bool CChampTable::_bExecuteCodeEntreeLigne() {
    CGardeTable clGarde(this);
    int nRes;
    {
        CDrapeau clDrapeau(m_bCodeEntreeLigneEnCours, 1, clGarde);
        nRes = _nExecuteCodeSaisie(this, EVE_ENTREE_LIGNE, REGLE_ENTREE);
    }
    if (nRes != CODE_ACCEPTE) return false;
    _vOnEntreeSaisie();
    return true;
}

// The value returned by this code is ignored, yet the exit can still fail: a resume request or a
// closed window gives false. m_bNouveau is cleared only once the row has really been left.
bool CChampTable::_bExecuteCodeSortieLigne() {
    CGardeTable clGarde(this);
    int nRes;
    {
        CDrapeau clDrapeau(m_bCodeSortieLigneEnCours, 1, clGarde);
        nRes = _nExecuteCodeSaisie(this, EVE_SORTIE_LIGNE, REGLE_SANS_REPONSE);
    }
    if (nRes != CODE_ACCEPTE) return false;
    m_bNouveau = 0;
    return true;
}

bool CChampTable::_bExecutePCodeEntreeColonne(int nCol) { return _bExecutePCodeEntreeColonne(pclGetColonneSure(nCol)); }

bool CChampTable::_bExecutePCodeEntreeColonne(CColonneDeTable* pclColonne) {
    // Without a column or a main window there is no code to consult, so entry is accepted.
    if (!pclColonne || !pclGetFenPrincipale()) return true;
    return _nExecuteCodeSaisie(pclColonne, EVE_ENTREE_COLONNE, REGLE_ENTREE) == CODE_ACCEPTE;
}

bool CChampTable::_bExecutePCodeSortieColonne(CColonneDeTable* pclColonne) {
    // _vbUserModification raises m_bSansCodeSortieColonne around the row entry code when the move
    // must not trigger column exits; leaving is then accepted without a run.
    if (!pclColonne || m_bSansCodeSortieColonne) return true;
    const int nCol = nGetNumColFromPCColonne(pclColonne);
    CGardeTable clGarde(this);
    // The row the user goes to is hidden from the exit code.
    const int64_t llDestination = m_llLigneDestination;
    m_llLigneDestination = -1;
    int nRes;
    {
        // While the code runs, _bSortieDeCellule sees this column number and accepts at once, so
        // an exit code that moves the focus does not start itself again.
        CDrapeau clDrapeau(m_nColEnCodeSortie, nCol, clGarde);
        nRes = _nExecuteCodeSaisie(pclColonne, EVE_SORTIE_COLONNE, REGLE_SORTIE_COLONNE);
    }
    if (nRes == CODE_FEN_MORTE) return false;
    // The destination goes back on refusal as well as on acceptance, since the row exit that may
    // follow still needs it.
    m_llLigneDestination = llDestination;
    return nRes == CODE_ACCEPTE;
}

// Selection code cannot refuse anything: its returned value and any resume request are not looked
// at, and false means just that the table or window is gone.
bool CChampTable::_vbExecuteCodeSelection_Direct() {
    CGardeTable clGarde(this);
    {
        CDrapeau clDrapeau(m_bCodeSelectionEnCours, 1, clGarde);
        CXErrorModule clErreur;
        ExecutePCodeAvecParamOptionnel(static_cast<eID_FEN_TRAITEMENT>(EVE_SELECTION_LIGNE), 0, &clErreur);
    }
    return !clGarde.bMorte();
}

bool CChampTable::_vbExecuteCodeSelection() {
    CGardeTable clGarde(this);
    if (!_vbExecuteCodeSelection_Direct()) return false;
    // In this mode selecting a row also counts as entering it. A refusal from the row entry code
    // is ignored, because the selection has already happened; only the loss of the table is
    // reported.
    if (bModeCompat55() && eActionUser() == 3) {
        _bExecuteCodeEntreeLigne();
        if (clGarde.bMorte()) return false;
    }
    return true;
}

bool CChampTable::_vbExecutePCodeAffichage(int64_t nLigne, unsigned nOptionsAffichage) {
    // The guard is made first so that the lock is given back before it.
    CGardeTable clGarde(this);
    std::lock_guard<std::recursive_mutex> clVerrou(m_mtxAffichage);
    {
        CDrapeau clEnCode(m_bInPCodeAffichage, 1, clGarde);
        // The outer value is kept because display code can be run for one row while it is already
        // running for another; the outer run then finds its own row again.
        const int64_t llForceeAvant = m_llLigneForceeAffichage;
        m_llLigneForceeAffichage = nLigne;
        if (!bAccesDirect() && nLigne >= 0 && nLigne < nListeOccurrence()) {
            const uint32_t dw = _dwGetLigneFlags(static_cast<long>(nLigne));
            // The pending mark is removed before the run, so a mark set again by the display code
            // itself is not lost.
            if (dw & STElemListe::AFFICHAGE_A_EXECUTER)
                SetLigneFlags(static_cast<long>(nLigne), dw & ~STElemListe::AFFICHAGE_A_EXECUTER);
        }
        CXErrorModule clErreur;
        ExecutePCodeAvecParamOptionnel(static_cast<eID_FEN_TRAITEMENT>(EVE_AFFICHAGE_LIGNE), 0, &clErreur);
        if (clGarde.bMorte()) return false;
        // Restored before the break handling that follows, which therefore no longer sees the
        // forced row. A false from that handling makes the whole display step fail.
        m_llLigneForceeAffichage = llForceeAvant;
        if (!__bExecudePCodeRuptureApresPCodeAffichage(nLigne, nOptionsAffichage)) return false;
    }
    return true;
}

// True means the caller may go on working on the same row: the focus row has not changed during
// the code and the table is still being edited. _onModifChampByUser relies on this before it
// decides to delete a row.
bool CChampTable::bExecuteCodeModifOuSelColonne(CColonneDeTable* pclColonne, int nEvenement) {
    if (!pclColonne) return false;
    CGardeTable clGarde(this);
    const long nLigne = nGetLigneFocus();
    {
        CXErrorModule clErreur;
        pclColonne->ExecutePCodeAvecParamOptionnel(static_cast<eID_FEN_TRAITEMENT>(nEvenement), 0, &clErreur);
    }
    if (clGarde.bMorte()) return false;
    CFenPrincipale* pclFen = pclGetFenPrincipale();
    // Inside a repeated zone the window is not notified from here. The notification may itself run
    // code, hence the second check of the guard.
    if (pclFen && !pclGetZoneRepeteeParent()) pclFen->onModifChampFen(this, 1);
    if (clGarde.bMorte()) return false;
    return nGetLigneFocus() == nLigne && m_bEnSaisie;
}

// ---------------------------------------------------------------------------
// Starting and ending edit mode

bool CChampTable::bPassageEnSaisieByUserCol(int nCol, int nCause) {
    if (!vbSaisieAutorisee(nCause)) return false;
    // Already editing: the controls are reloaded and the call succeeds without moving to nCol and
    // without running any entry code from here.
    if (m_bEnSaisie) {
        _vMAjColonneEnSaisieInternal(true);
        return true;
    }
    CGardeTable clGarde(this);
    // Edit mode is switched on before it is granted, so the row and column entry codes already see
    // the table as being edited. Each path below must settle the flag again.
    m_bEnSaisie = 1;
    // While this is set and no column is current yet, bSaisiePerteDeFocus lets the focus go
    // instead of treating column 0 as the cell being left.
    m_bEntreeSaisieEnCours = 1;
    bool bRefusLigne = true;
    if (_bExecuteCodeEntreeLigne()) {
        bRefusLigne = false;
        if (_bEntreeDeCellule(nGetLigneFocus(), nCol, nCause, EDC_AVEC_CODE)) {
            // Edit mode is turned off again because bPassageEnSaisieCol would otherwise take its
            // already-editing branch and would not give the focus to the column.
            m_bEnSaisie = 0;
            m_bEntreeSaisieEnCours = 0;
            return bPassageEnSaisieCol(nCol < 0 ? m_nColonneEnSaisie : nCol, nCause);
        }
    }
    if (clGarde.bMorte()) return false;
    m_bEntreeSaisieEnCours = 0;
    // A pending request to resume input in one of the columns keeps edit
    // mode on that column.
    const STSauvePRS st = s_Environnement().stGetRepriseSaisie();
    int nDemande = nColDeObjet(*this, st.pclObjet);
    // A request aimed at the table itself, made while the row was refused, is read as a request
    // for the current column.
    if (nDemande < 0 && bRefusLigne && st.pclObjet && st.pclObjet == static_cast<CObjetAPCodeOBJ*>(this))
        nDemande = m_nColonneEnSaisie;
    if (nDemande >= 0) {
        if (!(bRefusLigne && nDemande == m_nColonneEnSaisie)) bPassageEnSaisieCol(nDemande, nCause);
        // False here does not mean that edit mode is off: the requested column stays in input, and
        // the result tells just that the normal entry did not go through.
        return false;
    }
    m_bEnSaisie = 0;
    return false;
}

bool CChampTable::vbPassageEnSaisieByUser(int nCause) {
    // Any cause other than 2 becomes 1. For example, cause 4 received by _vbAccepteEntree is
    // tested as 1 when the columns are asked whether they are editable.
    const int nCauseEntree = nCause == 2 ? 2 : 1;
    return bPassageEnSaisieByUserCol(nGetFirstColSaisissable(nGetLigneFocus()), nCauseEntree);
}

// Goes straight to the placing of the controls, without the row entry code and the cell entry
// steps that the user path goes through first.
bool CChampTable::vbPassageEnSaisie() { return bPassageEnSaisieCol(nGetFirstColSaisissable(nGetLigneFocus()), 1); }

bool CChampTable::bPassageEnSaisieCol(int nCol, int nCause) {
    if (!vbSaisieAutorisee(nCause)) return false;
    if (m_bEnSaisie) {
        _vMAjColonneEnSaisieInternal(true);
        return true;
    }
    CGardeTable clGarde(this);
    // Must be set before the controls are updated: with edit mode off,
    // _vMAjColonneEnSaisieInternal sends them out of view instead of placing them.
    m_bEnSaisie = 1;
    m_bPassageEnSaisieEnCours = 1;
    m_nColPassageEnSaisie = nCol;
    if (m_bPropGeneriqueSaisie) _AppliquePropGeneriquePourSaisie(nGetLigneFocus());
    InvalidateElement(nGetLigneFocus(), 0);
    // The controls are placed and filled before one of them gets the focus, so the user does not
    // land on values of another row.
    _vMAjColonneEnSaisieInternal(true);
    if (nCol >= 0) {
        SetFocusCol(nCol, false);
        if (clGarde.bMorte()) return false;
        SetSelectionEnCoursFaux(0);
    } else {
        m_bEnSaisie = 0;
    }
    m_bPassageEnSaisieEnCours = 0;
    m_nColPassageEnSaisie = -1;
    return true;
}

// Entry asked for by the program, with cause 3. The column entry code is skipped through
// EDC_SANS_CODE, but the control itself may still refuse.
bool CChampTable::bTableDonneFocusAt(int64_t nLigne, int nCol) {
    if (!bPrendFocus() || !vbSaisieAutorisee(3)) return false;
    if (nLigne < 0 || nLigne >= nListeOccurrence()) return false;
    CGardeTable clGarde(this);
    vMontreElement(static_cast<long>(nLigne), 0);
    // Tested after the scroll, so a row that refuses focus by program is still brought into view.
    if (_dwGetLigneFlags(static_cast<long>(nLigne)) & LIGNE_SANS_FOCUS_PROGRAMME) return false;
    ListeSelectNL(static_cast<long>(nLigne));
    DonneFocusElement(static_cast<long>(nLigne), 0);
    if (!_bEntreeDeCellule(nLigne, nCol, 3, EDC_SANS_CODE)) return false;
    if (clGarde.bMorte()) return false;
    // Cleared so that bPassageEnSaisieCol does its full work for the new cell even when the table
    // was already being edited.
    m_bEnSaisie = 0;
    return bPassageEnSaisieCol(nCol, 3);
}

// Runs no exit code and writes no row from here. A caller that needs them must leave the cell and
// row first, as _vbAccepteSortie does with bSaisiePerteDeFocus.
void CChampTable::SortieDeSaisie(bool bGardeFocus) {
    // Comes before the edit test, so search mode is ended even when no cell is being edited.
    if (bModeRecherche()) _DesactiveModeRecherche();
    if (!m_bEnSaisie) return;
    _RestaurePropGeneriquePourSaisie();
    // Cleared before the update, which then takes the branch that moves the controls out of view.
    // The column number is reset after that.
    m_bEnSaisie = 0;
    _vMAjColonneEnSaisieInternal(false);
    m_nColonneEnSaisie = -1;
    for (CColonneDeTable* pcl : m_tabColonnes) {
        if (!pcl || !pcl->vbEstSaisissable(3)) continue;
        if (QWidget* p = pcl->hGetSafeHwndSaisie()) p->hide();
    }
    InvalidateElement(nGetLigneFocus(), 0);
    if (eActionUser() == 5) ListeDeselectionneTout();
    // Hiding a focused control would leave the keyboard with no clear owner, so the table takes
    // the focus unless the caller is about to place it elsewhere.
    if (!bGardeFocus && bVivant()) SetFocus();
}

// ---------------------------------------------------------------------------
// Cells

namespace {
// The column control asked to accept the entry; a control that is not on
// screen (the column's drawing template only) has nothing to refuse.
bool bChampAccepteEntree(CChamp* pclChamp, int nCause) {
    if (!pclChamp || !pclChamp->pGetWidget()) return true;
    return pclChamp->_vbAccepteEntree(nCause);
}
}  // namespace

// A negative nCol falls back first to the current column, then to the first editable one of the
// row. On success the cell is merely cleared for entry: the caller gives the focus with
// SetFocusCol or bPassageEnSaisieCol.
bool CChampTable::_bEntreeDeCellule(int64_t nLigne, int nCol, int nCause, int nOption) {
    if (nCol < 0) nCol = m_nColonneEnSaisie;
    if (nCol < 0) nCol = nGetFirstColSaisissable(nLigne);
    if (nCol < 0) return false;
    if (!bCelluleSaisissable(nLigne, nCol, nCause)) return false;
    CColonneDeTable* pclColonne = pclGetColonneSure(nCol);
    CGardeTable clGarde(this);
    const int nAncienne = m_nColonneEnSaisie;
    // An edit that begins reads the row's record again.
    if (nAncienne < 0 && nLigne == nGetLigneFocus() && !_bRelitEnregAvantSaisie()) return false;
    if (clGarde.bMorte()) return false;
    // Set provisionally, so that the control and the entry code see the new column as current
    // while they decide. A refusal by the control puts the old number back.
    m_nColonneEnSaisie = nCol;
    if (!bChampAccepteEntree(pclColonne->pclGetChamp(), nOption == EDC_SANS_CODE ? 6 : 0)) {
        if (clGarde.bMorte()) return false;
        m_nColonneEnSaisie = nAncienne;
        return false;
    }
    if (clGarde.bMorte()) return false;
    bool bAccepte = true;
    if (nOption == EDC_AVEC_CODE) {
        const int nRes = pclGetFenPrincipale()
                             ? _nExecuteCodeSaisie(pclColonne, EVE_ENTREE_COLONNE, REGLE_ENTREE)
                             : CODE_ACCEPTE;
        if (nRes == CODE_FEN_MORTE) return false;
        // Accepting is not enough: if the code moved the input to another column meanwhile, this
        // entry is given up.
        bAccepte = nRes == CODE_ACCEPTE && m_nColonneEnSaisie == nCol;
    }
    // The caller focuses the column itself, unless the code asked to
    // resume input in it.
    const STSauvePRS st = s_Environnement().stGetRepriseSaisie();
    // Going from column 1 to column 4 without a request puts 1 back until SetFocusCol(4) is
    // called. With a request for column 4 made by the entry code, 4 is kept although bAccepte is
    // false, since a request counts as a refusal.
    m_nColonneEnSaisie = nColDeObjet(*this, st.pclObjet) == nCol ? nCol : nAncienne;
    return bAccepte;
}

bool CChampTable::_bSortieCelluleValideInterne(int nCol) {
    CColonneDeTable* pcl = pclGetColonneSure(nCol);
    CChamp* pclChamp = pcl ? pcl->pclGetChamp() : nullptr;
    // The type test protects the cast to CSaisie below. Columns with another kind of control, or
    // with none, have no value condition and can be left.
    if (!pclChamp || pclChamp->dwGetId() != CColonneDeTable::TYPE_SAISIE || !pclChamp->bVivant()) return true;
    // The condition is checked just for the control that has the focus; the others are taken as
    // valid.
    if (!pclChamp->bIHaveFocus()) return true;
    return static_cast<CSaisie*>(pclChamp)->bTestConditionDeSortieSurValeur();
}

bool CChampTable::_bSortieDeCellule(int64_t, int nCol, bool) {
    if (nCol < 0) return true;
    CColonneDeTable* pcl = pclGetColonneSure(nCol);
    if (!pcl) return true;
    // Leaving a column whose exit code is already running is accepted at once. Without this, a
    // focus change made by that code would start the exit over again.
    if (m_nColEnCodeSortie == nCol || (pcl->pclGetChamp() && pcl->pclGetChamp()->vbInPcodeDeSortie())) return true;
    CGardeTable clGarde(this);
    if (!_bSortieCelluleValideInterne(nCol) || clGarde.bMorte()) return false;
    // A table bound to a data file copies the cell to the file with the
    // file binding; a memory table keeps it in the row.
    // The modified cell copied into the record buffer.
    if (!_bExecutePCodeSortieColonne(pcl) || clGarde.bMorte()) return false;
    // The copy comes after the exit code, so a correction made by that code is what reaches the
    // record. It uses the row that has the focus at this moment, and a column without a
    // modification mark is not copied.
    if (pcl->pclGetChamp() && pcl->pclGetChamp()->bVivant() && pcl->vbGetProp_Modifie())
        _CopieValeurCelluleVersFichier(nGetLigneFocus(), nCol);
    return true;
}

// Stops at the first editable column that fails. That cell is entered again with its entry code,
// and gets the focus if this is accepted; the row exit is refused in either case.
bool CChampTable::_bSortieLigneValideInterne(int64_t nLigne) {
    CGardeTable clGarde(this);
    for (size_t i = 0; i < m_tabColonnes.size(); ++i) {
        CColonneDeTable* pcl = m_tabColonnes[i];
        if (!pcl || !pcl->vbEstSaisissable(3)) continue;
        const int nCol = static_cast<int>(i);
        if (_bSortieCelluleValideInterne(nCol)) continue;
        if (clGarde.bMorte()) return false;
        // The cell that fails keeps the focus.
        if (_bEntreeDeCellule(nLigne, nCol, 3, EDC_AVEC_CODE) && !clGarde.bMorte()) SetFocusCol(nCol, false);
        return false;
    }
    return true;
}

// The marks are kept by the columns, not by the rows, so the answer concerns the row being edited
// whatever row number is passed.
bool CChampTable::bLigneModifie(int64_t) {
    for (CColonneDeTable* pcl : m_tabColonnes)
        if (pcl && pcl->vbGetProp_Modifie()) return true;
    return false;
}

bool CChampTable::bLigneVide(int64_t nLigne) {
    for (int i = 0; i < nGetNbColonneEtAttribut(); ++i) {
        const CAny* p = pclGetCellValueConst(i, nLigne, true);
        if (!p) return true;
        CAny clTravail;
        int nOk = 0;
        const wchar_t* psz = pszGetCSTRFromCAnyRC(*p, &clTravail, &nOk);
        // One character in one column is enough to make the row non-empty. A null conversion
        // result counts as empty text.
        if (psz && *psz) return false;
    }
    return true;
}

// Gives numeric cells that are still empty the value held by their control before the row is
// written. Controls set to give null when empty are passed over, so those cells stay empty.
void CChampTable::__UpdateValSaisieNumNulleVersTable(int64_t nLigne) {
    for (size_t i = 0; i < m_tabColonnes.size(); ++i) {
        CColonneDeTable* pcl = m_tabColonnes[i];
        if (!pcl || !pcl->vbEstSaisissable(3) || !pcl->vbEstNumerique()) continue;
        CChamp* pclChamp = pcl->pclGetChamp();
        if (!pclChamp || pclChamp->dwGetId() != CColonneDeTable::TYPE_SAISIE) continue;
        if (static_cast<CSaisie*>(pclChamp)->bGetNullSiVide()) continue;
        const CAny* p = pclGetCellValueConst(static_cast<int>(i), nLigne, true);
        if (!p) continue;
        CAny clTravail;
        int nOk = 0;
        const wchar_t* psz = pszGetCSTRFromCAnyRC(*p, &clTravail, &nOk);
        if (psz && *psz) continue;
        _UpdateValSaisieVersTable(pclChamp, static_cast<int>(i), nLigne);
    }
}

bool CChampTable::_bSortieDeLigne(int64_t nLigne, bool bSauve) {
    // Stops recursion from the row exit code, and from the row height work at the end, which runs
    // under the same flag.
    if (m_bCodeSortieLigneEnCours) return true;
    CGardeTable clGarde(this);
    if (!_bSortieLigneValideInterne(nLigne)) return false;
    if (!_bExecuteCodeSortieLigne()) return false;
    // Evaluated after the exit code, so values changed by that code count as modifications and get
    // written.
    const bool bModifiee = nGetLigneFocus() >= 0 && bLigneModifie(nLigne);
    // The modification marks of the columns belong to the row left; a row
    // whose write failed keeps them, so that leaving it again writes it.
    auto OublieModifications = [this] {
        for (CColonneDeTable* pcl : m_tabColonnes)
            if (pcl && pcl->pclGetChamp() && pcl->pclGetChamp()->bVivant()) pcl->pclGetChamp()->SetModifie(0);
    };
    // Three cases leave the row unwritten: nothing was modified, the caller does not want to save,
    // or an automatic-input row is still blank and is virtual or held in memory. A blank virtual
    // row thus disappears without a write, and leaving it still succeeds.
    if (!bModifiee || !bSauve ||
        (_vbSaisieAuto() && bLigneVide(nLigne) &&
         (vbLigneVirtuelle(static_cast<long>(nLigne)) || eGetModeAccesDonnees() == TAD_MEMOIRE))) {
        OublieModifications();
        // A row left unwritten gives its record's lock back.
        _LibereBlocageSaisie();
        return true;
    }
    __UpdateValSaisieNumNulleVersTable(nLigne);
    // Returning here, before the marks are cleared, is what lets a later exit try the write again.
    if (!_vbEcritLigneSaisie(nLigne) || clGarde.bMorte()) return false;
    OublieModifications();
    CDrapeau clSortie(m_bCodeSortieLigneEnCours, 1, clGarde);
    _GestionHauteurLigneAuto(nLigne, 0, -1);
    return true;
}

bool CChampTable::_vbEcritLigneSaisie(int64_t nLigne) {
    // A table filled from a dynamic-object source writes the row into its
    // element; data-file tables write through their file binding.
    // Through the table's write, which gives a new row its element.
    if (eGetModeAccesDonnees() == TAD_SOURCE_OBJET) return _bEcritLigneFichierEnSortie(nLigne);
    // A row of a data file is written to its record.
    if (eGetModeAccesDonnees() == TAD_ACCES_DIRECT || eGetModeAccesDonnees() == TAD_FICHIER_MEMOIRE)
        return _bEcritLigneFichierEnSortie(nLigne);
    // In the other modes there is no record to update: the controls have already put their values
    // into the row through _UpdateValSaisieVersTable.
    return true;
}

bool CChampTable::bSaisiePerteDeFocus(int64_t nLigne, int nCol, int64_t nNouvelleLigne, int nNouvelleCol, bool bSauve) {
    // Staying in the same cell returns false, meaning no move to make; no exit code is run.
    if (nLigne == nNouvelleLigne && nCol == nNouvelleCol) return false;
    CGardeTable clGarde(this);
    if (!_bSortieDeCellule(nLigne, nCol, bSauve) || clGarde.bMorte()) return false;
    // Moving within the row ends here: the row exit code and the write are for a change of row.
    if (nNouvelleLigne == nLigne) return true;
    // Published for the duration of the row exit so that its code can tell where the user is
    // going. It is reset to -1 whether the exit succeeds or is refused.
    m_llLigneDestination = nNouvelleLigne;
    const bool bSortie = _bSortieDeLigne(nLigne, bSauve);
    if (clGarde.bMorte()) return false;
    m_llLigneDestination = -1;
    if (!bSortie) return false;
    if (bSelectionParCelluleActive() && nNouvelleLigne >= 0 && nNouvelleCol >= 0) {
        vCelluleDeselectionneTout();
        vCelluleSelectPlus(nNouvelleLigne, nNouvelleCol);
    }
    return true;
}

// Fills in the cell being left from the current state. With focus on row 4, column 2, a call with
// (-1, -1) becomes a move from (4, 2) to (-1, 2), which leaves the row.
bool CChampTable::bSaisiePerteDeFocus(int64_t nNouvelleLigne, int nNouvelleCol, bool bSauve) {
    int nCol = m_nColonneEnSaisie;
    // With no current column, the focus may go if edit mode is still being set up; otherwise
    // column 0 stands for the cell being left.
    if (nCol < 0) {
        if (m_bEntreeSaisieEnCours) return true;
        nCol = 0;
    }
    if (nNouvelleCol == -1) nNouvelleCol = m_nColonneEnSaisie;
    return bSaisiePerteDeFocus(nGetLigneFocus(), nCol, nNouvelleLigne, nNouvelleCol, bSauve);
}

// ---------------------------------------------------------------------------
// Focus entering and leaving the table

bool CChampTable::_vbAccepteEntree(int nCause) {
    if (m_bToujoursAccepte) return true;
    CGardeTable clGarde(this);
    if (!CChampListe::_vbAccepteEntree(nCause) || clGarde.bMorte()) return false;
    if (_nGetNbColonneVisible() == 0 && dwGetId() != 102) return false;
    // These causes neither run the row entry code here nor start edit mode; the table just takes
    // the focus.
    const bool bCauseSpeciale = nCause == 9 || nCause == 2 || nCause == 3;
    const long nLigne = nGetLigneFocus();
    const int eAction = eActionUser();
    // The two flags keep the row entry code from running when the focus change comes from a row
    // code already in progress.
    if ((bModeCompat55() || eAction == 5) && !bCauseSpeciale && nLigne >= 0 && !bEstVide() &&
        (bIsEnabled() || bIsReadOnly()) && !m_bCodeEntreeLigneEnCours && !m_bCodeSortieLigneEnCours) {
        if (!_bExecuteCodeEntreeLigne()) return false;
    }
    if (eActionUser() != 5) return true;
    if (!m_bEnSaisie) {
        if (bCauseSpeciale) return true;
        if (bEstVide() || !bIsEnabled() || bIsReadOnly()) return true;
        // Cause 4 on a table without a focus row picks row 0, so that there is a row to edit.
        if (nCause == 4 && nGetLigneFocus() < 0) {
            ListeSelectNL(0);
            DonneFocusElement(0, 0);
        }
        if (nGetLigneFocus() < 0 || nGetFirstColSaisissable(nGetLigneFocus()) < 0) return true;
        return vbPassageEnSaisieByUser(nCause);
    }
    _vMAjColonneEnSaisieInternal(true);
    // Cause 1 goes to the first editable column and cause 3 leaves the focus where it is. The
    // others return to the current column, with the horizontal position kept for cause 2 alone.
    if (nCause == 1) SetFocusCol(nGetFirstColSaisissable(nGetLigneFocus()), false);
    else if (nCause != 3) SetFocusCol(m_nColonneEnSaisie, nCause == 2);
    return !clGarde.bMorte();
}

bool CChampTable::_vbAccepteSortie() {
    CGardeTable clGarde(this);
    if (m_bEnSaisie) {
        if (m_bToujoursAccepte) return true;
        // Row -1 stands for outside the table, so both the cell and the row are left and a
        // modified row is written. A refusal keeps the focus in the table.
        if (!bSaisiePerteDeFocus(-1, -1, true) || clGarde.bMorte()) return false;
        // Elsewhere edit mode stays on after the focus has gone, and _vbAccepteEntree resumes it.
        // In a repeated zone it is ended here.
        if (pclGetZoneRepeteeParent()) SortieDeSaisie(true);
    } else if (bModeCompat55() && nGetLigneFocus() >= 0 && !bEstVide() && (bIsEnabled() || bIsReadOnly())) {
        m_llLigneDestination = -1;
        if (!_bExecuteCodeSortieLigne()) return false;
    }
    return CChampListe::_vbAccepteSortie() && !clGarde.bMorte();
}

// Order: leave the cell and row, run the action, run the selection code, enter the new row, then
// its cell. In nFlags, 1 skips leaving and silences column exit code during row entry, 2 skips the
// cell entry, 4 skips the row exit code outside editing, 8 skips the selection code, and 0x20
// reapplies the generic properties.
bool CChampTable::_vbUserModification(PFNActionSelection pfnAction, long nLigne, unsigned nFlags) {
    CGardeTable clGarde(this);
    const long nLigneAvant = nGetLigneFocus();
    if (m_bEnSaisie && !(nFlags & 1)) {
        m_llLigneDestination = nLigne;
        bool bQuitte = _bSortieDeCellule(nLigneAvant, m_nColonneEnSaisie, true);
        if (clGarde.bMorte()) return false;
        // The row is left only after its cell has agreed, so a value the control rejects stops the
        // move before the row exit code runs.
        if (bQuitte) bQuitte = _bSortieDeLigne(nLigneAvant, true);
        if (clGarde.bMorte()) return false;
        m_llLigneDestination = -1;
        if (!bQuitte) return false;
        // The row was left: a row past the last cannot take the focus.
        if (pfnAction == &CChampListe::ListeSelectAndSetFocus_User && nLigne >= llListeOccurrence()) return false;
    }
    if (!m_bEnSaisie && bModeCompat55() && eActionUser() == 3 && !(nFlags & 4) && nLigneAvant >= 0) {
        if (!_bExecuteCodeSortieLigne()) return false;
    }
    {
        // Marks that the change of row comes from the user for as long as the action runs; the
        // flag drops before the selection code starts.
        CDrapeau clModif(m_bInUserModification, 1, clGarde);
        (this->*pfnAction)(nLigne);
    }
    if (clGarde.bMorte()) return false;
    {
        CTelemetrieObj clTelemetrie;
        _TlmOnbUserModification(clTelemetrie, nLigne, nFlags);
        clTelemetrie.Fin();
    }
    if (!bEstDDCombo()) {
        if ((nFlags & 0x20) && m_bPropGeneriqueSaisie) {
            _AppliquePropGeneriquePourSaisie(nGetLigneFocus());
            _vMAjColonneEnSaisieInternal(true);
        }
        if (!(nFlags & 8) && nGetValeurPosition() >= 0) {
            if (!_vbExecuteCodeSelection_Direct() || clGarde.bMorte()) return false;
        }
    }
    if (!m_bEnSaisie) {
        if (bModeCompat55() && eActionUser() == 3) {
            _bExecuteCodeEntreeLigne();
            if (clGarde.bMorte()) return false;
        }
        return true;
    }
    IEnvironnementObjet& env = s_Environnement();
    // An older request is set aside so that the one read after the row entry code can be told to
    // come from it. It is put back if the code made none.
    const STSauvePRS stSauve = _stRazLastParamRepriseSaisie();
    const int nColAvant = m_nColonneEnSaisie;
    bool bEntree;
    {
        // Without bit 1 the flag is set to its present value, so a suppression decided by an outer
        // call remains in force.
        CDrapeau clSansSortie(m_bSansCodeSortieColonne, (nFlags & 1) ? 1 : m_bSansCodeSortieColonne, clGarde);
        bEntree = _bExecuteCodeEntreeLigne();
    }
    if (clGarde.bMorte()) return false;
    const STSauvePRS stCode = env.stGetRepriseSaisie();
    if (!stCode.pclObjet) _RestaureLastParamRepriseSaisie(stSauve);
    if (!bEntree) {
        if (eActionUser() == 5) {
            const int nDemande = nColDeObjet(*this, stCode.pclObjet);
            // After a refused row entry, the cell is entered again only if the code asked for the
            // very column that was current before. The move is reported as refused in any case.
            if (nColAvant >= 0 && m_nColonneEnSaisie == nColAvant && nDemande == nColAvant)
                _bEntreeDeCellule(nGetLigneFocus(), nColAvant, 3, EDC_AVEC_CODE);
            return false;
        }
        SortieDeSaisie(true);
    }
    // The controls follow the new row.
    if (m_bEnSaisie) _vMAjColonneEnSaisieInternal(true);
    if (nFlags & 2) return true;
    // The cell is cleared for entry and its code run, but the focus is not given here; a true
    // result leaves that to the caller.
    return _bEntreeDeCellule(nGetLigneFocus(), m_nColonneEnSaisie, 3, EDC_AVEC_CODE);
}

// ---------------------------------------------------------------------------
// The column controls

bool CChampTable::vbDessinLigneEnCoursDeSaisie() {
    // Compares the row being drawn with the row being edited; a negative drawing row means no
    // match, even when there is no focus row either.
    return m_bEnSaisie && nGetLigneDessinFils() >= 0 && nGetLigneDessinFils() == nGetLigneFocus();
}

// Moves the controls without reloading their values, unless all editable ones were out of view.
void CChampTable::MAjColonneEnSaisie() { _vMAjColonneEnSaisieInternal(false); }

void CChampTable::GetRectSaisiePourCol(int64_t nLigne, int nCol, tagRECT* prc) {
    *prc = RECT_AU_LOIN;
    CColonneDeTable* pcl = pclGetColonneSure(nCol);
    if (!pcl) return;
    if (_bCelluleFusionneAGauche(nLigne, nCol) || _bCelluleFusionneHaut(nLigne, nCol)) return;
    GetRectAffichageCell(nLigne, nGetNumAffColFromNumCreation(nCol), prc);
    const int nType = pcl->nGetType();
    const bool bSansMarge = nType == CColonneDeTable::TYPE_INTERRUPTEUR || nType == CColonneDeTable::TYPE_RATING ||
                            nType == CColonneDeTable::TYPE_CONTENEUR;
    if (bSansMarge) ReduitDesMargeColonne(nCol, prc);
    // Scrolled columns slide under the fixed ones, so the control must be cut. With the fixed zone
    // ending at 100, a cell from 60 to 180 gives a control from 100 to 180, and a cell ending at
    // 100 or less sends it out of view.
    if (!vbColonneFixeeAGauche(nCol)) {
        const int nFin = nGetFinZoneFixe();
        if (prc->right <= nFin) {
            *prc = RECT_AU_LOIN;
            return;
        }
        if (prc->left < nFin) prc->left = nFin;
    }
    // A frameless control gives up one pixel on the right, and one at the bottom if rows have a
    // separator, so that the grid lines stay visible. Types whose margins were already removed
    // keep their right edge.
    if (!pcl->vbChampSaisieAvecCadre()) {
        if (!bSansMarge) prc->right -= 1;
        if (_nSeparateurLigne() > 0) prc->bottom -= 1;
    }
}

void CChampTable::_DeplaceChampSaisieAuLoin() {
    if (bEstDDCombo()) return;
    bool bAuLoin = true;
    for (CColonneDeTable* pcl : m_tabColonnes)
        if (pcl && pcl->hGetSafeHwndSaisie() && !pcl->bChampEstHorsEcran()) bAuLoin = false;
    // Nothing is moved when the controls are already out of view, which is the usual case for a
    // table that is only being displayed.
    if (bAuLoin) return;
    for (CColonneDeTable* pcl : m_tabColonnes) {
        if (!pcl || !pcl->hGetSafeHwndSaisie() || pcl->bChampEstHorsEcran()) continue;
        tagRECT rc = RECT_AU_LOIN;
        pcl->SetRectSaisie(&rc);
    }
}

void CChampTable::_MAjStyleColonneEnSaisie(CColonneDeTable* pclColonne, int nCol, const CAny*) {
    CChamp* pclChamp = pclColonne ? pclColonne->pclGetChamp() : nullptr;
    if (!pclChamp) return;
    // A greyed cell greys its control; it comes back once the cell no
    // longer is.
    const bool bGrise = bCelluleEstGrise(nGetLigneFocus(), nCol);
    const FEN_ETAT eEtat = pclChamp->eGetState();
    // Activation happens just when leaving the greyed state, so a control in another state, such
    // as one set by the program, is not made active by this update.
    if (bGrise && eEtat != CFenCommun::FEN_GRISE_4) pclChamp->SetState(CFenCommun::FEN_GRISE_4);
    else if (!bGrise && eEtat == CFenCommun::FEN_GRISE_4) pclChamp->SetState(CFenCommun::FEN_ACTIF);
}

void CChampTable::_vMAjColonneEnSaisieInternal(bool bRecharge) {
    if (!bVivant()) return;
    CGardeTable clGarde(this);
    CDrapeau clMaj(m_bMAJColonneEnCours, 1, clGarde);
    const long nLigne = nGetLigneFocus();
    // A focus row scrolled above or below the visible part counts as not visible: its controls are
    // moved away while edit mode itself stays on.
    const bool bLigneVisible =
        nLigne >= 0 && nLigne >= nGetPosPremierVisible() && !_bLigneEstApresLeDernierVisible(nLigne);
    if (!m_bEnSaisie || !bLigneVisible) {
        _DeplaceChampSaisieAuLoin();
        return;
    }
    if (!bRecharge) {
        bool bToutAuLoin = true;
        for (CColonneDeTable* pcl : m_tabColonnes)
            if (pcl && pcl->vbEstSaisissable(3) && !pcl->bChampEstHorsEcran()) bToutAuLoin = false;
        // If all the editable controls were out of view, their contents may date from another row,
        // so a simple move becomes a full reload.
        bRecharge = bToutAuLoin;
    } else if (m_bPropGeneriqueSaisie && m_llLignePropGenerique != nLigne) {
        _AppliquePropGeneriquePourSaisie(nLigne);
    }
    for (size_t i = 0; i < m_tabColonnes.size(); ++i) {
        CColonneDeTable* pcl = m_tabColonnes[i];
        if (!pcl || !pcl->pclGetChamp()) continue;
        const int nCol = static_cast<int>(i);
        const bool bMontre = pcl->bIsVisible() && pcl->vbEstSaisissable(3);
        QWidget* pWidget = pcl->hGetSafeHwndSaisie();
        // Touched only when the state differs, so that repeated updates while scrolling do not
        // show or hide a widget again for nothing.
        if (pWidget && pWidget->isVisible() != bMontre) pWidget->setVisible(bMontre);
        if (!bMontre) continue;
        tagRECT rc;
        GetRectSaisiePourCol(nLigne, nCol, &rc);
        const CAny* pclValeur = bRecharge ? pclGetCellValueConst(nCol, nLigne, true) : nullptr;
        pcl->vMAJSaisie(&rc, pclValeur, nullptr);
        // Updating a control can end in code that closes the window; the loop must not read
        // m_tabColonnes after that.
        if (clGarde.bMorte()) return;
        _MAjStyleColonneEnSaisie(pcl, nCol, pclValeur);
    }
}

void CChampTable::SetFocusCol(int nCol, bool bGardeScroll) {
    CColonneDeTable* pcl = pclGetColonneSure(nCol);
    if (!pcl) return;
    CGardeTable clGarde(this);
    // A control still out of view is placed first, since it is about to receive the focus.
    if (pcl->bChampEstHorsEcran()) _vMAjColonneEnSaisieInternal(false);
    if (!bGardeScroll) _MontreColEnEntierPourSaisie(nCol);
    if (pcl->pclGetChamp() && pcl->pclGetChamp()->bVivant()) pcl->vSetFocusColonne();
    if (clGarde.bMorte()) return;
    // Recorded last, once the focus change has gone through with the table still there. This
    // completes an entry for which _bEntreeDeCellule had put the former column back.
    m_nColonneEnSaisie = nCol;
}

void CChampTable::_MontreColEnEntierPourSaisie(int nCol) {
    if (bColEstVisibleEnEntier(nCol)) return;
    const int nPos = nGetNumAffColFromNumCreation(nCol);
    if (nPos < 0) return;
    int nDecalage = 0;
    if (!vbColonneFixeeAGauche(nCol)) {
        // The scroll that puts the column just after the fixed zone. With 250 pixels of columns
        // before it, a fixed zone ending at 70 and an arrow button of 20, the offset is 250 - (70
        // - 20) = 200. A fixed column needs no scroll and uses 0.
        nDecalage = _nSommeLargeurAff(0, nPos) - (nGetFinZoneFixe() - _nLargeurBoutonFleche());
        if (nDecalage < 0) nDecalage = 0;
    }
    SetDecalageHTable(nDecalage);
    _InvalidateBandeauTitre();
    // Scrolling has moved the cells, so the controls must follow; their values need not be read
    // again.
    _vMAjColonneEnSaisieInternal(false);
}

void CChampTable::MAJValeurColonneEnSaisie(int nCol) {
    const long nLigne = nGetLigneFocus();
    if (!m_bEnSaisie || nLigne < 0) return;
    for (int i = 0; i < nGetNbColonneEtAttribut(); ++i) {
        // A negative nCol refreshes the controls of all the columns.
        if (nCol >= 0 && i != nCol) continue;
        CColonneDeTable* pcl = pclGetColonneSure(i);
        if (!pcl || !pcl->pclGetChamp()) continue;
        pcl->_SetValSaisie(pclGetCellValueConst(i, nLigne, true), 0);
    }
}

void CChampTable::_AppliquePropGeneriquePourSaisie(int64_t nLigne) {
    m_llLignePropGenerique = nLigne;
    for (CColonneDeTable* pcl : m_tabColonnes)
        if (pcl) pcl->SetPropGeneriquePourSaisie(nLigne);
}

void CChampTable::_RestaurePropGeneriquePourSaisie() {
    // A negative row means that nothing is applied, so calling this twice is harmless and the
    // columns are not restored a second time.
    if (m_llLignePropGenerique < 0) return;
    for (CColonneDeTable* pcl : m_tabColonnes)
        if (pcl) pcl->RestaurePropGeneriquePourSaisie();
    m_llLignePropGenerique = -1;
}

// ---------------------------------------------------------------------------
// Values from the column controls

void CChampTable::_UpdateValSaisieVersTable(CChamp* pclChamp, int nCol, int64_t nLigne) {
    // An automatic-input row is not yet a real row and receives no value here. _onModifChampByUser
    // first adds a real one and then calls this with its number.
    if (!pclChamp || vbLigneSaisieAuto(static_cast<long>(nLigne))) return;
    CColonneDeTable* pcl = pclGetColonneSure(nCol);
    if (!pcl) return;
    CAny clValeur;
    try {
        CXErrorModule clErreur;
        if (!pclChamp->bGetPropriete(1, &clValeur, &clErreur)) return;
    } catch (const CXPropNomImplemente&) {
        return;
    }
    CAny* pclCellule = pclGetCellValueWriteOK(nCol, nLigne);
    if (!pclCellule) return;
    pcl->AffecteValeur(pclCellule, clValeur);
    // The totals are marked as out of date rather than recomputed here.
    if (_bTotauxAutoActifs() && !bAccesDirect()) m_pclTotaux->InvalideCalcul();
    // The search cache of that column no longer holds the row's value.
    _GestCacheRechercheOnModifContenuLigne(nLigne, nCol, 0x200);
    _MAJCalculAutoDansRuptureApresModifCol(nLigne, nCol);
}

void CChampTable::onModifSaisieByCode(CChamp* pclChamp) {
    const int nCol = _nGetColDeChamp(pclChamp);
    const long nLigne = nGetLigneFocus();
    if (nCol < 0 || nLigne < 0 || vbLigneSaisieAuto(nLigne)) return;
    // With no rows there is no cell to write to, unless automatic input is on.
    if (bEstVide() && !_vbSaisieAuto()) return;
    _UpdateValSaisieVersTable(pclChamp, nCol, nLigne);
    InvalidateElement(nLigne, 0);
}

void CChampTable::_onModifChampByUser(CChamp* pclChamp, int nEvenement) {
    // The modification code may itself change the control; this stops such a change from being
    // handled as a new user entry.
    if (m_bModifChampEnCours) return;
    const int nCol = _nGetColDeChamp(pclChamp);
    if (nCol < 0) return;
    CColonneDeTable* pcl = pclGetColonneSure(nCol);
    CGardeTable clGarde(this);
    CDrapeau clEnCours(m_bModifChampEnCours, 1, clGarde);
    SetModifie(1);
    long nLigne = nGetLigneFocus();
    if (nLigne >= 0 && vbLigneSaisieAuto(nLigne)) {
        // Cascading input: the automatic-input row becomes a real row.
        const int64_t nAjoutee = xnTableAjoute_55(L"", 0x1080);
        // A negative number means that no row could be added, so there is nowhere to store the
        // typed value.
        if (nAjoutee < 0) return;
        nLigne = static_cast<long>(nAjoutee);
        _UpdateValSaisieVersTable(pclChamp, nCol, nLigne);
        // False covers a closed window, a changed focus row and an ended edit; in each of these
        // the added row is left alone.
        if (!bExecuteCodeModifOuSelColonne(pcl, nEvenement)) return;
        // If the code or the user emptied the row that was just added, it is taken out again, so
        // blank rows do not pile up.
        if (bLigneVide(nLigne)) TableSupprime(nLigne);
        UpdateGeometry(0, 0);
        Invalidate(nullptr, 0);
        return;
    }
    if (nLigne < 0) return;
    _UpdateValSaisieVersTable(pclChamp, nCol, nLigne);
    bExecuteCodeModifOuSelColonne(pcl, nEvenement);
}

void CChampTable::InvalidateElementEnCoursDeSaisie(unsigned nFlags) {
    if (!m_bEnSaisie) return;
    InvalidateElement(nGetLigneFocus(), nFlags);
    // The controls cover the cells, so repainting the row alone would leave them with their old
    // look.
    for (CColonneDeTable* pcl : m_tabColonnes)
        if (pcl && pcl->pclGetChamp() && pcl->pclGetChamp()->bVivant()) pcl->pclGetChamp()->Invalidate(nullptr, 0);
}

void CChampTable::OnChangeEtatCellule(int64_t nLigne, int) {
    InvalidateElement(static_cast<long>(nLigne), 0);
    // Reload is not asked for: the update is there to grey or reactivate the control to match the
    // cell.
    if (m_bEnSaisie && nLigne == nGetLigneFocus()) _vMAjColonneEnSaisieInternal(false);
}
