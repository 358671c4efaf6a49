// The host services a module's area tests need: counted strings are made
// by the allocator and the character set comes from the locale service,
// which the virtual machine hands a module at start and which a test binary
// without the machine installs itself. Including this header registers the
// environment once per binary; the services in place before are put back
// at the end.
#pragma once
#include <gtest/gtest.h>

#include "base/runtime/DLLExecution.h"
#include "host/services/HostInfoLocale.h"
#include "host/services/HostStrMemAlloc.h"

namespace kvhost_essai {
class CEnvironnementServices : public ::testing::Environment {
public:
    void SetUp() override {
        m_piAllocAvant = CInformationModule::ms_piStrMemAlloc;
        m_piLocaleAvant = CInformationDLL::ms_piInfoLocale;
        CInformationModule::ms_piStrMemAlloc = &CHostStrMemAlloc::s_Instance();
        CInformationDLL::ms_piInfoLocale = &m_clLocale;
    }
    void TearDown() override {
        CInformationModule::ms_piStrMemAlloc = m_piAllocAvant;
        CInformationDLL::ms_piInfoLocale = m_piLocaleAvant;
    }

private:
    CHostInfoLocale m_clLocale;
    IStrMemAlloc* m_piAllocAvant = nullptr;
    IInfoLocale* m_piLocaleAvant = nullptr;
};
inline ::testing::Environment* const gpEnvironnementServices =
    ::testing::AddGlobalTestEnvironment(new CEnvironnementServices);
}  // namespace kvhost_essai
