// The groupware's mobile interface, its callbacks and the two operations of
// the language array that the product places: each operation at its slot,
// called through raw slot indexes with its own signature.
#include <gtest/gtest.h>

#include "base/abi/IGPUMobile.h"
#include "base/abi/IKLTableau.h"
#include "base/abi/tests/AppelSlot.h"

using kvabitest::CJournalSlots;

namespace {

// The noted numbers jump from 2 to 6: slots 3 to 5 are not overridden and keep the bodies they
// inherit, which the test calls separately.
class CFakeMobile final : public IGPUMobile {
public:
    CJournalSlots& j;
    explicit CFakeMobile(CJournalSlots& jj) : j(jj) {}
    int nGetVersion() override { return j.Note(0), 1; }
    int nGetCompatSince() override { return j.Note(1), 1; }
    int nGetDllNum_OBSOLETE() override { return j.Note(2), 2; }
    // Only answers a number and deletes nothing. The test calls this slot on an object that lives
    // on the stack.
    int Release() override { return j.Note(6), 0; }
    int AddRef() override { return j.Note(7), 1; }
    void* pQueryProxy(int) override { return j.Note(8), nullptr; }
    // The signature demands a reference and the fake has no such list, so it passes off its own
    // address as one. The result may be ignored or compared, but must not be used as a list.
    CTTableauPtr_vRelease<ISimpleCallBack<int>>& vrclGetDelegate_OnValideConnexion() override {
        j.Note(9);
        return *reinterpret_cast<CTTableauPtr_vRelease<ISimpleCallBack<int>>*>(this);
    }
    bool vbInit(const STGPUBaaS&) const override { return j.Note(10), true; }
    bool vbEnumereDroit(const wchar_t**, eGPW_ETAT*, const wchar_t*, const wchar_t*) const override {
        return j.Note(11), true;
    }
    bool vbAutoriseElement(const wchar_t*, const wchar_t*) const override { return j.Note(12), true; }
    ~CFakeMobile() override = default;
};

// The two counts are fixed and different, 2 for the added reference and 1 for the release, so a
// swap of the two slots would show in the results as well as in the journal.
class CFakeRappel final : public ISimpleCallBack<int> {
public:
    CJournalSlots& j;
    explicit CFakeRappel(CJournalSlots& jj) : j(jj) {}
    int vAddRef() override { return j.Note(0), 2; }
    int vRelease() override { return j.Note(1), 1; }
    void vCall(int) override { j.Note(2); }
};

// Overrides 0 to 4, then 31 and 33. The positions in between are not overridden here, yet the
// class can be instantiated, so the interface itself supplies their bodies.
class CFakeTableau final : public IKLTableau {
public:
    CJournalSlots& j;
    explicit CFakeTableau(CJournalSlots& jj) : j(jj) {}
    uint32_t dwRelease() override { return j.Note(0), 0; }
    uint32_t dwReleaseErreur(CXError*) override { return j.Note(1), 0; }
    uint32_t dwAddRef() override { return j.Note(2), 1; }
    bool bAlloueElements(uint16_t, int, IVM*, CXError*) override { return j.Note(3), true; }
    bool bCopie(IKLTableau*, int, int) override { return j.Note(4), true; }
    bool bSetElementObjet(IObjetBase*, int, CXError*) override { return j.Note(31), true; }
    bool bAlloueElementsType(ITypeDescription*, int, IVM*, CXError*) override { return j.Note(33), true; }
};

TEST(IGPUMobile, EachOperationAtItsSlot) {
    CJournalSlots j;
    CFakeMobile f(j);
    // vbInit takes its structure by reference, so slot 10 is handed an address. Static storage
    // keeps that address valid throughout.
    static const STGPUBaaS st{};
    EXPECT_EQ(kvabitest::sVerifieSlots(&f, j,
                                       {KV_SLOT(0), KV_SLOT(1), KV_SLOT(2), KV_SLOT(6), KV_SLOT(7), KV_SLOT(8, 32),
                                        KV_SLOT(9), KV_SLOT(10, &st), KV_SLOT(11, nullptr, nullptr, L"F", L"C"),
                                        KV_SLOT(12, L"E", L"C")}),
              "");
    // Results read with their own types: a bool read as a bool.
    j.vnSlots.clear();
    // The extra parentheses keep the commas between the template arguments from splitting the
    // macro's argument. The journal was emptied just before, so that the list compared at the end
    // holds these direct calls alone.
    EXPECT_TRUE((kvabitest::AppelSlot<bool, const STGPUBaaS*>(&f, 10, &st)));
    EXPECT_TRUE((kvabitest::AppelSlot<bool, const wchar_t*, const wchar_t*>(&f, 12, L"E", L"C")));
    EXPECT_EQ((kvabitest::AppelSlot<int>(&f, 7)), 1);
    // The three empty operations of the version root do nothing.
    for (int n : {3, 4, 5}) kvabitest::AppelSlot<void>(&f, n);
    // The numbers stand in the order of the calls, 10, 12, 7, and not sorted. Slots 3, 4 and 5
    // were called last and must not appear.
    EXPECT_EQ(j.vnSlots, (std::vector<int>{10, 12, 7}));
}

// One delegate interface for every module: add a reference, release, the
// call, then the destructors.
TEST(ISimpleCallBack, EachOperationAtItsSlot) {
    CJournalSlots j;
    CFakeRappel f(j);
    EXPECT_EQ(kvabitest::sVerifieSlots(&f, j, {KV_SLOT(0), KV_SLOT(1), KV_SLOT(2, 7)}), "");
    // The check above calls through an object; this one compares the expected index with the
    // position taken from the member pointer, so it tests the declaration itself without any call.
    EXPECT_EQ(kvabitest::sEcarts({{"vAddRef", 0, kvabitest::nSlotDe(&ISimpleCallBack<int>::vAddRef)},
                                  {"vRelease", 1, kvabitest::nSlotDe(&ISimpleCallBack<int>::vRelease)},
                                  {"vCall", 2, kvabitest::nSlotDe(&ISimpleCallBack<int>::vCall)}}),
              "");
    // The counts come back as int through their raw slots.
    EXPECT_EQ((kvabitest::AppelSlot<int>(&f, 0)), 2);
    EXPECT_EQ((kvabitest::AppelSlot<int>(&f, 1)), 1);
}

TEST(IKLTableau, ProductSlotsAfterTheReservedOnes) {
    CJournalSlots j;
    CFakeTableau f(j);
    // The rows sample both ends: 0 and 3 at the front, 31 and 33 behind the reserved positions.
    // The braces give the first argument its declared 16-bit type, where a bare number would be an
    // int.
    EXPECT_EQ(kvabitest::sVerifieSlots(&f, j,
                                       {KV_SLOT(0), KV_SLOT(3, uint16_t{111}, 0, nullptr, nullptr),
                                        KV_SLOT(31, nullptr, 0, nullptr), KV_SLOT(33, nullptr, 3, nullptr, nullptr)}),
              "");
    // Guards the length of the reserved run. If one reserved entry were removed, this operation
    // would be found at 30 and the next at 32.
    EXPECT_EQ(kvabitest::nSlotDe(&IKLTableau::bSetElementObjet), 31);
    EXPECT_EQ(kvabitest::nSlotDe(&IKLTableau::bAlloueElementsType), 33);
    // Object pointers are passed as void*: at a raw slot only the kind of argument counts, and the
    // fake does not look at them.
    EXPECT_TRUE((kvabitest::AppelSlot<bool, void*, int, void*>(&f, 31, nullptr, 2, nullptr)));
}

}  // namespace
