// Durations: stored forms, durations in words and the display masks.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "base/dates/DateTimeBase.h"
#include "base/dates/DureeBase.h"
#include "base/strings/KLBIN.h"
#include "base/strings/kldstr.h"
#include "base/testing/TestSupport.h"

namespace {

// Drives a duration kept as a signed count of milliseconds through each of its text forms: the
// packed stored text, its variant in hundredths, amounts in words, and display masks. Tables pair
// an input with the expected return code and value, and each case starts from a fresh duration, so
// rows do not depend on each other. The same literals often cover both directions, which pins the
// text layout as well as the arithmetic. The tests using counted strings or binary buffers run on
// the service fixture; the rest need no setup.
class CFixtureDuree : public CFixtureServices {};

// Milliseconds in an hour, a minute, a second and a day, typed int64_t because products such as
// 106751991 * kJ pass 32 bits.
constexpr int64_t kH = 3600000, kMin = 60000, kS = 1000, kJ = 86400000;

std::wstring sForme(int64_t n, const wchar_t* pszFormat) {
    CDureeBase d{n};
    wchar_t sz[48];
    // The returned length excludes the terminator, while the size passed in counts it.
    const int nLongueur = d.__nVersChaine(sz, pszFormat, 48);
    EXPECT_EQ(nLongueur, static_cast<int>(std::wcslen(sz)));
    return sz;
}

}  // namespace

TEST(DureeBase, StoredForms) {
    const wchar_t* ms = CDureeBase::ms_cpszFormatAffichage;
    const wchar_t* cs = CDureeBase::ms_cpszFormatAffichageCentieme;
    // The layout is days without padding, then hh, mm, ss and three digits of milliseconds: 0 01
    // 02 03 004 here.
    EXPECT_EQ(sForme(kH + 2 * kMin + 3 * kS + 4, ms), L"0010203004");
    EXPECT_EQ(sForme(-1, ms), L"-0000000001");
    EXPECT_EQ(sForme(2 * kJ + 5, ms), L"2000000005");
    // The magnitude of INT64_MIN is one more than INT64_MAX, so a writer that simply negated the
    // value would overflow before splitting it.
    EXPECT_EQ(sForme(INT64_MIN, ms), L"-106751991167071255808");
    EXPECT_EQ(sForme(INT64_MAX, ms), L"106751991167071255807");
    // Hundredths rounded from the signed remainder, 100 kept as it comes.
    EXPECT_EQ(sForme(5, cs), L"000000001");
    // -5 ms gives |-0.5 + 0.5| = 0 hundredths where +5 ms gives 1; the minus sign stays although
    // all the digits are zero.
    EXPECT_EQ(sForme(-5, cs), L"-000000000");
    EXPECT_EQ(sForme(994, cs), L"000000099");
    // 99.5 + 0.5 = 100 does not carry into the seconds, so the text is one character longer than
    // usual.
    EXPECT_EQ(sForme(995, cs), L"0000000100");
    CDureeBase d{kH};
    wchar_t szPetit[6];
    // Ten characters and a terminator do not fit in 6, and the writer answers -1 instead of a
    // length.
    EXPECT_EQ(d.__nVersChaine(szPetit, ms, 6), -1);

    // Ten digits are the least the reader takes, one for days and nine for the rest: nine digits
    // give 112. A fullwidth minus counts as a sign, and one millisecond past INT64_MAX is refused.
    struct {
        const wchar_t* psz;
        int nCode;
        int64_t n;
    } aLus[] = {{L"0010203004", 0, kH + 2 * kMin + 3 * kS + 4},
                {L"-0000000001", 0, -1},
                {L"\xFF0D" L"1000000000", 0, -kJ},
                {L"+12000000000", 0, 12 * kJ},
                {L"123456789", 112, 0},
                {L"-", 112, 0},
                {L"99999999999999999999000000000", 112, 0},
                {L"106751991167071255807", 0, INT64_MAX},
                {L"106751991167071255808", 112, 0}};
    for (const auto& c : aLus) {
        CDureeBase x{0};
        EXPECT_EQ(x.nDepuisChaine(c.psz), c.nCode) << c.psz;
        // The value is compared on success alone; this table promises nothing about m_llDuree
        // after a 112.
        if (c.nCode == 0) EXPECT_EQ(x.m_llDuree, c.n) << c.psz;
    }
    CDureeBase x{0};
    // The hundredths form is one digit shorter, so nine digits suffice: 0 01 02 03 12, the last 12
    // being 120 ms. Eight are refused.
    EXPECT_EQ(x.nDepuisChaineCentieme(L"001020312"), 0);
    EXPECT_EQ(x.m_llDuree, kH + 2 * kMin + 3 * kS + 120);
    EXPECT_EQ(x.nDepuisChaineCentieme(L"00102031"), 112);
    // The longest stored text, that of INT64_MIN, has 22 characters with its sign, so 25 leave
    // room for the terminator.
    char sz[25];
    CDureeBase{-kJ * 3 - 7}.VersChaine(sz);
    EXPECT_STREQ(sz, "-3000000007");
}

