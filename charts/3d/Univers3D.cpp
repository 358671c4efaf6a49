/*
 * Draws a scene by painting its elements in sorted order, with no depth buffer. A drawing has the
 * objects rebuild their geometry, combines their matrices with the camera's, transforms the
 * elements to obtain depth keys, sorts them and lets them paint themselves. The element list
 * borrows pointers from the objects, which must stay alive while it is used. While painting,
 * elements can call back for projection and for shaded colours, which rely on the positions and
 * normals left by the transform step.
 */
#include "charts/3d/Univers3D.h"

#include <algorithm>
#include <cmath>

#include "charts/3d/Facette.h"
#include "charts/3d/Objet3D.h"
#include "charts/model/PixelGraphe.h"

namespace {

// The sort key of a depth: a key that is not a number sorts after every
// other (it compares as larger), which keeps the order a total one.
double dCleTri(double d) { return std::isnan(d) ? HUGE_VAL : d; }

// A lightness computed in doubles: below 0 gives 0, above 255 gives 255,
// otherwise truncated; not a number keeps the colour's own lightness.
unsigned nLumiereBornee(double d, unsigned nLumiere) {
    // This test comes first because a NaN fails both comparisons below and would reach the cast,
    // whose result is undefined for it. Otherwise -3.2 gives 0, 300 gives 255 and 127.9 gives 127.
    if (std::isnan(d)) return nLumiere;
    if (d < 0) return 0;
    if (d > 255) return 255;
    return static_cast<unsigned>(d);
}

}  // namespace

// Three-way comparison through pointers to list entries. Depths 2 and 5 give -1; equal depths are
// decided by priority, and a null argument or entry counts as equal.
int CBaseRendu3D::s_nCompareZ(CBaseRendu3D* const* a, CBaseRendu3D* const* b) {
    if (!a || !b || !*a || !*b) return 0;
    const double za = (*a)->m_dZMonde, zb = (*b)->m_dZMonde;
    if (za < zb) return -1;
    if (za > zb || !(za == zb)) return 1;
    const int pa = (*a)->vnGetPriorite(), pb = (*b)->vnGetPriorite();
    return pa < pb ? -1 : pa > pb ? 1 : 0;
}

// The camera pointer starts on the universe's own camera; the methods that use it also accept
// null.
CUnivers3D::CUnivers3D() : m_pclCamera(&m_clCamera) {
    m_tabElemRendu.reserve(1021);
    SetSourceLumiere(CPoint3D(-1, -1, -1));
}

bool CUnivers3D::AjouteObjet(IObjet3D* piObjet) {
    if (!piObjet) return false;
    m_tabObjet.push_back(piObjet);
    return true;
}

// The light is stored with length 1 so that a dot product with a unit normal is directly a cosine:
// (3, 0, 4) becomes (0.6, 0, 0.8). A length that is not finite stores the zero vector, which makes
// Lambert shading return colours unchanged.
void CUnivers3D::SetSourceLumiere(const CPoint3D& p) {
    const double d = dCalculeNorme(p);
    if (!std::isfinite(d)) {
        m_clSourceLumiere = CPoint3D();
        return;
    }
    m_clSourceLumiere = d != 0 ? CPoint3D(p.x / d, p.y / d, p.z / d) : p;
}

void CUnivers3D::Dessine(IPeintre* piPeintre) {
    __CalculeFacettes();
    __DessineFacettes(piPeintre);
}

// Leaves a sorted list without painting. Keys must be computed before the sort, since the
// transform step sets them.
void CUnivers3D::PrepareRendu() {
    __CalculeFacettes();
    __TrieFacettes();
}

// The 3 by 3 part is the product M x K, so a point goes through the camera's part first, then the
// object's. Translations sit in row 3 and are subtracted: (5, 0, 0) for the object and (2, 0,
// -100) for the camera give (3, 0, 100).
CMatrice CUnivers3D::clGetMatriceMonde(const CMatrice& clM) const {
    if (!m_pclCamera) return clM;
    const CMatrice& K = m_pclCamera->m_clMatrice;
    CMatrice W = clM;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            double s = 0;
            for (int k = 0; k < 3; ++k) s += clM[i][k] * K[k][j];
            W[i][j] = s;
        }
    for (int j = 0; j < 3; ++j) W[3][j] = clM[3][j] - K[3][j];
    return W;
}

void CUnivers3D::__CalculeFacettes() {
    m_tabElemRendu.clear();
    for (IObjet3D* pi : m_tabObjet) {
        if (!pi) continue;
        // Geometry comes before the element count and pointers, which may change with it.
        pi->vCalculeGeometrie();
        const CMatrice W = clGetMatriceMonde(pi->clGetMatriceObjet());
        const int n = pi->vnGetNbElemRendu();
        for (int i = 0; i < n; ++i) {
            const CMatrice* pMatrice = nullptr;
            CBaseRendu3D* pcl = pi->vpclGetElemRendu(i, pMatrice);
            if (!pcl) continue;
            // An element's own matrix replaces its object's instead of being combined with it; the
            // camera is applied in both cases.
            if (pMatrice)
                pcl->CalculeCoordonneesMonde(clGetMatriceMonde(*pMatrice));
            else
                pcl->CalculeCoordonneesMonde(W);
            m_tabElemRendu.push_back(pcl);
        }
    }
}

