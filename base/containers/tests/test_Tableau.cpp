// Arrays of fixed-size elements: growth steps, extension, a seeded random
// run against std::vector (small and large elements, own elements as
// arguments, bad indexes), permutations, and the whole-array operations.
#include "base/containers/Tableau.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <stdexcept>
#include <vector>

namespace {

// An element larger than the stack copy used for moves.
struct STGros {
    uint32_t a[75];
    bool operator==(const STGros& o) const { return std::memcmp(a, o.a, sizeof a) == 0; }
};
static_assert(sizeof(STGros) > 256);

template <typename T>
T Valeur(uint32_t v) {
    if constexpr (std::is_same_v<T, uint32_t>) {
        return v;
    } else {
        T t;
        for (uint32_t k = 0; k < 75; ++k) t.a[k] = v * 75 + k;
        return t;
    }
}

template <typename T>
void ExpectEgal(const CTTableau<T>& t, const std::vector<T>& v, int nEtape) {
    ASSERT_EQ(t.nGetNbElement(), static_cast<int>(v.size())) << "step " << nEtape;
    ASSERT_LE(t.nGetNbElement(), t.nGetNbAlloue()) << "step " << nEtape;
    if (v.empty()) return;
    ASSERT_EQ(std::memcmp(t.pGetData(), v.data(), v.size() * sizeof(T)), 0) << "step " << nEtape;
}

}  // namespace

TEST(Tableau, GrowthSteps) {
    struct Cas {
        int nTaille, nPas, nCapacite, nAttendu;
    } cas[] = {
        {16, 1, 101, 121},   // step 1 becomes 20 above 100 elements
        {16, 1, 100, 101},   // but not at 100
        {256, 1, 150, 170},  // 256 bytes still counts as small
        {257, 1, 150, 151},  // larger elements keep the step of 1
        {16, 5, 101, 106},   // any other step is kept
    };
    for (const Cas& c : cas) {
        CTableauDeBuffer t(c.nTaille, c.nPas, 1000);
        t.xAlloueMemoire(c.nCapacite);
        ASSERT_EQ(t.nGetNbAlloue(), c.nCapacite);
        std::vector<unsigned char> e(static_cast<size_t>(c.nTaille), 7);
        for (int i = 0; i < c.nCapacite; ++i) t.xAjoute(e.data());
        EXPECT_EQ(t.nGetNbAlloue(), c.nCapacite);
        t.xAjoute(e.data());
        EXPECT_EQ(t.nGetNbAlloue(), c.nAttendu) << c.nTaille << "/" << c.nPas << "/" << c.nCapacite;
    }

    // Room for n more: the missing capacity rounded up to whole steps.
    CTableauDeBuffer t(4, 5, 30);
    int x = 1;
    for (int i = 0; i < 10; ++i) t.xAjoute(&x);
    ASSERT_EQ(t.nGetNbAlloue(), 10);
    t.xAgranditMemoire(7);
    EXPECT_EQ(t.nGetNbAlloue(), 20);
    t.xAgranditMemoire(10);  // fits exactly: no growth
    EXPECT_EQ(t.nGetNbAlloue(), 20);
    t.xAlloueMemoire(23);
    EXPECT_EQ(t.nGetNbAlloue(), 23);
    t.xAlloueMemoire(5);  // never shrinks
    EXPECT_EQ(t.nGetNbAlloue(), 23);

    // Built one at a time with step 1: few reallocations past 100.
    CTTableau<int> u(1, 30);
    int nCroissances = 0, nAvant = 0;
    for (int i = 0; i < 1000; ++i) {
        u.xAjoute(i);
        if (u.nGetNbAlloue() != nAvant) ++nCroissances, nAvant = u.nGetNbAlloue();
    }
    EXPECT_EQ(nCroissances, 101 + 45);
    EXPECT_EQ(u[999], 999);
}

