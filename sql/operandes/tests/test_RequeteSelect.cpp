// The SELECT statement as the grammar builds it: its clauses written back
// (a corpus whose texts must be fixpoints of parse and regeneration), the
// star expansion against SQLite's column names, the resolution of sort keys
// on the checked statement, and the limit of 64 FROM tables.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "sql/expressions/OpExpression.h"
#include "sql/expressions/TabCaracOp.h"
#include "base/containers/HashTableBounce.h"
#include "sql/operandes/Colonne.h"
#include "sql/operandes/OpLitteral.h"
#include "sql/operandes/OpParametre.h"
#include "sql/operandes/InfoSelectPartiel.h"
#include "sql/operandes/JointureParser.h"
#include "sql/operandes/TableauGroupBy.h"
#include "sql/operandes/TableauTri.h"
#include "sql/operandes/tests/ElementsTest.h"
#include "sql/operandes/tests/FixtureTablesSQL.h"

namespace {

using kvsqltest::Compacte;

class RequeteSelect : public CFixtureTablesSQL {
protected:
    // The statement's own text, blanks compacted; "<none>" when it cannot
    // write itself, "<parse>" when the text does not parse.
    std::wstring Regenere(const std::wstring& s) {
        PRequete p = Analyse(s.c_str());
        if (!p) return L"<parse>";
        CXYString<wchar_t> sTexte;
        if (!p->vbGetSQL(&sTexte, 0)) return L"<none>";
        return Compacte(sTexte.pszGet());
    }
};

std::wstring Large(const std::string& s) { return std::wstring(s.begin(), s.end()); }

TEST_F(RequeteSelect, RegenerationIsAFixpoint) {
    const std::string sChemin =
        std::string(__FILE__).substr(0, std::string(__FILE__).rfind('/')) + "/data/select_regeneration.tsv";
    std::ifstream f(sChemin);
    ASSERT_TRUE(f) << sChemin;
    std::string sLigne;
    int n = 0;
    while (std::getline(f, sLigne)) {
        if (sLigne.empty() || sLigne[0] == '#') continue;
        const size_t nTab = sLigne.find('\t');
        ASSERT_NE(nTab, std::string::npos) << sLigne;
        const std::wstring sSource = Large(sLigne.substr(0, nTab)), sAttendu = Large(sLigne.substr(nTab + 1));
        SCOPED_TRACE(sLigne);
        const std::wstring s1 = Regenere(sSource);
        EXPECT_EQ(s1, sAttendu);
        if (sAttendu != L"<none>") EXPECT_EQ(Regenere(s1), s1);
        ++n;
    }
    EXPECT_GT(n, 0);
}

// The column names SQLite gives a query over the fixture's two tables.
std::vector<std::wstring> NomsSQLite(const std::string& sRequete) {
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    sqlite3_exec(db,
                 "CREATE TABLE Client(IDClient INTEGER, Nom TEXT, Ville TEXT, Statut INTEGER);"
                 "CREATE TABLE Commande(IDCommande INTEGER, IDClient INTEGER, Montant INTEGER);",
                 nullptr, nullptr, nullptr);
    std::vector<std::wstring> v;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sRequete.c_str(), -1, &st, nullptr) == SQLITE_OK) {
        for (int i = 0; i < sqlite3_column_count(st); ++i) v.push_back(Large(sqlite3_column_name(st, i)));
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return v;
}

// After the check a star is one column item per column of its tables, in
// SQLite's order; each item carries an alias unique in the list.
TEST_F(RequeteSelect, StarExpansionMatchesSQLite) {
    struct Cas {
        const char* pszRequete;
        std::vector<std::wstring> vAlias;
        int nCoalesce;  // the item a merge made a COALESCE, -1 none
    };
    const Cas tab[] = {
        {"SELECT * FROM Client", {L"IDClient", L"Nom", L"Ville", L"Statut"}, -1},
        {"SELECT * FROM Client, Commande",
         {L"IDClient", L"Nom", L"Ville", L"Statut", L"IDCommande", L"IDClient1", L"Montant"}, -1},
        {"SELECT m.*, c.Nom FROM Client c, Commande m", {L"IDCommande", L"IDClient", L"Montant", L"Nom"}, -1},
        {"SELECT Nom, * FROM Client", {L"Nom", L"IDClient", L"Nom1", L"Ville", L"Statut"}, -1},
        // Expanded columns avoid every alias already in the list, later ones too.
        {"SELECT c.*, Nom FROM Client c", {L"IDClient", L"Nom1", L"Ville", L"Statut", L"Nom"}, -1},
        {"SELECT * FROM (SELECT Nom, Ville AS Lieu FROM Client) x", {L"Nom", L"Lieu"}, -1},
        {"SELECT x.*, IDCommande FROM (SELECT Nom, Ville AS Lieu FROM Client) x, Commande",
         {L"Nom", L"Lieu", L"IDCommande"}, -1},
        // USING: one item for the joined column; an outer join's is the
        // COALESCE of both occurrences. A qualified star merges nothing.
        {"SELECT * FROM Client c JOIN Commande m USING (IDClient)",
         {L"IDClient", L"Nom", L"Ville", L"Statut", L"IDCommande", L"Montant"}, -1},
        {"SELECT * FROM Client c LEFT JOIN Commande m USING (IDClient)",
         {L"IDClient", L"Nom", L"Ville", L"Statut", L"IDCommande", L"Montant"}, 0},
        {"SELECT * FROM Commande m RIGHT JOIN Client c USING (IDClient)",
         {L"IDCommande", L"IDClient", L"Montant", L"Nom", L"Ville", L"Statut"}, 1},
        {"SELECT c.* FROM Client c JOIN Commande m USING (IDClient)", {L"IDClient", L"Nom", L"Ville", L"Statut"}, -1},
        // NATURAL: the columns both sides share (IDClient) merge the same way.
        {"SELECT * FROM Client NATURAL JOIN Commande",
         {L"IDClient", L"Nom", L"Ville", L"Statut", L"IDCommande", L"Montant"}, -1},
        {"SELECT * FROM Client c NATURAL LEFT JOIN Commande m",
         {L"IDClient", L"Nom", L"Ville", L"Statut", L"IDCommande", L"Montant"}, 0},
        {"SELECT * FROM Client CROSS JOIN Commande",
         {L"IDClient", L"Nom", L"Ville", L"Statut", L"IDCommande", L"IDClient1", L"Montant"}, -1},
    };
    for (const Cas& c : tab) {
        SCOPED_TRACE(c.pszRequete);
        PRequete p = Analyse(Large(c.pszRequete).c_str());
        ASSERT_TRUE(p);
        const SVerif v = Verifie(p.get());
        ASSERT_TRUE(v.bOk) << v.nErreur;
        CTableauSelect& t = p->clGetTableauSelect();
        std::vector<std::wstring> vNoms, vAlias;
        for (int i = 0; i < t.nGetNbElement(); ++i) {
            vNoms.emplace_back(t.pclGet(i)->pszGetNomRubriqueOriginale());
            vAlias.emplace_back(t.pclGet(i)->pszGetNom());
            EXPECT_EQ(t.pclGet(i)->eGetGenre(), i == c.nCoalesce ? CInfoSelect::eEXPRESSION : CInfoSelect::eCOLONNE)
                << i;
        }
        if (c.nCoalesce >= 0) {
            CXYString<wchar_t> s;
            ASSERT_TRUE(t.pclGet(c.nCoalesce)->vbGetSQL(&s, 0, CGetSqlFlags()));
            EXPECT_EQ(Compacte(s.pszGet()), c.nCoalesce == 0 ? L"COALESCE( c.IDClient , m.IDClient )"
                                                             : L"COALESCE( m.IDClient , c.IDClient )");
        }
        EXPECT_EQ(vNoms, NomsSQLite(c.pszRequete));
        EXPECT_EQ(vAlias, c.vAlias);
        EXPECT_FALSE(t.bNeedExpension());
    }
}

