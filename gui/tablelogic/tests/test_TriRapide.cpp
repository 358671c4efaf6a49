// The two shared quicksorts: the exact order of their comparisons and
// exchanges on an input worked out by hand, the short counts (insertion
// only, no callback at all for 0 and 1), large counts against std::sort on
// the same keys (key order only: the sorts are not stable), and the array
// sort on arrays and elements far beyond 65536 bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "gui/listes/TriRapide.h"

namespace {

// Keys sorted by index, every callback written to a log.
struct CJournalTri {
    std::vector<int> tabCles;
    std::string sJournal;
    int nComparaisons = 0, nEchanges = 0;
    bool bJournal = true;

    static int Compare(void* pc, int64_t a, int64_t b) {
        auto& t = *static_cast<CJournalTri*>(pc);
        ++t.nComparaisons;
        if (t.bJournal) t.sJournal += "C" + std::to_string(a) + "," + std::to_string(b) + " ";
        const int x = t.tabCles[static_cast<size_t>(a)], y = t.tabCles[static_cast<size_t>(b)];
        return x < y ? -1 : x > y;
    }
    static void Echange(void* pc, int64_t a, int64_t b) {
        auto& t = *static_cast<CJournalTri*>(pc);
        ++t.nEchanges;
        if (t.bJournal) t.sJournal += "S" + std::to_string(a) + "," + std::to_string(b) + " ";
        std::swap(t.tabCles[static_cast<size_t>(a)], t.tabCles[static_cast<size_t>(b)]);
    }
    void Trie() { TriRapideUser(this, static_cast<int64_t>(tabCles.size()), Compare, Echange); }
};

// The smallest partitioned range, worked out by hand: the middle element 5
// goes to the front, the median of 1, 5 and 6 is already 5; the scans stop
// at 9 and 2, exchange them, cross; the pivot goes to 5; the left part
// [0, 5) is longer and waits while [6, 8) is insertion-sorted, then [0, 5).
constexpr const char* kJOURNAL_8 =
    "S4,0 "
    "C1,7 C0,7 C1,0 "
    "C1,0 C2,0 C3,0 C4,0 C5,0 C6,0 S5,6 "
    "C6,0 C5,0 "
    "S0,5 "
    "C6,7 S6,7 "
    "C0,1 S0,1 C1,2 C2,3 S2,3 C1,2 S1,2 C0,1 C3,4 S3,4 C2,3 ";

TEST(TriRapide, OrderOfCallbacksWorkedOutByHand) {
    CJournalTri t{{3, 1, 4, 1, 5, 9, 2, 6}};
    t.Trie();
    EXPECT_EQ(t.sJournal, kJOURNAL_8);
    EXPECT_EQ(t.nComparaisons, 19);
    EXPECT_EQ(t.nEchanges, 8);
    EXPECT_EQ(t.tabCles, (std::vector<int>{1, 1, 2, 3, 4, 5, 6, 9}));
}

TEST(TriRapide, ShortCountsAreInsertionOnly) {
    struct {
        std::vector<int> tabCles;
        int nComparaisons, nEchanges;
    } cas[] = {
        {{}, 0, 0},
        {{42}, 0, 0},
        {{1, 2, 3, 4, 5, 6, 7}, 6, 0},         // one comparison per element
        {{7, 6, 5, 4, 3, 2, 1}, 21, 21},       // every pair, each one moved
        {{2, 1, 2, 1, 2, 1, 2}, 11, 6},        // equal keys never move past each other
    };
    for (auto& c : cas) {
        SCOPED_TRACE(c.tabCles.size());
        CJournalTri t{c.tabCles};
        t.Trie();
        EXPECT_EQ(t.nComparaisons, c.nComparaisons);
        EXPECT_EQ(t.nEchanges, c.nEchanges);
        EXPECT_TRUE(std::is_sorted(t.tabCles.begin(), t.tabCles.end()));
        // Insertion compares and moves neighbours only: no middle element
        // was swapped to the front.
        for (size_t p = 0; p < t.sJournal.size();) {
            const size_t f = t.sJournal.find(' ', p);
            const std::string s = t.sJournal.substr(p + 1, f - p - 1);
            const int a = std::stoi(s), b = std::stoi(s.substr(s.find(',') + 1));
            EXPECT_EQ(b, a + 1) << t.sJournal;
            p = f + 1;
        }
    }
    // Negative counts and missing callbacks do nothing.
    CJournalTri t{{2, 1}};
    TriRapideUser(&t, -5, CJournalTri::Compare, CJournalTri::Echange);
    TriRapideUser(&t, 2, nullptr, CJournalTri::Echange);
    TriRapideUser(&t, 2, CJournalTri::Compare, nullptr);
    EXPECT_EQ(t.nComparaisons + t.nEchanges, 0);
}

TEST(TriRapide, LargeCountsMatchStdSortOnTheKeys) {
    std::mt19937 gen(127);
    const size_t n = 300000;
    struct {
        const char* pszNom;
        int (*pfnCle)(std::mt19937&, size_t i);
    } cas[] = {
        {"random", [](std::mt19937& g, size_t) { return static_cast<int>(g()); }},
        {"few distinct keys", [](std::mt19937& g, size_t) { return static_cast<int>(g() % 5); }},
        {"all equal", [](std::mt19937&, size_t) { return 7; }},
        {"sorted", [](std::mt19937&, size_t i) { return static_cast<int>(i); }},
        {"reversed", [](std::mt19937&, size_t i) { return -static_cast<int>(i); }},
        {"organ pipe", [](std::mt19937&, size_t i) { return static_cast<int>(i < n / 2 ? i : n - i); }},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.pszNom);
        CJournalTri t;
        t.bJournal = false;
        for (size_t i = 0; i < n; ++i) t.tabCles.push_back(c.pfnCle(gen, i));
        std::vector<int> tabAttendu = t.tabCles;
        std::sort(tabAttendu.begin(), tabAttendu.end());
        t.Trie();
        EXPECT_EQ(t.tabCles, tabAttendu);
    }
}

