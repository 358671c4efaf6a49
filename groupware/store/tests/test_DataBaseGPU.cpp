// The store over the embedded library, against the stand-in machine's
// emulated libraries (opened from the module's own placeholder blocks): the
// procedure paths by product, language and collection, the login checks and
// their refusals, the library's last error, the version gates, procedures
// that raise or answer nothing, the passwords it hands out, the store's
// preparation over the engine stand-in's context, and the rights merged over
// users, groups and parent groups.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/runtime/DLLExecution.h"
#include "base/serial/KVBufferMark.h"
#include "base/strings/KLBIN.h"
#include "base/vmlink/KVLiaisonVM.h"
#include "base/vmlink/LangageExterne.h"
#include "groupware/entry/CompoGPU.h"
#include "groupware/objects/KLUtilisateur.h"
#include "groupware/records/InfoGPU.h"
#include "groupware/session/Groupware.h"
#include "groupware/store/DataBaseGPU.h"
#include "host/db/ContexteDB.h"
#include "host/services/HostBoutique.h"
#include "host/services/HostPasserellesExe.h"
#include "groupware/testing/MachineEssaiGPU.h"
#include "host/tests/partage/FixtureServicesHote.h"
#include "host/vm/BibliothequeGPU.h"
#include "host/vm/VMExterne.h"

