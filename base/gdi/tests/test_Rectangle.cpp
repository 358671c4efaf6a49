// Points, sizes and rectangles: the Windows rectangle arithmetic, worked out
// by hand; points and sizes in serialisation buffers; nine-image parameters.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <vector>

#include "base/abi/Param9Images.h"
#include "base/gdi/Rectangle.h"
#include "base/serial/KVBuffer.h"

namespace {
::testing::AssertionResult bRectEgal(const tagRECT& r, int32_t l, int32_t t, int32_t rt, int32_t b) {
    // Returns an AssertionResult so that a failing EXPECT_TRUE prints the four edges found beside
    // the four expected, in the order left, top, right, bottom.
    if (r.left == l && r.top == t && r.right == rt && r.bottom == b) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom
                                         << ") instead of (" << l << ", " << t << ", " << rt << ", " << b << ")";
}
}  // namespace

// Width and height are plain differences and may be negative: {10, 10, 2, 20} measures -8 by 10.
// Empty means a width or height of zero or less; null asks for four zero edges, so {5, 5, 5, 9} is
// empty but not null.
TEST(Rectangle, MeasuresCentreAndPointsInside) {
    // The centre is half the sum of opposite edges, the fraction dropped: {-4, -5, 1, 2} sums to
    // -3 on both axes and gives -1, -1. In the last row INT_MAX - 1 plus INT_MAX does not fit in
    // 32 bits, yet the centre must still be INT_MAX - 1.
    struct {
        CRectangle r;
        int32_t nLargeur, nHauteur, xCentre, yCentre;
        bool bVide, bNul;
    } const kCas[] = {
        {{0, 0, 10, 10}, 10, 10, 5, 5, false, false},
        {{-3, -3, 0, 0}, 3, 3, -1, -1, false, false},  // rounds toward zero
        {{-4, -5, 1, 2}, 5, 7, -1, -1, false, false},
        {{0, 0, 0, 0}, 0, 0, 0, 0, true, true},
        {{5, 5, 5, 9}, 0, 4, 5, 7, true, false},
        {{10, 10, 2, 20}, -8, 10, 6, 15, true, false},
        {{INT_MAX - 1, 0, INT_MAX, 2}, 1, 2, INT_MAX - 1, 1, false, false},  // no overflow in the sum
    };
    for (const auto& c : kCas) {
        SCOPED_TRACE(testing::Message() << c.r.left << "," << c.r.top << "," << c.r.right << "," << c.r.bottom);
        EXPECT_EQ(c.r.Width(), c.nLargeur);
        EXPECT_EQ(c.r.Height(), c.nHauteur);
        EXPECT_EQ(c.r.Size().cx, c.nLargeur);
        EXPECT_EQ(c.r.Size().cy, c.nHauteur);
        EXPECT_EQ(c.r.stCentre(), CPointXY(c.xCentre, c.yCentre));
        EXPECT_EQ(c.r.IsRectEmpty(), c.bVide);
        EXPECT_EQ(c.r.IsRectNull(), c.bNul);
        EXPECT_EQ(c.r.TopLeft(), CPointXY(c.r.left, c.r.top));
    }

    const CRectangle r(0, 0, 10, 10);
    // The left and top edges belong to the rectangle, the right and bottom ones do not: in a 10 by
    // 10 square, 0 and 9 are inside, 10 and -1 outside.
    struct {
        int32_t x, y;
        bool bDedans;
    } const kPoints[] = {{10, 5, false}, {9, 9, true}, {0, 0, true}, {-1, 0, false},
                         {5, 10, false}, {5, -1, false}, {0, 9, true}};
    for (const auto& p : kPoints) {
        EXPECT_EQ(r.PtInRect(p.x, p.y), p.bDedans) << p.x << "," << p.y;
        EXPECT_EQ(r.PtInRect(tagPOINT{p.x, p.y}), p.bDedans) << p.x << "," << p.y;
    }
}

