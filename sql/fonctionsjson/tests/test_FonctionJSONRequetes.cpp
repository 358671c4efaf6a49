// JSON_VALUE, JSON_QUERY and JSON_EXISTS over the cases of the data file
// requetes_json.tsv (exact texts, ON EMPTY and ON ERROR behaviours, the
// messages of thrown errors), the rows that PostgreSQL 15 can answer checked
// against its jsonb path functions; then PASSING parameters, the path's
// compilation and its errors, SQL text, equality and copies.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "base/containers/HashTableBounce.h"
#include "sql/analyse/Litteral.h"
#include "sql/analyse/ParserSql.h"
#include "sql/fonctionsjson/FonctionJSONExists.h"
#include "sql/fonctionsjson/FonctionJSONQuery.h"
#include "sql/fonctionsjson/FonctionJSONValue.h"
#include "sql/fonctionsjson/tests/FixtureJSON.h"
#include "sql/jsonpath/JsonPath.h"
#include "sql/operandes/OpParametre.h"
#include "sql/types/GetType.h"

namespace {

// Each row of the data file is read into one of these records, then turned by Noeud into a checked
// function node, evaluated by sResultat and compared, as text, with the expected column or with
// PostgreSQL's answer. The row number travels with the record so that a failure can name its row.
// The later tests build their nodes by hand for what a row cannot express: parameters, error
// positions, SQL text, sharing of the compiled path. In most tests the order is the same: set the
// behaviours and parameters, check the node, then evaluate it.
struct SCasJSON {
    int nLigne = 0;
    std::string sFonction, sJSON, sChemin, sOptions, sAttendu, sOracle;
};

std::vector<SCasJSON> tabLignes() {
    std::ifstream f(std::string(KV_JSONFONC_DATA) + "/requetes_json.tsv");
    std::vector<SCasJSON> tab;
    std::string s;
    // n counts every physical line, skipped ones included, so the number in a failure message is
    // the one an editor shows.
    for (int n = 1; std::getline(f, s); ++n) {
        // A file that cannot be opened yields no rows at all; the minimum sizes asserted by the
        // callers turn that into a failure.
        if (s.empty() || s[0] == '#') continue;
        std::vector<std::string> champs;
        std::stringstream ss(s);
        // getline gives no final empty field after a trailing tab, so a row whose last column is
        // empty counts 5 fields and is refused. Columns without content therefore hold a "-", as
        // the options and oracle columns do.
        for (std::string c; std::getline(ss, c, '\t');) champs.push_back(c);
        EXPECT_EQ(champs.size(), 6u) << "line " << n;
        // A malformed row has already failed the test by now; skipping it keeps the indexing below
        // in range and lets the other rows run.
        if (champs.size() != 6) continue;
        tab.push_back({n, champs[0], champs[1], champs[2], champs[3], champs[4], champs[5]});
    }
    return tab;
}

// The options of a line, by name.
std::vector<std::pair<std::string, std::string>> tabOptions(const std::string& s) {
    std::vector<std::pair<std::string, std::string>> tab;
    if (s == "-") return tab;
    std::stringstream ss(s);
    // Options are separated by white space, so a value cannot contain any.
    for (std::string o; ss >> o;) {
        const size_t i = o.find('=');
        // The first "=" splits name from value and later ones stay in the value:
        // "empty=default:a=b" gives "empty" and "default:a=b". An option without "=" gets an empty
        // value, which Noeud cannot tell from an absent option.
        tab.emplace_back(o.substr(0, i), i == std::string::npos ? "" : o.substr(i + 1));
    }
    return tab;
}

// Writes an SQL string literal by doubling each single quote: it's becomes 'it''s'. Backslashes
// pass unchanged, which is right as long as the server has standard_conforming_strings on, its
// default.
std::string sQuotePG(const std::string& s) {
    std::string r = "'";
    for (char c : s) {
        r += c;
        if (c == '\'') r += '\'';
    }
    return r + "'";
}

}  // namespace

