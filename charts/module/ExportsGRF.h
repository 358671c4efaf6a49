// The charts module's counted start and stop, and its answer to proxy
// requests other than the module object.
#pragma once

extern "C" {
// The first start initialises the module's resource access and records the
// module's handle; the others only count.
int bExternalInitLibrary(void* hModule);
// The last stop releases the overflow text and the execution object, then
// ends the module frame and the resource access. A stop without a start
// does nothing.
void ExternalTermLibrary();
}

// Starts counted so far (tests).
int GRF_nNbInit();
