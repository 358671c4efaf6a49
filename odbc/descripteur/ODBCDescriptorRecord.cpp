/*
 * Keeps one column or parameter description and supplies the parameter's value from one of two
 * places: the application's bound buffer, or a copy built up by successive puts. m_bDataAtExec
 * selects the place for both value getters. bNeedData tells that a put is awaited,
 * bSetParameterValue appends the pieces, and ResetParameterValue goes back to the bound buffer.
 * The free functions translate engine types into SQL types and give the size, name and prefix
 * reported for these.
 */
#include "odbc/descripteur/ODBCDescriptorRecord.h"

#include <sql.h>
#include <sqlext.h>

#include <cstring>
#include <cwchar>

// Mostly the count of decimal digits, for instance 5 for type 3, a SMALLINT up to 32767. Types 10,
// 11 and 14, the dates and times of nTradNqSql, answer 0, and an unlisted type its column size.
int CODBCDescriptorRecord::nGetPrecision() const {
    switch (m_nTypeRubrique) {
        case 1: case 19: return 19;
        case 20: return 20;
        case 25: return 3;
        case 3: case 9: return 5;
        case 4: case 12: return 3;
        case 5: case 22: case 28: return 10;
        case 8: return 19;
        case 27: return 1;
        case 6: return 7;
        case 7: case 17: return 15;
        case 13: return 7;
        case 10: case 14: case 11: return 0;
        case 24: return 3;
        case 15: case 16: case 18: return 10;
        case 31: return 15;
        default: return static_cast<int>(m_nTailleColonne);
    }
}

// Unsigned is the default, so types that are no numbers answer true as well; a new signed type
// must be listed here.
bool CODBCDescriptorRecord::bUnsigned() const {
    switch (m_nTypeRubrique) {
        case 3: case 4: case 5: case 6: case 7: case 13: case 17: case 19: case 31: return false;
        default: return true;
    }
}

// False once a value has been put, until ResetParameterValue. SQL_LEN_DATA_AT_EXEC(50) stores
// -150, at or below the offset of -100, while SQL_NTS (-3) and SQL_NULL_DATA (-1) match neither
// test.
bool CODBCDescriptorRecord::bNeedData() const {
    if (m_bDataAtExec || !m_pnIndicateur) return false;
    return *m_pnIndicateur == SQL_DATA_AT_EXEC || *m_pnIndicateur <= SQL_LEN_DATA_AT_EXEC_OFFSET;
}

const void* CODBCDescriptorRecord::pGetParameterValue() const {
    if (!m_bDataAtExec) return m_pData;
    // An empty put value still has an address.
    static const unsigned char kVide[4] = {};
    // ConvertODBC2Any refuses a null address with HY009, so an empty put must not hand one over.
    return m_clValeur.pGetData() ? m_clValeur.pGetData() : kVide;
}

SQLLEN CODBCDescriptorRecord::nGetParameterValueSize() const {
    // A NULL put and an empty put both store zero bytes; m_bNullPut alone tells them apart.
    if (m_bDataAtExec) return m_bNullPut ? SQL_NULL_DATA : m_clValeur.nGetSize();
    if (m_pnIndicateur) return *m_pnIndicateur;
    return SQL_NTS;
}

