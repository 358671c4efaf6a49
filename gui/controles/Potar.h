// The slider (control type 12): an integer between a minimum and a maximum
// chosen by moving a thumb along a horizontal or vertical track, with rulers
// of ticks on either side. The thumb is the style's CPotarCurseur (a
// bevelled frame, a library bitmap or an image of one or two states); the
// track is the style's track frame or a background image. The geometry is
// in client coordinates, (0, 0) at the client area's top left: the track
// runs from a start to an end pixel along the slider's axis, the value maps
// to the first pixel at or after its exact position and a pixel to the
// nearest value. Every change by the user goes through ChangeValeurFromUser
// (clamped, telemetry, modification code 28); a change by program runs no
// code. The controller (ControleurChampPotentiometre_OBJ.h) drives it with
// the mouse, the keys and the wheel; the rotary knob derives from it.
//
// Bodies: Potar.cpp (geometry, value, images), PotarEnregistrement.cpp
// (record, properties, persistence).
#pragma once
#include <cstdint>

#include "base/platform/WinGDI.h"
#include "base/strings/Tstring.h"
#include "gui/champ/Champ.h"

class CControleurBase_OBJ;
class CStylePotar;
class CPotarCurseur;
class IImagePNT;

class CPotar : public CChamp {
public:
    // The modification code.
    static constexpr eID_FEN_TRAITEMENT EVE_MODIFICATION = 28;
    // The record: version 6 written, 1 to 103 read; the extension length from 3 on.
    static constexpr unsigned VERSION_ECRITE = 6, VERSION_MIN = 1, VERSION_MAX = 103;
    // The library thumbs (IPotar::ePOTARCURSOR): 1 the drawn thumb, 2 to 9 bitmaps.
    static constexpr int CURSEUR_DESSINE = 1;
    // A ruler's room across the track and a tick's length, in pixels.
    static constexpr int TAILLE_REGLE = 7, LONGUEUR_GRADUATION = 5;
    // The bitmap of a library thumb kind (2 to 9), else 0.
    static uint32_t s_nNumeroBitmap(int nGenre);

    explicit CPotar(bool bVertical = false);
    // Releases both images; the style (which holds the thumb) goes with the base.
    ~CPotar() override;
    // A new horizontal slider, initialised, one reference.
    static int32_t hResCreateInstance(void** ppObjet);

    // ---- Identity and fixed answers ----
    uint32_t dwGetId() override { return 12; }
    int nGetIDObjet() override { return 12; }
    int _nvGetNomTypeID() override { return 7366; }
    int eGetFamille() override { return 1; }
    // Events 14 and 28, ended by -1.
    const int32_t* pclGetTablePcodeUtilise() override;
    bool bDoubleBuffer() override { return true; }
    bool vbAccepteCopieFormulaire() override { return true; }
    bool vbWantMouseWheel() override { return true; }
    bool vbResultatTlmPossible() override { return true; }
    void vSetPropCouleurFond(uint32_t) override {}
    // The native look for a horizontal slider; never for a vertical one.
    bool vbChampNatif() override { return !m_bVertical && m_bNatif; }
    void vSetChampNatif(int b) override { m_bNatif = b; }
    void vSauveValeurPersistante() override { _SauveValeurPersistante(); }
    // A restored value runs the modification code.
    void vRestaureValeurPersistante() override;

    // ---- Creation ----
    int hResCreateStyle() override;
    CStylePotar* pclGetStylePotar() const;
    // The window part's initialisation (its failure answers 0x80004005),
    // then the thumb's default form, the frames' styles and colours and the
    // image state counts.
    int hResInit() override;
    // Loads both images, then the window part's step.
    int InitSurOnCreate(int* pnResultat, unsigned long dwParam, long lParam) override;
    // View type 3: the slider view.
    CVueBase* vpclCreateVue(int nType) override;
    // Type 3: the slider's controller.
    CControleurBase* vpclCreateControleur(int nType) override;
    // A plain widget with mouse tracking that takes the keyboard focus.
    QWidget* vpclCreeDispatcherQT(const CInfoCreationFen& clInfo, CControleurBase_QT* pclControleur,
                                  CVueBase_QT* pclVue) override;
    void RechargeImage() override { _ChargeImage(); }
    // The controller in its portable form, or null without a controller.
    CControleurBase_OBJ* pclGetControleurPotar() const;

