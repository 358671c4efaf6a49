// The leak checker's suppressions for this test program (the painter library it loads): fontconfig keeps
// blocks that only its own statics reach, which the checker cannot see; the blocks Qt's offscreen
// platform hangs from them (screens, platform objects) are reached only through those.
// Read only when the program runs under LeakSanitizer.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\nleak:libqoffscreen.so\nleak:libQt5Gui.so\nleak:libQt5Core.so\n"; }
