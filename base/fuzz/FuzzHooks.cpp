// The fuzz targets play the part of a module for the base library: the
// module information record that its error class binds (the base library's
// error definitions, no messages).
#include "base/errors/XError.h"
#include "base/runtime/MyModuleInfo.h"

namespace {
bool bAucunMessage(STRessourceModule*) { return false; }
const STErrorDef gstErrorDefFuzz[] = {KLL_ERRORDEF_BASE};
const _stMyModuleInfo gstMyModuleInfoFuzz = {
    bAucunMessage, nullptr, 0, gstErrorDefFuzz, sizeof(gstErrorDefFuzz) / sizeof(gstErrorDefFuzz[0]),
    0, L"fuzz", L"",
};
}  // namespace

const _stMyModuleInfo* KLL_pstGetMyModuleInfo() { return &gstMyModuleInfoFuzz; }
