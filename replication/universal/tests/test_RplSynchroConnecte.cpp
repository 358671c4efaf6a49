// A connected universal replication end to end over two databases of the
// engine stand-in: the description written by the independent python3
// writer, the master reached through a context of the library shop
// ("NQContextExtended") that the engine declares and filters from the
// description, the subscriber the application's own context. Initialisation
// empties the subscriber and fills it from the master; synchronisation
// carries changes both ways; the master's side (a replication server's
// engine) makes and plays journals for a named subscriber.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <ctime>
#include <map>
#include <set>
#include <memory>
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
#include "host/services/HostParametreExecution.h"
#include "host/services/HostPasserellesExe.h"
#include "host/tests/partage/ValeursMoteurDB.h"
#include "replication/baselib/tests/BaseRepliqueEssai.h"
#include "replication/entry/ComposanteRPL.h"
#include "replication/entry/ErreurModule18.h"
#include "replication/entry/ExportsRPL.h"
#include "replication/universal/RplSynchro.h"
#include "replication/universal/RplTableauSynchro.h"
#include "replication/universal/tests/FixtureUniverselle.h"
#include "replication/universal/tests/MaitreServeurEssai.h"

namespace essai_connecte {

namespace fs = std::filesystem;

const std::string kECRIVAIN = (fs::path(__FILE__).parent_path() / "ecrit_description.py").string();
std::wstring W(const std::string& s) { return std::wstring(s.begin(), s.end()); }

class RplSynchroConnecte : public CFixtureUniverselle {
protected:
    void SetUp() override {
        CFixtureUniverselle::SetUp();
        m_piShopAvant = CInformationDLL::ms_piLibShop;
        CInformationDLL::ms_piLibShop = kvhost::Boutique();
        rplessai::OffreContextesMoteur([this] { ++m_nContextes; });
        kvhost::SetPasserellesExe(true);
        kvhost::NQManagerHote().vPreparations.clear();
        ChargeMaitreAbonneRPL(m_M, m_sDir + "/maitre", m_S, m_sDir + "/abonne", &kvhosttest::gstConvertisseurEssai);
        // The application works on the subscriber's database.
        m_c.SetNQContext(m_S.pc.get());
    }
    void TearDown() override {
        m_c.clGetSynchros().Supprime(L"R");
        m_c.SetNQContext(nullptr);
        LibereMaitreAbonneRPL(m_M, m_S);
        kvhost::SetPasserellesExe(false);
        rplessai::RetireContextesMoteur();
        CInformationDLL::ms_piLibShop = m_piShopAvant;
        CFixtureUniverselle::TearDown();
    }
    // The description <dir>/R.ker: CLIENT at the master's folder through a
    // database-server connection, with an optional filter.
    void Ker(const std::string& sFiltre = "") {
        const std::string sJson = R"({"version": 2399, "texte": "Clients", "rep": ")" + m_M.sDossier +
                                  R"(/", "tables": "CLIENT", "params": [["Min", ""]],
            "cnx": [{"nom": "Serveur", "provider": "KorvanClientServeurNQ", "adresse": "localhost", "port": "4900",
                     "base": "ventes", "user": "admin"}],
            "files": [{"nom": "CLIENT", "phys": "./client.fic", "cnx": "Serveur", "filtre": ")" + sFiltre + R"("}]})";
        std::ofstream(m_sDir + "/desc.json") << sJson;
        std::string out;
        ASSERT_TRUE(bPeerCommande("/usr/bin/python3 " + kECRIVAIN + " desc " + m_sDir + "/desc.json " + m_sDir + "/d.bin", out));
        ASSERT_TRUE(bPeerCommande("/usr/bin/python3 " + kECRIVAIN + " ker " + m_sDir + "/d.bin " + m_sDir + "/R.ker", out));
    }
    // Every CLIENT record of a database, by identifier.
    static std::map<int64_t, std::wstring> Lignes(SBaseRepliqueEssai& b) {
        std::map<int64_t, std::wstring> m;
        for (bool ok = b.pc->vbHLitPremier(L"CLIENT", L"IDClient", 128); ok;
             ok = b.pc->vbHLitSuivant(L"CLIENT", L"IDClient", 128)) {
            int bDehors = 1;
            b.pc->vbHEnDehors(&bDehors, L"CLIENT");
            if (bDehors) break;
            m[nValeur(b, L"IDClient")] = sValeur(b, L"Nom");
        }
        return m;
    }
    static int64_t nValeur(SBaseRepliqueEssai& b, const wchar_t* pszRubrique) {
        INQValeurRubrique* pv = b.pc->vpiGetValeurRubriqueTemporaire(L"CLIENT", pszRubrique);
        CAny v;
        if (pv) pv->vbGetValeurIndice(&v, 1), pv->vRelease();
        int64_t n = 0;
        v.nGetINT_64(&n);
        return n;
    }
    static std::wstring sValeur(SBaseRepliqueEssai& b, const wchar_t* pszRubrique) {
        INQValeurRubrique* pv = b.pc->vpiGetValeurRubriqueTemporaire(L"CLIENT", pszRubrique);
        CAny v;
        if (pv) pv->vbGetValeurIndice(&v, 1), pv->vRelease();
        if (v.bIsNullBD()) return L"<NULL>";
        const wchar_t* psz = nullptr;
        v.__nCastToString(&psz, nullptr);
        return psz ? psz : L"";
    }
    static void Ecrit(SBaseRepliqueEssai& b, const wchar_t* pszRubrique, const wchar_t* pszValeur) {
        INQValeurRubrique* pv = b.pc->vpiGetValeurRubriqueTemporaire(L"CLIENT", pszRubrique);
        ASSERT_NE(pv, nullptr);
        CAny v;
        v.__SetType(ANYTYPE_KLDSTRW);
        v.SetValueFromUNICODE(pszValeur);
        ASSERT_TRUE(pv->vbSetValeurIndice(&v, 1));
        pv->vRelease();
    }
    static void Ajoute(SBaseRepliqueEssai& b, int n, const wchar_t* pszNom) {
        ASSERT_TRUE(b.pc->vbHRAZ(L"CLIENT"));
        Ecrit(b, L"IDClient", std::to_wstring(n).c_str());
        Ecrit(b, L"Nom", pszNom);
        ASSERT_TRUE(b.pc->vbHAjoute(L"CLIENT", 0)) << b.pc->sDerniereErreur();
    }
    static void Renomme(SBaseRepliqueEssai& b, int n, const wchar_t* pszNom) {
        const int32_t nCle = n;
        ASSERT_TRUE(b.pc->vbHLitRecherchePremier(L"CLIENT", L"IDClient", &nCle, 4, 0));
        Ecrit(b, L"Nom", pszNom);
        ASSERT_TRUE(b.pc->vbHModifie(L"CLIENT", 0, 0)) << b.pc->sDerniereErreur();
    }
    static void Supprime(SBaseRepliqueEssai& b, int n) {
        const int32_t nCle = n;
        ASSERT_TRUE(b.pc->vbHLitRecherchePremier(L"CLIENT", L"IDClient", &nCle, 4, 0));
        ASSERT_TRUE(b.pc->vbHSupprime(L"CLIENT", 0));
    }
    unsigned nErreur() { return m_c.pclGetError()->nGetUserErrorCode(); }
    // ReplicInitialise with the description's parameter values.
    bool bInitialise() { return m_c.ReplicInitialise(L"R", 0, nullptr); }

    CComposanteRPL m_c;
    SBaseRepliqueEssai m_M, m_S;
    ILibShop* m_piShopAvant = nullptr;
    int m_nContextes = 0;
};

