// The leak checker's suppressions for this test program: the painter
// stand-in's images start fontconfig, which keeps blocks that only its own
// statics reach. System libraries only. Read only under LeakSanitizer.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
