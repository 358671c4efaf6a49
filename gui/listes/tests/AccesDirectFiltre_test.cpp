// The direct access's filters against the engine stand-in, SQLite on the
// same rows as the oracle: filter values (through the database between
// bounds, or searched), the filter code of event 45 and its answers, the
// code-running flag, searches (the file's filter resumed on every path)
// and the row number of the current record.
#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>

#include <algorithm>
#include <cwchar>
#include <string>
#include <vector>

#include "base/runtime/MyModuleInfo.h"
#include "gui/application/SystemTimer.h"
#include "gui/listes/tests/AccesDirectFiltreEssai.h"

using kvaccesdirectfiltreessai::CFichierCategories;
using kvaccesdirectfiltreessai::CListeFiltreEssai;

namespace {

constexpr int64_t NB_FILTRE = 5000;

class AccesDirectFiltre : public CListeFiltreEssai {
protected:
    static void SetUpTestSuite() { s_pFichier = new CFichierCategories(NB_FILTRE); }
    static void TearDownTestSuite() {
        delete s_pFichier;
        s_pFichier = nullptr;
    }
    void SetUp() override {
        CListeFiltreEssai::SetUp();
        ASSERT_TRUE(s_pFichier->bOk()) << s_pFichier->sErreur();
        m_pF = s_pFichier;
    }
    void TearDown() override {
        // Leave the shared file as the next test expects it.
        m_pF->pContexte()->vbHDesactiveFiltre(L"CLIENT", 0);
        CListeFiltreEssai::TearDown();
    }
    static CFichierCategories* s_pFichier;
};
CFichierCategories* AccesDirectFiltre::s_pFichier = nullptr;

std::vector<std::wstring> tabInverseFiltre(std::vector<std::wstring> tab) { return {tab.rbegin(), tab.rend()}; }

// A list timer that never ticks by itself: the test steps the count.
class CTimerImmobile final : public CSystemTimerBase {
public:
    void vLanceTimer(unsigned int) override { m_bActif = 1; }
    void vStopTimer() override { m_bActif = 0; }
    int vbTimerActif() override { return m_bActif; }

private:
    int m_bActif = 0;
};
ISystemTimer* piTimerImmobile() { return new CTimerImmobile; }
// The lists made while it lives get that timer.
struct CAvecTimerImmobile {
    CAccesDirect::PFNCreeTimerArrierePlan pfnAvant = CAccesDirect::s_SetCreeTimerArrierePlan(&piTimerImmobile);
    ~CAvecTimerImmobile() { CAccesDirect::s_SetCreeTimerArrierePlan(pfnAvant); }
};

// A list with its own column filters: the first value (IDClient) odd.
class CListeFiltreUser : public kvaccesdirectessai::CListeEssai {
public:
    bool vbFiltrageUser() override { return true; }
    bool vbFiltrageUserSurColonneCalculee() override { return m_bSurCalculee; }
    int vnTestFiltreUser(const CAny* pclValeurs, int nNbValeur) override {
        ++m_nTests;
        int64_t n = 0;
        if (nNbValeur < 1 || pclValeurs[0].nGetINT_64(&n) != 0) return 4;
        return n % 2 == 1 ? 1 : 0;
    }
    bool m_bSurCalculee = false;
    int m_nTests = 0;
};

// ---------------------------------------------------------------------------
// Filter values

TEST(AccesDirectFiltreValeur, PresenceOfAFilterValue) {
    auto aBinaire = [](std::vector<uint8_t> v) {
        CAny cl;
        cl.__SetType(ANYTYPE_KLBIN);
        cl.SetValue(v.data(), static_cast<TAILLEANY>(v.size()));
        return cl;
    };
    const struct {
        const char* pszCas;
        CAny cl;
        bool bPresent;
    } cas[] = {
        {"no type", CAny(), false},
        {"empty text", kvaccesdirectfiltreessai::aTexte(L""), false},
        {"text", kvaccesdirectfiltreessai::aTexte(L"N"), true},
        {"zero", kvaccesdirectfiltreessai::aEntier(0), true},
        {"empty buffer", aBinaire({}), false},
        {"one zero byte", aBinaire({0}), false},
        {"two zero bytes", aBinaire({0, 0}), false},
        {"three zero bytes", aBinaire({0, 0, 0}), true},
        {"one byte", aBinaire({7}), true},
    };
    for (const auto& c : cas) EXPECT_EQ(CAccesDirect::sbFiltrePresent(c.cl), c.bPresent) << c.pszCas;
}

// A text value keeps the records whose item begins with it, in both
// directions, through the database's filter and by searching the value.
TEST_F(AccesDirectFiltre, TextValueKeepsTheRecordsBeginningWithIt) {
    const std::vector<std::wstring> tabAttendu =
        m_pF->tabSQLite("SELECT IDClient FROM CLIENT WHERE Nom LIKE 'N01%' ORDER BY Nom, rowid");
    ASSERT_EQ(tabAttendu.size(), 50u);
    for (const bool bBase : {true, false}) {
        for (const bool bCroissant : {true, false}) {
            SCOPED_TRACE(std::string(bBase ? "database filter" : "search") + (bCroissant ? " up" : " down"));
            auto* pcl = pclListe(L"Nom", bCroissant);
            CAccesDirect& cl = pcl->rclGetAccesDirect();
            cl.SetUseHFiltre(bBase);
            cl.SetFiltre(kvaccesdirectfiltreessai::aTexte(L"N01"));
            ASSERT_TRUE(bLie(pcl));
            EXPECT_EQ(tabParcours(), bCroissant ? tabAttendu : tabInverseFiltre(tabAttendu));
            // The bounds: the value, and the value followed by the highest
            // wide character.
            CAny clMin, clMax;
            cl._GetBorneMinMaxHFiltre(L"CLIENT", &clMin, &clMax);
            std::wstring sMax = L"N01";
            sMax += static_cast<wchar_t>(0xFFFFFFFFu);
            CXYString<wchar_t> s;
            ASSERT_EQ(clMax.__nFillString(s, nullptr), 0);
            EXPECT_EQ(std::wstring(s.pszGet(), std::wcslen(s.pszGet())), sMax);
            // The engine's filter has unequal bounds: no single value.
            CTString sRubrique;
            CAny clValeur;
            EXPECT_FALSE(cl.bGetRubEtValSiHFiltre(&sRubrique, &clValeur));
        }
    }
}

// In an ANSI-compatible window the upper bound is an 8-bit text ending with
// byte 0xFF, and keeps the same records.
TEST_F(AccesDirectFiltre, AnsiWindowsBoundEndsWithByteFF) {
    m_vm.SetModeChaine(1);
    auto* pcl = pclListe(L"Nom");
    CAccesDirect& cl = pcl->rclGetAccesDirect();
    cl.SetUseHFiltre(true);
    cl.SetFiltre(kvaccesdirectfiltreessai::aTexte(L"N01"));
    ASSERT_TRUE(bLie(pcl));
    ASSERT_TRUE(pcl->bCompatAnsi());
    CAny clMin, clMax;
    cl._GetBorneMinMaxHFiltre(L"CLIENT", &clMin, &clMax);
    CXYString<char> s;
    ASSERT_EQ(clMax.__nFillString(s, nullptr), 0);
    EXPECT_EQ(std::string(s.pszGet()), std::string("N01\xFF"));
    EXPECT_EQ(tabParcours(), m_pF->tabSQLite("SELECT IDClient FROM CLIENT WHERE Nom LIKE 'N01%' ORDER BY Nom, rowid"));
    m_vm.SetModeChaine(3);
}

// The next value in order after all those beginning with the filter value
// is not kept, nor the last one before them.
TEST_F(AccesDirectFiltre, TextBoundsStopAtTheNeighbours) {
    auto* pcl = pclListe(L"Nom");
    CAccesDirect& cl = pcl->rclGetAccesDirect();
    cl.SetUseHFiltre(true);
    cl.SetFiltre(kvaccesdirectfiltreessai::aTexte(L"N999"));
    ASSERT_TRUE(bLie(pcl));
    const std::vector<std::wstring> tab = tabParcours();
    EXPECT_EQ(tab, m_pF->tabSQLite("SELECT IDClient FROM CLIENT WHERE Nom = 'N999' ORDER BY rowid"));
    ASSERT_FALSE(tab.empty());
    // From the first kept record one step back meets nothing.
    ASSERT_TRUE(cl.bVaPremierInternal(nullptr, 0, nullptr));
    EXPECT_FALSE(cl._bVaPrecedentInternal(0));
}

TEST_F(AccesDirectFiltre, NumericValueKeepsTheEqualRecords) {
    const std::vector<std::wstring> tabAttendu =
        m_pF->tabSQLite("SELECT IDClient FROM CLIENT WHERE Cat = 12 ORDER BY Cat, rowid");
    ASSERT_EQ(tabAttendu.size(), static_cast<size_t>(NB_FILTRE / 25));
    for (const bool bBase : {true, false}) {
        SCOPED_TRACE(bBase ? "database filter" : "search");
        auto* pcl = pclListe(L"Cat");
        CAccesDirect& cl = pcl->rclGetAccesDirect();
        cl.SetUseHFiltre(bBase);
        cl.SetFiltre(kvaccesdirectfiltreessai::aEntier(12));
        ASSERT_TRUE(bLie(pcl));
        EXPECT_EQ(tabParcours(), tabAttendu);
        // Setting the filter again for each first read frees what the
        // previous one saved.
        const size_t nPositions = m_pF->pContexte()->nPositionsVivantes();
        EXPECT_EQ(tabParcours(), tabAttendu);
        EXPECT_EQ(m_pF->pContexte()->nPositionsVivantes(), nPositions);
        if (bBase) {
            // Equal bounds: the engine's filter gives its item and value.
            CTString sRubrique;
            CAny clValeur;
            ASSERT_TRUE(cl.bGetRubEtValSiHFiltre(&sRubrique, &clValeur));
            EXPECT_STREQ(sRubrique.pszGet(), L"Cat");
            int64_t n = 0;
            ASSERT_EQ(clValeur.nGetINT_64(&n), 0);
            EXPECT_EQ(n, 12);
        }
        // Dropping the value drops the database filter.
        cl.SetFiltre(CAny());
        int bActif = 1;
        ASSERT_TRUE(m_pF->pContexte()->vbHFiltreActif(&bActif, L"CLIENT", 1));
        EXPECT_EQ(bActif, 0);
    }
}

// Ending the access drops the database filter it set and frees what it saved.
TEST_F(AccesDirectFiltre, EndingTheAccessDropsItsDatabaseFilter) {
    kvdb::CContexteDB* pc = m_pF->pContexte();
    const size_t nPositions = pc->nPositionsVivantes();
    auto* pcl = pclListe(L"Cat");
    CAccesDirect& cl = pcl->rclGetAccesDirect();
    cl.SetParcourtArrierePlanAutorise(false);  // the positions of the filter alone
    cl.SetUseHFiltre(true);
    cl.SetFiltre(kvaccesdirectfiltreessai::aEntier(12));
    ASSERT_TRUE(bLie(pcl));
    ASSERT_FALSE(tabParcours().empty());
    int bActif = 0;
    ASSERT_TRUE(pc->vbHFiltreActif(&bActif, L"CLIENT", 1));
    EXPECT_EQ(bActif, 1);
    pcl->TermineAccesDirect();
    ASSERT_TRUE(pc->vbHFiltreActif(&bActif, L"CLIENT", 1));
    EXPECT_EQ(bActif, 0);
    EXPECT_EQ(pc->nPositionsVivantes(), nPositions);
}

TEST_F(AccesDirectFiltre, CurrentRecordAgainstTheFilterValue) {
    auto* pcl = pclListe(L"Cat");
    CAccesDirect& cl = pcl->rclGetAccesDirect();
    ASSERT_TRUE(bLie(pcl));
    EXPECT_FALSE(cl.bGetUseHFiltre());  // a plain list searches its value
    cl.SetFiltre(kvaccesdirectfiltreessai::aEntier(12));
    ASSERT_TRUE(m_pF->pContexte()->vbHLitPremier(L"CLIENT", L"Cat", 128));  // Cat 1
    EXPECT_FALSE(cl.bEnregCourantRespecteFiltre());
    ASSERT_TRUE(m_pF->pContexte()->vbHLitDernier(L"CLIENT", L"Cat", 128));  // Cat 25
    EXPECT_FALSE(cl.bEnregCourantRespecteFiltre());
    cl.SetFiltre(kvaccesdirectfiltreessai::aEntier(25));
    EXPECT_TRUE(cl.bEnregCourantRespecteFiltre());
    cl.SetFiltre(CAny());
    EXPECT_TRUE(cl.bEnregCourantRespecteFiltre());
    cl.SetModeManuel(true);
    EXPECT_FALSE(cl.bEnregCourantRespecteFiltre());
}

// ---------------------------------------------------------------------------
// Filter code

TEST_F(AccesDirectFiltre, FilterCodeAnswers) {
    const std::vector<std::wstring> tabPairs =
        m_pF->tabSQLite("SELECT IDClient FROM CLIENT WHERE IDClient % 2 = 0 ORDER BY IDClient");
    std::vector<std::wstring> tab1A29;
    for (int i = 1; i < 30; ++i) tab1A29.push_back(std::to_wstring(i));
    const struct {
        const char* pszCas;
        std::function<int64_t(int64_t)> pfn;
        std::vector<std::wstring> tabAttendu;  // empty: tabPairs
        bool bErreur;
    } cas[] = {
        {"0 rejects, 1 accepts", [](int64_t n) { return n % 2 == 0 ? 1 : 0; }, {}, false},
        {"2 stops", [](int64_t n) { return n == 5 ? 2 : 1; }, {L"1", L"2", L"3", L"4"}, false},
        {"3 is refused", [](int64_t n) { return n == 30 ? 3 : 1; }, tab1A29, true},
        {"no value accepts", [](int64_t n) { return n <= 3 ? -1 : 2; }, {L"1", L"2", L"3"}, false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.pszCas);
        CodeFiltre(c.pfn);
        auto* pcl = pclListe(L"IDClient");
        ASSERT_TRUE(bLie(pcl));
        CAccesDirect& cl = pcl->rclGetAccesDirect();
        EXPECT_TRUE(cl._bCodeDeFiltrage());
        EXPECT_EQ(tabParcours(), c.tabAttendu.empty() ? tabPairs : c.tabAttendu);
        CXError clErreur(KLL_pstGetMyModuleInfo());
        EXPECT_EQ(cl.bErreurFataleRecue(&clErreur), c.bErreur);
        if (c.bErreur) {
            EXPECT_EQ(clErreur.nGetUserErrorCode(), 10165u);
            EXPECT_EQ(clErreur.eGetErrorLevel(), ERRORLEVEL_FATALE);
        }
    }
}

// A refused answer among the rows read at binding fails the binding with
// the error.
TEST_F(AccesDirectFiltre, FilterCodeErrorWhileBindingFailsIt) {
    CodeFiltre([](int64_t n) { return n == 3 ? 3 : 1; });
    auto* pcl = pclListe(L"IDClient");
    CXError clErreur(KLL_pstGetMyModuleInfo());
    EXPECT_FALSE(bLie(pcl, &clErreur));
    EXPECT_EQ(clErreur.nGetUserErrorCode(), 10165u);
}

// A refused answer on the first record fails the first read into the
// caller's error, with the value returned.
TEST_F(AccesDirectFiltre, FilterCodeErrorOnTheFirstReadReachesTheCaller) {
    CodeFiltre([](int64_t) { return 7; });
    auto* pcl = pclListe(L"IDClient");
    ASSERT_TRUE(bLie(pcl));
    CXError clErreur(KLL_pstGetMyModuleInfo());
    EXPECT_TRUE(tabParcours(&clErreur).empty());
    EXPECT_EQ(clErreur.nGetUserErrorCode(), 10165u);
    const wchar_t* psz = clErreur.pszGetUserMessage();
    ASSERT_NE(psz, nullptr);
    EXPECT_NE(std::wcsstr(psz, L"7"), nullptr) << psz;
}

// While the code runs the flag is set: a filter asked from inside it is
// answered at once (no second run), and TableFin stops the browse.
TEST_F(AccesDirectFiltre, CodeRunningFlagAndStopRequest) {
    int nImbriques = 0;
    bool bDrapeau = false;
    m_vm.EnregistreCodeIdentite(ID_LISTE, 45, [&](kvhost::CHostExecutionCode& ctx) {
        ++m_nFiltres;
        CAccesDirect& cl = m_pclLie->rclGetAccesDirect();
        bDrapeau = cl.bCodeEnCours();
        if (cl.bEnregCourantRespecteFiltre()) ++nImbriques;
        if (nIDCourant() == 4) cl.TableFin();
        const int64_t n = 1;
        ctx.pResultat->__SetType(ANYTYPE_KLI8);
        ctx.pResultat->SetValue(&n);
        return 1;
    });
    auto* pcl = pclListe(L"IDClient");
    ASSERT_TRUE(bLie(pcl));
    m_nFiltres = nImbriques = 0;
    EXPECT_EQ(tabParcours(), (std::vector<std::wstring>{L"1", L"2", L"3"}));
    EXPECT_EQ(m_nFiltres, 4);
    EXPECT_EQ(nImbriques, 4);
    EXPECT_TRUE(bDrapeau);
    EXPECT_FALSE(pcl->rclGetAccesDirect().bCodeEnCours());
}

// Filter code that drops the last other reference on the list (its window
// closing it): the browse stops there and the list lives until the event
// loop gives the reference back.
TEST_F(AccesDirectFiltre, FilterCodeThatClosesTheListStopsTheBrowse) {
    kvaccesdirectessai::CListeEssai* pclVue = nullptr;
    auto objet = [&] { return static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(pclVue)); };
    bool bLache = false;
    m_vm.EnregistreCodeIdentite(m_nId, 45, [&](kvhost::CHostExecutionCode&) {
        if (bLache && nIDCourant() == 3) {
            objet()->nRelease();  // the window's reference: only the running code's is left
            bLache = false;
        }
        return 1;
    });
    pclVue = pclListe(L"IDClient");
    ASSERT_TRUE(bLie(pclVue));
    bLache = true;
    EXPECT_EQ(tabParcours(), (std::vector<std::wstring>{L"1", L"2"}));
    EXPECT_EQ(pclVue->nGetRefFen(), 1);  // held for the event loop
    objet()->AddRef();                    // the window's reference back
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(pclVue->nGetRefFen(), 1);
}

