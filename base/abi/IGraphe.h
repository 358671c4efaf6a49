// The chart module (module 6) as the controls reach it, without linking
// against it: its gate (proxy 42, "GrfGate"), the two chart factories, the
// chart, its series, and the two objects the chart calls back (the zoom
// listener and the drawing support).
//
// Slots: the gate, the factories and the chart follow the chart module's
// interface tables, after the six version slots of IStdVersion; the series,
// the listener and the drawing support were chosen once here, in
// declaration order. None ever moves (tests/test_IGraphe.cpp checks each).
//
// Limits every implementation keeps: texts 0 to 22, fonts 0 to 4, font
// blocks of at most 164 bytes, the axes block at most 176, the
// miscellaneous block at most 392, the 3D block at most 72, exactly four
// complement flags, and a new series refused below the current count.
#pragma once
#include <cstdint>

#include "base/abi/IObjetBase.h"
#include "base/abi/Param9Images.h"
#include "base/abi/VMServices.h"

class CAny;
class CCouleurAltitude;
class CLibelleGraduation;
class CSerie;
class CTString;
class CXError;
class Graphe;
class IEchantilloneurGraphe;
class IKLLibrary;
class ILibShop;
class INQContext;
class IPlateforme;
class ISourceEchantillon;
class IVM;
struct STInfoBulleGraphe;
struct tagRECT;
// ---- The support's answers ----
class IGraphe;
class IPeintre;
struct tagPOINT;
struct tagSIZE;
struct tagLOGFONTW;

namespace kvgraphe {
constexpr int NUM_MODULE = 6;
constexpr int NUM_PROXY_GATE = 42;
constexpr const wchar_t* NOM_GATE = L"GrfGate";
constexpr int NB_TEXTES = 23;
constexpr int NB_POLICES = 5;
constexpr int NB_COMPLEMENTS = 4;
constexpr uint32_t TAILLE_MAX_POLICE = 164;
constexpr uint32_t TAILLE_MAX_AXES = 176;
constexpr uint32_t TAILLE_MAX_DIVERS = 392;
constexpr uint32_t TAILLE_MAX_3D = 72;
constexpr uint32_t TAILLE_MAX_INFO_SERIE = 32;
constexpr int VERSION_GRAPHE = 11;
}  // namespace kvgraphe

// ---- The description of a series' source, as the chart module reads it ----
// The source information that comes with each series record and every change
// of a series' source: the source kind (0 text of values to 7 computed), the
// chart the series belongs to, the three source texts, whether the texts are
// trusted (stored unchecked: the control is being edited, or the series set
// its own source), the custom walk and the computed series' kind and
// parameter. The chart module fills the kind, chart, texts and computation
// from a series record and keeps the rest from the caller's record.
class IParcoursSeriePerso;
struct stSERIESOURCEINFO {
    int32_t eSource = 0;
    Graphe* pclGraphe = nullptr;
    const wchar_t* pszParam1 = nullptr;
    const wchar_t* pszParam2 = nullptr;
    const wchar_t* pszParam3 = nullptr;
    int32_t bModeEdition = 0;  // trusted
    IParcoursSeriePerso* piParcoursPerso = nullptr;
    int32_t eTypeCalcul = 0;
    double dParamCalcul = 0;
};

