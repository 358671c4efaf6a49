// The 3D charts with axes (kinds 34 and 38) drawn through the painter
// stand-in: the factory's drawer, the sub-drawers per kind of triplet, the
// bounds, the points kept and skipped, hit tests at the drawn markers (and
// outside the visible ranges), graduation texts, the surface's cell bound,
// golden logs and golden PNGs.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "base/abi/IPeintre.h"
#include "base/abi/InfoBulleGraphe.h"
#include "charts/3d/DessinGrapheComposite3D.h"
#include "charts/model/BornesGraphe.h"
#include "charts/model/GrapheTypes.h"
#include "charts/series/Data.h"
#include "charts/testing/JournalDoreEssai.h"
#include "charts/testing/ServicesEssai.h"
#include "charts/testing/SupportGrapheEssai.h"
#include "host/charts/PeintreEssai.h"
#include "host/charts/SupportDessinEssai.h"
#include "host/testsupport/ComparaisonPNG.h"

namespace essai_graphe3d {

using kvgrfessai::CApiPeintre;
using kvgrfessai::CSupportDessinEssai;
constexpr double NA = std::numeric_limits<double>::quiet_NaN();
using Pt = std::array<double, 3>;

struct CGraphe3DEssai {
    CSupportDessinEssai support;
    std::unique_ptr<Graphe> p;
    CGraphe3DAvecAxe* g = nullptr;
    int nRendu;

    explicit CGraphe3DEssai(int eType, int nRenduPeintre = 1, int nLargeur = 320, int nHauteur = 240)
        : p(Graphe::s_pclNewGraphe(eType)), nRendu(nRenduPeintre) {
        g = dynamic_cast<CGraphe3DAvecAxe*>(p.get());
        support.szTaille = tagSIZE{nLargeur, nHauteur};
        kvgrf_essai::PoseSurSupport(*p, support, L"G3D");
        p->SetPosLegende(0);
        p->SetPosTitre(0);
    }
    ~CGraphe3DEssai() { p->SetDestinationPeintre(nullptr); }
    // Series s, s+1, s+2 hold the X, Y and Z of the points, category 1 on;
    // NA leaves the value missing. eTypeSerie other than -1 gives the three
    // series that kind.
    void Triplet(int s, const std::vector<Pt>& pts, int eTypeSerie = -1) {
        CData& d = p->clGetData();
        IPaletteCouleurGraphe* pal = p->piGetPaletteCouleur(PROVENANCE_DESSIN);
        for (int k = 0; k < 3; ++k) {
            if (eTypeSerie != -1) d.bSetTypeSerie(pal, s + k, eTypeSerie, p->eGetTypeGraphe());
            for (size_t c = 0; c < pts.size(); ++c)
                if (!std::isnan(pts[c][size_t(k)]))
                    d.bSetValeur(pal, s + k, int(c) + 1, pts[c][size_t(k)], p->eGetTypeGraphe());
        }
    }
    CParamGraphe& Param() { return p->clGetParamDemande(); }
    std::vector<std::string> Dessine() {
        CApiPeintre& api = CApiPeintre::Instance();
        api.pfnSetRendu(nRendu);
        p->Dessine(0, 0);
        api.pfnSetRendu(-1);
        if (nRendu != 1 || !support.piPeintre) return {};
        return kvgrfessai::vLignes(api.pfnJournal(support.piPeintre));
    }
    CDessinGrapheComposite3D* Composite() const {
        return g ? dynamic_cast<CDessinGrapheComposite3D*>(g->piGetDessin()) : nullptr;
    }
    template <typename T>
    T* SousGraphe(int eType) const {
        CDessinGrapheComposite3D* c = Composite();
        for (int i = 0; c && i < c->nGetNbSousGraphe(); ++i)
            if (c->piGetSousGraphe(i)->veGetTypeGraphique() == eType) return dynamic_cast<T*>(c->piGetSousGraphe(i));
        return nullptr;
    }
};

std::vector<std::string> vAppels(const std::vector<std::string>& v, const std::string& sNom) {
    std::vector<std::string> r;
    for (const std::string& l : v)
        if (l.rfind(sNom + " ", 0) == 0) r.push_back(l);
    return r;
}

// The quoted texts of the DessineTexte calls, in order.
std::vector<std::string> vTextes(const std::vector<std::string>& v) {
    std::vector<std::string> r;
    // The text is the quoted field after the font and the format.
    const std::regex re("#[0-9a-f]{8} \"([^\"]*)\"");
    for (const std::string& l : vAppels(v, "DessineTexte")) {
        std::smatch m;
        if (std::regex_search(l, m, re)) r.push_back(m[1]);
    }
    return r;
}

const std::vector<Pt> kGrille = [] {
    std::vector<Pt> v;
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j) v.push_back({double(i), double(j), std::sin(i * 0.9) * std::cos(j * 0.7) * 10});
    return v;
}();

