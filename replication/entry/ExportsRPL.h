// The replication module's counted start and stop, and its answer to proxy
// requests other than the component object (60).
#pragma once

extern "C" {
// The first start initialises the module's resource access and records the
// module's handle; the others only count. Always true.
int bExternalInitLibrary(void* hModule);
// The last stop terminates the execution object, ends the module frame and
// the resource access. A stop without a start does nothing.
void ExternalTermLibrary();
}

// Proxies served besides 60: 181 and 183 (the services for other modules)
// and 182 (an autonomous synchronisation engine).
constexpr int RPL_PROXY_COMPOSANTE = 60;
constexpr int RPL_PROXY_NQREPLICATION = 181;
constexpr int RPL_PROXY_SYNCHRO = 182;
constexpr int RPL_PROXY_EXPORT = 183;

class IRPLExportFunction;
// A new export object of the replication functions (proxy 183), one
// reference for the caller.
IRPLExportFunction* RPL_piCreeExportFunction();

class IRplSynchro;
// A new autonomous synchronisation engine (proxy 182): a module object of
// its own, destroyed with the engine by its Release.
IRplSynchro* RPL_piCreeSynchro();

// Starts counted so far (tests).
int RPL_nNbInit();
// Whether the resource layer is started (tests).
bool RPL_bRessourcesDemarrees();
