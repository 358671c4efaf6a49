// The automatic totals of a table: ten operations (0 sum, 1 count,
// 2 average, 3 minimum, 4 maximum, 5 to 9 the application's calculations).
// Each operation holds its label, one value per column and attribute (the
// totals row of that kind) and the per-row steps of its kind; the set of
// ten runs the computation over the table's rows when a totals row is read
// after the rows changed.
#pragma once
#include <cstdint>

#include "base/strings/Tstring.h"
#include "gui/table/ChampTable.h"

#include <vector>

class CAny;
class CColonneDeTable;
class CInfoDessin;
class CVueChampTable;
class CKVBuffer;
class CPourCalculPersoCol;
class CXError;
struct tagRECT;

// The operation kinds (EOperationTableAutomatique).
enum EOperationTableAutomatique : int {
    OPERATION_SOMME = 0,
    OPERATION_COMPTAGE = 1,
    OPERATION_MOYENNE = 2,
    OPERATION_MINIMUM = 3,
    OPERATION_MAXIMUM = 4,
    OPERATION_PERSO_PREMIERE = 5,
    OPERATION_PERSO_DERNIERE = 9,
};

// One automatic operation of a table: its label, its values (one cell per
// column and attribute in creation order, allocated by Init) and the
// static steps the computation applies to each row.
class COperationColonne {
public:
    using STCellData = CChampTable::STCellData;
    static constexpr int32_t VERSION = 1;

    COperationColonne() = default;
    ~COperationColonne() { Term(); }
    COperationColonne(const COperationColonne&) = delete;
    COperationColonne& operator=(const COperationColonne&) = delete;

    void SetTable(CChampTable* pclTable) { m_pclTable = pclTable; }
    // Stores the table and the kind, allocates one empty cell per column
    // and attribute (no cell style) and answers the recomputed active flag.
    bool Init(CChampTable* pclTable, int nOperation);
    // Frees every cell (and its style) and forgets them; inactive.
    void Term();
    // Every value empty (no type).
    void VideToutValeurs();
    // Recomputes and answers whether some column uses this operation.
    bool bUpdateOperationActive();

    // The column (creation order) takes part in this operation: a text
    // column that is neither a duration nor numeric only in the count and
    // the application's calculations, then as the column's switch says.
    bool bColonneAvecOperation(int nCol) const;
    // The same rule with the column's visibility switch (a text column is
    // excluded even when it calls itself numeric).
    bool bColonneAvecOperationVisible(int nCol) const;

    // Copies the value into the column's cell (a column below the count);
    // the totals are invalidated on screen when the operation is active.
    void Affecte(int nCol, const CAny& clValeur);
    // The totals rectangle in client coordinates: the client area's totals
    // when they are drawn there, else the frame's band moved by minus the
    // client-area offset.
    void GetRectValeur(tagRECT* prc) const;
    void _InvalidateCol(int nCol);

    // An operation number above 9 has no label.
    void SetLibelle(const wchar_t* psz) { m_sLibelle = psz ? psz : L""; }
    const wchar_t* pszGetLibelle() const {
        return m_nOperation > 9 || !m_sLibelle.pszGet() ? L"" : m_sLibelle.pszGet();
    }
    bool bActif() const { return m_bActif != 0; }
    // Design units, -1 for the default height.
    int nGetHauteurLigneKV() const { return m_nHauteurLigne; }
    int nGetOperation() const { return m_nOperation; }
    int nGetNbValeur() const { return m_nNbValeur; }
    STCellData* pGetValeurs() const { return m_pValeurs; }
    // The value of that column, null outside the count.
    const CAny* pclGetValeur(int nCol) const;

