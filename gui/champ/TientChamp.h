// Holds a reference on a control while code that may take it away runs (an
// event's code may close the window and destroy its controls with it).
#pragma once

#include "gui/champ/Champ.h"

class CTientChamp {
public:
    explicit CTientChamp(CChamp* pcl) : m_pcl(pcl) { m_pcl->AddRef(); }
    ~CTientChamp() { m_pcl->nRelease(); }
    CTientChamp(const CTientChamp&) = delete;
    CTientChamp& operator=(const CTientChamp&) = delete;

    // Only this hold is left: the control's owner let it go.
    bool bSeulReste() const { return m_pcl->nGetRefFen() <= 1; }
    // Still held by its owner and still with its widget.
    bool bVivant() const { return !bSeulReste() && m_pcl->bVivant(); }

private:
    CChamp* m_pcl;
};
