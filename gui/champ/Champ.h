// The control base (CChamp), the part every control of a window shares.
// Its primary base is the window-common object on Qt (CFenCommunQT); the
// control is also the target and the source of value bindings and answers
// the development environment's questions on automatic features. It holds
// what a control has because it lives in a window: its window, parent
// control and container, caption, tab stop and tab order, z-order and the
// controls it overlaps, anchoring, planes and panes, the data-file link,
// the initial value, the caches and status bits its operations share.
//
// The class is abstract: a concrete control says its type id (dwGetId)
// and which widget it makes (vpclCreeDispatcherQT).
//
// Bodies: Champ.cpp (lifecycle, attachment, one-line defaults that need
// other classes, overlap lists), ChampArbre.cpp (the control's place in the
// container tree), ChampEnregistrement.cpp (the control-common record and
// the style buffers), ChampEtat.cpp (state, visibility, planes, focus,
// entry and exit codes), ChampProprietes.cpp (common properties).
#pragma once
#include <cstdint>
#include <new>
#include <utility>
#include <vector>

#include "base/containers/ListeDeBuffer.h"
#include "base/containers/Tableau.h"
#include "base/objects/ObjetCible.h"
#include "base/objects/ObjetSource.h"
#include "base/platform/WinGDI.h"
#include "base/serial/KVBuffer.h"
#include "base/strings/Tstring.h"
#include "base/text/Langue.h"
#include "base/values/Any.h"
#include "gui/application/BitOptionFaa.h"
#include "gui/champ/PlanDuChamp.h"
#include "gui/champ/VoletlDuChamp.h"
#include "gui/fenetre/FenCommunQT.h"
#include "gui/lien/LienNQ.h"
#include "gui/style/Style.h"

class CAncrageChampSurColonne;
class CAscenseur;
class CChamp;
class CIChamp;
class IChamp;
class CChampFenetreInterne;
class CChampOnglet;
class CChampSplitter;
class CConteneurChamp;
class CFenPrincipale;
class CInfoCreationFen;
class CMenuContextuelCallback;
class COptionMenu;  // CM
class CModeleDeChamp;
class CRuptureZR;
class CSimpleBuffer;
class CSuperChamp;
class CVoletBase;
class IVueChamp;
struct STInfoSupplCreationExec;
struct STParamAncrage;
struct STParmChangeTaille;
struct STGrowAncrage;
class ISplitterAncrage;

// What the development environment asks of a control about its automatic
// features, designated by their menu identifiers.
class ICKPourDescFAAEd {
public:
    virtual bool vbGetFaaActifFromIdPop(int nIdPop) const = 0;
    virtual void vSetFaaActifFromIdPop(int nIdPop, int bActif) = 0;

protected:
    ~ICKPourDescFAAEd() = default;
};

// A list of controls holding one reference on each, with a cursor: the
// lists of overlapping controls. The controls are held in one array (the
// cursor an index in it, -1 before the start and the count past the end, as
// a linked list's cursor goes off either end), so that adding a control
// makes no allocation of its own and the i-th one is read directly.
class CListeDeCChampAvecRef {
public:
    CListeDeCChampAvecRef() = default;
    ~CListeDeCChampAvecRef() { SupprimeTout(); }
    CListeDeCChampAvecRef(const CListeDeCChampAvecRef&) = delete;
    CListeDeCChampAvecRef& operator=(const CListeDeCChampAvecRef&) = delete;

    // Adds a reference and inserts after the current element (at the end
    // without one) / before it; the new element becomes the current one.
    void AjouteApres(CChamp* pclChamp);
    void AjouteAvant(CChamp* pclChamp);
    // Releases and removes the current element; the previous one becomes
    // current (the new first one when the first went).
    void SupprimeCourant();
    // Empties the list, then releases every element (a release may destroy
    // a control that looks at this list).
    void SupprimeTout();

    int nGetNbElement() const { return static_cast<int>(m_tab.size()); }
    // The i-th element from 0 (the cursor does not move); null outside.
    CChamp* pclGet(int i) const { return i >= 0 && i < nGetNbElement() ? m_tab[static_cast<size_t>(i)] : nullptr; }
    // The current element, null without one.
    CChamp* pclCourant() const { return pclGet(m_nCourant); }
    void VaPremier() {
        if (!m_tab.empty()) m_nCourant = 0, ++s_nGeneration;
    }
    void VaDernier() {
        if (!m_tab.empty()) m_nCourant = nGetNbElement() - 1, ++s_nGeneration;
    }
    // One on / back, off the list at either end; from off the list, back
    // onto the nearest element when moving towards the list.
    void VaSuivant();
    void VaPrecedent();
    // Puts the cursor on the element; false when it is not listed (the
    // cursor then on the last element).
    bool bVaSur(const CChamp* pclChamp);
    bool bContient(const CChamp* pclChamp) const;
    // Whether the list holds exactly these n controls, in this order.
    bool bEgale(CChamp* const* ppChamps, int n) const;
    // The module's count of changes to any such list, its cursor included
    // (GUI thread): while it stands where a container's overlap store noted
    // it, its children's lists are the ones the store recorded.
    static uint64_t s_nGetGeneration() { return s_nGeneration; }

private:
    static uint64_t s_nGeneration;
    void _Insere(size_t nPlace, CChamp* pclChamp);
    std::vector<CChamp*> m_tab;
    int m_nCourant = -1;
};

class CChamp : public CFenCommunQT, public CObjetCible, public CObjetSource, public virtual ICKPourDescFAAEd {
public:
    // Default anchoring rate, in thousandths.
    static constexpr int32_t TAUX_ANCRAGE_DEFAUT = 1000;
    // Tab-order numbers: append at the end when placed; not placed.
    static constexpr int32_t TAB_ORDER_A_LA_FIN = -1;
    static constexpr int32_t NON_PLACE = -2;
    // A colour not captured yet.
    static constexpr uint32_t COULEUR_NON_CAPTUREE = 0xFBADC0DEu;
    // The letter of call marked in the caption (under MASQUE_LETTRE_APPEL).
    static constexpr uint32_t LETTRE_APPEL_DANS_LIBELLE = 0xFFFFu;
    static constexpr uint32_t MASQUE_LETTRE_APPEL = 0x08FFFFFFu;
    // The reserved integer's value when the record does not carry it.
    static constexpr int32_t RESERVE3_DEFAUT = 0x7FFFFFFF;
    // Number of objects the control may own.
    static constexpr int NB_OBJETS_POSSEDES = 6;

    // Anchoring flags: the low 4 bits come from the description.
    enum : unsigned {
        ANCRAGE_Y = 0x0001,
        ANCRAGE_HAUTEUR = 0x0002,
        ANCRAGE_X = 0x0004,
        ANCRAGE_LARGEUR = 0x0008,
        ANCRAGE_HAUTEUR_REDUIT = 0x1000,
        ANCRAGE_LARGEUR_REDUIT = 0x2000,
        ANCRAGE_SPLITTER_HB = 0x4000,
        ANCRAGE_SPLITTER_GD = 0x8000,
    };
    // Status bits 1.
    enum : uint8_t {
        STATUT1_SOURIS_DESSUS = 0x01,
        STATUT1_EN_CODE_SORTIE = 0x02,
        STATUT1_EN_CODE_ENTREE = 0x04,
        STATUT1_EN_ACCEPTE_SORTIE = 0x08,
        STATUT1_INIT_EXECUTE = 0x10,
        STATUT1_DESSIN_ZR = 0x20,
        STATUT1_POPUP_FILLE = 0x40,
        STATUT1_UNICODE = 0x80,
    };
    // Status bits 2.
    enum : uint8_t {
        STATUT2_DESSIN_DESSOUS_EFFET = 0x01,
        STATUT2_ERREUR_EXEC_AFFICHEE = 0x02,
        STATUT2_EN_MAJ_NC = 0x08,
        STATUT2_IGNORE_ANCRAGE = 0x20,
        STATUT2_SANS_ID_PERSISTANCE = 0x40,
    };
    // Status bits 3.
    enum : uint8_t {
        STATUT3_EN_ADAPTE_CONTENU = 0x01,
        STATUT3_ATTRIBUT_VERS_PROP = 0x02,
        STATUT3_EN_CHANGE_AGENCEMENT = 0x04,
        STATUT3_EN_ACCEPTE_ENTREE = 0x08,
    };
    // Where the tree queries look for a looper break.
    enum EOptionTestRup : int { RUP_TOUS = 0, RUP_SANS_INSTANCE_PAR_LIGNE = 1 };
    enum EOptionPlan : int { PLAN_PROPRE = 0, PLAN_AVEC_ONGLET = 1 };

    // Every member takes its default; no window, parent or container.
    CChamp();
    // Empties both overlap lists, deletes the corner widget, then the owned
    // objects (last first).
    ~CChamp() override;
    CChamp(const CChamp&) = delete;
    CChamp& operator=(const CChamp&) = delete;

    // ---- Interface aggregate (IChamp.cpp) ----
    // A plain CIChamp; control kinds with an interface of their own override
    // it and install theirs with _SetAgregatChamp.
    void CreateAgregat() override;
    // The control's IChamp with one more reference on the control.
    IChamp* PIGetIChamp();
    // The control's IFenCommun (the first pointer of its IChamp), with one
    // more reference on the control.
    void* pclCreateIFenCommun() override;
    // The aggregate's IChamp, without reference; null before the first
    // request.
    IChamp* pclGetAgregatChamp() const;

protected:
    // Stores the aggregate (the control's five-slot face is part of it).
    void _SetAgregatChamp(CIObjetAPCodeOBJ* pclAgregat);
    // Destroys the aggregate and clears the pointer (the destructor).
    void _DetruitAgregatChamp();
    // Repaints a rectangle given in the widget's coordinates (the whole
    // control, frames included), with the same conditions as Invalidate.
    void _InvalidateDansWidget(const tagRECT& rc, unsigned nFlags);
    // Whether Invalidate does anything now.
    bool _bPeutRepeindre();

public:

    // ==== Virtual operations overridden in the inherited part, in slot order ====
    // Nothing without a widget, while drawn as a looper row or when the
    // container draws through a view; else the whole widget: callers give
    // client or widget rectangles alike, so a part of the widget is
    // repainted only through _InvalidateDansWidget (ChampCouleurs.cpp).
    void Invalidate(const tagRECT* pRect, unsigned nFlags) override;
    // Initial z-order, status bit 0x10 cleared, window from the parent,
    // initial colours, inner size, the value reset (Champ.cpp).
    int InitSurOnCreate(int* pnResultat, unsigned long dwParam, long lParam) override;
    // The set up its InitSurOnCreate left to the end of its container's
    // creation of widgets (CConteneurChamp::bDiffereApresCreation).
    virtual void vInitApresCreationChamps() {}
    // Removes the target and source bindings.
    void vTermSurOnDestroy() override;
    // Position and size (ChampAncrage.cpp): the overlap lists follow a
    // move; a size goes through the size to content (cause 1).
    void SetPosition(int nX, int nY) override;
    // What a position written does to the overlap lists (SetPosition), for
    // a control left where it stands: its lists are made again all the same
    // (their last rebuild may predate frames set without them).
    void ListesSuperpositionApresPosition();
    void SetSize(int nLargeur, int nHauteur) override;
    // The window-common update, never re-entered (status bit 2 0x08).
    void MAJZoneNC() override;
    // The stored client offset follows the frame: its size set or changed.
    void TraiteOnSize(int nLargeur, int nHauteur) override;
    // Stores as the client offset where the views draw the client area:
    // the outer rectangle reduced by the control's frame (and the bands
    // its reduction takes off), as CVueBase_QT::s_bCalculeOffsetZoneClient
    // gives it, so that the mouse, the scroll bars and the bands placed from
    // GetOffsetZoneClient agree with the drawing. Called when the size, the
    // frame or a reduced band changes.
    void MAJDecalageClient();
    using CFenCommunQT::vbOwnHwnd;
    // The control's own widget or the widget of one of its scroll bars.
    bool vbOwnHwnd(QWidget* pWidget) override;

