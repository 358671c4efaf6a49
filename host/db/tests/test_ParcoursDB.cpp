// The engine context's operations of a list in direct access, called by
// slot (678-693 and the older reads they go with): walks along an item from
// either end, deleted records passed over, skips and their counts,
// thousandths, saved positions back in their walk, counts, errors with
// their severity and query sources. Orders are checked against SQLite on the
// loader's copy of the same data.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "base/abi/IDescriptionRequeteKL.h"
#include "base/abi/IQueryExecution.h"
#include "base/abi/tests/AppelSlot.h"
#include "host/db/ChargeurDB.h"
#include "host/db/ContexteDB.h"
#include "host/db/EnteteFichierDB.h"
#include "host/db/tests/DossierDB.h"
#include "host/db/tests/FichierChargeDB.h"

using namespace kvdb;

namespace kvparcourstest {

using kvabitest::AppelSlot;

const wchar_t kszPseudo[] = L"\x0004OBJ_ORDER_THEN_BEST_KEY\x0004";

class ParcoursDBTest : public ::testing::Test {
protected:
    void Charge(uint64_t n) {
        ASSERT_EQ(kvdbtest::sChargeFichierDB(m_clDossier, sSchemaClients(), L"CLIENT", sCSVClients(n, 7), "client.fic", &m_pBase, &m_pc, &m_pdb), "");
    }
    void TearDown() override {
        if (m_pdb) sqlite3_close(m_pdb);
    }
    INQContext* pi() { return m_pc.get(); }
    // The record numbers SQLite gives for a query of rowids.
    std::vector<int64_t> Rangs(const std::string& sRequete) {
        std::vector<int64_t> tab;
        sqlite3_stmt* pst = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(m_pdb, sRequete.c_str(), -1, &pst, nullptr), SQLITE_OK) << sRequete;
        while (pst && sqlite3_step(pst) == SQLITE_ROW) tab.push_back(sqlite3_column_int64(pst, 0));
        sqlite3_finalize(pst);
        return tab;
    }
    std::vector<int64_t> Ordre(const char* pszColonne) {
        return Rangs(std::string("SELECT rowid FROM CLIENT ORDER BY ") + (*pszColonne ? pszColonne : "rowid") +
                     ", rowid");
    }
    int64_t nCourant() {
        int64_t n = 0;
        EXPECT_TRUE((AppelSlot<bool>(pi(), 99, &n, L"CLIENT")));
        return n;
    }
    int nEtat(int nSlot) {
        int b = -1;
        EXPECT_TRUE((AppelSlot<bool>(pi(), nSlot, &b, L"CLIENT")));
        return b;
    }
    bool bEnDehors() { return nEtat(45) != 0; }
    // The record numbers met from the current one on (included) by steps
    // through slot nSlot until out of the file.
    std::vector<int64_t> Suite(int nSlot, const wchar_t* pszRubrique) {
        std::vector<int64_t> tab;
        while (!bEnDehors()) {
            tab.push_back(nCourant());
            if (!AppelSlot<bool>(pi(), nSlot, L"CLIENT", pszRubrique, uint64_t{128})) break;
        }
        return tab;
    }
    const SValeur& Valeur(int nRubrique) { return (*m_pc->ptabBuffer(L"CLIENT"))[static_cast<size_t>(nRubrique)]; }

    CDossierDB m_clDossier;
    std::shared_ptr<CBase> m_pBase;
    std::unique_ptr<CContexteDB> m_pc;
    sqlite3* m_pdb = nullptr;
};

TEST_F(ParcoursDBTest, WalksFromEitherEndAgreeWithSQLite) {
    Charge(3000);
    struct SCas {
        const wchar_t* pszRubrique;
        const char* pszColonne;
    };
    for (const SCas& c : {SCas{L"IDClient", "IDClient"}, SCas{L"Nom", "Nom"}, SCas{L"", ""}, SCas{kszPseudo, ""}}) {
        SCOPED_TRACE(c.pszColonne);
        const std::vector<int64_t> tabAttendu = Ordre(c.pszColonne);
        ASSERT_EQ(tabAttendu.size(), 3000u);
        ASSERT_TRUE((AppelSlot<bool>(pi(), 678, L"CLIENT", c.pszRubrique, uint64_t{128 | 0x2000})));
        EXPECT_EQ(nEtat(130), 1);
        EXPECT_EQ(Suite(95, c.pszRubrique), tabAttendu);
        ASSERT_TRUE((AppelSlot<bool>(pi(), 679, L"CLIENT", c.pszRubrique, uint64_t{8320})));
        std::vector<int64_t> tabArriere = Suite(91, c.pszRubrique);
        std::reverse(tabArriere.begin(), tabArriere.end());
        EXPECT_EQ(tabArriere, tabAttendu);
    }
    // The values read are the record's.
    ASSERT_TRUE((AppelSlot<bool>(pi(), 678, L"CLIENT", L"IDClient", uint64_t{128})));
    EXPECT_EQ(Valeur(0).nEntier, 1);
    ASSERT_TRUE((AppelSlot<bool>(pi(), 679, L"CLIENT", L"IDClient", uint64_t{8320})));
    EXPECT_EQ(Valeur(0).nEntier, 3000);
}

