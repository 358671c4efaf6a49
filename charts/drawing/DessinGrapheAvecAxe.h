// The drawer of a 2D chart with axes: the chart (CGraphe2DAvecAxe) lays out
// its frame itself and asks its one drawer for everything that depends on
// the chart kind (data bounds, steps, graduation bounds and texts, category
// range, bar layout, data and value labels, legend items, hit tests,
// tooltips, pixel positions, animation values). The drawer holds no pointer
// to its chart: every operation receives it.
//
// One drawing calls the drawer in a fixed order: vPrepareDessin; the data
// bounds of axes 1, 0 and 2; vstCalculePas; the graduation bounds of axes 1,
// 0 (and 2 with a secondary axis); the axis positions of axes 0, 2 and 1;
// vstCalculeBornesCategorie; vAjusteParams (twice, around the margin
// layout, during which vDessineValeurs runs in measuring mode); vDessine
// inside the plot clipping; vDessineValeurs; the graduation texts.
//
// Drawers are counted (atomic count starting at 1; the release that brings
// it to 0 destroys the drawer). The chart owns its drawer and releases it.
#pragma once
#include <cstdint>

#include "base/objects/AddRefRelease.h"
#include "base/strings/kldstr.h"
#include "charts/axes/LibelleGraduation.h"  // eGRAPHEAXE
#include "charts/model/Graphe.h"

class CGraphe2DAvecAxe;
class CGrapheInfoXY;
class CMasqueNumerique;
class CXError;
struct CPoint2D;
struct tagRECT;

// The reference-counting slots every drawer interface starts with.
class IInterfaceAddRefRelease {
public:
    virtual int vAddRef() = 0;
    virtual int vRelease() = 0;

protected:
    virtual ~IInterfaceAddRefRelease() = default;
};

class IDessinGrapheAvecAxe : public IInterfaceAddRefRelease {
public:
    // Two doubles, low then high (bounds of an axis, rewritten in place by
    // the graduation rounding).
    struct STBornesDouble {
        double dMin = 0;
        double dMax = 0;
    };
    // Horizontal, vertical and secondary vertical steps (0 without a
    // secondary axis).
    struct STPas {
        double dPasX = 0;
        double dPasY = 0;
        double dPasY2 = 0;
    };
    // A range of two signed 32-bit integers: first and last category
    // (numbered from 1), or first and last graduation index.
    struct STBornesEntier {
        int32_t nPremier = 0;
        int32_t nDernier = 0;
    };
    // Where the request for a pixel position comes from: 0 the chart
    // control (and the chart's own request), 1 the language's point query
    // for the horizontal coordinate, 2 for the vertical one.
    enum EProvenanceInfo : int { PROVENANCE_CONTROLE = 0, PROVENANCE_LANGAGE_X = 1, PROVENANCE_LANGAGE_Y = 2 };

