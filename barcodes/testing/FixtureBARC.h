// What the bar-code module's area tests share: the host's locale service,
// string allocator, language and library shop as the module's, as the
// virtual machine hands them over, restored afterwards.
#pragma once
#include <gtest/gtest.h>

#include "base/runtime/DLLExecution.h"
#include "base/resources/accesdllres.h"
#include "host/services/HostBoutique.h"
#include "host/services/HostInfoLocale.h"
#include "host/services/HostObjGate.h"
#include "host/services/HostServices.h"

class CFixtureBARC : public ::testing::Test {
protected:
    void SetUp() override {
        m_piLocaleAvant = CInformationDLL::ms_piInfoLocale;
        m_piAllocAvant = CInformationModule::ms_piStrMemAlloc;
        m_pnLangueAvant = CInformationModule::ms_pnLangueFramework;
        m_piShopAvant = CInformationDLL::ms_piLibShop;
        CInformationDLL::ms_piInfoLocale = &m_locale;
        CInformationModule::ms_piStrMemAlloc = &kvhost::StrMemAlloc();
        CInformationModule::ms_pnLangueFramework = &m_nLangue;
        CInformationDLL::ms_piLibShop = kvhost::Boutique();
        kvhost::ReinitialiseObjGate();
        DLLRES_bInit(nullptr, 0);
        m_nVivants = kvhost::StrMemAlloc().nGetNbBufferVivant();
    }
    void TearDown() override {
        EXPECT_EQ(kvhost::StrMemAlloc().nGetNbBufferVivant(), m_nVivants) << "buffers leaked or released twice";
        kvhost::ReinitialiseObjGate();
        CInformationDLL::ms_piLibShop = m_piShopAvant;
        CInformationModule::ms_pnLangueFramework = m_pnLangueAvant;
        CInformationDLL::ms_piInfoLocale = m_piLocaleAvant;
        CInformationModule::ms_piStrMemAlloc = m_piAllocAvant;
    }

    int m_nLangue = 9;  // English

private:
    CHostInfoLocale m_locale;
    IInfoLocale* m_piLocaleAvant = nullptr;
    IStrMemAlloc* m_piAllocAvant = nullptr;
    int* m_pnLangueAvant = nullptr;
    ILibShop* m_piShopAvant = nullptr;
    long m_nVivants = 0;
};
