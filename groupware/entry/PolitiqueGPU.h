// The groupware module's policy of the base library: module number 2, the
// "KVGPU" identity of internal errors and load errors (error 20002), and its
// embedded resources exported (the blocks of its compiled libraries).
#pragma once

struct STPolitiqueModule;

const STPolitiqueModule& GPU_stGetPolitique();
