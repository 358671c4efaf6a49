// Bar and space sequences compared module by module with zint's (--dump:
// the modules as bits, 8 to a hexadecimal byte). MSI and Code 11 have no
// reader among the peers; EAN/UPC and all-digit Code 128 are compared too.
#include "barcodes/lineaire/tests/FixtureLineaire.h"

using namespace lineaire;

namespace {

// Our modules written as zint dumps them: a byte of 8 modules per group,
// a last group of 4 modules or fewer as a single digit.
std::string sDumpZint(const std::string& sModules) {
    static const char acHexa[] = "0123456789ABCDEF";
    std::string s;
    for (size_t i = 0; i < sModules.size(); i += 8) {
        const std::string g = sModules.substr(i, 8);
        int v = 0;
        for (size_t j = 0; j < 8; ++j) v = v * 2 + (j < g.size() && g[j] == 'n');
        if (!s.empty()) s += ' ';
        s += acHexa[v >> 4];
        if (g.size() > 4) s += acHexa[v & 15];
    }
    return s;
}

std::string sSansFin(std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
    return s;
}

}  // namespace

TEST_F(CTestLineaire, ModulesCommeZint) {
    struct STCas {
        eTYPECODEBARRE eType;
        const wchar_t* pszValeur;
        unsigned int dwOptions;
        const char* pszZint;
    };
    const unsigned int SANS_ZONE = CB_OPT_BARRES_SEULES;
    const STCas atCas[] = {
        // Code 11: one check character up to 10 data characters, two beyond.
        {CB_CODE11, L"123-45", 0, "-b CODE11 --vers=1 -d '123-45'"},
        {CB_CODE11, L"0123456789", 0, "-b CODE11 --vers=1 -d '0123456789'"},
        {CB_CODE11, L"123-4567890", 0, "-b CODE11 -d '123-4567890'"},
        // MSI with its modulo-10 check digit.
        {CB_MSI, L"1234", 0, "-b MSI_PLESSEY --vers=1 -d '1234'"},
        {CB_MSI, L"80523", 0, "-b MSI_PLESSEY --vers=1 -d '80523'"},
        {CB_MSI, L"9876543210", 0, "-b MSI_PLESSEY --vers=1 -d '9876543210'"},
        // EAN and UPC without quiet zones, with add-ons.
        {CB_EAN13, L"400638133393", SANS_ZONE, "-b EANX -d '400638133393'"},
        {CB_EAN13, L"590123412345+12", SANS_ZONE, "-b EANX --addongap=9 -d '590123412345+12'"},
        {CB_EAN13, L"978020137962+52495", SANS_ZONE, "-b EANX --addongap=9 -d '978020137962+52495'"},
        {CB_EAN8, L"9638507", 0, "-b EANX -d '9638507'"},
        {CB_UPCA, L"03600029145", SANS_ZONE, "-b UPCA -d '03600029145'"},
        {CB_UPCE, L"04210000526", SANS_ZONE, "-b UPCE -d '0425261'"},
        {CB_UPCE, L"01234500005", SANS_ZONE, "-b UPCE -d '0123455'"},
        // Code 128 where both choose set C.
        {CB_CODE128, L"1234", 0, "-b CODE128 -d '1234'"},
        {CB_CODE128, L"12345678", 0, "-b CODE128 -d '12345678'"},
    };
    for (const STCas& c : atCas) {
        CCodeBarre cl(0);
        ASSERT_EQ(cl.nInit(c.eType, c.pszValeur, tagRECT{0, 0, 2000, 200}, c.dwOptions, 0, 0), 0)
            << sEtroit(c.pszValeur) << " " << sEtroit(cl.pszGetLastErrorMessage());
        std::string sZint;
        if (!bPeerCommande(std::string("zint --dump ") + c.pszZint, sZint)) GTEST_SKIP() << "zint is not available";
        // Our symbols end on a gap or a quiet zone; zint's on the last bar.
        std::string sNous = sModules(cl);
        while (!sNous.empty() && sNous.back() == 'b') sNous.pop_back();
        EXPECT_EQ(sDumpZint(sNous), sSansFin(sZint)) << c.pszZint;
    }
}
