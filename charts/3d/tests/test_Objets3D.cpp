// 3D objects: vertex sharing, strips, arcs, composites, the cube and the
// sphere; cylinder sectors and donut portions (facet counts, sides, centre,
// outline arcs, hit test); altitude colours.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "charts/3d/Cylindre.h"
#include "charts/3d/Facette.h"
#include "charts/3d/Objet3D.h"
#include "charts/3d/Univers3D.h"
#include "charts/model/CouleurAltitude.h"

namespace essai_objets3d {

// Reaches the building operations.
class CObjetEssai : public CObjet3D {
public:
    void vCalculeGeometrie() override {}
    using CObjet3D::_AjouteArc;
    using CObjet3D::_AjouteFacette;
    using CObjet3D::_AjouteTriangleStrip;
    using CObjet3D::NettoieObjet;
    CFacette* f(int i) { return dynamic_cast<CFacette*>(m_tabElemRendu[i]); }
};

TEST(Objets3D, PartageDesSommets) {
    CObjetEssai o;
    const CSommet a(CPoint3D(0, 0, 0)), b(CPoint3D(1, 0, 0)), c(CPoint3D(0, 1, 0)), d(CPoint3D(1, 1, 0));
    // The same caller index shares the vertex object.
    o._AjouteFacette(CCouleur(1), 255, a, b, c, 0, 1, 2, CBaseRendu3D::ZMONDE_2);
    o._AjouteFacette(CCouleur(1), 255, b, d, c, 1, 3, 2, CBaseRendu3D::ZMONDE_2);
    EXPECT_EQ(o.f(0)->m_pclSommet1, o.f(1)->m_pclSommet0);
    EXPECT_EQ(o.f(0)->m_pclSommet2, o.f(1)->m_pclSommet2);
    EXPECT_EQ(o.nGetNbSommets(), 4);
    // Without index, a position found among the indexed vertices is reused...
    o._AjouteFacette(CCouleur(1), 255, a, CSommet(CPoint3D(0.000001, 0, 0)), CSommet(CPoint3D(5, 5, 5)), -1, -1, -1,
                     CBaseRendu3D::ZMONDE_2);
    EXPECT_EQ(o.f(2)->m_pclSommet0, o.f(0)->m_pclSommet0);
    // ... but only with the same exact hash: within 1e-5 is not enough.
    EXPECT_NE(o.f(2)->m_pclSommet1, o.f(0)->m_pclSommet0);
    // Vertices added without index are never shared.
    o._AjouteFacette(CCouleur(1), 255, CSommet(CPoint3D(5, 5, 5)), b, c, -1, -1, -1, CBaseRendu3D::ZMONDE_2);
    EXPECT_NE(o.f(3)->m_pclSommet0, o.f(2)->m_pclSommet2);
    // The vertex keeps the normal of the last facet built on it.
    const CPoint3D n = o.f(3)->m_clNormale.m_clPosition;
    EXPECT_EQ(o.f(3)->m_pclSommet1->m_clNormale.z, n.z);
}

TEST(Objets3D, BandeEtArcs) {
    CObjetEssai o;
    std::vector<CSommet> t;
    for (int i = 0; i < 5; ++i) t.emplace_back(CPoint3D(i, i % 2, 0));
    o._AjouteTriangleStrip(t, CCouleur(2), 255, 0, 5, 1);
    ASSERT_EQ(o.vnGetNbElemRendu(), 3);
    EXPECT_EQ(o.f(1)->m_pclSommet0, o.f(0)->m_pclSommet1);
    EXPECT_EQ(o.f(2)->m_pclSommet0->m_clPosition.x, 2);
    EXPECT_EQ(o.f(2)->m_pclSommet2->m_clPosition.x, 4);
    // Consecutive facets of a strip have opposite normals.
    EXPECT_EQ(o.f(0)->m_clNormale.m_clPosition.z, -o.f(1)->m_clNormale.m_clPosition.z);
    // A strip past the array's end stops at it.
    o._AjouteTriangleStrip(t, CCouleur(2), 255, 3, 50, 1);
    EXPECT_EQ(o.vnGetNbElemRendu(), 3);
    o.NettoieObjet();
    o._AjouteArc({CPoint3D(1, 1, 1)}, CCouleur(3), 255);
    EXPECT_EQ(o.vnGetNbElemRendu(), 0);
    o._AjouteArc({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, CCouleur(3), 255);
    ASSERT_EQ(o.vnGetNbElemRendu(), 3);
    const CMatrice* pm;
    auto* pt = dynamic_cast<CTrait3D*>(o.vpclGetElemRendu(2, pm));
    ASSERT_NE(pt, nullptr);
    EXPECT_EQ(pt->m_nPriorite, 1);
    EXPECT_EQ(pt->m_nEpaisseur, 2);
}

class CObjetN : public CObjet3D {
public:
    explicit CObjetN(int n) : m_n(n) {}
    void vCalculeGeometrie() override {
        NettoieObjet();
        for (int i = 0; i < m_n; ++i)
            _AjouteFacette(CCouleur(i), 255, CSommet({0, 0, 0}), CSommet({1, 0, 0}), CSommet({0, 1, 0}), -1, -1, -1,
                           CBaseRendu3D::ZMONDE_2);
    }
    int m_n;
};

TEST(Objets3D, Composite) {
    CObjetComposite3D c;
    CObjetN a(3), b(4);
    c.vTranslation(CPoint3D(1, 0, 0));
    c.AjouteSousObjet(&a);
    c.AjouteSousObjet(&b);
    c.AjouteSousObjet(nullptr);
    EXPECT_EQ(c.nGetNbSousObjets(), 2);
    // The sub-objects took the composite's transform when added.
    EXPECT_EQ(a.clGetMatriceObjet()[3][0], 1);
    c.vCalculeGeometrie();
    EXPECT_EQ(c.vnGetNbElemRendu(), 7);
    const CMatrice* pm = nullptr;
    CBaseRendu3D* p = c.vpclGetElemRendu(5, pm);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(static_cast<CFacette*>(p)->m_clCouleurFacette.nGetValeur(), 2u);
    EXPECT_EQ(pm, &b.clGetMatriceObjet());
    EXPECT_EQ(c.vpclGetElemRendu(7, pm), nullptr);
    c.vMiseALEchelle(2, 3, 4);
    EXPECT_EQ(a.clGetMatriceObjet()[1][1], 3);
    EXPECT_EQ(b.clGetMatriceObjet()[2][2], 4);
    EXPECT_EQ(c.piGetSousObjetAt(9), &a);
    c.SupprimeTout();
    EXPECT_EQ(c.nGetNbSousObjets(), 0);
    EXPECT_EQ(c.piGetSousObjetAt(0), nullptr);
    EXPECT_EQ(c.clGetMatriceObjet()[1][1], 1);
}

TEST(Objets3D, CubeEtSphere) {
    CCube c;
    c.vCalculeGeometrie();
    c.vCalculeGeometrie();  // rebuilt, not added to
    EXPECT_EQ(c.vnGetNbElemRendu(), 10);
    std::set<std::tuple<double, double, double>> coins;
    for (int i = 0; i < c.nGetNbSommets(); ++i) {
        const CPoint3D& p = c.pclGetSommet(i)->m_clPosition;
        coins.insert({p.x, p.y, p.z});
    }
    EXPECT_EQ(coins.size(), 8u);
    const CMatrice* pm;
    EXPECT_EQ(static_cast<CFacette*>(c.vpclGetElemRendu(2, pm))->m_clCouleurFacette.nGetValeur(), 0x0000FFu);
    EXPECT_EQ(static_cast<CFacette*>(c.vpclGetElemRendu(2, pm))->m_nOpaciteFacette, 223);
    CSphere s(0.5);
    s.vCalculeGeometrie();
    EXPECT_EQ(s.vnGetNbElemRendu(), 4 * 32 * 32);
    auto* f = static_cast<CFacette*>(s.vpclGetElemRendu(100, pm));
    EXPECT_NEAR(dCalculeNorme(f->m_pclSommet0->m_clPosition - CPoint3D(0, 0, -2)), 0.5, 1e-12);
}

// ---- Cylinder sectors and donut portions ----

struct SCompte {
    int nFacettes = 0, nTraits = 0, nProxys = 0;
};
SCompte Compte(CObjet3D& o) {
    SCompte c;
    const CMatrice* pm;
    for (int i = 0; i < o.vnGetNbElemRendu(); ++i) {
        CBaseRendu3D* p = o.vpclGetElemRendu(i, pm);
        if (dynamic_cast<CFacette*>(p)) ++c.nFacettes;
        if (dynamic_cast<CTrait3D*>(p)) ++c.nTraits;
        if (dynamic_cast<CProxyTrait3D*>(p)) ++c.nProxys;
    }
    return c;
}

TEST(Cylindre3D, FacettesSelonLesReglages) {
    struct SCas {
        int bChanfrein, bCoteDebut, bCoteFin, bFond;
        double dBalayage;
        int nFacettes;
    };
    // Defaults: 118 wall, 2 x 118 bevel, 118 bottom, 118 top, 2 x 4 sides.
    const SCas cas[] = {
        {1, 1, 1, 1, 4.7123889803850005, 118 * 5 + 8},
        {0, 1, 1, 1, 4.7123889803850005, 118 * 3 + 4},  // one quad per side without bevel
        {1, 0, 0, 0, 4.7123889803850005, 118 * 4},
        {1, 0, 1, 0, 4.7123889803850005, 118 * 4 + 4},
        // A sweep of exactly pi/8 or a full turn: the wall is one strip.
        {0, 0, 0, 0, 0.39269908169875, 118 * 2},
        {0, 0, 0, 0, 6.28318530718, 118 * 2},
        {0, 0, 0, 0, 1.0, 118 * 2 - 18 + 18},  // split in ten: 10 + 9 x 12 wall facets
    };
    for (const SCas& c : cas) {
        CCylindre y;
        y.m_bChanfrein = c.bChanfrein, y.m_bCoteDebut = c.bCoteDebut, y.m_bCoteFin = c.bCoteFin;
        y.m_bFaceInferieure = c.bFond, y.m_dAngleBalayage = c.dBalayage;
        y.vCalculeGeometrie();
        EXPECT_EQ(Compte(y).nFacettes, c.nFacettes) << c.bChanfrein << c.bCoteDebut << c.bCoteFin << c.bFond;
    }
    // Neighbouring bands share the vertices at the same place.
    CCylindre y;
    y.vCalculeGeometrie();
    std::set<std::tuple<double, double, double>> pos;
    for (int i = 0; i < y.nGetNbSommets(); ++i) {
        const CPoint3D& p = y.pclGetSommet(i)->m_clPosition;
        pos.insert({p.x, p.y, p.z});
    }
    EXPECT_LT(y.nGetNbSommets(), 612);
    EXPECT_EQ(size_t(y.nGetNbSommets()), pos.size());
}

TEST(Cylindre3D, CentreRayonEtContour) {
    CCylindre y;
    y.m_nExcentrage = 10;
    y.m_dAngleBalayage = 1.570796326795;
    y.m_dDiametre = 1;
    const CPoint3D& K = y.clGetCentre();
    EXPECT_NEAR(K.x, 0.5 + 0.1 * std::sin(0.7853981633975), 1e-12);
    EXPECT_NEAR(K.z, -2 + 0.5 + 0.1 * std::cos(0.7853981633975), 1e-12);
    EXPECT_DOUBLE_EQ(y.dGetRayon(), 0.5);
    // The bevel: min(r x 0.2 in single precision, ratio x r).
    EXPECT_DOUBLE_EQ(y.dChanfrein(), std::min(0.5 * 0.20000000298023224, 0.2 * 0.5));
    std::vector<CPoint3D> bas, haut;
    y._GetPointsArcBas(bas, 3.14159265359 / 500);
    y._GetPointsArcHaut(haut, 3.14159265359 / 500);
    // The top arc always ends on the end angle; the bottom one drops an end
    // point within 0.001 of the last.
    EXPECT_GE(haut.size(), bas.size());
    EXPECT_NEAR(haut.back().x, K.x + (0.5 - y.dChanfrein()) * std::sin(1.570796326795), 1e-12);
    EXPECT_NEAR(bas.back().x, K.x + 0.5 * std::sin(1.570796326795), 1e-12);
    y._GetPointsArcBas(bas, 0);
    EXPECT_TRUE(bas.empty());
    // Outline: two sides of four lines (bevel), and one proxy per segment.
    y.vCalculeGeometrie();
    y._GetPointsArcBas(bas, 3.14159265359 / 500);
    const SCompte c = Compte(y);
    EXPECT_EQ(c.nTraits, 2 * 5);
    EXPECT_EQ(c.nProxys, int(bas.size()) - 1);
}

TEST(Cylindre3D, Donut) {
    CPortionDonut d(0.5);
    d.m_dDiametre = 1;
    EXPECT_DOUBLE_EQ(d.dRayonTrou(), 0.25);
    std::vector<CPoint3D> h;
    d._GetPointsArcHautInterne(h, 0.1);
    const CPoint3D& K = d.clGetCentre();
    EXPECT_NEAR(std::hypot(h[0].x - K.x, h[0].z - K.z), 0.25 - 0.0029 + d.dChanfrein(), 1e-12);
    d.vCalculeGeometrie();
    // Outer and inner walls, four bevel bands, bottom, top, two sides of 6.
    EXPECT_EQ(Compte(d).nFacettes, 118 * 8 + 2 * 6);
    CPoint3D p;
    d.vGetPosLibelle(p, 0, 0);
    EXPECT_NEAR(std::hypot(p.x - K.x, p.z - K.z), (0.5 + 0.25) / 2, 1e-12);
    CPortionDonut e(0.5);
    e.m_bChanfrein = 0, e.m_bFaceInferieure = 0;
    e.vCalculeGeometrie();
    EXPECT_EQ(Compte(e).nFacettes, 118 * 3 + 2 * 2);
}

TEST(Cylindre3D, TestDePoint) {
    // Strictly inside only: a point on an edge is outside.
    const CPoint2D A(0, 0), B(10, 0), C(0, 10);
    EXPECT_TRUE(CCylindre::__bPointDansTriangle(A, B, C, CPoint2D(2, 2)));
    EXPECT_FALSE(CCylindre::__bPointDansTriangle(A, B, C, CPoint2D(5, 0)));
    EXPECT_FALSE(CCylindre::__bPointDansTriangle(A, B, C, CPoint2D(5, 5)));
    EXPECT_FALSE(CCylindre::__bPointDansTriangle(A, A, C, CPoint2D(1, 1)));
    // Far apart points do not overflow.
    EXPECT_TRUE(CCylindre::__bPointDansTriangle(CPoint2D(-1000000000, -1000000000), CPoint2D(1000000000, -1000000000),
                                                CPoint2D(0, 1000000000), CPoint2D(0, 0)));
    // A sector seen from above: its middle direction is inside, the opposite
    // direction outside; a null scene is never hit.
    CUnivers3D u;
    CCamera cam;
    cam.Translation(CPoint3D(0.5, 1.5, 2.5));
    u.m_pclCamera = &cam;
    u.m_nOrigineX = 200, u.m_nOrigineY = 150;
    CCylindre y;
    y.m_dDiametre = 1, y.m_clOrigine = CPoint3D(0, 0, 0), y.m_dAngleBalayage = 1.0;
    y.RotationX(-1.570796326795);
    CPoint3D p;
    y.vGetPosLibelle(p, 0, 0);
    const CPoint2D e = u.clGetPos2D(y, p);
    EXPECT_TRUE(y.vbContientPoint(&u, e));
    const CPoint3D& K = y.clGetCentre();
    const CPoint2D o = u.clGetPos2D(y, CPoint3D(2 * K.x - p.x, p.y, 2 * K.z - p.z));
    EXPECT_FALSE(y.vbContientPoint(&u, o));
    EXPECT_FALSE(y.vbContientPoint(nullptr, e));
    // A full ring widened past a full turn stays hittable.
    CCylindre z;
    z.m_dDiametre = 1, z.m_clOrigine = CPoint3D(0, 0, 0), z.m_dAngleBalayage = 6.323185307179586;
    z.RotationX(-1.570796326795);
    z.vGetPosLibelle(p, 0, 0);
    std::vector<CPoint3D> arc;
    z._GetPointsArcMilieu(arc, 0.314159265359);
    EXPECT_EQ(arc.size(), 22u);
    // (The anchor itself falls on the fan edge at angle pi: a few pixels aside.)
    CPoint2D ez = u.clGetPos2D(z, p);
    ez.x -= 5;
    EXPECT_TRUE(z.vbContientPoint(&u, ez)) << ez.x << "," << ez.y << " centre " << z.m_clCentreEcran.x << "," << z.m_clCentreEcran.y;
}

// ---- Altitude colours ----

TEST(CouleurAltitude3D, CasTravaille) {
    struct SCas {
        int nAlgo;
        double x;
        unsigned nCouleur;
    };
    const SCas cas[] = {{0, 5, 0x00007F}, {1, 5, 0x0000FF}, {2, 5, 0x000000}, {0, -3, 0}, {1, -3, 0},
                        {2, -3, 0},       {0, 12, 0xFF},    {1, 12, 0xFF},    {2, 12, 0xFF}, {0, 10, 0xFF},
                        {0, 0, 0},        {0, NAN, 0}};
    CCouleurAltitude c;
    unsigned n = 0x123;
    EXPECT_FALSE(c.bGetCouleurAltitude(1, n));
    EXPECT_EQ(n, 0x123u);
    c.AddCouleurAltitude(10, 0x0000FF);
    c.AddCouleurAltitude(0, 0x000000);
    for (const SCas& k : cas) {
        c.m_eAlgoPalier = k.nAlgo;
        EXPECT_TRUE(c.bGetCouleurAltitude(k.x, n));
        EXPECT_EQ(n, k.nCouleur) << k.nAlgo << " " << k.x;
    }
    c.AddCouleurAltitude(5, 0x00FF00);
    ICouleurAltitude::STInfoCouleurAltitude st;
    c.vGetCouleurAt(1, st);
    EXPECT_EQ(st.dAltitude, 5);
    c.SupprimeCouleurAltitude(4.999);
    EXPECT_EQ(c.vnGetNbCouleurs(), 3);
    CCouleurAltitude copie(c);
    EXPECT_EQ(copie.veGetAlgoPalier(), c.m_eAlgoPalier);
    c.AppliqueTransformationAltitude(2, 1);
    c.vGetCouleurAt(2, st);
    EXPECT_EQ(st.dAltitude, 22);
    c.AppliqueTransformationAltitude(-1, 0);
    c.vGetCouleurAt(0, st);
    EXPECT_EQ(st.dAltitude, -2);  // not sorted again
    CCouleurAltitude d;
    d = c;  // the copy by assignment sorts
    d.vGetCouleurAt(0, st);
    EXPECT_EQ(st.dAltitude, -22);
    c.SupprimeCouleurAltitude(-12);
    EXPECT_EQ(c.vnGetNbCouleurs(), 2);
    c.vGetCouleurAt(7, st);
    EXPECT_EQ(st.clCouleur, 0u);
}

}  // namespace essai_objets3d
