// The grammar's SQL/JSON calls parsed from SQL text: each form's node kind,
// class, clauses and the SQL text it writes back, which parses again into
// the same text; PASSING names; nothing left on the parser's lists.
#include <gtest/gtest.h>

#include <string>
#include <cxxabi.h>
#include <cstdlib>
#include <typeinfo>

#include "base/strings/kldstr.h"
#include "sql/analyse/ParserSql.h"
#include "sql/erreurs/GestionErreur.h"
#include "sql/fonctions/FonctionAgregat.h"
#include "sql/fonctionsjson/FonctionJSONArrayQuery.h"
#include "sql/fonctionsjson/FonctionJSONExists.h"
#include "sql/fonctionsjson/FonctionJSONObject.h"
#include "sql/fonctionsjson/FonctionJSONQuery.h"
#include "sql/fonctionsjson/FonctionJSONValue.h"
#include "sql/module/ErreurSQL.h"
#include "sql/fonctions/tests/AnalyseAppels.h"
#include "sql/noeuds/tests/FixtureNoeuds.h"
#include "sql/requetes/CommandeSql.h"
#include "sql/requetes/InfoSelect.h"

namespace {

// Each test parses a whole SELECT through CAnalyse and looks at the node of its first column, or
// at the error that stopped the parse. The table test checks the node's code, its class and the
// SQL it writes, then parses that SQL again and expects the same text. It also requires the parser
// to end with nothing pending, so that each node built has found its place in the tree.
class ParserJSON : public CFixtureNoeuds {};

using kvtest::CAnalyse;
using kvtest::sSQL;

// Drops the high part of each wide character, which is enough for the plain ASCII of the failure
// messages.
std::string sEtroit(const std::wstring& s) { return std::string(s.begin(), s.end()); }

// The class of a node.
std::string sClasse(const COpExpression* pcl) {
    // typeid on the dereferenced pointer gives the dynamic class, so pcl must not be null. The
    // status in n is not read because a failure already shows as a null result, rendered "?". The
    // demangled name is malloc'ed and has to be freed; free accepts null.
    int n = 0;
    char* psz = abi::__cxa_demangle(typeid(*pcl).name(), nullptr, nullptr, &n);
    std::string s = psz ? psz : "?";
    std::free(psz);
    return s;
}

TEST_F(ParserJSON, ChaqueFormeConstruitSonNoeud) {
    // The expected text is the normal spelling, not the input: ":" and KEY come back as VALUE, and
    // strings gain an L prefix. JSON_ARRAY over a subquery builds another class, with code 58,
    // than JSON_ARRAY over a list, with 186.
    struct {
        const wchar_t* pszAppel;
        int eOp;
        const char* pszClasse;
        const wchar_t* pszSQL;
    } tab[] = {
        {L"JSON_OBJECT()", 184, "CFonctionJSONObject", L"JSON_OBJECT() "},
        {L"JSON_OBJECT('a' : b, 'c' VALUE d, KEY 'e' VALUE 1 ABSENT ON NULL)", 184, "CFonctionJSONObject",
         L"JSON_OBJECT( L'a' VALUE  b , L'c' VALUE  d , L'e' VALUE  1 ABSENT ON NULL) "},
        {L"JSON_ARRAY()", 186, "CFonctionJSONArray", L"JSON_ARRAY() "},
        {L"JSON_ARRAY(a, 'x', 2 NULL ON NULL)", 186, "CFonctionJSONArray", L"JSON_ARRAY( a , L'x', 2 NULL ON NULL) "},
        {L"JSON_ARRAY(SELECT b FROM U)", 58, "CFonctionJSONArrayQuery",
         L"JSON_ARRAY( SELECT b  \r\nFROM U ) "},
        {L"JSON_ARRAY(SELECT b FROM U NULL ON NULL)", 58, "CFonctionJSONArrayQuery",
         L"JSON_ARRAY( SELECT b  \r\nFROM U  NULL ON NULL) "},
        {L"JSON_OBJECTAGG(k : v)", 185, "CFonctionAgregat", L"JSON_OBJECTAGG(  k  VALUE  v ) "},
        {L"JSON_ARRAYAGG(a ABSENT ON NULL)", 187, "CFonctionAgregat", L"JSON_ARRAYAGG(  a  ABSENT ON NULL) "},
        {L"JSON_ARRAYAGG(1 NULL ON NULL)", 187, "CFonctionAgregat", L"JSON_ARRAYAGG(  1 NULL ON NULL) "},
        {L"JSON_VALUE(j, '$.a')", 190, "CFonctionJSONValue", L"JSON_VALUE( j , L'$.a') "},
        {L"JSON_VALUE(j, '$.a' PASSING 1 AS x, b AS y RETURNING INTEGER DEFAULT 0 ON EMPTY NULL ON ERROR)", 190,
         "CFonctionJSONValue",
         L"JSON_VALUE( j , L'$.a' PASSING  1 AS x,  b AS y RETURNING INTEGER DEFAULT  0 ON EMPTY NULL ON ERROR) "},
        {L"JSON_QUERY(j, {p} WITH CONDITIONAL WRAPPER EMPTY ARRAY ON ERROR)", 191, "CFonctionJSONQuery",
         L"JSON_QUERY( j ,{p}  WITH CONDITIONAL WRAPPER EMPTY ARRAY ON ERROR) "},
        {L"JSON_EXISTS(j, '$.a' TRUE ON ERROR)", 189, "CFonctionJSONExists", L"JSON_EXISTS( j , L'$.a' TRUE ON ERROR) "},
    };
    for (auto& c : tab) {
        const std::wstring sAppel = c.pszAppel;
        CAnalyse a(L"SELECT " + sAppel + L" FROM T");
        // An assertion, because the node read next exists only after a successful parse; the first
        // form that fails ends the test.
        ASSERT_TRUE(a.bOk) << a.clErreurs.pszGetMessage() << " : " << sEtroit(sAppel);
        COpExpression* pcl = a.pclPremierSelect();
        ASSERT_NE(pcl, nullptr) << sEtroit(sAppel);
        EXPECT_EQ(pcl->eGetOp(), c.eOp) << sEtroit(sAppel);
        EXPECT_EQ(sClasse(pcl), c.pszClasse) << sEtroit(sAppel);
        EXPECT_EQ(sSQL(pcl), c.pszSQL) << sEtroit(sAppel);
        // The parser keeps nodes on a list while it builds. Zero here means that none was left
        // there after the parse.
        EXPECT_EQ(a.clParser.nGetNbOpExpression(), 0) << sEtroit(sAppel);
        EXPECT_TRUE(a.clParser.bObjetsVides()) << sEtroit(sAppel);
        // The text written back parses into a node that writes it again.
        CAnalyse b(L"SELECT " + std::wstring(c.pszSQL) + L" FROM T");
        ASSERT_TRUE(b.bOk) << b.clErreurs.pszGetMessage() << " : " << sEtroit(c.pszSQL);
        COpExpression* pclRelu = b.pclPremierSelect();
        ASSERT_NE(pclRelu, nullptr) << sEtroit(c.pszSQL);
        EXPECT_EQ(pclRelu->eGetOp(), c.eOp) << sEtroit(c.pszSQL);
        // The written text is a fixed point: the spelling may change from the call to its first
        // output, but no more after that.
        EXPECT_EQ(sSQL(pclRelu), c.pszSQL) << sEtroit(c.pszSQL);
    }
}

// A name passed twice is error 94 at the second, and the parse ends.
TEST_F(ParserJSON, PassingNomRepete) {
    CAnalyse a(L"SELECT JSON_VALUE(j, '$.a' PASSING 1 AS x, 2 AS x) FROM T");
    EXPECT_FALSE(a.bOk);
    EXPECT_EQ(a.clErreurs.nGetDerniereErreur(), 94);
    // Counting from 0, the second x is character 48 and the first is 40. The name is one character
    // long, so left and right are equal.
    EXPECT_EQ(a.clErreurs.stGetPosition().left, 48);
    EXPECT_EQ(a.clErreurs.stGetPosition().right, 48);
}

}  // namespace
