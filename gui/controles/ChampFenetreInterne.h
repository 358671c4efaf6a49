// The internal window control: a control that shows another window of the
// project (its source window) inside itself. A destination (type 31) loads
// its source by name at run time; a source-mode control (type 32) is the
// single root control of an internal-window element and holds its controls
// itself.
//
// Its record follows the control's own record:
//   u32 version (written 912, read 900..999), u32 source mode, source name
//   (stored string); from 901 u32 independent data context and u32 size of
//   the rest (from the size field's first byte to the record's end, 0: not
//   checked); in source mode the container stream; from 902 apply the
//   template and automatic scroll bars; from 903 stored word A; from 904
//   swipe enabled and elements kept for swiping; from 905 browsed file and
//   browsed item (stored strings); from 906 the data-access mode; from 908
//   position on the record at initialisation; from 909 multiplatform units;
//   from 910 the layouts block (u32 byte count from its own start, u32 flag,
//   then the table of layouts when the flag is set); from 911 vertical
//   swipe; from 912 stored word B.
#pragma once
#include <cstdint>

#include "base/serial/STRStandard.h"
#include "base/strings/Tstring.h"
#include "gui/champ/DestAgencement.h"
#include "gui/controles/SuperChamp.h"

class CFenPrincipale;
class CComposanteOBJ;
class CTableAgencement;
class INQContextExtended;
class CXError;
class IVisitSurchargeAgencement;
struct STInfoRechAgencement;
template <class T>
class CXArrayBase;

class CChampFenetreInterne : public CSuperChamp, public IDestAgencement {
public:
    // Record versions.
    static constexpr uint32_t VERSION_FI_MIN = 900, VERSION_FI_MAX = 999, VERSION_FI_ECRITE = 912;
    // Mode word bits.
    static constexpr uint32_t MODE_UTILITAIRE_CHARGEMENT_TABLE = 0x1000u;
    static constexpr uint32_t MODE_SUPPORT_FENETRE_INTERNE = 0x400000u;
    // The remembered background colour when none is kept.
    static constexpr uint32_t COULEUR_FOND_NON_MEMORISEE = 0xFBADC0DEu;

    CChampFenetreInterne();
    ~CChampFenetreInterne() override;
    // The factory's creation functions of types 31 (destination) and 32
    // (source mode).
    static int32_t hResCreateInstanceDestination(void** ppObjet);
    static int32_t hResCreateInstanceSource(void** ppObjet);

    // ---- Type ----
    uint32_t dwGetId() override { return m_bModeSource ? 32u : 31u; }
    int nGetIDObjet() override { return m_bModeSource ? 32 : 31; }
    int _nvGetNomTypeID() override { return 7299; }
    CChampFenetreInterne* vpclCastToFenetreInterne() override { return this; }
    CControleurBase* vpclCreateControleur(int nType) override;
    bool vbPossedeCodeAffectationValeur() override { return true; }
    // A source-mode control has no frame: its rectangle stays whole.
    void vReduitDesDimentionsDuCadreEx(const CInfoDessin& clDessin, tagRECT* prc, int nOptions) override;
    bool bDansTdb() { return false; }
    bool bEstPourVoletDyn() { return false; }
    bool vbEstZoneActionBar() { return false; }
    bool bFichierVersEcranSelonFI() { return false; }
    bool bEstFIDetailLigneTable() { return false; }
    bool bEstPourFIElementChamp() { return false; }
    bool bGetModeJaugeChargementDiffere() { return false; }

    // ---- Record (ChampFenetreInterne.cpp) ----
    // The control's record, then the internal window record (version 912).
    void _vSerialize(CKVBuffer& clBuffer, const COptionsSerializeObj& clOptions) override;
    // The control's record, then the internal window record: a version
    // outside 900..999 throws 10014 / 10084 ("KVOBJ"); a size, a layouts
    // block or a container that claims more bytes than are left throws
    // 10011 with the reader at the record's end.
    void _vDeserialize(CKVBuffer& clBuffer, const COptionsDeserializeObj& clOptions) override;
    using CSuperChamp::_vDeserialize;
    using CSuperChamp::_vSerialize;
    // The internal window record alone (after the control's record).
    void SerialiseFenetreInterne(CKVBuffer& clBuffer);
    void xDeserialiseFenetreInterne(CKVBuffer& clBuffer);
    // A CStyleIFrame on the control's font context.
    int hResCreateStyle() override;

