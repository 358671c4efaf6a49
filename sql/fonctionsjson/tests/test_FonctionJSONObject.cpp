// JSON_OBJECT and JSON_ARRAY over expressions: the exact texts of their
// spacing and NULL clauses, nested constructors not quoted again, errors,
// SQL text, equality and copies; and the same values against PostgreSQL
// 15's jsonb_build_object and jsonb_build_array, compared as parsed JSON.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "base/containers/HashTableBounce.h"
#include "sql/fonctionsjson/FonctionJSONObject.h"
#include "sql/fonctionsjson/tests/FixtureJSON.h"
#include "sql/operandes/OpParametre.h"

// Builds constructor nodes from literals and checks them by evaluating, printing, comparing,
// copying and substituting parameters. The helpers make the nodes, and one table of cases feeds
// both the exact-text test and the PostgreSQL comparison, so a case added there is covered by both
// unless its PostgreSQL expression is empty. A nested node is handed straight to its parent, while
// tests pass the outermost node to Garde.
class ConstructeursJSON : public CFixtureJSON {
protected:
    COpExpression* I(int n) { return Lit(Entier(n)); }
    COpExpression* N() { return Lit(Null()); }
    COpExpression* T(const char* psz) { return Texte8(psz); }
    // Each pair is key then value, added in list order. With no clause an object keeps a NULL
    // value, so {a: NULL} gives { "a" : null }; only ABSENT ON NULL drops the pair.
    CFonctionJSONObject* Objet(std::initializer_list<std::pair<COpExpression*, COpExpression*>> l,
                               EJSON_OBJECT_ON_NULL e = JSON_ON_NULL_AUCUN) {
        auto* pcl = new CFonctionJSONObject(&m_requete);
        for (const auto& p : l) pcl->AddMember(p.first, p.second);
        pcl->SetOnNull(e);
        return pcl;
    }
    // With no clause an array drops NULL elements, the reverse of Objet: {1, NULL, "x"} gives [ 1
    // , "x" ], and NULL ON NULL is needed to get [ 1 , null , "x" ].
    CFonctionJSONArray* Tableau(std::initializer_list<COpExpression*> l, EJSON_OBJECT_ON_NULL e = JSON_ON_NULL_AUCUN) {
        auto* pcl = new CFonctionJSONArray(&m_requete);
        for (COpExpression* p : l) pcl->AddElement(p);
        pcl->SetOnNull(e);
        return pcl;
    }
    // Taking base pointers makes every comparison go through COpExpression's operator, whatever
    // the static types of the two nodes.
    static bool bEgaux(const COpExpression* a, const COpExpression* b) { return *a == *b; }
    // EXPECT rather than ASSERT, because the fatal form returns without a value and cannot be used
    // in a function that returns one.
    static std::wstring sSQL(COpExpression* pcl) {
        CXYString<wchar_t> s;
        EXPECT_TRUE(pcl->vbGetSQL(&s, nullptr, CGetSqlFlags()));
        return s.pszGet();
    }

