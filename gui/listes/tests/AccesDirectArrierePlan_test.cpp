// The background count of a list whose size needs counting, and memory
// mode, on the engine stand-in with its SQLite copy: the list's timer is
// the test's (ticked by hand) and so is the clock of the steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <QtCore/QString>

#include "base/runtime/MyModuleInfo.h"
#include "gui/application/SystemTimer.h"
#include "gui/listes/TabPourTriSurRub.h"
#include "gui/listes/tests/AccesDirectEssai.h"
#include "gui/listes/tests/AccesDirectFiltreEssai.h"
#include "gui/valeurs/ValeursOBJ.h"
#include "gui/moteur/tests/MoteurEssai.h"
#include "host/testsupport/ServicesModuleTest.h"

namespace {

using kvaccesdirectessai::pListeClients;
using PListeAP = kvaccesdirectessai::PListe;

const auto* gpServicesArrierePlan = ::testing::AddGlobalTestEnvironment(new kvhost::CServicesModuleTest(true));

// The test's timers, alive ones listed; ticked by hand.
class CTimerManuelAP;
std::vector<CTimerManuelAP*> gtabTimersAP;

class CTimerManuelAP final : public CSystemTimerBase {
public:
    CTimerManuelAP() { gtabTimersAP.push_back(this); }
    ~CTimerManuelAP() override { gtabTimersAP.erase(std::find(gtabTimersAP.begin(), gtabTimersAP.end(), this)); }
    void vLanceTimer(unsigned int) override { m_bActif = 1; }
    void vStopTimer() override { m_bActif = 0; }
    int vbTimerActif() override { return m_bActif; }
    void Tic() {
        if (m_bActif) _Tic();
    }

private:
    int m_bActif = 0;
};
ISystemTimer* piTimerManuelAP() { return new CTimerManuelAP; }

// Every step takes the same time on the test clock.
uint64_t gnHorlogeAP = 0;
uint64_t gnDureePasAP = 0;
uint64_t nHorlogeEssaiAP() { return gnHorlogeAP += gnDureePasAP; }

CAny aTexteAP(const wchar_t* psz) {
    CAny cl;
    cl.__SetType(ANYTYPE_KLDSTRW);
    cl.SetValueFromUNICODE(psz);
    return cl;
}

class AccesDirectArrierePlan : public kvmoteuressai::CMoteurEssai {
protected:
    void SetUp() override {
        kvmoteuressai::CMoteurEssai::SetUp();
        m_pfnTimer = CAccesDirect::s_SetCreeTimerArrierePlan(&piTimerManuelAP);
        m_pfnHorloge = CAccesDirect::s_SetHorlogeArrierePlan(&nHorlogeEssaiAP);
        gnDureePasAP = 0;
    }
    void TearDown() override {
        CAccesDirect::s_SetCreeTimerArrierePlan(m_pfnTimer);
        CAccesDirect::s_SetHorlogeArrierePlan(m_pfnHorloge);
        if (m_pSQLite) sqlite3_close(m_pSQLite);
        m_pSQLite = nullptr;
        kvmoteuressai::CMoteurEssai::TearDown();
    }
    void Charge(uint64_t n) {
        ASSERT_TRUE(bChargeClients(n)) << m_sErreur;
        ASSERT_EQ(sqlite3_open_v2(sFichierSQLite().c_str(), &m_pSQLite, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    }
    int64_t nSQLite(const std::string& sRequete) const {
        sqlite3_stmt* p = nullptr;
        int64_t n = -1;
        if (sqlite3_prepare_v2(m_pSQLite, sRequete.c_str(), -1, &p, nullptr) == SQLITE_OK && sqlite3_step(p) == SQLITE_ROW)
            n = sqlite3_column_int64(p, 0);
        sqlite3_finalize(p);
        return n;
    }
    std::vector<std::wstring> tabIDs(const std::string& sRequete) const {
        std::vector<std::wstring> tab;
        sqlite3_stmt* p = nullptr;
        if (sqlite3_prepare_v2(m_pSQLite, sRequete.c_str(), -1, &p, nullptr) == SQLITE_OK)
            while (sqlite3_step(p) == SQLITE_ROW) tab.push_back(std::to_wstring(sqlite3_column_int64(p, 0)));
        sqlite3_finalize(p);
        return tab;
    }
    // The list's timer ticked until it stops (at most nMax ticks); the ticks done.
    static int nTicJusquaFin(CAccesDirect& cl, int nMax = 100000) {
        int n = 0;
        while (n < nMax) {
            auto* p = static_cast<CTimerManuelAP*>(cl.piGetTimerArrierePlan());
            if (!p || !p->vbTimerActif()) break;
            p->Tic();
            ++n;
        }
        return n;
    }
    PListeAP pListeFiltree(const wchar_t* pszValeur, int nLignesVisibles = 10) {
        PListeAP p = pListeClients(L"Nom");
        kvaccesdirectessai::Dimensionne(*p, 200, 20 * nLignesVisibles, 20);
        p->rclGetAccesDirect().SetFiltre(aTexteAP(pszValeur));
        return p;
    }

    sqlite3* m_pSQLite = nullptr;
    CAccesDirect::PFNCreeTimerArrierePlan m_pfnTimer = nullptr;
    CAccesDirect::PFNHorlogeArrierePlan m_pfnHorloge = nullptr;
};

// Faster steps grow the batch (ten times at most), slower ones shrink it;
// the step never overflows nor passes the cap, and is at least 1.
TEST(AccesDirectPasArrierePlan, StepFollowsTheTimeATickTook) {
    struct Cas {
        int64_t nPas;
        uint64_t nDuree;
        int32_t nAttendu;
    } const tabCas[] = {
        {8, 10, 40},         {40, 120, 20},      {7, 0, 70},          {5, 24, 10},   {40, 25, 40},
        {40, 50, 40},        {100, 51, 50},      {100, 160, 33},      {1, 1000, 1},  {3, 99, 1},
        {99999, 0, 100000},  {20000, 1, 100000}, {1073741822, 0, 100000}, {1073741822, 1, 100000},
        {INT32_MAX, 30, 100000}, {0, 0, 10},
    };
    for (const Cas& c : tabCas)
        EXPECT_EQ(CAccesDirect::snAdapteNbEnregParPas(c.nPas, c.nDuree), c.nAttendu) << c.nPas << " in " << c.nDuree;
}

// A filtered list counts the first screen at once and the rest on its
// timer; the count reached at the end equals SQLite's, the rows the list
// shows and the file's current record do not move, and 0 ms steps grow
// tenfold up to the cap.
TEST_F(AccesDirectArrierePlan, FilteredCountReachesTheEndAsSqliteCounts) {
    Charge(20000);
    const int64_t nAttendu = nSQLite("SELECT count(*) FROM CLIENT WHERE substr(Nom, 1, 2) = 'Ma'");
    ASSERT_GT(nAttendu, 1000);
    const size_t nPositions = m_pContexte->nPositionsVivantes();
    PListeAP p = pListeFiltree(L"Ma");
    CAccesDirect& cl = p->rclGetAccesDirect();
    ASSERT_TRUE(kvaccesdirectessai::bLieEtDispose(*p, piContexte()));
    ASSERT_TRUE(cl.bParcourtArrierePlanEnCours());
    // The first record and one step of the visible rows and one more.
    const int32_t nPremier = static_cast<int32_t>(p->nGetNbLignesVisibles()) + 2;
    EXPECT_EQ(cl.nEvalueTaille(), nPremier);
    EXPECT_EQ(cl.nGetNbEnregParPas(), nPremier);
    ASSERT_TRUE(cl.bChangeTailleCache(10, false));
    const std::vector<std::wstring> tabAvant = kvaccesdirectessai::tabLignes(*p, 0, 10);
    cl.VaPosAbsolue(3, false);
    const int64_t nEnregCourant = cl.nGetNumEnrCourant();
    std::vector<int32_t> tabPas;
    for (int i = 0; i < 2; ++i) {
        static_cast<CTimerManuelAP*>(cl.piGetTimerArrierePlan())->Tic();
        tabPas.push_back(cl.nGetNbEnregParPas());
        EXPECT_EQ(cl.nGetNumEnrCourant(), nEnregCourant);
    }
    EXPECT_EQ(tabPas, (std::vector<int32_t>{nPremier * 10, nPremier * 100}));
    EXPECT_EQ(p->nListeOccurrence(), cl.nEvalueTaille());
    nTicJusquaFin(cl);
    EXPECT_FALSE(cl.bParcourtArrierePlanEnCours());
    EXPECT_EQ(cl.nEvalueTaille(), nAttendu);
    EXPECT_EQ(p->nListeOccurrence(), nAttendu);
    EXPECT_TRUE(cl.bFinFichierTrouve());
    EXPECT_EQ(cl.hGetPosArrierePlan(), -1);
    cl.VaPosAbsolue(0, false);
    EXPECT_EQ(kvaccesdirectessai::tabLignes(*p, 0, 10), tabAvant);
    // The last rows are the file's last filtered records.
    cl.VaPosAbsolue(nAttendu - 3, false);
    EXPECT_EQ(kvaccesdirectessai::tabLignes(*p, nAttendu - 3, 3),
              tabIDs("SELECT IDClient FROM CLIENT WHERE substr(Nom, 1, 2) = 'Ma' ORDER BY Nom, rowid LIMIT 3 OFFSET " +
                     std::to_string(nAttendu - 3)));
    // The steps' jumps and probes leave no saved position behind.
    p.reset();
    EXPECT_EQ(m_pContexte->nPositionsVivantes(), nPositions);
}

// A search past the rows counted so far moves the count's cursor to the
// record found: the count goes on from there and ends on SQLite's count,
// nothing counted twice.
TEST_F(AccesDirectArrierePlan, SearchDuringTheCountMovesItsCursor) {
    Charge(20000);
    const int64_t nAttendu = nSQLite("SELECT count(*) FROM CLIENT WHERE substr(Nom, 1, 2) = 'Ma'");
    PListeAP p = pListeFiltree(L"Ma");
    CAccesDirect& cl = p->rclGetAccesDirect();
    ASSERT_TRUE(kvaccesdirectessai::bLieEtDispose(*p, piContexte()));
    ASSERT_TRUE(cl.bParcourtArrierePlanEnCours());
    const int32_t hAvant = cl.hGetPosArrierePlan();
    ASSERT_NE(hAvant, -1);
    // The last name of the filtered rows, far past the first screen.
    std::wstring sDernier;
    {
        sqlite3_stmt* pst = nullptr;
        sqlite3_prepare_v2(m_pSQLite, "SELECT max(Nom) FROM CLIENT WHERE substr(Nom, 1, 2) = 'Ma'", -1, &pst, nullptr);
        if (sqlite3_step(pst) == SQLITE_ROW)
            sDernier = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(pst, 0))).toStdWString();
        sqlite3_finalize(pst);
    }
    const int64_t nRang = nSQLite("SELECT count(*) FROM CLIENT WHERE substr(Nom, 1, 2) = 'Ma' AND Nom < '" +
                                  QString::fromStdWString(sDernier).toUtf8().toStdString() + "'");
    ASSERT_GT(nRang, cl.nEvalueTaille());
    EXPECT_EQ(cl.nRecherche(L"Nom", aTexteAP(sDernier.c_str()), 1, nullptr), nRang);
    EXPECT_NE(cl.hGetPosArrierePlan(), -1);
    EXPECT_EQ(cl.nEvalueTaille(), nRang + 1);
    nTicJusquaFin(cl);
    EXPECT_TRUE(cl.bFinFichierTrouve());
    EXPECT_EQ(cl.nEvalueTaille(), nAttendu);
}

// A drop-down's lines counted up to a height: the background count reads on
// until the lines that arrived fill it, and no further; a height past the
// file reads to its end.
TEST_F(AccesDirectArrierePlan, CountUpToAHeightStopsOnceItIsFilled) {
    Charge(20000);
    const int64_t nAttendu = nSQLite("SELECT count(*) FROM CLIENT WHERE substr(Nom, 1, 2) = 'Ma'");
    PListeAP p = pListeFiltree(L"Ma");
    CAccesDirect& cl = p->rclGetAccesDirect();
    ASSERT_TRUE(kvaccesdirectessai::bLieEtDispose(*p, piContexte()));
    ASSERT_TRUE(cl.bParcourtArrierePlanEnCours());
    const int nLigne = p->nHauteurLigne(0, 0);
    ASSERT_GT(nLigne, 0);
    const long nAvant = p->nListeOccurrence();
    ASSERT_LT(nAvant, 50);
    // One step (its batch grows tenfold a step) fills 50 lines.
    p->FiniCalculOccurrenceMaxHauteur(50 * nLigne);
    EXPECT_GE(p->nListeOccurrence(), 50);
    EXPECT_LT(p->nListeOccurrence(), nAttendu);
    EXPECT_TRUE(cl.bParcourtArrierePlanEnCours());
    p->FiniCalculOccurrenceMaxHauteur(INT32_MAX);
    EXPECT_FALSE(cl.bParcourtArrierePlanEnCours());
    EXPECT_EQ(p->nListeOccurrence(), nAttendu);
}

// A slow step shrinks; a filter keeping nothing, or fewer records than the
// first screen, ends at once without a timer; a size the record count
// gives starts no count.
TEST_F(AccesDirectArrierePlan, SmallResultsEndAtOnceAndSlowStepsShrink) {
    Charge(3000);
    // A name whose prefix keeps a few records (fewer than the first screen).
    std::wstring sPeu;
    {
        sqlite3_stmt* pst = nullptr;
        sqlite3_prepare_v2(m_pSQLite,
                           "SELECT a.Nom FROM CLIENT a GROUP BY a.Nom HAVING (SELECT count(*) FROM CLIENT b WHERE "
                           "substr(b.Nom, 1, length(a.Nom)) = a.Nom) BETWEEN 2 AND 9 LIMIT 1",
                           -1, &pst, nullptr);
        if (sqlite3_step(pst) == SQLITE_ROW)
            sPeu = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(pst, 0))).toStdWString();
        sqlite3_finalize(pst);
    }
    ASSERT_FALSE(sPeu.empty());
    for (const std::wstring& sFiltre : {std::wstring(L"Qq"), sPeu}) {
        const std::string s8 = QString::fromStdWString(sFiltre).toUtf8().toStdString();
        SCOPED_TRACE(s8);
        const int64_t nAttendu = nSQLite("SELECT count(*) FROM CLIENT WHERE substr(Nom, 1, " +
                                         std::to_string(sFiltre.size()) + ") = '" + s8 + "'");
        ASSERT_LT(nAttendu, 10);
        PListeAP p = pListeFiltree(sFiltre.c_str());
        CAccesDirect& cl = p->rclGetAccesDirect();
        ASSERT_TRUE(kvaccesdirectessai::bLieEtDispose(*p, piContexte()));
        EXPECT_FALSE(cl.bParcourtArrierePlanEnCours());
        EXPECT_EQ(cl.nEvalueTaille(), nAttendu);
        EXPECT_EQ(p->nListeOccurrence(), nAttendu);
    }
    {
        PListeAP p = pListeClients(L"Nom");
        ASSERT_TRUE(p->bInitAccesDirect(piContexte(), 0, nullptr));
        EXPECT_FALSE(p->rclGetAccesDirect().bParcourtArrierePlanLance());
        EXPECT_EQ(p->rclGetAccesDirect().piGetTimerArrierePlan(), nullptr);
        EXPECT_EQ(p->nListeOccurrence(), 3000);
    }
    gnDureePasAP = 120;
    PListeAP p = pListeFiltree(L"Ma", 40);
    CAccesDirect& cl = p->rclGetAccesDirect();
    ASSERT_TRUE(kvaccesdirectessai::bLieEtDispose(*p, piContexte()));
    const int32_t nPremier = static_cast<int32_t>(p->nGetNbLignesVisibles()) + 2;
    ASSERT_EQ(cl.nGetNbEnregParPas(), nPremier);
    static_cast<CTimerManuelAP*>(cl.piGetTimerArrierePlan())->Tic();
    EXPECT_EQ(cl.nGetNbEnregParPas(), nPremier / 2);
    EXPECT_EQ(cl.nEvalueTaille(), 2 * nPremier);
}

