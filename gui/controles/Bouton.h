// The push button (CBouton, type 4, "BUTTON", type name 7265): a caption,
// an optional image strip beside it and an optional background image strip
// (one image per state), a button type that makes it the window's
// validation (default) or cancel button, an optional on/off mode, and the
// image-and-caption animation by state. Its look is its button style
// (CStyleBouton). Its record follows the control base's: versions 3 to 103
// read, 14 written.
//
// Bodies: Bouton.cpp (lifecycle, types, states, click, default button),
// BoutonProprietes.cpp (language properties), BoutonEnregistrement.cpp
// (record and the style properties kept with the control), BoutonImages.cpp
// (what a value designates, loading and measuring the images, the image
// animation's face).
#pragma once
#include <cstdint>

#include "base/strings/Tstring.h"
#include "gui/champ/Champ.h"
#include "gui/controles/AnimImageBouton.h"
#include "gui/controles/IBoutonOuImage.h"
#include "gui/habillage/Cadre.h"
#include "gui/style/CadreBouton.h"
#include "gui/style/StyleBouton.h"

class CAnimateurObj;
class CPolice;
class IImagePNT;
class IVueChampBouton;

class CBouton : public CChamp, public IParcourtVignetteAnimBtn, public IBoutonOuImage {
public:
    // The button types.
    enum BOUTON_TYPE : int32_t {
        TYPE_NORMAL = 0,
        TYPE_VALIDATION = 1,   // the window's default button
        TYPE_SANS_FOCUS = 2,   // takes the focus on a click inside a looper
        TYPE_ABANDON = 3,      // the window's cancel button
        TYPE_SANS_FOCUS_4 = 4,
    };
    // The check position; only travels through the record.
    enum BOUTON_POSITION : int32_t { POSITION_0 = 0, POSITION_1 = 1, POSITION_DEFAUT = 2 };
    enum EBtnAppleSignInType : int32_t { APPLE_SIGNIN_TYPE_DEFAUT = 0 };
    enum EBtnAppleSignInStyle : int32_t { APPLE_SIGNIN_STYLE_DEFAUT = 0 };

    // The event codes the button runs.
    static constexpr eID_FEN_TRAITEMENT EVE_INIT = 14, EVE_CLIC = 18;
    // The record's versions.
    static constexpr uint32_t VERSION_MIN = 3, VERSION_MAX = 103, VERSION_ECRITE = 14;
    // The largest state count of an image strip.
    static constexpr int NB_ETAT_IMAGE_MAX = 5;
    // The colour value meaning "no colour given" (vSetFont).
    static constexpr uint32_t COULEUR_NON_DEFINIE = 0xFBADC0DEu;
    // The ellipsis modes accepted by Ellipse.
    static constexpr uint32_t ELLIPSE_AUCUNE = 0, ELLIPSE_CHEMIN = 0x4000, ELLIPSE_FIN = 0x8000,
                              ELLIPSE_MOT = 0x40000;

    explicit CBouton(const wchar_t* pszTexte = L"");
    // Releases the images, stops the animation, deletes the style, releases
    // the frame and frees the animation parameters and manager.
    ~CBouton() override;

    // The creation function of type 4: a button with an empty text, initialised.
    static int32_t hResCreateInstance(void** ppObjet);

    // ---- Identity ----
    int eGetFamille() override { return 1; }
    int nGetIDObjet() override { return 4; }
    uint32_t dwGetId() override { return 4; }
    int _nvGetNomTypeID() override { return 7265; }
    const wchar_t* pszGetClassName() const { return L"BUTTON"; }
    void* vplCastToBouton() override { return this; }
    // The codes it uses: 14 and 18, ended by -1.
    const int32_t* pclGetTablePcodeUtilise() override;
    void CreateAgregat() override;

