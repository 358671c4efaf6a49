// Lifecycle of the execution object driven through `Execution`, against a
// stand-in virtual machine library that records the requests it receives.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

#include "base/format/VersionVI.h"
#include "base/runtime/DLLExecution.h"
#include "base/testing/ModuleHooks.h"

namespace {

void* hFakeVM(const char* variant) {
    std::string path = std::string(KV_FAKEVM_DIR) + "/fakevm_" + variant + ".so";
    void* h = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    EXPECT_NE(h, nullptr) << dlerror();
    return h;
}

std::vector<int> Journal(void* h) {
    auto pfn = reinterpret_cast<int (*)(const int**)>(dlsym(h, "FakeVM_nJournal"));
    const int* p = nullptr;
    int n = pfn(&p);
    return std::vector<int>(p, p + n);
}

void EffaceJournal(void* h) { reinterpret_cast<void (*)()>(dlsym(h, "FakeVM_Efface"))(); }

// Saves and restores the module-wide information the tests overwrite, and
// leaves no execution object behind.
class ExecutionTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = {CInformationModule::ms_piStrMemAlloc, CInformationDLL::ms_piInfoLocale,
                  CInformationModule::ms_pnLangueFramework, CInformationModule::ms_nLangueFramework};
        gclTestHooks = CTestHooks{};
        vm_ = hFakeVM("complet");
        EffaceJournal(vm_);
    }
    void TearDown() override {
        CBaseExecutionDLL::s_TermineDLL();
        CBaseExecutionDLL::ms_nNbInitialisation = 0;
        CInformationModule::ms_piStrMemAlloc = saved_.alloc;
        CInformationDLL::ms_piInfoLocale = saved_.locale;
        CInformationModule::ms_pnLangueFramework = saved_.plangue;
        CInformationModule::ms_nLangueFramework = saved_.langue;
        CInformationDLL::ms_piLibShop = nullptr;
        CInformationDLL::ms_piGlobalFactory = nullptr;
        gclTestHooks = CTestHooks{};
        if (vm_) dlclose(vm_);
    }
    int Init(uint64_t size = sizeof(STInfoExecution), ILibShop* shop = nullptr) {
        STInfoExecution info{size, vm_, 11, 22, shop};
        return CBaseExecutionDLL::s_nExecution(EXEC_INITIALISE, &info);
    }

    struct Saved {
        IStrMemAlloc* alloc;
        IInfoLocale* locale;
        int* plangue;
        int langue;
    } saved_{};
    void* vm_ = nullptr;
};

TEST_F(ExecutionTest, FetchesServicesInOrderAndStoresThem) {
    auto* shop = reinterpret_cast<ILibShop*>(0x1000);
    ASSERT_EQ(Init(sizeof(STInfoExecution), shop), 1);
    // Common services first, then product identity; the shop came with the record.
    EXPECT_EQ(Journal(vm_), (std::vector<int>{9, 10, 12, 13, 2, 18, 15, 14, 17, 1, 5, 3, 4, 8}));
    EXPECT_EQ(CInformationDLL::ms_piLibShop, shop);
    EXPECT_EQ(CInformationDLL::ms_nCodeProduitExecution, 7);
    EXPECT_EQ(CInformationDLL::ms_nCodeProduitReel, 8);
    EXPECT_STREQ(CInformationDLL::ms_pszNomProduit, L"FAUXVM");
    EXPECT_EQ(CInformationDLL::ms_dwOptions, 0x55u);
    EXPECT_EQ(CInformationDLL::ms_dwVersionActive, 26u);
    EXPECT_EQ(CInformationDLL::ms_IDThreadPrincipal, 1234u);
    EXPECT_EQ(CInformationModule::ms_nLangueFramework, 9);
    // The language is read through the virtual machine's own variable.
    EXPECT_EQ(CInformationModule::s_nGetLangueFramework(), 10);
    EXPECT_EQ(gclTestHooks.nUtilisation1, 11u);
    EXPECT_EQ(gclTestHooks.nUtilisation2, 22u);
    EXPECT_EQ(gclTestHooks.nInitialiseDLL, 1);
}

