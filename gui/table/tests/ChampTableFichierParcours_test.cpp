// A plain table browsing a data file of the engine stand-in (CLIENT:
// IDClient, Nom; 40 records) in an open window: its rows read by the
// table's own column reading, in the order SQLite gives along the key; a
// browse with automatic entry; a limited browse that only records a new
// key; an external walk that runs each row's pending display code; the
// rows of the browse cache a table asks for (the automatic-entry row holds
// no record); a control's link copied to its attribute; the columns other
// than image ones that show an item.
#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtTest/QTest>

#include <memory>
#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "base/runtime/MyModuleInfo.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/champ/tests/FenetreOuverteEssai.h"
#include "base/abi/ITableDesc.h"
#include "base/abi/tests/AppelSlot.h"
#include "gui/listes/AccesDirect.h"
#include "gui/listes/ElemListe.h"
#include "gui/listes/IChampListe.h"
#include "gui/listes/tests/AccesDirectEssai.h"
#include "gui/listes/tests/ListeOuverteEssai.h"
#include "gui/table/ChampTable.h"
#include "gui/moteur/MoteurNQ.h"
#include "gui/tablelogic/AttributBase.h"
#include "gui/tablelogic/ColonneDeTable.h"
#include "gui/valeurs/tests/ValeursEssai.h"

namespace test_champtablefichierparcours {

using kvaccesdirectessai::CFichierClients;

// The table as it stands, with the walk's position and the rows' flags
// reachable by the test, and its display code counted.
class CTableParcours : public CChampTable {
public:
    using CChampListe::_vbParcourtExterne_LitSuivant;
    bool _vbExecutePCodeAffichage(int64_t nLigne, unsigned nFlags) override {
        m_tabAffichees.push_back(nLigne);
        return CChampTable::_vbExecutePCodeAffichage(nLigne, nFlags);
    }
    void SetFlags(long nLigne, uint32_t dw) { SetLigneFlags(nLigne, dw); }
    int64_t llGetPosParcours() const { return m_llPosParcours; }
    std::vector<int64_t> m_tabAffichees;
    // The engine context the control reads through (else its window's).
    INQContextExtended* pclGetNQContext() override {
        return m_piContexte ? m_piContexte : CChampTable::pclGetNQContext();
    }
    INQContextExtended* m_piContexte = nullptr;
    bool bModeEdition() override { return m_bEdition || CChampTable::bModeEdition(); }
    bool m_bEdition = false;
};

class TableFichierParcours : public kvchampessai::CFenetreOuverteEssai {
protected:
    void SetUp() override {
        CFenetreOuverteEssai::SetUp();
        m_pFichier = std::make_unique<CFichierClients>(40);
        ASSERT_TRUE(m_pFichier->bOk()) << m_pFichier->sErreur();
        OuvreFenetre(400, 400);
    }
    void TearDown() override {
        FermeFenetre();
        m_pFichier.reset();
        CFenetreOuverteEssai::TearDown();
    }
    // In mode nMode, columns ID (IDClient) and NOM (Nom), along Nom.
    CTableParcours& Table(int nMode, long nLignes = 0, bool bSaisieAuto = false) {
        m_pcl = kvlistesessai::pclListeOuverte<CTableParcours>(
            *m_pclFen, 0x200 + m_nTables++, 0, 200, 240, [&](CTableParcours& cl) {
                cl.SetSaisieAuto(bSaisieAuto);
                if (nMode != TAD_MEMOIRE) {
                    cl.SetModeAccesDonnees(static_cast<ETypeAccessDonnees>(nMode));
                    cl.SetLiaison(L"CLIENT", L"Nom", L"IDClient", L"");
                }
                cl.ColonneAjoute(L"ID", CColonneDeTable::TYPE_SAISIE)->SetRubriqueAffichage(L"IDClient");
                cl.ColonneAjoute(L"NOM", CColonneDeTable::TYPE_SAISIE)->SetRubriqueAffichage(L"Nom");
                for (long i = 0; i < nLignes; ++i) cl.xnTableAjoute_55(L"1\tx", 0);
            });
        if (nMode != TAD_MEMOIRE) {
            CXError clErreur(KLL_pstGetMyModuleInfo());
            EXPECT_TRUE(m_pcl->bInitAccesDirect(m_pFichier->pContexte(), 0, &clErreur)) << clErreur.nGetUserErrorCode();
        }
        return *m_pcl;
    }
    std::wstring sCellule(int64_t nLigne, int nCol) {
        const CAny* p = m_pcl->pclGetCellValueConst(nCol, nLigne, false);
        return p ? kvvaleursessai::sTexte(*p) : L"<none>";
    }
    std::vector<std::wstring> tabID(int64_t nPremier, int n) {
        std::vector<std::wstring> tab;
        for (int i = 0; i < n; ++i) tab.push_back(sCellule(nPremier + i, 0));
        return tab;
    }