// A star over a name that is no FROM item is refused by the table check
// (11); over a FROM item that is neither a table nor a known sub-query, by
// the expansion (9, at the star); a statement the database server runs
// keeps its qualified star as written.
TEST_F(RequeteSelect, QualifiedStars) {
    struct Cas {
        const wchar_t* pszRequete;
        int nErreur;
        int nColonne;
    };
    for (const Cas& c : {Cas{L"SELECT z.* FROM Client", 11, 7}, Cas{L"SELECT z.* FROM Inconnue z", 9, 9}}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.pszRequete)));
        PRequete p = Analyse(c.pszRequete);
        ASSERT_TRUE(p);
        // Diagnostics as warnings: the check goes on to the SELECT list.
        const SVerif v = Verifie(p.get(), 0, 0);
        EXPECT_FALSE(v.bOk);
        EXPECT_EQ(v.nErreur, c.nErreur);
        EXPECT_EQ(v.stPosition.left, c.nColonne);
    }
    PRequete p = Analyse(L"SELECT c.* FROM Client c");
    ASSERT_TRUE(p);
    p->clGetQuiExecute().m_bServeur = 1;
    p->clGetQuiExecute().m_bDecide = 1;
    ASSERT_TRUE(p->vbExecuteOnNexquilServer());
    CSqlErreur clErreur(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, nullptr);
    CCorrecteurSqlNQExec clCorrecteur(&clErreur, m_pGestionnaire.get());
    ASSERT_TRUE(p->clGetTableauSelect().bVerifie(&clCorrecteur, p.get()));
    EXPECT_TRUE(p->clGetTableauSelect().bNeedExpension());
    CXYString<wchar_t> s;
    ASSERT_TRUE(p->vbGetSQL(&s, 0));
    EXPECT_EQ(Compacte(s.pszGet()), L"SELECT c.* FROM Client c");
}

// Items without an alias get Expr1, Expr2 ...; an alias met again becomes
// the next free one.
TEST_F(RequeteSelect, GeneratedAliases) {
    PRequete p = Analyse(L"SELECT 1, 2 AS v, 3 AS v, 'x', {p} AS w FROM Client");
    ASSERT_TRUE(p);
    ASSERT_TRUE(Verifie(p.get()).bOk);
    CTableauSelect& t = p->clGetTableauSelect();
    ASSERT_EQ(t.nGetNbElement(), 5);
    const wchar_t* tab[] = {L"Expr1", L"v", L"Expr3", L"Expr2", L"w"};
    for (int i = 0; i < 5; ++i) EXPECT_STREQ(t.pclGet(i)->pszGetNom(), tab[i]) << i;
    EXPECT_EQ(t.pclGet(4)->eGetGenre(), CInfoSelect::eEXPRESSION);
    EXPECT_EQ(t.pclGet(4)->eGetOpExpression(), OPPARAM);
}

