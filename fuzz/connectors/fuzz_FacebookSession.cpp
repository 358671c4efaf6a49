// Fuzzes the Facebook connection over the answers the Graph sends: an
// fbSession of the stand-in machine opens in the web-server runtime against
// a Graph stand-in on the loopback server (the dialog's redirect with a
// code, then the input's answers), reads the user's e-mail, name and other
// fields, and, with a page identifier, the page's token from the accounts
// answer; a connection held aside exchanges its token for a long-lived one;
// and a saved connection's text is read back and written again. Every answer
// may be refused with the module's error, none may crash or leak; a saved
// form that is read writes a text that reads back into the same text.
//
// Input: a flags byte (bit 0 the session asks for page "42", bit 1 the token
// address answers 400, bit 2 the "me" address answers 401), then four parts
// separated by zero bytes: the token address's body, the "me" address's
// body, the "me/accounts" body, and a saved connection's text (UTF-8).
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>

#include "base/abi/CtxInfo.h"
#include "base/errors/XError.h"
#include "base/runtime/DLLExecution.h"
#include "base/strings/kldstrConversion.h"
#include "base/values/Any.h"
#include "connectors/entry/AdressesGGL.h"
#include "connectors/entry/ErreurModule60.h"
#include "connectors/facebook/FaceBookConnexion.h"
#include "connectors/facebook/FacebookSession.h"
#include "connectors/oauth/PersistanceConnexion.h"
#include "fuzz/FuzzServices.h"
#include "fuzz/connectors/FuzzServicesGGL.h"
#include "host/services/HostBoutique.h"
#include "host/services/HostContextePage.h"
#include "host/services/HostServices.h"
#include "host/services/HostVM.h"
#include "host/testsupport/ServeurHTTPTest.h"

namespace {

// The Graph stand-in's answers for the current input.
struct SGraphe {
    std::mutex mtx;
    std::string sToken, sMe, sComptes;
    int nStatutToken = 200, nStatutMe = 200;
};

struct SEtat {
    kvtest::CServeurHTTPTest serveur;
    SGraphe graphe;
    kvhost::CHostVM vm;
    CCtxInfo ctx;
    std::filesystem::path sDossier;
};

kvtest::CReponseHTTPTest Json(const std::string& s, int n) {
    kvtest::CReponseHTTPTest rep;
    rep.nStatut = n;
    rep.tabEntetes = {{"Content-Type", "application/json"}};
    rep.sCorps = s;
    return rep;
}

// The value of a query parameter of a request target (no unescaping: the
// stand-in's own addresses are plain).
std::string sParametre(const std::string& sCible, const std::string& sNom) {
    const size_t q = sCible.find('?');
    if (q == std::string::npos) return {};
    const std::string s = "&" + sCible.substr(q + 1);
    const size_t i = s.find("&" + sNom + "=");
    if (i == std::string::npos) return {};
    const size_t d = i + sNom.size() + 2;
    return s.substr(d, s.find('&', d) - d);
}

std::string sDecode(const std::string& s) {
    std::string r;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size()) {
            r += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            r += s[i];
        }
    }
    return r;
}

SEtat& Etat() {
    static SEtat* s_p = [] {
        if (!kvfuzzggl::bBoutiqueJSON()) std::abort();
        auto* p = new SEtat;
        SGraphe& g = p->graphe;
        p->serveur.AjouteRouteCalculee("/dialog/oauth", [](const kvtest::CRequeteHTTPTest& r) {
            kvtest::CReponseHTTPTest rep;
            rep.nStatut = 302;
            rep.tabEntetes = {{"Location", sDecode(sParametre(r.sCible, "redirect_uri")) + "?code=C&state=" +
                                               sParametre(r.sCible, "state")}};
            return rep;
        });
        p->serveur.AjouteRouteCalculee("/oauth/access_token", [&g](const kvtest::CRequeteHTTPTest&) {
            std::lock_guard<std::mutex> v(g.mtx);
            return Json(g.sToken, g.nStatutToken);
        });
        p->serveur.AjouteRouteCalculee("/me", [&g](const kvtest::CRequeteHTTPTest&) {
            std::lock_guard<std::mutex> v(g.mtx);
            return Json(g.sMe, g.nStatutMe);
        });
        p->serveur.AjouteRouteCalculee("/me/accounts", [&g](const kvtest::CRequeteHTTPTest&) {
            std::lock_guard<std::mutex> v(g.mtx);
            return Json(g.sComptes, 200);
        });
        char sz[] = "/tmp/kvfuzzfbXXXXXX";
        if (!::mkdtemp(sz)) std::abort();
        p->sDossier = sz;
        const std::string sHotes = (p->sDossier / "hotes.ini").string();
        std::ofstream(sHotes) << "[Adresses]\nFacebookDialogue=" << p->serveur.sAdresse("/")
                              << "\nFacebookGraph=" << p->serveur.sAdresse("/") << "\n";
        ::setenv("KVGGL_HOSTS", sHotes.c_str(), 1);
        ::setenv("KVGGL_KEYFILE", (p->sDossier / "cle").string().c_str(), 1);
        GGL_RechargeAdresses();
        kvhost::ContextePage().SetAdresseRedirection(p->serveur.sAdresse("/retour"));
        // The web-server runtime: the dialog's redirect is followed by the
        // page context.
        CInformationDLL::ms_nCodeProduitExecution = 30;
        kvhost::Settings().nCodeProduitExecution = 30;
        p->ctx.m_piVM = &p->vm;
        std::atexit([] {
            CPersistanceConnexion::Cleanup();
            std::error_code ec;
            std::filesystem::remove_all(s_p->sDossier, ec);
        });
        return p;
    }();
    return *s_p;
}

