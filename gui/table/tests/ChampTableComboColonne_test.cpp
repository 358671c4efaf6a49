// The drop-down list of a combo box held by a table's column takes its row
// height from the table: one line of text plus 2 when two lines would not
// fit a table row, the table's row otherwise, the column's starting width
// in a table turned by 90 degrees. A combo outside a table keeps its style.
#include <gtest/gtest.h>

#include "gui/listes/ChampCombo.h"
#include "gui/table/tests/TableEssai.h"

namespace {

TEST(ComboColonneTable, HauteurLigneDeLaListeDeroulante) {
    auto p = kvtableessai::pTable(1);
    CColonneDeTable* pclColonne = p->ColonneAjoute(L"CB", CColonneDeTable::TYPE_COMBO);
    ASSERT_NE(pclColonne, nullptr);
    auto* pclCombo = dynamic_cast<CChampCombo*>(pclColonne->pclGetChamp());
    ASSERT_NE(pclCombo, nullptr);
    // Its list part is made when the combo is initialised.
    ASSERT_GE(pclCombo->hResInit(), 0);
    CChampListe* pclListe = pclCombo->pclGetListeCombo();
    ASSERT_NE(pclListe, nullptr);
    // (0 where no painter measures the text.)
    const int nTexte = p->nHauteur1LigneDeTexte();
    struct Cas {
        int nHauteurSansMarge;  // the table's row, product units
        bool bRotation;
    };
    for (const Cas& c : {Cas{200, false}, Cas{2, false}, Cas{200, true}}) {
        SCOPED_TRACE(std::to_string(c.nHauteurSansMarge) + (c.bRotation ? " turned" : ""));
        p->SetHauteurLigneSansMarge(c.nHauteurSansMarge);
        p->SetModeRotation90(c.bRotation);
        const int nDefaut = p->nHauteurDefautLigne(0);
        const int nAttendu = c.bRotation ? pclColonne->nGetLargeurInitialeColAPI()
                                         : (2 * nTexte < nDefaut ? nTexte + 2 : nDefaut);
        EXPECT_EQ(pclListe->vnHauteurDefautLigneNoCache(), nAttendu);
    }
    EXPECT_NE(pclListe->vnHauteurDefautLigneNoCache(), pclListe->nHauteurDefautLigne());
    p->SetModeRotation90(false);
    p->SetHauteurLigneSansMarge(200);
    EXPECT_EQ(pclListe->vnHauteurDefautLigneNoCache(), nTexte + 2);
    // It is the height the list's rows take.
    pclListe->onModifStyle();
    EXPECT_EQ(pclListe->nHauteurLigne(-1), nTexte + 2);
    // The edit column's control is no combo: the table has no answer for it.
    EXPECT_EQ(p->nGetHauteurLigneComboDD(p->pclGetColonneByCreateOrder(0)->pclGetChamp()), -1);
}

}  // namespace
