/*
 * Gives lines, line pairs, point markers and outlines their depth key and paints them. The depth
 * pass transforms the vertices in place and stores their world positions; the drawing pass
 * projects these, so it depends on the first having run for the current view. The depth key ranks
 * an element among the others and plays no part in its projection.
 */
#include "charts/3d/Trait3D.h"

#include <algorithm>
#include <cmath>

#include "base/abi/IPeintre.h"
#include "base/gdi/Brosse.h"
#include "base/gdi/Path.h"
#include "base/gdi/Rectangle2D.h"
#include "base/gdi/Stylo.h"
#include "charts/3d/Univers3D.h"
#include "charts/model/Graphe.h"

// ---- Line ----

CTrait3D::CTrait3D(const CTrait3D& o)
    : CBaseRendu3D(),
      m_clDebut(o.m_clDebut),
      m_clFin(o.m_clFin),
      m_nPriorite(o.m_nPriorite),
      m_bZMondeFixe(o.m_bZMondeFixe),
      m_dZMondeFixe(0),
      m_nEpaisseur(o.m_nEpaisseur),
      m_eTypeStylo(o.m_eTypeStylo) {}

CTrait3D& CTrait3D::operator=(const CTrait3D& o) {
    m_clDebut = o.m_clDebut;
    m_clFin = o.m_clFin;
    m_nPriorite = o.m_nPriorite;
    m_nEpaisseur = o.m_nEpaisseur;
    m_eTypeStylo = o.m_eTypeStylo;
    m_bZMondeFixe = o.m_bZMondeFixe;
    m_clCouleur = o.m_clCouleur;
    m_nOpacite = o.m_nOpacite;
    return *this;
}

void CTrait3D::_vCalculeCoordonneesMonde(const CMatrice& clW, double& dZ) {
    // Both ends are transformed even when the depth is fixed, because vDessine projects their
    // world positions.
    CUnivers3D::s_TransformeSommet(clW, &m_clDebut, 0);
    CUnivers3D::s_TransformeSommet(clW, &m_clFin, 0);
    if (m_bZMondeFixe) {
        dZ = m_dZMondeFixe;
        return;
    }
    const double a = m_clDebut.m_clPositionMonde.z, b = m_clFin.m_clPositionMonde.z;
    // For ends at depths 10 and 30 the rules give 30, 20 and 10 in turn. The constant -50000 sorts
    // the line ahead of elements with larger keys, which then paint over it. Another rule leaves
    // dZ as the caller set it.
    switch (m_eTypeCalculZMonde) {
        case ZMONDE_0: dZ = std::max(a, b); break;
        case ZMONDE_1: dZ = (a + b) * 0.5; break;
        case ZMONDE_2: dZ = std::min(a, b); break;
        case ZMONDE_3: dZ = -50000; break;
        default: break;
    }
}

void CTrait3D::vDessine(const CUnivers3D& clUnivers, IPeintre* piPeintre) {
    if (!piPeintre) return;
    CStylo clStylo(static_cast<ETypeStylo>(m_eTypeStylo), m_nEpaisseur, m_clCouleur);
    clStylo.nRendu = clUnivers.m_nOptionStylo;
    clStylo.nOpacite = m_nOpacite;
    piPeintre->DessineLigne(&clStylo, clUnivers.clConvertitEcran(m_clDebut.m_clPositionMonde),
                            clUnivers.clConvertitEcran(m_clFin.m_clPositionMonde));
}

// ---- Proxy line ----

int CProxyTrait3D::vnGetPriorite() const { return std::max(m_clTraitA.vnGetPriorite(), m_clTraitB.vnGetPriorite()); }

void CProxyTrait3D::_vCalculeCoordonneesMonde(const CMatrice& clW, double& dZ) {
    // The candidates are not in the universe's list through this proxy, so it must run their depth
    // pass itself before reading their keys. The larger key then places the pair.
    m_clTraitA.CalculeCoordonneesMonde(clW);
    m_clTraitB.CalculeCoordonneesMonde(clW);
    dZ = std::max(m_clTraitA.m_dZMonde, m_clTraitB.m_dZMonde);
}

int CProxyTrait3D::nChoixTraits(const CUnivers3D& clUnivers) const {
    // The reference is never transformed: it projects from whatever world
    // position it was given.
    const CPoint2D R = clUnivers.clConvertitEcran(m_clReference.m_clPositionMonde);
    // Only the start of each candidate is measured against the reference; the far ends have no
    // influence.
    const CPoint2D SA = clUnivers.clConvertitEcran(m_clTraitA.m_clDebut.m_clPositionMonde);
    const CPoint2D SB = clUnivers.clConvertitEcran(m_clTraitB.m_clDebut.m_clPositionMonde);
    const double dA = std::hypot(double(SA.x) - R.x, double(SA.y) - R.y);
    const double dB = std::hypot(double(SB.x) - R.x, double(SB.y) - R.y);
    // Distances this close count as equal and both lines are painted, so 10.3 and 10 give 3. With
    // 12 and 10, PLUS_LOIN gives 1 (A) and the other rule gives 2 (B).
    if (std::fabs(dA - dB) < 0.45) return 3;
    if (m_eAlgoDessin == PLUS_LOIN) return dA > dB ? 1 : 2;
    return dB > dA ? 1 : 2;
}

