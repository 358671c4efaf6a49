// The record filter installed by hand on a table of the engine stand-in:
// the engine reads through it (browse key, ranges, intervals, verdict) and
// the records it gives, in their order, are those SQLite selects.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/abi/IDataAccess.h"
#include "base/abi/tests/AppelSlot.h"
#include "base/containers/Tableau.h"
#include "base/strings/kldstr.h"
#include "sql/filter/Condition.h"
#include "sql/filter/Filter.h"
#include "sql/filter/FilterADO.h"
#include "sql/module/ModuleSQL.h"
#include "base/abi/INQDataSourceDescription.h"
#include "sql/filter/Interval.h"
#include "sql/filter/PreFilter.h"
#include "sql/filter/tests/FixtureTableFiltre.h"
#include "host/db/moteur/GestionnaireTablesDB.h"
#include "sql/module/ErreurSQL.h"
#include "sql/requetes/CommandeSql.h"
#include "sql/requetes/TableHints.h"

using kvabitest::AppelSlot;

namespace {

class Filtre : public CFixtureTableFiltre {
protected:
    void SetUp() override {
        CFixtureNoeuds::SetUp();
        ASSERT_NO_FATAL_FAILURE(ChargeT(30));
    }
    COpColonne* C(const wchar_t* pszNom) {
        auto* pcl = new COpColonne(CColonne(L"T", pszNom, -1, {}, {}), &m_requete);
        pcl->SetTypeNQ(NQTYPE_I8);
        pcl->xpiInitItemData(m_pAcces);
        return pcl;
    }
    COpExpression* N(int n) { return Lit(Entier(n)); }
    // Column B of another access on T (the outer side of a join), read
    // from that access's item.
    COpColonne* pclColonneB(kvdb::CAccesDonneesDB* pclU) {
        auto* pcl = new COpColonne(CColonne(L"U", L"B", -1, {}, {}), &m_requete);
        pcl->SetTypeNQ(NQTYPE_I8);
        pcl->LieItemData(pclU->piGetItemData(L"B"));
        return pcl;
    }
    COpExpression* E(int eOp, COpExpression* a, COpExpression* b) { return Op(eOp, a, b); }

