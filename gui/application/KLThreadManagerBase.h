// The base of the thread managers: two queues of counted callbacks (one for
// the GUI thread, one for the language thread) under one recursive lock,
// which is held only while a queue is appended to or taken out, never while
// a callback runs or a thread is woken. A concrete manager says how each
// thread is woken; this module has none (CExe::piGetThreadManager answers
// null).
#pragma once
#include <mutex>
#include <vector>

#include "base/abi/IKLThreadManager.h"
#include "base/objects/AddRefRelease.h"

class CKLThreadManagerBase : public CImplInterfaceAddRefRelease<IKLThreadManager, CAddRefRelease> {
public:
    CKLThreadManagerBase() = default;
    // Releases every callback still queued, the GUI thread's first.
    ~CKLThreadManagerBase() override;
    CKLThreadManagerBase(const CKLThreadManagerBase&) = delete;
    CKLThreadManagerBase& operator=(const CKLThreadManagerBase&) = delete;

    int vnGetVersion() override { return 1; }
    void vPostThreadKL(IKLThreadCallback* piCallback) override;
    void vPostThreadUI(IKLThreadCallback* piCallback) override;

    // Wakes the GUI thread (after a post to its queue), the language thread.
    virtual void vReveilleThreadUI() = 0;
    virtual void vReveilleThreadKL() = 0;

    // On the thread that owns the queue: runs the callbacks posted so far,
    // in order, each released after it ran. Callbacks they post wait for
    // the next run.
    void _ExecuteActionsEnAttenteThreadUI() { _Execute(m_tabUI); }
    void _ExecuteActionsEnAttenteThreadKL() { _Execute(m_tabKL); }

private:
    // Appends with one reference; the queue's length after the append.
    size_t _nPoste(std::vector<IKLThreadCallback*>& tab, IKLThreadCallback* piCallback);
    void _Execute(std::vector<IKLThreadCallback*>& tab);

    std::recursive_mutex m_mutex;
    std::vector<IKLThreadCallback*> m_tabUI;
    std::vector<IKLThreadCallback*> m_tabKL;
};
