// Layout and drawing of the linear symbols on the recording painter, and
// the read-back of exact upright pictures (ours and zint's).
#include <array>
#include <cstdio>

#include "barcodes/lineaire/CodeTypeCode128.h"
#include "barcodes/lineaire/tests/FixtureLineaire.h"

using namespace lineaire;

namespace {

// A symbology of one symbol whose pattern the test gives.
class CSymbologieMotif final : public CCodeBarreBase1D {
public:
    CSymbologieMotif(CReglagesCodeBarre* p, const wchar_t* pszMotif) : CCodeBarreBase1D(p), m_stLigne{L"X", pszMotif} {}
    unsigned int vnGetOptionsMask() override { return 0x3FD80000u; }
    int _vnCreateChaineSymbole() override { return _nAddSymboleFromCaractere(L"X", CSymbole::SYMBOLE_TEXTE); }
    int _nLoadJeuDeCaractere() override { return CCodeBarreBase1D::_nLoadJeuDeCaractere(&m_stLigne, 1); }
    _gstSYMBOLE m_stLigne;
};

// The bar rectangles x,y,cx,cy of the journal (the first fill is the background).
std::vector<std::array<int, 4>> vBarres(const std::vector<std::string>& asLignes, size_t nSaut) {
    std::vector<std::array<int, 4>> v;
    for (size_t i = nSaut; i < asLignes.size(); ++i) {
        std::array<int, 4> r{};
        const std::string& s = asLignes[i];
        if (std::sscanf(s.c_str() + s.rfind(' ') + 1, "%d,%d,%d,%d", &r[0], &r[1], &r[2], &r[3]) == 4) v.push_back(r);
    }
    return v;
}

// An upright picture of the modules: W pixels each, 10 rows, a margin of
// white around (bars 0, background 0xFFFFFF).
std::vector<int> vImage(const std::string& sModules, int W, int& nLargeur, int& nHauteur) {
    const int nMarge = 5;
    nLargeur = static_cast<int>(sModules.size()) * W + 2 * nMarge;
    nHauteur = 10 + 2 * nMarge;
    std::vector<int> v(static_cast<size_t>(nLargeur * nHauteur), 0xFFFFFF);
    for (int y = nMarge; y < nMarge + 10; ++y)
        for (size_t m = 0; m < sModules.size(); ++m)
            if (sModules[m] == 'n')
                for (int k = 0; k < W; ++k) v[static_cast<size_t>(y * nLargeur + nMarge + static_cast<int>(m) * W + k)] = 0;
    return v;
}

// zint's modules of a symbol (--dump: bits in hexadecimal bytes).
bool bModulesZint(const std::string& sArguments, std::string& sModules) {
    std::string s;
    if (!bPeerCommande("zint --dump " + sArguments, s)) return false;
    sModules.clear();
    for (char c : s) {
        int v = -1;
        if (c >= '0' && c <= '9') v = c - '0';
        else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
        if (v < 0) continue;
        for (int b = 3; b >= 0; --b) sModules += (v >> b) & 1 ? 'n' : 'b';
    }
    while (!sModules.empty() && sModules.back() == 'b') sModules.pop_back();
    return true;
}

}  // namespace