    // ---- State ----
    bool bGetModeSource() const { return m_bModeSource != 0; }
    void SetModeSource(bool b) { m_bModeSource = b ? 1 : 0; }
    bool bGetAppliqueGabarit() const { return m_bAppliqueGabarit != 0; }
    void SetAppliqueGabarit(bool b) { m_bAppliqueGabarit = b ? 1 : 0; }
    void SetNomLogiqueFenBase(const wchar_t* pszNom) { m_sNomFenBase = pszNom ? pszNom : L""; }
    const wchar_t* pszGetNomLogiqueFenBase() const { return m_sNomFenBase.pszGet(); }
    CFenPrincipale* pclGetFenBase() const { return m_pclFenBase; }
    bool bGetContexteIndependant() const { return m_bContexteIndependant != 0; }
    void SetContexteIndependant(bool b) { m_bContexteIndependant = b ? 1 : 0; }
    void SetVMChargement(IVM* piVM) { m_piVMChargement = piVM; }
    IVM* piGetVMChargement() const { return m_piVMChargement; }
    CComposanteOBJ* pclGetComposante() const { return m_pclComposante; }
    void SetComposante(CComposanteOBJ* pcl) { m_pclComposante = pcl; }
    uint64_t qwGetIDCode() const { return m_qwIDCode; }
    uint64_t qwGetIDDestination() const { return m_qwIDDestination; }
    int nGetPlanCourant() const { return m_nPlanCourant; }
    uint32_t dwGetMode() const { return m_dwMode; }
    void SetMode(uint32_t dw) { m_dwMode = dw; }
    bool bEstSupportFenetreInterne() const { return (m_dwMode & MODE_SUPPORT_FENETRE_INTERNE) != 0; }
    // The stored swipe settings (the swipe itself is not present here).
    bool bGetSwipeActive() const { return m_bSwipe != 0; }
    void SetSwipeActive(bool b) { m_bSwipe = b ? 1 : 0; }
    bool bGetBalayageVertical() const { return m_bBalayageVertical != 0; }
    void SetAvecSwipe(bool) {}
    void SetNbElemCacheSwipe(int) {}
    void SetUneInstanceParLigne(bool) {}
    bool bGetAvecSwipe() const { return false; }
    int nGetNbElemCacheSwipe() const { return 0; }
    bool bGetUneInstanceParLigne() const { return true; }
    int nGetNbElemSwipeStocke() const { return m_nNbElemSwipe; }
    void SetPositonneSurEnregALInit(bool b) { m_bPositionneSurEnregALInit = b ? 1 : 0; }
    bool bGetPositonneSurEnregALInit() const { return m_bPositionneSurEnregALInit != 0; }
    uint32_t dwGetCouleurFondMemorisee() const { return m_dwCouleurFondMemorisee; }
    CTableAgencement* pclGetTableAgencement() const { return m_pclTableAgencement; }
    uint32_t dwGetMotStockeA() const { return m_dwMotA; }
    uint32_t dwGetMotStockeB() const { return m_dwMotB; }

