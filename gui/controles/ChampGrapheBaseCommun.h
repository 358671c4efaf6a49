// The window-independent part of the chart control: an image control whose
// picture is drawn by a chart object of the chart module (module 6), reached
// only through the module's gate. It owns every chart setting as plain
// parameter blocks and 23 texts, binds one chart, keeps blocks and chart in
// step both ways, and carries the control's series (live series while
// bound, stored series records while not).
//
// Without gate, factory or chart every synchronisation answers false and the
// setters and getters work on the embedded blocks alone, silently.
#pragma once
#include <cstdint>
#include <vector>

#include "base/abi/IGraphe.h"
#include "base/strings/Tstring.h"
#include "gui/controles/ChampImage.h"
#include "gui/controles/ParamGraphe.h"

// The plain settings of the blocks: block, field, value type, setter and
// getter. A setter changes the field (pulled before and pushed after when a
// chart is bound); a getter pulls when bound and answers the field.
#define KV_GRAPHE_REGLAGES(X) \
    X(Axes, bQuadrillageX, bool, SetQuadrillageX, bGetQuadrillageX)                                                            \
    X(Axes, bQuadrillageY, bool, SetQuadrillageY, bGetQuadrillageY)                                                            \
    X(Axes, bStoppeSurGraduationX, bool, SetStoppeSurGraduationX, bGetStoppeSurGraduationX)                                    \
    X(Axes, eOrientationGraduationsX, int, SetOrientationGraduationsX, eGetOrientationGraduationsX)                            \
    X(Axes, eOrientationGraduationsY, int, SetOrientationGraduationsY, eGetOrientationGraduationsY)                            \
    X(Axes, nQuadrillageXZ, int, SetQuadrillageXZ, nGetQuadrillageXZ)                                                          \
    X(Axes, nQuadrillageXY, int, SetQuadrillageXY, nGetQuadrillageXY)                                                          \
    X(Axes, nQuadrillageYZ, int, SetQuadrillageYZ, nGetQuadrillageYZ)                                                          \
    X(Divers, ePosTitre, int, SetPosTitre, eGetPosTitre)                                                                       \
    X(Divers, ePosLegende, int, SetPosLegende, eGetPosLegende)                                                                 \
    X(Divers, bDegrade, bool, SetDegrade, bGetDegrade)                                                                         \
    X(Divers, bBulleActive, bool, SetBulleActive, bGetBulleActive)                                                             \
    X(Divers, bLogarithmique, bool, SetLogarithmique, bGetLogarithmique)                                                       \
    X(Divers, nEspacement, int, SetEspacement, nGetEspacement)                                                                 \
    X(Divers, nTaillePt, int, SetTaillePt, nGetTaillePt)                                                                       \
    X(Divers, bLigne, bool, SetLigne, bGetLigne)                                                                               \
    X(Divers, bSpline, bool, SetSpline, bGetSpline)                                                                            \
    X(Divers, dAngle, double, SetAngle, dGetAngle)                                                                             \
    X(Divers, bAntialias, bool, SetAntialias, bGetAntialias)                                                                   \
    X(Divers, bPersistance, bool, SetPersistance, bGetPersistance)                                                             \
    X(Divers, by3DXAlpha, uint8_t, Set3DXAlpha, byGet3DXAlpha)                                                                 \
    X(Divers, nEspaceRangeSliderHorizontal, int, SetEspaceRangeSliderHorizontal, nGetEspaceRangeSliderHorizontal)              \
    X(Divers, nEspaceRangeSliderVertical, int, SetEspaceRangeSliderVertical, nGetEspaceRangeSliderVertical)                    \
    X(Divers, nHauteurRef, int, SetHauteurRef, nGetHauteurRef)                                                                 \
    X(Divers, nLargeurRef, int, SetLargeurRef, nGetLargeurRef)                                                                 \
    X(Divers, nPourcentageTrou, int, SetPourcentageTrou, nGetPourcentageTrou)                                                  \
    X(Divers, bCouleurBordureAuto, bool, SetCouleurBordureAuto, bGetCouleurBordureAuto)                                        \
    X(Divers, eDessinValeurNulle, int, SetDessinValeurNulle, eGetDessinValeurNulle)                                            \
    X(Divers, bBlancTournant, bool, SetBlancTournant, bGetBlancTournant)                                                       \
    X(Divers, bDegradeHorizontal, bool, SetDegradeHorizontal, bGetDegradeHorizontal)                                           \
    X(Divers, bEchelleTemporelle, bool, SetEchelleTemporelle, bGetEchelleTemporelle)                                           \
    X(Divers, bPhong, bool, SetPhong, bGetPhong)                                                                               \
    X(Divers, nPourcentageBiseau, int, SetPourcentageBiseau, nGetPourcentageBiseau)                                            \
    X(Divers, nPaletteCouleur, int, SetPaletteCouleur, nGetPaletteCouleur)                                                     \
    X(Divers, nExcentrageGlobal, int, SetExcentrageGlobal, nGetExcentrageGlobal)                                               \
    X(Divers, bTailleLegendeAuto, bool, SetTailleLegendeAuto, bTailleLegendeAuto)                                              \
    X(Divers, bLegendeBordArrondi, bool, SetLegendeBordArrondi, bLegendeBordArrondi)                                           \
    X(Divers, eAlgoGrapheBulle, int, SetAlgoGrapheBulle, eGetAlgoGrapheBulle)                                                  \
    X(Divers, nEchelleTailleBulle, int, SetEchelleTailleBulle, nGetEchelleTailleBulle)                                         \
    X(Divers, bAutoriseChevauchementEtiquettes, bool, SetAutoriseChevauchementEtiquettes, bGetAutoriseChevauchementEtiquettes) \
    X(Divers, bEtiquettesSecteurExterieures, bool, SetEtiquettesSecteurExterieures, bGetEtiquettesSecteurExterieures)          \
    X(Divers, nHauteurEmbout, int, SetHauteurEmbout, nGetHauteurEmbout)                                                        \
    X(Divers, nLargeurEmbout, int, SetLargeurEmbout, nGetLargeurEmbout)                                                        \
    X(Divers, eAlgoEntonnoir, int, SetAlgoEntonnoir, eGetAlgoEntonnoir)                                                        \
    X(Divers, bPremiereValeurNonDessinee, bool, SetPremiereValeurNonDessinee, bGetPremiereValeurNonDessinee)                   \
    X(Divers, bMaillageSurface, bool, SetMaillageSurface, bGetMaillageSurface)                                                 \
    X(Divers, dRotationX, double, SetRotationX, dGetRotationX)                                                                 \
    X(Divers, dRotationY, double, SetRotationY, dGetRotationY)                                                                 \
    X(Divers, dRotationZ, double, SetRotationZ, dGetRotationZ)                                                                 \
    X(Divers, bRepereDirect, bool, SetRepereDirect, bGetRepereDirect)                                                          \
    X(Divers, bRotationSouris, bool, SetRotationSouris, bGetRotationSouris)                                                    \
    X(Divers, eRepereOrthonorme, int, SetRepereOrthonorme, eGetRepereOrthonorme)                                               \
    X(Divers, eModeProjectionNuage3D, int, SetModeProjectionNuage3D, eGetModeProjectionNuage3D)                                \
    X(Divers, nNbNiveauEchelleTemporelle, int, SetNbNiveauEchelleTemporelle, nGetNbNiveauEchelleTemporelle)                    \
    X(Divers, eModeAffichageEchelleTemporelle, int, SetModeAffichageEchelleTemporelle, eGetModeAffichageEchelleTemporelle)     \
    X(Divers, nTempsReel, uint32_t, SetTempsReel, nGetTempsReel)                                                               \
    X(Divers, eTypeAxeSecondaire, int, SetTypeAxeSecondaire, eGetTypeAxeSecondaire)                                            \
    X(3D, d3DXRotation, double, Set3DXRotation, dGet3DXRotation)                                                               \
    X(3D, d3DXElevation, double, Set3DXElevation, dGet3DXElevation)                                                            \
    X(3D, d3DXDistance, double, Set3DXDistance, dGet3DXDistance)                                                               \
    X(3D, b3DXAutoZoom, bool, Set3DXAutoZoom, bGet3DXAutoZoom)                                                                 \
    X(3D, f3DX_LightX, float, Set3DX_LightX, fGet3DX_LightX)                                                                   \
    X(3D, f3DX_LightY, float, Set3DX_LightY, fGet3DX_LightY)                                                                   \
    X(3D, b3DXLegendeSuperpose, bool, Set3DXLegendeSuperpose, bGet3DXLegendeSuperpose)                                         \
    X(3D, cl3DXCouleurPlanX, uint32_t, Set3DXCouleurPlanX, clGet3DXCouleurPlanX)                                               \
    X(3D, cl3DXCouleurPlanY, uint32_t, Set3DXCouleurPlanY, clGet3DXCouleurPlanY)                                               \
    X(3D, cl3DXCouleurPlanZ, uint32_t, Set3DXCouleurPlanZ, clGet3DXCouleurPlanZ)                                              