TEST_F(CTestLineaire, LargeurDeModuleEtRectangleAutomatique) {
    barcessai::CReglagesEssai clReglages;
    const std::wstring s70 = [] {
        std::wstring s;
        for (int i = 0; i < 35; ++i) s += L"nb";
        return s;
    }();
    // 70 modules with automatic width and height: W = 1, right = left + 70, bottom 43.
    CSymbologieMotif cl70(&clReglages, s70.c_str());
    ASSERT_EQ(cl70.nSetChaine(L"X"), 0);
    ASSERT_EQ(cl70.vnGenereSequence(), 0);
    cl70.vSetCalculRectAuto(1);
    ASSERT_EQ(cl70.nCalculateDimensions(tagRECT{0, 0, -1, -1}, 0), 0);
    EXPECT_EQ(cl70.m_nLargeurBarre, 1);
    EXPECT_EQ(cl70.m_rcCodeBarre.right, 70);
    EXPECT_EQ(cl70.m_rcCodeBarre.bottom, 43);
    int w = 0, h = 0;
    cl70.vnGetRectangleMin(w, h);
    EXPECT_EQ(w, 70);
    EXPECT_EQ(h, 1);
    // A fixed width of 2 pixels: 60 modules do not fit in 100 pixels.
    CSymbologieMotif cl60(&clReglages, s70.c_str() + 10);
    ASSERT_EQ(cl60.nSetChaine(L"X"), 0);
    ASSERT_EQ(cl60.vnGenereSequence(), 0);
    clReglages.SetRowWidth(2);
    EXPECT_EQ(cl60.nCalculateDimensions(tagRECT{0, 0, 100, 50}, 0), CB_ERR_PLACE);
    EXPECT_NE(std::wstring(clReglages.pszErreur()).find(L"trop petit"), std::wstring::npos);
    EXPECT_EQ(cl60.nCalculateDimensions(tagRECT{0, 0, 120, 50}, 0), 0);
    // Vertical: checked along its height.
    cl60.SetOptions(CB_OPT_VERTICAL);
    EXPECT_EQ(cl60.nCalculateDimensions(tagRECT{0, 0, 50, 119}, 0), CB_ERR_PLACE);
    EXPECT_EQ(cl60.nCalculateDimensions(tagRECT{0, 0, 50, 120}, 0), 0);
    EXPECT_EQ(cl60.m_rcCodeBarre.bottom, 120);
}

TEST_F(CTestLineaire, RatioDesElementsLarges) {
    // Code 39 "A" with a ratio of 2.5 and 3-pixel modules: wide bars 7 pixels, narrow 3.
    CCodeBarre cl(0);
    ASSERT_EQ(cl.nInit(CB_CODE39, L"A", tagRECT{0, 0, 1000, 50}, 0, 0, 0), 0);
    ASSERT_EQ(cl.nSetRowWidth(3), 0);
    ASSERT_EQ(cl.nSetRatio(2.5), 0);
    IPeintre* pi = piPeintre();
    ASSERT_NE(pi, nullptr);
    ASSERT_EQ(cl.nPaintPeintre(pi, 0), 0);
    pi->Release();
    const auto v = vBarres(asLignes("RemplitRectangle"), 1);
    // *, A, *: 15 bars, of which 6 wide.
    ASSERT_EQ(v.size(), 15u);
    int nLarges = 0, x = v[0][0];
    for (const auto& r : v) {
        EXPECT_TRUE(r[2] == 3 || r[2] == 7) << r[2];
        nLarges += r[2] == 7;
        EXPECT_GE(r[0], x);
        x = r[0] + r[2];
    }
    EXPECT_EQ(nLarges, 6);
    // The layout counts T = 21 narrow + 9 wide x 2.5 = 43.5 modules of 3
    // pixels, truncated.
    tagRECT rc;
    ASSERT_EQ(cl.nGetRectDessinCodeBarre(rc), 0);
    EXPECT_EQ(rc.right - rc.left, 130);
}

