// The language functions that start the groupware, log a user in, open the
// groupware's windows, connect its data store, read rights and describe
// LDAP. Each fetches from the virtual machine what the engine needs (the
// database context, the parent window, which arguments were left out),
// calls the groupware interface and turns its error into a language error.
// In backend-service mode none of them calls the interface: each answers its
// default at once.
#include "base/abi/IPasserellesExe.h"
#include "base/abi/IVM.h"
#include "base/abi/VMServices.h"
#include "base/runtime/DLLExecution.h"
#include "groupware/entry/CompoGPU.h"
#include "groupware/entry/ErreurModule2.h"
#include "groupware/entry/InterfGpu.h"
#include "groupware/entry/ModuleGPU.h"

namespace {
// The request for the virtual machine's project service: interface 3 of
// component 0 in version 16, asked by module 2.
constexpr int kPROJET_INTERFACE = 3;
constexpr int kPROJET_VERSION = 16;
// The user error of bOuvre whose level is raised as it stands.
constexpr unsigned kERREUR_OUVRE_NIVEAU_PROPRE = 5000;
// The default access mode of a new connection (read and write).
constexpr int kACCES_DEFAUT = 3;
}  // namespace

IVM* CCompoGPU::__piVM() const {
    STKLAppel* pst = pstGetAppel();
    return pst ? pst->piVM : nullptr;
}

INQContextExtended* CCompoGPU::__piContexte() {
    IVM* piVM = __piVM();
    return piVM ? piVM->piGetContexteBase(pclGetError()) : nullptr;
}

void* CCompoGPU::__hFenetreParent() const {
    IVM* piVM = __piVM();
    return piVM ? piVM->hGetFenetreParent() : nullptr;
}

void CCompoGPU::__AvantFenetre() const {
    if (IVM* piVM = __piVM()) piVM->nAvantFenetre();
}

bool CCompoGPU::__bArgumentAbsent(int nArgument) const {
    STKLAppel* pst = pstGetAppel();
    return pst && pst->piVM && pst->piVM->bArgumentAbsent(nArgument, pst->nSlotResultat) != 0;
}

CInterfGpu* CCompoGPU::__piInterf(CXError* pclErreur) const {
    if (!m_piInterfGpu && pclErreur) pclErreur->SetUserError(&gstMyModuleInfo2, GPUERR_SANS_CONFIGURATION);
    return m_piInterfGpu;
}

void CCompoGPU::__LeveNiveau2(CXError& clErreur) {
    if (clErreur.eGetErrorLevel() == ERRORLEVEL_AUCUNE) return;
    clErreur.SetErrorLevel(ERRORLEVEL_NONFATALE);
    RaiseError(&clErreur);
}

void CCompoGPU::__LeveTel(CXError& clErreur) {
    if (clErreur.eGetErrorLevel() != ERRORLEVEL_AUCUNE) RaiseError(&clErreur);
}

// ---- gpwLogin ----
int CCompoGPU::__nLogin(const wchar_t* pszLogin, const wchar_t* pszMotPasse, const wchar_t* pszRepCommun,
                        const wchar_t* pszRepFichier, int bSansVerification) {
    if (GPU_bModeServiceBackend()) return 4;
    _CXErrorModule2 clErreur;
    INQContextExtended* piContexte = __piContexte();
    void* hFenetre = __hFenetreParent();
    int n = 4;
    if (CInterfGpu* pi = __piInterf(&clErreur))
        n = pi->eLogin(pszLogin, pszMotPasse, hFenetre, pszRepCommun, pszRepFichier, bSansVerification, piContexte,
                       &clErreur);
    __LeveNiveau2(clErreur);
    return n;
}
int CCompoGPU::gpwLogin(const wchar_t* pszLogin, const wchar_t* pszMotPasse) {
    return __nLogin(pszLogin, pszMotPasse, nullptr, nullptr, 0);
}
int CCompoGPU::gpwLogin(const wchar_t* pszLogin, const wchar_t* pszMotPasse, const wchar_t* pszRepCommun) {
    return __nLogin(pszLogin, pszMotPasse, pszRepCommun, nullptr, 0);
}
// Four strings: the third is the files directory, the fourth the common one.
int CCompoGPU::gpwLogin(const wchar_t* pszLogin, const wchar_t* pszMotPasse, const wchar_t* pszRepFichier,
                        const wchar_t* pszRepCommun) {
    return __nLogin(pszLogin, pszMotPasse, pszRepCommun, pszRepFichier, 0);
}
int CCompoGPU::gpwLogin(const wchar_t* pszLogin, const wchar_t* pszMotPasse, int bSansVerification) {
    return __nLogin(pszLogin, pszMotPasse, nullptr, nullptr, bSansVerification);
}
int CCompoGPU::gpwLogin(const wchar_t* pszLogin) { return __nLogin(pszLogin, nullptr, nullptr, nullptr, 0); }