class CKVBuffer;
class CSimpleBuffer;
class INQContext;
class ILibShop;

class CChampGrapheBaseCommun : public CChampImage {
public:
    // Version the series list and its labels part are written with by the
    // language operations; the labels part exists from version 1003.
    static constexpr uint32_t VERSION_SERIES = 1025;
    static constexpr uint32_t VERSION_AVEC_ETIQUETTES = 1003;
    // Automatic value of the origins and steps.
    static constexpr double VALEUR_AUTO = GRAPHE_VALEUR_AUTO;
    // State bit of the control (third status byte, bit 2: a layout change in
    // progress) during which no chart is created.
    static constexpr uint8_t STATUT_SANS_INIT_GRAPHE = 0x04;

    CChampGrapheBaseCommun();
    ~CChampGrapheBaseCommun() override;

    int _nvGetNomTypeID() override { return 4335; }

    // ---- Binding ----
    void _ChargeGrf();
    IGraphe* _piCreeGraphe();
    void _DoInitGraphe();
    void _Libere(bool bTout);
    void ResetStructs();
    void SetDetruite(bool b) { m_bDetruite = b ? 1 : 0; }
    void NotificationImport();
    void _InitMasqueEchelleTemporelleDefaut();

    IGraphe* pclGetGraphe() const { return m_pclGraphe; }
    IGrf* pclGetGrf() const { return m_pclGrf; }
    bool bGetContenuCharge() const { return m_bContenuCharge != 0; }
    void SetContenuCharge(bool b) { m_bContenuCharge = b ? 1 : 0; }

