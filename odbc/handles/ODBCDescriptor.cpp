/*
 * Reads and writes the fields of an ODBC descriptor by field identifier. Header fields are handled
 * first, whatever the record number; the others go to m_tabRecords, where column or parameter n
 * sits at index n and index 0 has a slot of its own. Reading never creates a record, while writing
 * grows the table as needed. nSetRec goes through nSetField, so both apply the same refusals. An
 * error leaves its state in m_clErreur and shows in the return code.
 */
#include "odbc/handles/ODBCDescriptor.h"

#include <sql.h>
#include <sqlext.h>

#include <cwchar>
#include <string>

#include "odbc/chargement/ModuleNQO.h"

// Record(3) on an empty table creates records 0 to 3. Growth may move the table, so a reference
// obtained earlier must not be used after another call.
CODBCDescriptorRecord& CODBCDescriptor::Record(uint16_t n) {
    if (m_tabRecords.size() <= n) m_tabRecords.resize(n + 1u);
    return m_tabRecords[n];
}

// A count of 0 or less drops everything, slot 0 included. Otherwise n + 1 slots are kept: a
// smaller count discards the records above it, and a larger one adds default records.
void CODBCDescriptor::SetCount(int16_t n) {
    if (n <= 0) {
        m_tabRecords.clear();
        return;
    }
    m_tabRecords.resize(static_cast<size_t>(n) + 1);
}

void CODBCDescriptor::Copie(const CODBCDescriptor& autre) {
    // Without this test the clear below would empty the source as well.
    if (&autre == this) return;
    m_nTailleTableau = autre.m_nTailleTableau;
    m_nTypeLiaison = autre.m_nTypeLiaison;
    // Only the addresses are taken, so both descriptors then refer to the same application memory.
    // The kind (m_eType) and the allocation mark (m_bImplicite) stay those of the target.
    m_pnDecalage = autre.m_pnDecalage;
    m_pnStatuts = autre.m_pnStatuts;
    m_pnTraites = autre.m_pnTraites;
    m_tabRecords.clear();
    m_tabRecords.resize(autre.m_tabRecords.size());
    for (size_t i = 0; i < autre.m_tabRecords.size(); ++i) m_tabRecords[i].Copy(autre.m_tabRecords[i]);
}

namespace {

template <class T>
int nEcrit(void* p, T v, int32_t* pnLongueur) {
    // T fixes how many bytes are written at the caller's address, so it must be the exact type
    // ODBC gives the field: SQLSMALLINT writes 2 bytes and reports 2. Either pointer may be null,
    // which skips that part.
    if (p) *static_cast<T*>(p) = v;
    if (pnLongueur) *pnLongueur = static_cast<int32_t>(sizeof(T));
    return SQL_SUCCESS;
}

// The verbose type of a concise one: the dates and times are SQL_DATETIME.
SQLSMALLINT nTypeVerbeux(SQLSMALLINT n) {
    // For example SQL_TYPE_TIMESTAMP (93) becomes SQL_DATETIME (9), and the part lost is given by
    // SQL_DESC_DATETIME_INTERVAL_CODE. An integer or character type is its own verbose type.
    return n == SQL_TYPE_DATE || n == SQL_TYPE_TIME || n == SQL_TYPE_TIMESTAMP || n == SQL_C_TYPE_DATE ||
                   n == SQL_C_TYPE_TIME || n == SQL_C_TYPE_TIMESTAMP
               ? SQL_DATETIME
               : n;
}

// The record fields an application may not set: what the driver describes
// of a column (its display size, names, labels, nullability ...).
bool bChampLectureSeule(int16_t nChamp) {
    switch (nChamp) {
        case SQL_DESC_DISPLAY_SIZE:
        case SQL_DESC_UNSIGNED:
        case SQL_DESC_FIXED_PREC_SCALE:
        case SQL_DESC_UPDATABLE:
        case SQL_DESC_AUTO_UNIQUE_VALUE:
        case SQL_DESC_CASE_SENSITIVE:
        case SQL_DESC_SEARCHABLE:
        case SQL_DESC_TYPE_NAME:
        case SQL_DESC_TABLE_NAME:
        case SQL_DESC_SCHEMA_NAME:
        case SQL_DESC_CATALOG_NAME:
        case SQL_DESC_LABEL:
        case SQL_DESC_BASE_COLUMN_NAME:
        case SQL_DESC_BASE_TABLE_NAME:
        case SQL_DESC_LITERAL_PREFIX:
        case SQL_DESC_LITERAL_SUFFIX:
        case SQL_DESC_LOCAL_TYPE_NAME:
        case SQL_DESC_PARAMETER_TYPE:
        case SQL_DESC_ROWVER:
        case SQL_DESC_NULLABLE:
        case SQL_DESC_NAME:
        case SQL_DESC_UNNAMED:
            return true;
        default: return false;
    }
}

}  // namespace

