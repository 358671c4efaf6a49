/*
 * Counts the positions alive in the process and ends each one's life when its last reference is
 * released, after piCreeGeoPosition made it with one.
 */
#include "host/services/HostGeoPosition.h"

namespace kvhost {

namespace {
std::atomic<int> gnPositionsVivantes{0};
}

CHostGeoPosition::CHostGeoPosition() { ++gnPositionsVivantes; }
CHostGeoPosition::~CHostGeoPosition() { --gnPositionsVivantes; }

int CHostGeoPosition::vRelease() {
    // Kept in a local because m_nRef no longer exists once the object has deleted itself.
    const int n = --m_nRef;
    if (n == 0) delete this;
    return n;
}

int CHostGeoPosition::s_nVivants() { return gnPositionsVivantes; }

CTypeHote* TypeGeoPosition() {
    static CTypeHote s{L"+:010:13:COM:g\u00e9oPosition"};
    return &s;
}

IObjetBase* piCreeGeoPosition() { return new CHostGeoPosition(); }

}  // namespace kvhost
