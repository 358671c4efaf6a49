// The funnel chart (chart kind 33): the values of one series as horizontal
// slices stacked from the top of a funnel outline down to its neck, their
// heights (or areas) proportional to the values, each with its optional
// category label, value and percentage. The outline's width falls linearly
// from the full width at the top to the neck width, then stays at the neck
// width; a depth draws each slice's top as an ellipse and its bottom as an
// arc. The hit test and the tooltip use the slices of the last drawing.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "base/gdi/Rectangle2D.h"
#include "charts/model/Graphe.h"

class CEntonnoir : public Graphe {
public:
    // One slice (pixels unless stated).
    struct STInfoPortion {
        double dHaut = 0;          // from the funnel's top to the slice's top
        double dHauteurTronc = 0;  // the part in the sloping cone
        double dHauteurCol = 0;    // the part in the neck
        double dLargeurHaut = 0;   // width of the top edge
        double dLargeurBas = 0;    // width of the bottom edge (the neck width in the neck)
        double dAire = 0;          // share of the outline's area
        double dValeur = 0;        // the value drawn (1 without value)
        int32_t nCategorie = 0;    // 0-based category index
    };

    // Layout modes.
    enum : int32_t { MODE_HAUTEUR = 0, MODE_AIRE = 1 };

    CEntonnoir() = default;
    ~CEntonnoir() override;

    uint32_t _vcrGetCouleurSerie(int nCategorie) const override;
    void Draw() override;
    void _vMiseAJourInfoXY(int x, int y, int) override;
    // Refused: the chart model then reports 60029.
    bool _vbGetInfoPointSerieX(int, int, CAny*) override { return false; }
    bool _vbGetInfoPointSerieY(int, int, CAny*, int) override { return false; }
    bool vbGrapheAUneSerie() const override { return true; }
    bool _vbUpdateToolTip(STInfoBulleGraphe& stInfo) override;
    int _vnGetNbItemLegende() override;
    const wchar_t* _vpzGetItemLegende(int nItem) override;

    // ---- Settings of the funnel ----
    // Neck height and width in percent of the funnel's height and width.
    void SetCol(int nHauteurPourcent, int nLargeurPourcent) {
        m_nPourcentHauteurCol = nHauteurPourcent;
        m_nPourcentLargeurCol = nLargeurPourcent;
    }
    void SetModeCalcul(int e) { m_eModeCalcul = e; }
    // The first category is the reference of the percentages, drawn as no slice.
    void SetPremiereCategorieReference(bool b) { m_bPremiereReference = b; }
    void SetContourAutomatique(bool b) { m_bContourAuto = b; }

    // ---- The geometry of the last drawing ----
    int nGetHauteurCol() const { return m_nHauteurCol; }
    int nGetLargeurCol() const { return m_nLargeurCol; }
    int nGetAire() const { return m_nAire; }
    double dGetTotal() const { return m_dTotal; }
    const CRectangle2D& rGetEntonnoir() const { return m_rcEntonnoir; }
    int nGetNbPortion() const { return static_cast<int>(m_tabPortion.size()); }
    const STInfoPortion& stGetPortion(int i) const { return *m_tabPortion[static_cast<size_t>(i)]; }

private:
    bool __bCalculeVariables(const tagRECT& rc);
    bool __bCalculeAireDonnees();
    bool __bCalculePortions_Hauteur();
    bool __bCalculePortions_Aire();
    void __CalculeEspacement(double k);
    bool __bDessinePortions();
    bool __bDessinePortion(const STInfoPortion& st);
    bool __bDessineTextePortion(const STInfoPortion& st);
    void __EmptyPortions() { m_tabPortion.clear(); }
    double __dCalculeYSuivant(double y, double dAire, double k) const;
    double __dCalculAireTrapeze(double y1, double y2, double k) const;
    // The slope: twice the cone height over the width the cone loses (0
    // when it loses none).
    double __dPente() const;
    // The outline's width at a depth from the top.
    double __dLargeur(double y, double k) const;
    // The first category counted (1 under the reference option).
    int __nPremiereCategorie() const { return m_bPremiereReference ? 1 : 0; }

    int32_t m_nHauteurCol = 0;
    int32_t m_nLargeurCol = 0;
    int32_t m_nAire = 0;
    CRectangle2D m_rcEntonnoir;
    std::vector<std::unique_ptr<STInfoPortion>> m_tabPortion;
    double m_dTotal = 0;

    int32_t m_nPourcentHauteurCol = 10;
    int32_t m_nPourcentLargeurCol = 10;
    int32_t m_eModeCalcul = MODE_HAUTEUR;
    bool m_bPremiereReference = false;
    bool m_bContourAuto = true;
    // The series and category of the last tooltip.
    int32_t m_nSerieBulle = -1;
    int32_t m_nCategorieBulle = -1;
};
