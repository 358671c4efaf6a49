// Member and attribute access of dynamic objects, their walks and the
// visitor, and the serialiser handed to an object's own serialisation: each
// operation at its slot.
#include <gtest/gtest.h>

#include "base/abi/IObjetCollectionModifiable.h"
#include "base/abi/tests/AppelSlot.h"

using kvabitest::CJournalSlots;

namespace {

// The numbering goes from 1 to 6, so four positions of the interface lie between the reference
// counting and the member access. The class compiles with six overrides, which means that those
// four already have a body.
class CFakeSousElement final : public IObjetSousElement {
public:
    CJournalSlots& m_journal;
    explicit CFakeSousElement(CJournalSlots& j) : m_journal(j) {}
    // Shortens the overrides: each records its slot through N and then returns its value after the
    // comma.
    void N(int n) { m_journal.Note(n); }
    int vAddRef() override { return N(0), 1; }
    int vRelease() override { return N(1), 1; }
    IObjetBase* vpiGetSousElement(const wchar_t*, int, CCtxInfo*, CXError*) override { return N(6), nullptr; }
    int vnGetVersionIObjetSousElement() override { return N(7), 2; }
    int veParcourtSousElement(IVisiteurSousElement*, CCtxInfo*, CXError*) override { return N(8), 0; }
    // The bool reference is an output that this fake leaves unwritten.
    int vePossedeSousElement(bool&, CCtxInfo*, CXError*) override { return N(9), 0; }
};

// Same positions and same argument shapes as the sub-element fake, but for an independent
// interface. A change made to one of the two does not carry over to the other, so each has its own
// test.
class CFakeAttribut final : public IObjetAttribut {
public:
    CJournalSlots& m_journal;
    explicit CFakeAttribut(CJournalSlots& j) : m_journal(j) {}
    void N(int n) { m_journal.Note(n); }
    int vAddRef() override { return N(0), 1; }
    int vRelease() override { return N(1), 1; }
    IObjetBase* vpiGetAttribut(const wchar_t*, int, CCtxInfo*, CXError*) override { return N(6), nullptr; }
    int vnGetVersionIObjetAttribut() override { return N(7), 2; }
    int veParcourtAttribut(IVisiteurSousElement*, CCtxInfo*, CXError*) override { return N(8), 0; }
    int vePossedeAttribut(bool&, CCtxInfo*, CXError*) override { return N(9), 0; }
};

class CFakeVisiteur final : public IVisiteurSousElement {
public:
    CJournalSlots& m_journal;
    explicit CFakeVisiteur(CJournalSlots& j) : m_journal(j) {}
    int veVisite(const wchar_t*, IObjetBase*, CCtxInfo*, CXError*) override { return m_journal.Note(0), 0; }
};

class CFakeSerialiseur final : public ISerialiseObjetComposante {
public:
    CJournalSlots& m_journal;
    explicit CFakeSerialiseur(CJournalSlots& j) : m_journal(j) {}
    // A const operation can still record, because m_journal is a reference and constness of the
    // fake does not extend to the object it refers to.
    EFormat veGetFormat() const override { return m_journal.Note(0), static_cast<EFormat>(1); }
    bool vbEcritOctets(const void*, size_t) override { return m_journal.Note(1), true; }
    const void* vpGetOctets(size_t*) const override { return m_journal.Note(2), nullptr; }
};

// Supplies a real address for the bool& parameters at slot 9, which the slot call receives as a
// pointer. It lives for the whole program, so the address stays valid whenever the call is made.
bool gbSortie = false;

TEST(IObjetSousElement, Slots) {
    CJournalSlots j;
    CFakeSousElement f(j);
    EXPECT_EQ(kvabitest::sVerifieSlots(&f, j,
                                        {KV_SLOT(0), KV_SLOT(1), KV_SLOT(6, kvabitest::P, 0, kvabitest::V, kvabitest::V),
                                         KV_SLOT(7), KV_SLOT(8, kvabitest::V, kvabitest::V, kvabitest::V),
                                         KV_SLOT(9, &gbSortie, kvabitest::V, kvabitest::V)}),
              "");
    // Ties the published constant to the position just probed.
    EXPECT_EQ(ObjetSousElementSlot::Possede, 9);
    // The defaults of the walk and of the presence question: not implemented.
    struct CMinimal final : IObjetSousElement {
        // Overrides three operations and inherits the rest, so the calls below reach the bodies
        // written in the interface itself.
        int vAddRef() override { return 1; }
        int vRelease() override { return 1; }
        IObjetBase* vpiGetSousElement(const wchar_t*, int, CCtxInfo*, CXError*) override { return nullptr; }
    } m;
    bool b = false;
    // The version comes from the interface, not from this class: an implementation that overrides
    // nothing still reports 2.
    EXPECT_EQ(m.vnGetVersionIObjetSousElement(), 2);
    EXPECT_EQ(m.veParcourtSousElement(nullptr, nullptr, nullptr), KV_E_NON_IMPLEMENTE);
    // The presence question answers with an error code, so a caller has to look at that code
    // before trusting the bool.
    EXPECT_EQ(m.vePossedeSousElement(b, nullptr, nullptr), KV_E_NON_IMPLEMENTE);
}

TEST(IObjetAttribut, Slots) {
    CJournalSlots j;
    CFakeAttribut f(j);
    EXPECT_EQ(kvabitest::sVerifieSlots(&f, j,
                                        {KV_SLOT(0), KV_SLOT(1), KV_SLOT(6, kvabitest::P, 0, kvabitest::V, kvabitest::V),
                                         KV_SLOT(7), KV_SLOT(8, kvabitest::V, kvabitest::V, kvabitest::V),
                                         KV_SLOT(9, &gbSortie, kvabitest::V, kvabitest::V)}),
              "");
    EXPECT_EQ(ObjetAttributSlot::Possede, 9);
}

TEST(IVisiteurSousElement, Slots) {
    CJournalSlots j;
    CFakeVisiteur f(j);
    EXPECT_EQ(kvabitest::sVerifieSlots(&f, j, {KV_SLOT(0, kvabitest::P, kvabitest::V, kvabitest::V, kvabitest::V)}), "");
}

TEST(ISerialiseObjetComposante, Slots) {
    CJournalSlots j;
    CFakeSerialiseur f(j);
    // size_t{0} gives the argument the type of the length parameter; a bare 0 would be passed as
    // an int, which is narrower on 64-bit platforms.
    EXPECT_EQ(kvabitest::sVerifieSlots(&f, j, {KV_SLOT(0), KV_SLOT(1, kvabitest::V, size_t{0}), KV_SLOT(2, kvabitest::V)}),
              "");
}

}  // namespace
