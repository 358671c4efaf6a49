// Font descriptions and their LOGFONT conversions; MulDiv.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstring>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "base/gdi/DescPolice.h"
#include "base/platform/WinApi.h"
#include "base/platform/WinGDI.h"
#include "base/serial/KVBufferMark.h"
#include "base/testing/PeerTool.h"

// Checks MulDiv, then CDescPolice in three respects: its own fields, its conversion to and from
// LOGFONT, and its stored section. Expected values come from tables worked out by hand or from
// Python, which receives the cases as lines of text and answers in the same order. Conversions run
// at a given DPI and share the point-to-pixel rounding that the MulDiv tests pin down. The stored
// form is written by Serialise at the buffer's current position and read back by Deserialise,
// which must end exactly after the section, or throw and leave the object as it was.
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
    // -1 stands for failure, both for a zero divisor and for a quotient that does not fit: INT_MIN
    // * -1 / 1 is 2^31, one too many, while INT_MIN * 1 / 1 still fits. In the last row the
    // quotient is just above 2^31 - 2 in magnitude, so it rounds to -INT_MAX + 1 and is valid.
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
    // The constant seed repeats the same cases from run to run, so a failure can be reproduced.
    std::mt19937 alea(12345);
    std::ostringstream entree;
    std::vector<std::array<int, 3>> cas;
    for (int i = 0; i < 3000; ++i) {
        // Three magnitudes in turn: small operands, products around 2^40, and the full int range,
        // where many quotients overflow and must give -1.
        const int nEchelle = i % 3 == 0 ? 1000 : i % 3 == 1 ? 1 << 20 : INT_MAX;
        std::uniform_int_distribution<int> d(-nEchelle, nEchelle);
        // Every fifth case divides by 2 or -2, so odd products land exactly on a half. Elsewhere
        // the division by 1000 keeps the divisor small against the product; at the smallest scale
        // it truncates nearly every divisor to 0, which exercises the zero path.
        std::array<int, 3> t = {d(alea), d(alea), i % 5 == 0 ? (i % 2 ? 2 : -2) : d(alea) / 1000};
        cas.push_back(t);
        entree << t[0] << " " << t[1] << " " << t[2] << "\n";
    }
    std::string sSortie;
    ASSERT_TRUE(bPeerPythonEntree(kProgramme, entree.str(), sSortie));
    std::istringstream in(sSortie);
    size_t i = 0;
    for (long long n; in >> n; ++i) {
        // Stops before indexing past the cases if the peer prints too many numbers; the check
        // after the loop catches too few.
        ASSERT_LT(i, cas.size());
        EXPECT_EQ(MulDiv(cas[i][0], cas[i][1], cas[i][2]), n) << cas[i][0] << " " << cas[i][1] << " " << cas[i][2];
    }
    EXPECT_EQ(i, cas.size());
}

namespace {

// Zeroes every byte, so that a filled structure can be compared as a whole with memcmp, including
// the name characters after the terminator.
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
    // "Arial" takes slots 0 to 4; the rest of the 32 must be zero, not merely the terminator.
    for (int i = 5; i < 32; ++i) EXPECT_EQ(cl.m_szNom[i], 0) << i;
    EXPECT_FALSE(CDescPolice::bSessionTSE());

    // Counted: the last release deletes it (the sanitizers see a leak or a double free).
    CDescPolice* pcl = new CDescPolice;
    // A new object starts with a count of zero, so two AddRef calls give 2 and the releases return
    // 1, then 0. The pointer must not be used after the release that returns 0.
    pcl->AddRef();
    pcl->AddRef();
    EXPECT_EQ(pcl->dwRelease(), 1u);
    EXPECT_EQ(pcl->dwRelease(), 0u);
}

