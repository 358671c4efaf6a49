// The SELECT statement's data access chain over the engine stand-in: texts
// parsed, checked and run through the chain (then through a snapshot and a
// sorted view when ORDER BY or a partial result asks for one, as the query
// manager does), their rows compared with SQLite's over the same tables;
// the sort keys the statement finds, its sort list and its UNION text.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/abi/IDataAccess.h"
#include "base/abi/ITableDesc.h"
#include "base/errors/XError.h"
#include "base/resources/accesdllres.h"
#include "base/testing/AnyVMTestOutils.h"
#include "base/strings/Tstring.h"
#include "base/values/Any.h"
#include "host/db/ChargeurDB.h"
#include "host/db/moteur/AccesDonneesDB.h"
#include "host/db/moteur/GestionnaireTablesDB.h"
#include "host/db/moteur/NQUtilDB.h"
#include "sql/analyse/ParserSql.h"
#include "sql/erreurs/GestionErreur.h"
#include "sql/module/ErreurSQL.h"
#include "sql/module/SQLManager.h"
#include "sql/operandes/InfoSelectPartiel.h"
#include "sql/operandes/TableauTri.h"
#include "sql/operandes/Colonne.h"
#include "sql/operandes/ListesAnalyse.h"
#include "sql/operandes/OpColonne.h"
#include "sql/operandes/OpLitteral.h"
#include "sql/planner/JoinPlanifier.h"
#include "sql/predicats/OpFullText.h"
#include "sql/planner/OptimizerTree.h"
#include "sql/requetes/CommandeSql.h"
#include "sql/requetes/InfoSelect.h"
#include "sql/requetes/CorrecteurSql.h"
#include "sql/select/ResultatSelect.h"
#include "sql/select/TableauTriVue.h"
#include "sql/testing/FixtureSelectSQL.h"

namespace {

std::string sTexteDe(CRequeteSelect* pcl);

std::string sNarrow(const wchar_t* psz) {
    std::string s;
    for (; psz && *psz; ++psz) s += static_cast<char>(*psz);
    return s;
}

class RequeteSelectAcces : public CFixtureSelectSQL<> {
protected:

    // T: ID unique, K a key, A and B the components of key AB, X no key.
    // U: ID unique, K a key.
    void SetUp() override {
        CFixtureSelectSQL::SetUp();
        ActivePlanificateur();
        if (HasFatalFailure()) return;
        kvdb::SChargement ch;
        ch.sFichierSQLite = m_sDossier + "/copie.db";
        ch.sSchema = "table T\nitem ID 25\nitem K 25\nitem A 25\nitem B 25\nitem X 25\n"
                     "key ID unique\nkey K\nkey AB A+B\n"
                     "table U\nitem ID 25\nitem K 25\nkey ID unique\nkey K\n";
        std::string t = "ID,K,A,B,X\n", u = "ID,K\n";
        for (int i = 1; i <= 30; ++i)
            t += std::to_string(i) + "," + std::to_string(i % 4) + "," + std::to_string(i % 5) + "," +
                 std::to_string(i % 3) + "," + std::to_string((i * 7) % 11) + "\n";
        for (int i = 1; i <= 12; ++i) u += std::to_string(i + 25) + "," + std::to_string(i % 6) + "\n";
        ch.mapCSV[L"T"] = t;
        ch.mapCSV[L"U"] = u;
        ChargeTables(ch);
        if (HasFatalFailure()) return;
        ASSERT_EQ(sqlite3_open(ch.sFichierSQLite.c_str(), &m_db), SQLITE_OK);
    }
    void TearDown() override {
        if (m_db) sqlite3_close(m_db);
        CFixtureSelectSQL::TearDown();
    }

    // The SELECT of a text, its UNION parts too, checked over the tables.
    PSelect Select(const std::string& s) { return SelectVerifie(s, PARSER_DEFAUT, true); }

    // The statement analysed as the older optimizer reads it, before its
    // filters are made.
    void AnalyseAncien(CRequeteSelect* pcl) {
        pcl->SetFlag(CCommandeSql::MASQUE_OPTIMIZER, false);
        pcl->Analyse(m_pGestionnaire.get());
        pcl->InitAnalyseFiltre();
        pcl->AnalyseOldOptimizer();
    }

    // The statement's result as the manager makes it for a top-level
    // SELECT (option 0x27): the parts of a union first, then the local
    // result. One reference for the caller.
    IDataAccess* Execute(CRequeteSelect* pcl, uint32_t dwFlags = 0, int nOption = 0x27) {
        CSqlErreur clErreur(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, nullptr);
        CCorrecteurSqlNQExec clCorrecteur(&clErreur, m_pGestionnaire.get());
        const CXYString<wchar_t> sTexte(L"");
        pcl->SetNomUnion(L"UNION_TEST");
        for (int i = 0; i < pcl->nGetNbUnion(); ++i) {
            IDataAccess* pi = pcl->pclGetUnion(i)->pclCreeDataAccess_OldOptimizer(
                L"PART", sTexte, m_pGestionnaire.get(), &clCorrecteur, 0, static_cast<int>(dwFlags));
            if (pi) pi->dwRelease();  // the part keeps its own
        }
        return CResultatSelect::xpiGetTableAccessQueryNQSelect(L"REQ", sTexte, dwFlags, &clCorrecteur, pcl, nOption);
    }

