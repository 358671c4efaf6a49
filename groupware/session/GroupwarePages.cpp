// The flows of the groupware session that put a user in front of the
// application: the launch at application start, the explicit opening, the
// login page, the failure page, the administration pages and the return to
// the page a visitor asked for. The pages are the embedded web library's,
// opened through the virtual machine and the page gate; outside the web
// page mode the login cannot be shown by this module.
#include <cwchar>
#include <string>

#include "base/abi/BlocBibliothequeGPU.h"
#include "base/abi/IContextePage.h"
#include "base/abi/IPageGate.h"
#include "base/abi/IVM.h"
#include "base/platform/WinApi.h"
#include "base/resources/accesdllres.h"
#include "base/runtime/DLLExecution.h"
#include "base/strings/kldstrConversion.h"
#include "base/text/STRLocale.h"
#include "base/values/Any.h"
#include "groupware/entry/ErreurModule2.h"
#include "groupware/entry/InterfGpu.h"
#include "groupware/pages/PageGate.h"
#include "groupware/records/SessionQSxGPU.h"
#include "groupware/session/Groupware.h"
#include "groupware/store/DataBaseGPU.h"
#include "groupware/web/URLTalmek.h"

namespace {


// Module messages and errors of the page flows.
constexpr unsigned kMSG_ECHEC_LOGIN_TEST = 5160;
constexpr unsigned kMSG_ADMIN_REFUSEE = 7495;
constexpr unsigned kMSG_ADMIN_PAS_SUPERVISEUR = 7496;
constexpr unsigned kERR_TYPE_PAGE = 20006;
constexpr unsigned kERR_LANCEMENT = 20007;
constexpr unsigned kERR_PAGE = 20008;
// The module code of an error about a login that cannot be shown here.
constexpr unsigned kCODE_SANS_PAGE = 5000;

// Functions of the page module (component 31) and of the GUI module (1).
constexpr int kCOMPOSANTE_PAGES = 31;
constexpr int kFONCTION_MESSAGE_PAGE = 34;
constexpr int kFONCTION_AFFICHE_PAGE = 86;
constexpr int kFONCTION_AFFICHE_URL = 134;
constexpr int kCOMPOSANTE_OBJ = 1;
constexpr int kFONCTION_MESSAGE_OBJ = 91;

constexpr unsigned kDELAI_PAGE = 600;

constexpr const wchar_t* kLOGIN_COMPATIBLE = L"GPWLogin_TK";
constexpr const wchar_t* kADMIN_COMPATIBLE = L"GPWAssociationConfiguration_TK";

// The groupware's own web pages, French names first.
const wchar_t* const tabPAGEQSPGPU[] = {
    L"PAGE_GPU_QSP_UtilisateursEtGroupes", L"PAGE_GPU_QSP_SelectionUtilisateurGroupe",
    L"PAGE_GPU_QSP_SelectionElement", L"PAGE_GPU_QSP_GestionDroits", L"PAGE_GPU_QSP_Login",
    L"PAGE_GPU_QSP_EchecIdentification", L"PAGE_GPU_QSP_TypeBase", L"PAGE_GPU_QSP_NQSQLClassic",
    L"PAGE_GPU_QSP_NQSQLClientServeur", L"PAGE_GPU_QSP_AccesNatif", L"PAGE_GPU_QSP_CompteRendu",
    L"PAGE_GPU_QSP_Historique", L"PAGE_GPU_QSP_Parametrage", L"PAGE_GPU_QSP_ModificationMotPasse",
    L"PAGE_GPU_QSP_Information", L"PAGE_GPU_QSP_Action", L"PAGE_GPU_QSP_ParamOAuth", L"PAGE_GPU_QSP_LoginAdmin",
    L"PAGE_GPU_QSP_Options", L"PAGE_GPU_QSP_UsersAndGroups", L"PAGE_GPU_QSP_SelectUserGroup",
    L"PAGE_GPU_QSP_SelectElement", L"PAGE_GPU_QSP_ManageRights", L"PAGE_GPU_QSP_Login",
    L"PAGE_GPU_QSP_IdentificationFailure", L"PAGE_GPU_QSP_DatabaseType", L"PAGE_GPU_QSP_NQSQLClassic",
    L"PAGE_GPU_QSP_NQSQLClientServer", L"PAGE_GPU_QSP_NativeAccess", L"PAGE_GPU_QSP_StatusReport",
    L"PAGE_GPU_QSP_History", L"PAGE_GPU_QSP_Setting", L"PAGE_GPU_QSP_PasswordModification",
    L"PAGE_GPU_QSP_OAuthSettings",
};
static_assert(sizeof(tabPAGEQSPGPU) / sizeof(tabPAGEQSPGPU[0]) == 34);

// The product runs web pages through the page module (the web product
// without options bit 0x20000).
bool bProduitPagesWeb() { return GPU_bProduitWeb() && !(CInformationDLL::ms_dwOptions & 0x20000); }

IContextePage* piContextePage() {
    IVM* piVM = CGroupware::ms_piVM;
    return piVM ? static_cast<IContextePage*>(piVM->piGetContextePage()) : nullptr;
}

// Level 3, the module's information, user code 5000.
void ErreurSansPage(CXError* pclErreur) {
    if (!pclErreur) return;
    pclErreur->InitModInfo(&gstMyModuleInfo2, 1);
    pclErreur->SetErrorLevel(ERRORLEVEL_FATALE);
    pclErreur->SetUserErrorCode(kCODE_SANS_PAGE);
}

bool bNiveau1(const CXError* pclErreur) { return !pclErreur || !pclErreur->bEstErreur(); }

// Pushes a text and calls a function of a component with that one argument.
bool bAppelleAvecTexte(IVM* piVM, int nComposante, int nFonction, const wchar_t* psz, CXError* pclErreur) {
    if (!piVM) return false;
    piVM->bEmpileArgumentW(psz ? psz : L"");
    return piVM->bAppelleFonction(nComposante, nFonction, 0, 1, pclErreur) != 0;
}

// A process environment variable in wide text: empty when unset or empty.
std::wstring sEnvironnement(const wchar_t* pszNom) {
    const unsigned nTaille = GetEnvironmentVariableW(pszNom, nullptr, 0);
    if (nTaille <= 1) return std::wstring();
    std::wstring s(nTaille, L'\0');
    const unsigned nLu = GetEnvironmentVariableW(pszNom, s.data(), nTaille);
    // A variable that changed between the two calls reads as empty.
    if (nLu == 0 || nLu >= nTaille) return std::wstring();
    s.resize(nLu);
    return s;
}

// The page's login result: a value of a numeric type, 0 to 5; anything
// else reads as 4 (error 20006 for a value that is not a number).
int nResultatPage(const CAny& clValeur, CXError* pclErreur) {
    const unsigned nType = clValeur.nGetTypeCode();
    if (nType < 2 || nType > 15) {
        if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo2, kERR_TYPE_PAGE);
        return GPW_LOGIN_ERREUR;
    }
    int64_t ll = GPW_LOGIN_ERREUR;
    if (nType == 4 || nType == 8) {
        int n = GPW_LOGIN_ERREUR;
        if (clValeur.nGetI4(&n) != 0) return GPW_LOGIN_ERREUR;
        ll = n;
    } else if (clValeur.nGetINT_64(&ll) != 0) {
        uint64_t u = 0;
        double d = 0;
        if (clValeur.nGetBitField_64(u) == 0)
            ll = static_cast<int64_t>(u);
        else if (clValeur.nGetREAL(&d) == 0 && d >= -1e9 && d <= 1e9)
            ll = static_cast<int64_t>(d);
        else
            return GPW_LOGIN_ERREUR;
    }
    return ll >= 0 && ll <= 5 ? static_cast<int>(ll) : GPW_LOGIN_ERREUR;
}

