// The block allocator: positions, alignment, the block chain, requests
// larger than a block, and a block the system refuses.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <new>

#include "sql/json/BlockAllocator.h"

namespace {

// malloc until the budget of blocks runs out, then null.
struct CMallocCompte {
    static inline int ms_nBudget = 1000;
    static inline int ms_nVivants = 0;
    static void* pAlloue(size_t n) {
        if (ms_nBudget <= 0) return nullptr;
        --ms_nBudget;
        ++ms_nVivants;
        return std::malloc(n);
    }
    static void Libere(void* p) {
        --ms_nVivants;
        std::free(p);
    }
};

uintptr_t u(const void* p) { return reinterpret_cast<uintptr_t>(p); }

}  // namespace

TEST(BlockAllocator, PositionsAndAlignment) {
    struct SCas {
        unsigned long n1, n2;
        size_t nEcartAligne8, nEcartPacke;
    };
    // The gap between two consecutive requests.
    const SCas tab[] = {{1, 1, 8, 1}, {8, 4, 8, 8}, {9, 1, 16, 9}, {13, 2, 16, 13}, {0, 5, 0, 0}};
    for (const SCas& c : tab) {
        CBlockAllocator<4096, 8> cl8;
        void* a = cl8.Allocate(c.n1);
        void* b = cl8.Allocate(c.n2);
        EXPECT_EQ(u(b) - u(a), c.nEcartAligne8) << c.n1;
        EXPECT_EQ(u(a) % 8, 0u);
        EXPECT_EQ(u(b) % 8, 0u);
        CBlockAllocator<4096, 1> cl1;
        a = cl1.Allocate(c.n1);
        b = cl1.Allocate(c.n2);
        EXPECT_EQ(u(b) - u(a), c.nEcartPacke) << c.n1;
    }
}

TEST(BlockAllocator, BlockChain) {
    CBlockAllocator<4096, 1> cl;
    EXPECT_EQ(cl.nGetNbBlocs(), 0u);
    // The first block starts 64 bytes in.
    char* p = static_cast<char*>(cl.Allocate(4096 - 64));
    EXPECT_EQ(cl.nGetNbBlocs(), 1u);
    EXPECT_EQ(cl.nGetReste(), 0u);
    std::memset(p, 'x', 4096 - 64);
    // A full block: the next request opens a block, from just past its link.
    char* q = static_cast<char*>(cl.Allocate(4088));
    EXPECT_EQ(cl.nGetNbBlocs(), 2u);
    EXPECT_EQ(cl.nGetReste(), 0u);
    std::memset(q, 'y', 4088);
    cl.Allocate(1);
    EXPECT_EQ(cl.nGetNbBlocs(), 3u);
    EXPECT_EQ(cl.nGetReste(), 4096u - 8 - 1);
    cl.LibereTout();
    EXPECT_EQ(cl.nGetNbBlocs(), 0u);
    cl.Allocate(3);
    EXPECT_EQ(cl.nGetReste(), 4096u - 64 - 3);
}

TEST(BlockAllocator, LargeRequestGetsItsOwnBlock) {
    for (unsigned long n : {4089ul, 5000ul, 100000ul}) {
        CBlockAllocator<4096, 8> cl;
        char* a = static_cast<char*>(cl.Allocate(16));
        char* pGros = static_cast<char*>(cl.Allocate(n));
        std::memset(pGros, 'z', n);
        EXPECT_EQ(cl.nGetNbBlocs(), 2u) << n;
        // The current block stays current.
        char* b = static_cast<char*>(cl.Allocate(16));
        EXPECT_EQ(b, a + 16) << n;
    }
    // 4088 still fits a block of the chain.
    CBlockAllocator<4096, 8> cl;
    cl.Allocate(16);
    cl.Allocate(4088);
    EXPECT_EQ(cl.nGetNbBlocs(), 2u);
    EXPECT_EQ(cl.nGetReste(), 0u);
}

TEST(BlockAllocator, RefusedBlockThrows) {
    CMallocCompte::ms_nBudget = 2;
    CMallocCompte::ms_nVivants = 0;
    {
        CBlockAllocator<4096, 8, CMallocCompte> cl;
        char* a = static_cast<char*>(cl.Allocate(100));
        cl.Allocate(5000);  // second block, its own
        EXPECT_THROW(cl.Allocate(10000), std::bad_alloc);
        EXPECT_THROW(cl.Allocate(4000), std::bad_alloc);
        // Still usable where room is left.
        EXPECT_EQ(static_cast<char*>(cl.Allocate(8)), a + 104);
        EXPECT_EQ(cl.nGetNbBlocs(), 2u);
    }
    EXPECT_EQ(CMallocCompte::ms_nVivants, 0);
    CMallocCompte::ms_nBudget = 1000;
}
