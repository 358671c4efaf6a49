// The chart object of every 2D chart kind with axes (bars, curves, areas,
// scatter, bubbles, heat map, two-sided bars, composite charts). It owns the
// three axes (values 0, categories 1, secondary values 2), their bounds,
// steps and graduation numbers, the linear screen transform of each axis,
// the origins and the sides of the graduation texts. Everything that
// depends on the chart kind is asked of its drawer (IDessinGrapheAvecAxe,
// charts/drawing), which the chart owns.
//
// Pixel positions are floor(v + 0.5) of the double position, kept within
// the module's pixel bound (charts/model/PixelGraphe.h).
#pragma once
#include <cstdint>

#include "base/gdi/Rectangle2D.h"
#include "base/platform/WinGDI.h"
#include "charts/axes/Axe.h"
#include "charts/axes/LibelleGraduation.h"
#include "charts/model/Graphe.h"
// ---- The time scale of the category axis ----
#include "charts/model/EchelleTemporelle.h"

class IDessinGrapheAvecAxe;
class CTString;
// ---- The settings of a nine-image bar (with the nine-image drawer) ----
struct STParam9Images;

// The drawer that a 2D or 3D chart with axes takes.
enum eDessinGraphe : int {
    DESSIN_COMPOSITE = 0,     // CDessinGrapheComposite
    DESSIN_HISTOGRAMME = 1,   // CDessinHistogramme
    DESSIN_HISTO_EMPILE = 2,  // CDessinHistoEmpile
    DESSIN_BULLE = 3,         // CDessinGrapheBulle
    DESSIN_HEATMAP = 4,       // CDessinHeatMap
    DESSIN_COURBE = 5,        // CDessinGrapheCourbe (0)
    DESSIN_COMPOSITE_3D = 6,  // CDessinGrapheComposite3D
};

// What a screen point is converted to by vbCoordEcranVersGraphe.
enum eGRAPHEINFOXY_COORD : int {
    GRF_COORD_X = -1,           // category-axis value of the point's x
    GRF_COORD_Y = -2,           // values-axis value of the point's y
    GRF_COORD_Y_SECONDAIRE = -3,  // secondary-axis value of the point's y
    GRF_COORD_CATEGORIE = -4,   // category number at the point's x
};

// Position settings of the axes (grAxePosition).
enum : int32_t { GRF_POSITION_AXE_MIN = -20001, GRF_POSITION_AXE_MAX = -20002 };

class CGraphe2DAvecAxe : public Graphe {
public:
    // Takes the drawer's reference (null: a chart whose kind has no drawer
    // yet; it draws its frame and answers neutral values).
    explicit CGraphe2DAvecAxe(IDessinGrapheAvecAxe* piDessin, eDessinGraphe eDessin = DESSIN_COMPOSITE);
    // A chart of a kind whose drawer is not written yet: no drawer, the kind
    // recorded.
    explicit CGraphe2DAvecAxe(eDessinGraphe eDessin);
    ~CGraphe2DAvecAxe() override;
    // ---- The drawing pipeline (Graphe2DAvecAxeDessin.cpp) ----
    void Draw() override;
    CGraphe2DAvecAxe* vpclCastToGraphe2DAvecAxe() override { return this; }
    const CGraphe2DAvecAxe* vpclCastToGraphe2DAvecAxe() const override { return this; }
    eDessinGraphe eGetDessin() const { return m_eDessin; }
    IDessinGrapheAvecAxe* piGetDessin() const { return m_piDessin; }

    // ---- Step rule (CalculPas.cpp) ----
    // The graduation step (1, 2 or 5 times a power of ten, or 10 times with
    // bAutoriseDix) for a range shown over nLongueurPixels with at least
    // nMinPixels between graduations: range 0 gives 1, otherwise
    // s_dCalcPas2(nLongueurPixels / range, ...).
    static double s_dCalcPas(double dPlage, int nMinPixels, int nLongueurPixels, int bPasEntiers, int bAutoriseDix,
                             const wchar_t* pszMasque);
    // The same from a scale in pixels per unit. A mask without decimals
    // forces whole steps (rounded up). A scale or pixel count that is not
    // positive and finite gives 1; a step past the largest double gives the
    // largest double.
    static double s_dCalcPas2(double dEchelle, double dMinPixels, int bPasEntiers, int bAutoriseDix,
                              const wchar_t* pszMasque);

