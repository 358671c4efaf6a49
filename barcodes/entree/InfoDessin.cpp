/*
 * Gives the module's drawing code the library shop and a painter pointer cached in an atomic.
 */
#include "barcodes/entree/InfoDessin.h"

#include <atomic>

#include "barcodes/entree/ModuleBARC.h"
#include "base/abi/VMServices.h"
#include "base/errors/XError.h"
#include "base/runtime/DLLExecution.h"

namespace {
std::atomic<IMainPnt*> gpiMainPnt{nullptr};
}

ILibShop* CInfoDessin::__s_piGetLibShop() { return CInformationDLL::ms_piLibShop; }

IMainPnt* CInfoDessin::__s_piGetMainPnt(CXError* pclErreur) {
    IMainPnt* p = gpiMainPnt.load();
    if (!p) {
        if (ILibShop* piShop = __s_piGetLibShop())
            p = static_cast<IMainPnt*>(piShop->pQueryProxy(47, 61, L"MainPnt", pclErreur));
        // Only a painter that was found is stored, so after a failed query the next call asks the
        // shop again.
        if (p) gpiMainPnt.store(p);
    }
    if (!p && pclErreur) pclErreur->AddUserMessage(&gstMyModuleInfo40, BARCMSG_PEINTRE);
    return p;
}

void CInfoDessin::__s_Oublie() { gpiMainPnt.store(nullptr); }