    // The module error code a statement's run throws, 0 when it runs.
    unsigned nCodeExecution(CRequeteSelect* pcl) {
        try {
            IDataAccess* pi = Execute(pcl);
            if (pi) pi->dwRelease();
        } catch (CXError& e) {
            return e.nGetUserErrorCode();
        }
        return 0;
    }

    // A value as SQLite's integer text ("NULL" for a null).
    static std::string sNombre(const CAny& cl) {
        if (cl.bIsNull()) return "NULL";
        CXYString<wchar_t> w;
        cl.__nFillString(w, nullptr);
        std::string s;
        for (const wchar_t* p = w.pszGet(); p && *p; ++p) s += static_cast<char>(*p);
        try {
            size_t n = 0;
            const double d = std::stod(s, &n);
            if (n == s.size() && d == static_cast<double>(static_cast<long long>(d)))
                return std::to_string(static_cast<long long>(d));
        } catch (...) {
        }
        return s;
    }
    // The rows of an access, columns joined by '|', in the order read.
    // The columns are the statement's SELECT items, by their names.
    static std::vector<std::string> Lignes(IDataAccess* pi, int nColonnes, CRequeteSelect* pcl) {
        std::vector<std::string> tab;
        std::vector<IItemData*> items;
        for (int i = 0; i < nColonnes; ++i) {
            CInfoSelect* pclItem = pcl->pclGetInfoSelect(i);
            IItemData* piItem = pclItem ? pi->piGetItemData(pclItem->pszGetNom()) : nullptr;
            EXPECT_TRUE(piItem) << "column " << i;
            items.push_back(piItem);
        }
        pi->xParseFirst(nullptr, 0);
        while (!pi->bGetHEnDehors()) {
            std::string s;
            for (IItemData* piItem : items) {
                CAny cl;
                if (piItem) piItem->bGetValeur(&cl, 0, 0);
                s += (s.empty() ? "" : "|") + sNombre(cl);
            }
            tab.push_back(s);
            pi->xParseNext(nullptr, 0, 0);
        }
        return tab;
    }
    // The statement run as above: its rows as Lignes reads them.
    std::vector<std::string> LignesDe(CRequeteSelect* pcl, int nColonnes) {
        IDataAccess* pi = Execute(pcl);
        EXPECT_TRUE(pi);
        if (!pi) return {};
        std::vector<std::string> tab = Lignes(pi, nColonnes, pcl);
        pi->dwRelease();
        return tab;
    }
    std::vector<std::string> SQLite(const std::string& s, int* pnColonnes) {
        std::vector<std::string> tab;
        sqlite3_stmt* st = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(m_db, s.c_str(), -1, &st, nullptr), SQLITE_OK) << s;
        *pnColonnes = st ? sqlite3_column_count(st) : 0;
        while (st && sqlite3_step(st) == SQLITE_ROW) {
            std::string r;
            for (int i = 0; i < *pnColonnes; ++i)
                r += (i ? "|" : "") + (sqlite3_column_type(st, i) == SQLITE_NULL
                                           ? std::string("NULL")
                                           : std::to_string(sqlite3_column_int64(st, i)));
            tab.push_back(r);
        }
        sqlite3_finalize(st);
        return tab;
    }

    sqlite3* m_db = nullptr;
};

