// A nomadic universal replication end to end: the loopback replication
// server hands its requests to a master's engine (an autonomous engine of
// proxy 182 opened on the description, as a replication server runs it):
// the subscription, the master's journals and the subscriber's journals
// played on the master. The subscriber is initialised from nothing (its
// replica file, its downloadable description and the master's first
// journal all come from the server), then synchronised both ways.
//
// The subscriber's engine is driven directly, not through ReplicSynchronise:
// the language function holds the module lock for its whole run, which the
// master's engine, in this same process behind the loopback server, needs
// too. The language functions' path, with the master in a process of its
// own, is replication/tests/test_ReplicNomade.cpp.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "base/abi/INQValeurRubrique.h"
#include "base/abi/IPasserellesExe.h"
#include "base/abi/IRplSynchro.h"
#include "base/errors/XError.h"
#include "base/runtime/DLLExecution.h"
#include "base/testing/PeerTool.h"
#include "base/values/Any.h"
#include "host/db/ContexteDB.h"
#include "host/services/HostBoutique.h"
#include "host/services/HostPasserellesExe.h"
#include "host/tests/partage/ValeursMoteurDB.h"
#include "replication/baselib/tests/BaseRepliqueEssai.h"
#include "replication/entry/ComposanteRPL.h"
#include "replication/entry/ErreurModule18.h"
#include "replication/entry/ExportsRPL.h"
#include "replication/universal/RplSynchro.h"
#include "replication/universal/tests/FixtureUniverselle.h"
#include "replication/universal/tests/MaitreServeurEssai.h"

namespace essai_nomade_maitre {

namespace fs = std::filesystem;

const std::string kECRIVAIN = (fs::path(__FILE__).parent_path() / "ecrit_description.py").string();
using rplessai::sLarge;
const auto& W = sLarge;
const auto& Lit = rplessai::sLitFichier;

class RplSynchroNomadeMaitre : public CFixtureServeurRPL {
protected:
    void SetUp() override {
        CFixtureServeurRPL::SetUp();
        rplessai::OffreContextesMoteur();
        ChargeMaitreAbonneRPL(m_M, m_sDir + "/maitre", m_S, m_sDir + "/abonne", &kvhosttest::gstConvertisseurEssai);
        m_c.SetNQContext(m_S.pc.get());
        // The description, and the master's engine of the server.
        const std::string sJson = R"({"version": 2399, "texte": "Clients", "rep": ")" + m_M.sDossier +
                                  R"(/", "tables": "CLIENT",
            "cnx": [{"nom": "Serveur", "provider": "KorvanClientServeurNQ", "adresse": "localhost", "port": "4900"}],
            "files": [{"nom": "CLIENT", "phys": "./client.fic", "cnx": "Serveur"}]})";
        std::ofstream(m_sDir + "/desc.json") << sJson;
        std::string out;
        ASSERT_TRUE(bPeerCommande("/usr/bin/python3 " + kECRIVAIN + " desc " + m_sDir + "/desc.json " + m_sDir + "/d.bin", out));
        fs::create_directories(m_sDir + "/srv");
        ASSERT_TRUE(bPeerCommande("/usr/bin/python3 " + kECRIVAIN + " ker " + m_sDir + "/d.bin " + m_sDir + "/srv/N.ker", out));
        m_pMaitre.reset(RPL_piCreeSynchro());
        _CXErrorModule18 e;
        ASSERT_TRUE(m_pMaitre->vbInitConnecte(W(m_sDir + "/srv/N.ker").c_str(), W(m_sDir + "/srv").c_str(), &e));
        const std::string sKer = Lit(m_sDir + "/srv/N.ker");
        const uint32_t n = m_pMaitre->nExtraitKIR(L"N", sKer.data(), uint32_t(sKer.size()), nullptr, 0);
        ASSERT_GT(n, 0u);
        srv.sKIR.assign(n, '\0');
        m_pMaitre->nExtraitKIR(L"N", sKer.data(), uint32_t(sKer.size()), srv.sKIR.data(), n);
        rplessai::BrancheMaitre(srv, m_pMaitre.get(), m_sDir + "/srv", "N");
        // Counts the subscriber's journals the master plays.
        srv.fnJoueRPA = [this, fn = srv.fnJoueRPA](const std::string& sAbonne, const std::string& sJournal) {
            ++m_nJoues;
            return fn(sAbonne, sJournal);
        };
    }
    void TearDown() override {
        m_pMaitre.reset();
        m_c.SetNQContext(nullptr);
        LibereMaitreAbonneRPL(m_M, m_S);
        rplessai::RetireContextesMoteur();
        CFixtureServeurRPL::TearDown();
    }
    static std::multiset<std::wstring> Noms(SBaseRepliqueEssai& b) {
        std::multiset<std::wstring> m;
        for (bool ok = b.pc->vbHLitPremier(L"CLIENT", L"IDClient", 128); ok;
             ok = b.pc->vbHLitSuivant(L"CLIENT", L"IDClient", 128)) {
            int bDehors = 1;
            b.pc->vbHEnDehors(&bDehors, L"CLIENT");
            if (bDehors) break;
            INQValeurRubrique* pv = b.pc->vpiGetValeurRubriqueTemporaire(L"CLIENT", L"Nom");
            CAny v;
            if (pv) pv->vbGetValeurIndice(&v, 1), pv->vRelease();
            const wchar_t* psz = nullptr;
            v.__nCastToString(&psz, nullptr);
            m.insert(psz ? psz : L"");
        }
        return m;
    }
    static void Ajoute(SBaseRepliqueEssai& b, const wchar_t* pszNom) {
        ASSERT_TRUE(b.pc->vbHRAZ(L"CLIENT"));
        INQValeurRubrique* pv = b.pc->vpiGetValeurRubriqueTemporaire(L"CLIENT", L"Nom");
        ASSERT_NE(pv, nullptr);
        CAny v;
        v.__SetType(ANYTYPE_KLDSTRW);
        v.SetValueFromUNICODE(pszNom);
        ASSERT_TRUE(pv->vbSetValeurIndice(&v, 1));
        pv->vRelease();
        ASSERT_TRUE(b.pc->vbHAjoute(L"CLIENT", 0)) << b.pc->sDerniereErreur();
    }
    unsigned nErreur() { return m_c.pclGetError()->nGetUserErrorCode(); }

    CComposanteRPL m_c;
    SBaseRepliqueEssai m_M, m_S;
    std::unique_ptr<IRplSynchro, void (*)(IRplSynchro*)> m_pMaitre{nullptr, [](IRplSynchro* p) { p->Release(); }};
    int m_nJoues = 0;
};

