// The highlights of pivot headers: keys that differ in any one of their
// three numbers are different headers (also when they fall in the same
// bucket), each entry holds one reference on its highlight, and emptying
// the table or destroying it gives every reference back.
#include <gtest/gtest.h>

#include <vector>

#include "gui/tablelogic/HTabInfoEneteSurligneTcd.h"

namespace {

// A highlight kept alive by the test's own reference.
struct CSurligneGarde {
    CSurligneRech* p = new CSurligneRech();
    ~CSurligneGarde() { p->Release(); }
    int nRef() const { return p->nGetRefCount(); }
};

TEST(HTabInfoEneteSurligneTcd, ClesEtHachage) {
    CHTabInfoEneteSurligneTcd t;
    EXPECT_EQ(t.nGetNbBucket(), 43);
    // c × 2000 + a × 256 + b, worked out by hand (the last one wraps).
    const STInfoPosEnteteOlap st1{1, 2, 3}, st2{-1, 0, 0}, st3{0, 0, 2147483647};
    EXPECT_EQ(t.dwVHashVal(&st1), 6258u);
    EXPECT_EQ(t.dwVHashVal(&st2), 0xFFFFFF00u);
    EXPECT_EQ(t.dwVHashVal(&st3), 0xFFFFF830u);

    CSurligneGarde s1, s2, s3;
    // Differing only in the first number; then two keys of the same hash
    // (0 × 256 + 256 and 1 × 256 + 0).
    const STInfoPosEnteteOlap stA{1, 5, 7}, stB{2, 5, 7}, stC{0, 256, 0}, stD{1, 0, 0};
    ASSERT_EQ(t.dwVHashVal(&stC), t.dwVHashVal(&stD));
    t.SetInfoSurligne(stA, s1.p);
    t.SetInfoSurligne(stC, s3.p);
    EXPECT_EQ(t.pclGetInfoSurligne(stA), s1.p);
    EXPECT_EQ(t.pclGetInfoSurligne(stB), nullptr);
    EXPECT_EQ(t.pclGetInfoSurligne(stD), nullptr);
    t.SetInfoSurligne(stB, s2.p);
    t.SetInfoSurligne(stD, s2.p);
    EXPECT_EQ(t.nGetNbElement(), 4);
    EXPECT_EQ(t.pclGetInfoSurligne(stA), s1.p);
    EXPECT_EQ(t.pclGetInfoSurligne(stB), s2.p);
    EXPECT_EQ(t.pclGetInfoSurligne(stC), s3.p);
    EXPECT_EQ(t.pclGetInfoSurligne(stD), s2.p);
    EXPECT_EQ(t.pclGetInfoSurligne({1, 5, 8}), nullptr);
    EXPECT_EQ(t.pclGetInfoSurligne({1, 6, 7}), nullptr);
    EXPECT_EQ(s2.nRef(), 3);
}

TEST(HTabInfoEneteSurligneTcd, ReferencesDesSurlignes) {
    CSurligneGarde s1, s2;
    {
        CHTabInfoEneteSurligneTcd t;
        STInfoPosEnteteOlap st{4, 0, 9};
        t.SetInfoSurligne(st, nullptr);  // nothing to remove, nothing added
        EXPECT_EQ(t.nGetNbElement(), 0);
        t.SetInfoSurligne(st, s1.p);
        st.nA = 99;  // the table keeps its own copy of the position
        EXPECT_EQ(t.pclGetInfoSurligne({4, 0, 9}), s1.p);
        EXPECT_EQ(s1.nRef(), 2);
        t.SetInfoSurligne({4, 0, 9}, s1.p);  // the same highlight again
        EXPECT_EQ(s1.nRef(), 2);
        t.SetInfoSurligne({4, 0, 9}, s2.p);  // replaced
        EXPECT_EQ(s1.nRef(), 1);
        EXPECT_EQ(s2.nRef(), 2);
        EXPECT_EQ(t.nGetNbElement(), 1);
        t.SetInfoSurligne({4, 0, 9}, nullptr);  // removed
        EXPECT_EQ(t.nGetNbElement(), 0);
        EXPECT_EQ(t.pclGetInfoSurligne({4, 0, 9}), nullptr);
        EXPECT_EQ(s2.nRef(), 1);

        // Many headers over every bucket, emptied at once.
        for (int i = 0; i < 300; ++i) t.SetInfoSurligne({i, i % 7, i / 3}, (i % 2) ? s1.p : s2.p);
        EXPECT_EQ(t.nGetNbElement(), 300);
        EXPECT_EQ(s1.nRef(), 151);
        t.SupprimeEtLibereTout();
        EXPECT_EQ(t.nGetNbElement(), 0);
        EXPECT_EQ(s1.nRef(), 1);
        EXPECT_EQ(s2.nRef(), 1);
        EXPECT_EQ(t.pclGetInfoSurligne({2, 2, 0}), nullptr);

        // The destructor gives back what is left.
        t.SetInfoSurligne({1, 1, 1}, s1.p);
        t.SetInfoSurligne({2, 1, 1}, s2.p);
    }
    EXPECT_EQ(s1.nRef(), 1);
    EXPECT_EQ(s2.nRef(), 1);
}

}  // namespace
