// The owned string classes CTString and CTStringAnsi, under the "C" locale,
// with the stand-in host's locale service for case and accents.
#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <functional>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "base/runtime/DLLExecution.h"
#include "base/strings/kldstr.h"
#include "base/strings/Tstring.h"
#include "base/testing/TestSupport.h"
#include "base/text/CodePage.h"
#include "base/text/STR.h"
#include "host/services/HostInfoLocale.h"
#include "host/services/HostStrMemAlloc.h"

namespace {
class Tstring : public CFixtureLocale {
private:
    // As a member it is set up anew for each test. The 8-bit case functions and the number formats
    // depend on this locale.
    CLocaleGardee m_gardeLocale{LC_ALL, "C"};
};

// One operation on one string. The lambda cannot be printed, so nom is what identifies a failing
// row.
struct SCas {
    const wchar_t* depart;
    std::function<void(CTString&)> op;
    const wchar_t* attendu;
    const char* nom;
};

// Runs each row on a fresh string, so the rows do not depend on their order. The length is checked
// besides the text, since a stored size out of step with the terminator would not show in the text
// alone.
void Verifie(const SCas* cas, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        CTString s(cas[i].depart);
        cas[i].op(s);
        EXPECT_STREQ(s.pszGet(), cas[i].attendu) << cas[i].nom;
        EXPECT_EQ(s.nTaille(), static_cast<long>(wcslen(cas[i].attendu))) << cas[i].nom;
    }
}

// Gives the UTF-8 bytes that stat, unlink and access need. The length of -1 converts the
// terminator too, so buf can be read as a C string; a failed conversion gives an empty result.
std::string Utf8(const wchar_t* w) {
    char buf[4096];
    int n = WideCharToMultiByte(65001, 0, w, -1, buf, sizeof(buf), nullptr, nullptr);
    return n > 0 ? std::string(buf) : std::string();
}
}  // namespace

TEST_F(Tstring, StorageAndEmptyText) {
    CTString a, b(L"");
    EXPECT_EQ(a.pszGet(), b.pszGet());  // the shared static empty text
    EXPECT_EQ(a.nTaille(), 0);
    CTString s(L"abc");
    // Kept for its address. A pointer from pszGet should not be held across a change of length, as
    // the block may be replaced.
    const wchar_t* bloc = s.pszGet();
    s.Set(L"xyz");  // same length: the block is kept
    EXPECT_EQ(s.pszGet(), bloc);
    EXPECT_STREQ(s.pszGet(), L"xyz");
    s.Set(L"");  // an empty text frees the block
    EXPECT_EQ(s.pszGet(), a.pszGet());
    EXPECT_EQ(s.cGetChar(0), 0);
    // An empty string points to the shared static text, so a write here would change every other
    // empty string.
    s.SetChar(0, L'x');  // nothing to write into
    EXPECT_EQ(s.nTaille(), 0);

    // The three characters are copied with the zero among them. nTaille stops at that zero and
    // gives 1, but the b behind it can still be read by index.
    s.SetFromBinary(L"a\0b", 3);
    EXPECT_EQ(s.nTaille(), 1);
    EXPECT_EQ(s.cGetChar(2), L'b');
    s.Set(L"abcdef", 3ul);
    EXPECT_STREQ(s.pszGet(), L"abc");
    // The count is an upper limit: the copy stops at the terminator after two characters, not at
    // ten.
    s.Set(L"ab", 10ul);
    EXPECT_STREQ(s.pszGet(), L"ab");
    // A null part is skipped and does not end the list, so "bc" and "d" are still joined.
    s.Set(L"a", nullptr, L"bc", L"d");
    EXPECT_STREQ(s.pszGet(), L"abcd");
    // The old block must stay alive until the new text has been copied from it.
    s.Set(s.pszGet() + 1);  // a text inside the string's own block
    EXPECT_STREQ(s.pszGet(), L"bcd");
    // Both parts point into the string: "cd" from the second character on, then "bcd" whole, five
    // characters in all. Neither may be overwritten before it has been read.
    s.Set(s.pszGet() + 1, s.pszGet(), nullptr);  // same total length, read from the block
    EXPECT_STREQ(s.pszGet(), L"cdbcd");
    s.SetChar(1, L'X');
    EXPECT_STREQ(s.pszGet(), L"cXbcd");
    // In a text of five characters index 5 is the terminator, and replacing it would leave the
    // text without an end.
    s.SetChar(5, L'Y');  // over the terminator: refused
    EXPECT_EQ(s.nTaille(), 5);
    s = s;
    EXPECT_STREQ(s.pszGet(), L"cXbcd");
    s = L'q';
    EXPECT_STREQ(s.pszGet(), L"q");
    s.SetI4(-123);
    EXPECT_STREQ(s.pszGet(), L"-123");
    // The smallest 64-bit value has no positive counterpart in its own type, so a conversion that
    // simply negates it would overflow. It is written as a subtraction because the literal
    // 9223372036854775808 does not fit a signed type.
    s.SetI8(-9223372036854775807L - 1);
    EXPECT_STREQ(s.pszGet(), L"-9223372036854775808");

    CTString t(L"1", L"2", L"3");
    CTString u(t);
    EXPECT_TRUE(u == t);
    // The text changes owner, which leaves t empty.
    u.Transfert(t);
    EXPECT_STREQ(u.pszGet(), L"123");
    EXPECT_EQ(t.nTaille(), 0);
    // The string takes over the malloc block, so the test does not free it. There is room for
    // three characters; the size is declared as one, and wcscpy then writes "z" and its
    // terminator.
    u.SetBuffer(static_cast<wchar_t*>(malloc(3 * sizeof(wchar_t))));
    u._SetBufferSize(1);
    wcscpy(const_cast<wchar_t*>(u.pszGet()), L"z");
    EXPECT_STREQ(u.pszGet(), L"z");
    // The sum is a new string; u itself is still "z" two lines below.
    EXPECT_STREQ((u + L"ut").pszGet(), L"zut");
    EXPECT_TRUE(u != CTString(L"y"));
    EXPECT_TRUE(u == L"z");
}

