// The super-control's interface aggregate: its own slots and its container
// slots (the slots it shares with every control are CIChampT's and
// CIFenCommunT's, instantiated here for the super-control's interface).
#include "gui/controles/CISuperChamp.h"

#include "gui/champ/CIChampT.h"
#include "gui/controles/Ascenseur.h"
#include "gui/controles/CIAscenseur.h"
#include "gui/controles/IChampFenetreInterne.h"
#include "gui/controles/SuperChamp.h"
// The control template's interface builds on these slots.
#include "gui/controles/IModeleDeChamp.h"

template class CIObjetAPCodeOBJTableT<ISuperChamp, CIFenCommunT<ISuperChamp, CChamp>>;
template class CIFenCommunT<ISuperChamp, CChamp>;
template class CIChampT<ISuperChamp>;

void CSuperChamp::CreateAgregat() {
    if (!pclGetAgregatChamp()) _SetAgregatChamp(new CISuperChamp(this));
}

template <class TInterface>
CISuperChampT<TInterface>::CISuperChampT(CSuperChamp* pclSuperChamp)
    : CIConteneurChampT<CIChampT<TInterface>, CISuperChampT<TInterface>>(pclSuperChamp) {}

template <class TInterface>
CISuperChampT<TInterface>::~CISuperChampT() = default;

template <class TInterface>
CSuperChamp* CISuperChampT<TInterface>::pclGetSuperChamp() const {
    return static_cast<CSuperChamp*>(this->m_pclFenCommun);
}

template <class TInterface>
CConteneurChamp* CISuperChampT<TInterface>::pclConteneur() const {
    return static_cast<CConteneurChamp*>(pclGetSuperChamp());
}

// ---------------------------------------------------------------------------
// ISuperChamp

// The flag alone, as stored: the bars follow at the next layout.
template <class TInterface>
void CISuperChampT<TInterface>::SetAscenceurAuto(int b) {
    pclGetSuperChamp()->m_bAscenceurAuto = b != 0 ? 1 : 0;
}
template <class TInterface>
int CISuperChampT<TInterface>::bGetAscenceurAuto() {
    return pclGetSuperChamp()->m_bAscenceurAuto != 0 ? 1 : 0;
}

template <class TInterface>
void CISuperChampT<TInterface>::SetTailleZoneTotaleAscAuto(int nLargeur, int nHauteur) {
    pclGetSuperChamp()->SetTailleZoneTotaleAscAuto(nLargeur, nHauteur);
}

// The total scrolled size, the control's own size where no total is set
// (not the stored totals the control's operation of that name gives).
template <class TInterface>
void CISuperChampT<TInterface>::GetTailleZoneTotaleAscAuto(int* pnLargeur, int* pnHauteur) {
    tagSIZE st{0, 0};
    pclGetSuperChamp()->vAscAuto_GetTailleZoneTotale(&st);
    if (pnLargeur) *pnLargeur = st.cx;
    if (pnHauteur) *pnHauteur = st.cy;
}

template <class TInterface>
int CISuperChampT<TInterface>::eGetZoneFromPosNC(int nX, int nY) {
    return pclGetSuperChamp()->eGetZoneFromPosNC(nX, nY);
}

template <class TInterface>
IAscenseur* CISuperChampT<TInterface>::_PIGetAscenceur(int nAxe) {
    // The shared helper
    return CAscenseur::s_piInterfaceReferencee(pclGetSuperChamp()->AscAuto_pclGetXXXScroll(nAxe));
}
template <class TInterface>
IAscenseur* CISuperChampT<TInterface>::PIGetAscenceurH() {
    return _PIGetAscenceur(CGestionAscenceurAuto::AXE_HORZ);
}
template <class TInterface>
IAscenseur* CISuperChampT<TInterface>::PIGetAscenceurV() {
    return _PIGetAscenceur(CGestionAscenceurAuto::AXE_VERT);
}

// The control's setter: a mode outside 0..3 is ignored.
template <class TInterface>
void CISuperChampT<TInterface>::SetModeAccesDonnees(int eMode) {
    pclGetSuperChamp()->SetModeAccesDonnees(eMode);
}
template <class TInterface>
int CISuperChampT<TInterface>::eGetModeAccesDonnees() {
    return pclGetSuperChamp()->eGetModeAccesDonnees();
}

// Instantiated for the super-control's interface and for the internal
// window's, whose aggregate builds on these slots.
template class CISuperChampT<ISuperChamp>;
template class CISuperChampT<IChampFenetreInterne>;
template class CISuperChampT<IModeleDeChamp>;
