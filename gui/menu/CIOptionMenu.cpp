// The option's and the menu's shared aggregate part: the object-with-code
// slots forward to the option's object part (the shared table), the
// option's own slots to the option. Instantiated here for IOptionMenu and
// IMenu.
#include "gui/menu/CIOptionMenu.h"

#include <QtWidgets/QWidget>

#include "gui/menu/CIMenu.h"
#include "gui/menu/Menu.h"
#include "gui/menu/OptionMenu.h"
#include "gui/objet/CIObjetAPCodeOBJTableT_impl.h"
#include "gui/style/StyleMenu.h"

// ---------------------------------------------------------------------------
// The option's side

void COptionMenu::CreateAgregat() {
    // An option gets at most one aggregate: a second call keeps the one it has, so interface
    // pointers already handed out stay valid. The cast selects the same base that DestroyAgregat
    // later passes to OublieAgregat.
    if (!pGetAgregat()) SetAgregat(static_cast<CIObjetAPCodeOBJ*>(new CIOptionMenu(this)));
}

// A non-null answer carries one reference, which the caller must give back, as
// CIMenu::AjouteOption does for an option its menu already holds. A null answer leaves the count
// as it was.
IOptionMenu* COptionMenu::PIGetIOptionMenu() {
    // The five-slot face and the option interface are one aggregate (a
    // menu's CIMenu is an IOptionMenu too).
    IObjetAPCodeOBJ* pi = PIGetObjetAPCodeOBJ();  // one reference, even without aggregate
    // The static cast goes down to the aggregate's common base, and the dynamic cast then crosses
    // over to the option interface. A null pi passes through both and gives null.
    auto* piOption = dynamic_cast<IOptionMenu*>(static_cast<CIObjetAPCodeOBJ*>(pi));
    // Without an interface to hand out, nobody could release the reference taken above, so it is
    // given back here.
    if (!piOption) nRelease();
    return piOption;
}

// ---------------------------------------------------------------------------
// The aggregate

template <class TInterface>
CIOptionMenuT<TInterface>::CIOptionMenuT(COptionMenu* pclOption)
    : CIObjetAPCodeOBJTableT<TInterface, CIOptionMenuT>(pclOption), m_pclOption(pclOption) {}
// Frees nothing of the option: the aggregate only points back to it.
template <class TInterface>
CIOptionMenuT<TInterface>::~CIOptionMenuT() = default;

// Null when the aggregate comes from the other instantiation: a CIMenu derives from
// CIOptionMenuT<IMenu>, so asking CIOptionMenuT<IOptionMenu> about it finds nothing.
template <class TInterface>
CIOptionMenuT<TInterface>* CIOptionMenuT<TInterface>::s_pclDepuis(IObjetAPCodeOBJ* pi) {
    return dynamic_cast<CIOptionMenuT*>(static_cast<CIObjetAPCodeOBJ*>(pi));
}

// For a CIMenu this is the menu itself, passed to the constructor as an option.
template <class TInterface>
CObjetAPCodeOBJ* CIOptionMenuT<TInterface>::pclObjet() const { return m_pclOption; }

// IObjet
template <class TInterface>
void CIOptionMenuT<TInterface>::DestroyAgregat() {
    // The option must drop its pointer before the delete, or it would keep the address of a freed
    // aggregate. No member may be touched after the delete.
    m_pclOption->OublieAgregat(static_cast<CIObjetAPCodeOBJ*>(this));
    delete this;
}

