// Lone expressions from a data file (data/expressions.tsv), parsed through
// the grammar's expression entry in execution mode, as the query manager
// parses them, bound to an expression command without table, checked and
// evaluated; against SQLite and PostgreSQL 15 where the rows say so.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "base/testing/DonneesTest.h"
#include "base/testing/PeerTool.h"
#include "sql/operateurs/tests/FixtureOperateurs.h"
#include "sql/requetes/CommandeExpression.h"

namespace {

class ExpressionsOracle : public CFixtureOperateurs {
protected:
    // The value of the expression as text ("NULL" for a null value), or
    // what went wrong.
    std::string sEvalue(const std::string& sExpression) {
        const STAnalyse st = Analyse(sDonneeLarge(sExpression), 1);
        if (!st.bOk) return "parse error " + std::to_string(st.nErreur);
        COpExpression* pcl = st.Noeud();
        if (!pcl) return "no node";
        auto* pclCommande = new CCommandeExpression(nullptr, nullptr, false);
        pclCommande->vAddRef();
        pcl->SetRequete(pclCommande);
        CCorrecteurNoeuds clCorrecteur(st.pErreurs.get());
        std::string s;
        try {
            if (!pcl->bVerifie(&clCorrecteur, 0)) {
                s = "check error " + std::to_string(st.pErreurs->nGetDerniereErreur());
            } else {
                CAny cl;
                pcl->Evalue(&cl);
                s = CWString_To_UTF8(sTexte(cl).c_str()).pszGet();
            }
        } catch (CXError&) {
            s = "evaluation error";
        }
        pcl->SetRequete(nullptr);
        pclCommande->vRelease();
        return s;
    }

    static std::vector<STLigneDonnees> vLignes() {
        return vLitDonnees(std::string(KV_SOURCE_DIR) + "/sql/operateurs/tests/data/expressions.tsv");
    }
};

// SQLite's value of "SELECT expression" as text.
std::string sSQLite(sqlite3* db, const std::string& sExpression) {
    sqlite3_stmt* pst = nullptr;
    if (sqlite3_prepare_v2(db, ("SELECT " + sExpression).c_str(), -1, &pst, nullptr) != SQLITE_OK)
        return std::string("sqlite: ") + sqlite3_errmsg(db);
    std::string s = "sqlite: no row";
    if (sqlite3_step(pst) == SQLITE_ROW)
        s = sqlite3_column_type(pst, 0) == SQLITE_NULL
                ? "NULL"
                : reinterpret_cast<const char*>(sqlite3_column_text(pst, 0));
    sqlite3_finalize(pst);
    return s;
}

}  // namespace

TEST_F(ExpressionsOracle, ValeursEtSQLite) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    int nLignes = 0;
    for (const STLigneDonnees& l : vLignes()) {
        ASSERT_EQ(l.asChamp.size(), 3u) << "line " << l.nLigne;
        const std::string& sExpression = l.asChamp[0];
        const std::string& sAttendu = l.asChamp[1];
        EXPECT_EQ(sEvalue(sExpression), sAttendu) << "line " << l.nLigne << ": " << sExpression;
        if (l.asChamp[2] == "sqlite") {
            EXPECT_EQ(sSQLite(db, sExpression), sAttendu) << "line " << l.nLigne << ": " << sExpression;
        }
        ++nLignes;
    }
    EXPECT_GT(nLignes, 0);
    sqlite3_close(db);
}

