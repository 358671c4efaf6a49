#include "gui/composante/DllExecutionObj.h"

#include "base/abi/IGeoPosition.h"
#include "base/abi/VMServices.h"

KLL_DECLARE_EXECUTION(CDllExecutionObj)

void* IGeoPosition::ms_piType = nullptr;

int CDllExecutionObj::vbInitialiseTypeMOSA(CXError* pclErreur) {
    IGlobalFactory* pi = CInformationDLL::ms_piGlobalFactory;
    IGeoPosition::ms_piType = pi ? pi->piGetTypeParReference(L"+:010:13:COM:g\u00e9oPosition", pclErreur) : nullptr;
    return IGeoPosition::ms_piType != nullptr;
}

int CDllExecutionObj::vbDumpMemoire(IDumpMemoire*) {
    // The dump is the application object's (CExe::DumpMemoire), which joins
    // the module with the window code; until then there is nothing to dump.
    return 0;
}
