// Tables built from a data file's description: the browse key, the columns
// made for each item type, array items, automatic identifiers under the
// options, an unknown file, and the table modes. The files are loaded by
// the fixture loader into the engine stand-in.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "base/errors/XError.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/moteur/tests/MoteurEssai.h"
#include "gui/table/ChampTable.h"
#include "gui/tablelogic/ColonneDeTable.h"

namespace test_champtablefichier {

class CTableFichier : public CChampTable {
public:
    INQContextExtended* pclGetNQContext() override { return m_piContexte; }
    INQContextExtended* m_piContexte = nullptr;
};
struct Lache {
    void operator()(CChampTable* p) const { static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(p))->nRelease(); }
};
using PTable = std::unique_ptr<CTableFichier, Lache>;

// The columns of a table of the loader's SQLite copy, in order.
inline std::vector<std::string> tabColonnesSQLite(const std::string& sFichier, const char* pszTable) {
    std::vector<std::string> tab;
    sqlite3* pdb = nullptr;
    if (sqlite3_open_v2(sFichier.c_str(), &pdb, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* pst = nullptr;
        const std::string s = std::string("SELECT name FROM pragma_table_info('") + pszTable + "') ORDER BY cid";
        if (sqlite3_prepare_v2(pdb, s.c_str(), -1, &pst, nullptr) == SQLITE_OK)
            while (sqlite3_step(pst) == SQLITE_ROW)
                tab.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(pst, 0)));
        sqlite3_finalize(pst);
    }
    sqlite3_close(pdb);
    return tab;
}

// The item a column (creation order) displays.
inline std::wstring sRub(CChampTable& cl, int nColonne) {
    CColonneDeTable* pcl = cl.pclGetColonneByCreateOrder(nColonne);
    const wchar_t* psz = pcl ? pcl->pszGetRubriqueAffichageDirect() : nullptr;
    return psz ? psz : L"";
}

class ChampTableFichier : public kvmoteuressai::CMoteurEssai {
protected:
    PTable pTable() {
        CComposanteOBJ::s_pclGetApplicationQT();
        PTable p(new CTableFichier());
        EXPECT_GE(p->hResInit(), 0);
        p->m_piContexte = piContexte();
        return p;
    }
    std::vector<std::string> tabColonnesSQLite(const char* pszTable) const {
        return test_champtablefichier::tabColonnesSQLite(sFichierSQLite(), pszTable);
    }
};

// A file the engine does not know: the engine's error is thrown, nothing
// is built; no context: 10039.
TEST_F(ChampTableFichier, FichierInconnuEtSansContexte) {
    ASSERT_TRUE(bChargeClients(5)) << m_sErreur;
    PTable p = pTable();
    bool bLeve = false;
    try {
        p->xConstruitTableFichier(L"INCONNU", 0);
    } catch (const CXError& e) {
        bLeve = true;
        EXPECT_NE(e.nGetUserErrorCode(), 0u);
    }
    EXPECT_TRUE(bLeve);
    EXPECT_EQ(p->nGetNbColonneEtAttribut(), 0);
    p->m_piContexte = nullptr;
    unsigned nCode = 0;
    try {
        p->xConstruitTableFichier(L"CLIENT", 0);
    } catch (const CXError& e) {
        nCode = e.nGetUserErrorCode();
    }
    EXPECT_EQ(nCode, 10039u);
}

// Table modes on a memory table: their answers and limits.
TEST_F(ChampTableFichier, ModesDeTable) {
    ASSERT_TRUE(bChargeClients(25)) << m_sErreur;
    PTable p = pTable();
    p->xConstruitTableFichier(L"CLIENT", 0);
    EXPECT_EQ(p->nTableMode_Fixe(), 1);
    EXPECT_EQ(p->nTableMode_NbEnreg(10), 10);
    EXPECT_EQ(p->nGetMaxNbEnrgMemSourceFichier(), 10);
    EXPECT_EQ(p->nTableMode_NbEnreg(-7), 0);
    EXPECT_EQ(p->nTableMode_NbEnreg(-1), 25) << "-1: the file's record count";
}

