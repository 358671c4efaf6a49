// The splitter (control type 28): a bar the user drags to share the room of
// a window between the controls on its two sides. A vertical splitter (the
// default) moves left and right; a horizontal one up and down.
//
// The splitter does not size the other controls itself. It keeps the
// controls it manages in two lists (before it: left or above; after it:
// right or below), tracks its displacement (how far it stands from where
// anchoring alone would put it), and answers the anchoring of each managed
// control how far to move and to grow (nGetMoveApres, nGetGrowAvant,
// nGetGrowApres). Its limits come from the minimum sizes of the managed
// controls, from other splitters of the same orientation that block it,
// and from optional fixed bounds. It may remember its position between runs
// through the window base's persistent user values (under its
// configuration key), kept by the host's persistence service.
#pragma once
#include <cstdint>
#include <vector>

#include "base/gdi/StyleImage.h"
#include "base/platform/WinGDI.h"
#include "base/strings/Tstring.h"
#include "gui/champ/Champ.h"
#include "gui/champ/ParamAncrage.h"

class CIndexCadresChamps;
class CInfoDessin;
class COpGraphOnResize;
class IImagePNT;

// The anchoring of the managed controls reaches the splitter through its
// shares (ISplitterAncrage).
class CChampSplitter : public CChamp, public ISplitterAncrage {
public:
    // Record versions: written 804; 800 to 900 read; 0 and 1 are the
    // vertical flag of the oldest format, which ends there.
    static constexpr int32_t VERSION_SPLITTER = 804;
    static constexpr unsigned VERSION_SPLITTER_MIN = 800;
    static constexpr unsigned VERSION_SPLITTER_MAX = 900;
    // Options of the list building and of the limits.
    enum : unsigned {
        OPT_AVANT = 0x1,       // the side before (otherwise after)
        OPT_APRES = 0x2,       // the side after
        OPT_TAILLE_INIT = 0x4, // design sizes (otherwise current sizes)
        OPT_EDITION = 0x8,     // also in the editor
    };
    // Flag of the splitter's own automatic-resize flags: the displacement
    // is cancelled.
    static constexpr unsigned ANCRAGE_SANS_DEPLACEMENT = 0x100;
    static constexpr int BORNE_AUTO = -1;

    CChampSplitter();
    ~CChampSplitter() override;

    // The factory's creation function: a new splitter with its style
    // initialised, one reference, through ppObjet.
    static int32_t hResCreateInstance(void** ppObjet);

    // ---- Constant answers ----
    uint32_t dwGetId() override { return 28; }
    int nGetIDObjet() override { return 28; }
    int eGetFamille() override { return 1; }
    int _nvGetNomTypeID() override { return 3558; }
    bool bPrendFocus() override { return false; }
    bool vbTabStop(int /*nMode*/) override { return false; }
    bool _vbTabStopSelonEtat() override { return false; }
    bool vbResultatTlmPossible() override { return true; }
    bool bEraseBackground(const CInfoDessin& /*clDessin*/) override { return false; }
    // Transparent when the background colour is "none" (0xFF000000 or -1).
    bool vbClientTransparent() override {
        const uint32_t c = _vclGetBackGroundColor();
        return c == 0xFF000000u || c == 0xFFFFFFFFu;
    }
    // Turning visible re-applies the position.
    void SetVisible(int bVisible, void** ppReserve, void* hApres) override {
        CChamp::SetVisible(bVisible, ppReserve, hApres);
        if (bVisible) _SetPosition(nGetPosX(), nGetPosY(), 1, 0);
    }
    const int32_t* pclGetTablePcodeUtilise() override;
    QWidget* vpclCreeDispatcherQT(const CInfoCreationFen& clInfo, CControleurBase_QT* pclControleur,
                                  CVueBase_QT* pclVue) override;
    // View 3: the splitter view.
    CVueBase* vpclCreateVue(int nType) override;
    // ---- controller (C1) ----
    // The splitter's controller on the Qt back end (type 3; body in
    // ControleurChampSplitter.cpp); null for another type.
    CControleurBase* vpclCreateControleur(int nType) override;
    // ---- end of controller ----

