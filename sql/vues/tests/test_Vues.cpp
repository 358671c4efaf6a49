// Views, materialized views, GRANT and REVOKE: the statements the grammar
// fills and the texts they write again, their refusals on local data files,
// and the views created and refreshed over the engine stand-in, whose
// contents are compared with the same query run by SQLite.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

#include "base/abi/IDataAccess.h"
#include "base/abi/ITableDesc.h"
#include "base/abi/tests/AppelSlot.h"
#include "base/errors/XError.h"
#include "base/strings/kldstr.h"
#include "base/utilitaires/CompatAnsiUnicode.h"
#include "base/values/Any.h"
#include "host/db/BaseDB.h"
#include "host/db/ChargeurDB.h"
#include "host/db/TypesDB.h"
#include "sql/analyse/ParserSql.h"
#include "sql/erreurs/GestionErreur.h"
#include "sql/module/ErreurSQL.h"
#include "sql/module/RequeteManager.h"
#include "sql/planner/JoinPlanifier.h"
#include "sql/planner/OptimizerTree.h"
#include "sql/requetes/CommandeSql.h"
#include "sql/testing/FixtureBaseSQL.h"
#include "sql/vues/RequeteCreateView.h"
#include "sql/vues/RequeteGrant.h"

// Declared outside the unnamed namespace, because inside it the name would mean a different, local
// function.
bool SectionCritique_bParse(CParserBison<CSqlFlexLexerParser, SQL_YYSTYPE, SQLLTYPE>* pclParser);

namespace {

using kvabitest::AppelSlot;

using Lignes = std::vector<std::vector<std::wstring>>;

// Tries wide text, then narrow text, then a 64-bit integer, and takes the first that works. A
// value of another sort becomes "?", which shows up in a failed comparison. NULL has the same
// spelling here as in tabLignesSQLite, so both sides can be compared.
std::wstring sValeur(const CAny& a) {
    if (a.bIsNull() || a.bIsNullBD()) return L"NULL";
    const wchar_t* pszW = nullptr;
    if (a.nGetPCWSTR(&pszW) == 0) return pszW ? pszW : L"";
    const char* pszA = nullptr;
    // Bytes are widened one by one, which is right for the plain ASCII text of the fixture.
    if (a.nGetPCASTR(&pszA) == 0 && pszA) return std::wstring(pszA, pszA + std::strlen(pszA));
    int64_t n = 0;
    if (a.nGetINT_64(&n) == 0) return std::to_wstring(n);
    return L"?";
}

// Every row of an access, values as text; the access is released.
Lignes tabLignes(IDataAccess* pi, std::vector<std::wstring>* ptabColonnes = nullptr) {
    Lignes r;
    std::vector<IItemData*> tabRubriques;
    for (unsigned i = 0;; ++i) {
        // The number of columns is not asked for: the first null item ends the list.
        IItemData* piRubrique = pi->piGetItemDataIndice(i);
        if (!piRubrique) break;
        tabRubriques.push_back(piRubrique);
        if (ptabColonnes) ptabColonnes->emplace_back(piRubrique->pszGetNom() ? piRubrique->pszGetNom() : L"");
    }
    // The end test runs before the first row is read, so an empty result gives no rows.
    for (pi->xParseFirst(nullptr, 0); !pi->bGetHEnDehors(); pi->xParseNext(nullptr, 0, 0)) {
        std::vector<std::wstring> l;
        for (IItemData* piRubrique : tabRubriques) {
            CAny v;
            piRubrique->bGetValeur(&v, -1, 0);
            l.push_back(sValeur(v));
        }
        r.push_back(std::move(l));
    }
    // After this release neither pi nor the items taken from it may be used; callers keep just the
    // copied text.
    pi->dwRelease();
    return r;
}

// The rows SQLite gives for the same query over its copy of the fixture.
Lignes tabLignesSQLite(const std::string& sFichier, const std::string& sRequete) {
    // A query that fails to open or prepare gives an empty list, the same as one without rows, so
    // tests also check row counts where that matters.
    Lignes r;
    sqlite3* pDb = nullptr;
    if (sqlite3_open(sFichier.c_str(), &pDb) != SQLITE_OK) return r;
    sqlite3_stmt* pStmt = nullptr;
    if (sqlite3_prepare_v2(pDb, sRequete.c_str(), -1, &pStmt, nullptr) == SQLITE_OK) {
        while (sqlite3_step(pStmt) == SQLITE_ROW) {
            std::vector<std::wstring> l;
            for (int i = 0; i < sqlite3_column_count(pStmt); ++i) {
                // SQLite converts numbers to text here and returns a null pointer for NULL. The
                // text is valid only until the next step, hence the copy.
                const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(pStmt, i));
                l.push_back(p ? std::wstring(p, p + std::strlen(p)) : L"NULL");
            }
            r.push_back(std::move(l));
        }
    }
    // The statement is finalised before the close, since SQLite refuses to close a connection with
    // a live statement. Finalising a null one does nothing.
    sqlite3_finalize(pStmt);
    sqlite3_close(pDb);
    return r;
}

