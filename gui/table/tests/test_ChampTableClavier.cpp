// Keyboard navigation of a table in an open window (offscreen): keys typed
// into the edit control of the cell under input (QTest) move the input
// between cells and rows, leave the table, or stay with the control; the
// row and column codes run on the way (a call log); Escape leaves input;
// the arrows move a single selected cell, and a refused target consumes
// the key; keys the table takes do not reach the window, and event code
// that closes the window during a key leaves nothing touched.
#include <gtest/gtest.h>

#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QWidget>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "gui/champ/tests/FenetreOuverteEssai.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/table/ChampTable.h"
#include "gui/table/tests/TableEssai.h"
#include "gui/tablelogic/ColonneDeTable.h"
#include "host/services/HostVM.h"

namespace test_champ_table_clavier {

class TableClavier : public kvchampessai::CFenetreOuverteEssai {
protected:
    void SetUp() override {
        CFenetreOuverteEssai::SetUp();
        QWidget* pFenetre = OuvreFenetre(400, 300).pGetFenetre();
        pFenetre->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(pFenetre));
    }

    // An edit control of the window, before (tab order) or after the table.
    CSaisie* pclSaisie(int nQWID, int y) {
        auto* p = new CSaisie();
        EXPECT_GE(p->hResInit(), 0);
        kvchampessai::PlaceChamp(p, 10, y, 100, 20);
        p->SetQWID(nQWID);
        m_pclFen->vAddChampEx(p, 0);
        p->nRelease();
        EXPECT_TRUE(p->vbCreeALEcranGenerique(CInfoCreationFen(m_pclFen->pGetFenetre()), 1, nullptr, nullptr));
        return p;
    }

    // Three edit columns, nLignes rows "r<i>c<j>", the action mode given,
    // between two edit controls; the row and column codes note themselves
    // in the call log ("T:19", "C1:16" ...), and the row exit code notes
    // the destination row too.
    kvtableessai::CTableEssai* pclTable(int eAction, int nLignes, bool bSaisieAuto = false) {
        m_pclAvant = pclSaisie(0x7B01, 240);
        auto* p = new kvtableessai::CTableEssai();
        EXPECT_GE(p->hResInit(), 0);
        p->SetName(L"TABLE_Clavier");
        p->SetSaisieAuto(false);
        kvchampessai::PlaceChamp(p, 10, 10, 360, 220);
        p->SetQWID(0x7B00);
        for (int i = 0; i < 3; ++i) {
            CColonneDeTable* pcl = p->ColonneAjoute((L"C" + std::to_wstring(i)).c_str(), 2);
            EXPECT_NE(pcl, nullptr);
            pcl->SetQWID(0x7B10 + static_cast<uint64_t>(i));
        }
        m_pclFen->vAddChampEx(p, 0);
        p->nRelease();
        EXPECT_TRUE(p->vbCreeALEcranGenerique(CInfoCreationFen(m_pclFen->pGetFenetre()), 1, nullptr, nullptr));
        m_pclApres = pclSaisie(0x7B02, 270);
        for (int r = 0; r < nLignes; ++r) {
            std::wstring s;
            for (int c = 0; c < 3; ++c) s += (c ? L"\t" : L"") + (L"r" + std::to_wstring(r) + L"c" + std::to_wstring(c));
            p->xnTableAjoute_55(s.c_str(), 0x80);
        }
        p->SetSaisieAuto(bSaisieAuto);
        p->__SetActionPossible(eAction);
        Note(p->qwGetID(), "T", 19);
        Note(p->qwGetID(), "T", 20);
        Note(p->qwGetID(), "T", 33);
        for (int i = 0; i < 3; ++i) {
            Note(p->pclGetColonneByCreateOrder(i)->qwGetID(), "C" + std::to_string(i), 15);
            Note(p->pclGetColonneByCreateOrder(i)->qwGetID(), "C" + std::to_string(i), 16);
        }
        m_pclTable = p;
        return p;
    }
    void Note(uint64_t nId, const std::string& sNom, int nEve) {
        const std::string sCle = sNom + ":" + std::to_string(nEve);
        m_vm.EnregistreCodeIdentite(nId, nEve, [this, sCle, nEve](kvhost::CHostExecutionCode& ctx) {
            m_vJournal.push_back(sCle);
            if (nEve == 20) m_tabDestination.push_back(m_pclTable->nGetLigneDestination());
            if (sCle == m_sCleFerme) m_pclFen->Ferme(nullptr);
            auto it = m_refus.find(sCle);
            if (it != m_refus.end() && it->second) ctx.RepondEntier4(0);
            return 1;
        });
    }
    // Input on (row, column), the log emptied afterwards.
    void EnSaisieSur(long nLigne, int nCol) {
        m_pclTable->SortieDeSaisie(true);
        m_pclTable->ListeSelectNL(nLigne);
        m_pclTable->DonneFocusElement(nLigne, 0);
        ASSERT_TRUE(m_pclTable->bPassageEnSaisieByUserCol(nCol, 1));
        ASSERT_TRUE(m_pclTable->vbEnSaisie());
        ASSERT_EQ(m_pclTable->nGetNumColFocus(), nCol);
        m_vJournal.clear();
        m_tabDestination.clear();
    }
    // The editor of a column's edit control.
    QLineEdit* pEditeur(int nCol) {
        auto* pcl = dynamic_cast<CSaisie*>(m_pclTable->pclGetColonneByCreateOrder(nCol)->pclGetChamp());
        return pcl ? qobject_cast<QLineEdit*>(pcl->vpclGetWidgetPourTabulation()) : nullptr;
    }
    // A key typed into the editor of the focus column.
    void ToucheCellule(Qt::Key nTouche, Qt::KeyboardModifiers nModif = Qt::NoModifier) {
        QLineEdit* p = pEditeur(m_pclTable->nGetNumColFocus());
        ASSERT_NE(p, nullptr);
        QTest::keyClick(p, nTouche, nModif);
    }
    CChamp* pclFocusFenetre() { return m_pclFen->pclGetChampFocusDirect(); }
    void FermeturePendantUneTouche(const char* pszCode, int nCol, Qt::Key nTouche);