    // ---- Per-row steps ----
    // Valid for a sum, an average, a minimum or a maximum: typed, not an
    // empty text, neither Null nor database NULL.
    static bool _bCAnyEstValidePour_Somme(const CAny& clValeur);
    // Valid for the count: as above, then non-zero in a check-box column
    // (type 5) and above 0 in a combo column (type 14).
    static bool _bCAnyEstValidePour_Comptage(const CAny& clValeur, CColonneDeTable* pclColonne);
    // A valid value added to the total.
    static void Somme_OperationParLigne(const CAny& clValeur, CAny* pclTotal);
    // A valid value replaces a result without type or a higher (lower) one;
    // a comparison that fails leaves the result.
    static void Min_OperationParLigne(const CAny& clValeur, CAny* pclResultat);
    static void Max_OperationParLigne(const CAny& clValeur, CAny* pclResultat);
    // The 4-byte integer 1 added for a value valid for counting, or for any
    // value of a container column.
    static void Compteur_OperationParLigne(CColonneDeTable* pclColonne, const CAny& clValeur, CAny* pclTotal);
    // A valid value (a text first converted to the total's type) added;
    // the count grows by 1.
    static void Moyenne_OperationParLigne(const CAny& clValeur, CAny* pclTotal, int32_t* pnNombre);
    // The total divided by the count (an integer total first made an 8-byte
    // real); with no value counted the total is emptied.
    static void Moyenne_OperationFinCalcul(CAny* pclTotal, int32_t nNombre);
    // One row changed: a valid old value taken off, a valid new one added.
    static void Somme_OperationRecalcul(CAny* pclTotal, const CAny& clAncien, const CAny& clNouveau);
    static void Compteur_OperationRecalcul(CColonneDeTable* pclColonne, CAny* pclTotal, const CAny& clAncien,
                                           const CAny& clNouveau);

    // The row height in screen units of the table's window (the default
    // totals row height for -1), and its setter from screen units.
    int nGetHauteurLigneOp() const;
    void SetHauteurLigneOp(int nHauteur);
    void SetHauteurLigneKV(int nHauteurKV) { m_nHauteurLigne = nHauteurKV; }

    // The record: version 1, the label, a size from its own first byte.
    // A version outside 1 to 101 raises 10014 or 10084; a size that does
    // not match what was read is checked as every block's (10011).
    friend CKVBuffer& operator<<(CKVBuffer& clBuffer, const COperationColonne& cl);
    friend CKVBuffer& operator>>(CKVBuffer& clBuffer, COperationColonne& cl);

private:
    // The column of that creation number, null outside the table.
    CColonneDeTable* _pclColonne(int nCol) const;
    bool _bColonneUtiliseOperation() const;
    static bool _bColonneTexteExclue(CColonneDeTable* pclColonne, int nOperation, bool bExceptionNumerique);

    uint32_t m_bActif = 0;
    CTString m_sLibelle;
    STCellData* m_pValeurs = nullptr;  // owned, m_nNbValeur cells
    int32_t m_nNbValeur = 0;
    int32_t m_nHauteurLigne = -1;
    CChampTable* m_pclTable = nullptr;  // not owned
    int32_t m_nOperation = 0;
};

class CAllOperationColonne {
public:
    using STCellData = CChampTable::STCellData;
    static constexpr int NB_OPERATION = 10;
    static constexpr int32_t VERSION = 1;
    static constexpr unsigned VERSION_MAX_LUE = 101;

    CAllOperationColonne();
    // Binds every operation to the table.
    void SetTable(CChampTable* pclTable);
    // Every operation initialised for the table's columns; the values are
    // computed on the next read.
    void Init(CChampTable* pclTable);
    void Term();
    COperationColonne& clGetOperation(int i) { return m_tabOperation[i]; }
    const COperationColonne& clGetOperation(int i) const { return m_tabOperation[i]; }
    // Operation 5 active (some column carries it).
    bool bAvecCalculPerso() const { return m_tabOperation[5].bActif(); }
    // Some column of the table shows the operation (a text column only the
    // count and the application's calculations). The description counts
    // ten operations when operation 5 is shown, else five.
    bool bCalculVisiblePourOperation(int nOperation) const;
    bool bDesativeTemporairement(bool b) {
        const bool bAncien = m_bDesactive != 0;
        m_bDesactive = b;
        return bAncien;
    }

