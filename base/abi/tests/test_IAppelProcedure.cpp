// The procedure-call interfaces of web-service clients: each operation at its
// slot.
#include <gtest/gtest.h>

#include "base/abi/IAppelProcedure.h"
#include "base/abi/IObjetAppelProcedure.h"
#include "base/abi/tests/AppelSlot.h"

using kvabitest::CJournalSlots;
using kvabitest::V;

namespace {

// The listed slots are 1 to 4, 6 and 7. What lies at 0 and 5 comes from the interface with a body,
// or this class could not be instantiated.
class CFakeAppel final : public IAppelProcedure {
public:
    CJournalSlots& m_journal;
    explicit CFakeAppel(CJournalSlots& j) : m_journal(j) {}
    // Shorthand for the overrides. It is not virtual, so it adds no entry to the table under test.
    void N(int n) { m_journal.Note(n); }
    IVM* piGetVM() override { return N(1), nullptr; }
    int nGetNbParametre() override { return N(2), 0; }
    bool bGetParametre(int, CAny*) override { return N(3), false; }
    bool bRenvoieResultat(CAny*, CXError*) override { return N(4), false; }
    bool bEstTrace() override { return N(6), false; }
    void Trace(const wchar_t*, int, const wchar_t*, int) override { N(7); }
};

class CFakeObjet final : public IObjetAppelProcedure {
public:
    CJournalSlots& m_journal;
    explicit CFakeObjet(CJournalSlots& j) : m_journal(j) {}
    // The 1 is dropped by the test, which calls the slot as returning void.
    int vnGetVersionIObjetAppelProcedure() override { return m_journal.Note(0), 1; }
    void vAppelleProcedure(const wchar_t*, IAppelProcedure*, CCtxInfo*, CXError*) override { m_journal.Note(1); }
};

TEST(IAppelProcedure, Slots) {
    CJournalSlots j;
    CFakeAppel f(j);
    // Trace takes text, int, text, int, and its row passes the same types in that order so that
    // the arguments line up with the parameters.
    EXPECT_EQ(kvabitest::sVerifieSlots(&f, j,
                                       {KV_SLOT(1), KV_SLOT(2), KV_SLOT(3, 0, V), KV_SLOT(4, V, V), KV_SLOT(6),
                                        KV_SLOT(7, kvabitest::P, 0x20002, kvabitest::P, 0)}),
              "");
    CFakeObjet o(j);
    EXPECT_EQ(kvabitest::sVerifieSlots(&o, j, {KV_SLOT(0), KV_SLOT(1, kvabitest::P, V, V, V)}), "");
}

}  // namespace
