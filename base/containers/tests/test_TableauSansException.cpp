// The non-throwing forms of the block array: with memory refused, each
// reports it and leaves count, capacity and elements as they were.
#include <gtest/gtest.h>

#include <vector>

#include "base/containers/Tableau.h"
#include "base/platform/XMalloc.h"

namespace {

std::vector<int> ElementsDe(const CTableauDeBuffer& t) {
    std::vector<int> v;
    for (int i = 0; i < t.nGetNbElement(); ++i) v.push_back(*static_cast<int*>(t.pGetElement(i)));
    return v;
}

TEST(TableauSansException, RefusedMemoryLeavesTheArray) {
    struct Cas {
        const char* pszNom;
        bool (*fn)(CTableauDeBuffer&);
    };
    static const int kNouveau = 99;
    const Cas acas[] = {
        {"Ajoute", [](CTableauDeBuffer& t) { return t.Ajoute(&kNouveau) >= 0; }},
        {"Insere", [](CTableauDeBuffer& t) { return t.Insere(&kNouveau, 1); }},
        {"Etend", [](CTableauDeBuffer& t) { return t.Etend(6, &kNouveau, &kNouveau); }},
        {"Agrandir", [](CTableauDeBuffer& t) { return t.Agrandir(); }},
        {"AgranditMemoire", [](CTableauDeBuffer& t) { return t.AgranditMemoire(10); }},
        {"AlloueMemoire", [](CTableauDeBuffer& t) { return t.AlloueMemoire(50); }},
    };
    for (const Cas& c : acas) {
        SCOPED_TRACE(c.pszNom);
        CTableauDeBuffer t(sizeof(int), 4, 8);
        for (int i = 0; i < 4; ++i) ASSERT_GE(t.Ajoute(&i), 0);  // full: capacity 4
        ASSERT_EQ(t.nGetNbAlloue(), 4);
        XMALLOC_EchoueProchains(1);
        EXPECT_FALSE(c.fn(t));
        XMALLOC_EchoueProchains(0);
        EXPECT_EQ(t.nGetNbElement(), 4);
        EXPECT_EQ(t.nGetNbAlloue(), 4);
        EXPECT_EQ(ElementsDe(t), (std::vector<int>{0, 1, 2, 3}));
        EXPECT_TRUE(c.fn(t));  // and works once memory is there
    }
}

TEST(TableauSansException, InitialiseCompacterSupprimeCompacte) {
    CTableauDeBuffer t(sizeof(int), 4, 1);
    const int v = 7;
    XMALLOC_EchoueProchains(1);
    EXPECT_FALSE(t.Initialise(&v, 3));
    EXPECT_EQ(t.nGetNbElement(), 0);
    EXPECT_TRUE(t.Initialise(&v, 3));
    EXPECT_EQ(ElementsDe(t), (std::vector<int>{7, 7, 7}));
    for (int i = 0; i < 5; ++i) t.Ajoute(&i);
    ASSERT_EQ(t.nGetNbAlloue(), 11);
    // The shrink after a removal is refused: the element goes, the block stays.
    XMALLOC_EchoueProchains(1);
    EXPECT_TRUE(t.SupprimeCompacte(0));
    EXPECT_EQ(t.nGetNbElement(), 7);
    EXPECT_EQ(t.nGetNbAlloue(), 11);
    XMALLOC_EchoueProchains(1);
    EXPECT_FALSE(t.Compacter());
    XMALLOC_EchoueProchains(0);
    EXPECT_EQ(t.nGetNbAlloue(), 11);
    EXPECT_EQ(ElementsDe(t), (std::vector<int>{7, 7, 0, 1, 2, 3, 4}));
    EXPECT_TRUE(t.Compacter());
    EXPECT_EQ(t.nGetNbAlloue(), 7);
    EXPECT_FALSE(t.SupprimeCompacte(9));
}

}  // namespace

#include "base/containers/HashTableBounce.h"

namespace {

TEST(TableauSansException, HashTableAddWithoutException) {
    CHashTableBounce t;
    static const wchar_t* const kaszCles[] = {L"a", L"b", L"c", L"d", L"e", L"f", L"g", L"h", L"i", L"j",
                                              L"k", L"l", L"m", L"n", L"o", L"p", L"q", L"r", L"s", L"t"};
    // Fill the pool; the next add has to grow it.
    int n = 0;
    ASSERT_TRUE(t.bAddElement(kaszCles[n], reinterpret_cast<void*>(intptr_t(n + 1))));
    for (++n; n < int(t.nGetTaillePool()); ++n)
        ASSERT_TRUE(t.bAddElement(kaszCles[n], reinterpret_cast<void*>(intptr_t(n + 1))));
    ASSERT_LT(n, 20);
    XMALLOC_EchoueProchains(1);
    EXPECT_FALSE(t.bAddElement(kaszCles[n], nullptr));
    XMALLOC_EchoueProchains(0);
    EXPECT_EQ(t.dwGetNumElement(), uint32_t(n));
    void* pv = nullptr;
    for (int i = 0; i < n; ++i) {
        EXPECT_TRUE(t.bGetElement(kaszCles[i], &pv, nullptr));
        EXPECT_EQ(pv, reinterpret_cast<void*>(intptr_t(i + 1)));
    }
    EXPECT_FALSE(t.bGetElement(kaszCles[n], &pv, nullptr));
    EXPECT_TRUE(t.bAddElement(kaszCles[n], nullptr));
    EXPECT_EQ(t.dwGetNumElement(), uint32_t(n + 1));
}

}  // namespace

