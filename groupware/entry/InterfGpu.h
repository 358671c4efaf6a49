// The groupware interface the virtual machine asks for with proxy 31
// (IGpwUtilisateur, base/abi/IGpwUtilisateur.h): one per process while it
// is referenced. It owns the one groupware session (CGroupware) and
// forwards almost every operation to it; the module's language functions
// reach the same object through its non-virtual members. It keeps two
// caches of its own: the rights of the elements of the last window asked
// for (nRecupDroits), emptied at every login and logout so that a user
// never sees another's states, and the element-list buffers that arrive
// before the store is ready, handed over in arrival order at the launch.
#pragma once
#include <atomic>
#include <string>
#include <vector>

#include "base/abi/IGpwUtilisateur.h"
#include "base/containers/Tableau.h"
#include "base/objects/AddRefRelease.h"
#include "base/serial/KVBufferMark.h"
#include "base/strings/Tstring.h"
#include "base/strings/kldstr.h"
#include "groupware/store/HashStringToPtr.h"

class CCompoGPU;
class CGroupware;
class CKLBIN;
class CKLUtilisateur;
class ILibShop;

// One cached right: counted (atomic, starting at 1) through the interface
// the name index holds its values by.
class IDroitElement : public IInterfaceAddRefRelease {};

class CDroitElement : public CImplInterfaceAddRefRelease<IDroitElement, CAddRefRelease> {
public:
    explicit CDroitElement(const wchar_t* pszNom, eGPW_ETAT eEtat);
    CTString m_sNom;
    eGPW_ETAT m_eEtat;
};

// Declares each element the virtual machine enumerates (IVM slot 244) to the
// session; the session keeps those that take part in rights.
class CEnumerationElementGPU final : public IVM::IEnumerationElement {
public:
    explicit CEnumerationElementGPU(CGroupware* pclSession) : m_pclSession(pclSession) {}
    int vnGetVersionIEnumerationElement() override { return 1; }
    int vbEnumereElement(const wchar_t* pszElement, const wchar_t* pszFenetre, unsigned nOptions) override;

private:
    CGroupware* m_pclSession;
};

// One element-list buffer received before the store was ready; bTransmis
// once a launch handed it to the store (a later launch does not hand it
// again).
struct STInfoGPU {
    CXYString<wchar_t> sPrefixe;
    CKVBufferMark clBuffer;
    bool bTransmis = false;
};

class CInterfGpu final : public IGpwUtilisateur {
public:
    // ---- IGpwUtilisateur, in slot order ----
    int nGetVersion() override { return 6; }
    int nGetCompatSince() override { return 3; }
    int nGetDllNum_OBSOLETE() override { return 2; }
    int Release() override;
    int AddRef() override;
    void* pQueryProxy(int) override { return nullptr; }
    int vbLance(const wchar_t* pszProjet, int* pbContinue, CXError* pclErreur) override;
    int vbRecupInfoUtilisateur(int32_t eType, wchar_t* pszBuffer, size_t nTaille, CXError* pclErreur) override;
    void vSetUtilisateurModeTest(const wchar_t* pszLogin, const wchar_t* pszMotPasse) override;
    int vnOuvreLogin(void* hWnd, INQContextExtended* piContexte, CXError* pclErreur) override;
    // Completes the older form with no LDAP option.
    int vbInit_OBSOLETE(IVM* piVM, void* pLibShop, INQContextExtended* piContexte, CXError* pclErreur,
                        const wchar_t* pszRepBase, const STGroupwareUtilisateur& stConfiguration,
                        const wchar_t* pszRepOuURL1, const wchar_t* pszRepOuURL2, const wchar_t* pszURLLDAP,
                        int bLogConnexion) override;
    int vbEstFichierGPU(const wchar_t* pszNom) override;
    int vbEnumereDroit(const wchar_t** ppszElement, eGPW_ETAT* peEtat, const wchar_t* pszFenetre,
                       const wchar_t* pszConfiguration) override;
    int vbAutoriseElement(const wchar_t* pszElement, const wchar_t* pszFenetre) override;
    int vbEnumereElement(const wchar_t* pszElement, const wchar_t* pszFenetre, unsigned nOptions) override;
    void vChargementComposant(IVM* piVM, const wchar_t* pszProjet) override;
    const wchar_t* vpszGetNomCIKVGPUCNX_OBSOLETE() override;
    void vInitContexteEnumeration() override;
    int vbInit(IVM* piVM, void* pLibShop, INQContextExtended* piContexte, CXError* pclErreur,
               const wchar_t* pszRepBase, const STGroupwareUtilisateur& stConfiguration, const wchar_t* pszRepOuURL1,
               const wchar_t* pszRepOuURL2, const wchar_t* pszURLLDAP, int bLogConnexion, int nOptionLDAP) override;
    int vSetBufferGPU(const wchar_t* pszPrefixe, const CSimpleConstBufferBase& clBuffer) override;
    const wchar_t* vpszGetNomCIKVGPUCNX(const STGroupwareUtilisateur& stConfiguration) override;
    void vTermine() override;
    ~CInterfGpu() override;

