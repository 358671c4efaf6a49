// LIKE: matching against SQLite (case-sensitive with PRAGMA
// case_sensitive_like, ASCII case-insensitive by default) and, for accented
// letters under the folding, against python3; the compiled forms, the text
// forms, parameter patterns and the rewrites of analysis.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "base/testing/PeerTool.h"
#include "sql/noeuds/tests/FixtureNoeuds.h"
#include "sql/expressions/TabValParser.h"
#include "sql/operandes/OpParametre.h"
#include "sql/predicats/OpLike.h"
#include "base/strings/kldstrConversion.h"

namespace {

std::string sEtroit(const std::wstring& s) { return std::string(s.begin(), s.end()); }

// SQLite's LIKE of each value against a pattern: "1", "0" or "NULL".
std::vector<std::string> tabSQLite(const std::vector<std::string>& tabValeurs, const std::string& sMotif,
                                   const std::string& sEscape, bool bCasse) {
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    if (bCasse) sqlite3_exec(db, "PRAGMA case_sensitive_like=ON", nullptr, nullptr, nullptr);
    std::vector<std::string> tab;
    for (const std::string& v : tabValeurs) {
        sqlite3_stmt* st = nullptr;
        std::string s = "?";
        const std::string sSQL = "SELECT ? LIKE ? ESCAPE ?";
        if (sqlite3_prepare_v2(db, sSQL.c_str(), -1, &st, nullptr) == SQLITE_OK) {
            if (v == "NULL") sqlite3_bind_null(st, 1);
            else sqlite3_bind_text(st, 1, v.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 2, sMotif.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 3, sEscape.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(st) == SQLITE_ROW)
                s = sqlite3_column_type(st, 0) == SQLITE_NULL ? "NULL"
                                                               : reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        }
        sqlite3_finalize(st);
        tab.push_back(s);
    }
    sqlite3_close(db);
    return tab;
}

}  // namespace

// A leaf that reads the current row's value from a place its duplicates
// share, as column nodes read the current record.
class CFeuilleLigne final : public COpExpression {
public:
    CFeuilleLigne(CAny* pclLigne, eNQTYPES eType, ICommandeForOp* pi, int wCle, ILocale* piLocale)
        : COpExpression(OPCONSTANTEKL, nullptr, nullptr, pi), m_pclLigne(pclLigne), m_wCle(wCle), m_piLocale(piLocale) {
        m_eTypeNQ = eType;
    }
    void Evalue(CAny* pcl) override { *pcl = *m_pclLigne; }
    bool vbConstant(int) const override { return false; }
    int wGetTypeCle() const override { return m_wCle; }
    ILocale* xpiGetCollator() const override { return m_piLocale; }
    COpExpression* Duplique(int, int) const override {
        return new CFeuilleLigne(m_pclLigne, m_eTypeNQ, pclGetRequete(), m_wCle, m_piLocale);
    }

private:
    CAny* m_pclLigne;
    int m_wCle;
    ILocale* m_piLocale;
};

class Like : public CFixtureNoeuds {
protected:
    CAny Valeur(const std::string& s, bool bUnicode) {
        if (s == "NULL") return Null();
        const std::wstring w(s.begin(), s.end());
        return Texte(w.c_str(), bUnicode ? ANYTYPE_KLDSTRW : ANYTYPE_KLDSTRA);
    }
    // value LIKE pattern on a leaf of an item type, evaluated.
    std::string sLike(const CAny& clValeur, eNQTYPES eType, const wchar_t* pszMotif, int nCasse, bool bNon = false,
                      wchar_t cEscape = L'\\') {
        auto* pcl = new COpLike(new CFeuille(clValeur, eType, &m_requete), bNon ? 0 : 1, pszMotif, cEscape,
                                &m_requete, nCasse);
        return sBooleen(Evalue(pcl));
    }
    static std::wstring sSQL(COpExpression* pcl) {
        CXYString<wchar_t> s;
        pcl->vbGetSQL(&s, nullptr, CGetSqlFlags());
        return s.pszGet();
    }
};