// The statements of a text, parsed with the builder of this area.
class CAnalyse {
public:
    // The parse runs in the constructor, and the result is kept for bOk. The tests read the
    // statements back through the parser, so they keep this object alive while they use them.
    explicit CAnalyse(const wchar_t* psz)
        : m_clErreurs(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, nullptr),
          m_clParser(CXYString<wchar_t>(psz), &m_clErreurs, 1) {
        m_bOk = SectionCritique_bParse(&m_clParser);
    }
    bool bOk() const { return m_bOk; }
    int nErreur() const { return m_clErreurs.nGetDerniereErreur(); }
    template <typename T>
    T* pcl(int i = 0) {
        // Gives null for an index past the end and for a statement of another class, so tests
        // assert the pointer before using it.
        return i < m_clParser.nGetNbRequete() ? dynamic_cast<T*>(m_clParser.pclGetRequete(i)) : nullptr;
    }
    std::wstring sSQL(int i = 0) {
        CXYString<wchar_t> s;
        CCommandeSql* p = m_clParser.pclGetRequete(i);
        // A refusal to write becomes a visible marker, so it cannot be mistaken for an empty text.
        if (!p->bGetSQL(&s, CGetSqlFlags())) return L"<false>";
        return s.pszGet() ? s.pszGet() : L"";
    }

private:
    // The error object is declared before the parser because the parser's construction takes its
    // address, and members are built in declaration order.
    CSqlErreur m_clErreurs;
    CParserSql m_clParser;
    bool m_bOk = false;
};

class Vues : public CFixtureBaseSQL<> {
protected:
    void SetUp() override {
        CFixtureBaseSQL::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so its failure has
        // to be tested here before loading tables.
        if (HasFatalFailure()) return;
        kvdb::SChargement ch;
        ch.sSchema = "table A\nitem ID 25\nitem NOM 2 20\nitem VILLE 2 20\nkey ID unique\n";
        // Later counts rest on these four rows: Lyon twice, Paris and Nice once, and identifiers 1
        // to 4.
        ch.mapCSV[L"A"] = "ID,NOM,VILLE\n1,un,Lyon\n2,deux,Paris\n3,trois,Lyon\n4,quatre,Nice\n";
        m_sSQLite = m_sDossier + "/copie.sqlite";
        // The loader is given a path for the SQLite copy, which the comparisons open later as
        // their reference.
        ch.sFichierSQLite = m_sSQLite;
        ChargeTables(ch);
        ActivePlanificateur();
    }

