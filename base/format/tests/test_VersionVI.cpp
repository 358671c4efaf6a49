// Version texts and number texts: version comparison with numbers by value,
// integer texts in bases 2-36 and gcvt texts against python3 and glibc (the
// same under a French locale), heap copies between the 8-bit and wide forms.
#include <gtest/gtest.h>

#include <cinttypes>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "base/format/VersionVI.h"
#include "base/platform/XMath.h"
#include "base/runtime/DLLExecution.h"
#include "base/testing/LocaleFrancaise.h"
#include "base/testing/PeerTool.h"
#include "base/testing/TestSupport.h"
#include "host/services/HostInfoLocale.h"

namespace {
class VersionTextes : public CFixtureLocale {};

// Reduces a comparison result to -1, 0 or 1, since the comparisons checked here are held only to
// the sign of what they return.
int nSigne(int r) { return r < 0 ? -1 : r > 0 ? 1 : 0; }

// Narrows by plain cast, one char per wide unit, so the result is faithful only for ASCII texts
// such as versions and numbers. The pointer is read without a null test, which callers must make
// first.
std::string sEtroit(const wchar_t* w) {
    std::string s;
    for (; *w; ++w) s += static_cast<char>(*w);
    return s;
}
}  // namespace

TEST_F(VersionTextes, StampIsWritableInPlace) {
    wchar_t* p = pszGetVersionVIModifiable();
    EXPECT_EQ(p, pszGetVersionVI());
    // Both accessors look into one buffer: the version starts 11 characters into the marked text.
    EXPECT_EQ(pszGetMarqueEtVersionVI() + 11, pszGetVersionVI());
    wchar_t avant = p[9];
    // This writes to the stamp that the other accessors read, so the old character is put back
    // below; otherwise later readers in this process would see the 'g'. Index 9 is the last of the
    // ten characters, and index 10 reads as 0.
    p[9] = L'g';
    EXPECT_EQ(cGetDansVersionVI(9), L'g');
    EXPECT_STREQ(pszGetVersionVI(), L"01F250089g");
    p[9] = avant;
    EXPECT_EQ(cGetDansVersionVI(10), 0);
}

TEST_F(VersionTextes, VersionComparisonTable) {
    struct SCas {
        const wchar_t* a;
        const wchar_t* b;
        int r;
    };
    // Digit runs compare by value, so 9.00A comes before 10.0 although '9' sorts after '1', and in
    // 01F250089f against 01F250100a the 89 and 100 decide before the letters are reached. Equal
    // values may still differ: 1.01 sorts before 1.1. A null text equals an empty one and precedes
    // "1".
    const SCas kCas[] = {
        {L"9.00A", L"10.0", -1},   {L"10.0", L"9.00A", 1},       {L"1.2.3", L"1.2.3", 0},
        {L"1.10", L"1.9", 1},      {L"25.0.89", L"25.0.100", -1}, {L"01F250089f", L"01F250100a", -1},
        {L"2.0", L"2.0a", -1},     {L"2.0b", L"2.0A", 1},         {L"1.01", L"1.1", -1},
        {nullptr, L"", 0},         {nullptr, L"1", -1},           {L"1", nullptr, 1},
    };
    for (const SCas& c : kCas) {
        EXPECT_EQ(nSigne(nCompareVersionModule(c.a, c.b)), c.r)
            << (c.a ? sEtroit(c.a) : "null") << " / " << (c.b ? sEtroit(c.b) : "null");
        // The 8-bit comparison must give the same sign; pairs with a null are left out because
        // sEtroit would dereference it.
        if (c.a && c.b) {
            EXPECT_EQ(nSigne(nCompareVersionModuleA(sEtroit(c.a).c_str(), sEtroit(c.b).c_str())), c.r)
                << sEtroit(c.a) << " / " << sEtroit(c.b);
        }
    }
    // Letters compare in the locale's order under the user's default locale.
    m_locale.EffaceJournal();
    // Called only for the journal entry it leaves, hence the unused result. The journal was
    // emptied just before, so j[0] belongs to this comparison and not to the table above.
    nCompareVersionModule(L"1a", L"1b");
    auto j = m_locale.Journal();
    ASSERT_FALSE(j.empty());
    EXPECT_EQ(j[0].nLCID, 0x0400u);
    EXPECT_EQ(j[0].nFlags, 0x20000000u);
}