class RequetesJSON : public CFixtureJSON {
protected:
    // The node of a line, checked.
    COpExpression* Noeud(const SCasJSON& l) {
        COpExpression* pclJSON = Texte8(l.sJSON.c_str());
        COpExpression* pclChemin = Texte8(l.sChemin.c_str());
        COpExpression* pcl = nullptr;
        const auto tabOpt = tabOptions(l.sOptions);
        // The first option of that name wins. An absent one reads as an empty string, which the
        // code below maps to behaviour 0 or to no RETURNING.
        auto Option = [&](const char* psz) -> std::string {
            for (const auto& o : tabOpt)
                if (o.first == psz) return o.second;
            return "";
        };
        if (l.sFonction == "VALUE") {
            auto* pclValeur = new CFonctionJSONValue(pclJSON, pclChemin, &m_requete);
            int eVide = 0, eErreur = 0;
            // These literals die at the end of this branch while the node is evaluated later, so
            // what the node needs of them has to be taken during SetBehavior.
            std::unique_ptr<CLitteral> pclVide, pclErreur;
            // Maps a behaviour word to its code: 1 throws the error, 2 gives NULL. A "default:"
            // prefix, 8 characters long, leaves the code at 0 and builds a text literal from the
            // rest, so "default:none" gives the literal none. Any other word silently keeps 0.
            auto Comportement = [&](const std::string& s, int& e, std::unique_ptr<CLitteral>& pclDefaut) {
                if (s == "error") e = 1;
                else if (s == "null") e = 2;
                else if (s.rfind("default:", 0) == 0) pclDefaut = std::make_unique<CLitteral>(Texte(sLargeDe(s.substr(8)).c_str()));
            };
            Comportement(Option("empty"), eVide, pclVide);
            Comportement(Option("error"), eErreur, pclErreur);
            const std::string sRetour = Option("returning");
            int t = 0, n = 0, d = 0;
            // The option reads "type,length,scale": "31,10,2" gives t=31, n=10, d=2. Missing
            // numbers stay 0, so "5" alone is type 5 with length and scale 0.
            if (!sRetour.empty()) std::sscanf(sRetour.c_str(), "%d,%d,%d", &t, &n, &d);
            pclValeur->SetBehavior(!sRetour.empty(), static_cast<_eHITEMTYPE>(t), n, d, eVide, pclVide.get(), eErreur,
                                   pclErreur.get());
            pcl = pclValeur;
        } else if (l.sFonction == "QUERY") {
            auto* pclQuery = new CFonctionJSONQuery(pclJSON, pclChemin, &m_requete);
            // The same codes serve ON EMPTY and ON ERROR. A misspelt word falls to 0 like an
            // absent option, so it shows only through a wrong result.
            auto Code = [](const std::string& s) {
                return s == "error" ? 1 : s == "null" ? 2 : s == "array" ? 3 : s == "object" ? 4 : 0;
            };
            const std::string sWrapper = Option("wrapper");
            // The wrapper option is the numeric code itself; text that is not a number makes stoi
            // throw.
            pclQuery->SetBehavior(sWrapper.empty() ? 0 : std::stoi(sWrapper), Code(Option("empty")),
                                  Code(Option("error")));
            pcl = pclQuery;
        } else {
            // Any function name other than VALUE and QUERY ends here, so a typing error in the
            // first column is tested as JSON_EXISTS.
            auto* pclExists = new CFonctionJSONExists(pclJSON, pclChemin, &m_requete);
            const std::string s = Option("error");
            pclExists->SetOnError(s == "true" ? 1 : s == "false" ? 2 : s == "unknown" ? 3 : s == "error" ? 4 : 0);
            pcl = pclExists;
        }
        // The fixture takes hold of the node before the check, so the node is kept whatever the
        // check answers.
        Garde(pcl);
        // A row whose check fails is reported but still returned and evaluated. Paths that do not
        // compile therefore have no place in the data file; they have their own test below.
        EXPECT_EQ(nVerifie(pcl), 0) << "line " << l.nLigne;
        return pcl;
    }
    static std::wstring sLargeDe(const std::string& s) {
        CXYString<wchar_t> w;
        w.nAffecteUTF8(s.c_str(), static_cast<int>(s.size()));
        return w.pszGet();
    }
    // The result as the data file writes it.
    static std::string sResultat(COpExpression* pcl) {
        try {
            CAny cl;
            pcl->Evalue(&cl);
            // NULL is tested before the type code because a NULL value carries a type too, as
            // ValueTypes verifies; otherwise a typed NULL would be rendered as a value.
            if (cl.bIsNull()) return "NULL";
            if (cl.nGetTypeCode() == ANYTYPE_KLBOOL) return sBooleen(cl) == "1" ? "true" : "false";
            // Narrow text is returned byte for byte; the remaining types go through a wide string
            // and come out as UTF-8.
            if (cl.nGetTypeCode() == ANYTYPE_KLDSTRA) return sOctets(cl);
            CXYString<wchar_t> w;
            cl.__nFillString(w, nullptr);
            return sUTF8(w);
        } catch (_CXErrorModule28& e) {
            // An error is rendered as E and its user code, followed by those of its message
            // numbers that lie in 9800 to 9899. With code 5 and messages 12 and 9810 the result is
            // "E5+9810"; the 12 is left out.
            std::string s = "E" + std::to_string(e.nGetUserErrorCode());
            for (int i = 0; i < e.nNumErrorId(); ++i)
                if (e.nGetErrorId(i) >= 9800 && e.nGetErrorId(i) < 9900) s += "+" + std::to_string(e.nGetErrorId(i));
            return s;
        }
    }
};

TEST_F(RequetesJSON, DataFile) {
    const std::vector<SCasJSON> tab = tabLignes();
    // Guards against a missing or truncated data file, with which the loop would pass without
    // testing anything.
    ASSERT_GT(tab.size(), 50u);
    for (const SCasJSON& l : tab) {
        const std::string s = sResultat(Noeud(l));
        // An expected error with a "+" is matched loosely, one without is matched whole. "E5+9810"
        // accepts the result "E5+9801+9810", since the code is equal and "+9810" occurs in it.
        if (l.sAttendu[0] == 'E' && l.sAttendu.find('+') != std::string::npos) {
            // The code and that message among the error's messages.
            const std::string sCode = l.sAttendu.substr(0, l.sAttendu.find('+'));
            const std::string sMessage = l.sAttendu.substr(l.sAttendu.find('+'));
            EXPECT_EQ(s.substr(0, s.find('+')), sCode) << "line " << l.nLigne << ": " << s;
            EXPECT_NE(s.find(sMessage), std::string::npos) << "line " << l.nLigne << ": " << s;
        } else {
            // Values, NULL and plain error codes must match exactly. An expected "E5" thus also
            // asserts that no message in the 9800 range came with the error.
            EXPECT_EQ(s, l.sAttendu) << "line " << l.nLigne;
        }
    }
}

