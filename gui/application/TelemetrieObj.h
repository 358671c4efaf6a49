// The measurement of one user action on an object (the kind of event, its
// flags and its code), from DebutEveEtTrt to Fin. The measurements are not
// collected yet: both calls do nothing.
#pragma once

class CObjetAPCodeOBJ;

class CTelemetrieObj {
public:
    CTelemetrieObj() = default;
    CTelemetrieObj(const CTelemetrieObj&) = delete;
    CTelemetrieObj& operator=(const CTelemetrieObj&) = delete;

    // Starts measuring the event and its processing on the object.
    void DebutEveEtTrt(CObjetAPCodeOBJ* /*pclObjet*/, int /*nGenre*/, int /*nFlags*/, int /*nCode*/) {}
    // Ends the measurement started.
    void Fin() {}
};
