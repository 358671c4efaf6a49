// The module's services the base library needs in a fuzz target, handed
// over once before the first input: the host's string allocator and its
// locale service.
#pragma once
#include "base/runtime/DLLExecution.h"
#include "host/services/HostInfoLocale.h"
#include "host/services/HostStrMemAlloc.h"

inline const bool gbServicesFuzz = [] {
    static CHostInfoLocale locale;
    CInformationModule::ms_piStrMemAlloc = &CHostStrMemAlloc::s_Instance();
    CInformationDLL::ms_piInfoLocale = &locale;
    return true;
}();
