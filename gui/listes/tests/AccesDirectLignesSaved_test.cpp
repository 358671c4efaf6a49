// The rows a direct-access list keeps outside its cache and the order of
// inserted rows, on a list bound to a CLIENT file of 30 records browsed along
// IDClient (row r shows IDClient r + 1): a modified or added record stays
// where the user saw it while the window steps, until a jump restarts the
// browse; the virtual row; the focus row and the selection kept when the
// window moves away, moved by ScrollPosSelectSaved and by a deletion;
// indexed access to rows outside the cache. Every test checks that the
// engine's saved positions all go with the list.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/runtime/MyModuleInfo.h"
#include "gui/listes/tests/AccesDirectEssai.h"
#include "gui/moteur/tests/MoteurEssai.h"
#include "host/testsupport/ServicesModuleTest.h"

namespace kvlignessavedessai {

using kvaccesdirectessai::tabLignes;
using Lignes = std::vector<std::wstring>;

const auto* gpServicesLignesSaved = ::testing::AddGlobalTestEnvironment(new kvhost::CServicesModuleTest(true));

constexpr int64_t NB_CLIENTS = 30;
constexpr int NB_CACHE = 10;

// The IDClient texts from..to (inclusive), with replacements.
Lignes tabIDs(int nDe, int nA) {
    Lignes tab;
    for (int n = nDe; n <= nA; ++n) tab.push_back(std::to_wstring(n));
    return tab;
}
Lignes operator+(Lignes a, const Lignes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
Lignes L(std::initializer_list<int> l) {
    Lignes tab;
    for (int n : l) tab.push_back(std::to_wstring(n));
    return tab;
}

class LignesSaved : public kvmoteuressai::CMoteurEssai {
protected:
    void SetUp() override {
        kvmoteuressai::CMoteurEssai::SetUp();
        ASSERT_TRUE(bChargeClients(NB_CLIENTS)) << m_sErreur;
        ASSERT_EQ(sqlite3_open_v2(sFichierSQLite().c_str(), &m_pSQLite, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        m_nVivantesAvant = m_pContexte->nPositionsVivantes();
        m_p = kvaccesdirectessai::pListeClients(L"IDClient");
        CXError clErreur(KLL_pstGetMyModuleInfo());
        ASSERT_TRUE(m_p->bInitAccesDirect(m_pContexte.get(), 0, &clErreur));
        ASSERT_TRUE(Acces().bChangeTailleCache(NB_CACHE, false));
        // The fixture's order is the one SQLite gives.
        ASSERT_EQ(tabLignes(*m_p, 0, NB_CACHE), kvaccesdirectessai::tabSQLite(m_pSQLite, "IDClient", 0, NB_CACHE));
    }
    void TearDown() override {
        // The list gone, no saved position is left alive.
        m_p.reset();
        if (m_pContexte) EXPECT_EQ(m_pContexte->nPositionsVivantes(), m_nVivantesAvant);
        if (m_pSQLite) sqlite3_close(m_pSQLite);
        kvmoteuressai::CMoteurEssai::TearDown();
    }
    CAccesDirect& Acces() { return m_p->rclGetAccesDirect(); }
    Lignes Montre(int64_t llPremier) { return tabLignes(*m_p, llPremier, NB_CACHE); }
    int64_t nEnreg(int64_t nID) {
        int64_t n = -1;
        sqlite3_stmt* pst = nullptr;
        const std::string s = "SELECT rowid FROM CLIENT WHERE IDClient = " + std::to_string(nID);
        if (sqlite3_prepare_v2(m_pSQLite, s.c_str(), -1, &pst, nullptr) == SQLITE_OK && sqlite3_step(pst) == SQLITE_ROW)
            n = sqlite3_column_int64(pst, 0);
        sqlite3_finalize(pst);
        return n;
    }
    // The table's writes through the list's own context: the record of
    // IDClient nAvant gets nApres (the file left on it), or a new record.
    bool bModifie(int64_t nAvant, int64_t nApres, int64_t llNumEnr = -1) {
        if (llNumEnr < 0) llNumEnr = nEnreg(nAvant);
        if (!m_pContexte->vbHLit(L"CLIENT", llNumEnr, 0)) return false;
        (*m_pContexte->ptabBuffer(L"CLIENT"))[0] = kvdb::SValeur::Entier(nApres);
        return m_pContexte->vbHModifie(L"CLIENT", llNumEnr, 0);
    }
    bool bAjoute(int64_t nID) {
        (*m_pContexte->ptabBuffer(L"CLIENT"))[0] = kvdb::SValeur::Entier(nID);
        return m_pContexte->vbHAjoute(L"CLIENT", 0);
    }
    // A row edited as a table does: told before, written, told after.
    void EnregistreModif(int64_t llLigne, int64_t nAvant, int64_t nApres, int64_t llNumEnr = -1) {
        Acces().onAvantTableEnregisteModif(llLigne);
        ASSERT_TRUE(bModifie(nAvant, nApres, llNumEnr));
        ASSERT_TRUE(Acces().onTableEnregiste(llLigne, false));
    }
    const wchar_t* pszDonnee(int64_t llLigne) {
        STElemListe* pst = Acces().pstGetValLigne(llLigne);
        return pst && pst->pData ? static_cast<const wchar_t*>(pst->pData) : L"<none>";
    }

    sqlite3* m_pSQLite = nullptr;
    size_t m_nVivantesAvant = 0;
    kvaccesdirectessai::PListe m_p;
};

// A record modified so that it sorts last stays at its row while the window
// steps forward and back over it; saved twice it keeps one entry; a jump
// (a relative move) restarts the browse and the record goes to its place.
TEST_F(LignesSaved, ModifiedRecordStaysWhereTheUserSawItUntilTheBrowseRestarts) {
    CAccesDirect& cl = Acces();
    const size_t nVivantes = m_pContexte->nPositionsVivantes();
    EnregistreModif(4, 5, 1000);
    EnregistreModif(4, 1000, 1001, nEnreg(5));
    EXPECT_EQ(cl.nGetNbOrdreSaisi(), 1);
    const Lignes tabVu = tabIDs(1, 4) + L({1001}) + tabIDs(6, 30);
    EXPECT_EQ(Montre(0), Lignes(tabVu.begin(), tabVu.begin() + NB_CACHE));
    // Steps forward, then back over the row: as the user saw it.
    cl.VaPosAbsolue(7, false);
    EXPECT_EQ(Montre(7), Lignes(tabVu.begin() + 7, tabVu.begin() + 17));
    cl.VaPosAbsolue(0, false);
    EXPECT_EQ(Montre(0), Lignes(tabVu.begin(), tabVu.begin() + NB_CACHE));
    // A jump restarts the browse: 1001 is the last row now.
    cl.VaPosAbsolue(20, false);
    EXPECT_EQ(cl.nGetNbOrdreSaisi(), 0);
    cl.VaPosAbsolue(0, false);
    EXPECT_EQ(Montre(0), tabIDs(1, 4) + tabIDs(6, 11));
    // The order gone, the same positions are alive as before the edits.
    EXPECT_EQ(m_pContexte->nPositionsVivantes(), nVivantes);
    cl.VaDernier(NB_CACHE);
    EXPECT_EQ(Montre(20), tabIDs(22, 30) + L({1001}));
}

// The modified row at the window's edge (its next row not held): moving on
// from it reaches the record that followed it, neither stopping nor following
// the record to its new place; moving back from the first row modified
// likewise.
TEST_F(LignesSaved, ModifiedRowAtTheWindowsEdgeKeepsItsNeighbours) {
    CAccesDirect& cl = Acces();
    EnregistreModif(9, 10, 2000);
    cl.VaPosAbsolue(4, false);
    EXPECT_EQ(Montre(4), tabIDs(5, 9) + L({2000}) + tabIDs(11, 14));
    cl.VaPosAbsolue(0, false);
    EXPECT_EQ(Montre(0), tabIDs(1, 9) + L({2000}));
    // The first row of a window further on, modified so that it sorts first.
    cl.VaPosAbsolue(15, true);
    ASSERT_EQ(Montre(15), tabIDs(16, 25));
    EnregistreModif(15, 16, -5);
    cl.VaPosAbsolue(11, false);
    EXPECT_EQ(Montre(11), tabIDs(12, 15) + L({-5}) + tabIDs(17, 21));
    // A jump to row 0 restarts the browse: -5 is first now.
    cl.VaPosAbsolue(0, false);
    EXPECT_EQ(cl.nGetNbOrdreSaisi(), 0);
    EXPECT_EQ(Montre(0), L({-5}) + tabIDs(1, 9));
}

// A new record entered in the virtual row: the focus on the virtual row
// touches nothing; once saved the record takes that row, the rows after it
// one further, and the record is shown once: not again at its place at the
// end of the order.
TEST_F(LignesSaved, NewRecordTakesTheVirtualRowAndIsShownOnce) {
    CAccesDirect& cl = Acces();
    cl.onNewLigneVirtuelle(5);
    ASSERT_EQ(cl.llGetLigneVirtuelle(), 5);
    const int64_t nCourant = cl.nGetNumEnrCourant();
    EXPECT_TRUE(cl.bDonneFocusLigne(5, 0));
    EXPECT_FALSE(cl.rclGetFocus().bExiste());
    EXPECT_EQ(cl.nGetNumEnrCourant(), nCourant);
    ASSERT_TRUE(bAjoute(1000));
    ASSERT_TRUE(cl.onTableEnregiste(5, true));
    EXPECT_EQ(cl.llGetLigneVirtuelle(), -1);
    EXPECT_EQ(cl.nGetNbOrdreSaisi(), 1);
    EXPECT_EQ(cl.nEvalueTaille(), NB_CLIENTS + 1);
    const Lignes tabVu = tabIDs(1, 5) + L({1000}) + tabIDs(6, 30);
    EXPECT_EQ(tabLignes(*m_p, 0, NB_CACHE + 1), Lignes(tabVu.begin(), tabVu.begin() + NB_CACHE + 1));
    ASSERT_TRUE(cl.bChangeTailleCache(NB_CACHE, false));
    cl.VaPosAbsolue(6, false);
    cl.VaPosAbsolue(0, false);
    EXPECT_EQ(Montre(0), Lignes(tabVu.begin(), tabVu.begin() + NB_CACHE));
    // Indexed access outside the window reaches the rows as shown: from the
    // first record through the order, then back from the out-of-cache row.
    cl.VaPosAbsolue(20, true);
    for (const auto& c : {std::pair<int64_t, const wchar_t*>{14, L"14"}, {5, L"1000"}, {0, L"1"}, {6, L"6"}}) {
        ASSERT_TRUE(cl.bVaPositionHorsCachePourOpCrochet(c.first));
        EXPECT_STREQ(pszDonnee(c.first), c.second) << c.first;
    }
    // Stepping to the end: 31 rows, the last one 30; past it nothing.
    cl.VaPosAbsolue(22, true);
    EXPECT_EQ(tabLignes(*m_p, 22, NB_CACHE - 1), tabIDs(22, 30));
    EXPECT_STREQ(pszDonnee(31), L"");
    // Saving without a virtual row as new does nothing.
    EXPECT_TRUE(cl.onTableEnregiste(3, true));
    EXPECT_EQ(cl.nGetNbOrdreSaisi(), 1);
}

// Two records entered one after the other keep their order both ways, in
// the middle and at the end of the file (where the first one has no record
// after it: moving on from it reaches the second one, it does not stop).
TEST_F(LignesSaved, RecordsEnteredOneAfterTheOtherKeepTheirOrder) {
    CAccesDirect& cl = Acces();
    auto Entre = [&](int64_t llLigne, int64_t nID) {
        cl.onNewLigneVirtuelle(llLigne);
        ASSERT_TRUE(bAjoute(nID));
        ASSERT_TRUE(cl.onTableEnregiste(llLigne, true));
    };
    Entre(5, 1000);
    Entre(6, 1001);
    EXPECT_EQ(cl.nGetNbOrdreSaisi(), 2);
    const Lignes tabVu = tabIDs(1, 5) + L({1000, 1001}) + tabIDs(6, 30);
    ASSERT_TRUE(cl.bChangeTailleCache(NB_CACHE, false));
    cl.VaPosAbsolue(8, false);
    cl.VaPosAbsolue(0, false);
    EXPECT_EQ(Montre(0), Lignes(tabVu.begin(), tabVu.begin() + NB_CACHE));
    // Forward over them, three rows at a time.
    ASSERT_TRUE(cl.bChangeTailleCache(3, false));
    for (int64_t k = 1; k <= 10; ++k) {
        cl.VaPosAbsolue(k, true);
        ASSERT_EQ(tabLignes(*m_p, k, 3), Lignes(tabVu.begin() + k, tabVu.begin() + k + 3)) << k;
    }
    // At the end (the browse restarted there: the records at their place).
    cl.VaDernier(NB_CACHE);
    EXPECT_EQ(cl.nGetNbOrdreSaisi(), 0);
    const int64_t llPremier = cl.llGetPremierCache();
    const int64_t llFin = cl.nEvalueTaille();
    ASSERT_EQ(llPremier + NB_CACHE, llFin);
    EXPECT_EQ(Montre(llPremier), tabIDs(23, 30) + L({1000, 1001}));
    Entre(llFin, 2000);
    Entre(llFin + 1, 2001);
    EXPECT_EQ(cl.nEvalueTaille(), llFin + 2);
    ASSERT_TRUE(cl.bChangeTailleCache(3, false));
    cl.VaPosAbsolue(llFin - 1, true);
    EXPECT_EQ(tabLignes(*m_p, llFin - 1, 3), L({1001, 2000, 2001}));
}

// The focus row and the selection stay reachable when the window moves
// away; ScrollPosSelectSaved moves the rows after its start (the focus row
// too unless mode 2); a deletion drops the row's saved rows and moves the
// rows after it up.
TEST_F(LignesSaved, SelectionAndFocusFollowTheRows) {
    struct Cas {
        int nMode;
        int64_t llFocusApres;
    };
    // The out-of-cache row moves in every mode.
    for (const Cas& c : {Cas{0, 9}, Cas{2, 7}}) {
        SCOPED_TRACE(c.nMode);
        CAccesDirect& cl = Acces();
        cl.VaPosAbsolue(0, false);
        m_p->SetMultiSelection(true);
        m_p->ListeDeselectionneTout();
        // Through the list: its selection and its focus.
        m_p->ListeSelectPlusNL(5);
        m_p->ListeSelectPlusNL(7);
        m_p->DonneFocusElement(7, 0);
        ASSERT_TRUE(cl.bIsPosSelectSaved(5));
        ASSERT_TRUE(cl.bIsPosSelectSaved(7));
        ASSERT_TRUE(cl.rclGetFocus().bEstPos(7));
        cl.rclGetHorsCache().Vide();
        ASSERT_TRUE(cl.bVaPositionHorsCachePourOpCrochet(12));
        cl.ScrollPosSelectSaved(2, 5, c.nMode);
        EXPECT_TRUE(cl.rclGetHorsCache().bEstPos(14));
        EXPECT_STREQ(pszDonnee(14), L"13");
        EXPECT_TRUE(cl.bIsPosSelectSaved(5));
        EXPECT_FALSE(cl.bIsPosSelectSaved(7));
        EXPECT_TRUE(cl.bIsPosSelectSaved(9));
        EXPECT_EQ(cl.rclGetFocus().llGetNumLigne(), c.llFocusApres);
        // The window away: the saved rows still answer their records.
        cl.VaPosAbsolue(18, false);
        EXPECT_STREQ(pszDonnee(5), L"6");
        EXPECT_STREQ(pszDonnee(9), L"8");
        EXPECT_TRUE(cl.bRetourPosition(9));
        EXPECT_TRUE(cl.bLigneEstSurEnregNQCourant(9, nullptr));
        // Unselected (the list's own rows did not move: row 5 through it).
        cl.OnListeSelectMoins(9);
        EXPECT_FALSE(cl.bIsPosSelectSaved(9));
        m_p->ListeSelectMoinsNL(5);
        EXPECT_FALSE(cl.bIsPosSelectSaved(5));
        m_p->DonneFocusElement(-1, 0);
        EXPECT_FALSE(cl.rclGetFocus().bExiste());
    }
    // A cached row deleted: its entry goes, the entry after moves up.
    CAccesDirect& cl = Acces();
    cl.VaPosAbsolue(0, false);
    m_p->ListeDeselectionneTout();
    m_p->ListeSelectPlusNL(3);
    m_p->ListeSelectPlusNL(6);
    bool bScrolle = false;
    CXError clErreur(KLL_pstGetMyModuleInfo());
    ASSERT_TRUE(cl.bSupprimeEnreg(3, false, &bScrolle, &clErreur));
    EXPECT_FALSE(cl.bIsPosSelectSaved(3));
    EXPECT_TRUE(cl.bIsPosSelectSaved(5));
    EXPECT_STREQ(pszDonnee(5), L"7");
    m_p->ListeDeselectionneTout();
}

// With its extra first value the list's row 0 is no record: not saved; the
// list's row k is the file's row k - 1, for the selection and the focus.
TEST_F(LignesSaved, ExtraFirstValueIsNotSaved) {
    kvaccesdirectessai::PListe p = kvaccesdirectessai::pListeClients(L"IDClient");
    p->SetUseValSpecialUser(true, L"(tous)", L"0");
    p->SetMultiSelection(true);
    ASSERT_TRUE(p->bInitAccesDirect(m_pContexte.get(), 0, nullptr));
    CAccesDirect& cl = p->rclGetAccesDirect();
    ASSERT_TRUE(cl.bChangeTailleCache(NB_CACHE, false));
    p->ListeSelectPlusNL(0);
    p->ListeSelectPlusNL(3);
    EXPECT_EQ(cl.rclGetSelection().nGetNbElement(), 1);
    EXPECT_TRUE(cl.bIsPosSelectSaved(2));
    p->DonneFocusElement(4, 0);
    EXPECT_TRUE(cl.rclGetFocus().bEstPos(3));
    p->DonneFocusElement(0, 0);
    EXPECT_FALSE(cl.rclGetFocus().bExiste());
    p->ListeSelectMoinsNL(3);
    EXPECT_EQ(cl.rclGetSelection().nGetNbElement(), 0);
}

// The focus given to rows inside and outside the cache; a row whose record
// was deleted elsewhere answers so.
TEST_F(LignesSaved, FocusRowOutsideTheCache) {
    CAccesDirect& cl = Acces();
    cl.VaPosAbsolue(12, false);
    // Row 3 is held nowhere: it is found, read and kept.
    ASSERT_TRUE(cl.bDonneFocusLigne(3, 0));
    EXPECT_STREQ(pszDonnee(3), L"4");
    EXPECT_TRUE(cl.bLigneEstSurEnregNQCourant(3, nullptr));
    EXPECT_TRUE(cl.bEstLigneValideHorsCache(3));
    // Options 1 | 8: the file is not moved; a row held nowhere then fails.
    EXPECT_FALSE(cl.bDonneFocusLigne(2, 1 | 8));
    EXPECT_FALSE(cl.rclGetFocus().bExiste());
    ASSERT_TRUE(cl.bDonneFocusLigne(14, 1 | 8));
    EXPECT_TRUE(cl.rclGetFocus().bEstPos(14));
    // Its record deleted by someone else: not on it, and gone.
    ASSERT_TRUE(m_pContexte->vbHSupprime(L"CLIENT", nEnreg(15)));
    bool bDisparu = false;
    EXPECT_FALSE(cl.bLigneEstSurEnregNQCourant(14, &bDisparu));
    EXPECT_TRUE(bDisparu);
    ASSERT_TRUE(cl.bRetourPosition(13));
    EXPECT_TRUE(cl.bLigneEstSurEnregNQCourant(13, &bDisparu));
    EXPECT_FALSE(bDisparu);
}

// Indexed access outside the cache (rows 0 to 9): the out-of-cache row at
// 15, then the record of IDClient 3 moved to the end. A walk from the
// out-of-cache row (1 to 9 rows away) or from the last cached row still
// counts the moved record; a walk from the first record does not. The
// file's position is kept.
TEST_F(LignesSaved, IndexedAccessOutsideTheCache) {
    struct Cas {
        int64_t llLigne;
        bool bHorsCache;  // the out-of-cache row kept
        const wchar_t* pszAttendu;
    };
    const Cas tabCas[] = {
        {24, true, L"25"},   // 9 after the out-of-cache row: walks from it
        {25, true, L"27"},   // 10 after: from the first record
        {6, true, L"7"},     // 9 before: walks back from it
        {5, true, L"7"},     // 10 before: from the first record
        {10, false, L"11"},  // just after the cache: one step from its last row
        {10, true, L"11"},   // (5 before the out-of-cache row: from it)
        {0, true, L"1"},     // the first record
    };
    for (const Cas& c : tabCas) {
        SCOPED_TRACE(c.llLigne);
        CAccesDirect& cl = Acces();
        cl.VaPosAbsolue(0, false);
        cl.rclGetHorsCache().Vide();
        ASSERT_TRUE(cl.bVaPositionHorsCachePourOpCrochet(15));
        EXPECT_STREQ(pszDonnee(15), L"16");
        if (!c.bHorsCache) cl.rclGetHorsCache().Vide();
        ASSERT_TRUE(bModifie(3, 1003));
        const int64_t llLigne = c.llLigne;
        // Row 5 sits in the cache: the window is moved away first (steps:
        // the moved record stays counted in the cache as it was read).
        if (llLigne == 5) cl.VaPosAbsolue(18, true);
        const int64_t nCourant = cl.nGetNumEnrCourant();
        ASSERT_TRUE(cl.bVaPositionHorsCachePourOpCrochet(llLigne));
        EXPECT_TRUE(cl.bEstLigneValideHorsCache(llLigne));
        EXPECT_STREQ(pszDonnee(llLigne), c.pszAttendu);
        EXPECT_EQ(cl.nGetNumEnrCourant(), nCourant);
        ASSERT_TRUE(bModifie(1003, 3, nEnreg(3)));
    }
    // Past the end: false.
    EXPECT_FALSE(Acces().bVaPositionHorsCachePourOpCrochet(NB_CLIENTS + 5));
}

// After the list resized its element records, each element the access
// holds is resized once: the cached ones, and the out-of-cache and selected
// rows the cache does not hold (a focus or selected row that is cached is
// the cached element itself).
class CListeRedimensionne : public kvaccesdirectessai::CListeEssai {
public:
    void _vRedimentionneElementAccesDirect(STElemListe& st, int nAncien, int nNouveau) override {
        m_tab.push_back(&st);
        EXPECT_EQ(nAncien, 1);
        EXPECT_EQ(nNouveau, 3);
    }
    std::vector<const STElemListe*> m_tab;
};

TEST_F(LignesSaved, ResizedRecordsReachEveryHeldElementOnce) {
    auto* pcl = new CListeRedimensionne();
    kvaccesdirectessai::PListe p(pcl);
    p->hResInit();
    p->SetModeAccesDonnees(TAD_ACCES_DIRECT);
    p->SetLiaison(L"CLIENT", L"IDClient", L"IDClient", L"");
    ASSERT_TRUE(p->bInitAccesDirect(m_pContexte.get(), 0, nullptr));
    CAccesDirect& cl = p->rclGetAccesDirect();
    ASSERT_TRUE(cl.bChangeTailleCache(4, false));
    ASSERT_TRUE(cl.bDonneFocusLigne(2, 0));
    ASSERT_TRUE(cl.bOnListeSelectPlus(2, 0, nullptr));
    ASSERT_TRUE(cl.bVaPositionHorsCachePourOpCrochet(12));
    ASSERT_TRUE(cl.bOnListeSelectPlus(12, 0, nullptr));
    // Found from the out-of-cache row, row 20 becomes it.
    ASSERT_TRUE(cl.bDonneFocusLigne(20, 0));
    EXPECT_TRUE(cl.rclGetHorsCache().bEstPos(20));
    ASSERT_TRUE(cl.bOnListeSelectPlus(20, 0, nullptr));
    cl.onRedimentionneTableauElement(1, 3);
    // Four cached, the selected row 12, row 20 twice: the out-of-cache
    // element, and the focus element read afresh (which the selection shares).
    EXPECT_EQ(pcl->m_tab.size(), 7u);
    std::vector<const STElemListe*> tab = pcl->m_tab;
    std::sort(tab.begin(), tab.end());
    EXPECT_EQ(std::unique(tab.begin(), tab.end()), tab.end());
}

// Row 0 edited in place (its key kept): the window stepped away, indexed
// access and the focus reach every row as shown, row 0 included; stepping
// back reaches it too.
TEST_F(LignesSaved, RowEditedInPlaceIsReachedAtItsRow) {
    CAccesDirect& cl = Acces();
    EnregistreModif(0, 1, 1);
    ASSERT_EQ(cl.nGetNbOrdreSaisi(), 1);
    cl.VaPosAbsolue(5, false);
    cl.VaPosAbsolue(12, false);
    EXPECT_EQ(Montre(12), tabIDs(13, 22));
    for (const auto& c : {std::pair<int64_t, const wchar_t*>{0, L"1"}, {5, L"6"}, {1, L"2"}, {11, L"12"}}) {
        ASSERT_TRUE(cl.bVaPositionHorsCachePourOpCrochet(c.first));
        EXPECT_STREQ(pszDonnee(c.first), c.second) << c.first;
    }
    cl.rclGetHorsCache().Vide();
    ASSERT_TRUE(cl.bDonneFocusLigne(3, 0));
    EXPECT_STREQ(pszDonnee(3), L"4");
    cl.VaPosAbsolue(3, false);
    cl.VaPosAbsolue(0, false);
    EXPECT_EQ(Montre(0), tabIDs(1, 10));
}

// A virtual row at the window's last slot place (row 9; slot 9 holds row 10)
// with the order in use: a step forward reads the record after row 10, not
// row 10 again; a step back reads row 0.
TEST_F(LignesSaved, VirtualRowWithTheOrderInUseDuringMoves) {
    CAccesDirect& cl = Acces();
    EnregistreModif(2, 3, 3);
    cl.onNewLigneVirtuelle(9);
    EXPECT_EQ(cl.nGetIndiceCache(9), 9);
    EXPECT_STREQ(pszDonnee(10), L"10");
    // Slot 9 is row 10: the focus on row 10 follows the slot read again.
    ASSERT_TRUE(cl.bDonneFocusLigne(10, 0));
    ASSERT_TRUE(cl.bRelitLigne(10, 0));
    EXPECT_EQ(cl.rclGetFocus().pclGetElemListe(), cl.pclGetElemCache(9));
    cl.VaPosAbsolue(1, false);
    EXPECT_STREQ(pszDonnee(8), L"9");
    EXPECT_STREQ(pszDonnee(10), L"10");
    EXPECT_STREQ(pszDonnee(11), L"11");
    cl.VaPosAbsolue(0, false);
    EXPECT_STREQ(pszDonnee(0), L"1");
    EXPECT_STREQ(pszDonnee(10), L"10");
    cl.onDelLigneVirtuelle();
}

// A record deleted: an entry shown after it is then shown after the record
// before it (moving back over the rows reaches that one, not the deleted
// record nor the end of the file); the deleted record's own entry goes.
TEST_F(LignesSaved, DeletionUpdatesTheOrder) {
    CAccesDirect& cl = Acces();
    EnregistreModif(4, 5, 1000);
    bool bScrolle = false;
    CXError clErreur(KLL_pstGetMyModuleInfo());
    ASSERT_TRUE(cl.bSupprimeEnreg(3, false, &bScrolle, &clErreur));
    EXPECT_EQ(cl.nGetNbOrdreSaisi(), 1);
    cl.VaPosAbsolue(0, false);
    const Lignes tabVu = tabIDs(1, 3) + L({1000}) + tabIDs(6, 30);
    cl.VaPosAbsolue(7, false);
    cl.VaPosAbsolue(1, false);
    EXPECT_EQ(Montre(1), Lignes(tabVu.begin() + 1, tabVu.begin() + 11));
    ASSERT_TRUE(cl.bSupprimeEnreg(3, false, &bScrolle, &clErreur));
    EXPECT_EQ(cl.nGetNbOrdreSaisi(), 0);
    EXPECT_EQ(Montre(1), tabIDs(2, 3) + tabIDs(6, 13));
}

// A row modified outside the cache (neither neighbour held): no entry, and
// the record is not lost when stepping to the end, where it now sorts.
TEST_F(LignesSaved, RowModifiedOutsideTheCacheStaysReachable) {
    CAccesDirect& cl = Acces();
    cl.VaPosAbsolue(12, false);
    EnregistreModif(3, 4, 1000);
    EXPECT_EQ(cl.nGetNbOrdreSaisi(), 0);
    cl.VaPosAbsolue(20, false);
    cl.VaPosAbsolue(21, false);
    EXPECT_EQ(Montre(21), tabIDs(22, 30) + L({1000}));
}

// A two-row window at the list's end whose second row is the only entry: the
// backward move from it reaches the record before it, whether the record
// still sorts last (kept in place: the file's last record is itself) or not.
TEST_F(LignesSaved, TwoRowWindowAtTheEnd) {
    for (const int64_t nNouveau : {int64_t{30}, int64_t{-1}}) {
        SCOPED_TRACE(nNouveau);
        CAccesDirect& cl = Acces();
        // The list shows its end.
        m_p->SetPosPremierVisible(NB_CLIENTS - 1);
        ASSERT_TRUE(m_p->bFinDeListe());
        ASSERT_TRUE(cl.bChangeTailleCache(2, false));
        cl.VaDernier(2);
        ASSERT_EQ(tabLignes(*m_p, 28, 2), L({29, 30}));
        EnregistreModif(29, 30, nNouveau);
        ASSERT_EQ(cl.nGetNbOrdreSaisi(), 1);
        EXPECT_TRUE(cl._bPosDernierSansElemReelFichierAvantScrollUP(1));
        EXPECT_EQ(cl._nRegleOrdreSaisi(1, false), 1);
        EXPECT_EQ(cl.nGetNumEnrCourant(), nEnreg(29));
        ASSERT_TRUE(bModifie(nNouveau, 30, nEnreg(30)));
        cl.VaPosAbsolue(0, false);
    }
}

// The focus row takes its row's cached element again, or goes when its row
// is no longer cached; a cached element's position is replaced by the
// current one (the old one freed).
TEST_F(LignesSaved, ResyncFocusAndUpdatePosition) {
    CAccesDirect& cl = Acces();
    cl.VaPosAbsolue(20, true);
    ASSERT_TRUE(cl.bDonneFocusLigne(22, 0));
    // Slot 2 replaced without the focus following it.
    ASSERT_TRUE(cl.bRetourPosition(22));
    ASSERT_TRUE(cl.SetValCache(2, nullptr, 0x10));
    ASSERT_NE(cl.rclGetFocus().pclGetElemListe(), cl.pclGetElemCache(2));
    cl.ResyncPosSelectSaved();
    EXPECT_EQ(cl.rclGetFocus().pclGetElemListe(), cl.pclGetElemCache(2));
    // Slot 3 made to name row 25's record.
    const size_t nVivantes = m_pContexte->nPositionsVivantes();
    ASSERT_TRUE(cl.bRetourPosition(25));
    cl._UpdateHPosFromCurrent(3);
    EXPECT_EQ(m_pContexte->nPositionsVivantes(), nVivantes);
    ASSERT_TRUE(cl.bRetourPosition(23));
    EXPECT_TRUE(cl.bLigneEstSurEnregNQCourant(25, nullptr));
    // The window away: the focus row is not cached any more.
    cl.VaPosAbsolue(0, true);
    cl.ResyncPosSelectSaved();
    EXPECT_FALSE(cl.rclGetFocus().bExiste());
}

// The watch inserts a record above the window: the window, the focus row,
// the selection and the out-of-cache row from the window on move one row
// down and still answer their records.
TEST_F(LignesSaved, WatchAddingAboveTheWindowMovesTheSavedRows) {
    CAccesDirect& cl = Acces();
    cl.VaPosAbsolue(12, false);
    m_p->SetMultiSelection(true);
    ASSERT_TRUE(cl.bDonneFocusLigne(14, 0));
    ASSERT_TRUE(cl.bOnListeSelectPlus(13, 0, nullptr));
    ASSERT_TRUE(cl.bVaPositionHorsCachePourOpCrochet(25));
    ASSERT_TRUE(bAjoute(0));
    cl.MajOccurrenceOnAjoutHsurveille();
    cl.OffsetPos1erOnAjoutHsurveille(1);
    EXPECT_EQ(cl.llGetPremierCache(), 13);
    EXPECT_TRUE(cl.rclGetFocus().bEstPos(15));
    EXPECT_TRUE(cl.bIsPosSelectSaved(14));
    EXPECT_FALSE(cl.bIsPosSelectSaved(13));
    EXPECT_TRUE(cl.rclGetHorsCache().bEstPos(26));
    EXPECT_STREQ(pszDonnee(15), L"15");
    EXPECT_STREQ(pszDonnee(26), L"26");
    cl.VaPosAbsolue(0, false);
    EXPECT_STREQ(pszDonnee(0), L"0");
    EXPECT_STREQ(pszDonnee(26), L"26");
    m_p->ListeDeselectionneTout();
}

}  // namespace kvlignessavedessai
