// A tree of the greatest depth the parser allows, written and copied on a
// thread of its own (the test the ThreadSanitizer build runs of the
// expression tests: compiled there without the others).
#include <gtest/gtest.h>

#include <thread>

#include "base/strings/kldstr.h"
#include "sql/analyse/ParserSql.h"
#include "sql/expressions/OpExpression.h"
#include "sql/expressions/tests/FixtureExpressions.h"

namespace {

// The deepest tree the grammar lets through: its recursive walks (SQL text,
// duplication, release) fit in the default stack of a new thread.
TEST_F(Expressions, ArbreDeProfondeurMaximale) {
    std::thread t([] {
        COpExpression* p = new COpFeuille(OPCOL, L"a");
        for (int i = 1; i < CParserSql::PROFONDEUR_MAX; ++i)
            p = new COpExpression(OPOR, p, new COpFeuille(OPLIT, L"1"), nullptr);
        p->AddRef();
        CXYString<wchar_t> s;
        EXPECT_TRUE(p->vbGetSQL(&s, nullptr, CGetSqlFlags()));
        EXPECT_GT(s.nGetLength(), 3 * CParserSql::PROFONDEUR_MAX);
        COpExpression* d = p->Duplique(0, 0);
        d->AddRef();
        d->dwRelease();
        p->dwRelease();
    });
    t.join();
}

}  // namespace