// The rows with an oracle against PostgreSQL 15's jsonb path functions.
TEST_F(RequetesJSON, DataFileAgainstPG) {
    if (!pszPortPG()) GTEST_SKIP() << "no PostgreSQL cluster (run through the sql.fonctionsjson.pg test)";
    std::vector<SCasJSON> tab;
    std::vector<std::string> tabExpr, tabNous;
    for (const SCasJSON& l : tabLignes()) {
        // Rows marked "-" have no equivalent question to put to PostgreSQL.
        if (l.sOracle == "-") continue;
        const std::string sArgs = sQuotePG(l.sJSON) + "::jsonb, " + sQuotePG(l.sChemin);
        std::string e;
        // The operator #>> with an empty path gives the whole value as text, so a JSON string
        // loses its quotes as it does in JSON_VALUE. The cast to text in the next two forms keeps
        // them.
        if (l.sOracle == "first") e = "jsonb_path_query_first(" + sArgs + ") #>> '{}'";
        else if (l.sOracle == "firstjson") e = "jsonb_path_query_first(" + sArgs + ")::text";
        else if (l.sOracle == "array") e = "jsonb_path_query_array(" + sArgs + ")::text";
        else e = "jsonb_path_exists(" + sArgs + ")::text";
        // tab, tabExpr and tabNous grow together, so one index names the row, its question and our
        // answer. The loop runs over a temporary vector, which is why the record is copied.
        tab.push_back(l);
        tabExpr.push_back(e);
        tabNous.push_back(sResultat(Noeud(l)));
    }
    ASSERT_GT(tab.size(), 15u);
    std::vector<std::string> tabPG;
    // All the expressions go in one request; the size check that follows makes sure the answers
    // still line up with the rows.
    ASSERT_TRUE(bRequetePG(tabExpr, tabPG));
    ASSERT_EQ(tabPG.size(), tab.size());
    std::vector<std::pair<std::string, std::string>> tabPaires;
    std::vector<size_t> tabIndices;
    for (size_t i = 0; i < tab.size(); ++i) {
        // Scalars and booleans compare as plain text. JSON results are compared as documents,
        // because the two sides space them differently: "[ 2 ]" here, "[2]" in PostgreSQL.
        if (tab[i].sOracle == "first" || tab[i].sOracle == "exists") {
            EXPECT_EQ(tabNous[i], tabPG[i]) << "line " << tab[i].nLigne;
        } else {
            tabPaires.emplace_back(tabNous[i], tabPG[i]);
            // Only some rows become pairs, so the row index is kept to find the line number again
            // when a pair differs.
            tabIndices.push_back(i);
        }
    }
    const std::vector<bool> tabMemes = tabMemesJSON(tabPaires);
    ASSERT_EQ(tabMemes.size(), tabPaires.size());
    for (size_t i = 0; i < tabMemes.size(); ++i)
        EXPECT_TRUE(tabMemes[i]) << "line " << tab[tabIndices[i]].nLigne << ": " << tabPaires[i].first << " / PG "
                                 << tabPaires[i].second;
}

