// A menu: an option (its own caption, ID and look) holding an ordered list
// of entries, plain options or submenus, each held by one reference and
// having the menu as parent. A window's main menu (popup flag 0, a menu
// bar) and its context menus (popup flag 1) have no parent.
//
// The record: versions 700 to 800, written as 706. The widget side goes
// through an IBackendMenu; without one the menu has no widget and every
// call that would reach it does nothing.
#pragma once
#include <cstdint>
#include <vector>

#include "gui/menu/MenuQT.h"
#include "gui/menu/OptionMenu.h"

class IBackendMenu;
class IOptionMenu;

class CMenu : public COptionMenu {
public:
    static constexpr uint32_t nVERSION = 706;
    static constexpr uint32_t nVERSION_MIN = 700;
    static constexpr uint32_t nVERSION_MAX = 800;
    static constexpr int nNOM_TYPE_MENU = 739;
    // Deepest nesting of submenus a record may hold.
    static constexpr int nPROFONDEUR_MAX = 64;

    // What a menu asks of the window that owns it; the window part installs
    // these hooks (its class lives above this folder). Without them the
    // calls do nothing and a window is never greyed. The caller keeps the
    // record alive.
    struct STCrochetsFenetre {
        // The number of entries of the window's main menu changed.
        void (*pfnNbOptionMenuChanged)(CFenPrincipale*);
        // The window refreshes the presence of its menu bar.
        void (*pfnMAJPresenceMenu)(CFenPrincipale*);
        // The window is greyed.
        bool (*pfnEstGrise)(CFenPrincipale*);
        // The window's own lookup of a named object (kind 2).
        CObjetAPCodeOBJ* (*pfnCherche)(CFenPrincipale*, const CNomStandard&, int);
    };
    static void s_SetCrochetsFenetre(const STCrochetsFenetre* pst);
    static const STCrochetsFenetre* s_pstGetCrochetsFenetre();

    // An empty menu; the last flag has no effect on this platform.
    CMenu(CMenu* pclParent = nullptr, const wchar_t* pszLibelle = nullptr, int bPopup = 1,
          IContextePolice* piContexte = nullptr, int bFlag = 0);
    ~CMenu() override;
    // The factory entry of type 55: an empty popup menu with an empty label.
    static CMenu* hResCreateInstance() { return new CMenu(nullptr, L"", 1); }

    // ---- Object ----
    int _nvGetNomTypeID() override { return nNOM_TYPE_MENU; }
    void* PICastToMenu() override { return this; }
    void* hGetMenuHandle() override;
    int vnGetProp_Occurrence() override { return nGetNbOption(); }
    void xSet_PropVisible(const CAny& clValeur, const STProp* pstProp) override;
    void xSet_PropCouleurFond(const CAny& clValeur, const STProp* pstProp) override;
    CObjetAPCodeOBJ* vpclGetObjetAPCodeObjParNomStandard(const CNomStandard& clNom, int nFlags) override;

    // ---- The record ----
    using COptionMenu::_vDeserialize;
    using COptionMenu::_vSerialize;
    void _vSerialize(CKVBuffer& clBuffer, const COptionsSerializeObj& clOptions) override;
    // Errors as for the option record; besides, a count of entries that the
    // bytes left cannot hold, or submenus nested deeper than
    // nPROFONDEUR_MAX, give 10011 with the reader at the buffer's end.
    void _vDeserialize(CKVBuffer& clBuffer, const COptionsDeserializeObj& clOptions) override;
    void Serialise(CSimpleBuffer& clSimple);
    void Deserialise(CSimpleBuffer& clSimple);

    // ---- Operations over the tree ----
    bool bMenu() override { return true; }
    COptionMenu* pclFindOptionFromID(uint16_t wID) override;
    COptionMenu* pclFindOptionFromName(const CNomStandard& clNom) override;
    bool bCreateEx(QWidget* pParent, int bBarre) override;
    bool bCreate() { return bCreateEx(nullptr, 0); }
    bool vbEstGrise() override;
    CMenu* vpclGetMenu() override { return this; }
    void vSetFenPrincipale(CFenPrincipale* pclFenetre, int nMode) override;
    void Destroy() override;
    void vAjouteOptionsDuGroupe(const wchar_t* pszGroupe, std::vector<COptionMenu*>& tabListe) override;
    void ChangeStyleRecursif(const CStyleMenu& clStyle) override;
    void ChangeIDOptionRecursif(uint16_t& wCompteur) override;
    void vSetFenInterneSource(CObjetAPCodeOBJ* pclFenInterne) override;
    void vGetDescrptionOptionR(const CTString* psCheminParent, int nIndex, CTString& sOut) override;
    void vDiscardFontCache(IContextePolice* piContexte) override;
    void VisiteTout(IVisiteurOption* piVisiteur, bool bAvecSoi) override;
    uint16_t wGetMaxID() override;
    void CopieMenuTo(COptionMenu* pclCible, int nFlags) override;
    // The first direct entry whose label holds '&' followed by the letter.
    COptionMenu* pclFindOptionFromAccesKey(wchar_t c);

