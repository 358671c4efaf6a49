// The blocks of the bound objects: objects of one arena share a block, are
// aligned as the heap's, outlive their arena and may be freed on another
// thread; a full block whose objects are all gone is filled again; large
// objects come from the heap. AddressSanitizer and LeakSanitizer see every
// block: one freed twice, used after it went, or never given back fails.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "xml/lie/AreneLie.h"

#if defined(__SANITIZE_ADDRESS__)
#define KV_ESSAI_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KV_ESSAI_ASAN 1
#endif
#endif
#ifdef KV_ESSAI_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace {

using XmlObjectDetail::CAreneLie;
using XmlObjectDetail::LibereLie;

bool bAligne(const void* p) { return reinterpret_cast<uintptr_t>(p) % alignof(std::max_align_t) == 0; }

TEST(AreneLie, ObjectsShareBlocksAndOutliveTheirArena) {
    std::vector<void*> tab;
    const void* pPremierBloc;
    {
        CAreneLie a;
        for (size_t n : {1u, 24u, 104u, 96u, 1024u}) {
            void* p = a.pAlloue(n);
            ASSERT_TRUE(bAligne(p)) << n;
            std::memset(p, 0x5A, n);
            tab.push_back(p);
        }
        pPremierBloc = a.pGetBloc();
        ASSERT_NE(pPremierBloc, nullptr);
        for (void* p : tab) {
            const auto d = static_cast<const char*>(p) - static_cast<const char*>(pPremierBloc);
            EXPECT_TRUE(d > 0 && d < static_cast<std::ptrdiff_t>(CAreneLie::kBLOC));
        }
        // Above the bound: from the heap, freed the same way.
        void* pGrand = a.pAlloue(CAreneLie::kOBJET_MAX + 1);
        EXPECT_TRUE(bAligne(pGrand));
        std::memset(pGrand, 0, CAreneLie::kOBJET_MAX + 1);
        LibereLie(pGrand);
        LibereLie(nullptr);
    }
    // The arena is gone; its block stays for the objects, freed on another
    // thread, the last one giving the block back.
    std::thread t([&] {
        for (void* p : tab) LibereLie(p);
    });
    t.join();
}

TEST(AreneLie, AFullBlockWhoseObjectsAreGoneIsFilledAgain) {
    CAreneLie a;
    std::vector<void*> tab;
    tab.push_back(a.pAlloue(200));
    const void* pBloc = a.pGetBloc();
    while (a.pGetBloc() == pBloc) tab.push_back(a.pAlloue(200));
    // The last object opened a second block; the first one's objects go,
    // which frees it (the arena has left it).
    void* pSecond = tab.back();
    tab.pop_back();
    for (void* p : tab) LibereLie(p);
#ifdef KV_ESSAI_ASAN
    // Given back at its last object's release (to the heap under
    // AddressSanitizer), not at this thread's next block.
    EXPECT_TRUE(__asan_address_is_poisoned(pBloc));
#endif
    const void* pBloc2 = a.pGetBloc();
    // The second block filled, its objects all freed: the next object takes
    // its start again instead of a new block.
    std::vector<void*> tab2{pSecond};
    while (true) {
        void* p = a.pAlloue(200);
        if (a.pGetBloc() != pBloc2) {
            LibereLie(p);
            FAIL() << "a new block while the second still had objects";
        }
        tab2.push_back(p);
        if (tab2.size() == tab.size()) break;
    }
    for (void* p : tab2) LibereLie(p);
    void* pReutilise = a.pAlloue(200);
    EXPECT_EQ(a.pGetBloc(), pBloc2);
    EXPECT_EQ(pReutilise, pSecond);
    LibereLie(pReutilise);
}

// Objects of two blocks freed in turn by this thread and another: each
// block's count comes out exact, the first given back (AddressSanitizer
// and LeakSanitizer see it) and the second filled again from its start.
TEST(AreneLie, FreesOfSeveralBlocksAndThreadsAreCountedExactly) {
    CAreneLie a;
    std::vector<void*> tab{a.pAlloue(200)};
    const void* pBloc = a.pGetBloc();
    while (a.pGetBloc() == pBloc) tab.push_back(a.pAlloue(200));
    // The second block holds as many objects as the first.
    const size_t nParBloc = tab.size() - 1;
    const void* pBloc2 = a.pGetBloc();
    void* pPremier2 = tab.back();
    for (size_t i = 1; i < nParBloc; ++i) tab.push_back(a.pAlloue(200));
    ASSERT_EQ(a.pGetBloc(), pBloc2);
    std::vector<void*> tabAutre, tabIci;
    for (size_t i = 0; i < tab.size(); ++i) (i % 3 == 0 ? tabAutre : tabIci).push_back(tab[i]);
    std::thread t([&] {
        for (void* p : tabAutre) LibereLie(p);
    });
    for (void* p : tabIci) LibereLie(p);
    t.join();
    void* p = a.pAlloue(200);
    EXPECT_EQ(a.pGetBloc(), pBloc2);
    EXPECT_EQ(p, pPremier2);
    LibereLie(p);
}

}  // namespace
