// A millisecond chronometer on the system's tick counter. The application
// object carries one for the user-inactivity time, each main window one for
// its telemetry timings.
#pragma once
#include <cstdint>

class CChronoObj {
public:
    // Not started: both ticks 0.
    CChronoObj() = default;

    // Starts now (or at the given tick) and clears the stop.
    void LanceChrono();
    void LanceChronoAt(long nTick);
    // Stops now; the duration stays fixed from then on.
    void StoppeChrono();
    // Back to not started.
    void RazChrono() { m_nDebut = m_nFin = 0; }
    bool bEstLance() const { return m_nDebut != 0; }
    // Milliseconds from the start to the stop, or to now while running. The
    // ticks come from a 32-bit counter that wraps (every 49.7 days): the
    // difference is taken modulo 2^32, so a wrap in between still gives the
    // time that passed.
    int64_t nDureeEcoulee() const;

    // The tick counter every chronometer and telemetry measurement reads:
    // GetTickCount, unless a test installed its own source (null puts the
    // system's back); answers the previous source.
    using PFNSourceTic = uint32_t (*)();
    static PFNSourceTic s_SetSourceTic(PFNSourceTic pfn);
    static uint32_t snGetTic();

private:
    int64_t m_nDebut = 0;  // 0: not started
    int64_t m_nFin = 0;    // 0: running
};
