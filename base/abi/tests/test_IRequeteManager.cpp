// The query manager and the saved query: each operation at its slot.
#include <gtest/gtest.h>

#include "base/abi/IRequeteManager.h"
#include "base/abi/tests/AppelSlot.h"
#include "base/strings/kldstr.h"

using kvabitest::CJournalSlots;
using kvabitest::P;
using kvabitest::V;

namespace {

// Checks the slots of the query manager and the saved query by really calling them. Each override
// in the two fakes writes its own slot number into the test's journal and returns a simple value;
// sVerifieSlots calls the object by slot number with the listed arguments and compares that number
// with what the journal received. Three things must therefore agree for an operation: its place in
// the interface, the number in its Note call and the number in its KV_SLOT row. A separate test
// reaches the destructor by slot, on an object created on the heap.
class CFakeRequeteManager final : public IRequeteManager {
public:
    // Held by reference: the journal belongs to the test and must outlive the fake.
    CJournalSlots& j;
    // Null when the test does not follow the destruction; otherwise it points to a flag that must
    // still exist when the fake is destroyed.
    bool* m_pbDetruit;
    explicit CFakeRequeteManager(CJournalSlots& jj, bool* pb = nullptr) : j(jj), m_pbDetruit(pb) {}
    // Overrides the interface's virtual destructor, so a destruction through the slot table
    // arrives here and sets the flag. It notes nothing in the journal, which lets the test tell it
    // from an operation.
    ~CFakeRequeteManager() override {
        if (m_pbDetruit) *m_pbDetruit = true;
    }
    // The comma operator runs Note first and then yields the right-hand value, so one return
    // statement both records the call and answers it.
    int nGetVersion() override { return j.Note(0), 2; }
    int nGetCompatSince() override { return j.Note(1), 2; }
    // 28 differs from the 2 returned by slots 0 and 1, so the test's check of this result cannot
    // be met by one of those neighbours.
    int nGetDllNum_OBSOLETE() override { return j.Note(2), 28; }
    // Only records the call and destroys nothing: the test calls slot 6 on a fake that lives on
    // the stack, then goes on to slot 7 and beyond with the same object.
    void Release() override { j.Note(6); }
    int AddRef() override { return j.Note(7), 1; }
    void* pQueryProxy(int) override { return j.Note(8), nullptr; }
    int nVersion() override { return j.Note(9), 1; }
    IDataAccess* piGetDataAccess(CXError*, const wchar_t*, int, const CCompatAnsiUnicode&, ITableManager*,
                                 CXYString<wchar_t>, INAQueryParametersValue*, const IQueryExecution*) override {
        return j.Note(10), nullptr;
    }
    // Second form of the same name. It takes a buffer, an unsigned and a CAny pointer where slot
    // 10 takes a string and a parameter object, which makes nine arguments against eight.
    IDataAccess* piGetDataAccess(CXError*, const wchar_t*, int, const CCompatAnsiUnicode&, ITableManager*,
                                 CSimpleBuffer*, unsigned, CAny*, const IQueryExecution*) override {
        return j.Note(11), nullptr;
    }
    ISQLParserInformation* piGetNewSQLParserInformation(CXError*, const wchar_t*, ITableManager*,
                                                        const CXYString<wchar_t>&, int,
                                                        INAQueryParametersValue*) override {
        return j.Note(12), nullptr;
    }
    ISQLParserInformation* piGetNewSQLParserInformationEx(CXError*, const wchar_t*, ITableManager*, CSimpleBuffer*, int,
                                                          unsigned, CAny*) override {
        return j.Note(13), nullptr;
    }
    void vComptageInstance(CXYString<wchar_t>*) override { j.Note(14); }
    ICommandeSql* piPrepare(ITableManager*, const wchar_t*, CSimpleBuffer*, int, CXError*) override {
        return j.Note(15), nullptr;
    }
    // Differs from slot 15 only in taking a string by reference instead of a buffer pointer. A
    // reference travels as an address, so both calls pass the same kinds of values, and it is the
    // noted number, 15 or 16, that tells them apart.
    ICommandeSql* piPrepare(ITableManager*, const wchar_t*, const CXYString<wchar_t>&, int, CXError*) override {
        return j.Note(16), nullptr;
    }
    void vQueryStringConversion(const CXYString<wchar_t>&, int, CXYString<char>*, CXYString<wchar_t>*,
                                CAUStringManip*) override {
        j.Note(17);
    }
    int vbIsVersionKVR17(CSimpleBuffer*) override { return j.Note(18), 0; }
    int vbGetCodeSQLFromKVR(ITableManager*, const wchar_t*, int*, CSimpleBuffer*, unsigned, CAny*, CXYString<wchar_t>&,
                            CXError&) override {
        return j.Note(19), 0;
    }
    void vQueryStringConversionA16ToWide(const char*, CXYString<wchar_t>&) override { j.Note(20); }
    ICommandeSql* vpiRemplaceParameters(ICommandeSql*, ITTableau<CAny&>&, CXError&) override {
        return j.Note(21), nullptr;
    }
    ITTableau<ICommandeSql*>* piStartAnalyseEdition(CXError*, ITableManager*, const CXYString<wchar_t>&, int) override {
        return j.Note(22), nullptr;
    }
    void vXAllocCountDump(const wchar_t*) override { j.Note(23); }
    int vxbConvertViewCodeToServer(const wchar_t*, const CXYString<wchar_t>&, CXYString<wchar_t>&, ITableManager*,
                                   CXError*) override {
        return j.Note(24), 0;
    }
    IExpEvaluable* vpiGetExpression(const CXYString<wchar_t>&, INQDataSourceDescription*, IDataAccessSqlOp*,
                                    INAConnectionDescription*, int, CXError*) override {
        return j.Note(25), nullptr;
    }
    int vxbConvertCodeForLog(const CXYString<wchar_t>&, CXYString<wchar_t>*, CXYString<wchar_t>*,
                             ITableManager*) override {
        return j.Note(26), 0;
    }
    void* vpiRechercheOptimisation(ITableManager*, const CXYStringArray&, CXError*) override {
        return j.Note(27), nullptr;
    }
};

// This interface has no version operations in front: its numbering starts with Release at 0 and
// runs without a gap to 15.
class CFakeSqlSauve final : public ISqlSauve {
public:
    CJournalSlots& j;
    explicit CFakeSqlSauve(CJournalSlots& jj) : j(jj) {}
    // Recorded only, because the test calls it first and the fifteen calls that follow need the
    // object alive.
    void Release() override { j.Note(0); }
    void Reset() override { j.Note(1); }
    CXError* pclGetXError() override { return j.Note(2), nullptr; }
    int bFillSvgBuffer(CSimpleBuffer*) override { return j.Note(3), 1; }
    int bRemplaceValParam(ITableManager*, unsigned, CAny*) override { return j.Note(4), 1; }
    int bRemplaceValParamEx(IGlobalAnalyse*, unsigned, CAny*) override { return j.Note(5), 1; }
    const wchar_t* pszGetRequeteSQL() override { return j.Note(6), L""; }
    void xDeserialiseBuffer(const wchar_t*, CSimpleBuffer*) override { j.Note(7); }
    int nGetNbParam() override { return j.Note(8), 0; }
    int bAddSQLString(const wchar_t*) override { return j.Note(9), 1; }
    int bAddParameter(const wchar_t*, unsigned) override { return j.Note(10), 1; }
    void AddParcoursDynamique(int) override { j.Note(11); }
    // The parameter is a long, hence the 0L in the test's list, where int parameters get a plain
    // 1.
    const wchar_t* pszGetParamName(long) override { return j.Note(12), L""; }
    void AddHSansCorrectionNQ(int) override { j.Note(13); }
    void AddUnicodeLiteral(int) override { j.Note(14); }
    int vbIsUnicodeLiteral() override { return j.Note(15), 0; }
};

}  // namespace

