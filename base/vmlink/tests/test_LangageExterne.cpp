// The external-language wrapper against the stand-in virtual machine: the
// context record, the five binding states, the module-library entry points,
// code and procedure calls, and the loader of a module's embedded library.
#include <dlfcn.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/runtime/MyModuleInfo.h"
#include "base/vmlink/LangageExterne.h"
#include "base/vmlink/tests/LiaisonTestOutils.h"

namespace {

// The tests use just the address of this object, which the wrapper passes to the machine and the
// journal prints.
const _stMyModuleInfo gstInfoTest = {};

// Records what the wrapper asks of a virtual machine it hands a context to.
class CVMTest : public IVMLangageExterne {
public:
    void vAddRef() override { ++nRefs; }
    // The count goes down but nothing is deleted, because the tests create these objects on the
    // stack and read the count afterwards.
    void vRelease() override { --nRefs; }
    void DonneContexte(STKLEContexte* pCtx) override { apRecus.push_back(pCtx); }
    int nDemarreContexte() override {
        ++nDemarrages;
        return nReponse;
    }
    // The machine owns a context once it has received it, so freeing it is done here and not by
    // the wrapper. The stored pointer is dangling afterwards and may just be compared, never read.
    void TermineContexte(STKLEContexte* pCtx) override {
        apTermines.push_back(pCtx);
        KVMTTermThread(pCtx);  // the machine frees what it was handed
    }
    int nRefs = 0, nDemarrages = 0, nReponse = 0;
    std::vector<STKLEContexte*> apRecus, apTermines;
};

class CFixtureLangageExterne : public CFixtureLiaisonVM {
protected:
    // CGestionKVL remembers across the whole process that the library is open. Forgetting it
    // before each test keeps one test from suppressing the open in another.
    void SetUp() override {
        CFixtureLiaisonVM::SetUp();
        CGestionKVL::s_Oublie();
    }
    // Binds the stand-in and the wrapper's optional entry points.
    void LieTout() {
        // Two bindings are needed: Lie binds the general link, and CLangageExterne::nKVInitDirect
        // looks up the wrapper's own optional entry points. An ASSERT that fails in this helper
        // leaves the helper alone, and the calling test goes on.
        Lie();
        m_h = dlopen(KV_VM_PATH, RTLD_NOW);
        ASSERT_NE(nullptr, m_h);
        ASSERT_EQ(0, CLangageExterne::nKVInitDirect(m_h));
        kvhost::VideJournalKLE();
    }
    void TearDown() override {
        // Gives back the reference taken by LieTout. Tests that never call LieTout leave the
        // handle null.
        if (m_h) dlclose(m_h);
        CFixtureLiaisonVM::TearDown();
    }
    static std::string sInfo() { return kvhost::sPointeurKLE(&gstInfoTest); }
    // An empty journal gives an empty record, so a missing call shows up as a failed comparison
    // instead of a crash.
    static kvhost::CAppelKLE Derniere() {
        auto v = kvhost::JournalKLE();
        return v.empty() ? kvhost::CAppelKLE{} : v.back();
    }
    void* m_h = nullptr;
};

}  // namespace

TEST(LangageExterne, ContextRecordReadBackByOffsets) {
    STKLEContexte* pCtx = CLangageExterne::s_pCreeContexte();
    ASSERT_NE(nullptr, pCtx);
    EXPECT_EQ(16, KLELit<uint16_t>(pCtx, 0));
    auto* pRetours = KLELit<uint8_t*>(pCtx, 10);
    auto* pErreur = KLELit<uint8_t*>(pCtx, 18);
    ASSERT_NE(nullptr, pRetours);
    ASSERT_NE(nullptr, pErreur);
    // The blocks are zeroed and whole (the sanitizer checks their extent).
    for (size_t i = 0; i < 1800; ++i) ASSERT_EQ(0, pRetours[i]) << i;
    // The 1800 and 44 bytes are the full sizes of the two blocks: 20 return entries of 90 bytes,
    // and the error record.
    for (size_t i = 0; i < 44; ++i) ASSERT_EQ(0, pErreur[i]) << i;
    EXPECT_EQ(nullptr, KLELit<void*>(pCtx, 26));
    EXPECT_EQ(0u, KLELit<uint64_t>(pCtx, 34));
    EXPECT_EQ(20u, KLELit<uint32_t>(pCtx, 46));
    // The fixture is not used here, so a context can be created and destroyed with no machine
    // bound. Destroying null is accepted.
    CLangageExterne::s_DetruitContexte(pCtx);
    CLangageExterne::s_DetruitContexte(nullptr);
}

