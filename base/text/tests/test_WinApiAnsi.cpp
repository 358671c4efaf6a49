// The 8-bit forms of the system calls, in the locale service's code page.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "base/testing/TestSupport.h"
#include "base/text/WinApiAnsi.h"

class CFixtureWinApiAnsi : public CFixtureLocale {};

TEST_F(CFixtureWinApiAnsi, EnvironmentInTheCurrentCodePage) {
    m_locale.SetCodePage(1251);
    // Name and value in 1251 ("\xC0" is U+0410), stored as UTF-8.
    setenv("KV_ANSI_\xD0\x90", "x\xD0\x90y", 1);
    char sz[8];
    EXPECT_EQ(GetEnvironmentVariableA("KV_ANSI_\xC0", sz, sizeof sz), 3u);
    EXPECT_STREQ(sz, "x\xC0y");
    memset(sz, '#', sizeof sz);
    EXPECT_EQ(GetEnvironmentVariableA("KV_ANSI_\xC0", sz, 3), 4u);  // one too small
    EXPECT_STREQ(sz, "x\xC0");
    EXPECT_EQ(GetEnvironmentVariableA("KV_ANSI_\xC0", nullptr, 0), 4u);
    unsetenv("KV_ANSI_\xD0\x90");
    EXPECT_EQ(GetEnvironmentVariableA("KV_ANSI_\xC0", sz, sizeof sz), 0u);
    m_locale.SetCodePage(1252);
}

TEST_F(CFixtureWinApiAnsi, ModuleNameAndCurrentDirectory) {
    char szExe[4096] = {};
    ASSERT_GT(readlink("/proc/self/exe", szExe, sizeof szExe - 1), 0);
    char sz[4096];
    EXPECT_EQ(GetModuleFileNameA(nullptr, sz, sizeof sz), 1u);
    EXPECT_STREQ(sz, szExe);  // an ASCII path: the same in every page
    char szPetit[4];
    EXPECT_EQ(GetModuleFileNameA(nullptr, szPetit, sizeof szPetit), 1u);
    EXPECT_EQ(std::string(szPetit), std::string(szExe, 3));

    char szAvant[4096];
    ASSERT_NE(getcwd(szAvant, sizeof szAvant), nullptr);
    char szDossier[] = "/tmp/kvcwd\xc3\xa9XXXXXX";  // UTF-8 on disk
    ASSERT_NE(mkdtemp(szDossier), nullptr);
    std::string sAnsi = std::string("/tmp/kvcwd\xe9") + (szDossier + 12);  // 1252 for the caller
    EXPECT_TRUE(SetCurrentDirectoryA(sAnsi.c_str()));
    char szApres[4096];
    ASSERT_NE(getcwd(szApres, sizeof szApres), nullptr);
    EXPECT_STREQ(szApres, szDossier);
    EXPECT_FALSE(SetCurrentDirectoryA("/no/such/dir"));
    ASSERT_EQ(chdir(szAvant), 0);
    rmdir(szDossier);
}
