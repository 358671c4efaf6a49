// Zero-terminated string functions: heap texts, bounded copies, searches,
// trimming, classes, conversions (against python3's codecs) and the printf
// length estimate.
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>

#include "base/runtime/DLLExecution.h"
#include "base/testing/PeerTool.h"
#include "base/text/STR.h"
#include "host/services/HostInfoLocale.h"

namespace {
// Frees a malloc'd result at the end of the scope.
template <typename T>
struct SLibere {
    // The struct owns the block. A null is fine, since std::free ignores it, but a copy of the
    // struct would free the same block twice, so each result gets its own.
    T* p;
    ~SLibere() { std::free(p); }
};

// Python's text of a wide string: every code point in hex.
std::string sPoints(const wchar_t* s, int n) {
    std::string r;
    // Eight hex digits of a 32-bit value, the space and the terminator take 10 bytes, so 16 hold
    // any code point.
    char buf[16];
    // The count comes from the caller, so a zero inside the text is printed like any other value.
    for (int i = 0; i < n; ++i) {
        std::snprintf(buf, sizeof(buf), "%x ", static_cast<unsigned>(s[i]));
        r += buf;
    }
    return r;
}
}  // namespace

// ---------------------------------------------------------------------------
// Heap texts

TEST(STRHeap, CopiesAndConcatenations) {
    SLibere<wchar_t> a{STR_pszCreate(L"abc")};
    EXPECT_STREQ(a.p, L"abc");
    SLibere<char> b{STR_xpszCreateA("xyz")};
    EXPECT_STREQ(b.p, "xyz");
    // A null source gives a null result, not an empty heap text.
    EXPECT_EQ(STR_pszCreateW(static_cast<const wchar_t*>(nullptr)), nullptr);

    // The first n characters; the block is zero-filled after a shorter source.
    SLibere<wchar_t> c{STR_pszCreate(5, L"ab")};
    // A request for 5 characters gives six readable slots: with a source of 2, positions 2 to 4
    // are the fill and 5 is the terminator's place.
    for (int i = 2; i <= 5; ++i) EXPECT_EQ(c.p[i], 0) << i;
    EXPECT_STREQ(c.p, L"ab");
    SLibere<wchar_t> d{STR_xpszCreate(2, L"abcdef")};
    EXPECT_STREQ(d.p, L"ab");
    SLibere<char> e{STR_pszCreateA(3, "abcdef")};
    EXPECT_STREQ(e.p, "abc");

    SLibere<wchar_t> f{STR_xpszCreate(L"ab", L"cd")};
    EXPECT_STREQ(f.p, L"abcd");
    // A null second part counts as empty, so the result is a plain copy of the first.
    SLibere<char> g{STR_pszCreateA("ab", nullptr)};
    EXPECT_STREQ(g.p, "ab");
    SLibere<wchar_t> h{STR_pszConcat(L"a", L"b", L"c")};
    EXPECT_STREQ(h.p, L"abc");
    SLibere<wchar_t> i{STR_xpszConcatPoint(L"fichier", L"ext")};
    EXPECT_STREQ(i.p, L"fichier.ext");
    // The point is inserted even between two empty parts.
    SLibere<wchar_t> j{STR_pszConcatPoint(L"", L"")};
    EXPECT_STREQ(j.p, L".");
}

TEST(STRHeap, UnalignedSource) {
    // A wide text one byte into a packed record.
    alignas(8) char record[1 + 5 * sizeof(wchar_t)] = {};
    // Five wide characters, terminator included, exactly fill the record after its first byte. The
    // record is aligned on 8, so record + 1 is an odd address that no wide character may be read
    // from directly.
    const wchar_t kTexte[] = L"abcd";
    std::memcpy(record + 1, kTexte, sizeof(kTexte));
    SLibere<wchar_t> a{STR_pszCreateW_UNALIGNED(record + 1)};
    EXPECT_STREQ(a.p, L"abcd");
    SLibere<wchar_t> b{STR_pszCreateW_UNALIGNED(2, record + 1)};
    EXPECT_STREQ(b.p, L"ab");
    // Asking for 7 of a 4-character text must stop at its terminator, because the record ends
    // there; the block still has its own zero at index 7.
    SLibere<wchar_t> c{STR_pszCreateW_UNALIGNED(7, record + 1)};
    EXPECT_STREQ(c.p, L"abcd");
    EXPECT_EQ(c.p[7], 0);
}

TEST(STRHeap, ResizeAndRedefine) {
    wchar_t* p = STR_pszCreate(L"abc");
    // The resize takes the address of the pointer because the block may move. The 26 letters and
    // their terminator need 27 of the 100 characters, so the wcscat below has room.
    ASSERT_TRUE(STR_bResizeW(&p, 100));
    std::wcscat(p, L"defghijklmnopqrstuvwxyz");
    EXPECT_STREQ(p, L"abcdefghijklmnopqrstuvwxyz");
    // gtest binds p by reference, so the comparison sees the value the call has just stored, even
    // if shrinking moved the block.
    EXPECT_EQ(STR_xResize(&p, 4), p);
    // After shrinking to 4 the old terminator at index 26 is gone; index 3 is the last slot left
    // and has to be zeroed before p is read as a string.
    p[3] = 0;
    EXPECT_STREQ(p, L"abc");

    // The new text may lie inside the old block: it is copied before the
    // block is freed.
    STR_xRedefine(&p, p + 1);
    EXPECT_STREQ(p, L"bc");
    EXPECT_TRUE(STR_bRedefine(&p, p + 1));
    EXPECT_STREQ(p, L"c");
    // A null new text is a success that leaves the pointer null, and the next call shows that
    // redefining may start from that null.
    EXPECT_TRUE(STR_bRedefine(&p, nullptr));
    EXPECT_EQ(p, nullptr);
    STR_xRedefine(&p, L"x");
    EXPECT_STREQ(p, L"x");
    STR_DeleteW(p);

    char* a = STR_pszCreateA("a");
    ASSERT_TRUE(STR_bResizeA(&a, 10));
    std::strcat(a, "bcdefgh");
    EXPECT_STREQ(a, "abcdefgh");
    STR_DeleteA(a);
    STR_Delete(nullptr);
}