    // ---- Axes ----
    // 2 the secondary values axis, 1 the category axis, any other the values axis.
    const CAxe& clGetAxe(int eAxe) const;
    CAxe& clGetAxeNoConst(int eAxe);
    // A secondary-axis mode 1 to 3 (Graphe::eGetAxeSecondaire).
    bool bAxeSecondaire() const { return eGetAxeSecondaire() != 0; }
    // Orientation flags of the drawing parameters.
    bool bAxeXHorizontal() const { return clGetParamDessin().stDivers.bHorizontalCategorie != 0; }
    bool bAxeHVersDroite() const { return clGetParamDessin().stDivers.bHorizontalVersDroite != 0; }
    bool bAxeVVersHaut() const { return clGetParamDessin().stDivers.bVerticalVersHaut != 0; }

    // ---- Conversions ----
    int nXToScreen(double x) const;
    int vnXToScreen(double x) const override { return nXToScreen(x); }
    // bSecondaire picks the secondary axis only when the chart has one.
    int nYToScreen(double v, int bSecondaire) const;
    int vnYToScreen(double v) const override { return nYToScreen(v, 0); }
    // (category position, value position), swapped when the category axis
    // is vertical.
    CPoint2D stXYToScreen(double x, double v, int bSecondaire) const;
    // 0 when the scale is 0.
    double dScreenToX(int px) const;
    double vdScreenToX(int px) const override { return dScreenToX(px); }
    // bSecondaire reads the secondary axis only when the chart has one.
    double dScreenToY(int py, int bSecondaire) const;
    double vdScreenToY(int py) const override { return dScreenToY(py, 0); }
    // kind -1, -2, -3, -4 (eGRAPHEINFOXY_COORD); any other kind: false.
    using Graphe::vbCoordEcranVersGraphe;
    bool vbCoordEcranVersGraphe(const CPoint2D& pt, int eType, double& dSortie) const;
    // L(v): log10(|v|), and -1 for 0; and 10 to the power p.
    static double _s_dConvertLog(double v);
    static double _s_dConvertExp(double p);

    // ---- Graduation values and texts ----
    double dGradX(int i) const;
    double dGradY(int i, int bSecondaire) const;
    void GetGradX(int i, int nNiveau, CTString* psTexte, const CMasqueNumerique* pclMasque);
    void GetGradY(int i, int nNiveau, CTString* psTexte, const CMasqueNumerique* pclMasque, int bSecondaire);
    double dOffsetTexteGraduation(double dValeur, eGRAPHEAXE eAxe, int nNiveau);

    // ---- Model steps of a drawing (called in this order by the pipeline) ----
    void CalculeBornes();
    void CalculeBornesValeursVisibles();
    void ChangeBorne();
    void CalculePas();
    void CalculeGraduationX();
    void CalculeGraduationY();
    void CalculeAxeX();
    void CalculeAxeY();
    void CalculeOrigine();
    void CalculePositionGraduation();
    // The first and last categories to draw, from the drawer.
    void CalculeCategoriesVisibles();
    // The plot rectangles of the values axis and of the secondary axis: the
    // plot rectangle, or its halves in secondary modes 2 and 3.
    tagRECT clGetRectCourantPrimaire() const;
    tagRECT clGetRectCourantSecondaire() const;

