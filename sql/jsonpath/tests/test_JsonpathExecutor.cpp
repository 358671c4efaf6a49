// The JSON path executor on path trees built by hand: a table of (JSON,
// path, expected items or error) rows whose expectations are checked live
// against PostgreSQL 15's jsonb_path_query_array when the fixture cluster
// runs (KV_PG_PORT), results compared as parsed JSON values; then the
// existence tests, the value list, variables, datetime(), keyvalue() ids,
// constructors, messages and the nesting bound.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "base/abi/INQUtil.h"
#include "base/dates/DateTimeBase.h"
#include "base/errors/XError.h"
#include "base/resources/accesdllres.h"
#include "base/strings/kldstr.h"
#include "base/testing/AnyVMTestOutils.h"
#include "base/testing/PeerTool.h"
#include "host/db/moteur/NQUtilDB.h"
#include "sql/fonctions/FonctionDate.h"
#include "sql/json/JsonNode.h"
#include "sql/jsonpath/JsonPath.h"
#include "sql/jsonpath/JsonpathExecutor.h"
#include "sql/module/ErreurSQL.h"
#include "sql/module/SQLManager.h"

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
IT* AK() { return Item(IT::ANYKEY); }
IT* I(long n) { return Item(n); }
IT* D(double d) { return Item(d); }
IT* S(const char* psz) { return Item(IT::STRING, psz); }
IT* T(bool b) { return Item(b); }
IT* Nul() { return Item(IT::NULLVALUE); }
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
IT* Arr(IT* e) { return Item(IT::ARRAY, e); }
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
IT* Like(IT* e, const char* pszMotif, uint32_t nFlags = 0) {
    IT* pcl = Item(IT::LIKEREGEX, e);
    pcl->m_arg2.pszTexte = pszMotif;
    pcl->m_nFlags = nFlags;
    return pcl;
}
IT* DT(const char* pszModele = nullptr) {
    IT* pcl = Item(IT::DATETIME);
    pcl->m_arg1.pclItem = pszModele ? S(pszModele) : nullptr;
    return pcl;
}

// ---- Comparing as parsed JSON

bool bNombre(const CJsonNodeBase* p, double& d) {
    const auto* n = static_cast<const CJsonNodeNumber*>(p);
    switch (p->m_eType) {
        case JSON_NODE_INT8: d = n->m_v.i8; return true;
        case JSON_NODE_INT16: d = n->m_v.i16; return true;
        case JSON_NODE_INT32: d = n->m_v.i32; return true;
        case JSON_NODE_INT64: d = static_cast<double>(n->m_v.i64); return true;
        case JSON_NODE_UINT8: d = n->m_v.u8; return true;
        case JSON_NODE_UINT16: d = n->m_v.u16; return true;
        case JSON_NODE_UINT32: d = n->m_v.u32; return true;
        case JSON_NODE_UINT64: d = static_cast<double>(n->m_v.u64); return true;
        case JSON_NODE_REAL: d = n->m_v.d; return true;
        default: return false;
    }
}

std::wstring sDecode(const CJsonNodeBase* p) {
    const CXYString<wchar_t> s = static_cast<const CJsonNodeString*>(p)->csGetDecodedStringW();
    return std::wstring(s.pszGet(), static_cast<size_t>(s.nGetLength()));
}

