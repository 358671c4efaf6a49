#include "base/platform/PolitiqueModule.h"

namespace {
// Written once at the module's entry, before any thread of the module runs;
// read without a lock afterwards.
STPolitiqueModule gstPolitiqueModule;
}  // namespace

const STPolitiqueModule& KV_stGetPolitiqueModule() { return gstPolitiqueModule; }

void KV_InstallePolitiqueModule(const STPolitiqueModule& stPolitique) { gstPolitiqueModule = stPolitique; }