namespace {

TEST(TableauSansException, HashTableGrowReduceInitAndDeleteWithoutException) {
    static const wchar_t* const kaszCles[] = {L"a", L"b", L"c", L"d", L"e", L"f", L"g", L"h", L"i", L"j",
                                              L"k", L"l", L"m", L"n", L"o", L"p", L"q", L"r", L"s", L"t",
                                              L"u", L"v", L"w", L"x", L"y", L"z", L"A", L"B", L"C", L"D"};
    const auto bToutes = [&](const CHashTableBounce& t, int nDe, int nA) {
        void* pv = nullptr;
        for (int i = nDe; i < nA; ++i)
            if (!t.bGetElement(kaszCles[i], &pv, nullptr) || pv != reinterpret_cast<void*>(intptr_t(i + 1)))
                return false;
        return true;
    };
    CHashTableBounce t;
    for (int i = 0; i < 8; ++i) ASSERT_TRUE(t.bAddElement(kaszCles[i], reinterpret_cast<void*>(intptr_t(i + 1))));
    ASSERT_EQ(t.nGetNiveau(), 0u);
    // A refused grow at either allocation keeps the level, the arrays and
    // the elements.
    for (int nEchecs : {1, 2}) {
        XMALLOC_EchoueProchains(nEchecs);
        EXPECT_FALSE(t.__bGrow());
        XMALLOC_EchoueProchains(0);
        EXPECT_EQ(t.nGetNiveau(), 0u);
        EXPECT_EQ(t.nGetNbBucket(), g__ToutPretToutChaud[0]);
        EXPECT_TRUE(bToutes(t, 0, 8));
    }
    // Growing past level 2, then deleting: the table shrinks back.
    for (int i = 8; i < 30; ++i) ASSERT_TRUE(t.bAddElement(kaszCles[i], reinterpret_cast<void*>(intptr_t(i + 1))));
    ASSERT_EQ(t.nGetNiveau(), 2u);
    for (int i = 0; i < 20; ++i) EXPECT_TRUE(t.bDeleteElement(kaszCles[i], nullptr, nullptr)) << i;
    EXPECT_FALSE(t.bDeleteElement(kaszCles[0], nullptr, nullptr));
    EXPECT_LT(t.nGetNiveau(), 2u);
    EXPECT_TRUE(bToutes(t, 20, 30));
    // A refused shrink: the element is removed, the table stays whole.
    CHashTableBounce u;
    for (int i = 0; i < 30; ++i) ASSERT_TRUE(u.bAddElement(kaszCles[i], reinterpret_cast<void*>(intptr_t(i + 1))));
    // (Level 2 shrinks below a quarter of level 1's 53 buckets: 12 left.)
    for (int i = 0; i < 17; ++i) ASSERT_TRUE(u.bDeleteElement(kaszCles[i], nullptr, nullptr));
    ASSERT_EQ(u.nGetNiveau(), 2u);
    XMALLOC_EchoueProchains(2);
    EXPECT_FALSE(u.bDeleteElement(kaszCles[17], nullptr, nullptr));
    XMALLOC_EchoueProchains(0);
    EXPECT_LT(u.nGetNiveau(), 2u);
    EXPECT_EQ(u.dwGetNumElement(), 12u);
    EXPECT_FALSE(u.bGetElement(kaszCles[17], nullptr, nullptr));
    EXPECT_TRUE(bToutes(u, 18, 30));
    EXPECT_TRUE(u.bAddElement(kaszCles[0], reinterpret_cast<void*>(intptr_t(1))));
    EXPECT_TRUE(bToutes(u, 0, 1));
    // DeleteAll empties the table even when its new storage is refused; the
    // next add makes the arrays.
    XMALLOC_EchoueProchains(1);
    EXPECT_FALSE(u.DeleteAll(0));
    XMALLOC_EchoueProchains(0);
    EXPECT_EQ(u.dwGetNumElement(), 0u);
    EXPECT_FALSE(u.bGetElement(kaszCles[20], nullptr, nullptr));
    EXPECT_TRUE(u.bAddElement(kaszCles[0], reinterpret_cast<void*>(intptr_t(1))));
    EXPECT_TRUE(bToutes(u, 0, 1));
    EXPECT_TRUE(u.DeleteAll(0));
    EXPECT_EQ(u.dwGetNumElement(), 0u);
}

}  // namespace