TEST_F(CFixtureLangageExterne, UnboundLinkLeavesTheObjectUnbound) {
    CLangageExterne le(&gstInfoTest);
    EXPECT_EQ(CLangageExterne::eLIBRE, le.nGetEtat());
    // On failure the object goes back to eLIBRE with no context, so it never holds a context that
    // was not initialised.
    EXPECT_EQ(9, le.nKVInit(0, 1, L"KVGRF"));  // no virtual machine: nothing kept
    EXPECT_EQ(CLangageExterne::eLIBRE, le.nGetEtat());
    EXPECT_EQ(nullptr, le.pGetContexte());
    CLangageExterne autre(&gstInfoTest);
    // Borrowing from an unbound object fails with the same 9 and does not create a context of its
    // own.
    EXPECT_EQ(9, autre.nKVInit(le));  // nothing to borrow
    EXPECT_EQ(9, le.ExecuteKL(L"x", 1));
}

TEST_F(CFixtureLangageExterne, OwnBorrowedAndThreadContexts) {
    LieTout();
    CLangageExterne le(&gstInfoTest);
    ASSERT_EQ(0, le.nKVInit(0, 1, L"KVGRF"));
    EXPECT_EQ(CLangageExterne::ePROPRE, le.nGetEtat());
    STKLEContexte* pCtx = le.pGetContexte();
    ASSERT_NE(nullptr, pCtx);
    // The initialisation reached the machine on this context, named.
    EXPECT_EQ("nKLEInitEx", Derniere().sNom);
    EXPECT_EQ(pCtx, Derniere().pCtx);
    EXPECT_STREQ(L"KVGRF", KLELit<const wchar_t*>(pCtx, 26));
    EXPECT_EQ(16, KLELit<uint16_t>(pCtx, 0));

    {
        // Copying a wrapper borrows its context instead of duplicating it, so the lender must
        // outlive the copies. The constructor that takes the information and a lender does the
        // same.
        CLangageExterne emprunt(le);
        CLangageExterne emprunt2(&gstInfoTest, le);
        EXPECT_EQ(CLangageExterne::eEMPRUNTE, emprunt.nGetEtat());
        EXPECT_EQ(CLangageExterne::eEMPRUNTE, emprunt2.nGetEtat());
        EXPECT_EQ(pCtx, emprunt.pGetContexte());
        // For a borrower, KVTerm drops the pointer without ending the context. The owner's KVTerm,
        // further down, is the one that reaches KLETerm.
        emprunt.KVTerm();
        EXPECT_EQ(CLangageExterne::eLIBRE, emprunt.nGetEtat());
        EXPECT_EQ(nullptr, emprunt.pGetContexte());
    }  // emprunt2 ends without touching the lender's context
    // The lender's context is intact and still answers.
    EXPECT_EQ(16, KLELit<uint16_t>(pCtx, 0));
    kvhost::VideJournalKLE();
    EXPECT_EQ(0, le.ExecuteKL(L"Trace(1)", 3));
    EXPECT_EQ(pCtx, Derniere().pCtx);
    le.KVTerm();
    EXPECT_EQ(CLangageExterne::eLIBRE, le.nGetEtat());
    EXPECT_EQ("KLETerm", Derniere().sNom);

    // A thread context, and one built without a machine.
    CLangageExterne fil(&gstInfoTest, static_cast<IVMLangageExterne*>(nullptr));
    EXPECT_EQ(CLangageExterne::eTHREAD, fil.nGetEtat());
    ASSERT_NE(nullptr, fil.pGetContexte());
    EXPECT_EQ(0, fil.nKVTermThread());
    EXPECT_EQ(nullptr, fil.pGetContexte());
    // The object can be started again after its thread context has ended.
    EXPECT_EQ(0, fil.nKVInitThread());
    EXPECT_EQ(CLangageExterne::eTHREAD, fil.nGetEtat());
    CLangageExterneThreadCourant courant(&gstInfoTest, nullptr);
    EXPECT_EQ(CLangageExterne::eTHREAD, courant.le().nGetEtat());
    // Two thread wrappers alive at the same time must not share a context, even on the same
    // thread.
    EXPECT_NE(fil.pGetContexte(), courant.le().pGetContexte());
}

