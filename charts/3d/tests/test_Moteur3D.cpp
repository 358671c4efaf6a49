// The scene, camera, projection, fitting and lighting of the 3D engine,
// against an independent numpy reading of the rules (moteur3d_ref.py), and
// their edge cases: depth 0 and near 0, the depth order, the light, the
// tolerant equality of points, camera texts.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "base/gdi/Couleur.h"
#include "base/testing/PeerTool.h"
#include "charts/3d/Facette.h"
#include "charts/3d/Objet3D.h"
#include "charts/3d/Univers3D.h"
#include "charts/3d/VisuGraphe3D.h"
#include "charts/model/BornesGraphe.h"
#include "charts/model/Graphe.h"
#include "charts/testing/ServicesEssai.h"

namespace essai_moteur3d {

// A file that cannot be opened gives an empty string, just like an empty file, so the failure
// shows only in the checks made on the reference's answer.
std::string sLireFichier(const char* psz) {
    std::string s;
    FILE* f = std::fopen(psz, "rb");
    if (!f) return s;
    char a[4096];
    size_t n;
    while ((n = std::fread(a, 1, sizeof a, f)) > 0) s.append(a, n);
    std::fclose(f);
    return s;
}

// The reference's answer, one line of words per case.
std::vector<std::vector<std::string>> vReference(const std::string& sEntree) {
    std::string out;
    // EXPECT and not ASSERT, because a function that returns a value cannot use ASSERT. Execution
    // goes on after a failure, so callers must check the number of rows before they index them.
    EXPECT_TRUE(bPeerPythonEntree(sLireFichier(KV_REF3D), sEntree, out)) << out;
    std::vector<std::vector<std::string>> v;
    std::istringstream is(out);
    std::string ligne;
    while (std::getline(is, ligne)) {
        std::istringstream il(ligne);
        std::vector<std::string> mots;
        std::string m;
        while (il >> m) mots.push_back(m);
        // A blank output line still adds an empty row, which keeps row i paired with case i.
        v.push_back(mots);
    }
    return v;
}

// One step of a transform. The rotations read a alone, as their angle; the translation and the
// scaling read a, b and c as x, y and z.
struct SPas {
    const char* pszOp;  // "rx", "ry", "rz", "t", "s"
    double a, b, c;
};

// Applies the steps in table order, which matters since a rotation followed by a translation is
// not the same transform as the reverse. An unknown pszOp is skipped without an error, although
// sJson would still send it to the reference.
void Applique(CBase3D& b, const std::vector<SPas>& v) {
    for (const SPas& p : v) {
        const std::string s = p.pszOp;
        if (s == "rx") b.RotationX(p.a);
        if (s == "ry") b.RotationY(p.a);
        if (s == "rz") b.RotationZ(p.a);
        if (s == "t") b.Translation(CPoint3D(p.a, p.b, p.c));
        if (s == "s") b.MiseALEchelle(p.a, p.b, p.c);
    }
}

// Writes the same steps for the reference, so that both sides work from one table. The 17
// significant digits let a double survive the trip through text unchanged: the step rx 0.7 becomes
// ["rx",0.69999999999999996], which reads back as the same double.
std::string sJson(const std::vector<SPas>& v) {
    std::ostringstream o;
    o.precision(17);
    o << "[";
    for (size_t i = 0; i < v.size(); ++i) {
        const std::string s = v[i].pszOp;
        o << (i ? "," : "") << "[\"" << s << "\"," << v[i].a;
        if (s == "t" || s == "s") o << "," << v[i].b << "," << v[i].c;
        o << "]";
    }
    o << "]";
    return o.str();
}

// A stand-in object with a transform and no geometry.
class CObjetNu : public CObjet3D {
public:
    void vCalculeGeometrie() override {}
};

// One projection: the steps of the object and of the camera, a point in the object's coordinates,
// the focal, the scales ex and ey, and the screen origin ox and oy.
struct SCasProjection {
    std::vector<SPas> objet;
    std::vector<SPas> camera;
    CPoint3D point;
    int nFocale;
    double ex, ey;
    int ox, oy;
};

TEST(Moteur3D, ProjectionCommeLaReference) {
    const std::vector<SCasProjection> cas = {
        {{}, {{"t", 0, 0, 3.36}}, {0.5, 0.5, 0.5}, 256, 1, 1, 0, 0},
        {{{"t", 0.2, -0.1, 0.3}}, {{"t", 0, 0, 3}}, {-0.4, 0.25, 0.1}, 256, 1, 1, 160, 120},
        {{{"rx", 0.7, 0, 0}}, {{"t", 0.5, 0.5, 2.5}, {"rx", -0.3490658503988889, 0, 0}}, {0.3, 0.1, -0.2}, 256, 2.5,
         1.5, 100, 80},
        {{{"ry", -1.1, 0, 0}, {"t", 1, 2, -3}}, {{"t", 0, 0, 5}}, {1, 0, 0}, 128, 1, 1, 10, 20},
        {{{"rz", 2.3, 0, 0}, {"s", 2, 3, 4}}, {{"t", 0, 1, 6}, {"ry", 0.4, 0, 0}}, {0.1, -0.7, 0.4}, 256, 0.8, 1.2, -5,
         7},
        {{{"rx", 0.3, 0, 0}, {"ry", 0.5, 0, 0}, {"rz", -0.2, 0, 0}, {"t", 0.1, 0.2, 0.3}},
         {{"rx", -0.7853981633975, 0, 0}, {"t", 0.5, 1.5, 2.5}},
         {-0.5, 0.5, -0.5},
         256,
         3.1,
         3.1,
         200,
         150},
        {{{"s", 1, 1, 0}}, {}, {0.25, 0.5, 0.75}, 256, 1, 1, 0, 0},  // z = 0 projects as z = 1
    };
    // The cases are gathered into one input, one JSON object per line, so that a single run of the
    // reference answers them all in order.
    std::string sEntree;
    for (const SCasProjection& c : cas) {
        std::ostringstream o;
        o.precision(17);
        o << "{\"type\":\"projection\",\"objet\":" << sJson(c.objet) << ",\"camera\":" << sJson(c.camera)
          << ",\"point\":[" << c.point.x << "," << c.point.y << "," << c.point.z << "],\"focale\":" << c.nFocale
          << ",\"echelle\":[" << c.ex << "," << c.ey << "],\"origine\":[" << c.ox << "," << c.oy << "]}\n";
        sEntree += o.str();
    }
    const auto ref = vReference(sEntree);
    ASSERT_EQ(ref.size(), cas.size());
    for (size_t i = 0; i < cas.size(); ++i) {
        const SCasProjection& c = cas[i];
        CUnivers3D u;
        CCamera cam;
        Applique(cam, c.camera);
        cam.m_nFocale = c.nFocale;
        u.m_pclCamera = &cam;
        u.m_dEchelleX = c.ex, u.m_dEchelleY = c.ey, u.m_nOrigineX = c.ox, u.m_nOrigineY = c.oy;
        CObjetNu o;
        Applique(o, c.objet);
        const CPoint3D q = u.clGetPos3D(o, c.point);
        const CPoint2D e = u.clGetPos2D(o, c.point);
        // A row holds the camera-space x, y and z, then the screen x and y.
        ASSERT_EQ(ref[i].size(), 5u) << i;
        EXPECT_NEAR(q.x, std::stod(ref[i][0]), 1e-12) << i;
        EXPECT_NEAR(q.y, std::stod(ref[i][1]), 1e-12) << i;
        EXPECT_NEAR(q.z, std::stod(ref[i][2]), 1e-12) << i;
        // Camera-space values may differ by rounding, but pixels must be equal. As they are
        // truncated, a new case that projects within rounding of a whole pixel could differ by 1
        // here.
        EXPECT_EQ(e.x, std::stoi(ref[i][3])) << i;
        EXPECT_EQ(e.y, std::stoi(ref[i][4])) << i;
    }
}

// A chart whose 3D object carries a transform of its own.
class CGrapheObjet : public Graphe {
public:
    void Draw() override {}
    IObjet3D* vpiGetObjetVisuGraphe3D() const override { return m_pi; }
    // Not owned. Null makes the fit use the cube with the identity transform.
    IObjet3D* m_pi = nullptr;
};

TEST(Moteur3D, AjustementDuCubeCommeLaReference) {
    struct SCas {
        CRectangle2D rect;
        std::vector<SPas> objet;
    };
    const std::vector<SCas> cas = {
        {CRectangle2D(CPoint2D(10, 20), 300, 200), {}},
        {CRectangle2D(CPoint2D(0, 0), 640, 480), {{"rx", 0.4, 0, 0}, {"ry", -0.6, 0, 0}}},
        {CRectangle2D(CPoint2D(-50, 33), 101, 77), {{"rz", 0.3, 0, 0}, {"t", 0.1, 0, -0.2}}},
    };
    std::string sEntree;
    for (const SCas& c : cas) {
        std::ostringstream o;
        // The rectangle holds whole numbers, so the stream's default precision is enough; sJson
        // formats the steps in a stream of its own with 17 digits.
        o << "{\"type\":\"ajustement\",\"rect\":[" << c.rect.x << "," << c.rect.y << "," << c.rect.cx << ","
          << c.rect.cy << "],\"objet\":" << sJson(c.objet) << "}\n";
        sEntree += o.str();
    }
    const auto ref = vReference(sEntree);
    ASSERT_EQ(ref.size(), cas.size());
    for (size_t i = 0; i < cas.size(); ++i) {
        CObjetNu o;
        Applique(o, cas[i].objet);
        CGrapheObjet g;
        g.m_pi = &o;
        CVisuGraphe3D v;
        // Runs the whole setup, since the fitting step is private. It replaces the camera and the
        // lighting too, which is why the last checks of the loop can read them.
        v.InitUnivers(&g, cas[i].rect);
        const CUnivers3D& u = v.m_clUnivers;
        ASSERT_EQ(ref[i].size(), 4u);
        EXPECT_DOUBLE_EQ(u.m_dEchelleX, std::stod(ref[i][0])) << i;
        EXPECT_DOUBLE_EQ(u.m_dEchelleY, std::stod(ref[i][1])) << i;
        EXPECT_EQ(u.m_nOrigineX, std::stoi(ref[i][2])) << i;
        EXPECT_EQ(u.m_nOrigineY, std::stoi(ref[i][3])) << i;
        // The projected cube spans the rectangle from its top-left corner.
        int xMin = INT32_MAX, yMin = INT32_MAX, xMax = INT32_MIN, yMax = INT32_MIN;
        // Projects the eight corners again through the public call, so the result of the fit is
        // checked on the screen as well as against the reference's numbers.
        for (double x : {-0.5, 0.5})
            for (double y : {-0.5, 0.5})
                for (double z : {-0.5, 0.5}) {
                    const CPoint2D e = u.clGetPos2D(o, CPoint3D(x, y, z));
                    xMin = std::min(xMin, e.x), yMin = std::min(yMin, e.y);
                    xMax = std::max(xMax, e.x), yMax = std::max(yMax, e.y);
                }
        // The top-left corner has to match exactly, because the last step of the fit moves the
        // origin by the whole-pixel distance to it.
        EXPECT_EQ(xMin, cas[i].rect.x) << i;
        EXPECT_EQ(yMin, cas[i].rect.y) << i;
        // Up to truncation: the first spans were of truncated coordinates.
        EXPECT_NEAR(xMax - xMin, cas[i].rect.cx, 2 + 0.02 * cas[i].rect.cx) << i;
        // In the first case a corner lies 128 / 2.86 = 44.76 pixels from the centre and is
        // measured as 44, a span of 88. The scale 200 / 88 then carries it to 101.7, cut to 101,
        // so the final span is 202 for a height of 200. The tolerance there is 2 + 4 = 6.
        EXPECT_NEAR(yMax - yMin, cas[i].rect.cy, 2 + 0.02 * cas[i].rect.cy) << i;
        // The scene must use the view's camera and not the one it contains, or moving the view's
        // camera would have no effect on the drawing.
        EXPECT_EQ(u.m_pclCamera, &v.m_clCamera);
        EXPECT_EQ(u.m_eAlgoEclairage, 2);
        EXPECT_EQ(u.m_dAmbiant, 200);
    }
}

TEST(Moteur3D, VueDegenereeGardeLEchelle1) {
    // An object flattened to nothing: both spans are 0 and the scales stay 1
    // (no division by zero).
    CObjetNu o;
    o.MiseALEchelle(0, 0, 0);
    CGrapheObjet g;
    g.m_pi = &o;
    CVisuGraphe3D v;
    v.InitUnivers(&g, CRectangle2D(CPoint2D(5, 6), 100, 50));
    EXPECT_EQ(v.m_clUnivers.m_dEchelleX, 1);
    EXPECT_EQ(v.m_clUnivers.m_dEchelleY, 1);
    // The corners all fall on the origin, which starts at the rectangle's centre (55, 31). The
    // shifts 5 - 55 and 6 - 31 then bring it to the top-left corner.
    EXPECT_EQ(v.m_clUnivers.m_nOrigineX, 5);
    EXPECT_EQ(v.m_clUnivers.m_nOrigineY, 6);
    // No chart: the cube as it stands.
    CVisuGraphe3D w;
    w.InitUnivers(nullptr, CRectangle2D(CPoint2D(0, 0), 200, 100));
    EXPECT_GT(w.m_clUnivers.m_dEchelleX, 0);
}

TEST(Moteur3D, ProjectionProfondeurNulleEtExtreme) {
    CUnivers3D u;
    u.m_nOrigineX = 7, u.m_nOrigineY = 9;
    // z exactly 0 counts as 1; x = 0 projects on the origin whatever the depth.
    EXPECT_EQ(u.clConvertitEcran(CPoint3D(1, 2, 0)), CPoint2D(256 + 7, 512 + 9));
    EXPECT_EQ(u.clConvertitEcran(CPoint3D(0, 0, -123.0)).x, 7);
    // A depth near 0 gives coordinates far beyond 32 bits: kept within the
    // module's pixel bound, the origin added within it too.
    const int32_t nBorne = static_cast<int32_t>(kvgrf::nBornePixel());
    // The origin is added after the first limit and the sum is limited again: x would be the bound
    // plus 7 and stays at the bound, while y, at minus the bound plus 9, is already inside.
    EXPECT_EQ(u.clConvertitEcran(CPoint3D(1, -1, 1e-300)), CPoint2D(nBorne, -nBorne + 9));
    // NaN counts as 0 and so gives the origin's x; infinity gives the bound.
    EXPECT_EQ(u.clConvertitEcran(CPoint3D(NAN, INFINITY, 1)), CPoint2D(7, nBorne));
    u.m_pclCamera = nullptr;
    // Without a camera the answer is (0, 0), and the origin (7, 9) is not added.
    EXPECT_EQ(u.clConvertitEcran(CPoint3D(1, 2, 3)), CPoint2D(0, 0));
}

TEST(Moteur3D, TransformationsEtPoints) {
    CBase3D b;
    b.SetIdentite();
    b.RotationY(0.3);
    b.Translation(CPoint3D(1, 2, 3));
    const CMatrice m = b.m_clMatrice;
    // Opposite turns must cancel over the whole matrix, including the fourth row that holds the
    // translation made before them.
    b.RotationX(0.7);
    b.RotationX(-0.7);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_NEAR(b.m_clMatrice[i][j], m[i][j], 1e-15);
    // The translation touches the fourth row only.
    CBase3D t;
    t.SetIdentite();
    t.Translation(CPoint3D(4, 5, 6));
    EXPECT_EQ(t.m_clMatrice[3][0], 4);
    EXPECT_EQ(t.m_clMatrice[3][2], 6);
    EXPECT_EQ(t.m_clMatrice[0][3], 0);
    // The two checks bracket the tolerance: a difference of 0.000009 counts as equal, one of
    // 0.00002 does not.
    EXPECT_TRUE(CPoint3D(0.1, 0.2, 0.3) == CPoint3D(0.100009, 0.2, 0.3));
    EXPECT_FALSE(CPoint3D(0.1, 0.2, 0.3) == CPoint3D(0.10002, 0.2, 0.3));
    // 0.0 and -0.0 are equal as numbers but hash apart, so equal points need not share a hash. A
    // hash container that relies on this equality could miss one of them.
    EXPECT_NE(CPoint3D(0.0, 1, 1).nGetHash(), CPoint3D(-0.0, 1, 1).nGetHash());
    // (p2 - p1) x (p1 - p3)
    const CPoint3D n = clCalculeNormale(CPoint3D(0, 0, 0), CPoint3D(1, 0, 0), CPoint3D(0, 1, 0));
    // Here (1, 0, 0) x (0, -1, 0) gives z = 1 * -1 - 0 * 0 = -1, so the order of the points
    // decides which way the normal faces.
    EXPECT_EQ(n.z, -1);
}

TEST(Moteur3D, SourceDeLumiere) {
    CUnivers3D u;
    const double d = 1 / std::sqrt(3.0);
    // A new scene starts with a light whose x is that of (-1, -1, -1) divided by its length.
    EXPECT_NEAR(u.clGetSourceLumiere().x, -d, 1e-15);
    u.SetSourceLumiere(CPoint3D(3, 0, 4));
    // The length of (3, 0, 4) is 5, hence 3 / 5 and 4 / 5.
    EXPECT_DOUBLE_EQ(u.clGetSourceLumiere().x, 0.6);
    EXPECT_DOUBLE_EQ(u.clGetSourceLumiere().z, 0.8);
    u.SetSourceLumiere(CPoint3D(0, 0, 0));
    EXPECT_EQ(dCalculeNorme(u.clGetSourceLumiere()), 0);
    // One NaN makes the length NaN, and the whole direction is then dropped rather than stored in
    // part.
    u.SetSourceLumiere(CPoint3D(NAN, 1, 1));
    EXPECT_EQ(dCalculeNorme(u.clGetSourceLumiere()), 0);
}

TEST(Moteur3D, CameraDepuisTexte) {
    struct SCas {
        const wchar_t* psz;
        CPoint3D pos;
        int nFocale;
        bool bRotation;
    };
    // The fields are the position's x, y and z, three rotation fields and the focal, one per line.
    // In the fifth case 0.5 is therefore a rotation, and the focal, which is missing, stays at
    // 256.
    const SCas cas[] = {
        {L"0\r\n0\r\n3\r\nNA\r\nNA\r\nNA\r\n128", {0, 0, 3}, 128, false},
        {L"1.5\r\n-2\r\n4\r\n0\r\n0\r\n0\r\n64", {1.5, -2, 4}, 64, false},
        {L"x\r\n2\r\nabc\r\n\r\nNA\r\n1e999\r\ndouze", {0, 2, 0}, 256, false},  // not numbers: defaults
        {L"1\r\n2", {1, 2, 0}, 256, false},                                      // missing fields
        {L"0\r\n0\r\n0\r\n0.5", {0, 0, 0}, 256, true},
        {L"", {0, 0, 0}, 256, false},
    };
    for (const SCas& c : cas) {
        CCamera cam;
        // Moves the camera away first: the text must replace the position, not add to it, and a
        // field left at its default must give 0 and not 9.
        cam.Translation(CPoint3D(9, 9, 9));
        cam.InitFromString(c.psz);
        EXPECT_TRUE(cam.clGetPos() == c.pos);
        EXPECT_EQ(cam.m_nFocale, c.nFocale);
        // This diagonal term is the cosine of a turn round X or Z, so it differs from 1 once such
        // a turn is applied. A turn round Y alone would leave it at 1.
        EXPECT_EQ(cam.m_clMatrice[1][1] != 1.0, c.bRotation);
    }
    CCamera cam;
    cam.InitFromString(nullptr);
    EXPECT_TRUE(cam.clGetPos() == CPoint3D());
}

// ---- Lighting ----

// A facet of one's own with a given normal, at the given centroid.
struct SFacetteEssai {
    // The facet points at the three vertices beside it. A copy of this struct would still point at
    // the vertices of its source, so it is built and used in place.
    CSommet a, b, c;
    CFacette f;
    SFacetteEssai(const CPoint3D& n, const CPoint3D& centre) {
        // With the three vertices at one point, their centroid is that point. Such a triangle has
        // no area to derive a normal from, so the normal is stored by hand.
        a.m_clPositionMonde = b.m_clPositionMonde = c.m_clPositionMonde = centre;
        f.m_pclSommet0 = &a, f.m_pclSommet1 = &b, f.m_pclSommet2 = &c;
        // A facet's world-space normal is kept in the world position of its m_clNormale.
        f.m_clNormale.m_clPositionMonde = n;
    }
};

TEST(Moteur3D, EclairageCommeLaReference) {
    struct SCas {
        int nAlgo;  // 1 Lambert, 2 Gouraud, 3 Phong, 4 Phong per facet
        CPoint3D normale, lumiere, point, camera;
        double amb, exp, spec, diff;
        uint32_t crCouleur;
    };
    const CPoint3D o(0, 0, 0);
    const std::vector<SCas> cas = {
        {1, {0, 0, 1}, {0, 0, 1}, o, o, 100, 32, 130, 0.5, 0x0000FF},          // along the normal
        {1, {0, 0, 1}, {1, 0, 0}, o, o, 100, 32, 130, 0.5, 0x0000FF},          // grazing
        {1, {0, 0, -2}, {0.3, -0.4, 1}, o, o, 200, 32, 130, 0.5, 0x20A060},    // |cos|
        {2, {1, 1, 0}, {-1, -1, -1}, o, o, 100, 32, 130, 0.5, 0x808080},
        {2, {0.2, -5, 1}, {100, 100, 100}, o, o, 200, 48, 130, 0.5, 0xC000C0},
        {3, {0, 0, 1}, {0, 0, 1}, {0, 0, -2}, {0, 0, 3}, 100, 32, 130, 0.5, 0x0000C0},
        {3, {0, 1, 1}, {-100, 0, 0}, {0.3, 0.1, -2}, {0.5, 0.5, 2.5}, 100, 32, 3.0, 0.5, 0x00A000},
        {3, {0.5, -0.2, 3}, {-1, -1, -1}, {0.1, 0.2, -3}, {0, 0, 0}, 40, 8, 30, 0.9, 0x404040},
        {4, {0, 0.3, 1}, {0, -1, -1}, {0.2, -0.1, -2}, {0, 0, 3.36}, 100, 32, 130, 0.5, 0x2060A0},
        // The camera at the facet's centroid: the view vector counts as length 1.
        {4, {0, 0, 1}, {0, 0.6, 0.8}, {1, 2, 3}, {1, 2, 3}, 100, 32, 130, 0.5, 0xA06020},
        // A facet of no area: ambient light only.
        {1, {0, 0, 0}, {0, 0, 1}, o, o, 100, 32, 130, 0.5, 0x0000FF},
        {4, {0, 0, 0}, {0, 0, 1}, {0, 0, -1}, o, 100, 32, 130, 0.5, 0x0000FF},
    };
    std::string sEntree;
    for (const SCas& c : cas) {
        // The reference works on the lightness alone, which is the byte at bits 16 to 23 of the
        // packed HSL value.
        const unsigned nHSL = nRGB_To_HSL(c.crCouleur);
        std::ostringstream s;
        s.precision(17);
        // Lambert and Gouraud share one formula, as do the two Phong kinds; they differ in whether
        // the normal and the point come from a facet or from a vertex.
        s << "{\"type\":\"lumiere\",\"algo\":\"" << (c.nAlgo <= 2 ? "lambert" : "phong") << "\",\"normale\":["
          << c.normale.x << "," << c.normale.y << "," << c.normale.z << "],\"lumiere\":[" << c.lumiere.x << ","
          << c.lumiere.y << "," << c.lumiere.z << "],\"point\":[" << c.point.x << "," << c.point.y << ","
          << c.point.z << "],\"camera\":[" << c.camera.x << "," << c.camera.y << "," << c.camera.z
          << "],\"ambiant\":" << c.amb << ",\"exposant\":" << c.exp << ",\"speculaire\":" << c.spec
          << ",\"diffus\":" << c.diff << ",\"L\":" << ((nHSL >> 16) & 0xFF) << "}\n";
        sEntree += s.str();
    }
    const auto ref = vReference(sEntree);
    ASSERT_EQ(ref.size(), cas.size());
    for (size_t i = 0; i < cas.size(); ++i) {
        const SCas& c = cas[i];
        CUnivers3D u;
        CCamera cam;
        cam.Translation(c.camera);
        u.m_pclCamera = &cam;
        u.SetSourceLumiere(c.lumiere);
        u.m_dAmbiant = c.amb, u.m_dExposantSpeculaire = c.exp, u.m_dCoefSpeculaire = c.spec,
        u.m_dCoefDiffus = c.diff;
        // The same normal and point go into both a vertex and a facet, and the algorithm picks the
        // one it needs.
        CSommet v;
        v.m_clPositionMonde = c.point;
        v.m_clNormale = c.normale;
        SFacetteEssai f(c.normale, c.point);
        CCouleur r;
        switch (c.nAlgo) {
            case 1: r = u.crLambertFlat(f.f, c.crCouleur, nullptr); break;
            case 2: r = u.crGouraud(v, c.crCouleur, nullptr); break;
            case 3: r = u.crPhong(v, c.crCouleur, nullptr); break;
            default: r = u.crPhongFlat(f.f, c.crCouleur, nullptr); break;
        }
        ASSERT_EQ(ref[i].size(), 1u);
        const unsigned nHSL = nRGB_To_HSL(c.crCouleur);
        // Puts the expected lightness back over the unchanged low 16 bits, hue and saturation, and
        // converts to RGB. The comparison is then between RGB colours, and the expected one
        // carries the rounding of that conversion.
        const unsigned nAttendu = nHSL_To_RGB((unsigned(std::stoi(ref[i][0])) << 16) | (nHSL & 0xFFFF));
        EXPECT_EQ(r.nGetValeur(), nAttendu) << i << " L' " << ref[i][0];
    }
    // A red lit along its normal keeps its lightness; grazing, 100/255 of it.
    const unsigned L = (nRGB_To_HSL(0x0000FF) >> 16) & 0xFF;
    // These checks name cases by position (0, 1 and 10), so a case inserted earlier in the table
    // means renumbering them.
    EXPECT_EQ(std::stoi(ref[0][0]), int(L));
    EXPECT_EQ(std::stoi(ref[1][0]), int(100.0 / 255 * L));
    // A zero normal gives the same result as a grazing light, because in both the cosine is 0 and
    // the ambient part remains.
    EXPECT_EQ(ref[10][0], ref[1][0]);
}

TEST(Moteur3D, LumiereNulleRendLaCouleur) {
    CUnivers3D u;
    u.SetSourceLumiere(CPoint3D());
    CSommet v;
    v.m_clNormale = CPoint3D(0, 0, 1);
    EXPECT_EQ(u.crGouraud(v, CCouleur(0x123456), nullptr).nGetValeur(), 0x123456u);
    // Not a number in the settings keeps the colour's own lightness.
    u.SetSourceLumiere(CPoint3D(0, 0, 1));
    // The normal lies along the light here, so the ambient term takes part in the result and its
    // NaN has to be caught before it becomes a lightness.
    u.m_dAmbiant = NAN;
    EXPECT_EQ(nRGB_To_HSL(u.crGouraud(v, CCouleur(0x0000FF), nullptr).nGetValeur()) >> 16,
              nRGB_To_HSL(0x0000FF) >> 16);
}

// ---- Scene and depth order ----

// An object holding ready-made elements at fixed depths.
class CElementEssai : public CBaseRendu3D {
public:
    CElementEssai(double z, int nPriorite, std::vector<int>* pOrdre, int nNom)
        : m_z(z), m_nPriorite(nPriorite), m_pOrdre(pOrdre), m_nNom(nNom) {}
    // Painting records the element's number, so the shared vector ends up holding the painting
    // order.
    void vDessine(const CUnivers3D&, IPeintre*) override { m_pOrdre->push_back(m_nNom); }
    int vnGetPriorite() const override { return m_nPriorite; }
    double m_z;
    int m_nPriorite;
    std::vector<int>* m_pOrdre;
    int m_nNom;

protected:
    // Reports the fixed depth and ignores the matrix, so neither the camera nor the object's
    // transform can alter the order under test.
    void _vCalculeCoordonneesMonde(const CMatrice&, double& dZ) override { dZ = m_z; }
};

class CObjetElements : public CObjet3D {
public:
    // A drawing calls this before it reads the elements; doing nothing keeps those added by hand.
    void vCalculeGeometrie() override {}
    void Ajoute(CBaseRendu3D* p) { m_tabElemRendu.push_back(p); }
};

TEST(Moteur3D, OrdreDeProfondeur) {
    std::vector<int> ordre;
    CObjetElements o;
    o.Ajoute(new CElementEssai(-1, 1, &ordre, 1));    // a point over a facet at the same depth
    o.Ajoute(new CElementEssai(-1, -1, &ordre, 2));
    o.Ajoute(new CElementEssai(-5, -1, &ordre, 3));   // farthest
    o.Ajoute(new CElementEssai(NAN, -1, &ordre, 4));  // no number: last
    o.Ajoute(new CElementEssai(-50000, 0, &ordre, 5));
    CUnivers3D u;
    EXPECT_FALSE(u.AjouteObjet(nullptr));
    EXPECT_TRUE(u.AjouteObjet(&o));
    u.Dessine(reinterpret_cast<IPeintre*>(1));  // the elements do not touch the painter
    // Depth grows toward the viewer: -50000, then -5, then the two at -1, where priority -1 is
    // painted before priority 1 and ends up beneath it. NaN closes the list.
    EXPECT_EQ(ordre, (std::vector<int>{5, 3, 2, 1, 4}));
    // Past the end of the elements: null.
    const CMatrice* pm = reinterpret_cast<const CMatrice*>(1);
    // Index 5 is one past the five elements. The matrix pointer starts out non-null so that the
    // next check can see it being cleared.
    EXPECT_EQ(o.vpclGetElemRendu(5, pm), nullptr);
    EXPECT_EQ(pm, nullptr);
    EXPECT_EQ(o.vpclGetElemRendu(-1, pm), nullptr);
    // The comparison itself.
    CElementEssai a(1, 0, &ordre, 0), b(1, 2, &ordre, 0), c(NAN, 0, &ordre, 0);
    // The comparison reads the stored m_dZMonde, which a drawing would normally fill, so it is set
    // by hand. At equal depths the priorities 0 and 2 decide.
    a.m_dZMonde = b.m_dZMonde = 1, c.m_dZMonde = NAN;
    CBaseRendu3D *pa = &a, *pb = &b, *pc = &c, *pn = nullptr;
    EXPECT_EQ(CBaseRendu3D::s_nCompareZ(&pa, &pb), -1);
    EXPECT_EQ(CBaseRendu3D::s_nCompareZ(&pb, &pa), 1);
    EXPECT_EQ(CBaseRendu3D::s_nCompareZ(&pa, &pa), 0);
    // A NaN depth makes the comparison answer 1, and a null element makes it answer 0. The drawing
    // above nevertheless paints the NaN element last.
    EXPECT_EQ(CBaseRendu3D::s_nCompareZ(&pa, &pc), 1);
    EXPECT_EQ(CBaseRendu3D::s_nCompareZ(&pa, &pn), 0);
}

TEST(Moteur3D, SceneVideNePeintRien) {
    CUnivers3D u;
    u.Dessine(nullptr);
    EXPECT_TRUE(u.tabGetElemRendu().empty());
    CObjetNu o;
    u.AjouteObjet(&o);
    // An object without elements leaves the render list empty, so the null painter has nothing to
    // paint.
    u.Dessine(nullptr);
    EXPECT_TRUE(u.tabGetElemRendu().empty());
    u.SupprimeObjets();
    EXPECT_EQ(u.nGetNbObjets(), 0);
}

TEST(Moteur3D, NormaleDesSommetsTourneeUneFoisParDessin) {
    CCube c;
    CUnivers3D u;
    CCamera cam;
    // The camera has to be turned, otherwise the world rotation would be the identity and would
    // leave the normals as they were.
    cam.RotationY(1.0);
    u.m_pclCamera = &cam;
    u.AjouteObjet(&c);
    // Preparing is enough, as the vertices are carried into camera space before any painting; no
    // painter is needed.
    u.PrepareRendu();
    // Each vertex's normal went through the rotation once: its length is kept
    // and its flag set, however many facets share it.
    for (int i = 0; i < c.nGetNbSommets(); ++i) {
        const CSommet* s = c.pclGetSommet(i);
        EXPECT_EQ(s->m_bNormaleMonde, 1);
        EXPECT_NEAR(dCalculeNorme(s->m_clNormale), 1.0, 1e-12);
    }
}

}  // namespace essai_moteur3d
