// Aggregate nodes of one statement computed by the engine stand-in's
// grouping view and read back through the result's items, against SQLite on
// the same rows: the statement's aggregate columns themselves are handed to
// the engine, which reads each one's kind and option (so SUM(x) and
// SUM(DISTINCT x) of one statement each get their own) and evaluates its
// argument and second argument per record through the evaluables the column
// hands out; groups with only NULLs, DISTINCT forms, a separator.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "base/testing/PeerTool.h"
#include "host/db/moteur/GestionnaireTablesDB.h"
#include "host/db/moteur/tests/FauxModuleSQL.h"
#include "host/db/moteur/tests/FixtureMoteurDB.h"
#include "sql/expressions/ExpEvaluable.h"
#include "sql/fonctions/FonctionAgregat.h"
#include "sql/fonctions/tests/FixtureFonctions.h"
#include "sql/requetes/ColonneAgregat.h"
#include "sql/requetes/CommandeSql.h"

class AgregatVueGroupee : public CFixtureFonctions, protected kvdbtest::CBaseEssaiDB {
protected:
    void SetUp() override {
        CFixtureFonctions::SetUp();
        ASSERT_NO_FATAL_FAILURE(ChargeBase(
            "table Commande\nitem IDCommande 25\nitem IDClient 25\nitem Montant 7\nitem Produit 2 20\n"
            "key IDCommande unique\nkey IDClient\n"
            "table Vide\nitem IDCommande 25\nitem IDClient 25\nitem Montant 7\nitem Produit 2 20\n"
            "key IDCommande unique\n",
            {{L"Vide", "IDCommande,IDClient,Montant,Produit\n"},
             {L"Commande", "IDCommande,IDClient,Montant,Produit\n10,1,5,Pomme\n11,1,5,Poire\n12,1,7.5,Pomme\n"
                           "13,2,3,Kiwi\n14,3,,Pomme\n15,3,,Kiwi\n16,4,2.5,Poire\n17,4,-1,Poire\n18,4,2.5,Kiwi\n"}}));
        m_pGestionnaire = std::make_unique<kvdb::CGestionnaireTablesDB>(m_pBase);
        m_pclSelect = new CCommandeSqlRub(eREQUETE_SELECT, 0, CCompatAnsiUnicode{}, eOPTIMIZER_ANCIEN, 0, 1);
        m_pclSelect->AddRef();
    }
    void TearDown() override {
        m_pclSelect->dwRelease();
        m_tabRubriques.clear();
        for (auto it = m_tabAcces.rbegin(); it != m_tabAcces.rend(); ++it) (*it)->dwRelease();
        m_pGestionnaire.reset();
        LibereBase();
        CFixtureFonctions::TearDown();
    }
    ICommandeForOp* Req() { return static_cast<ICommandeForOp*>(m_pclSelect); }
    COpColonne* C(const wchar_t* psz, eNQTYPES e) {
        auto* pcl = new COpColonne(CColonne(psz), Req());
        pcl->SetTypeNQ(e);
        return pcl;
    }
    std::vector<std::string> tabSQLite(const std::string& sSQL) {
        std::vector<std::string> r;
        sqlite3_stmt* st = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(m_pSQLite, sSQL.c_str(), -1, &st, nullptr), SQLITE_OK);
        while (st && sqlite3_step(st) == SQLITE_ROW) {
            std::string s;
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                if (i) s += "|";
                char sz[64];
                switch (sqlite3_column_type(st, i)) {
                    case SQLITE_NULL: s += "NULL"; break;
                    case SQLITE_INTEGER: s += std::to_string(sqlite3_column_int64(st, i)); break;
                    case SQLITE_FLOAT:
                        std::snprintf(sz, sizeof sz, "%.6g", sqlite3_column_double(st, i));
                        s += sz;
                        break;
                    default: s += reinterpret_cast<const char*>(sqlite3_column_text(st, i));
                }
            }
            r.push_back(s);
        }
        sqlite3_finalize(st);
        std::sort(r.begin(), r.end());
        return r;
    }

    struct SAgregat {
        int eOp;
        const wchar_t* pszColonne;  // null: COUNT(*)
        int nOption;                // eOPTIONSELECT, or the ON NULL clause of the JSON aggregates
        const wchar_t* pszSecond;   // a constant second operand, or a column for JSON_OBJECTAGG
        std::function<COpExpression*()> fnArgument;  // the argument when it is no plain column
    };

    // Builds one node per aggregate in the statement, checks them, hands
    // each aggregate column once to the engine's grouping of a table by
    // IDClient (or to its aggregation as a whole), binds the nodes to the
    // result and reads the rows through them: "IDClient|value|value...",
    // sorted (without the IDClient column when not grouped).
    std::vector<std::string> tabExecute(const std::vector<SAgregat>& tab, const wchar_t* pszTable = L"Commande",
                                        bool bGroupe = true) {
        std::vector<CFonctionAgregat*> tabNoeuds;
        CSqlErreur clErreurs(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, nullptr);
        CCorrecteurNoeuds clCorrecteur(&clErreurs);
        for (const SAgregat& a : tab) {
            const bool bJSON = a.eOp == 185 || a.eOp == 187;
            auto Type = [](const wchar_t* psz) { return psz[0] == L'M' ? NQTYPE_R8 : psz[0] == L'I' ? NQTYPE_I8 : NQTYPE_TEXTE; };
            COpExpression* pclArg = a.fnArgument ? a.fnArgument()
                                    : a.pszColonne ? C(a.pszColonne, Type(a.pszColonne)) : nullptr;
            COpExpression* pclSecond = !a.pszSecond ? nullptr
                                       : a.eOp == 185 ? static_cast<COpExpression*>(C(a.pszSecond, Type(a.pszSecond)))
                                                      : Lit(Texte(a.pszSecond));
            const auto e = static_cast<eOPEXPRESSION>(a.eOp);
            auto* pcl = Garde(bJSON ? new CFonctionAgregat(e, pclArg, pclSecond,
                                                           static_cast<EJSON_OBJECT_ON_NULL>(a.nOption), Req())
                                    : new CFonctionAgregat(e, pclArg, pclSecond, static_cast<eOPTIONSELECT>(a.nOption),
                                                           Req()));
            EXPECT_TRUE(pcl->bVerifie(&clCorrecteur, 0)) << a.eOp;
            tabNoeuds.push_back(pcl);
        }
        // The result description the engine reads: the group column, then
        // each aggregate column of the statement once.
        m_tabRubriques.clear();
        m_tabRubriques.push_back(std::make_unique<kvdbtest::CFausseRubrique>(L"Commande", L"IDClient", 25));
        kvdbtest::CFausseEnum e;
        if (bGroupe) {
            e.tabRubriques = {m_tabRubriques[0].get()};
            e.tabGroupe = {m_tabRubriques[0].get()};
        }
        std::vector<CColonneAgregat*> tabVues;
        for (size_t i = 0; i < tabNoeuds.size(); ++i) {
            CColonneAgregat* pclColonne = tabNoeuds[i]->pclGetColonneAgregat();
            if (std::find(tabVues.begin(), tabVues.end(), pclColonne) != tabVues.end()) continue;
            tabVues.push_back(pclColonne);
            e.tabRubriques.push_back(pclColonne);
        }
        std::string sErr;
        IDataAccess* piTable = kvdb::CAccesDonneesDB::pOuvre(m_pBase, pszTable, &sErr);
        EXPECT_TRUE(piTable) << sErr;
        if (!piTable) return {};
        m_tabAcces.push_back(piTable);
        kvdbtest::CFausseRequete q;
        q.pEnum = &e;
        IDataAccess* piResultat = nullptr;
        CXError clErreur(nullptr);
        EXPECT_TRUE(kvdbtest::AppelSlot<bool>(m_pGestionnaire.get(), 22, &piResultat, static_cast<ICommandeSql*>(&q),
                                              L"R", L"", 0u, piTable, bGroupe ? 1 : 0, &clErreur));
        if (!piResultat) return {};
        m_tabAcces.push_back(piResultat);
        // The statement's preparation binds each node's item, one node in
        // two as a data access's expression, the others as part of an
        // evaluable expression over the result (a HAVING condition); the
        // rows are then read through the nodes.
        for (size_t i = 0; i < tabNoeuds.size(); ++i) {
            CFonctionAgregat* pcl = tabNoeuds[i];
            if (i % 2) {
                auto* pclEvaluable = new CExpEvaluable(pcl, 0);
                pclEvaluable->AddRef();
                pclEvaluable->xInit(piResultat);
                pclEvaluable->dwRelease();
            } else {
                EXPECT_EQ(pcl->xpiInitItemData(piResultat), piResultat);
            }
            EXPECT_TRUE(pcl->piGetItem()) << i;
            if (!pcl->piGetItem()) return {};
        }
        std::vector<std::string> tabLignes;
        piResultat->xParseFirst(nullptr, 0);
        while (!piResultat->bGetHEnDehors()) {
            std::string s = bGroupe ? kvdbtest::sValeur(kvdbtest::ValeurDe(piResultat, nullptr, L"IDClient")) : "";
            for (size_t i = 0; i < tabNoeuds.size(); ++i) {
                CAny cl;
                tabNoeuds[i]->Evalue(&cl);
                s += (bGroupe || i ? "|" : "") + kvdbtest::sValeur(cl);
            }
            tabLignes.push_back(s);
            piResultat->xParseNext(nullptr, 0, 0);
        }
        std::sort(tabLignes.begin(), tabLignes.end());
        return tabLignes;
    }

    std::vector<std::unique_ptr<kvdbtest::CFausseRubrique>> m_tabRubriques;
    std::unique_ptr<kvdb::CGestionnaireTablesDB> m_pGestionnaire;
    std::vector<IDataAccess*> m_tabAcces;
    CCommandeSqlRub* m_pclSelect = nullptr;
};

