// The HTTP and data services as the library shop hands them out: their
// queries, versions and names, one HTTP service per query given back
// through slot 6, and requests by address (slot 8) against the loopback
// server, through raw slot positions.
#include <gtest/gtest.h>

#include <string>

#include "base/abi/VMServices.h"
#include "host/services/HostBoutique.h"
#include "host/services/HostErreur.h"
#include "host/services/HostHTTP.h"
#include "host/services/HostServices.h"
#include "host/services/HostVMData.h"
#include "host/testsupport/ServeurHTTPTest.h"

namespace {

template <typename R, typename... A>
R SlotHTTP(void* pi, int n, A... a) {
    void** vt = *static_cast<void***>(pi);
    return reinterpret_cast<R (*)(void*, A...)>(vt[n])(pi, a...);
}

int RequeteAdresse(void* pi, const std::wstring& s) {
    return SlotHTTP<int, const wchar_t*, const unsigned char*, unsigned, const wchar_t*, const wchar_t*, int, int,
                    const wchar_t*, const wchar_t*>(pi, 8, s.c_str(), nullptr, 0u, nullptr, nullptr, 0, 0, nullptr,
                                                    nullptr);
}

TEST(HostHTTP, ShopHandsOutOneServicePerQuery) {
    ILibShop* piShop = kvhost::LibShop();
    kvhost::EffaceJournalHTTP();
    void* a = piShop->pQueryInterface(105, 10, 5, 1, L"HTTP", 4, nullptr);
    void* b = piShop->pQueryInterface(105, 10, 5, 1, L"HTTP", 60, nullptr);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(kvhost::JournalHTTP().nServicesVivants, 2);
    EXPECT_EQ(SlotHTTP<int>(a, 0), 5);
    EXPECT_EQ(SlotHTTP<int>(a, 1), 1);
    SlotHTTP<void>(a, 6);
    SlotHTTP<void>(b, 6);
    EXPECT_EQ(kvhost::JournalHTTP().nServicesVivants, 0);
    // Another name is not the HTTP service; the plain query by name gives
    // one of its own too (the replication client asks that way).
    EXPECT_EQ(piShop->pQueryInterface(105, 10, 5, 1, L"HTTPS", 4, nullptr), nullptr);
    EXPECT_EQ(piShop->pQueryProxy(105, 10, L"HTTPS", nullptr), nullptr);
    void* c = piShop->pQueryProxy(105, 10, L"HTTP", nullptr);
    ASSERT_NE(c, nullptr);
    SlotHTTP<void>(c, 6);
    // The data service: one for the process, by plain query.
    EXPECT_EQ(piShop->pQueryProxy(1, 0, L"VMData", nullptr), static_cast<void*>(kvhost::piVMData()));
}

TEST(HostHTTP, RequestsByAddressOnlyReachTheLoopback) {
    kvtest::CServeurHTTPTest serveur;
    serveur.AjouteRoute("/ok", "<ok/>");
    void* pi = kvhost::LibShop()->pQueryInterface(105, 10, 5, 1, L"HTTP", 4, nullptr);
    ASSERT_NE(pi, nullptr);
    kvhost::EffaceJournalHTTP();
    SlotHTTP<void, int>(pi, 16, 39);
    EXPECT_EQ(RequeteAdresse(pi, serveur.sAdresseW("/ok")), 1);
    EXPECT_EQ(RequeteAdresse(pi, serveur.sAdresseW("/absent")), 1) << "an error status is still an answer";
    ASSERT_EQ(serveur.Requetes().size(), 2u);
    EXPECT_EQ(serveur.Requetes()[0].sChemin, "/ok");

    EXPECT_EQ(RequeteAdresse(pi, L"http://192.0.2.1:" + std::to_wstring(serveur.nPort()) + L"/ok"), 0);
    CXError* pclErreur = SlotHTTP<CXError*>(pi, 7);
    ASSERT_NE(pclErreur, nullptr);
    EXPECT_EQ(kvhost::nErreurU32(pclErreur, kvhost::ERR_OFS_CODE), uint32_t(kvhost::VMERR_HTTP_ADRESSE_REFUSEE));
    EXPECT_EQ(kvhost::nErreurU32(pclErreur, kvhost::ERR_OFS_NIVEAU), 3u);
    // A published schema address is answered without any request.
    EXPECT_EQ(RequeteAdresse(pi, L"http://www.w3.org/2001/xml.xsd"), 1);
    EXPECT_EQ(serveur.Requetes().size(), 2u);

    const kvhost::CJournalHTTP j = kvhost::JournalHTTP();
    EXPECT_EQ(j.tabIgnoreErreur, std::vector<int>({39}));
    EXPECT_EQ(j.tabAdresses.size(), 4u);
    SlotHTTP<void>(pi, 6);
}

// A bounded service: a body within the bound is kept, a larger one fails
// with its own code and leaves no answer to read.
TEST(HostHTTP, ABoundedServiceRefusesALargerBody) {
    kvtest::CServeurHTTPTest serveur;
    serveur.AjouteRoute("/dix", "0123456789");
    auto* pi = static_cast<IHTTP*>(kvhost::LibShop()->pQueryInterface(105, 10, 5, 1, L"HTTP", 4, nullptr));
    ASSERT_NE(pi, nullptr);
    ASSERT_TRUE(kvhost::SetTailleMaxCorpsHTTP(pi, 10));
    EXPECT_EQ(RequeteAdresse(pi, serveur.sAdresseW("/dix")), 1);
    ASSERT_TRUE(kvhost::SetTailleMaxCorpsHTTP(pi, 9));
    EXPECT_EQ(RequeteAdresse(pi, serveur.sAdresseW("/dix")), 0);
    EXPECT_EQ(kvhost::nErreurU32(SlotHTTP<CXError*>(pi, 7), kvhost::ERR_OFS_CODE),
              uint32_t(kvhost::VMERR_HTTP_CORPS_TROP_GRAND));
    SlotHTTP<void>(pi, 6);
    EXPECT_FALSE(kvhost::SetTailleMaxCorpsHTTP(nullptr, 10));
}

}  // namespace