    // Slot order below is the interface's contract.
    ~IDessinGrapheAvecAxe() override = default;
    virtual void vPrepareDessin(CGraphe2DAvecAxe* pclGraphe) = 0;
    virtual STBornesDouble vstCalculeBornesOptimales(CGraphe2DAvecAxe* pclGraphe, eGRAPHEAXE eAxe) = 0;
    virtual STPas vstCalculePas(CGraphe2DAvecAxe* pclGraphe) = 0;
    virtual STBornesEntier vstCalculeBornesGraduations(CGraphe2DAvecAxe* pclGraphe, eGRAPHEAXE eAxe,
                                                       STBornesDouble& stBornes) = 0;
    virtual double vdGetPositionOptimaleAxe(CGraphe2DAvecAxe* pclGraphe, eGRAPHEAXE eAxe) = 0;
    virtual STBornesEntier vstCalculeBornesCategorie(CGraphe2DAvecAxe* pclGraphe) = 0;
    // 1: values sit on categories as bars.
    virtual int veGetPositionnementValeurs(CGraphe2DAvecAxe* pclGraphe) = 0;
    virtual void vAjusteParams(CGraphe2DAvecAxe* pclGraphe) = 0;
    virtual double vdGetOffsetGraduationsX(CGraphe2DAvecAxe* pclGraphe) = 0;
    virtual void vDessine(CGraphe2DAvecAxe* pclGraphe) = 0;
    virtual void vDessineValeurs(CGraphe2DAvecAxe* pclGraphe) = 0;
    virtual STBornesDouble vstGetBornesValeurs(const CGraphe2DAvecAxe* pclGraphe, eGRAPHEAXE eAxe) const = 0;
    virtual void vGetTexteGraduation(CGraphe2DAvecAxe* pclGraphe, CTString* psTexte, int nIndice, int nNiveau,
                                     const CMasqueNumerique* pclMasque, eGRAPHEAXE eAxe) = 0;
    // 1: graduation i at ceil(minimum) + i x step; 0: at i x step.
    virtual int veGetTypeCalculPosGraduation(CGraphe2DAvecAxe* pclGraphe, eGRAPHEAXE eAxe) = 0;
    virtual void vGetInfoXY(CGraphe2DAvecAxe* pclGraphe, const CPoint2D& pt, int nFiltreSerie,
                            CGrapheInfoXY& clInfo) = 0;
    virtual bool vbGetPositionPixel(const CGraphe2DAvecAxe* pclGraphe, EProvenanceInfo eProvenance, int nSerie,
                                    int nCategorie, CPoint2D& pt, CXError* pclErreur) = 0;
    virtual int vnGetTailleGraduationDefaut(CGraphe2DAvecAxe* pclGraphe, Graphe::CGrapheMasqueAuto& clMasque) = 0;
    virtual int vnGetNbItemLegende(const CGraphe2DAvecAxe* pclGraphe) = 0;
    virtual int vnGetItemLegendeSuivant(const CGraphe2DAvecAxe* pclGraphe, int nItem) = 0;
    virtual const wchar_t* vpzGetItemLegende(const CGraphe2DAvecAxe* pclGraphe, int nItem) = 0;
    virtual bool vbLegendeValeur(CGraphe2DAvecAxe* pclGraphe) = 0;
    virtual bool vbDessineAxeSurDonnees(CGraphe2DAvecAxe* pclGraphe) = 0;
    virtual bool vbAfficheZeroOrdonnees(CGraphe2DAvecAxe* pclGraphe) = 0;
    virtual double vdOffsetTexteGraduation(CGraphe2DAvecAxe* pclGraphe, double dValeur, eGRAPHEAXE eAxe,
                                           int nNiveau) = 0;
    virtual bool vbValeursXY(CGraphe2DAvecAxe* pclGraphe) = 0;
    virtual int vnNbBarres(CGraphe2DAvecAxe* pclGraphe) = 0;
    virtual bool vbBarresSuperposees() = 0;
    virtual bool vbUpdateToolTip(CGraphe2DAvecAxe* pclGraphe, CTString* psTexte) = 0;
    virtual int vnGetCategorieFromScreen(CGraphe2DAvecAxe* pclGraphe, const CPoint2D& pt) = 0;
    virtual int vnGetPasSerie(const CGraphe2DAvecAxe* pclGraphe, int nSerie) const = 0;
    virtual int veGetTypeGraphique() = 0;
    virtual bool vbTraceCarreLegende(CGraphe2DAvecAxe* pclGraphe, int nItem, const tagRECT* prc) = 0;
    virtual bool vbCalculeValeurAnim(const CGraphe2DAvecAxe* pclGraphe, int nSerie, int nCategorie,
                                     double* pdValeur) const = 0;
    virtual uint32_t vcrGetCouleurCategorieWaterfall(const CGraphe2DAvecAxe* pclGraphe, int nSerie,
                                                     int nCategorie) = 0;
    virtual double vdGetValeurGlobaleCategorie(CGraphe2DAvecAxe* pclGraphe, int nCategorie) = 0;
    virtual const wchar_t* vcszGetFormatBulleCategorieDefaut(const CGraphe2DAvecAxe* pclGraphe) const = 0;
    virtual uint32_t vcrGetCouleurDonneeHeatMap(CGraphe2DAvecAxe* pclGraphe, int nSerie, int nCategorie) = 0;
    virtual bool vbEstMultiType(const CGraphe2DAvecAxe* pclGraphe) const = 0;
    virtual bool vbDonneesAgregees(const CGraphe2DAvecAxe* pclGraphe) const = 0;
};