    // A case: the node, its exact text, and the PostgreSQL 15 expression of
    // the same value ("" when jsonb has no equivalent).
    struct Cas {
        std::string sNom;
        // A factory, not a node: each test builds its own fresh nodes, and a case that is skipped
        // allocates nothing.
        std::function<COpExpression*()> fabrique;
        // Compared byte for byte with the result encoded as UTF-8, hence the escaped bytes for
        // accented letters.
        std::string sAttendu;
        std::string sPG;
    };
    // The factories run after this function has returned. They capture only the fixture itself; a
    // local variable added here and captured by reference would dangle.
    std::vector<Cas> tabCas() {
        return {
            {"no pair", [&] { return Objet({}); }, "{}", "jsonb_build_object()"},
            {"no element", [&] { return Tableau({}); }, "[]", "jsonb_build_array()"},
            {"two pairs", [&] { return Objet({{T("a"), I(1)}, {T("b"), T("x")}}); }, "{ \"a\" : 1 , \"b\" : \"x\" }",
             "jsonb_build_object('a', 1, 'b', 'x')"},
            {"NULL value kept", [&] { return Objet({{T("a"), N()}}); }, "{ \"a\" : null }",
             "jsonb_build_object('a', NULL)"},
            {"NULL ON NULL", [&] { return Objet({{T("a"), N()}}, JSON_ON_NULL_NULL); }, "{ \"a\" : null }",
             "jsonb_build_object('a', NULL)"},
            {"ABSENT ON NULL", [&] { return Objet({{T("a"), N()}, {T("b"), I(2)}}, JSON_ON_NULL_ABSENT); },
             "{ \"b\" : 2 }", "jsonb_build_object('b', 2)"},
            {"NULL element dropped", [&] { return Tableau({N()}); }, "[]", "jsonb_build_array()"},
            {"NULL element under NULL ON NULL", [&] { return Tableau({N()}, JSON_ON_NULL_NULL); }, "[ null ]",
             "jsonb_build_array(NULL)"},
            {"elements", [&] { return Tableau({I(1), N(), T("x")}); }, "[ 1 , \"x\" ]", "jsonb_build_array(1, 'x')"},
            {"elements NULL ON NULL", [&] { return Tableau({I(1), N(), T("x")}, JSON_ON_NULL_NULL); },
             "[ 1 , null , \"x\" ]", "jsonb_build_array(1, NULL, 'x')"},
            {"nested, not quoted", [&] { return Objet({{T("a"), Tableau({I(1), I(2)})}}); },
             "{ \"a\" : [ 1 , 2 ] }", "jsonb_build_object('a', jsonb_build_array(1, 2))"},
            {"nested object in array", [&] { return Tableau({Objet({{T("k"), Lit(Booleen(1))}}), Objet({})}); },
             "[ { \"k\" : true } , {} ]", "jsonb_build_array(jsonb_build_object('k', true), jsonb_build_object())"},
            {"JSON-typed NULL under NULL ON NULL",
             [&] { return Tableau({new CFeuille(Null(), NQTYPE_JSON, &m_requete)}, JSON_ON_NULL_NULL); }, "[ null ]",
             "jsonb_build_array(NULL::jsonb)"},
            // JSON text held as wide text is inserted too, not dropped.
            {"JSON-typed wide text",
             [&] { return Objet({{T("j"), new CFeuille(Texte(L"[\"\u00e9\"]"), NQTYPE_JSON, &m_requete)}}); },
             "{ \"j\" : [\"\xc3\xa9\"] }", "jsonb_build_object('j', '[\"\u00e9\"]'::jsonb)"},
            {"number key", [&] { return Objet({{I(1), I(2)}}); }, "{ \"1\" : 2 }", "jsonb_build_object(1, 2)"},
            {"escaped key", [&] { return Objet({{T("q\"l\n/s\x01"), I(0)}}); },
             "{ \"q\\\"l\\n\\/s\\u0001\" : 0 }", "jsonb_build_object(E'q\"l\\n/s\\x01', 0)"},
            // jsonb keeps the last of two equal keys; the text keeps both.
            {"same key twice", [&] { return Objet({{T("a"), I(1)}, {T("a"), I(2)}}); },
             "{ \"a\" : 1 , \"a\" : 2 }", ""},
            {"reals and wide text", [&] { return Tableau({Lit(Reel(1.5)), Lit(Texte(L"\u00e9t\u00e9"))}); },
             "[ 1.5 , \"\xc3\xa9t\xc3\xa9\" ]", ""},
        };
    }
};

TEST_F(ConstructeursJSON, ExactTexts) {
    for (const Cas& c : tabCas()) {
        COpExpression* pcl = Garde(c.fabrique());
        EXPECT_EQ(nVerifie(pcl), 0) << c.sNom;
        CAny cl;
        // Evaluated directly rather than through sEvalue, because the type of the result is
        // checked as well as its text.
        pcl->Evalue(&cl);
        EXPECT_EQ(cl.nGetTypeCode(), ANYTYPE_KLDSTRW) << c.sNom;
        EXPECT_EQ(cl.wGetType() & 0x500, 0) << c.sNom;
        EXPECT_EQ(sOctets(cl), c.sAttendu) << c.sNom;
        EXPECT_EQ(pcl->eGetTypeNQ(), NQTYPE_JSON) << c.sNom;
        EXPECT_EQ(pcl->vwGetKLType(nullptr), ANYTYPE_KLDSTRW) << c.sNom;
    }
}

