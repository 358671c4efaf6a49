// The groupware module object (proxy 60): the object the virtual machine
// calls the groupware language through. Outside backend-service mode it
// binds the module's groupware interface (proxy 31) when the virtual
// machine has set it up. It also owns the link to the module's embedded
// compiled libraries (s_bInitLEOk), set up once for the whole module.
#pragma once
#include "base/component/KLL.h"
#include "base/strings/kldstr.h"
#include "groupware/pages/ContexteParcours.h"
#include "groupware/pages/EnumereSousElement.h"

class CAny;
class CInterfGpu;
class CKLBIN;
class CKLOAuthParametres;
class CKLUtilisateur;
class CXError;
class INQContextExtended;
class IVM;
class CLangageExterne;
class IObjetComposante;
class IAppelMethode;
class IKLTableau;
class IOAuth2ParamsMOSA;
class IOpenIDParamsMOSA;
class IObjetAPCodePage;
class IVMData;
class CTabInfoChamp;

class CCompoGPU : public CKLLibrary {
public:
    CCompoGPU() = default;
    ~CCompoGPU() override;

    int nGetVersion() override { return 8; }
    int nGetCompatSince() override { return 2; }
    int nGetDllNum_OBSOLETE() override { return 2; }

    // 1: a new element look-up (CEnumereElement, the caller's to Release)
    // bound to this object; null in backend-service mode and for every
    // other number.
    void* pQueryProxy(int nProxy) override;
    // Backend-service mode: true, nothing bound. Otherwise binds the
    // groupware interface (proxy 31) and gives it a back pointer; false
    // when none comes back.
    int bFinInit() override;

    CInterfGpu* piGetInterfGpu() const { return m_piInterfGpu; }
    void SetInterfGpu(CInterfGpu* pi) { m_piInterfGpu = pi; }

    // Makes sure the external-language link to the embedded libraries is
    // up: binds the virtual machine's entry points, creates the "KVGPU"
    // context and, in backend-service mode, opens the desktop library (8117,
    // or 8119 in the English version). False, flag left clear, when a step
    // fails: the next call tries again.
    static bool s_bInitLEOk();
    // Backend-service mode: opens the desktop library and answers whether
    // that worked; otherwise true without opening anything.
    static bool __s_bChargeKVL();
    static int ms_bInitLEOk;

