// The pass-through query description built by the query manager, read
// through the raw slots of ISQLParserInformation: clause positions of a
// parsed SELECT, an INSERT without WHERE description, the binary-memo forms
// of a text that was not parsed (and a text with too many of them refused),
// and a SELECT run on the SQLite connection of the engine stand-in, whose
// rows must be SQLite's own.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "base/abi/IDataAccess.h"
#include "base/abi/ISQLFilter.h"
#include "base/abi/ITableDesc.h"
#include "base/abi/tests/AppelSlot.h"
#include "base/errors/XError.h"
#include "base/strings/kldstr.h"
#include "base/strings/kldstrConversion.h"
#include "base/values/Any.h"
#include "base/utilitaires/CompatAnsiUnicode.h"
#include "host/db/ChargeurDB.h"
#include "host/db/moteur/GestionnaireTablesDB.h"
#include "sql/expressions/TabValParser.h"
#include "sql/module/ErreurSQL.h"
#include "sql/module/RequeteManager.h"
#include "sql/testing/FixtureBaseSQL.h"
#include "sql/testing/LectureAccesSQL.h"

namespace test_requeteado {

using kvabitest::AppelSlot;

// ISQLParserInformation's slots (0, 1: destructors; 2: dwRelease).
enum : int {
    // These numbers go straight to AppelSlot as positions in the interface's table of virtual
    // methods, so they must follow the order of its declaration: a method inserted there shifts
    // the slots after it, and the compiler reports nothing here. The return type written at a call
    // is unchecked in the same way.
    SLOT_RELEASE = 2, SLOT_VERSION = 3, SLOT_CONDITION = 5, SLOT_TABVAL = 6, SLOT_REQUETE = 7, SLOT_NEW_WHERE = 8,
    SLOT_WHERE_DEBUT = 9, SLOT_WHERE_FIN = 10, SLOT_ORDER_DEBUT = 11, SLOT_ENUM = 12, SLOT_HAVING_DEBUT = 13,
    SLOT_HAVING_FIN = 14, SLOT_TABVAL_HAVING = 15, SLOT_CONDITION_HAVING = 16, SLOT_EXPRESSION = 17,
    SLOT_TABVAL_PARAM = 19, SLOT_TYPE = 26, SLOT_EXPRESSION_HAVING = 27, SLOT_ORDER_FIN = 28, SLOT_GROUP_DEBUT = 29,
    SLOT_GROUP_FIN = 30, SLOT_NEW_SELECT = 31
};

// Knows one name, nom, compared with its case. The pointer it gives leads into the object itself,
// so the object must outlive the call that takes it.
class CParametres final : public INAQueryParametersValue {
public:
    CAny* vpclGetValeurParametre(const wchar_t* pszNom) override {
        return std::wcscmp(pszNom, L"nom") == 0 ? &m_clNom : nullptr;
    }
    CAny m_clNom;
};

class RequeteADO : public CFixtureBaseSQL<> {
protected:
    void SetUp() override {
        CFixtureBaseSQL::SetUp();
        if (HasFatalFailure()) return;
        // The local T holds A 1 and 2 with N un and deux, while the SQLite files of the later
        // tests hold A from 7 up with other names. Rows taken from the local table instead of the
        // connection would therefore show up in the comparisons.
        ChargeTable("table T\nitem A 25\nitem B 25\nitem N 2 20\n", L"T", "A,B,N\n1,1,un\n2,5,deux\n");
    }
    // The description of a text; null with the error in m_clErreur.
    void* piDescription(const wchar_t* pszTexte, ITableManager* piGestionnaire,
                        INAQueryParametersValue* piParametres = nullptr) {
        // The error object is shared by the calls of a test, so it is cleared first: a code read
        // afterwards comes from this call and not from an earlier refusal.
        m_clErreur.RAZ();
        CXYString<wchar_t> s(pszTexte);
        // The manager given decides how the text is handled. With one, the text is parsed and its
        // clauses are located; with null, the text is kept as written, and the memo forms and
        // {name} parameters in it are dealt with. The caller owns the description and gives it
        // back through SLOT_RELEASE.
        return AppelSlot<void*>(static_cast<IRequeteManager*>(&m_clManager), 12, &m_clErreur, L"PT", piGestionnaire, &s,
                                0, piParametres);
    }

