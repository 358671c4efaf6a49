// The leak checker's suppressions for the GUI module's test programs: each
// QApplication that Qt's offscreen platform plugin starts leaves its screen
// objects to the plugin's statics, and fontconfig (started by Qt and by the
// painter stand-in's images) keeps blocks that only its own statics reach.
// System libraries only. Read only under LeakSanitizer.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libqoffscreen.so\nleak:libQt5Gui.so\nleak:libfontconfig.so\n";
}