    // ---- Language functions (groupware/entry/FonctionsGPU*.cpp) ----
    // Login, opening and rights (FonctionsGPU.cpp). In backend-service mode
    // each answers its default without the groupware interface. The strings
    // are handed on as the stubs give them (null allowed).
    int gpwLogin(const wchar_t* pszLogin, const wchar_t* pszMotPasse);
    int gpwLogin(const wchar_t* pszLogin, const wchar_t* pszMotPasse, const wchar_t* pszRepCommun);
    int gpwLogin(const wchar_t* pszLogin, const wchar_t* pszMotPasse, const wchar_t* pszRepFichier,
                 const wchar_t* pszRepCommun);
    int gpwLogin(const wchar_t* pszLogin, const wchar_t* pszMotPasse, int bSansVerification);
    int gpwLogin(const wchar_t* pszLogin);
    int gpwOuvre();
    int gpwOuvre(const wchar_t* pszRepFichier);
    int gpwOuvre(const wchar_t* pszRepFichier, const wchar_t* pszRepCommun);
    int gpwOuvreConnexion(const wchar_t* pszConnexion);
    int gpwOuvreConnexion(const wchar_t* c, const wchar_t* u, const wchar_t* p, const wchar_t* s4, const wchar_t* s5);
    int gpwOuvreConnexion(const wchar_t* c, const wchar_t* u, const wchar_t* p, const wchar_t* s4, const wchar_t* s5,
                          int nAcces);
    int gpwOuvreConnexion(const wchar_t* c, const wchar_t* u, const wchar_t* p, const wchar_t* s4, const wchar_t* s5,
                          int nAcces, const wchar_t* s7);
    int gpwOuvreConnexion(const wchar_t* c, const wchar_t* u, const wchar_t* p, const wchar_t* s4, const wchar_t* s5,
                          int nAcces, const wchar_t* s7, int nOptions);
    int gpwOuvreConnexion(const wchar_t* c, const wchar_t* u, const wchar_t* p, const wchar_t* s4, const wchar_t* s5,
                          const wchar_t* s6);
    int gpwOuvreConnexion(const wchar_t* c, const wchar_t* u, const wchar_t* p, const wchar_t* s4, const wchar_t* s5,
                          const wchar_t* s6, int nAcces);
    int gpwOuvreConnexion(const wchar_t* c, const wchar_t* u, const wchar_t* p, const wchar_t* s4, const wchar_t* s5,
                          const wchar_t* s6, int nAcces, const wchar_t* s7);
    int gpwOuvreConnexion(const wchar_t* c, const wchar_t* u, const wchar_t* p, const wchar_t* s4, const wchar_t* s5,
                          const wchar_t* s6, int nAcces, const wchar_t* s7, int nOptions);
    int gpwOuvreConnexion(const wchar_t* c, const wchar_t* pszTexte);
    int gpwOuvreConnexion(const wchar_t* c, const wchar_t* pszTexte, int nAcces);
    int gpwInitAnalyse();
    int gpwOuvreConfiguration();
    int gpwOuvreSite();
    // Whether the password is the current user's: false when the project
    // does not enable the user groupware. The integer is not used.
    int ValideMotDePasse(const wchar_t* pszMotPasse);
    int ValideMotDePasse(const wchar_t* pszMotPasse, int n);
    int gpwMode();
    int gpwRecupDroits(const wchar_t* pszNom);
    int gpwRecupDroits(const wchar_t* pszNom, const wchar_t* pszElement);
    int gpwRecupDroits(const wchar_t* pszNom, const wchar_t* pszElement, const wchar_t* pszUtilisateur);
    int gpwRecupDroits(const wchar_t* pszNom, const wchar_t* pszElement, const wchar_t* pszUtilisateur, int bGroupe);
    void gpwOuvreSessionLDAP(const wchar_t* pszServeur);
    void gpwOuvreSessionLDAP(const wchar_t* pszServeur, int nPort);
    void gpwOuvreSessionLDAP(const wchar_t* pszServeur, int nPort, int nVersion);
    void gpwOuvreSessionLDAP(const wchar_t* pszServeur, int nPort, int nVersion, int bAvecFichier);
    void gpwOuvreSessionLDAP(const wchar_t* pszServeur, int nPort, int nVersion, int bAvecFichier,
                             const wchar_t* pszBase);
    void gpwOuvreSessionLDAP(const wchar_t* pszServeur, int nPort, int nVersion, int bAvecFichier,
                             const wchar_t* pszBase, int nOption);
    // Users and passwords (FonctionsGPUUtilisateur.cpp).
    // A new user object (the empty one when nothing is found), with its
    // reference for the caller.
    CKLUtilisateur* gpwRechercheUtilisateur(const wchar_t* pszLogin);
    int gpwAjouteUtilisateur(CKLUtilisateur* pUtilisateur);
    int gpwModifieUtilisateur(CKLUtilisateur* pUtilisateur);
    void gpwDeconnecteUtilisateur();
    int gpwActiveUtilisateur(const wchar_t* pszCle);
    int gpwMotPasseOublie(const wchar_t* pszLogin);
    int gpwVerifieUtilisateur(const wchar_t* pszLogin, const wchar_t* pszMotPasse);
    int gpwMotsDePasseCryptes(int nGenre);
    int gpwMotsDePasseCryptes();
    CKLBIN gpwCrypteMotDePasse(const wchar_t* pszMotPasse);
    int gpwVerifieMotDePasse(const wchar_t* pszLogin, const wchar_t* pszMotPasse);
    int gpwVerifieMotDePasse(const wchar_t* pszLogin, const wchar_t* pszMotPasse, CKLBIN clStocke);
    // EnumereSousElement's syntax with the name only: options 0.
    CXYString<wchar_t> EnumereSousElement(const wchar_t* pszNom) { return EnumereSousElement(pszNom, 0); }
    // Information on the current user and the groupware's files (FonctionsGPUInfo.cpp).
    CAny gpwRecupInfoUtilisateur(int nInfo);
    CXYString<wchar_t> gpwRecupInfoFichier(int nInfo);
    // The fixed names of the special users and groups, in the language of
    // the groupware's names (CGroupware::ms_bVersionUS).
    CXYString<wchar_t> gpwSuperviseur();
    CXYString<wchar_t> gpwDefaut();
    CXYString<wchar_t> gpwAucun();
    CXYString<wchar_t> gpwVisiteur();
    CXYString<wchar_t> gpwUtilisateursEnregistres();
    // This build has no LDAP directory of its own to query: false, false,
    // and the integer 0 for kinds 0, 2, 3 (the empty text otherwise; always
    // the integer 0 in backend-service mode).
    int gpwEnModeLDAP();
    int gpwImportUtilisateursLDAP();
    CAny gpwRecupInfoLDAP(int nInfo);
    // The OAuth logins of the desktop groupware: declared, without effect.
    void gpwAjouteAuthLogin(IOAuth2ParamsMOSA* pi, int n);
    void gpwAjouteAuthLogin(IOAuth2ParamsMOSA* pi, const wchar_t* psz);
    void gpwAjouteAuthLogin(IOpenIDParamsMOSA* pi, int n);
    void gpwAjouteAuthLogin(IOAuth2ParamsMOSA* pi, const wchar_t* psz, const wchar_t* psz2);
    void gpwAjouteAuthLogin(IOpenIDParamsMOSA* pi, const wchar_t* psz);
    void gpwAjouteAuthLogin(IOpenIDParamsMOSA* pi, const wchar_t* psz, const wchar_t* psz2);
    // No identity object in any mode.
    IObjetComposante* gpwAuthLogin(int n);
    IObjetComposante* gpwAuthLogin(int n, int m);
    // No table entry leads here: false.
    int gpwAuthExiste(int n);
    int gpwAuthExiste(int n, int m);
    // The backend service's functions (FonctionsGPUDistant.cpp), reporting
    // through the module object's error. gpwAuthLogin(parameters), the
    // group and the biometric functions answer the empty binary string,
    // false and false outside backend-service mode.
    int gpwOuvre(IAppelMethode* piProcedure);
    int gpwOuvre(IAppelMethode* piProcedure, int n);
    IKLTableau* gpwListeOAuthParametres();
    // A new user object with its reference for the caller.
    CKLUtilisateur* gpwConnecteDistant(CKLBIN clJeton);
    CKLUtilisateur* gpwConnecteDistant();
    // The two values (the binary string and the user) in the call's holder
    // of several values (IVM slots 273 and 254); null without one.
    void* gpwConnecteDistant(CKLOAuthParametres* pParametres, CKLBIN clJeton);
    void* gpwConnecteDistant(const wchar_t* pszLogin, const wchar_t* pszMotPasse);
    int gpwReinitialiseMotDePasse(const wchar_t* pszLogin);
    CKLBIN gpwAuthLogin(CKLOAuthParametres* pParametres);
    int gpwAjouteUtilisateurDansGroupe(const wchar_t* pszGroupe);
    int gpwAjouteUtilisateurDansGroupe(const wchar_t* pszGroupe, int bFlag);
    int gpwVerificationBiometrique();
    int gpwVerificationBiometrique(int bActive);
    // ---- Walk contexts over page elements (groupware/pages/EnumereElement.cpp) ----
    // The cached context of a dotted path: the one an enumeration of exactly
    // that name holds, else the top-level context of the first component
    // asked for the rest; null when missing.
    CCtxParcours* __pclGetParcours(const wchar_t* pszChemin);
    // The context of a name (mapped with flag 1): from the cache, else a
    // page context for a page name, else (bCree) the child context built
    // under its parent's. Null with the error filled (20004, 20012, 20013 or
    // the page gate's).
    CCtxParcours* __pclRecupereParcours(const wchar_t* pszNom, bool bCree, int nDrapeaux, IVMData* piData,
                                        CXError* pclErreur);
    // The same, restarted with the walk flags.
    CCtxParcours* __pclInitParcours(const wchar_t* pszNom, bool bCree, int nDrapeaux, IVMData* piData,
                                    CXError* pclErreur);
    CCtxParcours* __pclInitContexteFils(const wchar_t* pszParent, const wchar_t* pszFils, const wchar_t* pszNomComplet,
                                        int nDrapeaux, IVMData* piData, CXError* pclErreur);
    // The page object of a dotted name with a reference for the caller;
    // null when there is none. The error object is left clear.
    IObjetAPCodePage* piGetObjet(const wchar_t* pszNom, IVMData* piData, CXError* pclErreur);
    IObjetAPCodePage* __piGetObjet(const wchar_t* pszNom, IVMData* piData, CXError* pclErreur);
    // Destroys every top-level walk context, newest first.
    void __LibereParcours();
    // The page of that name from the page gate (acquired first when none is
    // held), with a reference for the caller; null with the error filled.
    // The data interface is not used: the gate gets the current call's IVM.
    IPagePrincipale* __piGetPage(const wchar_t* pszPage, int nDrapeaux, IVMData* piData, CXError* pclErreur);

