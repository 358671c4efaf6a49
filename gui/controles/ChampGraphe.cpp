#include "gui/controles/ChampGraphe.h"

#include "gui/controles/ControleurChampGraphe_QT.h"
#include "gui/draw/InfoDessin.h"

CControleurBase* CChampGraphe::vpclCreateControleur(int nType) {
    return nType == 3 ? new CControleurChampGraphe_QT(this) : nullptr;
}

void CChampGraphe::_vOnModifRangeSlider_ForceDessin() { Invalidate(nullptr, 0); }

ILibShop* CChampGraphe::_vpiGetILibShop() { return CInfoDessin::__s_piGetLibShop(); }

bool CChampGraphe::_vbSynchroPolice(int i, int nSens, bool) {
    if (!m_pclGraphe || i < 0 || i >= kvgraphe::NB_POLICES) return false;
    if (nSens == 1) {
        void* p = nullptr;
        if (!m_pclGraphe->bGetPolice(i, &p) || !p) return false;
        m_tabPolice[i] = static_cast<STGrapheInfoPolice*>(p);
        return true;
    }
    return m_pclGraphe->bSetPolice(i, m_tabPolice[i]);
}
