// Code page 1252 by table, against python3's cp1252 codec.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/testing/PeerTool.h"
#include "base/text/STRCP1252.h"

namespace {
}

TEST(CP1252, EveryByteAgreesWithPython) {
    // python's code point for each byte, or -1 where cp1252 has none.
    std::vector<int> v;
    ASSERT_TRUE(bPeerParOctet("cp1252", "def f(c): return ord(c)", v));
    ASSERT_EQ(v.size(), 256u);
    for (int b = 0; b < 256; ++b) {
        int py = v[b];
        if (kIndefinisCP1252.count(b)) {
            // Undefined in the Windows table: python rejects the byte, the
            // library keeps its value (stored texts rely on it).
            EXPECT_EQ(py, -1) << b;
            EXPECT_EQ(STR_FromCP1252(static_cast<unsigned char>(b)), b);
            EXPECT_FALSE(STR_bIsCp1252(static_cast<wchar_t>(b))) << b;
        } else {
            EXPECT_EQ(STR_FromCP1252(static_cast<unsigned char>(b)), py) << b;
            unsigned char back = 0;
            EXPECT_TRUE(STR_bIsCp1252(static_cast<wchar_t>(py), &back)) << b;
            EXPECT_EQ(back, b);
        }
    }
}

TEST(CP1252, EncodableCodePointsAgreeWithPython) {
    std::map<int, int> encodables;
    ASSERT_TRUE(bPeerEncodables("cp1252", 0x2200, encodables));
    std::set<int> ok;
    for (auto& e : encodables) ok.insert(e.first);
    ASSERT_EQ(ok.size(), 251u);
    for (int c = 0; c < 0x2200; ++c) {
        if (c >= 0xD800 && c < 0xE000) continue;
        ASSERT_EQ(STR_bIsCp1252(static_cast<wchar_t>(c)), ok.count(c) == 1) << c;
    }
    EXPECT_FALSE(STR_bIsCp1252(static_cast<wchar_t>(-1)));
    EXPECT_TRUE(STR_bIsCp1252(L"Caf\u00E9 \u20AC \u0152uvre"));
    EXPECT_FALSE(STR_bIsCp1252(L"\u0100"));
    EXPECT_TRUE(STR_bIsCp1252(static_cast<const wchar_t*>(nullptr)));
}

TEST(CP1252, BufferConversionsAndSizes) {
    wchar_t w[8] = {};
    // -1: up to and including the terminator.
    EXPECT_EQ(STR_CP1252ToWideChar("a\x80\x81", -1, nullptr, 0), 4);
    EXPECT_EQ(STR_CP1252ToWideChar("a\x80\x81", -1, w, 8), 4);
    EXPECT_STREQ(w, L"a\u20AC\u0081");
    EXPECT_EQ(STR_CP1252ToWideChar("abcdef", 6, w, 3), 3);  // stops when full
    EXPECT_EQ(STR_CP1252ToWideChar("abc", 3, nullptr, 5), 3);
    EXPECT_EQ(STR_CP1252ToWideChar(nullptr, 3, w, 8), 0);
    EXPECT_EQ(STR_CP1252ToWideChar("abc", 0, w, 8), 0);
    EXPECT_EQ(STR_CP1252ToWideChar("abc", -2, w, 8), 0);

    char a[8] = {};
    int used = 7;
    EXPECT_EQ(STR_WideCharToCP1252(L"\u00E9\u0100\u20AC", -1, a, 8, nullptr, &used), 4);
    EXPECT_STREQ(a, "\xE9?\x80");
    EXPECT_EQ(used, 1);
    EXPECT_EQ(STR_WideCharToCP1252(L"ab", 2, a, 8, nullptr, &used), 2);
    EXPECT_EQ(used, 0);  // cleared first
    const char dflt = '#';
    EXPECT_EQ(STR_WideCharToCP1252(L"\u0081x", 2, a, 8, &dflt, &used), 2);
    EXPECT_EQ(std::string(a, 2), "#x");  // U+0081 does not convert back
    EXPECT_EQ(STR_WideCharToCP1252(L"\u0100", 1, nullptr, 0, nullptr, &used), 1);
    EXPECT_EQ(used, 1);  // counting also tells
    EXPECT_EQ(STR_WideCharToCP1252(L"abcdef", 6, a, 2, nullptr, nullptr), 2);
}