    // The module's single interface, created when none exists, with one
    // more reference.
    static CInterfGpu* s_piDonne();
    // The live interface, or null.
    static CInterfGpu* s_piCourant();

    // The module object's own name for dropping its reference.
    int vRelease() { return Release(); }

    void SetComposante(CCompoGPU* pclCompo) { m_pclCompo = pclCompo; }
    CCompoGPU* pclGetComposante() const { return m_pclCompo; }
    int nGetCompte() const { return m_nCompte; }
    CGroupware* pclGetSession() const { return m_pclSession; }
    INQContextExtended* piGetContexte() const { return m_piContexte; }
    const std::vector<STInfoGPU*>& tabBuffersEnAttente() const { return m_tabBuffers; }

    // ---- Members the language functions call (forwarded to the session) ----
    bool bOuvre(INQContextExtended* piContexte, const wchar_t* pszRepCommun, const wchar_t* pszRepFichier,
                int* peLogin, CXError* pclErreur);
    bool bEnumereDroit(const wchar_t** ppszElement, eGPW_ETAT* peEtat, const wchar_t* pszFenetre,
                       const wchar_t* pszConfiguration, const wchar_t* pszUtilisateurOuGroupe, int bGroupe);
    bool bRechercheUtilisateur(const wchar_t* pszLogin, CKLUtilisateur* pUtilisateur, INQContextExtended* piContexte,
                               CXError* pclErreur);
    int eVerifUtilisateur(const wchar_t* pszLogin, const wchar_t* pszMotPasse, INQContextExtended* piContexte,
                          CXError* pclErreur);
    void Logout(INQContextExtended* piContexte, CXError* pclErreur);
    int nActiveUtilisateur(const wchar_t* pszCle, INQContextExtended* piContexte, CXError* pclErreur);
    int nMotPasseOublie(const wchar_t* pszLogin, INQContextExtended* piContexte, CXError* pclErreur);
    bool bAjouteOuModifieUtilisateur(int bAjoute, CKLUtilisateur* pUtilisateur, INQContextExtended* piContexte,
                                     CXError* pclErreur);
    bool bInitAnalyse(INQContextExtended* piContexte, CXError* pclErreur);
    // The session's login, bSansVerification as its flag (0 without a session).
    int eLogin(const wchar_t* pszLogin, const wchar_t* pszMotPasse, void* hWnd, const wchar_t* pszRepCommun,
               const wchar_t* pszRepFichier, int bSansVerification, INQContextExtended* piContexte,
               CXError* pclErreur);
    bool bRecupInfoUtilisateurEx(int32_t eType, wchar_t* pszBuffer, size_t nTaille, INQContextExtended* piContexte,
                                 CXError* pclErreur);
    bool bRecupInfoUtilisateurEx(int32_t eType, int* pnRes, INQContextExtended* piContexte, CXError* pclErreur);
    // Kind 0 the files directory, any other the common directory.
    bool bRecupInfoFichier(int32_t eFichier, wchar_t* pszBuffer, size_t nTaille, CXError* pclErreur);
    bool bHOuvreConnexion(INQContextExtended* piContexte, const wchar_t* pszConnexion, CXError* pclErreur);
    // In the current mode the connection is first described in the caller's
    // context (its slot 216); a refusal copies the context's last error.
    bool bHOuvreNouvelleConnexion(INQContextExtended* piContexte, CXError* pclErreur, const wchar_t* pszConnexion,
                                  const wchar_t* pszUtilisateur, const wchar_t* pszMotPasse,
                                  const wchar_t* pszServeur, const wchar_t* pszBase, const wchar_t* pszFournisseur,
                                  int32_t nAcces, const wchar_t* pszInfosEtendues, unsigned nOptions);
    bool bOuvreConfiguration(IVM* piVM, void* hWnd, INQContextExtended* piContexte, CXError* pclErreur);
    bool bOuvreSite(CXError* pclErreur);
    void SetInfoLDAP(const wchar_t* pszServeur, int nPort, const wchar_t* pszBase, int nVersion, int bAvecFichier,
                     int nOption);
    bool bEnModeLDAP() const;
    bool bAvecFichier() const;
    const wchar_t* pszGetServeurLDAP() const;
    const wchar_t* pszGetBaseLDAP() const;
    int nGetPortLDAP() const;
    int nGetVersionLDAP() const;
    bool bImportUtilisateursLDAP(INQContextExtended* piContexte, void* hWnd, CXError* pclErreur);
    bool bMotDePasseCrypte(int32_t eGenre, CXError* pclErreur) const;
    // Always with a new salt.
    bool bCrypteMotDePasse(const wchar_t* pszMotPasse, CKLBIN& bufResultat, CXError* pclErreur) const;
    bool bVerifMotDePasse(const wchar_t* pszLogin, const wchar_t* pszMotPasse, CXError* pclErreur,
                          CKLBIN* pStocke) const;
    // The configuration's LDAP flags word; 0 without a session or configuration.
    int eGetTypeIdentification() const;
    // The state of an element for a user or group: window-level (no
    // element) 3 or 2; an element of the window's enumeration its state,
    // 1 when absent. The window's rights are enumerated once per text, user
    // and group flag.
    int nRecupDroits(const wchar_t* pszNom, const wchar_t* pszElement, const wchar_t* pszUtilisateurOuGroupe,
                     int bGroupe);
    void __MajSSO(CXError*) {}
    // Empties the rights cache (at every login and logout).
    void ViderCacheDroits();

