// The query record of a data source and the engine context's operations of
// the direct access (678-693), each at its slot, called as a caller compiled
// elsewhere calls them.
#include <gtest/gtest.h>

#include <cwchar>

#include "base/abi/INQContext.h"
#include "base/abi/IQueryExecution.h"
#include "base/abi/tests/AppelSlot.h"

using kvabitest::AppelSlot;
using kvabitest::nSlotDe;

namespace {

// Checks two interfaces in two ways. The fake record returns a different recognisable value from
// each field, and the first test reads them back through AppelSlot by slot number alone, so a
// field that has moved gives the wrong value. The engine context has no fake: the second test only
// compares the slots found by nSlotDe with a table of expected numbers. Callers compiled
// separately count on these positions, so a number changes here only together with those callers.
class CFakeExecution final : public IQueryExecution {
public:
    // The three version results differ, so a swap among slots 0, 1 and 2 is noticed.
    int nGetVersion() const override { return 1; }
    int nGetCompatSince() const override { return 2; }
    int nGetDllNum_OBSOLETE() const override { return 3; }
    const wchar_t* pszGetTableName() const override { return L"CLIENT"; }
    bool bReinitExistingTable() const override { return true; }
    // The test expects the literal 0x2000, which is 8192, so a change of the constant's value
    // fails as well as a change of slot.
    uint32_t dwGetFlags() const override { return FLAG_8192; }
    const wchar_t* pszGetParseItem() const override { return L"Nom"; }
    int nGetParseFlags() const override { return PARSE_FLAGS; }
    // Returns the fake's own address under another type. The test only compares this pointer;
    // following it would be invalid, as no object of that type lives there. The const_cast is
    // needed because the method is const while its result is not.
    IDescriptionRequeteKL* vpiGetDescriptionRequeteKL() const override {
        return reinterpret_cast<IDescriptionRequeteKL*>(const_cast<CFakeExecution*>(this));
    }
};

TEST(IQueryExecution, EachFieldAtItsSlotAndTheVersionSlotsEmpty) {
    CFakeExecution c;
    // The address comes from the interface pointer because slots are counted in the interface's
    // table, and a void pointer keeps no type that could adjust it later.
    void* pi = static_cast<IQueryExecution*>(&c);
    EXPECT_EQ(AppelSlot<int>(pi, 0), 1);
    EXPECT_EQ(AppelSlot<int>(pi, 1), 2);
    EXPECT_EQ(AppelSlot<int>(pi, 2), 3);
    // These slots give no result to compare; it is enough that the calls return. They hold the
    // places that put the first field at 6.
    for (int n : {3, 4, 5}) AppelSlot<void>(pi, n);
    EXPECT_STREQ(AppelSlot<const wchar_t*>(pi, 6), L"CLIENT");
    EXPECT_TRUE(AppelSlot<bool>(pi, 7));
    EXPECT_EQ(AppelSlot<uint32_t>(pi, 8), 0x2000u);
    EXPECT_STREQ(AppelSlot<const wchar_t*>(pi, 9), L"Nom");
    EXPECT_EQ(AppelSlot<int>(pi, 10), 128);
    EXPECT_EQ(AppelSlot<void*>(pi, 11), static_cast<void*>(&c));
}

TEST(INQContext, OperationsOfTheDirectAccessAfterTheThumbnail) {
    // Each row carries its own number, so the rows need no order: 764 stands before 763, and 95
    // comes after both. A virtual method inserted just ahead of slot 680 would move vbHSuivant to
    // 681 and shift the operations behind it likewise.
    const std::vector<kvabitest::STSlot> tab = {
        {"vbHVignette", 677, nSlotDe(&INQContext::vbHVignette)},
        {"vbHLitPremier", 678, nSlotDe(&INQContext::vbHLitPremier)},
        {"vbHLitDernier", 679, nSlotDe(&INQContext::vbHLitDernier)},
        {"vbHSuivant", 680, nSlotDe(&INQContext::vbHSuivant)},
        {"vbHAvance", 681, nSlotDe(&INQContext::vbHAvance)},
        {"vbHFinParcours", 682, nSlotDe(&INQContext::vbHFinParcours)},
        {"vbHNumEnrPosition", 683, nSlotDe(&INQContext::vbHNumEnrPosition)},
        {"vbHCopiePosition", 684, nSlotDe(&INQContext::vbHCopiePosition)},
        {"vbHMemePosition", 685, nSlotDe(&INQContext::vbHMemePosition)},
        {"vbHGetMillieme", 686, nSlotDe(&INQContext::vbHGetMillieme)},
        {"vbHPositionneMillieme", 687, nSlotDe(&INQContext::vbHPositionneMillieme)},
        {"vbHInfoComptage", 688, nSlotDe(&INQContext::vbHInfoComptage)},
        {"vbHCompteParParcours", 689, nSlotDe(&INQContext::vbHCompteParParcours)},
        {"vbHDeplacementCompte", 690, nSlotDe(&INQContext::vbHDeplacementCompte)},
        {"vbHSetLimiteEnreg", 691, nSlotDe(&INQContext::vbHSetLimiteEnreg)},
        {"vbHPrepareSource", 692, nSlotDe(&INQContext::vbHPrepareSource)},
        {"vbHLibereRequete", 693, nSlotDe(&INQContext::vbHLibereRequete)},
        // The kind of a source by its name, placed after the last one.
        {"vnHTypeFichier", 764, nSlotDe(&INQContext::vnHTypeFichier)},
        {"vbHAjouteLiaison", 763, nSlotDe(&INQContext::vbHAjouteLiaison)},
        // The operations that were there before keep their places.
        {"vbHLitSuivant", 95, nSlotDe(&INQContext::vbHLitSuivant)},
        {"vbHPrecedent", 107, nSlotDe(&INQContext::vbHPrecedent)},
        {"vbHSauvePositionHandle", 120, nSlotDe(&INQContext::vbHSauvePositionHandle)},
    };
    EXPECT_EQ(kvabitest::sEcarts(tab), "");
}

}  // namespace
