// The synchronisation engine's nomadic opening and synchronisation against
// the loopback replication server (replication/serveur/tests): the opening
// of an initialised subscriber, the states of the master's journal and
// their wait rounds, and what is asked of the server when a step fails.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "base/platform/PolitiqueModule.h"
#include "base/runtime/DLLExecution.h"
#include "base/values/Any.h"
#include "host/services/HostBoutique.h"
#include "replication/entry/ComposanteRPL.h"
#include "replication/entry/InfoSynchro.h"
#include "replication/entry/PolitiqueRPL.h"
#include "replication/serveur/RplSrvConnexion.h"
#include "replication/serveur/tests/ServeurRPLEssai.h"
#include "replication/universal/RplSynchro.h"
#include "replication/universal/tests/FixtureUniverselle.h"

namespace essai_nomade {

namespace fs = std::filesystem;
using namespace rplessai;

class CProgression : public IInfoSynchro {
public:
    std::vector<int> tabNbEtapes;
    std::vector<unsigned> tabEtapes;
    int nRepaint = 0;
    void vSetNbEtape(int n) override { tabNbEtapes.push_back(n); }
    void vInfoEtape(unsigned n) override { tabEtapes.push_back(n); }
    void vInfoEtat(unsigned) override {}
    void vRepaint() override { ++nRepaint; }
};

class RplSynchroNomade : public CFixtureServeurRPL {
protected:
    void SetUp() override {
        CFixtureServeurRPL::SetUp();
        srv.sNomRPA = "maitre_5.rpa";
    }
    std::wstring W(const std::string& s) const { return std::wstring(s.begin(), s.end()); }
    // An initialised subscriber's replica file, then the nomadic opening of
    // the module's functions.
    bool bOuvre(CRplSynchro& s) {
        fs::create_directories(m_sDir + "/N");
        std::ofstream(m_sDir + "/N/N.rpl") << "[RAData]\r\nIDUser=5\r\nLastSyncTimeRA2RM_Time=7\r\n"
                                              "LastSyncTimeRM2RA_Time=8\r\n";
        return bOuvreNomade(s, m_clComposante);
    }
    std::vector<std::string> Fonctions(size_t nDepuis) const {
        return std::vector<std::string>(srv.tabFonctions.begin() + long(nDepuis), srv.tabFonctions.end());
    }
    unsigned nErreur() { return m_clComposante.pclGetError()->nGetUserErrorCode(); }

