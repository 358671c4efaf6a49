// CDataBase: the abstract user store of the groupware, the place where
// users, groups, passwords, rights and the connection log live. One session
// owns one store. This class keeps what every store shares: the
// description of an optional database-server connection, the LDAP
// settings, the current login, the login sequence with its special users,
// the connection log, the target project name and the start of a rights
// enumeration. Everything else is a virtual operation.
//
// This build has no LDAP directory access: in LDAP mode only the supervisor
// can log in (checked by password); any other login is refused with result
// 4 and message 28867.
#pragma once
#include <cstdint>

#include "base/strings/Tstring.h"
#include "base/strings/kldstr.h"
#include "groupware/entry/ErreurModule2.h"

class CKLBIN;
class CKLUtilisateur;
class CKVBufferMark;
class INQContextExtended;
class IVM;

// The rights state of an element: 1 no state given, 3 access granted, 4 the
// window itself for an unknown user; lower values win when merged.
enum eGPW_ETAT : int32_t {
    GPW_ETAT_AUCUN = 1,
    GPW_ETAT_ACCES = 3,
    GPW_ETAT_INCONNU = 4,
};
using eGPW_TYPE = int32_t;
using EAuthType = int32_t;
using _eHACCESS = int32_t;
using HWND = void*;

// Results of the login checks.
constexpr int GPW_LOGIN_OK = 0;
constexpr int GPW_LOGIN_ADMINISTRATION = 5;
constexpr int GPW_LOGIN_ERREUR = 4;

// The special user names, compared without regard to case.
bool GPU_bEstSuperviseur(const wchar_t* pszLogin);
bool GPU_bEstVisiteur(const wchar_t* pszLogin);
constexpr const wchar_t* GPU_FOURNISSEUR_CS = L"KorvanClientServeurNQ";

class CDataBase {
public:
    explicit CDataBase(const wchar_t* pszApplication);
    virtual ~CDataBase();
    CDataBase(const CDataBase&) = delete;
    CDataBase& operator=(const CDataBase&) = delete;

    // ---- Virtual operations, in slot order ----
    virtual bool vbInit(INQContextExtended* piContexte, const wchar_t* pszRepFichier,
                        const wchar_t* pszRepFichierCommun, const wchar_t* pszMotPasseFichier) = 0;
    virtual bool vbInitAnalyse(INQContextExtended* piContexte, CXError* pclErreur) = 0;
    virtual bool vbRecupInfoUtilisateur(eGPW_TYPE nType, CTString* pRes, CXError* pclErreur) = 0;
    virtual bool vbRecupInfoUtilisateur(eGPW_TYPE nType, int* pnRes, CXError* pclErreur) = 0;
    virtual bool vbFixeMotPasse(INQContextExtended* piContexte, CXError* pclErreur) = 0;
    virtual bool vbDroitAccesSurElement(const wchar_t* pszElement, const wchar_t* pszFenetre,
                                        const wchar_t* pszUtilisateurOuGroupe, int bGroupe) const = 0;
    virtual bool vbRechercheUtilisateur(const wchar_t* pszLogin, CKLUtilisateur* pUtilisateur,
                                        CXError* pclErreur) const;
    virtual int veVerifUtilisateur(const wchar_t* pszLogin, const wchar_t* pszMotPasse, CXError* pclErreur) const;
    virtual bool vbAjouteOuModifieUtilisateur(int bAjoute, CKLUtilisateur* pUtilisateur, CXError* pclErreur) const;
    virtual int vnActiveUtilisateur(const wchar_t* pszCle, CXError* pclErreur) const;
    virtual int vnMotPasseOublie(const wchar_t* pszLogin, CXError* pclErreur) const;
    virtual bool vbActivationOuModificationUtilisateur(CXError* pclErreur) const { return false; }
    virtual bool vbGetMotPasse(const wchar_t* pszLogin, int bCrypte, CXYString<wchar_t>& sMotPasse,
                               CKLBIN& bufMotPasse, CXError* pclErreur) const;
    virtual bool vbMotDePasseCrypte(CXError* pclErreur) const;
    virtual void vAjouteAuthLogin(EAuthType, const wchar_t*, const wchar_t*) const {}
    virtual void vSetAvecInscription(int) {}
    virtual void vFaaSecuriteExport(const wchar_t*) const {}
    virtual void vSetBufferGPU(const wchar_t*, CKVBufferMark&) const {}
    virtual void _vAjouteLogConnexion(const wchar_t* pszLogin, const wchar_t* pszProjet, const wchar_t* pszDate,
                                      const wchar_t* pszHeure, const wchar_t* pszAdresseIP) = 0;
    virtual int _veVerifLogin(HWND hWnd, INQContextExtended* piContexte, CXError* pclErreur) = 0;
    virtual int _veVerifMotPasse(const wchar_t* pszMotPasse, CXError* pclErreur) = 0;
    virtual void _vAjouteUtilisateur(const wchar_t*, const wchar_t*, const wchar_t*) = 0;
    virtual bool _vbFiltreLoginApplication(const wchar_t* pszUtilisateurOuGroupe, int bGroupe,
                                           const wchar_t* pszFenetre) = 0;
    virtual bool _vbEnumereDroit(const wchar_t** ppszElement, eGPW_ETAT* peEtat, const wchar_t* pszFenetre,
                                 const wchar_t* pszConfiguration, int nReserve) = 0;
    virtual int _veVerifUtilisateurActif(CXError* pclErreur) const;
    virtual bool _vbInitModeRepFichier(INQContextExtended* piContexte) = 0;