TEST(Rectangle, ConstructorsAndSetters) {
    const tagRECT rc{1, 2, 3, 4};
    EXPECT_TRUE(bRectEgal(CRectangle(rc), 1, 2, 3, 4));
    EXPECT_TRUE(bRectEgal(CRectangle(&rc), 1, 2, 3, 4));
    EXPECT_TRUE(bRectEgal(CRectangle(tagPOINT{1, 2}, tagPOINT{7, 9}), 1, 2, 7, 9));
    // A point as second argument is the opposite corner as it stands; a size is added to the first
    // corner, so -1 + 7 = 6 and 2 + 9 = 11.
    EXPECT_TRUE(bRectEgal(CRectangle(tagPOINT{-1, 2}, tagSIZE{7, 9}), -1, 2, 6, 11));

    // Starts at 9 on each edge, a value no later check expects, so an edge the setter forgets
    // shows up.
    CRectangle r(9, 9, 9, 9);
    r.SetRect(tagPOINT{1, 1}, tagPOINT{2, 3});
    EXPECT_TRUE(bRectEgal(r, 1, 1, 2, 3));
    r.CopyRect(&rc);
    EXPECT_TRUE(r.EqualRect(&rc));
    EXPECT_TRUE(r == rc);
    // IsRectNull is stricter than IsRectEmpty: it proves that all four edges were zeroed, not just
    // that the area vanished.
    r.SetRectEmpty();
    EXPECT_TRUE(r.IsRectNull());
    EXPECT_TRUE(r != rc);
    r = rc;
    EXPECT_TRUE(bRectEgal(r, 1, 2, 3, 4));
    // The implicit conversion yields the object's own address, not that of a copy, so a function
    // given this pointer works on the rectangle itself.
    tagRECT* pr = r;
    EXPECT_EQ(pr, static_cast<tagRECT*>(&r));
}

// Inflating moves each edge outward and deflating inward: by {1, 2, 3, 4}, the edges 10, 10, 20,
// 20 become 9, 8, 23, 24. A negative amount reverses the direction, so deflating by a width of -2
// takes left from 10 to 8 and right from 20 to 22. Offsetting moves opposite edges together and
// keeps the size.
TEST(Rectangle, InflateDeflateAndOffset) {
    using Op = void (*)(CRectangle&);
    struct {
        const char* pszNom;
        CRectangle r;
        // The lambdas capture nothing, so they convert to this plain function pointer, and methods
        // and operators can share one table.
        Op op;
        tagRECT attendu;
    } const kCas[] = {
        {"Inflate(2,3)", {10, 10, 20, 20}, [](CRectangle& r) { r.InflateRect(2, 3); }, {8, 7, 22, 23}},
        {"Inflate(size)", {10, 10, 20, 20}, [](CRectangle& r) { r.InflateRect(tagSIZE{2, 3}); }, {8, 7, 22, 23}},
        {"Inflate(l,t,r,b)", {10, 10, 20, 20}, [](CRectangle& r) { r.InflateRect(1, 2, 3, 4); }, {9, 8, 23, 24}},
        {"Inflate(rect*)", {10, 10, 20, 20},
         [](CRectangle& r) { const tagRECT d{1, 2, 3, 4}; r.InflateRect(&d); }, {9, 8, 23, 24}},
        {"Deflate(rect*)", {0, 0, 10, 10},
         [](CRectangle& r) { const tagRECT d{1, 2, 3, 4}; r.DeflateRect(&d); }, {1, 2, 7, 6}},
        {"Deflate(2,3)", {10, 10, 20, 20}, [](CRectangle& r) { r.DeflateRect(2, 3); }, {12, 13, 18, 17}},
        {"Deflate(size)", {10, 10, 20, 20}, [](CRectangle& r) { r.DeflateRect(tagSIZE{-2, 3}); }, {8, 13, 22, 17}},
        {"Offset(dx,dy)", {1, 2, 3, 4}, [](CRectangle& r) { r.OffsetRect(10, -20); }, {11, -18, 13, -16}},
        {"Offset(point)", {1, 2, 3, 4}, [](CRectangle& r) { r.OffsetRect(tagPOINT{-1, 1}); }, {0, 3, 2, 5}},
        {"Offset(size)", {1, 2, 3, 4}, [](CRectangle& r) { r.OffsetRect(tagSIZE{5, 0}); }, {6, 2, 8, 4}},
        {"+=point", {1, 2, 3, 4}, [](CRectangle& r) { r += tagPOINT{1, 1}; }, {2, 3, 4, 5}},
        {"-=point", {1, 2, 3, 4}, [](CRectangle& r) { r -= tagPOINT{1, 1}; }, {0, 1, 2, 3}},
        {"+=size", {1, 2, 3, 4}, [](CRectangle& r) { r += tagSIZE{2, 0}; }, {3, 2, 5, 4}},
        {"-=size", {1, 2, 3, 4}, [](CRectangle& r) { r -= tagSIZE{2, 0}; }, {-1, 2, 1, 4}},
        {"+=rect*", {10, 10, 20, 20}, [](CRectangle& r) { const tagRECT d{1, 2, 3, 4}; r += &d; }, {9, 8, 23, 24}},
        {"-=rect*", {0, 0, 10, 10}, [](CRectangle& r) { const tagRECT d{1, 2, 3, 4}; r -= &d; }, {1, 2, 7, 6}},
        {"wraps", {INT_MAX, 0, INT_MAX, 0}, [](CRectangle& r) { r.OffsetRect(1, 0); }, {INT_MIN, 0, INT_MIN, 0}},
    };
    for (const auto& c : kCas) {
        // The table is const and the operations change their rectangle in place, so each row works
        // on a copy.
        CRectangle r = c.r;
        c.op(r);
        EXPECT_TRUE(bRectEgal(r, c.attendu.left, c.attendu.top, c.attendu.right, c.attendu.bottom)) << c.pszNom;
    }

    // The operators that give new rectangles leave the source alone.
    const CRectangle r(1, 2, 3, 4);
    const tagRECT d{1, 2, 3, 4};
    EXPECT_TRUE(bRectEgal(r + tagPOINT{1, 1}, 2, 3, 4, 5));
    EXPECT_TRUE(bRectEgal(r - tagPOINT{1, 1}, 0, 1, 2, 3));
    EXPECT_TRUE(bRectEgal(r + tagSIZE{0, 2}, 1, 4, 3, 6));
    EXPECT_TRUE(bRectEgal(r - tagSIZE{0, 2}, 1, 0, 3, 2));
    // With a rectangle pointer, + inflates instead of moving: 1 - 1, 2 - 2, 3 + 3, 4 + 4.
    EXPECT_TRUE(bRectEgal(r + &d, 0, 0, 6, 8));
    // Deflating by more than the size lets the edges cross: left 1 + 1 = 2 ends up beyond right 3
    // - 3 = 0. The result is neither clamped nor put back in order.
    EXPECT_TRUE(bRectEgal(r - &d, 2, 4, 0, 0));
    EXPECT_TRUE(bRectEgal(r, 1, 2, 3, 4));
}