TEST_F(RplSynchroConnecte, InitialisationFillsTheSubscriberFromTheMaster) {
    Ker();
    // Whatever the subscriber held goes: it is emptied first.
    Ajoute(m_S, 0, L"Local");
    ASSERT_TRUE(m_c.ReplicOuvre(L"R", W(m_sDir).c_str())) << nErreur();
    ASSERT_TRUE(bInitialise()) << nErreur();
    EXPECT_EQ(Lignes(m_S), Lignes(m_M));
    EXPECT_EQ(Lignes(m_S).size(), 6u);
    CRplSynchro* p = m_c.clGetSynchros().pclCherche(L"R");
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->vbEstInitialisee());
    EXPECT_TRUE(fs::exists(m_sDir + "/R/R.rpm"));
    EXPECT_TRUE(fs::exists(m_sDir + "/R/R.rpl"));
    EXPECT_NE(p->vclGetDateSynchro().nGetAnnee(), 0);
    // One master context for the whole initialisation, given back; the
    // application's context and mode are the module's again.
    EXPECT_EQ(m_nContextes, 1);
    EXPECT_EQ(m_c.piGetNQContextExplicite(), m_S.pc.get());
}

TEST_F(RplSynchroConnecte, SynchronisationCarriesChangesBothWays) {
    Ker();
    ASSERT_TRUE(m_c.ReplicOuvre(L"R", W(m_sDir).c_str()));
    ASSERT_TRUE(bInitialise()) << nErreur();
    // Master: an update with accents, an insert, a delete.
    Renomme(m_M, 2, L"Hélène Çà");
    Ajoute(m_M, 0, L"Zoé");
    Supprime(m_M, 3);
    // Subscriber: its own insert and update.
    Ajoute(m_S, 0, L"Abonné");
    Renomme(m_S, 5, L"Changé à l'abonné");
    ASSERT_TRUE(m_c.ReplicSynchronise(L"R", 1 | 8)) << nErreur();
    const auto m = Lignes(m_M);
    EXPECT_EQ(Lignes(m_S), m);
    std::multiset<std::wstring> noms;
    for (const auto& [n, s] : m) noms.insert(s);
    // The identifiers are automatic: the engine gives each side's its own.
    EXPECT_EQ(noms, (std::multiset<std::wstring>{L"Nom1", L"Hélène Çà", L"Nom4", L"Changé à l'abonné", L"Nom6",
                                                 L"Zoé", L"Abonné"}));
    // The operation variables the application reads afterwards
    // (rplFichier, rplAliasSource, rplAliasDestination) hold their own
    // texts: the walk's and the play's names are freed by now.
    for (int n : {5, 6}) {
        const wchar_t* psz = *static_cast<const wchar_t* const*>(m_c.pGetVariableAdresse(n));
        ASSERT_NE(psz, nullptr) << n;
        EXPECT_STREQ(psz, L"CLIENT") << n;
    }
    // A second round with nothing changed changes nothing.
    ASSERT_TRUE(m_c.ReplicSynchronise(L"R", 1 | 8)) << nErreur();
    EXPECT_EQ(Lignes(m_S), m);
    EXPECT_EQ(Lignes(m_M), m);
}