// Each row: our text, SQLite's when it differs, and whether the order of
// the rows is part of the answer.
TEST_F(RequeteSelectAcces, RowsAgainstSQLite) {
    struct Cas {
        const char* psz;
        const char* pszSQLite;
        bool bOrdre;
    } cas[] = {
        {"SELECT ID, K FROM T", nullptr, false},
        {"SELECT ID, X FROM T ORDER BY X DESC, ID", nullptr, true},
        {"SELECT ID FROM T ORDER BY ID DESC", nullptr, true},
        {"SELECT DISTINCT K FROM T", nullptr, false},
        {"SELECT DISTINCT A, B FROM T ORDER BY B, A", nullptr, true},
        {"SELECT K, COUNT(*) FROM T GROUP BY K", nullptr, false},
        // Aggregates of columns and of expressions, computed items, HAVING
        // on an aggregate the list does not show.
        {"SELECT K, SUM(X), MIN(X * 2 + A), COUNT(DISTINCT B) FROM T GROUP BY K", nullptr, false},
        {"SELECT ID + K, X * 2 FROM T", nullptr, false},
        {"SELECT K FROM T GROUP BY K HAVING SUM(X) > 40", nullptr, false},
        {"SELECT A, COUNT(*) FROM T GROUP BY A HAVING COUNT(*) > 5 AND A <> 1", nullptr, false},
        {"SELECT COUNT(*) FROM T", nullptr, false},
        {"SELECT COUNT(*) FROM U, T", nullptr, false},
        {"SELECT DISTINCT K FROM T ORDER BY K DESC", nullptr, true},
        {"SELECT TOP 4 ID FROM T ORDER BY X, ID", "SELECT ID FROM T ORDER BY X, ID LIMIT 4", true},
        {"SELECT ID FROM T ORDER BY ID LIMIT 3 OFFSET 5", nullptr, true},
        {"SELECT K FROM T UNION SELECT K FROM U", nullptr, false},
        {"SELECT K FROM T UNION ALL SELECT K FROM U", nullptr, false},
        {"SELECT ID FROM T UNION SELECT ID FROM U UNION SELECT K FROM U", nullptr, false},
        {"SELECT ID, K FROM U UNION ALL SELECT ID, K FROM T ORDER BY 2, 1", nullptr, true},
        {"SELECT U.ID, T.ID FROM T, U", nullptr, false},
        {"SELECT ID FROM T WHERE K = 1 ORDER BY ID DESC", nullptr, true},
        {"SELECT DISTINCT K FROM T WHERE X > 5 ORDER BY K", nullptr, true},
        // A key read in ORDER BY order under its condition, a condition
        // without column.
        {"SELECT ID, K FROM T WHERE K >= 2 ORDER BY K, ID", nullptr, true},
        {"SELECT ID FROM T WHERE 1 = 1 AND A = 0", nullptr, false},
        // Alternatives read along different keys, one of them through the
        // leading component of the composite key AB.
        {"SELECT ID FROM T WHERE K = 2 OR ID > 27", nullptr, false},
        {"SELECT ID FROM T WHERE A = 1 OR ID < 4", nullptr, false},
        // Joins: on keys, with conditions of each side, three tables, and
        // a table the join does not reach.
        {"SELECT T.ID, U.ID FROM T, U WHERE T.K = U.K", nullptr, false},
        {"SELECT T.ID, U.ID FROM T, U WHERE U.K = T.K AND T.X > 4 AND U.ID < 33", nullptr, false},
        {"SELECT T.ID, U.ID, V.ID FROM T, U, T V WHERE T.K = U.K AND V.ID = U.K + 1 AND T.A = 1", nullptr, false},
        {"SELECT COUNT(*) FROM T, U WHERE T.ID = 3 AND U.K = 1", nullptr, false},
        {"SELECT T.ID, U.ID FROM T, U WHERE T.K = U.K AND T.X > 4", nullptr, false},
        {"SELECT T.ID, U.ID FROM T, U WHERE T.K = U.K AND U.ID < 33", nullptr, false},
        // A cycle of joins; an OR across the tables of a statement that
        // cannot be split into UNION parts (counted once, not per part).
        {"SELECT T.ID, U.ID, V.ID FROM T, U, T V WHERE T.K = U.K AND U.K = V.A AND V.ID < T.ID", nullptr, false},
        {"SELECT COUNT(*) FROM T, U WHERE T.K = U.K AND (T.X = 1 OR U.ID = 30)", nullptr, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.psz);
        int nColonnes = 0;
        std::vector<std::string> attendu = SQLite(c.pszSQLite ? c.pszSQLite : c.psz, &nColonnes);
        ASSERT_FALSE(attendu.empty());
        for (bool bAncien : {false, true}) {
        SCOPED_TRACE(bAncien ? "older tree" : "join planner");
        PSelect r = Select(c.psz);
        ASSERT_TRUE(r);
        if (bAncien) {
            r->SetFlag(CCommandeSql::MASQUE_OPTIMIZER, false);
            for (int i = 0; i < r->nGetNbUnion(); ++i) r->pclGetUnion(i)->SetFlag(CCommandeSql::MASQUE_OPTIMIZER, false);
        }
        try {
            std::vector<std::string> lu = LignesDe(r.get(), nColonnes);
            if (!c.bOrdre) {
                std::sort(lu.begin(), lu.end());
                std::sort(attendu.begin(), attendu.end());
            }
            EXPECT_EQ(lu, attendu);
        } catch (CXError& e) {
            ADD_FAILURE() << "error " << e.nGetUserErrorCode() << " " << sNarrow(e.pszGetDebugMessage()) << " "
                          << sNarrow(e.pszGetUserMessage());
        }
        }
    }
}

// What the older tree does not read is refused as not available rather
// than answered without its conditions: a join written with (+) on both
// sides whose tables have conditions of their own, also when an OR across
// the tables is to be tested on its rows. The statement can still be
// released.
TEST_F(RequeteSelectAcces, OldTreeRefusesWhatItCannotRead) {
    for (const char* psz : {"SELECT T.ID FROM T, U WHERE T.K (+) = U.K (+) AND T.X = 1",
                            "SELECT COUNT(*) FROM T, U WHERE T.K (+) = U.K (+) AND (T.X = 1 OR U.ID = 30)"}) {
        SCOPED_TRACE(psz);
        PSelect r = Select(psz);
        ASSERT_TRUE(r);
        r->SetFlag(CCommandeSql::MASQUE_OPTIMIZER, false);
        EXPECT_EQ(nCodeExecution(r.get()), static_cast<unsigned>(SQLERR_NON_DISPONIBLE));
    }
}

