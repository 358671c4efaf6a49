// The page tests' fixture: the host services, the page gate stand-in
// emptied and present in the shop, the module's gate released, and page
// fixtures loaded from files of tests/fixtures or from text.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "base/abi/IPageGate.h"
#include "groupware/pages/PageGate.h"
#include "host/services/HostBoutique.h"
#include "host/services/HostPageGate.h"
#include "host/services/HostVMData.h"
#include "host/tests/partage/FixtureServicesHote.h"

// Puts the process-wide gate, data service, shop log and module globals back to a blank state
// around a test: Reinitialise runs after the base SetUp and again before the base TearDown. A
// derived fixture that overrides either method must call it here too, and load its pages after
// SetUp, because the reset empties the gate.
class CFixturePages : public CFixtureServicesHote {
protected:
    void SetUp() override {
        CFixtureServicesHote::SetUp();
        Reinitialise();
    }
    void TearDown() override {
        EXPECT_EQ(kvhost::nReferencesPageEnMoins(), 0) << "page objects released once too often";
        Reinitialise();
        CFixtureServicesHote::TearDown();
    }
    static void Reinitialise() {
        // The false argument puts the proxy back in the shop, undoing a test that withdrew it.
        kvhost::RetireService(kvhost::EFormeService::Proxy, PAGEGATE_PROXY, PAGEGATE_COMPOSANTE, false);
        kvhost::ReinitialisePageGate();
        kvhost::EffaceVMData();
        kvhost::EffaceRequetesBoutique();
        // Cleared by hand, without PAGE_Term, so users a test left counted do not reach the next
        // one.
        gpIPageGate = nullptr;
        gnNbInitPageGate = 0;
    }
    static kvhost::CPageHote* ChargePage(const char* pszFichier) {
        std::wstring sErreur;
        kvhost::CPageHote* p =
            kvhost::pclChargeFichierPageHote(std::string(KV_PAGES_FIXTURES) + "/" + pszFichier, &sErreur);
        EXPECT_NE(p, nullptr) << pszFichier << ": " << std::string(sErreur.begin(), sErreur.end());
        return p;
    }
    static kvhost::CPageHote* ChargeTexte(const wchar_t* pszTexte) {
        std::wstring sErreur;
        kvhost::CPageHote* p = kvhost::pclChargePageHote(pszTexte, &sErreur);
        EXPECT_NE(p, nullptr) << std::string(sErreur.begin(), sErreur.end());
        return p;
    }
};
