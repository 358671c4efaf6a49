// What the universal-replication tests and benchmarks share to run a master
// behind the loopback replication server: the engine stand-in's contexts
// offered as the library shop's "NQContextExtended", and the server's
// requests handed to a master's engine (an autonomous engine of proxy 182,
// its replicas and journals in the server's folder).
#pragma once
#include <fstream>
#include <functional>
#include <string>

#include "base/abi/IPasserellesExe.h"
#include "base/abi/IRplSynchro.h"
#include "host/db/ContexteDB.h"
#include "host/services/HostBoutique.h"
#include "replication/serveur/tests/ServeurRPLEssai.h"

namespace rplessai {

inline std::string sLitFichier(const std::string& s) {
    std::ifstream f(s, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}
inline std::wstring sLarge(const std::string& s) { return std::wstring(s.begin(), s.end()); }

// Each query of proxy 72 gives a new context of the engine stand-in, freed by
// its last release; fnCompte, when given, is told of each.
inline void OffreContextesMoteur(std::function<void()> fnCompte = {}) {
    kvhost::AjouteService(kvhost::EFormeService::Proxy, NQCONTEXTE_PROXY, NQMANAGER_COMPOSANTE, L"NQContextExtended", 0,
                          [fnCompte] {
                              if (fnCompte) fnCompte();
                              return static_cast<void*>(
                                  static_cast<INQContextExtended*>(kvdb::CContexteDB::pNouveauContexteLibre()));
                          });
}
inline void RetireContextesMoteur() {
    kvhost::SupprimeService(kvhost::EFormeService::Proxy, NQCONTEXTE_PROXY, NQMANAGER_COMPOSANTE);
}

// The server's subscription, master's journal and played subscriber's
// journal go to piMaitre, whose working directory is sRepertoire (origin 1:
// its replicas there) and whose logical name is sNom; the master's journals
// are handed out once each.
inline void BrancheMaitre(CServeurRPL& srv, IRplSynchro* piMaitre, const std::string& sRepertoire,
                          const std::string& sNom) {
    srv.nEtat = 0;
    srv.fnAbonne = [&srv, piMaitre, sRepertoire, sNom](const std::string& sAbonne) {
        if (!piMaitre->vbAbonne(sLarge(sAbonne).c_str())) return false;
        srv.sRPL = sLitFichier(sRepertoire + "/" + sNom + ".rpl");
        return !srv.sRPL.empty();
    };
    srv.fnCreeRPA = [&srv, piMaitre, sRepertoire](const std::string& sAbonne) {
        const wchar_t* psz = nullptr;
        if (!piMaitre->bCreeRPAServeur(&psz, sLarge(sAbonne).c_str()) || !psz) return false;
        const std::wstring w = psz;
        srv.sNomRPA.assign(w.begin(), w.end());
        srv.sRPA = sLitFichier(sRepertoire + "/" + srv.sNomRPA);
        srv.nEtat = 1;
        return true;
    };
    srv.fnJoueRPA = [piMaitre, sRepertoire](const std::string& sAbonne, const std::string& sJournal) {
        const std::string sChemin = sRepertoire + "/recu.rpa";
        std::ofstream(sChemin, std::ios::binary | std::ios::trunc) << sJournal;
        return piMaitre->bJoueRPAClient(sLarge(sChemin).c_str(), sLarge(sAbonne).c_str());
    };
}

}  // namespace rplessai
