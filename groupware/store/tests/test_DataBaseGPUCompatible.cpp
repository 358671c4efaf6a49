// The compatible store over the engine stand-in: the first start on empty
// folders, the supervisor's setting, logins and typed
// passwords (the password to enter set once), user information, added users
// and the connection log, a whole run in the English naming set, and the
// rights enumeration over the SQL module (the configuration and the window
// given to the query as values).
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/abi/INQValeurRubrique.h"
#include "base/resources/accesdllres.h"
#include "base/system/MessageBox.h"
#include "groupware/entry/ModuleGPU.h"
#include "groupware/session/Groupware.h"
#include "groupware/store/DataBaseGPUCompatible.h"
#include "groupware/store/FichiersGPU.h"
#include "groupware/testing/DescriptionsEssaiGPU.h"
#include "groupware/testing/MachineEssaiGPU.h"
#include "host/db/ContexteDB.h"
#include "host/db/FichierDB.h"
#include "host/db/LiaisonDB.h"
#include "host/driver/ModulesBoutique.h"
#include "host/kvsql/ExecuteurRequetesSQL.h"
#include "host/services/HostBoutique.h"
#include "host/tests/partage/FixtureServicesHote.h"
#include "host/tests/partage/MoteurDB.h"

namespace {

using kvhost::EFormeService;

class DataBaseGPUCompatible : public CFixtureServicesHote {
protected:
    void SetUp() override {
        CFixtureServicesHote::SetUp();
        kvdb::CContexteDB::SetConvertisseur(&kvhosttest::gstConvertisseurMoteur);
        AjouteDescriptionsEssaiGPU();
        // Each store's own context: a new one per query, kept by the test.
        kvhost::AjouteService(EFormeService::Proxy, 72, 7, L"NQContextExtended", 0, [this] {
            m_tabContextes.push_back(std::make_unique<kvdb::CContexteDB>(nullptr));
            return static_cast<void*>(static_cast<INQContextExtended*>(m_tabContextes.back().get()));
        });
        m_piShopAvant = CGroupware::ms_piLibShop;
        CGroupware::ms_piLibShop = kvhost::Boutique();
        CGroupware::ms_bVersionUS = 0;
        ::setenv("GPW_MOTPASSE_SUPERVISEUR", "Depart1", 1);
        m_sRep = sRepertoireEssaiGPU("kvgpucompat");
        ASSERT_FALSE(m_sRep.empty());
        m_wRep.assign(m_sRep.begin(), m_sRep.end());
    }
    void TearDown() override {
        ::unsetenv("GPW_MOTPASSE_SUPERVISEUR");
        CGroupware::ms_bVersionUS = 0;
        CGroupware::ms_piLibShop = m_piShopAvant;
        kvhost::SupprimeService(EFormeService::Proxy, 72, 7);
        SupprimeDescriptionsEssaiGPU();
        kvdb::CContexteDB::SetConvertisseur(nullptr);
        std::system(("rm -rf '" + m_sRep + "'").c_str());
        CFixtureServicesHote::TearDown();
    }
    bool bInit(CDataBaseGPUCompatible& b) { return b.vbInit(nullptr, m_wRep.c_str(), m_wRep.c_str(), L""); }
    static int64_t nNb(CDataBaseGPUCompatible& b, eFichierGPU e) {
        return b.m_clContexteNQ.HNbEnr(CDataBaseGPUCompatible::pszFichier(e), 1);
    }
    // Sets the current user's password-to-enter flag, as an administrator would.
    static void DemandeMotPasse(CDataBaseGPUCompatible& b) {
        INQContext* pc = b.m_clContexteNQ.piGetNQContext();
        INQValeurRubrique* pi = pc->vpiGetValeurRubrique(CDataBaseGPUCompatible::pszFichier(GPU_FIC_UTILISATEUR),
                                                         CDataBaseGPUCompatible::pszRubrique(GPU_FIC_UTILISATEUR, L"MotPasseASaisir"));
        ASSERT_NE(pi, nullptr);
        int32_t n = 1;
        ASSERT_TRUE(pi->vbSetBuffer(&n, 4, -1, 0));
        pi->vRelease();
        ASSERT_TRUE(b.m_clContexteNQ.HModifie(CDataBaseGPUCompatible::pszFichier(GPU_FIC_UTILISATEUR), 0, 128));
    }
    // The engine context the shop gave the store.
    kvdb::CContexteDB* pContexte(CDataBaseGPUCompatible& b) {
        for (auto& p : m_tabContextes)
            if (static_cast<INQContext*>(p.get()) == b.m_clContexteNQ.piGetNQContext()) return p.get();
        return nullptr;
    }
    std::string m_sRep;
    std::wstring m_wRep;
    std::vector<std::unique_ptr<kvdb::CContexteDB>> m_tabContextes;
    ILibShop* m_piShopAvant = nullptr;
};

TEST_F(DataBaseGPUCompatible, FirstStartSeedsAndTheSupervisorLogsIn) {
    {
        CDataBaseGPUCompatible b(L"Compta");
        ASSERT_TRUE(bInit(b)) << (b.m_clErreur.pszGetUserMessage() ? "" : "no message");
        for (const char* psz : {"gpwutilisateur", "gpwutilisateurconfiguration", "gpwconfiguration",
                                "gpwconfigurationelement", "gpwelement", "gpwhistoriqueconnexion"})
            EXPECT_EQ(::access((m_sRep + "/" + psz + ".fic").c_str(), F_OK), 0) << psz;
        EXPECT_EQ(nNb(b, GPU_FIC_CONFIGURATION), 3);
        EXPECT_EQ(nNb(b, GPU_FIC_UTILISATEUR), 1);
        EXPECT_EQ(nNb(b, GPU_FIC_UTILISATEURCONFIGURATION), 1);

        b.m_sLogin = L"superviseur";
        EXPECT_EQ(b._veVerifLogin(nullptr, nullptr, nullptr), 5);
        EXPECT_STREQ(b.m_sLogin.pszGet(), L"SUPERVISEUR");
        EXPECT_EQ(b._veVerifMotPasse(L"wrong", nullptr), 3);
        EXPECT_EQ(b._veVerifMotPasse(L"DEPART1", nullptr), 0);  // case ignored
        CTString s;
        ASSERT_TRUE(b.vbRecupInfoUtilisateur(3, &s, nullptr));  // through "DEFAUT"
        EXPECT_STREQ(s.pszGet(), L"SUPERVISEUR");
        int n = 0;
        ASSERT_TRUE(b.vbRecupInfoUtilisateur(4, &n, nullptr));
        EXPECT_EQ(n, 1);
    }
    // A second start on the same folders opens the files again and adds
    // nothing: no configuration, no second supervisor.
    CDataBaseGPUCompatible b(L"Compta");
    ASSERT_TRUE(bInit(b));
    EXPECT_EQ(nNb(b, GPU_FIC_CONFIGURATION), 3);
    EXPECT_EQ(nNb(b, GPU_FIC_UTILISATEUR), 1);
    EXPECT_EQ(nNb(b, GPU_FIC_UTILISATEURCONFIGURATION), 1);
    b.m_sLogin = L"SUPERVISEUR";
    EXPECT_EQ(b._veVerifLogin(nullptr, nullptr, nullptr), 5);
}

TEST_F(DataBaseGPUCompatible, NoSupervisorWithoutItsSetting) {
    ::unsetenv("GPW_MOTPASSE_SUPERVISEUR");
    CDataBaseGPUCompatible b(L"Compta");
    EXPECT_FALSE(bInit(b));
    ASSERT_NE(b.m_clErreur.pszGetUserMessage(), nullptr);
    EXPECT_NE(std::wstring(b.m_clErreur.pszGetUserMessage()).find(L"GPW_MOTPASSE_SUPERVISEUR"), std::wstring::npos);
    EXPECT_EQ(nNb(b, GPU_FIC_UTILISATEUR), 0);
}

TEST_F(DataBaseGPUCompatible, UsersPasswordsToEnterAndTheLog) {
    CDataBaseGPUCompatible b(L"Compta");
    ASSERT_TRUE(bInit(b));
    b._vAjouteUtilisateur(L"PAUL", L"Durand", L"Paul");
    b._vAjouteUtilisateur(L"PAUL", L"Autre", L"Autre");  // already there: nothing
    EXPECT_EQ(nNb(b, GPU_FIC_UTILISATEUR), 2);
    EXPECT_EQ(nNb(b, GPU_FIC_UTILISATEURCONFIGURATION), 2);

    b.m_sLogin = L"personne";
    EXPECT_EQ(b._veVerifLogin(nullptr, nullptr, nullptr), 2);
    b.m_sLogin = L"paul";
    EXPECT_EQ(b._veVerifLogin(nullptr, nullptr, nullptr), 0);
    EXPECT_STREQ(b.m_sLogin.pszGet(), L"PAUL");
    EXPECT_EQ(b._veVerifMotPasse(L"x", nullptr), 3);

    // The password to enter: the first one typed becomes the password, once.
    DemandeMotPasse(b);
    EXPECT_EQ(b._veVerifMotPasse(L"Neuf", nullptr), 0);
    EXPECT_EQ(b._veVerifMotPasse(L"Autre", nullptr), 3);
    EXPECT_EQ(b._veVerifMotPasse(L"NEUF", nullptr), 0);

    CTString s;
    ASSERT_TRUE(b.vbRecupInfoUtilisateur(1, &s, nullptr));
    EXPECT_STREQ(s.pszGet(), L"Durand");
    ASSERT_TRUE(b.vbRecupInfoUtilisateur(2, &s, nullptr));
    EXPECT_STREQ(s.pszGet(), L"Paul");
    EXPECT_FALSE(b.vbRecupInfoUtilisateur(3, &s, nullptr));  // a configuration for no application
    int n = 7;
    ASSERT_TRUE(b.vbRecupInfoUtilisateur(4, &n, nullptr));
    EXPECT_EQ(n, 0);

    b._vAjouteLogConnexion(L"PAUL", L"Compta", L"20270101", L"101500", L"127.0.0.1");
    EXPECT_EQ(nNb(b, GPU_FIC_LOGCONNEXION), 1);
}

TEST_F(DataBaseGPUCompatible, EnglishSetInOneRun) {
    CGroupware::ms_bVersionUS = 1;
    CDataBaseGPUCompatible b(L"Compta");
    ASSERT_TRUE(bInit(b));
    EXPECT_EQ(::access((m_sRep + "/gpwuser.fic").c_str(), F_OK), 0);
    EXPECT_EQ(::access((m_sRep + "/gpwutilisateur.fic").c_str(), F_OK), -1);
    EXPECT_EQ(nNb(b, GPU_FIC_CONFIGURATION), 3);
    b.m_sLogin = L"supervisor";
    EXPECT_EQ(b._veVerifLogin(nullptr, nullptr, nullptr), 5);
    EXPECT_EQ(b._veVerifMotPasse(L"depart1", nullptr), 0);
    CTString s;
    ASSERT_TRUE(b.vbRecupInfoUtilisateur(3, &s, nullptr));
    EXPECT_STREQ(s.pszGet(), L"SUPERVISOR");
}

// Data files on disk whose items differ from the description (an item
// missing, one more): the start fails with the engine's 70016 (the
// user-configurations file after its retry in the older structure), and
// the file keeps its records.
TEST_F(DataBaseGPUCompatible, FilesOfAnotherStructureRefusedAndKept) {
    const struct {
        const char* pszFichier;
        std::vector<const wchar_t*> tabRubriques;
    } tab[] = {{"gpwutilisateurconfiguration", {L"Login", L"Configuration"}},
               {"gpwutilisateurconfiguration", {L"Configuration", L"Login", L"Application", L"Autre"}},
               {"gpwutilisateur", {L"Login", L"Nom"}}};
    int i = 0;
    for (const auto& c : tab) {
        SCOPED_TRACE(c.pszFichier);
        const std::string sRep = m_sRep + "/" + std::to_string(++i);
        std::filesystem::create_directory(sRep);
        kvdb::STable t;
        for (const wchar_t* psz : c.tabRubriques) {
            kvdb::SRubrique r;
            r.sNom = psz;
            r.nType = kvdb::nTypeDepuisTypeMoteur(29);
            r.nTaille = 255;
            t.tabRubriques.push_back(r);
        }
        const std::string sChemin = sRep + "/" + c.pszFichier + ".fic";
        std::string sErreur;
        {
            auto p = kvdb::CFichierDB::Cree(sChemin, t, &sErreur);
            ASSERT_TRUE(p) << sErreur;
            uint64_t n = 0;
            ASSERT_TRUE(p->bAjoute(std::vector<kvdb::SValeur>(t.tabRubriques.size(),
                                                              kvdb::SValeur::Texte(kvdb::EGenre::TexteW, L"MARIE")),
                                   &n, false));
        }
        CDataBaseGPUCompatible b(L"Compta");
        const std::wstring wRep(sRep.begin(), sRep.end());
        EXPECT_FALSE(b.vbInit(nullptr, wRep.c_str(), wRep.c_str(), L""));
        EXPECT_EQ(b.m_clErreur.nGetUserErrorCode(), 70016u);
        auto p = kvdb::CFichierDB::Ouvre(sChemin, &sErreur);
        ASSERT_TRUE(p) << sErreur;
        EXPECT_EQ(p->nNbEnr(), 1);
    }
}

// The structure update of a user-configurations file in the older structure
// (its "Login_Configuration" key unique), offered at the supervisor's login.
// Its message boxes go through the base library's message box to the GUI
// objects module's stand-in, loaded from the current folder, which answers
// them in order.
class StructureGPUCompatible : public DataBaseGPUCompatible {
protected:
    void SetUp() override {
        DataBaseGPUCompatible::SetUp();
        if (HasFatalFailure()) return;
        m_sAvant = std::filesystem::current_path().string();
        m_sModule = sRepertoireEssaiGPU("kvgpuobj");
        ASSERT_FALSE(m_sModule.empty());
        std::filesystem::copy_file(KV_FAKEOBJ_PATH, m_sModule + "/kv250obj64.so");
        std::filesystem::current_path(m_sModule);
        m_hModule = dlopen((m_sModule + "/kv250obj64.so").c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(m_hModule, nullptr) << dlerror();
    }
    void TearDown() override {
        if (m_hModule) dlclose(m_hModule);
        if (!m_sAvant.empty()) std::filesystem::current_path(m_sAvant);
        if (!m_sModule.empty()) std::system(("rm -rf '" + m_sModule + "'").c_str());
        DataBaseGPUCompatible::TearDown();
    }
    template <typename F>
    F pfn(const char* pszNom) {
        return reinterpret_cast<F>(dlsym(m_hModule, pszNom));
    }
    void Repond(std::vector<int> tab) {
        pfn<void (*)(const int*, int)>("FakeObj_ProgrammeSuite")(tab.data(), static_cast<int>(tab.size()));
    }
    // The boxes shown since the answers were given: the message each text
    // begins with (3309 ... 3312, 0 for another text), all titled 3311.
    std::vector<unsigned> Boites() {
        std::vector<unsigned> tab;
        for (int i = 0; i < pfn<int (*)()>("FakeObj_nAppels")(); ++i) {
            const std::wstring sTexte = pfn<const wchar_t* (*)(int)>("FakeObj_pszTexteBoite")(i);
            EXPECT_EQ(sTexte.empty() ? L"" : pfn<const wchar_t* (*)(int)>("FakeObj_pszTitreBoite")(i), sMessage(3311));
            unsigned n = 0;
            for (unsigned m : {3309u, 3310u, 3312u}) {
                const std::wstring sDebut = sMessage(m).substr(0, sMessage(m).find(L"%s"));
                if (!sDebut.empty() && sTexte.rfind(sDebut, 0) == 0) n = m;
            }
            tab.push_back(n);
        }
        return tab;
    }
    static std::wstring sMessage(unsigned n) {
        CTString s;
        return DLLRES_bLoadString(&gstMyModuleInfo2, n, &s, 0) && s.pszGet() ? s.pszGet() : L"";
    }
    // The folder's user-configurations file made in the older structure,
    // with the supervisor's record and two users' configurations.
    void FichierAncien(const std::wstring& wRep) {
        CDataBaseGPUCompatible b(L"Compta");
        b.m_bAncienneStructure = 1;
        ASSERT_TRUE(b.vbInit(nullptr, wRep.c_str(), wRep.c_str(), L""));
        for (const wchar_t* psz : {L"MARIE", L"PAUL"}) b._vAjouteUtilisateur(psz, psz, psz);
        ASSERT_EQ(nNb(b, GPU_FIC_UTILISATEURCONFIGURATION), 3);
    }
    // A second configuration of MARIE for another application, with the
    // configuration she has already: refused by the older structure only.
    static bool bDeuxiemeConfiguration(CNQContext& c) {
        const wchar_t* pszUC = CDataBaseGPUCompatible::pszFichier(GPU_FIC_UTILISATEURCONFIGURATION);
        INQContext* pc = c.piGetNQContext();
        if (!c.HRAZ(pszUC, L"*")) return false;
        for (const wchar_t* pszR : {L"Login", L"Configuration", L"Application"}) {
            INQValeurRubrique* pi = pc->vpiGetValeurRubrique(pszUC, pszR);
            if (!pi) return false;
            CAny cl;
            cl.SetPSTRX(std::wcscmp(pszR, L"Application") == 0 ? L"Paie" : L"MARIE");
            pi->vbSetValeur(&cl);
            pi->vRelease();
        }
        return c.HAjoute(pszUC, 128);
    }
    std::string m_sAvant, m_sModule;
    void* m_hModule = nullptr;
};

TEST_F(StructureGPUCompatible, UpdateRefusedAcceptedFailingAndRetried) {
    const struct {
        const char* pszCas;
        std::vector<int> tabReponses;
        int nEchecApres;  // the add that fails (from 0), -1 none
        std::vector<unsigned> tabBoites;
        bool bMisAJour;
        int bUS = 0;
    } tab[] = {
        {"refused", {IDNO}, -1, {3309}, false},
        {"accepted", {IDYES, IDOK}, -1, {3309, 3312}, true},
        {"failing", {IDYES, IDNO}, 1, {3309, 3310}, false},
        {"retried", {IDYES, IDYES, IDOK}, 1, {3309, 3310, 3312}, true},
        {"accepted, English names", {IDYES, IDOK}, -1, {3309, 3312}, true, 1},
    };
    int i = 0;
    for (const auto& c : tab) {
        SCOPED_TRACE(c.pszCas);
        CGroupware::ms_bVersionUS = c.bUS;
        const std::string sRep = m_sRep + "/" + std::to_string(++i);
        std::filesystem::create_directory(sRep);
        const std::wstring wRep(sRep.begin(), sRep.end());
        FichierAncien(wRep);
        // The application's own context, which the session describes the
        // files to as well.
        kvdb::CContexteDB clApplication(nullptr);
        CDataBaseGPUCompatible b(L"Compta");
        ASSERT_TRUE(b.vbInit(&clApplication, wRep.c_str(), wRep.c_str(), L""));
        ASSERT_TRUE(b.vbInitAnalyse(&clApplication, nullptr));
        ASSERT_EQ(b.m_bAncienneStructure, 0);  // same items: opened as it is
        if (c.nEchecApres >= 0) pContexte(b)->SimuleErreur(16, 70003, 1, c.nEchecApres);
        // A user's login offers nothing.
        Repond(c.tabReponses);
        b.m_sLogin = L"MARIE";
        EXPECT_EQ(b._veVerifLogin(nullptr, &clApplication, nullptr), 0);
        EXPECT_EQ(Boites(), std::vector<unsigned>{});
        b.m_sLogin = c.bUS ? L"SUPERVISOR" : L"SUPERVISEUR";
        EXPECT_EQ(b._veVerifLogin(nullptr, &clApplication, nullptr), 5);
        EXPECT_EQ(Boites(), c.tabBoites);
        if (c.nEchecApres >= 0) {
            // The failure's reason is shown with the offer to try again.
            const std::wstring sTexte = pfn<const wchar_t* (*)(int)>("FakeObj_pszTexteBoite")(1);
            EXPECT_NE(sTexte.find(L"70003"), std::wstring::npos) << std::string(sTexte.begin(), sTexte.end());
        }
        // Nothing lost, whatever happened; the login still works.
        EXPECT_TRUE(b.m_bInit);
        EXPECT_EQ(nNb(b, GPU_FIC_UTILISATEURCONFIGURATION), 3);
        CTString sConfiguration;
        ASSERT_TRUE(b.vbRecupInfoUtilisateur(3, &sConfiguration, nullptr));  // the supervisor's, through "DEFAUT"
        EXPECT_STREQ(sConfiguration.pszGet(), c.bUS ? L"SUPERVISOR" : L"SUPERVISEUR");
        // Given up after a failure, the store describes the older structure.
        EXPECT_EQ(b.m_bAncienneStructure, c.tabBoites.back() == 3310 ? 1 : 0);
        const std::string sCopie = sRep + (c.bUS ? "/gpwuserconfiguration_old.fic" : "/gpwutilisateurconfiguration_old.fic");
        EXPECT_EQ(::access(sCopie.c_str(), F_OK) == 0, c.bMisAJour);
        EXPECT_EQ(bDeuxiemeConfiguration(b.m_clContexteNQ), c.bMisAJour);
        if (c.bMisAJour) {
            // The application's context knows the current structure too.
            CNQContext clApp;
            ASSERT_TRUE(clApp.bInit(&clApplication));
            EXPECT_EQ(clApp.HNbEnr(CDataBaseGPUCompatible::pszFichier(GPU_FIC_UTILISATEURCONFIGURATION), 1), 4);
        }
        // The next supervisor's login asks again only while the file is old.
        Repond({IDNO});
        b.m_sLogin = c.bUS ? L"SUPERVISOR" : L"SUPERVISEUR";
        EXPECT_EQ(b._veVerifLogin(nullptr, &clApplication, nullptr), 5);
        EXPECT_EQ(Boites(), c.bMisAJour ? std::vector<unsigned>{} : std::vector<unsigned>{3309});
    }
}

// Connection mode: the files are a database server's. The engine
// stand-in serves the server "srv:4900" from a folder; every store opens
// the connection on its own context and the application's, and two stores
// (two clients) share the server's files.
class ConnexionGPUCompatible : public DataBaseGPUCompatible {
protected:
    void SetUp() override {
        DataBaseGPUCompatible::SetUp();
        if (HasFatalFailure()) return;
        m_sServeur = m_sRep + "/serveur";
        std::filesystem::create_directory(m_sServeur);
        kvdb::CContexteDB::DeclareServeur(L"srv:4900", m_sServeur);
        kvdb::CContexteDB::DeclareServeur(L"as400.local", m_sServeur);
    }
    void TearDown() override {
        kvdb::CContexteDB::RetireServeur(L"srv:4900");
        kvdb::CContexteDB::RetireServeur(L"as400.local");
        DataBaseGPUCompatible::TearDown();
    }
    static void Connecte(CDataBaseGPUCompatible& b, const wchar_t* pszServeur, const wchar_t* pszBase,
                         const wchar_t* pszFournisseur) {
        b.m_bConnexion = 1;
        b.m_sConnexion = L"CNX_GPW";
        b.m_sUtilisateurCnx = L"admin";
        b.m_sServeur = pszServeur;
        b.m_sBase = pszBase;
        b.m_sFournisseur = pszFournisseur;
        b.m_nAcces = 3;
    }
    std::string m_sServeur;
};

TEST_F(ConnexionGPUCompatible, DatabaseServerFilesSharedByTwoClients) {
    kvdb::CContexteDB clApplication(nullptr);
    CDataBaseGPUCompatible a(L"Compta");
    Connecte(a, L"SRV:4900", L"compta", L"KorvanClientServeurNQ");
    ASSERT_TRUE(a.vbInit(&clApplication, L"gpw/app", L".\\gpw/commun", L"pw")) << a.m_clErreur.nGetUserErrorCode();
    // The connection opened on both contexts; the files in the server's
    // database, in their directories there; the password kept.
    EXPECT_EQ(clApplication.ConnexionsOuvertes(), std::vector<std::wstring>{L"CNX_GPW,admin,SRV:4900,compta"});
    for (const char* psz : {"commun/gpwutilisateur", "commun/gpwutilisateurconfiguration", "app/gpwconfiguration",
                            "app/gpwconfigurationelement", "app/gpwelement", "commun/gpwhistoriqueconnexion"})
        EXPECT_EQ(::access((m_sServeur + "/compta/gpw/" + psz + ".fic").c_str(), F_OK), 0) << psz;
    EXPECT_STREQ(a.m_sMotPasseFichier.pszGet(), L"pw");
    a._vAjouteUtilisateur(L"PAUL", L"Durand", L"Paul");
    // A second client of the same server sees the first one's users.
    CDataBaseGPUCompatible b(L"Compta");
    Connecte(b, L"srv:4900", L"compta", L"KorvanClientServeurNQ");
    ASSERT_TRUE(b.vbInit(nullptr, L"gpw/app", L"gpw/commun", L"pw"));
    EXPECT_EQ(nNb(b, GPU_FIC_UTILISATEUR), 2);
    b.m_sLogin = L"paul";
    EXPECT_EQ(b._veVerifLogin(nullptr, nullptr, nullptr), 0);
    b.m_sLogin = L"superviseur";
    EXPECT_EQ(b._veVerifLogin(nullptr, nullptr, nullptr), 5);  // no update offered on a server
    EXPECT_EQ(b._veVerifMotPasse(L"depart1", nullptr), 0);

    // Refused: a database name that leaves the server's folder, a directory
    // above the database, an opening the engine refuses (not 70500).
    const struct {
        const wchar_t *pszBase, *pszRep;
        int nErreurConnexion;
    } tab[] = {{L"../compta", L"gpw", 0}, {L"compta", L"../../hors", 0}, {L"compta", L"gpw", 70501}};
    for (const auto& c : tab) {
        CDataBaseGPUCompatible r(L"Compta");
        Connecte(r, L"srv:4900", c.pszBase, L"KorvanClientServeurNQ");
        kvdb::CContexteDB clRefus(nullptr);
        clRefus.SetErreurConnexion(c.nErreurConnexion);
        EXPECT_FALSE(r.vbInit(&clRefus, c.pszRep, c.pszRep, L"")) << static_cast<const void*>(c.pszBase);
        EXPECT_TRUE(r.m_clErreur.bEstErreur());
    }
    EXPECT_FALSE(std::filesystem::exists(m_sRep + "/hors"));
    // 70500 (already open) is no failure.
    CDataBaseGPUCompatible d(L"Compta");
    Connecte(d, L"srv:4900", L"compta", L"KorvanClientServeurNQ");
    kvdb::CContexteDB clOuverte(nullptr);
    clOuverte.SetErreurConnexion(70500);
    EXPECT_TRUE(d.vbInit(&clOuverte, L"gpw/app", L"gpw/commun", L"pw"));
}

// The AS/400 access provider: no such server here, its statements are
// recorded (the tables and, after each table made, its indexes; a table
// made before fails, its indexes not asked again), the files and items
// carry the extended information with the library prefix, the files'
// password is empty and their directories are the server's.
TEST_F(ConnexionGPUCompatible, AS400StatementsRecordedNotRun) {
    // The library: a name of this test's own (the tables an AS/400
    // statement made are the process's).
    const std::wstring sLib = L"LIB" + m_wRep.substr(m_wRep.rfind(L'-') + 1);
    for (int nDemarrage = 0; nDemarrage < 2; ++nDemarrage) {
        CDataBaseGPUCompatible b(L"Compta");
        Connecte(b, L"as400.local", sLib.c_str(), L"korvanas400");
        ASSERT_TRUE(b.vbInit(nullptr, L"ignore", L"ignore", L"pw"));
        EXPECT_STREQ(b.m_sMotPasseFichier.pszGet(), L"");
        const auto* pc = pContexte(b);
        ASSERT_NE(pc, nullptr);
        std::vector<std::wstring> tabAttendu;
        for (int i = 0; i < GPU_NB_TABLE_AS400; ++i) {
            tabAttendu.push_back(L"CNX_GPW|4|" + GPU_sCreateTable(i, false));
            for (int j = 0; nDemarrage == 0 && j < GPU_nNbIndexAS400(i); ++j)
                tabAttendu.push_back(L"CNX_GPW|4|" + GPU_sCreateIndex(i, j, false));
        }
        EXPECT_EQ(pc->RequetesConnexion(), tabAttendu) << nDemarrage;
        bool bMain = false;
        for (const auto& st : pc->tabInfosEtendues())
            bMain |= st.sFichier == L"GPWUTILISATEUR" && st.sRubrique.empty() &&
                     st.sTexte == L"<EASYCOM>\r\nMAIN=" + sLib + L"/GPWUTILISA\r\n</EASYCOM>";
        EXPECT_TRUE(bMain);
        const std::string sDossierLib = m_sServeur + "/" + std::string(sLib.begin(), sLib.end());
        EXPECT_EQ(::access((sDossierLib + "/gpwutilisateur.fic").c_str(), F_OK), 0);
        EXPECT_FALSE(std::filesystem::exists(sDossierLib + "/ignore"));
        b.m_sLogin = L"SUPERVISEUR";
        EXPECT_EQ(b._veVerifLogin(nullptr, nullptr, nullptr), 5);
    }
}

// The rights query runs through the real SQL module, loaded into the
// library shop as module 28, as the contexts the shop hands out run it.
class DroitsGPUCompatible : public DataBaseGPUCompatible {
protected:
    void SetUp() override {
        DataBaseGPUCompatible::SetUp();
        if (HasFatalFailure()) return;
        std::string sErreur;
        ASSERT_TRUE(kvhost::bChargeModuleBoutique(28, KV_SQLMOD_PATH, sErreur)) << sErreur;
        m_pExecuteur = std::make_unique<kvhost::CExecuteurRequetesBases>();
        kvdb::CContexteDB::SetExecuteurRequetesParDefaut(m_pExecuteur.get());
    }
    void TearDown() override {
        kvdb::CContexteDB::SetExecuteurRequetesParDefaut(nullptr);
        m_pExecuteur.reset();
        kvhost::DechargeModuleBoutique(28);
        DataBaseGPUCompatible::TearDown();
    }
    // One record of a file, its texts and 4-byte integers by item (French names).
    static void Ajoute(CDataBaseGPUCompatible& b, eFichierGPU e,
                       std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> tabTextes,
                       std::initializer_list<std::pair<const wchar_t*, int32_t>> tabEntiers = {}) {
        INQContext* pc = b.m_clContexteNQ.piGetNQContext();
        const wchar_t* pszF = CDataBaseGPUCompatible::pszFichier(e);
        ASSERT_TRUE(b.m_clContexteNQ.HRAZ(pszF, L"*"));
        for (const auto& [pszR, pszV] : tabTextes) {
            INQValeurRubrique* pi = pc->vpiGetValeurRubrique(pszF, CDataBaseGPUCompatible::pszRubrique(e, pszR));
            ASSERT_NE(pi, nullptr) << static_cast<const void*>(pszR);
            CAny cl;
            cl.SetPSTRX(pszV);
            EXPECT_TRUE(pi->vbSetValeur(&cl));
            pi->vRelease();
        }
        for (const auto& [pszR, n] : tabEntiers) {
            INQValeurRubrique* pi = pc->vpiGetValeurRubrique(pszF, CDataBaseGPUCompatible::pszRubrique(e, pszR));
            ASSERT_NE(pi, nullptr);
            int32_t v = n;
            EXPECT_TRUE(pi->vbSetBuffer(&v, 4, -1, 0));
            pi->vRelease();
        }
        ASSERT_TRUE(b.m_clContexteNQ.HAjoute(pszF, 128));
    }
    // The elements and rights of a configuration, and the element rows they join.
    static void Droits(CDataBaseGPUCompatible& b, const wchar_t* pszConfiguration,
                       std::initializer_list<std::pair<const wchar_t*, int32_t>> tab) {
        for (const auto& [pszElement, nEtat] : tab) {
            const wchar_t* pszE = CDataBaseGPUCompatible::pszFichier(GPU_FIC_ELEMENT);
            CAny cl;
            cl.SetPSTRX(pszElement);
            // An element row once, whatever the configurations naming it.
            bool bDeja = b.m_clContexteNQ.piGetNQContext()->vbHLitRecherchePremierValeur(
                             pszE, CDataBaseGPUCompatible::pszRubrique(GPU_FIC_ELEMENT, L"Element"), &cl, 128) &&
                         b.m_clContexteNQ.HTrouve(pszE);
            if (!bDeja) Ajoute(b, GPU_FIC_ELEMENT, {{L"Element", pszElement}}, {{L"Type", 1}});
            Ajoute(b, GPU_FIC_CONFIGURATIONELEMENT, {{L"Configuration", pszConfiguration}, {L"Element", pszElement}},
                   {{L"Etat", nEtat}});
        }
    }
    // Every element of the window for the login's configuration, "name=state" in order.
    static std::vector<std::wstring> Enumere(CDataBaseGPUCompatible& b, const wchar_t* pszLogin,
                                             const wchar_t* pszFenetre) {
        b.m_sLogin = pszLogin;
        b.m_nPosEnum = 0;
        b.m_sEnumFenetre = pszFenetre;
        std::vector<std::wstring> tab;
        if (!b._vbFiltreLoginApplication(nullptr, 0, pszFenetre)) return {L"<no configuration>"};
        const wchar_t* psz = nullptr;
        eGPW_ETAT e{};
        for (int i = 0; i < 100 && b._vbEnumereDroit(&psz, &e, pszFenetre, nullptr, -1); ++i)
            tab.push_back(std::wstring(psz ? psz : L"") + L"=" + std::to_wstring(static_cast<int>(e)));
        std::sort(tab.begin(), tab.end());
        return tab;
    }
    std::unique_ptr<kvhost::CExecuteurRequetesBases> m_pExecuteur;
};

TEST_F(DroitsGPUCompatible, ConfigurationsPrefixesAndQuotesStayData) {
    CDataBaseGPUCompatible b(L"Compta");
    ASSERT_TRUE(bInit(b)) << (b.m_clErreur.pszGetUserMessage() ? "" : "no message");
    const eFichierGPU UC = GPU_FIC_UTILISATEURCONFIGURATION;
    // MARIE's configuration is "<AUCUN>": the one named after her login.
    Ajoute(b, UC, {{L"Login", L"MARIE"}, {L"Configuration", L"<AUCUN>"}, {L"Application", L"Compta"}});
    Droits(b, L"MARIE", {{L"FEN.BTN_OK", 3}, {L"FEN.SAISIE", 1}, {L"FEN2.X", 1}, {L"FENETRE.Y", 1}});
    Droits(b, L"<AUCUN>", {{L"FEN.AUTRE", 1}});
    // A configuration and a window named with quotes and SQL.
    Ajoute(b, UC, {{L"Login", L"OBRIEN"}, {L"Configuration", L"X' OR '1'='1"}, {L"Application", L"DEFAUT"}});
    Droits(b, L"X' OR '1'='1", {{L"F'1.C", 2}, {L"F%.D", 1}});
    Droits(b, L"AUTRE", {{L"F'1.PAS_A_LUI", 1}, {L"FEN.PAS_A_LUI", 1}});

    EXPECT_EQ(Enumere(b, L"MARIE", L"FEN"), (std::vector<std::wstring>{L"BTN_OK=3", L"SAISIE=1"}));
    EXPECT_EQ(Enumere(b, L"MARIE", L"FEN2"), (std::vector<std::wstring>{L"X=1"}));
    EXPECT_EQ(Enumere(b, L"MARIE", L"RIEN"), (std::vector<std::wstring>{}));
    EXPECT_EQ(Enumere(b, L"OBRIEN", L"F'1"), (std::vector<std::wstring>{L"C=2"}));
    // A % in the window name is a character, not a pattern.
    EXPECT_EQ(Enumere(b, L"OBRIEN", L"F%"), (std::vector<std::wstring>{L"D=1"}));
    EXPECT_EQ(Enumere(b, L"OBRIEN", L"FEN' OR '1'='1"), (std::vector<std::wstring>{}));
    EXPECT_EQ(Enumere(b, L"NOBODY", L"FEN"), (std::vector<std::wstring>{L"<no configuration>"}));
}

TEST_F(DroitsGPUCompatible, EnglishNamesOfTheQuery) {
    CGroupware::ms_bVersionUS = 1;
    CDataBaseGPUCompatible b(L"Compta");
    ASSERT_TRUE(bInit(b));
    Ajoute(b, GPU_FIC_UTILISATEURCONFIGURATION,
           {{L"Login", L"ANN"}, {L"Configuration", L"<NONE>"}, {L"Application", L"DEFAULT"}});
    Droits(b, L"ANN", {{L"WIN.OK", 4}});
    EXPECT_EQ(Enumere(b, L"ANN", L"WIN"), (std::vector<std::wstring>{L"OK=4"}));
    EXPECT_EQ(b.m_clContexteNQ.piGetNQContext()->vnHTypeFichier(L"GPWQUERYELEMENTCONFIG"), 8);
}

// The engine's query under a name, as the store's proxy reaches it: a
// result replaced by the next run, parameters kept as values until removed,
// and the names and texts it refuses.
TEST_F(DroitsGPUCompatible, QueriesRunAndRefusedThroughTheProxy) {
    CDataBaseGPUCompatible b(L"Compta");
    ASSERT_TRUE(bInit(b));
    CNQContext& c = b.m_clContexteNQ;
    auto nCode = [&] { return c.piGetNQContext()->vnGetLastErrorCode(); };
    const wchar_t* pszTexte = L"SELECT Login FROM GPWUTILISATEUR WHERE Login = {pLogin}";
    CAny cl;
    cl.SetPSTRX(L"SUPERVISEUR");
    ASSERT_TRUE(c.HParametreRequete(L"R", L"pLogin", &cl));
    ASSERT_TRUE(c.HExecuteRequeteSQL(L"R", nullptr, 0, pszTexte));
    EXPECT_EQ(c.HNbEnr(L"R", 1), 1);
    cl.SetPSTRX(L"' OR ''='");
    ASSERT_TRUE(c.HParametreRequete(L"R", L"PLOGIN", &cl));  // names without case: replaced
    ASSERT_TRUE(c.HExecuteRequeteSQL(L"R", nullptr, 0, pszTexte));
    EXPECT_EQ(c.HNbEnr(L"R", 1), 0);
    // A value removed is no longer given: the SQL module then drops the
    // condition of that parameter (its rule for a parameter without value).
    ASSERT_TRUE(c.HParametreRequete(L"R", L"pLogin", nullptr));
    ASSERT_TRUE(c.HExecuteRequeteSQL(L"R", nullptr, 0, pszTexte));
    EXPECT_EQ(c.HNbEnr(L"R", 1), 1);

    const struct {
        const wchar_t* pszNom;
        const wchar_t* pszConnexion;
        const wchar_t* pszTexte;
        int nCode;  // 0: refused by the proxy, the engine not called
    } tab[] = {
        {L"GPWUTILISATEUR", nullptr, L"SELECT Login FROM GPWUTILISATEUR", kvdb::CContexteDB::nERREUR_FICHIER},
        {L"R", L"CNX", L"SELECT Login FROM GPWUTILISATEUR", kvdb::CContexteDB::nERREUR_REQUETE},
        {L"R", nullptr, L"", kvdb::CContexteDB::nERREUR_REQUETE},
        {L"R", nullptr, L"SELECT Login FROM INCONNU", kvdb::CContexteDB::nERREUR_REQUETE},
        {L"R", nullptr, L"SELEC Login", kvdb::CContexteDB::nERREUR_REQUETE},
    };
    for (const auto& t : tab) {
        EXPECT_FALSE(c.HExecuteRequeteSQL(t.pszNom, t.pszConnexion, 0, t.pszTexte)) << static_cast<const void*>(t.pszTexte);
        EXPECT_EQ(nCode(), t.nCode);
    }
    EXPECT_EQ(c.piGetNQContext()->vnHTypeFichier(L"GPWUTILISATEUR"), 0);  // the data file stays one
    const std::wstring sLong(256, L'Q');
    EXPECT_FALSE(c.HExecuteRequeteSQL(sLong.c_str(), nullptr, 0, L"SELECT Login FROM GPWUTILISATEUR"));
    EXPECT_FALSE(c.HParametreRequete(sLong.c_str(), L"p", &cl));
}

}  // namespace
