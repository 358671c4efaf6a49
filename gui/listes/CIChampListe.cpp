// The list control's interface aggregate: each slot reaches the list.
#include "gui/listes/CIChampListe.h"

#include "gui/listes/CIChampListeT_impl.h"

template class CIObjetAPCodeOBJTableT<IChampListe, CIFenCommunT<IChampListe, CChamp>>;
template class CIFenCommunT<IChampListe, CChamp>;
template class CIChampT<IChampListe>;
template class CIChampListeT<IChampListe>;

void CChampListe::CreateAgregat() {
    if (!pclGetAgregatChamp()) _SetAgregatChamp(new CIChampListe(this));
}

// The programmed browse (bParcourtExterne and its steps) lives in
// ChampListeSource.cpp with the list's other data-source members ----