TEST_F(Tstring, CountedStrings) {
    IStrMemAlloc* piAvant = CInformationModule::ms_piStrMemAlloc;
    CInformationModule::ms_piStrMemAlloc = &CHostStrMemAlloc::s_Instance();
    {
        CXYString<wchar_t> x(L"compt\u00E9"), vide;
        CTString s(L"avant");
        s.Set(x);
        EXPECT_STREQ(s.pszGet(), L"compt\u00E9");
        s.Add(&x);
        EXPECT_STREQ(s.pszGet(), L"compt\u00E9compt\u00E9");
        // An empty counted string and a null pointer both add nothing: the length stays at twice
        // six.
        s.Add(vide);
        s.Add(static_cast<const CXYString<wchar_t>*>(nullptr));
        EXPECT_EQ(s.nTaille(), 12);
        s.Set(&vide);
        EXPECT_EQ(s.nTaille(), 0);
        CTString t;
        t.Add(x);  // on an empty string
        EXPECT_STREQ(t.pszGet(), L"compt\u00E9");
        t.Set(static_cast<const CXYString<wchar_t>*>(nullptr));
        EXPECT_EQ(t.nTaille(), 0);
        // The reverse goes through pszGet.
        CXYString<wchar_t> y(s.pszGet());
        EXPECT_EQ(y.nGetLength(), 0);
    }
    CInformationModule::ms_piStrMemAlloc = piAvant;
}

TEST_F(Tstring, EightBitSources) {
    // Byte 0x80 is the euro sign in code page 1252 but a control character in Latin-1, so it tells
    // a real 1252 conversion from a plain widening of bytes.
    CTString s("caf\xE9 \x80");  // code page 1252
    EXPECT_STREQ(s.pszGet(), L"caf\u00E9 \u20AC");
    // A length of -1 reads up to the terminator. The two bytes C3 A9 become a single character.
    s.SetANSIEx("caf\xC3\xA9", -1, 65001);
    EXPECT_STREQ(s.pszGet(), L"caf\u00E9");
    // Here the length counts source bytes, so the text stops after "abc".
    s.SetANSIEx("abcdef", 3, 1252);
    EXPECT_STREQ(s.pszGet(), L"abc");
    s.SetANSIEx("\xE9", -1, static_cast<unsigned>(-1));  // the service's current code page
    EXPECT_STREQ(s.pszGet(), L"\u00E9");
    s.SetANSIEx("", -1, 1252);
    EXPECT_EQ(s.nTaille(), 0);
    s.SetANSIEx(nullptr, -1, 1252);
    EXPECT_EQ(s.nTaille(), 0);
}