TEST(DescPolice, NamesAreCutTo31Characters) {
    CDescPolice cl;
    const wchar_t* const kLong = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn";  // 40
    cl.SetNom(kLong);
    // The field has 32 slots and the last is kept for the terminator, so 31 of the 40 characters
    // remain.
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
    // A null name counts as an empty one; it does not bring back the default, which RAZ does.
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
    // 12 points at 96 DPI are 12 * 96 / 72 = 16 pixels. The sign is negative because LOGFONT uses
    // negative heights for the character height and positive ones for the cell height.
    stAttendu.lfHeight = -16;
    stAttendu.lfWeight = 400;
    stAttendu.lfCharSet = 1;
    std::wcscpy(stAttendu.lfFaceName, L"Arial");
    EXPECT_EQ(std::memcmp(&st, &stAttendu, sizeof(st)), 0);

    // Style bits map as 2 underline, 4 italic, 8 bold (weight 700 instead of 400) and 16
    // strike-out; bit 1 changes nothing in the LOGFONT. Angles are multiplied by 10, as LOGFONT
    // counts tenths of a degree: -45 gives -450. Only the low byte of the character set fits, so
    // 0x1234A2 gives 0xA2. Heights are rounded: 10 points at 96 DPI are 13.33 pixels, hence -13.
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
    // The description and the LOGFONT are reused from row to row, so a flag that was set but not
    // cleared again would show in a later row.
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
    // Bold is set at weight 700 but not at 600, and any nonzero flag byte counts, as the italic
    // value 5 shows. Bits add up: 900 with italic gives 8 + 4 = 12. The style is replaced, not
    // merged: the default bit 1 is gone after the first row, and 12 is followed by a plain 2.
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
    // A height of -20 at 96 DPI gives 20 * 72 / 96 = 15 points.
    st.lfHeight = -20;
    st.lfEscapement = 455;
    st.lfOrientation = 123;  // not read
    st.lfCharSet = 0xEE;
    // The character set, colour and reserve get recognisable values first, to show what the
    // conversion keeps: a LOGFONT carries no colour or reserve, and just one byte of character
    // set.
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
    // With true as the last argument the colour is reset to 0; with false, above, it was left
    // alone.
    cl.DescLogFontToPolice(st, 96, true);
    EXPECT_EQ(cl.m_nAngle, -45);  // integer division towards zero
    EXPECT_EQ(cl.m_clCouleur.nGetValeur(), 0u);
}

