// The country service as the library shop hands it out: by its versioned
// query only, the same service each time, countries by name (French or
// English) or code without regard to ASCII case, the queries and the
// releases counted.
#include <gtest/gtest.h>

#include <string>

#include "base/abi/IInfoPays.h"
#include "base/abi/VMServices.h"
#include "host/services/HostBoutique.h"
#include "host/services/HostInfoPays.h"
#include "host/services/HostServices.h"

namespace {

TEST(HostInfoPays, ShopAnswersTheCountryService) {
    ILibShop* piShop = kvhost::LibShop();
    const int nDonnes = kvhost::InfoPaysHote().nGetDonnes();
    auto* pi = static_cast<IInfoPays*>(piShop->pQueryInterface(8, 8, 1, 1, L"InfoPays", 1, nullptr));
    ASSERT_EQ(pi, static_cast<IInfoPays*>(&kvhost::InfoPaysHote()));
    EXPECT_EQ(kvhost::InfoPaysHote().nGetDonnes(), nDonnes + 1);
    struct SCas {
        const wchar_t* pszPays;
        const wchar_t* pszIso;  // null: not recognised
    };
    const SCas aCas[] = {
        {L"France", L"FR"}, {L"fRANCE", L"FR"}, {L"fr", L"FR"}, {L"DEU", L"DE"}, {L"Germany", L"DE"},
        {L"\u00c9tats-Unis", L"US"}, {L"united states", L"US"}, {L"Atlantide", nullptr}, {L"", nullptr},
        {nullptr, nullptr}, {L"Franc", nullptr}, {L"Frances", nullptr},
    };
    for (const SCas& c : aCas) {
        const wchar_t* psz = pi->pszPaysVersCodeIso(c.pszPays);
        if (!c.pszIso)
            EXPECT_EQ(psz, nullptr) << (c.pszPays ? std::wstring(c.pszPays) : L"<null>");
        else
            EXPECT_EQ(std::wstring(psz ? psz : L"<null>"), c.pszIso) << c.pszPays;
    }
    EXPECT_EQ(pi->pszObjetPaysVersCodeIso(nullptr), nullptr);
    const int nReleases = kvhost::InfoPaysHote().nGetReleases();
    pi->Release();
    EXPECT_EQ(kvhost::InfoPaysHote().nGetReleases(), nReleases + 1);
    // The plain query, or another name, is not the country service.
    EXPECT_EQ(piShop->pQueryProxy(8, 8, L"InfoPays", nullptr), nullptr);
    EXPECT_EQ(piShop->pQueryInterface(8, 8, 1, 1, L"InfoVille", 1, nullptr), nullptr);
}

}  // namespace
