// The outside services of the connectors' targets whose input is what the
// services answer (the Facebook Graph, Google's calendar and photo
// services, an OAuth 2 provider): one loopback stand-in for the run
// (kvtest::CServicesFuzzHTTP), every provider address of the module
// pointed at it by a settings file (KVGGL_HOSTS), the saved connections'
// key in a folder of the run (KVGGL_KEYFILE), the XML module in the library
// shop (FuzzServicesGGL.h), and the web-server runtime, whose browser step
// the stand-in machine's page context plays against the stand-in's
// dialogs. The folder is removed at exit.
//
// Where the services answer: the Graph and the Facebook dialog at the
// server's root ("/dialog/oauth", "/oauth/access_token", "/me" ...), the
// token endpoint at "/o/oauth2/token", the Calendar API at the root
// ("/calendar/v3/..."), the photo feeds below "/photos/data/feed/", the
// payment and vehicle-data providers (the two an OAuth 2 client treats
// apart) below "/paiement" and "/vehicule"; the page context's redirect
// address is "/retour".
#pragma once
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "base/runtime/DLLExecution.h"
#include "connectors/entry/AdressesGGL.h"
#include "connectors/oauth/PersistanceConnexion.h"
#include "fuzz/connectors/FuzzServicesGGL.h"
#include "host/services/HostBoutique.h"
#include "host/services/HostContextePage.h"
#include "host/services/HostHTTP.h"
#include "host/services/HostServices.h"
#include "host/services/HostVM.h"
#include "host/testsupport/ServicesFuzzHTTP.h"

// The image service a photo upload asks for is the host painter's, over Qt,
// whose application lives to the end of the process (defined alike, weak, in
// every header of the targets that reach it).
extern "C" __attribute__((weak)) const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:libQt5Gui.so\nleak:libQt5Core.so\nleak:libqoffscreen.so\n";
}

namespace kvfuzzggl {

struct CEnvironnementGGL {
    kvtest::CServicesFuzzHTTP services;
    kvhost::CHostVM vm;
    std::filesystem::path sDossier;
};

// Made at the first call, for the run.
inline CEnvironnementGGL& EnvironnementGGL() {
    static CEnvironnementGGL* s_p = [] {
        if (!bBoutiqueJSON()) std::abort();
        auto* p = new CEnvironnementGGL;
        char sz[] = "/tmp/kvfuzzgglXXXXXX";
        if (!::mkdtemp(sz)) std::abort();
        p->sDossier = sz;
        const std::string sHotes = (p->sDossier / "hotes.ini").string();
        const kvtest::CServicesFuzzHTTP& s = p->services;
        std::ofstream(sHotes) << "[Adresses]\nFacebookDialogue=" << s.sAdresse("/") << "\nFacebookGraph="
                              << s.sAdresse("/") << "\nComptesToken=" << s.sAdresse("/o/oauth2/token")
                              << "\nAgenda=" << s.sAdresse("") << "\nPhotos=" << s.sAdresse("/photos/data/feed/")
                              << "\nOAuthPaiement=" << s.sAdresse("/paiement").substr(7)
                              << "\nOAuthVehicule=" << s.sAdresse("/vehicule").substr(7) << "\n";
        ::setenv("KVGGL_HOSTS", sHotes.c_str(), 1);
        ::setenv("KVGGL_KEYFILE", (p->sDossier / "cle").string().c_str(), 1);
        GGL_RechargeAdresses();
        kvhost::ContextePage().SetAdresseRedirection(s.sAdresse("/retour"));
        // The web-server runtime: a dialog's redirect is followed by the
        // page context.
        CInformationDLL::ms_nCodeProduitExecution = 30;
        kvhost::Settings().nCodeProduitExecution = 30;
        std::atexit([] {
            CPersistanceConnexion::Cleanup();
            std::error_code ec;
            std::filesystem::remove_all(s_p->sDossier, ec);
        });
        return p;
    }();
    return *s_p;
}

// What the stand-ins recorded of an input, forgotten at its end: the
// services' routes and requests, the machine's journal, the HTTP service's
// and the shop's records. What an input allocates is then freed by its end
// (an imbalance has libFuzzer look for leaks after the input, which costs
// far more than the input) and a long run's records do not grow.
inline void FinEntree(CEnvironnementGGL& e) {
    e.services.Vide();
    e.vm.EffaceJournal();
    kvhost::EffaceJournalHTTP();
    kvhost::EffaceRequetesBoutique();
}

// The input cut at its zero bytes into nParties texts (the last one keeps
// the zero bytes after it; missing parts are empty).
inline std::vector<std::string> Parties(const uint8_t* p, size_t n, size_t nParties) {
    std::vector<std::string> t(nParties);
    size_t k = 0;
    for (size_t i = 0; i < n; ++i) {
        if (p[i] == 0 && k + 1 < nParties) {
            ++k;
            continue;
        }
        t[k] += static_cast<char>(p[i]);
    }
    return t;
}

// A JSON answer of that status.
inline kvtest::CReponseHTTPTest ReponseJSON(const std::string& sCorps, int nStatut = 200) {
    kvtest::CReponseHTTPTest r;
    r.nStatut = nStatut;
    r.tabEntetes = {{"Content-Type", "application/json"}};
    r.sCorps = sCorps;
    return r;
}

}  // namespace kvfuzzggl
