#include <gtest/gtest.h>

#include <cwchar>
#include <sstream>
#include <string>
#include <vector>

#include "base/containers/Tableau.h"
#include "base/strings/kldstr.h"
#include "sql/testing/FixtureServicesSQL.h"
#include "sql/types/ConversionTypes.h"
#include "sql/types/GetType.h"
#include "sql/types/MapTypeRubrique.h"

namespace {

// The catalogue as the type definitions give it, one row per code: code,
// size, integer digits, decimals, flags, language type, name resource, value
// size, longest ANSI text, SQL type text ("none": no text).
const wchar_t* const ROWS[] = {
    L"2|50|0|0|0x2041|18|28097|-1|-1|VARCHAR ( %u )",
    L"3|2|4|0|0x4|7|28107|2|6|SMALLINT",
    L"4|1|2|0|0x4|6|28050|1|4|TINYINT",
    L"5|4|9|0|0x4|8|28051|4|11|INTEGER",
    L"6|4|5|2|0x2|11|28073|4|40|FLOAT",
    L"7|8|13|2|0x2|12|28074|8|50|DOUBLE PRECISION",
    L"8|2|5|0|0x304|3|28047|2|5|none",
    L"9|2|4|0|0x1004|3|28099|2|5|SMALLINT UNSIGNED",
    L"10|6|0|0|0x1|23|28045|-1|6|none",
    L"11|4|0|0|0x41|129|28049|-1|9|TIME",
    L"12|1|0|0|0x1|17|28109|1|1|CHARACTER",
    L"13|8|10|2|0x2|12|28075|8|50|none",
    L"14|8|0|0|0x1|128|28046|-1|8|DATE",
    L"15|4|0|0|0x308|19|28108|8|-1|none",
    L"16|4|0|0|0x308|29|28057|8|-1|none",
    L"17|10|17|6|0x802|10|28065|10|26|MONEY",
    L"18|4|0|0|0x310|29|28058|8|-1|none",
    L"23|260|0|0|0x2241|23|28054|8|-1|none",
    L"24|8|19|0|0x684|9|28053|8|20|none",
    L"25|8|19|0|0x4|9|28052|8|20|BIGINT",
    L"26|4|9|0|0x1004|4|28100|4|10|INTEGER UNSIGNED",
    L"27|8|19|0|0x1004|5|28101|8|20|BIGINT UNSIGNED",
    L"28|50|0|0|0x2060|28|28043|-1|-1|VARBINARY ( %u )",
    L"29|8|0|0|0x208|19|28064|8|-1|TEXT",
    L"30|8|0|0|0x310|29|28059|8|-1|BLOB",
    L"33|4|10|0|0x304|8|28048|4|10|none",
    L"34|8|0|0|0x84|26|28105|8|17|DATETIME",
    L"35|8|0|0|0x84|27|28106|8|20|none",
    L"36|1|2|0|0x1004|2|28098|1|3|TINYINT UNSIGNED",
    L"37|1|1|0|0x4|1|28110|1|1|none",
    L"38|4|9|0|0x684|8|28404|4|10|none",
    L"39|50|0|0|0x6041|110|25564|-1|-1|NVARCHAR ( %u )",
    L"40|8|0|0|0x4208|16|25549|8|-1|NTEXT",
    L"41|16|32|6|0x2|13|25550|-1|18|NUMBER ( %u  , %u )",
    L"42|4|0|0|0x8000|135|25909|4|-1|none",
    L"43|4|0|0|0x8040|136|25910|-1|-1|none",
    L"44|16|0|0|0x10000|154|25972|16|16|UUID",
    L"45|32|0|0|0x10000|155|25973|32|32|UUID256",
    L"46|16|0|0|0x10600|154|25974|16|16|UUID AUTOGENERATE",
    L"47|32|0|0|0x10600|155|25975|32|32|UUID256 AUTOGENERATE",
    L"48|8|0|0|0x200|19|25979|-1|-1|JSON",};

struct STRow {
    int nCode, nTaille, nEntiers, nDecimales;
    unsigned dwFlags;
    int nKL, nRes, nTailleValeur, nMaxAnsi;
    std::wstring sSQL;
};

STRow Lit(const wchar_t* psz) {
    std::wstring s(psz);
    std::vector<std::wstring> v;
    size_t p = 0;
    for (size_t q; (q = s.find(L'|', p)) != std::wstring::npos; p = q + 1) v.push_back(s.substr(p, q - p));
    v.push_back(s.substr(p));
    return STRow{std::stoi(v[0]), std::stoi(v[1]), std::stoi(v[2]), std::stoi(v[3]),
                 static_cast<unsigned>(std::stoul(v[4], nullptr, 16)), std::stoi(v[5]), std::stoi(v[6]),
                 std::stoi(v[7]), std::stoi(v[8]), v[9]};
}

// The result type of two item types, row by row, columns 2 to 48 without the
// codes outside the catalogue.
const char* const AGG[] = {
    "2:2 2 2 2 2 2 2 2 2 2 2 2 2 29 29 2 30 30 2 2 2 2 28 29 30 2 2 2 2 2 2 39 40 2 2 28 2 2 2 2 2",
    "3:2 3 3 5 7 7 5 5 2 2 2 7 2 29 29 17 30 30 25 25 25 25 28 29 30 25 2 2 3 3 5 39 40 41 26 28 2 2 2 2 48",
    "4:2 3 4 5 7 7 5 5 2 2 2 7 2 29 29 17 30 30 25 25 25 25 28 29 30 25 2 2 3 4 5 39 40 41 25 28 2 2 2 2 48",
    "5:2 5 5 5 7 7 5 5 2 2 2 7 2 29 29 17 30 30 25 25 25 41 28 29 30 25 2 2 5 5 5 39 40 41 25 28 2 2 2 2 48",
    "6:2 7 7 7 6 7 7 7 2 2 2 7 2 29 29 7 30 30 7 7 7 7 28 29 30 7 2 2 6 6 7 39 40 41 7 28 2 2 2 2 48",
    "7:2 7 7 7 7 7 7 7 2 2 2 7 2 29 29 7 30 30 7 7 7 7 28 29 30 7 2 2 7 7 7 39 40 41 7 28 2 2 2 2 48",
    "8:2 5 5 5 7 7 8 5 2 2 2 7 2 29 29 17 30 30 25 25 25 25 28 29 30 25 2 2 5 5 5 39 40 41 25 28 2 2 2 2 48",
    "9:2 5 5 5 7 7 5 9 2 2 2 7 2 29 29 17 30 30 25 25 26 27 28 29 30 25 2 2 9 9 5 39 40 41 25 28 2 2 2 2 48",
    "10:2 2 2 2 2 2 2 2 10 34 2 2 14 29 29 2 30 30 2 2 2 2 28 29 30 2 34 2 2 2 2 39 40 2 2 28 2 2 2 2 2",
    "11:2 2 2 2 2 2 2 2 34 11 2 2 34 29 29 2 30 30 2 2 2 2 28 29 30 2 34 2 2 2 2 39 40 2 2 28 2 2 2 2 2",
    "12:2 2 2 2 2 2 2 2 2 2 12 2 2 29 29 2 30 30 2 2 2 2 28 29 30 2 2 2 2 2 2 39 40 2 2 28 2 2 2 2 2",
    "13:2 7 7 7 7 7 7 7 2 2 2 13 2 29 29 7 30 30 7 7 7 7 28 29 30 7 2 2 7 7 7 39 40 41 7 28 2 2 2 2 48",
    "14:2 2 2 2 2 2 2 2 14 34 2 2 14 29 29 2 30 30 2 2 2 2 28 29 30 2 34 2 2 2 2 39 40 2 2 28 2 2 2 2 2",
    "15:29 29 29 29 29 29 29 29 29 29 29 29 29 15 29 29 30 30 29 29 29 29 30 29 30 29 29 29 29 29 29 40 40 29 29 30 29 29 29 29 29",
    "16:29 29 29 29 29 29 29 29 29 29 29 29 29 29 16 29 30 30 29 29 29 29 30 29 30 29 29 29 29 29 29 40 40 29 29 28 29 29 29 29 29",
    "17:2 17 17 17 7 7 17 17 2 2 2 7 2 29 29 17 30 30 41 41 17 41 28 29 30 41 2 2 17 17 17 39 40 41 17 28 2 2 2 2 48",
    "18:30 30 30 30 30 30 30 30 30 30 30 30 30 30 30 30 18 30 30 30 30 30 30 30 30 30 30 30 30 30 30 30 30 30 30 30 30 30 30 30 30",
    "23:30 30 30 30 30 30 30 30 30 30 30 30 30 30 30 30 30 23 30 30 30 30 30 30 30 30 30 30 30 30 30 30 30 30 30 30 30 30 30 30 30",
    "24:2 25 25 25 7 7 25 25 2 2 2 7 2 29 29 41 30 30 24 25 25 41 28 29 30 25 2 2 25 25 25 39 40 41 25 28 2 2 2 2 48",
    "25:2 25 25 25 7 7 25 25 2 2 2 7 2 29 29 41 30 30 25 25 25 41 28 29 30 25 2 2 25 25 25 39 40 41 25 28 2 2 2 2 48",
    "26:2 25 25 25 7 7 25 26 2 2 2 7 2 29 29 17 30 30 25 25 26 27 28 29 30 25 2 2 26 26 25 39 40 41 26 28 2 2 2 2 48",
    "27:2 25 25 41 7 7 25 27 2 2 2 7 2 29 29 41 30 30 41 41 27 27 28 29 30 41 2 2 27 27 41 39 40 41 27 28 2 2 2 2 48",
    "28:28 28 28 28 28 28 28 28 28 28 28 28 28 30 30 28 30 30 28 28 28 28 28 29 30 28 28 28 28 28 28 28 40 28 28 28 28 28 28 28 28",
    "29:29 29 29 29 29 29 29 29 29 29 29 29 29 29 29 29 30 30 29 29 29 29 29 29 30 29 29 29 29 29 29 40 40 29 29 29 29 29 29 29 29",
    "30:30 30 30 30 30 30 30 30 30 30 30 30 30 30 30 30 30 30 30 30 30 30 30 30 30 30 30 30 30 30 30 30 30 30 30 30 30 30 30 30 30",
    "33:2 25 25 25 7 7 25 25 2 2 2 7 2 29 29 41 30 30 25 25 25 41 28 29 30 33 2 2 25 25 25 39 40 41 25 28 2 2 2 2 48",
    "34:2 2 2 2 2 2 2 2 34 34 2 2 34 29 29 2 30 30 2 2 2 2 28 29 30 2 34 2 2 2 2 39 40 2 2 28 2 2 2 2 2",
    "35:2 2 2 2 2 2 2 2 2 2 2 2 2 29 29 2 30 30 2 2 2 2 28 29 30 2 2 35 2 2 2 39 40 2 2 28 2 2 2 2 2",
    "36:2 3 3 5 6 7 5 9 2 2 2 7 2 29 29 17 30 30 25 25 26 27 28 29 30 25 2 2 36 36 5 39 40 41 26 28 2 2 2 2 48",
    "37:2 3 4 5 6 7 5 9 2 2 2 7 2 29 29 17 30 30 25 25 26 27 28 29 30 25 2 2 36 37 5 39 40 41 26 28 2 2 2 2 48",
    "38:2 5 5 5 7 7 5 5 2 2 2 7 2 29 29 17 30 30 25 25 25 41 28 29 30 25 2 2 5 5 38 39 40 41 25 28 2 2 2 2 48",
    "39:39 39 39 39 39 39 39 39 39 39 39 39 39 40 40 39 30 30 39 39 39 39 28 40 30 39 39 39 39 39 39 39 40 39 39 28 39 39 39 39 39",
    "40:40 40 40 40 40 40 40 40 40 40 40 40 40 40 40 40 30 30 40 40 40 40 40 40 30 40 40 40 40 40 40 40 40 40 40 40 40 40 40 40 40",
    "41:2 41 41 41 41 41 41 41 2 2 2 41 2 29 29 41 30 30 41 41 41 41 28 29 30 41 2 2 41 41 41 39 40 41 41 28 2 2 2 2 48",
    "42:2 26 25 25 7 7 25 25 2 2 2 7 2 29 29 17 30 30 25 25 26 27 28 29 30 25 2 2 26 26 25 39 40 41 42 28 2 2 2 2 2",
    "43:28 28 28 28 28 28 28 28 28 28 28 28 28 30 28 28 30 30 28 28 28 28 28 29 30 28 28 28 28 28 28 28 40 28 28 43 28 28 28 28 28",
    "44:2 2 2 2 2 2 2 2 2 2 2 2 2 29 29 2 30 30 2 2 2 2 28 29 30 2 2 2 2 2 2 39 40 2 2 28 44 2 44 2 2",
    "45:2 2 2 2 2 2 2 2 2 2 2 2 2 29 29 2 30 30 2 2 2 2 28 29 30 2 2 2 2 2 2 39 40 2 2 28 2 45 2 45 2",
    "46:2 2 2 2 2 2 2 2 2 2 2 2 2 29 29 2 30 30 2 2 2 2 28 29 30 2 2 2 2 2 2 39 40 2 2 28 44 2 46 2 2",
    "47:2 2 2 2 2 2 2 2 2 2 2 2 2 29 29 2 30 30 2 2 2 2 28 29 30 2 2 2 2 2 2 39 40 2 2 28 2 45 2 47 2",
    "48:2 48 48 48 48 48 48 48 2 2 2 48 2 29 29 48 30 30 48 48 48 48 28 29 30 48 2 2 48 48 48 39 40 48 2 28 2 2 2 2 48",};

class Catalogue : public CFixtureServicesSQL {
protected:
    void SetUp() override {
        CFixtureServicesSQL::SetUp();
        TYPERUB_Init();
    }
    void TearDown() override {
        TYPERUB_Term();
        CFixtureServicesSQL::TearDown();
    }
};

}  // namespace

