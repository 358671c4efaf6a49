/*
 * Runs the login sequence shared by the user stores, writes the connection log, keeps the
 * connection and LDAP settings, and starts a rights enumeration. eVerifLogin puts the login and
 * password into the fields before the derived store's checks run, since those read the fields; a
 * refusal empties both again. The connection setters only fill fields, which _bOuvreConnexion
 * later passes to the engine. bEnumereDroit needs a connected, initialised store: a call naming a
 * window builds the list, and calls without a window read on from m_nPosEnum.
 */
#include "groupware/store/DataBase.h"

#include <ctime>
#include <cwchar>
#include <cwctype>

#include "base/abi/INQContext.h"
#include "base/abi/IPasserellesExe.h"
#include "base/abi/IVM.h"
#include "base/abi/VMServices.h"
#include "base/runtime/DLLExecution.h"
#include "base/values/Any.h"
#include "groupware/session/Groupware.h"

bool GPU_bEstSuperviseur(const wchar_t* pszLogin) {
    return pszLogin && (wcscasecmp(pszLogin, L"SUPERVISEUR") == 0 || wcscasecmp(pszLogin, L"SUPERVISOR") == 0);
}

// In eVerifLogin this name skips the password check only when the product code is 30 and
// integrated mode is on; elsewhere it is treated like any other login. A null name answers false.
bool GPU_bEstVisiteur(const wchar_t* pszLogin) {
    return pszLogin && (wcscasecmp(pszLogin, L"Visiteur (non connecté)") == 0 ||
                        wcscasecmp(pszLogin, L"Visitor (not connected)") == 0);
}

IVM* GPU_piVM() { return CGroupware::ms_piVM; }

CDataBase::CDataBase(const wchar_t* pszApplication) : m_sApplication(pszApplication) {}

CDataBase::~CDataBase() = default;

// ---- Defaults of the operations a store may not offer ----

bool CDataBase::vbRechercheUtilisateur(const wchar_t*, CKLUtilisateur*, CXError* pclErreur) const {
    // The error object is optional throughout these defaults: with a null one the caller still
    // gets the refusal, without its reason.
    if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo2, GPUERR_NON_DISPONIBLE);
    return false;
}
int CDataBase::veVerifUtilisateur(const wchar_t*, const wchar_t*, CXError* pclErreur) const {
    if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo2, GPUERR_NON_DISPONIBLE);
    return GPW_LOGIN_ERREUR;
}
bool CDataBase::vbAjouteOuModifieUtilisateur(int, CKLUtilisateur*, CXError* pclErreur) const {
    if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo2, GPUERR_NON_DISPONIBLE);
    return false;
}
int CDataBase::vnActiveUtilisateur(const wchar_t*, CXError* pclErreur) const {
    if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo2, GPUERR_NON_DISPONIBLE);
    return GPW_LOGIN_ERREUR;
}
int CDataBase::vnMotPasseOublie(const wchar_t*, CXError* pclErreur) const {
    if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo2, GPUERR_NON_DISPONIBLE);
    return GPW_LOGIN_ERREUR;
}
bool CDataBase::vbGetMotPasse(const wchar_t*, int, CXYString<wchar_t>&, CKLBIN&, CXError* pclErreur) const {
    if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo2, GPUERR_NON_DISPONIBLE);
    return false;
}
bool CDataBase::vbMotDePasseCrypte(CXError* pclErreur) const {
    if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo2, GPUERR_NON_DISPONIBLE);
    return false;
}
int CDataBase::_veVerifUtilisateurActif(CXError* pclErreur) const {
    if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo2, GPUERR_NON_DISPONIBLE);
    // Answers 2, not the 4 of the other login defaults. eVerifLogin returns any non-zero value as
    // it is, so an integrated web login on a store without this operation ends with 2.
    return 2;
}

// ---- Connection and LDAP settings ----

bool CDataBase::bHOuvreNouvelleConnexion(INQContextExtended*, const wchar_t*, const wchar_t*, const wchar_t*,
                                         const wchar_t* pszConnexion, const wchar_t* pszUtilisateur,
                                         const wchar_t* pszMotPasse, const wchar_t* pszServeur,
                                         const wchar_t* pszBase, const wchar_t* pszFournisseur, _eHACCESS nAcces,
                                         const wchar_t* pszInfosEtendues, unsigned nOptions) {
    // An initialised store keeps its connection: the call still answers true but changes nothing,
    // so the description has to be given before vbInit. Nothing is opened here.
    if (m_bInit) return true;
    m_bConnexion = 1;
    m_sConnexion = pszConnexion;
    m_sUtilisateurCnx = pszUtilisateur;
    m_sMotPasseCnx = pszMotPasse;
    m_sServeur = pszServeur;
    m_sBase = pszBase;
    m_sFournisseur = pszFournisseur;
    m_nAcces = nAcces;
    m_sInfosEtendues = pszInfosEtendues;
    m_nOptionsCnx = nOptions;
    return true;
}

