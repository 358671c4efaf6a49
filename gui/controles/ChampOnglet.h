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
    // The generic control interface (a plain CIChamp).
    void CreateAgregat() override;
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
    // The tab under the mouse changes to nVolet (-1 for none); called by
    // the controller before it stores the new tab (SetBoutonSurvole). The
    // button zone is repainted only when the style shows another picture
    // under the mouse.
    virtual void onChangeBoutonSurvole(int nVolet);
    int nGetBoutonSurvole() const { return m_nBoutonSurvole; }
    void SetBoutonSurvole(int nVolet) { m_nBoutonSurvole = nVolet; }
    // The style shows another picture under the mouse: the inactive
    // caption's image has more than 4 horizontal states.
    virtual bool _bStyleDifferentAuSurvol();
    bool _vbStyleChangeAuSurvol() override { return _bStyleDifferentAuSurvol(); }
    // Repaint the whole button zone (with its margin) with these flags;
    // the focus change repaints it with flags 5; every button, from the
    // left edge for an MDI pane control.
    virtual void InvalidateBouton(int nVolet, unsigned nFlags);
    virtual void _vInvalidateOnFocusChange() { InvalidateBouton(-1, 5); }
    void InvalidateAllBouton(unsigned nFlags);

    // ---- Images ----
    // The style loads its button image for the current orientation and
    // mode (an empty name lets the loaded one go).
    void ChargeImageBoutonStyle();
    // The style's image and every pane's image loaded again, then the
    // geometry of a live control.
    void RechargeImage() override;
    // The index of the style's button image for the orientation and mode.
    int _nGetIndiceImageBoutonStyle();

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
    // Image: the style's button image name for the orientation and mode
    // (8-bit callers get it in code page 1252); written, the style loads it
    // and a live control lays out and repaints again.
    void xGet_PropImage(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropImage(const CAny& clValeur, const STProp* pstProp) override;
    // Automatic text colour: the style's (its extra colour, automatic by
    // default); written, the model is told property 323 changed.
    void xGet_PropCouleurTexteAutomatique(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropCouleurTexteAutomatique(const CAny& clValeur, const STProp* pstProp) override;
    // The style's automatic text colour, the base's while it is automatic.
    uint32_t vclGetcouleurTexteAutoChamp() override;
    // Font alphabet: both captions take code page 65001 for 65001, else 0;
    // then the base's handling.
    void xSet_PropPoliceAlphabet(const CAny& clValeur, const STProp* pstProp) override;
    // The font: the inactive caption's; both captions take a new one (and
    // the colour unless COULEUR_NON_DONNEE).
    CPolice* vpclGetGetPolice() override;
    void vSetFont(const CLogFont96& stLogFont, uint32_t clCouleur) override;
    bool vbGetProp_Modifie() override;
    // Modified written: every pane's container takes the flag.
    void xSet_PropModifie(const CAny& clValeur, const STProp* pstProp) override;
    // Initial value: the one the control base keeps when there is one;
    // else 1 with panes, 0 without.
    void xGet_PropValeurInitiale(CAny* pclResultat, const STProp* pstProp) override;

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

    // Tab order: the base's answer when the control is a tab stop or
    // vbTabStop(0) holds; otherwise the kept tab-order number + 1.
    void xGet_PropTabOrder(CAny* pclResultat, const STProp* pstProp) override;

    // ---- Repainting and drawing ----
    // The base's, then every control of the active pane's container.
    void InvalidateAllNCDirect() override;
    virtual void ValidateAllNCDirect() {}
    // No non-client part of its own to let show through.
    bool vbNCTransparent() override { return false; }
    // The view draws the pane frame; false without a view.
    bool vbDessinCadrevolets(const CInfoDessin& clDessin) override;
    // The view uses no border colour of the control's for the pane frame.
    virtual bool vbForceCouleurBordCadreVolet() { return false; }
    virtual void AjusteStyle() {}
    // The rectangle of the caption of button nIndice (client coordinates),
    // after the widths were computed again; the view is made when there is
    // none (with its controller). False when the button is not walked
    // (hidden, or outside mode 1's visible range): *prc is left as it was.
    bool GetRectLibelleBtn(int nIndice, tagRECT* prc);

    // ---- Visible buttons ----
    // A pane whose button is shown: valid index, visible, not in state 2
    // and not detached (the panes the view walks).
    bool _bVoletEstVisible(int nIndice);
    // The index of the n-th shown pane (from 0), -1 when there are fewer.
    int nGetIndiceVoletVisibleParOrdre(int n);
    // The nearest shown pane before / after nIndice, -1 when none.
    int _nGet1erVoletVisiblePrecedent(int nIndice);
    int _nGet1erVoletVisibleSuivant(int nIndice);
    // The largest computed button width of panes nDebut to nFin - 1
    // (bounded by the pane list), 0 for an empty range.
    int nGetLargeurMiniBouton(int nDebut, int nFin);
    // The sum of the computed widths of the shown buttons of the visible
    // range (mode 1: from the first visible button, three at most).
    int _nGetSigmaLargeurBoutonVisible();
    // The inactive caption's image states, at least 1 (the image-states
    // property).
    int _nGetImageEtat();
    // Some pane's button image is drawn through the antialiased path.
    bool bImageVoletGDIPlusExiste();

    // ---- Without effect here (animation, swipe, previous / next buttons,
    // edit mode) ----
    void SetNbEtapeAnimationBoutonActif(int) {}
    int nGetNbEtapeAnimationBoutonActif() { return 0; }
    void _InitAnimationServiceFond() {}
    void _TermAnimationServiceFond() {}
    void SetAvecSwipe(bool) {}
    bool bGetAvecSwipe() { return false; }
    bool bAvecBoutonSuivPrev() { return false; }
    bool bGetRectBoutonPMEd(int, tagRECT*) { return false; }
    void GestionToucheTAB() {}
    void AjouteVoletDynEd() {}
    void _MAJVisiblePM() {}

    // ---- Persistence ----
    // The active pane number is saved as the control's value; after it was
    // restored, the modification event runs.
    void vSauveValeurPersistante() override { _SauveValeurPersistante(); }
    void vRestaureValeurPersistante() override;

    // ---- Stored settings ----
    // The button height in product units (kept in mobile-edition units);
    // setting it places every pane, and a live control lays out and
    // repaints. A height below 1 counts as 1, as in the record.
    int32_t nGetHauteurBouton() { return nConvertKVKMVersKV(m_nHauteurBouton); }
    void SetHauteurBouton(int32_t nHauteur);
    // Stores the button mode; a live control places every pane, lays its
    // buttons out again and repaints.
    void SetModeBoutonOglet(int32_t eMode);
    bool bGetLargeurPropre() const { return m_bLargeurPropre != 0; }
    int32_t eGetPosBouton() const { return m_ePosBouton; }
    int32_t nGetMaxBoutonLigne() const { return m_nMaxBoutonLigne; }
    int32_t nGetDecalageVolet() const { return m_nDecalageVolet; }
    int32_t nGetLargeurMaxBouton() const { return m_nLargeurMaxBouton; }
    int32_t eGetModeBoutonOglet() const { return m_eModeBoutonOglet; }
    int32_t nGetPremierBoutonVisible() const { return m_nPremierBoutonVisible; }
    // Stores the orientation and gives it to the style's tab-button frame;
    // with bPolices both caption fonts are turned (90 degrees on the left,
    // -90 on the right, 0 otherwise) and the captions' image placed for the
    // orientation. SetPosBouton is _SetPosBouton(ePos, true).
    void SetPosBouton(int32_t ePos) { _SetPosBouton(ePos, true); }
    void _SetPosBouton(int32_t ePos, bool bPolices);
    // The base's initialisation (0x80004005 when it fails), then the
    // captions' image placed for the orientation.
    int hResInit() override;
    // Image position 0 in both captions for buttons on top or at the
    // bottom, 2 on the left or right.
    void _UpdateStyleParams();
    // Store the value; a live control lays out again and repaints: the
    // maximum buttons per line and the first visible button (mode 1) the
    // widths, the buttons' start offset (at least 0) the geometry.
    void SetMaxBoutonLigne(int32_t n);
    void SetPPos1erBoutonVisible(int32_t n);
    void SetPosDebutXBouton(int32_t nDecalage);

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