TEST_F(CTestLineaire, UpcEanHauteurEtChiffres) {
    // EAN-13: 113 modules in 400 pixels: W = 3; the height is 78 modules.
    CCodeBarre cl(0);
    ASSERT_EQ(cl.nInit(CB_EAN13, L"400638133393", tagRECT{10, 20, 410, 520}, CB_OPT_ALIGNH_GAUCHE | CB_OPT_ALIGNV_HAUT, 0, 0), 0);
    tagRECT rc;
    ASSERT_EQ(cl.nGetRectDessinCodeBarre(rc), 0);
    EXPECT_EQ(rc.left, 10);
    EXPECT_EQ(rc.right, 10 + 113 * 3);
    EXPECT_EQ(rc.bottom - rc.top, 78 * 3);
    int w = 0, h = 0;
    ASSERT_EQ(cl.nGetRectangleMin(w, h), 0);
    EXPECT_EQ(w, 113);
    EXPECT_EQ(h, 78);
    IPeintre* pi = piPeintre();
    ASSERT_NE(pi, nullptr);
    ASSERT_EQ(cl.nPaintPeintre(pi, 0), 0);
    pi->Release();
    // The digits in order: the first one, then the twelve under the bars.
    const auto asChemins = asLignes("CalculePathTexte");
    const auto asTextes = asLignes("RemplitPathTexte");
    ASSERT_EQ(asChemins.size(), 13u);
    ASSERT_EQ(asTextes.size(), 13u);
    std::string sChiffres;
    for (const std::string& s : asChemins) sChiffres += s[s.rfind('"', s.find(" = ")) - 1];
    EXPECT_EQ(sChiffres, "4006381333931");
    auto xTexte = [](const std::string& s) {
        double x = 0, y = 0;
        std::sscanf(s.c_str() + s.find(") ") + 2, "%lf,%lf", &x, &y);
        return x;
    };
    auto nLargeur = [](const std::string& s) {
        int cx = 0, cy = 0;
        std::sscanf(s.c_str() + s.find(" = ") + 3, "%d,%d", &cx, &cy);
        return cx;
    };
    // Data digits are left-aligned at their symbol's start: the second digit
    // after the quiet zone (9) and the start guard (3); the first digit is
    // right-aligned at 9 modules.
    EXPECT_DOUBLE_EQ(xTexte(asTextes[1]), 10 + 12 * 3);
    EXPECT_DOUBLE_EQ(xTexte(asTextes[7]), 10 + (12 + 42 + 5) * 3);
    EXPECT_NEAR(xTexte(asTextes[0]) + nLargeur(asChemins[0]), 10 + 9 * 3, 1.0);
    // Guards reach lower than the data bars.
    const auto v = vBarres(asLignes("RemplitRectangle"), 1);
    ASSERT_FALSE(v.empty());
    EXPECT_GT(v[0][3], v[2][3]);
    // Bars only (bit 13): full height, no digit.
    m_asJournal.clear();
    CCodeBarre clSeul(0);
    ASSERT_EQ(clSeul.nInit(CB_EAN13, L"400638133393", tagRECT{10, 20, 410, 520}, CB_OPT_BARRES_SEULES, 0, 0), 0);
    ASSERT_EQ(clSeul.nGetRectDessinCodeBarre(rc), 0);
    EXPECT_EQ(rc.right - rc.left, 95 * 4);
    pi = piPeintre();
    ASSERT_EQ(clSeul.nPaintPeintre(pi, 0), 0);
    pi->Release();
    EXPECT_TRUE(asLignes("CalculePathTexte").empty());
    for (const auto& r : vBarres(asLignes("RemplitRectangle"), 1)) EXPECT_EQ(r[3], 78 * 4);
}

TEST_F(CTestLineaire, UpcACheckDigitAligneADroite) {
    CCodeBarre cl(0);
    ASSERT_EQ(cl.nInit(CB_UPCA, L"03600029145", tagRECT{0, 0, 226, 400}, CB_OPT_ALIGNH_GAUCHE | CB_OPT_ALIGNV_HAUT, 0, 0), 0);
    IPeintre* pi = piPeintre();
    ASSERT_EQ(cl.nPaintPeintre(pi, 0), 0);
    pi->Release();
    const auto asChemins = asLignes("CalculePathTexte");
    const auto asTextes = asLignes("RemplitPathTexte");
    ASSERT_EQ(asChemins.size(), 12u);
    // The system digit first, the check digit last, right-aligned at the end
    // of the right quiet zone (113 modules of 2 pixels).
    EXPECT_NE(asChemins.front().find("\"0\""), std::string::npos);
    EXPECT_NE(asChemins.back().find("\"2\""), std::string::npos);
    double x = 0;
    int cx = 0;
    std::sscanf(asTextes.back().c_str() + asTextes.back().find(") ") + 2, "%lf", &x);
    std::sscanf(asChemins.back().c_str() + asChemins.back().find(" = ") + 3, "%d", &cx);
    EXPECT_NEAR(x + cx, 113 * 2, 1.0);
}

