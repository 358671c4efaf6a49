// The groupware's emulated libraries through the stand-in's external-language
// entry points, called as the module's wrapper calls them: the openers and
// the placeholder blocks, procedures by path (pushed path and marker, or by
// name with the pushed arguments), the checks over a store file with hashed
// (checked against python3's hashlib) and plain passwords, the last-error
// variable, the knobs, and the store written through a rename.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "base/abi/BlocBibliothequeGPU.h"
#include "base/abi/KLExterne.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/testing/PeerTool.h"
#include "host/services/HostOpenSSL.h"
#include "host/vm/BibliothequeGPU.h"
#include "host/vm/VMExterne.h"

namespace {

template <typename PFN>
PFN Point(const char* pszNom) {
    auto p = reinterpret_cast<PFN>(dlsym(RTLD_DEFAULT, pszNom));
    EXPECT_NE(p, nullptr) << pszNom;
    return p;
}

// A call context as the wrapper lays it out: the error record and a return
// area of 20 entries.
class CContexte {
public:
    CContexte() {
        KLEEcrit<uint16_t>(&m_ctx, KLECTX_TAILLE, 16);
        KLEEcrit<STKLEValeurRetour*>(&m_ctx, KLECTX_RETOURS, reinterpret_cast<STKLEValeurRetour*>(m_zone.data()));
        KLEEcrit<STKLEErreur*>(&m_ctx, KLECTX_ERREUR, &m_erreur);
        KLEEcrit<uint32_t>(&m_ctx, KLECTX_CAPACITE, 20);
    }
    STKLEContexte* p() { return &m_ctx; }
    void Texte(const std::wstring& s) { Point<PFN_nKLEEmpile>("nKLEEmpile")(p(), s.c_str(), KLEARG_TEXTE_W); }
    void Entier(int n) { Point<PFN_nKLEEmpile>("nKLEEmpile")(p(), &n, KLEARG_ENTIER); }
    void Booleen(bool b) {
        int n = b;
        Point<PFN_nKLEEmpile>("nKLEEmpile")(p(), &n, KLEARG_BOOLEEN);
    }
    // The wrapper's form: path, marker 10, the arguments, one call.
    template <typename... A>
    int nAppelle(const std::wstring& sChemin, A... a) {
        Texte(sChemin);
        Entier(10);
        (Pousse(a), ...);
        return Point<PFN_nKLEAppelle>("nKLEAppelle")(p(), 0, 0, 0, static_cast<int>(sizeof...(A)) + 2);
    }
    // By name, on the arguments pushed before.
    template <typename... A>
    int nExecute(const std::wstring& sChemin, A... a) {
        (Pousse(a), ...);
        return Point<PFN_nKLEExecuteProcedure>("nKLEExecuteProcedure")(p(), sChemin.c_str(),
                                                                        static_cast<int>(sizeof...(A)), 0);
    }
    std::wstring sLit(const std::wstring& sElement) {
        Point<PFN_nKLELitPropElem>("nKLELitPropElem")(p(), sElement.c_str(), -1);
        return sTexte();
    }
    uint32_t nErreur() const { return KLELit<uint32_t>(&m_erreur, KLEERR_CODE); }
    std::string sErreur() const {
        const char* psz = KLELit<const char*>(&m_erreur, KLEERR_MESSAGE_A);
        return psz ? psz : "";
    }
    uint32_t nRetours() const { return KLELit<uint32_t>(&m_ctx, KLECTX_NB_RETOURS); }
    int nEntier() const { return static_cast<int>(KLELit<uint32_t>(Entree(), KLEVAL_ENTIER)); }
    std::wstring sTexte() const {
        const wchar_t* psz = KLELit<const wchar_t*>(Entree(), KLEVAL_CHAINE_W);
        return psz ? psz : L"";
    }
    std::string sOctets() const {
        const auto* p = KLELit<const char*>(Entree(), KLEVAL_BUFFER);
        return p ? std::string(p, KLELit<uint32_t>(Entree(), KLEVAL_ENTIER)) : std::string();
    }

private:
    void Pousse(const wchar_t* psz) { Texte(psz); }
    void Pousse(const std::wstring& s) { Texte(s); }
    void Pousse(int n) { Entier(n); }
    void Pousse(bool b) { Booleen(b); }
    const uint8_t* Entree() const { return m_zone.data(); }
    STKLEContexte m_ctx = {};
    STKLEErreur m_erreur = {};
    std::array<uint8_t, 20 * 90> m_zone = {};
};

// The module's resource table: the four placeholder blocks.
struct CModuleEssai {
    std::array<std::array<uint8_t, BLOCGPU_TAILLE>, 4> blocs = {
        BlocBibliothequeGPU(8117), BlocBibliothequeGPU(8118), BlocBibliothequeGPU(8119), BlocBibliothequeGPU(8120)};
    STRessourceEmbarquee ressources[4] = {
        {nTYPE_RESSOURCE_KVL, L"8117", blocs[0].data(), BLOCGPU_TAILLE},
        {nTYPE_RESSOURCE_KVL, L"8118", blocs[1].data(), BLOCGPU_TAILLE},
        {nTYPE_RESSOURCE_KVL, L"8119", blocs[2].data(), BLOCGPU_TAILLE},
        {nTYPE_RESSOURCE_KVL, L"8120", blocs[3].data(), BLOCGPU_TAILLE}};
    _stMyModuleInfo info = {nullptr, ressources, 4, nullptr, 0, 2, L"kv250gpu64.so", L"25.0"};
};

int nOuvre(CContexte& c, const _stMyModuleInfo* pInfo, int nNumero) {
    uint8_t aby[44] = {};
    KLEEcrit<uint64_t>(aby, 0, 44);
    KLEEcrit<int32_t>(aby, 32, nNumero);
    KLEEcrit<uint32_t>(aby, 36, 1);
    KLEEcrit<int32_t>(aby, 40, -1);
    using PFN = int (*)(STKLEContexte*, const void*, const void*);
    return Point<PFN>("nKLEOuvreKVLExMyModule")(c.p(), pInfo, aby);
}
void Ferme(CContexte& c, const _stMyModuleInfo* pInfo, int nNumero) {
    using PFN = void (*)(STKLEContexte*, const void*, int);
    Point<PFN>("KLEFermeKVLResMyModule")(c.p(), pInfo, nNumero);
}

class BibliothequeGPU : public ::testing::Test {
protected:
    void SetUp() override {
        char sz[] = "/tmp/kvgpu-XXXXXX";
        ASSERT_NE(::mkdtemp(sz), nullptr);
        m_sRep = sz;
        kvhost::RAZBibliothequesGPU();
        kvhost::FermeBibliothequesKLE();
        kvhost::VideJournalKLE();
        kvhost::ReglagesGPU().sFichier = m_sRep + "/KVGPU.magasin";
        for (int n : {8117, 8118}) ASSERT_EQ(nOuvre(m_c, &m_module.info, n), 0);
    }
    void TearDown() override {
        kvhost::RAZBibliothequesGPU();
        kvhost::FermeBibliothequesKLE();
        kvhost::SetEchecAleatoireOpenSSL(false);
        std::remove((m_sRep + "/KVGPU.magasin").c_str());
        ::rmdir(m_sRep.c_str());
    }
    // A store with a hashed or plain password for "Alice", a deactivated
    // "Bob", and "Chef" whose administration is to be opened.
    void Magasin(bool bCryptes, const std::string& sMotPasseAlice = {}) {
        kvhost::CMagasinGPU m;
        m.bMotsDePasseCryptes = bCryptes;
        const std::string sSel = "0123456789abcdef";
        auto forme = [&](const std::wstring& s) {
            return bCryptes ? kvhost::sHacheMotPasseGPU(s, sSel) : std::string(s.begin(), s.end());
        };
        m.utilisateurs.push_back({1, L"Alice", true, false, sMotPasseAlice.empty() ? forme(L"s3cret") : sMotPasseAlice,
                                  {1}, {}, {{1, {false, L"Alice Martin"}}, {7, {true, L"42"}}}});
        m.utilisateurs.push_back({2, L"Bob", false, false, forme(L"x"), {}, L"CLE-B", {}});
        m.utilisateurs.push_back({3, L"Chef", true, true, forme(L"chef"), {2}, {}, {}});
        m.groupes = {{1, L"Compta", 2}, {2, L"Direction", 0}};
        ASSERT_TRUE(kvhost::bEcritMagasinGPU(kvhost::ReglagesGPU().sFichier, m));
    }
    kvhost::CMagasinGPU Relu() {
        kvhost::CMagasinGPU m;
        EXPECT_TRUE(kvhost::bLitMagasinGPU(kvhost::ReglagesGPU().sFichier, m));
        return m;
    }
    std::string m_sRep;
    CContexte m_c;
    CModuleEssai m_module;
};

TEST_F(BibliothequeGPU, OpenersAcceptOnlyThePlaceholderBlocks) {
    CContexte c;
    kvhost::FermeBibliothequesKLE();
    // Closed: the library does not answer.
    EXPECT_EQ(c.nAppelle(L"KVGPU.COL_GPU.GPU_nVersion"), 3);
    EXPECT_EQ(c.nErreur(), 3u);
    for (int n : {8117, 8118, 8119, 8120}) EXPECT_EQ(nOuvre(c, &m_module.info, n), 0) << n;
    for (const wchar_t* psz : {L"KVGPU", L"KVGPU_TK", L"KVGPU_KM"}) EXPECT_TRUE(kvhost::bBibliothequeOuverteKLE(psz));
    EXPECT_EQ(c.nAppelle(L"kvgpu.col_gpu.GPU_NVERSION"), 0);
    EXPECT_EQ(c.nEntier(), 8);
    Ferme(c, &m_module.info, 8117);
    Ferme(c, &m_module.info, 8119);
    EXPECT_FALSE(kvhost::bBibliothequeOuverteKLE(L"KVGPU"));
    EXPECT_FALSE(kvhost::bBibliothequeOuverteKLE(L"KVGPU_KM"));
    EXPECT_TRUE(kvhost::bBibliothequeOuverteKLE(L"KVGPU_TK"));

    // Anything but the exact block of the number is refused.
    struct {
        const char* pszCas;
        void (*fnAltere)(CModuleEssai&);
    } cas[] = {
        {"one byte changed", [](CModuleEssai& m) { m.blocs[0][BLOCGPU_NOM + 2] ^= 1; }},
        {"block of another number", [](CModuleEssai& m) { m.ressources[0].pData = m.blocs[2].data(); }},
        {"short block", [](CModuleEssai& m) { m.ressources[0].nTaille = BLOCGPU_TAILLE - 1; }},
        {"long block", [](CModuleEssai& m) { m.ressources[0].nTaille = BLOCGPU_TAILLE + 1; }},
        {"other resource type", [](CModuleEssai& m) { m.ressources[0].nType = nTYPE_RESSOURCE_BIN; }},
        {"no data", [](CModuleEssai& m) { m.ressources[0].pData = nullptr; }},
        {"no resources", [](CModuleEssai& m) { m.info.nNbRessource = 0; }},
    };
    for (const auto& k : cas) {
        CModuleEssai m;
        k.fnAltere(m);
        EXPECT_EQ(nOuvre(c, &m.info, 8117), 3) << k.pszCas;
        EXPECT_NE(c.sErreur().find("library refused"), std::string::npos) << k.pszCas;
        EXPECT_FALSE(kvhost::bBibliothequeOuverteKLE(L"KVGPU")) << k.pszCas;
    }
    EXPECT_EQ(nOuvre(c, nullptr, 8117), 3);
    // The plain form of the opener checks the same way.
    using PFN_Res = int (*)(STKLEContexte*, const void*, int);
    auto pfnRes = Point<PFN_Res>("nKLEOuvreKVLResMyModule");
    Ferme(c, &m_module.info, 8118);
    Ferme(c, &m_module.info, 8120);
    EXPECT_FALSE(kvhost::bBibliothequeOuverteKLE(L"KVGPU_TK"));
    CModuleEssai autre;
    autre.blocs[1][0] = 'X';
    EXPECT_EQ(pfnRes(c.p(), &autre.info, 8118), 3);
    EXPECT_FALSE(kvhost::bBibliothequeOuverteKLE(L"KVGPU_TK"));
    EXPECT_EQ(pfnRes(c.p(), &m_module.info, 8118), 0);
    EXPECT_TRUE(kvhost::bBibliothequeOuverteKLE(L"KVGPU_TK"));
}

TEST_F(BibliothequeGPU, ProceduresByPathInBothLanguagesAndTheirErrors) {
    Magasin(true);
    // The pushed path and marker, or the name with the arguments pushed
    // before: the same procedure, French and English names.
    EXPECT_EQ(m_c.nAppelle(L"KVGPU.COL_GPU.GPU_nRecupIdUtilisateur", L"alice"), 0);
    EXPECT_EQ(m_c.nEntier(), 1);
    EXPECT_EQ(m_c.nExecute(L"KVGPU.SET_GPU.GPU_nGetUserID", L"CHEF"), 0);
    EXPECT_EQ(m_c.nEntier(), 3);
    EXPECT_EQ(m_c.nAppelle(L"KVGPU_TK.COL_GPU_Pages.GPU_nMotPasseOublié", L"Alice"), 0);
    EXPECT_EQ(m_c.nEntier(), 0);
    EXPECT_EQ(Relu().actions.size(), 1u);
    EXPECT_EQ(m_c.nAppelle(L"KVGPU.COL_GPU.GPU_RecupInfoUtilisateur", L"Alice", 1), 0);
    EXPECT_EQ(m_c.sTexte(), L"Alice Martin");
    EXPECT_EQ(m_c.nAppelle(L"KVGPU.COL_GPU.GPU_RecupInfoUtilisateur", L"Alice", 7), 0);
    EXPECT_EQ(m_c.nEntier(), 42);
    // Groups: the TAB-separated names, the parent.
    EXPECT_EQ(m_c.nAppelle(L"KVGPU.COL_GPU.GPU_sRecupGroupesUtilisateur", 1), 0);
    EXPECT_EQ(m_c.sTexte(), L"Compta");
    EXPECT_EQ(m_c.nAppelle(L"KVGPU.COL_GPU.GPU_nRecupIdGroupeParent", 1), 0);
    EXPECT_EQ(m_c.nEntier(), 2);

    // Errors: an unknown procedure, missing arguments, an unknown library
    // path keeps the stand-in's plain answer.
    EXPECT_EQ(m_c.nAppelle(L"KVGPU.COL_GPU.GPU_Inconnue"), 4);
    EXPECT_EQ(m_c.nErreur(), 4u);
    EXPECT_EQ(m_c.nRetours(), 0u);
    EXPECT_EQ(m_c.nAppelle(L"KVGPU.COL_GPU.GPU_nVerifMotPasse", L"Alice"), 8);
    EXPECT_EQ(m_c.nAppelle(L"AUTRE.COL.PROC", 1), 0);
    EXPECT_EQ(m_c.nErreur(), 0u);
    // KLEReprise clears the error record.
    EXPECT_EQ(m_c.nAppelle(L"KVGPU.COL_GPU.GPU_Inconnue"), 4);
    Point<PFN_KLEReprise>("KLEReprise")(m_c.p(), 0);
    EXPECT_EQ(m_c.nErreur(), 0u);
}

TEST_F(BibliothequeGPU, LoginAndPasswordChecks) {
    struct {
        const char* pszCas;
        bool bCryptes;
        std::string sStockeAlice;  // empty: "s3cret" in the store's form
        const wchar_t* pszLogin;
        const wchar_t* pszMotPasse;
        int nLogin, nMotPasse;
    } cas[] = {
        {"hashed, right", true, {}, L"alice", L"s3cret", 0, 0},
        {"hashed, wrong", true, {}, L"Alice", L"s3creT", 0, 12},
        {"hashed, empty", true, {}, L"Alice", L"", 0, 12},
        {"hashed form of 79 bytes", true, std::string(79, 'a'), L"Alice", L"s3cret", 0, 12},
        {"hashed form of 81 bytes", true, std::string(81, 'a'), L"Alice", L"s3cret", 0, 12},
        {"plain, right", false, {}, L"Alice", L"s3cret", 0, 0},
        {"plain, other case", false, {}, L"Alice", L"S3CRET", 0, 12},
        {"plain, empty stored matches nothing", false, std::string("\0", 0), L"Alice", L"", 0, 12},
        {"unknown login", true, {}, L"Zoe", L"s3cret", 10, 10},
        {"deactivated", true, {}, L"Bob", L"x", 11, 0},
        {"administration to open", true, {}, L"Chef", L"chef", 5, 0},
    };
    for (const auto& k : cas) {
        Magasin(k.bCryptes, k.sStockeAlice);
        if (std::string(k.pszCas) == "plain, empty stored matches nothing") {
            kvhost::CMagasinGPU m = Relu();
            m.pUtilisateur(L"Alice")->sMotPasse.clear();
            kvhost::bEcritMagasinGPU(kvhost::ReglagesGPU().sFichier, m);
        }
        EXPECT_EQ(m_c.nAppelle(L"KVGPU.COL_GPU.GPU_nVerifLogin", k.pszLogin, 0), 0);
        EXPECT_EQ(m_c.nEntier(), k.nLogin) << k.pszCas;
        EXPECT_EQ(m_c.nAppelle(L"KVGPU.COL_GPU.GPU_nVerifMotPasse", k.pszLogin, k.pszMotPasse), 0);
        EXPECT_EQ(m_c.nEntier(), k.nMotPasse) << k.pszCas;
    }
    // The canonical login of the last accepted check.
    Magasin(true);
    m_c.nAppelle(L"KVGPU.COL_GPU.GPU_nVerifLogin", L"ALICE", 0);
    m_c.nAppelle(L"KVGPU.COL_GPU.GPU_sDonneDernierLogin");
    EXPECT_EQ(m_c.sTexte(), L"Alice");
    // A refusal leaves its reason in the last-error variable.
    m_c.nAppelle(L"KVGPU.COL_GPU.GPU_nVerifMotPasse", L"Alice", L"non");
    EXPECT_EQ(m_c.sLit(L"KVGPU.COL_GPU.gsDerniereErreur"), L"Mot de passe incorrect");
    EXPECT_EQ(m_c.sLit(L"KVGPU_TK.SET_GPU_Pages.gsLastError"), L"Mot de passe incorrect");
}

TEST_F(BibliothequeGPU, AddedUserIsHashedAsPythonHashesIt) {
    Magasin(true);
    EXPECT_EQ(m_c.nAppelle(L"KVGPU.COL_GPU.GPU_AjouteUtilisateur", L"Élodie", L"mötdepasse", L"Élodie R."), 0);
    kvhost::CMagasinGPU m = Relu();
    const kvhost::CUtilisateurGPU* u = m.pUtilisateur(L"élodie");
    ASSERT_NE(u, nullptr);
    ASSERT_EQ(u->sMotPasse.size(), 80u);
    std::string sAttendu;
    ASSERT_TRUE(bPeerPython("import hashlib,sys\n"
                            "sel = bytes.fromhex(sys.argv[1])\n"
                            "print(hashlib.pbkdf2_hmac('sha512', 'mötdepasse'.encode() + b'\\0', sel, 10000, 64).hex())\n",
                            ::sHex(u->sMotPasse.substr(0, 16)), sAttendu));
    EXPECT_EQ(::sHex(u->sMotPasse.substr(16)) + "\n", sAttendu);
    EXPECT_EQ(m_c.nAppelle(L"KVGPU.COL_GPU.GPU_nVerifMotPasse", L"ÉLODIE", L"mötdepasse"), 0);
    EXPECT_EQ(m_c.nEntier(), 0);
    EXPECT_EQ(m_c.nAppelle(L"KVGPU.COL_GPU.GPU_pDonneMotPasseCrypte", L"Élodie"), 0);
    EXPECT_EQ(m_c.sOctets(), u->sMotPasse);
    // A failing random draw adds nothing.
    kvhost::SetEchecAleatoireOpenSSL(true);
    EXPECT_EQ(m_c.nAppelle(L"KVGPU.COL_GPU.GPU_AjouteUtilisateur", L"Zoe", L"z", L"Zoe"), 21);
    kvhost::SetEchecAleatoireOpenSSL(false);
    EXPECT_EQ(Relu().utilisateurs.size(), 4u);
}

TEST_F(BibliothequeGPU, Knobs) {
    Magasin(true);
    // The library version.
    kvhost::ReglagesGPU().nVersion = 4;
    EXPECT_EQ(m_c.nExecute(L"KVGPU.COL_GPU.GPU_nVersion"), 0);
    EXPECT_EQ(m_c.nEntier(), 4);
    // The newer web collection, then without it.
    EXPECT_EQ(m_c.nExecute(L"KVGPU_TK.COL_GPU_TK.GPU_nVersion"), 0);
    kvhost::ReglagesGPU().bSansCollectionTK = true;
    EXPECT_EQ(m_c.nExecute(L"KVGPU_TK.COL_GPU_TK.GPU_nVersion"), 4);
    EXPECT_EQ(m_c.nErreur(), 4u);
    EXPECT_EQ(m_c.nExecute(L"KVGPU_TK.COL_GPU.GPU_nVersion"), 0);
    // A text left in the last-error variables.
    kvhost::ReglagesGPU().sDerniereErreur = L"Fichier verrouillé";
    m_c.nAppelle(L"KVGPU.COL_GPU.GPU_nVersion");
    EXPECT_EQ(m_c.sLit(L"KVGPU.COL_GPU.gsDerniereErreur"), L"Fichier verrouillé");
    // A procedure that raises, one that answers nothing.
    kvhost::ReglagesGPU().enErreur = {L"GPU_nCheckLogin"};
    EXPECT_EQ(m_c.nAppelle(L"KVGPU.COL_GPU.GPU_nVerifLogin", L"Alice", 0), 7);
    EXPECT_EQ(m_c.nErreur(), 7u);
    EXPECT_EQ(m_c.nRetours(), 0u);
    EXPECT_EQ(m_c.sLit(L"KVGPU.SET_GPU.gsLastError"), L"Erreur dans GPU_nVerifLogin");
    kvhost::ReglagesGPU().muettes = {L"GPU_nRecupIdUtilisateur"};
    EXPECT_EQ(m_c.nAppelle(L"KVGPU.COL_GPU.GPU_nRecupIdUtilisateur", L"Chef"), 0);
    EXPECT_EQ(m_c.nRetours(), 0u);
    EXPECT_EQ(m_c.nEntier(), 0);
    EXPECT_EQ(m_c.sTexte(), L"");
}

TEST_F(BibliothequeGPU, StoreFileRenamedIntoPlaceAndBadFiles) {
    Magasin(false);
    EXPECT_EQ(m_c.nAppelle(L"KVGPU.COL_GPU.GPU_AjouteLogConnexion", L"Alice", L"Compta", L"20270101", L"1200",
                           L"127.0.0.1"),
              0);
    EXPECT_EQ(Relu().logs.size(), 1u);
    EXPECT_EQ(Relu().logs[0].sAdresse, L"127.0.0.1");
    EXPECT_FALSE(std::ifstream(kvhost::ReglagesGPU().sFichier + ".tmp").good());
    // Texts with separators survive the file.
    kvhost::CMagasinGPU m = Relu();
    m.groupes.push_back({9, L"a\tb\\c\nd", 0});
    ASSERT_TRUE(kvhost::bEcritMagasinGPU(kvhost::ReglagesGPU().sFichier, m));
    EXPECT_EQ(Relu().groupes.back().sNom, L"a\tb\\c\nd");
    // Lines that cannot be read are skipped; a file that is not a store
    // gives the procedures an error.
    {
        std::ofstream f(kvhost::ReglagesGPU().sFichier, std::ios::app);
        f << "U\t99\n" << "G\tx\tGroupe\t0\n" << "Q\n";
    }
    EXPECT_EQ(Relu().groupes.size(), 3u);
    {
        std::ofstream f(kvhost::ReglagesGPU().sFichier, std::ios::trunc);
        f << "pas un magasin\n";
    }
    EXPECT_EQ(m_c.nAppelle(L"KVGPU.COL_GPU.GPU_nRecupIdUtilisateur", L"Alice"), 6);
    kvhost::ReglagesGPU().sFichier.clear();
    EXPECT_EQ(m_c.nAppelle(L"KVGPU.COL_GPU.GPU_nRecupIdUtilisateur", L"Alice"), 6);
}

TEST_F(BibliothequeGPU, ConfigurationStatesOfUsersAndGroups) {
    Magasin(true);
    kvhost::CMagasinGPU m = Relu();
    m.etats = {{L"FEN_Saisie", true, false, 1, L"FEN_Saisie.BTN_OK", 3},
               {L"FEN_Saisie", true, false, 1, L"FEN_Saisie.SAI_Nom", 2},
               {L"FEN_Saisie", true, true, 1, L"FEN_Saisie.BTN_OK", 5}};
    ASSERT_TRUE(kvhost::bEcritMagasinGPU(kvhost::ReglagesGPU().sFichier, m));
    EXPECT_EQ(m_c.nExecute(L"KVGPU.COL_GPU.GPU_bFiltreConfigurationElement", 1, false, L"FEN_Saisie", true), 0);
    EXPECT_EQ(m_c.nEntier(), 1);
    std::vector<std::wstring> lignes;
    for (bool bPremier = true;; bPremier = false) {
        m_c.nAppelle(L"KVGPU.COL_GPU.GPU_sEnumEtat", L"FEN_Saisie", bPremier);
        if (m_c.sTexte().empty()) break;
        lignes.push_back(m_c.sTexte());
    }
    EXPECT_EQ(lignes, (std::vector<std::wstring>{L"FEN_Saisie.BTN_OK\t3", L"FEN_Saisie.SAI_Nom\t2"}));
    EXPECT_EQ(m_c.nExecute(L"KVGPU.COL_GPU.GPU_bFiltreConfigurationElement", 1, true, L"Absente", true), 0);
    EXPECT_EQ(m_c.nEntier(), 0);
    m_c.nAppelle(L"KVGPU.COL_GPU.GPU_nRecupEtatElementGroupe", L"FEN_Saisie", true, L"fen_saisie.btn_ok", 1, 0);
    EXPECT_EQ(m_c.nEntier(), 5);
    m_c.nAppelle(L"KVGPU.COL_GPU.GPU_nRecupEtatElementUtilisateur", L"FEN_Saisie", true, L"FEN_Saisie.Autre", 1, 0);
    EXPECT_EQ(m_c.nEntier(), 1);
}

TEST_F(BibliothequeGPU, PropertiesOfNamedElementsAndTheParent) {
    // Written (the value pushed before) and read back; set by a test.
    m_c.Texte(L"valeur écrite");
    using PFN_Ecrit = int (*)(STKLEContexte*, const wchar_t*, int);
    EXPECT_EQ(Point<PFN_Ecrit>("nKLEEcritPropElem")(m_c.p(), L"KVGPU.COL_GPU.gsVariable", -1), 0);
    EXPECT_EQ(m_c.sLit(L"kvgpu.col_gpu.GSVARIABLE"), L"valeur écrite");
    kvhost::SetProprieteKLE(L"FEN_Test.SAI_Nom", kvhost::CValeurKLE::Texte("Dupont"));
    EXPECT_EQ(m_c.sLit(L"FEN_Test.SAI_Nom"), L"Dupont");
    kvhost::EffaceProprietesKLE();
    EXPECT_EQ(m_c.sLit(L"KVGPU.COL_GPU.gsVariable"), L"");
    int nParent = 0;
    EXPECT_EQ(Point<PFN_nKLESetParent>("nKLESetParent")(m_c.p(), &nParent), 0);
    EXPECT_EQ(kvhost::ParentKLE(m_c.p()), &nParent);
}

}  // namespace
