// Down-sampling of long category ranges. A chart with many categories is
// drawn through an iterator that may skip or merge categories:
// - the largest-triangle-three-buckets reduction keeps, in each bucket of
//   categories, the point that makes the largest triangle with the point
//   kept before it and the average point of the next bucket (curves);
// - the aggregation by distance merges neighbouring categories that fall
//   closer together on screen than a minimum distance, each group giving
//   the sum, mean, minimum or maximum of its values (bars).
// The chart is the data source (ISourceEchantillon): screen points and
// values of (series, category). The sampler keeps one array of samples per
// series until its cache is cleared (before each drawing); every request
// for a cached series answers the cached array, whatever its range or
// method.
#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "base/gdi/Rectangle2D.h"
#include "base/objects/AddRefRelease.h"
#include "charts/axes/IIterateurCategorie.h"

// What the sampler reads of a chart.
class ISourceEchantillon {
public:
    // The pixel position of a point; false when it has none.
    virtual bool vbGetPositionEcran(int nSerie, int nCategorie, CPoint2D& pt) const = 0;
    // The value of a point; false when it has none.
    virtual bool vbGetValeur(int nSerie, int nCategorie, double& dValeur) const = 0;

protected:
    virtual ~ISourceEchantillon() = default;
};

// How a group of categories gives one value.
enum EAlgoAgregationEchantillon : int {
    AGREGATION_AUCUNE = 0,  // a plain sample of one category
    AGREGATION_SOMME = 1,
    AGREGATION_MOYENNE = 2,
    AGREGATION_MINIMUM = 3,
    AGREGATION_MAXIMUM = 4,
};

// One sample: a category, plain or standing for a group [first, end).
class CEchantillonCategorie {
public:
    CEchantillonCategorie() = default;
    // A plain sample of one category.
    void SetEchantillon(const ISourceEchantillon* piSource, int nCategorie);
    // An aggregated sample at nCategorie for the categories first to end - 1.
    void SetAgregation(const ISourceEchantillon* piSource, int nCategorie, int nPremiere, int nFin,
                       EAlgoAgregationEchantillon eAlgo);
    int nGetCategorie() const { return m_nCategorie; }
    EAlgoAgregationEchantillon eGetAlgo() const { return m_eAlgo; }
    // False for a plain sample, else the group's first and end.
    bool bGetIntervalCategorie(int& nPremiere, int& nFin) const;
    // Plain sample: the source's value. Aggregated sample: the cached value
    // of the series, else the group's value (computed, cached, true); false
    // without source.
    bool bGetValueSerie(int nSerie, double& dValeur);

    // The aggregate over [first, end) of the values the source gives: kind 1
    // the sum, 2 the mean (0 without values), 3 the minimum, 4 the maximum
    // (the largest double and its negative for a group without values), any
    // other kind 0.
    static double s_dAgrege(const ISourceEchantillon* piSource, int nSerie, int nPremiere, int nFin,
                            EAlgoAgregationEchantillon eAlgo);

private:
    int32_t m_nCategorie = -1;
    int32_t m_nPremiere = -1;
    int32_t m_nFin = -1;
    EAlgoAgregationEchantillon m_eAlgo = AGREGATION_AUCUNE;
    const ISourceEchantillon* m_piSource = nullptr;    // not owned
    std::unordered_map<int32_t, double> m_mapValeurs;  // aggregated value per series
};

// The walk over a copy of an array of samples.
class CIterateurCategorieEchantillon : public CImplInterfaceAddRefRelease<IIterateurCategorie, CAddRefRelease> {
public:
    explicit CIterateurCategorieEchantillon(const std::vector<CEchantillonCategorie>& tab) : m_tab(tab) {}
    ~CIterateurCategorieEchantillon() override = default;
    void vIteratorNext() override;
    bool vbIteratorValid() const override;
    // The category of the current sample; -1 when not valid.
    int32_t vnIteratorGetValue() const override;
    // The current sample's value (aggregates cached in this copy only).
    bool vbGetSeriesValue(int nSerie, double& dValeur) const override;
    void vReverse(int bInverse) override;
    // The current sample's group when it is an aggregated sample.
    bool vbGetCategorieRange(int& nPremiere, int& nFin) const override;
    int64_t nGetNbEchantillon() const { return static_cast<int64_t>(m_tab.size()); }

private:
    mutable std::vector<CEchantillonCategorie> m_tab;
    int64_t m_nIndex = 0;
    int32_t m_bInverse = 0;
};