TEST_F(ParcoursDBTest, DeletedRecordsArePassedOverAndEndsComeBack) {
    Charge(60);
    std::vector<int64_t> tabOrdre = Ordre("Nom");
    // On rank 5 of the walk: that record, the two after it and the one
    // before it go (deleted by number while the walk stands there).
    ASSERT_TRUE((AppelSlot<bool>(pi(), 678, L"CLIENT", L"Nom", uint64_t{128})));
    int64_t nDeplaces = 0;
    ASSERT_TRUE((AppelSlot<bool>(pi(), 681, &nDeplaces, L"CLIENT", L"Nom", int64_t{5}, uint64_t{128})));
    ASSERT_EQ(nCourant(), tabOrdre[5]);
    for (int64_t n : {tabOrdre[5], tabOrdre[6], tabOrdre[7], tabOrdre[4]})
        ASSERT_TRUE((AppelSlot<bool>(pi(), 128, L"CLIENT", n)));
    int nEtatEnr = 0;
    ASSERT_TRUE((AppelSlot<bool>(pi(), 53, &nEtatEnr, L"CLIENT", int64_t{0})));
    EXPECT_EQ(nEtatEnr, 4);  // the current record, deleted
    ASSERT_TRUE((AppelSlot<bool>(pi(), 95, L"CLIENT", L"Nom", uint64_t{128})));
    EXPECT_EQ(nCourant(), tabOrdre[8]);
    ASSERT_TRUE((AppelSlot<bool>(pi(), 91, L"CLIENT", L"Nom", uint64_t{128})));
    EXPECT_EQ(nCourant(), tabOrdre[3]);
    // A step back from a record deleted under the walk.
    ASSERT_TRUE((AppelSlot<bool>(pi(), 681, &nDeplaces, L"CLIENT", L"Nom", int64_t{13}, uint64_t{128})));
    ASSERT_EQ(nCourant(), tabOrdre[20]);
    ASSERT_TRUE((AppelSlot<bool>(pi(), 128, L"CLIENT", int64_t{0})));
    ASSERT_TRUE((AppelSlot<bool>(pi(), 91, L"CLIENT", L"Nom", uint64_t{128})));
    EXPECT_EQ(nCourant(), tabOrdre[19]);
    tabOrdre.erase(tabOrdre.begin() + 20);
    // Whole walks both ways meet none of them.
    std::vector<int64_t> tabReste = tabOrdre;
    tabReste.erase(tabReste.begin() + 4, tabReste.begin() + 8);
    ASSERT_TRUE((AppelSlot<bool>(pi(), 678, L"CLIENT", L"Nom", uint64_t{128})));
    EXPECT_EQ(Suite(95, L"Nom"), tabReste);
    // Past the end, one step back: the last record; before the first, one
    // step on: the first.
    EXPECT_TRUE(bEnDehors());
    ASSERT_TRUE((AppelSlot<bool>(pi(), 91, L"CLIENT", L"Nom", uint64_t{128})));
    EXPECT_EQ(nCourant(), tabReste.back());
    ASSERT_TRUE((AppelSlot<bool>(pi(), 678, L"CLIENT", L"Nom", uint64_t{128})));
    ASSERT_TRUE((AppelSlot<bool>(pi(), 107, L"CLIENT", L"Nom", uint64_t{128})));
    EXPECT_TRUE(bEnDehors());
    ASSERT_TRUE((AppelSlot<bool>(pi(), 680, L"CLIENT", L"Nom", uint64_t{128})));
    EXPECT_EQ(nCourant(), tabReste.front());
    // A move without reading leaves the buffer; reading the current record
    // then fills it and the walk goes on from there.
    ASSERT_TRUE((AppelSlot<bool>(pi(), 95, L"CLIENT", L"Nom", uint64_t{128})));
    const SValeur vAvant = Valeur(0);
    ASSERT_TRUE((AppelSlot<bool>(pi(), 680, L"CLIENT", L"Nom", uint64_t{128})));
    EXPECT_EQ(nCourant(), tabReste[2]);
    EXPECT_EQ(Valeur(0), vAvant);
    ASSERT_TRUE((AppelSlot<bool>(pi(), 89, L"CLIENT", int64_t{0}, uint64_t{128})));
    EXPECT_NE(Valeur(0), vAvant);
    ASSERT_TRUE((AppelSlot<bool>(pi(), 95, L"CLIENT", L"Nom", uint64_t{128})));
    EXPECT_EQ(nCourant(), tabReste[3]);
}

