// The main window (CFenPrincipale): a window-common object on Qt that holds
// its controls through its container part. What it holds so far is what
// its container and controls ask of it: the controls declared to it, the
// control that has the focus, the edit mode, the update lock, the closing,
// pre-destroy and destroyed states and the anchoring growth. The rest of
// the window (record, planes, groups, opening and closing) completes this
// same class.
#pragma once
#include <cstdint>
#include <functional>
#include <deque>
#include <vector>

#include "base/abi/IBlocTraduction.h"
#include "base/platform/WinGDI.h"
#include "base/values/Any.h"
#include "gui/application/BitOptionFaa.h"
#include "gui/application/TelemetrieObj.h"
#include "gui/champ/ConteneurChamp.h"
#include "gui/champ/DestAgencement.h"
#include "gui/champ/detail/EnsemblePointeurs.h"
#include "gui/champ/JaugeExec.h"
#include "gui/composante/ChronoObj.h"
#include "gui/draw/FondDegrade.h"
#include "gui/fenetre/FenCommunQT.h"

class QObject;
class CBarreMessage;
class CChamp;
class CComposanteOBJ;
class CDecor9Images;
class CMenu;
class COptionMenu;
class CPaletteDonneCouleur;
class CPlanDeLaFenetre;
class CSimpleBuffer;
class CTableAgencement;
class CStyleFenPrincipale;
class INQContextExtended;  // C
class ISystemTimer;        // telemetry hooks
class IVM;                 // C
struct STKLAppel;          // C
// ---- O: the translation block a window read from a library carries ----
// (its interface: base/abi/IBlocTraduction.h)
class IParametreFenetre;
class CTAbRechParQID;        // language change
class IVisiteurTraduction;  // language change
enum eLANGUE : int;          // language change
class IPeintre;
struct STKLAppel;
// ---- end O ----

class CFenPrincipale : public CFenCommunQT, public CConteneurChamp, public IJaugeExec, public IDestAgencement {
public:
    // Versions of the window part read, and the format word's.
    static constexpr unsigned VERSION_FEN_MIN = 7001;
    static constexpr unsigned VERSION_FEN_MAX = 7350;
    // A maximum width or height of 20000: no maximum.
    static constexpr int32_t TAILLE_MAX_FEN = 20000;
    // The largest unpacked window part accepted (what can follow in a window).
    static constexpr uint32_t TAILLE_DEPACKEE_MAX = 256u * 1024u * 1024u;
    // The colour property's unset marker.
    static constexpr uint32_t COULEUR_NON_DEFINIE = 0xFBADC0DEu;

    CFenPrincipale();
    ~CFenPrincipale() override;
    // The factory entry: a new window with one reference.
    static int32_t hResCreateInstance(void** ppObjet);

    int eGetFamille() override { return 1; }
    int nGetIDObjet() override { return 1; }
    CFenPrincipale* pclGetFenPrincipale() override { return this; }
    // The window's dialog on the record's parent, with its layout and client
    // widget (FenPrincipaleQT.cpp).
    QWidget* vpclCreeDispatcherQT(const CInfoCreationFen& clInfo, CControleurBase_QT* pclControleur,
                                  CVueBase_QT* pclVue) override;

    // ---- Controls declared to the window ----
    // The control belongs to the window from now on: appended once to the
    // list of all its controls, in declaration order (not referenced);
    // flags are the adder's (FenPrincipaleChamps.cpp).
    void DeclareChamp(CChamp* pclChamp, unsigned nFlags);
    // Forgets the control; the focus control and the next control leaving
    // are cleared first.
    void UnDeclareChamp(CChamp* pclChamp);
    int nGetNbChampDeclare() const { return static_cast<int>(m_tabDeclares.size()); }
    bool bChampDeclare(CChamp* pclChamp) const;
    // ---- FE: the window's controls at run time (FenPrincipaleChamps.cpp) ----
    // The control at that index of the list of all controls (null past it).
    CChamp* pclGetChampDeclare(int i) const;
    // Only removes it from the list (while the control is destroyed).
    void UnDeclareChampEnDestructrionChamp(CChamp* pclChamp);
    // Order of ChangePositionChamp: 1 the z-order, any other the creation order.
    enum EORDRE { ORDRE_CREATION = 0, ORDRE_ZORDER = 1 };
    void onChampUpdateZOrder() {}
    // Deletes a control created at run time: held meanwhile (an internal
    // window control with every control inside it), the virtual machine told
    // first when the control's own code runs (end notice 12), the menus an
    // internal window brought taken back, the focus moved off it, its
    // run-time children deleted, the references to it cleared, then it
    // leaves its container and its widget.
    void DelChampExec(CChamp* pclChamp);
    // Clears what the window and the application hold on the control that
    // goes; pclFocus is the focus control before the deletion.
    void SupprimeRefOnDelChampExec(CChamp* pclChamp, CChamp* pclFocus, int nOptions);
    // The member function on every control, in list order (each held for
    // the call, so that a control leaving does not stop the walk).
    void DoSurToutLesChamp(void (CChamp::*pfn)());
    void DoSurToutLesObjetAPCode1I4I4(void (CObjetAPCodeOBJ::*pfn)(int, int), int n1, int n2);
    // What the internal walk hands each object to.
    class IVisiteurObjInterne {
    public:
        virtual void vVisite(CObjetAPCodeOBJ* pclObjet) = 0;

    protected:
        ~IVisiteurObjInterne() = default;
    };
    // Modes of the walks: 0 everything, 1 controls and menu options only,
    // 2 the window and its main menu only.
    enum eVISITE_MODE { VISITE_TOUT = 0, VISITE_CHAMPS_ET_OPTIONS = 1, VISITE_FEN_ET_MENU = 2 };
    void VisiteToutInterne(IVisiteurObjInterne* piVisiteur, int eMode);
    // Each control not hosted by a looper or a table column resets its value.
    void ResetValueAllChamp(unsigned nOptions);
    void UpdateWindowAllChamp();
    void vResetLienNQ() override;
    void onModifDeviseAffParDefaut();
    // A control of the window changed: the window is modified.
    void SignaleModifChamp(CChamp* pclChamp = nullptr);
    // The object the machine resolves for a full object name; null while the
    // machine gives no lookup by full name.
    CObjetAPCodeOBJ* pclGetObjetFenFromNomCompletWithVM(const wchar_t* pszNom, IVM* piVM);
    // The first control that is a ribbon, or null.
    CChamp* pclGetChampRuban();
    void AddChampDansListeFAAMemoriser(CChamp*) {}
    void _InitFaaChampDansListeFAAMemoriser() {}
    void VisiteChampDansListeFAAMemoriser(void*) {}
    void _DelBulleAideChamp(CChamp*) {}
    // ---- FE: context menus (FenPrincipaleMenus.cpp) ----
    // Internal window controls are named by their control part here.
    CMenu* pclFindCtxMenuFromName(const CNomStandard& clNom, CChamp* pclFI = nullptr);
    // The same with one '+' taken off the start or, failing that, the end.
    CMenu* pclFindCtxMenuFromNamePlus(const wchar_t* pszNom, CChamp* pclFI = nullptr);
    CMenu* pclFindCtxMenuFromID(uint16_t wID);
    COptionMenu* pclFindOptionMenuCtxFromName(const CNomStandard& clNom);
    COptionMenu* pclFindOptionMenuCtxFromNameFI(const CNomStandard& clNom, CChamp* pclFI);
    // An access-letter path: the main menu first, then each context menu.
    COptionMenu* pclFindOptionFromShortcutSTR(const wchar_t* pszChemin);
    // The highest option identifier of the main menu and the context menus.
    uint16_t wGetMaxIDMenu();
    // Run on the window loaded in pclFI: moves its context menus to the
    // host, renumbered after the host's highest identifier.
    void CopieMenuContextuelVersFenPrincipalePourFI(CFenPrincipale* pclHote, CChamp* pclFI);
    // Takes back the menus that pclFI (or a control inside it) brought,
    // except those another internal window control still shows.
    void SupprimeMenuContextuelDeFenInterne(CChamp* pclFI);
    CChamp* _pclRechercheAutreFISurMenuCtx(CMenu* pclMenu, CChamp* pclFI);
    bool bMenuPresentEtVisible() const;
    void onNbOptionMenuChanged();
    void _vResetChampContextuelEnFermeture();
    void MAJPresenceMenu() {}
    void* hGetMenu() { return nullptr; }
    bool bMenuDansZoneClient() { return false; }
    void* piGetSlidingMenu() { return nullptr; }
    void* piGetMaFenetreCoulissanteGauche() { return nullptr; }
    void* piGetMaFenetreCoulissanteDroite() { return nullptr; }
    bool bAvecScrollAuDoigt() { return false; }
    // ---- end FE ----

    // ---- CM: the window's own context menu (MenuContextuelChamp.cpp) ----
    // The MenuContextuel setting, as a control's. The window has no
    // automatic menu: it shows the named menu, with a reference the caller
    // releases.
    void xSet_PropMenuContextuel(const CAny& clValeur, const STProp* pstProp) override;
    CMenu* vpclGetMenuContextuel() override;
    bool bOuvertureMenuContextuel(int nX, int nY, int nCause) override;
    // False without a main window; the main menu's look when the window
    // has one; otherwise the Office XP look.
    bool vbMenuContextuelAuLookOfficeXP() override;
    // The control that opened the context menu now open (null: the window
    // itself or none); the window's own opening clears it.
    void SetChampMenuContextuel(CChamp* pclChamp) { m_pclChampMenuContextuel = pclChamp; }
    void _vSetChampContextuel() override;
    // The control recorded above, taken: the record is cleared. Null when
    // none, or when the control has left the window since.
    CChamp* pclPrendChampMenuContextuel();
    // ---- end CM ----

    // ---- Focus (FenPrincipaleFocus.cpp) ----
    // The focus control while its widget lives, else null.
    CChamp* pclGetChampFocus() const;
    CChamp* pclGetChampFocusDirect() const { return m_pclChampFocus; }
    // A new focus control: the one it replaces becomes the previous one.
    void SetChampFocusEnCours(CChamp* pclChamp);
    CChamp* pclGetChampFocusPrecedent() const { return m_pclChampFocusPrecedent; }
    // The control that will receive the focus next while a focus change is
    // under way (not counted), its name ("" without one), and the setter of
    // whoever moves the focus.
    CChamp* pclGetChampSuivant() const;
    const wchar_t* pszGetChampSuivant() const;
    void SetChampSuivant(CObjetAPCodeOBJ* pclObjet) { m_pclObjetSuivant = pclObjet; }

    // ---- Planes and first display ----
    // The plane shown now (0 before any plane is chosen).
    int nGetPlanCourant() const { return m_nPlanCourant; }
    void SetPlanCourant(int nPlan) { m_nPlanCourant = nPlan; }
    // Not 0 while the window skips its first display: its controls refuse
    // the focus meanwhile.
    int nGetGardePremierAffichage() const { return m_nGardePremierAffichage; }
    void SetGardePremierAffichage(int n) { m_nGardePremierAffichage = n; }

