// The record buffer reset (slot 739): after a record was read, every item
// takes its declared default again (an item without one is empty), so that
// a record added next holds those values and nothing of the record read.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/abi/tests/AppelSlot.h"
#include "host/db/ContexteDB.h"
#include "host/db/tests/DossierDB.h"
#include "host/db/tests/FichierChargeDB.h"

namespace kvrazbuffertest {

using namespace kvdb;

class RAZBufferDB : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(kvdbtest::sChargeFichierDB(m_clDossier,
                                             "table ART\nitem ID 5\nitem Nom 2 20 default=rien\n"
                                             "item Qte 5 default=7\nitem Note 2 20\nkey ID unique\n",
                                             L"ART", "ID,Nom,Qte,Note\n1,vis,3,forte\n2,clou,4,faible\n",
                                             "art.fic", &m_pBase, &m_pc, nullptr),
                  "");
    }
    std::vector<SValeur>& Buffer() { return *m_pc->ptabBuffer(L"ART"); }
    CDossierDB m_clDossier;
    std::shared_ptr<CBase> m_pBase;
    std::unique_ptr<CContexteDB> m_pc;
};

TEST_F(RAZBufferDB, ItemsTakeTheirDefaultsAndTheAddedRecordKeepsThem) {
    ASSERT_TRUE(m_pc->vbHLit(L"ART", 2, 0));
    ASSERT_EQ(Buffer()[3].sTexte, L"faible");
    // Called by its slot, as the table calls it.
    ASSERT_TRUE((kvabitest::AppelSlot<bool, const wchar_t*>(m_pc.get(), 739, L"ART")));
    EXPECT_TRUE(Buffer()[0].bNull());
    EXPECT_EQ(Buffer()[1].sTexte, L"rien");
    EXPECT_EQ(Buffer()[2].nEntier, 7);
    EXPECT_TRUE(Buffer()[3].bNull());
    Buffer()[0] = SValeur::Entier(3);
    ASSERT_TRUE(m_pc->vbHAjoute(L"ART", 0));
    int64_t n = -1;
    ASSERT_TRUE(m_pc->vbHNumEnr(&n, L"ART"));
    // Read back after another record was read.
    ASSERT_TRUE(m_pc->vbHLit(L"ART", 1, 0));
    ASSERT_TRUE(m_pc->vbHLit(L"ART", n, 0));
    EXPECT_EQ(Buffer()[0].nEntier, 3);
    EXPECT_EQ(Buffer()[1].sTexte, L"rien");
    EXPECT_EQ(Buffer()[2].nEntier, 7);
    EXPECT_TRUE(Buffer()[3].bNull());
    // A file never declared: false, and the buffer of the other untouched.
    EXPECT_FALSE(m_pc->vbHRAZ(L"AUTRE"));
    EXPECT_EQ(Buffer()[0].nEntier, 3);
}

}  // namespace kvrazbuffertest