// The type of JSON_VALUE's result: the JSON kind without RETURNING (a read
// real as its text, a string as wide text), the RETURNING type with it.
TEST_F(RequetesJSON, ValueTypes) {
    // Evaluates $.a on the given document and returns the type code of the value actually
    // produced, not the type the node announces.
    auto Type = [&](const char* pszJSON, bool bReturning, int eType, int nLongueur, int nEchelle) {
        auto* pcl = Garde(new CFonctionJSONValue(Texte8(pszJSON), Texte8("$.a"), &m_requete));
        pcl->SetBehavior(bReturning, static_cast<_eHITEMTYPE>(eType), nLongueur, nEchelle, 0, nullptr, 0, nullptr);
        EXPECT_EQ(nVerifie(pcl), 0);
        CAny cl;
        pcl->Evalue(&cl);
        return static_cast<int>(cl.nGetTypeCode());
    };
    EXPECT_EQ(Type("{\"a\":1.50}", false, 0, 0, 0), ANYTYPE_KLDSTRA);
    EXPECT_EQ(Type("{\"a\":\"x\"}", false, 0, 0, 0), ANYTYPE_KLDSTRW);
    EXPECT_EQ(Type("{\"a\":true}", false, 0, 0, 0), ANYTYPE_KLBOOL);
    // RETURNING NUMBER(10, 2): a decimal of 2 decimals and 8 integer digits.
    auto* pclDecimal = Garde(new CFonctionJSONValue(Texte8("{\"a\":1.50}"), Texte8("$.a"), &m_requete));
    pclDecimal->SetBehavior(true, static_cast<_eHITEMTYPE>(31), 10, 2, 0, nullptr, 0, nullptr);
    EXPECT_EQ(pclDecimal->eGetTypeNQ(), NQTYPE_NUMERIQUE);
    EXPECT_EQ(pclDecimal->nGetPartieEntiere(), 8);
    EXPECT_EQ(pclDecimal->nGetPartieDecimale(), 2);
    // The type announced before any evaluation must be the one the evaluated value carries, for a
    // plain result here and for a NULL further down. This node is neither checked nor evaluated:
    // its type follows from SetBehavior alone.
    const uint16_t wDecimal = pclDecimal->vwGetKLType(nullptr);
    EXPECT_EQ(Type("{\"a\":1.50}", true, 31, 10, 2), wDecimal);
    // The document holds the string "12", so this also shows that RETURNING converts text to the
    // integer type instead of keeping the JSON kind.
    EXPECT_EQ(Type("{\"a\":\"12\"}", true, 5, 4, 0), CGetType::wGetKLTypeFromNQType(NQTYPE_I4));
    // A NULL after a path error has the result's type too.
    auto* pclNull = Garde(new CFonctionJSONValue(Texte8("{\"a\":[1]}"), Texte8("$.a"), &m_requete));
    // $.a finds an array, which JSON_VALUE cannot return as a scalar. With both behaviours at 0,
    // that error gives NULL and does not throw.
    pclNull->SetBehavior(true, static_cast<_eHITEMTYPE>(31), 10, 2, 0, nullptr, 0, nullptr);
    ASSERT_EQ(nVerifie(pclNull), 0);
    CAny cl;
    pclNull->Evalue(&cl);
    EXPECT_TRUE(cl.bIsNull());
    EXPECT_EQ(cl.nGetTypeCode(), wDecimal);
    // Without RETURNING the result is typed NTEXT (40).
    EXPECT_EQ(Garde(new CFonctionJSONValue(Texte8("1"), Texte8("$"), &m_requete))->eGetTypeNQ(), NQTYPE_MEMO_UNICODE);
}

// PASSING: a repeated name is refused by the parser (94); a variable that
// is not passed, names compared exactly, fails the check (95).
TEST_F(RequetesJSON, PassingNames) {
    CSqlErreur clErreurs(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, nullptr);
    // This parser is never run here; it gives bAddParameter a place to report the error, through
    // clErreurs.
    CParserSql clParser(CXYString<wchar_t>(L"SELECT 1"), &clErreurs, 1);
    auto* pcl = Garde(new CFonctionJSONValue(Texte8("{\"a\":1}"), Texte8("$.a + $y"), &m_requete));
    EXPECT_TRUE(pcl->bAddParameter(L"x", Lit(Entier(1)), &clParser, CInfoToken(30, 30)));
    // The refused literal is held by the test, whereas the accepted one above is left to the node.
    EXPECT_FALSE(pcl->bAddParameter(L"x", Garde(Lit(Entier(2))), &clParser, CInfoToken(40, 40)));
    EXPECT_EQ(clErreurs.nGetDerniereErreur(), 94);
    // The error sits on the token passed with the second x, at 40, not on the first at 30.
    EXPECT_EQ(clErreurs.stGetPosition().left, 40);
    EXPECT_EQ(pcl->nGetNbParametre(), 1);
    // Only x was passed while the path reads $y, so the missing variable is found at the check,
    // before any evaluation.
    EXPECT_EQ(nVerifie(pcl), 95);

    // Three places where a variable can hide: the root, with a name that differs from x only by
    // case, a filter, and an array subscript.
    for (const char* pszChemin : {"$X", "$.a ? (@ == $y)", "$[$z]"}) {
        auto* pclAutre = Garde(new CFonctionJSONExists(Texte8("{\"a\":1}"), Texte8(pszChemin), &m_requete));
        pclAutre->bAddParameter(L"x", Lit(Entier(1)), nullptr, CInfoToken());
        EXPECT_EQ(nVerifie(pclAutre), 95) << pszChemin;
    }
    // Names are UTF-8 and compared byte for byte.
    auto* pclUnicode = Garde(new CFonctionJSONValue(Texte8("{\"a\":1}"), Texte8("$\"\xc3\xa9t\xc3\xa9\""), &m_requete));
    EXPECT_TRUE(pclUnicode->bAddParameter(L"\u00e9t\u00e9", Lit(Entier(4)), nullptr, CInfoToken()));
    EXPECT_EQ(nVerifie(pclUnicode), 0);
    EXPECT_EQ(sResultat(pclUnicode), "4");
}

