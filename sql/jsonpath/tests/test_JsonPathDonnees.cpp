// The rows of data/jsonpath.tsv: each path compiled from its text and run
// on its document, against the row's expectation, and the "pg" rows'
// expectations against PostgreSQL 15's jsonb_path_query and
// jsonb_path_exists when the fixture cluster runs; results compared as
// parsed JSON by python3's json module.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/testing/DonneesTest.h"
#include "base/testing/PeerTool.h"
#include "sql/analyse/InfoToken.h"
#include "sql/jsonpath/JsonPath.h"
#include "sql/jsonpath/tests/FixtureJsonPath.h"

namespace {

using EX = CJsonpathExecutor;

// Runs the rows of a data file through the parser and executor, and separately checks the rows'
// expectations against a PostgreSQL server. Both tests load the same rows, settle errors by
// comparing text, and gather the remaining results into one batch of JSON pairs for a single
// Python run. The answers come back as bare words without row numbers, so each test keeps a
// parallel list in sending order to find the row behind each answer.
struct SLigneChemin {
    int nLigne;
    bool bExiste;  // e rows: jsonb_path_exists
    std::string sJson, sPath, sAttendu;
    bool bPG;
};

std::vector<SLigneChemin> LignesChemins() {
    // The data file is located from this source file's own path, so the working directory does not
    // matter.
    const std::string sFichier = __FILE__;
    const std::string sChemin = sFichier.substr(0, sFichier.rfind('/')) + "/data/jsonpath.tsv";
    std::vector<SLigneChemin> v;
    for (const STLigneDonnees& l : vLitDonnees(sChemin)) {
        EXPECT_EQ(l.asChamp.size(), 5u) << "line " << l.nLigne;
        // A malformed row is reported but the loading goes on; skipping it keeps the field
        // accesses below within bounds.
        if (l.asChamp.size() != 5) continue;
        // The fields are kind, document, path, expectation and server marker. Any kind other than
        // "e" runs as a query, and any marker other than "pg" keeps the row away from PostgreSQL.
        v.push_back({l.nLigne, l.asChamp[0] == "e", l.asChamp[1], l.asChamp[2], l.asChamp[3], l.asChamp[4] == "pg"});
    }
    return v;
}

// Pairs of JSON texts (tab-separated, one pair a line) equal as parsed by
// python3: "1" or "0" for each.
std::vector<std::string> MemesValeurs(const std::string& sPaires) {
    std::vector<std::string> mots;
    std::string s;
    // The script drops what follows the last line feed, so every pair must end with one. Values
    // are compared after parsing: [1] equals [1.0], and neither spacing nor the order of object
    // members counts. Empty input gives no words.
    const bool bOk = bPeerPythonEntree(
        "import json, sys\n"
        "for l in sys.stdin.read().split('\\n')[:-1]:\n"
        "    a, b = l.split('\\t')\n"
        "    print(1 if json.loads(a) == json.loads(b) else 0)\n",
        sPaires, s);
    EXPECT_TRUE(bOk) << s;
    return Mots(s);
}

class JsonPathDonnees : public kvtest::CFixtureJsonPath {
protected:
    // The items as a JSON array, "true" or "false", or "!" and the code.
    std::string sExecute(const SLigneChemin& l) {
        CJsonPath clPath;
        CXError clErreur(&gstMyModuleInfo28);
        CInfoToken clPosition;
        // The words returned for a refused path or a bad document are not valid JSON, so the
        // caller can tell them from results.
        if (!clPath.bParse(l.sPath.c_str(), clErreur, clPosition)) return "refused";
        const CJsonNodeBase* pclDocument = pclJson(l.sJson);
        if (!pclDocument) return "bad document";
        CJsonValueList clListe;
        // A null list asks the executor for existence only, which lets lax mode stop at the first
        // item.
        const EX::ERESULT e =
            EX::eExecute(clPath, pclDocument, l.bExiste ? nullptr : &clListe, m_query, m_clNoeuds);
        // Errors are handled before the existence answer; otherwise a failed e row would read as
        // "false".
        if (EX::bIsError(e)) return "!" + std::to_string(e);
        if (l.bExiste) return e == EX::RES_TROUVE ? "true" : "false";
        std::string s = "[";
        for (auto it = clListe.IteratorBegin(); !it.bFin(); it.IteratorNext())
            s += (it.nGetIndice() ? "," : "") + kvtest::sDump(it.pclGet());
        return s + "]";
    }
};

}  // namespace

