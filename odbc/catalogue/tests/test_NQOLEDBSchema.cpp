// The catalogue tables, the type list and the readers of a catalogue
// request.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "odbc/catalogue/NQOLEDBSchema.h"

// Checks the fixed descriptions of the catalogue tables and the type list, then the readers that
// turn a client's raw arguments into a request. Texts enter through NQO_bTexteArgument, which
// fills a CTexteSchema; that object then goes on to NQO_sNomTable, NQO_nTypesTablesDemandes or
// NQO_ColonnesTable. An item list takes two steps: NQO_LignesRubriques parses it and
// NQO_ColonnesTable expands and filters the result. The tests share nothing but the constant
// tables, so they can run in any order.
TEST(NQOLEDBSchema, EightTablesWithTheirColumnsAndDistinctKeys) {
    int n = 0;
    const STRemplissageTableSchema* p = CNQOLEDBSchema::pGetTabRemplissageTableSchema(n);
    // Must stop the test on failure: the loop below indexes attendus by the same count, so a ninth
    // table would read past its end.
    ASSERT_EQ(8, n);
    struct Attendu {
        const wchar_t* pszNom;
        int nColonnes;
        const wchar_t* pszPremiere;
        const wchar_t* pszDerniere;
    };
    const Attendu attendus[] = {
        {L"__ODBC_SQL_TABLES__", 5, L"TABLE_CAT", L"REMARKS"},
        {L"__ODBC_SQL_TYPEINFO__", 19, L"TYPE_NAME", L"INTERVAL_PRECISION"},
        {L"__ODBC_SQL_COLUMNS__", 18, L"TABLE_CAT", L"IS_NULLABLE"},
        {L"__ODBC_SQL_SPECIALCOLUMNS__", 8, L"SCOPE", L"PSEUDO_COLUMN"},
        {L"__ODBC_SQL_PRIMARYKEYS__", 6, L"TABLE_CAT", L"PK_NAME"},
        {L"__ODBC_SQL_PROCEDURES__", 8, L"PROCEDURE_CAT", L"PROCEDURE_TYPE"},
        {L"__ODBC_SQL_STATISTICS__", 13, L"TABLE_CAT", L"FILTER_CONDITION"},
        {L"__ODBC_SQL_FOREIGNKEYS__", 14, L"PKTABLE_CAT", L"DEFERRABILITY"},
    };
    std::set<std::wstring> identifiants;
    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE(i);
        EXPECT_STREQ(attendus[i].pszNom, p[i].pszNomTable);
        ASSERT_EQ(attendus[i].nColonnes, p[i].nNbRubrique);
        EXPECT_STREQ(attendus[i].pszPremiere, p[i].pstRubriques[0].pszNom);
        EXPECT_STREQ(attendus[i].pszDerniere, p[i].pstRubriques[p[i].nNbRubrique - 1].pszNom);
        // A table's position equals its eNQOSCHEMA value, which is what lets code write
        // p[NQOSCHEMA_COLUMNS] or gTabSchemas[e] without a search.
        EXPECT_EQ(i, int(p[i].eRemplissage));
        // Looking a table up by its own key must lead back to it. Two tables with the same key
        // would get the same answer, so one of them would fail here.
        EXPECT_EQ(i, NQO_nGetIndexSchema(n, p, p[i].clCle));
        for (int c = 0; c < p[i].nNbRubrique; ++c) {
            const STDescRub& r = p[i].pstRubriques[c];
            const std::wstring s = r.pszIdentifiant;
            EXPECT_EQ(32u, s.size());
            EXPECT_EQ(std::wstring::npos, s.find_first_not_of(L"0123456789ABCDEF"));
            identifiants.insert(s);
            EXPECT_TRUE(r.nType == 2 || r.nType == 3 || r.nType == 5 || r.nType == 29) << r.nType;
        }
    }
    // The set drops duplicates, so it reaches the sum, 91, only if no identifier occurs twice,
    // within a table or across tables.
    EXPECT_EQ(5u + 19 + 18 + 8 + 6 + 8 + 13 + 14, identifiants.size());
    STCleSchema autre = p[0].clCle;
    // One changed byte in an otherwise known key is enough for a miss, reported as -1.
    autre.aby4[7] = 0xEE;
    EXPECT_EQ(-1, NQO_nGetIndexSchema(n, p, autre));
    // A null table gives -1 even when the count passed with it is not zero.
    EXPECT_EQ(-1, NQO_nGetIndexSchema(n, nullptr, p[0].clCle));
    // A few columns' types and sizes as ODBC prescribes them.
    const STDescRub& typeName = p[NQOSCHEMA_COLUMNS].pstRubriques[5];
    EXPECT_STREQ(L"TYPE_NAME", typeName.pszNom);
    EXPECT_EQ(29, typeName.nType);
    EXPECT_EQ(512, typeName.nTaille);
    EXPECT_EQ(50, p[NQOSCHEMA_COLUMNS].pstRubriques[17].nTaille);
    // Column indexes start at 0 here, so in STATISTICS 9 is ASC_OR_DESC (one character), 3 is
    // NON_UNIQUE and 7 is ORDINAL_POSITION.
    EXPECT_EQ(1, p[NQOSCHEMA_STATISTICS].pstRubriques[9].nTaille);
    EXPECT_EQ(3, p[NQOSCHEMA_STATISTICS].pstRubriques[3].nType);
    EXPECT_EQ(5, p[NQOSCHEMA_STATISTICS].pstRubriques[7].nType);
}

