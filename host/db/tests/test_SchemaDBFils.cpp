// Table look-ups while another thread adds and drops tables (the test the
// ThreadSanitizer build runs of the schema-change tests: compiled there
// without the others).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <string>
#include <thread>

#include "host/db/BaseDB.h"
#include "host/db/tests/DossierDB.h"
#include "host/db/tests/FixtureSchemaDB.h"

using namespace kvdb;
using namespace kvdbtest;

// Readers look tables up and read their descriptions while another thread
// adds and drops tables (run under the sanitizers and TSan).
TEST(SchemaDB, LookupsWhileTablesAreAdded) {
    CDossierDB d;
    sqlite3* pDb = nullptr;
    auto p = pFixtureSchema(d.s(), &pDb);
    sqlite3_close(pDb);
    std::atomic<bool> bFin{false};
    std::atomic<long> nLus{0};
    std::thread lecteur([&] {
        while (!bFin.load()) {
            const SSchema& s = p->Schema();
            int n = s.nTable(L"T");
            if (n >= 0 && s.tabTables[n].tabRubriques.size() == 3) ++nLus;
            size_t nTaille = s.tabTables.size();
            if (nTaille) (void)s.tabTables[nTaille - 1].sNom.size();
        }
    });
    std::string sErr;
    for (int i = 0; i < 80; ++i) {
        SSchema s;
        ASSERT_TRUE(bAnalyseSchema("table X" + std::to_string(i) + "\nitem a 4\n", &s, &sErr));
        ASSERT_TRUE(p->bCreeTable(std::move(s.tabTables[0]), &sErr)) << sErr;
        if (i % 2) ASSERT_TRUE(p->bSupprimeTable(p->Schema().nTable(L"X" + std::to_wstring(i)), &sErr)) << sErr;
    }
    bFin = true;
    lecteur.join();
    EXPECT_GT(nLus.load(), 0);
    EXPECT_GE(p->Schema().nTable(L"X78"), 0);
    EXPECT_LT(p->Schema().nTable(L"X79"), 0);
}
