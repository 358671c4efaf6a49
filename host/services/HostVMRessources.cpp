/*
 * Turns a resource name into a path below one configured folder and reads that file into the
 * caller's output. Folder and recorded requests form one process-wide state behind a mutex, which
 * is taken for short copies and not held during the file read. A request passes the name check,
 * then the read, then the recording, and ends with null for success or an error.
 */
#include "host/services/HostVMRessources.h"

#include <algorithm>
#include <mutex>

#include "base/abi/IVMData.h"
#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "host/services/HostTexte.h"
#include "host/services/detail/ReponseFichier.h"

namespace kvhost {
namespace {

struct CEtatRessources {
    std::mutex mutex;
    std::wstring sDossier;
    std::vector<CRequeteRessourceVM> requetes;
};

CEtatRessources& EtatRessources() {
    static CEtatRessources s;
    return s;
}

// A name inside the folder: relative, no ".." part, not empty.
bool bNomRessourceDansDossier(const std::wstring& s) {
    if (s.empty() || s[0] == L'/' || s[0] == L'\\' || s.find(L':') != std::wstring::npos) return false;
    size_t nDebut = 0;
    // The bound includes the size itself, so that a closing slash yields an empty last part:
    // "img/" is refused at position 4, as "img//a" is for its empty middle, while "img/a.png"
    // passes.
    while (nDebut <= s.size()) {
        size_t nFin = s.find_first_of(L"/\\", nDebut);
        if (nFin == std::wstring::npos) nFin = s.size();
        if (nFin == nDebut || s.compare(nDebut, nFin - nDebut, L"..") == 0) return false;
        nDebut = nFin + 1;
    }
    return true;
}

class CHostRessources final : public IVMData {
public:
    CXError* pclChargeFichier(STVMDataRequeteFichier* pst) override {
        // The error must outlive the call, and one per thread keeps failures of different threads
        // apart. The next failure on the same thread reuses it.
        thread_local CXErrorModule tclErreur;
        // A null request fails without being recorded.
        if (!pst) return detail::pclRequeteIntrouvable(tclErreur, VMERR_RESSOURCE_INTROUVABLE, L"No request.");
        CRequeteRessourceVM r;
        r.sNom = pst->pszFichier ? pst->pszFichier : L"";
        r.bElement = pst->pszElement != nullptr || pst->nTypeElement != 0;
        r.nMoinsUn = pst->nMoinsUn;
        std::wstring sDossier;
        {
            std::lock_guard<std::mutex> lock(EtatRessources().mutex);
            sDossier = EtatRessources().sDossier;
        }
        size_t nOctets = 0;
        if (!sDossier.empty() && !r.bElement && bNomRessourceDansDossier(r.sNom)) {
            std::wstring sRelatif = r.sNom;
            std::replace(sRelatif.begin(), sRelatif.end(), L'\\', L'/');
            r.bTrouve = detail::bLitFichierDans(sVersUTF8(sDossier + L"/" + sRelatif), pst->pclSortie, &nOctets);
        }
        r.nOctets = r.bTrouve ? nOctets : 0;
        {
            std::lock_guard<std::mutex> lock(EtatRessources().mutex);
            EtatRessources().requetes.push_back(r);
        }
        if (!r.bTrouve)
            return detail::pclRequeteIntrouvable(tclErreur, VMERR_RESSOURCE_INTROUVABLE,
                                                 L"No resource of the application named \"" + r.sNom + L"\".");
        return nullptr;
    }
};

}  // namespace

// The service object is static, so a pointer obtained earlier stays valid after the folder is
// cleared; its requests then fail as not found.
IVMData* piRessourcesVM() {
    static CHostRessources s;
    std::lock_guard<std::mutex> lock(EtatRessources().mutex);
    return EtatRessources().sDossier.empty() ? nullptr : &s;
}

void SetDossierRessourcesVM(const std::wstring& sDossier) {
    std::lock_guard<std::mutex> lock(EtatRessources().mutex);
    EtatRessources().sDossier = sDossier;
}

std::vector<CRequeteRessourceVM> RequetesRessourcesVM() {
    std::lock_guard<std::mutex> lock(EtatRessources().mutex);
    return EtatRessources().requetes;
}

void EffaceRessourcesVM() {
    std::lock_guard<std::mutex> lock(EtatRessources().mutex);
    EtatRessources().sDossier.clear();
    EtatRessources().requetes.clear();
}

}  // namespace kvhost
