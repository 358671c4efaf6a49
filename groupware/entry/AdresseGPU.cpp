#include "groupware/entry/AdresseGPU.h"

#include <cwchar>
#include <string>
#include <vector>

#include "base/abi/IPasserellesExe.h"
#include "base/abi/VMServices.h"
#include "base/runtime/DLLExecution.h"
#include "groupware/entry/ModuleGPU.h"
#include "groupware/session/Groupware.h"

bool GPU_bEstAdresseServeur(const wchar_t* psz) { return psz && std::wcsstr(psz, L"://") != nullptr; }

namespace {

// A decimal number (digits only, at most nine of them) within
// [nMin, nMax]; nDefaut otherwise.
int nNombre(const std::wstring& s, int nMin, int nMax, int nDefaut) {
    // Nine digits at most keep the value within a 32-bit long, and the digit test refuses the
    // signs and spaces wcstol would accept.
    if (s.empty() || s.size() > 9 || s.find_first_not_of(L"0123456789") != std::wstring::npos) return nDefaut;
    const long n = std::wcstol(s.c_str(), nullptr, 10);
    return n < nMin || n > nMax ? nDefaut : static_cast<int>(n);
}

}  // namespace

bool GPU_bParseURLLDAP(const wchar_t* pszURL, CTString* pServeur, int* pnPort, int* pnVersion, CTString* pBase) {
    constexpr size_t kPREFIXE = 7;  // "ldap://"
    if (!pszURL || std::wcslen(pszURL) < kPREFIXE || wcsncasecmp(pszURL, L"ldap://", kPREFIXE) != 0) return false;
    std::vector<std::wstring> parties;
    std::wstring sPartie;
    for (const wchar_t* p = pszURL + kPREFIXE;; ++p) {
        if (*p == L'/' || *p == 0) {
            parties.push_back(sPartie);
            sPartie.clear();
            if (*p == 0) break;
        } else {
            sPartie += *p;
        }
    }
    auto partie = [&](size_t i) { return i < parties.size() ? parties[i] : std::wstring(); };
    if (pServeur) *pServeur = partie(0).c_str();
    if (pnPort) *pnPort = nNombre(partie(1), 1, 65535, 389);
    if (pnVersion) *pnVersion = nNombre(partie(2), 1, 9, 3);
    if (pBase) *pBase = partie(3).c_str();
    return true;
}

bool GPU_bParseURLNQCS(const wchar_t* pszURL, STAdresseServeurGPU& stAdresse) {
    ILibShop* piShop = CGroupware::ms_piLibShop ? CGroupware::ms_piLibShop : CInformationDLL::ms_piLibShop;
    if (!piShop || !pszURL) return false;
    auto* piManager = static_cast<INQManager*>(
        piShop->pQueryInterface(NQMANAGER_PROXY, NQMANAGER_COMPOSANTE, 16, 1, L"NQManager", GPU_MODULE, nullptr));
    if (!piManager) return false;
    // Starts as an error, so a manager that leaves it untouched counts as a failure.
    int bErreur = 1;
    wchar_t* pszUtilisateur = nullptr;
    wchar_t* pszMotPasse = nullptr;
    wchar_t* pszServeur = nullptr;
    wchar_t* pszBase = nullptr;
    wchar_t* pszChemin = nullptr;
    uint16_t nPort = 0;
    piManager->vParseURL(pszURL, &bErreur, &pszUtilisateur, &pszMotPasse, &pszServeur, &nPort, &pszBase,
                         &pszChemin);
    if (bErreur == 0) {
        stAdresse.sUtilisateur = pszUtilisateur;
        stAdresse.sMotPasse = pszMotPasse;
        stAdresse.sServeur = pszServeur;
        stAdresse.nPort = nPort;
        stAdresse.sBase = pszBase;
        stAdresse.sChemin = pszChemin;
    }
    // Runs after a failure too; a text the manager did not set is passed as null.
    for (wchar_t* psz : {pszUtilisateur, pszMotPasse, pszServeur, pszBase, pszChemin}) piManager->vLibereTexte(psz);
    piManager->vLibere();
    return bErreur == 0;
}
