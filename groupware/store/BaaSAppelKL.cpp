/*
 * Calls procedures of a backend library through the shared external-language context gclCtxLe2 and
 * turns their answers into strings, buffers, login codes, rights lines and provider objects. The
 * operations that call the library first test ms_bInitLE, which s_Init raises, and otherwise
 * return a fixed value. A call goes through bAppelle, which pushes the arguments and runs the
 * procedure; a small reader then takes the answer from the context. Error detection is itself made
 * of two library calls, so an operation reads its own answer first and only then asks whether an
 * error was recorded.
 */
#include "groupware/store/BaaSAppelKL.h"

#include <cwchar>
#include <initializer_list>
#include <string>

#include "base/abi/IGPUMobile.h"
#include "base/abi/IKLTableau.h"
#include "base/abi/KLExterne.h"
#include "base/errors/XError.h"
#include "base/strings/KLBIN.h"
#include "base/values/Any.h"
#include "base/vmlink/KVLiaisonVM.h"
#include "base/vmlink/LangageExterne.h"
#include "groupware/entry/CompoGPU.h"
#include "groupware/objects/KLUtilisateur.h"

bool CBaaSAppelKL::ms_bInitLE = false;
// Backs the element name handed out by s_bEnumereDroit. It is one static string for all callers,
// so a later enumeration that yields a line replaces it.
CXYString<wchar_t> CBaaSAppelKL::ms_czCache;

