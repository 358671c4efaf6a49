/*
 * Works out, from a request's CGI environment variables, which protocol, host and port were
 * addressed and who the client is. Both constructors first run the same proxy-header reader, each
 * passing itself and null for the other object. The setters drop empty values, so a field still
 * empty, zero or unknown tells the next step to try its next source. For protocol, host and port
 * the order is Forwarded, then X-Forwarded-*, then the server's own variables.
 */
#include "groupware/web/Talmek.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "base/text/WinApiAnsi.h"
#include "groupware/web/EnvironString.h"

template <class TString>
void CTEnvironString<TString>::s_ChangeEnviron(const char* pszNom, TString& sValeur) {
    // Emptied first, so each early return below leaves an empty string and not the caller's former
    // value.
    sValeur = TString();
    // The sizing call counts the terminating zero, the reading call does not: "on" gives 3, then
    // 2. Hence 0 or 1 here means unset or empty, and a second result reaching nTaille means the
    // buffer was too small.
    const unsigned int nTaille = GetEnvironmentVariableA(pszNom, nullptr, 0);
    if (nTaille <= 1) return;
    std::vector<char> tampon(nTaille);
    const unsigned int nLu = GetEnvironmentVariableA(pszNom, tampon.data(), nTaille);
    // A value that grew in between is not read half.
    if (nLu == 0 || nLu >= nTaille) return;
    sValeur.nAffecteConversion(tampon.data(), static_cast<int>(nLu));
}
// The template's body is in this source file, so other units can link only to the string types
// instantiated here.
template class CTEnvironString<CXYString<char>>;

