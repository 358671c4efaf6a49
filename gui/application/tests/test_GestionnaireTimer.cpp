// The timer-number pool: numbers from 1, the last released taken first,
// growth past the first block of slots, and the return to 1 once every
// number is given back.
#include <gtest/gtest.h>

#include "gui/application/GestionnaireTimer.h"

namespace {

TEST(GestionnaireTimer, NumbersAreReusedLastReleasedFirstAndRestartFromOne) {
    CGestionnaireTimer cl;
    EXPECT_FALSE(cl.bEstTimer(0));
    EXPECT_FALSE(cl.bEstTimer(1));
    EXPECT_EQ(cl.nGetNumeroTimerDispo(), 1u);
    EXPECT_EQ(cl.nGetNumeroTimerDispo(), 2u);
    EXPECT_EQ(cl.nGetNumeroTimerDispo(), 3u);
    EXPECT_FALSE(cl.bEstTimer(0));
    EXPECT_FALSE(cl.bEstTimer(4));

    cl.LibereTimer(2);
    EXPECT_FALSE(cl.bEstTimer(2));
    EXPECT_TRUE(cl.bEstTimer(3));
    EXPECT_EQ(cl.nGetNumeroTimerDispo(), 2u);

    // Out of range, not in use or already released: nothing changes.
    cl.LibereTimer(0);
    cl.LibereTimer(9);
    cl.LibereTimer(1);
    cl.LibereTimer(1);
    EXPECT_EQ(cl.nGetNbUtilise(), 2);
    cl.LibereTimer(3);
    EXPECT_EQ(cl.nGetNumeroTimerDispo(), 3u);  // most recent release first
    EXPECT_EQ(cl.nGetNumeroTimerDispo(), 1u);

    for (unsigned n : {1u, 2u, 3u}) cl.LibereTimer(n);
    EXPECT_EQ(cl.nGetNbUtilise(), 0);
    EXPECT_FALSE(cl.bEstTimer(1));
    EXPECT_EQ(cl.nGetNumeroTimerDispo(), 1u);
}

TEST(GestionnaireTimer, GrowsPastItsFirstSlotsAndKeepsTheNumbersInUse) {
    CGestionnaireTimer cl;
    for (unsigned n = 1; n <= 12; ++n) EXPECT_EQ(cl.nGetNumeroTimerDispo(), n);
    cl.LibereTimer(4);
    cl.LibereTimer(11);
    for (unsigned n = 1; n <= 12; ++n) EXPECT_EQ(cl.bEstTimer(n), n != 4 && n != 11) << n;
    EXPECT_EQ(cl.nGetNumeroTimerDispo(), 11u);
    EXPECT_EQ(cl.nGetNumeroTimerDispo(), 4u);
    EXPECT_EQ(cl.nGetNumeroTimerDispo(), 13u);
}

}  // namespace