    IDataAccess* Execute(const std::wstring& sTexte) {
        // The error is cleared first, so sMessage speaks of the latest call and not of an earlier
        // one.
        m_clErreur.RAZ();
        CXYString<wchar_t> s(sTexte.c_str());
        // Goes through the manager, so the statement is checked before it runs. This is how errors
        // 67 and 73 arise, unlike in ExecuteVue. A null result means failure; otherwise the caller
        // must release the access.
        return AppelSlot<IDataAccess*>(static_cast<IRequeteManager*>(&m_clManager), 10, &m_clErreur, L"REQ", 0,
                                       &CCompatAnsiUnicode::Unicode, static_cast<ITableManager*>(m_pGestionnaire.get()),
                                       &s, static_cast<INAQueryParametersValue*>(nullptr),
                                       static_cast<const IQueryExecution*>(nullptr));
    }
    Lignes tabRequete(const std::wstring& sTexte) {
        IDataAccess* pi = Execute(sTexte);
        // A failed query is recorded and gives an empty list, so the test goes on without using a
        // null access.
        EXPECT_TRUE(pi) << testing::PrintToString(sMessage());
        return pi ? tabLignes(pi) : Lignes{};
    }
    std::wstring sMessage() const { return m_clErreur.pszGetUserMessage() ? m_clErreur.pszGetUserMessage() : L""; }

    // Parses one CREATE or REFRESH text and runs the view statement's own
    // execution over the stand-in; the module's error is thrown.
    void ExecuteVue(const wchar_t* psz) {
        // The analysis must stay in scope until xExecute returns, because the statement is read
        // from its parser. A failed ASSERT here leaves this helper but not the calling test.
        CAnalyse a(psz);
        ASSERT_TRUE(a.bOk());
        CRequeteCreateView* pcl = a.pcl<CRequeteCreateView>();
        ASSERT_TRUE(pcl);
        pcl->vSetTableManager(m_pGestionnaire.get());
        pcl->xExecute();
    }

    std::string m_sSQLite;
    CRequeteManager m_clManager;
    CXError m_clErreur{&gstMyModuleInfo28};
};

// ---- GRANT and REVOKE ----

TEST_F(Vues, GrantTextsWrittenAgain) {
    struct {
        const wchar_t* pszTexte;
        const wchar_t* pszAttendu;
    } tCas[] = {
        // No ON clause: no object part. Grantees come from the last written.
        {L"GRANT ALL TO u1, u2", L"GRANT ALL TO u2, u1"},
        {L"GRANT ALL PRIVILEGES ON t TO u", L"GRANT ALL PRIVILEGES ON t TO u"},
        // Rights in bit order; a right named twice counts once.
        {L"REVOKE DELETE, SELECT ON TABLE t FROM u", L"REVOKE SELECT, DELETE ON TABLE t FROM u"},
        {L"GRANT SELECT, SELECT ON t TO u", L"GRANT SELECT ON t TO u"},
        {L"GRANT SELECT, INSERT ON TABLE a, b TO u1, u2", L"GRANT INSERT, SELECT ON TABLE b, a TO u2, u1"},
        {L"GRANT CREATE TABLE, CONNECT ON DATABASE base1 TO u", L"GRANT CONNECT, CREATE TABLE ON DATABASE base1 TO u"},
        {L"GRANT DROP VIEW, MANAGE RIGHTS, CHANGE PASSWORD TO u",
         L"GRANT MANAGE RIGHTS, DROP VIEW, CHANGE PASSWORD TO u"},
        {L"GRANT SEE USER, READ LOG, SEND MESSAGE, MANAGE USER, REPLICATE TO u",
         L"GRANT SEND MESSAGE, MANAGE USER, READ LOG, REPLICATE, SEE USER TO u"},
        // Names that are no plain identifiers stay quoted: their blanks,
        // quotes and semicolons cannot change the statement.
        {L"GRANT SELECT ON \"my table\" TO \"a b; c\"", L"GRANT SELECT ON \"my table\" TO \"a b; c\""},
        {L"REVOKE SELECT ON [x;DROP TABLE t] FROM \"q\"\"u\"",
         L"REVOKE SELECT ON \"x;DROP TABLE t\" FROM \"q\"\"u\""},
    };
    // A text that does not parse ends the test, since its statement could not be written; a wrong
    // text is reported and the loop continues.
    for (const auto& c : tCas) {
        CAnalyse a(c.pszTexte);
        ASSERT_TRUE(a.bOk()) << testing::PrintToString(std::wstring(c.pszTexte));
        EXPECT_EQ(a.sSQL(), c.pszAttendu);
    }
}

