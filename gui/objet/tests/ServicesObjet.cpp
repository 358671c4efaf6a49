// The host's services as a module receives them, for every test of this
// program: the string allocator, the locale service, and the virtual
// machine's value conversions and operators (the equality of values).
#include <gtest/gtest.h>

#include <dlfcn.h>

#include "base/component/KLLComposante.h"
#include "base/runtime/DLLExecution.h"
#include "host/services/HostInfoLocale.h"
#include "host/services/HostServices.h"

namespace {

class CServicesObjet : public ::testing::Environment {
public:
    void SetUp() override {
        CInformationModule::ms_piStrMemAlloc = &kvhost::StrMemAlloc();
        CInformationDLL::ms_piInfoLocale = &m_locale;
        void* h = dlopen("kv250vm64.so", RTLD_NOW | RTLD_NOLOAD);
        ASSERT_NE(h, nullptr) << dlerror();
        KLL_bInitKLConvFromVM(h, 2, 2);
        KLL_bInitKLCalcFromVM(h, 2, 2);
        dlclose(h);
    }
    void TearDown() override { CInformationDLL::ms_piInfoLocale = nullptr; }

private:
    CHostInfoLocale m_locale;
};

const auto* gpServices = ::testing::AddGlobalTestEnvironment(new CServicesObjet);

}  // namespace
