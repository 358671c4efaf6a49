// The painter module's line and corner objects, the language properties of
// a frame's four sides and four corners (types "+:061:5:PNT:Trait" and
// "+:061:6:PNT:Coin"). The virtual machine's object factory (IVM slot 207)
// answers, for these two types, the new object's IMosaTrait or IMosaCoin
// with one reference. Each object has a property object, the language's
// view of it (IProprieteMosa: counted, copies another into itself), and a
// line a colour object. Slot orders are shared with the painter module:
// never reorder, insert or remove an operation.
#pragma once
#include <cstdint>

#include "base/abi/IObjetBase.h"

// The language object of a line or corner.
class IProprieteMosa : public IInterfaceObjetBase {
public:
    // 6: becomes a copy of another property object of the same kind.
    virtual void vCopieProprieteMosa(IProprieteMosa* piSource) = 0;

protected:
    ~IProprieteMosa() = default;
};

// A line's colour.
class IMosaCouleur {
public:
    virtual uint32_t vnGetCouleur() = 0;            // 0
    virtual void vSetCouleur(uint32_t nCouleur) = 0;  // 1

protected:
    ~IMosaCouleur() = default;
};

class IMosaTrait {
public:
    virtual int vReleaseTrait() = 0;                    // 0: gives back one reference
    virtual IProprieteMosa* vpiGetPropriete() = 0;      // 1: no reference taken
    virtual void vRazTrait() = 0;                       // 2: back to the defaults
    virtual int32_t veGetTypeTrait() = 0;               // 3
    virtual void vSetTypeTrait(int32_t eType) = 0;      // 4
    virtual double vdGetEpaisseur() = 0;                // 5
    virtual void vSetEpaisseur(double d) = 0;           // 6
    virtual IMosaCouleur* vpiGetCouleur() = 0;          // 7: no reference taken
    virtual void vSetCadreProprietaire(void* pCadre) = 0;  // 8: the frame it belongs to (not counted)

protected:
    ~IMosaTrait() = default;
};

class IMosaCoin {
public:
    virtual int vReleaseCoin() = 0;                     // 0
    virtual IProprieteMosa* vpiGetPropriete() = 0;      // 1
    virtual void vRazCoin() = 0;                        // 2
    virtual double vdGetArrondiLargeur() = 0;           // 3
    virtual void vSetArrondiLargeur(double d) = 0;      // 4
    virtual double vdGetArrondiHauteur() = 0;           // 5
    virtual void vSetArrondiHauteur(double d) = 0;      // 6
    virtual void vSetCadreProprietaire(void* pCadre) = 0;  // 7

protected:
    ~IMosaCoin() = default;
};