TEST_F(CTestLineaire, TexteEan128) {
    const unsigned int AI = CB_OPT_TEXTE_AI | CB_OPT_MOTS_CONTROLE;
    struct {
        const wchar_t* pszValeur;
        unsigned int dwOptions;
        const wchar_t* pszTexte;
    } const atCas[] = {
        {L"0101234567890128", AI, L"(01)01234567890128"},
        {L"3102000123", AI, L"(3102)000123"},
        {L"1012A", AI, L"(10)12A"},
        {L"00123456789012345678", AI, L"(00)123456789012345678"},
        {L"10AB<FNC1>3102000123", AI, L"(10)AB(3102)000123"},
        {L"800112345678901234", AI, L"(8001)12345678901234"},
        // A FNC1 after a fixed-length value, an unknown identifier, a short
        // fixed value: shown as given.
        {L"0101234567890128<FNC1>10A", AI, L"0101234567890128<FNC1>10A"},
        {L"0501", AI, L"0501"},
        {L"01123", AI, L"01123"},
        // Without bit 8: the value without its control words.
        {L"10AB<FNC1>3102000123", CB_OPT_MOTS_CONTROLE, L"10AB3102000123"},
    };
    for (const auto& c : atCas) {
        CCodeBarre cl(0);
        ASSERT_EQ(cl.nInit(CB_EAN128, c.pszValeur, tagRECT{0, 0, 4000, 100}, c.dwOptions, 0, 0), 0) << sEtroit(c.pszValeur);
        auto* p = dynamic_cast<CCodeTypeEAN128*>(cl.pclGetSymbologie());
        ASSERT_NE(p, nullptr);
        CTString s;
        p->_TexteLisible(s);
        EXPECT_EQ(std::wstring(s.pszGet()), c.pszTexte) << sEtroit(c.pszValeur);
    }
}

TEST_F(CTestLineaire, RelectureDesImagesDroites) {
    struct {
        eTYPECODEBARRE eType;
        const wchar_t* pszValeur;
        const char* pszZint;  // the same symbol drawn by zint, or null
        int nMode;
        const wchar_t* pszLu;
    } const atCas[] = {
        {CB_CODE128, L"AB", nullptr, 1, L"<START A> <A> <B> <FNC4> <STOP>"},
        {CB_CODE128, L"1234", "-b CODE128 -d 1234", 1, L"<START C> <12> <34> <82> <STOP>"},
        {CB_CODE128, L"a\tb", nullptr, 1, L"<START B> <a> <CODE A> <asc=9> <CODE B> <b> <t> <STOP>"},
        {CB_MSI, L"1", nullptr, 0, L"n n b n b b n b b n b b n n b n n b n b b n b b n b b n b b n"},
    };
    for (const auto& c : atCas) {
        CCodeBarre cl(0);
        ASSERT_EQ(cl.nInit(c.eType, c.pszValeur, tagRECT{0, 0, 4000, 100}, 0, 0, 0), 0);
        std::string sMod = sModules(cl);
        while (!sMod.empty() && sMod.back() == 'b') sMod.pop_back();
        for (int W : {1, 3}) {
            int w = 0, h = 0;
            const std::vector<int> v = vImage(sMod, W, w, h);
            CCodeBarre clLu(0);
            const wchar_t* psz = clLu.pszLire(c.eType, v.data(), h, w, 0, static_cast<unsigned int>(c.nMode));
            ASSERT_NE(psz, nullptr) << sEtroit(clLu.pszGetLastErrorMessage());
            EXPECT_EQ(std::wstring(psz), c.pszLu) << sEtroit(c.pszValeur) << " W=" << W;
        }
        if (!c.pszZint) continue;
        std::string sZint;
        if (!bModulesZint(c.pszZint, sZint)) GTEST_SKIP() << "zint is not available";
        int w = 0, h = 0;
        const std::vector<int> v = vImage(sZint, 2, w, h);
        CCodeBarre clLu(0);
        const wchar_t* psz = clLu.pszLire(c.eType, v.data(), h, w, 0, static_cast<unsigned int>(c.nMode));
        ASSERT_NE(psz, nullptr);
        EXPECT_EQ(std::wstring(psz), c.pszLu) << c.pszZint;
    }
}

