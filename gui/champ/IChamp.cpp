// The control's side of its interface aggregate, and the plain aggregate
// CIChamp (the template's members are in gui/champ/CIChampT.h).
#include "gui/champ/IChamp.h"

#include "gui/champ/CIChampT.h"

// ---------------------------------------------------------------------------
// The control's side

void CChamp::CreateAgregat() {
    if (!m_pclAgregatLangue) _SetAgregatChamp(new CIChamp(this));
}

void CChamp::_SetAgregatChamp(CIObjetAPCodeOBJ* pclAgregat) {
    if (m_pclAgregatLangue) {
        delete pclAgregat;
        return;
    }
    m_pclAgregatLangue = pclAgregat;
    CFenCommun::SetAgregat(pclAgregat);
}

// A cross cast: every aggregate of a control is its IChamp (or an interface
// derived from it) and the object-with-code face.
IChamp* CChamp::pclGetAgregatChamp() const { return dynamic_cast<IChamp*>(m_pclAgregatLangue); }

IChamp* CChamp::PIGetIChamp() {
    if (!m_pclAgregatLangue) CreateAgregat();
    IChamp* pcl = pclGetAgregatChamp();
    if (!pcl) return nullptr;
    AddRef();
    return pcl;
}

void* CChamp::pclCreateIFenCommun() { return static_cast<IFenCommun*>(PIGetIChamp()); }

void CChamp::_DetruitAgregatChamp() {
    IChamp* pcl = pclGetAgregatChamp();
    if (!pcl) return;
    m_pclAgregatLangue = nullptr;
    CFenCommun::SetAgregat(nullptr);
    pcl->DestroyAgregat();
}

// ---------------------------------------------------------------------------
// The plain aggregate

template class CIObjetAPCodeOBJTableT<IChamp, CIFenCommunT<IChamp, CChamp>>;
template class CIFenCommunT<IChamp, CChamp>;
template class CIChampT<IChamp>;