    // ---- Modes and states ----
    bool bModeEdition() override { return m_bModeEdition != 0; }
    void SetModeEdition(bool b) { m_bModeEdition = b ? 1 : 0; }
    // The path under which the window and its controls keep their persistent
    // values: the alias when it is set by the program (not "ALIAS_..." nor
    // automatic), else the name (FenPrincipalePersistance.cpp).
    virtual const wchar_t* vpszGetPathRegData();
    // The update lock (the window-common flag).
    bool bGetLockWindowUpdate() const { return (m_byFlags & FLAG_VERROU_MAJ) != 0; }
    // Set while the window closes, cleared when it opens.
    bool bEnFermeture() const { return m_bEnFermeture != 0; }
    void SetEnFermeture(bool b) { m_bEnFermeture = b ? 1 : 0; }
    // While the window destroys its controls.
    bool bEnPreDestruction() const { return m_bEnPreDestruction != 0; }
    void SetEnPreDestruction(bool b) { m_bEnPreDestruction = b ? 1 : 0; }
    bool bDetruite() const { return m_bDetruite != 0; }
    void SetDetruite(bool b) { m_bDetruite = b ? 1 : 0; }
    // ---- marks of the language's functions on open windows ----
    // Set while FenRepeint paints the window at once.
    bool bRepeintEnCours() const { return m_bRepeintEnCours != 0; }
    void SetRepeintEnCours(bool b) { m_bRepeintEnCours = b ? 1 : 0; }
    // Set when Ferme closed the window from the code of its own cancel button.
    bool bFermeeParBouton() const { return m_bFermeeParBouton != 0; }
    void SetFermeeParBouton(bool b) { m_bFermeeParBouton = b ? 1 : 0; }
    // The window-level automatic features switched off by DesactiveFAA on
    // the window (bits 0x39, 2 and 0x800000).
    uint32_t dwGetFaaFenetre() const { return m_dwFaaFenetre; }
    void AjouteFaaFenetre(uint32_t dw) { m_dwFaaFenetre |= dw; }
    // Set once the language armed the window's automatic closing.
    bool bFermetureAutoArmee() const { return m_bFermetureAutoArmee != 0; }
    void SetFermetureAutoArmee(bool b) { m_bFermetureAutoArmee = b ? 1 : 0; }
    // Stores the button the automatic closing presses (empty: the window
    // closes itself) and its delay in milliseconds, without starting anything.
    void SetFermetureAuto(const wchar_t* pszBouton, int nDelai) {
        m_sBoutonFermetureAuto = pszBouton ? pszBouton : L"";
        m_nDelaisFermetureAuto = nDelai;
    }
    // ---- end of marks of the language's functions ----
    // ---- automatic closing and the reaction to user changes (FenPrincipaleFermetureAuto.cpp) ----
    // Stores the button and the delay, then starts the countdown from its
    // full delay.
    void ActiveFermetureAuto(const wchar_t* pszBouton, int nDelai);
    // Stops and releases the countdown's timer (the caption is left as it is).
    void DeleteTimerFermeAuto();
    bool bFermetureAutoEnCours() const { return m_stFermeAuto.piTimer != nullptr; }
    // The button the countdown presses: the first control of the window, in
    // list order, of that name that is enabled and a button; null for an
    // empty name.
    CChamp* _pclGetBoutonFermetureAuto();
    // The seconds left on the button's automatic-action caption (0 clears it).
    void _AjouteLibelleBtnFermetureAuto(int nSecondes);
    // One tick of the countdown.
    void _OnTicFermetureAuto();
    // A control of the window changed: bit 0 of the options set for a change
    // made by the user (the countdown stops and the modification codes run),
    // bit 1 set to run only the window's code.
    void onModifChampFen(CChamp* pclChamp, int nOptions);
    // What the countdown asks of a button, installed by the buttons' area
    // (each may be null).
    struct STCrochetsBoutonFermeAuto {
        void (*pfnChangeLibelleActionAuto)(CChamp* pclBouton, const wchar_t* pszTexte);
        bool (*pfnLibelleCourantTropGrand)(CChamp* pclBouton);
        void (*pfnSetEllipse)(CChamp* pclBouton, uint32_t dwMode);
    };
    // Null puts the neutral hooks back; answers the ones replaced.
    static const STCrochetsBoutonFermeAuto* s_SetCrochetsBoutonFermeAuto(const STCrochetsBoutonFermeAuto* pst);
    // What the hosting looper or table column is told of a change of one of
    // its controls (by program, by the user), installed by the lists' area.
    struct STCrochetsModifChampZR {
        void (*pfnModifChampZR)(CObjetAPCodeOBJ* pclHote, CChamp* pclChamp, int nPropriete);
        void (*pfnModifChampZRByUser)(CObjetAPCodeOBJ* pclHote, CChamp* pclChamp, int nPropriete);
    };
    static void s_SetCrochetsModifChampZR(const STCrochetsModifChampZR* pst);
    // The countdown's time source (tests): the millisecond tick count and
    // what makes its timer (null: GetTickCount, the application's system
    // timers). Each answers the one replaced.
    using PFN_TICK_FERME_AUTO = uint32_t (*)();
    static PFN_TICK_FERME_AUTO s_SetHorlogeFermeAuto(PFN_TICK_FERME_AUTO pfn);
    using PFN_CREE_TIMER_FERME_AUTO = ISystemTimer* (*)();
    static PFN_CREE_TIMER_FERME_AUTO s_SetCreeTimerFermeAuto(PFN_CREE_TIMER_FERME_AUTO pfn);
    // ---- end of automatic closing ----
    // ---- language change of an open window (FenPrincipaleLangue.cpp) ----
    // Reads the window again in both languages and gives each object the new
    // texts where it still shows the old ones; nothing changes when either
    // copy cannot be read.
    void ChangeLangueFenOuverte(eLANGUE eAncienne, eLANGUE eNouvelle);
    // The window read again from its machine in that language (one
    // reference), or null.
    CFenPrincipale* _pclRechargeFenAutreLangue(const wchar_t* pszNom, eLANGUE eLangue);
    // Fills the table with every object of the window (first one kept).
    void _InitTabRechChampPourChangeLangue(CTAbRechParQID* pclTable);
    void _AjoutChampTabRechParID(CTAbRechParQID* pclTable);
    // The control of a copy's table that matches a live control (by its
    // identifier, else for a clone by its model's), or null.
    static CChamp* _pclRechChampParQWID(CTAbRechParQID* pclTable, CChamp* pclChamp);
    static COptionMenu* _pclRechOptionPourChangeLangue(CTAbRechParQID* pclTable, COptionMenu* pclOption);
    // The window's translatable strings, then (in depth) every control's and
    // every menu option's.
    void vVisiteChaineATraduire(IVisiteurTraduction* piVisiteur) override;
    void VisiteChaineATraduireProfondeur(IVisiteurTraduction* piVisiteur);
    // The window, a control or a table column carrying the identifier, or null.
    CObjetAPCodeOBJ* _pclGetObjetAPCodeFromQWID(uint64_t qwID);
    // The columns of a table control by identifier, installed by the lists' area.
    using PFN_COLONNE_PAR_QWID = CObjetAPCodeOBJ* (*)(CChamp* pclTable, uint64_t qwID);
    static void s_SetColonneTableParQWID(PFN_COLONNE_PAR_QWID pfn);
    // ---- end of language change ----
    // The growth of the window since its anchoring reference: the usable
    // client size minus the reference size.
    tagSIZE stGetGrowAncrageFen();
    // The client size the controls may use (the client size).
    tagSIZE stGetTailleClientUtile() { return tagSIZE{nGetLargeurInt(), nGetHauteurInt()}; }
    // The reference size of the anchoring (the client size at design).
    tagSIZE stGetTailleReference() { return tagSIZE{nGetLargeurRefAncrage(), nGetHauteurRefAncrage()}; }
    // Anchors every control on the present growth: one request (positioner,
    // the window's widget, the growth, a resize batch that redraws) handed
    // to the container, the positioning then ended and the batch run.
    // Options of the request (STParamAncrage); nothing in edit mode.
    void GestionChampsAutoRedim(unsigned nOptions = 0);

    // ---- Message bar ----
    // Shows the text in the window's message bar (box nCase; nFlags -1 the
    // bar's own choice). Does nothing until the window has a message bar.
    virtual void SetTexteBarreMessage(const wchar_t* /*pszTexte*/, int /*nCase*/, int /*nFlags*/) {}

    // ---- The names both bases carry ----
    bool bIsVisible() override { return CFenCommunQT::bIsVisible(); }
    bool bIsEnabled() override { return CFenCommunQT::bIsEnabled(); }
    bool bIsGrayed() override { return CFenCommunQT::bIsGrayed(); }
    bool bIsReadOnly() override { return CFenCommunQT::bIsReadOnly(); }
    IVM* piGetVM() override { return m_piVMFenetre; }
    CFenPrincipale* vpclCastToFenPrincipale() override { return this; }
    CChampConteneurChamp* pclCastToChampConteneurChamp() override { return nullptr; }
    // The window replaces the setters of Colonne and Ligne.
    bool vbPositionParProprietesDeBase() const override { return false; }
    CVoletOnglet* pclCastToVoletOnglet() override { return nullptr; }
    CChampFenetreInterne* vpclCastToFenetreInterne() override { return nullptr; }
    CChampTiroir* vpclCastToChampTiroir() override { return nullptr; }
    // ---- Names, alias and special windows (FenPrincipaleNoms.cpp) ----
    // 1 when psz equals exactly the standard form of the window's name.
    bool bIsNamedStandard(const wchar_t* psz) const;
    // 1 when the window has an alias whose standard form is the name's.
    bool bIsAliasStandard(const CNomStandard& clNom) const;
    // The alias first, then the window's own name.
    bool vbIsNamedStandard(const CNomStandard& clNom) const override;
    // Stores the alias with every '.' as '_'; null or "" empties it.
    void SetAlias(const wchar_t* psz);
    const CSTRStandard& clGetAlias() const { return m_clAlias; }
    // Set while the alias is one the window made itself; the program
    // setting the Alias property clears it.
    bool bAliasAuto() const { return m_bAliasAuto != 0; }
    void SetAliasAuto(bool b) { m_bAliasAuto = b ? 1 : 0; }
    void xSet_PropAlias(const CAny& clValeur, const STProp* pstProp) override;
    // The window's controls, context menus, main menu, itself, then (kind
    // 2) the open windows of its component and the context menus' options.
    CObjetAPCodeOBJ* vpclGetObjetAPCodeObjParNomStandard(const CNomStandard& clNom, int nGenre) override;
    // The menus the window owns (one reference each, taken over from the
    // caller): the main menu (null for none) and the context menus.
    void SetMenuPrincipal(CMenu* pclMenu);
    CMenu* pclGetMenuPrincipal() const { return m_clMenus.pclPrincipal; }
    void AjouteMenuContextuel(CMenu* pclMenu);
    int nGetNbMenuContextuel() const { return static_cast<int>(m_clMenus.tabContextuels.size()); }
    // The groupware marker given at opening, and the window this one was
    // opened from (not counted; null for a first window).
    void SetFenGPU(bool b) { m_bFenGPU = b ? 1 : 0; }
    void SetFenParente(CFenPrincipale* pcl) { m_pclFenParente = pcl; }
    CFenPrincipale* pclGetFenParente() const { return m_pclFenParente; }
    // The windows the product supplies, recognised by name.
    bool bEstFenMEssageBoxOuDialogueBox() const;
    bool bEstFenMEssageBox() const;
    bool bEstPremiereFenetreDuGPU() const;
    bool bEstUneFenetreDuGPU() const;
    virtual bool vbEstFenErreurKL() const;
    virtual bool vbTelemetrieOk() const;
    bool bEstFenetreFaaConnue() const;
    // ---- end of names ----

