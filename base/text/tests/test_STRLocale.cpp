// The locale layer: which locale identifier and flags reach the virtual
// machine's locale service (the stand-in host records every call).
#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <functional>
#include <string>

#include "base/runtime/DLLExecution.h"
#include "base/testing/PeerTool.h"
#include "base/testing/TestSupport.h"
#include "base/text/STR.h"
#include "host/services/HostInfoLocale.h"

namespace {
class STRLocale : public CFixtureLocale {
protected:
    // The single call recorded since the journal was last cleared.
    CHostInfoLocale::STAppel Appel() {
        // Held by value, so the entries outlive the clearing of the journal two lines below.
        auto j = m_locale.Journal();
        EXPECT_EQ(j.size(), 1u);
        m_locale.EffaceJournal();
        // The size check above does not stop the test, so an empty journal still reaches this
        // line. Slot -1 matches no expected slot, which makes the following `ExpectAppel` fail
        // instead of indexing an empty container.
        return j.empty() ? CHostInfoLocale::STAppel{-1, 0, 0} : j[0];
    }
};

// Uses non-fatal checks so that one wrong call reports its slot, locale and flags together.
void ExpectAppel(const CHostInfoLocale::STAppel& a, int slot, unsigned lcid, unsigned flags) {
    EXPECT_EQ(a.nSlot, slot);
    EXPECT_EQ(a.nLCID, lcid);
    EXPECT_EQ(a.nFlags, flags);
}
}  // namespace

TEST_F(STRLocale, CurrentCodePageToleratesNoService) {
    EXPECT_EQ(STR_nGetCurrentCodePage(), 1252);
    m_locale.SetCodePage(1251);
    EXPECT_EQ(STR_nGetCurrentCodePage(), 1251);
    CInformationDLL::ms_piInfoLocale = nullptr;
    EXPECT_EQ(STR_nGetCurrentCodePage(), 0);
    EXPECT_EQ(STR_nMapStringEx(1, nullptr, 0, L"a", 1), 0);
}

TEST_F(STRLocale, MapStringUsesFrenchOrTheCurrentLocale) {
    // Chosen to differ from French (0x040C), so the recorded identifier tells which of the two was
    // used.
    m_locale.SetLCID(0x0409);
    wchar_t w[8] = {};
    // Length -1 means the source is zero-terminated. The count leaves the terminator out: five
    // letters give 5, not 6. Flags 0x003 combine upper case (0x001) and accent removal (0x002).
    EXPECT_EQ(STR_nMapStringEx(0x003, w, 8, L"\u00E9cole", -1), 5);
    EXPECT_EQ(std::wstring(w, 5), L"ECOLE");
    // Also empties the journal. Leaving out this call would make the next `Appel` find two entries
    // and fail its size check.
    ExpectAppel(Appel(), 12, 0x040C, 0x003);
    // 0x10000000 selects the current locale identifier and is not passed on.
    EXPECT_EQ(STR_nMapStringEx(0x10000100, w, 8, L"ABC", 3), 3);
    EXPECT_EQ(std::wstring(w, 3), L"abc");
    ExpectAppel(Appel(), 12, 0x0409, 0x100);
    // Without output: the count needed.
    EXPECT_EQ(STR_nMapStringEx(0x004, nullptr, 0, L"a, b.", -1), 2);
    // Measuring goes through the service as well, with a single call.
    ExpectAppel(Appel(), 12, 0x040C, 0x004);

    char a[8] = {};
    // A `char` source selects the 8-bit overload, hence slot 11 where the wide calls above gave
    // 12.
    EXPECT_EQ(STR_nMapStringEx(0x003, a, 8, "\xE9t\xE9", 3), 3);  // "été" in code page 1252
    EXPECT_EQ(std::string(a, 3), "ETE");
    ExpectAppel(Appel(), 11, 0x040C, 0x003);
    // 0x10000001 splits in two: the high bit picks 0x0409, and 0x001 is what the service receives.
    EXPECT_EQ(STR_nMapStringEx(0x10000001, a, 8, "\x9C", 1), 1);  // œ -> Œ
    EXPECT_EQ(std::string(a, 1), "\x8C");
    ExpectAppel(Appel(), 11, 0x0409, 0x001);
}

TEST_F(STRLocale, MapStringInPlace) {
    wchar_t w[] = L"D\u00E9j\u00E0 vu";
    // Source and destination are the same buffer. The length 7 covers the letters and the space
    // but not the terminator, which stays in place for the string comparison below.
    EXPECT_EQ(STR_nMapStringEx(0x001, w, 7, w, 7), 7);
    EXPECT_STREQ(w, L"D\u00C9J\u00C0 VU");
    // The literal is cut before the last letter because a hexadecimal escape takes every hex digit
    // that follows: `\xE9e` would be read as one oversized character.
    char a[] = "Cr\xE8me br\xFBl\xE9" "e";
    EXPECT_EQ(STR_nMapStringEx(0x002, a, 12, a, 12), 12);
    EXPECT_STREQ(a, "Creme brulee");
}

