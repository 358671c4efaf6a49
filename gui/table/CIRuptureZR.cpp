// The aggregates of a break part and of a break block: each slot reaches the
// part (its style frame, its controls) or the block.
#include "gui/table/CIRuptureZR.h"

#include <vector>

#include "base/serial/SimpleBuffer.h"
#include "gui/objet/CIObjetAPCodeOBJTableT_impl.h"
#include "gui/table/BlocRuptureZR.h"
#include "gui/table/ChampTable.h"
#include "gui/table/IChampZoneRepeteeObj.h"

// The _impl header is included by this file and not by CIRuptureZR.h, so code that sees only that
// header relies on this instantiation.
template class CIObjetAPCodeOBJTableT<IRuptureZR, CIRuptureZR>;

// ---------------------------------------------------------------------------
// The break part

void CRuptureZR::CreateAgregat() {
    // With several bases, the address stored depends on the cast; code that reads the aggregate
    // back must expect this same base.
    if (!pGetAgregat()) SetAgregat(static_cast<CIObjetAPCodeOBJ*>(new CIRuptureZR(this)));
}

// The bases are built before m_pclRupture is set, so no base constructor may call pclObjet or
// pclConteneur.
CIRuptureZR::CIRuptureZR(CRuptureZR* pclRupture)
    : CIConteneurChampT<CIObjetAPCodeOBJTableT<IRuptureZR, CIRuptureZR>, CIRuptureZR>(pclRupture),
      m_pclRupture(pclRupture) {}
CIRuptureZR::~CIRuptureZR() = default;

// Both accessors give the same part, each as the base class its template layer works on.
CObjetAPCodeOBJ* CIRuptureZR::pclObjet() const { return m_pclRupture; }
CConteneurChamp* CIRuptureZR::pclConteneur() const { return m_pclRupture; }

int CIRuptureZR::nGetHauteurEd() { return m_pclRupture->nGetHauteurEd(); }
void CIRuptureZR::SetHauteurEd(int nHauteur) { m_pclRupture->SetHauteurEd(nHauteur); }
// The colour of the style's frame.
uint32_t CIRuptureZR::clGetCouleurFond() { return m_pclRupture->clGetCouleurFond().nGetValeur(); }
void CIRuptureZR::SetCouleurFond(uint32_t cl) { m_pclRupture->SetCouleurFond(CCouleur(cl)); }
bool CIRuptureZR::bHautDeRupture() { return m_pclRupture->bEstHaut(); }
IStyle* CIRuptureZR::pICreateAndGetStyle() { return m_pclRupture->pICreateAndGetStyle(); }
void CIRuptureZR::xStyleToBuffer(CSimpleBuffer* pclSortie) {
    if (!pclSortie) return;
    std::vector<uint8_t> tabOctets;
    // The bytes are gathered locally, so a throw here leaves the caller's buffer unchanged.
    m_pclRupture->xStyleToBuffer(tabOctets);
    pclSortie->CopyBuffer(tabOctets.data(), tabOctets.size());
}
void CIRuptureZR::xStyleFromBuffer(CSimpleBuffer* pclEntree) {
    if (!pclEntree) return;
    m_pclRupture->xStyleFromBuffer(static_cast<const uint8_t*>(pclEntree->pGetBuffer()),
                                   static_cast<size_t>(pclEntree->nGetSize()));
}
void CIRuptureZR::SetHHautToujoursVisible(int b) { m_pclRupture->SetHHautToujoursVisible(b != 0); }
bool CIRuptureZR::bGetHautToujoursVisible() { return m_pclRupture->bGetHautToujoursVisible(); }

// ---------------------------------------------------------------------------
// The break block

void CBlocRuptureZR::CreateAgregat() {
    if (pGetAgregat()) return;
    // The holder owns the aggregate and deletes it with the block; SetAgregat only records the
    // interface for lookup. DestroyAgregat has to clear both.
    m_clAgregatBloc.p = new CIBlocRuptureZR(this);
    SetAgregat(static_cast<IBlocRuptureZR*>(m_clAgregatBloc.p));
}

// After DestroyAgregat the pointer is null and this delete does nothing.
CBlocRuptureZR::CAgregatBlocTenu::~CAgregatBlocTenu() { delete p; }

// The block forgets its aggregate first: the block's end then deletes
// nothing twice.
void CIBlocRuptureZR::DestroyAgregat() {
    if (m_pclBloc->m_clAgregatBloc.p == this) {
        m_pclBloc->m_clAgregatBloc.p = nullptr;
        m_pclBloc->SetAgregat(nullptr);
    }
    // No member may be read after this line. The block's count is untouched, and a later
    // CreateAgregat builds a new aggregate.
    delete this;
}
void CIBlocRuptureZR::AddRef() { m_pclBloc->AddRef(); }
// The last release ends the block and this aggregate with it, so nothing here may follow the call.
int CIBlocRuptureZR::Release() { return m_pclBloc->nRelease(); }
CObjet* CIBlocRuptureZR::pclGetObjet() { return m_pclBloc; }
void CIBlocRuptureZR::Init(IChampZoneRepeteeObj* piZR) {
    if (!piZR) return;
    // An object that is not a CChampTable, or a null one, gives null here, and the block is left
    // uninitialised without an error.
    auto* pclTable = dynamic_cast<CChampTable*>(piZR->pclGetObjet());
    if (pclTable) m_pclBloc->Init(pclTable);
}
