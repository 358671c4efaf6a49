// The option's aggregate: the shared object-with-code table instantiated
// for IOption, and the option's own slots.
#include "gui/controles/CIOption.h"

#include "gui/controles/Option.h"
#include "gui/objet/CIObjetAPCodeOBJTableT_impl.h"

// Ties a COption to its CIOption: the aggregate is built on demand, handed out as a counted
// IOption pointer, and its rectangle and height slots call back into the option.
template class CIObjetAPCodeOBJTableT<IOption, CIOption>;

void COption::CreateAgregat() {
    // A second call finds the aggregate and builds nothing. The cast selects the base that
    // PIGetIOption later casts from.
    if (!pGetAgregat()) SetAgregat(static_cast<CIObjetAPCodeOBJ*>(new CIOption(this)));
}

IOption* COption::PIGetIOption() {
    IObjetAPCodeOBJ* pi = PIGetObjetAPCodeOBJ();  // one reference
    auto* piOption = dynamic_cast<IOption*>(static_cast<CIObjetAPCodeOBJ*>(pi));
    // The caller gets null here and could not give back the reference taken above.
    if (!piOption) nRelease();
    return piOption;
}

CIOption::CIOption(COption* pclOption) : CIObjetAPCodeOBJTableT<IOption, CIOption>(pclOption), m_pclOption(pclOption) {}
CIOption::~CIOption() = default;

CObjetAPCodeOBJ* CIOption::pclObjet() const { return m_pclOption; }

void CIOption::DestroyAgregat() {
    // The option must forget the pointer before the delete, or it would keep the address of a
    // freed object.
    m_pclOption->OublieAgregat(static_cast<CIObjetAPCodeOBJ*>(this));
    delete this;
}

tagRECT CIOption::GetRectOption() { return m_pclOption->GetRectOption(); }
int CIOption::nGetHauteurOptimale() { return m_pclOption->nGetHauteurOptimale(); }
void CIOption::SetHauteurOptionEd(int n) { m_pclOption->SetHauteurOptionEd(n); }
int CIOption::nGetHauteurOptionEd() { return m_pclOption->nGetHauteurOptionEd(); }