// Several rows pass the string's own text as the argument, where the source must be read before
// the block is replaced. A count that takes in the terminator, as in Add of "abc" with 4, must not
// lengthen the text: "x" becomes "xabc", four characters long.
TEST_F(Tstring, AppendInsertCutPad) {
    // In Ellipse the three dots count towards the limit. A limit of 7 leaves four characters:
    // "abcd..." at the end, "ab...ij" in the middle. A limit of 8 leaves five, and the odd one
    // goes to the tail: "ab...hij". Below 3 the dots do not fit and the result is empty. Insert
    // takes -1 for the whole text, and a position past the end appends.
    const SCas cas[] = {
        {L"x", [](CTString& s) { s.Add(L"abc", 4); }, L"xabc", "Add counts no terminator"},
        {L"", [](CTString& s) { s.Add(L"abc", 4); }, L"abc", "Add on empty"},
        {L"", [](CTString& s) { s.Add(L"", 1); }, L"", "Add of an empty text"},
        {L"", [](CTString& s) { s.Add(L'\0'); }, L"", "Add of 0"},
        {L"ab", [](CTString& s) { s.Add(L'c'); }, L"abc", "Add a character"},
        {L"ab", [](CTString& s) { s.Add(static_cast<const wchar_t*>(nullptr)); }, L"ab", "Add null"},
        {L"ab", [](CTString& s) { s.Add(L"c", nullptr, L"d"); }, L"abcd", "Add three"},
        {L"ab", [](CTString& s) { s.Add(s.pszGet()); }, L"abab", "Add itself"},
        {L"ab", [](CTString& s) { s.AddI4(-7); s.AddI8(8); }, L"ab-78", "Add numbers"},
        {L"abc", [](CTString& s) { s.Insert(L"xy", -1, 1); }, L"axybc", "Insert at 1"},
        {L"abc", [](CTString& s) { s.Insert(L"xy", -1, 10); }, L"abcxy", "Insert past the end"},
        {L"abc", [](CTString& s) { s.Insert(L"xyz", 2, 0); }, L"xyabc", "Insert two characters"},
        {L"", [](CTString& s) { s.Insert(L"xyz", 2, 5); }, L"xy", "Insert on empty"},
        {L"bc", [](CTString& s) { s.Insert(L'a'); }, L"abc", "Insert a character"},
        {L"12", [](CTString& s) { s.Complete(5, L'0'); }, L"12000", "Complete pads"},
        {L"1234567", [](CTString& s) { s.Complete(5, L'0'); }, L"12345", "Complete cuts"},
        {L"", [](CTString& s) { s.Complete(3, L'*'); }, L"***", "Complete on empty"},
        {L"abcde", [](CTString& s) { s.Coupe(1, 2); }, L"ade", "Coupe inside"},
        {L"abcde", [](CTString& s) { s.Coupe(3, 10); }, L"abc", "Coupe past the end"},
        {L"abcde", [](CTString& s) { s.Coupe(9, 1); }, L"abcde", "Coupe from past the end"},
        {L"abcde", [](CTString& s) { s.Tronque(2); }, L"ab", "Tronque"},
        {L"abcde", [](CTString& s) { s.Tronque(9); }, L"abcde", "Tronque past the end"},
        {L"abcde", [](CTString& s) { s.TronqueDebut(2); }, L"cde", "TronqueDebut"},
        {L" \t ab c\n ", [](CTString& s) { s.Trim(); }, L"ab c", "Trim"},
        {L"xxaxbxx", [](CTString& s) { s.Trim(L'x'); }, L"axb", "Trim a character"},
        {L"xxaxx", [](CTString& s) { s.LTrim(L'x'); }, L"axx", "LTrim"},
        {L"xxaxx", [](CTString& s) { s.RTrim(L'x'); }, L"xxa", "RTrim"},
        {L"ab\t  ", [](CTString& s) { s.SansEspace(); }, L"ab\t", "SansEspace"},
        {L"abc", [](CTString& s) { s.Renverse(); }, L"cba", "Renverse"},
        {L"a b", [](CTString& s) { s.Insecable(); }, L"a\u00A0b", "Insecable"},
        {L"", [](CTString& s) { s.Ellipse(L"abcdefghij", 7, ELLIPSIS_FIN); }, L"abcd...", "Ellipse at the end"},
        {L"", [](CTString& s) { s.Ellipse(L"abcdefghij", 7, ELLIPSIS_MILIEU); }, L"ab...ij", "Ellipse in the middle"},
        {L"", [](CTString& s) { s.Ellipse(L"abcdefghij", 8, ELLIPSIS_MILIEU); }, L"ab...hij", "Ellipse, even"},
        {L"", [](CTString& s) { s.Ellipse(L"abcdefghij", 7, ELLIPSIS_DEBUT); }, L"...ghij", "Ellipse at the start"},
        {L"", [](CTString& s) { s.Ellipse(L"abcdefghij", 10, ELLIPSIS_FIN); }, L"abcdefghij", "Ellipse, fits"},
        {L"abcdefghij", [](CTString& s) { s.Ellipse(s.pszGet(), 6, ELLIPSIS_FIN); }, L"abc...", "Ellipse of itself"},
        {L"xyz", [](CTString& s) { s.Ellipse(nullptr, 6, ELLIPSIS_FIN); }, L"", "Ellipse of null"},
        {L"xyz", [](CTString& s) { s.Ellipse(L"abcdef", 2, ELLIPSIS_FIN); }, L"", "Ellipse below 3"},
    };
    Verifie(cas, std::size(cas));
}

TEST_F(Tstring, CaseAccentsAndStandardForm) {
    // Accented letters change case although the C locale is "C", because the wide class asks the
    // locale service. SetStandard removes accents and raises case in one step. The flag given to
    // MapStringEx drops the spaces as well as the punctuation, so "a, b. c" becomes "abc".
    const SCas cas[] = {
        {L"D\u00E9j\u00E0 vu", [](CTString& s) { s.Majuscule(); }, L"D\u00C9J\u00C0 VU", "Majuscule"},
        {L"\u00C9T\u00C9", [](CTString& s) { s.Minuscule(); }, L"\u00E9t\u00E9", "Minuscule"},
        {L"D\u00E9j\u00E0 vu", [](CTString& s) { s.SansAccent(); }, L"Deja vu", "SansAccent"},
        {L"", [](CTString& s) { s.SetStandard(L"\u00E9cole"); }, L"ECOLE", "SetStandard"},
        {L"\u00E9t\u00E9", [](CTString& s) { s.SetStandard(s.pszGet()); }, L"ETE", "SetStandard in place"},
        {L"a, b. c", [](CTString& s) { s.MapStringEx(0x004); }, L"abc", "MapStringEx drops punctuation"},
    };
    Verifie(cas, std::size(cas));
}

