// The PDF417 tables built once when several threads start at once (the test
// the ThreadSanitizer build runs of the PDF417 tests: compiled there without
// the others).
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "barcodes/matrix/CodePDF417.h"
#include "barcodes/matrix/tests/FixtureMatrix.h"
#include "barcodes/matrix/tests/PDF417Test.h"

// The tables built on first use (the correction coefficients, the reverse
// of the pattern table) are built once when several threads start at once.
TEST_F(PDF417, TablesConstruitesUneFois) {
    std::vector<std::vector<int>> vResultats(4);
    std::vector<std::thread> vThreads;
    for (size_t t = 0; t < vResultats.size(); ++t)
        vThreads.emplace_back([&vResultats, t] {
            barcessai::CReglagesEssai r;
            CCodePDF417 c(&r);
            c.nSetChaine(L"THREADS");
            if (c.vnGenereSequence() == 0) vResultats[t].assign(c.m_pnCodeWord, c.m_pnCodeWord + c.m_nNbCodeWord);
            vResultats[t].push_back(c._nReadCodeWord(PDF417_BITS[929 + 500], 1));
        });
    for (std::thread& th : vThreads) th.join();
    EXPECT_EQ(vResultats[0].back(), 500);
    for (const auto& v : vResultats) EXPECT_EQ(v, vResultats[0]);
}
