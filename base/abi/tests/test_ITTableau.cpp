// The array interface handed across modules: each operation at its slot.
#include <gtest/gtest.h>

#include "base/abi/IDataAccess.h"
#include "base/abi/ITTableau.h"
#include "base/abi/tests/AppelSlot.h"

using kvabitest::CJournalSlots;

namespace {

// Checks the array interface's four operations by calling slots 0 to 3 on a fake whose overrides
// each note the slot they stand for.
class CFakeTableauTri final : public ITTableau<_stITEMNAMEORDERED> {
public:
    CJournalSlots& m_journal;
    explicit CFakeTableauTri(CJournalSlots& j) : m_journal(j) {}
    void N(int n) { m_journal.Note(n); }
    int vnGetVersionITTableau() override { return N(0), 1; }
    // Frees nothing: the list goes on to slots 2 and 3 with the same stack object.
    void vRelease() override { N(1); }
    int vnGetNbElement() override { return N(2), 0; }
    _stITEMNAMEORDERED vGetElement(int) override { return N(3), _stITEMNAMEORDERED{}; }
};

TEST(ITTableau, Slots) {
    CJournalSlots j;
    CFakeTableauTri f(j);
    EXPECT_EQ(kvabitest::sVerifieSlots(&f, j, {KV_SLOT(0), KV_SLOT(1), KV_SLOT(2), KV_SLOT(3, 0)}), "");
}

}  // namespace
