// What the currency manager (gui/controles) asks of the edit controls,
// installed when the module starts: the edit as a control, its manager, its
// displayed amount, and the update from its linked edit.
#include "base/dates/Money.h"
#include "gui/controles/GestionEuro.h"
#include "gui/saisie/ChampSaisie.h"

namespace kvsaisieeuro {

CChamp* pclChamp(CSaisie* pcl) { return pcl; }

CGestionEuro* pclEuro(CSaisie* pcl) { return pcl->pIGetGestionEuro(); }

bool bMontantAffiche(CSaisie* pcl, CMoney* pst) { return pcl->GetValeurMoneyAffichage(pst); }

void SetMontantRelie(CSaisie* pcl, const CMoney& st, uint16_t wDevise, CTString* psNoms) {
    pcl->SetEuroValChampRelie(st, wDevise, psNoms);
}

const CGestionEuro::STCrochetsSaisie gstCrochets = {&pclChamp, &pclEuro, &bMontantAffiche, &SetMontantRelie};

const bool gbCrochets = (CGestionEuro::s_SetCrochetsSaisie(&gstCrochets), true);

}  // namespace kvsaisieeuro
