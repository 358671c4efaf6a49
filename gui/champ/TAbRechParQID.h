// The objects of a window by 64-bit identifier: what the change of language
// of an open window pairs its live controls and menu options with in the
// copies read in the old and the new language.
#pragma once
#include <cstdint>
#include <deque>

#include "base/containers/HashBase.h"

class CObjetAPCodeOBJ;

class CTAbRechParQID final : public CHashBase {
public:
    explicit CTAbRechParQID(int nNbBucket) : CHashBase(nNbBucket < 1 ? 1 : nNbBucket) {}

    // The sum of the identifier's two 32-bit halves.
    uint32_t dwVHashVal(const void* pCle) const override;
    bool bCleEgales(const void* pCleStockee, const void* pCle) const override;

    // Adds the object under its identifier; an identifier already present
    // keeps its first object.
    void AjouteObjet(CObjetAPCodeOBJ* pclObjet);
    CObjetAPCodeOBJ* pclCherche(uint64_t qwID) const;

private:
    std::deque<uint64_t> m_tabCles;  // the keys' storage: the entries point into it
};
