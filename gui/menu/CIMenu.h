// The interface aggregate of a menu (CIMenu): the option aggregate's slots
// (CIOptionMenuT, gui/menu/CIOptionMenu.h) over IMenu, whose own slots
// follow the option's and forward to the menu: its Qt side, its entries
// (each entry answered by its own aggregate), its record, its banner and
// action-bar flag. Like the option's, it holds only the back pointer to
// its menu and shares the menu's count.
#pragma once

#include "gui/menu/CIOptionMenu.h"
#include "gui/menu/IOptionMenu.h"

class CMenu;

class CIMenu final : public CIOptionMenuT<IMenu> {
public:
    explicit CIMenu(CMenu* pclMenu);

    CMenu* pclGetMenu() const { return m_pclMenu; }

    // IMenu (136..155)
    int bCreate() override;
    void Destroy() override;
    // No native handle on this platform.
    HMENU_CHAMP hGethMenu() override { return nullptr; }
    int bEstVide() override;
    IOptionMenu* AjouteOption(const wchar_t* pszLibelle, uint16_t wID, int nPosition, int bSousMenu) override;
    void SupprimeOption(int nIndex) override;
    IMenu* pIGetSousMenu(int nIndex) override;
    IOptionMenu* pIGetOption(int nIndex) override;
    void Serialise(CSimpleBuffer* pclSimple) override;
    void Deserialise(CSimpleBuffer* pclSimple) override;
    int nGetNbOption() override;
    // The menu itself or one of its ancestors is refused (the tree would
    // hold itself).
    void AjouteOption(IOptionMenu* piOption, int nPosition) override;
    IOptionMenu* pIFindOptionFromID(uint16_t wID) override;
    void _INVALID__000() override {}
    const wchar_t* pszGetNomImageBandeau() override;
    void SetNomImageBandeau(const wchar_t* pszNom) override;
    void* piGetBandeau() override { return nullptr; }
    int bGetDansActionBarSiContextuel() override;
    void SetDansActionBarSiContextuel(int b) override;
    // Creates the Qt side when the menu has none yet; no native handle.
    HMENU_CHAMP hGethMenuPourDpi(int nDpi) override;

private:
    CMenu* m_pclMenu;
};
