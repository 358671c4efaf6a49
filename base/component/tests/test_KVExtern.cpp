// Binding of the virtual machine's value services by name.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

#include "base/component/KLLComposante.h"
#include "base/component/KVExtern.h"
#include "base/testing/LiaisonsValeurs.h"

namespace {

struct CVM {
    explicit CVM(const char* variant) {
        std::string path = std::string(KV_FAKEVM_DIR) + "/fakevm_" + variant + ".so";
        h = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    }
    ~CVM() {
        if (h) dlclose(h);
    }
    void* h;
};

// The bindings as the module starts: every routine unbound.
const CLiaisonsValeurs gLiaisonsOrigine;

// Puts every binding back to "unbound" after each test (the virtual machines
// the tests bind are unloaded when the test ends).
class ValueBindingTest : public ::testing::Test {
protected:
    void SetUp() override { gLiaisonsOrigine.Restaure(); }
    void TearDown() override { gLiaisonsOrigine.Restaure(); }
};

TEST_F(ValueBindingTest, UnboundRoutinesFailInsteadOfCallingNull) {
    int r = 0;
    uint16_t t = 0;
    char res[KV_TAILLE_VALEUR];
    EXPECT_GE(gpfnConvDepExt(nullptr, 0, res, 8, 0, nullptr), 100);
    EXPECT_GE(gpfnComparaisonEx(nullptr, 0, nullptr, 0, &r, 0, nullptr), 100);
    EXPECT_GE(gpfnAdditionEx(nullptr, 0, nullptr, 0, res, &t, 0, nullptr), 100);
    EXPECT_GE(gpfnNONLogiqueEx(nullptr, 0, &r, 0, nullptr), 100);
    EXPECT_GE(gpfnNegationEx(nullptr, 0, res, &t, 0, nullptr), 100);
}

TEST_F(ValueBindingTest, ConversionBinding) {
    CVM vm("complet");
    ASSERT_TRUE(vm.h);
    EXPECT_EQ(KLL_bInitKLConvFromVM(vm.h, 1, 0), 0);  // version too old
    EXPECT_EQ(KLL_bInitKLConvFromVM(vm.h, 2, 3), 0);  // compatibility too new
    EXPECT_EQ(ghConvVM, nullptr);
    EXPECT_EQ(KLL_bInitKLConvFromVM(vm.h, 2, 2), 1);
    EXPECT_EQ(ghConvVM, vm.h);
    EXPECT_EQ(gnVersionConvVM, 2);
    EXPECT_NE(gpiVMFactory, nullptr);
    char res[KV_TAILLE_VALEUR];
    EXPECT_EQ(gpfnConvDepExt(nullptr, 0, res, 8, 0, nullptr), 1);  // the remark passes through
}

TEST_F(ValueBindingTest, MissingReleaseKeepsTheConversionBound) {
    CVM vm("sans_finconv");
    EXPECT_EQ(KLL_bInitKLConvFromVM(vm.h, 2, 2), 0);
    char res[KV_TAILLE_VALEUR];
    EXPECT_EQ(gpfnConvDepExt(nullptr, 0, res, 8, 0, nullptr), 1);
    EXPECT_GE(gpfnFinConv(res, 8), 100);
    EXPECT_EQ(ghConvVM, nullptr);
}

TEST_F(ValueBindingTest, MissingFactoryExportAnswersFalseAfterBinding) {
    CVM vm("sans_queryproxy");
    EXPECT_EQ(KLL_bInitKLConvFromVM(vm.h, 2, 2), 0);
    EXPECT_EQ(ghConvVM, vm.h);
    EXPECT_EQ(gpiVMFactory, nullptr);
}

TEST_F(ValueBindingTest, OperatorBindingStopsAtTheFirstMissingName) {
    CVM complet("complet"), sans("sans_modulo");
    EXPECT_EQ(KLL_bInitKLCalcFromVM(complet.h, 1, 0), 0);
    EXPECT_EQ(KLL_bInitKLCalcFromVM(sans.h, 2, 2), 0);
    int r = 0;
    EXPECT_EQ(gpfnComparaisonEx(nullptr, 0, nullptr, 0, &r, 0, nullptr), 0);  // bound before the gap
    uint16_t t = 0;
    char res[KV_TAILLE_VALEUR];
    EXPECT_EQ(gpfnDivisionEx(nullptr, 0, nullptr, 0, res, &t, 0, nullptr), 0);
    EXPECT_GE(gpfnModuloEx(nullptr, 0, nullptr, 0, res, &t, 0, nullptr), 100);
    EXPECT_EQ(ghCalcVM, nullptr);
    EXPECT_EQ(KLL_bInitKLCalcFromVM(complet.h, 2, 2), 1);
    EXPECT_EQ(ghCalcVM, complet.h);
    EXPECT_EQ(gpfnModuloEx(nullptr, 0, nullptr, 0, res, &t, 0, nullptr), 0);
}

}  // namespace
