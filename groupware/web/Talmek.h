// The details of the current web request as the CGI variables of the
// process describe them: the client that sent it (CInformationsClient) and
// the protocol, host and port it was addressed to
// (CInformationsProtocoleHotePort). Proxies in front of the server change
// what the plain variables say, so the standard Forwarded header and the
// X-Forwarded-* headers (CGetInformationsEnteteHTTPForwarded) come first.
// Every object reads the environment once, in its constructor; all texts
// are 8-bit.
#pragma once
#include <cstddef>
#include <cstdint>

#include "base/strings/kldstr.h"

namespace NSTalmek {

class CInformationsClient;
class CInformationsProtocoleHotePort;

// Reads the proxy headers: "HTTP_FORWARDED" first (parts cut at ';', each
// "name=value", names compared exactly: for, proto, host, port; a later part
// overwrites an earlier one), then "HTTP_X_FORWARDED_FOR", "_PROTO",
// "_HOST" and "_PORT" for what is still unknown.
class CGetInformationsEnteteHTTPForwarded {
public:
    // Fills whichever of the two objects is given (either may be null).
    static void s_GetInformations(CInformationsClient* pClient, CInformationsProtocoleHotePort* pPHP);
};

// Protocol, host and port of the current request.
class CInformationsProtocoleHotePort {
public:
    // m_eProtocole values.
    enum : int32_t { PROTOCOLE_INCONNU = 0, PROTOCOLE_HTTP = 1, PROTOCOLE_HTTPS = 2 };

    // One known protocol: its default port and its scheme name.
    struct STProtocole {
        uint16_t nPortDefaut;
        const char* pszNom;
        const wchar_t* pszNomW;
    };
    // Entry 0: http on 80; entry 1: https on 443. eGetProtocole() indexes it.
    static const STProtocole ms_tabProtocoles[2];

    // Gathers protocol, host and port: the proxy headers, then "HTTPS" ("on")
    // or "SERVER_PORT_SECURE" ("1"), "SERVER_NAME" and "SERVER_PORT". A
    // non-empty pszHote replaces the host found; otherwise an empty host is
    // "localhost".
    explicit CInformationsProtocoleHotePort(const char* pszHote);

    // 0 http or 1 https; an unknown protocol is https exactly when the port
    // is 443.
    int eGetProtocole() const;
    // The port when known; otherwise 443 for https, 80 for http or unknown.
    uint16_t nGetPort() const;
    // The port suffix of a URL: empty when the port is the protocol's default
    // (or unknown) or when a host was imposed; otherwise ':' and the port in
    // decimal, written into szBuffer, which is returned.
    const char* pszGetPort(char (&szBuffer)[13]) const;
    const CXYString<char>& sGetHote() const { return m_sHote; }

    // The value parsers the headers feed; an empty value changes nothing.
    // Protocol: exactly "http" or "https" (case-sensitive), else nothing.
    void __SetProtocole(const CXYString<char>& sValeur);
    // Host: the value as it is, unless it holds a space or a control
    // character (such a host could not be part of a URL): then nothing.
    void __SetHote(const CXYString<char>& sValeur);
    // Port: the value read as a decimal number, taken only from 1 to 65535.
    void __SetPort(const CXYString<char>& sValeur);

private:
    bool _bHoteImpose() const { return m_pszHoteImpose && *m_pszHoteImpose; }

    const char* m_pszHoteImpose;
    int32_t m_eProtocole = PROTOCOLE_INCONNU;
    CXYString<char> m_sHote;
    uint16_t m_nPort = 0;

    // The headers are read for what is still unknown.
    friend class CGetInformationsEnteteHTTPForwarded;
};
static_assert(sizeof(CInformationsProtocoleHotePort::STProtocole) == 24);
static_assert(offsetof(CInformationsProtocoleHotePort::STProtocole, pszNom) == 8);
static_assert(offsetof(CInformationsProtocoleHotePort::STProtocole, pszNomW) == 16);

// The client that sent the current request.
class CInformationsClient {
public:
    // The reported client (proxy headers), the direct peer ("REMOTE_HOST",
    // else "REMOTE_ADDR") and the user ("REMOTE_USER", else "REMOTE_IDENT").
    CInformationsClient();

    // A new string: "user@" when bAvecUtilisateur and the user is known,
    // then the direct peer. The first flag has no effect.
    CXYString<char> cszGetClient(bool, bool bAvecUtilisateur) const;

    const CXYString<char>& sGetClientImmediat() const { return m_sClientImmediat; }
    const CXYString<char>& sGetClientReel() const { return m_sClientReel; }
    const CXYString<char>& sGetUtilisateur() const { return m_sUtilisateur; }

    // Client parser: the value as it is; an empty value changes nothing.
    void __SetClientReel(const CXYString<char>& sValeur);

private:
    // The reported client beyond the headers: nothing more to read here.
    void __GetInformationsClientReel() {}

    CXYString<char> m_sClientImmediat;
    CXYString<char> m_sClientReel;
    CXYString<char> m_sUtilisateur;
};

}  // namespace NSTalmek