    // ---- Shared operations ----
    // Describes the store's connection from one declared in the context
    // (only its name when the context has no such description). True.
    bool bHOuvreConnexion(INQContextExtended* piContexte, const wchar_t* pszConnexion);
    bool bHOuvreNouvelleConnexion(INQContextExtended* piContexte, const wchar_t*, const wchar_t*, const wchar_t*,
                                  const wchar_t* pszConnexion, const wchar_t* pszUtilisateur,
                                  const wchar_t* pszMotPasse, const wchar_t* pszServeur, const wchar_t* pszBase,
                                  const wchar_t* pszFournisseur, _eHACCESS nAcces, const wchar_t* pszInfosEtendues,
                                  unsigned nOptions);
    void SetInfoLDAP(const wchar_t* pszServeur, int nPort, const wchar_t* pszBase, int nVersion, int bAvecFichier,
                     int nOption);
    bool bEnModeLDAP() const { return (m_nModeLDAP & 1) != 0; }
    // No LDAP directory access in this build.
    const wchar_t* pszGetServeurLDAP() const { return nullptr; }
    const wchar_t* pszGetBaseLDAP() const { return nullptr; }
    int nGetPortLDAP() const { return -1; }
    int nGetVersionLDAP() const { return -1; }
    bool bImportUtilisateursLDAP(INQContextExtended*, HWND, CXError*) { return true; }

    // The login sequence: 0 logged in, else the refusing code (the login
    // and password emptied).
    int eVerifLogin(const wchar_t* pszLogin, const wchar_t* pszMotPasse, int bSansVerification, HWND hWnd,
                    INQContextExtended* piContexte, int* pbDrapeauLogin, CXError* pclErreur,
                    const wchar_t* pszLoginSession);
    void Logout();
    bool bEnumereDroit(const wchar_t** ppszElement, eGPW_ETAT* peEtat, const wchar_t* pszFenetre,
                       const wchar_t* pszConfiguration, const wchar_t* pszUtilisateurOuGroupe, int bGroupe);
    // The target project's name in upper case (unchanged without a project).
    void _GetNomCibleProjet(CXYString<wchar_t>* pNom) const;

    // ---- Fields the session reads and writes ----
    _CXErrorModule2 m_clErreur;
    CTString m_sApplication;
    CTString m_sLogin;
    CTString m_sMotPasse;
    CTString m_sRepFichier;
    CTString m_sRepFichierCommun;
    CTString m_sMotPasseFichier;
    int32_t m_nPosEnum = 0;
    CTString m_sEnumFenetre;
    CTString m_sEnumConfiguration;
    CTString m_sEnumElement;
    int32_t m_bInit = 0;
    int32_t m_bConnexion = 0;
    CTString m_sConnexion;
    CTString m_sUtilisateurCnx;
    CTString m_sMotPasseCnx;
    CTString m_sServeur;
    CTString m_sBase;
    CTString m_sFournisseur;
    int32_t m_nAcces = 0;
    CTString m_sInfosEtendues;
    uint32_t m_nOptionsCnx = 0;
    int32_t m_nOptionsCnxSupp = 0;
    int32_t m_bLogConnexion = 0;
    int32_t m_bConnecte = 0;
    int32_t m_bLogEcrit = 0;
    int32_t m_nModeLDAP = 0;
    int32_t m_bAvecFichier = 1;
    CTString m_sServeurLDAP;
    int32_t m_nPortLDAP = 389;
    int32_t m_nVersionLDAP = 3;
    CTString m_sBaseLDAP;
    int32_t m_nOptionLDAP = 0;
    int32_t m_bModeIntegre = 0;

    // The store's connection uses a provider other than the client/server
    // one (so the data files are not its own).
    // Opens the store's connection on the context (its fields above); the
    // engine's 70500 (already open) is dropped; any other refusal is copied
    // into m_clErreur and answers false.
    bool _bOuvreConnexion(INQContextExtended* piContexte);
    bool bConnexionAutreFournisseur() const;

protected:
    void __AjouteLogConnexion(const wchar_t* pszLoginSession);
    // The machine's address (desktop) or the browser's; false when the
    // virtual machine cannot say.
    bool __bGetAdresseIP(CTString* pAdresse, CXError* pclErreur) const;
    bool __bNetAdresseIP(CTString* pAdresse, CXError* pclErreur) const;
    bool __bNavigateurAdresseIP(CTString* pAdresse, CXError* pclErreur) const;
    bool __bInitEnumeration(const wchar_t** ppszElement, eGPW_ETAT* peEtat, const wchar_t* pszFenetre,
                            const wchar_t* pszConfiguration, const wchar_t* pszUtilisateurOuGroupe, int bGroupe);

private:
    bool __bAppelleAdresse(int nComposante, int nFonction, CTString* pAdresse, CXError* pclErreur) const;
    void _VideLogin();
};

// The virtual machine the stores and the session call (the session's
// CGroupware::ms_piVM).
IVM* GPU_piVM();
