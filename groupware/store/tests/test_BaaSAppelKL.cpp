// The backend-service calls against the stand-in machine's emulated library
// "KVGPU_BAAS": the answers before initialisation (no library call), the
// settings in their push order, error detection (a code 0 with a message is
// an error), the three logins, the integer answers after an error, the
// rights lines and their cache, the provider list, and the mobile
// interface's initialisation.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/abi/IGPUMobile.h"
#include "base/abi/IKLTableau.h"
#include "base/abi/IObjetBase.h"
#include "base/component/KLLComposante.h"
#include "base/errors/XError.h"
#include "base/runtime/DLLExecution.h"
#include "base/strings/KLBIN.h"
#include "base/values/Any.h"
#include "base/vmlink/LangageExterne.h"
#include "groupware/entry/CompoGPU.h"
#include "groupware/entry/GPUMobile.h"
#include "groupware/entry/ModuleGPU.h"
#include "groupware/objects/KLUtilisateur.h"
#include "groupware/store/BaaSAppelKL.h"
#include "host/services/HostTableauKL.h"
#include "groupware/testing/MachineEssaiGPU.h"
#include "host/tests/partage/FixtureServicesHote.h"
#include "host/vm/BibliothequeBaaS.h"
#include "host/vm/BibliothequeGPU.h"
#include "host/vm/VMExterne.h"

