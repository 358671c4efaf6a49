// The GUI module's application object as other modules hold it: each named
// operation at its slot, the fillers between reaching nothing.
#include <gtest/gtest.h>

#include "base/abi/IObjGate.h"
#include "base/abi/tests/AppelSlot.h"

using kvabitest::CJournalSlots;

namespace {

// The named operations form two groups, 0 to 3 and 41 to 42. The second is right only if the
// interface holds exactly 37 positions between them.
class CFakeApplication final : public IObjetApplicationOBJ {
public:
    CJournalSlots& j;
    explicit CFakeApplication(CJournalSlots& jj) : j(jj) {}
    void DestroyAgregat() override { j.Note(0); }
    int AddRef() override { return j.Note(1), 0; }
    int Release() override { return j.Note(2), 0; }
    CObjet* pclGetObjet() override { return j.Note(3), nullptr; }
    void SablierVrai() override { j.Note(41); }
    void SablierFaux() override { j.Note(42); }
};

TEST(IObjetApplicationOBJ, EachOperationAtItsSlot) {
    CJournalSlots j;
    CFakeApplication fake(j);
    const std::string s = kvabitest::sVerifieSlots(&fake, j,
                                                   {KV_SLOT(0), KV_SLOT(1), KV_SLOT(2), KV_SLOT(3), KV_SLOT(41), KV_SLOT(42)});
    EXPECT_EQ(s, "");
    // The published constants are compared with the numbers just probed, so neither can change
    // alone.
    EXPECT_EQ(IObjetApplicationOBJ::SLOT_SABLIER_VRAI, 41);
    EXPECT_EQ(IObjetApplicationOBJ::SLOT_SABLIER_FAUX, 42);
    j.vnSlots.clear();
    // Takes the first filler, one inside and the last before 41. A named operation that slid down
    // by one would be caught at 40.
    for (int n : {4, 22, 40}) kvabitest::AppelSlot<void>(&fake, n);
    EXPECT_TRUE(j.vnSlots.empty());
}

}  // namespace