// ---- gpwOuvre ----
int CCompoGPU::__nOuvre(const wchar_t* pszRepCommun, const wchar_t* pszRepFichier) {
    if (GPU_bModeServiceBackend()) return 4;
    __AvantFenetre();
    int nReponse = 0;
    _CXErrorModule2 clErreur;
    INQContextExtended* piContexte = __piContexte();
    CInterfGpu* pi = __piInterf(&clErreur);
    if (pi && pi->bOuvre(piContexte, pszRepCommun, pszRepFichier, &nReponse, &clErreur) && nReponse != 4)
        return nReponse;
    if (!pi) nReponse = 4;
    if (clErreur.eGetErrorLevel() != ERRORLEVEL_AUCUNE) {
        if (clErreur.nGetUserErrorCode() != kERREUR_OUVRE_NIVEAU_PROPRE) clErreur.SetErrorLevel(ERRORLEVEL_NONFATALE);
        RaiseError(&clErreur);
    }
    return nReponse;
}
int CCompoGPU::gpwOuvre() { return __nOuvre(nullptr, nullptr); }
int CCompoGPU::gpwOuvre(const wchar_t* pszRepFichier) { return __nOuvre(nullptr, pszRepFichier); }
int CCompoGPU::gpwOuvre(const wchar_t* pszRepFichier, const wchar_t* pszRepCommun) {
    return __nOuvre(pszRepCommun, pszRepFichier);
}

// ---- gpwOuvreConnexion ----
int CCompoGPU::gpwOuvreConnexion(const wchar_t* pszConnexion) {
    if (GPU_bModeServiceBackend()) return 0;
    _CXErrorModule2 clErreur;
    INQContextExtended* piContexte = __piContexte();
    CInterfGpu* pi = __piInterf(&clErreur);
    const bool b = pi && pi->bHOuvreConnexion(piContexte, pszConnexion, &clErreur);
    if (!b) __LeveTel(clErreur);
    return b;
}

