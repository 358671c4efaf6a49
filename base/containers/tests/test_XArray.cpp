// CXArray::Add: shared copies of the texts, the capacity grown to count +
// step + 1 when it is full, the new element's index.
#include <gtest/gtest.h>

#include "base/containers/XArray.h"
#include "base/strings/kldstr.h"
#include <vector>

#include "base/testing/TestSupport.h"

namespace {

class XArray : public CFixtureServices {};

TEST_F(XArray, AddGrowsByTheStepAndSharesTheTexts) {
    struct SCas {
        int nPas;
        std::vector<int> vCapacites;  // after each of five additions
    };
    for (const SCas& c : {SCas{1, {2, 2, 4, 4, 6}}, SCas{0, {1, 2, 3, 4, 5}}, SCas{3, {4, 4, 4, 4, 8}}}) {
        CXArray<CXYString<wchar_t>> tab(c.nPas);
        CXYString<wchar_t> s(L"texte");
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(tab.Add(s), i);
            EXPECT_EQ(tab.nGetCapacite(), c.vCapacites[static_cast<size_t>(i)]) << "step " << c.nPas << " add " << i;
        }
        ASSERT_EQ(tab.GetSize(), 5);
        // A shared copy: the same characters, the source's buffer.
        EXPECT_EQ(tab[4].pszGet(), s.pszGet());
        tab.RemoveAll();
        EXPECT_EQ(tab.GetSize(), 0);
    }
}

}  // namespace
