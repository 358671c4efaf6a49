// The XML module's execution object: finds the virtual machine's types the
// module's objects depend on when the global factory asks for them.
#pragma once
#include "base/runtime/DLLExecution.h"

class CDLLExecutionXML final : public CBaseExecutionDLL {
public:
    int vbInitialiseTypeMOSA(CXError* pclErreur) override;
};

// The language type of HTTP request objects ("+:010:30:COM:httpRequête"),
// found at dynamic-type initialisation.
class IHTTPRequete {
public:
    static void* ms_piType;
};
