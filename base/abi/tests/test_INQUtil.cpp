// The engine's utility object and its text services, the language resolver,
// and the calls of language procedures from SQL on the virtual machine: each
// named operation at its slot.
#include <gtest/gtest.h>

#include "base/abi/INQContext.h"
#include "base/abi/INQUtil.h"
#include "base/abi/IResolveurKL.h"
#include "base/abi/IVM.h"
#include "base/abi/tests/AppelSlot.h"

using kvabitest::CJournalSlots;
using kvabitest::P;
using kvabitest::V;

namespace {

// Each override writes its expected slot number into a shared journal and does nothing else that
// matters. The numbers are typed by hand, while the real position comes from the order of the
// virtual declarations in INQUtil, so inserting, removing or moving a declaration there makes the
// two disagree. Slots 0 to 17 are covered here without a gap. The other fakes in this test work
// the same way.
class CFakeNQUtil final : public INQUtil {
public:
    // Held by reference, so that several fakes can record into one journal. The journal must
    // outlive the fake, which the tests get by declaring it first.
    CJournalSlots& j;
    explicit CFakeNQUtil(CJournalSlots& jj) : j(jj) {}
    // The comma operator runs Note first, discards its result and then yields the value to return.
    // The returned 0 has no meaning beyond satisfying the signature.
    uint32_t vnGetTaillePhysique(int, uint32_t, int) override { return j.Note(0), 0; }
    void vxConvertitPourComparaison(CAny*, const CAny*, int, uint16_t, int) override { j.Note(1); }
    void vxGetFormeCle(CAny*, const CAny*, int, uint16_t, int) override { j.Note(2); }
    void vxCopieTabItemData(IItemData**, IItemData* const*, int, CHashTableBounce*, ICopyContextInfo*,
                            unsigned) override {
        j.Note(3);
    }
    // The one result here that depends on an argument: 100 plus nGenre. A genre of 6 gives 106,
    // which shows that the second argument came through the slot intact and that the result came
    // back.
    uint32_t vdwGetIdFromObject(void*, int nGenre) override { return j.Note(4), 100u + static_cast<uint32_t>(nGenre); }
    uint16_t vwFusionneTypeCle(uint16_t, uint16_t) override { return j.Note(5), 0; }
    const wchar_t* vpszInterneTexte(const wchar_t*) override { return j.Note(6), nullptr; }
    void vAddRefTexte(const wchar_t*) override { j.Note(7); }
    void vReleaseTexte(const wchar_t*) override { j.Note(8); }
    IResolveurKL* vpiGetResolveurKL(CXError*) override { return j.Note(9), nullptr; }
    IVM* vpiGetVM(CXError*) override { return j.Note(10), nullptr; }
    IUnicodeManager* vpiGetUnicodeManager() override { return j.Note(11), nullptr; }
    void* vpGetContexteVM(INQContextExtended*) override { return j.Note(12), nullptr; }
    INQItemDescription* vpiCreeItemDescription() override { return j.Note(13), nullptr; }
    INQTableDescription* vpiCreeTableDescription() override { return j.Note(14), nullptr; }
    void vRendId(uint32_t) override { j.Note(15); }
    ICollationFactory* vpiGetFabriqueCollation() override { return j.Note(16), nullptr; }
    ISQLStoredProc* vpiCreeSQLStoredProc() override { return j.Note(17), nullptr; }
};

// Release only records the call. The fake is a local variable of the test, so nothing may be freed
// here.
class CFakeCollator final : public ICollator {
public:
    CJournalSlots& j;
    explicit CFakeCollator(CJournalSlots& jj) : j(jj) {}
    void vRelease() override { j.Note(0); }
    int vnCompare(const wchar_t*, int, const wchar_t*, int) override { return j.Note(1), 0; }
};

class CFakeFabriqueCollation final : public ICollationFactory {
public:
    CJournalSlots& j;
    explicit CFakeFabriqueCollation(CJournalSlots& jj) : j(jj) {}
    ICollator* vpiCreeCollator(const wchar_t*, int, int, int) override { return j.Note(0), nullptr; }
};

// Slots 0 to 2 take the same form as in the procedure and the description below: add a reference,
// release, copy. The operation proper to this interface follows directly at 3, whereas the other
// two have a filler there and go on at 4.
class CFakeStoredProc final : public ISQLStoredProc {
public:
    CJournalSlots& j;
    explicit CFakeStoredProc(CJournalSlots& jj) : j(jj) {}
    void vAddRef() override { j.Note(0); }
    void vRelease() override { j.Note(1); }
    ISQLStoredProc* vxpiCopie(CHashTableBounce*, ICopyContextInfo*, unsigned) override { return j.Note(2), nullptr; }
    // Answers false and leaves the three output parameters untouched, so a caller must not read
    // them after this fake has run.
    bool vbLieFonction(const wchar_t*, const wchar_t*, const wchar_t*, ISQLProcedure**, ISQLProcedureDescription**,
                       int32_t*) override {
        return j.Note(3), false;
    }
};

// Notes 0, 1, 2 and then 4. The jump is deliberate: slot 3 belongs to a filler in the interface,
// and the test calls it separately to show that it records nothing.
class CFakeProcedure final : public ISQLProcedure {
public:
    CJournalSlots& j;
    explicit CFakeProcedure(CJournalSlots& jj) : j(jj) {}
    void vAddRef() override { j.Note(0); }
    void vRelease() override { j.Note(1); }
    ISQLProcedure* vxpiCopie(CHashTableBounce*, ICopyContextInfo*, unsigned) override { return j.Note(2), nullptr; }
    void vxExecute(IVM*, int32_t, ISQLProcedureDescription*, int32_t, const STArgumentProcedure*, CAny*) override {
        j.Note(4);
    }
};

class CFakeDescriptionProcedure final : public ISQLProcedureDescription {
public:
    CJournalSlots& j;
    explicit CFakeDescriptionProcedure(CJournalSlots& jj) : j(jj) {}
    void vAddRef() override { j.Note(0); }
    void vRelease() override { j.Note(1); }
    ISQLProcedureDescription* vxpiCopie(CHashTableBounce*, ICopyContextInfo*, unsigned) override {
        return j.Note(2), nullptr;
    }
    // The 8 is an arbitrary but non-zero answer, which the test reads back through slot 4 as a
    // 16-bit value.
    uint16_t vwGetTypeKL() override { return j.Note(4), 8; }
};

// Covers slot 0 and then 19 to 22 and 24. The class can be instantiated, so whatever lies at the
// positions between already has a body in the interface; the fake overrides just the operations
// under test.
class CFakeUnicodeManager final : public IUnicodeManager {
public:
    CJournalSlots& j;
    explicit CFakeUnicodeManager(CJournalSlots& jj) : j(jj) {}
    void vPlieTexte(wchar_t*) override { j.Note(0); }
    ILocalizedSymbols* piGetSymbolesLangue(uint32_t, int) override { return j.Note(19), nullptr; }
    ILocalizedSymbols* piGetSymbolesLocale(uint32_t, int) override { return j.Note(20), nullptr; }
    uint32_t nGetIdLangue(const char*, uint32_t) override { return j.Note(21), 0; }
    uint32_t nGetIdTerritoire(const char*) override { return j.Note(22), 0; }
    IRegExp* piCreeRegExp(int) override { return j.Note(24), nullptr; }
};

// Slots 2 and 10 are left out of the numbering, so the operations after each of them are at the
// right place only while the interface keeps those two positions occupied.
class CFakeSymboles final : public ILocalizedSymbols {
public:
    CJournalSlots& j;
    explicit CFakeSymboles(CJournalSlots& jj) : j(jj) {}
    // The counts returned by this pair are constants, 2 and 1. No reference count is kept, and
    // calling release any number of times destroys nothing.
    uint32_t dwAddRef() override { return j.Note(0), 2; }
    uint32_t dwRelease() override { return j.Note(1), 1; }
    void vGetNomJour(CXYString<wchar_t>*, unsigned, int, eSYMBOL_CASE) override { j.Note(3); }
    void vGetNomMois(CXYString<wchar_t>*, unsigned, int, eSYMBOL_CASE) override { j.Note(4); }
    void vGetNomEre(CXYString<wchar_t>*, int, eSYMBOL_CASE) override { j.Note(5); }
    void vGetLargeursJours(int*, int*, int*) override { j.Note(6); }
    void vGetLargeursMois(int*, int*, int*) override { j.Note(7); }
    void vGetCodeISODevise(CXYString<wchar_t>*) override { j.Note(8); }
    void vGetSymboleDevise(CXYString<wchar_t>*) override { j.Note(9); }
    void vGetSeparateurDecimal(CXYString<wchar_t>*) override { j.Note(11); }
    void vGetSeparateurMilliers(CXYString<wchar_t>*) override { j.Note(12); }
    void vGetNombreEnLettres(CXYString<wchar_t>*, int, eNUMBER_FORMAT, eSYMBOL_CASE) override { j.Note(13); }
};

// Release is at slot 1 here, not at 0 as in the collator and the two description fakes, and the
// working operations start at 4. Do not line these interfaces up with one another.
class CFakeRegExp final : public IRegExp {
public:
    CJournalSlots& j;
    explicit CFakeRegExp(CJournalSlots& jj) : j(jj) {}
    void vRelease() override { j.Note(1); }
    int vnCorrespond(const wchar_t*, int) override { return j.Note(4), 1; }
    int vnCompile(const wchar_t*, unsigned, CXError*) override { return j.Note(5), 1; }
};

class CFakeItemDescription final : public INQItemDescription {
public:
    CJournalSlots& j;
    explicit CFakeItemDescription(CJournalSlots& jj) : j(jj) {}
    void vRelease() override { j.Note(0); }
    void vSetNom(const wchar_t*) override { j.Note(1); }
    void vSetType(int) override { j.Note(2); }
    void vSetTaille(uint32_t) override { j.Note(3); }
    void vSetValeurDefaut(const CAny*) override { j.Note(4); }
    void vSetPropriete(int, const CAny*, int) override { j.Note(5); }
    void vSetComposantes(const wchar_t*) override { j.Note(6); }
    bool vbEstCle() override { return j.Note(7), false; }
};

// Twelve operations at 0 to 11 with no filler, so one added anywhere but at the end shifts those
// behind it, and the numbers from that point on must follow.
class CFakeTableDescription final : public INQTableDescription {
public:
    CJournalSlots& j;
    explicit CFakeTableDescription(CJournalSlots& jj) : j(jj) {}
    void vRelease() override { j.Note(0); }
    void vSetNom(const wchar_t*) override { j.Note(1); }
    void vSetNomFichier(const wchar_t*) override { j.Note(2); }
    void vSetGenre(int) override { j.Note(3); }
    bool vbAjouteRubrique(INQItemDescription*, CXError*) override { return j.Note(4), true; }
    bool vbTermine(int) override { return j.Note(5), true; }
    bool vbSupprimeRubrique(const wchar_t*, int, CXError*) override { return j.Note(6), true; }
    bool vbSupprimeIndex(const wchar_t*, int, CXError*) override { return j.Note(7), true; }
    // The longest argument list of this interface, six values. The test passes them in declared
    // order: a name, then 2, 10 and 0, then two pointers.
    bool vbChangeType(const wchar_t*, int, int, int, const wchar_t*, CXError*) override { return j.Note(8), true; }
    bool vbSetDefaut(const wchar_t*, const CAny*, CXError*) override { return j.Note(9), true; }
    bool vbSetDefautExpression(const wchar_t*, const wchar_t*, int, CXError*) override { return j.Note(10), true; }
    bool vbRenommeRubrique(const wchar_t*, const wchar_t*, CXError*) override { return j.Note(11), true; }
};

// Besides recording the call, this fake writes into the descriptor it receives, which lets the
// test check the layout of the structure as well as the slot.
class CFakeResolveur final : public IResolveurKL {
public:
    CJournalSlots& j;
    explicit CFakeResolveur(CJournalSlots& jj) : j(jj) {}
    bool vbResout(STAppelProcedureKL* pst) override {
        j.Note(0);
        // A null descriptor is tolerated: the call is still recorded and still answers true, but
        // nothing is written. With a real one, 7 replaces whatever the caller had put in
        // nComposante.
        if (pst) pst->nComposante = 7;
        return true;
    }
    void vLibereMessage(wchar_t*) override { j.Note(1); }
    bool vbGetConstante(const wchar_t*, CAny*) override { return j.Note(2), true; }
};

class CFakeEnumeration final : public IEnumerationVM {
public:
    CJournalSlots& j;
    explicit CFakeEnumeration(CJournalSlots& jj) : j(jj) {}
    bool vbVerifie(const wchar_t*, CAny*, CXError*) override { return j.Note(0), true; }
    int vnGetNumero(const CAny*) override { return j.Note(1), 0; }
};

// Shares the signature and slot 0 of vbVerifie with the enumeration above, but slot 1 differs: a
// storage size without arguments here, a number looked up from a value there.
class CFakeCombinaison final : public ICombinaisonVM {
public:
    CJournalSlots& j;
    explicit CFakeCombinaison(CJournalSlots& jj) : j(jj) {}
    bool vbVerifie(const wchar_t*, CAny*, CXError*) override { return j.Note(0), true; }
    uint32_t vnGetTailleStockage() override { return j.Note(1), 0; }
    void vGetFormeStockee(const CAny*, void*) override { j.Note(2); }
};

// The virtual machine's operations for language procedure calls from SQL.
class CFakeVMAppelSQL final : public IVM {
public:
    CJournalSlots& j;
    explicit CFakeVMAppelSQL(CJournalSlots& jj) : j(jj) {}
    // The numbers here are far apart, from 12 to 332, because IVM is a long table of which these
    // are a small part. A declaration added early in IVM moves the later ones too, so the high
    // numbers are the most sensitive to a miscount.
    void PrepareNouvelAppel() override { j.Note(12); }
    int bEmpileColonne(void*, int) override { return j.Note(15), 1; }
    int bEmpileValeur(const CAny*, int, int) override { return j.Note(16), 1; }
    int bAppelleFonction(int, int, int, int, CXError*) override { return j.Note(67), 1; }
    // From here to 332 the five positions are consecutive, so a single slip at 328 shows up in all
    // of them.
    int bRecoitResultat(CAny*) override { return j.Note(328), 1; }
    void SetArgumentEnErreur(int) override { j.Note(329); }
    CXError* pclGetDerniereErreur() override { return j.Note(330), nullptr; }
    int bAvertissementsIntegrite() override { return j.Note(331), 1; }
    void PosteAvertissement(CXError*) override { j.Note(332); }
};

// The engine context as the SQL module reaches the virtual machine through it.
class CFakeContexteVM final : public INQContext {
public:
    CJournalSlots& j;
    // Borrowed pointer, neither counted nor released. The machine has to outlive the context,
    // which the test gets by declaring it first.
    IVM* m_piVM;
    CFakeContexteVM(CJournalSlots& jj, IVM* piVM) : j(jj), m_piVM(piVM) {}
    // The seven overrides from here to vbEcritMemo record nothing. A call that landed on one of
    // them by mistake would show up as a missing entry in the journal, not as a wrong number.
    uint32_t vdwRelease() override { return 0; }
    void vLibereTexte(wchar_t*) override {}
    int vnGetLastErrorCode() override { return 0; }
    uint32_t vdwAddRef() override { return 0; }
    CXError* vpclGetLastError() override { return nullptr; }
    bool vbLitMemo(const wchar_t*, const wchar_t*, const uint8_t**, uint32_t*) override { return false; }
    bool vbEcritMemo(const wchar_t*, const wchar_t*, const void*, uint32_t) override { return false; }
    // Records the slot before handing back the pointer given to the constructor, so the test can
    // check both the position and the identity of the result.
    IVM* vpiGetVM() override { return j.Note(669), m_piVM; }
    bool vbDeclareDescription(INQTableDescription*) override { return j.Note(670), true; }
    int vnFichierExiste(const wchar_t*) override { return j.Note(671), 1; }
    void vLibereDeclaration(const wchar_t*) override { j.Note(672); }
    bool vbCreeFichier(const wchar_t*, int) override { return j.Note(673), true; }
    bool vbSupprimeFichier(int, const wchar_t*) override { return j.Note(674), true; }
};

}  // namespace