// A list closed while its count runs takes its timer with it.
TEST_F(AccesDirectArrierePlan, TimerEndsWithTheList) {
    Charge(3000);
    {
        PListeAP p = pListeFiltree(L"Ma");
        ASSERT_TRUE(kvaccesdirectessai::bLieEtDispose(*p, piContexte()));
        ASSERT_EQ(gtabTimersAP.size(), 1u);
        gtabTimersAP[0]->Tic();
    }
    EXPECT_TRUE(gtabTimersAP.empty());
}

// Memory mode copies the records into the list's rows in the browse order,
// the first screen at once and the rest on the timer, up to the list's
// maximum: one record more is read and its row removed, error 10164 (the
// limit in groups of three digits; past the binding the list shows it).
// Each row holds one saved
// position: none is left once the extra row is gone and the list destroyed.
TEST_F(AccesDirectArrierePlan, MemoryModeCopiesUpToTheMaximum) {
    Charge(1500);
    const size_t nPositions = m_pContexte->nPositionsVivantes();
    struct Cas {
        int nMax;
        int nVisibles;
        bool bInit;          // the binding's answer
        int64_t nLignes;     // rows at the end
        bool bErreurTimer;   // 10164 shown from the background
    } const tabCas[] = {
        {1000, 10, true, 1000, true},
        {5, 10, false, 5, false},
        {1500, 10, true, 1500, false},
        {2000, 10, true, 1500, false},
    };
    for (const Cas& c : tabCas) {
        SCOPED_TRACE(std::to_string(c.nMax));
        PListeAP p = pListeClients(L"Nom");
        kvaccesdirectessai::Dimensionne(*p, 200, 20 * c.nVisibles, 20);
        p->SetModeAccesDonnees(TAD_FICHIER_MEMOIRE);
        p->SetMaxNbEnrgMemSourceFichier(c.nMax);
        CAccesDirect& cl = p->rclGetAccesDirect();
        CXError clErreur(KLL_pstGetMyModuleInfo());
        EXPECT_EQ(cl.bInit(p.get(), 0, 0, piContexte(), &clErreur), c.bInit);
        if (!c.bInit) {
            EXPECT_EQ(clErreur.nGetUserErrorCode(), 10164u);
            const std::wstring sMessage = clErreur.pszGetUserMessage() ? clErreur.pszGetUserMessage() : L"";
            EXPECT_NE(sMessage.find(L'5'), std::wstring::npos) << std::string(sMessage.begin(), sMessage.end());
        } else {
            EXPECT_EQ(p->nGetNbElement(), std::min<long>(p->nGetNbLignesVisibles() + 1, c.nMax) + 1);
        }
        nTicJusquaFin(cl);
        EXPECT_FALSE(cl.bParcourtArrierePlanEnCours());
        EXPECT_EQ(p->nGetNbElement(), c.nLignes);
        EXPECT_EQ(p->nListeOccurrence(), c.nLignes);
        EXPECT_EQ(p->m_tabErreurs, c.bErreurTimer ? std::vector<unsigned>{10164u} : std::vector<unsigned>{});
        std::vector<std::wstring> tab;
        for (long i = 0; i < p->nGetNbElement(); ++i) tab.push_back(p->pGetLigne(i) ? p->pGetLigne(i) : L"<none>");
        EXPECT_EQ(tab, kvaccesdirectessai::tabSQLite(m_pSQLite, "Nom", 0, c.nLignes, true));
        // Each row keeps the saved position of its record.
        const STElemListe* pst = static_cast<const CChampListe&>(*p).pstGetValLigne(static_cast<long>(c.nLignes - 1));
        ASSERT_NE(pst, nullptr);
        EXPECT_NE(pst->nPosFichier, -1);
        EXPECT_EQ(m_pContexte->nPositionsVivantes(), nPositions + static_cast<size_t>(c.nLignes));
        p.reset();
        EXPECT_EQ(m_pContexte->nPositionsVivantes(), nPositions);
    }
}