    // ---- Synchronisation: 1 pulls from the chart, 0 pushes to it ----
    bool _bSynchroTexte(int i, int nSens);
    bool __bSynchroAxes(int nSens);
    bool bSynchroDivers(int nSens, bool bStyle);
    bool __bSynchro3D(int nSens);
    bool _bSynchroSeries(int nSens);
    bool __bSynchroComplements(int nSens);
    bool _bSynchro(int nSens);

    // ---- Texts (0 to 22; others are refused or read empty) ----
    bool bSetTexte(int i, const wchar_t* psz);
    const wchar_t* pcszGetTexte(int i);
    void SetMasqueValeur(const wchar_t* psz);
    void SetMasquePourcentage(const wchar_t* psz);
    const wchar_t* pcszGetMasqueValeur();
    const wchar_t* pcszGetMasquePourcentage();
    void SetMasqueGraduations(const wchar_t* psz);
    const wchar_t* pcszGetMasqueGraduations();

    // ---- Complements (0 to 3) ----
    void SetComplement(int e, bool b);
    bool bGetComplement(int e);

    // ---- Axes block ----
    void SetPasX(double d);
    void SetPasY(double d);
    void SetPasZ(double d);
    double dGetPasX();
    double dGetPasY();
    double dGetPasZ();
    void SetOrigineXMin(double d);
    void SetOrigineXMax(double d);
    void SetOrigineYMin(double d);
    void SetOrigineYMax(double d);
    void SetOrigineZMin(double d);
    void SetOrigineZMax(double d);
    double dGetOrigineXMin();
    double dGetOrigineXMax();
    double dGetOrigineYMin();
    double dGetOrigineYMax();
    double dGetOrigineZMin();
    double dGetOrigineZMax();

