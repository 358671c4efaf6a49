// Stand-ins of the services that the GUI module's application object asks
// of the library shop: the OLE gate ("MainOLE", 110 of 13), the HTML-to-RTF
// converter ("ConvertisseurHtmlRtf", 1 of 5), the engine's manager
// ("NQManager", 76 of 7, version settable, its dispatch switches recorded)
// and the project service ("VMProjet", interface 3 of 0: name, message-box
// flags, version). None is in the shop until a test puts them there.
#pragma once
#include <atomic>
#include <map>
#include <mutex>
#include <memory>
#include <string>
#include <vector>

#include "base/abi/IMainVM.h"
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
    // ---- Database-server addresses ----
    // 6 counts with the releases of 2. 23 reads the stand-in's syntax
    // "scheme://[user[:password]@]server[:port][/database[/path]]" (error
    // without "://", without a server, or with a port that is not a number
    // up to 65535); its texts are counted until 24 gives them back.
    void vLibere() override { ++nRelease; }
    void vParseURL(const wchar_t* pszURL, int* pbErreur, wchar_t** ppszUtilisateur, wchar_t** ppszMotPasse,
                   wchar_t** ppszServeur, uint16_t* pnPort, wchar_t** ppszBase, wchar_t** ppszChemin) override;
    void vLibereTexte(wchar_t* psz) override;
    int nTextesVivants = 0;
    // ---- The data service, context preparation and services ----
    // 7 keeps what it is given (null detaches).
    void vSetVMData(IVMData* piVMData) override { piDonneesVM = piVMData; }
    IVMData* piDonneesVM = nullptr;
    // 25: each preparation recorded. Option word 5 declares every file entry
    // of the section "CONNECT_MASTER_RPL" whose name is not blank on the
    // context: at FILE_n_PATH + FILE_n_FIC, through its connection (768)
    // when FILE_n_CNX names one, else as a plain file (36). 9 and 10 (the
    // subscriber's database, opened or created: the context's own) succeed
    // as they are. Another word, no context or parameters, a declaration
    // refused, or nErreurPreparation set: false with the error filled
    // (nErreurPreparation's code, else the context's last error code, and
    // the file's name).
    bool vbPrepareContexte(INQContextExtended* piContexte, IParametreExecution* piParametres, int nOptions,
                           CXError* pclErreur) override;
    struct SPreparation {
        INQContextExtended* piContexte = nullptr;
        int nOptions = 0;
    };
    std::vector<SPreparation> vPreparations;
    int nErreurPreparation = 0;
    // 26 and 27: service 30 answers piRequetes (null until a test or a host
    // sets it); every other number null. Each giving back is counted.
    void* vpGetService(int nService) override;
    void vRendService(int nService, void* pService) override;
    void* piRequetes = nullptr;
    int nServicesRendus = 0;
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

// The virtual machine's main object ("MainVM", proxy 100 of component 0,
// version 28, base/abi/IMainVM.h), which the shop always answers: the
// application's components by name (case ignored), each with the database
// context a test gives it; the names asked are recorded.
class CMainVMHote final : public IMainVM {
public:
    IComposanteMainVM* piGetComposante(const wchar_t* pszNom) override;
    // 37: starts the database engine and the transactions module beside
    // the library (HostMoteurVM.h); a record whose size is not 32 is
    // refused. Without the engine the machine still starts: the reason is
    // the shop's text of component 7 (ILibShop slot 11). 38: the module kept in ModulesEnregistres. 51: the
    // machine's IVM. 53: no telemetry.
    int bDemarre(STDemarrageVM* pstDemarrage) override;
    int bEnregistreModule(uint32_t nModule, const wchar_t* pszFichier, int nVersion, void* hModule) override;
    IVM* piGetIVM(int n1, int n2) override;
    ITelemetrieVM* piGetTelemetrie() override { return nullptr; }
    struct SModule {
        uint32_t nModule = 0;
        std::wstring sFichier;
        int nVersion = 0;
        void* hModule = nullptr;
    };
    std::vector<SModule> ModulesEnregistres() const;
    // Why the last start failed ("" when it did not).
    std::string sErreurDemarrage() const;

    // A component of that name answering that context (null: a component
    // without a context); registering again replaces it.
    void AjouteComposante(const std::wstring& sNom, INQContextExtended* piContexte);
    // No component, nothing asked.
    void Reinitialise();
    // The names asked through slot 40, in order.
    std::vector<std::wstring> ComposantesDemandees() const;

private:
    class CComposante final : public IComposanteMainVM {
    public:
        INQContextExtended* piGetContexteBase() override { return piContexte; }
        INQContextExtended* piContexte = nullptr;
    };
    mutable std::mutex m_mutex;
    std::vector<SModule> m_modules;
    std::string m_sErreurDemarrage;
    std::map<std::wstring, CComposante> m_composantes;  // by upper-case name
    std::vector<std::wstring> m_demandees;
};

// The process's main object stand-in.
CMainVMHote& MainVMHote();

// The process's stand-ins (their counts and records are the tests' to clear).
CMainOLEHote& MainOLEHote();
CConvertisseurHtmlRtfHote& ConvertisseurHtmlRtfHote();
CNQManagerHote& NQManagerHote();
CVMProjetHote& VMProjetHote();
CMainVMHote& MainVMHote();
// Puts the four services in the shop (true) or takes them out (false).
void SetPasserellesExe(bool bPresentes);

}  // namespace kvhost
