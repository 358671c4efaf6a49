// The animator of a window: drives one time-based animation at a time on
// the application's system timer. On every tick it hands the animated
// object the fraction of its total duration that has elapsed, and the
// object redraws itself. Each window owns one, made on first request
// (CFenCommun::pclGetAnimateur). IOnTicTimer and CImplAddRefRelease come
// with the system timer (gui/application/SystemTimer.h).
#pragma once
#include <cstdint>

#include "gui/application/SystemTimer.h"

// An animated object, by slot (implemented by the animations of buttons and
// images).
class IAnimable {
public:
    // Draws the state at this fraction (0 to 1); false stops the animation.
    virtual bool vbOnEtapeAnimation(double dFraction) = 0;  // 0
    // The total duration in milliseconds.
    virtual int vnGetDureeTotale() = 0;                     // 1
    // The wanted tick interval in milliseconds.
    virtual int vnGetIntervallePrefere() = 0;               // 2
    virtual bool vbEstSynchrone() = 0;                      // 3
    // The animation starts again after its total duration.
    virtual bool vbEnBoucle() = 0;                          // 4

protected:
    ~IAnimable() = default;
};

// Count 1 after construction; slots AddRef, Release, vOnTic, destructors.
// The timer holds a reference while an animation runs. The owner may
// delete the animator: that stops the animation and gives the timer back.
class CAnimateurObj final : public CImplAddRefRelease<IOnTicTimer> {
public:
    CAnimateurObj() = default;
    CAnimateurObj(const CAnimateurObj&) = delete;
    CAnimateurObj& operator=(const CAnimateurObj&) = delete;

    // One tick: see the .cpp.
    void vOnTic() override;
    ~CAnimateurObj() override;

    // False when the object is null, an animation already runs or no timer
    // can be made. Otherwise makes the timer when there is none (its tick
    // handler is this animator), records the object and the start tick,
    // starts the timer at the object's preferred interval and answers true.
    bool bDemarreAnimation(IAnimable* piAnime);
    // False when no animation runs; otherwise stops and gives back the timer,
    // forgets the object and answers true. The next start makes a new timer.
    bool bArreteAnimation();

    bool bEnCours() const { return m_piAnime != nullptr; }
    int32_t nGetDernierEcoule() const { return m_nDernierEcoule; }

    // The clock and the timer maker, replaced by tests: GetTickCount and the
    // application object's system timer (null without an application).
    static uint32_t (*ms_pfnGetTickCount)();
    static ISystemTimer* (*ms_pfnCreeSystemTimer)();

private:
    ISystemTimer* m_piTimer = nullptr;  // one reference, null when idle
    IAnimable* m_piAnime = nullptr;     // not counted, null when idle
    uint32_t m_dwDebut = 0;             // start tick
    int32_t m_nDernierEcoule = 0;       // milliseconds at the last tick
};
