// The stand-in virtual machine's language variables, as tests hand them to a
// module's function by reference (IKLVariable): a kind and a value; an
// assignment converts the value to the variable's type and counts itself.
#pragma once
#include <cstdint>

#include "base/abi/IKLVariable.h"
#include "base/values/Any.h"

namespace kvhost {

class CHostVariableKL final : public IKLVariable {
public:
    CHostVariableKL(int nGenre, const CAny& clValeur) : m_nGenre(nGenre), m_clValeur(clValeur) {}
    int nGetGenre() override { return m_nGenre; }
    uint16_t wGetType() override { return m_clValeur.wGetType(); }
    int bLitValeur(CAny* pclValeur, CXError* pclErreur) override;
    int bAffecteValeur(const CAny* pclValeur, CXError* pclErreur) override;

    const CAny& clGetValeur() const { return m_clValeur; }
    int nGetNbAffectations() const { return m_nAffectations; }

private:
    int m_nGenre;
    CAny m_clValeur;
    int m_nAffectations = 0;
};

}  // namespace kvhost