    // ==== Virtual operations of the control table, in slot order ====
    // ---- 1. Lifecycle and identity ----
    virtual void vInitAltCreation() {}
    virtual void vPreDestroy() {}
    // The initial value, when it has a type, becomes the value (ChampValeur.cpp).
    virtual bool vbResetValue(int nCause);
    // The window-common creation rectangle moved by the container's offset.
    void vGetRectCreationEcran(tagRECT* prc) override;
    int vAddRef() override;
    int vRelease() override;
    IObjetBase* vpiGetObjetBase() override;
    IObjetSource* vpiGetIObjetSource() override;
    IObjetCible* vpiGetIObjetCible() override;
    virtual void SetLibelle(const wchar_t* pszLibelle) { m_sLibelle.Set(pszLibelle ? pszLibelle : L""); }
    virtual const wchar_t* pszGetLibelle() { return m_sLibelle.pszGet(); }
    // The control's type id as the factory's table lists it.
    virtual uint32_t dwGetId() = 0;
    bool bIsWindowVisible() override { return CFenCommunQT::bIsWindowVisible(); }
    // Record (R): its body may change on this line.
    // Skips the type id, reads the style record, then _StyleFromBufferEdition.
    virtual void xStyleFromBuffer(CSimpleBuffer* pclEntree);
    // The style reloads its images.
    virtual void RechargeImage();

    // ---- 2. Z-order and misc ----
    // The control's place in its container's stacking order, from 1; 0 to
    // be placed, -2 not placed.
    int nGetZOrder() override { return m_nZOrder; }
    // Stores the z-order and rebuilds the overlap lists.
    virtual void SetZOrder(int nZOrder);
    // Stores the z-order as it is, without reordering anything.
    virtual void SetZOrderDirect(int nZOrder) { _SetZOrder(nZOrder); }
    void onModifStyle() override {}
    // From the container's client coordinates to the window's; the window,
    // or null when the chain does not reach it (ChampGeometrie.cpp).
    virtual CFenPrincipale* ConvertPointClientParentToClientFen(tagPOINT* pst);
    virtual void* piGetMiseEnFormeConditonnelle() { return nullptr; }
    virtual bool vbChampNatif() { return false; }
    virtual void vSetChampNatif(int /*bNatif*/) {}
    virtual void vVisiteLibelleAffiche(void* /*pVisiteur*/) {}
    virtual void vCopiePropNonSerialApresClonage(CChamp* /*pclSource*/) {}
    virtual bool vbResultatTlmPossible() { return false; }
    void vGetNomPourTelemetrie(CTString& sNom) override;  // names (ChampNoms.cpp)
    virtual void vSetSize_AvecAncrageEx(int nLargeur, int nHauteur, unsigned /*nFlags*/) { SetSize(nLargeur, nHauteur); }
    bool vbGetFaaActifFromIdPop(int nIdPop) const override;
    void vSetFaaActifFromIdPop(int nIdPop, int bActif) override;
    virtual void* pclCastToZoneRepetee() { return nullptr; }
    virtual void* vplCastToBouton() { return nullptr; }
    virtual void* vpclCastToChampDocumentTexte() { return nullptr; }
    virtual void* vpclCastToChampEditeurImage() { return nullptr; }
    // The type id written first in the control's record.
    virtual uint32_t dwGetIdSerial() { return dwGetId(); }
    void SetSizeInitialeEd(int nLargeur, int nHauteur) override { CFenCommunQT::SetSizeInitialeEd(nLargeur, nHauteur); }
    virtual void vDrawHalo(const CInfoDessin& /*clDessin*/) {}
    virtual void InvalideCacheDpi() { m_nCacheDpi = 0; }

    // ---- 3. Attachment ----
    INQContextExtended* pclGetNQContext() override { return CFenCommunQT::pclGetNQContext(); }
    // Stores the window and clears the multiplatform-units cache.
    virtual void SetFenetrePrincipale(CFenPrincipale* pclFen);
    CFenPrincipale* pclGetFenPrincipale() override { return m_pclFenPrincipale; }
    // The main window seen as an object with code, or null.
    CObjetAPCodeOBJ* vpclGetParentKL() override;
    CChamp* pclCastToChamp() override { return this; }
    bool bPreEvenementSouris() override { return CFenCommunQT::bPreEvenementSouris(); }
    // A non-null container is stored (DPI cache cleared); for null the
    // control first leaves the overlap lists of the controls it lists and
    // empties its own. The scroll bars and the pane link follow the
    // container; the multiplatform-units cache is cleared.
    virtual void SetConteneur(CConteneurChamp* pclConteneur);
    CConteneurChamp* pclGetConteneur() override { return m_pclConteneur; }
    // The number of controls below this one at any depth, and the i-th of
    // them in depth-first order; none for a control that holds none.
    virtual int nGetTotalNbSousChamp() { return 0; }
    virtual CChamp* pclGetSousChamp(int /*i*/) { return nullptr; }
    CChamp* vpclGetChamp() override { return this; }
    bool vbInPcodeDeSortie() override { return (m_byStatut1 & STATUT1_EN_CODE_SORTIE) != 0; }
    bool vbInPcodeDEntree() override { return (m_byStatut1 & STATUT1_EN_CODE_ENTREE) != 0; }
    virtual bool vbInPcodeDeclGlobalesChamp() { return false; }
    bool vbInAccepteEntree() override { return (m_byStatut3 & STATUT3_EN_ACCEPTE_ENTREE) != 0; }
    // Stores the parent; a non-null parent gives its window, and its
    // container when the control has none.
    virtual void vSetChampParent(CChamp* pclParent);
    CObjetAPCodeOBJ* piGetZROuColConteneurParentNoRef() override;  // tree (ChampArbre.cpp)
    virtual int nGetLargeurCadreInterne() { return nGetLargeurInt(); }

    // ---- 4. Focus: in the state and focus section below ----

    // ---- 5. Data ----
    // Links and bindings (ChampValeur.cpp).
    virtual bool vbRubriqueVersChamp(int nOptions, CXError* pclErreur);
    virtual bool vbChampVersRubrique(int nOptions, CXError* pclErreur);
    virtual bool vbSetLienAsText(const wchar_t* pszLien, CXError* pclErreur);
    void vResetLienNQ() override;

    // ---- 6. Anchoring ----
    virtual void vAfterFirstResize() {}
    virtual void vBeforeAutoResize(STParamAncrage& /*stParam*/) {}
    // 1 moves down, 2 height follows, 4 moves right, 8 width follows.
    // Corrected for the size to content (ChampAncrage.cpp).
    virtual unsigned wGetFlagAutoResize();
    // The current position and size become the anchoring reference.
    virtual void vSetTailleEtPosResAncrageSurCourant(unsigned nFlags = 0);
    virtual void onModifSaisieByUser() {}
    virtual void onModifListeByUser() {}

    // ---- 7. Scroll bars and letters of call ----
    // _vbAscenceurVNeeded for the inner height.
    bool bAscenceurVNeeded() override;
    virtual bool bAscenceurVPresentEtVisible() { return bAscenceurVNeeded(); }
    int nGetPosAscenceurV() override { return 0; }
    int nGetPosAscenceurH() override { return 0; }

    // ---- 8. State, 4. focus, 9. codes, 11. acceptance (S) ----
    // ---- state and focus (S) ----
    // Focus (group 4).
    // False while the application refuses the focus to every control, for
    // a greyed control, or while the window skips its first display; else
    // the takes-focus member.
    virtual bool bPrendFocus();
    // Enabled, visible and not ignoring the mouse.
    virtual bool vbPrendClicDansZR();
    virtual bool vbPrendFocusAuClicDansZR() { return bPrendFocus(); }
    virtual bool bSuperFocus() { return true; }
    // Records the control (or its parent of the same window) as the
    // window's focus in progress and gives the Qt focus to its widget.
    virtual void SetFocus();
    // SetFocus at the end of a focus move made by the program, whose exit
    // and entry codes already ran: while it hands the keyboard to the
    // widget, the widgets' own focus events (sbFocusDonneParProgramme) do
    // not run them a second time.
    void SetFocusApresCodes();
    static bool sbFocusDonneParProgramme();
    // The control (or its parent of the same window) becomes its window's
    // focus in progress, the widget keeping the keyboard it has.
    void NoteChampFocusFenetre();
    // The keyboard reached the control through the window system (a click,
    // Tab, the window activated): it becomes its window's focus control and
    // its window the application's active window.
    void NoteFocusSysteme();
    virtual void SetFenLibreStatus(int /*nStatut*/) {}
    // The window's displayed plane changed: the control's Qt controller
    // shows or hides the widget (vOnChangePlanFenetre).
    virtual void onChangePlanFenetre(int nPlanAvant, int nPlanApres, unsigned nFlags, void** ppReserve);
    CObjetAPCodeOBJ* vpclGetObjetAPCodeObjParNomStandard(const CNomStandard& clNom, int nGenre) override;  // names
    // Letters of call (group 7).
    // Takes the focus unless the control has it.
    virtual void vExecActionLettreAppel(unsigned nOptions);
    virtual bool vbEstLettreAppel(unsigned /*nTouche*/) { return false; }
    virtual bool vbLettreAppelEstDansLibelle() { return (m_dwLettreAppel & MASQUE_LETTRE_APPEL) == LETTRE_APPEL_DANS_LIBELLE; }
    // State (group 8).
    // The visibility flag, a visible plane, and a visible container whose
    // pane is active.
    bool bIsVisible() override;
    // States 3 and 4, or greyed by the container, the parent or the window.
    bool bIsGrayed() override;
    // State 0 in a visible plane, with the container, the parent (when it
    // disables its children) and the window enabled.
    bool bIsEnabled() override;
    // States 1, 3 and 5 in a visible plane, or a read-only container.
    bool bIsReadOnly() override;
    virtual bool vbIsVisible_PourDessinEnBlocParConteneur() { return bIsVisible_IgnoreConteneur(); }
    virtual bool vbWantMouseWheel() { return false; }
    virtual bool vbWantCtrlMouseWheeld() { return false; }
    virtual void InvalidateNC() { Invalidate(nullptr, 0); }
    virtual void InvalidateAllNCDirect() { Invalidate(nullptr, 1); }
    virtual bool vbDoubleBufferClientEffectif() { return false; }
    virtual bool vbEstBarreOutilsFlottante() { return false; }
    virtual bool vbEstAscenceurChamp() { return false; }
    virtual bool vbEstSaisieDeCombo() { return false; }
    virtual bool vbEstRechActionBar() { return false; }
    virtual bool vbFaaSauveSaisieDansListe() { return false; }
    void GetNomComplet(CTString& sNom) override;  // names (ChampNoms.cpp)
    // Codes (group 9).
    // A pane shown again shows the widget of a visible control.
    virtual void vOnChangeVoletActif(int bAffiche);
    virtual void vOnChangeCellLayoutVisible(int bAffiche) { vOnChangeVoletActif(bAffiche); }
    // Gives the focus to the control through the exit code of the control
    // that has it and the entry code of this one (cause 3: the Qt focus is
    // not moved); false without a widget or a window, or when a code
    // refused. *ppclPrecedent, when given, receives the control that had
    // the focus.
    virtual bool bSetFocus(int nCause, CChamp** ppclPrecedent);
    // Whether the control takes part in the tab order now: tab stop set,
    // visible and enabled. The mode is the caller's purpose (0 placing, 1
    // sorting).
    virtual bool vbTabStop(int nMode);
    // Whether vbTabStop is only the flag, visible flag and enabled state of
    // the control and of its container (no override of vbTabStop, bIsVisible
    // or bIsEnabled but one that adds nothing then): a class that overrides
    // one of those with other conditions answers false.
    virtual bool _vbTabStopSelonEtat() { return true; }
    // How the container may answer vbTabStop(0) for this control without
    // reading it again while no state changes (s_nGenerationEtats): 1 ask
    // the control, 2 a tab stop when its container (here the window
    // itself) is visible, in no inactive pane and enabled, 3 never.
    uint8_t _nNoteTabStop(const CConteneurChamp* pclConteneur);
    // Acceptance (group 11): an entry is refused for a hidden control
    // (warning 10634, not for a table column's control), a greyed one
    // (warning 10635) or one without a widget.
    bool _vbAccepteSortie() override;
    bool _vbAccepteEntree(int nCause) override;
    // Mouse (group 14): events 152 and 153.
    virtual void vOnMouseOver();
    virtual void vOnMouseLeave();
    bool vbPossedePCodeEntreOuSortieSurvol() override;
    // Double click (group 17): event 18 of the named button of the window,
    // not when it is greyed; warning 10602 when it is not there.
    virtual void _ExecCodeBoutonDoubleClic();
    void vGestionCodeDoublelClik() override { _ExecCodeBoutonDoubleClic(); }