// A sort of 2^23 + 3 keys that arrive nearly sorted (neighbours swapped in
// pairs): every split is close to the middle, so the pending ranges pile up
// as deep as the count allows (more than 20 of them).
TEST(TriRapide, DeepPendingStackAboveTwoToTheTwentyThree) {
    struct STCles {
        std::vector<int32_t> tab;
        static int Compare(void* pc, int64_t a, int64_t b) {
            const auto& t = static_cast<STCles*>(pc)->tab;
            const int32_t x = t[static_cast<size_t>(a)], y = t[static_cast<size_t>(b)];
            return x < y ? -1 : x > y;
        }
        static void Echange(void* pc, int64_t a, int64_t b) {
            auto& t = static_cast<STCles*>(pc)->tab;
            std::swap(t[static_cast<size_t>(a)], t[static_cast<size_t>(b)]);
        }
    } st;
    const size_t n = (size_t{1} << 23) + 3;
    st.tab.resize(n);
    for (size_t i = 0; i < n; ++i) st.tab[i] = static_cast<int32_t>(i ^ 1u);
    st.tab[n - 1] = static_cast<int32_t>(n - 1);  // the odd one out of the last pair
    TriRapideUser(&st, static_cast<int64_t>(n), STCles::Compare, STCles::Echange);
    for (size_t i = 0; i < n; ++i) ASSERT_EQ(st.tab[i], static_cast<int32_t>(i)) << i;
}

// A comparison that contradicts itself (always "before", always "after", or
// at random) must not take either sort outside its elements: every index
// handed to the callbacks stays below the count, and the array sort (on a
// heap block of exactly its size) never reads or writes past it.
TEST(TriRapide, InconsistentComparisonStaysInsideTheRange) {
    struct STFou {
        int nMode = 0;
        int64_t nNb = 0;
        std::mt19937 gen{3};
        bool bHors = false;
        int nReponse() { return nMode == 0 ? -1 : nMode == 1 ? 1 : static_cast<int>(gen() % 3) - 1; }
        static int Compare(void* pc, int64_t a, int64_t b) {
            auto& t = *static_cast<STFou*>(pc);
            if (a < 0 || b < 0 || a >= t.nNb || b >= t.nNb) t.bHors = true;
            return t.nReponse();
        }
        static void Echange(void* pc, int64_t a, int64_t b) {
            auto& t = *static_cast<STFou*>(pc);
            if (a < 0 || b < 0 || a >= t.nNb || b >= t.nNb) t.bHors = true;
        }
    };
    static STFou* s_pFou = nullptr;
    for (int nMode = 0; nMode < 3; ++nMode) {
        for (int64_t nNb : {8, 9, 64, 1000}) {
            SCOPED_TRACE(std::to_string(nMode) + "/" + std::to_string(nNb));
            STFou st;
            st.nMode = nMode;
            st.nNb = nNb;
            TriRapideUser(&st, nNb, STFou::Compare, STFou::Echange);
            EXPECT_FALSE(st.bHors);

            std::vector<int> tab(static_cast<size_t>(nNb));
            for (size_t i = 0; i < tab.size(); ++i) tab[i] = static_cast<int>(i);
            STFou stOctets;
            stOctets.nMode = nMode;
            s_pFou = &stOctets;
            TriRapide(
                tab.data(), tab.size(), sizeof(int),
                [](size_t, const void*, const void*) { return s_pFou->nReponse(); }, nullptr);
            // Whatever the order, the elements are the same ones.
            std::vector<int> tabTrie = tab;
            std::sort(tabTrie.begin(), tabTrie.end());
            for (size_t i = 0; i < tabTrie.size(); ++i) ASSERT_EQ(tabTrie[i], static_cast<int>(i));
        }
    }
}

