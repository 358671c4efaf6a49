// The scroll bar (CAscenseur), vertical or horizontal, in two roles: a
// control of its own placed in a window (type 18, "KVSCROLLBAR", with its
// own events), and the scroll bar of another control, created and owned by
// that control (the owning control) and reporting its steps to it.
//
// It holds the range, the page and line steps and the position, computes the
// thumb's position and size along a track, tells which zone a point hits,
// converts a pixel position into a value and runs the repeat timer on its
// widget. Its look is its scroll-bar style (CStyleAscenseur), held counted.
// Its record follows the control base's: versions 2 to 103 read, 4 or 5
// written.
#pragma once
#include <cstdint>

#include <QtWidgets/QWidget>

#include "gui/champ/Champ.h"

class CIAscenseur;
class CStyleAscenseur;

class CAscenseur : public CChamp {
public:
    // The zone a point hits (eGetHitPoint).
    enum ZONE : int32_t {
        ZONE_FLECHE_MOINS = 0,  // minus arrow (top or left button)
        ZONE_PAGE_AVANT = 1,    // track before the thumb (page back)
        ZONE_POUCE = 2,         // thumb
        ZONE_PAGE_APRES = 3,    // track after the thumb (page forward)
        ZONE_FLECHE_PLUS = 4,   // plus arrow (bottom or right button)
        ZONE_AUCUNE = 5,        // outside the scroll bar
    };
    // The click in progress (set by whoever drives the mouse).
    enum MODE_CLIC : int32_t {
        CLIC_AUCUN = 0,
        CLIC_POUCE = 1,
        CLIC_FLECHE_PLUS = 2,
        CLIC_FLECHE_MOINS = 3,
        CLIC_PAGE_APRES = 4,
        CLIC_PAGE_AVANT = 5,
    };
    // The Windows scroll-bar codes of the notifications to the owning control.
    enum : int { SB_LIGNE_HAUT = 0, SB_LIGNE_BAS = 1, SB_PAGE_HAUT = 2, SB_PAGE_BAS = 3, SB_POS_POUCE = 4,
                 SB_SUIVI_POUCE = 5, SB_DEBUT = 6, SB_FIN = 7, SB_FIN_DEFILEMENT = 8 };
    // The event codes the scroll bar runs.
    static constexpr eID_FEN_TRAITEMENT EVE_INIT = 14, EVE_MODIF_DEFILEMENT = 17, EVE_FIN_ACTION_SOURIS = 29;
    // The record's versions.
    static constexpr uint32_t VERSION_MIN = 2, VERSION_MAX = 103, VERSION_SANS_AVANCE = 4, VERSION_AVEC_AVANCE = 5;
    // The delay used for a repeat value set to 0 or less.
    static constexpr int32_t DELAI_MINIMAL = 10;

    explicit CAscenseur(int bVertical = 1);
    // Kills a running repeat timer; the style goes with the base.
    ~CAscenseur() override;

    // The creation function of type 18: a vertical scroll bar, initialised.
    static int32_t hResCreateInstance(void** ppObjet);

    // ---- Identity ----
    int eGetFamille() override { return 1; }
    int nGetIDObjet() override { return 18; }
    uint32_t dwGetId() override { return 18; }
    int _nvGetNomTypeID() override { return 758; }
    const wchar_t* pszGetClassName() const { return L"KVSCROLLBAR"; }
    bool vbEstAscenceur() override { return true; }
    CAscenseur* vpclCastToAscenceur() override { return this; }
    bool vbEstAscenceurChamp() override { return m_bAutonome == 0; }
    bool bEraseBackground(const CInfoDessin&) override { return false; }
    bool bDoubleBuffer() override { return true; }
    // The size of a range slider's grip; a plain scroll bar has none.
    virtual int vnGetTailleGripRangeSlider() { return 0; }
    // The codes it uses: 14, 17, 29, ended by -1.
    const int32_t* pclGetTablePcodeUtilise() override;
    void CreateAgregat() override;
    // The aggregate, made when there is none (not counted).
    CIAscenseur* pclGetAgregatAscenseur();
    // One helper for the controls that hand out their bars
    // The bar's interface with one more reference on the bar, for the
    // caller to release; null for no bar.
    static class IAscenseur* s_piInterfaceReferencee(CAscenseur* pclBarre);

