// CBaaSAppelKL: the groupware's calls into its backend-service library
// "KVGPU_BAAS". The module does not speak to the remote service itself: it
// runs the library's procedures ("KVGPU_BAAS.COL_BAAS.<name>") through its
// external-language context, as the store over the embedded library does,
// for the language functions of the backend-service mode and for the mobile
// interface (CGPUMobile).
//
// Before the first CGPUMobile::vbInit every operation answers at once,
// without a library call: false, 4, the empty text, or true for
// s_bAutoriseElement (every element is allowed). Afterwards the library's
// errors reach the caller only through s_bErreurDetectee (its code, its
// message, level 2): the integer operations then answer 4, the boolean ones
// false. A call that cannot be made (the link down, the procedure raised)
// gives the same answers.
#pragma once
#include <cstdint>

#include "base/strings/kldstr.h"
#include "groupware/store/DataBase.h"

class CKLBIN;
class CKLOAuthParametres;
class CKLUtilisateur;
class CXError;
class IAppelMethode;
class IKLTableau;
class IVM;
struct STGPUBaaS;

class CBaaSAppelKL {
public:
    virtual ~CBaaSAppelKL() = default;

    // Set by s_Init; stays set for the life of the module.
    static bool ms_bInitLE;
    // The element name of the last rights enumeration, which the pointer
    // handed out points into until the next enumeration call.
    static CXYString<wchar_t> ms_czCache;

    // "SetParametre"(S2, S3, S4, S1, S5, S6, S7, S8); null texts are sent
    // empty. ms_bInitLE is set first; a second call resends the settings.
    static void s_Init(const STGPUBaaS& stParametres);

    // "RecupInfoUtilisateur"(n) read as a boolean, or as a text.
    static bool s_bGetInfoUtilisateur(int n);
    static CXYString<wchar_t> s_czGetInfoUtilisateur(int n);
    static void s_DeconnecteUtilisateur();
    static bool s_bActiveVerifBiometrique(int b);
    static bool s_bVerifBiometriqueActive();

    // "nGetLastError" then "sGetLastError": false when the code is 0 and the
    // message empty; otherwise the code becomes the error's user code, the
    // message its first user message, its level 2, and true (a code 0 with
    // a message is an error).
    static bool s_bErreurDetectee(CXError* pclErreur);

    // "bufAuthLogin"(ClientID, Type, URLAuth): the login request of an OAuth
    // provider into buf; true when no error was detected.
    static bool s_bAuthLogin(CKLOAuthParametres* pclParametres, CKLBIN& buf, CXError* pclErreur);
    // "nAjouteUtilisateur"(user object).
    static int s_nAjouteUtilisateur(CKLUtilisateur* pclUtilisateur, CXError* pclErreur);
    // The three logins: each hands the library an empty user object it
    // fills and answers the connection value (binary) into bufRes / buf.
    static bool s_bAuthConnecte(int64_t nIdentifiant, const CKLBIN& buf, CKLBIN& bufRes,
                                CKLUtilisateur* pclUtilisateur, CXError* pclErreur);
    static bool s_bLoginConnecte(const wchar_t* pszLogin, const wchar_t* pszMotPasse, CKLBIN& bufRes,
                                 CKLUtilisateur* pclUtilisateur, CXError* pclErreur);
    static bool s_bTokenConnecte(CKLBIN& buf, CKLUtilisateur* pclUtilisateur, CXError* pclErreur);
    static int s_nReinitialiseMotDePasse(const wchar_t* pszLogin, CXError* pclErreur);
    // "nOuvreLogin"(the procedure, n).
    static int s_nOuvreLogin(IAppelMethode* piProcedure, int n, CXError* pclErreur);
    static bool s_bAjouteUtilisateurDansGroupe(const wchar_t* pszGroupe, int b, CXError* pclErreur);
    static bool s_bAutoriseElement(const wchar_t* pszElement, const wchar_t* psz2);
    // "sEnumereDroit"(psz1, psz2): one rights line "element<TAB>state"; false
    // for an empty answer (the end). A line without TAB is all element
    // name, with state 0.
    static bool s_bEnumereDroit(const wchar_t** ppszElement, eGPW_ETAT* peEtat, const wchar_t* psz1,
                                const wchar_t* psz2);
    // The providers ("nInitParcoursProvider", then "sGetInfoProvider"(i) for
    // i = 1..n) into the array as gpwOAuthParamètres objects; an empty line
    // leaves its position as it is. False when an error was detected (the
    // array then empty) or the array refuses its size or an element.
    static bool s_bGetTabProvider(IVM* piVM, IKLTableau* piTableau, CXError* pclErreur);

    // The procedure's path: "KVGPU_BAAS.COL_BAAS.<name>".
    static CXYString<wchar_t> s_sChemin(const wchar_t* pszProcedure);
    // A rights line ("element<TAB>state") into the element name and the
    // state (decimal; 0 when there is no TAB or no number).
    static void s_LitLigneDroit(const wchar_t* pszLigne, CXYString<wchar_t>* pElement, eGPW_ETAT* peEtat);
    // A provider line ("Identifiant<TAB>Type<TAB>Nom<TAB>URLAuth<TAB>ClientID")
    // into the object; missing fields are left empty or 0.
    static void s_LitLigneProvider(const wchar_t* pszLigne, CKLOAuthParametres* pclParametres);
};