TEST(INQUtil, EachOperationAtItsSlot) {
    // One journal serves all the fakes of this test. Slot numbers from different interfaces
    // therefore land in the same list, which is why it is cleared before each check that a filler
    // recorded nothing.
    CJournalSlots j;
    CFakeNQUtil util(j);
    // Each KV_SLOT gives a slot number followed by the arguments for that call, in declared order.
    // The expected result is an empty string; expected return values are not part of the entry, so
    // those that matter are checked by separate calls further down.
    EXPECT_EQ(kvabitest::sVerifieSlots(
                  &util, j,
                  {// fixed
                   KV_SLOT(1, V, V, 12, 0, 0), KV_SLOT(3, V, V, 2, V, V, 0u), KV_SLOT(4, V, 6), KV_SLOT(11),
                   KV_SLOT(15, 106u),
                   // chosen once
                   KV_SLOT(0, 2, 10u, 38), KV_SLOT(2, V, V, 2, 0, 1), KV_SLOT(5, 1, 2), KV_SLOT(6, P), KV_SLOT(7, P),
                   KV_SLOT(8, P), KV_SLOT(9, V), KV_SLOT(10, V), KV_SLOT(12, V), KV_SLOT(13), KV_SLOT(14),
                   KV_SLOT(16), KV_SLOT(17)}),
              "");
    CFakeCollator col(j);
    EXPECT_EQ(kvabitest::sVerifieSlots(&col, j, {KV_SLOT(0), KV_SLOT(1, P, -1, P, -1)}), "");
    CFakeFabriqueCollation fab(j);
    EXPECT_EQ(kvabitest::sVerifieSlots(&fab, j, {KV_SLOT(0, P, 0, 1, 0)}), "");
    CFakeStoredProc sp(j);
    EXPECT_EQ(kvabitest::sVerifieSlots(&sp, j, {KV_SLOT(0), KV_SLOT(1), KV_SLOT(2, V, V, 0u), KV_SLOT(3, P, P, P, V, V, V)}),
              "");
    CFakeProcedure proc(j);
    EXPECT_EQ(kvabitest::sVerifieSlots(&proc, j,
                                       {KV_SLOT(0), KV_SLOT(1), KV_SLOT(2, V, V, 0u), KV_SLOT(4, V, 0, V, 0, V, V)}),
              "");
    CFakeDescriptionProcedure desc(j);
    EXPECT_EQ(kvabitest::sVerifieSlots(&desc, j, {KV_SLOT(0), KV_SLOT(1), KV_SLOT(2, V, V, 0u), KV_SLOT(4)}), "");
    // A direct call that reads the result, since the table above lists no return values. The
    // template argument must match the declared return type, here uint16_t.
    EXPECT_EQ(kvabitest::AppelSlot<uint16_t>(&desc, 4), 8);
    // Slot 3 of both is a filler that reaches no operation.
    j.vnSlots.clear();
    // The call of slot 4 just above left an entry, hence the clearing first. If a named operation
    // slid into position 3, its Note would fill the list and the emptiness check would fail.
    kvabitest::AppelSlot<void>(&proc, 3);
    kvabitest::AppelSlot<void>(&desc, 3);
    EXPECT_TRUE(j.vnSlots.empty());
    // 100 + 6 = 106. This call records slot 4 in the journal, so it has to stay after the check
    // that the journal is empty.
    EXPECT_EQ(kvabitest::AppelSlot<uint32_t>(&util, 4, V, 6), 106u);

    // The entries need not follow slot order: 0 comes last here.
    CFakeUnicodeManager um(j);
    EXPECT_EQ(kvabitest::sVerifieSlots(&um, j,
                                       {KV_SLOT(19, 1036u, 0), KV_SLOT(20, 1036u, 0), KV_SLOT(21, "FRENCH", 1252u),
                                        KV_SLOT(22, "FRANCE"), KV_SLOT(24, 0), KV_SLOT(0, V)}),
              "");
    // Slot 23 lies between two named operations, 22 and 24. The calls just made use the same
    // journal, so it must be emptied before silence at 23 can mean anything.
    j.vnSlots.clear();
    kvabitest::AppelSlot<void>(&um, 23);
    EXPECT_TRUE(j.vnSlots.empty());

    // Enumeration parameters are passed as plain integers. In the entry for slot 13, for instance,
    // 21 is the int, 5 the eNUMBER_FORMAT and 2 the eSYMBOL_CASE.
    CFakeSymboles sym(j);
    EXPECT_EQ(kvabitest::sVerifieSlots(&sym, j,
                                       {KV_SLOT(0), KV_SLOT(1), KV_SLOT(3, V, 1u, 0, 2), KV_SLOT(4, V, 12u, 1, 0),
                                        KV_SLOT(5, V, 0, 0), KV_SLOT(6, V, V, V), KV_SLOT(7, V, V, V), KV_SLOT(8, V),
                                        KV_SLOT(9, V), KV_SLOT(11, V), KV_SLOT(12, V), KV_SLOT(13, V, 21, 5, 2)}),
              "");

    CFakeRegExp re(j);
    EXPECT_EQ(kvabitest::sVerifieSlots(&re, j, {KV_SLOT(1), KV_SLOT(4, P, 0), KV_SLOT(5, P, 1u, V)}), "");

    CFakeItemDescription item(j);
    EXPECT_EQ(
        kvabitest::sVerifieSlots(&item, j, {KV_SLOT(0), KV_SLOT(1, P), KV_SLOT(2, 15), KV_SLOT(3, 8u), KV_SLOT(4, V),
                                  KV_SLOT(5, 92, V, -1), KV_SLOT(6, P), KV_SLOT(7)}),
        "");
    CFakeTableDescription table(j);
    EXPECT_EQ(
        kvabitest::sVerifieSlots(
            &table, j, {KV_SLOT(0), KV_SLOT(1, P), KV_SLOT(2, P), KV_SLOT(3, 55), KV_SLOT(4, V, V), KV_SLOT(5, 0),
                        KV_SLOT(6, P, 0, V), KV_SLOT(7, P, 1, V), KV_SLOT(8, P, 2, 10, 0, V, V), KV_SLOT(9, P, V, V),
                        KV_SLOT(10, P, P, 0, V), KV_SLOT(11, P, P, V)}),
        "");
}

