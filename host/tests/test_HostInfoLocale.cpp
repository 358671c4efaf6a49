// The stand-in host's locale service: its folding table against python3's
// Unicode data, its comparisons and its call journal.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "base/testing/PeerTool.h"
#include "host/services/HostInfoLocale.h"

namespace {
// Checks a locale service's character folding, string comparison, string mapping and call journal.
// Folding is compared with Python one character at a time through this helper, which needs no
// service object because the mapping is static; a refused mapping fails the test but still returns
// 0. The other tests each build their own service, so journals and locale settings do not mix. As
// the cases show, flag 0x001 gives upper case or ignores case, 0x002 drops accents, 0x004 skips
// punctuation and spaces, and 0x100 gives lower case.
wchar_t Mappe(wchar_t c, unsigned flags) {
    wchar_t out = 0;
    EXPECT_TRUE(CHostInfoLocale::s_bMappe(c, flags, out));
    return out;
}
}  // namespace

TEST(HostInfoLocale, CaseFoldingAgreesWithPython) {
    // For each code point: upper and lower case when python gives a single
    // character (ß -> SS and the like are left alone by the service).
    const char* kProgramme =
        "cps = list(range(0x180)) + [0x191, 0x192]\n"
        "for c in cps:\n"
        "    u, l = chr(c).upper(), chr(c).lower()\n"
        "    print(c, ord(u) if len(u) == 1 else -1, ord(l) if len(l) == 1 else -1)\n";
    std::vector<std::string> v;
    ASSERT_TRUE(bPeerPythonMots(kProgramme, "", v));
    ASSERT_EQ(v.size() % 3, 0u);
    // Python prints 386 code points of three numbers each, 1158 words, so passing 1152 proves that
    // the two extra code points arrived too.
    ASSERT_GT(v.size(), 3u * 0x180);
    for (size_t i = 0; i < v.size(); i += 3) {
        int c = std::stoi(v[i]);
        int u = std::stoi(v[i + 1]), l = std::stoi(v[i + 2]);
        // A -1 marks a result of several characters and skips that half only: ß prints 223 -1 223,
        // so its lower case is still checked.
        if (u >= 0) {
            EXPECT_EQ(Mappe(c, 0x001), u) << std::hex << c;
        }
        if (l >= 0) {
            EXPECT_EQ(Mappe(c, 0x100), l) << std::hex << c;
        }
    }
}

TEST(HostInfoLocale, AccentFoldingAgreesWithPython) {
    const char* kProgramme =
        "import unicodedata\n"
        "cps = list(range(0xC0, 0x100)) + [0x152, 0x153, 0x160, 0x161, 0x178, 0x17D, 0x17E]\n"
        "for c in cps: print(c, ord(unicodedata.normalize('NFD', chr(c))[0]))\n";
    std::vector<std::string> v;
    ASSERT_TRUE(bPeerPythonMots(kProgramme, "", v));
    // 64 code points from 0xC0 to 0xFF plus the 7 listed ones, two numbers each. The first
    // character of the NFD form is the base letter: é (0xE9) gives e (0x65).
    ASSERT_EQ(v.size(), 2u * 71);
    // Ø and ø have no decomposition, yet the system's Latin-1 folding
    // (as its own fast table does) reads them as O and o.
    const std::set<int> kPropres = {0xD8, 0xF8};
    for (size_t i = 0; i < v.size(); i += 2) {
        int c = std::stoi(v[i]);
        int base = std::stoi(v[i + 1]);
        if (kPropres.count(c)) {
            EXPECT_EQ(Mappe(c, 0x002), c == 0xD8 ? L'O' : L'o');
        } else {
            EXPECT_EQ(Mappe(c, 0x002), base) << std::hex << c;
        }
    }
    EXPECT_EQ(Mappe(0x152, 0x003), 0x152);  // Œ stays Œ
    EXPECT_EQ(Mappe(0x153, 0x003), 0x152);  // œ only changes case
    // Both flags act together: ÿ loses its accent and gains upper case, ending as a plain Y.
    EXPECT_EQ(Mappe(0xFF, 0x003), L'Y');
}

