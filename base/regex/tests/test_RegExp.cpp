// The regular-expression objects: groups by this engine's own rule (the
// first path that reached the longest match), the replacement, wide text
// through code page 1252, the fixed Latin-1 classes and the stored form.
#include <clocale>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/regex/RegExp.h"
#include "base/serial/KVBufferMark.h"
#include "base/testing/TestSupport.h"

namespace {

// Registers of the last match as "start,end" pairs (-1,-1 for a group that
// did not take part), the whole match first.
std::string s_sRegistres(const CRegExp& r, size_t nGroupes) {
    std::string s;
    const auto& regs = r.rGetRegistres();
    for (size_t g = 0; g <= nGroupes && g < regs.num_regs; ++g) {
        if (!s.empty()) s += ' ';
        s += std::to_string(regs.start[g]) + ',' + std::to_string(regs.end[g]);
    }
    return s;
}

}  // namespace

TEST(RegExp, GroupesDuPremierCheminLePlusLong) {
    struct {
        const char* pszPattern;
        const char* pszTexte;
        int nLongueur;
        const char* pszRegistres;
    } const aCas[] = {
        // POSIX would give the first group its longest text (0,2 2,3 3,4).
        {"(a|ab)(c|bcd)(d*)", "abcd", 4, "0,4 0,1 1,4 4,4"},
        {"(a|ab)(bc|c)", "abc", 3, "0,3 0,1 1,3"},
        // Longest overall: the second branch wins on length.
        {"(a)|(ab)", "ab", 2, "0,2 -1,-1 0,2"},
        {"(a+|b)*", "ab", 2, "0,2 1,2"},
        {"(a*)*", "b", 0, "0,0 0,0"},
        {"(a*)+", "b", 0, "0,0 0,0"},
        {"(a)|b", "b", 1, "0,1 -1,-1"},
        {"x(a|bc|b)*y", "xabcby", 6, "0,6 4,5"},
        // The last iteration of a group inside a repetition.
        {"(a|(b))*", "ba", 2, "0,2 1,2 0,1"},
        {"([0-9]+)-([0-9]+)", "12-345x", 6, "0,6 0,2 3,6"},
        {"(a)(b)?", "a", 1, "0,1 0,1 -1,-1"},
        {"(.*)(.*)\\2\\1", "abab", 4, "0,4 0,2 2,2"},
    };
    for (const auto& c : aCas) {
        SCOPED_TRACE(std::string(c.pszPattern) + " on " + c.pszTexte);
        CRegExp r;
        ASSERT_EQ(r.nCompile(c.pszPattern), 0);
        EXPECT_EQ(r.nMatch(c.pszTexte, 0, 0), c.nLongueur);
        EXPECT_EQ(s_sRegistres(r, r.rGetBuffer().re_nsub), c.pszRegistres);
        // At least 30 registers, unused ones at -1.
        EXPECT_GE(r.rGetRegistres().num_regs, 30u);
        EXPECT_EQ(r.rGetRegistres().start[29], -1);
    }
}

// An attempt that stops early (its match reaches a byte nothing consumes)
// or cuts paths that cannot pass the best match keeps the groups of the
// first path that reached the best length, as a full search does.
TEST(RegExp, GroupesQuandLaTentativeSArreteTot) {
    struct {
        const char* pszPattern;
        const char* pszTexte;
        int nLongueur;
        const char* pszRegistres;
    } const aCas[] = {
        {"(ab|a)(b?)", "ab!", 2, "0,2 0,2 2,2"},
        {"(a|ab)(b?)", "ab!", 2, "0,2 0,1 1,2"},
        {"(a|ab)(c|bcd)?(d*)", "abcd!", 4, "0,4 0,1 1,4 4,4"},
        {"([A-Z]{2}[0-9]{2})( ?[A-Z0-9]{4}){2,7}( ?[A-Z0-9]{1,3})?", "FR76 3000 6000 0112 3456 7890 18!", 32,
         "0,32 0,4 24,29 29,32"},
        {"([A-Z]{2}[0-9]{2})( ?[A-Z0-9]{4}){2,7}( ?[A-Z0-9]{1,3})?", "FR76 3000 6000 0112 3456 789", 28,
         "0,28 0,4 19,24 24,28"},
        {"(a|aa)*(b?)", "aaa!", 3, "0,3 2,3 3,3"},
    };
    for (const auto& c : aCas) {
        SCOPED_TRACE(std::string(c.pszPattern) + " on " + c.pszTexte);
        CRegExp r;
        ASSERT_EQ(r.nCompile(c.pszPattern), 0);
        EXPECT_EQ(r.nMatch(c.pszTexte, 0, 0), c.nLongueur);
        EXPECT_EQ(s_sRegistres(r, r.rGetBuffer().re_nsub), c.pszRegistres);
    }
}

