// The host's knowledge of the modules it has loaded: their descriptors, and
// the names of their elements read from each descriptor's names block. The
// component-information service answers the modules' name lookups from it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "base/abi/KLLDescriptor.h"

class IInformationComposante;

namespace kvhost {

struct CElementInfo {
    char cGenre = 0;  // 'F', 'C', 'V', 'P', 'B'
    uint32_t nElement = 0;
    std::string sNom;
};

// Reads the names block of a descriptor.
std::vector<CElementInfo> LitBlocNom(const STKLComposante* d);

// Modules announce their descriptor when loaded and withdraw it when unloaded.
void EnregistreComposante(const STKLComposante* d);
void OublieComposante(const STKLComposante* d);

// Name lookups by table entry, as the modules ask them (null when unknown).
// A property's name entry may hold two variants, "first|second": the
// property query answers the second for its variant argument 1 (the name
// variant 9 of the GUI module) and the first otherwise (variants 12 and 4);
// an entry without a bar has the same name in both.
IInformationComposante* InformationComposante();

// Proxy nProxy of a loaded module of number nModule (its descriptor
// announced), asked through the module's pQueryProxy export; bCharge tells
// whether such a module answered (its answer may be null).
void* pQueryProxyComposante(int nModule, int nProxy, bool& bCharge);

}  // namespace kvhost
