// What a scroll bar answers to the automatic scroll bars of gui/champ
// (GestionAscenceurAuto.h), which cannot see the scroll-bar class.
#include "gui/champ/GestionAscenceurAuto.h"
#include "gui/controles/Ascenseur.h"

void ASCAUTO_SetRange(CAscenseur* pclAscenseur, int nMin, int nMax, int nPage) {
    pclAscenseur->SetRange(nMin, nMax, nPage);
}

void ASCAUTO_GetRange(CAscenseur* pclAscenseur, int* pnMin, int* pnMax) {
    pclAscenseur->GetRange(pnMin, pnMax, nullptr);
}

// The bar redraws itself from its new position.
void ASCAUTO_SetPos(CAscenseur* pclAscenseur, int nPos) { pclAscenseur->SetPos(nPos, 1); }

int ASCAUTO_nGetPos(CAscenseur* pclAscenseur) { return pclAscenseur->nGetPos(); }
