// The internal window control's interface (IChampFenetreInterne) as other
// modules and the virtual machine hold it: the super-control's interface
// (ISuperChamp, whose slots end at 149) followed by the internal window's
// own slots from 150. Pure, without data or virtual destructor; its slot
// order is part of the interface, reserved slots included. The aggregate
// that implements it is CIChampFenetreInterne
// (gui/controles/CIChampFenetreInterne.h).
#pragma once

#include "gui/controles/ISuperChamp.h"

class CTableAgencement;

class IChampFenetreInterne : public ISuperChamp {
public:
    // Source mode: the control holds its controls itself (150, 151)
    virtual void SetModeSource(int b) = 0;  // 150
    virtual int bGetModeSource() = 0;       // 151
    // The source window's logical name; setting it loads that window (152, 153)
    virtual void SetNomLogiqueFenBase(const wchar_t* pszNom) = 0;  // 152
    virtual const wchar_t* pszGetNomLogiqueFenBase() = 0;          // 153
    // Whether the application's template applies to the inner controls (154, 155)
    virtual void SetAppliquerGabari(int b) = 0;  // 154
    virtual int bGetAppliquerGabari() = 0;       // 155
    // A data context of its own for the inner window (156, 157)
    virtual void SetContexteNQIndependant(int b) = 0;  // 156
    virtual int bGetContexteNQIndependant() = 0;       // 157
    // One instance per row (158, 159)
    virtual void SetUneInstanceParLigne(int b) = 0;  // 158
    virtual int bGetUneInstanceParLigne() = 0;       // 159
    // The parent to draw a view element with (160)
    virtual IObjetAPCodeOBJ* piGetParentSiElementPourDessinVue() = 0;  // 160
    // Swiping (161..164)
    virtual void SetAvecSwipe(int b) = 0;         // 161
    virtual int bGetAvecSwipe() = 0;              // 162
    virtual void SetNbElemCacheSwipe(int n) = 0;  // 163
    virtual int nGetNbElemCacheSwipe() = 0;       // 164
    // Positioned on the record at initialisation (165, 166)
    virtual void SetPositonneSurEnregALInit(int b) = 0;  // 165
    virtual int bGetPositonneSurEnregALInit() = 0;       // 166
    // Multiplatform units (167, 168)
    virtual int bGetUniteMultiplateforme() = 0;       // 167
    virtual void SetUniteMultiplateforme(int b) = 0;  // 168
    // The table of layouts, made when missing (169)
    virtual CTableAgencement* piGetTableAgencementFen() = 0;  // 169

protected:
    ~IChampFenetreInterne() = default;
};
