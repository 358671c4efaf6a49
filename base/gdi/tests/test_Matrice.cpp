// The 3x3 transformation matrix and the drawing records' defaults that the
// painter reads through their size markers.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "base/abi/IImagePNT.h"
#include "base/abi/IPeintre.h"
#include "base/gdi/Brosse.h"
#include "base/gdi/DescGlyphe.h"
#include "base/gdi/FormatTexte.h"
#include "base/gdi/Matrice.h"
#include "base/gdi/Path.h"
#include "base/gdi/Rectangle2D.h"
#include "base/gdi/StyleImage.h"
#include "base/gdi/Stylo.h"

// Exercises CMatrice through products, point and rectangle transformations, transposes and scale
// factors, and checks the size markers and stored layouts of the drawing records. Matrices are
// row-major and act on column vectors, so in a product the right operand is applied first.
// Products and inverses are compared with numpy, which receives the matrices as text and returns
// its values in the same order. Tolerances absorb the rounding of sines, cosines and products.
TEST(Matrice, ProduitTranslationRotationEtPoint) {
    CMatrice t, r;
    t.clTranslation(10, 20);
    r.clRotation(std::numbers::pi / 2);
    // Rotate first, then translate: (1, 0) -> (0, 1) -> (10, 21).
    CPointF p = (t * r).clTransformePoint(CPointF(1, 0));
    EXPECT_NEAR(p.x, 10, 1e-12);
    EXPECT_NEAR(p.y, 21, 1e-12);
    // The other order: (1, 0) -> (11, 20) -> (-20, 11).
    p = (r * t).clTransformePoint(CPointF(1, 0));
    EXPECT_NEAR(p.x, -20, 1e-12);
    EXPECT_NEAR(p.y, 11, 1e-12);
    EXPECT_TRUE(CMatrice::clGetMatriceIdentite(3).bIsMatriceIdentite());
    EXPECT_FALSE(t.bIsMatriceIdentite());
    // Identity on the left must leave a matrix unchanged.
    EXPECT_TRUE((CMatrice::clGetMatriceIdentite(3) * t) == t);
}

TEST(Matrice, EnregistrementsDeDessin) {
    // Each constructor has to record the size of its own type, since readers use it to tell which
    // fields a record has.
    EXPECT_EQ(CStylo().nTaille, static_cast<int>(sizeof(CStylo)));
    EXPECT_EQ(CBrosse().nTaille, static_cast<int>(sizeof(CBrosse)));
    EXPECT_EQ(CBrosseDegrade(0, 0).nTaille, static_cast<int>(sizeof(CBrosseDegrade)));
    EXPECT_EQ(CFormatTexte().nTaille, static_cast<int>(sizeof(CFormatTexte)));
    EXPECT_EQ(CDescGlyphe().nTaille, static_cast<int>(sizeof(CDescGlyphe)));
    CFormatTexte f;
    f.nTaille = 40;  // an older record: no opacity
    f.SetOpacite(10);
    // With a size of 40 the opacity field counts as absent, so the getter answers -1 even after
    // SetOpacite(10).
    EXPECT_EQ(f.nGetOpacite(), -1);
    CPath path;
    CPointF a[2] = {{1, 2}, {3, 4}};
    path.AjouteLignes(a, 2);
    path.AjouteArc(0, 0, 10, 10, 0, 360);
    EXPECT_EQ(path.aeGetCommandes(), (std::vector<int32_t>{CPath::CMD_LIGNES, CPath::CMD_ARC}));
    // Commands and parameters are kept in two parallel lists. A run of lines starts with its point
    // count, here 2, followed by the x, y pairs; an arc has a fixed six values and no count. A
    // reader must therefore walk both lists in step.
    EXPECT_EQ(path.adGetParametres(), (std::vector<double>{2, 1, 2, 3, 4, 0, 0, 10, 10, 0, 360}));
    // The four-number form takes two corners, the other an origin with width and height: 11 - 1 =
    // 10 and 22 - 2 = 20.
    EXPECT_EQ(CRectangle2D(1, 2, 11, 22), CRectangle2D(CPoint2D(1, 2), 10, 20));
}