    // ---- Creation ----
    // The control base's value "1", the window part's initialisation (its
    // failure answers 0x80004005).
    int hResInit() override;
    // A CStyleAscenseur on the control's font context.
    int hResCreateStyle() override;
    QWidget* vpclCreeDispatcherQT(const CInfoCreationFen& clInfo, CControleurBase_QT* pclControleur,
                                  CVueBase_QT* pclVue) override;
    // The design size and the size: the system scroll-bar thickness both ways.
    void RecalcDimention();
    // On screen: made visible. Otherwise marked shown and made on screen in
    // its owning control's widget (or its window's without owner; nothing
    // without either), raised above its siblings.
    void MontreAscenceur();
    // Destroys the widget and leaves the bar (a running repeat timer is
    // stopped). Inside the widget's own event the widget goes once the
    // event is over.
    void vDestruitChampSystemeGenerique() override;
    // The bar of another control drawn in tree-view mode.
    void SetModeTreeView(int b) { m_bModeTreeView = b ? 1 : 0; }
    bool bModeTreeView() const { return m_bModeTreeView != 0; }
    // What the owning control asks of its bar (gui/champ/Champ.h).
    void vAscenseurPrepare(int bModeTreeView) override {
        SetModeTreeView(bModeTreeView);
        RecalcDimention();
    }
    void vAscenseurLieAuChamp(CChamp* pclProprietaire) override {
        SetChampProprietaire(pclProprietaire);
        Notify(1);
    }
    void vAscenseurMontre() override { MontreAscenceur(); }
    static int snGetLargeurSysAscenceurV();
    static int nGetHauteurSysAscenceurH();
    // Releases the style and takes the given one (one more reference).
    void CopieStyle(CStyleAscenseur& clStyle);
    CStyleAscenseur* pclGetStyleAscenseur() const;

    // ---- Look ----
    // The seven colours the drawing caches (RGB), from the system colours at
    // construction, then from the style (nothing in seven-part image mode):
    // 0 and 2 the track frame's background, 1 the thumb frame's dark colour,
    // 3 the track frame's light colour (its background when that is plain
    // RGB), 4 the thumb frame's background (the window colour put into the
    // style when it has none), 5 and 6 the very light 3D colour and the text
    // colour.
    static constexpr int NB_COULEURS_CACHE = 7;
    void _InitCouleurBitmapFromStyle();
    // One of cached colours 0, 1, 3 and 4 differs from its style colour.
    bool bCouleurHasChanged() const;
    uint32_t nGetCouleurCache(int i) const { return i >= 0 && i < NB_COULEURS_CACHE ? m_anCouleurCache[i] : 0; }
    // Couleur: the thumb frame's background (set through the style's
    // SetCouleur); CouleurFond: the track frame's background.
    uint32_t vclGetPropCouleur() override;
    void vSetPropCouleur(uint32_t nCouleur) override;
    uint32_t vclGetPropCouleurFond() override;
    void vSetPropCouleurFond(uint32_t nCouleur) override;
    // The control base's answer when the style's caption frame shows its
    // caption, else false.
    bool vbDCNeededForNCCalcSize() override;
    // A standalone bar: the control base's reduction, the style's margins,
    // then the track frame's (not for a nine-image frame). Nothing for the
    // bar of another control.
    void vReduitDesDimentionsDuCadre(tagRECT* prc) override;
    void vReduitDesDimentionsDuCadreEx(const CInfoDessin& clDessin, tagRECT* prc, int nOptions) override;
    // The bar of another control: its owner (not counted), the standalone
    // flag cleared. Null makes it standalone again.
    void SetChampProprietaire(CChamp* pclChamp) {
        m_pclChampProprietaire = pclChamp;
        m_bAutonome = pclChamp ? 0 : 1;
    }
    CChamp* pclGetChampProprietaire() const { return m_pclChampProprietaire; }
    bool bEstAutonome() const { return m_bAutonome != 0; }
    void SetConteneur(CConteneurChamp* pclConteneur) override { CChamp::SetConteneur(pclConteneur); }

