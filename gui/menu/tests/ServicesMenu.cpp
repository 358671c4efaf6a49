// The host's services as a module receives them, for every test of this
// program: the string allocator, the locale service, and the virtual
// machine's value conversions and operators (the equality of values).
#include "host/testsupport/ServicesModuleTest.h"

namespace {
const auto* gpServices = ::testing::AddGlobalTestEnvironment(new kvhost::CServicesModuleTest(true));
}  // namespace