// The same values as PostgreSQL 15 builds them (jsonb), compared parsed.
TEST_F(ConstructeursJSON, SameValuesAsPG) {
    // This must come before ComparePG, since bRequetePG builds a string from the port and needs it
    // non-null.
    if (!pszPortPG()) GTEST_SKIP() << "no PostgreSQL cluster (run through the sql.fonctionsjson.pg test)";
    std::vector<std::string> tabExpr;
    std::vector<std::string> tabNous;
    std::vector<std::string> tabNoms;
    for (const Cas& c : tabCas()) {
        // Skipped before any of the three lists grows, so index i means the same case in all of
        // them. An empty entry would also break the single SELECT that carries all the
        // expressions.
        if (c.sPG.empty()) continue;
        tabExpr.push_back(c.sPG);
        // A thrown module error becomes "E<code>", which does not parse as JSON, so the comparison
        // reports the case as different instead of stopping the loop.
        tabNous.push_back(sEvalue(Garde(c.fabrique())));
        tabNoms.push_back(c.sNom);
    }
    ComparePG(tabExpr, tabNous, tabNoms);
}

TEST_F(ConstructeursJSON, NullKeyThrows) {
    std::string sMessage;
    // The NULL key sits in the second pair, so a valid first pair does not hide it. The message is
    // filled only when a module error is caught.
    EXPECT_EQ(sEvalue(Garde(Objet({{T("a"), I(1)}, {N(), I(2)}})), &sMessage), "E28000021");
    EXPECT_NE(sMessage.find("NULL"), std::string::npos) << sMessage;
    // Even when its value is NULL and left out.
    EXPECT_EQ(sEvalue(Garde(Objet({{N(), N()}}, JSON_ON_NULL_ABSENT))), "E28000021");
}

TEST_F(ConstructeursJSON, SqlTextAndNormalForm) {
    COpExpression* pclObjet = Garde(Objet({{T("a"), I(1)}, {T("b"), Tableau({I(2)}, JSON_ON_NULL_NULL)}},
                                          JSON_ON_NULL_ABSENT));
    const std::wstring s = sSQL(pclObjet);
    EXPECT_EQ(s.rfind(L"JSON_OBJECT(", 0), 0u) << s;
    EXPECT_NE(s.find(L" VALUE "), std::wstring::npos) << s;
    EXPECT_NE(s.find(L"JSON_ARRAY("), std::wstring::npos) << s;
    // The inner array's clause closes first and ends with a space, then the outer clause starts
    // with its own, hence the two spaces. The order shows that each constructor prints its own
    // clause.
    EXPECT_NE(s.find(L"NULL ON NULL)  ABSENT ON NULL) "), std::wstring::npos) << s;
    const std::wstring n = sNormalise(pclObjet);
    EXPECT_EQ(n.rfind(L" JSON_OBJECT(", 0), 0u) << n;
    EXPECT_NE(n.find(L" JSON_ARRAY("), std::wstring::npos) << n;
    // The normal form puts no space between the inner closing parenthesis and the outer clause,
    // unlike the SQL text.
    EXPECT_NE(n.find(L"NULL ON NULL)ABSENT ON NULL)"), std::wstring::npos) << n;
    // Without operands or a clause only the name and empty parentheses remain, with a trailing
    // space here and a leading one in the normal form.
    EXPECT_EQ(sSQL(Garde(Tableau({}))), L"JSON_ARRAY() ");
    EXPECT_EQ(sNormalise(Garde(Objet({}))), L" JSON_OBJECT()");
}

TEST_F(ConstructeursJSON, Equality) {
    auto* a = Garde(Objet({{T("a"), I(1)}}, JSON_ON_NULL_NULL));
    EXPECT_TRUE(bEgaux(a, Garde(Objet({{T("a"), I(1)}}, JSON_ON_NULL_NULL))));
    // Both nodes would evaluate to { "a" : 1 }, yet the clause alone makes them unequal: equality
    // is about the expression, not its result.
    EXPECT_FALSE(bEgaux(a, Garde(Objet({{T("a"), I(1)}}, JSON_ON_NULL_ABSENT))));
    EXPECT_FALSE(bEgaux(a, Garde(Objet({{T("a"), I(2)}}, JSON_ON_NULL_NULL))));
    EXPECT_FALSE(bEgaux(a, Garde(Objet({{T("a"), I(1)}, {T("b"), I(1)}}, JSON_ON_NULL_NULL))));
    // An object never equals an array, whatever their operands.
    EXPECT_FALSE(bEgaux(Garde(Objet({})), Garde(Tableau({}))));
    // Tested in both directions, because the comparison may depend on which node is on the left.
    EXPECT_FALSE(bEgaux(Garde(Tableau({})), Garde(Objet({}))));
    EXPECT_TRUE(bEgaux(Garde(Tableau({I(1), T("x")})), Garde(Tableau({I(1), T("x")}))));
    EXPECT_FALSE(bEgaux(Garde(Tableau({I(1), T("x")})), Garde(Tableau({I(1)}))));
}

