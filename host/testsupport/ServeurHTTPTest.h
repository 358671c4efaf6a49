// A loopback HTTP server for tests: bound to 127.0.0.1 on a port the system
// chooses, answering each path from a route table (status, headers, body)
// and keeping a log of the requests it received. A path without a route is
// answered 404 with an empty body. Used by every test that reaches the
// host's HTTP service; nothing here is linked into a module.
#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace kvtest {

struct CReponseHTTPTest {
    int nStatut = 200;
    std::vector<std::pair<std::string, std::string>> tabEntetes;
    std::string sCorps;
    // ---- Slow and unannounced answers ----
    int nDelaiMs = 0;         // the answer waits that long before it goes out
    bool bMorceaux = false;   // the body goes in chunks, its length not announced
    // Above 0: the body goes in chunks and the connection drops after that
    // many bytes (an answer cut short).
    size_t nCoupeApres = 0;
};

// ---- Multipart forms ----
// A part of a multipart/form-data request (whose body the server reads into
// its parts).
struct CPartieHTTPTest {
    std::string sNom, sNomFichier, sTypeContenu, sContenu;
};

struct CRequeteHTTPTest {
    std::string sMethode;
    std::string sCible;    // the request target as sent (escapes kept)
    std::string sChemin;   // its path, unescaped
    std::vector<std::pair<std::string, std::string>> tabEntetes;
    std::string sCorps;
    std::vector<CPartieHTTPTest> tabParties;  // multipart forms: the parts, by name
    // The first header of that name (case ignored), or empty.
    std::string sEntete(const std::string& sNom) const;
};

// ---- Computed routes ----
// The answer of a computed route, made from the request it answers. It is
// called on the server's threads, outside the server's lock: a function
// that keeps state guards it itself.
using FnReponseHTTPTest = std::function<CReponseHTTPTest(const CRequeteHTTPTest&)>;

class CServeurHTTPTest {
public:
    // Listening when the constructor returns.
    CServeurHTTPTest();
    ~CServeurHTTPTest();
    CServeurHTTPTest(const CServeurHTTPTest&) = delete;
    CServeurHTTPTest& operator=(const CServeurHTTPTest&) = delete;

    int nPort() const { return m_nPort; }
    // "http://127.0.0.1:<port>" followed by the path as given.
    std::string sAdresse(const std::string& sChemin) const;
    std::wstring sAdresseW(const std::string& sChemin) const;

    // Adds or replaces the route of an unescaped path.
    void AjouteRoute(const std::string& sChemin, CReponseHTTPTest stReponse);
    // Shorthand: status 200 (or given), a content type and a body.
    void AjouteRoute(const std::string& sChemin, const std::string& sCorps, int nStatut = 200,
                     const std::string& sTypeContenu = "text/xml");
  
    // (method, target, headers, body); replaces a fixed route of that path.
    void AjouteRouteCalculee(const std::string& sChemin, FnReponseHTTPTest fn);
    std::vector<CRequeteHTTPTest> Requetes() const;
    void EffaceRequetes();

private:
    struct CImpl;
    std::unique_ptr<CImpl> m_pImpl;
    int m_nPort = 0;
};

}  // namespace kvtest