// Each call adds to the value: "abc" then "de" gives five bytes. A NULL discards the earlier
// pieces, and a piece put after a NULL starts again from nothing.
bool CODBCDescriptorRecord::bSetParameterValue(const void* pData, SQLLEN nLongueur, char* pszEtat) {
    if (nLongueur == SQL_NULL_DATA) {
        m_clValeur.nAssign(nullptr, 0);
        m_bNullPut = true;
        m_bDataAtExec = true;
        return true;
    }
    // The length is in bytes without the terminator, so that pieces join with no zero between
    // them; L"abc" counts 12.
    if (nLongueur == SQL_NTS) {
        if (!pData) nLongueur = 0;
        else if (m_nTypeBuffer == SQL_C_WCHAR)
            nLongueur = static_cast<SQLLEN>(std::wcslen(static_cast<const wchar_t*>(pData)) * sizeof(wchar_t));
        else
            nLongueur = static_cast<SQLLEN>(std::strlen(static_cast<const char*>(pData)));
    }
    if (nLongueur < 0 || (nLongueur > 0 && !pData)) {
        if (pszEtat) std::memcpy(pszEtat, nLongueur < 0 ? "HY090" : "HY009", 6);
        return false;
    }
    const int nAncien = m_bNullPut ? 0 : m_clValeur.nGetSize();
    // Subtracting keeps the test itself from overflowing: with 100 bytes held, at most 2147483547
    // more fit the int size.
    if (nLongueur > 0x7FFFFFFF - nAncien) {
        if (pszEtat) std::memcpy(pszEtat, "HY001", 6);
        return false;
    }
    const int nNouveau = nAncien + static_cast<int>(nLongueur);
    if (nNouveau > 0) {
        // nSetSize has to keep the bytes already held, since just the new piece is copied, behind
        // them.
        if (m_clValeur.nSetSize(nNouveau) != 0) {
            if (pszEtat) std::memcpy(pszEtat, "HY001", 6);
            return false;
        }
        if (nLongueur > 0) std::memcpy(m_clValeur.pGetBuffer() + nAncien, pData, static_cast<size_t>(nLongueur));
    }
    // Set after the last failure exit, so a refused put does not count as a value received.
    m_bNullPut = false;
    m_bDataAtExec = true;
    return true;
}

void CODBCDescriptorRecord::ResetParameterValue() {
    m_clValeur.nAssign(nullptr, 0);
    m_bDataAtExec = false;
    m_bNullPut = false;
}

// The buffer and indicator addresses are copied as they are: both records then read the same
// application memory. A new member must be added here too.
void CODBCDescriptorRecord::Copy(const CODBCDescriptorRecord& autre) {
    if (&autre == this) return;
    m_nTailleColonne = autre.m_nTailleColonne;
    m_sNom = autre.m_sNom;
    m_nTypeSQL = autre.m_nTypeSQL;
    m_nTypeBuffer = autre.m_nTypeBuffer;
    m_nTypeRubrique = autre.m_nTypeRubrique;
    m_pData = autre.m_pData;
    m_pnIndicateur = autre.m_pnIndicateur;
    m_nLongueurBuffer = autre.m_nLongueurBuffer;
    m_bDataAtExec = autre.m_bDataAtExec;
    m_bNullPut = autre.m_bNullPut;
    m_clValeur = autre.m_clValeur;
}

// bODBC3 matters for dates, times and timestamps alone, whose codes differ between ODBC 2 and 3.
// An unlisted type is reported as SQL_CHAR.
SQLSMALLINT nTradNqSql(int nTypeRubrique, bool bODBC3) {
    switch (nTypeRubrique) {
        case 1: case 19: case 20: case 25: return SQL_BIGINT;
        case 3: case 9: return SQL_SMALLINT;
        case 4: case 12: return SQL_TINYINT;
        case 5: case 8: case 22: case 27: case 28: case 38: return SQL_INTEGER;
        case 6: return SQL_FLOAT;
        case 7: case 13: case 17: return SQL_DOUBLE;
        case 10: case 14: return bODBC3 ? SQL_TYPE_DATE : SQL_DATE;
        case 11: return bODBC3 ? SQL_TYPE_TIME : SQL_TIME;
        case 24: return bODBC3 ? SQL_TYPE_TIMESTAMP : SQL_TIMESTAMP;
        case 15: case 29: return SQL_LONGVARCHAR;
        case 16: case 18: case 21: case 23: case 30: return SQL_LONGVARBINARY;
        case 31: case 41: return SQL_DECIMAL;
        case 34: case 35: case 44: case 46: return SQL_GUID;
        case 36: case 37: case 45: case 47: return SQL_BINARY;
        default: return SQL_CHAR;
    }
}