TEST_F(Vues, GrantStatementContents) {
    CAnalyse a(L"GRANT SELECT, UPDATE ON t1, t2 TO u1, u2");
    ASSERT_TRUE(a.bOk());
    CRequeteGrant* pcl = a.pcl<CRequeteGrant>();
    ASSERT_TRUE(pcl);
    EXPECT_EQ(pcl->eGetType(), eREQUETE_GRANT);
    // SELECT is bit 6 and UPDATE bit 9, so the set is 0x40 + 0x200 = 0x240.
    EXPECT_EQ(pcl->nGetDroits(), (1ull << 6) | (1ull << 9));
    // The parser has set OBJET_TABLE, which differs from the value 4 a new statement starts with.
    EXPECT_EQ(pcl->eGetTypeObjet(), 12);
    tagRECT st{};
    // The list is filled from the last name written, so index 0 is t2 and index 1 is t1.
    ASSERT_STREQ(pcl->vpszGetGrantTableOrViewName(st, 0), L"t2");
    // Columns count from 0: "GRANT SELECT, UPDATE ON t1, " takes 28 characters, so t2 starts at
    // 28.
    EXPECT_EQ(st.left, 28);
    EXPECT_STREQ(pcl->vpszGetGrantTableOrViewName(st, 1), L"t1");
    // Two objects were named, so index 2 is just past the end.
    EXPECT_EQ(pcl->vpszGetGrantTableOrViewName(st, 2), nullptr);
    EXPECT_STREQ(pcl->pszGetBeneficiaire(0), L"u2");
    CXYString<wchar_t> s;
    ASSERT_TRUE(pcl->_bGetNQDroit(&s));
    EXPECT_STREQ(s.pszGet(), L"F#H#");
    CAnalyse aServeur(L"GRANT PRIORITY, MANAGE SERVER, MANAGE TASK TO u");
    ASSERT_TRUE(aServeur.bOk());
    CXYString<wchar_t> sServeur;
    ASSERT_TRUE(aServeur.pcl<CRequeteGrant>()->_bGetNQDroit(&sServeur));
    // The bits are 45, 46 and 49, so MANAGE TASK comes first although the source names it last.
    EXPECT_STREQ(sServeur.pszGet(), L"AG#Z#AA#");

    // ALL beside another right is ignored; no right at all writes nothing.
    CRequeteGrant g(0, CCompatAnsiUnicode(), eOPTIMIZER_ANCIEN, 0);
    // Kind 1 is OBJET_AUCUN, which leaves the ON clause out of the texts below.
    g.GrantSetTypeObjet(1, 0);
    g.xAjouteBeneficiaire(L"u");
    // The set is still 0, so no name can be written; s keeps its earlier content.
    EXPECT_FALSE(g.bGetSQL(&s, CGetSqlFlags()));
    g.AjouteDroit(CRequeteGrant::DROIT_ALL, CInfoToken());
    CXYString<wchar_t> sNQ;
    ASSERT_TRUE(g._bGetNQDroit(&sNQ));
    EXPECT_STREQ(sNQ.pszGet(), L"ALL#");
    // The set now holds bits 60 and 10, which no longer equals DROIT_ALL, so the individual names
    // are written.
    g.AjouteDroit(1ull << 10, CInfoToken());
    ASSERT_TRUE(g.bGetSQL(&s, CGetSqlFlags()));
    EXPECT_STREQ(s.pszGet(), L"GRANT DELETE TO u");
    // An object list on a server right has no table names to hand out.
    EXPECT_EQ(g.vpszGetGrantTableOrViewName(st, 0), nullptr);
}

