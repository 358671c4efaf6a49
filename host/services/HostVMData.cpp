#include "host/services/HostVMData.h"

#include <algorithm>
#include <cwctype>
#include <map>
#include <mutex>
#include <utility>

#include "base/abi/IVMData.h"
#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "host/services/detail/ReponseFichier.h"

namespace kvhost {
namespace {

struct CEtatVMData {
    std::mutex mutex;
    std::wstring sDossier;
    std::map<std::pair<std::wstring, int>, std::wstring> elements;
    std::vector<CRequeteVMData> requetes;
    std::map<std::wstring, int> types;  // by upper-case name
};

std::wstring sMajusculesVMData(const wchar_t* psz) {
    std::wstring s = psz ? psz : L"";
    for (wchar_t& c : s) c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
    return s;
}

CEtatVMData& EtatVMData() {
    static CEtatVMData s;
    return s;
}

std::string sVersOctets(const std::wstring& s) {
    // File names of the fixtures: UTF-8.
    std::string r;
    for (wchar_t w : s) {
        const uint32_t c = static_cast<uint32_t>(w);
        if (c < 0x80) {
            r += static_cast<char>(c);
        } else if (c < 0x800) {
            r += static_cast<char>(0xC0 | (c >> 6));
            r += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            r += static_cast<char>(0xE0 | (c >> 12));
            r += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            r += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            r += static_cast<char>(0xF0 | (c >> 18));
            r += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            r += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            r += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return r;
}

// A name inside the folder: relative, no ".." part, no empty name.
bool bNomDansDossier(const std::wstring& s) {
    if (s.empty() || s[0] == L'/' || s[0] == L'\\') return false;
    size_t nDebut = 0;
    while (nDebut <= s.size()) {
        size_t nFin = s.find_first_of(L"/\\", nDebut);
        if (nFin == std::wstring::npos) nFin = s.size();
        if (s.compare(nDebut, nFin - nDebut, L"..") == 0) return false;
        nDebut = nFin + 1;
    }
    return true;
}

class CHostVMData final : public IVMData {
public:
    int nGetTypeElement(const wchar_t* pszElement) override {
        CEtatVMData& e = EtatVMData();
        std::lock_guard<std::mutex> lock(e.mutex);
        const auto it = e.types.find(sMajusculesVMData(pszElement));
        return it == e.types.end() ? 0 : it->second;
    }
    CXError* pclChargeFichier(STVMDataRequeteFichier* pst) override {
        thread_local CXErrorModule tclErreur;
        CRequeteVMData r;
        r.sElement = pst->pszElement ? pst->pszElement : L"";
        r.sFichier = pst->pszFichier ? pst->pszFichier : L"";
        r.nTypeElement = pst->nTypeElement;
        r.nTailleChemin = pst->nTailleChemin;
        r.bBufferChemin = pst->pszChemin != nullptr;
        r.pContexte = pst->pContexte;
        r.nMoinsUn = pst->nMoinsUn;

        std::wstring sChemin;
        {
            CEtatVMData& e = EtatVMData();
            std::lock_guard<std::mutex> lock(e.mutex);
            if (!e.sDossier.empty()) {
                if (pst->pszElement) {
                    auto it = e.elements.find({r.sElement, r.nTypeElement});
                    if (it != e.elements.end()) sChemin = e.sDossier + L"/" + it->second;
                } else if (pst->pszFichier && r.nTypeElement == 0 && bNomDansDossier(r.sFichier)) {
                    // Names of files held for the application separate their
                    // folders with either slash.
                    std::wstring sRelatif = r.sFichier;
                    std::replace(sRelatif.begin(), sRelatif.end(), L'\\', L'/');
                    sChemin = e.sDossier + L"/" + sRelatif;
                }
            }
        }
        r.bTrouve = !sChemin.empty() && detail::bLitFichierDans(sVersOctets(sChemin), pst->pclSortie);
        {
            CEtatVMData& e = EtatVMData();
            std::lock_guard<std::mutex> lock(e.mutex);
            e.requetes.push_back(r);
        }
        if (!r.bTrouve) {
            return detail::pclRequeteIntrouvable(tclErreur, VMERR_VMDATA_INTROUVABLE,
                                                 L"No project element or file named \"" +
                                                     (r.sElement.empty() ? r.sFichier : r.sElement) + L"\".");
        }
        if (pst->pszChemin) {
            // Bounded by the buffer's 261 characters, terminator included.
            const size_t n = std::min<size_t>(sChemin.size(), kVMDATA_TAILLE_CHEMIN - 1);
            sChemin.copy(pst->pszChemin, n);
            pst->pszChemin[n] = 0;
        }
        return nullptr;
    }
};

}  // namespace

IVMData* piVMData() {
    static CHostVMData s;
    return &s;
}

void SetDossierProjetVMData(const std::wstring& sDossier) {
    std::lock_guard<std::mutex> lock(EtatVMData().mutex);
    EtatVMData().sDossier = sDossier;
}

void AjouteElementVMData(const std::wstring& sNom, int nType, const std::wstring& sFichier) {
    std::lock_guard<std::mutex> lock(EtatVMData().mutex);
    EtatVMData().elements[{sNom, nType}] = sFichier;
}

void SetTypeElementVMData(const std::wstring& sNom, int nType) {
    std::lock_guard<std::mutex> lock(EtatVMData().mutex);
    if (nType == 0) {
        EtatVMData().types.erase(sMajusculesVMData(sNom.c_str()));
    } else {
        EtatVMData().types[sMajusculesVMData(sNom.c_str())] = nType;
    }
}

void EffaceVMData() {
    std::lock_guard<std::mutex> lock(EtatVMData().mutex);
    EtatVMData().types.clear();
    EtatVMData().sDossier.clear();
    EtatVMData().elements.clear();
    EtatVMData().requetes.clear();
}

std::vector<CRequeteVMData> RequetesVMData() {
    std::lock_guard<std::mutex> lock(EtatVMData().mutex);
    return EtatVMData().requetes;
}

}  // namespace kvhost
