// The image control (control type 8): a control that shows one picture,
// scaled by its display mode, zoomed and panned through automatic scroll
// bars, and that serves as a drawing surface for the language's drawing
// functions and for charts. It is also the base of the chart and bar-code
// controls, which keep its record in front of their own.
//
// This header holds the control's fields and operations; the record lives in
// ChampImageEnregistrement.cpp, display modes, zoom and scrolling in
// ChampImageAffichage.cpp, frames, pages and animation in
// ChampImageAnimation.cpp, drawing surfaces and saving in
// ChampImageSurface.cpp.
#pragma once
#include <cstdint>

#include "base/gdi/StyleImage.h"
#include "base/values/Any.h"
#include "gui/application/GestionnaireTimer.h"
#include "gui/champ/Champ.h"
#include "gui/champ/GestionAscenceurAuto.h"
#include "gui/controles/AnimImageBouton.h"
#include "gui/controles/IBoutonOuImage.h"
#include "gui/habillage/Decor9Images.h"
class CInfoDessin;
class CKLMemoImage;
// ---- Caption ----
class CLibelle;
// ---- Value types ----
class CKLBIN;
class INiveauPile;
class CXError;
class IAnimationPNT;
class IImage;
class IRappelAnimationPNT;

class CControleurGraphe;
class CDessinChampImage;
class CParamAnimBouton;
class IGraphe;
class IImagePNT;
class IPeintre;