TEST_F(CFixtureLangageExterne, ContextHandedToAMachine) {
    LieTout();
    CVMTest vm, vm2;
    // A non-zero start answer is used on purpose: the wrapper still reaches eIVM and keeps both
    // the context and its reference.
    vm.nReponse = 7;
    {
        CLangageExterne le(&gstInfoTest, &vm);
        EXPECT_EQ(CLangageExterne::eIVM, le.nGetEtat());
        ASSERT_EQ(1u, vm.apRecus.size());
        EXPECT_EQ(le.pGetContexte(), vm.apRecus[0]);
        EXPECT_EQ(1, vm.nDemarrages);
        EXPECT_EQ(1, vm.nRefs);
        // Another machine: the first ends its context and is released.
        EXPECT_EQ(0, le.KVInitContexte(&vm2));
        // The old machine must end its context before its reference is given back, since the
        // wrapper needs it for that call. Just the addresses are compared, as the context has been
        // freed by now.
        EXPECT_EQ(vm.apRecus[0], vm.apTermines.at(0));
        EXPECT_EQ(0, vm.nRefs);
        EXPECT_EQ(1, vm2.nRefs);
    }
    // Leaving the block destroys the wrapper, which must end the context through the second
    // machine and release it exactly once.
    EXPECT_EQ(1u, vm2.apTermines.size());
    EXPECT_EQ(0, vm2.nRefs);
}

TEST_F(CFixtureLangageExterne, ModuleLibrariesOpenThroughTheOptionalEntryPoints) {
    LieTout();
    CLangageExterne le(&gstInfoTest);
    ASSERT_EQ(0, le.nKVInit(0, 1, L"KVGRF"));
    kvhost::VideJournalKLE();
    // The handle 0x99 appears nowhere in the journal line. The extended form below does pass its
    // handle, and 0x1234 is printed as 4660.
    EXPECT_EQ(0, le.nKVOuvreKVLRes(reinterpret_cast<void*>(0x99), 8022));
    EXPECT_EQ("nKLEOuvreKVLResMyModule(" + sInfo() + ",8022)", sDerniere());  // no module handle passed
    EXPECT_EQ(le.pGetContexte(), pDernierContexte());
    EXPECT_EQ(0, le.nKVOuvreKVLResEx(reinterpret_cast<void*>(0x1234), 8022, 3));
    EXPECT_EQ("nKLEOuvreKVLExMyModule(" + sInfo() + ",44,0,0,4660,8022,3,-1)", sDerniere());
    le.KVFermeKVLRes(nullptr, 8022);
    EXPECT_EQ("KLEFermeKVLResMyModule(" + sInfo() + ",8022)", sDerniere());
    kvhost::ReglagesKLE().nResultatOuvreMyModule = 5;
    EXPECT_EQ(5, le.nKVOuvreKVLRes(nullptr, 1));
    // Entry points the machine lacks answer 1.
    kvhost::ReglagesKLE().bSansOuvreKVLResMyModule = true;
    kvhost::ReglagesKLE().bSansOuvreKVLExMyModule = true;
    // The result is still set to 5, so the 1 shows that absence is decided before the configured
    // answer is used.
    EXPECT_EQ(1, le.nKVOuvreKVLRes(nullptr, 8022));
    EXPECT_EQ(1, le.nKVOuvreKVLResEx(nullptr, 8022, 0));
}

TEST_F(CFixtureLangageExterne, ExecuteFormatsOnlyWithinTheBuffer) {
    LieTout();
    CLangageExterne le(&gstInfoTest);
    ASSERT_EQ(0, le.nKVInit(0, 1, L"KVGRF"));
    kvhost::VideJournalKLE();
    // Outside text is an argument of a literal format.
    EXPECT_EQ(0, le.nKVExecute(L"Trace(\"%s\")", L"a\"b"));
    EXPECT_EQ("nKLEExecute", Derniere().sNom);
    EXPECT_EQ(le.pGetContexte(), Derniere().pCtx);
    EXPECT_NE(std::string::npos, Derniere().sArgs.find("Trace(\"a\"b\")"));
    // Exactly what fits runs; one more character runs nothing.
    const std::wstring sJuste(10239, L'x'), sTrop(10240, L'x');
    EXPECT_EQ(0, le.nKVExecute(L"%s", sJuste.c_str()));
    kvhost::VideJournalKLE();
    EXPECT_EQ(12, le.nKVExecute(L"%s", sTrop.c_str()));
    // An empty result is refused with 12 just like one that is too long, whether it comes from the
    // arguments or from an empty format. The empty journal below shows that none of these reached
    // the machine.
    EXPECT_EQ(12, le.nKVExecute(L"%s", L""));
    EXPECT_EQ(12, le.nKVExecute(L""));
    EXPECT_TRUE(Lignes().empty());
}

