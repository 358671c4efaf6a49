// What an edit control standing in a table column asks of its table while
// a cell is edited: the moves between cells and rows, the validation of the
// edit, and the table's settings that decide which keys move. The table
// control implements it; the edit's controller drives it with the
// navigation keys (Tab, Enter, Escape, arrows, Home, End, Page Up/Down).
#pragma once

class CChamp;
class CAny;

class ITableSaisie {
public:
    // A cell of the table is being edited now.
    virtual bool vbEnSaisie() = 0;
    // The table's compatibility mode (CIChampTable::SetModeCompat55).
    virtual bool bModeCompat55() = 0;
    // The table's current user-action state (0 none, 5 an edit in a cell).
    virtual int eActionUser() = 0;
    // The table needs a horizontal scroll bar at its width.
    virtual bool _vbAscenceurHReallyNeeded() = 0;
    // One horizontal step, left (0) or right (1).
    virtual void _SimuleOperationHScroll(int bDroite) = 0;
    // Whether the row is the table's last, and the row being edited.
    virtual bool bDerniereLigne(long nLigne) = 0;
    virtual long nGetElementCourant() = 0;

    // Moves of the cell edit; true when the edit moved.
    virtual bool SaisieVaGauche() = 0;
    virtual bool SaisieVaDroite(int nOption) = 0;
    virtual bool SaisieVaLignePrec() = 0;
    virtual bool SaisieVaLigneSuiv() = 0;
    virtual bool SaisieVaPremier() = 0;
    virtual bool SaisieVaDernier() = 0;
    virtual bool SaisieVaPageUp(int nOption) = 0;
    virtual bool SaisieVaPageDown(int nOption) = 0;
    // Validates the cell edit and goes to the next cell (Enter); true when
    // the key was taken.
    virtual bool __ValideSaisieEtVaDroite(int bControl, int nColonne) = 0;
    // Validates the cell edit and leaves it (Escape); true when taken.
    virtual bool __ValideSaisieEtSort(CChamp* pclSaisie, int nOption) = 0;
    // Cancels the cell edit in progress.
    virtual void _vOnAnnuleSaisie() = 0;
    // The column index of the edit control in the table, -1 when none.
    virtual int nGetNumColFromChamp(CChamp* pclSaisie) = 0;

    // ---- What the edit's typing tells or asks its table ----
    // The user changed the edit's text.
    virtual void onModifSaisieByUser(CChamp*) {}
    // The table's magnifier edit (the search edit of a column), or null.
    virtual CChamp* pclGetSaisieLoupe() { return nullptr; }
    // The first row matching the typed text, the value replaced by that
    // row's cell as shown (-1: none found).
    virtual long long nRechercheValeurPourTableSaisieLoupe(CAny& clValeur) {
        (void)clValeur;
        return -1;
    }

protected:
    ~ITableSaisie() = default;
};
