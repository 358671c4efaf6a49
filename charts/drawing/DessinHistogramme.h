// Bars on discrete categories. CDessinGrapheAvecBarres is the base of every
// drawer that draws values as bars; CDessinHistogramme is the bar chart
// drawer (chart kinds 4 and 27, series of kind 1 in a mixed chart): the
// bars of every series of kind 1 side by side in each category.
//
// A category owns one unit of the horizontal axis (its cell runs from
// category - 0.5 to category + 0.5); its pixel size is the axis scale.
// vAjusteParams sets the bar width and the spacing left at each end of a
// category's group, both signed like the scale (negative on a backward
// category axis), and every later step of the drawing reads them.
#pragma once
#include "charts/drawing/BarresEtroites.h"
#include "charts/drawing/DessinGrapheAvecAxe.h"
#include "charts/axes/EchantilloneurGraphe.h"

class IIterateurCategorie;
class IPolice;

class CDessinGrapheAvecBarres : public CDessinGrapheAvecAxeXDiscret {
public:
    int veGetPositionnementValeurs(CGraphe2DAvecAxe*) override { return 1; }
    // Horizontal axis: a = ceil(min), b = floor(max), n = ceil((b - a + 1)
    // / step) - 1; indexes (0, n); low a and high (n + 1) x step + a - 1
    // unless the user fixed them. Other axes: the discrete rule.
    STBornesEntier vstCalculeBornesGraduations(CGraphe2DAvecAxe* pclGraphe, eGRAPHEAXE eAxe,
                                               STBornesDouble& stBornes) override;
    // The tooltip of a stock-style item (min, max, open, close).
    void FormateBulleBourse(CGraphe2DAvecAxe* pclGraphe, int nSerie, int nCategorie, double dMin, double dMax,
                            double dDebut, double dFin, CTString* psTexte) const;
};

class CDessinHistogramme : public CDessinGrapheAvecBarres {
public:
    // Bounds: the discrete rule (the value axes always contain 0).
    STBornesDouble vstCalculeBornesOptimales(CGraphe2DAvecAxe* pclGraphe, eGRAPHEAXE eAxe) override;
    // Bar width and spacing from the horizontal scale, the spacing setting
    // and the bars per category: the spacing is dropped when it leaves
    // bars narrower than 5 pixels.
    void vAjusteParams(CGraphe2DAvecAxe* pclGraphe) override;
    void vDessine(CGraphe2DAvecAxe* pclGraphe) override;
    void vDessineValeurs(CGraphe2DAvecAxe* pclGraphe) override;
    void vGetInfoXY(CGraphe2DAvecAxe* pclGraphe, const CPoint2D& pt, int nFiltreSerie,
                    CGrapheInfoXY& clInfo) override;
    bool vbGetPositionPixel(const CGraphe2DAvecAxe* pclGraphe, EProvenanceInfo eProvenance, int nSerie,
                            int nCategorie, CPoint2D& pt, CXError* pclErreur) override;
    // A small picture of three rising bars in the series' colour.
    bool vbTraceCarreLegende(CGraphe2DAvecAxe* pclGraphe, int nItem, const tagRECT* prc) override;
    // Kind 27 lists its series backwards (top to bottom as drawn).
    int vnGetItemLegendeSuivant(const CGraphe2DAvecAxe* pclGraphe, int nItem) override;
    double vdOffsetTexteGraduation(CGraphe2DAvecAxe* pclGraphe, double dValeur, eGRAPHEAXE eAxe,
                                   int nNiveau) override;
    bool vbDonneesAgregees(const CGraphe2DAvecAxe* pclGraphe) const override;

    // Identity.
    int veGetTypeGraphique() override { return 1; }
    int vnNbBarres(CGraphe2DAvecAxe* pclGraphe) override;
    bool vbBarresSuperposees() override { return false; }
    int vnGetPasSerie(const CGraphe2DAvecAxe*, int) const override { return 1; }
    double vdGetOffsetGraduationsX(CGraphe2DAvecAxe*) override { return 0.5; }

