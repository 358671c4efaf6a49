// What the bar-code module's area tests share: the host's locale service,
// string allocator, language and library shop as the module's, as the
// virtual machine hands them over, restored afterwards.
#pragma once
#include "base/resources/accesdllres.h"
#include "host/services/HostBoutique.h"
#include "host/services/HostObjGate.h"
#include "host/tests/partage/FixtureServicesHote.h"

class CFixtureBARC : public CFixtureServicesHote {
protected:
    void SetUp() override {
        CFixtureServicesHote::SetUp();
        m_pnLangueAvant = CInformationModule::ms_pnLangueFramework;
        m_piShopAvant = CInformationDLL::ms_piLibShop;
        CInformationModule::ms_pnLangueFramework = &m_nLangue;
        CInformationDLL::ms_piLibShop = kvhost::Boutique();
        kvhost::ReinitialiseObjGate();
        DLLRES_bInit(nullptr, 0);
        RecompteBuffers();
    }
    void TearDown() override {
        kvhost::ReinitialiseObjGate();
        CInformationDLL::ms_piLibShop = m_piShopAvant;
        CInformationModule::ms_pnLangueFramework = m_pnLangueAvant;
        CFixtureServicesHote::TearDown();
    }

    int m_nLangue = 9;  // English

private:
    int* m_pnLangueAvant = nullptr;
    ILibShop* m_piShopAvant = nullptr;
};