TEST_F(STRLocale, CompareCharSoupleLocaleAndFlags) {
    IInfoLocale& loc = STRG_riPrepareInfoLocalePourAppelsMultiples();
    EXPECT_EQ(&loc, static_cast<IInfoLocale*>(&m_locale));
    // Flags 0x003 ignore case and accents, so é and E compare equal.
    EXPECT_EQ(STRG_nCompareCharSouple(loc, L'\u00E9', L'E'), 0);
    ExpectAppel(Appel(), 6, 0x0400, 0x003);  // wide: the user's default locale
    EXPECT_EQ(STRG_nCompareCharSouple(loc, L'a', L'b'), -1);
    // The entry is dropped without looking at its fields, but this still checks that exactly one
    // call was made and clears the journal for the next one.
    Appel();
    // Ç ranks as C and so comes after b, although case and accent are ignored.
    EXPECT_EQ(STRG_nCompareCharSouple(loc, L'\u00C7', L'b'), 1);
    Appel();
    EXPECT_EQ(STRG_nCompareCharSouple(loc, '\xE9', 'E'), 0);
    ExpectAppel(Appel(), 5, 0x040C, 0x003);  // 8-bit: French
    EXPECT_EQ(STRG_nCompareCharSouple(loc, '\x9A', 'S'), 0);  // š
    Appel();
}

// ---------------------------------------------------------------------------
// Which locale identifier and flags each wrapper hands to the service. The
// current locale is set apart from both defaults (0x0400, 0x040C).

namespace {
enum : int {
    S_CMP_A = 5, S_CMP_W = 6, S_CMP_CUR_A = 7, S_CMP_CUR_W = 8, S_SORT_A = 9,
    S_MAP_A = 11, S_MAP_W = 12, S_FLAGS_A = 13, S_FLAGS_W = 14,
};
constexpr unsigned kCourant = 0x0419;
}  // namespace

