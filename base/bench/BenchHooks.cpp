// The benchmarks play the part of a module for the base library: the
// module information record that its error class binds (the base library's
// error definitions, no messages).
#include "base/errors/XError.h"
#include "base/runtime/MyModuleInfo.h"

namespace {
bool bAucunMessage(STRessourceModule*) { return false; }
const STErrorDef gstErrorDefBench[] = {KLL_ERRORDEF_BASE};
const _stMyModuleInfo gstMyModuleInfoBench = {
    bAucunMessage, nullptr, 0, gstErrorDefBench, sizeof(gstErrorDefBench) / sizeof(gstErrorDefBench[0]),
    0, L"kvbase_bench", L"",
};
}  // namespace

const _stMyModuleInfo* KLL_pstGetMyModuleInfo() { return &gstMyModuleInfoBench; }