// ---------------------------------------------------------------------------
// Bounded copies

TEST(STRCopy, CopyTable) {
    struct SCas {
        int cap;
        const wchar_t* src;
        int n;
        const wchar_t* attendu;
        int nAttendu;
    };
    // The capacity counts the terminator, and n is a maximum where -1 means up to the source's
    // end. Capacity 5 with "abcdef" and -1 therefore copies 4 characters and returns 4. Another
    // negative n, like a null source, gives an empty text, and n = 10 on "abc" stops at the
    // terminator.
    const SCas kCas[] = {
        {5, L"abcdef", -1, L"abcd", 4}, {5, L"abcdef", 2, L"ab", 2},   {5, L"abcdef", 0, L"", 0},
        {5, L"abcdef", -2, L"", 0},     {5, L"", -1, L"", 0},          {5, L"abc", -1, L"abc", 3},
        {4, L"abc", 10, L"abc", 3},     {1, L"abc", -1, L"", 0},       {5, nullptr, -1, L"", 0},
    };
    for (const SCas& c : kCas) {
        wchar_t w[8];
        // Every slot starts as '#', so a write at index cap shows up. The largest capacity in the
        // table is 5, which keeps that index inside the 8 slots.
        std::wmemset(w, L'#', 8);
        EXPECT_EQ(STR_nCopyW(w, c.cap, c.src, c.n), c.nAttendu) << c.cap << " " << c.n;
        EXPECT_STREQ(w, c.attendu);
        EXPECT_EQ(w[c.cap], L'#') << "wrote past the capacity";
        char a[8];
        std::memset(a, '#', 8);
        std::string src8;
        // The table's texts are ASCII, so a cast per character gives the 8-bit twin. A null source
        // stays null in the call below instead of turning into an empty string.
        if (c.src) for (const wchar_t* q = c.src; *q; ++q) src8 += static_cast<char>(*q);
        EXPECT_EQ(STR_nCopyA(a, c.cap, c.src ? src8.c_str() : nullptr, c.n), c.nAttendu);
        EXPECT_EQ(a[c.cap], '#');
    }
    // Capacity 0 writes nothing at all.
    wchar_t w[2] = {L'#', L'#'};
    EXPECT_EQ(STR_nCopy(w, 0, L"abc", -1), 0);
    EXPECT_EQ(w[0], L'#');
}

TEST(STRCopy, AppendCutAndLength) {
    wchar_t w[6] = L"ab";
    // The result is the number of characters added, not the total: 6 slots less 2 used and 1 for
    // the terminator leave 3.
    EXPECT_EQ(STR_nCatW(w, 6, L"cdefg", -1), 3);
    EXPECT_STREQ(w, L"abcde");
    EXPECT_EQ(STR_nCat(w, 6, L"x", -1), 0);  // already full

    // A destination whose text already reaches the capacity is left alone.
    char a[8] = "abcdefg";
    // Seven characters are there for a stated capacity of 4: the text is neither extended nor cut
    // down to fit.
    EXPECT_EQ(STR_nCatA(a, 4, "xyz", -1), 0);
    EXPECT_STREQ(a, "abcdefg");
    char b[8] = "ab";
    EXPECT_EQ(STR_nCatA(b, 8, "cdef", 2), 2);
    EXPECT_STREQ(b, "abcd");

    char c[4];
    EXPECT_EQ(STR_nCut(c, 4, "abc"), 3);
    EXPECT_STREQ(c, "abc");
    // The capacity includes the terminator here too, so 3 slots keep two characters of "abc".
    EXPECT_EQ(STR_nCut(c, 3, "abc"), 2);
    EXPECT_STREQ(c, "ab");
    wchar_t d[4];
    EXPECT_EQ(STR_nCut(d, 3, L"abc"), 2);
    EXPECT_STREQ(d, L"ab");
    // The mark proves that capacity 0 writes nothing, not even a terminator.
    d[0] = L'#';
    EXPECT_EQ(STR_nCut(d, 0, L"abc"), 0);
    EXPECT_EQ(d[0], L'#');
    wchar_t e[5] = L"ab";
    // Five slots less the 2 used and the terminator leave room for 2 of the 4 characters.
    EXPECT_EQ(STR_nCatCut(e, 5, L"cdef"), 2);
    EXPECT_STREQ(e, L"abcd");

    // The scan stops at the bound or at the terminator, whichever comes first; a null text has
    // length 0.
    EXPECT_EQ(STR_nLenW(L"abcdef", 4), 4);
    EXPECT_EQ(STR_nLen(L"ab", 4), 2);
    EXPECT_EQ(STR_nLenA("abc", 0), 0);
    EXPECT_EQ(STR_nLenA(nullptr, 5), 0);
}

// ---------------------------------------------------------------------------
// Searches

