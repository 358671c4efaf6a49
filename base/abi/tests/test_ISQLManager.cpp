// The SQL module's two small services: each named operation at its slot.
#include <gtest/gtest.h>

#include "base/abi/ISQLManager.h"
#include "base/abi/tests/AppelSlot.h"

using kvabitest::CJournalSlots;

namespace {

// Checks two small managers by calling them through their slots. Each override notes the slot it
// stands for, and sVerifieSlots calls the listed slots and compares. Both interfaces begin alike,
// with 0 to 2 and 6 to 9, and part ways from slot 10 on; neither fake overrides 3 to 5, so the
// lists skip them.
class CFakeSQLFilterManager final : public ISQLFilterManager {
public:
    CJournalSlots& m_journal;
    explicit CFakeSQLFilterManager(CJournalSlots& j) : m_journal(j) {}
    // Shortens the overrides: in "return N(n), value" the slot is noted first and the value is
    // then returned.
    void N(int n) { m_journal.Note(n); }
    int nGetVersion() override { return N(0), 0; }
    int nGetCompatSince() override { return N(1), 0; }
    int nGetDllNum_OBSOLETE() override { return N(2), 0; }
    // Records without destroying, since the stack object is still called at slot 7 and later.
    void Release() override { N(6); }
    int AddRef() override { return N(7), 1; }
    void* pQueryProxy(int) override { return N(8), nullptr; }
    int nVersion() override { return N(9), 1; }
    ISQLFilter* piGetNewSQLFilter(ITableManager*, IDataAccess*) override { return N(10), nullptr; }
    // Shares its name with slot 10 but takes no arguments; each form notes its own number, so a
    // swap of the two fails.
    ISQLFilter* piGetNewSQLFilter() override { return N(11), nullptr; }
    ISQLParserInformation* pGetNewSQLParserInformation() override { return N(12), nullptr; }
};

class CFakeSQLManager final : public ISQLManager {
public:
    CJournalSlots& m_journal;
    explicit CFakeSQLManager(CJournalSlots& j) : m_journal(j) {}
    void N(int n) { m_journal.Note(n); }
    int nGetVersion() override { return N(0), 0; }
    int nGetCompatSince() override { return N(1), 0; }
    int nGetDllNum_OBSOLETE() override { return N(2), 0; }
    void Release() override { N(6); }
    int AddRef() override { return N(7), 1; }
    void* pQueryProxy(int) override { return N(8), nullptr; }
    int nVersion() override { return N(9), 1; }
    // Slot 10 is a different operation on the filter manager, so the two lists are not
    // interchangeable.
    void SetNQUtil(INQUtil*) override { N(10); }
    ISQLParserInformation* piGetNewSQLParserInformation() override { return N(11), nullptr; }
    void SetExceptionInstanceDataMgr(void*) override { N(12); }
};

TEST(ISQLManager, FilterManagerSlots) {
    CJournalSlots j;
    CFakeSQLFilterManager f(j);
    EXPECT_EQ(kvabitest::sVerifieSlots(&f, j, {
        KV_SLOT(0), KV_SLOT(1), KV_SLOT(2), KV_SLOT(6), KV_SLOT(7), KV_SLOT(8, 31), KV_SLOT(9),
        KV_SLOT(10, nullptr, nullptr), KV_SLOT(11), KV_SLOT(12),
    }), "");
}

TEST(ISQLManager, SqlManagerSlots) {
    CJournalSlots j;
    CFakeSQLManager f(j);
    EXPECT_EQ(kvabitest::sVerifieSlots(&f, j, {
        KV_SLOT(0), KV_SLOT(1), KV_SLOT(2), KV_SLOT(6), KV_SLOT(7), KV_SLOT(8, 32), KV_SLOT(9),
        KV_SLOT(10, nullptr), KV_SLOT(11), KV_SLOT(12, nullptr),
    }), "");
}

}  // namespace
