// CPath: a recorded sequence of path commands with their parameters, handed
// to the painter to stroke, fill or clip (IPeintre::DessineContourPath,
// RemplitPath, ClipPath) and filled by it with a text outline. Also the
// builders of rounded rectangles and of the Bezier form of an arc.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "base/gdi/Matrice.h"
#include "base/gdi/Rectangle2D.h"

class CPath {
public:
    // Commands and the parameters each appends, in order.
    enum eCMD : int32_t {
        CMD_DEBUT = 0,      // start of a figure
        CMD_FERME = 1,      // close the figure
        CMD_LIGNE = 2,      // x1, y1, x2, y2
        CMD_ARC = 3,        // box x, y, width, height, start, sweep (degrees, clockwise from 3 o'clock)
        CMD_BEZIER = 4,     // start, first control, second control, end (8 values)
        CMD_LIGNES = 5,     // count n, then n pairs x, y (open chain)
        CMD_POLYGONE = 6,   // count n, then n pairs x, y
        CMD_FERMECONTOUR = 7,
    };

    CPath() = default;
    CPath(const CPath& clSource) { CopieFrom(clSource); }
    CPath& operator=(const CPath& clSource) {
        if (this != &clSource) CopieFrom(clSource);
        return *this;
    }
    // Take over both lists and the word, and the transformation when the
    // source's fill mode is 2 or more.
    CPath(CPath&& clSource) noexcept { _Prend(clSource, true); }
    CPath& operator=(CPath&& clSource) noexcept {
        if (this != &clSource) _Prend(clSource, true);
        return *this;
    }
    // The lists, the word and, when the source's fill mode is 2 or more,
    // its transformation.
    void CopieFrom(const CPath& clSource);
    // Takes over both lists and the word; the transformation stays.
    void TransfertFrom(CPath& clSource) { _Prend(clSource, false); }

    void DebutePath() { m_aeCommandes.push_back(CMD_DEBUT); }
    void FermePath() { m_aeCommandes.push_back(CMD_FERME); }
    void FermePathContour() { m_aeCommandes.push_back(CMD_FERMECONTOUR); }
    void AjouteLigne(double x1, double y1, double x2, double y2) { _Ajoute(CMD_LIGNE, {x1, y1, x2, y2}); }
    void AjouteLigne(const CPointF& a, const CPointF& b) { AjouteLigne(a.x, a.y, b.x, b.y); }
    void AjouteArc(double x, double y, double cx, double cy, double dDebut, double dBalayage) {
        _Ajoute(CMD_ARC, {x, y, cx, cy, dDebut, dBalayage});
    }
    void AjouteBezier(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4) {
        _Ajoute(CMD_BEZIER, {x1, y1, x2, y2, x3, y3, x4, y4});
    }
    void AjouteBezier(const CPointF& a, const CPointF& c1, const CPointF& c2, const CPointF& b) {
        AjouteBezier(a.x, a.y, c1.x, c1.y, c2.x, c2.y, b.x, b.y);
    }
    // A quadratic curve, appended as the cubic of the same shape.
    void AjouteQuadBezier(const CPointF& a, const CPointF& c, const CPointF& b);
    void AjouteLignes(const CPointF* pPoints, int n) { _AjoutePoints(CMD_LIGNES, pPoints, n); }
    void AjouteLignes2D(const CPoint2D* pPoints, int n) { _AjoutePoints(CMD_LIGNES, pPoints, n); }
    void AjoutePolygone(const CPointF* pPoints, int n) { _AjoutePoints(CMD_POLYGONE, pPoints, n); }
    // A 4-point polygon from the top-left corner clockwise.
    void AjouteRectangle(const CRectangle2D& r);
    void AjouteRectangle(const CRectF& r);
    void VidePath() { m_aeCommandes.clear(), m_adParametres.clear(); }
    // Moves every point: both ends of a line, the box position of an arc
    // (not its size or angles), the four points of a Bezier, every pair of
    // a chain or polygon.
    void TranslatePath(double dx, double dy);

    const std::vector<int32_t>& aeGetCommandes() const { return m_aeCommandes; }
    const std::vector<double>& adGetParametres() const { return m_adParametres; }
    // The path's own transformation, or the shared identity when its fill
    // mode is below 2.
    const CMatrice& clGetTransformation() const {
        return m_nModeRemplissage < 2 ? CMatrice::clGetMatriceIdentite(3) : m_clTransformation;
    }

    // A rounded rectangle with one integer radius, reduced to half the
    // smaller side: a start command, four arcs, the straight edges that are
    // long enough, a close command.
    static void s_CalculePathRectangleArrondi(CPath& clPath, const CRectangle2D& r, int nRayon);
    // A rounded rectangle with elliptical corners of w x h, no start command.
    static void s_CalculePathRectangleArrondi(CPath& clPath, const CRectangle2D& r, double dLargeurCoin,
                                              double dHauteurCoin);
    // Appends to aclPoints the Bezier points (four per segment) of the arc of
    // the ellipse in the box, angles in degrees of the visible angle.
    static void s_ArcToBezier(const CPointF& ptHautGauche, const CPointF& ptBasDroite, double dDebut,
                              double dBalayage, std::vector<CPointF>& aclPoints);

    int32_t m_nModeRemplissage = 2;
    int32_t m_nMot = 0;
    CMatrice m_clTransformation = CMatrice::clGetMatriceIdentite(3);

private:
    void _Prend(CPath& clSource, bool bTransformation);
    void _Ajoute(eCMD e, std::initializer_list<double> ad) {
        m_aeCommandes.push_back(e);
        m_adParametres.insert(m_adParametres.end(), ad);
    }
    template <typename P>
    void _AjoutePoints(eCMD e, const P* pPoints, int n) {
        if (n < 0 || !pPoints) n = 0;
        m_aeCommandes.push_back(e);
        m_adParametres.push_back(n);
        for (int i = 0; i < n; ++i) m_adParametres.push_back(pPoints[i].x), m_adParametres.push_back(pPoints[i].y);
    }
    std::vector<int32_t> m_aeCommandes;
    std::vector<double> m_adParametres;
};