TEST(STRSearch, ReverseSearches) {
    const char* s = "abcabc";
    struct SCas {
        int last;
        int attendu;  // -1: not found
    };
    // The number is the last index where a match may begin, not where it must end. "bc" sits at 1
    // and 4, so 4 still finds the second one although it ends at 5, while 3 falls back to the
    // first. A value past the end searches the whole text, and a negative one finds nothing.
    for (SCas c : {SCas{5, 4}, SCas{4, 4}, SCas{3, 1}, SCas{1, 1}, SCas{0, -1}, SCas{-1, -1}, SCas{100, 4}}) {
        const char* r = STRRSTRA(s, c.last, "bc");
        EXPECT_EQ(r ? r - s : -1, c.attendu) << c.last;
        const wchar_t* w = STRRSTRW(L"abcabc", c.last, L"bc");
        // The wide text is a literal inside the call, with no pointer to subtract from, so only
        // found or not found is compared.
        EXPECT_EQ(w != nullptr, c.attendu >= 0) << c.last;
        EXPECT_EQ(STRRSTR(L"abcabc", c.last, L"bc") != nullptr, c.attendu >= 0);
    }
    // The three-argument overload follows the same rule: from index 5 the last 'a' is at 3, from
    // index 2 it is at 0.
    EXPECT_EQ(strrchr(s, 5, 'a') - s, 3);
    EXPECT_EQ(strrchr(s, 2, 'a') - s, 0);
    EXPECT_EQ(strrchr(s, -1, 'a'), nullptr);
    EXPECT_EQ(strrchr(s, 50, 'c') - s, 5);
    const wchar_t* ws = L"abcabc";
    EXPECT_EQ(wcsrchr(ws, 4, L'c') - ws, 2);
    EXPECT_EQ(wcsrchr(ws, 1, L'c'), nullptr);
    // The second text is a set of characters, not a pattern: the last one of 'b' or 'a' is the 'b'
    // at 4. An empty set matches nothing.
    EXPECT_EQ(STRRPBRK(ws, L"ba") - ws, 4);
    EXPECT_EQ(STRRPBRK(ws, L""), nullptr);
    EXPECT_EQ(STRRPBRK(ws, L"z"), nullptr);
}

TEST(STRSearch, ForwardSearches) {
    // STR_pszStrnstr: n readable characters, terminators included.
    const wchar_t buf[] = {L'a', L'b', 0, L'b', L'c', L'x'};
    // The search goes on past the zero at index 2. The match occupies 3 and 4, so it needs n = 5,
    // and with 4 it is refused.
    EXPECT_EQ(STR_pszStrnstr(buf, L"bc", 5), buf + 3);
    EXPECT_EQ(STR_pszStrnstr(buf, L"bc", 4), nullptr);
    // An empty or null pattern is found at the start.
    EXPECT_EQ(STR_pszStrnstr(buf, L"", 5), buf);
    EXPECT_EQ(STR_pszStrnstr(buf, nullptr, 5), buf);
    EXPECT_EQ(STR_pszStrnstr(L"abcabc", L"bc", 2), nullptr);
    EXPECT_EQ(STR_pszStrnstr(L"abcabc", L"bc", 3) != nullptr, true);

    const char* s = "abcdef";
    EXPECT_EQ(STR_strnstrA(s, "cd", 3), nullptr);  // must lie wholly within n
    EXPECT_EQ(STR_strnstrA(s, "cd", 4), s + 2);
    EXPECT_EQ(STR_strnstrA(s, "", 0), s);
    const char t[] = {'a', 'b', 0, 'c', 'd', 0};
    EXPECT_EQ(STR_strnstrA(t, "cd", 5), nullptr);  // stops at the terminator
    const char* h = "HeLLo";
    EXPECT_EQ(STR_strnistrA("HeLLo World", "wORLD", 11) != nullptr, true);
    EXPECT_EQ(STR_strnistrA(h, "ll", 5), h + 2);
    EXPECT_EQ(STR_strnistrA(h, "lo", 4), nullptr);
    // Candidates of the first character come in both cases, interleaved.
    const char* m = "xaAaAb";
    // The matches tried at 1 and 2 fail on their third character, and the one at 3 succeeds.
    // Skipping ahead after a partial match, or looking for one case of the first letter before the
    // other, could miss it. It ends at index 5, so n = 5 is one too short.
    EXPECT_EQ(STR_strnistrA(m, "AAB", 6), m + 3);
    EXPECT_EQ(STR_strnistrA(m, "AAB", 5), nullptr);
    EXPECT_EQ(STR_strnistrA(m, "Ab", 6), m + 4);
    const char* n = "12#x#X";
    // A first character without a second case must work as well, while the letter after it is
    // still compared in both.
    EXPECT_EQ(STR_strnistrA(n, "#X", 6), n + 2);
    EXPECT_EQ(STR_strnistrA(n, "#xy", 6), nullptr);

    const wchar_t* w = L"Bonjour MONDE";
    EXPECT_EQ(STR_StrIStr(w, L"monde"), w + 8);
    EXPECT_EQ(STR_StrIStr(w, L""), w);
    EXPECT_EQ(STR_StrIStr(w, L"xyz"), nullptr);
    EXPECT_EQ(STR_StrIStr(w, L"JOUR"), w + 3);

    EXPECT_TRUE(STR_bContainSpace(L"a b"));
    // Only the space itself counts; a tab does not.
    EXPECT_FALSE(STR_bContainSpace(L"a\tb"));
    EXPECT_FALSE(STR_bContainSpace(nullptr));
}

// ---------------------------------------------------------------------------
// Trimming, padding, shortening, replacing

