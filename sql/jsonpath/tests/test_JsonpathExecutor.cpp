// The JSON path executor on path trees built by hand: the existence tests,
// the value list, variables, datetime(), keyvalue() ids, constructors,
// messages and the nesting bound. Paths compiled from their text run in
// test_JsonPathDonnees.cpp over data/jsonpath.tsv.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "base/dates/DateTimeBase.h"
#include "base/errors/XError.h"
#include "base/strings/kldstr.h"
#include "sql/analyse/InfoToken.h"
#include "sql/json/JsonNode.h"
#include "sql/jsonpath/JsonPath.h"
#include "sql/jsonpath/JsonpathExecutor.h"
#include "sql/jsonpath/tests/FixtureJsonPath.h"
#include "sql/module/ErreurSQL.h"

namespace {

using IT = CJsonPathItem;
using EX = CJsonpathExecutor;

// ---- Building path trees

// The path the builders below add items to (one test at a time).
CJsonPath* g_pclPath = nullptr;

template <typename... A>
IT* Item(A... a) {
    return new (g_pclPath->clGetAllocateur().Allocate(sizeof(IT))) IT(a...);
}
IT** Tableau(const std::vector<IT*>& v) {
    auto** pp = static_cast<IT**>(g_pclPath->clGetAllocateur().Allocate((v.size() ? v.size() : 1) * sizeof(void*)));
    for (size_t i = 0; i < v.size(); ++i) pp[i] = v[i];
    return pp;
}

// An accessor chain: each item's chain goes on with the next one.
IT* C(std::initializer_list<IT*> l) {
    IT* pclTete = nullptr;
    IT* pclFin = nullptr;
    for (IT* p : l) {
        if (pclFin) pclFin->m_pclSuivant = p;
        else pclTete = p;
        for (pclFin = p; pclFin->m_pclSuivant;) pclFin = pclFin->m_pclSuivant;
    }
    return pclTete;
}
IT* R() { return Item(IT::ROOT); }
IT* At() { return Item(IT::CURRENT); }
IT* K(const char* psz) { return Item(IT::KEY, psz); }
IT* AA() { return Item(IT::ANYARRAY); }
IT* I(long n) { return Item(n); }
IT* S(const char* psz) { return Item(IT::STRING, psz); }
IT* Last() { return Item(IT::LAST); }
IT* V(const char* psz) { return Item(IT::VARIABLE, psz); }
IT* M(IT::ETYPE e) { return Item(e); }
IT* Op(IT::ETYPE e, IT* a, IT* b) { return Item(e, a, b); }
IT* Un(IT::ETYPE e, IT* a) { return Item(e, a); }
IT* F(IT* p) { return Item(IT::FILTER, p); }
// [from to to, ...]; a null to is a single subscript.
IT* Sub(std::vector<std::pair<IT*, IT*>> v) {
    IT* pcl = Item(IT::ARRAYSUBSCRIPTS);
    pcl->m_arg1.nNombre = static_cast<int64_t>(v.size());
    std::vector<IT*> t;
    for (auto& p : v) t.push_back(p.first), t.push_back(p.second);
    pcl->m_arg2.ppclTableau = Tableau(t);
    return pcl;
}
IT* Seq(std::vector<IT*> v) {
    IT* pcl = Item(IT::SEQUENCE);
    pcl->m_arg1.nValeur = 0;
    pcl->m_arg1.nNombre32 = static_cast<int32_t>(v.size());
    pcl->m_arg2.ppclTableau = Tableau(v);
    return pcl;
}
IT* Obj(std::vector<std::pair<const char*, IT*>> v) {
    IT* pcl = Item(IT::OBJECT);
    pcl->m_arg1.nValeur = 0;
    pcl->m_arg1.nNombre32 = static_cast<int32_t>(v.size());
    std::vector<IT*> t;
    for (auto& p : v) {
        IT* pclChamp = Item(IT::OBJECTFIELD);
        pclChamp->m_arg1.pszTexte = p.first;
        pclChamp->m_arg2.pclItem = p.second;
        t.push_back(pclChamp);
    }
    pcl->m_arg2.ppclTableau = Tableau(t);
    return pcl;
}
IT* DT(const char* pszModele = nullptr) {
    IT* pcl = Item(IT::DATETIME);
    pcl->m_arg1.pclItem = pszModele ? S(pszModele) : nullptr;
    return pcl;
}

using kvtest::sDump;

class JsonpathExecutor : public kvtest::CFixtureJsonPath {
protected:
    void SetUp() override {
        CFixtureJsonPath::SetUp();
        NouveauPath();
    }
    void TearDown() override {
        for (CJsonPath* p : m_tabPaths) p->dwRelease();
        g_pclPath = nullptr;
        CFixtureJsonPath::TearDown();
    }
    void NouveauPath() {
        g_pclPath = new CJsonPath;
        g_pclPath->AddRef();
        m_tabPaths.push_back(g_pclPath);
    }
    const CJsonNodeBase* Json(const char* psz) {
        const CJsonNodeBase* p = pclJson(psz);
        EXPECT_NE(p, nullptr) << psz;
        return p;
    }
    // Runs the root on the document into a list; the code.
    EX::ERESULT Execute(IT* pclRacine, bool bLax, const char* pszJson, CJsonValueList* pclListe) {
        g_pclPath->SetRacine(pclRacine);
        g_pclPath->SetMode(bLax);
        return EX::eExecute(*g_pclPath, Json(pszJson), pclListe, m_query, m_clNoeuds);
    }
    // The items as a JSON array text, or "!<code>".
    std::string sResultat(IT* pclRacine, bool bLax, const char* pszJson) {
        CJsonValueList clListe;
        const EX::ERESULT e = Execute(pclRacine, bLax, pszJson, &clListe);
        if (EX::bIsError(e)) return "!" + std::to_string(e);
        std::string s = "[";
        for (auto it = clListe.IteratorBegin(); !it.bFin(); it.IteratorNext())
            s += (it.nGetIndice() ? "," : "") + sDump(it.pclGet());
        return s + "]";
    }

