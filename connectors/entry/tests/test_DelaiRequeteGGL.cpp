#include "connectors/entry/DelaiRequeteGGL.h"

#include <gtest/gtest.h>

// A request the transport ended at its time-out may read a little short of
// it on the module's clock (the transport's clock is slewed apart from it):
// it still counts as run out; a failure well before the time-out does not.
TEST(DelaiRequeteGGL, ATimeOutReadALittleShortStillCounts) {
    struct {
        long long nEcouleUs;
        int nDelaiMs;
        bool bAtteint;
    } const tab[] = {
        {1'000'000, 1000, true},     // exactly the time-out
        {999'600, 1000, true},       // the transport's 1,000 ms read 999.6 ms here
        {990'000, 1000, true},       // a hundredth short
        {989'999, 1000, false},      // more than a hundredth short
        {200'000, 1000, false},      // a refused connection
        {0, 1000, false},
        {29'700'000, 30000, true},   // the default time-out, a hundredth short
        {29'000'000, 30000, false},
        {5'000'000, 30000, false},
        {60'000'000, 30000, true},
    };
    for (const auto& c : tab)
        EXPECT_EQ(CDelaiRequeteGGL::s_bDelaiAtteint(c.nEcouleUs, c.nDelaiMs), c.bAtteint)
            << c.nEcouleUs << " us at " << c.nDelaiMs << " ms";
}
