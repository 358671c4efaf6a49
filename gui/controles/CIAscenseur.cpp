// The scroll bar's interface aggregate: every slot of its own forwards to
// the scroll bar.
#include "gui/controles/CIAscenseur.h"

#include "gui/champ/CIChampT.h"
#include "gui/controles/Ascenseur.h"

// Lets holders of IAscenseur drive a scroll bar without knowing its class: the constructor hands
// the control to CIChampT, and each slot gets it back through pclAscenseur and calls it. The
// explicit instantiations generate the inherited slots for this interface, from the template
// bodies in CIChampT.h.
template class CIObjetAPCodeOBJTableT<IAscenseur, CIFenCommunT<IAscenseur, CChamp>>;
template class CIFenCommunT<IAscenseur, CChamp>;
template class CIChampT<IAscenseur>;

CIAscenseur::CIAscenseur(CAscenseur* pclAscenseur) : CIChampT<IAscenseur>(pclAscenseur) {}

CIAscenseur::~CIAscenseur() = default;

// The cast is not checked; it holds because the constructor accepts nothing but a CAscenseur.
CAscenseur* CIAscenseur::pclAscenseur() const { return static_cast<CAscenseur*>(pclGetChamp()); }

void CIAscenseur::SetVertical(int bVertical) { pclAscenseur()->SetVertical(bVertical); }
// The answer is brought to exactly 0 or 1, while the flag given to SetVertical is passed on
// unchanged.
int CIAscenseur::bIsVertical() { return pclAscenseur()->bIsVertical() ? 1 : 0; }
void CIAscenseur::SetRange(int nMin, int nMax, int nPage) { pclAscenseur()->SetRange(nMin, nMax, nPage); }
int CIAscenseur::nGetPos() { return pclAscenseur()->nGetPos(); }
void CIAscenseur::SetPos(int nPos, int bRedessine) { pclAscenseur()->SetPos(nPos, bRedessine); }
void CIAscenseur::SetRepetitionTime(long nPremier, long nIntervalle) {
    pclAscenseur()->SetRepetitionTime(nPremier, nIntervalle);
}
void CIAscenseur::GetRepetitionTime(long* pnPremier, long* pnIntervalle) {
    pclAscenseur()->GetRepetitionTime(pnPremier, pnIntervalle);
}
void CIAscenseur::GetRange(int* pnMin, int* pnMax, int* pnPage) { pclAscenseur()->GetRange(pnMin, pnMax, pnPage); }
int CIAscenseur::eGetHitPoint(int nX, int nY) { return pclAscenseur()->eGetHitPoint(nX, nY); }
int CIAscenseur::nGetValueFromPos(int nX, int nY) { return pclAscenseur()->nGetValueFromPos(nX, nY); }
