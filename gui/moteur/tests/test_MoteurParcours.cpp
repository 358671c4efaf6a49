// The adapter's walks of a list in direct access against the engine
// stand-in, on the browse fixture (kvmoteuressai::CMoteurEssai::
// bChargeClients) and checked against SQLite on the loader's copy: a jump
// by thousandths on 100,000 records lands on the rank SQLite gives and the
// rows after and before it are SQLite's; deleted records are passed over;
// skips count what they moved; saved positions; file facts, counts, query
// sources; errors and their severity.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/abi/IDescriptionRequeteKL.h"
#include "base/abi/IQueryExecution.h"
#include "base/errors/XError.h"
#include "base/values/Any.h"
#include "gui/moteur/MoteurNQ.h"
#include "gui/moteur/tests/MoteurEssai.h"
#include "host/testsupport/ServicesModuleTest.h"

using kvmoteuressai::CMoteurEssai;

namespace kvmoteurparcours {

const auto* gpServices = ::testing::AddGlobalTestEnvironment(new kvhost::CServicesModuleTest(true));

class MoteurParcoursTest : public CMoteurEssai {
protected:
    void Charge(uint64_t n, bool bPartage = false) {
        ASSERT_TRUE(bPartage ? bChargeClientsPartages(n) : bChargeClients(n)) << m_sErreur;
        m_clMoteur = CMoteurNQ(piContexte());
        ASSERT_EQ(sqlite3_open_v2(sFichierSQLite().c_str(), &m_pdb, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    }
    void TearDown() override {
        if (m_pdb) sqlite3_close(m_pdb);
        m_clMoteur = CMoteurNQ();
        CMoteurEssai::TearDown();
    }
    // Record numbers of rows [k, k + n) in the order of a column (record
    // number among equals).
    std::vector<int64_t> Lignes(const char* pszColonne, int64_t n, int64_t k) {
        std::vector<int64_t> tab;
        const std::string s = std::string("SELECT rowid FROM CLIENT ORDER BY ") + pszColonne + ", rowid LIMIT " +
                              std::to_string(n) + " OFFSET " + std::to_string(k);
        sqlite3_stmt* pst = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(m_pdb, s.c_str(), -1, &pst, nullptr), SQLITE_OK);
        while (pst && sqlite3_step(pst) == SQLITE_ROW) tab.push_back(sqlite3_column_int64(pst, 0));
        sqlite3_finalize(pst);
        return tab;
    }
    int64_t nNum() { return m_clMoteur.nNumEnr(L"CLIENT"); }
    int64_t nIDClient() {
        CAny a;
        EXPECT_TRUE(m_clMoteur.Rubrique(L"CLIENT", L"IDClient").bLit(&a, -1));
        int64_t n = -1;
        a.nGetINT_64(&n);
        return n;
    }
    // n steps from the current record through fn, the current one first.
    template <typename F>
    std::vector<int64_t> Pas(int n, F fn) {
        std::vector<int64_t> tab;
        for (int i = 0; i < n && !m_clMoteur.bEnDehors(L"CLIENT"); ++i) {
            tab.push_back(nNum());
            if (!fn()) break;
        }
        return tab;
    }

    CMoteurNQ m_clMoteur;
    sqlite3* m_pdb = nullptr;
};

// A relative move of more than 5000 rows as the direct access makes it: p =
// trunc(max(0, n + from) / size * 1000), at most 999, then positioning at
// thousandth p + 1. The record reached is the first of that thousandth in
// SQLite's order, within one thousandth of the row aimed at, and the rows
// read from there either way are SQLite's.
TEST_F(MoteurParcoursTest, ThousandthJumpsLandOnSQLitesRanksOn100000Records) {
    constexpr int64_t N = 100000;
    Charge(N, true);
    ASSERT_EQ(m_clMoteur.nNbEnr(L"CLIENT"), N);
    struct SCas {
        int64_t n, nDepuis;
    };
    for (const SCas& c : {SCas{5001, 0}, SCas{-6000, 50000}, SCas{50000, 123}, SCas{99999, 0}, SCas{250000, 0},
                          SCas{-90000, 10}}) {
        SCOPED_TRACE(testing::Message() << c.n << " from " << c.nDepuis);
        const int64_t nVise = std::max<int64_t>(0, c.n + c.nDepuis);
        const int p = static_cast<int>(std::min<int64_t>(999, nVise * 1000 / N));
        ASSERT_TRUE(m_clMoteur.bPositionneMillieme(L"CLIENT", L"Nom", p + 1));
        ASSERT_FALSE(m_clMoteur.bEnDehors(L"CLIENT"));
        const int64_t nRang = kvmoteuressai::nRangSQLite(sFichierSQLite(), "Nom", nNum());
        EXPECT_EQ(nRang, (static_cast<int64_t>(p) * N + 999) / 1000);
        if (nVise < N) EXPECT_LE(std::abs(nRang - nVise), N / 1000);
        EXPECT_EQ(m_clMoteur.nMillieme(L"CLIENT", L"Nom"), p + 1);
        EXPECT_EQ(Pas(25, [&] { return m_clMoteur.bLitSuivant(L"CLIENT", L"Nom"); }), Lignes("Nom", 25, nRang));
        // Back from where the rows ended (rank + 25).
        std::vector<int64_t> tabArriere = Pas(25, [&] { return m_clMoteur.bLitPrecedent(L"CLIENT", L"Nom"); });
        std::reverse(tabArriere.begin(), tabArriere.end());
        EXPECT_EQ(tabArriere, Lignes("Nom", 25, nRang + 1));
    }
    // The first page and the last one, along the other key.
    ASSERT_TRUE(m_clMoteur.bLitPremier(L"CLIENT", L"IDClient"));
    EXPECT_EQ(Pas(30, [&] { return m_clMoteur.bLitSuivant(L"CLIENT", L"IDClient"); }), Lignes("IDClient", 30, 0));
    ASSERT_TRUE(m_clMoteur.bLitDernier(L"CLIENT", L"IDClient"));
    EXPECT_EQ(nIDClient(), N);
    EXPECT_EQ(m_clMoteur.nMillieme(L"CLIENT", L"IDClient"), 1000);
}

TEST_F(MoteurParcoursTest, DeletedRecordsArePassedOverAndSkipsCountTheirMoves) {
    Charge(500);
    const std::vector<int64_t> tab = Lignes("IDClient", 500, 0);
    ASSERT_TRUE(m_clMoteur.bLitPremier(L"CLIENT", L"IDClient"));
    int64_t nDeplaces = -1;
    ASSERT_TRUE(m_clMoteur.bAvance(L"CLIENT", L"IDClient", 10, &nDeplaces));
    EXPECT_EQ(nDeplaces, 10);
    EXPECT_EQ(nIDClient(), 11);
    // The current record goes, and the one after it.
    ASSERT_TRUE(m_clMoteur.bSupprime(L"CLIENT", tab[11]));
    ASSERT_TRUE(m_clMoteur.bSupprime(L"CLIENT"));
    EXPECT_EQ(m_clMoteur.nEtat(L"CLIENT"), CMoteurNQ::ETAT_SUPPRIME);
    EXPECT_EQ(m_clMoteur.nEtat(L"CLIENT", tab[9]), CMoteurNQ::ETAT_ACTIF);
    ASSERT_TRUE(m_clMoteur.bLitSuivant(L"CLIENT", L"IDClient"));
    EXPECT_EQ(nNum(), tab[12]);
    ASSERT_TRUE(m_clMoteur.bLitPrecedent(L"CLIENT", L"IDClient"));
    EXPECT_EQ(nNum(), tab[9]);
    // A move that does not read, then the read of the current record.
    ASSERT_TRUE(m_clMoteur.bSuivant(L"CLIENT", L"IDClient"));
    EXPECT_EQ(nNum(), tab[12]);
    EXPECT_EQ(nIDClient(), 10);  // the buffer is still record 9's
    ASSERT_TRUE(m_clMoteur.bLit(L"CLIENT", 0));
    EXPECT_EQ(nIDClient(), 13);
    // Skips past either end count the moves made: 498 records are left,
    // the walk is on the 11th.
    ASSERT_TRUE(m_clMoteur.bAvance(L"CLIENT", L"IDClient", -1000, &nDeplaces));
    EXPECT_EQ(nDeplaces, 10);
    EXPECT_TRUE(m_clMoteur.bEnDehors(L"CLIENT"));
    ASSERT_TRUE(m_clMoteur.bAvance(L"CLIENT", L"IDClient", 1, &nDeplaces));
    EXPECT_EQ(nNum(), tab[0]);  // back in from before the first
    ASSERT_TRUE(m_clMoteur.bAvance(L"CLIENT", L"IDClient", 5000, &nDeplaces));
    EXPECT_EQ(nDeplaces, 497);
    EXPECT_TRUE(m_clMoteur.bEnDehors(L"CLIENT"));
    EXPECT_EQ(m_clMoteur.nNbEnr(L"CLIENT"), 498);
}

TEST_F(MoteurParcoursTest, SavedPositionsCopiesAndTheSameRecordTest) {
    Charge(300);
    const std::vector<int64_t> tab = Lignes("Nom", 300, 0);
    ASSERT_TRUE(m_clMoteur.bLitPremier(L"CLIENT", L"Nom"));
    ASSERT_TRUE(m_clMoteur.bAvance(L"CLIENT", L"Nom", 40));
    uint32_t h = CMoteurNQ::POSITION_AUCUNE, hCopie = 0, hAutre = 0;
    ASSERT_TRUE(m_clMoteur.bSauvePosition(L"CLIENT", &h, false, L"Nom"));
    ASSERT_TRUE(m_clMoteur.bCopiePosition(&hCopie, h));
    ASSERT_TRUE(m_clMoteur.bLitSuivant(L"CLIENT", L"Nom"));
    ASSERT_TRUE(m_clMoteur.bSauvePosition(L"CLIENT", &hAutre, false, L"Nom"));
    EXPECT_EQ(m_clMoteur.nNumEnrPosition(h), tab[40]);
    EXPECT_EQ(m_clMoteur.nNumEnrPosition(hAutre), tab[41]);
    EXPECT_EQ(m_clMoteur.nNumEnrPosition(CMoteurNQ::POSITION_AUCUNE), -1);
    struct SCas {
        uint32_t a, b;
        bool bMeme;
    };
    for (const SCas& c : {SCas{h, h, true}, SCas{h, hCopie, true}, SCas{h, hAutre, false},
                          SCas{CMoteurNQ::POSITION_AUCUNE, CMoteurNQ::POSITION_AUCUNE, false},
                          SCas{h, CMoteurNQ::POSITION_AUCUNE, false}, SCas{h, 987654u, false}})
        EXPECT_EQ(m_clMoteur.bMemePosition(c.a, c.b), c.bMeme) << c.a << " " << c.b;
    uint32_t hRien = 0;
    EXPECT_FALSE(m_clMoteur.bCopiePosition(&hRien, CMoteurNQ::POSITION_AUCUNE));
    EXPECT_EQ(hRien, CMoteurNQ::POSITION_AUCUNE);
    // Back on the copy (the record re-read), freed with mode 4: the walk
    // goes on along Nom from there.
    ASSERT_TRUE(m_clMoteur.bLiberePosition(h));
    ASSERT_TRUE(m_clMoteur.bRetourPosition(L"CLIENT", hCopie, CMoteurNQ::RETOUR_4 | CMoteurNQ::RETOUR_RELIT));
    EXPECT_FALSE(m_clMoteur.bPositionValide(hCopie));
    ASSERT_TRUE(m_clMoteur.bLitSuivant(L"CLIENT", L"Nom"));
    EXPECT_EQ(nNum(), tab[41]);
    EXPECT_TRUE(m_clMoteur.bLiberePosition(hAutre));
}

class CRequeteEssai final : public IDescriptionRequeteKL {
public:
    const wchar_t* vpszGetNom() override { return L"REQ_Clients"; }
    const wchar_t* vpszGetNomEffectif() override { return L"CLIENT"; }
};

class CExecutionEssai final : public IQueryExecution {
public:
    std::wstring sTable;
    IDescriptionRequeteKL* piRequete = nullptr;
    int nGetVersion() const override { return 1; }
    int nGetCompatSince() const override { return 1; }
    int nGetDllNum_OBSOLETE() const override { return 1; }
    const wchar_t* pszGetTableName() const override { return sTable.c_str(); }
    bool bReinitExistingTable() const override { return false; }
    uint32_t dwGetFlags() const override { return 0; }
    const wchar_t* pszGetParseItem() const override { return L"Nom"; }
    int nGetParseFlags() const override { return PARSE_FLAGS; }
    IDescriptionRequeteKL* vpiGetDescriptionRequeteKL() const override { return piRequete; }
};

TEST_F(MoteurParcoursTest, FileFactsCountsQuerySourcesAndErrorSeverity) {
    Charge(50);
    EXPECT_EQ(m_clMoteur.nTypeFichier(L"CLIENT"), CMoteurNQ::TYPE_FICHIER_INDEXE);
    EXPECT_EQ(m_clMoteur.nTypeFichier(L"NULLEPART"), 0);
    CMoteurNQ::STComptage st;
    ASSERT_TRUE(m_clMoteur.bComptage(L"CLIENT", &st));
    EXPECT_TRUE(st.bAutonome);
    EXPECT_EQ(st.nCompte, 50);
    EXPECT_FALSE(st.bEnCours);
    EXPECT_EQ(m_clMoteur.nCompteParParcours(L"CLIENT", L"Nom"), 0);
    EXPECT_EQ(m_clMoteur.nCompteParParcours(L"CLIENT", L"Ville"), -1);  // no order: taken as complex
    EXPECT_TRUE(m_clMoteur.bDeplacementCompte(L"CLIENT"));
    EXPECT_TRUE(m_clMoteur.bSetLimiteEnreg(L"CLIENT", 4000));
    EXPECT_TRUE(m_clMoteur.bOuvreParcours(L"CLIENT"));

    // A query of the application over CLIENT.
    CRequeteEssai clRequete;
    CExecutionEssai e;
    e.sTable = L"REQ_Clients";
    e.piRequete = &clRequete;
    ASSERT_TRUE(m_clMoteur.bPrepareSource(&e));
    EXPECT_EQ(m_clMoteur.nTypeFichier(L"REQ_Clients"), CMoteurNQ::TYPE_REQUETE);
    ASSERT_TRUE(m_clMoteur.bLitPremier(L"REQ_Clients", L"Nom"));
    EXPECT_EQ(m_clMoteur.nNumEnr(L"REQ_Clients"), Lignes("Nom", 1, 0).front());
    EXPECT_TRUE(m_clMoteur.bLibereRequete(nullptr, L"REQ_Clients"));

    // A bound name that is no file, query or source: false, the engine's
    // error fatal and copied.
    CXError clErreur(static_cast<const _stMyModuleInfo*>(nullptr));
    e.sTable = L"NULLEPART";
    e.piRequete = nullptr;
    EXPECT_FALSE(m_clMoteur.bPrepareSource(&e));
    EXPECT_EQ(m_clMoteur.nGraviteDerniereErreur(), CMoteurNQ::GRAVITE_FATALE);
    EXPECT_TRUE(m_clMoteur.bErreurFatale(&clErreur));
    EXPECT_EQ(clErreur.nGetUserErrorCode(), static_cast<unsigned>(kvdb::CContexteDB::nERREUR_FICHIER));
    // A step with no walk: not fatal, nothing copied.
    CXError clAutre(static_cast<const _stMyModuleInfo*>(nullptr));
    ASSERT_TRUE(m_clMoteur.bFinParcours(L"CLIENT"));
    EXPECT_FALSE(m_clMoteur.bSuivant(L"CLIENT", L"Nom"));
    EXPECT_EQ(m_clMoteur.nDerniereErreur(), kvdb::CContexteDB::nERREUR_SANS_POSITION);
    EXPECT_EQ(m_clMoteur.nGraviteDerniereErreur(), 2);
    EXPECT_FALSE(m_clMoteur.bErreurFatale(&clAutre));
    EXPECT_FALSE(clAutre.bEstErreur());
    // A success clears it.
    ASSERT_TRUE(m_clMoteur.bLitPremier(L"CLIENT", L"Nom"));
    EXPECT_EQ(m_clMoteur.nGraviteDerniereErreur(), 0);
    EXPECT_EQ(m_clMoteur.nMillieme(L"CLIENT", L"Nom"), 1);
}

// Out of range the adapter answers no record (-1, state 0); an engine that
// keeps no error object still hands a fatal error's code over.
TEST_F(MoteurParcoursTest, OutOfRangeAndFatalErrorsWithoutAnErrorMaker) {
    Charge(20);
    ASSERT_TRUE(m_clMoteur.bLitDernier(L"CLIENT", L"Nom"));
    ASSERT_TRUE(m_clMoteur.bLitSuivant(L"CLIENT", L"Nom"));
    ASSERT_TRUE(m_clMoteur.bEnDehors(L"CLIENT"));
    EXPECT_EQ(m_clMoteur.nNumEnr(L"CLIENT"), -1);
    EXPECT_EQ(m_clMoteur.nEtat(L"CLIENT"), 0);
    EXPECT_FALSE(m_clMoteur.bLit(L"CLIENT", 0));
    // After a read by number, the next step along an item follows its key.
    const std::vector<int64_t> tabNom = Lignes("Nom", 20, 0);
    ASSERT_TRUE(m_clMoteur.bLit(L"CLIENT", tabNom[7]));
    ASSERT_TRUE(m_clMoteur.bLitSuivant(L"CLIENT", L"Nom"));
    EXPECT_EQ(nNum(), tabNom[8]);

    kvdb::CContexteDB::SetFabriqueErreur(nullptr);
    CExecutionEssai e;
    e.sTable = L"NULLEPART";
    EXPECT_FALSE(m_clMoteur.bPrepareSource(&e));
    CXError clErreur(static_cast<const _stMyModuleInfo*>(nullptr));
    EXPECT_TRUE(m_clMoteur.bErreurFatale(&clErreur));
    kvdb::CContexteDB::SetFabriqueErreur(&kvmoteuressai::gstFabriqueErreurEssai);
    EXPECT_TRUE(clErreur.bEstErreur());
    EXPECT_EQ(clErreur.eGetErrorLevel(), ERRORLEVEL_FATALE);
    EXPECT_EQ(clErreur.nGetUserErrorCode(), static_cast<unsigned>(kvdb::CContexteDB::nERREUR_FICHIER));
}

// Without a context every operation answers no, none or out of the file.
TEST(MoteurParcoursSansContexte, EveryOperationAnswersNo) {
    const CMoteurNQ m;
    int64_t n = 7;
    uint32_t h = 7;
    CMoteurNQ::STComptage st;
    EXPECT_FALSE(m.bLitPremier(L"F", L"R"));
    EXPECT_FALSE(m.bAvance(L"F", L"R", 3, &n));
    EXPECT_EQ(n, 0);
    EXPECT_TRUE(m.bEnDehors(L"F"));
    EXPECT_FALSE(m.bTrouve(L"F"));
    EXPECT_EQ(m.nNumEnr(L"F"), -1);
    EXPECT_EQ(m.nEtat(L"F"), 0);
    EXPECT_EQ(m.nNumEnrPosition(1), -1);
    EXPECT_FALSE(m.bCopiePosition(&h, 1));
    EXPECT_EQ(h, CMoteurNQ::POSITION_AUCUNE);
    EXPECT_EQ(m.nMillieme(L"F", L"R"), 0);
    EXPECT_FALSE(m.bPositionneMillieme(L"F", L"R", 5));
    EXPECT_EQ(m.nNbEnr(L"F"), -1);
    EXPECT_FALSE(m.bComptage(L"F", &st));
    EXPECT_EQ(m.nCompteParParcours(L"F", L"R"), -1);
    EXPECT_EQ(m.nTypeFichier(L"F"), 0);
    EXPECT_FALSE(m.bPrepareSource(nullptr));
    EXPECT_EQ(m.nGraviteDerniereErreur(), 0);
    EXPECT_FALSE(m.bErreurFatale(nullptr));
}

}  // namespace kvmoteurparcours