// The defaults of every 2D drawer; keeps copies of the chart's two drawing
// conversion factors, which scale minimum pixel spacings.
class CDessinGrapheAvecAxeBase : public CImplInterfaceAddRefRelease<IDessinGrapheAvecAxe, CAddRefRelease> {
public:
    void vPrepareDessin(CGraphe2DAvecAxe*) override {}
    STPas vstCalculePas(CGraphe2DAvecAxe* pclGraphe) override;
    STBornesEntier vstCalculeBornesGraduations(CGraphe2DAvecAxe* pclGraphe, eGRAPHEAXE eAxe,
                                               STBornesDouble& stBornes) override;
    double vdGetPositionOptimaleAxe(CGraphe2DAvecAxe* pclGraphe, eGRAPHEAXE eAxe) override;
    STBornesEntier vstCalculeBornesCategorie(CGraphe2DAvecAxe* pclGraphe) override;
    void vAjusteParams(CGraphe2DAvecAxe*) override {}
    double vdGetOffsetGraduationsX(CGraphe2DAvecAxe*) override { return 0; }
    void vDessineValeurs(CGraphe2DAvecAxe*) override {}
    void vGetTexteGraduation(CGraphe2DAvecAxe* pclGraphe, CTString* psTexte, int nIndice, int nNiveau,
                             const CMasqueNumerique* pclMasque, eGRAPHEAXE eAxe) override;
    int vnGetTailleGraduationDefaut(CGraphe2DAvecAxe*, Graphe::CGrapheMasqueAuto&) override { return 0; }
    int vnGetNbItemLegende(const CGraphe2DAvecAxe* pclGraphe) override;
    int vnGetItemLegendeSuivant(const CGraphe2DAvecAxe* pclGraphe, int nItem) override;
    const wchar_t* vpzGetItemLegende(const CGraphe2DAvecAxe* pclGraphe, int nItem) override;
    bool vbLegendeValeur(CGraphe2DAvecAxe*) override { return false; }
    bool vbDessineAxeSurDonnees(CGraphe2DAvecAxe* pclGraphe) override;
    bool vbAfficheZeroOrdonnees(CGraphe2DAvecAxe*) override { return true; }
    double vdOffsetTexteGraduation(CGraphe2DAvecAxe*, double dValeur, eGRAPHEAXE, int) override { return dValeur; }
    int vnGetCategorieFromScreen(CGraphe2DAvecAxe*, const CPoint2D&) override { return -1; }
    bool vbTraceCarreLegende(CGraphe2DAvecAxe*, int, const tagRECT*) override { return false; }
    bool vbCalculeValeurAnim(const CGraphe2DAvecAxe*, int, int, double*) const override { return false; }
    uint32_t vcrGetCouleurCategorieWaterfall(const CGraphe2DAvecAxe*, int, int) override { return 0xFBADC0DEu; }
    double vdGetValeurGlobaleCategorie(CGraphe2DAvecAxe*, int) override { return 0; }
    const wchar_t* vcszGetFormatBulleCategorieDefaut(const CGraphe2DAvecAxe*) const override { return L""; }
    uint32_t vcrGetCouleurDonneeHeatMap(CGraphe2DAvecAxe*, int, int) override { return 0xFBADC0DEu; }
    bool vbEstMultiType(const CGraphe2DAvecAxe*) const override { return false; }
    bool vbDonneesAgregees(const CGraphe2DAvecAxe*) const override { return false; }

    // Copies the chart's horizontal and vertical drawing conversion factors.
    void _UpdateFacteurConversion(const CGraphe2DAvecAxe* pclGraphe);
    double dGetFacteurConversionX() const { return m_dFacteurConversionX; }
    double dGetFacteurConversionY() const { return m_dFacteurConversionY; }

protected:
    double m_dFacteurConversionX = 1.0;
    double m_dFacteurConversionY = 1.0;
};

// What the kinds whose horizontal axis carries discrete categories (bars,
// curves) add to the base.
class CDessinGrapheAvecAxeXDiscret : public CDessinGrapheAvecAxeBase {
public:
    STBornesDouble vstCalculeBornesOptimales(CGraphe2DAvecAxe* pclGraphe, eGRAPHEAXE eAxe) override;
    STPas vstCalculePas(CGraphe2DAvecAxe* pclGraphe) override;
    STBornesEntier vstCalculeBornesGraduations(CGraphe2DAvecAxe* pclGraphe, eGRAPHEAXE eAxe,
                                               STBornesDouble& stBornes) override;
    STBornesEntier vstCalculeBornesCategorie(CGraphe2DAvecAxe* pclGraphe) override;
    STBornesDouble vstGetBornesValeurs(const CGraphe2DAvecAxe*, eGRAPHEAXE) const override { return {}; }
    void vGetTexteGraduation(CGraphe2DAvecAxe* pclGraphe, CTString* psTexte, int nIndice, int nNiveau,
                             const CMasqueNumerique* pclMasque, eGRAPHEAXE eAxe) override;
    int veGetTypeCalculPosGraduation(CGraphe2DAvecAxe*, eGRAPHEAXE eAxe) override {
        return eAxe == GRF_AXE_CATEGORIES ? 1 : 0;
    }
    bool vbGetPositionPixel(const CGraphe2DAvecAxe* pclGraphe, EProvenanceInfo eProvenance, int nSerie,
                            int nCategorie, CPoint2D& pt, CXError* pclErreur) override;
    bool vbValeursXY(CGraphe2DAvecAxe* pclGraphe) override;
    bool vbUpdateToolTip(CGraphe2DAvecAxe* pclGraphe, CTString* psTexte) override;
    int vnGetCategorieFromScreen(CGraphe2DAvecAxe* pclGraphe, const CPoint2D& pt) override;

    // One eighth of the horizontal step: how near a time position must lie
    // to a category's time to match it.
    static double _s_dPrecisionXTemps(const CGraphe2DAvecAxe* pclGraphe);
    // ---- On a time scale, the first category at or after the axis minimum and the last at or before its maximum ----
    STBornesEntier _stGetBornesCategorieEchelleTemporelle(CGraphe2DAvecAxe* pclGraphe);
};