TEST_F(ParcoursDBTest, SkipsCountTheRecordsMoved) {
    Charge(1000);
    const std::vector<int64_t> tabOrdre = Ordre("IDClient");
    struct SCas {
        int64_t nDepart;  // rank, -1 the last
        int64_t n;
        int64_t nDeplaces;
        int64_t nArrivee;  // rank, -1 out of the file
    };
    const SCas aCas[] = {
        {0, 0, 0, 0},        {0, 1, 1, 1},          {0, 999, 999, 999},  {0, 1000, 999, -1},
        {0, 5001, 999, -1},  {500, -200, 200, 300}, {-1, -999, 999, 0},  {-1, -1000, 999, -1},
        {10, -11, 10, -1},   {-1, 1, 0, -1},
    };
    for (const SCas& c : aCas) {
        SCOPED_TRACE(testing::Message() << c.nDepart << " " << c.n);
        if (c.nDepart < 0) {
            ASSERT_TRUE((AppelSlot<bool>(pi(), 679, L"CLIENT", L"IDClient", uint64_t{8320})));
        } else {
            ASSERT_TRUE((AppelSlot<bool>(pi(), 678, L"CLIENT", L"IDClient", uint64_t{128})));
            int64_t n = 0;
            if (c.nDepart) ASSERT_TRUE((AppelSlot<bool>(pi(), 681, &n, L"CLIENT", L"IDClient", c.nDepart, uint64_t{128})));
        }
        int64_t nDeplaces = -1;
        ASSERT_TRUE((AppelSlot<bool>(pi(), 681, &nDeplaces, L"CLIENT", L"IDClient", c.n, uint64_t{128})));
        EXPECT_EQ(nDeplaces, c.nDeplaces);
        if (c.nArrivee < 0) {
            EXPECT_TRUE(bEnDehors());
        } else {
            EXPECT_EQ(nCourant(), tabOrdre[static_cast<size_t>(c.nArrivee)]);
            EXPECT_EQ(Valeur(0).nEntier, c.nArrivee + 1);  // read where it stopped
        }
    }
    // A skip with no walk to move in.
    ASSERT_TRUE((AppelSlot<bool>(pi(), 682, 0, L"CLIENT", 0, 8, 1, 0)));
    int64_t nDeplaces = -1;
    EXPECT_FALSE((AppelSlot<bool>(pi(), 681, &nDeplaces, L"CLIENT", L"IDClient", int64_t{3}, uint64_t{128})));
    EXPECT_EQ(AppelSlot<int>(pi(), 46), CContexteDB::nERREUR_SANS_POSITION);
    EXPECT_EQ(nDeplaces, 0);
}

TEST_F(ParcoursDBTest, ThousandthsFollowTheRanksOfTheItemsOrder) {
    Charge(1500);
    const std::vector<int64_t> tabOrdre = Ordre("Nom");
    // Positioning at p reads rank ceil((p - 1) * 1500 / 1000); p out of
    // 1..1000 is clamped; the record reached is of thousandth p.
    struct SCas {
        int p;
        size_t nRang;
        int nMillieme;
    };
    for (const SCas& c : {SCas{1, 0, 1}, SCas{2, 2, 2}, SCas{3, 3, 3}, SCas{51, 75, 51}, SCas{500, 749, 500},
                          SCas{1000, 1499, 1000}, SCas{0, 0, 1}, SCas{1500, 1499, 1000}}) {
        SCOPED_TRACE(c.p);
        ASSERT_TRUE((AppelSlot<bool>(pi(), 687, L"CLIENT", L"Nom", c.p, uint64_t{1041})));
        EXPECT_EQ(nCourant(), tabOrdre[c.nRang]);
        int n = 0;
        ASSERT_TRUE((AppelSlot<bool>(pi(), 686, &n, L"CLIENT", L"Nom")));
        EXPECT_EQ(n, c.nMillieme);
        // The walk goes on from there.
        ASSERT_TRUE((AppelSlot<bool>(pi(), 95, L"CLIENT", L"Nom", uint64_t{128})));
        if (c.nRang + 1 < tabOrdre.size()) EXPECT_EQ(nCourant(), tabOrdre[c.nRang + 1]);
        else EXPECT_TRUE(bEnDehors());
    }
    // The thousandth of a record reached another way (a read by number) is
    // its rank's along the item asked.
    ASSERT_TRUE((AppelSlot<bool>(pi(), 89, L"CLIENT", tabOrdre[1000], uint64_t{128})));
    int n = 0;
    ASSERT_TRUE((AppelSlot<bool>(pi(), 686, &n, L"CLIENT", L"Nom")));
    EXPECT_EQ(n, 1000 * 1000 / 1500 + 1);
    // Asked along another item than the walk's, the walk stays on its own.
    const std::vector<int64_t> tabID = Ordre("IDClient");
    ASSERT_TRUE((AppelSlot<bool>(pi(), 678, L"CLIENT", L"IDClient", uint64_t{128})));
    ASSERT_TRUE((AppelSlot<bool>(pi(), 686, &n, L"CLIENT", L"Nom")));
    EXPECT_EQ(n, static_cast<int>(std::find(tabOrdre.begin(), tabOrdre.end(), tabID[0]) - tabOrdre.begin()) * 1000 / 1500 + 1);
    ASSERT_TRUE((AppelSlot<bool>(pi(), 95, L"CLIENT", L"IDClient", uint64_t{128})));
    EXPECT_EQ(nCourant(), tabID[1]);
    // No current record: none.
    ASSERT_TRUE((AppelSlot<bool>(pi(), 682, 0, L"CLIENT", 0, 8, 1, 0)));
    EXPECT_FALSE((AppelSlot<bool>(pi(), 686, &n, L"CLIENT", L"Nom")));
    EXPECT_EQ(n, 0);
}