TEST(STRTrim, SpacesAndCharacters) {
    struct SCas {
        const char* src;
        const char* droite;
        const char* gauche;
        const char* cotes;
        const char* tous;
    };
    // The columns are the text after trimming on the right, on the left, on both sides, and after
    // removing every white space, inner ones included.
    const SCas kCas[] = {
        {"  a b \t\n", "  a b", "a b \t\n", "a b", "ab"},
        {"", "", "", "", ""},
        {" \t ", "", "", "", ""},
        {"ab", "ab", "ab", "ab", "ab"},
    };
    for (const SCas& c : kCas) {
        auto essai = [&](auto fA, auto fW, const char* attendu) {
            // The functions edit the buffer in place and the string's size does not follow, so the
            // result is read through c_str() up to its first zero.
            std::string a = c.src;
            fA(a.data());
            EXPECT_STREQ(a.c_str(), attendu) << "[" << c.src << "]";
            std::wstring w(a.size() + 8, L'\0');
            w.assign(c.src, c.src + std::strlen(c.src));
            fW(w.data());
            std::wstring wAttendu(attendu, attendu + std::strlen(attendu));
            EXPECT_STREQ(w.c_str(), wAttendu.c_str());
        };
        // An overloaded name cannot be passed to an auto parameter; each lambda's pointer type
        // picks the 8-bit or the wide overload.
        essai([](char* p) { STR_SuppressRightSpaces(p); }, [](wchar_t* p) { STR_SuppressRightSpaces(p); }, c.droite);
        essai([](char* p) { STR_SuppressLeftSpaces(p); }, [](wchar_t* p) { STR_SuppressLeftSpaces(p); }, c.gauche);
        essai([](char* p) { STR_SuppressSideSpaces(p); }, [](wchar_t* p) { STR_SuppressSideSpaces(p); }, c.cotes);
        essai([](char* p) { STR_SuppressAllSpacesA(p); }, [](wchar_t* p) { STR_SuppressAllSpacesW(p); }, c.tous);
    }
    // 8-bit white space is read unsigned: 0xA0 is not a C-locale space and
    // must not be taken for a negative value.
    char nbsp[] = "a\xA0";
    STR_SuppressRightSpaces(nbsp);
    EXPECT_STREQ(nbsp, "a\xA0");
    STR_SuppressRightSpaces(static_cast<char*>(nullptr));

    char z[] = "00120";
    // Only the run at the start goes, so "00120" keeps its last zero until the right-hand call
    // removes it.
    STR_SuppressLeftCar(z, '0');
    EXPECT_STREQ(z, "120");
    STR_SuppressRightCar(z, '0');
    EXPECT_STREQ(z, "12");
    wchar_t s[] = L"**a*b**";
    STR_SuppressSideCar(s, L'*');
    EXPECT_STREQ(s, L"a*b");
    wchar_t t[] = L"***";
    STR_SuppressLeftCar(t, L'*');
    EXPECT_STREQ(t, L"");
}

TEST(STRTrim, CompleteAndEllipsis) {
    char a[6] = "ab";
    // The size counts the terminator: 6 means five characters. A shorter text is padded to that
    // length, and a longer one, as below, is cut to it.
    STR_Complete(a, 6, '*');
    EXPECT_STREQ(a, "ab***");
    char b[] = "abcdefgh";
    STR_Complete(b, 6, '*');
    EXPECT_STREQ(b, "abcde");
    wchar_t w[4] = L"";
    STR_Complete(w, 4, L'-');
    EXPECT_STREQ(w, L"---");

    struct SCas {
        int max;
        eELLIPSISPOSITION pos;
        const wchar_t* attendu;
    };
    // The maximum counts characters without the terminator, and the three dots are part of it. In
    // the middle position 7 leaves 4 characters, shared 2 and 2; 8 leaves 5, and the odd one goes
    // to the tail. A text that fits is copied whole. A maximum below 3 or an unknown position
    // leaves the destination untouched, which is what the "#" rows check.
    const SCas kCas[] = {
        {7, ELLIPSIS_FIN, L"abcd..."},     {7, ELLIPSIS_MILIEU, L"ab...ij"},
        {7, ELLIPSIS_DEBUT, L"...ghij"},   {8, ELLIPSIS_MILIEU, L"ab...hij"},
        {10, ELLIPSIS_MILIEU, L"abcdefghij"}, {12, ELLIPSIS_FIN, L"abcdefghij"},
        {3, ELLIPSIS_FIN, L"..."},         {3, ELLIPSIS_MILIEU, L"..."},
        {2, ELLIPSIS_FIN, L"#"},           {7, static_cast<eELLIPSISPOSITION>(5), L"#"},
    };
    for (const SCas& c : kCas) {
        wchar_t d[16] = L"#";
        STR_Ellipsis(d, L"abcdefghij", c.max, c.pos);
        EXPECT_STREQ(d, c.attendu) << c.max << " " << c.pos;
        if (c.attendu[0] != L'#') {
            EXPECT_LE(std::wcslen(d), static_cast<size_t>(c.max));
        }
    }
}

TEST(STRTrim, Replace) {
    struct SCas {
        const wchar_t *s, *p, *r, *attendu;
    };
    // Matches are taken from the left without overlap: in "aaa" the first two go and the last 'a'
    // stays. Inserted text is not searched again, or the last row would never end. A null
    // replacement deletes the match.
    const SCas kCas[] = {
        {L"aaaa", L"aa", L"b", L"bb"},          {L"aaa", L"aa", L"b", L"ba"},
        {L"abc", L"x", L"y", L"abc"},           {L"a.b.c", L".", L"::", L"a::b::c"},
        {L"abab", L"ab", L"", L""},             {L"xabx", L"ab", nullptr, L"xx"},
        {L"ab", L"ab", L"abab", L"abab"},
    };
    for (const SCas& c : kCas) {
        SLibere<wchar_t> r{STR_RemplaceW(c.s, c.p, c.r)};
        ASSERT_NE(r.p, nullptr);
        EXPECT_STREQ(r.p, c.attendu) << c.s;
    }
    // An empty pattern or an empty source gives null, whereas a pattern that is merely absent
    // gives a copy of the text.
    EXPECT_EQ(STR_RemplaceW(L"abc", L"", L"x"), nullptr);
    EXPECT_EQ(STR_RemplaceW(L"", L"a", L"x"), nullptr);
}