    // ---- record and state (FenPrincipaleLecture.cpp, FenPrincipaleEtat.cpp) ----
    // Builds the window from the record's byte block: 10013 for an empty
    // block; the errors of the reader. The window is left as the reader
    // left it: the caller releases it on an error, never shows it.
    void xCree(CSimpleBuffer& clBloc);
    // The same from a reading buffer holding the description from its
    // start, read in place (no copy of the whole description).
    void xCree(CKVBuffer& clBuffer);
    using CFenCommun::_vDeserialize;
    // The whole window: framing, the window part, the controls (retried
    // once from the start of the list with the second form). Answers the
    // flag of a window loaded only to take texts in another language.
    virtual bool _vDeserializeFen(CKVBuffer& clBuffer, const COptionsDeserializeObj& clOptions);
    void _vDeserialize(CKVBuffer& clBuffer, const COptionsDeserializeObj& clOptions) override {
        _vDeserializeFen(clBuffer, clOptions);
    }
    // The window part; the version read goes to *pnVersion when given, the
    // platform (0 when the record has none) always to *peePlateforme.
    void _xDeserialiseFen(CKVBuffer* pclBuffer, const COptionsDeserializeObj& clOptions, int* pnVersion,
                          int* peePlateforme);
    // The layouts block: its size, its flag and, when set, the table.
    void xDeserialiseTabAgencement(CKVBuffer& clBuffer);
    // The sliding-menu block, skipped to its end.
    void xDeserialiseSlidingMenu(CKVBuffer& clBuffer);
    int hResCreateStyle() override;
    CStyleFenPrincipale* pclGetStyleFen() const;
    // The background colour of the window's style.
    uint32_t _vclGetBackGroundColor() override;
    bool bEstLuPourTraduction() const { return m_bPourTraduction != 0; }
    void SetLuPourTraduction(bool b) { m_bPourTraduction = b ? 1 : 0; }
    bool bEstLu() const { return m_bLu != 0; }
    bool bEnLecture() const { return m_bEnLecture != 0; }
    // The accessors of the state the record fills.
    int eGetModeOuverture() const { return m_eModeOuverture; }
    const wchar_t* pszGetTitre() const { return m_sTitre.pszGet(); }
    virtual void SetTitre(const wchar_t* pszTitre);
    const wchar_t* pszGetImageFond() const { return m_sImageFond.pszGet(); }
    void SetImageFond(const wchar_t* psz) { m_sImageFond = psz ? psz : L""; }
    const wchar_t* pszGetIcone() const { return m_sIcone.pszGet(); }
    bool bGetBarreMessage() const { return m_bBarreMessage != 0; }
    bool bGetBarreDeTitre() const { return m_bBarreDeTitre != 0; }
    bool bGetModePageSheet() const { return m_bModePageSheet != 0; }
    bool bGetMenuSysteme() const { return m_bMenuSysteme != 0; }
    bool bGetIconeReduction() const { return m_bIconeReduction != 0; }
    bool bGetIconeAgrandissement() const { return m_bIconeAgrandissement != 0; }
    bool bGetAscenceurAuto() const { return m_bAscenceurAuto != 0; }
    bool bGetRedimentionnable() const { return m_bRedimentionnable != 0; }
    bool bDeplaceParZoneClient() const { return m_bDeplaceParZoneClient != 0; }
    bool bGetContextHelpBtn() const { return m_bContextHelpBtn != 0; }
    bool bGetSauvePositionFenetre() const { return m_bSauvePositionFenetre != 0; }
    bool bGetCreateNewNQContext() const { return m_bCreateNewNQContext != 0; }
    int eGetTypeCadre() const { return m_eTypeCadre; }
    int eGetGestionGrandePolice() const { return m_eGestionGrandePolice; }
    CDecor9Images* pclGetDecorFond9image() const { return m_pclDecorFond; }
    bool bGetFondeDegrade() const { return m_bFondDegrade != 0; }
    const CFondDegrade& clGetFondDegrade() const { return m_clFondDegrade; }
    // Sets the gradient background (null: none).
    void SetFondDegrade(const CFondDegrade* pclFond);
    const wchar_t* pszGetNomFicherAideCtx() const { return m_sFichierAide.pszGet(); }
    int nGetDelaisFermetureAuto() const { return m_nDelaisFermetureAuto; }
    const wchar_t* pszGetBoutonFermetureAuto() const { return m_sBoutonFermetureAuto.pszGet(); }
    bool bGetAjouteLibFermeAuto() const { return m_bAjouteLibFermeAuto != 0; }
    const wchar_t* pszGetGroupesVisibleSiActif() const { return m_sGroupesVisibleSiActif.pszGet(); }
    const CTString& sGetDescriptionGroupes() const { return m_sDescriptionGroupes; }
    // The initial client size: product units, and screen units.
    int nGetLargeurClientInitiale() const { return m_nLargeurClientInitiale; }
    int nGetHauteurClientInitiale() const { return m_nHauteurClientInitiale; }
    int nGetLargeurClientInitialeEcr() const { return m_nLargeurClientInitialeEcr; }
    int nGetHauteurClientInitialeEcr() const { return m_nHauteurClientInitialeEcr; }
    // Sets it (product units) with its screen copies and the anchoring base.
    void SetTailleClientInitiale(int nLargeur, int nHauteur);
    // The initial client size taken from the initial size (the same on this
    // platform), with its screen copies and the anchoring base.
    void _MAJTailleClientInitiale();
    int eGetTypeCE() const { return m_eTypeCE; }
    bool bGetBtnOKBarreDeTitreCE() const { return m_bBtnOKBarreDeTitreCE != 0; }
    bool bGetAdapterTaille() const { return m_bAdapterTaille != 0; }
    const wchar_t* pszGetNomPhysique() const { return m_sNomPhysique.pszGet(); }
    const wchar_t* pszGetFichierParcouru() const { return m_sFichierParcouru.pszGet(); }
    const wchar_t* pszGetRubriqueParcourue() const { return m_sRubriqueParcourue.pszGet(); }
    bool bGetDeplaceSourisSurBtnDefaut() const { return m_bDeplaceSourisSurBtnDefaut != 0; }
    const wchar_t* pszGetListeModele() const { return m_sListeModele.pszGet(); }
    bool bGetCadreSystemeSousVista() const { return m_bCadreSystemeSousVista != 0; }
    void GetRectUtileGabarit(tagRECT* prc) const;
    void SetRectUtileGabarit(const tagRECT& rc) { m_rcUtileGabarit = rc; }
    const CBitOptionFaa& clGetOptionFaa() const { return m_clOptionFaa; }
    bool bGetPopover() const { return m_bPopover != 0; }
    int eGetPlateforme() const { return m_ePlateforme; }
    bool bGetWidgetAndroid() const { return m_bWidgetAndroid != 0; }
    int nGetFrequenceRefreshWidget() const { return m_nFrequenceRefreshWidget; }
    const wchar_t* pszGetImagePreviewWidget() const { return m_sImagePreviewWidget.pszGet(); }
    int nGetFacteurVga() const { return m_nFacteurVga; }
    // The window's layouts table, created when missing (FenPrincipaleAgencement.cpp).
    CTableAgencement* piGetTableAgencementFen();
    int eGetTBarreSysIos() const { return m_eBarreSysIos; }
    uint32_t clGetCouleurTexteAutomatique() const { return m_clCouleurTexteAuto; }
    uint32_t clGetCouleurBarreSysteme() const { return m_clCouleurBarreSysteme; }
    int eGetModeChangeGabaritSurOuvre() const { return m_eModeChangeGabarit; }
    int eGetModeClavierVirtuel() const { return m_eModeClavierVirtuel; }
    bool bHasOffsetSystemBarIphoneX() const { return m_bOffsetBarreSysteme != 0; }
    CPlanDeLaFenetre* piGetPlanDeLaFenetre() const { return m_pclPlans; }
    // The palette with one reference added; without one: a new empty one
    // kept by the window first when bCree, else null.
    CPaletteDonneCouleur* piGetPaletteSiGabarit(int bCree);
    bool bGetIgnoreThemeSombre() const { return m_bIgnoreThemeSombre != 0; }
    bool bGetCopieEcranAutorisee() const { return m_bCopieEcranAutorisee != 0; }
    bool bGetUniteMultiplateforme() const { return m_bUniteMultiplateforme != 0; }
    uint32_t clGetCouleurPropriete() const { return m_clCouleurPropriete; }
    CBarreMessage* pclGetBarreMessage() const { return m_pclBarreMessage; }
    const CTString& sGetChaineConservee() const { return m_sChaineConservee; }
    int nGetEntierConserve() const { return m_nEntierConserve; }
    // The minimum width and height in product units and on screen.
    void SetLargeurMinFenKV(int nLargeur);
    void SetHauteurMinFenKV(int nHauteur);
    int nGetLargeurMinFenKV() const { return m_nLargeurMinFenKV; }
    int nGetHauteurMinFenKV() const { return m_nHauteurMinFenKV; }
    int nGetLargeurMinFenAPI() const { return m_nLargeurMinFenAPI; }
    int nGetHauteurMinFenAPI() const { return m_nHauteurMinFenAPI; }
    // The menu option of that ID: the main menu, then the context menus.
    COptionMenu* pclFindMenuFromID(uint16_t wID);
    CMenu* pclGetMenuContextuel(int i) const;
    // ---- Fixed answers of the window ----
    CConteneurChamp* vpclCastToConteneurChamps() override { return this; }
    // The clones of controls go into the window part's system container.
    QWidget* vhGetParentPourClonage() override { return pGetSystemeConteneur(); }
    int _nvGetNomTypeID() override { return 737; }
    void* vpiGetInterfJaugeExe() override { return static_cast<IJaugeExec*>(this); }
    bool vbAutoriseMasquageActionBar() override { return m_bAutoriseMasquageActionBar != 0; }
    bool vbCodeInitExecuteEntierement() override { return m_bCodeInitExecute != 0; }
    bool bInAppliqueAgencement() const;
    tagSIZE stGetDeltaDimLayout() const { return m_stDeltaDimLayout; }
    void OffsetDeltaDimLayout(int n, int bVertical);
    void GetRectInterneSansPanneau(tagRECT* prc) { GetRectClient(prc); }
    void SetInvalidateObserver(void* pObservateur) { m_pObservateurInvalidation = pObservateur; }
    const wchar_t* pszGetCreateText() const { return pszGetTitre(); }
    bool vbRazRepriseSaisieEnFermeture() { return true; }
    bool vbEstFenEmulateur() { return false; }
    bool vbEstFenTrace() { return false; }
    bool vbEstToast() { return false; }
    bool vbEstFenAttente() { return false; }
    int vnGetOffsetXBarreBtnSimulateur() { return 0; }
    void* piGetPullToRefresh() { return nullptr; }
    void* piGetModifE3() { return nullptr; }
    int eGetOrienationFenAndroid() { return 0; }
    bool bGetBackNeFermePasAndroid() { return false; }
    bool bSauveConfigPanneauEd() { return false; }
    bool bRestaureConfigPanneauEd() { return false; }
    void vOnDebutFermeture() {}
    void vInitFenApresCreateFenEtChamp() {}
    // ---- The execution gauge (none shown on this platform) ----
    int vnGetNumVersion_IJaugeExec() override { return 3; }
    void vSetMinJaugeExe(int) override {}
    void vSetMaxJaugeExe(int) override {}
    void vSetValeurJaugeExe(int) override {}
    QWidget* vhGetHwndPourCompat55() override { return nullptr; }
    void vAddRefJE() override { AddRef(); }
    void vReleaseJE() override { nRelease(); }
    // ---- Target of layouts ----
    CFenCommun* vpclGetFenCommunIDA() override { return this; }
    const CFenCommun* vpclGetFenCommunIDAConst() const override { return this; }
    void vSetInRedimPourAgencement(bool bRedim) override { m_bInRedimPourAgencement = bRedim ? 1 : 0; }
    bool vbGetInRedimPourAgencement() override { return m_bInRedimPourAgencement != 0; }
    void vSetSizeBaseAncrageClientIDA(const tagSIZE& stTaille) override;
    void vChampGetListeTousLesChampsFilsIDA(CTTableauPtr<CChamp>& tabChamps) override {
        ChampGetListeTousLesChampsFils(tabChamps);
    }
    void vGetGrowAncrageIDA(const tagSIZE& stTaille, int* pnDX, int* pnDY) override;
    void vAppliqueAncrageIDA(int nDX, int nDY) override;
    void vSetTailleClientInitialeIDA(const tagSIZE& stTaille) override;
    void vAscAuto_SetTailleZoneTotaleIDA(const tagSIZE&) override {}
    void vSetSizeEtAppliqueAncrageIDA(const tagSIZE& stTaille) override;
    void vMajAscAutoSurChangeAgencement() override {}
    void vEmuleMobile_GestionMaximisation() override {}
    CObjetAPCodeOBJ* vpclGetObjetAPCodeFromQWID_IDA(uint64_t qwID) override;
    void vSetIPlateformeIDA(void*) override {}
    // The frame thickness: the initial outer size in pixels less the initial
    // client size in pixels (FenPrincipaleInterface.cpp).
    int vnGetLargeurCadreEdIDA() override;
    int vnGetHauteurCadreEdIDA() override;
    int vnGetLargeurClientInitialeIDA() override { return nConvertKVVersAPI(m_nLargeurClientInitiale); }
    int vnGetHauteurClientInitialeIDA() override { return nConvertKVVersAPI(m_nHauteurClientInitiale); }
    void vDessinIDA(void*) override {}
    void vOnFinApplicationAgencementIDA() override {}
    void vRestaureSizeBaseAncrageToCurrentIDA() override;
    void* vpclGetEspaceDeDockageIDA() override { return nullptr; }
    void vAppliqueGabaritSombreChamp(CChamp*) override {}
    // ---- end of record and state ----

