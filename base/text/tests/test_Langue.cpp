// Code pages, character sets, languages and nations: spot rows, the cases
// that matter, invariants across the tables, and python3 as a peer for the
// code-page codecs and the Windows locale identifiers.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "base/runtime/DLLExecution.h"
#include "base/testing/TestSupport.h"
#include "base/text/Langue.h"
#include "base/text/STOCAW.h"
#include "host/services/HostInfoLocale.h"

namespace {

// Runs a python3 script and gives its standard output (nullopt when python3
// could not be run).
std::optional<std::string> sExecutePython(const std::string& sScript) {
    char szModele[] = "/tmp/kvlangueXXXXXX";
    const int fd = mkstemp(szModele);
    if (fd < 0) return std::nullopt;
    close(fd);
    {
        std::ofstream f(szModele);
        f << sScript;
    }
    std::string sCommande = std::string("/usr/bin/python3 ") + szModele;
    FILE* p = popen(sCommande.c_str(), "r");
    std::string sSortie;
    if (p) {
        char sz[4096];
        size_t n;
        while ((n = fread(sz, 1, sizeof sz, p)) > 0) sSortie.append(sz, n);
    }
    const int rc = p ? pclose(p) : -1;
    std::remove(szModele);
    if (rc != 0) return std::nullopt;
    return sSortie;
}

std::map<int, std::string> LitLignesNumerotees(const std::string& s) {
    std::map<int, std::string> m;
    std::istringstream in(s);
    int n;
    std::string sValeur;
    while (in >> n >> sValeur) m[n] = sValeur;
    return m;
}

}  // namespace

// ---- Character sets and code pages ----

TEST(CharsetCodePage, CasesAndUnknownValues) {
    struct {
        int nCharset;
        unsigned nCodePage;
    } const tabCharset[] = {
        {0, 1252}, {255, 1252}, {128, 932}, {130, 1361}, {238, 1250}, {65001, 65001},
        {1, 0},    {127, 0},    {2, 0},     {-1, 0},     {1252, 0},
    };
    for (const auto& c : tabCharset) EXPECT_EQ(dwGetCodePageFromCharset(c.nCharset), c.nCodePage) << c.nCharset;

    struct {
        int nCodePage;
        int nCharset;
    } const tabCodePage[] = {
        {1252, 0}, {0, 127}, {1361, 130}, {874, 222}, {65001, 65001}, {437, -1}, {1200, -1}, {-1, -1}, {20127, -1},
    };
    for (const auto& c : tabCodePage) EXPECT_EQ(nGetCharsetFromCodePage(c.nCodePage), c.nCharset) << c.nCodePage;
}

// Every code page that has a character set comes back from it; every
// character set that has a code page comes back too, except 255 (OEM), which
// shares 1252 with the Western set 0.
TEST(CharsetCodePage, RoundTrips) {
    int nCodePages = 0;
    for (int cp = -2; cp <= 70000; ++cp) {
        const int nCharset = nGetCharsetFromCodePage(cp);
        if (nCharset == -1) continue;
        ++nCodePages;
        EXPECT_EQ(dwGetCodePageFromCharset(nCharset), static_cast<unsigned>(cp)) << cp;
    }
    EXPECT_EQ(nCodePages, 17);

    int nCharsets = 0;
    for (int cs = -2; cs <= 70000; ++cs) {
        const unsigned cp = dwGetCodePageFromCharset(cs);
        if (cp == 0) continue;
        ++nCharsets;
        EXPECT_EQ(nGetCharsetFromCodePage(static_cast<int>(cp)), cs == 255 ? 0 : cs) << cs;
    }
    EXPECT_EQ(nCharsets, 17);
    // 127 comes from code page 0 and goes back to it.
    EXPECT_EQ(dwGetCodePageFromCharset(nGetCharsetFromCodePage(0)), 0u);
}