// NQO_nLignesTypeInfo writes the indexes of the matching entries of gstTabTypeInfo into the
// caller's array and returns how many there are. A type without an entry is not an error: the
// count is 0.
TEST(NQOLEDBSchema, TypeRowsForADataType) {
    struct Cas {
        int nType;
        std::vector<int> attendus;
    };
    const Cas cas[] = {
        {1, {0}},          // SQL_CHAR: the first entry
        {91, {8}},         // SQL_TYPE_DATE
        {9, {8}},          // SQL_DATE (ODBC 2)
        {92, {9}},  {10, {9}},
        {12, {1}},  {-11, {17}}, {-5, {6}},
        {93, {}},          // no TIMESTAMP row
        {11, {}},  {-7, {}}, {4242, {}},
    };
    // Sized for the largest answer: type 0 asks for the whole list and writes all 18 indexes.
    int a[NQO_NB_TYPEINFO];
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nType);
        const int n = NQO_nLignesTypeInfo(c.nType, a);
        // Compares just the first n entries; those after them are uninitialised or left from an
        // earlier case.
        EXPECT_EQ(c.attendus, std::vector<int>(a, a + n));
    }
    ASSERT_EQ(18, NQO_nLignesTypeInfo(0, a));
    for (int i = 0; i < 18; ++i) EXPECT_EQ(i, a[i]);
    EXPECT_STREQ(L"DATE", gstTabTypeInfo[8].pszNom);
    // The entry carries both date numbers, which is why 9 and 91 each gave row 8 above.
    EXPECT_EQ(9, gstTabTypeInfo[8].nTypeODBC2);
    EXPECT_EQ(91, gstTabTypeInfo[8].nTypeODBC3);
    EXPECT_EQ(4, gstTabTypeInfo[6].nTaille);  // BIGINT as clients were always told
}

// A length of zero or more is an exact character count and -3 reads up to the terminator. The same
// object is reused throughout, so each call has to replace what the previous one left.
TEST(NQOLEDBSchema, ArgumentTextsHonourTheirLengths) {
    CTexteSchema t;
    ASSERT_TRUE(NQO_bTexteArgument(L"CLIENTS", 3, t));
    EXPECT_TRUE(t.bDonne);
    EXPECT_EQ(L"CLI", t.s);
    ASSERT_TRUE(NQO_bTexteArgument(L"CLIENTS", -3, t));  // SQL_NTS
    EXPECT_EQ(L"CLIENTS", t.s);
    ASSERT_TRUE(NQO_bTexteArgument(L"CLIENTS", 0, t));
    // Length 0 gives a text that is present but empty, which is not the same as an absent one; the
    // table list treats the two differently.
    EXPECT_TRUE(t.bDonne);
    EXPECT_FALSE(t.bNonVide());
    // A length may run past a terminator: the characters given are taken.
    const wchar_t az[] = {L'A', 0, L'B'};
    ASSERT_TRUE(NQO_bTexteArgument(az, 3, t));
    EXPECT_EQ(std::wstring(az, 3), t.s);
    // A null pointer means the argument is absent, whatever its length, and the call still
    // succeeds.
    ASSERT_TRUE(NQO_bTexteArgument(nullptr, 5, t));
    EXPECT_FALSE(t.bDonne);
    EXPECT_FALSE(NQO_bTexteArgument(L"X", -1, t));
    EXPECT_FALSE(NQO_bTexteArgument(L"X", -4, t));

    ASSERT_TRUE(NQO_bTexteArgument(L"LIGNE\\_COMMANDE\\%", -3, t));
    // NQO_sNomTable drops the backslash before "_" but keeps it before "%" and, as the next case
    // shows, at the end of the text.
    EXPECT_EQ(L"LIGNE_COMMANDE\\%", NQO_sNomTable(t));
    ASSERT_TRUE(NQO_bTexteArgument(L"A\\_B\\", -3, t));
    EXPECT_EQ(L"A_B\\", NQO_sNomTable(t));
}

