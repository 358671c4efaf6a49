// Information every part of a module reads about its host: allocator,
// locale, factory, library shop, product identity. Filled by the execution
// object at start (Execution 3985).
#include "base/runtime/DLLExecution.h"

int KLL_nLangueDepuisVersion(const wchar_t* pszVersion) {
    // The product letter is the third character of the code, after "VersionVI: ".
    switch (pszVersion ? pszVersion[13] : 0) {
        case L'A': return 9;
        case L'B': return 12;
        case L'C': return 4;
        case L'D': return 12;
        case L'E': return 10;
        default: return 12;
    }
}

// ---- Static information, filled from the virtual machine ----
// ms_nLangueFramework is defined beside the version stamp it is read from
// (VersionVI.cpp), so that the stamp is initialised first.
int* CInformationModule::ms_pnLangueFramework = &CInformationModule::ms_nLangueFramework;
IStrMemAlloc* CInformationModule::ms_piStrMemAlloc = nullptr;

IGlobalFactory* CInformationDLL::ms_piGlobalFactory = nullptr;
void* CInformationDLL::ms_piCollecteurTopo = nullptr;
IInfoLocale* CInformationDLL::ms_piInfoLocale = nullptr;
IInformationComposante* CInformationDLL::ms_piInformationComposante = nullptr;
int* CInformationDLL::ms_pbMultithread = nullptr;
uint64_t CInformationDLL::ms_IDThreadPrincipal = 0;
ILibShop* CInformationDLL::ms_piLibShop = nullptr;
int CInformationDLL::ms_nCodeProduitExecution = 0;
int CInformationDLL::ms_nCodeProduitReel = 0;
const wchar_t* CInformationDLL::ms_pszNomProduit = L"KORVAN";
uint32_t CInformationDLL::ms_dwOptions = 0;
uint32_t CInformationDLL::ms_dwVersionActive = 25;

