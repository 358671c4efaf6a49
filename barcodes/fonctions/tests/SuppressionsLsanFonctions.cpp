// The leak checker's suppressions for the test program of the language functions: the painter
// library it loads through the host's library shop keeps its Qt application
// (screens, platform plugin objects) for the life of the process, and
// fontconfig keeps blocks that only its own statics reach; the checker
// sees neither as reachable. Read only under LeakSanitizer.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:libQt5Gui.so\nleak:libQt5Core.so\nleak:libqoffscreen.so\n";
}
