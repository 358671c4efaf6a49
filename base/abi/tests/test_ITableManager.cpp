// The table manager and the descriptions: each named operation at its slot.
#include <gtest/gtest.h>

#include "base/abi/ITableDesc.h"
#include "base/abi/ITableManager.h"
#include "base/abi/tests/AppelSlot.h"

using kvabitest::CJournalSlots;
using kvabitest::P;
using kvabitest::V;

namespace {

// Checks the table manager and the descriptions around it by calling their operations through slot
// numbers. Each fake overrides the named operations of one interface, and each override notes its
// slot in the journal handed to the constructor; sVerifieSlots makes the calls and compares. Where
// a result has a telling value, a further AppelSlot with the right return type reads it back. A
// new operation needs an override that notes its number and a matching KV_SLOT row, with arguments
// in the order and types of its signature.
class CFakeTableManager final : public ITableManager {
public:
    CJournalSlots& j;
    explicit CFakeTableManager(CJournalSlots& jj) : j(jj) {}
    IDataAccess* vpiCreeProduit(IEnumInfoRubrique*, IDataAccess*, IDataAccess*) override { return j.Note(0), nullptr; }
    // Has the same parameters as slots 0 and 37, so a mix-up among the three shows only in the
    // number noted.
    IDataAccess* vpiCreeJointure_OldQueryOptimizer(IEnumInfoRubrique*, IDataAccess*, IDataAccess*) override {
        return j.Note(1), nullptr;
    }
    IDataAccess* vpiOuvreTable(const wchar_t*, const CTableauView*, int, int, int, int, int, CXError*) override {
        return j.Note(2), nullptr;
    }
    IDataAccess* vpiCreeVueGroupee(const wchar_t*, IDataAccess*, IEnumInfoRubrique*, int) override {
        return j.Note(3), nullptr;
    }
    IDataAccess* vpiCreeVue(const wchar_t*, IDataAccess*, const wchar_t*, int) override { return j.Note(4), nullptr; }
    IDataAccess* vpiCreePassThrough(const wchar_t*, const wchar_t*, unsigned, ISQLParserInformation*,
                                    const IQueryExecution*) override {
        return j.Note(5), nullptr;
    }
    IDataAccess* vpiCreeUnionRequete(ICommandeSql*, const wchar_t*) override { return j.Note(6), nullptr; }
    IDataAccess* vpiGetAccesOuvert(const wchar_t*, int, int, int) override { return j.Note(7), nullptr; }
    void vRendAccesSousRequete(IDataAccess*) override { j.Note(8); }
    int vbTableExiste(const wchar_t*) override { return j.Note(9), 0; }
    void vFinRequete() override { j.Note(10); }
    void vGetProviderConnexion(int*, int*, const wchar_t*) override { j.Note(11); }
    // Returns the fake itself, so the test can compare the result with the pointer it made the
    // call on.
    ITableManager* vxpiCopyContext(CHashTableBounce*, ICopyContextInfo*, unsigned) override { return j.Note(12), this; }
    bool vbExecuteServeur(IDataAccess**, const wchar_t*, unsigned, const wchar_t*, ICommandeSql*, CXError*) override {
        return j.Note(13), false;
    }
    INQContextExtended* vpiGetContexte() override { return j.Note(14), nullptr; }
    bool vbTableExterne(const wchar_t*) override { return j.Note(15), false; }
    IDataAccess* vpiCreeAccesMemoire(INQTableDescription*, int) override { return j.Note(16), nullptr; }
    ILink* vpiGetLiaison(const wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*) override {
        return j.Note(17), nullptr;
    }
    // Slots 18 to 21 share one signature, an int and an error pointer; the noted number is what
    // separates starting, validating and cancelling a transaction from setting the isolation
    // level.
    bool vbDebutTransaction(int, CXError*) override { return j.Note(18), true; }
    bool vbValideTransaction(int, CXError*) override { return j.Note(19), true; }
    bool vbAnnuleTransaction(int, CXError*) override { return j.Note(20), true; }
    bool vbSetNiveauIsolation(int, CXError*) override { return j.Note(21), true; }
    bool vbExecuteRequete(IDataAccess**, ICommandeSql*, const wchar_t*, const wchar_t*, unsigned, IDataAccess*, int,
                          CXError*) override {
        return j.Note(22), false;
    }
    bool vbEstVue(const wchar_t*, CXYString<wchar_t>*, CXError*) override { return j.Note(23), true; }
    const wchar_t* vpszGetPhysicalName(const wchar_t*) override { return j.Note(24), L"PHYS"; }
    // The numbers jump from 24 to 27 here. Slots 25 and 26 are not overridden, and the test calls
    // them apart to see that they note nothing.
    void vGetCurrentPhysicalName(const wchar_t*, wchar_t*) override { j.Note(27); }
    // The value needs more than 32 bits: cut to 32 it would be 0x23456789, so reading back
    // 0x123456789 shows that the whole 64-bit result comes through.
    int64_t vllGetDernierIdAuto() override { return j.Note(30), 0x123456789LL; }
    ITableDesc* vpiGetDescription(const wchar_t*, CXError*) override { return j.Note(34), nullptr; }
    IDataAccess* vpiCreeUnion(IDataAccess*, IDataAccess*, IEnumInfoRubrique*, const wchar_t*, CXError*) override {
        return j.Note(35), nullptr;
    }
    IDataAccess* vpiCreeJointure(IEnumInfoRubrique*, IDataAccess*, IDataAccess*) override {
        return j.Note(37), nullptr;
    }
    bool vbAppliqueDescription(const wchar_t*, INQTableDescription*, int, CXError*) override {
        return j.Note(38), true;
    }
    // The four ints in the middle are passed as 0, 1, 1, 0 in the test's list; the fake ignores
    // them, so they only have to fill their places between the strings.
    bool vbCreeVue(const wchar_t*, const wchar_t*, int, int, int, int, const wchar_t*, ITTableau<const wchar_t*>*,
                   CXError*) override {
        return j.Note(39), true;
    }
    bool vbSupprimeVue(const wchar_t*, int, int, int, CXError*) override { return j.Note(40), true; }
    bool vbRafraichitVue(const wchar_t*, int, CXError*) override { return j.Note(41), true; }
    IDescriptionConnexion* vpiGetDescriptionConnexion(const wchar_t*) override { return j.Note(42), nullptr; }
};

// Overrides slots 1 to 3, 5 and 7 to 9. Slots 0, 4 and 6 have no override here, and the test's
// list leaves them out.
class CFakeTableDesc final : public ITableDesc {
public:
    CJournalSlots& j;
    explicit CFakeTableDesc(CJournalSlots& jj) : j(jj) {}
    // Only noted, because the same table object is called at six more slots afterwards.
    void vRelease() override { j.Note(1); }
    IItem* piGetItem(const wchar_t*) override { return j.Note(2), nullptr; }
    IItem* piGetCle(int) override { return j.Note(3), nullptr; }
    int nGetNbCle() override { return j.Note(5), 0; }
    INQDataSourceDescription* piGetDataSourceDescription() override { return j.Note(7), nullptr; }
    INQDatabaseDesc* piGetDatabaseDesc() override { return j.Note(8), nullptr; }
    INQTableDescription* vpiCopieModifiable(int) override { return j.Note(9), nullptr; }
};

// Two operations far into a long table. A virtual method added ahead of slot 51 shifts both, while
// one added between them shifts only the second, from 69 to 70.
class CFakeDatabaseDesc final : public INQDatabaseDesc {
public:
    CJournalSlots& j;
    explicit CFakeDatabaseDesc(CJournalSlots& jj) : j(jj) {}
    bool vbParcoursSequentielDistinct() override { return j.Note(51), false; }
    bool vbTexteFixeAvecEspaces() override { return j.Note(69), false; }
};

// The overridden slots have gaps, for example 3 and 4, 12, and 15 to 17; the test's list has the
// same gaps.
class CFakeItem final : public IItem {
public:
    CJournalSlots& j;
    explicit CFakeItem(CJournalSlots& jj) : j(jj) {}
    int nGetTypeRubrique() override { return j.Note(2), 0; }
    int nGetNbComposante() override { return j.Note(5), 0; }
    IItem* piGetComposante(int) override { return j.Note(6), nullptr; }
    const wchar_t* pszGetNom() override { return j.Note(7), nullptr; }
    const wchar_t* pszGetNomComposante() override { return j.Note(8), nullptr; }
    bool bComposee() override { return j.Note(9), false; }
    // The one result of this fake that is neither zero, false nor null, which is why the test
    // reads it back after checking the slots.
    uint32_t dwGetFlags() override { return j.Note(10), 0x4400; }
    uint32_t dwGetFlagsComposante(int) override { return j.Note(11), 0; }
    INAItemDescription* piGetDescription() override { return j.Note(13), nullptr; }
    int nGetTypeKL() override { return j.Note(14), 0; }
    const wchar_t* pszGetNomCollation() override { return j.Note(18), nullptr; }
    uint32_t dwGetCollation() override { return j.Note(19), 0; }
    const wchar_t* pszGetNomPourComposante(IItem*) override { return j.Note(20), nullptr; }
    const wchar_t* pszGetNomCompare() override { return j.Note(21), nullptr; }
};

class CFakeNAItemDescription final : public INAItemDescription {
public:
    CJournalSlots& j;
    explicit CFakeNAItemDescription(CJournalSlots& jj) : j(jj) {}
    int nGetTaille(int) override { return j.Note(10), 40; }
    bool vbClePreferee() override { return j.Note(23), true; }
};

// Overrides 0 to 17 except 15, which is also absent from the test's list.
class CFakeItemData final : public IItemData {
public:
    CJournalSlots& j;
    explicit CFakeItemData(CJournalSlots& jj) : j(jj) {}
    IItem* piGetItem() override { return j.Note(0), nullptr; }
    IDataAccess* piGetDataAccess() override { return j.Note(1), nullptr; }
    void vxConvertitCle(CAny*, const CAny*, unsigned) override { j.Note(2); }
    int nGetTypeCle() override { return j.Note(3), 0; }
    bool bSetValeur(int, const CAny*) override { return j.Note(4), false; }
    void vxCopieDe(IItemData*) override { j.Note(5); }
    void vGetValeurDefaut(CAny*) override { j.Note(6); }
    void* hGetCle() override { return j.Note(7), nullptr; }
    bool vbLectureCouteuse() override { return j.Note(8), true; }
    const wchar_t* pszGetNom() override { return j.Note(9), nullptr; }
    bool bGetValeur(CAny*, int, unsigned) override { return j.Note(10), false; }
    int vnApresLecture(int) override { return j.Note(11), 0; }
    // Written between 11 and 12, yet it belongs to slot 14. The order of overrides in a fake does
    // not matter: each one takes the slot of the interface method it overrides.
    bool bParcourable() override { return j.Note(14), false; }
    void* hGetHandleVM() override { return j.Note(12), nullptr; }
    IItemData* vxpiCopyContext(CHashTableBounce*, ICopyContextInfo*, unsigned) override { return j.Note(13), nullptr; }
    ILocale* piGetCollateur() override { return j.Note(16), nullptr; }
    bool vbCompareFormeCle(int*, const void*, uint32_t, int, uint16_t) override { return j.Note(17), true; }
};

// The eight operations fill slots 0 to 7 without a gap. The four cardinalities at the end have the
// same signature and all return 0, so their order is verified by the noted number alone.
class CFakeLink final : public ILink {
public:
    CJournalSlots& j;
    explicit CFakeLink(CJournalSlots& jj) : j(jj) {}
    // Called first in the list, so it must leave the link usable for the seven calls that follow.
    void vRelease() override { j.Note(0); }
    const wchar_t* pszGetTableSource() override { return j.Note(1), nullptr; }
    const wchar_t* pszGetRubriqueSource() override { return j.Note(2), nullptr; }
    const wchar_t* pszGetRubriqueLiee() override { return j.Note(3), nullptr; }
    int nGetCardinaliteMin1() override { return j.Note(4), 0; }
    int nGetCardinaliteMax1() override { return j.Note(5), 0; }
    int nGetCardinaliteMin2() override { return j.Note(6), 0; }
    int nGetCardinaliteMax2() override { return j.Note(7), 0; }
};

class CFakeOpFullText final : public IOpFullText {
public:
    CJournalSlots& j;
    explicit CFakeOpFullText(CJournalSlots& jj) : j(jj) {}
    // 0.75 is exact in binary, so the test can compare it with plain equality.
    double vdGetPertinence() override { return j.Note(0), 0.75; }
    void vRelease() override { j.Note(1); }
    void vAddRef() override { j.Note(2); }
    const wchar_t* vpszGetNom() override { return j.Note(3), nullptr; }
    IOpFullText* vxpiCopyContext(CHashTableBounce*, ICopyContextInfo*, unsigned) override { return j.Note(4), nullptr; }
};

// Covers slots 0 to 5 and then 8; nothing is overridden at 6 and 7, and the test does not call
// them.
class CFakeLocale final : public ILocale {
public:
    CJournalSlots& j;
    explicit CFakeLocale(CJournalSlots& jj) : j(jj) {}
    int nCompareTexte(const wchar_t*, const wchar_t*) override { return j.Note(0), 0; }
    int nCompareCle(const void*, uint32_t, const void*, uint32_t) override { return j.Note(1), 0; }
    uint32_t dwHashCle(const void*, uint32_t) override { return j.Note(2), 0; }
    uint32_t dwHashTexte(const wchar_t*) override { return j.Note(3), 0; }
    void vMajuscule(wchar_t*) override { j.Note(4); }
    void vMinuscule(wchar_t*) override { j.Note(5); }
    int nCompareUTF16(const uint16_t*, uint32_t, const uint16_t*, uint32_t) override { return j.Note(8), 0; }
};

}  // namespace