// A series of the chart (a value series or the category labels).
class ISerie {
public:
    // 0: writes the series record into a new block; its length (0 on failure).
    virtual int32_t nSerialise(uint8_t** ppbyBloc) = 0;
    // 1: frees a block written by nSerialise.
    virtual void LibereBufferSerialise(uint8_t* pbyBloc) = 0;
    virtual const wchar_t* pcszGetSerieLabel() = 0;        // 2
    virtual void SetSerieLabel(const wchar_t* pszTexte) = 0;  // 3
    virtual int32_t eGetTypeSerie() = 0;                   // 4
    virtual uint32_t dwReleaseGrf() = 0;                   // 5: the new count
    // 6: one more reference (the chart module's series count themselves).
    virtual void AddRefGrf() {}
    // The rest of a series' operations, after the ones the control
    // calls: counting and identity, the chart kind, the source and its
    // refresh, the drawing settings, the values, the per-category and
    // per-point settings. Neutral bodies, so a control's test double stays
    // small; the chart module's series override them all. The altitude
    // colours are handed by pointer (null: none).
    virtual uint32_t dwGetRefGrf() const { return 0; }  // 7
    virtual bool bValide() const { return false; }  // 8
    virtual CSerie* pclGetObjetSerie() { return nullptr; }  // 9
    virtual int eGetType() { return -1; }  // 10
    virtual void SetType(int) {}  // 11
    virtual const wchar_t* pcszGetSourceParam1() const { return L""; }  // 12
    virtual const wchar_t* pcszGetSourceParam2() const { return L""; }  // 13
    virtual const wchar_t* pcszGetSourceParam3() const { return L""; }  // 14
    virtual void SetSource(const wchar_t*, const wchar_t*, const wchar_t*) {}  // 15
    virtual bool bGetMajAuto() const { return false; }  // 16
    virtual void SetMajAuto(bool) {}  // 17
    virtual int nGetEpaisseur() { return 1; }  // 18
    virtual void SetEpaisseur(int) {}  // 19
    virtual uint32_t crGetColor() { return 0; }  // 20
    virtual void SetColor(uint32_t) {}  // 21
    virtual int eGetTypePoint() { return -1; }  // 22
    virtual void SetTypePoint(int) {}  // 23
    virtual int bGetAxeSecondaire() { return 0; }  // 24
    virtual void SetAxeSecondaire(int) {}  // 25
    virtual const wchar_t* pcszGetNomImage() { return L""; }  // 26
    virtual void SetNomImage(const wchar_t*) {}  // 27
    virtual STParam9Images stGetParam9Images() { return STParam9Images(); }  // 28
    virtual void SetParam9Images(const STParam9Images&) {}  // 29
    virtual void SetInterfaceParcoursPerso(IParcoursSeriePerso*) {}  // 30
    virtual int nGetBorneMinimum() const { return 0; }  // 31
    virtual int nGetBorneMaximum() const { return 0; }  // 32
    virtual bool bGetValeur(int, CAny&) { return false; }  // 33
    virtual uint32_t crGetCouleurCategorie(int) { return 0xFBADC0DE; }  // 34
    virtual int eGetTypeCategorieWaterfall(int) { return 0; }  // 35
    virtual uint16_t wGetTypeSource() { return 0; }  // 36
    virtual void SetTypeSerie(int) {}  // 37
    virtual int nGetOpaciteSerie() { return 255; }  // 38
    virtual void SetOpaciteSerie(int) {}  // 39
    virtual void SetSourceCalculee(int, double) {}  // 40
    virtual int eTypeSourceCalculee() const { return -100; }  // 41
    virtual double dParamSourceCalculee() const { return 0; }  // 42
    virtual int eGetLissage() { return -1; }  // 43
    virtual void SetLissage(int) {}  // 44
    virtual int nGetTaillePoint() { return -1; }  // 45
    virtual void SetTaillePoint(int) {}  // 46
    virtual int eGetDessinValeursNulles() { return -1; }  // 47
    virtual void SetDessinValeursNulles(int) {}  // 48
    virtual int eGetTypeTrait() { return 0; }  // 49
    virtual void SetTypeTrait(int) {}  // 50
    virtual int eGetComplement(int) { return -1; }  // 51
    virtual void SetComplement(int, int) {}  // 52
    virtual int eGetReliePoint() { return 0; }  // 53
    virtual void SetReliePoint(int) {}  // 54
    virtual CCouleurAltitude* pclGetCouleurAltitudeModif() { return nullptr; }  // 55
    virtual const CCouleurAltitude* pclGetCouleurAltitude() { return nullptr; }  // 56
    virtual int eGetTypeProjectionXY() { return 6; }  // 57
    virtual void SetTypeProjectionXY(int) {}  // 58
    virtual int eGetTypeProjectionXZ() { return 6; }  // 59
    virtual void SetTypeProjectionXZ(int) {}  // 60
    virtual int eGetTypeProjectionYZ() { return 6; }  // 61
    virtual void SetTypeProjectionYZ(int) {}  // 62
    virtual int eGetTypePointCategorie(int, int) { return -2; }  // 63
    virtual int nGetTaillePointCategorie(int, int) { return -1; }  // 64
    virtual uint32_t crGetCouleurPointCategorie(int, int) { return 0xFBADC0DE; }  // 65
    virtual uint32_t crGetCouleurBordurePointCategorie(int, int) { return 0xFBADC0DE; }  // 66
    virtual const wchar_t* pszGetBulleCategorie(int, int) { return nullptr; }  // 67
    virtual bool bGetValeurBrute(int, CAny&) { return false; }  // 68

protected:
    ~ISerie() = default;
};