bool CDataBase::bHOuvreConnexion(INQContextExtended* piContexte, const wchar_t* pszConnexion) {
    if (m_bInit) return true;
    m_bConnexion = 1;
    m_sConnexion = pszConnexion;
    INQDescriptionConnexion* pi = piContexte ? piContexte->vpiGetDescriptionConnexion(pszConnexion) : nullptr;
    // With no description in the context only the name is known; the other fields keep what they
    // held and go to the engine like that.
    if (!pi) return true;
    m_sUtilisateurCnx = pi->vpszGetUtilisateur();
    m_sMotPasseCnx = pi->vpszGetMotDePasse();
    m_sServeur = pi->vpszGetServeur();
    m_sBase = pi->vpszGetBase();
    m_sFournisseur = pi->vpszGetProvider();
    m_nAcces = pi->vnGetAcces();
    m_sInfosEtendues = pi->vpszGetInfosEtendues();
    m_nOptionsCnx = pi->vnGetOptions();
    m_nOptionsCnxSupp = static_cast<int32_t>(pi->vnGetOptionsPlus());
    return true;
}

bool CDataBase::_bOuvreConnexion(INQContextExtended* piContexte) {
    if (!piContexte->vbOuvreConnexion(m_sConnexion.pszGet(), m_sUtilisateurCnx.pszGet(), m_sMotPasseCnx.pszGet(),
                                      m_sServeur.pszGet(), m_sBase.pszGet(), m_sFournisseur.pszGet(), m_nAcces,
                                      m_sInfosEtendues.pszGet(), m_nOptionsCnx,
                                      static_cast<uint32_t>(m_nOptionsCnxSupp))) {
        // The engine's error object, or its code alone when it keeps none.
        CXError* p = piContexte->vpclGetLastError();
        const unsigned nCode = p ? p->nGetUserErrorCode() : static_cast<unsigned>(piContexte->vnGetLastErrorCode());
        if (nCode != 70500) {
            if (p)
                m_clErreur.Copy(p);
            else
                m_clErreur.SetUserError(&gstMyModuleInfo2, GPUERR_CONNEXION);
            return false;
        }
        // The connection is already open: the engine's notice is dropped.
        if (p) p->RAZ();
    }
    return true;
}

// Without a described connection the answer is false whatever the provider field holds. True makes
// the library store leave the file directory unset and empty the files' password.
bool CDataBase::bConnexionAutreFournisseur() const {
    return m_bConnexion && wcscasecmp(m_sFournisseur.pszGet(), GPU_FOURNISSEUR_CS) != 0;
}

void CDataBase::SetInfoLDAP(const wchar_t* pszServeur, int nPort, const wchar_t* pszBase, int nVersion,
                            int bAvecFichier, int nOption) {
    m_nModeLDAP |= 1;
    m_sServeurLDAP = pszServeur;
    m_nPortLDAP = nPort;
    m_sBaseLDAP = pszBase;
    m_nVersionLDAP = nVersion;
    // With 0 here and LDAP mode on, the store works without data files: the library store
    // initialises without opening any, and bEnumereDroit answers false.
    m_bAvecFichier = bAvecFichier;
    m_nOptionLDAP = nOption;
}

// ---- Login ----

void CDataBase::_VideLogin() {
    m_sLogin.Vide();
    m_sMotPasse.Vide();
}