    std::unique_ptr<CFichierClients> m_pFichier;
    CTableParcours* m_pcl = nullptr;
    int m_nTables = 0;
};

// Browsing: every column's item read from the record, rows in the order of
// Nom as SQLite orders it (ties in record order), at the start and after a
// jump.
TEST_F(TableFichierParcours, RowsReadThroughTheColumnsInTheKeyOrder) {
    {
        const int nMode = TAD_ACCES_DIRECT;
        CTableParcours& cl = Table(nMode);
        ASSERT_EQ(cl.nListeOccurrence(), 40);
        const int n = nMode == TAD_ACCES_DIRECT ? static_cast<int>(cl.nGetNbVisibleMemePartiel()) - 1 : 40;
        ASSERT_GT(n, 2);
        EXPECT_EQ(tabID(0, n), m_pFichier->tabSQLite("Nom", 0, n));
        // The name read with the identifier is the record's own.
        sqlite3_stmt* pst = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(m_pFichier->pSQLite(), "SELECT Nom FROM CLIENT WHERE IDClient = ?1", -1, &pst,
                                     nullptr),
                  SQLITE_OK);
        sqlite3_bind_int64(pst, 1, std::stoll(sCellule(1, 0)));
        ASSERT_EQ(sqlite3_step(pst), SQLITE_ROW);
        const std::string sNom = reinterpret_cast<const char*>(sqlite3_column_text(pst, 0));
        sqlite3_finalize(pst);
        EXPECT_EQ(sCellule(1, 1), std::wstring(sNom.begin(), sNom.end()));
        if (nMode == TAD_ACCES_DIRECT) {
            cl.SetPosPremierVisible(25);
            EXPECT_EQ(tabID(25, 5), m_pFichier->tabSQLite("Nom", 25, 5));
        }
    }
}

// With automatic entry a browse still reads its records: the rows shown
// less the automatic-entry row, which stands after the last record.
TEST_F(TableFichierParcours, ABrowseWithAutomaticEntryReadsItsRecords) {
    CTableParcours& cl = Table(TAD_ACCES_DIRECT, 0, true);
    ASSERT_TRUE(cl._vbSaisieAuto());
    EXPECT_EQ(cl.llListeOccurrence(), 41);
    EXPECT_EQ(tabID(0, 5), m_pFichier->tabSQLite("Nom", 0, 5));
    EXPECT_TRUE(cl.vbLigneSaisieAuto(40));
}

// A limited browse (the number-of-records mode) only records a new key:
// no column shows as sorted on it; out of it the change is applied.
TEST_F(TableFichierParcours, ALimitedBrowseOnlyRecordsTheKey) {
    CTableParcours& cl = Table(TAD_ACCES_DIRECT);
    ASSERT_EQ(tabID(0, 5), m_pFichier->tabSQLite("Nom", 0, 5));
    cl.nTableMode_NbEnreg(40);
    const int nColTriee = cl.nGetColTriee();
    cl._vChangeCleParcourt(L"IDClient", 0, 0x10);
    EXPECT_STREQ(cl.sGetRubriqueParcourue().pszGet(), L"IDClient");
    EXPECT_FALSE(cl.vbParcourCroissant());
    // Nothing else: no sorted column shown for it, no browse restarted.
    EXPECT_EQ(cl.nGetColTriee(), nColTriee);
    // Out of the limited browse a key change is applied at once.
    cl.nTableMode_Tout();
    cl._vChangeCleParcourt(L"Nom", 1, 0);
    EXPECT_STREQ(cl.sGetRubriqueParcourue().pszGet(), L"Nom");
    EXPECT_NE(cl.nGetColTriee(), nColTriee);
}

