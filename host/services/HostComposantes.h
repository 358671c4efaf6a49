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
IInformationComposante* InformationComposante();

}  // namespace kvhost
