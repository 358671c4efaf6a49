// Stand-ins of the services that the GUI module's application object asks
// of the library shop: the OLE gate ("MainOLE", 110 of 13), the HTML-to-RTF
// converter ("ConvertisseurHtmlRtf", 1 of 5), the engine's manager
// ("NQManager", 76 of 7, version settable, its dispatch switches recorded)
// and the project service ("VMProjet", interface 3 of 0: name, message-box
// flags, version). None is in the shop until a test puts them there.
#pragma once
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "base/abi/IPasserellesExe.h"

namespace kvhost {

class CHostNQContext;

class CMainOLEHote final : public IMainOLE {
public:
    void Release() override { ++nRelease; }
    std::atomic<int> nRelease{0};
};

class CConvertisseurHtmlRtfHote final : public IConvertisseurHtmlRtf {
public:
    void Release() override { ++nRelease; }
    std::atomic<int> nRelease{0};
    // ---- Rich text to plain text ----
    // The text of sRTFVersTexte (HostRTFTexte.h); each RTF text asked is
    // recorded.
    int nRTFVersTexte(const wchar_t* pszRTF, wchar_t* pszTexte, int nCapacite) override;
    std::vector<std::wstring> vTextesConvertis;
};

class CNQManagerHote final : public INQManager {
public:
    int nGetVersion() override { return nVersion; }
    void DisableDispatchUIMessage(int bDisable) override { vDispatch.push_back(bDisable); }
    void Release() override { ++nRelease; }
    int nVersion = 16;
    std::vector<int> vDispatch;  // the switches asked, in order
    int nRelease = 0;
    // ---- internal window data contexts ----
    // 3: a new context (a CHostNQContext the manager keeps alive), each
    // creation recorded; refused (null) while bRefuseContexte is set.
    INQContextExtended* piCreeContexte(INQContextExtended* piSource, int nGenre, IVM* piVM, int nZero,
                                       CXError* pclErreur) override;
    struct SCreationContexte {
        INQContextExtended* piSource = nullptr;
        int nGenre = 0;
        IVM* piVM = nullptr;
        INQContextExtended* piCree = nullptr;
    };
    std::vector<SCreationContexte> vCreations;
    bool bRefuseContexte = false;
    std::vector<std::shared_ptr<CHostNQContext>> vContextes;  // the contexts made
    // ---- end internal window data contexts ----
};

class CVMProjetHote final : public IVMProjet {
public:
    int nGetVersion() override { return nVersion; }
    const wchar_t* pszGetNomProjet() override { return sNom.c_str(); }
    int bMsgBoxPersonalisees() override { return bMsgBox; }
    int bMsgBoxMobilePersonalisees() override { return bMsgBoxMobile; }
    void Release() override { ++nRelease; }
    void vLibere() override { ++nRelease; }
    const wchar_t* pszGetNomTexte() override { return sNomTexte.c_str(); }
    int bGroupwareUtilisateur() override { return bGroupware; }
    int nVersion = 16;
    std::wstring sNom = L"Projet";
    std::wstring sNomTexte = L"/projets/Projet.kvp";
    int bGroupware = 0;  // the project enables the user groupware
    int bMsgBox = 0;
    int bMsgBoxMobile = 0;
    int nRelease = 0;
};

// The process's stand-ins (their counts and records are the tests' to clear).
CMainOLEHote& MainOLEHote();
CConvertisseurHtmlRtfHote& ConvertisseurHtmlRtfHote();
CNQManagerHote& NQManagerHote();
CVMProjetHote& VMProjetHote();
// Puts the four services in the shop (true) or takes them out (false).
void SetPasserellesExe(bool bPresentes);

}  // namespace kvhost