namespace {

std::string sOctets(const CKLBIN& b) {
    // The length comes from the buffer, not from a terminator, so zero bytes inside the data
    // survive. A null data pointer gives an empty string.
    return b.pGetData() ? std::string(reinterpret_cast<const char*>(b.pGetData()), static_cast<size_t>(b.nGetSize()))
                        : std::string();
}
CKLBIN clOctets(const std::string& s) {
    return CKLBIN(reinterpret_cast<const unsigned char*>(s.data()), static_cast<int>(s.size()));
}

// Each test gets its own directory and store file, and a freshly opened emulated library. The
// static state of CBaaSAppelKL outlives a test, so it is put back here for the next one.
class BaaSAppelKL : public CFixtureServicesHote {
protected:
    void SetUp() override {
        CFixtureServicesHote::SetUp();
        // A fatal assertion in SetUp keeps the test body from running, but TearDown still runs, so
        // the cleanup must cope with a preparation that stopped halfway.
        ASSERT_TRUE(bMachineEssaiGPU());
        // The flag is static: left true by an earlier test, it would make the uninitialised case
        // reach the library.
        CBaaSAppelKL::ms_bInitLE = false;
        m_sRep = sRepertoireEssaiGPU("kvgpubaas");
        ASSERT_FALSE(m_sRep.empty());
        kvhost::RAZBibliothequeBaaS();
        kvhost::FermeBibliothequesKLE();
        kvhost::OuvreBibliothequeKLE(L"KVGPU_BAAS");
        kvhost::ReglagesBaaS().sFichier = m_sRep + "/BAAS.magasin";
        // "paul" (password "Sésame", numeric information 1, text 2, in
        // group 1 already), a deactivated "lea"; groups "Compta" and
        // "Ventes"; paul's states in configuration "CFG"; paul logs in by
        // provider 5.
        kvhost::CMagasinGPU m;
        m.bMotsDePasseCryptes = true;
        const std::string sSel = "0123456789abcdef";
        m.utilisateurs.push_back({1, L"paul", true, false, kvhost::sHacheMotPasseGPU(L"Sésame", sSel), {1}, {}, {}});
        m.utilisateurs.back().infos[1] = {true, L"1"};
        m.utilisateurs.back().infos[2] = {false, L"Paul Martin"};
        m.utilisateurs.push_back({2, L"lea", false, false, kvhost::sHacheMotPasseGPU(L"x", sSel), {}, {}, {}});
        m.groupes.push_back({1, L"Compta", 0});
        m.groupes.push_back({2, L"Ventes", 0});
        // The rows are chosen to tell the filters apart. Under "CFG" state 3 lets BTN_OK through
        // and 4 refuses SAI_Nom; FEN_Autre must stay out of an enumeration of FEN_Main; and
        // "AUTRE" gives the same BTN_OK a different state.
        m.etats.push_back({L"CFG", false, false, 1, L"FEN_Main.BTN_OK", 3});
        m.etats.push_back({L"CFG", false, false, 1, L"FEN_Main.SAI_Nom", 4});
        m.etats.push_back({L"CFG", false, false, 1, L"FEN_Autre.BTN_X", 2});
        m.etats.push_back({L"AUTRE", false, false, 1, L"FEN_Main.BTN_OK", 2});
        m.auths.push_back({5, L"paul", L""});
        ASSERT_TRUE(kvhost::bEcritMagasinGPU(kvhost::ReglagesBaaS().sFichier, m));
        // Emptied last, so that Procedures() reports only what the test itself calls.
        kvhost::VideJournalKLE();
    }
    void TearDown() override {
        CBaaSAppelKL::ms_bInitLE = false;
        // SetUp does not reset this cache, so lines left from an unfinished enumeration have to be
        // dropped here.
        CBaaSAppelKL::ms_czCache = CXYString<wchar_t>();
        kvhost::RAZBibliothequeBaaS();
        kvhost::FermeBibliothequesKLE();
        std::remove(kvhost::ReglagesBaaS().sFichier.c_str());
        // This path is built from m_sRep and does not depend on what the reset left in the
        // settings. The file must go before the directory, since rmdir refuses one that is not
        // empty.
        std::remove((m_sRep + "/BAAS.magasin").c_str());
        ::rmdir(m_sRep.c_str());
        kvhost::VideJournalKLE();
        CFixtureServicesHote::TearDown();
    }
    static void Initialise() {
        // The texts and most numbers differ from one another so that a swapped setting shows in
        // the journal, and the null text checks how a missing one is sent.
        const STGPUBaaS st{0, L"s1", L"s2", nullptr, L"s4", 1, 6, 7, 0};
        CBaaSAppelKL::s_Init(st);
    }
    // The procedures called since the journal was emptied.
    static std::vector<std::string> Procedures() {
        // Keeps the calls named nKLEAppelle and takes their first pushed value, which holds the
        // procedure's name. Calls of other names, or with nothing pushed, are left out.
        std::vector<std::string> v;
        for (const kvhost::CAppelKLE& a : kvhost::JournalKLE())
            if (a.sNom == "nKLEAppelle" && !a.asEmpiles.empty()) v.push_back(a.asEmpiles.front());
        return v;
    }
    // Reads the store file again, so a check sees what was really written to disk. EXPECT is used
    // because the ASSERT macros cannot stand in a function that returns a value.
    static kvhost::CMagasinGPU Relu() {
        kvhost::CMagasinGPU m;
        EXPECT_TRUE(kvhost::bLitMagasinGPU(kvhost::ReglagesBaaS().sFichier, m));
        return m;
    }
    std::string m_sRep;
};

TEST_F(BaaSAppelKL, UninitialisedAnswersWithoutCallingTheLibrary) {
    CXError e(&gstMyModuleInfo2);
    CKLBIN buf = clOctets("x"), res;
    CKLOAuthParametres* pcl = CKLOAuthParametres::s_pclCreeObjet(nullptr, nullptr);
    // A recognisable value, compared again at the end: an enumeration that answers false must not
    // move the caller's pointer.
    const wchar_t* psz = L"avant";
    eGPW_ETAT eEtat = GPW_ETAT_AUCUN;
    IKLTableau* piTab = kvhost::piCreeTableauKL(0);
    EXPECT_FALSE(CBaaSAppelKL::s_bGetInfoUtilisateur(1));
    EXPECT_TRUE(CBaaSAppelKL::s_czGetInfoUtilisateur(2).bEstVide());
    CBaaSAppelKL::s_DeconnecteUtilisateur();
    EXPECT_FALSE(CBaaSAppelKL::s_bActiveVerifBiometrique(1));
    EXPECT_FALSE(CBaaSAppelKL::s_bVerifBiometriqueActive());
    EXPECT_FALSE(CBaaSAppelKL::s_bErreurDetectee(&e));
    EXPECT_FALSE(CBaaSAppelKL::s_bAuthLogin(pcl, buf, &e));
    // The integer calls have no false to return; 4 is their failure answer.
    EXPECT_EQ(CBaaSAppelKL::s_nAjouteUtilisateur(nullptr, &e), 4);
    EXPECT_FALSE(CBaaSAppelKL::s_bAuthConnecte(5, buf, res, nullptr, &e));
    EXPECT_FALSE(CBaaSAppelKL::s_bLoginConnecte(L"paul", L"Sésame", res, nullptr, &e));
    EXPECT_FALSE(CBaaSAppelKL::s_bTokenConnecte(buf, nullptr, &e));
    EXPECT_EQ(CBaaSAppelKL::s_nReinitialiseMotDePasse(L"paul", &e), 4);
    EXPECT_EQ(CBaaSAppelKL::s_nOuvreLogin(nullptr, 1, &e), 4);
    EXPECT_FALSE(CBaaSAppelKL::s_bAjouteUtilisateurDansGroupe(L"Compta", 1, &e));
    // The one permissive answer of the group: without an initialised service, no element is
    // refused.
    EXPECT_TRUE(CBaaSAppelKL::s_bAutoriseElement(L"FEN_Main.SAI_Nom", L"CFG"));
    EXPECT_FALSE(CBaaSAppelKL::s_bEnumereDroit(&psz, &eEtat, L"FEN_Main", L"CFG"));
    EXPECT_FALSE(CBaaSAppelKL::s_bGetTabProvider(nullptr, piTab, &e));
    EXPECT_TRUE(Procedures().empty());
    // The refusals above are silent: the error object stays clean and the token buffer keeps its
    // "x", so a caller can learn of them only from the returned values.
    EXPECT_FALSE(e.bEstErreur());
    EXPECT_STREQ(psz, L"avant");
    EXPECT_EQ(sOctets(buf), "x");
    piTab->dwRelease();
    pcl->vRelease();
}

TEST_F(BaaSAppelKL, SettingsInTheirPushOrderAndResent) {
    Initialise();
    EXPECT_TRUE(CBaaSAppelKL::ms_bInitLE);
    EXPECT_EQ(Procedures(), std::vector<std::string>{"8:KVGPU_BAAS.COL_BAAS.SetParametre"});
    // The order is not that of the structure: s2, the null text sent as an empty one, s4, and only
    // then s1, followed by the four numbers 1, 6, 7 and 0.
    EXPECT_EQ(kvhost::ReglagesBaaS().parametres,
              (std::vector<std::string>{"8:s2", "8:", "8:s4", "8:s1", "1:1", "2:6", "2:7", "1:0"}));
    // A second initialisation is not skipped because the flag is already true: the settings go out
    // again and the count reaches 2.
    Initialise();
    EXPECT_EQ(kvhost::ReglagesBaaS().nParametres, 2);
}

TEST_F(BaaSAppelKL, ErrorDetection) {
    Initialise();
    struct SCas {
        const char* pszNom;
        bool bForcee;
        int nCode;
        const wchar_t* pszMessage;
        bool bErreur;
    };
    // Either half is enough to make an error: code 0 with a text counts, and so does 7 without
    // one. Only the row with neither is clean.
    const SCas cas[] = {
        {"aucune", false, 0, L"", false},
        {"code 0 et message", true, 0, L"Service injoignable", true},
        {"code sans message", true, 7, L"", true},
        {"code et message", true, 42, L"Quota dépassé", true},
    };
    for (const SCas& c : cas) {
        SCOPED_TRACE(c.pszNom);
        kvhost::ReglagesBaaS().bErreurForcee = c.bForcee;
        kvhost::ReglagesBaaS().nErreurForcee = c.nCode;
        kvhost::ReglagesBaaS().sErreurForcee = c.pszMessage;
        CXError e(&gstMyModuleInfo2);
        EXPECT_EQ(CBaaSAppelKL::s_bErreurDetectee(&e), c.bErreur);
        EXPECT_EQ(e.bEstErreur(), c.bErreur);
        if (!c.bErreur) continue;
        EXPECT_EQ(e.nGetUserErrorCode(), static_cast<unsigned>(c.nCode));
        EXPECT_EQ(e.eGetErrorLevel(), ERRORLEVEL_NONFATALE);
        // The row without a message checks the code alone, since the text reported in that case is
        // not fixed here.
        if (*c.pszMessage) EXPECT_STREQ(e.pszGetUserMessage(), c.pszMessage);
        // The forced error is still pending in the library, and it must be detected even when the
        // caller gives no error object.
        EXPECT_TRUE(CBaaSAppelKL::s_bErreurDetectee(nullptr));
    }
}

TEST_F(BaaSAppelKL, LoginsByPasswordTokenAndProvider) {
    Initialise();
    CKLUtilisateur* u = CKLUtilisateur::s_pclCreeObjet(nullptr, nullptr);
    CKLBIN jeton;
    CXError e(&gstMyModuleInfo2);
    // Refusals: the library's code and message, level 2.
    struct SRefus {
        const wchar_t* pszLogin;
        const wchar_t* pszMotPasse;
        int nCode;
    };
    // Three different causes: a wrong password ("sesame" for "Sésame", so accents and case count),
    // an unknown login, and a deactivated user whose password is right.
    for (const SRefus& r : {SRefus{L"paul", L"sesame", kvhost::nBAAS_MOTPASSE}, SRefus{L"inconnu", L"x", kvhost::nBAAS_INCONNU},
                            SRefus{L"lea", L"x", kvhost::nBAAS_INACTIF}}) {
        CXError er(&gstMyModuleInfo2);
        EXPECT_FALSE(CBaaSAppelKL::s_bLoginConnecte(r.pszLogin, r.pszMotPasse, jeton, u, &er));
        EXPECT_EQ(er.nGetUserErrorCode(), static_cast<unsigned>(r.nCode));
        EXPECT_EQ(er.eGetErrorLevel(), ERRORLEVEL_NONFATALE);
        EXPECT_TRUE(jeton.bEstVide());
    }
    // The login is found without regard to case: "PAUL" connects the stored "paul". The token is
    // number 1, so the three refusals before it used none up.
    EXPECT_TRUE(CBaaSAppelKL::s_bLoginConnecte(L"PAUL", L"Sésame", jeton, u, &e));
    EXPECT_FALSE(e.bEstErreur());
    EXPECT_EQ(sOctets(jeton), "JETON-1");
    EXPECT_EQ(kvhost::sConnecteBaaS(), L"paul");
    // The user object went as a value of type 111.
    EXPECT_EQ(kvhost::ReglagesBaaS().nObjetsUtilisateur, 4);
    CBaaSAppelKL::s_DeconnecteUtilisateur();
    EXPECT_EQ(kvhost::sConnecteBaaS(), L"");
    // The token logs in again and is replaced by a new one.
    CKLBIN ancien = jeton;
    EXPECT_TRUE(CBaaSAppelKL::s_bTokenConnecte(jeton, u, &e));
    EXPECT_EQ(sOctets(jeton), "JETON-2");
    EXPECT_EQ(kvhost::sConnecteBaaS(), L"paul");
    // JETON-1 was replaced by JETON-2 in the previous call, so presenting it again is refused with
    // the token code.
    EXPECT_FALSE(CBaaSAppelKL::s_bTokenConnecte(ancien, u, &e));
    EXPECT_EQ(e.nGetUserErrorCode(), static_cast<unsigned>(kvhost::nBAAS_JETON));
    // OAuth: the provider's request, then the connection by its identifier.
    CKLOAuthParametres* o = CKLOAuthParametres::s_pclCreeObjet(nullptr, nullptr);
    o->m_sClientID = L"client-7";
    o->m_nType = 2;
    CKLBIN demande, res;
    CXError eo(&gstMyModuleInfo2);
    EXPECT_TRUE(CBaaSAppelKL::s_bAuthLogin(o, demande, &eo));
    EXPECT_EQ(sOctets(demande), "AUTH\t2\tclient-7");
    // Identifier 5 is accepted because the prepared store ties it to paul. Identifier 6 has no
    // such entry, and the same request is then refused with the provider code.
    EXPECT_TRUE(CBaaSAppelKL::s_bAuthConnecte(5, demande, res, u, &eo));
    EXPECT_EQ(sOctets(res), "JETON-3");
    EXPECT_FALSE(eo.bEstErreur());
    EXPECT_FALSE(CBaaSAppelKL::s_bAuthConnecte(6, demande, res, u, &eo));
    EXPECT_EQ(eo.nGetUserErrorCode(), static_cast<unsigned>(kvhost::nBAAS_FOURNISSEUR));
    // A provider without client identifier: refused, null texts sent empty.
    o->m_sClientID = CXYString<wchar_t>();
    EXPECT_FALSE(CBaaSAppelKL::s_bAuthLogin(o, demande, &eo));
    EXPECT_FALSE(CBaaSAppelKL::s_bAuthLogin(nullptr, demande, &eo));
    o->vRelease();
    u->vRelease();
}

TEST_F(BaaSAppelKL, ServiceNotInitialisedAndFailedCalls) {
    kvhost::ReglagesBaaS().bNonInitialise = true;
    // The wrapper's own initialisation still takes place, so the call goes through to the library.
    // The refusal therefore carries a code and a message, unlike the silent answers given before
    // any initialisation.
    Initialise();
    CKLBIN jeton;
    CXError e(&gstMyModuleInfo2);
    EXPECT_FALSE(CBaaSAppelKL::s_bLoginConnecte(L"paul", L"Sésame", jeton, nullptr, &e));
    EXPECT_EQ(e.nGetUserErrorCode(), static_cast<unsigned>(kvhost::nBAAS_NON_INITIALISE));
    EXPECT_STREQ(e.pszGetUserMessage(), L"Service non initialisé");
    EXPECT_EQ(CBaaSAppelKL::s_nReinitialiseMotDePasse(L"paul", nullptr), 4);
    // A procedure that raises, or answers nothing: the failure values.
    kvhost::ReglagesBaaS().bNonInitialise = false;
    Initialise();
    kvhost::ReglagesBaaS().enErreur = {L"bufLoginConnecte", L"nReinitialisationMotDePasse"};
    // No error object is passed, so the failure has to be readable from the returned values alone:
    // false here, 4 for the integer call.
    EXPECT_FALSE(CBaaSAppelKL::s_bLoginConnecte(L"paul", L"Sésame", jeton, nullptr, nullptr));
    EXPECT_EQ(CBaaSAppelKL::s_nReinitialiseMotDePasse(L"paul", nullptr), 4);
    // The raising list is emptied first; otherwise bufLoginConnecte would fail for the earlier
    // reason and the silent answer would go untested.
    kvhost::ReglagesBaaS().enErreur.clear();
    kvhost::ReglagesBaaS().muettes = {L"bufLoginConnecte", L"bVerifBiometriqueActive"};
    EXPECT_FALSE(CBaaSAppelKL::s_bLoginConnecte(L"paul", L"Sésame", jeton, nullptr, nullptr));
    EXPECT_FALSE(CBaaSAppelKL::s_bVerifBiometriqueActive());
}

TEST_F(BaaSAppelKL, IntegerAnswersAfterAnError) {
    Initialise();
    struct SCas {
        const char* pszNom;
        // A plain function pointer, which the lambdas of the table convert to only because they
        // capture nothing.
        int (*fn)();
        int nAttendu;
    };
    // Static so that the last lambda can use it without a capture. Only its address matters, as a
    // non-null procedure pointer: no IAppelMethode object lies behind it, so nothing may call
    // through it.
    static int nEntier = 0;
    const SCas cas[] = {
        {"réinitialisation", [] { return CBaaSAppelKL::s_nReinitialiseMotDePasse(L"paul", nullptr); }, 0},
        {"réinitialisation inconnue", [] { return CBaaSAppelKL::s_nReinitialiseMotDePasse(L"nul", nullptr); }, 4},
        {"ajout sans objet", [] { return CBaaSAppelKL::s_nAjouteUtilisateur(nullptr, nullptr); }, 4},
        {"ajout",
         [] {
             CKLUtilisateur* u = CKLUtilisateur::s_pclCreeObjet(nullptr, nullptr);
             const int n = CBaaSAppelKL::s_nAjouteUtilisateur(u, nullptr);
             u->vRelease();
             return n;
         },
         0},
        {"login sans procédure", [] { return CBaaSAppelKL::s_nOuvreLogin(nullptr, 3, nullptr); }, 4},
        {"login", [] { return CBaaSAppelKL::s_nOuvreLogin(reinterpret_cast<IAppelMethode*>(&nEntier), 3, nullptr); }, 0},
    };
    for (const SCas& c : cas) {
        SCOPED_TRACE(c.pszNom);
        EXPECT_EQ(c.fn(), c.nAttendu);
    }
    // Each operation was tried twice, once validly, and each count is 1: the unknown login, the
    // missing object and the missing procedure left no trace.
    EXPECT_EQ(Relu().actions.size(), 1u);
    EXPECT_EQ(kvhost::ReglagesBaaS().nAjouts, 1);
    EXPECT_EQ(kvhost::ReglagesBaaS().nOuvreLogin, 1);
    // An error reported with code 0 still makes the integer answer 4.
    kvhost::ReglagesBaaS().bErreurForcee = true;
    // Only the message is set and the code read back below is 0. The same call for paul answered 0
    // in the table, so the text alone turns the answer into 4.
    kvhost::ReglagesBaaS().sErreurForcee = L"avertissement";
    CXError e(&gstMyModuleInfo2);
    EXPECT_EQ(CBaaSAppelKL::s_nReinitialiseMotDePasse(L"paul", &e), 4);
    EXPECT_EQ(e.nGetUserErrorCode(), 0u);
    EXPECT_STREQ(e.pszGetUserMessage(), L"avertissement");
}

TEST_F(BaaSAppelKL, UserInformationGroupsAndBiometrics) {
    Initialise();
    CKLBIN jeton;
    // The information and the group changes below concern the connected user, so the login has to
    // come first.
    ASSERT_TRUE(CBaaSAppelKL::s_bLoginConnecte(L"paul", L"Sésame", jeton, nullptr, nullptr));
    EXPECT_TRUE(CBaaSAppelKL::s_bGetInfoUtilisateur(1));
    EXPECT_STREQ(CBaaSAppelKL::s_czGetInfoUtilisateur(2).pszGet(), L"Paul Martin");
    EXPECT_TRUE(CBaaSAppelKL::s_czGetInfoUtilisateur(9).bEstVide());
    EXPECT_TRUE(CBaaSAppelKL::s_bAjouteUtilisateurDansGroupe(L"Ventes", 1, nullptr));
    EXPECT_TRUE(CBaaSAppelKL::s_bAjouteUtilisateurDansGroupe(L"Compta", 0, nullptr));
    // Paul starts in group 1. The flag 1 adds Ventes, giving {1, 2}, and the flag 0 takes Compta
    // away, leaving {2}.
    EXPECT_EQ(Relu().pUtilisateur(L"paul")->groupes, std::vector<int>{2});
    CXError e(&gstMyModuleInfo2);
    // "Achats" is not among the stored groups: the call reports it and does not create the group.
    EXPECT_FALSE(CBaaSAppelKL::s_bAjouteUtilisateurDansGroupe(L"Achats", 1, &e));
    EXPECT_EQ(e.nGetUserErrorCode(), static_cast<unsigned>(kvhost::nBAAS_GROUPE));
    EXPECT_FALSE(CBaaSAppelKL::s_bVerifBiometriqueActive());
    EXPECT_TRUE(CBaaSAppelKL::s_bActiveVerifBiometrique(1));
    EXPECT_TRUE(CBaaSAppelKL::s_bVerifBiometriqueActive());
}

TEST_F(BaaSAppelKL, RightsOfElements) {
    Initialise();
    // Nobody logged in: refused.
    EXPECT_FALSE(CBaaSAppelKL::s_bAutoriseElement(L"FEN_Main.BTN_OK", L"CFG"));
    CKLBIN jeton;
    ASSERT_TRUE(CBaaSAppelKL::s_bLoginConnecte(L"paul", L"Sésame", jeton, nullptr, nullptr));
    // After the login the stored states decide: 3 passes, 4 is refused, and the same button is
    // refused under "AUTRE", where its state is 2. An element with no row, such as "Rien", is
    // allowed.
    EXPECT_TRUE(CBaaSAppelKL::s_bAutoriseElement(L"FEN_Main.BTN_OK", L"CFG"));
    EXPECT_FALSE(CBaaSAppelKL::s_bAutoriseElement(L"FEN_Main.SAI_Nom", L"CFG"));
    EXPECT_FALSE(CBaaSAppelKL::s_bAutoriseElement(L"FEN_Main.BTN_OK", L"AUTRE"));
    EXPECT_TRUE(CBaaSAppelKL::s_bAutoriseElement(L"FEN_Main.Rien", L"CFG"));
    // The user's states of one window, then the end.
    const wchar_t* psz = nullptr;
    eGPW_ETAT e = GPW_ETAT_AUCUN;
    std::vector<std::pair<std::wstring, int>> v;
    while (CBaaSAppelKL::s_bEnumereDroit(&psz, &e, L"FEN_Main", L"CFG")) {
        // The guard ends the test if the enumeration never reports its end, where the loop would
        // otherwise run forever.
        ASSERT_LT(v.size(), 10u);
        // The name is copied at once, because psz is handed to the next call to be overwritten.
        v.emplace_back(psz, e);
    }
    // Two of the four stored rows remain: the window filter drops FEN_Autre.BTN_X, and the
    // configuration filter drops the row of "AUTRE".
    EXPECT_EQ(v, (std::vector<std::pair<std::wstring, int>>{{L"FEN_Main.BTN_OK", 3}, {L"FEN_Main.SAI_Nom", 4}}));
}

TEST_F(BaaSAppelKL, RightsLinesAsTheLibraryWritesThem) {
    Initialise();
    kvhost::ReglagesBaaS().droits = {L"BTN_OK", L"\t5", L"SAI_Nom\t12abc\tsuite", L"FEN_Main.BTN_Fin\t-2"};
    struct SLigne {
        const wchar_t* pszElement;
        int nEtat;
    };
    // A line without a tab gives state 0, and one that starts with a tab gives an empty name.
    // "12abc" is read as 12, stopping at the first character that is not a digit, and the third
    // field is ignored. A negative state passes unchanged, and names come back with or without
    // their window prefix.
    const SLigne attendu[] = {{L"BTN_OK", 0}, {L"", 5}, {L"SAI_Nom", 12}, {L"FEN_Main.BTN_Fin", -2}};
    for (const SLigne& l : attendu) {
        const wchar_t* psz = nullptr;
        eGPW_ETAT e = GPW_ETAT_AUCUN;
        ASSERT_TRUE(CBaaSAppelKL::s_bEnumereDroit(&psz, &e, L"FEN_Main", L"CFG"));
        // The name stays readable after another call has replaced the
        // library's answer.
        CBaaSAppelKL::s_bVerifBiometriqueActive();
        ASSERT_NE(psz, nullptr);
        EXPECT_STREQ(psz, l.pszElement);
        EXPECT_EQ(e, l.nEtat);
    }
    // At the end the name pointer keeps its old value, and a null state pointer is accepted.
    const wchar_t* psz = L"fin";
    EXPECT_FALSE(CBaaSAppelKL::s_bEnumereDroit(&psz, nullptr, L"FEN_Main", L"CFG"));
    EXPECT_STREQ(psz, L"fin");
}

TEST_F(BaaSAppelKL, ProviderListWithAnEmptyLine) {
    Initialise();
    // The tab-separated fields are identifier, type, name, address and client identifier. The last
    // line stops after the name, so its client identifier must come out empty. The blank line in
    // the middle still takes a place, hence three elements.
    kvhost::ReglagesBaaS().fournisseurs = {L"11\t1\tGoogle\thttps://accounts.example/auth\tcid-g", L"",
                                           L"13\t3\tMaison"};
    IKLTableau* pi = kvhost::piCreeTableauKL(0);
    CXError e(&gstMyModuleInfo2);
    ASSERT_TRUE(CBaaSAppelKL::s_bGetTabProvider(nullptr, pi, &e));
    ASSERT_EQ(pi->nGetNbElements(), 3);
    auto objet = [pi](int i) -> CKLOAuthParametres* {
        CAny cl;
        // The type code is tested before the value is read: an element that holds no object has no
        // pointer at that offset. This is how the blank line's element yields null.
        if (!pi->bGetElement(i, &cl, nullptr) || cl.nGetTypeCode() != ANYTYPE_KLMOSA) return nullptr;
        void* pv = nullptr;
        // The pointer is copied out of the raw storage of the CAny byte by byte, which needs no
        // assumption about alignment.
        std::memcpy(&pv, reinterpret_cast<const unsigned char*>(&cl) + CAny::OFFSET_VALEUR, sizeof pv);
        auto* piObjet = static_cast<IObjetBase*>(pv);
        IObjetComposante* piComposante = piObjet ? piObjet->vpiGetIObjetComposante() : nullptr;
        auto* pcl = piComposante ? static_cast<CKLOAuthParametres*>(piComposante->vpGetObjetC()) : nullptr;
        // The array keeps the object alive: the reference just taken goes back.
        if (pcl) pcl->vRelease();
        return pcl;
    };
    const CKLOAuthParametres* g = objet(0);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->m_nIdentifiant, 11);
    EXPECT_EQ(g->m_nType, 1);
    EXPECT_STREQ(g->m_sNom.pszGet(), L"Google");
    EXPECT_STREQ(g->m_sURLAuth.pszGet(), L"https://accounts.example/auth");
    EXPECT_STREQ(g->m_sClientID.pszGet(), L"cid-g");
    EXPECT_EQ(objet(1), nullptr);  // left as it was
    const CKLOAuthParametres* m = objet(2);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->m_nIdentifiant, 13);
    EXPECT_STREQ(m->m_sNom.pszGet(), L"Maison");
    EXPECT_TRUE(m->m_sClientID.bEstVide());
    // An error at the start: the array emptied, false.
    kvhost::ReglagesBaaS().bErreurForcee = true;
    kvhost::ReglagesBaaS().sErreurForcee = L"hors ligne";
    // The array still holds the three elements of the first call, so a count of 0 shows that the
    // failure clears old content. The objects read above must not be used after this.
    EXPECT_FALSE(CBaaSAppelKL::s_bGetTabProvider(nullptr, pi, &e));
    EXPECT_EQ(pi->nGetNbElements(), 0);
    EXPECT_STREQ(e.pszGetUserMessage(), L"hors ligne");
    pi->dwRelease();
    // The test held the array's last reference; a count above 0 would mean that a call had kept
    // one of its own.
    EXPECT_EQ(kvhost::nGetNbTableauxVivants(), 0);
}

