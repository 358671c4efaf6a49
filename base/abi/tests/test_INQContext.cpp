// The engine context's operations that the transactions module calls: each
// at the position the engine's table gives it.
#include <gtest/gtest.h>

#include "base/abi/INQContext.h"
#include "base/abi/INQValeurRubrique.h"
#include "base/abi/tests/AppelSlot.h"
#include "base/abi/tests/ContexteNeutre.h"

using kvabitest::CJournalSlots;
using kvabitest::P;
using kvabitest::V;

namespace {

// Every operation writes the slot it is declared at.
class CFakeContexte final : public INQContextExtended {
public:
    // Owned by the test and declared there before the fake, which keeps only a reference.
    CJournalSlots& j;
    explicit CFakeContexte(CJournalSlots& jj) : j(jj) {}

    // Answers 0 but destroys nothing. The table calls this slot on a local object, and later rows
    // still use it.
    uint32_t vdwRelease() override { return j.Note(6), 0; }
    void vLibereTexte(wchar_t*) override { j.Note(10); }
    int vnGetLastErrorCode() override { return j.Note(46), 0; }
    uint32_t vdwAddRef() override { return j.Note(151), 0; }
    CXError* vpclGetLastError() override { return j.Note(264), nullptr; }
    INQDescriptionConnexion* vpiGetDescriptionConnexion(const wchar_t*) override { return j.Note(457), nullptr; }
    // Ten arguments and the object pointer make eleven, of which five are passed on the stack.
    bool vbOuvreConnexion(const wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*, int,
                          const wchar_t*, uint32_t, uint32_t) override {
        return j.Note(666), false;
    }
    bool vbLitMemo(const wchar_t*, const wchar_t*, const uint8_t**, uint32_t*) override { return j.Note(667), false; }
    bool vbEcritMemo(const wchar_t*, const wchar_t*, const void*, uint32_t) override { return j.Note(668), false; }