// The older optimizer reads an outer join of FROM through its WHERE form,
// where the optional side's columns carry (+): a join whose optional side
// is a join would read otherwise there, and so would a FULL join. The check
// marks it, however deep in the tree, and the older optimizer reads those
// joins as FROM writes them. An ON part on one kept table is marked too and
// read (with one outer join in the statement).
TEST_F(RequeteSelectAcces, OuterJoinsWithoutAFaithfulWhereForm) {
    struct Cas {
        const char* pszRequete;
        bool bSansForme;
    };
    const Cas tab[] = {
        {"SELECT T.ID FROM T LEFT JOIN U ON T.K = U.K AND U.ID > 1", false},
        {"SELECT T.ID FROM U RIGHT JOIN T ON T.K = U.K", false},
        {"SELECT T.ID FROM T FULL OUTER JOIN U ON T.K = U.K", true},
        {"SELECT T.ID FROM T LEFT JOIN U ON T.K = U.K AND T.X = 1", false},
        {"SELECT T.ID FROM U RIGHT JOIN T ON T.K = U.K AND T.X = 1", false},
        {"SELECT T.ID FROM T LEFT JOIN (U JOIN U V ON V.ID = U.ID) ON T.K = U.K", true},
        {"SELECT T.ID FROM T JOIN U V ON V.ID = T.ID LEFT JOIN U ON T.K = U.K AND T.X = 1", false},
        {"SELECT T.ID FROM T LEFT JOIN U V ON V.ID = T.ID LEFT JOIN U ON T.K = U.K AND T.X = 1", true},
        {"SELECT T.ID FROM T CROSS JOIN U V LEFT JOIN U ON T.K = U.K AND V.ID = U.ID", true},
    };
    for (const Cas& c : tab) {
        SCOPED_TRACE(c.pszRequete);
        PSelect r = SelectVerifie(c.pszRequete, eOPTIMIZER_ANCIEN);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->bJointureExterneSansFormeWhere(), c.bSansForme);
        EXPECT_EQ(nCodeExecution(r.get()), 0u);
    }
}

// A refusal of the engine that carries no error of its own (here a
// computed SELECT item whose column the module cannot make, its maker
// withdrawn) still ends with the module's error, not an empty one.
TEST_F(RequeteSelectAcces, EmptyRefusalOfTheEngineIsAnError) {
    PSelect r = Select("SELECT X + 1 FROM T");
    ASSERT_TRUE(r);
    const CInfoSelect::PFNCOLONNECALCULE pfnAvant = CInfoSelect::ms_pfnColonneCalcule;
    CInfoSelect::ms_pfnColonneCalcule = nullptr;
    unsigned nCode = 0;
    std::wstring sMessage;
    try {
        IDataAccess* pi = Execute(r.get());
        if (pi) pi->dwRelease();
    } catch (CXError& e) {
        nCode = e.nGetUserErrorCode();
        sMessage = e.pszGetUserMessage();
    }
    CInfoSelect::ms_pfnColonneCalcule = pfnAvant;
    // The engine told why in its own message: an execution error, not
    // "not available", whose message the user sees names what failed.
    EXPECT_EQ(nCode, static_cast<unsigned>(SQLERR_EXECUTION));
    EXPECT_NE(sMessage.find(L"no item Expr1"), std::wstring::npos) << std::string(sMessage.begin(), sMessage.end());
}

// The items HAVING reads, each once: the aggregate column of COUNT(X)
// (shared by its two calls), then the SELECT item K; a column the list does
// not show is its data-file column. The list is rebuilt at each walk.
TEST_F(RequeteSelectAcces, HavingItems) {
    PSelect r = Select("SELECT K, COUNT(X) FROM T GROUP BY K, A HAVING COUNT(X) > 1 AND K = 2 AND COUNT(X) < 9 "
                       "AND A > 0");
    ASSERT_TRUE(r);
    for (int nTour = 0; nTour < 2; ++nTour) {
        std::vector<IInfoRubrique*> tab;
        unsigned n = 0;
        while (IInfoRubrique* pi = r->piEnumRubriqueHaving(n)) tab.push_back(pi);
        EXPECT_EQ(n, 4u);
        ASSERT_EQ(tab.size(), 3u);
        EXPECT_EQ(tab[0]->eGetOpExpression(), 31);
        EXPECT_EQ(tab[0]->eGetTypeRubrique(), 2);
        EXPECT_EQ(tab[1], r->clGetTableauSelect().pclGet(0));
        EXPECT_EQ(sNarrow(tab[2]->pszGetNomRubrique()), "A");
    }
    PSelect s = Select("SELECT K FROM T");
    ASSERT_TRUE(s);
    unsigned n = 0;
    EXPECT_EQ(s->piEnumRubriqueHaving(n), nullptr);
    EXPECT_EQ(n, 0u);
}

// A selected expression has one value per group when every column it reads
// is grouped; one reading an ungrouped column is error 36.
TEST_F(RequeteSelectAcces, GroupedExpressions) {
    struct Cas {
        const char* psz;
        int nErreur;
    } cas[] = {
        {"SELECT K + 1, A * K FROM T GROUP BY K, A", 0},
        {"SELECT K * 2, COUNT(*) FROM T GROUP BY K", 0},
        {"SELECT X + K FROM T GROUP BY K", 36},
        {"SELECT K + 1, X FROM T GROUP BY K", 36},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.psz);
        std::wstring w(c.psz, c.psz + std::strlen(c.psz));
        CSqlErreur clErreur(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, nullptr);
        CParserSql p(CXYString<wchar_t>(w.c_str()), &clErreur, 1);
        ASSERT_TRUE(SectionCritique_bParse(&p));
        auto* pcl = dynamic_cast<CRequeteSelect*>(p.pclGetRequete(0));
        ASSERT_TRUE(pcl);
        pcl->vSetTableManager(m_pGestionnaire.get());
        CCorrecteurSqlNQExec clCorrecteur(&clErreur, m_pGestionnaire.get());
        EXPECT_EQ(pcl->bVerification(&clCorrecteur), c.nErreur == 0);
        EXPECT_EQ(clErreur.nGetDerniereErreur(), c.nErreur);
    }
}