// Each row runs one wrapper and states the call it must produce. Functions taking `loc` get the
// service as an argument; the others find it themselves.
TEST_F(STRLocale, WrappersPassTheirLocaleAndFlags) {
    m_locale.SetLCID(kCourant);
    IInfoLocale& loc = m_locale;
    // Both buffers are shared by the rows, so row order matters. "ToLowerBuff W" works on the "AB"
    // and terminator that "ToUpper W" has just left in `w`, and would read uninitialised
    // characters if it ran first.
    wchar_t w[8];
    char a[8];
    struct SCas {
        const char* nom;
        // Stored as `std::function` because the rows mix lambdas with and without captures. Those
        // that capture refer to locals of this test, so they must not outlive it.
        std::function<void()> appel;
        int slot;
        unsigned lcid;
        unsigned flags;
    };
    // The expected flags are what remains after the wrapper has dropped its own bits and added its
    // fixed ones. `STR_nCompareA` turns 0x10000001 into 0x40000001 and moves to the current-locale
    // slot. `STR_nUpCompareA` turns 0x100 into 0x40000101, adding 0x001 for case. The lexical
    // string comparison turns 0x80000000 into 0xA0000000. `STR_nNCompare` given 0x10000003 stays
    // on the ordinary slot 6 and passes the current identifier instead.
    const SCas kCas[] = {
        {"CompareW current", [] { STR_nCompareW(L"a", L"b", 0x10000003); }, S_CMP_CUR_W, kCourant, 0x003},
        {"CompareW default", [] { STR_nCompareW(L"a", L"b", 0x003); }, S_CMP_W, 0x0400, 0x003},
        {"CompareA", [] { STR_nCompareA("a", "b", 0); }, S_CMP_A, 0x0400, 0x40000000},
        {"CompareA current", [] { STR_nCompareA("a", "b", 0x10000001); }, S_CMP_CUR_A, kCourant, 0x40000001},
        {"UpCompareW", [] { STR_nUpCompareW(L"a", L"b", 0); }, S_CMP_W, 0x0400, 0x001},
        {"UpCompareA", [] { STR_nUpCompareA("a", "b", 0x100); }, S_CMP_A, 0x0400, 0x40000101},
        {"AcCompare", [] { STR_nAcCompare(L"a", L"b", 0); }, S_CMP_W, 0x0400, 0x002},
        {"NCompare current", [] { STR_nNCompare<wchar_t>(L"a", L"b", 1, 0x10000003); }, S_CMP_W, kCourant, 0x003},
        {"NCompare default", [] { STR_nNCompare<wchar_t>(L"a", L"b", 1, 0x003); }, S_CMP_W, 0x040C, 0x003},
        {"NCompare 8-bit", [] { STR_nNCompare<char>("a", "b", 1, 0); }, S_CMP_A, 0x040C, 0},
        {"CompareStringEx", [] { __STR_CompareStringEx<wchar_t>(0x001, L"a", 1, L"b", 1); }, S_CMP_W, 0x040C, 0x001},
        {"Debut", [] { STR_bDebut(L"ab", L"abc"); }, S_CMP_W, 0x040C, 0x003},
        {"CharLexico", [&] { STRG_nCompareCharLexico(loc, L'a', L'b', 0); }, S_CMP_W, 0x0400, 0x20000000},
        {"CharLexico current", [&] { STRG_nCompareCharLexico(loc, 'a', 'b', 0x10000000); }, S_CMP_A, kCourant,
         0x20000000},
        {"StringLexico", [&] { STRG_nCompareStringLexico(loc, L"a", 1, L"b", 1, 0x80000000); }, S_CMP_W, 0x0400,
         0xA0000000},
        {"StringSouple W", [&] { STRG_nCompareStringSouple(loc, L"a", 1, L"b", 1); }, S_CMP_W, 0x0400, 0x003},
        {"StringSouple A", [&] { STRG_nCompareStringSouple(loc, "a", 1, "b", 1); }, S_CMP_A, 0x040C, 0x003},
        {"ToUpper A", [&] { std::strcpy(a, "ab"); STR_ToUpper(a); }, S_MAP_A, 0x0400, 0x001},
        {"ToLower A", [&] { std::strcpy(a, "AB"); STR_ToLower(a); }, S_MAP_A, 0x0400, 0x100},
        {"ToUpper W", [&] { std::wcscpy(w, L"ab"); STR_ToUpper(w); }, S_FLAGS_W, kCourant, 0x001},
        {"ToLowerBuff W", [&] { STR_ToLowerBuff(w, 3); }, S_FLAGS_W, kCourant, 0x100},
        {"MapString LCID", [&] { STR_nMapStringEx_LCID(0x0407, 0x001, w, 8, L"a", 1); }, S_MAP_W, 0x0407, 0x001},
        {"MapString Charset", [&] { STR_nMapStringEx_Charset(204, 0x002, a, 8, "a", 1); }, S_MAP_A, 0x0419, 0x002},
        {"MapLen", [] { STR_nGetMapStringLenEx(0x004u, L"a b", -1); }, S_MAP_W, 0x040C, 0x004},
        {"MapChar current", [&] { STR_nMapCharEx(0x10000001, w, L'a'); }, S_MAP_W, kCourant, 0x001},
        {"MapChar ANSI", [&] { STR_nMapCharExANSI(0x002, a, 'a'); }, S_MAP_A, 0x040C, 0x002},
        {"MapChar case accent", [&] { STR_nMapCharIgnoreCaseAccent(w, L'a'); }, S_MAP_W, 0x040C, 0x003},
        {"Sort default", [&] { STR_MapStringSortEx(a, 8, "ab", 2, 0); }, S_SORT_A, 0x040C, 0},
        {"Sort current", [&] { STR_MapStringSortEx(a, 8, "ab", 2, 1); }, S_SORT_A, kCourant, 0},
        {"Sort charset", [&] { STR_MapStringSortEx_Charset(162, a, 8, "ab", 2); }, S_SORT_A, 0x001F, 0},
        {"WhiteOrPunct A", [&] { STRG_bWhiteCharOrPunct(loc, ','); }, S_MAP_A, 0x040C, 0x004},
        {"WhiteOrPunct W", [&] { STRG_bWhiteCharOrPunct(loc, L','); }, S_MAP_W, 0x0400, 0x004},
        {"Standard", [] { std::free(STR_xpszCreateStandard(L"ab")); }, S_MAP_W, 0x040C, 0x003},
        {"Prepare", [&] { STR_PrepareChaineW(0x036, L"ab", 2, w, 8); }, S_FLAGS_W, kCourant, 0x007},
        {"Prepare A", [&] { STR_PrepareChaineA(0x040, "AB", 2, a, 8); }, S_FLAGS_A, kCourant, 0x100},
        // The option-driven comparison in locale order uses the current locale.
        {"ChaineCompare W 0x008", [] { STR_ChaineCompareW(L"a", 1, L"b", 1, 0x008); }, S_CMP_W, kCourant,
         0x20000000},
        {"ChaineCompare W 0x80000008", [] { STR_ChaineCompareW(L"a", 1, L"b", 1, static_cast<int>(0x80000008)); },
         S_CMP_W, kCourant, 0xA0000000},
        {"ChaineCompare A 0x008", [] { STR_ChaineCompareA("a", 1, "b", 1, 0x008); }, S_CMP_A, kCourant, 0x20000000},
        {"ChaineCompare W 0x088", [] { STR_ChaineCompareW(L"a1", 2, L"b1", 2, 0x088); }, S_CMP_W, kCourant,
         0x20000000},
        {"ChaineCompare A 0x088", [] { STR_ChaineCompareA("a1", 2, "b1", 2, 0x088); }, S_CMP_A, kCourant,
         0x20000000},
    };
    for (const SCas& c : kCas) {
        m_locale.EffaceJournal();
        c.appel();
        auto j = m_locale.Journal();
        // Fatal on purpose: with an empty journal the loop below would check nothing and the row
        // would pass.
        ASSERT_FALSE(j.empty()) << c.nom;
        // A wrapper may call the service several times, for instance once per character, and every
        // one of those calls must carry the same slot, locale and flags.
        for (const auto& e : j) {
            EXPECT_EQ(e.nSlot, c.slot) << c.nom;
            EXPECT_EQ(e.nLCID, c.lcid) << c.nom;
            EXPECT_EQ(e.nFlags, c.flags) << c.nom;
        }
    }
    // Case changes go character by character; the Buff forms take zeros too.
    m_locale.EffaceJournal();
    char b[] = "ab\0cd";
    STR_ToUpperBuff(b, 5);
    // One call for each of the five positions, the embedded zero included.
    EXPECT_EQ(m_locale.Journal().size(), 5u);
    // The expected text is built with an explicit length, since a plain literal would end at the
    // embedded zero.
    EXPECT_EQ(std::string(b, 5), std::string("AB\0CD", 5));
    // Without a preparation flag the option-driven comparison calls nothing.
    m_locale.EffaceJournal();
    // Option 0x001 trims the ends, which needs no service; the comparison itself then goes by
    // character code.
    EXPECT_LT(STR_ChaineCompareW(L"a", 1, L"b", 1, 0x001), 0);
    EXPECT_TRUE(m_locale.Journal().empty());
}