int CDataBase::eVerifLogin(const wchar_t* pszLogin, const wchar_t* pszMotPasse, int bSansVerification, HWND hWnd,
                           INQContextExtended* piContexte, int* pbDrapeauLogin, CXError* pclErreur,
                           const wchar_t* pszLoginSession) {
    // Must come before m_sLogin is overwritten. Another name allows a new log line, the same name
    // in other letters does not: after "user1", "USER1" keeps the flag and "user2" clears it.
    if (wcscasecmp(pszLogin ? pszLogin : L"", m_sLogin.pszGet()) != 0) m_bLogEcrit = 0;
    m_sLogin = pszLogin;
    m_sMotPasse = pszMotPasse;
    int nDrapeau = 0;
    if (pbDrapeauLogin) *pbDrapeauLogin = 0;
    if (!bSansVerification && m_bAvecFichier) {
        const int nLogin = _veVerifLogin(hWnd, piContexte, pclErreur);
        // Result 5 lets the user in as 0 does. It is kept aside as flag 1 and reaches the caller
        // only after the last check, so a refusal leaves *pbDrapeauLogin at 0.
        if (nLogin == GPW_LOGIN_ADMINISTRATION) {
            nDrapeau = 1;
        } else if (nLogin != GPW_LOGIN_OK) {
            _VideLogin();
            return nLogin;
        }
        const bool bWebIntegre = CInformationDLL::ms_nCodeProduitExecution == 30 && m_bModeIntegre;
        if (bWebIntegre) {
            // Activation is checked before the password, so an inactive account is refused with
            // its own code whatever password was typed.
            const int n = _veVerifUtilisateurActif(pclErreur);
            if (n != 0) {
                _VideLogin();
                return n;
            }
        }
        // No LDAP directory here: only the supervisor, checked by password,
        // gets in while LDAP mode is on.
        if (m_nModeLDAP && !GPU_bEstSuperviseur(pszLogin)) {
            if (pclErreur) {
                pclErreur->SetUserError(&gstMyModuleInfo2, GPUERR_NON_DISPONIBLE);
                pclErreur->AddUserMessageFirst(&gstMyModuleInfo2, GPUMSG_LDAP_INDISPONIBLE);
            }
            _VideLogin();
            return GPW_LOGIN_ERREUR;
        }
        const bool bSansMotPasse = !pszMotPasse || (bWebIntegre && GPU_bEstVisiteur(pszLogin));
        if (!bSansMotPasse) {
            // The store checks the password against m_sLogin, which _veVerifLogin may have
            // replaced, while the supervisor and visitor tests use the name as the caller gave it.
            const int n = _veVerifMotPasse(m_sMotPasse.pszGet(), pclErreur);
            if (n != 0) {
                _VideLogin();
                return n;
            }
        }
        if (pbDrapeauLogin) *pbDrapeauLogin = nDrapeau;
        if (m_bLogConnexion) __AjouteLogConnexion(pszLoginSession);
    }
    m_bConnecte = 1;
    return GPW_LOGIN_OK;
}

void CDataBase::Logout() {
    m_bConnecte = 0;
    // Clearing the flag lets the same user be logged again at the next login; without it
    // eVerifLogin would see an unchanged name.
    m_bLogEcrit = 0;
    _VideLogin();
}

// ---- Connection log ----