const std::vector<Pt> kNuage = {{1, 1, 1}, {2, 3, 5}, {4, 2, 3}, {3, 4, 8}, {5, 5, 2}};

TEST(Graphe3D, FabriqueEtSousGraphes) {
    for (int eType : {34, 38}) {
        CGraphe3DEssai e(eType);
        ASSERT_NE(e.g, nullptr);
        ASSERT_NE(e.Composite(), nullptr);
        EXPECT_EQ(e.Composite()->veGetTypeGraphique(), -1);
        EXPECT_TRUE(e.g->vbEstMultiType());
    }
    // A kind-38 series followed by series of another kind is not drawn; the
    // three kind-34 series after it make the surface.
    CGraphe3DEssai e(34);
    e.Triplet(1, {{1, 1, 1}}, 38);
    e.Triplet(2, kGrille, 34);
    e.Dessine();
    CDessinGrapheComposite3D* c = e.Composite();
    ASSERT_EQ(c->nGetNbSousGraphe(), 1);
    EXPECT_EQ(c->piGetSousGraphe(0)->veGetTypeGraphique(), 34);
    EXPECT_EQ(c->vnGetPasSerie(e.g, 2), 3);
    EXPECT_EQ(c->vnGetPasSerie(e.g, 1), 1);  // no sub-drawer for kind 38
    // Reading past the end answers null and does not grow the array.
    EXPECT_EQ(c->piGetSousGraphe(1), nullptr);
    EXPECT_EQ(c->piGetSousGraphe(-1), nullptr);
    EXPECT_EQ(c->nGetNbSousGraphe(), 1);
    EXPECT_EQ(e.SousGraphe<CDessinGrapheSurface>(34)->clGetSurface().nGetNbPoints(), 25);
}

TEST(Graphe3D, Bornes) {
    // No sub-drawer: all six bounds 0.
    CGraphe3DEssai vide(38);
    vide.Dessine();
    IDessinGrapheAvecAxe3D::STBornes3D b;
    b.dMinX = 5;
    vide.Composite()->vGetBornes(vide.g, b);
    EXPECT_EQ(b.dMinX, 0);
    EXPECT_EQ(b.dMaxZ, 0);
    // A triplet without any point: the drawers' starting values.
    CGraphe3DEssai e(38);
    e.Triplet(1, {{NA, 1, 1}});
    e.Dessine();
    ASSERT_EQ(e.Composite()->nGetNbSousGraphe(), 1);
    e.Composite()->vGetBornes(e.g, b);
    EXPECT_EQ(b.dMinX, 1.7976931348623157e308);
    EXPECT_EQ(b.dMaxX, 0);
    EXPECT_EQ(b.dMinZ, 1.7976931348623157e308);
    EXPECT_EQ(b.dMaxZ, 0);
    // Points: their extremes; the chart maps them into the unit cube.
    CGraphe3DEssai n(38);
    n.Triplet(1, kNuage);
    n.Dessine();
    n.Composite()->vGetBornes(n.g, b);
    EXPECT_EQ(b.dMinX, 1);
    EXPECT_EQ(b.dMaxY, 5);
    EXPECT_EQ(b.dMaxZ, 8);
    const CPoint3D q = n.g->clCalculeCoordonneesReelles(CPoint3D(1, 5, 8));
    EXPECT_DOUBLE_EQ(q.x, 0.5);  // X scale -1 / range: the minimum at +0.5
    EXPECT_DOUBLE_EQ(q.y, 0.5);  // data Z is the height
    EXPECT_DOUBLE_EQ(q.z, 0.5);
}

