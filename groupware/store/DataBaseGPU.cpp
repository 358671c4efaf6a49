/*
 * Carries out the user store's operations by running procedures of an embedded library through the
 * external-language context gclCtxLe2. An operation builds a path with s_sChemin, pushes its
 * arguments, makes the call and reads the answer from that context, so the answer must be read
 * before the next call. vbInit prepares the store: it selects the web collection, opens the
 * connection, sets up the files, checks the library's version and runs its start procedures. For
 * an enumeration, rights are merged into m_tabEtatElement, indexed by name in m_hashEtatElement,
 * and _vbEnumereDroit hands them out in turn.
 */
#include "groupware/store/DataBaseGPU.h"

#include <cwchar>
#include <initializer_list>
#include <memory>
#include <set>
#include <vector>

#include "base/abi/INQContext.h"
#include "base/abi/KLExterne.h"
#include "base/runtime/DLLExecution.h"
#include "base/serial/KVBufferMark.h"
#include "base/strings/KLBIN.h"
#include "base/values/Any.h"
#include "base/vmlink/KVLiaisonVM.h"
#include "base/vmlink/LangageExterne.h"
#include "groupware/entry/CompoGPU.h"
#include "groupware/objects/KLUtilisateur.h"
#include "groupware/records/InfoGPU.h"
#include "groupware/session/Groupware.h"

// 1 when the web library answers through its own COL_GPU_TK collection. __VerifColGPU sets it and
// s_sChemin reads it, so it must be settled before a web product builds a COL_PRINCIPALE path.
int gbCOLGPUTK = 0;

namespace {

// One argument pushed on the external-language stack.
struct CArgGPU {
    // The kind tells which field counts; integers and booleans share n. Texts and values are held
    // by pointer only, so what they point to must live until the call has been made.
    enum EGenre { TEXTE, ENTIER, BOOLEEN, ANY } eGenre;
    const wchar_t* psz = nullptr;
    int n = 0;
    const CAny* pAny = nullptr;
    // A null text is sent as an empty one, so the argument keeps its place and the count stays
    // right.
    static CArgGPU T(const wchar_t* p) { return {TEXTE, p ? p : L"", 0, nullptr}; }
    static CArgGPU N(int v) { return {ENTIER, nullptr, v, nullptr}; }
    static CArgGPU B(bool v) { return {BOOLEEN, nullptr, v ? 1 : 0, nullptr}; }
    static CArgGPU A(const CAny* p) { return {ANY, nullptr, 0, p}; }
};

// Pushes the arguments on the machine's stack, in their order.
void EmpileArguments(const kvle::CPorteKLE& p, std::initializer_list<CArgGPU> args) {
    for (const CArgGPU& a : args) {
        switch (a.eGenre) {
        case CArgGPU::TEXTE: kvle::nEmpileTexte(p, a.psz); break;
        case CArgGPU::ENTIER: kvle::nEmpileEntier(p, a.n); break;
        case CArgGPU::BOOLEEN: kvle::nEmpileBooleen(p, a.n != 0); break;
        case CArgGPU::ANY: kvle::nEmpileAny(p, a.pAny); break;
        }
    }
}

// Runs a procedure through the module's context: the path and the marker,
// the arguments, the call. False when the link is not up, the call raised
// (the machine is resumed) or, with bReponse, the procedure answered
// nothing.
bool bAppelle(const std::wstring& sChemin, std::initializer_list<CArgGPU> args, bool bReponse) {
    if (!CCompoGPU::s_bInitLEOk()) return false;
    CLangageExterne& le = gclCtxLe2;
    STKLEContexte* pCtx = le.pGetContexte();
    if (!pCtx) return false;
    const kvle::CPorteKLE p = le.Porte();
    // The path goes in before the arguments, since AppelProcedure is given only their number and
    // no name.
    le.AvantAppelProcedure(sChemin.c_str());
    EmpileArguments(p, args);
    const int nCode = le.AppelProcedure(static_cast<int>(args.size()));
    // Both signs are tested: a call may return 0 and still leave an error in the context.
    // KLEReprise then puts the machine back in a state to take the next call.
    if (nCode != 0 || nKVMTGetLastError(pCtx) != 0) {
        KLEReprise(pCtx, 0);
        return false;
    }
    // A missing answer is a failure only for a caller that wants one. The helpers that read a
    // value depend on this test, as they do not check the count themselves.
    return !bReponse || KLELit<uint32_t>(pCtx, KLECTX_NB_RETOURS) > 0;
}

// Runs a procedure by path with no argument; false when it raised (the
// error is cleared).
bool bExecute(const std::wstring& sChemin) {
    if (!CCompoGPU::s_bInitLEOk()) return false;
    STKLEContexte* pCtx = gclCtxLe2.pGetContexte();
    if (!pCtx) return false;
    // ExecuteProcedure takes the path itself, so AvantAppelProcedure is not needed on this route.
    const int nCode = gclCtxLe2.ExecuteProcedure(sChemin.c_str(), 0, 0);
    if (nCode != 0 || nKVMTGetLastError(pCtx) != 0) {
        KLEReprise(pCtx, 0);
        return false;
    }
    return true;
}

// Runs a procedure with ExecuteProcedure: the arguments pushed first, then
// the call with their number and the options. False when the link is not
// up, the call raised (the machine is resumed) or it answered nothing.
bool bExecuteAvecArguments(const std::wstring& sChemin, std::initializer_list<CArgGPU> args, int nOptions) {
    if (!CCompoGPU::s_bInitLEOk()) return false;
    STKLEContexte* pCtx = gclCtxLe2.pGetContexte();
    if (!pCtx) return false;
    const kvle::CPorteKLE p = gclCtxLe2.Porte();
    EmpileArguments(p, args);
    const int nCode = gclCtxLe2.ExecuteProcedure(sChemin.c_str(), static_cast<int>(args.size()), nOptions);
    if (nCode != 0 || nKVMTGetLastError(pCtx) != 0) {
        KLEReprise(pCtx, 0);
        return false;
    }
    return KLELit<uint32_t>(pCtx, KLECTX_NB_RETOURS) > 0;
}

// These three read the answer the last call left in the context. They are meaningful only right
// after a successful call, before any other one.
int nValeur() { return kvle::i32Valeur(gclCtxLe2.Porte()); }
bool bValeurRetour() { return kvle::bValeur(gclCtxLe2.Porte()); }
std::wstring sValeur() { return kvle::sValeur(gclCtxLe2.Porte()); }

// The integer answer of a procedure; 4 when it raised or answered nothing.
int nAppelleEntier(const std::wstring& sChemin, std::initializer_list<CArgGPU> args) {
    // 4 is neither 0 nor 5, the two accepted login results, so a call that fails counts as a
    // refusal.
    return bAppelle(sChemin, args, true) ? nValeur() : GPW_LOGIN_ERREUR;
}
// The integer answer of a procedure, nDefaut when it raised or answered
// nothing.
int nAppelleEntierOu(int nDefaut, const std::wstring& sChemin, std::initializer_list<CArgGPU> args) {
    // For answers where 4 would be taken as a real value: an identifier defaults to 0 (none), and
    // a rights state to 1 (no state).
    return bAppelle(sChemin, args, true) ? nValeur() : nDefaut;
}
bool bAppelleBooleen(const std::wstring& sChemin, std::initializer_list<CArgGPU> args) {
    // False stands for the library's own "no" and for a failed call alike; the caller cannot tell
    // them apart by the result.
    return bAppelle(sChemin, args, true) && bValeurRetour();
}
std::wstring sAppelleTexte(const std::wstring& sChemin, std::initializer_list<CArgGPU> args) {
    return bAppelle(sChemin, args, true) ? sValeur() : std::wstring();
}

// A language object as the library takes it: a value of type 111 holding
// the object's interface, both flags cleared.
void ValeurObjet(CAny& cl, CKLUtilisateur* pUtilisateur) {
    // A null user gives a value of the same type with a null interface, so the procedure still
    // receives its argument.
    cl.__SetType(ANYTYPE_KLMOSA);
    IObjetBase* pi = pUtilisateur ? pUtilisateur->pGetIObjetBase() : nullptr;
    cl.SetValue(pi);
}

// The context's last error copied into the error object.
void CopieErreurContexte(INQContextExtended* piContexte, CXError& clErreur) {
    // A null context, or one that holds no error, leaves clErreur as it was.
    if (CXError* p = piContexte ? piContexte->vpclGetLastError() : nullptr) clErreur.Copy(p);
}

}  // namespace