TEST_F(CFixtureLangageExterne, CodeAndProceduresPushThenCallComponentZero) {
    LieTout();
    CLangageExterne le(&gstInfoTest);
    ASSERT_EQ(0, le.nKVInit(0, 1, L"KVGRF"));
    STKLEContexte* pCtx = le.pGetContexte();
    const uint8_t aby[] = {0xCA, 0xFE};
    struct Cas {
        const char* psz;
        // A plain function pointer is enough because the lambdas capture nothing. The buffer is
        // passed as a parameter for that reason.
        int (*appel)(CLangageExterne&, const uint8_t*);
        std::string sAppel;
        std::vector<std::string> asEmpiles;
    };
    // Each call sends a text and an integer before any arguments, so the count is always two more
    // than the number of arguments. A length of -1 is sent as 10, as is the integer of a procedure
    // call.
    const Cas cas[] = {
        {"ExecuteKL -1", [](CLangageExterne& l, const uint8_t*) { return l.ExecuteKL(L"Code", -1); },
         "nKLEAppelle(0,0,0,2)", {"8:Code", "2:10"}},
        {"ExecuteKL 4", [](CLangageExterne& l, const uint8_t*) { return l.ExecuteKL(L"Code", 4); },
         "nKLEAppelle(0,0,0,2)", {"8:Code", "2:4"}},
        {"AppelProcedure(name)", [](CLangageExterne& l, const uint8_t*) { return l.AppelProcedure(L"P"); },
         "nKLEAppelle(0,0,0,2)", {"8:P", "2:10"}},
        {"procedure with arguments",
         [](CLangageExterne& l, const uint8_t* p) {
             // This pushes the name and the 10, so it must come before the arguments, which are
             // taken in the order they were pushed. The 3 passed to AppelProcedure counts just the
             // arguments, and 3 + 2 gives the 5 in the journal.
             l.AvantAppelProcedure(L"Proc");
             l.EmpileChaine(L"x");
             l.EmpileBooleen(true);
             l.EmpileBuffer(p, 2);
             return l.AppelProcedure(3);
         },
         "nKLEAppelle(0,0,0,5)", {"8:Proc", "2:10", "8:x", "1:1", "6:cafe"}},
        {"nAppelProcedure",
         [](CLangageExterne& l, const uint8_t*) {
             l.AvantAppelProcedure(L"Q");
             return l.nAppelProcedure(0);
         },
         "nKLEAppelle(0,0,0,2)", {"8:Q", "2:10"}},
        {"AppelProcedureEx",
         [](CLangageExterne& l, const uint8_t*) {
             l.AvantAppelProcedure(L"R");
             l.EmpileBooleen(false);
             // One argument gives a count of 3, and the flags 64 go through unchanged as the last
             // value.
             return l.AppelProcedureEx(1, 64);
         },
         "nKLEAppelleEx(0,0,0,3,64)", {"8:R", "2:10", "1:0"}},
    };
    for (const Cas& c : cas) {
        kvhost::VideJournalKLE();
        EXPECT_EQ(0, c.appel(le, aby)) << c.psz;
        EXPECT_EQ(c.sAppel, sDerniere()) << c.psz;
        EXPECT_EQ(pCtx, pDernierContexte()) << c.psz;
        EXPECT_EQ(c.asEmpiles, Derniere().asEmpiles) << c.psz;
        // Nothing may stay waiting, because a leftover value could be taken as an argument by the
        // next call.
        EXPECT_TRUE(kvhost::EmpilesEnAttenteKLE(pCtx).empty()) << c.psz;
    }
    // A procedure by path takes the arguments pushed before it.
    kvhost::VideJournalKLE();
    le.EmpileChaine(L"un");
    le.EmpileBooleen(true);
    // Here the path is a parameter and not a pushed value, so the count of 2 covers the arguments
    // alone.
    EXPECT_EQ(0, le.nExecuteProcedure(L"Proc", 2, 5));
    EXPECT_EQ("nKLEExecuteProcedure(Proc,2,5)", sDerniere());
    EXPECT_EQ(pCtx, pDernierContexte());
    EXPECT_EQ((std::vector<std::string>{"8:un", "1:1"}), Derniere().asEmpiles);
    EXPECT_EQ(2, le.ExecuteProcedure(L"Proc", 1, 0));  // nothing pushed
    EXPECT_EQ(2, le.nExecuteProcedure(L"Proc", -1, 0));
    // The cast chooses the overload that takes an array of CAny. A null array with a count of 1 is
    // refused with 2, as are a negative count and a count larger than what was pushed.
    EXPECT_EQ(2, le.nExecuteProcedure(L"Proc", 1, static_cast<const CAny*>(nullptr)));
}

