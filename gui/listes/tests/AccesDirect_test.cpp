// The direct access of a list bound to a data file of the engine stand-in:
// the rows a list shows at a scroll position, forward, backward and after a
// jump, compared with SQLite on the same data; the proportional jump and
// its threshold; the cache's sizes, reads past the end, rereads, deletion;
// errors of binding and of the engine.
#include <gtest/gtest.h>

#include <cstdlib>

#include "base/resources/accesdllres.h"
#include "base/runtime/MyModuleInfo.h"
#include "gui/listes/tests/AccesDirectEssai.h"
#include "gui/moteur/tests/MoteurEssai.h"
#include "host/testsupport/ServicesModuleTest.h"


namespace {

using kvaccesdirectessai::tabLignes;
using PListeAD = kvaccesdirectessai::PListe;
using kvaccesdirectessai::pListeClients;

const auto* gpServicesAccesDirect = ::testing::AddGlobalTestEnvironment(new kvhost::CServicesModuleTest(true));

constexpr int64_t NB_CLIENTS = 100000;

// The CLIENT fixture of the engine adapter's tests (a fresh context for each
// test) with its SQLite copy opened for the expected rows.
class CEssaiClients : public kvmoteuressai::CMoteurEssai {
public:
    void TearDown() override {
        if (m_pSQLite) sqlite3_close(m_pSQLite);
        m_pSQLite = nullptr;
        kvmoteuressai::CMoteurEssai::TearDown();
    }
    void OuvreSQLite() { ASSERT_EQ(sqlite3_open_v2(sFichierSQLite().c_str(), &m_pSQLite, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK); }
    CEssaiClients& F() { return *this; }
    kvdb::CContexteDB* pContexte() const { return m_pContexte.get(); }
    std::vector<std::wstring> tabSQLite(const char* pszOrdre, int64_t k, int64_t n, bool bCroissant = true) const {
        return kvaccesdirectessai::tabSQLite(m_pSQLite, pszOrdre, k, n, bCroissant);
    }
    int64_t nRangNom(const std::wstring& sID) const { return kvaccesdirectessai::nRangNom(m_pSQLite, sID); }
    // The engine's live saved positions.
    size_t nVivantes() const { return m_pContexte->nPositionsVivantes(); }
    sqlite3* m_pSQLite = nullptr;
};

// The cached slots that hold a saved position.
size_t nAvecPosition(CAccesDirect& cl) {
    size_t n = 0;
    for (int i = 0; i < cl.nGetNbCache(); ++i)
        if (cl.pclGetElemCache(i)->hGetPosition() != -1) ++n;
    return n;
}

// One 100,000-record file loaded once (the tests here only read it).
class AccesDirect100k : public CEssaiClients {
protected:
    void SetUp() override {
        CEssaiClients::SetUp();
        ASSERT_TRUE(bChargeClientsPartages(NB_CLIENTS)) << m_sErreur;
        OuvreSQLite();
    }
    // A bound list with a window of nCache rows read from the start.
    PListeAD pLie(const wchar_t* pszRubrique, int nCache, bool bCroissant = true) {
        PListeAD p = pListeClients(pszRubrique, bCroissant);
        CXError clErreur(KLL_pstGetMyModuleInfo());
        EXPECT_TRUE(p->bInitAccesDirect(F().pContexte(), 0, &clErreur));
        EXPECT_TRUE(p->rclGetAccesDirect().bChangeTailleCache(nCache, false));
        return p;
    }
};

TEST_F(AccesDirect100k, RowsShownMatchSqliteForwardBackwardAndAfterJumps) {
    PListeAD p = pLie(L"Nom", 20);
    CAccesDirect& cl = p->rclGetAccesDirect();
    EXPECT_EQ(cl.nEvalueTaille(), NB_CLIENTS);
    EXPECT_EQ(p->nListeOccurrence(), NB_CLIENTS);
    // At the start, then each kind of move: steps forward, a jump of a
    // window, steps back, a jump back, near jumps (under 5000: exact).
    struct Cas {
        int64_t llLigne;
    };
    for (const Cas& c : {Cas{0}, Cas{7}, Cas{27}, Cas{15}, Cas{1}, Cas{4000}, Cas{3990}, Cas{0}}) {
        cl.VaPosAbsolue(c.llLigne, false);
        EXPECT_EQ(cl.llGetPremierCache(), c.llLigne);
        EXPECT_EQ(tabLignes(*p, c.llLigne, 20), F().tabSQLite("Nom", c.llLigne, 20)) << "row " << c.llLigne;
    }
    // The last page, read backwards from the last record.
    cl.VaDernier(20);
    EXPECT_EQ(cl.llGetPremierCache(), NB_CLIENTS - 20);
    EXPECT_EQ(tabLignes(*p, NB_CLIENTS - 20, 20), F().tabSQLite("Nom", NB_CLIENTS - 20, 20));
    // The window moved page by page, as a list scrolls.
    for (int64_t k = 0; k < 200; k += 20) {
        cl.VaPosAbsolue(k, false);
        ASSERT_EQ(tabLignes(*p, k, 20), F().tabSQLite("Nom", k, 20)) << "page at " << k;
    }
}

// A list of 100 × 190 pixels with rows of 20 pixels (10 rows partly
// visible), laid out: scrolling it moves the cache to its first visible row.
TEST_F(AccesDirect100k, ScrolledListReadsTheRowsItShows) {
    PListeAD p = pListeClients(L"Nom");
    kvaccesdirectessai::Dimensionne(*p, 100, 190, 20);
    ASSERT_TRUE(kvaccesdirectessai::bLieEtDispose(*p, F().pContexte()));
    EXPECT_EQ(p->nListeOccurrence(), NB_CLIENTS);
    CAccesDirect& cl = p->rclGetAccesDirect();
    for (long k : {0L, 1L, 9L, 30L, 31L, 29L, 2000L, 0L}) {
        p->SetPosPremierVisible(k);
        ASSERT_EQ(p->nGetPosPremierVisible(), k);
        EXPECT_EQ(cl.nGetNbCache(), 10) << k;
        EXPECT_EQ(cl.llGetPremierCache(), k);
        EXPECT_EQ(tabLignes(*p, k, 10), F().tabSQLite("Nom", k, 10)) << "first visible " << k;
    }
}

// With its extra first row the list shows it above the file's rows: the
// cache holds one row less while it is visible, and the file's row k is
// the list's row k + 1.
TEST_F(AccesDirect100k, ExtraFirstRowShiftsTheFileRows) {
    PListeAD p = pListeClients(L"IDClient");
    p->SetUseValSpecialUser(true, L"(tous)", L"0");
    kvaccesdirectessai::Dimensionne(*p, 100, 190, 20);
    ASSERT_TRUE(kvaccesdirectessai::bLieEtDispose(*p, F().pContexte()));
    EXPECT_EQ(p->llListeOccurrence(), NB_CLIENTS + 1);
    CAccesDirect& cl = p->rclGetAccesDirect();
    p->SetPosPremierVisible(0);
    EXPECT_EQ(cl.nGetNbCache(), 9);
    EXPECT_STREQ(p->pGetLigne(0), L"(tous)");
    std::vector<std::wstring> tab = tabLignes(*p, 1, 9);
    EXPECT_EQ(tab, F().tabSQLite("IDClient", 0, 9));
    p->SetPosPremierVisible(41);
    EXPECT_EQ(cl.nGetNbCache(), 10);
    EXPECT_EQ(cl.llGetPremierCache(), 40);
    EXPECT_EQ(tabLignes(*p, 41, 10), F().tabSQLite("IDClient", 40, 10));
    // A row stored again: the list is told its own (shifted) row before and
    // after the change.
    p->m_bTrace = true;
    ASSERT_TRUE(cl.bRelitLigne(42, 8));
    EXPECT_EQ(p->m_tabAvant, std::vector<long>{43});
    EXPECT_EQ(p->m_tabApres, std::vector<long>{43});
}

TEST_F(AccesDirect100k, FarJumpLandsWithinOneThousandthAndShowsConsecutiveRows) {
    PListeAD p = pLie(L"Nom", 15);
    CAccesDirect& cl = p->rclGetAccesDirect();
    for (int64_t llCible : {int64_t{60000}, int64_t{12345}, int64_t{99000}, int64_t{50000}}) {
        cl.VaPosAbsolue(llCible, false);
        const std::vector<std::wstring> tab = tabLignes(*p, llCible, 15);
        const int64_t nRang = F().nRangNom(tab[0]);
        EXPECT_LE(std::llabs(nRang - llCible), NB_CLIENTS / 1000) << "jump to " << llCible << " landed on " << nRang;
        EXPECT_EQ(tab, F().tabSQLite("Nom", nRang, 15));
    }
}

TEST_F(AccesDirect100k, DescendingListShowsReversedOrder) {
    PListeAD p = pLie(L"Nom", 10, false);
    CAccesDirect& cl = p->rclGetAccesDirect();
    for (int64_t k : {int64_t{0}, int64_t{3}, int64_t{30}, int64_t{21}}) {
        cl.VaPosAbsolue(k, false);
        EXPECT_EQ(tabLignes(*p, k, 10), F().tabSQLite("Nom", k, 10, false)) << k;
    }
}

// The relative move from row 0 (or 1) of the file: above 5000 records the
// engine is positioned at a thousandth of the item's order, at or below
// it steps record by record; without a usable count it steps too.
TEST_F(AccesDirect100k, ProportionalJumpThreshold) {
    struct Cas {
        bool bCroissant;
        int64_t llDepuis, n;
        int nMillieme;   // expected thousandth of the record reached (ascending order), 0: not checked
        int64_t nRang;   // expected rank along Nom ascending, -1: not checked
    };
    const Cas tabCas[] = {
        {true, 0, 5001, 51, 5000},     // thousandth 51 asked: its first record
        {false, 0, 5001, 950, -1},     // 999 - 50 = 949, thousandth 950 asked
        {true, 1, 5000, 0, 5001},      // steps: exactly 5000 further
        {false, 1, 5000, 0, NB_CLIENTS - 1 - 5001},
        // Back from row 60000: (60000 - 50001) / 100000 = 99 thousandths,
        // thousandth 100 asked (999 - 99 = 900, 901 asked, descending).
        {true, 60000, -50001, 100, 9900},
        {false, 60000, -50001, 901, 90000},
        {true, 60000, -5000, 0, 55000},  // steps back
    };
    for (const Cas& c : tabCas) {
        PListeAD p = pLie(L"Nom", 1, c.bCroissant);
        CAccesDirect& cl = p->rclGetAccesDirect();
        const CMoteurNQ& m = cl.rclMoteur();
        ASSERT_TRUE(cl.bVaPremierInternal(nullptr, 0, nullptr));
        if (c.llDepuis > 0) ASSERT_TRUE(cl._bAvanceInternal(c.llDepuis));
        ASSERT_TRUE(cl.bDeplacementNQRelatif(c.n, c.llDepuis));
        if (c.nMillieme) EXPECT_EQ(m.nMillieme(L"CLIENT", L"Nom"), c.nMillieme) << c.n << " " << c.bCroissant;
        if (c.nRang >= 0) {
            CAny a;
            ASSERT_TRUE(m.Rubrique(L"CLIENT", L"IDClient").bLit(&a, -1));
            int64_t nID = 0;
            a.nGetINT_64(&nID);
            EXPECT_EQ(F().nRangNom(std::to_wstring(nID)), c.nRang) << c.n << " " << c.bCroissant;
        }
    }
}

TEST_F(AccesDirect100k, RelativeMoveWithoutUsableCountSteps) {
    PListeAD p = pLie(L"Nom", 1);
    CAccesDirect& cl = p->rclGetAccesDirect();
    const CMoteurNQ& m = cl.rclMoteur();
    // The list says it has 0 rows: no thousandth can be computed.
    p->SetNbLigneConnue(0);
    ASSERT_TRUE(cl.bVaPremierInternal(nullptr, 0, nullptr));
    ASSERT_TRUE(cl.bDeplacementNQRelatif(6000, 0));
    CAny a;
    ASSERT_TRUE(m.Rubrique(L"CLIENT", L"IDClient").bLit(&a, -1));
    int64_t nID = 0;
    a.nGetINT_64(&nID);
    EXPECT_EQ(F().nRangNom(std::to_wstring(nID)), 6000);
    // Past the end: false, and the file stays on its last record.
    EXPECT_FALSE(cl.bDeplacementNQRelatif(2 * NB_CLIENTS, 0));
    ASSERT_TRUE(m.Rubrique(L"CLIENT", L"IDClient").bLit(&a, -1));
    a.nGetINT_64(&nID);
    EXPECT_EQ(F().nRangNom(std::to_wstring(nID)), NB_CLIENTS - 1);
    p->SetNbLigneConnue(-1);
}

// The virtual row at 5 with the window from 3: row 4 is index 1, row 5 and
// row 6 both index 2 (the virtual row has no slot), rows past the window none.
TEST_F(AccesDirect100k, VirtualRowMapping) {
    PListeAD p = pLie(L"IDClient", 10);
    CAccesDirect& cl = p->rclGetAccesDirect();
    cl.VaPosAbsolue(3, false);
    cl.onNewLigneVirtuelle(5);
    const std::pair<int64_t, int> tabCas[] = {{2, -1}, {3, 0}, {4, 1}, {5, 2}, {6, 2}, {12, 8}, {13, 9}, {14, -1}, {-1, -1}};
    for (const auto& c : tabCas) EXPECT_EQ(cl.nGetIndiceCache(c.first), c.second) << "row " << c.first;
    cl.DelLigneVirtuelle();
    EXPECT_EQ(cl.nGetIndiceCache(6), 3);
}

TEST_F(AccesDirect100k, CacheSizes) {
    PListeAD p = pLie(L"IDClient", 8);
    CAccesDirect& cl = p->rclGetAccesDirect();
    EXPECT_EQ(cl.nGetNbCache(), 8);
    struct Cas {
        int n, nAttendu;
    };
    for (const Cas& c : {Cas{0, 0}, Cas{-3, 1}, Cas{5, 5}, Cas{12, 12}, Cas{3, 3}}) {
        EXPECT_TRUE(cl.bChangeTailleCache(c.n, false));
        EXPECT_EQ(cl.nGetNbCache(), c.nAttendu) << c.n;
    }
    // Grown again: the rows are the file's from the first row.
    EXPECT_EQ(tabLignes(*p, 0, 3), F().tabSQLite("IDClient", 0, 3));
    // Unbound: nothing.
    CAccesDirect clLibre;
    EXPECT_FALSE(clLibre.bChangeTailleCache(4, false));
}

TEST_F(AccesDirect100k, ReadingPastTheEndLeavesAnEmptyPlaceholder) {
    PListeAD p = pLie(L"IDClient", 3);
    CAccesDirect& cl = p->rclGetAccesDirect();
    cl.VaDernier(3);
    EXPECT_EQ(cl.llGetPremierCache(), NB_CLIENTS - 3);
    EXPECT_EQ(tabLignes(*p, NB_CLIENTS - 3, 3), F().tabSQLite("IDClient", NB_CLIENTS - 3, 3));
    EXPECT_TRUE(cl.rclMoteur().bLitDernier(L"CLIENT", L"IDClient"));
    EXPECT_FALSE(cl.bLitSuivantAt(3));
    EXPECT_FALSE(cl.bErreurFataleRecue(nullptr));
    ASSERT_EQ(cl.nGetNbCache(), 4);
    EXPECT_STREQ(static_cast<const wchar_t*>(cl.pclGetElemCache(3)->stGet().pData), L"");
    EXPECT_EQ(cl.pclGetElemCache(3)->hGetPosition(), -1);
    // The window at the end: the next move finds nothing.
    EXPECT_TRUE(cl.bChangeTailleCache(3, false));
    EXPECT_EQ(cl.nVaSuivant(), 2);
}

TEST_F(AccesDirect100k, RereadNotifiesOnlyWhenTheRowChanged) {
    PListeAD p = pLie(L"IDClient", 5);
    CAccesDirect& cl = p->rclGetAccesDirect();
    p->m_bCompare = true;
    p->m_nNotifications = 0;
    EXPECT_TRUE(cl.bRelitLigne(2, 0));
    EXPECT_EQ(p->m_nNotifications, 0);
    // Option 8 stores whatever the data.
    EXPECT_TRUE(cl.bRelitLigne(2, 8));
    EXPECT_EQ(p->m_nNotifications, 1);
    // A list box never calls its rows equal: it is told each time.
    p->m_bCompare = false;
    EXPECT_TRUE(cl.bRelitLigne(3, 0));
    EXPECT_EQ(p->m_nNotifications, 2);
    EXPECT_EQ(tabLignes(*p, 0, 5), F().tabSQLite("IDClient", 0, 5));
    // Rows outside the list.
    EXPECT_FALSE(cl.bRelitLigne(NB_CLIENTS * 10, 0));
    EXPECT_FALSE(cl.bRelitLigne(-1, 0));
    EXPECT_EQ(cl.hGetPosNQFromLigne(NB_CLIENTS * 10), -1);
    EXPECT_EQ(cl.pstGetValLigne(-1), nullptr);
}

// The same row reads nothing; less than a window ahead steps (one read per
// row); a window or more ahead jumps (every slot read again).
TEST_F(AccesDirect100k, VaPosAbsolueStepsOrJumps) {
    PListeAD p = pLie(L"IDClient", 10);
    CAccesDirect& cl = p->rclGetAccesDirect();
    cl.VaPosAbsolue(100, false);
    struct Cas {
        int64_t llLigne;
        int nLectures;
    };
    for (const Cas& c : {Cas{100, 0}, Cas{103, 3}, Cas{112, 9}, Cas{122, 10}, Cas{118, 4}, Cas{108, 10}}) {
        p->m_nNotifications = 0;
        cl.VaPosAbsolue(c.llLigne, false);
        EXPECT_EQ(p->m_nNotifications, c.nLectures) << "to " << c.llLigne;
        EXPECT_EQ(tabLignes(*p, c.llLigne, 10), F().tabSQLite("IDClient", c.llLigne, 10)) << "to " << c.llLigne;
    }
}

// A fatal engine error reaches the caller on every read path: in the
// caller's error when it gives one, else kept for it by the access.
TEST_F(AccesDirect100k, FatalEngineErrorsReachTheCaller) {
    PListeAD p = pLie(L"IDClient", 5);
    CAccesDirect& cl = p->rclGetAccesDirect();
    CXError clErreur(KLL_pstGetMyModuleInfo());
    // Next (slot 95) fails once: the window's move answers "no next" and the
    // error waits for the caller.
    F().pContexte()->SimuleErreur(95, 70021, 1);
    EXPECT_EQ(cl.nVaSuivant(), 2);
    EXPECT_TRUE(cl.bErreurFataleRecue(&clErreur));
    EXPECT_EQ(clErreur.nGetUserErrorCode(), 70021u);
    EXPECT_FALSE(cl.bErreurFataleRecue(nullptr));
    // Restoring the last row's position (slot 121) is a read too.
    clErreur.RAZ();
    F().pContexte()->SimuleErreur(121, 70021, 1);
    EXPECT_EQ(cl.nVaSuivant(), 1);
    EXPECT_TRUE(cl.bErreurFataleRecue(&clErreur));
    EXPECT_EQ(clErreur.nGetUserErrorCode(), 70021u);
    // So is the item of the record a new list reads for its first row
    // (slot 260): the binding fails with it, in the caller's error or raised
    // on the control without one.
    for (bool bAvecErreur : {true, false}) {
        PListeAD q = pListeClients(L"IDClient");
        clErreur.RAZ();
        F().pContexte()->SimuleErreur(260, 70021, 1);
        EXPECT_FALSE(q->bInitAccesDirect(F().pContexte(), 0, bAvecErreur ? &clErreur : nullptr));
        EXPECT_EQ(bAvecErreur ? clErreur.nGetUserErrorCode() : 0u, bAvecErreur ? 70021u : 0u);
        EXPECT_EQ(q->m_tabErreurs, bAvecErreur ? std::vector<unsigned>{} : std::vector<unsigned>{70021u});
        EXPECT_FALSE(q->rclGetAccesDirect().bAvecFichier());
        EXPECT_FALSE(q->rclGetAccesDirect().bErreurFataleRecue(nullptr));
    }
    // Saving a read row's position (slot 120) fails fatally: the first read
    // with a caller's error fails with it.
    clErreur.RAZ();
    F().pContexte()->SimuleErreur(120, 70021, 1);
    EXPECT_FALSE(cl.bVaPremier(0, &clErreur));
    EXPECT_EQ(clErreur.nGetUserErrorCode(), 70021u);
    EXPECT_FALSE(cl.bErreurFataleRecue(nullptr));
    // The first read (slot 678) gives it into the caller's error.
    clErreur.RAZ();
    F().pContexte()->SimuleErreur(678, 70021, 1);
    EXPECT_FALSE(cl.bVaPremier(0, &clErreur));
    EXPECT_EQ(clErreur.nGetUserErrorCode(), 70021u);
    // Afterwards the window reads again.
    EXPECT_TRUE(cl.bVaPremier(0, nullptr));
    EXPECT_TRUE(cl.bChangeTailleCache(5, false));
    EXPECT_EQ(tabLignes(*p, 0, 5), F().tabSQLite("IDClient", 0, 5));
}

// Engine errors by severity: a fatal one is kept for the caller and never
// shown; of the others moves forward show 70034 and 70150, moves back only
// 70034 (not 70150), and the rest is dropped.
TEST_F(AccesDirect100k, EngineErrorsBySeverity) {
    PListeAD p = pLie(L"IDClient", 5);
    CAccesDirect& cl = p->rclGetAccesDirect();
    cl.VaPosAbsolue(50, false);
    struct Cas {
        bool bSuivant;  // nVaSuivant (next read, slot 95), else bVaPrecedent (slot 91)
        int nCode;
        bool bFatale;
        std::vector<unsigned> tabMontrees;
    };
    const Cas tabCas[] = {
        {true, 70034, false, {70034}}, {true, 70150, false, {70150}}, {true, 70007, false, {}},
        {true, 70021, true, {}},       {false, 70034, false, {70034}}, {false, 70150, false, {}},
        {false, 70021, true, {}},
    };
    for (const Cas& c : tabCas) {
        p->m_tabErreurs.clear();
        F().pContexte()->SimuleErreur(c.bSuivant ? 95 : 91, c.nCode, 1);
        if (c.bSuivant)
            EXPECT_EQ(cl.nVaSuivant(), 2) << c.nCode;
        else
            EXPECT_FALSE(cl.bVaPrecedent()) << c.nCode;
        CXError clErreur(KLL_pstGetMyModuleInfo());
        EXPECT_EQ(cl.bErreurFataleRecue(&clErreur), c.bFatale) << c.nCode << " " << c.bSuivant;
        if (c.bFatale) EXPECT_EQ(clErreur.nGetUserErrorCode(), static_cast<unsigned>(c.nCode));
        EXPECT_EQ(p->m_tabErreurs, c.tabMontrees) << c.nCode << " " << c.bSuivant;
        EXPECT_EQ(cl.llGetPremierCache(), 50);
        EXPECT_EQ(tabLignes(*p, 50, 5), F().tabSQLite("IDClient", 50, 5)) << c.nCode;
    }
}

// A shown list scrolled: a fatal error met while its rows are read is
// raised on the control; a step without walk (70019, not fatal) is not.
TEST_F(AccesDirect100k, FatalErrorWhileScrollingIsRaisedOnTheList) {
    PListeAD p = pListeClients(L"IDClient");
    kvaccesdirectessai::Dimensionne(*p, 100, 190, 20);
    ASSERT_TRUE(kvaccesdirectessai::bLieEtDispose(*p, F().pContexte()));
    const std::pair<int, std::vector<unsigned>> tabCas[] = {{70019, {}}, {70021, {70021u}}};
    long nPremier = 0;
    for (const auto& c : tabCas) {
        p->m_tabErreurs.clear();
        F().pContexte()->SimuleErreur(95, c.first, 1);
        nPremier += 3;
        p->SetPosPremierVisible(nPremier);
        EXPECT_EQ(p->m_tabErreurs, c.second) << c.first;
        EXPECT_FALSE(p->rclGetAccesDirect().bErreurFataleRecue(nullptr));
    }
}

// Every cached row holds one live engine position and nothing else does:
// after moves, extensions, resizes, rereads, a failed restore of the
// position kept around a reread, and none once the list is gone.
TEST_F(AccesDirect100k, LivePositionsFollowTheCache) {
    const size_t n0 = nVivantes();
    {
        PListeAD p = pLie(L"IDClient", 10);
        CAccesDirect& cl = p->rclGetAccesDirect();
        EXPECT_EQ(nVivantes() - n0, nAvecPosition(cl));
        for (int64_t r : std::vector<int64_t>{5, 12, 100, 95, 0, 250, 70000, 69995, NB_CLIENTS - 10, 300, 10}) {
            cl.VaPosAbsolue(r, false);
            EXPECT_EQ(nVivantes() - n0, nAvecPosition(cl)) << "to " << r;
        }
        int64_t nLus = 0;
        EXPECT_EQ(cl.nDeplacementEtLecture(-3, &nLus, false), 0);
        EXPECT_EQ(cl.nDeplacementEtLecture(4, &nLus, false), 0);
        EXPECT_EQ(cl.nGetNbCache(), 17);
        EXPECT_EQ(nVivantes() - n0, nAvecPosition(cl));
        EXPECT_TRUE(cl.bChangeTailleCache(4, false));
        EXPECT_TRUE(cl.bChangeTailleCache(20, true));
        EXPECT_EQ(nVivantes() - n0, nAvecPosition(cl));
        int64_t llPremier = 0;
        EXPECT_TRUE(cl._bRelectureCacheAt(cl.llGetPremierCache(), &llPremier, false));
        EXPECT_TRUE(cl.bRelitLigne(cl.llGetPremierCache() + 1, 8));
        EXPECT_EQ(nVivantes() - n0, nAvecPosition(cl));
        // The position kept around the reread cannot be restored (slot 121):
        // it is freed all the same.
        F().pContexte()->SimuleErreur(121, 70021, 1);
        cl._bRelectureCacheAt(cl.llGetPremierCache(), &llPremier, false);
        EXPECT_TRUE(cl.bErreurFataleRecue(nullptr));
        EXPECT_EQ(nVivantes() - n0, nAvecPosition(cl));
        cl.VaDernier(-1);
        EXPECT_EQ(nVivantes() - n0, nAvecPosition(cl));
        cl.Term();
        EXPECT_EQ(nVivantes(), n0);
        ASSERT_TRUE(p->bInitAccesDirect(F().pContexte(), 0, nullptr));
        ASSERT_TRUE(cl.bChangeTailleCache(6, false));
        EXPECT_EQ(nVivantes() - n0, 6u);
    }
    EXPECT_EQ(nVivantes(), n0);
}

// The file's character set, its description still there, and the value of
// an item that cannot be read.
TEST_F(AccesDirect100k, FileFactsAndUnreadableItem) {
    PListeAD p = pLie(L"IDClient", 3);
    CAccesDirect& cl = p->rclGetAccesDirect();
    EXPECT_TRUE(cl.bFichierNqEstUnicode());
    // The file's description is there and nothing changed.
    EXPECT_TRUE(cl.bEnPhaseAvecNQ());
    CAny a;
    ASSERT_TRUE(cl.bRelitLigne(0, 8));
    cl.GetCurrentValRub(&a, L"PASDERUBRIQUE", nullptr);
    CTString sAttendu;
    ASSERT_TRUE(DLLRES_bLoadString(KLL_pstGetMyModuleInfo(), 1, &sAttendu, 0));
    CXYString<wchar_t> sLu;
    ASSERT_EQ(a.__nFillString(sLu, nullptr), 0);
    EXPECT_STREQ(sLu.pszGet(), sAttendu.pszGet());
    EXPECT_STRNE(sAttendu.pszGet(), L"");
    cl.Term();
    EXPECT_FALSE(cl.bFichierNqEstUnicode());
}

// ---- A small file, changed by the tests ----

class AccesDirectPetit : public CEssaiClients {
protected:
    void SetUp() override {
        CEssaiClients::SetUp();
        ASSERT_TRUE(bChargeClients(30)) << m_sErreur;
        OuvreSQLite();
    }
    // A bound list with a window of nCache rows read from the start.
    PListeAD pLie(int nCache) {
        PListeAD p = pListeClients(L"IDClient");
        EXPECT_TRUE(p->bInitAccesDirect(pContexte(), 0, nullptr));
        EXPECT_TRUE(p->rclGetAccesDirect().bChangeTailleCache(nCache, false));
        return p;
    }
    // Deletes the record of a row behind the list's back.
    void SupprimeAilleurs(CAccesDirect& cl, int64_t llLigne) {
        const CMoteurNQ& m = cl.rclMoteur();
        ASSERT_TRUE(m.bRetourPosition(L"CLIENT", static_cast<uint32_t>(cl.hGetPosNQFromLigne(llLigne)), CMoteurNQ::RETOUR_2));
        ASSERT_TRUE(m.bSupprime(L"CLIENT"));
        cl.InvalideNbEnregTotal();
    }
};

TEST_F(AccesDirectPetit, DeletingTheLastRowAtTheEndScrollsBackOneRecord) {
    PListeAD p = pListeClients(L"IDClient");
    ASSERT_TRUE(p->bInitAccesDirect(pContexte(), 0, nullptr));
    CAccesDirect& cl = p->rclGetAccesDirect();
    ASSERT_TRUE(cl.bChangeTailleCache(10, false));
    cl.VaDernier(10);
    ASSERT_EQ(cl.llGetPremierCache(), 20);
    bool bScrolle = false;
    CXError clErreur(KLL_pstGetMyModuleInfo());
    // IDClient is the key: row r shows r + 1.
    ASSERT_TRUE(cl.bSupprimeEnreg(29, false, &bScrolle, &clErreur));
    EXPECT_TRUE(bScrolle);
    EXPECT_EQ(cl.llGetPremierCache(), 19);
    EXPECT_EQ(cl.nEvalueTaille(), 29);
    EXPECT_EQ(tabLignes(*p, 19, 10), tabSQLite("IDClient", 19, 10));
    // In the middle of a window that is not at the end: the next record comes in.
    cl.VaPosAbsolue(0, false);
    ASSERT_TRUE(cl.bSupprimeEnreg(3, false, &bScrolle, &clErreur));
    EXPECT_FALSE(bScrolle);
    EXPECT_EQ(cl.llGetPremierCache(), 0);
    EXPECT_EQ(tabLignes(*p, 0, 10),
              (std::vector<std::wstring>{L"1", L"2", L"3", L"5", L"6", L"7", L"8", L"9", L"10", L"11"}));
}

// A record deleted behind the list's back: its row cannot be reread
// without re-reading, and the window read again steps over it.
TEST_F(AccesDirectPetit, RecordDeletedElsewhereIsNotShown) {
    PListeAD p = pListeClients(L"IDClient");
    ASSERT_TRUE(p->bInitAccesDirect(pContexte(), 0, nullptr));
    CAccesDirect& cl = p->rclGetAccesDirect();
    ASSERT_TRUE(cl.bChangeTailleCache(6, false));
    const CMoteurNQ& m = cl.rclMoteur();
    ASSERT_TRUE(m.bRetourPosition(L"CLIENT", static_cast<uint32_t>(cl.hGetPosNQFromLigne(2)), CMoteurNQ::RETOUR_2));
    ASSERT_TRUE(m.bSupprime(L"CLIENT"));
    EXPECT_FALSE(cl.bRelitLigne(2, 1));
    cl.InvalideNbEnregTotal();
    EXPECT_TRUE(cl.bVaPremier(0, nullptr));
    EXPECT_EQ(tabLignes(*p, 0, 6), (std::vector<std::wstring>{L"1", L"2", L"4", L"5", L"6", L"7"}));
    EXPECT_EQ(cl.nEvalueTaille(), 29);
}

TEST_F(AccesDirectPetit, BindingAndDeletionErrors) {
    CXError clErreur(KLL_pstGetMyModuleInfo());
    // A name that is neither a file, a query nor a source: false with the
    // engine's error.
    {
        PListeAD p = pListeClients(L"IDClient", true, L"NEXISTEPAS");
        EXPECT_FALSE(p->bInitAccesDirect(pContexte(), 0, &clErreur));
        EXPECT_TRUE(clErreur.bEstErreur());
        EXPECT_FALSE(p->rclGetAccesDirect().bAvecFichier());
        EXPECT_EQ(p->rclGetAccesDirect().nEvalueTaille(), 0);
    }
    // Manual mode without the code of event 22: 10123.
    {
        clErreur.RAZ();
        PListeAD p = pListeClients(L"IDClient");
        p->SetModeParcourtNQManuel(true);
        EXPECT_FALSE(p->bInitAccesDirect(pContexte(), 0, &clErreur));
        EXPECT_EQ(clErreur.nGetUserErrorCode(), 10123u);
    }
    // Without a context: 10039.
    {
        clErreur.RAZ();
        PListeAD p = pListeClients(L"IDClient");
        EXPECT_FALSE(p->bInitAccesDirect(nullptr, 0, &clErreur));
        EXPECT_EQ(clErreur.nGetUserErrorCode(), 10039u);
        bool bScrolle = true;
        clErreur.RAZ();
        EXPECT_FALSE(p->rclGetAccesDirect().bSupprimeEnreg(0, false, &bScrolle, &clErreur));
        EXPECT_EQ(clErreur.nGetUserErrorCode(), 10039u);
        EXPECT_FALSE(bScrolle);
    }
    // Bound to CLIENT, then rebound to another name: the new name is read
    // (and fails); manual mode dropped by the list is dropped by the access.
    {
        clErreur.RAZ();
        PListeAD p = pListeClients(L"IDClient");
        ASSERT_TRUE(p->bInitAccesDirect(pContexte(), 0, &clErreur));
        p->SetLiaison(L"NEXISTEPAS", L"IDClient", L"IDClient", L"");
        EXPECT_FALSE(p->bInitAccesDirect(pContexte(), 0, &clErreur));
        EXPECT_TRUE(clErreur.bEstErreur());
        EXPECT_STREQ(p->rclGetAccesDirect()._vpszGetNomFicParcourt(), L"NEXISTEPAS");
        p->SetLiaison(L"CLIENT", L"IDClient", L"IDClient", L"");
        p->SetModeParcourtNQManuel(true);
        EXPECT_FALSE(p->bInitAccesDirect(pContexte(), 0, nullptr));
        p->SetModeParcourtNQManuel(false);
        clErreur.RAZ();
        EXPECT_TRUE(p->bInitAccesDirect(pContexte(), 0, &clErreur));
        EXPECT_FALSE(p->rclGetAccesDirect().bModeManuel());
        EXPECT_EQ(tabLignes(*p, 0, 1), (std::vector<std::wstring>{L"1"}));
    }
    // Opening the file (slot 101): a fatal error fails the binding with it,
    // another is dropped.
    for (const auto& c : {std::pair<int, bool>{70008, false}, std::pair<int, bool>{70019, true}}) {
        clErreur.RAZ();
        PListeAD p = pListeClients(L"IDClient");
        pContexte()->SimuleErreur(101, c.first, 1);
        EXPECT_EQ(p->bInitAccesDirect(pContexte(), 0, &clErreur), c.second) << c.first;
        EXPECT_EQ(clErreur.nGetUserErrorCode(), c.second ? 0u : static_cast<unsigned>(c.first));
    }
    // A row without a record: 10068.
    {
        clErreur.RAZ();
        PListeAD p = pListeClients(L"IDClient");
        ASSERT_TRUE(p->bInitAccesDirect(pContexte(), 0, &clErreur));
        ASSERT_TRUE(p->rclGetAccesDirect().bChangeTailleCache(5, false));
        bool bScrolle = false;
        EXPECT_FALSE(p->rclGetAccesDirect().bSupprimeEnreg(17, false, &bScrolle, &clErreur));
        EXPECT_EQ(clErreur.nGetUserErrorCode(), 10068u);
        EXPECT_EQ(p->rclGetAccesDirect().nEvalueTaille(), 30);
    }
}

// A record the caller deleted itself leaves the list with its row; one
// deleted behind the list's back cannot be deleted again (the engine's
// error); a one-row window jumps back a row; the positions follow.
TEST_F(AccesDirectPetit, DeletingDeletedRecordsAndOneRowWindows) {
    const size_t n0 = nVivantes();
    {
        PListeAD p = pLie(6);
        CAccesDirect& cl = p->rclGetAccesDirect();
        bool bScrolle = false;
        CXError clErreur(KLL_pstGetMyModuleInfo());
        SupprimeAilleurs(cl, 2);
        ASSERT_TRUE(cl.bSupprimeEnreg(2, true, &bScrolle, &clErreur));
        EXPECT_FALSE(clErreur.bEstErreur());
        EXPECT_EQ(tabLignes(*p, 0, 6), (std::vector<std::wstring>{L"1", L"2", L"4", L"5", L"6", L"7"}));
        EXPECT_EQ(nVivantes() - n0, nAvecPosition(cl));
        // Row 4 ("6") deleted elsewhere, then asked to be deleted: its record
        // cannot be restored.
        SupprimeAilleurs(cl, 4);
        EXPECT_FALSE(cl.bSupprimeEnreg(4, false, &bScrolle, &clErreur));
        EXPECT_EQ(clErreur.nGetUserErrorCode(), 70008u);
        EXPECT_EQ(cl.nGetNbCache(), 6);
        // A window of one row at the end: the row before comes in.
        ASSERT_TRUE(cl.bChangeTailleCache(1, false));
        cl.VaDernier(1);
        ASSERT_EQ(cl.llGetPremierCache(), 27);
        ASSERT_TRUE(cl.bSupprimeEnreg(27, false, &bScrolle, &clErreur));
        EXPECT_TRUE(bScrolle);
        EXPECT_EQ(cl.llGetPremierCache(), 26);
        ASSERT_EQ(cl.nGetNbCache(), 1);
        // IDClient 3, 6 and 30 are gone: row 26 shows 29.
        EXPECT_EQ(tabLignes(*p, 26, 1), (std::vector<std::wstring>{L"29"}));
        EXPECT_EQ(nVivantes() - n0, nAvecPosition(cl));
    }
    EXPECT_EQ(nVivantes(), n0);
}

// Growing the window at the front when the new row's position cannot be
// saved (slot 120): the slot made for it goes, the window is unchanged.
TEST_F(AccesDirectPetit, FailedGrowthAtTheFrontLeavesTheWindow) {
    PListeAD p = pLie(5);
    CAccesDirect& cl = p->rclGetAccesDirect();
    cl.VaPosAbsolue(20, false);
    F().pContexte()->SimuleErreur(120, 70021, 1);
    int64_t nLus = -1;
    EXPECT_EQ(cl.nDeplacementEtLecture(-2, &nLus, false), 1);
    EXPECT_EQ(nLus, 0);
    EXPECT_EQ(cl.llGetPremierCache(), 20);
    EXPECT_EQ(cl.nGetNbCache(), 5);
    EXPECT_EQ(tabLignes(*p, 20, 5), tabSQLite("IDClient", 20, 5));
    EXPECT_TRUE(cl.bErreurFataleRecue(nullptr));
    EXPECT_EQ(nVivantes(), nAvecPosition(cl));
}

// The window's edge record deleted behind the list's back: moving a few
// rows cannot step from it and jumps instead, forward and back.
TEST_F(AccesDirectPetit, VaPosAbsolueJumpsWhenItsEdgeRecordIsGone) {
    PListeAD p = pLie(6);
    CAccesDirect& cl = p->rclGetAccesDirect();
    SupprimeAilleurs(cl, 5);
    cl.VaPosAbsolue(3, false);
    EXPECT_EQ(cl.llGetPremierCache(), 3);
    // (The SQLite copy keeps the deleted records: the rows are listed.)
    EXPECT_EQ(tabLignes(*p, 3, 6), (std::vector<std::wstring>{L"4", L"5", L"7", L"8", L"9", L"10"}));
    cl.VaPosAbsolue(12, false);
    SupprimeAilleurs(cl, 12);
    cl.VaPosAbsolue(10, false);
    EXPECT_EQ(cl.llGetPremierCache(), 10);
    EXPECT_EQ(tabLignes(*p, 10, 6), (std::vector<std::wstring>{L"12", L"13", L"15", L"16", L"17", L"18"}));
}

// In memory mode a reread goes through the list's own rows: a row the list
// does not have answers false.
TEST_F(AccesDirectPetit, MemoryModeRereadUsesTheListRows) {
    PListeAD p = pListeClients(L"IDClient");
    p->SetModeAccesDonnees(TAD_FICHIER_MEMOIRE);
    CAccesDirect& cl = p->rclGetAccesDirect();
    CXError clErreur(KLL_pstGetMyModuleInfo());
    ASSERT_TRUE(cl.bInit(p.get(), 0, 0, pContexte(), &clErreur));
    ASSERT_TRUE(cl.bModeMemoire());
    for (int64_t llLigne : {int64_t{-1}, int64_t{3}, int64_t{1000}})
        EXPECT_EQ(cl.bRelitLigne(llLigne, 0), llLigne >= 0 && llLigne < p->nGetNbElement()) << llLigne;
}

TEST(AccesDirect, EmbeddedQueryNames) {
    struct Cas {
        const wchar_t* psz;
        int nType;
        bool b;
    };
    const Cas tabCas[] = {{L"REQ$1", 57, true}, {L"REQ1", 57, false}, {L"REQ$1", 79, false},
                          {L"REQ$1", 0, false}, {L"", 57, false},     {L"A$B", 61, false}};
    for (const Cas& c : tabCas) EXPECT_EQ(CAccesDirect::sbEstRequeteIntegreeType(c.psz, c.nType), c.b) << c.psz;
}

}  // namespace
