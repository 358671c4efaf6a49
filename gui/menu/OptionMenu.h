// One entry of a menu: its caption, image name, state and visibility,
// help message, number within its window, separator and check mark flags,
// access letter, look (CStyleMenu) and groups; its record (versions 701 to
// 800, written as 708) and the lookups a menu runs over its tree.
//
// An option belongs to at most one menu's list (its parent, not owned); a
// window's main menu and its context menus have no parent. The window that
// owns the tree is reached through the hooks of CMenu (the window's class
// lives above this folder).
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "base/gdi/Couleur.h"
#include "base/gdi/StyleImage.h"
#include "base/objects/XPtrObjet.h"
#include "base/strings/Tstring.h"
#include "base/values/Any.h"
#include "gui/fenetre/FenCommun.h"
#include "gui/objet/ObjetAPCodeOBJ.h"

class CKVBuffer;
class CMenu;
class CQTMenuActionDispatcher;
class CSimpleBuffer;
class CStyleMenu;
class IContextePolice;
class IImagePNT;
class CFenPrincipale;
class IAppelMethode;
class IVM;
class IVisiteurLibAff;
struct _stMyModuleInfo;

class COptionMenu : public CObjetAPCodeOBJ {
public:
    // Record versions.
    static constexpr uint32_t nVERSION = 708;
    static constexpr uint32_t nVERSION_MIN = 701;
    static constexpr uint32_t nVERSION_MAX = 800;
    // States.
    enum : int32_t { ETAT_ACTIF = 0, ETAT_INACTIF = 1, ETAT_INVISIBLE_ANCIEN = 2, ETAT_GRISE = 4 };
    // Modes of attachment to a window.
    enum : int32_t { MODE_LECTURE = 1, MODE_MIROIR = 3, MODE_LANGAGE = 4, MODE_TRANSFORMATION = 6 };
    // Object type and type-name resources.
    static constexpr int nID_OBJET = 55;
    static constexpr int nNOM_TYPE_OPTION = 7266;
    static constexpr int nTYPE_OPTION = 40001;
    // Mask applied to the stored access letter.
    static constexpr uint32_t nMASQUE_LETTRE = 0x8FFFFFFFu;

    COptionMenu(CMenu* pclParent = nullptr, const wchar_t* pszLibelle = nullptr,
                IContextePolice* piContexte = nullptr);
    COptionMenu(const COptionMenu&) = delete;
    COptionMenu& operator=(const COptionMenu&) = delete;
    ~COptionMenu() override;

