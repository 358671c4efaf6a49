// The rotary knob's interface aggregate: each slot reaches the knob.
#include "gui/controles/CIPotarRotatif.h"

#include "gui/champ/CIChampT.h"
#include "gui/controles/PotarRotatif.h"

// Passes the slider and knob slots of the interface on to the CPotarRotatif behind the aggregate.
// The three explicit instantiations emit the inherited slots for IPotarRotatif, from the object
// table through the window part to the control part. The remaining slots go through pcl(), which
// recovers the knob from the control pointer kept by the base class, and then make one call on it.
template class CIObjetAPCodeOBJTableT<IPotarRotatif, CIFenCommunT<IPotarRotatif, CChamp>>;
template class CIFenCommunT<IPotarRotatif, CChamp>;
template class CIChampT<IPotarRotatif>;

CIPotarRotatif::CIPotarRotatif(CPotarRotatif* p) : CIChampT<IPotarRotatif>(p) {}
CIPotarRotatif::~CIPotarRotatif() = default;

// The static_cast checks nothing at run time. It holds because the constructor accepts only a
// CPotarRotatif, so the control kept by the base is a knob.
CPotarRotatif* CIPotarRotatif::pcl() const { return static_cast<CPotarRotatif*>(pclGetChamp()); }

int CIPotarRotatif::bGetDessineRegleSUP() { return pcl()->bGetDessineRegleSUP(); }
int CIPotarRotatif::bGetDessineRegleINF() { return pcl()->bGetDessineRegleINF(); }
int CIPotarRotatif::nGetPasDessinRegle() { return pcl()->nGetPasDessinRegle(); }
// The interface carries flags as int. Comparing with 0 turns any non-zero value into true, so 2
// and 1 have the same effect.
void CIPotarRotatif::SetDessineRegleSUP(int b) { pcl()->SetDessineRegleSUP(b != 0); }
void CIPotarRotatif::SetDessineRegleINF(int b) { pcl()->SetDessineRegleINF(b != 0); }
void CIPotarRotatif::SetLibCursor_KV(int e) { pcl()->SetLibCursor_KV(e); }
int CIPotarRotatif::eGetLibCursor_KV() { return pcl()->eGetLibCursor_KV(); }
void CIPotarRotatif::SetPasDessinRegle(int n) { pcl()->SetPasDessinRegle(n); }
void CIPotarRotatif::SetRepetitionTime_KV(int nDelai, int nIntervalle) { pcl()->SetRepetitionTime_KV(nDelai, nIntervalle); }
// Both pointers reach the knob untested, and its result comes back unchanged.
int CIPotarRotatif::GetRepetitionTime_KV(int* pnDelai, int* pnIntervalle) {
    return pcl()->GetRepetitionTime_KV(pnDelai, pnIntervalle);
}
void CIPotarRotatif::SetSelection_TK(int e) { pcl()->SetSelection_TK(e); }
int CIPotarRotatif::eGetSelection_TK() { return pcl()->eGetSelection_TK(); }
void CIPotarRotatif::SetExtensionFond_TK(int b) { pcl()->SetExtensionFond_TK(b != 0); }
int CIPotarRotatif::bGetExtensionFond_TK() { return pcl()->bGetExtensionFond_TK(); }
void CIPotarRotatif::SetAngleMin(int n) { pcl()->SetAngleMin(n); }
void CIPotarRotatif::SetAngleMax(int n) { pcl()->SetAngleMax(n); }
void CIPotarRotatif::SetAngleBase(int n) { pcl()->SetAngleBase(n); }
void CIPotarRotatif::SetCursorType(int e) { pcl()->SetCursorType(e); }
void CIPotarRotatif::SetColCursor(CCouleur cl) { pcl()->SetColCursor(cl); }
int CIPotarRotatif::nGetAngleBase() { return pcl()->nGetAngleBase(); }
int CIPotarRotatif::nGetAngleMin() { return pcl()->nGetAngleMin(); }
int CIPotarRotatif::nGetAngleMax() { return pcl()->nGetAngleMax(); }
int CIPotarRotatif::eGetCursor() { return pcl()->eGetCursor(); }
CCouleur CIPotarRotatif::clGetColCursor() { return pcl()->clGetColCursor(); }
void CIPotarRotatif::xCreateFromPotarLin(CSimpleBuffer& clBuffer) { pcl()->xCreateFromPotarLin(clBuffer); }
void CIPotarRotatif::xSaveAsPotarLin(CSimpleBuffer* pclBuffer) { pcl()->xSaveAsPotarLin(pclBuffer); }