    // ---- Geometry ----
    // Recomputes the track, the rulers and the thumb from the client area.
    void UpdateGeometry(int nDeltaLargeur, int nDeltaHauteur) override;
    // The minimum size: room for the thumb along the track and for the
    // thumb and the rulers shown across it.
    void DonneTailleCorrecte(tagRECT* prc) override;
    // The pixel along the track of the current value.
    int _nGetPointActif();
    // The value at a pixel along the track (not clamped).
    int _nGetValFromScreen(int nPixel);
    // The point lies in the thumb (left and top inclusive).
    bool _bHasInside(int nX, int nY);
    // The thumb's extent along the track and across it.
    int _nGetCursorWidth() const;
    int _nGetCursorHigh() const;
    // A click on the track does not jump there.
    bool bDeplacementDirectAuClic() const { return false; }
    void _ForceValueIntoBounds(int& n) const;
    // The coordinate along the track: y for a vertical slider, else x.
    int nGetCoordAxe(int nX, int nY) const { return m_bVertical ? nY : nX; }
    int nGetDebutPiste() const { return m_nDebutPiste; }
    int nGetFinPiste() const { return m_nFinPiste; }
    int nGetPosRegleSup() const { return m_nPosRegleSup; }
    int nGetPosRegleInf() const { return m_nPosRegleInf; }
    // The client area's size, as the mouse records are given in.
    void GetTailleZoneClient(int* pnLargeur, int* pnHauteur);

    // ---- Value, bounds, settings ----
    int nGetValeur() const { return m_nValeur; }
    int nGetMin() const { return m_nMin; }
    int nGetMax() const { return m_nMax; }
    // The properties' setters (see the property table).
    void SetValeur(int n);
    void SetBorneMin(int n);
    void SetBorneMax(int n);
    void SetVertical(bool b);
    bool bVertical() const { return m_bVertical != 0; }
    int nGetPasDessinRegle() const { return m_nPasDessinRegle; }
    void SetPasDessinRegle(int n) { m_nPasDessinRegle = n; }
    bool bGetDessineRegleSUP() const { return m_bRegleSup != 0; }
    bool bGetDessineRegleINF() const { return m_bRegleInf != 0; }
    void SetDessineRegleSUP(bool b) { m_bRegleSup = b; }
    void SetDessineRegleINF(bool b) { m_bRegleInf = b; }
    int eGetLibCursor_KV() const { return m_eLibCursor; }
    // Kinds 2 to 9 attach a library bitmap, any other the drawn thumb.
    void SetLibCursor_KV(int eGenre);
    int eGetSelection_TK() const { return m_eSelection; }
    void SetSelection_TK(int e) { m_eSelection = e; }
    bool bGetExtensionFond_TK() const { return m_bExtensionFond != 0; }
    void SetExtensionFond_TK(bool b) { m_bExtensionFond = b; }
    // The repetition delay and interval (the interval as result).
    int GetRepetitionTime_KV(int* pnDelai, int* pnIntervalle) const;
    void SetRepetitionTime_KV(int, int) {}
    bool bGetPositionElementPourDessinEdition_TK() const { return true; }
    int nGetDelaiAutoRepetition() const { return m_nDelaiAutoRepet; }
    int nGetIntervalleAutoRepetition() const { return m_nIntervalleAutoRepet; }
    // The distance from the thumb's centre at which a drag holds it.
    int nGetDecalagePrise() const { return m_nDecalagePrise; }
    void SetDecalagePrise(int n) { m_nDecalagePrise = n; }
    const tagRECT& rGetAncienCurseur() const { return m_rAncienCurseur; }

