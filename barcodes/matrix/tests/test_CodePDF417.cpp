/*
 * Checks PDF417 generation and reading at three levels: codewords against fixed values, drawn
 * symbols against our own reader, and symbols against the ZXingReader and zint programs. The
 * table-driven tests go through stGenere, which runs one value through a fresh symbology and
 * copies out what it produced, and vDonnees, which isolates the data part. The drawing tests go
 * through the object interface instead: create, measure, set the destination rectangle, paint,
 * release. Tests that need an outside program are skipped when it cannot be run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "barcodes/matrix/CodePDF417.h"
#include "barcodes/matrix/tests/FixtureMatrix.h"
#include "barcodes/matrix/tests/PDF417Test.h"

using matrixessai::sEtroit;
using matrixessai::sLarge;

namespace {

// What one generation left behind, copied so that it outlives the symbology. vMots is filled only
// when nResultat is 0; the size, level and message are copied in both cases.
struct SGenere {
    int nResultat = 0;
    std::vector<int> vMots;  // every codeword of the symbol
    int nLignes = 0, nColonnes = 0, nNiveau = 0;
    std::wstring sErreur;
};

// Sizes, level and options are set before the value, since both nSetChaine and vnGenereSequence
// run under them. The first non-zero result is kept, and a value refused by nSetChaine is never
// generated. r is declared before c so that the settings outlive the symbology pointing at them.
SGenere stGenere(const std::wstring& sValeur, unsigned int dwOptions = 0, int nLignes = 0, int nColonnes = 0,
                 int nNiveau = -1) {
    barcessai::CReglagesEssai r;
    r.SetMatrixDimensions(nLignes, nColonnes);
    r.SetNiveau(nNiveau);
    CCodePDF417 c(&r);
    c.SetOptions(dwOptions);
    SGenere st;
    st.nResultat = c.nSetChaine(sValeur.c_str());
    if (!st.nResultat) st.nResultat = c.vnGenereSequence();
    if (!st.nResultat) st.vMots.assign(c.m_pnCodeWord, c.m_pnCodeWord + c.m_nNbCodeWord);
    st.nLignes = c.m_nNbRow, st.nColonnes = c.m_nNbCol, st.nNiveau = c.m_nECCLevel;
    st.sErreur = r.pszErreur();
    return st;
}

// The data codewords: after the length descriptor, before the pads.
std::vector<int> vDonnees(const SGenere& st) {
    // A failed generation has no codewords, so there is no descriptor to read.
    if (st.vMots.empty()) return {};
    // The descriptor counts itself, the data and the pads, so the slice stops just before the
    // correction codewords. Pads are 900, which means that a 900 ending the data itself would be
    // dropped as well. Raw symbols do not fit here: their first codeword is not a descriptor.
    std::vector<int> v(st.vMots.begin() + 1, st.vMots.begin() + st.vMots[0]);
    while (!v.empty() && v.back() == 900) v.pop_back();
    return v;
}

}  // namespace

// The compaction of the text, numeric and byte modes and their choice.
TEST_F(PDF417, MotsDeDonnees) {
    struct Cas {
        std::wstring s;
        unsigned int dwOptions;
        std::vector<int> vAttendus;
    };
    // Text values pair up as 30 * first + second, and 29 fills an odd count: ABC is 0, 1, 2, 29,
    // hence 0 * 30 + 1 = 1 and 2 * 30 + 29 = 89. Numeric groups get a leading 1 and are written in
    // base 900: 12 becomes 112, a single codeword, while 11234567890123 takes the five codewords
    // 17, 110, 836, 811, 223.
    const std::vector<Cas> acas = {
        {L"ABC", 0, {1, 89}},
        // The hyphen through a punctuation shift: values 0, 29, 16, 1.
        {L"A-B", 0, {29, 481}},
        // Lower case: latch 27; the capital through the shift 27.
        {L"aBc", 0, {810, 811, 89}},
        // Twelve digits stay in text (mixed latch 28), thirteen go numeric.
        {L"123456789012", 0, {841, 63, 125, 187, 249, 1, 89}},
        {L"1234567890123", 0, {902, 17, 110, 836, 811, 223}},
        // Six bytes: 924 and five base-900 codewords.
        {L"\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9", 0, {924, 391, 899, 481, 514, 273}},
        // Seven: 901, five codewords and the byte left over.
        {L"\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9", 0, {901, 391, 899, 481, 514, 273, 233}},
        // Control words and values.
        {L"<TC ALPHA>AB", CB_OPT_MOTS_CONTROLE, {1}},
        {L"A<900>B", CB_OPT_MOTS_CONTROLE, {29, 900, 59}},
        {L"<READER INIT>A", CB_OPT_MOTS_CONTROLE, {921, 29}},
        // User-defined modes: the control words choose.
        {L"AB<TC MIXED>12", CB_OPT_JEU_MANUEL, {1, 841, 89}},
        {L"<BC>AB", CB_OPT_JEU_MANUEL, {901, 65, 66}},
        {L"<NC>12", CB_OPT_JEU_MANUEL, {902, 112}},
    };
    for (const Cas& c : acas) {
        const SGenere st = stGenere(c.s, c.dwOptions);
        // Stops at the first refused value, because its empty codeword list would say nothing
        // about the compaction.
        ASSERT_EQ(st.nResultat, 0) << sEtroit(c.s) << " " << sEtroit(st.sErreur);
        EXPECT_EQ(vDonnees(st), c.vAttendus) << sEtroit(c.s);
    }
}

TEST_F(PDF417, ValeursRefusees) {
    struct Cas {
        std::wstring s;
        unsigned int dwOptions;
        int nLignes, nColonnes, nNiveau;
        int nResultat;
        std::wstring sDansMessage;
    };
    // A symbol has 3 to 90 rows and 5 to 34 columns here, the four columns that carry no data
    // included; the rows with 2, 91 and 35 step just outside. The 90 x 34 case holds 90 * 30 =
    // 2700 codewords, far above 928. With only the 34 columns fixed, the row count remains free
    // and level 8 with its 512 correction codewords still fits.
    const std::vector<Cas> acas = {
        {L"<929>", CB_OPT_MOTS_CONTROLE, 0, 0, -1, 2, L"929"},
        {L"\u4E00", 0, 0, 0, -1, 2, L""},
        // Outside the sub-mode with user-defined modes: message 25000 naming it.
        {L"Ab", CB_OPT_JEU_MANUEL, 0, 0, -1, 2, L"TC ALPHA"},
        {L"<TC LOWER>a<TC ALPHA>b", CB_OPT_MOTS_CONTROLE, 0, 0, -1, 2, L"TC LOWER"},
        {L"<NC>A", CB_OPT_JEU_MANUEL, 0, 0, -1, 2, L"NC"},
        {L"<BC><300>A", CB_OPT_JEU_MANUEL, 0, 0, -1, 0, L""},
        {L"<BC>A<300>", CB_OPT_JEU_MANUEL, 0, 0, -1, 2, L"300"},
        // Sizes and levels.
        {L"A", 0, 2, 0, -1, 31, L""},
        {L"A", 0, 0, 35, -1, 31, L""},
        {L"A", 0, 91, 6, -1, 31, L""},
        {L"A", 0, 0, 0, 9, 27, L"9"},
        {L"A", 0, 0, 0, 255, 0, L""},
        {L"", 0, 3, 5, -1, 26, L"9"},
        // A capacity above 928 codewords has no length descriptor.
        {L"A", 0, 90, 34, -1, 26, L"928"},
        {L"A", 0, 0, 34, 8, 0, L""},
    };
    for (const Cas& c : acas) {
        const SGenere st = stGenere(c.s, c.dwOptions, c.nLignes, c.nColonnes, c.nNiveau);
        EXPECT_EQ(st.nResultat, c.nResultat) << sEtroit(c.s) << " " << sEtroit(st.sErreur);
        // A refusal must also leave a message containing the expected fragment, such as the bad
        // value or the name of the sub-mode; accepted values skip this check.
        if (c.nResultat) {
            EXPECT_NE(st.sErreur.find(c.sDansMessage), std::wstring::npos) << sEtroit(st.sErreur);
        }
    }
    // Too long for the 928 codewords: refused while encoding, not written past the buffer.
    for (const std::wstring& s : {std::wstring(1200, L'\u00E9'), std::wstring(2000, L'A'), std::wstring(5000, L'1'),
                                  std::wstring(3000, L'a')}) {
        // Each length overshoots in its own mode: 1200 bytes need 1200 / 6 * 5 = 1000 codewords
        // plus the mode switch, 2000 capitals need 1000, 5000 digits about 1700 at 15 codewords
        // per 44 digits, and 3000 small letters at least 1500.
        const SGenere st = stGenere(s);
        EXPECT_EQ(st.nResultat, 26) << s.size();
        EXPECT_NE(st.sErreur, L"");
    }
    // The largest byte value that still fits at level 5: 1000 bytes in 835 codewords.
    EXPECT_EQ(stGenere(std::wstring(1000, L'\u00E9')).nResultat, 0);
}

// Sizes and levels chosen, with the descriptor, pads and correction.
TEST_F(PDF417, TailleNiveauEtDescripteur) {
    struct Cas {
        std::wstring s;
        int nLignes, nColonnes, nNiveau;
        int nLignesAttendues, nColonnesAttendues, nNiveauAttendu, nPads;
    };
    // Two capitals share a codeword, so 80 of them make 40. With the descriptor and the 8
    // correction codewords of level 2 that is 49, and 10 rows of 9 - 4 = 5 data columns hold 50:
    // one pad. With 82 capitals the sum is 41 + 1 + 16 = 58 in a 10 x 10 symbol of 60: two pads.
    const std::wstring s80(80, L'A'), s82(82, L'A');
    const std::vector<Cas> acas = {
        {L"", 0, 0, -1, 6, 6, 2, 3},
        {L"", 0, 6, -1, 5, 6, 2, 1},
        {L"", 3, 0, -1, 3, 7, 2, 0},
        {L"", 12, 0, -1, 12, 5, 2, 3},
        // 40 data codewords: level 2; 41: level 3.
        {s80, 0, 0, -1, 10, 9, 2, 1},
        {s82, 0, 0, -1, 10, 10, 3, 2},
        {L"AB", 0, 0, 0, 4, 5, 0, 0},
    };
    for (const Cas& c : acas) {
        const SGenere st = stGenere(c.s, 0, c.nLignes, c.nColonnes, c.nNiveau);
        ASSERT_EQ(st.nResultat, 0) << sEtroit(st.sErreur);
        EXPECT_EQ(std::vector<int>({st.nLignes, st.nColonnes, st.nNiveau}),
                  std::vector<int>({c.nLignesAttendues, c.nColonnesAttendues, c.nNiveauAttendu}))
            << c.s.size() << " " << c.nLignes << "x" << c.nColonnes;
        // The start and stop patterns and the two row indicators take four columns. k doubles with
        // each level, from 2 at level 0 to 512 at level 8.
        const int nCapacite = st.nLignes * (st.nColonnes - 4), k = 2 << st.nNiveau;
        ASSERT_EQ(static_cast<int>(st.vMots.size()), nCapacite);
        EXPECT_EQ(st.vMots[0], nCapacite - k);
        // The range ends at the descriptor's count, so a correction codeword that happens to be
        // 900 is not taken for a pad.
        EXPECT_EQ(std::count(st.vMots.begin() + 1, st.vMots.begin() + st.vMots[0], 900), c.nPads);
        for (int v : st.vMots) EXPECT_TRUE(v >= 0 && v <= 928);
    }
    // The correction of the standard's example: "PDF417" at level 1 as
    // text codewords 453 178 121 239 with its descriptor 5.
    barcessai::CReglagesEssai r;
    r.SetNiveau(1);
    // Three rows of 7 - 4 = 3 data columns hold 9 codewords, exactly the 5 of the descriptor and
    // text plus the 4 of level 1. No pad is inserted, and the correction starts at index 5.
    r.SetMatrixDimensions(3, 7);
    CCodePDF417 c(&r);
    ASSERT_EQ(c.nSetChaine(L"PDF417"), 0);
    ASSERT_EQ(c.vnGenereSequence(), 0);
    EXPECT_EQ(std::vector<int>(c.m_pnCodeWord, c.m_pnCodeWord + 5), std::vector<int>({5, 453, 178, 121, 239}));
    EXPECT_EQ(std::vector<int>(c.m_pnCodeWord + 5, c.m_pnCodeWord + 9), std::vector<int>({452, 327, 657, 619}));

    // Raw codewords fill the symbol exactly or are refused.
    EXPECT_EQ(stGenere(L"<1><2><3>", CB_OPT_BRUT, 3, 5).vMots, std::vector<int>({1, 2, 3}));
    // Three rows of one data column hold three codewords, so a fourth is refused with 25 and not
    // dropped.
    EXPECT_EQ(stGenere(L"<1><2><3><4>", CB_OPT_BRUT, 3, 5).nResultat, 25);
    EXPECT_EQ(stGenere(L"<1><2><3><4>", CB_OPT_BRUT).vMots, std::vector<int>({1, 2, 3, 4}));
    // The exact fit is also required when the size is chosen automatically: four codewords get a
    // symbol they fill, seven do not.
    EXPECT_EQ(stGenere(L"<1><2><3><4><5><6><7>", CB_OPT_BRUT).nResultat, 25);
}

TEST_F(PDF417, IndicateursDeLigneEtDimensions) {
    barcessai::CReglagesEssai r;
    CCodePDF417 c(&r);
    // The indicators and the minimum size depend on these fields alone, so they are set by hand
    // and nothing is generated.
    c.m_nNbRow = 9, c.m_nNbCol = 7, c.m_nECCLevel = 2;
    // Three numbers rotate through the rows: (9 - 1) / 3 = 2 for the row count, 3 * 2 + (9 - 1) %
    // 3 = 8 for the level, and 3 - 1 = 2 for the data columns. Each further group of three rows
    // adds 30, which turns 2 and 8 into 32 and 38.
    const std::vector<std::pair<int, int>> vAttendus = {{2, 2}, {8, 2}, {2, 8}, {32, 32}, {38, 32}, {32, 38}};
    for (int i = 0; i < 6; ++i) {
        int g = 0, d = 0;
        c._RowIndicators(i, g, d);
        EXPECT_EQ(std::make_pair(g, d), vAttendus[static_cast<size_t>(i)]) << i;
    }
    int w = 0, h = 0;
    c.vnGetRectangleMin(w, h);
    // Seven columns of 17 modules plus the extra module of the stop pattern give 120; nine rows at
    // the default height of 4 give 36. The vertical option swaps the two.
    EXPECT_EQ(std::make_pair(w, h), std::make_pair(120, 36));
    c.SetOptions(CB_OPT_VERTICAL);
    c.vnGetRectangleMin(w, h);
    EXPECT_EQ(std::make_pair(w, h), std::make_pair(36, 120));
}

// Our symbols, drawn upright and turned at two module widths, read by ZXing.
TEST_F(PDF417, LuParZXing) {
    const std::vector<std::string> asTextes = {
        "HELLO PDF417",
        "Mixed Case, digits 0123456789012345 and punctuation!?",
        "bytes \xE9\xE8 and more text",
    };
    std::vector<std::string> asFichiers;
    // A multiset, because each text is drawn eight times (two widths, four orientations) and must
    // be read as many times, in whatever order the results come.
    std::multiset<std::string> msAttendus;
    int i = 0;
    for (const std::string& s : asTextes)
        for (int nModule : {2, 3})
            for (unsigned int dwOrient : {0u, static_cast<unsigned>(CB_OPT_VERTICAL), static_cast<unsigned>(CB_OPT_RETOURNE),
                                          static_cast<unsigned>(CB_OPT_VERTICAL | CB_OPT_RETOURNE)}) {
                std::wstring w;
                // Going through unsigned char keeps 0xE9 as U+00E9; a signed char would be
                // extended to a negative value.
                for (unsigned char ch : s) w += static_cast<wchar_t>(ch);
                void* p = nullptr;
                const tagRECT rc0 = {0, 0, 4000, 4000};
                ASSERT_EQ(nInit(&p, CB_PDF417, w.c_str(), &rc0, dwOrient, 0, 0), 0);
                auto* pi = static_cast<ICodeBarre*>(p);
                int nL = 0, nH = 0;
                ASSERT_EQ(pi->nGetRectangleMin(nL, nH), 0);
                const int m = 6 * nModule;
                // The first rectangle serves only for creation. This one is an exact multiple of
                // the minimum size, so a module covers nModule whole pixels, with a white margin
                // of six modules around it.
                const tagRECT rc = {m, m, m + nL * nModule, m + nH * nModule};
                ASSERT_EQ(pi->nSetRectangleDestination(rc), 0);
                const std::string sFichier = m_sDossier + "/p" + std::to_string(i++) + ".png";
                ASSERT_TRUE(bPeintPNG(pi, nL * nModule + 2 * m, nH * nModule + 2 * m, sFichier));
                Release(p);
                asFichiers.push_back(sFichier);
                std::string sUTF8;
                // The expected text is rebuilt as UTF-8 for the comparison: 0xE9 becomes 0xC0 | 3
                // = 0xC3 followed by 0x80 | 0x29 = 0xA9.
                for (unsigned char ch : s) {
                    if (ch < 128) sUTF8 += static_cast<char>(ch);
                    else sUTF8 += static_cast<char>(0xC0 | (ch >> 6)), sUTF8 += static_cast<char>(0x80 | (ch & 0x3F));
                }
                msAttendus.insert(sUTF8);
            }
    std::string sListe, sZXing;
    for (const auto& s : asFichiers) sListe += " " + s;
    if (!bPeerCommande("ZXingReader -ispure -format PDF417" + sListe, sZXing)) GTEST_SKIP() << "ZXingReader is not available";
    EXPECT_EQ(matrixessai::msTextesZXing(sZXing), msAttendus) << sZXing;
}

// A drawn symbol read back gives its codewords row by row between its row
// indicators; the detailed listing names the descriptor, pads and correction.
TEST_F(PDF417, RelectureDeNosSymboles) {
    for (const std::wstring& s : {std::wstring(L"HELLO"), std::wstring(L"Read back 1234567890123 \u00E9!")}) {
        void* p = nullptr;
        const tagRECT rc0 = {0, 0, 4000, 4000};
        ASSERT_EQ(nInit(&p, CB_PDF417, s.c_str(), &rc0, 0, 9, 0), 0);
        auto* pi = static_cast<ICodeBarre*>(p);
        auto* pclObjet = static_cast<CCodeBarre*>(pi);
        // The symbology behind the object is reached so that its codewords can be compared with
        // what the reader finds.
        auto* pc = static_cast<CCodePDF417*>(pclObjet->pclGetSymbologie());
        int nL = 0, nH = 0;
        ASSERT_EQ(pi->nGetRectangleMin(nL, nH), 0);
        const tagRECT rc = {10, 10, 10 + 2 * nL, 10 + 2 * nH};
        ASSERT_EQ(pi->nSetRectangleDestination(rc), 0);
        std::wstring sAttendu;
        const int D = pc->m_nNbCol - 4;
        for (int r = 0; r < pc->m_nNbRow; ++r) {
            int g = 0, d = 0;
            pc->_RowIndicators(r, g, d);
            sAttendu += L"<" + std::to_wstring(g) + L">";
            // Codewords are stored row by row without the indicators, so row r starts at r * D.
            for (int k = 0; k < D; ++k) sAttendu += L"<" + std::to_wstring(pc->m_pnCodeWord[r * D + k]) + L">";
            sAttendu += L"<" + std::to_wstring(d) + L">";
        }
        // Copied out now, as pc is no longer used once the object is released.
        const int nDescripteur = pc->m_pnCodeWord[0], k = 2 << pc->m_nECCLevel;
        const std::vector<int> v = vPixels(pi, 2 * nL + 20, 2 * nH + 20);
        // The symbology that drew the symbol reads it back too: its level,
        // known from the generation, is found again from the codewords.
        CTString sLu;
        // The height comes before the width in the reading calls, unlike in vPixels.
        ASSERT_EQ(pc->vnLire(&sLu, v.data(), 2 * nH + 20, 2 * nL + 20, 1), 0);
        EXPECT_NE(std::wstring(sLu.pszGet()).find(L"<ECC_" + std::to_wstring(k) + L"="), std::wstring::npos);
        EXPECT_EQ(std::wstring(sLu.pszGet()).find(L"???"), std::wstring::npos);
        Release(p);
        ASSERT_FALSE(v.empty());
        // A new object that has generated nothing, so the size and level can come only from the
        // picture.
        CCodeBarre clLu(0);
        const wchar_t* psz = clLu.pszLire(CB_PDF417, v.data(), 2 * nH + 20, 2 * nL + 20, 0, 0);
        ASSERT_NE(psz, nullptr) << sEtroit(clLu.pszGetLastErrorMessage());
        EXPECT_EQ(std::wstring(psz), sAttendu);
        psz = clLu.pszLire(CB_PDF417, v.data(), 2 * nH + 20, 2 * nL + 20, 0, 1);
        ASSERT_NE(psz, nullptr);
        const std::wstring sDetail = psz;
        EXPECT_NE(sDetail.find(L"<left1="), std::wstring::npos);
        EXPECT_NE(sDetail.find(L"<right9="), std::wstring::npos);
        EXPECT_NE(sDetail.find(L"<Data Len=" + std::to_wstring(nDescripteur) + L">"), std::wstring::npos);
        EXPECT_NE(sDetail.find(L"<ECC_" + std::to_wstring(k) + L"="), std::wstring::npos) << sEtroit(sDetail);
        EXPECT_EQ(sDetail.find(L"???"), std::wstring::npos) << sEtroit(sDetail);
        EXPECT_EQ(sDetail.find(L"Unreadable"), std::wstring::npos);
        auto* pcLu = static_cast<CCodePDF417*>(clLu.pclGetSymbologie());
        // The count of correction codewords must have been recovered by the detailed reading.
        EXPECT_EQ(pcLu->m_nNbECC, k);
    }
}

// zint's symbols at the size and level we chose: ours and zint's decode to
// the same text, and for upper-case text our read-back of zint's symbol
// gives our codewords.
TEST_F(PDF417, CommeZint) {
    // bMemesMots marks texts for which both encoders are expected to choose the same codewords.
    // For the others, only the decoded text is compared.
    struct Cas {
        std::string s;
        bool bMemesMots;
    };
    const std::vector<Cas> acas = {{"ZINT AND US", true},
                                   {"THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG", true},
                                   {"lower and UPPER, 1234567890123456 ~", false}};
    std::string sListe;
    std::multiset<std::string> msAttendus;
    int i = 0;
    for (const Cas& c : acas) {
        const SGenere st = stGenere(sLarge(c.s));
        ASSERT_EQ(st.nResultat, 0);
        const int D = st.nColonnes - 4;
        std::string sZint;
        // zint counts data columns only, hence D and not nColonnes. The text sits between single
        // quotes on the command line, so a case must not contain one.
        const std::string sCommande = "zint -b PDF417 --rows=" + std::to_string(st.nLignes) +
                                      " --cols=" + std::to_string(D) + " --secure=" + std::to_string(st.nNiveau) +
                                      " --dump -d '" + c.s + "'";
        if (!bPeerCommande(sCommande, sZint)) GTEST_SKIP() << "zint is not available";
        // The dump pads its last hexadecimal digit; the true width of 17 modules a column plus one
        // cuts those extra bits off.
        const std::vector<std::string> asRangs = matrixessai::vRangsZint(sZint, 17 * st.nColonnes + 1);
        ASSERT_EQ(static_cast<int>(asRangs.size()), st.nLignes) << c.s;
        int w = 0, h = 0;
        const std::vector<int> v = matrixessai::vImageZint(asRangs, 2, 8, 8, w, h);
        if (c.bMemesMots) {
            CCodeBarre clLu(0);
            const wchar_t* psz = clLu.pszLire(CB_PDF417, v.data(), h, w, 0, 0);
            ASSERT_NE(psz, nullptr);
            std::wstring sNos;
            barcessai::CReglagesEssai r;
            CCodePDF417 cl(&r);
            // cl generates nothing: it receives the size and level of the symbol under test just
            // to compute the row indicators.
            cl.m_nNbRow = st.nLignes, cl.m_nNbCol = st.nColonnes, cl.m_nECCLevel = st.nNiveau;
            for (int rg = 0; rg < st.nLignes; ++rg) {
                int g = 0, d = 0;
                cl._RowIndicators(rg, g, d);
                sNos += L"<" + std::to_wstring(g) + L">";
                for (int k = 0; k < D; ++k) sNos += L"<" + std::to_wstring(st.vMots[static_cast<size_t>(rg * D + k)]) + L">";
                sNos += L"<" + std::to_wstring(d) + L">";
            }
            EXPECT_EQ(std::wstring(psz), sNos) << c.s;
        }
        // zint's picture as a PGM that ZXing reads.
        const std::string sFichier = m_sDossier + "/zint" + std::to_string(i++) + ".pgm";
        FILE* f = std::fopen(sFichier.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fprintf(f, "P5\n%d %d\n255\n", w, h);
        for (int px : v) std::fputc(px ? 255 : 0, f);
        // Closing flushes the picture to disk before ZXingReader opens it.
        std::fclose(f);
        sListe += " " + sFichier;
        msAttendus.insert(c.s);
    }
    std::string sZXing;
    if (!bPeerCommande("ZXingReader -format PDF417" + sListe, sZXing)) GTEST_SKIP() << "ZXingReader is not available";
    EXPECT_EQ(matrixessai::msTextesZXing(sZXing), msAttendus) << sZXing;
}

// Pictures that are no symbol are refused without reading past them.
TEST_F(PDF417, RelectureRefusee) {
    CCodeBarre cl(0);
    // 400 pixels make the 20 x 20 picture announced to the reader, entirely white, so there is no
    // symbol to locate.
    const std::vector<int> vBlanc(400, 0xFFFFFF);
    EXPECT_EQ(cl.pszLire(CB_PDF417, vBlanc.data(), 20, 20, 0, 1), nullptr);
    // A black square of 16 x 16 pixels inside a two-pixel margin: there is something to locate,
    // but it holds no start pattern, and the refusal must come with a message.
    std::vector<int> vBarre(400, 0xFFFFFF);
    for (int y = 2; y < 18; ++y)
        for (int x = 2; x < 18; ++x) vBarre[static_cast<size_t>(y * 20 + x)] = 0;
    EXPECT_EQ(cl.pszLire(CB_PDF417, vBarre.data(), 20, 20, 0, 1), nullptr);
    EXPECT_NE(std::wstring(cl.pszGetLastErrorMessage()), L"");
}