class CChampImage : public CChamp,
                    public CGestionAscenceurAuto,
                    public IParcourtVignetteAnimBtn,
                    public IBoutonOuImage {
public:
    // Oldest and newest record versions read, and the version written.
    static constexpr uint32_t VERSION_MIN = 1, VERSION_MAX = 105, VERSION_ECRITE = 14;
    // Flags of the display mode (upper bits of the style's mode).
    static constexpr uint32_t MODE_MASQUE_NUMERO = 0xFFFF;
    static constexpr uint32_t MODE_MASQUE_OPTIONS = 0xF0000;
    static constexpr uint32_t MODE_FLAG_CHARGEMENT = 0x200000;
    static constexpr uint32_t MODE_FLAG_PIXELS = 0x2000000;
    // Scroll flags (m_dwFlagsScroll).
    static constexpr uint32_t SCROLL_SUIT_BARRES = 1, SCROLL_SANS_VERT = 0x10000, SCROLL_SANS_HORZ = 0x40000;

    CChampImage();
    // Releases the picture, the painters, the chart object and what the
    // control holds (a drawing surface pointed at the control holds a
    // reference on it: none is left here).
    ~CChampImage() override;

    // The factory's creation of a type-8 control: a new control with one
    // reference, answered through its initialisation.
    static int32_t hResCreateInstance(void** ppObjet);

    uint32_t dwGetId() override { return 8; }
    int nGetIDObjet() override { return 8; }
    int eGetFamille() override { return 1; }
    int _nvGetNomTypeID() override { return 1384; }
    CChampImage* vpclCastToChampImage() override { return this; }
    // A plain dispatcher widget that hands its events to the controller.
    QWidget* vpclCreeDispatcherQT(const CInfoCreationFen& clInfo, CControleurBase_QT* pclControleur,
                                  CVueBase_QT* pclVue) override;
    // The Qt controller (type 3); none for another back end.
    CControleurBase* vpclCreateControleur(int nType) override;
    // ---- The control's view ----
    // The image view (type 3); none for another back end.
    CVueBase* vpclCreateVue(int nType) override;
    // The view reads the fields of the drawing directly.
    friend class CVueChampImage;
    int hResCreateStyle() override;
    bool vbPrioritaireEveSouris() override { return m_bGereClic != 0 && m_bPrioritaireEveSouris != 0; }
    bool vbWantMouseWheel() override;

    // ---- Creation, event codes, properties and fixed answers ----
    // The window-object initialisation; any failure answers 0x80004005.
    int hResInit() override;
    // Events the control has code for (initialisation, click), and the
    // optional ones it looks for (mouse handling); both end with -1.
    const int32_t* pclGetTablePcodeUtilise() override;
    const int32_t* _vpclGetTablePcodeOptionnelUtilise() override;
    // 30001 for a control that handles clicks, else the control's type.
    void xGet_PropType(CAny* pclResultat, const STProp* pstProp = nullptr) override;
    // An image control has no tab order: both raise "not implemented".
    void xSet_PropTabOrder(const CAny& clValeur, const STProp* pstProp = nullptr) override;
    void xGet_PropTabOrder(CAny* pclResultat, const STProp* pstProp = nullptr) override;
    // The module's forced code page.
    virtual unsigned vdwGetCodePage() { return dwGetCodePage(); }
    // Fixed answers; the chart control overrides the virtual ones.
    virtual bool vbSupportRotationAvecAgrandissement() { return false; }
    virtual bool vbBulleAvanceesGraphe() { return false; }
    virtual IGraphe* _vpiGetGrapheChampGraphe() { return nullptr; }
    virtual void AttacheGraphe(IGraphe*) {}
    virtual void Redraw(CInfoDessin& /*clInfo*/, int /*nA*/, int /*nB*/) {}
    void DetacheGraphe() {}
    bool bGetMenuCtxParDefaut() { return false; }
    void SetMenuCtxParDefaut(bool) {}
    void* piGetParamEdit() { return nullptr; }
    bool bGetCoordClic(tagPOINT*) { return false; }
    bool bDessinCommeJauge() { return false; }
    bool _bOmbreFloue() { return false; }
    bool _bEngorgementAnimation() { return false; }
    void OnValidate() {}
    void _CMDFAA_EditerLImage() {}
    // Touch settings: stored nowhere, the defaults answered.
    void SetMTouchAction(int) {}
    void SetMToucheZoomnDoubleTap(double) {}
    void SetMToucheZoomMax(double) {}
    void SetExecCodeSourisMTouche(bool) {}
    int nGetMTouchAction() { return 0; }
    double dGetMToucheZoomnDoubleTap() { return 100.0; }
    double dGetMToucheZoomMax() { return 100.0; }
    bool bGetExecCodeSourisMTouche() { return false; }

    // ---- Record (ChampImageEnregistrement.cpp) ----
    void _vSerialize(CKVBuffer& clBuffer, const COptionsSerializeObj& clOptions) override;
    void _vDeserialize(CKVBuffer& clBuffer, const COptionsDeserializeObj& clOptions) override;
    using CChamp::_vDeserialize;
    using CChamp::_vSerialize;
    // The control's own part of the record, after the control base's.
    void SerialiseImage(CKVBuffer& clBuffer);
    void xDeserialiseImage(CKVBuffer& clBuffer);

    // ---- Plain fields ----
    bool bGereClic() const { return m_bGereClic != 0; }
    void SetGereClic(bool b) { m_bGereClic = b ? 1 : 0; }
    const wchar_t* pszGetNomImage() const { return m_sNomImage.pszGet() ? m_sNomImage.pszGet() : L""; }
    void SetNomImage(const wchar_t* psz) { m_sNomImage = psz ? psz : L""; }
    CStyleImage& clGetStyleImage() { return m_clStyleImage; }
    int nGetTypeAnimation() const { return m_nTypeAnimation; }
    // -1 does nothing; otherwise the animation restarts with n + 1 stored.
    void ChangeTypeAnimation(int n);
    bool bAnimationInitiale() const { return m_bAnimationInitiale != 0; }
    // The animation-active flag, or, without it, whether the picture
    // reports itself animated.
    bool bAnimationActive();
    bool bPrioritaireEveSourisStocke() const { return m_bPrioritaireEveSouris != 0; }
    int nGetReserveA() const { return m_nReserveA; }
    int nGetReserveB() const { return m_nReserveB; }
    bool bOrientationEXIF() const { return m_bOrientationEXIF != 0; }
    void SetOrientationEXIF(bool b) { m_bOrientationEXIF = b ? 1 : 0; }
    bool bChargementTache() const { return m_bChargementTache != 0; }
    int nGetRetraitColonne() const { return m_nRetraitColonne; }
    bool bImageEditable() const { return m_bImageEditable != 0; }
    void SetImageEditable(bool b) { m_bImageEditable = b ? 1 : 0; }
    bool bAvecDecor9Images() const { return m_bAvecDecor9Images != 0; }
    CDecor9Images& clGetDecor9Images() { return m_clDecor9Images; }
    bool bScrollAuDoigt() const { return m_bScrollAuDoigt != 0; }
    bool bZoomAuDoigt() const { return m_bZoomAuDoigt != 0; }
    bool bGardeTailleDessin() const { return m_bGardeTailleDessin != 0; }
    void SetGardeTailleDessin(bool b) { m_bGardeTailleDessin = b ? 1 : 0; }

    // ---- Picture (the least the display needs; loading values is elsewhere) ----
    IImagePNT* piGetImage() const { return m_piImage; }
    // Shows a painter picture: one reference taken, the previous one
    // released, the picture size taken and the portion recomputed. Null
    // leaves the control without picture.
    void SetImageFromInterfacePnt(IImagePNT* piImage);

    // ---- Display modes, zoom and scrolling (ChampImageAffichage.cpp) ----
    void SetModeAffichage(uint32_t dwMode);
    uint32_t eGetModeAffichage() const { return static_cast<uint32_t>(m_clStyleImage.eGetMode()); }
    // Language value <-> mode; false when the value does not convert.
    static bool sbConvertImageModeKLVersImg(int64_t nValeur, uint32_t* pdwMode);
    static int64_t snConvertImageModeImgVersKL(uint32_t dwMode);
    // The scale ratio of a mode for the current picture and interior.
    double _dCalculRapportHomothetie(uint32_t dwMode);
    double _dCalculRapportHomothetieInitial() { return _dCalculRapportHomothetie(eGetModeAffichage()); }
    double dGetZoom() const { return m_dZoom; }
    void SetZoom(double d) { m_dZoom = d; }
    double dGetZoomMin() const { return m_dZoomMin; }
    bool bZoomExplicite() const { return m_bZoomExplicite != 0; }
    void _SetpropZoomPositifNegatif(double dZoom);
    void _MajZoomMin();
    // Portion shown, in screen units of the picture.
    void SetPortionAffiche(const tagRECT& rc);
    void GetPortionAffiche(tagRECT* prc) const { *prc = m_rcPortion; }
    bool bRectSourcePartiel(tagRECT* prc) const {
        *prc = m_rcPortion;
        return true;
    }
    tagRECT stGetRectImageSourceKV();
    void RestaureTailleImage();
    void ClipZoneOrigine();
    // Source rectangle in product units.
    int nGetXSource() const { return m_nXSource; }
    int nGetYSource() const { return m_nYSource; }
    int nGetLargeurSource() const { return m_nLargeurSource; }
    int nGetHauteurSource() const { return m_nHauteurSource; }
    // Picture size (screen units, or pixels with the pixel flag).
    void SetTailleImageFromImagePNT(IImagePNT* piImage, int nLargeur, int nHauteur);
    void __MAJTailleImage();
    void SetTailleImageAPI(int nLargeur, int nHauteur) { m_stTailleImage = {nLargeur, nHauteur}; }
    tagSIZE stGetTailleImageAPI() const { return m_stTailleImage; }
    // Automatic scroll bars.
    void SetGestionAutomatiqueAscenseur(bool b);
    bool bAscenceurAuto() override { return m_bGestionAutoAscenseur != 0; }
    bool bGestionAutomatiqueAscenseurEffectif() { return m_bGestionAutoAscenseur != 0; }
    bool _vbAscenceurVNeeded(int nHauteur) override;
    bool _vbAscenceurHNeeded(int nLargeur) override;
    void vAscAuto_GetTailleZoneVisible(tagSIZE* pst) override;
    void vAscAuto_GetTailleZoneTotale(tagSIZE* pst) override;
    void vAscAuto_GetRectZoneScroll(tagRECT*) override {}
    QWidget* AscAuto_pGetFenetre() override { return pGetWidget(); }
    CConteneurChamp* AscAuto_pclGetConteneur() override { return nullptr; }
    CAscenseur* AscAuto_pclGetXXXScroll(int nAxe) override;
    void AscAuto_RedrawXXXScrollbar(int nAxe) override;
    void _AscenceurAuto_ScrollChamps(int nDx, int nDy, int nOption) override;
    void MAJZoneNC() override;
    void UpdateGeometry(int nDx, int nDy) override;
    // The client area is the part inside the frame, where the view draws
    // the picture: its size is that part's, set with the control's size.
    void TraiteOnSize(int nLargeur, int nHauteur) override;
    void SetSize(int nLargeur, int nHauteur) override;
    int InitSurOnCreate(int* pnResultat, unsigned long dwParam, long lParam) override;
    // Sets the client size to the size inside the frame (a live control).
    void _ClientDansLeCadre();
    void vInitScrollBarImage();
    // ---- Before the widget is made: the scroll bars ----
    void vPreCreate() override;
    // The widget going: the state-image animation stops first.
    void vTermSurOnDestroy() override;
    void _InitAscenseurSurChargementImage(bool bGardeZoom);
    void _CalculeAscenceurAuto();
    void _UpdateGeometrySiAscauto();
    void __GestionAscenceurAuto_onSizing();
    bool _bVignetteInvalide();
    tagPOINT ConvertPointClientToOriginImage(tagPOINT pt);
    tagPOINT _stGetPointHGDessinImage();
    bool bZoomParUserOK();
    uint32_t dwGetFlagsScroll() const { return m_dwFlagsScroll; }
    // Language properties of this area; each raises the module's error
    // (CXError thrown) on a refused value.
    void xSet_PropImageMode(const CAny& clValeur, const STProp* pstProp = nullptr) override;
    void xGet_PropImageMode(CAny* pclResultat, const STProp* pstProp = nullptr) override;
    void xSet_PropZoom(const CAny& clValeur, const STProp* pstProp = nullptr) override;
    void xGet_PropZoom(CAny* pclResultat, const STProp* pstProp = nullptr) override;
    // Rectangle values are given as (x, y, width, height).
    void SetPortionAfficheeXYLH(int nX, int nY, int nLargeur, int nHauteur);
    void GetPortionAfficheeXYLH(int* pnX, int* pnY, int* pnLargeur, int* pnHauteur);
    // The same as a rectangle value (type 151); another value is ignored.
    void xSet_PropPortionAffichee(const CAny& clValeur, const STProp* pstProp = nullptr) override;
    void xGet_PropPortionAffichee(CAny* pclResultat, const STProp* pstProp = nullptr) override;
    void xSet_PropXSource(const CAny& clValeur, const STProp* pstProp = nullptr) override;
    void xSet_PropYSource(const CAny& clValeur, const STProp* pstProp = nullptr) override;
    void xSet_PropLargeurSource(const CAny& clValeur, const STProp* pstProp = nullptr) override;
    void xSet_PropHauteurSource(const CAny& clValeur, const STProp* pstProp = nullptr) override;
    void xGet_PropXSource(CAny* pclResultat, const STProp* pstProp = nullptr) override;
    void xGet_PropYSource(CAny* pclResultat, const STProp* pstProp = nullptr) override;
    void xGet_PropLargeurSource(CAny* pclResultat, const STProp* pstProp = nullptr) override;
    void xGet_PropHauteurSource(CAny* pclResultat, const STProp* pstProp = nullptr) override;

    // ---- Button-animation owner (constant answers; frames elsewhere) ----
    void VisiteTousLesEtat(IVisiteurVignetteAnimBtn* piVisiteur) override;
    CSize2D vstGetTailleImageLibelleDestApi() override;
    CParamAnimBouton* vpclGetParamAnimBouton() override { return m_pclParamAnimBouton; }
    int veGetEtatBtn(int) override { return 0; }
    void vMajTailleRectImageBtn() override {}
    IImagePNT* vpiGetOuChargeImageSource() override;
    bool vbModeEdition() override { return CChamp::bModeEdition(); }
    void vIndalidePourAnim() override;
    bool vbEstBoutonRadio(int*) override { return false; }
    int vnGetNbEtatAnimX() override { return 1; }
    int vnGetNbEtatAnimXPossible() override { return 1; }
    CAnimateurObj* vpclGetAnimateur() override { return nullptr; }
    const wchar_t* vpszGetFileNameImageLibelle() override { return pszGetNomImage(); }

    // ---- Drawing by the application ----
    // The painter the drawing functions draw on (not counted): the control's
    // off-screen painter, made at the control's size on first request; null
    // when the painter service is missing or the control has no size.
    // nDestination is the surface's flag asking for the control's painter.
    IPeintre* piGetPeintrePourDDebutDessin(int nDestination);
    // Releases the off-screen painter and redraws the control.
    void DestroyPeintreMemoire();
    IPeintre* piGetPeintreMemoire() const { return m_piPeintreMemoire; }
    // Whether the current drawing has an alpha layer.
    void SetAvecCoucheAlpha(bool b) { m_bAvecCoucheAlpha = b ? 1 : 0; }
    bool bAvecCoucheAlpha() const { return m_bAvecCoucheAlpha != 0; }
    // The drawing surface pointed at the control (not owned), null when none.
    void SetDessinEnCours(CDessinChampImage* pcl) { m_pclDessinEnCours = pcl; }
    CDessinChampImage* pclGetDessinEnCours() const { return m_pclDessinEnCours; }

    // ---- Chart ----
    // Binds a chart object to the control: the object that hands the
    // control's input to the chart holds a reference on it; null unbinds.
    void vSetInterfaceGraphe(IGraphe* piGraphe);
    CControleurGraphe* pclGetControleurGraphe() const { return m_pclControleurGraphe; }

    // ---- Frames, pages, animation, drawing surfaces and saving ----
    // Frames, pages and animation (ChampImageAnimation.cpp).
    // The timer numbers of the controls' animations, shared by the class.
    static CGestionnaireTimer ms_clGestionnaireTimer;
    // Shows the frame of a multi-image picture (icon resolutions) that best
    // fits the control: the largest that fits, the deeper one among equal
    // sizes (the later on ties), the smallest when none fits.
    void _ChoisitMeilleurFrame();
    void SelectionneMeilleurFormatIco() { _ChoisitMeilleurFrame(); }
    // Pages, counted from 1; 0 without picture. A page out of range or a
    // value that is not an integer changes nothing.
    void xGet_PropNbPage(CAny* pclResultat, const STProp* pstProp = nullptr) override;
    void xGet_PropNumPage(CAny* pclResultat, const STProp* pstProp = nullptr) override;
    void xSet_PropNumPage(const CAny& clValeur, const STProp* pstProp = nullptr) override;
    // The animation-active flag (booleans), through _SetAnimation.
    void xSet_PropAnimation(const CAny& clValeur, const STProp* pstProp = nullptr) override;
    void xGet_PropAnimation(CAny* pclResultat, const STProp* pstProp = nullptr) override;
    // The initial-animation flag: only stored.
    void xSet_PropAnimationInitial(const CAny& clValeur, const STProp* pstProp = nullptr) override;
    void xGet_PropAnimationInitial(CAny* pclResultat, const STProp* pstProp = nullptr) override;
    // Nothing when the flag does not change; otherwise stops or starts the
    // animation service.
    void _SetAnimation(bool bActive);
    // By name: nothing.
    void ChangeTypeAnimation(const wchar_t* /*pszNom*/) {}
    // Animated, and not a table column.
    bool bGetAnimationChamp(int nOption = 0);
    // Animating a picture of the painter alone needs the animation
    // parameters, which this system never builds: always false.
    bool vbAvecAnimationImagePntPure(CGestAnimImageLibelleBtn** ppclGestionnaire);
    // Start and stop of the animation service: the picture's animation
    // runs on the GUI thread and has the control repainted at each frame.
    void _InitAnimationService(int nOption = 0);
    void _TermAnimationService();
    // Whether the picture's animation is running now.
    bool bAnimationImageEnCours();
    int nGetTimerAnimation() const { return m_nTimerAnimation; }
    bool bRedemarrageAnimation() const { return m_bRedemarrageAnimation != 0; }
    // Named animation parameters: none without their object (an empty value).
    void LitParametreAnimation(const wchar_t* pszNom, CAny* pclResultat);
    void ChangeParametreAnimation(const wchar_t* /*pszNom*/, const CAny& /*clValeur*/) {}
    void* PIGetAnimParam() { return nullptr; }
    void _BuildAnimParam() {}
    void _ReleaseAnimParam() { m_pParamAnim = nullptr; }
    // The animation manager steps visible controls only.
    bool vonAnimationImageSuvivante() { return bIsVisible(); }

    // Drawing surfaces (ChampImageSurface.cpp).
    // Option bits of _bCreePeintreMemoire.
    static constexpr int PEINTRE_SANS_CLIENT = 1, PEINTRE_SANS_ECHELLE = 2;
    // Largest off-screen painter the painter makes: a side, and in all.
    static constexpr int64_t PEINTRE_COTE_MAX = 16384, PEINTRE_PIXELS_MAX = int64_t(1) << 28;
    // A new memory painter of that size (times the drawing scale unless
    // option 2); false for a negative size, a size past the painter's
    // limits or when the painter makes none.
    bool _bCreePeintreMemoire(int nLargeur, int nHauteur, int nOptions);
    // The memory painter, made at the interior size when missing; null with
    // 10171 (no interior) or 10150 (not made) in the error object.
    IPeintre* piGetPeintreMemoire(CXError* pclErreur);
    // The native device of the memory painter's surface (its QImage), or null.
    void* hGetMemoryDC() override;
    // The painter a drawing session asks for, with one more reference.
    IPeintre* vpiGetPeintre(uint32_t dwFlags, int nGenre);
    bool vbCoucheAlpha();
    void vTermineDessin(bool bDetruit);
    // Paints a picture into a new memory painter over the interior.
    void vSetImage(IImagePNT* piImage);
    // The memory painter replaced by one of the interior size holding the
    // old one's drawing; the second stretches it (or the picture given).
    void _AgrandiBmpDessin(int nLargeur, int nHauteur);
    void _AgrandiEtEtireBmpDessin(int nDx, int nDy, IImagePNT* piImage);
    // After a resize by (dx, dy): a memory painter grows with the control,
    // its drawing kept, unless the drawing keeps its size; shrinking keeps it.
    void _SuitRedimPeintreMemoire(int nDx, int nDy);
    // The external memory painter (not counted), made when missing.
    IPeintre* piGetPeintreMemoireExt();
    IPeintre* piGetPeintreMemoireExtNoCreation() const { return m_piPeintreMemoireExt; }
    void* hGetDCMemoireExt();
    void DestroyPeintreMemoireExt();
    void DestroyDCMemoireExt() { DestroyPeintreMemoireExt(); }
    // An image of the control (one reference): with flag 0x200 of what is
    // on screen, else of the memory painter.
    IImagePNT* vpiGetImage(uint32_t dwFlags, int nBits, void* pAutre);
    // An off-screen painter of the control's size holding its look.
    IPeintre* piCreePeintrePourChamp(bool bAlpha);
    // Draws the shown portion of the picture (else the memory painter's
    // drawing) into the rectangle.
    void DrawRect(CInfoDessin& clInfo, const tagRECT& rc);
    IImage* piGetImageSource();
    IImage* piGetImageIMG();
    IImagePNT* vpiGetImageOrigine();
    // Drawing support of charts: the chart cache painter (one reference),
    // its device, its invalidation, the drawing size and factors.
    IPeintre* vpiGetPeintreGraphe();
    IPeintre* piGetPeintreCacheGraphe(bool bCree);
    void vEffaceDessin();
    void* vhGetDC();
    void* vhGetDC(uint32_t dwFlags, int nGenre);
    void vInvalidate(int) { Invalidate(nullptr, 1); }
    void vNotifieModif(const tagRECT*, bool bInvalide) {
        if (bInvalide) Invalidate(nullptr, 1);
    }
    bool vbGetTailleDessin(tagSIZE* pst);
    int vnGetLargeur() { return nGetLargeurInt(); }
    int vnGetHauteur() { return nGetHauteurInt(); }
    double vdFacteurPolice() { return 1.0; }
    double vdFacteurTaillePolice();
    bool vbGetFacteurConversion(int nContexte, double* pdX, double* pdY);
    int veGetTypeFacteurConversion() { return 1; }
    void vGetNomSupport(CTString& sNom);
    void* vhGetWnd() { return nullptr; }
    void* vhGetWndFenPrincipale() { return nullptr; }
    void* vpiGetEffetImage() { return nullptr; }
    // Painting queries.
    bool bDoubleBuffer() override;
    bool _bEstImageVidePourCadre();
    // Saving into a data-file memo and into a binary value; the static
    // forms are the callbacks a memo value calls with its linked control.
    bool SauveImageDansMemo(CKLMemoImage* pclMemo);
    static void gSauveMemo(CKLMemoImage* pclMemo);
    bool SauveImageKLBin(CKLMemoImage* pclMemo);
    static void gSauveImageKLBin(CKLMemoImage* pclMemo);
    static IImage* gGetSourceImage(CKLMemoImage* pclMemo);
    bool _bSauveImageDansMemoSiHBitmap(CKLMemoImage*, IImagePNT*) { return false; }
    void* hCreateImageDIB() { return nullptr; }

    // ---- Value and loading (ChampImageValeur.cpp) ----
    // Assigns a language value (name, URL, drawing token, bytes, memo):
    // whether a picture was set.
    bool bSetValeur(const CAny& clValeur, bool bLibereSurEchec);
    void SetPropValeurImageTOK(const CAny& clValeur);
    void xSet_PropValeur(const CAny& clValeur, const STProp* pstProp = nullptr) override;
    bool vbInSetProValeurrImageParCode() override;
    // The value read back: a binary memo value of the picture.
    void vxGetPropIPile_Valeur(INiveauPile* piNiveau) override;
    void GetValeurMemo(CAny* pclResultat);
    void SetImage(const wchar_t* pszNom);
    void SetImageEtIniale(const wchar_t* pszNom);
    bool bSetImage(const wchar_t* pszNom, bool bLibereSurEchec);
    void ChargeImage();
    void RechargeImage() override { ChargeImage(); }
    static void onMTChargeImage(CChampImage* pclChamp, int) {
        if (pclChamp) pclChamp->ChargeImage();
    }
    void _SetImageFromBuffer(const CAny& clValeur);
    void _SetImageFromKLBIN(const CKLBIN& clOctets);
    void _SetImageFromNQMemo(CKLMemoImage* pclMemo);
    void SetImageFromInterface(IImage* piImage);
    // A new picture (one reference) of the bytes, loaded with the flag; null
    // when the painter makes none or the bytes do not decode.
    static IImagePNT* spiChargeImageFromBuffer(const void* pOctets, size_t nTaille, int nFlag);
    static IImagePNT* spiChargeImageFromBuffer(const CAny& clValeur, int nFlag);
    bool _bChargeImageFromBufferAny(const CAny& clValeur, IImagePNT** ppiImage, bool* pbIcone);
    // The load flag of a name, and of bytes (with whether they are an icon).
    int _nGetFlagChargeImagePNT(const wchar_t* pszNom);
    int _nGetFlagChargeImagePNT_Buffer(const void* pOctets, size_t nTaille, bool* pbIcone);
    // What the first bytes are: 1 icon (at most 100 images), 2 PNG, 3 PDF, 0 other.
    static int snSondeOctets(const void* pOctets, size_t nTaille);
    static bool bEstUrl(const wchar_t* psz);
    // Downloads through the virtual machine's HTTP functions (module 10,
    // 61 then 62); the out value is left empty on any failure and when the
    // body is larger than ms_nTailleMaxTelechargement.
    void _GetBufferFromUrl(const wchar_t* pszUrl, CAny* pclSortie, bool bFond);
    static inline size_t ms_nTailleMaxTelechargement = size_t(1) << 28;
    static inline bool gbCompatImageKV15 = false;
    IImagePNT* _piGetThunbImage(IImagePNT* piImage, tagSIZE stTaille);
    void _AppliqueOrientationEXIF();
    void _UpdateDimImage();
    bool _bConvValeurChargeImage(const CAny& clValeur, CAny* pclSortie, int nMode);
    bool bConvValeurPourAffectationDansZR(const CAny& clValeur, int nOption, CAny* pclSortie);
    void vCopiePropNonSerialApresClonage(CChamp* pclSource) override;
    // The picture follows the language when the control still shows its
    // initial value.
    void vChangeLangueChamp(CChamp* pclAvant, CChamp* pclApres, eLANGUE eAvant, eLANGUE eApres) override;
    bool bChargeDepuisFichierDonnees() const { return m_bChargeDepuisFichierDonnees != 0; }
    // ---- Properties, mouse and the interface aggregate (ChampImageProprietes.cpp, CIChampImage.cpp) ----
    // The aggregate CIChampImage, made on the first request.
    void CreateAgregat() override;
    // In edit mode, or for a text starting with two slashes or two
    // backslashes, the caption; any other value is tried as the picture and
    // becomes the caption only when it loads nothing.
    void xSet_PropLibelle(const CAny& clValeur, const STProp* pstProp = nullptr) override;
    // The caption's alignments in the control's style (the other axis kept);
    // the vertical one takes only an integer, anything else counts as 0.
    void xSet_PropCadrageH(const CAny& clValeur, const STProp* pstProp = nullptr) override;
    void xGet_PropCadrageH(CAny* pclResultat, const STProp* pstProp = nullptr) override;
    void xSet_PropCadrageV(const CAny& clValeur, const STProp* pstProp = nullptr) override;
    void xGet_PropCadrageV(CAny* pclResultat, const STProp* pstProp = nullptr) override;
    // 1 to 3 (an integer outside raises 10703; another type counts as 1); a
    // change reloads the picture from its name.
    void xSet_PropModeTransparence(const CAny& clValeur, const STProp* pstProp = nullptr) override;
    void xGet_PropModeTransparence(CAny* pclResultat, const STProp* pstProp = nullptr) override;
    void SetModeCouleurTransparente(int eMode);
    int eGetModeCouleurTransparente() const { return static_cast<int>(m_clStyleImage.eGetModeTransparence()); }
    // Touch settings: stored, always read false.
    void xSet_PropScrollAuDoigt(const CAny& clValeur, const STProp* pstProp = nullptr) override;
    void xGet_PropScrollAuDoigt(CAny* pclResultat, const STProp* pstProp = nullptr) override;
    void xSet_PropZoomAuDoigt(const CAny& clValeur, const STProp* pstProp = nullptr) override;
    void xGet_PropZoomAuDoigt(CAny* pclResultat, const STProp* pstProp = nullptr) override;
    uint32_t vclGetPropCouleur() override;
    void vSetPropCouleur(uint32_t nCouleur) override;
    void vInitOnFctKLChampCree() override;
    // Image-style shortcuts.
    void SetNbImageEtat(int nX, int nY) { m_clStyleImage.SetNbImageEtat(nX, nY); }
    int nGetNbEtatX() const { return m_clStyleImage.nGetNbEtatX(); }
    int nGetNbEtatY() const { return m_clStyleImage.nGetNbEtatY(); }
    int nGetEpaisseurCadreImage() const { return m_clStyleImage.nGetEpaisseurCadreImage(); }
    void SetEpaisseurCadreImage(int n) { m_clStyleImage.SetEpaisseurCadreImage(n); }
    int nSetCurrentImage(int n) { return m_clStyleImage.nSetCurrentImage(n); }
    int nGetCurrentImage() const { return m_clStyleImage.nGetCurrentImage(); }
    // The style's scroll-bar style copied to the scroll bars.
    void MajPostModifStyle();
    void onModifStyle() override { MajPostModifStyle(); }
    // Every new picture also becomes the decoration's base image (none when off).
    void SetUseDecorFond9image(bool bActif);
    // The indent of an image column, in product and in screen units.
    int nGetRetraitColImage() const { return m_nRetraitColonne; }
    void SetRetraitColImage(int n) { m_nRetraitColonne = n; }
    int nGetRetraitColImageEcr() { return nConvertKVVersAPI(m_nRetraitColonne); }
    // Mouse, keyboard and click.
    void SetTraiteClic(bool b) { m_bGereClic = b ? 1 : 0; }
    bool bGetTraiteClic() const { return m_bGereClic != 0; }
    bool bTraiteClicEffectif() const { return m_bGereClic != 0 || m_bGestionAutoAscenseur != 0; }
    const wchar_t* pszGetClassName();
    bool vbResultatTlmPossible() override { return m_bGereClic != 0; }
    // The base's answer, else false for a control that handles clicks, has
    // automatic scroll bars or code for the mouse entering; else true
    // unless it has code for the mouse leaving.
    bool vbIgnoreSouris() override;
    // 0 in edit mode; else the scroll bar under the point (2 horizontal, 1 vertical).
    int eGetZoneFromPosNC(int nX, int nY);
    // The click code (18), measured as an image click; the keyboard letter
    // runs it too. The code may free the control.
    void ExecCodeDeClicImage();
    void vExecActionLettreAppel(unsigned nOptions) override;
    // Runs an event code with real arguments, only for a live control out of
    // edit mode in a live window (whose initialisation has run, for an event
    // other than 0); whether the code ran.
    bool _bExecutePCodeImage(int nEvenement, const double* ptabReels, int nReels);
    int onPaint() { return 0; }
    int onKVIsDestMciMovie(int nValeur, int) {
        m_nDestinationFilm = nValeur;
        return 1;
    }
    int nGetDestinationFilm() const { return m_nDestinationFilm; }
    void SetPrioritaireEveSourisStocke(bool b) { m_bPrioritaireEveSouris = b ? 1 : 0; }
    void SetChargementTache(bool b) { m_bChargementTache = b ? 1 : 0; }
    // The repaint an animation source asks for through its callback.
    void OnInvalidate() { vInvalidate(1); }

protected:
    // Interior taken as if no automatic bar were shown.
    tagSIZE _stGetTailleIntSansAscenseur();
    // Width of the vertical bar, height of the horizontal bar as shown now.
    int _nLargeurAscenseurV();
    int _nHauteurAscenseurH();
    // The step size of one state image of the picture.
    tagSIZE _stGetTailleEtape();
    void _LibereImage();
    // Raises a module error naming the control.
    [[noreturn]] void _xLeveErreurChamp(int nErreur);
    // ---- The caption of the control's style, or null ----
    CLibelle* _pclGetLibelleStyle();

    // Fields, in the control's order.
    int32_t m_bGereClic = 1;                                      // 1
    int32_t m_nXSource = 0, m_nYSource = 0;                       // 2
    int32_t m_nLargeurSource = -1, m_nHauteurSource = -1;
    CTString m_sNomImage;                                         // 3
    CStyleImageLocal m_clStyleImage;                              // 4
    int32_t m_bAnimationInitiale = 0;                             // 5
    int32_t m_nTypeAnimation = 1;                                 // 6
    void* m_pParamAnim = nullptr;                                 // 7: never made in this system
    tagRECT m_rcPortion = {0, 0, 0, 0};                           // 8
    tagSIZE m_stTailleImage = {0, 0};                             // 9
    IImagePNT* m_piImage = nullptr;                               // 10 counted
    IPeintre* m_piPeintreMemoire = nullptr;                       // 11 counted
    int32_t m_bDessinEnCours = 0;                                 // 12
    int32_t m_bAnimationActive = 0;                               // 13
    IPeintre* m_piPeintreMemoireExt = nullptr;                    // 14 counted
    int32_t m_bPeintureExtEnCours = 0;                            // 15
    int32_t m_bPrioritaireEveSouris = 0;                          // 16
    CDessinChampImage* m_pclDessinEnCours = nullptr;              // 17 not owned
    int32_t m_nDestinationFilm = 0;                               // 18
    int32_t m_nTimerAnimation = 0;                                // 19
    CDecor9Images m_clDecor9Images;                               // 20
    int32_t m_bAvecDecor9Images = 0;                              // 21
    int32_t m_bValeurMemoGardee = 0;                              // 22
    CAny m_clValeurMemoGardee;
    int32_t m_bChargeDepuisFichierDonnees = 0;                    // 23
    int32_t m_nDemandeAlpha = 0;                                  // 24
    int32_t m_nReserveA = 0;                                      // 25
    int32_t m_bGestionAutoAscenseur = 0;                          // 26
    double m_dZoom = 100.0;                                       // 27
    double m_dZoomMin = 0.0;                                      // 28
    int32_t m_nReserveB = 1000;                                   // 29
    uint32_t m_dwFlagsScroll = 0;                                 // 30
    int32_t m_bZoomExplicite = 0;                                 // 31
    int32_t m_bZoomPropriete = 0;                                 // 32
    double m_dZoomPropriete = 0.0;
    CControleurGraphe* m_pclControleurGraphe = nullptr;           // 33 owned
    void* m_piParametresDessin = nullptr;                         // 34
    int32_t m_bOrientationEXIF = 0;                               // 35
    int32_t m_bChargementTache = 0;                               // 36
    CAny m_clValeurInitiale;                                      // 37
    int32_t m_nRetraitColonne = 0;                                // 38
    int32_t m_bGardeTailleDessin = 0;                             // 39
    void* m_pChargementFond = nullptr;                            // 40
    int32_t m_bRedemarrageAnimation = 0;                          // 41
    int32_t m_bScrollAuDoigt = 1;                                 // 42
    int32_t m_bZoomAuDoigt = 1;                                   // 43
    int32_t m_bAffectationValeur = 0;                             // 44
    CParamAnimBouton* m_pclParamAnimBouton = nullptr;             // 45 owned
    CGestAnimImageLibelleBtn m_clGestAnim;                        // 46
    int32_t m_bImageEditable = 0;                                 // 47
    int32_t m_bAvecCoucheAlpha = 0;

    // ---- Fields of frames, pages, animation and surfaces ----
    // The picture's animation while it runs (counted) and the repaint
    // callback given to its animation source (the source holds it).
    IAnimationPNT* m_piAnimationImage = nullptr;
    IRappelAnimationPNT* m_piRappelAnimation = nullptr;
    // The chart cache painter (counted) and the window flag set while the
    // control paints itself off screen.
    IPeintre* m_piPeintreCacheGraphe = nullptr;
    int32_t m_bPeintHorsEcran = 0;
    void _ReleasePeintre(IPeintre*& pi);
};
