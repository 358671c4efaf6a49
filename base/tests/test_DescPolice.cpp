// Font descriptions and their LOGFONT conversions; MulDiv.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "DescPolice.h"
#include "PeerTool.h"
#include "WinApi.h"
#include "WinGDI.h"

TEST(WinApi, MulDivRoundsHalvesAwayFromZero) {
    struct {
        int a, b, c, n;
    } const kCas[] = {
        {7, 1, 2, 4},      {-7, 1, 2, -4},     {7, -1, 2, -4},     {7, 1, -2, -4},
        {-7, -1, 2, 4},    {-7, 1, -2, 4},     {5, 1, 3, 2},       {4, 1, 3, 1},
        {-5, 1, 3, -2},    {12, 96, 72, 16},   {-16, 72, 96, -12}, {0, 5, 7, 0},
        {1, 1, 0, -1},     {0, 0, 0, -1},      {INT_MAX, 2, 1, -1},  // result beyond 32 bits
        {INT_MIN, 1, 1, INT_MIN}, {INT_MIN, -1, 1, -1},  {INT_MAX, INT_MAX, INT_MAX, INT_MAX},
        {INT_MIN, INT_MIN, INT_MIN, INT_MIN},          {INT_MAX, INT_MAX, INT_MIN, -INT_MAX + 1},
    };
    for (const auto& c : kCas) EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.n) << c.a << " " << c.b << " " << c.c;
}

TEST(WinApi, MulDivAgreesWithExactFractions) {
    // Python's exact fractions, rounded half away from zero, as the peer.
    const char* const kProgramme = R"PY(
import sys
from fractions import Fraction
import math
for line in sys.stdin:
    a, b, c = map(int, line.split())
    if c == 0:
        print(-1); continue
    x = Fraction(a * b, c)
    n = math.floor(abs(x) + Fraction(1, 2))
    n = -n if x < 0 else n
    print(n if -2**31 <= n < 2**31 else -1)
)PY";
    std::mt19937 alea(12345);
    std::ostringstream entree;
    std::vector<std::array<int, 3>> cas;
    for (int i = 0; i < 3000; ++i) {
        const int nEchelle = i % 3 == 0 ? 1000 : i % 3 == 1 ? 1 << 20 : INT_MAX;
        std::uniform_int_distribution<int> d(-nEchelle, nEchelle);
        std::array<int, 3> t = {d(alea), d(alea), i % 5 == 0 ? (i % 2 ? 2 : -2) : d(alea) / 1000};
        cas.push_back(t);
        entree << t[0] << " " << t[1] << " " << t[2] << "\n";
    }
    char szNom[] = "/tmp/kvmuldivXXXXXX";
    const int fd = mkstemp(szNom);
    ASSERT_GE(fd, 0);
    const std::string s = entree.str();
    ASSERT_EQ(write(fd, s.data(), s.size()), static_cast<ssize_t>(s.size()));
    close(fd);
    std::string sSortie;
    const bool bOk = bPeerPython(kProgramme, std::string("< ") + szNom, sSortie);
    unlink(szNom);
    ASSERT_TRUE(bOk);
    std::istringstream in(sSortie);
    size_t i = 0;
    for (long long n; in >> n; ++i) {
        ASSERT_LT(i, cas.size());
        EXPECT_EQ(MulDiv(cas[i][0], cas[i][1], cas[i][2]), n) << cas[i][0] << " " << cas[i][1] << " " << cas[i][2];
    }
    EXPECT_EQ(i, cas.size());
}

namespace {

tagLOGFONTW stLogFontVide() {
    tagLOGFONTW st;
    std::memset(&st, 0, sizeof(st));
    return st;
}

}  // namespace

TEST(DescPolice, DefaultsAndLayout) {
    CDescPolice cl;
    EXPECT_STREQ(cl.m_szNom, L"Arial");
    EXPECT_EQ(cl.m_dwStyle, 1u);
    EXPECT_EQ(cl.m_nTaille, 12);
    EXPECT_EQ(cl.m_nAngle, 0);
    EXPECT_EQ(cl.m_clCouleur.nGetValeur(), 0xFFFFFFFDu);  // -3: no colour
    EXPECT_EQ(cl.m_qwTailleStructure, 184u);
    EXPECT_EQ(cl.m_dwCharSet, 1u);
    for (uint32_t dw : cl.m_adwReserve) EXPECT_EQ(dw, 0u);
    for (int i = 5; i < 32; ++i) EXPECT_EQ(cl.m_szNom[i], 0) << i;
    EXPECT_FALSE(CDescPolice::bSessionTSE());

    // Counted: the last release deletes it (the sanitizers see a leak or a double free).
    CDescPolice* pcl = new CDescPolice;
    pcl->AddRef();
    pcl->AddRef();
    EXPECT_EQ(pcl->dwRelease(), 1u);
    EXPECT_EQ(pcl->dwRelease(), 0u);
}

