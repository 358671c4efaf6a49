// The collation factory of the utility object (slot 16) and its collators,
// called by slot: one ordering for every locale, the order of an unfolded
// wide key, which is SQLite's binary order of the same texts.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/testing/TestSupport.h"
#include "host/db/TypesDB.h"
#include "host/db/moteur/NQUtilDB.h"

using namespace kvdb;

namespace {

// Reads the table pointer at the start of the object and calls the entry with the object as first
// argument. The parameter types are deduced from the arguments, so the caller must pass exactly
// the types that the slot expects, and pObjet must already point to the right interface.
template <typename R, typename... A>
R SlotCollation(void* pObjet, int nSlot, A... a) {
    void** vt = *reinterpret_cast<void***>(pObjet);
    return reinterpret_cast<R (*)(void*, A...)>(vt[nSlot])(pObjet, a...);
}

class CollationDB : public CFixtureServices {
protected:
    CNQUtilDB m_util;
    ICollationFactory* piFabrique() { return SlotCollation<ICollationFactory*>(static_cast<INQUtil*>(&m_util), 16); }
    // A non-null result belongs to the caller, who ends it with Release.
    ICollator* piCree(const wchar_t* pszLocale) {
        return SlotCollation<ICollator*>(piFabrique(), 0, pszLocale, 0, 1, 0);
    }
    // Lengths count wide characters, and -1 means up to the terminating zero.
    static int nCompare(ICollator* pi, const wchar_t* p1, int n1, const wchar_t* p2, int n2) {
        return SlotCollation<int>(pi, 1, p1, n1, p2, n2);
    }
    static void Release(ICollator* pi) { SlotCollation<void>(pi, 0); }
};

// Comparisons promise a sign, not a size. The special result 2 would come out as 1, so it has to
// be tested before this is called.
int nSigneCollation(int n) { return n < 0 ? -1 : (n > 0 ? 1 : 0); }

std::string sUTF8Collation(const std::wstring& s) {
    std::string u;
    EXPECT_TRUE(bVersUTF8(s, &u));
    return u;
}

}  // namespace

TEST_F(CollationDB, OneFactoryAndACollatorForEveryLocale) {
    ICollationFactory* pi = piFabrique();
    ASSERT_NE(pi, nullptr);
    CNQUtilDB autre;
    // A second utility object returns the same pointer: the factory is shared, not made per
    // utility.
    EXPECT_EQ(SlotCollation<ICollationFactory*>(static_cast<INQUtil*>(&autre), 16), pi);
    // A null locale is refused, while the empty one in the list below is accepted.
    EXPECT_EQ(piCree(nullptr), nullptr);
    for (const wchar_t* psz : {L"FR\tFR\t", L"JA\tJP\t", L"TR\tTR\t", L""}) {
        ICollator* piC = piCree(psz);
        ASSERT_NE(piC, nullptr) << static_cast<const void*>(psz);
        EXPECT_EQ(nCompare(piC, L"Zoé", -1, L"Zoé", -1), 0);
        // e is U+0065 and é is U+00E9, so the unaccented text comes first whatever the locale.
        EXPECT_LT(nCompare(piC, L"Zoe", -1, L"Zoé", -1), 0);
        Release(piC);
    }
}