TEST_F(Catalogue, EveryRowReadsBackAsDefined) {
    ASSERT_TRUE(TYPERUB_bEstInit());
    EXPECT_EQ(gpclMapType->nGetNbElement(), 41u);
    EXPECT_EQ(gpclMapType->nGetNbAlveole(), 97u);  // the first prime whose half holds 41
    for (const wchar_t* psz : ROWS) {
        const STRow r = Lit(psz);
        SCOPED_TRACE(r.nCode);
        CInfoType cl;
        ASSERT_TRUE(TYPERUB_bGetType(static_cast<eNQTYPES>(r.nCode), cl));
        EXPECT_EQ(cl.m_eType, r.nCode);
        EXPECT_EQ(cl.m_nTaille, r.nTaille);
        EXPECT_EQ(cl.m_nPartieEntiere, r.nEntiers);
        EXPECT_EQ(cl.m_nPartieDecimale, r.nDecimales);
        EXPECT_EQ(cl.m_dwFlags, r.dwFlags);
        EXPECT_EQ(cl.m_wTypeKL, r.nKL);
        EXPECT_EQ(cl.m_nRessourceNom, static_cast<unsigned>(r.nRes));
        EXPECT_EQ(nNQTypeToSize(cl.m_eType), r.nTailleValeur);
        EXPECT_EQ(CGetType::nGetSizeMaxAfterStringAConversion(cl.m_eType), r.nMaxAnsi);
        EXPECT_EQ(CGetType::wGetKLTypeFromNQType(cl.m_eType), r.nKL);
        CXYString<wchar_t> s;
        TypeVersChaine(&s, cl.m_eType, 50, 6);
        std::wstring sAttendu = r.sSQL == L"none" ? L"" : r.sSQL;
        if (sAttendu.find(L"%u") != std::wstring::npos) {
            wchar_t sz[64];
            swprintf(sz, 64, sAttendu.c_str(), 50u, 6u);
            sAttendu = sz;
        }
        EXPECT_EQ(std::wstring(s.pszGet() ? s.pszGet() : L""), sAttendu);
        // Every entry has a display name of its own.
        EXPECT_FALSE(std::wstring(TYPERUB_csGetNomTypeFromNQType(cl.m_eType).pszGet()).empty());
    }
}

