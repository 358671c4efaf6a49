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
#include "connectors/entry/ComposanteGGL.h"
#include "host/driver/ModulesBoutique.h"
#include "host/services/HostBoutique.h"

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
}  // namespace kvggl_essai
