#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "barcodes/maxicode/MaxiCodeGenerate.h"
#include "barcodes/testing/FixtureBARC.h"
#include "base/testing/PeerTool.h"

namespace {

class MaxiCode : public CFixtureBARC {};

int nGenereMaxi(CMaxiCodeGenerate& g, const std::string& s) {
    return g.Maxi_GenereMaxicode(reinterpret_cast<const unsigned char*>(s.data()), static_cast<int>(s.size()));
}

std::vector<std::string> vGrilleMaxi(const CMaxiCodeGenerate& g) {
    std::vector<std::string> v;
    for (int r = 0; r < 33; ++r) {
        std::string s;
        for (int c = 0; c < 30; ++c) s += g.nGetModule(r, c) ? '1' : '0';
        v.push_back(s);
    }
    return v;
}

// zint's grid of the raw bytes in a file, 33 rows of 30 modules.
bool bGrilleZintMaxi(const std::string& sArguments, const std::string& sOctets, std::vector<std::string>& v) {
    std::string sDump;
    if (!bPeerCommandeSurFichier("zint -b MAXICODE --binary --dump " + sArguments + " -i", sOctets, sDump)) return false;
    v.clear();
    size_t debut = 0;
    while (debut < sDump.size()) {
        size_t fin = sDump.find('\n', debut);
        if (fin == std::string::npos) fin = sDump.size();
        std::string bits;
        for (size_t i = debut; i < fin; ++i) {
            const char c = sDump[i];
            if (c == ' ' || c == '\r') continue;
            const int d = (c >= '0' && c <= '9') ? c - '0' : (c & ~0x20) - 'A' + 10;
            for (int b = 3; b >= 0; --b) bits += ((d >> b) & 1) ? '1' : '0';
        }
        if (!bits.empty()) v.push_back(bits.substr(0, 30));
        debut = fin + 1;
    }
    return v.size() == 33;
}

}  // namespace

// Our grids against zint's, in every code set, with numeric compression and
// the structured carrier messages of modes 2 and 3.
TEST_F(MaxiCode, GrillesIdentiquesAZint) {
    struct Cas {
        std::string sTexte;      // our text
        std::string sArguments;  // zint's mode and primary
        std::string sZint;       // zint's bytes
    };
    const std::string sAccents = "\xC0\xE9\xE8\xDF\xFF\xAA\xA1\xA0\x80\x8A\x95\x9F";
    const std::vector<Cas> acas = {
        {"HELLO WORLD", "--mode=4", "HELLO WORLD"},
        {"<MODE6>READER 12", "--mode=6", "READER 12"},
        {"<mode5>ABC", "--mode=5", "ABC"},
        {"ABCDEFGHIJ1234567890123456789XYZ", "--mode=4", "ABCDEFGHIJ1234567890123456789XYZ"},
        {"Mixed case, with: punctuation/slash. and {braces} ~@!|", "--mode=4", "Mixed case, with: punctuation/slash. and {braces} ~@!|"},
        {"ABCDEFGHIJKLabcdefAB\tC\x1b" "D" + sAccents, "--mode=4", "ABCDEFGHIJKLabcdefAB\tC\x1b" "D" + sAccents},
        {"<MODE2>152382802<GS>840<GS>001<GS>THE SECONDARY MESSAGE", "--mode=2 --primary=152382802840001",
         "THE SECONDARY MESSAGE"},
        {"<MODE2>12345<GS>250<GS>123<GS>HELLO AGAIN WORLD SEVEN", "--mode=2 --primary=12345250123",
         "HELLO AGAIN WORLD SEVEN"},
        {"<MODE3>b1050z<GS>056<GS>999<GS>A MODE THREE SYMBOL TEXT", "--mode=3 --primary=B1050Z056999",
         "A MODE THREE SYMBOL TEXT"},
        {"<MODE3>AB12<GS>056<GS>999<GS>A SHORT POSTAL CODE HERE", "--mode=3 --primary=AB12056999",
         "A SHORT POSTAL CODE HERE"},
    };
    for (const Cas& c : acas) {
        CMaxiCodeGenerate g;
        ASSERT_EQ(nGenereMaxi(g, c.sTexte), 0) << c.sTexte;
        std::vector<std::string> attendu;
        if (!bGrilleZintMaxi(c.sArguments, c.sZint, attendu)) GTEST_SKIP() << "zint is not available";
        EXPECT_EQ(vGrilleMaxi(g), attendu) << sHex(c.sTexte);
    }
}

TEST_F(MaxiCode, EchappementsModesEtErreurs) {
    struct Cas {
        std::string sTexte;
        int nResultat;
    };
    const std::string s30(30, 'A');
    const std::vector<Cas> acas = {
        {"<MODE1>ABC", 57}, {"<MODE7>ABC", 57}, {"<MODE4-ABC", 54},  // not a prefix: the "<" opens an escape
        {"AB<ABCD>C", 53}, {"AB<X>C", 53}, {"AB<ZZ>C", 53}, {"AB<GS", 54}, {"AB<", 54}, {"AB>C", 55},
        {"A<gs>B<Fs>C<eot>", 0},
        {std::string(139, 'A'), 58},
        {std::string(93, 'A'), 0}, {std::string(94, 'A'), 59},
        {"<MODE5>" + std::string(77, 'A'), 0}, {"<MODE5>" + std::string(78, 'A'), 59},
        // Every character of sets C to E needs its own shift: the places run out.
        {std::string(138, '\xE9'), 59},
        {"<MODE2>12345<GS>840<GS>001", 56},
        {"<MODE2>12345<GS>84<GS>0001<GS>" + s30, 60},
        {"<MODE2>12345<GS>840<GS>0A1<GS>" + s30, 60},
        {"<MODE2>1234567890<GS>840<GS>001<GS>" + s30, 60},
        {"<MODE2>[)><RS>01<GS>96123456789<GS>840<GS>001<GS>" + s30, 0},
        {"<MODE2>[)><RS>02<GS>96123456789<GS>840<GS>001<GS>" + s30, 61},
    };
    for (const Cas& c : acas) {
        CMaxiCodeGenerate g;
        EXPECT_EQ(nGenereMaxi(g, c.sTexte), c.nResultat) << c.sTexte;
    }
    EXPECT_EQ(CMaxiCodeGenerate::Maxi_verifierFormatPrimaryMessage(
                  reinterpret_cast<const unsigned char*>("[)>\x1e" "01\x1d" "96\x1d" "123\x1d" "456\x1d")),
              0);
}