CDataBaseGPU::CDataBaseGPU(const wchar_t* pszApplication) : CDataBase(pszApplication) {}
// An enumeration abandoned before its end still holds its entries; they are released here.
CDataBaseGPU::~CDataBaseGPU() { __VideTabEtatElement(); }

// Product codes other than 0 and 30 all use KVGPU_KM.
const wchar_t* CDataBaseGPU::__s_pszGetNomCI() {
    switch (CInformationDLL::ms_nCodeProduitExecution) {
    case 0: return L"KVGPU";
    case 30: return L"KVGPU_TK";
    default: return L"KVGPU_KM";
    }
}

// The collection and the procedure name change language together. With product code 0,
// COL_PRINCIPALE and "GPU_nVersion" give "KVGPU.COL_GPU.GPU_nVersion", or
// "KVGPU.SET_GPU.GPU_nVersion" in the US version. A non-null pszLibrairie replaces the product's
// library name.
std::wstring CDataBaseGPU::s_sChemin(ECollection eCollection, const wchar_t* pszFr, const wchar_t* pszEn,
                                     const wchar_t* pszLibrairie) {
    const bool bUS = CGroupware::ms_bVersionUS != 0;
    // A new collection value needs its own case below: the pointer is appended to the path and
    // must not be null.
    const wchar_t* pszCollection = nullptr;
    switch (eCollection) {
    case COL_PRINCIPALE:
        pszCollection = GPU_bProduitWeb() && gbCOLGPUTK ? (bUS ? L"SET_GPU_TK" : L"COL_GPU_TK") : (bUS ? L"SET_GPU" : L"COL_GPU");
        break;
    case COL_PAGES: pszCollection = bUS ? L"SET_GPU_Pages" : L"COL_GPU_Pages"; break;
    case COL_EXPORT: pszCollection = bUS ? L"SET_GPU_Export" : L"COL_GPU_Export"; break;
    case COL_TK: pszCollection = bUS ? L"SET_GPU_TK" : L"COL_GPU_TK"; break;
    }
    std::wstring s = pszLibrairie ? pszLibrairie : __s_pszGetNomCI();
    s += L'.';
    s += pszCollection;
    s += L'.';
    s += bUS ? pszEn : pszFr;
    return s;
}

// The version is not cached: each use is a library call and replaces the previous answer in the
// context. A failed call gives 0, which the version tests elsewhere treat as older than any
// version they require.
int CDataBaseGPU::s_nGetVersion() {
    if (!bExecute(s_sChemin(COL_PRINCIPALE, L"GPU_nVersion", L"GPU_nVersion"))) return 0;
    return nValeur();
}

void CDataBaseGPU::__VerifColGPU() {
    // Cleared first, so products that are not web and a failed probe both end with 0. The probe
    // uses COL_TK and a fixed library name, and so does not depend on the flag it is setting.
    gbCOLGPUTK = 0;
    if (!GPU_bProduitWeb()) return;
    gbCOLGPUTK = bExecute(s_sChemin(COL_TK, L"GPU_nVersion", L"GPU_nVersion", L"KVGPU_TK")) ? 1 : 0;
}

// Callers store their result before coming here, because the version test makes another library
// call and the earlier answer would be lost.
void CDataBaseGPU::__RemplitErreur(CXError* pclErreur) const {
    if (!pclErreur) return;
    // Outside the web products the error text is read only from library version 3 on.
    if (!GPU_bProduitWeb() && s_nGetVersion() < 3) return;
    const std::wstring sVariable =
        s_sChemin(GPU_bProduitWeb() ? COL_PAGES : COL_PRINCIPALE, L"gsDerniereErreur", L"gsLastError",
                  GPU_bProduitWeb() ? L"KVGPU_TK" : nullptr);
    if (!CCompoGPU::s_bInitLEOk()) return;
    const std::wstring s = kvle::szRecup(gclCtxLe2.Porte(), sVariable.c_str());
    // Several callers come here after a success too; an empty text means no error and leaves the
    // caller's object unchanged.
    if (s.empty()) return;
    pclErreur->AddUserMessageFirst(s.c_str());
    pclErreur->SetErrorLevel(static_cast<eERRORLEVEL>(2));
}