// Equal JSON values: numbers by value, strings by their decoded text,
// objects whatever the order of their members.
bool bMemeValeur(const CJsonNodeBase* a, const CJsonNodeBase* b) {
    double da, db;
    if (bNombre(a, da) && bNombre(b, db)) return da == db || std::fabs(da - db) <= 1e-12 * std::fabs(db);
    if (a->m_eType != b->m_eType) return false;
    switch (a->m_eType) {
        case JSON_NODE_NULL: return true;
        case JSON_NODE_BOOLEAN:
            return (static_cast<const CJsonNodeBoolean*>(a)->m_bValeur != 0) ==
                   (static_cast<const CJsonNodeBoolean*>(b)->m_bValeur != 0);
        case JSON_NODE_STRING: return sDecode(a) == sDecode(b);
        case JSON_NODE_ARRAY: {
            const CJsonNodeBase* p = static_cast<const CJsonNodeArray*>(a)->m_pclPremier;
            const CJsonNodeBase* q = static_cast<const CJsonNodeArray*>(b)->m_pclPremier;
            for (; p && q; p = p->m_pclSuivant, q = q->m_pclSuivant)
                if (!bMemeValeur(p, q)) return false;
            return !p && !q;
        }
        case JSON_NODE_OBJECT: {
            int na = 0, nb = 0;
            for (const CJsonNodeBase* q = static_cast<const CJsonNodeObject*>(b)->m_pclPremier; q; q = q->m_pclSuivant)
                ++nb;
            for (const CJsonNodeBase* p = static_cast<const CJsonNodeObject*>(a)->m_pclPremier; p; p = p->m_pclSuivant) {
                ++na;
                const CJsonNodeMember* m = CJsonNodeMember::pclDe(p);
                const std::string sCle(m->m_pszCle, static_cast<size_t>(m->m_nCle > 0 ? m->m_nCle : 0));
                const CJsonNodeBase* q = static_cast<const CJsonNodeObject*>(b)->findMemberValue(sCle.c_str());
                if (!q || !bMemeValeur(p, q)) return false;
            }
            return na == nb;
        }
        default: return false;
    }
}

std::string sDump(const CJsonNodeBase* p) {
    CXYString<char> s;
    p->Dump(s);
    return std::string(s.pszGet(), static_cast<size_t>(s.nGetLength()));
}

// ---- The caller's side

class CQueryTest final : public IJsonPathQuery {
public:
    const CJsonNodeBase* pclGetParameterValue(const char* pszNom) override {
        ++m_nAppels;
        auto it = m_tabVariables.find(pszNom);
        return it == m_tabVariables.end() ? nullptr : it->second;
    }
    bool bParseDate(const wchar_t* pszFormat, const wchar_t* pszTexte, CDateTime& dt) override {
        return CFonctionDate::bParseDate(pszFormat, pszTexte, dt);
    }
    std::map<std::string, const CJsonNodeBase*> m_tabVariables;
    int m_nAppels = 0;
};