// ---------------------------------------------------------------------------
// Character classes

TEST(STRClasses, AsciiClasses) {
    for (int c = 0; c < 128; ++c) {
        // The last range stops at '_' (95), so '`' (96) and the signs from '{' to '~' are not
        // punctuation here.
        bool bPonct = (c >= 33 && c <= 47) || (c >= 58 && c <= 64) || (c >= 91 && c <= 95);
        EXPECT_EQ(bPonctuation(c), bPonct) << c;
    }
    EXPECT_TRUE(bPonctuation('!'));
    EXPECT_TRUE(bPonctuation('_'));
    EXPECT_FALSE(bPonctuation('~'));
    EXPECT_FALSE(bPonctuation('`'));
    EXPECT_TRUE(bEstUnChiffreA('7'));
    EXPECT_FALSE(bEstUnChiffreW(L'\u0660'));  // Arabic-Indic zero is not '0'-'9'
    EXPECT_TRUE(bEstUnNombreEntierNaturel(L"0123"));
    // Nothing in an empty text contradicts "digits only", so it is accepted; a caller that needs a
    // value has to test for emptiness itself.
    EXPECT_TRUE(bEstUnNombreEntierNaturel(L""));
    EXPECT_FALSE(bEstUnNombreEntierNaturel(L"-1"));
    EXPECT_TRUE(bExtendedASCII(static_cast<unsigned char>('\xE9')));
    EXPECT_TRUE(bExtendedASCII('\xE9'));  // a signed char counts unsigned
    EXPECT_FALSE(bExtendedASCII('~'));
    EXPECT_TRUE(bUnprintable('\x1F'));
    // As a signed char this byte is -23; compared without conversion it would fall below the space
    // and pass for a control character.
    EXPECT_FALSE(bUnprintable('\xE9'));
    EXPECT_TRUE(bMajusculeA('Q'));
    EXPECT_FALSE(bMajusculeW(L'\u00C9'));
    EXPECT_TRUE(bMinusculeW(L'q'));
    EXPECT_EQ(nGetChiffre(L'7'), 7);

    EXPECT_TRUE(STR_bNeContientRienDeLisibleA(""));
    EXPECT_TRUE(STR_bNeContientRienDeLisibleA(" \t\r\n"));
    // Space, tab, carriage return and line feed count as blank, but a vertical tab or a form feed
    // counts as readable.
    EXPECT_FALSE(STR_bNeContientRienDeLisibleA(" \v "));
    EXPECT_FALSE(STR_bNeContientRienDeLisibleW(L" \f"));
    EXPECT_TRUE(STR_bNeContientRienDeLisibleW(L"\n\n"));

    EXPECT_TRUE(bEstDuTexteRTF("{\\rtf1\\ansi"));
    // The case is ignored and the version digit may be absent, as here, but a 2 in its place is
    // refused below.
    EXPECT_TRUE(bEstDuTexteRTF(L"{\\RTF{x"));
    EXPECT_TRUE(bEstDuTexteRTFW(L"{\\Rtf1"));
    EXPECT_FALSE(bEstDuTexteRTF("{\\rtf2"));
    EXPECT_FALSE(bEstDuTexteRTF("{\\rt"));
    EXPECT_FALSE(bEstDuTexteRTF(static_cast<const char*>(nullptr)));

    EXPECT_TRUE(STR_bIsANSI7("abc~"));
    EXPECT_FALSE(STR_bIsANSI7("ab\xE9"));
    // The length stops the scan before the 8-bit character.
    EXPECT_TRUE(STR_bIsANSI7("ab\xE9", 2));
    EXPECT_FALSE(STR_bIsANSI7('\x80'));

    struct SCas {
        unsigned char b;
        int n;
    };
    // The answer depends on the range of the byte alone and does not validate it: a continuation
    // byte such as 0x80 answers 2, five- and six-byte forms are counted, and 0xFE and 0xFF answer
    // 1.
    for (SCas c : {SCas{0x00, 1}, SCas{0x7F, 1}, SCas{0x80, 2}, SCas{0xBF, 2}, SCas{0xC3, 2}, SCas{0xDF, 2},
                   SCas{0xE0, 3}, SCas{0xEF, 3}, SCas{0xF0, 4}, SCas{0xF7, 4}, SCas{0xF8, 5}, SCas{0xFB, 5},
                   SCas{0xFC, 6}, SCas{0xFD, 6}, SCas{0xFE, 1}, SCas{0xFF, 1}})
        EXPECT_EQ(STR_nGetNbByteUTF8(c.b), c.n) << int(c.b);

    EXPECT_EQ(STR_ToAnsi7(L'a', '?'), 'a');
    EXPECT_EQ(STR_ToAnsi7(L'\u00E9', '?'), '?');
    EXPECT_EQ(STR_FromAnsi7('\x7F', L'?'), L'\x7F');
    EXPECT_EQ(STR_FromAnsi7('\xE9', L'?'), L'?');
}

// ---------------------------------------------------------------------------
// Conversions, against python3's codecs