    // A filter on table T holding one condition per expression, its
    // key-range selection made; the caller releases it. The planners' own
    // conditions (on the table as their terminal access) unless bSimple.
    CFilter* pclFiltre(std::vector<COpExpression*> tabExp, CTString* pclCle = nullptr, bool bSimple = false,
                       int bJointure = 0) {
        auto* ptab = new CTTableau<CConditionSimple*>;
        for (COpExpression* pcl : tabExp) {
            Garde(pcl);
            CConditionSimple* pclCond = nullptr;
            if (bSimple) {
                pclCond = new CConditionSimple(m_pAcces, pcl);
            } else {
                auto* pclPlan = new CCondition(pcl, bJointure);
                pclPlan->SetDataAccessTerminal(m_pAcces);
                pclCond = pclPlan;
            }
            pclCond->AddRef();
            pclCond->xCreationPreFilter(0, nullptr, nullptr, nullptr);
            ptab->xAjoute(pclCond);
        }
        auto* pclF = new CFilter(nullptr, static_cast<IDataAccess*>(m_pAcces));
        pclF->AddRef();
        pclF->xInit(ptab, m_pAcces, 0, pclCle, nullptr);
        return pclF;
    }
    // The identifiers the engine reads through the installed filter, in
    // their order (backwards when asked).
    std::vector<int64_t> tabLus(CFilter* pclF, bool bArriere = false) {
        m_pAcces->vxSetFilter(pclF, 0, 0);
        std::vector<int64_t> r = tabParcours(bArriere);
        m_pAcces->vxSetFilter(nullptr, 0, 0);
        return r;
    }
};

TEST_F(Filtre, RecordsAndTheirOrderAreThoseSQLiteSelects) {
    struct Cas {
        const char* pszSQL;
        std::vector<COpExpression*> tabExp;
        const wchar_t* pszCle;  // the browse key chosen
        const char* pszTri;     // SQLite's order for the same walk
    } cas[] = {
        {"A = 3", {E(OPEGAL, C(L"A"), N(3))}, L"A", "A, ID"},
        // Ranges are read in the order of the OR's branches.
        {"A = 7 OR A = 2", {E(OPOR, E(OPEGAL, C(L"A"), N(7)), E(OPEGAL, C(L"A"), N(2)))}, L"A",
         "CASE A WHEN 7 THEN 0 ELSE 1 END, ID"},
        {"A > 6 AND X = 1", {E(OPAND, E(OPSUPERIEUR, C(L"A"), N(6)), E(OPEGAL, C(L"X"), N(1)))}, L"A", "A, ID"},
        {"ID >= 4 AND ID < 9", {E(OPAND, E(OPSUPERIEUREGAL, C(L"ID"), N(4)), E(OPINFERIEUR, C(L"ID"), N(9)))}, L"ID",
         "ID"},
        // Two conditions: the first one's selection gives the key.
        {"B = 1 AND A = 6", {E(OPEGAL, C(L"B"), N(1)), E(OPEGAL, C(L"A"), N(6))}, L"B", "B, ID"},
        {"A = 6 AND B = 1", {E(OPEGAL, C(L"A"), N(6)), E(OPEGAL, C(L"B"), N(1))}, L"A", "A, ID"},
        // Overlapping ranges covering most of the table: read whole, each
        // record once.
        {"A <= 4 OR (A >= 2 AND A <= 6)",
         {E(OPOR, E(OPINFERIEUREGAL, C(L"A"), N(4)),
            E(OPAND, E(OPSUPERIEUREGAL, C(L"A"), N(2)), E(OPINFERIEUREGAL, C(L"A"), N(6))))},
         L"A", "ID"},
        {"A = 1 OR A = 1 OR A = 4: a repeated range read once",
         {E(OPOR, E(OPOR, E(OPEGAL, C(L"A"), N(1)), E(OPEGAL, C(L"A"), N(1))), E(OPEGAL, C(L"A"), N(4)))}, L"A",
         "A, ID"},
        {"X = 2: no key, the whole table evaluated", {E(OPEGAL, C(L"X"), N(2))}, L"", "ID"},
    };
    for (Cas& c : cas) {
        CFilter* pclF = pclFiltre(c.tabExp);
        EXPECT_STREQ(pclF->pszGetParseKey(), c.pszCle) << c.pszSQL;
        std::string sCond = c.pszSQL;
        sCond = sCond.substr(0, sCond.find(':'));
        std::vector<int64_t> tabAttendu = tabSQLite(sCond, c.pszTri);
        EXPECT_EQ(tabLus(pclF), tabAttendu) << c.pszSQL;
        pclF->dwRelease();
    }
}

TEST_F(Filtre, OrOfEqualitiesWalkedRangeByRange) {
    CFilter* pclF = pclFiltre({E(OPOR, E(OPOR, E(OPEGAL, C(L"A"), N(5)), E(OPEGAL, C(L"A"), N(1))),
                                 E(OPEGAL, C(L"A"), N(8)))});
    ASSERT_EQ(pclF->nGetNbPlage(), 3);
    EXPECT_EQ(pclF->bDuplicateRecord(), 1);
    // One interval [v, v] per range.
    std::vector<int> tabValeurs;
    pclF->xPremierePlage();
    do {
        ASSERT_EQ(pclF->nGetNbInterval(), 1);
        ISQLInterval* pi = (*pclF->pclGetTabInterval())[0];
        EXPECT_TRUE(pi->bIsMinIn() && pi->bIsMaxIn() && pi->bIsActif());
        EXPECT_EQ(sOctets(pi->pclGetValMin()), sOctets(pi->pclGetValMax()));
        tabValeurs.push_back(pclF->nGetPlageEnCours());
    } while (pclF->xbPlageSuivante());
    EXPECT_EQ(tabValeurs, (std::vector<int>{0, 1, 2}));
    EXPECT_FALSE(pclF->xbPlageSuivante());
    const char* pszRang = "CASE A WHEN 5 THEN 0 WHEN 1 THEN 1 ELSE 2 END";
    EXPECT_EQ(tabLus(pclF), tabSQLite("A IN (5, 1, 8)", std::string(pszRang) + ", ID"));
    EXPECT_EQ(tabLus(pclF, true), tabSQLite("A IN (5, 1, 8)", std::string(pszRang) + " DESC, ID DESC"));
    pclF->dwRelease();
}

TEST_F(Filtre, NothingSelectedByContradictionsAndConstantFalse) {
    struct Cas {
        const char* psz;
        COpExpression* pcl;
        bool bAucun;
    } cas[] = {
        {"0", N(0), true},
        {"1", N(1), false},
        {"A = 3 AND A = 4", E(OPAND, E(OPEGAL, C(L"A"), N(3)), E(OPEGAL, C(L"A"), N(4))), true},
        {"A < 2 AND A > 5", E(OPAND, E(OPINFERIEUR, C(L"A"), N(2)), E(OPSUPERIEUR, C(L"A"), N(5))), true},
        {"A = 3", E(OPEGAL, C(L"A"), N(3)), false},
    };
    for (Cas& c : cas) {
        CFilter* pclF = pclFiltre({c.pcl});
        EXPECT_EQ(pclF->bAucunEnreg(), c.bAucun) << c.psz;
        if (c.bAucun) {
            EXPECT_TRUE(tabLus(pclF).empty()) << c.psz;
        }
        pclF->dwRelease();
    }
}

TEST_F(Filtre, EvaluationOfEachRecord) {
    // A NULL verdict rejects the record; a true one keeps it.
    CAny clNull = Entier(0);
    clNull.SetNull();
    CFilter* pclNull = pclFiltre({E(OPEGAL, C(L"X"), Lit(clNull))});
    EXPECT_TRUE(tabLus(pclNull).empty());
    pclNull->dwRelease();
    CFilter* pclVide = new CFilter(nullptr, static_cast<IDataAccess*>(m_pAcces));
    pclVide->AddRef();
    EXPECT_TRUE(pclVide->xbEvalue(0));
    EXPECT_TRUE(pclVide->bConditionDansFiltre());
    EXPECT_EQ(pclVide->nGetNbPlage(), 1);
    EXPECT_FALSE(pclVide->xbPlageSuivante());
    pclVide->dwRelease();
}

TEST_F(Filtre, PreferredAndForcedKeys) {
    // A preferred key the selector accepts is kept for a single range.
    CTString sB(L"B");
    CFilter* pclF = pclFiltre({E(OPAND, E(OPEGAL, C(L"A"), N(4)), E(OPEGAL, C(L"B"), N(4)))}, &sB);
    EXPECT_STREQ(pclF->pszGetParseKey(), L"B");
    EXPECT_EQ(tabLus(pclF), tabSQLite("A = 4 AND B = 4", "ID"));
    // A forced key is kept through resets.
    pclF->xSetParseKey(L"A");
    EXPECT_STREQ(pclF->pszGetParseKey(), L"A");
    pclF->xReset(0);
    EXPECT_STREQ(pclF->pszGetParseKey(), L"A");
    EXPECT_EQ(tabLus(pclF), tabSQLite("A = 4 AND B = 4", "ID"));
    pclF->dwRelease();
}

TEST_F(Filtre, IgnoredConditionsComeBack) {
    CFilter* pclF = pclFiltre({E(OPEGAL, C(L"A"), N(1)), E(OPEGAL, C(L"B"), N(1))}, nullptr, true);
    // Conditions over another data access are set aside, then brought back.
    int nAutre = 0;
    IDataAccess* piAutre = reinterpret_cast<IDataAccess*>(&nAutre);
    EXPECT_EQ(pclF->vnIgnoreCondition(piAutre), 0);
    EXPECT_TRUE(pclF->xbEvalue(0));
    EXPECT_EQ(pclF->vnIgnoreCondition(m_pAcces), 2);
    EXPECT_EQ(pclF->vnIgnoreCondition(nullptr), 2);
    pclF->dwRelease();
}

TEST_F(Filtre, SqlTextOfTheConditions) {
    CFilter* pclF = pclFiltre({E(OPEGAL, C(L"A"), N(1)), E(OPSUPERIEUR, C(L"B"), N(2))});
    CXYString<wchar_t> s;
    pclF->GetSQLCode(&s, nullptr);
    const std::wstring sTexte = s.pszGet();
    EXPECT_NE(sTexte.find(L" AND "), std::wstring::npos) << sTexte;
    EXPECT_LT(sTexte.find(L"A"), sTexte.find(L" AND ")) << sTexte;
    EXPECT_GT(sTexte.rfind(L"B"), sTexte.find(L" AND ")) << sTexte;
    EXPECT_NE(pclF->dwGetIdFromObject(), 0u);
    EXPECT_EQ(pclF->dwGetIdFromObject(), pclF->dwGetIdFromObject());
    pclF->dwRelease();
}

TEST_F(Filtre, SavedPositionsReuseFreedSlotsAndCountReferences) {
    CFilter* pclF = pclFiltre({E(OPOR, E(OPEGAL, C(L"A"), N(2)), E(OPEGAL, C(L"A"), N(6)))});
    pclF->xPremierePlage();
    EXPECT_EQ(pclF->xnSauvePosition(), 0);
    ASSERT_TRUE(pclF->xbPlageSuivante());
    EXPECT_EQ(pclF->xnSauvePosition(), 1);
    EXPECT_EQ(pclF->xnSauvePosition(), 2);
    pclF->ReleasePosition(1);
    EXPECT_EQ(pclF->xnSauvePosition(), 1);
    // Two references, released up to five times: freed after two.
    pclF->AddRefPosition(2);
    pclF->ReleasePosition(2, 5);
    EXPECT_EQ(pclF->nGetNbPositionSauvee(), 2);
    // Unknown positions are left alone.
    for (int n : {-1, 2, 99}) {
        pclF->AddRefPosition(n);
        pclF->ReleasePosition(n);
        pclF->xRestaurePosition(n, 1);
    }
    EXPECT_EQ(pclF->nGetNbPositionSauvee(), 2);
    // Restoring position 0 brings back the first range.
    EXPECT_EQ(pclF->nGetPlageEnCours(), 1);
    pclF->xRestaurePosition(0, 1);
    EXPECT_EQ(pclF->nGetPlageEnCours(), 0);
    EXPECT_EQ(pclF->nGetNbPositionSauvee(), 1);
    pclF->dwRelease();
}

TEST_F(Filtre, RepositionInRanges) {
    CFilter* pclF = pclFiltre({E(OPOR, E(OPEGAL, C(L"ID"), N(3)),
                                 E(OPAND, E(OPSUPERIEUR, C(L"ID"), N(10)), E(OPINFERIEUREGAL, C(L"ID"), N(20))))});
    ASSERT_EQ(pclF->nGetNbPlage(), 2);
    struct Cas {
        int nValeur;
        bool bTrouve;
        int nPlage;
    } cas[] = {{3, true, 0}, {11, true, 1}, {20, true, 1}, {10, false, 1}, {25, false, 1}};
    for (const Cas& c : cas) {
        int nInterval = 7;
        CAny v = Entier(c.nValeur);
        CAny cle;
        m_pAcces->piGetItemData(L"ID")->vxConvertitCle(&cle, &v, 0);
        EXPECT_EQ(pclF->bRepositionneDansPlage(nullptr, cle, &nInterval), c.bTrouve) << c.nValeur;
        EXPECT_EQ(nInterval, c.bTrouve ? 0 : -1) << c.nValeur;
        EXPECT_EQ(pclF->nGetPlageEnCours(), c.nPlage) << c.nValeur;
    }
    pclF->dwRelease();
}

}  // namespace