// IOptionMenu
template <class TInterface>
void CIOptionMenuT<TInterface>::SetID(uint16_t wID) { m_pclOption->SetID(wID); }
template <class TInterface>
uint16_t CIOptionMenuT<TInterface>::wGetID() { return m_pclOption->wGetID(); }
template <class TInterface>
void CIOptionMenuT<TInterface>::SetTexte(const wchar_t* pszLibelle) { m_pclOption->SetTexte(pszLibelle); }
template <class TInterface>
const wchar_t* CIOptionMenuT<TInterface>::pszGetTexte() { return m_pclOption->sGetLibelle().pszGet(); }
template <class TInterface>
void CIOptionMenuT<TInterface>::SetSeparateur(int b) { m_pclOption->SetSeparateur(b); }
template <class TInterface>
int CIOptionMenuT<TInterface>::bGetSeparateur() { return m_pclOption->bEstSeparateur() ? 1 : 0; }
template <class TInterface>
void CIOptionMenuT<TInterface>::SetCoche(int b) { m_pclOption->SetCochee(b); }
template <class TInterface>
int CIOptionMenuT<TInterface>::bGetCoche() { return m_pclOption->bEstCochee() ? 1 : 0; }
template <class TInterface>
void CIOptionMenuT<TInterface>::SetLettreAppel(uint32_t nLettre) { m_pclOption->SetLettreAcces(nLettre); }
template <class TInterface>
uint32_t CIOptionMenuT<TInterface>::dwGetLettreAppel() { return m_pclOption->nGetLettreAcces(); }
template <class TInterface>
void CIOptionMenuT<TInterface>::SerialiseOption(CSimpleBuffer* pclSimple) {
    // A null buffer is ignored and nothing is written.
    if (pclSimple) m_pclOption->SerialiseOption(*pclSimple);
}
template <class TInterface>
void CIOptionMenuT<TInterface>::DeserialiseOption(CSimpleBuffer* pclSimple) {
    // With a null buffer the option keeps its present state.
    if (pclSimple) m_pclOption->DeserialiseOption(*pclSimple);
}
template <class TInterface>
int CIOptionMenuT<TInterface>::bMenu() { return m_pclOption->bMenu() ? 1 : 0; }
template <class TInterface>
void CIOptionMenuT<TInterface>::GetNeededSize(void* hDC, int* pnLargeur, int* pnHauteur) {
    m_pclOption->GetNeededSize(hDC, pnLargeur, pnHauteur);
}
template <class TInterface>
IStyle* CIOptionMenuT<TInterface>::PIGetStyleMenu() {
    return static_cast<IStyle*>(m_pclOption->clGetStyle().pIQueryInterface());
}
template <class TInterface>
void CIOptionMenuT<TInterface>::SetStyleMenu(IStyle* piStyle) {
    // Only a menu style can be copied into the option's.
    auto* pclStyle = piStyle ? dynamic_cast<CStyleMenu*>(piStyle->pclGetObjet()) : nullptr;
    // The style is assigned into the option's own style object, so piStyle itself is not kept. A
    // null style, one of another type or the option's own changes nothing.
    if (pclStyle && pclStyle != &m_pclOption->clGetStyle()) m_pclOption->clGetStyle() = *pclStyle;
}
template <class TInterface>
uint32_t CIOptionMenuT<TInterface>::clGetCouleurFondSelonEtat(int nStyleLibelle) {
    return m_pclOption->clGetCouleurFondSelonEtat(nStyleLibelle);
}
template <class TInterface>
uint32_t CIOptionMenuT<TInterface>::clGetCouleurTexteSelonEtat(int nStyleLibelle) {
    return m_pclOption->clGetCouleurTexteSelonEtat(nStyleLibelle);
}
template <class TInterface>
void CIOptionMenuT<TInterface>::vVisiteLibelleAffiche(IVisiteurLibAff* piVisiteur) {
    m_pclOption->vVisiteLibelleAffiche(piVisiteur);
}

// The member bodies are defined outside the class header, so each interface needs its
// instantiation here to link. The shared table has its own lines because instantiating the derived
// class explicitly does not do so for its base's members.
template class CIObjetAPCodeOBJTableT<IOptionMenu, CIOptionMenuT<IOptionMenu>>;
template class CIObjetAPCodeOBJTableT<IMenu, CIOptionMenuT<IMenu>>;
template class CIOptionMenuT<IOptionMenu>;
template class CIOptionMenuT<IMenu>;