// ---- The page gate's page operations ----

// The embedded web library handed to the page gate; its number follows the
// groupware's language at every call.
STRessourceBibliothequeVM gstInfoResource = {nullptr, L"RT_KVL", nRESSOURCE_GPU_KVL_TK, 0, &gstMyModuleInfo2};

STRessourceBibliothequeVM* pstRessourceWeb() {
    gstInfoResource.hModule = ghInstanceDll2;
    gstInfoResource.nRessource = CGroupware::ms_bVersionUS ? nRESSOURCE_GPU_US_KVL_TK : nRESSOURCE_GPU_KVL_TK;
    return &gstInfoResource;
}

// Makes the embedded web library available to the page module.
bool bRendBibliothequeWebDisponible(IVM* piVM, CXError* pclErreur) {
    return gpIPageGate && gpIPageGate->bRendBibliothequeDisponible(piVM, pstRessourceWeb(), pclErreur);
}

// Opens a page modally; its answer in the value.
bool bOuvrePageModale(const wchar_t* pszPage, unsigned nDelai, IVM* piVM, CAny* pclResultat, CXError* pclErreur) {
    return gpIPageGate && gpIPageGate->bOuvrePageModale(pszPage, static_cast<int>(nDelai), piVM, pstRessourceWeb(),
                                                        pclResultat, pclErreur);
}

}  // namespace

