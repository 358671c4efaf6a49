// The table's Qt controller in an open window (offscreen): a right press
// typed with QTest on a row of the data area is the table's own right
// button (a table without context menu keeps its selection, a press on the
// selected row never starts input), and a column resized through the
// controller takes the dragged edge's position and the column in that
// order.
#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QWidget>
#include <algorithm>
#include <string>
#include <vector>

#include "gui/champ/tests/FenetreOuverteEssai.h"
#include "gui/draw/InfoDessin.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/fenetre/VueBase_QT.h"
#include "gui/table/ChampTable.h"
#include "gui/table/ControleurChampTable_QT.h"
#include "gui/table/tests/TableEssai.h"
#include "gui/tablelogic/ColonneDeTable.h"

namespace test_controleur_champ_table {

// A table whose context-menu setting the test gives.
class CTableMenu : public kvtableessai::CTableEssai {
public:
    void SetMenu(const wchar_t* psz) { m_sMenuContextuel.Set(psz); }
};

class ControleurTable : public kvchampessai::CFenetreOuverteEssai {
protected:
    void SetUp() override {
        CFenetreOuverteEssai::SetUp();
        QWidget* pFenetre = OuvreFenetre(400, 300).pGetFenetre();
        pFenetre->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(pFenetre));
    }
    // Two edit columns of 100 pixels, four rows, input mode 3, row 0
    // selected and focused.
    CTableMenu* pclTable() {
        auto* p = new CTableMenu();
        EXPECT_GE(p->hResInit(), 0);
        p->SetName(L"TABLE_Controleur");
        p->SetSaisieAuto(false);
        kvchampessai::PlaceChamp(p, 10, 10, 360, 220);
        p->SetQWID(0x7D00);
        for (int i = 0; i < 2; ++i) {
            CColonneDeTable* pcl = p->ColonneAjoute((L"C" + std::to_wstring(i)).c_str(), 2);
            EXPECT_NE(pcl, nullptr);
            pcl->SetQWID(0x7D10 + static_cast<uint64_t>(i));
        }
        m_pclFen->vAddChampEx(p, 0);
        p->nRelease();
        EXPECT_TRUE(p->vbCreeALEcranGenerique(CInfoCreationFen(m_pclFen->pGetFenetre()), 1, nullptr, nullptr));
        for (int i = 0; i < 2; ++i) p->ColonneChangeLargeur(i, 100);
        for (const wchar_t* psz : {L"a\tb", L"c\td", L"e\tf", L"g\th"}) p->xnTableAjoute_55(psz, 0x80);
        p->__SetActionPossible(3);
        p->ListeSelectNL(0);
        p->DonneFocusElement(0, 0);
        return p;
    }
    // The widget point of the middle of a cell (client coordinates of the
    // table shifted by its client area's offset).
    static QPoint ptCellule(CChampTable& cl, int64_t nLigne, int nCol) {
        tagRECT rcLigne{}, rcCol{};
        cl.GetRectAffichageTable(nLigne, &rcLigne);
        cl.GetRectColonneEx(nCol, &rcCol, 0);
        const int x = (rcCol.left + rcCol.right) / 2, y = (rcLigne.top + rcLigne.bottom) / 2;
        EXPECT_EQ(cl.nElemFromPos(x, y), nLigne);
        CInfoDessin clDessin;
        tagRECT rc{0, 0, 0, 0};
        CVueBase_QT::s_bCalculeOffsetZoneClient(&cl, &clDessin, &rc);
        return QPoint(x + clDessin.nGetOffsetX(), y + clDessin.nGetOffsetY());
    }
    static std::vector<long> Selection(CChampTable& cl) {
        std::vector<long> v;
        for (long i = 0; cl.nListeSelect(i) >= 0; ++i) v.push_back(cl.nListeSelect(i));
        std::sort(v.begin(), v.end());
        return v;
    }
    static void ClicDroit(CChampTable& cl, int64_t nLigne, int nCol) {
        const QPoint pt = ptCellule(cl, nLigne, nCol);
        QTest::mousePress(cl.pGetWidget(), Qt::RightButton, Qt::NoModifier, pt);
        QTest::mouseRelease(cl.pGetWidget(), Qt::RightButton, Qt::NoModifier, pt);
    }
};

}  // namespace test_controleur_champ_table