    // ---- Creation and end ----
    // The window part's initialisation (its failure answers 0x80004005),
    // then the style's caption frame style 1, the two image styles' state
    // counts and the button-face background colour.
    int hResInit() override;
    // A CStyleBouton on the control's font context.
    int hResCreateStyle() override;
    CStyleBouton* pclGetStyleBouton() const;
    // What the initialisation sets in a new button's style, with its
    // background and image state counts (those of a new button, below).
    static void InitStyleNeuf(CStyleBouton& cl, int nNbEtatFond, int nNbEtat);
    static constexpr int32_t nNB_ETAT_FOND_NEUF = 0, nNB_ETAT_IMAGE_NEUF = 1;
    // The style to change: one held by other buttons (or still on offer to
    // them) is first replaced by a copy of its own, bound like it; the
    // others keep it as it was.
    CStyleBouton* pclGetStyleBoutonModif();
    // Replaces the style pointer and repaints.
    void SetStyle(CStyleBouton* pclStyle);
    // A new button's style is shared with the buttons read before it from
    // an equal style record (same bytes, window, font context and string
    // mode); any other reading goes to its own style.
    bool _vbStylePartageable() const override;
    void xStyleFromBuffer(CSimpleBuffer* pclEntree) override;
    void SetTextPosition(CStyleBouton::POSITION e);
    // Ends the animation manager before the control base's handling.
    void vTermSurOnDestroy() override;
    QWidget* vpclCreeDispatcherQT(const CInfoCreationFen& clInfo, CControleurBase_QT* pclControleur,
                                  CVueBase_QT* pclVue) override;
    void DonneTailleCorrecte(tagRECT*) override {}
    void onModifStyle() override {}
    // The view's geometry update (nothing without a view).
    void UpdateGeometry(int nDeltaLargeur, int nDeltaHauteur) override;
    virtual void UpdateWindow() {}

    // ---- Caption ----
    // Nothing when unchanged; on screen: the geometry, a repaint and the
    // widget's text.
    void SetLibelle(const wchar_t* pszLibelle) override;
    const wchar_t* pszGetLibelle() override {
        const wchar_t* psz = CChamp::pszGetLibelle();
        return psz ? psz : L"";
    }
    // The caption of the automatic action, appended by the view; repaints.
    void ChangeLibelleActionAuto(const wchar_t* psz);
    const wchar_t* pszGetLibelleActionAuto() const {
        return m_sLibelleActionAuto.pszGet() ? m_sLibelleActionAuto.pszGet() : L"";
    }
    bool bLibelleCourantTropGrand();
    void CalculeRectangleTexte(tagRECT* prc);
    void CalculeRectangleImage(tagRECT* prc);
    CPolice* vpclGetGetPolice() override;
    void vSetFont(const CLogFont96& stLogFont, uint32_t clCouleur) override;
    uint32_t vclGetPropCouleur() override;
    void vSetPropCouleur(uint32_t nCouleur) override;
    uint32_t vclGetPropCouleurFond() override;
    void vSetPropCouleurFond(uint32_t nCouleur) override;
    uint32_t _vclGetBackGroundColor() override { return 0xFF000000u; }

    // ---- Type and default button ----
    void SetTypeBouton(int eType);
    BOUTON_TYPE eGetTypeBouton() const { return m_eTypeBouton; }
    bool bIsDefaultButton();
    bool bIsDefPushButton();
    void SetDefPushButton();
    void RestoreDefPushButton() {}
    bool vbEstBoutonEnInterruption() override { return !bGetPrendFocus() && m_eTypeBouton != TYPE_ABANDON; }
    bool vbPrendFocusAuClicDansZR() override;
    bool bSuperFocus() override { return false; }
    void SetState(FEN_ETAT eEtat) override;
    void vOnChangeVoletActif(int bAffiche) override;

