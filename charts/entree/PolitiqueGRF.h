// The charts module's policy of the base library: the "KVGrf" identity of
// internal errors, no embedded resources.
#pragma once

struct STPolitiqueModule;
const STPolitiqueModule& GRF_stGetPolitique();
