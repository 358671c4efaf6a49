// The thread manager through which the virtual machine hands work to the
// GUI thread or to the language thread: counted callbacks posted to one of
// two queues, run later by the thread that owns the queue. The GUI module
// carries the manager's base (gui/application/KLThreadManagerBase.h) but
// hands out no manager of its own. Slot orders chosen once, here.
#pragma once

// A task posted to a thread.
class IKLThreadCallback {
public:
    virtual int vAddRef() = 0;   // 0
    virtual int vRelease() = 0;  // 1
    virtual void vExecute() = 0; // 2

protected:
    ~IKLThreadCallback() = default;
};

class IKLThreadManager {
public:
    // 0: the interface's version, 1.
    virtual int vnGetVersion() = 0;
    // 1, 2: posts a callback (one reference taken) to the language thread,
    // to the GUI thread; a null callback is ignored.
    virtual void vPostThreadKL(IKLThreadCallback* piCallback) = 0;
    virtual void vPostThreadUI(IKLThreadCallback* piCallback) = 0;
    // 3, 4: left to the concrete managers.
    virtual void vReserve3() = 0;
    virtual void vReserve4() = 0;
    // 5, 6: the manager's count.
    virtual int vAddRef() = 0;
    virtual int vRelease() = 0;

protected:
    ~IKLThreadManager() = default;
};
