// The functions of the backend service (the remote user service of the
// mobile and web products), through the backend library's procedures
// (CBaaSAppelKL). They hand the backend the module object's own error
// object and never raise it: what the backend leaves there stays for the
// virtual machine. Some test the backend-service mode, the others call the
// backend in every mode and get its answer for the uninitialised case until
// the mobile interface has sent the settings.
#include "base/abi/IKLTableau.h"
#include "base/abi/IVM.h"
#include "base/abi/VMServices.h"
#include "base/errors/XError.h"
#include "base/strings/KLBIN.h"
#include "groupware/entry/CompoGPU.h"
#include "groupware/entry/ModuleGPU.h"
#include "groupware/objects/KLUtilisateur.h"
#include "groupware/store/BaaSAppelKL.h"

namespace {
// The two values of gpwConnecteDistant: the binary string, the user.
constexpr int kCODE_BINAIRE = 28;
constexpr int kCODE_UTILISATEUR = 111 | (1 << 16);
}  // namespace

// ---- Login through a procedure ----
int CCompoGPU::gpwOuvre(IAppelMethode* piProcedure, int n) {
    CXError* pclErreur = pclGetError();
    const int nReponse = CBaaSAppelKL::s_nOuvreLogin(piProcedure, n, pclErreur);
    if (nReponse != 0) pclErreur->SetErrorLevel(ERRORLEVEL_NONFATALE);
    return nReponse;
}
int CCompoGPU::gpwOuvre(IAppelMethode* piProcedure) { return gpwOuvre(piProcedure, 0); }

// ---- OAuth providers and remote logins ----
CKLBIN CCompoGPU::gpwAuthLogin(CKLOAuthParametres* pParametres) {
    CKLBIN clResultat;
    if (GPU_bModeServiceBackend()) CBaaSAppelKL::s_bAuthLogin(pParametres, clResultat, pclGetError());
    return clResultat;
}

IKLTableau* CCompoGPU::gpwListeOAuthParametres() {
    IVM* piVM = __piVM();
    IKLTableau* piTableau = piVM ? piVM->piNouveauTableau(0) : nullptr;
    if (!piTableau) return nullptr;
    CXError* pclErreur = pclGetError();
    if (!CBaaSAppelKL::s_bGetTabProvider(piVM, piTableau, pclErreur)) pclErreur->SetErrorLevel(ERRORLEVEL_NONFATALE);
    return piTableau;
}

CKLUtilisateur* CCompoGPU::gpwConnecteDistant(CKLBIN clJeton) {
    CKLUtilisateur* p = __pclNouvelUtilisateur();
    // What the backend writes back into its copy of the token is dropped.
    CKLBIN clCopie = clJeton;
    CBaaSAppelKL::s_bTokenConnecte(clCopie, p, pclGetError());
    return p;
}
CKLUtilisateur* CCompoGPU::gpwConnecteDistant() { return gpwConnecteDistant(CKLBIN()); }

void* CCompoGPU::__pDeuxValeurs(const CKLBIN& clResultat, CKLUtilisateur* pUtilisateur) {
    STKLAppel* pst = pstGetAppel();
    IVM* piVM = pst ? pst->piVM : nullptr;
    void* pMultiple = piVM ? piVM->piNouveauMultiple(pst->nSlotResultat, 2) : nullptr;
    bool bRemis = false;
    if (pMultiple) {
        piVM->bSetValeurMultiple(pMultiple, 0, &clResultat, kCODE_BINAIRE);
        IObjetComposante* pi = pUtilisateur ? pUtilisateur->pGetIObjetComposante() : nullptr;
        // The holder takes over the user's reference, as a result does.
        bRemis = piVM->bSetValeurMultiple(pMultiple, 1, &pi, kCODE_UTILISATEUR) != 0;
    }
    if (!bRemis && pUtilisateur) pUtilisateur->vRelease();
    return pMultiple;
}

void* CCompoGPU::gpwConnecteDistant(CKLOAuthParametres* pParametres, CKLBIN clJeton) {
    CKLUtilisateur* p = __pclNouvelUtilisateur();
    CKLBIN clResultat;
    CBaaSAppelKL::s_bAuthConnecte(pParametres ? pParametres->m_nIdentifiant : 0, clJeton, clResultat, p,
                                  pclGetError());
    return __pDeuxValeurs(clResultat, p);
}

void* CCompoGPU::gpwConnecteDistant(const wchar_t* pszLogin, const wchar_t* pszMotPasse) {
    CKLUtilisateur* p = __pclNouvelUtilisateur();
    CKLBIN clResultat;
    CBaaSAppelKL::s_bLoginConnecte(pszLogin, pszMotPasse, clResultat, p, pclGetError());
    return __pDeuxValeurs(clResultat, p);
}

int CCompoGPU::gpwReinitialiseMotDePasse(const wchar_t* pszLogin) {
    return CBaaSAppelKL::s_nReinitialiseMotDePasse(pszLogin, pclGetError());
}

// ---- Groups and biometric checks: backend-service mode only ----
int CCompoGPU::gpwAjouteUtilisateurDansGroupe(const wchar_t* pszGroupe, int bFlag) {
    if (!GPU_bModeServiceBackend()) return 0;
    return CBaaSAppelKL::s_bAjouteUtilisateurDansGroupe(pszGroupe, bFlag, pclGetError());
}
int CCompoGPU::gpwAjouteUtilisateurDansGroupe(const wchar_t* pszGroupe) {
    return gpwAjouteUtilisateurDansGroupe(pszGroupe, 0);
}
int CCompoGPU::gpwVerificationBiometrique() {
    return GPU_bModeServiceBackend() && CBaaSAppelKL::s_bVerifBiometriqueActive();
}
int CCompoGPU::gpwVerificationBiometrique(int bActive) {
    return GPU_bModeServiceBackend() && CBaaSAppelKL::s_bActiveVerifBiometrique(bActive);
}