void CUnivers3D::__TrieFacettes() {
    // Ascending depth key, then ascending priority (s_nCompareZ); the sort
    // is stable so that equal elements keep their building order and a
    // drawing is the same from one run to the next.
    std::stable_sort(m_tabElemRendu.begin(), m_tabElemRendu.end(), [](CBaseRendu3D* a, CBaseRendu3D* b) {
        // Mapping NaN to infinity lets two such keys tie and fall back on priority. Compared raw,
        // NaN would break the strict ordering that stable_sort requires.
        const double za = dCleTri(a->m_dZMonde), zb = dCleTri(b->m_dZMonde);
        if (za != zb) return za < zb;
        return a->vnGetPriorite() < b->vnGetPriorite();
    });
}

void CUnivers3D::__DessineFacettes(IPeintre* piPeintre) {
    // Sorted order is painting order: an element with a larger key covers those painted before it.
    __TrieFacettes();
    for (CBaseRendu3D* pcl : m_tabElemRendu)
        if (pcl) pcl->vDessine(*this, piPeintre);
}

// Writes W applied to the vertex into its world position, leaving the original position intact for
// the next drawing. With bDirectionSeule set, the vertex holds a direction: the translation is
// skipped and its normal is left alone.
void CUnivers3D::s_TransformeSommet(const CMatrice& W, CSommet* pclSommet, int bDirectionSeule) {
    if (!pclSommet) return;
    const CPoint3D& p = pclSommet->m_clPosition;
    double r[3];
    for (int i = 0; i < 3; ++i) {
        r[i] = W[i][0] * p.x + W[i][1] * p.y + W[i][2] * p.z;
        if (!bDirectionSeule) r[i] += W[3][i];
    }
    pclSommet->m_clPositionMonde = CPoint3D(r[0], r[1], r[2]);
    // The normal is overwritten by its rotated value, so the flag keeps a vertex shared by several
    // facets from being turned again: a quarter turn applied twice would become a half turn.
    // AjouteNormaleFacette resets the flag with a fresh normal.
    if (!bDirectionSeule && !pclSommet->m_bNormaleMonde) {
        const CPoint3D n = pclSommet->m_clNormale;
        for (int i = 0; i < 3; ++i) r[i] = W[i][0] * n.x + W[i][1] * n.y + W[i][2] * n.z;
        pclSommet->m_clNormale = CPoint3D(r[0], r[1], r[2]);
        pclSommet->m_bNormaleMonde = 1;
    }
}

CPoint2D CUnivers3D::clConvertitEcran(const CPoint3D& p) const {
    double z = p.z;
    // Depth 0 is replaced by 1 to avoid a division by zero. With scale 100, x = 0.5, focal length
    // 400 and z = 1000, the offset from the origin is 20 pixels.
    if (z == 0) z = 1;
    if (!m_pclCamera) return CPoint2D(0, 0);
    const double f = m_pclCamera->m_nFocale;
    // A depth near 0 gives coordinates far outside 32 bits: they are kept
    // within the pixel bound before the origin is added.
    const int32_t x = kvgrf::nPixelTronqueDepuisDouble(((m_dEchelleX * p.x) * f) / z);
    const int32_t y = kvgrf::nPixelTronqueDepuisDouble(((m_dEchelleY * p.y) * f) / z);
    return CPoint2D(kvgrf::nPixelDecale(x, m_nOrigineX), kvgrf::nPixelDecale(y, m_nOrigineY));
}

CPoint3D CUnivers3D::clGetPos3D(const IObjet3D* piObjet, const CPoint3D& p) const {
    CMatrice M(4);
    if (piObjet)
        M = piObjet->clGetMatriceObjet();
    else
        for (int i = 0; i < 4; ++i) M[i][i] = 1.0;
    // A temporary vertex goes through the same transform as the drawn elements, so positions
    // obtained here line up with them.
    CSommet v(p);
    s_TransformeSommet(clGetMatriceMonde(M), &v, 0);
    return v.m_clPositionMonde;
}

CPoint2D CUnivers3D::clGetPos2D(const IObjet3D* piObjet, const CPoint3D& p) const {
    return clConvertitEcran(clGetPos3D(piObjet, p));
}

// ---- Shading ----