// Each character set's code page must be the python codec that holds a
// letter of that script, and (for the non-Western sets) Windows-1252 must
// not hold it: catches swapped or mistyped code pages.
TEST(CharsetCodePage, CodePagesMatchPythonCodecs) {
    struct {
        int nCharset;
        const char* pszLettre;  // python literal
    } const tab[] = {
        {0, "\\u00e9"},     {255, "\\u00e9"},   {128, "\\u3042"},   {129, "\\ud55c"},   {130, "\\ud55c"},
        {134, "\\u8fd9"},   {136, "\\u9019"},   {161, "\\u03b1"},   {162, "\\u011f"},   {163, "\\u01b0"},
        {177, "\\u05d0"},   {178, "\\u0639"},   {186, "\\u0117"},   {204, "\\u0416"},   {222, "\\u0e01"},
        {238, "\\u0151"},   {65001, "\\u0416"},
    };
    std::string sScript = "import codecs\ncas = [\n";
    for (const auto& c : tab)
        sScript += "  (" + std::to_string(c.nCharset) + ", " + std::to_string(dwGetCodePageFromCharset(c.nCharset)) +
                   ", '" + c.pszLettre + "'),\n";
    sScript += R"(]
def tient(cp, s):
    try:
        s.encode('cp%d' % cp)
        return True
    except Exception:
        return False
for cs, cp, s in cas:
    codecs.lookup('cp%d' % cp)
    print(cs, '%d-%d' % (tient(cp, s), tient(1252, s)))
)";
    const std::optional<std::string> sSortie = sExecutePython(sScript);
    ASSERT_TRUE(sSortie.has_value()) << "python3 failed";
    const std::map<int, std::string> m = LitLignesNumerotees(*sSortie);
    ASSERT_EQ(m.size(), std::size(tab));
    for (const auto& c : tab) {
        const bool bOuest = c.nCharset == 0 || c.nCharset == 255;
        EXPECT_EQ(m.at(c.nCharset), bOuest ? "1-1" : "1-0") << c.nCharset;
    }
}

// ---- Language identifiers ----

TEST(LanguageID, CharsetFromLanguageCases) {
    struct {
        unsigned nLangId;
        int nCharset;
    } const tab[] = {
        {0x0C1A, 204},  {0x081A, 238}, {0x041A, 238}, {0x0404, 136}, {0x0804, 134}, {0x0C04, 134},
        {0x0419, 204},  {0x0423, 204}, {0x0401, 178}, {0x0411, 128}, {0x0412, 129}, {0x042B, 65001},
        {0x0437, 65001}, {0x0843, 204}, {0x0443, 238}, {0x041C, 238}, {0x0427, 186}, {0x0409, 0},
        {0x040C, 0},    {0x0400, 0},   {0x0000, 0},   {0x03FF, 0},
    };
    for (const auto& c : tab) {
        EXPECT_EQ(nGetCharsetFromLanguage(static_cast<unsigned short>(c.nLangId)), c.nCharset) << std::hex << c.nLangId;
        EXPECT_EQ(GetCharSetFromLanguageID(c.nLangId), c.nCharset) << std::hex << c.nLangId;
    }
    // Bits above the language identifier (sort order of an LCID) are ignored.
    EXPECT_EQ(GetCharSetFromLanguageID(0x00050C1A), 204);
    EXPECT_EQ(GetCharSetFromLanguageID(0x00010404), 136);
}

// The language of a character set leads back to it, except Johab, which
// shares Korean with the Hangul set.
TEST(LanguageID, LanguageOfCharsetLeadsBack) {
    int nConnus = 0;
    for (int cs = 0; cs <= 256; ++cs) {
        const unsigned short w = wGetLanguageID(cs);
        if (w == 0) continue;
        ++nConnus;
        EXPECT_EQ(nGetCharsetFromLanguage(w), cs == 130 ? 129 : cs) << cs;
    }
    EXPECT_EQ(nConnus, 14);
    EXPECT_EQ(wGetLanguageID(65001), 0);
    EXPECT_EQ(wGetLanguageID(0), 0);
    EXPECT_EQ(wGetLanguageID(238), 0x0015);  // Polish stands for Central European
}