TEST_F(ParcoursDBTest, SavedPositionsComeBackIntoTheirWalk) {
    Charge(200);
    const std::vector<int64_t> tabNom = Ordre("Nom");
    const std::vector<int64_t> tabEnr = Ordre("");
    ASSERT_TRUE((AppelSlot<bool>(pi(), 687, L"CLIENT", L"Nom", 51, uint64_t{1041})));  // rank 10
    ASSERT_EQ(nCourant(), tabNom[10]);
    uint32_t h = 0, hCopie = 0, hAutre = 0;
    ASSERT_TRUE((AppelSlot<bool>(pi(), 120, &h, L"CLIENT", L"Nom", 1u)));
    int64_t ll = 0;
    ASSERT_TRUE((AppelSlot<bool>(pi(), 683, &ll, h)));
    EXPECT_EQ(ll, tabNom[10]);
    ASSERT_TRUE((AppelSlot<bool>(pi(), 684, &hCopie, h)));
    EXPECT_NE(hCopie, h);
    int bMeme = 0;
    ASSERT_TRUE((AppelSlot<bool>(pi(), 685, &bMeme, h, hCopie)));
    EXPECT_EQ(bMeme, 1);
    ASSERT_TRUE((AppelSlot<bool>(pi(), 678, L"CLIENT", L"IDClient", uint64_t{128})));
    ASSERT_TRUE((AppelSlot<bool>(pi(), 120, &hAutre, L"CLIENT", L"IDClient", 1u)));
    ASSERT_TRUE((AppelSlot<bool>(pi(), 685, &bMeme, h, hAutre)));
    EXPECT_EQ(bMeme, 0);
    // Back (mode 2) into the walk along Nom: the next record is rank 11.
    ASSERT_TRUE((AppelSlot<bool>(pi(), 121, L"CLIENT", h, 2)));
    ASSERT_TRUE((AppelSlot<bool>(pi(), 95, L"CLIENT", L"Nom", uint64_t{128})));
    EXPECT_EQ(nCourant(), tabNom[11]);
    // The copy lives on its own once the first is freed.
    ASSERT_TRUE((AppelSlot<bool>(pi(), 122, h)));
    EXPECT_FALSE((AppelSlot<bool>(pi(), 683, &ll, h)));
    EXPECT_EQ(AppelSlot<int>(pi(), 46), CContexteDB::nERREUR_POSITION_INCONNUE);
    ASSERT_TRUE((AppelSlot<bool>(pi(), 121, L"CLIENT", hCopie, 4 | 8)));
    ASSERT_TRUE((AppelSlot<bool>(pi(), 91, L"CLIENT", L"Nom", uint64_t{128})));
    EXPECT_EQ(nCourant(), tabNom[9]);
    // The pseudo item: back into record order.
    ASSERT_TRUE((AppelSlot<bool>(pi(), 89, L"CLIENT", tabEnr[50], uint64_t{128})));
    ASSERT_TRUE((AppelSlot<bool>(pi(), 120, &h, L"CLIENT", kszPseudo, 1u)));
    ASSERT_TRUE((AppelSlot<bool>(pi(), 678, L"CLIENT", L"Nom", uint64_t{128})));
    ASSERT_TRUE((AppelSlot<bool>(pi(), 121, L"CLIENT", h, 4)));
    ASSERT_TRUE((AppelSlot<bool>(pi(), 95, L"CLIENT", L"", uint64_t{128})));
    EXPECT_EQ(nCourant(), tabEnr[51]);
    // Positions out of the file are the same record as nothing.
    ASSERT_TRUE((AppelSlot<bool>(pi(), 682, 0, L"CLIENT", 0, 8, 1, 0)));
    uint32_t h1 = 0, h2 = 0;
    ASSERT_TRUE((AppelSlot<bool>(pi(), 120, &h1, L"CLIENT", L"Nom", 1u)));
    ASSERT_TRUE((AppelSlot<bool>(pi(), 120, &h2, L"CLIENT", L"Nom", 1u)));
    ASSERT_TRUE((AppelSlot<bool>(pi(), 683, &ll, h1)));
    EXPECT_EQ(ll, -1);
    ASSERT_TRUE((AppelSlot<bool>(pi(), 685, &bMeme, h1, h2)));
    EXPECT_EQ(bMeme, 0);
}

TEST_F(ParcoursDBTest, RefusalsSetTheirCodeAndSeverity) {
    Charge(10);
    struct SCas {
        const char* pszCas;
        std::function<bool()> fn;
        int nCode;
        int nGravite;
    };
    const SCas aCas[] = {
        {"unknown file", [&] { return AppelSlot<bool>(pi(), 678, L"NULLEPART", L"Nom", uint64_t{128}); },
         CContexteDB::nERREUR_FICHIER, 3},
        {"item without key", [&] { return AppelSlot<bool>(pi(), 679, L"CLIENT", L"Ville", uint64_t{8320}); },
         CContexteDB::nERREUR_SANS_CLE, 2},
        {"step without walk",
         [&] {
             AppelSlot<bool>(pi(), 682, 0, L"CLIENT", 0, 8, 1, 0);
             return AppelSlot<bool>(pi(), 680, L"CLIENT", L"Nom", uint64_t{128});
         },
         CContexteDB::nERREUR_SANS_POSITION, 2},
        {"unknown handle",
         [&] {
             uint32_t h = 0;
             return AppelSlot<bool>(pi(), 684, &h, 4242u);
         },
         CContexteDB::nERREUR_POSITION_INCONNUE, 2},
        {"read of a deleted record",
         [&] {
             AppelSlot<bool>(pi(), 128, L"CLIENT", int64_t{3});
             return AppelSlot<bool>(pi(), 89, L"CLIENT", int64_t{3}, uint64_t{128});
         },
         CContexteDB::nERREUR_INTROUVABLE, 2},
        {"restore of a deleted record",
         [&] {
             uint32_t h = 0;
             AppelSlot<bool>(pi(), 89, L"CLIENT", int64_t{4}, uint64_t{128});
             AppelSlot<bool>(pi(), 120, &h, L"CLIENT", L"Nom", 1u);
             AppelSlot<bool>(pi(), 128, L"CLIENT", int64_t{4});
             return AppelSlot<bool>(pi(), 121, L"CLIENT", h, 2);
         },
         CContexteDB::nERREUR_INTROUVABLE, 2},
    };
    for (const SCas& c : aCas) {
        SCOPED_TRACE(c.pszCas);
        EXPECT_FALSE(c.fn());
        EXPECT_EQ(AppelSlot<int>(pi(), 46), c.nCode);
        EXPECT_EQ(m_pc->nGraviteDerniere(), c.nGravite);
    }
}