namespace {

class DataBaseGPU : public CFixtureServicesHote {
protected:
    void SetUp() override {
        CFixtureServicesHote::SetUp();
        m_nProduitAvant = CInformationDLL::ms_nCodeProduitExecution;
        m_piShopAvant = CInformationDLL::ms_piLibShop;
        CInformationDLL::ms_piLibShop = kvhost::Boutique();
        CGroupware::ms_bVersionUS = 0;
        CInformationDLL::ms_nCodeProduitExecution = 0;
        ASSERT_TRUE(bMachineEssaiGPU());
        m_sRep = sRepertoireEssaiGPU("kvgpustore");
        ASSERT_FALSE(m_sRep.empty());
        kvhost::RAZBibliothequesGPU();
        kvhost::FermeBibliothequesKLE();
        kvhost::ReglagesGPU().sFichier = m_sRep + "/KVGPU.magasin";
        // The module's own blocks open the desktop and web libraries.
        ASSERT_EQ(gclCtxLe2.nKVOuvreKVLResEx(nullptr, 8117, 1), 0);
        ASSERT_EQ(gclCtxLe2.nKVOuvreKVLResEx(nullptr, 8118, 1), 0);
        Magasin(true);
    }
    void TearDown() override {
        kvhost::RAZBibliothequesGPU();
        kvhost::FermeBibliothequesKLE();
        std::remove((m_sRep + "/KVGPU.magasin").c_str());
        ::rmdir(m_sRep.c_str());
        gbCOLGPUTK = 0;
        CGroupware::ms_bVersionUS = 0;
        CInformationDLL::ms_nCodeProduitExecution = m_nProduitAvant;
        CInformationDLL::ms_piLibShop = m_piShopAvant;
        CFixtureServicesHote::TearDown();
    }
    // "paul" (password "Sésame"), a deactivated "lea", "chef" whose
    // administration is to be opened.
    void Magasin(bool bCryptes) {
        kvhost::CMagasinGPU m;
        m.bMotsDePasseCryptes = bCryptes;
        const std::string sSel = "0123456789abcdef";
        auto forme = [&](const std::wstring& s) {
            if (bCryptes) return kvhost::sHacheMotPasseGPU(s, sSel);
            std::string r;
            for (wchar_t c : s) r += static_cast<char>(c);
            return r;
        };
        m.utilisateurs.push_back({1, L"paul", true, false, forme(bCryptes ? L"Sésame" : L"Sesame"), {}, {}, {}});
        m.utilisateurs.push_back({2, L"lea", false, false, forme(L"x"), {}, L"CLE-L", {}});
        m.utilisateurs.push_back({3, L"chef", true, true, forme(L"chef"), {}, {}, {}});
        ASSERT_TRUE(kvhost::bEcritMagasinGPU(kvhost::ReglagesGPU().sFichier, m));
    }
    kvhost::CMagasinGPU Relu() {
        kvhost::CMagasinGPU m;
        EXPECT_TRUE(kvhost::bLitMagasinGPU(kvhost::ReglagesGPU().sFichier, m));
        return m;
    }
    // The paths of the procedures called since the journal was emptied.
    std::vector<std::string> Chemins() {
        std::vector<std::string> v;
        for (const kvhost::CAppelKLE& a : kvhost::JournalKLE())
            if (a.sNom == "nKLEAppelle" && !a.asEmpiles.empty())
                v.push_back(a.asEmpiles.front());
            else if (a.sNom == "nKLEExecuteProcedure")
                v.push_back(a.sArgs);
        return v;
    }
    bool bAppele(const std::string& sPartie) {
        for (const std::string& s : Chemins())
            if (s.find(sPartie) != std::string::npos) return true;
        return false;
    }
    std::wstring sRep() const { return std::wstring(m_sRep.begin(), m_sRep.end()); }
    std::string m_sRep;
    int m_nProduitAvant = 0;
    ILibShop* m_piShopAvant = nullptr;
};

TEST_F(DataBaseGPU, PathsByProductLanguageAndCollection) {
    struct SCas {
        int nProduit, bUS, bTK;
        CDataBaseGPU::ECollection e;
        const wchar_t* pszAttendu;
    };
    const SCas cas[] = {
        {0, 0, 0, CDataBaseGPU::COL_PRINCIPALE, L"KVGPU.COL_GPU.GPU_nVerifLogin"},
        {0, 1, 0, CDataBaseGPU::COL_PRINCIPALE, L"KVGPU.SET_GPU.GPU_nCheckLogin"},
        {30, 0, 0, CDataBaseGPU::COL_PRINCIPALE, L"KVGPU_TK.COL_GPU.GPU_nVerifLogin"},
        {30, 0, 1, CDataBaseGPU::COL_PRINCIPALE, L"KVGPU_TK.COL_GPU_TK.GPU_nVerifLogin"},
        {30, 1, 1, CDataBaseGPU::COL_PRINCIPALE, L"KVGPU_TK.SET_GPU_TK.GPU_nCheckLogin"},
        {0, 0, 1, CDataBaseGPU::COL_PRINCIPALE, L"KVGPU.COL_GPU.GPU_nVerifLogin"},
        {7, 0, 0, CDataBaseGPU::COL_PAGES, L"KVGPU_KM.COL_GPU_Pages.GPU_nVerifLogin"},
        {7, 1, 0, CDataBaseGPU::COL_EXPORT, L"KVGPU_KM.SET_GPU_Export.GPU_nCheckLogin"},
    };
    for (const SCas& c : cas) {
        CInformationDLL::ms_nCodeProduitExecution = c.nProduit;
        CGroupware::ms_bVersionUS = c.bUS;
        gbCOLGPUTK = c.bTK;
        EXPECT_EQ(CDataBaseGPU::s_sChemin(c.e, L"GPU_nVerifLogin", L"GPU_nCheckLogin"), c.pszAttendu);
    }
}

// The newer web collection is probed on the web product only; a library
// without it leaves the main collection in use.
TEST_F(DataBaseGPU, WebCollectionProbe) {
    CInformationDLL::ms_nCodeProduitExecution = 30;
    CDataBaseGPU::__VerifColGPU();
    EXPECT_EQ(gbCOLGPUTK, 1);
    kvhost::ReglagesGPU().bSansCollectionTK = true;
    CDataBaseGPU::__VerifColGPU();
    EXPECT_EQ(gbCOLGPUTK, 0);
    EXPECT_EQ(CDataBaseGPU::s_sChemin(CDataBaseGPU::COL_PRINCIPALE, L"GPU_Init", L"GPU_Init"),
              L"KVGPU_TK.COL_GPU.GPU_Init");
    CInformationDLL::ms_nCodeProduitExecution = 0;
    gbCOLGPUTK = 1;
    CDataBaseGPU::__VerifColGPU();
    EXPECT_EQ(gbCOLGPUTK, 0);
}

TEST_F(DataBaseGPU, LoginChecksInBothLanguages) {
    struct SCas {
        const wchar_t* pszLogin;
        const wchar_t* pszMotPasse;
        int nAttendu, nDrapeau;
    };
    const SCas cas[] = {
        {L"paul", L"Sésame", 0, 0}, {L"PAUL", L"Sésame", 0, 0},  {L"paul", L"sésame", 12, 0},
        {L"paul", L"", 12, 0},      {L"inconnu", L"x", 10, 0},   {L"lea", L"x", 11, 0},
        {L"chef", L"chef", 0, 1},   {L"paul", nullptr, 0, 0},
    };
    for (int bUS : {0, 1}) {
        CGroupware::ms_bVersionUS = bUS;
        for (const SCas& c : cas) {
            CDataBaseGPU b(L"Compta");
            int nDrapeau = -1;
            _CXErrorModule2 e;
            const int n = b.eVerifLogin(c.pszLogin, c.pszMotPasse, 0, nullptr, nullptr, &nDrapeau, &e, nullptr);
            EXPECT_EQ(n, c.nAttendu) << bUS << " " << (c.pszMotPasse ? "with" : "without") << " password";
            EXPECT_EQ(nDrapeau, c.nDrapeau);
            EXPECT_EQ(b.m_bConnecte, n == 0 ? 1 : 0);
            // A refusal carries the library's reason, at level 2.
            if (n != 0) {
                EXPECT_TRUE(e.bEstErreur());
                EXPECT_NE(e.pszGetUserMessage(), nullptr);
            }
        }
    }
    kvhost::VideJournalKLE();
    CGroupware::ms_bVersionUS = 1;
    CDataBaseGPU b(L"Compta");
    ASSERT_EQ(b.eVerifLogin(L"paul", L"Sésame", 0, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
    EXPECT_TRUE(bAppele("KVGPU.SET_GPU.GPU_nCheckLogin"));
    EXPECT_TRUE(bAppele("KVGPU.SET_GPU.GPU_nCheckPassword"));
    EXPECT_TRUE(bAppele("KVGPU.SET_GPU.GPU_ClearCache"));
    // Above version 4 the canonical login replaces the typed one.
    EXPECT_STREQ(b.m_sLogin.pszGet(), L"paul");
}

// User information: the login (type 0) and the typed password (999) are
// the store's own; other types are the library's; nothing before a login
// or for an LDAP store without its own data.
TEST_F(DataBaseGPU, UserInformation) {
    kvhost::CMagasinGPU m = Relu();
    m.utilisateurs[0].infos[1] = {false, L"Paul Martin"};
    m.utilisateurs[0].infos[7] = {true, L"1"};
    ASSERT_TRUE(kvhost::bEcritMagasinGPU(kvhost::ReglagesGPU().sFichier, m));
    CDataBaseGPU b(L"Compta");
    CTString s;
    int n = -1;
    ASSERT_TRUE(b.vbRecupInfoUtilisateur(1, &s, nullptr));
    EXPECT_EQ(s.nTaille(), 0);
    ASSERT_EQ(b.eVerifLogin(L"paul", L"Sésame", 0, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
    struct SCas {
        int nType;
        const wchar_t* pszAttendu;
    };
    for (const SCas& c : {SCas{0, L"paul"}, SCas{999, L"Sésame"}, SCas{1, L"Paul Martin"}, SCas{2, L""}}) {
        ASSERT_TRUE(b.vbRecupInfoUtilisateur(c.nType, &s, nullptr));
        EXPECT_STREQ(s.pszGet(), c.pszAttendu) << c.nType;
    }
    ASSERT_TRUE(b.vbRecupInfoUtilisateur(7, &n, nullptr));
    EXPECT_EQ(n, 1);
    b.m_nModeLDAP = 1;
    b.m_bAvecFichier = 0;
    ASSERT_TRUE(b.vbRecupInfoUtilisateur(1, &s, nullptr));
    EXPECT_EQ(s.nTaille(), 0);
    ASSERT_TRUE(b.vbRecupInfoUtilisateur(7, &n, nullptr));
    EXPECT_EQ(n, 0);
}

// Web product in integrated mode: up to version 4 the older web check with
// one argument, from version 5 the common one with two.
TEST_F(DataBaseGPU, WebLoginCheckByVersion) {
    CInformationDLL::ms_nCodeProduitExecution = 30;
    for (int nVersion : {4, 5}) {
        kvhost::ReglagesGPU().nVersion = nVersion;
        kvhost::VideJournalKLE();
        CDataBaseGPU b(L"Site");
        b.m_bModeIntegre = 1;
        EXPECT_EQ(b.eVerifLogin(L"paul", L"Sésame", 0, nullptr, nullptr, nullptr, nullptr, nullptr), 0) << nVersion;
        EXPECT_EQ(bAppele("GPU_nVerifLoginWeb"), nVersion == 4) << nVersion;
        EXPECT_EQ(bAppele("COL_GPU.GPU_nVerifLogin"), nVersion == 5) << nVersion;
        EXPECT_TRUE(bAppele("GPU_nVerifActivationOk"));
    }
}

TEST_F(DataBaseGPU, VersionGates) {
    CKLUtilisateur* u = CKLUtilisateur::s_pclCreeObjet(nullptr, nullptr);
    for (int nVersion = 1; nVersion <= 8; ++nVersion) {
        kvhost::ReglagesGPU() = kvhost::CReglagesGPU{kvhost::ReglagesGPU().sFichier};
        kvhost::ReglagesGPU().nVersion = nVersion;
        kvhost::ReglagesGPU().sDerniereErreur = L"raison de la bibliothèque";
        Magasin(true);
        CDataBaseGPU b(L"Compta");
        _CXErrorModule2 e;
        const bool bAjout = b.vbAjouteOuModifieUtilisateur(1, u, &e);
        EXPECT_EQ(bAjout, nVersion >= 3) << nVersion;
        EXPECT_EQ(kvhost::ReglagesGPU().nAjoutsOuModifications, nVersion >= 3 ? 1 : 0) << nVersion;
        // The library's last error is read from version 3 on.
        const std::wstring sMessage = e.pszGetUserMessage() ? e.pszGetUserMessage() : L"";
        EXPECT_EQ(sMessage.find(L"raison de la biblioth") != std::wstring::npos, nVersion >= 3) << nVersion;
        b.VideCache();
        EXPECT_EQ(kvhost::ReglagesGPU().nVideCache, nVersion > 1 ? 1 : 0) << nVersion;
        b.vAjouteAuthLogin(2, L"a", L"b");
        b.vSetAvecInscription(1);
        b.vFaaSecuriteExport(L"paul");
        CInfoGPU liste;
        liste.m_tabElement.Add(CXYString<wchar_t>(L"SAI_Nom"));
        CKVBufferMark buf(0, 64);
        liste.Serialise(buf);
        buf.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
        b.vSetBufferGPU(L"FEN_Client", buf);
        const kvhost::CMagasinGPU m = Relu();
        EXPECT_EQ(m.auths.size(), nVersion > 4 ? 1u : 0u) << nVersion;
        EXPECT_EQ(m.bInscription, nVersion >= 5) << nVersion;
        EXPECT_EQ(m.exports.size(), nVersion >= 6 ? 1u : 0u) << nVersion;
        ASSERT_EQ(m.elementsRGPD.size(), nVersion >= 7 ? 1u : 0u) << nVersion;
        if (nVersion >= 7) EXPECT_EQ(m.elementsRGPD[0], L"FEN_Client.SAI_Nom");
        CXYString<wchar_t> sPage;
        EXPECT_EQ(CDataBaseGPU::s_bGetNomPage(17, &sPage), nVersion > 7) << nVersion;
        EXPECT_TRUE(CDataBaseGPU::s_bGetNomPage(3, &sPage));
        EXPECT_STREQ(sPage.pszGet(), L"KVGPU_TK.PAGE_GPU_3");
    }
    u->vRelease();
}

// A procedure that raises, or answers nothing, gives the store's refusal
// with the library's last error; nothing is read from it.
TEST_F(DataBaseGPU, FailingProceduresGiveTheStoresRefusal) {
    kvhost::ReglagesGPU().enErreur = {L"GPU_nVerifMotPasse"};
    CDataBaseGPU b(L"Compta");
    _CXErrorModule2 e;
    EXPECT_EQ(b.eVerifLogin(L"paul", L"Sésame", 0, nullptr, nullptr, nullptr, &e, nullptr), 4);
    EXPECT_EQ(b.m_bConnecte, 0);
    ASSERT_NE(e.pszGetUserMessage(), nullptr);
    EXPECT_NE(std::wstring(e.pszGetUserMessage()).find(L"GPU_nVerifMotPasse"), std::wstring::npos);

    kvhost::ReglagesGPU().enErreur.clear();
    kvhost::ReglagesGPU().muettes = {L"GPU_nVerifLogin", L"GPU_bMotsDePasseCryptes", L"GPU_sDonneMotPasseEnClair"};
    EXPECT_EQ(b.eVerifLogin(L"paul", L"Sésame", 0, nullptr, nullptr, nullptr, nullptr, nullptr), 4);
    EXPECT_FALSE(b.vbMotDePasseCrypte(nullptr));
    CXYString<wchar_t> s(L"avant");
    CKLBIN buf;
    EXPECT_TRUE(b.vbGetMotPasse(L"paul", 0, s, buf, nullptr));
    EXPECT_STREQ(s.pszGet(), L"");

    // A library that does not answer its version is refused at preparation.
    kvhost::ReglagesGPU().muettes.clear();
    kvhost::ReglagesGPU().enErreur = {L"GPU_nVersion"};
    EXPECT_EQ(CDataBaseGPU::s_nGetVersion(), 0);
    kvdb::CContexteDB ctx(nullptr);
    EXPECT_FALSE(b.vbInit(&ctx, sRep().c_str(), nullptr, L""));
    EXPECT_EQ(b.m_bInit, 0);
    EXPECT_TRUE(b.m_clErreur.bEstErreur());
}

TEST_F(DataBaseGPU, PasswordsHandedOutAndVerified) {
    CDataBaseGPU b(L"Compta");
    CXYString<wchar_t> s(L"avant");
    CKLBIN buf;
    EXPECT_TRUE(b.vbMotDePasseCrypte(nullptr));
    ASSERT_TRUE(b.vbGetMotPasse(L"paul", 1, s, buf, nullptr));
    EXPECT_EQ(buf.nGetSize(), 80);
    EXPECT_STREQ(s.pszGet(), L"");  // never filled for a hashed store

    // The session checks a typed password against the store's form.
    auto* pConfig = new STGroupwareUtilisateur();
    CGroupware g(nullptr, nullptr, L"", L"", L"", pConfig);
    g.m_pclBase = new CDataBaseGPU(L"Compta");
    EXPECT_TRUE(g.bVerifMotPasse(L"paul", L"Sésame", nullptr, nullptr));
    EXPECT_FALSE(g.bVerifMotPasse(L"paul", L"Sesame", nullptr, nullptr));
    EXPECT_FALSE(g.bVerifMotPasse(L"inconnu", L"Sésame", nullptr, nullptr));

    Magasin(false);
    EXPECT_FALSE(b.vbMotDePasseCrypte(nullptr));
    ASSERT_TRUE(b.vbGetMotPasse(L"paul", 0, s, buf, nullptr));
    EXPECT_STREQ(s.pszGet(), L"Sesame");
    EXPECT_EQ(buf.nGetSize(), 0);
    EXPECT_TRUE(g.bVerifMotPasse(L"paul", L"Sesame", nullptr, nullptr));
    EXPECT_FALSE(g.bVerifMotPasse(L"paul", L"sesame", nullptr, nullptr));
}

// Preparation over the engine stand-in's context: the directory, the
// engine's parameter, the creation, the library's initialisation; the
// connection opened when one is described.
TEST_F(DataBaseGPU, PreparationOverTheEngineContext) {
    kvdb::CContexteDB ctx(nullptr);
    CDataBaseGPU b(L"Compta");
    ASSERT_TRUE(b.vbInit(&ctx, sRep().c_str(), nullptr, L"secret")) << (b.m_clErreur.pszGetUserMessage() ? "e" : "");
    EXPECT_EQ(b.m_bInit, 1);
    EXPECT_EQ(kvhost::ReglagesGPU().nInit, 1);
    EXPECT_EQ(kvhost::ReglagesGPU().nInitInscription, 1);  // version 8
    EXPECT_EQ(kvhost::ReglagesGPU().nSecurite, 0);         // no server connection
    EXPECT_TRUE(b.vbInit(&ctx, sRep().c_str(), nullptr, L"secret"));
    EXPECT_EQ(kvhost::ReglagesGPU().nInit, 1);

    kvdb::CContexteDB ctx2(nullptr);
    CDataBaseGPU c(L"Compta");
    c.bHOuvreNouvelleConnexion(&ctx2, nullptr, nullptr, nullptr, L"_GPU_Connexion_1", L"admin", L"pw", L"db:4900",
                               L"Compta", L"KorvanClientServeurNQ", 3, L"CRYPTAGE = RAPIDE", 0);
    ASSERT_TRUE(c.vbInit(&ctx2, sRep().c_str(), nullptr, L""));
    ASSERT_EQ(ctx2.ConnexionsOuvertes().size(), 1u);
    EXPECT_EQ(ctx2.ConnexionsOuvertes()[0], L"_GPU_Connexion_1,admin,db:4900,Compta");
    EXPECT_EQ(kvhost::ReglagesGPU().nSecurite, 1);
}

// A connection declared in the context describes the store's; an opening
// the engine answers with 70500 (already open) goes on, any other failure
// stops the preparation with the engine's error.
TEST_F(DataBaseGPU, ConnectionFromTheContext) {
    kvdb::CContexteDB ctx(nullptr);
    kvdb::CContexteDB::CConnexionDB cnx;
    cnx.sNom = L"CnxGPU";
    cnx.sUtilisateur = L"admin";
    cnx.sMotDePasse = L"pw";
    cnx.sServeur = L"srv:4900";
    cnx.sBase = L"compta";
    cnx.sProvider = L"KorvanClientServeurNQ";
    cnx.sInfosEtendues = L"ext";
    cnx.nAcces = 3;
    cnx.nOptions = 0x10;
    cnx.nOptionsPlus = 0x20;
    ctx.DecritConnexion(cnx);
    CDataBaseGPU b(L"Compta");
    ASSERT_TRUE(b.bHOuvreConnexion(&ctx, L"CnxGPU"));
    EXPECT_EQ(b.m_bConnexion, 1);
    EXPECT_STREQ(b.m_sUtilisateurCnx.pszGet(), L"admin");
    EXPECT_STREQ(b.m_sServeur.pszGet(), L"srv:4900");
    EXPECT_STREQ(b.m_sBase.pszGet(), L"compta");
    EXPECT_STREQ(b.m_sFournisseur.pszGet(), L"KorvanClientServeurNQ");
    EXPECT_EQ(b.m_nAcces, 3);
    EXPECT_EQ(b.m_nOptionsCnx, 0x10u);
    EXPECT_EQ(b.m_nOptionsCnxSupp, 0x20);
    CDataBaseGPU inconnue(L"Compta");
    ASSERT_TRUE(inconnue.bHOuvreConnexion(&ctx, L"Autre"));
    EXPECT_STREQ(inconnue.m_sConnexion.pszGet(), L"Autre");
    EXPECT_EQ(inconnue.m_sServeur.nTaille(), 0);

    ctx.SetErreurConnexion(70500);
    ASSERT_TRUE(b.vbInit(&ctx, sRep().c_str(), nullptr, L""));
    kvdb::CContexteDB ctx2(nullptr);
    ctx2.DecritConnexion(cnx);
    ctx2.SetErreurConnexion(70501);
    CDataBaseGPU c(L"Compta");
    ASSERT_TRUE(c.bHOuvreConnexion(&ctx2, L"CnxGPU"));
    EXPECT_FALSE(c.vbInit(&ctx2, sRep().c_str(), nullptr, L""));
    EXPECT_TRUE(c.m_clErreur.bEstErreur());
    EXPECT_EQ(c.m_bInit, 0);
    // Once prepared, a store keeps its description.
    EXPECT_TRUE(b.bHOuvreConnexion(&ctx, L"Autre"));
    EXPECT_STREQ(b.m_sConnexion.pszGet(), L"CnxGPU");
}

}  // namespace

// ---- Rights over users and groups ----

namespace {

// paul (1) logged in; groups G1 (10), G2 (20), P (30) and Q (40); the
// element states of the application's configuration "Compta".
struct SGroupeEssai {
    int nId;
    const wchar_t* pszNom;
    int nParent;
};
struct SEtatEssai {
    bool bGroupe;
    int nId;
    const wchar_t* pszElement;
    int nEtat;
};

}  // namespace

// The merge of the user's states with those of the direct groups and the
// groups above them, as the enumeration hands them out after a login.
TEST_F(DataBaseGPU, RightsMergedOverUserAndGroups) {
    struct SCas {
        const char* pszNom;
        std::vector<int> groupes;  // paul's direct groups
        std::vector<SGroupeEssai> parents;  // parents differing from none
        std::vector<SEtatEssai> etats;
        const wchar_t* pszUtilisateurOuGroupe;
        int bGroupe;
        std::wstring sAttendu;  // "element=state ..." in enumeration order
    };
    const SCas cas[] = {
        {"no group: the user's own states", {}, {}, {{false, 1, L"E", 4}, {false, 1, L"F", 2}}, nullptr, 0,
         L"E=4 F=2"},
        {"two groups, one state: one contribution of two", {10, 20}, {}, {{true, 10, L"E", 2}}, nullptr, 0, L"E=1"},
        {"the second group's parent gives the second contribution",
         {10, 20},
         {{20, L"G2", 30}},
         {{true, 10, L"E", 2}, {true, 30, L"E", 3}},
         nullptr,
         0,
         L"E=2"},
        {"the child group beats its parent",
         {10},
         {{10, L"G1", 30}},
         {{true, 10, L"E", 3}, {true, 30, L"E", 2}},
         nullptr,
         0,
         L"E=3"},
        {"the user's own state is locked", {10}, {}, {{false, 1, L"E", 4}, {true, 10, L"E", 2}}, nullptr, 0, L"E=4"},
        {"the window's prefix is cut", {10}, {}, {{true, 10, L"FEN_Main.BTN_OK", 2}}, nullptr, 0, L"BTN_OK=2"},
        {"lines of state 1 are ignored", {10}, {}, {{true, 10, L"E", 1}, {true, 10, L"F", 3}}, nullptr, 0, L"F=3"},
        {"a cycle of parents ends the climb",
         {10},
         {{10, L"G1", 20}, {20, L"G2", 10}},
         {{true, 10, L"F", 3}, {true, 20, L"E", 2}},
         nullptr,
         0,
         L"F=3 E=2"},
        {"a group that is its own parent", {10}, {{10, L"G1", 10}}, {{true, 10, L"E", 2}}, nullptr, 0, L"E=2"},
        {"a group asked by name, with its parent",
         {},
         {{10, L"G1", 30}},
         {{true, 10, L"E", 2}, {true, 30, L"F", 3}, {false, 1, L"G", 4}},
         L"G1",
         1,
         L"E=2 F=3"},
        {"another user asked by name", {10}, {}, {{true, 10, L"E", 2}, {false, 2, L"F", 3}}, L"Lea", 0, L"F=3"},
        {"an unknown user: the window itself", {10}, {}, {{true, 10, L"E", 2}}, L"inconnu", 0, L"FEN_Main=4"},
        {"an unknown group: the window itself", {}, {}, {{true, 10, L"E", 2}}, L"G9", 1, L"FEN_Main=4"},
    };
    const kvhost::CMagasinGPU base = Relu();
    for (int bUS : {0, 1}) {
        CGroupware::ms_bVersionUS = bUS;
        // One store for every case: each enumeration starts from an empty table.
        CDataBaseGPU b(L"Compta");
        b.m_bInit = 1;
        b.m_bConnecte = 1;
        b.m_sLogin = L"paul";
        for (const SCas& c : cas) {
            kvhost::CMagasinGPU m = base;
            m.utilisateurs[0].groupes = c.groupes;
            for (const auto& [nId, pszNom] : {std::pair{10, L"G1"}, {20, L"G2"}, {30, L"P"}, {40, L"Q"}}) {
                int nParent = 0;
                for (const SGroupeEssai& p : c.parents)
                    if (p.nId == nId) nParent = p.nParent;
                m.groupes.push_back({nId, pszNom, nParent});
            }
            for (const SEtatEssai& e : c.etats)
                m.etats.push_back({L"Compta", false, e.bGroupe, e.nId, e.pszElement, e.nEtat});
            // Another window's element and another configuration's never show.
            m.etats.push_back({L"Compta", false, true, 10, L"FEN_Autre.BTN_X", 2});
            m.etats.push_back({L"Paie", false, false, 1, L"H", 2});
            ASSERT_TRUE(kvhost::bEcritMagasinGPU(kvhost::ReglagesGPU().sFichier, m));

            std::wstring s;
            const wchar_t* psz = nullptr;
            eGPW_ETAT e = GPW_ETAT_AUCUN;
            for (const wchar_t* pszFenetre = L"FEN_Main";
                 b.bEnumereDroit(&psz, &e, pszFenetre, nullptr, c.pszUtilisateurOuGroupe, c.bGroupe);
                 pszFenetre = L"") {
                s += (s.empty() ? L"" : L" ") + std::wstring(psz) + L"=" + std::to_wstring(e);
                ASSERT_LT(s.size(), 200u);
            }
            EXPECT_EQ(s, c.sAttendu) << c.pszNom << (bUS ? " (English)" : "");
            EXPECT_EQ(b.nGetNbEtatElement(), 0) << c.pszNom;  // emptied at the end
        }
    }
}

// A group name of the user's list that gives no id still takes its place
// in the list: the next group's parent climbs with that group's own
// position, so the group's state still beats its parent's.
TEST_F(DataBaseGPU, RightsGroupWithoutIdKeepsItsPlace) {
    kvhost::CMagasinGPU m = Relu();
    m.utilisateurs[0].groupes = {20, 10};
    m.groupes = {{10, L"G1", 30}, {20, L"X", 0}, {30, L"P", 0}};
    m.etats = {{L"Compta", false, true, 10, L"E", 3}, {L"Compta", false, true, 30, L"E", 2}};
    ASSERT_TRUE(kvhost::bEcritMagasinGPU(kvhost::ReglagesGPU().sFichier, m));
    kvhost::ReglagesGPU().groupesSansId = {L"x"};
    CDataBaseGPU b(L"Compta");
    b.m_bInit = b.m_bConnecte = 1;
    b.m_sLogin = L"paul";
    const wchar_t* psz = nullptr;
    eGPW_ETAT e = GPW_ETAT_AUCUN;
    ASSERT_TRUE(b.bEnumereDroit(&psz, &e, L"FEN_Main", nullptr, nullptr, 0));
    EXPECT_STREQ(psz, L"E");
    EXPECT_EQ(e, 3);
    EXPECT_FALSE(b.bEnumereDroit(&psz, &e, L"", nullptr, nullptr, 0));
}

// The configuration given to the enumeration is named after a window and
// is selected with the window as fifth argument (ExecuteProcedure with 5
// arguments and options 2).
TEST_F(DataBaseGPU, RightsOfANamedConfiguration) {
    kvhost::CMagasinGPU m = Relu();
    m.etats = {{L"Saisie", true, false, 1, L"FEN_Main.E", 2}, {L"Compta", false, false, 1, L"F", 3}};
    ASSERT_TRUE(kvhost::bEcritMagasinGPU(kvhost::ReglagesGPU().sFichier, m));
    CDataBaseGPU b(L"Compta");
    b.m_bInit = b.m_bConnecte = 1;
    b.m_sLogin = L"paul";
    kvhost::VideJournalKLE();
    const wchar_t* psz = nullptr;
    eGPW_ETAT e = GPW_ETAT_AUCUN;
    ASSERT_TRUE(b.bEnumereDroit(&psz, &e, L"FEN_Main", L"Saisie", nullptr, 0));
    EXPECT_STREQ(psz, L"E");
    EXPECT_EQ(e, 2);
    EXPECT_FALSE(b.bEnumereDroit(&psz, &e, L"", nullptr, nullptr, 0));
    EXPECT_TRUE(bAppele("KVGPU.COL_GPU.GPU_bFiltreConfigurationElement,5,2"));
}

// The single check reads the library's state of the element: access for
// state 3 only. The configuration is the window, or the target project.
TEST_F(DataBaseGPU, SingleRightCheck) {
    kvhost::CMagasinGPU m = Relu();
    m.groupes = {{10, L"G1", 0}};
    m.etats = {{L"FEN_Main", true, false, 1, L"E", 3},  {L"FEN_Main", true, false, 1, L"F", 2},
               {L"FEN_Main", true, false, 1, L"K", 4},  {L"FEN_Main", true, true, 10, L"E", 2},
               {L"FEN_Main", true, true, 10, L"F", 3},  {L"GESTION", false, false, 1, L"E", 3},
               {L"GESTION", false, false, 1, L"F", 1}};
    ASSERT_TRUE(kvhost::bEcritMagasinGPU(kvhost::ReglagesGPU().sFichier, m));
    const std::wstring sProjetAvant = kvhost::VMProjetHote().sNomTexte;
    kvhost::SetPasserellesExe(true);
    kvhost::VMProjetHote().sNomTexte = L"/apps/Gestion.exe";
    struct SCas {
        const wchar_t *pszElement, *pszFenetre, *pszNom;
        int bGroupe;
        bool bAttendu;
    };
    const SCas cas[] = {
        {L"E", L"FEN_Main", L"paul", 0, true},  {L"F", L"FEN_Main", L"paul", 0, false},
        {L"K", L"FEN_Main", L"paul", 0, false}, {L"Z", L"FEN_Main", L"paul", 0, false},
        {L"E", L"FEN_Main", nullptr, 0, true},  {L"E", L"FEN_Main", L"G1", 1, false},
        {L"F", L"FEN_Main", L"G1", 1, true},    {L"E", L"", L"paul", 0, true},
        {L"F", nullptr, L"paul", 0, false},     {L"E", L"FEN_Main", L"inconnu", 0, false},
    };
    CDataBaseGPU b(L"Compta");
    b.m_sLogin = L"paul";
    for (const SCas& c : cas)
        EXPECT_EQ(b.vbDroitAccesSurElement(c.pszElement, c.pszFenetre, c.pszNom, c.bGroupe), c.bAttendu)
            << c.pszElement << " " << (c.pszFenetre ? c.pszFenetre : L"(null)") << " "
            << (c.pszNom ? c.pszNom : L"(current)");
    kvhost::VMProjetHote().sNomTexte = sProjetAvant;
    kvhost::SetPasserellesExe(false);
}

// A library call that raises gives no id (never the store's refusal code 4
// read as user 4) and no access.
TEST_F(DataBaseGPU, RightsWhenTheLibraryRaises) {
    kvhost::CMagasinGPU m = Relu();
    m.utilisateurs.push_back({4, L"marc", true, false, {}, {}, {}, {}});
    m.etats = {{L"Compta", false, false, 4, L"E", 2}, {L"FEN_Main", true, false, 1, L"E", 3}};
    ASSERT_TRUE(kvhost::bEcritMagasinGPU(kvhost::ReglagesGPU().sFichier, m));
    CDataBaseGPU b(L"Compta");
    b.m_bInit = b.m_bConnecte = 1;
    b.m_sLogin = L"paul";
    ASSERT_TRUE(b.vbDroitAccesSurElement(L"E", L"FEN_Main", nullptr, 0));
    kvhost::ReglagesGPU().enErreur = {L"GPU_nRecupIdUtilisateur"};
    const wchar_t* psz = nullptr;
    eGPW_ETAT e = GPW_ETAT_AUCUN;
    ASSERT_TRUE(b.bEnumereDroit(&psz, &e, L"FEN_Main", nullptr, nullptr, 0));
    EXPECT_STREQ(psz, L"FEN_Main");
    EXPECT_EQ(e, GPW_ETAT_INCONNU);
    EXPECT_FALSE(b.bEnumereDroit(&psz, &e, L"", nullptr, nullptr, 0));
    kvhost::ReglagesGPU().enErreur = {L"GPU_nRecupEtatElementUtilisateur"};
    EXPECT_FALSE(b.vbDroitAccesSurElement(L"E", L"FEN_Main", nullptr, 0));
}
