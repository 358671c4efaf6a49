// Binary values against the stand-in host's allocator: sharing and copy on
// write, limits, allocator failures (no leaks), editing, searching, text
// held in a binary value and the uniform view STManipAUB.
#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <string>

#include "base/runtime/DLLExecution.h"
#include "base/strings/ContenuXMLSortie.h"
#include "base/strings/KLBIN.h"
#include "base/strings/kldstr.h"
#include "base/testing/TestSupport.h"
#include "host/services/HostInfoLocale.h"
#include "host/services/HostStrMemAlloc.h"

namespace {

CKLBIN Bin(const std::string& s) {
    return CKLBIN(reinterpret_cast<const unsigned char*>(s.data()), static_cast<int>(s.size()));
}

std::string Txt(const CKLBIN& b) {
    return b.pGetData() ? std::string(reinterpret_cast<const char*>(b.pGetData()), static_cast<size_t>(b.nGetSize()))
                        : std::string();
}

const unsigned char* U(const char* p) { return reinterpret_cast<const unsigned char*>(p); }

class CFixtureBin : public CFixtureServices {};

}  // namespace

TEST_F(CFixtureBin, SharingAndCopyOnWrite) {
    CKLBIN a = Bin(std::string("\0\1\0", 3));
    EXPECT_EQ(a.nGetSize(), 3);
    EXPECT_EQ(a.nPos(U("\1\0"), 2, 0), 1);
    CKLBIN b(a);
    EXPECT_EQ(b.pGetData(), a.pGetData());
    EXPECT_EQ(a.nGetRefCount(), 2);
    // Appending to the copy leaves the first value alone; a shared buffer is
    // copied with its flags word.
    b.SetFlags(1);
    EXPECT_EQ(b.nConcat(U("xy"), 2), 0);
    EXPECT_EQ(Txt(a), std::string("\0\1\0", 3));
    EXPECT_EQ(Txt(b), std::string("\0\1\0xy", 5));
    EXPECT_EQ(b.nGetFlags(), 1u);
    EXPECT_EQ(a.nGetRefCount(), 1);
    // Truncating at the full length makes a shared buffer private, clears
    // the marker and keeps every byte.
    CKLBIN c(b);
    c.Tronque(5);
    EXPECT_NE(c.pGetData(), b.pGetData());
    EXPECT_EQ(Txt(c), Txt(b));
    EXPECT_EQ(c.nGetFlags(), 0u);
    // Tronque(0): a private buffer stays with length 0, a shared one goes.
    CKLBIN d(c);
    d.Tronque(0);
    EXPECT_EQ(d.pGetData(), nullptr);
    c.Tronque(0);
    EXPECT_NE(c.pGetData(), nullptr);
    EXPECT_EQ(c.nGetSize(), 0);
    c.Tronque(-1);
    a.Tronque(7);
    EXPECT_EQ(a.nGetSize(), 3);
    // Assign: -1 shares everything, a shorter n makes a private copy.
    CKLBIN e;
    e.Assign(&b, -1);
    EXPECT_EQ(e.pGetData(), b.pGetData());
    e.Assign(&b, 2);
    EXPECT_NE(e.pGetData(), b.pGetData());
    EXPECT_EQ(Txt(e), std::string("\0\1", 2));
    e.Assign(&b, 0);
    EXPECT_EQ(e.pGetData(), nullptr);
    e.Assign(&e, 1);
    // Take moves the pointer without a new reference.
    CKLBIN f(b);
    const unsigned char* p = b.pGetData();
    e.Take(&f);
    EXPECT_EQ(e.pGetData(), p);
    EXPECT_EQ(f.pGetData(), nullptr);
    EXPECT_EQ(b.nGetRefCount(), 2);
}

