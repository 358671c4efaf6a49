/*
 * Copies an engine result into memory and serves it to the application as rowsets and as single
 * column values. bCharge fills the columns and rows and opens the cursor; nFetch then turns an
 * orientation into a 1-based first row and converts that rowset into the bound buffers.
 * nPositionne and nGetData work inside the rowset fetched last, so they answer 24000 until a fetch
 * has landed on a row. The methods share the rowset's start, size and current row, plus the column
 * and offset of the last piecewise read, which a fetch or a new position resets. Values leave
 * through ConvertAny2ODBC, whose state NoteEtat turns into a diagnostic.
 */
#include "odbc/instruction/ODBCCursor.h"

#include <sql.h>
#include <sqlext.h>

#include <cstring>

#include "base/abi/IDataAccess.h"
#include "base/abi/ITableDesc.h"
#include "base/errors/XError.h"
#include "base/strings/kldstr.h"
#include "odbc/chargement/ModuleNQO.h"
#include "odbc/conversion/ConversionODBC.h"
#include "odbc/handles/ODBCError.h"

namespace {

// Widens byte by byte, which is enough for SQLSTATE codes since they are plain ASCII.
std::wstring sEtatLarge(const char* psz) { return std::wstring(psz, psz + std::strlen(psz)); }

// The diagnostic of a conversion (its state; nothing for success).
void NoteEtat(CODBCError* pclErreur, const char* pszEtat, SQLRETURN n) {
    // The caller may pass no error object. A conversion without a state, or one that succeeded,
    // leaves the diagnostics untouched.
    if (!pclErreur || !pszEtat[0] || n == SQL_SUCCESS) return;
    const std::wstring s = sEtatLarge(pszEtat);
    const wchar_t* pszMessage = s == L"01004"   ? L"String data, right truncated."
                                : s == L"01S07" ? L"Fractional truncation."
                                : s == L"22003" ? L"Numeric value out of range."
                                : s == L"22018" ? L"Invalid character value for the conversion."
                                : s == L"HY090" ? L"Invalid string or buffer length."
                                                : L"The value cannot be converted to the buffer's type.";
    pclErreur->SetLastError(s.c_str(), pszMessage);
}

// The bookmark of a row: its number, as a 4-byte value.
CAny Signet(int64_t nLigne) {
    CAny v;
    // Four bytes is also what nFetch reads back for SQL_FETCH_BOOKMARK, so the two must keep the
    // same width.
    const int32_t n = static_cast<int32_t>(nLigne);
    v.__SetType(ANYTYPE_KLI4);
    std::memcpy(v.pbyGetValeur(), &n, sizeof(n));
    v.EffaceFlags();
    return v;
}

// The value kept for the row (*pGarde) from the one the access gave:
// texts are copied (the access may give them in buffers of its current
// record), a date, time or timestamp column's text becomes the date value
// the conversions deliver. The text's length in characters (0 for other
// values).
size_t nGarde(const CAny& v, int nTypeRubrique, CAny* pGarde) {
    const wchar_t* psz = nullptr;
    const char* pszA = nullptr;
    std::wstring s;
    // A NULL of either kind is kept as it is and returns 0, so it never widens the column.
    if (v.bIsNull() || v.bIsNullBD()) {
        *pGarde = v;
        return 0;
    }
    // The wide form is tried first, then the narrow one. Values typed as date or time are kept out
    // of the narrow branch, so they are stored as values and not as their text.
    if (v.nGetPCWSTR(&psz) == 0 && psz) {
        s = psz;
    } else if (v.nGetPCASTR(&pszA) == 0 && pszA && v.nGetTypeCode() != ANYTYPE_KLDATEA &&
               v.nGetTypeCode() != ANYTYPE_KLTIMEA) {
        // The cast through unsigned char stops bytes above 127 from being sign-extended: 0xE9
        // becomes U+00E9.
        for (const char* p = pszA; *p; ++p) s += static_cast<wchar_t>(static_cast<unsigned char>(*p));
    } else {
        *pGarde = v;
        return 0;
    }
    // The column's type decides, not the value's. Passing true asks for the ODBC 3 codes whatever
    // version the application uses, because the comparisons below are with the SQL_TYPE_
    // constants.
    const SQLSMALLINT nTypeSQL = nTradNqSql(nTypeRubrique, true);
    const SQLLEN nOctets = static_cast<SQLLEN>(s.size() * sizeof(wchar_t));
    char szEtat[6] = {};
    // Starting from SQL_ERROR sends the columns that are not dates or times to the text branch
    // below.
    SQLRETURN n = SQL_ERROR;
    if (nTypeSQL == SQL_TYPE_DATE) n = __ConvertODBCWStringDate2Any(s.c_str(), nOctets, pGarde, szEtat);
    else if (nTypeSQL == SQL_TYPE_TIME) n = __ConvertODBCWStringTime2Any(s.c_str(), nOctets, pGarde, szEtat);
    else if (nTypeSQL == SQL_TYPE_TIMESTAMP) n = __ConvertODBCWStringTimeStamp2Any(s.c_str(), nOctets, pGarde, szEtat);
    // Anything but a full success, SQL_SUCCESS_WITH_INFO included, keeps the original text, so a
    // value that does not read as a date is not lost. pGarde is reset first because a conversion
    // may have been tried on it.
    if (n != SQL_SUCCESS) {
        *pGarde = CAny();
        pGarde->__SetType(ANYTYPE_KLDSTRW);
        pGarde->SetValueFromUNICODE(s.c_str());
    }
    // A text turned into a date still reports its text length, 10 for "2024-01-31".
    return s.size();
}

}  // namespace

