// A test program's environment holding the host's services as a module
// receives them: the string allocator and the locale service (a module's
// string comparisons need it) and, when asked, the virtual machine's value
// conversions and operators. One per program:
//   const auto* gp = ::testing::AddGlobalTestEnvironment(new kvhost::CServicesModuleTest(true));
#pragma once
#include <gtest/gtest.h>

#include <dlfcn.h>

#include "base/component/KLLComposante.h"
#include "base/runtime/DLLExecution.h"
#include "host/services/HostInfoLocale.h"
#include "host/services/HostServices.h"

namespace kvhost {

class CServicesModuleTest : public ::testing::Environment {
public:
    explicit CServicesModuleTest(bool bValeursVM = false) : m_bValeursVM(bValeursVM) {}
    void SetUp() override {
        CInformationModule::ms_piStrMemAlloc = &StrMemAlloc();
        CInformationDLL::ms_piInfoLocale = &m_locale;
        if (!m_bValeursVM) return;
        void* h = dlopen("kv250vm64.so", RTLD_NOW | RTLD_NOLOAD);
        ASSERT_NE(h, nullptr) << dlerror();
        KLL_bInitKLConvFromVM(h, 2, 2);
        KLL_bInitKLCalcFromVM(h, 2, 2);
        dlclose(h);
    }
    void TearDown() override { CInformationDLL::ms_piInfoLocale = nullptr; }

private:
    bool m_bValeursVM;
    CHostInfoLocale m_locale;
};

}  // namespace kvhost
