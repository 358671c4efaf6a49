// CGroupware: one groupware session of an application. It knows the
// project, the directories of the groupware data, the configuration the host
// handed over, the store that holds users, groups and rights, whether a user
// is logged in and whether that user is the supervisor, and the elements of
// the application on which rights apply. It owns the store and, in the web
// page mode, the session record the virtual machine's page context keeps
// between two page requests.
//
// Passwords are hashed with PBKDF2-HMAC-SHA-512 (16 random bytes of salt,
// 10000 rounds, 64 bytes) by the virtual machine's cryptography service; the
// stored form is the salt followed by the hash, 80 bytes.
#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "base/strings/Tstring.h"
#include "base/strings/kldstr.h"
#include "groupware/session/ConfigurationGPU.h"
#include "groupware/store/DataBase.h"

class CKLBIN;
class CSessionQSxGPU;
struct STInfoGPU;
class ILibShop;
class IVM;

// The groupware's pages by number: the page's name comes from the embedded
// web library (CDataBaseGPU::s_bGetNomPage).
enum EPageGPU : int32_t {
    GPU_PAGE_ADMINISTRATION = 1,  // the first administration page shown to the supervisor
    GPU_PAGE_LOGIN = 5,
    GPU_PAGE_ECHEC = 6,  // identification failure
};

// Which passwords bMotDePasseCrypte is asked about.
enum eGPW_MOTSDEPASSECRYPTES : int32_t {
    GPW_MDP_PROJET = 1,  // the passwords of the users the project creates
    GPW_MDP_STOCKAGE = 2,  // the store's passwords
};

class CGroupware {
public:
    // The session that exists before the host initialises the groupware:
    // type 4, no configuration, its passwords count as hashed.
    CGroupware();
    // Takes ownership of the configuration.
    CGroupware(IVM* piVM, ILibShop* piLibShop, const wchar_t* pszRepBase, const wchar_t* pszRepCommun,
               const wchar_t* pszRepFichier, STGroupwareUtilisateur* pConfiguration);
    CGroupware(IVM* piVM, ILibShop* piLibShop, const wchar_t* pszRepBase, const wchar_t* pszRepCommun,
               const wchar_t* pszRepFichier, eTYPEGROUPWARE eType, const wchar_t* pszMotPasseFichier);
    virtual ~CGroupware();
    CGroupware(const CGroupware&) = delete;
    CGroupware& operator=(const CGroupware&) = delete;

    virtual void SetUtilisateurModeTest(const wchar_t* pszLogin, const wchar_t* pszMotPasse);

    // ---- Store and database ----
    bool __bInitBase(INQContextExtended* piContexte, int bComplet, CXError* pclErreur);
    int __eInitDataBase(const wchar_t* pszRepCommun, const wchar_t* pszRepFichier, INQContextExtended* piContexte,
                        CXError* pclErreur);
    bool bInitAnalyse(INQContextExtended* piContexte, CXError* pclErreur);
    bool __bCheckInit(INQContextExtended* piContexte, CXError* pclErreur);
    // For the types the application opens itself (4, 5): describes the
    // store's connection from one declared in the context.
    bool bHOuvreConnexion(INQContextExtended* piContexte, const wchar_t* pszConnexion, CXError* pclErreur);
    bool bHOuvreNouvelleConnexion(INQContextExtended* piContexte, CXError* pclErreur, const wchar_t* pszConnexion,
                                  const wchar_t* pszUtilisateur, const wchar_t* pszMotPasse,
                                  const wchar_t* pszServeur, const wchar_t* pszBase, const wchar_t* pszFournisseur,
                                  _eHACCESS nAcces, const wchar_t* pszInfosEtendues, unsigned nOptions);
    void SetBufferGPU(const wchar_t* pszPrefixe, CKVBufferMark& clBuffer);

    // ---- Login ----
    // 0 logged in, 5 logged in with the administration to open, 4 error,
    // any other code a refusal of the store. A null password asks the store
    // for no password check.
    int eLogin(const wchar_t* pszLogin, const wchar_t* pszMotPasse, HWND hWnd, const wchar_t* pszRepCommun,
               const wchar_t* pszRepFichier, INQContextExtended* piContexte, int nReserve, int bSansVerification,
               CXError* pclErreur);
    void Logout(INQContextExtended* piContexte, CXError* pclErreur);

