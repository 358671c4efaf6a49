// The module's system timer: a counted periodic timer on a QTimer of the GUI
// thread that calls a tick handler. Code that needs ticks independent of any
// widget (the timers the virtual machine asks for, later the animations and
// the closing of message boxes) gets one from the application object
// (CExe::piCreeSystemTimer) and gives it a handler.
#pragma once
#include <cstdint>

#include "base/objects/AddRefRelease.h"

class QTimer;

// A tick handler: counted; vOnTic runs on each tick, on the GUI thread.
class IOnTicTimer {
public:
    virtual int32_t AddRef() = 0;
    virtual int32_t Release() = 0;
    virtual void vOnTic() = 0;

protected:
    virtual ~IOnTicTimer() = default;
};

// AddRef and Release of an interface on an atomic count starting at 1; the
// release that brings it to 0 destroys the object. The interface comes first.
template <typename I>
class CImplAddRefRelease : public I, public CAddRefRelease {
public:
    int32_t AddRef() override { return CAddRefRelease::AddRef(); }
    int32_t Release() override { return CAddRefRelease::Release(); }
};

class ISystemTimer {
public:
    enum ETypeTimer { eTIMER_NORMAL = 0 };

    virtual int vAddRef() = 0;
    // With the last reference the timer stops and is freed.
    virtual int vRelease() = 0;
    virtual ~ISystemTimer() = default;
    // Takes a reference on the new handler (when not null), drops the old one.
    virtual void vSetTickHandler(IOnTicTimer* piHandler) = 0;
    // Starts the periodic timer, or restarts a running one with the new period.
    virtual void vLanceTimer(unsigned int nMillisecondes) = 0;
    virtual void vStopTimer() = 0;
    virtual int vbTimerActif() = 0;
    // Kept, not read by the Qt timer.
    virtual void vSetTypeTimer(ETypeTimer eType) = 0;
};

// The system timer on Qt. Made, started, ticked and stopped on the GUI
// thread; its references may be dropped from any thread.
class CTimerQT final : public CImplInterfaceAddRefRelease<ISystemTimer, CAddRefRelease> {
public:
    // Count 1, not started, no handler.
    CTimerQT();
    ~CTimerQT() override;
    CTimerQT(const CTimerQT&) = delete;
    CTimerQT& operator=(const CTimerQT&) = delete;

    void vSetTickHandler(IOnTicTimer* piHandler) override;
    void vLanceTimer(unsigned int nMillisecondes) override;
    void vStopTimer() override;
    int vbTimerActif() override { return m_bActif; }
    void vSetTypeTimer(ETypeTimer eType) override { m_eType = eType; }

    // One tick: the handler, held for the duration of its tick, so that a
    // handler that drops itself (or the timer) during the tick stays valid.
    void receiveTick();

private:
    IOnTicTimer* m_piHandler = nullptr;
    ETypeTimer m_eType = eTIMER_NORMAL;
    QTimer* m_pTimer = nullptr;
    int m_bActif = 0;
};