    // ---- Miscellaneous block ----
    void SetTypeGraphe(int n);
    int eGetTypeGraphe();
    void SetProfondeur(int n);
    int nGetProfondeur();
    void SetAxeXHorizontal(bool b);
    bool bGetAxeXHorizontal();
    void SetAxeHDroite(bool b);
    void SetAxeVHaut(bool b);
    void SetPositionnementManuel(bool b);
    bool bGetPositionnementManuel();
    // The context-menu mode: set to 1 or 0; true only for 1 (the default 2
    // reads as false).
    void SetMenu(bool b);
    bool bGetMenu();
    // Title and legend sides, margins and reference sizes, in screen units.
    enum ECoteGraphe { COTE_TOP, COTE_LEFT, COTE_BOTTOM, COTE_RIGHT };
    void SetTitre(ECoteGraphe e, int n);
    int nGetTitre(ECoteGraphe e);
    void SetLegende(ECoteGraphe e, int n);
    int nGetLegende(ECoteGraphe e);
    void SetTopTitre(int n) { SetTitre(COTE_TOP, n); }
    int nGetTopTitre() { return nGetTitre(COTE_TOP); }
    void SetMarge(ECoteGraphe e, int n);
    int nGetMarge(ECoteGraphe e);
    void SetCouleurElement(int e, uint32_t cl);
    void _SetCouleurElement(int e, uint32_t cl, int nSynchro);
    uint32_t clGetCouleurElement(int e);

    void SetLeftTitre(int n) { SetTitre(COTE_LEFT, n); }
    int nGetLeftTitre() { return nGetTitre(COTE_LEFT); }
    void SetBottomTitre(int n) { SetTitre(COTE_BOTTOM, n); }
    int nGetBottomTitre() { return nGetTitre(COTE_BOTTOM); }
    void SetRightTitre(int n) { SetTitre(COTE_RIGHT, n); }
    int nGetRightTitre() { return nGetTitre(COTE_RIGHT); }
    void SetTopLegende(int n) { SetLegende(COTE_TOP, n); }
    int nGetTopLegende() { return nGetLegende(COTE_TOP); }
    void SetLeftLegende(int n) { SetLegende(COTE_LEFT, n); }
    int nGetLeftLegende() { return nGetLegende(COTE_LEFT); }
    void SetBottomLegende(int n) { SetLegende(COTE_BOTTOM, n); }
    int nGetBottomLegende() { return nGetLegende(COTE_BOTTOM); }
    void SetRightLegende(int n) { SetLegende(COTE_RIGHT, n); }
    int nGetRightLegende() { return nGetLegende(COTE_RIGHT); }
    void SetMargeGauche(int n) { SetMarge(COTE_LEFT, n); }
    int nGetMargeGauche() { return nGetMarge(COTE_LEFT); }
    void SetMargeDroite(int n) { SetMarge(COTE_RIGHT, n); }
    int nGetMargeDroite() { return nGetMarge(COTE_RIGHT); }
    void SetMargeHaut(int n) { SetMarge(COTE_TOP, n); }
    int nGetMargeHaut() { return nGetMarge(COTE_TOP); }
    void SetMargeBas(int n) { SetMarge(COTE_BOTTOM, n); }
    int nGetMargeBas() { return nGetMarge(COTE_BOTTOM); }

    // ---- 3D block ----
    void Set3DXTypeAnimation(int n);
    int nGet3DXTypeAnimation();

