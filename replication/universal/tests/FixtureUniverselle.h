// What the universal-replication tests share: the host services, the
// module's base-library policy and a folder of their own; with the server,
// also the library shop's HTTP service, the test's clock for the server's
// client and no pause in the wait rounds.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "base/platform/PolitiqueModule.h"
#include "base/runtime/DLLExecution.h"
#include "host/services/HostBoutique.h"
#include "host/tests/partage/FixtureServicesHote.h"
#include "replication/entry/PolitiqueRPL.h"
#include "replication/serveur/RplSrvConnexion.h"
#include "replication/serveur/tests/ServeurRPLEssai.h"
#include "replication/universal/RplSynchro.h"

class CFixtureUniverselle : public CFixtureServicesHote {
protected:
    void SetUp() override {
        CFixtureServicesHote::SetUp();
        m_stAvant = KV_stGetPolitiqueModule();
        KV_InstallePolitiqueModule(RPL_stGetPolitique());
        char sz[] = "/tmp/kvrpluniXXXXXX";
        ASSERT_NE(mkdtemp(sz), nullptr);
        m_sDir = sz;
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(m_sDir, ec);
        KV_InstallePolitiqueModule(m_stAvant);
        CFixtureServicesHote::TearDown();
    }

    STPolitiqueModule m_stAvant;
    std::string m_sDir;
};

class CFixtureServeurRPL : public CFixtureUniverselle {
protected:
    void SetUp() override {
        CFixtureUniverselle::SetUp();
        m_piShopAvant = CInformationDLL::ms_piLibShop;
        CInformationDLL::ms_piLibShop = kvhost::Boutique();
        CRplSrvConnexion19::s_pfnHorloge = &rplessai::llHorlogeEssai;
        rplessai::g_llHorloge = rplessai::kMS_DEPART;
        m_nPauseAvant = CRplSynchro::ms_nPauseAttenteMs;
        CRplSynchro::ms_nPauseAttenteMs = 0;
    }
    void TearDown() override {
        CRplSynchro::ms_nPauseAttenteMs = m_nPauseAvant;
        CRplSrvConnexion19::s_pfnHorloge = &CRplSrvConnexion19::s_llHorlogeLocale;
        CInformationDLL::ms_piLibShop = m_piShopAvant;
        CFixtureUniverselle::TearDown();
    }
    // The nomadic opening of the module's functions through the server.
    bool bOuvreNomade(CRplSynchro& s, CComposanteRPL& c) {
        s.SetRepertoireTravail(std::wstring(m_sDir.begin(), m_sDir.end()).c_str());
        CRplDescSynchro::STInfoServeur st;
        st.sAdresse = srv.sAdresse().c_str();
        st.sUtilisateur = L"abonne";
        st.sMotDePasse = L"Secret";
        return s.bOuvreNomade(st, CRplSynchro::eMODE_NOMADE_MODULE, c.pclGetError());
    }

    rplessai::CServeurRPL srv;
    ILibShop* m_piShopAvant = nullptr;
    unsigned m_nPauseAvant = 500;
};