namespace {

class FiltreTri : public Filtre {
protected:
    void SetUp() override {
        CFixtureNoeuds::SetUp();
        std::string sCSV = "ID,A,B,X\n";
        for (int i = 1; i <= 20; ++i)
            sCSV += std::to_string(i) + "," + std::to_string(i % 4) + "," + std::to_string(i % 5) + ",0\n";
        ASSERT_NO_FATAL_FAILURE(Charge("table T\nitem ID 25\nitem A 25\nitem B 25\nitem X 25\n"
                                       "key ID unique\nkey A\nkey B\nkey AB A+B\nkey BD B-\n",
                                       L"T", sCSV));
    }
};

TEST_F(FiltreTri, BrowseOrderAgainstASortItem) {
    ITableDesc* piDesc = m_pAcces->piGetTableDesc();
    struct Cas {
        const char* psz;
        COpExpression* pcl;
        const wchar_t* pszCle;  // forced browse key
        const wchar_t* pszTri;
        bool bOrdre;
        int nSens;
    } cas[] = {
        {"A = 1 along AB, ORDER BY B", E(OPEGAL, C(L"A"), N(1)), L"AB", L"B", true, 1},
        {"A = 1 along AB, ORDER BY B DESC", E(OPEGAL, C(L"A"), N(1)), L"AB", L"BD", true, -1},
        {"A > 1 along AB, ORDER BY B", E(OPSUPERIEUR, C(L"A"), N(1)), L"AB", L"B", false, 0},
        {"A = 1 along AB, ORDER BY A", E(OPEGAL, C(L"A"), N(1)), L"AB", L"A", true, 1},
        {"along A, ORDER BY A, B", E(OPEGAL, C(L"X"), N(0)), L"A", L"AB", false, 0},
        {"two ranges", E(OPOR, E(OPEGAL, C(L"A"), N(1)), E(OPEGAL, C(L"A"), N(2))), L"AB", L"B", false, 0},
    };
    for (Cas& c : cas) {
        CFilter* pclF = pclFiltre({c.pcl});
        pclF->xSetParseKey(c.pszCle);
        IItem* piTri = piDesc->piGetItem(c.pszTri);
        ASSERT_NE(piTri, nullptr) << c.psz;
        ECmpSortOrder e = static_cast<ECmpSortOrder>(0);
        EXPECT_EQ(pclF->vbGlobalParseOnOrderBy(m_pAcces, piTri, &e), c.bOrdre) << c.psz;
        EXPECT_EQ(static_cast<int>(e), c.nSens) << c.psz;
        pclF->dwRelease();
    }
    piDesc->vRelease();
}

}  // namespace

namespace {

class FiltreMoteur : public Filtre {
protected:
    // The key form of a value of an item.
    CAny clCle(const wchar_t* pszItem, int n) {
        CAny v = Entier(n), cle;
        m_pAcces->piGetItemData(pszItem)->vxConvertitCle(&cle, &v, 0);
        return cle;
    }
    // An empty filter as the engine asks for one, given a key and bounds.
    CFilter* pclFiltreMoteur(const wchar_t* pszCle, const CAny* pclMin, int bMinIn, const CAny* pclMax, int bMaxIn) {
        auto* pclF = new CFilter(nullptr, static_cast<IDataAccess*>(m_pAcces));
        pclF->AddRef();
        pclF->xInit(pszCle, pclMin, bMinIn, pclMax, bMaxIn, CXYString<wchar_t>(), 0);
        return pclF;
    }
};

TEST_F(FiltreMoteur, KeyAndBoundsOfAnApplicationFilter) {
    struct Cas {
        const char* pszSQL;
        int nMin, bMinIn, nMax, bMaxIn;  // 0: no bound
    } cas[] = {
        {"ID >= 5 AND ID < 12", 5, 1, 12, 0},
        {"ID > 5 AND ID <= 12", 5, 0, 12, 1},
        {"ID >= 25", 25, 1, 0, 1},
        {"ID <= 3", 0, 1, 3, 1},
    };
    for (const Cas& c : cas) {
        CAny clMin = clCle(L"ID", c.nMin), clMax = clCle(L"ID", c.nMax);
        CFilter* pclF = pclFiltreMoteur(L"ID", c.nMin ? &clMin : nullptr, c.bMinIn, c.nMax ? &clMax : nullptr, c.bMaxIn);
        EXPECT_STREQ(pclF->pszGetParseKey(), L"ID") << c.pszSQL;
        ASSERT_EQ(pclF->nGetNbInterval(), 1) << c.pszSQL;
        EXPECT_NE(pclF->piGetNQFilter(), nullptr);
        EXPECT_FALSE(pclF->bConditionDansFiltre());
        EXPECT_EQ(tabLus(pclF), tabSQLite(c.pszSQL, "ID")) << c.pszSQL;
        // Switched off: the whole table; a key that is not the filter's
        // changes nothing.
        pclF->SwitchFilter(L"A", 0);
        EXPECT_EQ(pclF->nGetNbInterval(), 1) << c.pszSQL;
        pclF->SwitchFilter(L"id", 0);
        EXPECT_EQ(pclF->nGetNbInterval(), 0) << c.pszSQL;
        EXPECT_EQ(tabLus(pclF).size(), 30u) << c.pszSQL;
        pclF->SwitchFilter(L"ID", 1);
        EXPECT_EQ(tabLus(pclF), tabSQLite(c.pszSQL, "ID")) << c.pszSQL;
        pclF->dwRelease();
    }
}

TEST_F(FiltreMoteur, ExtremeKeysHoldEveryValue) {
    CAny clVide, clFF;
    clVide.__SetType(28);
    const unsigned char ab[4] = {0xFF, 0xFF, 0xFF, 0xFF};
    clFF.__SetType(28);
    clFF.SetValue(ab, 4);
    CFilter* pclF = pclFiltreMoteur(L"ID", &clVide, 1, &clFF, 1);
    EXPECT_TRUE(pclF->xbEvalue(0));
    EXPECT_EQ(tabLus(pclF).size(), 30u);
    pclF->dwRelease();
}

TEST_F(FiltreMoteur, ApplicationFilterCombinedWithRecordConditions) {
    // The record filter's interval on ID meets the application filter's.
    struct Cas {
        const char* pszSQL;
        COpExpression* pcl;
        int nMin, bMinIn, nMax, bMaxIn;
        int nIntervalles;
    } cas[] = {
        {"ID >= 5 AND ID < 10 AND ID > 5 AND ID <= 20",
         E(OPAND, E(OPSUPERIEUREGAL, C(L"ID"), N(5)), E(OPINFERIEUR, C(L"ID"), N(10))), 5, 0, 20, 1, 1},
        {"ID = 5 AND ID > 5 AND ID <= 9", E(OPEGAL, C(L"ID"), N(5)), 5, 0, 9, 1, 0},
        {"(ID = 3 OR ID = 8) AND ID >= 2 AND ID <= 4",
         E(OPOR, E(OPEGAL, C(L"ID"), N(3)), E(OPEGAL, C(L"ID"), N(8))), 2, 1, 4, 1, -1},
        {"A = 7 AND ID >= 5 AND ID < 12", E(OPEGAL, C(L"A"), N(7)), 5, 1, 12, 0, 1},
    };
    for (Cas& c : cas) {
        CFilter* pclF = pclFiltre({c.pcl});
        CAny clMin = clCle(L"ID", c.nMin), clMax = clCle(L"ID", c.nMax);
        pclF->xInit(L"ID", &clMin, c.bMinIn, &clMax, c.bMaxIn, CXYString<wchar_t>(), 0);
        EXPECT_STREQ(pclF->pszGetParseKey(), L"ID") << c.pszSQL;
        if (c.nIntervalles >= 0) {
            EXPECT_EQ(pclF->nGetNbInterval(), c.nIntervalles) << c.pszSQL;
            EXPECT_EQ(pclF->bAucunEnreg(), c.nIntervalles == 0) << c.pszSQL;
        }
        EXPECT_EQ(tabLus(pclF), tabSQLite(c.pszSQL, "ID")) << c.pszSQL;
        pclF->dwRelease();
    }
}

}  // namespace

