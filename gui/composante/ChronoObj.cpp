/*
 * Elapsed time is the difference between two readings of one process-wide tick source, so
 * replacing that source affects every chronometer, including those already running.
 */
#include "gui/composante/ChronoObj.h"

#include "base/platform/WinApi.h"

namespace {
CChronoObj::PFNSourceTic gpfnSourceTic = nullptr;
}

CChronoObj::PFNSourceTic CChronoObj::s_SetSourceTic(PFNSourceTic pfn) {
    PFNSourceTic pfnAvant = gpfnSourceTic;
    gpfnSourceTic = pfn;
    return pfnAvant;
}

uint32_t CChronoObj::snGetTic() { return gpfnSourceTic ? gpfnSourceTic() : GetTickCount(); }

void CChronoObj::LanceChrono() { LanceChronoAt(static_cast<long>(snGetTic())); }

void CChronoObj::LanceChronoAt(long nTick) {
    m_nDebut = nTick;
    m_nFin = 0;
}

void CChronoObj::StoppeChrono() { m_nFin = snGetTic(); }

int64_t CChronoObj::nDureeEcoulee() const {
    const int64_t nFin = m_nFin != 0 ? m_nFin : static_cast<int64_t>(snGetTic());
    // The cut to 32 bits drops the borrow of a wrapped counter: start 0xFFFFFFF0 and stop 0x10
    // give 0x20, 32 ms.
    return static_cast<uint32_t>(static_cast<uint64_t>(nFin) - static_cast<uint64_t>(m_nDebut));
}