TEST_F(Tstring, Extracting) {
    // Counts larger than the text are cut down to it, and a start at or past the end gives an
    // empty string, so callers need not check the length first.
    CTString s(L"abc");
    EXPECT_STREQ(s.clDroite(10).pszGet(), L"abc");
    EXPECT_STREQ(s.clDroite(2).pszGet(), L"bc");
    EXPECT_STREQ(s.clDroite(0).pszGet(), L"");
    EXPECT_STREQ(s.clGauche(2).pszGet(), L"ab");
    EXPECT_STREQ(s.clGauche(10).pszGet(), L"abc");
    EXPECT_STREQ(s.clMilieu(5).pszGet(), L"");
    EXPECT_STREQ(s.clMilieu(1).pszGet(), L"bc");
    EXPECT_STREQ(s.clMilieu(1, 1).pszGet(), L"b");
    EXPECT_STREQ(s.clMilieu(1, 9).pszGet(), L"bc");
    EXPECT_STREQ(s.clMilieu(3, 1).pszGet(), L"");
    CTString n(L"0123ab45");
    // Takes the leading run of characters from the set. It stops at the a, so the digits 45
    // further on are not picked up.
    EXPECT_STREQ(n.clContientUniquement(L"0123456789").pszGet(), L"0123");
    // The reverse: the run ends at the first character that is in the set.
    EXPECT_STREQ(n.clExclu(L"ab").pszGet(), L"0123");

    const wchar_t* src = L"a/b/c";
    CTString t;
    // The Debut functions keep what comes before the separator and answer the rest after it; the
    // Fin functions keep what comes after and answer that same place. Premier cuts at the first
    // separator and Dernier at the last: "a/b/c" is "a" and "b/c", or "a/b" and "c".
    struct {
        const wchar_t* (CTString::*f)(const wchar_t*, wchar_t);
        const wchar_t* texte;
        const wchar_t* reste;  // null: a null result
        const char* nom;
    } cas[] = {
        {&CTString::pszSetDebutPremier, L"a", L"b/c", "DebutPremier"},
        {&CTString::pszSetDebutDernier, L"a/b", L"c", "DebutDernier"},
        {&CTString::pszSetFinPremier, L"b/c", L"b/c", "FinPremier"},
        {&CTString::pszSetFinDernier, L"c", L"c", "FinDernier"},
        {&CTString::pszSetDebutPremierExistant, L"a", L"b/c", "DebutPremierExistant"},
        {&CTString::pszSetFinDernierExistant, L"c", L"c", "FinDernierExistant"},
    };
    for (auto& c : cas) {
        const wchar_t* r = (t.*c.f)(src, L'/');
        EXPECT_STREQ(t.pszGet(), c.texte) << c.nom;
        EXPECT_STREQ(r, c.reste) << c.nom;
    }
    // Without the character: all of s and null, or empty and s.
    EXPECT_EQ(t.pszSetDebutPremier(L"abc", L'/'), nullptr);
    EXPECT_STREQ(t.pszGet(), L"abc");
    EXPECT_EQ(t.pszSetFinDernier(L"abc", L'/'), nullptr);
    EXPECT_STREQ(t.pszGet(), L"abc");
    const wchar_t* sans = L"abc";
    // The address is compared, not the text: the caller gets back its own pointer, unmoved.
    EXPECT_EQ(t.pszSetDebutDernierExistant(sans, L'/'), sans);
    EXPECT_STREQ(t.pszGet(), L"");
    EXPECT_EQ(t.pszSetFinPremierExistant(sans, L'/'), sans);
    EXPECT_STREQ(t.pszGet(), L"");
}

TEST_F(Tstring, SearchingAndComparing) {
    CTString s(L"abcabc");
    EXPECT_EQ(s.nPos(L'c'), 2);
    // The search may begin on any index, and the result still counts from the start of the string,
    // not from that index.
    EXPECT_EQ(s.nPos(L'c', 3), 5);
    EXPECT_EQ(s.nPos(L'c', 6), -1);
    EXPECT_EQ(s.nPos(L'c', 7), -1);  // past the end
    EXPECT_EQ(s.nPos(L"bc", 2), 4);
    EXPECT_EQ(s.nRPos(L'a'), 3);
    EXPECT_EQ(s.nRPos(L"bc"), 4);
    // An empty pattern is not found, rather than found at the end.
    EXPECT_EQ(s.nRPos(L""), -1);
    EXPECT_EQ(CTString(L"aaa").nRPos(L"aa"), 1);  // occurrences may overlap
    EXPECT_EQ(s.nUpPos(L"BCA"), 1);
    EXPECT_EQ(s.nUpPos(L"BC", 2), 4);
    // Gives the lowest index that holds any character of the set. The x does not occur, so the
    // first c, at 2, decides.
    EXPECT_EQ(s.nPosParmi(L"xc"), 2);
    EXPECT_EQ(s.nPosParmi(L"xy"), -1);
    // Counting goes on after each match, so "aaaa" holds two "aa", at 0 and 2. This differs from
    // nRPos above, which accepts a match that overlaps another.
    EXPECT_EQ(CTString(L"aaaa").nNbOcc(L"aa"), 2);
    EXPECT_EQ(s.nNbOcc(L""), 0);
    EXPECT_EQ(CTString().nPos(L'a'), -1);
    EXPECT_TRUE(s.bCommencePar(L"abc"));
    EXPECT_FALSE(s.bCommencePar(L"abd"));
    EXPECT_TRUE(s.bTerminePar(L"cabc"));
    // A suffix longer than the text has to be refused first, or the comparison would begin before
    // the start of the text.
    EXPECT_FALSE(s.bTerminePar(L"abcabcabc"));
    EXPECT_TRUE(s.bTerminePar(L'c'));
    EXPECT_FALSE(CTString().bTerminePar(L'c'));

    // Case and accents ignored through the locale service.
    EXPECT_TRUE(CTString(L"Ecole").bEstEgalI(L"\u00E9cole"));
    EXPECT_TRUE(CTString(L"").bEstEgalI(L""));
    EXPECT_FALSE(CTString(L"").bEstEgalI(L"a"));
    // A common beginning is not equality: the lengths have to agree too.
    EXPECT_FALSE(CTString(L"Ecole").bEstEgalI(L"Ecoles"));
    EXPECT_TRUE(CTString(L"\u00C9cole normale").bCommenceParI(L"eco"));
    // The last two characters, an f and an accented e, are compared with "FE" without regard to
    // case or accent.
    EXPECT_TRUE(CTString(L"Caf\u00E9").bTermineParI(L"FE"));
    EXPECT_FALSE(CTString(L"fe").bTermineParI(L"cafe"));
    EXPECT_TRUE(CTString().bEstEgal(L""));
    EXPECT_FALSE(CTString(L"a").bEstEgal(L"A"));
}