TEST_F(Vues, GrantWithGrantOptionRefusedWithError68) {
    CAnalyse a(L"GRANT SELECT ON t TO u WITH GRANT OPTION");
    // The refusal comes from the parse itself, before there is a statement to check.
    EXPECT_FALSE(a.bOk());
    EXPECT_EQ(a.nErreur(), 68);
}

TEST_F(Vues, GrantAndViewsRefusedOnLocalDataFiles) {
    struct {
        const wchar_t* pszTexte;
        const wchar_t* pszErreur;
    } tCas[] = {
        {L"GRANT SELECT ON A TO u", L"67"},
        {L"REVOKE ALL FROM u", L"67"},
        {L"CREATE VIEW V AS SELECT NOM FROM A", L"73"},
        {L"REFRESH MATERIALIZED VIEW M", L"73"},
    };
    for (const auto& c : tCas) {
        EXPECT_EQ(Execute(c.pszTexte), nullptr);
        // The outer code is the general query error; the SQL number, 67 or 73, is found in the
        // message text.
        EXPECT_EQ(m_clErreur.nGetUserErrorCode(), SQLERR_REQUETE);
        EXPECT_NE(sMessage().find(c.pszErreur), std::wstring::npos) << testing::PrintToString(sMessage());
    }
    // The refused CREATE VIEW must leave nothing stored under its name.
    kvdb::CBase::SVue vue;
    EXPECT_FALSE(m_pBase->bLitVue(L"V", &vue));
}

// ---- Views ----

TEST_F(Vues, VueTextsWrittenAgain) {
    // Five statements in one text, read back below by index 0 to 4, in the order written.
    CAnalyse a(L"CREATE VIEW v (a, b) AS SELECT x, y FROM t WITH CHECK OPTION;"
               L"ALTER MATERIALIZED VIEW m WITH UUID = '1234-ab' AS SELECT x FROM t WITH NO DATA;"
               L"REFRESH MATERIALIZED VIEW m WITH NO DATA;"
               L"REFRESH MATERIALIZED VIEW m;"
               L"CREATE MATERIALIZED VIEW m AS SELECT x FROM t");
    ASSERT_TRUE(a.bOk());
    const std::wstring s0 = a.sSQL(0);
    // rfind with position 0 tests for a prefix. The select list after it is left open, since how
    // the query writes its columns is not the subject here.
    EXPECT_EQ(s0.rfind(L"CREATE VIEW v (a, b) AS SELECT ", 0), 0u) << testing::PrintToString(s0);
    // " WITH CHECK OPTION" has 18 characters with its leading blank, so this compares the end of
    // the text.
    EXPECT_EQ(s0.substr(s0.size() - 18), L" WITH CHECK OPTION");
    EXPECT_NE(s0.find(L"FROM t"), std::wstring::npos);
    CRequeteCreateView* pcl = a.pcl<CRequeteCreateView>(0);
    ASSERT_TRUE(pcl);
    EXPECT_EQ(pcl->nGetNbAlias(), 2);
    EXPECT_TRUE(pcl->bCheckOption());
    EXPECT_TRUE(pcl->pclGetRequete());

    const std::wstring s1 = a.sSQL(1);
    EXPECT_EQ(s1.rfind(L"ALTER MATERIALIZED VIEW m AS SELECT ", 0), 0u) << testing::PrintToString(s1);
    EXPECT_EQ(s1.substr(s1.size() - 13), L" WITH NO DATA");
    // The apostrophes around the identifier are gone, as SetAnaGuidAndVersion strips them.
    EXPECT_STREQ(a.pcl<CRequeteCreateView>(1)->pszGetIdentifiant(), L"1234-ab");
    EXPECT_TRUE(a.pcl<CRequeteCreateView>(1)->bAlter());

    EXPECT_EQ(a.sSQL(2), L"REFRESH MATERIALIZED VIEW m WITH NO DATA");
    EXPECT_EQ(a.sSQL(3), L"REFRESH MATERIALIZED VIEW m");
    const std::wstring s4 = a.sSQL(4);
    // Keeping the data is the default and is not written, so no WITH clause may appear.
    EXPECT_EQ(s4.find(L"WITH"), std::wstring::npos) << testing::PrintToString(s4);
}