// The counting cursor cannot be saved (an engine failure): the count stops
// at once instead of ticking forever, and reading on to the end returns.
TEST_F(AccesDirectArrierePlan, CountStopsWhenItsCursorCannotBeSaved) {
    Charge(3000);
    PListeAP p = pListeFiltree(L"Ma");
    CAccesDirect& cl = p->rclGetAccesDirect();
    ASSERT_TRUE(kvaccesdirectessai::bLieEtDispose(*p, piContexte()));
    ASSERT_TRUE(cl.bParcourtArrierePlanEnCours());
    m_pContexte->SimuleErreur(120, 70003, 1000);
    static_cast<CTimerManuelAP*>(cl.piGetTimerArrierePlan())->Tic();
    m_pContexte->SimuleErreur(120, 70003, 0);
    EXPECT_FALSE(cl.bParcourtArrierePlanEnCours());
    EXPECT_FALSE(cl.piGetTimerArrierePlan()->vbTimerActif());
    EXPECT_FALSE(cl.bFinFichierTrouve());
    EXPECT_EQ(cl.hGetPosArrierePlan(), -1);
    p->FiniCalculOccurrence(0);
    EXPECT_FALSE(p->vbLectureTacheDeFondEnCours());
}

// The limit in the message is grouped by three digits.
TEST(AccesDirectPasArrierePlan, TooManyRecordsShowsTheLimitGrouped) {
    for (const auto& [n, psz] : {std::pair<int64_t, const wchar_t*>{1000, L"1 000"}, {5, L"5"},
                                 {1234567890123, L"1 234 567 890 123"}}) {
        CXError clErreur(KLL_pstGetMyModuleInfo());
        CAccesDirect::_SetErrorTropEnregistrement(&clErreur, n);
        EXPECT_EQ(clErreur.nGetUserErrorCode(), 10164u);
        const std::wstring s = clErreur.pszGetUserMessage() ? clErreur.pszGetUserMessage() : L"";
        EXPECT_NE(s.find(psz), std::wstring::npos) << QString::fromStdWString(s).toStdString();
    }
}

