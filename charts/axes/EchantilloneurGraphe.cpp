/*
 * Thins a series down to fewer samples, either by keeping the categories whose screen points span
 * the largest triangles or by grouping neighbours that lie close together in x. vpiEchantillone
 * and vpiAgrege build the list on the first call for a series, store it in a shared cache and
 * return a new iterator over it. The choice rests on screen positions; values are read from the
 * source only when asked for, so the source must still exist then. Sampling buckets have inclusive
 * bounds, while aggregated groups stop just before their end.
 */
#include "charts/axes/EchantilloneurGraphe.h"

#include <algorithm>
#include <cfloat>
#include <cstdlib>

// ---- Samples ----

void CEchantillonCategorie::SetEchantillon(const ISourceEchantillon* piSource, int nCategorie) {
    m_piSource = piSource;
    m_nCategorie = nCategorie;
    m_nPremiere = m_nFin = -1;
    m_eAlgo = AGREGATION_AUCUNE;
    m_mapValeurs.clear();
}

void CEchantillonCategorie::SetAgregation(const ISourceEchantillon* piSource, int nCategorie, int nPremiere, int nFin,
                                          EAlgoAgregationEchantillon eAlgo) {
    m_piSource = piSource;
    m_nCategorie = nCategorie;
    m_nPremiere = nPremiere;
    m_nFin = nFin;
    m_eAlgo = eAlgo;
    // Results kept for the former range or algorithm would otherwise be returned for the new one.
    m_mapValeurs.clear();
}

bool CEchantillonCategorie::bGetIntervalCategorie(int& nPremiere, int& nFin) const {
    // A plain sample stands for one category, so it has no range and the outputs stay untouched.
    if (m_eAlgo == AGREGATION_AUCUNE) return false;
    nPremiere = m_nPremiere;
    nFin = m_nFin;
    return true;
}

double CEchantillonCategorie::s_dAgrege(const ISourceEchantillon* piSource, int nSerie, int nPremiere, int nFin,
                                        EAlgoAgregationEchantillon eAlgo) {
    double dSomme = 0, dMin = DBL_MAX, dMax = -DBL_MAX;
    int64_t nNb = 0;
    if (piSource != nullptr)
        for (int64_t c = nPremiere; c < nFin; ++c) {
            double v = 0;
            // Categories without a value are left out of the count too: 2, a gap and 4 have a mean
            // of 3, not 2.
            if (!piSource->vbGetValeur(nSerie, static_cast<int>(c), v)) continue;
            dSomme += v;
            ++nNb;
            dMin = std::min(dMin, v);
            dMax = std::max(dMax, v);
        }
    // When no value was found, the sum and the mean are 0, but the minimum and maximum are still
    // their starting limits, DBL_MAX and -DBL_MAX.
    switch (eAlgo) {
        case AGREGATION_SOMME:
            return dSomme;
        case AGREGATION_MOYENNE:
            return nNb ? dSomme / static_cast<double>(nNb) : 0;
        case AGREGATION_MINIMUM:
            return dMin;
        case AGREGATION_MAXIMUM:
            return dMax;
        default:
            return 0;
    }
}

bool CEchantillonCategorie::bGetValueSerie(int nSerie, double& dValeur) {
    if (m_eAlgo == AGREGATION_AUCUNE)
        return m_piSource != nullptr && m_piSource->vbGetValeur(nSerie, m_nCategorie, dValeur);
    // An aggregate walks its whole range, so it is computed once per series and kept until the
    // sample is set again. Later changes in the source do not show here, whereas a plain sample
    // reads the source each time.
    auto it = m_mapValeurs.find(nSerie);
    if (it != m_mapValeurs.end()) {
        dValeur = it->second;
        return true;
    }
    if (m_piSource == nullptr) return false;
    dValeur = s_dAgrege(m_piSource, nSerie, m_nPremiere, m_nFin, m_eAlgo);
    m_mapValeurs[nSerie] = dValeur;
    return true;
}

