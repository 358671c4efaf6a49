// The data access table: each operation at its slot, the counted root's
// destructors and release in front.
#include <gtest/gtest.h>

#include "base/abi/IDataAccess.h"
#include "base/abi/tests/AppelSlot.h"

using kvabitest::CJournalSlots;
using kvabitest::P;
using kvabitest::V;

namespace {

// Every operation writes its slot to the journal.
class CFakeDataAccess final : public IDataAccess {
public:
    // The journal is borrowed and written by reference, so it must outlive the fake. Both tests
    // declare it before creating one.
    CJournalSlots& m_journal;
    // May be null, as in the slot test, where nobody watches the destruction. Otherwise it points
    // at a bool in the test's own frame, which can still be read once the object is gone.
    bool* m_pbDetruit;
    explicit CFakeDataAccess(CJournalSlots& j, bool* pbDetruit = nullptr) : m_journal(j), m_pbDetruit(pbDetruit) {}
    // The destructor is what the second test observes. The flag goes up whichever path ends the
    // object, the last release or the deleting destructor.
    ~CFakeDataAccess() override {
        if (m_pbDetruit) *m_pbDetruit = true;
    }
    // The overrides call this on the left of a comma. That operand is evaluated first, so a single
    // return statement notes the slot and then yields the value.
    void N(int n) { m_journal.Note(n); }