// Manual mode: the browse procedures read the file; a move asked from inside
// one answers at once without running it again; TableFin ends the browse.
TEST_F(AccesDirectFiltre, BrowseProceduresRunOnceAndStopOnRequest) {
    kvdb::CContexteDB* pc = m_pF->pContexte();
    int nPremiers = 0, nSuivants = 0;
    bool bImbrique = false;
    m_vm.EnregistreCodeIdentite(m_nId, 22, [&](kvhost::CHostExecutionCode&) {
        ++nPremiers;
        pc->vbHLitPremier(L"CLIENT", L"IDClient", 128);
        bImbrique = m_pclLie->rclGetAccesDirect().bVaPremierInternal(nullptr, 0, nullptr);
        return 1;
    });
    m_vm.EnregistreCodeIdentite(m_nId, 23, [&](kvhost::CHostExecutionCode&) {
        ++nSuivants;
        pc->vbHLitSuivant(L"CLIENT", L"IDClient", 128);
        if (nIDCourant() == 4) m_pclLie->rclGetAccesDirect().TableFin();
        return 1;
    });
    auto* pcl = pclListe(L"IDClient");
    pcl->SetModeParcourtNQManuel(true);
    ASSERT_TRUE(bLie(pcl));
    nPremiers = nSuivants = 0;
    EXPECT_EQ(tabParcours(), (std::vector<std::wstring>{L"1", L"2", L"3"}));
    EXPECT_EQ(nPremiers, 1);
    EXPECT_EQ(nSuivants, 3);
    EXPECT_TRUE(bImbrique);
    // Past the end the procedure's file is out of range: the browse ends.
    ASSERT_TRUE(pcl->rclGetAccesDirect().bVaPremierInternal(nullptr, 0, nullptr));
    ASSERT_TRUE(pc->vbHLitDernier(L"CLIENT", L"IDClient", 8320));
    EXPECT_FALSE(pcl->rclGetAccesDirect()._bVaSuivantInternal(0));
}