TEST_F(Catalogue, CodesOutsideFailAndLeaveTheOutputAlone) {
    for (int n : {0, 1, 19, 20, 21, 22, 31, 32, 49, -1}) {
        CInfoType cl;
        cl.m_nTaille = 77;
        EXPECT_FALSE(TYPERUB_bGetType(static_cast<eNQTYPES>(n), cl)) << n;
        EXPECT_EQ(cl.m_nTaille, 77);
        const CInfoType* pcl = &cl;
        EXPECT_FALSE(TYPERUB_bGetType(static_cast<eNQTYPES>(n), &pcl));
        EXPECT_EQ(pcl, nullptr);
        EXPECT_EQ(nNQTypeToSize(static_cast<eNQTYPES>(n)), -1);
        EXPECT_EQ(std::wstring(TYPERUB_csGetNomTypeFromNQType(static_cast<eNQTYPES>(n)).pszGet()), L"");
    }
    const CInfoType* pcl = nullptr;
    ASSERT_TRUE(TYPERUB_bGetType(NQTYPE_JSON, &pcl));
    EXPECT_EQ(pcl->m_nTaille, 8);
    EXPECT_EQ(pcl->m_wTypeKL, 19);
    // Value sizes and longest texts stop at 47.
    EXPECT_EQ(CGetType::nGetSizeMaxAfterStringAConversion(NQTYPE_JSON), -1);
}