void CODBCCursor::Reset() {
    m_bOuvert = false;
    m_tabColonnes.clear();
    m_tabLignes.clear();
    m_nDebut = 0;
    m_nTailleRowset = 0;
    m_nPosition = 0;
    // 0xFFFF stands for no column read yet, so the next nGetData sees a change of column and
    // starts at offset 0.
    m_nColonneLue = 0xFFFF;
    m_nDecalageLu = 0;
}

bool CODBCCursor::bCharge(IDataAccess* pi, CODBCError* pclErreur) {
    Reset();
    // A statement without a result is no failure: the call succeeds but the cursor stays closed,
    // and bOuvert tells the two cases apart.
    if (!pi) return true;
    std::vector<IItemData*> tabRubriques;
    try {
        // The columns are numbered from 0 and end at the first null item. A column without an item
        // or description gets type 0 or declared size 0.
        for (unsigned i = 0;; ++i) {
            IItemData* piRubrique = pi->piGetItemDataIndice(i);
            if (!piRubrique) break;
            tabRubriques.push_back(piRubrique);
            SColonne c;
            const wchar_t* pszNom = piRubrique->pszGetNom();
            c.sNom = pszNom ? pszNom : L"";
            IItem* piItem = piRubrique->piGetItem();
            c.nTypeRubrique = piItem ? piItem->nGetTypeRubrique() : 0;
            INAItemDescription* piDescription = piItem ? piItem->piGetDescription() : nullptr;
            const int nDeclaree = piDescription ? piDescription->nGetTaille(-1) : 0;
            c.nTailleDeclaree = nDeclaree > 0 ? static_cast<uint32_t>(nDeclaree) : 0;
            m_tabColonnes.push_back(std::move(c));
        }
        // A result without rows skips the loop and still opens the cursor, so a later fetch gives
        // SQL_NO_DATA instead of 24000.
        for (pi->xParseFirst(nullptr, 0); !pi->bGetHEnDehors(); pi->xParseNext(nullptr, 0, 0)) {
            std::vector<CAny> ligne(tabRubriques.size());
            for (size_t i = 0; i < tabRubriques.size(); ++i) {
                CAny v;
                tabRubriques[i]->bGetValeur(&v, -1, 0);
                const size_t n = nGarde(v, m_tabColonnes[i].nTypeRubrique, &ligne[i]);
                // Running maximum of the text lengths: values of 3, 9 and 5 characters leave 9.
                if (n > m_tabColonnes[i].nTaille) m_tabColonnes[i].nTaille = static_cast<uint32_t>(n);
            }
            m_tabLignes.push_back(std::move(ligne));
        }
    } catch (CXError& e) {
        // Drops the rows already read, so that a result cut short by an engine error is never
        // served as if it were whole.
        Reset();
        if (pclErreur) pclErreur->SetLastError(L"01000", &e, NQOMSG_ERREUR_MOTEUR);
        return false;
    }
    m_bOuvert = true;
    return true;
}

