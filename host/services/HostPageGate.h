// The stand-in of the web pages module's gate ("PageGate", proxy 19 of
// module 31), which the library shop answers for every module's tests run
// without the pages module: the properties of page objects read from a
// table tests fill (14 the row count of a list, 1 the value of a row).
#pragma once

#include "base/abi/IPageGate.h"
#include "host/services/HostObjGate.h"

namespace kvhost {

class CPageGateHote final : public IPageGate {
public:
    // The process's one stand-in: Release only counts.
    void Release() override { nNbRelease++; }
    int bGetPropriete(void* pObjet, int nPropriete, CAny* pclValeur, CXError*) override {
        return tabProprietes.bLit(pObjet, nPropriete, pclValeur);
    }

    CTableProprietesHote tabProprietes;
    int nNbRelease = 0;
};

// The process's page gate stand-in.
CPageGateHote& PageGateHote();
// Back to no property, nothing read or released.
void ReinitialisePageGate();

}  // namespace kvhost
