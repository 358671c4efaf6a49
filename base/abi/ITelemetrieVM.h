// The virtual machine's telemetry as the GUI module reaches it (IVM slots
// 392 to 394): the recorder that stores and sends how end users use windows
// and controls, the handle it makes for a measured object, and the
// telemetry parameters a window reports its use time to. The machine owns
// the storage and the sending; the module only measures. Operation orders
// chosen once, here.
#pragma once
#include <cstdint>

class IObjetAPCode;

// The recorder's handle for one measured object; the module that asked for
// it owns it and deletes it.
class IHandleObjetTelemetrie {
public:
    virtual ~IHandleObjetTelemetrie() = default;
};

// The telemetry recorder (counted; IVM slot 393 hands one reference).
class IEnregistreurTelemetrie {
public:
    // 0: gives the reference back; the new count.
    virtual int nRelease() = 0;
    // 1: the time of treatment 242 (a window's use), in milliseconds.
    virtual void EnregistreTempsFenetre(int64_t nDuree) = 0;
    // 2: a new handle for an object (its interface; may be null), owned by
    // the caller; null when the recorder gives none.
    virtual IHandleObjetTelemetrie* piCreeHandleObjet(IObjetAPCode* piObjet) = 0;
    // 3: event code nTraitement ran nDuree milliseconds for the object.
    virtual void EnregistreTraitement(IHandleObjetTelemetrie* piHandle, int32_t nTraitement, int64_t nDuree) = 0;
    // 4: a user action of kind nEvent took nDuree milliseconds on the object.
    virtual void EnregistreEvenement(IHandleObjetTelemetrie* piHandle, int32_t nEvent, int64_t nDuree) = 0;
    // 5: the automatic feature nIdFaa was used on the object.
    virtual void EnregistreFaa(IHandleObjetTelemetrie* piHandle, int32_t nIdFaa) = 0;

protected:
    ~IEnregistreurTelemetrie() = default;
};

// The telemetry parameters of a window's code context (counted; IVM slot
// 394 hands one reference).
class IParamTelemetrieVM {
public:
    // 0: gives the reference back; the new count.
    virtual int nRelease() = 0;
    // 1: after how many seconds without a user action the user counts as
    // inactive.
    virtual int32_t nGetPeriodeInactivite() = 0;
    // 2: the window of this code context was used nDuree milliseconds.
    virtual void SetTempsUtilisation(int64_t nDuree) = 0;

protected:
    ~IParamTelemetrieVM() = default;
};