// ---- The iterator over samples ----

bool CIterateurCategorieEchantillon::vbIteratorValid() const {
    // Testing one end is enough because the index moves in one direction only, and vReverse puts
    // it back at the matching start.
    return m_bInverse ? m_nIndex >= 0 : m_nIndex < static_cast<int64_t>(m_tab.size());
}

void CIterateurCategorieEchantillon::vIteratorNext() {
    if (!vbIteratorValid()) return;
    m_nIndex += m_bInverse ? -1 : 1;
}

int32_t CIterateurCategorieEchantillon::vnIteratorGetValue() const {
    if (!vbIteratorValid()) return -1;
    return m_tab[static_cast<size_t>(m_nIndex)].nGetCategorie();
}

bool CIterateurCategorieEchantillon::vbGetSeriesValue(int nSerie, double& dValeur) const {
    if (!vbIteratorValid()) return false;
    return m_tab[static_cast<size_t>(m_nIndex)].bGetValueSerie(nSerie, dValeur);
}

void CIterateurCategorieEchantillon::vReverse(int bInverse) {
    m_bInverse = bInverse ? 1 : 0;
    // Changing direction also restarts the walk. The size is made signed before the subtraction,
    // so an empty list gives -1, which is already past the end.
    m_nIndex = m_bInverse ? static_cast<int64_t>(m_tab.size()) - 1 : 0;
}

bool CIterateurCategorieEchantillon::vbGetCategorieRange(int& nPremiere, int& nFin) const {
    if (!vbIteratorValid()) return false;
    return m_tab[static_cast<size_t>(m_nIndex)].bGetIntervalCategorie(nPremiere, nFin);
}

// ---- The sampler ----

namespace kvgrf_echant {
CPoint2D ptEcran(const ISourceEchantillon* piSource, int nSerie, int nCategorie) {
    CPoint2D pt;
    if (piSource == nullptr || !piSource->vbGetPositionEcran(nSerie, nCategorie, pt)) return CPoint2D();
    return pt;
}
}  // namespace kvgrf_echant

void CEchantilloneurGraphe::__GetBucketBounds(const STDefData& st, int nBucket, int& nLo, int& nHi) {
    const int64_t n = st.nNbBuckets;
    if (nBucket <= 0) {
        nLo = nHi = st.nPremiere;
        return;
    }
    // Together with the test above, this guarantees at least three buckets further down, so the
    // division by n - 2 cannot be by zero.
    if (nBucket >= n - 1) {
        nLo = nHi = st.nDerniere;
        return;
    }
    // The k categories between first and last, shared by the n - 2 inner
    // buckets; the first r of them take one more.
    const int64_t k = int64_t{st.nDerniere} - st.nPremiere - 1;
    const int64_t nInternes = n - 2;
    // With categories 0 to 9 in 5 buckets, k = 8 is shared by 3 inner buckets: q = 2 and r = 2,
    // giving 1-3, 4-6 and 7-8. If k is smaller than the number of inner buckets, the surplus ones
    // get nHi = nLo - 1, which callers treat as empty.
    const int64_t q = k / nInternes, r = k % nInternes;
    const int64_t j = nBucket - 1;
    const int64_t lo = int64_t{st.nPremiere} + 1 + j * q + std::min(j, r);
    const int64_t hi = lo + q - (j >= r ? 1 : 0);
    nLo = static_cast<int>(lo);
    nHi = static_cast<int>(hi);
}

CPoint2D CEchantilloneurGraphe::__clCalculeMoyenneGeometriquePointBucket(const ISourceEchantillon* piSource, int nSerie,
                                                                         const STDefData& st, int nBucket) {
    int nLo = 0, nHi = -1;
    __GetBucketBounds(st, nBucket, nLo, nHi);
    if (nHi < nLo) return CPoint2D();
    // Sums in 64 bits: a bucket of many points far out would overflow 32.
    int64_t sx = 0, sy = 0;
    for (int64_t c = nLo; c <= nHi; ++c) {
        const CPoint2D pt = kvgrf_echant::ptEcran(piSource, nSerie, static_cast<int>(c));
        sx += pt.x;
        sy += pt.y;
    }
    // Both bounds are inclusive, hence the + 1; the empty bucket has already returned, so the
    // divisor is at least 1. The division truncates toward zero.
    const int64_t nb = int64_t{nHi} - nLo + 1;
    return CPoint2D(static_cast<int32_t>(sx / nb), static_cast<int32_t>(sy / nb));
}

