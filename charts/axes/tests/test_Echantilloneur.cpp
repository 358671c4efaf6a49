// The down-sampler: bucket bounds, the largest-triangle-three-buckets
// reduction and the aggregation by distance against an independent python3
// reading of their rules (echantillon_ref.py), the cache per series, and the
// walk over samples.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "base/testing/PeerTool.h"
#include "charts/axes/EchantilloneurGraphe.h"

namespace {

// Screen points and values of one series over categories first, first + 1, ...
class CSourceEssai : public ISourceEchantillon {
public:
    int nPremiere = 0;
    std::vector<CPoint2D> pts;
    std::vector<double> valeurs;  // NaN: no value
    mutable int nLectures = 0;
    bool vbGetPositionEcran(int, int c, CPoint2D& pt) const override {
        ++nLectures;
        const int64_t i = int64_t{c} - nPremiere;
        if (i < 0 || i >= static_cast<int64_t>(pts.size())) return false;
        pt = pts[static_cast<size_t>(i)];
        return true;
    }
    bool vbGetValeur(int, int c, double& v) const override {
        const int64_t i = int64_t{c} - nPremiere;
        if (i < 0 || i >= static_cast<int64_t>(valeurs.size()) || std::isnan(valeurs[static_cast<size_t>(i)]))
            return false;
        v = valeurs[static_cast<size_t>(i)];
        return true;
    }
};

std::vector<int> categories(IIterateurCategorie* pi) {
    std::vector<int> v;
    for (; pi->vbIteratorValid(); pi->vIteratorNext()) v.push_back(pi->vnIteratorGetValue());
    return v;
}

std::string sJoint(const std::vector<int>& v) {
    std::ostringstream os;
    for (size_t i = 0; i < v.size(); ++i) os << (i ? " " : "") << v[i];
    return os.str();
}

const std::string& sRef() {
    static const std::string s = KV_ECHANTILLON_REF;
    return s;
}

// Three shapes: a saw tooth, a sine with spikes, a constant series.
CSourceEssai srcForme(int nForme, int nPremiere, int n) {
    CSourceEssai s;
    s.nPremiere = nPremiere;
    for (int i = 0; i < n; ++i) {
        int y = 0;
        if (nForme == 0)
            y = 200 - (i % 17) * 11;
        else if (nForme == 1)
            y = 150 + static_cast<int>(std::lround(80 * std::sin(i * 0.07))) - (i % 53 == 7 ? 120 : 0);
        else
            y = 99;
        s.pts.emplace_back(10 + (i * 3) / 2, y);
        s.valeurs.push_back(i % 9 == 4 ? std::numeric_limits<double>::quiet_NaN() : (y - 100) * 0.25);
    }
    return s;
}

}  // namespace

TEST(Echantilloneur, BucketBoundsSplitTheInnerCategoriesInOrder) {
    struct Cas {
        int nPremiere, nDerniere, n, b, lo, hi;
    } cas[] = {
        {0, 9, 4, 0, 0, 0},  {0, 9, 4, 1, 1, 4},   {0, 9, 4, 2, 5, 8},
        {0, 9, 4, 3, 9, 9},  {0, 10, 4, 1, 1, 5},  {0, 10, 4, 2, 6, 9},  // k = 9: the first inner bucket takes one more
        {5, 15, 5, 1, 6, 8}, {5, 15, 5, 2, 9, 11}, {5, 15, 5, 3, 12, 14},
    };
    for (const Cas& c : cas) {
        int lo = 0, hi = 0;
        CEchantilloneurGraphe::__GetBucketBounds({c.nPremiere, c.nDerniere, c.n}, c.b, lo, hi);
        EXPECT_EQ(lo, c.lo) << c.nPremiere << ".." << c.nDerniere << " bucket " << c.b;
        EXPECT_EQ(hi, c.hi) << c.nPremiere << ".." << c.nDerniere << " bucket " << c.b;
    }
    // The average point truncates like the integers of C, toward zero.
    CSourceEssai s;
    s.pts = {{0, 0}, {-3, 5}, {-4, 6}, {7, 1}};
    EXPECT_EQ(CEchantilloneurGraphe::__clCalculeMoyenneGeometriquePointBucket(&s, 1, {0, 3, 3}, 1), CPoint2D(-3, 5));
    EXPECT_EQ(CEchantilloneurGraphe::__nCalculeAireTriangle({0, 0}, {4, 0}, {0, 3}), 12);
}