TEST_F(ExecutionTest, ShopIsReadFromTheRecordOnlyWhenItsSizeIsAtLeast16) {
    // Whatever the size, the handle and the use counts are read and the
    // module starts; below 16 the shop comes from request 7 instead.
    auto* given = reinterpret_cast<ILibShop*>(0x1000);
    auto* asked = reinterpret_cast<ILibShop*>(0x5000);  // the stand-in's answer to request 7
    struct { uint64_t size; bool bDemande; } cases[] = {{0, true}, {15, true}, {16, false}, {24, false}, {32, false}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.size);
        EffaceJournal(vm_);
        gclTestHooks = CTestHooks{};
        ASSERT_EQ(Init(c.size, given), 1);
        std::vector<int> j = Journal(vm_);
        EXPECT_EQ(std::count(j.begin(), j.end(), 7), c.bDemande ? 1 : 0);
        EXPECT_EQ(std::count(j.begin(), j.end(), 13), 1) << "the services come from the handle in the record";
        EXPECT_EQ(CInformationDLL::ms_piLibShop, c.bDemande ? asked : given);
        EXPECT_EQ(gclTestHooks.nInitialiseDLL, 1);
        EXPECT_EQ(gclTestHooks.nUtilisation1, 11u);
        EXPECT_EQ(gclTestHooks.nUtilisation2, 22u);
        CBaseExecutionDLL::s_TermineDLL();
        CBaseExecutionDLL::ms_nNbInitialisation = 0;
        CInformationDLL::ms_piLibShop = nullptr;
    }
}

TEST_F(ExecutionTest, CountsInitialisationsAndTerminatesAtZero) {
    ASSERT_EQ(Init(), 1);
    ASSERT_EQ(Init(), 1);
    EXPECT_EQ(gclTestHooks.nInitialiseDLL, 1);  // one object, created once
    EXPECT_EQ(CBaseExecutionDLL::ms_nNbInitialisation, 2);
    EXPECT_EQ(CBaseExecutionDLL::s_nExecution(EXEC_TERMINE, nullptr), 1);
    EXPECT_NE(CBaseExecutionDLL::s_pclGet(), nullptr);
    EXPECT_EQ(CBaseExecutionDLL::s_nExecution(EXEC_TERMINE, nullptr), 1);
    EXPECT_EQ(CBaseExecutionDLL::s_pclGet(), nullptr);
    EXPECT_EQ(gclTestHooks.nTermineDLL, 1);
    EXPECT_EQ(CBaseExecutionDLL::s_nExecution(EXEC_TERMINE, nullptr), 1);
    EXPECT_EQ(gclTestHooks.nTermineDLL, 1);
}

TEST_F(ExecutionTest, TerminateWithoutInitialiseEndsASelfMadeObject) {
    ASSERT_EQ(CBaseExecutionDLL::s_bInitialiseMoiMeme(vm_), 1);
    ASSERT_NE(CBaseExecutionDLL::s_pclGet(), nullptr);
    EXPECT_EQ(CBaseExecutionDLL::s_nExecution(EXEC_TERMINE, nullptr), 1);
    EXPECT_EQ(CBaseExecutionDLL::s_pclGet(), nullptr);
    EXPECT_EQ(gclTestHooks.nTermineDLL, 1);
}

TEST_F(ExecutionTest, VirtualMachineWithoutExecutionFailsAndKeepsTheObject) {
    void* sans = hFakeVM("sans_execution");
    STInfoExecution info{sizeof(STInfoExecution), sans, 0, 0, nullptr};
    EXPECT_EQ(CBaseExecutionDLL::s_nExecution(EXEC_INITIALISE, &info), 0);
    EXPECT_NE(CBaseExecutionDLL::s_pclGet(), nullptr);
    EXPECT_EQ(CBaseExecutionDLL::ms_nNbInitialisation, 0);
    // A second 3985 goes straight to counting.
    EXPECT_EQ(CBaseExecutionDLL::s_nExecution(EXEC_INITIALISE, &info), 1);
    EXPECT_EQ(CBaseExecutionDLL::ms_nNbInitialisation, 1);
    dlclose(sans);
}