// ---------------------------------------------------------------------------
// Results

TEST_F(STRLocale, AccessAndCaseMapping) {
    m_locale.SetLCID(0x0407);
    EXPECT_EQ(STR_piGetInfoLocale(), static_cast<IInfoLocale*>(&m_locale));
    EXPECT_EQ(STR_nGetCurrentLCID(), 0x0407u);
    EXPECT_EQ(STR_nGetSafeCurrentLCID(), 0x0407u);
    // The value 127 tells the two getters apart: the first reports it as 0, the `Interne` one
    // returns it unchanged. An ordinary value such as 3 passes through the first as is.
    m_locale.SetChangeCharset(127);
    EXPECT_EQ(STR_nGetCurrentChangeCharset(), 0);
    EXPECT_EQ(STR_nGetCurrentChangeCharsetInterne(), 127);
    m_locale.SetChangeCharset(3);
    EXPECT_EQ(STR_nGetCurrentChangeCharset(), 3);

    char a[] = "cr\xE8me \x9C";
    EXPECT_STREQ(STR_ToUpper(a), "CR\xC8ME \x8C");
    // Works on the buffer the line above has just upper-cased, so the pair is a round trip back to
    // the initial text.
    EXPECT_STREQ(STR_ToLower(a), "cr\xE8me \x9C");
    wchar_t w[] = L"\u00E9t\u00E9 \u0151";
    EXPECT_STREQ(STR_ToUpper(w), L"\u00C9T\u00C9 \u0150");
    // Again continues from the previous result. A count of 2 changes É and T; the second É and the
    // last letter stay upper case.
    EXPECT_STREQ(STR_ToLowerBuff(w, 2), L"\u00E9t\u00C9 \u0150");

    wchar_t* m = nullptr;
    // The function allocates the result and the caller releases it with `std::free`. The count, 2
    // for "ab", leaves out the terminator.
    EXPECT_EQ(STR_nCreateMapString(0x004, &m, L"a, b."), 2);
    EXPECT_STREQ(m, L"ab");
    std::free(m);
    char* ma = nullptr;
    EXPECT_EQ(STR_nCreateMapString(0x003, &ma, "\xC9t\xE9"), 3);
    EXPECT_STREQ(ma, "ETE");
    std::free(ma);
    // A text that maps to nothing still yields an allocated empty string, which must be released
    // too.
    EXPECT_EQ(STR_nCreateMapString(0x004, &m, L",;"), 0);
    EXPECT_STREQ(m, L"");
    std::free(m);
    // Unlike the mapping calls, this length includes the terminator: "a, b" maps to two
    // characters, plus one makes 3. The next line gets 3 the same way from the first two
    // characters of "abc".
    EXPECT_EQ(STR_nGetMapStringLenEx(0x004u, L"a, b", -1), 3);
    EXPECT_EQ(STR_nGetMapStringLenEx(0x001u, "abc", 2), 3);

    wchar_t* s = STR_xpszCreateStandard(L"Cr\u00E8me br\u00FBl\u00E9e");
    EXPECT_STREQ(s, L"CREME BRULEE");
    std::free(s);
    s = STR_pszCreateStandard(L"");
    EXPECT_STREQ(s, L"");
    std::free(s);
    // Null gives null, whereas the empty text above gives an allocated empty string.
    EXPECT_EQ(STR_pszCreateStandard(nullptr), nullptr);

    wchar_t c = 0;
    EXPECT_EQ(STR_nMapCharIgnoreCaseAccent(&c, L'\u00E9'), 1);
    EXPECT_EQ(c, L'E');
    EXPECT_EQ(STR_nMapCharEx(0x004, &c, L','), 0);  // maps to nothing
    // A null destination is accepted and the count is still returned.
    EXPECT_EQ(STR_nMapCharEx(0x100, nullptr, L'A'), 1);
    char ca = 0;
    EXPECT_EQ(STR_nMapCharEx(0x001, &ca, '\xFF'), 1);  // ÿ -> Ÿ
    EXPECT_EQ(ca, '\x9F');

    // Zero-filled so that the three bytes written below are followed by a terminator for the
    // string comparison.
    char k[8] = {};
    EXPECT_EQ(STR_MapStringSortEx(k, 8, "\xE9t\xE9", 3, 0), 3);
    EXPECT_STREQ(k, "ETE");

    IInfoLocale& loc = STRG_riPrepareInfoLocalePourAppelsMultiples();
    EXPECT_TRUE(STRG_bWhiteCharOrPunct(loc, ' '));
    EXPECT_TRUE(STRG_bWhiteCharOrPunct(loc, ','));
    EXPECT_FALSE(STRG_bWhiteCharOrPunct(loc, 'a'));
    // The wide form recognises punctuation beyond ASCII, here an em dash, while an accented letter
    // is not taken for punctuation.
    EXPECT_TRUE(STRG_bWhiteCharOrPunct(loc, L'\u2014'));
    EXPECT_FALSE(STRG_bWhiteCharOrPunct(loc, L'\u00E9'));
}

