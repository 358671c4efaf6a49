// Computed items of a table's description: their values, computed at each
// write, against SQLite's generated columns on the same rows; the schema
// text keeping them; the expressions and declarations refused.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "host/db/AccesTable.h"
#include "host/db/BaseDB.h"
#include "host/db/tests/DossierDB.h"

using namespace kvdb;

namespace {

// Stored items, then computed ones with the same expression for SQLite.
const char* const kszSchemaCalcul =
    "table T\n"
    "item id 25\n"
    "item a 25\n"
    "item b 7\n"
    "item t 2 30\n"
    "item w 39 30\n"
    "item somme 25 = a + 2 * id\n"
    "item quotient 7 = b / a\n"
    "item division 25 = a / 3\n"
    "item texte 39 80 = t || '-' || w || ''''\n"
    "item signe 7 = -(b - a) * 2.5\n"
    "item melange 2 80 = t || a\n"
    "item nombre 25 = (t || '7') + 1\n"
    "item imbrique 7 = ((a - 1) * (id + 2)) / 4.0\n"
    "key id unique\n";

// SQLite's side of the same table. The columns stand in the same order as the items of the schema
// above, because the rows are compared position by position after a SELECT *. An item added or
// changed there needs the same change here.
const char* const kszSQLiteCalcul =
    "CREATE TABLE T(id INTEGER, a INTEGER, b REAL, t TEXT, w TEXT,"
    " somme INTEGER GENERATED ALWAYS AS (a + 2 * id),"
    " quotient REAL GENERATED ALWAYS AS (b / a),"
    " division INTEGER GENERATED ALWAYS AS (a / 3),"
    " texte TEXT GENERATED ALWAYS AS (t || '-' || w || ''''),"
    " signe REAL GENERATED ALWAYS AS (-(b - a) * 2.5),"
    " melange TEXT GENERATED ALWAYS AS (t || a),"
    " nombre INTEGER GENERATED ALWAYS AS ((t || '7') + 1),"
    " imbrique REAL GENERATED ALWAYS AS (((a - 1) * (id + 2)) / 4.0))";

struct SLigneCalcul {
    // Each literal is used twice: pasted as it is into SQLite's INSERT, and converted to a value
    // for the stored base. It must therefore be valid SQL and also readable by std::stoll,
    // std::stod or sLargeDepuisSQL.
    const char *id, *a, *b, *t, *w;  // SQL literals ("NULL" for none)
};
// Rows chosen for the edge cases: a zero divisor, missing operands, negative division, accented
// text, an empty string and a large integer. For nombre, ' 4x' followed by '7' counts as its
// leading number 4 and gives 5, while '0x1A7' counts as 0, not as hexadecimal, and gives 1.
const SLigneCalcul kaLignesCalcul[] = {
    {"1", "10", "2.5", "'abc'", "'xyz'"},
    {"2", "0", "7", "'Zoé'", "'Œuvre €'"},
    {"3", "NULL", "1.25", "'12'", "NULL"},
    {"4", "-7", "NULL", "NULL", "'Köln'"},
    {"5", "9", "-3.75", "' 4x'", "''"},
    {"6", "2000000000", "0", "'0x1A'", "'ü'"},
};

// Drops the first and last characters, the quotes, and converts the rest from UTF-8; '' gives an
// empty string. A doubled quote inside would stay doubled, and NULL has to be sorted out by the
// caller beforehand.
std::wstring sLargeDepuisSQL(const char* psz) {
    std::string s(psz + 1, psz + std::strlen(psz) - 1);
    std::wstring w;
    bDepuisUTF8(s, &w);
    return w;
}

// A real as both sides print it: 9 digits, a whole one as an integer
// (SQLite hands a whole real of a generated column as an integer).
std::string sReelCalcul(double d) {
    char sz[64];
    // Below 1e15 a double holds whole numbers exactly, so 5.0 prints as 5, like an integer; -3.75
    // / 9 prints as -0.416666667.
    if (d == std::trunc(d) && std::fabs(d) < 1e15) std::snprintf(sz, sizeof sz, "%.0f", d);
    else std::snprintf(sz, sizeof sz, "%.9g", d);
    return sz;
}

// Must print a value just as the switch on SQLite's column types does below, since the two results
// are compared as strings.
std::string sNormaliseCalcul(const SValeur& v) {
    switch (v.eGenre) {
    case EGenre::Aucun: return "NULL";
    case EGenre::Reel: return sReelCalcul(v.dReel);
    default: return sTexteValeur(v);
    }
}

}  // namespace