TEST_F(Tstring, Replacing) {
    // Replacing never rereads what it has written, so "aa" to "b" turns "aaaa" into "bb". The
    // start index leaves what precedes it alone: from 1, RemplaceI finds "xa" at 2 and gives
    // "Xa-". The range form takes a position and a length, so 1 and 2 replace "bc". A range that
    // runs past the end changes nothing, unlike Coupe, which cuts up to the end.
    const SCas cas[] = {
        {L"aaaa", [](CTString& s) { s.Remplace(L"a", L"bb", 2); }, L"aabbbb", "from index 2"},
        {L"aaaa", [](CTString& s) { s.Remplace(L"aa", L"b"); }, L"bb", "no overlap"},
        {L"abc", [](CTString& s) { s.Remplace(L"x", L"y"); }, L"abc", "no occurrence"},
        {L"abc", [](CTString& s) { s.Remplace(L"", L"y"); }, L"abc", "empty pattern"},
        {L"abcb", [](CTString& s) { s.Remplace(L"b", nullptr); }, L"ac", "null replacement"},
        {L"abab", [](CTString& s) { s.Remplace(L"ab", s.pszGet()); }, L"abababab", "replacement from itself"},
        {L"aAbA", [](CTString& s) { s.RemplaceI(L"a", L"x"); }, L"xxbx", "RemplaceI"},
        {L"Xaxa", [](CTString& s) { s.RemplaceI(L"XA", L"-", 1); }, L"Xa-", "RemplaceI from 1"},
        {L"a.b.c", [](CTString& s) { s.Remplace(L'.', L'/', 2); }, L"a.b/c", "a character"},
        {L"abcdef", [](CTString& s) { s.Remplace(1, 2, L"XYZ"); }, L"aXYZdef", "a range"},
        {L"abcdef", [](CTString& s) { s.Remplace(4, 5, L"XYZ"); }, L"abcdef", "a range past the end"},
    };
    Verifie(cas, std::size(cas));
    // Past the stack area of the replacement.
    CTString longue(std::wstring(2000, L'a').c_str());
    longue.Remplace(L"a", L"bc");
    std::wstring attendu;
    // The expected text is built without the class under test. It is 4000 characters long, twice
    // the source.
    for (int i = 0; i < 2000; ++i) attendu += L"bc";
    EXPECT_EQ(std::wstring(longue.pszGet()), attendu);
}

TEST_F(Tstring, SeparatedFields) {
    CTString s(L"a;b;");
    CTString out;
    struct {
        long i;
        bool bTrouve;
        const wchar_t* champ;
    } cas[] = {{0, true, L"a"}, {1, true, L"b"}, {2, true, L""}, {3, false, nullptr}};
    // The three ways of asking for field i must agree. out is reset to "?" before each call so
    // that a text left by the previous one cannot pass for a result.
    for (auto& c : cas) {
        out = L"?";
        EXPECT_EQ(s.bExtraitChaine(c.i, L";", &out), c.bTrouve) << c.i;
        if (c.bTrouve) {
            EXPECT_STREQ(out.pszGet(), c.champ) << c.i;
        }
        out = L"?";
        // The unsigned index and the single character select another overload, with its own
        // search.
        EXPECT_EQ(s.bExtraitChaine(static_cast<unsigned long>(c.i), L';', &out), c.bTrouve) << c.i;
        if (c.bTrouve) {
            EXPECT_STREQ(out.pszGet(), c.champ) << c.i;
        }
        const wchar_t* d = nullptr;
        long n = -1;
        EXPECT_EQ(s.bExtraitChainePos(static_cast<unsigned long>(c.i), L';', &d, &n), c.bTrouve);
        if (c.bTrouve) {
            // The field comes as a start and a length, so it is read by its length and not up to a
            // terminator.
            EXPECT_EQ(std::wstring(d, static_cast<size_t>(n)), c.champ);
        }
    }
    CTString multi(L"un<>deux<><>trois");
    EXPECT_TRUE(multi.bExtraitChaine(1, L"<>", &out));
    EXPECT_STREQ(out.pszGet(), L"deux");
    EXPECT_TRUE(multi.bExtraitChaine(2, L"<>", &out));
    EXPECT_STREQ(out.pszGet(), L"");
    int pos = -1;
    long len = -1;
    // "un" and "<>" take indexes 0 to 3, "deux" 4 to 7, and the two separators 8 to 11, so "trois"
    // begins at 12.
    EXPECT_TRUE(multi.bExtraitPosTailleChaine(3, L"<>", &pos, &len));
    EXPECT_EQ(pos, 12);
    EXPECT_EQ(len, 5);
    EXPECT_FALSE(multi.bExtraitChaine(0, L"", &out));

    // Nothing held: no field; an empty block: one empty field, except for
    // the one-character bExtraitChaine.
    CTString vide;
    EXPECT_FALSE(vide.bExtraitChaine(0, L";", &out));
    EXPECT_FALSE(vide.bExtraitChainePos(0ul, L';', nullptr, nullptr));
    // Tronque(0) leaves a block that holds just the terminator, whereas Set of an empty text frees
    // it. The two states read the same but count differently as fields.
    CTString bloc;
    bloc.Add(L"x");
    bloc.Tronque(0);  // an empty block
    EXPECT_TRUE(bloc.bExtraitChaine(0, L";", &out));
    // Null outputs are accepted, for a caller that wants to know just whether the field exists.
    EXPECT_TRUE(bloc.bExtraitChainePos(0ul, L';', nullptr, nullptr));
    EXPECT_FALSE(bloc.bExtraitChaine(0ul, L';', &out));

    CTString r(L"a;b;c");
    EXPECT_TRUE(r.bExtraitEtRemplaceChaine(1, L";", L"XY"));
    EXPECT_STREQ(r.pszGet(), L"a;XY;c");
    CTString fin(L"a;b;");
    EXPECT_TRUE(fin.bExtraitEtRemplaceChaine(2, L";", L"c"));  // the field at the end: appended
    EXPECT_STREQ(fin.pszGet(), L"a;b;c");
    // Missing fields are not created: "a;b;c" ends at index 2, so field 5 is refused.
    EXPECT_FALSE(fin.bExtraitEtRemplaceChaine(5, L";", L"z"));

    // Here a run of separators counts as one and those at the ends are ignored, so the index
    // numbers non-empty fields only: ";a;;b;" has "a" and "b".
    CTString tok(L";a;;b;");
    EXPECT_TRUE(tok.bExtraitChaineTok(0, L";", &out));
    EXPECT_STREQ(out.pszGet(), L"a");
    EXPECT_TRUE(tok.bExtraitChaineTok(1, L";", &out));
    EXPECT_STREQ(out.pszGet(), L"b");
    EXPECT_FALSE(tok.bExtraitChaineTok(2, L";", &out));
    EXPECT_STREQ(tok.pszGet(), L";a;;b;");  // the string itself is not cut
}

