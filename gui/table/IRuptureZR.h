// The interfaces of a looper's or a table's breaks as other modules and the
// virtual machine hold them: a break part (IRuptureZR, a header or footer,
// an object with code that holds controls) and a break block (IBlocRuptureZR,
// one break level). Pure, without data or virtual destructor; their slot
// order is part of the interface (callers built elsewhere call by position).
// A part's interface object carries two tables: the first the
// object-with-code slots (0..101) followed by the part's own (102..111), the
// second the container table. The aggregates that implement them are
// CIRuptureZR and CIBlocRuptureZR (gui/table/CIRuptureZR.h).
#pragma once
#include <cstdint>

#include "gui/champ/IFenPrincipale.h"
#include "gui/objet/IObjetAPCode.h"

class CSimpleBuffer;
class IChampZoneRepeteeObj;
class IStyle;

class IRuptureZR : public IObjetAPCodeOBJTable, public IConteneurChamp {
public:
    // The four IObjet slots are the same operations on both pointers.
    void DestroyAgregat() override = 0;
    void AddRef() override = 0;
    int Release() override = 0;
    CObjet* pclGetObjet() override = 0;

    // The part's own slots (102..111)
    virtual int nGetHauteurEd() = 0;                              // 102
    virtual void SetHauteurEd(int nHauteur) = 0;                  // 103
    virtual uint32_t clGetCouleurFond() = 0;                      // 104
    virtual void SetCouleurFond(uint32_t cl) = 0;                 // 105
    virtual bool bHautDeRupture() = 0;                            // 106
    virtual IStyle* pICreateAndGetStyle() = 0;                    // 107
    virtual void xStyleToBuffer(CSimpleBuffer* pclSortie) = 0;    // 108
    virtual void xStyleFromBuffer(CSimpleBuffer* pclEntree) = 0;  // 109
    virtual void SetHHautToujoursVisible(int b) = 0;              // 110
    virtual bool bGetHautToujoursVisible() = 0;                   // 111

protected:
    ~IRuptureZR() = default;
};

class IBlocRuptureZR : public IObjet {
public:
    // The block takes the looper it belongs to and sets up its two parts.
    virtual void Init(IChampZoneRepeteeObj* piZR) = 0;  // 4

protected:
    ~IBlocRuptureZR() = default;
};