    // The number is written by hand and not derived from the declaration order; that makes it an
    // expectation. Numbering starts at 3 because 0 to 2 belong to the counted root. If a virtual
    // were inserted ahead of this one, a raw call at 3 would land elsewhere and note something
    // other than 3.
    IItemData* piGetItemData(const wchar_t*) override { return N(3), nullptr; }
    IItemData* vpiQuery_GetItemData(const wchar_t*, const wchar_t*, eITEMSEARCHLEVEL) override { return N(4), nullptr; }
    IOpFullText* piGetOpFullText(const wchar_t*, const wchar_t*, const wchar_t*, int) override { return N(5), nullptr; }
    IDataAccessSqlOp* vxpiCopyContext(CHashTableBounce*, ICopyContextInfo*, unsigned) override { return N(6), nullptr; }
    bool bGetInterfaceHashReference(IDataAccessSqlOp**, CHashTableBounce*, unsigned) override { return N(7), false; }
    void vxSetFilter(ISQLFilter*, int, int) override { N(8); }
    ITableDesc* piGetTableDesc() override { return N(9), nullptr; }
    IItemData* piGetDefaultParsingItem() override { return N(10), nullptr; }
    // Six arguments plus the object pointer make seven, so the last one no longer fits in the six
    // argument registers and goes on the stack.
    void xAddResetFilterEntry_OldQueryOptimizer(IDataAccess*, IItemData*, IDataAccess*, IItemData*, int,
                                                IDataAccess*) override {
        N(11);
    }
    ILink* piGetLink(ILinkE::eSIDE*, const wchar_t*, const wchar_t*, const wchar_t*) override { return N(12), nullptr; }
    void xSetQueryParseKey(const wchar_t*, _eHORDER) override { N(13); }
    void xHConstruitValCle(CAny*, const wchar_t*, unsigned, CAny**) override { N(14); }
    const wchar_t* pszGetQueryParseKey() override { return N(15), nullptr; }
    // A real string instead of null, so that the test can recognise the result when it comes back
    // through slot 16.
    const wchar_t* pszGetName() override { return N(16), L"FICHIER"; }
    const wchar_t* pszGetAliasNameInQuery() override { return N(17), nullptr; }
    // Echoes its last argument. With the object pointer the call carries nine arguments and n2 is
    // the ninth, so returning it shows that a stacked argument arrived where the callee reads it.
    int64_t vxllStatNbRecordRange(const wchar_t*, const CAny*, ESTATEQ, const CAny*, ESTATEQ, ESTATINC, int,
                                  int n2) override {
        return N(18), n2;
    }
    int64_t xllHNbEnr(unsigned, unsigned) override { return N(19), 0; }
    int64_t xllStatNbRecord(const wchar_t*) override { return N(20), 0; }
    int64_t xllStatNbDDuplicates(const wchar_t*) override { return N(21), 0; }
    void xSetAliasNameInQuery(const wchar_t*) override { N(22); }
    void xHOuvre(eACCESSNQ, unsigned, const wchar_t*) override { N(23); }
    // Differs from the operation at 17 only in letter case. To C++ these are two separate
    // virtuals, each with its own slot, so neither may be dropped as a duplicate.
    const wchar_t* pszGetALIASNAMEINQUERY() override { return N(24), nullptr; }
    void xHModifie(long, unsigned long, CInfoPathReplication*) override { N(25); }
    void xHAjoute(unsigned long, CDistinctRecordHash*, CInfoPathReplication*) override { N(26); }
    void SetQueryMode() override { N(27); }
    void SetDistinctRecord(int) override { N(28); }
    void SetPartOption(eOPTIONSELECTPARTIEL) override { N(29); }
    void SetPartNumber(unsigned) override { N(30); }
    void SetPartPercent(int) override { N(31); }
    void SetHaving(IExpEvaluable*) override { N(32); }
    void SetBreakable(int) override { N(33); }
    void vxExecuteSQLCommand(const wchar_t*) override { N(34); }
    int eGetAccessType() override { return N(35), 0; }
    // The first parameter is a reference, which travels as an address, so the table can pass a
    // plain pointer. Apart from n2 at 18 and 72, the overrides leave their arguments unread, which
    // is why a row only has to match the register classes.
    void xHCreeVue(ITTableau<_stITEMNAMEORDERED>&, const wchar_t*, int, unsigned) override { N(36); }
    void vxSetSQLCode(const CXYString<wchar_t>&) override { N(37); }
    void xParseFirst(const wchar_t*, unsigned) override { N(38); }
    void xParseLast(const wchar_t*, unsigned) override { N(39); }
    void xParseNext(const wchar_t*, long, unsigned) override { N(40); }
    void xParsePrevious(const wchar_t*, long, unsigned) override { N(41); }
    void xSearch(const wchar_t*, const CAny*, unsigned) override { N(42); }
    void xHAnnuleRecherche(const wchar_t*) override { N(43); }
    bool bGetHEnDehors() override { return N(44), false; }
    bool bGetHTrouve() override { return N(45), false; }
    void xHExecuteVue(const wchar_t*) override { N(46); }
    ISQLFilter* piGetFilter() override { return N(47), nullptr; }
    bool vbSnapShot() override { return N(48), false; }
    bool bStatAvailable(const wchar_t*) override { return N(49), false; }
    uint32_t vxdwGetCharset() override { return N(50), 0; }
    void StopFilling() override { N(51); }
    bool vbQuery() override { return N(52), false; }
    bool bFirstComponentInComposedKey(const wchar_t*) override { return N(53), false; }
    // The operations at 54, 55 and 56 share one signature. Swapping two of them in the interface
    // would still compile and still accept the same arguments; only the noted number would tell
    // them apart.
    void xSetFilterLeft_OldQueryOptimizer(ISQLFilter*) override { N(54); }
    void xSetFilterJointureSelectionSeule_OldQueryOptimizer(ISQLFilter*) override { N(55); }
    void xSetFilterJointureUniquement_OldQueryOptimizer(ISQLFilter*) override { N(56); }
    void SetPartOffset(unsigned) override { N(57); }
    IItemData* piGetItemDataIndice(unsigned) override { return N(58), nullptr; }
    IRecord* piGetCopyRecord(unsigned, IRecord*, CXError*) override { return N(59), nullptr; }
    bool bHLitxxx(const wchar_t*, CTableE::ePARSEDIRECTION, long, unsigned, CXError*) override { return N(60), false; }
    bool bHLit(long, unsigned, CXError*) override { return N(61), false; }
    IRecord* piGetCopyDefaultRecord(unsigned, CXError*) override { return N(62), nullptr; }
    bool bHAjoute(IRecord*, unsigned, CXError*) override { return N(63), false; }
    bool bHModifie(IRecord*, IRecord*, unsigned, CXError*) override { return N(64), false; }
    bool bHSupprime(IRecord*, unsigned, CXError*) override { return N(65), false; }
    bool bHOuvre(eACCESSNQ, unsigned, const wchar_t*, int, CXError*) override { return N(66), false; }
    const wchar_t* pszHFiltre(const CXYString<wchar_t>&, int, CXError*) override { return N(67), nullptr; }
    void SetFiltreJoin(IExpEvaluable*) override { N(68); }
    void xAddResetFilterEntry(IItemData*, IDataAccess*) override { N(69); }
    void vExplain(INoeudXML*) override { N(70); }
    void vxHBuildKeyValueByIndice(CAny*, unsigned, unsigned, CAny**) override { N(71); }
    // The same echo as at 18, but with an index in place of the name. The int is widened to
    // int64_t inside the override, so a negative value must keep its sign on the way back.
    int64_t vxllStatNbRecordRangeByIndice(unsigned, const CAny*, ESTATEQ, const CAny*, ESTATEQ, ESTATINC, int,
                                          int n2) override {
        return N(72), n2;
    }
    // Takes exactly the parameters of bHOuvre at 66, so again only the slot number distinguishes
    // the two.
    bool bHOuvreInterne(eACCESSNQ, unsigned, const wchar_t*, int, CXError*) override { return N(73), false; }
    int viGetQueryAccess() override { return N(74), 0; }
    void vRemplitTabItemDataRestant() override { N(75); }
    void vxResetFilter(int) override { N(76); }
    void vInitTelemetry() override { N(77); }
    const wchar_t* vpszGetPhysicalName() override { return N(78), nullptr; }
    void vCalculateKeyValue(unsigned, CAny*, const CAny*, unsigned) override { N(79); }
    CDataAccess* vpclGetDataAccess() override { return N(80), nullptr; }
    // Returns the object itself, which lets the test compare the answer with the pointer it called
    // through.
    IDataAccess* vpiUnproxy() override { return N(81), this; }
    bool vbIsXBase() override { return N(82), false; }
    // Answers 1 where the other integer overrides without an echo answer 0, so a result read from
    // the wrong operation shows up.
    int veHEtat(long, unsigned, CXError*) override { return N(83), 1; }
    void xSetQueryParseSequential() override { N(84); }
};

}  // namespace