    // The numbers start again from 16 after 668. The order of overrides in a derived class has no
    // influence: a slot is fixed where the base first declares the operation.
    bool vbHAjoute(const wchar_t*, uint64_t) override { return j.Note(16), true; }
    bool vbHOublieDescription(const wchar_t*) override { return j.Note(19), true; }
    bool vbHBloque(const wchar_t*, int64_t, int) override { return j.Note(24), true; }
    bool vbHSetRepertoire(const wchar_t*, const wchar_t*) override { return j.Note(27), true; }
    bool vbHCopieEnreg(const wchar_t*, const wchar_t*, int, int, uint64_t) override { return j.Note(30), true; }
    bool vbHCreationSiInexistant(const wchar_t*, const wchar_t*) override { return j.Note(32), true; }
    bool vbHDeclareFichier(const wchar_t*, const wchar_t*, const wchar_t*) override { return j.Note(36), true; }
    bool vbHDebloque(const wchar_t*, int64_t) override { return j.Note(38), true; }
    bool vbHDesactiveFiltre(const wchar_t*, int) override { return j.Note(40), true; }
    // The output pointer comes before the name here. The table passes it as null, so the override
    // must not write through it; the same goes for the other operations with a leading output.
    bool vbHEnDehors(int*, const wchar_t*) override { return j.Note(45), true; }
    bool vbHErreurBlocage(int*) override { return j.Note(47), true; }
    bool vbHEtat(int*, const wchar_t*, int64_t) override { return j.Note(53), true; }
    bool vbHFerme(const wchar_t*) override { return j.Note(57), true; }
    bool vbHLit(const wchar_t*, int64_t, uint64_t) override { return j.Note(89), true; }
    // The operations at 90, 91, 95 and 107 have identical parameters. An exchange among them would
    // compile and run, and just the noted number would reveal it.
    bool vbHLitDernierFiltre(const wchar_t*, const wchar_t*, uint64_t) override { return j.Note(90), true; }
    bool vbHLitPrecedent(const wchar_t*, const wchar_t*, uint64_t) override { return j.Note(91), true; }
    // Shares its parameter list with 94 and 111, so these three too are separated by nothing but
    // their position.
    bool vbHLitRechercheDernier(const wchar_t*, const wchar_t*, const void*, int, uint64_t) override {
        return j.Note(93), true;
    }
    bool vbHLitRecherchePremier(const wchar_t*, const wchar_t*, const void*, int, uint64_t) override {
        return j.Note(94), true;
    }
    bool vbHLitSuivant(const wchar_t*, const wchar_t*, uint64_t) override { return j.Note(95), true; }
    bool vbHModifie(const wchar_t*, int64_t, uint64_t) override { return j.Note(97), true; }
    bool vbHNbEnr(int64_t*, const wchar_t*, int) override { return j.Note(98), true; }
    bool vbHNumEnr(int64_t*, const wchar_t*) override { return j.Note(99), true; }
    bool vbHOuvre(const wchar_t*, const wchar_t*, int) override { return j.Note(101), true; }
    bool vbHPrecedent(const wchar_t*, const wchar_t*, uint64_t) override { return j.Note(107), true; }
    bool vbHRechercheDernier(const wchar_t*, const wchar_t*, const void*, int, uint64_t) override {
        return j.Note(111), true;
    }
    bool vbHReindexe(const wchar_t*, int, int, int, int) override { return j.Note(117), true; }
    bool vbHRetourPosition(const wchar_t*, int64_t, int) override { return j.Note(118), true; }
    bool vbHSauvePosition(int64_t*, const wchar_t*) override { return j.Note(119), true; }
    bool vbHSupprime(const wchar_t*, int64_t) override { return j.Note(128), true; }
    bool vbHTrouve(int*, const wchar_t*) override { return j.Note(130), true; }
    bool vbHSetProtection(const wchar_t*, const wchar_t*) override { return j.Note(215), true; }
    // Same parameters as vbHModifieOptions at 637, and as 89 and 97. The option word is 64 bits
    // wide, unlike the unsigned one at 596.
    bool vbHSupprimeOptions(const wchar_t*, int64_t, uint64_t) override { return j.Note(224), true; }
    bool vbHSetOptionsFichier(const wchar_t*, uint64_t) override { return j.Note(235), true; }
    // Six arguments plus the object pointer: the last int is the seventh and goes on the stack.
    bool vbHFiltreRubrique(wchar_t**, const wchar_t*, const wchar_t*, const CAny*, int, int) override {
        return j.Note(247), true;
    }
    bool vbHDeclareDescriptionFichier(INQDataSourceDescription*) override { return j.Note(257), true; }
    bool vbHAjouteRubriqueDescription(INQDataSourceDescription*, INQItemDescription*) override {
        return j.Note(258), true;
    }
    INQValeurRubrique* vpiGetValeurRubrique(const wchar_t*, const wchar_t*) override { return j.Note(260), nullptr; }
    INQDataSourceDescription* vpiGetDescriptionFichier(const wchar_t*) override { return j.Note(261), nullptr; }
    bool vbHGetPropriete(CAny*, const wchar_t*, int, int) override { return j.Note(291), true; }
    bool vbHGetParametre(int64_t*, int) override { return j.Note(317), true; }
    bool vbHSetParametre(int, int64_t) override { return j.Note(318), true; }
    INQDataSourceDescription* vpiDescriptionDepuisStructure(void*) override { return j.Note(370), nullptr; }
    // Two blocks, each a pointer followed by its unsigned companion. The fake reads neither block,
    // so the table may give any pointer with a length of 0.
    bool vbHSetEnregAvant(const wchar_t*, const void*, unsigned, const void*, unsigned) override {
        return j.Note(371), true;
    }
    bool vbHSetMemoAvant(const wchar_t*, int, const void*, unsigned) override { return j.Note(372), true; }
    bool vbHDebloqueTransaction(const wchar_t*, int64_t) override { return j.Note(373), true; }
    bool vbHSetInfoMemoAvant(const wchar_t*, int, const void*, unsigned) override { return j.Note(380), true; }
    INQCompatAnsiUnicode* vpiGetCompatAnsiUnicode() override { return j.Note(381), nullptr; }
    bool vbHVerifieNomFichier(const wchar_t*) override { return j.Note(576), true; }
    bool vbHCreation(const wchar_t*, const wchar_t*, unsigned) override { return j.Note(596), true; }
    void* vpGetStructureFichier(const wchar_t*) override { return j.Note(619), nullptr; }
    bool vbHModifieOptions(const wchar_t*, int64_t, uint64_t) override { return j.Note(637), true; }
};

// The table has one row for each override of CFakeContexte. An override added without a row would
// not be called, and nothing here counts the rows, so the two lists have to be kept in step by
// hand.
TEST(INQContext, OperationsOfTheTransactionsAtTheirPositions) {
    CJournalSlots j;
    CFakeContexte c(j);
    // Named constants give the arguments their exact width. A bare 1 is an int, while the
    // parameters that receive n are int64_t.
    static constexpr int64_t n = 1;
    static constexpr uint64_t o = 0;
    static constexpr int i = 0;
    static constexpr unsigned u = 0;
    // Typed nulls for the output parameters, so that a row shows which kind of pointer the
    // operation takes.
    static constexpr int* pn = nullptr;
    static constexpr int64_t* pll = nullptr;
    static constexpr wchar_t** ppsz = nullptr;
    const std::vector<kvabitest::STAppelSlot> tab = {
        KV_SLOT(6), KV_SLOT(10, static_cast<wchar_t*>(nullptr)), KV_SLOT(46), KV_SLOT(151), KV_SLOT(264),
        KV_SLOT(16, P, o), KV_SLOT(19, P), KV_SLOT(24, P, n, i), KV_SLOT(27, P, P), KV_SLOT(30, P, P, i, i, o),
        KV_SLOT(32, P, P), KV_SLOT(36, P, P, P), KV_SLOT(38, P, n), KV_SLOT(40, P, i), KV_SLOT(45, pn, P),
        KV_SLOT(47, pn), KV_SLOT(53, pn, P, n), KV_SLOT(57, P), KV_SLOT(89, P, n, o), KV_SLOT(90, P, P, o),
        KV_SLOT(91, P, P, o), KV_SLOT(93, P, P, V, i, o), KV_SLOT(94, P, P, V, i, o), KV_SLOT(95, P, P, o),
        KV_SLOT(97, P, n, o), KV_SLOT(98, pll, P, i), KV_SLOT(99, pll, P), KV_SLOT(101, P, P, i),
        KV_SLOT(107, P, P, o), KV_SLOT(111, P, P, V, i, o), KV_SLOT(117, P, i, i, i, i), KV_SLOT(118, P, n, i),
        KV_SLOT(119, pll, P), KV_SLOT(128, P, n), KV_SLOT(130, pn, P), KV_SLOT(215, P, P), KV_SLOT(224, P, n, o),
        KV_SLOT(235, P, o), KV_SLOT(247, ppsz, P, P, V, i, i), KV_SLOT(257, V), KV_SLOT(258, V, V),
        KV_SLOT(260, P, P), KV_SLOT(261, P), KV_SLOT(291, V, P, i, i), KV_SLOT(317, pll, i), KV_SLOT(318, i, n),
        KV_SLOT(370, V), KV_SLOT(371, P, V, u, V, u), KV_SLOT(372, P, i, V, u), KV_SLOT(373, P, n),
        KV_SLOT(380, P, i, V, u), KV_SLOT(381), KV_SLOT(457, P), KV_SLOT(576, P), KV_SLOT(596, P, P, u),
        KV_SLOT(619, P), KV_SLOT(637, P, n, o), KV_SLOT(666, P, P, P, P, P, i, i, P, P, u),
        KV_SLOT(667, P, P, V, V), KV_SLOT(668, P, P, V, u),
    };
    // Slots are counted from the INQContext part of the object, for all the rows up to 668.
    EXPECT_EQ(kvabitest::sVerifieSlots(static_cast<INQContext*>(&c), j, tab), "");
}

// The operations the controls add (items, searches, filters, handles, the
// virtual machine bracket): each at its slot, every bool answer read back as
// a bool through the raw slot.
class CFakeContexteControles final : public kvabitest::CContexteNeutre {
public:
    // This fake builds on the neutral context and overrides only the operations the controls call;
    // the rest is inherited.
    CJournalSlots& j;
    explicit CFakeContexteControles(CJournalSlots& jj) : j(jj) {}