    // ---- States ----
    // A pressed on/off button or an open child pop-up forces state 2; on a
    // change, the geometry and the animation manager are told.
    void SetEtatEnfoncement(BOUTON_ETAT eEtat, const tagPOINT* pst = nullptr);
    void SetEtatEnfoncementDirect(BOUTON_ETAT eEtat) { m_eEtatEnfoncement = eEtat; }
    void SetEtatEnfoncementGestAnim(BOUTON_ETAT eEtat);
    BOUTON_ETAT eGetEtatEnfoncement() const { return m_eEtatEnfoncement; }
    // The state to draw; the argument is not used.
    BOUTON_ETAT eGetEtatBtn(unsigned nOptions = 0);
    // The strip image (from 1) shown for a state.
    static int snGetBitmapIndexFromEtat(int eEtat, bool bGrise);
    int nGetBitmapIndex();
    void SetCheck(BOUTON_POSITION e);
    BOUTON_POSITION eGetCheck() const { return m_ePositionCheck; }
    void SetInDessinZR(int bDansZR) override;
    void SetPopupFilleOuverte(int bOuverte) override;
    void InvalidateBtnSurChangementEtat(unsigned nFlags) { Invalidate(nullptr, nFlags); }
    void SetSourisEnfoncee(int b) { m_bSourisEnfoncee = b ? 1 : 0; }
    bool bSourisEnfoncee() const { return m_bSourisEnfoncee != 0; }

    // ---- On/off ----
    void SetOnOff(int b) { m_bOnOff = b ? 1 : 0; }
    bool bEstOnOff() const { return m_bOnOff != 0; }
    bool bEstEnfonce() const { return m_bOnOff != 0 && m_bEnfonce != 0; }
    bool vbEstBoutonOnOffDansZR() override;

    // ---- Click and call letter ----
    // Stops the window's automatic close, checks mandatory input for a
    // validation button, flips an on/off button and runs the click code.
    virtual void _ExecuteAction();
    void vExecActionLettreAppel(unsigned nOptions) override;
    bool vbEstLettreAppel(unsigned) override { return false; }
    bool vbResultatTlmPossible() override { return true; }
    virtual void vOnFermeMenuAvantExecOption() override {}

    // ---- Apple sign-in look ----
    void SetAppleSignInType(EBtnAppleSignInType e) { m_eAppleType = e; }
    EBtnAppleSignInType eGetAppleSignInType() const { return m_eAppleType; }
    void SetAppleSignInStyle(EBtnAppleSignInStyle e) { m_eAppleStyle = e; }
    EBtnAppleSignInStyle eGetAppleSignInStyle() const { return m_eAppleStyle; }

    // ---- Drop-down arrow and ribbon: nothing here ----
    void SetModeFlecheDD(int) {}
    int eGetModeFlecheDD() const { return 0; }
    void SetNomMenuSiClicFlecheDD(const wchar_t*) {}
    const wchar_t* pszGetNomMenuSiClicFlecheDD() const { return L""; }
    void SetNomFenPopupSiClicFlecheDD(const wchar_t*) {}
    const wchar_t* pszGetNomFenPopupSiClicFlecheDD() const { return L""; }
    void SetOptionPopupSelDevientAction(int) {}
    bool bGetOptionPopupSelDevientAction() const { return false; }
    void SetReductionMaxSiRuban(int) {}
    int nReductionMaxSiRuban() const { return 0; }
    void CalculeRectangleTexteFromRectEtEtat(tagRECT*, int) {}
    void _InitPtrAnimImageFondEtFleche() {}
    void _vCalcZoneValideOnResize(tagRECT* prc1, tagRECT* prc2) {
        if (prc1) *prc1 = tagRECT{};
        if (prc2) *prc2 = tagRECT{};
    }