std::array<std::string, 4> Parties(const uint8_t* p, size_t n) {
    std::array<std::string, 4> t;
    size_t k = 0;
    for (size_t i = 0; i < n; ++i) {
        if (p[i] == 0 && k < 3) {
            ++k;
            continue;
        }
        t[k] += static_cast<char>(p[i]);
    }
    return t;
}

void Verifie(bool b) {
    if (!b) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nTaille) {
    SEtat& e = Etat();
    if (nTaille < 1 || nTaille > 8192) return 0;
    const uint8_t byFlags = pData[0];
    const std::array<std::string, 4> t = Parties(pData + 1, nTaille - 1);
    {
        std::lock_guard<std::mutex> v(e.graphe.mtx);
        e.graphe.sToken = t[0];
        e.graphe.sMe = t[1];
        e.graphe.sComptes = t[2];
        e.graphe.nStatutToken = (byFlags & 2) ? 400 : 200;
        e.graphe.nStatutMe = (byFlags & 4) ? 401 : 200;
    }
    e.serveur.EffaceRequetes();

    // The session: opened, the user's fields read, closed.
    {
        _CXErrorModule60 clErreur;
        CFacebookSession* pcl = CFacebookSession::s_pclCreeObjet(&e.vm, &clErreur);
        Verifie(pcl != nullptr);
        pcl->vbSetID(&e.vm, L"app1", L"s3cr&t", &clErreur);
        if (byFlags & 1) pcl->SetPageID(L"42");
        if (pcl->vbOuvreSession(&e.vm, &clErreur, nullptr)) {
            CXYString<wchar_t> s;
            pcl->vbGetEmail(s, &e.vm, &clErreur);
            pcl->vbGetNom(s, &e.vm, &clErreur);
            (void)pcl->FBRecupereInformationUtilisateur(&e.ctx, &clErreur, CXYString<wchar_t>(L"email,name"));
            pcl->vFermeSession(&e.vm, &clErreur);
        } else {
            // A refused opening says why.
            Verifie(clErreur.bEstErreur());
        }
        pcl->vRelease();
    }
    // A connection's long-lived exchange.
    {
        CFaceBookConnexionGenerique cl;
        cl.SetClientID(L"app");
        cl.SetClientSecret(L"sec");
        cl.SetAccessToken(CXYString<wchar_t>(L"U1"));
        _CXErrorModule60 clErreur;
        cl._bGetLongTermToken(&clErreur);
    }
    // A saved connection's text read back.
    {
        CFaceBookConnexionGenerique cl;
        const CXYString<wchar_t> sTexte = UTF8_To_CWString(t[3].c_str());
        if (cl.vbDeserialise(CTString(sTexte.pszGet() ? sTexte.pszGet() : L""))) {
            CTString s1, s2;
            Verifie(cl.vbSerialise(s1));
            CFaceBookConnexionGenerique cl2;
            Verifie(cl2.vbDeserialise(s1));
            Verifie(cl2.vbSerialise(s2));
            Verifie(std::wstring(s1.pszGet() ? s1.pszGet() : L"") == (s2.pszGet() ? s2.pszGet() : L""));
        }
    }
    CPersistanceConnexion::Cleanup();
    // The shop stand-in's record of the queries it answered.
    kvhost::EffaceRequetesBoutique();
    return 0;
}
