// The list in blocks the views keep their rows and items in: nothing until
// the first element, elements that stay in place as it grows, emptied and
// filled again, given the elements of a deque.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "host/db/moteur/SuiteDB.h"

TEST(SuiteDB, EmptyGrowsInPlaceAndEmptiesAgain) {
    kvdb::CSuiteDB<std::string> s;
    EXPECT_TRUE(s.empty());
    EXPECT_EQ(s.size(), 0u);
    EXPECT_EQ(s.begin(), s.end());
    s.push_back("a");
    const std::string* pPremier = &s[0];
    for (int i = 0; i < 1000; ++i) s.emplace_back(std::to_string(i));
    EXPECT_EQ(pPremier, &s[0]);  // a deque never moves its elements
    EXPECT_EQ(s.size(), 1001u);
    EXPECT_EQ(s[1000], "999");
    std::vector<std::string> v(s.begin(), s.end());
    EXPECT_EQ(v.size(), 1001u);
    s.clear();
    EXPECT_TRUE(s.empty());
    EXPECT_EQ(s.begin(), s.end());
    s.resize(3);
    EXPECT_EQ(s.size(), 3u);
    EXPECT_EQ(s[2], "");
    s.resize(0);
    EXPECT_TRUE(s.empty());
    s = std::deque<std::string>{"x", "y"};
    EXPECT_EQ(s.size(), 2u);
    EXPECT_EQ(s[1], "y");
}