    // Declares the application's elements to the session (IVM slot 244).
    void __EnumereElement(IVM* piVM, const wchar_t* pszProjet);
    // The embedded library's database context for a groupware type.
    INQContextExtended* __piGetContexteNQCI(int32_t eType, ILibShop* piLibShop, CXError* pclErreur);

private:
    CInterfGpu();
    INQContextExtended* _piContexte(INQContextExtended* piAppelant) const {
        return m_piContexte ? m_piContexte : piAppelant;
    }
    bool _bSansSession(CXError* pclErreur) const;
    void _LibereBuffers();

    int m_nCompte = 0;
    CGroupware* m_pclSession = nullptr;
    INQContextExtended* m_piContexte = nullptr;
    CCompoGPU* m_pclCompo = nullptr;
    // The rights cache: its key, its elements in enumeration order (one
    // reference each, released with the array) and their index by name
    // (case and accents ignored; a second reference each).
    CTString m_sCacheTexte;
    CTString m_sCacheUtilisateur;
    int32_t m_nCacheGroupe = 0;
    bool m_bCacheValide = false;
    CTTableauPtr_vRelease<CDroitElement> m_tabCache{20, 30};
    CHashStringToPtr m_hashCache;
    std::vector<STInfoGPU*> m_tabBuffers;
    CKVBufferMark m_clBufferDirect;
};
