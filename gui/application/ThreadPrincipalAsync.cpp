#include "gui/application/ThreadPrincipalAsync.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>

#include <memory>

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
}  // namespace

bool _ExecuteLambdaThreadPrincipalAsync(IKLThreadCallback* piCallback) {
    QCoreApplication* pApplication = QCoreApplication::instance();
    if (!piCallback || !pApplication) return false;
    auto pTenue = std::make_shared<CTenueCallback>(piCallback);
    // Queued even on the GUI thread: the callback runs after the caller's
    // work is over, from the event loop.
    return QMetaObject::invokeMethod(
        pApplication, [pTenue] { pTenue->piCallback->vExecute(); }, Qt::QueuedConnection);
}