    // Non-virtual state, planes, panes, tab order, focus and codes.
    // Whether the control is shown in the window's current plane (a
    // control in no plane always is; without a window none is).
    bool _bEstDansUnPlanVisible();
    bool bIsVisible_IgnoreConteneur();
    bool bIsVisible_IgnoreOnglet();
    bool bEstVisibleDansPlan(int nPlan, unsigned nFlags);
    bool bDansUnPlan(EOptionPlan eOption);
    // The two controls can never be shown together (never for two controls
    // of the same looper).
    bool bChampDansPlanDifferent(CChamp* pclAutre);
    // The Plan property: the planes change and the widget is shown or
    // hidden when that changes its visibility in the current plane.
    void SetPlanVisibleSelonParent(const CAny& clValeur);
    bool bEstVisibleDansVolet(int nVolet);
    void ChangeVoletSiVisibleDans(int nVolet);
    void SetDansVoletMaisExterne(int b) { m_bDansVoletMaisExterne = b; }
    bool bDansVoletMaisExterne() const { return m_bDansVoletMaisExterne != 0; }
    bool bDansVoletMaisExterneEffectif();
    // ---- pane membership (IA) ----
    // Moves the control from its pane to pane nIndice of the same control
    // with panes, keeping it alive across the move; nothing without a
    // current pane or parent, for an index outside the parent's list or
    // for the pane it is on (ChampVolets.cpp). The second is the move
    // made when a pane becomes active.
    void _ChangeVolet(int nIndice);
    void ChangeVoletPourActivation(int nIndice);
    // ---- end pane membership (IA) ----
    bool bGetTabStop() const { return m_bTabStop != 0; }
    // Never for a static text (type 3); a change is carried into the
    // container's tab order.
    void SetTabStop(int bTabStop);
    // Without a window the rank is stored; else clamped to the container's
    // ranks and the control moved there in its tab order.
    void SetTabOrderAndValidate(int nRang);
    bool bGetPrendFocus() const { return m_bPrendFocus != 0; }
    void SetPrendFocus(bool b) { m_bPrendFocus = b ? 1 : 0; }
    uint32_t dwGetLettreAppel() const { return m_dwLettreAppel; }
    void SetLettreAppel(uint32_t dw) { m_dwLettreAppel = dw; }
    // Run events 15 and 16 (a table column's table runs its control's);
    // false when the code asked to resume input elsewhere (the exit of a
    // hidden control goes on unless that request is command 1).
    bool _bExecuteCodeEntree();
    bool _bExecuteCodeSortie();
    void _AvantExecCodeModif();
    void ScrollIntoView(int nCause);
    void SetMouseOver(int b) {
        m_byStatut1 = static_cast<uint8_t>(b ? (m_byStatut1 | STATUT1_SOURIS_DESSUS) : (m_byStatut1 & ~STATUT1_SOURIS_DESSUS));
    }
    bool bMouseOverDirect() const { return (m_byStatut1 & STATUT1_SOURIS_DESSUS) != 0; }
    bool bMouseOver();
    bool bDessinChangeAuSurvol();
    // ---- end of state and focus (S) ----
    // The window's focus control in progress becomes this control (none
    // without a window).
    void _DevientChampFocusFenetre();
    // Tree answers at their slots of groups 8, 12 and 14 (ChampArbre.cpp).
    bool vbEstChampColTable(CColonneDeTable** ppclColonne = nullptr) override;
    bool vbEstDansModeleDeChamp() override;
    bool bDansFenetreInterne(int nOptions, CChampFenetreInterne** ppclFI) override;
    bool vbValidePourDessinFilsParEnumChild() override;

    // ---- 9. Overlap and codes ----
    // Empties both overlap lists (their references go).
    virtual void RAZListeSuperposition();
    // Called by the container when the control leaves its z-order.
    virtual void vOnRemoveFromZOrder() {}
    // The control's global declarations, run before the window's
    // declaration code; false with the error filled when they fail.
    virtual bool vbExecutePCodeDeclGlobaleAvantFen(CXError* /*pclErreur*/) { return true; }
    // Runs the initialisation code (event 14); with flag 4 through piGetVM.
    virtual void vExecutePCodeInit(unsigned nFlags);
    virtual bool vbExecuteCodeFermeture() { return true; }
    virtual void vInitApresCreateFenEtChamp() {}
    void InitApresPCodeInit() override { m_byStatut1 |= STATUT1_INIT_EXECUTE; }
    virtual void vInitApresPCodeFinInitFen() {}
    virtual bool vbScrollAuDoigtActif() { return false; }
    virtual void vOnFenetreVisible() {}
    virtual void vOnChangeSuperChampParentVisible() {}
    virtual bool vbTopMost() { return false; }
    // From the style's caption frame: never with a gradient background
    // (ChampCouleurs.cpp).
    bool vbNCTransparent() override;
    bool vbClientTransparent() override;
    virtual bool vbTransparentSansDessinDansRectNC() { return false; }
    // Takes mouse events before the other controls.
    virtual bool vbPrioritaireEveSouris() { return false; }
    // The control's own growth for a growth (dx, dy) of its container, the
    // splitters accounted for (ChampAncrage.cpp).
    virtual void vGetGrowChampFromGrowParent(int nDx, int nDy, const STParamAncrage* pstParam, STGrowAncrage* pstOut);
    // The anchoring step: the new rectangle from the container's growth,
    // handed to the request's positioner (ChampAncrage.cpp).
    virtual void vDeferAutoRedim(STParamAncrage& stParam);

    // ---- 10. Colours and creation extras ----
    // The style's text colour (its caption's) and background colour (its
    // caption frame's; setting it sets the caption's background too);
    // 0xFBADC0DE and nothing without a style (ChampCouleurs.cpp).
    virtual uint32_t vclGetPropCouleur();
    virtual void vSetPropCouleur(uint32_t nCouleur);
    virtual uint32_t vclGetPropCouleurFond();
    virtual void vSetPropCouleurFond(uint32_t nCouleur);
    // The container's virtual machine, else the window-common one.
    IVM* piGetVM() override;
    virtual void vSetInfoSupplCreationExec(const STInfoSupplCreationExec& /*stInfo*/) {}
    // The name of the control this one was cloned from; null when it is no clone.
    const wchar_t* vpszGetNomOrigineClone() override {
        return m_sNomOrigineClone.nTaille() > 0 ? m_sNomOrigineClone.pszGet() : nullptr;
    }
    virtual bool vbDCNeededForNCCalcSize() { return m_sLibelle.nTaille() > 0; }
    virtual int veSetVisibleAscenceurXXX(int /*nQuoi*/, int /*nValeur*/) { return -1; }
    // The bar's thickness when it is active, else the system thickness of
    // scroll bars of that orientation; never below 0.
    virtual int vnGetHauteurAscenceurH();
    virtual int vnGetLargeurAscenceurV();
    // The strip of the horizontal bar at the bottom of the frame's inner
    // rectangle (less the vertical bar when one is needed), moved by the
    // client offset.
    virtual void _vGetRectHScrollbar(tagRECT* prc);
    virtual void vRAZPositionCurseur() {}

    // ---- 11. Context menus ----
    bool vbGestionMenuCtxAuto(int nIdOption) override { return CFenCommunQT::vbGestionMenuCtxAuto(nIdOption); }
    CMenu* vpclGetMenuContextuel() override;                  // (ChampNoms.cpp)
    bool vbGereOptionMenuContextuel(int nIdOption) override;  // (ChampNoms.cpp)
    virtual bool vbGestionLettreAppelMenuContextuel() { return false; }
    // The application's contextual object, and the window's record of the
    // control whose context menu opens (MenuContextuelChamp.cpp).
    void _vSetChampContextuel() override;
    // ---- CM: the control's own context menu (MenuContextuelChamp.cpp) ----
    // The MenuContextuel setting: a menu name, a name with a '+' before
    // (automatic options first) or after (automatic options last), the
    // texts "<NO CONTEXT MENU>" and "<NO FAA MENU>", or a menu id.
    void xSet_PropMenuContextuel(const CAny& clValeur, const STProp* pstProp) override;
    static bool _bMenuCtxUserPlusAuto(const wchar_t* pszSetting);
    static bool _bMenuCtxPersonnalise(const wchar_t* pszSetting);
    bool bMenuContextuelPersoAFusionneAvecFAA() { return _bMenuCtxUserPlusAuto(sGetMenuContextuel().pszGet()); }
    // A context menu of the main window by name ('+' dropped); null without
    // a main window.
    CMenu* pclGetMenuContextuelFromName(const wchar_t* pszNom);
    // The menu this control shows (flag 1: the named menu, never the
    // merged one), with a reference the caller releases; null when none.
    CMenu* _pclGetMenuContextuelPropre(int nFlags);
    bool vbPeutAfficherMenuCtxFaa() override;
    // The automatic menu, merged with the named menu when the setting asks
    // for it; one reference.
    CMenu* pclCreeMenuContextuelFaaFusion(const wchar_t* pszSetting);
    CMenu* _pclCreateMenuPopup();
    // Automatic options (pszTypeImage null: by image id).
    COptionMenu* _pclCreateOptionMenuPopup(CMenu* pclMenu, unsigned nIdRessource, int nIdFaa, bool bActif,
                                           int nIdImage, bool bCoche, const wchar_t* pszTypeImage = nullptr);
    COptionMenu* _pclCreateSousMenuPopup(CMenu* pclMenu, unsigned nIdRessource, int nIdFaa, bool bActif,
                                         int nIdImage, bool bCoche);
    COptionMenu* _CreateOptionMenuPopup_WithArgSTR(CMenu* pclMenu, unsigned nIdRessource, const wchar_t* pszArg,
                                                   int nIdFaa, bool bActif, int nIdImage, bool bCoche);
    static const wchar_t* spszGetTypeImageRessource(int nIdImage);
    void _InitStyleMenContextuelAvvantOuverture(CMenu* pclMenu, int nOption);
    bool bOuvertureMenuContextuel(int nX, int nY, int nCause) override;
    bool vbMenuContextuelAuLookOfficeXP() override;
    // ---- end CM ----