// Every item the statement computes: the SELECT items (an aggregate as its
// computed argument, COUNT(*) having none), the GROUP BY items, then what
// HAVING reads (an aggregate as its argument, a column as itself).
TEST_F(RequeteSelectAcces, AllItems) {
    PSelect r = Select("SELECT K, COUNT(*), SUM(X * 2) FROM T GROUP BY K HAVING MAX(B) > 0 AND K > 1");
    ASSERT_TRUE(r);
    std::vector<IInfoRubrique*> tab;
    unsigned n = 0;
    while (IInfoRubrique* pi = r->piEnumRubriqueAll(n)) tab.push_back(pi);
    ASSERT_EQ(tab.size(), 5u);
    EXPECT_EQ(tab[0], r->clGetTableauSelect().pclGet(0));
    EXPECT_EQ(tab[1]->eGetTypeRubrique(), 1);  // SUM's argument, an expression
    unsigned k = 0;
    EXPECT_EQ(tab[2], r->piEnumRubriqueGroupe(k));
    EXPECT_EQ(tab[3]->eGetTypeRubrique(), 0);  // MAX's argument, a plain column
    EXPECT_EQ(sNarrow(tab[3]->pszGetNomRubriqueOriginale()), "B");
    EXPECT_EQ(tab[4], r->clGetTableauSelect().pclGet(0));
}

// ORDER BY read through a key of the only table: a simple key in either
// direction, a composite key whose components all agree (or all disagree)
// with the directions; otherwise a sort.
TEST_F(RequeteSelectAcces, SortKeyOfTheOnlyTable) {
    struct Cas {
        const char* psz;
        int bTri;
        const wchar_t* pszCle;
    } cas[] = {
        {"SELECT ID FROM T", 0, L""},
        {"SELECT ID FROM T ORDER BY ID", 0, L"ID"},
        {"SELECT K, ID FROM T ORDER BY K DESC", 0, L"K"},
        {"SELECT A, B FROM T ORDER BY A, B", 0, L"AB"},
        {"SELECT A, B FROM T ORDER BY A DESC, B DESC", 0, L"AB"},
        {"SELECT A, B FROM T ORDER BY A DESC, B", 1, L""},
        {"SELECT A, B FROM T ORDER BY B, A", 1, L""},
        {"SELECT X FROM T ORDER BY X", 1, L""},
        {"SELECT T.ID FROM T, U ORDER BY T.ID", 1, L""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.psz);
        PSelect r = Select(c.psz);
        ASSERT_TRUE(r);
        CSqlErreur clErreur(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, nullptr);
        CCorrecteurSqlNQExec clCorrecteur(&clErreur, m_pGestionnaire.get());
        CXYString<wchar_t> sCle;
        EXPECT_EQ(r->xbRecupCleTri(&clCorrecteur, &sCle), c.bTri);
        EXPECT_EQ(std::wstring(sCle.pszGet() ? sCle.pszGet() : L""), c.pszCle);
    }
}

// The sort list: the aliases of the designated SELECT items and their
// orders, read by the engine through the facade (which grows the list
// when asked beyond it).
TEST_F(RequeteSelectAcces, SortListFromOrderBy) {
    PSelect r = Select("SELECT ID, X AS V FROM T ORDER BY 2 DESC, ID");
    ASSERT_TRUE(r);
    CTableauTriVue clTri;
    r->xFillTabSortItem(clTri.ptab());
    ITTableau<_stITEMNAMEORDERED>& ti = clTri.clFacade();
    EXPECT_EQ(ti.vnGetVersionITTableau(), 1);
    ASSERT_EQ(ti.vnGetNbElement(), 2);
    EXPECT_EQ(std::wstring(ti.vGetElement(0).pszNom), L"V");
    EXPECT_EQ(static_cast<int>(ti.vGetElement(0).eOrdre), 1011);
    EXPECT_EQ(std::wstring(ti.vGetElement(1).pszNom), L"ID");
    EXPECT_EQ(static_cast<int>(ti.vGetElement(1).eOrdre), 1010);
    EXPECT_EQ(ti.vGetElement(3).pszNom, nullptr);
    EXPECT_EQ(ti.vnGetNbElement(), 4);
}

// UNION parts: counted with the statement as part 0, the last separator's
// ALL told as the chain's, written back as a text that parses to the same
// chain read left to right; a duplicate keeps them.
TEST_F(RequeteSelectAcces, UnionParts) {
    PSelect r = Select("SELECT K FROM T UNION SELECT K FROM U UNION ALL SELECT ID FROM U");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->nGetNbReqUnion(), 3);
    EXPECT_EQ(r->piGetReqUnion(0), static_cast<ICommandeSql*>(r.get()));
    EXPECT_EQ(r->piGetReqUnion(2), static_cast<ICommandeSql*>(r->pclGetUnion(1)));
    EXPECT_EQ(r->piGetReqUnion(3), nullptr);
    EXPECT_TRUE(r->vbIsUnionAll());
    EXPECT_EQ(r->pszGetNomUnion(), nullptr);
    EXPECT_EQ(sTexteDe(r.get()), "SELECT K FROM T UNION SELECT K FROM U UNION ALL SELECT ID FROM U");
    // The tables read, each once, the parts' included.
    std::vector<CXYString<wchar_t>> tabTables;
    r->GetTableDependancy(tabTables);
    ASSERT_EQ(tabTables.size(), 2u);
    EXPECT_EQ(std::wstring(tabTables[0].pszGet()), L"T");
    EXPECT_EQ(std::wstring(tabTables[1].pszGet()), L"U");
    // A missing alias is made from the address and becomes the query name.
    r->SetAlias(L"");
    wchar_t sz[64];
    std::swprintf(sz, 64, L"SOUSREQUETE_FROM_%p", static_cast<void*>(r.get()));
    EXPECT_EQ(std::wstring(r->pszGetAliasSousRequete()), sz);
    EXPECT_EQ(std::wstring(r->pszGetNomRequete()), sz);
    r->SetAlias(L"S1");
    EXPECT_EQ(std::wstring(r->pszGetNomRequete()), sz);
    CRequeteSelect* pclCopie = r->xpclDuplique();
    EXPECT_EQ(pclCopie->nGetNbReqUnion(), 3);
    EXPECT_TRUE(pclCopie->vbIsUnionAll());
    EXPECT_EQ(sTexteDe(pclCopie), sTexteDe(r.get()));
    EXPECT_NE(pclCopie->pclGetUnion(0), r->pclGetUnion(0));
    pclCopie->vTerm(1);
    pclCopie->dwRelease();
}

}  // namespace

