// The information functions on the current user and on the groupware's
// files: through the groupware interface, or in backend-service mode from
// the backend service (the files' information is then the empty text).
#include "base/values/Any.h"
#include "groupware/entry/CompoGPU.h"
#include "groupware/entry/ErreurModule2.h"
#include "groupware/entry/InterfGpu.h"
#include "groupware/entry/ModuleGPU.h"
#include "groupware/store/BaaSAppelKL.h"

namespace {
// The integer kind; every other kind is a text.
constexpr int kINFO_ENTIERE = 4;
// The typed password, which is not one of the 0 to 4 run.
constexpr int kINFO_MOT_DE_PASSE = 999;
// A buffer of 256 wide characters: at most 255 and the terminating zero.
constexpr size_t kTAILLE_INFO = 256;
}  // namespace

CAny CCompoGPU::gpwRecupInfoUtilisateur(int nInfo) {
    if (!(nInfo >= 0 && nInfo <= 4) && nInfo != kINFO_MOT_DE_PASSE) nInfo = 0;
    CAny cl;
    if (nInfo == kINFO_ENTIERE) {
        int32_t n = 0;
        if (GPU_bModeServiceBackend()) {
            n = CBaaSAppelKL::s_bGetInfoUtilisateur(nInfo) ? 1 : 0;
        } else {
            _CXErrorModule2 clErreur;
            INQContextExtended* piContexte = __piContexte();
            CInterfGpu* pi = __piInterf(&clErreur);
            int nRes = 0;
            if (pi && pi->bRecupInfoUtilisateurEx(nInfo, &nRes, piContexte, &clErreur))
                n = nRes;
            else
                __LeveNiveau2(clErreur);
        }
        cl.__SetType(ANYTYPE_KLI4);
        cl.SetValue(&n);
        return cl;
    }
    CXYString<wchar_t> s;
    if (GPU_bModeServiceBackend()) {
        s = CBaaSAppelKL::s_czGetInfoUtilisateur(nInfo);
    } else {
        wchar_t sz[kTAILLE_INFO] = {};
        _CXErrorModule2 clErreur;
        INQContextExtended* piContexte = __piContexte();
        CInterfGpu* pi = __piInterf(&clErreur);
        if (!pi || !pi->bRecupInfoUtilisateurEx(nInfo, sz, kTAILLE_INFO, piContexte, &clErreur)) __LeveNiveau2(clErreur);
        sz[kTAILLE_INFO - 1] = 0;
        s = CXYString<wchar_t>(sz);
    }
    cl.__SetType(ANYTYPE_KLDSTRW);
    cl.SetValueFromUNICODE(s.pszGet());
    return cl;
}

CXYString<wchar_t> CCompoGPU::gpwRecupInfoFichier(int nInfo) {
    if (GPU_bModeServiceBackend()) return CXYString<wchar_t>(L"");
    if (nInfo != 0 && nInfo != 1) nInfo = 0;
    wchar_t sz[kTAILLE_INFO] = {};
    _CXErrorModule2 clErreur;
    CInterfGpu* pi = __piInterf(&clErreur);
    if (!pi || !pi->bRecupInfoFichier(nInfo, sz, kTAILLE_INFO, &clErreur)) __LeveNiveau2(clErreur);
    sz[kTAILLE_INFO - 1] = 0;
    return CXYString<wchar_t>(sz);
}
