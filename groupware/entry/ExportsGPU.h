// The groupware module's counted start and stop, and the proxies it serves
// besides the module object.
#pragma once

extern "C" {
// The first start keeps the module handle, starts the resource access and
// answers the library base's start; the others only count and answer true.
int bExternalInitLibrary(void* hModule);
// The last stop terminates the execution object, the library base and the
// resource access. A stop without a start does nothing.
void ExternalTermLibrary();
}

constexpr int GPU_PROXY_COMPOSANTE = 60;
constexpr int GPU_PROXY_INTERFACE = 31;
constexpr int GPU_PROXY_MOBILE = 32;

// Starts counted so far (tests).
int GPU_nNbInit();