TEST_F(CFixtureLangageExterne, LoaderOpensTheEmbeddedLibraryOnce) {
    CVMTest vm;
    CLangageExterne le(&gstInfoTest);
    // No machine: nothing at all.
    CGestionKVL::ChargeKVL(nullptr, le, nullptr, L"KVGRF", 8022);
    EXPECT_FALSE(CGestionKVL::s_bKVLChargee());
    EXPECT_EQ(CLangageExterne::eLIBRE, le.nGetEtat());

    LieTout();
    // The open fails: not marked open, tried again next time.
    kvhost::ReglagesKLE().nResultatOuvreMyModule = 4;
    CGestionKVL::ChargeKVL(&vm, le, m_h, L"KVGRF", 8022);
    EXPECT_FALSE(CGestionKVL::s_bKVLChargee());
    kvhost::ReglagesKLE().nResultatOuvreMyModule = 0;
    kvhost::VideJournalKLE();
    // The same wrapper is used again after the failed open, so the loader must cope with one that
    // the first attempt has already touched.
    CGestionKVL::ChargeKVL(&vm, le, m_h, L"KVGRF", 8022);
    EXPECT_TRUE(CGestionKVL::s_bKVLChargee());
    EXPECT_EQ(CLangageExterne::ePROPRE, le.nGetEtat());
    EXPECT_EQ("nKLEOuvreKVLResMyModule(" + sInfo() + ",8022)", sDerniere());
    EXPECT_EQ(le.pGetContexte(), pDernierContexte());
    EXPECT_STREQ(L"KVGRF", KLELit<const wchar_t*>(le.pGetContexte(), 26));
    kvhost::VideJournalKLE();
    CGestionKVL::ChargeKVL(&vm, le, m_h, L"KVGRF", 8022);
    // Once the library is marked open, the loader makes no call at all, not even an
    // initialisation.
    EXPECT_TRUE(Lignes().empty());
    EXPECT_EQ(0, vm.nRefs);  // the loader holds no machine
}