// PASSING values of several types, each evaluated only when the path
// meets it and at most once per evaluation; the same filters in PostgreSQL
// with the values as jsonb variables.
TEST_F(RequetesJSON, PassingValuesPG) {
    // These leaves count their evaluations and let their value be replaced. The raw pointers stay
    // usable after bAddParameter because pcl, which the fixture holds, keeps the leaves alive.
    auto* pclEntier = new CFeuille(Entier(2), NQTYPE_I4, &m_requete);
    auto* pclTexte = new CFeuille(Texte(L"b"), NQTYPE_TEXTE_UNICODE, &m_requete);
    auto* pclAutreTexte = new CFeuille(Texte(L"c"), NQTYPE_TEXTE_UNICODE, &m_requete);
    auto* pclReel = new CFeuille(Reel(2.5), NQTYPE_R8, &m_requete);
    auto* pclBooleen = new CFeuille(Booleen(1), NQTYPE_BOOLEEN, &m_requete);
    auto* pclJamais = new CFeuille(Entier(0), NQTYPE_I4, &m_requete);
    const char* pszJSON = "[{\"n\":2,\"s\":\"b\",\"t\":\"c\",\"r\":2.5,\"f\":true},"
                          "{\"n\":3,\"s\":\"b\",\"t\":\"b\",\"r\":1,\"f\":false}]";
    // The first element satisfies every comparison. The second has n=3 against $n=2 and is
    // rejected, so only the 2 is selected.
    const char* pszChemin = "$[*] ? (@.n == $n && @.s == $s && @.t == $t && @.r == $r && @.f == $f && @.n == $n).n";
    auto* pcl = Garde(new CFonctionJSONQuery(Texte8(pszJSON), Texte8(pszChemin), &m_requete));
    pcl->SetBehavior(CFonctionJSONQuery::WITH_WRAPPER, 0, 0);
    pcl->bAddParameter(L"n", pclEntier, nullptr, CInfoToken());
    pcl->bAddParameter(L"s", pclTexte, nullptr, CInfoToken());
    pcl->bAddParameter(L"t", pclAutreTexte, nullptr, CInfoToken());
    pcl->bAddParameter(L"r", pclReel, nullptr, CInfoToken());
    pcl->bAddParameter(L"f", pclBooleen, nullptr, CInfoToken());
    // A parameter the path does not name is accepted; the opposite case, a name that is not
    // passed, is error 95.
    pcl->bAddParameter(L"unused", pclJamais, nullptr, CInfoToken());
    ASSERT_EQ(nVerifie(pcl), 0);
    // This first result is kept for the PostgreSQL comparison at the end, made after the leaves
    // have changed.
    const std::string sNous = sResultat(pcl);
    EXPECT_EQ(sNous, "[ 2 ]");
    // $n is met for each of the two elements and twice in the filter, but
    // evaluated once; $unused never.
    EXPECT_EQ(pclEntier->m_nEvaluations, 1);
    EXPECT_EQ(pclTexte->m_nEvaluations, 1);
    EXPECT_EQ(pclJamais->m_nEvaluations, 0);
    // A new evaluation evaluates the parameters afresh.
    pclEntier->m_clValeur = Entier(3);
    pclAutreTexte->m_clValeur = Texte(L"b");
    // The leaf declared real now holds an integer, so the comparison has to go by the value it
    // receives.
    pclReel->m_clValeur = Entier(1);
    pclBooleen->m_clValeur = Booleen(0);
    EXPECT_EQ(sResultat(pcl), "[ 3 ]");
    // The count runs on across evaluations: one for each, 2 in all.
    EXPECT_EQ(pclEntier->m_nEvaluations, 2);

    // A plain return and not a skip: the checks above stand without a server.
    if (!pszPortPG()) return;
    std::vector<std::string> tabPG;
    // The values the leaves had at first, which are those that produced sNous.
    const std::string sVars = "'{\"n\":2,\"s\":\"b\",\"t\":\"c\",\"r\":2.5,\"f\":true}'";
    ASSERT_TRUE(bRequetePG({"jsonb_path_query_array(" + sQuotePG(pszJSON) + "::jsonb, " + sQuotePG(pszChemin) + ", " +
                            sVars + ")::text"},
                           tabPG));
    ASSERT_EQ(tabPG.size(), 1u);
    EXPECT_EQ(tabMemesJSON({{sNous, tabPG[0]}}), std::vector<bool>{true}) << tabPG[0];
}

// The JSON text null gives each function's NULL without running the path.
TEST_F(RequetesJSON, NullDocumentDoesNotRunThePath) {
    auto* pclParam = new CFeuille(Entier(1), NQTYPE_I4, &m_requete);
    auto* pcl = Garde(new CFonctionJSONExists(Texte8("null"), Texte8("$ ? (@ == $x)"), &m_requete));
    pcl->bAddParameter(L"x", pclParam, nullptr, CInfoToken());
    ASSERT_EQ(nVerifie(pcl), 0);
    // Taken after the check, so that only work done by the evaluation could move the counter.
    const int32_t nCompteur = pcl->nGetCompteur();
    EXPECT_EQ(sResultat(pcl), "NULL");
    EXPECT_EQ(pcl->nGetCompteur(), nCompteur);
    EXPECT_EQ(pclParam->m_nEvaluations, 0);
    // A NULL JSON operand reads as an empty text: the ON ERROR behaviour.
    auto* pclVide = Garde(new CFonctionJSONQuery(Lit(Null()), Texte8("$"), &m_requete));
    // ON EMPTY stays at 0, so the "{}" below can only come from the ON ERROR behaviour. It also
    // separates a NULL operand from the JSON text null, which gives NULL.
    pclVide->SetBehavior(0, 0, CFonctionJSONQuery::QUERY_EMPTY_OBJECT);
    ASSERT_EQ(nVerifie(pclVide), 0);
    EXPECT_EQ(sResultat(pclVide), "{}");
}