TEST_F(CFixtureDuree, BinaryAndCountedStrings) {
    CDureeBase d{-(kJ * 40 + 5 * kH + 999)};
    CKLBIN bin;
    ASSERT_EQ(d.nVersBinaire(&bin, 0), 0);
    // The buffer holds narrow characters and its size counts no terminator, hence the string built
    // from pointer and length.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bin.pGetData()), static_cast<size_t>(bin.nGetSize())),
              "-40050000999");
    CDureeBase relu{0};
    EXPECT_EQ(relu.nDepuisBinaire(&bin, 0), 0);
    EXPECT_EQ(relu.m_llDuree, d.m_llDuree);
    CXYString<wchar_t> s;
    EXPECT_EQ(d.nVersChaineCentieme(&s), 0);
    EXPECT_STREQ(s.pszGet(), L"-4005000099");  // -999 ms: |-99.9 + 0.5| = 99
    EXPECT_EQ(CDureeBase::nCompare(d, relu), 0);
    EXPECT_EQ(CDureeBase::nCompare(CDureeBase{-1}, CDureeBase{1}), -1);
}

// Durations in words: result, duration and how many characters were taken.
TEST(DureeBase, WordsGoldenTable) {
    // Units must descend. After a larger unit a number is bounded, so "1h 75min" gives 112 while
    // "75min" alone passes; 60 is still accepted, making "1h 60min 60s 99cs" 2 h 1 min 990 ms. A
    // repeated unit replaces the earlier one ("2h 3h" is 3 h), and a larger unit ends the reading.
    struct {
        const wchar_t* psz;
        int nCode;
        int64_t n;
        // Characters taken from the start: "1h30" gives 2, since a number without a unit is handed
        // back.
        int nFin;
    } aCas[] = {
        {L"1h30min", 0, 90 * kMin, 7},
        {L"2 j 4 h", 0, 2 * kJ + 4 * kH, 7},
        {L"2d 4h", 0, 2 * kJ + 4 * kH, 5},
        {L"1 000 ms", 0, kS, 8},
        {L"45 s,", 0, 45 * kS, 4},
        {L"1h 75min", 112, 0, 2},
        {L"75min", 0, 75 * kMin, 5},
        {L"90 min", 0, 90 * kMin, 6},
        {L"36 h", 0, 36 * kH, 4},
        {L"3 min 2 h", 0, 3 * kMin, 5},
        {L"hello", -1, 0, 0},
        {L"", -1, 0, 0},
        {L"1h30", 0, kH, 2},
        {L"1h 60min 60s 99cs", 0, 2 * kH + kMin + 990, 17},
        {L"1h 24h", 112, 0, 2},
        {L"1s 1000ms", 112, 0, 2},
        {L"1s 100cs", 112, 0, 2},
        {L"2h 3h", 0, 3 * kH, 5},
        {L"5ms 1s", 0, 5, 3},
        {L"5ms 7cs", 0, 70, 7},
        {L"h", 0, 0, 1},
        {L"1 h\t2 min", -1, 0, 0},  // a tab after the unit is refused: nothing taken
        {L"1 hour", -1, 0, 0},
        {L"1H", -1, 0, 0},
        {L"1m", -1, 0, 0},
        {L"1h)", 0, kH, 2},
        {L"1h-", -1, 0, 0},
        {L"\xFF11\xFF12\xFF48", 0, 12 * kH, 3},               // fullwidth digits and letter
        {L"1\xFF3F" L"000\xFF4D\xFF53", 0, kS, 7},            // fullwidth low line inside the number
        {L"2h\x3001" L"5min", 0, 2 * kH, 2},                  // ideographic comma ends the reading
        {L"1_5 s", 0, 15 * kS, 5},
        {L"\xA0" L"1h", -1, 0, 0},
        {L"99999999999999999999 s", 112, 0, 0},               // more than 64 bits
        {L"106751991168 d", 112, 0, 0},                       // the product overflows
        {L"106751991 d 23 h", 0, 106751991 * kJ + 23 * kH, 16},
    };
    for (const auto& c : aCas) {
        // A nonzero start shows that refusals also write the duration: the rows with -1 or 112
        // expect 0, not 12345.
        CDureeBase d{12345};
        const wchar_t* pszFin = nullptr;
        // The subtraction gives the row index only because c is a reference into aCas; a copy
        // would break it.
        const int i = static_cast<int>(&c - aCas);
        EXPECT_EQ(d.nDepuisChaineNaturelle(c.psz, &pszFin), c.nCode) << i;
        EXPECT_EQ(d.m_llDuree, c.n) << i;
        EXPECT_EQ(pszFin - c.psz, c.nFin) << i;
    }
    // A number of more than 99 characters ends the reading.
    std::wstring sLong = L"1h " + std::wstring(100, L'1') + L"s";
    CDureeBase d{0};
    EXPECT_EQ(d.nDepuisChaineNaturelle(sLong.c_str(), nullptr), 0);
    EXPECT_EQ(d.m_llDuree, kH);
    // Skipping the three characters of "1h " puts the overlong number first, so nothing has been
    // read and the answer is -1.
    EXPECT_EQ(d.nDepuisChaineNaturelle(sLong.c_str() + 3, nullptr), -1);
    EXPECT_EQ(d.nDepuisChaineNaturelle(nullptr, nullptr), -1);
}