// Positioning a memory-mode list past the rows copied so far copies on
// until the row exists (and a few pages more), then the timer finishes.
TEST_F(AccesDirectArrierePlan, PositioningReadsOnUntilTheRowExists) {
    Charge(1500);
    PListeAP p = pListeClients(L"Nom");
    kvaccesdirectessai::Dimensionne(*p, 200, 200, 20);
    p->SetModeAccesDonnees(TAD_FICHIER_MEMOIRE);
    ASSERT_TRUE(p->rclGetAccesDirect().bInit(p.get(), 0, 0, piContexte(), nullptr));
    ASSERT_LT(p->nGetNbElement(), 100);
    p->ListePosition(700);
    EXPECT_GT(p->nGetNbElement(), 700);
    EXPECT_EQ(p->nListeOccurrence(), p->nGetNbElement());
    nTicJusquaFin(p->rclGetAccesDirect());
    EXPECT_EQ(p->nGetNbElement(), 1500);
}

TEST_F(AccesDirectArrierePlan, MemoryModeEmptyFileGivesNoRows) {
    Charge(0);
    PListeAP p = pListeClients(L"Nom");
    p->SetModeAccesDonnees(TAD_FICHIER_MEMOIRE);
    CXError clErreur(KLL_pstGetMyModuleInfo());
    EXPECT_TRUE(p->rclGetAccesDirect().bInit(p.get(), 0, 0, piContexte(), &clErreur));
    EXPECT_EQ(p->nGetNbElement(), 0);
    EXPECT_EQ(p->rclGetAccesDirect().piGetTimerArrierePlan(), nullptr);
    EXPECT_TRUE(p->m_tabErreurs.empty());
}

