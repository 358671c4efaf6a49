// What the bar-code targets that draw share: the painter module's main
// object, loaded once through the host's library shop with its recording
// back end (null when the module cannot be reached), and the range of a
// symbology's or the object's answers (0, an error number up to 100, or -1).
#pragma once
#include <cstdlib>

#include "base/abi/IImagePNT.h"
#include "host/paint/PaintApi.h"
#include "host/services/HostServices.h"

namespace fuzzbarc {

inline IMainPnt* piMainPeintre() {
    static IMainPnt* pi = [] {
        setenv(kvpnt::ENV_RENDU, "enregistrement", 1);
        return static_cast<IMainPnt*>(kvhost::LibShop()->pQueryProxy(PROXY_MAINPNT, MODULE_PEINTRE, NOM_MAINPNT, nullptr));
    }();
    return pi;
}

inline bool bResultat(int n) { return n >= -1 && n <= 100; }

}  // namespace fuzzbarc
