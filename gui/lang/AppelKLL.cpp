// The support of the call stubs: errors raised at the stub, rebounds and the
// "not available" stub.
#include "gui/lang/AppelKLL.h"

#include "base/component/KLL.h"
#include "base/errors/XError.h"
#include "base/runtime/MyModuleInfo.h"

// The module's information record (gui/composante).
extern const _stMyModuleInfo gstMyModuleInfo1;

void KLLGUI_RaiseMemoire(IKLLibrary* piLib) noexcept {
    if (!piLib) return;
    try {
        static_cast<CKLLibrary*>(piLib)->RaiseError(&gstMyModuleInfo1, kOBJ_ERR_MEMOIRE);
    } catch (...) {
        // Formatting the message needs memory too: the error stays as it was.
    }
}

void KLLGUI_RaiseErreur(IKLLibrary* piLib, const CXError& clErreur) noexcept {
    if (!piLib) return;
    try {
        static_cast<CKLLibrary*>(piLib)->RaiseErrorCopy(&clErreur);
    } catch (...) {
        KLLGUI_RaiseMemoire(piLib);
    }
}

int KLLGUI_nRebond(STKLAppel* pstAppel, IKLLibrary* piLib, int nModule, int nIndice) {
    pstAppel->nModuleCible = static_cast<uint32_t>(nModule);
    pstAppel->nIndice = static_cast<uint32_t>(nIndice);
    if (piLib) {
        if (CXError* pclErreur = piLib->pclGetError()) pclErreur->SetErrorLevel(ERRORLEVEL_AUTRE_MODULE);
    }
    return 1;
}

extern "C" int KLL_OBJ_NonDisponible(STKLAppel*, IKLLibrary* piLib, void**) {
    if (piLib) {
        try {
            static_cast<CKLLibrary*>(piLib)->RaiseError(&gstMyModuleInfo1, kOBJ_ERR_NON_DISPONIBLE);
        } catch (const std::bad_alloc&) {
            KLLGUI_RaiseMemoire(piLib);
        }
    }
    return 0;
}