namespace NSTalmek {
namespace {

using CEnviron = CTEnvironString<CXYString<char>>;

CXYString<char> sEnviron(const char* pszNom) {
    CXYString<char> s;
    CEnviron::s_ChangeEnviron(pszNom, s);
    return s;
}

bool bEgal(const CXYString<char>& s, const char* psz) { return s.nCompareToBinaire(psz) == 0; }

// A piece of a header, trimmed of white space on both sides.
CXYString<char> sTrim(std::string_view v) {
    CXYString<char> s;
    // The view is not zero-terminated at its end, so its length must go with the pointer.
    if (!v.empty()) s.nAffecteConversion(v.data(), static_cast<int>(v.size()));
    s.SansBlancAGauche();
    s.SansBlancADroite();
    return s;
}

}  // namespace

// ---- Proxy headers ----

void CGetInformationsEnteteHTTPForwarded::s_GetInformations(CInformationsClient* pClient,
                                                             CInformationsProtocoleHotePort* pPHP) {
    if (!pClient && !pPHP) return;
    // The Forwarded header: one pass over the text, cut at each ';'.
    const CXYString<char> sForwarded = sEnviron("HTTP_FORWARDED");
    const std::string_view vEntete(sForwarded.pszGet(), static_cast<size_t>(sForwarded.nGetLength()));
    // With "for=1;proto=https" the starts are 0, 6 and then 18, which is past the size of 17 and
    // ends the loop.
    for (size_t nDebut = 0; nDebut <= vEntete.size();) {
        size_t nFin = vEntete.find(';', nDebut);
        if (nFin == std::string_view::npos) nFin = vEntete.size();
        const std::string_view vPartie = vEntete.substr(nDebut, nFin - nDebut);
        // Moved on before the tests below, since a part without '=' goes straight to the next
        // turn.
        nDebut = nFin + 1;
        // The name before the first '=', the value up to the second.
        const size_t nEgal = vPartie.find('=');
        if (nEgal == std::string_view::npos) continue;
        const size_t nEgal2 = vPartie.find('=', nEgal + 1);
        const CXYString<char> sNom = sTrim(vPartie.substr(0, nEgal));
        const CXYString<char> sValeur =
            sTrim(vPartie.substr(nEgal + 1, nEgal2 == std::string_view::npos ? std::string_view::npos : nEgal2 - nEgal - 1));
        // A name that comes twice keeps its last accepted value, because the setters overwrite.
        if (bEgal(sNom, "for")) {
            if (pClient) pClient->__SetClientReel(sValeur);
        } else if (pPHP) {
            if (bEgal(sNom, "proto"))
                pPHP->__SetProtocole(sValeur);
            else if (bEgal(sNom, "host"))
                pPHP->__SetHote(sValeur);
            else if (bEgal(sNom, "port"))
                pPHP->__SetPort(sValeur);
        }
    }
    // The X-Forwarded-* headers, for what is still unknown.
    if (pClient && pClient->sGetClientReel().bEstVide()) pClient->__SetClientReel(sEnviron("HTTP_X_FORWARDED_FOR"));
    if (pPHP) {
        // A Forwarded value that the setter refused counts as unknown too: "port=0" leaves 0, so
        // the X-Forwarded port is still read.
        if (pPHP->m_eProtocole == CInformationsProtocoleHotePort::PROTOCOLE_INCONNU)
            pPHP->__SetProtocole(sEnviron("HTTP_X_FORWARDED_PROTO"));
        if (pPHP->m_sHote.bEstVide()) pPHP->__SetHote(sEnviron("HTTP_X_FORWARDED_HOST"));
        if (pPHP->m_nPort == 0) pPHP->__SetPort(sEnviron("HTTP_X_FORWARDED_PORT"));
    }
}

// ---- Protocol, host and port ----

const CInformationsProtocoleHotePort::STProtocole CInformationsProtocoleHotePort::ms_tabProtocoles[2] = {
    {80, "http", L"http"}, {443, "https", L"https"}};

CInformationsProtocoleHotePort::CInformationsProtocoleHotePort(const char* pszHote) : m_pszHoteImpose(pszHote) {
    CGetInformationsEnteteHTTPForwarded::s_GetInformations(nullptr, this);
    if (m_eProtocole == PROTOCOLE_INCONNU) {
        if (bEgal(sEnviron("HTTPS"), "on") || bEgal(sEnviron("SERVER_PORT_SECURE"), "1")) m_eProtocole = PROTOCOLE_HTTPS;
    }
    if (m_sHote.bEstVide()) __SetHote(sEnviron("SERVER_NAME"));
    if (m_nPort == 0) __SetPort(sEnviron("SERVER_PORT"));
    // An imposed host replaces whatever the request gave, while protocol and port still come from
    // the request.
    if (_bHoteImpose())
        m_sHote = m_pszHoteImpose;
    else if (m_sHote.bEstVide())
        m_sHote = "localhost";
}

void CInformationsProtocoleHotePort::__SetProtocole(const CXYString<char>& sValeur) {
    if (sValeur.bEstVide()) return;
    if (bEgal(sValeur, "http"))
        m_eProtocole = PROTOCOLE_HTTP;
    else if (bEgal(sValeur, "https"))
        m_eProtocole = PROTOCOLE_HTTPS;
}

void CInformationsProtocoleHotePort::__SetHote(const CXYString<char>& sValeur) {
    if (sValeur.bEstVide()) return;
    // Read as unsigned, so that bytes from 0x80 up are not taken for negative values and refused
    // as control characters.
    const auto* p = reinterpret_cast<const unsigned char*>(sValeur.pszGet());
    for (int i = 0; i < sValeur.nGetLength(); ++i)
        if (p[i] <= 0x20 || p[i] == 0x7F) return;
    m_sHote = sValeur;
}

void CInformationsProtocoleHotePort::__SetPort(const CXYString<char>& sValeur) {
    if (sValeur.bEstVide()) return;
    // strtol sets errno on overflow but does not clear it on success.
    errno = 0;
    const long n = std::strtol(sValeur.pszGet(), nullptr, 10);
    // The range is checked before the cast: 70000 is refused, where 16 bits would keep 4464. Text
    // without a number gives 0 and is refused as well.
    if (errno == 0 && n >= 1 && n <= 65535) m_nPort = static_cast<uint16_t>(n);
}

int CInformationsProtocoleHotePort::eGetProtocole() const {
    switch (m_eProtocole) {
    case PROTOCOLE_HTTP: return 0;
    case PROTOCOLE_HTTPS: return 1;
    // With no protocol known, the port decides: 443 answers 1, anything else 0.
    default: return m_nPort == 443 ? 1 : 0;
    }
}

uint16_t CInformationsProtocoleHotePort::nGetPort() const {
    if (m_nPort != 0) return m_nPort;
    return m_eProtocole == PROTOCOLE_HTTPS ? 443 : 80;
}

// Gives the port as a URL suffix in the caller's buffer, or an empty string when the protocol
// implies it: https on 8443 gives ":8443", https on 443 nothing, http on 443 ":443".
const char* CInformationsProtocoleHotePort::pszGetPort(char (&szBuffer)[13]) const {
    szBuffer[0] = 0;
    if (_bHoteImpose() || m_nPort == 0) return szBuffer;
    switch (m_eProtocole) {
    case PROTOCOLE_HTTP:
        if (m_nPort == 80) return szBuffer;
        break;
    case PROTOCOLE_HTTPS:
        if (m_nPort == 443) return szBuffer;
        break;
    default:
        if (m_nPort == 80 || m_nPort == 443) return szBuffer;
    }
    std::snprintf(szBuffer, sizeof szBuffer, ":%u", static_cast<unsigned>(m_nPort));
    return szBuffer;
}

// ---- Client ----

CInformationsClient::CInformationsClient() {
    CGetInformationsEnteteHTTPForwarded::s_GetInformations(this, nullptr);
    __GetInformationsClientReel();
    m_sClientImmediat = sEnviron("REMOTE_HOST");
    if (m_sClientImmediat.bEstVide()) m_sClientImmediat = sEnviron("REMOTE_ADDR");
    m_sUtilisateur = sEnviron("REMOTE_USER");
    if (m_sUtilisateur.bEstVide()) m_sUtilisateur = sEnviron("REMOTE_IDENT");
}

void CInformationsClient::__SetClientReel(const CXYString<char>& sValeur) {
    if (!sValeur.bEstVide()) m_sClientReel = sValeur;
}

// Answers the immediate client, not the one named by the proxy headers, as in "paul@poste" when
// the user is wanted and known. The first parameter has no effect.
CXYString<char> CInformationsClient::cszGetClient(bool, bool bAvecUtilisateur) const {
    CXYString<char> s;
    if (bAvecUtilisateur && !m_sUtilisateur.bEstVide())
        s.__nAffecteMultiple(3, m_sUtilisateur.pszGet(), "@", m_sClientImmediat.pszGet());
    else
        s = m_sClientImmediat;
    return s;
}

}  // namespace NSTalmek