// The results of intersection, union and subtraction tell whether anything is left. A subtraction
// must give a single rectangle, so it cuts only where b spans the whole width or height of a; a
// bite out of a corner would leave an L shape, and a is then kept whole.
TEST(Rectangle, IntersectUnionSubtract) {
    struct {
        tagRECT a, b;
        bool bInter;
        tagRECT inter;
        bool bUnion;
        tagRECT uni;
        // False also covers the last row, where a is empty before anything is subtracted.
        bool bReste;
        tagRECT reste;  // a minus b
    } const kCas[] = {
        // Overlapping corner: the difference keeps a whole.
        {{0, 0, 10, 10}, {5, 5, 15, 15}, true, {5, 5, 10, 10}, true, {0, 0, 15, 15}, true, {0, 0, 10, 10}},
        // Touching edges do not intersect (right is outside).
        {{0, 0, 10, 10}, {10, 0, 20, 10}, false, {0, 0, 0, 0}, true, {0, 0, 20, 10}, true, {0, 0, 10, 10}},
        // b covers the bottom half across the whole width: cut off.
        {{0, 0, 10, 10}, {-1, 5, 11, 20}, true, {0, 5, 10, 10}, true, {-1, 0, 11, 20}, true, {0, 0, 10, 5}},
        // b covers the left strip across the whole height.
        {{0, 0, 10, 10}, {-5, -5, 4, 15}, true, {0, 0, 4, 10}, true, {-5, -5, 10, 15}, true, {4, 0, 10, 10}},
        // b covers a entirely: nothing left.
        {{2, 2, 4, 4}, {0, 0, 10, 10}, true, {2, 2, 4, 4}, true, {0, 0, 10, 10}, false, {0, 0, 0, 0}},
        // An empty rectangle takes no part in a union.
        {{0, 0, 0, 5}, {1, 1, 3, 3}, false, {0, 0, 0, 0}, true, {1, 1, 3, 3}, false, {0, 0, 0, 0}},
    };
    for (const auto& c : kCas) {
        SCOPED_TRACE(testing::Message() << "a=" << c.a.left << "," << c.a.top << "," << c.a.right << ","
                                        << c.a.bottom << " b=" << c.b.left << "," << c.b.top << "," << c.b.right
                                        << "," << c.b.bottom);
        // Filled with 99 so that a failed intersection has to write its zero rectangle: stale
        // edges would fail the comparison with inter.
        CRectangle r(99, 99, 99, 99);
        EXPECT_EQ(r.IntersectRect(&c.a, &c.b), c.bInter);
        EXPECT_TRUE(r == c.inter);
        EXPECT_TRUE((CRectangle(c.a) & c.b) == c.inter);
        EXPECT_EQ(CRectangle(c.a).bIntersectWithRect(c.b), c.bInter);

        EXPECT_EQ(r.UnionRect(&c.a, &c.b), c.bUnion);
        EXPECT_TRUE(r == c.uni);
        EXPECT_TRUE((CRectangle(c.a) | c.b) == c.uni);

        CRectangle s(c.a);
        // Both forms are covered: with one argument s is source and destination, with two the
        // result of a minus b replaces s. When nothing remains, only emptiness is required, not
        // particular edges.
        if (c.bReste) {
            EXPECT_TRUE(s.SubtractRect(&c.b));
            EXPECT_TRUE(s == c.reste);
        } else {
            EXPECT_FALSE(s.SubtractRect(&c.a, &c.b));
            EXPECT_TRUE(s.IsRectEmpty());
        }

        // Compound forms on the rectangle itself, which is also an operand.
        CRectangle t(c.a);
        // The result lands on the left operand, so an edge stored too early could spoil the
        // calculation of the next.
        t &= c.b;
        EXPECT_TRUE(t == c.inter);
        // Reset needed: after &= t holds the intersection, all zeros in the touching row, and the
        // union would be taken from that.
        t = c.a;
        t |= c.b;
        EXPECT_TRUE(t == c.uni);
    }
    // bIntersectWithRect keeps the rectangle.
    const CRectangle r(0, 0, 10, 10);
    // The overlap here would be {5, 5, 6, 6}, so storing it in r would show in the next check.
    EXPECT_TRUE(r.bIntersectWithRect(tagRECT{5, 5, 6, 6}));
    EXPECT_TRUE(bRectEgal(r, 0, 0, 10, 10));
}

