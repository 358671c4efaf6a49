// Module 10's position type géoPosition ("+:010:13:COM:géoPosition"), as the
// virtual machine makes it for the modules: the global factory answers the
// reference text (in its plain wide form or in the doubly UTF-8 encoded
// spelling the modules' tables store) with TypeGeoPosition(), and IVM slot
// 207 (piCreeObjet) on that type gives a new object as an IObjetBase with
// one reference. Its position interface (vpiGetIGeoPosition, not counted)
// holds latitude, longitude, altitude and whether there is an altitude.
#pragma once
#include <atomic>

#include "base/abi/IGeoPosition.h"
#include "base/abi/IObjetBase.h"
#include "host/services/HostBoutique.h"

namespace kvhost {

class CHostGeoPosition final : public IObjetBase, public IGeoPosition {
public:
    int vAddRef() override { return ++m_nRef; }
    int vRelease() override;
    IGeoPosition* vpiGetIGeoPosition() override { return this; }

    double vdGetLatitude() override { return m_dLatitude; }
    void vSetLatitude(double d) override { m_dLatitude = d; }
    double vdGetLongitude() override { return m_dLongitude; }
    void vSetLongitude(double d) override { m_dLongitude = d; }
    double vdGetAltitude() override { return m_dAltitude; }
    void vSetAltitude(double d) override { m_dAltitude = d; }
    bool vbAltitudeValide() override { return m_bAltitude; }
    void vSetAltitudeValide(bool b) override { m_bAltitude = b; }

    // Objects alive in the process (leak checks).
    static int s_nVivants();

    CHostGeoPosition();
    ~CHostGeoPosition();

private:
    std::atomic<int> m_nRef{1};
    double m_dLatitude = 0, m_dLongitude = 0, m_dAltitude = 0;
    bool m_bAltitude = false;
};

CTypeHote* TypeGeoPosition();
// A new position (one reference).
IObjetBase* piCreeGeoPosition();

}  // namespace kvhost
