// CPath: a recorded sequence of path commands with their parameters, handed
// to the painter to stroke, fill or clip (IPeintre::DessineContourPath,
// RemplitPath, ClipPath) and filled by it with a text outline.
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

    void DebutePath() { m_aeCommandes.push_back(CMD_DEBUT); }
    void FermePath() { m_aeCommandes.push_back(CMD_FERME); }
    void FermePathContour() { m_aeCommandes.push_back(CMD_FERMECONTOUR); }
    void AjouteLigne(const CPointF& a, const CPointF& b) { _Ajoute(CMD_LIGNE, {a.x, a.y, b.x, b.y}); }
    void AjouteArc(double x, double y, double cx, double cy, double dDebut, double dBalayage) {
        _Ajoute(CMD_ARC, {x, y, cx, cy, dDebut, dBalayage});
    }
    void AjouteBezier(const CPointF& a, const CPointF& c1, const CPointF& c2, const CPointF& b) {
        _Ajoute(CMD_BEZIER, {a.x, a.y, c1.x, c1.y, c2.x, c2.y, b.x, b.y});
    }
    void AjouteLignes(const CPointF* pPoints, int n) { _AjoutePoints(CMD_LIGNES, pPoints, n); }
    void AjoutePolygone(const CPointF* pPoints, int n) { _AjoutePoints(CMD_POLYGONE, pPoints, n); }
    void VidePath() { m_aeCommandes.clear(), m_adParametres.clear(); }

    const std::vector<int32_t>& aeGetCommandes() const { return m_aeCommandes; }
    const std::vector<double>& adGetParametres() const { return m_adParametres; }
    // The path's own transformation, or the identity when its fill mode is below 2.
    CMatrice clGetTransformation() const {
        return m_nModeRemplissage < 2 ? CMatrice::clGetMatriceIdentite(3) : m_clTransformation;
    }

    int32_t m_nModeRemplissage = 2;
    int32_t m_nMot = 0;
    CMatrice m_clTransformation = CMatrice::clGetMatriceIdentite(3);

private:
    void _Ajoute(eCMD e, std::initializer_list<double> ad) {
        m_aeCommandes.push_back(e);
        m_adParametres.insert(m_adParametres.end(), ad);
    }
    void _AjoutePoints(eCMD e, const CPointF* pPoints, int n) {
        if (n < 0) n = 0;
        m_aeCommandes.push_back(e);
        m_adParametres.push_back(n);
        for (int i = 0; i < n; ++i) m_adParametres.push_back(pPoints[i].x), m_adParametres.push_back(pPoints[i].y);
    }
    std::vector<int32_t> m_aeCommandes;
    std::vector<double> m_adParametres;
};