TEST(PointXY, ArithmeticAndConversions) {
    CPointXY p(3, -4);
    // The parentheses around the braced value are required: the preprocessor does not group by
    // braces, and the comma would split the macro's arguments.
    EXPECT_EQ(p, (tagPOINT{3, -4}));
    EXPECT_NE(p, (tagPOINT{3, 4}));
    EXPECT_EQ(CPointXY(tagSIZE{7, 8}), (tagPOINT{7, 8}));
    EXPECT_EQ(-p, (tagPOINT{-3, 4}));
    // The opposite of INT_MIN is one more than INT_MAX and has no 32-bit form, so the same value
    // comes back.
    EXPECT_EQ(-CPointXY(INT_MIN, 0), (tagPOINT{INT_MIN, 0}));  // wraps
    EXPECT_EQ((p + tagSIZE{1, 1}), (tagPOINT{4, -3}));
    EXPECT_EQ((p - tagSIZE{1, 1}), (tagPOINT{2, -5}));
    EXPECT_EQ((p + tagPOINT{-3, 4}), (tagPOINT{0, 0}));
    EXPECT_EQ((p - tagPOINT{3, -4}), (tagPOINT{0, 0}));
    p += tagSIZE{1, 2};
    EXPECT_EQ(p, (tagPOINT{4, -2}));
    p -= tagPOINT{4, -2};
    EXPECT_EQ(p, (tagPOINT{0, 0}));
    // Traced through: (1, 1), then (3, 4), then (4, 5), then (-6, 5).
    p.SetPoint(1, 1);
    p.Offset(2, 3);
    p.Offset(tagPOINT{1, 1});
    p.Offset(tagSIZE{-10, 0});
    EXPECT_EQ(p, (tagPOINT{-6, 5}));

    const tagRECT rc{0, 0, 10, 20};
    const CPointXY q(2, 3);
    EXPECT_TRUE(bRectEgal(q + &rc, 2, 3, 12, 23));
    // The rectangle is moved by the negated point: 0 - 2, 0 - 3, 10 - 2, 20 - 3.
    EXPECT_TRUE(bRectEgal(q - &rc, -2, -3, 8, 17));

    const CDimension d(5, 6);
    EXPECT_EQ(d.cx, 5);
    EXPECT_EQ(d.cy, 6);
}

