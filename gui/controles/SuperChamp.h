// The super-control (control type 40): a group of controls that behaves as
// one control towards its window. It holds its children in its container
// part, runs its own event code (declarations, initialisation, value read
// and assignment, view update, scrolling), by default in a virtual-machine
// context of its own, keeps a value, and shows automatic scroll bars over
// a total scrolled area that can be larger than itself.
//
// Its record is the control's own description, its container stream, then
// the super-control block:
//   u32 marker 0xDB3450A5, u32 version (written 1204, read 1201..1301),
//   u32 size from the size field's first byte to the block's end (0: not
//   checked), browsed file and browsed item (stored strings), automatic
//   scroll bars (0/1); from 1202 total width and height (-1: the control's
//   own); from 1203 the data-access mode; from 1204 the multiplatform units.
// A stream that ends after the container stream, or whose next word is not
// the marker, carries no block: that word is left for the next reader.
#pragma once
#include <cstdint>

#include "base/strings/Tstring.h"
#include "base/values/Any.h"
#include "gui/champ/GestionAscenceurAuto.h"
#include "gui/controles/ChampConteneurChamp.h"

class IVM;
class CStyleSuperChamp;

class CSuperChamp : public CChampConteneurChamp, public CGestionAscenceurAuto {
public:
    // The block's marker and versions.
    static constexpr uint32_t MARQUEUR_BLOC = 0xDB3450A5u;
    static constexpr uint32_t VERSION_MIN = 1201, VERSION_MAX = 1301, VERSION_ECRITE = 1204;
    // The automatic text colour that defers to the control's rule.
    static constexpr uint32_t COULEUR_AUTOMATIQUE = 0xFF000001u;

    CSuperChamp();
    // The automatic scroll bars are released (without owner or parent).
    ~CSuperChamp() override;
    // The factory's creation function of type 40.
    static int32_t hResCreateInstance(void** ppObjet);

    uint32_t dwGetId() override { return 40; }
    int nGetIDObjet() override { return 40; }
    int eGetFamille() override { return 1; }
    int _nvGetNomTypeID() override { return 2171; }
    CSuperChamp* pclCastToSuperChamp() override { return this; }
    CSuperChamp* vpclCastToSuperChamp() override { return this; }
    QWidget* vpclCreeDispatcherQT(const CInfoCreationFen& clInfo, CControleurBase_QT* pclControleur,
                                  CVueBase_QT* pclVue) override;
    CControleurBase* vpclCreateControleur(int nType) override;
    // Its view (CVueSuperChamp_QT, VueSuperChamp_QT.cpp) for types 1, 3, 5, 7.
    CVueBase* vpclCreateVue(int nType) override;

    // ---- Automatic scroll bars ----
    QWidget* AscAuto_pGetFenetre() override { return pGetFenetre(); }
    // The scrolled part: the client area less the needed bars (SuperChampTaille.cpp).
    void vAscAuto_GetTailleZoneVisible(tagSIZE* pstTaille) override;
    // The totals in screen units; both -1: the control's own client size.
    void vAscAuto_GetTailleZoneTotale(tagSIZE* pstTaille) override;
    void vAscAuto_GetRectZoneScroll(tagRECT* prc) override;
    CConteneurChamp* AscAuto_pclGetConteneur() override { return this; }
    // The control's bar of that axis, made on first request (owned by the
    // control, which it notifies).
    CAscenseur* AscAuto_pclGetXXXScroll(int nAxe) override;
    void AscAuto_RedrawXXXScrollbar(int nAxe) override;
    void MAJZoneNC() override { CChamp::MAJZoneNC(); }

    // ---- Record (SuperChamp.cpp) ----
    // The control and its container stream, then the super-control block.
    void _vSerialize(CKVBuffer& clBuffer, const COptionsSerializeObj& clOptions) override;
    // The control and its container stream (not tolerant), then the block
    // when the next word is its marker. A short block, a version outside
    // 1201..1301 or an inconsistent size throws 10011, 10014 or 10084 with
    // the reader at the block's end; the super-control's own settings are
    // then left as they were and its container keeps the children read.
    void _vDeserialize(CKVBuffer& clBuffer, const COptionsDeserializeObj& clOptions) override;
    using CChampConteneurChamp::_vDeserialize;
    using CChampConteneurChamp::_vSerialize;
    // Writes / reads the block alone (after the container stream).
    void SerialiseBlocSuperChamp(CKVBuffer& clBuffer);
    void xDeserialiseBlocSuperChamp(CKVBuffer& clBuffer);