void CDataBaseGPU::VideCache() const {
    if (s_nGetVersion() > 1) bExecute(s_sChemin(COL_PRINCIPALE, L"GPU_VideCache", L"GPU_ClearCache"));
}

bool CDataBaseGPU::s_bGetNomPage(int nPage, CXYString<wchar_t>* pNom) {
    // Page numbers above 16 need version 8 or later: page 17 with version 7 answers false without
    // asking for a name, while page 16 is asked for whatever the version.
    if (nPage > 16 && s_nGetVersion() <= 7) return false;
    const std::wstring s = sAppelleTexte(
        s_sChemin(COL_PAGES, L"GPU_sDonneNomPageDepuisValeur", L"GPU_sGetPageNameFromValue"), {CArgGPU::N(nPage)});
    if (s.empty()) return false;
    if (pNom) *pNom = CXYString<wchar_t>((L"KVGPU_TK." + s).c_str());
    return true;
}

// ---- Users ----

bool CDataBaseGPU::vbRecupInfoUtilisateur(eGPW_TYPE nType, CTString* pRes, CXError*) {
    // The answer is true in every case; an absent connection, an unknown type or a failed call
    // shows only as an empty text.
    if (!pRes) return true;
    pRes->Vide();
    if (!m_bConnecte) return true;
    // Types 0 and 999 come from the store's own fields, so they are answered without the library,
    // even in LDAP mode without files.
    if (nType == 0) {
        *pRes = m_sLogin;
    } else if (nType == 999) {
        *pRes = m_sMotPasse;
    } else if (!(m_nModeLDAP && !m_bAvecFichier)) {
        *pRes = sAppelleTexte(s_sChemin(COL_PRINCIPALE, L"GPU_RecupInfoUtilisateur", L"GPU_GetUserInfo"),
                              {CArgGPU::T(m_sLogin.pszGet()), CArgGPU::N(nType)})
                    .c_str();
    }
    return true;
}

// Here the library's answer is read as a boolean, so *pnRes can only be 0 or 1.
bool CDataBaseGPU::vbRecupInfoUtilisateur(eGPW_TYPE nType, int* pnRes, CXError*) {
    if (!pnRes) return true;
    *pnRes = 0;
    if (!m_bConnecte || (m_nModeLDAP && !m_bAvecFichier)) return true;
    *pnRes = bAppelleBooleen(s_sChemin(COL_PRINCIPALE, L"GPU_RecupInfoUtilisateur", L"GPU_GetUserInfo"),
                             {CArgGPU::T(m_sLogin.pszGet()), CArgGPU::N(nType)})
                 ? 1
                 : 0;
    return true;
}

int CDataBaseGPU::_veVerifMotPasse(const wchar_t* pszMotPasse, CXError* pclErreur) {
    const int n = nAppelleEntier(s_sChemin(COL_PRINCIPALE, L"GPU_nVerifMotPasse", L"GPU_nCheckPassword"),
                                 {CArgGPU::T(m_sLogin.pszGet()), CArgGPU::T(pszMotPasse)});
    // The library's message is fetched only on a refusal, a failed call (4) included.
    if (n != 0) __RemplitErreur(pclErreur);
    return n;
}

void CDataBaseGPU::_vAjouteUtilisateur(const wchar_t* a, const wchar_t* b, const wchar_t* c) {
    bAppelle(s_sChemin(COL_PRINCIPALE, L"GPU_AjouteUtilisateur", L"GPU_AddUser"),
             {CArgGPU::T(a), CArgGPU::T(b), CArgGPU::T(c)}, false);
}

bool CDataBaseGPU::vbRechercheUtilisateur(const wchar_t* pszLogin, CKLUtilisateur* pUtilisateur,
                                          CXError* pclErreur) const {
    CAny clObjet;
    // clObjet must outlive the call, since the argument only points to it.
    ValeurObjet(clObjet, pUtilisateur);
    const int n = nAppelleEntier(s_sChemin(COL_PRINCIPALE, L"GPU_nRechercheUtilisateur", L"GPU_nFindUser"),
                                 {CArgGPU::T(pszLogin), CArgGPU::A(&clObjet)});
    __RemplitErreur(pclErreur);
    return n == 0;
}

int CDataBaseGPU::veVerifUtilisateur(const wchar_t* pszLogin, const wchar_t* pszMotPasse, CXError* pclErreur) const {
    const int n = nAppelleEntier(s_sChemin(COL_PAGES, L"GPU_nVerifUtilisateur", L"GPU_nCheckUser"),
                                 {CArgGPU::T(pszLogin), CArgGPU::T(pszMotPasse)});
    __RemplitErreur(pclErreur);
    return n;
}

int CDataBaseGPU::vnActiveUtilisateur(const wchar_t* pszCle, CXError* pclErreur) const {
    const int n =
        nAppelleEntier(s_sChemin(COL_PAGES, L"GPU_nActiveUtilisateur", L"GPU_nActivateUser"), {CArgGPU::T(pszCle)});
    __RemplitErreur(pclErreur);
    return n;
}

int CDataBaseGPU::vnMotPasseOublie(const wchar_t* pszLogin, CXError* pclErreur) const {
    const int n = nAppelleEntier(s_sChemin(COL_PAGES, L"GPU_nMotPasseOublié", L"GPU_nForgottenPassword"),
                                 {CArgGPU::T(pszLogin)});
    __RemplitErreur(pclErreur);
    return n;
}

int CDataBaseGPU::_veVerifUtilisateurActif(CXError* pclErreur) const {
    const int n = nAppelleEntier(s_sChemin(COL_PAGES, L"GPU_nVerifActivationOk", L"GPU_nCheckActivationOk"),
                                 {CArgGPU::T(m_sLogin.pszGet())});
    __RemplitErreur(pclErreur);
    return n;
}