class JsonpathExecutor : public AnyVMTest {
protected:
    static void SetUpTestSuite() { DLLRES_bInit(nullptr, 0); }
    static void TearDownTestSuite() { DLLRES_Term(); }
    void SetUp() override {
        AnyVMTest::SetUp();
        m_piUtilAvant = CSQLManager::ms_piNQUtil;
        CSQLManager::ms_piNQUtil = &m_util;
        NouveauPath();
    }
    void TearDown() override {
        for (CJsonPath* p : m_tabPaths) p->dwRelease();
        g_pclPath = nullptr;
        CSQLManager::ms_piNQUtil = m_piUtilAvant;
        AnyVMTest::TearDown();
    }
    void NouveauPath() {
        g_pclPath = new CJsonPath;
        g_pclPath->AddRef();
        m_tabPaths.push_back(g_pclPath);
    }
    const CJsonNodeBase* Json(const char* psz) {
        CXError clErreur(&gstMyModuleInfo28);
        m_tabTextes.emplace_back(psz);
        const CJsonNodeBase* p = JsonNodeParse(m_tabTextes.back().c_str(), clErreur, m_clDocuments);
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

    kvdb::CNQUtilDB m_util;
    INQUtil* m_piUtilAvant = nullptr;
    std::vector<CJsonPath*> m_tabPaths;
    std::vector<std::string> m_tabTextes;
    CJsonAllocateur m_clDocuments;
    CJsonAllocateur m_clNoeuds;
    CQueryTest m_query;
};

// A row: the document, the path as PostgreSQL writes it (lax unless it
// starts with "strict"), the same path as a tree, and the items expected as
// a JSON array ("!<code>" for an error). Rows marked local are left out of
// the live check: PostgreSQL 15 lacks the feature or answers differently
// by design (noted on the row).
struct SLigne {
    const char* pszJson;
    const char* pszPath;
    std::function<IT*()> pfnArbre;
    const char* pszAttendu;
    bool bLocal = false;
};

std::vector<SLigne> Lignes() {
    using E = IT;
    return {
        // Accessors, lax unwrapping and wrapping, strict errors.
        {R"({"a":[1,2,{"b":3}]})", "lax $.a[*] ? (@ > 1)", [] { return C({R(), K("a"), AA(), F(Op(E::GREATER, At(), I(1)))}); }, "[2]"},
        {R"({"a":1})", "strict $.b", [] { return C({R(), K("b")}); }, "!2"},
        {R"({"b":1})", "lax $.a", [] { return C({R(), K("a")}); }, "[]"},
        {R"([{"a":1},{"a":2}])", "lax $.a", [] { return C({R(), K("a")}); }, "[1,2]"},
        {R"([{"a":1},{"a":2}])", "strict $.a", [] { return C({R(), K("a")}); }, "!2"},
        {R"([[{"a":1}],{"a":2}])", "lax $.a", [] { return C({R(), K("a")}); }, "[2]"},
        {"5", "lax $[*]", [] { return C({R(), AA()}); }, "[5]"},
        {"5", "lax $[0]", [] { return C({R(), Sub({{I(0), nullptr}})}); }, "[5]"},
        {"5", "strict $[0]", [] { return C({R(), Sub({{I(0), nullptr}})}); }, "!3"},
        {R"({"a":1})", "strict $[*]", [] { return C({R(), AA()}); }, "!3"},
        {"5", "strict $.*", [] { return C({R(), AK()}); }, "!5"},
        {R"({"a":1,"b":[2]})", "lax $.*", [] { return C({R(), AK()}); }, "[1,[2]]"},
        {R"([{"a":1},{"b":[2]}])", "lax $.*", [] { return C({R(), AK()}); }, "[1,[2]]"},
        {"[]", "strict $[*]", [] { return C({R(), AA()}); }, "[]"},
        // Subscripts and last.
        {"[1,2,3]", "lax $[1 to 10]", [] { return C({R(), Sub({{I(1), I(10)}})}); }, "[2,3]"},
        {"[1,2,3]", "strict $[1 to 10]", [] { return C({R(), Sub({{I(1), I(10)}})}); }, "!4"},
        {"[1,2,3]", "strict $[2 to 1]", [] { return C({R(), Sub({{I(2), I(1)}})}); }, "!4"},
        {"[1,2,3]", "lax $[2 to 1]", [] { return C({R(), Sub({{I(2), I(1)}})}); }, "[]"},
        {"[1,2,3]", "lax $[5]", [] { return C({R(), Sub({{I(5), nullptr}})}); }, "[]"},
        {"[1,2,3]", "lax $[last]", [] { return C({R(), Sub({{Last(), nullptr}})}); }, "[3]"},
        {"[1,2,3]", "lax $[last - 1 to last]",
         [] { return C({R(), Sub({{Op(E::SUB, Last(), I(1)), Last()}})}); }, "[2,3]"},
        {"[1,2,3]", "lax $[1.9]", [] { return C({R(), Sub({{D(1.9), nullptr}})}); }, "[2]"},
        {"[1,2,3]", "lax $[0, 0]", [] { return C({R(), Sub({{I(0), nullptr}, {I(0), nullptr}})}); }, "[1,1]"},
        {"[1,2,3]", "lax $[0, 2 to last, 1]",
         [] { return C({R(), Sub({{I(0), nullptr}, {I(2), Last()}, {I(1), nullptr}})}); }, "[1,3,2]"},
        {"[1,2,3]", "lax $[\"a\"]", [] { return C({R(), Sub({{S("a"), nullptr}})}); }, "!4"},
        {"[1,2,3]", "lax $[$[*]]", [] { return C({R(), Sub({{C({R(), AA()}), nullptr}})}); }, "!4"},
        {"[[1,2],[3,4]]", "lax $[1][last]",
         [] { return C({R(), Sub({{I(1), nullptr}}), Sub({{Last(), nullptr}})}); }, "[4]"},
        {"{}", "last", [] { return Last(); }, "[-2]", true},  // PostgreSQL: last outside subscripts is refused
        // Filters, three-valued comparisons.
        {"[null,1]", "lax $[*] ? (@ == null)", [] { return C({R(), AA(), F(Op(E::EQUAL, At(), Nul()))}); }, "[null]"},
        {"null", "lax $ ? (@ == 1)", [] { return C({R(), F(Op(E::EQUAL, At(), I(1)))}); }, "[]"},
        {"null", "lax $ ? ((@ == 1) is unknown)",
         [] { return C({R(), F(Un(E::ISUNKNOWN, Op(E::EQUAL, At(), I(1))))}); }, "[null]",
         true},  // PostgreSQL takes null == 1 as false
        {"1", "lax $ ? (null != null)", [] { return C({R(), F(Op(E::NOTEQUAL, Nul(), Nul()))}); }, "[]"},
        {"1", "lax $ ? (null < null)", [] { return C({R(), F(Op(E::LESS, Nul(), Nul()))}); }, "[]"},
        {"1", "lax $ ? (null <= null)", [] { return C({R(), F(Op(E::LESSEQUAL, Nul(), Nul()))}); }, "[1]"},
        {"1", "lax $ ? ((null < 1) is unknown)",
         [] { return C({R(), F(Un(E::ISUNKNOWN, Op(E::LESS, Nul(), I(1))))}); }, "[]"},
        {"1", "lax $ ? ((1 == \"1\") is unknown)",
         [] { return C({R(), F(Un(E::ISUNKNOWN, Op(E::EQUAL, I(1), S("1"))))}); }, "[1]"},
        {R"(["abc","abe","ab","b"])", "lax $[*] ? (@ < \"abd\")",
         [] { return C({R(), AA(), F(Op(E::LESS, At(), S("abd")))}); }, R"(["abc","ab"])"},
        {R"(["\u0101","a","\u00e9"])", "lax $[*] ? (@ > \"\u00e9\")",
         [] { return C({R(), AA(), F(Op(E::GREATER, At(), S("\xc3\xa9")))}); }, R"(["\u0101"])"},
        {R"([true,false,1])", "lax $[*] ? (@ > false)", [] { return C({R(), AA(), F(Op(E::GREATER, At(), T(false)))}); },
         "[true]"},
        {R"([1,1.0,2.5,18446744073709551615,-3])", "lax $[*] ? (@ >= 1)",
         [] { return C({R(), AA(), F(Op(E::GREATEREQUAL, At(), I(1)))}); }, "[1,1.0,2.5,18446744073709551615]"},
        {R"([1,2.0,"2"])", "lax $[*] ? (@ == 2)", [] { return C({R(), AA(), F(Op(E::EQUAL, At(), I(2)))}); }, "[2.0]"},
        {R"(["a\"b","ab"])", "lax $[*] ? (@ == \"a\\\"b\")",
         [] { return C({R(), AA(), F(Op(E::EQUAL, At(), S("a\"b")))}); }, R"(["a\"b"])"},
        {R"([[1,5]])", "lax $ ? (@[*] > 2)", [] { return C({R(), F(Op(E::GREATER, C({At(), AA()}), I(2)))}); },
         "[[1,5]]"},
        {R"([1,"x"])", "strict $ ? (@[*] > 2)", [] { return C({R(), F(Op(E::GREATER, C({At(), AA()}), I(2)))}); }, "[]"},
        {R"([1,"x",3])", "lax $ ? (@[*] > 2)", [] { return C({R(), F(Op(E::GREATER, C({At(), AA()}), I(2)))}); },
         "[3]"},
        {R"({"a":{"b":1}})", "lax $ ? (@.a == @.a)", [] {
             return C({R(), F(Op(E::EQUAL, C({At(), K("a")}), C({At(), K("a")})))});
         }, "[]"},
        // Logic.
        {"[1,2,3,4]", "lax $[*] ? (@ > 1 && @ < 4)",
         [] { return C({R(), AA(), F(Op(E::AND, Op(E::GREATER, At(), I(1)), Op(E::LESS, At(), I(4))))}); }, "[2,3]"},
        {"[1,2,3,4]", "lax $[*] ? (@ < 2 || @ > 3)",
         [] { return C({R(), AA(), F(Op(E::OR, Op(E::LESS, At(), I(2)), Op(E::GREATER, At(), I(3))))}); }, "[1,4]"},
        {R"([1,3,"x"])", "lax $[*] ? (!(@ > 2))", [] { return C({R(), AA(), F(Un(E::NOT, Op(E::GREATER, At(), I(2))))}); },
         "[1]"},
        {R"([1,3,"x"])", "lax $[*] ? (@ > 2 || @ == \"x\")",
         [] { return C({R(), AA(), F(Op(E::OR, Op(E::GREATER, At(), I(2)), Op(E::EQUAL, At(), S("x"))))}); },
         R"([3,"x"])"},
        {R"([1,3,"x"])", "lax $[*] ? ((@ > 2 && true) is unknown)",
         [] { return C({R(), AA(), F(Un(E::ISUNKNOWN, Op(E::AND, Op(E::GREATER, At(), I(2)), Op(E::EQUAL, T(true), T(true)))))}); },
         R"(["x"])", true},  // PostgreSQL refuses a bare true as a predicate: written here as true == true
        // exists.
        {R"([{"a":1},{"b":2}])", "lax $[*] ? (exists (@.a))", [] { return C({R(), AA(), F(Un(E::EXISTS, C({At(), K("a")})))}); },
         R"([{"a":1}])"},
        {R"({"b":1})", "strict $ ? ((exists (@.a)) is unknown)",
         [] { return C({R(), F(Un(E::ISUNKNOWN, Un(E::EXISTS, C({At(), K("a")}))))}); }, R"([{"b":1}])"},
        // like_regex and starts with.
        {R"(["abc","xab",1])", "lax $[*] ? (@ like_regex \"^ab.*\")", [] { return C({R(), AA(), F(Like(At(), "^ab.*"))}); },
         R"(["abc"])"},
        {R"(["abc","ABd","x"])", "lax $[*] ? (@ like_regex \"^ab.*\" flag \"i\")",
         [] { return C({R(), AA(), F(Like(At(), "^ab.*", IT::FLAG_I))}); }, R"(["abc","ABd"])"},
        {R"(["abc",1])", "strict $ ? (@[*] like_regex \"^ab.*\")", [] { return C({R(), F(Like(C({At(), AA()}), "^ab.*"))}); },
         "[]"},
        {R"(["abc",1])", "lax $ ? (@[*] like_regex \"^ab.*\")", [] { return C({R(), F(Like(C({At(), AA()}), "^ab.*"))}); },
         R"(["abc"])"},
        {R"([["abc",1]])", "lax $ ? (@[*] like_regex \"^ab.*\")", [] { return C({R(), F(Like(C({At(), AA()}), "^ab.*"))}); },
         R"([["abc",1]])"},
        {R"(["abc","b","","\u00e9t\u00e9"])", "lax $[*] ? (@ starts with \"ab\")",
         [] { return C({R(), AA(), F(Op(E::STARTSWITH, At(), S("ab")))}); }, R"(["abc"])"},
        {R"(["abc","b","",1])", "lax $[*] ? (@ starts with \"\")",
         [] { return C({R(), AA(), F(Op(E::STARTSWITH, At(), S("")))}); }, R"(["abc","b",""])"},
        {R"(["\u00e9t\u00e9","et"])", "lax $[*] ? (@ starts with \"\u00e9\")",
         [] { return C({R(), AA(), F(Op(E::STARTSWITH, At(), S("\xc3\xa9")))}); }, R"(["\u00e9t\u00e9"])"},
        // Predicates as values.
        {R"({"a":2})", "lax $.a > 1", [] { return Op(E::GREATER, C({R(), K("a")}), I(1)); }, "[true]"},
        {R"({"a":1})", "lax $.a == \"x\"", [] { return Op(E::EQUAL, C({R(), K("a")}), S("x")); }, "[null]"},
        // Arithmetic.
        {"{}", "lax 1 + 2", [] { return Op(E::ADD, I(1), I(2)); }, "[3]"},
        {R"({"a":3.5})", "lax $.a * 2", [] { return Op(E::MUL, C({R(), K("a")}), I(2)); }, "[7]"},
        {"{}", "lax 7 / 2", [] { return Op(E::DIV, I(7), I(2)); }, "[3.5]"},
        {"{}", "lax 7 % 3", [] { return Op(E::MOD, I(7), I(3)); }, "[1]"},
        {"{}", "lax 10 - 2.5", [] { return Op(E::SUB, I(10), D(2.5)); }, "[7.5]"},
        {"{}", "lax 1 / 0", [] { return Op(E::DIV, I(1), I(0)); }, "!9"},
        {R"({"a":[1,2]})", "lax $.a + 1", [] { return Op(E::ADD, C({R(), K("a")}), I(1)); }, "!8"},
        {R"({"a":"x"})", "lax $.a + 1", [] { return Op(E::ADD, C({R(), K("a")}), I(1)); }, "!8"},
        {R"({"a":1})", "lax $.b + 1", [] { return Op(E::ADD, C({R(), K("b")}), I(1)); }, "!8"},
        {R"({"a":1})", "strict $.b + 1", [] { return Op(E::ADD, C({R(), K("b")}), I(1)); }, "!8"},
        {"{}", "lax -\"x\"", [] { return Un(E::MINUS, S("x")); }, "!10"},
        {"[1,-2.5]", "lax -$[*]", [] { return Un(E::MINUS, C({R(), AA()})); }, "[-1,2.5]"},
        {"[1,2]", "lax -$", [] { return Un(E::MINUS, R()); }, "[-1,-2]"},
        {"[1,\"x\"]", "lax +$", [] { return Un(E::PLUS, R()); }, "!10"},
        {"[1,2]", "lax $[*] ? (@ * 2 > 3)", [] { return C({R(), AA(), F(Op(E::GREATER, Op(E::MUL, At(), I(2)), I(3)))}); },
         "[2]"},
        {R"([1,"x"])", "lax $[*] ? (@ * 2 > 1)", [] { return C({R(), AA(), F(Op(E::GREATER, Op(E::MUL, At(), I(2)), I(1)))}); },
         "[1]"},
        {R"({"a":2})", "lax ($.a + 1).abs()", [] { return C({Op(E::ADD, C({R(), K("a")}), I(1)), M(E::ABS)}); }, "[3]"},
        // Methods.
        {"[-1,2.5,-2.5]", "lax $.abs()", [] { return C({R(), M(E::ABS)}); }, "[1,2.5,2.5]"},
        {"-9223372036854775808", "lax $.abs()", [] { return C({R(), M(E::ABS)}); }, "[9223372036854775808]"},
        {"[1.2,-1.2,3]", "lax $.ceiling()", [] { return C({R(), M(E::CEILING)}); }, "[2,-1,3]"},
        {"[1.2,-2.5,3]", "lax $.floor()", [] { return C({R(), M(E::FLOOR)}); }, "[1,-3,3]"},
        {R"("x")", "lax $.floor()", [] { return C({R(), M(E::FLOOR)}); }, "!6"},
        {R"([[1]])", "lax $.abs()", [] { return C({R(), M(E::ABS)}); }, "!6"},
        {R"(["12.5",3])", "lax $.double()", [] { return C({R(), M(E::DOUBLE)}); }, "[12.5,3]"},
        {"true", "lax $.double()", [] { return C({R(), M(E::DOUBLE)}); }, "!6"},
        {R"("abc")", "lax $.double()", [] { return C({R(), M(E::DOUBLE)}); }, "[0]",
         true},  // PostgreSQL refuses a string that is not a number
        {"[1,2,3]", "lax $.size()", [] { return C({R(), M(E::SIZE)}); }, "[3]"},
        {R"({"a":5})", "lax $.a.size()", [] { return C({R(), K("a"), M(E::SIZE)}); }, "[1]"},
        {R"({"a":5})", "strict $.a.size()", [] { return C({R(), K("a"), M(E::SIZE)}); }, "!3"},
        {R"([1,"a",null,true,{},[]])", "lax $.type()", [] { return C({R(), M(E::TYPE)}); }, R"(["array"])"},
        {R"([1,"a",null,true,{},[],2.5])", "lax $[*].type()", [] { return C({R(), AA(), M(E::TYPE)}); },
         R"(["number","string","null","boolean","object","array","number"])"},
        {R"({"a":1,"b":[2]})", "lax $.keyvalue().key", [] { return C({R(), M(E::KEYVALUE), K("key")}); }, R"(["a","b"])"},
        {R"({"a":1,"b":[2]})", "lax $.keyvalue().value", [] { return C({R(), M(E::KEYVALUE), K("value")}); }, "[1,[2]]"},
        {R"([{"a":1},{"b":2}])", "lax $.keyvalue().key", [] { return C({R(), M(E::KEYVALUE), K("key")}); }, R"(["a","b"])"},
        {"{}", "lax $.keyvalue()", [] { return C({R(), M(E::KEYVALUE)}); }, "[]"},
        {"5", "lax $.keyvalue()", [] { return C({R(), M(E::KEYVALUE)}); }, "!5"},
        {"[5]", "strict $.keyvalue()", [] { return C({R(), M(E::KEYVALUE)}); }, "!5"},
        // Literals, variables, sequences and constructors (not in PostgreSQL 15).
        {"{}", "\"a\\\"b\"", [] { return S("a\"b"); }, R"(["a\"b"])"},
        {"{}", "null", [] { return Nul(); }, "[null]"},
        {"{}", "true", [] { return T(true); }, "[true]"},
        {"{}", "2.5", [] { return D(2.5); }, "[2.5]"},
        {R"({"a":1,"b":2})", "$.a, $.b", [] { return Seq({C({R(), K("a")}), C({R(), K("b")})}); }, "[1,2]", true},
        {R"({"a":1,"b":"x"})", "($.a, $.b).type()",
         [] { return C({Seq({C({R(), K("a")}), C({R(), K("b")})}), M(E::TYPE)}); }, R"(["number","string"])", true},
        {R"({"a":1,"b":"x"})", "($.a, $.b) + 1", [] { return Op(E::ADD, Seq({C({R(), K("a")}), C({R(), K("b")})}), I(1)); },
         "!8", true},
        {R"({"a":1})", "[$.a, 2]", [] { return Arr(Seq({C({R(), K("a")}), I(2)})); }, "[[1,2]]", true},
        {R"({"a":1})", "[]", [] { return Arr(nullptr); }, "[[]]", true},
        {R"({"a":1})", "[$.b]", [] { return Arr(C({R(), K("b")})); }, "[[]]", true},
        {R"({"a":1})", "strict [$.b]", [] { return Arr(C({R(), K("b")})); }, "!2", true},
        {R"([1,2])", "[$[*]][last]", [] { return C({Arr(C({R(), AA()})), Sub({{Last(), nullptr}})}); }, "[2]", true},
        {R"({"a":1})", "{x: $.a, y: \"s\"}", [] { return Obj({{"x", C({R(), K("a")})}, {"y", S("s")}}); },
         R"([{"x":1,"y":"s"}])", true},
        {R"({"a":1})", "{x: $.a}.x", [] { return C({Obj({{"x", C({R(), K("a")})}}), K("x")}); }, "[1]", true},
        {"[1,2]", "{x: $[*]}", [] { return Obj({{"x", C({R(), AA()})}}); }, "!8", true},
        {"[1,2]", "{}", [] { return Obj({}); }, "[{}]", true},
    };
}

}  // namespace