    // ---- Object ----
    int eGetFamille() override { return 1; }
    int nGetIDObjet() override { return nID_OBJET; }
    int _nvGetNomTypeID() override { return nNOM_TYPE_OPTION; }
    COptionMenu* pclGetoptionMenu() override { return this; }
    CFenPrincipale* _vpclGetFenPrincipale() override { return m_pclFenetre; }
    CObjetAPCodeOBJ* vpclGetParentKL() override;
    CObjetAPCodeOBJ* vpclGetObjetAPCodeObjParNomStandard(const CNomStandard& clNom, int nFlags) override;
    int vnGetProp_Etat() override { return m_nEtat; }
    bool vbGetProp_Visible() override { return m_bVisible != 0; }
    int vnGetProp_Occurrence() override { return 0; }
    void xGet_PropType(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropVisible(const CAny& clValeur, const STProp* pstProp) override;
    void xSet_PropEtat(const CAny& clValeur, const STProp* pstProp) override;
    // Background of the caption styles 1 and 3, then the mirror option.
    void xSet_PropCouleurFond(const CAny& clValeur, const STProp* pstProp) override;

    // ---- The record (options: mode 1 leaves out name and identifier) ----
    void _vSerialize(CKVBuffer& clBuffer) override { _vSerialize(clBuffer, COptionsSerializeObj{}); }
    void _vDeserialize(CKVBuffer& clBuffer) override { _vDeserialize(clBuffer, COptionsDeserializeObj{}); }
    virtual void _vSerialize(CKVBuffer& clBuffer, const COptionsSerializeObj& clOptions);
    // Errors are the module's ("KVOBJ"): 10014 / 10084 for a version out of
    // range, 10011 for a record cut short or a tail size not matching.
    virtual void _vDeserialize(CKVBuffer& clBuffer, const COptionsDeserializeObj& clOptions);
    // The record in mode 0, coded, copied into / read from a simple buffer.
    void SerialiseOption(CSimpleBuffer& clSimple);
    void DeserialiseOption(CSimpleBuffer& clSimple);

    // ---- Operations over the tree (a menu descends into its entries) ----
    virtual bool bMenu() { return false; }
    virtual COptionMenu* pclFindOptionFromID(uint16_t wID) { return m_wID == wID ? this : nullptr; }
    virtual COptionMenu* pclFindOptionFromName(const CNomStandard& clNom) {
        return vbIsNamedStandard(clNom) ? this : nullptr;
    }
    // Keyboard shortcuts are Qt's on this platform: nothing is found.
    virtual COptionMenu* pclFindOptionFromKey(uint32_t /*nTouche*/) { return nullptr; }
    virtual bool bCreateEx(QWidget* /*pParent*/, int /*bBarre*/) { return true; }
    virtual bool vbEstGrise();
    virtual CMenu* vpclGetMenu() { return nullptr; }
    virtual void vSetFenPrincipale(CFenPrincipale* pclFenetre, int nMode);
    virtual void Destroy() {}
    virtual void vAjouteOptionsDuGroupe(const wchar_t* pszGroupe, std::vector<COptionMenu*>& tabListe);
    virtual void ChangeStyleRecursif(const CStyleMenu& clStyle);
    virtual void ChangeIDOptionRecursif(uint16_t& wCompteur);
    virtual void vSetFenInterneSource(CObjetAPCodeOBJ* pclFenInterne);
    // Passes the font context's change to the style (a menu: and to every entry).
    virtual void vDiscardFontCache(IContextePolice* piContexte);
    // Large-font layout and unit changes: nothing on this platform.
    virtual void vChangeTaillePosPourGrandePolice() {}
    virtual void OnUniteMultiplateformeChange() {}
    // What VisiteTout presents the options of a tree to.
    class IVisiteurOption {
    public:
        virtual void vVisite(COptionMenu* pclOption) = 0;

    protected:
        ~IVisiteurOption() = default;
    };
    // Presents the option (a menu: itself when bAvecSoi, then every entry,
    // descending into submenus).
    virtual void VisiteTout(IVisiteurOption* piVisiteur, bool /*bAvecSoi*/) { piVisiteur->vVisite(this); }
    virtual void vCopieVisibleToR(COptionMenu* pclCible) {
        if (pclCible) pclCible->m_bVisible = m_bVisible;
    }
    // The line of the text description: label (tabs as four spaces, or ten
    // hyphens for a separator), tab, ID, tab, position path. Nothing without
    // a parent path.
    virtual void vGetDescrptionOptionR(const CTString* psCheminParent, int nIndex, CTString& sOut);
    // The largest ID of the option and, for a menu, of its whole tree.
    virtual uint16_t wGetMaxID() { return m_wID; }
    // Copies the option's fields, names and identifier into pclCible (the
    // entries of a submenu too, with nFlags bit 0). Used when adding the
    // options of another menu; what was copied stays on a failure.
    virtual void CopieMenuTo(COptionMenu* pclCible, int nFlags);

    // ---- Access letter ----
    // The character after the first '&' of the label, else the stored
    // letter masked with nMASQUE_LETTRE.
    wchar_t cGetAccesKey() const;
    // Whether the access letter equals c (both upper-cased when their codes
    // lie between -128 and 255); a letter 0 never matches.
    bool bEstShortcut(wchar_t c) const;

    // ---- Fields ----
    const CTString& sGetLibelle() const { return m_sLibelle; }
    void SetTexte(const wchar_t* psz) { m_sLibelle = psz ? psz : L""; }
    const CTString& sGetNomImage() const { return m_sNomImage; }
    void SetNomImage(const wchar_t* psz) { m_sNomImage = psz ? psz : L""; }
    int32_t nGetEtat() const { return m_nEtat; }
    void SetState(int32_t n) { m_nEtat = n; }
    int32_t nGetVisibleInitial() const { return m_nVisibleInitial; }
    void SetVisibleInitial(int32_t n) { m_nVisibleInitial = n; }
    int32_t nGetVisible() const { return m_bVisible; }
    void SetVisible(int32_t n) { m_bVisible = n; }
    const CTString& sGetMessage() const { return m_sMessage; }
    void SetMessage(const wchar_t* psz) { m_sMessage = psz ? psz : L""; }
    uint16_t wGetID() const { return m_wID; }
    void SetID(uint16_t w) { m_wID = w; }
    bool bEstSeparateur() const { return m_bSeparateur != 0; }
    void SetSeparateur(int32_t b) { m_bSeparateur = b; }
    bool bEstCochee() const { return m_bCoche != 0; }
    void SetCochee(int32_t b) { m_bCoche = b; }
    uint32_t nGetLettreAcces() const { return m_nLettreAcces; }
    void SetLettreAcces(uint32_t n) { m_nLettreAcces = n; }
    const CTString& sGetGroupes() const { return m_sGroupes; }
    void SetGroupes(const wchar_t* psz) { m_sGroupes = psz ? psz : L""; }
    CStyleMenu& clGetStyle() { return *m_pclStyle; }
    IImagePNT* piGetImage() const { return m_piImage; }
    CMenu* pclGetParent() const { return m_pclParent; }
    void SetParent(CMenu* pcl) { m_pclParent = pcl; }
    CFenPrincipale* pclGetFenPrincipale() const { return m_pclFenetre; }
    int32_t nGetMode() const { return m_nMode; }
    CObjetAPCodeOBJ* pclGetFenInterneSource() const { return m_pclFenInterneSource; }
    COptionMenu* pclGetMiroir() const { return m_pclMiroir; }
    void SetMiroir(COptionMenu* pcl) { m_pclMiroir = pcl; }
    IContextePolice* piGetContextePolice() const { return m_piContextePolice; }
    // The option is still the one built (compares the self pointer).
    bool bTestOptionMenuOK() const { return m_pclMoi == this; }
    // The option has a parent whose popup flag is 0.
    bool bDansMenuPrincipal() const;

    // ---- EX ----
    // The window's side of running an option (the window class lives above
    // this folder); without them there is no contextual control, no focus
    // control and no window takes its code from a source.
    struct STCrochetsExecution {
        // The window's contextual control, taken: the window's pointer is cleared.
        CFenCommun* (*pfnPrendChampContextuel)(CFenPrincipale*);
        // The control that has the focus in the window, or null.
        CFenCommun* (*pfnGetChampFocus)(CFenPrincipale*);
        // The window takes its code from a control template or from an
        // internal-window source.
        bool (*pfnEstSupportSource)(CFenPrincipale*);
        // The internal window lies in a dashboard.
        bool (*pfnFenInterneDansTdb)(CChampFenetreInterne*);
    };
    static void s_SetCrochetsExecution(const STCrochetsExecution* pst);
    static const STCrochetsExecution* s_pstGetCrochetsExecution();
    // The option's selection event.
    static constexpr int nEVE_SELECTION = 32;
    // The user chose the option (its Qt action, through its
    // CQTMenuActionDispatcher). Nonzero when the contextual control handled
    // it as one of its automatic options or when the option is greyed.
    int ExecuteOption();
    // Runs the option for the window or control the menu was opened on.
    void ExecuteCodeMenu(CFenCommun* pclObjet);
    // The procedure attached at run time (one reference; null detaches) and
    // its parameter (a copy; null clears it).
    void SetMethodeDynamique(IAppelMethode* piMethode);
    void SetParamMethodeDynamique(const CAny* pclValeur);
    IAppelMethode* piGetMethodeDynamique() const { return m_clMethode.get(); }
    const CAny* pclGetParamMethodeDynamique() const { return m_pclParamMethode.get(); }
    // The target gets the same procedure and a copy of the parameter.
    virtual void vCopieTo_MethodeDynamique(COptionMenu* pclCible);
    // The window's context when the option has one, else the application's;
    // a context-menu option of a live internal-window source: that
    // control's context when it has one.
    IVM* piGetVM() override;
    // The object the option runs on, during the run only.
    CFenCommun* pclGetObjetExecution() const { return m_pclObjetExecution; }
    // ---- end EX ----

    // ---- OM ----
    // Properties as the language sees them (refreshing the Qt entry where
    // the value shows in it).
    void xGet_PropLibelle(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropLibelle(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropMessage(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropMessage(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropGroupe(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropGroupe(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropImage(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropImage(const CAny& clValeur, const STProp* pstProp) override;
    // The check mark, then the same value on the mirror option.
    void xGet_PropCochee(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropCochee(const CAny& clValeur, const STProp* pstProp) override;
    // Text colour of the caption styles 1 and 3 (read from style 1), along
    // the chain of mirror options.
    void xGet_PropCouleur(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropCouleur(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropCouleurFond(CAny* pclResultat, const STProp* pstProp) override;
    // The initial state is the state.
    void xGet_PropEtatInitial(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropEtatInitial(const CAny& clValeur, const STProp* pstProp) override;
    // Initial visibility; the current one follows (value 1), no refresh.
    void xGet_PropVisibleInitial(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropVisibleInitial(const CAny& clValeur, const STProp* pstProp) override;
    void SetCouleurTexte(const CCouleur& cl);
    // Caption styles as the option numbers them: 1 main-menu entry, 2 its
    // selected form, 3 popup entry, 4 its selected form. Automatic colours
    // give the system's menu colours; another number gives style 1's colour
    // (black when automatic).
    CCouleur clGetCouleurTexteSelonEtat(int nStyle);
    CCouleur clGetCouleurFondSelonEtat(int nStyle);
    // Image: "OBJ:Ressource" keeps the image held; an empty name or a
    // graphic-string image releases it; otherwise it is loaded through the
    // application, five states when its width is five times its height.
    void ChargeImageOption();
    // An image already loaded (one reference taken), named "OBJ:Ressource".
    void ChargeImageOptionFromIImage(IImagePNT* piImage, int nEtats);
    int nGetNbEtatsImage() const { return m_nEtatsImage; }
    // The option has a parent, is not directly in a main menu, and every
    // menu above it is a popup up to the root.
    bool bDansMenuContextuel() const;
    // The access letters of the parent chain from the root down, then the
    // option's own (options without a letter add nothing).
    void GetPathShortcut55(CTString& sOut) const;
    // "%d,%d,%s" (ID, level, label); a menu: its own line above level 0,
    // then its entries at level + 1, CR LF between.
    virtual void vAddGpwDescriptionMenu_55(CTString& sOut, int nNiveau);
    // The option turned into a submenu in its place (a menu: itself). The
    // new menu has the option's record and image; the option is released
    // when it had a parent.
    CMenu* pclTransformeEnMenu();
    // The option used as a value: its ID.
    void vxGetPropIPile_Valeur(INiveauPile* piNiveau) override;
    // The font to the four caption styles and, unless 0xFBADC0DE, the text
    // colour; then the refresh.
    void vSetFont(const CLogFont96& stLogFont, uint32_t clCouleur) override;
    // An entry: the parent's full name, "." and the name; a menu without
    // parent taken from an internal window: that window's full name, "."
    // and the menu's name.
    void GetNomComplet(CTString& sNom) override;
    // After a change of display language: the label and the message of
    // pclNouvelle (the option as the window reads in the new language),
    // each unless the program changed it from pclAncienne's.
    void ChangeLangueOption(COptionMenu* pclAncienne, COptionMenu* pclNouvelle);
    // The font of the style's first caption style.
    CPolice* vpclGetGetPolice() override;
    // ---- end OM ----

    // ---- IA ----
    // The option's interface aggregate (CIOptionMenu; a menu's is CIMenu).
    void CreateAgregat() override;
    // The option's interface, with one reference (null when it cannot be made).
    class IOptionMenu* PIGetIOptionMenu();
    // The aggregate frees itself on its own: the option forgets it.
    void OublieAgregat(const void* pAgregat) {
        if (pGetAgregat() == pAgregat) SetAgregat(nullptr);
    }
    // ---- end IA ----

    // ---- QM ----
    // The object the option's Qt actions are connected to (made on first use,
    // owned by the option).
    CQTMenuActionDispatcher* pclGetDispatcher();
    // The transparency of the option's image in its icon.
    eIMG_TRANSPARENCE eGetModeTransparenceImage() const { return m_eTransparenceImage; }
    void SetModeTransparenceImage(eIMG_TRANSPARENCE e) { m_eTransparenceImage = e; }
    // ---- end QM ----

    // ---- SZ ----
    // The size of the option's entry in screen units, its text measured on
    // the device (a native device record; without one the painter can use,
    // the module's scratch painter). GetNeededSize counts the shortcut text.
    void GetNeededSize(void* hDC, int* pnLargeur, int* pnHauteur) { GetNeededSizeEx(hDC, pnLargeur, pnHauteur, false); }
    void GetNeededSizeEx(void* hDC, int* pnLargeur, int* pnHauteur, bool bSansRaccourci);
    // Presents each of the four captions whose background is not
    // transparent (-1 or 0xFF000000) to the visitor, with its text and
    // background colours (automatic ones resolved) and its interface;
    // nothing for a separator. A menu presents its own, then its entries'.
    virtual void vVisiteLibelleAffiche(IVisiteurLibAff* piVisiteur);
    // Releases the image, names it "OBJ:Ressource" and loads the resource
    // nRessource of type pszType of the module; null when it cannot.
    void ChargeImageOptionFromRessource(const _stMyModuleInfo* pstModule, int nRessource, const wchar_t* pszType);
    // The Office XP look, kept by the style (SetStyleXPDirect): Qt draws the
    // menus the same either way.
    virtual void vReporteStyleXP(int bStyleXP);
    // ---- end SZ ----

protected:
    // Refreshes the option's Qt entry in its parent (nothing without parent
    // or widget): removes the entry at nAnciennePosition when it is not
    // negative, then adds the option at its index among visible entries
    // when it is visible.
    void UpdateSystemStatus(int nAnciennePosition);
    // The option's position among its parent's visible entries (-1).
    int nGetPositionVisible();

private:
    CTString m_sLibelle;
    CTString m_sNomImage;
    int32_t m_nEtat = ETAT_ACTIF;
    int32_t m_nVisibleInitial = 1;
    CTString m_sMessage;
    uint16_t m_wID = 0;
    int32_t m_bSeparateur = 0;
    int32_t m_bCoche = 0;
    uint32_t m_nLettreAcces = 0;
    CStyleMenu* m_pclStyle = nullptr;  // owned (one reference)
    CTString m_sGroupes;
    const COptionMenu* m_pclMoi = nullptr;
    IImagePNT* m_piImage = nullptr;  // loaded with the option's image (not by this folder)
    CMenu* m_pclParent = nullptr;    // not owned
    CFenPrincipale* m_pclFenetre = nullptr;  // not owned
    int32_t m_nMode = 0;
    int32_t m_bVisible = 1;
    CObjetAPCodeOBJ* m_pclFenInterneSource = nullptr;  // one reference
    COptionMenu* m_pclMiroir = nullptr;  // not owned
    IContextePolice* m_piContextePolice = nullptr;
    // ---- OM ----
    int32_t m_nEtatsImage = 1;  // states held by the image strip
    // ---- end OM ----
    // ---- EX ----
    // One reference on the procedure attached at run time.
    CXPtrObjet<IAppelMethode> m_clMethode;
    std::unique_ptr<CAny> m_pclParamMethode;
    CFenCommun* m_pclObjetExecution = nullptr;  // one reference, during a run
    void _ExecuteMethodeDynamique();
    void _PostExecActionMenu(CFenPrincipale* pclFenActive, CFenCommun* pclFocus, CFenPrincipale* pclFen);
    void _LibereObjetExecution();
    IVM* _piGetVMExecCodeOption(CFenPrincipale* pclFen, CFenCommun* pclObjet);
    // ---- end EX ----
    // ---- QM ----
    struct STDispatcherQT {
        CQTMenuActionDispatcher* p = nullptr;  // owned
        STDispatcherQT() = default;
        STDispatcherQT(const STDispatcherQT&) = delete;
        STDispatcherQT& operator=(const STDispatcherQT&) = delete;
        ~STDispatcherQT();
    };
    STDispatcherQT m_stDispatcherQT;
    eIMG_TRANSPARENCE m_eTransparenceImage = IMG_TRANSPARENCE_MAGENTA;
    // ---- end QM ----
};
