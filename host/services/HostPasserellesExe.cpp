/*
 * Implements the process-wide objects that modules reach as services of the host program, and
 * SetPasserellesExe publishes or withdraws five such registrations. Many calls leave a record or
 * move a counter, so that a test can check what a module asked for and whether it gave back what
 * it took. The NQ manager creates contexts, splits URLs and declares data files from the execution
 * parameters. The main VM object starts the engine, keeps the named components and lists the
 * registered modules, with its own state under a mutex.
 */
#include "host/services/HostPasserellesExe.h"
#include "host/services/HostMoteurVM.h"
#include "host/services/HostServices.h"

#include "host/services/HostBoutique.h"
#include "host/services/HostNQContext.h"
#include "host/services/HostRTFTexte.h"
#include "base/abi/INQContext.h"
#include "base/abi/IParametreExecution.h"
#include "host/services/HostErreur.h"

#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <string>
#include <utility>

namespace kvhost {

CMainOLEHote& MainOLEHote() {
    static CMainOLEHote s;
    return s;
}

// ---- Rich text to plain text ----
int CConvertisseurHtmlRtfHote::nRTFVersTexte(const wchar_t* pszRTF, wchar_t* pszTexte, int nCapacite) {
    // Null input is refused before the call is recorded, so vTextesConvertis holds only texts that
    // were really converted.
    if (!pszRTF) return -1;
    vTextesConvertis.emplace_back(pszRTF);
    const std::wstring s = sRTFVersTexte(pszRTF);
    if (pszTexte && nCapacite > 0) {
        const size_t nCopie = std::min(s.size(), static_cast<size_t>(nCapacite - 1));
        s.copy(pszTexte, nCopie);
        pszTexte[nCopie] = 0;
    }
    // The full length is returned even when the copy was cut: a text of 10 characters with a
    // capacity of 4 writes 3 and a terminator, and returns 10. A call with a null destination
    // therefore measures the text, and it is recorded like the others.
    return static_cast<int>(s.size());
}

CConvertisseurHtmlRtfHote& ConvertisseurHtmlRtfHote() {
    static CConvertisseurHtmlRtfHote s;
    return s;
}

// ---- internal window data contexts ----
INQContextExtended* CNQManagerHote::piCreeContexte(INQContextExtended* piSource, int nGenre, IVM* piVM, int,
                                                   CXError*) {
    // The request is recorded even when the knob refuses it; its piCree then stays null.
    SCreationContexte st{piSource, nGenre, piVM, nullptr};
    if (!bRefuseContexte) {
        auto p = std::make_shared<CHostNQContext>();
        // vContextes shares ownership, which keeps the raw pointer handed out alive after p goes
        // out of scope.
        vContextes.push_back(p);
        st.piCree = p.get();
    }
    vCreations.push_back(st);
    return st.piCree;
}
// ---- end internal window data contexts ----

namespace {
// Allocates with new[] and counts the text as live. Each one must come back through vLibereTexte,
// which uses the matching delete[] and lowers the same counter; a count above 0 means that texts
// are still held.
wchar_t* pszTexteManager(const std::wstring& s, int& nVivants) {
    auto* p = new wchar_t[s.size() + 1];
    std::wcscpy(p, s.c_str());
    ++nVivants;
    return p;
}
}  // namespace

// Cuts the URL from the outside in: scheme, then authority against base and path, then identity
// against server and port. After the scheme, "u:p@h:21/b/c/d" gives user "u", password "p", server
// "h", port 21, base "b" and path "c/d".
void CNQManagerHote::vParseURL(const wchar_t* pszURL, int* pbErreur, wchar_t** ppszUtilisateur,
                               wchar_t** ppszMotPasse, wchar_t** ppszServeur, uint16_t* pnPort, wchar_t** ppszBase,
                               wchar_t** ppszChemin) {
    std::wstring sUtilisateur, sMotPasse, sServeur, sBase, sChemin;
    unsigned long nPort = 0;
    // Stays true when there is no "://"; the five texts are then empty and the port is 0.
    bool bErreur = true;
    const std::wstring s = pszURL ? pszURL : L"";
    const size_t nSchema = s.find(L"://");
    if (nSchema != std::wstring::npos) {
        std::wstring sReste = s.substr(nSchema + 3);
        std::wstring sAutorite = sReste.substr(0, sReste.find(L'/'));
        // Equal sizes mean that no slash followed the authority, so base and path stay empty. The
        // slash itself belongs to neither part.
        if (sAutorite.size() < sReste.size()) {
            const std::wstring sSuite = sReste.substr(sAutorite.size() + 1);
            const size_t nBarre = sSuite.find(L'/');
            sBase = sSuite.substr(0, nBarre);
            if (nBarre != std::wstring::npos) sChemin = sSuite.substr(nBarre + 1);
        }
        // The last "@" ends the identity, so a password may contain one. The first ":" then splits
        // user from password, which lets the password hold colons too.
        const size_t nArobase = sAutorite.rfind(L'@');
        if (nArobase != std::wstring::npos) {
            const std::wstring sIdentite = sAutorite.substr(0, nArobase);
            sAutorite = sAutorite.substr(nArobase + 1);
            const size_t nDeux = sIdentite.find(L':');
            sUtilisateur = sIdentite.substr(0, nDeux);
            if (nDeux != std::wstring::npos) sMotPasse = sIdentite.substr(nDeux + 1);
        }
        // Searched only once the identity is removed, otherwise the colon before a password would
        // be taken for the port's.
        const size_t nDeux = sAutorite.rfind(L':');
        bErreur = false;
        if (nDeux != std::wstring::npos) {
            const std::wstring sPort = sAutorite.substr(nDeux + 1);
            sAutorite = sAutorite.substr(0, nDeux);
            // At most five digits are let through, which keeps the conversion from overflowing.
            // "70000" passes this test and is refused by the 65535 check below. A URL without a
            // port is no error and reports port 0.
            bErreur = sPort.empty() || sPort.size() > 5 ||
                      sPort.find_first_not_of(L"0123456789") != std::wstring::npos;
            if (!bErreur) nPort = std::wcstoul(sPort.c_str(), nullptr, 10);
            if (nPort > 65535) bErreur = true;
        }
        sServeur = sAutorite;
        if (sServeur.empty()) bErreur = true;
    }
    if (pbErreur) *pbErreur = bErreur ? 1 : 0;
    if (pnPort) *pnPort = static_cast<uint16_t>(bErreur ? 0 : nPort);
    // Each output pointer that is given receives its own allocated text, even an empty one and
    // even on error, so the caller has to free them in all cases. After an error in the port or
    // server, the parts already split are still delivered.
    for (auto [pp, pVal] : {std::pair{ppszUtilisateur, &sUtilisateur}, std::pair{ppszMotPasse, &sMotPasse},
                            std::pair{ppszServeur, &sServeur}, std::pair{ppszBase, &sBase},
                            std::pair{ppszChemin, &sChemin}})
        if (pp) *pp = pszTexteManager(*pVal, nTextesVivants);
}

void CNQManagerHote::vLibereTexte(wchar_t* psz) {
    if (!psz) return;
    delete[] psz;
    --nTextesVivants;
}

bool CNQManagerHote::vbPrepareContexte(INQContextExtended* piContexte, IParametreExecution* piParametres,
                                       int nOptions, CXError* pclErreur) {
    // Recorded before any check, so refused preparations are seen by the tests as well.
    vPreparations.push_back({piContexte, nOptions});
    auto bRefuse = [&](int nCode, const std::wstring& sMessage) {
        RemplitErreurTexte(pclErreur, 2, static_cast<uint32_t>(nCode), sMessage.c_str());
        return false;
    };
    // The error code set by the test comes first and wins over the checks of the arguments.
    if (nErreurPreparation) return bRefuse(nErreurPreparation, L"preparation refused");
    if (!piContexte || !piParametres) return bRefuse(70001, L"no context or no execution parameters");
    if (nOptions == NQMANAGER_PREPARE_OUVRE || nOptions == NQMANAGER_PREPARE_CREE) return true;
    if (nOptions != NQMANAGER_PREPARE_MAITRE) return bRefuse(70001, L"unknown preparation option word");
    const wchar_t* S = L"CONNECT_MASTER_RPL";
    auto sLit = [&](const std::wstring& sCle) {
        // Zeroed and given an empty default, so a missing key reads as an empty string. Values are
        // cut at 1023 characters.
        wchar_t sz[1024] = {};
        piParametres->nLitChaineSection(S, sCle.c_str(), L"", sz, 1024);
        sz[1023] = L'\0';
        return std::wstring(sz);
    };
    // A missing or zero NBFILE skips the loop, and the preparation succeeds with nothing declared.
    const int n = piParametres->nLitEntierSection(S, L"NBFILE", 0);
    for (int i = 1; i <= n; ++i) {
        const std::wstring sN = L"FILE_" + std::to_wstring(i) + L"_";
        const std::wstring sNom = sLit(sN + L"NAME");
        // A gap in the numbering is passed over: with NBFILE 2 and no FILE_1_NAME, FILE_2_ is
        // still declared.
        if (sNom.empty()) continue;
        // The two parts are joined as they stand, so PATH must end with its own separator.
        const std::wstring sChemin = sLit(sN + L"PATH") + sLit(sN + L"FIC");
        const std::wstring sCnx = sLit(sN + L"CNX");
        const bool b = sCnx.empty() ? piContexte->vbHDeclareFichier(sNom.c_str(), sChemin.c_str(), L"")
                                    : piContexte->vbHDeclareFichierConnexion(sChemin.c_str(), sNom.c_str(), sCnx.c_str());
        // The first refusal ends the loop with the context's own error code. Files declared in
        // earlier rounds are not undone here.
        if (!b) return bRefuse(piContexte->vnGetLastErrorCode(), L"the data file cannot be declared: " + sNom);
    }
    return true;
}

void* CNQManagerHote::vpGetService(int nService) {
    return nService == NQMANAGER_SERVICE_REQUETES ? piRequetes : nullptr;
}

void CNQManagerHote::vRendService(int, void*) { ++nServicesRendus; }

CNQManagerHote& NQManagerHote() {
    static CNQManagerHote s;
    return s;
}

CVMProjetHote& VMProjetHote() {
    static CVMProjetHote s;
    return s;
}

namespace {
std::wstring sCleMainVM(const wchar_t* psz) {
    std::wstring s = psz ? psz : L"";
    for (wchar_t& c : s) c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
    return s;
}
}  // namespace

IComposanteMainVM* CMainVMHote::piGetComposante(const wchar_t* pszNom) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // The name is noted as it was asked, before the lookup folds its case, so requests for unknown
    // components show up too.
    m_demandees.emplace_back(pszNom ? pszNom : L"");
    auto it = m_composantes.find(sCleMainVM(pszNom));
    // The address points into a std::map node: adding other components leaves it valid,
    // Reinitialise does not.
    return it == m_composantes.end() ? nullptr : &it->second;
}