TEST(Graphe3D, PointsManquantsEtHorsPlage) {
    CGraphe3DEssai e(38);
    // Y missing at category 3: only the first two points.
    e.Triplet(1, {{1, 1, 1}, {2, 2, 4}, {3, NA, 2}, {4, 4, 3}});
    e.Triplet(4, kNuage);
    e.Dessine();
    auto* n = e.SousGraphe<CDessinGrapheNuage3D>(38);
    ASSERT_NE(n, nullptr);
    ASSERT_NE(n->pclGetNuageExistant(1), nullptr);
    EXPECT_EQ(n->pclGetNuageExistant(1)->nGetNbPoints(), 2);
    EXPECT_EQ(n->pclGetNuageExistant(4)->nGetNbPoints(), 5);
    // User X bounds 1 to 4: (5, 5, 2) is not drawn.
    STGrapheInfoAxes& a = e.Param().stAxes;
    a.bMinXDefini = a.bMaxXDefini = 1;
    a.dMinX = 1;
    a.dMaxX = 4;
    e.Dessine();
    n = e.SousGraphe<CDessinGrapheNuage3D>(38);
    EXPECT_EQ(n->pclGetNuageExistant(4)->nGetNbPoints(), 4);
    // Every Z equal: an empty height range ends the drawing after the layout.
    CGraphe3DEssai z(38);
    z.Triplet(1, {{1, 1, 3}, {2, 5, 3}, {4, 2, 3}});
    const std::vector<std::string> v = z.Dessine();
    EXPECT_TRUE(vAppels(v, "RemplitEllipse").empty());
    EXPECT_TRUE(vAppels(v, "DessineLigne").empty());
}

TEST(Graphe3D, TestsDePointAuxMarqueurs) {
    CGraphe3DEssai e(38);
    e.Triplet(1, kNuage);
    const std::vector<std::string> v = e.Dessine();
    // Each marker is drawn as an ellipse: a hit test at its centre finds a
    // point of the series with its three values.
    const std::vector<std::string> el = vAppels(v, "RemplitEllipse");
    ASSERT_EQ(el.size(), kNuage.size());
    const std::regex re(" (-?\\d+),(-?\\d+),(\\d+),(\\d+)$");
    int nTrouves = 0;
    for (const std::string& l : el) {
        std::smatch m;
        ASSERT_TRUE(std::regex_search(l, m, re)) << l;
        const int x = std::stoi(m[1]) + std::stoi(m[3]) / 2, y = std::stoi(m[2]) + std::stoi(m[4]) / 2;
        e.g->_vMiseAJourInfoXY(x, y, -1);
        const CGrapheInfoXY& i = e.g->clGetInfoXY();
        ASSERT_EQ(i.nSerie, 1) << l;
        ASSERT_GE(i.nCategorie, 1);
        const Pt& p = kNuage[size_t(i.nCategorie - 1)];
        EXPECT_EQ(i.adValeurs[0], p[0]);
        EXPECT_EQ(i.adValeurs[1], p[1]);
        EXPECT_EQ(i.adValeurs[2], p[2]);
        ++nTrouves;
    }
    EXPECT_EQ(nTrouves, 5);
    // Far from every marker: nothing.
    e.g->_vMiseAJourInfoXY(-500, -500, -1);
    EXPECT_EQ(e.g->clGetInfoXY().nSerie, -1);
    EXPECT_EQ(e.g->clGetInfoXY().nCategorie, -1);
    // The tooltip changes once per hovered point.
    CTString s;
    STInfoBulleGraphe st;
    st.psTexte = &s;
    const std::string& l0 = el[0];
    std::smatch m;
    std::regex_search(l0, m, re);
    e.g->_vMiseAJourInfoXY(std::stoi(m[1]) + std::stoi(m[3]) / 2, std::stoi(m[2]) + std::stoi(m[4]) / 2, -1);
    EXPECT_TRUE(e.g->_vbUpdateToolTip(st));
    EXPECT_NE(s.pszGet(), nullptr);
    EXPECT_FALSE(e.g->_vbUpdateToolTip(st));
    // A point outside the visible ranges is not drawn but still found at its
    // projected position.
    STGrapheInfoAxes& a = e.Param().stAxes;
    a.bMaxXDefini = 1;
    a.dMaxX = 4;
    const std::vector<std::string> w = e.Dessine();
    EXPECT_EQ(vAppels(w, "RemplitEllipse").size(), 4u);
    const CPoint3D q = e.g->clCalculeCoordonneesReelles(CPoint3D(5, 5, 2));
    const CPoint2D pt = e.g->clGetUnivers().clGetPos2D(e.g->clGetPlan(0), q);
    e.g->_vMiseAJourInfoXY(pt.x, pt.y, -1);
    EXPECT_EQ(e.g->clGetInfoXY().nSerie, 1);
    EXPECT_EQ(e.g->clGetInfoXY().nCategorie, 5);
}

