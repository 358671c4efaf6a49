// The module information and entry hooks of the call benchmark programs
// (kvgui_bench_appel, kvgui_bench_pilote): a program that links the stub
// family plays the part of a module, with the base library's errors and the
// messages of gui/bench/messages.txt. These programs are built with the
// benchmarks alone, without the tests' support library.
#include "host/tests/rebond/ModuleEssai.h"

extern const STMessageTable gstMessageTable96;

KV_ESSAI_MODULE_SIMPLE(gstMyModuleInfoBanc, gstMessageTable96, L"kvgui_bench")