// ---------------------------------------------------------------------------
// Search

TEST_F(AccesDirectFiltre, SearchFindsTheRowAndShowsIt) {
    auto* pcl = pclListe(L"Nom");
    ASSERT_TRUE(bLie(pcl));
    CAccesDirect& cl = pcl->rclGetAccesDirect();
    ASSERT_TRUE(cl.bChangeTailleCache(10, false));
    const int64_t nRangN500 = m_pF->nSQLite("SELECT COUNT(*) FROM CLIENT WHERE Nom < 'N500'");
    const int64_t nRangN501 = m_pF->nSQLite("SELECT COUNT(*) FROM CLIENT WHERE Nom < 'N501'");
    const std::wstring sN500 = m_pF->tabSQLite("SELECT IDClient FROM CLIENT WHERE Nom = 'N500' ORDER BY rowid")[0];
    const std::wstring sN501 = m_pF->tabSQLite("SELECT IDClient FROM CLIENT WHERE Nom = 'N501' ORDER BY rowid")[0];
    const int64_t nMarge = NB_FILTRE / 1000 + 1;  // an estimated row: within a thousandth
    const struct {
        const wchar_t* pszValeur;
        unsigned nOptions;
        int64_t nRang;  // -1: not found
        const std::wstring* psID;
    } cas[] = {
        {L"N500", 1, nRangN500, &sN500},
        {L"N50", 1, nRangN500, &sN500},     // the first match of a beginning
        {L"N5005", 0, -1, nullptr},         // no match
        {L"N5005", 2, nRangN501, &sN501},   // the place reached counts
        {L"ZZZ", 2, -1, nullptr},           // past the end
        {L"N500", 129, -2, nullptr},        // found, no row computed: 1
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(testing::Message() << std::string(c.pszValeur, c.pszValeur + std::wcslen(c.pszValeur)) << " / "
                                        << c.nOptions);
        int64_t nPremier = -1;
        const int64_t n = cl.nRecherche(L"Nom", kvaccesdirectfiltreessai::aTexte(c.pszValeur), c.nOptions, &nPremier);
        if (c.nRang == -1) {
            EXPECT_EQ(n, -1);
            continue;
        }
        if (c.nRang == -2) {
            EXPECT_EQ(n, 1);
            continue;
        }
        ASSERT_GE(n, 0);
        EXPECT_LE(std::abs(n - c.nRang), nMarge);
        EXPECT_LE(nPremier, n);
        const wchar_t* psz = pcl->pGetLigne(static_cast<long>(n));
        ASSERT_NE(psz, nullptr);
        EXPECT_EQ(std::wstring(psz), *c.psID);
    }
}

