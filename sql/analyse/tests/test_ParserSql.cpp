// The parse driver: number typing, literal texts, token texts of spans, the
// clean-up lists of a failed parse, the stop flag, and the parser lock.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <cstdio>
#include <memory>
#include <string>

#include "base/dates/DateTimeBase.h"

#include "sql/analyse/tests/ParserSqlTest.h"
#include "sql/analyse/tests/ParserTest.h"
#include "sql/expressions/OpExpression.h"
#include "sql/module/SectionCritique.h"
#include "sql/testing/FixtureServicesSQL.h"

namespace {

// The 18-byte decimal form: magnitude (16 bytes, little-endian), scale.
std::string sDecimal(const STParseNumber& st) {
    unsigned __int128 n = 0;
    for (int i = 15; i >= 0; --i) n = (n << 8) | st.u.abyNumerique[i];
    std::string s;
    do {
        s.insert(s.begin(), static_cast<char>('0' + static_cast<int>(n % 10)));
        n /= 10;
    } while (n);
    return s + "/" + std::to_string(st.u.abyNumerique[16]) + (st.u.abyNumerique[17] ? "-" : "");
}

TEST_F(ParserSql, NumbersAreTypedByTheirDigits) {
    struct Cas {
        const char* pszTexte;
        int nType;
        long long n;         // kinds 0 and 1
        double d;            // kind 2
        const char* pszDec;  // kind 3: magnitude/scale
        int nEntier;         // VersEntier
    } aCas[] = {
        {"0", 0, 0, 0, nullptr, 0},
        {"123456789", 0, 123456789, 0, nullptr, 123456789},
        {"1234567890", 1, 1234567890LL, 0, nullptr, 1234567890},
        {"0000000001", 1, 1, 0, nullptr, 1},  // leading zeros count
        {"2147483648", 1, 2147483648LL, 0, nullptr, 2147483647},
        {"999999999999999999", 1, 999999999999999999LL, 0, nullptr, 2147483647},
        {"1E3", 0, 1000, 0, nullptr, 1000},
        {"1.5E1", 0, 15, 0, nullptr, 15},
        {"12.", 0, 12, 0, nullptr, 12},
        {"1.25E-2", 2, 0, 0.0125, nullptr, 2147483647},
        {"1.5", 2, 0, 1.5, nullptr, 2147483647},
        {"1.50E1", 2, 0, 15.0, nullptr, 2147483647},
        {"1E17", 1, 100000000000000000LL, 0, nullptr, 2147483647},
        {"1E18", 3, 0, 0, "1000000000000000000/0", 2147483647},
        {"1234567890123456.5", 3, 0, 0, "12345678901234565/1", 2147483647},
        {"1234567890123456789", 3, 0, 0, "1234567890123456789/0", 2147483647},
        {"12345678901234567890123456789012345678", 3, 0, 0, "12345678901234567890123456789012345678/0", 2147483647},
        {"0.00000000000000012345", 3, 0, 0, "12345/20", 2147483647},
        {"1234567890123456789012345678901234567890", 2, 0, 1.2345678901234568e39, nullptr, 2147483647},
        {"1E39", 2, 0, 1e39, nullptr, 2147483647},
        {"1.5E300", 2, 0, 1.5e300, nullptr, 2147483647},
        // An exponent past every range saturates: a double, no overflow.
        {"1E99999999999999999999", 2, 0, HUGE_VAL, nullptr, 2147483647},
        {"1E-99999999999999999999", 2, 0, 0.0, nullptr, 2147483647},
        {"0E99999999999999999999", 2, 0, 0.0, nullptr, 2147483647},
    };
    for (const Cas& c : aCas) {
        STParseNumber st;
        CParserSql::__GetNumberToken(st, c.pszTexte);
        ASSERT_EQ(st.nType, c.nType) << c.pszTexte;
        if (c.nType == 0) EXPECT_EQ(st.u.n32, c.n) << c.pszTexte;
        if (c.nType == 1) EXPECT_EQ(st.u.n64, c.n) << c.pszTexte;
        if (c.nType == 2) EXPECT_EQ(st.u.d, c.d) << c.pszTexte;
        if (c.nType == 3) EXPECT_EQ(sDecimal(st), c.pszDec) << c.pszTexte;
        EXPECT_EQ(CParserSql::VersEntier(st), c.nEntier) << c.pszTexte;
    }
    // Past the range of a real without exponent: 400 digits overflow (the
    // token reader then refuses the literal), 400 decimals underflow to 0.
    STParseNumber st;
    CParserSql::__GetNumberToken(st, std::string(400, '9').c_str());
    EXPECT_EQ(st.nType, STParseNumber::eREEL);
    EXPECT_EQ(st.u.d, HUGE_VAL);
    CParserSql::__GetNumberToken(st, ("0." + std::string(399, '0') + "1").c_str());
    EXPECT_EQ(st.nType, STParseNumber::eREEL);
    EXPECT_EQ(st.u.d, 0.0);
}

TEST_F(ParserSql, LiteralTextsAndSpans) {
    struct Cas {
        const wchar_t* pszToken;
        const wchar_t* pszValeur;
    } aCas[] = {
        {L"''", L""}, {L"'a\\\\b'", L"a\\b"}, {L"'it''s'", L"it's"}, {L"'it\\'s'", L"it's"},
        {L"'x'", L"x"}, {L"'", L""}, {L"L", L""},
    };
    for (const Cas& c : aCas) {
        const CXYString<wchar_t> s = CParserSql::s_sTexteLitteral(c.pszToken);
        EXPECT_STREQ(s.pszGet(), c.pszValeur) << c.pszToken;
    }
    CSqlErreur cl(TabErreurSql, NB_ERREUR_SQL, 2, nullptr, nullptr);
    CParserScan p(L"SELECT a + b FROM T", &cl);
    ASSERT_TRUE(p.bParser());
    ASSERT_GE(p.m_vTokens.size(), 4u);
    SQLLTYPE a{0, p.m_vTokens[1].nDebut, 0, p.m_vTokens[1].nFin};
    SQLLTYPE b{0, p.m_vTokens[3].nDebut, 0, p.m_vTokens[3].nFin};
    SQLLTYPE ab{0, a.first_column, 0, b.last_column};
    EXPECT_STREQ(p.__CreateTokenTexte(ab).pszGetTexte(), L"a + b");
    const CInfoToken clAB = __CreateToken(a, b);
    EXPECT_EQ(clAB.m_nColonneDebut, 7);
    EXPECT_EQ(clAB.m_nColonneFin, 11);
    CInfoToken clMerge;
    clMerge.Merge(__CreateToken(a), __CreateToken(b));
    EXPECT_EQ(clMerge.stGetPosition().left, 7);
    EXPECT_EQ(clMerge.stGetPosition().right, 11);
    // Token texts: nA = nDe - 2 runs to the end; another nA below nDe, none.
    EXPECT_STREQ(CInfoTokenTexte(L"abcdef", 2, 0).pszGetTexte(), L"cdef");
    EXPECT_STREQ(CInfoTokenTexte(L"abcdef", 2, 1).pszGetTexte(), L"");
    EXPECT_STREQ(CInfoTokenTexte(nullptr, 0, 3).pszGetTexte(), L"");
    EXPECT_STREQ(CInfoTokenTexte(L"ab", 70000, 70003).pszGetTexte(), L"");
    CInfoTokenTexte clCopie;
    clCopie.CopieTexte(&p.clGetTokenCourant());
    EXPECT_EQ(clCopie.m_nColonneDebut, p.clGetTokenCourant().m_nColonneDebut);
}

// The values the grammar reads for names and strings stay readable, each its
// own text, until the parser goes: many short ones past the parser's first
// block, one longer than a block, accented and empty ones.
TEST_F(ParserSql, TokenValuesOutliveLaterTokens) {
    std::wstring sTexte = L"SELECT ";
    std::vector<std::wstring> vAttendus;
    for (int i = 0; i < 300; ++i) {
        vAttendus.push_back(L"col" + std::to_wstring(i));
        sTexte += vAttendus.back() + L", ";
    }
    vAttendus.push_back(std::wstring(700, L'x'));
    sTexte += vAttendus.back() + L", ";
    vAttendus.push_back(L"Cr\u00e9\u00e9");
    sTexte += vAttendus.back() + L", '', n FROM T";
    vAttendus.push_back(L"''");
    vAttendus.push_back(L"n");
    vAttendus.push_back(L"T");
    CSqlErreur cl(TabErreurSql, NB_ERREUR_SQL, 2, nullptr, nullptr);
    CParserScan p(sTexte.c_str(), &cl);
    ASSERT_TRUE(p.bParser());
    ASSERT_EQ(p.m_vValeurs.size(), vAttendus.size());
    for (size_t i = 0; i < vAttendus.size(); ++i) EXPECT_EQ(std::wstring(p.m_vValeurs[i]), vAttendus[i]) << i;
}

// A token's text from its UTF-8 bytes, one token after another in the same
// object (its buffer reused): ASCII and not, around the short-token length,
// and a text a syntax object still shares left as it was.
TEST_F(ParserSql, TokenTextsFromUTF8) {
    const std::string s63(63, 'a'), s64(64, 'b'), s65(65, 'c');
    struct Cas {
        std::string sUTF8;
        std::wstring sAttendu;
    } aCas[] = {
        {"SELECT", L"SELECT"}, {"", L""}, {"x", L"x"}, {s63, std::wstring(63, L'a')},
        {s64, std::wstring(64, L'b')}, {s65, std::wstring(65, L'c')}, {"caf\xC3\xA9", L"caf\u00E9"},
        {"\xE2\x82\xAC" + s64, L"\u20AC" + std::wstring(64, L'b')}, {"id", L"id"},
    };
    CInfoTokenTexte cl;
    for (const Cas& c : aCas) {
        cl.SetTexte(c.sUTF8.c_str());
        EXPECT_EQ(std::wstring(cl.pszGetTexte()), c.sAttendu) << c.sUTF8;
        EXPECT_EQ(cl.sGetTexte().nGetLength(), static_cast<int>(c.sAttendu.size())) << c.sUTF8;
    }
    cl.SetTexte("Nom");
    const CXYString<wchar_t> sPartage = cl.sGetTexte();
    cl.SetTexte("IDRef");
    EXPECT_STREQ(sPartage.pszGet(), L"Nom");
    EXPECT_STREQ(cl.pszGetTexte(), L"IDRef");
    cl.SetTexte(nullptr);
    EXPECT_STREQ(cl.pszGetTexte(), L"");
}

// The literal of the first token of a text, built as the grammar would.
TEST_F(ParserSql, LiteralsFromTokens) {
    struct Cas {
        const wchar_t* pszTexte;
        int bUnicode;
        int bNegatif;
        uint8_t nType;
        const char* pszValeur;  // the value as text (numbers: printed)
    } aCas[] = {
        {L"5", 1, 1, ANYTYPE_KLI4, "-5"},
        {L"2147483648", 1, 1, ANYTYPE_KLI8, "-2147483648"},
        {L"1.5E300", 1, 1, ANYTYPE_KLR8, "-1.5e+300"},
        {L"0.0", 1, 1, ANYTYPE_KLR8, "-0"},
        {L"''", 1, 0, ANYTYPE_KLPSTRW, ""},
        {L"'a\\b'", 1, 0, ANYTYPE_KLPSTRW, "a\\b"},
        {L"'it''s'", 0, 0, ANYTYPE_KLPSTRA, "it's"},
        {L"'\u00e9'", 0, 0, ANYTYPE_KLPSTRA, "\xe9"},
        {L"'\u00e9'", 1, 0, ANYTYPE_KLPSTRW, "\\u00e9"},
        {L"L'x'", 0, 0, ANYTYPE_KLPSTRW, "x"},
        {L"UTF8'x'", 0, 0, ANYTYPE_KLPSTRW, "x"},
        {L"{d '2024-01-31'}", 1, 0, ANYTYPE_KLDATEA, "20240131"},
        {L"{t '23:59:58.250'}", 1, 0, ANYTYPE_KLTIMEA, "235958250"},
        {L"{ts '2024-01-31 23:59:58'}", 1, 0, ANYTYPE_KLDATETIME, "20240131235958000"},
        {L"{d '2024-02-30'}", 1, 0, ANYTYPE_KLDATEA, nullptr},
    };
    for (const Cas& c : aCas) {
        CSqlErreur cl(TabErreurSql, NB_ERREUR_SQL, 2, nullptr, nullptr);
        CParserScan p(c.pszTexte, &cl, c.bUnicode);
        CLitteral* pclLitteral = nullptr;
        p.m_pfnApres = [&](CParserScan& parser) {
            if (pclLitteral) return;
            const STTokenLu& st = parser.m_vTokens.front();
            const wchar_t* psz = st.sValeur.c_str();
            switch (st.nToken) {
                case SQL_STRING: pclLitteral = parser.CreeLitteral(psz, 0); break;
                case SQL_STRINGW: pclLitteral = parser.CreeLitteral(psz, 1); break;
                case SQL_ODBC_DATE: pclLitteral = parser.CreeLitteralODBCDate(psz); break;
                case SQL_ODBC_TIME: pclLitteral = parser.CreeLitteralODBCTime(psz); break;
                case SQL_ODBC_DATETIME: pclLitteral = parser.CreeLitteralODBCDateTime(psz); break;
                default: pclLitteral = parser.CreeLitteralNombre(st.stNombre, c.bNegatif);
            }
        };
        ASSERT_TRUE(p.bParser()) << static_cast<int>(&c - aCas);
        ASSERT_NE(pclLitteral, nullptr);
        const CAny& v = pclLitteral->clGetValeur();
        EXPECT_EQ(v.wGetType() & 0xFF, c.nType) << static_cast<int>(&c - aCas);
        EXPECT_FALSE(v.bIsNull());
        if (!c.pszValeur) continue;
        char sz[64] = {};
        if (c.nType == ANYTYPE_KLI4 || c.nType == ANYTYPE_KLI8) {
            int64_t n = 0;
            EXPECT_EQ(v.nGetINT_64(&n), 0);
            std::snprintf(sz, sizeof sz, "%lld", static_cast<long long>(n));
        } else if (c.nType == ANYTYPE_KLR8) {
            double d = 0;
            EXPECT_EQ(v.nGetREAL(&d), 0);
            std::snprintf(sz, sizeof sz, "%g", d);
        } else if (c.nType == ANYTYPE_KLPSTRA || c.nType == ANYTYPE_KLDATEA || c.nType == ANYTYPE_KLTIMEA) {
            const char* psz = nullptr;
            EXPECT_EQ(v.nGetPCASTR(&psz), 0);
            std::snprintf(sz, sizeof sz, "%s", psz ? psz : "(null)");
        } else if (c.nType == ANYTYPE_KLDATETIME) {
            CDateTimeBase dt;
            v.nFillBuffer(&dt);
            wchar_t szDate[9] = {}, szHeure[10] = {};
            dt.nVersDate(szDate, 9);
            dt.nVersHeure(szHeure, 10);
            std::snprintf(sz, sizeof sz, "%ls%ls", szDate, szHeure);
        } else {
            const wchar_t* psz = nullptr;
            EXPECT_EQ(v.nGetPCWSTR(&psz), 0);
            // Characters beyond ASCII as \uXXXX.
            std::string s;
            for (const wchar_t* q = psz ? psz : L"(null)"; *q; ++q) {
                char szCar[16];
                std::snprintf(szCar, sizeof szCar, *q < 0x80 ? "%c" : "\\u%04x", static_cast<unsigned>(*q));
                s += szCar;
            }
            std::snprintf(sz, sizeof sz, "%s", s.c_str());
        }
        EXPECT_STREQ(sz, c.pszValeur) << static_cast<int>(&c - aCas);
    }
    // A literal keeps its own value when given it, and copies duplicate it.
    CAny clDeux;
    clDeux.__SetType(ANYTYPE_KLI4);
    int32_t n2 = 2;
    clDeux.SetValue(&n2);
    CLitteral clL(clDeux);
    clL.SetValeur(clL.clGetValeur());
    int nLu = 0;
    EXPECT_EQ(clL.clGetValeur().nGetINT(&nLu), 0);
    EXPECT_EQ(nLu, 2);
    std::unique_ptr<CLitteral> pCopie(clL.Duplique());
    EXPECT_EQ(pCopie->clGetValeur().nGetINT(&nLu), 0);
    EXPECT_EQ(nLu, 2);
}

// A node that counts its deletions.
class COpTest : public COpExpression {
public:
    explicit COpTest(int& n) : m_n(n) {}
    ~COpTest() override { ++m_n; }
    int& m_n;
};
class CObjetTest : public CZList {
public:
    explicit CObjetTest(int& n) : m_n(n) {}
    ~CObjetTest() override { ++m_n; }
    int& m_n;
};

TEST_F(ParserSql, FailedParseFreesWhatWasLeftOnTheLists) {
    int nOp = 0, nObjet = 0;
    {
        CSqlErreur cl(TabErreurSql, NB_ERREUR_SQL, 2, nullptr, nullptr);
        CParserScan p(L"SELECT 'a' + 1 @", &cl);
        COpTest* pGarde = nullptr;
        p.m_pfnApres = [&](CParserScan& parser) {
            // Each token builds a loose object and a node; one node is adopted.
            parser.ZObject_OUT(new CObjetTest(nObjet));
            auto* pOp = new COpTest(nOp);
            parser.OpExpression_OUT(pOp);  // the array's reference is the only one
            if (!pGarde) {
                pGarde = pOp;
                pOp->AddRef();
                parser.OpExpression_IN(pOp);
            }
        };
        EXPECT_FALSE(SectionCritique_bParse(&p));
        EXPECT_EQ(cl.nGetDerniereErreur(), 14);
        EXPECT_EQ(p.nGetNbOpExpression(), 3);
        EXPECT_FALSE(p.bObjetsVides());
        EXPECT_TRUE(p.bChainesVides());  // token values are kept by the parser itself
        EXPECT_EQ(nOp, 0);
        ASSERT_NE(pGarde, nullptr);
        EXPECT_EQ(pGarde->dwGetRefCount(), 1u);
        pGarde->dwRelease();
        EXPECT_EQ(nOp, 1);
        // Taking off a node that is not listed does nothing.
        COpTest* pAutre = new COpTest(nOp);
        pAutre->AddRef();
        p.OpExpression_IN(pAutre);
        pAutre->dwRelease();
        EXPECT_EQ(nOp, 2);
    }
    EXPECT_EQ(nOp, 5);
    EXPECT_EQ(nObjet, 4);
}

TEST_F(ParserSql, StopFlagEndsTheNextRead) {
    CSqlErreur cl(TabErreurSql, NB_ERREUR_SQL, 2, nullptr, nullptr);
    CParserScan p(L"a b c", &cl);
    p.m_pfnApres = [](CParserScan& parser) {
        if (parser.m_vTokens.size() == 1) {
            EXPECT_FALSE(parser.bLeveErreur(1));
            EXPECT_TRUE(parser.bArret());
            // A second error is ignored: the first is reported.
            EXPECT_FALSE(parser.bLeveErreurTokenPos(27, CInfoToken(4, 4)));
        }
    };
    EXPECT_FALSE(p.bParser());
    EXPECT_EQ(p.m_vTokens.size(), 1u);
    EXPECT_EQ(cl.nGetDerniereErreur(), 1);
    EXPECT_EQ(cl.stGetPosition().left, 0);
    EXPECT_NE(std::wstring(cl.pszGetMessage()).find(L"<a>"), std::wstring::npos);

    // A warning through a manager that lets warnings go on: the parse runs to
    // its end, but a recorded diagnostic makes the result false, except 0.
    for (int nCode : {9, 0}) {
        CGestionErreur clVerif(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, nullptr);
        CParserScan pw(L"a b", &clVerif);
        // Diagnostic 9 names its table.
        pw.m_pfnAvant = [nCode](CParserScan& parser) {
            EXPECT_TRUE(parser.bLeveErreurTokenPos(nCode, tagRECT{0, 0, 0, 0}, L"T"));
        };
        EXPECT_EQ(SectionCritique_bParse(&pw), nCode == 0) << nCode;
        EXPECT_EQ(pw.m_vTokens.size(), 2u);
    }
}

}  // namespace