// Patterns against SQLite over 8-bit and Unicode texts, case-sensitive and
// not, NOT LIKE, with the escape \ and !: wildcards at both ends, runs of %,
// empty texts and patterns, escaped wildcards and escaped escapes.
TEST_F(Like, MatchesAsSQLiteDoes) {
    const std::vector<std::string> tabValeurs = {"",     "a",       "abc",    "ABC",   "abcd", "xabcx", "a%b",
                                                 "a_b",  "axb",     "a\\b",   "ab",    "aXbYc", "%",    "_",
                                                 "abab", "aaaabbb", "mississippi", "NULL"};
    struct SMotif {
        const char* pszMotif;
        char cEscape;
    };
    const SMotif tabMotifs[] = {{"", '\\'},        {"%", '\\'},      {"%%", '\\'},      {"_", '\\'},
                                {"abc", '\\'},     {"ABC%", '\\'},   {"%abc%", '\\'},   {"%a%c%", '\\'},
                                {"%a_c%", '\\'},   {"a\\%b", '\\'},  {"a\\_b", '\\'},   {"a_b", '\\'},
                                {"a\\\\b", '\\'},  {"a!%b", '!'},    {"a!!b", '!'},     {"_b%", '\\'},
                                {"%b", '\\'},      {"%\\%", '\\'},   {"%\\%%", '\\'},   {"a%a%b", '\\'},
                                {"%iss%ip_i", '\\'}, {"m%s%s%p%", '\\'}, {"__", '\\'},  {"%ab\\%", '\\'}};
    // Forms of the value: 8-bit, Unicode, and a wide text on an 8-bit item
    // (as the engine hands a column's value: matched without conversion
    // when it is ASCII).
    for (int nForme : {0, 1, 2}) {
        const bool bUnicode = nForme == 1;
        for (int nCasse : {0, 1}) {
            for (const SMotif& m : tabMotifs) {
                const std::vector<std::string> tabAttendu =
                    tabSQLite(tabValeurs, m.pszMotif, std::string(1, m.cEscape), nCasse != 0);
                const std::string sMotif = m.pszMotif;
                const std::wstring wMotif(sMotif.begin(), sMotif.end());
                for (size_t i = 0; i < tabValeurs.size(); ++i) {
                    const CAny cl = Valeur(tabValeurs[i], nForme != 0);
                    const eNQTYPES eType = bUnicode ? NQTYPE_TEXTE_UNICODE : NQTYPE_TEXTE;
                    const std::string sMessage = "'" + tabValeurs[i] + "' LIKE '" + sMotif + "' ESCAPE '" +
                                                 m.cEscape + "' forme " + std::to_string(nForme) + " casse " +
                                                 std::to_string(nCasse);
                    EXPECT_EQ(sLike(cl, eType, wMotif.c_str(), nCasse, false, static_cast<wchar_t>(m.cEscape)),
                              tabAttendu[i])
                        << sMessage;
                    const std::string sNon = tabAttendu[i] == "NULL" ? "NULL" : tabAttendu[i] == "1" ? "0" : "1";
                    EXPECT_EQ(sLike(cl, eType, wMotif.c_str(), nCasse, true, static_cast<wchar_t>(m.cEscape)), sNon)
                        << "NOT " << sMessage;
                }
            }
        }
    }
}