// ---- The web page mode ----

bool CGroupware::__bModeQSP() const {
    if (!m_pConfiguration || !__bPagesWebPossibles()) return false;
    IContextePage* piPage = piContextePage();
    return piPage && (piPage->vnModePage() & 0xFF) != 0;
}

bool CGroupware::__bInitPageGate(CXError* pclErreur) const {
    if (gpIPageGate) return true;
    return PAGE_bInit(ms_piLibShop ? ms_piLibShop : CInformationDLL::ms_piLibShop, pclErreur);
}

// ---- Page names ----

void CGroupware::__GetNomPageCourante(CTString* pNom) const {
    if (!pNom) return;
    *pNom = CTString();
    IContextePage* piContexte = piContextePage();
    IPageContexte* piPage = piContexte ? piContexte->piGetPageCourante() : nullptr;
    if (piPage) *pNom = piPage->pszGetNom();
}

bool CGroupware::__bEstPage(EPageGPU ePage, const wchar_t* pszNom) const {
    CXYString<wchar_t> sComplet;
    if (!CDataBaseGPU::s_bGetNomPage(ePage, &sComplet)) return false;
    const wchar_t* psz = sComplet.pszGet();
    if (const wchar_t* pszPoint = std::wcschr(psz, L'.')) psz = pszPoint + 1;
    return STR_nCompareW(psz, pszNom ? pszNom : L"", 3) == 0;
}

bool CGroupware::__bPageEnCours(EPageGPU ePage) const {
    CTString sPage;
    __GetNomPageCourante(&sPage);
    return __bEstPage(ePage, sPage.pszGet());
}

bool CGroupware::__bPageAdminEnCours() const {
    CTString sPage;
    __GetNomPageCourante(&sPage);
    for (int n = 1; n <= 19; ++n) {
        if (n == GPU_PAGE_LOGIN || n == GPU_PAGE_ECHEC) continue;
        if (__bEstPage(static_cast<EPageGPU>(n), sPage.pszGet())) return true;
    }
    return false;
}

bool CGroupware::__bForceLocalisationPageQSP(CXError* pclErreur) const {
    if (m_pConfiguration && (m_pConfiguration->eType == 3 || m_pConfiguration->eType == 5)) return true;
    CTString sPage;
    __GetNomPageCourante(&sPage);
    bool bPageGPU = false;
    for (const wchar_t* psz : tabPAGEQSPGPU)
        if (wcscasecmp(sPage.pszGet(), psz) == 0) bPageGPU = true;
    if (!bPageGPU) return true;
    if (!__bInitPageGate(pclErreur)) return false;
    if (!bRendBibliothequeWebDisponible(ms_piVM, pclErreur)) return false;
    IContextePage* piContexte = piContextePage();
    if (piContexte && m_pclSession) piContexte->vSetLangue(m_pclSession->m_nLangue);
    return true;
}