TEST(Tableau, Etend) {
    CTTableau<int> t(3, 30);
    EXPECT_TRUE(t.xEtend(5, 9, -1));
    EXPECT_EQ(std::vector<int>(t.pGetData(), t.pGetData() + t.nGetNbElement()), (std::vector<int>{-1, -1, -1, -1, -1, 9}));
    EXPECT_EQ(t.nGetNbAlloue(), 8);  // index + step
    EXPECT_TRUE(t.xEtend(2, 4, 0));   // below the count: overwrite
    EXPECT_TRUE(t.xEtend(6, 5, 0));   // at the count: append
    EXPECT_EQ(std::vector<int>(t.pGetData(), t.pGetData() + t.nGetNbElement()), (std::vector<int>{-1, -1, 4, -1, -1, 9, 5}));
    // Beyond the count without a filler, or a negative index: refused.
    EXPECT_FALSE(t.CTableauDeBuffer::xEtend(10, &t[0], nullptr));
    EXPECT_FALSE(t.xEtend(-1, 1, 1));
    EXPECT_EQ(t.nGetNbElement(), 7);
    // Element and filler taken from the array itself while it grows.
    EXPECT_TRUE(t.xEtend(40, t[5], t[2]));
    EXPECT_EQ(t.nGetNbElement(), 41);
    EXPECT_EQ(t[39], 4);
    EXPECT_EQ(t[40], 9);
}

// A seeded run of random operations checked after every step against
// std::vector, for 4-byte and for large elements.
template <typename T>
void OracleTableau(uint32_t nGraine) {
    std::mt19937 alea(nGraine);
    auto hasard = [&](int n) { return static_cast<int>(alea() % static_cast<uint32_t>(n)); };
    CTTableau<T> t(1 + hasard(4), 8);
    std::vector<T> v;
    uint32_t nSuivant = 1;
    for (int nEtape = 0; nEtape < 4000; ++nEtape) {
        const int n = static_cast<int>(v.size());
        // Indexes run one past both ends so that refusals are exercised.
        const int i = hasard(n + 3) - 1;
        const int j = hasard(n + 3) - 1;
        const bool bI = i >= 0 && i < n, bJ = j >= 0 && j < n;
        switch (hasard(13)) {
            case 0:
            case 1: {
                T e = Valeur<T>(nSuivant++);
                EXPECT_EQ(t.xAjoute(e), n);
                v.push_back(e);
                break;
            }
            case 2:
                if (bI) {  // an own element as the argument
                    T e = v[i];
                    t.xAjoute(t[i]);
                    v.push_back(e);
                }
                break;
            case 3: {
                T e = Valeur<T>(nSuivant++);
                EXPECT_EQ(t.xInsere(e, j), j >= 0 && j <= n);
                if (j >= 0 && j <= n) v.insert(v.begin() + j, e);
                break;
            }
            case 4:
                if (bI && j >= 0 && j <= n) {
                    T e = v[i];
                    EXPECT_TRUE(t.xInsere(t[i], j));
                    v.insert(v.begin() + j, e);
                }
                break;
            case 5: {
                const int k = hasard(5);
                t.Supprime(i, k);
                if (bI && k > 0) v.erase(v.begin() + i, v.begin() + std::min(n, i + k));
                break;
            }
            case 6: {
                T e = Valeur<T>(nSuivant++);
                EXPECT_EQ(t.SetAt(e, i), bI);
                if (bI) v[i] = e;
                break;
            }
            case 7:
                EXPECT_EQ(t.Swap(i, j), bI && bJ);
                if (bI && bJ) std::swap(v[i], v[j]);
                break;
            case 8:
                EXPECT_EQ(t.Deplace(i, j), bI && bJ);
                if (bI && bJ) {
                    T e = v[i];
                    v.erase(v.begin() + i);
                    v.insert(v.begin() + j, e);
                }
                break;
            case 9: {
                const int k = i + hasard(4);
                T e = Valeur<T>(nSuivant++), f = Valeur<T>(0);
                EXPECT_EQ(t.xEtend(k, e, f), k >= 0);
                if (k >= 0) {
                    if (k >= n) v.resize(static_cast<size_t>(k) + 1, f);
                    v[k] = e;
                }
                break;
            }
            case 10:
                EXPECT_EQ(t.xSupprimeCompacte(i), bI);
                if (bI) v.erase(v.begin() + i);
                EXPECT_TRUE(!bI || t.nGetNbAlloue() - t.nGetNbElement() <= 8);
                break;
            case 11:
                if (hasard(4) == 0) {
                    const int k = hasard(4);
                    t.SupprimeDernier(k);
                    v.resize(static_cast<size_t>(std::max(0, n - k)));
                } else if (hasard(3) == 0) {
                    t.xCompacter();
                    EXPECT_EQ(t.nGetNbAlloue(), n);
                }
                break;
            case 12: {
                // Cut a run after the first p elements into blocks, shuffle
                // them, and expect the run rearranged that way.
                const int p = hasard(n + 1);
                const int l = hasard(n - p + 1);
                std::vector<_STBlocATrier> blocs;
                for (int d = p; d < p + l;) {
                    const int k = 1 + hasard(p + l - d);
                    blocs.push_back({d, k});
                    d += k;
                }
                std::shuffle(blocs.begin(), blocs.end(), alea);
                std::vector<T> w(v.begin(), v.begin() + p);
                for (const auto& b : blocs) w.insert(w.end(), v.begin() + b.nPremier, v.begin() + b.nPremier + b.nNbElement);
                w.insert(w.end(), v.begin() + p + l, v.end());
                ASSERT_TRUE(t.PermuteMultiple(p, blocs.data(), static_cast<int>(blocs.size())));
                v = w;
                break;
            }
        }
        ExpectEgal(t, v, nEtape);
        if (::testing::Test::HasFatalFailure()) return;
        if (v.size() > 300) {  // keep the run around a few hundred elements
            t.Supprime(0, 150);
            v.erase(v.begin(), v.begin() + 150);
        }
    }
}