TEST(Graphe3D, CotesDesPlans) {
    // No rotation: the camera looks down -z from z = 3.36, the cube's far
    // face is z = -0.5 and no side is nearer on y or x, so no flag is set.
    CGraphe3DEssai e(38);
    e.Triplet(1, kNuage);
    e.Param().stDivers.d288 = e.Param().stDivers.d296 = e.Param().stDivers.d304 = 0;
    e.Dessine();
    EXPECT_EQ(e.g->clGetPlan(0).m_bCote, 0);
    EXPECT_EQ(e.g->clGetPlan(1).m_bCote, 0);
    EXPECT_EQ(e.g->clGetPlan(2).m_bCote, 0);
    EXPECT_EQ(e.g->dGetPosYPlanXZCoordonneesReelles(), -0.5);
    EXPECT_EQ(e.g->dGetPosZPlanXYCoordonneesReelles(), -0.5);
    EXPECT_EQ(e.g->dGetPosXPlanYZCoordonneesReelles(), 0.5);
    // Turned half way round Y, the z = +0.5 face is the far one.
    e.Param().stDivers.d304 = 180;
    e.Dessine();
    EXPECT_EQ(e.g->clGetPlan(1).m_bCote, 1);
    EXPECT_EQ(e.g->dGetPosYPlanXZCoordonneesReelles(), 0.5);
}

TEST(Graphe3D, ModesDeProjection) {
    // Projections onto the floor only: mode 0 none, mode 1 one line per
    // point, mode 2 only for the point last clicked in the view.
    CGraphe3DEssai e(38);
    e.Triplet(1, kNuage);
    e.p->SetTypeProjectionXYSerie(1, 0);
    e.p->SetReliePoints(1, 2);  // no joining line
    const auto nLignes = [&](int eMode) {
        e.Param().stDivers.eProjection3D = eMode;
        return vAppels(e.Dessine(), "DessineLigne").size();
    };
    const size_t n0 = nLignes(0);
    EXPECT_EQ(nLignes(1), n0 + 5);
    EXPECT_EQ(nLignes(2), n0);  // nothing clicked yet
    const std::vector<std::string> el = vAppels(e.Dessine(), "RemplitEllipse");
    ASSERT_EQ(el.size(), 5u);
    std::smatch m;
    const std::regex re(" (-?\\d+),(-?\\d+),(\\d+),(\\d+)$");
    ASSERT_TRUE(std::regex_search(el[2], m, re));
    e.g->vOnClicVisuGraphe3D(CPoint2D(std::stoi(m[1]) + std::stoi(m[3]) / 2, std::stoi(m[2]) + std::stoi(m[4]) / 2));
    EXPECT_EQ(e.g->clGetInfoClic().nSerie, 1);
    EXPECT_EQ(nLignes(2), n0 + 1);
}

TEST(Graphe3D, TextesDeGraduationY) {
    // Y from 0 to 100 by 20: 0 to 80 (no text at 100); inverted: 100 down to 0.
    for (int bInverse : {0, 1}) {
        CGraphe3DEssai e(38, 1, 480, 360);
        // X and Z far from the Y values, so that only Y texts read 0 to 100.
        e.Triplet(1, {{1000, 0, 500}, {1010, 100, 510}});
        STGrapheInfoAxes& a = e.Param().stAxes;
        a.bPasYAuto = 0;
        a.dPasY = 20;
        e.Param().stDivers.n312 = bInverse;
        const std::vector<std::string> t = vTextes(e.Dessine());
        std::vector<std::string> y;
        for (const std::string& s : t)
            if (s == "0" || s == "20" || s == "40" || s == "60" || s == "80" || s == "100") y.push_back(s);
        const std::vector<std::string> attendu =
            bInverse ? std::vector<std::string>{"100", "80", "60", "40", "20", "0"}
                     : std::vector<std::string>{"0", "20", "40", "60", "80"};
        EXPECT_EQ(y, attendu) << bInverse;
        double px, py, pz;
        e.g->GetPasGraphe(px, py, pz);
        EXPECT_EQ(py, 20);
    }
    // A user X step of -1 or 0 leaves the computed step.
    double dCalcule = 0;
    for (double dPas : {NA, -1.0, 0.0}) {
        CGraphe3DEssai e(38);
        e.Triplet(1, kNuage);
        if (!std::isnan(dPas)) {
            e.Param().stAxes.bPasXAuto = 0;
            e.Param().stAxes.dPasX = dPas;
        }
        e.Dessine();
        double px, py, pz;
        e.g->GetPasGraphe(px, py, pz);
        if (std::isnan(dPas))
            dCalcule = px;
        else
            EXPECT_EQ(px, dCalcule);
    }
    EXPECT_GT(dCalcule, 0);
}

