// One record of an ODBC descriptor: a result column as the engine describes
// it (IRD), or where the application binds a column or a parameter (ARD,
// APD), with the value of a parameter put piece by piece at execution
// (SQLPutData). Also the type tables of the column descriptions: engine item
// types to SQL types, precisions, display sizes, type names, and the SQL
// analysis's item types to the engine's.
#pragma once
#include <sqltypes.h>

#include <cstdint>

#include "base/strings/KLBIN.h"
#include "base/strings/kldstr.h"

class CODBCDescriptorRecord {
public:
    CODBCDescriptorRecord() = default;
    virtual ~CODBCDescriptorRecord() = default;

    // The precision reported for the record's engine item type (the column
    // size for the types whose size it is); 6 for item type 17, else 0; false
    // for the signed engine types (3, 4, 5, 6, 7, 13, 17, 19, 31).
    int nGetPrecision() const;
    int nGetScale() const { return m_nTypeRubrique == 17 ? 6 : 0; }
    bool bUnsigned() const;

    // True while a data-at-execution parameter waits for its value: no
    // value put yet, and the indicator holds SQL_DATA_AT_EXEC or an
    // SQL_LEN_DATA_AT_EXEC length.
    bool bNeedData() const;
    // The put value when one was put, else the data pointer; its length: the
    // put bytes (SQL_NULL_DATA for a NULL put), else the indicator's value,
    // else SQL_NTS.
    const void* pGetParameterValue() const;
    SQLLEN nGetParameterValueSize() const;
    // Appends a piece put by SQLPutData: nLongueur bytes, SQL_NTS for a text
    // up to its terminator (4-byte characters for a wide buffer type),
    // SQL_NULL_DATA for a NULL value. Any other negative length: false with
    // HY090 in pszEtat (six bytes), nothing appended.
    bool bSetParameterValue(const void* pData, SQLLEN nLongueur, char* pszEtat);
    void ResetParameterValue();
    // Takes every field of another record; the name and the put value are
    // shared.
    void Copy(const CODBCDescriptorRecord& autre);

    uint32_t m_nTailleColonne = 0;
    CXYString<wchar_t> m_sNom;
    SQLSMALLINT m_nTypeSQL = 0;
    SQLSMALLINT m_nTypeBuffer = 99;  // SQL_C_DEFAULT
    int32_t m_nTypeRubrique = 0;     // the engine's item type
    SQLPOINTER m_pData = nullptr;
    SQLLEN* m_pnIndicateur = nullptr;
    SQLLEN m_nLongueurBuffer = 0;
    bool m_bDataAtExec = false;      // a value was put
    bool m_bNullPut = false;         // the value put was NULL
    CKLBIN m_clValeur;               // the value put
};

// The SQL type of an engine item type (dates, times and timestamps by the
// ODBC 2 codes without bODBC3).
SQLSMALLINT nTradNqSql(int nTypeRubrique, bool bODBC3);
// The display size of a column of that SQL type and size.
SQLLEN nGetDisplaySize(SQLULEN nTailleColonne, SQLSMALLINT nTypeSQL);
// The type name, and the literal prefix and suffix ("'" for the character
// types, empty otherwise).
const wchar_t* pszGetTypeName(SQLSMALLINT nTypeSQL);
const wchar_t* pszGetPrefix(SQLSMALLINT nTypeSQL);
// The engine item type of a column the SQL engine describes with the SQL
// analysis's item type code (0 for the codes that have none).
int eItemType2KL(int nTypeAnalyse);
