#include "gui/animation/AnimateurObj.h"

#include <algorithm>

#include "base/platform/WinApi.h"
#include "gui/application/Exe.h"

namespace {
ISystemTimer* piCreeTimerApplication() { return gpclExe ? gpclExe->piCreeSystemTimer() : nullptr; }
}  // namespace

uint32_t (*CAnimateurObj::ms_pfnGetTickCount)() = &GetTickCount;
ISystemTimer* (*CAnimateurObj::ms_pfnCreeSystemTimer)() = &piCreeTimerApplication;

CAnimateurObj::~CAnimateurObj() {
    bArreteAnimation();
    if (m_piTimer) {
        ISystemTimer* pi = m_piTimer;
        m_piTimer = nullptr;
        pi->vRelease();
    }
}

bool CAnimateurObj::bDemarreAnimation(IAnimable* piAnime) {
    if (!piAnime || m_piAnime) return false;
    if (!m_piTimer) {
        ISystemTimer* pi = ms_pfnCreeSystemTimer();
        if (!pi) return false;
        m_piTimer = pi;
        m_piTimer->vSetTickHandler(this);
    }
    m_piAnime = piAnime;
    m_dwDebut = ms_pfnGetTickCount();
    m_nDernierEcoule = 0;
    m_piTimer->vSetTypeTimer(ISystemTimer::eTIMER_NORMAL);
    m_piTimer->vLanceTimer(static_cast<unsigned>(piAnime->vnGetIntervallePrefere()));
    return true;
}

bool CAnimateurObj::bArreteAnimation() {
    if (!m_piAnime || !m_piTimer) return false;
    ISystemTimer* pi = m_piTimer;
    m_piTimer = nullptr;
    m_piAnime = nullptr;
    pi->vStopTimer();
    // Drops the timer's reference on this animator too; the timer holds
    // itself and its handler while it delivers a tick.
    pi->vRelease();
    return true;
}

// elapsed = now - start (32-bit, wrapping). At or past the total duration a
// one-shot animation gets 1.0 once and stops whatever the object answers; a
// looping one goes on at elapsed modulo total. A total of 0 or less has no
// modulo: the animation is taken as finished, looping or not. The fraction,
// clamped to 0..1, goes to the object; false stops the animation.
void CAnimateurObj::vOnTic() {
    IAnimable* piAnime = m_piAnime;
    if (!piAnime) return;
    int32_t nEcoule = static_cast<int32_t>(ms_pfnGetTickCount() - m_dwDebut);
    m_nDernierEcoule = nEcoule;
    const int nTotal = piAnime->vnGetDureeTotale();
    if (nTotal <= 0 || (nEcoule >= nTotal && !piAnime->vbEnBoucle())) {
        piAnime->vbOnEtapeAnimation(1.0);
        // The object may have stopped this animation, or started another,
        // from its step.
        if (m_piAnime == piAnime) bArreteAnimation();
        return;
    }
    if (nEcoule >= nTotal) nEcoule %= nTotal;
    const double dFraction = std::clamp(double(nEcoule) / double(nTotal), 0.0, 1.0);
    if (!piAnime->vbOnEtapeAnimation(dFraction) && m_piAnime == piAnime) bArreteAnimation();
}