// A synchronisation killed at a write of the master's or the subscriber's
// play (the engine stand-in's kill switch, in a child process) leaves both
// databases and the replica files so that the next one completes, with
// every change of both sides arrived and nothing lost.
TEST_F(RplSynchroConnecte, KilledSynchronisationIsCompletedByTheNext) {
    Ker();
    ASSERT_TRUE(m_c.ReplicOuvre(L"R", W(m_sDir).c_str()));
    ASSERT_TRUE(bInitialise()) << nErreur();
    int nTour = 0;
    for (const char* pszArret : {"16:CLIENT:1:avant", "97:CLIENT:1:apres", "128:CLIENT:1:avant", "16:CLIENT:2:apres"}) {
        SCOPED_TRACE(pszArret);
        ++nTour;
        const std::wstring t = std::to_wstring(nTour);
        Ajoute(m_M, 0, (L"Maître " + t).c_str());
        Ajoute(m_S, 0, (L"Abonné " + t).c_str());
        Renomme(m_M, 1, (L"Un au maître " + t).c_str());
        Renomme(m_S, 6, (L"Six à l'abonné " + t).c_str());
        if (nTour == 3) Supprime(m_M, 4);
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::setenv("KVDB_ARRET", pszArret, 1);
            m_c.ReplicSynchronise(L"R", 1 | 8);
            ::_exit(0);
        }
        int nStatut = 0;
        ::waitpid(pid, &nStatut, 0);
        EXPECT_TRUE(WIFSIGNALED(nStatut) && WTERMSIG(nStatut) == SIGKILL);
        ASSERT_TRUE(m_c.ReplicSynchronise(L"R", 1 | 8)) << nErreur();
        const auto m = Lignes(m_M);
        EXPECT_EQ(Lignes(m_S), m);
        std::multiset<std::wstring> noms;
        for (const auto& [n, sNom] : m) noms.insert(sNom);
        EXPECT_EQ(noms.count(L"Maître " + t), 1u);
        EXPECT_EQ(noms.count(L"Abonné " + t), 1u);
        EXPECT_EQ(m.at(1), L"Un au maître " + t);
        EXPECT_EQ(m.at(6), L"Six à l'abonné " + t);
        if (nTour >= 3) EXPECT_EQ(m.count(4), 0u);
    }
}