// Under a filter value the row found counts the kept records only (exact),
// and a value outside the filter is not found.
TEST_F(AccesDirectFiltre, SearchUnderAFilterValue) {
    auto* pcl = pclListe(L"Nom");
    CAccesDirect& cl = pcl->rclGetAccesDirect();
    cl.SetUseHFiltre(true);
    cl.SetFiltre(kvaccesdirectfiltreessai::aTexte(L"N01"));
    ASSERT_TRUE(bLie(pcl));
    ASSERT_TRUE(cl.bChangeTailleCache(5, false));
    const int64_t nRang = m_pF->nSQLite("SELECT COUNT(*) FROM CLIENT WHERE Nom LIKE 'N01%' AND Nom < 'N015'");
    const std::wstring sID =
        m_pF->tabSQLite("SELECT IDClient FROM CLIENT WHERE Nom = 'N015' ORDER BY rowid LIMIT 1").at(0);
    const size_t nPositions = m_pF->pContexte()->nPositionsVivantes();
    EXPECT_EQ(cl.nRecherche(L"Nom", kvaccesdirectfiltreessai::aTexte(L"N015"), 1, nullptr), nRang);
    const wchar_t* psz = pcl->pGetLigne(static_cast<long>(nRang));
    ASSERT_NE(psz, nullptr);
    EXPECT_EQ(std::wstring(psz), sID);
    EXPECT_EQ(cl.nRecherche(L"Nom", kvaccesdirectfiltreessai::aTexte(L"N500"), 1, nullptr), -1);
    EXPECT_EQ(m_pF->pContexte()->nPositionsVivantes(), nPositions);
    // The filter still applies after both searches.
    int bActif = 0;
    ASSERT_TRUE(m_pF->pContexte()->vbHFiltreActif(&bActif, L"CLIENT", 0));
    EXPECT_EQ(bActif, 1);
}