TEST_F(FiltreTri, EngineFilterOnADescendingKeyReadsTheBoundsReversed) {
    CAny v1 = Entier(1), v3 = Entier(3), cle1, cle3;
    IItemData* piBD = m_pAcces->piGetItemData(L"BD");
    ASSERT_NE(piBD, nullptr);
    piBD->vxConvertitCle(&cle1, &v1, 0);
    piBD->vxConvertitCle(&cle3, &v3, 0);
    auto* pclF = new CFilter(nullptr, static_cast<IDataAccess*>(m_pAcces));
    pclF->AddRef();
    pclF->xInit(L"BD", &cle1, 1, &cle3, 0, CXYString<wchar_t>(), 0);
    ASSERT_EQ(pclF->nGetNbInterval(), 1);
    ISQLInterval* pi = (*pclF->pclGetTabInterval())[0];
    EXPECT_EQ(sOctets(pi->pclGetValMin()), sOctets(cle3));
    EXPECT_FALSE(pi->bIsMinIn());
    EXPECT_EQ(sOctets(pi->pclGetValMax()), sOctets(cle1));
    EXPECT_TRUE(pi->bIsMaxIn());
    pclF->dwRelease();
}

// Bounds (in the values' order) and a condition text on a descending key:
// read in the key's order; switched off, every record comes back; switched
// on again, the bounds apply once more without the condition.
TEST_F(FiltreTri, BoundsAndConditionOnADescendingKey) {
    kvdb::CGestionnaireTablesDB clGestionnaire(m_pBase);
    IItemData* piBD = m_pAcces->piGetItemData(L"BD");
    ASSERT_NE(piBD, nullptr);
    const auto clCleBD = [piBD](int n) {
        CAny v = Entier(n), cle;
        piBD->vxConvertitCle(&cle, &v, 0);
        return cle;
    };
    const CAny cle1 = clCleBD(1), cle3 = clCleBD(3);
    struct {
        const CAny* pclMin;
        int bMinIn;
        const CAny* pclMax;
        int bMaxIn;
        const wchar_t* pszTexte;
        const char* pszSQL;
    } cas[] = {
        {&cle1, 1, &cle3, 0, L"A <> 0", "B >= 1 AND B < 3 AND A <> 0"},
        {&cle1, 1, nullptr, 1, L"", "B >= 1"},
        {&cle1, 0, nullptr, 1, L"", "B > 1"},
        {nullptr, 1, &cle3, 0, L"", "B < 3"},
        {nullptr, 1, &cle3, 1, L"X = 0", "B <= 3"},
    };
    for (const auto& c : cas) {
        auto* pclF = new CFilter(&clGestionnaire, static_cast<IDataAccess*>(m_pAcces));
        pclF->AddRef();
        pclF->xInit(L"BD", c.pclMin, c.bMinIn, c.pclMax, c.bMaxIn, CXYString<wchar_t>(c.pszTexte), 0);
        EXPECT_STREQ(pclF->pszGetParseKey(), L"BD") << c.pszSQL;
        EXPECT_EQ(tabLus(pclF), tabSQLite(c.pszSQL, "B DESC, ID")) << c.pszSQL;
        pclF->dwRelease();
    }
    auto* pclF = new CFilter(&clGestionnaire, static_cast<IDataAccess*>(m_pAcces));
    pclF->AddRef();
    pclF->xInit(L"BD", &cle1, 1, &cle3, 0, CXYString<wchar_t>(L"A <> 0"), 0);
    pclF->SwitchFilter(L"bd", 0);
    EXPECT_EQ(tabLus(pclF).size(), 20u);
    pclF->SwitchFilter(L"BD", 1);
    EXPECT_EQ(tabLus(pclF), tabSQLite("B >= 1 AND B < 3", "B DESC, ID"));
    pclF->dwRelease();
}

namespace {
}  // namespace

// C's only key is descending and named apart from it (CD): conditions on C
// are read along it, their bounds taken in the key's order, alone and
// meeting an engine filter on the same key.
class FiltreCleDescendanteNommee : public Filtre {
protected:
    void SetUp() override {
        CFixtureNoeuds::SetUp();
        std::string sCSV = "ID,A,C\n";
        for (int i = 1; i <= 40; ++i) sCSV += std::to_string(i) + "," + std::to_string(i % 4) + "," + std::to_string(i % 10) + "\n";
        ASSERT_NO_FATAL_FAILURE(
            Charge("table T\nitem ID 25\nitem A 25\nitem C 25\nkey ID unique\nkey CD C-\n", L"T", sCSV));
    }
};

TEST_F(FiltreCleDescendanteNommee, RangesReadInTheKeysOrder) {
    struct Cas {
        const char* pszSQL;
        COpExpression* pcl;
        const char* pszTri = "C DESC, ID";  // SQLite's order for the same walk
    } cas[] = {
        {"C > 6", E(OPSUPERIEUR, C(L"C"), N(6))},
        {"C >= 7", E(OPSUPERIEUREGAL, C(L"C"), N(7))},
        {"C < 3", E(OPINFERIEUR, C(L"C"), N(3))},
        {"C <= 2", E(OPINFERIEUREGAL, C(L"C"), N(2))},
        {"C = 4", E(OPEGAL, C(L"C"), N(4))},
        {"C >= 3 AND C <= 5 AND A > 1",
         E(OPAND, E(OPAND, E(OPSUPERIEUREGAL, C(L"C"), N(3)), E(OPINFERIEUREGAL, C(L"C"), N(5))),
           E(OPSUPERIEUR, C(L"A"), N(1)))},
        {"C > 2 AND C < 5", E(OPAND, E(OPSUPERIEUR, C(L"C"), N(2)), E(OPINFERIEUR, C(L"C"), N(5)))},
        // Ranges are read in the order of the OR's branches.
        {"C = 1 OR C = 8", E(OPOR, E(OPEGAL, C(L"C"), N(1)), E(OPEGAL, C(L"C"), N(8))),
         "CASE C WHEN 1 THEN 0 ELSE 1 END, ID"},
    };
    for (Cas& c : cas) {
        CFilter* pclF = pclFiltre({c.pcl});
        EXPECT_STREQ(pclF->pszGetParseKey(), L"C") << c.pszSQL;
        EXPECT_EQ(tabLus(pclF), tabSQLite(c.pszSQL, c.pszTri)) << c.pszSQL;
        pclF->dwRelease();
    }
    // An engine filter on the same key from 2 to 6 (6 left out), bounds in
    // the values' order as key forms, meets the condition C >= 4.
    IItemData* piC = m_pAcces->piGetItemData(L"C");
    ASSERT_NE(piC, nullptr);
    CAny v2 = Entier(2), v6 = Entier(6), cle2, cle6;
    piC->vxConvertitCle(&cle2, &v2, 0);
    piC->vxConvertitCle(&cle6, &v6, 0);
    CFilter* pclF = pclFiltre({E(OPSUPERIEUREGAL, C(L"C"), N(4))});
    pclF->xInit(L"C", &cle2, 1, &cle6, 0, CXYString<wchar_t>(), 0);
    EXPECT_FALSE(pclF->bAucunEnreg());
    EXPECT_EQ(tabLus(pclF), tabSQLite("C >= 4 AND C < 6", "C DESC, ID"));
    pclF->dwRelease();
}