// Writes the same rows to both engines, changes one row in both, then compares every column as
// text, first through the open base and then after reopening it.
TEST(CalculDB, ComputedItemsGiveSQLitesGeneratedColumns) {
    CDossierDB dossier;
    std::string sErr;
    auto pBase = CBase::Cree(dossier.s(), kszSchemaCalcul, &sErr);
    ASSERT_TRUE(pBase) << sErr;
    sqlite3* pDb = nullptr;
    sqlite3_open(":memory:", &pDb);
    ASSERT_EQ(sqlite3_exec(pDb, kszSQLiteCalcul, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(pDb);
    uint64_t nPremier = 0;
    {
        CEcriture e(pBase);
        for (const SLigneCalcul& l : kaLignesCalcul) {
            auto nul = [](const char* p) { return std::strcmp(p, "NULL") == 0; };
            // Five stored items and eight computed ones, in schema order. An entry left untouched
            // has no value, which is how a NULL literal is passed.
            std::vector<SValeur> tab(13);
            tab[0] = SValeur::Entier(std::stoll(l.id));
            if (!nul(l.a)) tab[1] = SValeur::Entier(std::stoll(l.a));
            if (!nul(l.b)) tab[2] = SValeur::Reel(std::stod(l.b));
            if (!nul(l.t)) tab[3] = SValeur::Texte(EGenre::Texte8, sLargeDepuisSQL(l.t));
            if (!nul(l.w)) tab[4] = SValeur::Texte(EGenre::TexteW, sLargeDepuisSQL(l.w));
            // A value given for a computed item is replaced by its computation.
            tab[5] = SValeur::Entier(-1);
            uint64_t n = 0;
            ASSERT_TRUE(e.bAjoute(0, tab, &n)) << e.sErreur();
            // Zero means no record number kept yet, so this holds the number of the row with id 1,
            // the one updated below.
            if (!nPremier) nPremier = n;
            const std::string s = std::string("INSERT INTO T(id, a, b, t, w) VALUES(") + l.id + "," + l.a + "," + l.b +
                                  "," + l.t + "," + l.w + ")";
            ASSERT_EQ(sqlite3_exec(pDb, s.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << s;
        }
        ASSERT_TRUE(e.bValide());
    }
    // An update computes again.
    {
        CEcriture e(pBase);
        std::vector<SValeur> tab;
        // The whole record is read back and only a changes, so the array handed to bModifie still
        // carries the old results. For id 1, somme must go from 12 to 6 and division from 3 to 1.
        ASSERT_TRUE(e.bLitEnregistrement(0, nPremier, &tab));
        tab[1] = SValeur::Entier(4);
        ASSERT_TRUE(e.bModifie(0, nPremier, tab)) << e.sErreur();
        ASSERT_TRUE(e.bValide());
        // The same change on SQLite's side; its generated columns follow by themselves.
        sqlite3_exec(pDb, "UPDATE T SET a = 4 WHERE id = 1", nullptr, nullptr, nullptr);
    }
    // Reopened from its catalogue, the table reads the same.
    auto lit = [&](std::shared_ptr<CBase> p) {
        std::vector<std::string> r;
        auto pa = CAccesTable::Ouvre(p, L"T", &sErr);
        // An ASSERT cannot be used in a lambda that returns a value. The empty list returned
        // instead makes the comparison fail too.
        EXPECT_TRUE(pa) << sErr;
        if (!pa) return r;
        // The walk must give the ids in ascending order, as ORDER BY id does for SQLite, because
        // the lists are compared in order.
        for (bool b = pa->bPremier(0); b; b = pa->bSuivant()) {
            std::string s;
            for (size_t i = 0; i < pa->Table().tabRubriques.size(); ++i)
                s += sNormaliseCalcul(pa->Valeur(static_cast<int>(i))) + "|";
            r.push_back(s);
        }
        return r;
    };
    std::vector<std::string> attendu;
    sqlite3_stmt* pSt = nullptr;
    sqlite3_prepare_v2(pDb, "SELECT * FROM T ORDER BY id", -1, &pSt, nullptr);
    while (sqlite3_step(pSt) == SQLITE_ROW) {
        std::string s;
        for (int i = 0; i < sqlite3_column_count(pSt); ++i) {
            // Goes by the type of each value, not of the column. NULL needs its own case, as
            // sqlite3_column_text would return a null pointer for it.
            switch (sqlite3_column_type(pSt, i)) {
            case SQLITE_NULL: s += "NULL"; break;
            case SQLITE_FLOAT: s += sReelCalcul(sqlite3_column_double(pSt, i)); break;
            default: s += reinterpret_cast<const char*>(sqlite3_column_text(pSt, i));
            }
            s += "|";
        }
        attendu.push_back(s);
    }
    sqlite3_finalize(pSt);
    sqlite3_close(pDb);
    EXPECT_EQ(lit(pBase), attendu);
    std::string sSchema;
    ASSERT_TRUE(bTexteSchema(pBase->Schema(), &sSchema, &sErr)) << sErr;
    // The expression must come back as written, its four quotes still standing for a single quote
    // character.
    EXPECT_NE(sSchema.find("item texte 39 80 = t || '-' || w || ''''\n"), std::string::npos) << sSchema;
    // The test lets go of its own reference before opening the folder again.
    pBase.reset();
    auto pRouverte = CBase::Ouvre(dossier.s(), &sErr);
    ASSERT_TRUE(pRouverte) << sErr;
    EXPECT_EQ(lit(pRouverte), attendu);
}

// Each case must fail with a message containing the given fragment; a last part checks the types
// deduced from valid expressions.
TEST(CalculDB, BadExpressionsAndDeclarationsAreRefusedWithTheReason) {
    struct SCas {
        // May hold two lines, when the refusal depends on a later item, key or full-text
        // declaration.
        const char* pszLigne;
        const char* pszRaison;
    } tabCas[] = {
        {"item c 4 = x + 1", "names no item"},
        {"item c 4 = a +", "ends too early"},
        {"item c 4 = (a + 1", "not closed"},
        {"item c 4 = 'abc", "not closed"},
        {"item c 4 = a ; 1", "unexpected"},
        {"item c 4 = d + 1\nitem d 4 = a", "computed item"},
        {"item c 4 =", "without its expression"},
        {"item c 28 = a", "binary or memo"},
        {"item c 4 default=1 = a", "unexpected"},
        {"item c 4 notnull = a", "NOT NULL"},
        {"item c 4 = a\nkey c", "key"},
        {"item c 2 10 = t\nfulltext F c", "full-text"},
    };
    for (const SCas& c : tabCas) {
        SCOPED_TRACE(c.pszLigne);
        SSchema schema;
        std::string sErr;
        // The case is added to a table that already has a and t, so those names are known while x
        // is not.
        EXPECT_FALSE(bAnalyseSchema(std::string("table T\nitem a 25\nitem t 2 10\n") + c.pszLigne + "\n", &schema, &sErr));
        EXPECT_NE(sErr.find(c.pszRaison), std::string::npos) << sErr;
    }
    // Deeply nested parentheses are refused, not followed.
    SSchema schema;
    std::string sErr;
    // The parentheses balance around a known item, so their depth is the only reason left to
    // refuse.
    EXPECT_FALSE(bAnalyseSchema("table T\nitem a 4\nitem c 4 = " + std::string(5000, '(') + "a" + std::string(5000, ')') + "\n",
                                &schema, &sErr));
    // The type an expression gives a computed column declared without one.
    ASSERT_TRUE(bAnalyseSchema("table T\nitem a 4\nitem b 7\nitem t 2 10\n", &schema, &sErr)) << sErr;
    const STable& t = schema.tabTables[0];
    // Integer arithmetic gives 25 even though a is declared 4, one real operand gives 7, and
    // joined or literal text gives 39 even though t is declared 2.
    for (auto [pszExpr, nType] : {std::pair{L"a * 2", 25}, std::pair{L"a / 2.0", 7}, std::pair{L"b + a", 7},
                                  std::pair{L"t || a", 39}, std::pair{L"-a", 25}, std::pair{L"'x'", 39}}) {
        EXPECT_EQ(nTypeCalcul(t, pszExpr, &sErr), nType);
    }
    // Zero is the answer for an expression that cannot be resolved, here through an unknown name.
    EXPECT_EQ(nTypeCalcul(t, L"inconnu + 1", &sErr), 0);
}