namespace {

// The text of a statement, line breaks as blanks.
std::string sTexteDe(CRequeteSelect* pcl) {
    CXYString<wchar_t> s;
    if (!pcl->bGetSQL(&s, CGetSqlFlags())) return "<none>";
    std::string r;
    for (const wchar_t* p = s.pszGet(); p && *p; ++p) {
        const char c = (*p == L'\r' || *p == L'\n') ? ' ' : static_cast<char>(*p);
        if (c == ' ' && (r.empty() || r.back() == ' ' || r.back() == '(')) continue;
        if (c == ')' && !r.empty() && r.back() == ' ') r.pop_back();
        r += c;
    }
    while (!r.empty() && r.back() == ' ') r.pop_back();
    return r;
}

// UNION of parts over the same table and SELECT list becomes one DISTINCT
// statement whose WHERE ORs the parts' (dropped when a part has none);
// UNION ALL, another table or another list leave the statement as it was.
TEST_F(RequeteSelectAcces, UnionIntoOr) {
    struct Cas {
        const char* psz;
        const char* pszApres;  // null: unchanged
    } cas[] = {
        {"SELECT K FROM T WHERE X = 1 UNION SELECT K FROM T WHERE X = 2 UNION SELECT K FROM T WHERE ID < 3",
         "SELECT DISTINCT K FROM T WHERE (((X = 1) OR (X = 2)) OR (ID < 3))"},
        {"SELECT K FROM T WHERE X = 1 UNION SELECT K FROM T", "SELECT DISTINCT K FROM T"},
        {"SELECT K FROM T WHERE X = 1 UNION ALL SELECT K FROM T WHERE X = 2", nullptr},
        {"SELECT K FROM T WHERE X = 1 UNION SELECT K FROM U WHERE K = 2", nullptr},
        {"SELECT K FROM T UNION SELECT ID FROM T", nullptr},
        {"SELECT COUNT(*) FROM T UNION SELECT COUNT(*) FROM T", nullptr},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.psz);
        PSelect r = Select(c.psz);
        ASSERT_TRUE(r);
        const std::string sAvant = sTexteDe(r.get());
        const int nParts = r->nGetNbUnion();
        r->vOptimiseUnion(m_pGestionnaire.get());
        if (!c.pszApres) {
            EXPECT_EQ(sTexteDe(r.get()), sAvant);
            EXPECT_EQ(r->nGetNbUnion(), nParts);
            continue;
        }
        EXPECT_EQ(r->nGetNbUnion(), 0);
        EXPECT_EQ(sTexteDe(r.get()), c.pszApres);
    }
    // Without conditions the rewritten statement reads the distinct rows.
    PSelect r = Select("SELECT K FROM T UNION SELECT K FROM T");
    ASSERT_TRUE(r);
    r->vOptimiseUnion(m_pGestionnaire.get());
    std::vector<std::string> lu = LignesDe(r.get(), 1);
    std::sort(lu.begin(), lu.end());
    EXPECT_EQ(lu, (std::vector<std::string>{"0", "1", "2", "3"}));
}

// The older optimizer's filters keep the key that gives ORDER BY when
// their condition does not read the table through another key: the answer
// tells whether the tables are read in that key (no sort needed).
TEST_F(RequeteSelectAcces, OldOptimizerKeepsTheSortKey) {
    struct Cas {
        const char* psz;
        bool bGardee;
    } cas[] = {
        {"SELECT ID, K FROM T WHERE K >= 2 ORDER BY K", true},
        {"SELECT ID, K FROM T WHERE X > 5 ORDER BY K", true},
        {"SELECT ID, K FROM T WHERE ID = 3 ORDER BY K", false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.psz);
        PSelect r = Select(c.psz);
        ASSERT_TRUE(r);
        AnalyseAncien(r.get());
        CSqlErreur clErreur(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, nullptr);
        CCorrecteurSqlNQExec clCorrecteur(&clErreur, m_pGestionnaire.get());
        CTString sCle(L"K");
        EXPECT_EQ(r->bOptimise_OldOptimizer(m_pGestionnaire.get(), &clCorrecteur, &sCle), c.bGardee);
        // Without a key nothing is kept.
        PSelect r2 = Select(c.psz);
        AnalyseAncien(r2.get());
        EXPECT_FALSE(r2->bOptimise_OldOptimizer(m_pGestionnaire.get(), &clCorrecteur, nullptr));
    }
}