TEST_F(MaxiCode, CodewordsDeLaCompaction) {
    // Every byte has a code set; the telling rows of the character table.
    for (int c = 0; c < 256; ++c) ASSERT_TRUE(MAXI_CodeSet[c] >= 0 && MAXI_CodeSet[c] <= 5) << c;
    struct Ligne {
        int c, set, valeur;
    };
    for (const Ligne& l : {Ligne{'A', 1, 1}, Ligne{'z', 2, 26}, Ligne{'7', 1, 55}, Ligne{12, 5, 12}, Ligne{27, 5, 30},
                           Ligne{0xC0, 3, 0}, Ligne{0xDF, 3, 36}, Ligne{0xE0, 4, 0}, Ligne{0xFF, 4, 36}, Ligne{' ', 0, 32}}) {
        EXPECT_EQ(MAXI_CodeSet[l.c], l.set) << l.c;
        EXPECT_EQ(MAXI_codeAscii[l.c], l.valeur) << l.c;
    }
    // Each of the 864 data bits has one module position.
    std::vector<int> nPositions(865, 0);
    for (int r = 0; r < 33; ++r)
        for (int c = 0; c < 30; ++c) ++nPositions[MAXI_grid[r][c]];
    for (int n = 1; n <= 864; ++n) ASSERT_EQ(nPositions[n], 1) << n;

    // The doubled brackets give single ones: A < B > C D in set A and B.
    CMaxiCodeGenerate g;
    ASSERT_EQ(nGenereMaxi(g, "A<<B>>CD"), 0);
    std::vector<int> primaires;
    for (int i = 0; i < 10; ++i) primaires.push_back(g.nGetCodeword(i));
    // Mode 4, A, Shift B <, B, Shift B >, C, D, pads.
    EXPECT_EQ(primaires, (std::vector<int>{4, 1, 59, 38, 2, 59, 40, 3, 4, 33}));

    // Nine digits after the primary characters become NS and five codewords; eight do not.
    CMaxiCodeGenerate n9, n8;
    // The last "b" latches to set B: the pads follow in set B.
    ASSERT_EQ(nGenereMaxi(n9, "ABCDEFGHI123456789b"), 0);
    const int v = 123456789;
    EXPECT_EQ(std::vector<int>({n9.nGetCodeword(20), n9.nGetCodeword(21), n9.nGetCodeword(25), n9.nGetCodeword(26),
                                n9.nGetCodeword(27)}),
              std::vector<int>({31, (v >> 24) & 63, v & 63, 63, 2}));
    ASSERT_EQ(nGenereMaxi(n8, "ABCDEFGHI12345678"), 0);
    EXPECT_EQ(n8.nGetCodeword(20), 49);
    EXPECT_EQ(n8.nGetCodeword(28), 33);

    // An empty text: mode 4, pads everywhere.
    CMaxiCodeGenerate vide;
    ASSERT_EQ(nGenereMaxi(vide, ""), 0);
    EXPECT_EQ(vide.nGetCodeword(0), 4);
    for (int i : {1, 9, 20, 103}) EXPECT_EQ(vide.nGetCodeword(i), 33) << i;

    // Mode 2 with a five-digit code: L = 5.
    CMaxiCodeGenerate m2;
    ASSERT_EQ(nGenereMaxi(m2, "<MODE2>12345<GS>840<GS>001<GS>" + std::string(30, 'A')), 0);
    EXPECT_EQ((m2.nGetCodeword(5) >> 4) | ((m2.nGetCodeword(6) & 15) << 2), 5);

    // The pair table: 1 to 4 from the two rows; row 16 has the last row alone.
    for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 30; ++c)
            ASSERT_EQ(g.nGetType_MatrixDraw(r, c), 2 * g.nGetModule(2 * r, c) + g.nGetModule(2 * r + 1, c) + 1);
    EXPECT_EQ(g.nGetType_MatrixDraw(16, 0), 2 * g.nGetModule(32, 0) + 1);
    EXPECT_EQ(g.nGetType_MatrixDraw(0, 28), 3);  // orientation module (0, 28) dark, (1, 28) holds data

    // Reed-Solomon over GF(64): the generator of degree 10 has roots a^1 to a^10.
    CMaxicode_Reedsolomon rs;
    rs.rs_init_code(10, 1);
    const int* gen = rs.pnGetGenerator();
    EXPECT_EQ(gen[10], 1);
    for (int i = 1, a = 2; i <= 10; ++i, a = rs.nMultiply(a, 2)) {
        int val = 0;
        for (int k = 10; k >= 0; --k) val = rs.nMultiply(val, a) ^ gen[k];
        EXPECT_EQ(val, 0) << i;
    }
}
