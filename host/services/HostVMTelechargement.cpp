/*
 * Performs downloads for functions 61 and 62 of component 10. Function 61 sends a GET, puts the
 * body into the caller's value and keeps the HTTP service under the machine's address; 62 gives
 * that service back. One process-wide state behind a mutex holds the kept services, the settings,
 * the journal and the count of ends. Requests and releases run outside that mutex.
 */
#include "host/services/HostVMTelechargement.h"

#include <strings.h>

#include <cwctype>
#include <map>
#include <mutex>
#include <utility>

#include "base/abi/IHTTP.h"
#include "base/errors/XError.h"
#include "base/strings/KLBIN.h"
#include "base/values/Any.h"
#include "host/services/HostHTTP.h"
#include "host/services/HostVM.h"
#include "host/services/detail/AllocateurHote.h"

namespace kvhost {
namespace {

struct CEtatTelechargement {
    std::mutex mutex;
    std::vector<CTelechargementVM> journal;
    std::map<const void*, IHTTP*> enCours;  // the service kept by 61 until 62, per machine
    int nFins = 0;
    int nTimeOutMs = 0;
    bool bHttpsEnClair = false;
};

CEtatTelechargement& EtatTelechargement() {
    static CEtatTelechargement s;
    return s;
}

// A bound given as decimal digits, above 0; 0 for anything else.
size_t nBorneTelechargement(const std::wstring& s) {
    // Nineteen digits is the most that cannot overflow a 64-bit size_t; twenty nines would.
    if (s.empty() || s.size() > 19) return 0;
    size_t n = 0;
    for (wchar_t c : s) {
        if (c < L'0' || c > L'9') return 0;
        n = n * 10 + static_cast<size_t>(c - L'0');
    }
    return n;
}

// Only s is folded, so pszDebut must be given in lower case.
bool bCommenceParSansCasse(const std::wstring& s, const wchar_t* pszDebut) {
    const size_t n = wcslen(pszDebut);
    if (s.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::towlower(static_cast<wint_t>(s[i])) != static_cast<wint_t>(pszDebut[i])) return false;
    return true;
}

void RenvoieOctets(CAny* pResultat, const std::string& sOctets) {
    if (!pResultat) return;
    InitialiseAllocateur();
    CKLBIN clOctets(reinterpret_cast<const unsigned char*>(sOctets.data()), static_cast<int>(sOctets.size()));
    pResultat->__SetType(ANYTYPE_KLBIN);
    pResultat->SetValue(&clOctets);
}

// Gives back the service a machine kept (outside the lock).
void Termine(const void* pVM) {
    // The entry leaves the map under the lock, so only one caller can obtain the service and
    // release it.
    IHTTP* pi = nullptr;
    {
        std::lock_guard<std::mutex> lock(EtatTelechargement().mutex);
        auto it = EtatTelechargement().enCours.find(pVM);
        if (it != EtatTelechargement().enCours.end()) {
            pi = it->second;
            EtatTelechargement().enCours.erase(it);
        }
    }
    if (pi) pi->Release();
}

int bTelecharge(const void* pVM, const std::vector<std::wstring>& args, CAny* pResultat) {
    CTelechargementVM r;
    r.pVM = pVM;
    r.sAdresse = args.empty() ? std::wstring() : args[0];
    // A missing bound means the default, but one that is given and unusable, such as "12x",
    // becomes 0 and makes the call fail below without any request.
    r.nTailleMax = args.size() >= 2 ? nBorneTelechargement(args[1]) : TAILLE_MAX_TELECHARGEMENT;
    int nTimeOut = 0;
    bool bEnClair = false;
    {
        std::lock_guard<std::mutex> lock(EtatTelechargement().mutex);
        nTimeOut = EtatTelechargement().nTimeOutMs;
        bEnClair = EtatTelechargement().bHttpsEnClair;
    }
    // A download not finished by 62 is finished by the next one.
    Termine(pVM);
    if (args.size() >= 1 && args.size() <= 2 && r.nTailleMax > 0 && !r.sAdresse.empty()) {
        std::wstring sAdresse = r.sAdresse;
        // Only the local copy changes: dropping the five letters of "https" keeps everything from
        // the colon on, and the journal still shows the address as asked.
        if (bEnClair && bCommenceParSansCasse(sAdresse, L"https://127.0.0.1"))
            sAdresse = L"http" + sAdresse.substr(5);
        IHTTP* pi = piCreeServiceHTTP();
        SetTailleMaxCorpsHTTP(pi, r.nTailleMax);
        if (nTimeOut > 0) pi->SetTimeOut(nTimeOut);
        if (pi->bRequeteAdresse(sAdresse.c_str(), nullptr, 0, nullptr, nullptr, IHTTP::eMETHODE_GET,
                                IHTTP::eAUTH_AUCUNE, nullptr, nullptr)) {
            InitialiseAllocateur();
            CAny clStatut;
            int nStatut = 0;
            if (pi->bGetResultat(&clStatut, IHTTP::eRESULTAT_STATUT) && clStatut.nGetINT(&nStatut) == 0)
                r.nStatut = nStatut;
            // Any other status, 404 for instance, is recorded but counts as a failure with
            // nErreurHTTP left unset, since the exchange itself worked.
            if (r.nStatut >= 200 && r.nStatut <= 299) {
                // The body goes straight into the caller's value.
                CAny clCorps;
                // Without a caller's value a local one takes the body, so that its size is still
                // recorded.
                CAny* pCible = pResultat ? pResultat : &clCorps;
                STManipAUB st{};
                unsigned long n = 0;
                if (pi->bGetResultat(pCible, IHTTP::eRESULTAT_CORPS)) {
                    r.bReussi = true;
                    if (pCible->nGetManipAUB(&st) == 0 && st.pbyGetContenuUtile(n)) r.nOctets = n;
                }
            }
        } else if (CXError* pclErreur = pi->pclGetDerniereErreur()) {
            r.nErreurHTTP = pclErreur->nGetUserErrorCode();
        }
        std::lock_guard<std::mutex> lock(EtatTelechargement().mutex);
        // Kept after a failed request too, so 62 has a service to give back in both cases.
        EtatTelechargement().enCours[pVM] = pi;
    }
    if (!r.bReussi) {
        r.nOctets = 0;
        // On failure the caller's value is overwritten with empty bytes, so nothing from before
        // the call or from a partial answer remains in it.
        RenvoieOctets(pResultat, std::string());
    }
    {
        std::lock_guard<std::mutex> lock(EtatTelechargement().mutex);
        EtatTelechargement().journal.push_back(r);
    }
    return r.bReussi ? 1 : 0;
}

}  // namespace

void EnregistreFonctionsTelechargement(CHostVM& vm) {
    // The address serves only as a key and is not dereferenced by these functions.
    const void* pVM = &vm;
    vm.EnregistreFonction(10, 61, [pVM](const std::vector<std::wstring>& args, CAny* pResultat) {
        return bTelecharge(pVM, args, pResultat);
    });
    vm.EnregistreFonction(10, 62, [pVM](const std::vector<std::wstring>&, CAny*) {
        // Must come before the lock below: Termine takes the same mutex, which is not recursive.
        Termine(pVM);
        std::lock_guard<std::mutex> lock(EtatTelechargement().mutex);
        // Counts every call of 62, even one with no download to end.
        ++EtatTelechargement().nFins;
        return 1;
    });
}

void SetTimeOutTelechargementVM(int nMs) {
    std::lock_guard<std::mutex> lock(EtatTelechargement().mutex);
    // Zero or less leaves the service's own time-out in place.
    EtatTelechargement().nTimeOutMs = nMs;
}

void SetHttpsEnClairTelechargementVM(bool b) {
    std::lock_guard<std::mutex> lock(EtatTelechargement().mutex);
    EtatTelechargement().bHttpsEnClair = b;
}

std::vector<CTelechargementVM> TelechargementsVM() {
    std::lock_guard<std::mutex> lock(EtatTelechargement().mutex);
    return EtatTelechargement().journal;
}

int nFinsTelechargementVM() {
    std::lock_guard<std::mutex> lock(EtatTelechargement().mutex);
    return EtatTelechargement().nFins;
}

int nTelechargementsEnCoursVM() {
    std::lock_guard<std::mutex> lock(EtatTelechargement().mutex);
    return static_cast<int>(EtatTelechargement().enCours.size());
}

// Forgets kept services, journal, count and settings together. The services are swapped out first
// and released once the lock is gone, so none is left for a later 62 to release twice.
void EffaceTelechargementsVM() {
    std::map<const void*, IHTTP*> enCours;
    {
        std::lock_guard<std::mutex> lock(EtatTelechargement().mutex);
        enCours.swap(EtatTelechargement().enCours);
        EtatTelechargement().journal.clear();
        EtatTelechargement().nFins = 0;
        EtatTelechargement().nTimeOutMs = 0;
        EtatTelechargement().bHttpsEnClair = false;
    }
    for (auto& [p, pi] : enCours) pi->Release();
}

}  // namespace kvhost