bool CDataBaseGPU::vbActivationOuModificationUtilisateur(CXError* pclErreur) const {
    const bool b = bAppelleBooleen(s_sChemin(COL_PAGES, L"GPU_bExecuteCodeAction", L"GPU_bRunActionCode"), {});
    __RemplitErreur(pclErreur);
    return b;
}

bool CDataBaseGPU::vbAjouteOuModifieUtilisateur(int bAjoute, CKLUtilisateur* pUtilisateur, CXError* pclErreur) const {
    std::wstring sChemin;
    // A web product calls the pages collection without a version test. Elsewhere version 3 is
    // needed; an older library, or one that does not answer, is refused with its own message and
    // no call.
    if (GPU_bProduitWeb()) {
        sChemin = s_sChemin(COL_PAGES, L"GPU_bAjouteOuModifieUtilisateur", L"GPU_bAddOrModifyUser", L"KVGPU_TK");
    } else if (s_nGetVersion() <= 2) {
        if (pclErreur) {
            pclErreur->AddUserMessageFirst(&gstMyModuleInfo2, GPUMSG_BIBLIOTHEQUE_ANCIENNE);
            pclErreur->SetErrorLevel(static_cast<eERRORLEVEL>(2));
        }
        return false;
    } else {
        sChemin = s_sChemin(COL_PRINCIPALE, L"GPU_bAjouteOuModifieUtilisateur", L"GPU_bAddOrModifyUser");
    }
    CAny clObjet;
    ValeurObjet(clObjet, pUtilisateur);
    const bool b = bAppelleBooleen(sChemin, {CArgGPU::B(bAjoute != 0), CArgGPU::A(&clObjet)});
    __RemplitErreur(pclErreur);
    return b;
}

bool CDataBaseGPU::vbGetMotPasse(const wchar_t* pszLogin, int bCrypte, CXYString<wchar_t>& sMotPasse,
                                 CKLBIN& bufMotPasse, CXError*) const {
    // bCrypte selects the output that is filled; the other is emptied, so no earlier value remains
    // in it. The answer is true even when nothing was found, and the caller must look at the
    // outputs.
    if (bCrypte) {
        sMotPasse = CXYString<wchar_t>();
        bufMotPasse = CKLBIN();
        if (!bAppelle(s_sChemin(COL_PRINCIPALE, L"GPU_pDonneMotPasseCrypte", L"GPU_pGetEncryptedPassword"),
                      {CArgGPU::T(pszLogin)}, true))
            return true;
        const auto p = kvle::KVGetValeurRetourBinaire(gclCtxLe2.Porte());
        if (p && !p->empty()) bufMotPasse = CKLBIN(p->data(), static_cast<int>(p->size()));
    } else {
        bufMotPasse = CKLBIN();
        const std::wstring s = sAppelleTexte(
            s_sChemin(COL_PRINCIPALE, L"GPU_sDonneMotPasseEnClair", L"GPU_sGetUnencryptedPassword"),
            {CArgGPU::T(pszLogin)});
        sMotPasse = s.empty() ? CXYString<wchar_t>() : CXYString<wchar_t>(s.c_str());
    }
    return true;
}

bool CDataBaseGPU::vbMotDePasseCrypte(CXError*) const {
    return bAppelleBooleen(s_sChemin(COL_PRINCIPALE, L"GPU_bMotsDePasseCryptes", L"GPU_bEncryptedPasswords"), {});
}

void CDataBaseGPU::vAjouteAuthLogin(EAuthType nType, const wchar_t* a, const wchar_t* b) const {
    // This and the next three operations depend on the library's version: 5 for these logins and
    // for registration, 6 for the export, 7 for the buffer. An older or silent library makes them
    // do nothing.
    if (s_nGetVersion() > 4)
        bAppelle(s_sChemin(COL_PRINCIPALE, L"GPU_AjouteAuthLogin", L"GPU_AddAuthLogin"),
                 {CArgGPU::N(nType), CArgGPU::T(a), CArgGPU::T(b)}, false);
}

void CDataBaseGPU::vSetAvecInscription(int b) {
    if (s_nGetVersion() >= 5)
        bAppelle(s_sChemin(COL_PRINCIPALE, L"GPU_AvecInscription", L"GPU_WithRegistration"), {CArgGPU::B(b != 0)},
                 false);
}

void CDataBaseGPU::vFaaSecuriteExport(const wchar_t* pszLogin) const {
    if (s_nGetVersion() >= 6)
        bAppelle(s_sChemin(COL_EXPORT, L"GPU_FAASecuriteExport", L"GPU_AafExportSecurity"), {CArgGPU::T(pszLogin)},
                 false);
}

void CDataBaseGPU::vSetBufferGPU(const wchar_t* pszPrefixe, CKVBufferMark& clBuffer) const {
    if (s_nGetVersion() < 7) return;
    CInfoGPU cl;
    // The buffer is read only once the version is known to be sufficient; if it cannot be read,
    // nothing is sent.
    if (!cl.Deserialise(clBuffer)) return;
    const std::wstring sChemin = s_sChemin(COL_PRINCIPALE, L"GPU_AjouteRGPDElement", L"GPU_AddGDPRElement");
    for (int i = 0; i < cl.m_tabElement.GetSize(); ++i) {
        std::wstring s;
        // Each element goes in a call of its own, with the prefix in front: "WIN" and "NAME" give
        // "WIN.NAME", while an empty prefix gives "NAME". A call that fails does not stop the
        // others.
        if (pszPrefixe && *pszPrefixe) {
            s = pszPrefixe;
            s += L'.';
        }
        s += cl.m_tabElement[i].pszGet();
        bAppelle(sChemin, {CArgGPU::T(s.c_str())}, false);
    }
}