    // ---- Style and events ----
    int hResCreateStyle() override;
    CStyleSuperChamp* pclGetStyleSuperChamp() const;
    // Events 0 (declarations), 14 (initialisation), 42 (value read), 43
    // (value assignment), 234 (view update), 238 (scrolling).
    const int32_t* pclGetTablePcodeUtilise() override;
    // The style's automatic text colour unless it is 0xFF000001, then the
    // control's rule.
    uint32_t vclGetcouleurTexteAutoChamp() override;

    // ---- Properties ----
    void xSet_PropFichierParcouru(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropFichierParcouru(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropRubriqueParcourue(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropRubriqueParcourue(CAny* pclResultat, const STProp* pstProp) override;
    // 0 to 3; any other value is ignored.
    void xSet_PropTypeRemplissage(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropTypeRemplissage(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropAutoriseMasquageActionBar(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropAutoriseMasquageActionBar(CAny* pclResultat, const STProp* pstProp) override;
    // Stored in the style (made when missing); read back from it.
    void xSet_PropCouleurTexteAutomatique(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropCouleurTexteAutomatique(CAny* pclResultat, const STProp* pstProp) override;
    // True when a direct child is modified; setting it sets every direct child.
    bool vbGetProp_Modifie() override;
    void xSet_PropModifie(const CAny& clValeur, const STProp* pstProp) override;
    bool vbAutoriseMasquageActionBar() override { return m_bAutoriseMasquageActionBar != 0; }
    virtual bool vbEstFIAvecSwipe() { return false; }
    virtual bool vbEstInstanceSwipe() { return false; }

    // ---- Data model ----
    // The data-access mode (0 to 3; others ignored).
    void SetModeAccesDonnees(int eMode);
    int eGetModeAccesDonnees() const { return m_eModeAccesDonnees; }
    const CTString& sGetFichierParcouru() const { return m_sFichierParcouru; }
    const CTString& sGetRubriqueParcourue() const { return m_sRubriqueParcourue; }
    // Totals of the scrolled area in product units (-1: the control's own).
    int nGetLargeurTotale() const { return m_nLargeurTotale; }
    int nGetHauteurTotale() const { return m_nHauteurTotale; }
    bool bGetUniteMultiplateforme() const { return m_bUniteMultiplateforme != 0; }
    // When it changes: the control's cached units reset and every descendant
    // told.
    void SetUniteMultiplateforme(int bUnite);
    // Every descendant resets its value with that mode.
    void ResetValueAllChamp(int nMode);
    // The value is kept between runs by the control's rules.
    void vSauveValeurPersistante() override { _SauveValeurPersistante(); }
    void vRestaureValeurPersistante() override { _bRestaureValeurPersistante(); }

    // ---- SV ----
    // ---- Virtual machine of its own (SuperChampVM.cpp) ----
    // Before its widget is made: the automatic scroll-bar controls when the
    // bars are on, then the code context: a sub-context of its container's
    // machine of its own (_bVMIndependante), or else the container's machine
    // kept (held). Nothing with the no-own-context flag; no context without
    // a container or a machine.
    void vPreCreate() override;
    // ---- PL: style, repaint and a change under a child (SuperChampTaille.cpp) ----
    // The style needs no adjusting and the control no repaint of its own
    // (its children paint themselves): both do nothing.
    virtual void AjusteStyle();
    virtual void Redraw();
    // A control under one of its children changed: the frame is repainted.
    virtual void vInvalidateSurModifChampEnDessous();
    // ---- end PL ----
    // Asks the machine for a sub-context of its own (the mode of
    // _vnGetModeVMIndependante, the creation context of
    // _vpGetContexteCreationVMIndependante) and binds the control
    // to it. Nothing for a null machine, with the no-own-context flag, or
    // while the control already holds a context.
    void CreeVMIndependante(IVM* piVM);
    // Ends the context it holds: its own is told the end (13), unbound and
    // given back; a kept container machine is let go. Nothing with the
    // no-own-context flag or without one. Destruction does the same.
    virtual void LibereVMIndependante();
    virtual bool _bVMIndependante() { return true; }
    // The mode of the sub-context asked for (4; the internal window control
    // asks for its own).
    virtual int _vnGetModeVMIndependante() { return 4; }
    // What the sub-context is created from (the internal window control
    // gives its source window's); none for a plain super-control.
    virtual void* _vpGetContexteCreationVMIndependante(IVM* /*piVM*/) { return nullptr; }
    // Its own context, else its container's machine.
    IVM* piGetVM() override;
    IVM* piGetVMIndependante() const { return m_piVMIndependante; }
    // The control flag that forbids a code context of its own.
    void SetSansVMIndependante(bool b) { m_bSansVMIndependante = b; }
    bool bSansVMIndependante() const { return m_bSansVMIndependante; }
    bool bInitFaite() const { return m_bInitFaite != 0; }
    // The event-0 flag, set by a template running its declarations.
    void SetInitFaite(int bFaite) { m_bInitFaite = bFaite ? 1 : 0; }

    // ---- Codes ----
    // In its own context, once: declarations (0), then view update (234);
    // with flag 1 the controls it owns are initialised; then its
    // initialisation code (14), and its own context is told the end of the
    // initialisation. Ends as soon as a code destroyed the control.
    void vExecutePCodeInit(unsigned nFlags) override;
    // View update (234), unless its own context has not run its
    // declarations yet.
    void vExecCodeMajVueMVP() override;
    // Scrolling (238).
    virtual void vExecutePCodeScrlling();

    // ---- Value ----
    // Reading Valeur: its value code (42), run inside a current-thread
    // execution context, gives the value when it returns one; from inside
    // the value code, without a machine or without a context, the stored
    // value.
    void vxGetPropIPile_Valeur(INiveauPile* piNiveau) override;
    // Stores a copy, then, unless a value code runs, the assignment code.
    void xSet_PropValeur(const CAny& clValeur, const STProp* pstProp) override;
    // The assignment code (43) with the value as its parameter, inside a
    // current-thread execution context.
    virtual void vExecuteCodeAffectation(const CAny& clValeur);
    const CAny& clGetValeur() const { return m_clValeur; }
    // ---- end SV ----

    // ---- SZ ----
    // ---- Size and scrolled area (SuperChampTaille.cpp) ----
    // Hauteur converts from the program's units, Largeur takes a plain
    // integer; when the size changes the anchored children follow and the
    // anchoring reference grows by the same amount. Nothing without widget.
    void xSet_PropHauteur(const CAny& clValeur, const STProp* pstProp) override;
    void xSet_PropLargeur(const CAny& clValeur, const STProp* pstProp) override;
    // The totals of the scrolled area (LargeurUtile takes an integer,
    // HauteurUtile converts from the program's units).
    void xSet_PropLargeurUtile(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropLargeurUtile(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropHauteurUtile(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropHauteurUtile(CAny* pclResultat, const STProp* pstProp) override;
    // Stores both totals converted to product units.
    virtual void vAscAuto_SetTailleZoneTotale(const tagSIZE& stTaille);
    // The stored totals in screen units (-1 stays -1).
    void GetTailleZoneTotaleAscAuto(int* pnLargeur, int* pnHauteur);
    // New totals (-1 keeps the current one of that axis, both -1: the
    // control's own size), the positions brought back inside the new area
    // (both 0: back to the origin), the bars recomputed; the descendants'
    // anchoring references follow when a bar appears.
    void SetTailleZoneTotaleAscAuto(int nLargeur, int nHauteur);
    // The container's rule, then, with automatic bars and both totals set
    // (not for anchoring mode 1), a growth at least up to the totals.
    void vGetGrowChampFromGrowParent(int nDx, int nDy, const STParamAncrage* pstParam, STGrowAncrage* pstOut) override;
    // This control's growth from its parent's: the parent container's growth
    // for the window, else the direct parent control's size less its
    // reference, else none.
    tagSIZE stGetGrowAncrage();
    tagSIZE _stGetGrowAncrageParent();
    // The control's geometry, then the bars in phase with the positions.
    void UpdateGeometry(int nDeltaLargeur, int nDeltaHauteur) override;
    // With automatic bars the stored anchoring flags, else the control's.
    unsigned wGetFlagAutoResize() override;
    // Automatic bars on and the vertical one shown.
    bool vbWantMouseWheel() override;
    // With automatic bars: a logical point made visible (the positions
    // subtracted); vstGetDecalageSC is the opposite shift.
    void DecalePourAscenceurLogiqueVersVisible(tagPOINT* pst);
    tagSIZE vstGetDecalageSC() override;
    void vConvertPointClientConteneurVersClientConteneurParent(tagPOINT* pst) override;
    bool vbFondInvalideSurScroll() override;

    // ---- Focus and input ----
    // The control's own acceptance, then the entry code's answer.
    bool _vbAccepteEntree(int nCause) override;
    // True while the leave code runs, else the leave code's answer.
    bool _vbAccepteSortie() override;
    // The container's offset, shifted by the positions in edit mode with
    // automatic bars.
    void vGetDecalageOnglet(int* pnX, int* pnY) override;
    // Without a context menu of its own, the window's answer.
    bool bOuvertureMenuContextuel(int nX, int nY, int nCause) override;

    // ---- Z-order, planes, creation ----
    // The control's own change, then the container's z-order list rebuilt
    // and every direct child's non-client area invalidated.
    void xSet_PropZOrder(const CAny& clValeur, const STProp* pstProp) override;
    // The control's plane; at run time every direct child takes it too.
    void xSet_PropPlan(const CAny& clValeur, const STProp* pstProp) override;
    // Every direct child leaves the overlap lists and empties its own.
    void vOnRemoveFromZOrder() override;
    // The control, then its children's widgets, the bars and the stacking.
    int InitSurOnCreate(int* pnResultat, unsigned long dwParam, long lParam) override;
    // The container's optimal size from its children.
    bool vbGetTailleOptimale(tagSIZE* pstOptimale, tagSIZE stLimite, unsigned nFlags) override;
    // The bar takes the scroll-bar style of the super-control's style.
    void _vCopieStyleAscenceur(CAscenseur* pclAscenseur) override;
    // ---- end SZ ----

private:
    CAscenseur* m_apAscenseurAuto[2] = {nullptr, nullptr};  // owned: horizontal, vertical

    // ---- Data model, in declared order ----
    IVM* m_piVMIndependante = nullptr;      // the context its event code runs in; null when none
    int32_t m_bInitFaite = 0;               // declarations and view update ran in the own context
    CAny m_clValeur;                        // property Valeur (an empty text at creation)
    int32_t m_bCodeValeurEnCours = 0;       // guards the value codes against re-entry
    CTString m_sFichierParcouru;            // FichierParcouru
    CTString m_sRubriqueParcourue;          // RubriqueParcourue
    int32_t m_eModeAccesDonnees = 2;        // TypeRemplissage, 0 to 3
    int32_t m_nLargeurTotale = -1;          // product units; -1 = the control's own width
    int32_t m_nHauteurTotale = -1;          // product units; -1 = the control's own height
    int32_t m_bAutoriseMasquageActionBar = 1;
    int32_t m_bUniteMultiplateforme = 0;

    // ---- SV ----
    // Ends the context held (LibereVMIndependante's work, also at destruction).
    void _LibereVM();
    // Runs an event code in the control's machine; false when the control
    // died meanwhile.
    bool _bExecuteCodeVM(int nEvenement);
    bool m_bSansVMIndependante = false;  // the no-own-context flag
    bool m_bVMConteneurGardee = false;   // m_piVMIndependante is the container's, held
    // Releases the context held when the control goes (after the
    // destructor's body, before the bases).
    struct CFinVM {
        CSuperChamp* pcl;
        ~CFinVM() { pcl->_LibereVM(); }
    } m_clFinVM{this};
    // ---- end SV ----

    // ---- SZ ----
    // ---- end SZ ----

    // ---- SI ----
public:
    // Its aggregate is a CISuperChamp (CISuperChamp.cpp, through
    // CISuperChampT, which the internal window's aggregate shares), which reads and
    // writes the simple settings directly.
    void CreateAgregat() override;
    template <class>
    friend class CISuperChampT;
    // ---- end SI ----
};