    // ---- 12. Configuration and persistence ----
    virtual void vSauveConfigurationEnFermeture() {}
    virtual void vRestaureConfigurationOuverture() {}
    virtual void vApresRestaureConfigurationOuverture() {}
    virtual void vRestaureConfigurationEdition() {}
    virtual bool vbConfigurationModifie() { return false; }
    virtual bool vbAccepteCopieFormulaire() { return false; }
    virtual bool vbAvecCalculDansRupture() { return false; }
    virtual void vSauveValeurPersistante() {}
    virtual void vRestaureValeurPersistante() {}
    virtual bool vbPossedeChamp() { return false; }
    virtual void vDeleteAllChildExec() {}
    // Appends every control below this one, at any depth; nothing for a
    // control that holds none.
    virtual void vGetListeTousLesChampsFils(CTTableauPtr<CChamp>& /*tabListe*/) {}
    virtual void _vCalcCheckSumConfiguration(CTString& sCheckSum);  // (ChampValeur.cpp)
    virtual bool vbDroiteAGauche() { return false; }
    // Status bit 0x20, passed on to both scroll bars.
    virtual void SetInDessinZR(int bDansZR);
    bool bInDessinZR() override { return (m_byStatut1 & STATUT1_DESSIN_ZR) != 0; }
    void SetPopupFilleOuverte(int bOuverte) override {
        m_byStatut1 = static_cast<uint8_t>(bOuverte ? (m_byStatut1 | STATUT1_POPUP_FILLE) : (m_byStatut1 & ~STATUT1_POPUP_FILLE));
    }
    // Whether the control is written into its container's stream.
    virtual bool vbSerialize() { return true; }
    virtual void vOnPostPerteFocus() {}
    virtual void vOnPostGainFocus() {}
    // The optimal inner size for a proposed one (a limit); none here.
    virtual bool vbGetTailleOptimale(tagSIZE* /*pstOptimale*/, tagSIZE /*stLimite*/, unsigned /*nFlags*/) { return false; }
    // The configuration key, saving the value and checking its mark (ChampValeur.cpp).
    virtual void _GetNomCleConfiguration(CTString& sNom);
    virtual void _SauveValeurPersistante();
    virtual bool _vbMarquePersistanceOK();
    virtual void vSauveFaaMemoriser() {}
    virtual void vInitFaaMemoriser() {}
    virtual bool _bFaaSauveSaisiePossible();  // (ChampNoms.cpp)

    // ---- 13. Fonts, layouts and drawing ----
    // With a style: both caches cleared, the style's fonts dropped for the
    // control's font context, the caption's line height reset, the
    // non-client area updated (ChampCouleurs.cpp).
    virtual void vDiscardFontCache();
    virtual void vDiscardFontCacheOnCreeExe() { vDiscardFontCache(); }
    virtual void vOnUniteMultiplateformeChange() { m_nCacheUniteMultiplateforme = -1; }
    // The window changed its size to fit its controls' content (cause 1 at
    // opening, 0 from the language); the control's size before it.
    virtual void vOnFenAdapteTaille(int /*nCause*/, const tagSIZE& /*stAvant*/) {}
    virtual void* vpiGetOpAvantAgencement() { return nullptr; }
    virtual void vOnFinApplicationAgencement1Champ() {}
    bool bEstTranslucide() override { return false; }
    // The frame's drawing state: 0 normal, 2 greyed, 3 focused, 4 mouse over
    // (ChampCouleurs.cpp).
    virtual int _vnGetNumEtatPourDessin();
    bool vbCadreNCEstFondZoneClient() override { return false; }
    virtual const wchar_t* _vpszGetLibelleCadre() { return m_sLibelle.pszGet(); }
    virtual void _MiseEnPhaseAscenceurH() {}
    virtual void vOnFenPerteOuGainFocus(int /*bGain*/) {}
    void vShowRuntimeErrorUser(CXError* pclErreur) override;  // (ChampValeur.cpp)
    virtual int _nvClipClientNonTransparent(void* /*pClip*/) { return 0; }
    virtual int nvGetHauteurMinPourSpliter() { return nGetSafeHauteurMinAPI(); }
    // The splitters of that axis learn of it (ChampAncrage.cpp).
    void vSetHauteurMinKV(int nHauteur) override;
    void vSetLargeurMinKV(int nLargeur) override;
    // True without a window or when the window is in edit mode.
    bool bModeEdition() override;
    // The style's system-theme request, combined with the window style's
    // (ChampCouleurs.cpp).
    virtual bool _bGetUseXPTheme();
    virtual void SetIndrawUnderAvecEffet(int b) {
        m_byStatut2 = static_cast<uint8_t>(b ? (m_byStatut2 | STATUT2_DESSIN_DESSOUS_EFFET) : (m_byStatut2 & ~STATUT2_DESSIN_DESSOUS_EFFET));
    }
    // Copies the control's scroll-bar style into one of its bars.
    virtual void _vCopieStyleAscenceur(CAscenseur* /*pclAscenseur*/) {}
    virtual void* vpclCastToJauge() { return nullptr; }
    virtual void* vpclCastToZoneActionBar() { return nullptr; }

    // ---- 14. Values and dumps ----
    // The value property; untouched for a class without one (ChampValeur.cpp).
    virtual void _vGetValeurPourPersistance(CAny* pclValeur);
    virtual void _vSetValeurPourPersistance(const CAny& clValeur);
    int vnGetTaillePourDump(unsigned nFlags) override { return CFenCommunQT::vnGetTaillePourDump(nFlags); }
    bool vbIsKorvanCtrl() override { return true; }
    // With a widget and the bar not locked: the bar redrawn in a drawing
    // context of the control's window.
    virtual void _RedrawVertScrollbar();
    // Closes the control's open drop-down for that reason; whether one was open.
    virtual bool vbFermeSiComboOuverte(int /*nRaison*/) { return false; }
    virtual void vRAZFlagOONonDispo() {}
    virtual void vRAZCorrecteurOrtho() {}
    // The parent control's code page for reading, else the window-common one.
    unsigned vdwGetCodePageDeserial() override;
    void vForceCodePage(unsigned /*nCodePage*/) override {}
    void vAjusteRectOuverturePopUp(CFenPrincipale* pclFen, int n, void* p) override {
        CFenCommunQT::vAjusteRectOuverturePopUp(pclFen, n, p);
    }
    const int32_t* _vpclGetTablePcodeOptionnelUtilise() override;
    virtual bool vbPossedeCodeAffectationValeur() { return false; }
    void UpdateGeometry(int /*nDeltaLargeur*/, int /*nDeltaHauteur*/) override {}
    // A control deleted at run time: the splitter references that name it
    // are cleared (ChampAncrage.cpp).
    virtual void vOnSupprimeChampExec(CChamp* pclSupprime = nullptr);
    bool vbDansFIPourDessinVue() override;  // tree (ChampArbre.cpp)
    bool vbCodeInitExecuteEntierement() override { return (m_byStatut1 & STATUT1_INIT_EXECUTE) != 0; }
    bool vbDansZROUZML() override { return piGetZROuColConteneurParentNoRef() != nullptr; }
    // (ChampNoms.cpp) The language changed: the texts of the description
    // pclApres replace those of pclAvant the program did not change.
    virtual void vChangeLangueChamp(CChamp* pclAvant, CChamp* pclApres, eLANGUE eAvant, eLANGUE eApres);
    // The caption (attribute 20001), then the message texts; per nation also
    // the note, its title and the input mask (ChampNoms.cpp).
    void vVisiteChaineATraduire(IVisiteurTraduction* piVisiteur) override;

    // ---- 15. Creation by the language and images ----
    virtual void vInitOnFctKLChampCree() {}
    virtual void vInitOnFctKLChampCree_ApresCreate(const CInfoCreationFen& /*clInfo*/) {}
    virtual tagRECT vstGetRectSrcDSauveImage() { return tagRECT{0, 0, nGetLargeur(), nGetHauteur()}; }
    virtual void vDessinPourDSauveImage(void* /*pDessin*/) {}
    // The offset of the control's tab pane, from its container (ChampGeometrie.cpp).
    int _vnGetDecalageXOnglet() override;
    int _vnGetDecalageYOnglet() override;
    virtual void vExecCodeMajVueMVP() {}
    bool vbIgnoreSouris() override { return CFenCommunQT::vbIgnoreSouris(); }
    // The DPI cache, computed on first use (ChampGeometrie.cpp).
    int vnGetDeviceCapsLogPixels(int nUsage) override;
    virtual bool vbIgnoreAncrage() { return (m_byStatut2 & STATUT2_IGNORE_ANCRAGE) != 0; }
    // The window's content scrolled by (dx, dy): parallax (ChampGeometrie.cpp).
    virtual void ChangeTPosEtTailleSurScrollFenetre(int nDeltaX, int nDeltaY, int nFlags = 0);
    // The container's automatic text colour, else the system text colour (ChampCouleurs.cpp).
    virtual uint32_t vclGetcouleurTexteAutoChamp();
    virtual void vOnChangeImageFond() {}
    virtual bool vbEstBoutonOnOffDansZR() { return false; }
    CObjetAPCode* PICreeSousObjetIndice(int nIndice, CXError* pclErreur) override {
        return CFenCommunQT::PICreeSousObjetIndice(nIndice, pclErreur);
    }
    virtual bool vbAppliqueGabaritSurRubanDuChamp() { return false; }

    // ---- 16. Size to content ----
    // (ChampGeometrie.cpp) Whether the control fits its content, with the
    // mode (ADAPTE_HAUTEUR, ADAPTE_LARGEUR) when pnMode is given.
    virtual bool vbEstAdapteAuContenu(int* pnMode);
    // The size the content asks for.
    virtual bool bGetTailleSiAdapteAuContenu(tagSIZE* pstTaille, int nCause, const STParmChangeTaille* pstParam);
    virtual bool vbMAJPositionBarreOnMove() { return false; }
    // The fitting step; whether it ran.
    virtual bool bMAjTailleSiAdapteAuContenu(int nCause, STParmChangeTaille* pstParam);
    virtual bool vbMenuCtxDansZR() { return false; }
    virtual void vSauveParamAvantRedrawZR() {}
    virtual void vRestaureParamApresRedrawZR() {}
    bool vbForceVueHtmlIEEnModeEdge() override { return false; }
    virtual void vMajChampSelonEtat() {}
    bool vbEstChampDansRuban() override { return false; }
    virtual bool _bAdapteAuContenuSelonCause(int nCause, const STParmChangeTaille* pstParam);