void CProxyTrait3D::vDessine(const CUnivers3D& clUnivers, IPeintre* piPeintre) {
    // The result is a bit mask, so 3 passes both tests. A null painter needs no check here, as the
    // lines test it themselves.
    const int n = nChoixTraits(clUnivers);
    if (n & 1) m_clTraitA.vDessine(clUnivers, piPeintre);
    if (n & 2) m_clTraitB.vDessine(clUnivers, piPeintre);
}

// ---- Point marker ----

void CRenduPointSimple::_vCalculeCoordonneesMonde(const CMatrice& clW, double& dZ) {
    CUnivers3D::s_TransformeSommet(clW, &m_clSommet, 0);
    dZ = m_clSommet.m_clPositionMonde.z;
}

void CRenduPointSimple::vDessine(const CUnivers3D& clUnivers, IPeintre* piPeintre) {
    if (!piPeintre) return;
    const CPoint2D P = clUnivers.clConvertitEcran(m_clSommet.m_clPositionMonde);
    // The size acts as a radius for the ball drawn below.
    const double s = m_nTaille;
    const CCouleur c = m_clCouleur;
    // Type 5 is painted here; the other types go to the shared 2D marker routine.
    if (m_eTypePoint == 5) {
        // A shaded ball: a radial gradient whose lightest spot is up and to
        // the left of the centre.
        CBrosseGenerique clBrosse;
        clBrosse.nRendu = clUnivers.m_nOptionStylo;
        CPath clPath;
        // With a centre at (100, 100) and size 5, the box starts at (95, 95) with side 10, and the
        // gradient is centred on (97.5, 97.5) with radius 6.75.
        clPath.AjouteArc(P.x - s, P.y - s, 2 * s, 2 * s, 0, 360);
        clBrosse.InitBrosseGradientRadial(CBrosseGenerique::COORD_ABSOLUES, CPointF(P.x - 0.5 * s, P.y - 0.5 * s),
                                          1.35 * s);
        const CCouleur clFonce = c.clPlusFonce();
        // The stops run from the lightened colour at the highlight, through the plain one, to a
        // colour darkened twice at the edge of the gradient.
        clBrosse.AjouteControle(0, c.clPlusClair(), 255);
        clBrosse.AjouteControle(0.25, c, 255);
        clBrosse.AjouteControle(0.75, clFonce, 255);
        clBrosse.AjouteControle(1, clFonce.clPlusFonce(), 255);
        piPeintre->RemplitPath(&clBrosse, &clPath);
        return;
    }
    // Brush and pen share the colour, so the marker has no contrasting border.
    const CBrosse clBrosse(c);
    const CStylo clStylo(static_cast<ETypeStylo>(0), 1, c);
    Graphe::s_DessinePoint(piPeintre, m_eTypePoint, clBrosse, clStylo, P, m_nTaille);
}

// ---- Contour ----

void CContour3D::_vCalculeCoordonneesMonde(const CMatrice& clW, double& dZ) {
    double dMax = 0;
    bool bPremier = true;
    for (CSommet& v : m_tabSommet) {
        CUnivers3D::s_TransformeSommet(clW, &v, 0);
        // The first vertex always sets the maximum. Depths -8 and -3 must give -3, which a
        // comparison with the initial 0 would miss.
        if (bPremier || v.m_clPositionMonde.z > dMax) dMax = v.m_clPositionMonde.z;
        bPremier = false;
    }
    // A fixed depth is applied after the loop because drawing still needs the transformed
    // vertices; without vertices or a fixed depth the key is 0.
    dZ = m_dZMondeFixe != 0 ? m_dZMondeFixe : dMax;
}

void CContour3D::vDessine(const CUnivers3D& clUnivers, IPeintre* piPeintre) {
    if (!piPeintre) return;
    std::vector<CPoint2D> tab;
    tab.reserve(m_tabSommet.size());
    for (const CSommet& v : m_tabSommet) tab.push_back(clUnivers.clConvertitEcran(v.m_clPositionMonde));
    CStylo clStylo(static_cast<ETypeStylo>(0), 2, m_clCouleur);
    clStylo.nRendu = 1;
    piPeintre->DessineContourPolygone(&clStylo, tab.data(), static_cast<int>(tab.size()));
}
