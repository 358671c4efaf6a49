// The parts of one parsed tree released on several threads (the test the
// ThreadSanitizer build runs of the parser's tests: compiled there without
// the others).
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "base/strings/kldstr.h"
#include "xml/json/tests/JSONTestOutils.h"
#include "xml/json/tests/ParserJSONTest.h"

TEST_F(ParserJSON, NodesOfOneTreeReleasedOnSeveralThreads) {
    // Each thread drops its own part of one parsed tree; the tree's memory
    // goes with the last part, whichever thread drops it.
    std::string s = "[";
    for (int i = 0; i < 8; ++i) s += std::string(i ? "," : "") + "{\"a\":[1,2,3],\"b\":\"texte\",\"c\":{\"d\":null}}";
    s += "]";
    for (int nEssai = 0; nEssai < 20; ++nEssai) {
        SAnalyseJSON r;
        AnalyseJSON(s, r);
        ASSERT_TRUE(r.bOk && r.pclArbre);
        ITableauJSON* piTableau = r.pclArbre->vpiGetTableau();
        std::vector<IElementJSON*> vParts;
        for (int i = 0; i < piTableau->vnGetNbElement(); ++i) vParts.push_back(piTableau->vpiGetValeurElement(i));
        piTableau->vRelease();
        std::vector<std::thread> vFils;
        for (IElementJSON* pi : vParts) {
            vFils.emplace_back([pi] {
                CXYString<char> sTexte;
                EXPECT_TRUE(pi->vbGetJSON(sTexte, nullptr));
                pi->vRelease();
            });
        }
        JSON_LibereNoeud(r.pclArbre);
        r.pclArbre = nullptr;
        for (std::thread& t : vFils) t.join();
    }
}