// Every row on our executor.
TEST_F(JsonpathExecutor, Rows) {
    for (const SLigne& l : Lignes()) {
        NouveauPath();
        const bool bStrict = std::strncmp(l.pszPath, "strict", 6) == 0;
        const std::string sObtenu = sResultat(l.pfnArbre(), !bStrict, l.pszJson);
        const std::string sAttendu = l.pszAttendu;
        if (sAttendu[0] == '!' || sObtenu[0] == '!') {
            EXPECT_EQ(sObtenu, sAttendu) << l.pszPath << " on " << l.pszJson;
            continue;
        }
        CXError clErreur(&gstMyModuleInfo28);
        const CJsonNodeBase* a = JsonNodeParse(sObtenu.c_str(), clErreur, m_clDocuments);
        const CJsonNodeBase* b = JsonNodeParse(l.pszAttendu, clErreur, m_clDocuments);
        ASSERT_NE(a, nullptr) << sObtenu << " from " << l.pszPath;
        ASSERT_NE(b, nullptr) << l.pszAttendu;
        EXPECT_TRUE(bMemeValeur(a, b)) << l.pszPath << " on " << l.pszJson << ": " << sObtenu << ", expected "
                                       << l.pszAttendu;
    }
}

// The rows' expectations against PostgreSQL 15 (jsonb_path_query_array, an
// error as "!"), when the fixture cluster runs.
TEST_F(JsonpathExecutor, RowsAgainstPostgreSQL) {
    const char* pszPort = std::getenv("KV_PG_PORT");
    if (!pszPort || !*pszPort) GTEST_SKIP() << "no PostgreSQL cluster (run through the sql.jsonpath.pg test)";
    std::string sSql =
        "CREATE FUNCTION pg_temp.q(j text, p text) RETURNS text LANGUAGE plpgsql AS $f$ BEGIN "
        "RETURN jsonb_path_query_array(j::jsonb, p::jsonpath)::text; "
        "EXCEPTION WHEN others THEN RETURN '!'; END $f$;\n";
    std::vector<const SLigne*> tab;
    const std::vector<SLigne> lignes = Lignes();
    for (const SLigne& l : lignes) {
        if (l.bLocal) continue;
        tab.push_back(&l);
        sSql += "SELECT pg_temp.q($j$" + std::string(l.pszJson) + "$j$, $p$" + l.pszPath + "$p$);\n";
    }
    std::string sSortie;
    ASSERT_TRUE(bPeerCommandeSurFichier(
        "psql -h 127.0.0.1 -p " + std::string(pszPort) + " -U postgres -qAt -v ON_ERROR_STOP=1 -f", sSql, sSortie));
    std::vector<std::string> tabPG;
    for (size_t i = 0, j; i < sSortie.size(); i = j + 1) {
        j = sSortie.find('\n', i);
        if (j == std::string::npos) j = sSortie.size();
        tabPG.push_back(sSortie.substr(i, j - i));
    }
    ASSERT_EQ(tabPG.size(), tab.size()) << sSortie;
    for (size_t i = 0; i < tab.size(); ++i) {
        const std::string sAttendu = tab[i]->pszAttendu;
        if (sAttendu[0] == '!' || tabPG[i] == "!") {
            EXPECT_EQ(tabPG[i][0], sAttendu[0]) << tab[i]->pszPath << " on " << tab[i]->pszJson << ": " << tabPG[i];
            continue;
        }
        CXError clErreur(&gstMyModuleInfo28);
        const CJsonNodeBase* a = JsonNodeParse(tabPG[i].c_str(), clErreur, m_clDocuments);
        const CJsonNodeBase* b = JsonNodeParse(tab[i]->pszAttendu, clErreur, m_clDocuments);
        ASSERT_NE(a, nullptr) << tabPG[i];
        ASSERT_NE(b, nullptr) << tab[i]->pszAttendu;
        EXPECT_TRUE(bMemeValeur(a, b)) << tab[i]->pszPath << " on " << tab[i]->pszJson << ": PostgreSQL " << tabPG[i]
                                       << ", expected " << tab[i]->pszAttendu;
    }
}