    // ---- D: the Qt dialog, menu bar, modal loop, closing ----
    // The widget the controls' widgets are created in: the inner widget
    // when the window has a menu bar, else the dialog; null without widget.
    QWidget* pGetClientWidget() const { return m_pWidget ? m_pClientWidget : nullptr; }
    // Builds the Qt menu bar of the main menu (nothing in edit mode or
    // without a menu).
    void CreateMenuQT();
    // Runs the window modally: the application's event loop for the first
    // window, a nested dialog loop for a later one. Always 1.
    bool bDoModal();
    // Closes the window's widget from the program side; the module object
    // is recorded for the closing code. A refused closing leaves the window
    // as it is.
    void Ferme(CComposanteOBJ* pclModule);
    // The module object that asked for the closing (null when none).
    CComposanteOBJ* pclGetModuleFermeture() const { return m_pclModuleFermeture; }
    // Whether the main menu has options.
    bool bMenuPresent() const;
    // Registers the window in the application's list of open windows (not a
    // window of a special load); the destroyed window leaves it.
    void AjouteLaListeDesFenetreOuverte();
    void _RetireDeLaListeDesFenetreOuverte();
    // ---- end D ----
    // ---- C: the code context, the data context, the opening codes ----
    // The option of the permission hook (1: the initialisation pass).
    using EOptionPEP = int;
    // Makes the window's code context (nothing when bSansContexte is not 0;
    // mode 1 for a popup); throws the error (module 1) when that fails.
    void InitVMOuvre(int eModeOuverture, IVM* piVMAppelant, int bSansContexte, STKLAppel* pstAppel);
    // Replaces the code context: a new one asked of the parent machine (none
    // in edition mode or without a parent machine: true, no context), the
    // window attached to it. False with the machine's error when it refuses.
    bool bReInitVMFenetre(IVM* piVMAppelant, int eModeOuverture, STKLAppel* pstAppel, CXError* pclErreur);
    // Ends the code context (end notice 13, detached, released); nothing without one.
    void _TermVMFenetre();
    // The machine a new context is asked of: none in edition mode, the parent
    // window's context, else the application's machine.
    IVM* _piGetVMParent();
    // The window's own code context, null when none (no reference added).
    IVM* piGetVMFenetre() const { return m_piVMFenetre; }
    bool bPossedeVM(IVM* piVM);
    void VideChacheVM();
    // The modal-loop notices of the code context (nothing without one).
    void _NotifieDebutBoucleModale();
    void _NotifieFinBoucleModale();
    // The data context of an opening, and the context the window works in.
    void DetermineContexteNQOuverture();
    void SetNQContext(INQContextExtended* piContexte);
    INQContextExtended* pclGetNQCtx();
    // The window's data-file context (its own, else the application's): its
    // controls reach it through their parent object.
    INQContextExtended* pclGetNQContext() override { return pclGetNQCtx(); }
    INQContextExtended* piGetNQContextFenetre() const { return m_piContexteNQ; }
    bool bContexteNQPartage() const { return m_bContexteNQPartage != 0; }
    void SetCreateNewNQContext(bool b) { m_bCreateNewNQContext = b ? 1 : 0; }
    void _DupliqueContexteNQ() {}
    // Whether the window's code belongs to a component (false without context).
    bool bFenDansComposant();
    // The controls' global declarations then the window's declaration code
    // (event 0); throws the first failing code's error.
    void xAppelCodesOuverture(IVM* piVMAppelant, int nAppel);
    // View-update codes, then the initialisation codes of the controls no
    // super-control owns; stops when the window dies meanwhile.
    void _AppelCodesInitChamp();
    void InitApresPCodeInit() override;
    bool bExecCodeMajVueMVP();
    void _DispatchInitValeurPersistante();
    void RestaureValeursPersistantes();
    bool _DispatchFirstResizeDone();
    // The window's end-of-initialisation code (event 34), holding a
    // reference; false when it did not run.
    bool bExecuteCodeFinInit();
    // The context's after-initialisation notice, then each control's
    // vInitApresPCodeFinInitFen.
    void NotifieApresInitVM();
    // The window's permission asked before any event code of it or its controls.
    virtual bool vbPreExecutePcode(CObjetAPCodeOBJ* pclObjet, eID_FEN_TRAITEMENT eEvenement, EOptionPEP eOption);
    // InitFenetre, mandatory input, data-file copies.
    void KLInitFenetre();
    bool bTesteSaisieObligatoire();
    bool bFichierVersEcran(const wchar_t* pszFichier, CXError* pclErreur, unsigned int nOption);
    bool bEcranVersFichier(const wchar_t* pszFichier, CXError* pclErreur);
    // What kind of source window this is.
    bool bEstIFrameSource();
    bool bEstSourceModeleDeChamp();
    CChampFenetreInterne* _pclGetChampIFrameHeberge();
    bool bEstSupportFISource(CChampFenetreInterne** ppclChamp);
    bool bEstSupportModeleChpSource();
    // The state of this part: code handle, popup, special load, language, flags.
    void SetHandleCode(uint64_t qw) { m_qwHandleCode = qw; }
    uint64_t qwGetHandleCode() const { return m_qwHandleCode; }
    void SetModeOuvertureVM(int e) { m_eModeOuverture = e; }
    void SetPopup(bool b) { m_bPopup = b ? 1 : 0; }
    bool bEstPopup() const { return m_bPopup != 0; }
    void SetChargementSpecial(bool b) { m_bChargementSpecial = b ? 1 : 0; }
    bool bChargementSpecial() const { return m_bChargementSpecial != 0; }
    int eGetLangueFenetre() const { return m_eLangue; }
    void SetLangueFenetre(int e) { m_eLangue = e; }
    bool bCodeOuvertureFait() const { return m_bCodeOuvertureFait != 0; }
    void SetApresInit(bool b) { m_bApresInit = b ? 1 : 0; }
    bool bApresInit() const { return m_bApresInit != 0; }
    bool bValeursPersistantesRestaurees() const { return m_bValeursRestaurees != 0; }
    void SetFirstResizePending(bool b) { m_bFirstResizePending = b ? 1 : 0; }
    bool bFirstResizePending() const { return m_bFirstResizePending != 0; }
    void SetSansTestFactory(bool b) { m_bSansTestFactory = b ? 1 : 0; }
    bool bSansTestFactory() const { return m_bSansTestFactory != 0; }
    // ---- end C ----
    // ---- O: opening, first show, opening rectangle, activation, units ----
    // Opening modes (the record's mode, or the language's): 1 relative to
    // the parent window, 2 centred on the screen, 3 and 6 centred on the
    // parent widget, 5 off screen; bit 1 (2, 3, 6) opens modally.
    enum EModeOuvertureFenetre : int {
        eOuvreDefaut = 0,
        eOuvreRelatifParent = 1,
        eOuvreCentreEcran = 2,
        eOuvreCentreParent = 3,
        eOuvreHorsEcran = 5,
        eOuvreModale = 6,
    };
    // 1 product units, 2 screen pixels, 3 the language's coordinate units.
    enum EUnite2D : int { eUniteKV = 1, eUniteAPI = 2, eUniteCODEKL = 3 };
    // The options of an anchoring (STParamAncrage's): 0 asked by the window
    // itself, 1 by the layouts (from the current rectangles).
    enum EOptionAncrage : unsigned { eAncrageFenetre = 0, eAncrageAgencement = 1 };
    // The growth of the window the controls are anchored on (screen pixels).
    struct STGrowAncrageEx {
        int32_t nLargeur = 0;
        int32_t nHauteur = 0;
    };
    // Creates the view, controller, widget, code context, menu bar, opening
    // geometry and the controls' widgets. Errors 10023 and 10110 on the
    // controls' widgets; returns without error when no widget is created.
    void xOuvre(EModeOuvertureFenetre eMode, IVM* piVM, int nValeur, STKLAppel* pstAppel);
    // xOuvre (mode 6 when nFlag, else 0) then xInitApresCreate; 0 on an error.
    bool bOuvre(int nFlag, IVM* piVM);
    // Runs the initialisation codes and shows the window; pclModule may be null.
    void xInitApresCreate(CComposanteOBJ* pclModule);
    void _FirstShowWindow(int nParam);
    // The opening rectangle in screen pixels; answers the second instance shift's result.
    virtual int AjusteRectOuverture(QWidget* pParent, tagRECT* prc);
    // Applies the stored placement to *prc (FenPrincipalePersistance.cpp):
    // 1 when the rectangle was replaced.
    int _bGetRectSauveOuverture(tagRECT* prc, int* pbMaximise, QWidget* pParent, int nParam);
    // A placement (position, size, maximised flag) read in place of the
    // stored one, as a two-field record. bPresent false clears it.
    void SetPlacementSauveOuverture(bool bPresent, int nX, int nY, int nLargeur, int nHauteur, int bMaximise);
    bool bSetAsNewFenActive();
    void ExecutePcodePerteFocus();
    int nConvertUnite2D(int nValeur, EUnite2D eDe, EUnite2D eVers);
    void SetUniteMultiplateforme(int bOn);
    void _ChangeTailleMinSelonAgencement();
    void AppliqueAncrage(const STGrowAncrageEx& stGrow, EOptionAncrage eOption);
    void SetSize(int nLargeur, int nHauteur) override;
    void SetBitFlagAncrageToutChamp(unsigned nBits, int bOn);
    void _InitChampAncreAuContenu();
    void MAJPourTestIFrame();
    void SetOriginKVLZTA(int nOrigine, IBlocTraduction* piBloc);
    void TraduireAvecIKVM(IBlocTraduction* piBloc);
    void InitXYAgencements();
    void DiscardFontCache();
    void DessineChaineGraphique(IPeintre* piPeintre, const wchar_t* pszTexte, const tagRECT& rc, unsigned nFlags);
    void vAddChampEx(CChamp* pclChamp, unsigned nFlags) override;
    void InitListeZOrder() override { CConteneurChamp::InitListeZOrder(); }
    // The state of the opening.
    const tagRECT& rcGetRectOuverture() const { return m_stOuverture.rcOuverture; }
    bool bOuvertModal() const { return m_stOuverture.bModal != 0; }
    int eGetRestaureMaximise() const { return m_stOuverture.eRestaureMaximise; }
    bool bPlacementRestaure() const { return m_stOuverture.bPlacementRestaure != 0; }
    tagPOINT stGetPositionHorsEcran() const { return m_stOuverture.ptHorsEcran; }
    bool bPremiereFenetre() const { return m_stOuverture.bPremiereFenetre != 0; }
    bool bPremierAffichageDemande() const { return m_stOuverture.bPremierAffichage != 0; }
    bool bAffichageEnCours() const { return m_stOuverture.bAffichageEnCours != 0; }
    void SetChangementAgencementEnAttente(bool b) { m_stOuverture.bChangementAgencement = b ? 1 : 0; }
    IParametreFenetre* piGetParametreFenetre() const { return m_stOuverture.piParametre; }
    int nGetMarqueurGPU() const { return m_stOuverture.nMarqueurGPU; }
    int nGetOrigineKVLZTA() const { return m_stOuverture.nOrigine; }
    IBlocTraduction* piGetBlocTraductionEnAttente() const { return m_stOuverture.piBlocTraduction; }
    int nGetUnite() const { return m_bUniteMultiplateforme; }
    bool bEnCreationFenetres() const { return m_stOuverture.bEnCreation != 0; }
    // The keyboard order of the widgets follows the tab order again once
    // control is back in the event loop (before any key posted meanwhile),
    // once for all the requests made until then: controls made one after
    // the other by the program order the window's widgets once, not once
    // each. A full update meanwhile serves the request.
    void DemandeOrdreTabulationQT();
    void OublieDemandeOrdreTabulationQT() { m_bOrdreTabQTDemande = false; }
    bool bOrdreTabulationQTDemande() const { return m_bOrdreTabQTDemande; }
    int64_t nGetContexteFenSuivant() const { return m_stOuverture.nContexteFenSuivant; }

private:
    void _AppliqueRectOuverture(const tagRECT& rc);
    tagRECT _rcGetEcran(QWidget* pParent);
    // The operations of later window services, neutral until they exist.
    bool _bGetMarqueurGPUAppelant(STKLAppel* pstAppel, int* pnMarqueur);
    void _ActiveFermetureAuto();
    bool _bPopupDepuisChamp();
    bool _bHandleBarreEtat();
    bool _bAncrageSuspendu();
    CChamp* _pclGetChampHoteTestIFrame();
    void _TraduitChainesFenetre(IBlocTraduction* piBloc);
    void _DessineChaineGraphiqueOptions(IPeintre* piPeintre, const wchar_t* pszTexte, const tagRECT& rc,
                                        unsigned nOptions);

public:
    // ---- end O ----
    // ---- T: title, background image, colours ----
    // The text last given as title, markers included.
    const wchar_t* pszGetTitreDonne() const { return m_sTitreDonne.pszGet(); }
    // The title as shown, into the text.
    void GetTitreAffiche(CTString* psTitre) const;
    // The project-name markers replaced by the project name (when the text
    // holds one and the application object exists); true when replaced.
    static bool _SetTitre_GestSubsitutionNomAppli(const wchar_t*& pszTitre, CTString* psTemp);
    // The title bar setting on, a frame type other than 1 and 2, and the
    // window not loaded in an internal window that supports its source.
    bool bBarreDeTitreEstVisible();
    void SetTypeCadre(int eType) { m_eTypeCadre = eType; }
    // Loads the background image named, sets its display mode and tells the
    // controls; false (nothing changed but the name) when no image results.
    bool bChangeImageFond(const wchar_t* pszNom, int eMode);
    // The background image from bytes (more than 1040 of them): false when
    // too short or when the bytes do not decode.
    bool _bChargeImageFondFromBin(const CAny& clValeur, int nOption);
    // Reloads the background image from its name (mode 2 with the
    // nine-image decoration, else 0); a named image that does not load
    // raises warning 10600.
    void _ChargeImageFond(int nOption);
    // The ImageFond property: bytes that decode, or else a name.
    void xSet_PropImageFond(const CAny& clValeur);
    void SetFondeDegrade(int bDegrade);
    // True when the background must be erased before the image is drawn.
    bool _bBackgroundNeedErasing(void* pReserve);
    // Loading flag of images drawn by the graphic functions.
    int nGetFlagChargeImageFctGxxx(const wchar_t* pszNom);
    int nGetFlagChargeImageFctGxxxBuffer(const unsigned char* pbyData, int nTaille);
    uint32_t clGetPropCouleurFond();
    uint32_t clGetPropCouleur();
    uint32_t clGetCouleurFondCadre() { return clGetPropCouleur(); }
    // ---- end T ----
    // ---- R: window properties and settings (FenPrincipaleProprietes.cpp) ----
#define KV_FENPRINCIPALE_PROP(nom)                                             \
    void xSet_Prop##nom(const CAny& clValeur, const STProp* pstProp) override; \
    void xGet_Prop##nom(CAny* pclResultat, const STProp* pstProp) override;
    KV_FENPRINCIPALE_PROP(Titre)
    KV_FENPRINCIPALE_PROP(Libelle)
    KV_FENPRINCIPALE_PROP(Valeur)
    void xGet_PropAlias(CAny* pclResultat, const STProp* pstProp) override;  // the setter: names
    KV_FENPRINCIPALE_PROP(Type)
    KV_FENPRINCIPALE_PROP(Couleur)
    KV_FENPRINCIPALE_PROP(CouleurFond)
    KV_FENPRINCIPALE_PROP(CouleurTexteAutomatique)
    KV_FENPRINCIPALE_PROP(CouleurBarreSysteme)
    KV_FENPRINCIPALE_PROP(Etat)
    KV_FENPRINCIPALE_PROP(Plan)
    KV_FENPRINCIPALE_PROP(Option)
    KV_FENPRINCIPALE_PROP(BarreDeMessage)
    KV_FENPRINCIPALE_PROP(DeplacableParLeFond)
    KV_FENPRINCIPALE_PROP(CopieEcranAutorisee)
    KV_FENPRINCIPALE_PROP(AutoriseMasquageActionBar)
    KV_FENPRINCIPALE_PROP(ImageFond)
    KV_FENPRINCIPALE_PROP(FichierParcouru)
    KV_FENPRINCIPALE_PROP(RubriqueParcourue)
    KV_FENPRINCIPALE_PROP(ValeurRenvoyee)
    KV_FENPRINCIPALE_PROP(HauteurUtile)
    KV_FENPRINCIPALE_PROP(LargeurInitiale)
    KV_FENPRINCIPALE_PROP(HauteurInitiale)
    KV_FENPRINCIPALE_PROP(Visible)
    KV_FENPRINCIPALE_PROP(Colonne)
    KV_FENPRINCIPALE_PROP(Ligne)
    KV_FENPRINCIPALE_PROP(DoubleClic)
#undef KV_FENPRINCIPALE_PROP
    // The title pushed as the window's value: 8-bit or wide text according
    // to the compatibility mode.
    void vxGetPropIPile_Valeur(INiveauPile* piNiveau) override;
    // 16 while the window is parked off screen, else the common state.
    int vnGetProp_Etat() override;
    // Parks the window off screen (its position kept) or brings it back.
    void SetHorsEcranEtat(bool bHorsEcran);
    bool bHorsEcranEtat() const { return m_stProprietes.bHorsEcran != 0; }
    // Changes the current plane (the controls follow their own planes).
    void ChangePlanActif(int nPlan);
    // The stored value returned when the window closes.
    const CAny& clGetValeurRenvoyee() const { return m_stProprietes.clValeurRenvoyee; }
    // Coordinates of the language: bit 0 of the options passes the value
    // unchanged, else the common conversion.
    int nConvertCODEKLVersAPI(int nValeur, int nOptions) override;
    int nConvertAPIVersCODEKL(int nValeur, int nOptions) override;
    int nConvertPoint(tagPOINT* /*ppt*/, int /*nOptions*/) { return 0; }
    int nConvertRect(tagRECT* /*prc*/, int /*nOptions*/) { return 0; }
    // The alias when not empty, else the name.
    const wchar_t* pszGetAlias() const;
    // The alias when not empty and not made automatically, else the name.
    const wchar_t* pszGetAliasNonAuto() const;
    void SetNomPhysique(const wchar_t* pszNom) { m_sNomPhysique = pszNom ? pszNom : L""; }
    void SetNomPhysiqueChargement(const wchar_t* pszNom) { m_stProprietes.sNomChargement = pszNom ? pszNom : L""; }
    const wchar_t* pszGetNomPhysiqueChargement() const { return m_stProprietes.sNomChargement.pszGet(); }
    // False without a virtual machine or in edition mode, else the setting.
    bool bAscenceurAuto();
    // The colour picker window replaces the system's.
    bool bRemplaceFenSysteme(unsigned /*nType*/) const;
    // Stores the visible flag without showing or hiding anything.
    void SetVisibleDirect(int bVisible) { m_bVisible = bVisible ? 1 : 0; }
    // An automatic feature (by its popup-menu identifier) is active unless
    // the window's disabled features, with the application's, hold its mask.
    bool vbGetFaaActifFromIdPop(int nIdPop) const;
    // Non-zero: clears the feature's disabled bit; 0 sets it.
    void vSetFaaActifFromIdPop(int nIdPop, int bActif);
    // In edition mode the state the window already has is not set again.
    void SetState(FEN_ETAT eEtat) override;
    // ---- end R ----
    // ---- P: nine-image background flag, no-image mode ----
    // The nine-image background setting: on, the decoration takes the
    // current image and name as its base; off, its base is cleared and the
    // image reloaded.
    void SetUseDecorFond9image(int bUtilise);
    bool bGetUseDecorFond9image() const { return m_bUseDecorFond9image != 0; }
    // Images of the window and its controls are not loaded in this mode.
    void SetModeAucuneImagePourRAD(int bAucuneImage) { m_bModeAucuneImagePourRAD = bAucuneImage ? 1 : 0; }
    bool bGetModeAucuneImagePourRAD() const { return m_bModeAucuneImagePourRAD != 0; }
    bool vbModeAucuneImagePourRAD() override { return bGetModeAucuneImagePourRAD(); }
    // Reloads the background image from its name.
    void ChargeImageFond() { _ChargeImageFond(1); }
    // Installs the image as the background image, taking over the caller's
    // reference and releasing the previous image; the nine-image decoration,
    // when in use, takes it as its base (null clears that base).
    void _SetImageFondFromIImagePnt(IImagePNT* piImage, int eOption);
    // The interfaces of the gradient and of the window style, with one
    // reference (null without a style).
    class IFondDegrade* piGetFondDegrade();
    class IStyle* pICreateAndGetStyle();
    // The title shown, for the system (the options are not used here).
    void _GetSysTitre(CTString* psTitre, unsigned nOptions) const;
    // The width of the status-bar gauge: 200 design units in pixels.
    int _nGetLargeurJauge() { return nConvertKVVersAPI(200); }
    // The status bar's cells: their count; no cell is kept on this platform.
    int nGetNbCaseBarreMessage() const;
    void* pIGetCaseBarreMessage(int /*nIndice*/) { return nullptr; }
    // Ends the automatic closing of the message box in progress (its button
    // gets its caption back): the window's automatic closing starts, or is
    // cancelled.
    void DesactiveFermetureAuto();
    void _TermFermetureAutoMsgBox();
    // The window's disabled automatic features joined with the
    // application's: what the window's controls add to their own.
    CBitOptionFaa _dwGetDesactiFAAEffectif() override;
    // The window's machine, else, for a window of a special load, the
    // application's.
    IVM* _vpiGetVMChargeImage() override;
    // ---- end P ----
    // ---- F: closing the window, its controller (FenPrincipaleFermeture.cpp) ----
    // The dialog's closing event: runs the closing codes and, when they
    // accept, tears the window's state down (placement saved, controls
    // prepared, contexts ended, the window out of the application's lists,
    // its child windows detached). *pbRefus becomes 1 when the closing is
    // refused; nothing happens while a closing is already in progress.
    void onCloseFermeture(int* pbRefus);
    // The closing codes of the child windows, the controls and the window:
    // 1 when the window may close, 0 when one refused, nValeur when the
    // window died during its own closing code.
    int bExecuteCodeFermeture(int nValeur);
    // The closing codes of the open windows whose parent is this one (each
    // not already closing); false when one refused.
    bool _bExecuteCodeFermetureFilles();
    // The parent's code run for a non-modal child that closes (its event
    // 177 with the child exposed to it); true without parent or code.
    bool _bExecutePcodeFermetureFenFilleDansParent();
    // Saves the window's placement and persistent values on closing, once
    // (FenPrincipalePersistance.cpp).
    virtual void SauveParamEnFermeture();
    // Clears the application's context control.
    virtual void vResetChampContextuelEnFermeture();
    // Every control's vPreDestroy, each held for the pass.
    void _PreDestroyChamp();
    // ---- telemetry hooks (FenPrincipaleTelemetrie.cpp) ----
    // Whether the window's code context runs with telemetry (false without one).
    bool bTelemetrieEstActive();
    // The window's use from its opening (treatment 242), except for a
    // window loaded specially or an emulator window.
    void _InitTelemetrieFenUtilisee();
    // The inactivity timer, on the period the machine's telemetry gives.
    void _InitTelemetrieFenInactive();
    // A tick of the inactivity timer: a long inactivity begins, once.
    void TlmDebutUserInactifLongtemps();
    void onDebutUserInactifLongtemps();
    void onFinUserInactifLongtemps();
    // A user action (0) ends the inactive period under way.
    void onActionUtilisateur(int nAction);
    // The opening is complete: the measurement of the opening ends.
    void onFinOuvre();
    // Hands the window's use time (inactive periods left out) to the
    // machine's telemetry parameters.
    void _EnvoieRapporTelemetrie();
    void _TelemetrieOnFerme();
    // Reports and starts measuring afresh (the application's flush).
    void FlushTelemetrie();
    // The window in the virtual machine's memory dump: itself (kind 20, its
    // size with its four texts), each of its objects that has a size (kind
    // 21, owned by the window, then what the object adds), its background
    // image when one is loaded.
    void DumpMemoireFen(class IDumpMemoire* piDump);
    // The criteria of the results shown over the window (left as they are
    // when it shows none).
    void GetCritereTlm(struct STCritereResTlm* pstCritere);
    void SetResultatTelemetrieVisibleFaux() {}
    void InvalidateCalqueTlm() {}
    const CTelemetrieObj& clGetTelemetrieFen() const { return m_stTelemetrie.clMesure; }
    const CChronoObj& clGetChronoInactifTlm() const { return m_stTelemetrie.clChronoInactif; }
    int64_t nGetTempsInactifTlm() const { return m_stTelemetrie.nTempsInactif; }
    // ---- end telemetry hooks ----
    // Set once a closing was accepted.
    bool bFermee() const { return m_stFermeture.bFermee != 0; }
    // The closing codes run (default) or are skipped.
    void SetCodesFermetureActifs(bool b) { m_stFermeture.bCodesActifs = b ? 1 : 0; }
    bool bCodesFermetureActifs() const { return m_stFermeture.bCodesActifs != 0; }
    // Set from the start of the destructor.
    bool bEnDestruction() const { return m_stFermeture.bEnDestruction != 0; }
    // The function that receives the window's return value once it closed
    // (an asynchronous caller's); it runs later on the GUI thread with its
    // own copy of the value. An empty function forgets it.
    using PFNCallbackFermeture = std::function<void(const CAny&)>;
    void SetCallbackFermeture(PFNCallbackFermeture pfn) { m_stFermeture.pfnCallback = std::move(pfn); }
    // For type 3 a new CControleurFenPrincipale_QT; null for another type.
    CControleurBase* vpclCreateControleur(int nType) override;
    // The window's controller, null without one (or of another kind).
    class CControleurFenPrincipale_QT* pclGetControleurFenPrincipale();
    // The controller's flags: the resize code runs, the context help runs
    // (false without a controller).
    bool bInResizeFen();
    bool bInContextHelp();
    // ---- end F ----
    // ---- N: operations of the window functions and of the old name syntax ----
    // The size set by FenTaille (screen pixels).
    // A live window that is not resizable is pinned to the new size first
    // (FenPrincipaleTaille.cpp).
    void SetFenTaille(int nLargeur, int nHauteur);
    // The size that adaptation to the content would give (nDirection 1
    // width, 2 height): the current outer size, replaced by the target of
    // the automatic size when it applies (FenPrincipaleTaille.cpp).
    void GetTailleAdapteAuto(int nCause, int nDirection, tagSIZE* pstTaille);
    // The window's cancel button (FenPrincipaleFocus.cpp), null when none.
    CChamp* pclFindBtnAnnulation() { return _pclFindBtnAnnulation(); }
    // The mode the window really opens in (its position setting).
    int _eGetModeOuvertureReel() const { return m_eModeOuverture; }
    // Option characters of the old name syntax: the start setting (1 or 2)
    // and the switch of option character 5.
    void SetDemarrageOuverture(int n) { m_nDemarrageOuverture = n; }
    int nGetDemarrageOuverture() const { return m_nDemarrageOuverture; }
    void SetOption5Ouverture(int n) { m_nOption5Ouverture = n; }
    int nGetOption5Ouverture() const { return m_nOption5Ouverture; }
    // The window or control that opened it (not counted), and the opening
    // helpers' access to the window's private automatic sizing.
    void SetOuvrant(CObjetAPCodeOBJ* pcl) { m_pclOuvrant = pcl; }
    CObjetAPCodeOBJ* pclGetOuvrant() const { return m_pclOuvrant; }
    friend class CComposanteOBJ;
    // ---- end N ----
    // ---- I: interface aggregate, fixed answers, stored settings (FenPrincipaleInterface.cpp) ----
    // The aggregate reads and writes the window's settings itself.
    friend class CIFenPrincipale;
    // The window's aggregate is a CIFenPrincipale, made on first request and
    // destroyed with the window (DestroyAgregat).
    void CreateAgregat() override;
    // The window's interface with one more reference on the window.
    class IFenPrincipale* PIGetIFenPrincipale();
    // The window's IFenCommun (the first pointer of its IFenPrincipale),
    // with one more reference on the window.
    void* pclCreateIFenCommun() override;
    // The aggregate's interface without reference; null before the first request.
    class IFenPrincipale* pclGetAgregatFen() const;
    // Destroys the aggregate and clears the pointers (the destructor, first).
    void _DetruitAgregatFen();
    // 1: the object kind of a window.
    uint32_t dwGetId() const { return 1; }
    // The event codes a window may carry, each table ended by -1.
    const int32_t* pclGetTablePcodeUtilise() override;
    const int32_t* _vpclGetTablePcodeOptionnelUtilise() override;
    // The alias when not empty, else the name (pszGetAlias).
    using CObjetAPCodeOBJ::GetNomComplet;
    void GetNomComplet(CTString* psNom) const;
    // No automatic scroll bar is shown by this window yet.
    bool bGetAscenceurAutoVertPresent() const { return false; }
    bool bGetAscenceurAutoHorzPresent() const { return false; }
    // Mobile window types 0, 4 and 5 are free windows; the others maximised.
    bool bEstLibreEnMobile() const { return m_eTypeCE == 0 || m_eTypeCE == 4 || m_eTypeCE == 5; }
    bool bEstMaximiseeEnMobile() const { return !bEstLibreEnMobile(); }
    // The image of that name and loading flag a button of the window already
    // loaded: buttons keep no image the window can share yet, so none.
    class IImagePNT* pclFindImageBtnDejaCharge(const wchar_t* pszNom, int nFlag);
    // The application's test factory; none for a window with the no-test-hook flag.
    ITestFactory* _piGetTestFactory();
    // The stored callbacks and settings (not used on this platform).
    void SetThumbnailButtonCallback(void* pCallback) { m_stInterface.pCallbackVignette = pCallback; }
    void* pGetThumbnailButtonCallback() const { return m_stInterface.pCallbackVignette; }
    void SetCBOnOuvreSansContexteKLE(void* pCallback) { m_stInterface.pCallbackOuvreSansContexte = pCallback; }
    void* pGetCBOnOuvreSansContexteKLE() const { return m_stInterface.pCallbackOuvreSansContexte; }
    // The window's own telemetry result parameters (not owned), null when none.
    class IParamResultatTlm* piGetParamResultTlmFenetre() const { return m_stInterface.piParamResultTlm; }
    // ---- telemetry results (FenPrincipaleResultatsTlm.cpp) ----
    // The window's results object with one reference for the caller, or
    // null: nothing on this platform makes one.
    class IResultatTelemetrieFen* piGetResultatTelemetrie();
    // The window's own result parameters, else the application's; unchecked.
    class IParamResultatTlm* _piGetParamResultTlmSansVerif() const;
    // The parameters in use: the window's own when it has some, else the
    // application's; null unless their configuration identifier is set (a
    // window whose own parameters lack one uses none).
    class IParamResultatTlm* piGetParamResultTlm() const;
    // Whether the results show when the window is first shown.
    bool _bAfficheResultatTlmOuverture();
    // Showing the results builds the initial criteria; nothing more here.
    void SetResultatTelemetrieVisibleVrai();
    void CMD_ToogleResultatTelemetrie();
    // The initial criteria: the persisted minimum rate and flags, then the
    // period of the parameters in use.
    void _InitCriteteInitiaux(class CCritereResTlm* pclCritere);
    static void sInitCriteteInitiaux(class IParamResultatTlm* piParam, class CCritereResTlm* pclCritere);
    // The window's name; empty without one.
    void vGetNomPourTelemetrie(CTString& sNom) override;
    // ---- end telemetry results ----
    // The template name: "?" for a non-zero n, empty for 0.
    void SetAvecGabaritEd(int n) { m_stInterface.sNomGabarit = n ? L"?" : L""; }
    const wchar_t* pszGetNomGabarit() const { return m_stInterface.sNomGabarit.pszGet(); }
    // The anchoring base from an outer size: (w + inner width - width,
    // h + inner height - height).
    void SetSizeBaseAncrage(int nLargeur, int nHauteur);
    // The icon's name; no icon is shown on this platform.
    void SetIcone(const wchar_t* pszNom) { m_sIcone = pszNom ? pszNom : L""; }
    // The VGA factor, kept only from 100 to 200.
    void SetFacteurVga(int n);
    // The window opened from (interface or window): a window whose own parent
    // is this one, and the parent it already has, are ignored.
    void SetParent(CFenPrincipale* pclParent);
    // The group operations (FenPrincipaleGroupes.cpp): CreeGroupe answers
    // non-zero when the group existed already, RenommeGroupe 0 when renamed;
    // the visitors are an IVisiteurGroupe and an IVisiteurObjetAPcode (block E).
    // The operations of later window services (walks and moves of the
    // controls, menus by interface, popups, mobile platforms), neutral until
    // they exist.
    virtual int CreeGroupe(const wchar_t* pszNom);
    virtual void SupprimeGroupe(const wchar_t* pszNom);
    virtual int RenommeGroupe(const wchar_t* pszAncien, const wchar_t* pszNouveau);
    virtual const wchar_t* pszGetNomGroupe(int i);
    virtual int bGroupeExiste(const wchar_t* pszNom);
    virtual int VisiteGroupe(void* piVisiteur);
    virtual int VisiteChampDuGroupe(const wchar_t* pszGroupe, void* piVisiteur);
    virtual int VisiteTout(void* piVisiteur, int eMode);
    virtual void ChangePositionChamp(CChamp* pclChamp, int nPosition, int eOrdre);
    // The menus' interfaces, with one reference; AddCtxMenu takes its own.
    virtual class IMenu* pIGetMenu();
    virtual class IMenu* pIGetCtxMenu(const wchar_t* pszNom);
    virtual void AddCtxMenu(class IMenu* piMenu);
    virtual const wchar_t* pszGetCtxMenuName(int i);
    virtual int bDeleteCtxMenu(const wchar_t* pszNom);
    // The popup's anchor interface (else its source's), with one reference; null when none.
    virtual class IObjetAPCodeOBJ* pIGetChampPopUp(int n);
    virtual void SetIPlateformeCE(class IPlateforme* pi);
    virtual void SetOrienationFenAndroid(int eOrientation);
    virtual void SetBackNeFermePasAndroid(int b);
    // Neutral on this platform: false, 0 or null, or nothing done.
    using CFenCommun::_vSerialize;
    void _vSerialize(CKVBuffer&, const COptionsSerializeObj&) override {}
    bool vbIgnoreTailleMinWin32() const { return false; }
    bool vbAvecGesturePullToRefresh() const { return false; }
    bool bFenetrePageSheet() const { return false; }
    bool bFenMobileDansEcranClippe() const { return false; }
    bool bInCreate() const { return false; }
    void DeclareCodeCUF(int) {}
    void SetCUFAutorise(int) {}
    bool bGetCUFAutorise() const { return false; }
    void UnDeclareCodeCUF(int) {}
    void SetPlatformeMobile_PourMigrationPre21(int) {}
    void SetAsComboDD(int) {}
    bool bOuverteMaisInvisible() const { return false; }
    void _UpdateWindowNow() {}
    bool bEstFenPatienceAvantImpression() const { return false; }
    bool bEstFenPRN() const { return false; }
    void CopieTo(CFenPrincipale*) {}
    void xSauve(CSimpleBuffer*) {}
    void _SauveDansSimpleBuf(CSimpleBuffer*) {}
    void SetGenreMDI(int) {}
    int eGetGenreMDI() const { return 0; }
    void SetReductionZoneMDI(const tagRECT*) {}
    void GetReductionZoneMDI(tagRECT*) const {}
    void SetAutoCompacteBarreDOutil(int) {}
    bool bGetAutoCompacteBarreDOutil() const { return false; }
    bool bBarreDOutilPresente() const { return false; }
    void FenEtat1erPlan() {}
    void SetNbOptionMenuPrincipalePhone7(int) {}
    int nGetNbOptionMenuPrincipalePhone7() const { return 0; }
    void* piCreeFlux(const wchar_t*) { return nullptr; }
    void SupprimeFlux(const wchar_t*) {}
    void RenommeFlux(const wchar_t*, const wchar_t*) {}
    int nGetNbFlux() const { return 0; }
    void* piGetFlux(int) { return nullptr; }
    bool bFluxExiste(const wchar_t*) const { return false; }
    void SetModeMigreVersNouveau(int) {}
    void SetParamPlateformeCE_OBSOLETE(void*) {}
    void SetTypeCE(int) {}
    void SetBtnOKBarreDeTitreCE(int) {}
    void ForceAlphabetEdition(int) {}
    void ForceCodePageEdition(int) {}
    void SetTypeAnimOuverture(uint32_t) {}
    uint32_t dwGetTypeAnimOuverture() const { return 0; }
    void SetDureeAnimOuverture(uint32_t) {}
    uint32_t dwGettDureeAnimOuverture() const { return 0; }
    void SetTypeAnimFermeture(uint32_t) {}
    uint32_t dwGetTypeAnimFermeture() const { return 0; }
    void SetDureeAnimFermeture(uint32_t) {}
    uint32_t dwGettDureeAnimFermeture() const { return 0; }
    void SetEffetSurFenInactives(int) {}
    bool bGetEffetSurFenInactives() const { return true; }
    void RestaureEtatSiHostWin32() {}
    void* piGetTableEveAnimChampOB() { return nullptr; }
    int _nEmuleWsClipChildren() const { return 0; }
    bool bAccepteEngorgementAnimation() const { return false; }
    void CopieFormulaire() {}
    void ColleFormulaire() {}
    bool bCopieFormulairePossible() const { return false; }
    void* pGetIOSViewController() { return nullptr; }
    void* piGetIFIPourFSelecteur() { return nullptr; }
    void SetImageLoaderEd(void*) {}
    void* piGetImageLoaderEd() { return nullptr; }
    void SetInfoSimulationObj(void*) {}
    void SetInfoLangueEd(void*) {}
    void* vpiImageFenetre() { return nullptr; }
    bool bAppliqueModifEditionEnExec() const { return false; }
    // An empty rectangle.
    void GetRectBoutonMCU(tagRECT* prc) const {
        if (prc) *prc = tagRECT{0, 0, 0, 0};
    }
    void GetTailleUtile(tagSIZE*) const {}
    void GetTailleVisible(tagSIZE*) const {}
    // ---- end I ----
    // ---- E: groups of controls and group queries (FenPrincipaleGroupes.cpp) ----
    // The group list is sGetDescriptionGroupes(): every name as typed, each
    // followed by "\r\n", in creation order; names compare in their standard
    // form (case and accents folded).
    //
    // What VisiteGroupe hands each group name to; an answer of 2 stops the walk.
    class IVisiteurGroupe {
    public:
        virtual int veVisiteGroupe(const wchar_t* pszNom) = 0;

