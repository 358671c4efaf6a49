// Execution parameters in memory: what is answered from the copy, what is
// forwarded to the wrapped parameters, and the copies into the caller's
// destination.
#include <gtest/gtest.h>

#include <cwchar>
#include <string>

#include "base/abi/tests/AppelSlot.h"
#include "replication/baselib/ParametreExecutionMemoire.h"
#include "replication/baselib/tests/DossierRPL.h"

namespace {

// The host's parameters, as far as the copy forwards to them.
class CParametresHote : public IParametreExecution {
public:
    // Backs the pointer that pszGetNomPhysiqueComplet returns, so reassigning or destroying it
    // invalidates a path handed out earlier.
    std::wstring sChemin;
    // The versions 9 and 9 and the number 0 below differ from the 4, 1 and 18 the tests expect of
    // the copy, so forwarding one of these calls by mistake would show.
    int nGetVersion() override { return 9; }
    int nGetCompatSince() override { return 9; }
    int nGetDllNum_OBSOLETE() override { return 0; }
    const wchar_t* pszGetNomApplication() override { return L"Ventes"; }
    const wchar_t* pszGetNomPhysiqueComplet() override { return sChemin.c_str(); }
    bool bDisponible() override { return true; }
    int nLitChaine(const wchar_t*, const wchar_t*, wchar_t*, int) override { return -1; }
    int nLitChaineSection(const wchar_t*, const wchar_t*, const wchar_t*, wchar_t*, int) override { return -1; }
    int nLitEntier(const wchar_t*, int) override { return -1; }
    int nLitEntierSection(const wchar_t*, const wchar_t*, int) override { return -1; }
    const wchar_t* pszGetCleCryptage() override { return L"cle-de-test"; }
    int nLitChaineML(const wchar_t*, const wchar_t*, const wchar_t*, wchar_t*, int) override { return -1; }
    int nLitChaineSectionML(const wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*, wchar_t*,
                            int) override {
        return -1;
    }
    int nLitEntierML(const wchar_t*, const wchar_t*, int) override { return -1; }
    int nLitEntierSectionML(const wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*, int) override {
        return -1;
    }
    // Differs from pszGetNomApplication only in case, enough for an exact comparison to notice the
    // two names being swapped.
    const wchar_t* pszGetNomStandardApplication() override { return L"VENTES"; }
};

class ParametresMemoireTest : public CDossierRPLTest {
protected:
    // The base SetUp has to run first: it creates the folder that Ecrit and WChemin build their
    // paths on.
    void SetUp() override {
        CDossierRPLTest::SetUp();
        // "[]" opens the section of the empty name, which the readers without a section argument
        // search. The value of "long" has 20 characters, for the truncation checks, and "absent1"
        // holds the number that the two-key integer reader takes for a missing key.
        Ecrit("app.ini",
              "[]\r\nracine=R\r\nnombre=12\r\n[s]\r\nlong=abcdefghijklmnopqrst\r\nabsent1=-1886417009\r\n"
              "present=7\r\ncle2=deux\r\n");
        // Set before a test body builds its copy from the host, since the path is what tells the
        // copy which document to load.
        m_clHote.sChemin = WChemin("app.ini");
    }
    // The copies receive its address. As a fixture member it outlives them, because they are
    // locals of the test bodies.
    CParametresHote m_clHote;
};

TEST_F(ParametresMemoireTest, IdentityAndForwarding) {
    CParametreExecutionMemoire cl(&m_clHote);
    IParametreExecution* pi = &cl;
    // Wrapped in a wstring so that the characters are compared and not the two pointers.
    EXPECT_EQ(std::wstring(cl.pszGetChemin()), m_clHote.sChemin);
    EXPECT_EQ(pi->nGetVersion(), 4);
    EXPECT_EQ(pi->nGetCompatSince(), 1);
    EXPECT_EQ(pi->nGetDllNum_OBSOLETE(), 18);
    EXPECT_STREQ(pi->pszGetNomApplication(), L"Ventes");
    EXPECT_STREQ(pi->pszGetNomStandardApplication(), L"VENTES");
    EXPECT_TRUE(pi->bDisponible());
    EXPECT_STREQ(pi->pszGetCleCryptage(), L"cle-de-test");
    // Not forwarded: the host would answer the full path here, which the copy gives through
    // pszGetChemin instead.
    EXPECT_STREQ(pi->pszGetNomPhysiqueComplet(), L"");
    // Nothing is read before the document is loaded.
    EXPECT_EQ(pi->nLitEntier(L"nombre", 5), 5);
}

TEST_F(ParametresMemoireTest, TextReadersCopyIntoTheDestination) {
    CParametreExecutionMemoire cl(&m_clHote);
    ASSERT_TRUE(cl.bCharge());
    IParametreExecution* pi = &cl;
    wchar_t sz[32];
    // The filler leaves no terminator in the buffer, so the later text comparisons also depend on
    // the reader writing its own.
    std::wmemset(sz, L'#', 32);
    // Missing key, no default: 0 and the destination untouched.
    EXPECT_EQ(pi->nLitChaineSection(L"s", L"absente", nullptr, sz, 32), 0);
    EXPECT_EQ(sz[0], L'#');
    EXPECT_EQ(pi->nLitChaineSection(L"s", L"absente", L"def", sz, 32), 3);
    EXPECT_STREQ(sz, L"def");
    // Capacity 10, 20 characters: 9 copied and a terminator.
    std::wmemset(sz, L'#', 32);
    // The document spells them "s" and "long": section and key are both found ignoring case.
    EXPECT_EQ(pi->nLitChaineSection(L"S", L"LONG", nullptr, sz, 10), 9);
    EXPECT_STREQ(sz, L"abcdefghi");
    // The terminator takes index 9, so index 10 is the first cell past the stated capacity and
    // must keep its filler.
    EXPECT_EQ(sz[10], L'#');
    // Capacity 0: nothing written.
    std::wmemset(sz, L'#', 32);
    // The result counts the characters copied, not the length of the value: 0 here and 9 above,
    // for the same 20 characters.
    EXPECT_EQ(pi->nLitChaineSection(L"s", L"long", nullptr, sz, 0), 0);
    EXPECT_EQ(sz[0], L'#');
    // Without a section: the section of the empty name.
    EXPECT_EQ(pi->nLitChaine(L"racine", nullptr, sz, 32), 1);
    EXPECT_STREQ(sz, L"R");
    EXPECT_EQ(pi->nLitEntier(L"nombre", 0), 12);
    EXPECT_EQ(pi->nLitEntierSection(L"s", L"present", 0), 7);
}

TEST_F(ParametresMemoireTest, TwoKeyReaders) {
    CParametreExecutionMemoire cl(&m_clHote);
    ASSERT_TRUE(cl.bCharge());
    IParametreExecution* pi = &cl;
    // Key 1 present: its value.
    EXPECT_EQ(pi->nLitEntierSectionML(L"s", L"present", L"s", L"cle2", 3), 7);
    // Key 1 missing, or holding the marker value itself: key 2 with the default.
    EXPECT_EQ(pi->nLitEntierSectionML(L"s", L"absente", L"", L"nombre", 3), 12);
    // Both steps fall through: "absent1" counts as missing, then "absente" does not exist, which
    // leaves the default 3.
    EXPECT_EQ(pi->nLitEntierSectionML(L"s", L"absent1", L"s", L"absente", 3), 3);
    EXPECT_EQ(pi->nLitEntierML(L"absente", L"nombre", 3), 12);
    // The text form: key 1 only decides; the answer is key 2's.
    wchar_t sz[16] = L"#";
    // Key 2 exists and a default is given, yet neither is used once key 1 is missing. The integer
    // form above goes on to key 2 in that case.
    EXPECT_EQ(pi->nLitChaineSectionML(L"s", L"absente", L"s", L"cle2", L"def", sz, 16), 0);
    EXPECT_STREQ(sz, L"#");
    EXPECT_EQ(pi->nLitChaineSectionML(L"s", L"present", L"s", L"cle2", L"def", sz, 16), 4);
    EXPECT_STREQ(sz, L"deux");
    EXPECT_EQ(pi->nLitChaineSectionML(L"s", L"present", L"s", L"absente", nullptr, sz, 16), 0);
    // Both keys are looked up in the section of the empty name, and the number comes back as its
    // text.
    EXPECT_EQ(pi->nLitChaineML(L"racine", L"nombre", nullptr, sz, 16), 2);
    EXPECT_STREQ(sz, L"12");
}

}  // namespace

