// The pane's side of the pane membership of controls: the moves of the
// controls listed on several panes when another pane becomes active, and
// the renumbering of a pane's z-orders that follows them.
#include <algorithm>
#include <unordered_map>
#include <vector>

#include "base/containers/Tableau.h"
#include "gui/champ/Champ.h"
#include "gui/champ/ChampAVoletBase.h"
#include "gui/champ/ConteneurChamp.h"
#include "gui/champ/VoletBase.h"
#include "gui/champ/VoletlDuChamp.h"

// ---- pane membership (IA) ----

void CVoletBase::DeplaceChampMultiVoletSurActivation(int nIndice) {
    // A snapshot of the direct controls, each held: a control that moves
    // leaves this pane's list, and the pane's reference with it.
    CTTableauPtr<CChamp> tabDirects(16);
    ChampGetListeChampsFilsDirect(tabDirects);
    CChampsTenus clTenus(tabDirects);

    std::vector<CChamp*> tabCollectes;
    std::unordered_map<CChamp*, int> mapZOrder(43);
    for (CChamp* pclChamp : clTenus) {
        if (!pclChamp->rclGetVolets().bMultiVolet()) continue;
        // Outside the pane area the stacking is the tab control's: it
        // moves at once.
        if (pclChamp->bDansVoletMaisExterneEffectif()) {
            pclChamp->ChangeVoletSiVisibleDans(nIndice);
            continue;
        }
        tabCollectes.push_back(pclChamp);
        mapZOrder[pclChamp] = pclChamp->nGetZOrder();
    }
    if (tabCollectes.empty()) return;

    // Moved from the bottom of the stack up, each then given back the place
    // it had here, and both panes renumbered from those places.
    std::stable_sort(tabCollectes.begin(), tabCollectes.end(),
                     [](CChamp* a, CChamp* b) { return CChamp::nCompareZOrder(&a, &b) < 0; });
    for (CChamp* pclChamp : tabCollectes) pclChamp->ChangeVoletSiVisibleDans(nIndice);
    for (CChamp* pclChamp : tabCollectes) {
        const auto it = mapZOrder.find(pclChamp);
        pclChamp->SetZOrderDirect(it != mapZOrder.end() ? it->second : 0);
    }
    _ReforceZOrderChaqueChamp();
    CChampAVoletBase* pclParent = pclGetChampAVoletParent();
    CVoletBase* pclCible = pclParent ? pclParent->pclGetVoletBase(nIndice) : nullptr;
    if (pclCible && pclCible != this) pclCible->_ReforceZOrderChaqueChamp();
}

void CVoletBase::_ReforceZOrderChaqueChamp() {
    CTTableauPtr<CChamp> tabDirects(16);
    ChampGetListeChampsFilsDirect(tabDirects);
    std::vector<CChamp*> tab;
    tab.reserve(static_cast<size_t>(tabDirects.nGetNbElement()));
    for (int i = 0; i < tabDirects.nGetNbElement(); ++i) tab.push_back(tabDirects[i]);
    if (!tab.empty()) CVoletlDuChamp::TrieZOrderPourReforce(tab.data(), static_cast<int>(tab.size()));
    for (size_t i = 0; i < tab.size(); ++i) tab[i]->SetZOrderDirect(static_cast<int>(i) + 1);
    _RepareZOrder();
    ReInitListeZOrderEx(0);
}

// ---- end pane membership (IA) ----