TEST_F(CFixtureBin, SizingAndLimits) {
    CKLBIN a;
    EXPECT_EQ(a.nSetSize(10), 0);
    EXPECT_EQ(a.nGetSize(), 10);
    CKLBIN b;
    EXPECT_EQ(b.nSetMemorySize(10), 0);
    EXPECT_EQ(b.nGetSize(), 0);
    EXPECT_NE(b.pGetData(), nullptr);
    EXPECT_GE(b.nGetMemorySize(), 10);
    // A shared value keeps all its bytes, whatever room is asked for.
    CKLBIN c = Bin("abcdef");
    CKLBIN d(c);
    EXPECT_EQ(d.nSetMemorySize(2), 0);
    EXPECT_EQ(Txt(d), "abcdef");
    EXPECT_NE(d.pGetData(), c.pGetData());
    EXPECT_EQ(d.nSetSize(3), 0);
    EXPECT_EQ(Txt(d), "abc");
    d.SetUtilSize(2);
    EXPECT_EQ(Txt(d), "ab");
    d.SetUtilSize(d.nGetMemorySize() + 1);  // beyond the capacity: ignored
    EXPECT_EQ(d.nGetSize(), 2);
    d.__FillDynBin(U("XY"), 2, 1);
    EXPECT_EQ(Txt(d), "aXY");
    // Limits: 108 before the allocator is called; assigning leaves the value
    // empty, sizing and appending leave it unchanged.
    long nAppels = Alloc().nGetNbAppel();
    EXPECT_EQ(c.nSetSize(-1), 108);
    EXPECT_EQ(c.nSetMemorySize(0x7FFFFF00), 108);
    EXPECT_EQ(c.nConcat(U("x"), 0x7FFFFEFF), 108);
    EXPECT_EQ(Txt(c), "abcdef");
    EXPECT_EQ(c.nAssign(U("x"), 0x7FFFFF00), 108);
    EXPECT_EQ(c.pGetData(), nullptr);
    EXPECT_EQ(c.nAssignInit(U("x"), -5), 108);
    EXPECT_EQ(Alloc().nGetNbAppel(), nAppels);
    // The largest size is asked of the allocator, with the caller's options.
    Alloc().EchoueProchains(1, 55);
    EXPECT_EQ(c.nSetSize(0x7FFFFEFF, 3), 55);
    EXPECT_EQ(Alloc().nGetNbAppel(), nAppels + 1);
    EXPECT_EQ(Alloc().nGetDernieresOptions(), 3u);
    EXPECT_EQ(c.pGetData(), nullptr);
    // nAssign reuses a private buffer; a null source writes nothing.
    CKLBIN g = Bin("hello");
    const unsigned char* p = g.pGetData();
    EXPECT_EQ(g.nAssign(U("hi"), 2), 0);
    EXPECT_EQ(g.pGetData(), p);
    EXPECT_EQ(Txt(g), "hi");
    EXPECT_EQ(g.nAssign(nullptr, 4), 0);
    EXPECT_EQ(g.nGetSize(), 2);  // a reused buffer keeps its length
    CKLBIN h;
    EXPECT_EQ(h.nAssign(nullptr, 4), 0);
    EXPECT_EQ(h.nGetSize(), 4);  // a new one gets the length asked
    EXPECT_EQ(h.nAssign(U("x"), 0), 0);
    EXPECT_EQ(h.pGetData(), nullptr);
    EXPECT_EQ(h._nNew(8, U("abc"), 3, 0), 0);
    EXPECT_EQ(Txt(h), "abc");
    EXPECT_EQ(h._nNew(0, U("abc"), 3, 0), 0);
    EXPECT_EQ(h.pGetData(), nullptr);
}