TEST_F(AgregatVueGroupee, AgainstSQLite) {
    const std::vector<SAgregat> tab = {
        {28, L"Montant", eOPTIONSELECT_ALL, nullptr, {}},      {28, L"Montant", eOPTIONSELECT_DISTINCT, nullptr, {}},
        {31, nullptr, eOPTIONSELECT_ALL, nullptr, {}},         {31, L"Montant", eOPTIONSELECT_ALL, nullptr, {}},
        {31, L"Produit", eOPTIONSELECT_DISTINCT, nullptr, {}}, {27, L"Montant", eOPTIONSELECT_ALL, nullptr, {}},
        {27, L"Montant", eOPTIONSELECT_DISTINCT, nullptr, {}}, {29, L"Montant", eOPTIONSELECT_ALL, nullptr, {}},
        {30, L"Produit", eOPTIONSELECT_ALL, nullptr, {}},      {136, L"Produit", eOPTIONSELECT_ALL, L";", {}},
        {28, L"Montant", eOPTIONSELECT_ALL, nullptr, {}},
    };
    EXPECT_EQ(tabExecute(tab),
              tabSQLite("SELECT IDClient, SUM(Montant), SUM(DISTINCT Montant), COUNT(*), COUNT(Montant), "
                        "COUNT(DISTINCT Produit), AVG(Montant), AVG(DISTINCT Montant), MIN(Montant), "
                        "MAX(Produit), group_concat(Produit, ';'), SUM(Montant) FROM Commande GROUP BY IDClient"));
}