// The implicit UNION split of the older optimizer: an OR across two tables
// makes the WHERE's tree a union of branches; each branch's condition (its
// tables' conditions, the join put in front) goes to one part, the first
// staying with the statement, marked as an implicit union that the UNION
// into OR rewrite leaves alone. With one table (whose OR stays one
// selection), without OR, or with an aggregate, nothing is split.
TEST_F(RequeteSelectAcces, ImplicitUnionSplit) {
    struct Cas {
        const char* psz;
        const char* pszApres;  // null: not split
    } cas[] = {
        {"SELECT DISTINCT T.ID FROM T, U WHERE T.K = U.K AND (T.X = 1 OR U.ID = 30)",
         "SELECT DISTINCT T.ID FROM T , U WHERE ((T.K = U.K) AND (T.X = 1)) UNION "
         "SELECT DISTINCT T.ID FROM T , U WHERE ((T.K = U.K) AND (U.ID = 30))"},
        {"SELECT DISTINCT T.ID FROM T, U WHERE T.X = 1 OR U.ID = 30 OR T.K = 2",
         "SELECT DISTINCT T.ID FROM T , U WHERE ((T.X = 1) OR (T.K = 2)) UNION "
         "SELECT DISTINCT T.ID FROM T , U WHERE (U.ID = 30)"},
        {"SELECT T.ID FROM T, U WHERE T.X = 1 OR U.ID = 30",
         "SELECT T.ID FROM T , U WHERE (T.X = 1) UNION SELECT T.ID FROM T , U WHERE (U.ID = 30)"},
        {"SELECT COUNT(*) FROM T, U WHERE T.K = U.K AND (T.X = 1 OR U.ID = 30)", nullptr},
        {"SELECT DISTINCT ID FROM T WHERE X = 1 OR K = 2", nullptr},
        {"SELECT DISTINCT T.ID FROM T, U WHERE T.K = U.K AND T.X = 1", nullptr},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.psz);
        PSelect r = Select(c.psz);
        ASSERT_TRUE(r);
        AnalyseAncien(r.get());
        const std::string sAvant = sTexteDe(r.get());
        if (!c.pszApres) {
            EXPECT_EQ(r->xbDecoupeUnionImplicite(), 0);
            EXPECT_EQ(r->nGetNbUnion(), 0);
            EXPECT_FALSE(r->bUnionImplicite());
            EXPECT_EQ(sTexteDe(r.get()), sAvant);
            continue;
        }
        ASSERT_EQ(r->xbDecoupeUnionImplicite(), 1);
        EXPECT_TRUE(r->bUnionImplicite());
        ASSERT_EQ(r->nGetNbUnion(), 1);
        EXPECT_TRUE(r->pclGetUnion(0)->bUnionImplicite());
        EXPECT_EQ(sTexteDe(r.get()), c.pszApres);
        r->vOptimiseUnion(m_pGestionnaire.get());
        EXPECT_EQ(r->nGetNbUnion(), 1);
    }
}

TEST_F(RequeteSelectAcces, TrivialCount) {
    struct Cas {
        const char* psz;
        bool b;
    } cas[] = {
        {"SELECT COUNT(*) FROM T", true},
        {"SELECT COUNT(K) FROM T", true},
        {"SELECT COUNT(DISTINCT K) FROM T", false},
        {"SELECT COUNT(*) FROM T WHERE K = 1", false},
        {"SELECT COUNT(*) FROM T, U", false},
        {"SELECT COUNT(*), COUNT(K) FROM T", false},
        {"SELECT K, COUNT(*) FROM T GROUP BY K", false},
        {"SELECT K FROM T", false},
    };
    for (const Cas& c : cas) {
        PSelect r = Select(c.psz);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->bCountTrivial(), c.b) << c.psz;
    }
}

}  // namespace

namespace {

// What the local result wraps around the statement's own access, by the
// flags word: the access alone, or a snapshot (named by the query name, or
// "SnapShot_<address>") under a sorted view filled at once.
TEST_F(RequeteSelectAcces, SnapshotAndSortedView) {
    struct Cas {
        const char* psz;
        uint32_t dwFlags;
        bool bPropre;    // the statement's own access comes back
        bool bSnapshot;  // a new snapshot named after the statement
    } cas[] = {
        {"SELECT ID FROM T ORDER BY X", 0x20000000, true, false},
        {"SELECT ID FROM T", 0x8, true, false},
        {"SELECT ID FROM T ORDER BY X", 0x8, false, true},
        {"SELECT TOP 2 ID FROM T", 0x8, false, true},
        {"SELECT ID FROM T", 0, false, true},
        // The DISTINCT view of the chain is itself a snapshot: it is sorted
        // in place.
        {"SELECT DISTINCT K FROM T", 0x8, true, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.psz);
        PSelect r = Select(c.psz);
        ASSERT_TRUE(r);
        IDataAccess* pi = Execute(r.get(), c.dwFlags);
        ASSERT_TRUE(pi);
        EXPECT_EQ(r->dwGetFlagsExecution(), c.dwFlags);
        EXPECT_EQ(pi == r->piGetAccesPrincipal(), c.bPropre);
        if (c.bSnapshot) {
            EXPECT_TRUE(pi->vbSnapShot());
            wchar_t sz[64];
            std::swprintf(sz, 64, L"SnapShot_%p", static_cast<void*>(r.get()));
            EXPECT_EQ(std::wstring(pi->pszGetName()), sz);
        }
        pi->dwRelease();
    }
    // A statement with a query name gives it to its snapshot.
    PSelect r = Select("SELECT ID FROM T ORDER BY X");
    r->SetNomRequete(L"MaRequete");
    IDataAccess* pi = Execute(r.get());
    ASSERT_TRUE(pi);
    EXPECT_EQ(std::wstring(pi->pszGetName()), L"MaRequete");
    pi->dwRelease();
}

}  // namespace

