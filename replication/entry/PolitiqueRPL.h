// The replication module's policy of the base library: module number 18 for
// the digests, the "KVRPL" identity of internal errors, no embedded
// resources. Its execution object is the plain CBaseExecutionDLL.
#pragma once

struct STPolitiqueModule;
struct STModuleOBJ;

const STPolitiqueModule& RPL_stGetPolitique();
// How the module describes itself to the GUI objects module's gate.
const STModuleOBJ& RPL_stModuleOBJ();