void CGroupware::__GetURLPageCourante(CTString* pURL) const {
    if (!pURL) return;
    char szHote[2049] = {};
    CURLTalmek::s_ConstruitProtocoleHoteAppelCourante(szHote);
    const CXYString<wchar_t> sHote = UTF8_To_CWString(szHote);
    const std::wstring sChemin = sEnvironnement(L"PATH_INFO");
    const std::wstring sRequete = sEnvironnement(L"QUERY_STRING");
    std::wstring s = sHote.pszGet();
    s += sChemin;
    if (!sRequete.empty()) s += L"?" + sRequete;
    *pURL = s.c_str();
}

void CGroupware::__AffichePageDepuisURL(const wchar_t* pszURL, CXError* pclErreur) const {
    bAppelleAvecTexte(ms_piVM, kCOMPOSANTE_PAGES, kFONCTION_AFFICHE_URL, pszURL, pclErreur);
}

// ---- Opening pages ----

int CGroupware::__eOuvrePage(const wchar_t* pszPage, int bModal, unsigned nDelai, CXError* pclErreur) const {
    if (!__bInitPageGate(pclErreur)) return GPW_LOGIN_ERREUR;
    if (bModal && !__bModeQSP()) {
        CAny clResultat;
        if (!bOuvrePageModale(pszPage, nDelai, ms_piVM, &clResultat, pclErreur)) return GPW_LOGIN_ERREUR;
        return nResultatPage(clResultat, pclErreur);
    }
    if (m_pclSession && ms_piVM) m_pclSession->m_nLangue = ms_piVM->nGetLangueCourante();
    if (!bRendBibliothequeWebDisponible(ms_piVM, pclErreur)) return GPW_LOGIN_ERREUR;
    return bAppelleAvecTexte(ms_piVM, kCOMPOSANTE_PAGES, kFONCTION_AFFICHE_PAGE, pszPage, pclErreur)
               ? GPW_LOGIN_OK
               : GPW_LOGIN_ERREUR;
}

int CGroupware::__ePageAffiche(EPageGPU ePage, int bModal, CXError* pclErreur) const {
    CXYString<wchar_t> sNom;
    if (!CDataBaseGPU::s_bGetNomPage(ePage, &sNom)) sNom = CXYString<wchar_t>(L"");
    return __eOuvrePage(sNom.pszGet(), bModal, kDELAI_PAGE, pclErreur);
}

int CGroupware::eOuvreLogin(HWND hWnd, INQContextExtended* piContexte, int, int bModal, CXError* pclErreur) {
    // A test run logs its test user in when it can.
    if ((CInformationDLL::ms_dwOptions & 1) && m_sLoginTest.nTaille() > 0) {
        INQContextExtended* piCtx = piContexte;
        if (!piCtx && ms_piVM) piCtx = ms_piVM->piGetContexteBase(pclErreur);
        if (piCtx && eLogin(m_sLoginTest.pszGet(), m_sMotPasseTest.pszGet(), hWnd, nullptr, nullptr, piCtx, 0, 0,
                            pclErreur) == GPW_LOGIN_OK)
            return GPW_LOGIN_OK;
        CTString sMessage;
        DLLRES_bLoadString(&gstMyModuleInfo2, kMSG_ECHEC_LOGIN_TEST, &sMessage, 0);
        if (bProduitPagesWeb())
            bAppelleAvecTexte(ms_piVM, kCOMPOSANTE_PAGES, kFONCTION_MESSAGE_PAGE, sMessage.pszGet(), pclErreur);
        else
            bAppelleAvecTexte(ms_piVM, kCOMPOSANTE_OBJ, kFONCTION_MESSAGE_OBJ, sMessage.pszGet(), pclErreur);
    }
    if (!bProduitPagesWeb()) {
        ErreurSansPage(pclErreur);
        return GPW_LOGIN_ERREUR;
    }
    if (__bModeCompatible()) return __eOuvrePage(kLOGIN_COMPATIBLE, 1, kDELAI_PAGE, pclErreur);
    const int nResultat = __ePageAffiche(GPU_PAGE_LOGIN, bModal, pclErreur);
    if (nResultat == 2 || nResultat == 3 || nResultat == GPW_LOGIN_ERREUR)
        __ePageAffiche(GPU_PAGE_ECHEC, 0, pclErreur);
    return nResultat;
}

