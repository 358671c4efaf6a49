// The intrusive list: insertion before and after a node, unlinking by
// destruction, and the two ways of emptying a list (first first, last
// first with the count), including nodes whose destructor takes other
// nodes of the same list with them.
#include "base/containers/ZList.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A node that records its number in a shared log when destroyed.
struct CNoeudEssai : CZList {
    CNoeudEssai(int n, std::vector<int>* pv) : nNum(n), pvJournal(pv) {}
    ~CNoeudEssai() override { pvJournal->push_back(nNum); }
    int nNum;
    std::vector<int>* pvJournal;
};

// The numbers of a list walked forwards, checked against a backward walk.
std::vector<int> Contenu(const CZList& tete) {
    std::vector<int> v, w;
    for (CZList* p = tete.pclSuivant(); p != &tete; p = p->pclSuivant()) v.push_back(static_cast<CNoeudEssai*>(p)->nNum);
    for (CZList* p = tete.pclPrecedent(); p != &tete; p = p->pclPrecedent())
        w.insert(w.begin(), static_cast<CNoeudEssai*>(p)->nNum);
    EXPECT_EQ(v, w) << "forward and backward links disagree";
    return v;
}

}  // namespace

TEST(ZList, InsertBeforeHeadAppendsAndAfterHeadPrepends) {
    std::vector<int> vJournal;
    CZList tete;
    EXPECT_TRUE(tete.bSeul());
    auto* p1 = new CNoeudEssai(1, &vJournal);
    auto* p2 = new CNoeudEssai(2, &vJournal);
    auto* p3 = new CNoeudEssai(3, &vJournal);
    tete.InsereAvant(p1);
    tete.InsereAvant(p2);
    tete.InsereApres(p3);
    EXPECT_EQ(Contenu(tete), (std::vector<int>{3, 1, 2}));
    // Inserting a linked node moves it.
    tete.InsereAvant(p3);
    EXPECT_EQ(Contenu(tete), (std::vector<int>{1, 2, 3}));
    // Before a middle node.
    auto* p4 = new CNoeudEssai(4, &vJournal);
    p2->InsereAvant(p4);
    EXPECT_EQ(Contenu(tete), (std::vector<int>{1, 4, 2, 3}));
    delete p4;  // unlinks itself
    EXPECT_EQ(Contenu(tete), (std::vector<int>{1, 2, 3}));
    tete.DeleteAll();
    EXPECT_TRUE(tete.bSeul());
    EXPECT_EQ(vJournal, (std::vector<int>{4, 1, 2, 3}));
}

TEST(ZList, DeleteAllFromEndDeletesLastFirstAndCounts) {
    std::vector<int> vJournal;
    CZList tete;
    EXPECT_EQ(tete.DeleteAllFromEnd(), 0);
    for (int i = 1; i <= 4; ++i) tete.InsereAvant(new CNoeudEssai(i, &vJournal));
    EXPECT_EQ(tete.DeleteAllFromEnd(), 4);
    EXPECT_TRUE(tete.bSeul());
    EXPECT_EQ(vJournal, (std::vector<int>{4, 3, 2, 1}));
}

namespace {
// A node whose destructor also deletes the node it was given.
struct CNoeudEntraine : CNoeudEssai {
    CNoeudEntraine(int n, std::vector<int>* pv, CZList* pAutre) : CNoeudEssai(n, pv), pclAutre(pAutre) {}
    ~CNoeudEntraine() override { delete pclAutre; }
    CZList* pclAutre;
};
}  // namespace

TEST(ZList, NodesTakenAlongByADestructorAreCountedOnce) {
    std::vector<int> vJournal;
    CZList tete;
    auto* p1 = new CNoeudEssai(1, &vJournal);
    tete.InsereAvant(p1);
    tete.InsereAvant(new CNoeudEssai(2, &vJournal));
    tete.InsereAvant(new CNoeudEntraine(3, &vJournal, p1));
    EXPECT_EQ(tete.DeleteAllFromEnd(), 2);
    EXPECT_TRUE(tete.bSeul());
    EXPECT_EQ(vJournal, (std::vector<int>{1, 3, 2}));
}
