// The control template's interface aggregate: the template's own slots (the
// slots it shares with every control are CIChampT's and CIFenCommunT's,
// instantiated here for the template's interface; the super-control's are
// CISuperChampT's).
#include "gui/table/CIModeleDeChamp.h"

#include "base/serial/KVBuffer.h"
#include "base/serial/SimpleBuffer.h"
#include "gui/champ/CIChampT.h"
#include "gui/controles/ModeleDeChamp.h"

// These definitions answer the extern template lines of the header: the members of the shared
// layers are generated here once for the template's interface.
template class CIObjetAPCodeOBJTableT<IModeleDeChamp, CIFenCommunT<IModeleDeChamp, CChamp>>;
template class CIFenCommunT<IModeleDeChamp, CChamp>;
template class CIChampT<IModeleDeChamp>;

void CModeleDeChamp::CreateAgregat() {
    // A second call keeps the existing aggregate, so interface pointers already handed out stay
    // valid.
    if (!pclGetAgregatChamp()) _SetAgregatChamp(new CIModeleDeChamp(this));
}

CIModeleDeChamp::CIModeleDeChamp(CModeleDeChamp* pclModele) : CISuperChampT<IModeleDeChamp>(pclModele) {}
CIModeleDeChamp::~CIModeleDeChamp() = default;

// The cast is unchecked; it holds because the constructor accepts only a CModeleDeChamp and passes
// that same object to the base.
CModeleDeChamp* CIModeleDeChamp::pclGetModele() const { return static_cast<CModeleDeChamp*>(pclGetSuperChamp()); }

void CIModeleDeChamp::SetModeSource(int bSource) { pclGetModele()->SetModeSource(bSource); }
bool CIModeleDeChamp::bGetModeSource() { return pclGetModele()->bGetModeSource(); }
void CIModeleDeChamp::xCreateFromSuperChamp(CSimpleBuffer* pclEntree) {
    // A null buffer leaves the template as it was.
    if (!pclEntree) return;
    const CKVBuffer clEntree(*pclEntree);
    pclGetModele()->xCreateFromSuperChamp(clEntree);
}
void CIModeleDeChamp::xSaveAsSuperChamp(CSimpleBuffer* pclSortie) {
    if (!pclSortie) return;
    CKVBuffer clSortie;
    pclGetModele()->xSaveAsSuperChamp(clSortie);
    // The record is built in a local buffer first, so if the save throws, the caller's buffer has
    // not been touched.
    pclSortie->CopyBuffer(clSortie.pbyGetData(), clSortie.nGetSize());
}
bool CIModeleDeChamp::bGetUniteMultiplateforme() { return pclGetModele()->bGetUniteMultiplateforme(); }
void CIModeleDeChamp::SetUniteMultiplateforme(int bUnite) { pclGetModele()->SetUniteMultiplateforme(bUnite); }