    CRequeteManager m_clManager;
    CXError m_clErreur{&gstMyModuleInfo28};
};

// Expected positions are searched in the text the description returns, not in the text given,
// because the offsets refer to the former. Were the text returned unchanged, the place for a new
// WHERE would be 15, the place for a new SELECT item 8, and ORDER BY would run from 28 to 37.
TEST_F(RequeteADO, ClausePositionsOfAParsedSelect) {
    void* pi = piDescription(L"SELECT A FROM T WHERE B = 1 ORDER BY A", m_pGestionnaire.get());
    ASSERT_NE(pi, nullptr) << (m_clErreur.pszGetUserMessage() ? "error" : "");
    // Copied into a string of its own, so the searches below don't depend on the buffer behind the
    // returned pointer.
    const std::wstring s = AppelSlot<const wchar_t*>(pi, SLOT_REQUETE);
    EXPECT_EQ(AppelSlot<int>(pi, SLOT_VERSION), 1);
    // The type is 1 for a SELECT; the tests below find 4 for an INSERT and 0 for a text that was
    // not parsed.
    EXPECT_EQ(AppelSlot<int>(pi, SLOT_TYPE), 1);
    // Right after the last FROM table and the last SELECT item.
    EXPECT_EQ(AppelSlot<int>(pi, SLOT_NEW_WHERE), static_cast<int>(s.find(L" WHERE")));
    EXPECT_EQ(AppelSlot<int>(pi, SLOT_NEW_SELECT), static_cast<int>(s.find(L" FROM")));
    // The WHERE clause around its condition, the normalised condition and
    // its literal.
    const int nDebut = AppelSlot<int>(pi, SLOT_WHERE_DEBUT), nFin = AppelSlot<int>(pi, SLOT_WHERE_FIN);
    // Checked before the subtraction is turned into a size_t, where a negative length would become
    // a huge one. An end position is the index of the clause's last character, hence the + 1 in
    // the length taken below.
    ASSERT_GT(nFin, nDebut);
    const std::wstring sWhere = s.substr(static_cast<size_t>(nDebut), static_cast<size_t>(nFin - nDebut + 1));
    // These checks accept any spacing or brackets in the clause: it has to hold the column and the
    // literal, and to stop before ORDER BY.
    EXPECT_NE(sWhere.find(L"B"), std::wstring::npos) << std::string(s.begin(), s.end());
    EXPECT_NE(sWhere.find(L"1"), std::wstring::npos) << std::string(s.begin(), s.end());
    EXPECT_EQ(sWhere.find(L"ORDER"), std::wstring::npos) << std::string(s.begin(), s.end());
    EXPECT_NE(std::wstring(AppelSlot<const wchar_t*>(pi, SLOT_CONDITION)).find(L"1"), std::wstring::npos);
    auto* pclValeurs = AppelSlot<CTabValParser*>(pi, SLOT_TABVAL);
    ASSERT_NE(pclValeurs, nullptr);
    // The one value is the 1 of B = 1, kept apart from the condition's text.
    EXPECT_EQ(pclValeurs->nGetNbValeur(), 1);
    EXPECT_EQ(AppelSlot<int>(pi, SLOT_ORDER_DEBUT), static_cast<int>(s.find(L"ORDER")));
    // ORDER BY closes the statement, so its end is the last index of the text: size less one, not
    // size.
    EXPECT_EQ(AppelSlot<int>(pi, SLOT_ORDER_FIN), static_cast<int>(s.size()) - 1);
    // A clause the statement lacks has 0 for both its start and its end. That can't be taken for a
    // real position, since a SELECT begins with its own keyword at 0.
    for (int n : {SLOT_GROUP_DEBUT, SLOT_GROUP_FIN, SLOT_HAVING_DEBUT, SLOT_HAVING_FIN})
        EXPECT_EQ(AppelSlot<int>(pi, n), 0) << n;
    EXPECT_NE(AppelSlot<void*>(pi, SLOT_ENUM), nullptr);
    // Without a HAVING the condition is an empty string and not a null pointer (EXPECT_STREQ tells
    // the two apart), whereas the expression below is null.
    EXPECT_STREQ(AppelSlot<const wchar_t*>(pi, SLOT_CONDITION_HAVING), L"");
    EXPECT_EQ(AppelSlot<void*>(pi, SLOT_EXPRESSION_HAVING), nullptr);
    EXPECT_EQ(AppelSlot<CTabValParser*>(pi, SLOT_TABVAL_PARAM)->nGetNbValeur(), 0);
    // The description's value lists and texts must not be used after this call; s is a copy and
    // would remain valid.
    AppelSlot(pi, SLOT_RELEASE);
}

// The mirror of the previous test: here GROUP BY and HAVING are present and WHERE is absent. The
// literal 1 of the HAVING is expected in the list kept for HAVING, and the WHERE side must stay at
// 0 and empty.
TEST_F(RequeteADO, GroupByAndHavingOfASelect) {
    void* pi = piDescription(L"SELECT B, COUNT(*) AS N FROM T GROUP BY B HAVING COUNT(*) > 1", m_pGestionnaire.get());
    ASSERT_NE(pi, nullptr) << (m_clErreur.pszGetUserMessage() ? "error" : "");
    const std::wstring s = AppelSlot<const wchar_t*>(pi, SLOT_REQUETE);
    EXPECT_EQ(AppelSlot<int>(pi, SLOT_GROUP_DEBUT), static_cast<int>(s.find(L"GROUP"))) << std::string(s.begin(), s.end());
    EXPECT_GT(AppelSlot<int>(pi, SLOT_GROUP_FIN), AppelSlot<int>(pi, SLOT_GROUP_DEBUT));
    // Strictly greater, because the end of GROUP BY is its last character: the two clauses may not
    // share one.
    EXPECT_GT(AppelSlot<int>(pi, SLOT_HAVING_DEBUT), AppelSlot<int>(pi, SLOT_GROUP_FIN));
    EXPECT_EQ(AppelSlot<int>(pi, SLOT_HAVING_FIN), static_cast<int>(s.size()) - 1);
    EXPECT_NE(std::wstring(AppelSlot<const wchar_t*>(pi, SLOT_CONDITION_HAVING)).find(L"1"), std::wstring::npos);
    EXPECT_EQ(AppelSlot<CTabValParser*>(pi, SLOT_TABVAL_HAVING)->nGetNbValeur(), 1);
    EXPECT_EQ(AppelSlot<int>(pi, SLOT_WHERE_DEBUT), 0);
    EXPECT_STREQ(AppelSlot<const wchar_t*>(pi, SLOT_CONDITION), L"");
    AppelSlot(pi, SLOT_RELEASE);
}

TEST_F(RequeteADO, InsertHasNoWhereDescription) {
    void* pi = piDescription(L"INSERT INTO T (A, B) VALUES (3, 4)", m_pGestionnaire.get());
    ASSERT_NE(pi, nullptr);
    // The 3 and 4 of VALUES are no condition, so the WHERE side stays empty. The place for a new
    // WHERE is 0 as well, though for a SELECT it is given even when it has to be computed from the
    // FROM tables.
    EXPECT_EQ(AppelSlot<int>(pi, SLOT_TYPE), 4);
    EXPECT_STREQ(AppelSlot<const wchar_t*>(pi, SLOT_CONDITION), L"");
    EXPECT_EQ(AppelSlot<void*>(pi, SLOT_EXPRESSION), nullptr);
    EXPECT_EQ(AppelSlot<int>(pi, SLOT_WHERE_DEBUT), 0);
    EXPECT_EQ(AppelSlot<int>(pi, SLOT_NEW_WHERE), 0);
    AppelSlot(pi, SLOT_RELEASE);
    // A text that does not parse is refused.
    EXPECT_EQ(piDescription(L"SELECT A FORM T", m_pGestionnaire.get()), nullptr);
    EXPECT_EQ(m_clErreur.nGetUserErrorCode(), static_cast<unsigned>(SQLERR_REQUETE));
}

// The forms are found in the raw text and described by code, position, length and value, while the
// text itself comes back with the forms still in it. Their name is recognised in lower case here
// and in mixed case further down.
TEST_F(RequeteADO, MemoFormsOfATextNotParsed) {
    const wchar_t* pszTexte = L"INSERT INTO T (P) VALUES ({kvmemobinaire('/tmp/photo.jpg')})";
    void* pi = piDescription(pszTexte, nullptr);
    ASSERT_NE(pi, nullptr);
    EXPECT_STREQ(AppelSlot<const wchar_t*>(pi, SLOT_REQUETE), pszTexte);
    EXPECT_EQ(AppelSlot<int>(pi, SLOT_TYPE), 0);
    EXPECT_STREQ(AppelSlot<const wchar_t*>(pi, SLOT_CONDITION_HAVING), L"");
    const CTabValParser* pcl = AppelSlot<CTabValParser*>(pi, SLOT_TABVAL_PARAM);
    ASSERT_EQ(pcl->nGetNbValeur(), 1);
    const CValParser* pclValeur = pcl->pclGetValeur(0);
    EXPECT_EQ(pclValeur->nGetCode(), 1);
    // Position and length take in both braces: the text before the form, up to the bracket after
    // VALUES, has 26 characters, and the form from { to } has 33.
    EXPECT_EQ(pclValeur->nGetPosition(), 26);
    EXPECT_EQ(pclValeur->nGetLongueur(), 33);
    CXYString<wchar_t> sNom;
    // The value is the argument without its quotes.
    pclValeur->clGetValeur().__nFillString(sNom, nullptr);
    EXPECT_STREQ(sNom.pszGet(), L"/tmp/photo.jpg");
    AppelSlot(pi, SLOT_RELEASE);

    // Two forms in one text are listed in text order. With a second argument the code depends on
    // it: 0 for 'Champ' and 17 for 'TextField', against 1 for the form with one argument above.
    pi = piDescription(L"SELECT {KVMemoBinaire('P', 'Champ')}, {KVMemoBinaire('Q', 'TextField')}", nullptr);
    ASSERT_NE(pi, nullptr);
    pcl = AppelSlot<CTabValParser*>(pi, SLOT_TABVAL_PARAM);
    ASSERT_EQ(pcl->nGetNbValeur(), 2);
    EXPECT_EQ(pcl->pclGetValeur(0)->nGetCode(), 0);
    EXPECT_EQ(pcl->pclGetValeur(1)->nGetCode(), 17);
    AppelSlot(pi, SLOT_RELEASE);

    pi = piDescription(L"SELECT * FROM T", nullptr);
    ASSERT_NE(pi, nullptr);
    // A text without forms still has a list, with no value in it, so the count can be read without
    // testing the pointer.
    EXPECT_EQ(AppelSlot<CTabValParser*>(pi, SLOT_TABVAL_PARAM)->nGetNbValeur(), 0);
    AppelSlot(pi, SLOT_RELEASE);

    // A form that could not be bound would reach the database as text.
    std::wstring s = L"INSERT INTO T VALUES (";
    // With a null manager the text is not parsed as SQL, so the trailing comma and the unclosed
    // bracket don't matter: the 257 forms are what gets it refused, with the same code as a text
    // that fails to parse.
    for (int i = 0; i < 257; ++i) s += L"{KVMemoBinaire('f')},";
    EXPECT_EQ(piDescription(s.c_str(), nullptr), nullptr);
    EXPECT_EQ(m_clErreur.nGetUserErrorCode(), static_cast<unsigned>(SQLERR_REQUETE));
}

// SQLite's rows of a text, each as its columns' texts joined by "|".
std::vector<std::string> tabSQLite(const std::string& sFichier, const std::string& sTexte) {
    std::vector<std::string> tab;
    sqlite3* db = nullptr;
    // A file that can't be opened, or a text that can't be prepared, gives an empty list, just
    // like a query without rows. The tests that check a size of 2 rule that out.
    if (sqlite3_open(sFichier.c_str(), &db) != SQLITE_OK) return tab;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sTexte.c_str(), -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            std::string s;
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                std::string sValeur = "NULL";
                // The type is read before the text, since sqlite3_column_text may convert the
                // value and leave the type undefined. Reals go through %g so that they match the
                // access side: -2 stored as a REAL gives "-2" here, where SQLite's own text would
                // be "-2.0".
                if (sqlite3_column_type(st, i) == SQLITE_FLOAT) {
                    char sz[32];
                    std::snprintf(sz, sizeof sz, "%g", sqlite3_column_double(st, i));
                    sValeur = sz;
                } else if (const unsigned char* p = sqlite3_column_text(st, i)) {
                    sValeur = reinterpret_cast<const char*>(p);
                }
                s += (i ? "|" : "") + sValeur;
            }
            tab.push_back(s);
        }
    }
    // The statement goes before the connection, because sqlite3_close refuses to close while one
    // is open. If the prepare failed, st is still null and finalising it does nothing.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return tab;
}

