// The rows of the catalogue tables: the Part's cases on small fixtures of a
// connection's table list, an engine item list and key list, and the key
// tests of a file's items.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "odbc/catalogue/RemplissageSchema.h"

namespace {

using V = CValeurSchema;

// Checks the functions that build catalogue rows, on small in-memory fixtures and without a
// database. stRequete turns raw client arguments into a request, a row builder returns the rows as
// vectors of cells, and Colonne extracts one column as text to compare. The builders that need SQL
// types get them through the two callbacks in gstTypes. Cells are addressed by their position from
// 0, so a column that moves in a table's layout breaks these tests.
STParamRemplissageSchema stRequete(const wchar_t* pszCatalogue, const wchar_t* pszSchema, const wchar_t* pszTable,
                                   const wchar_t* pszTypes) {
    STParamRemplissageSchema r;
    // A null argument stays distinct from an empty one, and the cases below rely on that. EXPECT
    // is used because gtest's ASSERT macros cannot appear in a function that returns a value.
    EXPECT_TRUE(NQO_bTexteArgument(pszCatalogue, -3, r.clCatalogue));
    EXPECT_TRUE(NQO_bTexteArgument(pszSchema, -3, r.clSchema));
    EXPECT_TRUE(NQO_bTexteArgument(pszTable, -3, r.clTable));
    EXPECT_TRUE(NQO_bTexteArgument(pszTypes, -3, r.clTypesTable));
    return r;
}

std::vector<std::wstring> Colonne(const std::vector<CLigneSchema>& a, size_t n) {
    std::vector<std::wstring> v;
    // The checked at() runs before the unchecked accesses in the same expression, so a row that is
    // too short throws instead of being read past its end.
    for (const CLigneSchema& l : a) v.push_back(l.at(n).eGenre == V::ENTIER ? std::to_wstring(l[n].n) : l[n].s);
    return v;
}

// The descriptor layer's answers for the fixture's engine types.
int nTypeSQL(int nTypeMoteur, bool bODBC3) {
    switch (nTypeMoteur) {
        case 1: return -5;
        case 5: return 4;
        // The date is the one type here whose number depends on the ODBC version: 91 for version
        // 3, 9 for version 2.
        case 14: return bODBC3 ? 91 : 9;
        case 29: return -1;
        default: return 1;
    }
}
const wchar_t* pszNomType(int n) {
    switch (n) {
        case -5: return L"BIGINT";
        case 4: return L"INTEGER";
        // Both date numbers share one name, so TYPE_NAME does not change with the version.
        case 91: case 9: return L"DATE";
        case -1: return L"LONGVARCHAR";
        case 1: return L"CHAR";
        default: return L"";
    }
}
const STTypesSQL gstTypes = {&nTypeSQL, &pszNomType};

// The number is the kind of entry: 1 is listed as a view, while 0 and 2 are listed as tables. The
// kinds are interleaved so that the cases also show that the list's order is kept.
const std::vector<STTableConnexion> gtabTables = {
    {0, L"CLIENT"}, {1, L"VUE_CLIENT"}, {0, L"CLI"}, {2, L"COMMANDE"}, {1, L"CLIENTS_LYON"},
};

}  // namespace

TEST(RemplissageSchema, Tables) {
    struct Cas {
        const wchar_t* pszCatalogue;
        const wchar_t* pszSchema;
        const wchar_t* pszTable;
        const wchar_t* pszTypes;
        std::vector<std::wstring> noms;
    };
    // An empty table name filters nothing, like a null one. "CLI_" finds nothing because CLI is
    // one character short and CLIENT two too long. In the last case the schema is null rather than
    // empty, so catalogue "%" still gives the ordinary list.
    const Cas cas[] = {
        {nullptr, nullptr, nullptr, nullptr, {L"CLIENT", L"CLI", L"COMMANDE"}},
        {nullptr, nullptr, nullptr, L"VIEW", {L"VUE_CLIENT", L"CLIENTS_LYON"}},
        {nullptr, nullptr, nullptr, L"TABLE,VIEW", {L"CLIENT", L"VUE_CLIENT", L"CLI", L"COMMANDE", L"CLIENTS_LYON"}},
        {nullptr, nullptr, L"CLI%", L"%", {L"CLIENT", L"CLI", L"CLIENTS_LYON"}},
        {nullptr, nullptr, L"CLI_", nullptr, {}},
        {nullptr, nullptr, L"", nullptr, {L"CLIENT", L"CLI", L"COMMANDE"}},
        {L"%", L"", L"X", nullptr, {}},  // a table name that is not empty: the list
        {L"%", nullptr, L"", nullptr, {L"CLIENT", L"CLI", L"COMMANDE"}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << (c.pszTable ? c.pszTable : L"(null)") << " / "
                                        << (c.pszTypes ? c.pszTypes : L"(null)"));
        const auto a = NQO_LignesTables(stRequete(c.pszCatalogue, c.pszSchema, c.pszTable, c.pszTypes), gtabTables,
                                        L"/data/villes");
        EXPECT_EQ(c.noms, Colonne(a, 2));
        for (const CLigneSchema& l : a) {
            ASSERT_EQ(5u, l.size());
            // The catalogue cell holds the connection's catalogue, even when the request asked for
            // "%".
            EXPECT_EQ(V::Texte(L"/data/villes"), l[0]);
            EXPECT_EQ(V::Texte(L""), l[1]);
            // An unset cell is not an empty text: the schema cell is the empty text, REMARKS has
            // no value at all.
            EXPECT_EQ(V{}, l[4]);  // REMARKS unset
        }
    }
    const auto t = NQO_LignesTables(stRequete(nullptr, nullptr, L"VUE%", L"VIEW"), gtabTables, L"c");
    EXPECT_EQ((std::vector<std::wstring>{L"VIEW"}), Colonne(t, 3));
    // Catalogue "%" with empty schema and table: one row naming the catalogue.
    const auto u = NQO_LignesTables(stRequete(L"%", L"", L"", nullptr), gtabTables, L"/data/villes");
    // This needs all three conditions: catalogue "%", and a schema and a table name both given as
    // empty.
    ASSERT_EQ(1u, u.size());
    EXPECT_EQ((CLigneSchema{V::Texte(L"/data/villes"), V::Texte(L""), V::Texte(L""), V::Texte(L""), V{}}), u[0]);
}