TEST(Tableau, RandomRunAgainstVector) {
    for (uint32_t nGraine : {1u, 2u, 3u}) {
        OracleTableau<uint32_t>(nGraine);
        OracleTableau<STGros>(nGraine + 100);
    }
}

TEST(Tableau, PermuteMultipleRefusesBlocksOutsideTheArray) {
    CTTableau<int> t(1, 30);
    for (int i = 0; i < 6; ++i) t.xAjoute(i);
    struct Cas {
        int n;
        std::vector<_STBlocATrier> blocs;
        bool bAccepte;
        std::vector<int> attendu;
    } cas[] = {
        {1, {{4, 2}, {1, 2}, {3, 1}}, true, {0, 4, 5, 1, 2, 3}},
        {2, {{4, 1}, {2, 1}}, true, {0, 1, 4, 2, 4, 5}},  // unfilled tail kept in place
        {0, {}, true, {0, 1, 2, 3, 4, 5}},
        {0, {{5, 2}}, false, {}},             // runs past the end
        {0, {{-1, 1}}, false, {}},
        {4, {{0, 3}}, false, {}},             // result longer than the array
        {7, {}, false, {}},
    };
    for (const Cas& c : cas) {
        CTTableau<int> u(1, 30);
        u._Duplique(t);
        EXPECT_EQ(u.PermuteMultiple(c.n, c.blocs.data(), static_cast<int>(c.blocs.size())), c.bAccepte);
        std::vector<int> attendu = c.bAccepte ? c.attendu : std::vector<int>{0, 1, 2, 3, 4, 5};
        EXPECT_EQ(std::vector<int>(u.pGetData(), u.pGetData() + u.nGetNbElement()), attendu);
    }
}