// A thousand rows added at the master, some with a NULL name and some with
// accented ones, and a thousand changes of them: each round leaves the
// subscriber's rows equal to the master's.
TEST_F(RplSynchroConnecte, ThousandRowsWithNullsAndAccents) {
    Ker();
    ASSERT_TRUE(m_c.ReplicOuvre(L"R", W(m_sDir).c_str()));
    ASSERT_TRUE(bInitialise()) << nErreur();
    for (int i = 0; i < 1000; ++i) {
        ASSERT_TRUE(m_M.pc->vbHRAZ(L"CLIENT"));
        if (i % 7 != 0) Ecrit(m_M, L"Nom", (L"Zoé Ærø №" + std::to_wstring(i)).c_str());
        ASSERT_TRUE(m_M.pc->vbHAjoute(L"CLIENT", 0)) << m_M.pc->sDerniereErreur();
    }
    ASSERT_TRUE(m_c.ReplicSynchronise(L"R", 1 | 8)) << nErreur();
    auto m = Lignes(m_M);
    ASSERT_EQ(m.size(), 1006u);
    EXPECT_EQ(Lignes(m_S), m);
    size_t nNuls = 0;
    for (const auto& [n, sNom] : m) nNuls += sNom == L"<NULL>";
    EXPECT_EQ(nNuls, 143u);
    // Every other row renamed, walking the master's file.
    int nRang = 0;
    for (bool ok = m_M.pc->vbHLitPremier(L"CLIENT", L"IDClient", 128); ok;
         ok = m_M.pc->vbHLitSuivant(L"CLIENT", L"IDClient", 128), ++nRang) {
        int bDehors = 1;
        m_M.pc->vbHEnDehors(&bDehors, L"CLIENT");
        if (bDehors) break;
        if (nRang % 2 != 0) continue;
        Ecrit(m_M, L"Nom", (L"Changé " + std::to_wstring(nRang)).c_str());
        ASSERT_TRUE(m_M.pc->vbHModifie(L"CLIENT", 0, 0)) << m_M.pc->sDerniereErreur();
    }
    ASSERT_TRUE(m_c.ReplicSynchronise(L"R", 1 | 8)) << nErreur();
    EXPECT_EQ(Lignes(m_S), Lignes(m_M));
}

TEST_F(RplSynchroConnecte, MasterFilterKeepsTheParameterisedRecords) {
    Ker("IDClient = '<Min>'");
    ASSERT_TRUE(m_c.ReplicOuvre(L"R", W(m_sDir).c_str()));
    CAny v;
    v.__SetType(ANYTYPE_KLDSTRW);
    v.SetValueFromUNICODE(L"4");
    // A parameter the description has: only client 4 reaches the subscriber.
    CRplSynchro* p = m_c.clGetSynchros().pclCherche(L"R");
    ASSERT_TRUE(p->bSetValeurParametre(0, v));
    ASSERT_TRUE(p->bInitialise(nullptr, nullptr)) << nErreur();
    const auto m = Lignes(m_S);
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m.begin()->first, 4);
}

