/*
 * Checks the Data Matrix code at three levels: the size tables and placement of CMatrix, the
 * codewords of CCodeDataMatrix, and whole symbols drawn and read again. The codeword tests go
 * through stGenere, which builds a fresh symbology each time, while the drawing tests go through
 * nInit and must Release the object they get. Copies of codewords or pixels are therefore taken
 * before the release. External readers and zint serve as independent references; when a tool is
 * missing, the checks that depend on it are skipped instead of failing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "barcodes/datamatrix/CodeDataMatrix.h"
#include "barcodes/matrix/GaloisField.h"
#include "barcodes/matrix/tests/FixtureMatrix.h"

using matrixessai::sEtroit;
using matrixessai::sLarge;

namespace {

class DataMatrix : public matrixessai::CTestMatrix {};

// The outcome of one generation, copied out so that it outlives the objects that produced it.
struct SGenere {
    int nResultat = 0;
    std::vector<int> vMots;  // data, pads and error correction
    int nLignes = 0, nColonnes = 0;
    std::wstring sErreur;
};

// The size request is set before generation, with 0 for no request. The first failing step gives
// nResultat, and vMots is filled only on success. The dimensions are read in both cases and stay 0
// by 0 when no matrix was placed.
SGenere stGenere(const std::wstring& sValeur, unsigned int dwOptions = 0, int nLignes = 0, int nColonnes = 0) {
    barcessai::CReglagesEssai r;
    r.SetMatrixDimensions(nLignes, nColonnes);
    CCodeDataMatrix c(&r);
    c.SetOptions(dwOptions);
    SGenere st;
    st.nResultat = c.nSetChaine(sValeur.c_str());
    if (!st.nResultat) st.nResultat = c.vnGenereSequence();
    if (!st.nResultat) st.vMots.assign(c.m_pbyCodeWord, c.m_pbyCodeWord + c.m_nNbCodeWord);
    c.m_clMatrix.GetSymbolDimensions(&st.nLignes, &st.nColonnes);
    st.sErreur = r.pszErreur();
    return st;
}

// Joins with single spaces and none at the end, so that a case can compare just the first
// codewords with rfind at position 0.
std::string sMots(const std::vector<int>& v) {
    std::string s;
    for (int n : v) s += (s.empty() ? "" : " ") + std::to_string(n);
    return s;
}

// The symbol's modules as '0'/'1' rows.
std::vector<std::string> vGrille(const CCodeDataMatrix& c) {
    // The grid needs a generated symbol; before that the dimensions are 0 and the result is empty.
    int r = 0, k = 0;
    c.m_clMatrix.GetSymbolDimensions(&r, &k);
    std::vector<std::string> v(static_cast<size_t>(r), std::string(static_cast<size_t>(k), '0'));
    for (int y = 0; y < r; ++y)
        for (int x = 0; x < k; ++x)
            if (c.m_clMatrix.bBlack(y, x)) v[static_cast<size_t>(y)][static_cast<size_t>(x)] = '1';
    return v;
}

// Writes a binary grey picture in which any nonzero pixel becomes white. The vector has to hold w
// * h pixels, row by row, for the header to be true.
bool bEcritPGM(const std::string& sFichier, const std::vector<int>& v, int w, int h) {
    FILE* f = std::fopen(sFichier.c_str(), "wb");
    if (!f) return false;
    std::fprintf(f, "P5\n%d %d\n255\n", w, h);
    for (int px : v) std::fputc(px ? 255 : 0, f);
    std::fclose(f);
    return true;
}

}  // namespace

TEST_F(DataMatrix, TaillesDuSymbole) {
    barcessai::CReglagesEssai r;
    CMatrix m(&r);
    struct Cas {
        int nDonnees, nCote, nPad;
    };
    // Covers no data, an exact fit, one codeword too many for a size, the largest size, and a jump
    // between sizes: 1051 is one over the 1050 of 120 x 120, so 132 x 132 takes it with 1304 -
    // 1051 = 253 pads.
    for (const Cas& c : {Cas{0, 10, 3}, Cas{3, 10, 0}, Cas{4, 12, 1}, Cas{1558, 144, 0}, Cas{1051, 132, 253}}) {
        int l = 0, k = 0, e = 0, p = 0, b = 0;
        ASSERT_EQ(m.nGetSquareMatrixDimensionsForDataWords(c.nDonnees, &l, &k, &e, &p, &b), 0);
        EXPECT_EQ(std::vector<int>({l, k, p}), std::vector<int>({c.nCote, c.nCote, c.nPad})) << c.nDonnees;
    }
    int l = 0, k = 0, e = 0, p = 0, b = 0;
    EXPECT_EQ(m.nGetSquareMatrixDimensionsForDataWords(1559, &l, &k, &e, &p, &b), 7);
    EXPECT_NE(std::wstring(r.pszErreur()).find(L"1558"), std::wstring::npos);
    // Totals include correction: 8 is 3 + 5 and 2178 is 1558 + 620. 9 lies between two sizes and
    // gives 23 with the list of totals, whereas 2179 is above the maximum and gives 7.
    ASSERT_EQ(m.nGetSquareMatrixDimensions(8, &l, &k), 0);
    EXPECT_EQ(l, 10);
    ASSERT_EQ(m.nGetSquareMatrixDimensions(2178, &l, &k), 0);
    EXPECT_EQ(l, 144);
    EXPECT_EQ(m.nGetSquareMatrixDimensions(9, &l, &k), 23);
    EXPECT_NE(std::wstring(r.pszErreur()).find(L"8,12,18,"), std::wstring::npos) << sEtroit(r.pszErreur());
    EXPECT_NE(std::wstring(r.pszErreur()).find(L",2178,"), std::wstring::npos);
    EXPECT_EQ(m.nGetSquareMatrixDimensions(2179, &l, &k), 7);
    int d = 0;
    ASSERT_EQ(m.nGetMatrixAttributes(8, 18, d, e, b), 0);
    EXPECT_EQ(std::vector<int>({d, e, b}), std::vector<int>({5, 7, 1}));
    ASSERT_EQ(m.nGetMatrixAttributes(144, 144, d, e, b), 0);
    EXPECT_EQ(std::vector<int>({d, e, b}), std::vector<int>({1558, 620, 10}));
    // Rows and columns are not interchangeable: 18 by 8 is refused although 8 by 18 exists.
    EXPECT_EQ(m.nGetMatrixAttributes(18, 8, d, e, b), 24);
    EXPECT_NE(std::wstring(r.pszErreur()).find(L"<8,18>,"), std::wstring::npos);
    CTString s;
    ASSERT_EQ(m.nGetPossibleMatrixDimensions(&s), 0);
    const std::wstring w = s.pszGet();
    // 24 square and 6 rectangular sizes make 30 entries, hence 29 separators.
    EXPECT_EQ(std::count(w.begin(), w.end(), L'\n'), 29);
    EXPECT_EQ(w.rfind(L"10*10\r\n12*12\r\n", 0), 0u);
    EXPECT_NE(w.find(L"\r\n144*144\r\n8*18\r\n8*32\r\n"), std::wstring::npos);
    EXPECT_EQ(w.substr(w.size() - 7), L"\r\n16*48");
}

TEST_F(DataMatrix, PlacementEtCadres) {
    barcessai::CReglagesEssai r;
    CMatrix m(&r);
    // 10 x 10: the 64 cells hold the bits of 8 codewords, no fixed corner.
    ASSERT_EQ(m._nGeneratePlacementMatrix(10, 10), 0);
    // Index 0 stays empty because codewords are numbered from 1.
    std::vector<int> vCompte(9, 0);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const int v = m.nGetPlacement(y, x);
            // The smallest code is 11, bit 1 of codeword 1, so anything lower would be a fixed or
            // unfilled cell.
            ASSERT_GT(v, 10);
            ++vCompte[static_cast<size_t>(v / 10)];
        }
    EXPECT_EQ(vCompte, std::vector<int>({0, 8, 8, 8, 8, 8, 8, 8, 8}));
    // 12, 16, 20 and 24: the lower right 2 x 2 is the fixed pattern.
    for (int n : {12, 16, 20, 24}) {
        // The mapping side is n - 2 because these sizes have a single region. 12 x 12, for
        // instance, leaves 100 - 12 * 8 = 4 cells for the fixed pattern.
        ASSERT_EQ(m._nGeneratePlacementMatrix(n, n), 0);
        const int H = n - 2;
        EXPECT_EQ(std::vector<int>({m.nGetPlacement(H - 2, H - 2), m.nGetPlacement(H - 2, H - 1),
                                    m.nGetPlacement(H - 1, H - 2), m.nGetPlacement(H - 1, H - 1)}),
                  std::vector<int>({1, 0, 0, 1}))
            << n;
    }
    // The frames of a four-region symbol (32 x 32, regions of 14).
    const unsigned char aby[98] = {};
    // 98 is 62 data plus 36 correction codewords. Being zero, they leave the data modules light,
    // so the dark modules come from the frames.
    ASSERT_EQ(m.nGenerateMatrix(32, 32, aby, 98), 0);
    for (int i = 0; i < 32; ++i) {
        EXPECT_TRUE(m.bBlack(i, 0));
        // Regions of 14 with their frames are 16 wide, so the second region starts at row and
        // column 16 and the first ends at 15.
        EXPECT_TRUE(m.bBlack(i, 16));
        EXPECT_TRUE(m.bBlack(31, i));
        EXPECT_TRUE(m.bBlack(15, i));
        EXPECT_EQ(m.bBlack(0, i), i % 2 == 0);
        EXPECT_EQ(m.bBlack(16, i), i % 2 == 0);
        EXPECT_EQ(m.bBlack(i, 31), i % 2 == 1);
        EXPECT_EQ(m.bBlack(i, 15), i % 2 == 1);
    }
    EXPECT_EQ(m.nGenerateMatrix(18, 8, aby, 0), 24);
}

TEST_F(DataMatrix, CorpsDeGaloisEtCorrection) {
    const CGaloisField gf(301);
    // 301 is 0x12D, so the eighth power of 2, 0x100, reduces to 0x2D. The powers come back to 1 at
    // 255, the number of nonzero elements.
    EXPECT_EQ(gf.nExp(8), 0x2D);
    EXPECT_EQ(gf.nExp(255), 1);
    for (int a = 1; a < 256; ++a) {
        EXPECT_EQ(gf._nMult(a, gf._nMultInv(a)), 1) << a;
        EXPECT_EQ(gf.nExp(gf.nLog(a)), a);
    }
    // Zero has no inverse; the class is expected to answer 0 for it.
    EXPECT_EQ(gf._nMultInv(0), 0);
    // The standard's example: "123456" in a 10 x 10 symbol.
    unsigned char aby[8] = {142, 164, 186};
    // The 5 correction codewords are written right after the 3 data codewords, so the array must
    // have room for 8.
    gf.EncodeData(aby, 3, 5);
    EXPECT_EQ(std::vector<int>(aby, aby + 8), std::vector<int>({142, 164, 186, 114, 25, 5, 88, 102}));
}

TEST_F(DataMatrix, MotsDeDonnees) {
    struct Cas {
        std::wstring s;
        unsigned int dwOptions;
        std::string sDebut;  // the first codewords
    };
    // The expected values can be worked out by hand. Digit pairs are the number plus 130 (12 gives
    // 142) and other ASCII characters the code plus 1. The accented letter, 233, is the shift 235
    // followed by 233 - 127 = 106. In C40, ABC has the values 14, 15, 16, and 1600 * 14 + 40 * 15
    // + 16 + 1 = 23017, which splits into 89 and 233.
    const std::vector<Cas> acas = {
        {L"123456", 0, "142 164 186"},
        {L"\u00E9", 0, "235 106"},
        {L"A", 0, "66 129 70"},
        {L"ABCD", 0, "66 67 68 69"},
        {L"abcdefghij", 0, "239"},
        {L"<FNC1>01", CB_OPT_MOTS_CONTROLE, "232 131"},
        {L"<C40>ABC<ASCII>A", CB_OPT_JEU_MANUEL, "230 89 233 254 66"},
        {L"<BASE256>AB", CB_OPT_MOTS_CONTROLE, "231"},
        {L"<7>A", CB_OPT_MOTS_CONTROLE, "7 66"},
    };
    for (const Cas& c : acas) {
        const SGenere st = stGenere(c.s, c.dwOptions);
        ASSERT_EQ(st.nResultat, 0) << sEtroit(c.s) << " " << sEtroit(st.sErreur);
        EXPECT_EQ(sMots(st.vMots).rfind(c.sDebut, 0), 0u) << sEtroit(c.s) << ": " << sMots(st.vMots);
    }
    // The size asked for; rows alone ask for a square.
    SGenere st = stGenere(L"A", 0, 12, 0);
    ASSERT_EQ(st.nResultat, 0);
    EXPECT_EQ(std::make_pair(st.nLignes, st.nColonnes), std::make_pair(12, 12));
    st = stGenere(L"A", 0, 8, 18);
    ASSERT_EQ(st.nResultat, 0);
    EXPECT_EQ(std::make_pair(st.nLignes, st.nColonnes), std::make_pair(8, 18));
    // An unknown size gives 24, while a known size that is too small for the data gives 26: 10 x
    // 10 holds only 3 data codewords.
    EXPECT_EQ(stGenere(L"A", 0, 18, 8).nResultat, 24);
    EXPECT_EQ(stGenere(L"ABCDEFGHIJKLMNOP", 0, 10, 10).nResultat, 26);
    // Too much data for the largest symbol.
    EXPECT_EQ(stGenere(std::wstring(3118, L'1')).nResultat, 7);
    EXPECT_EQ(stGenere(std::wstring(3116, L'1')).nLignes, 144);
    EXPECT_EQ(stGenere(std::wstring(3000, L'\u00E9')).nResultat, 30);
    // A value far too long is refused at once rather than walked.
    std::wstring sLong;
    for (int i = 0; i < 6000; ++i) sLong += static_cast<wchar_t>(L"aB3:\u00E9"[i % 5]);
    EXPECT_EQ(stGenere(sLong).nResultat, 30);
    // Raw codewords fill a symbol exactly.
    std::wstring sBrut;
    // Raw codewords already include the correction, so 8 of them make a 10 x 10 symbol and none is
    // added.
    for (int i = 0; i < 8; ++i) sBrut += L"<" + std::to_wstring(i + 1) + L">";
    st = stGenere(sBrut, CB_OPT_BRUT);
    ASSERT_EQ(st.nResultat, 0);
    EXPECT_EQ(sMots(st.vMots), "1 2 3 4 5 6 7 8");
    // A ninth raw codeword matches no square total and gives 23. With 12 x 12 requested the total
    // should be 12, so 8 are refused with 25.
    EXPECT_EQ(stGenere(sBrut + L"<9>", CB_OPT_BRUT).nResultat, 23);
    EXPECT_EQ(stGenere(sBrut, CB_OPT_BRUT, 12, 12).nResultat, 25);
    // Invalid characters and control words.
    EXPECT_EQ(stGenere(L"\u4E00").nResultat, 2);
    // A control word the symbology does not accept, or a lower-case letter in a manually chosen
    // X12 or EDIFACT set, is refused like an invalid character.
    EXPECT_EQ(stGenere(L"A<NC>", CB_OPT_MOTS_CONTROLE).nResultat, 2);
    EXPECT_EQ(stGenere(L"<X12>ab", CB_OPT_JEU_MANUEL).nResultat, 2);
    EXPECT_EQ(stGenere(L"<EDIFACT>ab", CB_OPT_JEU_MANUEL).nResultat, 2);
}

// The size a symbol reports back to its object is no request: a longer
// value set afterwards gets a larger symbol.
TEST_F(DataMatrix, TailleRapporteeNonDemandee) {
    void* p = nullptr;
    const tagRECT rc0 = {0, 0, 4000, 4000};
    ASSERT_EQ(nInit(&p, CB_DATAMATRIX, L"A", &rc0, 0, 0, 0), 0);
    auto* pi = static_cast<ICodeBarre*>(p);
    int r = 0, c = 0;
    pi->GetMatrixDimensions(&r, &c);
    EXPECT_EQ(std::make_pair(r, c), std::make_pair(10, 10));
    // The text no longer fits in 10 x 10, so success shows that the size reported for the first
    // value was not taken as a request.
    ASSERT_EQ(pi->nSetChaine(L"A LONGER VALUE THAN TEN BY TEN HOLDS"), 0) << sEtroit(pi->pszGetLastErrorMessage());
    pi->GetMatrixDimensions(&r, &c);
    EXPECT_GT(r, 10);
    Release(p);
    // A size asked for stays asked for.
    ASSERT_EQ(nInit(&p, CB_DATAMATRIX, L"A", &rc0, 0, 16, 16), 0);
    pi = static_cast<ICodeBarre*>(p);
    ASSERT_EQ(pi->nSetChaine(L"B"), 0);
    pi->GetMatrixDimensions(&r, &c);
    EXPECT_EQ(std::make_pair(r, c), std::make_pair(16, 16));
    // 16 x 16 holds 12 data codewords, so 40 accented letters are refused with 26 instead of
    // moving to a larger symbol.
    EXPECT_EQ(pi->nSetChaine(std::wstring(40, L'\u00E9').c_str()), 26);
    Release(p);
}

// EDIFACT at the end of the data: one character left with one codeword to
// spare goes back to ASCII without the unlatch; otherwise the unlatch
// group closes it.
TEST_F(DataMatrix, FinEdifact) {
    struct Cas {
        std::wstring s;
        unsigned int dwOptions;
        int nLignes, nColonnes;
        std::string sDebut;
    };
    // EDIFACT packs four 6-bit values into three codewords: A to D are 1 to 4, giving 4, 32, 196.
    // In the second case 5, 6, the unlatch 31 and a zero fill give 20, 103, 192. The first case
    // asks for 8 x 18 because its 5 data codewords leave exactly one for the final letter.
    const std::vector<Cas> acas = {
        // 240, one group of four (3 codewords), then "E" in ASCII: 5 of 5 in 8 x 18.
        {L"<EDIFACT>ABCDE", CB_OPT_JEU_MANUEL, 8, 18, "240 4 32 196 70"},
        // Two characters left: the unlatch group 31 with them (3 codewords).
        {L"<EDIFACT>ABCDEF", CB_OPT_JEU_MANUEL, 0, 0, "240 4 32 196 20 103 192"},
    };
    for (const Cas& c : acas) {
        const SGenere st = stGenere(c.s, c.dwOptions, c.nLignes, c.nColonnes);
        ASSERT_EQ(st.nResultat, 0) << sEtroit(c.s) << " " << sEtroit(st.sErreur);
        EXPECT_EQ(sMots(st.vMots).rfind(c.sDebut, 0), 0u) << sEtroit(c.s) << ": " << sMots(st.vMots);
    }
}

// Our symbols read by dmtxread, which also lists their codewords, and by
// ZXing, up to the 144 x 144 symbol.
TEST_F(DataMatrix, LuParLesLecteurs) {
    // The texts are bytes, chosen to mix digits, upper and lower case, punctuation, a carriage
    // return, characters above 127 and long runs, so that different encodation modes come into
    // play.
    std::vector<std::string> asTextes = {
        "123456",
        "HELLO DATA MATRIX 2026",
        "lower case text only here",
        "EDIFACT=TEXT:12/34.ABC",
        "X12*TEXT>AB 1234\r",
        "Mixed \xE9 bytes \xE8\xE0\xFF and more",
        std::string(300, 'A'),
        "0123456789012345678901234567890123456789012345678901234567890123456789",
    };
    // Symbols of 8 and 10 interleaved blocks.
    std::string sChiffres;
    // Each run of ten digits is the previous one raised by one modulo 10 (0741852963... is
    // preceded by the 7-step pattern shifted), which keeps the codewords varied and a misplaced
    // block visible.
    for (int i = 0; i < 3100; ++i) sChiffres += static_cast<char>('0' + (i * 7 + i / 10) % 10);
    asTextes.push_back(sChiffres.substr(0, 2200));
    asTextes.push_back(sChiffres);
    std::string sSortie;
    const bool bDmtxread = bPeerCommande("command -v dmtxread", sSortie);
    std::vector<std::string> asFichiers;
    // A multiset ignores the order in which the reader lists its results but still counts repeated
    // texts.
    std::multiset<std::string> msAttendus;
    for (size_t i = 0; i < asTextes.size(); ++i) {
        const std::string& s = asTextes[i];
        std::wstring w;
        for (unsigned char ch : s) w += static_cast<wchar_t>(ch);
        void* p = nullptr;
        const tagRECT rc0 = {0, 0, 4000, 4000};
        ASSERT_EQ(nInit(&p, CB_DATAMATRIX, w.c_str(), &rc0, 0, 0, 0), 0) << s;
        auto* pi = static_cast<ICodeBarre*>(p);
        auto* pc = static_cast<CCodeDataMatrix*>(static_cast<CCodeBarre*>(pi)->pclGetSymbologie());
        // Copied now because the symbology belongs to the object released below.
        const std::vector<int> vNos(pc->m_pbyCodeWord, pc->m_pbyCodeWord + pc->m_nNbCodeWord);
        int nL = 0, nH = 0;
        ASSERT_EQ(pi->nGetRectangleMin(nL, nH), 0);
        // Four pixels per module with a margin of three modules on each side; the picture is
        // therefore six modules larger than the symbol both ways.
        const int m = 4;
        const tagRECT rc = {3 * m, 3 * m, 3 * m + nL * m, 3 * m + nH * m};
        ASSERT_EQ(pi->nSetRectangleDestination(rc), 0);
        const std::string sFichier = m_sDossier + "/d" + std::to_string(i) + ".png";
        ASSERT_TRUE(bPeintPNG(pi, nL * m + 6 * m, nH * m + 6 * m, sFichier));
        Release(p);
        std::string sUTF8;
        for (unsigned char ch : s) {
            // ZXing's output is compared as UTF-8, so bytes above 127 become two: 0xE9 gives 0xC3
            // 0xA9. dmtxread is compared with the raw bytes.
            if (ch < 128) sUTF8 += static_cast<char>(ch);
            else sUTF8 += static_cast<char>(0xC0 | (ch >> 6)), sUTF8 += static_cast<char>(0x80 | (ch & 0x3F));
        }
        // Recorded before the dmtxread checks, so that ZXing still gets the symbols those checks
        // skip.
        asFichiers.push_back(sFichier);
        msAttendus.insert(sUTF8);
        // dmtxread: the text, then the codewords. dmtxread 0.7 expects the
        // 144 x 144 symbol's correction dealt as if each block restarted at
        // the correction, and reads neither zint's symbol of that size nor
        // ours (which equals zint's, see CommeZint): ZXing reads it below.
        std::string sDmtx;
        if (nL == 144 || !bDmtxread) continue;
        EXPECT_TRUE(bPeerCommande("dmtxread " + sFichier, sDmtx)) << s;
        EXPECT_EQ(sDmtx, s) << s;
        ASSERT_TRUE(bPeerCommande("dmtxread -c " + sFichier, sDmtx));
        std::vector<int> vLus;
        for (const std::string& sLigne : matrixessai::vLignes(sDmtx)) {
            // One "kind:value" line per codeword (d data, e error correction).
            char cType = 0;
            int b = 0;
            if (std::sscanf(sLigne.c_str(), "%c:%d", &cType, &b) == 2) vLus.push_back(b);
        }
        // Comparing codewords as well as text catches a difference in encoding or correction that
        // the reader could otherwise hide by repairing it.
        EXPECT_EQ(sMots(vLus), sMots(vNos)) << s;
    }
    std::string sListe, sZXing;
    for (const auto& s : asFichiers) sListe += " " + s;
    // One call reads all the pictures. The skip comes after the dmtxread checks, which have then
    // already run.
    if (!bPeerCommande("ZXingReader -format DataMatrix" + sListe, sZXing)) GTEST_SKIP() << "ZXingReader is not available";
    EXPECT_EQ(matrixessai::msTextesZXing(sZXing), msAttendus) << sZXing;
}

// Turned symbols at several module widths, read by ZXing.
TEST_F(DataMatrix, OrientationsLuesParZXing) {
    std::vector<std::string> asFichiers;
    std::multiset<std::string> msAttendus;
    int i = 0;
    // Two texts, three module widths and four orientations give 24 pictures, so each text is
    // expected 12 times.
    for (const std::wstring& w : {std::wstring(L"TURNED 1234"), std::wstring(L"rectangular")})
        for (int nModule : {2, 3, 5})
            for (unsigned int dwOrient : {0u, static_cast<unsigned>(CB_OPT_VERTICAL), static_cast<unsigned>(CB_OPT_RETOURNE),
                                          static_cast<unsigned>(CB_OPT_VERTICAL | CB_OPT_RETOURNE)}) {
                void* p = nullptr;
                const tagRECT rc0 = {0, 0, 4000, 4000};
                // The rectangular text asks for 12 x 26, since a size is never chosen among the
                // rectangles without a request here; the other text leaves the size open.
                const bool bRect = w == L"rectangular";
                ASSERT_EQ(nInit(&p, CB_DATAMATRIX, w.c_str(), &rc0, dwOrient, bRect ? 12 : 0, bRect ? 26 : 0), 0);
                auto* pi = static_cast<ICodeBarre*>(p);
                int nL = 0, nH = 0;
                // The minimum size is asked of the turned object, so width and height already
                // follow the orientation when the destination is computed.
                ASSERT_EQ(pi->nGetRectangleMin(nL, nH), 0);
                const int m = 3 * nModule;
                ASSERT_EQ(pi->nSetRectangleDestination(tagRECT{m, m, m + nL * nModule, m + nH * nModule}), 0);
                const std::string sFichier = m_sDossier + "/o" + std::to_string(i++) + ".png";
                ASSERT_TRUE(bPeintPNG(pi, nL * nModule + 2 * m, nH * nModule + 2 * m, sFichier));
                Release(p);
                asFichiers.push_back(sFichier);
                msAttendus.insert(sEtroit(w));
            }
    std::string sListe, sZXing;
    for (const auto& s : asFichiers) sListe += " " + s;
    if (!bPeerCommande("ZXingReader -format DataMatrix" + sListe, sZXing)) GTEST_SKIP() << "ZXingReader is not available";
    EXPECT_EQ(matrixessai::msTextesZXing(sZXing), msAttendus) << sZXing;
}

// Our read-back of our drawings and of zint's: data, pads and correction.
TEST_F(DataMatrix, Relecture) {
    for (const std::wstring& w : {std::wstring(L"A"), std::wstring(L"READ BACK 0123456789 read back")}) {
        void* p = nullptr;
        const tagRECT rc0 = {0, 0, 4000, 4000};
        ASSERT_EQ(nInit(&p, CB_DATAMATRIX, w.c_str(), &rc0, 0, 0, 0), 0);
        auto* pi = static_cast<ICodeBarre*>(p);
        auto* pc = static_cast<CCodeDataMatrix*>(static_cast<CCodeBarre*>(pi)->pclGetSymbologie());
        std::wstring sAttendu;
        // The plain read-back lists every codeword as its number in angle brackets, pads and
        // correction included, so the expected text is built from the whole buffer.
        for (int i = 0; i < pc->m_nNbCodeWord; ++i) sAttendu += L"<" + std::to_wstring(pc->m_pbyCodeWord[i]) + L">";
        // Index 3 is the first correction codeword only in the 10 x 10 symbol, with its 3 data
        // codewords; the value is used for "A" alone.
        const int nPremierEcc = pc->m_pbyCodeWord[3];
        int nL = 0, nH = 0;
        ASSERT_EQ(pi->nGetRectangleMin(nL, nH), 0);
        ASSERT_EQ(pi->nSetRectangleDestination(tagRECT{6, 6, 6 + 3 * nL, 6 + 3 * nH}), 0);
        const std::vector<int> v = vPixels(pi, 3 * nL + 12, 3 * nH + 12);
        Release(p);
        ASSERT_FALSE(v.empty());
        CCodeBarre clLu(0);
        // Height comes before width in this call. The last argument selects the plain list with 0
        // and the commented one with 1.
        const wchar_t* psz = clLu.pszLire(CB_DATAMATRIX, v.data(), 3 * nH + 12, 3 * nL + 12, 0, 0);
        ASSERT_NE(psz, nullptr) << sEtroit(clLu.pszGetLastErrorMessage());
        EXPECT_EQ(std::wstring(psz), sAttendu);
        psz = clLu.pszLire(CB_DATAMATRIX, v.data(), 3 * nH + 12, 3 * nL + 12, 0, 1);
        ASSERT_NE(psz, nullptr);
        if (w == L"A") {
            EXPECT_EQ(std::wstring(psz).rfind(L"<66><PAD=129><70><ECC_1=" + std::to_wstring(nPremierEcc) + L">", 0), 0u)
                << sEtroit(psz);
        }
        EXPECT_NE(std::wstring(psz).find(L"\r\nData="), std::wstring::npos);
    }
    // "A" in 10 x 10: data 66, the plain pad 129, the randomised pad 70.
    const std::wstring sDetail = [&] {
        void* p = nullptr;
        const tagRECT rc0 = {0, 0, 4000, 4000};
        nInit(&p, CB_DATAMATRIX, L"A", &rc0, 0, 0, 0);
        auto* pi = static_cast<ICodeBarre*>(p);
        // 40 pixels for 10 modules make 4 per module, with a margin of 4 pixels in a picture of 48
        // x 48.
        pi->nSetRectangleDestination(tagRECT{4, 4, 44, 44});
        const std::vector<int> v = vPixels(pi, 48, 48);
        Release(p);
        CCodeBarre clLu(0);
        const wchar_t* psz = clLu.pszLire(CB_DATAMATRIX, v.data(), 48, 48, 0, 1);
        return std::wstring(psz ? psz : L"");
    }();
    // Data=3 is the capacity of the size, pads included, and ECC=5 its correction.
    EXPECT_NE(sDetail.find(L"\r\nData=3, PAD=1, ECC=5"), std::wstring::npos) << sEtroit(sDetail);
}

// zint's grids at the same size for digit pairs and upper-case C40: module
// for module; our read-back of zint's picture; dmtxread on zint's picture.
TEST_F(DataMatrix, CommeZint) {
    std::string sChiffres;
    // 3000 digits make 1500 codewords, more than the 1304 of 132 x 132, so 144 x 144 is needed;
    // 2200 digits make 1100, more than the 1050 of 120 x 120.
    for (int i = 0; i < 3000; ++i) sChiffres += static_cast<char>('0' + (i * 7 + i / 10) % 10);
    // The last two fill 132 x 132 (8 blocks) and 144 x 144 (10 blocks of
    // unequal data lengths).
    const std::vector<std::string> asTextes = {"123456", "1234567890", "HELLO WORLD 123456",
                                               "0123456789012345678901234567890123456789",
                                               std::string(300, '7'), sChiffres.substr(0, 2200), sChiffres};
    // zint numbers the square sizes from 1.
    const std::vector<int> vCotes = {10, 12, 14, 16, 18, 20, 22, 24, 26, 32, 36, 40,
                                     44, 48, 52, 64, 72, 80, 88, 96, 104, 120, 132, 144};
    for (const std::string& sTexte : asTextes) {
        struct {
            std::string s;
            int nVersion;
        } c{sTexte, 0};
        barcessai::CReglagesEssai r;
        CCodeDataMatrix dm(&r);
        ASSERT_EQ(dm.nSetChaine(sLarge(c.s).c_str()), 0);
        ASSERT_EQ(dm.vnGenereSequence(), 0) << sEtroit(r.pszErreur());
        const std::vector<std::string> vNos = vGrille(dm);
        // Asks zint for the size chosen here, since a module comparison makes sense only between
        // equal sizes: a side of 10 is version 1 and 144 is version 24.
        c.nVersion = static_cast<int>(std::find(vCotes.begin(), vCotes.end(), static_cast<int>(vNos.size())) - vCotes.begin()) + 1;
        std::string sZint;
        // The text is passed to the shell between single quotes, so the texts of this test must
        // not contain one.
        if (!bPeerCommande("zint -b DATAMATRIX --vers=" + std::to_string(c.nVersion) + " --dump -d '" + c.s + "'", sZint))
            GTEST_SKIP() << "zint is not available";
        const std::vector<std::string> vZint = matrixessai::vRangsZint(sZint, static_cast<int>(vNos[0].size()));
        EXPECT_EQ(vZint, vNos) << c.s;
        int w = 0, h = 0;
        const std::vector<int> v = matrixessai::vImageZint(vZint, 4, 4, 8, w, h);
        CCodeBarre clLu(0);
        const wchar_t* psz = clLu.pszLire(CB_DATAMATRIX, v.data(), h, w, 0, 0);
        ASSERT_NE(psz, nullptr);
        std::wstring sAttendu;
        for (int i = 0; i < dm.m_nNbCodeWord; ++i) sAttendu += L"<" + std::to_wstring(dm.m_pbyCodeWord[i]) + L">";
        // The picture comes from zint's grid and the expected codewords from our buffer, so the
        // reader is tested on a symbol this code did not draw.
        EXPECT_EQ(std::wstring(psz), sAttendu) << c.s;
        const std::string sFichier = m_sDossier + "/zint" + std::to_string(c.nVersion) + ".pgm";
        ASSERT_TRUE(bEcritPGM(sFichier, v, w, h));
        std::string sDmtx;
        // Without a successful dmtxread call the rest of this round is left out, and the next text
        // is still compared with zint.
        if (!bPeerCommande("dmtxread " + sFichier, sDmtx)) continue;
        EXPECT_EQ(sDmtx, c.s);
        // dmtxread's codewords of zint's picture are our read-back of it.
        ASSERT_TRUE(bPeerCommande("dmtxread -c " + sFichier, sDmtx));
        std::wstring sLus;
        for (const std::string& sLigne : matrixessai::vLignes(sDmtx)) {
            char cType = 0;
            int b = 0;
            if (std::sscanf(sLigne.c_str(), "%c:%d", &cType, &b) == 2) sLus += L"<" + std::to_wstring(b) + L">";
        }
        EXPECT_EQ(sLus, std::wstring(psz)) << c.s;
    }
}

// Pictures that are no symbol are refused.
TEST_F(DataMatrix, RelectureRefusee) {
    CCodeBarre cl(0);
    const std::vector<int> vBlanc(400, 0xFFFFFF);
    EXPECT_EQ(cl.pszLire(CB_DATAMATRIX, vBlanc.data(), 20, 20, 0, 1), nullptr);
    std::vector<int> vCarre(400, 0xFFFFFF);
    // A solid 7 x 7 square has dark edges all round, so it lacks the alternating top and right
    // edges of a symbol.
    for (int y = 2; y < 9; ++y)
        for (int x = 2; x < 9; ++x) vCarre[static_cast<size_t>(y * 20 + x)] = 0;
    EXPECT_EQ(cl.pszLire(CB_DATAMATRIX, vCarre.data(), 20, 20, 0, 1), nullptr);
    // The refusal has to come with a message, not just a null result.
    EXPECT_NE(std::wstring(cl.pszGetLastErrorMessage()), L"");
}
