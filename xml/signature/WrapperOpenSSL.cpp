/*
 * Obtains the host's OpenSSL interface on first demand, keeps it in one static pointer shared by
 * all signatures, and gives it back at the end. Both operations change the pointer under
 * ms_Critical.
 */
#include "xml/signature/WrapperOpenSSL.h"

#include "base/abi/IInterfaceOpenSSL.h"
#include "base/abi/VMServices.h"
#include "base/errors/XError.h"
#include "base/runtime/DLLExecution.h"
#include "base/runtime/MyModuleInfo.h"
#include "xml/signature/XMLSignatureMosa.h"

extern const _stMyModuleInfo gstMyModuleInfo4;

IInterfaceOpenSSL* CWrapperOpenSSL::ms_piInterfaceOpenSSL = nullptr;
std::mutex CWrapperOpenSSL::ms_Critical;

namespace {
constexpr int kMODULE_XML = 4;
}

bool CWrapperOpenSSL::s_bInitWrapper(CXError* pclErreur) {
    std::lock_guard<std::mutex> verrou(ms_Critical);
    if (ms_piInterfaceOpenSSL) return true;
    ILibShop* piShop = CInformationDLL::ms_piLibShop;
    // The shop is asked with the mutex held, and std::mutex is not recursive, so nothing reached
    // from this call may enter the wrapper again. A refusal leaves the pointer null, so the next
    // signature asks again.
    ms_piInterfaceOpenSSL = !piShop ? nullptr : static_cast<IInterfaceOpenSSL*>(
        piShop->pQueryInterface(IInterfaceOpenSSL::kNUMERO, IInterfaceOpenSSL::kCOMPOSANTE, IInterfaceOpenSSL::kVERSION,
                                1, L"InterfaceOpenSSL", kMODULE_XML, pclErreur));
    if (ms_piInterfaceOpenSSL) return true;
    // A shop that refuses without saying why: the signature still reports
    // its failure.
    if (pclErreur && !pclErreur->bEstErreur()) {
        pclErreur->SetUserError(&gstMyModuleInfo4, kSIG_ERR_SIGNATURE);
        pclErreur->SetSystemErrorMessage(L"InterfaceOpenSSL");
    }
    return false;
}

void CWrapperOpenSSL::s_TermWrapper() {
    IInterfaceOpenSSL* pi;
    {
        std::lock_guard<std::mutex> verrou(ms_Critical);
        pi = ms_piInterfaceOpenSSL;
        ms_piInterfaceOpenSSL = nullptr;
    }
    // Released outside the lock, from a local copy; a second call finds null and does nothing.
    if (pi) pi->vRelease();
}
