// The automatic totals of a table: ten operations (0 sum, 1 count,
// 2 average, 3 minimum, 4 maximum, 5 to 9 the application's calculations),
// each with its label and its row height. This holds their description as
// the table's record carries it; the computations come with the totals'
// drawing and arithmetic.
#pragma once
#include <cstdint>

#include "base/strings/Tstring.h"

class CChampTable;
class CKVBuffer;

// One automatic operation of a table.
class COperationColonne {
public:
    static constexpr int32_t VERSION = 1;

    void Init(CChampTable* pclTable, int nOperation) {
        m_pclTable = pclTable;
        m_nOperation = nOperation;
    }
    void Term() { m_bActif = 0; }
    void SetTable(CChampTable* pclTable) { m_pclTable = pclTable; }
    // An operation number above 9 has no label.
    void SetLibelle(const wchar_t* psz) { m_sLibelle = psz ? psz : L""; }
    const wchar_t* pszGetLibelle() const {
        return m_nOperation > 9 || !m_sLibelle.pszGet() ? L"" : m_sLibelle.pszGet();
    }
    bool bActif() const { return m_bActif != 0; }
    // Design units, -1 for the default height.
    int nGetHauteurLigneKV() const { return m_nHauteurLigne; }
    int nGetOperation() const { return m_nOperation; }

    // The record: version 1, the label, a size from its own first byte.
    // A version outside 1 to 101 raises 10014 or 10084; a size that does
    // not match what was read is checked as every block's (10011).
    friend CKVBuffer& operator<<(CKVBuffer& clBuffer, const COperationColonne& cl);
    friend CKVBuffer& operator>>(CKVBuffer& clBuffer, COperationColonne& cl);

private:
    int32_t m_bActif = 0;
    CTString m_sLibelle;
    int32_t m_nHauteurLigne = -1;
    CChampTable* m_pclTable = nullptr;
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
    void Init(CChampTable* pclTable) { SetTable(pclTable); }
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
};
