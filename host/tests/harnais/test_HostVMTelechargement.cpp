// The virtual machine's download functions (61 and 62 of component 10, run
// by slot 67) against the loopback server, and the application's resources
// answered by the data service of slot 122, all called by raw position.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "base/abi/IVM.h"
#include "base/abi/IVMData.h"
#include "base/errors/XError.h"
#include "base/runtime/DLLExecution.h"
#include "base/serial/KVBuffer.h"
#include "base/strings/KLBIN.h"
#include "base/values/Any.h"
#include "host/services/HostErreur.h"
#include "host/services/HostHTTP.h"
#include "host/services/HostServices.h"
#include "host/services/HostVM.h"
#include "host/services/HostVMRessources.h"
#include "host/services/HostVMTelechargement.h"
#include "host/testsupport/ServeurHTTPTest.h"

using namespace kvhost;

namespace {

// Runs downloads and resource requests through the function table of a CHostVM and compares
// results with the journals the host keeps. Telecharge plays a whole caller's sequence: push the
// arguments, name the result value, run 61, copy the bytes, run 62. The fixture clears the
// download and HTTP journals, which outlive a single test, and requires that no HTTP service is
// still alive at the end. The last test leaves downloads aside and reads files from a temporary
// folder through the object given by slot 122.
template <typename R, typename... A>
R SlotVM(IVM* pi, int n, A... a) {
    void** vt = *reinterpret_cast<void***>(pi);
    return reinterpret_cast<R (*)(IVM*, A...)>(vt[n])(pi, a...);
}

// What a module does: the address (and the bound) pushed by 149, the
// result value given by 328, 61 run, then 62.
struct STTelechargement {
    // What slot 67 returned for function 61: 1 for a delivered body, 0 for a failure. sOctets
    // can't replace it, since an empty body with status 200 also gives no bytes.
    int bAppel = 0;
    std::string sOctets;
    int nTypeResultat = 0;
};
// The order matters: arguments and result value are handed over by separate calls before 61 runs,
// and 61 finds them in the machine. A null pszBorne pushes the address alone and leaves the
// default bound; an empty string is still pushed as a second argument.
STTelechargement Telecharge(IVM* pi, const std::wstring& sAdresse, const wchar_t* pszBorne = nullptr) {
    STTelechargement r;
    CAny clResultat;
    CXErrorModule clErreur;
    SlotVM<int, const wchar_t*>(pi, 149, sAdresse.c_str());
    if (pszBorne) SlotVM<int, const wchar_t*>(pi, 149, pszBorne);
    SlotVM<int, CAny*>(pi, 328, &clResultat);
    // The arguments are component 10, function 61, a 0, then the number of values pushed: 1
    // without a bound, 2 with one.
    r.bAppel = SlotVM<int, int, int, int, int, CXError*>(pi, 67, 10, 61, 0, pszBorne ? 2 : 1, &clErreur);
    r.nTypeResultat = clResultat.nGetTypeCode();
    if (r.nTypeResultat == ANYTYPE_KLBIN) {
        STManipAUB st{};
        unsigned long n = 0;
        // The bytes are copied with their length, so zero bytes survive, and the copy outlives
        // clResultat, which is local.
        if (clResultat.nGetManipAUB(&st) == 0)
            if (const unsigned char* p = st.pbyGetContenuUtile(n)) r.sOctets.assign(reinterpret_cast<const char*>(p), n);
    }
    // 62 runs whatever 61 returned, and must answer 1 even after a failed download.
    EXPECT_EQ((SlotVM<int, int, int, int, int, CXError*>(pi, 67, 10, 62, 0, 0, &clErreur)), 1);
    return r;
}

class HostVMTelechargement : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's value code allocates where the host does.
        if (!CInformationModule::ms_piStrMemAlloc) CInformationModule::ms_piStrMemAlloc = &StrMemAlloc();
        EffaceTelechargementsVM();
        EffaceJournalHTTP();
    }
    void TearDown() override {
        EffaceTelechargementsVM();
        EXPECT_EQ(JournalHTTP().nServicesVivants, 0);
    }
};