    protected:
        ~IVisiteurGroupe() = default;
    };
    // What VisiteChampDuGroupe hands each member's interface to; an answer of
    // 2 stops the walk.
    class IVisiteurObjetAPcode {
    public:
        virtual int veVisiteObj(class IObjetAPCodeOBJ* piObjet) = 0;

    protected:
        ~IVisiteurObjetAPcode() = default;
    };
    // The answer of a visitor that stops a walk.
    static constexpr int VISITE_STOP = 2;
    // 1 when a group of that name exists.
    int bGroupeExisteStandard(const CNomStandard& clNom);
    // The members of a group: the controls of the internal window control
    // pclFenInterne (all of them, at any depth) or, without one, every control
    // of the window; then the options of the main menu and of every context
    // menu that belong to the group. Not owned.
    std::vector<CObjetAPCodeOBJ*> _pclGetListeObjetGroupe(const wchar_t* pszGroupe, CChamp* pclFenInterne = nullptr);
    // Writes the property on every member in list order; a member without the
    // property is skipped, any other error propagates.
    void SetProprieteGroupe(const wchar_t* pszGroupe, int nPropriete, const CAny& clValeur);
    void ChangeEtatGroupe(const wchar_t* pszGroupe, int eEtat);
    // Controls are shown or hidden directly, other members get Visible.
    void ChangeVisibiliteGroupe(const wchar_t* pszGroupe, int bVisible);
    void SetRestrictionGPUGroupe(const wchar_t* pszGroupe, int eEtat);
    void ResetValueAllChampGroupe(const wchar_t* pszGroupe, int nFlags);
    // The value of the first member that gives it: 1; 0 when none does.
    bool bGetProprieteGroupe(const wchar_t* pszGroupe, int nPropriete, CAny* pclValeur);
    bool bGetVisible1erDuGroupe(const wchar_t* pszGroupe);
    bool bGetModifieGroupe(const wchar_t* pszGroupe);
    int nGetNbChampGroupe(const wchar_t* pszGroupe, CChamp* pclFenInterne = nullptr);
    CObjetAPCodeOBJ* pclGetObjetGroupeByIndice(const wchar_t* pszGroupe, int i, CChamp* pclFenInterne = nullptr);
    // The state of the first control of the group; 0 when it has none.
    int eGetEtat1erDuGroupe(const wchar_t* pszGroupe);
    // Every control of the group takes the link; the first refusal answers false.
    bool bSetLienAsTextGroupe(const wchar_t* pszGroupe, const wchar_t* pszLien, CXError* pclErreur);
    void ResetLienNQGroupe(const wchar_t* pszGroupe);
    // The parent widget shared by the controls of the member list, the
    // window's own widget first.
    QWidget* _hGetBestHwndParentOPGroupe(const std::vector<CObjetAPCodeOBJ*>& tabMembres);
    // ---- end E ----
    // ---- GP: group objects for the language (FenPrincipaleGroupes.cpp) ----
    // The group object of that name, null when the window has no such
    // group. The window keeps the objects it made (one per group name, kept
    // until the window goes, then detached): the answer is not referenced
    // for the caller, like the other answers of a name lookup.
    CGroupeChamp* pclGetGroupeFromName(const CNomStandard& clNom);
    // ---- end GP ----
    // ---- A: persistence of placement and values ----
    // (FenPrincipalePersistance.cpp) The placement and the controls' values
    // kept under the persistence path between runs.
    // Persistence options: bit 0 keeps the placement from being saved, bit 1
    // the controls' values.
    void SetOptionsPersistance(unsigned n) { m_stPersistance.nOptions = n; }
    unsigned nGetOptionsPersistance() const { return m_stPersistance.nOptions; }
    // Set once the closing save has run.
    bool bParametresSauves() const { return m_stPersistance.bSauves != 0; }
    // The controls' configuration, their values unless bSansValeurs (or
    // option bit 1), then the placement.
    void SauveParametres(int bSansValeurs);
    // The controls' configuration and values without the placement.
    void SauveValeursPersistantes();
    // The alias is the window's name, "_" and seven hexadecimal digits.
    static bool _bAliasEstFormeSurLAdresse(const wchar_t* pszAlias, const wchar_t* pszNom);
    // The window's identity and design size as decimal text: form 0 from the
    // initial client size, form 1 from the initial size of the whole window.
    void __CalcCheckSumConfiguration(CTString* psCheckSum, int nForme);
    virtual void _vCalcCheckSumConfiguration(CTString* psCheckSum) { __CalcCheckSumConfiguration(psCheckSum, 0); }
    void GetCheminCleConfiguration(CTString& sChemin) override;
    void GetCheckSumConfiguration(CTString& sCheckSum) override;
    // Field nIndice (from 0, comma-separated) of a stored text as a decimal
    // integer: optional sign, at least one digit, reading stops at the first
    // other character. False for a missing or empty field, no digit, or a
    // value outside 32 bits.
    static bool _bExtraitIntFromStrSauveOuverture(const CTString& sTexte, int nIndice, int* pn);
    // The stored value pszNom under the persistence path, its fields 0 and 1.
    bool _bRead2PersistantINT(const wchar_t* pszNom, int* pn1, int* pn2);
    // The stored placement texts (present flag and text of each value).
    struct STTextesPlacement {
        bool bChecksum = false, bMaximise = false, bPosition = false, bTaille = false, bDelta = false;
        CTString sChecksum, sMaximise, sPosition, sTaille, sDelta;
    };
    // What the window brings to the restoring of a placement.
    struct STCadrePlacement {
        CTString sCheckSum0, sCheckSum1;
        bool bRedimensionnable = true;
        int nLargeurMin = 0, nHauteurMin = 0, nLargeurMax = 20000, nHauteurMax = 20000;
    };
    // The stored placement applied to *prc (sizes in 1..8000, minimum and
    // maximum, a fixed window keeping its size): 1 when *prc was replaced,
    // *pbMaximise the stored maximised state. Pure: the fuzzed reading.
    static int s_nAppliquePlacement(const STTextesPlacement& stTextes, const STCadrePlacement& stCadre, tagRECT* prc,
                                    int* pbMaximise);
    // Whether rc meets one of the rectangles (available screen areas).
    static bool s_bRencontreEcrans(const tagRECT& rc, const std::vector<tagRECT>& tabEcrans);
    // A stored size exists and will be applied: the opening skips the
    // automatic size.
    bool _bTailleUtilisateurARestaurer();
    void SetSauvePositionFenetre(bool b) { m_bSauvePositionFenetre = b ? 1 : 0; }
    // ---- end A ----
    // ---- C: focus, tab order, access keys, default and cancel buttons (FenPrincipaleFocus.cpp) ----
    // What the window asks of controls that live in areas above this one
    // (buttons, combo boxes, scroll bars, image controls): each area fills
    // its entries once; an empty entry answers no (kind 0).
    struct STReponsesChampsFocus {
        bool (*pfnBoutonDefaut)(CChamp* pclBouton) = nullptr;        // the default push button
        int (*pfnGenreBouton)(CChamp* pclBouton) = nullptr;          // 1 validation, 3 cancel
        bool (*pfnComboOuverte)(CChamp* pclCombo) = nullptr;         // its list is open
        bool (*pfnAscenseurVertical)(CChamp* pclAscenseur) = nullptr;
        bool (*pfnImageAscenseurAuto)(CChamp* pclImage) = nullptr;   // automatic bars in effect
    };
    static STReponsesChampsFocus& s_ReponsesChampsFocus();
    // The type ids and button kinds the rules below test.
    static constexpr uint32_t ID_BOUTON = 4, ID_COMBO = 14;
    static constexpr int GENRE_BOUTON_VALIDATION = 1, GENRE_BOUTON_ANNULATION = 3;
    // Options bit of the access keys: controls on inactive panes answer too.
    static constexpr unsigned LETTRE_APPEL_VOLETS_INACTIFS = 0x8000u;

