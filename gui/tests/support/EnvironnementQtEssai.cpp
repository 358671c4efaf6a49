// Every GUI test binary makes the module's Qt application before its first
// test runs: a test that reaches the painter library first would have it make
// a plain GUI application, under which the module's widget application can
// no longer be made (Qt allows one application object per process), and
// every test after it would find none.
#include <gtest/gtest.h>

#include "gui/composante/ComposanteOBJ.h"

namespace {

class CEnvironnementQtEssai : public ::testing::Environment {
public:
    void SetUp() override { ASSERT_NE(CComposanteOBJ::s_pclGetApplicationQT(), nullptr); }
};

[[maybe_unused]] ::testing::Environment* const gpclEnvironnementQt =
    ::testing::AddGlobalTestEnvironment(new CEnvironnementQtEssai);

}  // namespace
