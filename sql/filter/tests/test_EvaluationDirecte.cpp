// The record filter's direct evaluation of a condition against the nodes'
// own evaluation, record by record, where the two could part: NULLs, 8-bit
// texts beside wide ones with accents (and text code page 1252 cannot hold),
// decimals beside integers and reals, dates; then the records the engine
// reads through the filter, against SQLite where both give the same meaning.
#include <gtest/gtest.h>

#include <cwchar>
#include <functional>
#include <string>
#include <vector>

#include "base/abi/tests/AppelSlot.h"
#include "base/containers/Tableau.h"
#include "sql/filter/Condition.h"
#include "sql/filter/EvaluationDirecte.h"
#include "sql/filter/Filter.h"
#include "sql/filter/tests/FixtureTableFiltre.h"
#include "sql/noeuds/OutilsNoeuds.h"

using kvabitest::AppelSlot;

namespace {

class EvaluationDirecte : public CFixtureTableFiltre {
protected:
    void SetUp() override {
        CFixtureNoeuds::SetUp();
        // T8 8-bit, TW wide, D a decimal, R a real, J a date (YYYYMMDD).
        const char* pszSchema =
            "table M\nitem ID 25\nitem T8 2 20\nitem TW 39 20\nitem D 17\nitem R 7\nitem J 14\nitem N 25\n"
            "key ID unique\n";
        const std::string sCSV =
            "ID,T8,TW,D,R,J,N\n"
            "1,abc,abc,10,2.5,20240131,3\n"
            "2,Émile,Émile,10.50,-1,20231231,-7\n"
            "3,éclair,éclair,9.99,0,20240101,\n"
            "4,Œuvre,Œuvre,-3,1e10,,0\n"
            "5,€uro,€uro,,10.5,20240229,10\n"
            "6,,Łódź,0,,20240131,1\n"
            "7,\"\",\"\",100,-0.5,19991231,2\n"
            "8,zèbre,ZÈBRE,10.5,10,20240301,10\n"
            "9,Zoé,zoé,-0.01,3,20240131,-1\n"
            "10,c,c,1000000000000.5,,20000101,5\n";
        ASSERT_NO_FATAL_FAILURE(Charge(pszSchema, L"M", sCSV));
    }
    COpColonne* C(const wchar_t* pszNom) {
        auto* pcl = new COpColonne(CColonne(L"M", pszNom, -1, {}, {}), &m_requete);
        pcl->xpiInitItemData(m_pAcces);
        return pcl;
    }
    COpExpression* E(int eOp, COpExpression* a, COpExpression* b = nullptr) { return Op(eOp, a, b); }
    static CAny T8(const wchar_t* psz) { return Texte(psz, ANYTYPE_KLPSTRA); }

    // The truth of a node's own evaluation, read as the filter reads it.
    static int nNoeud(COpExpression* pcl) {
        CAny cl;
        pcl->Evalue(&cl);
        if (cl.bIsNull()) return 2;
        int n = 0;
        bLitBooleen(cl, &n);
        return n != 0;
    }
    // Walks every record: the direct evaluation of one tree against the
    // node's evaluation of another built alike, on each record (read twice
    // over, so that both have their settings and the direct one reads its
    // records the direct way).
    void Compare(const char* pszCas, const std::function<COpExpression*()>& fnArbre) {
        COpExpression* pclDirect = Garde(fnArbre());
        COpExpression* pclNoeud = Garde(fnArbre());
        std::unique_ptr<CEvaluationDirecte> p = CEvaluationDirecte::pCompile(pclDirect);
        ASSERT_TRUE(p) << pszCas;
        // In record order, then along each key of the walk: a value that is
        // the whole of the key read is compared in the key's entry.
        for (const wchar_t* pszCle : m_tabClesParcours) {
            for (int nPasse = 0; nPasse < 2; ++nPasse) {
                AppelSlot<void>(m_pAcces, 38, pszCle, 0u);
                int nEnr = 0;
                while (!AppelSlot<bool>(m_pAcces, 44)) {
                    ++nEnr;
                    EXPECT_EQ(p->nEvalue(), nNoeud(pclNoeud))
                        << pszCas << ", record " << nEnr << ", pass " << nPasse << ", key "
                        << (pszCle ? std::string(pszCle, pszCle + std::wcslen(pszCle)) : std::string("none"));
                    AppelSlot<void>(m_pAcces, 40, pszCle, 0L, 0u);
                }
                EXPECT_EQ(nEnr, m_nEnr);
            }
        }
    }
    std::vector<int64_t> tabLus(std::vector<COpExpression*> tabExp) {
        auto* ptab = new CTTableau<CConditionSimple*>;
        for (COpExpression* pcl : tabExp) {
            Garde(pcl);
            auto* pclCond = new CConditionSimple(m_pAcces, pcl);
            pclCond->AddRef();
            pclCond->xCreationPreFilter(0, nullptr, nullptr, nullptr);
            ptab->xAjoute(pclCond);
        }
        auto* pclF = new CFilter(nullptr, static_cast<IDataAccess*>(m_pAcces));
        pclF->AddRef();
        pclF->xInit(ptab, m_pAcces, 0, nullptr, nullptr);
        m_pAcces->vxSetFilter(pclF, 0, 0);
        std::vector<int64_t> r = tabParcours();
        m_pAcces->vxSetFilter(nullptr, 0, 0);
        pclF->dwRelease();
        return r;
    }

