// The host's own copy of the string and value code (the texts it makes, the
// errors it writes, the values it keeps) allocates where the modules do: the
// first call points that code at the host's string allocator, unless one is
// already set (a module's, or a test's).
#pragma once
#include <mutex>

#include "base/runtime/DLLExecution.h"
#include "host/services/HostServices.h"

namespace kvhost {

inline void InitialiseAllocateur() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (!CInformationModule::ms_piStrMemAlloc) CInformationModule::ms_piStrMemAlloc = &StrMemAlloc();
    });
}

}  // namespace kvhost
