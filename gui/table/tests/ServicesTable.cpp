// The host's services as a module receives them, for every test of this
// program: the string allocator, the locale service, and the virtual
// machine's value conversions (cell values are converted through them, to
// 8-bit strings in ANSI compatibility among others).
#include "host/testsupport/ServicesModuleTest.h"

namespace {
const auto* gpServices = ::testing::AddGlobalTestEnvironment(new kvhost::CServicesModuleTest(true));
}  // namespace