    // ---- Results of a drawing ----
    const tagRECT& rcGetRectGraphe() const { return m_rcGraphe; }
    void SetRectGraphe(const tagRECT& rc) { m_rcGraphe = rc; }
    const CPoint2D& ptGetOrigine() const { return m_ptOrigine; }
    const CPoint2D& ptGetOrigineSecondaire() const { return m_ptOrigineSecondaire; }
    bool bGetLabelsAuDessus() const { return m_bLabelsAuDessus != 0; }
    bool bGetLabelsADroite() const { return m_bLabelsADroite != 0; }
    int nGetPremiereCategorieVisible() const { return m_nPremiereCategorieVisible; }
    int nGetDerniereCategorieVisible() const { return m_nDerniereCategorieVisible; }
    double dGetMinValeurVisible() const { return m_dMinValeurVisible; }
    double dGetMaxValeurVisible() const { return m_dMaxValeurVisible; }
    // Category direction ("AxeHDroite" when the category axis is horizontal,
    // "AxeVHaut" otherwise) and values direction, set at each drawing.
    int nGetSensCategorie() const { return m_bSensCategorie; }
    int nGetSensValeurs() const { return m_bSensValeurs; }
    void MiseAJourSens();
    bool bDessinAxeEnCours() const { return m_bDessinAxe != 0; }
    void SetDessinAxeEnCours(bool b) { m_bDessinAxe = b; }
    // How values sit on categories as the drawer answered at the last
    // origin computation (1 bars between graduations, 0 on them).
    int nGetPositionnement() const;

    // ---- Sizes ----
    int nGetMargeTexteGraduation() const;
    int nGetPreferredSizeGradXPixel() const;
    int nGetMinPixelGradX(int nMinPixels, IPolice* piPolice);
    void GetTailleEtiquetteCategorie(IPolice* piPolice, int nLargeurMin, tagSIZE& stTaille);
    int nGetPosBasOrigineAxeDonnee() const;
    int nGetPosHautOrigineAxeDonnee() const;
    int nGetPosGaucheOrigineAxeDonnee() const;
    int nGetPosDroiteOrigineAxeDonnee() const;
    int nGetTailleGraduationStandard(Graphe::CGrapheMasqueAuto& clMasque);

    // ---- Limits and zoom ----
    void GetOrigineXReelle(double* pdMin, double* pdMax) const override;
    void GetOrigineYReelle(double* pdMin, double* pdMax) const override;
    void vGetBorneZoomX(double* pdMin, double* pdMax) const override;
    void vGetBorneZoomY(double* pdMin, double* pdMax) const override;
    void vSauveBornesZoom() override;
    void vResetBornesZoom() override;
    double vdGetPasXReel() const override { return m_clAxeX.dPas; }

    // ---- Queries of the language layer (CAny holds a 32-bit integer) ----
    bool _vbGetBorneXAxe(int eAxe, int eQuoi, CAny* pclSortie) override;
    bool _vbGetBorneYAxe(int eAxe, int eQuoi, CAny* pclSortie) override;
    bool _vbGetMinYSerie(int nSerie, CAny* pclSortie) override;
    bool _vbGetMaxYSerie(int nSerie, CAny* pclSortie) override;
    bool _vbGetInfoPointSerieX(int nSerie, int nCategorie, CAny* pclSortie) override;
    bool _vbGetInfoPointSerieY(int nSerie, int nCategorie, CAny* pclSortie, int nProvenance) override;

    // ---- Forwarded to the drawer ----
    int vnGetPasSerie(int nSerie) const override;
    void _vMiseAJourInfoXY(int x, int y, int nFiltreSerie) override;
    bool _vbLegendevaleur() override;
    int _vnGetNbItemLegende() override;
    const wchar_t* _vpzGetItemLegende(int nItem) override;
    int _vnGetItemLegendeSuivant(int nItem) override;
    void _vTraceCarreLegende(int nItem, const tagRECT* prc) override;
    bool vbValeursXY() const override;
    double vdGetMinValeurX() const override;
    double vdGetMaxValeurX() const override;
    double vdGetMinValeurY() const override;
    double vdGetMaxValeurY() const override;
    unsigned int vcrGetCouleurCategorieWaterfall(int nCategorie) const override;
    double vdGetValeurGlobaleCategorie(int nCategorie) const override;
    const wchar_t* vcszGetFormatBulleCategorieDefaut() const override;
    unsigned int vcrGetCouleurDonneeHeatMap(double dValeur) const override;
    bool vbEstMultiType() const override;
    // The chart registered in the module under the child chart's name (the
    // drawing parameters' name when set, else the requested one); null when
    // none has it, or when it is this chart itself.
    Graphe* vpclGetFils() const override;
    int vnGetCategorieFromScreen(int x, int y) const override;
    int nNbBarresTotales();
    bool bAfficheZeroOrdonnees();
    void CalculeAutre();
    void DessineDonnees();
    void DessineValeur();
    // The screen point of (series, category): false without a drawer.
    using Graphe::vbGetPositionEcran;
    bool vbGetPositionEcran(int nSerie, int nCategorie, CPoint2D& pt) const override;
    using Graphe::vbGetValeur;
    bool vbGetValeur(int nSerie, int nCategorie, double* pdValeur) const override;
    void vSauveAnciennesValeurs() override;
    // The drawer's value at the current animation step, else the chart's
    // interpolation.
    bool _vCalculeValeurAnim(int nSerie, int nCategorie, double* pdValeur) const override;