TEST_F(FiltreMoteur, OperationsReachedThroughTheirSlots) {
    CAny clMin = clCle(L"ID", 4);
    CFilter* pclF = pclFiltreMoteur(L"ID", &clMin, 1, nullptr, 1);
    ISQLFilter* pi = pclF;
    EXPECT_STREQ(AppelSlot<const wchar_t*>(pi, 5), L"ID");
    EXPECT_EQ(AppelSlot<int>(pi, 7), 1);
    EXPECT_EQ(AppelSlot<INQFilter*>(pi, 8), pclF->piGetNQFilter());
    EXPECT_EQ(AppelSlot<int>(pi, 10), 1);
    EXPECT_EQ(AppelSlot<int>(pi, 11), 0);
    EXPECT_FALSE(AppelSlot<bool>(pi, 18));
    EXPECT_EQ(AppelSlot<int>(pi, 28), 1);
    const uint32_t dwId = AppelSlot<uint32_t>(pi, 34);
    EXPECT_NE(dwId, 0u);
    EXPECT_EQ(pclF->dwGetIdFromObject(), dwId);
    INQFilter* piNQ = pclF->piGetNQFilter();
    EXPECT_STREQ(AppelSlot<const wchar_t*>(piNQ, 1), L"ID");
    ISQLInterval* piIv = AppelSlot<ISQLInterval*>(piNQ, 2);
    EXPECT_TRUE(AppelSlot<bool>(piIv, 4));
    EXPECT_EQ(sOctets(AppelSlot<CAny*>(piIv, 0)), sOctets(clMin));
    EXPECT_EQ(AppelSlot<CAny*>(piIv, 2), nullptr);
    // Slot 21 switches the filter off.
    AppelSlot<void>(pi, 21, L"ID", 0);
    EXPECT_FALSE(AppelSlot<bool>(piIv, 4));
    EXPECT_EQ(pclF->nGetNbInterval(), 0);
    pclF->dwRelease();
}

TEST_F(FiltreMoteur, WithoutConditionsTheHintsGiveTheKey) {
    auto* pclHints = new CTableHints;
    pclHints->AddRef();
    pclHints->AjouteForceIndex(L"B", CInfoToken());
    auto* pclF = new CFilter(nullptr, pclHints);
    pclF->AddRef();
    pclF->xInit(nullptr, m_pAcces, 0, nullptr, nullptr);
    EXPECT_STREQ(pclF->pszGetParseKey(), L"B");
    EXPECT_EQ(pclF->nGetNbInterval(), 0);
    EXPECT_TRUE(pclF->bConditionDansFiltre());
    pclF->dwRelease();
    pclHints->dwRelease();
}

// Condition texts of application filters, with and without key bounds,
// switched off afterwards.
TEST_F(FiltreMoteur, ConditionTextsOfApplicationFilters) {
    kvdb::CGestionnaireTablesDB clGestionnaire(m_pBase);
    struct Cas {
        const char* pszSQL;  // the same condition for SQLite
        const wchar_t* pszTexte;
        int nMin, nMax;  // 0: no bound
    } cas[] = {
        {"A = 7", L"A = 7", 0, 0},
        {"A = 7 OR B = 2", L"A = 7 OR B = 2", 0, 0},
        {"X = 1 AND ID >= 10 AND ID <= 20", L"X = 1", 10, 20},
        {"A > 3 AND A < 6 AND ID <= 15", L"A > 3 AND A < 6", 0, 15},
        {"A BETWEEN 3 AND 5 AND B IN (1, 4)", L"A BETWEEN 3 AND 5 AND B IN (1, 4)", 0, 0},
        {"NOT (A = 1) AND X <> 2 AND ID >= 12", L"NOT (A = 1) AND X <> 2", 12, 0},
        {"A + B = 5 OR X * 2 = 4", L"A + B = 5 OR X * 2 = 4", 0, 0},
    };
    for (const Cas& c : cas) {
        auto* pclF = new CFilter(&clGestionnaire, static_cast<IDataAccess*>(m_pAcces));
        pclF->AddRef();
        CAny clMin = clCle(L"ID", c.nMin), clMax = clCle(L"ID", c.nMax);
        try {
            pclF->xInit(L"ID", c.nMin ? &clMin : nullptr, 1, c.nMax ? &clMax : nullptr, 1,
                        CXYString<wchar_t>(c.pszTexte), 0);
        } catch (CXError& e) {
            const std::wstring sMessage = e.pszGetUserMessage() ? e.pszGetUserMessage() : L"";
            ADD_FAILURE() << c.pszSQL << ": " << e.nGetUserErrorCode() << " "
                          << std::string(sMessage.begin(), sMessage.end());
        }
        EXPECT_EQ(pclF->nGetNbCondition(), 1) << c.pszSQL;
        EXPECT_EQ(tabLus(pclF), tabSQLite(c.pszSQL, "ID")) << c.pszSQL;
        // Switched off, the condition goes and is not brought back.
        pclF->SwitchFilter(L"ID", 0);
        EXPECT_EQ(pclF->nGetNbCondition(), 0) << c.pszSQL;
        EXPECT_EQ(tabLus(pclF).size(), 30u) << c.pszSQL;
        pclF->dwRelease();
    }
}

TEST_F(FiltreMoteur, ConditionTextErrors) {
    kvdb::CGestionnaireTablesDB clGestionnaire(m_pBase);
    // A syntax error carries its position (top, left, bottom, right); an
    // unknown item, the item and the table.
    struct Cas {
        const wchar_t* pszTexte;
        const char* pszQuoi;
        const wchar_t* pszPosition;
        const wchar_t* pszRubrique;
    } cas[] = {
        {L"A = = 3", "syntax", L"0\t4\t0\t4", nullptr},
        {L"A = 'x' +", "incomplete", L"0\t9\t0\t8", nullptr},
        {L"Z = 1", "unknown item", nullptr, L"Z"},
        {L"A = 1 OR (B = 2 AND ZZ > 3)", "unknown item deep in the condition", nullptr, L"ZZ"},
    };
    for (const Cas& c : cas) {
        auto* pclF = new CFilter(&clGestionnaire, static_cast<IDataAccess*>(m_pAcces));
        pclF->AddRef();
        unsigned nCode = 0;
        std::wstring sMessage, sPosition, sRubrique, sTable;
        try {
            pclF->xInit(CXYString<wchar_t>(c.pszTexte), 0, L"ID");
        } catch (_CXErrorModule28& e) {
            nCode = e.nGetUserErrorCode();
            sMessage = e.pszGetUserMessage() ? e.pszGetUserMessage() : L"";
            const void* p = nullptr;
            if (e.bGetInfo(EIT_POSITION_ERREUR, &p)) sPosition = static_cast<const wchar_t*>(p);
            if (e.bGetInfo(EIT_ITEMNAME, &p)) sRubrique = static_cast<const wchar_t*>(p);
            if (e.bGetInfo(EIT_LOGICALTABLENAME, &p)) sTable = static_cast<const wchar_t*>(p);
        }
        EXPECT_EQ(nCode, 56000001u) << c.pszQuoi;
        EXPECT_NE(sMessage.find(L"SQL"), std::wstring::npos) << c.pszQuoi;
        if (c.pszPosition) EXPECT_EQ(sPosition, c.pszPosition) << c.pszQuoi;
        if (c.pszRubrique) {
            EXPECT_EQ(sRubrique, c.pszRubrique) << c.pszQuoi;
            EXPECT_EQ(sTable, L"T") << c.pszQuoi;
        }
        // The engine filter stays switched off, without condition.
        ASSERT_NE(pclF->piGetNQFilter(), nullptr);
        EXPECT_FALSE(AppelSlot<bool>(AppelSlot<ISQLInterval*>(pclF->piGetNQFilter(), 2), 4)) << c.pszQuoi;
        EXPECT_EQ(pclF->nGetNbCondition(), 0) << c.pszQuoi;
        pclF->dwRelease();
    }
}

TEST_F(Filtre, JoinOnANullValueSelectsNothing) {
    // A = U.B, U a second access to the table: no current record (B NULL),
    // then on its first record (B = 1).
    std::string sErr;
    kvdb::CAccesDonneesDB* pclU = kvdb::CAccesDonneesDB::pOuvre(m_pBase, L"T", &sErr);
    ASSERT_TRUE(pclU) << sErr;
    auto* pclAutre = pclColonneB(pclU);
    CFilter* pclF = pclFiltre({E(OPEGAL, C(L"A"), pclAutre)}, nullptr, false, 1);
    // The join value is unknown when the selection is made: the key is the
    // planner's.
    pclF->xSetParseKey(L"A");
    EXPECT_TRUE(pclF->bAucunEnreg());
    EXPECT_TRUE(tabLus(pclF).empty());
    AppelSlot<void>(pclU, 38, static_cast<const wchar_t*>(L"ID"), 0u);
    pclF->xReset(1);
    EXPECT_FALSE(pclF->bAucunEnreg());
    EXPECT_EQ(pclF->nGetNbInterval(), 1);
    EXPECT_EQ(tabLus(pclF), tabSQLite("A = 1", "ID"));
    pclF->dwRelease();
    pclU->dwRelease();
}

