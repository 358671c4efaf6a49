// Nomadic universal replications through the language functions of the
// loaded module, as an application runs them: the master sits behind the
// loopback replication server in a process of its own (kvrplmaitre, an
// autonomous engine of the module, as a replication server runs it), the
// databases are written by kvdbload, changed and read back by kvsql. Two
// subscribers, each the application's database in turn, are initialised
// from nothing and synchronised both ways; the master refusing a journal
// and the server's answer cut mid-round leave the subscriber as it was,
// and the next round carries everything; changes made on both sides are
// settled by the description's conflict rule. Last, the engine on its own
// (proxy 182), connected and nomadic, on the application's database that the
// engine manager opens from the execution parameters.
#include "host/services/HostProgrammeModule.h"

// The test program's own base library (the engine stand-in's values): its
// module information, the host's services.
constinit const _stMyModuleInfo gstMyModuleInfoEssaisRPL = stInformationProgramme(L"kvrpl_tests");
const bool gbServicesEssaisRPL = bInstalleServicesProgramme();
const _stMyModuleInfo* KLL_pstGetMyModuleInfo() { return &gstMyModuleInfoEssaisRPL; }

#if defined(KV_KVDBLOAD_PATH) && defined(KV_KVSQL_PATH) && defined(KV_SQLMOD_PATH)
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "base/abi/IPasserellesExe.h"
#include "base/abi/IRplSynchro.h"
#include "base/errors/XError.h"
#include "base/testing/PeerTool.h"
#include "host/db/ContexteDB.h"
#include "host/db/EnteteFichierDB.h"
#include "host/driver/ModuleHost.h"
#include "host/driver/Pilote.h"
#include "host/services/HostBoutique.h"
#include "host/services/HostParametreExecution.h"
#include "host/services/HostPasserellesExe.h"
#include "host/services/HostVM.h"
#include "host/tests/partage/ChargeModule.h"
#include "host/tests/partage/ValeursMoteurDB.h"

extern char** environ;

