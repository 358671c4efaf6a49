#include "odbc/chargement/LanceurVM.h"

#include <dlfcn.h>

#include <cstdio>
#include <cwchar>

void* ghDLLVM = nullptr;

namespace {

// The command-line record of the newer run entry points: its first field is
// the text the older entry points take.
struct STLigneCommande {
    const wchar_t* pszTexte;
};

using PFN_RunResCmd = int (*)(int, const wchar_t*, void*, void*);
using PFN_RunRes = int (*)(int, const wchar_t*, const wchar_t*, void*);
using PFN_RunServiceCmd = int (*)(const wchar_t*, void*, void*, int);
using PFN_RunService = int (*)(const wchar_t*, const wchar_t*, void*, int);
using PFN_TermService = int (*)(int);
using PFN_TestEx = int (*)(int, const wchar_t*, int);
using PFN_Liste = int (*)(void*, const wchar_t*);
using PFN_Chemin = int (*)(const wchar_t*);
using PFN_DonneKVL = int (*)(const wchar_t*, int);
using PFN_DonneRep = void (*)(const wchar_t*);
using PFN_DonneGPU = void (*)(const wchar_t*, const wchar_t*);
using PFN_FinInit = void (*)(void*, void*);
using PFN_GoRequete = void (*)(void*);
using PFN_SetParam = intptr_t (*)(int, intptr_t);

struct STLanceur {
    PFN_RunResCmd pfnRunResCmd;
    PFN_RunRes pfnRunRes;
    PFN_RunServiceCmd pfnRunServiceCmd;
    PFN_RunService pfnRunService;
    PFN_TermService pfnTermService;
    PFN_TestEx pfnTestEx;
    PFN_Liste pfnListeDLL;
    PFN_Chemin pfnCheminDLL;
    PFN_DonneKVL pfnDonneKVL;
    PFN_DonneRep pfnDonneREP;
    PFN_DonneGPU pfnDonneGPU;
    PFN_FinInit pfnDonneFinInit;
    PFN_GoRequete pfnInitGoRequete;
    PFN_Liste pfnListeKVL;
    PFN_SetParam pfnSetParam;
};
STLanceur gstLanceur = {};

template <class T>
void Lie(T& pfn, const char* pszNom) {
    pfn = reinterpret_cast<T>(dlsym(ghDLLVM, pszNom));
}

intptr_t nSetParam(int nCode, intptr_t n) { return gstLanceur.pfnSetParam ? gstLanceur.pfnSetParam(nCode, n) : 0; }

}  // namespace

int bInitVM(void* hLibrairie) {
    ghDLLVM = hLibrairie;
    gstLanceur = {};
    if (!ghDLLVM) return 1;
    Lie(gstLanceur.pfnRunResCmd, "KL_Run_Res_Cmd_W");
    Lie(gstLanceur.pfnRunRes, "KL_Run_Res_W");
    Lie(gstLanceur.pfnRunServiceCmd, "KL_Run_Service_Cmd_W");
    Lie(gstLanceur.pfnRunService, "KL_Run_Service_W");
    Lie(gstLanceur.pfnTermService, "KL_Term_Service");
    Lie(gstLanceur.pfnTestEx, "KL_TestEx_W");
    Lie(gstLanceur.pfnListeDLL, "KL_ListeDLL_W");
    Lie(gstLanceur.pfnCheminDLL, "KL_CheminDLL_W");
    Lie(gstLanceur.pfnDonneKVL, "KL_DonneKVL_W");
    Lie(gstLanceur.pfnDonneREP, "KL_DonneREP_W");
    Lie(gstLanceur.pfnDonneGPU, "KL_DonneGPU_W");
    Lie(gstLanceur.pfnDonneFinInit, "KL_DonneFinInit");
    Lie(gstLanceur.pfnInitGoRequete, "KL_InitGoRequete");
    Lie(gstLanceur.pfnListeKVL, "KL_ListeKVL_W");
    Lie(gstLanceur.pfnSetParam, "KL_SetParam");
    return 1;
}

ILibShop* piInitDLL(const wchar_t* pszRepertoire) {
    if (!gstLanceur.pfnCheminDLL || !gstLanceur.pfnCheminDLL(pszRepertoire)) return nullptr;
    return reinterpret_cast<ILibShop*>(nSetParam(PARAMVM_LIBSHOP, 0));
}

void TermVM(int bFerme) {
    if (!ghDLLVM) return;
    nSetParam(PARAMVM_FIN, 0);
    if (bFerme) dlclose(ghDLLVM);
    ghDLLVM = nullptr;
    gstLanceur = {};
}