    // The bar of (series, category) at x when the chart has a value there.
    void DessineBarre(CGraphe2DAvecAxe* pclGraphe, int nSerie, int nCategorie, double x, int nBase,
                      uint32_t crCouleur, uint32_t crBordure, int bSecondaire);
    // The same with the value asked of the category iterator.
    void DessineBarre(CGraphe2DAvecAxe* pclGraphe, int nSerie, IIterateurCategorie* piIterateur, double x,
                      int nBase, uint32_t crCouleur, uint32_t crBordure, int bSecondaire);
    // One bar from nBase to the value's screen position.
    void __DessineBarre(CGraphe2DAvecAxe* pclGraphe, double dValeur, int bSecondaire, int nSerie, double x,
                        int nBase, uint32_t crCouleur, uint32_t crBordure);
    // One value label next to a bar end (placed by the axis directions).
    void DessineValeur(CGraphe2DAvecAxe* pclGraphe, IPolice* piPolice, int nPosition, int nFin,
                       const wchar_t* pszTexte);
    uint32_t _crGetCouleurBarre(CGraphe2DAvecAxe* pclGraphe, int nSerie);
    // The chart's aggregation algorithm; 1 on a time scale whose algorithm is 0.
    int _eGetAlgoAgregation(const CGraphe2DAvecAxe* pclGraphe) const;
    double __dCalculeTailleMinBarreAgregee(CGraphe2DAvecAxe* pclGraphe);
    bool __bMiseAJourInfoXYHisto(CGraphe2DAvecAxe* pclGraphe, double x, double y, double ySecondaire,
                                 CGrapheInfoXY& clInfo);

    double dGetLargeurBarre() const { return m_dLargeurBarre; }
    int nGetEspacement() const { return m_nEspacement; }

    // ---- Aggregated categories ----
    // The groups' distance in pixels: floor(bars per category x bar width).
    int _nDistanceAgregation(CGraphe2DAvecAxe* pclGraphe);
    // The walk over the categories to draw: aggregated groups when an
    // algorithm is in force, else one category at a time.
    IIterateurCategorie* _piParcoursCategories(CGraphe2DAvecAxe* pclGraphe, int nPremiere, int nDerniere);
    // Where the bars of the iterator's current item start: at the category's
    // time on a time axis (false when it has none), at its group's first
    // category when it stands for a group, else x as it is.
    bool _bDebutCategorie(CGraphe2DAvecAxe* pclGraphe, IIterateurCategorie* piIter, bool bNaturel, bool bTemps,
                          double& x);
    // The hit test when categories are aggregated: the group under the
    // point, the series by the place within the group's bars, the group's
    // aggregated value.
    bool _bInfoXYAgrege(CGraphe2DAvecAxe* pclGraphe, double x, double y, double ySecondaire, CGrapheInfoXY& clInfo);

protected:
    // What the bars of one series share in a drawing.
    struct STSerieBarres {
        int nSerie = 0;
        int bSecondaire = 0;
        int nBase = 0;             // the base's screen position on the series' axis
        uint32_t crCouleur = 0;    // the series' colour
        uint32_t crBordure = 0;    // the outline of a bar of that colour
        uint8_t nOpacite = 255;
        const wchar_t* pszImage = nullptr;  // the series' image, null without one
    };
    // The bar of a series at x (__DessineBarre with what the series shares):
    // one at most two pixels across the category axis with no pixel inside
    // its outline waits in m_clBarresEtroites while the drawing allows it
    // (no relief); anything else has the waiting bars painted first.
    void _DessineBarreSerie(CGraphe2DAvecAxe* pclGraphe, const STSerieBarres& st, double dValeur, double x,
                            uint32_t crCouleur, uint32_t crBordure);

    double m_dLargeurBarre = 0;
    int32_t m_nEspacement = 0;
    CBarresEtroites m_clBarresEtroites;
    bool m_bBarresEtroites = false;
    // What the sampler reads of the chart when it groups categories:
    // the category axis position of each category (whatever the axis
    // orientation) and the chart's values. It lives with the drawer, since
    // the cached samples keep it.
    class CSourceAgregation : public ISourceEchantillon {
    public:
        const CGraphe2DAvecAxe* pclGraphe = nullptr;
        bool vbGetPositionEcran(int nSerie, int nCategorie, CPoint2D& pt) const override;
        bool vbGetValeur(int nSerie, int nCategorie, double& dValeur) const override;
    };
    CSourceAgregation m_clSourceAgregation;
};

// The drawer of a chart kind with axes (count 1): a CDessinHistogramme for
// kinds 4 and 27, a CDessinHistoEmpile for 28 and 40, a CDessinGrapheBulle
// for 32, a CDessinGrapheComposite for 1, 2, 5 to 9, 24 and 35; null for the
// kinds whose drawer is not written yet.
IDessinGrapheAvecAxe* pclNouveauDessinGrapheAvecAxe(int eTypeGraphique);