TEST(DescPolice, LogFontRoundTrips) {
    // Description -> LOGFONT -> description keeps everything the LOGFONT
    // carries, at every resolution of at least 72 dots per inch.
    for (int nDPI : {72, 96, 120, 144, 192, 288}) {
        // Rounding to whole pixels loses at most half a pixel, which is no more than half a point
        // from 72 DPI up, so the size comes back. 7 points at 96 DPI are 9.33, stored as 9 pixels;
        // 9 * 72 / 96 = 6.75 rounds back to 7.
        for (int nTaille = 1; nTaille <= 200; nTaille += 3) {
            // Bit 1 is left out because a LOGFONT cannot carry it and the comparison of styles
            // would fail.
            for (uint32_t dwStyle : {0u, 2u, 4u, 8u, 16u, 30u}) {
                CDescPolice a;
                a.SetNom(L"Liberation Sans");
                a.m_nTaille = nTaille;
                a.m_dwStyle = dwStyle;
                a.m_nAngle = nTaille % 2 ? -nTaille : nTaille;
                // Sizes stay below 256, so they fit in the low byte without touching 0xABCD00.
                a.m_dwCharSet = 0xABCD00 | static_cast<uint32_t>(nTaille);
                tagLOGFONTW st;
                a.DescPoliceToLogFont(&st, nDPI);
                CDescPolice b;
                // The LOGFONT restores just the low byte; the upper bytes must already match for
                // the full values to compare equal. The low byte 01 is meant to be overwritten.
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
                // Neither structure was initialised, so this also requires the conversion to write
                // every byte, unused name slots included.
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
    // This reference must survive the assignment: the source's count is 0, and copying it would
    // upset the final release, which has to return 0 and delete the object.
    pb->AddRef();
    // An impossible size, different from the source's 184, reveals whether the assignment
    // overwrites the field.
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

// ---- Stored form ----

namespace {

// Takes the whole buffer from its start, whatever the current position. The explicit size keeps
// the zero bytes, at which a plain C string would end.
std::string sContenu(const CKVBuffer& b) { return std::string(reinterpret_cast<const char*>(b.pbyGetData()), b.nGetSize()); }

void Charge(CKVBuffer& b, const std::string& octets) {
    b.SetAll(octets.data(), octets.size());
}

// The stored form built by python's struct: a section (length counting
// itself), version 0, the name as a marked UTF-8 string (a lone zero byte
// when empty), then eight little-endian 32-bit values.
const char* const kFormePython = R"PY(
import struct, sys
def section(nom, valeurs, extra=b''):
    u = nom.encode('utf-8')
    s = struct.pack('<iIIiI', *valeurs[:5]) + struct.pack('<III', *valeurs[5:])
    texte = (struct.pack('<II', 0xF188CEFF, len(u) + 13) + u + b'\0' + struct.pack('<I', 0xE198EDFE)) if u else b'\0'
    corps = struct.pack('<I', 0) + texte + s + extra
    return struct.pack('<I', len(corps) + 4) + corps
for ligne in sys.stdin:
    m = ligne.split()
    nom = bytes.fromhex(m[0][1:]).decode('utf-8')
    print(section(nom, [int(x, 0) for x in m[1:]]).hex())
)PY";

// The numeric fields follow the order in which the eight values are stored, which is also the
// order of the words sent to Python.
struct STCasForme {
    const wchar_t* pszNom;
    int32_t nTaille;
    uint32_t dwStyle, dwCouleur;
    int32_t nAngle;
    uint32_t dwCharSet, adwReserve[3];
};

// Encodes the name without using the code under test, then gives it in hex. Each wchar_t is taken
// as a full code point, so surrogate pairs are not joined. U+2603 takes the three-byte branch and
// gives E2 98 83.
std::string sUTF8Hex(const wchar_t* psz) {
    std::string s;
    for (; *psz; ++psz) {
        const uint32_t c = static_cast<uint32_t>(*psz);
        if (c < 0x80) {
            s += static_cast<char>(c);
        } else if (c < 0x800) {
            s += static_cast<char>(0xC0 | (c >> 6));
            s += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            s += static_cast<char>(0xE0 | (c >> 12));
            s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            s += static_cast<char>(0xF0 | (c >> 18));
            s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    // An empty name would otherwise vanish when Python splits the line, shifting the other words
    // by one; the script drops the "x" again.
    return "x" + sHex(s);  // never empty, for the word split
}

}  // namespace

TEST(DescPolice, StoredFormMatchesPythonStruct) {
    const STCasForme kCas[] = {
        {L"Arial", 12, 1, 0xFFFFFFFD, 0, 1, {0, 0, 0}},
        {L"S\u00e8goe UI \u2603 \U0001F600", 9, 12, 0xF4000000, -45, 0x12345601, {1, 2, 0xFFFFFFFF}},
        {L"", -3, 30, 0x0080FF, 3600, 0, {0, 0, 7}},
        {L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcde", 72, 0, 0, 1, 0xEE, {0, 0, 0}},
    };
    std::ostringstream entree;
    for (const auto& c : kCas)
        entree << sUTF8Hex(c.pszNom) << " " << c.nTaille << " " << c.dwStyle << " " << c.dwCouleur << " " << c.nAngle
               << " " << c.dwCharSet << " " << c.adwReserve[0] << " " << c.adwReserve[1] << " " << c.adwReserve[2]
               << "\n";
    std::string sSortie;
    ASSERT_TRUE(bPeerPythonEntree(kFormePython, entree.str(), sSortie));
    const std::vector<std::string> attendus = Mots(sSortie);
    // One hex word per case is required before the words are indexed in step with the table.
    ASSERT_EQ(attendus.size(), std::size(kCas));

    for (size_t i = 0; i < std::size(kCas); ++i) {
        const STCasForme& c = kCas[i];
        CDescPolice cl;
        cl.SetNom(c.pszNom);
        cl.m_nTaille = c.nTaille;
        cl.m_dwStyle = c.dwStyle;
        cl.m_clCouleur = CCouleur(c.dwCouleur);
        cl.m_nAngle = c.nAngle;
        cl.m_dwCharSet = c.dwCharSet;
        std::memcpy(cl.m_adwReserve, c.adwReserve, sizeof(c.adwReserve));
        // Behind something already in the buffer: the section starts at the position.
        CKVBufferMark b;
        b << uint16_t{0xBEEF};
        cl.Serialise(b);
        // 0xBEEF is stored low byte first, hence "efbe". For "Arial" the section takes 58 bytes: 4
        // of length, 4 of version, 18 of marked name (8 + 5 + 1 + 4) and 32 of values. The empty
        // name shrinks to one byte, giving 41.
        EXPECT_EQ(sHex(sContenu(b)), "efbe" + attendus[i]) << i;

        // And back.
        CDescPolice lu;
        // Skips the two bytes of 0xBEEF; Deserialise must start exactly at the length field.
        b.Seek(2, CKVBuffer::eBUFFER_SEEK_DEBUT);
        lu.Deserialise(b);
        EXPECT_EQ(b.nGetOffset(), b.nGetSize());
        EXPECT_STREQ(lu.m_szNom, cl.m_szNom);
        EXPECT_EQ(lu.m_nTaille, c.nTaille);
        EXPECT_EQ(lu.m_dwStyle, c.dwStyle);
        EXPECT_EQ(lu.m_clCouleur.nGetValeur(), c.dwCouleur);
        EXPECT_EQ(lu.m_nAngle, c.nAngle);
        EXPECT_EQ(lu.m_dwCharSet, c.dwCharSet);
        EXPECT_EQ(std::memcmp(lu.m_adwReserve, c.adwReserve, sizeof(c.adwReserve)), 0);
        // The structure size is not part of the stored form, so the object keeps its own.
        EXPECT_EQ(lu.m_qwTailleStructure, 184u);
    }
}

TEST(DescPolice, ReadingOlderAndNewerSections) {
    struct {
        const char* pszCas;
        // Names with embedded zeros are built with an explicit length, otherwise the marks would
        // be cut at the first zero.
        std::string sNom;  // stored name bytes
        std::string sExtra;  // bytes a newer writer added to the section
        const wchar_t* pszAttendu;
    } const kCas[] = {
        // An 8-bit name without marks: read in code page 1252.
        {"cp1252 name", std::string("Caf\xe9\x80", 5) + '\0', "", L"Caf\u00e9\u20ac"},
        // A newer, longer section is skipped whole.
        {"longer section", std::string("\xff\xce\x88\xf1\x0f\x00\x00\x00" "Ab" "\x00\xfe\xed\x98\xe1", 15), "12345678", L"Ab"},
        // A stored name longer than the field keeps 31 characters.
        {"long name", std::string(40, 'n') + '\0', "", nullptr},
        {"empty name", std::string(1, '\0'), "", L""},
    };
    for (const auto& c : kCas) {
        SCOPED_TRACE(c.pszCas);
        // Four zero bytes: version 0, which precedes the name.
        std::string corps = std::string(4, '\0') + c.sNom;
        const uint32_t anValeurs[8] = {10, 8, 0x123456, 15, 0xCC, 4, 5, 6};
        // Copies the integers in the machine's own byte order, so it matches the stored form on a
        // little-endian host.
        corps.append(reinterpret_cast<const char*>(anValeurs), sizeof(anValeurs));
        corps += c.sExtra;
        // The length counts its own 4 bytes: with the empty name, 4 + 1 + 32 bytes follow it and
        // it holds 41. "NEXT" lies outside it and marks where the reader must stop.
        const uint32_t nLongueur = static_cast<uint32_t>(corps.size() + 4);
        const std::string octets = std::string(reinterpret_cast<const char*>(&nLongueur), 4) + corps + "NEXT";
        CKVBufferMark b;
        Charge(b, octets);
        CDescPolice cl;
        cl.Deserialise(b);
        EXPECT_EQ(b.nGetOffset(), octets.size() - 4);  // right after the section
        if (c.pszAttendu)
            EXPECT_STREQ(cl.m_szNom, c.pszAttendu);
        else
            EXPECT_EQ(std::wstring(cl.m_szNom), std::wstring(31, L'n'));
        EXPECT_EQ(cl.m_nTaille, 10);
        EXPECT_EQ(cl.m_dwStyle, 8u);
        EXPECT_EQ(cl.m_clCouleur.nGetValeur(), 0x123456u);
        EXPECT_EQ(cl.m_nAngle, 15);
        EXPECT_EQ(cl.m_dwCharSet, 0xCCu);
        EXPECT_EQ(cl.m_adwReserve[2], 6u);
    }
}

TEST(DescPolice, DamagedSectionsLeaveTheDescriptionWhole) {
    CDescPolice modele;
    // Name and size differ from the defaults, so a value stored before the reader throws would be
    // visible below.
    modele.SetNom(L"Tahoma");
    modele.m_nTaille = 20;
    CKVBufferMark complet;
    modele.Serialise(complet);
    const std::string octets = sContenu(complet);
    // Every cut: the reader throws or reads what is there, never past the data.
    for (size_t n = 0; n < octets.size(); ++n) {
        CKVBufferMark b;
        Charge(b, octets.substr(0, n));
        CDescPolice cl;
        EXPECT_THROW(cl.Deserialise(b), CXError) << n;
        EXPECT_STREQ(cl.m_szNom, L"Arial") << n;
        EXPECT_EQ(cl.m_nTaille, 12) << n;
        EXPECT_LE(b.nGetOffset(), b.nGetSize());
    }
    // An 8-bit name with no zero before the end of the data.
    std::string sansZero = std::string(4, '\0') + std::string(4, '\0') + "abc";
    // The total is 4 + 4 + 3 = 11, which fits in the first length byte; the other three stay zero.
    // The length is thus correct, and only the missing terminator can make the read fail.
    sansZero[0] = static_cast<char>(sansZero.size());
    CKVBufferMark b;
    Charge(b, sansZero);
    CDescPolice cl;
    EXPECT_THROW(cl.Deserialise(b), CXError);
    EXPECT_STREQ(cl.m_szNom, L"Arial");
    // The search for the terminator uses up the data and stops at its end, at offset 11.
    EXPECT_EQ(b.nGetOffset(), sansZero.size());
}
