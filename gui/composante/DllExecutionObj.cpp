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

// The application object's dump, every open window reporting itself
// (gui/application/Exe.cpp); false before the application object exists.
bool OBJ_bDumpMemoireExe(IDumpMemoire* piDump);

int CDllExecutionObj::vbDumpMemoire(IDumpMemoire* piDump) { return piDump && OBJ_bDumpMemoireExe(piDump) ? 1 : 0; }
