// The language functions that find, add, change, activate and log out
// users and handle passwords, through the groupware interface. Several of
// them hand the engine the module object's own error object and never raise
// it: what the engine leaves there stays for the virtual machine.
#include "base/abi/VMServices.h"
#include "base/runtime/DLLExecution.h"
#include "base/strings/KLBIN.h"
#include "groupware/entry/CompoGPU.h"
#include "groupware/entry/ErreurModule2.h"
#include "groupware/entry/InterfGpu.h"
#include "groupware/entry/ModuleGPU.h"
#include "groupware/objects/KLUtilisateur.h"
#include "groupware/store/BaaSAppelKL.h"

namespace {
// The message put in front of the error when no user has the login.
constexpr unsigned kMSG_UTILISATEUR_INCONNU = 9801;
// gpwMotsDePasseCryptes alone also answers without the engine with bit 0x800.
constexpr uint32_t kMASQUE_MOTS_DE_PASSE = 0x1880;
}  // namespace

CKLUtilisateur* CCompoGPU::__pclNouvelUtilisateur() {
    CKLUtilisateur* p = CKLUtilisateur::s_pclCreeObjet(nullptr, nullptr);
    if (p) p->bAssureCompagnon();
    return p;
}

CKLUtilisateur* CCompoGPU::gpwRechercheUtilisateur(const wchar_t* pszLogin) {
    CKLUtilisateur* p = __pclNouvelUtilisateur();
    if (GPU_bModeServiceBackend() || !p) return p;
    CXError* pclErreur = pclGetError();
    INQContextExtended* piContexte = __piContexte();
    CInterfGpu* pi = __piInterf(pclErreur);
    if (!pi || !pi->bRechercheUtilisateur(pszLogin, p, piContexte, pclErreur)) {
        pclErreur->AddUserMessageFirst(&gstMyModuleInfo2, kMSG_UTILISATEUR_INCONNU);
        pclErreur->SetErrorLevel(ERRORLEVEL_NONFATALE);
    }
    return p;
}

int CCompoGPU::gpwAjouteUtilisateur(CKLUtilisateur* pUtilisateur) {
    if (GPU_bModeServiceBackend()) return CBaaSAppelKL::s_nAjouteUtilisateur(pUtilisateur, pclGetError());
    CXError* pclErreur = pclGetError();
    INQContextExtended* piContexte = __piContexte();
    CInterfGpu* pi = __piInterf(pclErreur);
    return pi ? pi->bAjouteOuModifieUtilisateur(1, pUtilisateur, piContexte, pclErreur) : 0;
}

int CCompoGPU::gpwModifieUtilisateur(CKLUtilisateur* pUtilisateur) {
    if (GPU_bModeServiceBackend()) return 0;
    CXError* pclErreur = pclGetError();
    INQContextExtended* piContexte = __piContexte();
    CInterfGpu* pi = __piInterf(pclErreur);
    return pi ? pi->bAjouteOuModifieUtilisateur(0, pUtilisateur, piContexte, pclErreur) : 0;
}

void CCompoGPU::gpwDeconnecteUtilisateur() {
    if (GPU_bModeServiceBackend()) {
        CBaaSAppelKL::s_DeconnecteUtilisateur();
        return;
    }
    CXError* pclErreur = pclGetError();
    INQContextExtended* piContexte = __piContexte();
    if (CInterfGpu* pi = __piInterf(pclErreur)) pi->Logout(piContexte, pclErreur);
}

int CCompoGPU::gpwActiveUtilisateur(const wchar_t* pszCle) {
    if (GPU_bModeServiceBackend()) return 4;
    CXError* pclErreur = pclGetError();
    INQContextExtended* piContexte = __piContexte();
    CInterfGpu* pi = __piInterf(pclErreur);
    return pi ? pi->nActiveUtilisateur(pszCle, piContexte, pclErreur) : 4;
}

int CCompoGPU::gpwMotPasseOublie(const wchar_t* pszLogin) {
    if (GPU_bModeServiceBackend()) return 4;
    CXError* pclErreur = pclGetError();
    INQContextExtended* piContexte = __piContexte();
    CInterfGpu* pi = __piInterf(pclErreur);
    return pi ? pi->nMotPasseOublie(pszLogin, piContexte, pclErreur) : 4;
}

int CCompoGPU::gpwVerifieUtilisateur(const wchar_t* pszLogin, const wchar_t* pszMotPasse) {
    if (GPU_bModeServiceBackend()) return 4;
    _CXErrorModule2 clErreur;
    INQContextExtended* piContexte = __piContexte();
    int n = 4;
    if (CInterfGpu* pi = __piInterf(&clErreur)) n = pi->eVerifUtilisateur(pszLogin, pszMotPasse, piContexte, &clErreur);
    __LeveNiveau2(clErreur);
    return n;
}

// ---- Passwords ----
int CCompoGPU::gpwMotsDePasseCryptes(int nGenre) {
    if ((CInformationDLL::ms_dwOptions & kMASQUE_MOTS_DE_PASSE) != 0) return 1;
    _CXErrorModule2 clErreur;
    return m_piInterfGpu && m_piInterfGpu->bMotDePasseCrypte(nGenre, &clErreur);
}
int CCompoGPU::gpwMotsDePasseCryptes() { return gpwMotsDePasseCryptes(0); }

CKLBIN CCompoGPU::gpwCrypteMotDePasse(const wchar_t* pszMotPasse) {
    CKLBIN clResultat;
    if (GPU_bModeServiceBackend()) return clResultat;
    _CXErrorModule2 clErreur;
    CInterfGpu* pi = __piInterf(&clErreur);
    if (!pi || !pi->bCrypteMotDePasse(pszMotPasse, clResultat, &clErreur)) __LeveNiveau2(clErreur);
    return clResultat;
}

int CCompoGPU::__bVerifieMotDePasse(const wchar_t* pszLogin, const wchar_t* pszMotPasse, CKLBIN* pStocke) {
    if (GPU_bModeServiceBackend()) return 0;
    _CXErrorModule2 clErreur;
    CInterfGpu* pi = __piInterf(&clErreur);
    const bool b = pi && pi->bVerifMotDePasse(pszLogin, pszMotPasse, &clErreur, pStocke);
    if (!b) __LeveNiveau2(clErreur);
    return b;
}
int CCompoGPU::gpwVerifieMotDePasse(const wchar_t* pszLogin, const wchar_t* pszMotPasse) {
    return __bVerifieMotDePasse(pszLogin, pszMotPasse, nullptr);
}
int CCompoGPU::gpwVerifieMotDePasse(const wchar_t* pszLogin, const wchar_t* pszMotPasse, CKLBIN clStocke) {
    return __bVerifieMotDePasse(pszLogin, pszMotPasse, &clStocke);
}