// A search suspends the file's filter and resumes it whichever way it
// ends: found, not found, refused by the filter code, failed in the engine
// and thrown by it.
TEST_F(AccesDirectFiltre, SearchResumesTheFilterOnEveryPath) {
    kvdb::CContexteDB* pc = m_pF->pContexte();
    bool bRejette = false;
    CodeFiltre([&](int64_t) { return bRejette ? 0 : 1; });
    auto* pcl = pclListe(L"Nom");
    ASSERT_TRUE(bLie(pcl));
    CAccesDirect& cl = pcl->rclGetAccesDirect();
    const CAny clMin = kvaccesdirectfiltreessai::aEntier(1), clMax = kvaccesdirectfiltreessai::aEntier(25);
    ASSERT_TRUE(pc->vbHFiltreBornes(nullptr, L"CLIENT", L"Cat", &clMin, &clMax, 0));
    struct Cas {
        const char* pszCas;
        const wchar_t* pszValeur;
        int nErreur;  // an error injected into the search (0 none)
        bool bRejette;
        bool bTrouve;
    };
    const Cas cas[] = {
        {"found", L"N500", 0, false, true},
        {"not found", L"ZZZ", 0, false, false},
        {"rejected by the filter code", L"N500", 0, true, false},
        {"engine failure", L"N500", 70021, false, false},
        {"engine throws", L"N500", kvdb::CContexteDB::nLEVEE, false, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.pszCas);
        bRejette = c.bRejette;
        const int nAvant = pc->nRecherchesFiltreSuspendu();
        if (c.nErreur) pc->SimuleErreur(94, c.nErreur, 1);
        if (c.nErreur == kvdb::CContexteDB::nLEVEE) {
            EXPECT_ANY_THROW(cl.nRecherche(L"Nom", kvaccesdirectfiltreessai::aTexte(c.pszValeur), 1, nullptr));
        } else {
            const int64_t n = cl.nRecherche(L"Nom", kvaccesdirectfiltreessai::aTexte(c.pszValeur), 1, nullptr);
            EXPECT_EQ(n >= 0, c.bTrouve);
            if (!c.nErreur) EXPECT_EQ(pc->nRecherchesFiltreSuspendu(), nAvant + 1);
        }
        EXPECT_FALSE(pc->bFiltreSuspendu(L"CLIENT"));
        int bActif = 0;
        ASSERT_TRUE(pc->vbHFiltreActif(&bActif, L"CLIENT", 0));
        EXPECT_EQ(bActif, 1);
    }
    // The fatal failure reached the list.
    CXError clErreur(KLL_pstGetMyModuleInfo());
    EXPECT_TRUE(cl.bErreurFataleRecue(&clErreur));
}