TEST(ResolveurKL, DescriptorAndOperationsAtTheirSlots) {
    CJournalSlots j;
    CFakeResolveur res(j);
    EXPECT_EQ(kvabitest::sVerifieSlots(&res, j, {KV_SLOT(0, V), KV_SLOT(1, V), KV_SLOT(2, P, V)}), "");
    // The descriptor crosses as bytes at fixed offsets.
    STAppelProcedureKL st{};
    // The remaining fields are zero from the braces. The fake does not read the size; it sets just
    // nComposante.
    st.nTaille = sizeof st;
    // Starts at -1 so that the 7 read later can come from nowhere but the call.
    st.nComposante = -1;
    EXPECT_TRUE(kvabitest::AppelSlot<bool>(&res, 0, &st));
    int32_t nComposante = 0;
    // Reads four raw bytes at offset 44 instead of naming the field, because the offset itself is
    // under test. A field added or resized ahead of nComposante would move it, and these bytes
    // would no longer give 7. Using memcpy avoids reading through a pointer of another type.
    std::memcpy(&nComposante, reinterpret_cast<const uint8_t*>(&st) + 44, 4);
    EXPECT_EQ(nComposante, 7);

    CFakeEnumeration en(j);
    EXPECT_EQ(kvabitest::sVerifieSlots(&en, j, {KV_SLOT(0, P, V, V), KV_SLOT(1, V)}), "");
    CFakeCombinaison co(j);
    EXPECT_EQ(kvabitest::sVerifieSlots(&co, j, {KV_SLOT(0, P, V, V), KV_SLOT(1), KV_SLOT(2, V, V)}), "");
}