// Returns twice the area, which is enough for comparing triangles: (0,0), (4,0) and (0,3) give 12.
// The sign depends only on the order of the points, so it is dropped.
int64_t CEchantilloneurGraphe::__nCalculeAireTriangle(CPoint2D a, CPoint2D b, CPoint2D c) {
    // In 64 bits: pixels lie within plus or minus 2^30, whose products do not
    // fit in 32 bits; for on-screen points the value is the same.
    const int64_t v = (int64_t{a.x} - c.x) * (int64_t{b.y} - a.y) + (int64_t{a.x} - b.x) * (int64_t{a.y} - c.y);
    return v < 0 ? -v : v;
}

// The first and last categories are kept unconditionally, and each inner bucket adds the category
// that forms the largest triangle with the point kept before it and the mean of the bucket after
// it. A count of 2 or less, even a negative one, leaves just the two ends.
std::vector<CEchantillonCategorie> CEchantilloneurGraphe::__pclLargestTriangle3Buckets(
    const ISourceEchantillon* piSource, int nSerie, int nPremiere, int nDerniere, int nBuckets) {
    std::vector<CEchantillonCategorie> tab;
    // More buckets than categories would only add empty buckets (and a walk
    // and an array as long as the count asked): each category is a bucket.
    const int64_t nNbCategories = int64_t{nDerniere} - nPremiere + 1;
    if (nNbCategories < 1)
        nBuckets = std::min(nBuckets, 2);  // a reversed range: its two ends only
    else if (nBuckets > nNbCategories)
        nBuckets = static_cast<int>(nNbCategories);
    if (nBuckets > 2) tab.reserve(static_cast<size_t>(nBuckets));
    CEchantillonCategorie e;
    e.SetEchantillon(piSource, nPremiere);
    tab.push_back(e);
    CPoint2D A = kvgrf_echant::ptEcran(piSource, nSerie, nPremiere);
    const STDefData st{nPremiere, nDerniere, nBuckets};
    if (nBuckets > 2) {
        for (int b = 1; b <= nBuckets - 2; ++b) {
            // For the last inner bucket, b + 1 is the final bucket, so the mean is the point of
            // the last category itself.
            const CPoint2D M = __clCalculeMoyenneGeometriquePointBucket(piSource, nSerie, st, b + 1);
            int nLo = 0, nHi = -1;
            __GetBucketBounds(st, b, nLo, nHi);
            if (nHi < nLo) continue;  // more buckets than categories: an empty bucket keeps nothing
            int nChoisie = nLo;
            // Starting below zero lets the first category win even when all points are aligned and
            // each area is 0. The strict comparison below keeps the earliest of equal areas.
            int64_t nMeilleure = -1;
            CPoint2D ptChoisi;
            for (int64_t c = nLo; c <= nHi; ++c) {
                const CPoint2D B = kvgrf_echant::ptEcran(piSource, nSerie, static_cast<int>(c));
                const int64_t nAire =
                    (int64_t{A.x} - M.x) * (int64_t{B.y} - A.y) + (int64_t{A.y} - M.y) * (int64_t{A.x} - B.x);
                const int64_t nAbs = nAire < 0 ? -nAire : nAire;
                if (nAbs > nMeilleure) {
                    nMeilleure = nAbs;
                    nChoisie = static_cast<int>(c);
                    ptChoisi = B;
                }
            }
            e.SetEchantillon(piSource, nChoisie);
            tab.push_back(e);
            // The next bucket measures its triangles from the point just kept, so the buckets have
            // to be handled in order.
            A = ptChoisi;
        }
    }
    e.SetEchantillon(piSource, nDerniere);
    tab.push_back(e);
    return tab;
}

