// Currency values and doubles, checked against python3's decimal module: a
// double becomes the amount "%.6f" writes (ties to even at the sixth
// decimal), refused outside the 80-bit range; an amount becomes the double
// nearest to its exact decimal value.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/dates/Money.h"
#include "base/testing/PeerTool.h"

namespace {

// Checks the two conversions between CMoney and double against exact decimal arithmetic in
// python3. An amount is handled as R, its count of millionths, which DepuisR stores in the five
// words and TexteR turns back into decimal text. One python program serves both directions, chosen
// by its first argument, and doubles travel as hexadecimal text so that no bit is lost.
__extension__ typedef __int128 Entier128;

// The lowest word comes first, and bits above the 80th are dropped: -7 is stored as FFF9 followed
// by four words FFFF.
CMoney DepuisR(Entier128 r) {
    CMoney m;
    auto u = static_cast<unsigned __int128>(r);
    for (int i = 0; i < 5; ++i, u >>= 16) m.m_awMot[i] = static_cast<uint16_t>(u & 0xFFFF);
    return m;
}

std::string TexteR(const CMoney& m) {
    unsigned __int128 u = 0;
    for (int i = 4; i >= 0; --i) u = (u << 16) | m.m_awMot[i];
    // Bit 79 is the sign; it is copied into the upper 48 bits so that the 128-bit value is
    // negative too.
    if (m.m_awMot[4] & 0x8000) u |= ~static_cast<unsigned __int128>(0) << 80;
    auto r = static_cast<Entier128>(u);
    bool bNeg = r < 0;
    unsigned __int128 a = bNeg ? -static_cast<unsigned __int128>(r) : static_cast<unsigned __int128>(r);
    std::string s;
    // The loop body runs before the test, so zero gives "0" and not an empty text.
    do {
        s.insert(s.begin(), static_cast<char>('0' + static_cast<int>(a % 10)));
        a /= 10;
    } while (a);
    return bNeg ? "-" + s : s;
}

// DBL_MAX has 309 digits before the point, and quantize adds six more; it raises an error when the
// result needs more digits than prec, hence 500.
const char* kPython = R"(
import sys
from decimal import Decimal, getcontext, ROUND_HALF_EVEN
getcontext().prec = 500
mode = sys.argv[1]
for a in sys.argv[2:]:
    if mode == 'd2m':
        q = Decimal(float.fromhex(a)).quantize(Decimal('0.000001'), rounding=ROUND_HALF_EVEN)
        r = int(q * 10**6)
        print('ovf' if abs(r) >= 2**79 else r)
    else:
        print(float(Decimal(int(a)) / Decimal(10**6)).hex())
)";

std::string HexDouble(double d) {
    char sz[64];
    std::snprintf(sz, sizeof sz, "%a", d);
    return sz;
}

TEST(Money, DoubleToCurrencyAgainstPython) {
    // 0.0078125 is 7812.5 millionths and goes to 7812, 0.0234375 is 23437.5 and goes to 23438.
    // 604462909807314560 and 604462909807314688 are neighbouring doubles on either side of the
    // upper limit.
    const std::vector<double> cas = {
        0.0, -0.0, 1.5, -2.25, 0.1, 0.0078125, 0.0234375, -0.0078125, 1e-7, 5e-7, 4.9999999e-7,
        123456.789012345, 9007199254740993.0, 6.0446290980731456e17, 604462909807314560.0, 604462909807314688.0,
        -604462909807314560.0, -604462909807314688.0, 1e18, 1e300, -1e300, DBL_MAX, DBL_MIN, std::ldexp(1.0, -30),
        -123.4567895, 2.5e-6,
    };
    std::string sArgs = "d2m";
    for (double d : cas) sArgs += " " + HexDouble(d);
    std::string out;
    ASSERT_TRUE(bPeerPython(kPython, sArgs, out));
    std::vector<std::string> attendus = Mots(out);
    ASSERT_EQ(attendus.size(), cas.size());
    for (size_t i = 0; i < cas.size(); ++i) {
        SCOPED_TRACE(HexDouble(cas[i]));
        // The start value -7 shows whether a refused conversion has touched its target.
        const CMoney avant = DepuisR(-7);
        CMoney m = avant;
        CMoney* p = pstDoubleVersMonetaire(&m, cas[i]);
        if (attendus[i] == "ovf") {
            EXPECT_EQ(p, nullptr);
            EXPECT_EQ(std::memcmp(&m, &avant, sizeof m), 0) << "a refused value is left unchanged";
        } else {
            EXPECT_EQ(p, &m);
            EXPECT_EQ(TexteR(m), attendus[i]);
        }
    }
    // Python's quantize raises an error on infinities and NaN, so these are checked without it.
    CMoney m = DepuisR(5);
    EXPECT_EQ(pstDoubleVersMonetaire(&m, INFINITY), nullptr);
    EXPECT_EQ(pstDoubleVersMonetaire(&m, -INFINITY), nullptr);
    EXPECT_EQ(pstDoubleVersMonetaire(&m, NAN), nullptr);
    EXPECT_EQ(TexteR(m), "5");
}

TEST(Money, CurrencyToDoubleAgainstPython) {
    const Entier128 kMax = (Entier128(1) << 79) - 1;
    const std::vector<Entier128> cas = {
        0, 1, -1, 1000000, 1500000, -2250000, 100000, 3, kMax, -kMax - 1,
        Entier128(123456789012345678) * 1000 + 901, Entier128(1000000000000000000) + 1, -999999,
    };
    std::string sArgs = "m2d";
    for (Entier128 r : cas) sArgs += " " + TexteR(DepuisR(r));
    std::string out;
    ASSERT_TRUE(bPeerPython(kPython, sArgs, out));
    std::vector<std::string> attendus = Mots(out);
    ASSERT_EQ(attendus.size(), cas.size());
    for (size_t i = 0; i < cas.size(); ++i) {
        CMoney m = DepuisR(cas[i]);
        SCOPED_TRACE(TexteR(m));
        // Python pads its hexadecimal digits with zeros where "%a" may not, so its answer is
        // parsed and printed again before the comparison.
        EXPECT_EQ(HexDouble(dMonetaireVersDouble(&m)), HexDouble(std::strtod(attendus[i].c_str(), nullptr)));
    }
    // And back: amounts with at most 15 significant digits survive the trip.
    for (Entier128 r : {Entier128(1500000), Entier128(-2250000), Entier128(123456789012345)}) {
        CMoney m = DepuisR(r);
        CMoney retour;
        ASSERT_NE(pstDoubleVersMonetaire(&retour, dMonetaireVersDouble(&m)), nullptr);
        EXPECT_EQ(TexteR(retour), TexteR(m));
    }
}

}  // namespace