TEST_F(RplSynchroNomadeMaitre, InitialisedFromTheServerThenSynchronisedBothWays) {
    CRplSynchro s(&m_c, L"N");
    ASSERT_TRUE(bOuvreNomade(s, m_c)) << nErreur();
    EXPECT_FALSE(s.vbEstInitialisee());
    ASSERT_TRUE(s.bInitialise(nullptr, nullptr)) << nErreur() << " " << s.vpszGetErreur();
    EXPECT_TRUE(s.vbEstInitialisee());
    EXPECT_EQ(Noms(m_S), Noms(m_M));
    EXPECT_EQ(Noms(m_S).size(), 6u);
    EXPECT_STREQ(s.sGetIDAbonne().pszGet(), L"N") << "the master's subscriber file names it";
    EXPECT_EQ(m_nJoues, 1) << "the subscriber's first journal acknowledges the master's";
    // Changes on both sides, then one round.
    Ajoute(m_M, L"Élodie au maître");
    Ajoute(m_S, L"Zoé à l'abonné");
    ASSERT_TRUE(s.bSynchronise(nullptr, nullptr, 1)) << nErreur() << " " << s.vpszGetErreur();
    EXPECT_EQ(m_nJoues, 2) << "the subscriber's journal played on the master";
    EXPECT_EQ(Noms(m_S), Noms(m_M));
    EXPECT_EQ(Noms(m_M).count(L"Zoé à l'abonné"), 1u);
    EXPECT_EQ(Noms(m_S).count(L"Élodie au maître"), 1u);
}

// The master's engine refusing the subscriber's journal: the round fails
// with the server's error and the subscriber keeps its data.
TEST_F(RplSynchroNomadeMaitre, MasterRefusingTheJournalLeavesTheSubscriberAsItWas) {
    CRplSynchro s(&m_c, L"N");
    ASSERT_TRUE(bOuvreNomade(s, m_c));
    ASSERT_TRUE(s.bInitialise(nullptr, nullptr)) << nErreur();
    Ajoute(m_S, L"Local");
    const auto avant = Noms(m_S);
    srv.fnJoueRPA = [](const std::string&, const std::string&) { return false; };
    EXPECT_FALSE(s.bSynchronise(nullptr, nullptr, 1));
    EXPECT_NE(nErreur(), 0u);
    EXPECT_EQ(Noms(m_S), avant);
    EXPECT_EQ(Noms(m_M).count(L"Local"), 0u);
}

// The master disappearing in the middle of the round (the server's answer
// with its journal cut short): the round fails, nothing is half-played at
// the subscriber, and the next round, with the server back, carries it all.
TEST_F(RplSynchroNomadeMaitre, ServerCutInTheMiddleLeavesNothingHalfPlayed) {
    CRplSynchro s(&m_c, L"N");
    ASSERT_TRUE(bOuvreNomade(s, m_c));
    ASSERT_TRUE(s.bInitialise(nullptr, nullptr)) << nErreur();
    for (int i = 0; i < 50; ++i) Ajoute(m_M, (L"Nouveau " + std::to_wstring(i)).c_str());
    const auto avant = Noms(m_S);
    srv.http.AjouteRouteCalculee("/SRVRPL_WEB/FR/srvrpl.rqsp", [this](const kvtest::CRequeteHTTPTest& q) {
        kvtest::CReponseHTTPTest r = srv.Reponse(q);
        if (q.sCible.find("FONCTION=GET_RPA2") != std::string::npos) r.nCoupeApres = r.sCorps.size() / 2;
        return r;
    });
    EXPECT_FALSE(s.bSynchronise(nullptr, nullptr, 1));
    EXPECT_NE(nErreur(), 0u);
    EXPECT_EQ(Noms(m_S), avant);
    srv.http.AjouteRouteCalculee("/SRVRPL_WEB/FR/srvrpl.rqsp",
                                 [this](const kvtest::CRequeteHTTPTest& q) { return srv.Reponse(q); });
    ASSERT_TRUE(s.bSynchronise(nullptr, nullptr, 1)) << nErreur() << " " << s.vpszGetErreur();
    EXPECT_EQ(Noms(m_S), Noms(m_M));
    EXPECT_EQ(Noms(m_S).size(), 56u);
}

}  // namespace essai_nomade_maitre