namespace {

// One argument pushed on the external-language stack, with its type code.
struct CArgBaaS {
    // The kind decides which field is read: psz for TEXTE, n for ENTIER, BOOLEEN and ENTIER64, p
    // for ANY and PROCEDURE. The pointers are borrowed, so what they point to must live until the
    // call returns.
    enum EGenre { TEXTE, ENTIER, BOOLEEN, ENTIER64, ANY, PROCEDURE } eGenre;
    const wchar_t* psz = nullptr;
    int64_t n = 0;
    const void* p = nullptr;
    // A null text is pushed as an empty string, so the procedure cannot tell the two apart.
    static CArgBaaS T(const wchar_t* v) { return {TEXTE, v ? v : L"", 0, nullptr}; }
    static CArgBaaS N(int v) { return {ENTIER, nullptr, v, nullptr}; }
    static CArgBaaS B(bool v) { return {BOOLEEN, nullptr, v ? 1 : 0, nullptr}; }
    static CArgBaaS L(int64_t v) { return {ENTIER64, nullptr, v, nullptr}; }
    static CArgBaaS A(const CAny* v) { return {ANY, nullptr, 0, v}; }
    static CArgBaaS P(IAppelMethode* v) { return {PROCEDURE, nullptr, 0, v}; }
};

// Runs a procedure of the backend library: its path and the marker, the
// arguments, the call. False when the link is not up, the call raised (the
// machine is then resumed) or, with bReponse, nothing was answered.
bool bAppelle(const wchar_t* pszProcedure, std::initializer_list<CArgBaaS> args, bool bReponse) {
    if (!CCompoGPU::s_bInitLEOk()) return false;
    CLangageExterne& le = gclCtxLe2;
    STKLEContexte* pCtx = le.pGetContexte();
    if (!pCtx) return false;
    // The path stays in a local because AvantAppelProcedure receives only a pointer into it. That
    // step comes before the arguments, which are then pushed in list order.
    const CXYString<wchar_t> sChemin = CBaaSAppelKL::s_sChemin(pszProcedure);
    const kvle::CPorteKLE p = le.Porte();
    le.AvantAppelProcedure(sChemin.pszGet());
    for (const CArgBaaS& a : args) {
        switch (a.eGenre) {
        case CArgBaaS::TEXTE: kvle::nEmpileTexte(p, a.psz); break;
        case CArgBaaS::ENTIER: kvle::nEmpileEntier(p, static_cast<int32_t>(a.n)); break;
        case CArgBaaS::BOOLEEN: kvle::nEmpileBooleen(p, a.n != 0); break;
        case CArgBaaS::ENTIER64: kvle::nEmpileEntier64(p, a.n); break;
        case CArgBaaS::ANY: kvle::nEmpileAny(p, a.p); break;
        // P received a non-const pointer, so the cast only restores what the const field took
        // away.
        case CArgBaaS::PROCEDURE: le.EmpileProcedure(const_cast<void*>(a.p)); break;
        }
    }
    const int nCode = le.AppelProcedure(static_cast<int>(args.size()));
    // Both the returned code and the context's last error are tested, so an error left in the
    // context fails the call even when the code is 0.
    if (nCode != 0 || nKVMTGetLastError(pCtx) != 0) {
        KLEReprise(pCtx, 0);
        return false;
    }
    // With bReponse, a procedure that ran but returned no value counts as failed, which keeps the
    // readers below from reading an answer that is not there. Without it, having run is enough.
    return !bReponse || KLELit<uint32_t>(pCtx, KLECTX_NB_RETOURS) > 0;
}

// What is read through this handle belongs to the latest call, so an answer has to be taken before
// another procedure runs.
kvle::CPorteKLE Porte() { return gclCtxLe2.Porte(); }

// Answers of the procedures that answered.
int nAppelleEntier(const wchar_t* pszProcedure, std::initializer_list<CArgBaaS> args, bool* pbAppel = nullptr) {
    const bool b = bAppelle(pszProcedure, args, true);
    if (pbAppel) *pbAppel = b;
    return b ? kvle::i32Valeur(Porte()) : 0;
}
bool bAppelleBooleen(const wchar_t* pszProcedure, std::initializer_list<CArgBaaS> args) {
    return bAppelle(pszProcedure, args, true) && kvle::bValeur(Porte());
}
// An empty result means a failed call or an empty answer. The callers that parse lines treat both
// as no line.
std::wstring sAppelleTexte(const wchar_t* pszProcedure, std::initializer_list<CArgBaaS> args) {
    return bAppelle(pszProcedure, args, true) ? kvle::sValeur(Porte()) : std::wstring();
}
// The binary answer of the last call.
CKLBIN clBinaire() {
    const auto p = kvle::KVGetValeurRetourBinaire(Porte());
    if (!p || p->empty()) return CKLBIN();
    return CKLBIN(p->data(), static_cast<int>(p->size()));
}

// A user object as the library takes it: a value of type 111 holding the
// object's interface (the value holds its own reference), flags cleared.
void ValeurUtilisateur(CAny& cl, CKLUtilisateur* pclUtilisateur) {
    // The type is set before the value. A null user still goes out as an argument, holding a null
    // object, so the argument count does not change.
    cl.__SetType(ANYTYPE_KLMOSA);
    cl.SetValue(pclUtilisateur ? pclUtilisateur->pGetIObjetBase() : nullptr);
}
// A binary value: type 28 holding the buffer (shared), flags cleared.
void ValeurBinaire(CAny& cl, const CKLBIN& buf) {
    cl.__SetType(ANYTYPE_KLBIN);
    cl.SetValue(&buf);
}

// The answer of an integer operation: 4 when the call failed or an error
// was detected.
int nResultat(bool bAppel, int n, CXError* pclErreur) {
    // The error query runs even when the call failed, so that pclErreur gets the library's code
    // and message. For example, an answer of 0 with a recorded error becomes GPW_LOGIN_ERREUR.
    const bool bErreur = CBaaSAppelKL::s_bErreurDetectee(pclErreur);
    return !bAppel || bErreur ? GPW_LOGIN_ERREUR : n;
}
// The answer of a login: true when the call answered and no error was detected.
bool bResultat(bool bAppel, CXError* pclErreur) {
    const bool bErreur = CBaaSAppelKL::s_bErreurDetectee(pclErreur);
    return bAppel && !bErreur;
}

CXYString<wchar_t> sDepuis(const std::wstring& s) {
    return s.empty() ? CXYString<wchar_t>() : CXYString<wchar_t>(s.c_str());
}

}  // namespace

// For SetParametre the path is KVGPU_BAAS.COL_BAAS.SetParametre.
CXYString<wchar_t> CBaaSAppelKL::s_sChemin(const wchar_t* pszProcedure) {
    CXYString<wchar_t> s;
    s.__nAffecteMultiple(3, L"KVGPU_BAAS.", L"COL_BAAS.", pszProcedure);
    return s;
}

void CBaaSAppelKL::s_Init(const STGPUBaaS& st) {
    // The flag is raised whatever becomes of the call below, whose result is not kept.
    ms_bInitLE = true;
    bAppelle(L"SetParametre",
             {CArgBaaS::T(st.pszS2), CArgBaaS::T(st.pszS3), CArgBaaS::T(st.pszS4), CArgBaaS::T(st.pszS1),
              CArgBaaS::B(st.bS5 != 0), CArgBaaS::N(st.nS6), CArgBaaS::N(st.nS7), CArgBaaS::B(st.bS8 != 0)},
             false);
}

