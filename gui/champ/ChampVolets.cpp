// The control's move from one pane of a control with panes to another.
#include "gui/champ/Champ.h"
#include "gui/champ/ChampAVoletBase.h"
#include "gui/champ/VoletBase.h"

// ---- pane membership (IA) ----

void CChamp::_ChangeVolet(int nIndice) {
    CVoletBase* pclCourant = m_clVolets.pclGetVoletCourant();
    CChampAVoletBase* pclOnglet = m_clVolets._pclGetOnglet();
    if (!pclCourant || !pclOnglet) return;
    // The index is checked by the control with panes: one outside its list
    // gives no pane.
    CVoletBase* pclCible = pclOnglet->pclGetVoletBase(nIndice);
    if (!pclCible || pclCible == pclCourant) return;
    // The current pane's reference goes with the removal: the control's own
    // keeps it alive until the new pane holds it.
    AddRef();
    pclCourant->vDelChampEx(this, 4);
    pclCible->vAddChampEx(this, 4);
    nRelease();
}

void CChamp::ChangeVoletPourActivation(int nIndice) { _ChangeVolet(nIndice); }

// ---- end pane membership (IA) ----