int CODBCCursor::nFetch(int16_t nOrientation, int64_t nDecalage, const SRowset& st,
                        std::vector<CODBCDescriptorRecord>& tabLiaisons, CODBCError* pclErreur) {
    if (!m_bOuvert) {
        pclErreur->SetLastError(L"24000", L"Invalid cursor state: no result set.");
        return SQL_ERROR;
    }
    const int64_t nLignes = nGetNbLignes();
    // A rowset size of 0 is treated as 1.
    const int64_t nTaille = static_cast<int64_t>(st.nTaille ? st.nTaille : 1);
    int64_t nDebut = 0;
    switch (nOrientation) {
        case SQL_FETCH_NEXT:
            // Advances by the rows really fetched, not by the size asked for. With 10 rows and a
            // size of 4 the starts are 1, 5 and 9; the last rowset holds 2 rows, so the next start
            // is 11, past the end.
            nDebut = m_nDebut <= 0 ? 1 : m_nDebut + m_nTailleRowset;
            break;
        case SQL_FETCH_PRIOR:
            // At the first row or before it there is nothing prior, and 0 leads to SQL_NO_DATA.
            // From after the end of 10 rows, a size of 4 gives 7, the last full rowset.
            if (m_nDebut <= 1) nDebut = 0;
            else if (m_nDebut > nLignes) nDebut = nLignes - nTaille + 1;
            else nDebut = m_nDebut - nTaille;
            // A rowset that would start before the first row starts on it.
            if (m_nDebut > 1 && nDebut < 1) nDebut = 1;
            break;
        case SQL_FETCH_FIRST: nDebut = 1; break;
        // With 10 rows and a size of 4 this is row 7; with 3 rows it is held at 1. An empty result
        // also gives 1, which the range check below rejects.
        case SQL_FETCH_LAST: nDebut = nLignes - nTaille + 1 < 1 ? 1 : nLignes - nTaille + 1; break;
        case SQL_FETCH_ABSOLUTE:
            // Negative offsets count from the end: with 10 rows, -1 is row 10. An offset of -12
            // falls before the first row, giving no data with a size of 4 but row 1 with a size of
            // 20.
            if (nDecalage < 0) nDebut = nLignes + nDecalage + 1 < 1 && -nDecalage > nTaille ? 0
                                        : nLignes + nDecalage + 1 < 1                       ? 1
                                                                                            : nLignes + nDecalage + 1;
            else nDebut = nDecalage;
            break;
        case SQL_FETCH_RELATIVE:
            // Outside the rows the offset counts from the nearest edge: +3 from before the start
            // is row 3, and -2 from after 10 rows is row 9.
            if (m_nDebut <= 0) nDebut = nDecalage > 0 ? nDecalage : 0;
            else if (m_nDebut > nLignes) nDebut = nDecalage < 0 ? nLignes + nDecalage + 1 : nLignes + 1;
            else nDebut = m_nDebut + nDecalage;
            // A step back past the start lands on row 1 if it is no longer than the rowset. From
            // row 3 with a size of 4, -3 gives row 1, while -5 gives no data.
            if (nDebut < 1 && m_nDebut > 1 && -nDecalage <= nTaille) nDebut = 1;
            break;
        case SQL_FETCH_BOOKMARK: {
            if (!st.bSignets || !st.pSignet) {
                pclErreur->SetLastError(L"HY111", L"Invalid bookmark value.");
                return SQL_ERROR;
            }
            int32_t nSignet = 0;
            // The bookmark is a row number, so 7 with an offset of -2 fetches from row 5. memcpy
            // makes no demand on the pointer's alignment.
            std::memcpy(&nSignet, st.pSignet, sizeof(nSignet));
            nDebut = static_cast<int64_t>(nSignet) + nDecalage;
            break;
        }
        default:
            pclErreur->SetLastError(L"HY106", L"Fetch type out of range.");
            return SQL_ERROR;
    }
    if (nDebut < 1 || nDebut > nLignes) {
        // Parks the cursor just outside the rows, so that NEXT from before the start gives row 1
        // and PRIOR from after the end gives the last rowset. The size must go to 0 with it, or a
        // repeated NEXT would move further away.
        m_nDebut = nDebut < 1 ? 0 : nLignes + 1;
        m_nTailleRowset = 0;
        m_nPosition = 0;
        m_nColonneLue = 0xFFFF;
        if (st.pnLus) *st.pnLus = 0;
        if (st.pnLusAppel) *st.pnLusAppel = 0;
        for (uint64_t i = 0; i < st.nTaille; ++i) {
            if (st.pnStatuts) st.pnStatuts[i] = SQL_ROW_NOROW;
            if (st.pnStatutsAppel) st.pnStatutsAppel[i] = SQL_ROW_NOROW;
        }
        return SQL_NO_DATA;
    }
    m_nDebut = nDebut;
    // The last rowset may be short: starting at row 9 of 10 with a size of 4, it holds 2 rows.
    m_nTailleRowset = nTaille < nLignes - nDebut + 1 ? nTaille : nLignes - nDebut + 1;
    m_nPosition = 0;
    m_nColonneLue = 0xFFFF;
    m_nDecalageLu = 0;
    // The offset is read through the pointer at each fetch, so the application can shift its
    // buffers without binding again.
    const int64_t nBase = st.pnDecalage ? *st.pnDecalage : 0;
    int nRetour = SQL_SUCCESS;
    for (int64_t r = 0; r < nTaille; ++r) {
        // The loop runs over the size asked for, so the status entries past a short rowset are
        // marked as holding no row.
        if (r >= m_nTailleRowset) {
            if (st.pnStatuts) st.pnStatuts[r] = SQL_ROW_NOROW;
            if (st.pnStatutsAppel) st.pnStatutsAppel[r] = SQL_ROW_NOROW;
            continue;
        }
        const std::vector<CAny>& ligne = m_tabLignes[static_cast<size_t>(m_nDebut + r - 1)];
        uint16_t nStatut = SQL_ROW_SUCCESS;
        for (size_t c = 0; c < tabLiaisons.size(); ++c) {
            CODBCDescriptorRecord& l = tabLiaisons[c];
            // A column counts as bound if it has a data buffer or an indicator; one with an
            // indicator alone still goes through the conversion.
            if (!l.m_pData && !l.m_pnIndicateur) continue;
            if (c == 0 && !st.bSignets) continue;
            if (c > m_tabColonnes.size()) continue;
            // Row-wise: each row's structure nTypeLiaison bytes on; else
            // each column's array of elements of the buffer's size.
            const int64_t nPas = st.nTypeLiaison ? static_cast<int64_t>(st.nTypeLiaison)
                                                 : static_cast<int64_t>(nGetTailleType(l.m_nTypeBuffer, l.m_nLongueurBuffer));
            // The offset and step are in bytes and apply to data and indicator alike. Row-wise
            // with 48-byte structures, r = 2 moves both by 96; column-wise, the indicator moves by
            // 2 * sizeof(SQLLEN).
            const int64_t nPasIndicateur = st.nTypeLiaison ? static_cast<int64_t>(st.nTypeLiaison)
                                                           : static_cast<int64_t>(sizeof(SQLLEN));
            char* pData = l.m_pData ? static_cast<char*>(l.m_pData) + nBase + r * nPas : nullptr;
            SQLLEN* pnInd = l.m_pnIndicateur ? reinterpret_cast<SQLLEN*>(reinterpret_cast<char*>(l.m_pnIndicateur) +
                                                                         nBase + r * nPasIndicateur)
                                             : nullptr;
            const CAny v = c == 0 ? Signet(m_nDebut + r) : ligne[c - 1];
            // Resolved in a local copy: the binding keeps SQL_C_DEFAULT and is resolved again for
            // the column types of the next result.
            SQLSMALLINT nTypeC = l.m_nTypeBuffer;
            if (nTypeC == SQL_C_DEFAULT) nTypeC = c == 0 ? SQL_C_ULONG : nTradSqlC(nTradNqSql(m_tabColonnes[c - 1].nTypeRubrique, true));
            if (c == 0 && (nTypeC == SQL_C_BOOKMARK || nTypeC == SQL_C_VARBOOKMARK)) nTypeC = SQL_C_ULONG;
            char szEtat[6] = {};
            // A fresh offset for each value: a fetch converts from the beginning and leaves
            // nGetData's piecewise offset alone.
            uint32_t nOffset = 0;
            const SQLRETURN n = ConvertAny2ODBC(v, pData, l.m_nLongueurBuffer, nTypeC, &nOffset, pnInd, szEtat);
            if (n == SQL_SUCCESS_WITH_INFO) {
                // A warning does not replace an error already noted for the row; the remaining
                // columns are converted in either case.
                if (nStatut == SQL_ROW_SUCCESS) nStatut = SQL_ROW_SUCCESS_WITH_INFO;
                NoteEtat(pclErreur, szEtat, n);
            } else if (n == SQL_ERROR) {
                nStatut = SQL_ROW_ERROR;
                NoteEtat(pclErreur, szEtat, n);
            }
        }
        if (st.pnStatuts) st.pnStatuts[r] = nStatut;
        if (st.pnStatutsAppel) st.pnStatutsAppel[r] = nStatut;
        // A failed row makes the call fail only when the rowset size is 1. In a larger rowset the
        // call returns SQL_SUCCESS_WITH_INFO and the status array shows which row failed.
        if (nStatut == SQL_ROW_ERROR) nRetour = nTaille == 1 ? SQL_ERROR : SQL_SUCCESS_WITH_INFO;
        else if (nStatut == SQL_ROW_SUCCESS_WITH_INFO && nRetour == SQL_SUCCESS) nRetour = SQL_SUCCESS_WITH_INFO;
    }
    if (st.pnLus) *st.pnLus = static_cast<uint64_t>(m_nTailleRowset);
    if (st.pnLusAppel) *st.pnLusAppel = static_cast<uint64_t>(m_nTailleRowset);
    return nRetour;
}