// An external walk over a memory table runs the display code of each row
// read whose code is still due, and of no other; then walks the total rows
// whose computation shows.
TEST_F(TableFichierParcours, AnExternalWalkRunsThePendingDisplayCode) {
    CTableParcours& cl = Table(TAD_MEMOIRE, 4);
    for (long i = 0; i < 4; ++i) cl.SetFlags(i, cl._dwGetLigneFlags(i) & ~STElemListe::AFFICHAGE_A_EXECUTER);
    cl.SetFlags(2, cl._dwGetLigneFlags(2) | STElemListe::AFFICHAGE_A_EXECUTER);
    cl.m_tabAffichees.clear();
    ASSERT_TRUE(cl.bParcourtExterne(TP_PREMIER));
    int nLues = 1;
    while (cl.bParcourtExterne(TP_SUIVANT)) ++nLues;
    cl.bParcourtExterne(TP_FIN);
    EXPECT_EQ(nLues, 4);
    EXPECT_EQ(cl.m_tabAffichees, (std::vector<int64_t>{2}));
    EXPECT_FALSE(cl._dwGetLigneFlags(2) & STElemListe::AFFICHAGE_A_EXECUTER);
    // No automatic totals: no total row to walk.
    EXPECT_FALSE(cl._vbParcourtExterne_LitTotalSuivant());
    // A text column shows its count (operation 1) and not its sum: the walk
    // stops on the count's row, then ends past the last operation.
    cl.pclGetColonneByCreateOrder(1)->SetOperationAutomatique(0, true);
    cl.pclGetColonneByCreateOrder(1)->SetOperationAutomatique(1, true);
    cl.SetOperationAutomatique(true);
    ASSERT_TRUE(cl.bParcourtExterne(TP_PREMIER));
    EXPECT_TRUE(cl.bParcourtExterne(TP_TOTAL_SUIVANT));
    EXPECT_EQ(cl.llGetPosParcours(), CChampTable::LIGNE_TOTAL_PREMIERE + 1);
    EXPECT_FALSE(cl.bParcourtExterne(TP_TOTAL_SUIVANT));
    EXPECT_EQ(cl.llGetPosParcours(), CChampTable::LIGNE_TOTAL_DERNIERE + 1);
    cl.bParcourtExterne(TP_FIN);
}

// The rows of the cache for n visible rows from a first one: the
// automatic-entry row at the end reads no record; at
// least one row when the table has records, none when it has none.
TEST_F(TableFichierParcours, TheRowsTheBrowseCacheNeeds) {
    struct Cas {
        long nLignes;
        bool bSaisieAuto;
        int nVisibles;
        long nPremier;
        int nAttendu;
    } const tab[] = {
        {0, false, 10, 0, 10}, {0, true, 10, 0, 9},   {0, true, 1, 0, 0},   {0, false, 0, 0, 0},
        {5, true, 10, 0, 9},   {30, true, 10, 0, 10}, {30, true, 10, 21, 9}, {30, false, 0, 0, 1},
        {1, true, 1, 1, 1},
    };
    for (const Cas& c : tab) {
        SCOPED_TRACE(testing::Message() << c.nLignes << " rows, auto " << c.bSaisieAuto 
                                        << ", " << c.nVisibles << " from " << c.nPremier);
        CTableParcours& cl = Table(TAD_MEMOIRE, c.nLignes);
        cl.SetSaisieAuto(c.bSaisieAuto);
        ASSERT_EQ(cl._vbSaisieAuto(), c.bSaisieAuto);
        EXPECT_EQ(cl._vnCalculeNbElementCache(c.nVisibles, c.nPremier), c.nAttendu);
    }
}

// A control's data link becomes the displayed item of the attribute of its
// value in a data mode, and only for the value; a memory table copies none.
TEST_F(TableFichierParcours, AControlsLinkIsCopiedToItsAttribute) {
    for (int nMode : {static_cast<int>(TAD_ACCES_DIRECT), static_cast<int>(TAD_MEMOIRE)}) {
        SCOPED_TRACE(nMode);
        CTableParcours& cl = Table(nMode);
        kvchampessai::CChampEssai clChamp(2);
        ASSERT_TRUE(clChamp.rclGetLienNQ().bSetLienAsText(L"CLIENT.Nom", &clChamp, nullptr));
        int nIndice = -1;
        CAttributBase* pclAtt = cl.pclCreeAttributPourRubrique(L"IDClient", &nIndice);
        ASSERT_NE(pclAtt, nullptr);
        cl.CopieLienNQOuMosaChampVersAttribut(&clChamp, pclAtt, CAttributBase::PROP_COULEUR);
        EXPECT_STREQ(pclAtt->pszGetRubriqueAffichageDirect(), L"IDClient");
        cl.CopieLienNQOuMosaChampVersAttribut(&clChamp, pclAtt, CAttributBase::PROP_VALEUR);
        EXPECT_STREQ(pclAtt->pszGetRubriqueAffichageDirect(), nMode == TAD_MEMOIRE ? L"IDClient" : L"Nom");
    }
}