    std::vector<CJsonPath*> m_tabPaths;
};

}  // namespace

// Existence tests (no list): lax stops at the first item, strict evaluates
// everything and meets a later error.
TEST_F(JsonpathExecutor, Existence) {
    using E = IT;
    const CJsonNodeBase* pclUn = Json("1");
    m_query.m_tabVariables["x"] = pclUn;
    struct {
        const char* pszJson;
        bool bLax;
        std::function<IT*()> pfnArbre;
        EX::ERESULT e;
        int nAppelsVariable;  // -1: not checked
    } tab[] = {
        {R"({"a":1})", true, [] { return Seq({C({R(), K("a")}), C({R(), K("b")})}); }, EX::RES_TROUVE, -1},
        {R"({"a":1})", false, [] { return Seq({C({R(), K("a")}), C({R(), K("b")})}); }, EX::RES_MEMBRE, -1},
        {R"({"a":1})", true, [] { return C({R(), K("c")}); }, EX::RES_VIDE, -1},
        {R"({"a":1})", false, [] { return C({R(), K("a")}); }, EX::RES_TROUVE, -1},
        // Items found before a last element that finds nothing still count.
        {R"({"a":1})", false, [] { return Seq({C({R(), K("a")}), C({R(), F(Op(E::EQUAL, At(), I(0)))})}); },
         EX::RES_TROUVE, -1},
        {"[1,2,3]", false, [] { return C({R(), Sub({{I(0), nullptr}, {I(1), I(0)}})}); }, EX::RES_INDICE, -1},
        {"[1,2]", false, [] { return C({R(), AA(), F(Op(E::GREATER, At(), I(5)))}); }, EX::RES_VIDE, -1},
        {R"({"a":1})", true, [] { return Op(E::ADD, C({R(), K("a")}), I(1)); }, EX::RES_TROUVE, -1},
        {R"({"a":"x"})", true, [] { return Op(E::ADD, C({R(), K("a")}), I(1)); }, EX::RES_OPERANDE, -1},
        // Without a list, unary minus passes over non-numbers.
        {R"(["x",1])", true, [] { return Un(E::MINUS, R()); }, EX::RES_TROUVE, -1},
        {R"(["x"])", true, [] { return Un(E::MINUS, R()); }, EX::RES_VIDE, -1},
        {R"("abc")", true, [] { return C({R(), DT()}); }, EX::RES_DATETIME, -1},
        {"{}", true, [] { return Op(E::EQUAL, I(1), S("x")); }, EX::RES_TROUVE, -1},
        // The variable is fetched for each element until the first match in
        // lax mode, for every element in strict mode.
        {"[1,1,1]", true, [] { return C({R(), AA(), F(Op(E::EQUAL, At(), V("x")))}); }, EX::RES_TROUVE, 1},
        {"[1,1,1]", false, [] { return C({R(), AA(), F(Op(E::EQUAL, At(), V("x")))}); }, EX::RES_TROUVE, 3},
    };
    for (const auto& l : tab) {
        NouveauPath();
        m_query.m_nAppels = 0;
        EXPECT_EQ(Execute(l.pfnArbre(), l.bLax, l.pszJson, nullptr), l.e) << l.pszJson;
        if (l.nAppelsVariable >= 0) EXPECT_EQ(m_query.m_nAppels, l.nAppelsVariable) << l.pszJson;
    }
}