TEST(STRConversion, ToCP1252AgreesWithPython) {
    std::map<int, int> encodables;
    ASSERT_TRUE(bPeerEncodables("cp1252", 0x2200, encodables));
    for (auto [c, b] : encodables) {
        // The flag is cleared for each character, so a 1 can only come from the call just made.
        int used = 0;
        EXPECT_EQ(static_cast<unsigned char>(STR_ToCP1252(static_cast<wchar_t>(c), '#', &used)), b) << c;
        EXPECT_EQ(used, 0);
    }
    for (int c = 0; c < 0x2200; ++c) {
        // What python can encode was checked above; everything else must give the replacement and
        // raise the flag.
        if (encodables.count(c) || (c >= 0xD800 && c < 0xE000)) continue;
        int used = 0;
        ASSERT_EQ(STR_ToCP1252(static_cast<wchar_t>(c), '#', &used), '#') << c;
        ASSERT_EQ(used, 1);
    }
    EXPECT_EQ(STR_ToCP1252(L'\u0100', '?', nullptr), '?');

    int used = 0;
    char buf[4];
    // With a null in place of the replacement character, '?' is used.
    EXPECT_EQ(STR_WideCharToCP1252(L"\u0100", 1, buf, 4, nullptr, &used), 1);
    EXPECT_EQ(buf[0], '?');
    EXPECT_EQ(used, 1);
    EXPECT_EQ(STR_FromCP1252(0x80), L'\u20AC');
    // Decoding gives byte 0x81 a character, yet the membership test says that this character is
    // not in the page.
    EXPECT_EQ(STR_FromCP1252(0x81), L'\u0081');
    EXPECT_FALSE(STR_bIsCp1252(L'\u0081'));
}

TEST(STRConversion, CodePagesAgreeWithPython) {
    // Every byte of code pages 1252 (through the library's table) and 1251
    // (through iconv), decoded by the library and by python.
    for (int cp : {1252, 1251, 1250}) {
        std::vector<int> v;
        ASSERT_TRUE(bPeerParOctet("cp" + std::to_string(cp), "def f(c): return ord(c)", v));
        // The loop below indexes v by byte, so a short answer has to stop the test here.
        ASSERT_EQ(v.size(), 256u);
        for (int b = 1; b < 256; ++b) {
            int py = v[b];
            wchar_t w = STR_CharToWChar(static_cast<char>(b), 0, cp);
            // These bytes are compared with their own value and not with python's answer. In the
            // other pages a byte python cannot decode has a negative entry and is skipped.
            if (cp == 1252 && kIndefinisCP1252.count(b)) {
                EXPECT_EQ(w, b);  // the five undefined bytes keep their value
            } else if (py >= 0) {
                EXPECT_EQ(w, py) << cp << " " << b;
                // The way back is tried only for bytes python decodes, so each of them must return
                // to the same byte.
                EXPECT_EQ(static_cast<unsigned char>(STR_WCharToAChar(w, 0, cp)), b) << cp << " " << b;
            }
        }
    }
    EXPECT_EQ(STR_WCharToAChar(L'\u4E2D', 0, 1251), '?');
}

TEST(STRConversion, HeapConversions) {
    wchar_t* w = nullptr;
    int len = -1;
    // n = -1 converts the terminator too and counts it.
    ASSERT_TRUE(__STR_CharToWChar("caf\xE9", -1, 1252, &w, &len, 0));
    EXPECT_EQ(len, 5);
    EXPECT_STREQ(w, L"caf\u00E9");
    std::free(w);
    // The length given is the length reported, without the terminator, but the block is terminated
    // all the same.
    ASSERT_TRUE(__STR_CharToWChar("caf\xE9", 3, 1252, &w, &len, 0));
    EXPECT_EQ(len, 3);
    EXPECT_STREQ(w, L"caf");
    std::free(w);
    // Length 0 succeeds with an allocated empty text, which still has to be freed.
    ASSERT_TRUE(__STR_CharToWChar("x", 0, 1252, &w, &len, 0));
    EXPECT_STREQ(w, L"");
    std::free(w);

    // A refused conversion: null text, length 0, false.
    w = reinterpret_cast<wchar_t*>(8);
    // The pointer and the length start with values that no refusal should leave, so the checks
    // below prove that both are overwritten. The dummy pointer is never read.
    len = 9;
    EXPECT_FALSE(__STR_CharToWChar("\xFF\xFF", 2, 932, &w, &len, 9));
    EXPECT_EQ(w, nullptr);
    EXPECT_EQ(len, 0);
    EXPECT_FALSE(__STR_CharToWChar(nullptr, -1, 1252, &w, &len, 0));

    // The escape ends at 'u', which is no hex digit, so the first byte is 0x80, the euro sign in
    // page 1252.
    ASSERT_TRUE(STR_CharToWChar(&w, "\x80uro"));
    EXPECT_STREQ(w, L"\u20ACuro");
    std::free(w);

    char* a = nullptr;
    ASSERT_TRUE(__STR_WCharToChar(L"\u00E9t\u00E9", -1, &a, &len, 65001));
    // Two bytes for each accented letter, one for the 't' and one for the terminator.
    EXPECT_EQ(len, 6);
    EXPECT_STREQ(a, "\xC3\xA9t\xC3\xA9");
    std::free(a);
    ASSERT_TRUE(STR_WCharToChar_AnyCodepage(L"\u0416", 1, &a, &len, 1251));
    EXPECT_EQ(len, 1);
    EXPECT_STREQ(a, "\xC6");
    std::free(a);
    ASSERT_TRUE(STR_CharToWChar_AnyCodepage("\xC3\xA9", 2, 65001, &w, &len, 0));
    EXPECT_STREQ(w, L"\u00E9");
    std::free(w);

    // Equal pages: a plain copy whose length leaves the terminator out; a
    // converting call with -1 counts it.
    ASSERT_TRUE(STR_CharToChar_AnyCodepage("caf\xE9", -1, 1252, &a, &len, 1252));
    EXPECT_EQ(len, 4);
    EXPECT_STREQ(a, "caf\xE9");
    std::free(a);
    ASSERT_TRUE(STR_CharToChar_AnyCodepage("caf\xE9", -1, 1252, &a, &len, 65001));
    // Three letters, two bytes for the accented one, and the terminator.
    EXPECT_EQ(len, 6);
    EXPECT_STREQ(a, "caf\xC3\xA9");
    std::free(a);
    ASSERT_TRUE(STR_CharToChar_AnyCodepage("ab", 1, 1252, &a, &len, 1252));
    EXPECT_STREQ(a, "a");
    std::free(a);
}

