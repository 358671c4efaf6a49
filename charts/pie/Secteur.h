// The flat pie, donut and half pie (chart kinds 0, 3, 10: pie; 23: donut;
// 26: half pie): the values of series 1 as slices of a disc, optionally
// with a hole, with an oblique relief towards the upper right, exploded
// slices, value labels around the disc, hit tests, tooltips and legend
// items (one item per category).
//
// Angles are radians measured clockwise from the top of the disc (12
// o'clock), the screen's y axis pointing down; pi is written 3.14159265359
// throughout, as the chart geometry of this module does. Every screen point
// goes through the module's one double-to-pixel conversion
// (charts/model/PixelGraphe.h), so an absurd chart rectangle or a value
// that is not a number never overflows.
#pragma once
#include <cstdint>

#include "base/platform/WinGDI.h"
#include "base/strings/Tstring.h"
#include "charts/model/Graphe.h"

class IPolice;
struct CPoint2D;
struct CStylo;
struct STInfoBulleGraphe;

namespace kvsecteur {
// The constants of the pie geometry.
constexpr double PI = 3.14159265359;
constexpr double DEMI_PI = 1.570796326795;
constexpr double TROIS_QUARTS = 4.7123889803850005;
constexpr double TOUR = 6.28318530718;
constexpr double HUITIEME = 0.7853981633975;
constexpr double CINQ_HUITIEMES = 3.9269908169875;
constexpr double DEGRE = 0.017453292519944444;
constexpr double PI_MOINS_DEGRE = 3.1241393610700556;
constexpr double PI_PLUS_DEGRE = 3.1590459461099445;
constexpr double SILHOUETTE = 2.3561944901925003;
// Labels of slices narrower than this (12 degrees) may be dropped.
constexpr double ANGLE_ETROIT = 0.20943951023933333;
// Warnings raised while drawing (the drawing goes on).
constexpr int WRN_LABELS_AUTOUR = GRFWRN_LABELS_AUTOUR;          // 60109
constexpr int WRN_LABELS_CHEVAUCHES = GRFWRN_LABELS_CHEVAUCHES;  // 60110
constexpr int WRN_RELIEF = GRFWRN_RELIEF;                        // 60111
// Alignment bits of a value label (s_nGetAlignementValeur).
constexpr unsigned ALIGN_DEBUT = 0, ALIGN_CENTRE_H = 1, ALIGN_FIN = 2, ALIGN_CENTRE_V = 4, ALIGN_DESSUS = 8;
}  // namespace kvsecteur

class CSecteur : public Graphe {
public:
    // nTrouDefaut: the hole in percent of the radius (0: none); bDemiSecteur:
    // non-zero for a half pie.
    CSecteur(int nTrouDefaut, int bDemiSecteur);
    ~CSecteur() override;

    // The two construction values.
    int nGetParam1() const { return m_nTrouDefaut; }
    int nGetParam2() const { return m_bDemiSecteur; }
    bool bDemiSecteur() const { return m_bDemiSecteur != 0; }

    // ---- Geometry of the last drawing ----
    // Sum of the absolute values of series 1 (CalculeSomme).
    double dGetTotal() const { return m_dTotal; }
    int nGetCentreX() const { return m_nCentreX; }
    int nGetCentreY() const { return m_nCentreY; }
    int nGetRayon() const { return m_nRayon; }
    int nGetRayonTrou() const { return m_nRayonTrou; }

    // ---- Virtual operations of the chart ----
    // The start angle of the first slice: the chart's, plus three quarters
    // of a turn for a half pie.
    double vdGetAngle() const override;
    // The chart's explosion of the slice when above 0; else the line
    // thickness of series 1 when the lighter-outline option is on and it is
    // at least 2; else 0.
    int vnGetExcentrage(int nCategorie) const override;
    // The point colour of series 1 at category n, else the palette's colour n.
    uint32_t _vcrGetCouleurSerie(int nCategorie) const override;
    void Draw() override;
    void _vMiseAJourInfoXY(int x, int y, int nFiltreSerie) override;
    // Refused: the chart model then reports 60029.
    bool _vbGetInfoPointSerieX(int nSerie, int nCategorie, CAny* pclSortie) override;
    bool _vbGetInfoPointSerieY(int nSerie, int nCategorie, CAny* pclSortie, int nProvenance) override;
    bool vbGrapheAUneSerie() const override { return true; }
    // Rebuilds the text only when the slice under the mouse changed; true
    // when the text changed (or the mouse left every slice).
    bool _vbUpdateToolTip(STInfoBulleGraphe& stInfo) override;
    void _vTraceCarreLegende(int nItem, const tagRECT* prc) override;
    // The plain value: a pie animates by angle, not by value.
    bool _vCalculeValeurAnim(int nSerie, int nCategorie, double* pdValeur) const override;
    int _vnGetNbItemLegende() override;
    const wchar_t* _vpzGetItemLegende(int nItem) override;
    int _vnGetItemLegendeSuivant(int nItem) override;
    // Paints the slices.
    virtual void DessineDonnee();

