// The search cache of a table control: one column's values mapped to the
// first row that holds each of them, so that repeated searches on that column
// are hash lookups. The cache keeps its own copy of each value (a row's cells
// may be reallocated under it) and follows rows added and deleted; any other
// change of the rows empties it (CChampTable::_vVideCacheTableCherche).
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "base/values/Any.h"
#include "gui/listes/HashTableRechTable.h"

class CChampTable;

// One cached value and the first row holding it.
struct STInfoCacheRechTable {
    CAny clValeur;
    int64_t nLigne = -1;
};

class CCacheRechChampTable {
public:
    // nType: 0 text, 1 number (CHashTableRechTable::RECHERCHE_ENTIER).
    CCacheRechChampTable(CChampTable* pclTable, int nCol, int nType);
    CCacheRechChampTable(const CCacheRechChampTable&) = delete;
    CCacheRechChampTable& operator=(const CCacheRechChampTable&) = delete;
    ~CCacheRechChampTable();

    int nGetColonne() const { return m_nCol; }
    int nGetType() const { return m_nType; }
    // The rows the cache follows (the table's row count while it is right).
    int64_t nGetNbLigne() const { return m_nNbLigne; }
    int64_t nGetNbValeur() const { return static_cast<int64_t>(m_tabParLigne.size()); }

    // Every row of the table added in order (the first row of each value wins).
    void RemplirCache();
    // For the cached column only: true when the cache answers, with the row
    // holding the value or -1 (not in the column); false when the cache
    // cannot answer (another column, an invalidated cache, a row without
    // cells).
    bool bRecherche(const CAny& clValeur, int nCol, int64_t* pnLigne) const;
    // The row's value added; with bInsere the rows at and after it first move
    // up by one. A value already cached keeps the first of its rows.
    void AjouteValCache(int64_t nLigne, bool bInsere);
    // The row's value taken out before the row goes; the next row holding an
    // equal value takes the entry over; the rows after it move down by one.
    void SupprimeValCache(int64_t nLigne);
    // Rows from nLigne on move by nDelta.
    void DecaleDe1ElemApres(int64_t nLigne, int nDelta);
    // Forgets the column: the cache answers nothing any more.
    void InvalideCache() { m_nCol = -1; }
    // The row of a value (-1 none), for checks.
    int64_t nGetLigneValeur(const CAny& clValeur) const;

private:
    const CAny* _pclCellule(int64_t nLigne) const;
    bool _bEgales(const CAny& a, const CAny& b) const { return m_clHash.bCleEgales(&a, &b); }
    void _VideCache();
    // Position of the first entry at or after row nLigne in m_tabParLigne.
    size_t _nGetPosInsertionTableLineaire(int64_t nLigne) const;
    // Position of the entry of row nLigne, or -1.
    int64_t _nRechPosTableLineaire(int64_t nLigne) const;
    void _Ajoute(std::unique_ptr<STInfoCacheRechTable> pst);
    void _Retire(STInfoCacheRechTable* pst);

    CChampTable* m_pclTable;
    int m_nCol;
    int m_nType;
    int64_t m_nNbLigne = 0;
    CHashTableRechTable m_clHash;
    // The entries ordered by row (owned).
    std::vector<std::unique_ptr<STInfoCacheRechTable>> m_tabParLigne;
};
