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
    EXPECT_TRUE((CMatrice::clGetMatriceIdentite(3) * t) == t);
}

TEST(Matrice, EnregistrementsDeDessin) {
    EXPECT_EQ(CStylo().nTaille, static_cast<int>(sizeof(CStylo)));
    EXPECT_EQ(CBrosse().nTaille, static_cast<int>(sizeof(CBrosse)));
    EXPECT_EQ(CBrosseDegrade(0, 0).nTaille, static_cast<int>(sizeof(CBrosseDegrade)));
    EXPECT_EQ(CFormatTexte().nTaille, static_cast<int>(sizeof(CFormatTexte)));
    EXPECT_EQ(CDescGlyphe().nTaille, static_cast<int>(sizeof(CDescGlyphe)));
    CFormatTexte f;
    f.nTaille = 40;  // an older record: no opacity
    f.SetOpacite(10);
    EXPECT_EQ(f.nGetOpacite(), -1);
    CPath path;
    CPointF a[2] = {{1, 2}, {3, 4}};
    path.AjouteLignes(a, 2);
    path.AjouteArc(0, 0, 10, 10, 0, 360);
    EXPECT_EQ(path.aeGetCommandes(), (std::vector<int32_t>{CPath::CMD_LIGNES, CPath::CMD_ARC}));
    EXPECT_EQ(path.adGetParametres(), (std::vector<double>{2, 1, 2, 3, 4, 0, 0, 10, 10, 0, 360}));
    EXPECT_EQ(CRectangle2D(1, 2, 11, 22), CRectangle2D(CPoint2D(1, 2), 10, 20));
}
