// Symbols painted on white at several module widths, ratios and the four
// orientations, saved as PNG and read by zbarimg and ZXingReader.
#include <cwchar>
#include <map>
#include <set>

#include "barcodes/lineaire/tests/FixtureLineaire.h"

using namespace lineaire;

namespace {

// The two readers give different texts for the same symbol. A value with an add-on is two lines
// for zbarimg, split at the line break, but one text with a space for ZXingReader: 590123412345+12
// gives EAN-13:5901234123457 and EAN-2:12 against "5901234123457 12".
struct STCasLecteur {
    eTYPECODEBARRE eType;
    const wchar_t* pszValeur;
    unsigned int dwOptions;
    const char* pszZbar;   // what zbarimg prints, null when it cannot read it
    const char* pszZXing;  // ZXingReader's text
};

// zbarimg prints "TYPE:text", ZXingReader a 'Text: "..."' line per symbol.
std::multiset<std::string> msZbar(const std::string& s) {
    // A multiset keeps the repeats that a set would merge: a value is painted once per variant, so
    // its line is expected four times, and one unread picture shows up as a missing copy.
    std::multiset<std::string> ms;
    for (const std::string& l : vLignes(s))
        if (!l.empty()) ms.insert(l);
    return ms;
}
// ZXingReader -1: 'file FORMAT "text"' per symbol found; it may find a
// symbol with and without its add-on on different lines of the picture.
std::map<std::string, std::set<std::string>> mapZXing(const std::string& s) {
    std::map<std::string, std::set<std::string>> map;
    for (const std::string& l : vLignes(s)) {
        // The file name ends at the first space, so the paths given to the reader must hold none.
        // The text runs from the first quote to the last, which keeps a quote inside the value.
        // The test m > n drops a line with a single quote, where both searches find the same one.
        const size_t e = l.find(' '), n = l.find('"'), m = l.rfind('"');
        if (e != std::string::npos && n != std::string::npos && m > n) map[l.substr(0, e)].insert(l.substr(n + 1, m - n - 1));
    }
    return map;
}

}  // namespace

