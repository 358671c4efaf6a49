// Aggregate nodes of one statement computed by the engine stand-in's
// grouping view and read back through the result's items, against SQLite on
// the same rows: each aggregate column is handed to the engine with its kind
// and option (so SUM(x) and SUM(DISTINCT x) of one statement each get their
// own), groups with only NULLs, DISTINCT forms, a separator.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "host/db/moteur/GestionnaireTablesDB.h"
#include "host/db/moteur/tests/FauxModuleSQL.h"
#include "host/db/moteur/tests/FixtureMoteurDB.h"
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
            "key IDCommande unique\nkey IDClient\n",
            {{L"Commande", "IDCommande,IDClient,Montant,Produit\n10,1,5,Pomme\n11,1,5,Poire\n12,1,7.5,Pomme\n"
                           "13,2,3,Kiwi\n14,3,,Pomme\n15,3,,Kiwi\n16,4,2.5,Poire\n17,4,-1,Poire\n18,4,2.5,Kiwi\n"}}));
        m_pGestionnaire = std::make_unique<kvdb::CGestionnaireTablesDB>(m_pBase);
        m_pclSelect = new CCommandeSqlRub(eREQUETE_SELECT, 0, CCompatAnsiUnicode{}, eOPTIMIZER_ANCIEN, 0, 1);
        m_pclSelect->AddRef();
    }
    void TearDown() override {
        m_pclSelect->dwRelease();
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

    std::unique_ptr<kvdb::CGestionnaireTablesDB> m_pGestionnaire;
    std::vector<IDataAccess*> m_tabAcces;
    CCommandeSqlRub* m_pclSelect = nullptr;
};

