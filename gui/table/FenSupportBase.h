// A support window: a plain child window bound to a control, on which the
// control lays out part of its content (a looper shows each row's controls
// on one). It has no compiled description of its own; its window is the
// served control's window. The control is not counted: the control keeps
// its support windows, never the reverse.
#pragma once

#include "gui/fenetre/FenCommunQT.h"

class CChamp;
class CFenPrincipale;

class CFenSupportBase : public CFenCommunQT {
public:
    explicit CFenSupportBase(CChamp* pclChamp) : m_pclChamp(pclChamp) {}
    ~CFenSupportBase() override;

    // The served control's window; null without a control.
    CFenPrincipale* pclGetFenPrincipale() override;
    int nGetIDObjet() override { return 0; }
    int eGetFamille() override { return 0; }
    // Moved to the rectangle's top-left corner and sized to it.
    virtual void SetRect(const tagRECT& rc, int nFlag);

    CChamp* pclGetChampSupporte() const { return m_pclChamp; }
    // The control lets the window go: it answers afterwards as one without
    // a control.
    void DetacheDuChamp() { m_pclChamp = nullptr; }

protected:
    CChamp* m_pclChamp;  // not counted
};