TEST_F(ExecutionTest, OtherCodes) {
    ASSERT_EQ(Init(), 1);
    auto setVersion = reinterpret_cast<void (*)(int)>(dlsym(vm_, "FakeVM_SetVersionFactory"));
    setVersion(1);
    EXPECT_EQ(CBaseExecutionDLL::s_nExecution(EXEC_INIT_TYPE_MOSA, nullptr), 1);
    EXPECT_EQ(gclTestHooks.nInitialiseTypeMOSA, 0);
    setVersion(2);
    EXPECT_EQ(CBaseExecutionDLL::s_nExecution(EXEC_INIT_TYPE_MOSA, nullptr), 1);
    EXPECT_EQ(gclTestHooks.nInitialiseTypeMOSA, 1);
    EXPECT_EQ(CBaseExecutionDLL::s_nExecution(EXEC_CHANGE_LANGUE, nullptr), 1);
    EXPECT_EQ(gclTestHooks.nChangeLangue, 1);
    EXPECT_EQ(CBaseExecutionDLL::s_nExecution(EXEC_DUMP_MEMOIRE, nullptr), 0);
    auto* locale = reinterpret_cast<IInfoLocale*>(0x42);
    EXPECT_EQ(CBaseExecutionDLL::s_nExecution(EXEC_CHANGE_LOCALE, locale), 1);
    EXPECT_EQ(CInformationDLL::ms_piInfoLocale, locale);
    EXPECT_EQ(CBaseExecutionDLL::s_nExecution(1234, nullptr), 0);
}

TEST_F(ExecutionTest, ThreadAnnouncementsAndCallStackGoToTheVirtualMachine) {
    EXPECT_EQ(CBaseExecutionDLL::s_bRemplitPileC(nullptr), 0);  // no object yet: nothing sent
    ASSERT_EQ(Init(), 1);
    EffaceJournal(vm_);
    CBaseExecutionDLL::s_DebutThread();
    CBaseExecutionDLL::s_FinThread();
    STRemplitPileC pile{};
    EXPECT_EQ(CBaseExecutionDLL::s_bRemplitPileC(&pile), 1);
    EXPECT_EQ(Journal(vm_), (std::vector<int>{3645, 3795, 3184}));
}

TEST(Recycleur, TerminationFreesEveryKeptBlock) {
    CRecycleurMemoire r(2);
    for (int i = 0; i < 3; ++i) r.Rend(std::malloc(32));  // the third goes straight back to the system
    EXPECT_EQ(r.nNbBloc, 2);
    CRecycleurMemoire::s_LibereTout();
    EXPECT_EQ(r.nNbBloc, 0);
    EXPECT_EQ(r.pPremierBloc, nullptr);
    // Unlink the local recycler from the module's list again.
    CRecycleurMemoire::ms_pclListeRecycleur = r.pclSuivant;
}

TEST(VersionVI, StampAndFrameworkLanguage) {
    EXPECT_STREQ(pszGetVersionVI(), L"01F250089f");
    EXPECT_EQ(cGetDansVersionVI(2), L'F');
    EXPECT_EQ(std::wstring(pszGetMarqueEtVersionVI()).substr(0, 11), L"VersionVI: ");
    struct { wchar_t c; int langue; } cases[] = {{L'A', 9}, {L'B', 12}, {L'C', 4}, {L'D', 12}, {L'E', 10}, {L'F', 12}, {L'z', 12}};
    for (auto& c : cases) {
        wchar_t stamp[26];
        std::wmemcpy(stamp, gszVersionVI, 26);
        stamp[13] = c.c;
        EXPECT_EQ(KLL_nLangueDepuisVersion(stamp), c.langue) << static_cast<char>(c.c);
    }
}

}  // namespace