int bRunExec(int nMode, const wchar_t* pszNom, void* pLigneCommande, void* pResultat) {
    if (gstLanceur.pfnRunResCmd) return gstLanceur.pfnRunResCmd(nMode & 0xFF, pszNom, pLigneCommande, pResultat);
    if (gstLanceur.pfnRunRes) {
        const wchar_t* psz = pLigneCommande ? static_cast<STLigneCommande*>(pLigneCommande)->pszTexte : nullptr;
        return gstLanceur.pfnRunRes(nMode & 0xFF, pszNom, psz, pResultat);
    }
    return 0;
}
int bRunService(const wchar_t* pszNom, void* pLigneCommande, void* pRappel) {
    if (gstLanceur.pfnRunServiceCmd) return gstLanceur.pfnRunServiceCmd(pszNom, pLigneCommande, pRappel, 0);
    if (gstLanceur.pfnRunService) {
        const wchar_t* psz = pLigneCommande ? static_cast<STLigneCommande*>(pLigneCommande)->pszTexte : nullptr;
        return gstLanceur.pfnRunService(pszNom, psz, pRappel, 0);
    }
    return 0;
}
int bTermService() { return gstLanceur.pfnTermService ? gstLanceur.pfnTermService(0) : 0; }
int bRunTest(int nMode, const wchar_t* pszNom) { return gstLanceur.pfnTestEx ? gstLanceur.pfnTestEx(nMode, pszNom, 0) : 0; }
int bListeDLL(void* pBuffer, const wchar_t* pszTexte) {
    return gstLanceur.pfnListeDLL ? gstLanceur.pfnListeDLL(pBuffer, pszTexte) : 0;
}
int bCheminDLL(const wchar_t* pszRepertoire) {
    return gstLanceur.pfnCheminDLL ? gstLanceur.pfnCheminDLL(pszRepertoire) : 0;
}
int bDonneKVL(const wchar_t* pszNom, int nNumero) {
    return gstLanceur.pfnDonneKVL ? gstLanceur.pfnDonneKVL(pszNom, nNumero) : 0;
}
void DonneRepNQ(const wchar_t* pszRepertoire) {
    if (gstLanceur.pfnDonneREP) gstLanceur.pfnDonneREP(pszRepertoire);
}
void DonneRepGPU(const wchar_t* a, const wchar_t* b) {
    if (gstLanceur.pfnDonneGPU) gstLanceur.pfnDonneGPU(a, b);
}
void DonneFinInit(void* pRappel, void* pContexte) {
    if (gstLanceur.pfnDonneFinInit) gstLanceur.pfnDonneFinInit(pRappel, pContexte);
}
void InitGoRequete(void* pContexte) {
    if (gstLanceur.pfnInitGoRequete) gstLanceur.pfnInitGoRequete(pContexte);
}
int bListeKVL(void* pBuffer, const wchar_t* pszTexte) {
    return gstLanceur.pfnListeKVL ? gstLanceur.pfnListeKVL(pBuffer, pszTexte) : 0;
}
ILibShop* piGetILibShop() { return reinterpret_cast<ILibShop*>(nSetParam(PARAMVM_LIBSHOP, 0)); }
IInfoLocale* piGetIInfoLocale() { return reinterpret_cast<IInfoLocale*>(nSetParam(PARAMVM_INFO_LOCALE, 0)); }
int bInitRegistre(const wchar_t* a, const wchar_t* b) {
    wchar_t sz[520];
    std::swprintf(sz, 520, L"%ls\\%ls", a ? a : L"", b ? b : L"");
    return static_cast<int>(nSetParam(PARAMVM_REGISTRE, reinterpret_cast<intptr_t>(sz)));
}
int bDonneKVLStream(void* pStream) {
    return static_cast<int>(nSetParam(PARAMVM_KVL_STREAM, reinterpret_cast<intptr_t>(pStream)));
}
uint32_t dwGetInformationVM(int n) { return static_cast<uint32_t>(nSetParam(PARAMVM_INFORMATION, n)); }
void SetModeExecution(int n) { nSetParam(PARAMVM_MODE_EXECUTION, n); }
void SetVersionActive(int n) { nSetParam(PARAMVM_VERSION_ACTIVE, n); }
void SetInfoLDAP(const wchar_t* pszTexte) { nSetParam(PARAMVM_LDAP, reinterpret_cast<intptr_t>(pszTexte)); }
void DonneHistoConnexion(int n) { nSetParam(PARAMVM_HISTO_CONNEXION, n); }
void SetLogger(void* pLogger) { nSetParam(PARAMVM_LOGGER, reinterpret_cast<intptr_t>(pLogger)); }