    // ---- 17. Style, menus and names ----
    // Record (R): their bodies may change on these two lines.
    // The style record; read back into the style (true when accepted).
    virtual void _vSauvePropStyle(CKVBuffer& clBuffer);
    virtual bool _vbChagePropStyle(CKVBuffer& clBuffer, int bPourAgencement);
    // The style record of the control's record read into its style (made
    // first when there is none). A control whose equal styles are shared
    // takes the style of an equal record already read instead.
    virtual void _vDeserialiseStyle(CKVBuffer& clBuffer);
    virtual bool _vbStyleChangeAuSurvol() { return false; }
    virtual CChamp* _vpclGetChampForwardMessageClavierSouris() { return nullptr; }
    virtual void _vSetPositionOrigineFenetreParent(int nX, int nY) { SetPosition(nX, nY); }
    CBitOptionFaa _dwGetDesactiFAAEffectif() override;  // (ChampNoms.cpp)
    virtual void _CMD_ChangeFlagMemoriserValeur() {}
    virtual bool _vbForceAnsi() { return false; }
    virtual void _vStyleToBufferEdition(CKVBuffer& /*clBuffer*/) {}
    virtual void _StyleFromBufferEdition(CKVBuffer& /*clBuffer*/) {}
    virtual bool _vbScrollBarModeTreeView() { return false; }
    // The control's message in the window's message bar (ChampNoms.cpp).
    virtual void _vAfficheMessageAide();
    int _nvGetNomTypeID() override { return 738; }
    // A scroll bar of that orientation from the object factory (type 18);
    // null when the factory has none.
    virtual CAscenseur* _vpclCreateAscenceurChamp(int bVertical);
    // The strip of the vertical bar along the right of the frame's inner
    // rectangle (less the horizontal bar when one is needed), moved by the
    // client offset.
    virtual void _vGetRectVScrollbar(tagRECT* prc);
    // Whether a bar is needed for the inner width / height; a needed bar
    // that is not really needed is shown greyed.
    virtual bool _vbAscenceurHNeeded(int /*nLargeurInt*/) { return false; }
    virtual bool _vbAscenceurVReallyNeeded(int /*nHauteurInt*/) { return true; }
    virtual bool _vbAscenceurHReallyNeeded(int /*nLargeurInt*/) { return true; }
    virtual bool _vbAscenceurVNeeded(int /*nHauteurInt*/) { return false; }
    // When a vertical bar is needed for the rectangle's height, its right
    // edge moves left by the bar's width and *pbReduit is 1; else 0.
    virtual void _ReduitLargeurPourAscenceurV(tagRECT* prc, int* pbReduit);
    virtual uint32_t _vclGetCouleurFondScrollbar();
    // The rectangle less the style's caption frame (ChampCouleurs.cpp).
    void vReduitDesDimentionsDuCadreEx(const CInfoDessin& clDessin, tagRECT* prc, int nOptions) override;
    // The background after inheritance: transparent when forced, the
    // style's, or for an automatic one the parent object's (ChampCouleurs.cpp).
    uint32_t _vclGetBackGroundColor() override;
    void SetName(const wchar_t* psz) override { CFenCommunQT::SetName(psz); }
    virtual void vonModifDeviseAffParDefaut() {}
    // The multiplatform-units cache (ChampGeometrie.cpp).
    bool vbUniteMultipletforme() override;
    // The window-common handling, then the window learns that the control
    // was modified by the user.
    void vChampExecuteModificationUtilisateur() override;
    // The container's super-control offset; none in edit mode (ChampGeometrie.cpp).
    tagSIZE vstGetDecalageSiDansSC() override;
    // A control's language units are the screen's, as its window-common
    // base converts them: answered here without a call on the way.
    int nConvertCODEKLVersAPI(int nValeur, int /*nGenre*/) final { return nValeur; }
    int nConvertAPIVersCODEKL(int nValeur, int /*nGenre*/) final { return nValeur; }
    virtual bool vbEstImpacteParModifDpiFenetre() { return true; }
    virtual bool vbDesactiveFilsSiInactif(CChamp* /*pclFils*/) { return true; }

    // ---- 18. Serialisation and properties ----
    // ---- record (R) ----
    // The control-common record (ChampEnregistrement.cpp): version 624
    // written, 602 to 700 read (10014 below, 10084 above, the control
    // unchanged). Written: the serial type id unless the options' mode is
    // 1, the version, the size (from the size word to the end), the style
    // record, the window-common record, then the control base's fields.
    // Read from the version on: a record read past its size raises 10011
    // with the reader at its announced end; any error leaves the reader at
    // that end, or at the buffer's end (10011) when the size is negative or
    // ends past the buffer.
    static constexpr int32_t VERSION_ENREG = 624;
    static constexpr unsigned VERSION_ENREG_MIN = 602;
    static constexpr unsigned VERSION_ENREG_MAX = 700;
    void _vSerialize(CKVBuffer& clBuffer, const COptionsSerializeObj& clOptions) override;
    void _vDeserialize(CKVBuffer& clBuffer, const COptionsDeserializeObj& clOptions) override;
    using CFenCommun::_vDeserialize;
    using CFenCommun::_vSerialize;
    // The record in mode 0 (type id first), coded, copied into the buffer.
    void xToBuffer(CSimpleBuffer* pclSortie);
    // The bytes read as a record after the type id (not checked); in edit
    // mode a control that has a name keeps it.
    void xFromBuffer(const CSimpleBuffer* pclEntree);
    // The type id (dwGetId), the style record, _vStyleToBufferEdition.
    void xStyleToBuffer(CSimpleBuffer* pclSortie);
    // The Style property for a window layout (forLayout 1).
    void SetPropStylePourAgencement(const CAny& clValeur);
    // A binary value packed with method 1: the control's type id and a
    // style record. 10677 for another value, bytes that do not unpack,
    // another type or a record that cannot be read; the style is then the
    // one it was.
    void _SetPropStyle(const CAny& clValeur, int bPourAgencement);
    // The style copied to the control's own scroll bars.
    void _CopieStyleScrollbar();
    // Releases the column anchoring (at destruction).
    void _LibereAncrageColonne() { m_pclAncrageColonne = nullptr; }
    // ---- end of record (R) ----
    // ---- properties (S) ----
#define KV_CHAMP_GET_DEFAUT(nom) \
    void xGet_Prop##nom(CAny* pclResultat, const STProp* pstProp) override { CFenCommunQT::xGet_Prop##nom(pclResultat, pstProp); }
#define KV_CHAMP_SET_DEFAUT(nom) \
    void xSet_Prop##nom(const CAny& clValeur, const STProp* pstProp) override { CFenCommunQT::xSet_Prop##nom(clValeur, pstProp); }
// The accessors this class defines (ChampProprietes.cpp; the state, plane,
// pane, option, tab-order and shortcut ones in ChampEtat.cpp).
#define KV_CHAMP_GET(nom) void xGet_Prop##nom(CAny* pclResultat, const STProp* pstProp) override;
#define KV_CHAMP_SET(nom) void xSet_Prop##nom(const CAny& clValeur, const STProp* pstProp) override;
    KV_CHAMP_GET(Type)
    KV_CHAMP_GET(ValeurInitiale)
    KV_CHAMP_SET(ValeurInitiale)
    KV_CHAMP_GET(Libelle)
    KV_CHAMP_SET(Libelle)
    KV_CHAMP_GET(Plan)
    KV_CHAMP_SET(Plan)
    KV_CHAMP_GET(Couleur)
    KV_CHAMP_SET(Couleur)
    KV_CHAMP_GET(CouleurFond)
    KV_CHAMP_SET(CouleurFond)
    KV_CHAMP_GET(LienNQ)
    KV_CHAMP_SET(LienNQ)
    KV_CHAMP_SET(AutoExtension)
    KV_CHAMP_GET(AutoExtension)
    KV_CHAMP_SET(Option)
    KV_CHAMP_GET(Option)
    KV_CHAMP_SET(TabOrder)
    KV_CHAMP_GET(TabOrder)
    void xSet_PropZOrder(const CAny& clValeur, const STProp* pstProp) override;  // overlap (Champ.cpp)
    void xGet_PropZOrder(CAny* pclResultat, const STProp* pstProp) override;     // overlap (Champ.cpp)
    KV_CHAMP_SET(Groupe)
    KV_CHAMP_GET(Groupe)
    KV_CHAMP_SET(TauxAncrageDroite)
    KV_CHAMP_GET(TauxAncrageDroite)
    KV_CHAMP_SET(TauxAncrageLargeur)
    KV_CHAMP_GET(TauxAncrageLargeur)
    KV_CHAMP_SET(TauxAncrageBas)
    KV_CHAMP_GET(TauxAncrageBas)
    KV_CHAMP_SET(TauxAncrageHauteur)
    KV_CHAMP_GET(TauxAncrageHauteur)
    KV_CHAMP_SET(NumeroAide)
    KV_CHAMP_GET(NumeroAide)
    KV_CHAMP_SET(Unicode)
    KV_CHAMP_GET(Unicode)
    KV_CHAMP_SET(Grise)
    KV_CHAMP_GET(Grise)
    KV_CHAMP_SET(EnSaisie)
    KV_CHAMP_GET(EnSaisie)
    KV_CHAMP_SET(LargeurLibelle)
    KV_CHAMP_GET(LargeurLibelle)
    KV_CHAMP_SET(Volet)
    KV_CHAMP_GET(Volet)
    KV_CHAMP_SET(ToucheRaccourci)
    KV_CHAMP_GET(ToucheRaccourci)
    KV_CHAMP_SET(MemoriserLaValeur)
    KV_CHAMP_GET(MemoriserLaValeur)
    void xSet_PropStyle(const CAny& clValeur, const STProp* pstProp) override;  // record (R)
    void xGet_PropStyle(CAny* pclResultat, const STProp* pstProp) override;     // record (R)
    KV_CHAMP_SET(TauxParallaxeHauteur)
    KV_CHAMP_GET(TauxParallaxeHauteur)
    KV_CHAMP_SET(TauxParallaxeY)
    KV_CHAMP_GET(TauxParallaxeY)
    KV_CHAMP_SET(AncrageAuContenu)
    KV_CHAMP_GET(AncrageAuContenu)
    KV_CHAMP_SET_DEFAUT(Colonne)
#undef KV_CHAMP_GET
#undef KV_CHAMP_SET
#undef KV_CHAMP_GET_DEFAUT
#undef KV_CHAMP_SET_DEFAUT
    // Groups: false when the control names no group.
    bool bEstDansGroupe(const wchar_t* pszNom) const;
    // An internal window control (either of its two type ids, or a control
    // that casts to one).
    bool bEstFenetreInterne();
    // ---- end of properties (S) ----

    // ---- 19. Last group ----
    // Sets status bit 3 0x04 and the window-common layout-change state.
    void vSetInChangeAgencement(bool bEnCours) override;
    virtual void vOnDeplaceSplitter(CChamp* /*pclSplitter*/) {}
    // Called before the anchoring moves the control to (x, y).
    virtual void vOnPreDeplaceChamp(int /*nX*/, int /*nY*/) {}
    virtual void vonImporteParametre() { vRestaureConfigurationOuverture(); }
    virtual void vonExporteParametre() {}
    virtual int vnGetPosXCadreSaisie() { return 0; }
    // The DPI of the object that knows it (ChampGeometrie.cpp).
    virtual int _nGetDeviceCapsLogPixelsNoCache(int nUsage);

    // ==== Non-virtual operations ====
    // ---- Answers fixed on this platform ----
    void SetIPlateformeCE(int) {}
    void SetFacteurVgaEd(int) {}
    void SetInterfMoreStyleEd(void*) {}
    void OnModifEnFormeConditonnelleEd() {}
    void SetForceDessinFocusEd(int) {}
    void _MajRectPictoACote() {}
    void UpdateWindow() {}
    void ReleaseMyCaptureIfBtnUp() {}
    void _InvalidateCadreAuSurvol() {}
    void _GetInvalidRectForHScrollbar(tagRECT*) {}
    int nGetFacteurVgaEd() { return 0; }
    bool bEmuleCE_EnModeWindowCE() { return false; }
    void* pclGetVueChampWin32() { return nullptr; }
    void* piCreeMiseEnFormeConditonnelleVide() { return nullptr; }
    void* piGetInfoPictoAmi() { return nullptr; }
    bool bGetRectAfficheImageEtoileMef(tagRECT* prc) {
        *prc = tagRECT{0, 0, 0, 0};
        return false;
    }
    bool bGetRectDessinPictoAmi(tagRECT* prc) {
        *prc = tagRECT{0, 0, 0, 0};
        return false;
    }
    void RAZIPlateformeCE() { m_nCacheUniteMultiplateforme = -1; }
    bool bResultatTlmPossibleEd() { return vbResultatTlmPossible(); }
    // Locks or unlocks the control's window updates and status bit 3 0x02.
    void SetInAttributVersPropChamp(int bDans);
    // Status bit 0x40 while status bit 0x20 is clear.
    bool bPopupFilleOuverte() const {
        return (m_byStatut1 & STATUT1_POPUP_FILLE) != 0 && (m_byStatut1 & STATUT1_DESSIN_ZR) == 0;
    }
    // The view interface of the control's view, or null (no view gives one yet).
    IVueChamp* _piGetVueChamp() { return nullptr; }