TEST_F(AgregatVueGroupee, AgainstSQLite) {
    struct SAgregat {
        int eOp;
        const wchar_t* pszColonne;  // null: COUNT(*)
        eOPTIONSELECT eOption;
        bool bSeparateur;
    };
    const SAgregat tab[] = {
        {28, L"Montant", eOPTIONSELECT_ALL, false},      {28, L"Montant", eOPTIONSELECT_DISTINCT, false},
        {31, nullptr, eOPTIONSELECT_ALL, false},         {31, L"Montant", eOPTIONSELECT_ALL, false},
        {31, L"Produit", eOPTIONSELECT_DISTINCT, false}, {27, L"Montant", eOPTIONSELECT_ALL, false},
        {27, L"Montant", eOPTIONSELECT_DISTINCT, false}, {29, L"Montant", eOPTIONSELECT_ALL, false},
        {30, L"Produit", eOPTIONSELECT_ALL, false},      {136, L"Produit", eOPTIONSELECT_ALL, true},
        {28, L"Montant", eOPTIONSELECT_ALL, false},
    };
    std::vector<CFonctionAgregat*> tabNoeuds;
    CSqlErreur clErreurs(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, nullptr);
    CCorrecteurNoeuds clCorrecteur(&clErreurs);
    for (const SAgregat& a : tab) {
        COpExpression* pclArg = a.pszColonne ? C(a.pszColonne, a.pszColonne[0] == L'M' ? NQTYPE_R8 : NQTYPE_TEXTE) : nullptr;
        COpExpression* pclSep = a.bSeparateur ? Lit(Texte(L";")) : nullptr;
        auto* pcl = Garde(new CFonctionAgregat(static_cast<eOPEXPRESSION>(a.eOp), pclArg, pclSep, a.eOption, Req()));
        ASSERT_TRUE(pcl->bVerifie(&clCorrecteur, 0));
        tabNoeuds.push_back(pcl);
    }
    // The first and last SUM share a column; SUM DISTINCT has its own.
    EXPECT_EQ(tabNoeuds[0]->pclGetColonneAgregat(), tabNoeuds[10]->pclGetColonneAgregat());
    EXPECT_NE(tabNoeuds[0]->pclGetColonneAgregat(), tabNoeuds[1]->pclGetColonneAgregat());

    // The result description the engine reads: the group column, then each
    // aggregate column once, with the kind and option the column answers.
    // Its argument is read from the source row (the computed column of the
    // argument stands in for the statement's evaluable).
    kvdbtest::CFausseRubrique rClient(L"Commande", L"IDClient", 25);
    kvdbtest::CFausseEnum e;
    e.tabRubriques = {&rClient};
    e.tabGroupe = {&rClient};
    std::vector<std::unique_ptr<kvdbtest::CFausseRubrique>> tabRubriques;
    std::vector<CColonneAgregat*> tabVues;
    for (size_t i = 0; i < tabNoeuds.size(); ++i) {
        CColonneAgregat* pclColonne = tabNoeuds[i]->pclGetColonneAgregat();
        if (std::find(tabVues.begin(), tabVues.end(), pclColonne) != tabVues.end()) continue;
        tabVues.push_back(pclColonne);
        auto p = std::make_unique<kvdbtest::CFausseRubrique>(L"", pclColonne->pszGetNomRubrique(),
                                                             tabNoeuds[i]->eGetTypeNQ());
        p->sAlias = pclColonne->pszGetNomRubrique();
        p->nOp = pclColonne->eGetOpExpression();
        p->nOption = pclColonne->eGetOption();
        p->nJSONOnNull = pclColonne->eGetJSONOnNull();
        if (const wchar_t* psz = tab[i].pszColonne)
            p->fnCalcul = [psz](IDataAccess* pi) { return kvdbtest::ValeurDe(pi, nullptr, psz); };
        if (tab[i].bSeparateur) p->fnArg2 = [](IDataAccess*) { return kvdbtest::Texte(L";"); };
        e.tabRubriques.push_back(p.get());
        tabRubriques.push_back(std::move(p));
    }
    std::string sErr;
    IDataAccess* piTable = kvdb::CAccesDonneesDB::pOuvre(m_pBase, L"Commande", &sErr);
    ASSERT_TRUE(piTable) << sErr;
    m_tabAcces.push_back(piTable);
    kvdbtest::CFausseRequete q;
    q.pEnum = &e;
    IDataAccess* piResultat = nullptr;
    CXError clErreur(nullptr);
    ASSERT_TRUE(kvdbtest::AppelSlot<bool>(m_pGestionnaire.get(), 22, &piResultat, static_cast<ICommandeSql*>(&q), L"R",
                                          L"", 0u, piTable, 1, &clErreur));
    ASSERT_TRUE(piResultat);
    m_tabAcces.push_back(piResultat);

    // The statement's preparation binds each node's item; the rows are
    // then read through the nodes.
    for (CFonctionAgregat* pcl : tabNoeuds) {
        EXPECT_EQ(pcl->xpiInitItemData(piResultat), piResultat);
        ASSERT_TRUE(pcl->piGetItem());
    }
    std::vector<std::string> tabLignes;
    piResultat->xParseFirst(nullptr, 0);
    while (!piResultat->bGetHEnDehors()) {
        std::string s = kvdbtest::sValeur(kvdbtest::ValeurDe(piResultat, nullptr, L"IDClient"));
        for (CFonctionAgregat* pcl : tabNoeuds) {
            CAny cl;
            pcl->Evalue(&cl);
            s += "|" + kvdbtest::sValeur(cl);
        }
        tabLignes.push_back(s);
        piResultat->xParseNext(nullptr, 0, 0);
    }
    std::sort(tabLignes.begin(), tabLignes.end());
    EXPECT_EQ(tabLignes, tabSQLite("SELECT IDClient, SUM(Montant), SUM(DISTINCT Montant), COUNT(*), COUNT(Montant), "
                                   "COUNT(DISTINCT Produit), AVG(Montant), AVG(DISTINCT Montant), MIN(Montant), "
                                   "MAX(Produit), group_concat(Produit, ';'), SUM(Montant) FROM Commande "
                                   "GROUP BY IDClient"));
}