namespace essai_replic_nomade {

namespace fs = std::filesystem;
using kvhost::CArgumentPilote;

const fs::path kSOURCES = fs::path(__FILE__).parent_path().parent_path();
const std::string kECRIVAIN = (kSOURCES / "universal/tests/ecrit_description.py").string();
const char* const kSCHEMA = "table CLIENT\nitem IDClient 24\nitem Nom 39 30\nkey IDClient unique\n";

std::wstring W(const std::string& s) { return std::wstring(s.begin(), s.end()); }

// The master's process: started on the description, its address read from
// the first line it writes (it writes it once it listens); its commands
// answered "ok"; stopped by closing its input.
class CProcessusMaitre {
public:
    bool bLance(const std::string& sKer, const std::string& sDossier) {
        int aEntree[2], aSortie[2];
        if (pipe(aEntree) != 0 || pipe(aSortie) != 0) return false;
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_adddup2(&fa, aEntree[0], 0);
        posix_spawn_file_actions_adddup2(&fa, aSortie[1], 1);
        for (int fd : {aEntree[0], aEntree[1], aSortie[0], aSortie[1]}) posix_spawn_file_actions_addclose(&fa, fd);
        const std::string sModule = KV_RPLMOD_PATH;
        std::vector<char*> argv = {const_cast<char*>(KV_RPLMAITRE_PATH), const_cast<char*>(sModule.c_str()),
                                   const_cast<char*>(sKer.c_str()), const_cast<char*>(sDossier.c_str()), nullptr};
        const int n = posix_spawn(&m_pid, KV_RPLMAITRE_PATH, &fa, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&fa);
        close(aEntree[0]);
        close(aSortie[1]);
        m_fdEntree = aEntree[1];
        m_pSortie = fdopen(aSortie[0], "r");
        if (n != 0) m_pid = -1;
        return n == 0 && m_pSortie && !(m_sAdresse = sLigne()).empty() && m_sAdresse.rfind("http://", 0) == 0;
    }
    // The command in force once the process answers.
    bool bCommande(const std::string& s) {
        const std::string sLigneCmd = s + "\n";
        return write(m_fdEntree, sLigneCmd.data(), sLigneCmd.size()) == ssize_t(sLigneCmd.size()) && sLigne() == "ok";
    }
    // Closes its input and waits for its end; its exit status.
    int nArrete() {
        if (m_fdEntree >= 0) close(m_fdEntree);
        m_fdEntree = -1;
        int nStatut = -1;
        if (m_pid > 0) waitpid(m_pid, &nStatut, 0);
        m_pid = -1;
        if (m_pSortie) fclose(m_pSortie);
        m_pSortie = nullptr;
        return nStatut;
    }
    ~CProcessusMaitre() { nArrete(); }
    const std::string& sAdresse() const { return m_sAdresse; }

private:
    std::string sLigne() {
        std::string s;
        for (int c; m_pSortie && (c = fgetc(m_pSortie)) != EOF && c != '\n';) s += char(c);
        return s;
    }
    pid_t m_pid = -1;
    int m_fdEntree = -1;
    FILE* m_pSortie = nullptr;
    std::string m_sAdresse;
};

struct SLibereContexte {
    void operator()(kvdb::CContexteDB* p) const { p->vdwRelease(); }
};
using PContexte = std::unique_ptr<kvdb::CContexteDB, SLibereContexte>;

class ReplicNomade : public ::testing::Test {
protected:
    // The master's rows: a few named clients (accents, a NULL), then a
    // thousand more.
    static std::string sLignesMaitre() {
        std::string s = "IDClient,Nom\n1,Anne\n2,Bérénice\n3,Chloé\n4,\n";
        for (int i = 100; i < 1100; ++i) s += std::to_string(i) + ",Client n°" + std::to_string(i) + "\n";
        return s;
    }
    void SetUp() override { Prepare(3); }
    // nConflit: the description's conflict rule.
    void Prepare(int nConflit) {
        char sz[] = "/tmp/kvrplnomXXXXXX";
        ASSERT_NE(mkdtemp(sz), nullptr);
        m_sDir = sz;
        kvdb::CContexteDB::SetConvertisseur(&kvhosttest::gstConvertisseurEssai);
        kvdb::CContexteDB::SetFabriqueErreur(&kvhosttest::gstFabriqueErreurModule);
        std::ofstream(m_sDir + "/schema.txt") << kSCHEMA;
        fs::create_directories(m_sDir + "/csv");
        fs::create_directories(m_sDir + "/vide");
        std::ofstream(m_sDir + "/csv/CLIENT.csv") << sLignesMaitre();
        std::ofstream(m_sDir + "/vide/CLIENT.csv") << "IDClient,Nom\n";
        for (const char* pszBase : {"maitre", "a", "b"}) {
            const std::string sBase = m_sDir + "/" + pszBase;
            fs::create_directories(sBase);
            std::string out;
            ASSERT_TRUE(bPeerCommande(std::string(KV_KVDBLOAD_PATH) + " " + sBase + "/.kvdb " + m_sDir + "/schema.txt --csv " +
                                          m_sDir + (pszBase == std::string("maitre") ? "/csv" : "/vide"),
                                      out))
                << out;
            std::ofstream(sBase + "/client.fic", std::ios::binary) << kvdb::sEnteteDonnees(L"CLIENT");
        }
        // Each subscriber's database, as its application declares it.
        for (auto [pszBase, pc] : {std::pair{"a", &m_pcA}, std::pair{"b", &m_pcB}}) {
            pc->reset(kvdb::CContexteDB::pNouveauContexteLibre());
            ASSERT_TRUE((*pc)->vbHDeclareFichier(L"CLIENT", W(m_sDir + "/" + pszBase + "/client.fic").c_str(), L""));
            ASSERT_TRUE((*pc)->bSetClientServeur(L"CLIENT"));
        }
        // The description, the master's engine behind its server.
        const std::string sJson = R"({"version": 2399, "texte": "Clients", "conflit": )" + std::to_string(nConflit) +
                                  R"(, "rep": ")" + m_sDir + R"(/maitre/", "tables": "CLIENT",
            "cnx": [{"nom": "Serveur", "provider": "KorvanClientServeurNQ", "adresse": "localhost", "port": "4900"}],
            "files": [{"nom": "CLIENT", "phys": "./client.fic", "cnx": "Serveur"}]})";
        std::ofstream(m_sDir + "/desc.json") << sJson;
        fs::create_directories(m_sDir + "/srv");
        std::string out;
        ASSERT_TRUE(bPeerCommande("/usr/bin/python3 " + kECRIVAIN + " desc " + m_sDir + "/desc.json " + m_sDir + "/d.bin", out));
        ASSERT_TRUE(bPeerCommande("/usr/bin/python3 " + kECRIVAIN + " ker " + m_sDir + "/d.bin " + m_sDir + "/srv/N.ker", out));
        ASSERT_TRUE(m_maitre.bLance(m_sDir + "/srv/N.ker", m_sDir + "/srv"));
        m_pModule = kvhosttest::ChargeModule(KV_RPLMOD_PATH);
        ASSERT_NE(m_pModule, nullptr);
        m_pPilote = std::make_unique<kvhost::CPilote>(*m_pModule);
    }
    void TearDown() override {
        RetireContextes();
        m_pPilote.reset();
        m_pModule.reset();
        kvhost::VM().SetContexteBase(nullptr);
        m_pcA.reset();
        m_pcB.reset();
        EXPECT_EQ(m_maitre.nArrete(), 0);
        kvdb::CContexteDB::SetConvertisseur(nullptr);
        kvdb::CContexteDB::SetFabriqueErreur(nullptr);
        std::error_code ec;
        fs::remove_all(m_sDir, ec);
    }

    // A language function's boolean answer (false when it could not be called).
    bool bAppelle(const char* pszFonction, const std::vector<CArgumentPilote>& args) {
        kvhost::CResultatPilote res;
        std::string sErreur;
        const bool b = m_pPilote->bAppelle(pszFonction, args, res, sErreur);
        EXPECT_TRUE(b || res.bErreur()) << pszFonction << ": " << sErreur;
        return b && !res.bErreur() && res.nEntier != 0;
    }
    // The subscriber's application: its database the machine's, its
    // replication opened through the server (as each run of it does).
    kvdb::CContexteDB* pcAbonne(char cAbonne) { return cAbonne == 'a' ? m_pcA.get() : m_pcB.get(); }
    // Connected (m_bConnecte), the replication's description is in the
    // replication's folder and the engine opens the master's database
    // itself.
    bool bOuvre(char cAbonne) {
        kvhost::VM().SetContexteBase(pcAbonne(cAbonne));
        const std::string sRep = m_sDir + "/" + cAbonne + "/rpl";
        if (m_bConnecte) {
            std::error_code ec;
            fs::create_directories(sRep, ec);
            fs::copy_file(m_sDir + "/srv/N.ker", sRep + "/N.ker", fs::copy_options::skip_existing, ec);
            return bAppelle("ReplicOuvre", {CArgumentPilote::Texte(L"N"), CArgumentPilote::Texte(W(sRep))});
        }
        return bAppelle("ReplicOuvre", {CArgumentPilote::Texte(L"N"), CArgumentPilote::Texte(W(sRep)),
                                        CArgumentPilote::Texte(W(m_maitre.sAdresse())),
                                        CArgumentPilote::Texte(L"abonne"), CArgumentPilote::Texte(L"Secret")});
    }
    // The contexts the engine opens, through the library shop.
    static void OffreContextes() {
        kvhost::AjouteService(kvhost::EFormeService::Proxy, NQCONTEXTE_PROXY, NQMANAGER_COMPOSANTE,
                              L"NQContextExtended", 0, [] {
                                  return static_cast<void*>(
                                      static_cast<INQContextExtended*>(kvdb::CContexteDB::pNouveauContexteLibre()));
                              });
    }
    static void RetireContextes() {
        kvhost::SupprimeService(kvhost::EFormeService::Proxy, NQCONTEXTE_PROXY, NQMANAGER_COMPOSANTE);
    }
    bool bInitialise(char cAbonne) {
        return bOuvre(cAbonne) && bAppelle("ReplicInitialise", {CArgumentPilote::Texte(L"N")});
    }
    // One round both ways, without a progress display.
    bool bSynchronise(char cAbonne) {
        return bOuvre(cAbonne) &&
               bAppelle("ReplicSynchronise", {CArgumentPilote::Texte(L"N"), CArgumentPilote::Entier(1 | 8)});
    }
    unsigned nErreurAbonne(char cAbonne) { return static_cast<unsigned>(pcAbonne(cAbonne)->vnGetLastErrorCode()); }

    // kvsql's output for a statement on one database.
    std::string Kvsql(const std::string& sBase, const std::string& sSQL) {
        std::string out;
        EXPECT_TRUE(bPeerCommande(std::string("TZ=UTC LC_ALL=C ") + KV_KVSQL_PATH + " " + KV_SQLMOD_PATH + " " + m_sDir +
                                      "/" + sBase + "/.kvdb \"" + sSQL + "\"",
                                  out))
            << sSQL << "\n" << out;
        return out;
    }
    std::string Lignes(const std::string& sBase) {
        return Kvsql(sBase, "SELECT IDClient, Nom FROM CLIENT ORDER BY IDClient");
    }
    // The named clients only (below 100).
    std::string Nommes(const std::string& sBase) {
        return Kvsql(sBase, "SELECT IDClient, Nom FROM CLIENT WHERE IDClient < 100 ORDER BY IDClient");
    }
    // A round of subscriber a that the master's command makes fail: the
    // error handed to the application's database, a's rows as they were.
    void RondeEchoueSansTrace(const char* pszCommande) {
        const std::string sAvant = Lignes("a");
        ASSERT_TRUE(m_maitre.bCommande(pszCommande));
        EXPECT_FALSE(bSynchronise('a'));
        EXPECT_NE(nErreurAbonne('a'), 0u);
        EXPECT_TRUE(Lignes("a") == sAvant) << Nommes("a");
    }
    // The stamps of changes count seconds: a change meant to come after the
    // last synchronisation, or after another change, is made once the clock
    // has left the second of the last one.
    static void SecondeSuivante() {
        const std::time_t t = std::time(nullptr);
        while (std::time(nullptr) <= t) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }

    std::string m_sDir;
    bool m_bConnecte = false;
    CProcessusMaitre m_maitre;
    PContexte m_pcA, m_pcB;
    std::unique_ptr<kvhost::CModule> m_pModule;
    std::unique_ptr<kvhost::CPilote> m_pPilote;
};