    // ---- Lifecycle ----
    // A control created at run time (its widget made): registered by name
    // in its container, or given to the active window; its initialisation
    // code runs. Nothing without a widget.
    void InitApresCreateEnExec();
    // Asks the window to delete the control (widget and window needed).
    void DestroyCreateEnExec();
    // The control that owns this one (the table of a column, the looper of
    // a cell), not counted.
    CChamp* pclGetChampParent() const { return m_pclChampParent; }
    void SetChampParentDirect(CChamp* pclParent) {
        m_pclChampParent = pclParent;
        s_EtatModifie();
    }
    // Stores without side effects (the DPI cache goes for a container).
    void SetConteneurDirect(CConteneurChamp* pclConteneur) {
        m_pclConteneur = pclConteneur;
        s_EtatModifie();
        if (pclConteneur) m_nCacheDpi = 0;
    }
    void SetNomOrigneClonage(const wchar_t* pszNom, uint64_t qwTag);
    uint64_t qwGetTagOrigineClone() const { return m_qwTagOrigineClone; }
    // The window's name, "(_NULL)" without a window.
    const wchar_t* pszGetNomFen();
    wchar_t cGetSeparateurMillier();
    wchar_t cGetSeparateurDecimal();
    // The window's window-common part, null without a window.
    CFenCommun* pclGetFenCommunConteneur();

    // ---- Members read by everyone ----
    const wchar_t* pszGetNomGroupe() const { return m_sNomGroupe.pszGet(); }
    void SetNomGroupe(const wchar_t* psz) { m_sNomGroupe.Set(psz ? psz : L""); }
    const wchar_t* pszGetChampModeleBase() const { return m_sChampModeleBase.pszGet(); }
    bool bGetValeurPersistantee() const { return m_bMemoriseValeur != 0; }
    // The stored MemoriserLaValeur setting as it stands (2 for a date: today's date on restoring).
    int nGetMemoriserLaValeur() const { return m_bMemoriseValeur; }
    void SetMemoriserLaValeurDirect(int32_t n) { m_bMemoriseValeur = n; }
    bool bGetAccepteChangeGabaritExec() const { return m_bAccepteChangeGabaritExec != 0; }
    bool bGetDansVoletMaisExterne() const { return m_bDansVoletMaisExterne != 0; }
    int nGetReserve1() const { return m_nReserve1; }
    int nGetReserve2() const { return m_nReserve2; }
    int nGetReserve3() const { return m_nReserve3; }
    int nGetTauxParallaxeY() const { return m_nTauxParallaxeY; }
    int nGetTauxParallaxeHauteur() const { return m_nTauxParallaxeHauteur; }
    const wchar_t* pszGetLienNQInitial() const { return m_sLienNQInitial.pszGet(); }
    const wchar_t* pszGetSourceLiaison() const { return m_sSourceLiaison.pszGet(); }
    int nGetTabOrder() const { return m_nTabOrder; }
    void SetTabOrderDirect(int n) { _SetTabOrder(n); }
    int nGetZOrderInitial() const { return m_nZOrderInitial; }
    CAny& rclGetValeurInitiale() { return m_clValeurInitiale; }
    CLienNQ& rclGetLienNQ() { return m_clLienNQ; }
    uint32_t clGetCouleurTexteInitiale() const { return m_clCouleurTexteInitiale; }
    uint32_t clGetCouleurFondInitiale() const { return m_clCouleurFondInitiale; }
    int nGetCacheUniteMultiplateforme() const { return m_nCacheUniteMultiplateforme; }
    int nGetCacheDpi() const { return m_nCacheDpi; }
    int nGetAncrageAuContenu() const { return m_nAncrageAuContenu; }
    uint8_t byGetStatut1() const { return m_byStatut1; }
    uint8_t byGetStatut2() const { return m_byStatut2; }
    uint8_t byGetStatut3() const { return m_byStatut3; }
    const CBitOptionFaa& clGetFaaDesactive() const { return m_clFaaDesactive; }
    void SetFaaDesactive(const CBitOptionFaa& cl) { m_clFaaDesactive = cl; }
    CAscenseur* pclGetAscenseurV() const { return m_pclAscenseurV; }
    CAscenseur* pclGetAscenseurH() const { return m_pclAscenseurH; }
    bool bGetModifie() const { return (m_byFlags & FLAG_MODIFIE) != 0; }
    void SetVisibleInitialDirect(bool b) {
        m_bVisibleInitial = b ? 1 : 0;
        m_bVisible = m_bVisibleInitial;
    }
    bool bGetCreeParProgramme() const { return m_bCreeParProgramme != 0; }
    void SetCreeParProgramme(bool b) { m_bCreeParProgramme = b ? 1 : 0; }

    // ---- Z-order and overlap lists (Champ.cpp) ----
    // Stores the z-order; with bit 0x1 of nFlags the overlap lists are
    // rebuilt (UpdateListesSuperposition(nFlags)).
    void _SetZOrderInternal(int nZOrder, int nFlags);
    void SetZOrderFromInitialDirect() { _SetZOrder(m_nZOrderInitial); }
    // Asks the container for the z-order 9999 (its top rank).
    void SetTopMostZ();
    // Records an overlap with another control: nothing at equal z-orders; a
    // lower one goes into the list below (ascending z-order), a higher one
    // is appended to the list above. Each list holds one reference per entry.
    void AddChampListeSuperposition(CChamp* pclAutre);
    // Removes the other from the list above (bDessus) or below; true when
    // it was there.
    bool bSupprimeChampListeSuperposition(CChamp* pclAutre, int bDessus);
    bool bALienSuperposition(CChamp* pclAutre, int bDessus) const;
    bool bDansListeSuperpositionSup(CChamp* pclAutre) const { return bALienSuperposition(pclAutre, 1); }
    // Takes this control out of the lists of the controls it lists.
    void RemoveRefExterneListesSuperposition();
    // The same for the listed controls whose container is not this one's.
    void RemoveRefExterneListesSuperpositionSiConteneurDifferent();
    // Rebuilds the relations of this control with its siblings.
    void UpdateListesSuperposition(unsigned nFlags);
    bool bChampAuDessus();
    bool bDansSuperChampAvecChampDessusR();
    bool bSuperpositionDifferentAncrage();
    static int nCompareZOrder(CChamp* const* ppA, CChamp* const* ppB);
    // Asks for the memory a pass over many controls reads of this one (its
    // start, its reference count and geometry, its orders, anchoring flags,
    // container and overlap lists) ahead of the pass reaching it: a window
    // of thousands of controls does not stay in the caches from one pass to
    // the next.
    void PrefetchPourPasse() const {
        __builtin_prefetch(this);
        __builtin_prefetch(&m_nX);
        __builtin_prefetch(&m_nZOrder);
        __builtin_prefetch(&m_wFlagAncrage);
        __builtin_prefetch(&m_pclConteneur);
        __builtin_prefetch(&m_clDessous);
    }
    // The same for a layout placing the control: its start, its geometry
    // and anchoring reference, its window and container, its status bits,
    // its pane flag and its overlap note.
    void PrefetchPourPlacement() const {
        __builtin_prefetch(this);
        __builtin_prefetch(&m_bDansVoletMaisExterne);
        __builtin_prefetch(&m_nX);
        __builtin_prefetch(&m_nHauteurRefAncrage);
        __builtin_prefetch(&m_pclFenPrincipale);
        __builtin_prefetch(&m_byStatut3);
        __builtin_prefetch(&m_pclFenSuperpositionEnAttente);
    }
    // Its widget's start, once the control itself has come (a layout
    // moving many widgets).
    void PrefetchWidget() const { __builtin_prefetch(m_pWidget); }
    // The lists as a reader sees them: made first if a layout left them to
    // be made.
    int nGetNbChampDessous() const {
        sRegleSuperpositions();
        return m_clDessous.nGetNbElement();
    }
    int nGetNbChampDessus() const {
        sRegleSuperpositions();
        return m_clDessus.nGetNbElement();
    }
    CChamp* pclGetChampDessous(int i) const {
        sRegleSuperpositions();
        return m_clDessous.pclGet(i);
    }
    CChamp* pclGetChampDessus(int i) const {
        sRegleSuperpositions();
        return m_clDessus.pclGet(i);
    }
    // The same as they stand, for the code that makes them.
    int _nGetNbChampDessousTel() const { return m_clDessous.nGetNbElement(); }
    int _nGetNbChampDessusTel() const { return m_clDessus.nGetNbElement(); }
    CChamp* _pclGetChampDessousTel(int i) const { return m_clDessous.pclGet(i); }
    CChamp* _pclGetChampDessusTel(int i) const { return m_clDessus.pclGet(i); }
    // A layout leaves the overlap lists of the controls it moved to be made
    // when they are next read or changed (CFenPrincipale::
    // RelacheListesSuperposition): every reader and writer of the lists
    // calls this first, which makes those of every window still waiting.
    // One load while none waits.
    static void sRegleSuperpositions() {
        if (s_nFenSuperpositionARegler != 0) _sRegleSuperpositionsEnAttente();
    }
    static void _sRegleSuperpositionsEnAttente();
    // The number of windows whose lists wait (GUI thread).
    inline static int32_t s_nFenSuperpositionARegler = 0;
    // Puts the other in the list above (bDessus) or below whatever the
    // z-orders, once (one reference); nothing when it is listed there.
    void AjouteChampListeSuperpositionDirect(CChamp* pclAutre, int bDessus);
    // Makes the lists below and above exactly the controls given, as
    // emptying them and adding those controls in order would: a list that
    // already holds them is kept (no reference taken or dropped), its
    // cursor on its last entry as the additions leave it.
    void RemplaceListesSuperposition(CChamp* const* ppDessous, int nDessous, CChamp* const* ppDessus, int nDessus);

    // ---- Place in the container tree (ChampArbre.cpp) ----
    bool bEstChampColTCD() { return false; }
    bool bEstChampColTableConteneur() { return false; }
    CChamp* pclGetZoneRepeteeParent();
    bool bDansRupture(EOptionTestRup eOption, CRuptureZR** ppclRupture);
    bool bDansSuperChamp(int bDirect, CSuperChamp** ppclSuperChamp);
    bool bEstDansFenetreInterne(CSuperChamp** ppclSuperChamp);
    bool bEstDansOnglet(CChamp** ppclOnglet);
    bool bEstDansCetOnglet(CChamp* pclOnglet);
    bool bEstDansVoletBase(unsigned bRecursif, CVoletBase** ppclVolet);
    bool bDansVoletInactif(unsigned nFlags);
    bool bDansModeleDeChamp(int nFlags, CModeleDeChamp** ppclModele);
    // The super control this control lies in, or null.
    CSuperChamp* pclGetSuperChampOwner();
    bool bDansFenSupportZR();
    bool bPossedeChampProfondeur(CChamp* pclAutre);
    bool bEstDansFenetreFlottante() { return false; }
    bool bDansToast() { return false; }
    // Whether the control sits in a floating tool bar; none here.
    virtual bool bDansBarreOutilFlottante() { return false; }
    int nGetNumLigneSiInstanceParLigne() { return -1; }
    bool bEstInstanceParLigneCauseZR() { return false; }
    void* piGetGLienClicable() { return nullptr; }
    const wchar_t* pszGetColonneBaseAncrage() { return L""; }
    void SetColonneBaseAncrage(const wchar_t*) {}