TEST_F(Tstring, Numbers) {
    // The arguments are the base, the start and the number of characters, -1 for all. Reading
    // stops at the first character that is not a digit of the base: "1f" is 16 + 15, and the Z
    // ends it.
    EXPECT_EQ(CTString(L"1fZ").nVal(16, 0, -1), 31ul);
    // Two characters from index 1 are read, "87".
    EXPECT_EQ(CTString(L"9876").nVal(10, 1, 2), 87ul);
    // Letters go on after 9 up to 35 for z: 35 * 36 + 35 is 1295.
    EXPECT_EQ(CTString(L"zz").nVal(36), 1295ul);
    // The minus sign is not a digit and the result is unsigned, so nothing is read.
    EXPECT_EQ(CTString(L"-5").nVal(10), 0ul);
    EXPECT_EQ(CTString(L"").nVal(10), 0ul);
    EXPECT_EQ(CTString(L"12").nVal(10, 5, 1), 0ul);
}

TEST_F(Tstring, Formatting) {
    std::wstring longue(300, L'x');
    longue[150] = L'\u00E9';
    CTString s;
    EXPECT_EQ(s.printf(L"%s", longue.c_str()), 300);
    EXPECT_EQ(std::wstring(s.pszGet()), longue);
    // In this class %s takes a wide text and %S an 8-bit one, whose byte E9 comes out as an
    // accented e. The width of 5 pads 42 with three spaces, for fourteen characters in all.
    EXPECT_EQ(s.printf(L"<%S|%5d|%c>", "caf\xE9", 42, L'\u0153'), 14);
    EXPECT_STREQ(s.pszGet(), L"<caf\u00E9|   42|\u0153>");
    // Formats whose length the estimate cannot bound still come out whole.
    wchar_t attendu[1024];
    // The C library gives the reference. 301 digits, the point and 600 decimals make 902
    // characters, which fit the buffer.
    std::swprintf(attendu, 1024, L"%.600f", 1e300);
    EXPECT_EQ(s.printf(L"%.600f", 1e300), static_cast<int>(wcslen(attendu)));
    EXPECT_STREQ(s.pszGet(), attendu);
    EXPECT_EQ(s.printf(L"%2$s-%1$s", L"a", L"b"), 3);
    EXPECT_STREQ(s.pszGet(), L"b-a");
    // The string's own text as an argument.
    s = L"abc";
    // The argument points into the block being replaced, so the result must be complete before
    // that block is released.
    s.printf(L"[%s]", s.pszGet());
    EXPECT_STREQ(s.pszGet(), L"[abc]");
    // Answers the number of characters added, 1, and not the new length of 6.
    EXPECT_EQ(s.AddPrintf(L"%d", 7), 1);
    EXPECT_STREQ(s.pszGet(), L"[abc]7");
    EXPECT_EQ(s.printf(L"abc%"), -1);  // malformed
    // Every size prefix is followed argument by argument: the text after a
    // "%Iu" or "%jd" is the text that was passed (these used to crash).
    EXPECT_EQ(s.printf(L"%Iu items in %s", size_t{7}, L"list"), 15);
    EXPECT_STREQ(s.pszGet(), L"7 items in list");
    EXPECT_EQ(s.printf(L"%jd %zu %td %qd %s", intmax_t{-1}, size_t{2}, ptrdiff_t{3}, 4LL, L"ok"), 11);
    EXPECT_STREQ(s.pszGet(), L"-1 2 3 4 ok");
    // A value that a character count can never be, to show that nothing was written through the
    // pointer.
    int n = -7;
    EXPECT_EQ(s.printf(L"ab%n", &n), -1);  // "%n" is refused
    EXPECT_EQ(n, -7);

    // The largest unsigned 64-bit value would come out as -1 if it were read as signed.
    CTStringFormat f(L"%04d%02d%02d %llu", 2024, 3, 9, 18446744073709551615ULL);
    EXPECT_STREQ(f.pszGet(), L"20240309 18446744073709551615");

    CTString m(L"avant");
    EXPECT_EQ(m.FormatMessageW(L"%s=%d", L"n", 3), 3u);
    EXPECT_STREQ(m.pszGet(), L"n=3");
    // The numbers in the format refer to arguments, whatever their order in the text. The double
    // is passed first, so its type must be known before the text behind it can be fetched. 2.25
    // lies exactly between two results and is rounded to the even digit, 2.2.
    EXPECT_EQ(m.FormatMessageWin(L"%2 %1!.1f!", 2.25, L"x"), 5u);
    EXPECT_STREQ(m.pszGet(), L"x 2.2");
    EXPECT_EQ(m.FormatMessageWin(L"%123", 1), 0u);  // refused: the text stays
    EXPECT_STREQ(m.pszGet(), L"x 2.2");
    EXPECT_EQ(m.FormatMessageW(L"bad%"), 0u);
    EXPECT_STREQ(m.pszGet(), L"x 2.2");
}