TEST_F(CTestLineaire, RelectureSansLargeurDeModule) {
    CCodeBarre cl(0);
    // A first bar of 5 pixels where Code 128 starts with 2 modules.
    int w = 0, h = 0;
    std::vector<int> v = vImage("nnnnnbnn", 1, w, h);
    EXPECT_EQ(cl.pszLire(CB_CODE128, v.data(), h, w, 0, 1), nullptr);
    const std::wstring s = cl.pszGetLastErrorMessage();
    EXPECT_NE(s.find(L"Taille de la premiere barre = 5 pixels\r\n"), std::wstring::npos) << sEtroit(s);
    EXPECT_NE(s.find(L"Taille attendu de premiere barre = 2 barres elementaires"), std::wstring::npos) << sEtroit(s);
    // No bar at all, or a first bar that runs to the row's end: no module
    // width to walk with (25007, 29) rather than a division by zero.
    const std::vector<int> vBlanc(100, 0xFFFFFF);
    EXPECT_EQ(cl.pszLire(CB_CODE39, vBlanc.data(), 10, 10, 0, 0), nullptr);
    std::vector<int> vBord(100, 0xFFFFFF);
    for (int x = 4; x < 10; ++x) vBord[static_cast<size_t>(20 + x)] = 0;
    EXPECT_EQ(cl.pszLire(CB_CODE39, vBord.data(), 10, 10, 0, 0), nullptr);
    EXPECT_NE(std::wstring(cl.pszGetLastErrorMessage()).find(L"relu"), std::wstring::npos);
}

// The human-readable text is painted inside the band under the bars: the
// rows below the last full bar row hold dark pixels, and the picture's last
// row holds none (a glyph cut by the picture's edge would reach it).
TEST_F(CTestLineaire, TexteDansLaBandeSousLesBarres) {
    struct Cas {
        eTYPECODEBARRE eType;
        const wchar_t* pszValeur;
        int w, h;
    };
    for (const Cas& c : {Cas{CB_EAN13, L"400638133393", 400, 120}, Cas{CB_EAN13, L"400638133393", 400, 300},
                         Cas{CB_CODE128, L"ABC123456", 400, 120}, Cas{CB_CODE128, L"ABC123456", 400, 300}}) {
        const std::string sCas = sEtroit(c.pszValeur) + " " + std::to_string(c.w) + "x" + std::to_string(c.h);
        CCodeBarre cl(0);
        ASSERT_EQ(cl.nInit(c.eType, c.pszValeur, tagRECT{0, 0, c.w, c.h}, CB_OPT_TEXTE, 0, 0), 0) << sCas;
        const std::vector<int> v = vPixels(&cl, c.w, c.h);
        ASSERT_EQ(v.size(), static_cast<size_t>(c.w * c.h)) << sCas;
        auto sRang = [&](int y) {
            std::string s(static_cast<size_t>(c.w), '.');
            for (int x = 0; x < c.w; ++x)
                if (v[static_cast<size_t>(y * c.w + x)] != 0xFFFFFF) s[static_cast<size_t>(x)] = '#';
            return s;
        };
        // The bars: the first row with dark pixels and the rows equal to it.
        int yHaut = 0;
        while (yHaut < c.h && sRang(yHaut).find('#') == std::string::npos) ++yHaut;
        ASSERT_LT(yHaut, c.h) << sCas;
        int yBas = yHaut;
        while (yBas + 1 < c.h && sRang(yBas + 1) == sRang(yHaut)) ++yBas;
        ASSERT_GT(yBas - yHaut, c.h / 3) << sCas;
        int nBande = 0, yTexteBas = -1;
        for (int y = yBas + 1; y < c.h; ++y) {
            const std::string s = sRang(y);
            const auto n = std::count(s.begin(), s.end(), '#');
            nBande += static_cast<int>(n);
            if (n) yTexteBas = y;
        }
        EXPECT_GT(nBande, 100) << sCas;
        EXPECT_LT(yTexteBas, c.h - 1) << sCas;
        if (std::getenv("KV_GARDE_IMAGES"))
            bPeintPNG(&cl, c.w, c.h, m_sDossier + "/texte_" + std::to_string(c.eType) + "_" + std::to_string(c.h) + ".png");
    }
}