TEST_F(Catalogue, TermEmptiesAndInitTwiceKeepsOne) {
    CMapTypeRubrique* pcl = gpclMapType;
    TYPERUB_Init();
    EXPECT_EQ(gpclMapType, pcl);
    TYPERUB_Term();
    EXPECT_EQ(gpclMapType, nullptr);
    EXPECT_FALSE(TYPERUB_bEstInit());
    CInfoType cl;
    EXPECT_FALSE(TYPERUB_bGetType(NQTYPE_TEXTE, cl));
    const CInfoType* pclInfo = &cl;
    EXPECT_FALSE(TYPERUB_bGetType(NQTYPE_TEXTE, &pclInfo));
    EXPECT_EQ(pclInfo, &cl);  // no catalogue: the output is untouched
    TYPERUB_Term();           // without a catalogue: nothing
    TYPERUB_Init();
    EXPECT_TRUE(TYPERUB_bEstInit());
}

TEST_F(Catalogue, TimeNameDependsOnTheDeclaredSize) {
    const CInfoType* pcl = nullptr;
    ASSERT_TRUE(TYPERUB_bGetType(NQTYPE_HEURE, &pcl));
    const struct {
        unsigned nTaille, nRes;
    } cas[] = {{2, 25459}, {6, 25460}, {8, 25461}, {9, 25462}, {4, 28049}, {0, 28049}};
    for (const auto& c : cas) EXPECT_EQ(pcl->nGetIDResTailleVariable(c.nTaille), c.nRes) << c.nTaille;
    ASSERT_TRUE(TYPERUB_bGetType(NQTYPE_DATE, &pcl));
    EXPECT_EQ(pcl->nGetIDResTailleVariable(8), 28046u);
}

