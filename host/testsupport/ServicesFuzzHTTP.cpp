#include "host/testsupport/ServicesFuzzHTTP.h"

#include <algorithm>
#include <utility>

#include "base/text/CharHexa.h"

namespace kvtest {

namespace {

std::string sDecode(const std::string& s) {
    std::string r;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') {
            r += ' ';
        } else if (s[i] == '%' && i + 2 < s.size() && nChiffreHexaAscii(s[i + 1]) >= 0 &&
                   nChiffreHexaAscii(s[i + 2]) >= 0) {
            r += static_cast<char>(nChiffreHexaAscii(s[i + 1]) * 16 + nChiffreHexaAscii(s[i + 2]));
            i += 2;
        } else {
            r += s[i];
        }
    }
    return r;
}

// Every "{serveur}" of the text replaced by the address.
std::string sAvecAdresse(std::string s, const std::string& sAdresse) {
    static const std::string kMarque = "{serveur}";
    for (size_t i = s.find(kMarque); i != std::string::npos; i = s.find(kMarque, i + sAdresse.size()))
        s.replace(i, kMarque.size(), sAdresse);
    return s;
}

}  // namespace

CServicesFuzzHTTP::CServicesFuzzHTTP() = default;

std::string CServicesFuzzHTTP::sParametre(const std::string& sCible, const std::string& sNom) {
    const size_t q = sCible.find('?');
    if (q == std::string::npos) return std::string();
    const std::string s = "&" + sCible.substr(q + 1);
    const size_t i = s.find("&" + sNom + "=");
    if (i == std::string::npos) return std::string();
    const size_t d = i + sNom.size() + 2;
    const size_t f = s.find('&', d);
    return sDecode(s.substr(d, f == std::string::npos ? std::string::npos : f - d));
}

void CServicesFuzzHTTP::Repond(const std::string& sRoute, std::vector<CReponseHTTPTest> tabReponses,
                               const std::string& sParametrePage) {
    SRoute route;
    std::string sChemin = sRoute;
    const size_t nEspace = sChemin.find(' ');
    if (nEspace != std::string::npos) {
        route.sMethode = sChemin.substr(0, nEspace);
        sChemin.erase(0, nEspace + 1);
    }
    const size_t q = sChemin.find('?');
    if (q != std::string::npos) {
        std::string sRequete = sChemin.substr(q + 1);
        sChemin.resize(q);
        size_t i = 0;
        while (i < sRequete.size()) {
            size_t f = sRequete.find('&', i);
            if (f == std::string::npos) f = sRequete.size();
            const std::string sPaire = sRequete.substr(i, f - i);
            const size_t e = sPaire.find('=');
            route.tabParametres.emplace_back(sPaire.substr(0, e), e == std::string::npos ? "" : sPaire.substr(e + 1));
            i = f + 1;
        }
    }
    const std::string sAdresse = m_serveur.sAdresse("");
    for (CReponseHTTPTest& r : tabReponses) r.sCorps = sAvecAdresse(std::move(r.sCorps), sAdresse);
    route.tabReponses = std::move(tabReponses);
    route.sParametrePage = sParametrePage;
    bool bNouveau = false;
    {
        std::lock_guard<std::mutex> v(m_mtx);
        bNouveau = m_routes.find(sChemin) == m_routes.end() &&
                   std::find(m_chemins.begin(), m_chemins.end(), sChemin) == m_chemins.end();
        // A route given again replaces the one of the same method and parameters.
        const auto [d, f] = m_routes.equal_range(sChemin);
        for (auto it = d; it != f; ++it)
            if (it->second.sMethode == route.sMethode && it->second.tabParametres == route.tabParametres) {
                m_routes.erase(it);
                break;
            }
        m_routes.emplace(sChemin, std::move(route));
        if (bNouveau) m_chemins.push_back(sChemin);
    }
    // A path is given to the server once, for the run.
    if (bNouveau)
        m_serveur.AjouteRouteCalculee(sChemin, [this](const CRequeteHTTPTest& r) { return _Reponse(r); });
}

void CServicesFuzzHTTP::Repond(const std::string& sRoute, const std::string& sCorps, int nStatut,
                               const std::string& sType) {
    CReponseHTTPTest r;
    r.nStatut = nStatut;
    r.tabEntetes = {{"Content-Type", sType}};
    r.sCorps = sCorps;
    Repond(sRoute, {std::move(r)});
}

void CServicesFuzzHTTP::Vide() {
    {
        std::lock_guard<std::mutex> v(m_mtx);
        m_routes.clear();
        m_sDialogueEnPlus.clear();
    }
    m_serveur.EffaceRequetes();
}

CReponseHTTPTest CServicesFuzzHTTP::_Reponse(const CRequeteHTTPTest& r) {
    std::lock_guard<std::mutex> v(m_mtx);
    SRoute* pChoisie = nullptr;
    const auto [d, f] = m_routes.equal_range(r.sChemin);
    for (auto it = d; it != f; ++it) {
        SRoute& route = it->second;
        if (!route.sMethode.empty() && route.sMethode != r.sMethode) continue;
        bool bTous = true;
        for (const auto& [sNom, sValeur] : route.tabParametres) bTous = bTous && sParametre(r.sCible, sNom) == sValeur;
        if (bTous && (!pChoisie || route.tabParametres.size() > pChoisie->tabParametres.size())) pChoisie = &route;
    }
    CReponseHTTPTest rep;
    rep.nStatut = 404;
    if (!pChoisie || pChoisie->tabReponses.empty()) return rep;
    if (!pChoisie->sParametrePage.empty() && sParametre(r.sCible, pChoisie->sParametrePage).empty())
        pChoisie->nSuivante = 0;
    const size_t n = std::min(pChoisie->nSuivante, pChoisie->tabReponses.size() - 1);
    ++pChoisie->nSuivante;
    return pChoisie->tabReponses[n];
}

void CServicesFuzzHTTP::AjouteDialogue(const std::string& sChemin, const std::string& sCode) {
    m_serveur.AjouteRouteCalculee(sChemin, [this, sCode](const CRequeteHTTPTest& r) {
        std::string sEnPlus;
        {
            std::lock_guard<std::mutex> v(m_mtx);
            sEnPlus = m_sDialogueEnPlus;
        }
        CReponseHTTPTest rep;
        rep.nStatut = 302;
        rep.tabEntetes = {{"Location", sParametre(r.sCible, "redirect_uri") + "?code=" + sCode +
                                           "&state=" + sParametre(r.sCible, "state") + sEnPlus}};
        return rep;
    });
}

void CServicesFuzzHTTP::SetDialogueEnPlus(const std::string& sEnPlus) {
    std::lock_guard<std::mutex> v(m_mtx);
    m_sDialogueEnPlus = sEnPlus;
}

}  // namespace kvtest
