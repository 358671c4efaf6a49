// The progress bar (control type 10, class "STATIC", type name 6712): a
// value between a minimum and a maximum, shown as a bar or as a dial with a
// needle, graduations or LCD segments, with an optional text built from the
// value. The control owns the value, its bounds, the fill percentage it
// derives from them (the clamping step, BorneJauge), the images and texts;
// the rest of its look (colours, frames, angles, needle, graduations) is its
// style, CStyleJauge. It also offers the small progress interface
// IJaugeExec through which other parts of the system drive it.
//
// Bodies: ChampJauge.cpp (lifecycle, value and bounds, record, geometry),
// ChampJaugeProprietes.cpp (language properties).
#pragma once
#include <cstdint>

#include "base/strings/Tstring.h"
#include "gui/champ/Champ.h"
#include "gui/champ/JaugeExec.h"

class CStyleJauge;
class CVueChampJaugeBarre_Win32;
class CVueChampJaugeCadran_Win32;
class IImagePNT;

class CChampJauge : public CChamp, public IJaugeExec {
public:
    // The record: version 9 written; the block of fields 10 to 16 from 3 on.
    static constexpr uint32_t VERSION_ECRITE = 9;
    static constexpr uint32_t VERSION_MIN = 1, VERSION_MAX = 101;
    static constexpr uint32_t VERSION_BLOC = 3;
    // The kinds (TypeJauge).
    static constexpr uint32_t TYPE_BARRE = 0, TYPE_CADRAN = 1;
    // The colour value asking for the colour the gauge had when created.
    static constexpr uint32_t COULEUR_A_LA_CREATION = 0xFFFFFFFDu;
    // The colour at creation before the control is created.
    static constexpr uint32_t COULEUR_PAS_ENCORE_CONNUE = 0xFBADC0DEu;
    // A value change with the text over the bar redraws at most once in
    // this many milliseconds.
    static constexpr uint32_t DELAI_REDESSIN_MS = 1000;

    CChampJauge();
    // Releases both images.
    ~CChampJauge() override;

    // The creation function of type 10: a gauge initialised, one reference.
    static int32_t hResCreateInstance(void** ppObjet);

    // ---- Identity and fixed answers ----
    uint32_t dwGetId() override { return 10; }
    int nGetIDObjet() override { return 10; }
    int _nvGetNomTypeID() override { return 6712; }
    const wchar_t* pszGetClassName() const { return L"STATIC"; }
    int eGetFamille() override { return 1; }
    CChampJauge* vpclCastToChampJauge() override { return this; }
    void* vpclCastToJauge() override { return this; }
    // The single event code 14, ended by -1.
    const int32_t* pclGetTablePcodeUtilise() override;
    void CreateAgregat() override;
    int hResCreateStyle() override;
    CStyleJauge* pclGetStyleJauge() const;
    // The window part's initialisation (its failure answers 0x80004005),
    // then the caption frame (kind 1, caption centred vertically and on the
    // left, position 1), the gauge frame (kind 4, button-face background),
    // one image state for each image style and the percentage 0.
    int hResInit() override;
    // Loads both images, runs the window part's step, then records the
    // colour at creation and copies the initial animation.
    int InitSurOnCreate(int* pnResultat, unsigned long dwParam, long lParam) override;
    // The style's gauge frame takes the client area.
    void UpdateGeometry(int nDeltaLargeur, int nDeltaHauteur) override;
    // Mouse events go through only with code for events 152 or 153.
    bool vbIgnoreSouris() override;
    // Transparent when the gauge frame's background is none (0xFF000000 or -1).
    bool vbClientTransparent() override;
    // The background the view sees is always transparent.
    uint32_t _vclGetBackGroundColor() override { return 0xFF000000u; }
    void vOnFenetreVisible() override {}
    QWidget* vpclCreeDispatcherQT(const CInfoCreationFen& clInfo, CControleurBase_QT* pclControleur,
                                  CVueBase_QT* pclVue) override;
    // Views and controllers of kinds 1, 3, 5 and 7 only: the bar view for
    // a bar, the dial view for a dial.
    CVueBase* vpclCreateVue(int nType) override;
    // The view when it draws a bar or a dial (the dial view is a bar view
    // too), else null.
    CVueChampJaugeBarre_Win32* pclGetVueChampJaugeBarre_Win32() const;
    CControleurBase* vpclCreateControleur(int nType) override;
    void RechargeImage() override;