TEST_F(VersionTextes, IntegerTextsAgreeWithPython) {
    const int64_t kValeurs[] = {0, 1, -1, 35, 36, -255, 1000000007, INT64_MAX, INT64_MIN, -1234567890123LL};
    const uint64_t kNonSignes[] = {0, 1, 255, 4294967296ULL, UINT64_MAX};
    // python: one line per (value, base) with the digits.
    std::string args;
    // The order matters: signed values first, then unsigned ones, as the loops below consume the
    // words with one running index. The 'u' prefix marks the unsigned values and is stripped by
    // the script.
    for (int64_t v : kValeurs) args += " " + std::to_string(v);
    for (uint64_t v : kNonSignes) args += " u" + std::to_string(v);
    const char* kProgramme =
        "import sys\n"
        "D = '0123456789abcdefghijklmnopqrstuvwxyz'\n"
        "def texte(v, b):\n"
        "    if v == 0: return '0'\n"
        "    s = ''\n"
        "    m = abs(v)\n"
        "    while m: m, r = divmod(m, b); s = D[r] + s\n"
        "    return ('-' if v < 0 else '') + s\n"
        "for a in sys.argv[1:]:\n"
        "    v = int(a.lstrip('u'))\n"
        "    print(' '.join(texte(v, b) for b in range(2, 37)))\n";
    std::vector<std::string> mots;
    ASSERT_TRUE(bPeerPythonMots(kProgramme, args, mots));
    // 10 signed and 5 unsigned values in 35 bases make 525 words. A short reply stops the test
    // here, before mots[k] could run past the end.
    ASSERT_EQ(mots.size(), (std::size(kValeurs) + std::size(kNonSignes)) * 35);
    size_t k = 0;
    for (int64_t v : kValeurs) {
        for (int base = 2; base <= 36; ++base, ++k) {
            // The longest text is INT64_MIN in base 2: a minus sign, 64 digits and the terminator,
            // 66 characters. A negative value is written as a sign and its magnitude in every
            // base, not only in base 10.
            wchar_t w[ITOA_BUFFER_SIZE];
            char a[ITOA_BUFFER_SIZE];
            EXPECT_EQ(_i64towZta(v, w, base), w);
            EXPECT_EQ(sEtroit(w), mots[k]) << v << " base " << base;
            EXPECT_EQ(_i64toaZta(v, a, base), a);
            EXPECT_EQ(std::string(a), mots[k]) << v << " base " << base;
        }
    }
    for (uint64_t v : kNonSignes) {
        for (int base = 2; base <= 36; ++base, ++k) {
            wchar_t w[ITOA_BUFFER_SIZE];
            char a[ITOA_BUFFER_SIZE];
            _ui64towZta(v, w, base);
            EXPECT_EQ(sEtroit(w), mots[k]) << v << " base " << base;
            _ui64toaZta(v, a, base);
            EXPECT_EQ(std::string(a), mots[k]) << v << " base " << base;
        }
    }
    char a[ITOA_BUFFER_SIZE];
    EXPECT_STREQ(_i64toaZta(-255, a, 16), "-ff");
    wchar_t w[ITOA_BUFFER_SIZE];
    EXPECT_STREQ(_ui64towZta(0, w, 10), L"0");
    EXPECT_STREQ(_ui64towZta(10, w, 37), L"");  // no such base
}

TEST_F(VersionTextes, GcvtTextsAgreeWithPython) {
    const double kValeurs[] = {0.0, 1.0 / 3, -123.456, 1e300, 1e-5, 123456789012345678.0, 100.0, -0.5, 2.5e-310};
    // These counts must stay in step with the tuple in the script, which prints its words in the
    // same order. 500 is cut to 17 digits, and 0 behaves as 1 under '%g'.
    const int kChiffres[] = {1, 3, 6, 15, 17, 30, 500, 0};
    std::string args;
    char buf[64];
    for (double x : kValeurs) {
        // Hexadecimal floating text carries the exact bits to python, so no decimal rounding on
        // the way can change the expected digits.
        std::snprintf(buf, sizeof(buf), " %a", x);
        args += buf;
    }
    // python's '%g' formatting with the digits gcvt uses (17 at most).
    const char* kProgramme =
        "import sys\n"
        "for a in sys.argv[1:]:\n"
        "    x = float.fromhex(a)\n"
        "    print(' '.join('%.*g' % (min(n, 17), x) for n in (1, 3, 6, 15, 17, 30, 500, 0)))\n";
    std::vector<std::string> mots;
    ASSERT_TRUE(bPeerPythonMots(kProgramme, args, mots));
    ASSERT_EQ(mots.size(), std::size(kValeurs) * std::size(kChiffres));
    size_t k = 0;
    for (double x : kValeurs) {
        for (int n : kChiffres) {
            // 32 units suffice even when 500 digits are asked for: with 17 digits at most, the
            // longest form is a sign, a point, 17 digits and an exponent such as e+308, 24
            // characters before the terminator.
            wchar_t w[32];
            EXPECT_EQ(_wgcvt(x, n, w), w);
            EXPECT_EQ(sEtroit(w), mots[k]) << x << " " << n;
            // The platform's own gcvt gives the same text.
            char g[520];
            EXPECT_EQ(sEtroit(w), std::string(gcvt(x, n, g)));
            ++k;
        }
    }
}