TEST(Tableau, WholeArrayOperations) {
    CTTableau<int> a(1, 30), b(4, 10);
    for (int i = 0; i < 5; ++i) a.xAjoute(i);
    b.xAjoute(42);

    EXPECT_TRUE(CTableauDeBuffer::EchangeTableau(a, b));
    EXPECT_EQ(a.nGetNbElement(), 1);
    EXPECT_EQ(a[0], 42);
    EXPECT_EQ(a.nGetPas(), 4);
    EXPECT_EQ(b[4], 4);

    CTTableau<int> c(1, 30);
    EXPECT_TRUE(c.Recupere(b));
    EXPECT_EQ(b.nGetNbElement(), 0);
    EXPECT_EQ(b.pGetData(), nullptr);
    EXPECT_EQ(c[3], 3);
    EXPECT_FALSE(c.Recupere(c));
    EXPECT_EQ(c.nGetNbElement(), 5);

    EXPECT_TRUE(a._Duplique(c));
    EXPECT_EQ(a.nGetNbAlloue(), 5);
    EXPECT_EQ(a[4], 4);
    EXPECT_NE(a.pGetData(), c.pGetData());

    // Arrays of another element size are refused, not reinterpreted.
    CTTableau<double> d(1, 30);
    d.xAjoute(1.5);
    EXPECT_FALSE(CTableauDeBuffer::EchangeTableau(a, d));
    EXPECT_FALSE(a.Recupere(d));
    EXPECT_FALSE(a._Duplique(d));
    EXPECT_EQ(a.nGetNbElement(), 5);
    EXPECT_EQ(d.nGetNbElement(), 1);

    // Reinitialised from one of its own elements.
    a.xInitialise(a[3], 4);
    EXPECT_EQ(std::vector<int>(a.pGetData(), a.pGetData() + 4), (std::vector<int>{3, 3, 3, 3}));
    EXPECT_EQ(a.nGetNbAlloue(), 4);
    a.xInitialise(1, 0);
    EXPECT_EQ(a.nGetNbElement(), 0);
    EXPECT_EQ(a.pGetData(), nullptr);

    c.SupprimeToutEtLibere();
    EXPECT_EQ(c.nGetNbAlloue(), 0);
    EXPECT_EQ(c.pGetData(), nullptr);
}

TEST(Tableau, IndexOutsideTheArray) {
    CTTableau<int> t(1, 30);
    t.xAjoute(5);
    EXPECT_EQ(t.pGet(1), nullptr);
    EXPECT_EQ(t.pGet(-1), nullptr);
    EXPECT_THROW(t[1], std::out_of_range);
    EXPECT_THROW(t[-1], std::out_of_range);
    EXPECT_FALSE(t.xSupprimeCompacte(1));
    t.Supprime(-1, 2);
    t.Supprime(1, 1);
    EXPECT_EQ(t.nGetNbElement(), 1);
    t.SupprimeDernier(10);
    EXPECT_EQ(t.nGetNbElement(), 0);
    EXPECT_EQ(t.nGetNbAlloue(), 1);  // memory kept
}

TEST(Tableau, LinearSearchOnPointers) {
    static const char* const kNoms[] = {"un", "deux", "trois"};
    CTTableauPtr<const char> t(1, 30);
    for (const char* p : kNoms) t.xAjoute(p);
    auto compare = [](const void* pCle, const void* pElement) {
        return std::strcmp(static_cast<const char*>(pCle), static_cast<const char*>(pElement));
    };
    EXPECT_EQ(t.nRechercheLineaireCriterePointeur("deux", compare), 1);
    EXPECT_EQ(t.pRechercheLineaireCriterePointeur("trois", compare), kNoms[2]);
    EXPECT_EQ(t.nRechercheLineaireCriterePointeur("quatre", compare), -1);
    EXPECT_EQ(t.pRechercheLineaireCriterePointeur("quatre", compare), nullptr);
    // Elements that are not pointers are never handed to the comparison.
    CTTableau<int> u(1, 30);
    u.xAjoute(1);
    EXPECT_EQ(u.nRechercheLineaireCriterePointeur("un", compare), -1);
}