// No key item: the first item is the browse key. A text of size 30 gives
// "_COL1", 300 wide, left-aligned; an array of 3 elements three columns
// showing elements 1, 2, 3; an unknown type the plain text column.
TEST_F(ChampTableFichier, SansCleTexteTableauEtTypeInconnu) {
    ASSERT_TRUE(bCharge("table MESURE\nitem Nom 2 30\nitem V_1 5\nitem V_2 5\nitem V_3 5\nitem Doc 48\n",
                        {{L"MESURE", "Nom,V_1,V_2,V_3,Doc\nx,1,2,3,{}\n"}}, true))
        << m_sErreur;
    EXPECT_EQ(tabColonnesSQLite("MESURE"), (std::vector<std::string>{"Nom", "V_1", "V_2", "V_3", "Doc"}));
    PTable p = pTable();
    // Option 0x10000000 keeps the widths the item types give.
    try {
        p->xConstruitTableFichier(L"MESURE", 0x10000000u);
    } catch (const CXError& e) {
        FAIL() << e.nGetUserErrorCode();
    }
    EXPECT_STREQ(p->pszGetFichierParcouruTable(), L"MESURE");
    EXPECT_STREQ(p->sGetRubriqueParcourue().pszGet(), L"Nom");
    ASSERT_EQ(p->nGetNbColonneEtAttribut(), 5);
    CColonneDeTable* pcl = p->pclGetColonneByCreateOrder(0);
    EXPECT_STREQ(pcl->pszGetName(), L"_COL1");
    EXPECT_STREQ(pcl->pszGetTitre(), L"Nom");
    EXPECT_EQ(pcl->nGetLargeurColAPI(), 300);
    EXPECT_EQ(pcl->eGetHAlign(), HALIGN_GAUCHE);
    for (int e = 1; e <= 3; ++e) {
        CColonneDeTable* pclV = p->pclGetColonneByCreateOrder(e);
        EXPECT_EQ(sRub(*p, e), L"V") << e;
        EXPECT_EQ(pclV->nGetIndiceRubriqueAffichage(-1), e);
        EXPECT_EQ(pclV->eGetHAlign(), HALIGN_DROITE);
    }
    // JSON (38): the plain text column of width 100.
    EXPECT_EQ(p->pclGetColonneByCreateOrder(4)->nGetLargeurColAPI(), 100);
    EXPECT_EQ(p->pclGetColonneByCreateOrder(4)->nGetType(), CColonneDeTable::TYPE_SAISIE);
}

// A key item is the browse key; an automatic identifier gets a column only
// with 0x80000000, read-only unless 0x40000000 too.
TEST_F(ChampTableFichier, CleEtIdentifiantAutomatique) {
    ASSERT_TRUE(bCharge("table ARTICLE\nitem IDArticle 24\nitem Code 39 10\nkey Code unique\n",
                        {{L"ARTICLE", "IDArticle,Code\n1,a\n2,b\n"}}, true))
        << m_sErreur;
    struct {
        uint32_t nOptions;
        int nColonnes;
        bool bLectureSeule;
    } const tab[] = {{0, 1, false}, {0x80000000u, 2, true}, {0xC0000000u, 2, false}};
    // (Option 0x10000000 keeps the widths the item types give.)
    for (const auto& c : tab) {
        PTable p = pTable();
        p->xConstruitTableFichier(L"ARTICLE", c.nOptions | 0x10000000u);
        EXPECT_STREQ(p->sGetRubriqueParcourue().pszGet(), L"Code") << c.nOptions;
        ASSERT_EQ(p->nGetNbColonneEtAttribut(), c.nColonnes) << c.nOptions;
        if (c.nColonnes == 2) {
            CColonneDeTable* pcl = p->pclGetColonneByCreateOrder(0);
            EXPECT_EQ(sRub(*p, 0), L"IDArticle");
            EXPECT_EQ(pcl->nGetLargeurColAPI(), 80);
            EXPECT_EQ(pcl->eGetEtatCol() == CFenCommun::FEN_LECTURE_SEULE, c.bLectureSeule) << c.nOptions;
        }
    }
}


}  // namespace test_champtablefichier
