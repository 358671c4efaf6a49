// The current web request as its CGI variables describe it: protocol, host
// and port (the Forwarded header first, then X-Forwarded-*, then the
// server's own variables), the URL start built from them, and the client.
// Each case sets its variables in the process environment and the fixture
// puts back what was there before.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "groupware/web/Talmek.h"
#include "groupware/web/URLTalmek.h"
#include "host/tests/partage/FixtureServicesHote.h"

namespace {

// The fixture saves, clears and restores exactly these names. A variable set by a case but absent
// from this list would stay set for the following cases and after the test.
const char* const kVariables[] = {"HTTP_FORWARDED",       "HTTP_X_FORWARDED_FOR",  "HTTP_X_FORWARDED_PROTO",
                                  "HTTP_X_FORWARDED_HOST", "HTTP_X_FORWARDED_PORT", "HTTPS",
                                  "SERVER_PORT_SECURE",    "SERVER_NAME",           "SERVER_PORT",
                                  "REMOTE_HOST",           "REMOTE_ADDR",           "REMOTE_USER",
                                  "REMOTE_IDENT"};

using Variables = std::map<std::string, std::string>;

// Isolates each test from the real environment: SetUp saves and clears the variables, Requete
// installs one simulated request at a time, and TearDown restores what was saved.
class RequeteWeb : public CFixtureServicesHote {
protected:
    void SetUp() override {
        CFixtureServicesHote::SetUp();
        for (const char* psz : kVariables) {
            const char* p = std::getenv(psz);
            // The text is copied before unsetenv because the pointer from getenv may not survive a
            // change of the environment. An absent variable is kept as nullopt, distinct from one
            // that is set but empty.
            m_avant[psz] = p ? std::optional<std::string>(p) : std::nullopt;
            unsetenv(psz);
        }
    }
    void TearDown() override {
        for (const auto& [nom, valeur] : m_avant) {
            // A variable that was absent has to be unset again; setting it to an empty text would
            // leave it defined.
            if (valeur)
                setenv(nom.c_str(), valeur->c_str(), 1);
            else
                unsetenv(nom.c_str());
        }
        // The base class is torn down last, the reverse of SetUp, where it is set up first.
        CFixtureServicesHote::TearDown();
    }
    // One simulated request: exactly these variables set.
    static void Requete(const Variables& v) {
        // Clearing first keeps a row of a case table from inheriting variables of the row before
        // it.
        for (const char* psz : kVariables) unsetenv(psz);
        for (const auto& [nom, valeur] : v) setenv(nom.c_str(), valeur.c_str(), 1);
    }
    static std::string sURL() {
        char sz[2049];
        // The buffer starts without any zero byte, so the text returned below ends in the right
        // place only if the function under test writes its own terminator.
        std::memset(sz, 'x', sizeof sz);
        CURLTalmek::s_ConstruitProtocoleHoteAppelCourante(sz);
        return sz;
    }

private:
    std::map<std::string, std::optional<std::string>> m_avant;
};

// One row of the URL table: the variables of a request and the two results expected from it. The
// port has its own column because the URL leaves out a default port, so the URL alone would not
// show 80 or 443.
struct CasURL {
    const char* pszNom;
    Variables variables;
    const char* pszURL;
    unsigned nPort;  // nGetPort()
};

TEST_F(RequeteWeb, UrlDeLAppelCourante) {
    // Rows go from no variable at all to conflicting and malformed headers. In "host;host=a=b;;=x;
    // proto =https " the part without '=' and the empty ones count for nothing, the host stops at
    // the second '=' and is "a", and the blanks around "proto" and its value are dropped. In the
    // row of refused ports, 0, -5, abc and a 20-digit number all leave the port unknown, so
    // SERVER_PORT supplies 65535.
    const CasURL cas[] = {
        {"rien", {}, "http://localhost", 80},
        {"https on, port 443", {{"HTTPS", "on"}, {"SERVER_NAME", "srv"}, {"SERVER_PORT", "443"}}, "https://srv", 443},
        {"HTTPS autre que on", {{"HTTPS", "ON"}, {"SERVER_PORT", "8080"}}, "http://localhost:8080", 8080},
        {"port sécurisé", {{"SERVER_PORT_SECURE", "1"}}, "https://localhost", 443},
        {"proto en majuscules ignoré",
         {{"HTTP_X_FORWARDED_PROTO", "HTTPS"}, {"SERVER_NAME", "srv"}, {"SERVER_PORT", "8080"}},
         "http://srv:8080", 8080},
        {"proto en majuscules, https du serveur", {{"HTTP_X_FORWARDED_PROTO", "HTTPS"}, {"HTTPS", "on"}},
         "https://localhost", 443},
        {"Forwarded bat X-Forwarded-Host", {{"HTTP_FORWARDED", "host=a"}, {"HTTP_X_FORWARDED_HOST", "b"}},
         "http://a", 80},
        {"Forwarded bat tous les X-Forwarded",
         {{"HTTP_FORWARDED", "proto=http; host = a ;port=81"},
          {"HTTP_X_FORWARDED_PROTO", "https"},
          {"HTTP_X_FORWARDED_HOST", "b"},
          {"HTTP_X_FORWARDED_PORT", "82"},
          {"SERVER_NAME", "c"},
          {"SERVER_PORT", "83"}},
         "http://a:81", 81},
        {"X-Forwarded bat le serveur",
         {{"HTTP_X_FORWARDED_PROTO", "https"},
          {"HTTP_X_FORWARDED_HOST", "b"},
          {"HTTP_X_FORWARDED_PORT", "8443"},
          {"SERVER_NAME", "c"},
          {"SERVER_PORT", "80"}},
         "https://b:8443", 8443},
        {"exemple", {{"HTTP_FORWARDED", "proto=https;host=srv1"}, {"SERVER_PORT", "8080"}}, "https://srv1:8080",
         8080},
        {"port 70000 ignoré", {{"HTTP_X_FORWARDED_PORT", "70000"}, {"SERVER_PORT", "8080"}}, "http://localhost:8080",
         8080},
        {"ports 0, négatif, non numérique ignorés",
         {{"HTTP_FORWARDED", "port=0;port=-5;port=abc"}, {"HTTP_X_FORWARDED_PORT", "99999999999999999999"},
          {"SERVER_PORT", "65535"}},
         "http://localhost:65535", 65535},
        {"protocole inconnu sur 443", {{"SERVER_PORT", "443"}}, "https://localhost", 443},
        {"protocole inconnu sur 80", {{"SERVER_PORT", "80"}}, "http://localhost", 80},
        {"https sur 80", {{"HTTP_FORWARDED", "proto=https;port=80"}}, "https://localhost:80", 80},
        {"http sur 443", {{"HTTP_FORWARDED", "proto=http;port=443"}}, "http://localhost:443", 443},
        {"https port inconnu", {{"HTTP_FORWARDED", "proto=https"}}, "https://localhost", 443},
        {"autre protocole ignoré", {{"HTTP_FORWARDED", "proto=ftp"}, {"HTTP_X_FORWARDED_PROTO", "gopher"}},
         "http://localhost", 80},
        {"la dernière partie gagne", {{"HTTP_FORWARDED", "host=a;host=b;proto=https;proto=http"}}, "http://b", 80},
        {"partie sans égal, second égal",
         {{"HTTP_FORWARDED", "host;host=a=b;;=x; proto =https "}}, "https://a", 443},
        {"noms comparés exactement", {{"HTTP_FORWARDED", "Host=a;HOST=b"}, {"SERVER_NAME", "s"}}, "http://s", 80},
        {"virgules et guillemets ordinaires",
         {{"HTTP_FORWARDED", "for=1.1.1.1, for=2.2.2.2;host=h,host=k"}}, "http://h,host", 80},
        {"hôte avec espace ignoré", {{"HTTP_X_FORWARDED_HOST", "a b"}, {"SERVER_NAME", "srv"}}, "http://srv", 80},
        {"hôte avec saut de ligne ignoré",
         {{"HTTP_FORWARDED", "host=evil\r\nSet-Cookie: x"}, {"SERVER_NAME", "srv\x7f"}}, "http://localhost", 80},
        {"valeur vide sans effet", {{"HTTP_FORWARDED", "host=;proto=;port="}, {"SERVER_NAME", "srv"}}, "http://srv",
         80},
    };
    for (const CasURL& c : cas) {
        // All rows share the same two expectations, so the row's name is attached to a failure.
        // EXPECT lets the remaining rows run.
        SCOPED_TRACE(c.pszNom);
        Requete(c.variables);
        EXPECT_EQ(sURL(), c.pszURL);
        // A second object is built here because the one inside the URL function is not reachable.
        // Both read the environment when constructed, hence after Requete.
        EXPECT_EQ(NSTalmek::CInformationsProtocoleHotePort(nullptr).nGetPort(), c.nPort);
    }
}

TEST_F(RequeteWeb, HoteImposeSansSuffixeDePort) {
    Requete({{"HTTP_FORWARDED", "host=a;port=8080"}, {"SERVER_NAME", "srv"}});
    // The imposed host replaces both "a" and "srv". The header's port is still read: nGetPort()
    // gives 8080 while the suffix stays empty.
    const NSTalmek::CInformationsProtocoleHotePort imp("impose.example");
    char sz[13];
    EXPECT_STREQ(imp.sGetHote().pszGet(), "impose.example");
    EXPECT_STREQ(imp.pszGetPort(sz), "");
    EXPECT_EQ(imp.nGetPort(), 8080);
    // An empty imposed host is no imposed host.
    const NSTalmek::CInformationsProtocoleHotePort vide("");
    // With an empty imposed host the header's "a" wins over SERVER_NAME and the port suffix is
    // back.
    EXPECT_STREQ(vide.sGetHote().pszGet(), "a");
    EXPECT_STREQ(vide.pszGetPort(sz), ":8080");
}

TEST_F(RequeteWeb, EnteteLongEtUrlTronquee) {
    // A long header is read in one pass; the last part still wins.
    std::string s;
    // Builds about 229,000 characters holding 20,000 host parts, each overwriting the one before,
    // so h19999 has to remain. The port part at the end shows that the header was read to its end.
    for (int i = 0; i < 20000; ++i) s += "host=h" + std::to_string(i) + ";";
    s += "port=8081";
    Requete({{"HTTP_FORWARDED", s}});
    EXPECT_EQ(sURL(), "http://h19999:8081");
    // A host longer than the buffer: cut, and the buffer stays terminated.
    Requete({{"SERVER_NAME", std::string(3000, 'n')}, {"SERVER_PORT", "8080"}});
    // The buffer holds 2048 characters and the zero. The scheme and separator take 7, leaving 2041
    // of the 3000 host characters, and the port suffix finds no room at all.
    const std::string sU = sURL();
    // ASSERT ends the test on a wrong length, before the long texts are compared.
    ASSERT_EQ(sU.size(), 2048u);
    EXPECT_EQ(sU, "http://" + std::string(2041, 'n'));
}

// One row of the client table: the variables of a request, then the reported client, the direct
// peer, the user, and the text that joins user and peer.
struct CasClient {
    const char* pszNom;
    Variables variables;
    const char* pszReel;
    const char* pszImmediat;
    const char* pszUtilisateur;
    const char* pszAvecUtilisateur;  // cszGetClient(false, true)
};

TEST_F(RequeteWeb, Client) {
    // The rows check that the reported client never stands in for the direct peer, that a list in
    // X-Forwarded-For is kept whole, that REMOTE_HOST goes before REMOTE_ADDR, and that
    // REMOTE_IDENT serves only without REMOTE_USER.
    const CasClient cas[] = {
        {"rien", {}, "", "", "", ""},
        {"Forwarded bat X-Forwarded-For",
         {{"HTTP_FORWARDED", "for = 10.0.0.1 ;proto=https"}, {"HTTP_X_FORWARDED_FOR", "10.0.0.2"},
          {"REMOTE_ADDR", "192.168.1.1"}},
         "10.0.0.1", "192.168.1.1", "", "192.168.1.1"},
        {"liste X-Forwarded-For gardée entière",
         {{"HTTP_X_FORWARDED_FOR", "1.1.1.1, 2.2.2.2"}, {"REMOTE_HOST", "proxy.lan"}, {"REMOTE_ADDR", "10.1.1.1"},
          {"REMOTE_USER", "lea"}, {"REMOTE_IDENT", "ident"}},
         "1.1.1.1, 2.2.2.2", "proxy.lan", "lea", "lea@proxy.lan"},
        {"identité à défaut d'utilisateur", {{"REMOTE_ADDR", "10.1.1.1"}, {"REMOTE_IDENT", "ident"}}, "", "10.1.1.1",
         "ident", "ident@10.1.1.1"},
    };
    for (const CasClient& c : cas) {
        SCOPED_TRACE(c.pszNom);
        Requete(c.variables);
        // Must be built after Requete, since the object reads the environment only in its
        // constructor.
        const NSTalmek::CInformationsClient cl;
        EXPECT_STREQ(cl.sGetClientReel().pszGet(), c.pszReel);
        EXPECT_STREQ(cl.sGetClientImmediat().pszGet(), c.pszImmediat);
        EXPECT_STREQ(cl.sGetUtilisateur().pszGet(), c.pszUtilisateur);
        // With no user known the expected text is the bare peer, without '@'. The next line asks
        // the same object without the user and expects the peer in every row.
        EXPECT_STREQ(cl.cszGetClient(true, true).pszGet(), c.pszAvecUtilisateur);
        EXPECT_STREQ(cl.cszGetClient(true, false).pszGet(), c.pszImmediat);
    }
}

}  // namespace
