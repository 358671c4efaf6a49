// CODBCCursor: the rows of a statement's result as the application reads
// them. The result is read whole when the statement runs (its columns and
// every row, as engine values), so that every fetch orientation, bookmarks
// and rowsets of any size read the same rows. A rowset is written into the
// application's bound columns (row-wise or column-wise) with a status per
// row and the number of rows fetched; SQLGetData reads a column of the
// rowset's current row (its first, or the one SQLSetPos positioned on),
// piece by piece. The cursor is read-only: positioning is its only
// operation on a rowset's rows.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "base/values/Any.h"
#include "odbc/descripteur/ODBCDescriptorRecord.h"

class IDataAccess;
class CODBCError;

class CODBCCursor {
public:
    struct SColonne {
        std::wstring sNom;
        int nTypeRubrique = 0;  // the engine's item type
        uint32_t nTaille = 0;   // the longest value's length in characters (texts)
        uint32_t nTailleDeclaree = 0;  // the size its item declares (0: none)
    };
    // What the fetch takes from the statement's attributes.
    struct SRowset {
        uint64_t nTaille = 1;            // SQL_ATTR_ROW_ARRAY_SIZE
        uint64_t nTypeLiaison = 0;       // SQL_ATTR_ROW_BIND_TYPE (0: column-wise)
        int64_t* pnDecalage = nullptr;   // SQL_ATTR_ROW_BIND_OFFSET_PTR
        uint16_t* pnStatuts = nullptr;   // SQL_ATTR_ROW_STATUS_PTR
        uint64_t* pnLus = nullptr;       // SQL_ATTR_ROWS_FETCHED_PTR
        const void* pSignet = nullptr;   // SQL_ATTR_FETCH_BOOKMARK_PTR
        bool bSignets = false;           // SQL_ATTR_USE_BOOKMARKS on
        // The call's own outputs (SQLExtendedFetch's row status array and
        // rows fetched), written beside the attributes' ones.
        uint16_t* pnStatutsAppel = nullptr;
        uint64_t* pnLusAppel = nullptr;
    };

    // Reads the result whole; false with the engine's error in *pclErreur's
    // diagnostic.
    bool bCharge(IDataAccess* pi, CODBCError* pclErreur);
    void Reset();
    bool bOuvert() const { return m_bOuvert; }
    const std::vector<SColonne>& Colonnes() const { return m_tabColonnes; }
    int64_t nGetNbLignes() const { return static_cast<int64_t>(m_tabLignes.size()); }

    // SQLFetchScroll: the rowset at the orientation, written into the
    // bound columns (tabLiaisons[0] the bookmark column). The SQL return
    // code; its diagnostic in *pclErreur.
    int nFetch(int16_t nOrientation, int64_t nDecalage, const SRowset& st,
               std::vector<CODBCDescriptorRecord>& tabLiaisons, CODBCError* pclErreur);
    // SQLSetPos(SQL_POSITION): row nLigne (1-based) of the rowset becomes
    // the one SQLGetData reads. 24000 without a rowset, HY109 for row 0,
    // HY107 past the rowset's rows.
    int nPositionne(uint64_t nLigne, CODBCError* pclErreur);
    // SQLGetData on the rowset's current row (column 0: its bookmark).
    int nGetData(uint16_t nColonne, int16_t nTypeC, void* pBuffer, int64_t nLongueur, int64_t* pnIndicateur,
                 bool bSignets, CODBCError* pclErreur);

private:
    bool m_bOuvert = false;
    std::vector<SColonne> m_tabColonnes;
    std::vector<std::vector<CAny>> m_tabLignes;
    // The rowset's first row (1-based; 0 before the first, size + 1 after
    // the last) and its size.
    int64_t m_nDebut = 0;
    int64_t m_nTailleRowset = 0;
    // The current row within the rowset (0: its first).
    int64_t m_nPosition = 0;
    // SQLGetData's column last read and the part of it already given.
    uint16_t m_nColonneLue = 0xFFFF;
    uint32_t m_nDecalageLu = 0;
};