TEST_F(CFixtureBin, AllocatorFailures) {
    CKLBIN a = Bin("abc");
    CKLBIN b(a);
    // Out of memory while detaching: thrown, the value empty, nothing leaked.
    Alloc().EchoueProchains(1);
    EXPECT_THROW(b.nConcat(U("d"), 1), std::bad_alloc);
    EXPECT_EQ(b.pGetData(), nullptr);
    EXPECT_EQ(a.nGetRefCount(), 1);
    // Out of memory while growing a private buffer: the value keeps it.
    CKLBIN c = Bin("abc");
    Alloc().EchoueProchains(1);
    EXPECT_THROW(c.nSetMemorySize(1000), std::bad_alloc);
    EXPECT_EQ(Txt(c), "abc");
    // Other codes are returned.
    Alloc().EchoueProchains(1, 42);
    EXPECT_EQ(c.nConcat(U("0123456789012345678901234567890123456789"), 40), 42);
    EXPECT_EQ(Txt(c), "abc");
    Alloc().EchoueProchains(1, 42);
    EXPECT_EQ(a.nMilieu(&b, 1, 1), 42);
    // clMilieu gives the empty value on any failure.
    Alloc().EchoueProchains(1);
    EXPECT_EQ(a.clMilieu(0, 2).pGetData(), nullptr);
    Alloc().EchoueProchains(1, 42);
    EXPECT_EQ(a.clMilieu(0, 2).pGetData(), nullptr);
    Alloc().EchoueProchains(1);
    CKLBIN d;
    EXPECT_THROW(d.__nRepete(U("ab"), 2, 3), std::bad_alloc);
    EXPECT_EQ(d.pGetData(), nullptr);
}

TEST_F(CFixtureBin, Editing) {
    struct CasSupprime {
        const char* s;
        int nPos, nCount;
        const char* attendu;
    } supprimes[] = {
        {"abcdef", 1, 2, "adef"}, {"abcdef", 4, 10, "abcd"}, {"abcdef", 0, 6, ""}, {"abcdef", 6, 1, "abcdef"},
        {"abcdef", -1, 1, "abcdef"}, {"abcdef", 0, 0, "abcdef"},
    };
    for (auto& c : supprimes) {
        CKLBIN b = Bin(c.s);
        CKLBIN partage(b);
        b.Supprime(c.nPos, c.nCount);
        EXPECT_EQ(Txt(b), c.attendu) << c.s << " " << c.nPos << " " << c.nCount;
        EXPECT_EQ(Txt(partage), c.s);
        if (!*c.attendu) {
            EXPECT_EQ(b.pGetData(), nullptr);
        }
    }
    struct CasRemplace {
        const char* s;
        int nPos, nCount;
        const char* par;
        const char* attendu;
    } remplaces[] = {
        {"abcdef", 1, 2, "XYZ", "aXYZdef"}, {"abcdef", 4, 9, "", "abcd"}, {"abc", 0, 3, "", ""},
        {"abc", 3, 1, "X", "abc"},          {"abc", 1, 0, "X", "aXbc"},   {"abc", 2, 1, "XY", "abXY"},
    };
    for (auto& c : remplaces) {
        CKLBIN b = Bin(c.s);
        EXPECT_EQ(b.Remplace(c.nPos, c.nCount, Bin(c.par)), 0);
        EXPECT_EQ(Txt(b), c.attendu) << c.s << " " << c.nPos;
    }
    CKLBIN b = Bin("abc");
    EXPECT_EQ(b.Remplace(1, 1, b), 0);  // by is the value itself
    EXPECT_EQ(Txt(b), "aabcc");
    // Appends, with the value's own bytes as the source.
    EXPECT_EQ(b.nConcat(b.pGetData(), 2), 0);
    EXPECT_EQ(Txt(b), "aabccaa");
    EXPECT_EQ(b.nConcat(nullptr, 3), 0);
    EXPECT_EQ(b.nGetSize(), 7);
    EXPECT_GE(b.nGetMemorySize(), 10);
    EXPECT_EQ(b.nConcatString("x", nullptr, "yz"), 0);
    EXPECT_EQ(Txt(b), "aabccaaxyz");
    EXPECT_EQ(b.__nRepete(U("ab"), 2, 3), 0);
    EXPECT_EQ(Txt(b), "ababab");
    EXPECT_EQ(b.__nRepete(b.pGetData() + 2, 2, 2), 0);
    EXPECT_EQ(Txt(b), "abab");
    EXPECT_EQ(b.__nRepete(U("ab"), 2, 0), 0);
    EXPECT_EQ(b.pGetData(), nullptr);
}