// A search while the background count runs, past the rows counted: the
// count goes on from the record found and ends on SQLite's count (not the
// rows before the search counted twice).
TEST_F(AccesDirectFiltre, SearchDuringTheBackgroundCountKeepsTheCountRight) {
    const CAvecTimerImmobile clTimer;
    auto* pcl = pclListe(L"Nom");
    CAccesDirect& cl = pcl->rclGetAccesDirect();
    cl.SetFiltre(kvaccesdirectfiltreessai::aTexte(L"N0"));
    ASSERT_TRUE(bLie(pcl));
    ASSERT_TRUE(cl.bParcourtArrierePlanEnCours());
    const int64_t nAttendu = m_pF->nSQLite("SELECT COUNT(*) FROM CLIENT WHERE Nom LIKE 'N0%'");
    const int64_t nRang = m_pF->nSQLite("SELECT COUNT(*) FROM CLIENT WHERE Nom LIKE 'N0%' AND Nom < 'N090'");
    ASSERT_GT(nRang, cl.nEvalueTaille());
    EXPECT_EQ(cl.nRecherche(L"Nom", kvaccesdirectfiltreessai::aTexte(L"N090"), 1, nullptr), nRang);
    EXPECT_EQ(cl.nEvalueTaille(), nRang + 1);
    EXPECT_GE(cl.nGetNbEnregParPas(), 1);
    EXPECT_LE(cl.nGetNbEnregParPas(), std::max<long>(1, pcl->nGetNbLignesVisibles()));
    for (int i = 0; i < 100000 && cl.bParcourtArrierePlanEnCours(); ++i) cl._OnTicArrierePlan();
    EXPECT_FALSE(cl.bParcourtArrierePlanEnCours());
    EXPECT_EQ(cl.nEvalueTaille(), nAttendu);
}