    int m_nEnr = 10;
    std::vector<const wchar_t*> m_tabClesParcours = {nullptr};
};

// Texts and numbers whose key forms the engine compares in the record:
// folding keys (case and accents, punctuation), spaces inside and at the
// end, a text longer than 127 bytes, characters of code page 1252 beyond
// Latin-1, NULL and the empty text.
class EvaluationDirecteEnregistrement : public EvaluationDirecte {
protected:
    void SetUp() override {
        CFixtureNoeuds::SetUp();
        // F an 8-bit key folded CI AI, P one folded CI AI PI, W a wide
        // key folded CI, B an 8-bit text without key, M a real.
        const char* pszSchema =
            "table K\nitem ID 25\nitem F 2 200\nitem P 2 40\nitem W 39 40\nitem B 2 200\nitem M 7\n"
            "key ID unique\nkey F ci ai\nkey P ci ai pi\nkey W ci\n";
        const std::string sLong(150, 'a');
        const std::string sCSV =
            "ID,F,P,W,B,M\n"
            "1,Abc,Ab-c,Abc,Abc,1.5\n"
            "2,\"abc  \",ab c,ABC,aBc,-2\n"
            "3,ÀBÇ,a.b.c,àbç,ÀBÇ,0\n"
            "4,abd,\"A  b\",x,abd,1e300\n"
            "5,Ab,ab!,\"Ab \",Ab,\n"
            "6,,,,,-0.5\n"
            "7,\"\",\"\",\"\",\"\",3\n"
            "8,zèbre zèbre,\"Zèbre, zèbre!\",ZÈBRE,Zèbre,2.5\n"
            "9," + sLong + "B,œuvre,Œuvre," + sLong + ",7\n"
            "10,ab c,abc,Abc,ab c,-1e-300\n"
            "11,€uro,Šarka,Ÿ,éclair,8\n";
        ASSERT_NO_FATAL_FAILURE(Charge(pszSchema, L"K", sCSV));
        m_nEnr = 11;
        m_tabClesParcours = {nullptr, L"F", L"P", L"W"};
    }
};

TEST_F(EvaluationDirecteEnregistrement, SameVerdictAsTheNodesOnEveryRecord) {
    const int kaOps[] = {OPEGAL, OPDIFFERENT, OPINFERIEUR, OPINFERIEUREGAL, OPSUPERIEUR, OPSUPERIEUREGAL};
    const std::wstring sLong(150, L'a');
    const struct {
        const char* psz;
        std::function<COpExpression*()> fnLit;
    } litteraux[] = {
        {"'abc'", [&] { return Lit(T8(L"abc")); }},
        {"'ABC'", [&] { return Lit(T8(L"ABC")); }},
        {"'àbc'", [&] { return Lit(T8(L"àbc")); }},
        {"'ab'", [&] { return Lit(T8(L"ab")); }},
        {"'ab c'", [&] { return Lit(T8(L"ab c")); }},
        {"'abc '", [&] { return Lit(T8(L"abc ")); }},
        {"'a b'", [&] { return Lit(T8(L"a b")); }},
        {"''", [&] { return Lit(T8(L"")); }},
        {"'€uro'", [&] { return Lit(T8(L"€uro")); }},
        {"long", [&] { return Lit(T8(sLong.c_str())); }},
        {"N'Łódź'", [&] { return Lit(Texte(L"Łódź")); }},
        {"NULL", [&] { return Lit(Null()); }},
        // The upper end of LIKE 'Ab%' (the highest form beginning with it).
        {"LIKE 'Ab%' end", [&] { return new COpLitteral(T8(L"Ab"), 1, 1, &m_requete); }},
        {"0", [&] { return Lit(Entier(0)); }},
        {"2.5", [&] { return Lit(Reel(2.5)); }},
    };
    for (const wchar_t* pszColonne : {L"F", L"P", L"W", L"B", L"M"}) {
        for (const auto& l : litteraux) {
            for (int eOp : kaOps) {
                std::string s(pszColonne, pszColonne + 1);
                s += std::string(" ? ") + l.psz + " op " + std::to_string(eOp);
                Compare(s.c_str(), [&] { return E(eOp, C(pszColonne), l.fnLit()); });
                Compare((s + " swapped").c_str(), [&] { return E(eOp, l.fnLit(), C(pszColonne)); });
            }
        }
    }
}

// Where SQLite gives comparisons the same meaning (an 8-bit text without
// folding, of ASCII and Latin-1 letters, in code point order), the records
// read through the filter are SQLite's.
TEST_F(EvaluationDirecteEnregistrement, RecordsReadThroughTheFilterAreSQLites) {
    const struct {
        const char* pszSQL;
        int eOp;
        const wchar_t* psz;
    } cas[] = {
        {"B < 'b'", OPINFERIEUR, L"b"},       {"B >= 'Ab'", OPSUPERIEUREGAL, L"Ab"}, {"B = 'Abc'", OPEGAL, L"Abc"},
        {"B <> ''", OPDIFFERENT, L""},         {"B > 'É'", OPSUPERIEUR, L"É"},        {"B <= 'abc'", OPINFERIEUREGAL, L"abc"},
        {"B < 'ab c'", OPINFERIEUR, L"ab c"},
    };
    for (const auto& c : cas) {
        std::vector<int64_t> tabAttendu = tabSQLite(c.pszSQL, "ID");
        // Read twice: the second read compares every record in its record.
        COpExpression* pcl = E(c.eOp, C(L"B"), Lit(T8(c.psz)));
        EXPECT_EQ(tabLus({pcl}), tabAttendu) << c.pszSQL;
        EXPECT_EQ(tabLus({pcl}), tabAttendu) << c.pszSQL << " (again)";
    }
}

TEST_F(EvaluationDirecte, SameVerdictAsTheNodesOnEveryRecord) {
    const int kaOps[] = {OPEGAL, OPDIFFERENT, OPINFERIEUR, OPINFERIEUREGAL, OPSUPERIEUR, OPSUPERIEUREGAL};
    struct Cas {
        const char* psz;
        const wchar_t* pszColonne;
        std::function<CAny()> fnValeur;
    } cas[] = {
        // 8-bit texts against 8-bit and wide literals, accents, € and Œ
        // (code page order), a text outside the code page, NULL and empty.
        {"T8 ? 'c'", L"T8", [] { return T8(L"c"); }},
        {"T8 ? 'éclair'", L"T8", [] { return T8(L"éclair"); }},
        {"T8 ? '€'", L"T8", [] { return T8(L"€"); }},
        {"T8 ? N'Œuvre'", L"T8", [] { return Texte(L"Œuvre"); }},
        {"T8 ? N'Łódź'", L"T8", [] { return Texte(L"Łódź"); }},
        {"T8 ? ''", L"T8", [] { return T8(L""); }},
        {"T8 ? NULL", L"T8", [] { return Null(); }},
        // Wide texts (compared through the collator: the node's way).
        {"TW ? N'zoé'", L"TW", [] { return Texte(L"zoé"); }},
        {"TW ? 'abc'", L"TW", [] { return T8(L"abc"); }},
        // Decimals beside integers, reals and decimals.
        {"D ? 10", L"D", [] { return Entier(10); }},
        {"D ? 10.5", L"D", [] { return Reel(10.5); }},
        {"D ? 10.50 (decimal)", L"D", [] { return Valeur(L"10.50", ANYTYPE_KLDECIMAL); }},
        // Reals beside integers (-0.5 and 0), integers beside reals.
        {"R ? 0", L"R", [] { return Entier(0); }},
        {"R ? 10.5", L"R", [] { return Reel(10.5); }},
        {"N ? 2.5", L"N", [] { return Reel(2.5); }},
        {"N ? 10", L"N", [] { return Entier(10); }},
        // Dates against digit texts.
        {"J ? '20240131'", L"J", [] { return T8(L"20240131"); }},
        {"J ? N'2024-01-31'", L"J", [] { return Texte(L"2024-01-31"); }},
    };
    for (const Cas& c : cas) {
        for (int eOp : kaOps) {
            const std::string s = std::string(c.psz) + " op " + std::to_string(eOp);
            // Column on the left, then on the right of the literal.
            Compare(s.c_str(), [&] { return E(eOp, C(c.pszColonne), Lit(c.fnValeur())); });
            Compare((s + " swapped").c_str(), [&] { return E(eOp, Lit(c.fnValeur()), C(c.pszColonne)); });
        }
    }
}

TEST_F(EvaluationDirecte, AndOrNotAndIsNullAsTheNodes) {
    struct Cas {
        const char* psz;
        std::function<COpExpression*()> fnArbre;
    } cas[] = {
        // A NULL operand of AND beside a false one is false, beside a true
        // one unknown; OR the other way round.
        {"R > 1 AND T8 < 'c'",
         [&] { return E(OPAND, E(OPSUPERIEUR, C(L"R"), Lit(Entier(1))), E(OPINFERIEUR, C(L"T8"), Lit(T8(L"c")))); }},
        {"D >= 10 OR N < 0",
         [&] { return E(OPOR, E(OPSUPERIEUREGAL, C(L"D"), Lit(Entier(10))), E(OPINFERIEUR, C(L"N"), Lit(Entier(0)))); }},
        {"NOT (N = 10 OR R IS NULL)",
         [&] { return E(OPNOT, E(OPOR, E(OPEGAL, C(L"N"), Lit(Entier(10))), E(OPNULL, C(L"R")))); }},
        {"NOT (T8 > 'b') AND NOT (J < '20240101')",
         [&] {
             return E(OPAND, E(OPNOT, E(OPSUPERIEUR, C(L"T8"), Lit(T8(L"b")))),
                      E(OPNOT, E(OPINFERIEUR, C(L"J"), Lit(T8(L"20240101")))));
         }},
        {"N = NULL OR T8 IS NULL", [&] { return E(OPOR, E(OPEGAL, C(L"N"), Lit(Null())), E(OPNULL, C(L"T8"))); }},
        // An operand of another kind (an arithmetic one) is the node's own.
        {"N + 1 > 3 AND TW <> N'c'",
         [&] {
             return E(OPAND, E(OPSUPERIEUR, E(OPPLUS, C(L"N"), Lit(Entier(1))), Lit(Entier(3))),
                      E(OPDIFFERENT, C(L"TW"), Lit(Texte(L"c"))));
         }},
    };
    for (const Cas& c : cas) Compare(c.psz, c.fnArbre);
}

TEST_F(EvaluationDirecte, RecordsReadThroughTheFilterAreSQLites) {
    struct Cas {
        const char* pszSQL;
        std::function<COpExpression*()> fnArbre;
    } cas[] = {
        {"R > 1 AND N >= 3",
         [&] { return E(OPAND, E(OPSUPERIEUR, C(L"R"), Lit(Entier(1))), E(OPSUPERIEUREGAL, C(L"N"), Lit(Entier(3)))); }},
        {"R <= 0 OR N IS NULL", [&] { return E(OPOR, E(OPINFERIEUREGAL, C(L"R"), Lit(Reel(0))), E(OPNULL, C(L"N"))); }},
        {"NOT (N < 2)", [&] { return E(OPNOT, E(OPINFERIEUR, C(L"N"), Lit(Entier(2)))); }},
        {"T8 < 'c' AND R <> 3", [&] {
             return E(OPAND, E(OPINFERIEUR, C(L"T8"), Lit(T8(L"c"))), E(OPDIFFERENT, C(L"R"), Lit(Entier(3))));
         }},
    };
    for (const Cas& c : cas) {
        std::vector<int64_t> tabAttendu = tabSQLite(c.pszSQL, "ID");
        EXPECT_EQ(tabLus({c.fnArbre()}), tabAttendu) << c.pszSQL;
    }
    // The node swapped its operands of AND between two reads: the second
    // read follows it.
    COpExpression* pcl =
        E(OPAND, E(OPSUPERIEUR, C(L"R"), Lit(Entier(1))), E(OPSUPERIEUREGAL, C(L"N"), Lit(Entier(3))));
    const std::vector<int64_t> tabPremier = tabLus({pcl});
    EXPECT_EQ(tabLus({pcl}), tabPremier);
    EXPECT_EQ(tabPremier, tabSQLite("R > 1 AND N >= 3", "ID"));
}

}  // namespace