TEST_F(CFixtureBin, ConcatInitAndSeparator) {
    CKLBIN a = Bin("ab"), b = Bin("cd");
    b.SetFlags(1);
    CKLBIN r;
    EXPECT_EQ(r.nConcatInit(&a, &b, 0), 0);
    EXPECT_EQ(Txt(r), "abcd");
    EXPECT_EQ(r.nGetFlags(), 1u);  // the marker flag is b's
    EXPECT_EQ(Txt(a), "ab");
    // Consuming a: its unshared buffer moves.
    const unsigned char* p = a.pGetData();
    EXPECT_EQ(r.nConcatInit(&a, &b, 1), 0);
    EXPECT_EQ(Txt(r), "abcd");
    EXPECT_EQ(a.pGetData(), nullptr);
    EXPECT_EQ(r.pGetData(), p);
    // A shared a is shared, then copied on the append.
    CKLBIN a2 = Bin("ab"), garde(a2);
    EXPECT_EQ(r.nConcatInit(&a2, &b, 1), 0);
    EXPECT_EQ(Txt(r), "abcd");
    EXPECT_EQ(Txt(a2), "ab");
    EXPECT_EQ(a2.nGetRefCount(), 2);
    // An empty part shares the other.
    CKLBIN vide;
    EXPECT_EQ(r.nConcatInit(&vide, &b, 0), 0);
    EXPECT_EQ(r.pGetData(), b.pGetData());
    EXPECT_EQ(r.nConcatInit(&a2, &vide, 0), 0);
    EXPECT_EQ(r.pGetData(), a2.pGetData());

    struct Cas {
        const char* s;
        const char* ajout;
        int bSansSepSiVide;
        const char* attendu;
    } cas[] = {
        {"a;", "b", 0, "a;b"}, {"a", ";b", 0, "a;b"}, {"a", "b", 0, "a;b"}, {"", "b", 0, ";b"},
        {"", "b", 1, "b"},     {"a", "", 0, "a"},     {"a;", ";b", 0, "a;;b"},
    };
    CKLBIN sep = Bin(";");
    for (auto& c : cas) {
        CKLBIN v = Bin(c.s);
        CKLBIN ajout = *c.ajout ? Bin(c.ajout) : CKLBIN();
        if (!*c.ajout) ajout.nSetMemorySize(4);  // given, with a buffer of length 0
        EXPECT_EQ(v.nConcatSeparateur(&sep, &ajout, c.bSansSepSiVide), 0);
        EXPECT_EQ(Txt(v), c.attendu) << c.s << " + " << c.ajout;
    }
    EXPECT_EQ(Txt(sep), ";");
    CKLBIN v = Bin("a");
    EXPECT_EQ(v.nConcatSeparateur(&sep, &vide, 0), 0);  // given without a buffer: nothing appended
    EXPECT_EQ(Txt(v), "a");
    EXPECT_EQ(v.nConcatSeparateur(&sep, &v, 0), 0);
    EXPECT_EQ(Txt(v), "a;a");
}