    // ---- Value and bounds ----
    double dGetValeur() const { return m_dValeur; }
    double dGetMin() const { return m_dMin; }
    double dGetMax() const { return m_dMax; }
    int32_t nGetPourcentage() const { return m_nPourcentage; }
    // The clamping step, after every change of value or bounds: the value
    // kept within the bounds (for a symmetric gauge down to
    // 2 x minimum - maximum) and the fill percentage derived from it.
    void BorneJauge();
    // The Valeur write: throttled redraw when the text is over the bar.
    void SetValeurJauge(double dValeur);
    // Whether x would change what is drawn (the dial asks its view; the bar
    // compares the bar rectangles and, with the text over it, the value).
    bool bValeurChangeAspect(double dValeur);
    void SetJauge(double dValeur);
    // Only above the minimum; then clamped.
    void SetBorneMax(double dMax);
    // The minimum, only below the maximum; then clamped.
    void SetOrigine(double dMin);
    void SetSens(int32_t nSens) { m_nSens = nSens; }
    int32_t nGetSens() const { return m_nSens; }
    void SetImageDefile(int32_t b);
    bool bGetImageDefile() const { return m_bImageDefile != 0; }
    void SetVertical(int32_t b);
    bool bGetVertical() const { return m_bVertical != 0; }
    void SetSymetrique(int32_t n);
    int32_t nGetSymetrique() const { return m_nSymetrique; }
    bool bGetDevoileImage() const { return m_bDevoileImage != 0; }
    void SetDevoileImage(bool b) { m_bDevoileImage = b ? 1 : 0; }
    bool bGetAfficheTexte() const { return m_bAfficheTexte != 0; }
    void SetAfficheTexte(bool b) { m_bAfficheTexte = b ? 1 : 0; }
    bool bGetMasqueTexteAZero() const { return m_bMasqueTexteAZero != 0; }
    void SetMasqueTexteAZero(bool b) { m_bMasqueTexteAZero = b ? 1 : 0; }
    uint32_t nGetTypeJauge() const { return m_nTypeJauge; }
    // Values other than 0 and 1, and the current kind, are ignored; a
    // control with a view gets the view of the new kind (its living widget
    // draws with it).
    void SetTypeJauge(uint32_t nType);
    bool bGetModeLCD() const { return m_bModeLCD != 0; }
    void SetModeLCD(bool b) { m_bModeLCD = b ? 1 : 0; }
    const wchar_t* pszGetMasque() const { return m_sMasque.pszGet(); }
    const wchar_t* pszGetTexteJauge() const { return m_sTexteJauge.pszGet(); }
    const wchar_t* pszGetNomImage() const { return m_sNomImage.pszGet(); }
    const wchar_t* pszGetNomImageFond() const { return m_sNomImageFond.pszGet(); }
    IImagePNT* piGetImage() const { return m_piImage; }
    IImagePNT* piGetImageFond() const { return m_piImageFond; }
    tagSIZE stGetTailleImage() const { return m_stTailleImage; }
    tagSIZE stGetTailleImageFond() const { return m_stTailleImageFond; }
    bool bGetAnimation() const { return m_bAnimation != 0; }
    bool bGetAnimationInitial() const { return m_bAnimationInitial != 0; }
    // Stored, negative values as 0; invalidated, the container's z-order
    // list rebuilt.
    void SetDeltaAltitudeAiguille(int32_t n);
    int32_t nGetDeltaAltitudeAiguille() const { return m_nDeltaAltitudeAiguille; }
    uint32_t nGetDernierRedessin() const { return m_dwDernierRedessin; }

    // ---- Colours ----
    void SetCouleurJauge(uint32_t nCouleur);
    void SetCouleurJaugeNeg(uint32_t nCouleur);
    uint32_t clGetCouleurJauge() const;
    uint32_t clGetCouleurJaugeNeg() const;
    uint32_t clGetCouleurOrigine() const;
    // What CouleurJauge reads: the gradient's start colour when the style
    // fills with a gradient, else the bar colour (the negative-bar colour
    // for a negative percentage).
    uint32_t _clGetCouleurJauge() const;
    uint32_t nGetCouleurALaCreation() const { return m_nCouleurCreation; }
    uint32_t vclGetPropCouleur() override;
    void vSetPropCouleur(uint32_t nCouleur) override;
    uint32_t vclGetPropCouleurFond() override;
    void vSetPropCouleurFond(uint32_t nCouleur) override;

    // ---- Dial geometry ----
    bool vbEstJaugeCirculaire() override { return m_nTypeJauge == TYPE_CADRAN; }
    // A dial not in LCD mode whose needle stands above it.
    bool vbJaugeCadranAvecAiguilleZOrderSpecial() override;
    double dAngleMin() const;
    double dAngleMax() const;
    double dGetCoefRayonJaugeCadran() const;
    double dGetCoefAntiRayonJaugeCadran() const;
    // Width and height times the style's centre in thousandths.
    tagPOINT GetCentreJaugeCadran();
    // The minimum angle for equal bounds; else the angle in proportion,
    // the value's share kept within 0..1 (the minimum angle when the
    // maximum angle is not above it).
    double dGetAngleJaugeCadranFromValeur(double dValeur);
    // The dial view's needle-only and no-needle flags (nothing without one).
    void vSetModeDessinQueAiguille(int b) override;
    bool vbGetModeDessinQueAiguille() override;
    void vSetModeDessinSansAiguille(int b) override;