    // The window gets the focus: the focus control keeps or takes it, else
    // the object the application's code asked the focus for (when it is in
    // this window), else, once the declaration code ran, the first control.
    void DonneFocusChampSurPriseDeFocusFenetre();
    // From pclChamp (null: the first control of the window, cause 5 when
    // bParProgramme, else 1); the window's own widget without controls.
    void DonneFocusSuivant(CChamp* pclChamp, int bParProgramme);
    void DonneFocusPrecedent(CChamp* pclChamp);
    // No other control of the window is in the tab order.
    bool _bIsAloneInTabOrder(CChamp* pclChamp);

    // Access keys: the control may answer (enabled, visible, and, unless
    // bit 0x8000 of the options, not on an inactive pane); the first of a
    // list that may answer and knows the key; the search among the active
    // panes of the tab controls; the whole search (the panes shown first).
    static bool _sbOkExecLettreAppel(CChamp* pclChamp, unsigned nTouche, unsigned nOptions);
    static CChamp* _spclChercheChampLettreAppel(const CTTableauPtr<CChamp>& tabChamps, unsigned nTouche,
                                                 unsigned nOptions);
    CChamp* _pclPreChercheChampLettreAppel(unsigned nTouche, unsigned nOptions);
    CChamp* _pclChercheChampLettreAppel(unsigned nTouche, unsigned nOptions);
    // No key is taken or filtered by the window on this platform.
    bool bLettreAppelUtilisee(unsigned /*nLettre*/, wchar_t* /*pszNom*/, int /*nTaille*/) { return false; }
    bool bVirtkeyAUnRaccourci(int /*nVirtKey*/, unsigned /*nModif*/) { return false; }
    bool bFiltrageKeyDown(int /*nVirtKey*/, unsigned /*nModif*/, unsigned /*nOptions*/) { return false; }

