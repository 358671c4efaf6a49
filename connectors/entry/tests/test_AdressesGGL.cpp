// The provider addresses: published HTTPS defaults, overridden one by one
// by the settings file that KVGGL_HOSTS names.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "connectors/entry/AdressesGGL.h"
#include "connectors/testing/ServicesEssaiGGL.h"

namespace fs = std::filesystem;

namespace {

TEST(AdressesGGL, DefaultsAreHTTPSAndKeysDistinct) {
    unsetenv("KVGGL_HOSTS");
    GGL_RechargeAdresses();
    std::set<std::wstring> cles;
    for (int i = 0; i < static_cast<int>(EAdresseGGL::NB); ++i) {
        const auto e = static_cast<EAdresseGGL>(i);
        EXPECT_STREQ(GGL_pszGetAdresse(e), GGL_pszGetAdresseDefaut(e));
        const std::wstring s = GGL_pszGetAdresse(e);
        // The two special providers are named by their domain.
        if (e != EAdresseGGL::OAuthPaiement && e != EAdresseGGL::OAuthVehicule)
            EXPECT_EQ(s.rfind(L"https://", 0), 0u) << i;
        EXPECT_TRUE(cles.insert(GGL_pszGetCleAdresse(e)).second) << i;
    }
    EXPECT_STREQ(GGL_pszGetAdresse(EAdresseGGL::NB), L"");
    EXPECT_STREQ(GGL_pszGetAdresse(static_cast<EAdresseGGL>(-1)), L"");
    EXPECT_STREQ(GGL_pszGetCleAdresse(static_cast<EAdresseGGL>(99)), L"");
}

TEST(AdressesGGL, SettingsFileOverrides) {
    const fs::path sFichier = fs::temp_directory_path() / ("kvggl_hosts_" + std::to_string(getpid()) + ".ini");
    std::ofstream(sFichier) << "[Adresses]\nFacebookGraph=http://127.0.0.1:8123/graph/\n"
                               "LoginSalesforce=http://127.0.0.1:8123\n[Autre]\nContacts=http://ailleurs/\n";
    setenv("KVGGL_HOSTS", sFichier.c_str(), 1);
    GGL_RechargeAdresses();
    EXPECT_STREQ(GGL_pszGetAdresse(EAdresseGGL::FacebookGraph), L"http://127.0.0.1:8123/graph/");
    EXPECT_STREQ(GGL_pszGetAdresse(EAdresseGGL::LoginSalesforce), L"http://127.0.0.1:8123");
    // Keys of other sections, and keys not given, keep their default.
    EXPECT_STREQ(GGL_pszGetAdresse(EAdresseGGL::Contacts), GGL_pszGetAdresseDefaut(EAdresseGGL::Contacts));
    EXPECT_STREQ(GGL_pszGetAdresse(EAdresseGGL::Agenda), GGL_pszGetAdresseDefaut(EAdresseGGL::Agenda));
    // A file that does not exist: the defaults.
    setenv("KVGGL_HOSTS", (sFichier.string() + ".absent").c_str(), 1);
    GGL_RechargeAdresses();
    EXPECT_STREQ(GGL_pszGetAdresse(EAdresseGGL::FacebookGraph), GGL_pszGetAdresseDefaut(EAdresseGGL::FacebookGraph));
    unsetenv("KVGGL_HOSTS");
    GGL_RechargeAdresses();
    fs::remove(sFichier);
}

}  // namespace