void CDataBase::__AjouteLogConnexion(const wchar_t* pszLoginSession) {
    if (m_bLogEcrit) return;
    // Nothing is logged when the session's login equals the one just checked, and the flag stays
    // 0. A null session login goes on to the log.
    if (pszLoginSession && wcscasecmp(pszLoginSession, m_sLogin.pszGet()) == 0) return;
    m_bLogEcrit = 1;
    CXYString<wchar_t> sProjet;
    _GetNomCibleProjet(&sProjet);
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    wchar_t szDate[16];
    wchar_t szHeure[16];
    // tm_year counts from 1900 and tm_mon from 0, hence the two shifts. The zero padding keeps the
    // date at eight digits and the time at four.
    std::swprintf(szDate, 16, L"%04d%02d%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
    std::swprintf(szHeure, 16, L"%02d%02d", tm.tm_hour, tm.tm_min);
    CTString sAdresse;
    _CXErrorModule2 clErreur;
    // No line is written when the machine cannot be asked. A call that succeeds without a usable
    // address still logs, with the address empty.
    if (!__bGetAdresseIP(&sAdresse, &clErreur)) return;
    _vAjouteLogConnexion(m_sLogin.pszGet(), sProjet.pszGet(), szDate, szHeure, sAdresse.pszGet());
}

bool CDataBase::__bAppelleAdresse(int nComposante, int nFonction, CTString* pAdresse, CXError* pclErreur) const {
    IVM* piVM = GPU_piVM();
    if (!piVM) return false;
    CAny clResultat;
    // The place for the result is given before the call, because bAppelleFonction takes no
    // parameter for it.
    piVM->bRecoitResultat(&clResultat);
    if (!piVM->bAppelleFonction(nComposante, nFonction, 0, 0, pclErreur)) return false;
    CXYString<wchar_t> s;
    // An empty text, or a fill result of 100 or more, leaves *pAdresse untouched, yet the method
    // answers true.
    if (clResultat.__nFillString(s, nullptr) < 100 && s.pszGet()[0] != 0) *pAdresse = s.pszGet();
    return true;
}

bool CDataBase::__bNetAdresseIP(CTString* pAdresse, CXError* pclErreur) const {
    return __bAppelleAdresse(10, 28, pAdresse, pclErreur);
}
bool CDataBase::__bNavigateurAdresseIP(CTString* pAdresse, CXError* pclErreur) const {
    return __bAppelleAdresse(31, 117, pAdresse, pclErreur);
}
bool CDataBase::__bGetAdresseIP(CTString* pAdresse, CXError* pclErreur) const {
    return CInformationDLL::ms_nCodeProduitExecution == 0 ? __bNetAdresseIP(pAdresse, pclErreur)
                                                          : __bNavigateurAdresseIP(pAdresse, pclErreur);
}

void CDataBase::_GetNomCibleProjet(CXYString<wchar_t>* pNom) const {
    ILibShop* piShop = CGroupware::ms_piLibShop ? CGroupware::ms_piLibShop : CInformationDLL::ms_piLibShop;
    if (!piShop || !pNom) return;
    _CXErrorModule2 clErreur;
    auto* piProjet = static_cast<IVMProjet*>(piShop->pQueryInterface(3, 0, 16, 1, L"VMProjet", GPU_MODULE, &clErreur));
    if (!piProjet) return;
    const wchar_t* pszNom = piProjet->pszGetNomTexte();
    std::wstring s;
    // Only product code 0 has a path to cut: "C:\Apps\Sales.v2.prj" becomes "Sales.v2.prj", then
    // "Sales.v2", and finally "SALES.V2". The last dot alone marks the extension.
    if (CInformationDLL::ms_nCodeProduitExecution == 0 && pszNom && *pszNom) {
        std::wstring sChemin = pszNom;
        for (wchar_t& c : sChemin)
            if (c == L'\\') c = L'/';
        const size_t nBarre = sChemin.rfind(L'/');
        s = nBarre == std::wstring::npos ? sChemin : sChemin.substr(nBarre + 1);
        const size_t nPoint = s.rfind(L'.');
        if (nPoint != std::wstring::npos) s.erase(nPoint);
    }
    // Serves the other product codes, and a path whose file name is all extension: "/x/.prj" is
    // cut to nothing, so the whole text is used.
    if (s.empty()) s = pszNom ? pszNom : L"";
    for (wchar_t& c : s) c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
    *pNom = CXYString<wchar_t>(s.c_str());
    // The release waits until here because pszNom comes from the project and is read until the
    // name has been built.
    piProjet->vLibere();
}

// ---- Rights enumeration ----

bool CDataBase::__bInitEnumeration(const wchar_t** ppszElement, eGPW_ETAT* peEtat, const wchar_t* pszFenetre,
                                   const wchar_t* pszConfiguration, const wchar_t* pszUtilisateurOuGroupe,
                                   int bGroupe) {
    // The position, window and configuration are set before _vbFiltreLoginApplication, which
    // builds the list from these fields. True means that an element has already been handed out,
    // false that the caller must go on to _vbEnumereDroit.
    m_nPosEnum = 0;
    m_sEnumFenetre = pszFenetre;
    m_sEnumConfiguration = pszConfiguration;
    m_sEnumElement.Vide();
    if (ppszElement) *ppszElement = nullptr;
    if (_vbFiltreLoginApplication(pszUtilisateurOuGroupe, bGroupe, pszFenetre)) return false;
    // Unknown user or group: the window itself, state 4.
    m_sEnumElement = pszFenetre;
    if (ppszElement) *ppszElement = m_sEnumElement.pszGet();
    if (peEtat) *peEtat = GPW_ETAT_INCONNU;
    return true;
}

bool CDataBase::bEnumereDroit(const wchar_t** ppszElement, eGPW_ETAT* peEtat, const wchar_t* pszFenetre,
                              const wchar_t* pszConfiguration, const wchar_t* pszUtilisateurOuGroupe, int bGroupe) {
    if (!m_bConnecte || !m_bInit || (m_nModeLDAP && !m_bAvecFichier)) return false;
    if (pszFenetre && *pszFenetre &&
        __bInitEnumeration(ppszElement, peEtat, pszFenetre, pszConfiguration, pszUtilisateurOuGroupe, bGroupe))
        return true;
    // After the unknown-user answer the position is still 0, so the next call without a window
    // ends the enumeration here with false.
    return _vbEnumereDroit(ppszElement, peEtat, pszFenetre, pszConfiguration, -1);
}
