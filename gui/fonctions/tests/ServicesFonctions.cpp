// The host's services as a module receives them, for every test of this
// program: the string allocator, the locale service and the virtual
// machine's value conversions.
#include "host/testsupport/ServicesModuleTest.h"

namespace {
const auto* gpServicesFonctions = ::testing::AddGlobalTestEnvironment(new kvhost::CServicesModuleTest(true));
}  // namespace
