// The replication server's client against a loopback replication server
// built here from the protocol: the page address, the VERSION levels, the
// clock and the SHA-512 proofs (checked by the server, and by python3's
// hashlib), the ten functions, the error signals, the downloads through
// temporary files and the upload form. The server answers from prepared
// files; its clock is the test's clock plus a skew.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <vector>

#include "base/codecs/SHA.h"
#include "base/codecs/TransferEncoding.h"
#include "base/errors/XError.h"
#include "base/runtime/DLLExecution.h"
#include "base/serial/KVBufferMark.h"
#include "base/testing/PeerTool.h"
#include "host/services/HostBoutique.h"
#include "host/services/HostHTTP.h"
#include "host/tests/partage/FixtureServicesHote.h"
#include "host/testsupport/ServeurHTTPTest.h"
#include "replication/entry/InfoSynchro.h"
#include "replication/entry/ModuleRPL.h"
#include "replication/serveur/RplSrvConnexion.h"
#include "replication/serveur/tests/ServeurRPLEssai.h"

namespace fs = std::filesystem;
using C19 = CRplSrvConnexion19;

namespace {

using namespace rplessai;

// Runs the replication client against an in-process server that recomputes the proofs, answers
// from its knobs and records what it was asked. The fixture replaces the client's clock and the
// process-wide shop pointer, so time moves only when a test moves it. A test usually connects,
// which means the version check and then the clock, sets knobs, calls one function and compares
// the error code, the server's records and the files on disk. Functions that carry a proof work
// only while the client's corrected time is within a minute of the server's.
std::string Charge(const std::string& s) {
    std::ifstream f(s, std::ios::binary);
    // A file that cannot be opened reads as an empty string, so the tests compare the result with
    // content that is not empty.
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}
// Widens one char to one wchar_t without decoding, which is right for ASCII text only.
std::wstring W(const std::string& s) { return std::wstring(s.begin(), s.end()); }

// GoogleTest builds a new fixture object per test, so the server's knobs and records start from
// their defaults each time. The clock and the shop pointer are static and outlive the test, which
// is why they are set and put back here.
class RplSrvConnexion : public CFixtureServicesHote {
protected:
    void SetUp() override {
        CFixtureServicesHote::SetUp();
        // The previous pointer is kept so that TearDown can restore exactly what was there.
        m_piShopAvant = CInformationDLL::ms_piLibShop;
        CInformationDLL::ms_piLibShop = kvhost::Boutique();
        C19::s_pfnHorloge = &llHorlogeEssai;
        g_llHorloge = kMS_DEPART;
        // The test's name in the path keeps two tests from sharing a folder, and what an
        // interrupted run left behind is removed before the folder is created.
        m_sDossier = ::testing::TempDir() + "rplsrv_" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(m_sDossier);
        fs::create_directories(m_sDossier);
    }
    void TearDown() override {
        fs::remove_all(m_sDossier);
        // Without this, later tests in the same process would go on reading the frozen test clock.
        // The base class is torn down last, in the reverse order of SetUp.
        C19::s_pfnHorloge = &C19::s_llHorlogeLocale;
        CInformationDLL::ms_piLibShop = m_piShopAvant;
        CFixtureServicesHote::TearDown();
    }
    // A connection through bInitAndCheckVersion and the clock.
    bool bConnecte(C19& cl, CXError& e) {
        bool bTropAncien = false;
        // The clock is synchronised only if the version check succeeded, since && stops at the
        // first failure. The error of the step that failed stays in e.
        return cl.bInitAndCheckVersion(srv.sAdresse().c_str(), L"abonne", L"Secret", bTropAncien, e) &&
               cl.bSynchronizeClock(e);
    }
    // Files of the folder, sorted.
    std::vector<std::string> Fichiers() const {
        std::vector<std::string> v;
        for (const auto& e : fs::directory_iterator(m_sDossier)) v.push_back(e.path().filename().string());
        // The order of a directory iteration is unspecified, and the tests compare whole lists.
        std::sort(v.begin(), v.end());
        return v;
    }
    // Tests change the knobs and read the records without taking the server's mutex, so they do it
    // between client calls.
    CServeurRPL srv;
    std::string m_sDossier;
    ILibShop* m_piShopAvant = nullptr;
};

// ---- Page address and version ----

TEST(RplSrvConnexionAdresse, PageAddressFromTheServerRecord) {
    // An address without a path, or with a bare slash, gets the default SRVRPL_WEB folder, while a
    // path that is given replaces it. A missing scheme becomes http, and an empty address still
    // yields a URL rather than an error.
    const struct {
        const wchar_t* pszAdresse;
        const wchar_t* pszAttendu;
    } kCAS[] = {
        {L"serveur", L"http://serveur/SRVRPL_WEB/FR/srvrpl.rqsp"},
        {L"serveur/", L"http://serveur/SRVRPL_WEB/FR/srvrpl.rqsp"},
        {L"serveur:8080/autre", L"http://serveur:8080/autre/FR/srvrpl.rqsp"},
        {L"https://serveur.fr/chemin/srv", L"https://serveur.fr/chemin/srv/FR/srvrpl.rqsp"},
        {L"http://serveur", L"http://serveur/SRVRPL_WEB/FR/srvrpl.rqsp"},
        {L"http://serveur/", L"http://serveur/SRVRPL_WEB/FR/srvrpl.rqsp"},
        {L"", L"http:///SRVRPL_WEB/FR/srvrpl.rqsp"},
    };
    for (const auto& c : kCAS)
        EXPECT_STREQ(C19::s_sConstruitURL(c.pszAdresse).pszGet(), c.pszAttendu) << W("") << c.pszAdresse;
}

TEST_F(RplSrvConnexion, VersionLevelsDecideWhetherTheServerIsUsable) {
    // The fields are separated by tabs. A second field below 10 gives 180058 and the too-old flag;
    // a fourth field above 10 gives 180059 without the flag. "V\t10" passes because the fourth
    // field may be missing, and "V 10" fails because a space does not separate fields.
    const struct {
        const char* pszReponse;
        bool bOk;
        unsigned nCode;
        bool bTropAncien;
    } kCAS[] = {
        {"V\t10\tx\t10", true, 0, false},
        {"V\t12\tx\t10\tplus", true, 0, false},
        {"V\t9\tx\t9", false, 180058, true},
        {"V\t12\tx\t11", false, 180059, false},
        {"V 10\tx\t10", false, 180058, true},
        {"V\t10", true, 0, false},
        {"V", false, 180058, true},
        {"", false, 180058, true},
        {"W\t10\tx\t10", false, 180058, true},
    };
    for (const auto& c : kCAS) {
        srv.sVersion = c.pszReponse;
        C19 cl;
        CXError e(&gstMyModuleInfo18);
        bool bTropAncien = false;
        EXPECT_EQ(cl.bInitAndCheckVersion(srv.sAdresse().c_str(), L"abonne", L"Secret", bTropAncien, e), c.bOk)
            << c.pszReponse;
        EXPECT_EQ(e.nGetUserErrorCode(), c.nCode) << c.pszReponse;
        EXPECT_EQ(bTropAncien, c.bTropAncien) << c.pszReponse;
    }
    // Option 3 set on every client obtained; the host name line on every
    // request.
    const kvhost::CJournalHTTP j = kvhost::JournalHTTP();
    ASSERT_FALSE(j.tabOptions.empty());
    EXPECT_EQ(j.tabOptions.back(), 3);
    char sz[1100] = {};
    ASSERT_EQ(gethostname(sz, 1025), 0);
    EXPECT_EQ(srv.tabEntetesHote.back(), sz);
    // The clients were destroyed at the end of their pass through the loop, so a count above 0
    // would mean an HTTP service that was not given back.
    EXPECT_EQ(kvhost::JournalHTTP().nServicesVivants, 0) << "replaced clients are released";
}

TEST_F(RplSrvConnexion, TransportFailureCopiesTheClientsError) {
    C19 cl;
    CXError e(&gstMyModuleInfo18);
    bool bTropAncien = false;
    // The address belongs to a range reserved for documentation. The code expected is that of a
    // refused address, which differs from the transport code checked below.
    EXPECT_FALSE(cl.bInitAndCheckVersion(L"http://192.0.2.1/", L"abonne", L"Secret", bTropAncien, e));
    EXPECT_EQ(e.nGetUserErrorCode(), unsigned(kvhost::VMERR_HTTP_ADRESSE_REFUSEE));
    // An answer cut mid-way is a transport failure too.
    srv.nCoupe = 3;
    // The three bytes that arrive, "V\t1", would read as level 1 and give 180058 if they were
    // parsed. The transport code shows that the cut is noticed first.
    CXError e2(&gstMyModuleInfo18);
    EXPECT_FALSE(cl.bInitAndCheckVersion(srv.sAdresse().c_str(), L"abonne", L"Secret", bTropAncien, e2));
    EXPECT_EQ(e2.nGetUserErrorCode(), unsigned(kvhost::VMERR_HTTP_TRANSPORT));
}

// ---- Clock and proofs ----

TEST_F(RplSrvConnexion, ProofsMatchPythonsSHA512OverUTF16) {
    // The accented capitals check that lower-casing goes beyond ASCII. The third time is the last
    // millisecond of 1970-01-01: its time field is 86399999 and its digits are 19700101235959999.
    const struct {
        const wchar_t* pszMotDePasse;
        const char* pszPython;  // the same text for python3 (escapes)
        int64_t llMs;
    } kCAS[] = {
        {L"a", "a", kMS_DEPART},
        {L"MotDePasse", "MotDePasse", kMS_DEPART + 1},
        {L"\u00C9t\u00E9 \u00C0 Paris", "\\u00c9t\\u00e9 \\u00c0 Paris", (kJOURS_1970 + 1) * 86400000LL - 1},
        {L"", "", kMS_DEPART + 999},
    };
    for (const auto& c : kCAS) {
        const STDateHeureRPL st = C19::s_stDepuisMs(c.llMs);
        uint32_t d = 0, h = 0;
        std::string sChiffres;
        DateHeure(c.llMs, d, h, sChiffres);
        EXPECT_EQ(st.dwDate, d);
        EXPECT_EQ(st.dwHeure, h);
        EXPECT_EQ(C19::s_sHorodatage(st), sChiffres);
        // The conversion back must give the same millisecond, so the two client functions are
        // exact inverses on these values.
        EXPECT_EQ(C19::s_llVersMs(st), c.llMs);
        uint8_t aby[64];
        C19::s_Preuve(c.pszMotDePasse, st, aby);
        std::string sPython;
        // The password travels as ASCII escapes that python3 decodes, so the encoding of the
        // command line plays no part. The quotes keep a text with spaces in one argument, and the
        // digits become the second.
        ASSERT_TRUE(bPeerPython("import hashlib,sys\n"
                                "t = sys.argv[1].encode().decode('unicode_escape').lower() + sys.argv[2]\n"
                                "print(hashlib.sha512(t.encode('utf-16-le')).hexdigest())\n",
                                std::string("'") + c.pszPython + "' " + sChiffres, sPython));
        while (!sPython.empty() && (sPython.back() == '\n' || sPython.back() == '\r')) sPython.pop_back();
        std::string sHexa;
        // Two hexadecimal digits and the final zero.
        char sz[3];
        for (uint8_t b : aby) {
            std::snprintf(sz, sizeof sz, "%02x", b);
            sHexa += sz;
        }
        EXPECT_EQ(sHexa, sPython) << sChiffres;
    }
}

// The server's clock an hour ahead or behind: without synchronisation it
// refuses the proofs, after it accepts them; requests a second apart carry
// different proofs.
TEST_F(RplSrvConnexion, ClockSkewIsCorrectedBySynchronisation) {
    // Both signs are tried because the server's window is checked on both sides.
    for (int64_t llDecalage : {3600000LL, -3600000LL}) {
        srv.llDecalage = llDecalage;
        C19 cl;
        CXError e(&gstMyModuleInfo18);
        bool bTropAncien = false;
        ASSERT_TRUE(cl.bInitAndCheckVersion(srv.sAdresse().c_str(), L"abonne", L"Secret", bTropAncien, e));
        // The timestamp is 3600000 ms away from the server's clock and the window is 60000 ms, so
        // the right password is refused too.
        EXPECT_FALSE(cl.bCreeRPAMaitre(L"5", e));
        EXPECT_EQ(e.nGetUserErrorCode(), 7u);
        EXPECT_STREQ(e.pszGetUserMessage(), L"refus d'authentification");
        // Neither the password nor its lower-case form goes into the error.
        for (const wchar_t* psz : {e.pszGetUserMessage(), e.pszGetDebugMessage()})
            EXPECT_EQ(std::wcsstr(psz ? psz : L"", L"ecret"), nullptr);
        ASSERT_TRUE(cl.bSynchronizeClock(e));
        // The offset is the client's clock minus the server's: a server one hour ahead gives
        // -3600000.
        EXPECT_EQ(cl.llGetDecalageHorloge(), -llDecalage);
        CXError e2(&gstMyModuleInfo18);
        EXPECT_TRUE(cl.bCreeRPAMaitre(L"5", e2));
        // The test's clock stands still between calls, so without this step both requests would
        // carry the same timestamp and the same proof.
        g_llHorloge += 1000;
        EXPECT_TRUE(cl.bCreeRPAMaitre(L"5", e2));
        // The server also records the proofs it refuses, so the comparison takes the last two,
        // which belong to the accepted calls.
        const size_t n = srv.tabPreuves.size();
        EXPECT_NE(srv.tabPreuves[n - 1], srv.tabPreuves[n - 2]);
    }
    // A wrong password is refused by the server.
    srv.llDecalage = 0;
    // A new client has no offset from the loop above, and with the skew back at 0 it needs no
    // synchronisation.
    C19 cl;
    CXError e(&gstMyModuleInfo18);
    bool bTropAncien = false;
    ASSERT_TRUE(cl.bInitAndCheckVersion(srv.sAdresse().c_str(), L"abonne", L"secreT", bTropAncien, e));
    EXPECT_TRUE(cl.bCreeRPAMaitre(L"5", e)) << "the password is lower-cased on both sides";
    // Initialising the same client again replaces its password; the version request carries no
    // proof, so the wrong one shows up at the next call.
    ASSERT_TRUE(cl.bInitAndCheckVersion(srv.sAdresse().c_str(), L"abonne", L"Autre", bTropAncien, e));
    EXPECT_FALSE(cl.bCreeRPAMaitre(L"5", e));
}

// ---- The functions ----

TEST_F(RplSrvConnexion, SubscriptionStateAndDeletion) {
    C19 cl;
    CXError e(&gstMyModuleInfo18);
    ASSERT_TRUE(bConnecte(cl, e));
    // The parameters gathered here are sent as filters with the subscription, so the list is
    // emptied before it is filled.
    cl.bVideParametre(e);
    cl.bAjouteParametre(L"<Ville>", L"Lyon", e);
    cl.bAjouteParametre(L"<Pays>", L"Fran\u00E7e", e);
    CTString sAbonne;
    ASSERT_TRUE(cl.bCreeAbonnement(L"Nomade", sAbonne, e));
    // The server sends the number as two 32-bit words, low word first: 5 and then 1 give
    // 4294967296 + 5. Reading the low word alone would give 5.
    EXPECT_STREQ(sAbonne.pszGet(), L"4294967301");
    EXPECT_EQ(srv.sNomAbonnement, "Nomade");
    char sz[1100] = {};
    gethostname(sz, 1025);
    EXPECT_EQ(srv.sHoteAbonnement, sz);
    ASSERT_EQ(srv.tabFiltres.size(), 2u);
    // The filters arrive as UTF-8, where the cedilla is the bytes C3 A7. The literal is split
    // because a following "e" would be read as part of the hexadecimal escape.
    EXPECT_EQ(srv.tabFiltres[1], std::make_pair(std::string("<Pays>"), std::string("Fran\xC3\xA7" "e")));
    EXPECT_EQ(cl.nEtatRPAMaitre(L"5", e), 2);
    EXPECT_EQ(srv.tabNumeros.back(), 5u);
    EXPECT_TRUE(cl.bSupprimeAbonnement(L"5", e));
    // A refusal of code 3 is a warning; another code an error.
    for (uint32_t nCode : {3u, 4u}) {
        srv.nCodeSuppression = nCode;
        CXError e2(&gstMyModuleInfo18);
        EXPECT_FALSE(cl.bSupprimeAbonnement(L"5", e2));
        EXPECT_EQ(e2.nGetUserErrorCode(), nCode);
        EXPECT_EQ(e2.eGetErrorLevel(), nCode == 3 ? ERRORLEVEL_NONFATALE : ERRORLEVEL_FATALE);
        EXPECT_STREQ(e2.pszGetUserMessage(), L"inconnu");
    }
}

// Status, error line, "STXErreur", error headers and answers cut short.
TEST_F(RplSrvConnexion, ErrorSignalsOfTheAnswers) {
    C19 cl;
    CXError e(&gstMyModuleInfo18);
    ASSERT_TRUE(bConnecte(cl, e));
    // A serialised error embedded in a failed answer: its first word is both
    // the code and the length of the error that follows.
    std::string sEmbarque;
    {
        CXError src(&gstMyModuleInfo18);
        src.SetUserError(&gstMyModuleInfo18, 180060);
        src.SetDetailId(1234);
        CKVBufferMark b;
        src.Serialise(b);
        sEmbarque.assign(reinterpret_cast<const char*>(b.pbyGetData()), b.nGetSize());
        // The length word goes in front of the serialised bytes, so the table below expects the
        // size of the whole less 4 as the code.
        std::string s;
        Ajoute32(s, uint32_t(sEmbarque.size()));
        sEmbarque = s + sEmbarque;
    }
    struct SCas {
        const char* pszNom;
        int nStatut;
        const char* pszTalmek;
        int nPosSTX;
        bool bBrut;
        std::string sBrut;
        unsigned nCode;
        const wchar_t* pszMessage;  // start of the user message, or null
    };
    // The normal answer is 5 bytes, a zero code and an empty message; "STX later" puts its marker
    // after the first of them. Two bytes cannot hold the 4-byte code, hence 180062. In "absurd
    // length" the first word announces far more than the 30 bytes that follow, and it is reported
    // as a plain code.
    const SCas kCAS[] = {
        {"status 500", 500, "", -1, false, "", 180057, nullptr},
        {"talmek 22", 200, "22", -1, true, "corps", 180071, nullptr},
        {"talmek 51", 200, "51", -1, true, "corps", 180070, nullptr},
        {"talmek 7", 200, "7", -1, true, "corps", 180072, nullptr},
        {"STX later", 200, "", 1, false, "", 180062, nullptr},
        {"short answer", 200, "", -1, true, std::string("\0\0", 2), 180062, nullptr},
        {"error header", 200, "", -1, true, EnteteErreur(12, "refus"), 12, L"refus"},
        {"message without zero", 200, "", -1, true, std::string("\x0C\0\0\0sans", 8), 12, L"sans"},
        {"embedded error", 200, "", -1, true, sEmbarque, uint32_t(sEmbarque.size() - 4), nullptr},
        {"absurd length", 200, "", -1, true, std::string("\xFF\xFF\xFF\x7F") + std::string(30, 'x'), 0x7FFFFFFF,
         nullptr},
    };
    for (const SCas& c : kCAS) {
        // The five knobs are set again for each case, so nothing carries over from the one before.
        // A raw answer is sent only once the proof has been accepted, which is why the client was
        // connected first.
        srv.nStatut = c.nStatut;
        srv.sTalmek = c.pszTalmek;
        srv.nPosSTX = c.nPosSTX;
        srv.bBrut = c.bBrut;
        srv.sBrut = c.sBrut;
        CXError e2(&gstMyModuleInfo18);
        EXPECT_FALSE(cl.bCreeRPAMaitre(L"5", e2)) << c.pszNom;
        EXPECT_EQ(e2.nGetUserErrorCode(), c.nCode) << c.pszNom;
        if (c.pszMessage) EXPECT_EQ(std::wcsncmp(e2.pszGetUserMessage(), c.pszMessage, std::wcslen(c.pszMessage)), 0)
            << c.pszNom;
        // The extra checks are chosen by the case's name, so renaming a row would silently drop
        // them.
        if (std::string(c.pszNom).rfind("talmek", 0) == 0) {
            EXPECT_NE(std::wcsstr(e2.pszGetUserMessage(), L"corps"), nullptr) << c.pszNom;
        }
        if (std::string(c.pszNom) == "embedded error") {
            // The detail number can only come from the serialised error, which shows that it was
            // read and not just its first word.
            EXPECT_EQ(e2.nGetDetailId(), 1234u);
            EXPECT_EQ(e2.eGetErrorLevel(), ERRORLEVEL_FATALE);
        }
    }
    // Answers too short for the fields after the header.
    srv.nStatut = 200;
    srv.sTalmek.clear();
    srv.nPosSTX = -1;
    srv.bBrut = true;
    // Three bytes follow the 5-byte header, where the subscriber number takes 8 and the state
    // takes 4.
    srv.sBrut = EnteteErreur(0, "") + "abc";
    CTString sAbonne;
    CXError e3(&gstMyModuleInfo18);
    EXPECT_FALSE(cl.bCreeAbonnement(L"Nomade", sAbonne, e3));
    EXPECT_EQ(e3.nGetUserErrorCode(), 180062u);
    // A failure returns 0, so the reason has to be read from the error.
    EXPECT_EQ(cl.nEtatRPAMaitre(L"5", e3), 0);
    // GET_KIR announcing more than it holds: the old description stays.
    const std::string sKIR = m_sDossier + "/d.kir";
    std::ofstream(sKIR) << "ancien";
    srv.sBrut = EnteteErreur(0, "");
    // The answer announces 1000 bytes and brings 5. The file must keep its old text, and no
    // temporary file may remain beside it.
    Ajoute32(srv.sBrut, 1000);
    srv.sBrut += "court";
    EXPECT_FALSE(cl.bGetKIR(L"5", W(sKIR).c_str(), e3));
    EXPECT_EQ(Charge(sKIR), "ancien");
    EXPECT_EQ(Fichiers(), std::vector<std::string>({"d.kir"}));
}

TEST(RplSrvConnexionLecteurs, STXErreurCountsAfterTheFirstByteOnly) {
    // A marker at the very start does not count, but from the second byte on it does. The zeros
    // before it show that the search goes by length, and "SSTXErreur" that a repeated first letter
    // does not make it miss the match.
    const struct {
        std::string s;
        bool bErreur;
    } kCAS[] = {{"STXErreur", false}, {"xSTXErreur", true}, {std::string("\0\0STXErreur\0", 13), true},
                {"STXErreu", false}, {"", false}, {"SSTXErreur", true}};
    for (const auto& c : kCAS)
        EXPECT_EQ(C19::s_bContientSTXErreur(reinterpret_cast<const uint8_t*>(c.s.data()), c.s.size()), c.bErreur) << c.s;
}

TEST_F(RplSrvConnexion, LargeUploadRefusedWith404AddsTheSize) {
    C19 cl;
    CXError e(&gstMyModuleInfo18);
    ASSERT_TRUE(bConnecte(cl, e));
    // Set after connecting, because the version and clock requests would otherwise get the 404 as
    // well.
    srv.nStatut = 404;
    const std::string sPetit = m_sDossier + "/petit.rpa", sGrand = m_sDossier + "/grand.rpa";
    std::ofstream(sPetit) << "p";
    {
        // The inner block closes the stream, so the whole file is on disk before it is sent.
        std::ofstream f(sGrand, std::ios::binary);
        f << std::string(C19::nTAILLE_MAX_CONTENU + 1, 'g');
    }
    CXError ePetit(&gstMyModuleInfo18), eGrand(&gstMyModuleInfo18);
    EXPECT_FALSE(cl.bEnvoieRPAAbonne(L"5", W(sPetit).c_str(), ePetit));
    EXPECT_FALSE(cl.bEnvoieRPAAbonne(L"5", W(sGrand).c_str(), eGrand));
    EXPECT_EQ(ePetit.nGetUserErrorCode(), 180057u);
    EXPECT_EQ(eGrand.nGetUserErrorCode(), 180057u);
    const std::wstring sPetitMsg = ePetit.pszGetUserMessage(), sGrandMsg = eGrand.pszGetUserMessage();
    EXPECT_EQ(sPetitMsg.find(L"\r\n"), std::wstring::npos) << "only 180057";
    EXPECT_NE(sGrandMsg.find(L"\r\n"), std::wstring::npos) << "180063 added";
    // The size counted is the Base64 text plus the journal.
    EXPECT_NE(sGrandMsg.find(std::to_wstring(C19::nTAILLE_MAX_CONTENU + 1 + 112)), std::wstring::npos) << sGrandMsg;
}

// ---- Downloads and upload ----

TEST_F(RplSrvConnexion, ReplicaDownloadKeepsTheOldFileOnFailure) {
    C19 cl;
    CXError e(&gstMyModuleInfo18);
    ASSERT_TRUE(bConnecte(cl, e));
    const std::string sRPL = m_sDossier + "/sous/Nomade.rpl";
    // The folder does not exist yet and is given with a backslash and no final separator; the
    // calls below give the same folder with slashes.
    ASSERT_TRUE(cl.bGetRPL(L"5", W(m_sDossier + "\\sous").c_str(), L"Nomade", e));
    EXPECT_EQ(Charge(sRPL), srv.sRPL);
    // Copied now because the cases below overwrite the server's replica.
    const std::string sAncien = srv.sRPL;
    // Not a replica file, a refused status, an answer cut mid-way: the old
    // file stays and no temporary file is left.
    const struct {
        // The cut answer begins with a valid "[MAIN]", so a check of the content alone would
        // accept its first 100 bytes; the transport error has to stop it.
        const char* pszNom;
        std::string sRPL;
        int nStatut;
        size_t nCoupe;
        unsigned nCode;
    } kCAS[] = {
        {"not a replica", "rien", 200, 0, 180060},
        {"status", "[MAIN]", 500, 0, 180057},
        {"cut", "[MAIN]" + std::string(5000, 'x'), 200, 100, unsigned(kvhost::VMERR_HTTP_TRANSPORT)},
    };
    for (const auto& c : kCAS) {
        srv.sRPL = c.sRPL;
        srv.nStatut = c.nStatut;
        srv.nCoupe = c.nCoupe;
        CXError e2(&gstMyModuleInfo18);
        EXPECT_FALSE(cl.bGetRPL(L"5", W(m_sDossier + "/sous/").c_str(), L"Nomade", e2)) << c.pszNom;
        EXPECT_EQ(e2.nGetUserErrorCode(), c.nCode) << c.pszNom;
        EXPECT_EQ(Charge(sRPL), sAncien) << c.pszNom;
        EXPECT_EQ(fs::directory_iterator(m_sDossier + "/sous")->path().filename(), "Nomade.rpl");
        // A count of 1 shows that no temporary file stayed beside the old replica.
        EXPECT_EQ(std::distance(fs::directory_iterator(m_sDossier + "/sous"), fs::directory_iterator()), 1);
    }
}

TEST_F(RplSrvConnexion, MasterJournalTakesOnlyAPlainFileName) {
    C19 cl;
    CXError e(&gstMyModuleInfo18);
    ASSERT_TRUE(bConnecte(cl, e));
    // Quotes and the spaces after them are taken off, and the last of several names wins. A
    // missing or empty name, a slash or backslash and ".." are refused, so the journal stays
    // inside the folder given.
    const struct {
        std::vector<std::string> tabNoms;
        const char* pszAttendu;  // null: refused with 180061
    } kCAS[] = {
        {{"\"maitre_5.rpa\"  "}, "maitre_5.rpa"},
        {{"premier.rpa", "\"second.rpa\""}, "second.rpa"},
        {{}, nullptr},
        {{"\"\""}, nullptr},
        {{"../x.rpa"}, nullptr},
        {{"/etc/x.rpa"}, nullptr},
        {{"sous\\x.rpa"}, nullptr},
        {{".."}, nullptr},
    };
    for (const auto& c : kCAS) {
        // The names travel as header lines of the answer.
        srv.http.AjouteRouteCalculee("/SRVRPL_WEB/FR/srvrpl.rqsp", [this, &c](const kvtest::CRequeteHTTPTest& q) {
            // The server's own file name is empty in this test, so the header lines added here are
            // the only ones that name a file.
            kvtest::CReponseHTTPTest r = srv.Reponse(q);
            for (const std::string& s : c.tabNoms) r.tabEntetes.push_back({"Content-Disposition", "Attachment; filename=" + s});
            return r;
        });
        CTString sChemin;
        CXError e2(&gstMyModuleInfo18);
        const bool bOk = cl.bGetRPAMaitre(L"5", W(m_sDossier).c_str(), sChemin, e2);
        EXPECT_EQ(bOk, c.pszAttendu != nullptr);
        if (c.pszAttendu) {
            EXPECT_EQ(Fichiers(), std::vector<std::string>({c.pszAttendu}));
            EXPECT_STREQ(sChemin.pszGet(), W(m_sDossier + "/" + c.pszAttendu).c_str());
            EXPECT_EQ(Charge(m_sDossier + "/" + c.pszAttendu), srv.sRPA);
            // Removed so that the next case starts from an empty folder, as the list of files is
            // compared whole.
            fs::remove(m_sDossier + "/" + c.pszAttendu);
        } else {
            EXPECT_EQ(e2.nGetUserErrorCode(), 180061u);
            EXPECT_TRUE(Fichiers().empty());
            // From the test's folder, "../x.rpa" would end up here, one level above.
            EXPECT_FALSE(fs::exists(::testing::TempDir() + "x.rpa"));
        }
    }
    // An empty journal is refused.
    srv.sRPA.clear();
    CTString sChemin;
    CXError e3(&gstMyModuleInfo18);
    EXPECT_FALSE(cl.bGetRPAMaitre(L"5", W(m_sDossier).c_str(), sChemin, e3));
    EXPECT_EQ(e3.nGetUserErrorCode(), 180061u);
    EXPECT_TRUE(Fichiers().empty());
}

TEST_F(RplSrvConnexion, JournalUploadAndDescription) {
    C19 cl;
    CXError e(&gstMyModuleInfo18);
    ASSERT_TRUE(bConnecte(cl, e));
    const std::string sJournal = m_sDossier + "/abonne.rpa";
    // The zero and the byte FF show that the journal is sent as raw bytes, not as text.
    std::ofstream(sJournal, std::ios::binary) << std::string("RPA\0\xFF", 5);
    ASSERT_TRUE(cl.bEnvoieRPAAbonne(L"77", W(sJournal).c_str(), e));
    EXPECT_EQ(srv.sFichierUpload, std::string("RPA\0\xFF", 5));
    EXPECT_EQ(srv.tabNumeros.back(), 77u);
    EXPECT_EQ(kvhost::JournalHTTP().nFormulairesVivants, 0);
    // A journal that cannot be added sends nothing.
    const size_t nAvant = srv.tabFonctions.size();
    CXError e2(&gstMyModuleInfo18);
    EXPECT_FALSE(cl.bEnvoieRPAAbonne(L"77", W(sJournal + ".absent").c_str(), e2));
    // The server records a request before checking it, so an unchanged count means that none was
    // sent.
    EXPECT_EQ(srv.tabFonctions.size(), nAvant);
    // The description.
    const std::string sKIR = m_sDossier + "/desc/Nomade.kir";
    // The "desc" folder does not exist beforehand, so the download has to create it.
    ASSERT_TRUE(cl.bGetKIR(L"77", W(sKIR).c_str(), e));
    EXPECT_EQ(Charge(sKIR), srv.sKIR);
}

// Keeps the step numbers in the order they arrive; the other notifications are accepted and
// ignored.
class CProgressionEssai : public IInfoSynchro {
public:
    std::vector<unsigned> tab;
    void vSetNbEtape(int) override {}
    void vInfoEtape(unsigned n) override { tab.push_back(n); }
    void vInfoEtat(unsigned) override {}
    void vRepaint() override {}
};

TEST_F(RplSrvConnexion, NomadicInitialisation) {
    CRplSrvConnexion cl;
    CXError e(&gstMyModuleInfo18);
    CRplDescSynchro::STInfoServeur stServeur;
    stServeur.sAdresse = srv.sAdresse().c_str();
    stServeur.sUtilisateur = L"abonne";
    stServeur.sMotDePasse = L"Secret";
    ASSERT_TRUE(cl.bInitServeur(stServeur, e));
    CProgressionEssai p;
    ASSERT_TRUE(cl.bInitialiseReplication(L"Nomade", W(m_sDossier).c_str(), &p, e));
    // The whole list is compared, so a missing, repeated or reordered step fails the test.
    EXPECT_EQ(p.tab, std::vector<unsigned>({25584, 25585, 25581}));
    EXPECT_EQ(Charge(m_sDossier + "/Nomade.rpl"), srv.sRPL);
    EXPECT_EQ(Charge(m_sDossier + "/Nomade.kir"), srv.sKIR);
    // Covers everything sent since the server was built, from the version check on: the
    // subscription comes before the functions that need its number.
    EXPECT_EQ(srv.tabFonctions, std::vector<std::string>({"VERSION", "DATEHEURE2", "ABONNE2", "GET_RPL2", "GET_KIR",
                                                          "CREATE_RPA2"}));
    // The subscriber number as the server gave it, in 32 bits.
    EXPECT_EQ(srv.tabNumeros.back(), 5u);
}

}  // namespace
