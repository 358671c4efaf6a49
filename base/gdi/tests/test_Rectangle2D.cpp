// The painter's integer rectangles and sizes: contact and overlap, union and
// intersection worked out by hand, rounding from doubles, and their records
// in marked sections, hand-made byte vectors included.
#include <gtest/gtest.h>

#include <cstdint>
#include <cwchar>
#include <vector>

#include "base/errors/XError.h"
#include "base/gdi/Rectangle2D.h"
#include "base/serial/KVBuffer.h"
#include "base/strings/Tstring.h"

namespace {

std::vector<uint8_t> vMots(std::initializer_list<int32_t> an) {
    std::vector<uint8_t> v;
    for (int32_t n : an)
        for (int i = 0; i < 4; ++i) v.push_back(uint8_t(uint32_t(n) >> (8 * i)));
    return v;
}

}  // namespace

TEST(Rectangle2D, UnionEtIntersection) {
    const CRectangle2D nul;
    struct Cas {
        CRectangle2D a, b, clUnion, clIntersect;
        bool bTouche, bStrict;
    } const acas[] = {
        // The null rectangle gives way to the other, even one of negative size.
        {nul, CRectangle2D(CPoint2D(5, 5), -3, -2), CRectangle2D(CPoint2D(5, 5), -3, -2), nul, true, false},
        {CRectangle2D(CPoint2D(1, 2), 3, 4), nul, CRectangle2D(CPoint2D(1, 2), 3, 4), nul, false, false},
        // Touching along the right edge, then at a corner: in contact, not overlapping.
        {CRectangle2D(0, 0, 10, 10), CRectangle2D(10, 0, 20, 10), CRectangle2D(0, 0, 20, 10), nul, true, false},
        {CRectangle2D(0, 0, 10, 10), CRectangle2D(10, 10, 12, 12), CRectangle2D(0, 0, 12, 12), nul, true, false},
        // A real overlap.
        {CRectangle2D(0, 0, 10, 10), CRectangle2D(5, -5, 15, 5), CRectangle2D(0, -5, 15, 10), CRectangle2D(5, 0, 10, 5),
         true, true},
        // Apart.
        {CRectangle2D(0, 0, 2, 2), CRectangle2D(5, 5, 6, 6), CRectangle2D(0, 0, 6, 6), nul, false, false},
        // A box of no width inside the other: it overlaps, but the
        // intersection asks for a positive size on both sides.
        {CRectangle2D(0, 0, 10, 10), CRectangle2D(CPoint2D(2, 2), 0, 5), CRectangle2D(0, 0, 10, 10), nul, true, true},
    };
    for (size_t i = 0; i < std::size(acas); ++i) {
        const Cas& c = acas[i];
        EXPECT_EQ(CRectangle2D::s_clUnion(c.a, c.b), c.clUnion) << i;
        EXPECT_EQ(CRectangle2D::s_clIntersect(c.a, c.b), c.clIntersect) << i;
        EXPECT_EQ(CRectangle2D::s_clIntersect(c.b, c.a), c.clIntersect) << i;
        if (!c.a.bEstNull() && !c.b.bEstNull()) {
            EXPECT_EQ(c.a.bIntersecte(c.b), c.bTouche) << i;
            EXPECT_EQ(c.a.bIntersecteStrict(c.b), c.bStrict) << i;
        }
    }
    // Without the null rule the origin counts.
    EXPECT_EQ(nul.clCalculRectangleEnglobant(CRectangle2D(5, 5, 6, 6)), CRectangle2D(0, 0, 6, 6));
    CRectangle2D clSortie(1, 1, 2, 2);
    EXPECT_FALSE(CRectangle2D(0, 0, 10, 10).bIntersecteStrictEx(clSortie, CRectangle2D(10, 0, 20, 10)));
    EXPECT_EQ(clSortie, CRectangle2D(1, 1, 2, 2));
    EXPECT_TRUE(CRectangle2D(0, 0, 10, 10).bIntersecte(CRectF(10, 10, 1, 1)));
    EXPECT_FALSE(CRectangle2D(0, 0, 10, 10).bIntersecte(CRectF(10.5, 0, 1, 1)));
}

