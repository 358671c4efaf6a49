// The super-control's interface (ISuperChamp) as other modules and the
// virtual machine hold it. Like IChamp it is pure, without data or virtual
// destructor, and its slot order is part of the interface (callers built
// elsewhere call by position), so reserved slots keep their places.
//
// It is a control (IChamp, first base) that holds controls (IConteneurChamp,
// second base): its interface object carries three tables, the first the
// IObjet, IFen, IFenCommun and IChamp slots followed by the super-control's
// own (from slot 135), the second the object-with-code table
// (IObjetAPCodeOBJTable), the third the container table. The aggregate that
// implements it is CISuperChamp (gui/controles/CISuperChamp.h).
#pragma once

#include "gui/champ/IChamp.h"
#include "gui/champ/IFenPrincipale.h"
#include "gui/controles/IAscenseur.h"

class ISuperChamp : public IChamp, public IConteneurChamp {
public:
    // The four IObjet slots are the same operations on all three pointers.
    void DestroyAgregat() override = 0;
    void AddRef() override = 0;
    int Release() override = 0;
    CObjet* pclGetObjet() override = 0;

    // Automatic scroll bars and the scrolled area (135..141)
    virtual void SetAscenceurAuto(int b) = 0;                                     // 135
    virtual int bGetAscenceurAuto() = 0;                                          // 136
    virtual void SetTailleZoneTotaleAscAuto(int nLargeur, int nHauteur) = 0;      // 137
    virtual void GetTailleZoneTotaleAscAuto(int* pnLargeur, int* pnHauteur) = 0;  // 138
    virtual int eGetZoneFromPosNC(int nX, int nY) = 0;                            // 139
    // The bar of that axis with one more reference on it; made on request.
    virtual IAscenseur* PIGetAscenceurH() = 0;  // 140
    virtual IAscenseur* PIGetAscenceurV() = 0;  // 141
    // Data-access mode, 0 to 3 (142, 143)
    virtual void SetModeAccesDonnees(int eMode) = 0;  // 142
    virtual int eGetModeAccesDonnees() = 0;           // 143
    // Reserved (144..149)
    virtual void _SC_RESERVED5() = 0;
    virtual void _SC_RESERVED6() = 0;
    virtual void _SC_RESERVED7() = 0;
    virtual void _SC_RESERVED8() = 0;
    virtual void _SC_RESERVED9() = 0;
    virtual void _SC_RESERVED10() = 0;

protected:
    ~ISuperChamp() = default;
};