    // ---- Range, position, steps ----
    void SetRange(int nMin, int nMax, int nPage);
    void GetRange(int* pnMin, int* pnMax, int* pnPage) const;
    // The position clamped to [minimum, maximum]; the geometry recomputed.
    // The second argument is not used.
    void SetPos(int nPos, int bRedessine = 0);
    int nGetPos() const { return m_nPos; }
    int nGetMin() const { return m_nMin; }
    int nGetMax() const { return m_nMax; }
    void SetVertical(int bVertical);
    bool bIsVertical() const { return m_bVertical != 0; }
    void SetAvanceRapide(int nPage);
    int nGetAvanceRapide() const { return m_nPage; }
    // Values of 0 or less are ignored.
    void SetAvance(int nAvance) {
        if (nAvance > 0) m_nAvance = nAvance;
    }
    int nGetAvance() const { return m_nAvance; }
    // Each value of 0 or less is stored as -1 and used as 10 ms.
    void SetRepetitionTime(long nPremier, long nIntervalle);
    void GetRepetitionTime(long* pnPremier, long* pnIntervalle) const;
    int nGetDelaiPremierEffectif() const { return m_nDelaiPremierEffectif; }
    int nGetIntervalleEffectif() const { return m_nIntervalleEffectif; }
    void SetSystemControl(int) {}
    bool bIsSystemControl() const { return false; }
    void Notify(int bNotifie) { m_bNotifieProprietaire = bNotifie; }
    bool bNotifie() const { return m_bNotifieProprietaire != 0; }

    // ---- Geometry ----
    // The arrow-button size when the style has arrow buttons, else 0.
    int nGetHauteurBouton() const;
    void SetHauteurBouton(int n) { m_nTailleBouton = n; }
    void SetAvecFleche(int bAvec);
    bool _bMode7Parties() const;
    // The length less twice the arrow size when the style has arrow buttons.
    int nGetHauteurDispo();
    void _GetRectBtn(int bPlus, tagRECT* prc);
    // Stores the thumb's position, size and range for a track of nPiste pixels.
    virtual void _vMAJPosEtTailleThumb(int nPiste);
    void _GetPosEtTailleThumbSelonParam(int nPiste, int nMin, int nMax, int nPos, int* pnPosPouce,
                                        int* pnTaillePouce, int* pnRangePouce);
    // For controls that compute their vertical thumb themselves.
    void GetPosEtTailleThumbSelonParam_V(int nMin, int nMax, int nPos, int* pnPosPouce, int* pnTaillePouce,
                                         int* pnRangePouce);
    int nGetPosPouce() const { return m_nPosPouce; }
    int nGetTaillePouce() const { return m_nTaillePouce; }
    int nGetRangePouce() const { return m_nRangePouce; }
    ZONE eGetHitPoint(int nX, int nY);
    int nGetValueFromPos(int nX, int nY);
    // The control base's, then the layout of the bar's view (arrows,
    // thumb, page zones); without a view, the thumb for the current track.
    void UpdateGeometry(int nDeltaLargeur, int nDeltaHauteur) override;
    // The bar of another control adds flag 0x100; with 0x10 or 0x200 its
    // owner repaints its non-client area over the bar (flag 1 added).
    void Invalidate(const tagRECT* pRect, unsigned nFlags) override;

    // ---- State ----
    bool bIsEnabled() override;
    bool _vbTabStopSelonEtat() override { return false; }
    bool vbPrendFocusAuClicDansZR() override { return bIsEnabled(); }
    bool vbWantMouseWheel() override { return bIsEnabled(); }
    bool bClicEnCours() const { return m_bClicEnCours != 0; }
    bool bSurvol() const { return m_eZoneSurvol != ZONE_AUCUNE; }
    void SetModeClic(MODE_CLIC e) { m_eModeClic = e; }
    MODE_CLIC eGetModeClic() const { return m_eModeClic; }
    // Whether the scroll bar's widget exists.
    bool bALEcran() { return bVivant(); }