    // ---- Containers of controls ----
    // The container part of a control that holds controls; null for others.
    virtual CConteneurChamp* vpclGetConteneurFils() { return nullptr; }
    // A control that holds controls registers or removes its descendants in
    // a container's name tables.
    using CObjetAPCodeOBJ::vAddFilsToTableRechAnyChild;
    using CObjetAPCodeOBJ::vDelFilsToTableRechAnyChild;
    virtual void vAddFilsToTableRechAnyChild(CConteneurChamp* /*pclConteneur*/) {}
    virtual void vDelFilsToTableRechAnyChild(CConteneurChamp* /*pclConteneur*/, int /*nOptions*/) {}

    // ---- Planes, panes, splitters ----
    // A change of the planes through it counts one change of state
    // (s_EtatModifie): the tab-stop notes read them.
    CPlanDuChamp& rclGetPlans() { return m_clPlans; }
    CVoletlDuChamp& rclGetVolets() { return m_clVolets; }
    // The splitter control attached on that side (vertical: 1 right / 0
    // left, else 1 below / 0 above).
    virtual CChamp* pclGetSplitter(int bVertical, int nCote) {
        return bVertical ? (nCote ? m_pclSplitterDroite : m_pclSplitterGauche) : (nCote ? m_pclSplitterBas : m_pclSplitterHaut);
    }
    // Records (or forgets, with null) the splitter on that side.
    void SetSplitter(int bVertical, int nCote, CChamp* pclSplitter) {
        (bVertical ? (nCote ? m_pclSplitterDroite : m_pclSplitterGauche) : (nCote ? m_pclSplitterBas : m_pclSplitterHaut)) =
            pclSplitter;
    }
    // Offset of the control's tab pane in its tab control.
    int vnGetDecalageXOnglet() { return _vnGetDecalageXOnglet(); }
    int vnGetDecalageYOnglet() { return _vnGetDecalageYOnglet(); }

    // ---- Anchoring ----
    void SetFlagAutoResize(unsigned w) { m_wFlagAncrage = static_cast<uint16_t>(w); }
    unsigned wGetFlagAutoResizeStocke() const { return m_wFlagAncrage; }  // as stored, uncorrected
    int nGetTauxAncrageDroite() const { return m_nTauxAncrageDroite; }
    int nGetTauxAncrageLargeur() const { return m_nTauxAncrageLargeur; }
    int nGetTauxAncrageBas() const { return m_nTauxAncrageBas; }
    int nGetTauxAncrageHauteur() const { return m_nTauxAncrageHauteur; }
    void SetTauxAncrage(int nDroite, int nLargeur, int nBas, int nHauteur) {
        m_nTauxAncrageDroite = nDroite;
        m_nTauxAncrageLargeur = nLargeur;
        m_nTauxAncrageBas = nBas;
        m_nTauxAncrageHauteur = nHauteur;
    }

    // ---- values, links, names and translation (P) ----
    // (ChampValeur.cpp) The binding to a member of a dynamic object.
    const wchar_t* pszGetLienMosa() const { return m_sSourceLiaison.pszGet(); }
    bool bEstCibleMosa() const { return m_sSourceLiaison.nTaille() > 0; }
    // Whether the control is bound to that source or to a member of it
    // ("OBJ" matches "OBJ.MEMBRE", never "OBJET"); a leading ":" on either
    // side is ignored.
    bool bEstLieASourceMosa(const wchar_t* pszSource) const;
    // With a source and a window at run time, binds the control to it.
    void _InitLienMosa();
    const wchar_t* pszGetLienAsText() const { return m_clLienNQ.sGetLien().pszGet(); }
    // The file's item into the control when the file is empty, the link's
    // file or a bound source; true otherwise.
    bool FichierVersUnChamp(const wchar_t* pszFichier, unsigned nOptions, CXError* pclErreur);
    // The linked item into the control through that context (a looper's
    // control in edit mode leaves it to its looper).
    void FichierVersChamp(INQContextExtended* piContexte);
    // The error of a failed binding (10419 at creation, 10085 after), built
    // in *pclSortie, or shown when pclSortie is null.
    void TraiteRuntimeErrorUserPourLiaison(unsigned nFlags, int bCreation, const wchar_t* pszNom, CXError* pclSortie,
                                           const CXError* pclCause);
    // Persistence of the value: the checksum of the configuration (object
    // identifier and type id), the mark, the value, "ValForce".
    int32_t _nGetBaseCheckSumConfiguration();
    void _SauveMarquePersistance();
    bool _bRestaureValeurPersistante();
    bool _bGetSauveValeurForceFAA();
    void _CMD_ChangeFlagMemoriserCetteValeur();
    void _CMD_ChangeFlagMemoriserValeurAff();
    // Status bit 2 0x40: the mark leaves the object identifier out.
    void SetSansIdPersistance(bool b) {
        m_byStatut2 = static_cast<uint8_t>(b ? (m_byStatut2 | STATUT2_SANS_ID_PERSISTANCE)
                                             : (m_byStatut2 & ~STATUT2_SANS_ID_PERSISTANCE));
    }
    // (ChampNoms.cpp) The super control that holds the control (through
    // panes), as its control; null when none.
    CChamp* pclGetChampSuperChampOwner();
    // Exports of the automatic features: always allowed; a text to the clipboard.
    bool _bVerifeSecuriteExportFAA(int /*nGenre*/) { return true; }
    bool _bVersPressePapier(const wchar_t* pszTexte);
    // ---- end (P) ----

    // ---- anchoring, size to content, parallax, coordinates, density (ChampAncrage.cpp, ChampGeometrie.cpp) ----
    // Modes of the anchoring to content.
    enum : int { ADAPTE_AUCUN = 0, ADAPTE_HAUTEUR = 1, ADAPTE_LARGEUR = 2 };
    // Causes of a size change (ECauseAdapteTaille): the program set the
    // size, anchoring; subclasses add others (0 and 4 to 10 always refit).
    enum ECauseAdapteTaille : int { CAUSE_SETSIZE = 1, CAUSE_ANCRAGE = 2, CAUSE_7 = 7 };
    // The property number of the anchoring to content.
    static constexpr int PROP_ANCRAGE_AU_CONTENU = 352;
    // SetSize_AvecAncrage: vSetSize_AvecAncrageEx(width, height, 0).
    void SetSize_AvecAncrage(int nLargeur, int nHauteur) { vSetSize_AvecAncrageEx(nLargeur, nHauteur, 0); }
    // The splitters' share of the growth: with flag 0x4000 the height growth
    // becomes the one the splitters below and above give, with 0x8000 the
    // width growth the one of the splitters to the right and to the left; a
    // splitter above (to the left) adds its move to *pnMoveY (*pnMoveX).
    // True when such a move applies. The move pointers may be null.
    bool UpdateParamAutoRedimSplitter(unsigned nFlags, int* pnDx, int* pnDy, int* pnMoveX, int* pnMoveY);
    // The rectangle the control had before a growth, from the one after.
    void CalculAncrageInverse(const STParamAncrage& stParam, const tagRECT& rcApres, tagRECT* prcAvant);
    // The splitter of that slot seen through its shares; null when the
    // slot is empty or holds no splitter.
    ISplitterAncrage* pclGetSplitterAncrage(int bHorizontal, int bApres);
    // 0 without a splitter to the left (above), else its X plus its width
    // (its Y plus its height).
    int nGetMinPosX();
    int nGetMinPosY();

    // Size to content.
    // The initial size reduced by the frame, as (width, height).
    tagSIZE stGetTailleClientInitiale();
    // The optimal outer size for a proposal: the frame margins taken out
    // for the subclass (vbGetTailleOptimale) and put back.
    bool bGetTailleOptimaleNC(tagSIZE* pstTaille, tagSIZE stProposition, unsigned nFlags);
    // Whether the anchoring to content is available for this type (the
    // property access matrix gives property 352 bits 0xC).
    bool bAdapteAuContenuDisponible();
    void SetAncrageAuContenuDirect(int nMode) { m_nAncrageAuContenu = nMode; }

    // Parallax.
    bool bAvecParallaxe() const { return m_nTauxParallaxeY != 0 || m_nTauxParallaxeHauteur != 0; }
    void SetTauxParallaxe(int nY, int nHauteur) {
        m_nTauxParallaxeY = nY;
        m_nTauxParallaxeHauteur = nHauteur;
    }
    double dGetResteParallaxeY() const { return m_dResteParallaxeY; }
    double dGetResteParallaxeHauteur() const { return m_dResteParallaxeHauteur; }

    // Coordinates.
    void ConvertPointClientFenToClientParent(tagPOINT* pst);
    void ConvertRectClientFenToClientParent(tagRECT* prc);
    // The converted origin (0, 0).
    void GetOrigineFenetreParent(int* pnX, int* pnY);
    // The tab offsets.
    void _GetOrigineFenetreParentI(int* pnX, int* pnY);

    // Screen density and units.
    bool bUniteMultipletformeNoCache();
    void OnUniteMultiplateformeChangeForce() { m_nCacheDpi = 0; }
    // Status bit 2 0x20, read by vbIgnoreAncrage.
    void SetIgnoreAncrage(bool b) {
        m_byStatut2 = static_cast<uint8_t>(b ? (m_byStatut2 | STATUT2_IGNORE_ANCRAGE) : (m_byStatut2 & ~STATUT2_IGNORE_ANCRAGE));
    }
    // ---- end of anchoring ----

    // ---- the control's own scroll bars (ChampAscenseurs.cpp) ----
    // Up to two child scroll bars (type 18) placed inside the control's
    // frame: a vertical one along the right edge, a horizontal one along the
    // bottom, and a plain widget filling the corner between them. Each is
    // made on first need, holds the control as its parent and owner, and is
    // released with the control; hiding a bar keeps the object. Subclasses
    // say when a bar is needed (_vbAscenceurVNeeded ...).
    bool bAscenceurHNeeded();
    // Makes the bar of that orientation into *ppclAscenseur: tree-view mode
    // when the control asks, parent, design size, initialisation, the
    // control's scroll-bar style, owner (notified, not standalone). 0 when
    // no bar could be made.
    int _InitAscenceurChamp(CAscenseur** ppclAscenseur, int bVertical);
    // ---- A missing bar of the control's own made before its widget ----
    int _InitAscenceurChampSiAbsent(int bVertical) {
        return _InitAscenceurChamp(bVertical ? &m_pclAscenseurV : &m_pclAscenseurH, bVertical);
    }
    // The bar exists, its widget exists and it is visible.
    bool _bScrollbarXXXActive(CAscenseur* pclAscenseur);
    // Makes the vertical bar and its widget when needed, shows it and puts
    // it on its rectangle (nothing when it is there already, unless bit 0x1
    // of nForce or edit mode).
    void _ShowAscenceurV(int nForce);
    void _UpdateGeometryAscenceurV(int nForce);
    void _UpdateGeometryAscenceurH(int nForce);
    // State 0 (active) or 4 (greyed), set when it differs.
    void _SetStateScrollBarXX(CAscenseur* pclAscenseur, int nReserve, int bActif);
    // Destroy the bar's widget (not while drawn as a looper row) and hide
    // it; the bar object stays.
    void _RemoveAscenceurV();
    void _RemoveAscenceurH();
    void _MT_CreateScrollBar(int bVertical);
    // An existing bar moved to its rectangle's top-left corner.
    void _UpdatePosAscenceurV();
    void _UpdatePosAscenceurH();
    // The base only asks whether the bars are needed.
    void _MiseEnPhaseAscenceurV() { (void)bAscenceurVNeeded(); }
    void _MiseEnPhaseAscenceurs() {
        _MiseEnPhaseAscenceurV();
        _MiseEnPhaseAscenceurH();
    }
    // The bar's widget moved and sized to the bar's stored position and size.
    void _RedrawScrollbar(const CInfoDessin& clDessin, CAscenseur* pclAscenseur);
    void _RedrawVertScrollbar(const CInfoDessin& clDessin);
    // The horizontal bar placed; with both bars the corner widget over the
    // square between them, in _vclGetCouleurFondScrollbar (white for none);
    // else the corner hidden.
    void _RedrawHorzScrollbar(const CInfoDessin& clDessin);
    void _RedrawHorzScrollbar();
    // The control's non-client area repainted over the bar's outer frame.
    void InvalidateAscenceurV();
    void InvalidateAscenceurH();
    // For a point of the client zone: 2 on a needed horizontal bar, 1 on a
    // needed vertical bar, else 0.
    int eGetZoneFromPosNC(int nX, int nY);
    QWidget* pGetWidgetCoin() const { return m_pWidgetCoin; }
    // The bars follow the control's container (SetConteneur).
    void _SetConteneurAscenseurs(CConteneurChamp* pclConteneur);
    // Releases both bars (the control's destruction).
    void _LibereAscenseursChamp();