TEST(DescPolice, NamesAreCutTo31Characters) {
    CDescPolice cl;
    const wchar_t* const kLong = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn";  // 40
    cl.SetNom(kLong);
    EXPECT_EQ(std::wstring(cl.m_szNom), std::wstring(kLong, 31));
    EXPECT_EQ(cl.m_szNom[31], 0);
    tagLOGFONTW st = stLogFontVide();
    cl.DescPoliceToLogFont(&st, 96);
    EXPECT_EQ(std::wstring(st.lfFaceName), std::wstring(kLong, 31));

    // A LOGFONT face name without terminator is cut the same way.
    for (int i = 0; i < LF_FACESIZE; ++i) st.lfFaceName[i] = L'x';
    cl.DescLogFontToPolice(st, 96, false);
    EXPECT_EQ(std::wstring(cl.m_szNom), std::wstring(31, L'x'));

    // A shorter name clears what a longer one left behind.
    cl.SetNom(L"Ab");
    for (int i = 2; i < 32; ++i) EXPECT_EQ(cl.m_szNom[i], 0) << i;
    cl.SetNom(nullptr);
    EXPECT_STREQ(cl.m_szNom, L"");
    cl.RAZ();
    EXPECT_STREQ(cl.m_szNom, L"Arial");
}

TEST(DescPolice, ToLogFont) {
    CDescPolice cl;
    tagLOGFONTW st;
    std::memset(&st, 0xAB, sizeof(st));  // everything must be written
    cl.DescPoliceToLogFont(&st, 96);
    tagLOGFONTW stAttendu = stLogFontVide();
    stAttendu.lfHeight = -16;
    stAttendu.lfWeight = 400;
    stAttendu.lfCharSet = 1;
    std::wcscpy(stAttendu.lfFaceName, L"Arial");
    EXPECT_EQ(std::memcmp(&st, &stAttendu, sizeof(st)), 0);

    struct {
        uint32_t dwStyle;
        int nTaille, nAngle, nDPI;
        uint32_t dwCharSet;
        int nHauteur, nPoids, nItalique, nSouligne, nBarre, nEchappement, nCharSet;
    } const kCas[] = {
        {8 | 4, 10, 0, 96, 0, -13, 700, 1, 0, 0, 0, 0},
        {2 | 16, 9, -45, 120, 0x1234A2, -15, 400, 0, 1, 1, -450, 0xA2},
        {1, 12, 90, 72, 238, -12, 400, 0, 0, 0, 900, 238},
        {31, 0, 0, 96, 1, 0, 700, 1, 1, 1, 0, 1},
        {0, -8, 0, 96, 1, 11, 400, 0, 0, 0, 0, 1},  // -MulDiv(-8, 96, 72) = 10.67 rounded to 11
    };
    for (const auto& c : kCas) {
        cl.m_dwStyle = c.dwStyle;
        cl.m_nTaille = c.nTaille;
        cl.m_nAngle = c.nAngle;
        cl.m_dwCharSet = c.dwCharSet;
        cl.DescPoliceToLogFont(&st, c.nDPI);
        EXPECT_EQ(st.lfHeight, c.nHauteur) << c.dwStyle;
        EXPECT_EQ(st.lfWidth, 0);
        EXPECT_EQ(st.lfWeight, c.nPoids) << c.dwStyle;
        EXPECT_EQ(st.lfItalic, c.nItalique) << c.dwStyle;
        EXPECT_EQ(st.lfUnderline, c.nSouligne) << c.dwStyle;
        EXPECT_EQ(st.lfStrikeOut, c.nBarre) << c.dwStyle;
        EXPECT_EQ(st.lfEscapement, c.nEchappement);
        EXPECT_EQ(st.lfOrientation, c.nEchappement);
        EXPECT_EQ(st.lfCharSet, c.nCharSet);
    }
    cl.DescPoliceToLogFont(nullptr, 96);  // nothing to fill
}

