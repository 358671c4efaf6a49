// The interface of a check-box or radio-button option as other modules and
// the virtual machine hold it: the full object-with-code table (slots 0 to
// 101), then the option's own slots from 102, then its two destructor
// entries. Callers built elsewhere call by position: the order is fixed.
#pragma once

#include "base/platform/WinGDI.h"
#include "gui/objet/IObjetAPCode.h"

class IOption : public IObjetAPCodeOBJTable {
public:
    virtual int nGetNbEtatImage_OSOLETE() = 0;         // 102
    virtual void SetNbEtatImage_OSOLETE(int n) = 0;    // 103
    virtual int nGetMargeHauteur_OSOLETE() = 0;        // 104
    virtual void SetMargeHauteur_OSOLETE(int n) = 0;   // 105
    virtual tagRECT GetRectOption() = 0;               // 106
    virtual tagRECT GetRectOptionEtMarge_OSOLETE() = 0;  // 107
    virtual int nGetHauteurOptimale() = 0;             // 108
    virtual void SetHauteurOptionEd(int n) = 0;        // 109
    virtual int nGetHauteurOptionEd() = 0;             // 110
    virtual ~IOption() = default;                      // 111, 112
};
