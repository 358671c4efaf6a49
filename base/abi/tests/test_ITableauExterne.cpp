// The language arrays of the virtual machine as modules reach them: the
// read-only view of an object (ITableauExterne) and the element operations
// of an array (IKLTableau 5 and 6), each operation at its slot; the variable
// description of IVM slot 206 at its size.
#include <gtest/gtest.h>

#include <cstddef>

#include "base/abi/IKLTableau.h"
#include "base/abi/ITableauExterne.h"
#include "base/abi/IVM.h"
#include "base/abi/tests/AppelSlot.h"

using kvabitest::CJournalSlots;

namespace {

// Each override notes the slot number its operation is expected to occupy, so a call made through
// a slot reveals which method really sits there. The comma operator notes the number first, then
// yields a neutral 0 or false.
class CFakeTableauExterne final : public ITableauExterne {
public:
    CJournalSlots& m_journal;
    explicit CFakeTableauExterne(CJournalSlots& j) : m_journal(j) {}
    void N(int n) { m_journal.Note(n); }
    int vnGetNbElement() override { return N(0), 0; }
    bool vbGetElement(int, CAny*, CXError*) override { return N(1), false; }
};

// Slot positions come from the declarations in IKLTableau, not from the order of the overrides
// here, so the noted numbers have to follow the interface.
class CFakeKLTableau final : public IKLTableau {
public:
    CJournalSlots& m_journal;
    explicit CFakeKLTableau(CJournalSlots& j) : m_journal(j) {}
    void N(int n) { m_journal.Note(n); }
    uint32_t dwRelease() override { return N(0), 0; }
    uint32_t dwReleaseErreur(CXError*) override { return N(1), 0; }
    uint32_t dwAddRef() override { return N(2), 0; }
    bool bAlloueElements(uint16_t, int, IVM*, CXError*) override { return N(3), false; }
    bool bCopie(IKLTableau*, int, int) override { return N(4), false; }
    bool bGetElement(int, CAny*, CXError*) override { return N(5), false; }
    bool bSetElement(int, const CAny*, CXError*) override { return N(6), false; }
};

TEST(ITableauExterne, Slots) {
    // Declared before the fake, which holds only a reference to it, so the journal outlives its
    // user.
    CJournalSlots j;
    CFakeTableauExterne f(j);
    EXPECT_EQ(kvabitest::sVerifieSlots(&f, j, {KV_SLOT(0), KV_SLOT(1, 0, kvabitest::V, kvabitest::V)}), "");
}

TEST(IKLTableau, Slots) {
    CJournalSlots j;
    CFakeKLTableau f(j);
    // The arguments mirror each signature. For slot 3 the explicit uint16_t gives the first
    // argument its declared type, where a bare 16 would be an int.
    EXPECT_EQ(kvabitest::sVerifieSlots(
                  &f, j,
                  {KV_SLOT(0), KV_SLOT(1, kvabitest::V), KV_SLOT(2), KV_SLOT(3, uint16_t{16}, 0, kvabitest::V, kvabitest::V),
                   KV_SLOT(4, kvabitest::V, 0, 0), KV_SLOT(5, 0, kvabitest::V, kvabitest::V),
                   KV_SLOT(6, 0, kvabitest::V, kvabitest::V)}),
              "");
}

// Offsets are checked besides the size because two swapped fields of equal width would still total
// 48 bytes.
TEST(STDescriptionVariableVM, FortyEightBytesInTheirOrder) {
    EXPECT_EQ(sizeof(STDescriptionVariableVM), 48u);
    EXPECT_EQ(offsetof(STDescriptionVariableVM, pszNomType), 8u);
    EXPECT_EQ(offsetof(STDescriptionVariableVM, nType), 16u);
    EXPECT_EQ(offsetof(STDescriptionVariableVM, pclVariable), 24u);
    EXPECT_EQ(offsetof(STDescriptionVariableVM, bTableau), 32u);
    // An empty initialiser must already give the structure its own size in nTaille.
    EXPECT_EQ(STDescriptionVariableVM{}.nTaille, 48u);
}

}  // namespace
