// The counted binding target of a list and the list's pair of them.
#include "gui/listes/ObjetCibleAggregat.h"

#include "base/abi/IObjetBase.h"
#include "gui/listes/ChampListe.h"

CObjetCibleAggregat::~CObjetCibleAggregat() { SupprimeLiaison(); }

int CObjetCibleAggregat::vAddRef() { return CAddRefRelease::AddRef(); }

int CObjetCibleAggregat::vRelease() { return CAddRefRelease::Release(); }

IObjetBase* CObjetCibleAggregat::vpiGetObjetBase() {
    return m_piObjetBase ? m_piObjetBase->vpiGetObjetBase() : nullptr;
}

CCiblesAggregatListe::CCiblesAggregatListe()
    : m_apclCible{new CObjetCibleAggregat(), new CObjetCibleAggregat()} {}

CCiblesAggregatListe::~CCiblesAggregatListe() {
    for (CObjetCibleAggregat*& pcl : m_apclCible) {
        // A target a caller still holds keeps no binding to a list gone.
        pcl->SupprimeLiaison();
        pcl->SetObjetBase(nullptr);
        pcl->vRelease();
        pcl = nullptr;
    }
}

CObjetCibleAggregat* CCiblesAggregatListe::pclGetCible(int eCible) const {
    return eCible == CIBLE_AFFICHEE || eCible == CIBLE_MEMORISEE ? m_apclCible[eCible] : nullptr;
}

// ---------------------------------------------------------------------------
// The list's pair

CCiblesAggregatListe* CChampListe::_pclCreeCiblesAggregat() { return new CCiblesAggregatListe(); }

void CChampListe::SLacheCibles::operator()(CCiblesAggregatListe* pcl) const { delete pcl; }

CObjetCibleAggregat* CChampListe::pclGetCibleAggregat(int n) const {
    if (n != CCiblesAggregatListe::CIBLE_AFFICHEE && n != CCiblesAggregatListe::CIBLE_MEMORISEE) return nullptr;
    // Made on first use: most lists never bind to a language object.
    if (!m_pclCiblesAggregat) m_pclCiblesAggregat.reset(_pclCreeCiblesAggregat());
    return m_pclCiblesAggregat->pclGetCible(n);
}