// ---- Nations ----

TEST(Nation, FromWindowsLanguageCases) {
    struct {
        int nPrimaire, nSous, nNation;
    } const tab[] = {
        {0x09, 1, 2},   {0x09, 2, 3},   {0x09, 3, 4},   {0x09, 4, 3},  {0x09, 5, 3},   {0x09, 6, 30},
        {0x09, 7, 3},   {0x09, 0, 3},   {0x0C, 3, 9},   {0x0C, 1, 5},  {0x0C, 2, 5},   {0x16, 1, 15},
        {0x16, 2, 14},  {0x04, 1, 22},  {0x04, 2, 23},  {0x1A, 1, 25}, {0x1A, 2, 36},  {0x1A, 3, 36},
        {0x1A, 4, 25},  {0x59, 1, 49},  {0x5A, 1, 0},   {0x17, 1, 0},  {0x1C, 1, 0},   {0x00, 0, 0},
        {-1, 1, 0},     {0x3FF, 1, 0},  {0x03, 1, 45},  {0x36, 1, 42},
    };
    for (const auto& c : tab)
        EXPECT_EQ(nLangueVersNation(c.nPrimaire, c.nSous), c.nNation) << std::hex << c.nPrimaire << " " << c.nSous;
}

TEST(Nation, FromLocaleNameCases) {
    struct {
        const wchar_t* psz;
        int nNation;
    } const tab[] = {
        {L"en-AU", 4},  {L"en-au", 3}, {L"en-US", 3}, {L"en", 3},    {L"en-AU.UTF-8", 3}, {L"xx", -1},
        {L"", 0},       {nullptr, 0},  {L"pt-BR", 14}, {L"fr-CA", 5}, {L"FR", -1},         {L"f", -1},
        {L"iw-IL", 28}, {L"he-IL", -1}, {L"sh", 25},   {L"hr-HR", 25}, {L"sd", 49},         {L"hi-IN", 50},
        {L"no", 13},    {L"nb-NO", -1}, {L"zh-TW", 23}, {L"de_DE", 1},
    };
    for (const auto& c : tab) EXPECT_EQ(nLocaleVersNation(c.psz), c.nNation) << (c.psz ? c.psz : L"(null)");
}

// Every two-letter name gives -1 or a nation that exists; 43 prefixes are known.
TEST(Nation, LocalePrefixesGiveValidNations) {
    int nConnus = 0;
    std::set<int> nations;
    for (wchar_t a = L'a'; a <= L'z'; ++a)
        for (wchar_t b = L'a'; b <= L'z'; ++b) {
            const wchar_t sz[] = {a, b, 0};
            const int n = nLocaleVersNation(sz);
            if (n == -1) continue;
            ++nConnus;
            nations.insert(n);
            EXPECT_TRUE(bNationValide(n)) << n;
        }
    EXPECT_EQ(nConnus, 43);
    EXPECT_EQ(nations.size(), 42u);  // "hr" and "sh" share Croatian
}

TEST(Nation, ValidNumbers) {
    for (int n = -5; n <= 300; ++n)
        EXPECT_EQ(bNationValide(n), (n >= 1 && n <= 50) || (n >= 201 && n <= 215)) << n;
}

// ---- Language enumeration ----

