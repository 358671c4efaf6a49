// The leak checker's suppressions for this test program: each QApplication
// that Qt's offscreen platform plugin starts leaves its screen objects to
// the plugin's statics, and fontconfig keeps blocks that only its own
// statics reach. System libraries only. Read only under LeakSanitizer.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libqoffscreen.so\nleak:libQt5Gui.so\nleak:libfontconfig.so\n";
}