// The number asked for selects the row, but the ODBC version decides the number returned: asking
// for 9 under version 3 gives 91, and asking for 91 under version 2 gives 9.
TEST(RemplissageSchema, TypeInfo) {
    for (int nType : {91, 9}) {
        SCOPED_TRACE(nType);
        const auto a3 = NQO_LignesTypeInfo(nType, true);
        ASSERT_EQ(1u, a3.size());
        ASSERT_EQ(19u, a3[0].size());
        EXPECT_EQ(V::Texte(L"DATE"), a3[0][0]);
        EXPECT_EQ(V::Entier(91), a3[0][1]);
        EXPECT_EQ(V::Entier(91), a3[0][15]);
        const auto a2 = NQO_LignesTypeInfo(nType, false);
        ASSERT_EQ(1u, a2.size());
        EXPECT_EQ(V::Entier(9), a2[0][1]);
        EXPECT_EQ(V::Entier(8), a2[0][2]);
        EXPECT_EQ(V::Texte(L"\""), a2[0][3]);
        EXPECT_EQ(V::Texte(L"Longueur maxi"), a2[0][5]);
        EXPECT_EQ(V::Entier(3), a2[0][8]);
    }
    // Type 0 asks for the whole list. A type without an entry gives no rows rather than an error.
    EXPECT_EQ(18u, NQO_LignesTypeInfo(0, true).size());
    EXPECT_TRUE(NQO_LignesTypeInfo(93, true).empty());
}

TEST(RemplissageSchema, ColumnsWithTheirSqlTypeNames) {
    const std::wstring sListe =
        L"IDClient\t1\t1\t8\t0\t\r\n"
        L"Nom\t0\t2\t40\t0\tNom du client\r\n"
        L"Ville\t2\t29\t30\t0\t\r\n"
        L"Note\t0\t5\t4\t3\t\r\n"
        L"Naissance\t0\t14\t8\t0\t";
    const auto a = NQO_LignesColonnes(L"client", sListe, CTexteSchema{}, true, gstTypes);
    // A dimension of 0 gives one row under the plain name; Note, with dimension 3, gives three
    // rows with a suffix counted from 1.
    EXPECT_EQ((std::vector<std::wstring>{L"IDCLIENT", L"NOM", L"VILLE", L"NOTE_1", L"NOTE_2", L"NOTE_3",
                                         L"NAISSANCE"}),
              Colonne(a, 3));
    EXPECT_EQ((std::vector<std::wstring>{L"BIGINT", L"CHAR", L"LONGVARCHAR", L"INTEGER", L"INTEGER", L"INTEGER",
                                         L"DATE"}),
              Colonne(a, 5));
    EXPECT_EQ((std::vector<std::wstring>{L"-5", L"1", L"-1", L"4", L"4", L"4", L"91"}), Colonne(a, 4));
    EXPECT_EQ(Colonne(a, 4), Colonne(a, 13));  // SQL_DATA_TYPE
    EXPECT_EQ((std::vector<std::wstring>{L"1", L"2", L"3", L"4", L"4", L"4", L"5"}), Colonne(a, 16));
    // COLUMN_SIZE is filled for the CHAR item alone; the other rows carry 0, LONGVARCHAR included.
    EXPECT_EQ((std::vector<std::wstring>{L"0", L"40", L"0", L"0", L"0", L"0", L"0"}), Colonne(a, 6));
    // CHAR_OCTET_LENGTH repeats the item's size except for the LONGVARCHAR item, whose size is
    // multiplied by four: 30 gives 120.
    EXPECT_EQ((std::vector<std::wstring>{L"8", L"40", L"120", L"4", L"4", L"4", L"8"}), Colonne(a, 15));
    for (const CLigneSchema& l : a) {
        ASSERT_EQ(18u, l.size());
        // The table name keeps the case of the request, unlike the column names, which are put in
        // upper case.
        EXPECT_EQ(V::Texte(L"client"), l[2]);  // as requested
        EXPECT_EQ(V::Entier(1), l[10]);
        EXPECT_EQ(V::Texte(L"YES"), l[17]);
    }
    EXPECT_EQ(V::Texte(L"NOM DU CLIENT"), a[1][11]);
    // Naissance is the last item, so back() is the date row; with the version flag off its type is
    // 9 instead of 91.
    EXPECT_EQ(V::Entier(9), NQO_LignesColonnes(L"c", sListe, CTexteSchema{}, false, gstTypes).back()[4]);
    CTexteSchema motif;
    ASSERT_TRUE(NQO_bTexteArgument(L"N%", -3, motif));
    EXPECT_EQ((std::vector<std::wstring>{L"NOM", L"NOTE_1", L"NOTE_2", L"NOTE_3", L"NAISSANCE"}),
              Colonne(NQO_LignesColonnes(L"c", sListe, motif, true, gstTypes), 3));
    EXPECT_TRUE(NQO_LignesColonnes(L"c", L"", CTexteSchema{}, true, gstTypes).empty());
}

