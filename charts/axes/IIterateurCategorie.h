// The counted walk over the categories that the drawers draw (count 1 at
// creation). The chart hands one out (Graphe::DemarreParcoursCategorie): the
// simple iterator of charts/model/IterateurCategorie.h, one category at a
// time, or an iterator over the samples of the down-sampler
// (charts/axes/EchantilloneurGraphe.h), which may skip or merge categories.
#pragma once
#include <cstdint>

class IIterateurCategorie {
public:
    virtual int vAddRef() = 0;
    virtual int vRelease() = 0;
    virtual ~IIterateurCategorie() = default;
    virtual void vIteratorNext() = 0;
    virtual bool vbIteratorValid() const = 0;
    virtual int32_t vnIteratorGetValue() const = 0;
    // The value of a series at the current category; false when none.
    virtual bool vbGetSeriesValue(int nSerie, double& dValeur) const = 0;
    // Sets the direction and restarts at last (reversed) or first.
    virtual void vReverse(int bInverse) = 0;
    // The range [first, end) of categories merged into the current one;
    // false when the iterator merges none.
    virtual bool vbGetCategorieRange(int& nPremiere, int& nFin) const = 0;
};
