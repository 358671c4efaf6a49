// Qt text needs a QGuiApplication (drawText on a QImage crashes without
// one), and the application needs a platform plugin (without a display Qt
// aborts). The painter makes one lazily, on the "offscreen" platform unless
// QT_QPA_PLATFORM says otherwise, and reuses the one the GUI module made.
#pragma once

namespace kvpnt {
// True when a QGuiApplication exists, after making one when there was no
// application at all; false when another kind of application runs.
bool bAssureApplicationQt();
}  // namespace kvpnt