TEST(DescPolice, FromLogFont) {
    struct {
        int nPoids, nItalique, nSouligne, nBarre;
        uint32_t dwStyle;
    } const kCas[] = {
        {400, 0, 0, 0, 0},  {600, 0, 0, 0, 0},  {700, 0, 0, 0, 8},    {900, 1, 0, 0, 12},
        {400, 0, 1, 0, 2},  {400, 0, 0, 1, 16}, {700, 1, 1, 1, 30},   {400, 5, 0, 0, 4},
    };
    CDescPolice cl;
    for (const auto& c : kCas) {
        tagLOGFONTW st = stLogFontVide();
        st.lfWeight = c.nPoids;
        st.lfItalic = static_cast<uint8_t>(c.nItalique);
        st.lfUnderline = static_cast<uint8_t>(c.nSouligne);
        st.lfStrikeOut = static_cast<uint8_t>(c.nBarre);
        cl.DescLogFontToPolice(st, 96, false);
        EXPECT_EQ(cl.m_dwStyle, c.dwStyle) << c.nPoids;
    }

    tagLOGFONTW st = stLogFontVide();
    std::wcscpy(st.lfFaceName, L"Courier New");
    st.lfHeight = -20;
    st.lfEscapement = 455;
    st.lfOrientation = 123;  // not read
    st.lfCharSet = 0xEE;
    cl.m_dwCharSet = 0x12345601;
    cl.m_clCouleur = CCouleur(0x00FF00);
    cl.m_adwReserve[1] = 77;
    cl.DescLogFontToPolice(st, 96, false);
    EXPECT_STREQ(cl.m_szNom, L"Courier New");
    EXPECT_EQ(cl.m_nTaille, 15);
    EXPECT_EQ(cl.m_nAngle, 45);
    EXPECT_EQ(cl.m_dwCharSet, 0x123456EEu);  // upper bytes kept
    EXPECT_EQ(cl.m_clCouleur.nGetValeur(), 0x00FF00u);
    EXPECT_EQ(cl.m_adwReserve[1], 77u);
    st.lfEscapement = -455;
    cl.DescLogFontToPolice(st, 96, true);
    EXPECT_EQ(cl.m_nAngle, -45);  // integer division towards zero
    EXPECT_EQ(cl.m_clCouleur.nGetValeur(), 0u);
}

TEST(DescPolice, LogFontRoundTrips) {
    // Description -> LOGFONT -> description keeps everything the LOGFONT
    // carries, at every resolution of at least 72 dots per inch.
    for (int nDPI : {72, 96, 120, 144, 192, 288}) {
        for (int nTaille = 1; nTaille <= 200; nTaille += 3) {
            for (uint32_t dwStyle : {0u, 2u, 4u, 8u, 16u, 30u}) {
                CDescPolice a;
                a.SetNom(L"Liberation Sans");
                a.m_nTaille = nTaille;
                a.m_dwStyle = dwStyle;
                a.m_nAngle = nTaille % 2 ? -nTaille : nTaille;
                a.m_dwCharSet = 0xABCD00 | static_cast<uint32_t>(nTaille);
                tagLOGFONTW st;
                a.DescPoliceToLogFont(&st, nDPI);
                CDescPolice b;
                b.m_dwCharSet = 0xABCD01;
                b.DescLogFontToPolice(st, nDPI, false);
                ASSERT_EQ(b.m_nTaille, a.m_nTaille) << nDPI;
                ASSERT_EQ(b.m_dwStyle, a.m_dwStyle);
                ASSERT_EQ(b.m_nAngle, a.m_nAngle);
                ASSERT_EQ(b.m_dwCharSet, a.m_dwCharSet);
                ASSERT_STREQ(b.m_szNom, a.m_szNom);
                // And back again: the same LOGFONT.
                tagLOGFONTW st2;
                b.DescPoliceToLogFont(&st2, nDPI);
                ASSERT_EQ(std::memcmp(&st, &st2, sizeof(st)), 0);
            }
        }
    }
}

TEST(DescPolice, AssignmentKeepsCountAndStructureSize) {
    CDescPolice a;
    a.SetNom(L"Verdana");
    a.m_dwStyle = 12;
    a.m_nTaille = 9;
    a.m_nAngle = 30;
    a.m_clCouleur = CCouleur::Rouge;
    a.m_dwCharSet = 0x55;
    a.m_adwReserve[0] = 1;
    a.m_adwReserve[1] = 2;
    a.m_adwReserve[2] = 3;
    CDescPolice* pb = new CDescPolice;
    pb->AddRef();
    pb->m_qwTailleStructure = 999;
    *pb = a;
    EXPECT_STREQ(pb->m_szNom, L"Verdana");
    EXPECT_EQ(pb->m_dwStyle, 12u);
    EXPECT_EQ(pb->m_nTaille, 9);
    EXPECT_EQ(pb->m_nAngle, 30);
    EXPECT_EQ(pb->m_clCouleur.nGetValeur(), 0x0000FFu);
    EXPECT_EQ(pb->m_dwCharSet, 0x55u);
    EXPECT_EQ(pb->m_adwReserve[2], 3u);
    EXPECT_EQ(pb->m_qwTailleStructure, 999u);
    EXPECT_EQ(pb->dwRelease(), 0u);  // its own count, not the source's
}
