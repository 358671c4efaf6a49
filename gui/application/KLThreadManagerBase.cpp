/*
 * Queues callbacks under a lock and runs them in batches: a post appends, then wakes the owning
 * thread, which runs _Execute on its queue.
 */
#include "gui/application/KLThreadManagerBase.h"

#include <new>

CKLThreadManagerBase::~CKLThreadManagerBase() {
    for (IKLThreadCallback* pi : m_tabUI) pi->vRelease();
    for (IKLThreadCallback* pi : m_tabKL) pi->vRelease();
}

size_t CKLThreadManagerBase::_nPoste(std::vector<IKLThreadCallback*>& tab, IKLThreadCallback* piCallback) {
    // The queue's reference is taken before the append, since the other thread may run and release
    // the callback as soon as the lock is free.
    piCallback->vAddRef();
    std::lock_guard<std::recursive_mutex> verrou(m_mutex);
    try {
        tab.push_back(piCallback);
    } catch (const std::bad_alloc&) {
        piCallback->vRelease();  // not queued: nobody to wake
        return 0;
    }
    return tab.size();
}

void CKLThreadManagerBase::vPostThreadUI(IKLThreadCallback* piCallback) {
    if (piCallback && _nPoste(m_tabUI, piCallback) > 0) vReveilleThreadUI();
}

void CKLThreadManagerBase::vPostThreadKL(IKLThreadCallback* piCallback) {
    if (piCallback && _nPoste(m_tabKL, piCallback) > 0) vReveilleThreadKL();
}

void CKLThreadManagerBase::_Execute(std::vector<IKLThreadCallback*>& tab) {
    std::vector<IKLThreadCallback*> tabPris;
    {
        std::lock_guard<std::recursive_mutex> verrou(m_mutex);
        // Swapping empties the queue, so a callback that posts cannot alter the vector being
        // walked.
        tabPris.swap(tab);
    }
    for (IKLThreadCallback* pi : tabPris) {
        pi->vExecute();
        pi->vRelease();
    }
}
