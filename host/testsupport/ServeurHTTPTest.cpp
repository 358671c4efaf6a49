/*
 * Runs an HTTP server on the loopback address in its own thread, so that tests can talk to a real
 * socket. One handler takes the requests: it records each, looks its path up among the fixed and
 * computed routes, and sends the answer whole, late, in chunks or cut short. The test thread adds
 * routes and reads the recorded requests while the server runs, so both sides go through one
 * mutex. The constructor returns once the server is running, and the destructor stops it and joins
 * the thread.
 */
#include "host/testsupport/ServeurHTTPTest.h"

#include <httplib.h>
#include <strings.h>

#include <map>
#include <stdexcept>
#include <thread>
#include <algorithm>
#include <chrono>   

namespace kvtest {

// Header names are compared without regard to case, as HTTP requires. The first match wins, and an
// absent header looks the same as an empty one.
std::string CRequeteHTTPTest::sEntete(const std::string& sNom) const {
    for (const auto& e : tabEntetes)
        if (strcasecmp(e.first.c_str(), sNom.c_str()) == 0) return e.second;
    return std::string();
}

// The mutex guards the two route maps and the request list, which the server's threads share with
// the test's.
struct CServeurHTTPTest::CImpl {
    httplib::Server serveur;
    std::thread thread;
    mutable std::mutex mutex;
    std::map<std::string, CReponseHTTPTest> routes;
    std::map<std::string, FnReponseHTTPTest> routesCalculees;
    std::vector<CRequeteHTTPTest> requetes;
};

CServeurHTTPTest::CServeurHTTPTest() : m_pImpl(new CImpl) {
    CImpl* p = m_pImpl.get();
    // Every path of every method is answered here, its body read.
    const httplib::Server::Handler repond = [p](const httplib::Request& req, httplib::Response& res) {
        CRequeteHTTPTest r;
        r.sMethode = req.method;
        r.sCible = req.target;
        r.sChemin = req.path;
        for (const auto& h : req.headers) r.tabEntetes.emplace_back(h.first, h.second);
        r.sCorps = req.body;
        for (const auto& f : req.files)
            r.tabParties.push_back({f.second.name, f.second.filename, f.second.content_type, f.second.content});
        // Stays a 404 unless a route is found.
        CReponseHTTPTest reponse;
        reponse.nStatut = 404;
        FnReponseHTTPTest fn;
        {
            // Held only to record and look up. The route's function and the delay run outside it,
            // so a function may itself call Requetes or AjouteRoute without a deadlock, and a slow
            // answer does not hold up other requests.
            std::lock_guard<std::mutex> lock(p->mutex);
            // Recorded before the lookup, so requests for unknown paths are listed too.
            p->requetes.push_back(r);
            // The lookup uses the path without its query: "/a?x=1" finds the route "/a", and the
            // query remains in sCible.
            auto it = p->routes.find(req.path);
            if (it != p->routes.end()) reponse = it->second;
            auto itFn = p->routesCalculees.find(req.path);
            if (itFn != p->routesCalculees.end()) fn = itFn->second;
        }
        if (fn) reponse = fn(r);
        // Slow and unannounced answers.
        if (reponse.nDelaiMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(reponse.nDelaiMs));
        res.status = reponse.nStatut;
        std::string sType = "application/octet-stream";
        // The content type is set apart because httplib takes it together with the body; the other
        // headers are added as they come.
        for (const auto& h : reponse.tabEntetes) {
            if (strcasecmp(h.first.c_str(), "Content-Type") == 0) sType = h.second;
            else res.set_header(h.first.c_str(), h.second);
        }
        // Slow and unannounced answers.
        if (reponse.bMorceaux || reponse.nCoupeApres > 0) {
            // The provider runs after this handler has returned, so the body must be shared with
            // it rather than left in the local answer.
            auto pCorps = std::make_shared<std::string>(std::move(reponse.sCorps));
            const size_t nCoupe = reponse.nCoupeApres;
            // httplib calls this repeatedly, nDebut being the bytes already sent. With a cut at
            // 100 and a body of 1000, the first call sends 100 bytes and the second returns false,
            // which drops the connection.
            res.set_chunked_content_provider(sType, [pCorps, nCoupe](size_t nDebut, httplib::DataSink& sink) {
                // An answer cut short: the connection drops before the end.
                if (nCoupe > 0 && nDebut >= nCoupe) return false;
                if (nDebut < pCorps->size()) {
                    size_t n = std::min<size_t>(65536, pCorps->size() - nDebut);
                    if (nCoupe > 0) n = std::min(n, nCoupe - nDebut);
                    if (!sink.write(pCorps->data() + nDebut, n)) return false;
                }
                // True when the piece just sent was the last. A body of 70000 sends 65536 bytes,
                // then 4464, and ends; an empty one ends at once. An answer to be cut is never
                // marked done, or the client would see a proper end.
                if (nCoupe == 0 && nDebut + 65536 >= pCorps->size()) sink.done();
                return true;
            });
            return;
        }
        res.set_content(reponse.sCorps, sType.c_str());
    };
    p->serveur.Get(".*", repond);
    p->serveur.Post(".*", repond);
    p->serveur.Put(".*", repond);
    p->serveur.Delete(".*", repond);
    p->serveur.Patch(".*", repond);
    // The system picks a free port, so servers of several tests do not collide. Binding before the
    // thread starts makes the port known here.
    m_nPort = p->serveur.bind_to_any_port("127.0.0.1");
    if (m_nPort <= 0) throw std::runtime_error("the loopback server cannot bind 127.0.0.1");
    // The wait that follows keeps a test from sending, or the destructor from stopping, before the
    // server is running.
    p->thread = std::thread([p] { p->serveur.listen_after_bind(); });
    while (!p->serveur.is_running()) std::this_thread::yield();
}

CServeurHTTPTest::~CServeurHTTPTest() {
    // Stopping makes the listening call return, which lets the thread be joined. Both must come
    // before CImpl is destroyed, since the handler uses it.
    m_pImpl->serveur.stop();
    if (m_pImpl->thread.joinable()) m_pImpl->thread.join();
}

// The path is appended as given, so it must bring its own leading slash.
std::string CServeurHTTPTest::sAdresse(const std::string& sChemin) const {
    return "http://127.0.0.1:" + std::to_string(m_nPort) + sChemin;
}

std::wstring CServeurHTTPTest::sAdresseW(const std::string& sChemin) const {
    const std::string s = sAdresse(sChemin);
    // Widens byte by byte, which is right for ASCII paths only.
    return std::wstring(s.begin(), s.end());
}

void CServeurHTTPTest::AjouteRoute(const std::string& sChemin, CReponseHTTPTest stReponse) {
    std::lock_guard<std::mutex> lock(m_pImpl->mutex);
    // A path has one route, the last one added. Without this removal an older computed route would
    // still win, because the handler applies it over a fixed one.
    m_pImpl->routesCalculees.erase(sChemin);
    m_pImpl->routes[sChemin] = std::move(stReponse);
}

// ---- Computed routes ----
void CServeurHTTPTest::AjouteRouteCalculee(const std::string& sChemin, FnReponseHTTPTest fn) {
    std::lock_guard<std::mutex> lock(m_pImpl->mutex);
    // The fixed route goes for the same reason: one entry per path.
    m_pImpl->routes.erase(sChemin);
    m_pImpl->routesCalculees[sChemin] = std::move(fn);
}

void CServeurHTTPTest::AjouteRoute(const std::string& sChemin, const std::string& sCorps, int nStatut,
                                   const std::string& sTypeContenu) {
    CReponseHTTPTest r;
    r.nStatut = nStatut;
    r.sCorps = sCorps;
    r.tabEntetes.emplace_back("Content-Type", sTypeContenu);
    // The lock is taken in there; taking it here as well would deadlock, as the mutex is not
    // recursive.
    AjouteRoute(sChemin, std::move(r));
}

std::vector<CRequeteHTTPTest> CServeurHTTPTest::Requetes() const {
    std::lock_guard<std::mutex> lock(m_pImpl->mutex);
    // Copied under the lock, so the caller can go through the list while requests still arrive.
    return m_pImpl->requetes;
}

void CServeurHTTPTest::EffaceRequetes() {
    std::lock_guard<std::mutex> lock(m_pImpl->mutex);
    m_pImpl->requetes.clear();
}

}  // namespace kvtest
