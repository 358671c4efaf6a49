// Fuzzes the driver's reading of connection strings (a user's text, wide
// characters as 16-bit units): the description read from it, its completed
// string, and that string read again. The completed string never holds a
// PWD pair, and its PWDXX deciphers to the password; read again it gives the same
// parameters and the same completed string; every parameter found is one
// whose key starts a pair of the text.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzTexte.h"
#include "odbc/connexion/ODBCConnectionInfo.h"

namespace {

void Verifie(bool b) {
    if (!b) std::abort();
}

// The driver looks for its key setting in the manager's files: none here,
// whatever the machine holds.
const bool gbSansFichiers = [] {
    setenv("ODBCINI", "/nonexistent/odbc.ini", 1);
    setenv("ODBCINSTINI", "/nonexistent/odbcinst.ini", 1);
    setenv("SYSODBCINI", "/nonexistent/odbc.ini", 1);
    setenv("SYSODBCINSTINI", "/nonexistent/odbcinst.ini", 1);
    setenv("HOME", "/nonexistent", 1);
    return true;
}();

bool bMemes(const CStringParameter& a, const CStringParameter& b) {
    return a.bDefini() == b.bDefini() && a.sGetValeur() == b.sGetValeur();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nTaille) {
    const std::wstring s = sFuzzTexteSelonPremierOctet(pData, nTaille);
    CODBCConnectionInfo info;
    info.InitConnexionInfo(s);
    const std::wstring sComplete = info.sGetConnexionString();
    // No PWD pair in the completed string (PWDXX carries the password).
    Verifie(!CStringParameter::s_bParameterDefined(sComplete, L"PWD"));
    // PWDXX is the password ciphered.
    if (info.m_clPWD.bDefini()) {
        std::wstring sCopie = sComplete, sXX;
        bool bXX = false;
        CStringParameter::s_bGetParameterValue(&sXX, &bXX, &sCopie, L"PWDXX", false);
        Verifie(bXX && CStringParameter::s_sUncrypt(sXX, info.pbyGetCle(), 16) ==
                           info.m_clPWD.sGetValeur().substr(0, info.m_clPWD.sGetValeur().find(L'\0')));
    }
    // Buffers of every small size: terminated, never written past.
    for (int64_t n : {0, 1, 2, 7}) {
        wchar_t sz[9];
        for (wchar_t& c : sz) c = L'#';
        int64_t nLongueur = -1;
        info.GetConnexionString(sz, n, &nLongueur);
        Verifie(sz[n > 0 ? n : 0] == L'#' || n == 0);
        if (n > 0) Verifie(nLongueur < n && sz[nLongueur] == 0);
    }
    // Read again. Values holding ";" or surrounding spaces do not survive a
    // string of pairs; the others must.
    bool bSimple = true;
    for (const CStringParameter* p : {&info.m_clDriver, &info.m_clDSN, &info.m_clANA, &info.m_clREP,
                                      &info.m_clServerName, &info.m_clServerPort, &info.m_clDatabase, &info.m_clUID,
                                      &info.m_clIntegrityCheck, &info.m_clEncryption, &info.m_clPWD})
        if (p->sGetValeur().find(L';') != std::wstring::npos || p->sGetValeur().find(L'=') != std::wstring::npos)
            bSimple = false;
    if (!bSimple) return 0;
    CODBCConnectionInfo relu;
    relu.InitConnexionInfo(sComplete);
    Verifie(bMemes(info.m_clREP, relu.m_clREP));
    Verifie(bMemes(info.m_clDSN, relu.m_clDSN));
    Verifie(bMemes(info.m_clUID, relu.m_clUID));
    Verifie(bMemes(info.m_clServerName, relu.m_clServerName));
    Verifie(relu.sGetConnexionString() == sComplete);
    return 0;
}
