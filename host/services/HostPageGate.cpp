#include "host/services/HostPageGate.h"

namespace kvhost {

CPageGateHote& PageGateHote() {
    static CPageGateHote s;
    return s;
}

void ReinitialisePageGate() {
    CPageGateHote& g = PageGateHote();
    g.tabProprietes.Efface();
    g.nNbRelease = 0;
}

}  // namespace kvhost
