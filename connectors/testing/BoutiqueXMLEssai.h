// The fixture of the connectors' area tests that read answers or documents
// through the XML module: the stand-in machine's library shop, with the XML
// module (its JSON reader and XML manager) loaded into it for each test,
// and the shop's log of queries emptied.
// Each test ends by making and ending one module object, which gives the
// services the module asked of the shop back.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "base/runtime/DLLExecution.h"
#include "base/abi/IObjetBase.h"
#include "connectors/entry/ComposanteGGL.h"
#include "host/driver/ModulesBoutique.h"
#include "host/services/HostBoutique.h"
#include "host/services/HostInfoLocale.h"
#include "host/services/HostServices.h"

namespace kvggl_essai {
class CBoutiqueXMLEssai : public ::testing::Test {
protected:
    void SetUp() override {
        std::string sErreur;
        ASSERT_TRUE(kvhost::bChargeModuleBoutique(4, KV_XMLMOD_PATH, sErreur)) << sErreur;
        m_piShopAvant = CInformationDLL::ms_piLibShop;
        CInformationDLL::ms_piLibShop = kvhost::Boutique();
        kvhost::EffaceRequetesBoutique();
    }
    void TearDown() override {
        CComposanteGGL cl;
        cl.bFinInitKLL();
        cl.TermKLL();
        CInformationDLL::ms_piLibShop = m_piShopAvant;
        kvhost::DechargeModuleBoutique(4);
    }
    ILibShop* m_piShopAvant = nullptr;
};

// The same with the host's string allocator and locale service installed for
// the test (the module's bound objects make their texts through them), the
// ones in place put back after.
class CBoutiqueXMLServicesEssai : public CBoutiqueXMLEssai {
protected:
    void SetUp() override {
        m_piAlloc = CInformationModule::ms_piStrMemAlloc;
        CInformationModule::ms_piStrMemAlloc = &kvhost::StrMemAlloc();
        m_piLocale = CInformationDLL::ms_piInfoLocale;
        CInformationDLL::ms_piInfoLocale = &m_locale;
        CBoutiqueXMLEssai::SetUp();
    }
    void TearDown() override {
        CBoutiqueXMLEssai::TearDown();
        CInformationModule::ms_piStrMemAlloc = m_piAlloc;
        CInformationDLL::ms_piInfoLocale = m_piLocale;
    }
    IStrMemAlloc* m_piAlloc = nullptr;
    IInfoLocale* m_piLocale = nullptr;
    CHostInfoLocale m_locale;
};

// Adds the object to the collection as the virtual machine does (its own
// reference on the object given back afterwards).
template <class E, class T>
int nAjoute(E& clCollection, T* pcl, int& n) {
    IObjetBase* pi = pcl->vpiGetObjetBase();
    const int nCode = clCollection.veAjouteElementCollection(pi, n, nullptr, nullptr);
    pi->vRelease();
    return nCode;
}
}  // namespace kvggl_essai
