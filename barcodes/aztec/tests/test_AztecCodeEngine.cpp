/*
 * Checks the Aztec builder from the bit stream up to the finished matrix, without painting. Bit
 * arrays are turned into strings of 0 and 1, so that a failed comparison prints readable bits. The
 * tests cover character codes, the high-level stream, stuffing, check words, the choice of symbol,
 * errors and the finder. Error correction is verified by evaluating the words as a polynomial at
 * its roots, so no expected check words are stored.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "barcodes/aztec/AztecCodeEngine.h"
#include "barcodes/aztec/AztecHighLevelEncoder.h"
#include "barcodes/qr/QRGenericGF.h"
#include "barcodes/testing/FixtureBARC.h"

namespace {

class AztecEngine : public CFixtureBARC {};

CKLBIN clOctets(const std::string& s) {
    return CKLBIN(reinterpret_cast<const unsigned char*>(s.data()), static_cast<int>(s.size()));
}

std::string sBits(const CQRCodeBitArray& b, int nDebut = 0, int nFin = -1) {
    std::string s;
    if (nFin < 0) nFin = b.nGetSize();
    for (int i = nDebut; i < nFin; ++i) s += b.bGet(i) ? '1' : '0';
    return s;
}

std::string sFlux(const std::string& sTexte) {
    CQRCodeBitArray b;
    CAztecHighLevelEncoder().Encode(clOctets(sTexte), &b);
    return sBits(b);
}

// Highest bit first, padded with zeros to n digits: sBin(32, 11) gives 00000100000. Bits of v
// above n are dropped.
std::string sBin(int v, int n) {
    std::string s;
    for (int i = n - 1; i >= 0; --i) s += ((v >> i) & 1) ? '1' : '0';
    return s;
}

// The words of a bit string read as a codeword over GF(2^w) with generator
// roots alpha^1 .. alpha^k: every root gives 0.
bool bMotDeCode(const std::string& sBitsMots, int w, int nPrimitif, int k) {
    const CQRGenericGF gf(nPrimitif, 1 << w, 1);
    std::vector<int> mots;
    // Whole words only: a tail shorter than w bits is ignored, and the caller cuts off leading
    // padding to keep the words aligned.
    for (size_t i = 0; i + w <= sBitsMots.size(); i += w) mots.push_back(std::stoi(sBitsMots.substr(i, w), nullptr, 2));
    for (int r = 1; r <= k; ++r) {
        int v = 0;
        // Horner's rule with the first word as the highest coefficient; addition in this field is
        // XOR.
        for (int m : mots) v = gf.nMultiply(v, gf.nExp(r)) ^ m;
        if (v != 0) return false;
    }
    return true;
}

}  // namespace

// The character tables, as the standard's mode tables.
TEST_F(AztecEngine, TablesDesModes) {
    using E = CAztecHighLevelEncoder;
    struct Cas {
        int nMode, c, nCode;
    };
    // Code 0 is the answer for a character the mode does not have, such as 'a' in upper case.
    // Several entries sit at jumps: in mixed mode 13 gives 14, and the next code, 15, belongs to
    // 27.
    for (const Cas& t : {Cas{E::MODE_UPPER, ' ', 1}, Cas{E::MODE_UPPER, 'A', 2}, Cas{E::MODE_UPPER, 'Z', 27},
                         Cas{E::MODE_UPPER, 'a', 0}, Cas{E::MODE_LOWER, 'z', 27}, Cas{E::MODE_DIGIT, '0', 2},
                         Cas{E::MODE_DIGIT, '9', 11}, Cas{E::MODE_DIGIT, ',', 12}, Cas{E::MODE_DIGIT, '.', 13},
                         Cas{E::MODE_MIXED, 1, 2}, Cas{E::MODE_MIXED, 13, 14}, Cas{E::MODE_MIXED, 27, 15},
                         Cas{E::MODE_MIXED, 31, 19}, Cas{E::MODE_MIXED, '@', 20}, Cas{E::MODE_MIXED, '\\', 21},
                         Cas{E::MODE_MIXED, '~', 26}, Cas{E::MODE_MIXED, 127, 27}, Cas{E::MODE_MIXED, 0, 0},
                         Cas{E::MODE_PUNCT, '\r', 1}, Cas{E::MODE_PUNCT, '!', 6}, Cas{E::MODE_PUNCT, '"', 7},
                         Cas{E::MODE_PUNCT, '#', 8}, Cas{E::MODE_PUNCT, '/', 20}, Cas{E::MODE_PUNCT, ':', 21},
                         Cas{E::MODE_PUNCT, '?', 26}, Cas{E::MODE_PUNCT, '[', 27}, Cas{E::MODE_PUNCT, '}', 30},
                         Cas{E::MODE_PUNCT, 0x80, 0}})
        EXPECT_EQ(E::nCharCode(t.nMode, t.c), t.nCode) << t.nMode << " " << t.c;
    EXPECT_EQ(E::nShift(E::MODE_LOWER, E::MODE_UPPER), 28);
    EXPECT_EQ(E::nShift(E::MODE_DIGIT, E::MODE_UPPER), 15);
    EXPECT_EQ(E::nShift(E::MODE_UPPER, E::MODE_LOWER), -1);
    // A latch packs its bit count from bit 16 up and its code below: 5 bits of value 28 here.
    // Upper case to punctuation costs 10 bits, two codes of 5.
    EXPECT_EQ(E::nLatch(E::MODE_UPPER, E::MODE_LOWER), (5 << 16) + 28);
    EXPECT_EQ(E::nLatch(E::MODE_DIGIT, E::MODE_UPPER), (4 << 16) + 14);
    EXPECT_EQ(E::nLatch(E::MODE_UPPER, E::MODE_PUNCT) >> 16, 10);
    // Layers, then word size, with both sides of each step. Zero layers stands for the 4-bit words
    // of the mode message.
    const int attendus[][2] = {{0, 4}, {1, 6}, {2, 6}, {3, 8}, {8, 8}, {9, 10}, {22, 10}, {23, 12}, {32, 12}};
    for (const auto& a : attendus) EXPECT_EQ(E::nWordSize(a[0]), a[1]) << a[0];
}

// Exact streams: letters, the ". " pair after a shift, the three lengths of
// a binary shift and the longest one.
TEST_F(AztecEngine, FluxDuCodeurDeHautNiveau) {
    EXPECT_EQ(sFlux("ABC"), "00010" "00011" "00100");
    // Punctuation shift (0) then the pair code 3.
    EXPECT_EQ(sFlux("A. B"), "00010" "00000" "00011" "00011");
    // Lower latch (28), then letters; digits through the digit latch (30).
    EXPECT_EQ(sFlux("ab"), "11100" "00010" "00011");
    EXPECT_EQ(sFlux("12345678"), "11110" "0011" "0100" "0101" "0110" "0111" "1000" "1001" "1010");
    struct Cas {
        int n;
        std::string sTete;  // the binary shift's header
        int nBits;
    };
    // Up to 31 bytes the 5-bit length is enough. From 32 to 62, two such shifts cost 20 header
    // bits against 21 for the long form, so the run is split. From 63 the short length is 0 and 11
    // more bits hold the count less 31: 63 gives 32, and 2078 gives 2047, the most they can hold.
    for (const Cas& c : {Cas{1, "11111" "00001", 10 + 8}, Cas{31, "11111" "11111", 10 + 31 * 8},
                         Cas{32, "11111" "11111", 10 + 31 * 8 + 10 + 8}, Cas{62, "11111" "11111", 20 + 62 * 8},
                         Cas{63, "11111" "00000" + sBin(32, 11), 21 + 63 * 8},
                         Cas{2078, "11111" "00000" + sBin(2047, 11), 21 + 2078 * 8}}) {
        std::string s;
        // Bytes 0x80 to 0xE3 have no code in the character modes, which forces the binary shift.
        for (int i = 0; i < c.n; ++i) s += static_cast<char>(0x80 + i % 100);
        const std::string f = sFlux(s);
        EXPECT_EQ(f.size(), static_cast<size_t>(c.nBits)) << c.n;
        EXPECT_EQ(f.substr(0, c.sTete.size()), c.sTete) << c.n;
        EXPECT_EQ(f.substr(c.sTete.size(), 8), "10000000") << c.n;
        // From 32 to 62 bytes a second header before the 32nd byte.
        if (c.n >= 32 && c.n <= 62) {
            EXPECT_EQ(f.substr(10 + 31 * 8, 10), "11111" + sBin(c.n - 31, 5)) << c.n;
        }
    }
    // 2079 bytes: the longest shift, then a second one of 1 byte.
    const std::string f = sFlux(std::string(2079, '\x80'));
    EXPECT_EQ(f.size(), static_cast<size_t>(21 + 2078 * 8 + 10 + 8));
    EXPECT_EQ(f.substr(21 + 2078 * 8, 10), "11111" "00001");
}

// Stuffing: an all-1 or all-0 word is cut one bit short.
TEST_F(AztecEngine, Bourrage) {
    struct Cas {
        std::string sEntree;
        int w;
        std::string sSortie;
    };
    // In the first case 11111 gets an inserted 0; the last 1 is padded with 1s to 111111, which is
    // cut again to 111110. In the 4-bit case 1111 becomes 1110 having used three input bits; the
    // fourth opens the next word, 1000, and the final 0 is padded to 0111.
    for (const Cas& c : {Cas{"111111", 6, "111110" "111110"}, Cas{"000000", 6, "000001" "011111"},
                         Cas{"0101", 6, "010111"}, Cas{"11110000", 4, "1110" "1000" "0111"}}) {
        CQRCodeBitArray in, out;
        for (char b : c.sEntree) in.AppendBit(b == '1');
        CAztecCodeEngine::stuffBits(&out, in, c.w);
        EXPECT_EQ(sBits(out), c.sSortie) << c.sEntree;
    }
}

// Symbol choice and sizes; the mode message and the data are Reed-Solomon
// codewords of their fields.
TEST_F(AztecEngine, ChoixDuSymbole) {
    CAztecCode code;
    ASSERT_EQ(CAztecCodeEngine::eEncodeAztecCode(clOctets("ABC"), 33, 0, &code), AZERR_OK);
    ASSERT_TRUE(code.bIsValid());
    EXPECT_EQ(code.m_bCompact, 1);
    EXPECT_EQ(code.m_nLayers, 1);
    EXPECT_EQ(code.m_nSize, 15);
    EXPECT_EQ(code.m_nCodeWords, 3);
    CQRCodeBitArray mode;
    // Compact form: 2 bits of layers less 1, 6 bits of words less 1, then five 4-bit check words.
    // The full form below has fields of 5 and 11 bits and six check words.
    ASSERT_TRUE(CAztecCodeEngine::generateModeMessage(true, 1, 3, &mode));
    EXPECT_EQ(sBits(mode, 0, 8), "00" "000010");
    EXPECT_TRUE(bMotDeCode(sBits(mode), 4, 19, 5));
    CQRCodeBitArray modePlein;
    ASSERT_TRUE(CAztecCodeEngine::generateModeMessage(false, 32, 1000, &modePlein));
    EXPECT_EQ(sBits(modePlein, 0, 16), "11111" + sBin(999, 11));
    EXPECT_TRUE(bMotDeCode(sBits(modePlein), 4, 19, 6));
    struct Champ {
        int w, nPrimitif;
    };
    for (const Champ& c : {Champ{6, 67}, Champ{8, 301}, Champ{10, 1033}, Champ{12, 4201}}) {
        CQRCodeBitArray donnees, sortie;
        for (int i = 0; i < 10 * c.w; ++i) donnees.AppendBit((i * 7 + i / 3) % 2);
        // Room for 40 words plus 3 spare bits. The spare bits go in front as zeros, the 10 data
        // words follow unchanged, and 30 check words fill the rest.
        const int nTotal = 40 * c.w + 3;
        ASSERT_TRUE(CAztecCodeEngine::generateCheckWords(donnees, nTotal, c.w, &sortie));
        ASSERT_EQ(sortie.nGetSize(), nTotal);
        EXPECT_EQ(sBits(sortie, 0, 3), "000");
        EXPECT_EQ(sBits(sortie, 3, 3 + 10 * c.w), sBits(donnees));
        EXPECT_TRUE(bMotDeCode(sBits(sortie, 3), c.w, c.nPrimitif, 30)) << c.w;
    }

    // 102 letters stuff into 64 words of 8 bits: compact, 4 layers; 104
    // letters make 65 words, past the compact mode message, though the bits
    // would fit: full, 4 layers.
    ASSERT_EQ(CAztecCodeEngine::eEncodeAztecCode(clOctets(std::string(102, 'A')), 5, 0, &code), AZERR_OK);
    EXPECT_EQ(std::vector<int>({code.m_bCompact, code.m_nLayers, code.m_nCodeWords, code.m_nSize}),
              std::vector<int>({1, 4, 64, 27}));
    // The compact field stores the count less 1 in 6 bits, so 64 words is its limit; 104 letters
    // of 5 bits make 520 bits, or 65 words.
    ASSERT_EQ(CAztecCodeEngine::eEncodeAztecCode(clOctets(std::string(104, 'A')), 5, 0, &code), AZERR_OK);
    EXPECT_EQ(std::vector<int>({code.m_bCompact, code.m_nLayers, code.m_nCodeWords, code.m_nSize}),
              std::vector<int>({0, 4, 65, 31}));

    // Requested layers: the sizes, with the reference grid's lines in full symbols.
    const int tailles[][2] = {{-1, 15}, {-2, 19}, {-4, 27}, {1, 19}, {4, 31}, {5, 37}, {12, 67}, {32, 151}};
    for (const auto& t : tailles) {
        ASSERT_EQ(CAztecCodeEngine::eEncodeAztecCode(clOctets("A"), 23, t[0], &code), AZERR_OK) << t[0];
        EXPECT_EQ(code.m_nSize, t[1]) << t[0];
        EXPECT_EQ(code.m_nLayers, t[0] < 0 ? -t[0] : t[0]);
        EXPECT_EQ(code.m_bCompact, t[0] < 0 ? 1 : 0);
    }
}

TEST_F(AztecEngine, ErreursEtNiveaux) {
    CAztecCode code;
    struct Cas {
        std::string s;
        int nPourcent, nCouches, nErreur, nModule;
    };
    // After the text: percentage, requested layers, builder error, module error. The 200000 digits
    // give three different errors by the request alone: an impossible layer count is reported
    // ahead of the length, and a valid requested size that is too small has its own error.
    for (const Cas& c : {Cas{"", 23, 0, AZERR_SANS_DONNEES, 62}, Cas{"A", 23, -5, AZERR_COUCHES, 63},
                         Cas{"A", 23, 33, AZERR_COUCHES, 63}, Cas{std::string(40, 'A'), 23, -1, AZERR_COUCHES_PLEINES, 64},
                         Cas{std::string(104, 'A'), 5, -4, AZERR_COUCHES_PLEINES, 64},
                         Cas{std::string(3000, '\x80'), 5, 0, AZERR_TROP_LONG, 65},
                         Cas{std::string(1500, '\x80'), 95, 0, AZERR_TROP_LONG, 65},
                         Cas{std::string(200000, '1'), 5, 0, AZERR_TROP_LONG, 65},
                         Cas{std::string(200000, '1'), 5, 32, AZERR_COUCHES_PLEINES, 64},
                         Cas{std::string(200000, '1'), 5, -5, AZERR_COUCHES, 63}}) {
        EXPECT_EQ(CAztecCodeEngine::eEncodeAztecCode(clOctets(c.s), c.nPourcent, c.nCouches, &code), c.nErreur)
            << c.s.size() << " " << c.nCouches;
        EXPECT_FALSE(code.bIsValid());
        EXPECT_EQ(CAztecCodeEngine::s_nAztecErrToCBError(c.nErreur), c.nModule);
    }
    EXPECT_EQ(CAztecCodeEngine::s_nAztecErrToCBError(AZERR_REED_SOLOMON), 66);
    EXPECT_EQ(CAztecCodeEngine::s_nAztecErrToCBError(AZERR_MEMOIRE), 66);
    // 2300 bytes at 5 % need the largest symbol.
    ASSERT_EQ(CAztecCodeEngine::eEncodeAztecCode(clOctets(std::string(2300, '\x80')), 5, 0, &code), AZERR_OK);
    EXPECT_EQ(code.m_nLayers, 32);
    EXPECT_EQ(code.m_nSize, 151);
    // The shortest stream per byte: ". " pairs at 5 bits. 7982 bytes, the
    // most the early length check lets through, still fail in the search.
    std::string sPaires;
    for (int i = 0; i < 3991; ++i) sPaires += ". ";
    EXPECT_EQ(CAztecCodeEngine::eEncodeAztecCode(clOctets(sPaires), 5, 0, &code), AZERR_TROP_LONG);
    CQRCodeBitArray b;
    CAztecHighLevelEncoder().Encode(clOctets(sPaires), &b);
    // One 10-bit latch to punctuation, then 5 bits a pair: 19965 bits.
    EXPECT_EQ(b.nGetSize(), 10 + 3991 * 5);
    // Negative levels take the default of 33; the others are held between 5 and 95.
    const int niveaux[][2] = {{-1, 33}, {-100, 33}, {0, 5}, {3, 5}, {4, 5}, {5, 5}, {23, 23}, {95, 95}, {96, 95}, {1000, 95}};
    for (const auto& n : niveaux) EXPECT_EQ(CAztecCodeEngine::s_nConvertErrorCode(n[0]), n[1]) << n[0];
}

// The finder of a compact symbol: rings at even distances, the orientation
// marks, the mode message's ring between.
TEST_F(AztecEngine, CibleEtOrientation) {
    CAztecCode code;
    ASSERT_EQ(CAztecCodeEngine::eEncodeAztecCode(clOctets("ABC"), 33, 0, &code), AZERR_OK);
    const int c = 7;
    // One module on the horizontal axis and one on the diagonal stand for each ring, d being its
    // distance from the centre.
    for (int d = 0; d <= 4; ++d) {
        EXPECT_EQ(code.nGet(c + d, c), d % 2 == 0) << d;
        EXPECT_EQ(code.nGet(c - d, c - d), d % 2 == 0) << d;
    }
    // The corners at distance 5 tell the orientation: three dark modules at top left, two at top
    // right, one at bottom right and none at bottom left, so no two rotations look alike.
    EXPECT_EQ(code.nGet(c - 5, c - 5), 1);
    EXPECT_EQ(code.nGet(c - 4, c - 5), 1);
    EXPECT_EQ(code.nGet(c - 5, c - 4), 1);
    EXPECT_EQ(code.nGet(c + 5, c - 5), 1);
    EXPECT_EQ(code.nGet(c + 5, c - 4), 1);
    EXPECT_EQ(code.nGet(c + 5, c + 4), 1);
    EXPECT_EQ(code.nGet(c - 5, c + 5), 0);
    EXPECT_EQ(code.nGet(c + 5, c + 5), 0);
    // Full symbol of 5 layers (37 modules): the grid lines 16 from the centre.
    ASSERT_EQ(CAztecCodeEngine::eEncodeAztecCode(clOctets("A"), 23, 5, &code), AZERR_OK);
    const int C = 18;
    // The lines fall at 2 and 34. The centre, 18, is even, so dark modules at even k lie at even
    // distances from it.
    for (int k = 0; k < 37; ++k) {
        EXPECT_EQ(code.nGet(C - 16, k), k % 2 == 0) << k;
        EXPECT_EQ(code.nGet(k, C + 16), k % 2 == 0) << k;
    }
}