    // ---- Angles and points ----
    // The angle of a value: |v| / total of a full turn (of half a turn for a
    // half pie), times the animation factor unless nSansAnimation.
    double dGetAnglePourValeur(double dValeur, int nSansAnimation) const;
    // The point at angle a on the circle of radius (nRayon, or the disc's
    // radius for -1) + nExtra around the centre.
    CPoint2D stAngleToScreen(double dAngle, int nExtra, int nRayon) const;
    // Animation steps are running and the pie is flat.
    bool bAnimSecteur() const;
    // The point colour when set, else _vcrGetCouleurSerie.
    uint32_t __crGetCouleurCategorieSecteur(int nCategorie) const;

    // ---- Layout ----
    void CalculeSomme();
    void CalculeDisque(tagRECT rc);
    void CalculeTrou();

    // ---- Value labels ----
    // The alignment code of a label in direction a (ALIGN_* bits).
    static unsigned s_nGetAlignementValeur(double dAngle);
    void GetSizeValeur(IPolice* piPoliceLabel, IPolice* piPoliceValeur, const wchar_t* pszLabel,
                       const wchar_t* pszValeur, const wchar_t* pszPourcentage, tagSIZE* pstTaille);
    // Shrinks the radius to leave room for the labels.
    void AjusteValeur();
    // The label pass (nothing during an animation).
    void DessineValeur();
    // Places and draws one label, unless it is dropped next to the previous one.
    void DessineValeur(IPolice* piPoliceLabel, IPolice* piPoliceValeur, const wchar_t* pszLabel,
                       const wchar_t* pszValeur, const wchar_t* pszPourcentage, int x, int y, unsigned nAlign,
                       double dAngleSecteur, tagRECT* prcPrecedent);

    // ---- Hit tests and tooltips ----
    void ScreenToPolaire(tagPOINT pt, double& dAngle, double& dDistance) const;
    // The slice at an angle (the first category when none, or the total is 0).
    int nRechercheCategorie(double dAngle, double* pdValeur) const;
    void FormateBulleSecteur(int nSerie, int nCategorie, double dValeur, double dPourcentage, CTString* psTexte) const;
    // The same for any chart of the pie family (the 3D pie's tooltips too).
    static void s_FormateBulleSecteur(const Graphe& g, int nSerie, int nCategorie, double dValeur,
                                      double dPourcentage, CTString* psTexte);
    // The category of the last tooltip (-1 none) and whether it changed.
    int nGetCategorieBulle() const { return m_nCategorieBulle; }
    bool bGetBulleChangee() const { return m_bBulleChangee; }

protected:
    // One slice or a piece of one (mode 0: from pi minus one degree to the
    // end; 1: from the start to pi; 2: whole).
    void DessinePart(int nMode, double dDebut, double dFin, int nExcentrage, uint32_t crCouleur, bool bMilieuDonne,
                     double dMilieu, bool bMilieuSecteurEntier);
    // The face of a slice.
    void DessinePartFace(int nMode, double dDebut, double dFin, uint32_t crCouleur);
    // The relief behind a slice (pies without a hole).
    void DessineArriereP(int nMode, uint32_t crCouleur, double dDebut, double dFin, const CPoint2D& p1,
                         const CPoint2D& p2);
    void __DessineDonneeNormal();

private:
    // What one drawing reads of the chart's settings.
    bool bContourClair() const;
    int nEpaisseur() const;
    uint8_t nOpacite() const;
    uint32_t crContour() const;
    // A solid pen with the chart's rendering flag and line cap.
    CStylo clStyloSecteur(int nLargeur, uint32_t crCouleur) const;
    // The labels' texts of a category.
    void TextesValeur(int nCategorie, double dValeur, CTString& sLabel, CTString& sValeur,
                      CTString& sPourcentage) const;
    // The gap and margin of the labels (drawing metrics times the zoom).
    int nEcartValeur() const;
    int nMargeBord() const;

    double m_dTotal = 0;
    int32_t m_nCentreX = 0;
    int32_t m_nCentreY = 0;
    int32_t m_nRayon = 0;
    int32_t m_nTrouDefaut;
    int32_t m_nRayonTrou = 0;
    int32_t m_bDemiSecteur;
    // Tooltip state.
    int m_nCategorieBulle = -1;
    bool m_bBulleChangee = false;
};
