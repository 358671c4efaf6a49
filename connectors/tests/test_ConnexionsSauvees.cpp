// The saved connections across runs of the module, as the virtual machine
// loads it: a session's state query finds a connection an older version
// saved in plain text; a log-out saves the table, protected; the next load
// of the module, over the host's persistence read back from its file,
// finds the connection again; under another key it finds nothing. The
// persistence file never holds the token in the clear.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

#include "host/driver/ModuleHost.h"
#include "host/driver/Pilote.h"
#include "host/driver/Script.h"
#include "host/services/HostPersistance.h"

namespace {

std::string sLitFichier(const std::string& s) {
    std::ifstream f(s, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// Whether the script's output has that line.
bool bLigne(const std::string& sSortie, const std::string& sLigne) {
    return ("\n" + sSortie).find("\n" + sLigne + "\n") != std::string::npos;
}

class ConnexionsSauvees : public ::testing::Test {
protected:
    void SetUp() override {
        char sz[] = "/tmp/kvggl-sauvees-XXXXXX";
        ASSERT_NE(::mkdtemp(sz), nullptr);
        m_sDossier = sz;
        if (const char* p = std::getenv("HOME")) m_sHomeAvant = p;
        ::setenv("HOME", m_sDossier.c_str(), 1);
        ::unsetenv("KVGGL_KEYFILE");
        kvhost::EffacePersistance();
        kvhost::SetFichierPersistance(sFichier());
    }
    void TearDown() override {
        kvhost::EffacePersistance();
        if (m_sHomeAvant.empty()) ::unsetenv("HOME");
        else ::setenv("HOME", m_sHomeAvant.c_str(), 1);
        std::system(("rm -rf '" + m_sDossier + "'").c_str());
    }
    std::string sFichier() const { return m_sDossier + "/persistance.txt"; }

    // One run of the module: loads it, runs the script, unloads it (its
    // last stop destroys the saved connections). The script's output.
    std::string sExecute(const std::string& sScript) {
        std::string sErreur;
        std::unique_ptr<kvhost::CModule> pModule = kvhost::CModule::Charge(KV_GGLMOD_PATH, sErreur);
        EXPECT_NE(pModule, nullptr) << sErreur;
        if (!pModule) return {};
        std::ostringstream out;
        {
            kvhost::CPilote pilote(*pModule);
            kvhost::CScript script(pilote);
            std::istringstream in(sScript);
            EXPECT_TRUE(script.bExecute(in, out)) << out.str();
        }
        pModule.reset();
        return out.str();
    }
    // The host stops and starts again: it reads its file back.
    void RedemarreHote() {
        kvhost::EffacePersistance();
        kvhost::SetFichierPersistance(sFichier());
    }

    std::string m_sDossier;
    std::string m_sHomeAvant;
};

constexpr const char* kJETON = "EAAB-jeton-9f8e7d6c";

TEST_F(ConnexionsSauvees, AcrossRunsOfTheModule) {
    // A save of an older version: plain text.
    kvhost::CValeurPersistante v;
    v.sTexte = L"1234;EAAB-jeton-9f8e7d6c;;\r\n";
    kvhost::EcritPersistance(L"KVGGL", L"KV_GGL_ACCOUNTS", v);
    const std::string sEtat =
        "new fbSession\n"
        "$1.AppID = \"1234\"\n"
        "$1.FBEtatSession()\n";
    // First run: found; a log-out of another session saves the table.
    std::string s = sExecute(sEtat +
                             "new fbSession\n"
                             "$4.AppID = \"5678\"\n"
                             "$4.FBEtatSession()\n"
                             "$4.FBFermeSession()\n");
    EXPECT_TRUE(bLigne(s, "3: 1")) << s;
    EXPECT_TRUE(bLigne(s, "6: 2")) << s;
    const std::string sContenu = sLitFichier(sFichier());
    EXPECT_NE(sContenu.find("KVP1:"), std::string::npos) << sContenu;
    EXPECT_EQ(sContenu.find(kJETON), std::string::npos) << sContenu;
    EXPECT_EQ(sContenu.find("1234;"), std::string::npos) << sContenu;

    // Second run, the host started again: found in the protected value.
    RedemarreHote();
    s = sExecute(sEtat);
    EXPECT_TRUE(bLigne(s, "3: 1")) << s;

    // Another key file: nothing found, nothing reported.
    RedemarreHote();
    const std::string sCle = m_sDossier + "/.kvggl.key";
    const std::string sCleBonne = sLitFichier(sCle);
    ASSERT_EQ(sCleBonne.size(), 32u);
    ::unlink(sCle.c_str());
    std::ofstream(sCle, std::ios::binary) << std::string(32, 'k');
    ::chmod(sCle.c_str(), 0600);
    s = sExecute(sEtat);
    EXPECT_TRUE(bLigne(s, "3: 2")) << s;

    // The key back: a log-out of the first session saves the table
    // without it, and the next run finds nothing.
    RedemarreHote();
    ::unlink(sCle.c_str());
    std::ofstream(sCle, std::ios::binary) << sCleBonne;
    ::chmod(sCle.c_str(), 0600);
    s = sExecute(sEtat + "$1.FBFermeSession()\n$1.FBEtatSession()\n");
    EXPECT_TRUE(bLigne(s, "3: 1")) << s;
    EXPECT_TRUE(bLigne(s, "5: 2")) << s;
    RedemarreHote();
    s = sExecute(sEtat);
    EXPECT_TRUE(bLigne(s, "3: 2")) << s;
}

}  // namespace