// A database filter on another item than the list's sort item: the copied
// rows come in the filter's order and are sorted in memory by the sort item.
TEST_F(AccesDirectArrierePlan, MemoryModeUnderAFilterOnAnotherItemSortsBySortItem) {
    Charge(1000);
    CMoteurNQ clMoteur(piContexte());
    CAny clMin, clMax;
    const int64_t nMin = 100, nMax = 400;
    clMin.__SetType(ANYTYPE_KLI8);
    clMin.SetValue(&nMin);
    clMax.__SetType(ANYTYPE_KLI8);
    clMax.SetValue(&nMax);
    ASSERT_TRUE(clMoteur.bFiltreBornes(L"CLIENT", L"IDClient", clMin, clMax));
    PListeAP p = pListeClients(L"Nom");
    kvaccesdirectessai::Dimensionne(*p, 200, 200, 20);
    p->SetModeAccesDonnees(TAD_FICHIER_MEMOIRE);
    ASSERT_TRUE(p->rclGetAccesDirect().bInit(p.get(), 0, 0, piContexte(), nullptr));
    nTicJusquaFin(p->rclGetAccesDirect());
    m_pContexte->vbHDesactiveFiltre(L"CLIENT", 0);
    ASSERT_EQ(p->nGetNbElement(), 301);
    // Names in the order SQLite sorts them (equal names in any order).
    auto Noms = [&](const std::string& sRequete) {
        std::vector<std::wstring> t;
        sqlite3_stmt* pst = nullptr;
        sqlite3_prepare_v2(m_pSQLite, sRequete.c_str(), -1, &pst, nullptr);
        while (sqlite3_step(pst) == SQLITE_ROW)
            t.push_back(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(pst, 0))).toStdWString());
        sqlite3_finalize(pst);
        return t;
    };
    const std::vector<std::wstring> tabNomParID = Noms("SELECT Nom FROM CLIENT ORDER BY IDClient");
    std::vector<std::wstring> tabLignes;
    for (long i = 0; i < p->nGetNbElement(); ++i)
        tabLignes.push_back(tabNomParID[static_cast<size_t>(std::stoi(p->pGetLigne(i)) - 1)]);
    std::vector<std::wstring> tabAttendu;
    for (const std::wstring& sID : kvaccesdirectessai::tabSQLite(m_pSQLite, "Nom", 0, 1000, true))
        if (std::stoi(sID) >= nMin && std::stoi(sID) <= nMax)
            tabAttendu.push_back(tabNomParID[static_cast<size_t>(std::stoi(sID) - 1)]);
    EXPECT_EQ(tabLignes, tabAttendu);
}