// Header fields return from the first switch, so the record number is checked only for what is
// left. An unknown field on a valid record ends in HY091, but on a record past the count it gives
// SQL_NO_DATA.
int CODBCDescriptor::nGetField(int16_t nRecord, int16_t nChamp, void* pValeur, int32_t nLongueur, int32_t* pnLongueur) {
    switch (nChamp) {
        case SQL_DESC_COUNT: return nEcrit<SQLSMALLINT>(pValeur, nGetCount(), pnLongueur);
        case SQL_DESC_ALLOC_TYPE:
            return nEcrit<SQLSMALLINT>(pValeur, m_bImplicite ? SQL_DESC_ALLOC_AUTO : SQL_DESC_ALLOC_USER, pnLongueur);
        case SQL_DESC_ARRAY_SIZE: return nEcrit<SQLULEN>(pValeur, m_nTailleTableau, pnLongueur);
        case SQL_DESC_BIND_TYPE: return nEcrit<SQLINTEGER>(pValeur, static_cast<SQLINTEGER>(m_nTypeLiaison), pnLongueur);
        case SQL_DESC_BIND_OFFSET_PTR: return nEcrit<SQLLEN*>(pValeur, reinterpret_cast<SQLLEN*>(m_pnDecalage), pnLongueur);
        case SQL_DESC_ARRAY_STATUS_PTR: return nEcrit<SQLUSMALLINT*>(pValeur, m_pnStatuts, pnLongueur);
        case SQL_DESC_ROWS_PROCESSED_PTR:
            return nEcrit<SQLULEN*>(pValeur, reinterpret_cast<SQLULEN*>(m_pnTraites), pnLongueur);
        default: break;
    }
    if (nRecord < 0) {
        m_clErreur.SetLastError(L"07009", L"Invalid descriptor index.");
        return SQL_ERROR;
    }
    // Record 0 passes the count test even when there is no record, so the empty test is what
    // protects the index below.
    if (nRecord > nGetCount() || m_tabRecords.empty()) return SQL_NO_DATA;
    const CODBCDescriptorRecord& r = m_tabRecords[static_cast<size_t>(nRecord)];
    const bool bImpl = m_eType != APPLICATION;
    // One field, two sources: an application descriptor answers with the C type of the buffer, the
    // others with the SQL type.
    const SQLSMALLINT nConcis = bImpl ? r.m_nTypeSQL : r.m_nTypeBuffer;
    switch (nChamp) {
        case SQL_DESC_CONCISE_TYPE: return nEcrit<SQLSMALLINT>(pValeur, nConcis, pnLongueur);
        case SQL_DESC_TYPE: return nEcrit<SQLSMALLINT>(pValeur, nTypeVerbeux(nConcis), pnLongueur);
        case SQL_DESC_DATA_PTR: return nEcrit<SQLPOINTER>(pValeur, r.m_pData, pnLongueur);
        case SQL_DESC_INDICATOR_PTR:
        case SQL_DESC_OCTET_LENGTH_PTR: return nEcrit<SQLLEN*>(pValeur, r.m_pnIndicateur, pnLongueur);
        case SQL_DESC_OCTET_LENGTH: return nEcrit<SQLLEN>(pValeur, r.m_nLongueurBuffer, pnLongueur);
        case SQL_DESC_LENGTH: return nEcrit<SQLULEN>(pValeur, r.m_nTailleColonne, pnLongueur);
        // Computed from the engine's item type, as is the scale; neither is a stored field that
        // nSetField could have changed.
        case SQL_DESC_PRECISION: return nEcrit<SQLSMALLINT>(pValeur, static_cast<SQLSMALLINT>(r.nGetPrecision()), pnLongueur);
        case SQL_DESC_SCALE: return nEcrit<SQLSMALLINT>(pValeur, static_cast<SQLSMALLINT>(r.nGetScale()), pnLongueur);
        case SQL_DESC_NULLABLE: return nEcrit<SQLSMALLINT>(pValeur, SQL_NULLABLE, pnLongueur);
        case SQL_DESC_DATETIME_INTERVAL_CODE: {
            // Gives 0 for any type that is not a date, time or timestamp.
            const SQLSMALLINT n = nConcis == SQL_TYPE_DATE || nConcis == SQL_C_TYPE_DATE             ? SQL_CODE_DATE
                                  : nConcis == SQL_TYPE_TIME || nConcis == SQL_C_TYPE_TIME           ? SQL_CODE_TIME
                                  : nConcis == SQL_TYPE_TIMESTAMP || nConcis == SQL_C_TYPE_TIMESTAMP ? SQL_CODE_TIMESTAMP
                                                                                                     : 0;
            return nEcrit<SQLSMALLINT>(pValeur, n, pnLongueur);
        }
        case SQL_DESC_UNSIGNED:
            return nEcrit<SQLSMALLINT>(pValeur, r.bUnsigned() ? SQL_TRUE : SQL_FALSE, pnLongueur);
        case SQL_DESC_NAME:
        case SQL_DESC_LABEL:
        case SQL_DESC_BASE_COLUMN_NAME: {
            const wchar_t* psz = r.m_sNom.pszGet() ? r.m_sNom.pszGet() : L"";
            const std::wstring s = psz;
            // The caller's length is in bytes: 20 bytes hold 5 characters of 4 bytes.
            const int64_t nCapacite = nLongueur > 0 ? nLongueur / static_cast<int32_t>(sizeof(wchar_t)) : 0;
            // Reports the full length in bytes, without the terminator and before any cut, so a
            // caller can pass a null buffer first to learn the size it needs.
            if (pnLongueur) *pnLongueur = static_cast<int32_t>(s.size() * sizeof(wchar_t));
            if (!pValeur || nCapacite <= 0) return SQL_SUCCESS;
            // With "Clients" and room for 5 characters, 4 are copied and then the terminator; the
            // length reported is still 28, and the result is 01004.
            const size_t n = s.size() < static_cast<size_t>(nCapacite) ? s.size() : static_cast<size_t>(nCapacite - 1);
            std::wmemcpy(static_cast<wchar_t*>(pValeur), s.c_str(), n);
            static_cast<wchar_t*>(pValeur)[n] = 0;
            if (n < s.size()) {
                m_clErreur.SetLastError(L"01004", L"String data, right truncated.");
                return SQL_SUCCESS_WITH_INFO;
            }
            return SQL_SUCCESS;
        }
        default:
            m_clErreur.SetLastError(L"HY091", L"Invalid descriptor field identifier.");
            return SQL_ERROR;
    }
}