int CCompoGPU::__bOuvreNouvelleConnexion(bool bTesteAbsents, const wchar_t* s1, const wchar_t* s2, const wchar_t* s3,
                                         const wchar_t* s4, const wchar_t* s5, const wchar_t* s6, int nAcces,
                                         const wchar_t* s7, int nOptions) {
    if (GPU_bModeServiceBackend()) return 0;
    if (bTesteAbsents) {
        if (__bArgumentAbsent(2)) s2 = nullptr;
        if (__bArgumentAbsent(3)) s3 = nullptr;
    }
    _CXErrorModule2 clErreur;
    INQContextExtended* piContexte = __piContexte();
    CInterfGpu* pi = __piInterf(&clErreur);
    const bool b = pi && pi->bHOuvreNouvelleConnexion(piContexte, &clErreur, s1, s2, s3, s4, s5, s6, nAcces, s7,
                                                       static_cast<unsigned>(nOptions));
    if (!b) __LeveTel(clErreur);
    return b;
}
// Five strings in all: the fifth is the engine's sixth, its fifth is null.
int CCompoGPU::gpwOuvreConnexion(const wchar_t* c, const wchar_t* u, const wchar_t* p, const wchar_t* s4,
                                 const wchar_t* s5) {
    return __bOuvreNouvelleConnexion(true, c, u, p, s4, nullptr, s5, kACCES_DEFAUT, nullptr, 0);
}
int CCompoGPU::gpwOuvreConnexion(const wchar_t* c, const wchar_t* u, const wchar_t* p, const wchar_t* s4,
                                 const wchar_t* s5, int nAcces) {
    return __bOuvreNouvelleConnexion(true, c, u, p, s4, nullptr, s5, nAcces, nullptr, 0);
}
int CCompoGPU::gpwOuvreConnexion(const wchar_t* c, const wchar_t* u, const wchar_t* p, const wchar_t* s4,
                                 const wchar_t* s5, int nAcces, const wchar_t* s7) {
    return __bOuvreNouvelleConnexion(true, c, u, p, s4, nullptr, s5, nAcces, s7, 0);
}
int CCompoGPU::gpwOuvreConnexion(const wchar_t* c, const wchar_t* u, const wchar_t* p, const wchar_t* s4,
                                 const wchar_t* s5, int nAcces, const wchar_t* s7, int nOptions) {
    return __bOuvreNouvelleConnexion(true, c, u, p, s4, nullptr, s5, nAcces, s7, nOptions);
}
int CCompoGPU::gpwOuvreConnexion(const wchar_t* c, const wchar_t* u, const wchar_t* p, const wchar_t* s4,
                                 const wchar_t* s5, const wchar_t* s6) {
    return __bOuvreNouvelleConnexion(true, c, u, p, s4, s5, s6, kACCES_DEFAUT, nullptr, 0);
}
int CCompoGPU::gpwOuvreConnexion(const wchar_t* c, const wchar_t* u, const wchar_t* p, const wchar_t* s4,
                                 const wchar_t* s5, const wchar_t* s6, int nAcces) {
    return __bOuvreNouvelleConnexion(true, c, u, p, s4, s5, s6, nAcces, nullptr, 0);
}
int CCompoGPU::gpwOuvreConnexion(const wchar_t* c, const wchar_t* u, const wchar_t* p, const wchar_t* s4,
                                 const wchar_t* s5, const wchar_t* s6, int nAcces, const wchar_t* s7) {
    return __bOuvreNouvelleConnexion(true, c, u, p, s4, s5, s6, nAcces, s7, 0);
}
int CCompoGPU::gpwOuvreConnexion(const wchar_t* c, const wchar_t* u, const wchar_t* p, const wchar_t* s4,
                                 const wchar_t* s5, const wchar_t* s6, int nAcces, const wchar_t* s7, int nOptions) {
    return __bOuvreNouvelleConnexion(true, c, u, p, s4, s5, s6, nAcces, s7, nOptions);
}
// A connection and its extended information text.
int CCompoGPU::gpwOuvreConnexion(const wchar_t* c, const wchar_t* pszTexte) {
    return __bOuvreNouvelleConnexion(false, c, nullptr, nullptr, nullptr, nullptr, nullptr, kACCES_DEFAUT, pszTexte, 0);
}
int CCompoGPU::gpwOuvreConnexion(const wchar_t* c, const wchar_t* pszTexte, int nAcces) {
    return __bOuvreNouvelleConnexion(false, c, nullptr, nullptr, nullptr, nullptr, nullptr, nAcces, pszTexte, 0);
}

// ---- Analysis, configuration, site ----
int CCompoGPU::gpwInitAnalyse() {
    if (GPU_bModeServiceBackend()) return 1;
    _CXErrorModule2 clErreur;
    INQContextExtended* piContexte = __piContexte();
    CInterfGpu* pi = __piInterf(&clErreur);
    const bool b = pi && pi->bInitAnalyse(piContexte, &clErreur);
    if (!b) __LeveTel(clErreur);
    return b;
}

int CCompoGPU::gpwOuvreConfiguration() {
    if (GPU_bModeServiceBackend()) return 0;
    __AvantFenetre();
    _CXErrorModule2 clErreur;
    INQContextExtended* piContexte = __piContexte();
    void* hFenetre = __hFenetreParent();
    CInterfGpu* pi = __piInterf(&clErreur);
    const bool b = pi && pi->bOuvreConfiguration(__piVM(), hFenetre, piContexte, &clErreur);
    if (!b) __LeveNiveau2(clErreur);
    return b;
}

// In backend-service mode the module holds no groupware interface: false,
// nothing opened.
int CCompoGPU::gpwOuvreSite() {
    if (GPU_bModeServiceBackend()) return 0;
    __AvantFenetre();
    _CXErrorModule2 clErreur;
    CInterfGpu* pi = __piInterf(&clErreur);
    const bool b = pi && pi->bOuvreSite(&clErreur);
    if (!b) __LeveNiveau2(clErreur);
    return b;
}