// A sorted list in memory mode sorts the copied rows itself (its own
// comparison of rows, here of the IDClient texts), descending for a list
// browsed descending.
TEST_F(AccesDirectArrierePlan, SortedListSortsTheCopiedRowsItself) {
    Charge(30);
    for (bool bCroissant : {true, false}) {
        SCOPED_TRACE(bCroissant);
        PListeAP p = pListeClients(L"IDClient");
        p->SetParcoursCroissant(bCroissant);
        p->SetModeAccesDonnees(TAD_FICHIER_MEMOIRE);
        CAny clVrai;
        SetCAnyBooleen(&clVrai, true);
        p->xSet_PropTriee(clVrai, nullptr);
        ASSERT_NE(p->vnGetOptionTriPourRub(L"IDClient"), -1);
        ASSERT_TRUE(p->rclGetAccesDirect().bInit(p.get(), 0, 0, piContexte(), nullptr));
        EXPECT_EQ(p->rclGetAccesDirect().piGetTimerArrierePlan(), nullptr);
        ASSERT_EQ(p->nGetNbElement(), 30);
        std::vector<std::wstring> tab, tabAttendu;
        for (long i = 0; i < 30; ++i) {
            tab.push_back(p->pGetLigne(i));
            tabAttendu.push_back(std::to_wstring(i + 1));
        }
        std::sort(tabAttendu.begin(), tabAttendu.end());
        if (!bCroissant) std::reverse(tabAttendu.begin(), tabAttendu.end());
        EXPECT_EQ(tab, tabAttendu);
    }
}

// Copied rows sorted in the database's order of an item: values and rows
// move together.
TEST_F(AccesDirectArrierePlan, SortOfCopiedRowsFollowsTheItemOrder) {
    Charge(30);
    PListeAP p = pListeClients(L"IDClient");
    p->SetModeAccesDonnees(TAD_FICHIER_MEMOIRE);
    ASSERT_TRUE(p->rclGetAccesDirect().bInit(p.get(), 0, 0, piContexte(), nullptr));
    nTicJusquaFin(p->rclGetAccesDirect());
    ASSERT_EQ(p->nGetNbElement(), 30);
    // The rows in IDClient order; their names kept, then sorted by name.
    CTabPourTriSurRub tab;
    const std::vector<std::wstring> tabNoms = [&] {
        std::vector<std::wstring> t;
        sqlite3_stmt* pst = nullptr;
        sqlite3_prepare_v2(m_pSQLite, "SELECT Nom FROM CLIENT ORDER BY IDClient", -1, &pst, nullptr);
        while (sqlite3_step(pst) == SQLITE_ROW) {
            const std::string s(reinterpret_cast<const char*>(sqlite3_column_text(pst, 0)));
            t.push_back(QString::fromUtf8(s.c_str()).toStdWString());
        }
        sqlite3_finalize(pst);
        return t;
    }();
    ASSERT_EQ(tabNoms.size(), 30u);
    for (const std::wstring& s : tabNoms) ASSERT_TRUE(tab.Add(aTexteAP(s.c_str())));
    tab.Trie(p.get(), L"Nom");
    std::vector<std::wstring> tabLignes;
    for (long i = 0; i < 30; ++i) tabLignes.push_back(p->pGetLigne(i));
    // Equal names keep no particular order: compare the ids of each name.
    std::vector<std::wstring> tabAttendu = kvaccesdirectessai::tabSQLite(m_pSQLite, "Nom", 0, 30, true);
    auto NomDe = [&](const std::wstring& sID) { return tabNoms[static_cast<size_t>(std::stoi(sID) - 1)]; };
    for (size_t i = 0; i < 30; ++i) EXPECT_EQ(NomDe(tabLignes[i]), NomDe(tabAttendu[i])) << i;
}

