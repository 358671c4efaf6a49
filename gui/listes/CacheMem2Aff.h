// The list's cache of displayed texts by stored value. A list filled from a
// data file (direct access or the file read into memory) finds the
// displayed text of a stored value by searching the file, not its lines;
// this cache keeps each answer, a text or "no record holds that value",
// until what the file shows may have changed (restart, repaint from the
// file, repositioning), so each value is searched once in between.
#pragma once
#include <cstdint>

#include "base/containers/THashTable.h"

class CAny;
class CTString;

class CCacheMem2Aff final : public CTHashTable<wchar_t*, CAny const*> {
public:
    static constexpr int NB_BUCKET = 31;

    CCacheMem2Aff() : CTHashTable(NB_BUCKET) {}
    ~CCacheMem2Aff() override { LibereTout(); }

    // Adds a copy of the value as key and a copy of the text as value (a
    // null text records that no record holds the value). No duplicate check:
    // callers add only after a failed lookup.
    void AjouteElement(const CAny& clValeur, const wchar_t* pszTexte);
    // False when the value is not in the cache. Otherwise true; a stored
    // text goes into *psTexte with *pnAvecTexte 1; a recorded absence sets
    // *pnAvecTexte to 0 and leaves *psTexte alone.
    bool bRechercheValAff(const CAny& clValeur, CTString* psTexte, int* pnAvecTexte) const;
    // Empties the cache, freeing every key and text; it stays usable.
    void LibereTout();

    // h = 0; for byte b at index i of the value's data: h = (h + b) XOR i.
    // An empty value (no type) and a value of no data hash to 0, a value
    // whose data cannot be had to 1.
    uint32_t dwVHashVal(const CAny* pclCle) const override;
    // Different types differ; two empty values are equal; otherwise the
    // language's equality.
    bool bCleEgales(const CAny* pclCleStockee, const CAny* pclCle) const override;
};