// Two subscribers initialised from nothing, nomadic and connected; changes
// made on the master and on each subscriber reach the master, which is
// checked after each round, and the other subscriber.
class ReplicDeuxAbonnes : public ReplicNomade, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        m_bConnecte = GetParam();
        if (m_bConnecte) OffreContextes();
        ReplicNomade::SetUp();
    }
};

TEST_P(ReplicDeuxAbonnes, BothWays) {
    ASSERT_TRUE(bInitialise('a')) << nErreurAbonne('a');
    ASSERT_TRUE(bInitialise('b')) << nErreurAbonne('b');
    const std::string sMaitre = Lignes("maitre");
    EXPECT_TRUE(Lignes("a") == sMaitre) << Nommes("a");
    EXPECT_TRUE(Lignes("b") == sMaitre) << Nommes("b");
    EXPECT_EQ(Nommes("a"), "IDClient|Nom\n1|Anne\n2|Bérénice\n3|Chloé\n4|NULL\n");
    // The master and subscriber a change; a's round brings the master's
    // changes and sends its own.
    Kvsql("maitre", "UPDATE CLIENT SET Nom = 'Anne-Sophie' WHERE IDClient = 1");
    Kvsql("maitre", "INSERT INTO CLIENT (IDClient, Nom) VALUES (10, 'Zoé Ærø')");
    Kvsql("maitre", "DELETE FROM CLIENT WHERE IDClient = 3");
    Kvsql("a", "INSERT INTO CLIENT (IDClient, Nom) VALUES (20, 'Élodie à l''abonné')");
    Kvsql("a", "UPDATE CLIENT SET Nom = NULL WHERE IDClient = 2");
    Kvsql("a", "UPDATE CLIENT SET Nom = 'Dédé' WHERE IDClient = 4");
    ASSERT_TRUE(bSynchronise('a')) << nErreurAbonne('a');
    const std::string sApresA = "IDClient|Nom\n1|Anne-Sophie\n2|NULL\n4|Dédé\n10|Zoé Ærø\n20|Élodie à l'abonné\n";
    EXPECT_EQ(Nommes("maitre"), sApresA);
    EXPECT_TRUE(Lignes("a") == Lignes("maitre")) << Nommes("a") << "at the master:\n" << Nommes("maitre");
    // b's round brings it all; then b's own changes go back.
    ASSERT_TRUE(bSynchronise('b')) << nErreurAbonne('b');
    EXPECT_TRUE(Lignes("b") == Lignes("maitre")) << Nommes("b") << "at the master:\n" << Nommes("maitre");
    Kvsql("b", "DELETE FROM CLIENT WHERE IDClient = 20");
    Kvsql("b", "UPDATE CLIENT SET Nom = 'Zoé Ærø-Bérard' WHERE IDClient = 10");
    Kvsql("b", "DELETE FROM CLIENT WHERE IDClient = 1050");
    ASSERT_TRUE(bSynchronise('b')) << nErreurAbonne('b');
    EXPECT_EQ(Nommes("maitre"), "IDClient|Nom\n1|Anne-Sophie\n2|NULL\n4|Dédé\n10|Zoé Ærø-Bérard\n");
    EXPECT_EQ(Kvsql("maitre", "SELECT COUNT(*) AS N FROM CLIENT WHERE IDClient >= 100"), "N\n999\n");
    EXPECT_TRUE(Lignes("b") == Lignes("maitre")) << Nommes("b") << "at the master:\n" << Nommes("maitre");
    ASSERT_TRUE(bSynchronise('a')) << nErreurAbonne('a');
    EXPECT_TRUE(Lignes("a") == Lignes("maitre")) << Nommes("a") << "at the master:\n" << Nommes("maitre");
}