    // ---- Orientation, bounds, image ----
    bool bEstVertical() const { return m_bVertical != 0; }
    void SetVertical(bool b) {
        m_bVertical = b ? 1 : 0;
        // The splitters' kept areas depend on their orientations.
        s_EtatModifie();
    }
    bool bGetMemorisePosition() const { return m_bMemorisePosition != 0; }
    void SetMemorisePosition(bool b) { m_bMemorisePosition = b ? 1 : 0; }
    // Fixed bounds in product units, BORNE_AUTO for automatic.
    int nGetBorneMin() const { return m_nBorneMin; }
    int nGetBorneMax() const { return m_nBorneMax; }
    void SetBornes(int nMin, int nMax) {
        m_nBorneMin = nMin;
        m_nBorneMax = nMax;
    }
    const wchar_t* pszGetNomImage() const { return m_sNomImage.pszGet(); }
    CStyleImage& rclGetStyleImage() { return m_clStyleImage; }

    // ---- Managed controls ----
    int nGetNbChampAvant() const { return static_cast<int>(m_tabAvant.size()); }
    int nGetNbChampApres() const { return static_cast<int>(m_tabApres.size()); }
    CChamp* pclGetChampAvant(int i) const { return i >= 0 && i < nGetNbChampAvant() ? m_tabAvant[i] : nullptr; }
    CChamp* pclGetChampApres(int i) const { return i >= 0 && i < nGetNbChampApres() ? m_tabApres[i] : nullptr; }
    // Empties both lists, rebuilds them (options | 1, options | 2), the
    // displacement back to 0, both limits recomputed.
    void ReInitListeChamp(unsigned nOptions) override;
    // ReInitListeChamp on every splitter of the list.
    static void sReInitChampSplitter(const std::vector<CChampSplitter*>& tabSplitters, unsigned nOptions);
    // A control created or deleted at run time.
    void onAjouteChampExec(CChamp* pclChamp);
    using CChamp::vOnSupprimeChampExec;
    void vOnSupprimeChampExec(CChamp* pclChamp) override;

    // ---- Movement asked by the managed controls ----
    int nGetDeplacement() const { return m_nDeplacement; }
    void SetDeplacementDirect(int n) { m_nDeplacement = n; }
    // The displacement, 0 when the splitter's own flags hold 0x100.
    int nDeplacementSplitter();
    // The displacement plus the splitter's own share of the growth g when
    // it moves with the parent on its axis.
    int nGetMoveApres(int nGrowth) override;
    int nGetGrowAvant(int nGrowth) override { return nGetMoveApres(nGrowth); }
    int nGetGrowApres(int nGrowth) override { return nGrowth - nGetMoveApres(nGrowth); }

    // ---- Moving and limits ----
    void SetPosition(int nX, int nY) override { _SetPosition(nX, nY, 1, 0); }
    void _SetPosition(int nX, int nY, int bMiseAJour, int bForce);
    // The Valeur property: the position on the axis clamped to the limits.
    void SetValeur(int nValeur);
    int nGetValeur() { return bEstVertical() ? nGetPosX() : nGetPosY(); }
    // Limits in pixels (also stored as the current limits).
    int _nGetPosMin(unsigned nOptions);
    int _nGetPosMax(unsigned nOptions);
    int nGetPosMinCourant() const { return m_nMinCourant; }
    int nGetPosMaxCourant() const { return m_nMaxCourant; }
    // The active area of a side (OPT_AVANT or OPT_APRES) and the splitter of
    // the same orientation that cut it last (or null).
    void _GetRectActifRedim(tagRECT* prc, unsigned nCote, CChampSplitter** ppclBloquant);
    CChampSplitter* _pclGetSplitterBloquant(unsigned nCote);
    // The window's growth over its reference size.
    void _GetGrowParent(int* pnX, int* pnY);