    // ---- Sub-element enumeration (groupware/pages/EnumereSousElement.cpp) ----
    // The options of EnumereSousElement (combinable).
    enum : int {
        ENUM_DEBUT = 1,                 // start a new enumeration of the name
        ENUM_PANNEAUX = 2,              // context walk: tab controls give their pane numbers
        ENUM_GROUPES = 4,               // the groups of controls
        ENUM_MENU_PRINCIPAL = 8,        // a page name: its main menu
        ENUM_MENUS_CONTEXTUELS = 16,    // a page name: its context menus
        ENUM_PARCOURS_CONTEXTE = 0x40000000,  // with ENUM_DEBUT: over the walk contexts
    };
    // The next sub-element name of the enumeration of pszNom; "" at its end.
    CXYString<wchar_t> EnumereSousElement(const wchar_t* pszNom, int nOptions);
    // The n-th control of the page (from 1) as one tab-separated line; ""
    // out of range (the tree is then emptied).
    CXYString<wchar_t> gpwEnumereChamp(const wchar_t* pszPage, int n);
    // The module object's end: enumerations, tree and walk contexts cleared,
    // the groupware interface released.
    void TermCompo() override;

    CXYString<wchar_t> __czEnumereSousElement(const wchar_t* pszNom, int nOptions);
    CXYString<wchar_t> __czEnumereSousElement_OLD(const wchar_t* pszNom, int nOptions);
    STCtxEnumSousElement* __pstGetCtxEnumSousElement(const wchar_t* pszNom, int nOptions, bool bInutilise);
    void __VideCtxEnumSousElement();
    bool __bVerifInitEnumereChamp(const wchar_t* pszPage, const wchar_t* pszAutre, bool bNommage, bool& bInutilise);
    bool __bInitTabInfoChamp(const wchar_t* pszPage, const wchar_t* pszAutre, bool bNommage, bool& bInutilise,
                             CXError* pclErreur);
    CTabInfoChamp* pclGetTabInfoChamp() const { return m_clTabInfoChamp.pclGet(); }

private:
    static bool __s_bInitKV();
    // What the language functions fetch from the virtual machine of the
    // current call (null, 0 or false without a call record).
    IVM* __piVM() const;
    INQContextExtended* __piContexte();
    void* __hFenetreParent() const;
    void __AvantFenetre() const;
    bool __bArgumentAbsent(int nArgument) const;
    // The bound groupware interface; without one, user error 20009 in the error.
    CInterfGpu* __piInterf(CXError* pclErreur) const;
    // Raises the error at level 2, or as it stands, when it holds an error.
    void __LeveNiveau2(CXError& clErreur);
    void __LeveTel(CXError& clErreur);
    int __nLogin(const wchar_t* pszLogin, const wchar_t* pszMotPasse, const wchar_t* pszRepCommun,
                 const wchar_t* pszRepFichier, int bSansVerification);
    int __nOuvre(const wchar_t* pszRepCommun, const wchar_t* pszRepFichier);
    int __bOuvreNouvelleConnexion(bool bTesteAbsents, const wchar_t* s1, const wchar_t* s2, const wchar_t* s3,
                                  const wchar_t* s4, const wchar_t* s5, const wchar_t* s6, int nAcces,
                                  const wchar_t* s7, int nOptions);
    static bool __bGroupwareDuProjet();
    int __nRecupDroits(const wchar_t* pszNom, const wchar_t* pszElement, const wchar_t* pszUtilisateur, int bGroupe);
    static CKLUtilisateur* __pclNouvelUtilisateur();
    int __bVerifieMotDePasse(const wchar_t* pszLogin, const wchar_t* pszMotPasse, CKLBIN* pStocke);
    // The two-value result of gpwConnecteDistant; the user's reference goes to the holder.
    void* __pDeuxValeurs(const CKLBIN& clResultat, CKLUtilisateur* pUtilisateur);
    CInterfGpu* m_piInterfGpu = nullptr;
    CListeCtxParcours m_lstParcours;
    // The walk context of the enumeration of exactly that name; null when none.
    CCtxParcours* __pclGetParcoursEnumeration(const wchar_t* pszNom);
    // The data interface of the current call's virtual machine (IVM 122).
    IVMData* __piGetVMData();
    CArbreCompoGPU m_clTabInfoChamp;
    CTableEnumSousElement m_tabEnumSousElement;
    CTemplateHashTableNomLogique<CXYString<wchar_t>, int, const wchar_t*> m_tabParcoursAncien;
    int m_nModePage = 0;
};

// The module's one external-language context, through which the embedded
// libraries' procedures run.
extern CLangageExterne gclCtxLe2;
// The number of the desktop library for the current language.
int GPU_nRessourceBureau();