TEST_F(HostVMTelechargement, AnswersTheBodyOfA2xxAndAnEmptyBufferForAnyFailure) {
    kvtest::CServeurHTTPTest serveur;
    // The explicit length keeps the embedded zeros, where a plain literal would stop at the first
    // one. 18 is the 17 written bytes plus the literal's closing zero.
    const std::string sPNG("\x89PNG\r\n\x1a\n\0\0binaire", 18);
    serveur.AjouteRoute("/image.png", sPNG, 200, "image/png");
    serveur.AjouteRoute("/vide", "", 200, "image/png");
    serveur.AjouteRoute("/interdit", "<html>non</html>", 403, "text/html");
    CHostVM vm;
    // nStatut stays 0 when no HTTP response was received. nErreur is the transport side only: a
    // 404 fails the call with error 0, while a refused address has an error and no status. The
    // empty address has neither, yet still leaves its journal line.
    struct STCas {
        const char* pszNom;
        std::wstring sAdresse;
        int bAttendu;
        std::string sOctets;
        int nStatut;
        uint32_t nErreur;
    } cas[] = {
        {"200", serveur.sAdresseW("/image.png"), 1, sPNG, 200, 0},
        {"empty body", serveur.sAdresseW("/vide"), 1, "", 200, 0},
        {"404", serveur.sAdresseW("/absente.png"), 0, "", 404, 0},
        {"403 with a body", serveur.sAdresseW("/interdit"), 0, "", 403, 0},
        {"another host", L"http://192.0.2.1/image.png", 0, "", 0, VMERR_HTTP_ADRESSE_REFUSEE},
        {"another scheme", L"ftp://127.0.0.1/image.png", 0, "", 0, VMERR_HTTP_ADRESSE_REFUSEE},
        {"empty address", L"", 0, "", 0, 0},
    };
    for (const STCas& c : cas) {
        SCOPED_TRACE(c.pszNom);
        // Clearing on each turn lets the checks below expect exactly one download and one run of
        // 62.
        EffaceTelechargementsVM();
        const STTelechargement r = Telecharge(&vm, c.sAdresse);
        EXPECT_EQ(r.bAppel, c.bAttendu);
        EXPECT_EQ(r.nTypeResultat, ANYTYPE_KLBIN) << "always a binary buffer";
        EXPECT_EQ(r.sOctets, c.sOctets);
        const auto j = TelechargementsVM();
        ASSERT_EQ(j.size(), 1u);
        EXPECT_EQ(j[0].sAdresse, c.sAdresse);
        EXPECT_EQ(j[0].nStatut, c.nStatut);
        EXPECT_EQ(j[0].nErreurHTTP, c.nErreur);
        EXPECT_EQ(j[0].nTailleMax, TAILLE_MAX_TELECHARGEMENT);
        EXPECT_EQ(nFinsTelechargementVM(), 1);
        EXPECT_EQ(nTelechargementsEnCoursVM(), 0) << "62 gave the service back";
    }
}

TEST_F(HostVMTelechargement, ABodyAboveTheBoundIsRefusedAnnouncedOrNot) {
    kvtest::CServeurHTTPTest serveur;
    const std::string sCorps(300000, 'x');
    serveur.AjouteRoute("/annonce", sCorps, 200, "image/png");
    kvtest::CReponseHTTPTest stMorceaux;
    stMorceaux.sCorps = sCorps;
    // Sent in pieces, the body has no size announced beforehand, so the bound has to be enforced
    // while reading.
    stMorceaux.bMorceaux = true;
    serveur.AjouteRoute("/morceaux", stMorceaux);
    CHostVM vm;
    for (const char* pszChemin : {"/annonce", "/morceaux"}) {
        SCOPED_TRACE(pszChemin);
        EffaceTelechargementsVM();
        // Within the bound (exactly its size), then one byte short.
        STTelechargement r = Telecharge(&vm, serveur.sAdresseW(pszChemin), L"300000");
        EXPECT_EQ(r.bAppel, 1);
        EXPECT_EQ(r.sOctets.size(), sCorps.size());
        // The bound is inclusive: 300000 bytes pass with 300000 and fail with 299999. On refusal
        // nothing of the part already read is delivered, and the journal counts 0 bytes.
        r = Telecharge(&vm, serveur.sAdresseW(pszChemin), L"299999");
        EXPECT_EQ(r.bAppel, 0);
        EXPECT_TRUE(r.sOctets.empty());
        const auto j = TelechargementsVM();
        ASSERT_EQ(j.size(), 2u);
        EXPECT_EQ(j[1].nTailleMax, 299999u);
        EXPECT_EQ(j[1].nErreurHTTP, uint32_t(VMERR_HTTP_CORPS_TROP_GRAND));
        EXPECT_EQ(j[1].nOctets, 0u);
    }
    // A bound that is not a positive number: nothing is asked.
    serveur.EffaceRequetes();
    // Each of these is pushed as a real second argument, so none falls back to the default bound.
    // The request list was emptied just before, so a single request reaching the server would
    // show.
    for (const wchar_t* psz : {L"0", L"-5", L"dix", L""}) {
        EXPECT_EQ(Telecharge(&vm, serveur.sAdresseW("/annonce"), psz).bAppel, 0) << psz;
    }
    EXPECT_TRUE(serveur.Requetes().empty());
}

