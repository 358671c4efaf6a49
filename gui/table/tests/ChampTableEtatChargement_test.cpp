// The loading-state window of a table in an open window: the fixture's
// internal window "FI_EtatChargementTable" (etat_chargement.yaml) loaded
// over the table at its size, plane 3 before loading, 1 while loading and 2
// when loading ended with no rows, unloaded once rows come; a window that
// cannot be loaded shows nothing.
#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>

#include <string>

#include "gui/champ/tests/ChampEssai.h"
#include "gui/champ/tests/FenetreOuverteEssai.h"
#include "gui/controles/ChampFenetreInterne.h"
#include "gui/listes/tests/ListeOuverteEssai.h"
#include "gui/table/ChampTable.h"
#include "gui/tablelogic/ColonneDeTable.h"
#include "host/services/HostElementsCompiles.h"

namespace test_champtableetatchargement {

// Types 2 (test control) and 32 (a source-mode internal window); others none.
CChamp* pclCree(int nId) {
    if (nId == 2) return new kvchampessai::CChampEssai(2);
    if (nId == 32) {
        auto* pcl = new CChampFenetreInterne();
        pcl->SetModeSource(true);
        return pcl;
    }
    return nullptr;
}

class TableEtatChargement : public kvchampessai::CFenetreOuverteEssai {
protected:
    void SetUp() override {
        CFenetreOuverteEssai::SetUp();
        std::string sErreur;
        ASSERT_TRUE(kvhost::bChargeElementsCompiles(KV_ETAT_CHARGEMENT_PATH, sErreur)) << sErreur;
        CConteneurChamp::s_SetCrochetCreeChamp(&pclCree);
        OuvreFenetre(400, 400);
    }
    void TearDown() override {
        FermeFenetre();
        CConteneurChamp::s_SetCrochetCreeChamp(nullptr);
        CFenetreOuverteEssai::TearDown();
    }
    CChampTable& Table() {
        return *kvlistesessai::pclListeOuverte<CChampTable>(*m_pclFen, 0x200, 0, 200, 240, [](CChampTable& cl) {
            cl.ColonneAjoute(L"COL", CColonneDeTable::TYPE_SAISIE);
        });
    }
    static int nPlan(CChampTable& cl) {
        CChampFenetreInterne* p = cl.pclGetFIEtatChargement();
        return p ? p->nGetPlanActif() : 0;
    }
};

TEST_F(TableEtatChargement, PlanesOfAnEmptyTableThenRowsUnloadIt) {
    CChampTable& cl = Table();
    // The option on, nothing to show yet.
    cl.SetAvancementVisibleKL(false);
    EXPECT_TRUE(cl.bAfficheEtatChargement());
    EXPECT_EQ(cl.pclGetFIEtatChargement(), nullptr);
    struct {
        int nEtat;
        int nPlan;
        bool bVide;
    } const tab[] = {{2, 1, false}, {0, 3, false}, {1, 1, false}, {3, 2, true}};
    for (const auto& c : tab) {
        SCOPED_TRACE(c.nEtat);
        cl.vSetEtatChargement(c.nEtat);
        ASSERT_NE(cl.pclGetFIEtatChargement(), nullptr);
        EXPECT_STREQ(cl.pclGetFIEtatChargement()->pszGetNomLogiqueFenBase(), L"FI_EtatChargementTable");
        EXPECT_EQ(nPlan(cl), c.nPlan);
        EXPECT_EQ(cl.bAfficheVideEtatChargement(), c.bVide);
        EXPECT_EQ(cl.pclGetFIEtatChargement()->nGetLargeur(), cl.nGetLargeur());
        EXPECT_EQ(cl.pclGetFIEtatChargement()->nGetHauteur(), cl.nGetHauteur());
    }
    // Finished with rows: the window goes.
    cl.xnTableAjoute_55(L"a", 0);
    cl.vMajEtatChargementOnChangeOccurrence();
    EXPECT_EQ(cl.pclGetFIEtatChargement(), nullptr);
}

TEST_F(TableEtatChargement, AWindowThatCannotBeLoadedShowsNothing) {
    CChampTable& cl = Table();
    cl.SetNomFIEtatChargement(L"FI_Absente");
    cl.SetAvancementVisibleKL(true);
    EXPECT_EQ(cl.eGetEtatChargement(), CChampTable::EC_CHARGEMENT_1);
    EXPECT_EQ(cl.pclGetFIEtatChargement(), nullptr);
}

}  // namespace test_champtableetatchargement
