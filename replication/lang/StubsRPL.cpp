#include "replication/lang/StubsRPL.h"

#include "base/abi/VMServices.h"
#include "base/component/KLL.h"
#include "base/strings/kldstr.h"
#include "replication/entry/ComposanteRPL.h"
#include "replication/entry/ModuleRPL.h"
#include "replication/lang/TablesRPL.h"

extern "C" int KLL_RPL_NonDisponible(STKLAppel* pstAppel, IKLLibrary* piLib, void**) {
    if (!piLib) return 0;
    CKLLibrary* pclLib = static_cast<CKLLibrary*>(piLib);
    // The function's name, from its index in the call record.
    const wchar_t* pszNom = L"";
    CXYString<wchar_t> sNom;
    if (pstAppel && pstAppel->nIndice < static_cast<uint32_t>(gstTablesRPL18.nNbFonction)) {
        CKLLibrary::_s_GetNomFonction(sNom, static_cast<int>(pstAppel->nIndice), gstTablesRPL18.pstFonctions,
                                      gstTablesRPL18.nNbFonction);
        pszNom = sNom.pszGet();
    }
    pclLib->RaiseError(&gstMyModuleInfo18, RPLERR_NON_DISPONIBLE, pszNom ? pszNom : L"");
    return 0;
}