TEST(Echantilloneur, TriangleSamplingKeepsThePointsOfThePythonReading) {
    struct Cas {
        int nForme, nPremiere, n, nBuckets;
    } cas[] = {{0, 0, 200, 20}, {0, 3, 101, 7}, {1, 0, 1000, 50}, {1, -40, 333, 33},
               {2, 0, 64, 10},  {2, 10, 10, 4}, {0, 0, 10, 3},    {1, 0, 50, 49}};
    std::string sEntree;
    std::vector<std::string> attendus;
    std::vector<std::string> obtenus;
    for (const Cas& c : cas) {
        const CSourceEssai s = srcForme(c.nForme, c.nPremiere, c.n);
        std::ostringstream os;
        os << "lttb " << c.nPremiere << " " << c.nBuckets;
        for (const CPoint2D& p : s.pts) os << " " << p.x << " " << p.y;
        sEntree += os.str() + "\n";
        const auto tab =
            CEchantilloneurGraphe::__pclLargestTriangle3Buckets(&s, 1, c.nPremiere, c.nPremiere + c.n - 1, c.nBuckets);
        std::vector<int> v;
        for (const auto& e : tab) v.push_back(e.nGetCategorie());
        EXPECT_EQ(static_cast<int>(v.size()), c.nBuckets);
        obtenus.push_back(sJoint(v));
    }
    std::string sSortie;
    ASSERT_TRUE(bPeerPythonEntree("exec(open('" + sRef() + "').read())", sEntree, sSortie));
    std::istringstream is(sSortie);
    for (std::string l; std::getline(is, l);) attendus.push_back(l);
    ASSERT_EQ(attendus.size(), obtenus.size());
    for (size_t i = 0; i < obtenus.size(); ++i) EXPECT_EQ(obtenus[i], attendus[i]) << "case " << i;
}