// An escape character outside ASCII (an accented letter, a letter the
// folding changes, one that code page 1252 holds at another place than its
// code point, one it lacks) over 8-bit and Unicode texts, case-sensitive and
// not, against SQLite: escaped wildcards, escaped escapes, wildcards.
TEST_F(Like, WideEscapeCharactersAsSQLite) {
    const std::vector<std::string> tabTous = {"",    "a",     "ab",    "a%b",   "a_b",   "axb",  "a%",
                                              "%",   "_",     "aéb",   "aŒb",   "a€b",   "aЖb",  "NULL"};
    const char* tabEscapes[] = {"é", "Œ", "€", "Ж", "!"};
    const char* tabGabarits[] = {"aE%b", "aE_b", "aEEb", "%E%", "aE%", "E_", "a%b", "%E%%", "a_b", "aE%%"};
    for (const char* pszEscape : tabEscapes) {
        const std::wstring wEscape = UTF8_To_CWString(pszEscape).pszGet();
        for (const char* pszGabarit : tabGabarits) {
            std::string sMotif;
            for (const char* p = pszGabarit; *p; ++p) sMotif += *p == 'E' ? std::string(pszEscape) : std::string(1, *p);
            const std::wstring wMotif = UTF8_To_CWString(sMotif.c_str()).pszGet();
            for (bool bUnicode : {false, true}) {
                std::vector<std::string> tabValeurs;
                for (const std::string& v : tabTous)
                    if (bUnicode || v.find("Ж") == std::string::npos) tabValeurs.push_back(v);
                for (int nCasse : {0, 1}) {
                    const std::vector<std::string> tabAttendu = tabSQLite(tabValeurs, sMotif, pszEscape, nCasse != 0);
                    for (size_t i = 0; i < tabValeurs.size(); ++i) {
                        const std::wstring w = UTF8_To_CWString(tabValeurs[i].c_str()).pszGet();
                        const CAny cl = tabValeurs[i] == "NULL"
                                            ? Null()
                                            : Texte(w.c_str(), bUnicode ? ANYTYPE_KLDSTRW : ANYTYPE_KLDSTRA);
                        EXPECT_EQ(sLike(cl, bUnicode ? NQTYPE_TEXTE_UNICODE : NQTYPE_TEXTE, wMotif.c_str(), nCasse,
                                        false, wEscape[0]),
                                  tabAttendu[i])
                            << "'" << tabValeurs[i] << "' LIKE '" << sMotif << "' ESCAPE '" << pszEscape
                            << "' unicode " << bUnicode << " casse " << nCasse;
                    }
                }
            }
        }
    }
}

// Accented letters under the folding (case and accents ignored) on Unicode
// texts, against python3 folding the same way (NFD without combining marks,
// upper case).
TEST_F(Like, FoldedAccentsAsPython) {
    const std::vector<std::wstring> tabValeurs = {L"Émile", L"émilie", L"EMILE", L"Zoé", L"zoe", L"Ærø", L"çà"};
    const std::vector<std::wstring> tabMotifs = {L"emil%", L"%OE", L"ca", L"%É%"};
    std::string sProgramme =
        "import sys, unicodedata, re\n"
        "def f(s): return ''.join(c for c in unicodedata.normalize('NFD', s) if not unicodedata.combining(c)).upper()\n"
        "def like(v, p):\n"
        "    r = ''.join('.*' if c == '%' else '.' if c == '_' else re.escape(c) for c in f(p))\n"
        "    return re.fullmatch(r, f(v), re.S) is not None\n"
        "vs = sys.stdin.readline().split()\n"
        "ps = sys.stdin.readline().split()\n"
        "print(' '.join('1' if like(v, p) else '0' for p in ps for v in vs))\n";
    std::wstring wEntree;
    for (const auto& v : tabValeurs) wEntree += v + L" ";
    wEntree += L"\n";
    for (const auto& p : tabMotifs) wEntree += p + L" ";
    wEntree += L"\n";
    // UTF-8 for python.
    CAny clEntree = Texte(wEntree.c_str());
    std::string sEntree;
    {
        std::string s;
        for (wchar_t c : wEntree) {
            const uint32_t u = static_cast<uint32_t>(c);
            if (u < 0x80) s += static_cast<char>(u);
            else if (u < 0x800) {
                s += static_cast<char>(0xC0 | (u >> 6));
                s += static_cast<char>(0x80 | (u & 0x3F));
            } else {
                s += static_cast<char>(0xE0 | (u >> 12));
                s += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
                s += static_cast<char>(0x80 | (u & 0x3F));
            }
        }
        sEntree = s;
    }
    std::string sSortie;
    ASSERT_TRUE(bPeerPythonEntree(sProgramme, sEntree, sSortie));
    size_t k = 0;
    for (const auto& p : tabMotifs) {
        for (const auto& v : tabValeurs) {
            ASSERT_LT(2 * k, sSortie.size());
            const std::string sAttendu(1, sSortie[2 * k]);
            EXPECT_EQ(sLike(Texte(v.c_str()), NQTYPE_TEXTE_UNICODE, p.c_str(), 0), sAttendu)
                << sEtroit(v) << " LIKE " << sEtroit(p);
            ++k;
        }
    }
    // 8-bit texts fold to the standard form: accented forms alike too.
    EXPECT_EQ(sLike(Texte(L"\u00c9mile", ANYTYPE_KLDSTRA), NQTYPE_TEXTE, L"emil%", 0), "1");
    EXPECT_EQ(sLike(Texte(L"abcd", ANYTYPE_KLDSTRA), NQTYPE_TEXTE, L"ABC%", 0), "1");
    // A wide value on an 8-bit item: folded as the 8-bit text, accented or not.
    EXPECT_EQ(sLike(Texte(L"\u00c9mile"), NQTYPE_TEXTE, L"emil%", 0), "1");
    EXPECT_EQ(sLike(Texte(L"abcd"), NQTYPE_TEXTE, L"%BC%", 0), "1");
    EXPECT_EQ(sLike(Texte(L"abcd"), NQTYPE_TEXTE, L"%BC%", 1), "0");
    // Case-sensitive: no folding at all.
    EXPECT_EQ(sLike(Texte(L"Émile"), NQTYPE_TEXTE_UNICODE, L"emil%", 1), "0");
    EXPECT_EQ(sLike(Texte(L"Émile"), NQTYPE_TEXTE_UNICODE, L"Émil%", 1), "1");
}