// ORDER BY on the checked statement: an unselected column becomes a hidden
// SELECT item that the text does not list; a number outside the list raises
// diagnostic 19 at its position and, as a warning, leaves the other keys.
TEST_F(RequeteSelect, SortKeysOnTheCheckedStatement) {
    struct Cas {
        const wchar_t* pszRequete;
        int nOptions;
        bool bOk;
        int nErreur;
        int nColonneErreur;
        std::vector<std::pair<int, eSENSTRI>> vCles;
        int nNbSelect;
        const wchar_t* pszTexte;
    };
    const int W = CGestionErreur::OPTION_WARNING_ERREUR;
    const Cas tab[] = {
        {L"SELECT Nom, Ville FROM Client ORDER BY IDClient DESC", 0, true, 0, 0, {{2, eTRI_DESCENDANT}}, 3,
         L"SELECT Nom , Ville FROM Client ORDER BY IDClient DESC"},
        {L"SELECT Nom, Ville FROM Client ORDER BY 3, Nom DESC", 0, true, 19, 39, {{0, eTRI_DESCENDANT}}, 2,
         L"SELECT Nom , Ville FROM Client ORDER BY 1 DESC"},
        {L"SELECT Nom, Ville FROM Client ORDER BY Ville, 0", 0, true, 19, 46, {{1, eTRI_ASCENDANT}}, 2,
         L"SELECT Nom , Ville FROM Client ORDER BY 2"},
        {L"SELECT Nom, Ville FROM Client ORDER BY 3", W, false, 19, 39, {}, 2, nullptr},
        {L"SELECT Nom AS N, Ville FROM Client ORDER BY N DESC, 1", 0, true, 0, 0, {{0, eTRI_DESCENDANT}}, 2,
         L"SELECT Nom AS N , Ville FROM Client ORDER BY 1 DESC"},
    };
    for (const Cas& c : tab) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.pszRequete)));
        PRequete p = Analyse(c.pszRequete);
        ASSERT_TRUE(p);
        const SVerif v = Verifie(p.get(), 0, c.nOptions);
        ASSERT_EQ(v.bOk, c.bOk);
        EXPECT_EQ(v.nErreur, c.nErreur);
        if (c.nErreur) EXPECT_EQ(v.stPosition.left, c.nColonneErreur);
        if (!c.bOk) continue;
        auto* pclSelect = static_cast<CRequeteSelect*>(p.get());
        CTableauTri* pclTri = pclSelect->pclGetTableauTri();
        ASSERT_NE(pclTri, nullptr);
        ASSERT_EQ(pclTri->nGetNbElement(), static_cast<int>(c.vCles.size()));
        for (int i = 0; i < pclTri->nGetNbElement(); ++i) {
            EXPECT_EQ(pclTri->pclGet(i)->nGetNumColonne(), c.vCles[static_cast<size_t>(i)].first);
            EXPECT_EQ(pclTri->pclGet(i)->eGetSensTri(), c.vCles[static_cast<size_t>(i)].second);
        }
        EXPECT_EQ(p->clGetTableauSelect().nGetNbElement(), c.nNbSelect);
        CXYString<wchar_t> s;
        ASSERT_TRUE(p->vbGetSQL(&s, 0));
        EXPECT_EQ(Compacte(s.pszGet()), c.pszTexte);
        // What the engine reads: the SELECT item of each key.
        unsigned n = 0;
        for (const auto& [nNum, eSens] : c.vCles)
            EXPECT_EQ(pclSelect->piEnumRubriqueOrderBy(n), p->clGetTableauSelect().pclGet(nNum));
    }
}

// Table sets are 64 bits wide: 64 FROM tables check, a 65th is refused at
// its name with diagnostic 101.
TEST_F(RequeteSelect, SixtyFiveFromTables) {
    for (int nTables : {64, 65}) {
        std::wstring s = L"SELECT Nom FROM ";
        int nColonne65 = -1;
        for (int i = 0; i < nTables; ++i) {
            if (i) s += L", ";
            if (i == 64) nColonne65 = static_cast<int>(s.size());
            s += L"Client t" + std::to_wstring(i);
        }
        s = L"SELECT t0.Nom" + s.substr(std::wstring(L"SELECT Nom").size());
        if (nColonne65 >= 0) nColonne65 += 3;  // "t0." is three characters longer than "Nom"
        SCOPED_TRACE(nTables);
        PRequete p = Analyse(s.c_str());
        ASSERT_TRUE(p);
        const SVerif v = Verifie(p.get());
        EXPECT_EQ(v.bOk, nTables == 64);
        EXPECT_EQ(v.nErreur, nTables == 64 ? 0 : 101);
        if (nTables == 65) EXPECT_EQ(v.stPosition.left, nColonne65);
    }
}

// DISTINCT, TOP, BOTTOM and LIMIT as the engine reads them; a LIMIT after
// TOP is error 41 and changes nothing.
TEST_F(RequeteSelect, PartialResults) {
    struct Cas {
        const wchar_t* pszRequete;
        bool bParse;
        bool bDistinct;
        eOPTIONSELECTPARTIEL e;
        int nNombre, nOffset;
        bool bPourcent, bParametreNombre, bParametreOffset;
    };
    const Cas tab[] = {
        {L"SELECT DISTINCT TOP 5 PERCENT Nom FROM Client", true, true, eSELECTPARTIEL_TOP, 5, 0, true, false, false},
        {L"SELECT BOTTOM ? Nom FROM Client", true, false, eSELECTPARTIEL_BOTTOM, 0, 0, false, true, false},
        {L"SELECT Nom FROM Client LIMIT 10, 20", true, false, eSELECTPARTIEL_LIMIT, 20, 10, false, false, false},
        {L"SELECT Nom FROM Client LIMIT 20 OFFSET {o}", true, false, eSELECTPARTIEL_LIMIT_OFFSET, 20, 0, false, false,
         true},
        {L"SELECT ALL Nom FROM Client LIMIT {n}", true, false, eSELECTPARTIEL_LIMIT, 0, 0, false, true, false},
        {L"SELECT Nom FROM Client", true, false, eSELECTPARTIEL_AUCUN, 0, 0, false, false, false},
        {L"SELECT TOP 3 Nom FROM Client LIMIT 2", false, false, eSELECTPARTIEL_AUCUN, 0, 0, false, false, false},
    };
    for (const Cas& c : tab) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.pszRequete)));
        CSqlErreur clErreur(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, nullptr);
        CParserSql clParser(CXYString<wchar_t>(c.pszRequete), &clErreur, 1);
        const bool b = SectionCritique_bParse(&clParser);
        ASSERT_EQ(b, c.bParse);
        if (!b) {
            EXPECT_EQ(clErreur.nGetDerniereErreur(), 41);
            continue;
        }
        auto* p = static_cast<CRequeteSelect*>(clParser.pclGetRequete(0));
        EXPECT_EQ(p->bDistinct(), c.bDistinct);
        EXPECT_EQ(p->ePartiel(), c.e);
        EXPECT_EQ(p->bPourCent(), c.bPourcent);
        if (c.e == eSELECTPARTIEL_AUCUN) continue;
        const CInfoSelectPartiel* pcl = p->pclGetSelectPartiel();
        EXPECT_EQ(pcl->nGetNbEnreg(), c.nNombre);
        EXPECT_EQ(pcl->nGetOffset(), c.nOffset);
        EXPECT_EQ(pcl->pclGetNbEnreg() != nullptr, c.bParametreNombre);
        EXPECT_EQ(pcl->pclGetOffset() != nullptr, c.bParametreOffset);
    }
}

