#include "base/testing/LocaleFrancaise.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

extern char** environ;

namespace {

constexpr const char* kNom = "fr_FR.UTF-8";

// The directory holding the generated locale, made on first use and removed
// when the process ends; empty with a reason when generation failed.
struct SRepertoire {
    std::string sChemin;
    std::string sErreur;

    SRepertoire() {
        const char* pszTmp = std::getenv("TMPDIR");
        std::string sModele = std::string(pszTmp && *pszTmp ? pszTmp : "/tmp") + "/kvlocale.XXXXXX";
        if (!mkdtemp(sModele.data())) {
            sErreur = "cannot create a temporary directory for the French locale";
            return;
        }
        sChemin = sModele;
        std::string sSortie = sChemin + "/" + kNom;
        // localedef without a shell; its messages go to /dev/null.
        const char* argv[] = {"localedef", "-i", "fr_FR", "-f", "UTF-8", sSortie.c_str(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        int nErr = posix_spawnp(&pid, "localedef", &actions, nullptr, const_cast<char**>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        int nStatut = 0;
        if (nErr != 0) {
            sErreur = std::string("cannot run localedef (") + std::strerror(nErr) +
                      "); it comes with the C library's tools and needs the 'locales' package's sources";
        } else if (waitpid(pid, &nStatut, 0) != pid) {
            sErreur = "localedef could not be waited for";
        } else if (!std::filesystem::exists(sSortie + "/LC_NUMERIC")) {
            // The exit status alone is not enough: localedef answers 1 when it
            // only warned, and the locale is usable then.
            sErreur = "localedef -i fr_FR -f UTF-8 failed (exit status " +
                      std::to_string(WIFEXITED(nStatut) ? WEXITSTATUS(nStatut) : -1) +
                      "); the locale sources of the 'locales' package are needed";
        }
    }

    ~SRepertoire() {
        if (sChemin.empty()) return;
        std::error_code ec;
        std::filesystem::remove_all(sChemin, ec);
    }
};

const SRepertoire& Repertoire() {
    static const SRepertoire s_rep;
    return s_rep;
}

}  // namespace

CLocaleFrancaise::CLocaleFrancaise() {
    const SRepertoire& rep = Repertoire();
    if (!rep.sErreur.empty()) {
        m_sRaison = "no French locale to test with: " + rep.sErreur;
        return;
    }
    m_sLocaleAvant = std::setlocale(LC_ALL, nullptr);
    if (const char* p = std::getenv("LOCPATH")) {
        m_bLocPathAvant = true;
        m_sLocPathAvant = p;
    }
    // glibc reads LOCPATH when setlocale loads a locale.
    setenv("LOCPATH", rep.sChemin.c_str(), 1);
    if (!std::setlocale(LC_ALL, kNom)) {
        m_sRaison = std::string("the generated locale ") + kNom + " cannot be set";
        Restaure();
        return;
    }
    const char* pszPoint = std::localeconv()->decimal_point;
    if (std::strcmp(pszPoint, ",") != 0) {
        m_sRaison = std::string("the French locale's decimal point is '") + pszPoint + "', not ','";
        Restaure();
        return;
    }
    m_bActive = true;
}

CLocaleFrancaise::~CLocaleFrancaise() {
    if (m_bActive) Restaure();
}

void CLocaleFrancaise::Restaure() {
    // LOCPATH first: the previous locale may have to be found where it was.
    if (m_bLocPathAvant)
        setenv("LOCPATH", m_sLocPathAvant.c_str(), 1);
    else
        unsetenv("LOCPATH");
    std::setlocale(LC_ALL, m_sLocaleAvant.c_str());
}