// Whether a column other than an image one shows an item (names without
// case): an item only an image column shows does not count.
TEST_F(TableFichierParcours, ANonImageColumnOnAnItem) {
    CTableParcours& cl = Table(TAD_ACCES_DIRECT);
    cl.ColonneAjoute(L"IMG", CColonneDeTable::TYPE_IMAGE)->SetRubriqueAffichage(L"Photo");
    cl.ColonneAjoute(L"IMG2", CColonneDeTable::TYPE_IMAGE)->SetRubriqueAffichage(L"Nom");
    ASSERT_STREQ(cl.pclGetColonneByCreateOrder(2)->pszGetRubriqueAffichage(0), L"Photo");
    EXPECT_TRUE(cl._bColonneNonImageSurRubExiste(L"nom", 0));
    EXPECT_TRUE(cl._bColonneNonImageSurRubExiste(L"IDClient", 0));
    EXPECT_FALSE(cl._bColonneNonImageSurRubExiste(L"Photo", 0));
    EXPECT_FALSE(cl._bColonneNonImageSurRubExiste(L"", 0));
    EXPECT_FALSE(cl._bColonneNonImageSurRubExiste(nullptr, 0));
}

}  // namespace test_champtablefichierparcours

namespace test_champtablefichierparcours {

// A memory copy of the file (mode 2) in an open window holds every record,
// in the key's order as SQLite gives it: the first screen at once, the rest
// on the list's timer, whether bound directly or restarted by the
// all-records mode (which reads through the control's own context).
TEST_F(TableFichierParcours, AMemoryCopyHoldsEveryRecordOnceTheEventsRan) {
    for (const bool bParMode : {false, true}) {
        SCOPED_TRACE(bParMode ? "all-records mode" : "bound");
        CTableParcours& cl = Table(TAD_MEMOIRE);
        cl.SetModeAccesDonnees(TAD_FICHIER_MEMOIRE);
        cl.SetLiaison(L"CLIENT", L"Nom", L"IDClient", L"");
        cl.m_piContexte = m_pFichier->pContexte();
        CXError clErreur(KLL_pstGetMyModuleInfo());
        if (bParMode)
            cl.nTableMode_Tout();
        else
            ASSERT_TRUE(cl.bInitAccesDirect(m_pFichier->pContexte(), 0, &clErreur)) << clErreur.nGetUserErrorCode();
        ASSERT_EQ(cl.eGetModeAccesDonnees(), TAD_FICHIER_MEMOIRE);
        // Only the first screen (and one more row) before the events run.
        EXPECT_LT(cl.nGetNbElement(), 40);
        for (int i = 0; i < 200 && cl.rclGetAccesDirect().bParcourtArrierePlanEnCours(); ++i)
            QTest::qWait(10);
        EXPECT_FALSE(cl.rclGetAccesDirect().bParcourtArrierePlanEnCours());
        ASSERT_EQ(cl.nGetNbElement(), 40);
        EXPECT_EQ(cl.nListeOccurrence(), 40);
        EXPECT_EQ(tabID(0, 40), m_pFichier->tabSQLite("Nom", 0, 40));
        // Each row remembers its record's position.
        for (long i = 0; i < 40; ++i) {
            ASSERT_NE(cl.pstGetValLigne(i), nullptr);
            EXPECT_NE(cl.pstGetValLigne(i)->nPosFichier, -1) << i;
        }
    }
}

}  // namespace test_champtablefichierparcours

namespace test_champtablefichierparcours {

// The table modes restart a browse bound on a context of its own (the
// control and its window give none) on that context: the rows read back
// are the records in the key's order, and a row's items are its record's.
TEST_F(TableFichierParcours, TheTableModesKeepTheBrowsesRows) {
    struct Cas {
        const char* psz;
        int64_t (*pfn)(CChampTable&);
        int64_t nAttendu;
    } const tab[] = {
        {"all records", [](CChampTable& c) { return c.nTableMode_Tout(); }, 40},
        {"number of records", [](CChampTable& c) { return c.nTableMode_NbEnreg(20); }, 20},
        {"fixed", [](CChampTable& c) { return static_cast<int64_t>(c.nTableMode_Fixe()); }, 1},
    };
    for (const Cas& c : tab) {
        SCOPED_TRACE(c.psz);
        CTableParcours& cl = Table(TAD_ACCES_DIRECT);
        ASSERT_EQ(cl.pclGetNQContext(), nullptr);
        const std::wstring sNom1 = sCellule(1, 1);
        EXPECT_EQ(c.pfn(cl), c.nAttendu);
        cl._SynchroniseCacheAccesDirect();
        ASSERT_TRUE(cl.rclGetAccesDirect().bEstInit());
        EXPECT_EQ(cl.nListeOccurrence(), 40);
        EXPECT_EQ(tabID(0, 10), m_pFichier->tabSQLite("Nom", 0, 10));
        EXPECT_EQ(sCellule(1, 1), sNom1);
    }
}

}  // namespace test_champtablefichierparcours