TEST(PointXY, StoredAsTwoLittleEndianWords) {
    // Low byte first, in two's complement: -4 is 0xFFFFFFFC, stored as FC FF FF FF.
    struct {
        tagPOINT pt;
        std::vector<uint8_t> octets;
    } const kCas[] = {
        {{3, -4}, {0x03, 0, 0, 0, 0xFC, 0xFF, 0xFF, 0xFF}},
        {{INT_MIN, INT_MAX}, {0, 0, 0, 0x80, 0xFF, 0xFF, 0xFF, 0x7F}},
    };
    for (const auto& c : kCas) {
        CKVBuffer b;
        b << c.pt;
        // The same two numbers stored as a size, so one expected byte list serves both halves. The
        // total of 16 leaves no room for a length or version word.
        b << tagSIZE{c.pt.x, c.pt.y};
        ASSERT_EQ(b.nGetSize(), 16u);
        EXPECT_EQ(std::vector<uint8_t>(b.pbyGetData(), b.pbyGetData() + 8), c.octets);
        EXPECT_EQ(std::vector<uint8_t>(b.pbyGetData() + 8, b.pbyGetData() + 16), c.octets);
        b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
        tagPOINT pt{};
        tagSIZE sz{};
        b >> pt >> sz;
        EXPECT_EQ(CPointXY(pt), c.pt);
        EXPECT_EQ(sz.cx, c.pt.x);
        EXPECT_EQ(sz.cy, c.pt.y);
        EXPECT_EQ(b.nGetRemaining(), 0u);
    }
    // Fewer than 8 bytes: nothing read, the value and the position unchanged.
    CKVBuffer b;
    // Four bytes, half of what a point or a size needs.
    b << int32_t{5};
    b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    tagPOINT pt{7, 7};
    tagSIZE sz{7, 7};
    // The point's failed read must leave the position at 0, and the size then fails in the same
    // way. Starting from 7 would reveal a partial read, which would put 5 in the first field.
    b >> pt >> sz;
    EXPECT_EQ(CPointXY(pt), (tagPOINT{7, 7}));
    EXPECT_EQ(sz.cx, 7);
    EXPECT_EQ(sz.cy, 7);
    EXPECT_EQ(b.nGetOffset(), 0u);
}

// The comparisons treat the structure as 17 consecutive 32-bit words, 68 bytes, so they depend on
// its field order and on there being no padding: seven zeros, nine ones, then a zero.
TEST(Param9Images, NewShowsAllCellsAndCopiesAllValues) {
    const STParam9Images p;
    const int32_t anNeuf[] = {0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0};
    EXPECT_EQ(std::memcmp(&p, anNeuf, sizeof(anNeuf)), 0);

    STParam9Images q;
    int32_t anValeurs[17];
    // Distinct values from 100 to 116, so that a word left out or swapped by the assignment is
    // noticed.
    for (int i = 0; i < 17; ++i) anValeurs[i] = 100 + i;
    std::memcpy(&q, anValeurs, sizeof(anValeurs));
    STParam9Images r;
    r = q;
    EXPECT_EQ(std::memcmp(&r, anValeurs, sizeof(anValeurs)), 0);
    STParam9Images& rMeme = r;
    r = rMeme;  // self-assignment keeps the values
    EXPECT_EQ(std::memcmp(&r, anValeurs, sizeof(anValeurs)), 0);
}