// A view's stored text, run as a query, gives the rows of its query (SQLite
// runs the query itself); its dependencies are the tables it reads.
TEST_F(Vues, ViewStoredOverPhysicalNamesGivesItsQueryRows) {
    // ID > 1 keeps rows 2, 3 and 4, which is the count of three expected below.
    ASSERT_NO_THROW(ExecuteVue(L"CREATE VIEW V (N, V2) AS SELECT NOM, VILLE FROM A WHERE ID > 1"));
    kvdb::CBase::SVue vue;
    ASSERT_TRUE(m_pBase->bLitVue(L"V", &vue));
    EXPECT_FALSE(vue.bMaterialisee);
    // The dependency carries the table's name, as the engine's stored list gives it back.
    EXPECT_EQ(vue.tabDependances, std::vector<std::wstring>{L"A"});
    Lignes tab = tabRequete(vue.sTexte);
    EXPECT_EQ(tab, tabLignesSQLite(m_sSQLite, "SELECT NOM, VILLE FROM A WHERE ID > 1"));
    EXPECT_EQ(tab.size(), 3u);
    // The aliases name the stored query's columns.
    std::vector<std::wstring> tabColonnes;
    // The stored text runs a second time to collect the column names; tabLignes releases this
    // access.
    IDataAccess* pi = Execute(vue.sTexte);
    ASSERT_TRUE(pi);
    tabLignes(pi, &tabColonnes);
    EXPECT_EQ(tabColonnes, (std::vector<std::wstring>{L"N", L"V2"}));

    // A view over that view keeps its name in the stored text and depends on
    // it; its aliases come from the view's columns.
    ASSERT_NO_THROW(ExecuteVue(L"CREATE VIEW V3 AS SELECT N FROM V WHERE V2 = 'Lyon'"));
    kvdb::CBase::SVue vue3;
    ASSERT_TRUE(m_pBase->bLitVue(L"V3", &vue3));
    // The direct source is V. Table A, which V reads, must not appear, because the duplicate query
    // was taken before V was replaced by its definition.
    EXPECT_EQ(vue3.tabDependances, std::vector<std::wstring>{L"V"});
    EXPECT_NE(vue3.sTexte.find(L"FROM V"), std::wstring::npos) << testing::PrintToString(vue3.sTexte);

    // CREATE of an existing view is the engine's refusal; ALTER replaces it.
    EXPECT_THROW(ExecuteVue(L"CREATE VIEW V AS SELECT NOM FROM A"), CXError);
    ASSERT_NO_THROW(ExecuteVue(L"ALTER VIEW V AS SELECT NOM FROM A WHERE VILLE = 'Lyon'"));
    ASSERT_TRUE(m_pBase->bLitVue(L"V", &vue));
    // The new definition has no aliases and keeps the two Lyon rows, un and trois.
    EXPECT_EQ(tabRequete(vue.sTexte), tabLignesSQLite(m_sSQLite, "SELECT NOM FROM A WHERE VILLE = 'Lyon'"));
}

// The engine keeps a data file that a view reads: DROP TABLE's delete of the
// data file is refused, naming the view, until the view goes.
TEST_F(Vues, TableReadByAViewIsNotDropped) {
    ASSERT_NO_THROW(ExecuteVue(L"CREATE VIEW V AS SELECT NOM FROM A"));
    kvdb::CContexteDB& contexte = m_pGestionnaire->Contexte();
    // The lower-case name still reaches table A, so the refusal comes from the view and not from
    // an unknown file.
    EXPECT_FALSE(contexte.vbSupprimeFichier(0, L"a"));
    EXPECT_NE(contexte.sDerniereErreur().find("view V"), std::string::npos) << contexte.sDerniereErreur();
    // nTable gives a negative number for an unknown table, so this shows that A is still there.
    EXPECT_GE(m_pBase->Schema().nTable(L"A"), 0);
    CXError clErreur(&gstMyModuleInfo28);
    // Once the view is dropped, the same delete is expected to succeed.
    ASSERT_TRUE(m_pGestionnaire->vbSupprimeVue(L"V", 0, 0, 0, &clErreur));
    EXPECT_TRUE(contexte.vbSupprimeFichier(0, L"A"));
    EXPECT_LT(m_pBase->Schema().nTable(L"A"), 0);
}