    // ---- Images (bodies in BoutonImages.cpp) ----
    // Reloads the images (ChargeImage with mode 0).
    void RechargeImage() override;
    // Loads or defers the background (by mode) and loads the image.
    void ChargeImage(int nMode);
    // The background, loaded now when pending.
    IImagePNT* pclGetImageFond();
    IImagePNT* pclGetImageFondDirect() const { return m_piImageFond; }
    IImagePNT* pclGetImage() const { return m_piImage; }
    int nGetPictureCountFond() const { return m_nNbEtatImageFond; }
    void SetPictureCountFond(int n) { m_nNbEtatImageFond = n; }
    int nGetPictureCount() const { return m_nNbEtatImage; }
    int nGetNbEtapeAnimationFond() const { return 0; }
    void SetNbEtapeAnimationFond(int) {}
    bool bImageFondEnAttente() const { return m_bImageFondEnAttente != 0; }
    const wchar_t* pszGetNomImage() const { return m_sNomImage.pszGet() ? m_sNomImage.pszGet() : L""; }
    const wchar_t* pszGetNomImageFond() const { return m_sNomImageFond.pszGet() ? m_sNomImageFond.pszGet() : L""; }
    int nGetFlagChargeImageFondPNT();
    int _nGetFlagChargeImagePNT();
    void _ChargeImageFond();
    CSize2D stGetTailleImageLibelleDestApi();
    CSize2D stGetTailleImageLib();
    int _nGetLargeurBitmap();
    int _nGetHauteurBitmap();
    IImagePNT* _piChargeImagePourProp(const CAny& clValeur, CSize2D* pstTaille, int nOptionChargement);
    bool bAvecAnimationImageLibParEtat(CGestAnimImageLibelleBtn** ppGest = nullptr);
    void vPreCreate() override;
    bool vbClientTransparent() override;
    void VisiteTousLesEtat(IVisiteurVignetteAnimBtn* piVisiteur) override;
    CSize2D vstGetTailleImageLibelleDestApi() override;
    IImagePNT* vpiGetOuChargeImageSource() override;

    // ---- The image-and-caption animation's face (the rest, Bouton.cpp) ----
    bool vbNCTransparent() override { return false; }
    // Gives the two state counts to the style's image styles, each keeping
    // its vertical count.
    void CopieMembrePictureCountVersStyle();
    // What the button's record sets in its style (the ellipsis mode, the
    // state counts), applied where it changes the style: in place in a
    // style of its own; for a style on offer to other buttons, by taking
    // the variant of it with those settings (made the first time).
    void _AppliqueVarianteStyle(const CStyleBouton::STVariante& st);
    CParamAnimBouton* vpclGetParamAnimBouton() override { return m_pclParamAnim; }
    int veGetEtatBtn(int nOptions) override { return eGetEtatBtn(static_cast<unsigned>(nOptions)); }
    void vMajTailleRectImageBtn() override { UpdateGeometry(0, 0); }
    bool vbModeEdition() override { return CChamp::vbModeEdition(); }
    void vIndalidePourAnim() override { Invalidate(nullptr, 0x2000000); }
    // For an on/off button: its toggle value in *pbEnfonce, true.
    bool vbEstBoutonRadio(int* pbEnfonce) override;
    int vnGetNbEtatAnimX() override { return m_nNbEtatImage; }
    int vnGetNbEtatAnimXPossible() override { return NB_ETAT_IMAGE_MAX; }
    CAnimateurObj* vpclGetAnimateur() override;
    const wchar_t* vpszGetFileNameImageLibelle() override { return pszGetNomImage(); }
    // The animation manager and the parameters.
    CGestAnimImageLibelleBtn& clGetGestAnim() { return m_clGestAnim; }
    // Replaces the parameters (owned; null frees them).
    void SetParamAnimBouton(CParamAnimBouton* pcl);
    bool bAnimation() const { return m_bAnimation != 0; }
    bool bAnimationInitiale() const { return m_bAnimationInitiale != 0; }
    // Stops the running image-and-caption animation.
    void ArreteAnimation();