void CMainVMHote::AjouteComposante(const std::wstring& sNom, INQContextExtended* piContexte) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Adding a name again, in whatever case, replaces the context within the same entry, so a
    // pointer already handed out sees the new one.
    m_composantes[sCleMainVM(sNom.c_str())].piContexte = piContexte;
}

// Forgets the components and the names asked for; the registered modules and the startup error
// remain.
void CMainVMHote::Reinitialise() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_composantes.clear();
    m_demandees.clear();
}

std::vector<std::wstring> CMainVMHote::ComposantesDemandees() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_demandees;
}

int CMainVMHote::bDemarre(STDemarrageVM* pstDemarrage) {
    // The size field must match exactly, which turns away a caller built with another layout of
    // the structure before anything is started.
    if (!pstDemarrage || pstDemarrage->nTaille != sizeof(STDemarrageVM)) return 0;
    // The machine starts without its database engine too: why it is
    // missing is the text of component 7 in the shop, for the modules'
    // reports.
    std::string sErreur;
    const bool b = bDemarreMoteurVM(&sErreur);
    // Success writes an empty text, which clears the reason left by an earlier failed start.
    SetTexteModuleBoutique(NQMANAGER_COMPOSANTE, b ? std::wstring() : std::wstring(sErreur.begin(), sErreur.end()));
    // Locked only now, so the engine starts without this mutex held.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_sErreurDemarrage = b ? std::string() : sErreur;
    return 1;
}