void CDataBaseGPU::_vAjouteLogConnexion(const wchar_t* pszLogin, const wchar_t* pszProjet, const wchar_t* pszDate,
                                        const wchar_t* pszHeure, const wchar_t* pszAdresseIP) {
    bAppelle(s_sChemin(COL_PRINCIPALE, L"GPU_AjouteLogConnexion", L"GPU_AddConnectionLog"),
             {CArgGPU::T(pszLogin), CArgGPU::T(pszProjet), CArgGPU::T(pszDate), CArgGPU::T(pszHeure),
              CArgGPU::T(pszAdresseIP)},
             false);
}

int CDataBaseGPU::_veVerifLogin(HWND, INQContextExtended*, CXError* pclErreur) {
    // The cache is emptied before the check, so the login is not judged on what the library kept
    // from earlier calls.
    VideCache();
    const int nVersion = s_nGetVersion();
    // Up to version 4 an integrated web login has its own procedure in the pages collection; from
    // version 5 on it goes through the common check below.
    if (GPU_bProduitWeb() && m_bModeIntegre && nVersion <= 4) {
        const int n = nAppelleEntier(s_sChemin(COL_PAGES, L"GPU_nVerifLoginWeb", L"GPU_nCheckWebLogin", L"KVGPU_TK"),
                                     {CArgGPU::T(m_sLogin.pszGet())});
        if (n == GPW_LOGIN_OK || n == GPW_LOGIN_ADMINISTRATION) {
            const std::wstring s = sAppelleTexte(s_sChemin(COL_PAGES, L"GPU_sDonneDernierLogin", L"GPU_sGetLastLogin"), {});
            // The library may know the user under another name. That name replaces the typed one,
            // and the password check and the connection log then use it; an empty answer keeps the
            // typed name.
            if (!s.empty()) m_sLogin = s.c_str();
        } else {
            __RemplitErreur(pclErreur);
        }
        return n;
    }
    // The second argument tells the library the mode: 2 when LDAP is on, 0 otherwise.
    const int n = nAppelleEntier(s_sChemin(COL_PRINCIPALE, L"GPU_nVerifLogin", L"GPU_nCheckLogin"),
                                 {CArgGPU::T(m_sLogin.pszGet()), CArgGPU::N(m_nModeLDAP ? 2 : 0)});
    if (n == GPW_LOGIN_OK || n == GPW_LOGIN_ADMINISTRATION) {
        // The last login is asked for only from version 5 on; with an older library the name stays
        // as typed.
        if (nVersion > 4) {
            const std::wstring s =
                sAppelleTexte(s_sChemin(COL_PRINCIPALE, L"GPU_sDonneDernierLogin", L"GPU_sGetLastLogin"), {});
            if (!s.empty()) m_sLogin = s.c_str();
        }
    } else {
        __RemplitErreur(pclErreur);
    }
    return n;
}

// ---- Preparing the store ----

bool CDataBaseGPU::_vbInitModeRepFichier(INQContextExtended* piContexte) {
    if (!piContexte) return false;
    // Each refused step leaves the engine's reason in m_clErreur, from which vbInitAnalyse passes
    // it on. The steps stop at the first refusal.
    auto echec = [&] {
        CopieErreurContexte(piContexte, m_clErreur);
        return false;
    };
    if (m_bConnexion) {
        // Every file is associated with the connection.
        if (!piContexte->vbHSetProtection(L"*", m_sConnexion.pszGet())) return echec();
    }
    // The directory is set for local files and for the client/server provider; another provider's
    // data has no directory of ours.
    if (!bConnexionAutreFournisseur() && !piContexte->vbHSetRepertoire(L"*", m_sRepFichier.pszGet())) return echec();
    int nAncien = 0;
    if (!piContexte->vbHParametre(&nAncien, L"*", 1031, 1020)) return echec();
    // The password and the server option that follow concern only web products whose files do not
    // belong to another provider.
    if (!GPU_bProduitWeb() || bConnexionAutreFournisseur()) return true;
    if (m_sMotPasseFichier.nTaille() > 0 && !piContexte->vbHPasse(L"*", m_sMotPasseFichier.pszGet())) return echec();
    if (!piContexte->vbHOptionServeur(L"*", 66, 0, 0, 0)) return echec();
    return true;
}

bool CDataBaseGPU::vbInitAnalyse(INQContextExtended* piContexte, CXError* pclErreur) {
    if (m_nModeLDAP && !m_bAvecFichier) return true;
    if (_vbInitModeRepFichier(piContexte)) return true;
    if (pclErreur) pclErreur->Copy(m_clErreur);
    return false;
}

// Unlike the preparation above, this sends the password even when it is empty, and puts the
// engine's reason in the caller's object instead of m_clErreur.
bool CDataBaseGPU::vbFixeMotPasse(INQContextExtended* piContexte, CXError* pclErreur) {
    if (m_nModeLDAP && !m_bAvecFichier) return true;
    if (piContexte && piContexte->vbHPasse(L"*", m_sMotPasseFichier.pszGet())) return true;
    if (pclErreur) CopieErreurContexte(piContexte, *pclErreur);
    return false;
}

