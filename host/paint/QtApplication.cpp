#include "host/paint/QtApplication.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QGuiApplication>
#include <mutex>

#include "base/gdi/PaletteQt.h"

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
    const bool bGui = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    // Theme colours from the application palette, as the GUI module resolves them.
    static bool s_bPalette = false;
    if (bGui && !s_bPalette) CPaletteQt::s_Installe(), s_bPalette = true;
    return bGui;
}

}  // namespace kvpnt