// An aggregate used inside a larger expression of WHERE or ORDER BY is
// warning 23 at the aggregate, the parse going on; an aggregate that is a
// whole item or inside an item, or any aggregate of a HAVING condition, is
// not.
TEST_F(RequeteSelect, AggregateInsideExpressions) {
    struct Cas {
        const wchar_t* pszRequete;
        int nErreur;
        int nColonne;  // start column of the aggregate (0-based)
    } tab[] = {
        {L"SELECT SUM(Age) + 1, ROUND(AVG(Age), 1) FROM Client", 0, 0},
        {L"SELECT Nom FROM Client WHERE 1 < MAX(Age)", 23, 33},
        {L"SELECT Nom, COUNT(*) FROM Client GROUP BY Nom ORDER BY COUNT(*) * 2", 23, 55},
        {L"SELECT SUM(Age), COUNT(*) AS n FROM Client", 0, 0},
        {L"SELECT Nom FROM Client GROUP BY Nom HAVING SUM(Age) + MIN(Age) > 1", 0, 0},
        {L"SELECT Nom FROM Client GROUP BY Nom HAVING SUM(Age) > 1 ORDER BY 1", 0, 0},
    };
    for (const Cas& c : tab) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.pszRequete)));
        CSqlErreur clErreur(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, nullptr);
        CParserSql clParser(CXYString<wchar_t>(c.pszRequete), &clErreur, 1);
        // The parse answers false with any diagnostic recorded; after a
        // warning the statement is complete all the same.
        EXPECT_EQ(SectionCritique_bParse(&clParser), c.nErreur == 0);
        ASSERT_EQ(clParser.nGetNbRequete(), 1);
        EXPECT_EQ(clErreur.nGetDerniereErreur(), c.nErreur);
        if (c.nErreur) EXPECT_EQ(clErreur.stGetPosition().left, c.nColonne);
    }
}

// A SELECT without FROM gets the pseudo-table at its check, unless the
// checker only rewrites the text or checks it for the editor; the text
// written afterwards is still the one without FROM.
TEST_F(RequeteSelect, SelectWithoutFromReadsThePseudoTable) {
    struct Cas {
        const wchar_t* pszRequete;
        uint8_t nFlags;
        int nTables;
        const wchar_t* pszPremiere;
    } tab[] = {
        {L"SELECT 1", 0, 1, L"###DUAL0###"},
        {L"SELECT 1", CCorrecteurSql::FLAG_REECRITURE, 0, nullptr},
        {L"SELECT 1", CCorrecteurSql::FLAG_REFUS_ENUMERATION, 0, nullptr},
        {L"SELECT Nom FROM Client", 0, 1, L"Client"},
        {L"SELECT x.n FROM (SELECT 1 AS n) x", 0, 1, nullptr},
    };
    for (const Cas& c : tab) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.pszRequete)) + " flags " + std::to_string(c.nFlags));
        PRequete p = Analyse(c.pszRequete);
        ASSERT_TRUE(p);
        ASSERT_TRUE(Verifie(p.get(), c.nFlags).bOk);
        EXPECT_EQ(p->vnGetNbTable(), c.nTables);
        if (c.pszPremiere) EXPECT_STREQ(p->vpclGetTable(0)->pszGetNom(), c.pszPremiere);
        CXYString<wchar_t> sTexte;
        ASSERT_TRUE(p->vbGetSQL(&sTexte, 0));
        const std::wstring s = Compacte(sTexte.pszGet());
        EXPECT_EQ(s.find(L"DUAL"), std::wstring::npos) << testing::PrintToString(s);
        EXPECT_EQ(Regenere(s), s);
    }
}

// The WHERE clause: its position runs from the keyword to the condition's
// end; without condition start and stop are 0; a parameter condition with
// no value drops out, one with a value becomes that value.
TEST_F(RequeteSelect, WhereClause) {
    PRequete p = Analyse(L"SELECT Nom FROM Client WHERE {actif}");
    ASSERT_TRUE(p);
    auto* pclWhere = static_cast<CCommandeSqlWhere*>(p.get());
    ASSERT_NE(pclWhere->pclGetWhere(), nullptr);
    EXPECT_EQ(pclWhere->nGetWhereClauseStart(), 23);
    EXPECT_EQ(pclWhere->nGetWhereClauseStop(), 35);
    // A duplicate has a condition of its own.
    CRequeteSelect* pclCopie = static_cast<CRequeteSelect*>(p.get())->xpclDuplique();
    ASSERT_NE(pclCopie->pclGetWhere(), nullptr);
    EXPECT_NE(pclCopie->pclGetWhere(), pclWhere->pclGetWhere());
    EXPECT_EQ(pclCopie->nGetWhereClauseStart(), 23);
    // Without a value the condition goes.
    {
        CParameterValueSet clValeurs;
        CSqlErreur clErreur(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, nullptr);
        EXPECT_TRUE(pclCopie->bRemplaceParamArbre(clValeurs, &clErreur));
        EXPECT_EQ(pclCopie->pclGetWhere(), nullptr);
        EXPECT_EQ(pclCopie->nGetWhereClauseStart(), 0);
        EXPECT_EQ(pclCopie->nGetWhereClauseStop(), 0);
        CXYString<wchar_t> s;
        ASSERT_TRUE(pclCopie->vbGetSQL(&s, 0));
        EXPECT_EQ(Compacte(s.pszGet()), L"SELECT Nom FROM Client");
    }
    pclCopie->dwRelease();
    // With a value the condition is that value.
    {
        CAny clVrai;
        clVrai.__SetType(ANYTYPE_KLI4);
        int n = 1;
        clVrai.SetValue(&n);
        CParameterValueSet clValeurs;
        clValeurs.AjouteValeurNom(L"actif", &clVrai);
        CSqlErreur clErreur(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, nullptr);
        EXPECT_TRUE(pclWhere->bRemplaceParamArbre(clValeurs, &clErreur));
        ASSERT_NE(pclWhere->pclGetWhere(), nullptr);
        EXPECT_EQ(pclWhere->pclGetWhere()->eGetOp(), OPLIT);
    }
    // Clearing keeps the recorded position but answers 0.
    const CInfoToken clAvant = pclWhere->clGetPositionWhere();
    pclWhere->Where(nullptr, nullptr);
    EXPECT_EQ(pclWhere->pclGetWhere(), nullptr);
    EXPECT_EQ(pclWhere->clGetPositionWhere().m_nColonneDebut, clAvant.m_nColonneDebut);
    EXPECT_EQ(pclWhere->nGetWhereClauseStart(), 0);
}

