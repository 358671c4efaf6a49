// Smoke tests of the regular-expression objects.
#include <gtest/gtest.h>

#include "base/regex/RegExp.h"

TEST(RegExpObjet, Essentiel) {
    CRegExp r;
    ASSERT_EQ(r.nCompile(L"a+"), 0);
    EXPECT_TRUE(r.bMatch(L"aaa"));
    EXPECT_FALSE(r.bMatch(L"aab"));
    EXPECT_EQ(r.nMatch(L"aab", 0, 0), 2);
}