    // ---- Properties ----
    void xGet_PropFenetreSource(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropFenetreSource(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropPlan(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropPlan(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropValeurRenvoyee(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropValeurRenvoyee(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropBalayageActif(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropBalayageActif(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropBalayageVertical(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropBalayageVertical(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropCouleurTexteAutomatique(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropCouleurTexteAutomatique(const CAny& clValeur, const STProp* pstProp) override;
    void xSet_PropVisible(const CAny& clValeur, const STProp* pstProp) override;
    bool vbGetProp_Visible() override;

    // ---- Layout destination ----
    CFenCommun* vpclGetFenCommunIDA() override;
    const CFenCommun* vpclGetFenCommunIDAConst() const override;
    void vSetInRedimPourAgencement(bool bRedim) override { m_bInRedimPourAgencement = bRedim; }
    bool vbGetInRedimPourAgencement() override { return m_bInRedimPourAgencement; }
    void vSetSizeBaseAncrageClientIDA(const tagSIZE& stTaille) override;
    void vChampGetListeTousLesChampsFilsIDA(CTTableauPtr<CChamp>& tabChamps) override;
    void vGetGrowAncrageIDA(const tagSIZE& stTaille, int* pnDX, int* pnDY) override;
    void vAppliqueAncrageIDA(int nDX, int nDY) override;
    void vSetTailleClientInitialeIDA(const tagSIZE& stTaille) override;
    void vAscAuto_SetTailleZoneTotaleIDA(const tagSIZE& stTaille) override;
    void vSetSizeEtAppliqueAncrageIDA(const tagSIZE& stTaille) override;
    void vMajAscAutoSurChangeAgencement() override;
    void vEmuleMobile_GestionMaximisation() override {}
    CObjetAPCodeOBJ* vpclGetObjetAPCodeFromQWID_IDA(uint64_t qwID) override;
    void vSetIPlateformeIDA(void* /*piPlateforme*/) override {}
    int vnGetLargeurCadreEdIDA() override;
    int vnGetHauteurCadreEdIDA() override;
    int vnGetLargeurClientInitialeIDA() override;
    int vnGetHauteurClientInitialeIDA() override;
    void vDessinIDA(void* /*pInfoDessin*/) override {}
    void vOnFinApplicationAgencementIDA() override;
    void vRestaureSizeBaseAncrageToCurrentIDA() override;
    void* vpclGetEspaceDeDockageIDA() override { return nullptr; }
    void vAppliqueGabaritSombreChamp(CChamp* /*pclChamp*/) override {}

    // ---- FB ----
    // ---- Loading and changing the source (ChampFenetreInterneChargement.cpp) ----
    // What the language layer hands to a load: whether parameters were given
    // (the global declarations then take them) and, optionally, who gives the
    // machine to load in.
    class IFournisseurVMChargement {
    public:
        virtual IVM* piGetVMChargement() = 0;

    protected:
        ~IFournisseurVMChargement() = default;
    };
    struct CTabParamChargeFI {
        bool bAvecParametres = false;
        IFournisseurVMChargement* piFournisseurVM = nullptr;
    };
    // What the unloading half of a replacement remembers for the reload.
    struct STInfoPreChargeFI {
        bool bFocusDedans = false;      // the host's focus was inside the control
        QWidget* pclParent = nullptr;   // the parent widget of the control's widget
        tagSIZE stTailleClient{0, 0};   // the control's client size before
        tagSIZE stTaille{0, 0};         // and its outer size (the anchoring's reference)
    };
    // The source control of a window read from an internal-window element:
    // its only control, when that control is in source mode; else null.
    static CChampFenetreInterne* spclGetChampSource(CFenPrincipale* pclFen);
    // Before the widget is made: a source-mode control only sets up its
    // machine; a destination loads its source (nothing with swipe outside a
    // dynamic load) and, when that fails, shows the error's message as its
    // caption; then the automatic scroll bars.
    void vPreCreate() override;
    // Reads the source window named by the source name (flag 2: an element
    // of the internal-window kind) in piVM, else the machine of the
    // super-control holding the control, else the host window's. Null on
    // failure with the error filled; an empty name gives null without error.
    // A source that is already being loaded by this control or by any
    // internal window control above it (names compared as window names are)
    // is refused with 10157 before anything of it is loaded.
    CFenPrincipale* pclChargeFenBase(IVM* piVM, CXError* pclErreur);
    // Empties the container, loads the source window, takes over its source control.
    bool _bInitFromFenBase(CXError* pclErreur);
    // Takes over a loaded source control: its controls, its background
    // colour, the window's context menus and groups in the host.
    bool _bInitFromFI(CChampFenetreInterne* pclSource, CXError* pclErreur);
    // The source control's controls, layouts and settings, the
    // destination's own placement and identity kept.
    void _CopieFromIFrame(CChampFenetreInterne* pclSource);
    // Replaces the source at run time (false for a source-mode control):
    // unload (the unloading code may refuse), then reload under the new
    // name by re-creating the control's screen objects. An empty name gives
    // 10459, a failed load 10024 with the load's message.
    bool bChangeFenBaseExec(const wchar_t* pszNom, CComposanteOBJ* pclModule, const CTabParamChargeFI* pstParams,
                            CXError* pclErreur);
    // The unloading half of a replacement.
    bool _bPrepareChargementDyn(STInfoPreChargeFI* pstInfo, CXError* pclErreur);
    // Unloads the current source: the inner controls released, the menus
    // it brought taken back from the host, the inner machine let go.
    bool _bDechargeFenBase();
    // An internal-window element read as a window made into a window that
    // shows it: its source control becomes a destination of the same element.
    static CFenPrincipale* spclCreeFenetreSupportPourOuvre(CFenPrincipale* pclFen, CComposanteOBJ* pclModule);
    // The error of the last load (null: none).
    const CXError* pclGetErreurChargementFB() const { return m_pclErreurChargement; }
    bool bEnChargementDynamique() const { return m_bEnChargementDynamique; }
    bool bEnInitApresChargement() const { return m_bEnInitApresChargement; }
    // ---- end FB ----

    // ---- FC ----
    // ---- Code, virtual machine and data context (ChampFenetreInterneVM.cpp) ----
    // Event numbers of the inner window and of the destination.
    enum : int {
        EVE_FI_DECLARATION = 0, EVE_FI_FERMETURE = 2, EVE_FI_CAUSE_REMPLACEMENT = 5, EVE_FI_INIT = 14,
        EVE_FI_CLIC = 18, EVE_FI_CHARGEMENT_DEST = 173, EVE_FI_DECHARGEMENT_DEST = 174, EVE_FI_MAJ_VUE = 234,
        EVE_FI_SCROLLING = 238, EVE_FI_AGENCEMENT = 264,
    };
    // The tables of used codes of the control's mode (destination or
    // source), each ended by -1.
    const int32_t* pclGetTablePcodeUtilise() override;
    const int32_t* _vpclGetTablePcodeOptionnelUtilise() override;
    bool vbTraitementExiste(uint32_t n) override;
    // Its own id, the destination's own id or the id computed at creation.
    bool vbMemeQWID(uint64_t qwID) override;
    // The third id: the current id plus the hash of the full name from its
    // first "." on (the whole name without one).
    void CalculeIDCode();
    // The destination's own id is kept before the source control's id is
    // taken over (nothing once kept).
    void MemoriseIDDestination();
    // The loading machine while one is set, else the super-control's.
    IVM* piGetVM() override;
    // Independent with a module object, else as any super-control.
    bool _bVMIndependante() override;
    // The creation context of the loaded source window.
    void* _vpGetContexteCreationVMIndependante(IVM* piVM) override;
    // The control's own data context, else the ordinary control's.
    INQContextExtended* pclGetNQContext() override;
    // The control has a context, is not independent, has a host window and
    // its context is the host's.
    bool bPartagecontexteNQAvecFen();
    // A new machine for the source window's code (mode 16 for the support
    // of a window opened as internal window, else 11), asked of the
    // control's machine, its container's or the host's, then the data
    // context; without a source (swipe) the super-control's own machine.
    void _CreeVM(CFenPrincipale* pclSource);
    // The shared (the source's, or a super-control's it may share) or the
    // independent (the database manager's new one) data context.
    void _CreeContexteNQ(CFenPrincipale* pclSource);
    // Gives back the data context (unloading, destruction).
    void _LibereContexteNQ();
    // The machine's sub-context mode: 16 for the support of a window opened
    // as internal window, else 11.
    int _vnGetModeVMIndependante() override;
    // The data context given back, the inner window not initialised any
    // more, then the super-control's machine ended.
    void LibereVMIndependante() override;
    // The control's window: its third id, its machine, the inner widgets,
    // plane 0 for a source-mode control in an edit-mode host.
    int InitSurOnCreate(int* pnResultat, unsigned long dwParam, long lParam) override;

    // Global declarations run by the host window's opening codes.
    bool vbExecutePCodeDeclGlobaleAvantFen(CXError* pclErreur) override;
    // Declarations with the module's call arguments from nPremier on (or,
    // when given, the nNbParam values of ptabParam); false without a
    // machine or on error.
    bool bExecutePCodeDeclGlobaleAvecParam(CComposanteOBJ* pclModule, const CAny* ptabParam, int nNbParam,
                                           CXError* pclErreur, int nPremier);
    bool vbInPcodeDeclGlobalesChamp() override { return m_bDeclGlobalesEnCours; }
    bool bFIInitialisee() const { return m_bFIInitialisee; }
    bool bFinInitFaite() const { return m_bFinInitFaite; }
    // Initialisation in the host window's order: the loading code (173),
    // then the super-control's initialisation.
    void vExecutePCodeInit(unsigned nFlags) override;
    // After a replacement: declarations, the inner controls' initialisation
    // (cause 5), event 14, the machine told. False when the control died
    // or the declarations failed.
    bool ExecutePCodeInitChargementDyn(CXError* pclErreur = nullptr);
    // Event 234 then the inner controls' after-initialisation steps.
    void _InitApresPCodeInit_Exec();
    // The ordinary step, then the load error shown (not 10136 nor 1025).
    void InitApresPCodeInit() override;
    // The load error as user error 10401 (full name, source, message).
    void vShowRuntimeErrorUser(CXError* pclErreur) override;
    // A destination code run with the destination's own id.
    bool _bExecutePCode_Dest(int nEvenement);
    // Codes 173 and 174; a re-entry gives 10206 and false.
    bool _bExecuteCodeChargementDest(CXError* pclErreur);
    bool _bExecuteCodeDechargementDest(CXError* pclErreur);
    void vExecutePCodeScrlling() override;
    void vExecuteCodeAffectation(const CAny& clValeur) override;
    void vExecCodeMajVueMVP() override;
    // The closing code of the inner window (the inner controls asked first
    // when bChampsDAbord); false when refused.
    bool _bExecuteCodeFermeture(bool bChampsDAbord);
    bool vbExecuteCodeFermeture() override { return _bExecuteCodeFermeture(false); }
    // The click code of the first cancel button inside.
    bool bExecutreCodeBtnAbandon();
    // The inner window is not initialised any more (unloading).
    void RAZInitialisationFI();

    // ---- Names and lookups ----
    bool vbIsNamedStandard(const CNomStandard& clNom) const override;
    CObjetAPCodeOBJ* vpclGetObjetAPCodeObjParNomStandard(const CNomStandard& clNom, int nGenre) override;
    // The inner controls in the container's table of named children, and a
    // destination with a standard name under that name too; the reverse.
    void vAddFilsToTableRechAnyChild(CConteneurChamp* pclConteneur) override;
    void vDelFilsToTableRechAnyChild(CConteneurChamp* pclConteneur, int nOptions) override;
    using CSuperChamp::vAddFilsToTableRechAnyChild;
    using CSuperChamp::vDelFilsToTableRechAnyChild;

    // ---- Persisted values of the inner controls ----
    void SauveValeursPersistantes();
    void RestaureValeursPersistantes();

    // ---- Other overrides ----
    // The source window's name (empty without one).
    void vGetNomPourTelemetrie(CTString& sNom) override;
    // Whether swipe is enabled.
    bool vbResultatTlmPossible() override { return bGetSwipeActive(); }
    // The table utility mode ignores the mouse and has no looper parent.
    bool vbIgnoreSouris() override;
    CObjetAPCodeOBJ* piGetZROuColConteneurParentNoRef() override;
    // The control's and every inner control's DPI caches.
    void InvalideCacheDpi() override;
    // ---- end FC ----

    // ---- FD ----
    // ---- Sizing, anchoring, scroll bars, planes and layouts (ChampFenetreInterneTaille.cpp) ----
    // The inner controls are anchored to the destination: their design
    // places are those of the source window, and the deltas below keep
    // what they already grew by (growth gx, gy; scroll extras sx, sy; the
    // layout's base bx, by).
    // At the host's opening: with automatic bars, the bars first (a bar
    // shown ends it); else, outside a replacement, the anchored inner
    // controls follow the control's size against the source's design size.
    void _InitDestinationEnOuverture();
    // After a replacement, with the client size the control had before it.
    void __InitTailleAncrageSurChargementDyn(int nLargeur, int nHauteur);
    // Its work for a source of that design client size (screen units).
    void _InitTailleAncrageSurTailleSource(int nLargeur, int nHauteur, const tagSIZE& stSource);
    // The ordinary rule, then the growth and base deltas are cleared.
    void vSetTailleEtPosResAncrageSurCourant(unsigned nFlags = 0) override;
    // The container's rule less what the inner controls already grew by;
    // with automatic bars bounded by the total scroll area.
    void vGetGrowChampFromGrowParent(int nDx, int nDy, const STParamAncrage* pstParam, STGrowAncrage* pstOut) override;
    void vSetSize_AvecAncrageEx(int nLargeur, int nHauteur, unsigned nFlags) override;
    // Total scroll area, in screen units (the source's design client size
    // once a source is taken over).
    void vAscAuto_GetTailleZoneTotale(tagSIZE* pstTaille) override;
    void vAscAuto_SetTailleZoneTotale(const tagSIZE& stTaille) override;
    // Sets each component that is not -1, then re-initialises the bars.
    void SetTailleZoneTotaleAscAuto(int nLargeur, int nHauteur);
    bool _vbScrollBarModeTreeView() override { return true; }
    void _vGetTailleRefOptimale(tagSIZE* pst, unsigned nFlags) override;
    // Size to content.
    bool vbGetTailleOptimale(tagSIZE* pstOptimale, tagSIZE stLimite, unsigned nFlags) override;
    bool bGetTailleSiAdapteAuContenu(tagSIZE* pstTaille, int nCause, const STParmChangeTaille* pstParam) override;
    bool _bAdapteAuContenuSelonCause(int nCause, const STParmChangeTaille* pstParam) override;
    bool vbAdapteTailleNecesiiteAncrage(int /*nMode*/) override { return true; }
    bool vbAdapteTailleSelonContenuFils(CChamp* pclChamp, int nCause, STParmChangeTaille* pstParam) override;
    // The minimum-size delta a layout sets; bGetHauteurModifieParLayout
    // gives it back (false when none is recorded).
    void vSetDeltaTailleMinPourLayout(int nDeltaLargeur, int nDeltaHauteur) override;
    bool bGetHauteurModifieParLayout(tagSIZE* pstTaille) const;
    // Planes of the inner window: the current plane (property Plan once a
    // source is loaded) and its change, which shows the inner controls of
    // that plane and hides the others.
    int nGetPlanActif() const { return m_nPlanCourant; }
    void ChangePlanActif(int nPlan);
    // The property Plan's side (once a source is loaded, outside edit
    // mode): the current plane; its change when the control is alive.
    int nGetPlanFenetreInterne() const { return m_nPlanCourant; }
    void SetPlanFenetreInterne(int nPlan) {
        if (bVivant()) ChangePlanActif(nPlan);
    }
    void onChangePlanFenetre(int nPlanAvant, int nPlanApres, unsigned nFlags, void** ppReserve) override;
    // Layouts of the inner window (the table is made on first request,
    // with the control as its destination).
    CTableAgencement* piGetTableAgencementFen();
    bool bPossedeAgencements() const;
    bool bAgencementValide(int nIndice) const;
    int nGetAgencementCourant() const;
    void VisiteToutSurchargeAgencement(IVisitSurchargeAgencement* piVisiteur);
    // Applies that layout unless it is the current one or invalid
    // (*pbChange 1 when applied).
    void AppliqueAgencement(int nIndice, int eCause, int* pbChange);
    void GetInfoRechAgencement(STInfoRechAgencement* pstInfo);
    // -1 without layouts or in edit mode; cause 4 searches for that width.
    int nRechercheMeilleurAgencement(int eCause, int nLargeur);
    // Finds and applies the best layout; the layout-change code (264) runs
    // for causes 1 and 7 when it changed, for cause 0 always.
    void ChoisiEtAppliqueMielleurAgencement(int eCause);
    void vOnDeplaceSplitter(CChamp* pclSplitter) override;
    void ChoisiEtAppliqueMielleurAgencementDesinAgenda(int nLargeur);
    // The deltas (tests and the source's loading read them).
    int nGetGrowX() const { return m_anDeltaAncrage[DELTA_GX]; }
    int nGetGrowY() const { return m_anDeltaAncrage[DELTA_GY]; }
    int nGetScrollExtraX() const { return m_anDeltaAncrage[DELTA_SX]; }
    int nGetScrollExtraY() const { return m_anDeltaAncrage[DELTA_SY]; }
    int nGetBaseX() const { return m_anDeltaAncrage[DELTA_BX]; }
    int nGetBaseY() const { return m_anDeltaAncrage[DELTA_BY]; }
    // ---- Interface (CIChampFenetreInterne.cpp) ----
    // Its aggregate is a CIChampFenetreInterne.
    void CreateAgregat() override;
    // The source window's name of a destination that has one; none for a
    // source-mode control, whatever name it stores.
    const wchar_t* pszNomSourceIFrame() override;
    // ---- end FD ----

private:
    // ---- Data model, in declared order ----
    int32_t m_bModeSource = 0;                // 1: holds its controls itself
    int32_t m_bAppliqueGabarit = 1;           // the application's template applies inside
    CTString m_sNomFenBase;                   // FenetreSource
    CFenPrincipale* m_pclFenBase = nullptr;   // one reference held
    CSTRStandard m_clNomStandardFI;           // name as lookups use it
    INQContextExtended* m_piContexte = nullptr;
    int32_t m_bContexteIndependant = 0;
    IVM* m_piVMChargement = nullptr;          // borrowed, for one load
    void* m_pContexteCreation = nullptr;      // the source's creation context
    CComposanteOBJ* m_pclComposante = nullptr;  // borrowed
    uint64_t m_qwIDCode = 0;                  // from the full name at creation
    uint64_t m_qwIDDestination = 0;           // the destination's own id for its codes
    CXError* m_pclErreurChargement = nullptr; // owned; null: no error
    int32_t m_nPlanCourant = 0;
    bool m_bEnChargementDynamique = false;
    bool m_bEnInitApresChargement = false;
    bool m_bCodeChargementEnCours = false;
    int32_t m_nLargeurZoneTotale = 0, m_nHauteurZoneTotale = 0;
    int32_t m_anDeltaAncrage[6] = {0, 0, 0, 0, 0, 0};
    bool m_bTailleMinLayout = false;
    int32_t m_nLargeurMinLayout = 0, m_nHauteurMinLayout = 0;
    uint32_t m_dwMode = 0;
    int32_t m_bSwipe = 0;
    int32_t m_bBalayageActif = 1;
    int32_t m_bBalayageVertical = 0;
    int32_t m_nNbElemSwipe = 3;
    int32_t m_bPositionneSurEnregALInit = 0;
    uint32_t m_dwCouleurFondMemorisee = COULEUR_FOND_NON_MEMORISEE;
    CTableAgencement* m_pclTableAgencement = nullptr;  // owned
    bool m_bInRedimPourAgencement = false;
    uint32_t m_dwMotA = 0, m_dwMotB = 0;      // stored words, kept for the record's layout

    // The layouts block, bounded by the record's end nFin.
    void _xLitBlocAgencements(CKVBuffer& clBuffer, size_t nFin);

    // ---- FB ----
    // The load error, made on first use (module 1).
    CXError& _clErreurChargementFB();
    // Whether a name is the source of this control or of an internal window
    // control above it (window-name comparison).
    bool _bSourceDansChaine(const wchar_t* pszNom, bool bAvecCeChamp);
    // ---- end FB ----

    // ---- FC ----
    bool m_bFIInitialisee = false;       // the inner window's declarations ran
    bool m_bDeclGlobalesEnCours = false; // vbInPcodeDeclGlobalesChamp
    bool m_bFinInitFaite = false;        // event 14 ran: later initialisations do nothing
    bool m_bContexteNQPartage = false;   // m_piContexte is a share, detached when given back
    bool m_bContexteNQPropre = false;    // m_piContexte was made for the control, released
    bool m_bIDDestinationGardee = false;
    // The standard name the control was registered under in a container's
    // table (taken off under that same name even after a replacement).
    CTString m_sNomStandardEnregistre;
    // Gives the data context back when the control goes (before the
    // fields above it are destroyed).
    struct CFinContexteNQ {
        CChampFenetreInterne* pcl;
        ~CFinContexteNQ() { pcl->_LibereContexteNQ(); }
    } m_clFinContexteNQ{this};
    // The code tests set a source and a standard name without loading.
    friend class CAccesFenetreInterneVM;
    // ---- end FC ----

    // ---- FD ----
    // Places of the six anchoring deltas in m_anDeltaAncrage.
    enum : int { DELTA_GX = 0, DELTA_GY = 1, DELTA_SX = 2, DELTA_SY = 3, DELTA_BX = 4, DELTA_BY = 5 };
    // ---- end FD ----
};
