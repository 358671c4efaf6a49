// Fuzzes the replication server client's readers of the server's answers.
// The first byte chooses (its value modulo 8), the rest is the answer:
// 0: a VERSION answer; 1: a DATEHEURE2 date-time, whose valid dates go to
//    milliseconds and back unchanged; 2: an error header, its embedded
//    serialised error included, then the fields that follow it (the
//    subscriber number, the state, the description), each inside the
//    answer; 3: a header block searched for its "TalmekError: " line;
// 4: a header block's "Content-Disposition" file name, which is kept only
//    as a plain name; 5: the "STXErreur" signal.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/errors/XError.h"
#include "fuzz/FuzzServices.h"
#include "replication/entry/ModuleRPL.h"
#include "replication/serveur/RplSrvConnexion.h"

namespace {

using C19 = CRplSrvConnexion19;

void Verifie(bool b) {
    if (!b) std::abort();
}

void FuzzDateHeure(const uint8_t* p, size_t n) {
    STDateHeureRPL st;
    if (!C19::s_bLitDateHeure(p, n, st)) return Verifie(n < 8);
    const unsigned nJour = st.dwDate & 0xFF, nMois = (st.dwDate >> 8) & 0xFF, nAnnee = st.dwDate >> 16;
    Verifie(C19::s_sHorodatage(st).size() == 17);
    if (nAnnee < 1 || nAnnee > 9999 || nMois < 1 || nMois > 12 || nJour < 1 || nJour > 28 || st.dwHeure >= 86400000)
        return;
    const STDateHeureRPL stRelu = C19::s_stDepuisMs(C19::s_llVersMs(st));
    Verifie(stRelu.dwDate == st.dwDate && stRelu.dwHeure == st.dwHeure);
}

void FuzzEnteteErreur(const uint8_t* p, size_t n) {
    CXError clErreur(&gstMyModuleInfo18);
    size_t nSuite = 0;
    if (!C19::s_bLitErreurServeur(p, n, clErreur, nSuite)) {
        Verifie(clErreur.bEstErreur());
        return;
    }
    Verifie(nSuite <= n);
    uint64_t nAbonne = 0;
    uint32_t nEtat = 0;
    C19::s_bLitNumeroAbonne(p, n, nSuite, nAbonne);
    C19::s_bLitEtat(p, n, nSuite, nEtat);
    const uint8_t* pDonnees = nullptr;
    size_t nLongueur = 0;
    if (C19::s_bLitDescription(p, n, nSuite, pDonnees, nLongueur)) Verifie(pDonnees >= p && pDonnees + nLongueur <= p + n);
}

void FuzzDisposition(const uint8_t* p, size_t n) {
    const std::string sNom = C19::s_sNomFichierDisposition(std::string(reinterpret_cast<const char*>(p), n));
    if (!C19::s_bNomFichierSimple(sNom)) return;
    Verifie(!sNom.empty() && sNom.find('/') == std::string::npos && sNom.find('\\') == std::string::npos &&
            sNom.find("..") == std::string::npos);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p, size_t n) {
    if (n == 0) return 0;
    const uint8_t* q = p + 1;
    const size_t m = n - 1;
    switch (p[0] % 8) {
    case 0: {
        const int e = C19::s_nLitVersion(q, m);
        Verifie(e >= C19::eVERSION_OK && e <= C19::eVERSION_CLIENT_TROP_ANCIEN);
        break;
    }
    case 1: FuzzDateHeure(q, m); break;
    case 2: FuzzEnteteErreur(q, m); break;
    case 3: {
        long nErreur = 0;
        C19::s_bLitErreurTK(std::string(reinterpret_cast<const char*>(q), m), nErreur);
        break;
    }
    case 4: FuzzDisposition(q, m); break;
    case 5: C19::s_bContientSTXErreur(q, m); break;
    default: break;
    }
    return 0;
}
