// The search cache of a table control (see CacheRechChampTable.h).
#include "gui/table/CacheRechChampTable.h"

#include <algorithm>

#include "gui/table/ChampTable.h"

CCacheRechChampTable::CCacheRechChampTable(CChampTable* pclTable, int nCol, int nType)
    : m_pclTable(pclTable), m_nCol(nCol), m_nType(nType), m_clHash(nType) {
    m_tabParLigne.reserve(8);
}

CCacheRechChampTable::~CCacheRechChampTable() { _VideCache(); }

// The hash goes first because its results are pointers to entries that m_tabParLigne owns; the
// other order would leave it holding pointers to freed entries.
void CCacheRechChampTable::_VideCache() {
    m_clHash.SupprimeTout();
    m_tabParLigne.clear();
    m_nNbLigne = 0;
}

const CAny* CCacheRechChampTable::_pclCellule(int64_t nLigne) const {
    if (!m_pclTable || m_nCol < 0) return nullptr;
    return m_pclTable->pclGetCellValueConst(m_nCol, nLigne, false);
}

void CCacheRechChampTable::RemplirCache() {
    _VideCache();
    if (m_nCol < 0) return;
    const int64_t nNb = m_pclTable->nListeOccurrence();
    // Below 128 rows the hash keeps its size. From there on it is sized once for the case where
    // all values differ, 500 rows giving 501, and the minimum keeps the cast to int from
    // overflowing.
    if (nNb >= 128) m_clHash.RedimensionneTable(static_cast<int>(std::min<int64_t>(nNb + 1, 0x7FFFFFFF)));
    for (int64_t i = 0; i < nNb; ++i) {
        // Counted before the two skips below, so the total covers rows without a cell and repeated
        // values: a column holding A, B, A gives 3 rows and 2 entries, A on row 0 and B on row 1.
        ++m_nNbLigne;
        const CAny* pcl = _pclCellule(i);
        if (!pcl) continue;
        STInfoCacheRechTable* pstExistant = nullptr;
        if (m_clHash.bRecherche(pcl, &pstExistant, nullptr)) continue;
        auto pst = std::make_unique<STInfoCacheRechTable>();
        pst->clValeur = *pcl;
        pst->nLigne = i;
        // Rows come in order: the entry goes last.
        m_clHash.Ajoute(&pst->clValeur, pst.get());
        m_tabParLigne.push_back(std::move(pst));
    }
}

bool CCacheRechChampTable::bRecherche(const CAny& clValeur, int nCol, int64_t* pnLigne) const {
    if (m_nCol < 0 || nCol != m_nCol) return false;
    STInfoCacheRechTable* pst = nullptr;
    if (!m_clHash.bRecherche(&clValeur, &pst, nullptr)) {
        *pnLigne = -1;
        return true;
    }
    // When the cached row gives no cell, *pnLigne is left untouched, so the caller must not read
    // it after a false.
    if (!_pclCellule(pst->nLigne)) return false;
    *pnLigne = pst->nLigne;
    return true;
}

int64_t CCacheRechChampTable::nGetLigneValeur(const CAny& clValeur) const {
    STInfoCacheRechTable* pst = nullptr;
    return m_clHash.bRecherche(&clValeur, &pst, nullptr) ? pst->nLigne : -1;
}

size_t CCacheRechChampTable::_nGetPosInsertionTableLineaire(int64_t nLigne) const {
    // With entries on rows 0, 3 and 7, row 3 gives position 1, row 4 gives 2 and row 9 gives 3,
    // the size of the list: a valid place to insert but not to read.
    auto it = std::lower_bound(m_tabParLigne.begin(), m_tabParLigne.end(), nLigne,
                               [](const std::unique_ptr<STInfoCacheRechTable>& p, int64_t n) { return p->nLigne < n; });
    return static_cast<size_t>(it - m_tabParLigne.begin());
}

