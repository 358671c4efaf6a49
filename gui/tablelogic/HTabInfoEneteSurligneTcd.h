// The highlights of the headers of a pivot table: for each header
// position (the three numbers that place a header in the pivot table) the
// search highlight drawn on it. Each entry owns a copy of the position and
// one reference on its highlight.
#pragma once
#include <cstdint>

#include "base/containers/THashTable.h"
#include "base/objects/AddRefRelease.h"

// Where a header of a pivot table sits: three 32-bit numbers, compared
// together.
struct STInfoPosEnteteOlap {
    int32_t nA = 0;
    int32_t nB = 0;
    int32_t nC = 0;
};
static_assert(sizeof(STInfoPosEnteteOlap) == 12);

// A search highlight: a counted object shared by the headers it is drawn on.
class CSurligneRech : public CAddRefRelease {};

// One entry of the table: the position (the entry's key) and its highlight.
struct CInfoEneteteEtSurligne {
    STInfoPosEnteteOlap stPos;
    CSurligneRech* pclSurligne = nullptr;  // one reference
};

class CHTabInfoEneteSurligneTcd final
    : public CTHashTable<CInfoEneteteEtSurligne*, const STInfoPosEnteteOlap*> {
public:
    static constexpr int NB_BUCKET = 43;

    CHTabInfoEneteSurligneTcd() : CTHashTable(NB_BUCKET) {}
    ~CHTabInfoEneteSurligneTcd() override { SupprimeEtLibereTout(); }

    // c × 2000 + a × 256 + b, modulo 2^32.
    uint32_t dwVHashVal(const STInfoPosEnteteOlap* pstPos) const override;
    bool bCleEgales(const STInfoPosEnteteOlap* pstStockee, const STInfoPosEnteteOlap* pstPos) const override;

    // The highlight of that header (no reference added), or null.
    CSurligneRech* pclGetInfoSurligne(const STInfoPosEnteteOlap& stPos) const;
    // Gives the header its highlight (a reference taken); null removes the
    // header's entry.
    void SetInfoSurligne(const STInfoPosEnteteOlap& stPos, CSurligneRech* pclSurligne);
    // Releases every highlight and frees every entry.
    void SupprimeEtLibereTout();
};