    // ---- Users ----
    bool bRecupInfoUtilisateur(eGPW_TYPE nType, CTString* pRes, INQContextExtended* piContexte, CXError* pclErreur);
    bool bRecupInfoUtilisateur(eGPW_TYPE nType, int* pnRes, INQContextExtended* piContexte, CXError* pclErreur);
    bool bRechercheUtilisateur(const wchar_t* pszLogin, CKLUtilisateur* pUtilisateur, INQContextExtended* piContexte,
                               CXError* pclErreur);
    int eVerifUtilisateur(const wchar_t* pszLogin, const wchar_t* pszMotPasse, INQContextExtended* piContexte,
                          CXError* pclErreur);
    bool bAjouteOuModifieUtilisateur(int bAjoute, CKLUtilisateur* pUtilisateur, INQContextExtended* piContexte,
                                     CXError* pclErreur);
    int nActiveUtilisateur(const wchar_t* pszCle, INQContextExtended* piContexte, CXError* pclErreur);
    int nMotPasseOublie(const wchar_t* pszLogin, INQContextExtended* piContexte, CXError* pclErreur);

    // ---- Passwords ----
    // The stored form of a password: a new salt without pSel, else the
    // first 16 bytes of pSel. False, the result untouched, when the
    // cryptography service is missing, the random draw fails or the hashing
    // fails (reason in the error).
    bool bCrypteMotDePasse(const wchar_t* pszMotPasse, CKLBIN* pSel, CKLBIN& bufResultat, CXError* pclErreur) const;
    // Whether the password matches the stored one (fetched from the store
    // when pStocke is null).
    bool bVerifMotPasse(const wchar_t* pszLogin, const wchar_t* pszMotPasse, CXError* pclErreur, CKLBIN* pStocke) const;
    bool bMotDePasseCrypte(eGPW_MOTSDEPASSECRYPTES eGenre, CXError* pclErreur) const;

    // ---- Directories and LDAP ----
    const wchar_t* pszGetRepFichier() const;
    const wchar_t* pszGetRepFichierCommun() const;
    void SetInfoLDAP(const wchar_t* pszServeur, int nPort, const wchar_t* pszBase, int nVersion, int bAvecFichier,
                     int nOption);
    bool bEnModeLDAP() const { return m_pclBase && m_pclBase->bEnModeLDAP(); }
    bool bAvecFichier() const { return m_pclBase && (!m_pclBase->bEnModeLDAP() || m_pclBase->m_bAvecFichier); }

    // ---- Elements and rights ----
    bool bEnumereElement(const wchar_t* pszElement, const wchar_t* pszFenetre, unsigned nReserve) const;
    void DeclareElement(const wchar_t* pszElement, const wchar_t* pszFenetre);
    static void __GetNomCompletElement(CXYString<wchar_t>* pNom, const wchar_t* pszElement, const wchar_t* pszFenetre);
    bool bDroitAccesSurElement(const wchar_t* pszElement, const wchar_t* pszFenetre,
                               const wchar_t* pszUtilisateurOuGroupe, int bGroupe) const;
    bool bEnumereDroit(const wchar_t** ppszElement, eGPW_ETAT* peEtat, const wchar_t* pszFenetre,
                       const wchar_t* pszConfiguration, const wchar_t* pszUtilisateurOuGroupe, int bGroupe);
    bool __bEstFenPRN(const wchar_t* pszElement) const;

    // ---- The web page mode ----
    // The current request runs in the page mode: a configuration, the web
    // product without options bit 0x20000, not the compatible mode, and a
    // page context whose page-mode byte is set.
    bool __bModeQSP() const;
    // Makes sure the session record exists and is declared to the current
    // page context; *pbContextePage the context's page mode.
    bool bDeclareContexteQSP(CXError* pclErreur, int* pbContextePage = nullptr);
    bool bSupprimeContexteQSP(CXError* pclErreur, int* pbContextePage);