TEST(IRequeteManager, EachOperationAtItsSlot) {
    // Declared before the fake, which keeps a reference to it and so must be destroyed first.
    CJournalSlots j;
    CFakeRequeteManager fake(j);
    // The text form takes its string by value: it passes as the address of a
    // copy, which the fake does not read.
    EXPECT_EQ(kvabitest::sVerifieSlots(&fake, j,
                                       {KV_SLOT(0),
                                        KV_SLOT(1),
                                        KV_SLOT(2),
                                        KV_SLOT(6),
                                        KV_SLOT(7),
                                        KV_SLOT(8, 30),
                                        KV_SLOT(9),
                                        KV_SLOT(10, V, P, 0, V, V, V, V, V),
                                        KV_SLOT(11, V, P, 0, V, V, V, 0u, V, V),
                                        KV_SLOT(12, V, P, V, V, 0, V),
                                        KV_SLOT(13, V, P, V, V, 0, 0u, V),
                                        KV_SLOT(14, V),
                                        KV_SLOT(15, V, P, V, 0, V),
                                        KV_SLOT(16, V, P, V, 0, V),
                                        KV_SLOT(17, V, 0, V, V, V),
                                        KV_SLOT(18, V),
                                        KV_SLOT(19, V, P, V, V, 0u, V, V, V),
                                        KV_SLOT(20, V, V),
                                        KV_SLOT(21, V, V, V),
                                        KV_SLOT(22, V, V, V, 0),
                                        KV_SLOT(23, P),
                                        KV_SLOT(24, P, V, V, V, V),
                                        KV_SLOT(25, V, V, V, V, 0, V),
                                        KV_SLOT(26, V, V, V, V),
                                        KV_SLOT(27, V, V, V)}),
              "");
    // The list above gives slots and arguments but no expected results, so this result is read
    // back on its own.
    EXPECT_EQ(kvabitest::AppelSlot<int>(&fake, 2), 28);
}

// The destructors follow the last operation: slot 29 deletes.
TEST(IRequeteManager, DestructorsAfterTheOperations) {
    CJournalSlots j;
    bool bDetruit = false;
    // Created with new because the deleting destructor also frees the memory, so no delete may
    // follow. Under the Itanium C++ ABI a virtual destructor fills two entries, the plain one and
    // then the deleting one; with the last operation at 27 they fall on 28 and 29.
    kvabitest::AppelSlot<void>(new CFakeRequeteManager(j, &bDetruit), 29);
    EXPECT_TRUE(bDetruit);
    // An empty journal shows that slot 29 did not land on one of the recorded operations.
    EXPECT_TRUE(j.vnSlots.empty());
}

TEST(ISqlSauve, EachOperationAtItsSlot) {
    CJournalSlots j;
    CFakeSqlSauve fake(j);
    EXPECT_EQ(kvabitest::sVerifieSlots(
                  &fake, j,
                  {KV_SLOT(0), KV_SLOT(1), KV_SLOT(2), KV_SLOT(3, V), KV_SLOT(4, V, 0u, V), KV_SLOT(5, V, 0u, V),
                   KV_SLOT(6), KV_SLOT(7, P, V), KV_SLOT(8), KV_SLOT(9, P), KV_SLOT(10, P, 1u), KV_SLOT(11, 1),
                   KV_SLOT(12, 0L), KV_SLOT(13, 1), KV_SLOT(14, 1), KV_SLOT(15)}),
              "");
}