TEST_F(HostVMTelechargement, TheServiceTimeOutApplies) {
    kvtest::CServeurHTTPTest serveur;
    kvtest::CReponseHTTPTest stLente;
    stLente.sCorps = "lent";
    stLente.nDelaiMs = 1500;
    serveur.AjouteRoute("/lente", stLente);
    CHostVM vm;
    // The wait is cut at 200 ms while the server answers after 1500. The 1400 ms ceiling lies
    // below that delay, so a call that simply waited for the answer would fail the test.
    SetTimeOutTelechargementVM(200);
    const auto t0 = std::chrono::steady_clock::now();
    const STTelechargement r = Telecharge(&vm, serveur.sAdresseW("/lente"));
    const auto nMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count();
    EXPECT_EQ(r.bAppel, 0);
    EXPECT_TRUE(r.sOctets.empty());
    EXPECT_LT(nMs, 1400);
    ASSERT_EQ(TelechargementsVM().size(), 1u);
    EXPECT_EQ(TelechargementsVM()[0].nErreurHTTP, uint32_t(VMERR_HTTP_TRANSPORT));
    EXPECT_EQ(JournalHTTP().tabTimeOut, std::vector<int>({200}));
}

TEST_F(HostVMTelechargement, HttpsOnTheLoopbackAndUnfinishedDownloads) {
    kvtest::CServeurHTTPTest serveur;
    serveur.AjouteRoute("/a", "A", 200, "image/png");
    // The capitals check that the scheme is recognized without regard to case. The journal must
    // keep the address as it was given.
    const std::wstring sHttps = L"HTTPS://127.0.0.1:" + std::to_wstring(serveur.nPort()) + L"/a";
    CHostVM vm;
    // The loopback server has no TLS: only the tests' switch reaches it.
    EXPECT_EQ(Telecharge(&vm, sHttps).bAppel, 0);
    SetHttpsEnClairTelechargementVM(true);
    const STTelechargement r = Telecharge(&vm, sHttps);
    EXPECT_EQ(r.bAppel, 1);
    EXPECT_EQ(r.sOctets, "A");
    EXPECT_EQ(TelechargementsVM().back().sAdresse, sHttps);

    // 61 without 62 keeps its service until the next download or 62.
    CXErrorModule clErreur;
    // Written out by hand because Telecharge always runs 62, and this part needs a 61 left open.
    SlotVM<int, const wchar_t*>(&vm, 149, serveur.sAdresseW("/a").c_str());
    EXPECT_EQ((SlotVM<int, int, int, int, int, CXError*>(&vm, 67, 10, 61, 0, 1, &clErreur)), 1);
    EXPECT_EQ(nTelechargementsEnCoursVM(), 1);
    SlotVM<int, const wchar_t*>(&vm, 149, serveur.sAdresseW("/a").c_str());
    EXPECT_EQ((SlotVM<int, int, int, int, int, CXError*>(&vm, 67, 10, 61, 0, 1, &clErreur)), 1);
    // Still 1 and not 2: the second 61 gave back the service of the first before keeping its own.
    // A single 62 is then enough to reach 0.
    EXPECT_EQ(nTelechargementsEnCoursVM(), 1);
    EXPECT_EQ(JournalHTTP().nServicesVivants, 1);
    EXPECT_EQ((SlotVM<int, int, int, int, int, CXError*>(&vm, 67, 10, 62, 0, 0, &clErreur)), 1);
    EXPECT_EQ(nTelechargementsEnCoursVM(), 0);
}