// ---- The array sort ----

struct CJournalOctets {
    static inline const unsigned char* s_pBase = nullptr;
    static inline size_t s_nTaille = 0;
    static inline std::string s_sJournal;

    static std::string sIndice(const void* p) {
        return std::to_string((static_cast<const unsigned char*>(p) - s_pBase) / s_nTaille);
    }
    static int Compare(size_t nTaille, const void* a, const void* b) {
        EXPECT_EQ(nTaille, s_nTaille);
        s_sJournal += "C" + sIndice(a) + "," + sIndice(b) + " ";
        const int x = *static_cast<const int*>(a), y = *static_cast<const int*>(b);
        return x < y ? -1 : x > y;
    }
    static void Echange(size_t nTaille, void* a, void* b) {
        s_sJournal += "S" + sIndice(a) + "," + sIndice(b) + " ";
        std::swap(*static_cast<int*>(a), *static_cast<int*>(b));
    }
};

TEST(TriRapide, ArraySortFollowsTheSameScheme) {
    // The same input: the scans start at the third element, so the first
    // comparison of the upward scan (second element against the pivot) is
    // not made.
    std::vector<int> tab{3, 1, 4, 1, 5, 9, 2, 6};
    CJournalOctets::s_pBase = reinterpret_cast<const unsigned char*>(tab.data());
    CJournalOctets::s_nTaille = sizeof(int);
    CJournalOctets::s_sJournal.clear();
    TriRapide(tab.data(), tab.size(), sizeof(int), CJournalOctets::Compare, CJournalOctets::Echange);
    std::string sAttendu = kJOURNAL_8;
    const std::string sPremiere = "C1,0 C1,0 ";
    sAttendu.replace(sAttendu.find(sPremiere), sPremiere.size(), "C1,0 ");
    EXPECT_EQ(CJournalOctets::s_sJournal, sAttendu);
    EXPECT_EQ(tab, (std::vector<int>{1, 1, 2, 3, 4, 5, 6, 9}));

    // Nothing happens for short counts, an empty element or no array.
    CJournalOctets::s_sJournal.clear();
    TriRapide(tab.data(), 1, sizeof(int), CJournalOctets::Compare, CJournalOctets::Echange);
    TriRapide(tab.data(), tab.size(), 0, CJournalOctets::Compare, CJournalOctets::Echange);
    TriRapide(nullptr, tab.size(), sizeof(int), CJournalOctets::Compare, CJournalOctets::Echange);
    TriRapide(tab.data(), SIZE_MAX / 2, 4, CJournalOctets::Compare, CJournalOctets::Echange);
    EXPECT_EQ(CJournalOctets::s_sJournal, "");
}

TEST(TriRapide, ArraysBeyondSixteenBits) {
    // Big-endian keys, so that the byte-wise default comparison orders them
    // as numbers, with the default byte-wise exchange.
    auto Ecrit = [](unsigned char* p, uint32_t n) {
        for (int k = 0; k < 4; ++k) p[k] = static_cast<unsigned char>(n >> (24 - 8 * k));
    };
    auto Lit = [](const unsigned char* p) {
        return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
    };
    std::mt19937 gen(65536);
    struct {
        size_t nNb, nTaille;
    } cas[] = {
        {100000, 12},  // 1.2 MB, a count above 65535
        {9, 70000},    // elements larger than 65535 bytes
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nTaille);
        std::vector<unsigned char> tab(c.nNb * c.nTaille);
        std::vector<uint32_t> tabCles;
        for (size_t i = 0; i < c.nNb; ++i) {
            const uint32_t n = static_cast<uint32_t>(gen() % 50000);
            tabCles.push_back(n);
            Ecrit(&tab[i * c.nTaille], n);
            // The last byte carries the key too: whole elements move.
            tab[i * c.nTaille + c.nTaille - 1] = static_cast<unsigned char>(n);
        }
        TriRapide(tab.data(), c.nNb, c.nTaille, nullptr, nullptr);
        std::sort(tabCles.begin(), tabCles.end());
        for (size_t i = 0; i < c.nNb; ++i) {
            ASSERT_EQ(Lit(&tab[i * c.nTaille]), tabCles[i]) << i;
            ASSERT_EQ(tab[i * c.nTaille + c.nTaille - 1], static_cast<unsigned char>(tabCles[i])) << i;
        }
    }
}

}  // namespace