TEST_F(CTestLineaire, LecteursLisentLesSymboles) {
    const unsigned int CTRL = CB_OPT_CONTROLE;
    // The expected texts hold the check digit that the value leaves out: 400638133393 is read as
    // 4006381333931, and 1234567 with CTRL as 12345670. The Codabar start and stop letters are in
    // zbarimg's line but not in ZXingReader's text.
    const STCasLecteur atCas[] = {
        {CB_EAN13, L"400638133393", 0, "EAN-13:4006381333931", "4006381333931"},
        {CB_EAN13, L"590123412345+12", 0, "EAN-13:5901234123457\nEAN-2:12", "5901234123457 12"},
        {CB_EAN13, L"978020137962+52495", 0, "EAN-13:9780201379624\nEAN-5:52495", "9780201379624 52495"},
        {CB_EAN8, L"9638507", 0, "EAN-8:96385074", "96385074"},
        {CB_UPCA, L"03600029145", 0, "UPC-A:036000291452", "036000291452"},
        {CB_UPCE, L"04210000526", 0, "UPC-E:04252614", "04252614"},
        {CB_CODE128, L"ABC123456", 0, "CODE-128:ABC123456", "ABC123456"},
        {CB_CODE128, L"Hello, World 12345", 0, "CODE-128:Hello, World 12345", "Hello, World 12345"},
        {CB_CODE128, L"1234567890", 0, "CODE-128:1234567890", "1234567890"},
        // Every printable character: the patterns of the values 0 to 94.
        {CB_CODE128, L" !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~", 0,
         "CODE-128: !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~",
         " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~"},
        {CB_EAN128, L"0101234567890128", 0, "CODE-128:0101234567890128", "0101234567890128"},
        {CB_CODE39, L"ABC-123 $/+%", 0, "CODE-39:ABC-123 $/+%", "ABC-123 $/+%"},
        {CB_CODE39, L"WXYZ.9", 0, "CODE-39:WXYZ.9", "WXYZ.9"},
        {CB_CODE93, L"TEST93", CTRL, "CODE-93:TEST93", "TEST93"},
        {CB_CODE93, L"CODE 93-$/+%.", CTRL, "CODE-93:CODE 93-$/+%.", "CODE 93-$/+%."},
        {CB_CODABAR, L"A40156B", 0, "Codabar:A40156B", "40156"},
        {CB_CODABAR, L"C-$:/.+D", 0, "Codabar:C-$:/.+D", "-$:/.+"},
        {CB_INTER2OF5, L"12345670", 0, "I2/5:12345670", "12345670"},
        {CB_INTER2OF5, L"1234567", CTRL, "I2/5:12345670", "12345670"},
    };
    // Module widths, ratios (0: the default) and orientations.
    struct STVariante {
        int nModule;
        double dRatio;
        unsigned int dwOptions;
    };
    const STVariante atVariantes[] = {
        {2, 0, 0},
        {3, 2.5, CB_OPT_RETOURNE},
        {3, 0, CB_OPT_VERTICAL},
        {4, 2.0, CB_OPT_VERTICAL | CB_OPT_RETOURNE},
    };
    // asFichiers and asAttenduZXing grow together, so one index names a picture and its text.
    // zbarimg's lines carry no file name, so its expected lines are pooled for all the pictures.
    std::vector<std::string> asFichiers;
    std::multiset<std::string> msAttenduZbar;
    std::vector<std::string> asAttenduZXing;
    for (const STCasLecteur& c : atCas) {
        for (const STVariante& v : atVariantes) {
            CCodeBarre cl(0);
            // Long along the bars' succession, 400 pixels across.
            const int nLong = std::wcslen(c.pszValeur) > 40 ? 4400 : 1100;
            const bool bVertical = (v.dwOptions & CB_OPT_VERTICAL) != 0;
            // A vertical symbol runs down the picture, so the long side becomes the height. The 95
            // printable characters in Code 128 set B take (95 + 2) x 11 + 13 = 1080 modules, or
            // 4320 pixels at the widest module of 4, within the 4360 left by two margins of 20.
            const int nLargeur = bVertical ? 400 : nLong, nHauteur = bVertical ? nLong : 400;
            const tagRECT rc = {20, 20, nLargeur - 20, nHauteur - 20};
            ASSERT_EQ(cl.nInit(c.eType, c.pszValeur, rc, c.dwOptions | v.dwOptions, 0, 0), 0)
                << sEtroit(c.pszValeur) << " " << sEtroit(cl.pszGetLastErrorMessage());
            ASSERT_EQ(cl.nSetRowWidth(v.nModule), 0) << sEtroit(c.pszValeur) << " " << sEtroit(cl.pszGetLastErrorMessage());
            if (v.dRatio != 0) {
                ASSERT_EQ(cl.nSetRatio(v.dRatio), 0);
            }
            const std::string sFichier = sDossier() + "/s" + std::to_string(asFichiers.size()) + ".png";
            ASSERT_TRUE(bPeintPNG(&cl, nLargeur, nHauteur, sFichier)) << sEtroit(c.pszValeur);
            asFichiers.push_back(sFichier);
            for (const std::string& l : vLignes(c.pszZbar)) msAttenduZbar.insert(l);
            asAttenduZXing.push_back(c.pszZXing);
        }
    }
    ASSERT_TRUE(bAplatit(asFichiers));
    std::string sListe;
    for (const std::string& s : asFichiers) sListe += " " + s;
    std::string sZbar, sZXing;
    // The type names in the expected lines, such as UPC-A or EAN-2, depend on these types being
    // enabled. A false result here skips the rest of the test, ZXingReader included, whereas a
    // false result from ZXingReader fails it.
    if (!bPeerCommande("zbarimg -q -Sean2.enable -Sean5.enable -Supca.enable -Supce.enable -Si25.enable -Scodabar.enable -Scode93.enable" + sListe, sZbar))
        GTEST_SKIP() << "zbarimg is not available";
    EXPECT_EQ(msZbar(sZbar), msAttenduZbar) << sDifference(msZbar(sZbar), msAttenduZbar);
    // -noscale: the reader's downscaled pass trips an assertion of its own on
    // some upright 1D symbols.
    ASSERT_TRUE(bPeerCommande("ZXingReader -1 -noscale" + sListe, sZXing)) << sZXing;
    const auto map = mapZXing(sZXing);
    for (size_t i = 0; i < asFichiers.size(); ++i) {
        const auto it = map.find(asFichiers[i]);
        // Only the presence of the expected text is required, so other texts found in the same
        // picture do no harm; the zbarimg comparison above also fails on an extra line.
        EXPECT_TRUE(it != map.end() && it->second.count(asAttenduZXing[i])) << asFichiers[i] << ": " << asAttenduZXing[i];
    }
}