// A path that does not compile fails the check with the parser's error,
// placed on the faulty token inside the literal; the node keeps no path.
TEST_F(RequetesJSON, PathSyntaxErrorAtItsColumn) {
    COpExpression* pclChemin = Texte8("$.a ? (@ >) ");
    // The path has 12 characters, 14 with its quotes, which fills positions 20 to 33 of the
    // statement.
    pclChemin->SetTokenExpression(CInfoToken(20, 33));
    auto* pcl = Garde(new CFonctionJSONValue(Texte8("{}"), pclChemin, &m_requete));
    CSqlErreur clErreurs(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, nullptr);
    CCorrecteurNoeuds clCorrecteur(&clErreurs);
    EXPECT_FALSE(pcl->bVerifie(&clCorrecteur, 0));
    EXPECT_TRUE(clErreurs.bErreurEnCours());
    ASSERT_NE(clErreurs.pclGetErreur(), nullptr);
    EXPECT_EQ(clErreurs.pclGetErreur()->nGetUserErrorCode(), 28000022u);
    // The ")" at offset 10 of the path, past the literal's quote at 20.
    EXPECT_EQ(clErreurs.stGetPosition().left, 20 + 10 + 1);
    // A failed compilation must leave no half-built path behind that a later evaluation could run.
    EXPECT_EQ(pcl->pclGetChemin(), nullptr);
    // An empty path fails too.
    auto* pclVide = Garde(new CFonctionJSONValue(Texte8("{}"), Texte8(" "), &m_requete));
    // A separate error object, so that the first failure cannot be mistaken for this one.
    CSqlErreur clErreursVide(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, nullptr);
    CCorrecteurNoeuds clCorrecteurVide(&clErreursVide);
    EXPECT_FALSE(pclVide->bVerifie(&clCorrecteurVide, 0));
    EXPECT_EQ(pclVide->pclGetChemin(), nullptr);
}

// A path given as a query parameter is not compiled by the check; replaced
// and evaluated, it is compiled then.
TEST_F(RequetesJSON, PathAsQueryParameter) {
    auto* pcl = Garde(new CFonctionJSONValue(Texte8("{\"a\":5}"),
                                             new COpParametre(1, L"{p}", ePARAM_NOMME, nullptr), &m_requete));
    // The check succeeds although there is no text to compile yet; the null path below shows that
    // the work is put off.
    EXPECT_EQ(nVerifie(pcl), 0);
    EXPECT_EQ(pcl->pclGetChemin(), nullptr);
    CAny clChemin;
    clChemin.__SetType(ANYTYPE_KLDSTRA);
    clChemin.SetValue("$.a", 3);
    CParameterValueSet clValeurs;
    clValeurs.AjouteValeurNom(L"p", &clChemin);
    CSqlErreur clErreur(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, nullptr);
    // The replacement works in place and returns the same node. A different pointer would leave
    // pcl referring to a node that is no longer the current one.
    EXPECT_EQ(pcl->pclRemplaceParametre(clValeurs, &clErreur, 0), pcl);
    EXPECT_EQ(sResultat(pcl), "5");
    // Read only after sResultat, since the evaluation is what compiles the path.
    EXPECT_NE(pcl->pclGetChemin(), nullptr);
}

// The clauses are written back in the order of the syntax.
TEST_F(RequetesJSON, SqlTextAndNormalForm) {
    // Inside this test the name hides the fixture's Texte helper: here it returns the SQL text of
    // a node.
    auto Texte = [](COpExpression* pcl) {
        CXYString<wchar_t> s;
        EXPECT_TRUE(pcl->vbGetSQL(&s, nullptr, CGetSqlFlags()));
        return std::wstring(s.pszGet());
    };
    auto* pclValeur = Garde(new CFonctionJSONValue(Col(L"c", NQTYPE_TEXTE), Texte8("$.a"), &m_requete));
    CLitteral clZero(Entier(0));
    // Behaviour 0 with a literal writes DEFAULT 0 ON EMPTY; code 2 without one writes NULL ON
    // ERROR.
    pclValeur->SetBehavior(true, static_cast<_eHITEMTYPE>(5), 4, 0, 0, &clZero, 2, nullptr);
    pclValeur->bAddParameter(L"x", Lit(Entier(1)), nullptr, CInfoToken());
    const std::wstring s = Texte(pclValeur);
    EXPECT_EQ(s.rfind(L"JSON_VALUE(", 0), 0u) << s;
    const size_t nPassing = s.find(L"PASSING "), nAs = s.find(L"AS x"), nRetour = s.find(L" RETURNING "),
                 nDefaut = s.find(L" DEFAULT "), nNull = s.find(L" NULL ON ERROR) ");
    // npos is the largest size_t, so a clause that was not found breaks the chain of "<" at its
    // successor. Only the last position has no successor and needs its own test.
    EXPECT_TRUE(nPassing < nAs && nAs < nRetour && nRetour < nDefaut && nDefaut < nNull && nNull != std::wstring::npos)
        << s;
    EXPECT_NE(s.find(L"0 ON EMPTY NULL ON ERROR) "), std::wstring::npos) << s;
    // No keyword is glued to the literal before it.
    EXPECT_EQ(s.find(L"'PASSING"), std::wstring::npos) << s;
    EXPECT_EQ(s.find(L"1AS"), std::wstring::npos) << s;
    // The normalised text starts with a space and ends at the parenthesis, while the SQL text
    // starts at the name and ends with a space.
    const std::wstring n = sNormalise(pclValeur);
    EXPECT_EQ(n.rfind(L" JSON_VALUE(", 0), 0u) << n;
    EXPECT_NE(n.find(L" PASSING"), std::wstring::npos) << n;
    EXPECT_NE(n.find(L" AS x"), std::wstring::npos) << n;
    EXPECT_EQ(n.substr(n.size() - 15), L" NULL ON ERROR)") << n;

    auto* pclQuery = Garde(new CFonctionJSONQuery(Col(L"c", NQTYPE_TEXTE), Texte8("$"), &m_requete));
    pclQuery->SetBehavior(CFonctionJSONQuery::WITH_CONDITIONAL_ARRAY_WRAPPER, CFonctionJSONQuery::QUERY_NULL,
                          CFonctionJSONQuery::QUERY_ERREUR);
    const std::wstring q = Texte(pclQuery);
    // Comparing from WITH to the end fixes the order wrapper, ON EMPTY, ON ERROR, and shows that
    // nothing follows them.
    EXPECT_EQ(q.substr(q.find(L" WITH")), L" WITH CONDITIONAL ARRAY WRAPPER NULL ON EMPTY ERROR ON ERROR) ") << q;

    auto* pclExists = Garde(new CFonctionJSONExists(Col(L"c", NQTYPE_TEXTE), Texte8("$"), &m_requete));
    pclExists->SetOnError(CFonctionJSONExists::EXISTS_UNKNOWN);
    const std::wstring e = sNormalise(pclExists);
    EXPECT_EQ(e.rfind(L" JSON_EXISTS(", 0), 0u) << e;
    EXPECT_EQ(e.substr(e.size() - 18), L" UNKNOWN ON ERROR)") << e;
}

