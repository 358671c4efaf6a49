#include "host/services/HostPasserellesExe.h"

#include "host/services/HostBoutique.h"
#include "host/services/HostNQContext.h"
#include "host/services/HostRTFTexte.h"

#include <algorithm>

namespace kvhost {

CMainOLEHote& MainOLEHote() {
    static CMainOLEHote s;
    return s;
}

// ---- Rich text to plain text ----
int CConvertisseurHtmlRtfHote::nRTFVersTexte(const wchar_t* pszRTF, wchar_t* pszTexte, int nCapacite) {
    if (!pszRTF) return -1;
    vTextesConvertis.emplace_back(pszRTF);
    const std::wstring s = sRTFVersTexte(pszRTF);
    if (pszTexte && nCapacite > 0) {
        const size_t nCopie = std::min(s.size(), static_cast<size_t>(nCapacite - 1));
        s.copy(pszTexte, nCopie);
        pszTexte[nCopie] = 0;
    }
    return static_cast<int>(s.size());
}

CConvertisseurHtmlRtfHote& ConvertisseurHtmlRtfHote() {
    static CConvertisseurHtmlRtfHote s;
    return s;
}

// ---- internal window data contexts ----
INQContextExtended* CNQManagerHote::piCreeContexte(INQContextExtended* piSource, int nGenre, IVM* piVM, int,
                                                   CXError*) {
    SCreationContexte st{piSource, nGenre, piVM, nullptr};
    if (!bRefuseContexte) {
        auto p = std::make_shared<CHostNQContext>();
        vContextes.push_back(p);
        st.piCree = p.get();
    }
    vCreations.push_back(st);
    return st.piCree;
}
// ---- end internal window data contexts ----

CNQManagerHote& NQManagerHote() {
    static CNQManagerHote s;
    return s;
}

CVMProjetHote& VMProjetHote() {
    static CVMProjetHote s;
    return s;
}

void SetPasserellesExe(bool bPresentes) {
    if (!bPresentes) {
        SupprimeService(EFormeService::Proxy, MAINOLE_PROXY, MAINOLE_COMPOSANTE);
        SupprimeService(EFormeService::Proxy, CONVERTISSEURHTMLRTF_PROXY, CONVERTISSEURHTMLRTF_COMPOSANTE);
        SupprimeService(EFormeService::Proxy, NQMANAGER_PROXY, NQMANAGER_COMPOSANTE);
        SupprimeService(EFormeService::Interface, 3, 0);
        return;
    }
    AjouteService(EFormeService::Proxy, MAINOLE_PROXY, MAINOLE_COMPOSANTE, L"MainOLE", 1,
                  [] { return static_cast<void*>(static_cast<IMainOLE*>(&MainOLEHote())); });
    AjouteService(EFormeService::Proxy, CONVERTISSEURHTMLRTF_PROXY, CONVERTISSEURHTMLRTF_COMPOSANTE,
                  L"ConvertisseurHtmlRtf", 1,
                  [] { return static_cast<void*>(static_cast<IConvertisseurHtmlRtf*>(&ConvertisseurHtmlRtfHote())); });
    AjouteService(EFormeService::Proxy, NQMANAGER_PROXY, NQMANAGER_COMPOSANTE, L"NQManager", 1,
                  [] { return static_cast<void*>(static_cast<INQManager*>(&NQManagerHote())); });
    AjouteService(EFormeService::Interface, 3, 0, L"VMProjet", 16,
                  [] { return static_cast<void*>(static_cast<IVMProjet*>(&VMProjetHote())); });
}

}  // namespace kvhost
