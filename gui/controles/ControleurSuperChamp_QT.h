// The controller of a super-control on Qt (and the base of the internal
// window's): the scroll codes of its bars go to its automatic scroll bars,
// and when its widget goes, a virtual machine of its own is freed.
#pragma once

#include "gui/champ/ControleurChamp_QT.h"

class CSuperChamp;

class CControleurSuperChamp_QT : public CControleurChamp_QT {
public:
    explicit CControleurSuperChamp_QT(CSuperChamp* pclSuperChamp);

    // The code to the automatic scroll bars; answers 0.
    int veQuandScrollHorizontal(int nCode) override;
    int veQuandScrollVertical(int nCode) override;
    // Frees the control's own virtual machine, holding a reference on the
    // control meanwhile.
    void vTraiteDestruction() override;

    CSuperChamp* pclGetSuperChamp() const { return m_pclSuperChamp; }

private:
    CSuperChamp* const m_pclSuperChamp;  // not owned
};