    // ---- Language properties ----
    // Valeur: the position on the axis (x for a vertical splitter, y for a
    // horizontal one); set, it is clamped to the limits.
    void xSet_PropValeur(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropValeur(CAny* pclResultat, const STProp* pstProp) override;
    // BorneMin / BorneMax: stored in product units (-1 automatic); read
    // back in the editor as stored, at run time as the current limit.
    void xSet_PropBorneMin(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropBorneMin(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropBorneMax(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropBorneMax(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropVertical(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropVertical(CAny* pclResultat, const STProp* pstProp) override;
    // Image: the handle image's name; set while alive, the image loads.
    void xSet_PropImage(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropImage(CAny* pclResultat, const STProp* pstProp) override;
    // ImageFond: the image of the caption frame when it is a nine-image
    // frame (style 24); an empty text otherwise.
    void xSet_PropImageFond(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropImageFond(CAny* pclResultat, const STProp* pstProp) override;
    // AutoExtension: the control base's, then, when the flags changed at run
    // time, every control's present place becomes its anchoring reference
    // and both lists are built again.
    void xSet_PropAutoExtension(const CAny& clValeur, const STProp* pstProp) override;

    // ---- Handle image and geometry ----
    // Draws the handle image (loaded on first need through the window; none
    // drawn when it does not load) in the rectangle moved by the context's
    // offset.
    void _DessinImage(CInfoDessin& clDessin, const tagRECT* prc);
    // Loads the image of the name (the previous one released); false when
    // nothing loads.
    bool _ChargeImage();
    void _FreeImage();
    IImagePNT* piGetImage() const { return m_piImage; }
    // The handle image style's interface.
    IStyleImage* pIGetStyleImage() { return static_cast<IStyleImage*>(m_clStyleImage.pIQueryInterface()); }
    // The caption frame's rectangle becomes (0, 0, inner width, inner
    // height), kept as the splitter's own (RemetRectCadreDansStyle).
    void UpdateGeometry(int nDeltaLargeur, int nDeltaHauteur) override;
    // The window base's initialisation (0x80004005 when it fails), the
    // caption frame in style 6, the handle image style in mode 2.
    int hResInit() override;
    // A plain style; while the initialisation makes it, the model every
    // new splitter starts from (its caption frame in style 6).
    int hResCreateStyle() override;
    // A plain splitter's style, as its creation left it, is shared with the
    // splitters read before it from an equal style record.
    bool _vbStylePartageable() const override;

    // ---- Lifecycle ----
    // Leaving a container, the managed controls it still holds are let go.
    void SetConteneur(CConteneurChamp* pclConteneur) override;
    // The lists and limits are made once the window's controls all exist
    // (vInitApresCreationChamps), at once for a splitter made alone.
    int InitSurOnCreate(int* pnResultat, unsigned long dwParam, long lParam) override;
    void vInitApresCreationChamps() override;
    // Around the control base's step, the anchoring reference on the axis is
    // moved by the displacement (unless 0x100): anchoring keeps the user's move.
    void vDeferAutoRedim(STParamAncrage& stParam) override;
    // A managed control's minimum changed: at run time the limits are
    // recomputed and the splitter comes back within them.
    void onChampChangeLargeurMin(CChamp* pclChamp) override;
    void onChampChangeHauteurMin(CChamp* pclChamp) override;
    void vBeforeAutoResize(STParamAncrage& stParam) override;
    void vAfterFirstResize() override;
    void SetTailleRefAncrage(int nLargeur, int nHauteur, unsigned nFlags) override;

    // ---- Remembering the position ----
    void vSauveConfigurationEnFermeture() override;
    void vRestaureConfigurationOuverture() override;
    void _CalcCheckSumConfiguration(CTString* psCheckSum);
    // Reads the saved "x,y[,resolution]" text: false unless x and y are both
    // there and are base-10 integers; a resolution missing, not a number or
    // below 11 is the current one.
    static bool sbLitPositionOuverture(const wchar_t* psz, int nResCourante, int* pnX, int* pnY, int* pnRes);
    bool bGetRestaure() const { return m_bRestaure != 0; }
    int nGetXRestaure() const { return m_nXRestaure; }
    int nGetYRestaure() const { return m_nYRestaure; }
    int nGetDeplacementRestaure() const { return m_nDeplacementRestaure; }

    // ---- Record ----
    void _vSerialize(CKVBuffer& clBuffer, const COptionsSerializeObj& clOptions) override;
    void _vDeserialize(CKVBuffer& clBuffer, const COptionsDeserializeObj& clOptions) override;
    using CChamp::_vDeserialize;
    using CChamp::_vSerialize;
    // The splitter's own part of the record, after the control base's.
    void SerialiseSplitter(CKVBuffer& clBuffer);
    void xDeserialiseSplitter(CKVBuffer& clBuffer);

    // Helpers of the list building, open for the controls' anchoring.
    bool _bEstSplitterMemeOrientation(CChamp* pclChamp);
    void _RAZFlagAncrage(CChamp* pclChamp);
    unsigned _wGetAncrageChamp(CChamp* pclChamp) { return pclChamp->wGetFlagAutoResize(); }

private:
    // The children across the splitter's band from the container's frames
    // index, in creation order (m_bCandidats set); without an index,
    // m_bCandidats is cleared and the caller walks every child.
    const std::vector<CChamp*>& _tabChampsDansBande(CConteneurChamp& clConteneur);
    std::vector<CChamp*> m_tabCandidats;
    bool m_bCandidats = false;
    // While vInitApresCreationChamps runs: what it works out once (the
    // children across the band, each side's area and its blocking splitter).
    struct STInitEnCours {
        bool bCandidats = false;
        bool abRect[2] = {false, false};
        tagRECT arc[2] = {};
        CChampSplitter* apclBloquant[2] = {nullptr, nullptr};
    };
    STInitEnCours* m_pstInit = nullptr;
    // Each side's area as last worked out from a container's frames index,
    // with what it depends on: the index's series number, the controls'
    // state generation (orientations, planes) and the splitter's frame. The
    // first anchoring after the set up, over the index the set up made,
    // reads it again instead of looking over the index.
    struct STAiresIndex {
        uint64_t nSerie = 0;
        uint64_t nGeneration = 0;
        tagRECT rcSplitter = {};
        bool abRect[2] = {false, false};
        tagRECT arc[2] = {};
        CChampSplitter* apclBloquant[2] = {nullptr, nullptr};
    };
    STAiresIndex m_stAires;
    void _CalculeRectActifRedim(tagRECT* prc, unsigned nCote, CChampSplitter** ppclBloquant);
    // The same from the container's frames index.
    void _CalculeRectActifRedimIndex(const CIndexCadresChamps& clIndex, tagRECT* prc, bool bAvant,
                                     CChampSplitter** ppclBloquant);
    struct STBordSplitter {
        int nBord;
        int nOrdre;
        CChamp* pcl;
    };
    // Fills the list of the side that bit 1 of the options names.
    void _InitListeChamp(unsigned nOptions);
    bool _TestAjouteChampListe(CChamp* pclChamp, unsigned nCote, const tagRECT& rcCote, const tagRECT& rcAutre,
                               bool bTailleInit);
    void _VideListeChamp();
    // Whether the container still holds the control; the lists without
    // the controls it no longer holds.
    bool _bChampToujoursLa(CChamp* pclChamp) const;
    void _RetireChampsPartis();
    // The displacement from the position, then every managed control's
    // anchoring step (the positioner on the window, the batch given).
    void _MAJPostionChamps(COpGraphOnResize* pclLot);
    void __MAJPostionChampsListe(STParamAncrage& stParam, const std::vector<CChamp*>& tab);
    void _DeplaceBase(int nX, int nY);
    int _nCalcMinMove(unsigned nOptions, const std::vector<CChamp*>& tab);
    // The room of one control of the list; nDisponible is the window's
    // usable client size on the axis.
    int _nGetMaxMovementChamp(unsigned nOptions, CChamp* pclChamp, int nGrowth, int nDisponible,
                              const std::vector<CChamp*>& tabListe);
    // The room behind a control that stays, narrowed to the nearest control
    // of the list that moves on the axis and faces it across the axis.
    void __UpdateBordXY_ChampImmobile(CChamp* pclChamp, const std::vector<CChamp*>& tabListe, int* pnBord);
    int _nEpaisseur() { return bEstVertical() ? nGetLargeurInt() : nGetHauteurInt(); }
    int _nPosRef() { return bEstVertical() ? nGetPosXRefAncrage() : nGetPosYRefAncrage(); }
    bool _bBougeAvecParent();
    int _nTauxDeplacement() { return bEstVertical() ? nGetTauxAncrageDroite() : nGetTauxAncrageBas(); }
    void _GetCleConfiguration(CTString& sCle);
    void _FormatIdentifiant(CTString& sId);

    int32_t m_bVertical = 1;
    int32_t m_bMemorisePosition = 0;
    int32_t m_nBorneMin = BORNE_AUTO;
    int32_t m_nBorneMax = BORNE_AUTO;
    std::vector<CChamp*> m_tabAvant;  // not owned
    std::vector<CChamp*> m_tabApres;  // not owned
    int32_t m_nDeplacement = 0;
    int32_t m_nMaxCourant = 0;
    int32_t m_nMinCourant = 0;
    int32_t m_bRestaure = 0;
    int32_t m_nXRestaure = 0;
    int32_t m_nYRestaure = 0;
    int32_t m_nDeplacementRestaure = 0;
    int32_t m_bEnApplication = 0;
    CTString m_sNomImage;
    IImagePNT* m_piImage = nullptr;  // owned (one reference)
    CStyleImage m_clStyleImage;
    // While the initialisation makes the style.
    bool m_bStyleModele = false;
};
