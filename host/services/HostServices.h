// The stand-in virtual machine's state and services, as the host library
// kv250vm64 hands them to modules (through its `Execution` export) and as
// the driver and the tests reach them directly.
#pragma once
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "base/abi/VMServices.h"
#include "host/services/HostInfoLangue.h"
#include "host/services/HostInfoLocale.h"
#include "host/services/HostStrMemAlloc.h"
#include "host/services/HostVM.h"

namespace kvhost {

// Answers of the `Execution` 3053 requests; tests may change them.
struct CHostSettings {
    int nCodeProduitExecution = 1;
    int nLangueFramework = 12;
    int nLangueVM = 12;              // the variable request 18 points at
    bool bDonnePointeurLangue = true;  // answer request 18 with &nLangueVM
    std::wstring sNomProduit = L"KORVAN";
    uint32_t dwOptions = 0;
    int nCodeProduitReel = 1;
    int bUtiliseNET = 0;
    uint32_t dwVersionActive = 25;
    int nModeSmartphone = 0;
    int bMultithread = 0;
    int nVersionFactory = 2;         // first operation of the global factory (above 2: it renames bindings)
    bool bDonneInfoLangue = true;    // answer VMREQ_INFO_LANGUE with InfoLangue()
};

CHostSettings& Settings();
CHostStrMemAlloc& StrMemAlloc();
CHostInfoLocale& InfoLocale();
// The current language's information; the virtual machine holds one
// reference on it for the life of the process.
CHostInfoLangue& InfoLangue();
CHostVM& VM();
ILibShop* LibShop();
// The handle the library shop gives for a component (its slot 10); null
// removes it.
void SetLibrairie(int nComposante, void* hLibrairie);
IGlobalFactory* GlobalFactory();

// The answer the host's `Execution` export gives to a request of code 3053.
intptr_t nRepondRequete(int nRequest);
// Codes 3645/3795 seen so far (thread start/end announcements).
void NoteDebutThread();
void NoteFinThread();
int nGetNbDebutThread();
int nGetNbFinThread();

// Counted wide strings built and read by the host itself, with its own
// reading of the buffer header (it does not use the modules' string code).
unsigned char* pCreeChaineW(const std::wstring& s);   // count 1; null for ""
std::wstring sLitChaineW(const unsigned char* pData); // "" for null
void LibereChaine(unsigned char* pData);              // drops one reference
// Counted buffers of bytes: 8-bit texts (a zero byte written after them) and
// binary strings (nothing after them). Count 1; null for no bytes.
unsigned char* pCreeOctets(const std::string& s, bool bZeroFinal);
std::string sLitOctets(const unsigned char* pData);   // "" for null

}  // namespace kvhost