TEST_F(Catalogue, AggregatedTypeTable) {
    std::vector<int> tabColonnes;
    for (int c = 2; c <= 48; ++c)
        if (c < 19 || (c > 22 && c != 31 && c != 32)) tabColonnes.push_back(c);
    ASSERT_EQ(tabColonnes.size(), 41u);
    ASSERT_EQ(sizeof AGG / sizeof AGG[0], 41u);
    std::vector<bool> tabCatalogue(49, false);
    for (const char* psz : AGG) {
        std::istringstream in(psz);
        int a;
        char c;
        in >> a >> c;
        tabCatalogue[a] = true;
        for (int b : tabColonnes) {
            int v;
            in >> v;
            EXPECT_EQ(eGetAggregatedType(static_cast<eNQTYPES>(a), static_cast<eNQTYPES>(b)), v) << a << "," << b;
        }
    }
    for (int a = 0; a <= 48; ++a)
        for (int b = 0; b <= 48; ++b) {
            const auto ea = static_cast<eNQTYPES>(a), eb = static_cast<eNQTYPES>(b);
            EXPECT_EQ(eGetAggregatedType(ea, eb), eGetAggregatedType(eb, ea));
            if ((a != 0 && !tabCatalogue[a]) || (b != 0 && !tabCatalogue[b])) {
                EXPECT_EQ(eGetAggregatedType(ea, eb), 0);
            } else if (a == 0) {
                EXPECT_EQ(eGetAggregatedType(ea, eb), b);
            }
        }
    const struct {
        int a, b, r;
    } cas[] = {{3, 42, 26}, {4, 42, 25}, {2, 43, 28}, {44, 46, 44}, {0, 17, 17}, {16, 43, 28}, {15, 43, 30}};
    for (const auto& c : cas)
        EXPECT_EQ(eGetAggregatedType(static_cast<eNQTYPES>(c.a), static_cast<eNQTYPES>(c.b)), c.r);
}

