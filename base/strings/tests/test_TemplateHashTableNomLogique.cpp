// Values by logical name: equal names without regard to case and accents,
// the newest of several entries found and removed first, walks in the
// order of addition that may remove as they go.
#include <gtest/gtest.h>

#include <vector>

#include "base/strings/TemplateHashTableNomLogique.h"
#include "base/testing/TestSupport.h"

namespace {

class TableNomLogique : public CFixtureServices {};
using CTable = CTemplateHashTableNomLogique<CXYString<wchar_t>, int, const wchar_t*>;

TEST_F(TableNomLogique, NewestOfEqualNames) {
    CTable t;
    t.bAddElement(L"Page.Tab", 1);
    t.bAddElement(L"PAGE.TAB", 2);
    t.bAddElement(L"Autre", 3);
    t.bAddElement(nullptr, 4);
    int n = 0;
    for (const wchar_t* psz : {L"page.tab", L"PAGE.TAB", L"p\u00e2ge.t\u00e0b"}) {
        ASSERT_TRUE(t.bGetElement(psz, &n));
        EXPECT_EQ(n, 2);
    }
    EXPECT_FALSE(t.bGetElement(L"page.ta", &n));
    EXPECT_TRUE(t.bGetElement(L"", &n));
    EXPECT_EQ(n, 4);
    // Removal takes the newest first, then the older one.
    ASSERT_TRUE(t.bDeleteElement(L"page.tab", &n));
    EXPECT_EQ(n, 2);
    ASSERT_TRUE(t.bGetElement(L"Page.Tab", &n));
    EXPECT_EQ(n, 1);
    ASSERT_TRUE(t.bDeleteElement(L"PAGE.tab", nullptr));
    EXPECT_FALSE(t.bDeleteElement(L"page.tab", &n));
    EXPECT_EQ(t.dwGetNumElement(), 2u);
    // Entries added after a removal are still found by their own names.
    t.bAddElement(L"Nouveau", 5);
    ASSERT_TRUE(t.bGetElement(L"AUTRE", &n));
    EXPECT_EQ(n, 3);
    ASSERT_TRUE(t.bGetElement(L"nouveau", &n));
    EXPECT_EQ(n, 5);
}

TEST_F(TableNomLogique, WalksInOrderOfAddition) {
    CTable t;
    for (int i = 0; i < 5; ++i) t.bAddElement(i % 2 ? L"B" : L"a", i);
    std::vector<int> v;
    uint32_t nPos = 0;
    int n = 0;
    CXYString<wchar_t> sNom;
    while (t.bParseTable(&nPos, false, &n, &sNom)) v.push_back(n);
    EXPECT_EQ(v, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(t.dwGetNumElement(), 5u);
    // Removing as it goes empties the table in the same order.
    v.clear();
    nPos = 0;
    while (t.bParseTable(&nPos, true, &n, &sNom)) v.push_back(n);
    EXPECT_EQ(v, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(t.dwGetNumElement(), 0u);
    EXPECT_FALSE(t.bGetElement(L"A", &n));
}

}  // namespace
