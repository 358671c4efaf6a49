// The host's HTTP stand-in as the replication client uses it, through raw
// slot positions: the option (slot 11), the plain, content and form
// requests (17 to 19) with their extra header lines, the download file (20,
// one request), and the forms of "FormulaireHTTP" (slots 6 to 8).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/abi/IFormulaireHTTP.h"
#include "base/abi/IHTTP.h"
#include "base/abi/VMServices.h"
#include "base/errors/XError.h"
#include "base/strings/KLBIN.h"
#include "base/values/Any.h"
#include "host/services/HostBoutique.h"
#include "host/services/HostHTTP.h"
#include "host/tests/partage/FixtureServicesHote.h"
#include "host/testsupport/ServeurHTTPTest.h"
#include "replication/entry/ModuleRPL.h"

namespace {

// Calls the host's HTTP client and form objects by position in their function tables and checks
// them against a loopback route that echoes what it received. One client object serves the whole
// test: requests go out through slots 17 to 19, and the body is then read back through slot 9. The
// template arguments fix the signature used for a slot, and the compiler cannot check them against
// the real one. The download file has to be set before the request it serves, and the form has to
// stay alive until its request is done.
template <typename R, typename... A>
R SlotHTTP(void* pi, int n, A... a) {
    // The first word of the object is taken as the pointer to its function table, so pi must be
    // the address of the interface itself. The object is also passed as the first argument, where
    // the slot expects it.
    void** vt = *static_cast<void***>(pi);
    return reinterpret_cast<R (*)(void*, A...)>(vt[n])(pi, a...);
}

using FormulaireHTTP = CFixtureServicesHote;

std::string ChargeFichier(const std::string& s) {
    std::ifstream f(s, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// The replication client's operations: the option (slot 11), the plain,
// content and form requests (17 to 19) with their extra header line, and the
// download file (20); the forms of "FormulaireHTTP" through their slots 6
// to 8.
TEST_F(FormulaireHTTP, PlainContentAndFormRequestsThroughTheirSlots) {
    kvtest::CServeurHTTPTest serveur;
    // The echo joins method, x-essai, Content-Type and body with bars, then adds one bracket per
    // form part as name;file name;type;content. A GET with the value "un" and no body comes back
    // as "GET|un||".
    serveur.AjouteRouteCalculee("/echo", [](const kvtest::CRequeteHTTPTest& q) {
        kvtest::CReponseHTTPTest r;
        r.sCorps = q.sMethode + "|" + q.sEntete("x-essai") + "|" + q.sEntete("Content-Type") + "|" + q.sCorps;
        for (const kvtest::CPartieHTTPTest& t : q.tabParties)
            r.sCorps += "[" + t.sNom + ";" + t.sNomFichier + ";" + t.sTypeContenu + ";" + t.sContenu + "]";
        r.tabEntetes.push_back({"Content-Type", "application/octet-stream"});
        return r;
    });
    ILibShop* piShop = kvhost::Boutique();
    void* pi = piShop->pQueryProxy(105, 10, L"HTTP", nullptr);
    ASSERT_NE(pi, nullptr);
    // The journal belongs to the host, not to pi, so it is emptied first: the exact comparison of
    // the options would also count earlier ones.
    kvhost::EffaceJournalHTTP();
    SlotHTTP<void, int>(pi, 11, 3);
    EXPECT_EQ(kvhost::JournalHTTP().tabOptions, std::vector<int>({3}));
    // The answer's bytes are taken with their length, so zeros inside it survive. A null pointer
    // is replaced by an empty text because std::string must not be built from null.
    auto Corps = [&] {
        CAny cl;
        EXPECT_EQ((SlotHTTP<int, CAny*, int>(pi, 9, &cl, IHTTP::eRESULTAT_CORPS)), 1);
        STManipAUB st{};
        cl.nGetManipAUB(&st);
        unsigned long n = 0;
        const unsigned char* p = st.pbyGetContenuUtile(n);
        return std::string(reinterpret_cast<const char*>(p ? p : reinterpret_cast<const unsigned char*>("")), p ? n : 0);
    };
    const std::wstring sEcho = serveur.sAdresseW("/echo");
    EXPECT_EQ((SlotHTTP<int, const wchar_t*, int, const wchar_t*, int, int>(pi, 17, sEcho.c_str(), 0,
                                                                            L"x-essai: un\r\n", 0, 0)),
              1);
    EXPECT_EQ(Corps(), "GET|un||");

    {
        // The zero in the middle shows that the content travels by length. The 38 bytes expected
        // are 10 for "POST|deux|", 25 for the type and its bar, and 3 for the content.
        const unsigned char aby[] = {'a', 0, 'b'};
        CKLBIN clBin(aby, 3);
        CAny clContenu;
        clContenu.__SetType(ANYTYPE_KLBIN);
        clContenu.SetValue(&clBin);
        EXPECT_EQ((SlotHTTP<int, const wchar_t*, int, const wchar_t*, const CAny*, const wchar_t*, int, int>(
                      pi, 18, sEcho.c_str(), 0, L"x-essai: deux\r\n", &clContenu, L"application/octet-stream", 0, 0)),
                  1);
        EXPECT_EQ(Corps(), std::string("POST|deux|application/octet-stream|a\0b", 38));
    }

    // A form of a parameter and a file; a missing file is refused.
    const std::string sDossier = ::testing::TempDir() + "formulaire_http";
    std::filesystem::create_directories(sDossier);
    const std::string sFichier = sDossier + "/journal.rpa";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // form reads it.
    std::ofstream(sFichier, std::ios::binary) << std::string("J\0K", 3);
    void* piForm = piShop->pQueryProxy(IFormulaireHTTP::kPROXY, IFormulaireHTTP::kCOMPOSANTE, L"FormulaireHTTP", nullptr);
    ASSERT_NE(piForm, nullptr);
    EXPECT_EQ(kvhost::JournalHTTP().nFormulairesVivants, 1);
    CXError clErreur(&gstMyModuleInfo18);
    EXPECT_EQ((SlotHTTP<int, const wchar_t*, const void*, unsigned, CXError*>(piForm, 6, L"parametres", "QUJD", 4u,
                                                                                 &clErreur)),
              1);
    const std::wstring wFichier(sFichier.begin(), sFichier.end());
    // A refused file leaves the form usable: the same slot accepts the real file next.
    EXPECT_EQ((SlotHTTP<int, const wchar_t*, const wchar_t*, const wchar_t*, CXError*>(
                  piForm, 7, L"fichier", (wFichier + L".absent").c_str(), L"", &clErreur)),
              0);
    EXPECT_EQ(clErreur.nGetUserErrorCode(), unsigned(kvhost::VMERR_HTTP_FORMULAIRE));
    EXPECT_EQ((SlotHTTP<int, const wchar_t*, const wchar_t*, const wchar_t*, CXError*>(piForm, 7, L"fichier",
                                                                                          wFichier.c_str(), L"",
                                                                                          &clErreur)),
              1);
    // The body goes to the download file as well.
    const std::wstring wSortie(sDossier.begin(), sDossier.end());
    EXPECT_EQ((SlotHTTP<int, const wchar_t*>(pi, 20, (wSortie + L"/sortie.bin").c_str())), 1);
    EXPECT_EQ((SlotHTTP<int, const wchar_t*, int, const wchar_t*, IFormulaireHTTP*, int, int, int, int>(
                  pi, 19, sEcho.c_str(), 0, L"x-essai: trois\r\n", static_cast<IFormulaireHTTP*>(piForm), 0, 0, 0, 2)),
              1);
    SlotHTTP<void>(piForm, 8);
    EXPECT_EQ(kvhost::JournalHTTP().nFormulairesVivants, 0);
    const std::string sRecu = Corps();
    // The value of the boundary is left out of the comparison. In the echo the file part comes
    // first, although the parameter was added before it.
    EXPECT_EQ(sRecu.rfind("POST|trois|multipart/form-data; boundary=", 0), 0u) << sRecu;
    EXPECT_NE(sRecu.find("|[fichier;journal.rpa;;" + std::string("J\0K", 3) + "][parametres;;;QUJD]"), std::string::npos)
        << sRecu;
    EXPECT_EQ(ChargeFichier(sDossier + "/sortie.bin"), sRecu);
    // The setting served one request: the next answer stays in memory.
    EXPECT_EQ((SlotHTTP<int, const wchar_t*, int, const wchar_t*, int, int>(pi, 17, sEcho.c_str(), 0, L"", 0, 0)), 1);
    // Had the GET gone to the file as well, the file would now begin with GET instead of POST.
    EXPECT_EQ(ChargeFichier(sDossier + "/sortie.bin"), sRecu);
    // Slot numbers belong to the object they are used on: 6 takes no argument here, while on the
    // form it adds a parameter.
    SlotHTTP<void>(pi, 6);
    std::filesystem::remove_all(sDossier);
}

}  // namespace