    // ---- Language properties ----
    void xSet_PropValeur(const CAny& clValeur, const STProp* pstProp) override;  // BoutonImages.cpp
    void xGet_PropValeur(CAny* pclResultat, const STProp* pstProp) override;
    // The caption in the caller's character set.
    void vxGetPropIPile_Valeur(INiveauPile* piNiveau) override;
    void xSet_PropImage(const CAny& clValeur, const STProp* pstProp) override;  // BoutonImages.cpp
    void xGet_PropImage(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropImageEtat(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropImageEtat(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropImageMode(const CAny& clValeur, const STProp* pstProp) override;  // BoutonImages.cpp
    void xGet_PropImageMode(CAny* pclResultat, const STProp* pstProp) override;     // BoutonImages.cpp
    void xSet_PropImageFond(const CAny& clValeur, const STProp* pstProp) override;  // BoutonImages.cpp
    void xGet_PropImageFond(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropImageFondEtat(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropImageFondEtat(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropAnimation(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropAnimation(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropAnimationInitial(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropAnimationInitial(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropEnfonce(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropEnfonce(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropEllipse(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropEllipse(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropRetraitGauche(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropRetraitGauche(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropTypeBouton(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropTypeBouton(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropGereEtCommercial(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropGereEtCommercial(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropValeurInitiale(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropValeurInitiale(CAny* pclResultat, const STProp* pstProp) override;

    // ---- Record (BoutonEnregistrement.cpp) ----
    void _vSerialize(CKVBuffer& clBuffer, const COptionsSerializeObj& clOptions) override;
    void _vDeserialize(CKVBuffer& clBuffer, const COptionsDeserializeObj& clOptions) override;
    using CChamp::_vDeserialize;
    using CChamp::_vSerialize;
    // The button's own part alone (after the control base's part).
    void SerialiseBouton(CKVBuffer& clBuffer);
    void xDeserialiseBouton(CKVBuffer& clBuffer);
    void _vSauvePropStyle(CKVBuffer& clBuffer) override;
    bool _vbChagePropStyle(CKVBuffer& clBuffer, int bPourAgencement) override;

    // ---- view support (BV) ----
    // The button view on the Qt back end (type 3); null for another type.
    CVueBase* vpclCreateVue(int nType) override;
    // The view's button interface, null without a view.
    IVueChampBouton* piGetVueBouton() const;
    // The view's layout: the caption box, the image-and-caption frame, the
    // drag-and-drop frame (empty without a view) and the largest image side.
    CRectangle rcGetCadreLibVue() const;
    CRectangle rcGetCadreImageLibVue() const;
    CRectangle rcGetCadreZoneDDVue() const;
    int nGetDimMaxImageLibelleVue() const;
    // The caption box laid out again for the rectangle and the state.
    void UpdateLibelleBoxVue(const tagRECT& rc, BOUTON_ETAT eEtat);
    // The view lays the button out again for its client size.
    void _UpdateGeometryVue();
    // ---- end of view support (BV) ----

    // ---- controller (C1) ----
    // The button's controller on the Qt back end (type 3); null for another type.
    CControleurBase* vpclCreateControleur(int nType) override;
    // ---- end of controller (C1) ----

protected:
    friend class CBoutonImages;

    BOUTON_ETAT m_eEtatEnfoncement = BOUTON_NORMAL;
    BOUTON_POSITION m_ePositionCheck = POSITION_DEFAUT;
    int32_t m_nReserve = 0;
    CCadre m_clCadre{CADRE_FOND, 1};
    // The caption is the control base's.
    IImagePNT* m_piImageFond = nullptr;  // one reference
    int32_t m_bImageFondEnAttente = 0;
    CTString m_sNomImageFond;
    int32_t m_nLargeurImageFond = 0;
    int32_t m_nHauteurImageFond = 0;
    int32_t m_nNbEtatImageFond = nNB_ETAT_FOND_NEUF;
    IImagePNT* m_piImage = nullptr;  // one reference
    CTString m_sNomImage;
    int32_t m_nLargeurImage = 0;  // screen units
    int32_t m_nHauteurImage = 0;
    int32_t m_nNbEtatImage = nNB_ETAT_IMAGE_NEUF;
    BOUTON_TYPE m_eTypeBouton = TYPE_NORMAL;
    int32_t m_bAnimation = 1;
    int32_t m_bAnimationInitiale = 1;
    CTString m_sLibelleActionAuto;
    int32_t m_bOnOff = 0;
    int32_t m_bEnfonce = 0;
    int32_t m_bSourisEnfoncee = 0;
    EBtnAppleSignInType m_eAppleType = APPLE_SIGNIN_TYPE_DEFAUT;
    EBtnAppleSignInStyle m_eAppleStyle = APPLE_SIGNIN_STYLE_DEFAUT;
    CParamAnimBouton* m_pclParamAnim = nullptr;  // owned
    CGestAnimImageLibelleBtn m_clGestAnim;
    // While the initialisation makes the style.
    bool m_bStyleModele = false;
};