    // ---- Launch, login page and administration pages (GroupwarePages.cpp) ----
    // At application start: *pbContinue 0 tells the host not to go on. The
    // pending element-list buffers go to the store in order.
    bool bLance(INQContextExtended* piContexte, const wchar_t* pszProjet, int* pbContinue,
                const std::vector<STInfoGPU*>& tabBuffers, CXError* pclErreur);
    // Explicit opening for the types 4 and 5; *peLogin the login result.
    bool bOuvre(INQContextExtended* piContexte, const wchar_t* pszRepCommun, const wchar_t* pszRepFichier,
                int* peLogin, CXError* pclErreur);
    // The login page (web page mode only); the login result.
    int eOuvreLogin(HWND hWnd, INQContextExtended* piContexte, int nReserve, int bModal, CXError* pclErreur);
    // 0 shown, 4 refused.
    int __eOuvreAdmin(IVM* piVM, HWND hWnd, INQContextExtended* piContexte, CXError* pclErreur);
    int __ePageAfficheAdmin(IVM* piVM, HWND hWnd, INQContextExtended* piContexte, CXError* pclErreur);
    bool bOuvreConfiguration(IVM* piVM, HWND hWnd, INQContextExtended* piContexte, CXError* pclErreur);
    // Shows the page a visitor asked for before the login page.
    bool bOuvreSite(CXError* pclErreur);
    void __GetNomPageCourante(CTString* pNom) const;
    bool __bEstPage(EPageGPU ePage, const wchar_t* pszNom) const;
    bool __bPageEnCours(EPageGPU ePage) const;
    bool __bPageAdminEnCours() const;
    bool __bForceLocalisationPageQSP(CXError* pclErreur) const;
    void __GetURLPageCourante(CTString* pURL) const;
    void __AffichePageDepuisURL(const wchar_t* pszURL, CXError* pclErreur) const;
    // The login result a page answered (4 on any failure).
    int __eOuvrePage(const wchar_t* pszPage, int bModal, unsigned nDelai, CXError* pclErreur) const;
    int __ePageAffiche(EPageGPU ePage, int bModal, CXError* pclErreur) const;
    bool __bInitPageGate(CXError* pclErreur) const;

    // ---- Process-wide values ----
    static IVM* ms_piVM;
    static ILibShop* ms_piLibShop;
    static int ms_bVersionUS;

    // ---- State ----
    CTString m_sRepFichier;
    CTString m_sRepFichierCommun;
    eTYPEGROUPWARE m_eType = 0;
    CDataBase* m_pclBase = nullptr;
    CTString m_sMotPasseFichier;
    STGroupwareUtilisateur* m_pConfiguration = nullptr;
    int32_t m_bRepertoiresFixes = 0;
    CTString m_sNomProjet;
    int32_t m_nPosOption = 0;
    int32_t m_bMenuAide = 0;
    int32_t m_bSuperviseur = 0;
    CTString m_sNomOption;
    CTString m_sLoginTest;
    CTString m_sMotPasseTest;
    std::set<std::wstring> m_setElements;  // full names, compared without case
    int32_t m_bAdministrationAffichee = 0;
    int32_t m_bBaseInitialisee = 0;
    CSessionQSxGPU* m_pclSession = nullptr;
    int32_t m_bSessionDefaut = 0;

    void __Init(IVM* piVM, ILibShop* piLibShop, const wchar_t* pszRepBase, const wchar_t* pszRepCommun,
                const wchar_t* pszRepFichier, eTYPEGROUPWARE eType, const wchar_t* pszMotPasseFichier);
    void __SetRepetoires(const wchar_t* pszRepCommun, const wchar_t* pszRepFichier, const wchar_t* pszRepBase);
    bool __bInitRep(const wchar_t* pszRepCommun, const wchar_t* pszRepFichier, CXError* pclErreur);
    void __DetecteLangue();

private:
    // The web page product may keep a session record: the web product
    // without options bit 0x20000, outside the compatible mode.
    bool __bPagesWebPossibles() const;
    bool __bModeCompatible() const { return m_pConfiguration && m_pConfiguration->bModeCompatible; }
    bool __bCreeRepertoires(CXError* pclErreur);
    const wchar_t* __clGetNomOption(int n);
};
