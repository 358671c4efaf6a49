#include "host/services/HostPasserellesExe.h"

#include "host/services/HostBoutique.h"

namespace kvhost {

CMainOLEHote& MainOLEHote() {
    static CMainOLEHote s;
    return s;
}

CConvertisseurHtmlRtfHote& ConvertisseurHtmlRtfHote() {
    static CConvertisseurHtmlRtfHote s;
    return s;
}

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
