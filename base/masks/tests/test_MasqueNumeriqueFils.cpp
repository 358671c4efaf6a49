// The system masks read the locale of the environment without switching the
// process locale, while another thread formats (the test the
// ThreadSanitizer build runs of the numeric-mask tests: compiled there
// without the others).
#include <fcntl.h>
#include <locale.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "base/masks/MasqueNumerique.h"
#include "base/masks/tests/MasqueNumeriqueTest.h"
#include "base/strings/Tstring.h"
#include "base/testing/PeerTool.h"

extern char** environ;

using kvtest::s_pMasque;
using kvtest::s_pszErreurPlus;
using kvtest::s_sAffiche;
using kvtest::s_sNum;

// ---- The process locale is never switched ----

// The C library's newlocale() does not free its copy of LOCPATH when the
// variable is set (one small block per call); the test below sets LOCPATH
// to reach its generated locale. Only that allocation is let through.
extern "C" const char* __lsan_default_suppressions() { return "leak:argz_add_sep\n"; }

namespace {

// A locale with three fraction digits for currency amounts, generated with
// localedef into a temporary directory.
struct SLocaleKoweit {
    std::string sRepertoire, sErreur;
    SLocaleKoweit() {
        std::string sModele = "/tmp/kvlocnum.XXXXXX";
        if (!mkdtemp(sModele.data())) {
            sErreur = "no temporary directory";
            return;
        }
        sRepertoire = sModele;
        const std::string sSortie = sRepertoire + "/ar_KW.UTF-8";
        const char* argv[] = {"localedef", "-i", "ar_KW", "-f", "UTF-8", sSortie.c_str(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        const int nErr = posix_spawnp(&pid, "localedef", &actions, nullptr, const_cast<char**>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        int nStatut = 0;
        if (nErr != 0 || waitpid(pid, &nStatut, 0) != pid || !std::filesystem::exists(sSortie + "/LC_MONETARY"))
            sErreur = "localedef -i ar_KW -f UTF-8 failed (the locale sources of the 'locales' package are needed)";
    }
    ~SLocaleKoweit() {
        std::error_code ec;
        if (!sRepertoire.empty()) std::filesystem::remove_all(sRepertoire, ec);
    }
};

// Sets (or removes, for null) an environment variable for the scope.
struct SEnvironnement {
    std::string sNom;
    bool bAvant = false;
    std::string sAvant;
    SEnvironnement(const char* pszNom, const char* pszValeur) : sNom(pszNom) {
        if (const char* p = std::getenv(pszNom)) {
            bAvant = true;
            sAvant = p;
        }
        if (pszValeur != nullptr) {
            setenv(pszNom, pszValeur, 1);
        } else {
            unsetenv(pszNom);
        }
    }
    ~SEnvironnement() {
        if (bAvant) {
            setenv(sNom.c_str(), sAvant.c_str(), 1);
        } else {
            unsetenv(sNom.c_str());
        }
    }
};

}  // namespace

TEST(MasqueNumeriqueSysteme, SystemMaskReadsTheLocaleWithoutSwitchingIt) {
    // Without a locale in the environment: no fraction digits given, 2.
    {
        SEnvironnement e1("LC_ALL", "C"), e2("LOCPATH", nullptr);
        EXPECT_EQ(s_sNum(CTString(s_pMasque(L"MoneySystemMask$")->pszGetMasqueNumSelonSaisie(false))),
                  L"+99 999 999 999 999 999,99 $");
        EXPECT_EQ(s_sNum(CTString(s_pMasque(L"NumSystemMask")->pszGetMasqueNumSelonSaisie(false))),
                  L"+99 999 999 999 999 999,99");
        // A width for the system masks, for display and a separate input mask.
        auto p = s_pMasque(L"");
        p->vSetMasquePourSaisieEtAff(L"NumSystemMask", L"MoneySystemMask$");
        EXPECT_EQ(s_sNum(CTString(p->pszGetMasqueNumSelonSaisie(true))), L"+99 999 999 999 999 999,99");
        EXPECT_EQ(s_sAffiche(*p, L"-1234.5"), L"-1 234,50 €");
        EXPECT_EQ(s_sAffiche(*p, L"-1234.5", true), L"-1234,50");
        p->SetNbChiffreMasqueSysteme(5);
        EXPECT_EQ(s_sNum(CTString(p->pszGetMasqueNumSelonSaisie(false))), L"+    99 999,99 $");
        EXPECT_EQ(s_sNum(CTString(p->pszGetMasqueNumSelonSaisie(true))), L"+    99 999,99");
        EXPECT_EQ(s_sAffiche(*p, L"123456"), L"+++++");
        p->SetNbChiffreMasqueSysteme(-7);
        EXPECT_EQ(s_sNum(CTString(p->pszGetMasqueNumSelonSaisie(true))), L"+     9,99");
    }
    SLocaleKoweit loc;
    if (!loc.sErreur.empty()) GTEST_SKIP() << loc.sErreur;
    SEnvironnement e1("LOCPATH", loc.sRepertoire.c_str()), e2("LC_ALL", "ar_KW.UTF-8");
    std::string sPython;
    ASSERT_TRUE(bPeerPython("import locale\nlocale.setlocale(locale.LC_ALL, '')\n"
                            "print(locale.localeconv()['frac_digits'])\n",
                            "", sPython));
    const int nPython = std::atoi(sPython.c_str());
    ASSERT_EQ(nPython, 3);

    const std::string sLocaleAvant = setlocale(LC_ALL, nullptr);
    std::atomic<bool> bFin{false};
    std::atomic<int> nChange{0};
    std::thread autre([&] {
        auto p = s_pMasque(L"999 999,99");
        while (!bFin.load()) {
            CTString s;
            p->MetAuFormat(L"1234.5", &s, false, nullptr);
            if (sLocaleAvant != setlocale(LC_ALL, nullptr)) ++nChange;
        }
    });
    for (int i = 0; i < 200; ++i) {
        auto p = s_pMasque(L"MoneySystemMask");
        ASSERT_EQ(s_sNum(CTString(p->pszGetMasqueNumSelonSaisie(false))), L"+99 999 999 999 999 999,999");
        ASSERT_EQ(p->nDecimalesMasque(false, false), nPython);
    }
    bFin = true;
    autre.join();
    EXPECT_EQ(nChange.load(), 0);
    EXPECT_EQ(sLocaleAvant, setlocale(LC_ALL, nullptr));
}
