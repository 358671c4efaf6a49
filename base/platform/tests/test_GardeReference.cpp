// The holders of counted references for the length of a block.
#include <gtest/gtest.h>

#include <stdexcept>

#include "base/platform/GardeReference.h"
#include "base/platform/KVUnknown.h"

namespace {

// A counted object that records its own destruction.
class CCompte : public CKVUnknown {
public:
    // Takes the first reference itself, so one release by a holder is enough to destroy a fresh
    // object.
    explicit CCompte(int* pnDetruits) : m_pnDetruits(pnDetruits) { AddRef(); }
    ~CCompte() override { ++*m_pnDetruits; }

private:
    int* m_pnDetruits;
};

TEST(GardeReference, GivesBackOnEveryWayOutButHandingOn) {
    int nDetruits = 0;
    {
        SGardeReference<CCompte> garde(new CCompte(&nDetruits));
    }
    EXPECT_EQ(nDetruits, 1);
    EXPECT_THROW(
        {
            SGardeReference<CCompte> garde(new CCompte(&nDetruits));
            throw std::runtime_error("sortie");
        },
        std::runtime_error);
    EXPECT_EQ(nDetruits, 2);
    CCompte* pcl = nullptr;
    {
        SGardeReference<CCompte> garde(new CCompte(&nDetruits));
        // piRend empties the holder without releasing. The end of the block therefore leaves the
        // total at 2, and the test owns the one remaining reference, which it must release itself
        // to reach 3.
        pcl = garde.piRend();
        EXPECT_EQ(garde.pi, nullptr);
    }
    EXPECT_EQ(nDetruits, 2);
    ASSERT_NE(pcl, nullptr);
    EXPECT_EQ(pcl->dwGetRefCount(), 1u);
    pcl->dwRelease();
    EXPECT_EQ(nDetruits, 3);
    { SGardeReference<CCompte> vide; }
}

TEST(GardeReference, SeveralGivenBackNullsSkipped) {
    int nDetruits = 0;
    {
        SGardeReferences<CCompte> garde;
        // The null sits between two objects, so the total of 2 shows that the release loop passes
        // over it and still reaches the last entry.
        garde.v = {new CCompte(&nDetruits), nullptr, new CCompte(&nDetruits)};
    }
    EXPECT_EQ(nDetruits, 2);
}

}  // namespace