int CODBCCursor::nPositionne(uint64_t nLigne, CODBCError* pclErreur) {
    // A fetch that ended in SQL_NO_DATA leaves m_nDebut outside the rows, so it is refused here
    // too.
    if (!m_bOuvert || m_nDebut < 1 || m_nDebut > nGetNbLignes()) {
        pclErreur->SetLastError(L"24000", L"Invalid cursor state: no rowset fetched.");
        return SQL_ERROR;
    }
    if (nLigne == 0) {
        pclErreur->SetLastError(L"HY109", L"Invalid cursor position: row 0 is no row to position on.");
        return SQL_ERROR;
    }
    // The limit is the number of rows fetched, not the size asked for: row 3 is refused in a last
    // rowset of 2 rows.
    if (nLigne > static_cast<uint64_t>(m_nTailleRowset)) {
        pclErreur->SetLastError(L"HY107", L"Row value out of range: the rowset has fewer rows.");
        return SQL_ERROR;
    }
    m_nPosition = static_cast<int64_t>(nLigne) - 1;
    // SQLGetData starts over on the new row.
    m_nColonneLue = 0xFFFF;
    m_nDecalageLu = 0;
    return SQL_SUCCESS;
}

int CODBCCursor::nGetData(uint16_t nColonne, int16_t nTypeC, void* pBuffer, int64_t nLongueur, int64_t* pnIndicateur,
                          bool bSignets, CODBCError* pclErreur) {
    if (!m_bOuvert || m_nDebut < 1 || m_nDebut > nGetNbLignes()) {
        pclErreur->SetLastError(L"24000", L"Invalid cursor state: no current row.");
        return SQL_ERROR;
    }
    if (nColonne > m_tabColonnes.size() || (nColonne == 0 && !bSignets)) {
        pclErreur->SetLastError(L"07009", L"Invalid descriptor index.");
        return SQL_ERROR;
    }
    // Reading the same column again continues where the last call stopped. Going to another column
    // and back starts the first one over.
    if (nColonne != m_nColonneLue) {
        m_nColonneLue = nColonne;
        m_nDecalageLu = 0;
    }
    // With a rowset starting at row 5 and a position of 2, this is row 7, stored at index 6.
    const int64_t nLigne = m_nDebut + m_nPosition;
    const CAny v = nColonne == 0 ? Signet(nLigne) : m_tabLignes[static_cast<size_t>(nLigne - 1)][nColonne - 1];
    if (nTypeC == SQL_C_DEFAULT) nTypeC = nColonne == 0 ? SQL_C_ULONG : nTradSqlC(nTradNqSql(m_tabColonnes[nColonne - 1].nTypeRubrique, true));
    if (nColonne == 0 && (nTypeC == SQL_C_BOOKMARK || nTypeC == SQL_C_VARBOOKMARK)) nTypeC = SQL_C_ULONG;
    char szEtat[6] = {};
    // The offset is passed by address and kept in the member, which is how successive calls
    // deliver a long value piece by piece.
    const SQLRETURN n = ConvertAny2ODBC(v, pBuffer, static_cast<SQLLEN>(nLongueur), nTypeC, &m_nDecalageLu,
                                        reinterpret_cast<SQLLEN*>(pnIndicateur), szEtat);
    // SQL_NO_DATA is the normal end of a piecewise read, so it is returned without a diagnostic.
    if (n != SQL_NO_DATA) NoteEtat(pclErreur, szEtat, n);
    return n;
}