// The fake lives on the stack and is never counted. Slot 1, which would delete it, and slot 2,
// which can, therefore stay out of the table and are left to the next test.
TEST(IDataAccess, EachOperationAtItsSlot) {
    CJournalSlots journal;
    CFakeDataAccess fake(journal);
    // Raw slots are counted from the table of the interface, so the calls go through an
    // IDataAccess pointer and not through the concrete type.
    IDataAccess* pi = &fake;
    // Arguments of each operation's register class, in its count (those past
    // the sixth go on the stack).
    const std::vector<kvabitest::STAppelSlot> tab = {
        KV_SLOT(3, P),
        KV_SLOT(4, P, P, 0),
        KV_SLOT(5, P, P, P, 0),
        KV_SLOT(6, V, V, 0u),
        KV_SLOT(7, V, V, 0u),
        KV_SLOT(8, V, 0, 0),
        KV_SLOT(9),
        KV_SLOT(10),
        KV_SLOT(11, V, V, V, V, 0, V),
        KV_SLOT(12, V, P, P, P),
        KV_SLOT(13, P, 1010),
        KV_SLOT(14, V, P, 0u, V),
        KV_SLOT(15),
        KV_SLOT(16),
        KV_SLOT(17),
        KV_SLOT(18, P, V, 0, V, 0, 0, 0, 0),
        KV_SLOT(19, 0u, 0u),
        KV_SLOT(20, P),
        KV_SLOT(21, P),
        KV_SLOT(22, P),
        KV_SLOT(23, 0, 0u, P),
        KV_SLOT(24),
        KV_SLOT(25, 0L, 0UL, V),
        KV_SLOT(26, 0UL, V, V),
        KV_SLOT(27),
        KV_SLOT(28, 1),
        KV_SLOT(29, 1),
        KV_SLOT(30, 5u),
        KV_SLOT(31, 0),
        KV_SLOT(32, V),
        KV_SLOT(33, 0),
        KV_SLOT(34, P),
        KV_SLOT(35),
        KV_SLOT(36, V, P, 0, 0u),
        KV_SLOT(37, V),
        KV_SLOT(38, P, 0u),
        KV_SLOT(39, P, 0u),
        KV_SLOT(40, P, 0L, 0u),
        KV_SLOT(41, P, 0L, 0u),
        KV_SLOT(42, P, V, 0u),
        KV_SLOT(43, P),
        KV_SLOT(44),
        KV_SLOT(45),
        KV_SLOT(46, P),
        KV_SLOT(47),
        KV_SLOT(48),
        KV_SLOT(49, P),
        KV_SLOT(50),
        KV_SLOT(51),
        KV_SLOT(52),
        KV_SLOT(53, P),
        KV_SLOT(54, V),
        KV_SLOT(55, V),
        KV_SLOT(56, V),
        KV_SLOT(57, 0u),
        KV_SLOT(58, 0u),
        KV_SLOT(59, 0u, V, V),
        KV_SLOT(60, P, 0, 0L, 0u, V),
        KV_SLOT(61, 0L, 0u, V),
        KV_SLOT(62, 0u, V),
        KV_SLOT(63, V, 0u, V),
        KV_SLOT(64, V, V, 0u, V),
        KV_SLOT(65, V, 0u, V),
        KV_SLOT(66, 0, 0u, P, 0, V),
        KV_SLOT(67, V, 0, V),
        KV_SLOT(68, V),
        KV_SLOT(69, V, V),
        KV_SLOT(70, V),
        KV_SLOT(71, V, 0u, 0u, V),
        KV_SLOT(72, 0u, V, 0, V, 0, 0, 0, 0),
        KV_SLOT(73, 0, 0u, P, 0, V),
        KV_SLOT(74),
        KV_SLOT(75),
        KV_SLOT(76, 0),
        KV_SLOT(77),
        KV_SLOT(78),
        KV_SLOT(79, 0u, V, V, 0u),
        KV_SLOT(80),
        KV_SLOT(81),
        KV_SLOT(82),
        KV_SLOT(83, 0L, 0u, V),
        KV_SLOT(84),
    };
    // Slots 3 to 84 inclusive give 84 - 3 + 1 = 82 rows. A forgotten row would otherwise pass
    // unnoticed, as its operation would simply not be called. When an operation is added to the
    // interface, the fake, the table and this count change together.
    ASSERT_EQ(tab.size(), 82u) << "every operation after the counted root";
    // An empty text is the expected outcome. Comparing strings makes gtest print whatever came
    // back when it is not empty.
    EXPECT_EQ(kvabitest::sVerifieSlots(pi, journal, tab), "");

    // Results and the stacked arguments travel too.
    using kvabitest::AppelSlot;
    // The return type has to be spelled out, as a slot index carries no type. STREQ compares the
    // characters and not the addresses.
    EXPECT_STREQ(AppelSlot<const wchar_t*>(pi, 16), L"FICHIER");
    EXPECT_EQ(AppelSlot<IDataAccess*>(pi, 81), pi);
    // Object pointer and first five arguments take the registers; 0, 0 and 77 go on the stack. The
    // two neighbours are 0, so reading one position too early would give 0 and not 77.
    EXPECT_EQ(AppelSlot<int64_t>(pi, 18, P, V, 0, V, 0, 0, 0, 77), 77);
    // Here the first argument is an unsigned index. The expected -5 also checks the sign through
    // the 64-bit result.
    EXPECT_EQ(AppelSlot<int64_t>(pi, 72, 3u, V, 0, V, 0, 0, 0, -5), -5);
    EXPECT_EQ(AppelSlot<int>(pi, 83, 1L, 0u, V), 1);
}