TEST_F(Vues, MoreAliasesThanColumnsRefusedWith71) {
    // Caught by hand because the error number has to be looked for in the message, which
    // EXPECT_THROW would not show.
    try {
        // Three aliases meet two columns, so bPrepare fails and the engine is never asked to
        // create the view.
        ExecuteVue(L"CREATE VIEW W (a, b, c) AS SELECT NOM, VILLE FROM A");
        ADD_FAILURE() << "no error";
    } catch (CXError& e) {
        const std::wstring s = e.pszGetUserMessage() ? e.pszGetUserMessage() : L"";
        EXPECT_NE(s.find(L"71"), std::wstring::npos) << testing::PrintToString(s);
    }
    kvdb::CBase::SVue vue;
    EXPECT_FALSE(m_pBase->bLitVue(L"W", &vue));
}

// The materialized view's rows: the stand-in fills its data file through
// the runner installed here, which runs the stored text through the query
// manager.
struct SRemplissage {
    // The manager is borrowed from the fixture, while the base is shared and so stays alive as
    // long as this structure.
    CRequeteManager* pManager;
    std::shared_ptr<kvdb::CBase> pBase;
};
bool bRemplitVue(void* pContexte, ITableManager* piGestionnaire, const wchar_t* pszNom, const wchar_t* pszTexte,
                 std::string* psErreur) {
    // The context comes back untyped, so it must be the SRemplissage passed to SetRemplisseurVue.
    auto* pRemplissage = static_cast<SRemplissage*>(pContexte);
    CRequeteManager* pManager = pRemplissage->pManager;
    CXError clErreur(&gstMyModuleInfo28);
    CXYString<wchar_t> s(pszTexte);
    IDataAccess* pi = AppelSlot<IDataAccess*>(static_cast<IRequeteManager*>(pManager), 10, &clErreur, L"VUE", 0,
                                              &CCompatAnsiUnicode::Unicode, piGestionnaire, &s,
                                              static_cast<INAQueryParametersValue*>(nullptr),
                                              static_cast<const IQueryExecution*>(nullptr));
    if (!pi) {
        *psErreur = "the view's query failed";
        return false;
    }
    std::vector<std::wstring> tabColonnes;
    // The rows are copied to memory and the access released before the view's table is created and
    // written.
    const Lignes tab = tabLignes(pi, &tabColonnes);
    std::wstring w = pszNom;
    std::string sSchema = "table " + std::string(w.begin(), w.end()) + "\n";
    // The columns get one text type whatever their source, which fits the names and towns used
    // here. The narrowing by character is right for ASCII names.
    for (const std::wstring& c : tabColonnes) sSchema += "item " + std::string(c.begin(), c.end()) + " 2 40\n";
    kvdb::SSchema schema;
    if (!kvdb::bAnalyseSchema(sSchema, &schema, psErreur)) return false;
    std::shared_ptr<kvdb::CBase> pBase = pRemplissage->pBase;
    // The description is moved into the base, so schema.tabTables[0] must not be used afterwards.
    if (!pBase->bCreeTable(std::move(schema.tabTables[0]), psErreur)) return false;
    kvdb::CEcriture e(pBase);
    // The index is looked up after the creation, since the table had none before.
    const int nTable = pBase->Schema().nTable(w);
    for (const auto& l : tab) {
        std::vector<kvdb::SValeur> v;
        for (const std::wstring& x : l) v.push_back(kvdb::SValeur::Texte(kvdb::EGenre::Texte8, x));
        // A row that cannot be added leaves before bValide, so the write is not validated.
        if (!e.bAjoute(nTable, v)) return false;
    }
    return e.bValide();
}