    // ---- Repeat and events ----
    // Stops a running timer, then starts a Qt timer of nDelai ms on the
    // widget when the scroll bar is on screen. The ticks reach the bar's
    // controller (CControleurChampAscenseur_QT), which steps the click in
    // progress at the mouse point last recorded (SetPositionSouris).
    void ArmeTimer(int nDelai);
    void DesarmeTimer();
    bool bTimerArme() const { return m_bTimerArme != 0; }
    // The running repeat timer's Qt id (0 when none runs).
    int nGetIdTimer() const { return m_bTimerArme ? static_cast<int>(m_nIdTimer) : 0; }
    void ArmeTimerFocus() {}
    void DesarmeTimerFocus() {}
    void SetPositionSouris(int nX, int nY) { m_nXSouris = nX, m_nYSouris = nY; }
    int nGetXSouris() const { return m_nXSouris; }
    int nGetYSouris() const { return m_nYSouris; }
    // The zone under the mouse, as the controller last saw it.
    void SetZoneSurvol(ZONE e) { m_eZoneSurvol = e; }
    ZONE eGetZoneSurvol() const { return m_eZoneSurvol; }
    void SetClicEnCours(int b) { m_bClicEnCours = b ? 1 : 0; }
    // The highest value the position may take by the user: the maximum for a
    // standalone bar, maximum - page + 1 for the bar of another control.
    int nGetDernierePos() const { return _nDernierePos(); }
    // The controller of the mouse and the repeat (type 3).
    CControleurBase* vpclCreateControleur(int nType) override;
    // The view that lays the bar out and draws it (type 3).
    CVueBase* vpclCreateVue(int nType) override;
    // What the view lays out: the thumb's start, the page zones, the arrow
    // kinds of the minus and plus buttons (0 up, 1 left, 2 down, 3 right).
    void SetPosPouce(int n) { m_nPosPouce = n; }
    void SetRectsPages(const tagRECT& rAvant, const tagRECT& rApres) { m_stRectAvant = rAvant, m_stRectApres = rApres; }
    const tagRECT& rGetRectPageAvant() const { return m_stRectAvant; }
    const tagRECT& rGetRectPageApres() const { return m_stRectApres; }
    void SetTypesFleches(int nMoins, int nPlus) { m_nSensDessin = nMoins, m_nTypeDessin = nPlus; }
    int nGetTypeFlecheMoins() const { return m_nSensDessin; }
    int nGetTypeFlechePlus() const { return m_nTypeDessin; }
    // Runs the event code of a user modification; *pbStop is 1 when the
    // caller must touch nothing of the scroll bar any more.
    void _OnModifByUser(eID_FEN_TRAITEMENT eEvenement, int* pbStop);
    // Tells the owning control's Qt controller of a step
    // (veQuandScrollVertical / veQuandScrollHorizontal by orientation);
    // nothing without owner or controller. The repeat reports only while
    // the notify-owner flag is set.
    void _Notify(int nCode, int nPos);

    // ---- Language properties ----
    // Valeur: the position (an integer; 0 for a value that is not one),
    // clamped. BorneMin / BorneMax move the other bound when they cross it.
    // AvanceRapide: the page step. Vertical: the orientation. Avance: the
    // line step (values of 0 or less ignored).
    void xSet_PropValeur(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropValeur(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropBorneMin(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropBorneMin(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropBorneMax(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropBorneMax(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropAvanceRapide(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropAvanceRapide(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropVertical(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropVertical(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropAvance(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropAvance(CAny* pclResultat, const STProp* pstProp) override;

    // ---- Record ----
    void _vSerialize(CKVBuffer& clBuffer, const COptionsSerializeObj& clOptions) override;
    void _vDeserialize(CKVBuffer& clBuffer, const COptionsDeserializeObj& clOptions) override;
    using CChamp::_vDeserialize;
    using CChamp::_vSerialize;
    // The scroll bar's own part alone (after the control base's part).
    void SerialiseAscenseur(CKVBuffer& clBuffer) const;
    void xDeserialiseAscenseur(CKVBuffer& clBuffer);

private:
    // The thumb's smallest size in screen units.
    int _nGetMinThumbDimention();
    int _nLongueur();
    // The last position a value may take.
    int _nDernierePos() const;

    int32_t m_bVertical;
    int32_t m_nMin = 1;
    int32_t m_nMax = 100;
    int32_t m_nPage = 10;
    int32_t m_nDelaiPremier = 300;
    int32_t m_nIntervalle = 50;
    int32_t m_nAvance = 1;
    int32_t m_nPos = 1;
    int32_t m_nTypeDessin = 2;
    int32_t m_nSensDessin = 0;
    int32_t m_nTaillePouce = 0;
    int32_t m_nRangePouce = 1;
    int32_t m_nPosPouce = 0;
    int32_t m_nTailleBouton = 0;
    MODE_CLIC m_eModeClic = CLIC_AUCUN;
    int32_t m_nDelaiPremierEffectif = 300;
    int32_t m_nIntervalleEffectif = 50;
    int64_t m_nIdTimer = 0;
    int32_t m_bTimerArme = 0;
    tagRECT m_stRectAvant{};
    tagRECT m_stRectApres{};
    int32_t m_bNotifieProprietaire = 1;
    int32_t m_bAutonome = 1;
    CChamp* m_pclChampProprietaire = nullptr;  // not owned
    uint32_t m_anCouleurCache[NB_COULEURS_CACHE];
    int32_t m_bClicEnCours = 0;
    ZONE m_eZoneSurvol = ZONE_AUCUNE;
    int32_t m_nXSouris = -1;
    int32_t m_nYSouris = -1;
    int32_t m_bModeTreeView = 0;
};