    CComposanteRPL m_clComposante;
};

TEST_F(RplSynchroNomade, OpeningAnInitialisedSubscriber) {
    CRplSynchro s(&m_clComposante, L"N");
    ASSERT_TRUE(bOuvre(s));
    EXPECT_EQ(s.vnGetMode(), CRplSynchro::eMODE_NOMADE_MODULE);
    EXPECT_TRUE(s.vbEstInitialisee());
    EXPECT_STREQ(s.sGetIDAbonne().pszGet(), L"5");
    EXPECT_EQ(srv.tabFonctions, std::vector<std::string>({"VERSION", "DATEHEURE2", "GET_KIR"}));
    // The downloadable description is written beside the replica file.
    EXPECT_TRUE(fs::exists(m_sDir + "/N/N.kir"));
    // Opened again: nothing asked.
    EXPECT_TRUE(bOuvre(s));
    EXPECT_EQ(srv.tabFonctions.size(), 3u);
    // Nomadic: the parameters are appended and emptied, the subscription is
    // the server's.
    CAny v;
    v.__SetType(ANYTYPE_KLDSTRW);
    v.SetValueFromUNICODE(L"Nord");
    EXPECT_TRUE(s.bSetValeurParametre(7, v));
    EXPECT_EQ(s.m_tabParametres.nGetNb(), 1);
    s.RAZ();
    EXPECT_EQ(s.m_tabParametres.nGetNb(), 0);
    EXPECT_TRUE(s.bSupprimeAbonnement(m_clComposante.pclGetError()));
    EXPECT_EQ(srv.tabFonctions.back(), "DELETE_SUB");
    EXPECT_EQ(srv.tabNumeros.back(), 5u);
}

// With the bit of value 4 the server makes a new master journal and the
// engine waits for it: three answers "being made" are three rounds of two
// pauses and two repaints, then the journal is downloaded. The download is
// no journal, so playing it fails: nothing is sent, the dates stay.
TEST_F(RplSynchroNomade, WaitRoundsThenDownload) {
    CRplSynchro s(&m_clComposante, L"N");
    ASSERT_TRUE(bOuvre(s));
    const size_t n = srv.tabFonctions.size();
    srv.tabEtats = {2, 2, 2, 1};
    CProgression p;
    EXPECT_FALSE(s.bSynchronise(nullptr, &p, 4 | 1));
    EXPECT_EQ(nErreur(), 180055u);
    EXPECT_EQ(Fonctions(n), std::vector<std::string>({"CREATE_RPA2", "CHECK_RPA2", "CHECK_RPA2", "CHECK_RPA2",
                                                      "CHECK_RPA2", "GET_RPA2"}));
    EXPECT_EQ(p.nRepaint, 6);
    EXPECT_EQ(p.tabNbEtapes, std::vector<int>({2, 6}));
    EXPECT_EQ(p.tabEtapes, std::vector<unsigned>({25581, 25581, 25583, 25578}));
    EXPECT_TRUE(fs::exists(m_sDir + "/N/maitre_5.rpa"));
    int64_t ll = 0;
    const CDateTimeBase d = s.vclGetDateDemande();
    std::memcpy(&ll, &d, 8);
    EXPECT_EQ(ll, 7) << "dates set only after success";
    EXPECT_EQ(m_clComposante.nGetMode(), RPL_MODE_0) << "the module's mode given back";
}

// The state of the master's journal at the start of a synchronisation.
TEST_F(RplSynchroNomade, StatesOfTheMastersJournal) {
    const struct {
        std::deque<uint32_t> tabEtats;
        int nOptions;
        std::vector<std::string> tabFonctions;
        unsigned nErreur;
    } cas[] = {
        // Ready: downloaded without waiting (then refused as a journal).
        {{1}, 1, {"CHECK_RPA2", "GET_RPA2"}, 180055},
        // None: a new one is made and waited for.
        {{0, 2, 1}, 1, {"CHECK_RPA2", "CREATE_RPA2", "CHECK_RPA2", "CHECK_RPA2", "GET_RPA2"}, 180055},
        // Any other state: nothing received; the subscriber's journal is
        // made next (here without a database: refused), nothing sent.
        {{3}, 1, {"CHECK_RPA2"}, 180054},
        {{2}, 1, {"CHECK_RPA2"}, 180054},
        // A state the engine does not know while waiting.
        {{9}, 4, {"CREATE_RPA2", "CHECK_RPA2"}, 180057},
    };
    for (const auto& c : cas) {
        CComposanteRPL comp;
        CRplSynchro s(&comp, L"N");
        ASSERT_TRUE(bOuvre(s));
        const size_t n = srv.tabFonctions.size();
        srv.tabEtats = c.tabEtats;
        EXPECT_FALSE(s.bSynchronise(nullptr, nullptr, c.nOptions));
        EXPECT_EQ(comp.pclGetError()->nGetUserErrorCode(), c.nErreur) << c.tabEtats.front();
        EXPECT_EQ(Fonctions(n), c.tabFonctions) << c.tabEtats.front();
        fs::remove(m_sDir + "/N/maitre_5.rpa");
    }
}

// The language's functions on a nomadic replication.
TEST_F(RplSynchroNomade, UniversalFunctionsThroughTheServer) {
    fs::create_directories(m_sDir + "/N");
    std::ofstream(m_sDir + "/N/N.rpl") << "[RAData]\r\nIDUser=5\r\n";
    ASSERT_TRUE(m_clComposante.ReplicOuvre(L"N", W(m_sDir).c_str(), srv.sAdresse().c_str(), L"abonne", L"Secret"));
    CAny v = m_clComposante.ReplicInfo(L"n", 2);
    int b = 0;
    v.nGetINT(&b);
    EXPECT_EQ(b, 1) << "initialised";
    srv.tabEtats = {3};
    EXPECT_FALSE(m_clComposante.ReplicSynchronise(L"N", 1 | 8));
    EXPECT_EQ(nErreur(), 180054u);
    EXPECT_TRUE(m_clComposante.ReplicSupprimeAbonnement(L"N"));
    EXPECT_EQ(srv.tabFonctions.back(), "DELETE_SUB");
    // A wrong password: the opening asks nothing that needs it, the
    // server refuses the synchronisation's first function.
    ASSERT_TRUE(m_clComposante.ReplicOuvre(L"N", W(m_sDir).c_str(), srv.sAdresse().c_str(), L"abonne", L"faux"));
    const size_t n = srv.tabFonctions.size();
    EXPECT_FALSE(m_clComposante.ReplicSynchronise(L"N", 1 | 8));
    EXPECT_EQ(Fonctions(n), std::vector<std::string>({"CHECK_RPA2", "CREATE_RPA2"}));
}

}  // namespace essai_nomade
