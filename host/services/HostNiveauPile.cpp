/*
 * Turns each pushed value into a CHostResultat and appends it to vEmpiles, in push order.
 */
#include "host/services/HostNiveauPile.h"

namespace kvhost {

void CNiveauPileHote::vEmpileEntier(int n) {
    CHostResultat r;
    r.nCode = 8;
    r.nEntier = n;
    vEmpiles.push_back(r);
}

void CNiveauPileHote::vEmpileBooleen(bool b) {
    CHostResultat r;
    r.nCode = 1;
    r.nEntier = b ? 1 : 0;
    vEmpiles.push_back(r);
}

void CNiveauPileHote::vEmpileAny(const CAny& clValeur) {
    CHostResultat r;
    bLitValeurModule(&clValeur, 31, r);
    // Set after the read, so 31 stands whatever bLitValeurModule put there.
    r.nCode = 31;
    vEmpiles.push_back(r);
}

}  // namespace kvhost