TEST_F(STRLocale, NullHandlingAndPrefixes) {
    struct SCas {
        const wchar_t* a;
        const wchar_t* b;
        // Expected sign from `STR_nNullCompare`, where null sorts before the empty text.
        int nNull;
        // Expected sign from `STR_nEmptyNullCompare`, where null and empty are equal. The two
        // columns differ just in the rows that pair null with "".
        int nVideNull;
    };
    const SCas kCas[] = {
        {nullptr, nullptr, 0, 0}, {nullptr, L"a", -1, -1}, {L"a", nullptr, 1, 1},
        {nullptr, L"", -1, 0},    {L"", nullptr, 1, 0},     {L"a", L"A", 1, 1},
        {L"b", L"a", 1, 1},       {L"a", L"a", 0, 0},
    };
    for (const SCas& c : kCas) {
        // Reduced to a sign, because the table fixes the order and not the size of the result.
        EXPECT_EQ(STR_nNullCompare(c.a, c.b, 0) > 0 ? 1 : STR_nNullCompare(c.a, c.b, 0) < 0 ? -1 : 0, c.nNull);
        int r = STR_nEmptyNullCompare(c.a, c.b, 0);
        EXPECT_EQ(r > 0 ? 1 : r < 0 ? -1 : 0, c.nVideNull);
    }
    EXPECT_EQ(STR_nNullNCompare(nullptr, L"a", 3, 0), -1);
    EXPECT_EQ(STR_nNullNCompare(L"abcd", L"abce", 3, 0), 0);
    // The first three letters match once 0x001 ignores case; with a count of 4 on the next line, d
    // against E decides and gives -1.
    EXPECT_EQ(STR_nNCompare<wchar_t>(L"abcd", L"ABCE", 3, 0x001), 0);
    EXPECT_EQ(STR_nNCompare<wchar_t>(L"abcd", L"ABCE", 4, 0x001), -1);
    EXPECT_EQ(STR_nNCompare<char>("ab", nullptr, 2, 0), 1);
    // Here null counts as empty, unlike in `STR_nNullCompare`.
    EXPECT_EQ(STR_nNCompare<wchar_t>(L"", nullptr, 2, 0), 0);

    // This function answers on the scale 1 less, 2 equal, 3 greater, so equality must not be
    // tested against 0.
    EXPECT_EQ((__STR_CompareStringEx<wchar_t>(0, L"abc", 3, L"abc", 3)), 2);
    EXPECT_EQ((__STR_CompareStringEx<wchar_t>(0, L"abc", 3, L"abd", 3)), 1);
    EXPECT_EQ((__STR_CompareStringEx<char>(0, "abd", -1, "abc", -1)), 3);
    EXPECT_EQ((__STR_CompareStringEx<char>(0x003, "\xC9", 1, "e", 1)), 2);

    // The first argument is the prefix, matched without regard to case or accents. A prefix longer
    // than the text fails, an empty one succeeds, and a null text fails.
    EXPECT_TRUE(STR_bDebut(L"ABC", L"abcdef"));
    EXPECT_FALSE(STR_bDebut(L"abcd", L"abc"));
    EXPECT_TRUE(STR_bDebut(L"\u00C9c", L"ecole"));
    EXPECT_TRUE(STR_bDebut(L"", L"x"));
    EXPECT_FALSE(STR_bDebut(L"a", nullptr));

    const wchar_t* s = L"xx\u00C9cole";
    // The result points into the searched text itself, here two characters in.
    EXPECT_EQ(STR_pszUpStrstr(s, L"\u00E9cO"), s + 2);
    EXPECT_EQ(STR_pszUpStrstr(s, L"ecole"), nullptr);  // case only, accents kept
    EXPECT_EQ(STR_pszUpStrstr(s, L"xx\u00C9cole!"), nullptr);
    EXPECT_EQ(STR_pszUpStrstr(s, L""), s);

    EXPECT_EQ(STR_nCompareW(L"\u00C9cole", L"ecole", 0x10000003), 0);
    EXPECT_NE(STR_nCompareW(L"\u00C9cole", L"ecole", 0), 0);
    EXPECT_EQ(STR_nUpCompareA("ABC", "abc", 0), 0);
    EXPECT_EQ(STR_nAcCompare(L"\u00E9", L"e", 0), 0);
}