namespace {
const wchar_t* gpszFormatVu = nullptr;
// Stands in for the formatter. It notes the format it received, leaves the arguments unread and
// answers 10, the length of the text it sets.
unsigned nCrochet(const wchar_t* format, CTString* out, va_list* args) {
    gpszFormatVu = format;
    out->Set(L"du crochet");
    return 10;
}
}  // namespace

TEST_F(Tstring, FormatMessageStringAndItsHook) {
    CTStringFormatMessage m(L"%s: %d", L"code", 5);
    EXPECT_STREQ(m.pszGet(), L"code: 5");
    // The hook is static and applies to every string of this class, so it is set just around the
    // construction of h and then put back.
    auto avant = CTStringFormatMessage::ms_pfnFormate;
    CTStringFormatMessage::ms_pfnFormate = &nCrochet;
    CTStringFormatMessage h(L"%s", L"x");
    CTStringFormatMessage::ms_pfnFormate = avant;
    EXPECT_STREQ(h.pszGet(), L"du crochet");
    // The hook receives the format itself, before any argument is put in.
    EXPECT_STREQ(gpszFormatVu, L"%s");
}

TEST_F(Tstring, TemporaryFileCreatedExclusively) {
    // mkdtemp writes the final name over the X characters, so this must be an array and not a
    // pointer to a literal.
    char modele[] = "/tmp/kvtstringXXXXXX";
    ASSERT_NE(mkdtemp(modele), nullptr);
    const std::string sDir = modele;
    const char* pszAvant = std::getenv("TMPDIR");
    // Copied at once, because setenv may invalidate the pointer that getenv gave. pszAvant serves
    // later just to tell whether the variable existed.
    std::string sAvant = pszAvant ? pszAvant : "";
    setenv("TMPDIR", sDir.c_str(), 1);

    CTString a, b;
    // The slash in the prefix must become an underscore, or it would name a subdirectory. The same
    // prefix is used twice to show that the second call avoids the file the first one made.
    a.FichierTemporaire(L"kv/\u00E9");
    b.FichierTemporaire(L"kv/\u00E9");
    std::string sa = Utf8(a.pszGet()), sb = Utf8(b.pszGet());
    EXPECT_NE(sa, sb);
    for (const std::string& s : {sa, sb}) {
        EXPECT_EQ(s.rfind(sDir + "/kv_\xC3\xA9", 0), 0u) << s;  // in the directory, prefix kept in UTF-8
        struct stat st;
        // The file must exist as soon as the name is returned, so that no other program can take
        // the name in between.
        ASSERT_EQ(stat(s.c_str(), &st), 0) << s;
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        EXPECT_EQ(st.st_size, 0);
    }
    unlink(sa.c_str());
    unlink(sb.c_str());

    // A directory where nothing can be created: the system's own one.
    setenv("TMPDIR", (sDir + "/absent").c_str(), 1);
    CTString c;
    c.FichierTemporaire(L"kvt");
    std::string sc = Utf8(c.pszGet());
    EXPECT_EQ(sc.rfind(std::string(P_tmpdir) + "/kvt", 0), 0u) << sc;
    EXPECT_EQ(access(sc.c_str(), F_OK), 0);
    unlink(sc.c_str());

    // A variable that was absent is removed again, since an empty value is not the same as none.
    if (pszAvant) setenv("TMPDIR", sAvant.c_str(), 1);
    else unsetenv("TMPDIR");
    // rmdir fails on a directory that is not empty, so this also shows that no other file was left
    // behind.
    EXPECT_EQ(rmdir(sDir.c_str()), 0);
}