// ---- Products, inverses, transposes of affine matrices against numpy ----

#include "base/testing/PeerTool.h"

namespace {

// Takes the two upper rows in reading order, so c and f are the translation; the last row is fixed
// at 0 0 1.
CMatrice clAffine(double a, double b, double c, double d, double e, double f) {
    const double ad[9] = {a, b, c, d, e, f, 0, 0, 1};
    return CMatrice(3, ad);
}

std::string sValeurs(const CMatrice& m) {
    std::string s;
    char sz[40];
    // 17 significant digits let a double survive the trip through text unchanged. The trailing
    // space separates the values when two matrices are joined on one line.
    for (int i = 0; i < 9; ++i) std::snprintf(sz, sizeof sz, "%.17g ", m.pclPtr()[i]), s += sz;
    return s;
}

}  // namespace

TEST(Matrice, ProduitEtInverseContreNumpy) {
    CMatrice t, r, e;
    t.clTranslation(10, -20);
    r.clRotation(0.7);
    e.clEchelle(2, -0.5);
    // All of these are invertible, which matters because numpy raises an error on a singular
    // matrix and would end the script.
    const CMatrice am[] = {t, r, e, r * e * t, clAffine(1, 0.3, 5, -0.2, 1.5, 7), clAffine(-3, 2, 0.25, 4, 1, -9)};
    const int nNb = int(std::size(am));
    std::string sEntree;
    // Each matrix is paired with its successor, the last one with the first.
    for (int i = 0; i < nNb; ++i) sEntree += sValeurs(am[i]) + sValeurs(am[(i + 1) % nNb]) + "\n";
    std::string sSortie;
    ASSERT_TRUE(bPeerPythonEntree("import sys, numpy as np\n"
                                  "for l in sys.stdin:\n"
                                  "    v = [float(x) for x in l.split()]\n"
                                  "    a = np.array(v[:9]).reshape(3, 3); b = np.array(v[9:]).reshape(3, 3)\n"
                                  "    print(' '.join(repr(x) for x in list((a @ b).flat) + list(np.linalg.inv(a).flat)))\n",
                                  sEntree, sSortie));
    const std::vector<std::string> mots = Mots(sSortie);
    // Each line returns 18 numbers: 9 of the product, then 9 of the inverse of the left matrix.
    ASSERT_EQ(mots.size(), size_t(nNb * 18));
    for (int i = 0; i < nNb; ++i) {
        const CMatrice& a = am[i];
        const CMatrice& b = am[(i + 1) % nNb];
        double adProduit[9], adInverse[9];
        for (int k = 0; k < 9; ++k) adProduit[k] = std::stod(mots[i * 18 + k]), adInverse[k] = std::stod(mots[i * 18 + 9 + k]);
        const CMatrice p = a * b;
        for (int k = 0; k < 9; ++k) EXPECT_NEAR(p.pclPtr()[k], adProduit[k], 1e-9) << i << " " << k;
        // The inverse numpy found, times ours on each side, is the identity.
        const CMatrice inv(3, adInverse);
        // In a 3x3 matrix stored row by row, the diagonal is at indexes 0, 4 and 8, hence the test
        // on k % 4.
        for (const CMatrice& id : {a * inv, inv * a})
            for (int k = 0; k < 9; ++k) EXPECT_NEAR(id.pclPtr()[k], k % 4 == 0 ? 1 : 0, 1e-9) << i << " " << k;
        // The point transformation is the product with (x, y, 1).
        const CPointF pt = a.clTransformePoint(CPointF(3, -4));
        EXPECT_NEAR(pt.x, a[0][0] * 3 - a[0][1] * 4 + a[0][2], 1e-12);
        EXPECT_NEAR(pt.y, a[1][0] * 3 - a[1][1] * 4 + a[1][2], 1e-12);
    }
    // *= replaces the left operand.
    CMatrice m = am[3];
    const CMatrice copie = (m *= am[4]);
    EXPECT_EQ(m, am[3] * am[4]);
    EXPECT_EQ(copie, m);
}