TEST_F(RequeteADO, PassThroughSelectGivesSQLiteRows) {
    const std::string sFichier = m_sDossier + "/lite.sqlite";
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(sFichier.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db,
                               "CREATE TABLE P (ID INTEGER, NOM TEXT, SOLDE REAL);"
                               "INSERT INTO P VALUES (1, 'O''Hara', 10.5), (2, 'Smith', NULL), (3, 'O''Hara', -2);",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    // The second and third fields are the provider and its version, as in the cases of
    // NewMethodByProviderKindAndVersion; the last is the SQLite file.
    m_pGestionnaire->DeclareConnexion(L"Lite", {12, 0, 0, L"lite", sFichier});
    CParametres clParametres;
    // The value is given with a single quote. The description must double it when it writes the
    // value as a literal, as the text compared below shows; otherwise the quote would end the
    // string after O.
    clParametres.m_clNom.SetPSTRX(L"O'Hara");
    void* pi = piDescription(L"SELECT ID, NOM, SOLDE FROM P WHERE NOM = {nom} ORDER BY ID DESC",
                             nullptr, &clParametres);
    ASSERT_NE(pi, nullptr);
    EXPECT_STREQ(AppelSlot<const wchar_t*>(pi, SLOT_REQUETE),
                 L"SELECT ID, NOM, SOLDE FROM P WHERE NOM = 'O''Hara' ORDER BY ID DESC");
    IDataAccess* piAcces = AppelSlot<IDataAccess*>(static_cast<ITableManager*>(m_pGestionnaire.get()), 5, L"PT",
                                                   L"Lite", 0u, static_cast<ISQLParserInformation*>(pi),
                                                   static_cast<const IQueryExecution*>(nullptr));
    ASSERT_NE(piAcces, nullptr);
    std::vector<std::string> tabLu;
    std::vector<IItemData*> tabItems;
    // The items are taken in the order of the SELECT's columns, so that a row joined below lines
    // up with the one tabSQLite builds.
    for (const wchar_t* psz : {L"ID", L"NOM", L"SOLDE"}) {
        tabItems.push_back(piAcces->piGetItemData(psz));
        ASSERT_NE(tabItems.back(), nullptr);
    }
    // The end is tested before the first read, so an access without rows reads nothing.
    for (piAcces->xParseFirst(nullptr, 0); !piAcces->bGetHEnDehors(); piAcces->xParseNext(nullptr, 0, 0)) {
        std::string s;
        for (size_t i = 0; i < tabItems.size(); ++i) {
            CAny v;
            tabItems[i]->bGetValeur(&v, 0, 0);
            CXYString<wchar_t> sValeur;
            std::string sOctets = "NULL";
            double d = 0;
            // Left empty on purpose: a null value, in either of its two forms, keeps the "NULL"
            // set above, the word tabSQLite uses too.
            if (v.bIsNull() || v.bIsNullBD()) {
            } else if ((v.nGetTypeCode() == ANYTYPE_KLR8 || v.nGetTypeCode() == ANYTYPE_KLR4) && v.nGetREAL(&d) == 0) {
                char sz[32];
                std::snprintf(sz, sizeof sz, "%g", d);
                sOctets = sz;
            } else if (v.__nFillString(sValeur, nullptr) == 0) {
                std::wstring w = sValeur.pszGet();
                sOctets.assign(w.begin(), w.end());
            }
            s += (i ? "|" : "") + sOctets;
        }
        tabLu.push_back(s);
    }
    // Neither list is sorted, so the order is compared as well: "3|O'Hara|-2", then
    // "1|O'Hara|10.5".
    EXPECT_EQ(tabLu, tabSQLite(sFichier, "SELECT ID, NOM, SOLDE FROM P WHERE NOM = 'O''Hara' ORDER BY ID DESC"));
    EXPECT_EQ(tabLu.size(), 2u);
    piAcces->dwRelease();
    AppelSlot(pi, SLOT_RELEASE);
}

// A statement of a pass-through table run through the query manager with
// a parameter: the other database gets the value, in both methods.
TEST_F(RequeteADO, PassThroughStatementTakesItsParameterValue) {
    const std::string sFichier = m_sDossier + "/t.sqlite";
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(sFichier.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE T (A INTEGER, B INTEGER, N TEXT);"
                                   "INSERT INTO T VALUES (7, 1, 'O''Hara'), (8, 2, 'Smith'), (9, 3, 'O''Hara');",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    CParametres clParametres;
    clParametres.m_clNom.SetPSTRX(L"O'Hara");
    // Provider 0 takes the new method and 101 the other one, as NewMethodByProviderKindAndVersion
    // checks, so one pass runs through each.
    for (int nProvider : {0, 101}) {
        m_pGestionnaire->DeclareConnexion(L"Lite", {4, nProvider, 0, L"", sFichier});
        ASSERT_TRUE(m_pGestionnaire->bAssocieTable(L"T", L"Lite"));
        m_clErreur.RAZ();
        CXYString<wchar_t> s(L"SELECT A FROM T WHERE N = {nom} ORDER BY A DESC");
        IDataAccess* pi = AppelSlot<IDataAccess*>(static_cast<IRequeteManager*>(&m_clManager), 10, &m_clErreur, L"PT",
                                                  0, &CCompatAnsiUnicode::Unicode,
                                                  static_cast<ITableManager*>(m_pGestionnaire.get()), &s,
                                                  static_cast<INAQueryParametersValue*>(&clParametres),
                                                  static_cast<const IQueryExecution*>(nullptr));
        ASSERT_NE(pi, nullptr) << nProvider << " " << m_clErreur.nGetUserErrorCode();
        IItemData* piA = pi->piGetItemData(L"A");
        ASSERT_NE(piA, nullptr);
        std::vector<std::string> tabLu;
        for (const std::wstring& w : tabLitItem(pi, piA)) tabLu.emplace_back(w.begin(), w.end());
        // The file answers 9 then 7. The local T has no row of that name, so a statement run there
        // would give nothing.
        EXPECT_EQ(tabLu, tabSQLite(sFichier, "SELECT A FROM T WHERE N = 'O''Hara' ORDER BY A DESC")) << nProvider;
        pi->dwRelease();
    }
}

// EXPLAIN of a write on a pass-through table, with a parameter: the text
// the other database gets keeps its EXPLAIN with the value in place, so the
// write is explained there, not run, in both methods.
TEST_F(RequeteADO, PassThroughExplainOfAWriteWritesNothing) {
    const std::string sFichier = m_sDossier + "/e.sqlite";
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(sFichier.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE T (A INTEGER, B INTEGER, N TEXT);"
                                   "INSERT INTO T VALUES (7, 1, 'O''Hara'), (8, 2, 'Smith');",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    CParametres clParametres;
    clParametres.m_clNom.SetPSTRX(L"O'Hara");
    const std::vector<std::string> tabAvant = tabSQLite(sFichier, "SELECT A, B, N FROM T ORDER BY A");
    // Makes sure the comparison below has something to compare: two failed reads would give two
    // empty lists, which are equal.
    ASSERT_EQ(tabAvant.size(), 2u);
    for (int nProvider : {0, 101}) {
        // If run, the first text would delete row 7 and the second row 8, so either one would
        // change the rows read back.
        for (const wchar_t* psz : {L"EXPLAIN DELETE FROM T WHERE N = {nom}", L"EXPLAIN DELETE FROM T WHERE N = 'Smith'"}) {
            m_pGestionnaire->DeclareConnexion(L"Lite", {4, nProvider, 0, L"", sFichier});
            ASSERT_TRUE(m_pGestionnaire->bAssocieTable(L"T", L"Lite"));
            m_clErreur.RAZ();
            CXYString<wchar_t> s(psz);
            IDataAccess* pi = AppelSlot<IDataAccess*>(static_cast<IRequeteManager*>(&m_clManager), 10, &m_clErreur,
                                                      L"PT", 0, &CCompatAnsiUnicode::Unicode,
                                                      static_cast<ITableManager*>(m_pGestionnaire.get()), &s,
                                                      static_cast<INAQueryParametersValue*>(&clParametres),
                                                      static_cast<const IQueryExecution*>(nullptr));
            EXPECT_NE(pi, nullptr) << nProvider << " " << CWString_To_UTF8(psz).pszGet();
            if (pi) pi->dwRelease();
            // Read after the access is released and through a connection of its own, so what is
            // compared is the content of the file.
            EXPECT_EQ(tabSQLite(sFichier, "SELECT A, B, N FROM T ORDER BY A"), tabAvant) << nProvider;
        }
    }
}

// The pass-through path takes the parser information of the text (new
// method) by the provider the connection reports; a table tied to the
// connection names it too.
TEST_F(RequeteADO, NewMethodByProviderKindAndVersion) {
    // For three providers the version decides: 15 takes the new method from 3 on (2 does not, 3
    // does), 17 and 32 from 5 on. 101 stays with the other method at 0 and at 99, while 0 and 16
    // take the new one even at version 0.
    const struct {
        int nProvider, nVersion;
        bool bNouvelle;
    } tCas[] = {{15, 2, false}, {15, 3, true}, {17, 4, false}, {17, 5, true}, {32, 4, false},
                {32, 5, true},  {101, 0, false}, {101, 99, false}, {0, 0, true}, {16, 0, true}};
    for (const auto& c : tCas) {
        m_pGestionnaire->DeclareConnexion(L"Cnx", {4, c.nProvider, c.nVersion, L"", ""});
        ASSERT_TRUE(m_pGestionnaire->bAssocieTable(L"T", L"Cnx"));
        EXPECT_EQ(CRequeteManager::__xbUtiliseNouvelleMethode(m_pGestionnaire.get(), L"Cnx"), c.bNouvelle)
            << c.nProvider << "." << c.nVersion;
        // The same question asked by table instead of connection. The table was tied as T and is
        // named t here, so its name must be matched without regard to case.
        EXPECT_EQ(CRequeteManager::__xbUtiliseNouvelleMethode(m_pGestionnaire.get(), L"t"), c.bNouvelle)
            << c.nProvider << "." << c.nVersion;
    }
    // An unknown connection reports kind 0: the new method.
    EXPECT_TRUE(CRequeteManager::__xbUtiliseNouvelleMethode(m_pGestionnaire.get(), L"Autre"));
}

// A table manager that keeps what each pass-through description gives:
// its text and the WHERE clause it marks in that text.
class CGestionnaireDescriptions final : public kvdb::CGestionnaireTablesDB {
public:
    using kvdb::CGestionnaireTablesDB::CGestionnaireTablesDB;
    // Records the description, then hands the call on unchanged, so statements still run as with
    // the base manager. What is kept is copied, and can be read after the description is gone.
    IDataAccess* vpiCreePassThrough(const wchar_t* pszNom, const wchar_t* pszConnexion, unsigned nFlags,
                                    ISQLParserInformation* piDescription, const IQueryExecution* piExecution) override {
        if (piDescription) {
            const std::wstring s = AppelSlot<const wchar_t*>(piDescription, SLOT_REQUETE);
            const int nDebut = AppelSlot<int>(piDescription, SLOT_WHERE_DEBUT);
            const int nFin = AppelSlot<int>(piDescription, SLOT_WHERE_FIN);
            const int nNouveau = AppelSlot<int>(piDescription, SLOT_NEW_WHERE);
            // "?" stands for positions that don't fit the text. A description without WHERE has 0
            // for both, which passes the test and gives the first character, such as "S"; neither
            // can be mistaken for a clause starting with WHERE.
            std::wstring sWhere = L"?";
            if (nDebut >= 0 && nFin >= nDebut && static_cast<size_t>(nFin) < s.size())
                sWhere = s.substr(static_cast<size_t>(nDebut), static_cast<size_t>(nFin - nDebut + 1));
            m_tab.push_back({s, sWhere, nNouveau});
        }
        return kvdb::CGestionnaireTablesDB::vpiCreePassThrough(pszNom, pszConnexion, nFlags, piDescription,
                                                               piExecution);
    }
    struct SDescription {
        std::wstring sTexte, sWhere;
        int nNouveauWhere;
    };
    std::vector<SDescription> m_tab;
};

class RequeteADOSousRequete : public CFixtureBaseSQL<CGestionnaireDescriptions> {};

// A FROM sub-query sent to the other database is described over its own
// text: the positions of its clauses are those of the text sent, not of
// the statement it was written in, in both methods.
TEST_F(RequeteADOSousRequete, FromSubQueryIsDescribedOverItsOwnText) {
    ChargeTable("table T\nitem A 25\nitem B 25\n", L"T", "A,B\n1,1\n");
    const std::string sFichier = m_sDossier + "/s.sqlite";
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(sFichier.c_str(), &db), SQLITE_OK);
        // B = 5 keeps A 1 and 2, and s.A > 1 then leaves 2. Losing the inner condition would give
        // 2 and 3, and losing the outer one 1 and 2, so the single row 2 proves both.
        ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE T (A INTEGER, B INTEGER); INSERT INTO T VALUES (1, 5), (2, 5), (3, 6);",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    CRequeteManager clManager;
    for (int nProvider : {101, 0}) {
        m_pGestionnaire->DeclareConnexion(L"Lite", {4, nProvider, 0, L"", sFichier});
        ASSERT_TRUE(m_pGestionnaire->bAssocieTable(L"T", L"Lite"));
        // Emptied before the run, so that front() below is the first description of this pass and
        // not one left by the previous provider.
        m_pGestionnaire->m_tab.clear();
        CXError clErreur(&gstMyModuleInfo28);
        CXYString<wchar_t> s(L"SELECT s.A FROM (SELECT A, B FROM T WHERE B = 5) s WHERE s.A > 1");
        IDataAccess* pi = AppelSlot<IDataAccess*>(static_cast<IRequeteManager*>(&clManager), 10, &clErreur, L"PT", 0,
                                                  &CCompatAnsiUnicode::Unicode,
                                                  static_cast<ITableManager*>(m_pGestionnaire.get()), &s,
                                                  static_cast<INAQueryParametersValue*>(nullptr),
                                                  static_cast<const IQueryExecution*>(nullptr));
        ASSERT_NE(pi, nullptr) << nProvider << " " << clErreur.nGetUserErrorCode();
        IItemData* piA = pi->piGetItemData(L"A");
        ASSERT_NE(piA, nullptr);
        EXPECT_EQ(tabLitItem(pi, piA), std::vector<std::wstring>{L"2"}) << nProvider;
        pi->dwRelease();
        // An ASSERT, because front() on an empty vector is undefined.
        ASSERT_FALSE(m_pGestionnaire->m_tab.empty()) << nProvider;
        const auto& d = m_pGestionnaire->m_tab.front();
        EXPECT_EQ(d.sTexte.find(L"SELECT A, B FROM T"), 0u) << nProvider;
        // The clause must hold the 5 of the inner condition, which the outer WHERE doesn't have.
        EXPECT_TRUE(d.sWhere.find(L"WHERE") == 0 && d.sWhere.find(L"5") != std::wstring::npos)
            << nProvider << " " << std::string(d.sWhere.begin(), d.sWhere.end()) << " in "
            << std::string(d.sTexte.begin(), d.sTexte.end());
        // The sub-query starts at index 17 of the whole statement. In its own text, if sent as
        // written, the place for a new WHERE is 18; counted over the statement it would be 35,
        // past the end of a text of 30 characters.
        EXPECT_EQ(d.nNouveauWhere, static_cast<int>(d.sTexte.find(L" WHERE"))) << nProvider;
    }
}

}  // namespace test_requeteado
