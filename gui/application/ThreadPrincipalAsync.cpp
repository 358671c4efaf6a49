#include "gui/application/ThreadPrincipalAsync.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>

#include <memory>
#include <mutex>

#include "base/abi/IKLThreadManager.h"

namespace {
// The posted call's hold on the callback: given back when the queued call
// ran, or when Qt drops it without running it.
struct CTenueCallback {
    explicit CTenueCallback(IKLThreadCallback* pi) : piCallback(pi) { piCallback->vAddRef(); }
    ~CTenueCallback() { piCallback->vRelease(); }
    CTenueCallback(const CTenueCallback&) = delete;
    CTenueCallback& operator=(const CTenueCallback&) = delete;
    IKLThreadCallback* piCallback;
};

// Taken around the posting and before the posted call reads what it holds:
// Qt's own event-queue lock orders the two threads, but it lies in
// uninstrumented Qt, where the race detector cannot see it; this lock makes
// the hand-off visible to it (held only for those two short moments).
std::mutex gmutexRemise;
}  // namespace

bool _ExecuteLambdaThreadPrincipalAsync(IKLThreadCallback* piCallback) {
    QCoreApplication* pApplication = QCoreApplication::instance();
    if (!piCallback || !pApplication) return false;
    auto pTenue = std::make_shared<CTenueCallback>(piCallback);
    // Queued even on the GUI thread: the callback runs after the caller's
    // work is over, from the event loop.
    std::lock_guard<std::mutex> verrou(gmutexRemise);
    return QMetaObject::invokeMethod(
        pApplication,
        [pTenue] {
            { std::lock_guard<std::mutex> verrouLecture(gmutexRemise); }
            pTenue->piCallback->vExecute();
        },
        Qt::QueuedConnection);
}
