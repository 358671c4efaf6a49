// The wide text of libxml2's UTF-8 decoded into a counted string: the same
// characters as the base library's decoder reading the whole text (cut at
// the first character that decodes to zero), for plain ASCII, ASCII followed
// by other bytes, ill-formed bytes and lengths around the short-text limit;
// and a buffer that a copy still holds is never written again.
#include <string>
#include <vector>

#include "base/platform/UTF8.h"
#include "xml/document/TexteLarge.h"
#include "xml/testing/FixtureXML.h"

namespace {

using TexteLarge = FixtureXML;

// What the base decoder gives for the whole text, up to its first zero.
std::wstring sReference(const std::string& s) {
    const int n = UTF8_nDecodedLength(s.c_str(), -1);
    std::wstring w(static_cast<size_t>(n), L'\0');
    UTF8_nDecode(s.c_str(), -1, w.data(), n);
    return std::wstring(w.c_str());
}

TEST_F(TexteLarge, CommeLeDecodeurDeBase) {
    const std::vector<std::string> aCas = {
        "",
        "a",
        "ref",
        "Orl\xc3\xa9" "ans",
        "\xc3\xa9t\xc3\xa9",
        "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80 fin",
        "ab\x80" "cd",           // a stray continuation byte after ASCII
        "ab\xff" "cd",           // a lead byte of the old six-byte form
        "abc\xc3",               // a sequence cut by the end
        "a\xc0\x80" "b",         // an overlong zero: the text stops there
        std::string(255, 'x'),
        std::string(256, 'y'),
        std::string(300, 'z') + "\xc3\xa0",
        std::string(254, 'w') + "\xc3\xa0",
    };
    CXYString<wchar_t> sReutilisee;
    for (const std::string& s : aCas) {
        const std::wstring sAttendue = sReference(s);
        const CXYString<wchar_t> sNeuve = sLargeDepuisUTF8(s.c_str());
        EXPECT_EQ(std::wstring(sNeuve.pszGet()), sAttendue) << s;
        EXPECT_EQ(sNeuve.nGetLength(), static_cast<int>(sAttendue.size())) << s;
        // The same into a string whose buffer is written again.
        LargeDepuisUTF8(sReutilisee, s.c_str());
        EXPECT_EQ(std::wstring(sReutilisee.pszGet()), sAttendue) << s;
        EXPECT_EQ(sReutilisee.nGetLength(), static_cast<int>(sAttendue.size())) << s;
    }
    LargeDepuisUTF8(sReutilisee, nullptr);
    EXPECT_EQ(sReutilisee.pGetData(), nullptr);
}

TEST_F(TexteLarge, TamponPartageLaisse) {
    CXYString<wchar_t> s;
    LargeDepuisUTF8(s, "premier texte assez long");
    const wchar_t* pTampon = s.pGetData();
    // A private buffer large enough is written again.
    LargeDepuisUTF8(s, "second");
    EXPECT_EQ(s.pGetData(), pTampon);
    EXPECT_STREQ(s.pszGet(), L"second");
    // A copy holds it: the copy keeps its text, the string gets a new buffer.
    const CXYString<wchar_t> sCopie = s;
    LargeDepuisUTF8(s, "troisi\xc3\xa8me");
    EXPECT_STREQ(sCopie.pszGet(), L"second");
    EXPECT_STREQ(s.pszGet(), L"troisi\u00e8me");
    EXPECT_NE(s.pGetData(), sCopie.pGetData());
}

}  // namespace
