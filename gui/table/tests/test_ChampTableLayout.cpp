// The table's rows in its row layout: hidden rows take no room and are never
// hit, and the heights the table changes (its default height, a row's
// height set by program) reach the rectangles the layout keeps.
#include <gtest/gtest.h>

#include "gui/listes/LayoutManagerListe.h"
#include "gui/table/tests/TableEssai.h"

namespace {

using kvtableessai::pTable;

// A table of one column and 5 rows, laid out in a client of 300 × 200.
kvtableessai::PTable pTableLayout() {
    kvtableessai::PTable p = pTable(1, {L"a", L"b", L"c", L"d", L"e"});
    p->SetDimentionInt_NoWindowCall(300, 200);
    p->UpdateGeometry(0, 0);
    EXPECT_NE(p->pclGetLayout(), nullptr);
    return p;
}

TEST(ChampTableLayout, LigneMasqueeSansEtendue) {
    kvtableessai::PTable p = pTableLayout();
    CLayoutManager_Base* pcl = p->pclGetLayout();
    const double h = pcl->dGetTailleFromNumLigne(0);
    ASSERT_GT(h, 0);
    EXPECT_EQ(pcl->dGetPosFromNumLigne(3), 3 * h);
    p->SetLigneFlags(1, p->dwGetLigneFlags(1) | STElemListe::MASQUEE);
    // Row 1 takes no room: the rows after it move up by one row.
    EXPECT_EQ(pcl->dGetTailleFromNumLigne(1), 0);
    EXPECT_EQ(pcl->dGetPosFromNumLigne(2), h);
    EXPECT_EQ(pcl->dGetPosFromNumLigne(4), 3 * h);
    // Never hit: its place belongs to the next row.
    EXPECT_EQ(pcl->vnGetLigneFromPos({5, h}, 0), 2);
    EXPECT_EQ(pcl->vnGetLigneFromPos({5, h - 0.5}, 0), 0);
    EXPECT_EQ(pcl->vclGetTailleTouteLigne(nullptr).cy, 4 * h);
    // Shown again: back in its place.
    p->SetLigneFlags(1, p->dwGetLigneFlags(1) & ~STElemListe::MASQUEE);
    EXPECT_EQ(pcl->dGetPosFromNumLigne(2), 2 * h);
}

TEST(ChampTableLayout, HauteursChangeesParLaTable) {
    kvtableessai::PTable p = pTableLayout();
    ASSERT_FALSE(p->bVivant());
    const double h = p->pclGetLayout()->dGetTailleFromNumLigne(0);
    EXPECT_EQ(p->pclGetLayout()->dGetPosFromNumLigne(3), 3 * h);
    // The default height grows: every row follows.
    const int nAvant = p->nHauteurDefautLigne(0);
    p->SetHauteurLigneSansMarge(p->nGetHauteurLigneDefautKV() + 10);
    const int d = p->nHauteurDefautLigne(0) - nAvant;
    ASSERT_GT(d, 0);
    EXPECT_EQ(p->pclGetLayout()->dGetTailleFromNumLigne(0), h + d);
    EXPECT_EQ(p->pclGetLayout()->dGetPosFromNumLigne(3), 3 * (h + d));
    // A row's height set by program, the table not shown (the row keeps the
    // table's row separator).
    const double dSeparateur = h - nAvant;
    p->_vSetHauteurLigne(1, 50, 0);
    EXPECT_EQ(p->pclGetLayout()->dGetTailleFromNumLigne(1), 50 + dSeparateur);
    EXPECT_EQ(p->pclGetLayout()->dGetPosFromNumLigne(3), 2 * (h + d) + 50 + dSeparateur);
    EXPECT_EQ(p->pclGetLayout()->vnGetLigneFromPos({5, h + d + 49}, 0), 1);
}

}  // namespace