namespace test_champtablefichierparcours {

// The engine's item object of an item of the browsed file: the context's
// own (slot 740, the same object each time, names without case), its key
// marks as the file declares them, its value that of the file's current
// record; none for a memory table, an unknown item or no item; a column
// on a key item reports it.
TEST_F(TableFichierParcours, TheEngineItemOfAnItemOfTheBrowsedFile) {
    CTableParcours& cl = Table(TAD_ACCES_DIRECT);
    cl.m_piContexte = m_pFichier->pContexte();
    IItemData* pi = cl.piGetNQItemData(L"IDClient");
    ASSERT_NE(pi, nullptr);
    EXPECT_EQ(pi, cl.piGetNQItemData(L"idclient"));
    EXPECT_EQ((kvabitest::AppelSlot<IItemData*, const wchar_t*, const wchar_t*>(m_pFichier->pContexte(), 740,
                                                                                 L"CLIENT", L"IDClient")),
              pi);
    EXPECT_STREQ(pi->pszGetNom(), L"IDClient");
    EXPECT_EQ(pi->nGetTypeCle(), static_cast<int>(INQInfoRubrique::CLE_UNIQUE));
    EXPECT_TRUE(pi->bParcourable());
    IItemData* piNom = cl.piGetNQItemData(L"Nom");
    ASSERT_NE(piNom, nullptr);
    EXPECT_EQ(piNom->nGetTypeCle(), static_cast<int>(INQInfoRubrique::CLE_DOUBLONS));
    EXPECT_TRUE(cl.pclGetColonneByCreateOrder(0)->bRubriqueNQEstCle());
    // The value of the current record: the first along IDClient.
    CMoteurNQ clMoteur(m_pFichier->pContexte());
    ASSERT_TRUE(clMoteur.bLitPremier(L"CLIENT", L"IDClient"));
    CAny clValeur;
    ASSERT_TRUE(pi->bGetValeur(&clValeur, -1, 0));
    EXPECT_EQ(kvvaleursessai::sTexte(clValeur), m_pFichier->tabSQLite("IDClient", 0, 1).at(0));
    ASSERT_TRUE(piNom->bGetValeur(&clValeur, -1, 0));
    sqlite3_stmt* pst = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(m_pFichier->pSQLite(), "SELECT Nom FROM CLIENT ORDER BY IDClient LIMIT 1", -1, &pst,
                                 nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(pst), SQLITE_ROW);
    const std::string sNom = reinterpret_cast<const char*>(sqlite3_column_text(pst, 0));
    sqlite3_finalize(pst);
    EXPECT_EQ(kvvaleursessai::sTexte(clValeur), std::wstring(sNom.begin(), sNom.end()));
    // None for an unknown item or no item, and no error left behind.
    EXPECT_EQ(cl.piGetNQItemData(L"Inconnue"), nullptr);
    EXPECT_EQ(clMoteur.nDerniereErreur(), 0);
    EXPECT_EQ(cl.piGetNQItemData(L""), nullptr);
    EXPECT_EQ(cl.piGetNQItemData(nullptr), nullptr);
    // Without a context of its own the control has none, except in edit
    // mode, where the browse's serves.
    cl.m_piContexte = nullptr;
    EXPECT_EQ(cl.piGetNQItemData(L"IDClient"), nullptr);
    cl.m_bEdition = true;
    EXPECT_EQ(cl.piGetNQItemData(L"IDClient"), pi);
    cl.m_bEdition = false;
    // A memory table has no file item.
    CTableParcours& clMem = Table(TAD_MEMOIRE);
    clMem.m_piContexte = m_pFichier->pContexte();
    EXPECT_EQ(clMem.piGetNQItemData(L"IDClient"), nullptr);
}

}  // namespace test_champtablefichierparcours