// Variables: the query's own node is passed on; a name it does not pass
// yields nothing.
TEST_F(JsonpathExecutor, Variables) {
    const CJsonNodeBase* pclX = Json(R"({"k":[1,2]})");
    m_query.m_tabVariables["x"] = pclX;
    CJsonValueList clListe;
    EXPECT_EQ(Execute(V("x"), true, "{}", &clListe), EX::RES_TROUVE);
    ASSERT_EQ(clListe.nGetNombre(), 1);
    EXPECT_EQ(clListe.pclGet(0), pclX);
    EXPECT_EQ(sResultat(C({V("x"), K("k"), AA()}), true, "{}"), "[1,2]");
    EXPECT_EQ(sResultat(C({R(), AA(), F(Op(IT::GREATER, At(), C({V("x"), K("k"), Sub({{Last(), nullptr}})})))}), true,
                        "[1,2,3]"),
              "[3]");
    EXPECT_EQ(sResultat(V("y"), true, "{}"), "[]");
}

// The list: 30 pointers in place, further chunks of 30 from its blocks.
TEST_F(JsonpathExecutor, ValueList) {
    std::vector<CJsonNodeBase> tabNoeuds(65);
    CJsonValueList clListe;
    for (int n : {31, 65}) {
        clListe.Reset();
        for (int i = 0; i < n; ++i) clListe.Add(&tabNoeuds[i]);
        ASSERT_EQ(clListe.nGetNombre(), n);
        EXPECT_EQ(clListe.pclGet(29), &tabNoeuds[29]);
        EXPECT_EQ(clListe.pclGet(30), &tabNoeuds[30]);
        EXPECT_EQ(clListe.pclGet(n), nullptr);
        int i = 0;
        for (auto it = clListe.IteratorBegin(); !it.bFin(); it.IteratorNext(), ++i)
            ASSERT_EQ(it.pclGet(), &tabNoeuds[i]) << i;
        EXPECT_EQ(i, n);
    }
    // Results beyond one chunk through the executor.
    std::string sJson = "[";
    for (int i = 0; i < 70; ++i) sJson += (i ? "," : "") + std::to_string(i);
    sJson += "]";
    const std::string s = sResultat(C({R(), AA(), Op(IT::ADD, At(), I(0))}), true, sJson.c_str());
    EXPECT_EQ(s, sJson);
}