    // What the control base asks of a scroll bar it owns. The scroll bar's
    // class is not visible from here: the scroll bar defines these (other
    // controls do nothing), and its own area defines the conversion.
    static CChamp* s_pclChampDeAscenseur(CAscenseur* pclAscenseur);
    // Tree-view mode, then the design size from the system thickness.
    virtual void vAscenseurPrepare(int /*bModeTreeView*/) {}
    // Bound to its owning control: owner recorded, notified, not standalone.
    virtual void vAscenseurLieAuChamp(CChamp* /*pclProprietaire*/) {}
    // Shown, its widget made when it has none (MontreAscenceur).
    virtual void vAscenseurMontre() {}
    // ---- end of own scroll bars ----

    // ---- colours, transparency and frame drawing (ChampCouleurs.cpp) ----
    // A table column's control whose background is forced transparent (a
    // super control, or a table drawing a band over its row in input).
    bool bForceFondTransparent();
    // True, with *pnDynamique 1, for the system text colour, -3 (the looper
    // row's text colour) and the automatic colour.
    static bool _bCouleurChange(uint32_t nCouleur, int* pnDynamique);
    // The temporary text colour of a caption while it is drawn: the looper
    // or column's row colour, else the automatic colour resolved; the
    // colour put aside in *pnSauve (0xFBADC0DE when nothing changed).
    bool _bSetCouleurTempSiDessinZR(class CLibelle& clLibelle, uint32_t* pnSauve);
    // The text colour a looper or table column gives the controls of its
    // rows: the area of tables installs it (this folder cannot see their
    // class). pfnCouleurTexte answers false when the host gives none (no
    // attribute interface, an attribute of the control's colour unless
    // bCouleurLigne); else the current row's text colour while the control
    // is drawn as a row, its colour in input otherwise. Without it none is
    // given.
    struct STCrochetsCouleurZR {
        bool (*pfnCouleurTexte)(CObjetAPCodeOBJ* pclHote, CChamp* pclChamp, bool bCouleurLigne, uint32_t* pnCouleur);
    };
    static void s_SetCrochetsCouleurZR(const STCrochetsCouleurZR* pst);

    void SetCouleurTempDessinTexte(class CLibelle& clLibelle, uint32_t* pnSauve);
    void RestaureCouleurTempDessinTexte(class CLibelle& clLibelle, uint32_t nSauve);
    // Draws the style's caption frame with the caption text: a text holding
    // the escape character (27) as a graphic string in the window; any
    // other with the temporary text colour and, for a nine-image frame, the
    // drawing state.
    void _RedrawNCCadreExterne(const CInfoDessin& clDessin);
    // The rectangle less the given caption frame.
    using CFenCommun::vReduitDesDimentionsDuCadre;
    void vReduitDesDimentionsDuCadre(void* pDC, const class CCadreLibelle& clCadre, tagRECT* prc);
    // The style, bound to the control first when it is not yet; its
    // interface with one reference (null without a style).
    class IStyle* pICreateAndGetStyle();
    CStyle* InitStylePourEd();
    // ---- end of colours ----

    // ---- Shared styles (ChampStylePartage.cpp) ----
    // The style to change: one held by other controls (or still on offer
    // to them) is first replaced by a copy of its own, bound like it; the
    // others keep it as it was. Every writer of a style that may be shared
    // goes through here.
    CStyle* pclGetStyleModif();
    // Lets go of the style as one of its holders.
    void DeleteStyle() override;
    // The style may be shared by controls of other sizes: the caption
    // frame's rectangle this control last set in it (its size handling,
    // _NoteRectCadreStyle), kept here, is put back into a shared style
    // before the control draws it.
    void RemetRectCadreDansStyle();

protected:
    // Whether a new style of this control, as its creation left it, may be
    // shared with the controls read before it from an equal style record
    // (same bytes, class, window, font context and string mode): only
    // where every writer of the style goes through pclGetStyleModif.
    virtual bool _vbStylePartageable() const { return false; }
    // The control's new style is the model every new control of its kind
    // starts from (one reference taken), or one it has just made: either
    // stays new until something changes it, so that its record may be
    // taken from an equal one already read.
    void _PrendStyleNeuf(CStyle* pclStyle, bool bModele);
    // The control's record sets this in a style that may be shared: in
    // place in a style of its own; for a style on offer, the control takes
    // the variant pclVariante (a new reference) instead.
    void _PrendVarianteStyle(CStyle* pclVariante);
    bool bStyleNeuf() const { return m_bStyleNeuf; }
    void _SetStyleNeuf(bool b) { m_bStyleNeuf = b; }
    // Keeps the caption frame's rectangle just set in the style.
    void _NoteRectCadreStyle();
    // The control's objects, destroyed with it (last first); one reference each.
    CObjet* m_apclObjetsPossedes[NB_OBJETS_POSSEDES] = {};

private:
    // The style is the one the control made (or the model) and nothing
    // changed it since.
    bool m_bStyleNeuf = false;
    // Its link among the holders of a shared style.
    CStyle::STDetenteur m_stDetenteur{this};
    // The caption frame's rectangle this control last set in its style.
    tagRECT m_rCadreStyle{0, 0, 0, 0};
    bool m_bRectCadreStyle = false;
    // In the declaration order of the control base.
    CTString m_sLibelle;
    CLienNQ m_clLienNQ{1};  // for the value property
    CTString m_sLienNQInitial;
    int32_t m_bTabStop = 1;
    int32_t m_bPrendFocus = 1;
    uint32_t m_dwLettreAppel = 0;
    int32_t m_bDansVoletMaisExterne = 0;
    // Every change of the tab order goes through here: the containers keep
    // their children sorted by it (ConteneurChamp.cpp).
    void _SetTabOrder(int n);
    // And every change of the z-order: the containers know when their
    // z-order table may be out of step (ConteneurChamp.cpp).
    void _SetZOrder(int n);
    int32_t m_nTabOrder = TAB_ORDER_A_LA_FIN;
    int32_t m_nZOrder = 0;
    int32_t m_nZOrderInitial = 0;
    CPlanDuChamp m_clPlans;
    CAny m_clValeurInitiale;
    uint16_t m_wFlagAncrage = 0;
    int32_t m_nTauxAncrageDroite = TAUX_ANCRAGE_DEFAUT;
    int32_t m_nTauxAncrageLargeur = TAUX_ANCRAGE_DEFAUT;
    int32_t m_nTauxAncrageBas = TAUX_ANCRAGE_DEFAUT;
    int32_t m_nTauxAncrageHauteur = TAUX_ANCRAGE_DEFAUT;
    int32_t m_nTauxParallaxeY = 0;
    int32_t m_nTauxParallaxeHauteur = 0;
    double m_dResteParallaxeY = 0;
    double m_dResteParallaxeHauteur = 0;
    CTString m_sNomGroupe;
    CTString m_sChampModeleBase;
    CTString m_sTitreAide;
    CTString m_sTexteAide;
    // The aggregate reads and writes the stored settings directly.
    template <class> friend class CIChampT;
    int32_t m_nReserve1 = 0;
    int32_t m_nReserve2 = 0;
    int32_t m_bMemoriseValeur = 0;
    CFenPrincipale* m_pclFenPrincipale = nullptr;  // not counted
    CChamp* m_pclChampParent = nullptr;            // not counted
    CConteneurChamp* m_pclConteneur = nullptr;     // not counted
    CAscenseur* m_pclAscenseurV = nullptr;
    CAscenseur* m_pclAscenseurH = nullptr;
    QWidget* m_pWidgetCoin = nullptr;  // owned
    CTString m_sNomOrigineClone;
    uint64_t m_qwTagOrigineClone = 0;
    CBitOptionFaa m_clFaaDesactive = CBitOptionFaa::sZero;
    CBitOptionFaa m_clFaaDesactiveEffectif;
    double m_dResteDefilY = 0, m_dResteDefilHauteur = 0, m_dResteDefilYRef = 0, m_dResteDefilHauteurRef = 0;
    int32_t m_nAncrageAuContenu = 0;
    CListeDeCChampAvecRef m_clDessous;  // ascending z-order
    CListeDeCChampAvecRef m_clDessus;   // in order of addition
    uint32_t m_clCouleurTexteInitiale = COULEUR_NON_CAPTUREE;
    uint32_t m_clCouleurFondInitiale = COULEUR_NON_CAPTUREE;
    uint8_t m_byStatut1 = 0;
    uint8_t m_byStatut2 = 0;
    uint8_t m_byStatut3 = 0;
    CTString m_sSourceLiaison;
    CVoletlDuChamp m_clVolets;
    CAncrageChampSurColonne* m_pclAncrageColonne = nullptr;   // owned (record)
    CMenuContextuelCallback* m_pclMenuCtxCallback = nullptr;  // counted; none made yet
    CChamp* m_pclSplitterBas = nullptr;  // the splitters managing this control, not counted
    CChamp* m_pclSplitterHaut = nullptr;
    CChamp* m_pclSplitterDroite = nullptr;
    CChamp* m_pclSplitterGauche = nullptr;
    int32_t m_nReserve3 = RESERVE3_DEFAUT;
    int32_t m_nCacheUniteMultiplateforme = -1;
    int32_t m_nCacheDpi = 0;
    int32_t m_bAccepteChangeGabaritExec = 1;
    int32_t m_bCreeParProgramme = 0;
    // The window that noted it while its overlap lists are held, and its
    // entry in that window's notes (the control forgets itself there when
    // it goes first: the notes take no reference).
    CFenPrincipale* m_pclFenSuperpositionEnAttente = nullptr;
    int32_t m_nNoteSuperpositionEnAttente = -1;
    // Set while MAJDecalageClient asks the frame's reduction.
    bool m_bCalculDecalageClient = false;
    friend class CFenPrincipale;
    // ---- members of values, links, names and translation (P) ----
    // ---- end of members (P) ----
    // ---- members of anchoring and geometry ----
    // ---- end of members of anchoring ----
    // ---- members of the own scroll bars ----
    // ---- end of members of the own scroll bars ----
    // ---- members of colours ----
    // ---- end of members of colours ----
};

// The object factory's creation of a control of class T (the constructor's
// arguments given): made and initialised, its object (one reference) at
// *ppObjet; on failure nothing is made and the failure's code is answered.
template <class T, class... A>
int32_t hResCreeChamp(void** ppObjet, A&&... a) {
    if (!ppObjet) return static_cast<int32_t>(0x80004003u);
    *ppObjet = nullptr;
    T* pcl = new (std::nothrow) T(std::forward<A>(a)...);
    if (!pcl) return static_cast<int32_t>(0x8007000Eu);
    const int hr = pcl->hResInit();
    if (hr < 0) {
        pcl->nRelease();
        return hr;
    }
    *ppObjet = static_cast<CObjet*>(static_cast<CFenCommun*>(pcl));
    return 0;
}