TEST(ITableManager, EachOperationAtItsSlot) {
    CJournalSlots j;
    CFakeTableManager fake(j);
    // The calls are made on the interface pointer, which is also the value expected back from slot
    // 12.
    ITableManager* pi = &fake;
    // Rows are grouped by where their number comes from, not sorted. The 35 rows and the eight
    // reserved slots called further down cover 0 to 42 once each, so a new operation either takes
    // over a reserved slot, which then leaves that second list, or goes after 42.
    const std::vector<kvabitest::STAppelSlot> tab = {
        // the slots the engine's callers fix
        KV_SLOT(0, V, V, V),
        KV_SLOT(1, V, V, V),
        KV_SLOT(8, V),
        KV_SLOT(10),
        KV_SLOT(12, V, V, 0u),
        KV_SLOT(15, P),
        KV_SLOT(17, P, P, P, P),
        KV_SLOT(24, P),
        KV_SLOT(27, P, V),
        KV_SLOT(30),
        KV_SLOT(34, P, V),
        KV_SLOT(35, V, V, V, P, V),
        KV_SLOT(37, V, V, V),
        // the four transaction operations, in a row
        KV_SLOT(18, 4, V),
        KV_SLOT(19, 1, V),
        KV_SLOT(20, 1, V),
        KV_SLOT(21, 2, V),
        // the slots chosen once
        KV_SLOT(2, P, V, 0, 0, 0, 0, 0, V),
        KV_SLOT(3, P, V, V, 0),
        KV_SLOT(4, P, V, P, 0),
        KV_SLOT(5, P, P, 0u, V, V),
        KV_SLOT(6, V, P),
        KV_SLOT(7, P, 0, 0, 0),
        KV_SLOT(9, P),
        KV_SLOT(11, V, V, P),
        KV_SLOT(13, V, P, 0u, P, V, V),
        KV_SLOT(14),
        KV_SLOT(16, V, 0),
        KV_SLOT(22, V, V, P, P, 0u, V, 0, V),
        KV_SLOT(38, P, V, 66, V),
        KV_SLOT(39, P, P, 0, 1, 1, 0, P, V, V),
        KV_SLOT(40, P, 1, 0, 0, V),
        KV_SLOT(41, P, 0, V),
        KV_SLOT(42, P),
        KV_SLOT(23, P, V, V),
    };
    EXPECT_EQ(kvabitest::sVerifieSlots(pi, j, tab), "");
    // The table holds no expected results, so the next three checks call again with the exact
    // return type: a 64-bit integer, a string and a pointer.
    EXPECT_EQ(kvabitest::AppelSlot<int64_t>(pi, 30), 0x123456789LL);
    EXPECT_STREQ(kvabitest::AppelSlot<const wchar_t*>(pi, 24, P), L"PHYS");
    EXPECT_EQ(kvabitest::AppelSlot<ITableManager*>(pi, 12, V, V, 0u), pi);
    // The reserved slots between run nothing.
    j.vnSlots.clear();
    // These are the numbers below 42 with no row above. The journal is emptied just before because
    // the three direct calls have noted 30, 24 and 12, which would make the final check fail.
    for (int n : {25, 26, 28, 29, 31, 32, 33, 36}) kvabitest::AppelSlot<void>(pi, n);
    // An entry here would mean that a named operation has slipped into a reserved place.
    EXPECT_TRUE(j.vnSlots.empty());
}