// The contains form is compiled only for %text% with nothing but literal
// text inside.
TEST_F(Like, ContainsFormOnlyForPlainInnerText) {
    struct {
        const wchar_t* psz;
        bool bContient;
        const wchar_t* pszInterieur;
    } tab[] = {{L"%abc%", true, L"abc"}, {L"%%ab\\%c%%", true, L"ab\\%c"}, {L"%%", true, L""},
               {L"%a%c%", false, nullptr}, {L"%a_c%", false, nullptr}, {L"%abc\\%", false, nullptr},
               {L"abc%", false, nullptr}, {L"%abc", false, nullptr}, {L"", false, nullptr}};
    for (const auto& c : tab) {
        std::wstring s = c.psz;
        std::vector<wchar_t> v(s.begin(), s.end());
        v.push_back(0);
        EXPECT_EQ(COpLike::s_bContient(v.data(), L'\\'), c.bContient) << sEtroit(s);
        if (c.bContient) EXPECT_STREQ(v.data(), c.pszInterieur);
    }
    auto* pcl = Garde(new COpLike(new CFeuille(Texte(L"xx50%yy"), NQTYPE_TEXTE_UNICODE, &m_requete), 1, L"%50\\%%",
                                  L'\\', &m_requete, 1));
    CAny cl;
    pcl->Evalue(&cl);
    EXPECT_EQ(sBooleen(cl), "1");
    EXPECT_TRUE(pcl->bContient());
}

// Doubled quotes and \' in the pattern text stand for one quote.
TEST_F(Like, QuotesInThePatternText) {
    EXPECT_EQ(sLike(Texte(L"it's"), NQTYPE_TEXTE_UNICODE, L"it''s", 1), "1");
    EXPECT_EQ(sLike(Texte(L"it's", ANYTYPE_KLDSTRA), NQTYPE_TEXTE, L"it\\'%", 1), "1");
    EXPECT_EQ(sLike(Texte(L"its"), NQTYPE_TEXTE_UNICODE, L"it''s", 1), "0");
}

