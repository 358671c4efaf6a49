// The measurement of one user action on an object with code: started before
// the object's event code runs, ended after it, the time the user spends in
// a message box meanwhile left out. The virtual machine's telemetry recorder
// (base/abi/ITelemetrieVM.h) stores and sends what is measured; nothing is
// measured when the object's machine has telemetry off. CTelemetrieObjFAA
// reports the use of an automatic feature of the application.
#pragma once
#include <cstdint>

class CObjetAPCodeOBJ;
class IEnregistreurTelemetrie;
class IHandleObjetTelemetrie;

// The kind of user action measured (0: none): 1 button pressed, 2 menu
// option chosen, 3 check box, 4 table column pictogram, 5 list choice,
// 6 text change, 7 splitter moved, 10 tab changed, 11 image clicked.
using EEventTmlObj = int32_t;

// The message-box code calls these around every box: the time spent in the
// box is idle time of the measurement under way, if any.
void TLMOBJ_EntreIDLE();
void TLMOBJ_SortIDLE();

class CTelemetrieObj {
public:
    // The treatment the recorder records through its own operation (the
    // time a window is used).
    static constexpr int32_t TRAITEMENT_FENETRE = 242;

    CTelemetrieObj() = default;
    // bReferenceObjet false: the measurement belongs to the object it
    // measures (a window's own) and holds no reference on it, which would
    // keep its owner alive for ever.
    explicit CTelemetrieObj(bool bReferenceObjet) : m_bReferenceObjet(bReferenceObjet) {}
    ~CTelemetrieObj();
    CTelemetrieObj(const CTelemetrieObj&) = delete;
    CTelemetrieObj& operator=(const CTelemetrieObj&) = delete;

    // Starts measuring a user action of kind eEvent (with its value) and
    // the event code nTraitement (0: none) run for it on the object. A
    // measurement under way elsewhere is ended and recorded first. Nothing
    // is measured without a machine, a recorder or with telemetry off.
    void DebutEveEtTrt(CObjetAPCodeOBJ* pclObjet, EEventTmlObj eEvent, int32_t nValeur, int32_t nTraitement);
    // The same without an event.
    void DebutTrt(CObjetAPCodeOBJ* pclObjet, int32_t nTraitement);
    // Ends the measurement and hands it to the recorder (only when started).
    void Fin();
    // Forgets the object and the start without recording.
    void RAZ();

    // The tick of the start (0: not started) and the active time since,
    // idle time left out (0 when not started).
    uint32_t nGetTicDebut() const { return m_nTicDebut; }
    int64_t nGetTempsDepuisDebut() const;
    bool _bChronoEstLance() const { return m_nTicDebut != 0; }
    // Now minus the start minus the idle total, never negative.
    int64_t _nCalculeTempsActif() const;

    // An idle span (a message box) begins / ends; the span ended is added
    // to the idle total when the measurement is started.
    void EntrerIDLE();
    void ExitIDLE();
    bool _bEnModeIDLE() const { return m_nTicDebutIDLE != 0; }
    void _AddTempsIDLE(int64_t nMillisecondes);

    // The system's millisecond tick (32 bits: it wraps every 49.7 days, so
    // every difference of ticks is taken modulo 2^32), from the source the
    // chronometers read (CChronoObj::s_SetSourceTic, a test clock in tests).
    // Never 0, which marks "not started" and "not idle".
    static uint32_t snGetMainenant();

    // The measurement under way, null when none.
    static CTelemetrieObj* spclGetEnCours();

    // What CTelemetrieObjFAA needs: the recorder and the object's handle.
    IEnregistreurTelemetrie* _piGetEnregistreur() const { return m_piEnregistreur; }
    IHandleObjetTelemetrie* _piGetHandleObjet() const { return m_piHandleObjet; }

private:
    void _DebutCommun(CObjetAPCodeOBJ* pclObjet);

    uint32_t m_nTicDebut = 0;      // 0: not started
    uint32_t m_nTicDebutIDLE = 0;  // 0: not idle
    int64_t m_nTempsIDLE = 0;      // milliseconds of idle time since the start
    void _Prend(CObjetAPCodeOBJ* pcl) const;
    void _Rend(CObjetAPCodeOBJ* pcl) const;

    bool m_bReferenceObjet = true;
    CObjetAPCodeOBJ* m_pclObjet = nullptr;  // one reference (when m_bReferenceObjet)
    int32_t m_nTraitement = 0;
    EEventTmlObj m_eEvent = 0;
    int32_t m_nValeur = 0;
    IEnregistreurTelemetrie* m_piEnregistreur = nullptr;  // one reference
    IHandleObjetTelemetrie* m_piHandleObjet = nullptr;    // owned
};

// The use of an automatic feature (ids from 29900) on an object.
class CTelemetrieObjFAA {
public:
    explicit CTelemetrieObjFAA(CObjetAPCodeOBJ* pclObjet);
    CTelemetrieObjFAA(const CTelemetrieObjFAA&) = delete;
    CTelemetrieObjFAA& operator=(const CTelemetrieObjFAA&) = delete;

    // Records the feature's use; ids below 29900 are not features and are
    // ignored. nAction is the action the feature carries out (not recorded).
    void NotifierExecFaa(int32_t nIdFaa, int32_t nAction);
    static bool _bIgnoreFAA(int32_t nIdFaa) { return nIdFaa < 29900; }

private:
    CTelemetrieObj m_clTelemetrie;
};