    // ---- Entries ----
    int nGetNbOption() const { return static_cast<int>(m_tabOptions.size()); }
    // Creates an option (a submenu when bSousMenu) inserted at nPosition + 1,
    // appended when that is at or past the count; null below -1.
    COptionMenu* pclAjouteOption(const wchar_t* pszLibelle, uint16_t wID, int nPosition, int bSousMenu,
                                 bool bNotifie);
    COptionMenu* AjouteOption(const wchar_t* pszLibelle, uint16_t wID, int nPosition, int bSousMenu) {
        return pclAjouteOption(pszLibelle, wID, nPosition, bSousMenu, true);
    }
    // Inserts an existing entry (one reference taken) at nPosition + 1.
    void AjoutePCOption(COptionMenu* pclOption, int nPosition);
    void SupprimeOption(int nIndex);
    void AjouteSeparateur(int nPosition);
    void AjouteSeparateurSiUtile();
    void SupprimeSeparateurInutile();
    bool bDernierEstSeparateur() const;
    // Releases every entry, then destroys the widget when it exists.
    void VideListe();

    bool bEstVide() const { return m_tabOptions.empty(); }
    bool bEstPopup() const { return m_bPopup != 0; }
    void SetPopup(int b) { m_bPopup = b; }
    bool bOptionAvecImage() const;
    int nGetNbOptionVisible() const;
    bool bAucuneOptionVisible() const { return nGetNbOptionVisible() == 0; }
    int nGetIndexFirstOptionVisible() const;
    COptionMenu* pclGetOption(int nIndex) const;
    int nGetIndexOptionFromPointer(const COptionMenu* pcl) const;
    int nGetIndexWIN32OptionFromPointer(const COptionMenu* pcl) const;
    int nGetMenuPosition(uint16_t wID) const;
    int nGetPositionProchainSeparateur(int nIndex) const;

    // ---- Lookups ----
    // The entries only: with bProfond 1 each entry searches its tree, else
    // only the direct entries' names.
    COptionMenu* pclFindOptionFromNameX(const CNomStandard& clNom, int bProfond);
    // A path of access letters, one per level.
    COptionMenu* pclFindOptionFromShortcutSTR(const wchar_t* pszChemin);
    CMenu* pclFindMenuFromHMenu(void* h);

    // ---- Adding the options of another menu ----
    // Copies of the source's entries inserted from nDebut (-1: the end),
    // attached to this menu's window with nMode; each new top-level entry
    // takes *pwCompteur (incremented) when a counter is given.
    void AjouteLesOptionsDuMenuAt(CMenu* pclSource, int nDebut, int nMode, uint16_t* pwCompteur);
    // The options last, after a separator, when bALaFin and the menu is not
    // empty; else first, followed by a separator.
    void AjouteLesOptionsDuMenu(CMenu* pclSource, int bALaFin, int nMode);

    // ---- Text description: one line per option of the tree, CR LF between ----
    void GetDescrptionChaine(CTString& sOut);

    // ---- Other fields ----
    int32_t nGetDansActionBarSiContextuel() const { return m_bDansActionBarSiContextuel; }
    const CTString& sGetImageBandeau() const { return m_sImageBandeau; }
    void SetImageBandeau(const wchar_t* psz) { m_sImageBandeau = psz ? psz : L""; }
    IBackendMenu* piGetBackend() const { return m_piBackend; }
    // The widget side (not owned); null: no widget.
    void SetBackend(IBackendMenu* pi) { m_piBackend = pi; }
    bool bBackendVivant() const;

private:
    void _Insere(COptionMenu* pclOption, int nPosition);
    void _SignaleChangementNombre();
    void _DeserialiseMenu(CKVBuffer& clBuffer, const COptionsDeserializeObj& clOptions, int nProfondeur);
    COptionMenu* _pclFindOptionFromShortcutSTR_R(const wchar_t*& pszCurseur);
    void _Description(const CTString* psChemin, CTString& sOut, bool& bPremier);

    std::vector<COptionMenu*> m_tabOptions;  // one reference each
    int32_t m_bDansActionBarSiContextuel = 0;
    int32_t m_bPopup = 1;
    IBackendMenu* m_piBackend = &m_clMenuQT;  // not owned (the embedded Qt side by default)
    CTString m_sImageBandeau;

public:
    // ---- OM ----
    void vAddGpwDescriptionMenu_55(CTString& sOut, int nNiveau) override;
    // ---- end OM ----
    // ---- IA ----
    // The menu's interface aggregate (CIMenu).
    void CreateAgregat() override;
    // The menu's interface, with one reference (null when it cannot be made).
    class IMenu* PIGetIMenu();
    void SetDansActionBarSiContextuel(int32_t b) { m_bDansActionBarSiContextuel = b; }
    // ---- end IA ----

    // ---- QM ----
    // Opens the menu as a popup at the screen point (x, y) for the executing
    // object (the window's or a control's common part): nothing without a
    // window; the window holds a reference on itself while the popup is
    // open. Returns when the popup closes; a chosen option has run by then.
    void TrackPopupMenuKV(CFenCommun* pclExec, int x, int y);
    // The embedded Qt side.
    CMenuQT* pclGetMenuQT() { return &m_clMenuQT; }
    // How a menu finds the common part of the window of an executing object
    // (the window's class lives above this folder and installs it). Without
    // it only a window's own common part is found.
    static void s_SetFenCommunDeFenetre(CFenCommun* (*pfn)(CFenPrincipale*));
    using PFNFenCommunDeFenetre = CFenCommun* (*)(CFenPrincipale*);
    static PFNFenCommunDeFenetre s_pfnGetFenCommunDeFenetre();
    static CFenCommun* s_pclGetFenCommunDeFenetre(CFenCommun* pclExec);

private:
    CMenuQT m_clMenuQT;
    // ---- end QM ----

public:
    // ---- EX ----
    // Each entry to the target's entry at the same index (when both menus
    // have as many entries), then the menu itself.
    void vCopieTo_MethodeDynamique(COptionMenu* pclCible) override;
    // ---- end EX ----
};
