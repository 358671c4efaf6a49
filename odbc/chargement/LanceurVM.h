// The launcher table of the virtual machine library that the driver loads
// itself: the handle of the library and one pointer per launcher entry
// point (KL_...), bound by name; a pointer stays null when the library does
// not export its entry point, and its launcher function then answers 0 or
// null. The driver uses bInitVM, piInitDLL and TermVM; the other functions
// complete the table (none is exported).
#pragma once
#include <cstdint>

class ILibShop;
class IInfoLocale;

// KL_SetParam's codes.
enum EParamVM : int {
    PARAMVM_LIBSHOP = 1007,
    PARAMVM_REGISTRE = 1009,
    PARAMVM_FIN = 1012,
    PARAMVM_KVL_STREAM = 1013,
    PARAMVM_INFORMATION = 1014,
    PARAMVM_MODE_EXECUTION = 1021,
    PARAMVM_VERSION_ACTIVE = 1028,
    PARAMVM_LDAP = 1029,
    PARAMVM_HISTO_CONNEXION = 1030,
    PARAMVM_LOGGER = 1031,
    PARAMVM_INFO_LOCALE = 1040,
};

// The loaded library's handle (null when none is bound).
extern void* ghDLLVM;

// Stores the handle and binds the fifteen entry points by name; 1 whatever
// it finds.
int bInitVM(void* hLibrairie);
// KL_CheminDLL_W with the directory, then, when it answers non-zero,
// KL_SetParam(1007): the library shop; null otherwise.
ILibShop* piInitDLL(const wchar_t* pszRepertoire);
// KL_SetParam(1012); then, when bFerme, the library is closed. Nothing when
// no library is bound. The table is emptied.
void TermVM(int bFerme);

int bRunExec(int nMode, const wchar_t* pszNom, void* pLigneCommande, void* pResultat);
int bRunService(const wchar_t* pszNom, void* pLigneCommande, void* pRappel);
int bTermService();
int bRunTest(int nMode, const wchar_t* pszNom);
int bListeDLL(void* pBuffer, const wchar_t* pszTexte);
int bCheminDLL(const wchar_t* pszRepertoire);
int bDonneKVL(const wchar_t* pszNom, int nNumero);
void DonneRepNQ(const wchar_t* pszRepertoire);
void DonneRepGPU(const wchar_t* a, const wchar_t* b);
void DonneFinInit(void* pRappel, void* pContexte);
void InitGoRequete(void* pContexte);
int bListeKVL(void* pBuffer, const wchar_t* pszTexte);
ILibShop* piGetILibShop();
IInfoLocale* piGetIInfoLocale();
int bInitRegistre(const wchar_t* a, const wchar_t* b);
int bDonneKVLStream(void* pStream);
uint32_t dwGetInformationVM(int n);
void SetModeExecution(int n);
void SetVersionActive(int n);
void SetInfoLDAP(const wchar_t* pszTexte);
void DonneHistoConnexion(int n);
void SetLogger(void* pLogger);