namespace {

// MIN, MAX and EVERY of a key alone among the aggregates of a one-table
// statement without GROUP BY read one record in key order; anything else
// is left as written.
TEST_F(RequeteSelectAcces, MinMaxThroughAKey) {
    struct Cas {
        const char* psz;
        const char* pszSQLite;  // null: not rewritten
    } cas[] = {
        {"SELECT MAX(K) FROM T", "SELECT MAX(K) FROM T"},
        {"SELECT MIN(ID) FROM T", "SELECT MIN(ID) FROM T"},
        {"SELECT MIN(ID) AS premier FROM T", "SELECT MIN(ID) FROM T"},
        {"SELECT MAX(X) FROM T", nullptr},
        {"SELECT MIN(K), MAX(K) FROM T", nullptr},
        {"SELECT COUNT(K) FROM T", nullptr},
        {"SELECT MAX(T.ID) FROM T, U", nullptr},
        {"SELECT K, MAX(ID) FROM T GROUP BY K", nullptr},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.psz);
        PSelect r = Select(c.psz);
        ASSERT_TRUE(r);
        const std::string sAvant = sTexteDe(r.get());
        r->OptimiseMinMax(m_pGestionnaire.get());
        if (!c.pszSQLite) {
            EXPECT_EQ(sTexteDe(r.get()), sAvant);
            continue;
        }
        EXPECT_EQ(r->nGetNbColonneAgregat(), 0);
        EXPECT_EQ(r->ePartiel(), static_cast<eOPTIONSELECTPARTIEL>(1));
        ASSERT_TRUE(r->pclGetTableauTri());
        EXPECT_EQ(r->pclGetTableauTri()->pclGet(0)->eGetSensTri(),
                  std::string(c.psz).find("MAX") != std::string::npos ? eTRI_DESCENDANT : eTRI_ASCENDANT);
        int nColonnes = 0;
        const std::vector<std::string> attendu = SQLite(c.pszSQLite, &nColonnes);
        EXPECT_EQ(LignesDe(r.get(), 1), attendu);
    }
}

}  // namespace

namespace {

// One ORDER BY item that is a full-text search: the index it searches is the
// key that gives its order (the filter area's maker finds it); a plain
// column gives its own key, or none.
class RequeteSelectTriTexte : public CFixtureSelectSQL<> {
protected:
    void SetUp() override {
        CFixtureSelectSQL::SetUp();
        if (HasFatalFailure()) return;
        kvdb::SChargement ch;
        ch.sSchema = "table F\nitem ID 25\nitem Nom 2 30\nitem Ville 2 30\nkey ID unique\nfulltext Texte Nom+Ville\n";
        ch.mapCSV[L"F"] = "ID,Nom,Ville\n1,lune rouge,Paris\n2,soleil,Lyon\n";
        ChargeTables(ch);
    }
};

TEST_F(RequeteSelectTriTexte, FullTextItemOrdersByItsIndex) {
    std::string sErr;
    IDataAccess* piAcces = kvdb::CAccesDonneesDB::pOuvre(m_pBase, L"F", &sErr);
    ASSERT_TRUE(piAcces) << sErr;
    PSelect r = SelectVerifie("SELECT ID, Nom FROM F ORDER BY Nom");
    ASSERT_TRUE(r);
    // The search node as the checker leaves it: its table and index found.
    auto* pclColonnes = new CListeOpColonne;
    auto* pclNom = new COpColonne(CColonne(L"F", L"Nom", -1, CInfoToken(), CInfoToken()), r.get());
    pclNom->AddRef();
    pclColonnes->AjouteColonne(pclNom);
    pclNom->dwRelease();
    CAny clTexte;
    clTexte.__SetType(ANYTYPE_KLDSTRW);
    clTexte.SetValueFromUNICODE(L"lune");
    auto* pclTexte = new COpFullText(pclColonnes, new COpLitteral(clTexte, 0, 1, r.get()), 0, r.get());
    pclTexte->AddRef();
    pclTexte->SetIndex(L"F", L"Texte");
    CXYString<wchar_t> s;
    ASSERT_TRUE(CRequeteSelect::s_pfnCleFullTextTri);
    EXPECT_TRUE(CRequeteSelect::s_pfnCleFullTextTri(pclTexte, piAcces, &s));
    EXPECT_STREQ(s.pszGet(), L"Texte");
    pclTexte->SetIndex(L"F", L"Absent");
    EXPECT_FALSE(CRequeteSelect::s_pfnCleFullTextTri(pclTexte, piAcces, &s));
    pclTexte->dwRelease();
    // Nom is no key; ID is.
    EXPECT_FALSE(r->bGetCleSimplePourTri(piAcces, &s));
    PSelect rId = SelectVerifie("SELECT ID FROM F ORDER BY ID");
    ASSERT_TRUE(rId);
    EXPECT_TRUE(rId->bGetCleSimplePourTri(piAcces, &s));
    EXPECT_STREQ(s.pszGet(), L"ID");
    piAcces->dwRelease();
}

}  // namespace
