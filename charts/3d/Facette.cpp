/*
 * Computes a triangle's normal, carries its vertices into world space and paints it through an
 * IPeintre. CalculeNormale needs the three vertex pointers set first; _vCalculeCoordonneesMonde
 * later fills the world positions that vDessine converts to screen points. Vertices can be shared,
 * so what one facet writes into them is seen by its neighbours.
 */
#include "charts/3d/Facette.h"

#include <algorithm>

#include "base/abi/IPeintre.h"
#include "base/gdi/Brosse.h"
#include "base/gdi/Rectangle2D.h"
#include "base/gdi/Stylo.h"
#include "charts/3d/Univers3D.h"

// The order of the vertices decides the sign of the normal: swapping two of them reverses it, and
// with it the answer of bFacetteArriere.
void CFacette::CalculeNormale() {
    if (!m_pclSommet0 || !m_pclSommet1 || !m_pclSommet2) return;
    const CPoint3D N =
        clCalculeNormale(m_pclSommet0->m_clPosition, m_pclSommet1->m_clPosition, m_pclSommet2->m_clPosition);
    m_clNormale = CSommet(N);
    m_pclSommet0->AjouteNormaleFacette(N.x, N.y, N.z);
    m_pclSommet1->AjouteNormaleFacette(N.x, N.y, N.z);
    m_pclSommet2->AjouteNormaleFacette(N.x, N.y, N.z);
}

void CFacette::_vCalculeCoordonneesMonde(const CMatrice& clW, double& dZ) {
    // With a vertex missing, dZ keeps the value the caller gave it.
    if (!m_pclSommet0 || !m_pclSommet1 || !m_pclSommet2) return;
    CUnivers3D::s_TransformeSommet(clW, m_pclSommet0, 0);
    CUnivers3D::s_TransformeSommet(clW, m_pclSommet1, 0);
    CUnivers3D::s_TransformeSommet(clW, m_pclSommet2, 0);
    // The normal is a direction, not a place, hence the flag 1 where the positions pass 0.
    CUnivers3D::s_TransformeSommet(clW, &m_clNormale, 1);
    const double z0 = m_pclSommet0->m_clPositionMonde.z, z1 = m_pclSommet1->m_clPositionMonde.z,
                 z2 = m_pclSommet2->m_clPositionMonde.z;
    // For depths 1, 2 and 6, ZMONDE_1 gives the mean, 3; the other types give the smallest, 1.
    if (m_eTypeCalculZMonde == ZMONDE_1)
        dZ = (z0 + z1 + z2) / 3;
    else
        dZ = std::min({z0, z1, z2});
}

void CFacette::vDessine(const CUnivers3D& clUnivers, IPeintre* piPeintre) {
    if (!m_pclSommet0 || !m_pclSommet1 || !m_pclSommet2 || !piPeintre) return;
    const CSommet* apcl[3] = {m_pclSommet0, m_pclSommet1, m_pclSommet2};
    CPoint2D apt[3];
    for (int i = 0; i < 3; ++i) apt[i] = clUnivers.clConvertitEcran(apcl[i]->m_clPositionMonde);
    const int eMode = clUnivers.m_eModeRendu, eAlgo = clUnivers.m_eAlgoEclairage;
    CCouleur c = m_clCouleurFacette;
    // Algorithms 1 and 4 light the facet once, as a whole. In mode 2 the others leave its own
    // colour in c, which the per-vertex shading below starts from; markers and wire frames use
    // colour value 0.
    if (eMode == 2 && eAlgo == 1)
        c = clUnivers.crLambertFlat(*this, c, piPeintre);
    else if (eMode == 2 && eAlgo == 4)
        c = clUnivers.crPhongFlat(*this, c, piPeintre);
    else if (eMode != 2)
        c = CCouleur(0);
    const CBrosse clBrosse(c, m_nOpaciteFacette);
    CStylo clStylo;
    clStylo.clCouleur = c;
    clStylo.nRendu = 1;
    switch (eMode) {
        case 0:
            for (const CPoint2D& pt : apt) piPeintre->DessineContourEllipse(&clStylo, CRectangle2D(pt, 3, 3));
            break;
        case 1:
            piPeintre->DessineContourPolygone(&clStylo, apt, 3);
            break;
        case 2:
            // Here each corner gets its own colour and the painter blends them across the
            // triangle; otherwise the single colour c fills it.
            if (eAlgo == 2 || eAlgo == 3) {
                uint32_t acr[3];
                for (int i = 0; i < 3; ++i)
                    acr[i] = (eAlgo == 2 ? clUnivers.crGouraud(*apcl[i], c, piPeintre)
                                         : clUnivers.crPhong(*apcl[i], c, piPeintre))
                                 .nGetValeur();
                piPeintre->RemplitTriangleDegrade(apt, acr, m_nOpaciteFacette);
            } else {
                piPeintre->RemplitPolygone(&clBrosse, nullptr, apt, 3);
            }
            break;
        default:
            break;
    }
}