TEST(HostInfoLocale, ComparisonsIgnoreWhatTheFlagsSay) {
    CHostInfoLocale loc;
    // The rows also fix the ordering. Upper case sorts before lower when all else is equal, and à
    // sorts before b although its code is higher. An accent counts only after the letters: "côte"
    // stays before "coter" because the latter is longer.
    struct Cas {
        const wchar_t* a;
        const wchar_t* b;
        unsigned flags;
        int attendu;
    } cas[] = {
        {L"Ecole", L"\u00E9cole", 0x3, 0},   {L"Ecole", L"\u00E9cole", 0x1, -1}, {L"Ecole", L"\u00E9cole", 0x2, -1},
        {L"ecole", L"\u00C9COLE", 0x3, 0},   {L"ABC", L"abc", 0x1, 0},           {L"abc", L"ABC", 0x0, 1},
        {L"cote", L"c\u00F4te", 0x0, -1},    {L"c\u00F4te", L"coter", 0x0, -1},  {L"b", L"\u00E0", 0x0, 1},
        {L"a-b c", L"abc", 0x4, 0},          {L"a-b c", L"abc", 0x0, -1},        {L"", L"", 0x0, 0},
        {L"abc", L"ab", 0x0, 1},             {L"\u0161\u00E0", L"SA", 0x3, 0},   {L"zz", L"zzz", 0x3, -1},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(loc.nCompareStringW(0x040C, c.flags, c.a, -1, c.b, -1), c.attendu) << c.flags;
        // Swapping the operands must negate the answer, so each row tests both directions and
        // equal pairs stay at 0.
        EXPECT_EQ(loc.nCompareStringW(0x040C, c.flags, c.b, -1, c.a, -1), -c.attendu) << c.flags;
    }
    // Explicit lengths, and the 8-bit forms on code page 1252 bytes.
    EXPECT_EQ(loc.nCompareStringW(0x040C, 0, L"abX", 2, L"abY", 2), 0);
    // The literal is split because a hex escape takes every hex digit after it: written together,
    // the c of "cole" would join \xC9.
    EXPECT_EQ(loc.nCompareStringA(0x040C, 0x3, "\xC9" "cole", -1, "ecole", -1), 0);
    EXPECT_EQ(loc.nCompareStringA(0x040C, 0x0, "\xC9" "cole", 5, "ecole", 5), 1);
    EXPECT_EQ(loc.nCompareStringCurrentA(0x3, "\x8A", 1, "s", 1), 0);  // Š
}

TEST(HostInfoLocale, MappingSizesAndBytes) {
    CHostInfoLocale loc;
    wchar_t w[16];
    // A null destination with capacity 0 asks for the size only. The answer is 3, for a, b and c,
    // and leaves out the terminator even though the length is -1.
    EXPECT_EQ(loc.nMapStringW(0x040C, 0x004, nullptr, 0, L"a, b; c!", -1), 3);
    EXPECT_EQ(loc.nMapStringW(0x040C, 0x004, w, 16, L"a, b; c!", -1), 3);
    EXPECT_EQ(std::wstring(w, 3), L"abc");
    // A short buffer truncates instead of failing: four characters into room for two answer 2.
    EXPECT_EQ(loc.nMapStringW(0x040C, 0x001, w, 2, L"abcd", 4), 2);  // at most cap
    char a[16];
    // Upper case is found through code page 1252: ÿ (FF) becomes Ÿ (9F) and œ (9C) becomes Œ (8C).
    EXPECT_EQ(loc.nMapStringA(0x040C, 0x001, a, 16, "\xE6\xFF\x9C\x83", 4), 4);
    EXPECT_EQ(std::string(a, 4), "\xC6\x9F\x8C\x83");  // ƒ has no upper case byte: kept
    // 0x103 combines upper case, accent removal and lower case.
    EXPECT_EQ(loc.nMapStringA(0x040C, 0x103, a, 16, "\xC0\x8A", -1), 2);
    EXPECT_EQ(std::string(a, 2), "AS");  // upper wins over lower
    // The sort form takes no flags, yet folds both case and accents.
    EXPECT_EQ(loc.nMapStringSortA(0x040C, a, 16, "\xE9t\xE9", 3), 3);
    EXPECT_EQ(std::string(a, 3), "ETE");
}

TEST(HostInfoLocale, JournalRecordsSlotLocaleAndFlags) {
    CHostInfoLocale loc;
    // The Current and Flags calls take no locale argument, so the journal must show this one,
    // 0x0407, for them.
    loc.SetLCID(0x0407);
    wchar_t w[4];
    char a[4];
    loc.nCompareStringA(0x040C, 0x40000001, "a", 1, "b", 1);
    loc.nCompareStringW(0x0400, 0x20000000, L"a", 1, L"b", 1);
    loc.nCompareStringCurrentA(0x2, "a", 1, "b", 1);
    loc.nCompareStringCurrentW(0x3, L"a", 1, L"b", 1);
    loc.nMapStringSortA(0x040C, a, 4, "a", 1);
    loc.nMapStringA(0x0400, 0x1, a, 4, "a", 1);
    loc.nMapStringW(0x040C, 0x100, w, 4, L"a", 1);
    loc.nMapStringFlagsA(0x2, a, 4, "a", 1);
    loc.nMapStringFlagsW(0x4, w, 4, L"a", 1);
    auto j = loc.Journal();
    // Expected slot, locale and flags in call order. Locale 0x0400 and the high flag bits are
    // recorded just as passed, and the sort call, which has no flags, records 0.
    const CHostInfoLocale::STAppel attendu[] = {
        {5, 0x040C, 0x40000001}, {6, 0x0400, 0x20000000}, {7, 0x0407, 0x2}, {8, 0x0407, 0x3}, {9, 0x040C, 0},
        {11, 0x0400, 0x1},       {12, 0x040C, 0x100},     {13, 0x0407, 0x2}, {14, 0x0407, 0x4},
    };
    // Fatal on a mismatch, because the loop indexes both arrays by the journal's size.
    ASSERT_EQ(j.size(), std::size(attendu));
    for (size_t i = 0; i < j.size(); ++i) {
        EXPECT_EQ(j[i].nSlot, attendu[i].nSlot) << i;
        EXPECT_EQ(j[i].nLCID, attendu[i].nLCID) << i;
        EXPECT_EQ(j[i].nFlags, attendu[i].nFlags) << i;
    }
    loc.EffaceJournal();
    EXPECT_TRUE(loc.Journal().empty());
}
