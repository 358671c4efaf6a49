// The GUI module's execution object: the module's part of the lifecycle
// that the Execution export drives.
#pragma once
#include "base/runtime/DLLExecution.h"

class CDllExecutionObj final : public CBaseExecutionDLL {
public:
    int vbInitialiseDLL() override { return 1; }
    void vTermineDLL() override {}
};