TEST(IVMAppelSQL, ProcedureCallOperationsAtTheirSlots) {
    CJournalSlots j;
    CFakeVMAppelSQL vm(j);
    // Slot 67 receives 1, 2, 3, 4 and a pointer, in the order of bAppelleFonction's parameters.
    EXPECT_EQ(
        kvabitest::sVerifieSlots(&vm, j,
                                 {KV_SLOT(12), KV_SLOT(15, V, -1), KV_SLOT(16, V, 0, 0), KV_SLOT(67, 1, 2, 3, 4, V),
                                  KV_SLOT(328, V), KV_SLOT(329, 2), KV_SLOT(330), KV_SLOT(331), KV_SLOT(332, V)}),
        "");
}

TEST(IVMAppelSQL, TheContextGivesTheVirtualMachine) {
    CJournalSlots j;
    CFakeVMAppelSQL vm(j);
    CFakeContexteVM ctx(j, &vm);
    // Compares addresses: the very object given to the context must come back through slot 669,
    // not merely some machine.
    EXPECT_EQ(kvabitest::AppelSlot<IVM*>(&ctx, 669), &vm);
    // The whole list is compared, so it must hold one entry and no more. A second recorded call
    // would fail as surely as a wrong number.
    EXPECT_EQ(j.vnSlots, std::vector<int>{669});
    // The data-file operations placed after it.
    j.vnSlots.clear();
    EXPECT_EQ(kvabitest::sVerifieSlots(&ctx, j,
                                       {KV_SLOT(670, V), KV_SLOT(671, P), KV_SLOT(672, P), KV_SLOT(673, P, 0),
                                        KV_SLOT(674, 0, P)}),
              "");
}