TEST(Graphe3D, SurfaceDeuxTripletsEtBorneDesCellules) {
    CGraphe3DEssai e(34);
    e.Triplet(1, {{0, 0, 0}, {1, 0, 1}});
    e.Triplet(4, {{0, 1, 2}, {1, 1, 3}});
    e.Param().stDivers.n312 = 0;
    e.Dessine();
    auto* s = e.SousGraphe<CDessinGrapheSurface>(34);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->clGetSurface().nGetNbPoints(), 4);
    EXPECT_EQ(s->clGetSurface().m_crSurface.nGetValeur(), e.p->_vcrGetCouleurSerie(1));
    EXPECT_EQ(e.p->nGetErreur(), 60000);
    // 30 scattered points with distinct coordinates ask for 900 cells: above
    // a bound of 500 the surface is refused (60004) while axes and planes
    // are drawn.
    kvgrf::SetBorneCellulesSurfacePourTest(500);
    CGraphe3DEssai r(34);
    std::vector<Pt> pts;
    for (int k = 0; k < 30; ++k) pts.push_back({k * 1.0, (k * 7 % 30) * 1.0, (k * 13 % 11) * 1.0});
    r.Triplet(1, pts);
    const std::vector<std::string> v = r.Dessine();
    kvgrf::SetBorneCellulesSurfacePourTest(0);
    EXPECT_EQ(r.p->nGetErreur(), 60004);
    EXPECT_TRUE(vAppels(v, "RemplitTriangleDegrade").empty());
    EXPECT_GE(vAppels(v, "DessineLigne").size(), 12u);  // the three planes' borders
    EXPECT_FALSE(vTextes(v).empty());
}

TEST(Graphe3D, JournauxDores) {
    {
        CGraphe3DEssai e(34, 1, 320, 240);
        e.Triplet(1, kGrille);
        e.Param().stDivers.anReserve272[1] = 1;  // mesh lines
        e.Param().stAxes.anQuadrillage3D[0] = 3;
        const std::vector<std::string> v = e.Dessine();
        // 4 x 4 cells of two facets each.
        EXPECT_EQ(vAppels(v, "RemplitTriangleDegrade").size(), 32u);
        kvgrf_essai::CompareJournalDore(v, "surface_34.log");
    }
    {
        CGraphe3DEssai e(38, 1, 320, 240);
        e.Triplet(1, kNuage);
        e.Param().stDivers.eProjection3D = 1;
        const std::vector<std::string> v = e.Dessine();
        EXPECT_EQ(vAppels(v, "RemplitEllipse").size(), 5u);
        kvgrf_essai::CompareJournalDore(v, "nuage3d_38.log");
    }
}

void Golden(const kvtest::SImageRGBA& img, const char* pszNom) {
    const kvtest::SResultatPNG r =
        kvtest::stCompareAuGoldenPNG(img, std::string(KV_GOLDEN_DIR) + "/" + pszNom, KV_SORTIE_DIR);
    EXPECT_TRUE(r.bEgal) << r.sMessage;
}

TEST(Graphe3D, ImagesDorees) {
    ASSERT_NE(kvgrfessai::pfnPixels(), nullptr);
    {
        CGraphe3DEssai e(34, 0, 320, 240);
        e.Triplet(1, kGrille);
        e.Param().clCouleursAltitude.AddCouleurAltitude(-10, 0xC00000);
        e.Param().clCouleursAltitude.AddCouleurAltitude(10, 0x0000C0);
        e.Dessine();
        Golden(kvgrfessai::imgDe(e.support.piPeintre), "surface_34.png");
    }
    {
        CGraphe3DEssai e(38, 0, 320, 240);
        e.Triplet(1, kNuage);
        e.Dessine();
        Golden(kvgrfessai::imgDe(e.support.piPeintre), "nuage3d_38.png");
    }
}

}  // namespace essai_graphe3d
