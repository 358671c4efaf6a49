// String arrays and collections (growth never below the count, duplicates
// refused ignoring case and accents, an append that runs out of memory) and
// the harmonisation of string arguments to one kind, with iconv's cp1252
// table as the peer for the 8-bit to wide conversion.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/strings/HarmoniseAUB.h"
#include "base/strings/KLBIN.h"
#include "base/strings/XYStringArray.h"
#include "base/strings/kldstr.h"
#include "base/testing/PeerTool.h"
#include "base/testing/TestSupport.h"
#include "host/services/HostStrMemAlloc.h"

namespace {

class CFixtureCollection : public CFixtureServices {};

TEST_F(CFixtureCollection, GrowthKeepsTheStringsInUse) {
    CWStringCollection c(4);
    for (const wchar_t* psz : {L"un", L"deux", L"trois", L"quatre", L"cinq"}) EXPECT_TRUE(c.vbAjoute(psz, 0));
    EXPECT_EQ(c.nGetNbElement(), 5);
    EXPECT_EQ(c.nGetCapacite(), 8);
    // A requested count below the count: the capacity is counted from the count.
    c.__AgranditTableau(2);
    EXPECT_EQ(c.nGetCapacite(), 9);
    EXPECT_EQ(Txt(*c.psGetElement(4)), L"cinq");
    c.__AgranditTableau(20);
    EXPECT_EQ(c.nGetCapacite(), 24);
    EXPECT_EQ(Txt(*c.psGetElement(0)), L"un");
    EXPECT_EQ(c.psGetElement(5), nullptr);
    c.__LibereTableau();
    EXPECT_EQ(c.nGetNbElement(), 0);
    c.__AlloueTableau(3);
    EXPECT_EQ(c.nGetCapacite(), 3);
    EXPECT_TRUE(c.vbAjoute(nullptr, 0));
    EXPECT_TRUE(c.psGetElement(0)->bEstVide());
}

TEST_F(CFixtureCollection, DuplicatesIgnoringCaseAndAccents) {
    CWStringCollection c(2);
    IRemplitCollectionChaine* pi = &c;  // filled through the producer's interface
    EXPECT_TRUE(pi->vbAjoute(L"Élève", 1));
    EXPECT_FALSE(pi->vbAjoute(L"élève", 1));
    EXPECT_FALSE(pi->vbAjoute(L"ELEVE", 1));
    EXPECT_EQ(c.nGetNbElement(), 1);
    EXPECT_TRUE(pi->vbAjoute(L"élève", 0));
    EXPECT_EQ(c.nGetNbElement(), 2);
    EXPECT_TRUE(pi->vbAjoute(L"autre", 1));
}

TEST_F(CFixtureCollection, AppendWithoutMemoryCountsAsAdded) {
    CWStringCollection c(2);
    Alloc().EchoueProchains(1);
    EXPECT_TRUE(c.vbAjoute(L"perdu", 0));
    EXPECT_EQ(c.nGetNbElement(), 1);
    EXPECT_TRUE(c.psGetElement(0)->bEstVide());
}

// Records over counted strings the test owns.
STManipAUB Rec(const void* p, unsigned short n) { return STManipAUB{p, n}; }

TEST_F(CFixtureCollection, KindTable) {
    struct Cas {
        unsigned short nValeur, nAvant, nApres;
        bool bConvertir;
    };
    const Cas acas[] = {
        {19, 0, 19, false},  {19, 16, 16, true},  {19, 19, 19, false}, {19, 28, 28, false},
        {28, 0, 19, true},   {28, 16, 16, true},  {28, 19, 19, true},  {28, 28, 28, false},
        {16, 0, 16, false},  {16, 19, 16, true},  {16, 16, 16, false}, {16, 28, 28, false},
        {8, 19, 19, false},
    };
    for (const Cas& c : acas) {
        unsigned short n = c.nAvant;
        EXPECT_EQ(CHarmoniseAUB::__s_bHarmoniseType(&n, c.nValeur), c.bConvertir) << c.nValeur << " " << c.nAvant;
        EXPECT_EQ(n, c.nApres) << c.nValeur << " " << c.nAvant;
    }
}

TEST_F(CFixtureCollection, HarmoniseToWideAndToAnsi) {
    // 8-bit text in code page 1252 and wide text: wide, the 8-bit one converted.
    AStr a("d\xE9j\xE0 \x80");
    WStr w(L"wide");
    STManipAUB ra = Rec(a.pGetData(), 19), rw = Rec(w.pGetData(), 16);
    {
        CHarmoniseAUB h;
        EXPECT_EQ(h.nHarmoniseParametre(&ra, &rw), 16);
        EXPECT_EQ(h.pstGetResultat(1), &rw);
        ASSERT_NE(h.pstGetResultat(0), &ra);
        EXPECT_EQ(h.pstGetResultat(0)->nType, 16);
        std::string sPeer;
        ASSERT_TRUE(bPeerCommande("printf 'd\\351j\\340 \\200' | iconv -f CP1252 -t UTF-32LE | od -An -tx4", sPeer));
        std::wstring sAttendu;
        for (size_t i = 0; i + 8 <= sPeer.size();) {
            while (i < sPeer.size() && (sPeer[i] == ' ' || sPeer[i] == '\n')) ++i;
            if (i + 8 > sPeer.size()) break;
            sAttendu += wchar_t(std::stoul(sPeer.substr(i, 8), nullptr, 16));
            i += 8;
        }
        EXPECT_EQ(std::wstring(h.pstGetResultat(0)->pszGetStringW()), sAttendu);
    }
    // Two 8-bit values: nothing converted.
    AStr b("b");
    STManipAUB rb = Rec(b.pGetData(), 19);
    {
        CHarmoniseAUB h;
        EXPECT_EQ(h.nHarmoniseParametre(&ra, &rb), 19);
        EXPECT_EQ(h.pstGetResultat(0), &ra);
        EXPECT_EQ(h.pstGetResultat(1), &rb);
    }
    // Two buffers: 8-bit text, each converted.
    CKLBIN x(reinterpret_cast<const unsigned char*>("ab\0c"), 4), y(reinterpret_cast<const unsigned char*>("z"), 1);
    STManipAUB rx = Rec(x.pGetData(), 28), ry = Rec(y.pGetData(), 28);
    {
        CHarmoniseAUB h;
        EXPECT_EQ(h.nHarmoniseParametre(&rx, &ry), 19);
        EXPECT_EQ(h.pstGetResultat(0)->nType, 19);
        EXPECT_EQ(h.pstGetResultat(0)->nGetLongueur(), 4);  // the stored length, zero included
        EXPECT_EQ(std::memcmp(h.pstGetResultat(0)->pData, "ab\0c", 4), 0);
        EXPECT_STREQ(h.pstGetResultat(1)->pszGetStringA(), "z");
    }
    // Three values of one kind; then with a wide one among them.
    {
        CHarmoniseAUB h;
        EXPECT_EQ(h.nHarmoniseParametre(&ra, &rb, &ra), 19);
        EXPECT_EQ(h.pstGetResultat(2), &ra);
        CHarmoniseAUB h2;
        EXPECT_EQ(h2.nHarmoniseParametre(&rb, &rx, &rw), 16);
        EXPECT_EQ(std::wstring(h2.pstGetResultat(0)->pszGetStringW()), L"b");
        EXPECT_EQ(h2.pstGetResultat(2), &rw);
    }
}

TEST_F(CFixtureCollection, BufferToWideAndArraysInPlace) {
    // 6 bytes: one character, result 5.
    const wchar_t cA = L'A';
    unsigned char aby[6] = {};
    std::memcpy(aby, &cA, 4);
    CKLBIN bin(aby, 6);
    STManipAUB rbin = Rec(bin.pGetData(), 28);
    STManipAUB stCible{};
    EXPECT_EQ(CHarmoniseAUB::__s_nConvertitAUB(&stCible, &rbin, 16, 1252, 0), 5);
    EXPECT_EQ(std::wstring(stCible.pszGetStringW()), L"A");
    CBaseStrMem::s_ReleaseStrMem(static_cast<unsigned char*>(const_cast<void*>(stCible.pData)));
    // Wide text to 8-bit: no such conversion.
    WStr w(L"w");
    STManipAUB rw = Rec(w.pGetData(), 16);
    stCible = {};
    EXPECT_EQ(CHarmoniseAUB::__s_nConvertitAUB(&stCible, &rw, 19, 1252, 0), 104);
    EXPECT_EQ(stCible.pData, nullptr);

    // An array converted in place: each element owns its buffer.
    AStr a("x");
    STManipAUB tab[3] = {Rec(nullptr, 19), Rec(nullptr, 16), Rec(nullptr, 0)};
    AStr e0("elt");
    tab[0].pData = e0.pDetache();
    WStr e1(L"w1");
    tab[1].pData = e1.pDetache();
    STManipAUB ra = Rec(a.pGetData(), 19);
    {
        CHarmoniseAUB h;
        EXPECT_EQ(h.nHarmoniseParametreTableau(&ra, tab, nullptr, false), 16);
        EXPECT_EQ(tab[0].nType, 16);
        EXPECT_EQ(std::wstring(tab[0].pszGetStringW()), L"elt");
        EXPECT_EQ(h.pstGetTableau(), tab);
        EXPECT_EQ(std::wstring(h.pstGetResultat(0)->pszGetStringW()), L"x");
    }
    for (int i = 0; i < 2; ++i) CBaseStrMem::s_ReleaseStrMem(static_cast<unsigned char*>(const_cast<void*>(tab[i].pData)));
}

TEST_F(CFixtureCollection, PrintfOfAnEmptyTextLeavesTheNullString) {
    AStr s("avant");
    EXPECT_EQ(s.nPrintf("%s", ""), 0);
    EXPECT_EQ(s.pGetData(), nullptr);
    EXPECT_EQ(s.nPrintf("%d-%s", 42, "x"), 0);
    EXPECT_EQ(Txt(s), "42-x");
}

}  // namespace