// SQL and normalised texts, with and without the escape clause.
TEST_F(Like, SqlAndNormalisedTexts) {
    auto* pcl = Garde(new COpLike(Col(L"a", NQTYPE_TEXTE), 0, L"a!%", L'!', &m_requete, 0));
    EXPECT_EQ(sSQL(pcl), L" a NOT LIKE 'a!%' ESCAPE '!' ");
    EXPECT_EQ(sNormalise(pcl), L" [a] NOT LIKE  'a!%' ESCAPE '!'");
    auto* pcl2 = Garde(new COpLike(Col(L"a", NQTYPE_TEXTE), 1, L"x%", L'\\', &m_requete, 0));
    EXPECT_EQ(sSQL(pcl2), L" a LIKE 'x%' ");
    CTabValParser clValeurs;
    CXYString<wchar_t> s;
    pcl2->vxNormalize(&s, &clValeurs);
    // The pattern's record comes last, after the column's.
    ASSERT_GE(clValeurs.nGetNbValeur(), 1);
    const CValParser* pclRecord = clValeurs.pclGetValeur(clValeurs.nGetNbValeur() - 1);
    EXPECT_EQ(pclRecord->nGetLongueur(), 4);
    EXPECT_EQ(s.pszGet()[pclRecord->nGetPosition()], L'\'');
    // Equality: the pattern, the escape, the negation and the option count.
    auto* pcl3 = Garde(new COpLike(Col(L"a", NQTYPE_TEXTE), 1, L"x%", L'\\', &m_requete, 0));
    auto* pcl4 = Garde(new COpLike(Col(L"a", NQTYPE_TEXTE), 1, L"x%", L'\\', &m_requete, 1));
    EXPECT_TRUE(static_cast<const COpExpression&>(*pcl2) == static_cast<const COpExpression&>(*pcl3));
    EXPECT_FALSE(static_cast<const COpExpression&>(*pcl2) == static_cast<const COpExpression&>(*pcl4));
    EXPECT_FALSE(static_cast<const COpExpression&>(*pcl2) == static_cast<const COpExpression&>(*pcl));
    COpExpression* pclCopie = Garde(pcl->Duplique(0, 0));
    EXPECT_TRUE(*pclCopie == *pcl);
    EXPECT_EQ(sSQL(pclCopie), sSQL(pcl));
}

// A parameter pattern: written alone its value stays a pattern; between two
// % its wildcards become literal; without a value the LIKE drops out.
TEST_F(Like, ParameterPatterns) {
    struct {
        ePARAMTYPE eType;
        const wchar_t* pszValeur;
        const wchar_t* pszTexte;
        const char* pszAttendu;
    } tab[] = {
        {ePARAM_NOMME, L"50%", L"500 g", "1"},   {ePARAM_CONTIENT, L"50%", L"500 g", "0"},
        {ePARAM_CONTIENT, L"50%", L"a 50% b", "1"}, {ePARAM_COMMENCE, L"a_", L"abc", "0"},
        {ePARAM_COMMENCE, L"a_", L"a_c", "1"},   {ePARAM_TERMINE, L"\\x", L"y\\x", "1"},
        {ePARAM_NOMME, L"it's", L"it's", "1"},
    };
    for (const auto& c : tab) {
        CAny clValeur = Texte(c.pszValeur);
        CParameterValueSet clValeurs;
        clValeurs.AjouteValeurNom(L"p", &clValeur);
        auto* pclParam = new COpParametre(1, L"{p}", c.eType, nullptr);
        auto* pcl = Garde(new COpLike(new CFeuille(Texte(c.pszTexte), NQTYPE_TEXTE_UNICODE, &m_requete), 1,
                                      static_cast<COpExpression*>(pclParam), L'\\', &m_requete, 1));
        EXPECT_EQ(pcl->pclRemplaceParametre(clValeurs, nullptr, 0), pcl);
        EXPECT_EQ(pcl->pclGetLikeExpression(), nullptr);
        CAny cl;
        pcl->Evalue(&cl);
        EXPECT_EQ(sBooleen(cl), c.pszAttendu) << sEtroit(c.pszValeur) << " mode " << c.eType;
    }
    CParameterValueSet clVide;
    auto* pcl = Garde(new COpLike(Col(L"a", NQTYPE_TEXTE), 1,
                                  static_cast<COpExpression*>(new COpParametre(1, L"{p}", ePARAM_NOMME, nullptr)),
                                  L'\\', &m_requete, 0));
    EXPECT_EQ(pcl->pclRemplaceParametre(clVide, nullptr, 0), nullptr);
}

