// What the calendar tests share: python3 as the oracle of dates and grids,
// texts of plain ASCII both ways, and a language object of a given number.
#pragma once
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/abi/IInfoLangue.h"

namespace essai_calendrier {

// Runs a python3 program and gives what it prints split on white space.
inline bool bPython(const std::string& sProgramme, std::vector<std::string>& mots) {
    char szNom[] = "/tmp/kv_calendrier_XXXXXX";
    const int fd = mkstemp(szNom);
    if (fd < 0) return false;
    close(fd);
    {
        std::ofstream f(szNom);
        f << sProgramme;
    }
    const std::string sCommande = std::string("/usr/bin/python3 ") + szNom;
    FILE* p = popen(sCommande.c_str(), "r");
    if (!p) {
        std::remove(szNom);
        return false;
    }
    std::string sSortie;
    char sz[4096];
    size_t n;
    while ((n = fread(sz, 1, sizeof sz, p)) > 0) sSortie.append(sz, n);
    const int nRc = pclose(p);
    std::remove(szNom);
    std::istringstream is(sSortie);
    for (std::string m; is >> m;) mots.push_back(m);
    return nRc == 0;
}

// A wide text of ASCII as an 8-bit one (null: empty).
inline std::string sAnsi(const wchar_t* psz) {
    std::string s;
    for (; psz && *psz; ++psz) s += static_cast<char>(*psz);
    return s;
}

// A language object of the given number, with nothing else.
class CLangueEssai final : public IInfoLangue {
public:
    explicit CLangueEssai(int nNumero) : m_nNumero(nNumero) {}
    int AddRef() override { return ++m_nRef; }
    int nRelease() override { return --m_nRef; }  // lives on the test's stack
    int nGetVersion() override { return 7; }
    const STInfoLangueDate* pstGetInfoDate() override { return nullptr; }
    const STInfoLangueHeure* pstGetInfoHeure() override { return nullptr; }
    const STInfoLangueNombre* pstGetInfoNombre() override { return nullptr; }
    const STInfoLangueMonetaire* pstGetInfoMonetaire() override { return nullptr; }
    const STInfoLangueTailleDisque* pstGetInfoTailleDisque() override { return nullptr; }
    const STInfoLangueDuree* pstGetInfoDuree() override { return nullptr; }
    const wchar_t* pszGetPhraseDateRelative(int) override { return nullptr; }
    int nGetNumeroLangue() override { return m_nNumero; }
    int m_nRef = 1;

private:
    int m_nNumero;
};

}  // namespace essai_calendrier