int CGroupware::__eOuvreAdmin(IVM* piVM, HWND hWnd, INQContextExtended* piContexte, CXError* pclErreur) {
    const bool bCompatibleHorsPages = __bModeCompatible() && !bProduitPagesWeb();
    if (!m_pConfiguration || !m_pConfiguration->bAvecFichier || bCompatibleHorsPages || !piContexte ||
        !m_bBaseInitialisee) {
        if (pclErreur) pclErreur->AddUserMessageFirst(&gstMyModuleInfo2, kMSG_ADMIN_REFUSEE);
        return GPW_LOGIN_ERREUR;
    }
    if (!m_bSuperviseur) {
        if (pclErreur) pclErreur->AddUserMessageFirst(&gstMyModuleInfo2, kMSG_ADMIN_PAS_SUPERVISEUR);
        return GPW_LOGIN_ERREUR;
    }
    if (piVM) piVM->nNotifieErreur(pclErreur);
    return __ePageAfficheAdmin(piVM, hWnd, piContexte, pclErreur);
}

int CGroupware::__ePageAfficheAdmin(IVM* piVM, HWND, INQContextExtended*, CXError* pclErreur) {
    // Rights are not checked while the administration is shown.
    struct CDrapeau {
        int32_t& b;
        explicit CDrapeau(int32_t& r) : b(r) { b = 1; }
        ~CDrapeau() { b = 0; }
    } clDrapeau(m_bAdministrationAffichee);
    if (!bProduitPagesWeb()) {
        ErreurSansPage(pclErreur);
        return GPW_LOGIN_ERREUR;
    }
    if (!m_bBaseInitialisee || !m_bSuperviseur) {
        if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo2, kERR_PAGE);
        return GPW_LOGIN_ERREUR;
    }
    if (!__bInitPageGate(pclErreur) || !bRendBibliothequeWebDisponible(ms_piVM, pclErreur))
        return GPW_LOGIN_ERREUR;
    CXYString<wchar_t> sNom;
    if (__bModeCompatible())
        sNom = CXYString<wchar_t>(kADMIN_COMPATIBLE);
    else if (!CDataBaseGPU::s_bGetNomPage(GPU_PAGE_ADMINISTRATION, &sNom))
        sNom = CXYString<wchar_t>(L"");
    if (m_pclSession && ms_piVM) m_pclSession->m_nLangue = ms_piVM->nGetLangueCourante();
    return bAppelleAvecTexte(piVM, kCOMPOSANTE_PAGES, kFONCTION_AFFICHE_PAGE, sNom.pszGet(), pclErreur)
               ? GPW_LOGIN_OK
               : GPW_LOGIN_ERREUR;
}

bool CGroupware::bOuvreConfiguration(IVM* piVM, HWND hWnd, INQContextExtended* piContexte, CXError* pclErreur) {
    if (!bDeclareContexteQSP(pclErreur)) {
        if (bNiveau1(pclErreur) && pclErreur) pclErreur->SetUserError(&gstMyModuleInfo2, kERR_PAGE);
        return false;
    }
    if (!__bInitBase(piContexte, __bModeQSP(), pclErreur)) return false;
    if (m_pclSession) m_bSuperviseur = 1;
    return __eOuvreAdmin(piVM, hWnd, piContexte, pclErreur) != GPW_LOGIN_ERREUR;
}

bool CGroupware::bOuvreSite(CXError* pclErreur) {
    if (!bDeclareContexteQSP(pclErreur)) {
        if (bNiveau1(pclErreur) && pclErreur) pclErreur->SetUserError(&gstMyModuleInfo2, kERR_PAGE);
        return false;
    }
    if (!m_pclSession) return false;
    __AffichePageDepuisURL(m_pclSession->m_sAdresseDemandee.pszGet(), pclErreur);
    return true;
}