#include <new>

#include "base/platform/PolitiqueModule.h"

namespace {

// Under a policy that does not throw on exhausted memory, the string
// operations return the allocator's code 100 and keep the string.
TEST_F(CFixtureCollection, StringsReturnCode100UnderTheNonThrowingPolicy) {
    WStr s(L"garde");
    Alloc().EchoueProchains(1);
    EXPECT_THROW(s.nConcat(L" plus", -1), std::bad_alloc);
    EXPECT_EQ(Txt(s), L"garde");

    const STPolitiqueModule stAvant = KV_stGetPolitiqueModule();
    STPolitiqueModule st;
    st.bSansExceptionMemoire = true;
    KV_InstallePolitiqueModule(st);
    Alloc().EchoueProchains(1);
    EXPECT_EQ(s.nConcat(L" plus", -1), 100);
    EXPECT_EQ(Txt(s), L"garde");
    Alloc().EchoueProchains(1);
    CKLBIN b(reinterpret_cast<const unsigned char*>("xy"), 2);
    EXPECT_EQ(b.nGetSize(), 0);  // the constructor's allocation failed: the empty value
    Alloc().EchoueProchains(1);
    AStr a;
    EXPECT_EQ(a.nPrintf("%d", 12345), 100);
    EXPECT_EQ(a.pGetData(), nullptr);
    KV_InstallePolitiqueModule(stAvant);
}

}  // namespace
