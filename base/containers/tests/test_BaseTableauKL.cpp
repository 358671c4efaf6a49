// The wrapper of a language array over a fake virtual machine and array.
#include <gtest/gtest.h>

#include <vector>

#include "base/abi/IKLTableau.h"
#include "base/abi/IVM.h"
#include "base/containers/BaseTableauKL.h"

namespace {

// Stands in for the array and the machine behind CBaseTableauKL, so that counts, arguments and
// virtual slots can be checked. The fake machine hands out the arrays a test has queued, and each
// fake array records its calls instead of holding elements. One test drives the wrapper; the other
// calls both interfaces through their raw function tables.
class CFauxTableauKL : public IKLTableau {
public:
    // The count drops without a delete: the tests keep these objects on the stack and read them
    // after the last release.
    uint32_t dwRelease() override { return uint32_t(--nRefs); }
    uint32_t dwReleaseErreur(CXError* p) override {
        pclErreurRelease = p;
        return uint32_t(--nRefs);
    }
    uint32_t dwAddRef() override { return uint32_t(++nRefs); }
    bool bAlloueElements(uint16_t t, int n, IVM*, CXError*) override {
        nType = t;
        nElements = n;
        return n >= 0;
    }
    bool bCopie(IKLTableau* pi, int a, int b) override {
        piCopie = pi;
        nOptions = a + b;
        return true;
    }
    int nRefs = 1;  // the creator's reference
    // bCopie with two zero options stores 0, so starting at -1 tells that call apart from no call.
    int nType = -1, nElements = -1, nOptions = -1;
    IKLTableau* piCopie = nullptr;
    CXError* pclErreurRelease = nullptr;
};

class CFausseVM : public IVM {
public:
    IKLTableau* piNouveauTableau(int n) override {
        nModes.push_back(n);
        if (tableaux.empty()) return nullptr;
        IKLTableau* pi = tableaux.front();
        tableaux.erase(tableaux.begin());
        return pi;
    }
    std::vector<int> nModes;
    std::vector<IKLTableau*> tableaux;
};

TEST(BaseTableauKL, AllocateReleaseCopy) {
    CFauxTableauKL a, b, c;
    CFausseVM vm;
    vm.tableaux = {&a, &b};
    auto* pclErreur = reinterpret_cast<CXError*>(0x10);
    {
        CBaseTableauKL t(8);
        EXPECT_EQ(t.piGetIKLTableauSansRef(), nullptr);
        EXPECT_TRUE(t.bAlloue(5, 3, &vm, pclErreur));
        EXPECT_EQ(vm.nModes, std::vector<int>{3});
        EXPECT_EQ(a.nType, 8);
        EXPECT_EQ(a.nElements, 5);
        EXPECT_EQ(t.piGetIKLTableauAddRef(), &a);
        EXPECT_EQ(a.nRefs, 2);
        // A second allocation releases the first array with the error object.
        EXPECT_FALSE(t.bAlloue(-1, 0, &vm, pclErreur));
        // From 2 to 1: the wrapper's reference is gone, the one taken by piGetIKLTableauAddRef
        // stays. The wrapper now holds b, although its allocation failed.
        EXPECT_EQ(a.nRefs, 1);
        EXPECT_EQ(a.pclErreurRelease, pclErreur);
        // The machine gives none.
        CBaseTableauKL u(9);
        EXPECT_FALSE(u.bAlloue(1, 0, &vm, nullptr));
        // Assignment copies the other's content into the wrapped array.
        t = u;
        EXPECT_EQ(b.piCopie, nullptr);
        // u never got an array, so b is handed null; nOptions moving from -1 to 0 shows that
        // bCopie was still called.
        EXPECT_EQ(b.nOptions, 0);
    }
    EXPECT_EQ(b.nRefs, 0);  // released with the wrapper
}

TEST(BaseTableauKL, ArrayOperationsAtTheirSlots) {
    CFauxTableauKL a;
    IKLTableau* pi = &a;
    // Reads the table pointer from the object's first word; the casts below pass the object as a
    // plain first argument.
    void** vt = *reinterpret_cast<void***>(pi);
    EXPECT_EQ(reinterpret_cast<uint32_t (*)(IKLTableau*)>(vt[2])(pi), 2u);
    EXPECT_EQ(reinterpret_cast<uint32_t (*)(IKLTableau*)>(vt[0])(pi), 1u);
    EXPECT_EQ(reinterpret_cast<uint32_t (*)(IKLTableau*, CXError*)>(vt[1])(pi, nullptr), 0u);
    EXPECT_TRUE(reinterpret_cast<bool (*)(IKLTableau*, uint16_t, int, IVM*, CXError*)>(vt[3])(pi, 12, 4, nullptr, nullptr));
    EXPECT_EQ(a.nElements, 4);
    EXPECT_TRUE(reinterpret_cast<bool (*)(IKLTableau*, IKLTableau*, int, int)>(vt[4])(pi, pi, 1, 2));
    EXPECT_EQ(a.nOptions, 3);
    // The machine's array creation at slot 196.
    CFausseVM vm;
    vm.tableaux = {&a};
    IVM* piVM = &vm;
    void** vtVM = *reinterpret_cast<void***>(piVM);
    EXPECT_EQ(reinterpret_cast<IKLTableau* (*)(IVM*, int)>(vtVM[196])(piVM, 7), &a);
    EXPECT_EQ(vm.nModes, std::vector<int>{7});
}

}  // namespace
