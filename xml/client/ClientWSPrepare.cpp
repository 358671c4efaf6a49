// SOAPPrepare and SOAPVersHTTP of the module object: the SOAP request of a web-service procedure
// called with the language call's own arguments, built without sending it,
// as bytes or as a new HTTP request object of the language.
#include <string>

#include "base/abi/IHTTPRequete.h"
#include "base/abi/IObjetBase.h"
#include "base/abi/IVM.h"
#include "base/abi/VMServices.h"
#include "base/errors/XError.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/strings/KLBIN.h"
#include "xml/client/ClientWS.h"
#include "base/component/KLL.h"
#include "xml/client/ErreursClientWS.h"

extern const _stMyModuleInfo gstMyModuleInfo4;

// Set by the execution object at dynamic-type initialisation.
void* IHTTPRequete::ms_piType = nullptr;

namespace {

// Object type code of httpRequête: type reference 11 of the module.
constexpr int kTYPE_HTTPREQUETE = 111 | (11 << 16);
constexpr int kTYPE_BINAIRE = 28;

// The three fields of a procedure reference, split at tab characters.
struct STProcedure {
    std::wstring sAdresse, sService, sOperation;
};

// False with 40105, 40106 or 40107 for the first field that is missing or
// empty.
bool bDecoupeProcedure(const wchar_t* psz, STProcedure& st, CXError* pclErreur) {
    std::wstring* apChamps[] = {&st.sAdresse, &st.sService, &st.sOperation};
    const std::wstring s = psz ? psz : L"";
    size_t nDebut = 0;
    for (std::wstring* p : apChamps) {
        if (nDebut > s.size()) break;
        const size_t nFin = s.find(L'\t', nDebut);
        *p = s.substr(nDebut, nFin == std::wstring::npos ? std::wstring::npos : nFin - nDebut);
        nDebut = nFin == std::wstring::npos ? s.size() + 1 : nFin + 1;
    }
    const unsigned anErreur[] = {kWS_ERR_PROCEDURE_ADRESSE, kWS_ERR_PROCEDURE_SERVICE, kWS_ERR_PROCEDURE_OPERATION};
    for (int i = 0; i < 3; ++i)
        if (apChamps[i]->empty()) {
            if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo4, anErreur[i]);
            return false;
        }
    return true;
}

// The arguments of the current call: the procedure reference is the first.
CClientWS::STArgumentsFonction stArguments(const STKLAppel* pstAppel) {
    CClientWS::STArgumentsFonction st;
    if (pstAppel) {
        st.piVM = pstAppel->piVM;
        st.nMotContexte = pstAppel->nSlotResultat;
        st.nNbArguments = static_cast<int>(pstAppel->nValeur);
    }
    return st;
}

const wchar_t* pszArgument(void** ppArgs) {
    return ppArgs && ppArgs[0] ? *static_cast<const wchar_t* const*>(ppArgs[0]) : nullptr;
}

}  // namespace

CKLBIN CClientWS::s_SOAPPrepare(CKLLibrary* pclModule, const wchar_t* pszProcedure) {
    CKLBIN clRequete;
    CXError* pclErreur = pclModule->pclGetError();
    STProcedure st;
    if (!bDecoupeProcedure(pszProcedure, st, pclErreur)) return clRequete;
    const CClientWS::STArgumentsFonction stArgs = stArguments(pclModule->pstGetAppel());
    CClientWS* pclClient =
        CClientWS::s_pclAlloueClient(st.sAdresse.c_str(), st.sService.c_str(), 1, stArgs.piVM, pclErreur);
    if (!pclClient) return clRequete;
    if (!pclClient->bSOAPPrepare(st.sOperation.c_str(), 1, stArgs, &clRequete, pclErreur)) clRequete = CKLBIN();
    pclClient->vRelease();
    return clRequete;
}

IObjetComposante* CClientWS::s_piSOAPVersHTTP(CKLLibrary* pclModule, const wchar_t* pszProcedure) {
    CXError* pclErreur = pclModule->pclGetError();
    const CClientWS::STArgumentsFonction stArgs = stArguments(pclModule->pstGetAppel());
    auto* piObjet = stArgs.piVM && IHTTPRequete::ms_piType
                        ? static_cast<IObjetComposante*>(stArgs.piVM->piCreeObjet(IHTTPRequete::ms_piType, pclErreur))
                        : nullptr;
    if (!piObjet) return nullptr;
    auto* piRequete = static_cast<IHTTPRequete*>(piObjet->vpGetInterfaceC());
    STProcedure st;
    if (!bDecoupeProcedure(pszProcedure, st, pclErreur)) return piObjet;
    CClientWS* pclClient =
        CClientWS::s_pclAlloueClient(st.sAdresse.c_str(), st.sService.c_str(), 1, stArgs.piVM, pclErreur);
    if (!pclClient) return piObjet;
    pclClient->SOAPVersHTTP(st.sOperation.c_str(), 1, stArgs, piRequete, pclErreur);
    pclClient->vRelease();
    return piObjet;
}

// ---- The language stubs (procedure-call form); the module object is the
// component object, whose members SOAPPrepare and SOAPVersHTTP are these ----
extern "C" {

int KLL_SOAPPrepare_0(STKLAppel* pstAppel, IKLLibrary* piLib, void** ppArgs) {
    CKLBIN clRequete = CClientWS::s_SOAPPrepare(static_cast<CKLLibrary*>(piLib), pszArgument(ppArgs));
    if (pstAppel && pstAppel->piVM) pstAppel->piVM->nStockeResultat(pstAppel->nSlotResultat, &clRequete, kTYPE_BINAIRE);
    return 0;
}

int KLL_SOAPVersHTTP_0(STKLAppel* pstAppel, IKLLibrary* piLib, void** ppArgs) {
    IObjetComposante* pi = CClientWS::s_piSOAPVersHTTP(static_cast<CKLLibrary*>(piLib), pszArgument(ppArgs));
    if (pstAppel && pstAppel->piVM)
        pstAppel->piVM->nStockeResultat(pstAppel->nSlotResultat, &pi, kTYPE_HTTPREQUETE);
    else if (pi)
        pi->vRelease();
    return 0;
}

}  // extern "C"
