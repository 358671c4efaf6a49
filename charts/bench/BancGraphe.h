// What the chart benchmarks that draw share: the host services a chart
// draws with (the locale service, the string allocator, the resources, the
// painter and its Qt application), set up once before the first row, and
// the clock their ratios are timed with.
#pragma once

#include <chrono>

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

}  // namespace kvgrf_banc