CCouleur CUnivers3D::__crCalculeLambert(const CPoint3D& n, CCouleur clCouleur, IPeintre* piPeintre) const {
    if (dCalculeNorme(m_clSourceLumiere) == 0) return clCouleur;
    const double dNorme = dCalculeNorme(n);
    // A zero normal (a facet of no area) is never divided by its length: it
    // takes the ambient light only.
    double dCos = 0;
    // The absolute value lights both sides of a facet alike, so the order of its vertices does not
    // affect the shade.
    if (dNorme != 0) dCos = std::fabs(dProduitScalaire(n * (1.0 / dNorme), m_clSourceLumiere));
    const unsigned nHSL = nRGB_To_HSL(clCouleur.crRecupereCouleur(piPeintre));
    const unsigned L = (nHSL >> 16) & 0xFF;
    // Ambient light is on a scale of 255: at 51, k is 0.8, and a cosine of 0.5 scales the
    // lightness by 0.2 + 0.4 = 0.6. A cosine of 1 keeps it whole.
    const double k = (255.0 - m_dAmbiant) / 255.0;
    const unsigned L2 = nLumiereBornee((1.0 - k + k * dCos) * L, L);
    // The new lightness goes back into bits 16 to 23, while the low 16 bits keep the rest of the
    // HSL colour.
    return CCouleur(nHSL_To_RGB((L2 << 16) | (nHSL & 0xFFFF)));
}

CCouleur CUnivers3D::__crCalculePhong(const CPoint3D& p, const CPoint3D& N, CCouleur clCouleur,
                                     IPeintre* piPeintre) const {
    const CPoint3D clCamera = m_pclCamera ? m_pclCamera->clGetPos() : CPoint3D();
    const CPoint3D V = p - clCamera;
    const double dN = dCalculeNorme(N);
    double dV = dCalculeNorme(V);
    // A point exactly at the camera has no viewing direction; dividing by 1 keeps the vector at
    // zero, so s becomes 0.
    if (dV == 0) dV = 1;
    const unsigned nHSL = nRGB_To_HSL(clCouleur.crRecupereCouleur(piPeintre));
    const double L = (nHSL >> 16) & 0xFF;
    double d = 0, s = 0;
    // A zero normal takes the ambient term only (no division by its length).
    if (dN != 0) {
        const CPoint3D v = V * (1.0 / dV);
        const CPoint3D n = N * (1.0 / dN);
        d = dProduitScalaire(n, m_clSourceLumiere);
        const CPoint3D R = n * (2.0 * d) + m_clSourceLumiere * dN;
        double dR = dCalculeNorme(R);
        if (dR == 0) dR = 1;
        s = dProduitScalaire(R * (1.0 / dR), v);
    }
    // Ambient, diffuse and specular terms are each proportional to L and their sum can pass 255,
    // hence the bound that follows. Absolute values again make the two sides of a surface
    // equivalent.
    const double L2 = (m_dAmbiant / 100.0) * L + std::fabs(d) * (L * m_dCoefDiffus) +
                      std::pow(std::fabs(s), m_dExposantSpeculaire) * m_dCoefSpeculaire * L;
    const unsigned nL = nLumiereBornee(L2, static_cast<unsigned>(L));
    return CCouleur(nHSL_To_RGB((nL << 16) | (nHSL & 0xFFFF)));
}

// The facet's normal is itself held in a vertex, and its transformed direction is read from the
// world position field.
CCouleur CUnivers3D::crLambertFlat(const CFacette& clFacette, CCouleur clCouleur, IPeintre* piPeintre) const {
    return __crCalculeLambert(clFacette.m_clNormale.m_clPositionMonde, clCouleur, piPeintre);
}

// A vertex normal is rotated in place, so m_clNormale is already in the light's frame once the
// transform step has run.
CCouleur CUnivers3D::crGouraud(const CSommet& clSommet, CCouleur clCouleur, IPeintre* piPeintre) const {
    return __crCalculeLambert(clSommet.m_clNormale, clCouleur, piPeintre);
}

CCouleur CUnivers3D::crPhong(const CSommet& clSommet, CCouleur clCouleur, IPeintre* piPeintre) const {
    return __crCalculePhong(clSommet.m_clPositionMonde, clSommet.m_clNormale, clCouleur, piPeintre);
}

CCouleur CUnivers3D::crPhongFlat(const CFacette& clFacette, CCouleur clCouleur, IPeintre* piPeintre) const {
    CPoint3D c;
    if (clFacette.m_pclSommet0 && clFacette.m_pclSommet1 && clFacette.m_pclSommet2) {
        const CPoint3D s = clFacette.m_pclSommet0->m_clPositionMonde + clFacette.m_pclSommet1->m_clPositionMonde +
                           clFacette.m_pclSommet2->m_clPositionMonde;
        // One shade serves the whole facet, taken at its centroid: x values 0, 3 and 6 give 3. If
        // a vertex pointer is null, the origin is used instead.
        c = CPoint3D(s.x / 3, s.y / 3, s.z / 3);
    }
    return __crCalculePhong(c, clFacette.m_clNormale.m_clPositionMonde, clCouleur, piPeintre);
}