    kvtableessai::CTableEssai* m_pclTable = nullptr;
    CSaisie* m_pclAvant = nullptr;
    CSaisie* m_pclApres = nullptr;
    std::vector<std::string> m_vJournal;
    std::vector<int64_t> m_tabDestination;
    std::map<std::string, bool> m_refus;
    std::string m_sCleFerme;  // the code that closes the window, as Ferme does
};

using Journal = std::vector<std::string>;

}  // namespace test_champ_table_clavier

using namespace test_champ_table_clavier;

// Tab walks the row's cells, then the next row's first cell after leaving
// the row (column exit, row exit, row entry, column entry in that order).
// The window's focus widget follows the input: the key stops at the editor
// (its parents would move the focus once more).
TEST_F(TableClavier, TabParcourtLesCellulesEtLesLignes) {
    pclTable(3, 3);
    QWidget* pFenetre = m_pclFen->pGetFenetre()->window();
    EnSaisieSur(0, 1);
    ToucheCellule(Qt::Key_Tab);
    EXPECT_EQ(m_pclTable->nGetNumColFocus(), 2);
    EXPECT_EQ(m_vJournal, (Journal{"C1:16", "C2:15"}));
    EXPECT_EQ(pFenetre->focusWidget(), pEditeur(2));
    m_vJournal.clear();
    ToucheCellule(Qt::Key_Tab);
    EXPECT_EQ(m_pclTable->nGetLigneFocus(), 1);
    EXPECT_EQ(m_pclTable->nGetNumColFocus(), 0);
    EXPECT_TRUE(m_pclTable->vbEnSaisie());
    EXPECT_EQ(m_vJournal, (Journal{"C2:16", "T:20", "T:33", "T:19", "C0:15"}));
    EXPECT_EQ(m_tabDestination, (std::vector<int64_t>{1}));
    EXPECT_EQ(pFenetre->focusWidget(), pEditeur(0));
    // Shift+Tab goes back to the last cell of row 0.
    ToucheCellule(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(m_pclTable->nGetLigneFocus(), 0);
    EXPECT_EQ(m_pclTable->nGetNumColFocus(), 2);
    EXPECT_EQ(pFenetre->focusWidget(), pEditeur(2));
}

// Tab on the last cell of the last row: without automatic input the input
// leaves the table to the next control; with it, input goes on in the
// automatic-input row. Shift+Tab on the first cell of row 0 leaves the
// table backwards.
TEST_F(TableClavier, TabEtShiftTabAuxBords) {
    struct STCas {
        const char* pszNom;
        bool bSaisieAuto;
        long nLigne;
        int nCol;
        Qt::KeyboardModifiers nModif;
        bool bEnSaisieApres;
        long nLigneApres;
        int nColApres;
        int nFocus;  // 0 the table, -1 the control before, 1 after
    };
    const STCas tab[] = {
        {"Tab, no automatic input", false, 2, 2, Qt::NoModifier, false, 2, -1, 1},
        {"Tab, automatic input", true, 2, 2, Qt::NoModifier, true, 3, 0, 0},
        {"Shift+Tab on row 0", false, 0, 0, Qt::ShiftModifier, false, 0, -1, -1},
    };
    for (const STCas& c : tab) {
        SCOPED_TRACE(c.pszNom);
        if (m_pclTable) {
            TearDown();
            SetUp();
        }
        pclTable(3, 3, c.bSaisieAuto);
        EnSaisieSur(c.nLigne, c.nCol);
        ToucheCellule(Qt::Key_Tab, c.nModif);
        EXPECT_EQ(m_pclTable->vbEnSaisie(), c.bEnSaisieApres);
        EXPECT_EQ(m_pclTable->nGetLigneFocus(), c.nLigneApres);
        EXPECT_EQ(m_pclTable->nGetNumColFocus(), c.nColApres);
        // The cell and the row were left first.
        ASSERT_GE(m_vJournal.size(), 2u);
        EXPECT_EQ(m_vJournal[0], "C" + std::to_string(c.nCol) + ":16");
        EXPECT_EQ(m_vJournal[1], "T:20");
        if (c.nFocus == 1) EXPECT_EQ(pclFocusFenetre(), m_pclApres);
        if (c.nFocus == -1) EXPECT_EQ(pclFocusFenetre(), m_pclAvant);
        if (c.bSaisieAuto) EXPECT_TRUE(m_pclTable->vbLigneSaisieAuto(m_pclTable->nGetLigneFocus()));
    }
}

// Keys that stay with the control: Right with the caret at the end of the
// last cell of the last row, Down on the last row. Nothing runs and the
// input stays where it was.
TEST_F(TableClavier, ToucheLaisseeAuChamp) {
    pclTable(3, 3);
    EnSaisieSur(2, 2);
    QLineEdit* p = pEditeur(2);
    ASSERT_NE(p, nullptr);
    p->setCursorPosition(p->text().size());
    ToucheCellule(Qt::Key_Right);
    ToucheCellule(Qt::Key_Down);
    EXPECT_TRUE(m_vJournal.empty());
    EXPECT_TRUE(m_pclTable->vbEnSaisie());
    EXPECT_EQ(m_pclTable->nGetLigneFocus(), 2);
    EXPECT_EQ(m_pclTable->nGetNumColFocus(), 2);
    EXPECT_EQ(p->cursorPosition(), p->text().size());
    // Right at the end of a cell that is not the last moves on.
    p->setCursorPosition(0);
    EnSaisieSur(1, 0);
    QLineEdit* p0 = pEditeur(0);
    p0->setCursorPosition(p0->text().size());
    ToucheCellule(Qt::Key_Right);
    EXPECT_EQ(m_pclTable->nGetNumColFocus(), 1);
}

// Page Up from row 5 names row 6 (the row after the current one) to the
// row exit code, then goes up a page; Page Down and Up move by rows.
TEST_F(TableClavier, PageUpNommeLaLigneSuivante) {
    pclTable(3, 20);
    EnSaisieSur(5, 1);
    ToucheCellule(Qt::Key_PageUp);
    EXPECT_EQ(m_tabDestination, (std::vector<int64_t>{6}));
    EXPECT_LT(m_pclTable->nGetLigneFocus(), 5);
    EXPECT_EQ(m_pclTable->nGetNumColFocus(), 1);
    EXPECT_TRUE(m_pclTable->vbEnSaisie());
    EnSaisieSur(5, 1);
    ToucheCellule(Qt::Key_Up);
    EXPECT_EQ(m_pclTable->nGetLigneFocus(), 4);
    EXPECT_EQ(m_tabDestination, (std::vector<int64_t>{4}));
}

// A refused move keeps the input where it was and still consumes its key:
// Ctrl+End with the column exit code refusing leaves the caret at 0 (the
// editor would otherwise have moved it to the end).
TEST_F(TableClavier, MouvementRefuseGardeLaTouche) {
    pclTable(3, 3);
    EnSaisieSur(0, 0);
    m_refus["C0:16"] = true;
    QLineEdit* p = pEditeur(0);
    ASSERT_NE(p, nullptr);
    p->setCursorPosition(0);
    ToucheCellule(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(m_vJournal, (Journal{"C0:16"}));
    EXPECT_EQ(m_pclTable->nGetLigneFocus(), 0);
    EXPECT_EQ(m_pclTable->nGetNumColFocus(), 0);
    EXPECT_EQ(p->cursorPosition(), 0);
    m_refus.clear();
    ToucheCellule(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(m_pclTable->nGetLigneFocus(), 2);
    EXPECT_EQ(m_pclTable->nGetNumColFocus(), 2);
}

// Escape leaves the cell and the row without saving: edit mode ends in
// mode 3 and stays in mode 5.
TEST_F(TableClavier, Echap) {
    for (int eAction : {3, 5}) {
        SCOPED_TRACE(eAction);
        if (m_pclTable) {
            TearDown();
            SetUp();
        }
        pclTable(eAction, 3);
        EnSaisieSur(1, 1);
        ToucheCellule(Qt::Key_Escape);
        EXPECT_EQ(m_vJournal, (Journal{"C1:16", "T:20"}));
        EXPECT_EQ(m_pclTable->vbEnSaisie(), eAction == 5);
        EXPECT_EQ(m_pclTable->nGetLigneFocus(), 1);
    }
}

// Cell selection: Down moves the single selected cell and runs the
// selection code; Up from row 0 targets row -1, which selects nothing, and
// the key is consumed (the list does not move its focus row either).
TEST_F(TableClavier, SelectionParCelluleAuClavier) {
    auto* p = pclTable(1, 5);
    p->SetSelectionParCellule(true);
    p->DonneFocusElement(2, 0);
    p->vCelluleSelectPlus(0, 1);
    m_vJournal.clear();
    QTest::keyClick(p->pGetWidget(), Qt::Key_Up);
    ASSERT_EQ(p->nGetNbCelluleSelection(), 1u);
    EXPECT_TRUE(p->bCelluleSelectionnee(0, 1));
    EXPECT_EQ(p->nGetLigneFocus(), 2);
    EXPECT_TRUE(m_vJournal.empty());
    QTest::keyClick(p->pGetWidget(), Qt::Key_Down);
    ASSERT_EQ(p->nGetNbCelluleSelection(), 1u);
    EXPECT_TRUE(p->bCelluleSelectionnee(1, 1));
    EXPECT_EQ(p->nGetLigneFocus(), 1);
    EXPECT_EQ(m_vJournal, (Journal{"T:33"}));
    QTest::keyClick(p->pGetWidget(), Qt::Key_Right);
    EXPECT_TRUE(p->bCelluleSelectionnee(1, 2));
    QTest::keyClick(p->pGetWidget(), Qt::Key_Home, Qt::ControlModifier);
    EXPECT_TRUE(p->bCelluleSelectionnee(0, 0));
}

// Enter in a multi-line column is left to the control (a new line) by
// default (the Enter-for-input option is on); in a single-line column it
// moves to the next cell. With the option off, Enter moves on from a
// multi-line column too, and Control+Enter still makes a new line.
TEST_F(TableClavier, EntreeDansUneColonneMultiligne) {
    pclTable(3, 3);
    EXPECT_EQ(m_pclTable->m_bEnterPourSaisie, 1);
    m_pclTable->pclGetColonneByCreateOrder(0)->SetMultiligne(true);
    EnSaisieSur(0, 0);
    EXPECT_FALSE(m_pclTable->__ValideSaisieEtVaDroite(0, 0));
    EXPECT_EQ(m_pclTable->nGetNumColFocus(), 0);
    EXPECT_TRUE(m_vJournal.empty());
    EnSaisieSur(0, 1);
    EXPECT_TRUE(m_pclTable->__ValideSaisieEtVaDroite(0, 1));
    EXPECT_EQ(m_pclTable->nGetNumColFocus(), 2);
    m_pclTable->m_bEnterPourSaisie = 0;
    EnSaisieSur(0, 0);
    EXPECT_FALSE(m_pclTable->__ValideSaisieEtVaDroite(1, 0));
    EXPECT_EQ(m_pclTable->nGetNumColFocus(), 0);
    EXPECT_TRUE(m_pclTable->__ValideSaisieEtVaDroite(0, 0));
    EXPECT_EQ(m_pclTable->nGetNumColFocus(), 1);
}

// Enter and F2 on the table start input in its first editable cell; the
// key is the table's: it does not go on to the window (whose Enter is its
// default button's). Without a current row the table does not take Enter,
// which goes on to the window.
TEST_F(TableClavier, EntreeEtF2DemarrentLaSaisie) {
    // Counts the key presses that reach the window.
    struct CCompteTouches : QObject {
        int n = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::KeyPress) ++n;
            return false;
        }
    };
    auto Envoie = [](kvtableessai::CTableEssai* p, Qt::Key nTouche) {
        CCompteTouches clCompte;
        QWidget* pFenetre = p->pGetWidget()->window();
        pFenetre->installEventFilter(&clCompte);
        QTest::keyClick(p->pGetWidget(), nTouche);
        pFenetre->removeEventFilter(&clCompte);
        return clCompte.n;
    };
    for (Qt::Key nTouche : {Qt::Key_Return, Qt::Key_F2}) {
        if (m_pclTable) {
            TearDown();
            SetUp();
        }
        auto* p = pclTable(3, 3);
        p->ListeSelectNL(1);
        p->DonneFocusElement(1, 0);
        EXPECT_EQ(Envoie(p, nTouche), 0);
        EXPECT_TRUE(p->vbEnSaisie());
        EXPECT_EQ(p->nGetNumColFocus(), 0);
        EXPECT_EQ(p->nGetLigneFocus(), 1);
    }
    TearDown();
    SetUp();
    auto* p = pclTable(3, 3);
    if (p->nGetLigneFocus() >= 0) p->DonneFocusElement(-1, 0);
    ASSERT_EQ(p->nGetLigneFocus(), -1);
    EXPECT_EQ(Envoie(p, Qt::Key_Return), 1);
    EXPECT_FALSE(p->vbEnSaisie());
}

// Keys typed into the cell's editor while event code closes the window
// (Ferme, as the application's code does): the move stops, nothing of the
// table or of the editor is touched afterwards (the sanitizer sees every
// access), and the widgets go once the events are over. One window per
// test: column exit on Tab, row exit on Enter, row entry on Tab moving to
// the next row.
void TableClavier::FermeturePendantUneTouche(const char* pszCode, int nCol, Qt::Key nTouche) {
    pclTable(3, 3);
    EnSaisieSur(0, nCol);
    QPointer<QWidget> pFenetre = m_pclFen->pGetFenetre();
    QPointer<QLineEdit> pEditeurCellule = pEditeur(nCol);
    ASSERT_NE(pEditeurCellule, nullptr);
    m_sCleFerme = pszCode;
    QTest::keyClick(pEditeurCellule, nTouche);
    m_sCleFerme.clear();
    m_pclTable = nullptr;
    EXPECT_EQ(m_vJournal.back(), pszCode);
    EXPECT_EQ(m_pclFen->pGetFenetre(), nullptr) << "the window was not closed";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_TRUE(pFenetre.isNull());
    EXPECT_TRUE(pEditeurCellule.isNull());
}
TEST_F(TableClavier, FenetreFermeeEnSortieDeColonneSurTab) { FermeturePendantUneTouche("C0:16", 0, Qt::Key_Tab); }
TEST_F(TableClavier, FenetreFermeeEnSortieDeLigneSurEntree) { FermeturePendantUneTouche("T:20", 2, Qt::Key_Return); }
TEST_F(TableClavier, FenetreFermeeEnEntreeDeLigneSurTab) { FermeturePendantUneTouche("T:19", 2, Qt::Key_Tab); }
