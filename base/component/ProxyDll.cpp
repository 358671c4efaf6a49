#include "base/component/ProxyDll.h"

#include <dlfcn.h>

#include <cwchar>
#include <string>

#include "base/errors/XError.h"
#include "base/platform/PolitiqueModule.h"
#include "base/platform/WinApi.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/text/xEmulUnicode.h"

namespace {

using PFN_CheckVersion = int (*)();
using PFN_Init = int (*)(void*);
using PFN_Term = void (*)();

std::string sUTF8(const std::wstring& s) {
    std::string r(s.size() * 4 + 1, '\0');
    const int n = WideToUTF8(r.data(), static_cast<unsigned long>(r.size()), s.c_str());
    r.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return r;
}

std::wstring sDepuisUTF8(const char* psz) {
    if (!psz) return {};
    const std::string s(psz);
    std::wstring r(s.size() + 1, L'\0');
    const int n = nUTF8ToWide(r.data(), static_cast<int>(r.size()), s.c_str(), static_cast<int>(s.size()));
    r.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return r;
}

std::wstring sAvecBarre(std::wstring s) {
    if (!s.empty() && s.back() != L'/') s += L'/';
    return s;
}

}  // namespace

void CProxyDll::_InitErreurChargement(CXError* pclErreur, const wchar_t* pszChemin, const wchar_t* pszSysteme) {
    const STPolitiqueModule& st = KV_stGetPolitiqueModule();
    pclErreur->SetUserError(KLL_pstGetMyModuleInfo(), st.nErreurChargementDLL, pszChemin);
    if (pszSysteme && *pszSysteme) pclErreur->SetSystemErrorMessage(pszSysteme);
    pclErreur->AddDebugMessagePrintf(L"DLL qui provoque le chargement : %s", st.pszTagChargementDLL);
}

void CProxyDll::_AddErreurChargement(CXError* pclErreur, const wchar_t* pszChemin, const wchar_t* pszSysteme,
                                     bool* pbPremier) {
    if (!pclErreur) return;
    if (*pbPremier || !pclErreur->bEstErreur()) {
        *pbPremier = false;
        _InitErreurChargement(pclErreur, pszChemin, pszSysteme);
        return;
    }
    CXError clSous(KLL_pstGetMyModuleInfo());
    _InitErreurChargement(&clSous, pszChemin, pszSysteme);
    pclErreur->AddSubError(&clSous);
}

bool CProxyDll::bOuvre(const wchar_t* pszChemin, CXError* pclErreur, bool* pbPremier) {
    // Paths hold at most 260 characters: a longer one is a failed open, never
    // a cut path that would name another file.
    if (std::wcslen(pszChemin) >= static_cast<size_t>(TAILLE_CHEMIN)) {
        _AddErreurChargement(pclErreur, pszChemin, L"path too long", pbPremier);
        return false;
    }
    void* h = dlopen(sUTF8(pszChemin).c_str(), RTLD_NOW);
    if (!h) {
        _AddErreurChargement(pclErreur, pszChemin, sDepuisUTF8(dlerror()).c_str(), pbPremier);
        return false;
    }
    // Another library replaces the one held, which is stopped and closed
    // rather than left open for the life of the process. (The same library
    // opened again is started again and keeps that opening.)
    if (m_hLibrairie && m_hLibrairie != h) Unload();
    m_hLibrairie = h;
    return true;
}

bool CProxyDll::bLoad(const wchar_t* pszNom, CXError* pclErreur, const wchar_t* pszRepertoire,
                      wchar_t* pszCheminComplet) {
    if (!pszNom) pszNom = L"";
    bool bPremier = true;
    std::wstring sChemin;
    const bool bRepertoire = pszRepertoire && *pszRepertoire;
    if (bRepertoire) {
        sChemin = sAvecBarre(pszRepertoire) + pszNom;
        if (!bOuvre(sChemin.c_str(), pclErreur, &bPremier)) return false;
    } else if (!m_hLibrairie) {
        // The executable's directory only: never the current directory, where
        // anyone could plant a library of that name.
        wchar_t szExe[TAILLE_CHEMIN] = {};
        GetModuleFileNameW(nullptr, szExe, TAILLE_CHEMIN);
        std::wstring sExe(szExe);
        for (wchar_t& c : sExe)
            if (c == L'\\') c = L'/';
        const size_t nBarre = sExe.rfind(L'/');
        if (nBarre == std::wstring::npos) {
            // Without the executable's path a bare name would make dlopen
            // search the system's library path: nothing is opened.
            _AddErreurChargement(pclErreur, pszNom, L"the executable's directory is unknown", &bPremier);
            return false;
        }
        sChemin = sExe.substr(0, nBarre + 1) + pszNom;
        if (!bOuvre(sChemin.c_str(), pclErreur, &bPremier)) return false;
    }

    auto pfnVersion = reinterpret_cast<PFN_CheckVersion>(dlsym(m_hLibrairie, "CheckVersion"));
    if (pfnVersion && pfnVersion() != 25) {
        if (pclErreur) {
            const STPolitiqueModule& st = KV_stGetPolitiqueModule();
            pclErreur->SetUserError(KLL_pstGetMyModuleInfo(), st.nErreurChargementDLL, sChemin.c_str());
            pclErreur->AddDebugMessageNoFormat(L"Version incompatible");
            pclErreur->AddDebugMessagePrintf(L"DLL qui provoque le chargement : %s", st.pszTagChargementDLL);
            pclErreur->AddDebugMessagePrintf(L"DLL a charger : %s", pszNom);
            pclErreur->AddDebugMessagePrintf(L"DLL chargee : %s", sChemin.c_str());
            if (bRepertoire) pclErreur->AddDebugMessagePrintf(L"Chemin des DLL : %s", pszRepertoire);
        }
        return false;
    }
    if (pszCheminComplet && !sChemin.empty()) {
        std::wmemcpy(pszCheminComplet, sChemin.c_str(), sChemin.size() + 1);
    }
    auto pfnInit = reinterpret_cast<PFN_Init>(dlsym(m_hLibrairie, "bExternalInitLibrary"));
    if (!pfnInit) pfnInit = reinterpret_cast<PFN_Init>(dlsym(m_hLibrairie, "bInitLibrary"));
    if (!pfnInit || !pfnInit(m_hLibrairie)) return false;
    Link();
    return true;
}

void CProxyDll::Link() {
    if (!m_hLibrairie) return;
    m_pfnQueryProxy = reinterpret_cast<PFN_QueryProxy>(dlsym(m_hLibrairie, "pQueryProxy"));
    m_pfnQueryProxyEx = reinterpret_cast<PFN_QueryProxyEx>(dlsym(m_hLibrairie, "pQueryProxyEx"));
    m_pfnDeclareProxy = reinterpret_cast<PFN_DeclareProxy>(dlsym(m_hLibrairie, "DeclareProxy"));
    m_pfnCommandeComposante = reinterpret_cast<PFN_CommandeComposante>(dlsym(m_hLibrairie, "CommandeComposante"));
}

void CProxyDll::Unload() {
    if (!m_hLibrairie) return;
    auto pfnTerm = reinterpret_cast<PFN_Term>(dlsym(m_hLibrairie, "ExternalTermLibrary"));
    if (!pfnTerm) pfnTerm = reinterpret_cast<PFN_Term>(dlsym(m_hLibrairie, "TermLibrary"));
    if (pfnTerm) pfnTerm();
    dlclose(m_hLibrairie);
    Vide();
}