// A duplicate and a context copy write the same text as their source and
// hold clause nodes of their own.
TEST_F(RequeteSelect, CopiesKeepEveryClause) {
    const wchar_t* pszTexte =
        L"SELECT DISTINCT TOP {n} Nom, Ville FROM Client c LEFT JOIN Commande m USING (IDClient) WHERE {p} "
        L"GROUP BY Ville "
        L"HAVING {h} ORDER BY Nom DESC, {t}";
    PRequete p = Analyse(pszTexte);
    ASSERT_TRUE(p);
    auto* pclSource = static_cast<CRequeteSelect*>(p.get());
    CXYString<wchar_t> sSource;
    ASSERT_TRUE(pclSource->vbGetSQL(&sSource, 0));
    CHashTableBounce table;
    InitTableCopieContexte(&table);
    auto* pclCopie = static_cast<CRequeteSelect*>(pclSource->vxpclCopyContext(nullptr, &table, nullptr, 0));
    ASSERT_NE(pclCopie, nullptr);
    pclCopie->AddRef();
    CRequeteSelect* pclDuplique = pclSource->xpclDuplique();
    for (CRequeteSelect* pcl : {pclCopie, pclDuplique}) {
        CXYString<wchar_t> s;
        ASSERT_TRUE(pcl->vbGetSQL(&s, 0));
        EXPECT_EQ(Compacte(s.pszGet()), Compacte(sSource.pszGet()));
        EXPECT_TRUE(pcl->bDistinct());
        ASSERT_NE(pcl->pclGetWhere(), nullptr);
        EXPECT_NE(pcl->pclGetWhere(), pclSource->pclGetWhere());
        ASSERT_NE(pcl->pclGetHaving(), nullptr);
        EXPECT_NE(pcl->pclGetHaving(), pclSource->pclGetHaving());
        ASSERT_NE(pcl->pclGetTableauTri(), nullptr);
        EXPECT_EQ(pcl->pclGetTableauTri()->nGetNbElement(), 2);
        EXPECT_EQ(pcl->nGetNbRubriqueGroupe(), 1);
        EXPECT_EQ(pcl->ePartiel(), eSELECTPARTIEL_TOP);
        ASSERT_EQ(pcl->tabGetJointures().size(), 1u);
    }
    // The duplicate shares the join nodes; the context copy has its own.
    EXPECT_EQ(pclDuplique->tabGetJointures()[0], pclSource->tabGetJointures()[0]);
    EXPECT_NE(pclCopie->tabGetJointures()[0], pclSource->tabGetJointures()[0]);
    // The context copy's sort parameter is a copy too.
    EXPECT_NE(pclCopie->pclGetTableauTri()->pclGet(1)->pclGetExpression(),
              pclSource->pclGetTableauTri()->pclGet(1)->pclGetExpression());
    pclCopie->dwRelease();
    pclDuplique->dwRelease();
}

// A FROM sub-query that cannot write its text makes its statement refuse
// to write one, before and after the check places it in the FROM list.
TEST_F(RequeteSelect, SubQueryWithoutItsConditionWritesNothing) {
    PRequete p = Analyse(L"SELECT x.Nom FROM (SELECT Nom FROM Client WHERE Nom > 'a') x, Commande");
    ASSERT_TRUE(p);
    CXYString<wchar_t> s;
    EXPECT_FALSE(p->vbGetSQL(&s, 0));
    ASSERT_TRUE(Verifie(p.get()).bOk);
    ASSERT_EQ(p->clGetTableauFrom().nGetNbElement(), 2);
    EXPECT_FALSE(p->vbGetSQL(&s, 0));
}

// The check gives NATURAL and USING joins their ON condition: the
// equalities of the shared or listed columns, a FULL join's column below
// being the COALESCE of both its occurrences; a USING column missing on a
// side is error 46 at its name. The text keeps the join as written.
TEST_F(RequeteSelect, NaturalAndUsingConditions) {
    struct Cas {
        const wchar_t* pszRequete;
        int nErreur;
        int nColonne;
        const wchar_t* pszOn;
    };
    const Cas tab[] = {
        {L"SELECT * FROM Client c JOIN Commande m USING (IDClient)", 0, 0, L"( c.IDClient = m.IDClient )"},
        {L"SELECT * FROM Client NATURAL JOIN Commande", 0, 0, L"( Client.IDClient = Commande.IDClient )"},
        {L"SELECT * FROM Client a NATURAL JOIN Client b", 0, 0,
         L"( ( ( ( a.IDClient = b.IDClient ) AND ( a.Nom = b.Nom ) ) AND ( a.Ville = b.Ville ) ) AND "
         L"( a.Statut = b.Statut ) )"},
        {L"SELECT * FROM (Client a FULL JOIN Commande b USING (IDClient)) JOIN Client c USING (IDClient)", 0, 0,
         L"( COALESCE( a.IDClient , b.IDClient ) = c.IDClient )"},
        {L"SELECT * FROM Client c JOIN Commande m USING (Ville)", 46, 46, nullptr},
        // An ON condition over a table outside its join: 84 at the column.
        {L"SELECT * FROM Client c JOIN Commande m ON d.Statut, Client d", 84, 42, nullptr},
    };
    for (const Cas& c : tab) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.pszRequete)));
        PRequete p = Analyse(c.pszRequete);
        ASSERT_TRUE(p);
        CXYString<wchar_t> sAvant;
        ASSERT_TRUE(p->vbGetSQL(&sAvant, 0));
        const SVerif v = Verifie(p.get());
        EXPECT_EQ(v.nErreur, c.nErreur);
        if (c.nErreur) {
            EXPECT_FALSE(v.bOk);
            EXPECT_EQ(v.stPosition.left, c.nColonne);
            continue;
        }
        ASSERT_TRUE(v.bOk);
        const auto vJointures = static_cast<CCommandeSqlWhere*>(p.get())->tabGetJointures();
        ASSERT_EQ(vJointures.size(), 1u);
        COpExpression* pclOn = vJointures[0]->pclGetCondition();
        ASSERT_NE(pclOn, nullptr);
        CXYString<wchar_t> sOn;
        ASSERT_TRUE(pclOn->vbGetSQL(&sOn, nullptr, CGetSqlFlags()));
        EXPECT_EQ(Compacte(sOn.pszGet()), c.pszOn);
        // The FROM clause is written as it was.
        CXYString<wchar_t> sApres;
        ASSERT_TRUE(p->vbGetSQL(&sApres, 0));
        const std::wstring sA = Compacte(sAvant.pszGet()), sB = Compacte(sApres.pszGet());
        EXPECT_EQ(sB.substr(sB.find(L" FROM ")), sA.substr(sA.find(L" FROM ")));
    }
}

