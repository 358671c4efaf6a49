// ChampCree with a name qualified by a table: the table takes a column of
// the kind the code gives (an edit column for the column and edit codes, a
// combo column for the combo codes), in FEN_Essai opened from the stand-in
// virtual machine with the window's code running; and the codes an
// unqualified name gives, for comparison.
#include <gtest/gtest.h>

#include <string>

#include "base/abi/VMServices.h"
#include "gui/champ/Champ.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/fenetre/ExecutionPCodeThreadCourant.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/fonctions/tests/FonctionsEssai.h"
#include "gui/listes/ChampCombo.h"
#include "gui/objet/ObjetAPCodeOBJ.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/table/ChampTable.h"
#include "gui/tablelogic/ColonneDeTable.h"

namespace test_champs_exec_table {

CObjetAPCodeOBJ* pclObjet(IObjetAPCode* pi) {
    return pi ? static_cast<IObjetAPCodeOBJ*>(static_cast<void*>(pi))->vpclGetObjetAPCodeOBJ() : nullptr;
}

class ChampsExecTable : public kvfonctionsessai::CFonctionsEssai {
protected:
    void SetUp() override {
        CFonctionsEssai::SetUp();
        m_pclFen = ChargeEtOuvre(L"FEN_Essai", nullptr, 0);
        ASSERT_NE(m_pclFen, nullptr);
        m_pstAvant = m_clModule.ChangeContexteAppel(&m_stAppel);
        OBJ_SetObjetCodeEnCours(m_pclFen);
        // A table of one column, in the window.
        m_pclTable = new CChampTable;
        ASSERT_GE(m_pclTable->hResInit(), 0);
        m_pclTable->SetName(L"TAB");
        m_pclTable->SetSaisieAuto(false);
        ASSERT_NE(m_pclTable->ColonneAjoute(L"C0", 2), nullptr);
        Place(m_pclTable);
    }
    void Place(CChamp* pcl) {
        m_pclFen->vAddChampEx(pcl, 0);
        m_pclFen->AddChampToTableRechAnyChild(pcl);
        pcl->nRelease();
        EXPECT_TRUE(pcl->vbCreeALEcranGenerique(CInfoCreationFen(m_pclFen->pGetFenetre()), 1, nullptr, nullptr));
    }
    void AvantSuppressions() override {
        OBJ_SetObjetCodeEnCours(nullptr);
        m_clModule.ChangeContexteAppel(m_pstAvant);
        if (m_pclFen) {
            if (m_pclFen->bVivant()) m_pclFen->Ferme(&m_clModule);
            m_pclFen->nRelease();
        }
    }
    unsigned nErreur() { return nErreurModule(true); }
    CObjetAPCodeOBJ* Cree(const wchar_t* pszNom, int nType) {
        return pclObjet(m_clModule.ChampCree(pszNom, nType, 10, 10, 80, 20, 1));
    }

    CFenPrincipale* m_pclFen = nullptr;
    CChampTable* m_pclTable = nullptr;
    STKLAppel m_stAppel{&m_vm, 1, 564, 0, 7, nullptr};
    STKLAppel* m_pstAvant = nullptr;
};

// The same code 20002 gives an edit control of the date kind by an
// unqualified name, an edit column of input type 1 in a table; 56 needs a
// table; a combo code gives a combo column with its edit mode.
TEST_F(ChampsExecTable, ColonnesCreeesDansUneTable) {
    auto* pclSaisie = dynamic_cast<CSaisie*>(Cree(L"SAI_DATE", 20002));
    ASSERT_NE(pclSaisie, nullptr);
    EXPECT_EQ(nErreur(), 0u);
    EXPECT_EQ(pclSaisie->eGetTypeSaisie(), TYPESAISIE_DATE);

    const int nAvant = m_pclTable->nGetNbColonneEtAttribut();
    CObjetAPCodeOBJ* pcl = Cree(L"TAB.COL_DATE", 20002);
    ASSERT_NE(pcl, nullptr);
    EXPECT_EQ(nErreur(), 0u);
    CColonneDeTable* pclColonne = pcl->pclCastToColonneDeTable();
    ASSERT_NE(pclColonne, nullptr);
    EXPECT_EQ(m_pclTable->nGetNbColonneEtAttribut(), nAvant + 1);
    EXPECT_EQ(m_pclTable->nGetNumColFromPCColonne(pclColonne), nAvant);
    EXPECT_EQ(std::wstring(pclColonne->pszGetName()), L"COL_DATE");
    auto* pclSaisieCol = dynamic_cast<CSaisie*>(pclColonne->pclGetChamp());
    ASSERT_NE(pclSaisieCol, nullptr);
    EXPECT_EQ(pclSaisieCol->eGetTypeSaisie(), TYPESAISIE_NUMERIQUE);

    // The column code itself: an edit column; unqualified, an error.
    CObjetAPCodeOBJ* pclCol56 = Cree(L"TAB.COL56", 56);
    ASSERT_NE(pclCol56, nullptr);
    EXPECT_EQ(nErreur(), 0u);
    EXPECT_NE(dynamic_cast<CSaisie*>(pclCol56->pclCastToColonneDeTable()->pclGetChamp()), nullptr);
    EXPECT_EQ(Cree(L"COL56", 56), nullptr);
    EXPECT_EQ(nErreur(), 10652u);

    // Combo columns, editable or not.
    for (int nCode : {10001, 10002}) {
        SCOPED_TRACE(nCode);
        CObjetAPCodeOBJ* pclC = Cree((L"TAB.CB" + std::to_wstring(nCode)).c_str(), nCode);
        ASSERT_NE(pclC, nullptr);
        auto* pclCombo = dynamic_cast<CChampCombo*>(pclC->pclCastToColonneDeTable()->pclGetChamp());
        ASSERT_NE(pclCombo, nullptr);
        EXPECT_EQ(pclCombo->bAvecSaisie(), nCode == 10001);
    }
    EXPECT_EQ(m_pclTable->nGetNbColonneEtAttribut(), nAvant + 4);
}

// Names that give no column: a container that is no table (10653), a
// table that is not there (10650), a column kind no table takes (10650);
// nothing is added to the table.
TEST_F(ChampsExecTable, ColonnesRefusees) {
    const int nAvant = m_pclTable->nGetNbColonneEtAttribut();
    struct SCas {
        const wchar_t* pszNom;
        int nType;
        unsigned nErreur;
    };
    for (const SCas& c : {SCas{L"FEN_Essai.COL", 56, 10653}, SCas{L"INCONNUE.COL", 56, 10650},
                          SCas{L"TAB.COL", 4, 10650}}) {
        SCOPED_TRACE(c.pszNom);
        EXPECT_EQ(Cree(c.pszNom, c.nType), nullptr);
        EXPECT_EQ(nErreur(), c.nErreur);
    }
    EXPECT_EQ(m_pclTable->nGetNbColonneEtAttribut(), nAvant);
}

}  // namespace test_champs_exec_table