// A pattern still to come from a parameter is written as the parameter in
// both texts (never as an empty pattern), and makes no value record.
TEST_F(Like, ParameterPatternKeptInTexts) {
    struct {
        ePARAMTYPE eType;
        int bPositif;
        wchar_t cEscape;
        const wchar_t* pszSQL;
        const wchar_t* pszNormalise;
    } tab[] = {
        {ePARAM_NOMME, 1, L'\\', L" a LIKE {p}  ", L" [a] LIKE {p} "},
        {ePARAM_COMMENCE, 0, L'\\', L" a NOT LIKE {p}%  ", L" [a] NOT LIKE {p}% "},
        {ePARAM_CONTIENT, 1, L'!', L" a LIKE %{p}%  ESCAPE '!' ", L" [a] LIKE %{p}%  ESCAPE '!'"},
        {ePARAM_TERMINE, 1, L'\\', L" a LIKE %{p}  ", L" [a] LIKE %{p} "},
        {ePARAM_ODBC, 1, L'\\', L" a LIKE ? ", L" [a] LIKE ?"},
    };
    for (const auto& c : tab) {
        auto* pcl = Garde(new COpLike(Col(L"a", NQTYPE_TEXTE), c.bPositif,
                                      static_cast<COpExpression*>(new COpParametre(1, L"{p}", c.eType, nullptr)),
                                      c.cEscape, &m_requete, 0));
        EXPECT_EQ(sSQL(pcl), c.pszSQL);
        CTabValParser clValeurs;
        CXYString<wchar_t> s;
        pcl->vxNormalize(&s, &clValeurs);
        EXPECT_EQ(std::wstring(s.pszGet()), c.pszNormalise);
        EXPECT_EQ(clValeurs.nGetNbValeur(), 0);
    }
}

// Analysis: exact patterns become =/<>, prefix patterns key ranges, '%' a
// lower bound; patterns with _ or an inner % stay LIKE nodes; on a numeric
// item a prefix stays a LIKE matched by prefix.
TEST_F(Like, AnalysisRewrites) {
    struct {
        const wchar_t* pszMotif;
        bool bNon;
        const wchar_t* pszApres;
    } tab[] = {
        {L"abc", false, L" ( [nom] = 'abc' )"},
        {L"abc%", false, L" ( ( [nom] >= 'abc' ) AND ( [nom] < 'abc' ) )"},
        {L"abc%", true, L" ( ( [nom] < 'abc' ) OR ( [nom] >= 'abc' ) )"},
        {L"%", false, L" ( [nom] >= '' )"},
        {L"%", true, L" ( [nom] < '' )"},
        {L"a\\%", false, L" ( [nom] = 'a%' )"},
        {L"ab_", false, L" [nom] LIKE  'ab_'"},
        {L"a%c", false, L" [nom] LIKE  'a%c'"},
    };
    for (const auto& c : tab) {
        auto* pcl = new COpLike(Col(L"nom", NQTYPE_TEXTE), c.bNon ? 0 : 1, c.pszMotif, L'\\', &m_requete, 0);
        EXPECT_EQ(sPrepare(pcl), c.pszApres) << sEtroit(c.pszMotif);
    }
    auto* pclNombre = Garde(new COpLike(new CFeuille(Entier(12345), NQTYPE_I4, &m_requete), 1, L"123%", L'\\',
                                        &m_requete, 0));
    EXPECT_EQ(pclNombre->pclInitAnalyse(0, nullptr), pclNombre);
    EXPECT_TRUE(pclNombre->bPrefixe());
    CAny cl;
    pclNombre->Evalue(&cl);
    EXPECT_EQ(sBooleen(cl), "1");
}