    // Leaves the output text untouched, so the caller has nothing to free.
    bool vbHGetFiltre(wchar_t**, const wchar_t*) override { return j.Note(41), true; }
    bool vbHSuspendFiltre(const wchar_t*, const wchar_t*) override { return j.Note(42), true; }
    bool vbHRepriseFiltre(const wchar_t*, const wchar_t*) override { return j.Note(43), true; }
    // The answer depends on the argument: true for 2000 and false for other values. The test can
    // thus see both that the number arrived and that a false comes back as false.
    bool vbHInfoErreur(int nInfo, CAny*) override { return j.Note(48), nInfo == 2000; }
    // True for this one option value alone, so a lost or shifted fourth argument turns the answer
    // to false.
    bool vbHLitRecherchePremierValeur(const wchar_t*, const wchar_t*, const CAny*, uint64_t nOptions) override {
        return j.Note(92), nOptions == 0x203000;
    }
    // The commas run from left to right: note the slot, store 7, then compare the options. There
    // is no null check, so the caller must pass a real address.
    bool vbHSauvePositionHandle(uint32_t* pn, const wchar_t*, const wchar_t*, unsigned nOptions) override {
        return j.Note(120), *pn = 7, nOptions == 1;
    }
    // Accepts the 7 that slot 120 hands out, and slot 122 does too, so the three form one chain of
    // saving, returning and freeing.
    bool vbHRetourPositionHandle(const wchar_t*, uint32_t n, int nMode) override {
        return j.Note(121), n == 7 && nMode == 4;
    }
    bool vbHLiberePosition(uint32_t n) override { return j.Note(122), n == 7; }
    // Answers through both channels, 1 by the pointer and true as the result, whatever handle it
    // receives.
    bool vbHPositionValide(int* pb, uint32_t) override { return j.Note(123), *pb = 1, true; }
    // Only compares the pointer with null and does not follow it. The test relies on that, as the
    // address it passes is not a machine.
    bool vbDebutVM(IVM* pi) override { return j.Note(124), pi != nullptr; }
    bool vbFinVM(IVM* pi) override { return j.Note(125), pi != nullptr; }
    INQValeurRubrique* vpiGetValeurRubriqueTemporaire(const wchar_t*, const wchar_t*) override {
        return j.Note(262), nullptr;
    }
};

TEST(INQContext, OperationsOfTheControlsAtTheirPositions) {
    CJournalSlots j;
    CFakeContexteControles c(j);
    // Converted to the interface first and to void* afterwards. Once the type is lost no
    // adjustment is possible, so the address must already be that of the part whose table is used.
    void* pi = static_cast<INQContext*>(&c);
    using kvabitest::AppelSlot;
    // True if the journal holds exactly this one slot; a second note or a leftover makes it false.
    // It empties the journal in either case, so one failure does not spread to the next check.
    // After the call at 41 the journal is {41}: the check succeeds and leaves it empty.
    auto bSeul = [&](int n) {
        const bool b = j.vnSlots == std::vector<int>{n};
        j.vnSlots.clear();
        return b;
    };
    wchar_t* psz = nullptr;
    EXPECT_TRUE((AppelSlot<bool, wchar_t**, const wchar_t*>(pi, 41, &psz, L"F")));
    EXPECT_TRUE(bSeul(41));
    EXPECT_TRUE((AppelSlot<bool, const wchar_t*, const wchar_t*>(pi, 42, L"F", L"R")));
    EXPECT_TRUE(bSeul(42));
    EXPECT_TRUE((AppelSlot<bool, const wchar_t*, const wchar_t*>(pi, 43, L"F", L"R")));
    EXPECT_TRUE(bSeul(43));
    EXPECT_TRUE((AppelSlot<bool, int, CAny*>(pi, 48, 2000, nullptr)));
    // A different number must give false. If the result were read wider than a bool, stray upper
    // bits could turn this answer into true.
    EXPECT_FALSE((AppelSlot<bool, int, CAny*>(pi, 48, 1, nullptr)));
    // Emptied by hand because the two calls left {48, 48}, which the single-slot check would
    // refuse.
    j.vnSlots.clear();
    EXPECT_TRUE((AppelSlot<bool, const wchar_t*, const wchar_t*, const CAny*, uint64_t>(pi, 92, L"F", L"R", nullptr,
                                                                                         uint64_t{0x203000})));
    EXPECT_TRUE(bSeul(92));
    uint32_t h = 0;
    // The handle starts at 0 and must come back as 7, which shows that the override wrote to the
    // address it was given.
    EXPECT_TRUE((AppelSlot<bool, uint32_t*, const wchar_t*, const wchar_t*, unsigned>(pi, 120, &h, L"F", nullptr, 1u)));
    EXPECT_EQ(h, 7u);
    EXPECT_TRUE(bSeul(120));
    EXPECT_TRUE((AppelSlot<bool, const wchar_t*, uint32_t, int>(pi, 121, L"F", 7u, 4)));
    EXPECT_TRUE(bSeul(121));
    EXPECT_TRUE((AppelSlot<bool, uint32_t>(pi, 122, 7u)));
    EXPECT_TRUE(bSeul(122));
    int bValide = 0;
    // The flag starts at 0, so the 1 checked next can only come from the call.
    EXPECT_TRUE((AppelSlot<bool, int*, uint32_t>(pi, 123, &bValide, 7u)));
    EXPECT_EQ(bValide, 1);
    EXPECT_TRUE(bSeul(123));
    // Merely a non-null address in the shape the signature wants. It must not be used as a
    // machine, and slots 124 and 125 just test it against null.
    IVM* piVM = reinterpret_cast<IVM*>(&c);
    EXPECT_TRUE((AppelSlot<bool, IVM*>(pi, 124, piVM)));
    EXPECT_TRUE(bSeul(124));
    EXPECT_TRUE((AppelSlot<bool, IVM*>(pi, 125, piVM)));
    EXPECT_TRUE(bSeul(125));
    EXPECT_EQ((AppelSlot<INQValeurRubrique*, const wchar_t*, const wchar_t*>(pi, 262, L"F", L"R")), nullptr);
    EXPECT_TRUE(bSeul(262));
    // The fillers around them stay empty.
    for (int n : {44, 49, 126, 127, 263}) AppelSlot<void>(pi, n);
    // The previous check left the journal empty, so it is still empty only if none of the five
    // calls reached an override that notes itself.
    EXPECT_TRUE(j.vnSlots.empty());
}

// The item object's operations of the controls, and the item description
// it hands out: each at its slot.
class CFakeValeurControles final : public INQValeurRubrique {
public:
    CJournalSlots& j;
    explicit CFakeValeurControles(CJournalSlots& jj) : j(jj) {}
    // The first six overrides answer without noting. A call that strayed into one of them would
    // leave the journal empty, and the single-slot check would fail.
    bool vbGetBuffer(void*, uint32_t*, int, int) override { return false; }
    bool vbGetValeur(CAny*) override { return false; }
    bool vbSetBuffer(const void*, uint32_t, int, int) override { return false; }
    bool vbSetValeur(const CAny*) override { return false; }
    // Does nothing, since the test keeps this object on the stack.
    void vRelease() override {}
    int vnGetType() override { return 0; }
    // True for index 1 only, which confirms that the argument after the pointer arrived. The null
    // value pointer is not read.
    bool vbGetValeurIndice(CAny*, int n) override { return j.Note(10), n == 1; }
    bool vbSetValeurIndice(const CAny*, int n) override { return j.Note(11), n == 1; }
    // Checks the second and the last argument together. The 4 is the size in bytes of the int32_t
    // the test points to.
    bool vbSetAttribut(int, int nAttribut, const void*, uint32_t n) override { return j.Note(12), nAttribut == 92 && n == 4; }
    void vAddRef() override { j.Note(13); }
    // The numbers go from 13 to 15: slot 14 is not overridden here and not called by the test.
    bool vbEstValide() override { return j.Note(15), true; }
    INQInfoRubrique* vpiGetDescription() override { return j.Note(16), nullptr; }
};

// The numeric operations answer their own slot number, so a misplaced call is caught twice, by the
// value and by the journal. Slots 0 to 17 are covered without a gap.
class CFakeInfoRubriqueNQ final : public INQInfoRubrique {
public:
    CJournalSlots& j;
    explicit CFakeInfoRubriqueNQ(CJournalSlots& jj) : j(jj) {}
    void vAddRef() override { j.Note(0); }
    void vRelease() override { j.Note(1); }
    const wchar_t* vpszGetNom() override { return j.Note(2), L"N"; }
    int vnGetType() override { return j.Note(3), 3; }
    int vnGetTaille() override { return j.Note(4), 4; }
    int vnGetDimension() override { return j.Note(5), 5; }
    int vnGetPartieEntiere() override { return j.Note(6), 6; }
    int vnGetPartieDecimale() override { return j.Note(7), 7; }
    uint32_t vdwGetCle() override { return j.Note(8), 8; }
    int vnGetNbComposante() override { return j.Note(9), 9; }
    INQInfoRubrique* vpiGetComposante(int) override { return j.Note(10), nullptr; }
    bool vbTailleVariable() override { return j.Note(11), true; }
    // The answer again depends on the index, as for the value at an index on the item object.
    bool vbGetValeurDefaut(CAny*, int n) override { return j.Note(12), n == 1; }
    IEnumerationVM* vpiGetEnumeration() override { return j.Note(13), nullptr; }
    ICombinaisonVM* vpiGetCombinaison() override { return j.Note(14), nullptr; }
    int vnGetNbMembre() override { return j.Note(15), 15; }
    const wchar_t* vpszGetNomMembre(int) override { return j.Note(16), L"M"; }
    // The member's value is 64 bits wide, while its index and the other sizes are plain ints.
    int64_t vnGetValeurMembre(int) override { return j.Note(17), 17; }
};

// Both fakes write to one journal and their numbers overlap, 10 for instance. Emptying it after
// each call is what keeps the two apart.
TEST(INQContext, ItemObjectAndItemDescriptionAtTheirPositions) {
    using kvabitest::AppelSlot;
    CJournalSlots j;
    // Captures the journal by reference, so one helper serves both objects. It has to follow each
    // call at once, before another slot is noted.
    auto bSeul = [&](int n) {
        const bool b = j.vnSlots == std::vector<int>{n};
        j.vnSlots.clear();
        return b;
    };
    CFakeValeurControles v(j);
    void* pv = static_cast<INQValeurRubrique*>(&v);
    EXPECT_TRUE((AppelSlot<bool, CAny*, int>(pv, 10, nullptr, 1)));
    EXPECT_TRUE(bSeul(10));
    EXPECT_TRUE((AppelSlot<bool, const CAny*, int>(pv, 11, nullptr, 1)));
    EXPECT_TRUE(bSeul(11));
    const int32_t nUn = 1;
    // The size passed, 4, belongs to nUn above. With 92 as the second argument this is the
    // combination for which the override answers true.
    EXPECT_TRUE((AppelSlot<bool, int, int, const void*, uint32_t>(pv, 12, 1, 92, &nUn, 4u)));
    EXPECT_TRUE(bSeul(12));
    // There is no result to compare, so the journal is the sole evidence that the call landed.
    AppelSlot<void>(pv, 13);
    EXPECT_TRUE(bSeul(13));
    EXPECT_TRUE((AppelSlot<bool>(pv, 15)));
    EXPECT_TRUE(bSeul(15));
    EXPECT_EQ((AppelSlot<INQInfoRubrique*>(pv, 16)), nullptr);
    EXPECT_TRUE(bSeul(16));

    CFakeInfoRubriqueNQ d(j);
    // Taken from the interface pointer, as for the item object: the slots are those of
    // INQInfoRubrique.
    void* pd = static_cast<INQInfoRubrique*>(&d);
    AppelSlot<void>(pd, 0);
    EXPECT_TRUE(bSeul(0));
    AppelSlot<void>(pd, 1);
    EXPECT_TRUE(bSeul(1));
    EXPECT_STREQ((AppelSlot<const wchar_t*>(pd, 2)), L"N");
    EXPECT_TRUE(bSeul(2));
    // Five consecutive operations with the same signature. The result must equal the index, so a
    // table shifted by one would return 4 for slot 3.
    for (int n = 3; n <= 7; ++n) {
        EXPECT_EQ(AppelSlot<int>(pd, n), n);
        EXPECT_TRUE(bSeul(n));
    }
    // Kept out of the loop because this operation returns uint32_t and not int.
    EXPECT_EQ(AppelSlot<uint32_t>(pd, 8), 8u);
    EXPECT_TRUE(bSeul(8));
    EXPECT_EQ(AppelSlot<int>(pd, 9), 9);
    EXPECT_TRUE(bSeul(9));
    // The index passed has no effect: the fake answers null for any component.
    EXPECT_EQ((AppelSlot<INQInfoRubrique*, int>(pd, 10, 1)), nullptr);
    EXPECT_TRUE(bSeul(10));
    EXPECT_TRUE(AppelSlot<bool>(pd, 11));
    EXPECT_TRUE(bSeul(11));
    EXPECT_TRUE((AppelSlot<bool, CAny*, int>(pd, 12, nullptr, 1)));
    EXPECT_TRUE(bSeul(12));
    EXPECT_EQ(AppelSlot<IEnumerationVM*>(pd, 13), nullptr);
    EXPECT_TRUE(bSeul(13));
    EXPECT_EQ(AppelSlot<ICombinaisonVM*>(pd, 14), nullptr);
    EXPECT_TRUE(bSeul(14));
    EXPECT_EQ(AppelSlot<int>(pd, 15), 15);
    EXPECT_TRUE(bSeul(15));
    // Compared by content, since the override returns a literal whose address the test does not
    // know.
    EXPECT_STREQ((AppelSlot<const wchar_t*, int>(pd, 16, 0)), L"M");
    EXPECT_TRUE(bSeul(16));
    // Read back as int64_t, the declared type. Reading it as an int would drop the upper half of a
    // large value.
    EXPECT_EQ((AppelSlot<int64_t, int>(pd, 17, 0)), 17);
    EXPECT_TRUE(bSeul(17));
}

}  // namespace