// datetime(): the three formats without a template, a template, seconds
// since 1970; the kind and its type() name; comparisons of date-times.
TEST_F(JsonpathExecutor, DateTime) {
    struct {
        const char* pszJson;
        const char* pszModele;
        const char* pszAttendu;  // the 17-digit form, or "!7"
    } tab[] = {
        {R"("2020-01-02 10:11:12")", nullptr, "20200102101112000"},
        {R"("2020-01-02")", nullptr, "20200102000000000"},
        {R"("10:11:12")", nullptr, "!"},
        {"0", nullptr, "19700101000000000"},
        {"86400.7", nullptr, "19700102000000000"},
        {R"("2021")", "yyyy", "!"},
        {R"("abc")", nullptr, "!7"},
        {"1.5", "yyyy", "!7"},
        {"true", nullptr, "!7"},
        {"{}", nullptr, "!7"},
    };
    for (const auto& l : tab) {
        NouveauPath();
        CJsonValueList clListe;
        const EX::ERESULT e = Execute(C({R(), DT(l.pszModele)}), true, l.pszJson, &clListe);
        if (l.pszAttendu[0] == '!' && l.pszAttendu[1]) {
            EXPECT_EQ("!" + std::to_string(e), l.pszAttendu) << l.pszJson;
            continue;
        }
        ASSERT_EQ(e, EX::RES_TROUVE) << l.pszJson;
        ASSERT_EQ(clListe.nGetNombre(), 1);
        EXPECT_EQ(clListe.pclGet(0)->m_eType, JSON_NODE_DATETIME);
        if (l.pszAttendu[0] != '!') EXPECT_EQ(sDump(clListe.pclGet(0)), l.pszAttendu) << l.pszJson;
    }
    NouveauPath();
    EXPECT_EQ(sResultat(C({R(), DT(), M(IT::TYPE)}), true, R"("2020-01-02")"), R"(["timestamp without time zone"])");
    NouveauPath();
    EXPECT_EQ(sResultat(C({R(), AA(), F(Op(IT::LESS, C({At(), DT()}), C({S("2020-06-01"), DT()})))}), true,
                        R"(["2020-01-02","2021-01-01","2020-05-31 23:59:59"])"),
              R"(["2020-01-02","2020-05-31 23:59:59"])");
    NouveauPath();
    EXPECT_EQ(sResultat(C({R(), AA(), F(Op(IT::EQUAL, C({At(), DT()}), C({S("2020-01-02"), DT()})))}), true,
                        R"(["2020-01-02","2020-01-03"])"),
              R"(["2020-01-02"])");
}

// keyvalue(): one id per object met, in the order met, kept for the
// execution; key, value and id members.
TEST_F(JsonpathExecutor, KeyValueIds) {
    EXPECT_EQ(sResultat(C({R(), M(IT::KEYVALUE)}), true, R"({"a":1,"b":"x"})"),
              R"([{ "key" : "a" , "value" : 1 , "id" : 1 },{ "key" : "b" , "value" : "x" , "id" : 1 }])");
    NouveauPath();
    EXPECT_EQ(sResultat(C({R(), AA(), M(IT::KEYVALUE), K("id")}), true, R"([{"a":1},{"b":2}])"), "[1,2]");
    NouveauPath();
    EXPECT_EQ(sResultat(C({Seq({C({R(), Sub({{I(0), nullptr}})}), C({R(), Sub({{I(1), nullptr}})}),
                                 C({R(), Sub({{I(0), nullptr}})})}),
                           M(IT::KEYVALUE), K("id")}),
                        true, R"([{"a":1},{"b":2}])"),
              "[1,2,1]");
}

// An object constructor lists its fields from the last to the first;
// escaped names and texts stay valid JSON.
TEST_F(JsonpathExecutor, ObjectConstructorOrder) {
    EXPECT_EQ(sResultat(Obj({{"x", I(1)}, {"y", I(2)}}), true, "{}"), R"([{ "y" : 2 , "x" : 1 }])");
    NouveauPath();
    EXPECT_EQ(sResultat(Obj({{"a\"b", S("c\\d\n")}}), true, "{}"), R"([{ "a\"b" : "c\\d\n" }])");
    NouveauPath();
    EXPECT_EQ(sResultat(C({Obj({{"a\"b", I(1)}}), K("a\"b")}), true, "{}"), "[1]");
}