INSTANTIATE_TEST_SUITE_P(Modes, ReplicDeuxAbonnes, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "Connecte" : "Nomade"; });

// The master refusing the subscriber's journal: the round fails with the
// server's error handed to the application's database, the subscriber keeps
// its data, the master has nothing of it; the next round carries it.
TEST_F(ReplicNomade, MasterRefusingTheJournal) {
    ASSERT_TRUE(bInitialise('a')) << nErreurAbonne('a');
    Kvsql("a", "INSERT INTO CLIENT (IDClient, Nom) VALUES (30, 'Gaël')");
    RondeEchoueSansTrace("refuse");
    EXPECT_EQ(Kvsql("maitre", "SELECT COUNT(*) AS N FROM CLIENT WHERE IDClient = 30"), "N\n0\n");
    ASSERT_TRUE(m_maitre.bCommande("accepte"));
    ASSERT_TRUE(bSynchronise('a')) << nErreurAbonne('a');
    EXPECT_EQ(Kvsql("maitre", "SELECT IDClient, Nom FROM CLIENT WHERE IDClient = 30"), "IDClient|Nom\n30|Gaël\n");
    EXPECT_TRUE(Lignes("a") == Lignes("maitre")) << Nommes("a") << "at the master:\n" << Nommes("maitre");
}

