// What the chart benchmarks that draw share: the host services a chart
// draws with (the locale service, the string allocator, the resources, the
// painter and its Qt application), set up once before the first row, and
// the clock their ratios are timed with.
#pragma once

#include <chrono>

#include "base/abi/IImagePNT.h"
#include "base/abi/IPeintre.h"
#include "base/resources/accesdllres.h"
#include "base/runtime/DLLExecution.h"
#include "host/paint/PaintApi.h"
#include "host/services/HostInfoLocale.h"
#include "host/services/HostServices.h"

namespace kvgrf_banc {

using Horloge = std::chrono::steady_clock;

inline double dSecondes(Horloge::duration d) { return std::chrono::duration<double>(d).count(); }

struct CServices {
    CServices() {
        CInformationDLL::ms_piInfoLocale = &locale;
        CInformationModule::ms_piStrMemAlloc = &kvhost::StrMemAlloc();
        DLLRES_bInit(nullptr, 0);
        KVPNT_piGetMainPnt();  // the Qt application, for every row
    }
    CHostInfoLocale locale;
};

inline CServices& Services() {
    static CServices s;
    return s;
}

// A painter of the raster back end on an off-screen picture of that size,
// or null; the back end of later painters is the default again.
inline IPeintre* piPeintreRaster(int nLargeur, int nHauteur) {
    KVPNT_SetRendu(kvpnt::RENDU_RASTER);
    IPeintre* pi = KVPNT_piGetMainPnt()->piCreePeintreHorsEcran(nLargeur, nHauteur, 0, 0);
    KVPNT_SetRendu(-1);
    return pi;
}

}  // namespace kvgrf_banc
