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

// The list's programmed browse: first, next, previous (the mirror of next),
// end (always true), next total line; other steps false.
bool CChampListe::bParcourtExterne(int eType) {
    switch (eType) {
        case TP_PREMIER:
            return _bParcourtExterne_LitPremier();
        case TP_SUIVANT:
            return _vbParcourtExterne_LitSuivant();
        case TP_PRECEDENT:
            return _bParcourtExterne_LitPrecedent();
        case TP_FIN:
            _vParcourtExterne_Term();
            return true;
        case TP_TOTAL_SUIVANT:
            return _vbParcourtExterne_LitTotalSuivant();
        default:
            return false;
    }
}

bool CChampListe::_bParcourtExterne_LitPrecedent() {
    if (m_llPosParcours <= 0) return false;
    --m_llPosParcours;
    return true;
}
