// Fuzzes the groupware's readers of outside texts: the first byte chooses
// (modulo 6) the Forwarded header, the X-Forwarded-* headers (the rest cut
// at the byte 1 into X-Forwarded-For, -Proto, -Host, -Port and SERVER_PORT),
// a provider line or a rights line of the backend library, an LDAP address
// or a database-server address of the initialisation (wide texts, 16-bit
// units). The headers are set in the process environment, as the web
// server hands them over; the request read must give a URL that fits, a
// port from 1 to 65535 and a host without space or control character; the
// lines' fields never hold a TAB; an LDAP address is read only after
// "ldap://", with its port and version in range; a server address goes
// through the engine manager of the stand-in's library shop, which gets
// every text it handed out back.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz/FuzzServices.h"
#include "fuzz/FuzzTexte.h"
#include "base/strings/Tstring.h"
#include "groupware/entry/AdresseGPU.h"
#include "groupware/objects/KLUtilisateur.h"
#include "groupware/store/BaaSAppelKL.h"
#include "groupware/web/Talmek.h"
#include "groupware/web/URLTalmek.h"
#include "host/services/HostBoutique.h"

namespace {

void Verifie(bool b) {
    if (!b) std::abort();
}

const char* const kVariables[] = {"HTTP_FORWARDED",       "HTTP_X_FORWARDED_FOR",  "HTTP_X_FORWARDED_PROTO",
                                  "HTTP_X_FORWARDED_HOST", "HTTP_X_FORWARDED_PORT", "HTTPS",
                                  "SERVER_PORT_SECURE",    "SERVER_NAME",           "SERVER_PORT",
                                  "REMOTE_HOST",           "REMOTE_ADDR",           "REMOTE_USER",
                                  "REMOTE_IDENT"};

// Bytes up to the first zero (an environment value ends there).
std::string sOctets(const uint8_t* p, size_t n) {
    std::string s;
    for (size_t i = 0; i < n && p[i]; ++i) s += static_cast<char>(p[i]);
    return s;
}

void Requete() {
    const NSTalmek::CInformationsProtocoleHotePort php(nullptr);
    const uint16_t nPort = php.nGetPort();
    Verifie(nPort >= 1);
    Verifie(php.eGetProtocole() == 0 || php.eGetProtocole() == 1);
    const CXYString<char>& sHote = php.sGetHote();
    Verifie(!sHote.bEstVide());
    for (int i = 0; i < sHote.nGetLength(); ++i) {
        const auto c = static_cast<unsigned char>(sHote.pszGet()[i]);
        Verifie(c > 0x20 && c != 0x7F);
    }
    char szPort[13];
    const char* pszPort = php.pszGetPort(szPort);
    Verifie(pszPort[0] == 0 || (pszPort[0] == ':' && std::strtol(pszPort + 1, nullptr, 10) == nPort));
    char szURL[2049];
    std::memset(szURL, 'x', sizeof szURL);
    CURLTalmek::s_ConstruitProtocoleHoteAppelCourante(szURL);
    Verifie(std::memchr(szURL, 0, sizeof szURL) != nullptr);
    Verifie(std::strncmp(szURL, "http://", 7) == 0 || std::strncmp(szURL, "https://", 8) == 0);
    const NSTalmek::CInformationsClient client;
    const CXYString<char> s = client.cszGetClient(false, true);
    Verifie(s.nGetLength() >= client.sGetClientImmediat().nGetLength());
}

void FuzzForwarded(const uint8_t* p, size_t n) {
    setenv("HTTP_FORWARDED", sOctets(p, n).c_str(), 1);
    Requete();
}

void FuzzXForwarded(const uint8_t* p, size_t n) {
    std::wstring as[5];
    FuzzParties(p, n, as, 5);
    const char* const noms[5] = {"HTTP_X_FORWARDED_FOR", "HTTP_X_FORWARDED_PROTO", "HTTP_X_FORWARDED_HOST",
                                 "HTTP_X_FORWARDED_PORT", "SERVER_PORT"};
    for (int i = 0; i < 5; ++i) {
        std::string s;
        for (wchar_t c : as[i]) s += static_cast<char>(c);
        setenv(noms[i], s.c_str(), 1);
    }
    Requete();
}

bool bSansTab(const CXYString<wchar_t>& s) { return std::wcschr(s.pszGet(), L'\t') == nullptr; }

void FuzzFournisseur(const uint8_t* p, size_t n) {
    const std::wstring s = sFuzzLarge(p, n);
    CKLOAuthParametres* pcl = CKLOAuthParametres::s_pclCreeObjet(nullptr, nullptr);
    CBaaSAppelKL::s_LitLigneProvider(s.c_str(), pcl);
    Verifie(bSansTab(pcl->m_sNom) && bSansTab(pcl->m_sURLAuth) && bSansTab(pcl->m_sClientID));
    pcl->vRelease();
}

void FuzzDroit(const uint8_t* p, size_t n) {
    const std::wstring s = sFuzzLarge(p, n);
    CXYString<wchar_t> sElement;
    eGPW_ETAT e = GPW_ETAT_AUCUN;
    CBaaSAppelKL::s_LitLigneDroit(s.c_str(), &sElement, &e);
    Verifie(bSansTab(sElement));
    Verifie(static_cast<size_t>(sElement.nGetLength()) <= s.size());
    if (s.find(L'\t') == std::wstring::npos) Verifie(e == 0);
}

void FuzzLDAP(const uint8_t* p, size_t n) {
    const std::wstring s = sFuzzLarge(p, n);
    CTString sServeur, sBase;
    int nPort = 0, nVersion = 0;
    const bool b = GPU_bParseURLLDAP(s.c_str(), &sServeur, &nPort, &nVersion, &sBase);
    Verifie(b == (s.size() >= 7 && wcsncasecmp(s.c_str(), L"ldap://", 7) == 0));
    if (!b) return;
    Verifie(nPort >= 1 && nPort <= 65535 && nVersion >= 1 && nVersion <= 9);
    Verifie(std::wcschr(sServeur.pszGet(), L'/') == nullptr && std::wcschr(sBase.pszGet(), L'/') == nullptr);
}

void FuzzServeur(const uint8_t* p, size_t n) {
    const std::wstring s = sFuzzLarge(p, n);
    Verifie(GPU_bEstAdresseServeur(s.c_str()) == (s.find(L"://") != std::wstring::npos));
    static const bool bBoutique = [] {
        CInformationDLL::ms_piLibShop = kvhost::Boutique();
        return true;
    }();
    static_cast<void>(bBoutique);
    STAdresseServeurGPU st;
    GPU_bParseURLNQCS(s.c_str(), st);
    kvhost::EffaceRequetesBoutique();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p, size_t n) {
    if (n == 0) return 0;
    for (const char* psz : kVariables) unsetenv(psz);
    switch (p[0] % 6) {
    case 0: FuzzForwarded(p + 1, n - 1); break;
    case 1: FuzzXForwarded(p + 1, n - 1); break;
    case 2: FuzzFournisseur(p + 1, n - 1); break;
    case 3: FuzzDroit(p + 1, n - 1); break;
    case 4: FuzzLDAP(p + 1, n - 1); break;
    default: FuzzServeur(p + 1, n - 1); break;
    }
    return 0;
}