TEST(Rectangle2D, FormesEtMesures) {
    // Each double rounded as floor(v + 0.5), the size independently.
    EXPECT_EQ(CRectangle2D(CRectF(0.5, 0.5, 1.49, 1.5)), CRectangle2D(CPoint2D(1, 1), 1, 2));
    EXPECT_EQ(CRectangle2D(CRectF(-0.5, -1.5, -0.51, 2.5)), CRectangle2D(CPoint2D(0, -1), -1, 3));
    const CRectangle2D r(tagRECT{1, 2, 11, 22});
    EXPECT_EQ(r, CRectangle2D(tagPOINT{1, 2}, tagSIZE{10, 20}));
    tagRECT st{};
    r.GetRECT(st);
    EXPECT_EQ(st.right, 11);
    EXPECT_EQ(st.bottom, 22);
    EXPECT_EQ(CRectangle2D(CPoint2D(-3, -3), 3, 3).clGetCentre(), CPoint2D(-2, -2));  // halves truncated
    EXPECT_TRUE(r.bContientPoint(CPoint2D(11, 22)));
    EXPECT_FALSE(r.bContientPoint(CPoint2D(12, 22)));
    EXPECT_TRUE(r.bContientRectangle(CRectangle2D(1, 2, 11, 22)));
    EXPECT_FALSE(r.bContientRectangle(CRectangle2D(0, 2, 11, 22)));
    CRectangle2D g = r;
    g.InflateRect(2, 3);
    EXPECT_EQ(g, CRectangle2D(-1, -1, 13, 25));
    g.DeflateRect(2, 3);
    g.SetGauche(0);
    EXPECT_EQ(g, CRectangle2D(CPoint2D(0, 2), 10, 20));
    EXPECT_TRUE(CRectangle2D(CPoint2D(0, 0), 0, 5).bEstVide());
    CTString s;
    CRectangle2D(CPoint2D(-1, 2), 30, 4).GetDebugString(s);
    EXPECT_STREQ(s.pszGet(), L"-1,2,30,4");
    EXPECT_TRUE(__bCoordEqualG(1.0, 1.0000009));
    EXPECT_FALSE(__bCoordEqualG(1.0, 1.0000011));
    EXPECT_FALSE(__bCoordEqualG(1.0, 0.9999989));
}

TEST(Rectangle2D, Enregistrements) {
    CKVBuffer clBuffer;
    CRectangle2D(CPoint2D(-1, 2), 300, 40).Serialise(clBuffer);
    CSize2D(7, -8).Serialise(clBuffer);
    // Section length counted from the length word, version 1, the values.
    const std::vector<uint8_t> vAttendu = [] {
        std::vector<uint8_t> v = vMots({24, 1, -1, 2, 300, 40}), w = vMots({16, 1, 7, -8});
        v.insert(v.end(), w.begin(), w.end());
        return v;
    }();
    ASSERT_EQ(clBuffer.nGetSize(), vAttendu.size());
    EXPECT_EQ(std::vector<uint8_t>(clBuffer.pbyGetData(), clBuffer.pbyGetData() + clBuffer.nGetSize()), vAttendu);
    clBuffer.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    CRectangle2D r;
    CSize2D sz;
    EXPECT_TRUE(r.bDeserialise(clBuffer));
    EXPECT_TRUE(sz.bDeserialise(clBuffer));
    EXPECT_EQ(r, CRectangle2D(CPoint2D(-1, 2), 300, 40));
    EXPECT_EQ(sz, CSize2D(7, -8));

    // A later version with a field more: read, the rest skipped.
    clBuffer.SetAll(nullptr, 0);
    {
        const std::vector<uint8_t> v = vMots({28, 2, 1, 2, 3, 4, 99, 55});
        clBuffer.SetAll(v.data(), v.size());
    }
    EXPECT_TRUE(r.bDeserialise(clBuffer));
    EXPECT_EQ(r, CRectangle2D(CPoint2D(1, 2), 3, 4));
    EXPECT_EQ(clBuffer.nGetOffset(), 28u);

    // Cut short: false, error 10011, value unchanged, the reader at the end
    // of the section or of the buffer.
    struct Cas {
        std::vector<uint8_t> v;
        bool bRectangle;
        size_t nPosition;
    } const acas[] = {
        {{1, 0}, true, 2},                                     // no length word
        {vMots({24, 1, 5, 6}), true, 16},                      // the buffer ends in the body
        {vMots({12, 1, 5, 6, 7, 8}), true, 12},                // the section ends in the body
        {vMots({8, 1}), false, 8},                             // a size without its values
        {vMots({16, 1, 5}), false, 12},
        {vMots({0, 1, 5, 6, 7, 8}), true, 4},                  // a length of 0: the reader still moves on
    };
    for (size_t i = 0; i < std::size(acas); ++i) {
        const Cas& c = acas[i];
        clBuffer.SetAll(c.v.data(), c.v.size());
        CXErrorModule clErreur;
        r = CRectangle2D(CPoint2D(9, 9), 9, 9);
        sz = CSize2D(9, 9);
        const bool b = c.bRectangle ? r.bDeserialise(clBuffer, &clErreur) : sz.bDeserialise(clBuffer, &clErreur);
        EXPECT_FALSE(b) << i;
        // 10011 is the GUI module's code: this test binary's module does not
        // define it, so the error names it in its trace (gui/draw's tests
        // read the code itself).
        EXPECT_TRUE(clErreur.nGetUserErrorCode() == 10011u ||
                    (clErreur.pszGetDebugMessage() && std::wcsstr(clErreur.pszGetDebugMessage(), L"<10011>")))
            << i;
        EXPECT_EQ(r, CRectangle2D(CPoint2D(9, 9), 9, 9)) << i;
        EXPECT_EQ(sz, CSize2D(9, 9)) << i;
        EXPECT_EQ(clBuffer.nGetOffset(), c.nPosition) << i;
    }
}
