// The host's locale service and string allocator as the module's, as the
// virtual machine hands them over, restored afterwards; every string buffer
// given back by the end of each test. The module fixtures of the area tests
// build on it.
#pragma once
#include <gtest/gtest.h>

#include "base/runtime/DLLExecution.h"
#include "host/services/HostInfoLocale.h"
#include "host/services/HostServices.h"

class CFixtureServicesHote : public ::testing::Test {
protected:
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
    // Counts again from now: for tests that keep buffers on purpose.
    void RecompteBuffers() { m_nVivants = kvhost::StrMemAlloc().nGetNbBufferVivant(); }

private:
    CHostInfoLocale m_locale;
    IInfoLocale* m_piLocaleAvant = nullptr;
    IStrMemAlloc* m_piAllocAvant = nullptr;
    long m_nVivants = 0;
};
