// The menu's interface aggregate: the IMenu slots forward to the menu; the
// entries handed out are their own aggregates.
#include "gui/menu/CIMenu.h"

#include "gui/menu/Menu.h"

// ---------------------------------------------------------------------------
// The menu's side

void CMenu::CreateAgregat() {
    if (!pGetAgregat()) SetAgregat(static_cast<CIObjetAPCodeOBJ*>(new CIMenu(this)));
}

IMenu* CMenu::PIGetIMenu() {
    IObjetAPCodeOBJ* pi = PIGetObjetAPCodeOBJ();  // one reference, even without aggregate
    auto* piMenu = dynamic_cast<IMenu*>(static_cast<CIObjetAPCodeOBJ*>(pi));
    if (!piMenu) nRelease();
    return piMenu;
}

// ---------------------------------------------------------------------------
// The aggregate

CIMenu::CIMenu(CMenu* pclMenu) : CIOptionMenuT<IMenu>(pclMenu), m_pclMenu(pclMenu) {}

int CIMenu::bCreate() { return m_pclMenu->bCreate() ? 1 : 0; }
void CIMenu::Destroy() { m_pclMenu->Destroy(); }
int CIMenu::bEstVide() { return m_pclMenu->bEstVide() ? 1 : 0; }

IOptionMenu* CIMenu::AjouteOption(const wchar_t* pszLibelle, uint16_t wID, int nPosition, int bSousMenu) {
    COptionMenu* pcl = m_pclMenu->AjouteOption(pszLibelle, wID, nPosition, bSousMenu);
    if (!pcl) return nullptr;
    // The menu holds the option: the answer adds no reference.
    IOptionMenu* pi = pcl->PIGetIOptionMenu();
    if (pi) pcl->nRelease();
    return pi;
}

void CIMenu::SupprimeOption(int nIndex) { m_pclMenu->SupprimeOption(nIndex); }

IMenu* CIMenu::pIGetSousMenu(int nIndex) {
    COptionMenu* pcl = m_pclMenu->pclGetOption(nIndex);
    CMenu* pclSousMenu = pcl ? pcl->vpclGetMenu() : nullptr;
    return pclSousMenu ? pclSousMenu->PIGetIMenu() : nullptr;
}

IOptionMenu* CIMenu::pIGetOption(int nIndex) {
    COptionMenu* pcl = m_pclMenu->pclGetOption(nIndex);
    return pcl ? pcl->PIGetIOptionMenu() : nullptr;
}

void CIMenu::Serialise(CSimpleBuffer* pclSimple) {
    if (pclSimple) m_pclMenu->Serialise(*pclSimple);
}
void CIMenu::Deserialise(CSimpleBuffer* pclSimple) {
    if (pclSimple) m_pclMenu->Deserialise(*pclSimple);
}
int CIMenu::nGetNbOption() { return m_pclMenu->nGetNbOption(); }

void CIMenu::AjouteOption(IOptionMenu* piOption, int nPosition) {
    auto* pclAgregat = piOption ? dynamic_cast<CIObjetAPCodeOBJ*>(piOption) : nullptr;
    CObjetAPCodeOBJ* pclObjet = pclAgregat ? pclAgregat->vpclGetObjetAPCodeOBJ() : nullptr;
    COptionMenu* pclOption = pclObjet ? pclObjet->pclGetoptionMenu() : nullptr;
    if (!pclOption) return;
    // A menu inserted into itself or into one of its own submenus would
    // make the tree hold itself: every walk over it would never end.
    for (CMenu* p = m_pclMenu; p; p = p->pclGetParent())
        if (p == pclOption) return;
    m_pclMenu->AjoutePCOption(pclOption, nPosition);
}

IOptionMenu* CIMenu::pIFindOptionFromID(uint16_t wID) {
    COptionMenu* pcl = m_pclMenu->pclFindOptionFromID(wID);
    return pcl ? pcl->PIGetIOptionMenu() : nullptr;
}

const wchar_t* CIMenu::pszGetNomImageBandeau() { return m_pclMenu->sGetImageBandeau().pszGet(); }
void CIMenu::SetNomImageBandeau(const wchar_t* pszNom) { m_pclMenu->SetImageBandeau(pszNom); }
int CIMenu::bGetDansActionBarSiContextuel() { return m_pclMenu->nGetDansActionBarSiContextuel(); }
void CIMenu::SetDansActionBarSiContextuel(int b) { m_pclMenu->SetDansActionBarSiContextuel(b); }

HMENU_CHAMP CIMenu::hGethMenuPourDpi(int /*nDpi*/) {
    if (!m_pclMenu->bBackendVivant()) m_pclMenu->bCreate();
    return nullptr;
}