TEST(Echantilloneur, TriangleSamplingEdges) {
    // A constant series: every area is 0 and the first category of each
    // bucket is kept (the earlier of equal areas).
    const CSourceEssai s = srcForme(2, 0, 10);
    auto tab = CEchantilloneurGraphe::__pclLargestTriangle3Buckets(&s, 1, 0, 9, 4);
    std::vector<int> v;
    for (const auto& e : tab) v.push_back(e.nGetCategorie());
    EXPECT_EQ(v, (std::vector<int>{0, 1, 5, 9}));
    // Two buckets or fewer: first and last only.
    for (int n : {2, 1, 0, -5}) {
        tab = CEchantilloneurGraphe::__pclLargestTriangle3Buckets(&s, 1, 0, 9, n);
        ASSERT_EQ(tab.size(), 2u) << n;
        EXPECT_EQ(tab[0].nGetCategorie(), 0);
        EXPECT_EQ(tab[1].nGetCategorie(), 9);
    }
    // More buckets than categories: every category is kept, once.
    tab = CEchantilloneurGraphe::__pclLargestTriangle3Buckets(&s, 1, 0, 9, 2000000000);
    v.clear();
    for (const auto& e : tab) v.push_back(e.nGetCategorie());
    EXPECT_EQ(v, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // A reversed range: its two ends, without walking the buckets asked.
    tab = CEchantilloneurGraphe::__pclLargestTriangle3Buckets(&s, 1, 9, 0, 2000000000);
    ASSERT_EQ(tab.size(), 2u);
    EXPECT_EQ(tab[0].nGetCategorie(), 9);
    EXPECT_EQ(tab[1].nGetCategorie(), 0);
    // Points far out (the pixel bound) do not overflow the area.
    CSourceEssai far;
    far.pts = {{-(1 << 30), -(1 << 30)}, {1 << 30, 1 << 30}, {0, -(1 << 30)}, {1 << 30, 0}, {-(1 << 30), 1 << 30}};
    tab = CEchantilloneurGraphe::__pclLargestTriangle3Buckets(&far, 1, 0, 4, 3);
    ASSERT_EQ(tab.size(), 3u);
    EXPECT_GE(tab[1].nGetCategorie(), 1);
    EXPECT_LE(tab[1].nGetCategorie(), 3);
}

TEST(Echantilloneur, AggregationGroupsAndValuesMatchThePythonReading) {
    struct Cas {
        int nForme, nPremiere, n, d, eAlgo;
        bool bInverse;  // the category axis runs from right to left
    } cas[] = {
        {0, 0, 200, 5, 1, false}, {0, 0, 200, 5, 1, true},  {1, 7, 300, 9, 2, false},   {1, 7, 300, 9, 2, true},
        {1, 0, 120, 4, 3, false}, {0, 0, 120, 4, 4, false}, {2, 0, 30, 1000, 2, false},  // wider than the plot
        {0, 0, 40, 0, 1, false},  {0, 0, 40, 3, 0, false},
    };
    std::string sEntree;
    std::vector<std::string> obtenus;
    for (const Cas& c : cas) {
        CSourceEssai s = srcForme(c.nForme, c.nPremiere, c.n);
        if (c.bInverse)
            for (CPoint2D& p : s.pts) p.x = 1000 - p.x;
        std::ostringstream os;
        os << "agrege " << c.eAlgo << " " << c.nPremiere << " " << c.d;
        for (size_t i = 0; i < s.pts.size(); ++i) {
            os << " " << s.pts[i].x << " " << s.pts[i].y << " ";
            if (std::isnan(s.valeurs[i]))
                os << "nan";
            else
                os << s.valeurs[i];
        }
        sEntree += os.str() + "\n";
        auto tab = CEchantilloneurGraphe::__pclAggregatedBuckets(static_cast<EAlgoAgregationEchantillon>(c.eAlgo), &s,
                                                                 1, c.nPremiere, c.nPremiere + c.n - 1, c.d);
        std::ostringstream og;
        for (size_t i = 0; i < tab.size(); ++i) {
            int a = 0, b = 0;
            double v = 0;
            const bool bGroupe = tab[i].bGetIntervalCategorie(a, b);
            if (!bGroupe) a = b = -1;  // kind 0 stands at the group like any other
            if (c.eAlgo != 0) {
                EXPECT_TRUE(bGroupe);
            }
            tab[i].bGetValueSerie(1, v);
            char sz[64];
            std::snprintf(sz, sizeof sz, "%.17g", v);
            std::string sv = sz;
            // python's repr of a float: the shortest text; compare numbers
            og << (i ? " " : "") << tab[i].nGetCategorie() << ":" << a << ":" << b << ":" << sv;
        }
        obtenus.push_back(og.str());
    }
    std::string sSortie;
    ASSERT_TRUE(bPeerPythonEntree("exec(open('" + sRef() + "').read())", sEntree, sSortie));
    std::istringstream is(sSortie);
    std::vector<std::string> attendus;
    for (std::string l; std::getline(is, l);) attendus.push_back(l);
    ASSERT_EQ(attendus.size(), obtenus.size());
    auto groupes = [](const std::string& s, bool bAvecBornes) {
        std::vector<std::pair<std::string, double>> v;
        std::istringstream is2(s);
        for (std::string w; is2 >> w;) {
            const size_t p = w.rfind(':');
            std::string sCle = w.substr(0, p);
            if (!bAvecBornes) sCle = sCle.substr(0, sCle.find(':'));
            v.emplace_back(sCle, std::stod(w.substr(p + 1)));
        }
        return v;
    };
    for (size_t i = 0; i < obtenus.size(); ++i) {
        const bool bAvecBornes = cas[i].eAlgo != 0;
        const auto a = groupes(attendus[i], bAvecBornes), o = groupes(obtenus[i], bAvecBornes);
        ASSERT_EQ(a.size(), o.size()) << "case " << i;
        for (size_t k = 0; k < a.size(); ++k) {
            EXPECT_EQ(o[k].first, a[k].first) << "case " << i << " group " << k;
            if (cas[i].eAlgo != 0) EXPECT_EQ(o[k].second, a[k].second) << "case " << i << " group " << k;
        }
    }
    // Right to left gives the same groups as left to right.
    EXPECT_EQ(groupes(obtenus[0], true), groupes(obtenus[1], true));
    EXPECT_EQ(groupes(obtenus[2], true), groupes(obtenus[3], true));
}

TEST(Echantilloneur, AggregationEdges) {
    CSourceEssai s;
    for (int i = 0; i < 6; ++i) {
        s.pts.emplace_back(i * 10, 0);
        s.valeurs.push_back(i + 1);
    }
    // The distance is reached exactly at last: the group before closes at
    // last and last is a group of its own.
    auto tab = CEchantilloneurGraphe::__pclAggregatedBuckets(AGREGATION_SOMME, &s, 1, 0, 5, 50);
    ASSERT_EQ(tab.size(), 2u);
    int a = 0, b = 0;
    double v = 0;
    EXPECT_TRUE(tab[0].bGetIntervalCategorie(a, b));
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 5);
    EXPECT_EQ(tab[0].nGetCategorie(), 2);
    EXPECT_TRUE(tab[1].bGetIntervalCategorie(a, b));
    EXPECT_EQ(a, 5);
    EXPECT_EQ(b, 6);
    EXPECT_TRUE(tab[1].bGetValueSerie(1, v));
    EXPECT_EQ(v, 6);
    // Aggregates of a group without values.
    EXPECT_EQ(CEchantillonCategorie::s_dAgrege(&s, 1, 10, 12, AGREGATION_MINIMUM), DBL_MAX);
    EXPECT_EQ(CEchantillonCategorie::s_dAgrege(&s, 1, 10, 12, AGREGATION_MAXIMUM), -DBL_MAX);
    EXPECT_EQ(CEchantillonCategorie::s_dAgrege(&s, 1, 10, 12, AGREGATION_MOYENNE), 0);
    EXPECT_EQ(CEchantillonCategorie::s_dAgrege(&s, 1, 0, 6, static_cast<EAlgoAgregationEchantillon>(9)), 0);
    // A reversed range gives nothing.
    EXPECT_TRUE(CEchantilloneurGraphe::__pclAggregatedBuckets(AGREGATION_SOMME, &s, 1, 5, 4, 3).empty());
    // Without source, an aggregated sample has no value.
    CEchantillonCategorie e;
    e.SetAgregation(nullptr, 1, 0, 3, AGREGATION_SOMME);
    EXPECT_FALSE(e.bGetValueSerie(1, v));
}

