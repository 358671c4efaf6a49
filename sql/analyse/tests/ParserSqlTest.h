// The fixture of the parse driver's tests, shared by the files that hold
// them (test_ParserSql.cpp, test_ParserSqlFils.cpp): the SQL services and
// the parser lock. One class, so that their tests make one suite.
#pragma once
#include "sql/module/SectionCritique.h"
#include "sql/testing/FixtureServicesSQL.h"

class ParserSql : public CFixtureServicesSQL {
protected:
    static void SetUpTestSuite() {
        CFixtureServicesSQL::SetUpTestSuite();
        SectionCritique_Init();
    }
    static void TearDownTestSuite() {
        SectionCritique_Term();
        CFixtureServicesSQL::TearDownTestSuite();
    }
};