TEST(RemplissageSchema, SpecialColumnsPrimaryKeysAndStatistics) {
    // The third field tells the kind of key, and 1 marks the unique one. IDClient is placed second
    // so that taking the first key of the list would fail.
    const std::wstring sCles = L"Ville\t29\t2\tVille\r\nIDClient\t1\t1\tIDClient\r\nNomVille\t2\t2\tNom+Ville";
    const auto s = NQO_LignesColonnesSpeciales(1, sCles, true, gstTypes);
    ASSERT_EQ(1u, s.size());
    EXPECT_EQ((CLigneSchema{V::Entier(0), V::Texte(L"IDCLIENT"), V::Entier(-5), V::Texte(L"BIGINT"), V::Entier(0),
                            V::Entier(255), V::Entier(0), V::Entier(0)}),
              s[0]);
    EXPECT_TRUE(NQO_LignesColonnesSpeciales(2, sCles, true, gstTypes).empty());  // SQL_ROWVER
    // With no unique key there is no row: unlike the primary key below, this call does not fall
    // back to another key.
    EXPECT_TRUE(NQO_LignesColonnesSpeciales(1, L"Ville\t29\t2\tVille", true, gstTypes).empty());
    EXPECT_TRUE(NQO_LignesColonnesSpeciales(1, L"", true, gstTypes).empty());

    // One item of each sort: Nom is no key, Ville a descending key with duplicates, IDClient an
    // ascending unique key, NomVille a composite key.
    const std::vector<STRubriqueCle> rubriques = {
        {L"Nom", false, false, false, false},
        {L"Ville", false, true, false, false},
        {L"IDClient", true, true, true, false},
        {L"NomVille", false, true, true, true},
    };
    // The unique key wins although Ville, also a key, comes before it. The key's name is the
    // column's own name, and the catalogue and schema are empty texts.
    const auto p = NQO_LignesClePrimaire(L"client", rubriques);
    ASSERT_EQ(1u, p.size());
    EXPECT_EQ((CLigneSchema{V::Texte(L""), V::Texte(L""), V::Texte(L"client"), V::Texte(L"IDCLIENT"), V::Entier(1),
                            V::Texte(L"IDCLIENT")}),
              p[0]);
    // Without a unique key, the first key.
    EXPECT_EQ(V::Texte(L"VILLE"), NQO_LignesClePrimaire(L"c", {rubriques[0], rubriques[1]})[0][3]);
    // A table without any key gives an empty result, not an error.
    EXPECT_TRUE(NQO_LignesClePrimaire(L"c", {rubriques[0]}).empty());

    // SQL_INDEX_UNIQUE: the unique keys; SQL_INDEX_ALL: every key; never the
    // composite key nor a plain item.
    const auto u = NQO_LignesStatistiques(L"client", L"/data", 0, rubriques);
    // Names keep the item's own case here, whereas the primary key rows put them in upper case.
    EXPECT_EQ((std::vector<std::wstring>{L"IDClient"}), Colonne(u, 8));
    const auto t = NQO_LignesStatistiques(L"client", L"/data", 1, rubriques);
    // INDEX_NAME is the name of the key item itself, and the rows follow the order of the items.
    EXPECT_EQ((std::vector<std::wstring>{L"Ville", L"IDClient"}), Colonne(t, 5));
    EXPECT_EQ((std::vector<std::wstring>{L"1", L"0"}), Colonne(t, 3));   // NON_UNIQUE
    EXPECT_EQ((std::vector<std::wstring>{L"D", L"A"}), Colonne(t, 9));   // ASC_OR_DESC
    ASSERT_EQ(13u, t[0].size());
    EXPECT_EQ(V::Texte(L"/data"), t[0][0]);
    // 3 is SQL_INDEX_OTHER in the TYPE column.
    EXPECT_EQ(V::Entier(3), t[0][6]);
}