class CRequeteEssai final : public IDescriptionRequeteKL {
public:
    const wchar_t* vpszGetNom() override { return L"REQ_Clients"; }
    const wchar_t* vpszGetNomEffectif() override { return L"CLIENT"; }
};

class CExecutionEssai final : public IQueryExecution {
public:
    int nVersion = 1, nCompat = 1, nParse = 128;
    uint32_t dwFlags = 0;
    bool bReinit = false;
    std::wstring sTable, sRubrique = L"Nom";
    IDescriptionRequeteKL* piRequete = nullptr;
    int nGetVersion() const override { return nVersion; }
    int nGetCompatSince() const override { return nCompat; }
    int nGetDllNum_OBSOLETE() const override { return 1; }
    const wchar_t* pszGetTableName() const override { return sTable.c_str(); }
    bool bReinitExistingTable() const override { return bReinit; }
    uint32_t dwGetFlags() const override { return dwFlags; }
    const wchar_t* pszGetParseItem() const override { return sRubrique.c_str(); }
    int nGetParseFlags() const override { return nParse; }
    IDescriptionRequeteKL* vpiGetDescriptionRequeteKL() const override { return piRequete; }
};

TEST_F(ParcoursDBTest, CountsLimitsAndQuerySources) {
    Charge(40);
    int bAutonome = 0, bEnCours = 1, b = -1;
    int64_t n = 0;
    ASSERT_TRUE((AppelSlot<bool>(pi(), 688, &bAutonome, &n, &bEnCours, L"CLIENT")));
    EXPECT_EQ(bAutonome, 1);
    EXPECT_EQ(n, 40);
    EXPECT_EQ(bEnCours, 0);
    ASSERT_TRUE((AppelSlot<bool>(pi(), 689, &b, L"CLIENT", L"Nom")));
    EXPECT_EQ(b, 0);
    EXPECT_FALSE((AppelSlot<bool>(pi(), 689, &b, L"CLIENT", L"Ville")));  // no order to count
    ASSERT_TRUE((AppelSlot<bool>(pi(), 690, &b, L"CLIENT")));
    EXPECT_EQ(b, 1);
    ASSERT_TRUE((AppelSlot<bool>(pi(), 691, L"CLIENT", 4000)));
    EXPECT_EQ(m_pc->nLimiteEnreg(L"CLIENT"), 4000);

    CRequeteEssai clRequete;
    CExecutionEssai e;
    e.sTable = L"CLIENT";
    ASSERT_TRUE((AppelSlot<bool>(pi(), 692, static_cast<const IQueryExecution*>(&e))));
    // A query of the application over CLIENT: browsed under its own name.
    e.sTable = L"REQ_Clients";
    EXPECT_FALSE((AppelSlot<bool>(pi(), 692, static_cast<const IQueryExecution*>(&e))));
    EXPECT_EQ(AppelSlot<int>(pi(), 46), CContexteDB::nERREUR_FICHIER);
    e.piRequete = &clRequete;
    ASSERT_TRUE((AppelSlot<bool>(pi(), 692, static_cast<const IQueryExecution*>(&e))));
    ASSERT_TRUE((AppelSlot<bool>(pi(), 678, L"REQ_Clients", L"Nom", uint64_t{128})));
    int64_t nRequete = 0;
    ASSERT_TRUE((AppelSlot<bool>(pi(), 99, &nRequete, L"REQ_Clients")));
    EXPECT_EQ(nRequete, Ordre("Nom").front());
    e.bReinit = true;
    e.dwFlags = IQueryExecution::FLAG_8192;
    EXPECT_TRUE((AppelSlot<bool>(pi(), 692, static_cast<const IQueryExecution*>(&e))));
    ASSERT_TRUE((AppelSlot<bool>(pi(), 693, static_cast<IVM*>(nullptr), L"REQ_Clients")));
    EXPECT_FALSE((AppelSlot<bool>(pi(), 678, L"REQ_Clients", L"Nom", uint64_t{128})));
    EXPECT_FALSE((AppelSlot<bool>(pi(), 693, static_cast<IVM*>(nullptr), L"CLIENT")));  // a file, no query
    // Records this engine does not read.
    struct SCas {
        const char* psz;
        void (*pfn)(CExecutionEssai&);
    };
    for (const SCas& c : {SCas{"version 0", [](CExecutionEssai& x) { x.nVersion = 0; }},
                          SCas{"compatible since 2", [](CExecutionEssai& x) { x.nCompat = 2; }},
                          SCas{"parse flags 0", [](CExecutionEssai& x) { x.nParse = 0; }},
                          SCas{"flags 1", [](CExecutionEssai& x) { x.dwFlags = 1; }},
                          SCas{"no name", [](CExecutionEssai& x) { x.sTable.clear(); }},
                          SCas{"item without key", [](CExecutionEssai& x) { x.sRubrique = L"Ville"; }}}) {
        SCOPED_TRACE(c.psz);
        CExecutionEssai x;
        x.sTable = L"CLIENT";
        c.pfn(x);
        EXPECT_FALSE((AppelSlot<bool>(pi(), 692, static_cast<const IQueryExecution*>(&x))));
        EXPECT_NE(AppelSlot<int>(pi(), 46), 0);
    }
}

