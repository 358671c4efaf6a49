// Outside services stood in on the loopback server for the fuzz targets
// whose input is what the services answer (the Facebook Graph, Google's
// calendar, photo and token services, an OAuth 2 provider): each route
// answers what the current input gives it, the whole set replaced between
// two inputs, and an authorisation dialog answers its redirect as a
// provider does. Nothing here is linked into a module.
#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "host/testsupport/ServeurHTTPTest.h"

namespace kvtest {

class CServicesFuzzHTTP {
public:
    // Listening when the constructor returns.
    CServicesFuzzHTTP();
    CServicesFuzzHTTP(const CServicesFuzzHTTP&) = delete;
    CServicesFuzzHTTP& operator=(const CServicesFuzzHTTP&) = delete;

    // "http://127.0.0.1:<port>" followed by the path as given.
    std::string sAdresse(const std::string& sChemin) const { return m_serveur.sAdresse(sChemin); }

    // The answers of one route for the current input. The route is
    // "[METHOD ]path[?name=value&...]": a request matches it when it has
    // that method (any without one), that path and every parameter named,
    // the route naming the most parameters winning. The answers go out in
    // turn, the last one repeated; a request without the paging parameter
    // (when one is named) starts again at the first: the pages of a
    // listing. A route given again replaces the one of the same method and
    // parameters. In a body, "{serveur}" stands for the server's own address
    // (the address of a picture a feed names, for instance).
    void Repond(const std::string& sRoute, std::vector<CReponseHTTPTest> tabReponses,
                const std::string& sParametrePage = std::string());
    // One answer: that status and body, the content type given.
    void Repond(const std::string& sRoute, const std::string& sCorps, int nStatut = 200,
                const std::string& sType = "application/json");
    // Every route of the input forgotten (a path answers 404 again) and
    // the requests seen.
    void Vide();

    // An OAuth 2 authorisation dialog at that path, for the whole run: a
    // 302 to the request's "redirect_uri" with "code" and the "state" it
    // was sent, as a provider's browser step ends.
    void AjouteDialogue(const std::string& sChemin, const std::string& sCode);
    // Query text the dialogs add to their redirect for the current input
    // ("&error=...", "&access_token=..."); emptied by Vide.
    void SetDialogueEnPlus(const std::string& sEnPlus);

    std::vector<CRequeteHTTPTest> Requetes() const { return m_serveur.Requetes(); }

    // A query parameter of a request target, percent-decoded ("+" a space);
    // empty when absent.
    static std::string sParametre(const std::string& sCible, const std::string& sNom);

private:
    struct SRoute {
        std::string sMethode;
        std::vector<std::pair<std::string, std::string>> tabParametres;
        std::vector<CReponseHTTPTest> tabReponses;
        std::string sParametrePage;
        size_t nSuivante = 0;
    };
    CReponseHTTPTest _Reponse(const CRequeteHTTPTest& r);

    CServeurHTTPTest m_serveur;
    mutable std::mutex m_mtx;
    std::multimap<std::string, SRoute> m_routes;  // by path
    std::vector<std::string> m_chemins;           // the paths answered by _Reponse
    std::string m_sDialogueEnPlus;
};

}  // namespace kvtest