// The planner's filter of a joined table: its conditions only evaluated
// until the join resets it for the first outer row. That first reset already
// reads the join's key (the records of the range, not the whole table), as
// the next outer rows' resets do.
TEST_F(Filtre, AJoinsFirstOuterRowReadsTheKeyRange) {
    std::string sErr;
    kvdb::CAccesDonneesDB* pclU = kvdb::CAccesDonneesDB::pOuvre(m_pBase, L"T", &sErr);
    ASSERT_TRUE(pclU) << sErr;
    auto* pclAutre = pclColonneB(pclU);
    COpExpression* pclJointure = E(OPEGAL, C(L"A"), pclAutre);
    Garde(pclJointure);
    auto* pclCond = new CCondition(pclJointure, 1);
    pclCond->SetDataAccessTerminal(m_pAcces);
    pclCond->AddRef();
    auto* ptab = new CTTableau<CConditionSimple*>;
    ptab->xAjoute(pclCond);
    auto* pclF = new CFilter(nullptr, static_cast<IDataAccess*>(m_pAcces));
    pclF->AddRef();
    pclF->xInit(ptab, m_pAcces, 1, nullptr, nullptr);
    EXPECT_EQ(pclF->nGetNbInterval(), 0);
    AppelSlot<void>(pclU, 38, static_cast<const wchar_t*>(L"ID"), 0u);
    for (int nLigne = 0; nLigne < 3; ++nLigne) {
        SCOPED_TRACE(nLigne);
        CAny clB;
        pclU->piGetItemData(L"B")->bGetValeur(&clB, -1, 0u);
        int64_t nB = 0;
        clB.nGetINT_64(&nB);
        pclF->xReset(1);
        EXPECT_STREQ(pclF->pszGetParseKey(), L"A");
        EXPECT_EQ(pclF->nGetNbInterval(), 1);
        EXPECT_EQ(tabLus(pclF), tabSQLite("A = " + std::to_string(nB), "ID"));
        AppelSlot<void>(pclU, 40, static_cast<const wchar_t*>(nullptr), 0L, 0u);
    }
    pclF->dwRelease();
    pclU->dwRelease();
}

// A join equality ANDed with the table's own conditions: the range is the
// join value's, the equality holds on it and the other conjuncts still
// decide.
TEST_F(Filtre, AJoinEqualityWithOwnConditionsKeepsTheirVerdict) {
    std::string sErr;
    kvdb::CAccesDonneesDB* pclU = kvdb::CAccesDonneesDB::pOuvre(m_pBase, L"T", &sErr);
    ASSERT_TRUE(pclU) << sErr;
    struct SCas {
        const char* pszQuoi;
        std::function<COpExpression*(COpExpression*)> fnCondition;  // from the join equality
        std::string sSQLite;                                        // with B the outer value
    };
    const std::vector<SCas> tabCas = {
        {"own condition", [&](COpExpression* j) { return E(OPAND, j, E(OPEGAL, C(L"X"), N(1))); }, "X = 1"},
        {"own conditions before it",
         [&](COpExpression* j) { return E(OPAND, E(OPSUPERIEUR, C(L"ID"), N(12)), E(OPAND, E(OPEGAL, C(L"X"), N(0)), j)); },
         "ID > 12 AND X = 0"},
        {"own condition that is an OR",
         [&](COpExpression* j) { return E(OPAND, j, E(OPOR, E(OPEGAL, C(L"X"), N(0)), E(OPEGAL, C(L"ID"), N(11)))); },
         "(X = 0 OR ID = 11)"},
    };
    for (const SCas& c : tabCas) {
        SCOPED_TRACE(c.pszQuoi);
        auto* pclAutre = pclColonneB(pclU);
        // As the planner installs it: only evaluated until the first reset.
        COpExpression* pclCondition = c.fnCondition(E(OPEGAL, C(L"A"), pclAutre));
        Garde(pclCondition);
        auto* pclCond = new CCondition(pclCondition, 1);
        pclCond->SetDataAccessTerminal(m_pAcces);
        pclCond->AddRef();
        auto* ptab = new CTTableau<CConditionSimple*>;
        ptab->xAjoute(pclCond);
        auto* pclF = new CFilter(nullptr, static_cast<IDataAccess*>(m_pAcces));
        pclF->AddRef();
        pclF->xInit(ptab, m_pAcces, 1, nullptr, nullptr);
        AppelSlot<void>(pclU, 38, static_cast<const wchar_t*>(L"ID"), 0u);
        for (int nLigne = 0; nLigne < 5; ++nLigne) {
            CAny clB;
            pclU->piGetItemData(L"B")->bGetValeur(&clB, -1, 0u);
            int64_t nB = 0;
            clB.nGetINT_64(&nB);
            SCOPED_TRACE(nB);
            pclF->xReset(1);
            EXPECT_EQ(tabLus(pclF), tabSQLite("A = " + std::to_string(nB) + " AND " + c.sSQLite, "ID"));
            AppelSlot<void>(pclU, 40, static_cast<const wchar_t*>(nullptr), 0L, 0u);
        }
        pclF->dwRelease();
    }
    pclU->dwRelease();
}

// A join's next outer rows update its one interval in place, except while
// a saved position holds it: that position still reads its own outer row's
// range after the join moved on, and the rows after it read theirs.
TEST_F(Filtre, AJoinsSavedPositionKeepsItsOuterRowsRange) {
    std::string sErr;
    kvdb::CAccesDonneesDB* pclU = kvdb::CAccesDonneesDB::pOuvre(m_pBase, L"T", &sErr);
    ASSERT_TRUE(pclU) << sErr;
    auto* pclAutre = pclColonneB(pclU);
    CFilter* pclF = pclFiltre({E(OPEGAL, C(L"A"), pclAutre)}, nullptr, false, 1);
    AppelSlot<void>(pclU, 38, static_cast<const wchar_t*>(L"ID"), 0u);
    const auto nValeurB = [&] {
        CAny clB;
        pclU->piGetItemData(L"B")->bGetValeur(&clB, -1, 0u);
        int64_t n = 0;
        clB.nGetINT_64(&n);
        return n;
    };
    int nPosition = -1;
    int64_t nBSauve = -1;
    for (int nLigne = 0; nLigne < 6; ++nLigne) {
        const int64_t nB = nValeurB();
        SCOPED_TRACE(nB);
        pclF->xReset(1);
        ASSERT_EQ(pclF->nGetNbInterval(), 1);
        EXPECT_EQ(tabLus(pclF), tabSQLite("A = " + std::to_string(nB), "ID"));
        if (nLigne == 1) {
            nPosition = pclF->xnSauvePosition();
            nBSauve = nB;
        }
        AppelSlot<void>(pclU, 40, static_cast<const wchar_t*>(nullptr), 0L, 0u);
    }
    ASSERT_GE(nPosition, 0);
    pclF->xRestaurePosition(nPosition, 1);
    EXPECT_EQ(tabLus(pclF), tabSQLite("A = " + std::to_string(nBSauve), "ID"));
    // The restored interval is the filter's again: the next rows go on.
    for (int nLigne = 0; nLigne < 2; ++nLigne) {
        const int64_t nB = nValeurB();
        SCOPED_TRACE(nB);
        pclF->xReset(1);
        EXPECT_EQ(tabLus(pclF), tabSQLite("A = " + std::to_string(nB), "ID"));
        AppelSlot<void>(pclU, 40, static_cast<const wchar_t*>(nullptr), 0L, 0u);
    }
    pclF->dwRelease();
    pclU->dwRelease();
}