// Told by the chart of its zoom changes (implemented by the chart control).
class IGrapheListener {
public:
    virtual void vActiveZoomHorizontal(bool b) = 0;             // 0
    virtual void vActiveZoomVertical(bool b) = 0;               // 1
    virtual void vUpdateZoomHorizontal(double dMin, double dMax) = 0;  // 2
    virtual void vUpdateZoomVertical(double dMin, double dMax) = 0;    // 3
    virtual void vRestaureZoomInitial() = 0;                    // 4

protected:
    ~IGrapheListener() = default;
};

// The drawing support of a chart (the image control): the unit conversion
// factors of the drawing for a context.
class ISupportDessinGraphe {
public:
    virtual bool vbGetFacteurConversion(int nContexte, double* pdX, double* pdY) = 0;  // 0
    virtual void AddRefSupport() = 0;       // 1
    virtual uint32_t dwReleaseSupport() = 0;  // 2
    // ---- What the chart asks of its drawing support ----
    // Placed once, after 2. Neutral bodies are the answers of a support that
    // offers nothing more (version 10, clipping and gradients supported).
    virtual int vnGetVersion() { return 10; }                                    // 3
    // The root of the chart's persisted parameters (null: none).
    virtual const wchar_t* vpszGetRacinePersistance() { return nullptr; }      // 4
    // The chart the support shows (null detaches); not counted here.
    virtual void vSetInterfaceGraphe(IGraphe*) {}                              // 5
    // The chart left the support.
    virtual void vNotifieDetache() {}                                          // 6
    // A painter for one drawing (counted), handed back by slot 8; null when
    // the support cannot draw now.
    virtual IPeintre* vpiGetPeintreGraphe() { return nullptr; }                // 7
    virtual void vLiberePeintreGraphe(IPeintre*) {}                            // 8
    // Invalidates the support after a drawing.
    virtual void vInvalidate() {}                                              // 9
    // Position and size of the chart area; false when the support cannot tell.
    virtual bool vbGetOffsetDessin(tagPOINT*) { return false; }                // 10
    virtual bool vbGetTailleDessin(tagSIZE*) { return false; }                 // 11
    // The older form of slot 0 (versions below 10).
    virtual bool vbGetFacteurConversion_OBSOLETE(double*, double*) { return false; }  // 12
    // From version 7: whether tooltips leave the category out.
    virtual bool vbIgnoreCategorieDansBulle() { return false; }                // 13
    // From version 6: the drawing is done.
    virtual void vDessinTermine(IGraphe*) {}                                   // 14
    // Animations (from version 3; 5 for slot 17).
    virtual bool vbGereAnim() { return false; }                                // 15
    virtual void vLanceAnim() {}                                               // 16
    virtual void vActiveAnim(bool) {}                                          // 17
    // Options (from version 8).
    virtual bool vbOptionActive(int) { return false; }                         // 18
    virtual void vActiveOption(int, bool) {}                                   // 19
    // The two redraw operations: clear the chart cache, then the change
    // notice (with 1: invalidate).
    virtual void vEffaceDessin() {}                                            // 20
    virtual void vNotifieModif(const tagRECT*, int) {}                         // 21
    virtual bool vbSupporteClipping() { return true; }                         // 22
    virtual bool vbSupporteDegrade() { return true; }                          // 23
    virtual bool vbSupporteRangeSliders() { return true; }                     // 24
    // 1 when slot 0 gives the high-resolution zoom of the drawing.
    virtual int veGetTypeFacteurConversion() { return 0; }                     // 25
    // The factor applied to a font's height for that description.
    virtual double vdFacteurPolice(const tagLOGFONTW*) { return 1.0; }         // 26
    // The window of the support's main window (none on this platform's
    // controls).
    virtual void* vhGetWndFenPrincipale() { return nullptr; }                  // 27

protected:
    ~ISupportDessinGraphe() = default;
};

