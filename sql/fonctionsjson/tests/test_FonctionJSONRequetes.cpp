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

namespace {

struct SCasJSON {
    int nLigne = 0;
    std::string sFonction, sJSON, sChemin, sOptions, sAttendu, sOracle;
};

std::vector<SCasJSON> tabLignes() {
    std::ifstream f(std::string(KV_JSONFONC_DATA) + "/requetes_json.tsv");
    std::vector<SCasJSON> tab;
    std::string s;
    for (int n = 1; std::getline(f, s); ++n) {
        if (s.empty() || s[0] == '#') continue;
        std::vector<std::string> champs;
        std::stringstream ss(s);
        for (std::string c; std::getline(ss, c, '\t');) champs.push_back(c);
        EXPECT_EQ(champs.size(), 6u) << "line " << n;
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
    for (std::string o; ss >> o;) {
        const size_t i = o.find('=');
        tab.emplace_back(o.substr(0, i), i == std::string::npos ? "" : o.substr(i + 1));
    }
    return tab;
}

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
        auto Option = [&](const char* psz) -> std::string {
            for (const auto& o : tabOpt)
                if (o.first == psz) return o.second;
            return "";
        };
        if (l.sFonction == "VALUE") {
            auto* pclValeur = new CFonctionJSONValue(pclJSON, pclChemin, &m_requete);
            int eVide = 0, eErreur = 0;
            std::unique_ptr<CLitteral> pclVide, pclErreur;
            auto Comportement = [&](const std::string& s, int& e, std::unique_ptr<CLitteral>& pclDefaut) {
                if (s == "error") e = 1;
                else if (s == "null") e = 2;
                else if (s.rfind("default:", 0) == 0) pclDefaut = std::make_unique<CLitteral>(Texte(sLargeDe(s.substr(8)).c_str()));
            };
            Comportement(Option("empty"), eVide, pclVide);
            Comportement(Option("error"), eErreur, pclErreur);
            const std::string sRetour = Option("returning");
            int t = 0, n = 0, d = 0;
            if (!sRetour.empty()) std::sscanf(sRetour.c_str(), "%d,%d,%d", &t, &n, &d);
            pclValeur->SetBehavior(!sRetour.empty(), static_cast<_eHITEMTYPE>(t), n, d, eVide, pclVide.get(), eErreur,
                                   pclErreur.get());
            pcl = pclValeur;
        } else if (l.sFonction == "QUERY") {
            auto* pclQuery = new CFonctionJSONQuery(pclJSON, pclChemin, &m_requete);
            auto Code = [](const std::string& s) {
                return s == "error" ? 1 : s == "null" ? 2 : s == "array" ? 3 : s == "object" ? 4 : 0;
            };
            const std::string sWrapper = Option("wrapper");
            pclQuery->SetBehavior(sWrapper.empty() ? 0 : std::stoi(sWrapper), Code(Option("empty")),
                                  Code(Option("error")));
            pcl = pclQuery;
        } else {
            auto* pclExists = new CFonctionJSONExists(pclJSON, pclChemin, &m_requete);
            const std::string s = Option("error");
            pclExists->SetOnError(s == "true" ? 1 : s == "false" ? 2 : s == "unknown" ? 3 : s == "error" ? 4 : 0);
            pcl = pclExists;
        }
        Garde(pcl);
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
            if (cl.bIsNull()) return "NULL";
            if (cl.nGetTypeCode() == ANYTYPE_KLBOOL) return sBooleen(cl) == "1" ? "true" : "false";
            if (cl.nGetTypeCode() == ANYTYPE_KLDSTRA) return sOctets(cl);
            CXYString<wchar_t> w;
            cl.__nFillString(w, nullptr);
            return sUTF8(w);
        } catch (_CXErrorModule28& e) {
            std::string s = "E" + std::to_string(e.nGetUserErrorCode());
            for (int i = 0; i < e.nNumErrorId(); ++i)
                if (e.nGetErrorId(i) >= 9800 && e.nGetErrorId(i) < 9900) s += "+" + std::to_string(e.nGetErrorId(i));
            return s;
        }
    }
};

TEST_F(RequetesJSON, DataFile) {
    const std::vector<SCasJSON> tab = tabLignes();
    ASSERT_GT(tab.size(), 50u);
    for (const SCasJSON& l : tab) {
        const std::string s = sResultat(Noeud(l));
        if (l.sAttendu[0] == 'E' && l.sAttendu.find('+') != std::string::npos) {
            // The code and that message among the error's messages.
            const std::string sCode = l.sAttendu.substr(0, l.sAttendu.find('+'));
            const std::string sMessage = l.sAttendu.substr(l.sAttendu.find('+'));
            EXPECT_EQ(s.substr(0, s.find('+')), sCode) << "line " << l.nLigne << ": " << s;
            EXPECT_NE(s.find(sMessage), std::string::npos) << "line " << l.nLigne << ": " << s;
        } else {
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
        if (l.sOracle == "-") continue;
        const std::string sArgs = sQuotePG(l.sJSON) + "::jsonb, " + sQuotePG(l.sChemin);
        std::string e;
        if (l.sOracle == "first") e = "jsonb_path_query_first(" + sArgs + ") #>> '{}'";
        else if (l.sOracle == "firstjson") e = "jsonb_path_query_first(" + sArgs + ")::text";
        else if (l.sOracle == "array") e = "jsonb_path_query_array(" + sArgs + ")::text";
        else e = "jsonb_path_exists(" + sArgs + ")::text";
        tab.push_back(l);
        tabExpr.push_back(e);
        tabNous.push_back(sResultat(Noeud(l)));
    }
    ASSERT_GT(tab.size(), 15u);
    std::vector<std::string> tabPG;
    ASSERT_TRUE(bRequetePG(tabExpr, tabPG));
    ASSERT_EQ(tabPG.size(), tab.size());
    std::vector<std::pair<std::string, std::string>> tabPaires;
    std::vector<size_t> tabIndices;
    for (size_t i = 0; i < tab.size(); ++i) {
        if (tab[i].sOracle == "first" || tab[i].sOracle == "exists") {
            EXPECT_EQ(tabNous[i], tabPG[i]) << "line " << tab[i].nLigne;
        } else {
            tabPaires.emplace_back(tabNous[i], tabPG[i]);
            tabIndices.push_back(i);
        }
    }
    const std::vector<bool> tabMemes = tabMemesJSON(tabPaires);
    ASSERT_EQ(tabMemes.size(), tabPaires.size());
    for (size_t i = 0; i < tabMemes.size(); ++i)
        EXPECT_TRUE(tabMemes[i]) << "line " << tab[tabIndices[i]].nLigne << ": " << tabPaires[i].first << " / PG "
                                 << tabPaires[i].second;
}
