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

class CAny;
class CColonneDeTable;
class CKVBuffer;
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
    void InvalideCalcul() { m_bARecalculer = 1; }
    bool bARecalculer() const { return m_bARecalculer != 0; }
    // The complete computation over the table's rows: each active
    // operation's value starts (a zero of the column's type for the sum and
    // the average, the integer 0 for the count, no value for the minimum
    // and the maximum, the application's start for 5 to 9), takes every row
    // with cells, and ends (the average divided, the application's end).
    // Not while temporarily disabled, nor from inside itself (the
    // application's procedures may touch the table).
    void Calcule();
    // The values of that operation, computed afresh when the rows changed
    // or the columns are no longer those counted; null outside 0 to 9.
    COperationColonne::STCellData* pGetValeursCalculees(int nOperation);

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
};