    // ---- The bar's rectangle ----
    // The part of r that the bar fills at percentage p (the bar view's
    // rules): plain, or symmetric around the middle when bSymetrique; the
    // left half widened by one pixel unless bSansElargissement.
    static tagRECT s_rcBarre(const tagRECT& r, int p, int nSens, bool bVertical, bool bSymetrique,
                             bool bSansElargissement);

    // ---- The progress interface ----
    void* vpiGetInterfJaugeExe() override { return static_cast<IJaugeExec*>(this); }
    int vnGetNumVersion_IJaugeExec() override { return 3; }
    void vSetMinJaugeExe(int nMin) override;
    void vSetMaxJaugeExe(int nMax) override;
    void vSetValeurJaugeExe(int nValeur) override;
    QWidget* vhGetHwndPourCompat55() override { return nullptr; }
    void vAddRefJE() override { AddRef(); }
    void vReleaseJE() override { nRelease(); }

    // ---- Language properties ----
    void xSet_PropValeur(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropValeur(CAny* pclResultat, const STProp* pstProp) override;
    void vxGetPropIPile_Valeur(INiveauPile* piNiveau) override;
    void xSet_PropBorneMin(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropBorneMin(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropBorneMax(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropBorneMax(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropImage(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropImage(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropImageFond(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropImageFond(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropMasqueSaisie(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropMasqueSaisie(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropTexteJauge(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropTexteJauge(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropCadrageH(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropCadrageH(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropCadrageV(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropCadrageV(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropVertical(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropVertical(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropTypeJauge(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropTypeJauge(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropCouleurJauge(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropCouleurJauge(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropAnimation(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropAnimation(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropAnimationInitial(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropAnimationInitial(CAny* pclResultat, const STProp* pstProp) override;
    // Not available on a gauge: CXPropNomImplemente.
    void xSet_PropMenuContextuel(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropMenuContextuel(CAny* pclResultat, const STProp* pstProp) override;

    // ---- Record ----
    // The control base's record, then the gauge's own.
    void _vSerialize(CKVBuffer& clBuffer, const COptionsSerializeObj& clOptions) override;
    void _vDeserialize(CKVBuffer& clBuffer, const COptionsDeserializeObj& clOptions) override;
    // The gauge's own record, version 9.
    void SerialiseJauge(CKVBuffer& clBuffer);
    // Versions 1 to 101: the fields each version has; from 3 on the block
    // is left by its size, so a newer block with more fields is skipped.
    // Outside the range 10014 or 10084, a record cut short or a block
    // overrun 10011; nothing is taken from a record that fails.
    void xDeserialiseJauge(CKVBuffer& clBuffer);

private:
    // Loads the bar or background image by its name into the pointer and size.
    void _ChargeImage(const CTString& sNom, IImagePNT** ppiImage, tagSIZE* pstTaille);
    void _ChargeImages();
    void _Invalide();
    // Tells the view that the property changed, and repaints.
    void _NotifieVue(int nPropriete);
    // The dial view, or null.
    CVueChampJaugeCadran_Win32* _pclGetVueCadran() const;
    // The view freed and made again for the current kind; a living widget
    // is handed the new view before the old one goes.
    void _RecreeVue();
    // The percentage a value would give (the clamping step's rule of the
    // look test, without storing anything).
    int _nPourcentagePour(double dValeur) const;

    double m_dValeur = 0;
    double m_dMin = 0;
    double m_dMax = 100;
    int32_t m_nPourcentage = 0;
    IImagePNT* m_piImageFond = nullptr;  // one reference
    CTString m_sNomImageFond;
    tagSIZE m_stTailleImageFond{0, 0};
    IImagePNT* m_piImage = nullptr;  // one reference
    CTString m_sNomImage;
    tagSIZE m_stTailleImage{0, 0};
    uint32_t m_bAfficheTexte = 0;
    int32_t m_nSens = 0;
    uint32_t m_bDevoileImage = 0;
    CTString m_sMasque;
    uint32_t m_bMasqueTexteAZero = 1;
    CTString m_sTexteJauge;
    uint32_t m_nTypeJauge = TYPE_BARRE;
    uint32_t m_bVertical = 0;
    int32_t m_nSymetrique = 0;
    uint32_t m_bImageDefile = 1;
    uint32_t m_nCouleurCreation = COULEUR_PAS_ENCORE_CONNUE;
    uint32_t m_bModeLCD = 0;
    uint32_t m_bAnimation = 0;
    uint32_t m_bAnimationInitial = 0;
    int32_t m_nDeltaAltitudeAiguille = 16;
    uint32_t m_dwDernierRedessin = 0;
};
