#include "host/paint/QtApplication.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QGuiApplication>
#include <mutex>

namespace kvpnt {

bool bAssureApplicationQt() {
    static std::mutex s_mutex;
    std::lock_guard<std::mutex> lock(s_mutex);
    if (!QCoreApplication::instance()) {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        // Qt keeps argc and argv for the application's life.
        static int s_argc = 1;
        static char s_nom[] = "kv250pnt64";
        static char* s_argv[] = {s_nom, nullptr};
        new QGuiApplication(s_argc, s_argv);  // lives until the process ends
    }
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

}  // namespace kvpnt
