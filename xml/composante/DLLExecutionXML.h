// The XML module's execution object: finds the virtual machine's types the
// module's objects depend on when the global factory asks for them.
#pragma once
#include "base/abi/IHTTPRequete.h"
#include "base/runtime/DLLExecution.h"

class CDLLExecutionXML final : public CBaseExecutionDLL {
public:
    int vbInitialiseTypeMOSA(CXError* pclErreur) override;
};