TEST_F(Catalogue, LanguageAndDataLayerConversions) {
    const struct {
        int nKL, nNQ;
    } cas[] = {{0, 0},   {1, 37},   {2, 36},   {3, 9},    {4, 26},   {5, 27},   {6, 4},    {7, 3},   {8, 5},
               {9, 25},  {10, 17},  {11, 6},   {12, 7},   {13, 41},  {14, 5},   {16, 39},  {17, 12}, {18, 2},
               {19, 2},  {20, 5},   {21, 2},   {22, 2},   {23, 2},   {24, 14},  {25, 11},  {26, 34}, {27, 35},
               {28, 28}, {29, 30},  {30, 5},   {75, 39},  {79, 39},  {80, 5},   {110, 39}, {128, 14}, {129, 11},
               {135, 42}, {136, 43}, {154, 44}, {155, 45}, {156, 5},  {200, 5},  {65535, 5}};
    for (const auto& c : cas) EXPECT_EQ(CGetType::klGetNQTypeFromKLType(static_cast<uint16_t>(c.nKL)), c.nNQ) << c.nKL;
    const int tabH[][2] = {{2, 2},   {3, 3},   {4, 4},   {5, 5},   {6, 6},   {7, 7},   {9, 9},   {11, 11}, {12, 36},
                           {14, 14}, {15, 29}, {17, 17}, {18, 30}, {19, 25}, {20, 27}, {22, 26}, {23, 28}, {24, 34},
                           {26, 12}, {29, 39}, {30, 40}, {31, 41}, {34, 44}, {35, 46}, {36, 45}, {37, 47}, {38, 48},
                           {0, 0},   {1, 0},   {8, 0},   {10, 0},  {13, 0},  {16, 0},  {21, 0},  {25, 0},  {27, 0},
                           {28, 0},  {32, 0},  {33, 0},  {39, 0},  {-5, 0}};
    for (const auto& h : tabH) EXPECT_EQ(eConvertHITEMTYPE2NQTYPES(static_cast<_eHITEMTYPE>(h[0])), h[1]) << h[0];
}

TEST_F(Catalogue, LanguageTypeOfAFileItem) {
    const CInfoType *p24 = nullptr, *p46 = nullptr, *p5 = nullptr;
    ASSERT_TRUE(TYPERUB_bGetType(NQTYPE_IDAUTO8, &p24));
    ASSERT_TRUE(TYPERUB_bGetType(NQTYPE_UUID_AUTO, &p46));
    ASSERT_TRUE(TYPERUB_bGetType(NQTYPE_I4, &p5));
    EXPECT_EQ(p46->eGetKLTypeBase(3, 0), 154);
    EXPECT_EQ(p24->eGetKLTypeBase(3, 0), 8);
    EXPECT_EQ(p24->eGetKLTypeBase(2, 0), 9);
    EXPECT_EQ(p24->eGetKLTypeBase(2, 102), 8);
    EXPECT_EQ(p46->eGetKLTypeBase(1, 0), 154);  // its own language type
    EXPECT_EQ(p5->eGetKLTypeBase(0, 102), 8);
}

