// The host's locale service and string allocator as the module's, for the XML
// module's area tests.
#pragma once
#include <gtest/gtest.h>

#include "base/runtime/DLLExecution.h"
#include "host/services/HostInfoLocale.h"
#include "host/services/HostServices.h"

// The host's locale service and string allocator as the module's, as the
// virtual machine hands them over; every buffer given back by the end.
class CFixtureServicesXML : public ::testing::Test {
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

private:
    CHostInfoLocale m_locale;
    IInfoLocale* m_piLocaleAvant = nullptr;
    IStrMemAlloc* m_piAllocAvant = nullptr;
    long m_nVivants = 0;
};