TEST_F(CollationDB, LengthsCaseAndNullTexts) {
    ICollator* pi = piCree(L"FR\tFR\t");
    ASSERT_NE(pi, nullptr);
    struct SCas {
        const wchar_t* p1;
        int n1;
        const wchar_t* p2;
        int n2;
        int nAttendu;
    };
    // An expected 2 marks a text that is null with a positive length, on either side. The other
    // values are signs of code point comparisons: a (97) comes after A (65), and ß (223) after s
    // (115), so neither ß nor Œ is expanded to two letters.
    const SCas tab[] = {
        {L"abc", -1, L"abc", -1, 0},     {L"abc", -1, L"ABC", -1, 1},   // no case folding
        {L"ab", -1, L"abc", -1, -1},     {L"abc", 2, L"ab", -1, 0},     // a length cuts the text
        {L"abcd", 3, L"abcx", 3, 0},     {L"abc", 0, L"", -1, 0},       // length 0: the empty text
        {nullptr, -1, L"", -1, 0},       {nullptr, 0, L"a", -1, -1},    // a null text is empty
        {nullptr, 2, L"a", -1, 2},       {L"a", -1, nullptr, 1, 2},     // unless it has a length
        {L"Straße", -1, L"Strasse", -1, 1}, {L"Œdipe", -1, L"Oedipe", -1, 1},
    };
    for (const SCas& c : tab) {
        const int n = nCompare(pi, c.p1, c.n1, c.p2, c.n2);
        // 2 is kept as it is, since reducing it to its sign would make it look like an ordinary
        // "greater".
        EXPECT_EQ(n == 2 ? 2 : nSigneCollation(n), c.nAttendu)
            << (c.p1 ? sUTF8Collation(c.p1) : "null") << "/" << c.n1 << " vs " << (c.p2 ? sUTF8Collation(c.p2) : "null") << "/" << c.n2;
    }
    Release(pi);
}

// The texts sorted by the collator come out as SQLite's binary ORDER BY
// gives them (code point order, beyond the 16-bit range too).
TEST_F(CollationDB, OrdersAsSQLiteBinaryCollation) {
    // The pair U+1F600 and U+FF21 tells code point order from 16-bit unit order: as surrogates,
    // the first would start with D83D and sort before FF21. The texts are all different, so no tie
    // leaves the order open.
    const std::vector<std::wstring> tab = {L"Zoé",  L"zoe",   L"Émile", L"Emile", L"Œdipe", L"東京",
                                           L"Дмитрий", L"Ελλάδα", L"\U0001F600", L"\uFF21", L"a b", L"ab",
                                           L"",     L"Straße", L"Strasse", L"€uro", L"Ñandú"};
    ICollator* pi = piCree(L"FR\tFR\t");
    ASSERT_NE(pi, nullptr);
    std::vector<std::wstring> tabTrie = tab;
    std::sort(tabTrie.begin(), tabTrie.end(), [&](const std::wstring& a, const std::wstring& b) {
        return nCompare(pi, a.c_str(), -1, b.c_str(), -1) < 0;
    });
    Release(pi);

    sqlite3* pDb = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &pDb), SQLITE_OK);
    // With no COLLATE clause the column uses BINARY, which compares the UTF-8 bytes, and byte
    // order in UTF-8 is code point order.
    ASSERT_EQ(sqlite3_exec(pDb, "CREATE TABLE t(x TEXT)", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_stmt* pIns = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(pDb, "INSERT INTO t VALUES(?)", -1, &pIns, nullptr), SQLITE_OK);
    for (const std::wstring& s : tab) {
        const std::string u = sUTF8Collation(s);
        // SQLITE_TRANSIENT makes SQLite copy the text, as u ends with each turn of the loop. The
        // explicit size with a non-null pointer stores L"" as an empty text, not as NULL.
        sqlite3_bind_text(pIns, 1, u.c_str(), static_cast<int>(u.size()), SQLITE_TRANSIENT);
        ASSERT_EQ(sqlite3_step(pIns), SQLITE_DONE);
        // The statement must be reset before the next text can be bound to it.
        sqlite3_reset(pIns);
    }
    sqlite3_finalize(pIns);
    std::vector<std::string> tabSQLite;
    sqlite3_stmt* pSel = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(pDb, "SELECT x FROM t ORDER BY x", -1, &pSel, nullptr), SQLITE_OK);
    while (sqlite3_step(pSel) == SQLITE_ROW) tabSQLite.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(pSel, 0)));
    sqlite3_finalize(pSel);
    sqlite3_close(pDb);

    // Converted after the sort, so the collator has worked on wide texts and both lists are
    // compared as UTF-8 bytes.
    std::vector<std::string> tabNous;
    for (const std::wstring& s : tabTrie) tabNous.push_back(sUTF8Collation(s));
    EXPECT_EQ(tabNous, tabSQLite);
}