// Against PostgreSQL 15 when the fixture cluster runs (KV_PG_PORT).
TEST_F(ExpressionsOracle, PostgreSQL) {
    const char* pszPort = std::getenv("KV_PG_PORT");
    if (!pszPort || !*pszPort) GTEST_SKIP() << "no PostgreSQL cluster (run through the sql.operateurs.pg test)";
    std::vector<STLigneDonnees> vPG;
    for (STLigneDonnees& l : vLignes())
        if (l.asChamp.size() == 3 && l.asChamp[2] == "pg") vPG.push_back(l);
    ASSERT_FALSE(vPG.empty());
    // One query, one column per row, separated by "|".
    std::string sRequete = "SELECT ";
    for (size_t i = 0; i < vPG.size(); ++i) sRequete += (i ? ", (" : "(") + vPG[i].asChamp[0] + ")::text";
    std::string sSortie;
    ASSERT_TRUE(bPeerCommandeSurFichier("psql -h 127.0.0.1 -p " + std::string(pszPort) + " -U postgres -At -f",
                                        sRequete + ";\n", sSortie))
        << sRequete;
    std::vector<std::string> vValeurs;
    size_t i = 0;
    for (;;) {
        const size_t j = sSortie.find_first_of("|\n", i);
        vValeurs.push_back(sSortie.substr(i, j == std::string::npos ? std::string::npos : j - i));
        if (j == std::string::npos || sSortie[j] == '\n') break;
        i = j + 1;
    }
    ASSERT_EQ(vValeurs.size(), vPG.size()) << sSortie;
    for (size_t k = 0; k < vPG.size(); ++k) {
        std::string s = vValeurs[k] == "true" ? "1" : vValeurs[k] == "false" ? "0" : vValeurs[k];
        EXPECT_EQ(s, vPG[k].asChamp[1]) << "line " << vPG[k].nLigne << ": " << vPG[k].asChamp[0];
        EXPECT_EQ(sEvalue(vPG[k].asChamp[0]), vPG[k].asChamp[1]) << "line " << vPG[k].nLigne;
    }
}

#include "base/containers/HashTableBounce.h"
#include "sql/evaluables/ExpEvaluableAutonome.h"
#include "sql/requetes/tests/DescriptionsFausses.h"

using kvsqltest::CFichierFaux;
using kvsqltest::CSourceFausse;

// A lone expression handed to the data layer: its statement is an
// expression command over the data source; a copy gets a command of its
// own, which its expression names, and outlives the original.
TEST_F(ExpressionsOracle, EvaluableAutonome) {
    CSourceFausse source;
    {
        const STAnalyse st = Analyse(L"(1 + 2) * 3 ]= '9'", 1);
        ASSERT_TRUE(st.bOk);
        auto* pcl = new CExpEvaluableAutonome(&source, nullptr, st.Noeud(), true);
        pcl->AddRef();
        CCommandeExpression* pclCommande = pcl->pclGetCommande();
        ASSERT_NE(pclCommande, nullptr);
        EXPECT_EQ(source.m_nRefs, 1);
        EXPECT_TRUE(pclCommande->bGetFlag());
        EXPECT_EQ(pcl->pclGetExpression()->pclGetRequete(), pclCommande);
        EXPECT_EQ(pclCommande->vnNumTable(L"CLIENT"), 0);
        CCorrecteurNoeuds clCorrecteur(st.pErreurs.get());
        ASSERT_TRUE(pcl->bVerifieEtInitialise(&clCorrecteur, nullptr));
        CAny cl;
        ASSERT_TRUE(pcl->bEvalue(&cl));
        EXPECT_EQ(sTexte(cl), L"1");

        CHashTableBounce table;
        InitTableCopieContexte(&table);
        IExpEvaluable* piCopie = pcl->vxpiCopyContext(&table, nullptr, 0);
        ASSERT_NE(piCopie, nullptr);
        piCopie->AddRef();
        auto* pclCopie = static_cast<CExpEvaluableAutonome*>(piCopie);
        ASSERT_NE(pclCopie->pclGetCommande(), nullptr);
        EXPECT_NE(pclCopie->pclGetCommande(), pclCommande);
        EXPECT_EQ(pclCopie->pclGetCommande()->piGetDescription(), &source);
        pcl->dwRelease();
        // The copy works on after the original has gone.
        EXPECT_EQ(pclCopie->pclGetExpression()->pclGetRequete(), pclCopie->pclGetCommande());
        CAny clCopie;
        ASSERT_TRUE(pclCopie->bEvalue(&clCopie));
        EXPECT_EQ(sTexte(clCopie), L"1");
        piCopie->dwRelease();
    }
    EXPECT_EQ(source.m_nRefs, 0);

    // At edit time the command is over the file of the data description.
    CFichierFaux fichier;
    const STAnalyse st = Analyse(L"2 > 1");
    auto* pcl = new CExpEvaluableAutonome(&fichier, st.Noeud());
    pcl->AddRef();
    EXPECT_EQ(pcl->pclGetCommande()->vnGetNbTable(), 1);
    EXPECT_STREQ(pcl->pclGetCommande()->vpszGetNomFrom(0), L"Commande");
    EXPECT_EQ(pcl->pclGetCommande()->vpiGetConnexion(), nullptr);
    pcl->dwRelease();
}