    // ---- Images ----
    void _SetImageFondName(const wchar_t* pszNom);
    void _SetImageCurseurName(const wchar_t* pszNom);
    const wchar_t* pszGetImageFond() const { return m_sImageFond.pszGet(); }
    const wchar_t* pszGetImageCurseur() const { return m_sImageCurseur.pszGet(); }
    int nGetNbEtatImageCurseur() const { return m_nNbEtatCurseur; }
    // Both images, then the thumb as _SetImageCurseurName chooses it.
    void _ChargeImage();
    // With an image the thumb shows it, else the drawn thumb at its default size.
    void _SetCurseur(IImagePNT* piImage);
    void _SetCursorToDefaultSize();
    IImagePNT* piGetImageFond() const { return m_piImageFond; }
    CPotarCurseur* pclGetCurseur() const;

    // Sets the value from the user: clamped to the bounds; a change is
    // measured, marks the control modified and runs the modification code
    // holding a reference on the slider. False when the code let the
    // slider go or destroyed its widget: the caller then touches nothing of it.
    bool ChangeValeurFromUser(int nValeur);

    // ---- Properties ----
    void xSet_PropValeur(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropValeur(CAny* pclResultat, const STProp* pstProp) override;
    void vxGetPropIPile_Valeur(INiveauPile* piNiveau) override;
    void xSet_PropBorneMin(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropBorneMin(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropBorneMax(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropBorneMax(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropVertical(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropVertical(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropImage(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropImage(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropImageFond(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropImageFond(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropImageEtat(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropImageEtat(CAny* pclResultat, const STProp* pstProp) override;

    // ---- Record (after the control base's part) ----
    void _vSerialize(CKVBuffer& clBuffer, const COptionsSerializeObj& clOptions) override;
    void _vDeserialize(CKVBuffer& clBuffer, const COptionsDeserializeObj& clOptions) override;
    void SerialisePotar(CKVBuffer& clBuffer) const;
    // 10014 or 10084 for a version out of range, 10011 for a record cut
    // short or an extension length overrun.
    void xDeserialisePotar(CKVBuffer& clBuffer);

protected:
    // Places the thumb for the current value; the rulers follow it.
    virtual void _vReplaceCurseur();
    virtual void _vRedrawCursor() { Invalidate(nullptr, 0); }
    void _ChargeImageFond();
    void _ChargeImageCurseur();
    void _ChoisitCurseur();

    int32_t m_nValeur = 0;
    int32_t m_nMax = 100;
    int32_t m_nMin = 0;
    int32_t m_bVertical;
    int32_t m_nPasDessinRegle = 10;
    int32_t m_bRegleSup = 1;
    int32_t m_bRegleInf = 1;
    int32_t m_eLibCursor = CURSEUR_DESSINE;
    int32_t m_eSelection = 0;
    CTString m_sImageFond;
    int32_t m_nNbEtatFond = 1;
    CTString m_sImageCurseur;
    int32_t m_nNbEtatCurseur = 2;
    int32_t m_nDelaiAutoRepet = 300, m_nIntervalleAutoRepet = 300;
    int32_t m_nDelaiRepetition = 300, m_nIntervalleRepetition = 300;
    int32_t m_bExtensionFond = 0;
    int32_t m_bNatif = 1;
    int32_t m_nPosRegleSup = 0, m_nPosRegleInf = 0;
    IImagePNT* m_piImageFond = nullptr;  // one reference
    tagSIZE m_stTailleFond{0, 0};
    IImagePNT* m_piImageCurseur = nullptr;  // one reference
    tagSIZE m_stTailleCurseur{0, 0};
    int32_t m_nDebutPiste = 0, m_nFinPiste = 0;
    int32_t m_nDecalagePrise = 0;
    tagRECT m_rAncienCurseur{0, 0, 0, 0};
};