bool CDataBaseGPU::vbInit(INQContextExtended* piContexte, const wchar_t* pszRepFichier, const wchar_t*,
                          const wchar_t* pszMotPasseFichier) {
    if (m_bInit) return true;
    if (!piContexte) return false;
    // LDAP without files needs neither the library nor a connection, so the store is ready at
    // once.
    if (m_nModeLDAP && !m_bAvecFichier) {
        m_bInit = 1;
        return true;
    }
    // Must precede the version call and the start procedures, whose COL_PRINCIPALE paths depend on
    // the flag it sets.
    __VerifColGPU();
    if (m_bConnexion && !_bOuvreConnexion(piContexte)) return false;
    m_sRepFichier = pszRepFichier;
    m_sRepFichierCommun = pszRepFichier;
    m_sMotPasseFichier = pszMotPasseFichier;
    // The connection is already open and the directory and password are already stored, because
    // the preparation reads both from the fields.
    if (!vbInitAnalyse(piContexte, &m_clErreur)) return false;
    // The library must answer its version: one that does not is not a
    // library this store can drive.
    const int nVersion = s_nGetVersion();
    if (nVersion < 1) {
        m_clErreur.SetUserError(&gstMyModuleInfo2, GPUERR_NON_DISPONIBLE);
        m_clErreur.AddUserMessageFirst(&gstMyModuleInfo2, GPUMSG_VERSION_INCONNUE);
        return false;
    }
    // The files' password; none for the files of a server of another provider.
    if (bConnexionAutreFournisseur()) m_sMotPasseFichier.Vide();
    int nSortie = 0;
    // Both steps need the files prepared above; the second takes the password, which has just been
    // emptied for another provider.
    if (!piContexte->vbHPrepareAcces(&nSortie, 0, 0, 0) ||
        !piContexte->vbHCreationSiInexistant(L"*", m_sMotPasseFichier.pszGet())) {
        CopieErreurContexte(piContexte, m_clErreur);
        return false;
    }
    if (GPU_bProduitWeb())
        bAppelle(s_sChemin(COL_PAGES, L"GPU_InitWeb", L"GPU_InitWeb", L"KVGPU_TK"), {}, false);
    else
        bAppelle(s_sChemin(COL_PRINCIPALE, L"GPU_Init", L"GPU_Init"), {}, false);
    // One start procedure or the other runs, not both: integrated web mode has its own, and
    // otherwise a library of version 5 or later prepares for registration.
    if (GPU_bProduitWeb() && m_bModeIntegre)
        bAppelle(s_sChemin(COL_PAGES, L"GPU_InitModeIntégré", L"GPU_InitIntegratedMode", L"KVGPU_TK"), {}, false);
    else if (nVersion >= 5)
        bAppelle(s_sChemin(COL_PRINCIPALE, L"GPU_InitPourInscription", L"GPU_InitForRegistration"), {}, false);
    // Needs version 8 or later and a described connection using the client/server provider;
    // version 7, or another provider, skips it.
    if (nVersion > 7 && m_bConnexion && wcscasecmp(m_sFournisseur.pszGet(), GPU_FOURNISSEUR_CS) == 0)
        bAppelle(s_sChemin(COL_PRINCIPALE, L"GPU_ActiveSecurite", L"GPU_EnableSecurity"), {}, false);
    // Set last, so a refusal at any step above leaves the store uninitialised and vbInit can be
    // tried again.
    m_bInit = 1;
    return true;
}

// ---- Rights over users and groups ----

int CDataBaseGPU::__nGetIdUtilisateur(const wchar_t* pszLogin) const {
    // 0 means no such user. The usual failure code 4 would be taken for the identifier of a real
    // one.
    return nAppelleEntierOu(0, s_sChemin(COL_PRINCIPALE, L"GPU_nRecupIdUtilisateur", L"GPU_nGetUserID"),
                            {CArgGPU::T(pszLogin)});
}

int CDataBaseGPU::__nGetIdGroupe(const wchar_t* pszGroupe) const {
    return nAppelleEntierOu(0, s_sChemin(COL_PRINCIPALE, L"GPU_nRecupIdGroupe", L"GPU_nGetGroupID"),
                            {CArgGPU::T(pszGroupe)});
}

int CDataBaseGPU::__nGetIdUtilisateurOuGroupe(const wchar_t* pszNom, int bGroupe) const {
    if (bGroupe) return __nGetIdGroupe(pszNom);
    // An empty user name stands for the user now logged in; a group gets no such replacement.
    return __nGetIdUtilisateur(pszNom && *pszNom ? pszNom : m_sLogin.pszGet());
}

int CDataBaseGPU::__nGetIdGroupeParent(int nIdGroupe) const {
    return nAppelleEntierOu(0, s_sChemin(COL_PRINCIPALE, L"GPU_nRecupIdGroupeParent", L"GPU_nGetParentGroupID"),
                            {CArgGPU::N(nIdGroupe)});
}

void CDataBaseGPU::__GetGroupesUtilisateur(int nIdUtilisateur, CTString* pGroupes) const {
    if (!pGroupes) return;
    *pGroupes = sAppelleTexte(s_sChemin(COL_PRINCIPALE, L"GPU_sRecupGroupesUtilisateur", L"GPU_sGetUserGroups"),
                              {CArgGPU::N(nIdUtilisateur)})
                    .c_str();
}

// Prepares the library for the GPU_sEnumEtat calls that follow; false means there is nothing to
// read for this user or group. With a window the call takes five arguments and option 2, without
// one four arguments and option 0.
bool CDataBaseGPU::__bFiltreConfigurationElement(int nId, int bGroupe, const wchar_t* pszConfiguration, int bFenetre,
                                                 const wchar_t* pszFenetre) const {
    const std::wstring sChemin =
        s_sChemin(COL_PRINCIPALE, L"GPU_bFiltreConfigurationElement", L"GPU_bFilterElementConfiguration");
    const bool bAvecFenetre = pszFenetre && *pszFenetre;
    const bool bRepondu =
        bAvecFenetre ? bExecuteAvecArguments(sChemin,
                                             {CArgGPU::N(nId), CArgGPU::B(bGroupe != 0), CArgGPU::T(pszConfiguration),
                                              CArgGPU::B(bFenetre != 0), CArgGPU::T(pszFenetre)},
                                             2)
                     : bExecuteAvecArguments(sChemin,
                                             {CArgGPU::N(nId), CArgGPU::B(bGroupe != 0), CArgGPU::T(pszConfiguration),
                                              CArgGPU::B(bFenetre != 0)},
                                             0);
    return bRepondu && bValeurRetour();
}

// bPremier at 1 starts the list and 0 asks for its next line. An empty line marks the end, and a
// failed call reads the same way.
bool CDataBaseGPU::__bEnumEtatElement(const wchar_t* pszFenetre, int bPremier, CTString* pLigne) const {
    const std::wstring s = sAppelleTexte(s_sChemin(COL_PRINCIPALE, L"GPU_sEnumEtat", L"GPU_sEnumStatus"),
                                         {CArgGPU::T(pszFenetre), CArgGPU::B(bPremier != 0)});
    if (pLigne) *pLigne = s.c_str();
    return !s.empty();
}