    // ---- The time scale of the category axis ----
    // Initialised at each drawing when the categories are on a time scale
    // (Graphe::bEchelleTemporelle and date or duration labels).
    const CEchelleTemporelle& clGetEchelleTemporelle() const { return m_clEchelleTemporelle; }
    CEchelleTemporelle& clGetEchelleTemporelle() { return m_clEchelleTemporelle; }
    // The chart draws its category axis as a time axis (the scale was
    // initialised by the last bounds computation).
    bool bEchelleTemporelleActive() const { return m_clEchelleTemporelle.eGetType() != CEchelleTemporelle::TYPE_AUCUN; }
    // Whether the category minimum (maximum) is fixed: by the user, or by
    // the time scale's bounds (dates or durations set as bounds, the
    // real-time window). Graduation rounding does not widen a fixed bound.
    bool bOrigineXMin() const;
    bool bOrigineXMax() const;

    // ---- Test hooks ----
    // Sets the last drawing's results directly.
    void SetOriginePourTest(const CPoint2D& pt, const CPoint2D& ptSecondaire) {
        m_ptOrigine = pt;
        m_ptOrigineSecondaire = ptSecondaire;
    }

    // ---- Drawing pipeline, titles, graduations, grids, axes ----
    // The drawing of the chart (Graphe2DAvecAxeDessin.cpp): layout, frame,
    // grids, axes, ticks, data through the drawer, then the texts.
    // A graduation text to place along an axis.
    struct STDescDessinGraduation {
        IPolice* piPolice = nullptr;
        int bAxeHorizontal = 1;  // along a horizontal axis
        int nPosition = 0;       // along the axis, in pixels
        const wchar_t* pszTexte = nullptr;
        int bHorizontal = 1;     // the text itself is horizontal
        int nAngle = 0;          // degrees
        int bSecondaire = 0;
        int nNiveau = 0;
    };
    // Bands of the axis titles taken off the plot rectangle.
    void AjusteTitreAxe();
    // Writes the titles within the rectangle saved before the bands.
    void DessineTitreAxe(const tagRECT& rcSauve);
    void CalculeOrientationGraduation();
    // Moves the plot sides inward by what the texts pass them.
    void AjusteEncombrement();
    void DessineCadre();
    void DessineCadreRect(const tagRECT& rc);
    void DessineGraduation(CAxe& clAxe, const STDescDessinGraduation& st, ETypeDessinTexteGraphe eMode,
                           tagSIZE* pstTaille);
    void DessineGraduationX();
    void DessineGraduationY();
    // Whether the category (resp. values, secondary) texts are horizontal
    // (last orientation computed).
    bool bGraduationXHorizontale() const { return m_bGradXHorizontale != 0; }
    bool bGraduationYHorizontale() const { return m_bGradYHorizontale != 0; }
    // Grids, axis lines, ticks and primitives (Graphe2DAvecAxeTraits.cpp).
    void DessineQuadrillageX();
    void DessineQuadrillageXRect(const tagRECT& rc);
    void DessineQuadrillageY();
    void DessineAxe();
    // eGraduation 0 category tick, 1 values tick; nLongueur <= 0 default.
    void DessineTrait(int bAxeVertical, int nPosition, int eGraduation, int bSecondaire, int nLongueur, int nOffset);
    void DessineTraitX();
    void DessineTraitY();
    void _DessineLigneSeparationNiveau(int nPosition, const CCouleur& clRelief, const CCouleur& clCote);
    void ClipRect(const tagRECT* prc);
    void ClipAxeH(int bSecondaire);
    void ClipAxeV(int bSecondaire);
    // Colours: line, relief fill, side of the relief bands.
    void DessineLigneH(int x1, int x2, int y, const CCouleur& clLigne, const CCouleur& clRelief, const CCouleur& clCote);
    void DessineLigneV(int y1, int y2, int x, const CCouleur& clLigne, const CCouleur& clRelief, const CCouleur& clCote);
    // Chart-direction coordinates (category position, value position).
    void DessineLigneX(int x1, int x2, int y, const CCouleur& clLigne, const CCouleur& clRelief, const CCouleur& clCote);
    void DessineLigneY(int y1, int y2, int x, const CCouleur& clLigne, const CCouleur& clRelief, const CCouleur& clCote);
    void DessineRectangle(int x1, int y1, int x2, int y2, const CCouleur& clFond, const CCouleur& clBord,
                          uint8_t nOpacite);
    void DessineRectangleXY(int x1, int y1, int x2, int y2, const CCouleur& clFond, const CCouleur& clBord,
                            uint8_t nOpacite);
    // A bar drawn from a nine-part image through the nine-image hook; a plain
    // rectangle with a black border when there is no hook or it fails.
    void DessineRectangleXY9Images(int x1, int y1, int x2, int y2, const CCouleur& clFond, const wchar_t* pszImage,
                                   const STParam9Images& stParam, uint8_t nOpacite);
    // Draws a nine-image bar at (x, y) of size (cx, cy) turned by nAngle
    // degrees in the bar's colour; false when it cannot (charts/drawing/Barre9Image.h).
    static bool (*s_pfnDessineBarre9Images)(CGraphe2DAvecAxe* pclGraphe, const wchar_t* pszImage,
                                            const STParam9Images& stParam, int x, int y, int cx, int cy,
                                            int nAngle, uint8_t nOpacite, const CCouleur& clCouleur);

private:
    // The widened bounds of the values axes unless they are user bounds.
    void __CalculeGraduationAxeValeurs(eGRAPHEAXE eAxe, int bPrendBornes);
    // The transform of an axis on [d0, d1] (pixels) for bounds [min, max].
    double __dEchelleValeurs(const CAxe& clAxe, double d0, double d1) const;
    double __dTransforme(const CAxe& clAxe, double v) const;
    bool __bSecondaireUtilise(int bSecondaire) const { return bSecondaire && bAxeSecondaire(); }

