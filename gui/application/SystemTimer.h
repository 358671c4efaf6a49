// The module's system timer: a counted periodic timer on a QTimer of the GUI
// thread that calls a tick handler. Code that needs ticks independent of any
// widget (the timers the virtual machine asks for, the animations, the
// closing of message boxes) gets one from the application object
// (CExe::piCreeSystemTimer) and gives it a handler.
#pragma once
#include <atomic>
#include <cstdint>

#include "base/objects/AddRefRelease.h"

class QTimer;
class CTimerQTReceiver;

// A tick handler: counted; vOnTic runs on each tick, on the GUI thread.
class IOnTicTimer {
public:
    virtual int32_t AddRef() = 0;
    virtual int32_t Release() = 0;
    virtual void vOnTic() = 0;

protected:
    virtual ~IOnTicTimer() = default;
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

// What every system timer holds whatever its clock: the count (1 at
// construction), the handler (one reference, released at destruction) and
// the type.
class CSystemTimerBase : public CImplInterfaceAddRefRelease<ISystemTimer, CAddRefRelease> {
public:
    CSystemTimerBase() = default;
    CSystemTimerBase(const CSystemTimerBase&) = delete;
    CSystemTimerBase& operator=(const CSystemTimerBase&) = delete;
    ~CSystemTimerBase() override;

    void vSetTickHandler(IOnTicTimer* piHandler) override;
    void vSetTypeTimer(ETypeTimer eType) override { m_eType = eType; }
    ETypeTimer eGetTypeTimer() const { return m_eType; }

protected:
    // One tick: nothing without a handler; otherwise the handler and the
    // timer are both held while the handler runs, so that a handler that
    // drops itself, or drops the timer's last reference, stays valid (and
    // leaves the timer valid) until its tick returns.
    void _Tic();

private:
    IOnTicTimer* m_piHandler = nullptr;
    ETypeTimer m_eType = eTIMER_NORMAL;
};

// The system timer on Qt: a QTimer whose timeout reaches a receiver object
// (the QTimer's parent) that calls back here. Made, started, ticked and
// stopped on the GUI thread; its references may be dropped from any thread.
class CTimerQT final : public CSystemTimerBase {
public:
    // Count 1, not started, no handler.
    CTimerQT();
    // The QTimer and its receiver are handed to their thread's event loop
    // for deletion (deleteLater): the last release may come from inside the
    // timer's own timeout, while Qt still delivers it from those objects.
    ~CTimerQT() override;

    void vLanceTimer(unsigned int nMillisecondes) override;
    void vStopTimer() override;
    int vbTimerActif() override { return m_bActif; }

    // Called by the receiver on each timeout.
    void receiveTick() { _Tic(); }

private:
    CTimerQTReceiver* m_pReceiver = nullptr;  // owned, no parent; the QTimer's parent
    QTimer* m_pTimer = nullptr;               // owned through the receiver
    int m_bActif = 0;
};
