// A geographic position of the language (the géoPosition type of module 10),
// as modules reach it through IObjetBase::vpiGetIGeoPosition. Order of
// operations chosen once, here. Latitude and longitude in degrees, altitude
// in metres; the altitude counts only once it is marked as given.
#pragma once

class IGeoPosition {
public:
    // 0-3: latitude and longitude.
    virtual double vdGetLatitude() = 0;
    virtual void vSetLatitude(double d) = 0;
    virtual double vdGetLongitude() = 0;
    virtual void vSetLongitude(double d) = 0;
    // 4-5: altitude.
    virtual double vdGetAltitude() = 0;
    virtual void vSetAltitude(double d) = 0;
    // 6-7: whether the position has an altitude.
    virtual bool vbAltitudeValide() = 0;
    virtual void vSetAltitudeValide(bool b) = 0;

    // The virtual machine's description of the type, in the modules that
    // make or copy positions: null until their dynamic types are initialised
    // (Execution code 4963). Defined by each module that uses it.
    static void* ms_piType;

protected:
    ~IGeoPosition() = default;
};
