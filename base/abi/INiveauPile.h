// A stack level of the virtual machine: the cell into which a module pushes
// the value of a language call or of a property read straight onto the
// stack (the GUI module's CObjetAPCodeOBJ::bGetValPropDansNiveauPile). The
// order of the operations is chosen here, once.
#pragma once

class CAny;

class INiveauPile {
public:
    // 0: pushes a 4-byte integer.
    virtual void vEmpileEntier(int n) = 0;
    // 1: pushes a boolean.
    virtual void vEmpileBooleen(bool b) = 0;
    // 2: pushes a copy of a value.
    virtual void vEmpileAny(const CAny& clValeur) = 0;
    // 3: copies the value the level holds (a member being written); false
    // when it holds none. A level that only receives values keeps this.
    virtual bool vbDonneAny(CAny& clValeur) {
        (void)clValeur;
        return false;
    }

protected:
    ~INiveauPile() = default;
};
