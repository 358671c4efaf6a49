// The connectors module's counted start and stop, and its answer to proxy
// requests other than the module object.
#pragma once

extern "C" {
// The first start initialises the resource layer with the module's handle,
// records the handle for the language binding and starts the 64-bit
// identifier generator (kind 0xD0000000); the others only count.
int bExternalInitLibrary(void* hModule);
// The last stop destroys the saved connections, the execution objects, the
// language binding and then the resource layer. A stop without a start
// does nothing.
void ExternalTermLibrary();
}

// Starts counted so far (tests).
int GGL_nNbInit();
// Steps of the last stop run before the execution objects end (the saved
// connections, registered by their area); null removes it.
void GGL_SetNettoyageConnexions(void (*pfn)());