// The server's answer cut in the middle of the master's journal: the round
// fails, nothing of the journal is played at the subscriber, and the next
// round brings it all.
TEST_F(ReplicNomade, AnswerCutMidRound) {
    ASSERT_TRUE(bInitialise('a')) << nErreurAbonne('a');
    Kvsql("maitre", "UPDATE CLIENT SET Nom = 'Client modifié' WHERE IDClient >= 100");
    RondeEchoueSansTrace("coupe");
    ASSERT_TRUE(bSynchronise('a')) << nErreurAbonne('a');
    EXPECT_TRUE(Lignes("a") == Lignes("maitre")) << Nommes("a") << "at the master:\n" << Nommes("maitre");
    EXPECT_EQ(Kvsql("a", "SELECT COUNT(*) AS N FROM CLIENT WHERE Nom = 'Client modifié'"), "N\n1000\n");
}

// A record changed on both sides between two rounds, and a record changed
// at the subscriber that the master deleted, settled by the description's
// conflict rule: 1 the master's change wins, 2 the subscriber's. The later
// change is the losing side's, so that "the latest wins" would answer
// otherwise.
struct SCasConflit {
    bool bConnecte;
    int nConflit;
    bool bAbonneEnDernier;  // the subscriber's change made after the master's
    const char* pszAttendu;
};
class ReplicConflit : public ReplicNomade, public ::testing::WithParamInterface<SCasConflit> {
protected:
    void SetUp() override {
        m_bConnecte = GetParam().bConnecte;
        if (m_bConnecte) OffreContextes();
        Prepare(GetParam().nConflit);
    }
};