TEST(EngineDescriptions, EachOperationAtItsSlot) {
    // One journal serves all the fakes in turn, so it is declared first and outlives them. Entries
    // left by an earlier check, such as the extra 10 from reading the item's flags, do not count
    // against the next list.
    CJournalSlots j;
    CFakeTableDesc table(j);
    EXPECT_EQ(kvabitest::sVerifieSlots(&table, j,
                                       {KV_SLOT(1), KV_SLOT(2, P), KV_SLOT(3, 0), KV_SLOT(5), KV_SLOT(7), KV_SLOT(8),
                                        KV_SLOT(9, 0)}),
              "");
    CFakeDatabaseDesc base(j);
    EXPECT_EQ(kvabitest::sVerifieSlots(&base, j, {KV_SLOT(51), KV_SLOT(69)}), "");

    CFakeItem item(j);
    EXPECT_EQ(kvabitest::sVerifieSlots(
                  &item, j,
                  {KV_SLOT(2), KV_SLOT(5), KV_SLOT(6, 0), KV_SLOT(7), KV_SLOT(8), KV_SLOT(9), KV_SLOT(10),
                   KV_SLOT(11, -1), KV_SLOT(13), KV_SLOT(14), KV_SLOT(18), KV_SLOT(19), KV_SLOT(20, V), KV_SLOT(21)}),
              "");
    // Slot 10 was already called by the list; this second call checks the result, read as an
    // unsigned 32-bit value.
    EXPECT_EQ(kvabitest::AppelSlot<uint32_t>(&item, 10), 0x4400u);

    CFakeNAItemDescription desc(j);
    EXPECT_EQ(kvabitest::sVerifieSlots(&desc, j, {KV_SLOT(10, -1), KV_SLOT(23)}), "");
    // The fake returns true, so a neighbour answering false or zero would not pass.
    EXPECT_TRUE(kvabitest::AppelSlot<bool>(&desc, 23));

    CFakeItemData data(j);
    // Literals follow the declared types: -1 for an int, 0x20u for an unsigned, and a braced
    // uint16_t for the last parameter of slot 17, since a bare 0 would be an int.
    EXPECT_EQ(kvabitest::sVerifieSlots(&data, j,
                                       {KV_SLOT(0), KV_SLOT(1), KV_SLOT(2, V, V, 0u), KV_SLOT(3), KV_SLOT(8), KV_SLOT(9),
                                        KV_SLOT(10, V, -1, 0x20u), KV_SLOT(11, -1), KV_SLOT(16),
                                        // chosen once
                                        KV_SLOT(4, 0, V), KV_SLOT(5, V), KV_SLOT(6, V), KV_SLOT(7), KV_SLOT(12),
                                        KV_SLOT(13, V, V, 0u), KV_SLOT(14),
                                        // ours
                                        KV_SLOT(17, V, V, 0u, 0, uint16_t{0})}),
              "");

    EXPECT_TRUE(kvabitest::AppelSlot<bool>(&data, 8));
    // Repeats the longest call of this fake for its result; the five arguments must keep the same
    // types and order as in the list.
    EXPECT_TRUE(kvabitest::AppelSlot<bool>(&data, 17, V, V, 0u, 0, uint16_t{0}));

    CFakeLink link(j);
    EXPECT_EQ(
        kvabitest::sVerifieSlots(
            &link, j, {KV_SLOT(0), KV_SLOT(1), KV_SLOT(2), KV_SLOT(3), KV_SLOT(4), KV_SLOT(5), KV_SLOT(6), KV_SLOT(7)}),
        "");

    CFakeOpFullText ft(j);
    EXPECT_EQ(kvabitest::sVerifieSlots(&ft, j, {KV_SLOT(0), KV_SLOT(1), KV_SLOT(2), KV_SLOT(3), KV_SLOT(4, V, V, 0u)}),
              "");
    // The return type matters here: a double comes back in a floating-point register on common
    // platforms, so a call typed as an integer would not read 0.75.
    EXPECT_EQ(kvabitest::AppelSlot<double>(&ft, 0), 0.75);

    CFakeLocale loc(j);
    // Slots 1 and 8 take two pairs of address and length, hence the alternating arguments, while
    // slot 0 takes two plain strings.
    EXPECT_EQ(kvabitest::sVerifieSlots(&loc, j,
                                       {KV_SLOT(0, P, P), KV_SLOT(1, V, 0u, V, 0u), KV_SLOT(2, V, 0u), KV_SLOT(3, P),
                                        KV_SLOT(4, V), KV_SLOT(5, V), KV_SLOT(8, V, 0u, V, 0u)}),
              "");
}