TEST(RegExp, CasDeBase) {
    CRegExp r;
    EXPECT_EQ(r.nMatch("a", 0, 0), -2);  // nothing compiled
    EXPECT_FALSE(r.bMatch(L"a"));
    ASSERT_EQ(r.nCompile(L"a+"), 0);
    EXPECT_TRUE(r.bMatch(L"aaa"));
    EXPECT_FALSE(r.bMatch(L"aab"));
    EXPECT_EQ(r.nMatch(L"aab", 0, 0), 2);
    EXPECT_EQ(r.nMatch(L"baa", 0, 0), -1);
    EXPECT_EQ(r.nMatch(L"baa", 1, 0), 2);
    EXPECT_EQ(r.nMatch(L"baaa", 1, 3), 2);  // the length limits the text
    ASSERT_EQ(r.nCompile("a|ab"), 0);
    EXPECT_TRUE(r.bMatch("ab"));
    ASSERT_EQ(r.nCompile("*a"), 0);
    EXPECT_TRUE(r.bMatch("*a"));
    ASSERT_EQ(r.nCompile("[z-a]"), 0);
    EXPECT_EQ(r.nMatch("z", 0, 0), -1);
    EXPECT_EQ(r.nMatch("a", 0, 0), -1);
    ASSERT_EQ(r.nCompile(")"), 0);
    EXPECT_TRUE(r.bMatch(")"));
    ASSERT_EQ(r.nCompile("^b"), 0);
    EXPECT_EQ(r.nMatch("a\nb", 2, 0), 1);
    EXPECT_EQ(r.nMatch("a\nb", 1, 0), -1);
    // An invalid pattern leaves the object empty.
    EXPECT_EQ(r.nCompile("(a"), -1);
    EXPECT_FALSE(r.bCompile());
    EXPECT_EQ(r.nMatch("a", 0, 0), -2);
    EXPECT_TRUE(bRegExpMatch(L"[0-9]{2}", L"42"));
    EXPECT_FALSE(bRegExpMatch(L"[0-9]{2}", L"4"));
    EXPECT_FALSE(bRegExpMatch(L"(", L"("));
}

// [:upper:] [:lower:] [:alpha:] [:alnum:] take code page 1252 letters
// whatever the process locale, and every letter is alphanumeric.
TEST(RegExp, ClassesFixesLatin1) {
    auto Classe = [](const char* pszClasse) {
        CRegExp r;
        EXPECT_EQ(r.nCompile((std::string("[[:") + pszClasse + ":]]").c_str()), 0);
        std::string s;
        for (int b = 1; b < 256; ++b) {
            const char t[2] = {static_cast<char>(b), 0};
            s += r.nMatch(t, 0, 1) == 1 ? '1' : '0';
        }
        return s;
    };
    const char* const apszClasses[] = {"alnum", "alpha", "lower", "upper", "print", "blank",
                                       "digit", "cntrl", "graph", "punct", "space", "xdigit"};
    std::vector<std::string> avC;
    {
        CLocaleGardee garde(LC_ALL, "C");
        for (const char* p : apszClasses) avC.push_back(Classe(p));
    }
    {
        CLocaleGardee garde(LC_ALL, "C.utf8");
        for (size_t i = 0; i < avC.size(); ++i) EXPECT_EQ(Classe(apszClasses[i]), avC[i]) << apszClasses[i];
    }
    const std::string& sAlnum = avC[0], &sAlpha = avC[1], &sLower = avC[2], &sUpper = avC[3];
    for (int b = 1; b < 256; ++b) {
        SCOPED_TRACE(b);
        const size_t i = static_cast<size_t>(b - 1);
        if (sAlpha[i] == '1') {
            EXPECT_EQ(sAlnum[i], '1');
        }
        EXPECT_EQ(sAlpha[i] == '1', sUpper[i] == '1' || sLower[i] == '1');
    }
    // é, É, Š, š are letters; × and ÷ are not; ² is alphanumeric only.
    for (int b : {0xE9, 0xC9, 0x8A, 0x9A}) EXPECT_EQ(sAlpha[b - 1], '1') << b;
    for (int b : {0xD7, 0xF7, 0xB2}) EXPECT_EQ(sAlpha[b - 1], '0') << b;
    EXPECT_EQ(sAlnum[0xB2 - 1], '1');
    EXPECT_EQ(sUpper[0xC9 - 1], '1');
    EXPECT_EQ(sLower[0xE9 - 1], '1');
    // Case-insensitive: the Latin-1 map, not the locale's.
    CRegExp r;
    ASSERT_TRUE(r._bCompile("\xC9T\xC9", 0));
    EXPECT_TRUE(r.bMatch("\xE9t\xE9"));
    EXPECT_TRUE(r.bMatch(L"ÉTÉ"));
    ASSERT_TRUE(r._bCompile("[\xC0-\xC9]", 0));
    EXPECT_TRUE(r.bMatch(L"é"));
}

