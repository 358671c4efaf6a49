// The super-control's interface aggregate: its own slots and its container
// slots (the slots it shares with every control are CIChampT's and
// CIFenCommunT's, instantiated here for the super-control's interface).
#include "gui/controles/CISuperChamp.h"

#include "gui/champ/CIChampT.h"
#include "gui/controles/Ascenseur.h"
#include "gui/controles/CIAscenseur.h"
#include "gui/controles/SuperChamp.h"

template class CIFenCommunT<ISuperChamp, CChamp>;
template class CIChampT<ISuperChamp>;

void CSuperChamp::CreateAgregat() {
    if (!pclGetAgregatChamp()) _SetAgregatChamp(new CISuperChamp(this));
}

CISuperChamp::CISuperChamp(CSuperChamp* pclSuperChamp) : CIChampT<ISuperChamp>(pclSuperChamp) {}

CISuperChamp::~CISuperChamp() = default;

CSuperChamp* CISuperChamp::pclGetSuperChamp() const { return static_cast<CSuperChamp*>(m_pclFenCommun); }

CConteneurChamp* CISuperChamp::pclConteneur() const { return static_cast<CConteneurChamp*>(pclGetSuperChamp()); }

// ---------------------------------------------------------------------------
// ISuperChamp

// The flag alone, as stored: the bars follow at the next layout.
void CISuperChamp::SetAscenceurAuto(int b) { pclGetSuperChamp()->m_bAscenceurAuto = b != 0 ? 1 : 0; }
int CISuperChamp::bGetAscenceurAuto() { return pclGetSuperChamp()->m_bAscenceurAuto != 0 ? 1 : 0; }

void CISuperChamp::SetTailleZoneTotaleAscAuto(int nLargeur, int nHauteur) {
    pclGetSuperChamp()->SetTailleZoneTotaleAscAuto(nLargeur, nHauteur);
}

// The total scrolled size, the control's own size where no total is set
// (not the stored totals the control's operation of that name gives).
void CISuperChamp::GetTailleZoneTotaleAscAuto(int* pnLargeur, int* pnHauteur) {
    tagSIZE st{0, 0};
    pclGetSuperChamp()->vAscAuto_GetTailleZoneTotale(&st);
    if (pnLargeur) *pnLargeur = st.cx;
    if (pnHauteur) *pnHauteur = st.cy;
}

int CISuperChamp::eGetZoneFromPosNC(int nX, int nY) { return pclGetSuperChamp()->eGetZoneFromPosNC(nX, nY); }

IAscenseur* CISuperChamp::_PIGetAscenceur(int nAxe) {
    CAscenseur* pclBarre = pclGetSuperChamp()->AscAuto_pclGetXXXScroll(nAxe);
    if (!pclBarre) return nullptr;
    IAscenseur* pi = pclBarre->pclGetAgregatAscenseur();
    if (pi) pclBarre->AddRef();
    return pi;
}
IAscenseur* CISuperChamp::PIGetAscenceurH() { return _PIGetAscenceur(CGestionAscenceurAuto::AXE_HORZ); }
IAscenseur* CISuperChamp::PIGetAscenceurV() { return _PIGetAscenceur(CGestionAscenceurAuto::AXE_VERT); }

// The control's setter: a mode outside 0..3 is ignored.
void CISuperChamp::SetModeAccesDonnees(int eMode) { pclGetSuperChamp()->SetModeAccesDonnees(eMode); }
int CISuperChamp::eGetModeAccesDonnees() { return pclGetSuperChamp()->eGetModeAccesDonnees(); }

// ---------------------------------------------------------------------------
// IConteneurChamp: the super-control's container (AddChamp, DelChamp and
// InitListeZOrder through the container control's overrides).

int CISuperChamp::nGetNbChamp() { return pclConteneur()->nGetNbChamp(); }
CChamp* CISuperChamp::pclGetChamp(int i) { return pclConteneur()->pclGetChamp(i); }
IObjetAPCodeOBJ* CISuperChamp::pICreateAndGetChamp(int i) { return pclConteneur()->pICreateAndGetChamp(i); }
CChamp* CISuperChamp::pclGetChampFromName(const wchar_t* pszNom) {
    return pclConteneur()->pclGetChampFromName(pszNom);
}
void CISuperChamp::AddChamp(CChamp* pclChamp) { pclConteneur()->AddChamp(pclChamp); }
void CISuperChamp::DelChamp(CChamp* pclChamp) { pclConteneur()->DelChamp(pclChamp); }
int CISuperChamp::nGetNbChampTotal() { return pclConteneur()->nGetNbChampTotal(); }
CChamp* CISuperChamp::pclGetChampProfondeur(int i) { return pclConteneur()->pclGetChampProfondeur(i); }
void CISuperChamp::InitListeZOrder() { pclConteneur()->InitListeZOrder(); }
CChamp* CISuperChamp::pclGetChampFromZOrder(int nZOrder) { return pclConteneur()->pclGetChampFromZOrder(nZOrder); }
void CISuperChamp::ChangeOrdreCreation(CChamp* pclChamp, int nPosition) {
    pclConteneur()->ChangeOrdreCreation(pclChamp, nPosition);
}
void CISuperChamp::DelChampRecursif(CChamp* pclChamp) { pclConteneur()->DelChampRecursif(pclChamp); }
IObjetAPCodeOBJ* CISuperChamp::piGetChampProfondeur(int i) { return pclConteneur()->piGetChampProfondeur(i); }