    // Buttons: the default one (validated by Enter), the first enabled and
    // visible cancel button, validation button.
    CChamp* pclFindDefaultButton();
    CChamp* _pclFindBtnAnnulation();
    CChamp* _pclFindBoutonValidation();
    bool bBoutonValidationPresent() { return _pclFindBoutonValidation() != nullptr; }
    // The control Page Up and Page Down scroll: the first visible vertical
    // scroll bar or image control with automatic scroll bars.
    CChamp* pclGetMeilleurChampPourPageUpDown();
    // The first combo box whose list is open; closing every open list
    // (true at the first control that closed one).
    CChamp* pclGetComboOuverte();
    bool bFermeComboOuvertes(int nOption);
    // Every control of the window at any depth, in list order.
    void _GetTousLesChamps(CTTableauPtr<CChamp>& tabChamps) const;
    // ---- end C ----
    // ---- B: sizing, automatic size and layouts (FenPrincipaleTaille.cpp, FenPrincipaleAgencement.cpp) ----
    // The common initial size, then the initial client size and the
    // anchoring base taken from it.
    void SetSizeInitiale(int nLargeur, int nHauteur) override;
    // The initial outer size set from the initial client size.
    void _MAJTailleTotaleInitialeFromClient();
    // The initial client size given in screen pixels.
    void SetTailleClientInitialeEcr(int nLargeur, int nHauteur) {
        SetTailleClientInitiale(nConvertAPIVersKV(nLargeur), nConvertAPIVersKV(nHauteur));
    }
    // The anchoring base as a client size (screen pixels).
    void SetSizeBaseAncrageClient(int nLargeur, int nHauteur);
    // The safe minimum plus what the layouts changed of the window's size.
    int nGetLargeurTotaleFenMinAPI();
    int nGetHauteurTotaleFenMinAPI();
    int nGetLargeurClientUtile() { return nGetLargeurInt(); }
    int nGetHauteurClientUtile() { return nGetHauteurInt(); }
    // Centred on the whole screen (halves truncated toward zero).
    void CentreDansEcran();
    // The primary screen: its work area (bZoneTravail) or its whole
    // geometry, right and bottom inclusive as Qt gives them.
    static void sGetRectEcran_QT(tagRECT* prc, int bZoneTravail);
    void GetRectEcran(QWidget* pWidget, tagRECT* prc, int bZoneTravail);
    void _GetRectEcranFen(QWidget* pWidget, tagRECT* prc, int bZoneTravail);
    // The widget's position with the size of its frame; the window's own
    // rectangle when it has no widget.
    void GetRectFenEtCadreOrigineEcran(tagRECT* prc);
    bool bIsZoomed();
    // Parking at (-4000, -4000) and back: the position held before the
    // first park is the one given back.
    void VaHorsEcran();
    bool bEstHorsEcran();
    void RestaureApresHorsEcran();
    // The lock passed to every control, then to the window itself; the
    // answer is whether the window was locked before.
    bool SetLockWindowUpdateFen(int bVerrouille, int nOptions);
    void SetLockWindowUpdate(int bVerrouille, int nOptions) override { SetLockWindowUpdateFen(bVerrouille, nOptions); }
    // The logical resolution fonts are scaled with (96 unless the window's
    // load, edition zoom or large-font setting say otherwise).
    int vnGetDeviceCapsLogPixels(int nUsage) override;
    bool bGrandePoliceOuZoom() override;
    void SetResolutionPolice(int nResolution);
    // Whether the size was set by the program (SetFenTaille).
    bool bTailleParProgramme() const { return m_stTaille.bTailleParProgramme != 0; }
    // The opening placement is fixed: restored from the store, or the
    // window shown once.
    bool bPlacementOuvertureFait() const;
    // Automatic size: whether a visible control anchored to its content
    // asks for it; the target rectangle (options bit 0 keeps the height,
    // bit 1 the width; *pbDeplace tells whether the window moves); the
    // resize itself with its notices to the controls (cause 1 at opening,
    // 0 from the language).
    bool _bAvecAdaptionTailleAuto();
    bool _bGetRectAdapteTailleAuto(tagRECT* prc, int* pbDeplace, unsigned nOptions);
    void AdapteTailleAuto(int nCause, unsigned nOptions);
    void _ForceMinMaxDimention(tagRECT*) override {}
    // Layouts: whether the table exists with alternatives, an index valid
    // for it (negative ones are), the current one (-1 without a table).
    bool bPossedeAgencements();
    bool bAgencementValide(int nIndice);
    int nGetAgencementCourant();
    void VisiteToutSurchargeAgencement(class IVisitSurchargeAgencement* piVisiteur);
    // The target of the choice: the window's size in product units (or
    // none with flag bit 0, the options then the flags), orientation applied.
    void _GetInfoRechAgencement(tagSIZE* pstTaille, unsigned* pnOptions, unsigned nFlags);
    // The best layout for the cause (0 opening, 1 from internal windows, 2
    // from the program); -1 without alternatives or in edition mode.
    int nRechercheMeilleurAgencement(int eCause);
    // The best layout's outer size in screen pixels; false without one.
    bool bGetTailleMeilleurAgencement(int nFlags, tagSIZE* pstTaille);
    // Applies layout i (nothing for the current one or an invalid index).
    void AppliqueAgencement(int nIndice, int eCause, int* pbChange);
    void ChoisiEtAppliqueMielleurAgencement(int eCause);
    // The choice passed on to the internal windows of the window.
    void ChoisiEtAppliqueMielleurAgencementFI(int eCause);
    void _ChoisitEtAppliqueAgencement(int nCause) { ChoisiEtAppliqueMielleurAgencement(nCause); }
    bool bChoixAgencementEnCours() const { return m_stTaille.bChoixAgencement != 0; }
    bool bApplicationAgencementEnCours() const { return m_stTaille.bApplicationAgencement != 0; }
    // ---- Overlap lists held while many controls move (ConteneurChampOrdres.cpp) ----
    // While held, a control of this window whose lists are to be rebuilt is
    // only noted; the last release rebuilds each container concerned once
    // (the nested ones first, then the containers holding them), so that a
    // layout moving every control rebuilds the lists once, not per control.
    // The last release leaves the rebuild to the first reader or writer of
    // the lists (CChamp::sRegleSuperpositions), so that a window moved
    // again before anything reads them is rebuilt once.
    void TientListesSuperposition() { ++m_nTenueSuperposition; }
    void RelacheListesSuperposition();
    // Whether this window's lists wait to be made.
    bool bSuperpositionARegler() const { return m_bSuperpositionARegler; }
    // The window's record read with its controls leaves their lists to be
    // made when they are first read or changed, as a layout's release does:
    // called by the window's container at the end of its controls' reading;
    // false, nothing done, when the window is not being read. The lists are
    // then what the container's InitListeZOrder makes at that point.
    bool bDiffereListesLecture();
    // The window leaves the windows whose lists wait, its notes and its
    // reading's lists dropped unmade: a closed or destroyed window's
    // controls are never paired again (their lists would hold references
    // on one another that nothing gives back).
    void OublieListesEnAttente();
    // ---- Controls a layout walks (FenPrincipaleAgencement.cpp) ----
    // While held, a control of this window that its container lets go keeps
    // that last reference until the last release: a layout walks the
    // window's controls without taking a reference on each, and none of
    // them is freed under it by code the layout runs.
    void TientChampsAgencement() { ++m_nTenueChamps; }
    void RelacheChampsAgencement();
    // Takes over the container's reference on pclChamp while held (true);
    // false, nothing done, otherwise.
    bool bDiffereLiberationChamp(CChamp* pclChamp);
    // The window's controls for a layout when they are its children alone
    // (none holds controls, none is a table or an internal window, every
    // one of this window): made once and kept while no list of controls
    // changes, lent until RendChampsSansFils. Null otherwise, or when lent.
    const std::vector<CChamp*>* pvPrendChampsSansFils();
    void RendChampsSansFils() { m_bChampsSansFilsPretes = false; }
    // Makes the lists of every window whose lists wait (CChamp::
    // sRegleSuperpositions).
    static void _sRegleSuperpositionsEnAttente();
    // Notes the control while the lists are held (once until the release,
    // without a reference); false when they are not held.
    bool bNoteSuperpositionEnAttente(CChamp* pclChamp);
    // A noted control that goes before the release leaves the notes.
    void OublieSuperpositionEnAttente(CChamp* pclChamp);
    // Moves the notes into vNotes (the entries of controls gone dropped),
    // each control forgetting it was noted.
    void _OublieToutesSuperpositionsEnAttente(std::vector<CChamp*>& vNotes);
    // Rebuilds the lists of the containers of the noted controls (the
    // nested ones first, then the containers holding them), the notes
    // emptied.
    void _RefaitSuperpositionsNotees();
    // This window taken out of the windows whose lists wait.
    void _OublieSuperpositionARegler();
    // The window listed among those whose lists wait, once.
    void _NoteSuperpositionARegler();
    // ---- end B ----
    // ---- D: sister and child windows, modality, popups, planes (FenPrincipaleFilles.cpp) ----
    // The other open windows of the same message loop, of the same parent,
    // and the first open child; null when none.
    CFenPrincipale* pclFind1stSoeurModale();
    CFenPrincipale* pclFind1stSoeur();
    CFenPrincipale* pclFind1stFille();
    // Every open window run by the loop of pclAncien is run by pclNouveau's
    // from now on (references moved); pclNouveau takes the ownership count.
    static void ChangeMessageLoop(CFenPrincipale* pclAncien, CFenPrincipale* pclNouveau);
    // The window whose modal loop runs this window (null when none) and the
    // number of windows its own loop runs.
    CFenPrincipale* pclGetMessageLoop() const { return m_stFilles.pclBoucle; }
    int nGetNbPossessionBoucle() const { return m_stFilles.nPossessionBoucle; }
    // The loop that runs this window; before Dispatch_NewFenPrinpale only.
    void SetMessageLoop(CFenPrincipale* pclBoucle) { m_stFilles.pclBoucle = pclBoucle; }
    // A new window joins its loop: one reference on the loop's window and
    // one more window counted there (nothing for a special load).
    void Dispatch_NewFenPrinpale();
    // The modal windows open below this one, at any depth.
    void IncrementeNbFilleModale();
    void DecrementeNbFilleModale();
    int nGetNbFilleModale() const { return m_stFilles.nNbFilleModale; }
    bool bFilleModaleOuverte() const { return m_stFilles.nNbFilleModale > 0; }
    bool bFilleDirecteModaleOuverte();
    void FermeToutesLesFilles();
    void SetParent(class IFenPrincipale* piParent);
    // The parent the application holds for the next opening (null when none).
    void* __hGetHwndParentOuvre();
    // The same-name sisters of this window (same loop, same name, visible).
    void _GetListeSoeurDeMemeNom(std::vector<CFenPrincipale*>* ptab);
    // Whether one listed window has its frame origin at the rectangle's corner.
    static bool _bFenetreExistAtPos(const std::vector<CFenPrincipale*>& tab, const tagRECT& rc);
    // Moves the rectangle of a second instance off the corner an open window
    // holds (bit 0: same-name sisters only, for opening mode 0; bit 2:
    // upwards and leftwards): true when it was moved.
    bool _bDecaleRectOuverture2emeInstance(tagRECT* prc, unsigned nOptions);
    bool _bMaximiseOuverture();
    // The maximise-at-opening setting: 1 maximise, 2 never, else the mode's.
    void SetMaximiseOuverture(int e) { m_stFilles.eMaximiseOuverture = e; }
    // Set by the opening of a child whose parent runs code when it closes.
    void SetNotifieParent(bool b) { m_stFilles.bNotifieParent = b ? 1 : 0; }
    bool bNotifieParent() const { return m_stFilles.bNotifieParent != 0; }
    // Set while this window runs its child-closing code (event 177).
    bool bInCodeFermetureFille() const { return m_stFilles.bInCodeFermetureFille != 0; }
    // The application becomes active (event 220) or loses activation (221).
    void ExecuteCodeActivationAppli();
    void ExecuteCodeDesactivationAppli();
    // The window is a popup of the source object (options, anchor: the source
    // when none is given); the objects are not counted.
    void SetAsPopup(CObjetAPCodeOBJ* pclSource, unsigned nOptions, CObjetAPCodeOBJ* pclAncre);
    CObjetAPCodeOBJ* pclGetSourcePopup() const { return m_stFilles.pclSourcePopup; }
    CObjetAPCodeOBJ* pclGetAncrePopup() const { return m_stFilles.pclAncrePopup; }
    unsigned nGetOptionsPopup() const { return m_stFilles.nOptionsPopup; }
    bool vbFermeSiPopupEtPerteFocus(QWidget* /*pWidget*/) { return true; }
    void _AjusteRectOuverturePopUp(tagRECT* /*prc*/) {}
    // The plane object of that name (one reference), null when none.
    class CPlan* pclGetPlanFromName(const CNomStandard& clNom);
    // The window whose common part owns the widget, null when none.
    static CFenPrincipale* spclGetFenetreFromHwnd(QWidget* pWidget);
    void FermeFen();
    void _TakeMessageLoopOwnership() {}
    bool bIsChildWindowActive() const { return false; }
    bool bIsWindowActive() const { return false; }
    // ---- end D ----
    // ---- view (V) ----
    // The main window's view, for the Qt back end (type 3) only; null otherwise.
    CVueBase* vpclCreateVue(int nType) override;
    // The style the background image is drawn with (the window style's
    // background image style): null when the window has no background image
    // name or its image does not load. The image is loaded on first use and
    // again whenever the name has changed.
    class CStyleImage* _pclGetStyleImageFond();
    // The background image loaded with it (no reference added), null as above.
    class IImagePNT* _piGetImageFondVue();

private:
    // The background image as the view loads it: the image (one reference),
    // the name it comes from, whether that name was tried, and the image
    // style used while the window has no style of its own.
    struct STImageFondVue {
        STImageFondVue() = default;
        STImageFondVue(const STImageFondVue&) = delete;
        STImageFondVue& operator=(const STImageFondVue&) = delete;
        ~STImageFondVue();
        IImagePNT* piImage = nullptr;
        class CStyleImageLocal* pclStyle = nullptr;
        CTString sNom;
        bool bEssaye = false;
    };
    // Loads the current name's image unless that name was the last tried.
    void _ChargeImageFondVue();
    STImageFondVue m_stImageFondVue;

public:
    // ---- end of view ----