bool CBaaSAppelKL::s_bGetInfoUtilisateur(int n) {
    if (!ms_bInitLE) return false;
    return bAppelleBooleen(L"RecupInfoUtilisateur", {CArgBaaS::N(n)});
}

// Runs the same procedure as s_bGetInfoUtilisateur but reads the answer as text; the caller picks
// the form that suits the information numbered n.
CXYString<wchar_t> CBaaSAppelKL::s_czGetInfoUtilisateur(int n) {
    if (!ms_bInitLE) return CXYString<wchar_t>();
    return sDepuis(sAppelleTexte(L"RecupInfoUtilisateur", {CArgBaaS::N(n)}));
}

void CBaaSAppelKL::s_DeconnecteUtilisateur() {
    if (ms_bInitLE) bAppelle(L"DeconnecteUtilisateur", {}, false);
}

bool CBaaSAppelKL::s_bActiveVerifBiometrique(int b) {
    if (!ms_bInitLE) return false;
    return bAppelleBooleen(L"bActiveVerifBiometrique", {CArgBaaS::B(b != 0)});
}

bool CBaaSAppelKL::s_bVerifBiometriqueActive() {
    if (!ms_bInitLE) return false;
    return bAppelleBooleen(L"bVerifBiometriqueActive", {});
}

// Either a non-zero code or a non-empty message counts as an error, so code 0 with a text is
// reported. If the two queries themselves fail they give 0 and an empty text, which reads as no
// error; callers therefore also check that their own call succeeded.
bool CBaaSAppelKL::s_bErreurDetectee(CXError* pclErreur) {
    if (!ms_bInitLE) return false;
    const int n = nAppelleEntier(L"nGetLastError", {});
    const std::wstring s = sAppelleTexte(L"sGetLastError", {});
    if (n == 0 && s.empty()) return false;
    if (pclErreur) {
        pclErreur->SetUserErrorCode(static_cast<unsigned int>(n));
        pclErreur->AddUserMessageFirst(s.c_str());
        pclErreur->SetErrorLevel(ERRORLEVEL_NONFATALE);
    }
    return true;
}

bool CBaaSAppelKL::s_bAuthLogin(CKLOAuthParametres* pcl, CKLBIN& buf, CXError* pclErreur) {
    if (!ms_bInitLE || !pcl) return false;
    const bool bAppel = bAppelle(L"bufAuthLogin",
                                 {CArgBaaS::T(pcl->m_sClientID.pszGet()), CArgBaaS::N(pcl->m_nType),
                                  CArgBaaS::T(pcl->m_sURLAuth.pszGet())},
                                 true);
    if (bAppel) {
        STKLEContexte* pCtx = gclCtxLe2.pGetContexte();
        const uint32_t n = nKVMTLongueurValeurRetour(pCtx);
        const uint8_t* p = pbyKVMTGetValeurRetour(pCtx);
        // An answer that is empty or longer than nTAILLE_MAX gives an empty buffer, and the bound
        // also keeps the cast to int in range. When the call failed, buf keeps its former content.
        buf = n > 0 && p && n <= static_cast<uint32_t>(CKLBIN::nTAILLE_MAX) ? CKLBIN(p, static_cast<int>(n)) : CKLBIN();
    }
    return bResultat(bAppel, pclErreur);
}

int CBaaSAppelKL::s_nAjouteUtilisateur(CKLUtilisateur* pclUtilisateur, CXError* pclErreur) {
    if (!ms_bInitLE) return GPW_LOGIN_ERREUR;
    CAny clUtilisateur;
    ValeurUtilisateur(clUtilisateur, pclUtilisateur);
    bool bAppel = false;
    const int n = nAppelleEntier(L"nAjouteUtilisateur", {CArgBaaS::A(&clUtilisateur)}, &bAppel);
    return nResultat(bAppel, n, pclErreur);
}

