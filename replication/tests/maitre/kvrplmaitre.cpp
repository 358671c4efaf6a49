// kvrplmaitre: the master of a nomadic replication behind the loopback
// replication server, as a program of its own, as a replication server runs
// it: the module loaded as the virtual machine loads it, an autonomous
// synchronisation engine (proxy 182) for each subscriber, opened on the
// description in the subscriber's folder of the server folder, the master's
// data files those of the engine stand-in that the description names. Each
// subscription gets the next number (1, 2 ...), which is its name at the
// master and its folder's.
//
//   kvrplmaitre <kv250rpl64.so> <description .ker> <server folder>
//
// Once it listens it writes its address ("http://127.0.0.1:<port>/") as one
// line on its standard output. It then reads commands from its standard
// input, one a line, each answered "ok" (or "? <line>") once in force:
//   refuse   the master refuses the subscribers' journals (the server's error)
//   accepte  the master plays them again
//   coupe    the next master's journal sent is cut at half its length
// It stops when its input ends (the test closes it). Requests are served one
// at a time, and the state of the master's journal is the last one made:
// subscribers take their rounds in turn, as the tests run them.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "base/abi/IRplSynchro.h"
#include "base/errors/XError.h"
#include "host/db/ContexteDB.h"
#include "host/driver/ModuleHost.h"
#include "host/services/HostProgrammeModule.h"
#include "host/tests/partage/ValeursMoteurDB.h"
#include "replication/universal/tests/MaitreServeurEssai.h"

namespace fs = std::filesystem;

namespace {

// The program's own base library (the engine stand-in's values and the
// errors it hands the engine): its module information, the host's services.
constinit const _stMyModuleInfo gstMyModuleInfoMaitre = stInformationProgramme(L"kvrplmaitre");
const bool gbServicesMaitre = bInstalleServicesProgramme();

constexpr int RPL_PROXY_SYNCHRO = 182;
const char* const kPAGE = "/SRVRPL_WEB/FR/srvrpl.rqsp";

// The engine's logical name, whose replica files it names.
std::string sNomRPL(IRplSynchro* pi) {
    const std::wstring w = pi->vpszGetNomLogique();
    return std::string(w.begin(), w.end());
}

// The server's clock: milliseconds since 0001-01-01 of the system's clock
// (the subscriber's client measures its skew from it).
int64_t llHorlogeSysteme() {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count();
    return rplessai::kJOURS_1970 * 86400000LL + ms;
}

}  // namespace