TEST(Echantilloneur, TheCacheAnswersTheFirstComputationOfASeries) {
    const CSourceEssai s = srcForme(1, 1, 100);
    CEchantilloneurGraphe clE;
    IIterateurCategorie* pi = clE.vpiEchantillone(&s, 2, 1, 100, 10);
    const std::vector<int> v1 = categories(pi);
    pi->vRelease();
    EXPECT_EQ(v1.size(), 10u);
    pi = clE.vpiEchantillone(&s, 2, 1, 50, 5);
    EXPECT_EQ(categories(pi), v1);
    pi->vRelease();
    // Aggregating the same series answers the sampled array.
    pi = clE.vpiAgrege(AGREGATION_SOMME, &s, 2, 1, 100, 3);
    EXPECT_EQ(categories(pi), v1);
    int a = 0, b = 0;
    pi->vReverse(0);
    EXPECT_FALSE(pi->vbGetCategorieRange(a, b));
    pi->vRelease();
    // Another series is computed on its own; clearing forgets both.
    pi = clE.vpiEchantillone(&s, 3, 1, 50, 5);
    EXPECT_EQ(categories(pi).size(), 5u);
    pi->vRelease();
    EXPECT_EQ(clE.nGetNbSerieEnCache(), 2u);
    clE.vClearCache();
    EXPECT_EQ(clE.nGetNbSerieEnCache(), 0u);
    pi = clE.vpiEchantillone(&s, 2, 1, 50, 5);
    EXPECT_EQ(categories(pi).size(), 5u);
    pi->vRelease();
}

TEST(Echantilloneur, ReverseWalkAndValuesThroughTheIterator) {
    CSourceEssai s;
    for (int i = 0; i < 12; ++i) {
        s.pts.emplace_back(i * 2, 0);
        s.valeurs.push_back(i);
    }
    CEchantilloneurGraphe clE;
    IIterateurCategorie* pi = clE.vpiAgrege(AGREGATION_MAXIMUM, &s, 1, 0, 11, 6);
    std::vector<int> avant = categories(pi);
    pi->vReverse(1);
    std::vector<int> arriere = categories(pi);
    EXPECT_EQ(std::vector<int>(avant.rbegin(), avant.rend()), arriere);
    // After the first sample the walk has ended.
    EXPECT_FALSE(pi->vbIteratorValid());
    EXPECT_EQ(pi->vnIteratorGetValue(), -1);
    double v = 0;
    int a = 0, b = 0;
    EXPECT_FALSE(pi->vbGetSeriesValue(1, v));
    EXPECT_FALSE(pi->vbGetCategorieRange(a, b));
    pi->vIteratorNext();  // no effect past the end
    EXPECT_FALSE(pi->vbIteratorValid());
    // x = 0, 2, ..., 22 and d = 6: [0,3) and [3,6); at category 9 (x = 18)
    // the rest (x 18 to 22) is shorter than d and joins: [6,12).
    pi->vReverse(0);
    std::vector<double> maxima;
    std::vector<int> tailles;
    for (; pi->vbIteratorValid(); pi->vIteratorNext()) {
        ASSERT_TRUE(pi->vbGetSeriesValue(1, v));
        maxima.push_back(v);
        ASSERT_TRUE(pi->vbGetCategorieRange(a, b));
        tailles.push_back(b - a);
    }
    EXPECT_EQ(maxima, (std::vector<double>{2, 5, 11}));
    EXPECT_EQ(tailles, (std::vector<int>{3, 3, 6}));
    EXPECT_EQ(avant, (std::vector<int>{1, 4, 9}));
    // A second read of a group comes from the iterator's own cache.
    pi->vReverse(0);
    const int nAvant = s.nLectures;
    EXPECT_TRUE(pi->vbGetSeriesValue(1, v));
    EXPECT_EQ(v, 2);
    EXPECT_EQ(s.nLectures, nAvant);
    pi->vRelease();
}