TEST_F(VersionTextes, GcvtTextsAgreeWithGlibcInAnyLocale) {
    // Values of every magnitude and the special ones, at every count of
    // digits gcvt distinguishes (negative counts stand for 6, 0 for 1).
    std::vector<double> valeurs = {-0.0, 2.5, 0.125, 9.5, 99999.5, 1e16, 5e-324, 1.7976931348623157e308,
                                   HUGE_VAL, -HUGE_VAL, std::nan(""), -std::nan("")};
    // The fixed seed gives the same 300 bit patterns on each run, so a failure can be reproduced.
    std::mt19937_64 alea(20250);
    for (int i = 0; i < 300; ++i) {
        uint64_t bits = alea();
        double x;
        // Raw random bits spread the values over the whole exponent range, which drawing from a
        // numeric interval would not do.
        std::memcpy(&x, &bits, sizeof x);
        valeurs.push_back(x);
    }
    std::vector<std::string> attendus;
    {
        // The reference texts are taken under "C", before the French locale is set, because the
        // platform's gcvt writes the current locale's decimal point.
        CLocaleGardee locale(LC_ALL, "C");
        for (double x : valeurs)
            for (int n = -2; n <= 19; ++n) {
                char g[520];
                attendus.emplace_back(gcvt(x, n, g));
            }
    }
    auto verifie = [&](const char* pszLocale) {
        size_t k = 0;
        // These loops must nest exactly like those that filled attendus, since k is a flat index:
        // 22 texts for each value, from -2 to 19 digits.
        for (double x : valeurs)
            for (int n = -2; n <= 19; ++n) {
                wchar_t w[32];
                ASSERT_EQ(_wgcvt(x, n, w), w);
                EXPECT_EQ(sEtroit(w), attendus[k++]) << pszLocale << ": " << x << " with " << n << " digits";
            }
    };
    verifie("C");
    KV_LOCALE_FRANCAISE(fr);
    char g[520];
    // Shows that the French locale is really in force; without this, the second pass could repeat
    // the first and prove nothing.
    ASSERT_STREQ(gcvt(2.5, 6, g), "2,5");  // the platform's gcvt follows the locale
    verifie("French");
}

TEST_F(VersionTextes, HeapCopiesBetweenForms) {
    // The returned block belongs to the caller and is released with std::free. U+00E9 and U+20AC
    // become the single bytes E9 and 80, while U+0100 has no such byte and becomes '?'.
    char* a = pszXSTR2CSTR(L"\u00E9\u20AC\u0100", -1);
    ASSERT_NE(a, nullptr);
    EXPECT_STREQ(a, "\xE9\x80?");
    std::free(a);
    // n larger than the text: the block is zero-filled up to n+1 bytes.
    a = pszXSTR2CSTR(L"ab", 6);
    for (int i = 2; i <= 6; ++i) EXPECT_EQ(a[i], 0) << i;
    EXPECT_STREQ(a, "ab");
    std::free(a);
    // A count shorter than the text cuts it, and the copy is still terminated.
    a = pszXSTR2CSTR(L"abcd", 2);
    EXPECT_STREQ(a, "ab");
    std::free(a);
    // A null source gives an allocated empty text here, which must be freed like any other.
    a = pszXSTR2CSTR(nullptr, -1);
    EXPECT_STREQ(a, "");
    std::free(a);

    wchar_t* w = pszCSTR2XSTR(nullptr, -1, 1252);
    ASSERT_NE(w, nullptr);
    EXPECT_STREQ(w, L"");
    std::free(w);
    w = pszCSTR2XSTR("", -1, 1252);
    EXPECT_STREQ(w, L"");
    std::free(w);
    w = pszCSTR2XSTR("caf\xE9\x80", -1, 1252);
    EXPECT_STREQ(w, L"caf\u00E9\u20AC");
    std::free(w);
    // Code page 65001 is UTF-8: five bytes decode to three characters.
    w = pszCSTR2XSTR("\xC3\xA9t\xC3\xA9", -1, 65001);
    EXPECT_STREQ(w, L"\u00E9t\u00E9");
    std::free(w);
    // The count is in source bytes: only C6 is decoded, as U+0416 in code page 1251, and E9 is
    // left out.
    w = pszCSTR2XSTR("\xC6\xE9", 1, 1251);
    EXPECT_STREQ(w, L"\u0416");
    std::free(w);

    // Here 0 asks for the whole text, the part that -1 plays in the calls above.
    w = pszXSTR2WSTR(L"abcdef", 0);
    EXPECT_STREQ(w, L"abcdef");
    std::free(w);
    w = pszXSTR2WSTR(L"abcdef", 3);
    EXPECT_STREQ(w, L"abc");
    std::free(w);
    w = pszWSTR2XSTR(L"abc", 10, 0);
    EXPECT_STREQ(w, L"abc");
    std::free(w);
    // Unlike the 8-bit conversions above, a null source gives null, so there is no block to free.
    EXPECT_EQ(pszXSTR2WSTR(nullptr, 0), nullptr);
}