namespace {

// The tables the host calls by position.

TEST_F(ParametresMemoireTest, HostCallsByPosition) {
    CParametreExecutionMemoire cl(&m_clHote);
    ASSERT_TRUE(cl.bCharge());
    // Through the host's interface, as a caller compiled elsewhere does.
    void* pi = static_cast<IParametreExecution*>(&cl);
    using kvabitest::AppelSlot;
    // The pointer was converted to the interface before becoming void*, so position 0 is counted
    // in the interface's table. In the object's own table, checked further down, the same method
    // sits at 2.
    EXPECT_EQ(AppelSlot<int>(pi, 0), 4);
    EXPECT_EQ(AppelSlot<int>(pi, 1), 1);
    EXPECT_EQ(AppelSlot<int>(pi, 2), 18);
    EXPECT_STREQ(AppelSlot<const wchar_t*>(pi, 6), L"Ventes");
    EXPECT_STREQ(AppelSlot<const wchar_t*>(pi, 7), L"");
    EXPECT_TRUE(AppelSlot<bool>(pi, 8));
    wchar_t sz[32] = L"";
    // The cast gives the null default the parameter's pointer type; a bare nullptr would be
    // deduced as std::nullptr_t.
    EXPECT_EQ(AppelSlot<int>(pi, 9, L"racine", static_cast<const wchar_t*>(nullptr), sz, 32), 1);
    EXPECT_EQ(AppelSlot<int>(pi, 10, L"s", L"cle2", static_cast<const wchar_t*>(nullptr), sz, 32), 4);
    EXPECT_EQ(AppelSlot<int>(pi, 11, L"nombre", 0), 12);
    EXPECT_EQ(AppelSlot<int>(pi, 12, L"s", L"present", 0), 7);
    EXPECT_STREQ(AppelSlot<const wchar_t*>(pi, 13), L"cle-de-test");
    EXPECT_EQ(AppelSlot<int>(pi, 16, L"absente", L"nombre", 3), 12);
    EXPECT_EQ(AppelSlot<int>(pi, 17, L"s", L"present", L"s", L"cle2", 3), 7);
    EXPECT_STREQ(AppelSlot<const wchar_t*>(pi, 18), L"VENTES");
    // The object's own table: the two destructors, then its operations in
    // their fixed order.
    using C = CParametreExecutionMemoire;
    using kvabitest::nSlotDe;
    // Each row pairs a method's name and required position with the position found for it. The
    // order is not the interface's: pszGetCleCryptage is 17 here and 13 there,
    // pszGetNomStandardApplication 6 here and 18 there. A virtual method inserted among these
    // would shift the ones after it.
    const std::vector<kvabitest::STSlot> tab = {
        {"nGetVersion", 2, nSlotDe(&C::nGetVersion)},
        {"nGetCompatSince", 3, nSlotDe(&C::nGetCompatSince)},
        {"nGetDllNum_OBSOLETE", 4, nSlotDe(&C::nGetDllNum_OBSOLETE)},
        {"pszGetNomApplication", 5, nSlotDe(&C::pszGetNomApplication)},
        {"pszGetNomStandardApplication", 6, nSlotDe(&C::pszGetNomStandardApplication)},
        {"pszGetNomPhysiqueComplet", 7, nSlotDe(&C::pszGetNomPhysiqueComplet)},
        {"bDisponible", 8, nSlotDe(&C::bDisponible)},
        {"nLitChaine", 9, nSlotDe(&C::nLitChaine)},
        {"nLitChaineSection", 10, nSlotDe(&C::nLitChaineSection)},
        {"nLitEntier", 11, nSlotDe(&C::nLitEntier)},
        {"nLitEntierSection", 12, nSlotDe(&C::nLitEntierSection)},
        {"nLitChaineML", 13, nSlotDe(&C::nLitChaineML)},
        {"nLitChaineSectionML", 14, nSlotDe(&C::nLitChaineSectionML)},
        {"nLitEntierML", 15, nSlotDe(&C::nLitEntierML)},
        {"nLitEntierSectionML", 16, nSlotDe(&C::nLitEntierSectionML)},
        {"pszGetCleCryptage", 17, nSlotDe(&C::pszGetCleCryptage)},
    };
    EXPECT_EQ(kvabitest::sEcarts(tab), "");
}

}  // namespace