// In background the download runs on the context of the calling thread:
// slot 14 with kind 15 and no procedure, refused when the machine has no
// thread machine.
TEST_F(HostVMTelechargement, ABackgroundDownloadRunsOnTheThreadContext) {
    kvtest::CServeurHTTPTest serveur;
    serveur.AjouteRoute("/b", "B", 200, "image/png");
    CHostVM vm;
    CXErrorModule clErreur;
    // The context depends on the thread that makes the call, so this lambda answers for the test's
    // own thread. The second thread below makes the call itself, with its own error object.
    auto Contexte = [&] {
        return SlotVM<IVM*, int, const wchar_t*, IAppelMethode**, CXError*>(&vm, 14, 15, nullptr, nullptr,
                                                                            &clErreur);
    };
    IVM* piThread = Contexte();
    ASSERT_NE(piThread, nullptr);
    EXPECT_NE(piThread, static_cast<IVM*>(&vm));
    EXPECT_EQ(Contexte(), piThread) << "one context for each thread";
    // Another thread gets its own, and downloads there beside this one.
    IVM* piAutre = nullptr;
    STTelechargement rAutre;
    std::thread t([&] {
        CXErrorModule clErreurAutre;
        piAutre = SlotVM<IVM*, int, const wchar_t*, IAppelMethode**, CXError*>(&vm, 14, 15, nullptr, nullptr,
                                                                                 &clErreurAutre);
        if (piAutre) rAutre = Telecharge(piAutre, serveur.sAdresseW("/b"));
    });
    // piAutre and rAutre are written by the other thread and read only after this join, which is
    // why they need no lock.
    t.join();
    ASSERT_NE(piAutre, nullptr);
    EXPECT_NE(piAutre, piThread);
    EXPECT_EQ(rAutre.sOctets, "B");
    EffaceTelechargementsVM();
    const STTelechargement r = Telecharge(piThread, serveur.sAdresseW("/b"));
    EXPECT_EQ(r.bAppel, 1);
    EXPECT_EQ(r.sOctets, "B");
    ASSERT_EQ(TelechargementsVM().size(), 1u);
    // The journal names the context that ran the download, not the machine it came from.
    EXPECT_EQ(TelechargementsVM()[0].pVM, static_cast<const void*>(piThread));
    // The refusal also applies to a thread that had already been given its context.
    vm.SetSansVMThread(true);
    EXPECT_EQ(Contexte(), nullptr);
}

TEST(HostVMRessources, TheResourceRequestIsAnsweredFromTheFolderOfResources) {
    // The process number in the name keeps simultaneous runs out of each other's folder.
    const std::filesystem::path dossier =
        std::filesystem::temp_directory_path() / ("kvressources_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dossier / "images");
    std::ofstream(dossier / "images" / "logo.png", std::ios::binary) << "octets du logo";
    CHostVM vm;
    EffaceRessourcesVM();
    EXPECT_EQ(SlotVM<IVMData*>(&vm, 122), nullptr) << "no resources without their folder";
    SetDossierRessourcesVM(dossier.wstring());
    IVMData* pi = SlotVM<IVMData*>(&vm, 122);
    ASSERT_NE(pi, nullptr);
    // Fills only the name and the output buffer, then calls entry 7 of the data service's table.
    // Null means success, as with the loading calls of the machine.
    auto Demande = [pi](const wchar_t* pszNom, CKVBuffer& clSortie) {
        STVMDataRequeteFichier st;
        st.pszFichier = pszNom;
        st.pclSortie = &clSortie;
        void** vt = *reinterpret_cast<void***>(pi);
        return reinterpret_cast<CXError* (*)(IVMData*, STVMDataRequeteFichier*)>(vt[7])(pi, &st);
    };
    CKVBuffer clOctets;
    EXPECT_EQ(Demande(L"images\\logo.png", clOctets), nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(clOctets.pbyGetData()), clOctets.nGetSize()),
              "octets du logo");
    CKVBuffer clAutre;
    // Both separators must lead to the same file.
    EXPECT_EQ(Demande(L"images/logo.png", clAutre), nullptr);
    // Parent steps, an absolute path and an empty name get the same error code as a file that is
    // merely absent, so the caller can't tell them apart.
    for (const wchar_t* psz : {L"absent.png", L"../logo.png", L"images/../../x", L"/etc/passwd", L""}) {
        CKVBuffer cl;
        CXError* pclErreur = Demande(psz, cl);
        ASSERT_NE(pclErreur, nullptr) << psz;
        EXPECT_EQ(nErreurU32(pclErreur, ERR_OFS_CODE), uint32_t(VMERR_RESSOURCE_INTROUVABLE));
    }
    const auto j = RequetesRessourcesVM();
    // Refused requests are logged too: 2 served plus 5 refused make 7. Entry 2 is therefore
    // absent.png, the first refusal, and 14 is the length of the text written to logo.png.
    ASSERT_EQ(j.size(), 7u);
    EXPECT_TRUE(j[0].bTrouve);
    EXPECT_EQ(j[0].nMoinsUn, -1);
    EXPECT_EQ(j[0].nOctets, 14u);
    EXPECT_FALSE(j[2].bTrouve);
    EffaceRessourcesVM();
    // Clearing also forgets the folder, which brings slot 122 back to null.
    EXPECT_EQ(SlotVM<IVMData*>(&vm, 122), nullptr);
    std::filesystem::remove_all(dossier);
}

}  // namespace
