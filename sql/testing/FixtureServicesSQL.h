// The host's locale service and string allocator as the module's, and the
// module's messages, for the SQL module's area tests; every buffer given
// back by the end of each test.
#pragma once
#include <gtest/gtest.h>

#include "base/resources/accesdllres.h"
#include "base/runtime/DLLExecution.h"
#include "host/services/HostInfoLocale.h"
#include "host/services/HostServices.h"

class CFixtureServicesSQL : public ::testing::Test {
protected:
    static void SetUpTestSuite() { DLLRES_bInit(nullptr, 0); }
    static void TearDownTestSuite() { DLLRES_Term(); }
    void SetUp() override {
        m_piLocaleAvant = CInformationDLL::ms_piInfoLocale;
        m_piAllocAvant = CInformationModule::ms_piStrMemAlloc;
        CInformationDLL::ms_piInfoLocale = &m_locale;
        CInformationModule::ms_piStrMemAlloc = &kvhost::StrMemAlloc();
        m_nVivants = kvhost::StrMemAlloc().nGetNbBufferVivant();
    }
    void TearDown() override {
        EXPECT_EQ(kvhost::StrMemAlloc().nGetNbBufferVivant(), m_nVivants) << "buffers leaked or released twice";
        CInformationDLL::ms_piInfoLocale = m_piLocaleAvant;
        CInformationModule::ms_piStrMemAlloc = m_piAllocAvant;
    }

private:
    CHostInfoLocale m_locale;
    IInfoLocale* m_piLocaleAvant = nullptr;
    IStrMemAlloc* m_piAllocAvant = nullptr;
    long m_nVivants = 0;
};