// Without a configuration given to the enumeration, the application's name is used; the flag tells
// the library which of the two it receives.
const wchar_t* CDataBaseGPU::__pszConfigurationEnum(int* pbFenetre) const {
    const bool bConfiguration = m_sEnumConfiguration.nTaille() > 0;
    if (pbFenetre) *pbFenetre = bConfiguration ? 1 : 0;
    return bConfiguration ? m_sEnumConfiguration.pszGet() : m_sApplication.pszGet();
}

// Merges the lines the library holds for one user or group into the shared list. A lower state
// wins: an entry at 3 from group 0 that meets a 2 from group 1 becomes 2 with index 1, and a later
// 3 does not change it. The user's own lines must come before any group's, since they lock their
// entries.
void CDataBaseGPU::__CompleteTabEtatElement(int bGroupe, int nNiveau, int nIndiceGroupe) {
    CTString sLigne;
    for (int bPremier = 1; __bEnumEtatElement(m_sEnumFenetre.pszGet(), bPremier, &sLigne); bPremier = 0) {
        // "element<TAB>state"; a line without a state reads as state 0.
        const std::wstring s = sLigne.pszGet();
        const size_t nTab = s.find(L'\t');
        const std::wstring sElement = s.substr(0, nTab);
        std::wstring sEtat;
        // Only the text up to a second TAB is kept: in "WIN.BTN<TAB>2<TAB>x" the TABs are at 7 and
        // 9, so one character, "2", is read. Without a second TAB the rest of the line is taken.
        if (nTab != std::wstring::npos) sEtat = s.substr(nTab + 1, s.find(L'\t', nTab + 1) - nTab - 1);
        const int32_t eEtat = static_cast<int32_t>(std::wcstol(sEtat.c_str(), nullptr, 10));
        // A line with state 1 creates no entry and adds nothing to the group count, just as if the
        // group had not named the element.
        if (eEtat == GPW_ETAT_AUCUN) continue;

        IInterfaceAddRefRelease* pi = nullptr;
        CEtatElement* pEtat = nullptr;
        if (m_hashEtatElement.pszCherche(sElement.c_str(), &pi) && pi) {
            pEtat = static_cast<CEtatElement*>(static_cast<IEtatElement*>(pi));
        } else {
            pEtat = new CEtatElement(sElement.c_str());
            // The array keeps the creation's reference, the index its own.
            if (m_tabEtatElement.Ajoute(&pEtat) < 0) {
                // A refused entry is not in the list, so its creation reference is given back here
                // and the line is dropped.
                pEtat->vRelease();
                continue;
            }
            m_hashEtatElement.bAjoute(sElement.c_str(), pEtat);
        }

        bool bRemplace;
        if (pEtat->m_bVerrouille)
            bRemplace = false;  // the user's own state stands
        else if (!pEtat->m_bNouveau && pEtat->m_nIndiceGroupe == nIndiceGroupe)
            bRemplace = false;  // a group's own state prevails over its parents'
        else
            bRemplace = pEtat->m_eEtat == GPW_ETAT_AUCUN || pEtat->m_eEtat > eEtat;
        if (bRemplace) {
            pEtat->m_eEtat = eEtat;
            pEtat->m_nIndiceGroupe = nIndiceGroupe;
            // The first state the user gives locks the entry, so no group can change it. It is not
            // counted as a group's.
            if (!bGroupe) {
                pEtat->m_bVerrouille = 1;
                continue;
            }
        }
        // The line counts even when its state did not win, because _vbFiltreLoginApplication later
        // compares this number with the number of direct groups.
        if (bGroupe && nNiveau == 0) ++pEtat->m_nNbGroupe;
    }
}

bool CDataBaseGPU::__bCompleteTabEtatElementPourUtilisateurOuGroupe(int nId, int bGroupe, int nNiveau,
                                                                     int nIndiceGroupe, const wchar_t* pszFenetre) {
    int bFenetre = 0;
    const wchar_t* pszConfiguration = __pszConfigurationEnum(&bFenetre);
    if (!__bFiltreConfigurationElement(nId, bGroupe, pszConfiguration, bFenetre, pszFenetre)) return false;
    __CompleteTabEtatElement(bGroupe, nNiveau, nIndiceGroupe);
    return true;
}

void CDataBaseGPU::__CompleteTabEtatElementPourGroupeRecursif(CTTableau<int>* tabGroupes, int nNiveau,
                                                               const CTTableau<int>& tabIndices,
                                                               const wchar_t* pszFenetre) {
    if (!tabGroupes) return;
    // One climb per direct group: the group it has reached, the index it
    // carries and the groups it has met.
    struct SMontee {
        int nGroupe;
        int nIndice;
        std::set<int> vus;
    };
    std::vector<SMontee> montees;
    for (int k = 0; k < tabGroupes->nGetNbElement(); ++k) {
        const int* pIndice = tabIndices.pGet(k);
        const int nGroupe = (*tabGroupes)[k];
        montees.push_back({nGroupe, pIndice ? *pIndice : k, {nGroupe}});
    }
    // The list is emptied once its groups have been copied into the climbs, so the caller must
    // take its size beforehand.
    tabGroupes->SupprimeDernier(tabGroupes->nGetNbElement());
    while (!montees.empty()) {
        std::vector<SMontee> suivantes;
        for (SMontee& m : montees) {
            const int nParent = __nGetIdGroupeParent(m.nGroupe);
            // A climb stops at the top (parent 0) or at a group it has already met, so a loop
            // ends: from 5 to 9 and back to 5, the second 5 is refused. Each climb has its own
            // set, so a parent shared by two direct groups is counted for both.
            if (nParent == 0 || !m.vus.insert(nParent).second) continue;
            __bCompleteTabEtatElementPourUtilisateurOuGroupe(nParent, 1, nNiveau, m.nIndice, pszFenetre);
            suivantes.push_back({nParent, m.nIndice, std::move(m.vus)});
        }
        // The flags change after the whole round, so the states found at this level stand against
        // the next level of the same climb.
        __FlagTabElementEnNonModifiable();
        montees = std::move(suivantes);
    }
}

void CDataBaseGPU::__FlagTabElementEnNonModifiable() {
    for (int i = 0; i < m_tabEtatElement.nGetNbElement(); ++i)
        if (CEtatElement* p = m_tabEtatElement[i]) p->m_bNouveau = 0;
}