// The old optimizer executes the joins' conditions in WHERE: after the check
// the text lists the tables and ANDs the joins' conditions before the
// written one; a checker that keeps the joins leaves them in FROM and WHERE
// writes only the condition as written. An outer join the WHERE form
// cannot say (here an ON condition that names no column of the optional
// table) keeps its joins whatever the checker: the older optimizer reads
// them from FROM; so does an inner join.
TEST_F(RequeteSelect, OldOptimizerMergesJoinConditions) {
    struct Cas {
        const wchar_t* pszRequete;
        bool bGardeJointures;
        const wchar_t* pszTexte;
    };
    const Cas tab[] = {
        {L"SELECT Nom FROM Client c LEFT JOIN Commande m ON Statut WHERE Ville", false,
         L"SELECT Nom FROM Client c LEFT OUTER JOIN Commande m ON Statut WHERE Ville"},
        {L"SELECT Nom FROM Client c LEFT JOIN Commande m ON Statut WHERE Ville", true,
         L"SELECT Nom FROM Client c LEFT OUTER JOIN Commande m ON Statut WHERE Ville"},
        // Kept joins and no written condition: no WHERE, though one is executed.
        {L"SELECT Nom FROM Client c LEFT JOIN Commande m ON Statut", true,
         L"SELECT Nom FROM Client c LEFT OUTER JOIN Commande m ON Statut"},
        {L"SELECT Nom FROM Client c JOIN Commande m USING (IDClient) WHERE Ville", false,
         L"SELECT Nom FROM Client c , Commande m WHERE ( ( c.IDClient = m.IDClient ) AND Ville )"},
    };
    for (const Cas& c : tab) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.pszRequete)) + (c.bGardeJointures ? " kept" : ""));
        CSqlErreur clErreurParse(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, nullptr);
        CParserSql clParser(CXYString<wchar_t>(c.pszRequete), &clErreurParse, 1);
        clParser.SetParametresRequete(0, 0, eOPTIMIZER_ANCIEN, 0, 0);
        ASSERT_TRUE(SectionCritique_bParse(&clParser));
        auto* p = static_cast<CRequeteSelect*>(clParser.pclGetRequete(0));
        p->vSetTableManager(m_pGestionnaire.get());
        ASSERT_TRUE(p->bOldQueryOptimizer());
        const SVerif v = Verifie(p, c.bGardeJointures ? CCorrecteurSql::FLAG_REECRITURE : 0);
        ASSERT_TRUE(v.bOk) << v.nErreur;
        CXYString<wchar_t> s;
        ASSERT_TRUE(p->vbGetSQL(&s, 0));
        EXPECT_EQ(Compacte(s.pszGet()), c.pszTexte);
        EXPECT_EQ(p->tabGetJointures().empty(), !c.bGardeJointures && !p->bJointuresDepuisFrom());
    }
}

// The new optimizer executes the joins' own conditions: their parameters
// are replaced with the statement's.
TEST_F(RequeteSelect, JoinConditionParameters) {
    PRequete p = Analyse(L"SELECT Nom FROM Client c LEFT JOIN Commande m ON {p}");
    ASSERT_TRUE(p);
    auto* pclWhere = static_cast<CCommandeSqlWhere*>(p.get());
    ASSERT_FALSE(pclWhere->bOldQueryOptimizer());
    ASSERT_EQ(pclWhere->tabGetJointures().size(), 1u);
    ASSERT_EQ(pclWhere->tabGetJointures()[0]->pclGetCondition()->eGetOp(), OPPARAM);
    CAny clValeur;
    clValeur.__SetType(ANYTYPE_KLI4);
    int n = 1;
    clValeur.SetValue(&n);
    CParameterValueSet clValeurs;
    clValeurs.AjouteValeurNom(L"p", &clValeur);
    CSqlErreur clErreur(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, nullptr);
    ASSERT_TRUE(pclWhere->bRemplaceParamArbre(clValeurs, &clErreur));
    ASSERT_NE(pclWhere->tabGetJointures()[0]->pclGetCondition(), nullptr);
    EXPECT_EQ(pclWhere->tabGetJointures()[0]->pclGetCondition()->eGetOp(), OPLIT);
    CXYString<wchar_t> s;
    ASSERT_TRUE(p->vbGetSQL(&s, 0));
    EXPECT_EQ(Compacte(s.pszGet()), L"SELECT Nom FROM Client c LEFT OUTER JOIN Commande m ON 1");
}

// A FROM sub-query on a side of a join: held by its sub-query index until
// it joins the FROM list, then by its FROM number.
TEST_F(RequeteSelect, SubQuerySideOfAJoin) {
    PRequete p = Analyse(L"SELECT * FROM Client c JOIN (SELECT IDClient FROM Commande) x USING (IDClient)");
    ASSERT_TRUE(p);
    auto* pclWhere = static_cast<CCommandeSqlWhere*>(p.get());
    ASSERT_EQ(pclWhere->tabGetJointures().size(), 1u);
    CJointureParser* pcl = pclWhere->tabGetJointures()[0];
    EXPECT_EQ(pcl->nGetDroite(), 0 | CJointureParser::SOUS_REQUETE);
    EXPECT_EQ(pcl->nGetTables(), uint64_t{1});
    pclWhere->vAddFromSubQueryInTabFromAndProcessSubQueryInJoin();
    ASSERT_EQ(p->clGetTableauFrom().nGetNbElement(), 2);
    EXPECT_EQ(pcl->nGetDroite(), 1);
    EXPECT_EQ(pcl->nGetTables(), uint64_t{3});
}

