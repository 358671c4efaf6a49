// Key forms: their memcmp order against independent sorts (SQLite's ORDER
// BY, python3's Decimal and str), and the highest form of a prefix.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "base/testing/PeerTool.h"
#include "host/db/Description.h"
#include "host/db/FormeCle.h"

using namespace kvdb;

namespace {

// A refused value fails the running test through EXPECT_TRUE but does not stop it: the caller goes
// on with whatever the string holds. Use it only for values that must have a form; refusals are
// tested on bFormeCle directly.
std::string sForme(const SComposanteCle& c, const SValeur& v) {
    std::string s;
    EXPECT_TRUE(bFormeCle(&s, {c}, {v})) << sTexteValeur(v);
    return s;
}

// The values' texts in the order of their key forms (stable on ties).
std::vector<std::string> tabOrdreForme(const SComposanteCle& c, const std::vector<SValeur>& tab) {
    // Each form is paired with its position in the input, so that the texts can be fetched after
    // the sort. The sort compares the forms alone: values sharing one key stay in input order, the
    // tie rule the SQLite and python sorts follow too.
    std::vector<std::pair<std::string, size_t>> t;
    for (size_t i = 0; i < tab.size(); ++i) t.emplace_back(sForme(c, tab[i]), i);
    // std::string compares chars as unsigned bytes and puts a proper prefix first, so byte 0x80
    // sorts after 0x7F here as it does under memcmp.
    std::stable_sort(t.begin(), t.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> r;
    for (auto& [f, i] : t) r.push_back(sTexteValeur(tab[i]));
    return r;
}

// An encoder kept apart from the code under test, so that the expected 8-bit order does not rest
// on the conversion being checked. A character the code page lacks becomes '?'.
std::string s1252(const std::wstring& w) {
    std::string s;
    for (wchar_t c : w) {
        // Indexed by byte minus 0x80. The '?' entries hold the places of the five unassigned
        // bytes, so the later characters keep their index: U+0153 is found at 28 and gives 0x9C. A
        // real '?' is below 0x80 and never reaches the table's result.
        static const std::wstring k80 = L"\u20AC?\u201A\u0192\u201E\u2026\u2020\u2021\u02C6\u2030\u0160\u2039\u0152?\u017D??\u2018\u2019\u201C\u201D\u2022\u2013\u2014\u02DC\u2122\u0161\u203A\u0153?\u017E\u0178";
        size_t n = k80.find(c);
        s += static_cast<char>(c < 0x80 || (c >= 0xA0 && c <= 0xFF) ? c : (n != std::wstring::npos ? 0x80 + n : '?'));
    }
    return s;
}

// SQLite's ORDER BY of the values (bound as the type's SQLite value), then
// by insertion order; the values' texts in that order.
std::vector<std::string> tabOrdreSQLite(const std::vector<SValeur>& tab, const char* pszOrdre, bool bBlob1252) {
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    // The column v has no declared type, so SQLite converts nothing on insertion: integers and
    // reals compare as numbers, blobs and texts byte by byte. For UTF-8 text that is code point
    // order.
    sqlite3_exec(db, "CREATE TABLE t(i INTEGER, v)", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO t VALUES (?, ?)", -1, &st, nullptr);
    for (size_t i = 0; i < tab.size(); ++i) {
        const SValeur& v = tab[i];
        sqlite3_bind_int64(st, 1, static_cast<int64_t>(i));
        std::string s = sTexteValeur(v);
        if (v.eGenre == EGenre::Entier) sqlite3_bind_int64(st, 2, v.nEntier);
        else if (v.eGenre == EGenre::Reel) sqlite3_bind_double(st, 2, v.dReel);
        else if (v.eGenre == EGenre::Octets) sqlite3_bind_blob(st, 2, v.sOctets.data(), (int)v.sOctets.size(), SQLITE_TRANSIENT);
        else if (bBlob1252) {
            // Bound as a blob because code page 1252 bytes are not valid UTF-8 in general, and
            // because blobs compare by unsigned bytes, the order expected of 8-bit texts.
            std::string b = s1252(v.sTexte);
            sqlite3_bind_blob(st, 2, b.data(), (int)b.size(), SQLITE_TRANSIENT);
        } else sqlite3_bind_text(st, 2, s.data(), (int)s.size(), SQLITE_TRANSIENT);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    std::vector<std::string> r;
    // The trailing i settles ties by insertion order, as the stable sort does in tabOrdreForme.
    // Without it, equal keys with different texts, such as "a" and "a ", could come back in
    // another order and fail the comparison.
    sqlite3_prepare_v2(db, (std::string("SELECT i FROM t ORDER BY ") + pszOrdre + ", i").c_str(), -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) r.push_back(sTexteValeur(tab[sqlite3_column_int64(st, 0)]));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return r;
}

// The length runs from 0 to nMax inclusive, so empty texts occur. The generators are seeded with
// constants, which makes a failing text come back on the next run.
std::wstring sAleatoire(std::mt19937_64& g, const std::wstring& alphabet, int nMax) {
    std::wstring s;
    int n = static_cast<int>(g() % (nMax + 1));
    for (int i = 0; i < n; ++i) s += alphabet[g() % alphabet.size()];
    return s;
}

}  // namespace

// Sorts the same values twice for each type, by key form and by SQLite, and compares the resulting
// texts. A second pass checks that the descending form reverses the ascending one.
TEST(FormeCle, OrderMatchesSQLitePerType) {
    std::mt19937_64 g(1234);
    struct SCas {
        const char* pszNom;
        int nType;
        const char* pszOrdre;
        bool bBlob1252;
        std::vector<SValeur> tab;
    };
    std::vector<SCas> tabCas;
    {
        SCas c{"bigint", 25, "v", false, {}};
        for (int64_t n : {INT64_MIN, INT64_MIN + 1, int64_t(-1), int64_t(0), int64_t(1), INT64_MAX})
            c.tab.push_back(SValeur::Entier(n));
        // The arithmetic shift by 0 to 62 bits keeps the sign and spreads the magnitudes.
        // Unshifted 64-bit draws would almost all be huge and leave the short values untried.
        for (int i = 0; i < 300; ++i) c.tab.push_back(SValeur::Entier(static_cast<int64_t>(g()) >> (g() % 63)));
        tabCas.push_back(c);
    }
    {
        SCas c{"double", 7, "v", false, {}};
        // -0.0 and 0.0 are one key here and equal in SQLite, so only their place in this list
        // orders them in both results.
        for (double d : std::initializer_list<double>{-(double)INFINITY, -1e308, -1.0, -5e-324, -0.0, 0.0, 5e-324, 1e-300, 1.0, 1e308, (double)INFINITY})
            c.tab.push_back(SValeur::Reel(d));
        std::uniform_real_distribution<double> u(-1e6, 1e6);
        // One value in three is scaled by a power of two from -200 to 199, so that the exponents
        // vary as well as the digits.
        for (int i = 0; i < 300; ++i) c.tab.push_back(SValeur::Reel(i % 3 ? u(g) : std::ldexp(u(g), (int)(g() % 400) - 200)));
        tabCas.push_back(c);
    }
    {
        SCas c{"datetime digits", 34, "v", false, {}};
        // Seventeen digits of fixed width, zero-padded, so byte order is chronological order. Days
        // stop at 28 to be valid in each month.
        for (int i = 0; i < 300; ++i) {
            wchar_t sz[20];
            swprintf(sz, 20, L"%04d%02d%02d%02d%02d%02d%03d", 1900 + (int)(g() % 200), 1 + (int)(g() % 12),
                     1 + (int)(g() % 28), (int)(g() % 24), (int)(g() % 60), (int)(g() % 60), (int)(g() % 1000));
            c.tab.push_back(SValeur::Texte(EGenre::Chiffres, sz));
        }
        tabCas.push_back(c);
    }
    {
        // Wide texts: ASCII, Latin-1, the two-byte and five-byte unit ranges.
        SCas c{"wide text", 39, "rtrim(v, ' ')", false, {}};
        // U+FFFD next to U+1F600 tells code point order from UTF-16 order, where the surrogate
        // 0xD83D would sort first. The space is there for the trailing blanks, which rtrim removes
        // on the SQLite side because they do not count in the key.
        std::wstring alphabet = L"aAbz ~\u007F\u0080\u00E9\u00FF\u3F7D\u3F7E\u3F7F\uFFFD\U0001F600\U0010FFFF";
        c.tab.push_back(SValeur::Texte(EGenre::TexteW, L""));
        for (int i = 0; i < 400; ++i) c.tab.push_back(SValeur::Texte(EGenre::TexteW, sAleatoire(g, alphabet, 6)));
        tabCas.push_back(c);
    }
    {
        // 8-bit texts order by their code page 1252 bytes, 0xFF highest.
        SCas c{"8-bit text", 2, "v", true, {}};
        // No space in this alphabet: the SQLite order for this case is the plain v, which would
        // count trailing blanks.
        std::wstring alphabet = L"aAz~\u007F\u20AC\u00E9\u00FF\u0153";
        for (int i = 0; i < 400; ++i) c.tab.push_back(SValeur::Texte(EGenre::Texte8, sAleatoire(g, alphabet, 6)));
        tabCas.push_back(c);
    }
    {
        SCas c{"binary", 28, "v", false, {}};
        for (int i = 0; i < 400; ++i) {
            std::string s;
            int n = (int)(g() % 6);
            // Indexing the literal picks one char, so the zero byte is appended like the others
            // instead of ending the string.
            for (int k = 0; k < n; ++k) s += "\x00\x01\x7e\x7f\x80\xfe\xff"[g() % 7];
            c.tab.push_back(SValeur::Octets(s));
        }
        tabCas.push_back(c);
    }
    for (const SCas& c : tabCas) {
        SComposanteCle comp{c.nType, 0, false};
        auto tabNous = tabOrdreForme(comp, c.tab);
        auto tabSQLite = tabOrdreSQLite(c.tab, c.pszOrdre, c.bBlob1252);
        // An assertion, not an expectation: std::mismatch is given no end for the second list and
        // would read past it if that list were shorter.
        ASSERT_EQ(tabNous.size(), tabSQLite.size());
        auto paire = std::mismatch(tabNous.begin(), tabNous.end(), tabSQLite.begin());
        EXPECT_TRUE(paire.first == tabNous.end())
            << c.pszNom << " at " << (paire.first - tabNous.begin()) << ": " << sHex(*paire.first) << " / " << sHex(*paire.second);
        // Descending: exactly the reverse order of the distinct forms.
        SComposanteCle desc{c.nType, 0, true};
        std::vector<std::string> tabA, tabD;
        for (const SValeur& v : c.tab) {
            tabA.push_back(sForme(comp, v));
            tabD.push_back(sForme(desc, v));
        }
        // Neighbours are taken in input order, not sorted. For two equal forms both sides must be
        // false, so a tie has to remain a tie when descending.
        for (size_t i = 0; i + 1 < tabA.size(); ++i)
            EXPECT_EQ(tabA[i] < tabA[i + 1], tabD[i] > tabD[i + 1]) << c.pszNom << " " << i;
    }
}

TEST(FormeCle, OrderMatchesPythonForDecimalsUnsignedAndFolding) {
    std::mt19937_64 g(99);
    // Each case: the values (one per line) as python reads them, the python
    // sort key, and our values.
    struct SCas {
        const char* pszNom;
        SComposanteCle comp;
        std::string sCle;
        std::vector<SValeur> tab;
    };
    std::vector<SCas> tabCas;
    {
        SCas c{"decimal", {41, 0, false}, "lambda s: decimal.Decimal(s)", {}};
        // The last value has 21 significant digits, more than a double can hold, while python's
        // Decimal reads it exactly. The three zeros are put in canonical form first, like the
        // other values.
        for (const char* psz : {"0", "-0", "0.000", "1", "10", "9.99", "-9.99", "-10", "0.001", "-0.001", "123456789012345678.123"}) {
            std::wstring w(psz, psz + strlen(psz)), canon;
            ASSERT_TRUE(bDecimalCanonique(w, &canon));
            c.tab.push_back(SValeur::Texte(EGenre::Decimal, canon));
        }
        for (int i = 0; i < 300; ++i) {
            std::wstring s = (g() % 2 ? L"-" : L"") + std::to_wstring(g() % 100000) + L"." + std::to_wstring(g() % 1000);
            std::wstring canon;
            ASSERT_TRUE(bDecimalCanonique(s, &canon));
            c.tab.push_back(SValeur::Texte(EGenre::Decimal, canon));
        }
        tabCas.push_back(c);
    }
    {
        // Compared with python because SQLite's integers are signed 64-bit: INT64_MAX + 1 and
        // above would not fit. Those values also show whether the top bit is taken for a sign.
        SCas c{"unsigned 64", {27, 0, false}, "lambda s: int(s)", {}};
        for (uint64_t n : {uint64_t(0), uint64_t(1), uint64_t(INT64_MAX), uint64_t(INT64_MAX) + 1, UINT64_MAX})
            c.tab.push_back(SValeur::NonSigne(n));
        for (int i = 0; i < 200; ++i) c.tab.push_back(SValeur::NonSigne(g() >> (g() % 64)));
        tabCas.push_back(c);
    }
    // '[' and '_' lie between 'Z' and 'a', so they tell folding to upper case from folding to
    // lower: 'a' becomes 0x41, before '_' (0x5F), where 0x61 would come after. Take care when
    // adding letters: python's upper() can lengthen a text, as it turns U+00DF into "SS".
    const std::wstring alphabet = L"aAeEzZ_[-.' 0\u00E9\u00C9\u00E8\u00E7\u00C7\u00F6\u00D6\u00F1\u0153\u0152\u0161\u0160";
    // PLIAGE_CI is in each of these foldings because the python key calls upper() unconditionally;
    // a case without it would need another key.
    for (uint32_t dwPliage : std::initializer_list<uint32_t>{PLIAGE_CI, PLIAGE_CI | PLIAGE_AI, PLIAGE_CI | PLIAGE_AI | PLIAGE_PI}) {
        SCas c{"folded wide text", {39, dwPliage, false}, "", {}};
        std::string sAI = (dwPliage & PLIAGE_AI) ? "True" : "False", sPI = (dwPliage & PLIAGE_PI) ? "True" : "False";
        // The order of the steps matters: trailing spaces go first, then punctuation. With PI, "a
        // -" therefore gives "A " and keeps its space, a different key from "A".
        c.sCle = "(lambda AI, PI: lambda s: tuple(ord(x) for x in ''.join("
                 "(unicodedata.normalize('NFD', ch)[0] if AI else ch) for ch in s.rstrip(' ') "
                 "if not (PI and ch in string.punctuation)).upper()))(" + sAI + ", " + sPI + ")";
        for (int i = 0; i < 400; ++i) c.tab.push_back(SValeur::Texte(EGenre::TexteW, sAleatoire(g, alphabet, 5)));
        tabCas.push_back(c);
    }
    for (const SCas& c : tabCas) {
        std::string sEntree;
        // An empty text becomes an empty line. The python side drops only the piece after the last
        // newline, and the loop below keeps empty lines, so the counts agree.
        for (const SValeur& v : c.tab) sEntree += sTexteValeur(v) + "\n";
        std::string sProg = "import sys, decimal, unicodedata, string\n"
                            "lignes = sys.stdin.buffer.read().decode('utf-8').split('\\n')[:-1]\n"
                            "cle = " + c.sCle + "\n"
                            "for l in sorted(lignes, key=cle): print(l)\n";
        std::string sSortie;
        ASSERT_TRUE(bPeerPythonEntree(sProg, sEntree, sSortie)) << c.pszNom;
        std::vector<std::string> tabPython;
        size_t n = 0, m;
        while ((m = sSortie.find('\n', n)) != std::string::npos) {
            tabPython.push_back(sSortie.substr(n, m - n));
            n = m + 1;
        }
        // Python's sorted is stable too, so values with equal keys are expected in input order on
        // both sides.
        EXPECT_EQ(tabOrdreForme(c.comp, c.tab), tabPython) << c.pszNom << " folding " << c.comp.dwPliage;
    }
}

TEST(FormeCle, HighestFormOfAPrefixBoundsEveryLongerText) {
    std::mt19937_64 g(7);
    const std::wstring alphabet = L"aAbB\u00E9\u00C9\u00FF";
    std::vector<std::wstring> tabTextes;
    for (int i = 0; i < 600; ++i) tabTextes.push_back(sAleatoire(g, alphabet, 5));
    // The highest value a wide character can take. It begins with the empty prefix, whose highest
    // form must therefore still reach it.
    tabTextes.push_back(std::wstring(1, static_cast<wchar_t>(0xFFFFFFFFu)));
    struct SCas {
        int nType;
        uint32_t dwPliage;
        bool bDescendant;
    };
    for (SCas cas : {SCas{39, 0, false}, SCas{39, PLIAGE_CI | PLIAGE_AI, false}, SCas{2, 0, false},
                     SCas{2, PLIAGE_CI, false}, SCas{39, PLIAGE_CI, true}}) {
        SComposanteCle comp{cas.nType, cas.dwPliage, cas.bDescendant};
        EGenre e = cas.nType == 2 ? EGenre::Texte8 : EGenre::TexteW;
        // The empty prefix must admit each text tried. The last one ends in U+00FF, byte 0xFF in
        // code page 1252, and the random texts can continue it with more of the same, which the
        // highest form still has to bound.
        for (const std::wstring& sPrefixe : {std::wstring(L""), std::wstring(L"a"), std::wstring(L"\u00E9b"), std::wstring(L"A\u00FF")}) {
            std::string sMax, sGenerique;
            ASSERT_TRUE(bFormeCleMaximale(&sMax, {comp}, {SValeur::Texte(e, sPrefixe)}));
            // The generic form is a byte prefix of the form of each text that begins with
            // sPrefixe, hence never above it. That holds for a descending component as well, so
            // the same range test serves both directions.
            ASSERT_TRUE(bFormeCleGenerique(&sGenerique, {comp}, {SValeur::Texte(e, sPrefixe)}));
            std::wstring sPlie = sPrefixe;
            // The prefix and the text are folded alike before they are compared, since the key
            // only knows folded texts: under PLIAGE_CI "Ab" begins with "a", without folding it
            // does not.
            PlieTexte(sPlie, cas.dwPliage, e == EGenre::Texte8);
            for (const std::wstring& t : tabTextes) {
                if (e == EGenre::Texte8 && t.size() == 1 && static_cast<uint32_t>(t[0]) == 0xFFFFFFFFu) continue;
                std::wstring tPlie = t;
                PlieTexte(tPlie, cas.dwPliage, e == EGenre::Texte8);
                std::string f = sForme(comp, SValeur::Texte(e, t));
                // A text shorter than the prefix compares unequal here, so it counts as not
                // beginning with it.
                bool bCommence = tPlie.compare(0, sPlie.size(), sPlie) == 0;
                if (bCommence) {
                    EXPECT_LE(f, sMax) << cas.nType << " " << cas.dwPliage;
                    EXPECT_EQ(f.compare(0, sGenerique.size(), sGenerique), 0);
                }
                // Every text beginning with the prefix lies between the
                // generic form and the highest one; others lie outside.
                EXPECT_EQ(bCommence, f >= sGenerique && f <= sMax) << cas.nType << " " << cas.dwPliage << " " << f.size();
            }
        }
    }
    // A composite key: the bound covers every second component.
    std::vector<SComposanteCle> tabComp{{39, 0, false}, {25, 0, true}};
    std::string sMax, f;
    // One value for two components: the bound is built from the leading text only. INT64_MIN, in
    // the descending second component, is the integer that sorts highest, hence the hardest one to
    // keep under the bound.
    ASSERT_TRUE(bFormeCleMaximale(&sMax, tabComp, {SValeur::Texte(EGenre::TexteW, L"ab")}));
    ASSERT_TRUE(bFormeCle(&f, tabComp, {SValeur::Texte(EGenre::TexteW, L"abzz"), SValeur::Entier(INT64_MIN)}));
    EXPECT_LT(f, sMax);
    // Decided by the first component alone: "ac" is past all texts beginning with "ab", whatever
    // follows it.
    ASSERT_TRUE(bFormeCle(&f, tabComp, {SValeur::Texte(EGenre::TexteW, L"ac"), SValeur::Null()}));
    EXPECT_GT(f, sMax);
}

// NULL sorts first in an ascending component and last in a descending
// one, also as the first component of a composite key.
TEST(FormeCle, NullFirstAscendingLastDescendingAndRefusedValues) {
    for (bool bDesc : {false, true}) {
        SComposanteCle c{25, 0, bDesc};
        for (int64_t n : {INT64_MIN, int64_t{0}, INT64_MAX}) {
            if (bDesc) EXPECT_GT(sForme(c, SValeur::Null()), sForme(c, SValeur::Entier(n))) << n;
            else EXPECT_LT(sForme(c, SValeur::Null()), sForme(c, SValeur::Entier(n))) << n;
        }
        std::string sNul, sValeur;
        const std::vector<SComposanteCle> tab{c, {2, 0, false}};
        // The second components are "a" and "z", so in the descending case they pull against the
        // expected result. It holds only if the first component decides before the second is
        // looked at.
        ASSERT_TRUE(bFormeCle(&sNul, tab, {SValeur::Null(), SValeur::Texte(EGenre::Texte8, L"a")}));
        ASSERT_TRUE(bFormeCle(&sValeur, tab, {SValeur::Entier(INT64_MAX), SValeur::Texte(EGenre::Texte8, L"z")}));
        EXPECT_EQ(sNul < sValeur, !bDesc);
    }
    std::string s;
    // Outside code page 1252, NaN, a wrong kind, a malformed decimal.
    EXPECT_FALSE(bFormeCle(&s, {{2, 0, false}}, {SValeur::Texte(EGenre::Texte8, L"\u4E00")}));
    EXPECT_FALSE(bFormeCle(&s, {{7, 0, false}}, {SValeur::Reel(std::nan(""))}));
    // The kind must match the item's type: the text "1" is refused for an integer item, not
    // converted.
    EXPECT_FALSE(bFormeCle(&s, {{25, 0, false}}, {SValeur::Texte(EGenre::TexteW, L"1")}));
    // Given without passing through bDecimalCanonique, so it is the building of the form that has
    // to refuse it.
    EXPECT_FALSE(bFormeCle(&s, {{41, 0, false}}, {SValeur::Texte(EGenre::Decimal, L"1.2.3")}));
    // -0 and +0, and padded texts, are one key.
    EXPECT_EQ(sForme({7, 0, false}, SValeur::Reel(-0.0)), sForme({7, 0, false}, SValeur::Reel(0.0)));
    EXPECT_EQ(sForme({39, 0, false}, SValeur::Texte(EGenre::TexteW, L"ab  ")),
              sForme({39, 0, false}, SValeur::Texte(EGenre::TexteW, L"ab")));
}

// The in-place form of a text a comparison builds for each row is the form
// of the value itself, byte for byte, under every folding and direction;
// where the value has none (a character code page 1252 lacks, for an 8-bit
// item) both refuse and the in-place form leaves the output as it was.
TEST(FormeCle, InPlaceTextFormIsTheValuesForm) {
    // Chosen for the edges of folding and trimming: only spaces, only punctuation before a space,
    // inner spaces, accents, and characters that exist in wide text but not in code page 1252.
    const std::vector<std::wstring> tabTextes = {
        L"", L"   ", L"abc", L"abc   ", L" a b ", L"A,b.c!", L"!! ", L"\u00E9t\u00E9 \u00C9T\u00C9",
        L"\u00FF\u00FFy", L"\u20AC\u0152\u0153\u0160\u017E\u0178", L"Stra\u00DFe", L"\u4E2D\u6587",
        std::wstring(1, static_cast<wchar_t>(0x10FFFF)) + L"z", std::wstring(1, static_cast<wchar_t>(0xFFFFFFFFu)),
        L"x\u007F\u0080\u00A0"};
    for (int nType : {2, 39}) {
        const EGenre e = nType == 2 ? EGenre::Texte8 : EGenre::TexteW;
        for (uint32_t dwPliage : std::initializer_list<uint32_t>{0, PLIAGE_CI, PLIAGE_AI, PLIAGE_PI,
                                                                  PLIAGE_CI | PLIAGE_AI | PLIAGE_PI}) {
            for (bool bDescendant : {false, true}) {
                const SComposanteCle comp{nType, dwPliage, bDescendant};
                for (const std::wstring& t : tabTextes) {
                    // Both outputs start with "pre" to show that the form is appended, not
                    // assigned. When both refuse, comparing the strings also checks that neither
                    // was left with a partial form.
                    std::string sAttendu = "pre", sLu = "pre";
                    const bool bAttendu = bAjouteForme(sAttendu, comp, SValeur::Texte(e, t));
                    const bool bLu = bAjouteFormeTexte(sLu, comp, t.c_str(), t.size());
                    EXPECT_EQ(bAttendu, bLu) << nType << " " << dwPliage << " " << t.size();
                    EXPECT_EQ(sAttendu, sLu) << nType << " " << dwPliage << " " << bDescendant << " " << t.size();
                }
            }
        }
    }
    std::string s = "pre";
    // The type is refused even though the text reads as a number, and the output must stay
    // untouched.
    EXPECT_FALSE(bAjouteFormeTexte(s, {25, 0, false}, L"1", 1));  // not a text item
    EXPECT_EQ(s, "pre");
}