// ---- The chart in the module's table order ----
// The dynamic-object face of a chart (its second base, with its own table).
class IObjetBaseGraphe : public IInterfaceObjetBase {
public:
    // Neutral here (a test double need not count twice); the chart module's
    // interface answers with its own count. Declared in this second base so
    // that they take no slot of the chart's own table.
    int vAddRef() override { return 0; }
    int vRelease() override { return 0; }

protected:
    ~IObjetBaseGraphe() = default;
};

// A chart object, after its six version slots (0-5): the interface the chart
// module implements over each chart (version 11), in the module's table order
// (slot 6 is operation 1 of that table, slot 115 operation 110). Its second
// base gives the dynamic-object counting (vAddRef / vRelease: the same
// count). Apart from its counting, every operation has a neutral body
// (nothing done, false, none or 0), so that an object that only needs to be
// counted (a controller's test double) stays small; the chart module
// overrides all of them.
class IGraphe : public IStdVersion, public IObjetBaseGraphe {
public:
    int nGetVersion() override { return 0; }
    int nGetCompatSince() override { return 0; }
    int nGetDllNum_OBSOLETE() override { return 0; }

    virtual void AddRefGrf() = 0;                                            // 6
    virtual uint32_t dwReleaseGrf() = 0;                                     // 7: the new count
    virtual uint32_t dwGetRefGrf() { return 0; }                             // 8
    // The interface still has a chart.
    virtual bool bValide() { return false; }                                 // 9
    // True when the interface's creator owns the chart's registration (the
    // chart control of a run-time window).
    virtual bool bLienFort() { return false; }                               // 10
    // Cuts the interface from its chart.
    virtual void LibereLien() {}                                             // 11
    virtual const wchar_t* pcszGetNomKL() { return nullptr; }                // 12
    virtual void SetNomKL(const wchar_t*) {}                                 // 13
    // Detaches the chart from its output (true: the drawing is erased).
    virtual void SetDestinationNULL(bool) {}                                 // 14
    // Takes the machine and the database context, then draws.
    virtual void Dessine(IVM*, INQContext*) {}                               // 15
    virtual void SetVMetNQ(IVM*, INQContext*) {}                             // 16
    virtual bool bGetModifieUser() { return false; }                         // 17
    virtual void SetModifieUser(bool) {}                                     // 18
    // The zone of the last drawing holding the point (zone -1), or the
    // rectangle of zone eZone; 6 and an empty rectangle for none.
    virtual int eGetZone(const tagPOINT&, tagRECT*, int) { return 6; }       // 19
    // Texts 0 to 22.
    virtual const wchar_t* pcszGetTexte(int) { return nullptr; }             // 20
    virtual bool bSetTexte(int, const wchar_t*) { return false; }            // 21
    // Fonts, axes, miscellaneous and 3D: the getter points the pointer at the
    // chart's own block; the setter copies from the given one. Each block
    // starts with its size in bytes.
    virtual bool bGetPolice(int, void**) { return false; }                   // 22
    virtual bool bSetPolice(int, const void*) { return false; }              // 23
    virtual bool bGetAxes(void**) { return false; }                          // 24
    virtual bool bSetAxes(const void*) { return false; }                     // 25
    virtual bool bGetDivers(void**) { return false; }                        // 26
    virtual bool bSetDivers(const void*) { return false; }                   // 27
    virtual bool bGet3D(void**) { return false; }                            // 28
    virtual bool bSet3D(const void*) { return false; }                       // 29
    // Series numbered from 0.
    virtual ISerie* piGetSerie(int) { return nullptr; }                      // 30: counted
    virtual int nGetNumSeries() { return 0; }                                // 31
    // A new series at index i from a series information block (size word,
    // source kind, three source texts); none below the current count.
    virtual ISerie* piCreeSerie(int, const void*) { return nullptr; }        // 32: counted
    virtual bool bAjouteSerie(int, ISerie*) { return false; }                // 33
    virtual bool bSupprimeSerie(int) { return false; }                       // 34
    virtual bool bSupprimeSerie(ISerie*) { return false; }                   // 35
    virtual bool bSupprimeToutesSeries() { return false; }                   // 36
    // As Dessine, attaching the chart without drawing it.
    virtual void AttacheSansDessin(IVM*, INQContext*) {}                     // 37
    virtual int eGetMode2DFrom3DS(int eType) { return eType; }               // 38
    // The four complement switches (only with the count 4).
    virtual bool bGetEtatComplements(int32_t*, int) { return false; }        // 39
    virtual bool bSetEtatComplements(const int32_t*, int) { return false; }  // 40
    virtual ISerie* piGetSerieEtiquettesCategories() { return nullptr; }     // 41: counted
    virtual void SetSerieEtiquettesCategories(ISerie*) {}                    // 42
    // The context menu: no menu on this platform.
    virtual void SetMenu(int) {}                                             // 43
    virtual int bGetMenu() { return 0; }                                     // 44
    virtual void SetMenuOption(int, int) {}                                  // 45
    virtual void AffichePopupMenu(int, int) {}                               // 46
    virtual int bGereMenuFAA() { return 0; }                                 // 47
    virtual void m615EmptyMethodGraphe() {}                                  // 48
    virtual void m616EmptyMethodGraphe() {}                                  // 49
    virtual void m617EmptyMethodGraphe() {}                                  // 50
    virtual void LanceAnimGraphe3D() {}                                      // 51
    // The control goes: the chart is detached from it.
    virtual void OnDestroy() {}                                              // 52
    virtual void m633EmptyMethodGraphe() {}                                  // 53
    virtual int nGetMinCategorie() { return 0; }                             // 54
    virtual int nGetMaxCategorie() { return 0; }                             // 55
    virtual double dGetMinValeur() { return 0; }                             // 56
    virtual double dGetMaxvaleur() { return 0; }                             // 57
    virtual void SetOrigine(double, double, int) {}                          // 58
    virtual bool bValeursXY() { return false; }                              // 59
    virtual double dGetMinValeurX() { return 0; }                            // 60
    virtual double dGetMaxValeurX() { return 0; }                            // 61
    virtual double dGetMinValeurY() { return 0; }                            // 62
    virtual double dGetMaxValeurY() { return 0; }                            // 63
    virtual double dScreenToX(int) { return 0; }                             // 64
    virtual double dScreenToY(int) { return 0; }                             // 65
    virtual void GetRectTitre(tagRECT*) {}                                   // 66
    virtual void GetRectLegende(tagRECT*) {}                                 // 67
    virtual void GetRectGraphe(tagRECT*) {}                                  // 68
    virtual void GetOrigineX(double*, double*) {}                            // 69
    virtual void GetOrigineY(double*, double*) {}                            // 70
    virtual int nXToScreen(double) { return 0; }                             // 71
    virtual int nYToScreen(double) { return 0; }                             // 72
    virtual bool bTypeZoomable(int) { return false; }                        // 73
    virtual void SetListener(IGrapheListener*) {}                            // 74
    virtual void SetDroiteAGauche(int) {}                                    // 75
    virtual int bDroiteAGauche() { return 0; }                               // 76
    virtual bool bDonneesModifiees() { return false; }                       // 77
    virtual void ResetOrigine(int) {}                                        // 78
    virtual void* hCreeMenuPopup() { return nullptr; }                       // 79
    virtual void DetruitMenuPopup() {}                                       // 80
    // The chart object behind the interface, for the chart module's own
    // language functions; null when the interface has no chart (or is not
    // the chart module's).
    virtual Graphe* pclCastToGrapheImpl() { return nullptr; }               // 81
    virtual void SetPlateforme(IPlateforme*) {}                              // 82
    // A copy of the chart living on its own, behind a new interface
    // (counted); null without chart.
    virtual IGraphe* pclClone() { return nullptr; }                          // 83
    virtual void GetOrigineZ(double*, double*) {}                            // 84
    virtual IGraphe* piGetFils() { return nullptr; }                         // 85: counted
    virtual void SetSupportDessin(ISupportDessinGraphe*) {}                  // 86
    virtual ISupportDessinGraphe* piGetSupportDessin() { return nullptr; }   // 87: counted
    virtual void SetNbEtapesAnim(int) {}                                     // 88
    virtual void SetEtapeAnim(int) {}                                        // 89
    virtual void DessineClone() {}                                           // 90
    virtual bool bGetInfoTooltip(int, int, STInfoBulleGraphe&) { return false; }  // 91
    virtual void GetBorneZoomX(double*, double*) {}                          // 92
    virtual void GetBorneZoomY(double*, double*) {}                          // 93
    virtual int vnGetExcentrage(int) { return 0; }                           // 94
    // A chart datum (DonneeGraphe) bound to this chart and the path; null
    // when none can be made.
    virtual void* vpiDonneeGraphePourChemin(const wchar_t*) { return nullptr; }  // 95
    virtual bool bGetAxeSecondaire(void**) { return false; }                 // 96
    virtual bool bGetInfoPointSerie(int, int, int, CAny*, CXError*) { return false; }  // 97
    virtual bool vbPossedeFils() { return false; }                           // 98
    virtual int MAJValeurs() { return 0; }                                   // 99
    virtual bool bGetInfoTooltipEx(int, int, STInfoBulleGraphe&, int) { return false; }  // 100
    virtual CLibelleGraduation* piGetLibelleGraduation() { return nullptr; }  // 101
    virtual CCouleurAltitude* piGetCouleurAltitude() { return nullptr; }     // 102
    // No parameter window on this platform.
    virtual void vOuvreFenetreParametreGraphe() {}                           // 103
    virtual bool vbFenetreParametreGrapheOuverte() { return false; }         // 104
    virtual void vFermeFenetreParametreGraphe() {}                           // 105
    virtual IEchantilloneurGraphe* vpiGetEchantilloneur() { return nullptr; }  // 106
    virtual ISourceEchantillon* vpiAsSourceEchantillon() { return nullptr; }  // 107
    virtual void SauveBornesZoom() {}                                        // 108
    virtual void ResetBornesZoom() {}                                        // 109
    // The custom palette (an IPaletteCouleurGraphe; null: none).
    virtual void vSetPaletteCouleur(const void*) {}                          // 110
    virtual bool vbIsTracking() { return false; }                            // 111
    virtual int vnGetNiveauMaxSunburst() { return -1; }                      // 112
    virtual bool vbEstSunburstInteractif() { return false; }                 // 113
    virtual const wchar_t* vpcsGetRacineSunburst() { return nullptr; }       // 114
    virtual void vMAJValeurs() {}                                            // 115
    // ---- The language properties of a series and of a datum ----
    // Placed by this system, after 115: the language objects the chart
    // control hands out for Graphe[n] and for a datum read and write their
    // properties here. A property is named by its number in the language
    // (305 to 313 for a series, 315 Valeur and 316 Couleur for a datum).
    // False with the error filled when the chart refuses it (no such series,
    // no chart, a property the object does not have, a read-only one).
    // Series numbered from 0.
    virtual bool bGetProprieteSerie(int, int, CAny*, CXError*) { return false; }        // 116
    virtual bool bSetProprieteSerie(int, int, const CAny&, CXError*) { return false; }  // 117
    // A datum as slot 95 handed it out.
    virtual bool bGetProprieteDonnee(void*, int, CAny*, CXError*) { return false; }        // 118
    virtual bool bSetProprieteDonnee(void*, int, const CAny&, CXError*) { return false; }  // 119
    // Gives back the reference a datum came with from slot 95.
    virtual void LibereDonnee(void*) {}                                      // 120

protected:
    ~IGraphe() = default;
};

