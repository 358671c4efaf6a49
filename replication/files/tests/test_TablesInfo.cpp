// The subscriber's tables list: entries split at CR LF and fields at a tab,
// the answer false on an empty first field or a third field (entries added
// all the same), iteration in the order of addition with its depth counter.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "host/tests/partage/FixtureServicesHote.h"
#include "replication/files/TablesInfo.h"

namespace {

using Paires = std::vector<std::pair<std::wstring, std::wstring>>;

Paires Parcours(CTablesInfo& t) {
    Paires v;
    size_t n = 0;
    const wchar_t* a = nullptr;
    const wchar_t* b = nullptr;
    while (t.bParseTable(&n, &a, &b)) v.emplace_back(a, b);
    return v;
}

class TablesInfo : public CFixtureServicesHote {};

TEST_F(TablesInfo, ListsParsed) {
    struct {
        const wchar_t* pszListe;
        bool bAttendu;
        Paires attendu;
    } const cas[] = {
        {L"Client\tCli\r\nCommande\tCde", true, {{L"Client", L"Cli"}, {L"Commande", L"Cde"}}},
        {L"Client\tCli\r\nCommande\tCde\tx", false, {{L"Client", L"Cli"}, {L"Commande", L"Cde"}}},
        {L"\tSeul\r\nB", false, {{L"", L"Seul"}, {L"B", L""}}},
        {L"A\r\n", true, {{L"A", L""}}},
        {L"", true, {}},
        {L"A\tx\r\na\ty", true, {{L"A", L"y"}}},  // one name in any case: the later second name
    };
    for (const auto& c : cas) {
        CTablesInfo t;
        EXPECT_EQ(t.bParseListe(c.pszListe, L"\t", L"\r\n"), c.bAttendu) << c.pszListe;
        EXPECT_EQ(Parcours(t), c.attendu) << c.pszListe;
        EXPECT_EQ(t.nGetProfondeur(), 0);
    }
}

TEST_F(TablesInfo, IterationDepthNullOutputsAndGrowth) {
    CTablesInfo t;
    std::wstring s;
    for (int i = 0; i < 40; ++i) s += L"T" + std::to_wstring(i) + L"\tS" + std::to_wstring(i) + L"\r\n";
    ASSERT_TRUE(t.bParseListe(s.c_str(), L"\t", L"\r\n"));
    EXPECT_EQ(t.nGetNb(), 40);
    EXPECT_EQ(t.nGetNbSeaux(), 97u) << "17, 53, then 97 buckets";
    size_t n = 0;
    ASSERT_TRUE(t.bParseTable(&n, nullptr, nullptr));
    EXPECT_EQ(t.nGetProfondeur(), 1);
    const wchar_t* b = nullptr;
    ASSERT_TRUE(t.bParseTable(&n, nullptr, &b));
    EXPECT_STREQ(b, L"S1");
    const Paires v = Parcours(t);  // a nested iteration
    EXPECT_EQ(v.size(), 40u);
    EXPECT_EQ(v.back().first, L"T39");
    EXPECT_EQ(t.nGetProfondeur(), 1);
    while (t.bParseTable(&n, nullptr, nullptr)) {
    }
    EXPECT_EQ(t.nGetProfondeur(), 0);
    EXPECT_EQ(CTablesInfo::s_dwHash(L"A"), 5381u * 33u + 65u);
}

}  // namespace
