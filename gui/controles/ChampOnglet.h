// The tab control (control type 16): a control with panes whose panes are
// tab panes (CVoletOnglet), chosen through a row of tab buttons. It keeps
// its style (CStyleOnglet), reads and writes its record after the control
// base's, makes its view and controller, and changes the active pane on
// clicks, keys and program requests.
//
// Record (after the control base's): version (written 608; 601 to 701
// read; 10014 below, 10084 above), button height, own width, orientation,
// maximum buttons per line, number of panes, the panes; from 602 a size
// from the size word to the end; from 603 a reserved word; from 604 carried
// value 6; from 605 the button mode; from 606 the MDI flag, carried values
// 3, 2, 4, texts 1 and 2, values 5 and 1 and the option bits; from 607 the
// pane offset; from 608 the maximum button width. The number of panes is
// bounded by the bytes left (a pane record takes at least 10 bytes): past
// that bound the record is refused with 10011 before any pane is made.
#pragma once

#include <cstdint>

#include "base/strings/Tstring.h"
#include "gui/application/BitOptionFaa.h"
#include "gui/champ/ChampAVoletBase.h"

class CKVBuffer;
class CStyleOnglet;
class CVoletOnglet;
struct STParamAncrage;

class CChampOnglet : public CChampAVoletBase {
public:
    static constexpr int32_t VERSION_ECRITE = 608;
    static constexpr int32_t VERSION_MIN = 601;
    static constexpr int32_t VERSION_MAX = 701;
    // The fewest bytes a pane record takes (no version word, two empty
    // texts, the state, a container of no control without marker).
    static constexpr int32_t TAILLE_MIN_VOLET = 10;
    // Active-pane causes.
    enum ECause : int { CAUSE_CLAVIER = 1, CAUSE_CLIC = 2, CAUSE_CREATION = 5, CAUSE_PROGRAMME = 6 };
    static constexpr int WARNING_VOLET_INACTIVABLE = 10616;

    CChampOnglet();
    ~CChampOnglet() override;
    static int32_t hResCreateInstance(void** ppObjet);

    uint32_t dwGetId() override { return 16; }
    int nGetIDObjet() override { return 16; }
    int eGetFamille() override { return 1; }
    int _nvGetNomTypeID() override { return 751; }
    const int32_t* pclGetTablePcodeUtilise() override;
    CChampOnglet* vpclCastToChampOnglet() override { return this; }
    CChampAVoletBase* vpclCastToChampAVoletBase() override { return this; }
    int hResCreateStyle() override;
    CStyleOnglet* pclGetStyleOnglet() const;

    // A dispatcher widget with mouse tracking (the hovered tab follows the
    // mouse without a button held).
    QWidget* vpclCreeDispatcherQT(const CInfoCreationFen& clInfo, CControleurBase_QT* pclControleur,
                                  CVueBase_QT* pclVue) override;
    CControleurBase* vpclCreateControleur(int nType) override;
    // View kinds 1, 3, 5 and 7 make the tab view (CVueChampOnglet).
    CVueBase* vpclCreateVue(int nType) override;

    // ---- The record ----
    void _vSerialize(CKVBuffer& clBuffer, const COptionsSerializeObj& clOptions) override;
    void _vDeserialize(CKVBuffer& clBuffer, const COptionsDeserializeObj& clOptions) override;
    using CChamp::_vDeserialize;
    using CChamp::_vSerialize;
    // The tab control's own part; mode 1 writes no pane / refuses panes (10013).
    void SerialiseOnglet(CKVBuffer& clBuffer, int nMode);
    void xDeserialiseOnglet(CKVBuffer& clBuffer, int nMode);

    // Creation: each pane loads its button image and takes its initial
    // visibility; after the base, the geometry is computed, each pane's
    // support window is made at the pane frame and hidden; then the active
    // pane is shown, or the first activable one made active (cause 5).
    int InitSurOnCreate(int* pnResultat, unsigned long dwParam, long lParam) override;

    // ---- Panes ----
    CVoletBase* vpclCreeVolet(EOtionCree eOption) override;
    CVoletOnglet* pclGetVoletOnglet(int nIndice) const;
    bool vbEstVoletMDI() override { return m_bVoletMDI != 0; }
    // Makes pane nIndice (or -1: none) active: the pane left is hidden, the
    // multi-pane controls move, the new pane is placed and shown. Event code
    // run meanwhile may delete the control or the pane: the change then
    // stops without touching them.
    void vSetVoletActif(int nIndice, int nCause) override;
    // A pane whose caption has that access letter becomes active (the
    // control takes the focus first when it takes it), then the
    // modification event; event code that lets the control go stops it.
    void vExecActionLettreAppel(unsigned nTouche) override;
    // The pane whose button lies under the point (client coordinates), as
    // the view walks the buttons; -1 without a view.
    int vnGetNumvoletFromPos(int nX, int nY) override;
    // Places the active pane at the pane frame.
    void UpdateRectVolet();