// The loader tool makes the same browse fixture: IDClient a permutation,
// names repeated and accented, the record order the generator's.
TEST_F(ParcoursDBTest, LoaderToolMakesTheSameBrowseFixture) {
    Charge(500);
    CDossierDB d;
    const std::string sCommande = std::string(KVDBLOAD) + " " + d.s() + "/base --clients 500 --seed 7 --sqlite " +
                                  d.s() + "/outil.sqlite > /dev/null 2>&1";
    ASSERT_EQ(std::system(sCommande.c_str()), 0);
    sqlite3* pdb = nullptr;
    ASSERT_EQ(sqlite3_open_v2((d.s() + "/outil.sqlite").c_str(), &pdb, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    auto sUn = [](sqlite3* p, const char* pszRequete) {
        sqlite3_stmt* pst = nullptr;
        std::string s;
        if (sqlite3_prepare_v2(p, pszRequete, -1, &pst, nullptr) == SQLITE_OK && sqlite3_step(pst) == SQLITE_ROW &&
            sqlite3_column_text(pst, 0))
            s = reinterpret_cast<const char*>(sqlite3_column_text(pst, 0));
        sqlite3_finalize(pst);
        return s;
    };
    const char* pszTout =
        "SELECT group_concat(l, ';') FROM (SELECT IDClient || ':' || Nom || ':' || Ville AS l FROM CLIENT ORDER BY rowid)";
    EXPECT_EQ(sUn(pdb, pszTout), sUn(m_pdb, pszTout));
    EXPECT_EQ(sUn(pdb, "SELECT COUNT(DISTINCT IDClient) || ' ' || MIN(IDClient) || ' ' || MAX(IDClient) FROM CLIENT"),
              "500 1 500");
    EXPECT_NE(sUn(pdb, "SELECT group_concat(IDClient) FROM (SELECT IDClient FROM CLIENT ORDER BY rowid LIMIT 5)"),
              "1,2,3,4,5");
    const int nNoms = std::stoi(sUn(pdb, "SELECT COUNT(DISTINCT Nom) FROM CLIENT"));
    EXPECT_GT(nNoms, 50);
    EXPECT_LT(nNoms, 400);
    EXPECT_NE(sUn(pdb, "SELECT COUNT(*) FROM CLIENT WHERE Nom <> CAST(Nom AS BLOB) OR length(CAST(Nom AS BLOB)) > "
                       "length(Nom)"),
              "0");
    sqlite3_close(pdb);
}


// Steps along an item walk its key from the current record, however that
// record was reached: a read by number, a walk along another item out past
// either end. Moves (680, 107) leave the record buffer as it was.
TEST_F(ParcoursDBTest, StepsAlongAnItemFromAReadByNumberOrAnotherItemsEnd) {
    Charge(200);
    const std::vector<int64_t> tabNom = Ordre("Nom");
    struct SCas {
        const char* pszCas;
        int nDepart;          // 89 (read tabNom[50]), 679 or 678 along IDClient then out past that end
        int nSlot;            // the step along Nom
        int64_t nAttendu;     // the record reached
        bool bLu;             // the record buffer follows it
    };
    const SCas aCas[] = {
        {"read by number, next", 89, 95, tabNom[51], true},
        {"read by number, previous", 89, 91, tabNom[49], true},
        {"read by number, move on", 89, 680, tabNom[51], false},
        {"read by number, move back", 89, 107, tabNom[49], false},
        {"past the last along IDClient, previous", 679, 91, tabNom.back(), true},
        {"past the last along IDClient, move back", 679, 107, tabNom.back(), false},
        {"past the first along IDClient, next", 678, 95, tabNom.front(), true},
    };
    for (const SCas& c : aCas) {
        SCOPED_TRACE(c.pszCas);
        if (c.nDepart == 89) {
            ASSERT_TRUE((AppelSlot<bool>(pi(), 89, L"CLIENT", tabNom[50], uint64_t{128})));
        } else {
            ASSERT_TRUE((AppelSlot<bool>(pi(), c.nDepart, L"CLIENT", L"IDClient", uint64_t{128})));
            ASSERT_TRUE((AppelSlot<bool>(pi(), c.nDepart == 679 ? 95 : 91, L"CLIENT", L"IDClient", uint64_t{128})));
            ASSERT_TRUE(bEnDehors());
        }
        const int64_t nAvant = Valeur(0).nEntier;
        ASSERT_TRUE((AppelSlot<bool>(pi(), c.nSlot, L"CLIENT", L"Nom", uint64_t{128})));
        ASSERT_FALSE(bEnDehors());
        EXPECT_EQ(nCourant(), c.nAttendu);
        const std::vector<int64_t> tabID = Rangs("SELECT IDClient FROM CLIENT WHERE rowid = " + std::to_string(c.nAttendu));
        if (c.bLu) EXPECT_EQ(Valeur(0).nEntier, tabID.at(0));
        else EXPECT_EQ(Valeur(0).nEntier, nAvant);
    }
    // A skip back along Nom from past the end along IDClient: Nom's last.
    ASSERT_TRUE((AppelSlot<bool>(pi(), 679, L"CLIENT", L"IDClient", uint64_t{8320})));
    ASSERT_TRUE((AppelSlot<bool>(pi(), 95, L"CLIENT", L"IDClient", uint64_t{128})));
    int64_t nDeplaces = 0;
    ASSERT_TRUE((AppelSlot<bool>(pi(), 681, &nDeplaces, L"CLIENT", L"Nom", int64_t{-1}, uint64_t{128})));
    EXPECT_EQ(nDeplaces, 1);
    EXPECT_EQ(nCourant(), tabNom.back());
}

// Out of range there is no current record: its number is 0, and what asks
// for the current record (53, 89, 97, 128 with 0) fails with 70019, not
// fatal, touching nothing. Negative record numbers fail with 70008.
TEST_F(ParcoursDBTest, NoCurrentRecordOutOfRangeAndNoNegativeRecordNumbers) {
    Charge(20);
    const std::vector<int64_t> tabNom = Ordre("Nom");
    ASSERT_TRUE((AppelSlot<bool>(pi(), 679, L"CLIENT", L"Nom", uint64_t{8320})));
    ASSERT_TRUE((AppelSlot<bool>(pi(), 95, L"CLIENT", L"Nom", uint64_t{128})));
    ASSERT_TRUE(bEnDehors());
    EXPECT_EQ(nCourant(), 0);
    struct SCas {
        const char* pszCas;
        std::function<bool()> fn;
        int nCode;
    };
    int nEtatLu = -1;
    const SCas aCas[] = {
        {"state of the current", [&] { return AppelSlot<bool>(pi(), 53, &nEtatLu, L"CLIENT", int64_t{0}); },
         CContexteDB::nERREUR_SANS_POSITION},
        {"read of the current", [&] { return AppelSlot<bool>(pi(), 89, L"CLIENT", int64_t{0}, uint64_t{128}); },
         CContexteDB::nERREUR_SANS_POSITION},
        {"modify of the current", [&] { return AppelSlot<bool>(pi(), 97, L"CLIENT", int64_t{0}, uint64_t{0}); },
         CContexteDB::nERREUR_SANS_POSITION},
        {"delete of the current", [&] { return AppelSlot<bool>(pi(), 128, L"CLIENT", int64_t{0}); },
         CContexteDB::nERREUR_SANS_POSITION},
        {"delete -7", [&] { return AppelSlot<bool>(pi(), 128, L"CLIENT", int64_t{-7}); },
         CContexteDB::nERREUR_INTROUVABLE},
        {"modify -1", [&] { return AppelSlot<bool>(pi(), 97, L"CLIENT", int64_t{-1}, uint64_t{0}); },
         CContexteDB::nERREUR_INTROUVABLE},
        {"read -1", [&] { return AppelSlot<bool>(pi(), 89, L"CLIENT", int64_t{-1}, uint64_t{128}); },
         CContexteDB::nERREUR_INTROUVABLE},
        {"state of -1", [&] { return AppelSlot<bool>(pi(), 53, &nEtatLu, L"CLIENT", int64_t{-1}); },
         CContexteDB::nERREUR_INTROUVABLE},
    };
    for (const SCas& c : aCas) {
        SCOPED_TRACE(c.pszCas);
        EXPECT_FALSE(c.fn());
        EXPECT_EQ(AppelSlot<int>(pi(), 46), c.nCode);
        EXPECT_EQ(m_pc->nGraviteDerniere(), 2);
    }
    // Nothing was written: every record is there, the last along Nom too.
    int64_t n = 0;
    ASSERT_TRUE((AppelSlot<bool>(pi(), 98, &n, L"CLIENT", 1)));
    EXPECT_EQ(n, 20);
    // On a record, negative numbers still touch nothing.
    ASSERT_TRUE((AppelSlot<bool>(pi(), 678, L"CLIENT", L"Nom", uint64_t{128})));
    EXPECT_FALSE((AppelSlot<bool>(pi(), 128, L"CLIENT", int64_t{-7})));
    ASSERT_TRUE((AppelSlot<bool>(pi(), 53, &nEtatLu, L"CLIENT", tabNom[0])));
    EXPECT_EQ(nEtatLu, 1);
}

// Skips of the widest counts: the magnitude of INT64_MIN is no int64_t.
TEST_F(ParcoursDBTest, SkipsOfTheWidestCounts) {
    Charge(50);
    int64_t nDeplaces = 0;
    ASSERT_TRUE((AppelSlot<bool>(pi(), 679, L"CLIENT", L"Nom", uint64_t{8320})));
    ASSERT_TRUE((AppelSlot<bool>(pi(), 681, &nDeplaces, L"CLIENT", L"Nom", INT64_MIN, uint64_t{128})));
    EXPECT_EQ(nDeplaces, 49);
    EXPECT_TRUE(bEnDehors());
    ASSERT_TRUE((AppelSlot<bool>(pi(), 678, L"CLIENT", L"Nom", uint64_t{128})));
    ASSERT_TRUE((AppelSlot<bool>(pi(), 681, &nDeplaces, L"CLIENT", L"Nom", INT64_MAX, uint64_t{128})));
    EXPECT_EQ(nDeplaces, 49);
    EXPECT_TRUE(bEnDehors());
}

namespace {
// A value as CAny is opaque to the stand-in: here a std::wstring stands
// where the CAny would, read by the converter as text.
const CContexteDB::SConvertisseur gstConvertisseurTexte = {
    [](CAny* p, const wchar_t* psz) { *reinterpret_cast<std::wstring*>(p) = psz; },
    [](const CAny* p, std::wstring* ps) {
        *ps = *reinterpret_cast<const std::wstring*>(p);
        return true;
    },
};
}  // namespace

// Thousandths of an empty file, of one record, and under a filter (the
// records it keeps are ranked, not the file's).
TEST_F(ParcoursDBTest, ThousandthsOfAnEmptyFile) {
    Charge(0);
    ASSERT_TRUE((AppelSlot<bool>(pi(), 687, L"CLIENT", L"Nom", 500, uint64_t{1041})));
    EXPECT_TRUE(bEnDehors());
    int n = -1;
    EXPECT_FALSE((AppelSlot<bool>(pi(), 686, &n, L"CLIENT", L"Nom")));
    EXPECT_EQ(n, 0);
    EXPECT_EQ(AppelSlot<int>(pi(), 46), CContexteDB::nERREUR_SANS_POSITION);
}

TEST_F(ParcoursDBTest, ThousandthsOfOneRecord) {
    Charge(1);
    for (int p : {1, 2, 500, 1000}) {
        SCOPED_TRACE(p);
        ASSERT_TRUE((AppelSlot<bool>(pi(), 687, L"CLIENT", L"Nom", p, uint64_t{1041})));
        EXPECT_EQ(nCourant(), 1);
        int n = 0;
        ASSERT_TRUE((AppelSlot<bool>(pi(), 686, &n, L"CLIENT", L"Nom")));
        EXPECT_EQ(n, 1);
    }
}

TEST_F(ParcoursDBTest, ThousandthsUnderAFilter) {
    Charge(300);
    CContexteDB::SetConvertisseur(&gstConvertisseurTexte);
    // The filter keeps one record (IDClient is unique): every thousandth
    // is that record's, and that record is of thousandth 1.
    const std::wstring sValeur = L"150";
    wchar_t* pszFiltre = nullptr;
    ASSERT_TRUE((AppelSlot<bool>(pi(), 247, &pszFiltre, L"CLIENT", L"IDClient",
                                 reinterpret_cast<const CAny*>(&sValeur), 0, 0)));
    AppelSlot<void>(pi(), 10, pszFiltre);
    const int64_t nGarde = Rangs("SELECT rowid FROM CLIENT WHERE IDClient = 150").at(0);
    for (const wchar_t* pszRubrique : {L"Nom", L"IDClient"}) {
        for (int p : {1, 500, 1000}) {
            SCOPED_TRACE(p);
            ASSERT_TRUE((AppelSlot<bool>(pi(), 687, L"CLIENT", pszRubrique, p, uint64_t{1041})));
            EXPECT_EQ(nCourant(), nGarde);
            int n = 0;
            ASSERT_TRUE((AppelSlot<bool>(pi(), 686, &n, L"CLIENT", pszRubrique)));
            EXPECT_EQ(n, 1);
        }
    }
    // Suspended, the whole file again.
    ASSERT_TRUE((AppelSlot<bool>(pi(), 42, L"CLIENT", L"IDClient")));
    ASSERT_TRUE((AppelSlot<bool>(pi(), 687, L"CLIENT", L"IDClient", 1000, uint64_t{1041})));
    EXPECT_EQ(nCourant(), Ordre("IDClient").back());
    CContexteDB::SetConvertisseur(nullptr);
}

// Failures leave nothing behind: a restore that frees its handle frees it
// when it fails early too; a query source that cannot be prepared is not
// left declared.
TEST_F(ParcoursDBTest, FailuresLeaveNoHandleOrDeclarationBehind) {
    Charge(10);
    ASSERT_TRUE((AppelSlot<bool>(pi(), 678, L"CLIENT", L"Nom", uint64_t{128})));
    uint32_t h = 0;
    ASSERT_TRUE((AppelSlot<bool>(pi(), 120, &h, L"CLIENT", L"Nom", 1u)));
    ASSERT_EQ(m_pc->nPositionsVivantes(), 1u);
    m_pc->SimuleErreur(121, CContexteDB::nERREUR_FICHIER, 1);
    EXPECT_FALSE((AppelSlot<bool>(pi(), 121, L"CLIENT", h, 4)));
    EXPECT_EQ(m_pc->nPositionsVivantes(), 0u);

    CRequeteEssai clRequete;
    CExecutionEssai e;
    e.sTable = L"REQ_Clients";
    e.piRequete = &clRequete;
    e.sRubrique = L"Ville";  // no key: not walkable
    EXPECT_FALSE((AppelSlot<bool>(pi(), 692, static_cast<const IQueryExecution*>(&e))));
    EXPECT_EQ(AppelSlot<int>(pi(), 46), CContexteDB::nERREUR_SANS_CLE);
    EXPECT_EQ(m_pc->ptabBuffer(L"REQ_Clients"), nullptr);
}

}  // namespace kvparcourstest