// Equality covers the options and the PASSING parameters by name;
// duplicates and context copies share the compiled path, which outlives
// the node it came from.
TEST_F(RequetesJSON, EqualityDuplicatesAndCopies) {
    // Each argument changes one thing that equality must see: the wrapper code, the parameter's
    // name or its value.
    auto Fabrique = [&](int eWrapper, const wchar_t* pszNom, int nValeur) {
        auto* pcl = new CFonctionJSONQuery(Texte8("[1,2,3]"), Texte8("$[*] ? (@ >= $v)"), &m_requete);
        pcl->SetBehavior(eWrapper, 0, 0);
        pcl->bAddParameter(pszNom, Lit(Entier(nValeur)), nullptr, CInfoToken());
        return pcl;
    };
    // Dereferences both sides, so that the nodes are compared and not their addresses.
    auto Egaux = [](const COpExpression* a, const COpExpression* b) { return *a == *b; };
    auto* a = Garde(Fabrique(3, L"v", 2));
    EXPECT_TRUE(Egaux(a, Garde(Fabrique(3, L"v", 2))));
    EXPECT_FALSE(Egaux(a, Garde(Fabrique(4, L"v", 2))));
    EXPECT_FALSE(Egaux(a, Garde(Fabrique(3, L"v", 3))));
    // The path still reads $v, so this node would fail its check; equality is asked of nodes that
    // have not been checked.
    EXPECT_FALSE(Egaux(a, Garde(Fabrique(3, L"w", 2))));
    auto* pclValeur = Garde(new CFonctionJSONValue(Texte8("[1,2,3]"), Texte8("$[*] ? (@ >= $v)"), &m_requete));
    EXPECT_FALSE(Egaux(a, pclValeur));
    CLitteral clUn(Texte(L"one")), clDeux(Texte(L"two"));
    auto* pclV1 = Garde(new CFonctionJSONValue(Texte8("{}"), Texte8("$.a"), &m_requete));
    auto* pclV2 = Garde(new CFonctionJSONValue(Texte8("{}"), Texte8("$.a"), &m_requete));
    // The two nodes differ only in the text of their ON EMPTY default.
    pclV1->SetBehavior(false, static_cast<_eHITEMTYPE>(0), 0, 0, 0, &clUn, 0, nullptr);
    pclV2->SetBehavior(false, static_cast<_eHITEMTYPE>(0), 0, 0, 0, &clDeux, 0, nullptr);
    EXPECT_FALSE(Egaux(pclV1, pclV2));

    // The check compiles the path, and has to come before the duplicate and the copy for them to
    // have one to share.
    ASSERT_EQ(nVerifie(a), 0);
    ASSERT_EQ(sResultat(a), "[ 2 , 3 ]");
    auto* pclDuplique = static_cast<CFonctionJSONQuery*>(a->Duplique(0, 0));
    // The duplicate and the copy are counted by hand and not given to the fixture, because the
    // test releases them one at a time.
    pclDuplique->AddRef();
    EXPECT_EQ(pclDuplique->pclGetChemin(), a->pclGetChemin());
    EXPECT_TRUE(Egaux(pclDuplique, a));
    CHashTableBounce table;
    InitTableCopieContexte(&table);
    auto* pclCopie = static_cast<CFonctionJSONQuery*>(a->vxpclCopyContext(nullptr, &table, nullptr, 0));
    ASSERT_NE(pclCopie, nullptr);
    pclCopie->AddRef();
    EXPECT_EQ(pclCopie->pclGetChemin(), a->pclGetChemin());
    EXPECT_TRUE(Egaux(pclCopie, a));
    // The source goes: both keep a working path.
    m_tabGardes.erase(std::find(m_tabGardes.begin(), m_tabGardes.end(), a));
    a->dwRelease();
    EXPECT_EQ(sResultat(pclDuplique), "[ 2 , 3 ]");
    EXPECT_EQ(sResultat(pclCopie), "[ 2 , 3 ]");
    // With the source and the duplicate gone, the copy is the last of the three and must still
    // evaluate.
    pclDuplique->dwRelease();
    EXPECT_EQ(sResultat(pclCopie), "[ 2 , 3 ]");
    pclCopie->dwRelease();
}