bool CBaaSAppelKL::s_bAuthConnecte(int64_t nIdentifiant, const CKLBIN& buf, CKLBIN& bufRes,
                                   CKLUtilisateur* pclUtilisateur, CXError* pclErreur) {
    if (!ms_bInitLE) return false;
    CAny clBuf, clUtilisateur;
    ValeurBinaire(clBuf, buf);
    ValeurUtilisateur(clUtilisateur, pclUtilisateur);
    const bool bAppel = bAppelle(
        L"bufAuthConnecte", {CArgBaaS::L(nIdentifiant), CArgBaaS::A(&clBuf), CArgBaaS::A(&clUtilisateur)}, true);
    // Must come before bResultat, whose error queries replace the answer in the context. The
    // buffer is therefore filled even when an error is then detected and the function returns
    // false.
    if (bAppel) bufRes = clBinaire();
    return bResultat(bAppel, pclErreur);
}

bool CBaaSAppelKL::s_bLoginConnecte(const wchar_t* pszLogin, const wchar_t* pszMotPasse, CKLBIN& bufRes,
                                    CKLUtilisateur* pclUtilisateur, CXError* pclErreur) {
    if (!ms_bInitLE) return false;
    CAny clUtilisateur;
    ValeurUtilisateur(clUtilisateur, pclUtilisateur);
    const bool bAppel = bAppelle(
        L"bufLoginConnecte", {CArgBaaS::T(pszLogin), CArgBaaS::T(pszMotPasse), CArgBaaS::A(&clUtilisateur)}, true);
    if (bAppel) bufRes = clBinaire();
    return bResultat(bAppel, pclErreur);
}

// buf is both the token sent and the answer received. It is overwritten only once the call has
// succeeded; after a failed call the caller still has its token.
bool CBaaSAppelKL::s_bTokenConnecte(CKLBIN& buf, CKLUtilisateur* pclUtilisateur, CXError* pclErreur) {
    if (!ms_bInitLE) return false;
    CAny clBuf, clUtilisateur;
    ValeurBinaire(clBuf, buf);
    ValeurUtilisateur(clUtilisateur, pclUtilisateur);
    const bool bAppel = bAppelle(L"bufTokenConnecte", {CArgBaaS::A(&clBuf), CArgBaaS::A(&clUtilisateur)}, true);
    if (bAppel) buf = clBinaire();
    return bResultat(bAppel, pclErreur);
}

int CBaaSAppelKL::s_nReinitialiseMotDePasse(const wchar_t* pszLogin, CXError* pclErreur) {
    if (!ms_bInitLE) return GPW_LOGIN_ERREUR;
    bool bAppel = false;
    const int n = nAppelleEntier(L"nReinitialisationMotDePasse", {CArgBaaS::T(pszLogin)}, &bAppel);
    return nResultat(bAppel, n, pclErreur);
}

int CBaaSAppelKL::s_nOuvreLogin(IAppelMethode* piProcedure, int n, CXError* pclErreur) {
    if (!ms_bInitLE) return GPW_LOGIN_ERREUR;
    bool bAppel = false;
    const int nRes = nAppelleEntier(L"nOuvreLogin", {CArgBaaS::P(piProcedure), CArgBaaS::N(n)}, &bAppel);
    return nResultat(bAppel, nRes, pclErreur);
}

bool CBaaSAppelKL::s_bAjouteUtilisateurDansGroupe(const wchar_t* pszGroupe, int b, CXError* pclErreur) {
    if (!ms_bInitLE) return false;
    const bool bRes = bAppelleBooleen(L"bAjouteUtilisateurDansGroupe", {CArgBaaS::T(pszGroupe), CArgBaaS::B(b != 0)});
    // Queried even when the answer was false, so that pclErreur explains the refusal.
    const bool bErreur = s_bErreurDetectee(pclErreur);
    return bRes && !bErreur;
}

bool CBaaSAppelKL::s_bAutoriseElement(const wchar_t* pszElement, const wchar_t* psz2) {
    // Before s_Init the element is granted, unlike the other boolean operations, which answer
    // false. Once initialised, a failed call refuses it.
    if (!ms_bInitLE) return true;
    return bAppelleBooleen(L"bAutoriseElement", {CArgBaaS::T(pszElement), CArgBaaS::T(psz2)});
}