// Needs no locale service: it reads a constant table and a comparison built on folding, hence no
// fixture. The expected bytes come from a Python peer.
TEST(STRLatin1, FastCompareTableAgreesWithPython) {
    // python: the byte decoded, stripped of its accents (NFD), upper-cased and
    // encoded back when that gives one code page 1252 byte; -1 otherwise.
    const char* kFonction =
        "import unicodedata\n"
        "def f(c):\n"
        "    d = ''.join(x for x in unicodedata.normalize('NFD', c) if not unicodedata.combining(x)).upper()\n"
        "    try: e = d.encode('cp1252')\n"
        "    except UnicodeEncodeError: e = b''\n"
        "    return e[0] if len(e) == 1 else -1\n";
    std::vector<int> v;
    // Fatal, as is the size check after it, because the loop indexes `v` for all 256 byte values.
    ASSERT_TRUE(bPeerParOctet("cp1252", kFonction, v));
    ASSERT_EQ(v.size(), 256u);
    for (int b = 0; b < 256; ++b) {
        // For 0xE9 (é) Python yields 'E', and the table must agree. For 0xDF (ß) upper-casing
        // gives "SS", two bytes, so `py` is -1 and the table must keep 0xDF.
        int py = v[b];
        int t = pToNoAccentUpper_Latin1[b];
        if (b == 0xD8 || b == 0xF8) {
            EXPECT_EQ(t, 'O') << b;  // Ø has no decomposition, but folds to O here
        } else if (py < 0) {
            EXPECT_EQ(t, b) << b;  // no single byte: kept (ß, µ, ƒ, undefined bytes)
        } else {
            EXPECT_EQ(t, py) << b;
        }
    }

    struct SCas {
        const char* a;
        const char* b;
        int r;
    };
    // Ligatures fold by case but are not expanded: "Oeuf" against "Œuf" sets 'O' (0x4F) against
    // 0x8C and gives -1. The ß row expects 1 because 0xDF ranks above 'S', which requires bytes to
    // be compared as unsigned. Results are matched as exactly -1, 0 or 1.
    const SCas kCas[] = {
        {"\xC9T\xC9", "ete", 0}, {"Oeuf", "\x8C" "uf", -1}, {"\x9C" "uf", "\x8C" "UF", 0},
        {"abc", "abcd", -1},     {"abcd", "abc", 1},        {"", "", 0},
        {"b", "A", 1},           {"\xDF", "s", 1},          {"na\xEFve", "NAIVE", 0},
    };
    for (const SCas& c : kCas) EXPECT_EQ(STR_nCmpLogiqueAnsiFast(c.a, c.b), c.r) << c.a << " " << c.b;
}