TEST(ListeLangue, SpotRowsAndDefaults) {
    EXPECT_EQ(CListeLangueTables::s_eKLToLangue(5), LANGUE_FRANCAIS);
    EXPECT_EQ(CListeLangueTables::s_nLangueToKL(LANGUE_FRANCAIS), 5);
    EXPECT_EQ(CListeLangueTables::s_eKLToLangue(100), LANGUE_INCONNUE);
    EXPECT_EQ(CListeLangueTables::s_eKLToLangue(0), LANGUE_INCONNUE);
    EXPECT_EQ(CListeLangueTables::s_eKLToLangue(-1), LANGUE_INCONNUE);
    EXPECT_EQ(CListeLangueTables::s_eKLToLangue(215), LANGUE_SUPPLEMENTAIRE_15);
    EXPECT_EQ(CListeLangueTables::s_eKLToLangue(20), LANGUE_SANS_LOCALE);

    EXPECT_EQ(CListeLangueTables::s_LCIDLangue(LANGUE_ANGLAIS_IRLANDE), 0x1809u);
    EXPECT_EQ(CListeLangueTables::s_LCIDLangue(LANGUE_SERBE_LATIN), 0x041Au);  // Croatian's, kept
    EXPECT_EQ(CListeLangueTables::s_LCIDLangue(LANGUE_SUPPLEMENTAIRE_1), 0x0400u);
    EXPECT_EQ(CListeLangueTables::s_nLangueToCharSet(LANGUE_BIELORUSSE), 238);  // not 204, kept
    EXPECT_EQ(CListeLangueTables::s_nLangueToCharSet(LANGUE_RUSSE), 204);
    EXPECT_EQ(CListeLangueTables::s_nLangueToCharSet(LANGUE_SANS_LOCALE), 238);
    EXPECT_EQ(CListeLangueTables::s_nLangueToCharSet(LANGUE_HINDI), 1);
    EXPECT_EQ(CListeLangueTables::s_nGetIndiceTabInfoCoupleUnicode(LANGUE_FRANCAIS), 76);
    EXPECT_EQ(CListeLangueTables::s_nGetIndiceTabInfoCoupleUnicode(LANGUE_ARABE), 0);
    EXPECT_EQ(CListeLangueTables::s_nGetIndiceTabInfoCoupleUnicode(LANGUE_BENGALI), 34);
    EXPECT_EQ(CListeLangueTables::s_nGetIndiceTabInfoCoupleUnicode(LANGUE_SINDHI), 34);
    EXPECT_EQ(CListeLangueTables::s_nGetIndiceTabInfoCoupleUnicode(LANGUE_CHINOIS_TAIWAN), 133);
    EXPECT_EQ(CListeLangueTables::s_nGetIndiceTabInfoCoupleUnicode(LANGUE_HINDI), 81);

    for (int e : {-1000, -1, 0, 66, 1000}) {
        const eLANGUE eLangue = static_cast<eLANGUE>(e);
        EXPECT_EQ(CListeLangueTables::s_LCIDLangue(eLangue), 1024u) << e;
        EXPECT_EQ(CListeLangueTables::s_nLangueToKL(eLangue), 0) << e;
        EXPECT_EQ(CListeLangueTables::s_nLangueToCharSet(eLangue), 0) << e;
        EXPECT_EQ(CListeLangueTables::s_nGetIndiceTabInfoCoupleUnicode(eLangue), 76) << e;
    }
    for (int e = 1; e <= 15; ++e) EXPECT_EQ(CListeLangueTables::s_nLangueToCharSet(static_cast<eLANGUE>(e)), 0) << e;
    for (int e : {19, 30, 62, 64}) {
        const eLANGUE eLangue = static_cast<eLANGUE>(e);
        EXPECT_EQ(CListeLangueTables::s_LCIDLangue(eLangue), 1024u) << e;
        EXPECT_EQ(CListeLangueTables::s_nLangueToCharSet(eLangue), 1) << e;
    }
}

// Nations and languages are one to one: the 65 languages cover the 65 nation
// numbers.
TEST(ListeLangue, NationsAreValidAndOneToOne) {
    std::set<int> nations;
    for (int e = LANGUE_PREMIERE; e <= LANGUE_DERNIERE; ++e) {
        const eLANGUE eLangue = static_cast<eLANGUE>(e);
        const int nNation = CListeLangueTables::s_nLangueToKL(eLangue);
        EXPECT_TRUE(bNationValide(nNation)) << e;
        EXPECT_EQ(CListeLangueTables::s_eKLToLangue(nNation), eLangue) << e;
        nations.insert(nNation);
    }
    EXPECT_EQ(nations.size(), 65u);
    for (int n = -5; n <= 300; ++n) EXPECT_EQ(CListeLangueTables::s_eKLToLangue(n) != LANGUE_INCONNUE, bNationValide(n)) << n;
}