TEST_P(ReplicConflit, SettledByTheRule) {
    const SCasConflit& c = GetParam();
    ASSERT_TRUE(bInitialise('a')) << nErreurAbonne('a');
    const auto Maitre = [this] {
        Kvsql("maitre", "UPDATE CLIENT SET Nom = 'Annie du maître' WHERE IDClient = 1");
        Kvsql("maitre", "DELETE FROM CLIENT WHERE IDClient = 2");
    };
    const auto Abonne = [this] {
        Kvsql("a", "UPDATE CLIENT SET Nom = 'Anne de l''abonné' WHERE IDClient = 1");
        Kvsql("a", "UPDATE CLIENT SET Nom = 'Bérénice de l''abonné' WHERE IDClient = 2");
    };
    SecondeSuivante();
    if (c.bAbonneEnDernier) {
        Maitre();
        SecondeSuivante();
        Abonne();
    } else {
        Abonne();
        SecondeSuivante();
        Maitre();
    }
    ASSERT_TRUE(bSynchronise('a')) << nErreurAbonne('a');
    EXPECT_EQ(Nommes("maitre"), c.pszAttendu);
    EXPECT_TRUE(Lignes("a") == Lignes("maitre")) << Nommes("a") << "at the master:\n" << Nommes("maitre");
}

constexpr const char* kMAITRE_GAGNE = "IDClient|Nom\n1|Annie du maître\n3|Chloé\n4|NULL\n";
constexpr const char* kABONNE_GAGNE = "IDClient|Nom\n1|Anne de l'abonné\n2|Bérénice de l'abonné\n3|Chloé\n4|NULL\n";
INSTANTIATE_TEST_SUITE_P(Regles, ReplicConflit,
                         ::testing::Values(SCasConflit{false, 1, true, kMAITRE_GAGNE},
                                           SCasConflit{false, 2, false, kABONNE_GAGNE},
                                           SCasConflit{true, 1, true, kMAITRE_GAGNE},
                                           SCasConflit{true, 2, false, kABONNE_GAGNE}),
                         [](const ::testing::TestParamInfo<SCasConflit>& i) {
                             return std::string(i.param.bConnecte ? "Connecte" : "Nomade") + "Regle" +
                                    std::to_string(i.param.nConflit);
                         });

// The engine on its own (proxy 182, as a host or a replication server asks
// for it), connected from a description file (mode 1) and nomadic (mode 3):
// the subscriber's database is the application's, in the folder of the
// execution parameters' full physical name, opened by the engine manager.
class ReplicAutonome : public ReplicNomade {
protected:
    void SetUp() override {
        ReplicNomade::SetUp();
        // The engine opens its contexts through the library shop, and has
        // the engine manager prepare them.
        kvhost::SetPasserellesExe(true);
        OffreContextes();
        m_pMoteur.reset(static_cast<IRplSynchro*>(m_pModule->pQueryProxy(182)));
        ASSERT_NE(m_pMoteur, nullptr);
    }
    void TearDown() override {
        m_pMoteur.reset();
        kvhost::SetPasserellesExe(false);
        ReplicNomade::TearDown();
    }
    // The application of subscriber b: its folder holds its data files.
    void Application(const std::string& sDossier) { m_p.m_sNomPhysique = W(sDossier + "/appli.wdk"); }
    unsigned nErreur() const { return m_e.nGetUserErrorCode(); }

