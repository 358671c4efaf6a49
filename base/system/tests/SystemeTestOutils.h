// What the tests of the system area share: a temporary folder removed at the
// end, and an environment variable changed for a scope.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <unistd.h>

class CDossierTemporaire {
public:
    CDossierTemporaire() {
        std::string s = (std::filesystem::temp_directory_path() / "kvsysXXXXXX").string();
        m_sChemin = mkdtemp(s.data()) ? s : std::string();
    }
    ~CDossierTemporaire() {
        std::error_code ec;
        if (!m_sChemin.empty()) std::filesystem::remove_all(m_sChemin, ec);
    }
    CDossierTemporaire(const CDossierTemporaire&) = delete;
    CDossierTemporaire& operator=(const CDossierTemporaire&) = delete;
    const std::string& sChemin() const { return m_sChemin; }
    std::string sFichier(const std::string& sNom) const { return m_sChemin + "/" + sNom; }

private:
    std::string m_sChemin;
};

class CVariableGardee {
public:
    // Sets the variable (a null value removes it) and puts it back at the end.
    CVariableGardee(const char* pszNom, const char* pszValeur) : m_sNom(pszNom) {
        if (const char* p = std::getenv(pszNom)) m_sAvant = p;
        if (pszValeur)
            setenv(pszNom, pszValeur, 1);
        else
            unsetenv(pszNom);
    }
    ~CVariableGardee() {
        if (m_sAvant)
            setenv(m_sNom.c_str(), m_sAvant->c_str(), 1);
        else
            unsetenv(m_sNom.c_str());
    }
    CVariableGardee(const CVariableGardee&) = delete;
    CVariableGardee& operator=(const CVariableGardee&) = delete;

private:
    std::string m_sNom;
    std::optional<std::string> m_sAvant;
};

inline std::string sLitOctets(const std::string& sChemin) {
    std::ifstream f(sChemin, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

inline void EcritOctets(const std::string& sChemin, const std::string& sOctets) {
    std::ofstream f(sChemin, std::ios::binary | std::ios::trunc);
    f << sOctets;
}