TEST_F(CFixtureDuree, DisplayMasks) {
    const int64_t n = 2 * kJ + 3 * kH + 4 * kMin + 5 * kS + 6;
    CDureeBase d{0};
    // The leading minus applies to the whole duration, not just to the days.
    EXPECT_EQ(nChaineVersDuree(&d, L"-2 03:04:05.006", L"+J HH:MM:SS.LLL"), 0);
    EXPECT_EQ(d.m_llDuree, -n);
    CXYString<wchar_t> s;
    EXPECT_EQ(nDureeVersChaine(&d, &s, L"+J HH:MM:SS.LLL"), 0);
    EXPECT_STREQ(s.pszGet(), L"-2 03:04:05.006");

    // Without J in the mask, hours may pass 24: "26:00" is 26 h. The position of a fraction digit
    // sets its weight, so 5 under L is 500 ms and 25 under LL is 250 ms.
    struct {
        const wchar_t* pszTexte;
        const wchar_t* pszMasque;
        int64_t n;
    } aLus[] = {{L"12:30", L"HH:MM", 12 * kH + 30 * kMin},
                {L"26:00", L"HH:MM", 26 * kH},
                {L"1 02:00", L"J HH:MM", kJ + 2 * kH},
                {L"123 01", L"J HH", 123 * kJ + kH},
                {L"05.5", L"SS.L", 5 * kS + 500},
                {L"05.25", L"SS.LL", 5 * kS + 250},
                {L"3:04:05", L"+HH:MM:SS", 4 * kMin + 5 * kS},  // the hours run short: read so far
                {L"", L"+J HH:MM", 0},
                {L"7", L"+J", 7 * kJ}};
    for (const auto& c : aLus) {
        CDureeBase x{99};
        EXPECT_EQ(nChaineVersDuree(&x, c.pszTexte, c.pszMasque), 0) << c.pszTexte;
        EXPECT_EQ(x.m_llDuree, c.n) << c.pszTexte;
    }
    // Day runs of 19 digits overflow the milliseconds.
    CDureeBase x{99};
    EXPECT_EQ(nChaineVersDuree(&x, L"9999999999999999999 00", L"J HH"), 112);
    // An overflow leaves the previous value, unlike the reader of words, which resets it to 0.
    EXPECT_EQ(x.m_llDuree, 99);

    // J takes the days out of the hours, D shows them but leaves HH the total: 26 h gives "1
    // 02:00" or "1 26:00". Fractions are cut, not rounded (789 ms gives .78 or .7), and "+" prints
    // a sign only for negative values.
    struct {
        int64_t n;
        const wchar_t* pszMasque;
        const wchar_t* pszAttendu;
    } aEcrits[] = {{26 * kH, L"HH:MM", L"26:00"},
                   {26 * kH, L"J HH:MM", L"1 02:00"},
                   {26 * kH, L"D HH:MM", L"1 26:00"},
                   {5 * kS + 789, L"SS.LL", L"05.78"},
                   {5 * kS + 789, L"SS.L", L"05.7"},
                   {-5 * kS, L"+SS", L"-05"},
                   {5 * kS, L"+SS", L"05"},
                   {5 * kS, L"", L""},
                   {INT64_MIN, L"+J HH:MM:SS.LLL", L"-106751991167 07:12:55.808"}};
    for (const auto& c : aEcrits) {
        CDureeBase y{c.n};
        CXYString<wchar_t> r;
        EXPECT_EQ(nDureeVersChaine(&y, &r, c.pszMasque), 0);
        EXPECT_STREQ(r.pszGet(), c.pszAttendu) << c.pszMasque;
    }
}
