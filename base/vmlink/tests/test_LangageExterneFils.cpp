// The once-only binding of the wrapper under many threads: the optional
// entry points of the module libraries are looked up once per process, and
// the loader of a module's embedded library opens it once, whichever thread
// comes first. Both run in a process of their own, so that the first binding
// of the process is the one raced for.
#include <dlfcn.h>

#include <atomic>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "base/runtime/MyModuleInfo.h"
#include "base/vmlink/LangageExterne.h"
#include "base/vmlink/tests/LiaisonTestOutils.h"

namespace {

const _stMyModuleInfo gstInfoConcurrence = {};

constexpr int NB_FILS = 16;
constexpr int NB_TOURS = 200;

// A machine that takes nothing: the loader holds none.
class CVMMuette : public IVMLangageExterne {
public:
    void vAddRef() override {}
    void vRelease() override {}
    void DonneContexte(STKLEContexte*) override {}
    int nDemarreContexte() override { return 0; }
    void TermineContexte(STKLEContexte* pCtx) override { KVMTTermThread(pCtx); }
};

// The child's error output holds no race report: a child ends with _exit,
// which skips the exit code a sanitizer sets at exit, so its report is
// looked for instead.
class CSansRapportDeCourse : public ::testing::MatcherInterface<const std::string&> {
public:
    bool MatchAndExplain(const std::string& s, ::testing::MatchResultListener*) const override {
        return s.find("ThreadSanitizer") == std::string::npos;
    }
    void DescribeTo(std::ostream* os) const override { *os << "holds no ThreadSanitizer report"; }
};
::testing::Matcher<const std::string&> SansRapportDeCourse() {
    return ::testing::MakeMatcher(new CSansRapportDeCourse);
}

// Runs f(i) on NB_FILS threads released together.
template <typename F>
void EnParallele(F f) {
    std::atomic<bool> bDepart{false};
    std::vector<std::thread> fils;
    for (int i = 0; i < NB_FILS; ++i)
        fils.emplace_back([&, i] {
            while (!bDepart.load(std::memory_order_acquire)) std::this_thread::yield();
            f(i);
        });
    bDepart.store(true, std::memory_order_release);
    for (auto& t : fils) t.join();
}

}  // namespace

TEST(LangageExterneConcurrence, OptionalEntryPointsAreBoundOnceWhateverThreadComesFirst) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            if (nKVInitFromNameA(KV_VM_PATH, 0) != 0) _exit(10);
            void* h = dlopen(KV_VM_PATH, RTLD_NOW);
            if (!h) _exit(11);
            const void* pOuvre = dlsym(h, "nKLEOuvreKVLResMyModule");
            const void* pOuvreEx = dlsym(h, "nKLEOuvreKVLExMyModule");
            const void* pFerme = dlsym(h, "KLEFermeKVLResMyModule");
            if (!pOuvre || !pOuvreEx || !pFerme) _exit(12);
            std::atomic<int> nEchecs{0};
            EnParallele([&](int) {
                for (int k = 0; k < NB_TOURS; ++k) {
                    // Once the call has answered, the three entry points are the
                    // library's, never null nor half written.
                    if (CLangageExterne::nKVInitDirect(h) != 0) ++nEchecs;
                    if (reinterpret_cast<const void*>(CLangageExterne::s_pfnOuvreKVLRes()) != pOuvre ||
                        reinterpret_cast<const void*>(CLangageExterne::s_pfnOuvreKVLEx()) != pOuvreEx ||
                        reinterpret_cast<const void*>(CLangageExterne::s_pfnFermeKVLRes()) != pFerme)
                        ++nEchecs;
                }
            });
            _exit(nEchecs.load() == 0 ? 0 : 13);
        },
        ::testing::ExitedWithCode(0), SansRapportDeCourse());
}

TEST(LangageExterneConcurrence, EmbeddedLibraryIsOpenedOnceByOneOfManyThreads) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            if (nKVInitFromNameA(KV_VM_PATH, 0) != 0) _exit(10);
            void* h = dlopen(KV_VM_PATH, RTLD_NOW);
            if (!h) _exit(11);
            CGestionKVL::s_Oublie();
            kvhost::VideJournalKLE();
            CVMMuette vm;
            std::vector<CLangageExterne*> contextes;
            for (int i = 0; i < NB_FILS; ++i) contextes.push_back(new CLangageExterne(&gstInfoConcurrence));
            EnParallele([&](int i) {
                for (int k = 0; k < NB_TOURS / 10; ++k) {
                    CGestionKVL::ChargeKVL(&vm, *contextes[i], h, L"KVGRF", 8022);
                    (void)CGestionKVL::s_bKVLChargee();
                }
            });
            int nCode = 0;
            if (!CGestionKVL::s_bKVLChargee()) nCode = 14;
            // One opening in the journal, on the one context that was started.
            int nOuvertures = 0;
            for (const kvhost::CAppelKLE& a : kvhost::JournalKLE())
                if (a.sNom == "nKLEOuvreKVLResMyModule") ++nOuvertures;
            if (nOuvertures != 1) nCode = 15;
            int nDemarres = 0;
            for (CLangageExterne* p : contextes)
                if (p->nGetEtat() == CLangageExterne::ePROPRE) ++nDemarres;
            if (nDemarres != 1) nCode = 16;
            for (CLangageExterne* p : contextes) delete p;
            _exit(nCode);
        },
        ::testing::ExitedWithCode(0), SansRapportDeCourse());
}
