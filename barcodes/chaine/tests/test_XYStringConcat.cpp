// The growing string: growth by its step, numbers, conversions, searches,
// and a failed reallocation that keeps the text.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "barcodes/chaine/XYStringConcat.h"
#include "barcodes/testing/FixtureBARC.h"

namespace {

using XYStringConcat = CFixtureBARC;

TEST_F(XYStringConcat, GrowsByItsStep) {
    CXYStringConcat<wchar_t> s(1024);
    // No memory is taken before the first append; pszGet then answers the static empty text, not
    // null.
    EXPECT_EQ(s.nGetCapacite(), 0u);
    EXPECT_STREQ(s.pszGet(), L"");
    ASSERT_TRUE(s.Add(L"x", 1));
    EXPECT_EQ(s.nGetCapacite(), 1024u);
    std::wstring sLong(1500, L'a');
    ASSERT_TRUE(s.Add(sLong.c_str(), 1500));
    // 1501 / 1024 gives 1, and one step more makes 2 * 1024.
    EXPECT_EQ(s.nGetCapacite(), 2048u);
    EXPECT_EQ(s.nGetLongueur(), 1501u);
    EXPECT_EQ(std::wstring(s.pszGet()), L"x" + sLong);
    // Nothing appended for a null text or a count not above 0.
    EXPECT_TRUE(s.Add(nullptr, 3));
    EXPECT_TRUE(s.Add(L"y", 0));
    EXPECT_EQ(s.nGetLongueur(), 1501u);
}

TEST_F(XYStringConcat, Numbers) {
    struct {
        int v;
        int nWidth;
        const char* pszAttendu;
    } cas[] = {
        {7, 3, "007"}, {1234, 3, "1234"},  // the whole number, never cut
        {0, 2, "0"},   {-5, 3, "-5"},     {42, -1, "42"}, {5, 0, "5"},
    };
    for (const auto& c : cas) {
        CXYStringConcat<char> s;
        ASSERT_TRUE(s.AddNumber(c.v, c.nWidth));
        EXPECT_STREQ(s.pszGet(), c.pszAttendu) << c.v << " width " << c.nWidth;
        CXYStringConcat<wchar_t> w;
        // The same value goes through the long overload and the wide form, which must give the
        // same digits.
        ASSERT_TRUE(w.AddNumber(static_cast<long>(c.v), c.nWidth));
        std::wstring sAttendu(c.pszAttendu, c.pszAttendu + strlen(c.pszAttendu));
        EXPECT_EQ(std::wstring(w.pszGet()), sAttendu);
    }
    CXYStringConcat<char> s;
    // Above 32 bits, with 10 digits padded to 12; this checks that a long is not narrowed.
    s.AddNumber(9000000000L, 12);
    s.AddNumberBinary(5, 1);
    s.AddNumberBinary(5, 0);
    s.AddNumberHexa(static_cast<unsigned char>(10));
    s.AddNumberHexa(static_cast<unsigned short>(0xBEEF));
    s.AddNumberHexa(0x1234u);
    s.AddNumberHexa(255UL);
    EXPECT_STREQ(s.pszGet(), "009000000000" "00000101" "10100000" "0A" "BEEF" "00001234" "00000000000000FF");
}

TEST_F(XYStringConcat, ConversionsBetweenCodePages) {
    // "é" in code page 1252 is 0xE9.
    CXYStringConcat<wchar_t> w;
    ASSERT_TRUE(w.AddAnsi("caf\xE9", 4, 1252));
    EXPECT_EQ(std::wstring(w.pszGet()), L"caf\u00E9");
    CXYStringConcat<char> u;
    // One byte, 0xE9, becomes the two bytes C3 A9, so the room has to exceed n.
    ASSERT_TRUE(u.AddAnsiToUTF8("caf\xE9", 4, 1252));
    EXPECT_STREQ(u.pszGet(), "caf\xC3\xA9");
    CXYStringConcat<char> a;
    ASSERT_TRUE(a.AddWide(L"caf\u00E9", 4, 1252));
    EXPECT_STREQ(a.pszGet(), "caf\xE9");
    wchar_t szW[8];
    // Five bytes hold three characters. The wide form always reads UTF-8 and ignores the code page
    // given.
    EXPECT_EQ(CXYStringConcat<wchar_t>::_nUTF8ToX("\xC3\xA9t\xC3\xA9", 5, szW, 65001), 3);
    EXPECT_EQ(std::wstring(szW), L"\u00E9t\u00E9");
}

TEST_F(XYStringConcat, SearchesCaseAndEquality) {
    CXYStringConcat<wchar_t> vide;
    EXPECT_EQ(vide.nPos(L'a', 0), -1);
    EXPECT_EQ(vide.nPos(L"a", 0), -1);
    EXPECT_TRUE(vide.bEstEgal(L""));
    EXPECT_FALSE(vide.bEstEgal(L"a"));
    // There is no buffer yet, so the case change must skip the call.
    vide.Majuscule();
    EXPECT_STREQ(vide.pszGet(), L"");

    CXYStringConcat<wchar_t> s;
    s.Add(L"abcabc", 6);
    EXPECT_EQ(s.nPos(L'c', 0), 2);
    EXPECT_EQ(s.nPos(L'c', 3), 5);
    // Position 1 also holds "bc" but lies before nFrom.
    EXPECT_EQ(s.nPos(L"bc", 2), 4);
    EXPECT_EQ(s.nPos(L"", 0), -1);
    EXPECT_EQ(s.nPos(L"abcabcd", 0), -1);
    s.Majuscule();
    EXPECT_TRUE(s.bEstEgal(L"ABCABC"));
    EXPECT_FALSE(s.bEstEgal(L"ABCAB"));
}

void* ReallocRefuse(void*, size_t) { return nullptr; }

TEST_F(XYStringConcat, FailedGrowthKeepsTheTextAndIsReported) {
    CXYStringConcat<char> s(4);
    ASSERT_TRUE(s.Add("abc", 3));
    // The pointer is static, one per character type, so it reaches all char builders. The checks
    // up to its reset are EXPECT: an ASSERT that failed would leave the test with the refusing
    // function still installed.
    CXYStringConcat<char>::ms_pfnRealloc = ReallocRefuse;
    // 3 held plus 5 more is above the capacity of 4, so a growth is attempted and refused.
    EXPECT_FALSE(s.Add("defgh", 5));
    EXPECT_FALSE(s.AddNumber(12345, 5));
    CXYStringConcat<char>::ms_pfnRealloc = nullptr;
    // The flag outlasts the refusal; only Vide clears it.
    EXPECT_TRUE(s.bEchec());
    EXPECT_STREQ(s.pszGet(), "abc");
    EXPECT_EQ(s.nGetCapacite(), 4u);
    // Room that is already there needs no reallocation.
    EXPECT_TRUE(s.Add("d", 1));
    // The fourth character fills the capacity of 4; the terminator has its own place beyond it.
    EXPECT_STREQ(s.pszGet(), "abcd");
}

}  // namespace