// Duplicates and context copies share no operand with their source and
// give the same text; a copy keeps a node shared between two operands shared.
TEST_F(ConstructeursJSON, DuplicatesAndContextCopies) {
    // One leaf used twice, as the value of "a" and as the first element of the nested array, so
    // that the copy can be tested for keeping the sharing.
    COpExpression* pclFeuille = I(7);
    auto* pclSource = Garde(Objet({{T("a"), pclFeuille}, {T("b"), Tableau({pclFeuille, I(8)}, JSON_ON_NULL_NULL)}},
                                  JSON_ON_NULL_ABSENT));
    const std::string sAttendu = "{ \"a\" : 7 , \"b\" : [ 7 , 8 ] }";
    ASSERT_EQ(sEvalue(pclSource), sAttendu);

    COpExpression* pclDuplique = Garde(pclSource->Duplique(0, 0));
    EXPECT_TRUE(bEgaux(pclDuplique, pclSource));
    EXPECT_EQ(sEvalue(pclDuplique), sAttendu);
    // The loop never changes n itself, so it relies on vppclGetOperande to advance the index and
    // to return null after the last operand.
    unsigned n = 0;
    while (COpExpression** pp = pclDuplique->vppclGetOperande(n)) EXPECT_NE(*pp, pclFeuille);

    // The table must be initialised before the copy. The same one serves the whole copy, nested
    // array included.
    CHashTableBounce table;
    InitTableCopieContexte(&table);
    COpExpression* pclCopie = pclSource->vxpclCopyContext(nullptr, &table, nullptr, 0);
    ASSERT_NE(pclCopie, nullptr);
    Garde(pclCopie);
    EXPECT_TRUE(bEgaux(pclCopie, pclSource));
    EXPECT_EQ(sEvalue(pclCopie), sAttendu);
    // Operands are numbered flat, key before value: 0 is "a", 1 its value, 2 is "b", 3 the array.
    // Each lookup gets its own variable because the call can modify the index.
    unsigned c = 1;
    COpExpression* pclA = *pclCopie->vppclGetOperande(c);  // the value of "a"
    unsigned d = 3;
    auto* pclTableauCopie = static_cast<CFonctionJSONArray*>(*pclCopie->vppclGetOperande(d));
    unsigned e = 0;
    // Same pointer, not just an equal value: the leaf met twice in the source was copied once.
    EXPECT_EQ(*pclTableauCopie->vppclGetOperande(e), pclA);
    EXPECT_NE(pclA, pclFeuille);
    EXPECT_EQ(pclTableauCopie->eGetOnNull(), JSON_ON_NULL_NULL);
}

// A parameter without a value drops its element, or its whole pair; the
// others take their values.
TEST_F(ConstructeursJSON, ParameterReplacement) {
    auto Param = [](unsigned n, const wchar_t* psz) { return new COpParametre(n, psz, ePARAM_NOMME, nullptr); };
    // Only x receives a value below. The second pair lacks its value and the third lacks its key,
    // so both must go, although the third one's value is a plain literal.
    auto* pclObjet = Garde(Objet({{T("a"), Param(1, L"{x}")}, {T("b"), Param(2, L"{y}")}, {Param(3, L"{k}"), I(3)}}));
    auto* pclTableau = Garde(Tableau({Param(1, L"{x}"), Param(2, L"{y}"), I(3)}));
    CAny clX = Entier(5);
    CParameterValueSet clValeurs;
    // The value is registered under the bare name, while the parameters carry it in braces.
    clValeurs.AjouteValeurNom(L"x", &clX);
    CSqlErreur clErreur(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, nullptr);
    // The same pointer comes back: the replacement edits the node in place, so the counts and
    // values below are read from the original.
    EXPECT_EQ(pclObjet->pclRemplaceParametre(clValeurs, &clErreur, 0), pclObjet);
    EXPECT_EQ(pclObjet->nGetNbPaire(), 1);
    EXPECT_EQ(sEvalue(pclObjet), "{ \"a\" : 5 }");
    EXPECT_EQ(pclTableau->pclRemplaceParametre(clValeurs, &clErreur, 0), pclTableau);
    // Three elements become two: {x} turns into 5, {y} disappears and the literal 3 stays, moving
    // up one place.
    EXPECT_EQ(pclTableau->nGetNbElement(), 2);
    EXPECT_EQ(sEvalue(pclTableau), "[ 5 , 3 ]");
    // A required parameter without value fails the whole replacement.
    auto* pclRequis = Garde(Tableau({Param(2, L"{y}")}));
    CSqlErreur clErreur2(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, nullptr);
    // The last argument is 1 here and 0 above; with 1 a missing value gives a null result and an
    // error number instead of a dropped element.
    EXPECT_EQ(pclRequis->pclRemplaceParametre(clValeurs, &clErreur2, 1), nullptr);
    EXPECT_EQ(clErreur2.nGetDerniereErreur(), 42);
}