    // ---- The plain settings of the three blocks ----
#define KV_GRAPHE_DECLARE(bloc, champ, type, set, get) \
    void set(type v);                                  \
    type get();
    KV_GRAPHE_REGLAGES(KV_GRAPHE_DECLARE)
#undef KV_GRAPHE_DECLARE

    // ---- Style, zoom ----
    void SetStyle();
    void GetStyle();
    void _SetZoom(double dMin, double dMax, int eAxe);
    bool bTypeAvecZoom(int nType);
    void SetUneInstanceParLigne(bool) {}
    bool bGetUneInstanceParLigne() const { return true; }
    bool bUtiliseFenetreFAA() const { return false; }

    // ---- Derived tests ----
    static bool s_bIsGraphe3DS(int nType) { return nType >= 11 && nType <= 22; }
    bool _bGrapheAutoriseMire();
    bool bMireActive();
    bool bMireMultiple();
    bool _bAxeXHorizontal();
    bool __bAxeXInverse();
    bool __bAxeYInverse();
    int _eGetTypeBulle();
    void GetRectGrapheApi(tagRECT* pr);
    void GetRectTitreApi(tagRECT* pr);
    void GetRectLegende(tagRECT* pr);

    // Screen units to the chart's and back (through the drawing support's
    // conversion factors for context 1; unchanged without them).
    int nConvertAPIVersGRF(int n);
    int nConvertGRFVersAPI(int n);

    // ---- Series buffer (ChampGrapheSeries.cpp) ----
    void __SerialiseSeries(CKVBuffer& clBuffer, uint32_t nVersion);
    void __SerialiseSerie(CKVBuffer& clBuffer, uint32_t nVersion, ISerie* piSerie);
    static void __SerialiseBufferSerie(CKVBuffer& clBuffer, uint32_t nVersion, const uint8_t* pby, uint32_t n);
    void __SerialiseSerieEtiquettesCategories(CKVBuffer& clBuffer, uint32_t nVersion);
    // Read a series record (and the list of them); a count or a length that
    // the rest of the buffer cannot hold raises 10011 before any allocation.
    static bool __bDeserialiseBufferSerie(CKVBuffer& clBuffer, uint32_t nVersion, uint8_t** ppby, uint32_t* pn);
    bool __bDeserialiseSeries(CKVBuffer& clBuffer, uint32_t nVersion);
    bool __bDeserialiseEtiquettes(CKVBuffer& clBuffer, uint32_t nVersion);
    void __ConvertirSeries();
    void __LibereSeries();
    void __LibereSeriesStockees();
    CSimpleBuffer* pclGetSeries();
    static void LibereSeries(CSimpleBuffer* pcl);
    // False when the buffer was refused (after the error is raised by the
    // reading, the records read so far stay stored).
    bool SetSeries(const void* p, uint32_t n);
    void SetSeriesTitre(const wchar_t* psz);
    const wchar_t* pcszGetSeriesTitre();

    int nGetNbSeriesVivantes() const { return static_cast<int>(m_tabSerie.size()); }
    ISerie* piGetSerieVivante(int i) const {
        return (i >= 0 && i < nGetNbSeriesVivantes()) ? m_tabSerie[static_cast<size_t>(i)] : nullptr;
    }
    int nGetNbSeriesStockees() const { return static_cast<int>(m_tabBufferSerie.size()); }
    ISerie* piGetSerieEtiquettes() const { return m_pclSerieEtiquettesCategories; }
    uint32_t nGetTailleEtiquettesStockees() const { return m_nTailleBufferEtiquettes; }