TEST_F(Vues, MaterializedViewHoldsItsQueryRowsUntilRefreshed) {
    SRemplissage remplissage{&m_clManager, m_pBase};
    // The runner must be installed before the CREATE, which needs it to fill the view. It receives
    // the address of a local, which lasts until the test ends.
    m_pGestionnaire->SetRemplisseurVue(bRemplitVue, &remplissage);
    // The final ORDER BY gives both engines the same row order, so the lists compare directly.
    // Without Paris, the rows are quatre, trois and un.
    const char* pszRequete = "SELECT NOM, VILLE FROM A WHERE VILLE <> 'Paris' ORDER BY NOM";
    ASSERT_NO_THROW(ExecuteVue(L"CREATE MATERIALIZED VIEW M AS SELECT NOM, VILLE FROM A WHERE VILLE <> 'Paris'"));
    kvdb::CBase::SVue vue;
    ASSERT_TRUE(m_pBase->bLitVue(L"M", &vue));
    EXPECT_TRUE(vue.bMaterialisee);
    // This reads M as a table of its own, so it tests the stored rows and not the view's query.
    EXPECT_EQ(tabRequete(L"SELECT NOM, VILLE FROM M ORDER BY NOM"), tabLignesSQLite(m_sSQLite, pszRequete));

    // The table changes: the view keeps its rows until REFRESH.
    {
        // The inner block ends the writer before the queries below read the base.
        kvdb::CEcriture e(m_pBase);
        ASSERT_TRUE(e.bAjoute(m_pBase->Schema().nTable(L"A"),
                              std::vector<kvdb::SValeur>{kvdb::SValeur::Entier(5),
                                                         kvdb::SValeur::Texte(kvdb::EGenre::Texte8, L"cinq"),
                                                         kvdb::SValeur::Texte(kvdb::EGenre::Texte8, L"Lille")}));
        ASSERT_TRUE(e.bValide());
    }
    sqlite3* pDb = nullptr;
    ASSERT_EQ(sqlite3_open(m_sSQLite.c_str(), &pDb), SQLITE_OK);
    // The same row goes into the SQLite copy, or the reference would no longer match after the
    // refresh.
    ASSERT_EQ(sqlite3_exec(pDb, "INSERT INTO A VALUES (5, 'cinq', 'Lille')", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(pDb);
    // Lille passes the view's filter, so a query run again would give four rows; three shows that
    // the stored ones are being read.
    EXPECT_EQ(tabRequete(L"SELECT NOM FROM M").size(), 3u);
    ASSERT_NO_THROW(ExecuteVue(L"REFRESH MATERIALIZED VIEW M"));
    EXPECT_EQ(tabRequete(L"SELECT NOM, VILLE FROM M ORDER BY NOM"), tabLignesSQLite(m_sSQLite, pszRequete));
    // The three earlier rows and cinq.
    EXPECT_EQ(tabRequete(L"SELECT NOM FROM M").size(), 4u);

    // WITH NO DATA empties it; refreshing a plain view is refused.
    ASSERT_NO_THROW(ExecuteVue(L"REFRESH MATERIALIZED VIEW M WITH NO DATA"));
    // Here an emptied view means that its data file no longer exists, not that it remains with
    // zero rows.
    EXPECT_LT(m_pBase->Schema().nTable(L"M"), 0);
    ASSERT_NO_THROW(ExecuteVue(L"CREATE VIEW P AS SELECT NOM FROM A"));
    // The text parses the same for either sort of view; the refusal comes from vbRafraichitVue and
    // is thrown by __xExecuteRefresh.
    EXPECT_THROW(ExecuteVue(L"REFRESH MATERIALIZED VIEW P"), CXError);
}

}  // namespace