TEST_F(BaaSAppelKL, MobileInterfaceInitialisesTheService) {
    auto* pi = static_cast<IGPUMobile*>(KLL_pQueryOtherProxy(32));
    ASSERT_NE(pi, nullptr);
    // Before: every element allowed, no enumeration.
    EXPECT_TRUE(pi->vbAutoriseElement(L"FEN_Main.SAI_Nom", L"CFG"));
    // Here the five texts and numbers travel through the interface, with a real third text where
    // Initialise() passes null. The push order is the same: b, c, d, then a.
    const STGPUBaaS st{0, L"a", L"b", L"c", L"d", 0, 1, 2, 1};
    EXPECT_TRUE(pi->vbInit(st));
    EXPECT_TRUE(CBaaSAppelKL::ms_bInitLE);
    EXPECT_EQ(kvhost::ReglagesBaaS().parametres,
              (std::vector<std::string>{"8:b", "8:c", "8:d", "8:a", "1:0", "2:1", "2:2", "1:1"}));
    // The same question was answered true a few steps earlier. The service now decides, and nobody
    // is logged in.
    EXPECT_FALSE(pi->vbAutoriseElement(L"FEN_Main.SAI_Nom", L"CFG"));
    CKLBIN jeton;
    ASSERT_TRUE(CBaaSAppelKL::s_bLoginConnecte(L"paul", L"Sésame", jeton, nullptr, nullptr));
    const wchar_t* psz = nullptr;
    eGPW_ETAT e = GPW_ETAT_AUCUN;
    EXPECT_TRUE(pi->vbEnumereDroit(&psz, &e, L"FEN_Main", L"CFG"));
    EXPECT_STREQ(psz, L"FEN_Main.BTN_OK");
    // The query gave one reference and this returns it: 0 shows that neither the initialisation
    // nor the calls kept another.
    EXPECT_EQ(pi->Release(), 0);
}

}  // namespace