// A language's nation is the one its locale identifier gives, and so is its
// character set, apart from the rows kept as they are: Serbian (Latin) with
// the Croatian identifier, Belarusian with 238, and the rows without a
// locale or with the default character set.
TEST(ListeLangue, RowsAgreeWithLanguageIdentifiers) {
    for (int e = LANGUE_PREMIERE; e <= LANGUE_DERNIERE; ++e) {
        const eLANGUE eLangue = static_cast<eLANGUE>(e);
        const unsigned nLCID = CListeLangueTables::s_LCIDLangue(eLangue);
        if (nLCID == 0x0400) continue;
        const int nNationLCID = nLangueVersNation(nLCID & 0x3FF, nLCID >> 10);
        const int nCharsetLCID = GetCharSetFromLanguageID(nLCID);
        if (eLangue == LANGUE_SERBE_LATIN) {
            EXPECT_EQ(nNationLCID, NATION_CROATE);
            EXPECT_EQ(CListeLangueTables::s_nLangueToKL(eLangue), NATION_SERBE);
        } else {
            EXPECT_EQ(nNationLCID, CListeLangueTables::s_nLangueToKL(eLangue)) << e;
        }
        const int nCharset = CListeLangueTables::s_nLangueToCharSet(eLangue);
        if (nCharset == CHARSET_KV_DEFAUT) continue;
        if (eLangue == LANGUE_BIELORUSSE) {
            EXPECT_EQ(nCharsetLCID, 204);
            EXPECT_EQ(nCharset, 238);
        } else {
            EXPECT_EQ(nCharsetLCID, nCharset) << e;
        }
    }
}

// The locale identifiers against python's table of Windows locales. Sindhi
// (0x0459) is not in python's table and is left out.
TEST(ListeLangue, LocaleIdentifiersMatchPython) {
    const std::map<int, const char*> attendu = {
        {1, "fr_FR"},  {2, "en_GB"},  {3, "de_DE"},  {4, "en_US"},  {5, "en_AU"},  {6, "fr_CA"},  {7, "da_DK"},
        {8, "es_ES"},  {9, "fi_FI"},  {10, "is_IS"}, {11, "it_IT"}, {12, "nl_NL"}, {13, "nb_NO"}, {14, "pt_PT"},
        {15, "pt_BR"}, {16, "ru_RU"}, {17, "sv_SE"}, {18, "cs_CZ"}, {31, "ar_SA"}, {33, "bg_BG"}, {34, "zh_TW"},
        {35, "zh_CN"}, {36, "ko_KR"}, {37, "hr_HR"}, {38, "et_EE"}, {39, "el_GR"}, {40, "he_IL"}, {41, "hu_HU"},
        {42, "en_IE"}, {43, "ja_JP"}, {44, "lv_LV"}, {45, "lt_LT"}, {46, "pl_PL"}, {47, "ro_RO"},
        {48, "hr_HR"},  // Serbian (Latin) carries the Croatian identifier
        {49, "sk_SK"}, {50, "sl_SI"}, {51, "th_TH"}, {52, "tr_TR"}, {53, "vi_VN"}, {54, "af_ZA"}, {55, "bn_IN"},
        {56, "be_BY"}, {57, "ca_ES"}, {58, "id_ID"}, {59, "mk_MK"}, {60, "pa_IN"}, {65, "hi_IN"},
    };
    std::string sScript = "import locale\nfor e, l in [";
    for (const auto& [e, psz] : attendu)
        sScript += "(" + std::to_string(e) + "," + std::to_string(CListeLangueTables::s_LCIDLangue(static_cast<eLANGUE>(e))) + "),";
    sScript += "]:\n    print(e, locale.windows_locale.get(l, '?'))\n";
    const std::optional<std::string> sSortie = sExecutePython(sScript);
    ASSERT_TRUE(sSortie.has_value()) << "python3 failed";
    const std::map<int, std::string> m = LitLignesNumerotees(*sSortie);
    ASSERT_EQ(m.size(), attendu.size());
    for (const auto& [e, psz] : attendu) EXPECT_EQ(m.at(e), psz) << e;
    // The rows python does not know, or that have no locale.
    EXPECT_EQ(CListeLangueTables::s_LCIDLangue(LANGUE_SINDHI), 0x0459u);
    EXPECT_EQ(CListeLangueTables::s_LCIDLangue(LANGUE_SANS_LOCALE), 0x0400u);
}

