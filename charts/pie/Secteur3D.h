// The 3D pie, 3D donut and 3D half pie (chart kinds 31, 29 and 30, and the
// flat pies the drawing entry switches to them): the values of series 1 as
// portions of a cylinder or of a ring, built, projected, sorted and shaded
// by the charts' 3D engine (charts/3d), with value labels placed on the 2D
// projection, hit tests through the projected portions, tooltips and legend
// items. A new portion is made for every slice at each drawing and kept
// until the next one for the hit tests and the labels.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "base/gdi/Rectangle2D.h"
#include "base/platform/WinGDI.h"
#include "charts/3d/Cylindre.h"
#include "charts/3d/Univers3D.h"
#include "charts/model/Graphe.h"

struct STInfoBulleGraphe;

class CSecteur3D : public Graphe {
public:
    // nTrou: the hole percentage (below 1: none, and the chart's own is then
    // ignored); bDemiSecteur: non-zero for a half pie.
    CSecteur3D(int nTrou, int bDemiSecteur);
    ~CSecteur3D() override;

    // The two construction values.
    int nGetParam1() const { return m_nParam1; }
    int nGetParam2() const { return m_bDemiSecteur; }
    bool bDemiSecteur() const { return m_bDemiSecteur != 0; }
    // Sum of the absolute values of series 1 at the last drawing.
    double dGetTotal() const { return m_dTotal; }
    int nGetNbSegment() const { return m_nNbSegment; }
    int nGetResolution() const { return m_nResolution; }
    // The portions of the last drawing, in drawing order, and their scene.
    int nGetNbPortions() const { return static_cast<int>(m_tabPortions.size()); }
    CCylindre* pclGetPortion(int i) const { return m_tabPortions[size_t(i)].get(); }
    CUnivers3D& clGetUnivers() { return m_clUnivers; }

    // ---- Virtual operations of the chart ----
    // The chart's start angle plus a half turn (a quarter for a half pie).
    double vdGetAngle() const override;
    void Draw() override;
    void _vMiseAJourInfoXY(int x, int y, int nFiltreSerie) override;
    // Refused: the chart model then reports 60029.
    bool _vbGetInfoPointSerieX(int, int, CAny*) override { return false; }
    bool _vbGetInfoPointSerieY(int, int, CAny*, int) override { return false; }
    bool vbGrapheAUneSerie() const override { return true; }
    bool _vbUpdateToolTip(STInfoBulleGraphe& stInfo) override;
    int _vnGetNbItemLegende() override;
    const wchar_t* _vpzGetItemLegende(int nItem) override;
    int _vnGetItemLegendeSuivant(int nItem) override;
    void _vTraceCarreLegende(int nItem, const tagRECT* prc) override;

private:
    bool bPlat() const;
    bool bLabelsAutour() const;
    bool bLabelsChevauchement() const;
    // Series 1's value at c when it has one that is a finite number.
    bool bValeur(int c, double* pd) const;
    void __AjusteRectangleGraphe(tagRECT& rc);
    void __InitUnivers(const tagRECT& rc);
    void __DessinePortions();
    void __DessineLabels(const tagRECT& rc);
    CPoint2D __clGetPosTexte(int i, int W, int H, double dRetrait) const;
    CPoint2D __clCalculePositionTexte(int i, int W, int H, bool& bOk);
    int __nGetPartSuivante(int c) const;
    int __nGetPartPrecedente(int c) const;
    void TextesValeur(int nCategorie, double dValeur, CTString& sLabel, CTString& sValeur,
                      CTString& sPourcentage) const;
    int nEcartValeur() const;

    int32_t m_bDemiSecteur;
    int32_t m_nParam1;
    int32_t m_nTrou;
    int32_t m_nNbSegment = 60;
    int32_t m_nResolution = 500;
    std::vector<std::unique_ptr<CCylindre>> m_tabPortions;
    std::vector<CRectangle2D> m_tabLabels;
    CUnivers3D m_clUnivers;
    CCamera m_clCamera;
    double m_dTotal = 0;
    // Tooltip state.
    int m_nCategorieBulle = -1;
};