TEST(STRConversion, RoundTripCompatibilityAgreesWithPython) {
    const wchar_t* kTextes[] = {L"caf\u00E9", L"\u20AC\u0152", L"\u0416\u0435", L"\u4E2D", L"a\u0100", L"\u0081"};
    const int kPages[] = {1252, 1251, 1250};
    // One python run: each argument is "page:hex,hex,...", the answer one
    // 0 or 1 per argument.
    std::string args;
    // Both loops nest pages and texts in the same order, because an answer is matched to its case
    // by position alone.
    for (int cp : kPages) {
        for (const wchar_t* t : kTextes) {
            args += " " + std::to_string(cp) + ":";
            // The code points are sent in decimal, which int(x) reads on the other side. The comma
            // after the last one leaves an empty piece that the "if x" drops.
            for (const wchar_t* q = t; *q; ++q) args += std::to_string(static_cast<int>(*q)) + ",";
        }
    }
    // A text is compatible when encoding and decoding give it back unchanged; one that cannot be
    // encoded answers 0 instead of ending the run, so there is still one digit per argument.
    const char* kProgramme =
        "import sys\n"
        "out = []\n"
        "for a in sys.argv[1:]:\n"
        "    cp, pts = a.split(':')\n"
        "    s = ''.join(chr(int(x)) for x in pts.split(',') if x)\n"
        "    try: out.append('1' if s.encode('cp' + cp).decode('cp' + cp) == s else '0')\n"
        "    except UnicodeError: out.append('0')\n"
        "print(''.join(out))\n";
    std::string out;
    ASSERT_TRUE(bPeerPython(kProgramme, args, out));
    size_t k = 0;
    for (int cp : kPages) {
        for (const wchar_t* t : kTextes) {
            // Checked before out[k] is read, in case python printed fewer digits than there are
            // cases.
            ASSERT_LT(k, out.size());
            EXPECT_EQ(bAnsiCompatible(t, cp), out[k] == '1') << cp << " " << sPoints(t, std::wcslen(t));
            ++k;
        }
    }
    // The euro sign is accepted though ISO 8859-1 lacks it: the set tested is wider than the name
    // says.
    EXPECT_TRUE(bLatin1(L"\u00E9\u20AC"));
    EXPECT_FALSE(bLatin1(L"\u0416"));
    EXPECT_TRUE(bLatin1(nullptr));
    EXPECT_TRUE(bAnsiCompatible(L"", 1251));
}

TEST(STRConversion, CurrentCodePageFollowsTheLocaleService) {
    CHostInfoLocale locale;
    // The service pointer is static and shared, while locale dies with this test; the previous
    // value is kept here and put back on the last line.
    IInfoLocale* avant = CInformationDLL::ms_piInfoLocale;
    CInformationDLL::ms_piInfoLocale = &locale;
    locale.SetCodePage(1251);
    wchar_t* w = nullptr;
    ASSERT_TRUE(STR_CharToWChar_CurrentCharset(&w, "\xC6", 0, -1));
    EXPECT_STREQ(w, L"\u0416");
    std::free(w);
    w = reinterpret_cast<wchar_t*>(8);
    // A null source succeeds here with a null text, whereas __STR_CharToWChar reports it as a
    // failure.
    EXPECT_TRUE(STR_CharToWChar_CurrentCharset(&w, nullptr, 0, -1));
    EXPECT_EQ(w, nullptr);
    // The byte 0xE9 is U+0439 in page 1251 and U+00E9 in 1252, so the result tells which page was
    // used.
    EXPECT_EQ(STR_CharToWChar_CurrentCharset('\xE9', 0), L'\u0439');
    char* a = nullptr;
    ASSERT_TRUE(STR_WCharToChar_CurrentCharset(&a, L"\u0439", -1));
    EXPECT_STREQ(a, "\xE9");
    std::free(a);
    // Code page -1 is the service's current page.
    EXPECT_EQ(STR_CharToWChar('\xE9', 0, -1), L'\u0439');
    locale.SetCodePage(1252);
    // The new page applies from the next call on, so the page is read at each conversion.
    EXPECT_EQ(STR_CharToWChar('\xE9', 0, -1), L'\u00E9');
    CInformationDLL::ms_piInfoLocale = avant;
}

// ---------------------------------------------------------------------------
// Formatted length estimate

namespace {
int nEstimeW(const wchar_t* f, ...) {
    va_list args;
    va_start(args, f);
    // The template's character type decides how "%s" and "%S" are read: here "%s" takes a wide
    // text and "%S" an 8-bit one, and in the char version below it is the reverse.
    int n = STRG_nCalculeLongueurPrintf<wchar_t>(f, args);
    va_end(args);
    return n;
}
int nEstimeA(const char* f, ...) {
    va_list args;
    va_start(args, f);
    int n = STRG_nCalculeLongueurPrintf<char>(f, args);
    va_end(args);
    return n;
}
}  // namespace