// Over no row, one row: the counts 0, the other aggregates NULL.
TEST_F(AgregatVueGroupee, EmptyInputAgainstSQLite) {
    const std::vector<SAgregat> tab = {
        {31, nullptr, eOPTIONSELECT_ALL, nullptr, {}},    {31, L"Montant", eOPTIONSELECT_DISTINCT, nullptr, {}},
        {28, L"Montant", eOPTIONSELECT_ALL, nullptr, {}}, {27, L"Montant", eOPTIONSELECT_ALL, nullptr, {}},
        {30, L"Produit", eOPTIONSELECT_ALL, nullptr, {}}, {136, L"Produit", eOPTIONSELECT_ALL, L";", {}},
    };
    EXPECT_EQ(tabExecute(tab, L"Vide", false),
              tabSQLite("SELECT COUNT(*), COUNT(DISTINCT Montant), SUM(Montant), AVG(Montant), MAX(Produit), "
                        "group_concat(Produit, ';') FROM Vide"));
}

// The deviations and variances against python3's statistics, EVERY, and the
// JSON aggregates compared as parsed JSON.
TEST_F(AgregatVueGroupee, DeviationsEveryAndJSONAgainstPython) {
    // EVERY(Montant > 0): an argument that is no plain column.
    auto Positif = [this] {
        auto* pcl = new COpExpression(OPSUPERIEUR, C(L"Montant", NQTYPE_R8), Lit(Entier(0)), Req());
        pcl->SetTypeNQ(NQTYPE_BOOLEEN);
        return pcl;
    };
    const std::vector<SAgregat> tab = {
        {137, L"Montant", 1, nullptr, {}}, {138, L"Montant", 1, nullptr, {}}, {139, L"Montant", 1, nullptr, {}},
        {140, L"Montant", 1, nullptr, {}}, {141, L"Montant", 1, nullptr, {}}, {142, L"Montant", 1, nullptr, {}},
        {156, L"Montant", 1, nullptr, Positif},
        {187, L"Montant", JSON_ON_NULL_NULL, nullptr, {}},
        {185, L"Produit", JSON_ON_NULL_AUCUN, L"IDCommande", {}},
    };
    const std::vector<std::string> tabLignes = tabExecute(tab);
    ASSERT_EQ(tabLignes.size(), 4u);
    std::string sEntree;
    for (const std::string& s : tabLignes) sEntree += s + "\n";
    const std::string sPython =
        "import sys, json, statistics as st, sqlite3\n"
        "db = sqlite3.connect('" + m_sDossier + "/oracle.sqlite')\n"
        "def proche(a, b):\n"
        "    if b is None: return a == 'NULL'\n"
        "    return abs(float(a) - b) <= 1e-5 * (1 + abs(b))\n"
        "for l in sys.stdin:\n"
        "    c = l.rstrip('\\n').split('|')\n"
        "    k = int(c[0])\n"
        "    rows = list(db.execute('SELECT Montant, Produit, IDCommande FROM Commande WHERE IDClient = ? ORDER BY IDCommande', (k,)))\n"
        "    v = [r[0] for r in rows if r[0] is not None]\n"
        "    s = st.stdev(v) if len(v) > 1 else None\n"
        "    p = st.pstdev(v) if v else None\n"
        "    vs = st.variance(v) if len(v) > 1 else None\n"
        "    vp = st.pvariance(v) if v else None\n"
        "    ok = all(proche(a, b) for a, b in zip(c[1:7], [s, p, s, vs, vp, vs]))\n"
        "    every = 'NULL' if not v else str(int(all(x > 0 for x in v)))\n"
        "    ok = ok and c[7] == every\n"
        "    ok = ok and json.loads(c[8]) == [r[0] for r in rows]\n"
        "    ok = ok and json.loads(c[9]) == {r[1]: r[2] for r in rows}\n"
        "    print(k, 'ok' if ok else 'differs: ' + l.strip())\n";
    std::string sSortie;
    ASSERT_TRUE(bPeerPythonEntree(sPython, sEntree, sSortie));
    EXPECT_EQ(sSortie, "1 ok\n2 ok\n3 ok\n4 ok\n");
}
