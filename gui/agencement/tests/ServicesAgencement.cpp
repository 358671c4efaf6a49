// The host's services as a module receives them, for every test of this
// program (the string allocator and the locale service the readers use).
#include "host/testsupport/ServicesModuleTest.h"

namespace {
const auto* gpServices = ::testing::AddGlobalTestEnvironment(new kvhost::CServicesModuleTest());
}  // namespace