// The same count whatever carries the filter: the list's value searched,
// the list's value through the database, or a database filter the
// application set on the file.
TEST_F(AccesDirectArrierePlan, CountIsTheSameWhateverCarriesTheFilter) {
    Charge(5000);
    const int64_t nAttendu = nSQLite("SELECT count(*) FROM CLIENT WHERE substr(Nom, 1, 2) = 'Jo'");
    ASSERT_GT(nAttendu, 100);
    for (int nCas = 0; nCas < 3; ++nCas) {
        SCOPED_TRACE(nCas);
        m_pContexte->vbHDesactiveFiltre(L"CLIENT", 0);
        PListeAP p = pListeClients(L"Nom");
        kvaccesdirectessai::Dimensionne(*p, 200, 200, 20);
        CAccesDirect& cl = p->rclGetAccesDirect();
        if (nCas < 2) {
            cl.SetUseHFiltre(nCas == 1);
            cl.SetFiltre(aTexteAP(L"Jo"));
        } else {
            CMoteurNQ clMoteur(piContexte());
            std::wstring sMax = L"Jo";
            sMax += static_cast<wchar_t>(0xFFFFFFFFu);
            ASSERT_TRUE(clMoteur.bFiltreBornes(L"CLIENT", L"Nom", aTexteAP(L"Jo"), aTexteAP(sMax.c_str())));
        }
        ASSERT_TRUE(kvaccesdirectessai::bLieEtDispose(*p, piContexte()));
        nTicJusquaFin(cl);
        EXPECT_FALSE(cl.bParcourtArrierePlanEnCours());
        EXPECT_EQ(cl.nEvalueTaille(), nAttendu);
        EXPECT_EQ(p->nListeOccurrence(), nAttendu);
    }
    m_pContexte->vbHDesactiveFiltre(L"CLIENT", 0);
}

// The count of a list with filter code, in an open window (the code runs
// through the host's virtual machine).
class AccesDirectArrierePlanCode : public kvaccesdirectfiltreessai::CListeFiltreEssai {
protected:
    static constexpr int64_t NB = 2000;
    static void SetUpTestSuite() { s_pFichier = new kvaccesdirectfiltreessai::CFichierCategories(NB); }
    static void TearDownTestSuite() {
        delete s_pFichier;
        s_pFichier = nullptr;
    }
    void SetUp() override {
        kvaccesdirectfiltreessai::CListeFiltreEssai::SetUp();
        ASSERT_TRUE(s_pFichier->bOk()) << s_pFichier->sErreur();
        m_pF = s_pFichier;
        m_pfnTimer = CAccesDirect::s_SetCreeTimerArrierePlan(&piTimerManuelAP);
        m_pfnHorloge = CAccesDirect::s_SetHorlogeArrierePlan(&nHorlogeEssaiAP);
        gnDureePasAP = 0;
    }
    void TearDown() override {
        CAccesDirect::s_SetCreeTimerArrierePlan(m_pfnTimer);
        CAccesDirect::s_SetHorlogeArrierePlan(m_pfnHorloge);
        m_pF->pContexte()->vbHDesactiveFiltre(L"CLIENT", 0);
        kvaccesdirectfiltreessai::CListeFiltreEssai::TearDown();
    }
    static CTimerManuelAP* pTimer(CAccesDirect& cl) { return static_cast<CTimerManuelAP*>(cl.piGetTimerArrierePlan()); }
    static kvaccesdirectfiltreessai::CFichierCategories* s_pFichier;
    CAccesDirect::PFNCreeTimerArrierePlan m_pfnTimer = nullptr;
    CAccesDirect::PFNHorlogeArrierePlan m_pfnHorloge = nullptr;
};
kvaccesdirectfiltreessai::CFichierCategories* AccesDirectArrierePlanCode::s_pFichier = nullptr;