// ---- The chart control as a chart function's argument ----
// What a chart-control argument of a chart language function points at: the
// control, which hands the chart interface it drives (null when it has no
// chart). The interface is not counted for the caller.
class IControleGraphe {
public:
    virtual IGraphe* piGetGrapheControle() = 0;  // 0

protected:
    ~IControleGraphe() = default;
};

// ---- The factories and the gate in the module's table order ----
// A chart factory, after its six version slots: the run-time one (charts
// registered by name in the module object) or the edit-time one (the charts
// of a preview, not registered).
class IGrf : public IStdVersion {
public:
    int nGetVersion() override { return 0; }
    int nGetCompatSince() override { return 0; }
    int nGetDllNum_OBSOLETE() override { return 0; }

    virtual void AddRefGrf() {}                                                 // 6
    virtual uint32_t dwReleaseGrf() = 0;                                        // 7: the new count
    virtual bool bValide() { return false; }                                    // 8
    // A new chart under that name (the first free name "name_1", "name_2"
    // ... when a registered chart bears it), counted; null when none can
    // be made.
    virtual IGraphe* piCreeGraphe(const wchar_t* pszNom, int nType) = 0;       // 9
    virtual void LibereGraphe(IGraphe* piGraphe) = 0;                           // 10
    virtual IGraphe* piGetGraphe_OBSOLETE(CTString*) { return nullptr; }       // 11
    // 12: a value series from a series record; none without bytes.
    virtual ISerie* piCreeSerie(const uint8_t* pbyBloc, uint32_t nLongueur, stSERIESOURCEINFO* pstInfo,
                                IGraphe* piGraphe, uint32_t dwCodePage) = 0;
    // 13: a new empty value series (counted).
    virtual ISerie* piCreeSerie() { return nullptr; }
    virtual int bGetDirect3D() { return 0; }                                    // 14
    // 15: a labels series from a labels record.
    virtual ISerie* piCreeSerieEtiquettesCategories(const uint8_t* pbyBloc, uint32_t nLongueur,
                                                    stSERIESOURCEINFO* pstInfo, IGraphe* piGraphe,
                                                    uint32_t dwCodePage) = 0;
    // 16: a new empty labels series (counted).
    virtual ISerie* piCreeSerieEtiquettesCategories() {
        return piCreeSerieEtiquettesCategories(nullptr, 0, nullptr, nullptr, 0);
    }
    // 17: the registered chart of that name (counted); null when absent.
    virtual IGraphe* vpiGetGraphe(const wchar_t*) { return nullptr; }

protected:
    ~IGrf() = default;
};

// The chart module's gate (proxy 42 of module 6, "GrfGate"), after its six
// version slots.
class IGrfGate : public IStdVersion {
public:
    int nGetVersion() override { return 0; }
    int nGetCompatSince() override { return 0; }
    int nGetDllNum_OBSOLETE() override { return 0; }

    virtual void Release() = 0;                                                  // 6
    // The run-time factory of a module object (counted); null for none.
    virtual IGrf* piGetGrfLibrary(IKLLibrary*) { return nullptr; }               // 7
    // The run-time factory of the machine's chart module (counted); a
    // non-zero nAttache makes the module keep that machine.
    virtual IGrf* piGetGrfVM(IVM* piVM, CXError* pclErreur, int nAttache) = 0;  // 8
    virtual IGrf* piGetGrf() { return piGetGrfEdition(nullptr); }                // 9
    // A new edit-time factory over the library shop (counted).
    virtual IGrf* piGetGrfEdition(ILibShop* piBoutique) = 0;                     // 10

protected:
    ~IGrfGate() = default;
};