// The unnamed last parameter, the length, is not used by any field. The checks run from the widest
// to the narrowest: the kind of descriptor, the header fields, the record number, the read-only
// fields, and only then the record itself.
int CODBCDescriptor::nSetField(int16_t nRecord, int16_t nChamp, void* pValeur, int32_t) {
    // A row description belongs to the driver. The two fields let through are addresses of the
    // application's own arrays and counters, not part of the description.
    if (m_eType == IRD && nChamp != SQL_DESC_ARRAY_STATUS_PTR && nChamp != SQL_DESC_ROWS_PROCESSED_PTR) {
        m_clErreur.SetLastError(L"HY016", L"Cannot modify an implementation row descriptor.");
        return SQL_ERROR;
    }
    // ODBC passes integer values inside the pointer itself. Narrowing brings negative ones back:
    // -8 arrives as a large unsigned number, and the cast to SQLSMALLINT gives -8 again.
    const uintptr_t n = reinterpret_cast<uintptr_t>(pValeur);
    switch (nChamp) {
        case SQL_DESC_COUNT: SetCount(static_cast<int16_t>(n)); return SQL_SUCCESS;
        case SQL_DESC_ARRAY_SIZE:
            if (n == 0) {
                m_clErreur.SetLastError(L"HY024", L"Invalid attribute value.");
                return SQL_ERROR;
            }
            m_nTailleTableau = n;
            return SQL_SUCCESS;
        case SQL_DESC_BIND_TYPE: m_nTypeLiaison = n; return SQL_SUCCESS;
        case SQL_DESC_BIND_OFFSET_PTR: m_pnDecalage = static_cast<int64_t*>(pValeur); return SQL_SUCCESS;
        case SQL_DESC_ARRAY_STATUS_PTR: m_pnStatuts = static_cast<uint16_t*>(pValeur); return SQL_SUCCESS;
        case SQL_DESC_ROWS_PROCESSED_PTR: m_pnTraites = static_cast<uint64_t*>(pValeur); return SQL_SUCCESS;
        case SQL_DESC_ALLOC_TYPE:
            m_clErreur.SetLastError(L"HY091", L"Invalid descriptor field identifier.");
            return SQL_ERROR;
        default: break;
    }
    if (nRecord < 0) {
        m_clErreur.SetLastError(L"07009", L"Invalid descriptor index.");
        return SQL_ERROR;
    }
    // Tested before Record is called, so a refused field does not enlarge the table.
    if (bChampLectureSeule(nChamp)) {
        m_clErreur.SetLastErrorMsg(L"HY091", NQOMSG_CHAMP_LECTURE_SEULE);
        return SQL_ERROR;
    }
    // Creates the record if the application sets a field beyond the present count, which is how
    // binding a new column extends the descriptor.
    CODBCDescriptorRecord& r = Record(static_cast<uint16_t>(nRecord));
    const bool bImpl = m_eType != APPLICATION;
    switch (nChamp) {
        case SQL_DESC_TYPE:
        case SQL_DESC_CONCISE_TYPE:
            (bImpl ? r.m_nTypeSQL : r.m_nTypeBuffer) = static_cast<SQLSMALLINT>(n);
            // A type set unbinds the data, as the standard says.
            r.m_pData = nullptr;
            return SQL_SUCCESS;
        case SQL_DESC_DATA_PTR: r.m_pData = pValeur; return SQL_SUCCESS;
        case SQL_DESC_INDICATOR_PTR:
        case SQL_DESC_OCTET_LENGTH_PTR: r.m_pnIndicateur = static_cast<SQLLEN*>(pValeur); return SQL_SUCCESS;
        case SQL_DESC_OCTET_LENGTH: r.m_nLongueurBuffer = static_cast<SQLLEN>(n); return SQL_SUCCESS;
        case SQL_DESC_LENGTH: r.m_nTailleColonne = static_cast<uint32_t>(n); return SQL_SUCCESS;
        case SQL_DESC_DATETIME_INTERVAL_CODE: {
            // The verbose type SQL_DATETIME with its code is the concise date,
            // time or timestamp type; with any other type the code changes
            // nothing.
            SQLSMALLINT& nType = bImpl ? r.m_nTypeSQL : r.m_nTypeBuffer;
            // Code 3 gives 91 + (3 - 1) = 93, SQL_TYPE_TIMESTAMP. The type must therefore be set
            // before its code. Once converted it is no longer SQL_DATETIME, so a second code has
            // no effect until the type is set again.
            if (nType == SQL_DATETIME && n >= SQL_CODE_DATE && n <= SQL_CODE_TIMESTAMP)
                nType = static_cast<SQLSMALLINT>(SQL_TYPE_DATE + (n - SQL_CODE_DATE));
            return SQL_SUCCESS;
        }
        default:
            // Precision, scale and the other fields a fetch or a run does
            // not read: taken and not kept.
            return SQL_SUCCESS;
    }
}