// Slot 2 drops a reference and slot 1 is the deleting destructor of the
// counted root.
TEST(IDataAccess, CountedRootInFront) {
    CJournalSlots journal;
    bool bDetruit = false;
    // Allocated with new because the object ends itself when its count reaches zero. The test must
    // not delete it as well.
    auto* pFake = new CFakeDataAccess(journal, &bDetruit);
    // The count starts at zero: two references bring it to 2, and the two releases below then
    // answer 1 and 0.
    pFake->AddRef();
    pFake->AddRef();
    EXPECT_EQ(kvabitest::AppelSlot<uint32_t>(pFake, 2), 1u);
    EXPECT_FALSE(bDetruit);
    // This release destroys the object. From here on pFake dangles, and only the flag and the
    // journal may be read.
    EXPECT_EQ(kvabitest::AppelSlot<uint32_t>(pFake, 2), 0u);
    EXPECT_TRUE(bDetruit);

    // Lowered again because the first object raised it. Without this, the last check of the flag
    // would succeed even if slot 1 did nothing.
    bDetruit = false;
    // No reference is taken first: the deleting destructor pays no attention to the count. It also
    // frees the memory, so the pointer is not kept.
    kvabitest::AppelSlot<void>(new CFakeDataAccess(journal, &bDetruit), 1);
    EXPECT_TRUE(bDetruit);
    // Counting and destruction are not operations that note themselves. A call that had slipped
    // into one of the numbered overrides would have left its slot here.
    EXPECT_TRUE(journal.vnSlots.empty());
}