// ---- Flows ----

bool CGroupware::bLance(INQContextExtended* piContexte, const wchar_t* pszProjet, int* pbContinue,
                        const std::vector<STInfoGPU*>& tabBuffers, CXError* pclErreur) {
    int bContinueLocal = 1;
    int& bContinue = pbContinue ? *pbContinue : bContinueLocal;
    bContinue = 1;
    m_sNomProjet = pszProjet;
    // What every failure of the login below still reports.
    auto bFinal = [&](bool b) {
        if (m_pConfiguration && m_pConfiguration->bModeCompatible && bProduitPagesWeb() && bNiveau1(pclErreur) &&
            pclErreur)
            pclErreur->SetUserError(&gstMyModuleInfo2, kERR_LANCEMENT, m_sNomProjet.pszGet());
        return b;
    };
    int bContextePage = 0;
    if (!bDeclareContexteQSP(pclErreur, &bContextePage)) {
        if (bNiveau1(pclErreur) && pclErreur)
            pclErreur->SetUserError(&gstMyModuleInfo2, kERR_LANCEMENT, m_sNomProjet.pszGet());
        return false;
    }
    if (!__bInitBase(piContexte, m_pclSession ? m_pclSession->m_bBaseInitialisee : 0, pclErreur)) return false;
    if (m_pclBase)
        for (STInfoGPU* p : tabBuffers) {
            if (!p || p->bTransmis) continue;
            p->clBuffer.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
            m_pclBase->vSetBufferGPU(p->sPrefixe.pszGet() ? p->sPrefixe.pszGet() : L"", p->clBuffer);
            p->bTransmis = true;
        }
    if (!m_bBaseInitialisee) return true;
    if (bProduitPagesWeb() && m_pclBase && m_pclBase->vbActivationOuModificationUtilisateur(pclErreur)) return true;
    if (!bNiveau1(pclErreur)) {
        pclErreur->SetUserError(&gstMyModuleInfo2, kERR_LANCEMENT, m_sNomProjet.pszGet());
        return false;
    }
    const bool bAvecFichier = m_pConfiguration && m_pConfiguration->bAvecFichier;
    const bool bIntegre = m_pConfiguration && m_pConfiguration->bModeIntegre;
    const wchar_t* pszVisiteur = ms_bVersionUS ? L"Visitor (not connected)" : L"Visiteur (non connecté)";
    // The record's user again: the record never keeps the typed password,
    // so the store checks that the user still exists and is active.
    auto eRejoue = [&] {
        return eLogin(m_pclSession->m_sUtilisateur.pszGet(), nullptr, nullptr, nullptr, nullptr, piContexte, 0, 0,
                      pclErreur);
    };
    // Steps shared by a request outside a page context and a page context
    // without a session record: the visitor, or the login page.
    auto bSansPage = [&]() -> bool {
        if (bProduitPagesWeb() && bIntegre) {
            if (eLogin(pszVisiteur, L"", nullptr, nullptr, nullptr, piContexte, 0, 0, pclErreur) == GPW_LOGIN_OK)
                return true;
            bContinue = 0;
            return bFinal(false);
        }
        const int nResultat = eOuvreLogin(nullptr, piContexte, bAvecFichier, 1, pclErreur);
        if (nResultat != GPW_LOGIN_OK && nResultat != GPW_LOGIN_ADMINISTRATION) bContinue = 0;
        if (nResultat == GPW_LOGIN_ERREUR) return bFinal(false);
        if (nResultat == GPW_LOGIN_ADMINISTRATION) {
            __eOuvreAdmin(ms_piVM, nullptr, piContexte, pclErreur);
            if (CInformationDLL::ms_nCodeProduitExecution == 0) bContinue = 0;
        }
        return bFinal(true);
    };

    if (!bContextePage) {
        if (m_pclSession && m_pclSession->m_bConnecte) {
            if (eRejoue() == GPW_LOGIN_OK) return bFinal(true);
            bContinue = 0;
            return bFinal(false);
        }
        return bSansPage();
    }
    if (!m_pclSession) return bSansPage();

    if (!__bForceLocalisationPageQSP(pclErreur)) return false;
    CSessionQSxGPU& s = *m_pclSession;
    if (s.m_bConnecte) {
        // An ordinary user who reaches an administration page is logged out.
        if (__bPageAdminEnCours() && !s.m_bSuperviseur) {
            s.m_bConnecte = 0;
            s.m_nDernierResultat = 0;
        }
        if (s.m_bConnecte) {
            if (eRejoue() == GPW_LOGIN_OK) return true;
            __ePageAffiche(GPU_PAGE_ECHEC, 0, pclErreur);
            bContinue = 0;
            return true;
        }
    }
    if (!s.m_bConnecte && __bPageEnCours(GPU_PAGE_ECHEC)) return true;
    if (bIntegre) {
        if (eLogin(pszVisiteur, L"", nullptr, nullptr, nullptr, piContexte, 0, 0, pclErreur) == GPW_LOGIN_OK)
            return true;
        __ePageAffiche(GPU_PAGE_ECHEC, 0, pclErreur);
        bContinue = 0;
        return true;
    }
    if (__bPageEnCours(GPU_PAGE_LOGIN)) {
        if (s.m_nDernierResultat == GPW_LOGIN_OK) return true;
        __ePageAffiche(GPU_PAGE_ECHEC, 0, pclErreur);
        bContinue = 0;
        return true;
    }
    __GetURLPageCourante(&s.m_sAdresseDemandee);
    if (m_eType == 4 || m_eType == 5) return true;
    s.m_nDernierResultat = 0;
    eOuvreLogin(nullptr, piContexte, bAvecFichier, 0, pclErreur);
    return true;
}