using namespace test_controleur_champ_table;

// The right button on a row: with "<NO CONTEXT MENU>" (any case) the
// selection stays; otherwise the row under the point becomes the selected,
// focused row. A right press on the selected row of a focused table in
// mode 3 (where a second left click starts input) leaves input off.
TEST_F(ControleurTable, ClicDroitDansLaZoneDeDonnees) {
    CTableMenu* p = pclTable();
    ASSERT_TRUE(p->bSetFocus(2, nullptr));
    p->SetMenu(L"<No Context Menu>");
    ClicDroit(*p, 2, 0);
    EXPECT_EQ(Selection(*p), (std::vector<long>{0}));
    EXPECT_EQ(p->nGetLigneFocus(), 0);
    p->SetMenu(L"");
    ClicDroit(*p, 2, 1);
    EXPECT_EQ(Selection(*p), (std::vector<long>{2}));
    EXPECT_EQ(p->nGetLigneFocus(), 2);
    EXPECT_FALSE(p->vbEnSaisie());
    ClicDroit(*p, 2, 1);
    EXPECT_EQ(Selection(*p), (std::vector<long>{2}));
    EXPECT_FALSE(p->vbEnSaisie());
}

// The controller's resize takes the position of the dragged right edge
// first, then the column: column 1 (after column 0's 100 pixels) dragged
// to 100 + 150 from the table's left edge is 150 wide; a position that
// would leave less than 4 pixels gives the column's minimum width (14 by
// default), and 4 pixels for a column whose minimum is below that; a
// column outside the table's changes nothing.
TEST_F(ControleurTable, RedimensionColonneParLeControleur) {
    CTableMenu* p = pclTable();
    auto* pclCtrl = dynamic_cast<CControleurChampTable_QT*>(p->pclGetControleur());
    ASSERT_NE(pclCtrl, nullptr);
    tagRECT rcCol{};
    p->GetRectColonneEx(1, &rcCol, 0);
    const int nGauche = rcCol.left;
    EXPECT_EQ(pclCtrl->eOnKVResizeColTable(nGauche + 150, 1), 0);
    EXPECT_EQ(p->pclGetColonneByCreateOrder(1)->nGetLargeurColAPI(), 150);
    EXPECT_EQ(p->pclGetColonneByCreateOrder(0)->nGetLargeurColAPI(), 100);
    CColonneDeTable* pclCol1 = p->pclGetColonneByCreateOrder(1);
    ASSERT_EQ(pclCol1->nGetLargeurMinEcr(), 14);
    pclCtrl->eOnKVResizeColTable(nGauche + 1, 1);
    EXPECT_EQ(pclCol1->nGetLargeurColAPI(), 14);
    pclCol1->SetLargeurMinEcr(0);
    for (int nDelta : {1, 3, -40}) {
        pclCtrl->eOnKVResizeColTable(nGauche + 150, 1);
        pclCtrl->eOnKVResizeColTable(nGauche + nDelta, 1);
        EXPECT_EQ(pclCol1->nGetLargeurColAPI(), 4) << nDelta;
    }
    pclCtrl->eOnKVResizeColTable(nGauche + 5, 1);
    EXPECT_EQ(pclCol1->nGetLargeurColAPI(), 5);
    pclCtrl->eOnKVResizeColTable(nGauche + 150, 2);
    pclCtrl->eOnKVResizeColTable(1, -1);
    EXPECT_EQ(pclCol1->nGetLargeurColAPI(), 5);
    EXPECT_EQ(p->pclGetColonneByCreateOrder(0)->nGetLargeurColAPI(), 100);
}