// A filter above that proves tables non-null turns outer joins into inner or
// left ones; a RIGHT join always becomes a LEFT join with its sides swapped;
// the sides below are simplified with what the ON condition proves (each ON
// condition here is an equality of a column of each side).
TEST_F(RequeteSelect, OuterJoinsSimplifiedByANonNullFilter) {
    struct Cas {
        const wchar_t* pszFrom;
        uint64_t nNonNull;
        const wchar_t* pszApres;  // table numbers, kinds and parentheses
    };
    const Cas tab[] = {
        {L"Client a LEFT JOIN Commande b ON Statut", 0, L"0 LEFT 1"},
        {L"Client a LEFT JOIN Commande b ON Statut", 2, L"0 INNER 1"},
        // The preserved side proves nothing.
        {L"Client a LEFT JOIN Commande b ON Statut", 1, L"0 LEFT 1"},
        {L"Client a RIGHT JOIN Commande b ON Statut", 0, L"1 LEFT 0"},
        {L"Client a RIGHT JOIN Commande b ON Statut", 1, L"0 INNER 1"},
        {L"Client a FULL JOIN Commande b ON Statut", 0, L"0 FULL 1"},
        {L"Client a FULL JOIN Commande b ON Statut", 1, L"0 LEFT 1"},
        {L"Client a FULL JOIN Commande b ON Statut", 2, L"1 LEFT 0"},
        {L"Client a FULL JOIN Commande b ON Statut", 3, L"0 INNER 1"},
        // Below an inner join its ON condition's columns are non-null: the
        // LEFT join under it whose optional side it reads becomes inner.
        {L"Client c JOIN (Client a LEFT JOIN Commande b ON a.Statut) ON c.Statut", 0, L"0 INNER (1 INNER 2)"},
        // Below a LEFT join's optional side only its ON condition counts;
        // here it reads b.
        {L"Client c LEFT JOIN (Client a LEFT JOIN Commande b ON a.Statut) ON c.Statut", 0, L"0 LEFT (1 INNER 2)"},
        // A FULL join passes nothing down; once it is a LEFT join the filter
        // reaches its preserved side.
        {L"Client c FULL JOIN (Client a LEFT JOIN Commande b ON a.Statut) ON c.Statut", 0, L"0 FULL (1 LEFT 2)"},
        {L"Client c FULL JOIN (Client a LEFT JOIN Commande b ON a.Statut) ON c.Statut", 4, L"(1 INNER 2) LEFT 0"},
        // A RIGHT join below a LEFT join is turned around too.
        {L"Client c LEFT JOIN (Client a RIGHT JOIN Commande b ON a.Statut) ON c.Statut", 0, L"0 LEFT (2 LEFT 1)"},
    };
    // The equality of a column of each side as the ON condition of every
    // join (the last table of each side).
    std::vector<COpExpression*> tabNoeuds;
    const auto colonne = [&](ICommandeForOp* pi, int t) {
        auto* pcl = new COpExpression(OPCOL, nullptr, nullptr, pi);
        pcl->AjouteTable(t);
        return pcl;
    };
    const auto derniere = [](uint64_t n) { return n ? 63 - __builtin_clzll(n) : -1; };
    std::function<void(CJointureParser*, ICommandeForOp*)> egalites = [&](CJointureParser* pcl, ICommandeForOp* pi) {
        for (CJointureParser* pclFils : {pcl->pclGetGauche(), pcl->pclGetDroite()})
            if (pclFils) egalites(pclFils, pi);
        const uint64_t nG = pcl->pclGetGauche() ? pcl->pclGetGauche()->nGetTables() : uint64_t{1} << pcl->nGetGauche();
        const uint64_t nD = pcl->pclGetDroite() ? pcl->pclGetDroite()->nGetTables() : uint64_t{1} << pcl->nGetDroite();
        auto* pclEgal = new COpExpression(OPEGAL, colonne(pi, derniere(nG)), colonne(pi, derniere(nD)), pi);
        pclEgal->AddRef();
        pcl->AjouteCondition(nullptr, pclEgal);
        pclEgal->dwRelease();
    };
    std::function<std::wstring(const CJointureParser*)> forme = [&](const CJointureParser* pcl) {
        static const wchar_t* const apsz[] = {L" INNER ", L" FULL ", L" RIGHT ", L" LEFT ", L" CROSS "};
        const auto cote = [&](const CJointureParser* pclFils, int n) {
            return pclFils ? L"(" + forme(pclFils) + L")" : std::to_wstring(n);
        };
        return cote(pcl->pclGetGauche(), pcl->nGetGauche()) + apsz[pcl->eGetOption()] +
               cote(pcl->pclGetDroite(), pcl->nGetDroite());
    };
    for (const Cas& c : tab) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.pszFrom)) + " " + std::to_string(c.nNonNull));
        PRequete p = Analyse((std::wstring(L"SELECT * FROM ") + c.pszFrom).c_str());
        ASSERT_TRUE(p);
        ASSERT_TRUE(Verifie(p.get()).bOk);
        const auto vJointures = static_cast<CCommandeSqlWhere*>(p.get())->tabGetJointures();
        ASSERT_EQ(vJointures.size(), 1u);
        const uint64_t nAvant = vJointures[0]->nGetTables();
        egalites(vJointures[0], p.get());
        vJointures[0]->SimplifyOuterJoin(c.nNonNull);
        EXPECT_EQ(forme(vJointures[0]), c.pszApres);
        EXPECT_EQ(vJointures[0]->nGetTables(), nAvant);
    }
}

// The join that holds a FROM item on one of its sides, and table numbers
// moved after a merge.
TEST_F(RequeteSelect, JoinHoldingATableAndNumbersMoved) {
    PRequete p = Analyse(L"SELECT * FROM Client c JOIN (Client a FULL JOIN Commande b ON a.IDClient = b.IDClient) "
                         L"ON c.IDClient = b.IDClient");
    ASSERT_TRUE(p);
    ASSERT_TRUE(Verifie(p.get()).bOk);
    CJointureParser* pcl = static_cast<CCommandeSqlWhere*>(p.get())->tabGetJointures()[0];
    int bTrouve = 0, bComplete = 7;
    pcl->SearchSubQuery(0, bTrouve, bComplete);
    EXPECT_EQ(bTrouve, 1);
    EXPECT_EQ(bComplete, 0);
    bTrouve = 0;
    pcl->SearchSubQuery(2, bTrouve, bComplete);
    EXPECT_EQ(bTrouve, 1);
    EXPECT_EQ(bComplete, 1);
    bTrouve = 5;
    pcl->SearchSubQuery(3, bTrouve, bComplete);
    EXPECT_EQ(bTrouve, 5);
    pcl->OffsetTableIdAferMergeSubQuery(2);
    EXPECT_EQ(pcl->nGetTables(), uint64_t{0x1C});
    EXPECT_EQ(pcl->nGetGauche(), 2);
    EXPECT_EQ(pcl->pclGetDroite()->nGetTables(), uint64_t{0x18});
}