    // ---- Container ----
    CFenCommun* pclGetFenCommunForThis() override { return this; }
    void vConvertPointClientConteneurVersClientConteneurParent(tagPOINT* /*pst*/) override {}
    // The window's automatic text colour (FenPrincipaleFond.cpp).
    uint32_t vclGetcouleurTexteAuto() override;

private:
    // The controls noted while the overlap lists are held (an entry made
    // null when its control goes first).
    int32_t m_nTenueSuperposition = 0;
    std::vector<CChamp*> m_vSuperpositionEnAttente;
    // Released with notes, not yet made: chained among the windows whose
    // lists wait (first and last below).
    bool m_bSuperpositionARegler = false;
    CFenPrincipale* m_pclPrecedentARegler = nullptr;
    CFenPrincipale* m_pclSuivantARegler = nullptr;
    inline static CFenPrincipale* s_pclPremierARegler = nullptr;
    inline static CFenPrincipale* s_pclDernierARegler = nullptr;
    // The lists of the window's own container wait since its reading
    // (bDiffereListesLecture); made before the notes.
    bool m_bListesLectureEnAttente = false;
    // The layouts' hold of the controls and the references it took over.
    int32_t m_nTenueChamps = 0;
    std::vector<CChamp*> m_vLiberationsDifferees;
    // The children kept for the layouts, at the count of list changes they
    // were taken at (0: not taken); whether they qualify, whether lent.
    std::vector<CChamp*> m_vChampsSansFils;
    uint64_t m_nListesChampsSansFils = 0;
    bool m_bChampsSansFils = false;
    bool m_bChampsSansFilsPretes = false;
    // The module's count of control-list changes at which the window was
    // last seen to hold no internal-window control (0: not known): the
    // layout choice is passed on without a walk while it still holds.
    uint64_t m_nListesSansFenetreInterne = 0;
    // ---- D: members ----
    QWidget* m_pClientWidget = nullptr;             // the dialog or its inner widget, owned by the dialog
    CComposanteOBJ* m_pclModuleFermeture = nullptr;  // not counted
    // ---- end D ----
    // ---- C: members ----
    // Runs one of the window's own event codes in its context when it is
    // alive and allowed to.
    bool _bExecuteCodeFenetre(eID_FEN_TRAITEMENT eEvenement);
    IVM* m_piVMFenetre = nullptr;  // owned: released by _TermVMFenetre
    uint64_t m_qwHandleCode = 0;
    int32_t m_bPopup = 0;
    INQContextExtended* m_piContexteNQ = nullptr;  // not owned
    int32_t m_bContexteNQPartage = 0;
    int32_t m_eLangue = 0;
    int32_t m_bCodeOuvertureFait = 0, m_bApresInit = 0, m_bValeursRestaurees = 0;
    int32_t m_bFirstResizePending = 0, m_bSansTestFactory = 0, m_bChargementSpecial = 0;
    // ---- end C ----
    // ---- O: members ----
    struct STEtatOuverture {
        STEtatOuverture() = default;
        STEtatOuverture(const STEtatOuverture&) = delete;
        STEtatOuverture& operator=(const STEtatOuverture&) = delete;
        ~STEtatOuverture();
        tagRECT rcOuverture{0, 0, 0, 0};
        int32_t bModal = 0;
        int32_t eRestaureMaximise = 0;  // 0 nothing, 1 maximised, 2 normal
        int32_t bPlacementRestaure = 0;
        tagPOINT ptHorsEcran{0, 0};
        int32_t bPremierAffichage = 0, bAffichageEnCours = 0, bPremiereFenetre = 0;
        int32_t bActivation = 0;
        int32_t bChangementAgencement = 0;
        IParametreFenetre* piParametre = nullptr;  // one reference
        int64_t nContexteFenSuivant = 0;  // the next-window context taken from the application
        int32_t bEnCreation = 0;          // while the window and its controls' widgets are made
        int32_t nMarqueurGPU = 0;
        int32_t nOrigine = 0;
        IBlocTraduction* piBlocTraduction = nullptr;  // one reference
        void* pclFermetureAutoMsgBox = nullptr;       // the application's, not owned
        int32_t bAncrageApplique = 0, bDerniereSansCroissance = 0;
        int32_t bPlacementSauve = 0, bPlacementMaximise = 0;
        tagRECT rcPlacementSauve{0, 0, 0, 0};
    };
    STEtatOuverture m_stOuverture;
    // ---- end O ----
    // ---- T: members ----
    CTString m_sTitreDonne;          // the given title; m_sTitre is the one shown
    // ---- end T ----
    // ---- R: members ----
    struct STProprietesFen {
        int32_t bHorsEcran = 0;             // parked off screen by Etat = 16
        tagPOINT ptAvantHorsEcran{0, 0};    // the position it had before
        CAny clValeurRenvoyee;              // ValeurRenvoyee, any type
        CTString sNomChargement;            // the name the window was loaded under
    };
    STProprietesFen m_stProprietes;
    // ---- end R ----
    // ---- P: members ----
    int32_t m_bUseDecorFond9image = 0;     // the record's nine-image flag
    int32_t m_bModeAucuneImagePourRAD = 0;
    // ---- end P ----
    // ---- F: members ----
    struct STFermeture {
        int32_t bFermee = 0;
        int32_t bCodesActifs = 1;
        int32_t bEnDestruction = 0;
        PFNCallbackFermeture pfnCallback;
    };
    STFermeture m_stFermeture;
    // ---- telemetry hooks: members ----
    struct STTelemetrieFen {
        STTelemetrieFen() = default;
        STTelemetrieFen(const STTelemetrieFen&) = delete;
        STTelemetrieFen& operator=(const STTelemetrieFen&) = delete;
        ~STTelemetrieFen();
        // The window's own measurement holds no reference on the window.
        CTelemetrieObj clMesure{false};
        CChronoObj clChronoInactif;          // runs while the user is inactive for long
        int64_t nTempsInactif = 0;           // milliseconds of the ended inactive periods
        ISystemTimer* piTimerInactif = nullptr;  // owned, made once
    };
    STTelemetrieFen m_stTelemetrie;
    // ---- end telemetry hooks: members ----
    // ---- telemetry results: members ----
    class IResultatTelemetrieFen* m_piResultatTelemetrie = nullptr;  // referenced; no operation here sets it
    // ---- end telemetry results: members ----
    // A data context the window took a share of is given back and forgotten.
    void _LibereContexteNQPossede();
    // ---- end F ----
    // ---- N: members ----
    int32_t m_nDemarrageOuverture = 0;
    int32_t m_nOption5Ouverture = 0;
    CObjetAPCodeOBJ* m_pclOuvrant = nullptr;  // not counted
    // ---- end N ----
    // ---- I: members ----
    // The settings the window keeps only for its interface.
    struct STInterfaceFen {
        uint32_t dwUserContext = 0;
        int32_t nResolutionPolice = 0, nResolutionPoliceCopie = 0;
        int32_t bDesactiveAncrage = 0;
        class IParamResultatTlm* piParamResultTlm = nullptr;  // not owned
        void* pCallbackVignette = nullptr;          // not owned
        void* pCallbackOuvreSansContexte = nullptr;  // not owned
        CTString sNomGabarit;
    };
    STInterfaceFen m_stInterface;
    // ---- end I ----
    // ---- A: members ----
    struct STPersistanceFen {
        uint32_t nOptions = 0;   // bit 0: no placement saved, bit 1: no values
        int32_t bSauves = 0;     // the closing save ran
    };
    STPersistanceFen m_stPersistance;
    // ---- end A ----
    // ---- C: members of the focus ----
    CChamp* m_pclChampFocusPrecedent = nullptr;   // not counted
    CObjetAPCodeOBJ* m_pclObjetSuivant = nullptr;  // not counted
    CChamp* m_pclChampMenuContextuel = nullptr;    // not counted
    // ---- end C ----
    // ---- B: members ----
    struct STTailleFen {
        tagPOINT ptAvantHorsEcran{0, 0};  // kept while parked off screen
        int32_t bTailleParProgramme = 0;
        int32_t bChoixAgencement = 0, bApplicationAgencement = 0;
    };
    STTailleFen m_stTaille;
    class CVisibleForce;
    // ---- end B ----
    // ---- D: members of the window tree ----
    struct STFilles {
        STFilles() = default;
        STFilles(const STFilles&) = delete;
        STFilles& operator=(const STFilles&) = delete;
        ~STFilles();
        CFenPrincipale* pclBoucle = nullptr;  // one reference when bRefBoucle
        int32_t bRefBoucle = 0;
        int32_t nPossessionBoucle = 0;
        int32_t nNbFilleModale = 0;
        int32_t nModaleSoiMeme = 0;  // the counts this window added as a modal window itself
        int32_t eMaximiseOuverture = 0;
        int32_t bNotifieParent = 0, bInCodeFermetureFille = 0;
        uint32_t nOptionsPopup = 0;
        CObjetAPCodeOBJ* pclSourcePopup = nullptr;  // not counted
        CObjetAPCodeOBJ* pclAncrePopup = nullptr;   // not counted
    };
    STFilles m_stFilles;
    // ---- end D ----
    // ---- members of the record and state ----
    void _LitFenetre(CKVBuffer& clBuffer, const COptionsDeserializeObj& clOptions, int* pnVersion,
                     int* peePlateforme);
    void _LitQueue(CKVBuffer& clBuffer, unsigned nVersion);
    void _LitMenus(CKVBuffer& clBuffer);
    void _TaillesApresLecture();
    // Frees what the state owns (the destructor's).
    void _LibereEtat();
    int32_t m_eModeOuverture = 3;
    CTString m_sTitre, m_sImageFond, m_sIcone;
    int32_t m_bBarreMessage = 0, m_bBarreDeTitre = 1, m_bModePageSheet = 0, m_bMenuSysteme = 1;
    int32_t m_bIconeReduction = 1, m_bIconeAgrandissement = 1, m_bAscenceurAuto = 0, m_bRedimentionnable = 1;
    int32_t m_bDeplaceParZoneClient = 0, m_bContextHelpBtn = 0, m_bSauvePositionFenetre = 1;
    int32_t m_bCreateNewNQContext = 0, m_eTypeCadre = 0, m_eGestionGrandePolice = 1;
    CDecor9Images* m_pclDecorFond = nullptr;  // owned; null: no nine-image background
    int32_t m_bFondDegrade = 0;
    CFondDegrade m_clFondDegrade;
    CTString m_sFichierAide;
    int32_t m_nDelaisFermetureAuto = 0;
    CTString m_sBoutonFermetureAuto;
    int32_t m_bAjouteLibFermeAuto = 1;
    CTString m_sGroupesVisibleSiActif;
    CTString m_sDescriptionGroupes;
    int32_t m_nLargeurClientInitiale = 0, m_nHauteurClientInitiale = 0;
    int32_t m_nLargeurClientInitialeEcr = 0, m_nHauteurClientInitialeEcr = 0;
    int32_t m_eTypeCE = 4, m_bBtnOKBarreDeTitreCE = 0, m_bAdapterTaille = 0;
    CTString m_sNomPhysique, m_sFichierParcouru, m_sRubriqueParcourue;
    int32_t m_bDeplaceSourisSurBtnDefaut = 0;
    CTString m_sListeModele;
    int32_t m_bCadreSystemeSousVista = 0;
    tagRECT m_rcUtileGabarit{0, 0, 0, 0};
    CBitOptionFaa m_clOptionFaa;
    int32_t m_bPopover = 0, m_ePlateforme = 0, m_bWidgetAndroid = 0, m_nFrequenceRefreshWidget = 0;
    CTString m_sImagePreviewWidget;
    int32_t m_nFacteurVga = 0;
    CTableAgencement* m_pclTableAgencement = nullptr;  // owned
    int32_t m_eBarreSysIos = 0;
    CTString m_sChaineConservee;
    int32_t m_nEntierConserve = 0;
    uint32_t m_clCouleurTexteAuto = 0xFF000008u;  // the system text colour
    uint32_t m_clCouleurBarreSysteme = 0xFF000001u;
    int32_t m_eModeChangeGabarit = 0, m_eModeClavierVirtuel = 0, m_bOffsetBarreSysteme = 1;
    CPlanDeLaFenetre* m_pclPlans = nullptr;  // owned, made with the window
    // GP: the group objects made for the language, one reference each.
    std::vector<CGroupeChamp*> m_tabGroupeChampObjets;
    CPaletteDonneCouleur* m_pclPalette = nullptr;  // one reference
    int32_t m_bIgnoreThemeSombre = 0, m_bCopieEcranAutorisee = 1, m_bUniteMultiplateforme = 0;
    int32_t m_bPourTraduction = 0, m_bEnLecture = 0, m_bLu = 0;
    CBarreMessage* m_pclBarreMessage = nullptr;  // owned, made with the window
    uint32_t m_clCouleurPropriete = COULEUR_NON_DEFINIE;
    int64_t m_nDebutFermetureAuto = -1;
    int32_t m_nLargeurMinFenKV = 0, m_nHauteurMinFenKV = 0, m_nLargeurMinFenAPI = 0, m_nHauteurMinFenAPI = 0;
    int32_t m_bAutoriseMasquageActionBar = 0, m_bCodeInitExecute = 0, m_bInRedimPourAgencement = 0;
    tagSIZE m_stDeltaDimLayout{0, 0};
    void* m_pObservateurInvalidation = nullptr;  // not owned
    // ---- end of members of the record and state ----
    // ---- members of names and menus ----
    // The owned menus, released with the window (FenPrincipaleNoms.cpp).
    struct CMenusFenetre {
        CMenu* pclPrincipal = nullptr;
        std::vector<CMenu*> tabContextuels;
        CMenusFenetre() = default;
        CMenusFenetre(const CMenusFenetre&) = delete;
        CMenusFenetre& operator=(const CMenusFenetre&) = delete;
        ~CMenusFenetre();
    };
    CSTRStandard m_clAlias;
    int32_t m_bAliasAuto = 0;
    int32_t m_bFenGPU = 0;
    CFenPrincipale* m_pclFenParente = nullptr;  // not counted
    CMenusFenetre m_clMenus;
    // ---- end of members of names ----
    // All the controls, in declaration order; not counted. A double-ended
    // queue: a control that leaves from either end (a window closing its
    // controls in creation order, or the last one made) moves no other.
    std::deque<CChamp*> m_tabDeclares;
    // ---- declared controls by address (FenPrincipaleChamps.cpp) ----
    // The same controls, so that declaring one is not a walk of the list;
    // rebuilt from the list whenever their counts differ.
    mutable kvchamp::CEnsemblePointeurs m_ensDeclares;
    // ---- end of declared controls by address ----
    // The receiver of the deferred keyboard order's call (freed with the
    // window, which drops a call still waiting), and whether one waits.
    QObject* m_pOrdreTabQT = nullptr;
    bool m_bOrdreTabQTDemande = false;
    CChamp* m_pclChampFocus = nullptr;       // not counted
    int32_t m_bModeEdition = 0;
    int32_t m_bEnFermeture = 0;
    int32_t m_bEnPreDestruction = 0;
    int32_t m_bDetruite = 0;
    int32_t m_nPlanCourant = 0;
    int32_t m_nGardePremierAffichage = 0;
    // ---- marks of the language's functions on open windows ----
    int32_t m_bRepeintEnCours = 0;
    int32_t m_bFermeeParBouton = 0;
    uint32_t m_dwFaaFenetre = 0;
    int32_t m_bFermetureAutoArmee = 0;
    // ---- end of marks of the language's functions ----
    // ---- automatic closing ----
    struct STFermeAuto {
        ISystemTimer* piTimer = nullptr;  // owned: one reference; null when no countdown runs
        uint32_t nTickDebut = 0;          // tick count when the countdown started
    };
    STFermeAuto m_stFermeAuto;
    // ---- end of automatic closing ----
};
