// The chart module (module 6) as the controls reach it, without linking
// against it: its gate (proxy 42, "GrfGate"), the two chart factories, the
// chart, its series, and the two objects the chart calls back (the zoom
// listener and the drawing support).
//
// Slots: the chart module leaves them open; they were chosen once here, in
// declaration order, and never move (tests/test_IGraphe.cpp checks each).
// The chart's two counting operations come first, as the controllers of
// image controls already call them.
//
// Limits every implementation keeps: texts 0 to 22, fonts 0 to 4, font
// blocks of at most 164 bytes, the axes block at most 176, the
// miscellaneous block at most 392, the 3D block at most 72, exactly four
// complement flags, and a new series refused below the current count.
#pragma once
#include <cstdint>

#include "base/abi/Param9Images.h"

class CAny;
class CCouleurAltitude;
class CSerie;
class CXError;
class Graphe;
class IVM;
class INQContext;
class ILibShop;
struct tagRECT;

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

protected:
    ~ISupportDessinGraphe() = default;
};

// A chart object. Apart from its counting, every operation has a neutral
// body (nothing done, false, none or 0), so that an object that only needs
// to be counted (a controller's test double) stays small; the chart module
// overrides all of them.
class IGraphe {
public:
    virtual void AddRefGrf() = 0;        // 0
    virtual uint32_t dwReleaseGrf() = 0;  // 1: the new count
    virtual int nGetVersion() { return 0; }                                  // 2
    virtual const wchar_t* pcszGetTexte(int) { return nullptr; }             // 3
    virtual bool bSetTexte(int, const wchar_t*) { return false; }            // 4
    // Fonts, axes, miscellaneous and 3D: the getter points the pointer at the
    // chart's own block; the setter copies from the given one.
    virtual bool bGetPolice(int, void**) { return false; }                   // 5
    virtual bool bSetPolice(int, const void*) { return false; }              // 6
    virtual bool bGetAxes(void**) { return false; }                          // 7
    virtual bool bSetAxes(const void*) { return false; }                     // 8
    virtual bool bGetDivers(void**) { return false; }                        // 9
    virtual bool bSetDivers(const void*) { return false; }                   // 10
    virtual bool bGet3D(void**) { return false; }                            // 11
    virtual bool bSet3D(const void*) { return false; }                       // 12
    virtual bool bGetEtatComplements(int32_t*, int) { return false; }        // 13
    virtual bool bSetEtatComplements(const int32_t*, int) { return false; }  // 14
    virtual int nGetNumSeries() { return 0; }                                // 15
    virtual ISerie* piGetSerie(int) { return nullptr; }                      // 16: counted
    virtual bool bAjouteSerie(int, ISerie*) { return false; }                // 17
    virtual bool bSupprimeToutesSeries() { return false; }                   // 18
    virtual ISerie* piCreeSerie(int, const void*) { return nullptr; }        // 19
    virtual ISerie* piGetSerieEtiquettesCategories() { return nullptr; }     // 20: counted
    virtual void SetSerieEtiquettesCategories(ISerie*) {}                    // 21
    virtual void SetListener(IGrapheListener*) {}                            // 22
    virtual void SetSupportDessin(ISupportDessinGraphe*) {}                  // 23
    virtual ISupportDessinGraphe* piGetSupportDessin() { return nullptr; }   // 24: counted
    virtual const wchar_t* pcszGetNomKL() { return nullptr; }                // 25
    virtual void SetNomKL(const wchar_t*) {}                                 // 26
    virtual void SetDestinationNULL(bool) {}                                 // 27
    virtual void SetVMetNQ(IVM*, INQContext*) {}                             // 28
    virtual bool bGetModifieUser() { return false; }                         // 29
    virtual void SetModifieUser(bool) {}                                     // 30
    virtual void SauveBornesZoom() {}                                        // 31
    virtual void SetOrigine(double, double, int) {}                          // 32
    virtual void GetOrigineX(double*, double*) {}                            // 33
    virtual void GetOrigineY(double*, double*) {}                            // 34
    virtual void GetOrigineZ(double*, double*) {}                            // 35
    virtual double dScreenToX(int) { return 0; }                             // 36
    virtual double dScreenToY(int) { return 0; }                             // 37
    virtual int nXToScreen(double) { return 0; }                             // 38
    virtual int nYToScreen(double) { return 0; }                             // 39
    virtual bool bValeursXY() { return false; }                              // 40
    virtual int nGetMinCategorie() { return 0; }                             // 41
    virtual int nGetMaxCategorie() { return 0; }                             // 42
    virtual void GetRectTitre(tagRECT*) {}                                   // 43
    virtual void GetRectLegende(tagRECT*) {}                                 // 44
    virtual void GetRectGraphe(tagRECT*) {}                                  // 45
    virtual bool bTypeZoomable(int) { return false; }                        // 46
    virtual void vSetPaletteCouleur(const void*) {}                          // 47
    virtual bool vbIsTracking() { return false; }                            // 48
    virtual void* vpiDonneeGraphePourChemin(const wchar_t*) { return nullptr; }  // 49
    // ---- Slots the chart module calls and the control does not ----
    // The chart object behind the interface, for the chart module's own
    // language functions; null when the interface has no chart (or is not
    // the chart module's).
    virtual Graphe* pclCastToGrapheImpl() { return nullptr; }               // 50
    // True when the interface's creator owns the chart's registration (the
    // chart control of a run-time window).
    virtual bool bLienFort() { return false; }                               // 51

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

// A chart factory.
class IGrf {
public:
    virtual IGraphe* piCreeGraphe(const wchar_t* pszNom, int nType) = 0;  // 0
    virtual void LibereGraphe(IGraphe* piGraphe) = 0;                     // 1
    // 2: a value series from a series record; none without bytes.
    virtual ISerie* piCreeSerie(const uint8_t* pbyBloc, uint32_t nLongueur, stSERIESOURCEINFO* pstInfo,
                                IGraphe* piGraphe, uint32_t dwCodePage) = 0;
    // 3: a labels series from a labels record; an empty one without bytes.
    virtual ISerie* piCreeSerieEtiquettesCategories(const uint8_t* pbyBloc = nullptr, uint32_t nLongueur = 0,
                                                    stSERIESOURCEINFO* pstInfo = nullptr,
                                                    IGraphe* piGraphe = nullptr, uint32_t dwCodePage = 0) = 0;
    virtual uint32_t dwReleaseGrf() = 0;  // 4

protected:
    ~IGrf() = default;
};

// The chart module's gate.
class IGrfGate {
public:
    virtual IGrf* piGetGrfVM(IVM* piVM, CXError* pclErreur, int nVersion) = 0;  // 0: run-time factory
    virtual IGrf* piGetGrfEdition(ILibShop* piBoutique) = 0;                     // 1: edit-time factory
    virtual void Release() = 0;                                                  // 2

protected:
    ~IGrfGate() = default;
};