// ---- Code page of the 8-bit string types ----

namespace {

// Installs a stand-in locale service with the given code page for the test,
// and puts the previous one back.
class PrepareConversionTest : public CFixtureLocale {
protected:
    void SetUp() override {
        CFixtureLocale::SetUp();
        m_locale.SetCodePage(932);
    }
};

constexpr uint32_t kInchange = 0xDEADu;

}  // namespace

TEST_F(PrepareConversionTest, AnsiToUnicodeTypes) {
    struct {
        unsigned nType;
        int bToWide;
        unsigned nResultat;
        uint32_t nCodePage;  // kInchange: not touched
        bool bConnu;
    } const tab[] = {
        {18, 1, 19, kInchange, true},   {18, 0, 18, kInchange, true},   {110, 1, 16, kInchange, true},
        {110, 0, 110, kInchange, true}, {121, 1, 16, 1252, true},       {121, 0, 16, 1252, true},
        {122, 1, 16, 1252, true},       {122, 0, 110, 1252, true},      {126, 0, 16, 0, true},
        {127, 1, 16, 0, true},          {127, 0, 110, 0, true},         {130, 0, 16, 932, true},
        {131, 1, 16, 932, true},        {131, 0, 110, 932, true},       {16, 1, 16, kInchange, false},
        {19, 0, 19, kInchange, false},  {0, 1, 0, kInchange, false},    {123, 0, 123, kInchange, false},
        {0x1000 + 121, 0, 0x1000 + 121, kInchange, false},
    };
    for (const auto& c : tab) {
        for (int bMark : {0, 1}) {
            STOCAW st;
            st.nCodePage = kInchange;
            unsigned nFlags = 0x3;
            EXPECT_EQ(PrepareConversionAnsiUnicode(c.nType, nFlags, st, c.bToWide, bMark), c.nResultat)
                << c.nType << " " << c.bToWide;
            EXPECT_EQ(st.nCodePage, c.nCodePage) << c.nType;
            EXPECT_EQ(nFlags, (bMark && c.bConnu) ? 0x43u : 0x3u) << c.nType << " mark " << bMark;
        }
    }
}

TEST_F(PrepareConversionTest, UnicodeToAnsiTypes) {
    struct {
        unsigned short nType;
        bool bResultat;
        uint32_t nCodePage;
    } const tab[] = {
        {121, true, 1252}, {122, true, 1252}, {126, true, 0},          {127, true, 0},
        {130, true, 932},  {131, true, 932},  {18, false, kInchange},   {110, false, kInchange},
        {16, false, kInchange}, {128, false, kInchange},
    };
    for (const auto& c : tab) {
        STOCAW st;
        st.nCodePage = kInchange;
        EXPECT_EQ(PrepareConversionUnicodeAnsi(c.nType, st), c.bResultat) << c.nType;
        EXPECT_EQ(st.nCodePage, c.nCodePage) << c.nType;
    }
}

// Without a locale service the current code page is 0.
TEST_F(PrepareConversionTest, CurrentCodePageWithoutLocaleService) {
    CInformationDLL::ms_piInfoLocale = nullptr;
    STOCAW st;
    st.nCodePage = kInchange;
    EXPECT_TRUE(PrepareConversionUnicodeAnsi(130, st));
    EXPECT_EQ(st.nCodePage, 0u);
    unsigned nFlags = 0;
    st.nCodePage = kInchange;
    EXPECT_EQ(PrepareConversionAnsiUnicode(131, nFlags, st, 0, 0), 110u);
    EXPECT_EQ(st.nCodePage, 0u);
    EXPECT_EQ(st.dwReserve[0], 0u);
}