// A character without a code page 1252 byte is a literal '?' in a pattern,
// never the '?' operator; in a text it becomes the same byte.
TEST(RegExp, TexteLargeHorsCp1252) {
    CRegExp r;
    ASSERT_EQ(r.nCompile(L"a\u0100"), 0);
    EXPECT_FALSE(r.bMatch(L""));
    EXPECT_FALSE(r.bMatch(L"a"));
    EXPECT_TRUE(r.bMatch(L"a?"));
    EXPECT_TRUE(r.bMatch(L"a\u0100"));
    ASSERT_EQ(r.nCompile(L"(\u4E2D)+"), 0);
    EXPECT_EQ(r.nMatch(L"\u4E2D\u4E2Dx", 0, 0), 2);
    ASSERT_EQ(r.nCompile(L"[\u0100]"), 0);
    EXPECT_TRUE(r.bMatch(L"?"));
    // The euro sign has a byte (0x80).
    ASSERT_EQ(r.nCompile(L"€+"), 0);
    EXPECT_TRUE(r.bMatch(L"€€"));
    EXPECT_FALSE(r.bMatch(L"?"));
    // Offsets are in characters.
    ASSERT_EQ(r.nCompile(L"b+"), 0);
    EXPECT_EQ(r.nMatch(L"\u4E2D\u4E2Dbb", 2, 0), 2);
}

class RegExpRemplace : public CFixtureServices {};

TEST_F(RegExpRemplace, Expansions) {
    struct {
        const wchar_t* pszPattern;
        const wchar_t* pszTexte;
        const wchar_t* pszRemplacement;
        const wchar_t* pszAttendu;
    } const aCas[] = {
        {L"([0-9][0-9])", L"1234", L"%1.", L"12.34."},
        {L"([0-9][0-9])", L"12345", L"%1.", L"12.34.5"},
        {L"([a-zé]+)", L"ab été", L"%A1", L"AB ÉTÉ"},
        {L"([A-Z]+)", L"AB x", L"%a1", L"ab x"},
        {L"([a-z])([0-9])", L"a1b2", L"%2%1", L"1a2b"},
        {L"b+", L"abbc", L"%A0<%%>", L"aBB<%>c"},
        {L"b+", L"abbc", L"%0", L"ac"},           // '%0' gives nothing
        {L"b", L"abc", L"x%", L"axc"},            // a final '%' gives nothing
        {L"b", L"abc", L"%Ax", L"axc"},           // "%A" without a digit takes two characters
        {L"b", L"abc", L"%a", L"ac"},
        {L"b", L"abc", L"%q!", L"a!c"},
        {L"(x)?b", L"abc", L"[%1]", L"a[]c"},     // a group that did not take part
        {L"(b)", L"abc", L"%9", L"ac"},
        {L"x*", L"abc", L"-", L"abc"},           // empty matches replace nothing
        {L"\u0100", L"a\u0101b?", L"!", L"a!b!"}, // both become '?'
        {L"(b)", L"\u4E2Db", L"<%1>", L"\u4E2D<b>"},
    };
    for (const auto& c : aCas) {
        CRegExp r;
        ASSERT_EQ(r.nCompile(c.pszPattern), 0);
        wchar_t* psz = r.pszRemplace(c.pszTexte, c.pszRemplacement);
        ASSERT_NE(psz, nullptr);
        EXPECT_EQ(std::wstring(psz), c.pszAttendu) << c.pszPattern << L" / " << c.pszRemplacement;
        std::free(psz);
    }
    // Case-insensitive: the first bytes of a match are folded too.
    CRegExp r;
    ASSERT_TRUE(r._bCompile("\xe9+|x", 0));
    wchar_t* psz = r.pszRemplace(L"aÉébX", L"-");
    EXPECT_EQ(std::wstring(psz), L"a-b-");
    std::free(psz);
}

// ---------------------------------------------------------------------------
// Stored form