// On a 16-byte UUID item a pattern that can never match is found so.
TEST_F(Like, NeverTrueOnUUIDs) {
    const std::wstring s31(31, L'a'), s32(32, L'b'), s33(33, L'c');
    EXPECT_TRUE(COpLike::s_bEvaluationJamaisVrai(NQTYPE_UUID, s31.c_str()));
    EXPECT_FALSE(COpLike::s_bEvaluationJamaisVrai(NQTYPE_UUID, s32.c_str()));
    EXPECT_TRUE(COpLike::s_bEvaluationJamaisVrai(NQTYPE_UUID, s33.c_str()));
    EXPECT_FALSE(COpLike::s_bEvaluationJamaisVrai(NQTYPE_UUID, (s31 + L"%").c_str()));
    EXPECT_TRUE(COpLike::s_bEvaluationJamaisVrai(NQTYPE_UUID, L"12g%"));
    EXPECT_FALSE(COpLike::s_bEvaluationJamaisVrai(NQTYPE_UUID, L"1234abcd-%"));
    EXPECT_TRUE(COpLike::s_bEvaluationJamaisVrai(NQTYPE_UUID256, s32.c_str()));
    EXPECT_FALSE(COpLike::s_bEvaluationJamaisVrai(NQTYPE_TEXTE, L"zz"));
    EXPECT_TRUE(COpLike::s_bEvaluationJamaisVrai(NQTYPE_UUID, L""));
    // Under an AND FALSE counts as NULL: the LIKE becomes the constant
    // false, NOT LIKE the constant true; alone it stays.
    auto Egal = [&] { return Op(OPEGAL, Col(L"a", NQTYPE_I4), Lit(Entier(1))); };
    EXPECT_EQ(sPrepare(Op(OPAND, new COpLike(Col(L"u", NQTYPE_UUID), 1, s31.c_str(), L'\\', &m_requete, 0), Egal())),
              L" 0");
    EXPECT_EQ(sPrepare(Op(OPAND, new COpLike(Col(L"u", NQTYPE_UUID), 0, L"zz%", L'\\', &m_requete, 0), Egal())),
              L" ( [a] = 1 )");
    EXPECT_EQ(sPrepare(new COpLike(Col(L"u", NQTYPE_UUID), 1, L"zz%", L'\\', &m_requete, 0)), L" [u] LIKE  'zz%'");
    // A prefix on a UUID becomes the range between the lowest and highest
    // full UUIDs that begin with it.
    const std::wstring sRange = sPrepare(new COpLike(Col(L"u", NQTYPE_UUID), 1, L"12%", L'\\', &m_requete, 0));
    EXPECT_NE(sRange.find(L"12000000-0000-0000-0000-000000000000"), std::wstring::npos) << sEtroit(sRange);
    EXPECT_NE(sRange.find(L"12ffffff-ffff-ffff-ffff-ffffffffffff"), std::wstring::npos) << sEtroit(sRange);
}

// The key range of a 120-character prefix, on plain and folding keys, for
// 8-bit and Unicode items: every row that begins with the prefix (in any
// case on a folding key) is in it, the others are not.
TEST_F(Like, PrefixRangeFindsEveryMatchingRow) {
    const std::wstring sPrefixe(120, L'p');
    struct SLigne {
        std::wstring s;
        bool bCasse;  // begins with the prefix, same case
        bool bPlie;   // begins with the prefix, any case
    };
    const SLigne tabLignes[] = {{sPrefixe, true, true},
                                {sPrefixe + L"zzzz", true, true},
                                {sPrefixe + L"~~", true, true},
                                {std::wstring(120, L'P') + L"a", false, true},
                                {std::wstring(119, L'p'), false, false},
                                {std::wstring(119, L'p') + L"q", false, false},
                                {std::wstring(119, L'p') + L"o", false, false},
                                {L"", false, false}};
    // Unicode items compare through their key form with a folding key, by
    // the collator (here one that ignores case) without one.
    CLocaleSansCasse clLocale;
    const struct {
        bool bUnicode;
        int wCle;
        bool bPlie;
    } tabCas[] = {{false, 0, false}, {false, 1, true}, {true, 1, true}, {true, 3, true}, {true, 0, true}};
    for (const auto& c : tabCas) {
        {
            const bool bUnicode = c.bUnicode;
            const int wCle = c.wCle;
            CAny clLigne;
            auto* pclFeuille = new CFeuilleLigne(&clLigne, bUnicode ? NQTYPE_TEXTE_UNICODE : NQTYPE_TEXTE, &m_requete,
                                                 wCle, bUnicode ? &clLocale : nullptr);
            auto* pclLike = Garde(new COpLike(pclFeuille, 1, (sPrefixe + L"%").c_str(), L'\\', &m_requete, 0));
            COpExpression* pclRange = Garde(pclLike->pclInitAnalyse(0, nullptr));
            ASSERT_EQ(pclRange->eGetOp(), OPAND);
            for (const SLigne& l : tabLignes) {
                clLigne = Texte(l.s.c_str(), bUnicode ? ANYTYPE_KLDSTRW : ANYTYPE_KLDSTRA);
                CAny cl;
                pclRange->Evalue(&cl);
                EXPECT_EQ(sBooleen(cl), (c.bPlie ? l.bPlie : l.bCasse) ? "1" : "0")
                    << "unicode " << bUnicode << " key " << wCle << " length " << l.s.size() << " "
                    << sEtroit(l.s.substr(118));
            }
        }
    }
}
