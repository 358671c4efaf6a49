#include "host/services/HostGeoPosition.h"

namespace kvhost {

namespace {
std::atomic<int> gnVivants{0};
}

CHostGeoPosition::CHostGeoPosition() { ++gnVivants; }
CHostGeoPosition::~CHostGeoPosition() { --gnVivants; }

int CHostGeoPosition::vRelease() {
    const int n = --m_nRef;
    if (n == 0) delete this;
    return n;
}

int CHostGeoPosition::s_nVivants() { return gnVivants; }

CTypeHote* TypeGeoPosition() {
    static CTypeHote s{L"+:010:13:COM:g\u00e9oPosition"};
    return &s;
}

IObjetBase* piCreeGeoPosition() { return new CHostGeoPosition(); }

}  // namespace kvhost