void CDataBaseGPU::__VideTabEtatElement() {
    // Both containers must be emptied together: an index left filled would find entries the list
    // no longer hands out.
    m_hashEtatElement.SupprimeTout();
    m_tabEtatElement.SupprimeTout();
}

bool CDataBaseGPU::_vbFiltreLoginApplication(const wchar_t* pszUtilisateurOuGroupe, int bGroupe,
                                             const wchar_t* pszFenetre) {
    __VideTabEtatElement();
    const int nId = __nGetIdUtilisateurOuGroupe(pszUtilisateurOuGroupe, bGroupe);
    // False makes __bInitEnumeration answer with the window itself in state 4.
    if (nId <= 0) return false;
    CTString sGroupes;
    if (bGroupe) {
        // A group is handled as a list of one direct group, itself, with no user states to lock.
        sGroupes = pszUtilisateurOuGroupe;
    } else {
        // The user's own states, locked against the groups.
        if (__bCompleteTabEtatElementPourUtilisateurOuGroupe(nId, 0, 0, 0, pszFenetre))
            __FlagTabElementEnNonModifiable();
        __GetGroupesUtilisateur(nId, &sGroupes);
    }
    // The direct groups, each with its position in the list (names that
    // give no id count too).
    CTTableau<int> tabGroupes(20, 30);
    CTTableau<int> tabIndices(20, 30);
    if (sGroupes.nTaille() > 0) {
        CTString sNom;
        // The index is the position in the text, so names without an identifier leave gaps: with
        // "A<TAB>B<TAB>C" and B unknown, A gets 0 and C gets 2. tabIndices keeps these beside
        // tabGroupes.
        for (long i = 0; sGroupes.bExtraitChaine(i, L"\t", &sNom); ++i) {
            const int nIdGroupe = __nGetIdGroupe(sNom.pszGet());
            if (nIdGroupe == 0) continue;
            const int nIndice = static_cast<int>(i);
            if (tabGroupes.Ajoute(&nIdGroupe) < 0 || tabIndices.Ajoute(&nIndice) < 0) break;
            __bCompleteTabEtatElementPourUtilisateurOuGroupe(nIdGroupe, 1, 0, nIndice, pszFenetre);
        }
    }
    __FlagTabElementEnNonModifiable();
    // Read before the climb, which empties tabGroupes.
    const int nGroupes = tabGroupes.nGetNbElement();
    // The parent groups climb with the index of the direct group they come
    // from, so that a group's own state prevails over its parents'.
    __CompleteTabEtatElementPourGroupeRecursif(&tabGroupes, 0, tabIndices, pszFenetre);
    // A group restriction applies only when the direct groups (with their
    // parents) gave the element a state at least once per direct group.
    for (int i = 0; i < m_tabEtatElement.nGetNbElement(); ++i) {
        CEtatElement* p = m_tabEtatElement[i];
        // With two direct groups, an element restricted by only one of them has a count of 1,
        // below 2, and goes back to state 1. Entries locked by the user's own state are left
        // alone.
        if (p && !p->m_bVerrouille && p->m_nNbGroupe < nGroupes) p->m_eEtat = GPW_ETAT_AUCUN;
    }
    return true;
}

bool CDataBaseGPU::_vbEnumereDroit(const wchar_t** ppszElement, eGPW_ETAT* peEtat, const wchar_t* pszFenetre,
                                   const wchar_t*, int) {
    // At position 0 a call without a window has no enumeration to continue.
    if (m_nPosEnum == 0 && (!pszFenetre || !*pszFenetre)) return false;
    // The end releases the list but keeps the position, so further calls without a window go on
    // answering false.
    if (m_nPosEnum < 0 || m_nPosEnum >= m_tabEtatElement.nGetNbElement()) {
        __VideTabEtatElement();
        return false;
    }
    const CEtatElement* p = m_tabEtatElement[m_nPosEnum++];
    const wchar_t* psz = p ? p->m_sElement.pszGet() : L"";
    const wchar_t* pszPoint = std::wcschr(psz, L'.');
    // The name loses what precedes its first dot: "WIN.TAB.COL" is handed out as "TAB.COL". The
    // pointer leads into the entry, so it is valid until the list is emptied, at the end or at the
    // next start.
    if (ppszElement) *ppszElement = pszPoint ? pszPoint + 1 : psz;
    if (peEtat) *peEtat = static_cast<eGPW_ETAT>(p ? p->m_eEtat : GPW_ETAT_AUCUN);
    return true;
}

// Asks the library directly and leaves the enumeration's list untouched, so it can be called while
// one is running.
bool CDataBaseGPU::vbDroitAccesSurElement(const wchar_t* pszElement, const wchar_t* pszFenetre,
                                          const wchar_t* pszUtilisateurOuGroupe, int bGroupe) const {
    const int nId = __nGetIdUtilisateurOuGroupe(pszUtilisateurOuGroupe, bGroupe);
    const bool bFenetre = pszFenetre && *pszFenetre;
    CXYString<wchar_t> sProjet;
    // Without a window the element is looked up under the project's name, and the second argument
    // tells the library so.
    if (!bFenetre) _GetNomCibleProjet(&sProjet);
    const wchar_t* pszConfiguration = bFenetre ? pszFenetre : sProjet.pszGet();
    const std::wstring sChemin =
        bGroupe ? s_sChemin(COL_PRINCIPALE, L"GPU_nRecupEtatElementGroupe", L"GPU_nGetStatusGroupElement")
                : s_sChemin(COL_PRINCIPALE, L"GPU_nRecupEtatElementUtilisateur", L"GPU_nGetStatusUserElement");
    // A failed call reads as state 1, so the answer is then false; only state 3 grants access.
    const int nEtat = nAppelleEntierOu(GPW_ETAT_AUCUN, sChemin,
                                       {CArgGPU::T(pszConfiguration), CArgGPU::B(bFenetre), CArgGPU::T(pszElement),
                                        CArgGPU::N(nId), CArgGPU::N(0)});
    return nEtat == GPW_ETAT_ACCES;
}