// ---- ValideMotDePasse ----
bool CCompoGPU::__bGroupwareDuProjet() {
    ILibShop* piShop = CInformationDLL::ms_piLibShop;
    if (!piShop) return false;
    _CXErrorModule2 clErreur;
    auto* pi = static_cast<IVMProjet*>(
        piShop->pQueryInterface(kPROJET_INTERFACE, 0, kPROJET_VERSION, 1, L"VMProjet", GPU_MODULE, &clErreur));
    if (!pi) return false;
    const bool b = pi->bGroupwareUtilisateur() != 0;
    pi->vLibere();
    return b;
}

int CCompoGPU::ValideMotDePasse(const wchar_t* pszMotPasse, int) {
    if (GPU_bModeServiceBackend()) return 0;
    if (!__bGroupwareDuProjet()) return 0;
    CInterfGpu* pi = __piInterf(nullptr);
    if (!pi) return 0;
    wchar_t szLogin[256];
    _CXErrorModule2 clErreur;
    if (!pi->vbRecupInfoUtilisateur(0, szLogin, 256, &clErreur)) return 0;
    szLogin[255] = 0;
    return gpwLogin(szLogin, pszMotPasse) == 0;
}
int CCompoGPU::ValideMotDePasse(const wchar_t* pszMotPasse) { return ValideMotDePasse(pszMotPasse, -1); }

// ---- Mode, rights, LDAP session ----
int CCompoGPU::gpwMode() {
    if (GPU_bModeServiceBackend()) return 0;
    return m_piInterfGpu ? m_piInterfGpu->eGetTypeIdentification() : 0;
}

int CCompoGPU::__nRecupDroits(const wchar_t* pszNom, const wchar_t* pszElement, const wchar_t* pszUtilisateur,
                              int bGroupe) {
    if (GPU_bModeServiceBackend()) return 1;
    return m_piInterfGpu ? m_piInterfGpu->nRecupDroits(pszNom, pszElement, pszUtilisateur, bGroupe) : 1;
}
int CCompoGPU::gpwRecupDroits(const wchar_t* pszNom) { return __nRecupDroits(pszNom, nullptr, nullptr, 0); }
int CCompoGPU::gpwRecupDroits(const wchar_t* pszNom, const wchar_t* a) { return __nRecupDroits(pszNom, a, nullptr, 0); }
int CCompoGPU::gpwRecupDroits(const wchar_t* pszNom, const wchar_t* a, const wchar_t* b) {
    return __nRecupDroits(pszNom, a, b, 0);
}
int CCompoGPU::gpwRecupDroits(const wchar_t* pszNom, const wchar_t* a, const wchar_t* b, int bGroupe) {
    return __nRecupDroits(pszNom, a, b, bGroupe);
}

// In backend-service mode the module holds no groupware interface: nothing.
void CCompoGPU::gpwOuvreSessionLDAP(const wchar_t* pszServeur, int nPort, int nVersion, int bAvecFichier,
                                    const wchar_t* pszBase, int nOption) {
    if (GPU_bModeServiceBackend() || !m_piInterfGpu) return;
    m_piInterfGpu->SetInfoLDAP(pszServeur, nPort, pszBase, nVersion, bAvecFichier, nOption);
}
void CCompoGPU::gpwOuvreSessionLDAP(const wchar_t* s) { gpwOuvreSessionLDAP(s, 389, 3, 1, nullptr, 0); }
void CCompoGPU::gpwOuvreSessionLDAP(const wchar_t* s, int p) { gpwOuvreSessionLDAP(s, p, 3, 1, nullptr, 0); }
void CCompoGPU::gpwOuvreSessionLDAP(const wchar_t* s, int p, int a) { gpwOuvreSessionLDAP(s, p, a, 1, nullptr, 0); }
void CCompoGPU::gpwOuvreSessionLDAP(const wchar_t* s, int p, int a, int f) {
    gpwOuvreSessionLDAP(s, p, a, f, nullptr, 0);
}
void CCompoGPU::gpwOuvreSessionLDAP(const wchar_t* s, int p, int a, int f, const wchar_t* b) {
    gpwOuvreSessionLDAP(s, p, a, f, b, 0);
}