// A search on another item under a filter value: the first match of the
// whole file may lie outside the value, the first one inside is found
// (through the database's filter and by searching the value alike).
TEST_F(AccesDirectFiltre, SearchOnAnotherItemFindsTheFirstMatchInsideTheFilter) {
    const std::wstring sID = m_pF->tabSQLite(
        "SELECT IDClient FROM CLIENT WHERE Cat = 2 AND Nom LIKE 'N01%' ORDER BY rowid LIMIT 1").at(0);
    const std::wstring sPremierFichier =
        m_pF->tabSQLite("SELECT IDClient FROM CLIENT WHERE Cat = 2 ORDER BY rowid LIMIT 1").at(0);
    ASSERT_NE(sID, sPremierFichier);  // the fixture shows the fault
    const int64_t nRang = m_pF->nSQLite(
        "SELECT COUNT(*) FROM CLIENT a, CLIENT b WHERE b.IDClient = " + std::string(sID.begin(), sID.end()) +
        " AND a.Nom LIKE 'N01%' AND (a.Nom < b.Nom OR (a.Nom = b.Nom AND a.rowid < b.rowid))");
    for (const bool bHFiltre : {true, false}) {
        SCOPED_TRACE(bHFiltre);
        auto* pcl = pclListe(L"Nom");
        CAccesDirect& cl = pcl->rclGetAccesDirect();
        cl.SetUseHFiltre(bHFiltre);
        cl.SetFiltre(kvaccesdirectfiltreessai::aTexte(L"N01"));
        ASSERT_TRUE(bLie(pcl));
        ASSERT_TRUE(cl.bChangeTailleCache(5, false));
        ASSERT_EQ(cl.nRecherche(L"Cat", kvaccesdirectfiltreessai::aEntier(2), 1, nullptr), nRang);
        const wchar_t* psz = pcl->pGetLigne(static_cast<long>(nRang));
        ASSERT_NE(psz, nullptr);
        EXPECT_EQ(std::wstring(psz), sID);
        // A value no record inside the filter holds.
        EXPECT_EQ(cl.nRecherche(L"Cat", kvaccesdirectfiltreessai::aEntier(99), 1, nullptr), -1);
    }
}

// A database filter that cannot be set reaches the caller's error (the
// file does not look empty).
TEST_F(AccesDirectFiltre, FailureToSetTheFilterReachesTheCaller) {
    auto* pcl = pclListe(L"Nom");
    CAccesDirect& cl = pcl->rclGetAccesDirect();
    cl.SetUseHFiltre(true);
    cl.SetFiltre(kvaccesdirectfiltreessai::aTexte(L"N01"));
    ASSERT_TRUE(bLie(pcl));
    for (const int nCode : {70202, 70034}) {
        m_pF->pContexte()->SimuleErreur(700, nCode, 1);
        CXError clErreur(KLL_pstGetMyModuleInfo());
        EXPECT_FALSE(cl.bVaPremierInternal(nullptr, 0, &clErreur));
        EXPECT_EQ(clErreur.nGetUserErrorCode(), static_cast<unsigned>(nCode));
    }
    // A search under it fails rather than search the whole file.
    m_pF->pContexte()->SimuleErreur(700, 70034, 1);
    EXPECT_EQ(cl.nRecherche(L"Nom", kvaccesdirectfiltreessai::aTexte(L"N500"), 1, nullptr), -1);
}

// Outside manual mode too, a move asked from inside the filter code answers
// true without reading; a fatal error the code raises without an error
// object is kept for the list.
TEST_F(AccesDirectFiltre, FilterCodeNestedMovesAndItsOwnErrors) {
    int nImbriquees = 0, nDeplacees = 0;
    bool bLeve = false;
    m_vm.EnregistreCodeIdentite(m_nId, 45, [&](kvhost::CHostExecutionCode& ctx) {
        CAccesDirect& cl = m_pclLie->rclGetAccesDirect();
        const int64_t nAvant = nIDCourant();
        const bool b1 = cl._bVaSuivantInternalDirect(nullptr, nullptr, 0);
        const bool b2 = cl._bVaPrecedentInternalDirect(0);
        const bool b3 = cl.bVaPremierInternal(nullptr, 4, nullptr);
        if (b1 && b2 && b3) ++nImbriquees;
        if (nIDCourant() != nAvant) ++nDeplacees;
        if (bLeve && nAvant == 3) ctx.LeveErreur(5842, L"raised by the code");
        return 1;
    });
    auto* pcl = pclListe(L"IDClient");
    ASSERT_TRUE(bLie(pcl));
    nImbriquees = nDeplacees = 0;
    const std::vector<std::wstring> tab = tabParcours();
    EXPECT_EQ(tab.size(), static_cast<size_t>(NB_FILTRE));
    EXPECT_EQ(nImbriquees, NB_FILTRE);
    EXPECT_EQ(nDeplacees, 0);
    // The code's own error, no error object given: kept, the browse stopped.
    bLeve = true;
    EXPECT_EQ(tabParcours(), (std::vector<std::wstring>{L"1", L"2"}));
    CXError clErreur(KLL_pstGetMyModuleInfo());
    EXPECT_TRUE(pcl->rclGetAccesDirect().bErreurFataleRecue(&clErreur));
    EXPECT_EQ(clErreur.eGetErrorLevel(), ERRORLEVEL_FATALE);
}

