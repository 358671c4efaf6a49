#include "host/services/HostVariableKL.h"

#include "host/services/HostErreur.h"
#include "host/services/HostVM.h"

namespace kvhost {

int CHostVariableKL::bLitValeur(CAny* pclValeur, CXError*) {
    if (!pclValeur) return 0;
    *pclValeur = m_clValeur;
    return 1;
}

int CHostVariableKL::bAffecteValeur(const CAny* pclValeur, CXError* pclErreur) {
    if (!pclValeur) return 0;
    CAny cl(*pclValeur);
    const uint8_t nType = static_cast<uint8_t>(m_clValeur.wGetType() & 0xFF);
    if (nType != ANYTYPE_VIDE && cl.nGetTypeCode() != nType && cl.__nCastTo(nType, nullptr, 0) >= 100) {
        RemplitErreurVM(pclErreur, VMERR_ARGUMENT, 0, static_cast<int>(nType));
        return 0;
    }
    m_clValeur = cl;
    ++m_nAffectations;
    return 1;
}

}  // namespace kvhost