// Filter code that accepts every record counts the file to its end; one
// that stops (TableFin) or fails (an answer out of 0..2) in the background
// ends the count where it is, without taking that for the file's end; the
// error is shown on the list.
TEST_F(AccesDirectArrierePlanCode, StopOrErrorOfTheFilterCodeIsNotTheEnd) {
    enum { TOUT, STOP, ERREUR };
    for (int nCas : {TOUT, STOP, ERREUR}) {
        SCOPED_TRACE(nCas);
        m_nFiltres = 0;
        m_vm.EnregistreCodeIdentite(m_nId, 45, [&, nCas](kvhost::CHostExecutionCode& ctx) {
            ++m_nFiltres;
            int64_t n = 1;
            if (m_nFiltres == 300 && nCas == STOP) m_pclLie->rclGetAccesDirect().TableFin();
            if (m_nFiltres == 300 && nCas == ERREUR) n = 7;
            ctx.pResultat->__SetType(ANYTYPE_KLI8);
            ctx.pResultat->SetValue(&n);
            return 1;
        });
        auto* pcl = pclListe(L"IDClient");
        ASSERT_TRUE(bLie(pcl));
        CAccesDirect& cl = pcl->rclGetAccesDirect();
        ASSERT_TRUE(cl.bParcourtArrierePlanEnCours());
        for (int i = 0; i < 1000 && pTimer(cl)->vbTimerActif(); ++i) pTimer(cl)->Tic();
        EXPECT_FALSE(cl.bParcourtArrierePlanEnCours());
        EXPECT_FALSE(pTimer(cl)->vbTimerActif());
        EXPECT_EQ(cl.bFinFichierTrouve(), nCas == TOUT);
        if (nCas == TOUT) {
            EXPECT_EQ(cl.nEvalueTaille(), NB);
        } else {
            EXPECT_GT(cl.nEvalueTaille(), 250);
            EXPECT_LT(cl.nEvalueTaille(), 300);
        }
        // The filter code's error, shown as the list shows its errors.
        EXPECT_EQ(!pcl->m_tabErreurs.empty() && pcl->m_tabErreurs[0] == 10165u, nCas == ERREUR);
        cl.Destroy();
    }
}

// Filter code that binds the list again in mid-step: the old step leaves
// at once, leaving the new count's cursor alone (freed under it, the new
// count would stop on its next tick without finding the end). The new
// count's total is its own: moves asked while code runs answer at once.
TEST_F(AccesDirectArrierePlanCode, BindingAgainInMidStepLeavesTheNewCountAlone) {
    bool bRelie = false;
    m_vm.EnregistreCodeIdentite(m_nId, 45, [&](kvhost::CHostExecutionCode& ctx) {
        ++m_nFiltres;
        if (bRelie && m_nFiltres == 20) {
            bRelie = false;
            EXPECT_TRUE(m_pclLie->bInitAccesDirect(m_pF->pContexte(), 0, nullptr));
        }
        const int64_t n = 1;
        ctx.pResultat->__SetType(ANYTYPE_KLI8);
        ctx.pResultat->SetValue(&n);
        return 1;
    });
    auto* pcl = pclListe(L"IDClient");
    ASSERT_TRUE(bLie(pcl));
    CAccesDirect& cl = pcl->rclGetAccesDirect();
    ASSERT_TRUE(cl.bParcourtArrierePlanEnCours());
    const size_t nPositions = m_pF->pContexte()->nPositionsVivantes();
    m_nFiltres = 0;
    bRelie = true;
    for (int i = 0; i < 100 && bRelie; ++i) pTimer(cl)->Tic();
    ASSERT_FALSE(bRelie);
    // The old step ran the code no more once the browse was bound again.
    EXPECT_EQ(m_nFiltres, 20);
    EXPECT_TRUE(cl.bParcourtArrierePlanEnCours());
    EXPECT_NE(cl.hGetPosArrierePlan(), -1);
    for (int i = 0; i < 1000 && pTimer(cl)->vbTimerActif(); ++i) pTimer(cl)->Tic();
    EXPECT_TRUE(cl.bFinFichierTrouve());
    EXPECT_FALSE(cl.bParcourtArrierePlanEnCours());
    EXPECT_LE(m_pF->pContexte()->nPositionsVivantes(), nPositions);
    cl.Destroy();
}

// Filter code that closes the list (drops the window's reference) during a
// tick: the step ends there, the count with it, and the list lives until the
// event loop gives the reference back.
TEST_F(AccesDirectArrierePlanCode, FilterCodeClosingTheListDuringATick) {
    kvaccesdirectessai::CListeEssai* pclVue = nullptr;
    auto objet = [&] { return static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(pclVue)); };
    bool bLache = false;
    m_vm.EnregistreCodeIdentite(m_nId, 45, [&](kvhost::CHostExecutionCode&) {
        if (bLache && ++m_nFiltres == 50) {
            objet()->nRelease();
            bLache = false;
        }
        return 1;
    });
    pclVue = pclListe(L"IDClient");
    ASSERT_TRUE(bLie(pclVue));
    CAccesDirect& cl = pclVue->rclGetAccesDirect();
    ASSERT_TRUE(cl.bParcourtArrierePlanEnCours());
    m_nFiltres = 0;
    bLache = true;
    for (int i = 0; i < 100 && bLache; ++i) pTimer(cl)->Tic();
    EXPECT_FALSE(bLache);
    EXPECT_FALSE(cl.bParcourtArrierePlanEnCours());
    EXPECT_FALSE(cl.bFinFichierTrouve());
    EXPECT_EQ(pclVue->nGetRefFen(), 1);
    objet()->AddRef();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(pclVue->nGetRefFen(), 1);
}
}  // namespace