// The list's own column filters apply as filter code does (the rows walked,
// the size counted), except on a computed column (the list tests those
// rows itself).
TEST_F(AccesDirectFiltre, UserColumnFiltersTestTheRecordsValues) {
    const CAvecTimerImmobile clTimer;
    const std::vector<std::wstring> tabImpairs =
        m_pF->tabSQLite("SELECT IDClient FROM CLIENT WHERE IDClient % 2 = 1 ORDER BY IDClient");
    for (const bool bSurCalculee : {false, true}) {
        SCOPED_TRACE(bSurCalculee);
        auto* pclUser = new CListeFiltreUser;
        pclUser->m_bSurCalculee = bSurCalculee;
        auto* pcl = pclListe(L"IDClient", true, pclUser);
        ASSERT_TRUE(bLie(pcl));
        CAccesDirect& cl = pcl->rclGetAccesDirect();
        EXPECT_TRUE(cl._bCodeDeFiltrage());
        for (int i = 0; i < 100000 && cl.bParcourtArrierePlanEnCours(); ++i) cl._OnTicArrierePlan();
        const std::vector<std::wstring> tab = tabParcours();
        if (bSurCalculee) {
            EXPECT_EQ(tab.size(), static_cast<size_t>(NB_FILTRE));
            EXPECT_EQ(pclUser->m_nTests, 0);
        } else {
            EXPECT_EQ(tab, tabImpairs);
            EXPECT_EQ(cl.nEvalueTaille(), static_cast<int64_t>(tabImpairs.size()));
            EXPECT_GT(pclUser->m_nTests, 0);
        }
    }
    // The default hooks leave every record.
    auto* pcl = pclListe(L"IDClient");
    ASSERT_TRUE(bLie(pcl));
    EXPECT_FALSE(pcl->rclGetAccesDirect()._bCodeDeFiltrage());
    EXPECT_EQ(tabParcours().size(), static_cast<size_t>(NB_FILTRE));
}

// ---------------------------------------------------------------------------
// Row number of the current record

TEST_F(AccesDirectFiltre, RowNumberExactNearTheStartEstimatedInTheMiddle) {
    auto* pcl = pclListe(L"Nom");
    ASSERT_TRUE(bLie(pcl));
    CAccesDirect& cl = pcl->rclGetAccesDirect();
    ASSERT_TRUE(cl.bChangeTailleCache(10, false));
    kvdb::CContexteDB* pc = m_pF->pContexte();
    for (const int64_t nRang : {int64_t{0}, int64_t{40}, NB_FILTRE / 2, NB_FILTRE - 1}) {
        SCOPED_TRACE(nRang);
        ASSERT_TRUE(pc->vbHLitPremier(L"CLIENT", L"Nom", 128));
        int64_t nFaits = 0;
        ASSERT_TRUE(pc->vbHAvance(&nFaits, L"CLIENT", L"Nom", nRang, 128));
        ASSERT_EQ(nFaits, nRang);
        const int64_t nID = nIDCourant();
        bool bExact = true;
        const int64_t n = cl.nGetCurrentPosFromNQPos(nullptr, 0, &bExact);
        if (nRang == NB_FILTRE / 2) {
            EXPECT_FALSE(bExact);
            EXPECT_LE(std::abs(n - nRang), NB_FILTRE / 1000 + 1);
        } else {
            EXPECT_TRUE(bExact);
            EXPECT_EQ(n, nRang);
        }
        // The file stays on its record.
        EXPECT_EQ(nIDCourant(), nID);
    }
    // With a filter value the row is counted among the kept records.
    cl.SetUseHFiltre(true);
    cl.SetFiltre(kvaccesdirectfiltreessai::aTexte(L"N01"));
    ASSERT_TRUE(cl.bVaPremierInternal(nullptr, 0, nullptr));
    for (int i = 0; i < 7; ++i) ASSERT_TRUE(cl._bVaSuivantInternal(0));
    bool bExact = false;
    EXPECT_EQ(cl.nGetCurrentPosFromNQPos(nullptr, 0, &bExact), 7);
    EXPECT_TRUE(bExact);
}

TEST_F(AccesDirectFiltre, ComparisonsInTheItemsOrder) {
    auto* pcl = pclListe(L"Nom");
    ASSERT_TRUE(bLie(pcl));
    CAccesDirect& cl = pcl->rclGetAccesDirect();
    std::wstring sMax = L"N01";
    sMax += static_cast<wchar_t>(0xFFFFFFFFu);
    const struct {
        CAny a, b;
        const wchar_t* pszRubrique;
        int nOrdre;
    } cas[] = {
        {kvaccesdirectfiltreessai::aTexte(L"N010"), kvaccesdirectfiltreessai::aTexte(L"N01"), L"Nom", 1},
        {kvaccesdirectfiltreessai::aTexte(L"N019"), kvaccesdirectfiltreessai::aTexte(sMax.c_str()), L"Nom", -1},
        {kvaccesdirectfiltreessai::aTexte(L"N02"), kvaccesdirectfiltreessai::aTexte(sMax.c_str()), L"Nom", 1},
        {kvaccesdirectfiltreessai::aEntier(9), kvaccesdirectfiltreessai::aEntier(12), L"Cat", -1},
        {kvaccesdirectfiltreessai::aEntier(12), kvaccesdirectfiltreessai::aEntier(12), L"Cat", 0},
        // Without an item: by wide text order, the highest character last.
        {kvaccesdirectfiltreessai::aTexte(L"N019"), kvaccesdirectfiltreessai::aTexte(sMax.c_str()), L"", -1},
    };
    for (const auto& c : cas) EXPECT_EQ(cl.nCompareCommeNQConst(c.a, c.b, c.pszRubrique), c.nOrdre);
}

}  // namespace