// Each call asks the library for one line, and an empty one ends the enumeration with the outputs
// untouched. The name returned points into ms_czCache, so the caller must copy it to keep it
// beyond the next call.
bool CBaaSAppelKL::s_bEnumereDroit(const wchar_t** ppszElement, eGPW_ETAT* peEtat, const wchar_t* psz1,
                                   const wchar_t* psz2) {
    if (!ms_bInitLE) return false;
    const CXYString<wchar_t> sLigne = sDepuis(sAppelleTexte(L"sEnumereDroit", {CArgBaaS::T(psz1), CArgBaaS::T(psz2)}));
    if (sLigne.bEstVide()) return false;
    // The cache keeps the name alive after the library's answer is gone.
    eGPW_ETAT eEtat = static_cast<eGPW_ETAT>(0);
    s_LitLigneDroit(sLigne.pszGet(), &ms_czCache, &eEtat);
    if (ppszElement) *ppszElement = ms_czCache.pszGet();
    if (peEtat) *peEtat = eEtat;
    return true;
}

// The line holds the element and its state separated by a tab: "BTN_OK", a tab and "3" give the
// element BTN_OK and the state 3. A missing or non-numeric state gives 0.
void CBaaSAppelKL::s_LitLigneDroit(const wchar_t* pszLigne, CXYString<wchar_t>* pElement, eGPW_ETAT* peEtat) {
    const CXYString<wchar_t> sLigne(pszLigne);
    CXYString<wchar_t> sElement, sEtat;
    sLigne.bExtraitChaine(0, L"\t", &sElement);
    const long n = sLigne.bExtraitChaine(1, L"\t", &sEtat) ? std::wcstol(sEtat.pszGet(), nullptr, 10) : 0;
    if (pElement) *pElement = sElement;
    if (peEtat) *peEtat = static_cast<eGPW_ETAT>(static_cast<int32_t>(n));
}

void CBaaSAppelKL::s_LitLigneProvider(const wchar_t* pszLigne, CKLOAuthParametres* pcl) {
    if (!pcl) return;
    const CXYString<wchar_t> sLigne(pszLigne);
    CXYString<wchar_t> s;
    // A missing field is reset to 0 or to an empty string, so nothing from an earlier use of the
    // object remains. The fields "7", "1" and "Demo" give identifier 7, type 1, name Demo, and an
    // empty URL and client ID.
    pcl->m_nIdentifiant = sLigne.bExtraitChaine(0, L"\t", &s) ? std::wcstoll(s.pszGet(), nullptr, 10) : 0;
    pcl->m_nType = sLigne.bExtraitChaine(1, L"\t", &s) ? static_cast<int32_t>(std::wcstol(s.pszGet(), nullptr, 10)) : 0;
    pcl->m_sNom = sLigne.bExtraitChaine(2, L"\t", &s) ? s : CXYString<wchar_t>();
    pcl->m_sURLAuth = sLigne.bExtraitChaine(3, L"\t", &s) ? s : CXYString<wchar_t>();
    pcl->m_sClientID = sLigne.bExtraitChaine(4, L"\t", &s) ? s : CXYString<wchar_t>();
}

bool CBaaSAppelKL::s_bGetTabProvider(IVM* piVM, IKLTableau* piTableau, CXError* pclErreur) {
    if (!ms_bInitLE || !piTableau) return false;
    bool bAppel = false;
    const int n = nAppelleEntier(L"nInitParcoursProvider", {}, &bAppel);
    // The error query stands first so that it also runs when the call failed. The array is then
    // sized to zero elements before returning false.
    if (s_bErreurDetectee(pclErreur) || !bAppel) {
        piTableau->bAlloueElementsType(CKLOAuthParametres::ms_piType, 0, piVM, pclErreur);
        return false;
    }
    if (!piTableau->bAlloueElementsType(CKLOAuthParametres::ms_piType, n, piVM, pclErreur)) return false;
    // The library numbers providers from 1 and the array from 0: with n = 2, providers 1 and 2 go
    // to elements 0 and 1. An empty line skips its element without shifting the following ones.
    for (int i = 1; i <= n; ++i) {
        const std::wstring sLigne = sAppelleTexte(L"sGetInfoProvider", {CArgBaaS::N(i)});
        if (sLigne.empty()) continue;
        CKLOAuthParametres* pcl = CKLOAuthParametres::s_pclCreeObjet(nullptr, pclErreur);
        s_LitLigneProvider(sLigne.c_str(), pcl);
        const bool bStocke = piTableau->bSetElementObjet(pcl->pGetIObjetBase(), i - 1, pclErreur);
        // The loop's own reference is dropped before the result is tested, so the early return
        // does not leak it. Elements stored before a failure stay in the array.
        pcl->vRelease();
        if (!bStocke) return false;
    }
    return true;
}