    // The blocks as currently pointed at (embedded, or the chart's own).
    STGrapheInfoAxes* pstGetAxes() const { return m_pstAxes; }
    STGrapheInfoDivers* pstGetDivers() const { return m_pstDivers; }
    STGrapheInfo3D* pstGet3D() const { return m_pst3D; }
    // Font block i: the chart's own, asked again of the bound chart (its
    // object, and the block with it, is replaced when its kind changes),
    // else the embedded one.
    STGrapheInfoPolice* pstGetPolice(int i);
    const STGrapheInfoAxes& stGetAxesEmbarque() const { return m_stAxes; }
    int32_t nGetTypeGrapheCourant() const { return m_nTypeGraphe; }
    int32_t nGetProfondeurCourante() const { return m_nProfondeur; }

protected:
    // Hooks of the concrete control.
    virtual bool _vbModeEdition() = 0;
    virtual IVM* _vpiGetVM() = 0;
    virtual INQContext* _vpclGetNQContext() = 0;
    virtual void _vOnModifRangeSlider_ForceDessin() = 0;
    virtual bool _vbEnModeMigreVersNouveau() = 0;
    virtual ILibShop* _vpiGetILibShop() = 0;
    virtual void _vRemplitSerieSourceInfo(stSERIESOURCEINFO&) {}
    virtual void _vSynchroPaletteVersGraphe() {}
    virtual bool _vbSynchroPolice(int i, int nSens, bool bStyle) = 0;
    virtual void _vSynchroStyleCouleursVersGraphe() = 0;
    virtual void _vRechargeStyleSynchroDivers() = 0;
    virtual void _vPostInitGraphe() {}

    // The blocks lent by the chart copied into the embedded ones (the chart
    // is going away); the pointers are left as they are. The lent blocks are
    // asked again first: a block of a chart object replaced since it was
    // lent is never read.
    void _RecopieBlocsPretes();
    // The lent blocks as the bound chart holds them now; a block the chart
    // no longer lends is the embedded one again.
    void _ReprendBlocsPretes();
    STGrapheInfoPolice* _pstReprendPolice(int i);
    // A pull of the miscellaneous block when bound; whether it is usable.
    bool _bTireDivers();
    bool _bTireAxes();
    bool _bTire3D();

    IGraphe* m_pclGraphe = nullptr;
    // The bound chart came through AttacheGraphe (a chart made elsewhere):
    // the control holds the reference it took then, given back on its own.
    bool m_bGrapheAttache = false;
    IGrf* m_pclGrf = nullptr;
    int32_t m_bContenuCharge = 0;
    int32_t m_bDetruite = 0;
    CTString m_tabTexte[kvgraphe::NB_TEXTES];
    STGrapheInfoPolice* m_tabPolice[kvgraphe::NB_POLICES] = {};
    STGrapheInfoAxes* m_pstAxes = nullptr;
    STGrapheInfoDivers* m_pstDivers = nullptr;
    int32_t m_nTypeGraphe = 2;
    int32_t m_nProfondeur = 0;
    STGrapheInfo3D* m_pst3D = nullptr;
    std::vector<ISerie*> m_tabSerie;
    int32_t m_tabComplement[kvgraphe::NB_COMPLEMENTS] = {};
    ISerie* m_pclSerieEtiquettesCategories = nullptr;
    STGrapheInfoPolice m_tabPoliceEmbarquee[kvgraphe::NB_POLICES];
    STGrapheInfoAxes m_stAxes;
    STGrapheInfoDivers m_stDivers;
    STGrapheInfo3D m_st3D;
    std::vector<uint8_t*> m_tabBufferSerie;
    std::vector<uint32_t> m_tabTailleBufferSerie;
    uint8_t* m_pbyBufferEtiquettes = nullptr;
    uint32_t m_nTailleBufferEtiquettes = 0;
    CTString m_sTitreSeries;
    int32_t m_bAnimation = 1;
    int32_t m_bAvecMire = 1;
    int32_t m_bAvecMireMultiple = 1;
    int32_t m_nValeurEnregistree = 0;

private:
    // Pull before and push after a change of a block when bound.
    template <class F>
    void _ModifieAxes(F f);
    template <class F>
    void _ModifieDivers(F f);
    template <class F>
    void _Modifie3D(F f);
    bool _bFacteurs(double* pdX, double* pdY);
};