TEST_F(Tstring, AnsiTwin) {
    CTStringAnsi s("abc");
    EXPECT_EQ(s.nTaille(), 3);
    s.Set("abcdef", 4);
    EXPECT_STREQ(s.pszGet(), "abcd");
    s.Set("ab", 10);
    EXPECT_STREQ(s.pszGet(), "ab");
    CTStringAnsi w(L"caf\u00E9 \u20AC");
    EXPECT_STREQ(w.pszGet(), "caf\xE9 \x80");
    // Where char is signed, the raw byte would come back as -23.
    EXPECT_EQ(w.cGetChar(3), 0xE9);  // an unsigned byte
    // The count is in wide characters, not bytes: two characters give the three bytes C3 A9 74.
    w._Set(L"\u00E9t\u00E9", 2, 65001);
    EXPECT_STREQ(w.pszGet(), "\xC3\xA9t");
    // The code page applies to the added part alone. The string just holds bytes, so it now has
    // the same letter once in UTF-8 and once in 1252.
    w.Add(L"\u00E9", 1252);
    EXPECT_STREQ(w.pszGet(), "\xC3\xA9t\xE9");
    EXPECT_TRUE(w.Vide().bEstVide());
    w.Add("", 1);  // an empty block
    EXPECT_TRUE(w.bEstVide());
    EXPECT_STREQ(w.pszGet(), "");

    CTStringAnsi t("  abc \t");
    t.Trim();
    EXPECT_STREQ(t.pszGet(), "abc");
    t.Insert("xy", -1, 1);
    EXPECT_STREQ(t.pszGet(), "axybc");
    // Removes the "xy" just inserted, which leaves "abc" for Complete to pad with two dashes.
    t.Coupe(1, 2);
    t.Complete(5, '-');
    EXPECT_STREQ(t.pszGet(), "abc--");
    t.RTrim('-');
    t.Insert('>');
    t.Add('<');
    EXPECT_STREQ((t + "!").pszGet(), ">abc<!");
    t = "ab\xE9";
    t.Majuscule();  // the platform's tables: under "C", only ASCII changes
    EXPECT_STREQ(t.pszGet(), "AB\xE9");
    EXPECT_TRUE(t.bEstEgalI("ab\xE9"));
    // The literal is split because c is a hexadecimal digit and would otherwise be read as part of
    // the escape.
    EXPECT_FALSE(CTStringAnsi("Ecole").bEstEgalI("\xE9" "cole"));  // accents count
    EXPECT_TRUE(CTStringAnsi("Ecole").bCommenceParI("eCo"));
    EXPECT_TRUE(CTStringAnsi("Ecole").bTermineParI("OLE"));
    // The search begins at 2, past the "bc" at 1, and finds "BC" at 4 without regard to case.
    EXPECT_EQ(CTStringAnsi("abcABC").nUpPos("bc", 2), 4);
    EXPECT_EQ(CTStringAnsi("abcabc").nRPos("bc"), 4);
    EXPECT_EQ(CTStringAnsi("abcabc").nNbOcc("bc"), 2);
    EXPECT_STREQ(CTStringAnsi("abcabc").clDroite(2).pszGet(), "bc");
    EXPECT_STREQ(CTStringAnsi("abcabc").clMilieu(2, 2).pszGet(), "ca");

    CTStringAnsi r("aaaa");
    r.Remplace("aa", "b");
    EXPECT_STREQ(r.pszGet(), "bb");
    r.Remplace("", "x");
    EXPECT_STREQ(r.pszGet(), "bb");
    // One character at index 1 gives way to three, so "bb" becomes "bcde".
    r.Remplace(1, 1, "cde");
    EXPECT_STREQ(r.pszGet(), "bcde");
    r.Remplace('d', 'D');
    EXPECT_STREQ(r.pszGet(), "bcDe");

    // The fields follow the same rule as in the wide class: the final separator opens a third,
    // empty field, and a fourth does not exist.
    CTStringAnsi champs("a;b;"), out;
    EXPECT_TRUE(champs.bExtraitChaine(1, ";", &out));
    EXPECT_STREQ(out.pszGet(), "b");
    EXPECT_TRUE(champs.bExtraitChaine(2, ";", &out));
    EXPECT_STREQ(out.pszGet(), "");
    EXPECT_FALSE(champs.bExtraitChaine(3, ";", &out));

    // Formatting is bounded by the block, even past the estimate.
    CTStringAnsi f;
    std::string longue(300, 'x');
    EXPECT_EQ(f.printf("%s", longue.c_str()), 300);
    EXPECT_EQ(std::string(f.pszGet()), longue);
    char attendu[1024];
    std::snprintf(attendu, sizeof(attendu), "%.600f", 1e300);
    EXPECT_EQ(f.printf("%.600f", 1e300), static_cast<int>(strlen(attendu)));
    EXPECT_STREQ(f.pszGet(), attendu);
    EXPECT_EQ(f.printf("%2$s%1$s", "a", "b"), 2);
    EXPECT_STREQ(f.pszGet(), "ba");
    // The text after a "%jd" is the text that was passed (this used to crash).
    EXPECT_EQ(f.printf("%jd %s", intmax_t{5}, "abc"), 5);
    EXPECT_STREQ(f.pszGet(), "5 abc");
    EXPECT_EQ(f.printf("%zu/%td/%s", size_t{1}, ptrdiff_t{2}, "x"), 5);
    EXPECT_STREQ(f.pszGet(), "1/2/x");
    int n = -7;
    EXPECT_EQ(f.printf("ab%n", &n), -1);  // "%n" is refused
    EXPECT_EQ(n, -7);
}
