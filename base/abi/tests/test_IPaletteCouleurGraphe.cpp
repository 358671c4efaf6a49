// The colour palette shared by the GUI and the chart module: each operation
// at its slot, and the index passed whole as a 64-bit value (a negative
// index is not read as a large positive one).
#include <gtest/gtest.h>

#include <climits>

#include "base/abi/IPaletteCouleurGraphe.h"
#include "base/abi/tests/AppelSlot.h"

using kvabitest::AppelSlot;
using kvabitest::nSlotDe;
using kvabitest::sEcarts;

namespace {
class CPaletteEssai final : public IPaletteCouleurGraphe {
public:
    int vAddRef() override { return ++m_n; }
    int vRelease() override { return --m_n; }
    unsigned int vcrGetCouleur(long nIndice) override {
        m_nDernier = nIndice;
        return 0x123456;
    }
    int m_n = 1;
    long m_nDernier = 0;
};
}  // namespace

TEST(IPaletteCouleurGraphe, OperationsAtTheirSlots) {
    using S = IPaletteCouleurGraphe;
    EXPECT_EQ(sEcarts({
                  {"vAddRef", 0, nSlotDe(&S::vAddRef)},
                  {"vRelease", 1, nSlotDe(&S::vRelease)},
                  {"vnGetVersion", 4, nSlotDe(&S::vnGetVersion)},
                  {"vcrGetCouleur", 5, nSlotDe(&S::vcrGetCouleur)},
              }),
              "");
    CPaletteEssai cl;
    EXPECT_EQ(AppelSlot<int>(&cl, 0), 2);
    EXPECT_EQ(AppelSlot<int>(&cl, 1), 1);
    EXPECT_EQ(AppelSlot<int>(&cl, 4), 1);
    for (long n : {-1L, 0L, 11L, static_cast<long>(INT_MIN) - 1, LONG_MAX}) {
        EXPECT_EQ(AppelSlot<unsigned int>(&cl, 5, n), 0x123456u);
        EXPECT_EQ(cl.m_nDernier, n);
    }
}