TEST_F(STRLocale, OptionsAndPreparation) {
    struct SOpt {
        int o;
        unsigned f;
    };
    // Options translate bit by bit: 0x002 gives 0x004, 0x004 gives 0x002, and 0x010 or 0x020 gives
    // 0x001, so 0x036 becomes 0x007. Lower case wins over upper case: 0x070 contains both kinds
    // and yields 0x100 alone. Bits 0x001, 0x008, 0x080 and 0x100 add no mapping flag.
    for (SOpt c : {SOpt{0x070, 0x100}, SOpt{0x036, 0x007}, SOpt{0x001, 0}, SOpt{0x002, 0x004}, SOpt{0x004, 0x002},
                   SOpt{0x010, 0x001}, SOpt{0x020, 0x001}, SOpt{0x046, 0x106}, SOpt{0x188, 0}})
        EXPECT_EQ(OptionKL2FlagSTR(c.o), c.f) << std::hex << c.o;

    struct SCas {
        int o;
        const wchar_t* src;
        // Capacity in characters, terminator included: 3 leaves room for "ab".
        int cap;
        const wchar_t* attendu;
    };
    // 0x001 strips white space at both ends, while 0x100 removes it between other characters and
    // leaves the ends alone. So " a b c " becomes " abc " under 0x100 and "abc" under 0x101.
    const SCas kCas[] = {
        {0x100, L" a b c ", 16, L" abc "},
        {0x101, L" a b c ", 16, L"abc"},
        {0x001, L" \t\r\n\v\f ", 16, L""},
        {0x011, L"  caf\u00E9 ", 16, L"CAF\u00C9"},
        {0x005, L" \u00E9l\u00E8ve ", 16, L"eleve"},
        {0x002, L"a, b.c", 16, L"abc"},
        {0x100, L"a  ", 16, L"a  "},
        {0x100, L"  a \t b  c ", 16, L"  abc "},
        {0x000, L"abcdef", 3, L"ab"},
        {0x010, L"abcdef", 3, L"AB"},  // the mapping too stops before the terminator's place
        {0x000, L"abc", 1, L""},
    };
    for (const SCas& c : kCas) {
        wchar_t w[20];
        // Filled with '#' so that a write past the capacity shows. The fixed terminator at index
        // 19 keeps the string comparison inside the array even if the function writes none.
        std::wmemset(w, L'#', 19);
        w[19] = 0;
        int n = STR_PrepareChaineW(c.o, c.src, -1, w, c.cap);
        EXPECT_STREQ(w, c.attendu) << std::hex << c.o;
        EXPECT_EQ(n, static_cast<int>(std::wcslen(c.attendu)));
        // Index `cap` is the first place beyond the allowed area. Capacities here go up to 16, so
        // it always falls on a filler character.
        EXPECT_EQ(w[c.cap], L'#') << "wrote past the capacity";
        // The 8-bit form on the same texts, when they are code page 1252.
        std::string a8, att8;
        // Narrowing by cast works because the accented letters in this table have the same value
        // in Unicode and in code page 1252. A row with œ, for example, would need a real
        // conversion.
        for (const wchar_t* q = c.src; *q; ++q) a8 += static_cast<char>(*q);
        for (const wchar_t* q = c.attendu; *q; ++q) att8 += static_cast<char>(*q);
        char a[20];
        std::memset(a, '#', 19);
        a[19] = 0;
        // Passes an explicit length where the wide call passes -1, so both ways of giving the
        // source are covered.
        EXPECT_EQ(STR_PrepareChaineA(c.o, a8.c_str(), static_cast<int>(a8.size()), a, c.cap),
                  static_cast<int>(att8.size()));
        EXPECT_EQ(std::string(a), att8);
    }
    wchar_t w[4];
    // With no room even for a terminator the result is 0; `w` is uninitialised and is not read
    // afterwards.
    EXPECT_EQ(STR_PrepareChaineW(0, L"abc", 3, w, 0), 0);
}

// White space is the six ASCII characters whatever the C library's locale
// says: other spaces stay, at the ends as inside.
TEST_F(STRLocale, PreparationKnowsOnlyAsciiWhiteSpace) {
    // Copied into a string because the pointer returned by `setlocale` may be overwritten by the
    // next call.
    const std::string sAvant = std::setlocale(LC_CTYPE, nullptr);
    if (!std::setlocale(LC_CTYPE, "C.UTF-8")) GTEST_SKIP() << "no C.UTF-8 locale";
    wchar_t w[16];
    // Of the six source characters, just the ASCII space before U+3000 goes, which leaves the five
    // expected below.
    const int n = STR_PrepareChaineW(0x101, L"\u2003a \u3000b\u2003", -1, w, 16);
    // The setting is process-wide, so it is put back before the checks and before other tests run.
    std::setlocale(LC_CTYPE, sAvant.c_str());
    EXPECT_STREQ(w, L"\u2003a\u3000b\u2003");
    EXPECT_EQ(n, 5);
}

namespace {
int nSigne(int r) { return r < 0 ? -1 : r > 0 ? 1 : 0; }
// Lies outside the -1, 0, 1 that `nSigne` returns, so it cannot be mistaken for an expected
// result.
constexpr int kMemeResultat = 2;
}  // namespace