TEST_F(CFixtureBin, Reading) {
    CKLBIN vide, zero = Bin(std::string(1, '\0')), ab = Bin("ab"), abc = Bin("abc"), b = Bin("b");
    EXPECT_LT(CKLBIN::nCompare(&vide, &zero), 0);
    EXPECT_EQ(CKLBIN::nCompare(&vide, nullptr), 0);
    EXPECT_LT(CKLBIN::nCompare(&ab, &abc), 0);
    EXPECT_GT(CKLBIN::nCompare(&b, &abc), 0);
    EXPECT_EQ(CKLBIN::nCompare(&ab, &abc, 2), 0);
    EXPECT_LT(CKLBIN::nCompare(&ab, &abc, 3), 0);
    EXPECT_TRUE(CKLBIN::bContient(&abc, &vide));
    EXPECT_TRUE(CKLBIN::bContient(&abc, &b));
    EXPECT_FALSE(CKLBIN::bContient(&ab, &abc));
    EXPECT_TRUE(CKLBIN::bCommencePar(&abc, &ab));
    EXPECT_FALSE(CKLBIN::bCommencePar(&abc, &b));
    EXPECT_TRUE(CKLBIN::bTerminePar(&abc, &vide));
    EXPECT_FALSE(CKLBIN::bTerminePar(&ab, &abc));
    CKLBIN t = Bin("abcabc");
    EXPECT_EQ(t.nPos(U("bc"), 2, 2), 4);
    EXPECT_EQ(t.nPos(U("bc"), 2, 5), -1);
    EXPECT_EQ(t.nPos(U("bc"), 0, 0), -1);
    EXPECT_EQ(t.nPos(U("bc"), 2, -1), -1);
    EXPECT_EQ(Txt(t.clMilieu(2, 3)), "cab");
    EXPECT_EQ(Txt(t.clMilieu(4, -1)), "bc");
    EXPECT_EQ(Txt(t.clMilieu(4, 99)), "bc");
    EXPECT_EQ(t.clMilieu(6, 1).pGetData(), nullptr);
    EXPECT_EQ(t.clMilieu(-1, 1).pGetData(), nullptr);
    EXPECT_EQ(t.clMilieu(1, 0).pGetData(), nullptr);
    EXPECT_EQ(t.nMilieu(&t, 1, 2), 0);  // into itself
    EXPECT_EQ(Txt(t), "bc");
}

TEST_F(CFixtureBin, TextInABinaryValue) {
    CKLBIN b;
    int bDefaut = -1;
    EXPECT_EQ(b.nAffecteToANSI(L"caf\u00E9\u0416", 5, 1252, 0, "#", &bDefaut, 3), 0);
    EXPECT_EQ(Txt(b), "caf\xE9#");
    EXPECT_EQ(bDefaut, 1);
    EXPECT_GE(b.nGetMemorySize(), 8);
    EXPECT_EQ(b.nAffecteToANSI(L"x", -1, 1252, 0, nullptr, nullptr), 0);
    EXPECT_EQ(b.pGetData(), nullptr);
    // Wide characters in a binary value, flagged marker at the end.
    EXPECT_EQ(b.nAffecteToUNICODE("AB\xE9", -1, 1252, 0), 0);
    EXPECT_EQ(b.nGetSize(), 12);
    std::wstring w(reinterpret_cast<const wchar_t*>(b.pGetData()), 3);
    EXPECT_EQ(w, L"AB\u00E9");
    const wchar_t avecMarque[] = {L'A', L'\u0416', static_cast<wchar_t>(0xFFFFFFFF)};
    CKLBIN large(reinterpret_cast<const unsigned char*>(avecMarque), sizeof(avecMarque));
    large.SetFlags(1);
    CKLBIN a;
    EXPECT_EQ(a.nAffecteToANSI(&large, 1251, 0, nullptr, nullptr), 0);
    EXPECT_EQ(Txt(a), "A\xC6\xFF");
    EXPECT_EQ(a.nGetFlags(), 1u);
    EXPECT_EQ(a.nAffecteToANSI(&large, 65001, 0, nullptr, nullptr), 0);
    EXPECT_EQ(Txt(a), "A\xD0\x96?");  // converted like the others
    EXPECT_EQ(a.nGetFlags(), 0u);
    EXPECT_EQ(large.nAffecteToANSI(&large, 1251, 0, nullptr, nullptr), 0);  // from itself
    EXPECT_EQ(Txt(large), "A\xC6\xFF");
    // Nothing produced: 105, and the value left empty.
    EXPECT_EQ(a.nAffecteToUNICODE("\x81", 1, 932, 0), 105);
    EXPECT_EQ(a.pGetData(), nullptr);
    // From one code page to another through wide text.
    EXPECT_EQ(a.nAffecteANSIToANSI("\xC0\xE1", -1, 1251, 866), 0);
    EXPECT_EQ(Txt(a), "\x80\xA1");  // А and б in code page 866
    EXPECT_EQ(a.nAffecteANSIToANSI(nullptr, -1, 1251, 866), 0);
    EXPECT_EQ(a.pGetData(), nullptr);
}