TEST(InfoTypeFormat, BuildAnalyseCompressDecompress) {
    const struct {
        int nChiffres, nDecimales, bSigne;
        const wchar_t* pszFormat;
        const wchar_t* pszCompresse;
    } cas[] = {
        {5, 2, 1, L"\u00B199 999,99", L"#\u00B15,2"}, {7, 0, 0, L"9 999 999", L"#7,0"},
        {3, 0, 0, L"999", L"#3,0"},                  {4, 0, 0, L"9 999", L"#4,0"},
        {0, 0, 0, L"", L"#0,0"},                      {19, 0, 1, L"\u00B19 999 999 999 999 999 999", L"#\u00B119,0"},
        {0, 3, 1, L"\u00B1,999", L"#\u00B10,3"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.pszFormat);
        EXPECT_STREQ(CInfoType::s_clGetFormat(c.nChiffres, c.nDecimales, c.bSigne).pszGet(), c.pszFormat);
        int n, d, s;
        EXPECT_EQ(CInfoType::s_bAnalyseFormat(c.pszFormat, &n, &d, &s), c.nChiffres + c.nDecimales > 0);
        EXPECT_EQ(n, c.nChiffres);
        EXPECT_EQ(d, c.nDecimales);
        EXPECT_EQ(s, c.bSigne);
        EXPECT_STREQ(CInfoType::s_clCompressFormat(c.pszFormat).pszGet(), c.pszCompresse);
        EXPECT_STREQ(CInfoType::s_clDecompressFormat(c.pszCompresse).pszGet(), c.pszFormat);
    }
    // Decimals make a format signed; "+" and "-" mark a sign too; text
    // around is ignored.
    int n, d, s;
    EXPECT_TRUE(CInfoType::s_bAnalyseFormat(L"99,9", &n, &d, &s));
    EXPECT_EQ(s, 1);
    EXPECT_TRUE(CInfoType::s_bAnalyseFormat(L"-99 x", &n, &d, &s));
    EXPECT_EQ(n, 2);
    EXPECT_EQ(s, 1);
    EXPECT_FALSE(CInfoType::s_bAnalyseFormat(L"abc", &n, &d, &s));
    EXPECT_STREQ(CInfoType::s_clDecompressFormat(L"").pszGet(), L"");
    EXPECT_STREQ(CInfoType::s_clDecompressFormat(L"999").pszGet(), L"999");
    EXPECT_STREQ(CInfoType::s_clDecompressFormat(L"#-2,1").pszGet(), L"\u00B199,9");
    EXPECT_STREQ(CInfoType::s_clDecompressFormat(L"#3").pszGet(), L"999");
    // A damaged compressed text cannot ask for an enormous format.
    EXPECT_TRUE(CInfoType::s_bAnalyseFormat(CInfoType::s_clDecompressFormat(L"#99999999999,4000").pszGet(), &n, &d, &s));
    EXPECT_EQ(n, 255);
    EXPECT_EQ(d, 255);
}

