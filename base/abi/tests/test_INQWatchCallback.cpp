// The watch's interfaces by position: the callback's five slots and the
// engine context's two watch operations at 720 and 721 (the reserved
// fillers around them counted right).
#include <gtest/gtest.h>

#include "base/abi/INQContext.h"
#include "base/abi/INQWatchCallback.h"
#include "base/abi/tests/AppelSlot.h"

using kvabitest::nSlotDe;
using kvabitest::sEcarts;
using kvabitest::STSlot;

TEST(INQWatchCallback, EveryOperationAtItsSlot) {
    EXPECT_EQ(sEcarts({
                  {"vAddRef", 0, nSlotDe(&INQWatchCallback::vAddRef)},
                  {"vRelease", 1, nSlotDe(&INQWatchCallback::vRelease)},
                  {"vbEqual", 2, nSlotDe(&INQWatchCallback::vbEqual)},
                  {"vOnEvent", 3, nSlotDe(&INQWatchCallback::vOnEvent)},
                  {"vpclCastToOBJ", 4, nSlotDe(&INQWatchCallback::vpclCastToOBJ)},
                  {"vnHSurveille", 720, nSlotDe(&INQContext::vnHSurveille)},
                  {"vbHFinSurveille", 721, nSlotDe(&INQContext::vbHFinSurveille)},
              }),
              "");
}