    // The rows (or the columns' switches) changed: the next read computes
    // the values again.
    void InvalideCalcul() {
        m_bARecalculer = 1;
        m_nLigneAJour = -1;
        ++m_nGeneration;
    }
    bool bARecalculer() const { return m_bARecalculer != 0; }
    // Grows with every change that makes the totals stale: a computation
    // whose procedures changed the table sees it move.
    uint64_t nGetGeneration() const { return m_nGeneration; }
    // The complete computation over the table's rows: each active
    // operation's value starts (a zero of the column's type for the sum and
    // the average, the integer 0 for the count, no value for the minimum
    // and the maximum, the application's start for 5 to 9), takes every row
    // with cells, and ends (the average divided, the application's end).
    // Not while temporarily disabled, nor from inside itself (the
    // application's procedures may touch the table).
    void Calcule() { _CalculComplet(-1); }
    // The values of that operation, computed afresh when the rows changed
    // or the columns are no longer those counted; null outside 0 to 9.
    COperationColonne::STCellData* pGetValeursCalculees(int nOperation);

    // ---- Which columns, which operations ----
    // Some column carries the operation (the text-column rule included).
    bool bCalculActifPourOperation(int nOperation) const;
    // Some operation is carried by some column: the totals are computed.
    bool bCalculActif() const;
    // The column (creation order) carries some operation.
    bool bCalculActifPourColonne(int nCol) const;
    // Every operation's active flag recomputed; whether any is active.
    bool bUpdateOperationActive();
    void VideToutValeurs();
    // The automatic-feature ids of the five computed kinds (31932 sum,
    // 31934 count, 31933 average, 32151 minimum, 32152 maximum) to their
    // operations; -1 for any other id.
    static int seGetOperationTableFromIDFAA(int nId);

    // ---- Full and incremental computation ----
    // The totals of one column (every column for -1) computed over the
    // rows and stored; all of them clears the stale mark.
    void CalculCompletEtMAJ(int nCol);
    // The totals of one column (every column for -1) emptied, shown blank.
    void AfficheValeurInvalide(int nCol);
    // A copy of a row's values (null outside the rows in memory), taken
    // before it changes, and its release.
    STCellData* pclSauveValeurPourRecalcul(int64_t nLigne);
    static void Free_ValeurPourRecalcul(STCellData* pValeurs);
    // After one row changed (one column, every column for -1), from the
    // row's old values: sums and counts are updated from the old and the
    // new values when they are the column's only totals and the totals were
    // up to date; otherwise the column's totals are computed in full.
    // Without a row (-1) or old values, a full computation.
    void RecalculApresOperationEtMaj(const STCellData* pAnciens, int64_t nLigne, int nCol);
    // A cell (or with -1 every cell of a row) changed by program: nothing
    // without active totals or for a column without operation; while the
    // totals are held off the table is marked and the column shows blank;
    // otherwise the column is computed in full.
    void onModifColonne(int64_t nLigne, int nCol);
    // A row was deleted (its values copied before): held off, marked and
    // blank; otherwise computed in full unless already stale.
    void onSupprimeLigne(const STCellData* pAnciens);
    // The incremental update just made for that row answers for the row's
    // next change notice, once (the notice would otherwise mark the totals
    // stale again).
    bool bConsommeMiseAJour(int64_t nLigne);

    // ---- Application calculations ----
    // The first totals row among 0x7FFF0006 to 0x7FFF000A whose operation
    // is off, or whose label is the name while the column has no
    // calculation there, takes the calculation and the name; answers the
    // row number. Fails with 10746 (the name is already the column's) or
    // 10744 (no totals row left) and -1.
    int64_t nAjouteFormulePerso(int nCol, const wchar_t* pszNom, CPourCalculPersoCol* pclCalcul, CXError* pclErreur);
    // Every column's calculations removed and operations 5 to 9 off.
    void SupprimeToutFormulePerso();

