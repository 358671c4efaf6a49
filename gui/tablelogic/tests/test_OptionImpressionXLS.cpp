// The spreadsheet print options: version 2, no image or paged-document
// options, and the page setup they carry held by one reference for their
// whole life.
#include <gtest/gtest.h>

#include "base/abi/IMiseEnPageXLS.h"
#include "gui/tablelogic/OptionImpressionXLS.h"

namespace {

class CMiseEnPageEssai final : public IMiseEnPageXLS {
public:
    int nRef = 1;
    int vAddRef() override { return ++nRef; }
    int vRelease() override { return --nRef; }
};

TEST(OptionImpressionXLS, VersionEtMiseEnPage) {
    CMiseEnPageEssai m;
    IOptionImpression* pi = new COptionImpressionXLS(&m);
    EXPECT_EQ(m.nRef, 2);
    EXPECT_EQ(pi->vnGetVersion(), 2);
    EXPECT_EQ(pi->vpiCastToIOptionImpressionImage(), nullptr);
    EXPECT_EQ(pi->vpiCastToIOptionImpressionDocPagine(), nullptr);
    EXPECT_EQ(pi->vpiGetMiseEnPageXLS(), &m);
    EXPECT_EQ(m.nRef, 2);  // handed out without a reference
    EXPECT_EQ(pi->vAddRef(), 2);
    EXPECT_EQ(pi->vRelease(), 1);
    EXPECT_EQ(m.nRef, 2);
    EXPECT_EQ(pi->vRelease(), 0);  // destroyed: the page setup is released
    EXPECT_EQ(m.nRef, 1);

    // Without a page setup.
    IOptionImpression* piSans = new COptionImpressionXLS(nullptr);
    EXPECT_EQ(piSans->vpiGetMiseEnPageXLS(), nullptr);
    EXPECT_EQ(piSans->vRelease(), 0);
}

}  // namespace