// Sub-type, precision and scale are passed on even when the type has no use for them; nSetField
// accepts them without effect in that case.
int CODBCDescriptor::nSetRec(int16_t nRecord, int16_t nType, int16_t nSousType, int64_t nLongueur, int16_t nPrecision,
                             int16_t nEchelle, void* pData, int64_t* pnLongueur, int64_t* pnIndicateur) {
    // Field by field, in the order ODBC gives them, stopping at the first
    // that is not taken.
    const struct {
        int16_t nChamp;
        void* pValeur;
    } champs[] = {
        {SQL_DESC_TYPE, reinterpret_cast<void*>(static_cast<intptr_t>(nType))},
        {SQL_DESC_DATETIME_INTERVAL_CODE, reinterpret_cast<void*>(static_cast<intptr_t>(nSousType))},
        {SQL_DESC_OCTET_LENGTH, reinterpret_cast<void*>(static_cast<intptr_t>(nLongueur))},
        {SQL_DESC_PRECISION, reinterpret_cast<void*>(static_cast<intptr_t>(nPrecision))},
        {SQL_DESC_SCALE, reinterpret_cast<void*>(static_cast<intptr_t>(nEchelle))},
        {SQL_DESC_DATA_PTR, pData},
        {SQL_DESC_OCTET_LENGTH_PTR, pnLongueur},
        {SQL_DESC_INDICATOR_PTR, pnIndicateur},
    };
    // The data pointer has to follow the type, because setting a type clears m_pData; in the other
    // order the binding would be lost.
    for (const auto& c : champs) {
        const int n = nSetField(nRecord, c.nChamp, c.pValeur, 0);
        // The fields set before a refusal keep their new values, and the error is the one
        // nSetField recorded.
        if (n != SQL_SUCCESS) return n;
    }
    return SQL_SUCCESS;
}