// Outer rows whose join values repeat, change and are NULL: once the first
// in-place updates found that a reset changes nothing else, the next resets
// update the interval alone, and still give SQLite's records for each
// outer value (none for NULL), through a key forced between two rows too.
class FiltreJointure : public Filtre {
protected:
    void SetUp() override {
        CFixtureNoeuds::SetUp();
        // B is the outer value: repeated, changed, empty (NULL), unmatched.
        const char* aB[] = {"1", "1", "2", "", "3", "3", "", "0", "2", "9", "1", "", "2", "2"};
        std::string sCSV = "ID,A,B,X\n";
        for (int i = 1; i <= 14; ++i)
            sCSV += std::to_string(i) + "," + std::to_string(i % 4) + "," + aB[i - 1] + "," + std::to_string(i % 2) + "\n";
        ASSERT_NO_FATAL_FAILURE(Charge("table T\nitem ID 25\nitem A 25\nitem B 25\nitem X 25\n"
                                       "key ID unique\nkey A\nkey B\n",
                                       L"T", sCSV));
    }
};

TEST_F(FiltreJointure, FastResetsFollowTheOuterValues) {
    std::string sErr;
    kvdb::CAccesDonneesDB* pclU = kvdb::CAccesDonneesDB::pOuvre(m_pBase, L"T", &sErr);
    ASSERT_TRUE(pclU) << sErr;
    auto* pclAutre = pclColonneB(pclU);
    CFilter* pclF = pclFiltre({E(OPEGAL, C(L"A"), pclAutre)}, nullptr, false, 1);
    AppelSlot<void>(pclU, 38, static_cast<const wchar_t*>(L"ID"), 0u);
    for (int nLigne = 1; nLigne <= 14; ++nLigne) {
        CAny clB;
        pclU->piGetItemData(L"B")->bGetValeur(&clB, -1, 0u);
        int64_t nB = 0;
        const std::string sB = clB.bIsNull() || clB.nGetINT_64(&nB) >= 100 ? "NULL" : std::to_string(nB);
        SCOPED_TRACE("row " + std::to_string(nLigne) + ", B = " + sB);
        // Row 10 forces the browse key B (the records then in B order).
        if (nLigne == 10) pclF->xSetParseKey(L"B");
        pclF->xReset(1);
        const bool bX = nLigne >= 10;  // along B
        EXPECT_EQ(tabLus(pclF), tabSQLite("A = " + sB, bX ? "B, ID" : "ID"));
        AppelSlot<void>(pclU, 40, static_cast<const wchar_t*>(nullptr), 0L, 0u);
    }
    pclF->dwRelease();
    pclU->dwRelease();
}

// The same outer rows with the filter left on the inner access, whose
// walk starts again for each row: after a reset that only rewrote the
// interval's ends, the walk's version is the one before and the engine
// makes the span alone again; a NULL outer value, a forced key or a
// restored position move the version on. Each row reads SQLite's records.
TEST_F(FiltreJointure, TheWalkKeepsItsVersionOnlyWhileTheEndsAloneChange) {
    std::string sErr;
    kvdb::CAccesDonneesDB* pclU = kvdb::CAccesDonneesDB::pOuvre(m_pBase, L"T", &sErr);
    ASSERT_TRUE(pclU) << sErr;
    auto* pclAutre = pclColonneB(pclU);
    CFilter* pclF = pclFiltre({E(OPEGAL, C(L"A"), pclAutre)}, nullptr, false, 1);
    m_pAcces->vxSetFilter(pclF, 0, 0);
    AppelSlot<void>(pclU, 38, static_cast<const wchar_t*>(L"ID"), 0u);
    bool bAvantNul = true;
    int nGardees = 0;
    for (int nLigne = 1; nLigne <= 14; ++nLigne) {
        CAny clB;
        pclU->piGetItemData(L"B")->bGetValeur(&clB, -1, 0u);
        int64_t nB = 0;
        const bool bNul = clB.bIsNull() || clB.nGetINT_64(&nB) >= 100;
        const std::string sB = bNul ? "NULL" : std::to_string(nB);
        SCOPED_TRACE("row " + std::to_string(nLigne) + ", B = " + sB);
        if (nLigne == 10) pclF->xSetParseKey(L"B");
        const uint32_t dwAvant = pclF->dwGetVersionParcours();
        // Slot 41: the outer value handed over with the reset.
        EXPECT_TRUE(AppelSlot<bool>(static_cast<ISQLFilter*>(pclF), 41, pclAutre->piGetItemData(),
                                    static_cast<const CAny&>(clB)));
        const uint32_t dwApres = pclF->dwGetVersionParcours();
        EXPECT_NE(dwApres, 0u);
        // A NULL outer value (and the row after it) rebuilds the interval.
        if (bNul || bAvantNul || nLigne == 10) EXPECT_NE(dwApres, dwAvant);
        else if (dwApres == dwAvant) ++nGardees;
        bAvantNul = bNul;
        EXPECT_EQ(tabParcours(), tabSQLite("A = " + sB, nLigne >= 10 ? "B, ID" : "ID"));
        AppelSlot<void>(pclU, 40, static_cast<const wchar_t*>(nullptr), 0L, 0u);
    }
    // Row 3 at least (the second value after an armed update) kept it.
    EXPECT_GE(nGardees, 1);
    const int nPosition = pclF->xnSauvePosition();
    const uint32_t dwSauve = pclF->dwGetVersionParcours();
    pclF->xRestaurePosition(nPosition, 1);
    EXPECT_NE(pclF->dwGetVersionParcours(), dwSauve);
    EXPECT_EQ(tabParcours(), tabSQLite("A = 2", "B, ID"));
    m_pAcces->vxSetFilter(nullptr, 0, 0);
    pclF->dwRelease();
    pclU->dwRelease();
}

// A SELECT run with the execution flag 0x1000000 still reads a join on a
// NULL value (an interval on NULL, which no record of T holds); other flags
// do not change the rule.
TEST_F(Filtre, JoinOnANullValueUnderTheExecutionFlag) {
    std::string sErr;
    kvdb::CAccesDonneesDB* pclU = kvdb::CAccesDonneesDB::pOuvre(m_pBase, L"T", &sErr);
    ASSERT_TRUE(pclU) << sErr;
    struct {
        uint32_t dwFlags;
        bool bAucun;
    } cas[] = {{0, true}, {0x800000, true}, {0x1000000, false}, {0x1800000, false}};
    for (const auto& c : cas) {
        auto* pclSelect = new CRequeteSelect(1, CCompatAnsiUnicode(), eOPTIMIZER_NOUVEAU, 0, 1);
        pclSelect->AddRef();
        pclSelect->SetFlagsExecution(c.dwFlags);
        auto* pclAutre = pclColonneB(pclU);
        CFilter* pclF =
            pclFiltre({new COpExpression(OPEGAL, C(L"A"), pclAutre, pclSelect)}, nullptr, false, 1);
        pclF->xSetParseKey(L"A");
        EXPECT_EQ(pclF->bAucunEnreg(), c.bAucun) << std::hex << c.dwFlags;
        EXPECT_EQ(pclF->nGetNbInterval(), c.bAucun ? 0 : 1) << std::hex << c.dwFlags;
        EXPECT_TRUE(tabLus(pclF).empty()) << std::hex << c.dwFlags;
        pclF->dwRelease();
        pclSelect->dwRelease();
    }
    pclU->dwRelease();
}

