// The timers that the virtual machine asks the application object for: one
// record per live timer in the application's timer table, and the tick
// handler that each timer's system timer calls.
#pragma once
#include <cstdint>

#include "gui/application/SystemTimer.h"

class CExe;
class IVM;
class QWidget;

// One live timer of the virtual machine.
struct STTimerInfo {
    ISystemTimer* piTimer = nullptr;  // owned: one reference, released by the deletion
    void* pDonneeVM = nullptr;        // the virtual machine's data, handed back on each tick
    CExe* pclExe = nullptr;
    IVM* piVM = nullptr;              // held while the timer lives
    int32_t bTempsReel = 0;           // also fired by the multitask event pump
    uint32_t nPeriode = 0;            // milliseconds
    uint32_t nDernierAppel = 0;       // tick count of the last real-time call (ms)
    uint64_t nThread = 0;             // the creating thread
};

// What the tick handler calls: (null widget, 0, the timer, 0).
using PFNKVCallBackTimer = void (*)(QWidget* pFenetre, unsigned int nMessage, ISystemTimer* piTimer,
                                    unsigned long nTemps);

class CTimerHandlerCallBack final : public CImplAddRefRelease<IOnTicTimer> {
public:
    // Count 1. The timer is not referenced: it holds this handler.
    CTimerHandlerCallBack(PFNKVCallBackTimer pfn, ISystemTimer* piTimer) : m_pfn(pfn), m_piTimer(piTimer) {}

    void vOnTic() override {
        if (m_pfn) m_pfn(nullptr, 0, m_piTimer, 0);
    }

private:
    PFNKVCallBackTimer m_pfn;
    ISystemTimer* m_piTimer;
};
