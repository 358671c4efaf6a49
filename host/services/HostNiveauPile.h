// The stand-in virtual machine's stack level: it keeps what a module pushes
// onto it, read as the virtual machine reads values (no value code of its
// own): an integer (code 8), a boolean (code 1) or a value of any type
// (code 31, its type word and content).
#pragma once
#include <vector>

#include "base/abi/INiveauPile.h"
#include "host/services/HostVM.h"

namespace kvhost {

class CNiveauPileHote final : public INiveauPile {
public:
    void vEmpileEntier(int n) override;
    void vEmpileBooleen(bool b) override;
    void vEmpileAny(const CAny& clValeur) override;

    std::vector<CHostResultat> vEmpiles;
};

}  // namespace kvhost
