// The leak checker's suppressions for this test program (the painter library it loads): fontconfig keeps
// blocks that only its own statics reach, which the checker cannot see.
// Read only when the program runs under LeakSanitizer.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