TEST_F(Filtre, CopyIntoAnotherContext) {
    CFilter* pclF = pclFiltre({E(OPOR, E(OPEGAL, C(L"A"), N(3)), E(OPEGAL, C(L"A"), N(5))), E(OPEGAL, C(L"X"), N(0))});
    pclF->xPremierePlage();
    const int nPosition = pclF->xnSauvePosition();
    CHashTableBounce table;
    InitTableCopieContexte(&table);
    ISQLFilter* piAbsent = nullptr;
    EXPECT_FALSE(AppelSlot<bool>(static_cast<ISQLFilter*>(pclF), 25, &piAbsent, &table, 0u));
    auto* piCopie = AppelSlot<ISQLFilter*>(static_cast<ISQLFilter*>(pclF), 24, &table,
                                            static_cast<ICopyContextInfo*>(nullptr), 0u);
    ASSERT_NE(piCopie, nullptr);
    auto* pclCopie = static_cast<CFilter*>(piCopie);
    pclCopie->AddRef();
    ISQLFilter* piTrouve = nullptr;
    EXPECT_TRUE(AppelSlot<bool>(static_cast<ISQLFilter*>(pclF), 25, &piTrouve, &table, 0u));
    EXPECT_EQ(piTrouve, piCopie);
    EXPECT_STREQ(pclCopie->pszGetParseKey(), L"A");
    EXPECT_EQ(pclCopie->nGetNbCondition(), 2);
    EXPECT_NE(pclCopie->pclGetCondition(0), pclF->pclGetCondition(0));
    ASSERT_EQ(pclCopie->nGetNbInterval(), pclF->nGetNbInterval());
    for (int i = 0; i < pclF->nGetNbInterval(); ++i) {
        ISQLInterval* a = (*pclF->pclGetTabInterval())[i];
        ISQLInterval* b = (*pclCopie->pclGetTabInterval())[i];
        EXPECT_NE(a, b);
        EXPECT_EQ(sOctets(a->pclGetValMin()), sOctets(b->pclGetValMin()));
    }
    // Saved positions stay with the original.
    EXPECT_EQ(pclCopie->nGetNbPositionSauvee(), 0);
    EXPECT_EQ(pclF->nGetNbPositionSauvee(), 1);
    pclF->ReleasePosition(nPosition);
    // The stand-in made a new access for each copy; the copied statement
    // would own them.
    std::set<IDataAccess*> setAcces = {pclCopie->piGetDataAccess()};
    for (int i = 0; i < pclCopie->nGetNbCondition(); ++i) {
        setAcces.insert(pclCopie->pclGetCondition(i)->piGetDataAccess());
        setAcces.insert(pclCopie->pclGetCondition(i)->pclGetDataAccessTerminal());
    }
    setAcces.erase(nullptr);
    EXPECT_EQ(setAcces.count(m_pAcces), 0u);
    pclCopie->dwRelease();
    for (IDataAccess* pi : setAcces) pi->dwRelease();
    pclF->dwRelease();
}

TEST_F(Filtre, PositionsGivenToACopy) {
    CFilter* pclF = pclFiltre({E(OPOR, E(OPEGAL, C(L"ID"), N(3)), E(OPEGAL, C(L"ID"), N(8)))});
    pclF->xPremierePlage();
    for (int i = 0; i < 7; ++i) pclF->xnSauvePosition();
    auto* pclCopie = new CFilter;
    pclCopie->AddRef();
    CHashTableBounce table;
    InitTableCopieContexte(&table);
    // Position 6 lands beyond the copy's slots: the bag grows to 10 slots,
    // the others free (the newest first).
    pclCopie->AddRefPositionCopyOfContext(nullptr, &table, nullptr, pclF, 6);
    pclCopie->AddRefPositionCopyOfContext(nullptr, &table, nullptr, pclF, 6);
    pclCopie->AddRefPositionCopyOfContext(nullptr, &table, nullptr, pclF, 9);  // not saved there
    pclCopie->AddRefPositionCopyOfContext(nullptr, &table, nullptr, pclF, -1);
    EXPECT_EQ(pclCopie->nGetNbPositionSauvee(), 1);
    EXPECT_EQ(pclCopie->xnSauvePosition(), 5);
    pclCopie->AddRefPositionCopyOfContext(nullptr, &table, nullptr, pclF, 3);
    EXPECT_EQ(pclCopie->xnSauvePosition(), 7);
    EXPECT_EQ(pclCopie->nGetNbPositionSauvee(), 4);
    // Two references on position 6.
    pclCopie->ReleasePosition(6);
    EXPECT_EQ(pclCopie->nGetNbPositionSauvee(), 4);
    pclCopie->ReleasePosition(6);
    EXPECT_EQ(pclCopie->nGetNbPositionSauvee(), 3);
    pclCopie->dwRelease();
    pclF->dwRelease();
}

namespace {

class FiltreUnicode : public Filtre {
protected:
    void SetUp() override {
        CFixtureNoeuds::SetUp();
        ASSERT_NO_FATAL_FAILURE(Charge("table T\nitem ID 25\nitem N 39 10\nkey ID unique\nkey N\n", L"T",
                                       "ID,N\n1,a\n2,b\n3,c\n4,d\n5,e\n6,B\n"));
    }
};

TEST_F(FiltreUnicode, EngineFilterOnAUnicodeKeyComparesWithTheCollation) {
    CAny clB = Texte(L"b"), clD = Texte(L"d");
    auto* pclF = new CFilter(nullptr, static_cast<IDataAccess*>(m_pAcces));
    pclF->AddRef();
    pclF->xInit(L"N", &clB, 1, &clD, 0, CXYString<wchar_t>(), 0);
    // Each record of the table, in record order, asked of the filter.
    std::vector<int64_t> tabPasse;
    IItemData* piID = m_pAcces->piGetItemData(L"ID");
    AppelSlot<void>(m_pAcces, 38, static_cast<const wchar_t*>(L"ID"), 0u);
    while (!AppelSlot<bool>(m_pAcces, 44)) {
        CAny v;
        piID->bGetValeur(&v, -1, 0u);
        int64_t n = 0;
        v.nGetINT_64(&n);
        if (pclF->xbEvalue(0)) tabPasse.push_back(n);
        AppelSlot<void>(m_pAcces, 40, static_cast<const wchar_t*>(L"ID"), 0L, 0u);
    }
    EXPECT_EQ(tabPasse, tabSQLite("N >= 'b' AND N < 'd'", "ID"));
    pclF->dwRelease();
}

}  // namespace

TEST_F(Filtre, PassThroughFilterDescriptions) {
    kvdb::CGestionnaireTablesDB clGestionnaire(m_pBase);
    auto* pcl = new CFilterADO;
    pcl->AddRef();
    ISQLParserInformation* pi = pcl;
    // Before any set-up: an empty condition, no statement.
    ASSERT_NE(AppelSlot<const wchar_t*>(pi, 5), nullptr);
    EXPECT_STREQ(AppelSlot<const wchar_t*>(pi, 5), L"");
    EXPECT_EQ(AppelSlot<const wchar_t*>(pi, 7), nullptr);
    EXPECT_EQ(AppelSlot<int>(pi, 26), 0);
    EXPECT_EQ(AppelSlot<IExpOpExpression*>(pi, 17), nullptr);
    for (int nSlot : {8, 9, 10, 11, 13, 14, 28, 29, 30, 31}) EXPECT_EQ(AppelSlot<int>(pi, nSlot), 0) << nSlot;
    unsigned nMin = 0, nMin2 = 0;
    EXPECT_EQ(AppelSlot<int>(pi, 20, 28u, 1u, &nMin), SQL_bDLLCompatible(28u, 1u, &nMin2));
    // A syntax error: 56000001 with the parser's message.
    unsigned nCode = 0;
    try {
        pcl->xInit(&clGestionnaire, L"T", L"A = = 1");
    } catch (_CXErrorModule28& e) {
        nCode = e.nGetUserErrorCode();
    }
    EXPECT_EQ(nCode, 56000001u);
    EXPECT_EQ(AppelSlot<int>(pi, 26), 0);
    // Descriptions asked of the table manager.
    EXPECT_NE(AppelSlot<INAItemDescription*>(pi, 22, L"T", L"A"), nullptr);
    EXPECT_EQ(AppelSlot<INAItemDescription*>(pi, 22, L"T", L"Z"), nullptr);
    EXPECT_EQ(AppelSlot<INAItemDescription*>(pi, 21, static_cast<IInfoRubrique*>(nullptr)), nullptr);
    EXPECT_EQ(AppelSlot<INQDataSourceDescription*>(pi, 23, static_cast<IInfoFrom*>(nullptr)), nullptr);
    INQDataSourceDescription* piSource = AppelSlot<INQDataSourceDescription*>(pi, 24, L"T");
    ASSERT_NE(piSource, nullptr);
    EXPECT_STREQ(piSource->vpszGetNom(), L"T");
    piSource->vRelease();
    pcl->dwRelease();
}
