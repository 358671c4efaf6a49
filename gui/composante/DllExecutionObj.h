// The GUI module's execution object: the module's part of the lifecycle
// that the Execution export drives, and the initialisation of the dynamic
// object types the module uses (Execution code 4963).
#pragma once
#include "base/runtime/DLLExecution.h"

class CDllExecutionObj final : public CBaseExecutionDLL {
public:
    int vbInitialiseDLL() override { return 1; }
    void vTermineDLL() override {}
    // Resolves module 10's géoPosition type through the virtual machine's
    // global factory into IGeoPosition::ms_piType; true when it was found.
    int vbInitialiseTypeMOSA(CXError* pclErreur) override;
    // False for a null dump interface or while there is no application
    // object to dump.
    int vbDumpMemoire(IDumpMemoire* piDump) override;
};