    std::unique_ptr<IRplSynchro, void (*)(IRplSynchro*)> m_pMoteur{nullptr, [](IRplSynchro* p) { p->Release(); }};
    kvhost::CHostParametreExecution m_p;
    CXError m_e{nullptr};
};

TEST_F(ReplicAutonome, ConnectedFromTheDescriptionFile) {
    // The description of the master's database beside the replica folder.
    fs::copy_file(m_sDir + "/srv/N.ker", m_sDir + "/N.ker");
    ASSERT_TRUE(m_pMoteur->vbInitConnecte(W(m_sDir + "/N.ker").c_str(), W(m_sDir + "/b/rpl").c_str(), &m_e)) << nErreur();
    EXPECT_EQ(m_pMoteur->vnGetMode(), 1);
    // No application folder: the manager's refusal, nothing done.
    Application(m_sDir + "/absent");
    EXPECT_FALSE(m_pMoteur->vbInitialise(&m_p, nullptr, &m_e));
    EXPECT_EQ(nErreur(), 70008u);
    EXPECT_FALSE(m_pMoteur->vbEstInitialisee());
    Application(m_sDir + "/b");
    ASSERT_TRUE(m_pMoteur->vbInitialise(&m_p, nullptr, &m_e)) << nErreur() << " " << m_pMoteur->vpszGetErreur();
    EXPECT_TRUE(Lignes("b") == Lignes("maitre")) << Nommes("b");
    Kvsql("maitre", "UPDATE CLIENT SET Nom = 'Anne-Laure' WHERE IDClient = 1");
    Kvsql("b", "INSERT INTO CLIENT (IDClient, Nom) VALUES (40, 'Hélène')");
    Kvsql("b", "INSERT INTO CLIENT (IDClient, Nom) VALUES (41, NULL)");
    ASSERT_TRUE(m_pMoteur->vbSynchronise(&m_p, nullptr, &m_e)) << nErreur() << " " << m_pMoteur->vpszGetErreur();
    EXPECT_EQ(Nommes("maitre"), "IDClient|Nom\n1|Anne-Laure\n2|Bérénice\n3|Chloé\n4|NULL\n40|Hélène\n41|NULL\n");
    EXPECT_TRUE(Lignes("b") == Lignes("maitre")) << Nommes("b");
}

TEST_F(ReplicAutonome, NomadicThroughTheServer) {
    ASSERT_TRUE(m_pMoteur->vbInitNomade(L"N", W(m_maitre.sAdresse()).c_str(), L"abonne", L"Secret",
                                        W(m_sDir + "/b/rpl").c_str(), &m_e))
        << nErreur();
    EXPECT_EQ(m_pMoteur->vnGetMode(), 3);
    // The subscriber's database created where the application will be.
    Application(m_sDir + "/b/neuve");
    EXPECT_TRUE(m_pMoteur->vbCreeBaseLocalYQ(&m_p, L"", L"", &m_e)) << nErreur();
    EXPECT_TRUE(fs::is_directory(m_sDir + "/b/neuve"));
    Application(m_sDir + "/b");
    ASSERT_TRUE(m_pMoteur->vbInitialise(&m_p, nullptr, &m_e)) << nErreur() << " " << m_pMoteur->vpszGetErreur();
    EXPECT_TRUE(Lignes("b") == Lignes("maitre")) << Nommes("b");
    Kvsql("b", "UPDATE CLIENT SET Nom = 'Bérénice-Anaïs' WHERE IDClient = 2");
    Kvsql("maitre", "DELETE FROM CLIENT WHERE IDClient = 4");
    ASSERT_TRUE(m_pMoteur->vbSynchronise(&m_p, nullptr, &m_e)) << nErreur() << " " << m_pMoteur->vpszGetErreur();
    EXPECT_EQ(Nommes("maitre"), "IDClient|Nom\n1|Anne\n2|Bérénice-Anaïs\n3|Chloé\n");
    EXPECT_TRUE(Lignes("b") == Lignes("maitre")) << Nommes("b");
}

}  // namespace essai_replic_nomade
#endif