// Literal characters count one each, an integer or a pointer 32 and a floating value 512 unless
// width and precision ask for more, and a text its real length. The result is an estimate to
// allocate by, not the exact length.
TEST(STRPrintf, EstimateTable) {
    EXPECT_EQ(nEstimeW(L"%d items", 3), 32 + 6);
    // A null text counts as the six characters of "(null)".
    EXPECT_EQ(nEstimeW(L"%s", static_cast<const wchar_t*>(nullptr)), 6);
    EXPECT_EQ(nEstimeW(L"%.3s", L"abcdef"), 3);
    // For a text the precision limits the length first, then the width sets the minimum: 3
    // characters in a field of 10 give 10.
    EXPECT_EQ(nEstimeW(L"%10.3s", L"abcdef"), 10);
    EXPECT_EQ(nEstimeW(L"%5c", L'x'), 5);
    EXPECT_EQ(nEstimeW(L"%c", L'x'), 2);
    EXPECT_EQ(nEstimeW(L"100%%"), 4);
    EXPECT_EQ(nEstimeW(L"ab%"), 2);  // a lone '%' at the end adds nothing
    EXPECT_EQ(nEstimeW(L"%#x", 255), 2 + 32);
    EXPECT_EQ(nEstimeW(L"%*d", 40, 1), 40);
    // A negative width taken from an argument means left alignment, so its absolute value counts.
    EXPECT_EQ(nEstimeW(L"%-*d", -40, 1), 40);
    // For numbers width and precision are added, and the sum is used when it exceeds the fixed
    // allowance: 20 + 30 beats 32, and below 20 + 600 beats 512.
    EXPECT_EQ(nEstimeW(L"%20.30d", 1), 50);
    EXPECT_EQ(nEstimeW(L"%.*s", 2, L"abcdef"), 2);
    EXPECT_EQ(nEstimeW(L"%f", 1.5), 512);
    EXPECT_EQ(nEstimeW(L"%20.600f", 1.5), 620);
    EXPECT_EQ(nEstimeW(L"%S", "abcd"), 4);
    EXPECT_EQ(nEstimeW(L"%hs|%ls", "abc", L"de"), 3 + 1 + 2);
    EXPECT_EQ(nEstimeW(L"%s", L""), 1);
    // Arguments are consumed with their sizes: what follows reads the
    // right one.
    EXPECT_EQ(nEstimeW(L"%I64d%lld%zu%s", 1LL, 2LL, size_t{3}, L"abcdef"), 96 + 6);
    EXPECT_EQ(nEstimeW(L"%p %s", static_cast<void*>(nullptr), L"xyz"), 32 + 1 + 3);
    // Five integers of 32, each followed by a space, then the three letters. A size read wrongly
    // would shift the arguments and spoil the last text.
    EXPECT_EQ(nEstimeW(L"%jd %td %Zd %qd %Id %s", intmax_t{1}, ptrdiff_t{2}, size_t{3}, 4LL, size_t{5}, L"abc"),
              5 * 33 + 3);
    EXPECT_EQ(nEstimeW(L"%I64f %llf %s", 1.0, 2.0, L"ab"), 512 + 1 + 512 + 1 + 2);  // doubles, whatever the size
    EXPECT_EQ(nEstimeW(L"%E %F %a %A", 1.0, 2.0, 3.0, 4.0), 4 * 512 + 3);
    EXPECT_EQ(nEstimeW(L"%e %s", 1.0, L"ab"), 512 + 1 + 2);
    // A long double is read as one, so the text after it is the right one.
    EXPECT_EQ(nEstimeW(L"%Lf %s", 1.5L, L"abcdefghij"), 512 + 1 + 10);

    EXPECT_EQ(nEstimeA("%s", "abc"), 3);
    // In an 8-bit format "%S" takes a wide text, the opposite of the wide format above.
    EXPECT_EQ(nEstimeA("%S", L"abcde"), 5);
    EXPECT_EQ(nEstimeA("%ls", L"ab"), 2);
    EXPECT_EQ(nEstimeA("%s", static_cast<const char*>(nullptr)), 6);
    EXPECT_EQ(nEstimeA("x%dy", 1), 34);
    EXPECT_EQ(nEstimeA("%jd %s", intmax_t{5}, "abc"), 32 + 1 + 3);
    // What the estimate cannot follow argument by argument answers -1 (the
    // callers then let the formatter size the text): a size or conversion
    // outside the table, "%n", positional arguments; and for the platform's
    // 8-bit printf the Windows-only sizes, which it reads otherwise.
    const struct {
        // Each row holds one case in both widths. They differ only in the last, since the wide
        // version accepts "I64" and the 8-bit one refuses it.
        const wchar_t* w;
        const char* a;
    } refus[] = {{L"%y %s", "%y %s"}, {L"%n %s", "%n %s"}, {L"%hhs %s", "%hhs %s"}, {L"%Ld %s", "%Ld %s"},
                 {L"%1$s %s", "%1$s %s"}, {L"%*1$d %s", "%*1$d %s"}, {L"%wd %s", "%I64d %s"}};
    for (const auto& r : refus) {
        // The "%s" that follows could be measured alone, but one refused conversion voids the
        // whole estimate: the position of the next argument is no longer known.
        EXPECT_EQ(nEstimeW(r.w, 1, L"x"), -1) << r.a;
        EXPECT_EQ(nEstimeA(r.a, 1, "x"), -1) << r.a;
    }
    EXPECT_EQ(nEstimeA("%llf", 1.5L), -1);  // a long double for the platform, a double for Windows
}