// The answer is a set of bits. No argument or an empty one means tables, whereas a list that names
// no known type, such as "SYNONYM" or ",", gives 0.
TEST(NQOLEDBSchema, TableTypes) {
    struct Cas {
        const wchar_t* psz;
        int nAttendu;
    };
    const int T = NQO_LISTE_TABLES, V = NQO_LISTE_VUES;
    // Names are read without regard to case, surrounding spaces or single quotes. "%" means both
    // kinds only when it is the whole argument: in "%,VIEW" it adds nothing and VIEW alone
    // remains.
    const Cas cas[] = {
        {nullptr, T},          {L"", T},           {L"%", T | V},        {L" % ", T | V},
        {L"VIEW", V},          {L"TABLE", T},      {L"TABLE,VIEW", T | V}, {L"'TABLE','VIEW'", T | V},
        {L"view", V},          {L" Table , View ", T | V}, {L"SYSTEM TABLE", T}, {L"SYNONYM", 0},
        {L",", 0},             {L"%,VIEW", V},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << (c.psz ? c.psz : L"(null)"));
        CTexteSchema t;
        ASSERT_TRUE(NQO_bTexteArgument(c.psz, -3, t));
        EXPECT_EQ(c.nAttendu, NQO_nTypesTablesDemandes(t));
    }
}

TEST(NQOLEDBSchema, ColumnRowsFromAnItemList) {
    // Name, (unused), type, size, dimension, caption.
    const std::wstring sListe =
        L"IDClient\t\t1\t8\t0\tIdentifiant\r\n"
        L"Nom\t\t2\t50\t1\tNom du client\r\n"
        L"Note\t\t5\t4\t3\tNotes\r\n"
        L"\r\n"
        L"Cach\u00e9\t\t2\t10\t-1\t\r\n"
        L"Ville";
    const std::vector<STLigneRubrique> lignes = NQO_LignesRubriques(sListe);
    // Six lines are given and five come back, since the blank one is skipped. Names and captions
    // come back in upper case.
    ASSERT_EQ(5u, lignes.size());
    EXPECT_EQ(L"IDCLIENT", lignes[0].sNom);
    EXPECT_EQ(L"NOM DU CLIENT", lignes[1].sLibelle);
    EXPECT_EQ(50, lignes[1].nTaille);
    EXPECT_EQ(3, lignes[2].nDimension);
    EXPECT_EQ(L"VILLE", lignes[4].sNom);
    // Fields missing at the end of a line read as 0; "Ville" has neither fields nor a line end.
    EXPECT_EQ(0, lignes[4].nType);

    CTexteSchema tous;
    const std::vector<STColonneSchema> c = NQO_ColonnesTable(lignes, tous);
    std::vector<std::wstring> noms;
    std::vector<int> positions;
    for (const auto& r : c) {
        noms.push_back(r.sNom);
        positions.push_back(r.nPosition);
    }
    EXPECT_EQ((std::vector<std::wstring>{L"IDCLIENT", L"NOM", L"NOTE_1", L"NOTE_2", L"NOTE_3", L"VILLE"}), noms);
    // The position counts items, not rows: the three NOTE rows share 3, and the item with
    // dimension -1 gives no row yet still uses up 4, so VILLE is 5.
    EXPECT_EQ((std::vector<int>{1, 2, 3, 3, 3, 5}), positions);

    CTexteSchema motif;
    ASSERT_TRUE(NQO_bTexteArgument(L"NO%", -3, motif));
    EXPECT_EQ(4u, NQO_ColonnesTable(lignes, motif).size());
    // An array item's rows: found by the item's name, and each by the name
    // it gives.
    const struct {
        const wchar_t* pszMotif;
        std::vector<std::wstring> colonnes;
    } cas[] = {
        {L"NOTE", {L"NOTE_1", L"NOTE_2", L"NOTE_3"}},
        {L"NOTE\\_1", {L"NOTE_1"}},
        {L"NOTE_2", {L"NOTE_2"}},
        {L"%\\_3", {L"NOTE_3"}},
        {L"NOTE_", {}},
        {L"NOM_1", {}},
    };
    // In "NOTE_2" the "_" is a wildcard that happens to match the underscore of the row name.
    // "NOTE_" needs exactly five characters, so it fits neither NOTE (four) nor NOTE_1 (six). NOM
    // is not an array, so no NOM_1 exists.
    for (const auto& k : cas) {
        ASSERT_TRUE(NQO_bTexteArgument(k.pszMotif, -3, motif));
        std::vector<std::wstring> v;
        for (const auto& r : NQO_ColonnesTable(lignes, motif)) v.push_back(r.sNom);
        EXPECT_EQ(k.colonnes, v) << k.pszMotif;
    }
    EXPECT_TRUE(NQO_ColonnesTable({}, tous).empty());
}
