// The adapter that reads a property through a stack level of the virtual
// machine (INiveauPile, base/abi/INiveauPile.h) into a plain value.
#pragma once
#include "base/abi/INiveauPile.h"

// A stack level that stores what is pushed into a value (the last push wins):
// Valeur read as a plain property.
class CIPileOBJPourProp final : public INiveauPile {
public:
    explicit CIPileOBJPourProp(CAny* pclResultat) : m_pclResultat(pclResultat) {}
    void vEmpileEntier(int n) override;
    void vEmpileBooleen(bool b) override;
    void vEmpileAny(const CAny& clValeur) override;

private:
    CAny* m_pclResultat;
};