int64_t CCacheRechChampTable::_nRechPosTableLineaire(int64_t nLigne) const {
    const size_t n = _nGetPosInsertionTableLineaire(nLigne);
    return n < m_tabParLigne.size() && m_tabParLigne[n]->nLigne == nLigne ? static_cast<int64_t>(n) : -1;
}

void CCacheRechChampTable::_Ajoute(std::unique_ptr<STInfoCacheRechTable> pst) {
    const size_t n = _nGetPosInsertionTableLineaire(pst->nLigne);
    m_clHash.AjouteDYN(&pst->clValeur, pst.get());
    m_tabParLigne.insert(m_tabParLigne.begin() + static_cast<std::ptrdiff_t>(n), std::move(pst));
}

void CCacheRechChampTable::_Retire(STInfoCacheRechTable* pst) {
    // The hash removes by value, so it goes before the erase, which destroys *pst and that value
    // with it. The caller's pointer is dead on return.
    m_clHash.bSupprime(&pst->clValeur);
    const int64_t n = _nRechPosTableLineaire(pst->nLigne);
    if (n >= 0) m_tabParLigne.erase(m_tabParLigne.begin() + n);
}

void CCacheRechChampTable::DecaleDe1ElemApres(int64_t nLigne, int nDelta) {
    // The entries move together, so their order holds as long as a move down does not land on a
    // row still cached; SupprimeValCache takes that entry out first.
    for (size_t i = _nGetPosInsertionTableLineaire(nLigne); i < m_tabParLigne.size(); ++i)
        m_tabParLigne[i]->nLigne += nDelta;
}

void CCacheRechChampTable::AjouteValCache(int64_t nLigne, bool bInsere) {
    if (m_nCol < 0) return;
    // The shift comes before the lookup: with A cached on row 4 and another A inserted there, the
    // old entry is already on row 5, counts as later and gives way to row 4.
    if (bInsere) DecaleDe1ElemApres(nLigne, 1);
    ++m_nNbLigne;
    const CAny* pcl = _pclCellule(nLigne);
    if (!pcl) return;
    STInfoCacheRechTable* pstExistant = nullptr;
    if (m_clHash.bRecherche(pcl, &pstExistant, nullptr)) {
        // The cache answers the first row holding a value, as the linear
        // search does: a row inserted before the cached one takes its place.
        if (pstExistant->nLigne <= nLigne) return;
        _Retire(pstExistant);
    }
    auto pst = std::make_unique<STInfoCacheRechTable>();
    pst->clValeur = *pcl;
    pst->nLigne = nLigne;
    _Ajoute(std::move(pst));
}

void CCacheRechChampTable::SupprimeValCache(int64_t nLigne) {
    if (m_nCol < 0) return;
    if (m_nNbLigne > 0) --m_nNbLigne;
    const int64_t nPos = _nRechPosTableLineaire(nLigne);
    if (nPos >= 0) {
        STInfoCacheRechTable* pst = m_tabParLigne[static_cast<size_t>(nPos)].get();
        // The next row holding an equal value takes the entry over (its row
        // number once the deleted row is gone). It is looked for past the
        // very next row too: a value still in the column must stay found.
        const int64_t nNb = m_pclTable->nListeOccurrence();
        int64_t nSuivante = -1;
        for (int64_t i = nLigne + 1; i < nNb; ++i) {
            const CAny* pcl = _pclCellule(i);
            if (pcl && _bEgales(pst->clValeur, *pcl)) {
                nSuivante = i;
                break;
            }
        }
        _Retire(pst);
        if (nSuivante >= 0) {
            auto pstNouveau = std::make_unique<STInfoCacheRechTable>();
            pstNouveau->clValeur = *_pclCellule(nSuivante);
            pstNouveau->nLigne = nSuivante;
            _Ajoute(std::move(pstNouveau));
        }
    }
    // An entry that took over was stored under its row number before the deletion, so this moves
    // it too: deleting row 2 with the next equal value on row 6 leaves the entry on row 5.
    DecaleDe1ElemApres(nLigne + 1, -1);
}