// A PASSING parameter whose value is not given drops out; the operands'
// replacement comes first.
TEST_F(RequetesJSON, ParameterReplacementInPassing) {
    auto* pcl = Garde(new CFonctionJSONExists(Texte8("[1,2]"), Texte8("$[*] ? (@ == $a)"), &m_requete));
    pcl->bAddParameter(L"a", new COpParametre(1, L"{a}", ePARAM_NOMME, nullptr), nullptr, CInfoToken());
    // The path does not name $b, so losing it does no harm.
    pcl->bAddParameter(L"b", new COpParametre(2, L"{b}", ePARAM_NOMME, nullptr), nullptr, CInfoToken());
    CAny clA = Entier(2);
    CParameterValueSet clValeurs;
    clValeurs.AjouteValeurNom(L"a", &clA);
    CSqlErreur clErreur(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, nullptr);
    EXPECT_EQ(pcl->pclRemplaceParametre(clValeurs, &clErreur, 0), pcl);
    EXPECT_EQ(pcl->nGetNbParametre(), 1);
    // Checked after the replacement: had $a dropped out as well, the path's variable would be
    // missing and the check would fail with 95.
    ASSERT_EQ(nVerifie(pcl), 0);
    EXPECT_EQ(sResultat(pcl), "true");
}
// PASSING strings with a quotation mark, a backslash or a slash: the path
// compares them as the texts they are, and JSON_QUERY writes them as valid
// JSON (PostgreSQL 15 with the same values as jsonb variables).
TEST_F(RequetesJSON, PassingStringsKeepTheirTextPG) {
    // One text for each character that JSON escaping may touch: a quotation mark, a backslash, a
    // slash and a real tab.
    const wchar_t* const tabTextes[] = {L"a\"b", L"C:\\new", L"x/y", L"tab\there"};
    std::vector<std::string> tabNous, tabExpr;
    for (const wchar_t* psz : tabTextes) {
        auto* pclQuery = Garde(new CFonctionJSONQuery(Texte8("{}"), Texte8("$x"), &m_requete));
        pclQuery->SetBehavior(CFonctionJSONQuery::WITH_WRAPPER, 0, 0);
        pclQuery->bAddParameter(L"x", Lit(Texte(psz)), nullptr, CInfoToken());
        ASSERT_EQ(nVerifie(pclQuery), 0);
        tabNous.push_back(sResultat(pclQuery));
        // The value read back, and compared with the same text in a document.
        auto* pclValeur = Garde(new CFonctionJSONValue(Texte8("{}"), Texte8("$x"), &m_requete));
        pclValeur->bAddParameter(L"x", Lit(Texte(psz)), nullptr, CInfoToken());
        ASSERT_EQ(nVerifie(pclValeur), 0);
        // JSON_VALUE must give back the original text, with no trace of the escapes that
        // JSON_QUERY needs.
        EXPECT_EQ(sResultat(pclValeur), sUTF8(psz));
        // The wrapped result reads [ "x/y" ]. Dropping two characters at each end leaves the JSON
        // string with its quotes and escapes, which becomes a member of a new document.
        const std::string sDocument = "{\"d\":" + tabNous.back().substr(2, tabNous.back().size() - 4) + "}";
        auto* pclExists = Garde(new CFonctionJSONExists(Texte8(sDocument.c_str()), Texte8("$ ? (@.d == $x)"), &m_requete));
        pclExists->bAddParameter(L"x", Lit(Texte(psz)), nullptr, CInfoToken());
        ASSERT_EQ(nVerifie(pclExists), 0);
        // Closes the circle: the escaped string, read from the document, must equal the
        // parameter's unescaped text.
        EXPECT_EQ(sResultat(pclExists), "true") << sDocument;
        // The raw text goes to jsonb_build_object, so PostgreSQL does its own escaping and our
        // escaped form has no part in the expected answer.
        tabExpr.push_back("jsonb_path_query_array('{}', '$x', jsonb_build_object('x', " + sQuotePG(sUTF8(psz)) +
                          "::text))::text");
    }
    std::vector<std::pair<std::string, std::string>> tabPaires;
    // Each result is paired with itself: the comparison can then fail only if the text is not
    // readable JSON.
    for (const std::string& s : tabNous) tabPaires.emplace_back(s, s);
    // Each result is JSON that python3 reads.
    EXPECT_EQ(tabMemesJSON(tabPaires), std::vector<bool>(tabNous.size(), true));
    if (!pszPortPG()) return;
    ComparePG(tabExpr, tabNous);
}