    eDessinGraphe m_eDessin = DESSIN_COMPOSITE;
    CAxe m_clAxeX;            // axis 1
    CAxe m_clAxeY;            // axis 0
    CAxe m_clAxeYSecondaire;  // axis 2
    tagRECT m_rcGraphe{};     // plot rectangle
    CPoint2D m_ptOrigine{};
    CPoint2D m_ptOrigineSecondaire{};
    int32_t m_bLabelsAuDessus = 0;
    int32_t m_bLabelsADroite = 0;
    int32_t m_bSensCategorie = 1;
    int32_t m_bSensValeurs = 1;
    int32_t m_nPremiereCategorieVisible = 0;
    int32_t m_nDerniereCategorieVisible = 0;
    double m_dMinValeurVisible = 0;
    double m_dMaxValeurVisible = 0;
    int32_t m_bDessinAxe = 0;
    int32_t m_ePositionnement = 0;
    IDessinGrapheAvecAxe* m_piDessin = nullptr;
    // ---- The time scale ----
    CEchelleTemporelle m_clEchelleTemporelle;
    // ---- Orientation of the graduation texts ----
    int32_t m_bGradXHorizontale = 1;
    int32_t m_bGradYHorizontale = 1;
    int32_t m_bGradY2Horizontale = 1;
};