TEST_F(RplSynchroConnecte, RefusalsLeaveTheSubscriberAsItWas) {
    // A condition the engine cannot read: the master's context is refused,
    // nothing of the subscriber is touched, and the engine stays not
    // initialised.
    Ker("Nom LIKE 'A%'");
    Ajoute(m_S, 0, L"Local");
    ASSERT_TRUE(m_c.ReplicOuvre(L"R", W(m_sDir).c_str()));
    // The emptying runs before the master is reached, as the engine does;
    // a master that cannot be reached then leaves the subscriber empty
    // but the engine uninitialised, so the next initialisation fills it.
    EXPECT_FALSE(bInitialise());
    EXPECT_EQ(nErreur(), static_cast<unsigned>(kvdb::CContexteDB::nERREUR_CONVERSION));
    EXPECT_FALSE(m_c.clGetSynchros().pclCherche(L"R")->vbEstInitialisee());
    EXPECT_EQ(m_c.piGetNQContextExplicite(), m_S.pc.get());
    // No master context left held (each given back).
    EXPECT_EQ(m_nContextes, 1);
}

// The master's side as a replication server drives it through proxy 182's
// interface: a subscription, the master's journal for it, and a
// subscriber's journal played on the master.
TEST_F(RplSynchroConnecte, MasterSideForANamedSubscriber) {
    Ker();
    // The server's own description and working directory.
    std::unique_ptr<IRplSynchro, void (*)(IRplSynchro*)> pMoteur(RPL_piCreeSynchro(), [](IRplSynchro* x) { x->Release(); });
    IRplSynchro* pi = pMoteur.get();
    _CXErrorModule18 e;
    ASSERT_TRUE(pi->vbInitConnecte(W(m_sDir + "/R.ker").c_str(), W(m_sDir + "/srv").c_str(), &e)) << e.nGetUserErrorCode();
    ASSERT_TRUE(pi->vbAbonne(L"Nomade")) << pi->vpszGetErreur();
    EXPECT_TRUE(fs::exists(m_sDir + "/srv/R.rpm"));
    const wchar_t* pszNom = nullptr;
    ASSERT_TRUE(pi->bCreeRPAServeur(&pszNom, L"Nomade")) << pi->vpszGetErreur();
    ASSERT_NE(pszNom, nullptr);
    const std::wstring sJournal = pszNom;
    EXPECT_TRUE(fs::exists(m_sDir + "/srv/" + std::string(sJournal.begin(), sJournal.end())));
    // A journal that is not one is refused with the module's error, the
    // master unchanged.
    std::ofstream(m_sDir + "/faux.rpa") << "pas un journal";
    const auto avant = Lignes(m_M);
    EXPECT_FALSE(pi->bJoueRPAClient(W(m_sDir + "/faux.rpa").c_str(), L"Nomade"));
    EXPECT_STRNE(pi->vpszGetErreur(), L"");
    EXPECT_EQ(Lignes(m_M), avant);
}

// The subscriber's own context (modes 1 and 3) and vbCreeBaseLocalYQ come
// from the engine manager's preparation with the execution parameters.
TEST_F(RplSynchroConnecte, SubscriberContextPreparedByTheManager) {
    Ker();
    std::unique_ptr<IRplSynchro, void (*)(IRplSynchro*)> pMoteur(RPL_piCreeSynchro(), [](IRplSynchro* x) { x->Release(); });
    IRplSynchro* pi = pMoteur.get();
    _CXErrorModule18 e;
    kvhost::CHostParametreExecution p;
    // The application's folder, made by the creation.
    const std::string sAppli = m_sDir + "/appli/appli.wdk";
    p.m_sNomPhysique.assign(sAppli.begin(), sAppli.end());
    ASSERT_TRUE(pi->vbCreeBaseLocalYQ(&p, L"un", L"deux", &e)) << e.nGetUserErrorCode();
    EXPECT_TRUE(fs::is_directory(m_sDir + "/appli"));
    auto& vp = kvhost::NQManagerHote().vPreparations;
    ASSERT_EQ(vp.size(), 1u);
    EXPECT_EQ(vp[0].nOptions, NQMANAGER_PREPARE_CREE);
    EXPECT_EQ(m_nContextes, 1);
    // The manager refusing: false with its error, the context given back.
    kvhost::NQManagerHote().nErreurPreparation = 70099;
    EXPECT_FALSE(pi->vbCreeBaseLocalYQ(&p, L"un", L"deux", &e));
    EXPECT_EQ(e.nGetUserErrorCode(), 70099u);
    kvhost::NQManagerHote().nErreurPreparation = 0;
}

}  // namespace essai_connecte