class IEchantilloneurGraphe {
public:
    virtual ~IEchantilloneurGraphe() = default;
    virtual void vClearCache() = 0;
    // A new iterator (count 1, owned by the caller) over the triangle
    // samples of the series.
    virtual IIterateurCategorie* vpiEchantillone(const ISourceEchantillon* piSource, int nSerie, int nPremiere,
                                                 int nDerniere, int nBuckets) const = 0;
    // A new iterator over the aggregated samples of the series.
    virtual IIterateurCategorie* vpiAgrege(EAlgoAgregationEchantillon eAlgo, const ISourceEchantillon* piSource,
                                           int nSerie, int nPremiere, int nDerniere, int nDistanceMin) const = 0;
};

class CEchantilloneurGraphe : public IEchantilloneurGraphe {
public:
    // A bucket definition: categories first to last in n buckets.
    struct STDefData {
        int32_t nPremiere = 0;
        int32_t nDerniere = 0;
        int32_t nNbBuckets = 0;
    };

    CEchantilloneurGraphe() = default;
    CEchantilloneurGraphe(const CEchantilloneurGraphe&) = delete;
    CEchantilloneurGraphe& operator=(const CEchantilloneurGraphe&) = delete;
    ~CEchantilloneurGraphe() override { vClearCache(); }

    void vClearCache() override { m_mapCache.clear(); }
    IIterateurCategorie* vpiEchantillone(const ISourceEchantillon* piSource, int nSerie, int nPremiere, int nDerniere,
                                         int nBuckets) const override;
    IIterateurCategorie* vpiAgrege(EAlgoAgregationEchantillon eAlgo, const ISourceEchantillon* piSource, int nSerie,
                                   int nPremiere, int nDerniere, int nDistanceMin) const override;
    // Number of cached series (tests).
    size_t nGetNbSerieEnCache() const { return m_mapCache.size(); }

    // ---- The computations (static, on any source) ----
    static int __nNbBuckets(const STDefData& st) { return st.nNbBuckets; }
    // Bucket 0 is first, bucket n - 1 is last; the n - 2 inner buckets share
    // the categories between in order, the first (k mod (n - 2)) of them one
    // more. lo > hi for an empty bucket.
    static void __GetBucketBounds(const STDefData& st, int nBucket, int& nLo, int& nHi);
    // The average screen point of a bucket (integer division; a point
    // without position counts as (0, 0); (0, 0) for an empty bucket).
    static CPoint2D __clCalculeMoyenneGeometriquePointBucket(const ISourceEchantillon* piSource, int nSerie,
                                                             const STDefData& st, int nBucket);
    // Twice the triangle's area: |(a.x - c.x)(b.y - a.y) + (a.x - b.x)(a.y - c.y)|.
    static int64_t __nCalculeAireTriangle(CPoint2D a, CPoint2D b, CPoint2D c);
    static std::vector<CEchantillonCategorie> __pclLargestTriangle3Buckets(const ISourceEchantillon* piSource,
                                                                           int nSerie, int nPremiere, int nDerniere,
                                                                           int nBuckets);
    static std::vector<CEchantillonCategorie> __pclAggregatedBuckets(EAlgoAgregationEchantillon eAlgo,
                                                                     const ISourceEchantillon* piSource, int nSerie,
                                                                     int nPremiere, int nDerniere, int nDistance);

private:
    mutable std::unordered_map<int32_t, std::vector<CEchantillonCategorie>> m_mapCache;
};
