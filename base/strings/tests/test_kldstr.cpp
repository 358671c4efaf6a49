// Counted strings against the stand-in host's allocator: sharing and copy on
// write, the empty-string rule, limits, allocator failures, buffers made by
// the host, arguments that point into the string being changed, and the
// edge cases of cutting, replacing, searching, formatting and comparing.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "base/containers/XArrayOwnner.h"
#include "base/runtime/DLLExecution.h"
#include "base/strings/kldstr.h"
#include "base/strings/NomStandard.h"
#include "base/strings/tests/KldstrTest.h"
#include "base/testing/LocaleFrancaise.h"
#include "base/testing/PeerTool.h"
#include "base/testing/TestSupport.h"
#include "base/text/STR.h"
#include "host/services/HostInfoLocale.h"
#include "host/services/HostStrMemAlloc.h"

namespace {

// ASCII text in either width.
template <typename T>
std::basic_string<T> Lit(const char* psz) {
    // The iterator-pair constructor widens one char at a time, which is right for ASCII only: a
    // negative char would become a wrong wchar_t. Going through it lets one literal serve both
    // widths, since "abc" and L"abc" cannot be chosen by a template parameter.
    return std::basic_string<T>(psz, psz + std::strlen(psz));
}

// What every string must satisfy after any operation: an empty string holds
// no buffer; a buffer holds its content within its capacity, followed by a
// 32-bit zero.
template <typename T>
void VerifieInvariants(const CXYString<T>& s) {
    // A null pointer is the valid empty string and has no header to look at, so the check ends
    // here. Past this point a buffer exists and its content must be non-empty.
    const T* p = s.pGetData();
    if (!p) return;
    const STStrMemHeader* h = CBaseStrMem::s_pEntete(p);
    // nLength counts bytes, not characters: L"abc" stores 12. Hence the next check that it is a
    // whole number of characters.
    EXPECT_GT(h->nLength, 0) << "an empty result must not keep a buffer";
    EXPECT_EQ(h->nLength % static_cast<int>(sizeof(T)), 0);
    // A length equal to the capacity is accepted, so the zero word read below may lie past the
    // capacity, which does not count it.
    EXPECT_LE(static_cast<unsigned>(h->nLength), h->nCapacity);
    uint32_t zero;
    // The zero word starts right after the content, at offset 3 for "abc" in 8 bits, so it may be
    // unaligned. Copying it out with memcpy avoids a misaligned 32-bit read.
    std::memcpy(&zero, reinterpret_cast<const unsigned char*>(p) + h->nLength, 4);
    EXPECT_EQ(zero, 0u) << "missing terminating zero word";
}

// Each TYPED_TEST below is compiled and run once with TypeParam as char and once as wchar_t, so a
// rule written here has to hold for both widths. Literals must therefore go through Lit.
template <typename T>
class KldstrTypedTest : public CFixtureServices {};
using Largeurs = ::testing::Types<char, wchar_t>;
TYPED_TEST_SUITE(KldstrTypedTest, Largeurs);

// ---- Sharing and copy on write ----

TYPED_TEST(KldstrTypedTest, CopyShares_WriteDetaches_CountReturnsToOne) {
    using S = CXYString<TypeParam>;
    S a(Lit<TypeParam>("hello").c_str());
    S b(a);
    EXPECT_EQ(a.pGetData(), b.pGetData());
    // The count lives in the shared buffer, so asking a or b gives the same 2. After the append b
    // has moved to a buffer of its own and both counts must read 1.
    EXPECT_EQ(a.nGetRefCount(), 2);
    ASSERT_EQ(b.nConcat(Lit<TypeParam>("!").c_str()), 0);
    EXPECT_NE(a.pGetData(), b.pGetData());
    EXPECT_EQ(Txt(a), Lit<TypeParam>("hello"));
    EXPECT_EQ(Txt(b), Lit<TypeParam>("hello!"));
    EXPECT_EQ(a.nGetRefCount(), 1);
    EXPECT_EQ(b.nGetRefCount(), 1);

    // Assigning a to c raises the count to 2, and moving c into d hands that share over without
    // touching the count. It is therefore still 2 below, with c null; a move that copied and kept
    // c's share would show 3.
    S c;
    c = a;
    S d(std::move(c));
    EXPECT_EQ(c.pGetData(), nullptr);
    EXPECT_EQ(a.nGetRefCount(), 2);
    d = b;  // drops its share of a
    EXPECT_EQ(a.nGetRefCount(), 1);
    VerifieInvariants(a);
    VerifieInvariants(b);
}

TYPED_TEST(KldstrTypedTest, AppendingAStringToAnEmptyOneShares) {
    using S = CXYString<TypeParam>;
    S a(Lit<TypeParam>("abc").c_str());
    S vide;
    // The empty receiver has nothing to keep, so it takes a share of a's buffer instead of copying
    // three characters: same address, count 2.
    ASSERT_EQ(vide.nConcat(a), 0);
    EXPECT_EQ(vide.pGetData(), a.pGetData());
    EXPECT_EQ(a.nGetRefCount(), 2);
    // A string appended to itself.
    ASSERT_EQ(vide.nConcat(vide), 0);
    // Source and destination were the same object, on a buffer also held by a. The three
    // characters had to be read before the share was dropped; a then stays "abc" and is its
    // buffer's sole holder again.
    EXPECT_EQ(Txt(vide), Lit<TypeParam>("abcabc"));
    EXPECT_EQ(Txt(a), Lit<TypeParam>("abc"));
    EXPECT_EQ(a.nGetRefCount(), 1);
}

TYPED_TEST(KldstrTypedTest, TruncatingAtOrPastTheEndMakesNoCopy) {
    using S = CXYString<TypeParam>;
    S a(Lit<TypeParam>("abc").c_str());
    S b(a);
    // Counting allocator calls around the loop shows that no copy was made and then undone, which
    // comparing addresses alone would not prove. The lengths tried are the exact end (3), past it
    // (4 and 100) and a negative value, which also cuts nothing.
    long nAppels = Alloc().nGetNbAppel();
    for (int n : {3, 4, 100, -1}) {
        EXPECT_EQ(b.Tronque(n), 0);
        EXPECT_EQ(b.pGetData(), a.pGetData()) << n;
    }
    EXPECT_EQ(Alloc().nGetNbAppel(), nAppels);
    // The first length that really shortens the text must leave the shared buffer before writing
    // the new end, or a would be cut to "a" as well.
    EXPECT_EQ(b.Tronque(1), 0);
    EXPECT_EQ(Txt(b), Lit<TypeParam>("a"));
    EXPECT_EQ(Txt(a), Lit<TypeParam>("abc"));
    EXPECT_EQ(a.nGetRefCount(), 1);
}

TYPED_TEST(KldstrTypedTest, EndMarkerBitRules) {
    using S = CXYString<TypeParam>;
    S a(Lit<TypeParam>("abc").c_str());
    // The flags are set in the header while a is the only holder. The copies made below start out
    // sharing this flagged buffer, so each one shows what its own first change does to the bits.
    CBaseStrMem::s_pEntete(a.pGetData())->nFlags = 0x5;  // end marker plus a bit of no meaning here

    S b(a);
    ASSERT_EQ(b.nUnshare(), 0);
    EXPECT_NE(b.pGetData(), a.pGetData());
    EXPECT_EQ(b.nGetFlags(), 0x5u) << "copy on write keeps the whole flags word";
    ASSERT_EQ(b.nConcat(Lit<TypeParam>("d").c_str()), 0);
    // Only bit 0 goes: 0x5 becomes 0x4. The other bit must survive, so the append may not simply
    // reset the word.
    EXPECT_EQ(b.nGetFlags(), 0x4u) << "appending text clears the end marker";

    S c(a);
    ASSERT_EQ(c.Tronque(2), 0);
    EXPECT_EQ(c.nGetFlags() & 1u, 0u) << "truncating clears the end marker";
    EXPECT_EQ(a.nGetFlags(), 0x5u);

    S d(Lit<TypeParam>("xy").c_str());
    // Appending a string object differs from appending plain text: d has no flag of its own and
    // gets bit 0 from a. The raw text "z" added next ends the string in its turn, so the bit is
    // cleared again.
    ASSERT_EQ(d.nConcat(a), 0);
    EXPECT_EQ(d.nGetFlags() & 1u, 1u) << "appending a string brings its end marker";
    ASSERT_EQ(d.__nConcatMultiple(1, Lit<TypeParam>("z").c_str()), 0);
    EXPECT_EQ(d.nGetFlags() & 1u, 0u);
}

// ---- Empty results are null pointers ----

TEST_F(KldstrTest, EmptyResultsLeaveNoBuffer) {
    // An operation and the name printed when it fails. Return codes are ignored here, because the
    // rule under test is the state left behind: a null data pointer, not a buffer of length zero.
    struct Cas {
        const char* nom;
        std::function<void(WStr&)> op;
    };
    const std::vector<Cas> cas = {
        {"Tronque(0)", [](WStr& s) { s.Tronque(0); }},
        {"SetUtilLength(0)", [](WStr& s) { s.SetUtilLength(0); }},
        {"Supprime(0, length)", [](WStr& s) { s.Supprime(0, s.nGetLength()); }},
        {"Remplace whole by nothing", [](WStr& s) { s.Remplace(0, s.nGetLength(), L"", 0); }},
        {"Remplace whole by null", [](WStr& s) { s.Remplace(0, s.nGetLength(), nullptr, 5); }},
        {"nPrintf empty", [](WStr& s) { s.nPrintf(L""); }},
        {"nPrintf empty argument", [](WStr& s) { s.nPrintf(L"%ls", L""); }},
        {"RemplaceBinaire to nothing", [](WStr& s) { s.Remplace(L"a", nullptr, 0); }},
        {"Trim all", [](WStr& s) { s.Trim(L'a'); }},
        {"RTrim all", [](WStr& s) { s.RTrim(L'a'); }},
        {"assign empty", [](WStr& s) { s = L""; }},
        {"assign null", [](WStr& s) { s = static_cast<const wchar_t*>(nullptr); }},
        {"nAffecteConversion 0", [](WStr& s) { s.nAffecteConversion(L"abc", 0); }},
        {"__nAffecteMultiple of empties", [](WStr& s) { s.__nAffecteMultiple(2, L"", nullptr); }},
        {"nMilieu count 0 into itself", [](WStr& s) { s.nMilieu(s, 0, 0); }},
        {"nCompleteTronque keep last 0", [](WStr& s) { s.nCompleteTronque(0, L' ', WStr::REMPLISSAGE_AUCUN, WStr::TRONCATION_GARDE_FIN); }},
    };
    for (const auto& c : cas) {
        // Each operation runs twice because the two states empty differently. A private buffer may
        // be freed or reused, while a shared one must only be let go: autre still has to read
        // "aaa" after s has become null.
        for (bool bPartage : {false, true}) {
            WStr s(L"aaa");
            WStr autre;
            if (bPartage) autre = s;
            c.op(s);
            EXPECT_EQ(s.pGetData(), nullptr) << c.nom << (bPartage ? " (shared)" : "");
            if (bPartage) { EXPECT_EQ(Txt(autre), L"aaa") << c.nom; }
        }
    }
    WStr vide;
    EXPECT_EQ(vide.nAddPrintf(L"%ls", L""), 0);
    EXPECT_EQ(vide.pGetData(), nullptr);
    // pGetData shows the null pointer, but pszGet answers with the address of the static empty
    // text, so callers can read a terminated string without testing for null. The comparison is on
    // the address, not the content.
    EXPECT_EQ(vide.pszGet(), WStr::ChaineVide);
    EXPECT_EQ(*WStr::ChaineVide, L'\0');
    EXPECT_EQ(*AStr::ChaineVide, '\0');
    EXPECT_STREQ(WStr::ChaineEspace, L" ");
    EXPECT_EQ(CBaseStrMem::ChaineVide, 0u);
}

// ---- Limits and allocator failures ----

TYPED_TEST(KldstrTypedTest, LengthLimitIsCheckedBeforeTheAllocator) {
    using S = CXYString<TypeParam>;
    // 0x7FFFFEFF characters for 8-bit strings; for wide ones the byte count
    // must fit the header's 32-bit words as well.
    const int nMax = S::nLONGUEUR_MAX;
    // The wide limit is the 8-bit one divided by four and rounded down: 0x1FFFFFBF characters take
    // 0x7FFFFEFC bytes, and one more would take 0x7FFFFF00, past 0x7FFFFEFF.
    EXPECT_EQ(nMax, sizeof(TypeParam) == 1 ? 0x7FFFFEFF : 0x1FFFFFBF);

    long n0 = Alloc().nGetNbAppel();
    S s;
    // nMax + 1 still fits an int for both widths, so this tests the limit itself and not a wrapped
    // negative number. The negative length is tried separately and gets the same code, 108.
    EXPECT_EQ(s.nSetLength(nMax + 1), 108);
    EXPECT_EQ(s.nSetLength(-1), 108);
    EXPECT_EQ(Alloc().nGetNbAppel(), n0) << "refused without asking the allocator";
    EXPECT_EQ(s.pGetData(), nullptr);

    // The largest length is asked of the allocator; the failure knob keeps
    // anything from being really allocated.
    Alloc().EchoueProchains(1, 100);
    EXPECT_THROW(s.nSetLength(nMax), std::bad_alloc);
    // Exactly one call was made: the largest length passes the check and reaches the allocator,
    // and the failure is not followed by a second attempt.
    EXPECT_EQ(Alloc().nGetNbAppel(), n0 + 1);
    EXPECT_EQ(s.pGetData(), nullptr);

    // A private buffer: refused and kept.
    S a(Lit<TypeParam>("abc").c_str());
    // Building a has called the allocator, so the reference count of calls is taken again. The two
    // requests that follow must add one call in total, since the length over the limit is refused
    // before any call.
    n0 = Alloc().nGetNbAppel();
    EXPECT_EQ(a.nSetLength(nMax + 1), 108);
    EXPECT_EQ(Txt(a), Lit<TypeParam>("abc"));
    Alloc().EchoueProchains(1, 100);
    EXPECT_THROW(a.nSetLength(nMax), std::bad_alloc);
    EXPECT_EQ(Alloc().nGetNbAppel(), n0 + 1);
    EXPECT_EQ(Txt(a), Lit<TypeParam>("abc"));

    // A shared buffer: the copy-on-write path leaves the string empty.
    S b(a);
    n0 = Alloc().nGetNbAppel();
    // Here b shares a's buffer. Preparing a change means leaving that buffer first, so on refusal
    // b is left null and a's count falls to 1, whereas a private string kept its text in the same
    // situation.
    EXPECT_EQ(b.__nPrepareModification(nMax + 1, 0), 108);
    EXPECT_EQ(b.pGetData(), nullptr);
    EXPECT_EQ(Alloc().nGetNbAppel(), n0);
    EXPECT_EQ(a.nGetRefCount(), 1);
}

// Allocator failures in the three situations the string can be in: nothing
// held (fresh allocation), a private buffer to grow (reallocation), a shared
// buffer to leave (detach). 100 is thrown; any other code is returned.
TYPED_TEST(KldstrTypedTest, AllocatorFailuresLeaveTheStatesOfTheRules) {
    using S = CXYString<TypeParam>;
    const auto abc = Lit<TypeParam>("abc");
    // Forty characters, so that appending them to "abc" cannot be done in the existing buffer and
    // the allocator has to be asked in the three situations.
    const auto longue = Lit<TypeParam>("0123456789012345678901234567890123456789");
    enum Situation { Neuf, Realloc, Detache };
    struct Cas {
        Situation e;
        int nCode;
        std::basic_string<TypeParam> attendu;
    };
    // The expected text depends on the situation and not on the code: only Realloc keeps "abc".
    // The code decides how the failure is reported, 100 by an exception and 7 by the return value.
    const Cas cas[] = {
        {Neuf, 100, {}}, {Realloc, 100, abc}, {Detache, 100, {}},
        {Neuf, 7, {}},   {Realloc, 7, abc},   {Detache, 7, {}},
    };
    for (const Cas& c : cas) {
        S s;
        S autre;
        if (c.e != Neuf) s = abc.c_str();
        if (c.e == Detache) autre = s;
        // Taken before the append so that the Realloc case can also check the address: a failed
        // growth must leave the old block in place, not a copy of it.
        const TypeParam* pAvant = s.pGetData();
        Alloc().EchoueProchains(1, c.nCode);
        if (c.nCode == 100)
            EXPECT_THROW(s.nConcat(longue.c_str(), -1), std::bad_alloc);
        else
            EXPECT_EQ(s.nConcat(longue.c_str(), -1), c.nCode);
        // Cancels a failure that was not used up. Otherwise it would strike a later allocation,
        // such as the next case's assignment of abc, and blame the wrong case.
        Alloc().EchoueProchains(0);
        EXPECT_EQ(Txt(s), c.attendu) << c.e << "/" << c.nCode;
        if (c.e == Realloc) { EXPECT_EQ(s.pGetData(), pAvant); }
        // The failed detach has already given back its share, so autre must be left as the only
        // holder with its text intact. A count of 2 here would mean a buffer that is never freed.
        if (c.e == Detache) {
            EXPECT_EQ(Txt(autre), abc);
            EXPECT_EQ(autre.nGetRefCount(), 1);
        }
        VerifieInvariants(s);
    }
}

TEST_F(KldstrTest, FormattingOutOfMemoryThrowsAndEmpties) {
    WStr s(L"old");
    Alloc().EchoueProchains(1, 100);
    EXPECT_THROW(s.nPrintf(L"%d and more than the old buffer holds", 42), std::bad_alloc);
    // A format that replaces the text loses the old content when it fails, while the formatted
    // append below keeps "old". Callers that need the previous text after a failure must save it
    // before nPrintf.
    EXPECT_EQ(s.pGetData(), nullptr);
    AStr a("old");
    Alloc().EchoueProchains(1, 9);
    // Code 9 is returned rather than thrown, as only 100 becomes std::bad_alloc. The 40-character
    // argument is there to force a growth of the buffer.
    EXPECT_EQ(a.nAddPrintf("%s", "0123456789012345678901234567890123456789"), 9);
    EXPECT_EQ(Txt(a), "old");
}

// ---- Buffers made by the host ----

TEST_F(KldstrTest, SharesABufferTheHostMade) {
    // The host builds a counted wide buffer with its own reading of the header.
    unsigned char* p = nullptr;
    ASSERT_EQ(Alloc().nAllocStrMem(&p, 3 * sizeof(wchar_t), 0), 0);
    std::wmemcpy(reinterpret_cast<wchar_t*>(p), L"abc", 3);
    STStrMemHeader* h = CBaseStrMem::s_pEntete(p);
    // The length in bytes and the zero word after it are set by hand: filling in the characters
    // alone would not make a valid counted string, because the string code relies on both.
    h->nLength = 3 * sizeof(wchar_t);
    std::memset(p + h->nLength, 0, 4);

    {
        WStr s;
        // Attache takes over a reference without adding one, so the count is 2 from this line on.
        // Without the line, the destructor of s would use up the host's own reference, and reading
        // h after the block would touch freed memory.
        CBaseStrMem::s_AddRef(p);  // the module takes its own reference
        s.Attache(reinterpret_cast<wchar_t*>(p));
        EXPECT_EQ(Txt(s), L"abc");
        EXPECT_EQ(h->nRefCount, 2);
        WStr copie(s);
        EXPECT_EQ(h->nRefCount, 3);
        // Three references exist here: the host's, s and copie. The append moves s to a new
        // buffer, leaving two and the host's 12 bytes unchanged.
        ASSERT_EQ(s.nConcat(L"def"), 0);
        EXPECT_NE(reinterpret_cast<const unsigned char*>(s.pGetData()), p);
        EXPECT_EQ(Txt(s), L"abcdef");
        EXPECT_EQ(h->nLength, 12) << "the host's buffer is not written";
        EXPECT_EQ(h->nRefCount, 2);
    }
    // s had already left and copie went out of scope with the block, so only the host's reference
    // remains. That is what keeps h readable here.
    EXPECT_EQ(h->nRefCount, 1);
    CBaseStrMem::s_ReleaseStrMem(p);  // the host's last reference frees it

    // The other way: the module hands its buffer over and the host reads it.
    WStr m(L"xyz");
    // pDetache passes the reference on without lowering the count, which stays 1 while m becomes
    // null. The receiver now has to release it; the destructor of m no longer will.
    wchar_t* q = m.pDetache();
    EXPECT_EQ(m.pGetData(), nullptr);
    const STStrMemHeader* hq = CBaseStrMem::s_pEntete(q);
    EXPECT_EQ(hq->nRefCount, 1);
    EXPECT_EQ(hq->nLength, 12);
    EXPECT_EQ(std::wstring(q, 3), L"xyz");
    EXPECT_EQ(q[3], L'\0');
    // fetch_sub gives the value before the subtraction, so 1 means this was the last reference and
    // the block must be freed. Testing for 0 would never free it.
    if (__atomic_fetch_sub(&CBaseStrMem::s_pEntete(q)->nRefCount, 1, __ATOMIC_ACQ_REL) == 1)
        Alloc().ReleaseStrMem(reinterpret_cast<unsigned char*>(q));
}

// ---- Arguments that point into the string being changed ----

// Each operation is run on a private buffer and on a shared one, with text
// arguments taken from the string itself; growing forces the buffer to move.
TEST_F(KldstrTest, ArgumentsInsideTheStringSurviveTheChange) {
    // 31 characters: the letters at 0 to 25, the comma at 26 and the digits at 27 to 30. So
    // pszGet() + 26 is ",0123", + 27 is "0123" and + 30 is "3", which is how the expected texts
    // below are obtained.
    const wchar_t* const kDepart = L"abcdefghijklmnopqrstuvwxyz,0123";
    struct Cas {
        const char* nom;
        std::function<void(WStr&)> op;
        std::wstring attendu;
    };
    // An independent copy, used to build the expected texts. They must not be derived from the
    // string under test, whose buffer moves during the operation.
    const std::wstring d(kDepart);
    const std::vector<Cas> cas = {
        {"nConcat own text", [](WStr& s) { s.nConcat(s.pszGet(), -1); }, d + d},
        {"nConcat own tail", [](WStr& s) { s.nConcat(s.pszGet() + 26, -1); }, d + L",0123"},
        {"nConcat itself", [](WStr& s) { s.nConcat(s); }, d + d},
        {"assign own tail", [](WStr& s) { s = s.pszGet() + 27; }, L"0123"},
        {"nAffecteConversion own part", [](WStr& s) { s.nAffecteConversion(s.pszGet() + 1, 3); }, L"bcd"},
        {"nPrintf own text twice", [](WStr& s) { s.nPrintf(L"%ls|%ls", s.pszGet(), s.pszGet()); }, d + L"|" + d},
        {"nAddPrintf own text", [](WStr& s) { s.nAddPrintf(L"%ls", s.pszGet()); }, d + d},
        {"__nAffecteMultiple own text", [](WStr& s) { s.__nAffecteMultiple(3, s.pszGet(), L"-", s.pszGet()); }, d + L"-" + d},
        {"__nConcatMultiple own text", [](WStr& s) { s.__nConcatMultiple(2, s.pszGet(), s.pszGet() + 30); }, d + d + L"3"},
        {"Remplace range by own text", [](WStr& s) { s.Remplace(0, 1, s.pszGet(), -1); }, d + d.substr(1)},
        {"nPrepend own text", [](WStr& s) { s.nPrepend(s.pszGet()); }, d + d},
        {"Remplace own text", [](WStr& s) { s.Remplace(s.pszGet(), L"x", 0); }, L"x"},
        {"RemplaceBinaire by own text", [](WStr& s) { s.RemplaceBinaire(L",", 1, s.pszGet(), 3, 0); }, L"abcdefghijklmnopqrstuvwxyzabc0123"},
        {"bExtraitChaine into itself", [](WStr& s) { s.bExtraitChaine(1, L",", &s); }, L"0123"},
        {"nMilieu into itself", [](WStr& s) { s.nMilieu(s, 1, 2); }, L"bc"},
    };
    for (const auto& c : cas) {
        // The two passes break in different ways. On a private buffer the argument may be
        // overwritten or left behind by a reallocation; on a shared one the string drops its share
        // while the argument still points into that buffer.
        for (bool bPartage : {false, true}) {
            WStr s(kDepart);
            WStr autre;
            if (bPartage) autre = s;
            c.op(s);
            EXPECT_EQ(Txt(s), c.attendu) << c.nom << (bPartage ? " (shared)" : "");
            if (bPartage) { EXPECT_EQ(Txt(autre), d) << c.nom; }
            VerifieInvariants(s);
        }
    }
    AStr a("0123456789");
    // Both arguments lie in the buffer that receives the result: the text has to be formatted
    // elsewhere first, or "%s" would read characters already replaced. The + 5 gives the tail
    // "56789".
    ASSERT_EQ(a.nPrintf("%s/%s", a.pszGet(), a.pszGet() + 5), 0);
    EXPECT_EQ(Txt(a), "0123456789/56789");
    ASSERT_EQ(a.nAddPrintf("%s", a.pszGet()), 0);
    EXPECT_EQ(Txt(a), "0123456789/567890123456789/56789");
}

// ---- Cutting, padding, replacing ----

TEST_F(KldstrTest, RemplaceBinaireReplacesWithoutOverlap) {
    struct Cas {
        const wchar_t *texte, *motif, *par;
        int nStart;
        const wchar_t* attendu;
    };
    // The search goes on after the matched text, never inside it or inside the replacement: "aaaa"
    // has matches at 0 and 2 only, hence "bb". With start 1, "abab" still matches at 2. A start
    // equal to the length, or a pattern longer than the text, changes nothing and still returns 0.
    const Cas cas[] = {
        {L"aaaa", L"aa", L"b", 0, L"bb"},
        {L"aaa", L"a", L"", 0, L""},
        {L"aaa", L"a", L"b", 2, L"aab"},
        {L"abcabc", L"bc", L"XYZ", 0, L"aXYZaXYZ"},
        {L"abc", L"x", L"y", 0, L"abc"},
        {L"ab", L"abc", L"y", 0, L"ab"},
        {L"abc", L"c", L"X", 3, L"abc"},
        {L"abab", L"ab", L"ab", 1, L"abab"},
        {L"a.b.c", L".", L"::", 0, L"a::b::c"},
    };
    for (const Cas& c : cas) {
        WStr s(c.texte);
        ASSERT_EQ(s.RemplaceBinaire(c.motif, static_cast<int>(std::wcslen(c.motif)), c.par,
                                    static_cast<int>(std::wcslen(c.par)), c.nStart),
                  0);
        EXPECT_EQ(Txt(s), c.attendu) << c.texte << " " << c.motif;
        VerifieInvariants(s);
    }
    // Zeros inside the pattern and the replacement are ordinary characters.
    WStr z;
    // The length 7 is given explicitly because a zero-terminated reading would stop after the
    // first "a". Each three-character pattern becomes a single zero, leaving zero, dash, zero:
    // three characters, compared with a counted wstring for the same reason.
    ASSERT_EQ(z.nAffecteConversion(L"a\0b-a\0b", 7), 0);
    ASSERT_EQ(z.RemplaceBinaire(L"a\0b", 3, L"\0", 1, 0), 0);
    EXPECT_EQ(Txt(z), std::wstring(L"\0-\0", 3));
    // Through the zero-terminated form.
    AStr a("one two one");
    ASSERT_EQ(a.Remplace("one", "1", 0), 0);
    EXPECT_EQ(Txt(a), "1 two 1");
    // An empty pattern matches nowhere and is not an error: the call returns 0 and leaves the text
    // alone.
    ASSERT_EQ(a.Remplace("", "x", 0), 0);
    EXPECT_EQ(Txt(a), "1 two 1");
}

TEST_F(KldstrTest, CuttingAndPaddingTables) {
    struct Cas {
        const char* nom;
        const wchar_t* depart;
        std::function<void(WStr&)> op;
        const wchar_t* attendu;
    };
    using W = WStr;
    // A count running past the end is cut to what is there, but a start at the length or below
    // zero changes nothing. Thus Remplace(3, 1, "Z") on "abc" does not append, while Remplace(1,
    // 0, "Z") inserts. The character form returns the number replaced: from index 2 only the dash
    // at 3 counts, so 1.
    const std::vector<Cas> cas = {
        {"Supprime middle", L"abcdef", [](W& s) { s.Supprime(1, 2); }, L"adef"},
        {"Supprime past end", L"abcdef", [](W& s) { s.Supprime(4, 10); }, L"abcd"},
        {"Supprime at end", L"abcdef", [](W& s) { s.Supprime(6, 1); }, L"abcdef"},
        {"Supprime negative", L"abcdef", [](W& s) { s.Supprime(-1, 1); }, L"abcdef"},
        {"Remplace range", L"abcdef", [](W& s) { s.Remplace(1, 2, L"XYZ", -1); }, L"aXYZdef"},
        {"Remplace past end", L"abcdef", [](W& s) { s.Remplace(4, 10, L"Z", -1); }, L"abcdZ"},
        {"Remplace insert", L"abc", [](W& s) { s.Remplace(1, 0, L"Z", -1); }, L"aZbc"},
        {"Remplace at end", L"abc", [](W& s) { s.Remplace(3, 1, L"Z", -1); }, L"abc"},
        {"Remplace chars", L"a-b-c", [](W& s) { EXPECT_EQ(s.Remplace(L'-', L'+', 2), 1); }, L"a-b+c"},
        {"Remplace chars same", L"a-b", [](W& s) { EXPECT_EQ(s.Remplace(L'-', L'-', 0), 0); }, L"a-b"},
        {"nComplete pads", L"ab", [](W& s) { s.nComplete(4, L'.'); }, L"ab.."},
        {"nComplete cuts", L"abcd", [](W& s) { s.nComplete(2, L'.'); }, L"ab"},
        {"nComplete empty", L"", [](W& s) { s.nComplete(2, L'.'); }, L".."},
        {"keep last", L"abcdef", [](W& s) { s.nCompleteTronque(3, L'*', W::REMPLISSAGE_AUCUN, W::TRONCATION_GARDE_FIN); }, L"def"},
        {"keep first", L"abcdef", [](W& s) { s.nCompleteTronque(3, L'*', W::REMPLISSAGE_AUCUN, W::TRONCATION_GARDE_DEBUT); }, L"abc"},
        {"no cut", L"abcdef", [](W& s) { s.nCompleteTronque(3, L'*', W::REMPLISSAGE_AUCUN, W::TRONCATION_AUCUNE); }, L"abcdef"},
        {"pad left", L"ab", [](W& s) { s.nCompleteTronque(4, L'*', W::REMPLISSAGE_GAUCHE, W::TRONCATION_AUCUNE); }, L"**ab"},
        {"pad right", L"ab", [](W& s) { s.nCompleteTronque(4, L'*', W::REMPLISSAGE_DROITE, W::TRONCATION_AUCUNE); }, L"ab**"},
        {"no pad", L"ab", [](W& s) { s.nCompleteTronque(4, L'*', W::REMPLISSAGE_AUCUN, W::TRONCATION_AUCUNE); }, L"ab"},
        {"pad empty", L"", [](W& s) { s.nCompleteTronque(3, L'*', W::REMPLISSAGE_GAUCHE, W::TRONCATION_AUCUNE); }, L"***"},
        {"Trim", L"  a b  ", [](W& s) { s.Trim(L' '); }, L"a b"},
        {"RTrim", L"  a b  ", [](W& s) { s.RTrim(L' '); }, L"  a b"},
        {"nPrepend", L"def", [](W& s) { s.nPrepend(L"abc"); }, L"abcdef"},
        {"AddUTF32", L"ab", [](W& s) { s.AddUTF32(0x1F600); }, L"ab\U0001F600"},
        {"__nConcatMultiple", L"a", [](W& s) { s.__nConcatMultiple(3, L"b", nullptr, L"cd"); }, L"abcd"},
        {"__nAffecteMultiple", L"zzz", [](W& s) { s.__nAffecteMultiple(2, L"ab", L"c"); }, L"abc"},
    };
    for (const auto& c : cas) {
        for (bool bPartage : {false, true}) {
            WStr s(c.depart);
            // For the rows that start from an empty text there is no buffer to share: both strings
            // are null, and the padding must fill s without giving autre any content.
            WStr autre;
            if (bPartage) autre = s;
            c.op(s);
            EXPECT_EQ(Txt(s), c.attendu) << c.nom << (bPartage ? " (shared)" : "");
            if (bPartage) { EXPECT_EQ(Txt(autre), c.depart) << c.nom; }
            VerifieInvariants(s);
        }
    }

    // Tab and newline count as blanks here, unlike in Trim(L' '), which is told which character to
    // remove. The space between x and y is inside the text and stays.
    AStr a(" \t x y \n");
    ASSERT_EQ(a.SansBlancADroite(), 0);
    EXPECT_EQ(Txt(a), " \t x y");
    ASSERT_EQ(a.SansBlancAGauche(), 0);
    EXPECT_EQ(Txt(a), "x y");
}

TEST_F(KldstrTest, EightBitCaseAndBlanksDoNotFollowTheProcessLocale) {
    // Upper case of each byte by python's cp1252 codec: the byte of c.upper()
    // when that is one character of the code page, else the byte itself
    // (-1: a byte the codec leaves undefined, which stays as it is).
    std::vector<int> majuscules;
    ASSERT_TRUE(bPeerParOctet("cp1252",
                              "def f(c):\n"
                              "    u = c.upper()\n"
                              "    try: return (u if len(u) == 1 else c).encode('cp1252')[0]\n"
                              "    except UnicodeEncodeError: return c.encode('cp1252')[0]\n",
                              majuscules));
    // The loops below index the table by byte value, so a short answer from the peer must stop the
    // test here rather than be read out of bounds.
    ASSERT_EQ(majuscules.size(), 256u);
    for (int b = 0; b < 256; ++b)
        if (majuscules[b] < 0) majuscules[b] = b;
    // Blanks: glibc's wide white-space test on each byte in the C locale.
    bool blancs[256];
    {
        // The locale is changed for this block only and put back at its end, so filling the table
        // does not alter the locale under which the strings are tested.
        CLocaleGardee locale(LC_ALL, "C");
        for (int b = 0; b < 256; ++b) blancs[b] = std::iswspace(static_cast<wint_t>(b)) != 0;
    }
    // The lambda uses whatever locale is in force when it is called; its argument only labels the
    // messages. A failing ASSERT inside it returns from the lambda, not from the test.
    auto verifie = [&](const char* pszLocale) {
        // Bytes start at 1 because a zero would end the one-character strings built below. Each
        // text byte is tried against each pattern byte, 255 times 255 pairs, so a wrong match
        // shows up as well as a missing one.
        for (int b = 1; b < 256; ++b) {
            const char texte[] = {static_cast<char>(b), 0};
            AStr s(texte);
            for (int m = 1; m < 256; ++m) {
                const char motif[] = {static_cast<char>(m), 0};
                // Two one-byte strings match, at position 0, exactly when the table gives them the
                // same upper case. Bytes the codec leaves undefined stand for themselves.
                int nAttendu = majuscules[b] == majuscules[m] ? 0 : -1;
                ASSERT_EQ(s.nUpPos(motif), nAttendu) << pszLocale << ": byte " << b << ", pattern byte " << m;
            }
            // The same byte on both sides of an x tests the two trims at once: a blank leaves "x",
            // any other byte leaves the three characters as they were.
            const char bord[] = {static_cast<char>(b), 'x', static_cast<char>(b), 0};
            AStr t(bord);
            ASSERT_EQ(t.SansBlancADroite(), 0);
            ASSERT_EQ(t.SansBlancAGauche(), 0);
            EXPECT_EQ(Txt(t), blancs[b] ? "x" : bord) << pszLocale << ": byte " << b;
        }
    };
    verifie("C");
    // Accented letters of the code page match across case in the C locale too.
    AStr s("Le C\x9c" "UR \xe0 l'\xc9" "COLE");
    EXPECT_EQ(s.nUpPos("c\x9c" "ur"), 3);
    // The literal is split after the escape because a hexadecimal escape takes as many hex digits
    // as follow: in "\xe9cole" the c would be read as part of the number.
    EXPECT_EQ(s.nUpPos("\xe9" "cole"), 12);
    EXPECT_EQ(s.nUpPos("\xc0 L"), 8);

    KV_LOCALE_FRANCAISE(fr);
    // Shows that the locale change has taken effect. If it had not, the second pass would repeat
    // the first one and prove nothing about independence from the locale.
    ASSERT_EQ(std::towupper(0xE9), 0xC9u) << "the French locale folds accents";
    verifie("French");
}

TEST_F(KldstrTest, ConcatEntierPadsAndCuts) {
    using W = WStr;
    struct Cas {
        int nValeur, nLargeur;
        W::eREMPLISSAGE eFill;
        W::eTRONCATION eCut;
        int nBase;
        const wchar_t* attendu;
    };
    // Fill and cut are independent, and the fill is the digit 0: 7 in width 3 gives "007" on the
    // left but "700" on the right, which reads as another number. A value too wide is cut only if
    // asked: 12345 gives "345", "123" or stays whole. In base 2, 5 is "101", padded to "0101".
    const Cas cas[] = {
        {7, 3, W::REMPLISSAGE_GAUCHE, W::TRONCATION_AUCUNE, 10, L"007"},
        {12345, 3, W::REMPLISSAGE_AUCUN, W::TRONCATION_GARDE_FIN, 10, L"345"},
        {12345, 3, W::REMPLISSAGE_AUCUN, W::TRONCATION_GARDE_DEBUT, 10, L"123"},
        {12345, 3, W::REMPLISSAGE_AUCUN, W::TRONCATION_AUCUNE, 10, L"12345"},
        {7, 3, W::REMPLISSAGE_DROITE, W::TRONCATION_AUCUNE, 10, L"700"},
        {7, 3, W::REMPLISSAGE_AUCUN, W::TRONCATION_AUCUNE, 10, L"7"},
        {255, 2, W::REMPLISSAGE_GAUCHE, W::TRONCATION_GARDE_FIN, 16, L"ff"},
        {5, 4, W::REMPLISSAGE_GAUCHE, W::TRONCATION_AUCUNE, 2, L"0101"},
        {-5, 2, W::REMPLISSAGE_GAUCHE, W::TRONCATION_AUCUNE, 10, L"-5"},
    };
    for (const Cas& c : cas) {
        // The string starts with text so that width and cut are seen to apply to the number alone,
        // not to the whole string.
        WStr s(L"x=");
        ASSERT_EQ(s.nConcatEntier(c.nValeur, c.nLargeur, c.eFill, c.eCut, c.nBase), 0);
        EXPECT_EQ(Txt(s), std::wstring(L"x=") + c.attendu) << c.nValeur << " " << c.nLargeur;
    }
    WStr s;
    // Base 1 is refused with 105, before anything is added: the string stays null.
    EXPECT_EQ(s.nConcatEntier(5, 1, W::REMPLISSAGE_AUCUN, W::TRONCATION_AUCUNE, 1), 105);
    EXPECT_EQ(s.pGetData(), nullptr);
}

// ---- Extracting and searching ----

TEST_F(KldstrTest, FieldsBetweenSeparators) {
    struct Cas {
        const wchar_t *texte, *sep;
        int n;
        bool bTrouve;
        const wchar_t* champ;
    };
    // Fields are numbered from 0, and two separators in a row enclose an empty field that counts
    // as found. An empty text has no field at all, not even an empty field 0, and a negative
    // number finds nothing.
    const Cas cas[] = {
        {L"abc", L",", 0, true, L"abc"},   {L"abc", L",", 1, false, nullptr},
        {L"a,,c", L",", 1, true, L""},     {L"a,,c", L",", 2, true, L"c"},
        {L"a,,c", L",", 3, false, nullptr}, {L"a::b::c", L"::", 2, true, L"c"},
        {L",a", L",", 0, true, L""},       {L"", L",", 0, false, nullptr},
        {L"a,b", L",", -1, false, nullptr},
    };
    for (const Cas& c : cas) {
        WStr s(c.texte);
        // The output starts with a known text so that the two kinds of empty answer can be told
        // apart: a field not found leaves "keep" untouched, a found empty field replaces it by the
        // null string.
        WStr champ(L"keep");
        EXPECT_EQ(s.bExtraitChaine(c.n, c.sep, &champ), c.bTrouve) << c.texte << " #" << c.n;
        EXPECT_EQ(Txt(champ), c.bTrouve ? c.champ : L"keep") << c.texte << " #" << c.n;
        VerifieInvariants(champ);
        // This form returns a place and a length inside the text, without a copy, so the result is
        // not zero-terminated at the field's end and must be read with its length.
        const wchar_t* p = nullptr;
        int nLg = -1;
        EXPECT_EQ(s.bExtraitChainePos(c.n, c.sep, &p, &nLg), c.bTrouve);
        if (c.bTrouve) { EXPECT_EQ(std::wstring(p, static_cast<size_t>(nLg)), c.champ); }
    }
    // The text is read up to its first zero character.
    WStr z;
    // The six characters are a, comma, b, zero, comma, c. Reading stops at the zero, so only
    // fields 0 and 1 exist; ignoring the zero would find "c" as field 2.
    z.nAffecteConversion(L"a,b\0,c", 6);
    WStr champ;
    EXPECT_FALSE(z.bExtraitChaine(2, L",", &champ));
    // A private output buffer that is large enough is reused.
    AStr a("x;yy");
    AStr out("long enough");
    const char* pAvant = out.pGetData();
    EXPECT_TRUE(a.bExtraitChaine(1, ";", &out));
    EXPECT_EQ(Txt(out), "yy");
    EXPECT_EQ(out.pGetData(), pAvant);
}

TEST_F(KldstrTest, SubstringsAndSearches) {
    WStr s(L"hello world");
    struct Milieu {
        int nStart, nCount;
        const wchar_t* attendu;
    };
    // A count of -1 means up to the end and 100 is cut to the five characters left, but another
    // negative count gives an empty result. A start outside the 11 characters does too, and none
    // of these is an error: the code stays 0 and the old output text is gone.
    for (const Milieu& m : {Milieu{2, 3, L"llo"}, Milieu{6, -1, L"world"}, Milieu{6, 100, L"world"},
                            Milieu{-1, 2, L""}, Milieu{11, 1, L""}, Milieu{1, 0, L""}, Milieu{1, -2, L""}}) {
        WStr out(L"old");
        EXPECT_EQ(s.nMilieu(out, m.nStart, m.nCount), 0);
        EXPECT_EQ(Txt(out), m.attendu) << m.nStart << "," << m.nCount;
        VerifieInvariants(out);
    }
    WStr tout;
    s.nMilieu(tout, 0, -1);
    EXPECT_EQ(tout.pGetData(), s.pGetData()) << "the whole string is shared, not copied";

    struct Pos {
        const wchar_t* motif;
        int nStart, attendu;
    };
    // The result is a position in the whole text, not one relative to the start: "o" from 5 is
    // found at 7. "ld" begins at 9, so from 10 only the "d" is left and nothing matches.
    for (const Pos& p : {Pos{L"o", 0, 4}, Pos{L"o", 5, 7}, Pos{L"", 0, -1}, Pos{L"ld", 10, -1},
                         Pos{L"hello world!", 0, -1}, Pos{L"x", 0, -1}, Pos{L"h", -1, -1}, Pos{L"world", 6, 6}}) {
        EXPECT_EQ(s.nPos(p.motif, p.nStart), p.attendu) << p.motif << "@" << p.nStart;
    }
    EXPECT_EQ(s.nPos(nullptr, 0), -1);
    EXPECT_EQ(s.nUpPos(L"WORLD", 0), 6);
    EXPECT_EQ(s.nUpPos(L"Hello", 1), -1);
    WStr o(L"o");
    EXPECT_EQ(s.nPosFin(&o, -1), 7);
    // The start is the last position where a match may begin, searching backwards: from 6 the "o"
    // at 7 is out of reach and the one at 4 is found. With -1, or a start past the end, the whole
    // text is searched.
    EXPECT_EQ(s.nPosFin(&o, 6), 4);
    EXPECT_EQ(s.nPosFin(&o, 3), -1);
    EXPECT_EQ(s.nPosFin(L'l', 100), 9);
    WStr vide;
    EXPECT_EQ(s.nPosFin(&vide, -1), -1);
    EXPECT_EQ(vide.nPosFin(&o, -1), -1);

    AStr a;
    a.nAffecteConversion("ab\0cd\0ef", 8);
    // The eight characters include zeros at 2 and 5, so "d", zero, "e" begins at 4. The plain nPos
    // below also goes past the zero at 2 and finds "cd" at 3; only the pattern is zero-terminated
    // there, not the searched text.
    EXPECT_EQ(a.nPosBinaire("d\0e", 3, 0), 4);
    EXPECT_EQ(a.nPosBinaire("d\0e", 3, 5), -1);
    EXPECT_EQ(a.nPos("cd", 0), 3);
}

// ---- Comparing ----

TEST_F(KldstrTest, BinaryComparisonsAndPrefixes) {
    struct Cas {
        const char *a, *b;
        int signe;
    };
    for (const Cas& c : {Cas{"ab", "abc", -1}, Cas{"", "", 0}, Cas{"abc", "ab", 1}, Cas{"abd", "abc", 1},
                         Cas{"abc", "abc", 0}, Cas{"", nullptr, 0}, Cas{"a", nullptr, 1}}) {
        AStr s(c.a);
        int r = s.nCompareToBinaire(c.b);
        // Reduces the result to -1, 0 or 1, because the comparison promises a sign and no
        // particular value.
        EXPECT_EQ((r > 0) - (r < 0), c.signe) << c.a << " / " << (c.b ? c.b : "(null)");
    }
    // Wide strings compare their stored bytes (little-endian), not code points.
    WStr w(L"\u0100");
    // In memory U+0100 is 00 01 00 00 and U+00FF is FF 00 00 00. The first byte decides, 00
    // against FF, so the larger code point comes first; this order must not be used where text is
    // shown sorted.
    EXPECT_LT(w.nCompareToBinaire(L"\u00FF"), 0);
    WStr x(L"abcX"), y(L"abcY");
    // The limit counts characters, not bytes: three cover "abc" and leave out the X and Y that
    // differ.
    EXPECT_EQ(WStr::s_nCompareBinaire(x, y, 3), 0);
    EXPECT_LT(WStr::s_nCompareBinaire(x, y, -1), 0);
    EXPECT_GT(WStr::s_nCompareBinaire(x, WStr(L"abc"), -1), 0);

    AStr s("prefix-suffix");
    EXPECT_TRUE(s.bCommencePar("prefix"));
    EXPECT_TRUE(s.bCommencePar(""));
    EXPECT_TRUE(s.bCommencePar(nullptr));
    EXPECT_FALSE(s.bCommencePar("suffix"));
    EXPECT_TRUE(s.bTerminePar("suffix"));
    EXPECT_FALSE(s.bTerminePar("prefix-suffix!"));
    EXPECT_TRUE(AStr().bTerminePar(""));
}

TEST_F(KldstrTest, LooseComparisons) {
    using W = WStr;
    struct Cas {
        const wchar_t *a, *b;
        W::EOptionComparaison eOpt;
        int signe;
    };
    // Blanks at both ends and case are dropped before comparing. With COMPARAISON_DEBUT the first
    // text only has to begin with the second, so a second text of blanks matches whatever comes
    // first; the reverse does not hold, as "ab" against "abc" is still -1.
    const Cas cas[] = {
        {L"  abc  ", L"ABC", W::COMPARAISON_ENTIERE, 0},
        {L"abcdef", L"abc", W::COMPARAISON_DEBUT, 0},
        {L"abcdef", L"abc", W::COMPARAISON_ENTIERE, 1},
        {L"abc", L"abd", W::COMPARAISON_ENTIERE, -1},
        {L"", L"a", W::COMPARAISON_ENTIERE, -1},
        {L"a", L"   ", W::COMPARAISON_ENTIERE, 1},
        {L"   ", L"", W::COMPARAISON_ENTIERE, 0},
        {L"abc", L"  ", W::COMPARAISON_DEBUT, 0},
        {L"ab", L"abc", W::COMPARAISON_DEBUT, -1},
        {nullptr, L"", W::COMPARAISON_ENTIERE, 0},
    };
    for (const Cas& c : cas) {
        int r = W::__s_nCompareSouple(c.a, -1, c.b, -1, c.eOpt);
        EXPECT_EQ((r > 0) - (r < 0), c.signe) << (c.a ? c.a : L"(null)") << " / " << c.b << " opt " << c.eOpt;
    }
    EXPECT_EQ(W::s_nCompareSouple(L"abcXYZ", 3, L"ABCxyz", 3, W::COMPARAISON_ENTIERE), 0);

    // The searched text is trimmed to "o w", whose inner blank still has to match the one in
    // "Hello World". Once trimmed to nothing, as on the next line, it is contained in the text.
    EXPECT_TRUE(W::__s_bContientSouple(L"Hello World", -1, L"  o w ", -1));
    EXPECT_TRUE(W::__s_bContientSouple(L"abc", -1, L"   ", -1));
    EXPECT_FALSE(W::__s_bContientSouple(L"abc", -1, L"abcd", -1));
    EXPECT_FALSE(W::__s_bContientSouple(L"abc", -1, L"bd", -1));

    W s(L"Report.PDF  ");
    // Both sides are trimmed first: the text ends in two blanks, and without this ".PDF" would not
    // be at its end.
    EXPECT_TRUE(s.bTermineParSouple(L"  .pdf ", -1));
    EXPECT_TRUE(s.bTermineParSouple(L"", -1));
    EXPECT_TRUE(s.bTermineParSouple(nullptr, -1));
    EXPECT_FALSE(s.bTermineParSouple(L".doc", -1));
    EXPECT_FALSE(W(L"pdf").bTermineParSouple(L"x.pdf", -1));
    // The explicit length cuts the argument to "pdf"; with -1 the two X would be part of it.
    EXPECT_TRUE(s.bTermineParSouple(L"pdfXX", 3));
}

TEST_F(KldstrTest, LooseComparisonsIgnoreAccents) {
    EXPECT_EQ(WStr::__s_nCompareSouple(L"\u00e9cole", -1, L"ECOLE", -1, WStr::COMPARAISON_ENTIERE), 0);
    EXPECT_TRUE(WStr::__s_bContientSouple(L"L'\u00c9cole", -1, L"eco", -1));
    EXPECT_TRUE(WStr(L"caf\u00e9").bTermineParSouple(L"FE", -1));
}

// ---- Formatting and mapping ----

TEST_F(KldstrTest, EightBitFormattingMatchesTheCLibrary) {
    char attendu[2048];
    AStr s("previous content");
    // Conversions whose width the old estimate got wrong, and outputs larger
    // than the formatting's stack buffer.
    ASSERT_EQ(s.nPrintf("%E|%a|%f", 1e300, 0.1, 1e300), 0);
    // The C library's own output is the reference. The last conversion alone takes 308 characters,
    // 301 digits, the point and six decimals, well within the 2048 of the buffer.
    std::snprintf(attendu, sizeof attendu, "%E|%a|%f", 1e300, 0.1, 1e300);
    EXPECT_EQ(Txt(s), attendu);
    ASSERT_EQ(s.printf("%0600d", 7), 0);
    EXPECT_EQ(s.nGetLength(), 600);
    ASSERT_EQ(s.nPrintf("%d-%s", 42, "x"), 0);
    EXPECT_EQ(Txt(s), "42-x");
    ASSERT_EQ(s.nAddPrintf("+%05.1f", 2.25), 0);
    // 2.25 is exact in binary, a true tie, and rounds to the even digit: 2.2 and not 2.3. The
    // width of 5 then gives "002.2".
    EXPECT_EQ(Txt(s), "42-x+002.2");
    // The text counts up to its first zero.
    ASSERT_EQ(s.nPrintf("ab%cde", 0), 0);
    // The formatted output has five characters with a zero as the third. Keeping the formatter's
    // count as the length would store "de" behind the zero, so the length has to come from the
    // text.
    EXPECT_EQ(Txt(s), "ab");
    ASSERT_EQ(s.nAddPrintf("%c", 0), 0);
    EXPECT_EQ(Txt(s), "ab");
    VerifieInvariants(s);
    // A wide argument that cannot be written in the C locale.
    EXPECT_EQ(s.nAddPrintf("%ls", L"\u00e9"), 105);
    // The conversion error gives 105 for both calls but leaves different states, as with a lack of
    // memory: the append keeps "ab", the replacing format ends null.
    EXPECT_EQ(Txt(s), "ab");
    EXPECT_EQ(s.nPrintf("%ls", L"\u00e9"), 105);
    EXPECT_EQ(s.pGetData(), nullptr);
}

TEST_F(KldstrTest, WideFormattingGrowsUntilTheTextFits) {
    std::wstring longue(3000, L'w');
    WStr s(L"x");
    ASSERT_EQ(s.nPrintf(L"[%ls]%d", longue.c_str(), 12), 0);
    EXPECT_EQ(Txt(s), L"[" + longue + L"]12");
    ASSERT_EQ(s.nAddPrintf(L"%ls", longue.c_str()), 0);
    // The first text has 3004 characters: the 3000, two brackets and the two digits of 12. The
    // append has to keep them while the buffer grows again.
    EXPECT_EQ(s.nGetLength(), 3004 + 3000);
    ASSERT_EQ(s.nPrintf(L"%d:%ls", 5, L"ab"), 0);
    EXPECT_EQ(Txt(s), L"5:ab");
    VerifieInvariants(s);
}

TEST_F(KldstrTest, MapStringMapsAPrivateCopy) {
    WStr s(L"abc");
    // Set while s is the only holder, so the flagged buffer is the one autre then shares. The
    // mapping has to detach s before writing, and clear the bit in the new copy, though copying
    // alone would carry it over.
    CBaseStrMem::s_pEntete(s.pGetData())->nFlags = 1;
    WStr autre(s);
    ASSERT_EQ(s.MapString(LCMAP_KV_UPPER), 0);
    EXPECT_EQ(Txt(s), L"ABC");
    EXPECT_EQ(Txt(autre), L"abc");
    EXPECT_EQ(s.nGetFlags() & 1u, 0u);
    WStr vide;
    EXPECT_EQ(vide.MapString(LCMAP_KV_UPPER), 0);
    EXPECT_EQ(vide.pGetData(), nullptr);
}

// ---- Array owner and standard names ----

TEST_F(KldstrTest, ArrayOwnerReleasesEveryElement) {
    // Live buffers are counted from here rather than from zero, so buffers that exist before the
    // array do not disturb the result.
    long n0 = Alloc().nGetNbBufferVivant();
    _CXArrayOwnner_<WStr> tableau;
    tableau.Alloue(3);
    ASSERT_EQ(tableau.nGetNbElement(), 3);
    tableau[0] = L"un";
    tableau[2] = L"trois";
    WStr partage(tableau[2]);
    EXPECT_EQ(tableau[1].pGetData(), nullptr);
    // Three elements but two buffers: the untouched element is null and owns nothing, and partage
    // shares the buffer of "trois" instead of adding one.
    EXPECT_EQ(Alloc().nGetNbBufferVivant(), n0 + 2);
    tableau.__DeleteBuffer();
    EXPECT_EQ(tableau.pGetBuffer(), nullptr);
    EXPECT_EQ(tableau.nGetNbElement(), 0);
    // Destroying the elements frees "un" but only drops a share of "trois", which partage still
    // holds. Freeing the memory without running the destructors would leave both buffers alive.
    EXPECT_EQ(Alloc().nGetNbBufferVivant(), n0 + 1);
    EXPECT_EQ(Txt(partage), L"trois");
    EXPECT_EQ(partage.nGetRefCount(), 1);
}

// Supplies the step that builds the standard form, here the name in upper case, and counts how
// often the base class asks for it. The step is const, since it is reached through a getter, so
// the fields it changes are mutable.
class CNomStandardTest final : public CNomStandard {
public:
    explicit CNomStandardTest(const wchar_t* psz) : CNomStandard(psz) {}
    mutable int nConstructions = 0;

protected:
    void __vConstruitNomStandard() const override {
        ++nConstructions;
        // A std::wstring must not be built from a null pointer, so a missing name becomes the
        // empty text.
        m_forme = m_pszNom ? m_pszNom : L"";
        for (auto& c : m_forme) c = static_cast<wchar_t>(std::towupper(c));
        // The base class gets a pointer into m_forme, not a copy. It is taken last, after the
        // assignment that may move the characters, and m_forme must not change afterwards while
        // the pointer is in use.
        m_pszNomStandard = m_forme.c_str();
    }

private:
    mutable std::wstring m_forme;
};

TEST_F(KldstrTest, StandardNamesAreBuiltOnceOnDemand) {
    CNomStandardStatique statique(L"NOM");
    // The static variant returns the very pointer it was given: the name is already in standard
    // form, and nothing is built or copied.
    EXPECT_EQ(statique.pszGetNomStandard(), statique.pszGetNom());
    CNomStandardTest nom(L"Client");
    // Construction alone builds nothing. The two requests that follow bring the counter to 1, so
    // the second one reuses the stored pointer.
    EXPECT_EQ(nom.nConstructions, 0);
    EXPECT_STREQ(nom.pszGetNomStandard(), L"CLIENT");
    EXPECT_STREQ(nom.pszGetNomStandard(), L"CLIENT");
    EXPECT_EQ(nom.nConstructions, 1);
    CNomStandardStatique sansNom(nullptr);
    EXPECT_STREQ(sansNom.pszGetNomStandard(), L"");
}

}  // namespace

// A malformed wide format fails at once instead of growing the buffer to the
// length limit.
TEST(CXYStringFormat, MalformedWideFormatFailsAtOnce) {
    // This is a plain TEST without the fixture, so it installs the allocator itself, which must
    // happen before the first string is built.
    CInformationModule::ms_piStrMemAlloc = &CHostStrMemAlloc::s_Instance();
    long appels = CHostStrMemAlloc::s_Instance().nGetNbAppel();
    CXYString<wchar_t> s(L"garde");
    EXPECT_NE(s.nPrintf(L"%d %", 5), 0);
    // The count was taken before s was created, so its own allocation is included in the
    // difference. The bound of 5 leaves room for a few calls, but not for repeated growth up to
    // the limit.
    EXPECT_LT(CHostStrMemAlloc::s_Instance().nGetNbAppel() - appels, 5);
}