bool CGroupware::bOuvre(INQContextExtended* piContexte, const wchar_t* pszRepCommun, const wchar_t* pszRepFichier,
                        int* peLogin, CXError* pclErreur) {
    int eLocal = GPW_LOGIN_ERREUR;
    int& eResultat = peLogin ? *peLogin : eLocal;
    if (m_eType != 4 && m_eType != 5) return false;
    if (!bDeclareContexteQSP(pclErreur)) {
        eResultat = GPW_LOGIN_ERREUR;
        return false;
    }
    if (m_pclBase && !m_pclBase->m_bInit) {
        if (!__bInitRep(pszRepCommun, pszRepFichier, pclErreur) ||
            !m_pclBase->vbInit(piContexte, m_sRepFichier.pszGet(), m_sRepFichierCommun.pszGet(),
                               m_sMotPasseFichier.pszGet())) {
            if (pclErreur && m_pclBase->m_clErreur.bEstErreur()) pclErreur->Copy(m_pclBase->m_clErreur);
            eResultat = GPW_LOGIN_ERREUR;
            return false;
        }
    }
    if (__bModeQSP()) {
        if (m_pclSession && m_pclSession->m_bConnecte) {
            eResultat = GPW_LOGIN_OK;
            return true;
        }
        if (!__bInitPageGate(pclErreur) || !bRendBibliothequeWebDisponible(ms_piVM, pclErreur)) {
            eResultat = GPW_LOGIN_ERREUR;
            return false;
        }
        if (__bPageEnCours(GPU_PAGE_LOGIN)) {
            if (m_pclSession && m_pclSession->m_nDernierResultat != GPW_LOGIN_OK)
                __ePageAffiche(GPU_PAGE_ECHEC, 0, pclErreur);
            eResultat = GPW_LOGIN_OK;
            return true;
        }
        if (m_pclSession) __GetURLPageCourante(&m_pclSession->m_sAdresseDemandee);
    }
    eResultat = eOuvreLogin(nullptr, piContexte, 1, 1, pclErreur);
    if (eResultat == GPW_LOGIN_ADMINISTRATION) {
        if (ms_piVM) ms_piVM->nNotifieErreur(pclErreur);
        eResultat = __ePageAfficheAdmin(ms_piVM, nullptr, piContexte, pclErreur);
    }
    return true;
}