TEST(FileAndConnectionRules, ByNumber) {
    for (uint16_t g = 0; g < 10; ++g) {
        const bool bAuto = g == 0 || g == 1 || g == 7 || g == 8;
        EXPECT_EQ(CMapTypeRubrique::s_bFichierAccepteIdAuto(g), bAuto);
        EXPECT_EQ(CMapTypeRubrique::s_eTypeCleEtrangereIDAuto(g, NQTYPE_IDAUTO8), bAuto ? NQTYPE_I8 : NQTYPE_AUCUN);
        EXPECT_EQ(CMapTypeRubrique::s_eTypeCleEtrangereIDAuto(g, NQTYPE_IDAUTO4), bAuto ? NQTYPE_I4 : NQTYPE_AUCUN);
        EXPECT_EQ(CMapTypeRubrique::s_eTypeCleEtrangereIDAuto(g, NQTYPE_UUID_AUTO), bAuto ? NQTYPE_UUID : NQTYPE_AUCUN);
        EXPECT_EQ(CMapTypeRubrique::s_eTypeCleEtrangereIDAuto(g, NQTYPE_UUID256_AUTO),
                  bAuto ? NQTYPE_UUID256 : NQTYPE_AUCUN);
        EXPECT_EQ(CMapTypeRubrique::s_eTypeCleEtrangereIDAuto(g, NQTYPE_I4), NQTYPE_AUCUN);
    }
    CTTableau<eNQTYPES> tab;
    CMapTypeRubrique::s_xGetTypeCleEtrangereIDAutoCompatible(0, NQTYPE_IDAUTO8, &tab);
    CMapTypeRubrique::s_xGetTypeCleEtrangereIDAutoCompatible(7, NQTYPE_IDAUTO4, &tab);
    CMapTypeRubrique::s_xGetTypeCleEtrangereIDAutoCompatible(8, NQTYPE_UUID_AUTO, &tab);
    CMapTypeRubrique::s_xGetTypeCleEtrangereIDAutoCompatible(1, NQTYPE_UUID256_AUTO, &tab);
    CMapTypeRubrique::s_xGetTypeCleEtrangereIDAutoCompatible(2, NQTYPE_IDAUTO8, &tab);
    CMapTypeRubrique::s_xGetTypeCleEtrangereIDAutoCompatible(0, NQTYPE_TEXTE, &tab);
    const int tabAttendu[] = {27, 25, 26, 5, 44, 45, 0, 0};
    ASSERT_EQ(tab.nGetNbElement(), 8);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(tab[i], tabAttendu[i]) << i;

    const struct {
        int g, cnx, code;
        bool b;
    } compat[] = {{1, 11, 103, true},  {1, 11, 0, false},  {1, 0, 103, false}, {1, 16, 100, true}, {1, 3, 100, false},
                  {1, 3, 102, false},  {1, 3, 0, true},    {7, 11, 103, true},  {7, 11, 5, false},  {7, 3, 5, true},
                  {0, 5, 3, true},     {0, 4, 3, false},   {0, 4, 209, false},  {0, 11, 0, false},  {0, 11, 103, true},
                  {0, 4, 6, true},     {2, 4, 0, false},   {8, 0, 0, false}};
    for (const auto& c : compat)
        EXPECT_EQ(CMapTypeRubrique::s_bConnexionCompatible(c.g, static_cast<eCNXTYPE>(c.cnx), c.code), c.b)
            << c.g << " " << c.cnx << " " << c.code;
    const struct {
        int g, code;
        bool b;
    } oblig[] = {{1, 103, true}, {1, 0, false}, {0, 0, true}, {0, 3, false}, {7, 209, false}, {7, 304, false},
                 {7, 6, true},   {3, 0, false}};
    for (const auto& c : oblig)
        EXPECT_EQ(CMapTypeRubrique::s_bFichierConnexionObligatoire(c.g, c.code), c.b) << c.g << " " << c.code;
    const struct {
        int cnx, r, code;
    } cnx[] = {{11, 1, 103}, {12, 0, 304}, {16, 1, 100}, {1, 0, 0}, {10, 0, 0}, {13, 0, 0}, {19, 0, 0}, {0, -1, 0},
               {20, -1, 0}};
    for (const auto& c : cnx) {
        uint16_t nCode = 999;
        EXPECT_EQ(CMapTypeRubrique::s_eConnectionToType(static_cast<eCNXTYPE>(c.cnx), &nCode), c.r) << c.cnx;
        EXPECT_EQ(nCode, c.code) << c.cnx;
    }
    for (int c : {0, 1, 11, 16, 17}) EXPECT_FALSE(CMapTypeRubrique::s_bConnexionNatif(static_cast<eCNXTYPE>(c)));
    for (int c : {2, 5, 12, 18, 25}) EXPECT_TRUE(CMapTypeRubrique::s_bConnexionNatif(static_cast<eCNXTYPE>(c)));
    EXPECT_TRUE(CMapTypeRubrique::s_bFichierAccepteTableau(1, static_cast<eCNXTYPE>(0)));
    EXPECT_TRUE(CMapTypeRubrique::s_bFichierAccepteTableau(0, static_cast<eCNXTYPE>(4)));
    EXPECT_FALSE(CMapTypeRubrique::s_bFichierAccepteTableau(0, static_cast<eCNXTYPE>(5)));
    EXPECT_FALSE(CMapTypeRubrique::s_bFichierAccepteTableau(7, static_cast<eCNXTYPE>(4)));
}
