/*
 * Checks the QR encoder layer by layer, from version tables, bit arrays and Galois-field
 * arithmetic up to whole symbols. Expected values come from worked examples, from slower
 * recomputations written in the tests, and from the zint command-line tool. The helpers at the top
 * turn strings into buffers, and bit arrays and matrices into text, so that a failed comparison
 * prints something readable. Random data comes from a small generator with fixed seeds, so a
 * failure happens again on the next run. The tests share no state: each builds its own encoder,
 * field or matrix.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <string>
#include <vector>

#include "barcodes/qr/QRCodeEngine.h"
#include "barcodes/qr/QRGF256.h"
#include "barcodes/qr/QRGenericGF.h"
#include "barcodes/qr/QRMatrixUtil.h"
#include "barcodes/testing/FixtureBARC.h"
#include "base/testing/PeerTool.h"

namespace {

CKLBIN clOctetsQR(const std::string& s) {
    return CKLBIN(reinterpret_cast<const unsigned char*>(s.data()), static_cast<int>(s.size()));
}

// Hex of the whole array, its last byte filled up with zero bits on the right: fifteen ones read
// "fffe".
std::string sOctetsBits(const CQRCodeBitArray& bits) {
    CKLBIN b;
    bits.ToBytes(0, &b, 0, bits.nGetSizeInBytes());
    return sHex(std::string(reinterpret_cast<const char*>(b.pGetData()), static_cast<size_t>(b.nGetSize())));
}

// A matrix from rows of '0' and '1'.
struct SMatriceQR {
    CQRByteMatrix m;
    // The width is taken from the first row, so there must be at least one row and no row may be
    // longer than the first.
    explicit SMatriceQR(const std::vector<std::string>& lignes)
        : m(static_cast<int>(lignes[0].size()), static_cast<int>(lignes.size())) {
        for (size_t y = 0; y < lignes.size(); ++y)
            for (size_t x = 0; x < lignes[y].size(); ++x) m.Set(static_cast<int>(x), static_cast<int>(y), lignes[y][x] == '1');
    }
};

std::vector<std::string> vLignesMatrice(const CQRByteMatrix& m) {
    std::vector<std::string> v;
    for (int y = 0; y < m.nGetHeight(); ++y) {
        std::string s;
        // Only 1 counts as dark: an empty module (-1) prints as '0', just like a light one.
        for (int x = 0; x < m.nGetWidth(); ++x) s += m.nGet(x, y) == 1 ? '1' : '0';
        v.push_back(s);
    }
    return v;
}

// zint's dump: hex rows, each digit four modules, the first w kept.
std::vector<std::string> vLignesZint(const std::string& sDump, int w) {
    std::vector<std::string> v;
    size_t debut = 0;
    while (debut < sDump.size()) {
        size_t fin = sDump.find('\n', debut);
        // The last row may come without a newline; the end of the dump then closes it.
        if (fin == std::string::npos) fin = sDump.size();
        std::string bits;
        for (size_t i = debut; i < fin; ++i) {
            const char c = sDump[i];
            if (c == ' ' || c == '\r') continue;
            // Clearing bit 0x20 folds lower case onto upper case, so 'a' and 'A' both give 10.
            // Spaces and carriage returns were skipped above; any other character is taken for a
            // hex digit.
            const int d = (c >= '0' && c <= '9') ? c - '0' : (c & ~0x20) - 'A' + 10;
            for (int b = 3; b >= 0; --b) bits += ((d >> b) & 1) ? '1' : '0';
        }
        // A row is padded up to a whole hex digit: 21 modules take 6 digits, or 24 bits, and the
        // last 3 are cut here. Blank lines give no row, which keeps the row count equal to the
        // symbol's height.
        if (!bits.empty()) v.push_back(bits.substr(0, static_cast<size_t>(w)));
        debut = fin + 1;
    }
    return v;
}

// Empty fixtures: each one only gives its group of tests a suite name over the common base.
class QRBitArray : public CFixtureBARC {};
class QREngine : public CFixtureBARC {};
class QRGaloisFields : public CFixtureBARC {};
class QRMatrice : public CFixtureBARC {};
class QRVersions : public CFixtureBARC {};

}  // namespace

TEST_F(QRVersions, DimensionsCodewordsEtModes) {
    struct Cas {
        int nVersion, nDimension, nTotal, nAlignements;
    };
    for (const Cas& c : std::vector<Cas>{{1, 21, 26, 0}, {2, 25, 44, 2}, {7, 45, 196, 3}, {40, 177, 3706, 7}}) {
        const CQRVersion v(c.nVersion);
        EXPECT_EQ(v.nGetDimensionForVersion(), c.nDimension) << c.nVersion;
        EXPECT_EQ(v.nGetTotalCodewords(), c.nTotal) << c.nVersion;
        EXPECT_EQ(v.nGetAlignementPatternCenterLength(), c.nAlignements) << c.nVersion;
    }
    // Every level of every version shares the total codewords.
    for (int n = 1; n <= 40; ++n) {
        const CQRVersion v(n);
        for (int l = 0; l < 4; ++l) {
            const ECBlocks* b = v.__pstGetECBlockForLevel(static_cast<EQRCodeErrorLevel>(l));
            // Blocks come in two groups with the same number of correction codewords per block; a
            // version with equal blocks has nBlocs2 at 0, so the second product vanishes.
            EXPECT_EQ((b->nECParBloc + b->nDonnees1) * b->nBlocs1 + (b->nECParBloc + b->nDonnees2) * b->nBlocs2,
                      v.nGetTotalCodewords())
                << n << " " << l;
            // The interleaving relies on this: long blocks hold exactly one data codeword more
            // than short ones. With no second group, nDonnees2 has no meaning and is not looked
            // at.
            if (b->nBlocs2) EXPECT_EQ(b->nDonnees2, b->nDonnees1 + 1) << n << " " << l;
        }
    }
    // Levels run from 0 to 3, so 4 is the first value out of range; the answer is 0 rather than a
    // read past the table.
    EXPECT_EQ(CQRVersion(1).nGetTotaleECCodewordsForLevel(static_cast<EQRCodeErrorLevel>(4)), 0);
    // Index 6 is the last of version 40's seven centres, which lies 7 modules from the far edge:
    // 177 - 7 = 170.
    EXPECT_EQ(CQRVersion(40).nGetAlignementValue(6), 170);

    CQRMode m;
    EXPECT_FALSE(m.bSetModeFromBits(6));
    // After a refused value the mode reads as none.
    EXPECT_TRUE(m.bEquals(QRMODE_AUCUN));
    int bits = -1;
    ASSERT_TRUE(m.bSetMode(QRMODE_ECI));
    // ECI has no character count, so the call fails even though the mode itself is valid.
    EXPECT_FALSE(m.bGetCharacterCountBits(1, &bits));
    ASSERT_TRUE(m.bSetModeFromBits(4));
    EXPECT_TRUE(m.bEquals(QRMODE_BYTE));
    // In byte mode the count field grows from 8 to 16 bits between versions 9 and 10 and stays at
    // 16 past the next boundary, at 27.
    for (auto [v, n] : std::vector<std::pair<int, int>>{{9, 8}, {10, 16}, {27, 16}}) {
        ASSERT_TRUE(m.bGetCharacterCountBits(v, &bits));
        EXPECT_EQ(bits, n) << v;
    }
}

TEST_F(QRBitArray, AjoutsLectureEtXOr) {
    CQRCodeBitArray a;
    a.AppendBits(0xA5, 8);
    CKLBIN out;
    a.ToBytes(0, &out, 0, 1);
    ASSERT_EQ(out.nGetSize(), 1);
    EXPECT_EQ(out.pGetData()[0], 0xA5);
    // Reading past the last bit answers 0 rather than reading outside the words.
    EXPECT_EQ(a.bGet(1000), 0);
    EXPECT_EQ(a.bGet(-1), 0);

    // 33 bits, the last append crossing the end of the first word: a second word must appear.
    CQRCodeBitArray b33;
    b33.AppendBits(0, 30);
    b33.AppendBits(7, 3);
    EXPECT_EQ(b33.nGetWordCount(), 2);

    CQRCodeBitArray c15, c40;
    c15.AppendBits(0x7FFF, 15);
    c40.AppendBits(0xFF, 8);
    c40.AppendBits(0xFFFFFFFF, 32);
    // The lengths differ, 15 and 40 bits, and c15 must come out untouched. Both arrays hold only
    // ones, so an XOR over the common bits would have given 0000.
    c15.XOr(c40);
    EXPECT_EQ(sOctetsBits(c15), "fffe");
}

TEST_F(QRGaloisFields, TablesGenerateurEtExempleDeLaNorme) {
    CQRGF256 gf(0x11D);
    // 2^8 is 0x100, which the field polynomial 0x11D reduces to 0x1D. The powers of 2 repeat after
    // 255 steps, hence the 1 on the next line.
    EXPECT_EQ(gf.nExp(8), 0x1D);
    EXPECT_EQ(gf.nExp(255), 1);
    EXPECT_EQ(gf.nMultiply(2, 0x80), 0x1D);
    EXPECT_EQ(gf.nMultiply(77, 0), 0);

    // x^7 + a^87 x^6 + a^229 x^5 + a^146 x^4 + a^149 x^3 + a^238 x^2 + a^102 x + a^21
    CQRReedSolomonEncoder enc(0x11D);
    const CQRGF256Poly* g = enc.__pclBuildGenerator(7);
    // Coefficients run from the highest degree down, and the generator's leading one is 1.
    std::vector<int> attendu = {1};
    for (int e : {87, 229, 146, 149, 238, 102, 21}) attendu.push_back(gf.nExp(e));
    EXPECT_EQ(g->tabGetCoefficients(), attendu);

    // The 1-M example of "01234567": 16 data codewords and their 10 error-correction codewords.
    std::vector<uint8_t> v = vDepuisHex("10200C566180EC11EC11EC11EC11EC11");
    // bEncode writes its result into the end of the buffer it is given, so room for the 10
    // correction bytes has to exist beforehand.
    v.resize(26, 0);
    CKLBIN cw(v.data(), 26);
    ASSERT_TRUE(enc.bEncode(&cw, 10));
    EXPECT_EQ(sHex(std::string(reinterpret_cast<const char*>(cw.pGetData()), 26)),
              "10200c566180ec11ec11ec11ec11ec11a524d4c1ed36c7872c55");

    // No room or no data: false, nothing changed.
    CKLBIN court(v.data(), 10);
    // Zero correction bytes is refused; so is asking for 10 out of a 10-byte buffer, since that
    // leaves no data.
    EXPECT_FALSE(enc.bEncode(&court, 0));
    EXPECT_FALSE(enc.bEncode(&court, 10));
    EXPECT_EQ(court.pGetData()[0], 0x10);

    // Polynomials: leading zeros dropped, evaluation at 0 and 1.
    const int c[4] = {0, 0, 5, 1};
    CQRGF256Poly* p = new CQRGF256Poly(&gf, c, 4);
    // {0, 0, 5, 1} is 5x + 1 once its two leading zeros are gone. Addition in this field is XOR,
    // so its value at 1 is 5 ^ 1 = 4, not 6.
    EXPECT_EQ(p->nGetDegree(), 1);
    EXPECT_EQ(p->nEvaluateAt(0), 1);
    EXPECT_EQ(p->nEvaluateAt(1), 4);
    EXPECT_EQ(p->nEvaluateAt(2), gf.nMultiply(5, 2) ^ 1);
    p->Libere();
    const int z[2] = {0, 0};
    CQRGF256Poly* pz = new CQRGF256Poly(&gf, z, 2);
    EXPECT_TRUE(pz->bIsZero());
    // Division by the zero polynomial has no result and answers null, as does a monomial of
    // negative degree below.
    EXPECT_EQ(pz->pclDivide_GetReminderOnly(pz), nullptr);
    pz->Libere();
    EXPECT_EQ(gf.pclBuildMonomial(-1, 3), nullptr);
}

// The encoder divides in place: its error-correction bytes are the remainder
// of the data times x^n by the generator, as the polynomial division gives
// it, for the block sizes of the symbols (7 to 30 bytes of correction, up to
// 153 of data), leading zero data and remainders with leading zeros.
TEST_F(QRGaloisFields, EncoderBytesAreThePolynomialRemainder) {
    CQRReedSolomonEncoder enc(0x11D);
    // The encoder's own field, which its generators belong to.
    const CQRGF256* pgf = enc.__pclBuildGenerator(1)->pGetField();
    uint32_t nGraine = 12345;
    for (int nEC = 7; nEC <= 30; ++nEC)
        for (int nData : {1, 2, 15, 46, 118, 153}) {
            SCOPED_TRACE(std::to_string(nEC) + " " + std::to_string(nData));
            std::vector<int> donnees(static_cast<size_t>(nData));
            // The generator works modulo 2^32 through unsigned wrap-around; the shift keeps its
            // top 8 bits, one byte per codeword.
            for (int& d : donnees) d = static_cast<int>((nGraine = nGraine * 1103515245u + 12345u) >> 24);
            // Two leading zeros make the in-place division meet steps where there is nothing to
            // subtract. Shorter data is left alone so that it does not become all zeros.
            if (nData > 2) donnees[0] = donnees[1] = 0;
            std::vector<uint8_t> v(donnees.begin(), donnees.end());
            v.resize(static_cast<size_t>(nData + nEC), 0);
            CKLBIN cw(v.data(), nData + nEC);
            ASSERT_TRUE(enc.bEncode(&cw, nEC));
            CQRGF256Poly* pInfo = new CQRGF256Poly(pgf, donnees);
            // Multiplying by x^nEC moves the data up and leaves nEC low places free, which is
            // where the remainder goes in the codeword.
            CQRGF256Poly* pDecale = pInfo->pclMultiplyByMonomial(nEC, 1);
            CQRGF256Poly* pReste = pDecale->pclDivide_GetReminderOnly(enc.__pclBuildGenerator(nEC));
            ASSERT_NE(pReste, nullptr);
            std::vector<int> attendu(static_cast<size_t>(nEC), 0);
            const std::vector<int>& r = pReste->tabGetCoefficients();
            // A polynomial drops its leading zeros while the encoder writes exactly nEC bytes, so
            // the remainder is aligned to the right. With nEC = 7 and 5 coefficients, the first
            // two bytes expected are 0. A zero remainder leaves the whole vector at 0.
            if (!pReste->bIsZero()) std::copy(r.begin(), r.end(), attendu.end() - static_cast<long>(r.size()));
            std::vector<int> lu(cw.pGetData() + nData, cw.pGetData() + nData + nEC);
            EXPECT_EQ(lu, attendu);
            // The data bytes must survive the division, although it is done in the same buffer.
            EXPECT_TRUE(std::equal(donnees.begin(), donnees.end(), cw.pGetData()));
            pReste->Libere();
            pDecale->Libere();
            pInfo->Libere();
        }
}

TEST_F(QRGaloisFields, ChampGeneriqueParesseux) {
    CQRGenericGF gf(0x43, 64, 1);
    // The tables are built on first use: the constructor leaves the field uninitialised and the
    // first multiplication fills it in.
    EXPECT_FALSE(gf.bIsInitialised());
    EXPECT_EQ(gf.nMultiply(3, 5), gf.nMultiply(5, 3));
    EXPECT_TRUE(gf.bIsInitialised());
    // 2^6 is 0x40, and XOR with 0x43 brings it back under 64 as 3; nLog is the inverse.
    EXPECT_EQ(gf.nExp(6), 3);
    EXPECT_EQ(gf.nLog(3), 6);
    CQRGenericGF copie(gf);
    // A copy does not take over the initialised state, even from a field already in use.
    EXPECT_FALSE(copie.bIsInitialised());

    // A systematic code: the remainder evaluates to zero at the generator's roots.
    CQRReedSolomonGenericGFEncoder enc(gf);
    std::vector<int> mots = {1, 2, 3, 4, 5, 0, 0, 0, 0};
    ASSERT_TRUE(enc.bEncode(&mots, 4));
    CQRGenericGFPoly* p = new CQRGenericGFPoly(&gf, mots);
    // Data followed by its remainder is a multiple of the generator, so it is zero wherever the
    // generator is: here at the first to fourth powers of 2.
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(p->nEvaluateAt(gf.nExp(i)), 0) << i;
    p->Libere();
    std::vector<int> vide = {0, 0};
    // Two words with two of them for correction leave no data, which is refused.
    EXPECT_FALSE(enc.bEncode(&vide, 2));
}

TEST_F(QRMatrice, InformationDeTypeEtPenalites) {
    CQRCodeBitArray type;
    // Level M and mask 0 give five zero data bits, whose BCH code is zero too, so what remains is
    // the standard's fixed XOR pattern alone.
    CQRMatrixUtil::__MakeTypeInfoBits(QR_LEVEL_M, 0, &type);
    EXPECT_EQ(sOctetsBits(type), "a824");  // 0x5412 in 15 bits, left aligned
    EXPECT_EQ(CQRMatrixUtil::__nCalculateBCHCode(7, 0x1F25), 0xC94);

    EXPECT_TRUE(CQRMaskUtil::s_bGetDataMaskBit(9, 1, 2));
    // Masks go from 0 to 7.
    EXPECT_FALSE(CQRMaskUtil::s_bIsValidMaskPattern(8));

    struct Cas {
        std::vector<std::string> lignes;
        int r1, r2, r3;
    };
    const std::vector<Cas> acas = {
        // A run of 7 scores 5; the columns of one cell score nothing.
        {{"1111111"}, 5, 0, 0},
        {{"1101"}, 0, 0, 0},
        // A finder-like run with four light cells on both sides: 40 once.
        {{"0000 1011101 0000"}, 0, 0, 40},
        // 2x2 blocks overlap: a 3x2 block of one colour scores twice.
        {{"010", "111", "111"}, 0, 6, 0},
    };
    for (const Cas& c : acas) {
        std::vector<std::string> lignes = c.lignes;
        // The spaces only make the motif legible; left in, they would count as modules and change
        // the width.
        for (auto& l : lignes) l.erase(std::remove(l.begin(), l.end(), ' '), l.end());
        SMatriceQR m(lignes);
        const CQRMaskUtil u(&m.m);
        // true scores the rows only, which is why the single-row cases expect nothing from their
        // columns.
        EXPECT_EQ(u.__nApplyMaskPenaltyRule1Internal(true), c.r1) << lignes[0];
        EXPECT_EQ(u.nApplyMaskPenaltyRule2(), c.r2) << lignes[0];
        EXPECT_EQ(u.nApplyMaskPenaltyRule3(), c.r3) << lignes[0];
    }
    // Rule 4: 198 dark of 441 scores 10, 250 of 625 scores 20, 50 % scores 0.
    for (auto [w, sombres, attendu] : std::vector<std::tuple<int, int, int>>{{21, 198, 10}, {25, 250, 20}, {20, 200, 0}, {20, 181, 0}}) {
        // The score is 10 for each whole 5 % away from half dark. 198 of 441 is 44.9 %, one step;
        // 250 of 625 is 40 %, two steps; 181 of 400 is 45.25 %, not yet a full step, so 0.
        CQRByteMatrix m(w, w);
        m.Clear(0);
        for (int i = 0; i < sombres; ++i) m.Set(i % w, i / w, 1);
        EXPECT_EQ(CQRMaskUtil(&m).nApplyMaskPenaltyRule4(), attendu) << w << " " << sombres;
    }
}

// The rules over bit sets against a plain count module by module, on
// random grids of every size class (one word, two, three) with empty
// modules among them, which are neither dark nor light.
TEST_F(QRMatrice, PenalitesEgalesAuComptePlain) {
    // i picks the row or column and j the place along it, so the same counting code serves both
    // directions.
    auto cellule = [](const CQRByteMatrix& m, bool bRows, int i, int j) { return bRows ? m.nGet(j, i) : m.nGet(i, j); };
    auto regle1 = [&](const CQRByteMatrix& m, bool bRows) {
        const int nExt = bRows ? m.nGetHeight() : m.nGetWidth(), nInt = bRows ? m.nGetWidth() : m.nGetHeight();
        int p = 0;
        for (int i = 0; i < nExt; ++i) {
            // -2 matches no module value, so the first cell always opens a run.
            int run = 0, prev = -2;
            for (int j = 0; j <= nInt; ++j) {
                // One step past the end reads as -3, which differs from every module and so closes
                // a run that touches the edge.
                const int v = j < nInt ? cellule(m, bRows, i, j) : -3;
                // Empty modules never extend a run: each restarts it at 1, so a stretch of them
                // scores nothing.
                if (v == prev && v != -1) { ++run; continue; }
                if (run >= 5) p += 3 + (run - 5);
                run = 1;
                prev = v;
            }
        }
        return p;
    };
    auto regle3 = [&](const CQRByteMatrix& m) {
        static const int motif[7] = {1, 0, 1, 1, 1, 0, 1};
        int p = 0;
        for (bool bRows : {true, false}) {
            const int nExt = bRows ? m.nGetHeight() : m.nGetWidth(), nInt = bRows ? m.nGetWidth() : m.nGetHeight();
            for (int i = 0; i < nExt; ++i)
                for (int x = 0; x + 6 < nInt; ++x) {
                    bool b = true;
                    for (int k = 0; k < 7 && b; ++k) b = cellule(m, bRows, i, x + k) == motif[k];
                    if (!b) continue;
                    // The four light cells must lie inside the grid; the space beyond the edge
                    // does not count as light.
                    bool bApres = x + 10 < nInt, bAvant = x >= 4;
                    for (int k = 7; k < 11 && bApres; ++k) bApres = cellule(m, bRows, i, x + k) == 0;
                    for (int k = 1; k <= 4 && bAvant; ++k) bAvant = cellule(m, bRows, i, x - k) == 0;
                    // Light cells on both sides still score 40 once, not 80.
                    if (bApres || bAvant) p += 40;
                }
        }
        return p;
    };
    uint32_t graine = 12345;
    auto hasard = [&] { return (graine = graine * 1103515245u + 12345u) >> 16; };
    for (auto [w, h] : std::vector<std::pair<int, int>>{{21, 21}, {63, 65}, {64, 64}, {65, 3}, {130, 129}, {177, 177}})
        for (int nEssai = 0; nEssai < 6; ++nEssai) {
            CQRByteMatrix m(w, h);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    // Long runs and finder-like motifs come up often enough
                    // with a bias towards the colour of the module before.
                    const unsigned r = hasard() % 16;
                    // Out of 16 draws, one gives an empty module, nine repeat the module on the
                    // left (which may be empty itself), and six give a random colour. The first
                    // column has no left neighbour and draws its colour instead.
                    const int v = r == 0 ? -1 : r < 10 && x > 0 ? m.nGet(x - 1, y) : static_cast<int>(hasard() % 2);
                    m.Set(x, y, v);
                }
            int r2 = 0;
            for (int y = 0; y + 1 < h; ++y)
                for (int x = 0; x + 1 < w; ++x) {
                    const int v = m.nGet(x, y);
                    if (v != -1 && v == m.nGet(x + 1, y) && v == m.nGet(x, y + 1) && v == m.nGet(x + 1, y + 1)) r2 += 3;
                }
            const CQRMaskUtil u(&m);
            SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + " #" + std::to_string(nEssai));
            // Rows and columns are compared apart, so that errors in the two directions cannot
            // cancel out. The 65x3 grid also covers columns too short for any run or motif.
            EXPECT_EQ(u.__nApplyMaskPenaltyRule1Internal(true), regle1(m, true));
            EXPECT_EQ(u.__nApplyMaskPenaltyRule1Internal(false), regle1(m, false));
            EXPECT_EQ(u.nApplyMaskPenaltyRule2(), r2);
            EXPECT_EQ(u.nApplyMaskPenaltyRule3(), regle3(m));
        }
}

// The mask chosen is the least penalised of the eight symbols laid out
// whole, one per mask (the first of equal ones), at several versions and
// levels.
TEST_F(QREngine, LeMasqueChoisiEstLeMoinsPenalise) {
    uint32_t graine = 777;
    for (int version : {1, 2, 7, 14, 27, 40})
        for (int niveau = 0; niveau < 4; ++niveau) {
            const auto eNiveau = static_cast<EQRCodeErrorLevel>(niveau);
            CQRCodeBitArray bits;
            for (int i = 0; i < CQRVersion(version).nGetTotalCodewords(); ++i)
                bits.AppendBits(static_cast<int>((graine = graine * 1103515245u + 12345u) >> 24), 8);
            // 21 modules a side for version 1, four more for each version after it: 177 for
            // version 40.
            const int w = 17 + 4 * version;
            int nMeilleur = -1, nMin = 0;
            for (int mask = 0; mask < 8; ++mask) {
                CQRByteMatrix m(w, w);
                CQRMatrixUtil(&m).BuildMatrix(bits, eNiveau, version, mask);
                const int n = CQRCodeEngine::__nCalculateMaskPenalty(m);
                // The strict comparison keeps the lowest mask number on a tie. The engine has to
                // break ties the same way, or the check below fails on equal penalties.
                if (nMeilleur < 0 || n < nMin) nMeilleur = mask, nMin = n;
            }
            EXPECT_EQ(CQRCodeEngine().__nChooseMaskPattern(bits, eNiveau, version), nMeilleur)
                << "version " << version << " level " << niveau;
        }
}

TEST_F(QRMatrice, MotifsDesVersions1Et7) {
    CQRCodeBitArray vide;
    CQRByteMatrix m1(21, 21);
    // The bits are empty and the mask is -1, because only a fixed module is looked at here. It
    // sits 8 rows above the bottom edge: 21 - 8 = 13.
    CQRMatrixUtil(&m1).BuildMatrix(vide, QR_LEVEL_M, 1, -1);
    // Version 1: no alignment pattern; the dark module at (8, 13).
    EXPECT_EQ(m1.nGet(8, 13), 1);
    CQRByteMatrix m7(45, 45);
    CQRMatrixUtil u7(&m7);
    // Modules must start as empty (-1) so that cells no pattern has written can be told from light
    // ones.
    m7.Clear(-1);
    u7.__embedBasicPatterns(7);
    // Alignment centres at 6, 22, 38 except the three finder corners.
    int n = 0;
    for (int y : {6, 22, 38})
        for (int x : {6, 22, 38}) {
            bool b = m7.nGet(x, y) == 1;
            // Checks the 5x5 ring around the centre: rows two above and two below are fully dark,
            // and the row just above the centre is not light at its two ends and not dark between
            // them. The finder corners fail this, which leaves 9 - 3 = 6 centres.
            for (int d = -2; d <= 2; ++d)
                b = b && m7.nGet(x + d, y - 1) != 1 - (d == -2 || d == 2) && m7.nGet(x + d, y - 2) == 1 &&
                    m7.nGet(x + d, y + 2) == 1;
            n += b;
        }
    EXPECT_EQ(n, 6);
    // The timing cells inside the alignment pattern at (22, 6) keep its values.
    EXPECT_EQ(m7.nGet(21, 6), 0);
    EXPECT_EQ(m7.nGet(23, 6), 0);
}

TEST_F(QREngine, ModesVersionsEtErreurs) {
    struct Cas {
        std::string s;
        int mode, version;
    };
    // One character outside a mode's set moves the whole text to a wider mode: lower case or a tab
    // rules out alphanumeric. Empty text falls to byte mode.
    const std::vector<Cas> acas = {
        {"12345678", QRMODE_NUMERIC, 1},
        {"HELLO WORLD", QRMODE_ALPHANUM, 1},
        {"HELLO world", QRMODE_BYTE, 1},
        {"A\tB", QRMODE_BYTE, 1},
        {"", QRMODE_BYTE, 1},
        {"1", QRMODE_NUMERIC, 1},
    };
    for (const Cas& c : acas) {
        CQRCode code;
        CQRCodeEngine e;
        CKLBIN b = clOctetsQR(c.s);
        // Empty content is encoded as long as a buffer exists; a CKLBIN without one is refused
        // further down.
        if (c.s.empty()) b.nSetMemorySize(1);  // a buffer of length 0
        ASSERT_EQ(e.eEncodeQRCode(b, &code), QRERR_OK) << c.s;
        EXPECT_EQ(code.m_eMode, c.mode) << c.s;
        EXPECT_EQ(code.m_nVersion, c.version) << c.s;
        EXPECT_TRUE(code.bIsValid());
    }
    // No content buffer.
    CQRCode code;
    EXPECT_EQ(CQRCodeEngine().eEncodeQRCode(CKLBIN(), &code), QRERR_SANS_CONTENU);
    EXPECT_EQ(CQRCodeEngine::s_nQRErrToCBError(QRERR_SANS_CONTENU), 34);
    EXPECT_EQ(CQRCodeEngine::s_nQRErrToCBError(QRERR_TROP_LONG), 36);
    EXPECT_EQ(CQRCodeEngine::s_nQRErrToCBError(static_cast<EQRCodeEngineError>(-34)), 49);
    // 44 is the general answer, and QRERR_OK gets it too, so success has to be tested before the
    // code is converted.
    EXPECT_EQ(CQRCodeEngine::s_nQRErrToCBError(static_cast<EQRCodeEngineError>(-20)), 44);
    EXPECT_EQ(CQRCodeEngine::s_nQRErrToCBError(QRERR_OK), 44);
    EXPECT_EQ(CQRCodeEngine::s_nQRErrToCBError(static_cast<EQRCodeEngineError>(-35)), 44);

    // Version 40-L holds 2956 data codewords: 2953 bytes fit, 2954 do not.
    CQRCode gros;
    EXPECT_EQ(CQRCodeEngine().eEncodeQRCode(clOctetsQR(std::string(2953, 'a')), &gros), QRERR_OK);
    EXPECT_EQ(gros.m_nVersion, 40);
    EXPECT_EQ(CQRCodeEngine().eEncodeQRCode(clOctetsQR(std::string(2954, 'a')), &gros), QRERR_TROP_LONG);
    // Version 1-L has 19 data codewords: 16 bytes fit, 17 go to version 2.
    CQRCode v1, v2;
    // The choice of version counts three bytes on top of the text for the mode and count fields:
    // 16 + 3 = 19 just fills version 1, while 17 + 3 = 20 goes over.
    EXPECT_EQ(CQRCodeEngine().eEncodeQRCode(clOctetsQR(std::string(16, 'a')), &v1), QRERR_OK);
    EXPECT_EQ(v1.m_nVersion, 1);
    EXPECT_EQ(CQRCodeEngine().eEncodeQRCode(clOctetsQR(std::string(17, 'a')), &v2), QRERR_OK);
    EXPECT_EQ(v2.m_nVersion, 2);
}

TEST_F(QREngine, NiveauxEtMatriceGardee) {
    CQRCode code;
    // Values out of range are clamped to the nearest level rather than refused.
    code.SetErrorLevelFromInt(-5);
    EXPECT_EQ(code.m_eErrorLevel, QR_LEVEL_L);
    code.SetErrorLevelFromInt(9);
    EXPECT_EQ(code.m_eErrorLevel, QR_LEVEL_H);
    ASSERT_EQ(CQRCodeEngine().eEncodeQRCode(clOctetsQR("ABC"), &code), QRERR_OK);
    const CQRByteMatrix* m = code.m_pclMatrix;
    // Setting the level already in place keeps the symbol; a real change drops the matrix and
    // resets the version to -1, so the content must be encoded again before the code is used. The
    // old pointer is only compared by address.
    code.SetErrorLevel(QR_LEVEL_H);
    EXPECT_EQ(code.m_pclMatrix, m);
    code.SetErrorLevel(QR_LEVEL_Q);
    EXPECT_EQ(code.m_pclMatrix, nullptr);
    EXPECT_EQ(code.m_nVersion, -1);
}

TEST_F(QREngine, BlocsEtEntrelacement) {
    CQRCodeEngine e;
    // 5-Q: 134 codewords, 62 data, 4 blocks: two of 15 then two of 16.
    int d = 0, ec = 0;
    const std::vector<std::pair<int, int>> attendu = {{15, 18}, {15, 18}, {16, 18}, {16, 18}};
    for (int i = 0; i < 4; ++i) {
        // 134 codewords over 4 blocks give 33 with 2 left over, and 62 data codewords give 15 with
        // 2 left over. The last two blocks take the extra one, so every block has 18 for
        // correction: 33 - 15 and 34 - 16.
        ASSERT_EQ(e.__eGetNumDataBytesAndNumECBytesForBlockID(134, 62, 4, i, &d, &ec), QRERR_OK);
        EXPECT_EQ(std::make_pair(d, ec), attendu[i]) << i;
    }
    // Blocks are numbered from 0, so 4 is one too many.
    EXPECT_EQ(e.__eGetNumDataBytesAndNumECBytesForBlockID(134, 62, 4, 4, &d, &ec), QRERR_BLOC);
    CQRCodeBitArray bits, sortie;
    // Each data byte holds its own position, so the output shows directly where each byte came
    // from. The blocks start at 0, 15, 30 and 46.
    for (int i = 0; i < 62; ++i) bits.AppendBits(i, 8);
    ASSERT_EQ(e.__eInterleaveWithECBytes(bits, 134, 62, 4, &sortie), QRERR_OK);
    EXPECT_EQ(sortie.nGetSize(), 134 * 8);
    CKLBIN out;
    sortie.ToBytes(0, &out, 0, 62);
    // Columns of the four blocks, then the long blocks' 16th bytes.
    const unsigned char* p = out.pGetData();
    EXPECT_EQ(std::vector<int>(p, p + 8), (std::vector<int>{0, 15, 30, 46, 1, 16, 31, 47}));
    EXPECT_EQ(std::vector<int>(p + 60, p + 62), (std::vector<int>{45, 61}));
    CQRCodeBitArray court;
    court.AppendBits(0, 8);
    // The bits must hold exactly the data length announced: one byte against 62 is refused.
    EXPECT_EQ(e.__eInterleaveWithECBytes(court, 134, 62, 4, &sortie), QRERR_LONGUEUR_BITS);
    // A block left without error correction is an engine error, not a symbol.
    CQRCodeBitArray sansEC, sortie2;
    sansEC.AppendBits(0x41424344, 32);
    // 4 codewords of which 4 are data leave none for correction; the Reed-Solomon encoder refuses
    // that and the failure has to reach the caller.
    EXPECT_EQ(e.__eInterleaveWithECBytes(sansEC, 4, 4, 1, &sortie2), QRERR_REED_SOLOMON);
    EXPECT_EQ(CQRCodeEngine::s_nQRErrToCBError(QRERR_REED_SOLOMON), 44);

    // Padding: terminator, byte alignment, then EC 11 EC ...
    CQRCodeBitArray t;
    t.AppendBits(0x4, 4);
    t.AppendBits(0, 8);
    // 12 bits are in place: the four terminator bits complete the second byte, and four padding
    // bytes bring the total to 6.
    ASSERT_EQ(e.__eTerminateBits(6, &t), QRERR_OK);
    EXPECT_EQ(sOctetsBits(t), "4000ec11ec11");
    CQRCodeBitArray trop;
    trop.AppendBits(0, 9);
    // 9 bits do not fit in a single byte of capacity.
    EXPECT_EQ(e.__eTerminateBits(1, &trop), QRERR_CAPACITE);
}

// Our matrices against zint's at the version, level and mask we chose.
TEST_F(QREngine, MatricesIdentiquesAZint) {
    struct Cas {
        std::string s;
        int niveau;
    };
    std::vector<Cas> acas = {
        {"01234567", 1}, {"HELLO WORLD", 0}, {"HELLO WORLD", 3}, {"hello world", 2},
        {"https://example.com/a?b=c", 1}, {std::string(200, 'x') + "yz", 0}, {"314159265358979323846264338327950288", 3},
    };
    std::string lettres;
    // Steps of 7 go through the whole alphabet, since 7 and 26 share no factor. Lower-case letters
    // keep the texts in byte mode, and the single quotes around the text in the command below stay
    // intact.
    for (int i = 0; i < 800; ++i) lettres += static_cast<char>('a' + (i * 7) % 26);
    for (int n : {60, 150, 400, 800}) acas.push_back({lettres.substr(0, static_cast<size_t>(n)), n % 4});
    // Every version at every level: just over the previous version's room.
    for (int v = 2; v <= 40; ++v)
        for (int l = 0; l < 4; ++l) {
            const CQRVersion prec(v - 1);
            // With the three bytes of allowance, n is one more than the previous version can hold.
            // For v = 2 at level L: 26 - 7 - 2 = 17 bytes, and 17 + 3 passes the 19 available.
            const int n = prec.nGetTotalCodewords() - prec.nGetTotaleECCodewordsForLevel(static_cast<EQRCodeErrorLevel>(l)) - 2;
            // lettres stops at 800 characters, so longer texts are filled up with 'q'.
            acas.push_back({lettres.substr(0, static_cast<size_t>(n)) + std::string(static_cast<size_t>(std::max(0, n - 800)), 'q'), l});
        }
    int nComparees = 0;
    for (const Cas& c : acas) {
        CQRCode code;
        code.SetErrorLevel(static_cast<EQRCodeErrorLevel>(c.niveau));
        ASSERT_EQ(CQRCodeEngine().eEncodeQRCode(clOctetsQR(c.s), &code), QRERR_OK) << c.s;
        // The bound holds for byte mode, which the texts over 100 characters use; digits and
        // capitals pack tighter. Version 1 has no smaller one to compare with.
        if (c.s.size() > 100 && code.m_nVersion > 1) {
            // The version chosen is the smallest that holds the bytes and the allowance.
            const CQRVersion prec(code.m_nVersion - 1);
            EXPECT_LT(prec.nGetTotalCodewords() - prec.nGetTotaleECCodewordsForLevel(code.m_eErrorLevel),
                      static_cast<int>(c.s.size()) + 3);
        }
        // Version, level and mask are imposed on zint, so the comparison covers data, correction
        // and layout and not its own choice of mask. Its levels count from 1, ours from 0.
        const std::string sCommande = "zint -b QRCODE --vers=" + std::to_string(code.m_nVersion) +
                                      " --secure=" + std::to_string(c.niveau + 1) +
                                      " --mask=" + std::to_string(code.m_nMaskPattern) + " --dump -d '" + c.s + "'";
        std::string sDump;
        // Without zint the whole test is marked as skipped and leaves at once, with no matrix
        // compared.
        if (!bPeerCommande(sCommande, sDump)) GTEST_SKIP() << "zint is not available";
        EXPECT_EQ(vLignesMatrice(*code.m_pclMatrix), vLignesZint(sDump, code.m_nMatrixWidth))
            << c.s << " v" << code.m_nVersion << " mask " << code.m_nMaskPattern;
        ++nComparees;
    }
    // Guards against a pass in which some cases were never compared.
    EXPECT_EQ(nComparees, static_cast<int>(acas.size()));
}