const _stMyModuleInfo* KLL_pstGetMyModuleInfo() { return &gstMyModuleInfoMaitre; }

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: kvrplmaitre <kv250rpl64.so> <description .ker> <server folder>\n";
        return 2;
    }
    const std::string sKer = argv[2], sDossier = argv[3];
    kvdb::CContexteDB::SetConvertisseur(&kvhosttest::gstConvertisseurEssai);
    kvdb::CContexteDB::SetFabriqueErreur(&kvhosttest::gstFabriqueErreurModule);
    rplessai::OffreContextesMoteur();
    std::string sErreur;
    std::unique_ptr<kvhost::CModule> m = kvhost::CModule::Charge(argv[1], sErreur);
    if (!m) {
        std::cerr << "kvrplmaitre: cannot load " << argv[1] << ": " << sErreur << "\n";
        return 1;
    }
    // The downloadable description the server hands its subscribers.
    const std::string sImage = rplessai::sLitFichier(sKer);
    rplessai::CServeurRPL srv;
    {
        IRplSynchro* pi = static_cast<IRplSynchro*>(m->pQueryProxy(RPL_PROXY_SYNCHRO));
        const std::wstring sNomKer = rplessai::sLarge(fs::path(sKer).stem().string());
        const uint32_t n = pi ? pi->nExtraitKIR(sNomKer.c_str(), sImage.data(), uint32_t(sImage.size()), nullptr, 0) : 0;
        srv.sKIR.assign(n, '\0');
        const bool b = n > 0 && pi->nExtraitKIR(sNomKer.c_str(), sImage.data(), uint32_t(sImage.size()),
                                                srv.sKIR.data(), n) == n;
        if (pi) pi->Release();
        if (!b) {
            std::cerr << "kvrplmaitre: no downloadable description in " << sKer << "\n";
            return 1;
        }
    }
    // One engine per subscriber, in a folder of its own (a subscription
    // makes the master's replica afresh), all on the one master database;
    // the server's requests are handled one at a time.
    std::map<std::string, std::unique_ptr<IRplSynchro, void (*)(IRplSynchro*)>> mapMaitres;
    const auto piMaitre = [&](const std::string& sAbonne, bool bCree) -> IRplSynchro* {
        auto it = mapMaitres.find(sAbonne);
        if (it != mapMaitres.end()) return it->second.get();
        if (!bCree) return nullptr;
        IRplSynchro* pi = static_cast<IRplSynchro*>(m->pQueryProxy(RPL_PROXY_SYNCHRO));
        if (!pi) return nullptr;
        mapMaitres.emplace(sAbonne, std::unique_ptr<IRplSynchro, void (*)(IRplSynchro*)>(
                                        pi, [](IRplSynchro* p) { p->Release(); }));
        const std::string sRep = sDossier + "/" + sAbonne;
        fs::create_directories(sRep);
        CXError clErreur(nullptr);
        if (!pi->vbInitConnecte(rplessai::sLarge(sKer).c_str(), rplessai::sLarge(sRep).c_str(), &clErreur)) {
            std::cerr << "kvrplmaitre: cannot open " << sKer << ": error " << clErreur.nGetUserErrorCode() << std::endl;
            return nullptr;
        }
        return pi;
    };
    // What the engine of a subscriber answers (a refusal written on the
    // error output).
    const auto bSignale = [&](bool b, const char* pszQuoi, const std::string& sAbonne) {
        IRplSynchro* pi = piMaitre(sAbonne, false);
        if (!b) {
            const std::wstring w = pi ? pi->vpszGetErreur() : L"no engine";
            std::cerr << "kvrplmaitre: " << pszQuoi << " of subscriber " << sAbonne << " refused: "
                      << std::string(w.begin(), w.end()) << std::endl;
        }
        return b;
    };
    // The knobs of the commands, under their own lock (the server's threads
    // read them).
    std::mutex mKnobs;
    bool bRefuse = false, bCoupe = false;
    srv.bAbonnesNumerotes = true;
    srv.nEtat = 0;
    srv.fnAbonne = [&](const std::string& sAbonne) {
        IRplSynchro* pi = piMaitre(sAbonne, true);
        const bool b = pi && pi->vbAbonne(rplessai::sLarge(sAbonne).c_str());
        if (b) srv.sRPL = rplessai::sLitFichier(sDossier + "/" + sAbonne + "/" + sNomRPL(pi) + ".rpl");
        return bSignale(b && !srv.sRPL.empty(), "subscription", sAbonne);
    };
    srv.fnCreeRPA = [&](const std::string& sAbonne) {
        IRplSynchro* pi = piMaitre(sAbonne, false);
        const wchar_t* psz = nullptr;
        const bool b = pi && pi->bCreeRPAServeur(&psz, rplessai::sLarge(sAbonne).c_str()) && psz;
        if (b) {
            const std::wstring w = psz;
            srv.sNomRPA.assign(w.begin(), w.end());
            srv.sRPA = rplessai::sLitFichier(sDossier + "/" + sAbonne + "/" + srv.sNomRPA);
            srv.nEtat = 1;
        }
        return bSignale(b, "master's journal", sAbonne);
    };
    srv.fnJoueRPA = [&](const std::string& sAbonne, const std::string& sJournal) {
        {
            std::lock_guard<std::mutex> l(mKnobs);
            if (bRefuse) return false;
        }
        IRplSynchro* pi = piMaitre(sAbonne, false);
        const std::string sChemin = sDossier + "/" + sAbonne + "/recu.rpa";
        std::ofstream(sChemin, std::ios::binary | std::ios::trunc) << sJournal;
        const bool b = pi && pi->bJoueRPAClient(rplessai::sLarge(sChemin).c_str(), rplessai::sLarge(sAbonne).c_str());
        return bSignale(b, "journal", sAbonne);
    };
    srv.http.AjouteRouteCalculee(kPAGE, [&](const kvtest::CRequeteHTTPTest& q) {
        rplessai::g_llHorloge = llHorlogeSysteme();
        kvtest::CReponseHTTPTest r = srv.Reponse(q);
        std::lock_guard<std::mutex> l(mKnobs);
        if (bCoupe && q.sCible.find("FONCTION=GET_RPA2") != std::string::npos) {
            r.nCoupeApres = r.sCorps.size() / 2;
            bCoupe = false;
        }
        return r;
    });
    std::cout << srv.http.sAdresse("/") << std::endl;
    std::string sLigne;
    while (std::getline(std::cin, sLigne)) {
        {
            std::lock_guard<std::mutex> l(mKnobs);
            if (sLigne == "refuse")
                bRefuse = true;
            else if (sLigne == "accepte")
                bRefuse = false;
            else if (sLigne == "coupe")
                bCoupe = true;
            else {
                std::cout << "? " << sLigne << std::endl;
                continue;
            }
        }
        std::cout << "ok" << std::endl;
    }
    // The server stops before the engine it calls goes.
    srv.http.AjouteRouteCalculee(kPAGE, [](const kvtest::CRequeteHTTPTest&) { return kvtest::CReponseHTTPTest{503}; });
    mapMaitres.clear();
    return 0;
}