TEST_F(STRLocale, OptionDrivenComparisonTable) {
    struct SCas {
        const wchar_t* a;
        const wchar_t* b;
        int o;
        int r;
        int rA = kMemeResultat;  // the 8-bit result where it differs
    };
    // With 0x080, digit runs compare by value: "file9" precedes "file10" since 9 < 10. At equal
    // value the run with more leading zeros comes first, so "007" precedes "7". That difference
    // counts only if nothing else decides, and the first one found wins. Folding happens before
    // comparing: "École" against "ecole" is 1 under 0x010 (É after E), -1 under 0x004 (E before e)
    // and 0 under 0x014.
    const SCas kCas[] = {
        // Numbers by value.
        {L"file9", L"file10", 0x080, -1},
        {L"file10", L"file9", 0x080, 1},
        {L"a2b", L"a10b", 0x080, -1},
        {L"007", L"7", 0x080, -1},
        {L"7", L"007", 0x080, 1},
        {L"01", L"1", 0x080, -1},
        {L"1", L"01", 0x080, 1},
        {L"x1y01", L"x01y1", 0x080, 1},  // the first leading-zero difference decides
        {L"a1b2", L"a1b10", 0x080, -1},
        {L"12", L"12", 0x080, 0},
        {L"x", L"x1", 0x080, -1},
        {L"10", L"9a", 0x080, 1},
        {L"a", L"1", 0x080, 1},
        {L"FILE9", L"file10", 0x090, -1},
        {L"file9", L"file10", 0x088, -1},
        {L"File9", L"file10", 0x098, -1},
        {L"007", L"7", 0x088, -1},
        {L"abc10", L"abd9", 0x088, -1},
        // Without the option, by code.
        {L"file10", L"file9", 0x000, -1},
        {L"abc", L"abcd", 0x000, -1},
        {L"abc", L"abc", 0x000, 0},
        {L"B", L"a", 0x000, -1},
        // Folding.
        {L"\u00C9cole", L"ecole", 0x014, 0},
        {L"\u00C9cole", L"ecole", 0x010, 1},
        {L"\u00C9cole", L"ecole", 0x004, -1},
        {L"ABC", L"abc", 0x040, 0},
        {L"ABC", L"abd", 0x020, -1},
        {L"a-b c", L"abc", 0x002, 0},
        {L"  ab\t", L"ab", 0x001, 0},
        {L"a b", L"ab", 0x100, 0},
        {L"a b", L"ab", 0x000, -1},
        // Locale order against code order: the locale puts 'côte' between
        // 'cote' and 'coter', the codes put it after both.
        // 8-bit texts compare character by character in locale order, where
        // 'ô' against 'o' decides before the lengths do.
        {L"c\u00F4te", L"coter", 0x008, -1, 1},
        {L"c\u00F4te", L"coter", 0x000, 1},
        {L"c\u00F4te", L"cote", 0x008, 1},
        {L"a", L"B", 0x008, -1},
    };
    IInfoLocale& loc = STRG_riPrepareInfoLocalePourAppelsMultiples();
    for (const SCas& c : kCas) {
        EXPECT_EQ(nSigne(STR_ChaineCompareW(c.a, -1, c.b, -1, c.o)), c.r)
            << "W " << std::hex << c.o << " " << std::string(c.a, c.a + std::wcslen(c.a)) << " / "
            << std::string(c.b, c.b + std::wcslen(c.b));
        std::string a8, b8;
        for (const wchar_t* q = c.a; *q; ++q) a8 += static_cast<char>(*q);
        for (const wchar_t* q = c.b; *q; ++q) b8 += static_cast<char>(*q);
        // The 8-bit side goes through the variant that takes the service as an argument, with
        // explicit lengths. `rA` replaces `r` where the row gives one, as for "côte" against
        // "coter" in locale order.
        EXPECT_EQ(nSigne(STRG_nChaineCompare(loc, a8.c_str(), static_cast<int>(a8.size()), b8.c_str(),
                                             static_cast<int>(b8.size()), c.o)),
                  c.rA == kMemeResultat ? c.r : c.rA)
            << "A " << std::hex << c.o << " " << a8 << " / " << b8;
    }
}

TEST_F(STRLocale, OptionDrivenComparisonOfLongTexts) {
    // Texts over 16 KiB are prepared on the heap (ASan checks the release).
    std::wstring a(9000, L'a'), b(9000, L'a');
    // The texts differ only in their tail. A prepared copy cut short would lose the 9 against 10
    // and compare equal. At 9001 characters, even a two-byte `wchar_t` exceeds 16 KiB.
    a += L"9";
    b += L"10";
    EXPECT_LT(STR_ChaineCompareW(a.c_str(), static_cast<int>(a.size()), b.c_str(), static_cast<int>(b.size()), 0x090),
              0);
    // The 8-bit form needs more characters to pass the same size: 20000 bytes against 16384.
    // Equality also shows that case folding reaches the end of both texts.
    std::string c(20000, 'x'), d(20000, 'X');
    EXPECT_EQ(STR_ChaineCompareA(c.c_str(), -1, d.c_str(), -1, 0x010), 0);
}
