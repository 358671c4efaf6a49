// The connectors module's policy of the base library: module 60, the
// "KVGGL" identity of internal errors and load errors, no decimal values
// (no factory of the virtual machine), memo images without the painter,
// no embedded resources.
#pragma once

struct STPolitiqueModule;
const STPolitiqueModule& GGL_stGetPolitique();
