// Saved rows of a direct-access list: one row with its counted element, and
// the array of a selection's rows.
#include <gtest/gtest.h>

#include <vector>

#include "gui/listes/ElemListe.h"
#include "gui/listes/LigneSaved.h"

namespace lignesaved {

// The owner of the elements: notes the position of every record it frees.
class CProprietaireEssai : public IProprietaireElemListe {
public:
    void vLibereElemListe(STElemListe& stElem) override {
        m_tabLiberes.push_back(stElem.nPosFichier);
        stElem.nPosFichier = -1;
    }
    // A new element (one reference, the caller's) with a saved position.
    CElemListe* pclElement(int32_t hPosition) {
        CElemListe* pcl = new CElemListe(this);
        pcl->SetPosition(hPosition);
        return pcl;
    }
    std::vector<int32_t> m_tabLiberes;
};

TEST(LigneSaved, LigneEtElement) {
    CProprietaireEssai clProprietaire;
    CElemListe* pclA = clProprietaire.pclElement(42);
    CElemListe* pclB = clProprietaire.pclElement(43);
    {
        CLigneSaved cl;
        EXPECT_FALSE(cl.bExiste());
        EXPECT_EQ(cl.hGetCtxPosition(), -1);
        // An empty record does not gain a row by SetNumLigne.
        cl.SetNumLigne(5);
        EXPECT_FALSE(cl.bExiste());
        EXPECT_FALSE(cl.bEstPos(5));

        cl.Set(pclA, 2);
        EXPECT_EQ(pclA->nGetRefCount(), 2);
        EXPECT_TRUE(cl.bEstPos(2));
        EXPECT_EQ(cl.hGetCtxPosition(), 42);
        cl.SetNumLigne(5);
        EXPECT_TRUE(cl.bEstPos(5));
        EXPECT_FALSE(cl.bEstPos(2));

        // The same element again keeps it alive; another one replaces it.
        cl.Set(pclA, 5);
        EXPECT_EQ(pclA->nGetRefCount(), 2);
        cl.ChangeElemListe(pclB);
        EXPECT_EQ(pclA->nGetRefCount(), 1);
        EXPECT_EQ(pclB->nGetRefCount(), 2);
        EXPECT_TRUE(cl.bEstPos(5)) << "the row is kept";
        EXPECT_EQ(cl.hGetCtxPosition(), 43);

        // -1 forgets the row; negative rows are never positions.
        cl.SetNumLigne(-1);
        EXPECT_FALSE(cl.bExiste());
        EXPECT_EQ(cl.hGetCtxPosition(), -1);
        cl.Set(pclB, -5);
        EXPECT_TRUE(cl.bExiste());
        EXPECT_FALSE(cl.bEstPos(-5));

        cl.Vide();
        EXPECT_FALSE(cl.bExiste());
        EXPECT_EQ(cl.pclGetElemListe(), nullptr);
        EXPECT_EQ(pclB->nGetRefCount(), 1);
        cl.Set(pclB, 0);
    }
    // The destroyed record gave its reference back; the last release frees
    // each record once, through its owner.
    EXPECT_EQ(pclB->nGetRefCount(), 1);
    EXPECT_TRUE(clProprietaire.m_tabLiberes.empty());
    pclA->nRelease();
    pclB->nRelease();
    EXPECT_EQ(clProprietaire.m_tabLiberes, (std::vector<int32_t>{42, 43}));
}

TEST(LigneSaved, TableauDeLignes) {
    CProprietaireEssai clProprietaire;
    std::vector<CElemListe*> tab;
    for (int32_t h : {10, 11, 12, 13}) tab.push_back(clProprietaire.pclElement(h));
    {
        CTabLigneSaved clTab;
        EXPECT_EQ(clTab.nGetPas(), 20);
        clTab.AjouteElem(tab[0], 3);
        clTab.AjouteElem(tab[1], 7);
        clTab.AjouteElem(tab[2], 5);
        clTab.AjouteElem(tab[3], 7);
        for (CElemListe* pcl : tab) EXPECT_EQ(pcl->nGetRefCount(), 2);

        CElemListe* pcl = nullptr;
        EXPECT_TRUE(clTab.bHavePos(7, &pcl));
        EXPECT_EQ(pcl, tab[1]) << "the first entry on the row";
        EXPECT_FALSE(clTab.bHavePos(4));
        EXPECT_FALSE(clTab.bHavePos(-1));

        // Deleting removes the first entry on the row only, and releases it.
        EXPECT_TRUE(clTab.SupprimeElem(7));
        EXPECT_EQ(tab[1]->nGetRefCount(), 1);
        EXPECT_TRUE(clTab.bHavePos(7, &pcl));
        EXPECT_EQ(pcl, tab[3]);
        EXPECT_FALSE(clTab.SupprimeElem(8));
        EXPECT_EQ(clTab.nGetNbElement(), 3);

        // Rows after 5 move by the offset; 5 itself and rows before stay.
        clTab.OffsetIndice(2, 5);
        EXPECT_TRUE(clTab.bHavePos(9, &pcl));
        EXPECT_EQ(pcl, tab[3]);
        EXPECT_TRUE(clTab.bHavePos(5, &pcl));
        EXPECT_EQ(pcl, tab[2]);
        EXPECT_TRUE(clTab.bHavePos(3));
        EXPECT_FALSE(clTab.bHavePos(7));
        clTab.OffsetIndice(-1, 3);
        EXPECT_TRUE(clTab.bHavePos(4));
        EXPECT_TRUE(clTab.bHavePos(8));
        EXPECT_TRUE(clTab.bHavePos(3));

        clTab.Vide();
        EXPECT_EQ(clTab.nGetNbElement(), 0);
        for (CElemListe* pclElem : tab) EXPECT_EQ(pclElem->nGetRefCount(), 1);
        clTab.AjouteElem(tab[0], 1);
        clTab.AjouteElem(tab[0], 2);
        EXPECT_EQ(tab[0]->nGetRefCount(), 3);
    }
    // The array's destruction releases what it still held.
    EXPECT_EQ(tab[0]->nGetRefCount(), 1);
    EXPECT_TRUE(clProprietaire.m_tabLiberes.empty());
    for (CElemListe* pcl : tab) pcl->nRelease();
    EXPECT_EQ(clProprietaire.m_tabLiberes, (std::vector<int32_t>{10, 11, 12, 13}));
}

// An element whose owner has gone frees nothing when it goes.
TEST(LigneSaved, ElementDetache) {
    CProprietaireEssai clProprietaire;
    CElemListe* pcl = clProprietaire.pclElement(7);
    pcl->DetacheProprietaire();
    pcl->nRelease();
    EXPECT_TRUE(clProprietaire.m_tabLiberes.empty());
}

}  // namespace lignesaved