SQLLEN nGetDisplaySize(SQLULEN nTailleColonne, SQLSMALLINT nTypeSQL) {
    switch (nTypeSQL) {
        case SQL_NUMERIC: case SQL_DECIMAL: case SQL_INTEGER: case SQL_SMALLINT: case SQL_FLOAT: case SQL_REAL:
        case SQL_DOUBLE: case SQL_BIT: case SQL_TINYINT: case SQL_BIGINT: return 16;
        // Adds two separators: 8 digits make the 10 characters of 2024-03-15.
        case SQL_DATE: case SQL_TYPE_DATE: return static_cast<SQLLEN>(nTailleColonne) + 2;
        // The steps fit hh:mm, hh:mm:ss and hh:mm:ss.mmm: sizes 4, 6 and 9 give 5, 8 and 12.
        case SQL_TIME: case SQL_TYPE_TIME: return nTailleColonne < 5 ? 5 : nTailleColonne < 7 ? 8 : 12;
        case SQL_TIMESTAMP: case SQL_TYPE_TIMESTAMP: return 23;
        case SQL_GUID: return 37;
        default: return static_cast<SQLLEN>(nTailleColonne);
    }
}

// The names are literals, not to be freed; a type without one, such as SQL_WVARCHAR, gets an empty
// text and never null.
const wchar_t* pszGetTypeName(SQLSMALLINT nTypeSQL) {
    switch (nTypeSQL) {
        case SQL_GUID: return L"UUID";
        case SQL_BIT: return L"BIT";
        case SQL_TINYINT: return L"TINYINT";
        case SQL_BIGINT: return L"BIGINT";
        case SQL_LONGVARBINARY: return L"LONGVARBINARY";
        case SQL_VARBINARY: return L"VARBINARY";
        case SQL_BINARY: return L"BINARY";
        case SQL_LONGVARCHAR: return L"LONGVARCHAR";
        case SQL_CHAR: return L"CHAR";
        case SQL_NUMERIC: return L"NUMERIC";
        case SQL_DECIMAL: return L"DECIMAL";
        case SQL_INTEGER: return L"INTEGER";
        case SQL_SMALLINT: return L"SMALLINT";
        case SQL_FLOAT: return L"FLOAT";
        case SQL_REAL: return L"REAL";
        case SQL_DOUBLE: return L"DOUBLE";
        case SQL_DATE: case SQL_TYPE_DATE: return L"DATE";
        case SQL_TIME: case SQL_TYPE_TIME: return L"TIME";
        case SQL_TIMESTAMP: case SQL_TYPE_TIMESTAMP: return L"TIMESTAMP";
        case SQL_VARCHAR: return L"VARCHAR";
        default: return L"";
    }
}

const wchar_t* pszGetPrefix(SQLSMALLINT nTypeSQL) {
    return nTypeSQL == SQL_LONGVARCHAR || nTypeSQL == SQL_CHAR || nTypeSQL == SQL_VARCHAR ? L"'" : L"";
}

// Codes 2 to 18 pass unchanged except 12, which becomes 26, while 36 becomes 12. The mapping
// cannot be reversed, as 15 and 29 both give 15. 0 means no equivalent.
int eItemType2KL(int nTypeAnalyse) {
    if ((nTypeAnalyse >= 2 && nTypeAnalyse <= 11) || (nTypeAnalyse >= 13 && nTypeAnalyse <= 18)) return nTypeAnalyse;
    switch (nTypeAnalyse) {
        case 12: return 26;
        case 23: return 21;
        case 24: return 1;
        case 25: return 19;
        case 26: return 22;
        case 27: return 20;
        case 28: return 23;
        case 29: return 15;
        case 30: return 18;
        case 33: return 8;
        case 34: return 24;
        case 35: return 25;
        case 36: return 12;
        case 37: return 27;
        case 38: return 28;
        case 39: return 29;
        case 41: return 31;
        case 42: return 32;
        case 43: return 33;
        case 44: return 34;
        case 45: return 36;
        case 46: return 35;
        case 47: return 37;
        default: return 0;
    }
}
