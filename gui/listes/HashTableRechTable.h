// The hash table behind a table control's search cache (a value to the
// cache entry of its row). Search kind 1 keys are integers compared by the
// language's equality; other kinds are texts compared under the current
// language with case ignored (the string library's flags 0x10000001),
// leading spaces skipped and trailing ones kept. The cache that owns the
// table and its entries belongs to the table control.
#pragma once
#include <cstdint>

#include "base/containers/THashTable.h"

class CAny;
struct STInfoCacheRechTable;

class CHashTableRechTable final : public CTHashTable<STInfoCacheRechTable*, CAny const*> {
public:
    static constexpr int NB_BUCKET = 127;
    // The search kind whose keys are integers.
    static constexpr int32_t RECHERCHE_ENTIER = 1;

    explicit CHashTableRechTable(int32_t nTypeRecherche) : CTHashTable(NB_BUCKET), m_nTypeRecherche(nTypeRecherche) {}

    int32_t nGetTypeRecherche() const { return m_nTypeRecherche; }

    // Kind 1: the value read as a 32-bit integer. Other kinds: over the
    // value's text mapped under the flags 0x10000001, leading spaces
    // skipped, with m = 5: h += c x m x m, then m += the next character.
    uint32_t dwVHashVal(const CAny* pclCle) const override;
    bool bCleEgales(const CAny* pclCleStockee, const CAny* pclCle) const override;

private:
    int32_t m_nTypeRecherche;
};