int CMainVMHote::bEnregistreModule(uint32_t nModule, const wchar_t* pszFichier, int nVersion, void* hModule) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Appended without looking for duplicates: a module registered twice appears twice, in call
    // order.
    m_modules.push_back({nModule, pszFichier ? pszFichier : L"", nVersion, hModule});
    return 1;
}

IVM* CMainVMHote::piGetIVM(int, int) { return &VM(); }

std::vector<CMainVMHote::SModule> CMainVMHote::ModulesEnregistres() const {
    // Returns a copy made under the lock, which the caller can walk while other modules register.
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_modules;
}

std::string CMainVMHote::sErreurDemarrage() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_sErreurDemarrage;
}

CMainVMHote& MainVMHote() {
    static CMainVMHote s;
    return s;
}


void SetPasserellesExe(bool bPresentes) {
    if (!bPresentes) {
        // These removals mirror the registrations below by form, proxy and component; a service
        // added there needs its line here, or it would outlive the withdrawal.
        SupprimeService(EFormeService::Proxy, MAINOLE_PROXY, MAINOLE_COMPOSANTE);
        SupprimeService(EFormeService::Proxy, CONVERTISSEURHTMLRTF_PROXY, CONVERTISSEURHTMLRTF_COMPOSANTE);
        SupprimeService(EFormeService::Proxy, NQMANAGER_PROXY, NQMANAGER_COMPOSANTE);
        SupprimeService(EFormeService::Interface, NQMANAGER_PROXY, NQMANAGER_COMPOSANTE);
        SupprimeService(EFormeService::Interface, 3, 0);
        return;
    }
    // The cast to the interface comes before the one to void*, because a void* keeps no type: the
    // address must already be that of the interface the receiver will read it as.
    AjouteService(EFormeService::Proxy, MAINOLE_PROXY, MAINOLE_COMPOSANTE, L"MainOLE", 1,
                  [] { return static_cast<void*>(static_cast<IMainOLE*>(&MainOLEHote())); });
    AjouteService(EFormeService::Proxy, CONVERTISSEURHTMLRTF_PROXY, CONVERTISSEURHTMLRTF_COMPOSANTE,
                  L"ConvertisseurHtmlRtf", 1,
                  [] { return static_cast<void*>(static_cast<IConvertisseurHtmlRtf*>(&ConvertisseurHtmlRtfHote())); });
    AjouteService(EFormeService::Proxy, NQMANAGER_PROXY, NQMANAGER_COMPOSANTE, L"NQManager", 1,
                  [] { return static_cast<void*>(static_cast<INQManager*>(&NQManagerHote())); });
    // The groupware asks for it by the versioned query (version 16).
    AjouteService(EFormeService::Interface, NQMANAGER_PROXY, NQMANAGER_COMPOSANTE, L"NQManager", 16,
                  [] { return static_cast<void*>(static_cast<INQManager*>(&NQManagerHote())); });
    AjouteService(EFormeService::Interface, 3, 0, L"VMProjet", 16,
                  [] { return static_cast<void*>(static_cast<IVMProjet*>(&VMProjetHote())); });
}

}  // namespace kvhost