// Constructors over the columns of a small table, evaluated row by row:
// NULL members absent under ABSENT ON NULL, written null under NULL ON
// NULL; the same rows built by PostgreSQL 15 when it runs.
TEST_F(ConstructeursJSON, OverColumnsRowByRowPG) {
    struct Ligne {
        const wchar_t* pszK;
        std::optional<int> v;
        const char* pszObjet;
        const char* pszTableau;
    };
    const Ligne tab[] = {{L"a", 1, "{ \"k\" : \"a\" , \"v\" : 1 }", "[ \"a\" , 1 ]"},
                         {L"b", std::nullopt, "{ \"k\" : \"b\" }", "[ \"b\" , null ]"},
                         {L"c\"", 3, "{ \"k\" : \"c\\\"\" , \"v\" : 3 }", "[ \"c\\\"\" , 3 ]"}};
    // Both constructors share these two leaves, so setting a leaf's value once per row feeds the
    // object and the array. The initial values are replaced before the first evaluation.
    auto* pclK = new CFeuille(Texte(L""), NQTYPE_TEXTE_UNICODE, &m_requete);
    auto* pclV = new CFeuille(Entier(0), NQTYPE_I4, &m_requete);
    auto* pclObjet = Garde(Objet({{T("k"), pclK}, {T("v"), pclV}}, JSON_ON_NULL_ABSENT));
    auto* pclTableau = Garde(Tableau({pclK, pclV}, JSON_ON_NULL_NULL));
    ASSERT_EQ(nVerifie(pclObjet), 0);
    std::vector<std::string> tabNous, tabExpr;
    for (const Ligne& l : tab) {
        pclK->m_clValeur = Texte(l.pszK);
        CAny clV = Entier(l.v.value_or(0));
        if (!l.v) clV.SetNull();
        pclV->m_clValeur = clV;
        const std::string sObjet = sEvalue(pclObjet), sTableau = sEvalue(pclTableau);
        EXPECT_EQ(sObjet, l.pszObjet);
        EXPECT_EQ(sTableau, l.pszTableau);
        std::string sK = "'";
        // Narrowing character by character and adding no escapes is enough only for ASCII keys
        // without a single quote, as in this table.
        for (const wchar_t* p = l.pszK; *p; ++p) sK += static_cast<char>(*p);
        sK += "'";
        const std::string sVPG = l.v ? std::to_string(*l.v) : "NULL::int";
        // jsonb_build_object writes a NULL as null, so stripping nulls reproduces ABSENT ON NULL:
        // row b becomes {"k": "b"}. The array needs no such step, as jsonb_build_array keeps its
        // nulls.
        tabExpr.push_back("jsonb_strip_nulls(jsonb_build_object('k', " + sK + "::text, 'v', " + sVPG + "))");
        tabExpr.push_back("jsonb_build_array(" + sK + "::text, " + sVPG + ")");
        // Pushed in the same order as the expressions, object then array, so three rows give six
        // aligned entries.
        tabNous.push_back(sObjet);
        tabNous.push_back(sTableau);
    }
    // A plain return, not a skip: the exact texts have already been checked and the test still
    // counts without PostgreSQL.
    if (!pszPortPG()) return;
    ComparePG(tabExpr, tabNous);
}
