// A nomadic synchronisation end to end: a master and a subscriber of the
// engine stand-in made by the replica functions, the master's journal
// handed out by the loopback replication server, played on the subscriber
// by the engine, the subscriber's journal made, sent and deleted, whether
// the server takes it or not.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "base/platform/PolitiqueModule.h"
#include "base/runtime/DLLExecution.h"
#include "host/db/ContexteDB.h"
#include "host/services/HostBoutique.h"
#include "host/tests/partage/ValeursMoteurDB.h"
#include "replication/baselib/tests/BaseRepliqueEssai.h"
#include "replication/entry/ComposanteRPL.h"
#include "replication/entry/PolitiqueRPL.h"
#include "replication/entry/ReplicaRPL.h"
#include "replication/serveur/RplSrvConnexion.h"
#include "replication/serveur/tests/ServeurRPLEssai.h"
#include "replication/universal/RplSynchro.h"
#include "replication/universal/tests/FixtureUniverselle.h"

namespace essai_nomade_base {

namespace fs = std::filesystem;
using namespace rplessai;

// A file that cannot be opened reads as empty, which is why Prepare checks the journal it loads.
std::string Lit(const std::string& s) {
    std::ifstream f(s, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}
std::wstring W(const std::string& s) { return std::wstring(s.begin(), s.end()); }

// One component serves both databases in turn: its context points to the master while the replicas
// and the journal are made, then to the subscriber, where the engine plays that journal.
class RplSynchroNomadeBase : public CFixtureServeurRPL {
protected:
    void SetUp() override {
        CFixtureServeurRPL::SetUp();
        ChargeMaitreAbonneRPL(m_M, m_sDir + "/maitre", m_S, m_sDir + "/abonne", &kvhosttest::gstConvertisseurEssai);
    }
    void TearDown() override {
        // The component holds a plain pointer to a context owned by m_M or m_S and is destroyed
        // only after TearDown, so it is detached before the two databases are released.
        m_c.SetNQContext(nullptr);
        LibereMaitreAbonneRPL(m_M, m_S);
        CFixtureServeurRPL::TearDown();
    }
    // The master, its subscriber "ABO" as the engine's subscriber file
    // <dir>/N/N.rpl, and the master's first journal served by the server.
    void Prepare() {
        const std::wstring sMaitre = W(m_M.sDossier + "/Maitre.rpm");
        m_c.hGereReplication(2);
        // The replica functions work on the component's current context, so the master's must be
        // in place before the master and subscriber files are made.
        m_c.SetNQContext(m_M.pc.get());
        ASSERT_TRUE(m_c.hCreeReplicaMaitre(sMaitre.c_str()));
        fs::create_directories(m_sDir + "/N");
        ASSERT_GT(m_c.hCreeReplicaAbonne(sMaitre.c_str(), W(m_sDir + "/N").c_str(), L"ABO", -1, L"CLIENT", 0), 0);
        // The subscriber file gets its name from the function that creates it, whereas an engine
        // called "N" looks for N/N.rpl.
        for (const auto& e : fs::directory_iterator(m_sDir + "/N"))
            if (e.path().extension() == ".rpl") fs::rename(e.path(), m_sDir + "/N/N.rpl");
        ASSERT_TRUE(m_c.HCreeReplicaTransportable(sMaitre.c_str(), L"ABO", L"", L""));
        // The function leaves the name of the journal it made in this variable; it is copied at
        // once into a string of the test's own.
        const wchar_t* psz = *static_cast<const wchar_t**>(m_c.pGetVariableAdresse(1));
        ASSERT_TRUE(psz && *psz);
        const std::wstring sNom = psz;
        srv.sNomRPA = std::string(sNom.begin(), sNom.end());
        srv.sRPA = Lit(m_M.sDossier + "/" + srv.sNomRPA);
        ASSERT_FALSE(srv.sRPA.empty());
        // State 1 means the journal is ready: the engine downloads it after a single CHECK_RPA2,
        // without asking for a new one or waiting.
        srv.tabEtats = {1};
        m_c.SetNQContext(m_S.pc.get());
        m_c.hGereReplication(0);
    }
    bool bOuvre(CRplSynchro& s) { return bOuvreNomade(s, m_c); }
    int nEnregistrements(SBaseRepliqueEssai& b) {
        int n = 0;
        for (bool ok = b.pc->vbHLitPremier(L"CLIENT", L"IDClient", 128); ok;
             ok = b.pc->vbHLitSuivant(L"CLIENT", L"IDClient", 128)) {
            // Starts as "outside", so a call that fails to fill it ends the count and not an
            // endless reading.
            int bDehors = 1;
            b.pc->vbHEnDehors(&bDehors, L"CLIENT");
            if (bDehors) break;
            ++n;
        }
        return n;
    }
    // The subscriber's journals left in its folder (the master's excepted).
    std::vector<std::string> JournauxAbonne() const {
        // The master's journal is downloaded into this same folder, so it must be left out by name
        // or it would be counted as one the subscriber failed to delete.
        std::vector<std::string> v;
        for (const auto& e : fs::directory_iterator(m_sDir + "/N"))
            if (e.path().extension() == ".rpa" && e.path().filename().string() != srv.sNomRPA)
                v.push_back(e.path().filename().string());
        return v;
    }

    CComposanteRPL m_c;
    SBaseRepliqueEssai m_M, m_S;
};

TEST_F(RplSynchroNomadeBase, RoundThroughTheServer) {
    Prepare();
    CRplSynchro s(&m_c, L"N");
    ASSERT_TRUE(bOuvre(s));
    ASSERT_TRUE(s.vbEstInitialisee());
    EXPECT_STREQ(s.sGetIDAbonne().pszGet(), L"ABO");
    const size_t n = srv.tabFonctions.size();
    ASSERT_TRUE(s.bSynchronise(nullptr, nullptr, 1)) << m_c.pclGetError()->nGetUserErrorCode();
    EXPECT_EQ(std::vector<std::string>(srv.tabFonctions.begin() + long(n), srv.tabFonctions.end()),
              std::vector<std::string>({"CHECK_RPA2", "GET_RPA2", "UPLOAD_RPA2"}));
    EXPECT_EQ(nEnregistrements(m_S), 6) << "the master's journal played";
    EXPECT_FALSE(srv.sFichierUpload.empty()) << "the subscriber's journal sent";
    EXPECT_TRUE(JournauxAbonne().empty()) << "and deleted";
    // Both dates set and written to the subscriber file.
    const CDateTimeBase d = s.vclGetDateDemande();
    EXPECT_NE(d.nGetAnnee(), 0);
    // Read from the file and not from the engine, to show that the date was saved.
    EXPECT_NE(_llGetValFromFile(W(m_sDir + "/N/N.rpl").c_str(), L"RAData", L"LastSyncTimeRA2RM_Time"), 0);
}

TEST_F(RplSynchroNomadeBase, JournalDeletedAfterAFailedSend) {
    Prepare();
    // The server refuses the upload.
    srv.http.AjouteRouteCalculee("/SRVRPL_WEB/FR/srvrpl.rqsp", [this](const kvtest::CRequeteHTTPTest& q) {
        // The usual answer is still computed, which records the function in srv.tabFonctions; only
        // the body is then replaced by error 5, and only for the upload.
        kvtest::CReponseHTTPTest r = srv.Reponse(q);
        if (q.sCible.find("FONCTION=UPLOAD_RPA2") != std::string::npos) r.sCorps = EnteteErreur(5, "plein");
        return r;
    });
    CRplSynchro s(&m_c, L"N");
    ASSERT_TRUE(bOuvre(s));
    EXPECT_FALSE(s.bSynchronise(nullptr, nullptr, 1));
    EXPECT_EQ(srv.tabFonctions.back(), "UPLOAD_RPA2");
    // The master's journal is played before the upload, and the failed send does not undo it: the
    // six records stay.
    EXPECT_EQ(nEnregistrements(m_S), 6);
    EXPECT_TRUE(JournauxAbonne().empty());
}

}  // namespace essai_nomade_base