// A FROM sub-query merged into its statement: the side that held it takes
// its table (or join tree), greater numbers go down, and its condition is
// ANDed to the ON condition of the join that held it unless it was the
// preserved side, where it goes up, past the root to the statement's WHERE.
TEST_F(RequeteSelect, SubQueryMergedIntoAJoinTree) {
    struct Cas {
        const wchar_t* pszFrom;
        int nTable, nNouvelle;
        bool bArbre;             // the side becomes a join tree over tables 6 and 7
        bool bRemonte;           // the condition goes to WHERE
        int nNoeudCondition;     // 0 the root, 1 its right sub-tree: gets the condition
        uint64_t nTablesApres;
    };
    const Cas tab[] = {
        {L"Client a LEFT JOIN Commande b ON Statut", 1, 1, false, false, 0, 3},
        {L"Client a LEFT JOIN Commande b ON Statut", 0, 2, false, true, -1, 5},
        {L"Client a RIGHT JOIN Commande b ON Statut", 1, 1, false, true, -1, 3},
        {L"Client a FULL JOIN Commande b ON Statut", 0, 2, false, false, 0, 5},
        // The preserved side below an inner join: the inner join's ON takes it.
        {L"Client c JOIN (Client a LEFT JOIN Commande b ON a.Statut) ON c.Statut", 1, 5, false, false, 0, 0x23},
        {L"Client c JOIN (Client a LEFT JOIN Commande b ON a.Statut) ON c.Statut", 2, 5, false, false, 1, 0x23},
        {L"Client c LEFT JOIN (Client a LEFT JOIN Commande b ON a.Statut) ON c.Statut", 0, 0, true, true, -1, 0xC3},
    };
    for (const Cas& c : tab) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.pszFrom)) + " " + std::to_string(c.nTable));
        PRequete p = Analyse((std::wstring(L"SELECT * FROM ") + c.pszFrom).c_str());
        ASSERT_TRUE(p);
        ASSERT_TRUE(Verifie(p.get()).bOk);
        CJointureParser* pcl = static_cast<CCommandeSqlWhere*>(p.get())->tabGetJointures()[0];
        std::vector<const COpExpression*> tabAvant;
        pcl->AjouteDansListeParcours(tabAvant);
        CAny clUn;
        clUn.__SetType(ANYTYPE_KLI4);
        const int32_t nUn = 1;
        clUn.SetValue(&nUn);
        auto* pclWhere = new COpLitteral(clUn, 0, 1, p.get());
        pclWhere->AddRef();
        bool bRemonte = false;
        if (c.bArbre) {
            auto* pclArbre = new CJointureParser(6, 7, eJOINTURE_INTERNE);
            pclArbre->AddRef();
            bRemonte = pcl->bFusionJoinAferMergeSubQuery(c.nTable, pclArbre, pclWhere, p.get(), nullptr);
            pclArbre->dwRelease();
        } else {
            bRemonte = pcl->bPatchOnAndMergeWhereAferMergeSubQuery(c.nTable, c.nNouvelle, pclWhere, p.get(), nullptr);
        }
        EXPECT_EQ(bRemonte, c.bRemonte);
        EXPECT_EQ(pcl->nGetTables(), c.nTablesApres);
        // The joins' conditions: unchanged, except the one that took the
        // sub-query's condition, now "condition AND 1".
        CJointureParser* pclCible = c.nNoeudCondition == 0 ? pcl : c.nNoeudCondition == 1 ? pcl->pclGetDroite() : nullptr;
        std::vector<const COpExpression*> tabApres;
        pcl->AjouteDansListeParcours(tabApres);
        ASSERT_EQ(tabApres.size(), tabAvant.size());
        for (CJointureParser* pclJ : {pcl, pcl->pclGetDroite()}) {
            if (!pclJ) continue;
            COpExpression* pclOn = pclJ->pclGetCondition();
            ASSERT_TRUE(pclOn);
            if (pclJ == pclCible) {
                EXPECT_EQ(pclOn->eGetOp(), OPAND);
                EXPECT_EQ(pclOn->pclGetOperande2(), pclWhere);
            } else {
                EXPECT_NE(pclOn->eGetOp(), OPAND);
            }
        }
        pclWhere->dwRelease();
    }
}

// Analysing the tree replaces each ON condition by its analysed form (here
// TRUE AND x simplified to x), sub-trees included.
TEST_F(RequeteSelect, JoinConditionsAnalysed) {
    PRequete p = Analyse(L"SELECT * FROM Client c JOIN (Client a LEFT JOIN Commande b ON a.Statut) ON c.Statut");
    ASSERT_TRUE(p);
    ASSERT_TRUE(Verifie(p.get()).bOk);
    CJointureParser* pcl = static_cast<CCommandeSqlWhere*>(p.get())->tabGetJointures()[0];
    CAny clVrai;
    clVrai.__SetType(ANYTYPE_KLBOOL);
    const int32_t nVrai = 1;
    clVrai.SetValue(&nVrai);
    for (CJointureParser* pclJ : {pcl, pcl->pclGetDroite()}) {
        COpExpression* pclOn = pclJ->pclGetCondition();
        ASSERT_TRUE(pclOn);
        auto* pclEt = new COpExpression(OPAND, new COpLitteral(clVrai, 0, 1, p.get()), pclOn, p.get());
        pclEt->AddRef();
        pclJ->AjouteCondition(p.get(), pclEt);
        pclEt->dwRelease();
    }
    const COpExpression* pclOnRacine = pcl->pclGetCondition()->pclGetOperande2();
    const COpExpression* pclOnFils = pcl->pclGetDroite()->pclGetCondition()->pclGetOperande2();
    pcl->Analyse(m_pGestionnaire.get());
    EXPECT_EQ(pcl->pclGetCondition(), pclOnRacine);
    EXPECT_EQ(pcl->pclGetDroite()->pclGetCondition(), pclOnFils);
}

}  // namespace