    // Activates a pane after a click on its tab (then the modification
    // event); a click on the active tab gives the control the focus.
    void onChangeVoletActifParClic(int nVolet) override;
    // The tab under the mouse (-1 for none), for the hover drawing; the
    // control is redrawn when it changes.
    virtual void onChangeBoutonSurvole(int nVolet);
    int nGetBoutonSurvole() const { return m_nBoutonSurvole; }

    // ---- Properties ----
    // Value: active index + 1 (0 without active pane); writing a number that
    // is not an activable pane raises warning 10616 and changes nothing.
    void vxGetPropIPile_Valeur(INiveauPile* piNiveau) override;
    void xSet_PropValeur(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropValeur(CAny* pclResultat, const STProp* pstProp) override;
    int vnGetProp_Occurrence() override { return m_nNbVolet; }
    // (ChampOngletProprietes.cpp) Image states: the inactive caption's
    // image states (at least 1); written brought into 1 to 5 for both
    // captions. Option: the base's value with 0x40 for own widths. Pane
    // offset: in the language's units, negative counts as 0.
    void xGet_PropImageEtat(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropImageEtat(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropOption(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropOption(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropDecalageVolet(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropDecalageVolet(const CAny& clValeur, const STProp* pstProp) override;
    bool vbGetProp_Modifie() override;

    // Colour: the pane frame's background. Writing the 3D button colour
    // gives it to the tab-button frame (active, background, frame) and to the
    // pane frame (light and background, the 3D dark shade as dark); another
    // colour gives its darker shade to both frames, itself to the pane
    // frame's background and the active tab, its lighter shade to the tabs'
    // background.
    uint32_t vclGetPropCouleur() override;
    void vSetPropCouleur(uint32_t nCouleur) override;
    // A new state: the base's, the active pane repaints, every pane's
    // controls follow.
    void SetState(FEN_ETAT eEtat) override;

    // ---- Persistence ----
    // The active pane number is saved as the control's value; after it was
    // restored, the modification event runs.
    void vSauveValeurPersistante() override { _SauveValeurPersistante(); }
    void vRestaureValeurPersistante() override;

    // ---- Stored settings ----
    int32_t nGetHauteurBouton() const { return m_nHauteurBouton; }
    bool bGetLargeurPropre() const { return m_bLargeurPropre != 0; }
    int32_t eGetPosBouton() const { return m_ePosBouton; }
    int32_t nGetMaxBoutonLigne() const { return m_nMaxBoutonLigne; }
    int32_t nGetDecalageVolet() const { return m_nDecalageVolet; }
    int32_t nGetLargeurMaxBouton() const { return m_nLargeurMaxBouton; }
    int32_t eGetModeBoutonOglet() const { return m_eModeBoutonOglet; }
    int32_t nGetPremierBoutonVisible() const { return m_nPremierBoutonVisible; }
    // Stores the orientation and gives it to the style's tab-button frame.
    void SetPosBouton(int32_t ePos);

protected:
    // Alt + the access letter of each pane's caption, as shortcuts of the
    // control's widget within its window; Ctrl+Tab and Ctrl+Shift+Tab while
    // the focus is in the control or its panes.
    void _InstalleLettresAppel();
public:
    // Ctrl+Tab / Ctrl+Shift+Tab: the next / previous activable pane,
    // wrapping, becomes active (cause 1), then the modification event.
    void ChangeVoletParClavier(bool bSuivant);
protected:

    // In declared order.
    int32_t m_nHauteurBouton = 20;
    int32_t m_bLargeurPropre = 1;
    int32_t m_ePosBouton = 0;  // 0 top, 1 bottom, 2 left, 3 right
    int32_t m_nMaxBoutonLigne = 0;
    int32_t m_nPorte1 = 0;
    int32_t m_bVoletMDI = 0;
    int32_t m_nPorte2 = 1;
    int32_t m_nPorte3 = 1;
    int32_t m_nPorte4 = 1;
    CTString m_sPorte1;
    CTString m_sPorte2;
    int32_t m_nPorte5 = 0;
    int32_t m_nDecalageVolet = 0;
    int32_t m_nLargeurMaxBouton = 0;
    int32_t m_nExtentZoneBouton = 40;
    int32_t m_nNbLigneBouton = 1;
    int32_t m_nBoutonSurvole = -1;
    int32_t m_nMargeTexte = 0;
    int32_t m_bDefere = 0;
    int32_t m_bEcartHauteurImage = 0;
    int32_t m_nPorte6 = 0;
    int32_t m_eModeBoutonOglet = 0;
    int32_t m_nPremierBoutonVisible = 0;
    // The option bits of the record, written back as read (the control
    // base's own option bits until a record was read).
    CBitOptionFaa m_clOptionsEnregistrement;
    bool m_bOptionsLues = false;
    // ---- button layout (TL) ----
    // Sizes the tab buttons, puts them on one or several lines and derives
    // the button zone and the pane frame from them (ChampOngletBoutons.cpp).
    // All results are in screen pixels; a control that is not live lays out
    // at its initial size.
public:
    // Button modes and orientations.
    enum : int { MODE_BOUTON_STANDARD = 0, MODE_BOUTON_3 = 1, MODE_BOUTON_AUCUN = 2, MODE_BOUTON_1_LIGNE = 3 };
    enum : int { POS_HAUT = 0, POS_BAS = 1, POS_GAUCHE = 2, POS_DROITE = 3 };
    // The stored mode, except that mode 3 counts as 0 when the buttons are
    // on the left or right.
    virtual int eGetModeBoutonOgletEffectif();
    // The buttons are drawn from the style's button image.
    bool bDessinBoutonImage();
    virtual bool vbDessinBtnEnMode3Image();
    // Not image buttons, and a pane frame of kind 2.
    bool bLookCE();
    // How far the active button stands out (0 in the flat look).
    virtual int vnGetGrowActiveOnglet();
    // The button height (0 in mode 2).
    virtual int _nvGetDimentionBouton();
    // The stored button height, the zone extent, the maximum button width.
    int nGetHauteurBoutonAPI();
    int nGetHauteurZoneBoutonAPI() const { return m_nExtentZoneBouton; }
    int nGetLargeurMaxBoutonAPI();
    int _nGetMaxBoutonLigne() const { return m_nMaxBoutonLigne; }
    bool bBoutonHautOuBas() const { return m_ePosBouton != POS_GAUCHE && m_ePosBouton != POS_DROITE; }
    // The length a line of buttons may take.
    int nGetLongeurLigneBouton();
    virtual int vnGetRetraitGauche();
    virtual int vnGetRetraitDroite();
    // The style's button image name for the orientation and mode (empty
    // without a style).
    virtual const wchar_t* vpclGetNomImageBoutonStyle();
    // The name above is not empty and the mode shows buttons.
    bool _bUseBitmapFromStyle();
    // The width of one button; 0 for an invalid index. *pbTronque tells
    // whether the maximum button width cut it.
    int nCalculeLargeurBouton(int nIndice, bool* pbTronque);
    // One button's share of the loaded style image, -1 without one.
    int _nGetLargeurBoutonImage();
    // Recomputes the widths and lines of all buttons.
    void vUpdateLargeurBouton() override;
    void _UpdateMargeTxt();
    bool _bForceBoutonSur1SeuleLigne();
    // The first pane after nDebut that makes the line longer than nLongueur
    // (-1: the line length), or the number of panes.
    int nCalculeDenierVoletAvantDepassement(int nDebut, int nLongueur, bool* pbDepassement);
    void UpdateLargeurBoutonMultiligne();
    // Moves the active pane's line next to the panes; true when lines were
    // swapped.
    bool bForceActifDerniereLigne();
    void SwapLigne(int a, int b);
    // The button zone relative to (nX, nY); option 1 adds the margin.
    virtual void vGetRectZoneBouton(tagRECT* prc, unsigned nOptions, int nX, int nY);
    void vGetRectCadreVolet(tagRECT* prc, unsigned nOptions) override;
    void vGetRectCadreVoletFromRect(const tagRECT& rcChamp, tagRECT* prc, unsigned nOptions) override;
    void GetRectCadreVolet(tagRECT* prc) { vGetRectCadreVolet(prc, 0); }
    void UpdateGeometry(int nX, int nY) override;
    // Places a pane, or every pane, at the pane frame.
    void MajRect1Volet(CVoletOnglet* pclVolet, const STParamAncrage* pstAncrage, unsigned nFlags, unsigned nOptions);
    void _UpdateRectAllVolet(unsigned nFlags);
    // Anchoring: the base's deferred resizing with the deferring mark set,
    // then every pane that is not detached is placed at the new pane frame.
    void vDeferAutoRedim(STParamAncrage& stParam) override;
    // Every pane placed by its container's growth (flag 4: not across,
    // flag 2: not down) and given the pane frame as its reference.
    void _MAJAncrageEx(unsigned nFlags);
    void MAJAncrage() { _MAJAncrageEx(0); }
    // Mode 1: the end of the visible buttons, the visible buttons before
    // n, all of them.
    int nGetMaxBoutonVisible();
    int _nGetNbBoutonVisibleAvant(int n);
    int _nGetNbBoutonVisible();
    // The number of lines (a control that is not live first lays its
    // buttons out at its initial size).
    int nGetNbLigneBouton();
    int nGetMargeTexte() const { return m_nMargeTexte; }
    bool bEcartHauteurImage() const { return m_bEcartHauteurImage != 0; }

protected:
    int _nGetLargeurLayout();
    int _nGetHauteurLayout();
    // Counted on a line: neither in state 2 nor detached (and visible, for
    // the line cut).
    bool _bCompteSurLigne(int nIndice, bool bVisibleAussi);
    void _GetRectCadreVoletEx(tagRECT* prc, int nRetrait);
    // ---- end button layout (TL) ----
};