TEST(Matrice, ArithmetiqueTransposeeEtPartages) {
    const CMatrice a = clAffine(1, 2, 3, 4, 5, 6);
    const CMatrice tr = a.clGetTransposee();
    // Row and column swap: the 4 comes from a[1][0], and the 3 below from a[0][2].
    EXPECT_EQ(tr[0][1], 4);
    EXPECT_EQ(tr[2][0], 3);
    EXPECT_EQ(tr.clGetTransposee(), a);
    EXPECT_EQ((a + a), 2 * a);
    EXPECT_EQ((a - a), CMatrice::clGetMatriceNulle(3));
    EXPECT_EQ(a / 2.0, a * 0.5);
    EXPECT_EQ(2.0f * a, 2 * a);
    CMatrice n = a;
    -n;  // negates in place
    EXPECT_EQ(n, a * -1.0);
    EXPECT_EQ(a.nGetNombre(), 9);
    // Counts bytes, not elements: 9 doubles of 8 bytes, and 16 of them for order 4.
    EXPECT_EQ(a.nGetTaille(), 72);
    EXPECT_EQ(CMatrice(4).nGetTaille(), 128);

    // The shared matrices of orders 3 and 4 are made once.
    EXPECT_EQ(&CMatrice::clGetMatriceIdentite(3), &CMatrice::clGetMatriceIdentite(3));
    EXPECT_EQ(CMatrice::clGetMatriceIdentite(4).nGetOrdre(), 4);
    EXPECT_TRUE(CMatrice::clGetMatriceIdentite(4).bIsMatriceIdentite());
    EXPECT_FALSE(CMatrice::clGetMatriceNulle(4).bIsMatriceIdentite());
    // Comparison looks at the order x order values only: an order-3 copy
    // of an order-4 matrix's buffer compares on its 9.
    const double ad[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    EXPECT_EQ(CMatrice(3, ad), CMatrice::clGetMatriceIdentite(3));
    // Matrices of different orders are unequal, even when both are identities.
    EXPECT_NE(CMatrice::clGetMatriceIdentite(4), CMatrice::clGetMatriceIdentite(3));

    // Only the top-left and bottom-right corners are transformed.
    CMatrice rot;
    rot.clRotation(std::numbers::pi / 2);
    // The corners (1, 0) and (3, 3) go to (0, 1) and (-3, 3). The result keeps that direction, so
    // the width is -3; callers must expect negative extents.
    const CRectF rf = rot.clTransformeRect(CRectF(1, 0, 2, 3));
    EXPECT_NEAR(rf.x, 0, 1e-12);
    EXPECT_NEAR(rf.y, 1, 1e-12);
    EXPECT_NEAR(rf.cx, -3, 1e-12);
    EXPECT_NEAR(rf.cy, 2, 1e-12);
}

TEST(Matrice, FacteursEchelle) {
    CMatrice e, r, s;
    e.clEchelle(2, -3);
    r.clRotation(std::numbers::pi / 6);
    s.clEchelle(2, 5);
    struct Cas {
        CMatrice m;
        bool b;
        double sx, sy;
    } const acas[] = {
        {e, true, 2, 3},                                  // no rotation: absolute values
        {r * s, true, 2, 5},                              // rotation then scale: signed lengths of the columns
        {clAffine(0, -1, 0, 1, 0, 0), false, 0, 0},       // a quarter turn
        {clAffine(1, 0.5, 0, 0, 1, 0), false, 0, 0},      // shear
    };
    for (const Cas& c : acas) {
        // Starting at -1 shows that both outputs are written in every case, as zeros when no scale
        // can be given.
        double sx = -1, sy = -1;
        EXPECT_EQ(c.m.bCalculeFacteurEchelle(sx, sy), c.b);
        // For the rotated case the first column is (2 cos 30°, 2 sin 30°), about (1.73, 1), whose
        // length is 2.
        EXPECT_NEAR(sx, c.sx, 1e-12);
        EXPECT_NEAR(sy, c.sy, 1e-12);
    }
}
