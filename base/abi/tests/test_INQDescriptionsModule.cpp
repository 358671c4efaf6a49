// What a module describing its own data files calls: the item, file and
// link description operations and the context's link operation, each at its
// position, every bool answer read back as a bool through the raw slot.
#include <gtest/gtest.h>

#include "base/abi/INQContext.h"
#include "base/abi/INQDataSourceDescription.h"
#include "base/abi/INQLinkDescription.h"
#include "base/abi/INQUtil.h"
#include "base/abi/tests/AppelSlot.h"
#include "base/abi/tests/ContexteNeutre.h"

using kvabitest::AppelSlot;
using kvabitest::CJournalSlots;

namespace {

class CRubrique final : public INQItemDescription {
public:
    CJournalSlots& j;
    explicit CRubrique(CJournalSlots& jj) : j(jj) {}
    void vRelease() override {}
    void vSetNom(const wchar_t*) override {}
    void vSetType(int) override {}
    void vSetTaille(uint32_t) override {}
    void vSetValeurDefaut(const CAny*) override {}
    bool vbSetIdentifiant(const wchar_t*) override { return j.Note(83), true; }
    bool vbReinitialise(int, int) override { return j.Note(85), true; }
    bool vbSetComposantesCle(const wchar_t*) override { return j.Note(89), true; }
    bool vbSetValeurDefautOctets(const void*, int) override { return j.Note(86), true; }
    bool vbSetInfoEtendue(const wchar_t*) override { return j.Note(87), true; }
};

class CFichier final : public INQDataSourceDescription {
public:
    CJournalSlots& j;
    explicit CFichier(CJournalSlots& jj) : j(jj) {}
    void vRelease() override {}
    const wchar_t* vpszGetIdentifiant() override { return L""; }
    bool vbSetOption84(int) override { return true; }
    const wchar_t* vpszGetExtension() override { return L""; }
    bool vbSetReglagesFichier(int, int, int, int) override { return j.Note(90), true; }
    bool vbSetInfoEtendue(const wchar_t*) override { return j.Note(91), true; }
};

class CLiaison final : public INQLinkDescription {
public:
    CJournalSlots& j;
    explicit CLiaison(CJournalSlots& jj) : j(jj) {}
    void vAddRef() override { j.Note(0); }
    void vRelease() override { j.Note(1); }
    bool vbSetNom(const wchar_t*) override { return j.Note(2), true; }
    bool vbSetFichierSource(const wchar_t*) override { return j.Note(3), true; }
    bool vbSetFichierLie(const wchar_t*) override { return j.Note(4), true; }
    bool vbSetRubriqueSource(const wchar_t*) override { return j.Note(5), true; }
    bool vbSetRubriqueLiee(const wchar_t*) override { return j.Note(6), true; }
    bool vbSetReglage1(int) override { return j.Note(7), true; }
    bool vbSetReglage2(int) override { return j.Note(8), true; }
    bool vbSetReglage3(int) override { return j.Note(9), true; }
    bool vbSetReglage4(int) override { return j.Note(10), true; }
    bool vbSetReglage5(int) override { return j.Note(11), true; }
    bool vbSetReglage6(int) override { return j.Note(12), true; }
};

class CContexte final : public kvabitest::CContexteNeutre {
public:
    CJournalSlots& j;
    explicit CContexte(CJournalSlots& jj) : j(jj) {}
    bool vbHAjouteLiaison(INQLinkDescription*) override { return j.Note(763), true; }
};

TEST(INQDescriptionsModule, OperationsAtTheirPositions) {
    CJournalSlots j;
    const wchar_t* P = L"x";
    const void* V = nullptr;
    CRubrique r(j);
    void* pr = static_cast<INQItemDescription*>(&r);
    EXPECT_TRUE(AppelSlot<bool>(pr, 83, P));
    EXPECT_TRUE(AppelSlot<bool>(pr, 85, 0, 0));
    EXPECT_TRUE(AppelSlot<bool>(pr, 89, P));
    EXPECT_TRUE(AppelSlot<bool>(pr, 86, V, -1));
    EXPECT_TRUE(AppelSlot<bool>(pr, 87, P));
    CFichier f(j);
    void* pf = static_cast<INQDataSourceDescription*>(&f);
    EXPECT_TRUE(AppelSlot<bool>(pf, 90, 1, 31, 31, 31));
    EXPECT_TRUE(AppelSlot<bool>(pf, 91, P));
    CContexte c(j);
    EXPECT_TRUE(AppelSlot<bool>(static_cast<INQContext*>(&c), 763, static_cast<void*>(nullptr)));
    EXPECT_EQ(j.vnSlots, (std::vector<int>{83, 85, 89, 86, 87, 90, 91, 763}));

    j.vnSlots.clear();
    CLiaison l(j);
    void* pl = static_cast<INQLinkDescription*>(&l);
    AppelSlot<void>(pl, 0);
    AppelSlot<void>(pl, 1);
    for (int n = 2; n <= 6; ++n) EXPECT_TRUE(AppelSlot<bool>(pl, n, P)) << n;
    for (int n = 7; n <= 12; ++n) EXPECT_TRUE(AppelSlot<bool>(pl, n, 0)) << n;
    EXPECT_EQ(j.vnSlots, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
}

}  // namespace