// ---- Process locale ----

TEST(ChangeLocale, LocaleNames) {
    struct {
        int nCharset;
        const char* pszNom;  // null: nothing is changed
    } const tab[] = {
        {161, "greek_greece.1253"}, {162, "turkey_turkish.1254"}, {177, ".1255"},  {178, ".1256"},
        {204, "russian_russia.1251"}, {0, nullptr}, {1, nullptr}, {128, nullptr}, {238, nullptr},
        {255, nullptr}, {65001, nullptr}, {999, nullptr},
    };
    for (const auto& c : tab) {
        char sz[64] = "x";
        EXPECT_EQ(_bNomLocaleCharset(c.nCharset, sz, sizeof sz), c.pszNom != nullptr) << c.nCharset;
        EXPECT_STREQ(sz, c.pszNom ? c.pszNom : "") << c.nCharset;
    }
    // A buffer too short for the name and its zero gets an empty name.
    char szPetit[5] = "abc";
    EXPECT_FALSE(_bNomLocaleCharset(177, szPetit, sizeof szPetit));
    EXPECT_STREQ(szPetit, "");
    EXPECT_FALSE(_bNomLocaleCharset(177, nullptr, 64));
}

namespace {

// Keeps the process locale and LOCPATH, and gives them back.
class ChangeLocaleTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_sLocale = std::setlocale(LC_ALL, nullptr);
        const char* psz = std::getenv("LOCPATH");
        if (psz) m_sLocPath = psz;
    }
    void TearDown() override {
        std::setlocale(LC_ALL, m_sLocale.c_str());
        if (m_sLocPath)
            setenv("LOCPATH", m_sLocPath->c_str(), 1);
        else
            unsetenv("LOCPATH");
        if (!m_sDossier.empty()) std::filesystem::remove_all(m_sDossier);
    }

    std::string m_sLocale;
    std::optional<std::string> m_sLocPath;
    std::filesystem::path m_sDossier;
};

}  // namespace

// Character sets without a locale name change nothing; names the platform
// does not know leave the locale as it was.
TEST_F(ChangeLocaleTest, UnknownNamesLeaveTheLocale) {
    for (int nCharset : {0, 1, 128, 238, 255, 65001, -1}) {
        EXPECT_EQ(ChangeLocale(nCharset), nullptr) << nCharset;
        EXPECT_EQ(std::string(std::setlocale(LC_ALL, nullptr)), m_sLocale);
    }
    unsetenv("LOCPATH");
    for (int nCharset : {161, 162, 177, 178, 204}) {
        EXPECT_EQ(ChangeLocale(nCharset), nullptr) << nCharset;
        EXPECT_EQ(std::string(std::setlocale(LC_ALL, nullptr)), m_sLocale);
    }
}

// With a locale installed under the name asked for, the platform switches to
// it and its answer is handed back.
TEST_F(ChangeLocaleTest, KnownNameSwitchesTheLocale) {
    const std::filesystem::path source = "/usr/lib/locale/C.utf8";
    if (!std::filesystem::is_directory(source)) GTEST_SKIP() << "no compiled C.utf8 locale";
    char szModele[] = "/tmp/kvlocaleXXXXXX";
    ASSERT_NE(mkdtemp(szModele), nullptr);
    m_sDossier = szModele;
    std::filesystem::copy(source, m_sDossier / ".1255", std::filesystem::copy_options::recursive);
    setenv("LOCPATH", szModele, 1);

    const char* psz = ChangeLocale(177);
    ASSERT_NE(psz, nullptr);
    EXPECT_STREQ(psz, ".1255");
    EXPECT_STREQ(std::setlocale(LC_ALL, nullptr), ".1255");
    EXPECT_EQ(ChangeLocale(178), nullptr);  // ".1256" is not installed
    EXPECT_STREQ(std::setlocale(LC_ALL, nullptr), ".1255");
}