TEST_F(CFixtureLangageExterne, PropertyWritersHandThePushedValueToTheMachine) {
    LieTout();
    CLangageExterne le(&gstInfoTest);
    ASSERT_EQ(0, le.nKVInit(0, 1, L"KVGRF"));
    STKLEContexte* pCtx = le.pGetContexte();
    struct Cas {
        const char* psz;
        // The result is ignored by the loop below, which judges each function by the calls and
        // values that reach the machine.
        int (*appel)(const kvle::CPorteKLE&);
        std::vector<std::string> asLignes;              // the property calls, in order
        std::vector<std::vector<std::string>> asValeurs;  // the value each one took
    };
    // ChampChangeEtat translates the state before writing it: 0 becomes 4, -5 becomes 1 and 7
    // becomes 0. AfficheInterrupteur makes one call per element and counts from 1, so ab[0] is
    // written at index 1. The reading call takes no value, hence its single empty list.
    const Cas cas[] = {
        {"ChampChangeEtat 0", [](const kvle::CPorteKLE& p) { return kvle::ChampChangeEtat(p, L"CH", 0); },
         {"nKLEEcritPropElem(CH,22)"}, {{"2:4"}}},
        {"ChampChangeEtat -5", [](const kvle::CPorteKLE& p) { return kvle::ChampChangeEtat(p, L"CH", -5); },
         {"nKLEEcritPropElem(CH,22)"}, {{"2:1"}}},
        {"ChampChangeEtat 7", [](const kvle::CPorteKLE& p) { return kvle::ChampChangeEtat(p, L"CH", 7); },
         {"nKLEEcritPropElem(CH,22)"}, {{"2:0"}}},
        {"AfficheInterrupteur",
         [](const kvle::CPorteKLE& p) {
             const bool ab[] = {true, false};
             return kvle::AfficheInterrupteur(p, L"SW", ab, 2);
         },
         {"nKLEEcritPropElemInd(SW,-1,1)", "nKLEEcritPropElemInd(SW,-1,2)"}, {{"1:1"}, {"1:0"}}},
        {"AfficheSousElement",
         [](const kvle::CPorteKLE& p) { return kvle::AfficheSousElement(p, L"T", 3, L"S", L"v"); },
         {"nKLEEcritPropSousElem(T,3,S,-1)"}, {{"8:v"}}},
        {"i32Recup", [](const kvle::CPorteKLE& p) { return kvle::i32Recup(p, L"CH"); },
         {"nKLELitPropElem(CH,-1)"}, {{}}},
    };
    for (const Cas& c : cas) {
        kvhost::VideJournalKLE();
        c.appel(le.Porte());
        std::vector<std::string> asLignes;
        std::vector<std::vector<std::string>> asValeurs;
        for (const kvhost::CAppelKLE& a : kvhost::JournalKLE()) {
            // Other calls made along the way are skipped, so a helper may use them without
            // breaking this test. The filter also matches the indexed form, whose name contains
            // PropElem.
            if (a.sNom.find("PropElem") == std::string::npos && a.sNom.find("PropSousElem") == std::string::npos)
                continue;
            EXPECT_EQ(pCtx, a.pCtx) << c.psz;
            asLignes.push_back(a.sNom + "(" + a.sArgs + ")");
            asValeurs.push_back(a.asEmpiles);
        }
        EXPECT_EQ(c.asLignes, asLignes) << c.psz;
        EXPECT_EQ(c.asValeurs, asValeurs) << c.psz;
        EXPECT_TRUE(kvhost::EmpilesEnAttenteKLE(pCtx).empty()) << c.psz;
    }
    // The machine's text for the element is not an address this context handed out.
    EXPECT_EQ(nullptr, kvle::pRecupPTR(le.Porte(), L"CH"));
}

// The optional entry points are looked up once per process, so their absence
// is seen in a process of its own, bound to the build of the machine that
// exports only what it must.
TEST(LangageExterneSansPoints, MachineWithoutTheModuleLibraryEntryPointsAnswersOne) {
    // In this style the child process runs the test program again from the start, so it does not
    // inherit entry points already looked up by earlier tests.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The exit code names the step that failed, from 10 to 17, and 0 means that all passed. Codes
    // 10 to 13 stop at once because the later steps depend on them; the others are kept in nCode,
    // where the last failure wins. The inner block destroys the wrappers before _exit, which runs
    // no destructors itself.
    EXPECT_EXIT(
        {
            int nCode = 0;
            if (nKVInitFromNameA(KV_VM_MINIMAL_PATH, 0) != 0) _exit(10);
            void* h = dlopen(KV_VM_MINIMAL_PATH, RTLD_NOW);
            if (!h || CLangageExterne::nKVInitDirect(h) != 0) _exit(11);
            if (CLangageExterne::s_pfnOuvreKVLRes() || CLangageExterne::s_pfnOuvreKVLEx() ||
                CLangageExterne::s_pfnFermeKVLRes())
                _exit(12);
            {
                CLangageExterne le(&gstInfoTest);
                if (le.nKVInit(0, 1, L"KVGRF") != 0) _exit(13);
                if (le.nKVOuvreKVLRes(nullptr, 8022) != 1) nCode = 14;
                if (le.nKVOuvreKVLResEx(nullptr, 8022, 0) != 1) nCode = 15;
                le.KVFermeKVLRes(nullptr, 8022);
                // Without the resume entry point a failed call still reports a failure.
                if (KLEReprise(le.pGetContexte(), 0) != 9) nCode = 17;
                // The loader stops at the open: the library is not marked open.
                CLangageExterne le2(&gstInfoTest);
                CVMTest vm;
                CGestionKVL::ChargeKVL(&vm, le2, h, L"KVGRF", 8022);
                if (CGestionKVL::s_bKVLChargee()) nCode = 16;
            }
            _exit(nCode);
        },
        ::testing::ExitedWithCode(0), "");
}
