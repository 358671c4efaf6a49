// What the fuzz targets that draw share: the painter stand-in with its
// recording back end, reached through the host's library shop.
#pragma once
#include <cstdlib>

#include "base/runtime/DLLExecution.h"
#include "host/paint/PaintApi.h"
#include "host/services/HostServices.h"

// Fonts loaded once by Qt for the painter module are kept to the end; weak,
// as every harness of the program may define it.
extern "C" __attribute__((weak)) const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:libQt5Gui.so\nleak:libQt5Core.so\nleak:libqoffscreen.so\n";
}

namespace kvfuzzpeintre {

// Whether the painter is there (set up on the first call).
inline bool bPeintreDisponible() {
    static const bool b = [] {
        setenv(kvpnt::ENV_RENDU, "enregistrement", 1);
        CInformationDLL::ms_piLibShop = kvhost::LibShop();
        return CInformationDLL::ms_piLibShop != nullptr;
    }();
    return b;
}

}  // namespace kvfuzzpeintre