TEST_F(CFixtureBin, UniformView) {
    CXYString<char> s("abc");
    CXYString<wchar_t> w(L"ab");
    CKLBIN b = Bin(std::string("\0\1", 2));
    unsigned long n = 99;
    STManipAUB va{s.pGetData(), STManipAUB::TYPE_CHAINE_ANSI};
    EXPECT_STREQ(va.pszGetStringA(), "abc");
    EXPECT_EQ(va.pbyGetContenu(n), reinterpret_cast<const unsigned char*>(s.pGetData()));
    EXPECT_EQ(n, 4u);
    EXPECT_EQ(va.nGetLongueur(), 3);
    STManipAUB vw{w.pGetData(), STManipAUB::TYPE_CHAINE_UNICODE};
    EXPECT_STREQ(vw.pszGetStringW(), L"ab");
    vw.pbyGetContenu(n);
    EXPECT_EQ(n, 12u);
    vw.pbyGetContenuUtile(n);
    EXPECT_EQ(n, 8u);
    EXPECT_EQ(vw.nGetLongueur(), 2);
    EXPECT_EQ(vw.nGetTailleUtile(), 8);
    STManipAUB vb{b.pGetData(), STManipAUB::TYPE_BINAIRE};
    vb.pbyGetContenu(n);
    EXPECT_EQ(n, 2u);
    EXPECT_EQ(vb.nGetLongueur(), 2);
    // Empty values and other kinds.
    STManipAUB videA{nullptr, STManipAUB::TYPE_CHAINE_ANSI};
    const unsigned char* p = videA.pbyGetContenu(n);
    EXPECT_EQ(n, 1u);
    EXPECT_EQ(*p, 0);
    EXPECT_STREQ(videA.pszGetStringA(), "");
    STManipAUB videW{nullptr, STManipAUB::TYPE_CHAINE_UNICODE};
    videW.pbyGetContenu(n);
    EXPECT_EQ(n, 4u);
    EXPECT_STREQ(videW.pszGetStringW(), L"");
    STManipAUB videB{nullptr, STManipAUB::TYPE_BINAIRE};
    videB.pbyGetContenu(n);
    EXPECT_EQ(n, 0u);
    STManipAUB autre{s.pGetData(), 8};
    autre.pbyGetContenu(n);
    EXPECT_EQ(n, 0u);
    EXPECT_EQ(autre.nGetLongueur(), 0);
    EXPECT_EQ(autre.nGetTailleUtile(), 0);
}

// The XML manager's output sink into a binary value: the bytes replace the
// content (zeros kept), -1 reads up to the terminator, nothing to take
// empties it, a size beyond the limit is refused, the error object untouched.
TEST_F(CFixtureBin, XMLOutputSink) {
    CKLBIN b = Bin("ancien");
    CContenuXMLSortie<CKLBIN> cl(&b);
    EXPECT_EQ(cl.dwGetVersion_IContenuXMLSortie(), 1);
    const std::string sAvecZero("<a/>\0z", 6);
    EXPECT_TRUE(cl.vbContenuXML(U(sAvecZero.data()), 6, nullptr));
    EXPECT_EQ(Txt(b), sAvecZero);
    EXPECT_TRUE(cl.vbContenuXML(U("<b/>"), static_cast<unsigned>(-1), nullptr));
    EXPECT_EQ(Txt(b), "<b/>");
    EXPECT_TRUE(cl.vbContenuXML(nullptr, 4, nullptr));
    EXPECT_TRUE(b.bEstVide());
    EXPECT_FALSE(cl.bContenu(U("x"), 0x7FFFFF00L));
    EXPECT_TRUE(b.bEstVide());
    // A length past 2 GiB is refused by the interface's call too, not read
    // as a negative length (which would answer an empty success).
    EXPECT_FALSE(cl.vbContenuXML(U("x"), 0x80000001u, nullptr));
}