// The messages of the error codes; nothing for found, nothing found and
// codes beyond the table.
TEST_F(JsonpathExecutor, CompleteError) {
    std::vector<std::string> tabTextes;
    for (int e = 0; e <= 15; ++e) {
        CXError clErreur(&gstMyModuleInfo28);
        clErreur.SetUserError(&gstMyModuleInfo28, 28000024u, L"JSON_QUERY");
        const std::wstring sAvant = clErreur.pszGetUserMessage() ? clErreur.pszGetUserMessage() : L"";
        EX::CompleteError(clErreur, static_cast<EX::ERESULT>(e));
        const std::wstring sApres = clErreur.pszGetUserMessage() ? clErreur.pszGetUserMessage() : L"";
        if (e <= 1 || e > EX::RES_TROP_PROFOND) {
            EXPECT_EQ(sApres, sAvant) << e;
            continue;
        }
        ASSERT_GT(sApres.size(), sAvant.size()) << e;
        const std::string sAjout(sApres.begin() + static_cast<long>(sAvant.size()), sApres.end());
        for (const std::string& s : tabTextes) EXPECT_NE(s, sAjout) << e;
        tabTextes.push_back(sAjout);
    }
}

// The executor's recursion is bounded: a path nested deeper than it goes
// is refused as a whole, a predicate deep inside a filter too (where an
// error would otherwise only make it unknown); a path below the bound runs.
TEST_F(JsonpathExecutor, NestingBound) {
    // $[*][*]...[*] on a scalar: each step wraps and goes on.
    auto Chaine = [](int n) {
        IT* pcl = R();
        for (int i = 0; i < n; ++i) pcl = C({pcl, AA()});
        return pcl;
    };
    EXPECT_EQ(sResultat(Chaine(EX::PROFONDEUR_MAX - 10), true, "5"), "[5]");
    NouveauPath();
    EXPECT_EQ(sResultat(Chaine(EX::PROFONDEUR_MAX + 10), true, "5"), "!14");
    // ! ( ! ( ... (@ == 5) ) ) inside a filter.
    auto Filtre = [](int n) {
        IT* p = Op(IT::EQUAL, At(), I(5));
        for (int i = 0; i < n; ++i) p = Un(IT::NOT, p);
        return C({R(), F(p)});
    };
    NouveauPath();
    EXPECT_EQ(sResultat(Filtre(100), true, "5"), "[5]");
    NouveauPath();
    EXPECT_EQ(sResultat(Filtre(EX::PROFONDEUR_MAX + 10), true, "5"), "!14");
    // Nested arithmetic operands: ((((1 + 1) + 1) ...) + 1).
    NouveauPath();
    IT* p = I(1);
    for (int i = 0; i < 3 * EX::PROFONDEUR_MAX; ++i) p = Op(IT::ADD, p, I(1));
    EXPECT_EQ(sResultat(p, true, "5"), "!14");
    NouveauPath();
    EXPECT_EQ(Execute(Filtre(EX::PROFONDEUR_MAX + 10), false, "5", nullptr), EX::RES_TROP_PROFOND);
}

// Paths compiled from text: a minus in front of a literal that heads a
// method chain belongs to the literal.
TEST_F(JsonpathExecutor, FoldedMinusBeforeMethods) {
    const struct {
        const char* pszPath;
        const char* pszAttendu;
    } tab[] = {
        {"-5.abs()", "[5]"},
        {"-(5).abs()", "[5]"},
        {"-(5.abs())", "[5]"},
        {"-2.5.floor()", "[-3]"},
        {"-5.abs().type()", R"(["number"])"},
    };
    for (const auto& l : tab) {
        NouveauPath();
        CXError clErreur(&gstMyModuleInfo28);
        CInfoToken clPosition;
        ASSERT_TRUE(g_pclPath->bParse(l.pszPath, clErreur, clPosition)) << l.pszPath;
        CJsonValueList clListe;
        ASSERT_EQ(EX::eExecute(*g_pclPath, Json("{}"), &clListe, m_query, m_clNoeuds), EX::RES_TROUVE) << l.pszPath;
        ASSERT_EQ(clListe.nGetNombre(), 1) << l.pszPath;
        EXPECT_EQ("[" + sDump(clListe.pclGet(0)) + "]", l.pszAttendu) << l.pszPath;
        if (l.pszAttendu[1] == '5') EXPECT_EQ(clListe.pclGet(0)->m_eType, JSON_NODE_UINT64) << l.pszPath;
    }
}