// Every row on our parser and executor.
TEST_F(JsonPathDonnees, Rows) {
    const std::vector<SLigneChemin> lignes = LignesChemins();
    // Without this, an empty data file would pass with nothing checked.
    ASSERT_FALSE(lignes.empty());
    std::string sPaires;
    std::vector<const SLigneChemin*> tabJson;
    std::vector<std::string> tabObtenus;
    for (const SLigneChemin& l : lignes) {
        const std::string sObtenu = sExecute(l);
        // Either side may be something other than JSON, and such a row never reaches Python. The
        // whole text is compared, so "!7" does not match "!14", and an error where a result was
        // expected fails here.
        if (sObtenu[0] == '!' || l.sAttendu[0] == '!' || sObtenu == "refused" || sObtenu == "bad document") {
            EXPECT_EQ(sObtenu, l.sAttendu) << "line " << l.nLigne << ": " << l.sPath << " on " << l.sJson;
            continue;
        }
        sPaires += sObtenu + "\t" + l.sAttendu + "\n";
        // The pointers stay valid because lignes is const and outlives the list.
        tabJson.push_back(&l);
        tabObtenus.push_back(sObtenu);
    }
    const std::vector<std::string> mots = MemesValeurs(sPaires);
    // Guards the indexing below, and also stops the test if the script ended early.
    ASSERT_EQ(mots.size(), tabJson.size());
    for (size_t i = 0; i < mots.size(); ++i)
        EXPECT_EQ(mots[i], "1") << "line " << tabJson[i]->nLigne << ": " << tabJson[i]->sPath << " on "
                                << tabJson[i]->sJson << ": " << tabObtenus[i] << ", expected " << tabJson[i]->sAttendu;
}

// The "pg" rows' expectations against PostgreSQL 15 (an error as "!").
TEST_F(JsonPathDonnees, RowsAgainstPostgreSQL) {
    const std::string sPsql = kvtest::sPsqlJsonPath();
    if (sPsql.empty()) GTEST_SKIP() << "no PostgreSQL cluster (run through the sql.jsonpath.pg test)";
    // Each function turns an exception into '!', so one failing row does not end the session.
    // jsonb_agg gives NULL over no rows, and coalesce turns that into an empty array to match
    // ours.
    std::string sSql =
        "CREATE FUNCTION pg_temp.q(j text, p text) RETURNS text LANGUAGE plpgsql AS $f$ BEGIN "
        "RETURN (SELECT coalesce(jsonb_agg(v), '[]')::text FROM jsonb_path_query(j::jsonb, p::jsonpath) v); "
        "EXCEPTION WHEN others THEN RETURN '!'; END $f$;\n"
        "CREATE FUNCTION pg_temp.e(j text, p text) RETURNS text LANGUAGE plpgsql AS $f$ BEGIN "
        "RETURN jsonb_path_exists(j::jsonb, p::jsonpath)::text; "
        "EXCEPTION WHEN others THEN RETURN '!'; END $f$;\n";
    std::vector<SLigneChemin> tab;
    for (const SLigneChemin& l : LignesChemins()) {
        if (!l.bPG) continue;
        tab.push_back(l);
        // Hex keeps each answer a single word, although JSON text such as {"a": 1} contains
        // spaces. Dollar quoting passes quotes and backslashes through unchanged.
        sSql += std::string("SELECT encode(convert_to(pg_temp.") + (l.bExiste ? "e" : "q") + "($j$" + l.sJson +
                "$j$, $p$" + l.sPath + "$p$), 'UTF8'), 'hex');\n";
    }
    std::string sSortie;
    ASSERT_TRUE(bPeerCommandeSurFichier(sPsql + " -v ON_ERROR_STOP=1 -f", sSql, sSortie)) << sSortie;
    const std::vector<std::string> tabPG = Mots(sSortie);
    // Answers are matched to rows by position alone, so a missing or extra word would shift all
    // that follow.
    ASSERT_EQ(tabPG.size(), tab.size()) << sSortie;
    std::string sPaires;
    std::vector<size_t> tabJson;
    for (size_t i = 0; i < tab.size(); ++i) {
        const std::string sPG = sDepuisHex(tabPG[i]);
        if (sPG == "!" || tab[i].sAttendu[0] == '!') {
            // The server side reports an error without a code, so only the first character is
            // compared: an expected "!7" agrees with "!", while "[1]" does not.
            EXPECT_EQ(sPG.substr(0, 1), tab[i].sAttendu.substr(0, 1))
                << "line " << tab[i].nLigne << ": " << tab[i].sPath << " on " << tab[i].sJson << ": PostgreSQL " << sPG;
            continue;
        }
        sPaires += sPG + "\t" + tab[i].sAttendu + "\n";
        tabJson.push_back(i);
    }
    const std::vector<std::string> mots = MemesValeurs(sPaires);
    ASSERT_EQ(mots.size(), tabJson.size());
    for (size_t k = 0; k < mots.size(); ++k) {
        // k counts the pairs sent to Python; tabJson maps it back to the row, since error rows
        // were left out.
        const SLigneChemin& l = tab[tabJson[k]];
        EXPECT_EQ(mots[k], "1") << "line " << l.nLigne << ": " << l.sPath << " on " << l.sJson << ": PostgreSQL "
                                << sDepuisHex(tabPG[tabJson[k]]) << ", expected " << l.sAttendu;
    }
}