    // ---- Display ----
    // The mask of an operation's total in a column: the column's display
    // mask (else its input mask); a duration keeps it except for the count;
    // the count of a non-numeric column starts from "MoneySystemMask"; the
    // count drops every "$"; the system and disk-size masks stay as they
    // are; otherwise the sum and the average widen the numeric mask to 17
    // digits, the count uses "999 999 999 999 999" and the others keep the
    // column's mask.
    void _InitStrMasque(int nOperation, int nCol, CTString* psMasque) const;
    // One mask per column and attribute (empty without the operation).
    std::vector<CTString> _InitTabMasque(int nOperation) const;
    // The text shown for a total: an application's text result as it is,
    // else the table's formatting with the operation's mask.
    void GetValeurAffFromMem(int nOperation, int nCol, const CAny& clValeur, CTString* psTexte) const;

    // ---- Geometry ----
    // The sum of the shown operations' heights, plus 2, plus 1 in the
    // client area (screen units); the number of shown operations.
    int nGetHauteuResultat() const;
    int nGetNbLigneResultat() const;
    // The totals' rectangle in client coordinates (the client-area rows, or
    // the frame's band moved into client coordinates), and its repaint.
    void GetRectValeur(tagRECT* prc) const;
    void InvalidateAll();
    // The totals row under the point, from the rectangle's top plus 1 down
    // the shown operations: 0x7FFF0001 + operation, else -1.
    int64_t nGetNumLigneFromPosInRect(int x, int y, const tagRECT& rc) const;

    // ---- Drawing ----
    // The totals in the rectangle: the default cell drawer's background, a
    // line above across the visible columns, then for each shown operation
    // its values row (drawn by the view with one mask per column) and its
    // label, a line closing the last row. The view is the table's own when
    // none is given; without one nothing is drawn.
    void DrawInRect(CInfoDessin& clDessin, const tagRECT& rc, CVueChampTable* pclVue = nullptr);
    // Where the first total of the operation begins, for a row starting at
    // nGauche: walking the visible columns in display order, the right edge
    // of the last fixed column once a non-fixed one is reached in the fixed
    // mode; else at the first column carrying the operation, its right edge
    // when it is the first visible column, otherwise its left edge (less 1
    // with vertical lines); a column not fixed at the left moves by the
    // horizontal scroll. INT_MAX when no displayed column carries it.
    int _GetLargeuMaxLibelleOp(int nOperation, int nGauche) const;
    // The label's zone in the row: from the row's left (scrolled with a
    // first column that is not fixed) to the smallest limit of the ten
    // operations, inside the first column's margins; when the label shares
    // the first column with a value the zone stops where the value begins
    // (none for a left-aligned value) and *pbTransparent is set. False when
    // there is nothing to draw.
    bool _bGetZoneLibelleOp(CInfoDessin& clDessin, int nOperation, const tagRECT& rcLigne, tagRECT* prcZone,
                            bool* pbTransparent) const;
    void _DrawLibelleOp(CInfoDessin& clDessin, int nOperation, const tagRECT& rcLigne);

    // The totals description: version 1, a size from its own first byte,
    // a count (10 when the application's calculations are shown, else 5)
    // and always the ten operation records. The reader reads the first
    // min(count, 10) records and skips the rest through the size.
    friend CKVBuffer& operator<<(CKVBuffer& clBuffer, const CAllOperationColonne& cl);
    friend CKVBuffer& operator>>(CKVBuffer& clBuffer, CAllOperationColonne& cl);

private:
    COperationColonne m_tabOperation[NB_OPERATION];
    CChampTable* m_pclTable = nullptr;
    int32_t m_bDesactive = 0;
    int32_t m_bARecalculer = 1;
    int32_t m_bEnCalcul = 0;
    int64_t m_nLigneAJour = -1;  // the row whose change notice is answered
    uint64_t m_nGeneration = 0;  // counts the changes that make totals stale
    int64_t m_nLigneSauvee = -1;  // the row copied while the totals were current

    // The computation of one column (every column for -1).
    void _CalculComplet(int nCol);
    // Sums and counts of the row's columns updated from the old values;
    // false when some column of the change carries another operation.
    bool _bRecalculIncremental(const STCellData* pAnciens, int64_t nLigne, int nCol);
};