namespace {

std::vector<uint8_t> s_Serialise(const CRegExpBase& r) {
    CKVBufferMark b;
    r.Serialise(b);
    return std::vector<uint8_t>(b.pbyGetData(), b.pbyGetData() + b.nGetSize());
}

bool s_bRelit(CRegExp& r, const std::vector<uint8_t>& v) {
    CKVBufferMark b;
    b.SetAll(v.data(), v.size());
    b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    return r.bDeserialise(b);
}

}  // namespace

TEST(RegExpSerialise, AllerRetourEtFormat) {
    CRegExp r;
    ASSERT_TRUE(r._bCompile("([a-c]+)|x", 0));
    const auto v = s_Serialise(r);
    // Outer header and mark, inner header and mark, compiled flag, allocated size.
    ASSERT_GE(v.size(), 40u);
    const uint32_t anDebut[] = {12, 1, 1, static_cast<uint32_t>(v.size() - 12), 12, 1, 1,
                                static_cast<uint32_t>(v.size() - 28), 1, r.rGetBuffer().used};
    for (size_t i = 0; i < std::size(anDebut); ++i) {
        uint32_t n;
        std::memcpy(&n, v.data() + 4 * i, 4);
        EXPECT_EQ(n, anDebut[i]) << i;
    }
    CRegExp r2;
    ASSERT_TRUE(s_bRelit(r2, v));
    EXPECT_TRUE(r2.bCompile());
    EXPECT_EQ(s_Serialise(r2), v);
    EXPECT_EQ(r2.nMatch("ABCx", 0, 0), 3);
    EXPECT_EQ(s_sRegistres(r2, 1), "0,3 0,3");
    // Not compiled: only the flag.
    CRegExp rVide;
    const auto vVide = s_Serialise(rVide);
    EXPECT_EQ(vVide.size(), 36u);
    ASSERT_TRUE(s_bRelit(r2, vVide));
    EXPECT_FALSE(r2.bCompile());
}

TEST(RegExpSerialise, FormesRefusees) {
    CRegExp r;
    ASSERT_EQ(r.nCompile("(ab|c)*d"), 0);
    const auto v = s_Serialise(r);
    const size_t nProgramme = 48;  // program bytes after the block's presence and count
    CRegExp r2;
    // Outer section of a newer version: false.
    auto vRecent = v;
    vRecent[8] = 2;
    EXPECT_FALSE(s_bRelit(r2, vRecent));
    EXPECT_FALSE(r2.bCompile());
    // Inner section of a newer version: true, no pattern.
    auto vInterne = v;
    vInterne[24] = 2;
    EXPECT_TRUE(s_bRelit(r2, vInterne));
    EXPECT_FALSE(r2.bCompile());
    // Every single-byte change of the program either still checks out or is
    // refused; a program that is accepted runs within its limits.
    const uint32_t cb = r.rGetBuffer().used;
    for (size_t i = nProgramme; i < nProgramme + cb; ++i) {
        for (int d : {1, 0x7F, 0xFF}) {
            auto w = v;
            w[i] = static_cast<uint8_t>(w[i] + d);
            if (s_bRelit(r2, w)) {
                const int n = r2.nMatch("ababcd", 0, 0);
                EXPECT_GE(n, -2);
                EXPECT_LE(n, 6);
            } else {
                EXPECT_FALSE(r2.bCompile());
            }
        }
    }
    // A jump out of the program, a group above re_nsub, a truncated buffer.
    auto vSaut = v;
    for (size_t i = nProgramme; i < nProgramme + cb; ++i)
        if (vSaut[i] == 17 || vSaut[i] == 18) {  // first jump or choice
            vSaut[i + 4] = 0x7F;
            break;
        }
    EXPECT_FALSE(s_bRelit(r2, vSaut));
    // ... and one to just before the program's start (offset -1 from it).
    auto vAvant = v;
    for (size_t i = nProgramme; i < nProgramme + cb; ++i)
        if (vAvant[i] == 17 || vAvant[i] == 18) {
            const int32_t nOffset = -1 - static_cast<int32_t>(i - nProgramme + 5);
            std::memcpy(vAvant.data() + i + 1, &nOffset, 4);
            break;
        }
    EXPECT_FALSE(s_bRelit(r2, vAvant));
    auto vGroupes = v;
    std::memset(vGroupes.data() + nProgramme + cb + 12, 0, 4);  // re_nsub = 0
    EXPECT_FALSE(s_bRelit(r2, vGroupes));
    EXPECT_FALSE(s_bRelit(r2, std::vector<uint8_t>(v.begin(), v.begin() + 60)));
    EXPECT_EQ(r2.nMatch("d", 0, 0), -2);
}
