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
    // (bodies in gui/table/CelluleZRChamp.cpp)
    void EmpileStringW(const wchar_t* psz);  // a wide dynamic text (16)
    void EmpileStringA(const char* psz);     // an 8-bit dynamic text (19)
    void EmpileChaine(const wchar_t* psz);   // a wide text (110)
    void EmpileBooleen(bool b) { vEmpileBooleen(b); }
    void EmpileEntier(int n) { vEmpileEntier(n); }
    // A copy of the value (nothing when it is the target itself); true.
    bool bEmpileCAny(const CAny& clValeur);
    // The target read as an integer.
    int vnGetEntier() const;
    // What a plain value cannot do.
    bool bRemplitPile() { return false; }
    bool bEcritVersBuffer() { return false; }
    bool bRecupereAnyObjetOuValeur() { return false; }
    bool bRecupereAnyValeur() { return false; }
    void Recupere() {}
    void EmpileObjetComposante() {}

private:
    CAny* m_pclResultat;
};
