// CMainCommun401: the driver's common initialisation and termination, run
// once per load of the library: the resource layer, the process-wide
// recursive mutex and the loader of the virtual machine (NQLoad.h).
#pragma once
#include <cstdint>

class CMainCommun401 {
public:
    // 1; nothing when the initialisation has run.
    static int bInitLibraryCommon(void* hModule);
    // 1: the loader, the driver's execution object and the resource layer
    // go (when the initialisation had run).
    static int bTermLibraryCommon();

    static void* ghModule;
    static int32_t gbInitLibraryDone;
};