// Opens a new group at the first category whose x is at least nDistance away from the start of the
// current group. A distance of 0 or less makes each category a group of its own.
std::vector<CEchantillonCategorie> CEchantilloneurGraphe::__pclAggregatedBuckets(EAlgoAgregationEchantillon eAlgo,
                                                                                 const ISourceEchantillon* piSource,
                                                                                 int nSerie, int nPremiere,
                                                                                 int nDerniere, int nDistance) {
    std::vector<CEchantillonCategorie> tab;
    if (nDerniere < nPremiere) return tab;
    auto ajoute = [&](int64_t s, int64_t fin) {
        // The group is represented by its middle category: 2 for the range 0 to 4 (end excluded).
        // Since the end is always beyond the start, this category lies inside the group.
        CEchantillonCategorie e;
        e.SetAgregation(piSource, static_cast<int>(s + (fin - s) / 2), static_cast<int>(s), static_cast<int>(fin),
                        eAlgo);
        tab.push_back(e);
    };
    int64_t s = nPremiere;
    CPoint2D P = kvgrf_echant::ptEcran(piSource, nSerie, nPremiere);
    const CPoint2D E = kvgrf_echant::ptEcran(piSource, nSerie, nDerniere);
    const int64_t d = nDistance;
    bool bFerme = false;
    for (int64_t k = int64_t{nPremiere} + 1; k <= nDerniere; ++k) {
        const CPoint2D K = kvgrf_echant::ptEcran(piSource, nSerie, static_cast<int>(k));
        if (std::llabs(int64_t{P.x} - K.x) < d) continue;
        // The rest too short for a group of its own joins this one.
        const bool bJusquAuBout = k != nDerniere && std::llabs(int64_t{E.x} - K.x) < d;
        // With x = 0, 4, 8, 12 and a distance of 8, category 2 would close the group, but only 4
        // pixels remain after it, so a single group covers 0 to 3. The last category is exempt
        // from this test, as its distance to itself is 0 and it would always be absorbed.
        const int64_t fin = bJusquAuBout ? int64_t{nDerniere} + 1 : k;
        ajoute(s, fin);
        if (bJusquAuBout) {
            bFerme = true;
            break;
        }
        s = k;
        P = K;
    }
    // The group still open takes everything up to the last category, unless the loop has already
    // closed it there.
    if (!bFerme) ajoute(s, int64_t{nDerniere} + 1);
    return tab;
}

// The cache is looked up by series alone: while an entry exists, the range and the bucket count
// passed here have no effect.
IIterateurCategorie* CEchantilloneurGraphe::vpiEchantillone(const ISourceEchantillon* piSource, int nSerie,
                                                            int nPremiere, int nDerniere, int nBuckets) const {
    auto it = m_mapCache.find(nSerie);
    if (it == m_mapCache.end())
        it = m_mapCache.emplace(nSerie, __pclLargestTriangle3Buckets(piSource, nSerie, nPremiere, nDerniere, nBuckets))
                 .first;
    return new CIterateurCategorieEchantillon(it->second);
}

// Shares its cache with vpiEchantillone, so a series already held there is returned as stored,
// whichever of the two methods built it.
IIterateurCategorie* CEchantilloneurGraphe::vpiAgrege(EAlgoAgregationEchantillon eAlgo,
                                                      const ISourceEchantillon* piSource, int nSerie, int nPremiere,
                                                      int nDerniere, int nDistanceMin) const {
    auto it = m_mapCache.find(nSerie);
    if (it == m_mapCache.end())
        it = m_mapCache
                 .emplace(nSerie, __pclAggregatedBuckets(eAlgo, piSource, nSerie, nPremiere, nDerniere, nDistanceMin))
                 .first;
    return new CIterateurCategorieEchantillon(it->second);
}
